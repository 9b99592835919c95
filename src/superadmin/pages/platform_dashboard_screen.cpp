/*
 * Turns one overview answer into the whole page. The constructor sets the fixed texts and starts
 * the load. startLoad then stores the answer and either has buildContent make a new widget tree to
 * replace the old one, or hands the error text to the record page. Taps leave through go, which
 * passes a section to the callback given at construction. content_ and donutRow_ describe the same
 * tree, and eventFilter uses both to turn the donut pair when the width changes.
 */
#include "superadmin/pages/platform_dashboard_screen.h"

#include "app/kit/card_column.h"
#include "app/kit/charts.h"
#include "app/kit/chip.h"
#include "app/kit/figure_tile.h"
#include "app/kit/kit_card.h"
#include "app/theme/console_palette.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/widgets/platform_charts.h"
#include "superadmin/widgets/platform_status.h"

#include <QGridLayout>
#include <QLabel>
#include <QEvent>
#include <QVBoxLayout>
#include <cmath>

namespace {
using R = CorvantaRole;
using DashIcons = LucideIcons;

// The same glyph marks the same subject throughout the page.
constexpr char32_t dashEnterpriseIcon = DashIcons::building2;
constexpr char32_t dashPaymentIcon = DashIcons::creditCard;
constexpr char32_t dashAlertIcon = DashIcons::bellRing;
constexpr char32_t dashHealthIcon = DashIcons::heartPulse;

// A value that gives no text reads as an empty string, so the card builders below can join and
// compare texts without testing for absence.
QString dashText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

// The page's texts are French in every language, as the console's own.
Tr3 dashFrench(const char* text) { return Tr3::untranslated(QString::fromUtf8(text)); }

CorvantaText* dashHeading(const QString& text) {
    return new CorvantaText(text, CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary));
}

} // namespace

// The total comes from the revenue chart's own "total" field, not from adding up the plotted
// points.
std::optional<QString> platformRevenueBadge(const PlatformDashboardData& d) {
    const double total = ProductsParse::decimal(d.chart(QStringLiteral("revenue")).value(u"total"));
    // Written as a negated test so that a NaN total, which compares false with everything, also
    // gives no badge.
    if (!(total > 0)) return std::nullopt;
    return platformCompactFrench(total) + u' ' + d.currencySymbol;
}

PlatformDashboardScreen::PlatformDashboardScreen(PlatformSelect onSelect, QWidget* parent)
    : RecordPage(
          [] {
              // The setup is filled in a lambda called on the spot because the base class needs it
              // complete before this class's members or constructor body exist.
              Setup s;
              s.name = QStringLiteral("platformDashboard");
              s.showBack = false;
              s.fallbackTitle = dashFrench("Tableau de bord");
              s.loadError = dashFrench("Erreur");
              s.heroTitle = dashFrench("Tableau de bord");
              s.heroSubtitle = dashFrench("Indicateurs en temps réel depuis la base");
              s.heroColors = {CorvantaPalette::indigo600, CorvantaPalette::indigo500, CorvantaPalette::sky500};
              s.maxWidth = 1100;
              // The base constructor runs before onSelect_ is built, and a virtual call made there
              // would not reach this class's startLoad. Loading is therefore left to the
              // constructor body.
              s.loadAtOnce = false;
              return s;
          }(),
          parent),
      onSelect_(std::move(onSelect)) {
    // By now the members are initialised and virtual calls resolve to this class, so the load can
    // use startLoad below.
    reload();
}

void PlatformDashboardScreen::go(PlatformSection section) {
    // An empty callback is allowed and makes taps do nothing; calling an empty std::function would
    // throw.
    if (onSelect_) onSelect_(section);
}

// Asks for the overview and handles both outcomes in one callback. The generation number travels
// with the request and comes back to finishLoad, which ties the result to the load that asked for
// it.
void PlatformDashboardScreen::startLoad(int generation) {
    PlatformDashboardApi::instance().fetchOverview(this, [this, generation](PlatformRead<PlatformDashboardData> r) {
        // When a newer load has begun, the older answer is dropped before it touches data_, error_
        // or the widgets, so a slow reply cannot overwrite a later one.
        if (!isLatest(generation)) return;
        // A failed reload drops the figures of an earlier load.
        data_ = r.data;
        error_ = r.error;
        // Data that arrives together with an error counts as a failure: data_ keeps it, but no
        // content is built from it.
        const bool ok = data_ && !error_;
        if (ok) {
            const PlatformDashboardData& d = *data_;
            const auto orDash = [](const QString& v) { return v.isEmpty() ? QStringLiteral("—") : v; };
            // The MRR figure prefers "mrr_label" and passes the "mrr_estimate" label as its
            // alternative. If the outcome is still empty, orDash shows a dash rather than a blank
            // figure.
            setFigures({{dashFrench("MRR estimé"), orDash(d.kpiLabel(QStringLiteral("mrr_label"), d.kpiLabel(QStringLiteral("mrr_estimate")))),
                         DashIcons::trendingUp, R::accent},
                        {dashFrench("CA du mois"), orDash(d.kpiLabel(QStringLiteral("revenue_month_label"))), DashIcons::wallet, R::markSuccess}});
            // Kept aside because content_ is about to point to the new tree. The old one is
            // released after setContent has taken its replacement, and deleteLater puts the
            // deletion off until control is back in the event loop.
            QWidget* old = content_;
            content_ = buildContent(d);
            // Installed before setContent so that the resize caused by placing the widget already
            // reaches eventFilter. Installed later, the first width could be missed and the donuts
            // would stay stacked.
            content_->installEventFilter(this);
            setContent(content_);
            if (old) old->deleteLater();
        } else {
            // The content of an earlier successful load is not touched here; content_ and
            // donutRow_ still match each other after a failure.
            setLoadErrorDetail(error_.value_or(QString()));
        }
        // Comes last, once the figures and content, or the error detail, are in place for the page
        // to show.
        finishLoad(generation, ok);
    });
}

// Creates the tree top to bottom, in the order of the numbered steps, and returns it without
// placing it. Besides returning the widget it sets donutRow_, so the caller must store the result
// in content_ to keep the two in step. The handlers connected here copy the section they need;
// none of them holds on to d, which may be replaced by the next load.
QWidget* PlatformDashboardScreen::buildContent(const PlatformDashboardData& d) {
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, CorvantaSpace::xxl);
    col->setSpacing(CorvantaSpace::lg);

    // 1. Freshness, and the unread alerts beside it.
    auto* live = new CorvantaText(QStringLiteral("●  Données live — synchronisées ") +
                                      (d.generatedAt ? platformDateTime(*d.generatedAt) : QStringLiteral("à l'instant")),
                                  CorvantaType::font(TypeStyle::caption), R::color(R::statusSuccessFg));
    live->setObjectName(QStringLiteral("platformDashboardLive"));
    auto* liveBox = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusSuccessBg), CorvantaShape::control));
    liveBox->setLayout(rowLayout({layoutItem(live, 1)}, 0, {CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm}));
    auto* liveRow = rowLayout({layoutItem(liveBox, 1)}, CorvantaSpace::sm);
    const qint64 unread = d.kpiInt(QStringLiteral("alerts_unread"));
    // With no unread alerts the chip is left out altogether, and the freshness box takes the full
    // row.
    if (unread > 0) {
        auto* chip = new KitChip(Tr3::untranslated(QString::number(unread) + QStringLiteral(" alertes")),
                                 [this] { go(PlatformSection::adminAlerts); }, R::markDanger, KitChip::Look::filled);
        chip->setObjectName(QStringLiteral("platformDashboardAlertsChip"));
        chip->setIcon(dashAlertIcon);
        chip->setSelected(true);
        liveRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    col->addLayout(liveRow);

    // 2. Indicator grid: two columns of tappable figure cards.
    struct Kpi {
        QString value;
        // A plain UTF-8 literal, decoded where it is used: once for the tile's text and once for
        // the card's accessible name.
        const char* label;
        char32_t icon;
        QRgb accent;
        PlatformSection target;
    };
    // The order here is the order on screen and also sets the object names: the first entry is
    // platformKpi0 and the last platformKpi5. Inserting an entry in the middle renames the ones
    // after it.
    const QList<Kpi> kpis{
        {d.kpiCount("enterprises_active"), "Entreprises actives", dashEnterpriseIcon, R::markSuccess, PlatformSection::enterprises},
        {d.kpiCount("enterprises_trial"), "En essai", DashIcons::sparkles, R::markInfo, PlatformSection::enterprises},
        {d.kpiCount("subscriptions_past_due"), "Abonnements en retard", DashIcons::repeat, R::markWarning, PlatformSection::subscriptions},
        {d.kpiHealthScore(), "Score santé moy.", dashHealthIcon, R::accentAlt, PlatformSection::enterpriseHealth},
        {d.kpiCount("enterprises_new_30d"), "Nouveaux (30 j)", DashIcons::zap, R::accentMid, PlatformSection::enterprises},
        {d.kpiCount("alerts_critical"), "Alertes critiques", dashAlertIcon, R::markDanger, PlatformSection::adminAlerts},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(CorvantaSpace::md);
    for (int i = 0; i < kpis.size(); ++i) {
        const Kpi& k = kpis.at(i);
        auto* card = new KitCard(content);
        card->setObjectName(QStringLiteral("platformKpi%1").arg(i));
        card->setAccessibleName(QString::fromUtf8(k.label));
        card->setAccent(QColor::fromRgba(k.accent));
        // The target is copied into the handler because kpis is local and is gone by the time a
        // tap arrives.
        card->setOnTap([this, t = k.target] { go(t); });
        auto* tile = new KitFigureTile({QStringLiteral("platformKpi"), 0,
                                        {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}, false, true},
                                       card);
        tile->show({dashFrench(k.label), k.value, k.icon, k.accent});
        // The card underneath takes the taps.
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The left margin equals the card's accent width, so the tile does not cover that strip.
        card->setLayout(columnLayout({tile}, 0, {0, KitCard::accentWidth, 0, 0}));
        // Fills row by row: index 3 lands in row 1, column 1, and index 4 starts row 2 at column
        // 0.
        grid->addWidget(card, i / 2, i % 2);
    }
    col->addLayout(grid);

    // 3. Shortcuts, scrolling sideways on a narrow window.
    struct Quick {
        const char* label;
        char32_t icon;
        QRgb color;
        PlatformSection target;
    };
    QList<QWidget*> chips;
    for (const Quick& q : {Quick{"Entreprises", dashEnterpriseIcon, R::markSuccess, PlatformSection::enterprises},
                           Quick{"Licences", dashPaymentIcon, R::accent, PlatformSection::platformPayments},
                           Quick{"Santé", dashHealthIcon, R::accentAlt, PlatformSection::enterpriseHealth},
                           Quick{"Alertes", dashAlertIcon, R::markDanger, PlatformSection::adminAlerts}}) {
        // The section is copied here too, since q refers to an element of a temporary list that
        // ends with the loop.
        auto* chip = new KitChip(dashFrench(q.label), [this, t = q.target] { go(t); }, q.color, KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("platformQuickAction"));
        chip->setAccessibleName(QString::fromUtf8(q.label));
        chip->setIcon(q.icon);
        chips << chip;
    }
    col->addWidget(dashHeading(QStringLiteral("Accès rapide")));
    col->addWidget(new KitChipRow(chips));

    // 4. Revenue.
    QWidget* badge = nullptr;
    if (const auto text = platformRevenueBadge(d)) {
        auto* b = kitGradientBox(CorvantaShape::control, true, content);
        auto* t = kitLabel(*text, corvantaBodyFont(CorvantaFontSize::caption, QFont::ExtraBold), R::color(R::textOnAccent), b);
        t->setObjectName(QStringLiteral("platformRevenueBadge"));
        b->setLayout(columnLayout({t}, 0, {CorvantaSpace::smPlus, CorvantaSpace::xs, CorvantaSpace::smPlus, CorvantaSpace::xs}));
        badge = b;
    }
    col->addWidget(new PlatformChartCard(
        QStringLiteral("Revenus licences"), QStringLiteral("Paiements complétés — 6 derniers mois"),
        new KitLineChart(d.chartLabels("revenue"), d.chartValues("revenue"), CorvantaConsolePalette::violet, 160, Tr3::untranslated(u"Aucune donnée")),
        badge, content));

    // 5. Donut pair, side by side from 520 px.
    auto donutCard = [&](const QString& title, const QString& subtitle, const QString& key, const QString& centerValue,
                         const QString& centerLabel) {
        auto* inner = layoutHost(columnLayout(
            {layoutItem(new PlatformDonutChart(d.chartValues(key), d.chartColors(key), 160, centerValue, centerLabel), 0, Qt::AlignHCenter),
             new PlatformChartLegend(d.chartLabels(key), d.chartValues(key), d.chartColors(key))},
            CorvantaSpace::md));
        return new PlatformChartCard(title, subtitle, inner, nullptr, content);
    };
    // The figure in the middle of the status donut is summed from the same values as its slices,
    // so the two agree. Slices of 12, 3 and 1 show 16.
    double statusSum = 0;
    for (double v : d.chartValues("enterprises_status")) statusSum += v;
    auto* donutHolder = new QWidget(content);
    donutHolder->setObjectName(QStringLiteral("platformDashboardDonuts"));
    // Begins stacked and is turned by placeDonuts once the content has a width; nothing has been
    // laid out yet at this point. The assignment also drops the pointer to the previous tree's
    // row.
    donutRow_ = new QBoxLayout(QBoxLayout::TopToBottom, donutHolder);
    donutRow_->setContentsMargins(0, 0, 0, 0);
    donutRow_->setSpacing(CorvantaSpace::md);
    // Both cards get stretch 1, so they share the width evenly when side by side, and the top
    // alignment lets a shorter card keep its own height. The sum is cut to a whole number because
    // QString::number on a double would print 1234567 as 1.23457e+06.
    donutRow_->addWidget(donutCard(QStringLiteral("Statuts SaaS"), QStringLiteral("Répartition entreprises"),
                                   QStringLiteral("enterprises_status"),
                                   QString::number(static_cast<qint64>(std::trunc(statusSum))), QStringLiteral("Total")),
                         1, Qt::AlignTop);
    donutRow_->addWidget(donutCard(QStringLiteral("Santé & churn"), QStringLiteral("Scores & risques"),
                                   QStringLiteral("health_risk"), d.kpiHealthScore(), QStringLiteral("Moyenne")),
                         1, Qt::AlignTop);
    col->addWidget(donutHolder);

    // 6. Sectors.
    col->addWidget(new PlatformChartCard(
        QStringLiteral("Secteurs d'activité"), QStringLiteral("Top entreprises par secteur"),
        new KitBarChart(d.chartLabels("sectors"), d.chartValues("sectors"), CorvantaConsolePalette::violet, 150, Tr3::untranslated(u"Aucune donnée")),
        nullptr, content));

    // 7. Platform payments.
    auto* payRow = layoutHost(rowLayout({new PlatformDonutChart(d.chartValues("payments_status"), d.chartColors("payments_status"), 130, {}, {}),
                                         layoutItem(new PlatformChartLegend(d.chartLabels("payments_status"), d.chartValues("payments_status"),
                                                                            d.chartColors("payments_status")),
                                                    1)},
                                        CorvantaSpace::lg));
    col->addWidget(new PlatformChartCard(QStringLiteral("Paiements plateforme"), QStringLiteral("Volume par statut"), payRow,
                                         nullptr, content));

    // 8. Alerts by type.
    col->addWidget(new PlatformChartCard(QStringLiteral("Alertes non lues"), QStringLiteral("Par type d'alerte"),
                                         new PlatformSegmentBreakdown(d.chartLabels("alerts_type"), d.chartValues("alerts_type"),
                                                                      d.chartColors("alerts_type")),
                                         nullptr, content));

    // 9-11. Recent lists: a heading with "Voir tout" over the rows, or the empty block.
    auto recentSection = [&](const QString& title, char32_t icon, PlatformSection target, const QString& name,
                             const QList<QJsonObject>& records, std::function<RowCard(const QJsonObject&)> card,
                             const QString& emptyText) {
        // Runs once for each of the three lists and appends straight to col, so the order of the
        // calls is the order on the page.
        auto* tileIcon = kitGradientBox(CorvantaShape::control - 4, true, content);
        tileIcon->setFixedSize(28, 28);
        tileIcon->setLayout(columnLayout({new KitIconTile(icon, R::color(R::textOnAccent), Qt::transparent, 28)}));
        auto* all = new CorvantaButton(QStringLiteral("Voir tout"), CorvantaButton::Look::ghost, R::color(R::accent));
        all->setObjectName(name + QStringLiteral("All"));
        // target is captured by value, as this helper's parameters are gone when the button is
        // clicked.
        connect(all, &QPushButton::clicked, this, [this, target] { go(target); });
        col->addLayout(rowLayout({tileIcon, layoutItem(dashHeading(title), 1, Qt::AlignVCenter), all}, CorvantaSpace::sm));
        // Checked after the heading has been added, so an empty list still offers its button to
        // the section.
        if (records.isEmpty()) {
            auto* empty = new CorvantaEmptyState(icon, emptyText);
            empty->setObjectName(name + QStringLiteral("Empty"));
            col->addWidget(empty);
            return;
        }
        QList<RowCard> cards;
        for (const QJsonObject& r : records) cards << card(r);
        auto* rows = new CardColumn(name + QStringLiteral("List"), content);
        rows->setCards(cards);
        // The handler ignores which row was opened: a row leads to the same section as the button
        // above it.
        connect(rows, &KitListView::rowOpened, this, [this, target] { go(target); });
        col->addWidget(rows);
    };
    recentSection(QStringLiteral("Paiements récents"), dashPaymentIcon, PlatformSection::platformPayments,
                  QStringLiteral("platformRecentPayments"), d.recentList("payments"),
                  [](const QJsonObject& p) {
                      const QString s = dashText(p, "status");
                      // Statuses other than these three, a missing one included, fall back to the
                      // muted colour instead of passing for a success or a failure.
                      const QRgb c = s == u"completed" ? R::markSuccess : s == u"pending" ? R::markInfo : s == u"failed" ? R::markDanger : R::textMuted;
                      RowCard r{dashText(p, "enterprise_name"), platformDate(p.value(u"date"))};
                      r.icon = dashPaymentIcon;
                      // The chip carries the amount while its colour carries the payment status,
                      // so the status word itself is not shown.
                      r.status = Status::accented(dashText(p, "amount_label"), c);
                      return r;
                  },
                  QStringLiteral("Aucun paiement récent"));
    recentSection(QStringLiteral("Alertes prioritaires"), dashAlertIcon, PlatformSection::adminAlerts,
                  QStringLiteral("platformRecentAlerts"), d.recentList("alerts"),
                  [](const QJsonObject& a) {
                      // An alert without a severity is treated as "medium". That takes the last
                      // branch below, the same accent as any value other than "critical" and
                      // "high".
                      const QString s = ApiRead::text(a.value(u"severity")).value_or(QStringLiteral("medium"));
                      const QRgb c = s == u"critical" ? R::markDanger : s == u"high" ? R::markWarning : R::accentMid;
                      RowCard r{dashText(a, "title"), dashText(a, "enterprise_name") + QStringLiteral(" · ") + dashText(a, "type_label")};
                      r.icon = dashAlertIcon;
                      // Text and colour are independent: the text says whether the alert was read,
                      // the colour how severe it is. A critical alert that was read still shows
                      // the danger colour.
                      r.status = Status::accented(ProductsParse::flag(a.value(u"is_read")) ? QStringLiteral("Lue") : QStringLiteral("Nouvelle"), c);
                      return r;
                  },
                  QStringLiteral("Aucune alerte prioritaire"));
    recentSection(QStringLiteral("Nouvelles entreprises"), dashEnterpriseIcon, PlatformSection::enterprises,
                  QStringLiteral("platformRecentEnterprises"), d.recentList("enterprises"),
                  [](const QJsonObject& e) {
                      RowCard r{dashText(e, "name"), dashText(e, "subscription_status_label")};
                      r.icon = dashEnterpriseIcon;
                      // The subscription status already fills the subtitle, so the chip is used
                      // for the creation date, in a neutral colour.
                      r.status = Status::accented(platformDate(e.value(u"created_at")), R::textBody);
                      return r;
                  },
                  QStringLiteral("Aucune nouvelle entreprise"));
    return content;
}

void PlatformDashboardScreen::placeDonuts() {
    // content_ is a QPointer and becomes null when the tree is destroyed, which is when donutRow_
    // would dangle. Testing content_ first keeps the row from being used after that.
    if (!content_ || !donutRow_) return;
    // Only the direction of the existing layout changes, so the charts are not rebuilt. A content
    // width of 519 stacks the pair, 520 puts it side by side.
    donutRow_->setDirection(platformDonutsSideBySide(content_->width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool PlatformDashboardScreen::eventFilter(QObject* watched, QEvent* e) {
    // The pair follows the width the body gives the content.
    if (watched == content_ && e->type() == QEvent::Resize) placeDonuts();
    // The resize is observed, not consumed: the base class decides whether the event goes on.
    return RecordPage::eventFilter(watched, e);
}
