/*
 * Builds a page with two tabs: a paged grid of shops and a column of bar charts. The list's
 * callbacks and the page share one state object; the answer to the list's first page fills its
 * meta, PDF types and total, which the count text, the sheets and the detail page read later.
 * Chart answers are stored by type whether or not the chart widgets exist, and are copied to the
 * widgets once the second tab is built. A saved or changed shop ends in a reload of the list, not
 * in an edit of the rows in place. Answers that touch the page check a QPointer first, since they
 * can arrive after it is gone.
 */
#include "app/pages/org/boutiques_screen.h"

#include "app/kit/charts.h"
#include "app/kit/card_delegate.h"
#include "app/kit/grid_shape.h"
#include "app/kit/tab_bar.h"
#include "app/kit/list_screen.h"
#include "app/kit/menu_sheet.h"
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

#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

constexpr int kBoutiquesChartHeight = 140;

// Turns one shop's JSON into a grid card. An absent or null name shows a dash, while a name that
// is present but does not read as text leaves the title empty.
RowCard boutiquesCard(const QJsonObject& shop) {
    const AppLocalizations& l = AppLocalizations::current();
    RowCard c;
    c.title = shop.contains(u"name") && !shop.value(u"name").isNull() ? ApiRead::text(shop.value(u"name")).value_or(QString())
                                                                       : QStringLiteral("—");
    // The figures ride on the subtitle: a card a line stays one line tall, so a short window still shows five.
    QStringList line;
    // Empty parts are left out before the join, so no separator stands alone. With subtitle "A",
    // products label "B" and no units, the line is "A · B"; with no subtitle either, it is just
    // "B".
    if (const QString sub = ShopsLabels::subtitle(shop); !sub.isEmpty()) line << sub;
    line << ShopsLabels::productsCountLabel(l, shop);
    if (const QString units = ShopsLabels::stockUnitsLabel(l, shop); !units.isEmpty()) line << units;
    c.subtitle = line.join(QStringLiteral(" · "));
    // A type that is not a JSON string becomes nullopt, which leaves the wording for an unknown
    // type to typeLabel.
    const auto type = shop.value(u"type").isString() ? std::optional<QString>(shop.value(u"type").toString()) : std::nullopt;
    const QString status = ShopsLabels::statusLabel(l, shop);
    // There is no default branch: a state added to ShopsLabels::State needs its own case here, or
    // the card keeps the status a new RowCard starts with.
    switch (ShopsLabels::state(shop)) {
    case ShopsLabels::State::maintenance: c.status = Status::warning(status); break;
    case ShopsLabels::State::active: c.status = Status::success(status); break;
    case ShopsLabels::State::inactive: c.status = Status::neutral(status); break;
    }
    // The card has one badge. On the default shop it says so and the type moves to the end of the
    // subtitle; on other shops the badge is the type itself, so the type shows once either way.
    const bool isDefault = ShopsLabels::flag(shop.value(u"is_default"));
    c.badge = isDefault ? Status::warning(QCoreApplication::translate("BoutiquesScreen", "Défaut")) : Status::info(ShopsLabels::typeLabel(l, type));
    if (isDefault) c.subtitle += QStringLiteral(" · ") + ShopsLabels::typeLabel(l, type);
    c.icon = ShopsLabels::typeIcon(shop.value(u"type"));
    // The key "menu" is what the list's action callback compares with; changing one without the
    // other makes the button do nothing.
    c.actions = {CardAction{QStringLiteral("menu"), LucideIcons::ellipsisVertical, QCoreApplication::translate("BoutiquesScreen", "Plus")}};
    return c;
}

// The last return serves employees_by_shop and also any type not tested above, so a type added to
// chartTypes() needs its own line here or it is titled as the employees chart.
Tr3 boutiquesChartTitle(const QString& type) {
    if (type == u"sales_by_shop") return Tr3("BoutiquesScreen", "CA par boutique (30 j)");
    if (type == u"sales_count_by_shop") return Tr3("BoutiquesScreen", "Ventes par boutique");
    if (type == u"stock_by_shop") return Tr3("BoutiquesScreen", "Stock valorisé");
    return Tr3("BoutiquesScreen", "Employés par boutique");
}

} // namespace

// Both the loading loop and the building loop go through this list, so its order is the order of
// the cards on the page. The same strings are sent as the chart type in the request, key the two
// hashes and end the chart widgets' object names.
const QStringList& BoutiquesScreen::chartTypes() {
    static const QStringList types{QStringLiteral("sales_by_shop"), QStringLiteral("sales_count_by_shop"), QStringLiteral("stock_by_shop"),
                                   QStringLiteral("employees_by_shop")};
    return types;
}

// Sets up the tab bar, the stack and the list, then asks for the chart data. The analytics page is
// not made here, so code that touches a chart widget must cope with charts_ being empty.
BoutiquesScreen::BoutiquesScreen(QWidget* parent) : QWidget(parent), state_(std::make_shared<BoutiquesListState>()) {
    setObjectName(QStringLiteral("boutiques"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order of the tabs is the order of the pages in the stack: index 0 is the list, index 1
    // the charts. The tab handler passes the index straight to the stack.
    tabs_ = new KitTabBar(QStringLiteral("boutiques"), {KitTab{QStringLiteral("list"), Tr3("BoutiquesScreen", "Liste"), LucideIcons::list},
                                                        KitTab{QStringLiteral("analytics"), Tr3("BoutiquesScreen", "Analyses"), LucideIcons::chartColumn}}, this);
    // Read out by the page it switches.
    tabs_->setAccessibleName(QCoreApplication::translate("BoutiquesScreen", "Boutiques"));
    tabs_->setLook(KitTabBar::Look::pills);
    // The tabs line up with the page's content below them.
    tabs_->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::xs, CorvantaSpace::lgPlus, 0);
    column->addWidget(tabs_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("boutiquesPages"));
    column->addWidget(pages_, 1);

    // The callbacks below hold the shared pointer by value, so the state stays valid for an answer
    // that arrives while the page is being torn down.
    auto state = state_;
    QPointer<BoutiquesScreen> self(this);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("shops");
    s.grid = true;
    s.title = Tr3("BoutiquesScreen", "Boutiques");
    s.subtitle = Tr3("BoutiquesScreen", "Réseau, stock et performance par point de vente.");
    s.search = Tr3("BoutiquesScreen", "Rechercher une boutique…");
    s.searchOnType = false;
    // Must stay equal to the perPage sent in the fetch below, since the list and the request would
    // otherwise count pages differently.
    s.pageSize = 12;
    s.listHeader = Tr3("BoutiquesScreen", "Vos points de vente");
    // Read at the time of the call, so it gives 0 until the first page has been answered and the
    // latest total after that.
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
    // Shared by the floating button and the empty list's button. The nullopt means no existing
    // shop, and an empty meta stands in when the list has not been answered yet, so the form opens
    // in any case.
    const auto openAdd = [state](ListScreenBase* list) {
        ShopFormSheet::open(list, state->meta.value_or(ShopsMeta{}), std::nullopt, list->reloadWhenSaved());
    };
    // The header as the page's hero; "New shop" floats over the cards, clear of the last one.
    s.hero = true;
    s.floating = ListScreenBase::Create{Tr3("BoutiquesScreen", "Nouvelle boutique"), LucideIcons::plus, openAdd};
    s.emptyAction = ListScreenBase::Create{Tr3("BoutiquesScreen", "Créer une boutique"), LucideIcons::plus, openAdd};
    // Translates the list's query into the API's options and the answer back into a page of rows.
    // It also refreshes the shared state, but only from page 1.
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        ShopsApi::ListOptions o;
        o.filters.q = q.text;
        o.filters.status = q.value(QStringLiteral("status"));
        o.filters.type = q.value(QStringLiteral("type"));
        // An unset filter reads as an empty string, which is sent as the explicit value "all".
        if (o.filters.status.isEmpty()) o.filters.status = QStringLiteral("all");
        if (o.filters.type.isEmpty()) o.filters.type = QStringLiteral("all");
        o.page = q.page;
        o.perPage = 12;
        // The meta is asked for until an answer carried it.
        o.withMeta = q.page == 1 && !state->meta;
        // The page number is copied into the callback because q is a reference that need not
        // outlive this call. The callback uses the shared state and not the page widget, so it
        // needs no QPointer check.
        ShopsApi::fetchShopsListWithError(o, rx, [state, done, page = q.page](FetchResult<ShopsListResult> r) {
            auto out = pageFrom(r, &ShopsListResult::shops, [](const QJsonObject& o) { return o; });
            if (r.data) {
                // With 3 pages in total, page 2 gives true and page 3 gives false; with 0 pages,
                // page 1 already gives false, so an empty result asks for nothing more.
                out.hasMore = page < r.data->pagination.totalPages;
                // Totals, PDF types and counters are taken from the first page; scrolling on to
                // page 2 or later leaves them as they are.
                if (page == 1) {
                    // Overwritten only by an answer that has a meta. Once it is known, later
                    // requests do not ask for it, so copying an empty value would lose it for the
                    // form and the detail page.
                    if (r.data->meta) state->meta = r.data->meta;
                    state->pdfTypes = r.data->pdfTypes;
                    state->total = r.data->pagination.total;
                    const ShopsStats& st = r.data->stats;
                    out.kpis = QList<ListKpi>{
                        {Tr3("BoutiquesScreen", "Total"), QString::number(st.total), LucideIcons::store, CorvantaPalette::indigo600},
                        {Tr3("BoutiquesScreen", "Actives"), QString::number(st.active), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                        {Tr3("BoutiquesScreen", "Maintenance"), QString::number(st.maintenance), LucideIcons::wrench, CorvantaPalette::amber500},
                        {Tr3("BoutiquesScreen", "Par défaut"), QString::number(st.defaultCount), LucideIcons::star, CorvantaPalette::violet600}};
                }
            }
            // Outside the test on r.data, so that a failed fetch is reported to the list as well
            // and its loading ends.
            done(std::move(out));
        });
    };
    s.card = boutiquesCard;
    s.id = [](const QJsonObject& row) { return ShopsLabels::id(row); };
    // The meta is read when the card is opened, not when the callback is set up, so it is the one
    // the latest answer brought.
    s.open = [state](ListScreenBase* list, const QJsonObject& row) {
        ShopDetailScreen::open(list, state->meta, ShopsLabels::id(row), list->reloadWhenSaved());
    };
    // Opens the card's menu. The entry that makes a shop the default is left out on the shop that
    // already is, which leaves its menu with the details alone.
    s.action = [self, state](ListScreenBase* list, const QJsonObject& row, const QString& key) {
        if (!self || key != u"menu") return;
        QList<KitMenuEntry> entries{{QStringLiteral("detail"), Tr3("BoutiquesScreen", "Voir les détails"), LucideIcons::eye}};
        if (!ShopsLabels::flag(row.value(u"is_default")))
            entries << KitMenuEntry{QStringLiteral("default"), Tr3("BoutiquesScreen", "Définir par défaut"), LucideIcons::star};
        // The choice comes back later, when the list may have been destroyed, so the list is held
        // weakly. Of the row, only the id is kept, as row is a reference passed for this call.
        QPointer<ListScreenBase> from(list);
        const qint64 id = ShopsLabels::id(row);
        KitMenu::open(list, QStringLiteral("shopMenu"), entries, [self, from, state, id](const QString& chosen) {
            if (!self || !from) return;
            if (chosen == u"detail") ShopDetailScreen::open(from, state->meta, id, from->reloadWhenSaved());
            else if (chosen == u"default") self->setDefault(id);
        });
    };
    // Made in its stack: a built list moved in would be styled again, widget by widget.
    auto* list = new ListScreen<QJsonObject>(std::move(s), pages_);
    // Kept as the untyped base, which is enough for resizing the cards and for reloading after a
    // change.
    list_ = list;
    auto* pdf = new CorvantaButton(QStringLiteral("PDF"), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent), list->partsParent());
    pdf->setObjectName(QStringLiteral("shopsPdf"));
    pdf->setLeadingIcon(LucideIcons::fileText);
    pdf->setToolTip(QCoreApplication::translate("BoutiquesScreen", "Exports PDF"));
    connect(pdf, &QPushButton::clicked, this, &BoutiquesScreen::openPdf);
    list->addSearchRowWidget(pdf);
    pages_->addWidget(list);

    // The stack holds one page until the charts are built, so the count test lets buildCharts run
    // once. It must run before setCurrentIndex, which would otherwise be given an index the stack
    // does not have.
    connect(tabs_, &KitTabBar::currentChanged, this, [this](int index) {
        // The analytics page is built the first time it is chosen; the charts load from the start.
        if (index == 1 && pages_->count() < 2) buildCharts();
        pages_->setCurrentIndex(index);
    });
    tabs_->setCurrent(0);
    loadCharts();
}

void BoutiquesScreen::showTab(int index) { tabs_->setCurrent(index); }

// The cards' proportions follow the width of the whole page, so they are set again at each resize.
// Below 1280 the ratio is 1.35, so a card 270 wide is 200 high; from 1280 on it is 1.55, so 310
// wide gives 200.
void BoutiquesScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    KitGridAspect::set(list_->view(), cardAspectFor(width()));
}

int BoutiquesScreen::currentTab() const { return tabs_->current(); }

// Meant to run once: a second call would add another page to the stack and point charts_ at the
// new widgets, leaving the first ones without updates. The tab handler's count test sees to that.
void BoutiquesScreen::buildCharts() {
    auto* scroll = new QScrollArea(pages_);
    scroll->setObjectName(QStringLiteral("boutiquesCharts"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(CorvantaSpacing::lg + CorvantaSpacing::xs, CorvantaSpacing::lg, CorvantaSpacing::lg + CorvantaSpacing::xs, CorvantaSpacing::xl);
    col->setSpacing(CorvantaSpacing::md);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(new CorvantaText(QCoreApplication::translate("BoutiquesScreen", "Performance du réseau"), CorvantaType::font(TypeStyle::title3),
                                       CorvantaRole::color(CorvantaRole::textPrimary)));
    auto* sub = new CorvantaText(QCoreApplication::translate("BoutiquesScreen", "Indicateurs consolidés sur les 30 derniers jours."),
                                 CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
    titles->addWidget(sub);
    head->addLayout(titles, 1);
    auto* refresh = new CorvantaButton(QCoreApplication::translate("BoutiquesScreen", "Actualiser"), CorvantaButton::Look::tonal,
                                       CorvantaRole::color(CorvantaRole::accent));
    refresh->setObjectName(QStringLiteral("boutiquesChartsRefresh"));
    refresh->setLeadingIcon(LucideIcons::refreshCw);
    connect(refresh, &QPushButton::clicked, this, &BoutiquesScreen::loadCharts);
    head->addWidget(refresh, 0, Qt::AlignTop);
    col->addLayout(head);
    for (const QString& type : chartTypes()) {
        auto* chart = new KitBarChart({}, {}, CorvantaRole::accent, kBoutiquesChartHeight, Tr3("BoutiquesScreen", "Aucune donnée"));
        chart->setObjectName(QStringLiteral("boutiquesChart_") + type);
        // The chart is registered before showChart is called, because showChart finds it through
        // charts_. An answer that came before this page was built is drawn right here.
        charts_.insert(type, chart);
        showChart(type);
        col->addWidget(new ReportChartCard(boutiquesChartTitle(type), chart, CorvantaRole::accent, LucideIcons::chartColumn));
    }
    col->addStretch(1);
    scroll->setWidget(inner);
    pages_->addWidget(scroll);
}

// Copies the stored answer for one type to its widget. Before the analytics page exists there is
// no widget and it returns; the answer stays in chartData_ for buildCharts.
void BoutiquesScreen::showChart(const QString& type) {
    KitBarChart* chart = charts_.value(type);
    if (!chart) return;
    // The lookup adds an empty entry for a type that has no answer yet, so a chart still waiting
    // and one whose request gave no data both show the empty text.
    const std::optional<ReportChartData>& r = chartData_[type];
    if (r) chart->setData(r->labels, r->values);
    else chart->setData({}, {});
}

// Sends one request per chart type, and they are answered independently. All of a round share one
// generation number: after a refresh raises it from 1 to 2, an answer still carrying 1 is dropped.
void BoutiquesScreen::loadCharts() {
    const int generation = ++chartsGeneration_;
    QPointer<BoutiquesScreen> self(this);
    for (const QString& type : chartTypes())
        ShopsApi::fetchBoutiquesChart(type, this, [self, type, generation](std::optional<ReportChartData> r) {
            // A refresh answered later than a newer one changes nothing.
            if (!self || generation != self->chartsGeneration_) return;
            // An answer without data replaces the stored one too, so the chart then goes empty
            // instead of keeping the figures of the previous round.
            self->chartData_[type] = std::move(r);
            self->showChart(type);
        });
}

// Does nothing until the list's first page has brought the export types. The sheet's filters are
// ignored when the address is built: it depends on the type alone.
void BoutiquesScreen::openPdf() {
    if (state_->pdfTypes.isEmpty()) return;
    ReportPdfSheet::open(this, state_->pdfTypes, ReportsFilters{},
                         [](const QString& type, const ReportsFilters&) { return ShopsApi::boutiquesPdfUrl(type); });
}

// The row is not edited locally. A reload fetches both the shop that gained the default mark and
// the one that lost it, along with the counters.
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
