#include "app/widgets/corvanta_sheet_header.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"

#include <QToolButton>

QWidget* corvantaSheetHeader(const QString& title, const QString& subtitle, char32_t icon, std::function<void()> onClose,
                             std::optional<QColor> accent) {
    CorvantaDecoration sq;
    sq.corners = CorvantaCorners::all(14);
    QColor faded = accent.value_or(QColor());
    faded.setAlphaF(0.75f);
    sq.gradient = accent ? CorvantaGradient{{*accent, faded}, {}, CorvantaGradient::Direction::leftToRight}
                         : CorvantaGradient::indigo();
    auto* square = new CorvantaBox(sq);
    square->setObjectName(QStringLiteral("sheetHeaderIcon"));
    square->setLayout(columnLayout({corvantaIcon(icon, 22, Qt::white)}, 0, {10, 10, 10, 10}));
    auto* t = new CorvantaText(title, corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold),
                              CorvantaRole::color(CorvantaRole::textPrimary));
    t->setObjectName(QStringLiteral("sheetTitle"));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(CorvantaFontSize::caption), CorvantaRole::color(CorvantaRole::textMuted));
    s->setObjectName(QStringLiteral("sheetSubtitle"));
    auto* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("sheetClose"));
    QObject::connect(close, &QToolButton::clicked, close, [onClose] {
        if (onClose) onClose();
    });
    return layoutHost(columnLayout(
        {corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), layoutSpace(16),
         rowLayout({layoutItem(square, 0, Qt::AlignVCenter), layoutItem(layoutHost(columnLayout({t, layoutSpace(2), s})), 1, Qt::AlignVCenter),
                    layoutItem(close, 0, Qt::AlignTop)},
                   12)},
        0, {20, 12, 12, 0}));
}
