#include "app/pages/org/boutiques_screen.h"

#include "app/kit/charts.h"
#include "app/kit/list_screen.h"
#include "app/pages/org/shop_detail_screen.h"
#include "app/pages/org/shop_form_sheet.h"
#include "app/pages/org/shops_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

RowCard boutiquesCard(const QJsonObject& shop) {
    const AppLocalizations& l = AppLocalizations::current();
    RowCard c;
    c.title = shop.contains(u"name") && !shop.value(u"name").isNull() ? ApiRead::text(shop.value(u"name")).value_or(QString())
                                                                       : QStringLiteral("—");
    QStringList line;
    if (const QString sub = ShopsLabels::subtitle(shop); !sub.isEmpty()) line << sub;
    line << ShopsLabels::productsCountLabel(l, shop);
    if (const QString units = ShopsLabels::stockUnitsLabel(l, shop); !units.isEmpty()) line << units;
    c.subtitle = line.join(QStringLiteral(" · "));
    const auto type = shop.value(u"type").isString() ? std::optional<QString>(shop.value(u"type").toString()) : std::nullopt;
    const QString status = ShopsLabels::statusLabel(l, shop);
    switch (ShopsLabels::state(shop)) {
    case ShopsLabels::State::maintenance: c.status = Status::warning(status); break;
    case ShopsLabels::State::active: c.status = Status::success(status); break;
    case ShopsLabels::State::inactive: c.status = Status::neutral(status); break;
    }
    const bool isDefault = ShopsLabels::flag(shop.value(u"is_default"));
    c.badge = isDefault ? Status::warning(QCoreApplication::translate("BoutiquesScreen", "Défaut")) : Status::info(ShopsLabels::typeLabel(l, type));
    if (isDefault) c.subtitle += QStringLiteral(" · ") + ShopsLabels::typeLabel(l, type);
    c.icon = ShopsLabels::typeIcon(shop.value(u"type"));
    if (!isDefault)
        c.actions = {CardAction{QStringLiteral("default"), LucideIcons::star, QCoreApplication::translate("BoutiquesScreen", "Définir par défaut")}};
    return c;
}

Tr3 boutiquesChartTitle(const QString& type) {
    if (type == u"sales_by_shop") return Tr3("BoutiquesScreen", "CA par boutique (30 j)");
    if (type == u"sales_count_by_shop") return Tr3("BoutiquesScreen", "Ventes par boutique");
    if (type == u"stock_by_shop") return Tr3("BoutiquesScreen", "Stock valorisé");
    return Tr3("BoutiquesScreen", "Employés par boutique");
}

} // namespace

const QStringList& BoutiquesScreen::chartTypes() {
    static const QStringList types{QStringLiteral("sales_by_shop"), QStringLiteral("sales_count_by_shop"), QStringLiteral("stock_by_shop"),
                                   QStringLiteral("employees_by_shop")};
    return types;
}

BoutiquesScreen::BoutiquesScreen(QWidget* parent) : QWidget(parent), state_(std::make_shared<BoutiquesListState>()) {
    setObjectName(QStringLiteral("boutiques"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("boutiquesTabs"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    tabs_->addTab(QCoreApplication::translate("BoutiquesScreen", "Liste"));
    tabs_->addTab(QCoreApplication::translate("BoutiquesScreen", "Analyses"));
    column->addWidget(tabs_);
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("boutiquesPages"));
    column->addWidget(pages_, 1);

    auto state = state_;
    QPointer<BoutiquesScreen> self(this);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("shops");
    s.grid = true;
    s.title = Tr3("BoutiquesScreen", "Boutiques");
    s.subtitle = Tr3("BoutiquesScreen", "Réseau, stock et performance par point de vente.");
    s.search = Tr3("BoutiquesScreen", "Rechercher une boutique…");
    s.searchOnType = false;
    s.pageSize = 12;
    s.listHeader = Tr3("BoutiquesScreen", "Vos points de vente");
    s.countText = [state] { return QString::number(state->total); };
    s.emptyIcon = LucideIcons::store;
    s.emptyTitle = Tr3("BoutiquesScreen", "Aucune boutique trouvée");
    s.loadError = Tr3("BoutiquesScreen", "Impossible de charger les boutiques.");
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("BoutiquesScreen", "Statut"),
                                    {{QStringLiteral("active"), Tr3("BoutiquesScreen", "Actives")},
                                     {QStringLiteral("inactive"), Tr3("BoutiquesScreen", "Inactives")},
                                     {QStringLiteral("maintenance"), Tr3("BoutiquesScreen", "Maintenance")}}),
                 FilterSpec::choice(QStringLiteral("type"), Tr3("BoutiquesScreen", "Type"),
                                    {{QStringLiteral("boutique"), Tr3("BoutiquesScreen", "Boutique")},
                                     {QStringLiteral("entrepot"), Tr3("BoutiquesScreen", "Entrepôt")},
                                     {QStringLiteral("both"), Tr3("BoutiquesScreen", "Boutique + Entrepôt")}},
                                    false)};
    s.create = ListScreenBase::Create{Tr3("BoutiquesScreen", "Nouvelle boutique"), LucideIcons::plus, [state](ListScreenBase* list) {
                                          ShopFormSheet::open(list, state->meta.value_or(ShopsMeta{}), std::nullopt, list->reloadWhenSaved());
                                      }};
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        ShopsApi::ListOptions o;
        o.filters.q = q.text;
        o.filters.status = q.value(QStringLiteral("status"));
        o.filters.type = q.value(QStringLiteral("type"));
        if (o.filters.status.isEmpty()) o.filters.status = QStringLiteral("all");
        if (o.filters.type.isEmpty()) o.filters.type = QStringLiteral("all");
        o.page = q.page;
        o.perPage = 12;
        // The meta is asked for until an answer carried it.
        o.withMeta = q.page == 1 && !state->meta;
        ShopsApi::fetchShopsListWithError(o, rx, [state, done, page = q.page](FetchResult<ShopsListResult> r) {
            auto out = pageFrom(r, &ShopsListResult::shops, [](const QJsonObject& o) { return o; });
            if (r.data) {
                out.hasMore = page < r.data->pagination.totalPages;
                if (page == 1) {
                    if (r.data->meta) state->meta = r.data->meta;
                    state->pdfTypes = r.data->pdfTypes;
                    state->total = r.data->pagination.total;
                    const ShopsStats& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {Tr3("BoutiquesScreen", "Total"), QString::number(st.total), LucideIcons::store, 0xFF4F46E5},
                        {Tr3("BoutiquesScreen", "Actives"), QString::number(st.active), LucideIcons::circleCheck, 0xFF10B981},
                        {Tr3("BoutiquesScreen", "Maintenance"), QString::number(st.maintenance), LucideIcons::wrench, 0xFFF59E0B},
                        {Tr3("BoutiquesScreen", "Par défaut"), QString::number(st.defaultCount), LucideIcons::star, 0xFF7C3AED}};
                }
            }
            done(std::move(out));
        });
    };
    s.card = boutiquesCard;
    s.id = [](const QJsonObject& row) { return ShopsLabels::id(row); };
    s.open = [state](ListScreenBase* list, const QJsonObject& row) {
        ShopDetailScreen::open(list, state->meta, ShopsLabels::id(row), list->reloadWhenSaved());
    };
    s.action = [self](ListScreenBase*, const QJsonObject& row, const QString& key) {
        if (self && key == u"default") self->setDefault(ShopsLabels::id(row));
    };
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    list_ = list;
    auto* pdf = new CorvantaButton(QStringLiteral("PDF"), CorvantaButton::Look::tonal, QColor::fromRgba(0xFF4F46E5));
    pdf->setObjectName(QStringLiteral("shopsPdf"));
    pdf->setLeadingIcon(LucideIcons::fileText);
    pdf->setToolTip(QCoreApplication::translate("BoutiquesScreen", "Exports PDF"));
    connect(pdf, &QPushButton::clicked, this, &BoutiquesScreen::openPdf);
    list->addSearchRowWidget(pdf);
    pages_->addWidget(list);

    // The analytics tab: four per-shop bar charts.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("boutiquesCharts"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(20, 16, 20, 24);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QCoreApplication::translate("BoutiquesScreen", "Performance du réseau"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    auto* sub = new QLabel(QCoreApplication::translate("BoutiquesScreen", "Indicateurs consolidés sur les 30 derniers jours."));
    sub->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(sub);
    head->addLayout(titles, 1);
    auto* refresh = new CorvantaButton(QCoreApplication::translate("BoutiquesScreen", "Actualiser"), CorvantaButton::Look::tonal,
                                       QColor::fromRgba(0xFF4F46E5));
    refresh->setObjectName(QStringLiteral("boutiquesChartsRefresh"));
    refresh->setLeadingIcon(LucideIcons::refreshCw);
    connect(refresh, &QPushButton::clicked, this, &BoutiquesScreen::loadCharts);
    head->addWidget(refresh, 0, Qt::AlignTop);
    col->addLayout(head);
    for (const QString& type : chartTypes()) {
        auto* chart = new KitBarChart({}, {}, 0xFF4F46E5, 140, Tr3("BoutiquesScreen", "Aucune donnée"));
        chart->setObjectName(QStringLiteral("boutiquesChart_") + type);
        charts_.insert(type, chart);
        col->addWidget(new ReportChartCard(boutiquesChartTitle(type), chart, 0xFF4F46E5, LucideIcons::chartColumn));
    }
    col->addStretch(1);
    scroll->setWidget(inner);
    pages_->addWidget(scroll);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    loadCharts();
}

void BoutiquesScreen::showTab(int index) { tabs_->setCurrentIndex(index); }

void BoutiquesScreen::loadCharts() {
    const int generation = ++chartsGeneration_;
    QPointer<BoutiquesScreen> self(this);
    for (const QString& type : chartTypes())
        ShopsApi::fetchBoutiquesChart(type, this, [self, type, generation](std::optional<ReportChartData> r) {
            // A refresh answered later than a newer one changes nothing.
            if (!self || generation != self->chartsGeneration_) return;
            KitBarChart* chart = self->charts_.value(type);
            if (!chart) return;
            if (r) chart->setData(r->labels, r->values);
            else chart->setData({}, {});
        });
}

void BoutiquesScreen::openPdf() {
    if (state_->pdfTypes.isEmpty()) return;
    ReportPdfSheet::open(this, state_->pdfTypes, ReportsFilters{},
                         [](const QString& type, const ReportsFilters&) { return ShopsApi::boutiquesPdfUrl(type); });
}

void BoutiquesScreen::setDefault(qint64 shopId) {
    QPointer<BoutiquesScreen> self(this);
    ShopsApi::setShopDefault(shopId, this, [self](ApiActionResult r) {
        if (!self) return;
        if (r.success) return self->list_->reload();
        // A refused change says why instead of leaving the list as if it had worked.
        const QString e = r.error.value_or(QString());
        CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                               {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
    });
}
