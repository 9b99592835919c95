/*
 * Assembles the parts of a module page: a gradient header, a figure card, a row of filter chips
 * and a list card. Each widget is put together once in its constructor from the shared box, text
 * and layout helpers. After that only the header rearranges itself: its event handlers pass the
 * current width to apply(), which puts the actions beside the title or below it. The chip row and
 * the list card hold no changing state; a tap goes to the callback they were given, and showing
 * another selection or status takes a new widget.
 */
#include "app/widgets/modern_module_scaffold.h"

#include "l10n/app_localizations.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/layout_builders.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>

namespace {
// `a` runs from 0 (clear) to 1 (opaque). The colour comes in by value, so the caller's own copy
// keeps its alpha.
QColor scaffoldWithAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}
// The spacing is in pixels, not a percentage of the glyph width, so the -0.5 used for titles
// tightens them equally at 24 and 28.
QFont spaced(QFont f, double spacing) {
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}
} // namespace

ModernModuleHero::ModernModuleHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                                   const QList<QWidget*>& actions, QAbstractButton* leadingButton, QWidget* parent)
    : CorvantaBox({}, parent) {
    setObjectName(QStringLiteral("moduleHero"));
    CorvantaDecoration d;
    d.gradient = gradient;
    d.corners = CorvantaCorners::bottom(28);
    d.shadow = CorvantaShadow{corvantaAlpha(CorvantaColors::indigo, 0.25), 24, {0, 8}};
    setDecoration(d);
    title_ = new CorvantaText(title, spaced(corvantaTitleFont(28, QFont::ExtraBold), -0.5), Qt::white);
    title_->setObjectName(QStringLiteral("moduleHeroTitle"));
    subtitle_ = new CorvantaText(subtitle, corvantaBodyFont(14), scaffoldWithAlpha(Qt::white, 0.88));
    subtitle_->setLineHeight(1.4);
    auto* col = new QVBoxLayout;
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The leading button gets its own row above the grid, so the cell numbers that apply() and
    // actionsBesideTitle() rely on are the same with or without it.
    if (leadingButton) {
        col->addWidget(leadingButton, 0, Qt::AlignLeft);
        col->addSpacing(8);
    }
    grid_ = new QGridLayout;
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(14);
    grid_->addWidget(layoutHost(columnLayout({title_, layoutSpace(6), subtitle_})), 0, 0, Qt::AlignTop);
    // The title's column takes the spare width, which leaves the actions in column 1 pushed to the
    // right edge.
    grid_->setColumnStretch(0, 1);
    // With no actions, actions_ stays null; apply() and actionsBesideTitle() both test for that.
    if (!actions.isEmpty()) {
        auto* flow = new WrapFlowLayout(8, 8);
        for (QWidget* a : actions) flow->addWidget(a);
        actions_ = layoutHost(flow);
        actions_->setObjectName(QStringLiteral("moduleHeroActions"));
    }
    col->addLayout(grid_);
    setLayout(col);
    // Must follow setLayout(), because apply() sets margins through layout(). It gives the actions
    // their first cell; the wide form is only a starting point, corrected once a show, parent
    // change or resize brings the real width.
    apply(false);
}

// Reads the answer from the grid itself rather than from narrow_: cell (0, 1) is the wide form,
// cell (1, 0) the narrow one. Without actions there is nothing beside the title, so it is false.
bool ModernModuleHero::actionsBesideTitle() const {
    if (!actions_) return false;
    int r, c, rs, cs;
    grid_->getItemPosition(grid_->indexOf(actions_), &r, &c, &rs, &cs);
    return r == 0 && c == 1;
}

// Switches between the two forms. Since narrow_ starts as false, the constructor's apply(false)
// would look like no change and return early; applied_ lets that first call through. Later calls
// with the same form stop here, so a resize within one form touches neither fonts nor cells.
void ModernModuleHero::apply(bool narrow) {
    if (applied_ && narrow == narrow_) return;
    applied_ = true;
    narrow_ = narrow;
    layout()->setContentsMargins(narrow ? 16 : 24, 20, narrow ? 16 : 24, 24);
    title_->setTextFont(spaced(corvantaTitleFont(narrow ? 24 : 28, QFont::ExtraBold), -0.5));
    subtitle_->setTextFont(corvantaBodyFont(narrow ? 13 : 14));
    if (actions_) {
        // Takes the actions out of their old cell, which does nothing on the first call. Narrow
        // then places them in row 1 across both columns, so they wrap over the full width; wide
        // places them in row 0, column 1, at the top right.
        grid_->removeWidget(actions_);
        if (narrow) grid_->addWidget(actions_, 1, 0, 1, 2);
        else grid_->addWidget(actions_, 0, 1, Qt::AlignTop | Qt::AlignRight);
    }
}

// The width tested comes from AdaptiveMetrics, not from the event's size. The limit is exclusive:
// 599 gives the narrow form, 600 the wide one.
void ModernModuleHero::resizeEvent(QResizeEvent* e) {
    CorvantaBox::resizeEvent(e);
    apply(AdaptiveMetrics::of(this).width < 600);
}

// Covers the cases where the metrics may differ although the header's own size has not changed:
// being shown, or being moved to another parent. The event still goes on to the base class, whose
// result is returned, so nothing is swallowed.
bool ModernModuleHero::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) apply(AdaptiveMetrics::of(this).width < 600);
    return CorvantaBox::event(e);
}

// One accent colour serves the whole card: full for the icon, 12% for the square behind it and 8%
// for the shadow. The text column has stretch 1 and takes the width the square leaves.
ModernKpiCard::ModernKpiCard(const QString& label, const QString& value, char32_t icon, QColor color, QWidget* parent)
    : CorvantaBox({}, parent) {
    setObjectName(QStringLiteral("kpiCard"));
    CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, 18);
    d.withBorder(CorvantaColors::color(CorvantaKitColors::mist), 1).withShadow(scaffoldWithAlpha(color, 0.08), 16, 4);
    setDecoration(d);
    auto* square = new CorvantaBox(CorvantaDecoration::filled(scaffoldWithAlpha(color, 0.12), 14));
    square->setLayout(columnLayout({corvantaIcon(icon, 20, color)}, 0, {10, 10, 10, 10}));
    auto* l = new CorvantaText(label, corvantaBodyFont(11, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate));
    l->setMaxLines(1);
    value_ = new CorvantaText(value, corvantaTitleFont(17, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    value_->setObjectName(QStringLiteral("kpiValue"));
    value_->setMaxLines(1);
    setLayout(rowLayout({layoutItem(square, 0, Qt::AlignVCenter),
                         layoutItem(layoutHost(columnLayout({l, layoutSpace(2), value_})), 1, Qt::AlignVCenter)},
                        12, {14, 14, 14, 14}));
}

// The selection is fixed at construction. With options (a, Alpha) and (b, Beta) and the key b,
// only Beta is drawn selected and selectedLabel() is "Beta". A key that matches no option leaves
// every chip unselected, the first one included.
ModernFilterChipRow::ModernFilterChipRow(const QList<QPair<QString, QString>>& options,
                                         const std::optional<QString>& selectedKey,
                                         std::function<void(std::optional<QString>)> onSelected, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("filterChipRow"));
    // No key and an empty key become the same thing here: both select the "All" chip.
    const QString sel = selectedKey.value_or(QString());
    auto* row = rowLayout({}, 8, {16, 2, 16, 2});
    const QColor indigo = CorvantaColors::color(CorvantaColors::indigo);
    // Captures by reference, which is fine only because it runs solely inside this constructor.
    // The click handler below outlives it and therefore copies the callback and the key.
    auto addChip = [&](const QString& label, std::optional<QString> key, bool selected) {
        CorvantaDecoration d = CorvantaDecoration::filled(selected ? scaffoldWithAlpha(indigo, 0.15) : QColor(Qt::white), 10);
        d.withBorder(selected ? scaffoldWithAlpha(indigo, 0.35) : CorvantaColors::color(CorvantaColors::line), 1);
        auto* chip = new CorvantaTapBox(d);
        chip->setObjectName(key ? QStringLiteral("chip-%1").arg(*key) : QStringLiteral("chip-all"));
        chip->setTintColor(indigo);
        chip->setProperty("selected", selected);
        auto* text = new CorvantaText(label, corvantaBodyFont(13, selected ? QFont::Bold : QFont::DemiBold),
                                      selected ? indigo : CorvantaColors::color(CorvantaKitColors::slateDark));
        text->setMaxLines(1);
        auto* h = rowLayout({}, 6, {12, 8, 12, 8});
        if (selected) h->addWidget(corvantaIcon(0xE06C, 14, indigo));
        h->addWidget(text);
        chip->setLayout(h);
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The tap only reports; the chips keep their look until the owner builds a new row.
        // Tapping the chip that is already selected reports its key again.
        connect(chip, &CorvantaTapBox::clicked, this, [onSelected, key] {
            if (onSelected) onSelected(key);
        });
        if (selected) selected_ = label;
        chips_ << chip;
        row->addWidget(chip);
    };
    addChip(AppLocalizations::text(u"All", u"Tous", u"Hepsi"), std::nullopt, sel.isEmpty());
    for (const auto& o : options) addChip(o.second, o.first, !sel.isEmpty() && sel == o.first);
    // Keeps the chips together on the left when they need less than the full width.
    row->addStretch();
    auto* inner = layoutHost(row);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget grow to the width of the view, without which the stretch at the end of
    // the row would have no room to fill.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled with the wheel or a drag; a bar would crowd the chips.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corvantaStyleScrollBars(scroll);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // setWidget turned it on
    // The height follows the chips' own size hint. A scroll area would otherwise pick a height
    // unrelated to them, and with the vertical bar off a cut chip would have no visible way to be
    // reached.
    scroll->setFixedHeight(inner->sizeHint().height());
    setLayout(columnLayout({scroll}));
}

// Translated text for the "All" chip, otherwise the option's label; empty when the given key
// matched no option.
QString ModernFilterChipRow::selectedLabel() const { return selected_; }

ModernListCard::ModernListCard(const QString& title, const QString& subtitle, const QString& trailingText,
                               const std::optional<QString>& statusLabel, const std::optional<QColor>& statusColor,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, 18);
    d.withBorder(CorvantaColors::color(CorvantaKitColors::mist), 1);
    auto* card = new CorvantaTapBox(d);
    card->setObjectName(QStringLiteral("listCard"));
    // An empty callback converts to false, so a card without onTap does not take taps.
    card->setTapEnabled(bool(onTap));
    connect(card, &CorvantaTapBox::clicked, this, [onTap] {
        if (onTap) onTap();
    });
    const QColor ink = CorvantaColors::color(CorvantaColors::ink);
    auto* t = new CorvantaText(title, corvantaBodyFont(15, QFont::ExtraBold), ink);
    t->setMaxLines(2);
    auto* top = rowLayout({layoutItem(t, 1, Qt::AlignVCenter)}, 8);
    // The label decides whether there is a pill: a colour without a label is ignored, and a label
    // without a colour is shown in indigo. Without a pill, statusPill() returns null.
    if (statusLabel) {
        const QColor c = statusColor.value_or(CorvantaColors::color(CorvantaColors::indigo));
        auto* pill = new CorvantaBox(CorvantaDecoration::filled(scaffoldWithAlpha(c, 0.12), 999));
        pill->setObjectName(QStringLiteral("statusPill"));
        pill->setProperty("statusColor", c);
        auto* pt = new CorvantaText(*statusLabel, corvantaBodyFont(10, QFont::Bold), c);
        pt->setMaxLines(1);
        pill->setLayout(rowLayout({pt}, 0, {8, 4, 8, 4}));
        // Never wider than its text needs, so the title, which has stretch 1, gets the rest of the
        // line.
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        pill_ = pill;
        top->addWidget(pill, 0, Qt::AlignVCenter);
    }
    auto* sub = new CorvantaText(subtitle, corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slate));
    sub->setMaxLines(2);
    auto* amount = new CorvantaText(trailingText, corvantaTitleFont(16, QFont::ExtraBold), ink);
    amount->setMaxLines(1);
    amount->setAlignment(Qt::AlignRight);
    // The amount keeps to its natural width at most, and the text column with stretch 1 absorbs
    // changes in the card's width.
    amount->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    card->setLayout(rowLayout({layoutItem(layoutHost(columnLayout({top, layoutSpace(4), sub})), 1),
                               layoutItem(layoutHost(columnLayout({layoutItem(amount, 0, Qt::AlignRight),
                                                                  layoutItem(corvantaIcon(0xE06F, 18, CorvantaColors::color(CorvantaColors::slateLight)), 0,
                                                                             Qt::AlignRight)})),
                                          0, Qt::AlignVCenter)},
                              12, {16, 16, 16, 16}));
    setLayout(columnLayout({card}));
}
