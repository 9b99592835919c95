/*
 * Builds pills, icon tiles, empty states and a strip of figures from decorated boxes, texts and
 * layouts, with no painting of its own. The strip creates its tiles once, in the constructor;
 * after that arrange() only moves them between grid cells as the width changes. Its tiles and
 * value texts sit in two lists that share the same index.
 */
#include "app/kit/kit_tiles.h"

#include "app/theme/corvanta_roles.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

KitPill::KitPill(const QString& text, QColor color, std::optional<QColor> fill, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(fill.value_or(QColor(color.red(), color.green(), color.blue(), 31)), 10), parent) {
    label_ = new CorvantaText(text, CorvantaType::font(TypeStyle::caption), color, this);
    label_->setMaxLines(1);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(8, 4, 8, 4);
    l->addWidget(label_);
    // Maximum makes the size hint the widest the pill may get, so a row with spare room does not
    // stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString KitPill::text() const { return label_->text(); }

KitStatTiles::KitStatTiles(const QList<CorvantaStatItem>& items, QWidget* parent) : QWidget(parent) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(10);
    for (const CorvantaStatItem& item : items) {
        auto* tile = new CorvantaBox(CorvantaDecoration::filled(QColor(CorvantaRole::surfaceCard), 16)
                                         .withBorder(QColor(CorvantaRole::borderSubtle), 1),
                                     this);
        auto* col = new QVBoxLayout(tile);
        col->setContentsMargins(14, 12, 14, 12);
        col->setSpacing(4);
        col->addWidget(new CorvantaText(item.label, CorvantaType::font(TypeStyle::caption), QColor(CorvantaRole::textMuted), tile));
        auto* value = new CorvantaText(item.value, CorvantaType::font(TypeStyle::title2), item.color, tile);
        value->setMaxLines(1);
        col->addWidget(value);
        tiles_ << tile;
        values_ << value;
    }
    // Places the tiles a first time with whatever width the widget has now; resizeEvent corrects
    // the columns later.
    arrange();
}

// An index out of range gives an empty string.
QString KitStatTiles::valueAt(int index) const { return index >= 0 && index < values_.size() ? values_[index]->text() : QString(); }

void KitStatTiles::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange();
}

void KitStatTiles::arrange() {
    // Five tiles at 400 px get two columns, in rows of 2, 2 and 1; at 520 px they stand in one row
    // of five. A single tile keeps one column, and a width of 0 counts as wide.
    const int columns = width() > 0 && width() < 520 ? qMin(2, int(tiles_.size())) : int(tiles_.size());
    // Most resizes leave the column count alone and stop here. With no tiles the count is 0, which
    // must not reach the divisions below.
    if (columns == columns_ || columns == 0) return;
    columns_ = columns;
    // removeWidget only takes a tile out of the layout; it stays a child of the strip and is
    // placed again below.
    for (QWidget* t : tiles_) grid_->removeWidget(t);
    for (int i = 0; i < tiles_.size(); ++i) grid_->addWidget(tiles_[i], i / columns, i % columns);
    // Runs over the columns of the widest arrangement, so that going from five to two resets
    // columns 2 to 4 to a stretch of 0; otherwise they would still claim width while empty.
    for (int c = 0; c < tiles_.size(); ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
}

KitIconTile::KitIconTile(char32_t icon, QColor color, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(QColor(color.red(), color.green(), color.blue(), 31), 14), parent) {
    setFixedSize(44, 44);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(corvantaIcon(icon, 20, color, this), 0, Qt::AlignCenter);
}

KitEmptyState::KitEmptyState(char32_t icon, const QString& message, QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 32, 24, 32);
    col->setSpacing(10);
    col->addWidget(corvantaIcon(icon, 40, QColor(CorvantaRole::textSubtle), this), 0, Qt::AlignHCenter);
    auto* text = new CorvantaText(message, CorvantaType::font(TypeStyle::body), QColor(CorvantaRole::textMuted), this);
    text->setObjectName(QStringLiteral("kitEmptyText"));
    text->setAlignment(Qt::AlignHCenter);
    col->addWidget(text);
}
