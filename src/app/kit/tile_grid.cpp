/*
 * Builds a hub page's module tiles and figure cards, laying the tiles out by hand. Each tile holds
 * its own copy of its data, which serves both the tap callback and the new texts after a language
 * change. For the grid, a measured width picks the tile size or column count, and the grid's real
 * width then decides how far the tiles stretch or how many fixed ones fit. The height calculation
 * and the resize handler work out the same geometry separately, so a change to one must be made in
 * the other. The figure cards leave their wrapping to an adaptive grid.
 */
#include "app/kit/tile_grid.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_page_shell.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <cmath>

namespace {
using R = CorvantaRole;
constexpr int kTileRadius = 18;
constexpr int kIconTileRadius = 14;
constexpr int kTileIcon = 24;
constexpr int kOpenArrow = 14;

// The white card of a tile or a figure: a subtle border and a soft shadow.
CorvantaDecoration kitTileLook(double radius) {
    return CorvantaDecoration::filled(R::color(R::surfaceCard), radius)
        .withBorder(R::color(R::borderSubtle), 1)
        .withShadow(CorvantaPalette::withAlpha(CorvantaPalette::slate900, 14), 12, 4);
}

// Looked up anew on each call, so a tile asking again after a language change gets the current
// text.
QString kitTileOpenText() { return Tr3("TileGrid", "Ouvrir").text(); }

class KitModuleTile : public CorvantaTapBox {
public:
    KitModuleTile(const KitTile& t, QWidget* parent) : CorvantaTapBox(kitTileLook(kTileRadius), parent), tile_(t) {
        const QColor colour = QColor::fromRgba(t.colour);
        auto* square = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(t.colour, 0.12), kIconTileRadius));
        square->setLayout(columnLayout({corvantaIcon(t.icon, kTileIcon, colour)}, 0,
                                       {CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md}));
        square->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        title_ = new CorvantaText(t.title.text(), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary));
        title_->setMaxLines(2);
        subtitle_ = new CorvantaText(t.subtitle.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        subtitle_->setMaxLines(3);
        open_ = new CorvantaText(kitTileOpenText(), CorvantaType::font(TypeStyle::label), colour);
        open_->setObjectName(QStringLiteral("kitTileOpen"));
        // The stretch under the icon square takes the spare height, so the texts and the open cue
        // sit at the bottom of the tile.
        setLayout(columnLayout({layoutItem(square, 0, Qt::AlignLeft), layoutStretch(), layoutSpace(CorvantaSpace::sm), title_,
                                layoutSpace(CorvantaSpace::xs), subtitle_, layoutSpace(CorvantaSpace::sm),
                                rowLayout({open_, layoutSpace(CorvantaSpace::xs), corvantaIcon(LucideIcons::arrowRight, kOpenArrow, colour),
                                           layoutStretch()})},
                               0, {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg}));
        // The callback is read from the stored copy: t is a reference that need not outlive the
        // constructor. A tile without a callback ignores the tap.
        connect(this, &CorvantaTapBox::clicked, this, [this] {
            if (tile_.onTap) tile_.onTap();
        });
    }

protected:
    void changeEvent(QEvent* e) override {
        CorvantaTapBox::changeEvent(e);
        if (e->type() != QEvent::LanguageChange) return;
        title_->setText(tile_.title.text());
        subtitle_->setText(tile_.subtitle.text());
        open_->setText(kitTileOpenText());
    }

private:
    KitTile tile_;
    CorvantaText* title_;
    CorvantaText* subtitle_;
    CorvantaText* open_;
};
} // namespace

KitTileGrid::KitTileGrid(const QString& name, const QList<KitTile>& tiles, Shape shape, QWidget* parent)
    : QWidget(parent), shape_(std::move(shape)) {
    setObjectName(name + QStringLiteral("Grid"));
    for (const KitTile& t : tiles) {
        auto* tile = new KitModuleTile(t, this);
        tile->setObjectName(name + u'_' + t.key);
        tiles_ << tile;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The later source wins: the given width, then the window's with byWindowWidth, then offeredWidth
// when it returns more than 0.
int KitTileGrid::measuredWidth(int width) const {
    int measured = shape_.byWindowWidth && window() ? window()->width() : width;
    if (shape_.offeredWidth)
        if (const int offered = shape_.offeredWidth(); offered > 0) measured = offered;
    return measured;
}

int KitTileGrid::offeredWidthOf(const QWidget* page) {
    // The 0 for a null page makes measuredWidth fall back to its other widths.
    if (!page) return 0;
    if (auto* frame = qobject_cast<const AdaptivePageShell*>(page->parentWidget()); frame && frame->child() == page) return frame->width();
    return page->width();
}

// Empty when there is no tileSize callback or its size has a side of 0 or less; callers then use
// the column count and the proportions.
std::optional<QSize> KitTileGrid::fixedTile(int width) const {
    if (!shape_.tileSize) return std::nullopt;
    const QSize size = shape_.tileSize(measuredWidth(width));
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

int KitTileGrid::columnsFor(int width) const {
    // One spacing is added to the width because the last tile in a line has none after it. With
    // 200 px tiles and a spacing of 12, a width of 624 gives 636 / 212 = 3 columns. A grid
    // narrower than one tile still gets 1.
    if (const auto fixed = fixedTile(width)) return qMax(1, (width + shape_.spacing) / (fixed->width() + shape_.spacing));
    return qMax(1, shape_.columns ? shape_.columns(measuredWidth(width)) : 1);
}

int KitTileGrid::heightForWidth(int width) const {
    const int cols = columnsFor(width);
    // Rounds up so a partly filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = int((tiles_.size() + cols - 1) / cols);
    // Without tiles the spacing term below would be negative.
    if (rows == 0) return 0;
    if (const auto fixed = fixedTile(width)) return rows * fixed->height() + shape_.spacing * (rows - 1);
    const double tileW = (width - double(shape_.spacing) * (cols - 1)) / cols;
    const double shape = shape_.widthOverHeight ? shape_.widthOverHeight(cols) : 1;
    return int(std::ceil(rows * tileW / shape + shape_.spacing * (rows - 1)));
}

QSize KitTileGrid::sizeHint() const {
    // Before the grid has a width, 800 stands in so that a height can be worked out.
    const int w = width() > 0 ? width() : 800;
    return {w, heightForWidth(w)};
}

void KitTileGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    columns_ = columnsFor(width());
    const double gap = shape_.spacing;
    double tileW = (width() - gap * (columns_ - 1)) / columns_;
    double tileH = tileW / (shape_.widthOverHeight ? shape_.widthOverHeight(columns_) : 1);
    if (const auto fixed = fixedTile(width())) {
        tileW = fixed->width();
        tileH = fixed->height();
    }
    // Positions are cut to whole pixels from the fractional step, so the error does not add up
    // along a row. At 500 wide with 3 columns and a gap of 12, tiles are 158.67 wide and start at
    // 0, 170 and 341.
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setGeometry(int((i % columns_) * (tileW + gap)), int((i / columns_) * (tileH + gap)), int(tileW), int(tileH));
    const int h = heightForWidth(width());
    // A new minimum height can resize the grid and lead back here; the comparison ends that once
    // the height repeats.
    if (minimumHeight() != h) setMinimumHeight(h);
}

KitFigureGrid::KitFigureGrid(const QList<KitFigure>& figures, int minTileWidth, QWidget* parent)
    : QWidget(parent), figures_(figures) {
    setObjectName(QStringLiteral("figureGrid"));
    QList<QWidget*> cards;
    for (const KitFigure& f : figures_) {
        auto* card = new CorvantaBox(kitTileLook(CorvantaShape::card));
        card->setObjectName(QStringLiteral("miniStat"));
        auto* label = new CorvantaText(f.label.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        label->setMaxLines(2);
        auto* value = new CorvantaText(f.value, CorvantaType::font(TypeStyle::title2), QColor::fromRgba(f.colour));
        value->setObjectName(QStringLiteral("miniStatValue"));
        value->setMaxLines(1);
        card->setLayout(columnLayout({label, layoutSpace(CorvantaSpace::xs), value}, 0,
                                     {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
        // Kept in the order of figures_, because the language change pairs the two lists by index.
        labels_ << label;
        cards << card;
    }
    setLayout(columnLayout({new AdaptiveWrapGrid(cards, minTileWidth, CorvantaSpace::smPlus, CorvantaSpace::smPlus)}));
}

void KitFigureGrid::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Only the captions are translated; the values are plain strings and stay as given.
    if (e->type() == QEvent::LanguageChange)
        for (qsizetype i = 0; i < labels_.size(); ++i) labels_[i]->setText(figures_[i].label.text());
}
