#include "app/pages/reports/reports_screen.h"

#include "app/kit/charts.h"
#include "app/kit/sheet.h"
#include "app/pages/accounting/finance_coherence_card.h"
#include "app/pages/reports/reports_labels.h"
#include "app/pages/reports/reports_ui.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <QCoreApplication>

namespace {

QString reportsMoney(double v, const QString& symbol) { return ProductsFormat::money(QJsonValue(v), symbol); }
QString reportsCompact(double v, const QString& symbol) { return ProductsFormat::moneyCompact(v, symbol); }

// The report's period and shop, chosen in a sheet.
class ReportsFiltersSheet : public QWidget {
public:
    ReportsFiltersSheet(CorvantaModalRoute* route, const ReportsFilters& current, const ReportsMeta& meta) {
        setObjectName(QStringLiteral("reportsFiltersSheet"));
        auto state = std::make_shared<ReportsFilters>(current);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::smPlus);
        auto* title = new QLabel(QCoreApplication::translate("ReportsScreen", "Filtres des rapports"));
        title->setFont(corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold));
        auto* sub = new QLabel(QCoreApplication::translate("ReportsScreen", "Période et boutique — appliqués aux KPI, graphiques et PDF."));
        sub->setWordWrap(true);
        sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;")));
        col->addWidget(title);
        col->addWidget(sub);
        // A report period lies in the past: the fields reach back ten years.
        auto look = [](const QString& label) {
            CorvantaDateField::Look l;
            l.label = label;
            l.firstDate = QDateTime(QDate::currentDate().addYears(-10), QTime(0, 0));
            l.lastDate = QDateTime(QDate::currentDate().addYears(1), QTime(23, 59));
            return l;
        };
        auto valid = [](const QString& text) { return QDate::fromString(text, Qt::ISODate).isValid() ? text : QString(); };
        auto* from = new CorvantaDateField(look(QCoreApplication::translate("ReportsScreen", "Date début")), valid(current.dateFrom),
                                           [state, valid](QString v) { state->dateFrom = valid(v.trimmed()); });
        from->setObjectName(QStringLiteral("reportsFilterFrom"));
        auto* to = new CorvantaDateField(look(QCoreApplication::translate("ReportsScreen", "Date fin")), valid(current.dateTo),
                                         [state, valid](QString v) { state->dateTo = valid(v.trimmed()); });
        to->setObjectName(QStringLiteral("reportsFilterTo"));
        state->dateFrom = valid(current.dateFrom);
        state->dateTo = valid(current.dateTo);
        col->addWidget(from);
        col->addWidget(to);
        if (!meta.shops.isEmpty()) {
            auto* label = new QLabel(QCoreApplication::translate("ReportsScreen", "Boutique"));
            auto* shop = new QComboBox;
            shop->setObjectName(QStringLiteral("reportsFilterShop"));
            shop->addItem(QCoreApplication::translate("ReportsScreen", "Toutes boutiques"), qint64(0));
            for (const QJsonObject& s : meta.shops) shop->addItem(s.value(u"name").toString(), parseInt(s.value(u"id")));
            shop->setCurrentIndex(std::max(0, shop->findData(current.shopId)));
            connect(shop, &QComboBox::currentIndexChanged, this, [state, shop] { state->shopId = shop->currentData().toLongLong(); });
            col->addWidget(label);
            col->addWidget(shop);
        }
        auto* apply = new QPushButton(QCoreApplication::translate("ReportsScreen", "Appliquer les filtres"));
        apply->setObjectName(QStringLiteral("reportsFilterApply"));
        apply->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@indigo600;color:@white;border-radius:12px;padding:@space.smPlus;font-weight:700;}")));
        connect(apply, &QPushButton::clicked, this, [route, state] { route->close(*state); });
        col->addWidget(apply);
    }
};

QScrollArea* reportsTabArea(const QString& name) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

QVBoxLayout* reportsTabColumn(QWidget* page, int inset) {
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(inset, 8, inset, 32);
    col->setSpacing(CorvantaSpace::md);
    return col;
}
} // namespace

const QStringList& ReportsScreen::chartTypes() {
    static const QStringList types{"sales_daily",      "sales_monthly",   "purchases_monthly",  "expenses_monthly", "top_products_qty",
                                   "top_products_ca", "payments_breakdown", "invoices_status", "stock_status"};
    return types;
}

ReportsScreen::ReportsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportsScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    root_ = new QStackedWidget;
    outer->addWidget(root_);
    auto* spinner = new QLabel(QCoreApplication::translate("ReportsScreen", "Chargement…"));
    spinner->setObjectName(QStringLiteral("reportsSpinner"));
    spinner->setAlignment(Qt::AlignCenter);
    root_->addWidget(spinner);
    auto* errorView = new QWidget;
    {
        auto* v = new QVBoxLayout(errorView);
        v->addStretch();
        auto* badge = new QLabel(lucideGlyph(LucideIcons::triangleAlert));
        badge->setFont(corvantaIconFont(28));
        badge->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@red500;")));
        badge->setAlignment(Qt::AlignCenter);
        errorText_ = new QLabel;
        errorText_->setObjectName(QStringLiteral("reportsError"));
        errorText_->setAlignment(Qt::AlignCenter);
        errorText_->setWordWrap(true);
        auto* retry = new QPushButton(QCoreApplication::translate("ReportsScreen", "Réessayer"));
        retry->setObjectName(QStringLiteral("reportsRetry"));
        connect(retry, &QPushButton::clicked, this, &ReportsScreen::load);
        v->addWidget(badge);
        v->addWidget(errorText_);
        v->addWidget(retry, 0, Qt::AlignHCenter);
        v->addStretch();
    }
    root_->addWidget(errorView);

    page_ = new QWidget;
    auto* col = new QVBoxLayout(page_);
    col->setContentsMargins(0, CorvantaSpace::md, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    hero_ = new ReportsHero([this] { openFilters(); }, [this] { openPdf(); });
    tabs_ = new ReportsPillTabBar;
    reloadError_ = new QFrame;
    reloadError_->setObjectName(QStringLiteral("reportsReloadError"));
    reloadError_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsReloadError{background:@red100;border-radius:12px;}")));
    {
        auto* r = new QHBoxLayout(reloadError_);
        reloadErrorText_ = new QLabel;
        reloadErrorText_->setObjectName(QStringLiteral("reportsReloadErrorText"));
        reloadErrorText_->setWordWrap(true);
        reloadErrorText_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@red700;")));
        auto* retry = new QPushButton(QCoreApplication::translate("ReportsScreen", "Réessayer"));
        retry->setObjectName(QStringLiteral("reportsReloadRetry"));
        connect(retry, &QPushButton::clicked, this, [this] {
            if (!failedRequest_) return load();
            filters_ = failedRequest_->first;
            preset_ = failedRequest_->second;
            load();
        });
        r->addWidget(reloadErrorText_, 1);
        r->addWidget(retry);
    }
    reloadError_->hide();
    tabStack_ = new QStackedWidget;
    const QStringList names{QStringLiteral("reportsOverview"), QStringLiteral("reportsCharts"), QStringLiteral("reportsActivity")};
    for (int i = 0; i < 3; ++i) {
        tabAreas_[i] = reportsTabArea(names[i]);
        tabStack_->addWidget(tabAreas_[i]);
    }
    connect(tabs_, &ReportsPillTabBar::selected, tabStack_, &QStackedWidget::setCurrentIndex);
    // The banner, the tab bar and the error line share the tabs' side inset.
    auto* header = new QWidget;
    header_ = new QVBoxLayout(header);
    header_->setContentsMargins(CorvantaSpace::xl, 0, CorvantaSpace::xl, 0);
    header_->setSpacing(CorvantaSpace::smPlus);
    header_->addWidget(hero_);
    header_->addWidget(tabs_);
    header_->addWidget(reloadError_);
    col->addWidget(header);
    col->addWidget(tabStack_, 1);
    root_->addWidget(page_);
    // The first load waits for the first frame, and only if the screen still exists.
    QMetaObject::invokeMethod(this, &ReportsScreen::load, Qt::QueuedConnection);
    showState();
}

void ReportsScreen::setTab(int index) {
    tabs_->setCurrent(index);
    tabStack_->setCurrentIndex(index);
}

int ReportsScreen::tab() const { return tabStack_->currentIndex(); }

int ReportsScreen::sideInset() const {
    const double w = width() > 0 ? width() : 1280;
    return int(detailSideInset(w)) + (w >= 960 ? 24 : w > 400 ? 20 : 16);
}

std::optional<QString> ReportsScreen::shopLabel() const {
    if (filters_.shopId <= 0 || !meta_) return std::nullopt;
    for (const QJsonObject& s : meta_->shops) {
        if (parseInt(s.value(u"id")) != filters_.shopId) continue;
        if (!s.value(u"name").isString()) return std::nullopt;
        return s.value(u"name").toString();
    }
    return std::nullopt;
}

void ReportsScreen::load() {
    loading_ = true;
    error_.reset();
    const int generation = ++generation_;
    const ReportsFilters requested = filters_;
    const QString requestedPreset = preset_;
    showState();
    QPointer<ReportsScreen> self(this);
    ReportsApi::fetchReportsDashboardWithError(requested, !meta_.has_value(), this, [self, generation, requested, requestedPreset](FetchResult<ReportsDashboardResult> r) {
        if (!self || generation != self->generation_) return; // a later load replaced this one
        self->loading_ = false;
        if (!r.data) {
            // The charts of an earlier load were dropped with it.
            self->chartsLoading_ = false;
            self->error_ = r.error.value_or(QCoreApplication::translate("ReportsScreen", "Impossible de charger les rapports."));
            if (self->report_) {
                // The hero keeps naming the period and shop of the figures on screen.
                self->failedRequest_ = std::make_pair(requested, requestedPreset);
                self->filters_ = self->shownFilters_;
                self->preset_ = self->shownPreset_;
            }
            self->showState();
            return;
        }
        self->failedRequest_.reset();
        self->report_ = std::move(*r.data);
        self->shownFilters_ = requested;
        self->shownPreset_ = requestedPreset;
        self->currency_ = self->report_->currencySymbol;
        if (self->report_->meta) self->meta_ = self->report_->meta;
        self->builtWidthClass_ = -1;
        self->showState();
        self->loadCharts(generation, requested);
    });
}

void ReportsScreen::loadCharts(int generation, const ReportsFilters& filters) {
    chartsLoading_ = true;
    rebuildTabs();
    auto answers = std::make_shared<QMap<QString, std::optional<ReportChartData>>>();
    QPointer<ReportsScreen> self(this);
    for (const QString& type : chartTypes()) {
        ReportsApi::fetchReportChart(type, filters, this, [self, generation, answers, type](std::optional<ReportChartData> chart) {
            if (!self || generation != self->generation_) return;
            answers->insert(type, std::move(chart));
            if (answers->size() < chartTypes().size()) return;
            // All nine together, in one change.
            self->charts_ = *answers;
            self->chartsLoading_ = false;
            self->builtWidthClass_ = -1;
            self->rebuildTabs();
        });
    }
}

void ReportsScreen::applyPeriodPreset(const QString& key) {
    if (key == u"custom") return openFilters();
    const qint64 shop = filters_.shopId;
    preset_ = key;
    filters_ = reportsFiltersForPreset(key);
    filters_.shopId = shop;
    load();
}

void ReportsScreen::applyFilters(const ReportsFilters& filters) {
    filters_ = filters;
    preset_ = QStringLiteral("custom");
    load();
}

void ReportsScreen::openFilters() {
    const ReportsMeta meta = meta_.value_or(ReportsMeta{});
    Sheet::open<ReportsFilters>(
        this, Sheet::Kind::form, 640, [f = filters_, meta](CorvantaModalRoute* route) { return new ReportsFiltersSheet(route, f, meta); },
        [this](std::optional<ReportsFilters> result) {
            if (result) applyFilters(*result);
        });
}

void ReportsScreen::openPdf() {
    if (!report_) return;
    ReportPdfSheet::open(this, report_->pdfTypes, shownFilters_);
}

void ReportsScreen::showState() {
    if (!report_) {
        if (loading_ || !error_) {
            root_->setCurrentIndex(0);
        } else {
            errorText_->setText(*error_);
            root_->setCurrentIndex(1);
        }
        return;
    }
    hero_->setState(reportsPeriodLabel(filters_), shopLabel(), loading_ || chartsLoading_);
    reloadError_->setVisible(error_.has_value());
    if (error_) reloadErrorText_->setText(*error_);
    root_->setCurrentWidget(page_);
    if (builtWidthClass_ < 0) rebuildTabs();
}

void ReportsScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int cls = width() >= 960 ? 2 : width() > 400 ? 1 : 0;
    if (report_ && cls != builtWidthClass_) return rebuildTabs();
    // The same layout, the inset of the new width.
    const int inset = sideInset();
    header_->setContentsMargins(inset, 0, inset, 0);
    for (QScrollArea* area : tabAreas_)
        if (area->widget() && area->widget()->layout()) area->widget()->layout()->setContentsMargins(inset, 8, inset, 32);
}

void ReportsScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange && report_) rebuildTabs();
    QWidget::changeEvent(e);
}

void ReportsScreen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) return load();
    QWidget::keyPressEvent(e);
}

void ReportsScreen::rebuildTabs() {
    if (!report_) return;
    hero_->setState(reportsPeriodLabel(filters_), shopLabel(), loading_ || chartsLoading_);
    builtWidthClass_ = width() >= 960 ? 2 : width() > 400 ? 1 : 0;
    const int inset = sideInset();
    header_->setContentsMargins(inset, 0, inset, 0);
    QWidget* built[3] = {buildOverview(inset), buildCharts(inset), buildActivity(inset)};
    for (int i = 0; i < 3; ++i) {
        const int y = tabAreas_[i]->verticalScrollBar()->value();
        QWidget* old = tabAreas_[i]->takeWidget();
        tabAreas_[i]->setWidget(built[i]);
        tabAreas_[i]->verticalScrollBar()->setValue(y);
        if (old) old->deleteLater();
    }
}

QWidget* ReportsScreen::buildOverview(int inset) {
    const ReportsStats& s = report_->stats;
    const QString& sym = currency_;
    auto* page = new QWidget;
    auto* col = reportsTabColumn(page, inset);
    QPointer<ReportsScreen> self(this);
    col->addWidget(new ReportsPeriodChips(preset_, [self](QString key) {
        if (self) self->applyPeriodPreset(key);
    }));
    col->addWidget(reportsMainKpiCard(QCoreApplication::translate("ReportsScreen", "Chiffre d'affaires (ventes)"), s.sales, sym,
                                      QCoreApplication::translate("ReportsScreen", "Montant total des ventes sur la période filtrée"),
                                      LucideIcons::banknote, CorvantaPalette::emerald500, QCoreApplication::translate("ReportsScreen", "Encaissé"), reportsCompact(s.salesCollected, sym)));
    col->addWidget(reportsHealthStrip(s.net, s.sales, sym));
    col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Indicateurs clés"),
                                        QCoreApplication::translate("ReportsScreen", "Lecture rapide de la santé financière"),
                                        LucideIcons::chartPie));
    const double share = s.sales > 0 ? std::clamp(s.salesCollected / s.sales, 0.0, 1.0) : 0;
    const QString pct = QString::number(qRound64(share * 100));
    const QString shareHint = QCoreApplication::translate("ReportsScreen", "%1 % du CA encaissé").arg(pct);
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
    const int available = width() - 2 * inset;
    auto* grid = new AdaptiveWrapGrid(tiles, available >= 960 ? 220 : 160, 10, 10);
    grid->setObjectName(QStringLiteral("reportsMetrics"));
    col->addWidget(grid);
    col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Cohérence financière"),
                                        QCoreApplication::translate("ReportsScreen", "Formules alignées sur la base de données"),
                                        LucideIcons::shield));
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
    f.extraLines = {{CorvantaPalette::indigo500, QCoreApplication::translate("ReportsScreen", "Factures émises"), reportsMoney(s.invoices, sym)},
                    {CorvantaPalette::violet500, QCoreApplication::translate("ReportsScreen", "Marge brute"), reportsMoney(s.gross, sym)}};
    col->addWidget(new FinanceCoherenceCard(f));
    const QList<QJsonObject>& balances = report_->customerBalances;
    if (!balances.isEmpty()) {
        auto* filters = new QPushButton(QCoreApplication::translate("ReportsScreen", "Filtres"));
        filters->setObjectName(QStringLiteral("reportsBalancesFilters"));
        filters->setFlat(true);
        connect(filters, &QPushButton::clicked, this, &ReportsScreen::openFilters);
        col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Soldes clients"),
                                            QCoreApplication::translate("ReportsScreen", "%n compte(s) avec solde", nullptr, int(balances.size())),
                                            LucideIcons::users, filters));
        for (const QJsonObject& b : balances) {
            const QString name = (b.value(u"first_name").toString() + u' ' + b.value(u"last_name").toString()).trimmed();
            const double balance = ProductsParse::decimal(b.value(u"balance"));
            auto* row = new QFrame;
            row->setObjectName(QStringLiteral("reportsBalanceRow"));
            row->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#reportsBalanceRow{background:@white;border:1px solid @slate200;border-radius:14px;}")));
            auto* h = new QHBoxLayout(row);
            auto* avatar = new QLabel(name.isEmpty() ? QStringLiteral("C") : name.left(1).toUpper());
            avatar->setFixedSize(36, 36);
            avatar->setAlignment(Qt::AlignCenter);
            avatar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@indigo100;color:@indigo700;border-radius:18px;font-weight:700;")));
            h->addWidget(avatar);
            auto* texts = new QVBoxLayout;
            auto* nl = new QLabel(name.isEmpty() ? QCoreApplication::translate("ReportsScreen", "Client") : name);
            nl->setObjectName(QStringLiteral("reportsBalanceName"));
            nl->setStyleSheet(QStringLiteral("font-weight:700;border:none;"));
            auto* due = new QLabel(QCoreApplication::translate("ReportsScreen", "Solde dû"));
            due->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;border:none;")));
            texts->addWidget(nl);
            texts->addWidget(due);
            h->addLayout(texts, 1);
            auto* amount = new QLabel(reportsMoney(balance, sym));
            amount->setObjectName(QStringLiteral("reportsBalanceAmount"));
            amount->setStyleSheet(QStringLiteral("font-weight:700;border:none;color:%1;").arg(balance > 0 ? CorvantaStyle::themed(QStringLiteral("@red500")) : CorvantaStyle::themed(QStringLiteral("@emerald500"))));
            h->addWidget(amount);
            col->addWidget(row);
        }
    }
    col->addStretch();
    return page;
}

QWidget* ReportsScreen::buildCharts(int inset) {
    auto* page = new QWidget;
    auto* col = reportsTabColumn(page, inset);
    if (chartsLoading_ && charts_.isEmpty()) {
        auto* wait = new QLabel(QCoreApplication::translate("ReportsScreen", "Chargement…"));
        wait->setObjectName(QStringLiteral("reportsChartsSpinner"));
        wait->setAlignment(Qt::AlignCenter);
        col->addStretch();
        col->addWidget(wait);
        col->addStretch();
        return page;
    }
    if (chartsLoading_) {
        auto* bar = new QFrame;
        bar->setObjectName(QStringLiteral("reportsChartsProgress"));
        bar->setFixedHeight(3);
        bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@indigo600;")));
        col->addWidget(bar);
    }
    const QString sym = currency_;
    auto data = [this](const char* key) { return charts_.value(QString::fromLatin1(key)).value_or(ReportChartData{}); };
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
    const Tr3 none;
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
            ReportChartData d = data(c.key);
            if (QLatin1String(c.key) == QLatin1String("payments_breakdown"))
                for (QString& l : d.labels) l = ReportsLabels::paymentMethodLabel(l);
            if (QLatin1String(c.key) == QLatin1String("invoices_status"))
                for (QString& l : d.labels) l = ReportsLabels::invoiceStatus(l);
            QWidget* chart = nullptr;
            if (c.kind == 0) chart = new KitLineChart(d.labels, d.values, c.accent, c.height, Tr3("ReportsScreen", "Aucune donnée"));
            else if (c.kind == 1) chart = new SimpleBarChart(d.labels, d.values, d.colors, c.height);
            else chart = new SegmentBreakdownChart(d.labels, d.values, d.colors);
            auto* card = new ReportChartCard(c.title, chart, c.accent, c.icon);
            card->setObjectName(QStringLiteral("reportsChart_") + QLatin1String(c.key));
            if (!c.subtitle.isEmpty()) card->setSubtitle(c.subtitle);
            if (c.total) card->setTrailing(c.totalCaption, chartSumLabel(d.values, sym));
            col->addWidget(card);
        }
    }
    col->addStretch();
    return page;
}

QWidget* ReportsScreen::buildActivity(int inset) {
    auto* page = new QWidget;
    auto* col = reportsTabColumn(page, inset);
    const QString sym = currency_;
    col->addWidget(reportsSectionHeader(QCoreApplication::translate("ReportsScreen", "Journal d'activité"),
                                        QCoreApplication::translate("ReportsScreen", "Dernières opérations enregistrées dans Corvanta"),
                                        LucideIcons::history));
    auto* chips = new QHBoxLayout;
    const struct {
        const char* key;
        Tr3 label;
    } kinds[4] = {{"all", Tr3("ReportsScreen", "Tout")}, {"sales", Tr3("ReportsScreen", "Ventes")},
                  {"purchases", Tr3("ReportsScreen", "Achats")}, {"expenses", Tr3("ReportsScreen", "Dépenses")}};
    QPointer<ReportsScreen> self(this);
    for (const auto& k : kinds) {
        const QString key = QString::fromLatin1(k.key);
        auto* b = new QPushButton(k.label.text());
        b->setObjectName(QStringLiteral("reportsKind_") + key);
        b->setStyleSheet(key == activityFilter_ ? CorvantaStyle::themed(QStringLiteral("QPushButton{background:@indigo600;color:@white;border-radius:14px;padding:5px 14px;}"))
                                                : CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white;color:@slate600;border:1px solid @slate200;border-radius:14px;padding:5px 14px;}")));
        connect(b, &QPushButton::clicked, this, [self, key] {
            if (!self) return;
            self->activityFilter_ = key;
            QMetaObject::invokeMethod(self, [self] { if (self) self->rebuildTabs(); }, Qt::QueuedConnection);
        });
        chips->addWidget(b);
    }
    chips->addStretch();
    col->addLayout(chips);
    auto section = [&](const QString& name, const QString& title, const QString& empty, char32_t icon, const QList<QJsonObject>& rows,
                       const std::function<QWidget*(const QJsonObject&)>& card) {
        auto* head = new QHBoxLayout;
        auto* t = new QLabel(lucideGlyph(icon));
        t->setFont(corvantaIconFont(16));
        head->addWidget(t);
        auto* tl = new QLabel(title);
        tl->setFont(corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold));
        head->addWidget(tl);
        auto* count = new QLabel(QString::number(rows.size()));
        count->setObjectName(name + QStringLiteral("Count"));
        count->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@indigo100;color:@indigo700;border-radius:8px;padding:1px 8px;")));
        head->addWidget(count);
        head->addStretch();
        auto* box = new QWidget;
        box->setObjectName(name);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(head);
        if (rows.isEmpty()) v->addWidget(reportsEmptyBlock(empty, icon));
        for (const QJsonObject& r : rows) v->addWidget(card(r));
        col->addWidget(box);
        col->addSpacing(CorvantaSpace::sm);
    };
    if (activityFilter_ == u"all" || activityFilter_ == u"sales")
        section(QStringLiteral("reportsLatestSales"), QCoreApplication::translate("ReportsScreen", "Dernières ventes"),
                QCoreApplication::translate("ReportsScreen", "Aucune vente récente."), LucideIcons::shoppingCart, report_->latestSales,
                [this, sym](const QJsonObject& r) {
                    const qint64 id = parseInt(r.value(u"id"));
                    const QJsonValue st = r.value(u"payment_status");
                    const std::optional<QString> status = st.isString() ? std::optional<QString>(st.toString()) : std::nullopt;
                    const QString label = ReportsLabels::paymentStatusLabel(status);
                    const QString title = r.value(u"sale_number").isString() ? r.value(u"sale_number").toString() : QCoreApplication::translate("ReportsScreen", "Vente");
                    QPointer<ReportsScreen> me(this);
                    std::function<void()> tap;
                    if (id >= 1) tap = [me, id] { if (me) ScreenRegistry::open(me, Routes::saleDetail, id); };
                    return reportsActivityCard(ReportsActivityType::sale, title, reportsMoney(ProductsParse::decimal(r.value(u"total")), sym),
                                               ReportsLabels::dateTime(r.value(u"sold_at")) + QCoreApplication::translate("ReportsScreen", " · Paiement : ") + label,
                                               label, paymentStatusTone(status), tap);
                });
    if (activityFilter_ == u"all" || activityFilter_ == u"purchases")
        section(QStringLiteral("reportsLatestPurchases"), QCoreApplication::translate("ReportsScreen", "Derniers achats"),
                QCoreApplication::translate("ReportsScreen", "Aucun achat récent"), LucideIcons::shoppingBag, report_->latestPurchases,
                [sym](const QJsonObject& r) {
                    const QString status = r.value(u"status").isString() ? r.value(u"status").toString() : QStringLiteral("—");
                    const QString title = r.value(u"order_number").isString() ? r.value(u"order_number").toString() : QCoreApplication::translate("ReportsScreen", "Commande");
                    const QString date = r.value(u"order_date").isString() ? r.value(u"order_date").toString() : QStringLiteral("—");
                    return reportsActivityCard(ReportsActivityType::purchase, title, reportsMoney(ProductsParse::decimal(r.value(u"total")), sym),
                                               date + QCoreApplication::translate("ReportsScreen", " · Statut : ") + status, status, ReportsStatusTone::info, {});
                });
    if (activityFilter_ == u"all" || activityFilter_ == u"expenses")
        section(QStringLiteral("reportsLatestExpenses"), QCoreApplication::translate("ReportsScreen", "Dernières dépenses"),
                QCoreApplication::translate("ReportsScreen", "Aucune dépense récente"), LucideIcons::wallet, report_->latestExpenses,
                [sym](const QJsonObject& r) {
                    const QString title = r.value(u"category").isString() ? r.value(u"category").toString() : QCoreApplication::translate("ReportsScreen", "Dépense");
                    QString sub = r.value(u"expense_date").isString() ? r.value(u"expense_date").toString() : QStringLiteral("—");
                    if (const QString d = r.value(u"description").toString(); !d.isEmpty()) sub += QStringLiteral(" · ") + d;
                    return reportsActivityCard(ReportsActivityType::expense, title, reportsMoney(ProductsParse::decimal(r.value(u"amount")), sym), sub,
                                               QCoreApplication::translate("ReportsScreen", "Enregistrée"), ReportsStatusTone::neutral, {});
                });
    col->addStretch();
    return page;
}

void registerReportsScreens() {
    ScreenRegistry::section(AppSection::reports, [](const SectionContext&) -> QWidget* { return new ReportsScreen; });
}
