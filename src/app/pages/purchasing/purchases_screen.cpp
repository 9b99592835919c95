/*
 * Builds the purchase order list by filling in a generic list screen's setup with callbacks, and
 * registers the purchasing pages. A query from the list is turned into API filters and sent; the
 * answer updates a small shared state, then goes back as a page of rows, with the figures on page
 * 1. The card, the count, the filters sheet and the create action read that state later, so they
 * depend on what earlier answers left there. Opening an order or saving a new one leads back to a
 * reload of the list.
 */
#include "app/pages/purchasing/purchases_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/pages/purchasing/purchase_detail_screen.h"
#include "app/pages/purchasing/purchase_form_sheet.h"
#include "app/pages/purchasing/purchases_filters_sheet.h"
#include "app/pages/purchasing/purchases_format.h"
#include "app/pages/purchasing/purchasing_routes.h"
#include "app/pages/purchasing/supplier_detail_screen.h"
#include "app/pages/purchasing/supplier_form_sheet.h"
#include "app/pages/purchasing/supplier_invoices_screen.h"
#include "app/pages/purchasing/suppliers_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/api/purchases_api.h"
#include "services/products/products_parse.h"

#include <memory>
#include <QPointer>
#include <QPushButton>
#include <QCoreApplication>

namespace {

// What the screen keeps between answers: the options (asked until one answer carried
// them), the currency and the total of the last first page.
struct PurchasesListState {
    // Stays empty until an answer carries the options; creating an order is refused until then,
    // while the filters sheet opens with an empty set.
    std::optional<PurchasesMeta> meta;
    // Stands in until the first page brings its own symbol, and is the fallback for a row without
    // one.
    QString currency = QStringLiteral("€");
    qint64 total = 0;
};

// Follows the same grouping as PurchasesLabels::statusColors, so a status added to one needs a
// look at the other. Draft and unknown codes are neutral.
Tone purchaseTone(const QJsonValue& status) {
    const QString s = status.toString();
    if (s == u"sent") return Tone::info;
    if (s == u"partial") return Tone::warning;
    if (s == u"received") return Tone::success;
    if (s == u"cancelled") return Tone::danger;
    return Tone::neutral;
}

// An id missing from the query becomes 0, which stands for "no filter" here and in
// purchasesValuesOf. The keys must match those written there, or a filter is lost between the
// sheet and the request.
PurchasesFilters purchasesFiltersOf(const ListQuery& q) {
    PurchasesFilters f;
    f.q = q.text;
    f.status = q.value(QStringLiteral("status"));
    f.supplierId = q.id(QStringLiteral("supplier_id")).value_or(0);
    f.shopId = q.id(QStringLiteral("shop_id")).value_or(0);
    f.employeeId = q.id(QStringLiteral("employee_id")).value_or(0);
    f.dateFrom = q.value(QStringLiteral("date_from"));
    f.dateTo = q.value(QStringLiteral("date_to"));
    f.minTotal = q.value(QStringLiteral("min_total"));
    f.maxTotal = q.value(QStringLiteral("max_total"));
    return f;
}

// The reverse of purchasesFiltersOf, except for the search text: f.q is left out because the list
// holds its search apart from its filter values. An id of 0 is not written, so it cannot come back
// as a real choice.
FilterValues purchasesValuesOf(const PurchasesFilters& f) {
    FilterValues v;
    v.set(QStringLiteral("status"), f.status);
    if (f.supplierId > 0) v.set(QStringLiteral("supplier_id"), QString::number(f.supplierId));
    if (f.shopId > 0) v.set(QStringLiteral("shop_id"), QString::number(f.shopId));
    if (f.employeeId > 0) v.set(QStringLiteral("employee_id"), QString::number(f.employeeId));
    v.set(QStringLiteral("date_from"), f.dateFrom);
    v.set(QStringLiteral("date_to"), f.dateTo);
    v.set(QStringLiteral("min_total"), f.minTotal);
    v.set(QStringLiteral("max_total"), f.maxTotal);
    return v;
}

QString purchasesCountText(qint64 n) {
    return n == 1 ? QCoreApplication::translate("PurchasesScreen", "1 achat")
                  : QCoreApplication::translate("PurchasesScreen", "%1 achats").arg(n);
}

// Each tile's figure, with its note beside the label.
QList<ListKpi> purchasesKpis(const PurchasesStats& s, const QString& currency) {
    // The count picks between two full sentences because "commande" changes with the number: 1
    // gives "1 commande", 12 gives "12 commandes".
    const qint64 n = s.totalCount;
    const Tr3 orders = n == 1 ? Tr3("PurchasesScreen", "Total achats · 1 commande", "Total purchases · 1 order")
                              : Tr3("PurchasesScreen", "Total achats · %1 commandes", "Total purchases · %1 orders").arg(n);
    // Four tiles, in display order. Two of them join statuses: partial orders are a note on the
    // received tile, and the pending tile adds drafts to sent orders, so 3 drafts and 2 sent show
    // "5" with the cancelled count in its label.
    return {{orders, PurchasesFormat::moneyCompact(s.totalAmount, currency), LucideIcons::shoppingCart, CorvantaPalette::emerald600},
            {Tr3("PurchasesScreen", "Panier moyen · Tous statuts"),
             PurchasesFormat::moneyCompact(s.avgAmount, currency), LucideIcons::barChart3, CorvantaPalette::indigo600},
            {Tr3("PurchasesScreen", "Reçus · Partiels: %1").arg(s.partial), QString::number(s.received),
             LucideIcons::packageCheck, CorvantaPalette::emerald500},
            {Tr3("PurchasesScreen", "En cours · Annulés: %1").arg(s.cancelled),
             QString::number(s.draft + s.sent), LucideIcons::clock, CorvantaPalette::amber500}};
}

// Shared by the "Nouveau" action and the empty view's button. The check comes first because the
// form is handed *state->meta, which must hold a value, and an order needs a supplier to choose.
// The same message covers options that have not arrived and an empty supplier list.
void purchasesOpenCreate(ListScreenBase* list, const std::shared_ptr<PurchasesListState>& state) {
    if (!state->meta || state->meta->suppliers.isEmpty()) {
        CorvantaSnackBar::show(list, QCoreApplication::translate("PurchasesScreen", "Aucun fournisseur disponible"));
        return;
    }
    PurchaseFormSheet::openCreate(list, state->currency, *state->meta, list->reloadWhenSaved());
}

} // namespace

QWidget* makePurchasesScreen(QWidget* parent) {
    // Shared ownership keeps the state alive for the callbacks below, which run long after this
    // function has returned. Each screen gets its own, so two lists do not mix their totals.
    auto state = std::make_shared<PurchasesListState>();
    // Read once while the screen is built: a permission that changes later does not add or remove
    // the create buttons of an open list.
    const bool manage = ApiService::instance().hasPermission(QStringLiteral("purchases.manage"));
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("purchases");
    s.grid = true;
    // The figures carry a note under their value: taller tiles.
    s.kpiGrid = ListScreenBase::KpiGrid{.tileHeight = 108};
    s.title = Tr3("PurchasesScreen", "Achats");
    s.subtitle = Tr3("PurchasesScreen", "Commandes, réceptions et suivi fournisseurs.");
    s.search = Tr3("PurchasesScreen", "N° commande, fournisseur…");
    s.searchOnType = false; // Enter searches, as a wedge scanner's code does
    s.listHeader = Tr3("PurchasesScreen", "Commandes fournisseurs");
    s.emptyIcon = LucideIcons::shoppingCart;
    s.emptyTitle = Tr3("PurchasesScreen", "Aucune commande fournisseur");
    s.emptyText = Tr3("PurchasesScreen", "Créez votre première commande : scan, recherche produit, photos.");
    s.loadError = Tr3("PurchasesScreen", "Impossible de charger les achats.");
    // These codes go to the API as they are and match the ones in PurchasesLabels::statusOptions;
    // the labels repeat the words its status() gives.
    const QList<FilterOption> chips{{QStringLiteral("draft"), Tr3("PurchasesScreen", "Brouillon")},
                                    {QStringLiteral("sent"), Tr3("PurchasesScreen", "Envoyé")},
                                    {QStringLiteral("partial"), Tr3("PurchasesScreen", "Partiel")},
                                    {QStringLiteral("received"), Tr3("PurchasesScreen", "Reçu")},
                                    {QStringLiteral("cancelled"), Tr3("PurchasesScreen", "Annulé")}};
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("PurchasesScreen", "Statut"), chips)};
    // Reads the total when called, not when set up, so the text follows the latest first page.
    s.countText = [state] { return purchasesCountText(state->total); };
    if (manage)
        s.create = ListScreenBase::Create{Tr3("PurchasesScreen", "Nouveau"), LucideIcons::plus,
                                          [state](ListScreenBase* list) { purchasesOpenCreate(list, state); }};
    s.openFilters = [state](ListScreenBase* list) {
        // The list gives bare filter values, so they are wrapped in a query to reuse
        // purchasesFiltersOf; the search text stays empty in it.
        ListQuery q;
        q.filters = list->filterValues();
        PurchasesFilters current = purchasesFiltersOf(q);
        // The sheet answers later, when the list may have been destroyed; the guarded pointer
        // turns null in that case and the answer is dropped.
        QPointer<ListScreenBase> self(list);
        // A dismissed sheet gives no value and leaves the filters alone, whereas "Reset" gives an
        // empty set, which is applied like any other choice.
        PurchasesFiltersSheet::open(list, current, state->meta.value_or(PurchasesMeta{}), [self](std::optional<PurchasesFilters> f) {
            if (self && f) self->setFilterValues(purchasesValuesOf(*f));
        });
    };
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PurchasesListRequest r;
        r.filters = purchasesFiltersOf(q);
        r.page = q.page;
        r.perPage = q.pageSize;
        // The options are asked for until one answer has carried them.
        r.withMeta = q.page == 1 && (q.withFilterOptions || !state->meta);
        // The page number is copied into the callback because the query is only a reference and
        // may be gone when the answer arrives.
        PurchasesApi::fetchPurchasesListWithError(r, rx, [state, done, page = q.page](FetchResult<PurchasesListResult> res) {
            // The rows stay raw JSON, hence the function that returns its argument; the card and
            // the open action read the fields they need.
            auto out = pageFrom(res, &PurchasesListResult::purchases, [](const QJsonObject& o) { return o; });
            if (res.data) {
                // An answer without options must not erase those already held, since later
                // requests may no longer ask for them.
                if (res.data->meta) state->meta = res.data->meta;
                // Later pages leave the currency, the total and the tiles as they are. The
                // currency is stored before the tiles are built because their amounts use it.
                if (page == 1) {
                    state->currency = res.data->currencySymbol;
                    state->total = res.data->pagination.total;
                    out.kpis = purchasesKpis(res.data->stats, state->currency);
                }
            }
            // Reached on failure too, so the list gets an answer for each one the API gives.
            done(std::move(out));
        });
    };
    s.card = [state](const QJsonObject& p) {
        RowCard c;
        // A "number" that is not text, null included, falls back to "order_number"; an empty text
        // does not.
        c.title = p.value(u"number").isString() ? p.value(u"number").toString() : p.value(u"order_number").toString();
        const QString supplier = p.value(u"supplier_name").toString();
        const QString shop = p.value(u"shop_name").toString();
        c.subtitle = (supplier.isEmpty() ? QStringLiteral("—") : supplier) + QStringLiteral(" · ") + (shop.isEmpty() ? QStringLiteral("—") : shop) +
                     QStringLiteral(" · ") + PurchasesFormat::dateTime(p.value(u"order_date"));
        // The row's own symbol wins over the list's, so an order in another currency keeps its
        // sign. An empty text counts as a symbol and is used.
        const QString symbol = p.value(u"currency_symbol").isString() ? p.value(u"currency_symbol").toString() : state->currency;
        c.trailing = PurchasesFormat::money(ProductsParse::decimal(p.value(u"total")), symbol);
        c.status = Status{PurchasesLabels::status(AppLocalizations::current(), p.value(u"status")), purchaseTone(p.value(u"status"))};
        c.icon = LucideIcons::shoppingCart;
        return c;
    };
    s.id = [](const QJsonObject& p) { return ProductsParse::id(p.value(u"id")); };
    s.open = [](ListScreenBase* list, const QJsonObject& p) {
        // Guarded for the same reason as in the filters sheet: the detail page may close after the
        // list is gone.
        QPointer<ListScreenBase> self(list);
        // The list reloads whatever happened on the detail page.
        PurchaseDetailScreen::open(list, ProductsParse::id(p.value(u"id")), [self](std::optional<bool>) {
            if (self) self->reload();
        });
    };
    // The setup is moved into the list, so nothing may be read from or added to it after this
    // line.
    auto* list = new ListScreen<QJsonObject>(std::move(s), parent);
    // The empty view says whether the filters hid everything, and offers their reset or a first order.
    auto* reset = new CorvantaButton(QCoreApplication::translate("PurchasesScreen", "Réinitialiser les filtres"),
                                     CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::emerald600));
    reset->setObjectName(QStringLiteral("purchasesEmptyReset"));
    // Clears both the search and the filters, since either one can be what hides the orders.
    QObject::connect(reset, &QPushButton::clicked, list, [list] {
        list->setSearchText(QString());
        list->setFilterValues(FilterValues{});
    });
    list->addEmptyWidget(reset);
    CorvantaButton* first = nullptr;
    // Without the permission the empty view has no create button, in line with the missing
    // "Nouveau" action.
    if (manage) {
        first = new CorvantaButton(QCoreApplication::translate("PurchasesScreen", "Nouvelle commande"), CorvantaButton::Look::filled,
                                   CorvantaPalette::color(CorvantaPalette::emerald600));
        first->setObjectName(QStringLiteral("purchasesEmptyCreate"));
        QObject::connect(first, &QPushButton::clicked, list, [list, state] { purchasesOpenCreate(list, state); });
        list->addEmptyWidget(first);
    }
    // Runs at each first page shown, so the empty view's words follow the criteria in force. A
    // search made of spaces is trimmed and counts as none: with no filter set, the view then
    // invites a first order instead of a reset.
    QObject::connect(list, &ListScreenBase::firstPageShown, list, [list, reset] {
        const bool filtered = !list->filterValues().isEmpty() || !list->searchText().trimmed().isEmpty();
        reset->setVisible(filtered);
        list->setEmptyTitle(filtered ? Tr3("PurchasesScreen", "Aucun achat pour ces critères")
                                     : Tr3("PurchasesScreen", "Aucune commande fournisseur"));
        list->setEmptyText(filtered ? Tr3("PurchasesScreen", "Modifiez la recherche ou les filtres.")
                                    : Tr3("PurchasesScreen", "Créez votre première commande : scan, recherche produit, photos."));
    });
    // Hidden until a first page tells whether criteria are set; the handler above decides from
    // then on.
    reset->hide();
    return list;
}

// ---------------------------------------------------------------- registration

void registerPurchasingScreens() {
    // The suppliers section receives the navigation callback of its host, which the purchases
    // section does without.
    ScreenRegistry::section(AppSection::purchases, [](const SectionContext& ctx) { return makePurchasesScreen(ctx.parent); });
    ScreenRegistry::section(AppSection::suppliers, [](const SectionContext& c) { return makeSuppliersScreen(c.navigate, c.parent); });
    // The same screens built without a host: no parent is given, and the suppliers list gets an
    // empty navigation callback.
    ScreenRegistry::listScreen(QStringLiteral("purchases"), [] { return makePurchasesScreen(); });
    ScreenRegistry::listScreen(QStringLiteral("suppliers"), [] { return makeSuppliersScreen({}); });
    ScreenRegistry::route(PurchasingRoutes::purchaseDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              PurchaseDetailScreen::open(from, id, std::move(done));
                          }));
    // The empty callback means "Voir tous les achats" just closes the page when it was opened by
    // this route. The route's callback is moved on, so it hears how the page ended.
    ScreenRegistry::route(PurchasingRoutes::supplierDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              SupplierDetailScreen::open(from, {}, id, std::move(done));
                          }));
    ScreenRegistry::route(PurchasingRoutes::supplierInvoices, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              SupplierInvoicesScreen::open(from, std::move(done));
                          }));
    ScreenRegistry::form(QStringLiteral("supplierForm"), [] { return SupplierFormSheet::form(std::nullopt); });
}
