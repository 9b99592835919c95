/*
 * Turns the loaded report, its chart series and the currency symbol into widgets: a banner and one
 * page for each of three tabs. The free functions make single styled pieces, and the build methods
 * arrange them in columns. Each page is a snapshot, so new figures, another width or another
 * activity kind need the page built again. The overview and activity pages read report_ without
 * testing it, so it must hold a value before they are built; the charts page reads charts_
 * instead. Choices made on the chips go back to the screen through queued calls, because acting on
 * them replaces the very widgets that sent the signal.
 */
#include "app/pages/reports/reports_screen.h"

#include "app/kit/card_column.h"
#include "app/kit/charts.h"
#include "app/kit/figure_tile.h"
#include "app/kit/filters.h"
#include "app/kit/kit_card.h"
#include "app/kit/load_state.h"
#include "app/kit/status_table.h"
#include "app/pages/accounting/finance_coherence_card.h"
#include "app/pages/reports/reports_labels.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

// The three tabs of the reports screen and its banner, built from the report on screen.

namespace {

using R = CorvantaRole;

// Wraps the number in a QJsonValue because the shared formatter takes a JSON value. Headline
// amounts and rows use this form, while the tiles and the headline badge use the compact one
// below.
QString reportsMoney(double v, const QString& symbol) { return ProductsFormat::money(QJsonValue(v), symbol); }
QString reportsCompact(double v, const QString& symbol) { return ProductsFormat::moneyCompact(v, symbol); }

// The base of the text helpers here. QColor::fromRgba keeps the alpha of `color`, which the
// banner's translucent texts rely on; the plain QColor(QRgb) constructor would make them opaque.
// The object name is set only when one is given.
QLabel* reportsText(const QString& text, const QFont& font, QRgb color, const QString& name = {}) {
    QLabel* l = kitLabel(text, font, QColor::fromRgba(color));
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// The same label with the font taken from a type style. Callers that want another size or weight
// call setFont on the result afterwards.
QLabel* reportsText(const QString& text, TypeStyle style, QRgb color, const QString& name = {}) {
    return reportsText(text, CorvantaType::font(style), color, name);
}

// A hint or subtitle: the small size without the overline's capitals spacing.
QLabel* reportsSmall(const QString& text, QRgb color, const QString& name = {}) {
    // Takes the overline size but builds the font from the body face at normal weight, instead of
    // using TypeStyle::overline as the banner's heading does.
    return reportsText(text, corvantaBodyFont(CorvantaFontSize::overline, QFont::Normal), color, name);
}

// An icon on a rounded tint of its colour (a tint of 0: the icon alone).
KitIconTile* reportsIconTile(char32_t icon, int box, QRgb color, double tint = 0.12) {
    return new KitIconTile(icon, QColor::fromRgba(color), tint > 0 ? corvantaAlpha(color, tint) : QColor(Qt::transparent), box);
}

// A section's count as a small pill in its tone's roles (the kit's chips are taller, made to be tapped).
QLabel* reportsCountPill(const QString& count, Tone tone) {
    // One tone gives both colours of the pill, so text and background change together.
    const ToneRoles c = toneRoles(tone);
    QLabel* l = reportsText(count, corvantaBodyFont(CorvantaFontSize::micro, QFont::ExtraBold), c.fg);
    // The theme tokens are replaced first, then the markers are filled: the two colours go in with
    // one arg call, and the radius takes the remaining %3.
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;background:%2;border-radius:%3px;padding:@space.xxs @space.sm;"))
                         .arg(R::css(c.fg), R::css(c.bg))
                         .arg(CorvantaKitRadii::badge));
    return l;
}

// The border defaults to the subtle role; the metric tiles pass their accent at 15 % opacity
// instead.
CorvantaDecoration reportsCard(QRgb border = R::borderSubtle) {
    return CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(border), 1);
}

// `top` also serves as the bottom margin and `side` as both left and right, so the padding is
// symmetric.
QVBoxLayout* reportsColumn(QWidget* box, int side, int top) {
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(side, top, side, top);
    col->setSpacing(CorvantaSpace::xs);
    return col;
}

// The banner: the period and shop of the figures shown, Filters and Export PDF.
QWidget* reportsHero(std::function<void()> onFilters, std::function<void()> onExport) {
    // The two actions come in as callbacks because this free function cannot reach the screen's
    // private methods. The box is returned without a parent, so the caller has to place it.
    CorvantaBox* hero = kitGradientBox(CorvantaShape::hero);
    hero->setObjectName(QStringLiteral("reportsHero"));
    auto* col = new QVBoxLayout(hero);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::xs);
    auto* top = new QHBoxLayout;
    top->addWidget(reportsText(QCoreApplication::translate("ReportsScreen", "ANALYSE FINANCIÈRE"), TypeStyle::overline, corvantaAlpha(R::textOnAccent, 0.87).rgba()));
    top->addStretch();
    // The label has its text from the start and nothing here hides it, so showing it only while
    // busy is up to the code that holds it.
    top->addWidget(reportsText(QStringLiteral("…"), TypeStyle::bodyStrong, R::textOnAccent, QStringLiteral("reportsHeroBusy")));
    col->addLayout(top);
    col->addWidget(reportsText(QCoreApplication::translate("ReportsScreen", "Rapports & Analyses"), TypeStyle::title1, R::textOnAccent));
    auto* sub = reportsText(QCoreApplication::translate("ReportsScreen", "Vue claire de votre performance, trésorerie et activité."), TypeStyle::caption,
                            corvantaAlpha(R::textOnAccent, 0.9).rgba());
    // Lets a long translation run onto a second line instead of widening the banner.
    sub->setWordWrap(true);
    col->addWidget(sub);
    col->addSpacing(CorvantaSpace::sm);
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::sm);
    // Both chips start empty, since this function is given neither the period nor the shop. Their
    // object names tell them apart for the code that fills them.
    for (const char* name : {"reportsHeroPeriod", "reportsHeroShop"}) {
        auto* chip = reportsText(QString(), TypeStyle::caption, R::textOnAccent, QString::fromLatin1(name));
        chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLabel{background:@white/0.18;border-radius:%1px;padding:@space.xs @space.smPlus;color:@white;}")
                                                      .arg(CorvantaShape::control)));
        row->addWidget(chip);
    }
    row->addStretch();
    auto* filters = new CorvantaButton(QCoreApplication::translate("ReportsScreen", "Filtres"), CorvantaButton::Look::tonal, R::color(R::textOnAccent));
    filters->setObjectName(QStringLiteral("reportsHeroFilters"));
    filters->setMetrics(CorvantaSpace::xxl + CorvantaSpace::xs, CorvantaShape::control, CorvantaFontSize::label);
    // The banner is the connection's context, so the connection ends with it. The lambda holds its
    // own copy of the callback, which must not be empty: calling an empty std::function throws.
    QObject::connect(filters, &QPushButton::clicked, hero, [onFilters] { onFilters(); });
    auto* pdf = new CorvantaButton(QCoreApplication::translate("ReportsScreen", "Export PDF"), CorvantaButton::Look::outlined, R::color(R::accent));
    pdf->setObjectName(QStringLiteral("reportsHeroExport"));
    pdf->setMetrics(CorvantaSpace::xxl + CorvantaSpace::xs, CorvantaShape::control, CorvantaFontSize::label);
    QObject::connect(pdf, &QPushButton::clicked, hero, [onExport] { onExport(); });
    row->addWidget(filters);
    row->addWidget(pdf);
    col->addLayout(row);
    return hero;
}

// The headline figure: the period's sales on a gradient of its accent, what was collected in a badge.
QWidget* reportsMainKpiCard(const QString& title, const QString& amount, const QString& subtitle, char32_t icon, QRgb accent,
                            const QString& badgeCaption, const QString& badgeValue) {
    // The flat accent fill is set first, then a gradient from the full accent to the same colour
    // at 75 % opacity.
    CorvantaDecoration d = CorvantaDecoration::filled(R::color(accent), CorvantaShape::card);
    d.withGradient(CorvantaGradient::of({accent, corvantaAlpha(accent, 0.75).rgba()}));
    auto* card = new CorvantaBox(d);
    card->setObjectName(QStringLiteral("reportsMainKpi"));
    auto* col = reportsColumn(card, CorvantaSpace::cardSide, CorvantaSpace::lg);
    auto* top = new QHBoxLayout;
    top->addWidget(reportsIconTile(icon, CorvantaSpace::xxl + CorvantaSpace::sm, R::textOnAccent, 0.2));
    top->addStretch();
    auto* badge = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(R::textOnAccent, 0.2), CorvantaShape::control));
    auto* bv = new QVBoxLayout(badge);
    bv->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::xs, CorvantaSpace::smPlus, CorvantaSpace::xs);
    bv->addWidget(reportsSmall(badgeCaption, corvantaAlpha(R::textOnAccent, 0.9).rgba()));
    bv->addWidget(reportsText(badgeValue, TypeStyle::bodyStrong, R::textOnAccent, QStringLiteral("reportsMainKpiBadge")));
    top->addWidget(badge);
    col->addLayout(top);
    col->addWidget(reportsText(title, TypeStyle::label, corvantaAlpha(R::textOnAccent, 0.94).rgba()));
    // The title1 font chosen here is replaced on the next line by the hero amount font; the text,
    // colour and object name from this call stay.
    auto* money = reportsText(amount, TypeStyle::title1, R::textOnAccent, QStringLiteral("reportsMainKpiAmount"));
    money->setFont(corvantaTitleFont(CorvantaFontSize::heroAmount, QFont::ExtraBold));
    col->addWidget(money);
    auto* sub = reportsSmall(subtitle, corvantaAlpha(R::textOnAccent, 0.87).rgba());
    sub->setWordWrap(true);
    col->addWidget(sub);
    return card;
}

// A key figure on the kit's figure tile, its value in its colour, with its hint and share bar when it has them.
QWidget* reportsMetricTile(const QString& label, const QString& value, char32_t icon, QRgb accent, const std::optional<QString>& hint,
                           std::optional<double> progress) {
    auto* tile = new KitFigureTile({QStringLiteral("reportsMetric"), 150, QMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md),
                                    true, true},
                                   nullptr);
    // The border takes the tile's own accent, faintly, so each tile is outlined in the colour of
    // its icon.
    tile->setDecoration(reportsCard(corvantaAlpha(accent, 0.15).rgba()));
    // The label arrives already translated, while ListKpi wants a Tr3, so it is wrapped as
    // untranslated to keep it from being looked up a second time.
    tile->show(ListKpi{Tr3::untranslated(label), value, icon, accent});
    // A tile without a hint gets an empty string, and the progress is handed on as an optional, so
    // a missing share stays different from a share of 0.
    tile->setHint(hint.value_or(QString()));
    tile->setProgress(progress);
    return tile;
}

// `trailing` is an optional widget for the right end of the header, such as the Filters button of
// the customer balances. The header's layout takes it over, so the caller must not delete it.
QWidget* reportsSectionHeader(const QString& title, const QString& subtitle, char32_t icon, QWidget* trailing = nullptr) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("reportsSectionHeader"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, CorvantaSpace::sm, 0, CorvantaSpace::xs);
    row->addWidget(reportsIconTile(icon, CorvantaSpace::xxl + CorvantaSpace::xxs, R::accent));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* t = reportsText(title, TypeStyle::headline, R::textPrimary);
    t->setFont(corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold));
    texts->addWidget(t);
    texts->addWidget(reportsSmall(subtitle, R::textMuted, QStringLiteral("reportsSectionSubtitle")));
    // The stretch of 1 gives the texts all the spare width, which pushes the trailing widget to
    // the right edge.
    row->addLayout(texts, 1);
    if (trailing) row->addWidget(trailing);
    return w;
}

// The period's result: its sign in the strip's tone, the net margin, the amount.
QWidget* reportsHealthStrip(double net, double sales, const QString& symbol) {
    // A net of exactly 0 counts as positive too, so an empty period is not shown in the danger
    // tone.
    const bool positive = net >= 0; // NaN counts as negative
    // This single colour drives the whole strip: the fill at 8 %, the border at 25 %, the icon and
    // the amount. The sign therefore reads the same everywhere.
    const QRgb c = toneRoles(positive ? Tone::success : Tone::danger).fg;
    CorvantaDecoration d = CorvantaDecoration::filled(corvantaAlpha(c, 0.08), CorvantaShape::card).withBorder(corvantaAlpha(c, 0.25), 1);
    auto* strip = new CorvantaBox(d);
    strip->setObjectName(QStringLiteral("reportsHealthStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
    // The tint of 0 leaves the icon without a tile behind it, as the strip is already filled with
    // the same colour.
    row->addWidget(reportsIconTile(positive ? LucideIcons::trendingUp : LucideIcons::trendingDown, CorvantaSpace::xxl + CorvantaSpace::xxs, c, 0));
    auto* texts = new QVBoxLayout;
    texts->addWidget(reportsText(positive ? QCoreApplication::translate("ReportsScreen", "Résultat positif sur la période")
                                          : QCoreApplication::translate("ReportsScreen", "Résultat négatif sur la période"),
                                 TypeStyle::bodyStrong, R::textPrimary, QStringLiteral("reportsHealthHeadline")));
    // Only %1 is a marker; the second percent sign is followed by a space, so arg leaves it in the
    // text. QString::number ignores the locale, so a margin of 12.34 is written 12.3 with a point
    // in every language.
    texts->addWidget(reportsSmall(QCoreApplication::translate("ReportsScreen", "Marge nette estimée : %1 % du CA")
                                     .arg(QString::number(ReportsLabels::marginPercent(net, sales), 'f', 1)),
                                 R::textMuted, QStringLiteral("reportsHealthMargin")));
    row->addLayout(texts, 1);
    auto* amount = reportsText(reportsMoney(net, symbol), TypeStyle::headline, c, QStringLiteral("reportsHealthAmount"));
    amount->setFont(corvantaTitleFont(CorvantaFontSize::lead, QFont::ExtraBold));
    row->addWidget(amount);
    return strip;
}

// Sets the badge, tone and icon of a row in reportsActivityRow. It is separate from the text keys
// of the activity chips, so a new kind needs both a case in that switch and its own key and
// section in buildActivity.
enum class ReportsActivityType { sale, purchase, expense };

// One operation as a painted card: its kind as a pill in the kind's tone (French in every
// language, as the reports' banner), its status beside it, the amount at the right.
RowCard reportsActivityRow(ReportsActivityType type, const QString& title, const QString& amount, const QString& subtitle, const Status& status,
                           bool opens) {
    // RowCard is filled by position as title, subtitle, amount, whereas this function receives the
    // amount before the subtitle. Two swapped strings would still compile.
    RowCard c{title, subtitle, amount};
    c.status = status;
    // The chevron tells the user that the row can be opened, so it must match whether the caller
    // really has something to open.
    c.chevron = opens;
    // There is no default case, which lets the compiler warn when a kind is added to the enum but
    // not here. The badge texts use a translation context of their own, so they can be handled
    // apart from the same words in ReportsScreen.
    switch (type) {
    case ReportsActivityType::sale:
        c.badge = Status::success(QCoreApplication::translate("ReportsActivityBadge", "Vente"));
        c.icon = LucideIcons::shoppingCart;
        break;
    case ReportsActivityType::purchase:
        c.badge = Status::warning(QCoreApplication::translate("ReportsActivityBadge", "Achat"));
        c.icon = LucideIcons::shoppingBag;
        break;
    case ReportsActivityType::expense:
        c.badge = Status::danger(QCoreApplication::translate("ReportsActivityBadge", "Dépense"));
        c.icon = LucideIcons::banknote;
        break;
    }
    return c;
}

// The common frame of the tab pages: the caller's inset on both sides, a small top margin and a
// deeper bottom one.
QVBoxLayout* reportsTabColumn(QWidget* page, int inset) {
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(inset, CorvantaSpace::sm, inset, CorvantaSpace::xxl);
    col->setSpacing(CorvantaSpace::md);
    return col;
}
} // namespace

// The lambdas hold a plain `this` and their connections belong to the banner, so the banner must
// not outlive the screen. Placing it inside the screen's own widget tree ensures that.
QWidget* ReportsScreen::buildHero() {
    return reportsHero([this] { openFilters(); }, [this] { openPdf(); });
}

// Needs report_ to hold a value. `s` refers straight into it, which is fine while the page is
// being built, but no lambda that runs later may capture it.
QWidget* ReportsScreen::buildOverview(int inset, QWidget* parent) {
    const ReportsStats& s = report_->stats;
    const QString& sym = currency_;
    auto* page = new QWidget(parent);
    auto* col = reportsTabColumn(page, inset);
    // The handler below copies this guarded pointer into a queued call, where it reads as null if
    // the screen has been destroyed in the meantime.
    QPointer<ReportsScreen> self(this);
    auto* chips = new FilterChipBar(QStringLiteral("reportsPeriod"),
                                    {FilterSpec::choice(QStringLiteral("period"), Tr3("ReportsScreen", "Période"),
                                                        {{QStringLiteral("7d"), Tr3("ReportsScreen", "7 jours")},
                                                         {QStringLiteral("30d"), Tr3("ReportsScreen", "30 jours")},
                                                         {QStringLiteral("month"), Tr3("ReportsScreen", "Ce mois")},
                                                         {QStringLiteral("custom"), Tr3("ReportsScreen", "Personnalisé")}})},
                                    page);
    // The member is a QPointer, so it turns null by itself when a rebuild deletes the page and its
    // chips. It is set before the preset is shown on the chips.
    periodChips_ = chips;
    // Done before the handler below is connected, so a change signal sent while the chips are
    // being filled cannot start a reload.
    showPresetOnChips();
    connect(chips, &FilterChipBar::valuesChanged, this, [self](const FilterValues& v) {
        // When no chip is selected the values hold no period, which means the preset "all".
        // Clearing the current chip therefore goes back to the whole history key instead of
        // keeping the last preset.
        const QString key = v.has(QStringLiteral("period")) ? v.value(QStringLiteral("period")) : QStringLiteral("all");
        // The preset reloads the tabs that hold these chips: after the click.
        QMetaObject::invokeMethod(self, [self, key] { if (self) self->applyPeriodPreset(key); }, Qt::QueuedConnection);
    });
    col->addWidget(chips);
    // The sales are written in full and the collected part in compact form, since the badge has
    // less room.
    col->addWidget(reportsMainKpiCard(QCoreApplication::translate("ReportsScreen", "Chiffre d'affaires (ventes)"), reportsMoney(s.sales, sym),
                                      QCoreApplication::translate("ReportsScreen", "Montant total des ventes sur la période filtrée"),
                                      LucideIcons::banknote, CorvantaPalette::emerald500, QCoreApplication::translate("ReportsScreen", "Encaissé"), reportsCompact(s.salesCollected, sym)));
    col->addWidget(reportsHealthStrip(s.net, s.sales, sym));
    col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Indicateurs clés"),
                                        QCoreApplication::translate("ReportsScreen", "Lecture rapide de la santé financière"),
                                        LucideIcons::chartPie));
    // Sales of zero or less give a share of 0 and avoid the division. The clamp covers collections
    // above the sales: 1200 collected on 1000 sold gives 1, not 1.2, so neither the bar nor the
    // hint goes past 100 %.
    const double share = s.sales > 0 ? std::clamp(s.salesCollected / s.sales, 0.0, 1.0) : 0;
    // Only the hint is rounded, while the bar gets the exact share. With 200 collected on 300 sold
    // the hint says 67 % and the bar is drawn at 0.666….
    const QString pct = QString::number(qRound64(share * 100));
    const QString shareHint = QCoreApplication::translate("ReportsScreen", "%1 % du CA encaissé").arg(pct);
    // The list order is the order handed to the grid. Only the first tile has a share bar. In the
    // debts tile the count is joined to a text that starts with a space, and a translation has to
    // keep that space.
    QList<QWidget*> tiles{
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Encaissements"), reportsCompact(s.salesCollected, sym), LucideIcons::circleCheck, CorvantaPalette::emerald500, shareHint, share),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Reste à encaisser"), reportsCompact(s.salesRemaining, sym), LucideIcons::hourglass, CorvantaPalette::amber500,
                          QCoreApplication::translate("ReportsScreen", "Ventes non encore payées"), std::nullopt),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Marge brute"), reportsCompact(s.gross, sym), LucideIcons::trendingUp, CorvantaPalette::violet500,
                          QCoreApplication::translate("ReportsScreen", "CA − coût des ventes"), std::nullopt),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Dettes clients"), reportsCompact(s.customerDebtTotal, sym), LucideIcons::users, CorvantaPalette::red500,
                          QString::number(s.customersInDebt) + QCoreApplication::translate("ReportsScreen", " client(s) concerné(s)"), std::nullopt),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Achats"), reportsCompact(s.purchases, sym), LucideIcons::shoppingBag, CorvantaPalette::amber500, std::nullopt, std::nullopt),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Dépenses"), reportsCompact(s.expenses, sym), LucideIcons::wallet, CorvantaPalette::red500, std::nullopt, std::nullopt),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Valorisation stock"), reportsCompact(s.stockValuation, sym), LucideIcons::warehouse, CorvantaPalette::sky500,
                          std::nullopt, std::nullopt),
        reportsMetricTile(QCoreApplication::translate("ReportsScreen", "Trésorerie nette"), reportsCompact(s.netCash, sym), LucideIcons::coins, CorvantaPalette::indigo500,
                          QCoreApplication::translate("ReportsScreen", "Flux encaissé − sorties"), std::nullopt),
    };
    // Measured from the screen, because the new page has not been laid out and has no useful width
    // yet. At a width of 1000 with an inset of 20, 960 is available and the 220 size applies; one
    // pixel less gives 160. The choice is fixed for the life of the page.
    const int available = width() - 2 * inset;
    auto* grid = new AdaptiveWrapGrid(tiles, available >= 960 ? 220 : 160, CorvantaSpace::smPlus, CorvantaSpace::smPlus);
    grid->setObjectName(QStringLiteral("reportsMetrics"));
    col->addWidget(grid);
    col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Cohérence financière"),
                                        QCoreApplication::translate("ReportsScreen", "Formules alignées sur la base de données"),
                                        LucideIcons::shield));
    // Filled from the same stats as the tiles and the strip above, so the card cannot disagree
    // with them; its result is the same s.net as the strip's.
    FinanceCoherenceCard::Figures f;
    f.currencySymbol = sym;
    f.sales = s.sales;
    f.collected = s.salesCollected;
    f.remaining = s.salesRemaining;
    f.customerDebts = s.customerDebtTotal;
    f.customersInDebt = s.customersInDebt;
    f.resultLabel = QCoreApplication::translate("ReportsScreen", "Résultat (CA − achats − dépenses)");
    f.result = s.net;
    f.netCash = s.netCash;
    // Each extra line is a colour, a label and an amount already formatted, so the currency symbol
    // has to be applied here.
    f.extraLines = {{CorvantaPalette::indigo500, QCoreApplication::translate("ReportsScreen", "Factures émises"), reportsMoney(s.invoices, sym)},
                    {CorvantaPalette::violet500, QCoreApplication::translate("ReportsScreen", "Marge brute"), reportsMoney(s.gross, sym)}};
    col->addWidget(new FinanceCoherenceCard(f));
    const QList<QJsonObject>& balances = report_->customerBalances;
    // With no balances the section is left out altogether, header included, rather than shown with
    // an empty message.
    if (!balances.isEmpty()) {
        // A second way to the same filters sheet as the banner's button, placed in the section
        // header as its trailing widget.
        auto* filters = new CorvantaButton(QCoreApplication::translate("ReportsScreen", "Filtres"), CorvantaButton::Look::ghost, R::color(R::accent));
        filters->setObjectName(QStringLiteral("reportsBalancesFilters"));
        connect(filters, &QPushButton::clicked, this, &ReportsScreen::openFilters);
        col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Soldes clients"),
                                            QCoreApplication::translate("ReportsScreen", "%n compte(s) avec solde", nullptr, int(balances.size())),
                                            LucideIcons::users, filters));
        QList<RowCard> cards;
        for (const QJsonObject& b : balances) {
            // trimmed() removes the joining space left over when one of the two names is empty. If
            // both are, the whole name is empty and the fallbacks below apply.
            const QString name = (ApiRead::textOr(b, QStringLiteral("first_name")) + u' ' + ApiRead::textOr(b, QStringLiteral("last_name"))).trimmed();
            const double balance = ProductsParse::decimal(b.value(u"balance"));
            RowCard c{name.isEmpty() ? QCoreApplication::translate("ReportsScreen", "Client") : name,
                      QCoreApplication::translate("ReportsScreen", "Solde dû"), reportsMoney(balance, sym)};
            // The initial is the first character of the joined name, so the last name provides it
            // when there is no first name. The "C" goes with the fallback title "Client".
            c.initials = name.isEmpty() ? QStringLiteral("C") : name.left(1).toUpper();
            // Only an amount still owed is shown as danger; a zero or negative balance takes the
            // success tone.
            c.trailingTone = balance > 0 ? Tone::danger : Tone::success;
            // These rows lead nowhere: no tap handler is connected to the list, so no chevron is
            // shown.
            c.chevron = false;
            cards << c;
        }
        auto* rows = new CardColumn(QStringLiteral("reportsBalances"));
        rows->setCards(cards);
        col->addWidget(rows);
    }
    // Takes up the spare height so that the content stays at the top when the page is shorter than
    // its area.
    col->addStretch();
    return page;
}

// Has three outcomes: a spinner alone, the charts under a progress bar, or the charts alone. It
// reads charts_ and not report_, so it follows the chart requests and not the figures.
QWidget* ReportsScreen::buildCharts(int inset, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* col = reportsTabColumn(page, inset);
    // An empty map means there is nothing older to keep on screen. Once it holds any entry, even
    // one without data, later loads take the bar below instead.
    if (chartsLoading_ && charts_.isEmpty()) {
        // The first charts load: the kit's spinner alone.
        auto* wait = new LoadStateView(QStringLiteral("reportsCharts"));
        wait->showLoading();
        // The stretch factor gives the spinner the full height of the page, which is why this path
        // returns without adding the closing stretch.
        col->addWidget(wait, 1);
        return page;
    }
    if (chartsLoading_) {
        // A later load: a thin full bar over the charts still shown.
        auto* bar = new KitFigureBar;
        bar->setObjectName(QStringLiteral("reportsChartsProgress"));
        bar->setFixedHeight(CorvantaSpace::hairline);
        // A share of 1 fills the bar completely: it signals that a load is running, not how far it
        // has got.
        bar->setShare(1, R::color(R::accent));
        col->addWidget(bar);
    }
    const QString sym = currency_;
    // A key that is absent and a key stored without data both become an empty ReportChartData. The
    // chart is then still built, with its "no data" text, and its card keeps its place.
    auto data = [this](const char* key) { return charts_.value(QString::fromLatin1(key)).value_or(ReportChartData{}); };
    // One chart of the table below. `key` is both the lookup key in charts_ and the end of the
    // card's object name. `height` is not used for segments, which is why their rows hold 0, and
    // `totalCaption` matters only when `total` is true.
    struct Card {
        const char* key;
        Tr3 title;
        Tr3 subtitle;
        int kind; // 0 line, 1 bars, 2 segments
        int height;
        QRgb accent;
        bool total;
        Tr3 totalCaption;
        char32_t icon;
    };
    // An empty text for rows without a subtitle or a caption.
    const Tr3 none;
    // Sections and charts appear in the order of this table, so adding a chart takes one row. Its
    // key must be spelled exactly as in charts_; a mistyped key raises no error and only shows an
    // empty chart.
    const QList<std::pair<std::pair<Tr3, Tr3>, QList<Card>>> sections = {
        {{Tr3("ReportsScreen", "Performance ventes"), Tr3("ReportsScreen", "Évolution du chiffre d'affaires")},
         {{"sales_daily", Tr3("ReportsScreen", "CA — 30 derniers jours"), Tr3("ReportsScreen", "Tendance journalière"), 0, 160,
           CorvantaPalette::emerald500, true, Tr3("ReportsScreen", "Total période"), LucideIcons::chartLine},
          {"sales_monthly", Tr3("ReportsScreen", "CA — 12 mois"), Tr3("ReportsScreen", "Comparaison mensuelle"), 1, 170,
           CorvantaPalette::indigo600, true, none, LucideIcons::chartColumn}}},
        {{Tr3("ReportsScreen", "Charges & achats"), Tr3("ReportsScreen", "Sorties de trésorerie")},
         {{"purchases_monthly", Tr3("ReportsScreen", "Achats — 12 mois"), none, 1, 140, CorvantaPalette::amber500, true, none, LucideIcons::shoppingBag},
          {"expenses_monthly", Tr3("ReportsScreen", "Dépenses — 12 mois"), none, 0, 140, CorvantaPalette::red500, true, none, LucideIcons::wallet}}},
        {{Tr3("ReportsScreen", "Produits & stock"), Tr3("ReportsScreen", "Meilleures performances catalogue")},
         {{"top_products_qty", Tr3("ReportsScreen", "Top produits (quantité)"), Tr3("ReportsScreen", "Articles les plus vendus"),
           1, 180, CorvantaPalette::sky500, false, none, LucideIcons::package},
          {"top_products_ca", Tr3("ReportsScreen", "Top produits (CA)"), Tr3("ReportsScreen", "Contribution au chiffre d'affaires"),
           1, 180, CorvantaPalette::violet500, true, none, LucideIcons::coins},
          {"stock_status", Tr3("ReportsScreen", "État du stock"), Tr3("ReportsScreen", "OK · Stock bas · Rupture"),
           1, 140, CorvantaPalette::indigo500, false, none, LucideIcons::warehouse}}},
        {{Tr3("ReportsScreen", "Répartitions"), Tr3("ReportsScreen", "Modes de paiement et facturation")},
         {{"payments_breakdown", Tr3("ReportsScreen", "Modes de paiement"), none, 2, 0, CorvantaPalette::indigo600, false, none, LucideIcons::creditCard},
          {"invoices_status", Tr3("ReportsScreen", "Statuts des factures"), none, 2, 0, CorvantaPalette::indigo500, false, none, LucideIcons::fileText}}},
    };
    for (const auto& [header, cards] : sections) {
        col->addWidget(reportsSectionHeader(header.first.text(), header.second.text(), LucideIcons::chartPie));
        for (const Card& c : cards) {
            // A copy, because the labels may be rewritten just below. Changing the entry in
            // charts_ itself would make the next build translate labels that are already
            // translated.
            ReportChartData d = data(c.key);
            // These two series carry codes as labels, which are turned into readable names here;
            // the other series are shown with the labels they came with.
            if (QLatin1String(c.key) == QLatin1String("payments_breakdown"))
                for (QString& l : d.labels) l = ReportsLabels::paymentMethodLabel(l);
            if (QLatin1String(c.key) == QLatin1String("invoices_status"))
                for (QString& l : d.labels) l = ReportsLabels::invoiceStatus(l);
            // Bars and segments wear the series' own colours, one a bar.
            QWidget* chart = nullptr;
            // A line has a single colour, the accent, and ignores the series' own colours. Bars
            // and segments receive both, the accent and the tones made from d.colors.
            if (c.kind == 0) chart = new KitLineChart(d.labels, d.values, c.accent, c.height, Tr3("ReportsScreen", "Aucune donnée"));
            else if (c.kind == 1) {
                auto* bars = new KitBarChart(d.labels, d.values, c.accent, c.height, Tr3("ReportsScreen", "Aucune donnée sur la période"));
                bars->setTones(kitChartTones(d.colors));
                chart = bars;
            } else chart = new KitSegmentChart(d.labels, d.values, kitChartTones(d.colors), c.accent, Tr3("ReportsScreen", "Aucune donnée"));
            auto* card = new ReportChartCard(c.title, chart, c.accent, c.icon);
            card->setObjectName(QStringLiteral("reportsChart_") + QLatin1String(c.key));
            if (!c.subtitle.isEmpty()) card->setSubtitle(c.subtitle);
            // The total is the sum of the plotted values, written with the currency symbol, so the
            // quantity and stock charts leave it off. The caption may be empty while the total is
            // still shown, as for the monthly sales.
            if (c.total) card->setTrailing(c.totalCaption, chartSumLabel(d.values, sym));
            col->addWidget(card);
        }
    }
    col->addStretch();
    return page;
}

// Needs report_ to hold a value. The kind filter only decides which of its three lists get a
// section, so changing it needs no new request.
QWidget* ReportsScreen::buildActivity(int inset, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* col = reportsTabColumn(page, inset);
    const QString sym = currency_;
    col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Journal d'activité"),
                                        QCoreApplication::translate("ReportsScreen", "Dernières opérations enregistrées dans Corvanta"),
                                        LucideIcons::history));
    FilterSpec kinds = FilterSpec::choice(QStringLiteral("kind"), Tr3("ReportsScreen", "Activité"),
                                          {{QStringLiteral("sales"), Tr3("ReportsScreen", "Ventes")},
                                           {QStringLiteral("purchases"), Tr3("ReportsScreen", "Achats")},
                                           {QStringLiteral("expenses"), Tr3("ReportsScreen", "Dépenses")}});
    // Names the state in which no kind is chosen, which the handler below stores as "all".
    kinds.allLabel = Tr3("ReportsScreen", "Tout");
    auto* chips = new FilterChipBar(QStringLiteral("reportsKind"), {kinds}, page);
    FilterValues kind;
    // The chips are new with each build, so the current kind is put back from the member. This
    // comes before the connect: a signal from it would otherwise queue another rebuild, which
    // would do the same again.
    kind.set(QStringLiteral("kind"), activityFilter_);
    chips->setValues(kind);
    QPointer<ReportsScreen> self(this);
    connect(chips, &FilterChipBar::valuesChanged, this, [self](const FilterValues& v) {
        if (!self) return;
        // Stored on the screen and not on the chips, since these are destroyed by the rebuild. The
        // value is set at once and only the rebuild waits, so the new page already reads the new
        // kind.
        self->activityFilter_ = v.has(QStringLiteral("kind")) ? v.value(QStringLiteral("kind")) : QStringLiteral("all");
        // The rebuild replaces these chips: after the click.
        QMetaObject::invokeMethod(self, [self] { if (self) self->rebuildTabs(); }, Qt::QueuedConnection);
    });
    col->addWidget(chips);
    // Adds one section: a title with its count, then either an empty message or the rows. It
    // captures local variables by reference, so it may only be called while this method runs.
    // `card` turns a record into a row and may fill `open` with what a tap does; left empty, the
    // row does nothing.
    auto section = [&](const QString& name, const QString& title, const QString& empty, char32_t icon, const QList<QJsonObject>& rows,
                       const std::function<RowCard(const QJsonObject&, std::function<void()>& open)>& card) {
        auto* head = new QHBoxLayout;
        head->addWidget(corvantaIcon(icon, CorvantaFontSize::lead, R::color(R::textPrimary)));
        auto* tl = reportsText(title, TypeStyle::headline, R::textPrimary);
        tl->setFont(corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold));
        head->addWidget(tl);
        // Counts the records received for this list, which are the latest ones, and not all the
        // operations of the period.
        auto* count = reportsCountPill(QString::number(rows.size()), Tone::accent);
        count->setObjectName(name + QStringLiteral("Count"));
        head->addWidget(count);
        head->addStretch();
        auto* box = new QWidget;
        box->setObjectName(name);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(head);
        if (rows.isEmpty()) {
            auto* none = new KitCard;
            none->setObjectName(QStringLiteral("reportsEmptyBlock"));
            auto* inner = new QVBoxLayout(none);
            inner->addWidget(new CorvantaEmptyState(icon, empty));
            v->addWidget(none);
        }
        if (!rows.isEmpty()) {
            QList<RowCard> cards;
            QList<std::function<void()>> opens;
            for (const QJsonObject& r : rows) {
                // Declared inside the loop so that each row starts with an empty action and cannot
                // inherit the one before it.
                std::function<void()> open;
                // The callback must run before `open` is stored, as it is what fills it. Both
                // lists grow by one for every record, empty actions included, so that a row number
                // finds its own action.
                cards << card(r, open);
                opens << open;
            }
            auto* list = new CardColumn(name + QStringLiteral("Cards"));
            list->setCards(cards);
            // The tap opens another page: after the click's event, not inside it.
            connect(list, &KitListView::rowOpened, list, [list, opens](int row) {
                // value() returns an empty function for a row outside the list, and a row without
                // an action holds one as well, so in both cases nothing is queued. With the list
                // as context, the call is dropped if the list is destroyed before it runs.
                if (const std::function<void()> open = opens.value(row)) QMetaObject::invokeMethod(list, open, Qt::QueuedConnection);
            });
            v->addWidget(list);
        }
        col->addWidget(box);
        col->addSpacing(CorvantaSpace::sm);
    };
    // The keys compared here and for the two sections below are the option values of the chips
    // above; an unknown value would leave the page with no section.
    if (activityFilter_ == u"all" || activityFilter_ == u"sales")
        section(QStringLiteral("reportsLatestSales"), QCoreApplication::translate("ReportsScreen", "Dernières ventes"),
                QCoreApplication::translate("ReportsScreen", "Aucune vente récente."), LucideIcons::shoppingCart, report_->latestSales,
                [this, sym](const QJsonObject& r, std::function<void()>& open) {
                    // Only an id of 1 or more is taken as a sale that can be opened. Otherwise the
                    // row is still listed, but without a chevron or a tap action.
                    const qint64 id = parseInt(r.value(u"id"));
                    const std::optional<QString> status = ApiRead::text(r, QStringLiteral("payment_status"));
                    const Status pill{ReportsLabels::paymentStatusLabel(status), ReportsLabels::paymentStatusTone(status)};
                    const QString title = ApiRead::text(r, QStringLiteral("sale_number")).value_or(QCoreApplication::translate("ReportsScreen", "Vente"));
                    // The action runs after the tap has been handled, when the screen may be gone,
                    // so it checks a guarded pointer instead of using `this`.
                    QPointer<ReportsScreen> me(this);
                    if (id >= 1) open = [me, id] { if (me) ScreenRegistry::open(me, Routes::saleDetail, id); };
                    // bool(open) ties the chevron to the action just set, so the two cannot
                    // differ. The status label is used twice, in the pill and in the subtitle.
                    return reportsActivityRow(ReportsActivityType::sale, title, reportsMoney(ProductsParse::decimal(r.value(u"total")), sym),
                                               ReportsLabels::dateTime(r.value(u"sold_at")) + QCoreApplication::translate("ReportsScreen", " · Paiement : ") + pill.label,
                                               pill, bool(open));
                });
    if (activityFilter_ == u"all" || activityFilter_ == u"purchases")
        section(QStringLiteral("reportsLatestPurchases"), QCoreApplication::translate("ReportsScreen", "Derniers achats"),
                QCoreApplication::translate("ReportsScreen", "Aucun achat récent"), LucideIcons::shoppingBag, report_->latestPurchases,
                [sym](const QJsonObject& r, std::function<void()>&) {
                    // One Status serves both the pill and the end of the subtitle. The action
                    // parameter is unnamed and never filled, so purchases cannot be opened and the
                    // row is told so with `false`.
                    const Status status = ReportsLabels::purchaseStatus(r.value(u"status"));
                    const QString title = ApiRead::text(r, QStringLiteral("order_number")).value_or(QCoreApplication::translate("ReportsScreen", "Commande"));
                    // The date is shown as the text received, unlike that of a sale, which goes
                    // through the date formatter; a dash stands in when it is missing.
                    const QString date = ApiRead::text(r, QStringLiteral("order_date")).value_or(QStringLiteral("—"));
                    return reportsActivityRow(ReportsActivityType::purchase, title, reportsMoney(ProductsParse::decimal(r.value(u"total")), sym),
                                               date + QCoreApplication::translate("ReportsScreen", " · Statut : ") + status.label, status, false);
                });
    if (activityFilter_ == u"all" || activityFilter_ == u"expenses")
        section(QStringLiteral("reportsLatestExpenses"), QCoreApplication::translate("ReportsScreen", "Dernières dépenses"),
                QCoreApplication::translate("ReportsScreen", "Aucune dépense récente"), LucideIcons::wallet, report_->latestExpenses,
                [sym](const QJsonObject& r, std::function<void()>&) {
                    // An expense is titled by its category, with a general word when it has none.
                    const QString title = ApiRead::text(r, QStringLiteral("category")).value_or(QCoreApplication::translate("ReportsScreen", "Dépense"));
                    QString sub = ApiRead::text(r, QStringLiteral("expense_date")).value_or(QStringLiteral("—"));
                    // The separator is added together with the description, so an expense without
                    // one shows its date alone, with no trailing dot.
                    if (const std::optional<QString> d = ApiRead::nonEmptyText(r.value(u"description"))) sub += QStringLiteral(" · ") + *d;
                    // No status is read from an expense record: each one gets the same neutral
                    // label, and none can be opened.
                    return reportsActivityRow(ReportsActivityType::expense, title, reportsMoney(ProductsParse::decimal(r.value(u"amount")), sym), sub,
                                               Status::neutral(QCoreApplication::translate("ReportsScreen", "Enregistrée")), false);
                });
    col->addStretch();
    return page;
}
