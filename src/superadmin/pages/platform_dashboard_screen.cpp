#include "superadmin/pages/platform_dashboard_screen.h"

#include "app/theme/console_palette.h"
#include "app/kit/charts.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/widgets/platform_charts.h"
#include "app/kit/kit_card.h"

#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
using DashIcons = LucideIcons;

// The same glyph marks the same subject throughout the page.
constexpr char32_t dashEnterpriseIcon = DashIcons::building2;
constexpr char32_t dashPaymentIcon = DashIcons::creditCard;
constexpr char32_t dashAlertIcon = DashIcons::bellRing;
constexpr char32_t dashHealthIcon = DashIcons::heartPulse;

QString dashText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

} // namespace

std::optional<QString> platformRevenueBadge(const PlatformDashboardData& d) {
    const double total = ProductsParse::decimal(d.chart(QStringLiteral("revenue")).value(u"total"));
    if (!(total > 0)) return std::nullopt;
    return platformCompactFrench(total) + u' ' + d.currencySymbol;
}

QString platformShortDate(const std::optional<QString>& value) {
    if (!value) return QStringLiteral("—");
    return value->size() >= 10 ? value->left(10) : *value;
}

PlatformDashboardScreen::PlatformDashboardScreen(PlatformSelect onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("platformDashboard"));
    stack_ = new QStackedLayout(this);
    spinner_ = new QWidget(this);
    auto* sc = new QVBoxLayout(spinner_);
    auto* ring = new CorvantaProgressRing(36, 3.5, QColor(CorvantaRole::accent), spinner_);
    ring->setObjectName(QStringLiteral("platformDashboardSpinner"));
    sc->addWidget(ring, 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);
    // The desktop's pull-down: F5 reloads.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        if (!loading_) load();
    });
    load();
}

void PlatformDashboardScreen::go(PlatformSection section) {
    if (onSelect_) onSelect_(section);
}

void PlatformDashboardScreen::load() {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformDashboardApi::instance().fetchOverview(this, [this, g](PlatformRead<PlatformDashboardData> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        // A failed reload drops the figures of an earlier load.
        data_ = r.data;
        error_ = r.error;
        render();
    });
}

void PlatformDashboardScreen::render() {
    if (view_) {
        stack_->removeWidget(view_);
        view_->deleteLater();
        view_ = nullptr;
        donutRow_ = nullptr;
    }
    if (loading_) {
        stack_->setCurrentWidget(spinner_);
        return;
    }
    view_ = (error_ || !data_) ? buildError(error_.value_or(QStringLiteral("Erreur"))) : buildContent(*data_);
    stack_->addWidget(view_);
    stack_->setCurrentWidget(view_);
}

QWidget* PlatformDashboardScreen::buildError(const QString& text) {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("platformDashboardError"));
    auto* col = new QVBoxLayout(w);
    col->addStretch(1);
    col->addWidget(new KitIconTile(DashIcons::alertTriangle, QColor(CorvantaRole::markDanger), Qt::transparent, 56, w), 0, Qt::AlignHCenter);
    auto* label = kitLabel(text, corvantaBodyFont(CorvantaFontSize::body), QColor(CorvantaRole::textBody), w);
    label->setObjectName(QStringLiteral("platformDashboardErrorText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    col->addWidget(label);
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), w);
    retry->setObjectName(QStringLiteral("platformDashboardRetry"));
    retry->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: @accent; color: @textOnAccent; border: none; border-radius: 12px;"
                                        " padding: @space.smPlus @space.lgPlus; font-weight: 700; }")));
    connect(retry, &QPushButton::clicked, this, &PlatformDashboardScreen::load);
    col->addWidget(retry, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return w;
}

QWidget* PlatformDashboardScreen::buildContent(const PlatformDashboardData& d) {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("platformDashboardContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::xxl);
    col->setSpacing(CorvantaSpace::lg);

    // 1. Header with the two money figures and the unread alerts.
    auto* hero = kitGradientBox(CorvantaShape::hero, true, content);
    hero->setObjectName(QStringLiteral("platformDashboardHero"));
    auto* hcol = new QVBoxLayout(hero);
    hcol->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide);
    hcol->setSpacing(CorvantaSpace::mdPlus);
    auto* hrow = new QHBoxLayout;
    hrow->addWidget(new KitIconTile(DashIcons::layoutDashboard, QColor(CorvantaRole::textOnAccent), CorvantaPalette::withAlpha(CorvantaPalette::white, 46), 40, hero));
    auto* htexts = new QVBoxLayout;
    htexts->addWidget(kitLabel(QStringLiteral("Tableau de bord"), corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold), QColor(CorvantaRole::textOnAccent), hero));
    auto* heroLine = kitLabel(QStringLiteral("Indicateurs en temps réel depuis la base"), corvantaBodyFont(CorvantaFontSize::caption),
                                   QColor::fromRgba(CorvantaPalette::whiteA87), hero);
    heroLine->setWordWrap(true);
    htexts->addWidget(heroLine);
    hrow->addLayout(htexts, 1);
    const qint64 unread = d.kpiInt(QStringLiteral("alerts_unread"));
    if (unread > 0) {
        auto* chip = new QToolButton(hero);
        chip->setObjectName(QStringLiteral("platformDashboardAlertsChip"));
        chip->setText(QString::number(unread) + QStringLiteral("\nalertes"));
        chip->setFont(corvantaBodyFont(CorvantaFontSize::overline, QFont::ExtraBold));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { background: @white/0.2; color: @white; border: none;"
                                           " border-radius: 12px; padding: @space.s @space.smPlus; }")));
        connect(chip, &QToolButton::clicked, this, [this] { go(PlatformSection::adminAlerts); });
        hrow->addWidget(chip, 0, Qt::AlignTop);
    }
    hcol->addLayout(hrow);
    auto* metrics = new QHBoxLayout;
    metrics->setSpacing(CorvantaSpace::md);
    auto metric = [&](char32_t icon, const QString& value, const QString& label, const QString& name) {
        auto* box = new QWidget(hero);
        box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @white/0.16; border-radius: 14px;")));
        auto* bc = new QVBoxLayout(box);
        bc->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
        bc->addWidget(new KitIconTile(icon, QColor(CorvantaRole::textOnAccent), Qt::transparent, 20, box));
        auto* v = kitLabel(value.isEmpty() ? QStringLiteral("—") : value, corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold),
                                QColor(CorvantaRole::textOnAccent), box);
        v->setObjectName(name);
        v->setStyleSheet(QStringLiteral("background: transparent;"));
        bc->addWidget(v);
        auto* l = kitLabel(label, corvantaBodyFont(CorvantaFontSize::overline), QColor::fromRgba(CorvantaPalette::whiteA87), box);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        bc->addWidget(l);
        metrics->addWidget(box, 1);
    };
    metric(DashIcons::trendingUp, d.kpiLabel(QStringLiteral("mrr_label"), d.kpiLabel(QStringLiteral("mrr_estimate"))),
           QStringLiteral("MRR estimé"), QStringLiteral("platformDashboardMrr"));
    metric(DashIcons::wallet, d.kpiLabel(QStringLiteral("revenue_month_label")), QStringLiteral("CA du mois"),
           QStringLiteral("platformDashboardRevenueMonth"));
    hcol->addLayout(metrics);
    col->addWidget(hero);

    // 2. Freshness banner.
    auto* live = kitLabel(QStringLiteral("●  Données live — synchronisées ") +
                                   (d.generatedAt ? platformShortDate(d.generatedAt) : QStringLiteral("à l'instant")),
                               corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), QColor(CorvantaRole::statusSuccessFg), content);
    live->setObjectName(QStringLiteral("platformDashboardLive"));
    live->setWordWrap(true);
    live->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @statusSuccessBg; border-radius: 12px; padding: @space.sm @space.md;")));
    col->addWidget(live);

    // 3. Indicator grid.
    struct Kpi {
        QString value, label;
        char32_t icon;
        QRgb accent;
        PlatformSection target;
    };
    const QList<Kpi> kpis{
        {d.kpiCount("enterprises_active"), "Entreprises actives", dashEnterpriseIcon, CorvantaRole::markSuccess, PlatformSection::enterprises},
        {d.kpiCount("enterprises_trial"), "En essai", DashIcons::sparkles, CorvantaRole::markInfo, PlatformSection::enterprises},
        {d.kpiCount("subscriptions_past_due"), "Abonnements en retard", DashIcons::repeat, CorvantaRole::markWarning, PlatformSection::subscriptions},
        {d.kpiHealthScore(), QStringLiteral("Score santé moy."), dashHealthIcon, CorvantaRole::accentAlt, PlatformSection::enterpriseHealth},
        {d.kpiCount("enterprises_new_30d"), "Nouveaux (30 j)", DashIcons::zap, CorvantaRole::accentMid, PlatformSection::enterprises},
        {d.kpiCount("alerts_critical"), "Alertes critiques", dashAlertIcon, CorvantaRole::markDanger, PlatformSection::adminAlerts},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(CorvantaSpace::md);
    for (int i = 0; i < kpis.size(); ++i) {
        const Kpi& k = kpis.at(i);
        auto* tile = new KitCard(content);
        tile->setOnTap([this, t = k.target] { go(t); });
        tile->setObjectName(QStringLiteral("platformKpi%1").arg(i));
        tile->setAccessibleName(k.label);
        tile->setAccent(QColor(k.accent));
        tile->setMinimumHeight(110);
        auto* tc = new QVBoxLayout(tile);
        tc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::md);
        QColor tint(k.accent);
        tint.setAlphaF(0.12);
        tc->addWidget(new KitIconTile(k.icon, QColor(k.accent), tint, 32, tile));
        auto* v = kitLabel(k.value, corvantaTitleFont(CorvantaFontSize::heroTitle, QFont::ExtraBold), QColor(CorvantaRole::textPrimary), tile);
        v->setObjectName(QStringLiteral("platformKpiValue"));
        tc->addWidget(v);
        auto* l = kitLabel(k.label, corvantaBodyFont(CorvantaFontSize::caption), QColor(CorvantaRole::textMuted), tile);
        l->setWordWrap(true);
        l->setMaximumHeight(QFontMetrics(l->font()).lineSpacing() * 2 + 2);
        tc->addWidget(l);
        grid->addWidget(tile, i / 2, i % 2);
    }
    col->addLayout(grid);

    // 4. Shortcuts.
    col->addWidget(kitLabel(QStringLiteral("Accès rapide"), corvantaTitleFont(CorvantaFontSize::lead, QFont::Bold), QColor(CorvantaRole::textPrimary), content));
    // The shortcuts scroll sideways on a narrow window.
    auto* quickScroll = new QScrollArea(content);
    quickScroll->setFrameShape(QFrame::NoFrame);
    quickScroll->setWidgetResizable(true);
    quickScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    quickScroll->setFixedHeight(58);
    auto* quickRow = new QWidget;
    auto* quick = new QHBoxLayout(quickRow);
    quick->setContentsMargins(0, 0, 0, 0);
    quick->setSpacing(CorvantaSpace::smPlus);
    struct Quick {
        QString label;
        char32_t icon;
        QRgb color;
        PlatformSection target;
    };
    for (const Quick& q : {Quick{"Entreprises", dashEnterpriseIcon, CorvantaRole::markSuccess, PlatformSection::enterprises},
                           Quick{"Licences", dashPaymentIcon, CorvantaRole::accent, PlatformSection::platformPayments},
                           Quick{"Santé", dashHealthIcon, CorvantaRole::accentAlt, PlatformSection::enterpriseHealth},
                           Quick{"Alertes", dashAlertIcon, CorvantaRole::markDanger, PlatformSection::adminAlerts}}) {
        auto* b = new QToolButton(content);
        b->setObjectName(QStringLiteral("platformQuickAction"));
        b->setAccessibleName(q.label);
        QFont f = kitIconTextFont(CorvantaFontSize::label, QFont::Bold);
        b->setFont(f);
        b->setText(lucideGlyph(q.icon) + QStringLiteral("  ") + q.label);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { background: @surfaceCard; border: 1px solid @borderSubtle; border-radius: 14px;"
                                        " padding: @space.sm @space.md; color: %1; }")
                             .arg(QColor(q.color).name())));
        connect(b, &QToolButton::clicked, this, [this, t = q.target] { go(t); });
        quick->addWidget(b);
    }
    quick->addStretch(1);
    quickScroll->setWidget(quickRow);
    col->addWidget(quickScroll);

    // 5. Revenue.
    QWidget* badge = nullptr;
    if (const auto text = platformRevenueBadge(d)) {
        auto* b = kitGradientBox(12, true, content);
        auto* bl = new QVBoxLayout(b);
        bl->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::xs, CorvantaSpace::smPlus, CorvantaSpace::xs);
        auto* t = kitLabel(*text, corvantaBodyFont(CorvantaFontSize::caption, QFont::ExtraBold), QColor(CorvantaRole::textOnAccent), b);
        t->setObjectName(QStringLiteral("platformRevenueBadge"));
        bl->addWidget(t);
        badge = b;
    }
    col->addWidget(new PlatformChartCard(
        QStringLiteral("Revenus licences"), QStringLiteral("Paiements complétés — 6 derniers mois"),
        new KitLineChart(d.chartLabels("revenue"), d.chartValues("revenue"), CorvantaConsolePalette::violet, 160, Tr3("PlatformDashboardScreen", "Aucune donnée")),
        badge, content));

    // 6. Donut pair.
    auto donutCard = [&](const QString& title, const QString& subtitle, const QString& key, const QString& centerValue,
                         const QString& centerLabel) {
        auto* inner = new QWidget;
        auto* ic = new QVBoxLayout(inner);
        ic->setContentsMargins(0, 0, 0, 0);
        ic->setSpacing(CorvantaSpace::md);
        ic->addWidget(new PlatformDonutChart(d.chartValues(key), d.chartColors(key), 160, centerValue, centerLabel, inner),
                      0, Qt::AlignHCenter);
        ic->addWidget(new PlatformChartLegend(d.chartLabels(key), d.chartValues(key), d.chartColors(key), inner));
        return new PlatformChartCard(title, subtitle, inner, nullptr, content);
    };
    double statusSum = 0;
    for (double v : d.chartValues("enterprises_status")) statusSum += v;
    auto* donutHolder = new QWidget(content);
    donutRow_ = new QBoxLayout(QBoxLayout::TopToBottom, donutHolder);
    donutRow_->setContentsMargins(0, 0, 0, 0);
    donutRow_->setSpacing(CorvantaSpace::md);
    donutRow_->addWidget(donutCard(QStringLiteral("Statuts SaaS"), QStringLiteral("Répartition entreprises"),
                                   QStringLiteral("enterprises_status"),
                                   QString::number(static_cast<qint64>(std::trunc(statusSum))), QStringLiteral("Total")),
                         1, Qt::AlignTop);
    donutRow_->addWidget(donutCard(QStringLiteral("Santé & churn"), QStringLiteral("Scores & risques"),
                                   QStringLiteral("health_risk"), d.kpiHealthScore(), QStringLiteral("Moyenne")),
                         1, Qt::AlignTop);
    col->addWidget(donutHolder);

    // 7. Sectors.
    col->addWidget(new PlatformChartCard(
        QStringLiteral("Secteurs d'activité"), QStringLiteral("Top entreprises par secteur"),
        new KitBarChart(d.chartLabels("sectors"), d.chartValues("sectors"), CorvantaConsolePalette::violet, 150, Tr3("PlatformDashboardScreen", "Aucune donnée")),
        nullptr, content));

    // 8. Platform payments.
    auto* payRow = new QWidget;
    auto* pr = new QHBoxLayout(payRow);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->setSpacing(CorvantaSpace::lg);
    pr->addWidget(new PlatformDonutChart(d.chartValues("payments_status"), d.chartColors("payments_status"), 130, {}, {}, payRow));
    pr->addWidget(new PlatformChartLegend(d.chartLabels("payments_status"), d.chartValues("payments_status"),
                                          d.chartColors("payments_status"), payRow),
                  1);
    col->addWidget(new PlatformChartCard(QStringLiteral("Paiements plateforme"), QStringLiteral("Volume par statut"), payRow,
                                         nullptr, content));

    // 9. Alerts by type.
    col->addWidget(new PlatformChartCard(QStringLiteral("Alertes non lues"), QStringLiteral("Par type d'alerte"),
                                         new PlatformSegmentBreakdown(d.chartLabels("alerts_type"), d.chartValues("alerts_type"),
                                                                      d.chartColors("alerts_type")),
                                         nullptr, content));

    // 10-12. Recent lists.
    struct RecentTile {
        QString title, subtitle, badge;
        QRgb accent, badgeColor;
    };
    auto recentSection = [&](const QString& title, char32_t icon, PlatformSection target, const QList<RecentTile>& tiles,
                             const QString& emptyText, const QString& name) {
        auto* head = new QHBoxLayout;
        auto* tileIcon = kitGradientBox(8, true, content);
        tileIcon->setFixedSize(28, 28);
        auto* ti = new QVBoxLayout(tileIcon);
        ti->setContentsMargins(0, 0, 0, 0);
        ti->addWidget(new KitIconTile(icon, QColor(CorvantaRole::textOnAccent), Qt::transparent, 28, tileIcon));
        head->addWidget(tileIcon);
        head->addWidget(kitLabel(title, corvantaTitleFont(CorvantaFontSize::lead, QFont::Bold), QColor(CorvantaRole::textPrimary), content), 1);
        auto* all = new QPushButton(QStringLiteral("Voir tout"), content);
        all->setObjectName(name + QStringLiteral("All"));
        all->setFlat(true);
        all->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: @accent; font-weight: 700;")));
        connect(all, &QPushButton::clicked, this, [this, target] { go(target); });
        head->addWidget(all);
        col->addLayout(head);
        if (tiles.isEmpty()) {
            auto* empty = new KitCard(content);
            empty->setObjectName(name + QStringLiteral("Empty"));
            auto* ec = new QVBoxLayout(empty);
            ec->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide);
            ec->addWidget(new KitIconTile(icon, QColor(CorvantaRole::textSubtle), Qt::transparent, 28, empty), 0, Qt::AlignHCenter);
            auto* et = kitLabel(emptyText, corvantaBodyFont(CorvantaFontSize::label), QColor(CorvantaRole::textMuted), empty);
            et->setAlignment(Qt::AlignCenter);
            ec->addWidget(et);
            col->addWidget(empty);
            return;
        }
        auto* list = new QVBoxLayout;
        list->setSpacing(CorvantaSpace::sm);
        for (const RecentTile& t : tiles) {
            auto* card = new KitCard(content);
            card->setOnTap([this, target] { go(target); });
            card->setObjectName(name + QStringLiteral("Tile"));
            card->setAccessibleName(t.title);
            card->setAccent(std::nullopt, QColor(t.accent));
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(CorvantaSpace::xxs);
            for (auto* l : {kitLabel(t.title, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), QColor(CorvantaRole::textPrimary), card),
                            kitLabel(t.subtitle, corvantaBodyFont(CorvantaFontSize::caption), QColor(CorvantaRole::textMuted), card)}) {
                l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                texts->addWidget(l);
            }
            row->addLayout(texts, 1);
            auto* b = kitLabel(t.badge, corvantaBodyFont(CorvantaFontSize::overline, QFont::ExtraBold), QColor(t.badgeColor), card);
            QColor bg(t.badgeColor);
            bg.setAlphaF(0.10);
            b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: %1; border-radius: 8px; padding: @space.xs @space.sm;").arg(CorvantaRole::css(bg.rgba()))));
            row->addWidget(b);
            list->addWidget(card);
        }
        col->addLayout(list);
    };
    QList<RecentTile> payments;
    for (const QJsonObject& p : d.recentList("payments")) {
        const QString s = dashText(p, "status");
        const QRgb c = s == u"completed" ? CorvantaRole::markSuccess : s == u"pending" ? CorvantaRole::markInfo : s == u"failed" ? CorvantaRole::markDanger : CorvantaRole::textMuted;
        payments.append({dashText(p, "enterprise_name"), platformShortDate(ApiRead::text(p.value(u"date"))),
                         dashText(p, "amount_label"), c, c});
    }
    recentSection(QStringLiteral("Paiements récents"), dashPaymentIcon, PlatformSection::platformPayments, payments,
                  QStringLiteral("Aucun paiement récent"), QStringLiteral("platformRecentPayments"));
    QList<RecentTile> alerts;
    for (const QJsonObject& a : d.recentList("alerts")) {
        const QString s = ApiRead::text(a.value(u"severity")).value_or(QStringLiteral("medium"));
        const QRgb c = s == u"critical" ? CorvantaRole::markDanger : s == u"high" ? CorvantaRole::markWarning : CorvantaRole::accentMid;
        alerts.append({dashText(a, "title"), dashText(a, "enterprise_name") + QStringLiteral(" · ") + dashText(a, "type_label"),
                       ProductsParse::flag(a.value(u"is_read")) ? QStringLiteral("Lue") : QStringLiteral("Nouvelle"), c, c});
    }
    recentSection(QStringLiteral("Alertes prioritaires"), dashAlertIcon, PlatformSection::adminAlerts, alerts,
                  QStringLiteral("Aucune alerte prioritaire"), QStringLiteral("platformRecentAlerts"));
    QList<RecentTile> enterprises;
    for (const QJsonObject& e : d.recentList("enterprises"))
        enterprises.append({dashText(e, "name"), dashText(e, "subscription_status_label"),
                            platformShortDate(ApiRead::text(e.value(u"created_at"))), CorvantaRole::accentMid, CorvantaRole::textBody});
    recentSection(QStringLiteral("Nouvelles entreprises"), dashEnterpriseIcon, PlatformSection::enterprises, enterprises,
                  QStringLiteral("Aucune nouvelle entreprise"), QStringLiteral("platformRecentEnterprises"));
    col->addStretch(1);
    scroll->setWidget(content);
    QTimer::singleShot(0, this, [this] { resizeEvent(nullptr); });
    return scroll;
}

void PlatformDashboardScreen::resizeEvent(QResizeEvent* e) {
    if (e) QWidget::resizeEvent(e);
    if (!donutRow_) return;
    const int available = width() - 32;
    donutRow_->setDirection(platformDonutsSideBySide(available) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}
