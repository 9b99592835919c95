#include "app/widgets/corvanta_premium_ui.h"

#include "app/theme/corvanta_fonts.h"
#include "app/widgets/layout_builders.h"

namespace {
QColor heroIndigo() { return CorvantaColors::color(CorvantaColors::indigo); }
QColor heroAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}
QColor heroWhite(double a) { return heroAlpha(Qt::white, a); }

// A white pill with a glyph and a caption (hero actions).
CorvantaTapBox* heroActionPill(const QString& label, char32_t icon, std::function<void()> onTap) {
    auto* pill = new CorvantaTapBox(CorvantaDecoration::filled(Qt::white, 14));
    pill->setObjectName(QStringLiteral("heroAction"));
    pill->setTintColor(heroIndigo());
    auto* text = new CorvantaText(label, corvantaBodyFont(14, QFont::ExtraBold), heroIndigo());
    text->setMaxLines(1);
    pill->setLayout(rowLayout({corvantaIcon(icon, 18, heroIndigo()), text}, 6, {14, 10, 14, 10}));
    QObject::connect(pill, &CorvantaTapBox::clicked, pill, [onTap] {
        if (onTap) onTap();
    });
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}
} // namespace

// ---------------------------------------------------------------- hero

CorvantaPremiumHero::CorvantaPremiumHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                                         const QString& actionLabel, char32_t actionIcon, std::function<void()> onAction,
                                         QWidget* parent)
    : CorvantaBox({}, parent) {
    setObjectName(QStringLiteral("premiumHero"));
    CorvantaDecoration d;
    d.gradient = gradient;
    d.corners = CorvantaCorners::all(CorvantaKitRadii::hero);
    d.shadow = CorvantaShadow{heroAlpha(gradient.first(), 0.35), 28, {0, 12}};
    setDecoration(d);
    auto* t = new CorvantaText(title, corvantaTitleFont(24, QFont::ExtraBold), Qt::white);
    t->setObjectName(QStringLiteral("heroTitle"));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(13), heroWhite(0.88));
    s->setLineHeight(1.45);
    auto* row = rowLayout({layoutItem(layoutHost(columnLayout({t, layoutSpace(6), s})), 1, Qt::AlignVCenter)}, 12, {18, 18, 18, 18});
    if (onAction && !actionLabel.isEmpty()) {
        pill_ = heroActionPill(actionLabel, actionIcon, std::move(onAction));
        row->addWidget(pill_, 0, Qt::AlignVCenter);
    }
    setLayout(row);
}
