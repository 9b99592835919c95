/*
 * Builds the white, rounded and tinted pieces that pages are put together from: banner, list card,
 * badge, round icon, empty state and statistics. Each constructor assembles its whole widget tree
 * from the shared box, text, icon and layout helpers, and little is kept afterwards beyond a
 * pointer to the action or the tappable surface. Optional parts are left out of the layout when
 * their text, list, widget or callback is empty, so they leave no gap. Taps travel from the inner
 * box or button through a lambda that holds a copy of the caller's callback.
 */
#include "app/widgets/corvanta_premium_ui.h"

#include "app/theme/corvanta_fonts.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/layout_builders.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QPushButton>

namespace {
QColor premiumInk() { return CorvantaColors::color(CorvantaColors::ink); }
QColor premiumSlate() { return CorvantaColors::color(CorvantaColors::slate); }
QColor premiumIndigo() { return CorvantaColors::color(CorvantaColors::indigo); }
// The colour comes in by value, so the caller's copy keeps its own opacity. The opacity a runs
// from 0 to 1.
QColor premiumAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}
QColor premiumWhite(double a = 1.0) { return premiumAlpha(Qt::white, a); }

// A white pill with a glyph and a caption (hero actions).
CorvantaTapBox* premiumActionPill(const QString& label, char32_t icon, std::function<void()> onTap) {
    auto* pill = new CorvantaTapBox(CorvantaDecoration::filled(Qt::white, 14));
    pill->setObjectName(QStringLiteral("heroAction"));
    pill->setTintColor(premiumIndigo());
    auto* text = new CorvantaText(label, corvantaBodyFont(14, QFont::ExtraBold), premiumIndigo());
    text->setMaxLines(1);
    pill->setLayout(rowLayout({corvantaIcon(icon, 18, premiumIndigo()), text}, 6, {14, 10, 14, 10}));
    // The pill is sender and context at once, so the connection and the copied callback go away
    // with it.
    QObject::connect(pill, &CorvantaTapBox::clicked, pill, [onTap] {
        if (onTap) onTap();
    });
    // Maximum stops the pill from growing past its size hint, which leaves the spare width of the
    // row to the text beside it.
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
    // The shadow takes its tint from the gradient's first colour, so it changes with the banner.
    d.shadow = CorvantaShadow{premiumAlpha(gradient.first(), 0.35), 28, {0, 12}};
    setDecoration(d);
    auto* t = new CorvantaText(title, corvantaTitleFont(24, QFont::ExtraBold), Qt::white);
    t->setObjectName(QStringLiteral("heroTitle"));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(13), premiumWhite(0.88));
    s->setLineHeight(1.45);
    // The text column has stretch 1 and the pill, added below, has 0. The text therefore takes the
    // free width and the pill sits at the end of the row.
    auto* row = rowLayout({layoutItem(layoutHost(columnLayout({t, layoutSpace(6), s})), 1, Qt::AlignVCenter)}, 12, {18, 18, 18, 18});
    // A pill needs both a callback and a caption. With one of them missing pill_ stays null, and
    // hasActionPill reports false.
    if (onAction && !actionLabel.isEmpty()) {
        pill_ = premiumActionPill(actionLabel, actionIcon, std::move(onAction));
        row->addWidget(pill_, 0, Qt::AlignVCenter);
    }
    setLayout(row);
}

// ---------------------------------------------------------------- card

CorvantaPremiumCard::CorvantaPremiumCard(const QString& title, const QString& subtitle, QWidget* leading, QWidget* trailing,
                                         const QList<QWidget*>& chips, std::function<void()> onTap, QMargins margin,
                                         QWidget* parent)
    : QWidget(parent) {
    CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::card);
    d.withBorder(corvantaAlpha(CorvantaColors::line, 0.85), 1).withShadow(corvantaAlpha(CorvantaColors::ink, 0.04), 16, 6);
    surface_ = new CorvantaTapBox(d);
    surface_->setObjectName(QStringLiteral("premiumCard"));
    // A card without a callback has tapping turned off, so it serves as a plain display card.
    surface_->setTapEnabled(bool(onTap));
    connect(surface_, &CorvantaTapBox::clicked, this, [onTap] {
        if (onTap) onTap();
    });
    auto* titleText = new CorvantaText(title, corvantaBodyFont(15, QFont::ExtraBold), premiumInk());
    titleText->setObjectName(QStringLiteral("cardTitle"));
    auto* col = columnLayout({titleText});
    // The 4 px gap is added together with the subtitle, so a card with a title alone has no empty
    // space below it. The chips below bring their own 8 px in the same way.
    if (!subtitle.isEmpty()) {
        auto* sub = new CorvantaText(subtitle, corvantaBodyFont(12), premiumSlate());
        sub->setObjectName(QStringLiteral("cardSubtitle"));
        sub->setLineHeight(1.35);
        col->addSpacing(4);
        col->addWidget(sub);
    }
    if (!chips.isEmpty()) {
        auto* flow = new WrapFlowLayout(6, 6);
        for (QWidget* c : chips) flow->addWidget(c);
        col->addSpacing(8);
        col->addWidget(layoutHost(flow));
    }
    // The row starts empty because leading and trailing may be null. The leading visual stays at
    // the top beside a tall text column, while the trailing part is centred on it.
    auto* row = rowLayout({}, 12, {14, 14, 14, 14});
    if (leading) row->addWidget(leading, 0, Qt::AlignTop);
    row->addLayout(col, 1);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter);
    surface_->setLayout(row);
    // The margin lies on the outer widget, outside the white surface. With the default of 10 px at
    // the bottom, cards stacked without spacing still stand apart, and the gap does not belong to
    // the tappable area.
    setLayout(columnLayout({surface_}, 0, margin));
}

// ---------------------------------------------------------------- small pieces

CorvantaBadge::CorvantaBadge(const QString& label, QColor color, std::optional<QColor> background, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(background.value_or(premiumAlpha(color, 0.12)), CorvantaKitRadii::badge), parent) {
    // Without a background of its own the badge is filled with its text colour at 12 percent
    // opacity, so one colour is enough for a matching pair.
    setObjectName(QStringLiteral("badge"));
    auto* t = new CorvantaText(label, corvantaBodyFont(10, QFont::ExtraBold), color);
    t->setMaxLines(1);
    setLayout(rowLayout({t}, 0, {8, 4, 8, 4}));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

CorvantaIconAvatar::CorvantaIconAvatar(char32_t icon, QColor color, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(premiumAlpha(color, 0.12), 22), parent) {
    // The side of 44 is twice the corner radius of 22 given above, which makes the box a circle.
    // Change both together.
    setFixedSize(44, 44);
    setLayout(columnLayout({layoutItem(corvantaIcon(icon, 20, color), 0, Qt::AlignCenter)}));
}

CorvantaEmptyState::CorvantaEmptyState(char32_t icon, const QString& message, const QString& actionLabel,
                                       std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emptyState"));
    auto* circle = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::mist), 40));
    // A circle again: 80 px across with a corner radius of 40.
    circle->setFixedSize(80, 80);
    circle->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 40, CorvantaColors::color(CorvantaColors::slateLight)), 0,
                                               Qt::AlignCenter)}));
    auto* text = new CorvantaText(message, corvantaBodyFont(14), premiumSlate());
    text->setObjectName(QStringLiteral("emptyMessage"));
    text->setLineHeight(1.45);
    text->setAlignment(Qt::AlignHCenter);
    auto* col = columnLayout({layoutItem(circle, 0, Qt::AlignHCenter), layoutSpace(16), text}, 0, {24, 48, 24, 48});
    if (onAction && !actionLabel.isEmpty()) {
        auto* b = new CorvantaButton(actionLabel, CorvantaButton::Look::filled, premiumIndigo());
        b->setObjectName(QStringLiteral("emptyAction"));
        // The callback is called without a test because this branch is entered only when one was
        // given.
        connect(b, &QPushButton::clicked, this, [onAction] { onAction(); });
        // hasAction reads this pointer. The button itself belongs to the widget through the
        // layout.
        action_ = b;
        col->addSpacing(16);
        col->addWidget(b, 0, Qt::AlignHCenter);
    }
    setLayout(col);
}

CorvantaStatsRow::CorvantaStatsRow(const QList<CorvantaStatItem>& items, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statsRow"));
    QList<QWidget*> cards;
    // One card per item, in list order. The item's colour paints the value and, at 8 percent
    // opacity, the shadow.
    for (const CorvantaStatItem& it : items) {
        CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::card);
        d.withBorder(CorvantaColors::color(CorvantaColors::line), 1).withShadow(premiumAlpha(it.color, 0.08), 14, 5);
        auto* card = new CorvantaBox(d);
        card->setObjectName(QStringLiteral("statCard"));
        auto* label = new CorvantaText(it.label, corvantaBodyFont(11), premiumSlate());
        // A long caption may wrap to a second line, while the value below is held to one.
        label->setMaxLines(2);
        auto* value = new CorvantaText(it.value, corvantaTitleFont(18, QFont::ExtraBold), it.color);
        value->setMaxLines(1);
        card->setLayout(columnLayout({label, layoutSpace(4), value}, 0, {14, 14, 14, 14}));
        cards << card;
    }
    auto* grid = new AdaptiveWrapGrid(cards, 120, 8, 8);
    setLayout(columnLayout({grid}));
}
