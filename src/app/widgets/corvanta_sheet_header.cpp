/*
 * Builds the top of a sheet as one widget: a column with the drag handle, and under it a row of
 * icon square, texts and close button. The one function makes the parts, lays them out and
 * connects the button to the caller's callback. It keeps no pointers, so later access to a part
 * goes through its object name.
 */
#include "app/widgets/corvanta_sheet_header.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QBoxLayout>
#include <QToolButton>

// With a null parent the returned widget has no owner until the caller gives it one.
QWidget* corvantaSheetHeader(const QString& title, const QString& subtitle, char32_t icon, std::function<void()> onClose,
                             std::optional<QColor> accent, QWidget* parent) {
    // Each part is made inside the widget it shows in: a part made apart and
    // moved in afterwards has its style, font and palette worked out twice.
    auto* host = new QWidget(parent);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(20, 12, 12, 0);
    column->setSpacing(0);
    column->addWidget(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight, host));
    column->addSpacing(16);
    // Made without a parent: addLayout below hands it to the column, which then owns it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    column->addLayout(row);

    CorvantaDecoration sq;
    sq.corners = CorvantaCorners::all(14);
    // With an accent the gradient runs from that colour to the same colour at 75% opacity; without
    // one the indigo gradient is taken and this copy plays no part.
    QColor faded = accent.value_or(QColor());
    faded.setAlphaF(0.75f);
    sq.gradient = accent ? CorvantaGradient{{*accent, faded}, {}, CorvantaGradient::Direction::leftToRight}
                         : CorvantaGradient::indigo();
    auto* square = new CorvantaBox(sq, host);
    square->setObjectName(QStringLiteral("sheetHeaderIcon"));
    auto* squareColumn = new QVBoxLayout(square);
    squareColumn->setContentsMargins(10, 10, 10, 10);
    squareColumn->setSpacing(0);
    squareColumn->addWidget(corvantaIcon(icon, 22, Qt::white, square));

    auto* texts = new QWidget(host);
    auto* textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(0);
    auto* t = new CorvantaText(title, corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold),
                              CorvantaRole::color(CorvantaRole::textPrimary), texts);
    t->setObjectName(QStringLiteral("sheetTitle"));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(CorvantaFontSize::caption), CorvantaRole::color(CorvantaRole::textMuted), texts);
    s->setObjectName(QStringLiteral("sheetSubtitle"));
    textColumn->addWidget(t);
    textColumn->addSpacing(2);
    textColumn->addWidget(s);

    auto* close = corvantaCloseButton(host);
    close->setObjectName(QStringLiteral("sheetClose"));
    // The callback is captured by value because the parameter is gone once this function returns.
    // It may be empty, and calling an empty std::function throws, hence the check.
    QObject::connect(close, &QToolButton::clicked, close, [onClose] {
        if (onClose) onClose();
    });
    row->addWidget(square, 0, Qt::AlignVCenter);
    // The only stretch in the row: the texts take the spare width and push the close button to the
    // right edge.
    row->addWidget(texts, 1, Qt::AlignVCenter);
    row->addWidget(close, 0, Qt::AlignTop);
    return host;
}
