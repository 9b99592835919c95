/*
 * Builds the customers list and the debtors list on the shared ListScreen and registers the
 * customer screens. Each list is described by a Setup whose fetch asks for one page, turns its
 * records into rows, stamps the currency symbol on them and hands the page to done; the card
 * functions read that symbol back. Statistics are filled from page 1 only, and filter options are
 * requested until the list holds some. A row opens the same detail page from both lists, with the
 * list's reloadWhenSaved as the result callback.
 */
#include "app/pages/customers/customers_screen.h"

#include "app/kit/list_screen.h"
#include "app/pages/customers/customer_detail_screen.h"
#include "app/pages/customers/customer_form_sheet.h"
#include "app/pages/customers/customer_orders_screen.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "services/pos/pos_till_catalogue.h"
#include "app/pages/customers/customers_labels.h"
#include "app/pages/customers/customers_shared.h"
#include "app/pages/customers/loyalty_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"

#include <QPointer>
#include <memory>

namespace {

QList<ListKpi> customersKpis(const CustomersStats& s, const QString& symbol) {
    return {{Tr3("CustomersScreen", "Total"), QString::number(s.total), LucideIcons::users, CorvantaColors::indigo},
            {Tr3("CustomersScreen", "Actifs"), QString::number(s.active), LucideIcons::userCheck, CorvantaKitColors::emerald},
            {Tr3("CustomersScreen", "Crédit"), QString::number(s.withCredit), LucideIcons::creditCard, CorvantaKitColors::amber},
            {Tr3("CustomersScreen", "Solde"), ProductsFormat::moneyCompact(s.balanceTotal, symbol), LucideIcons::wallet,
             CorvantaColors::danger}};
}

// The filter options are asked for with page 1 only until an answer brought them.
bool customersWantMeta(const ListQuery& q, QObject* receiver) {
    // A receiver that is not a list has no stored options to consult, so they are then requested
    // whenever the query wants them.
    auto* list = qobject_cast<ListScreenBase*>(receiver);
    return q.withFilterOptions && (!list || list->filterOptions().isEmpty());
}

// Expects rows that went through customersStampSymbol: the symbol is read from the row's map, and
// a row without one passes an empty string to resolveSymbol.
RowCard customerCard(const CustomerRow& c) {
    RowCard card;
    card.title = c.name;
    card.initials = CustomersLabels::initials(c.name);
    const QString symbol = ProductsFormat::resolveSymbol(c.map.value(u"currency_symbol").toString());
    card.subtitle = c.email + QStringLiteral(" • ") + c.phone;
    card.subtitleNote = Tr3("CustomersScreen", "Crédit ").text() + ProductsFormat::money(c.creditLimit, symbol);
    // In the grid: the name at the top, the balance and the phone with the status at the foot.
    card.tile = CardTile{true, c.phone};
    card.trailing = ProductsFormat::money(c.balance, symbol);
    card.trailingTone = customersBalanceTone(c.balance);
    card.status = c.active ? Status::success(Tr3("CustomersScreen", "Actif").text())
                           : Status::neutral(Tr3("CustomersScreen", "Inactif").text());
    return card;
}

// Each row carries the list's currency symbol so the card can show it. The page
// asked for, not the answer's own "page", says whether another follows.
void customersStampSymbol(QList<CustomerRow>& rows, const QString& symbol) {
    // insert replaces a value already under this key, so the list's symbol wins over one the
    // record may have brought.
    for (CustomerRow& r : rows) r.map.insert(QStringLiteral("currency_symbol"), symbol);
}

void customersOpenDetail(ListScreenBase* list, const CustomerRow& c) {
    CustomerDetailScreen::open(list, c.id, customersHeldMeta(list), list->reloadWhenSaved());
}

} // namespace

// Fills a Setup and hands it to the list. Two values outlive this function in shared pointers held
// by the callbacks: a pointer to the list for the hero action, and the total for the heading.
QWidget* makeCustomersScreen(QWidget* parent) {
    ListScreen<CustomerRow>::Setup s;
    s.name = QStringLiteral("customers");
    s.grid = true;
    // Three columns from 1280 px, two from 900 px.
    s.gridAspect = [](int width) { return width >= 1280 ? 1.55 : 1.35; };
    s.kpiGrid = ListScreenBase::KpiGrid{};
    s.hero = true;
    s.heroOverline = Tr3::untranslated(u"CORVANTA");
    // The loyalty programme opens from the hero; the list exists only once built.
    auto owner = std::make_shared<QPointer<QWidget>>();
    // The action is defined before the list exists, so it captures a holder that is filled after
    // construction. The QPointer inside turns null when the list is destroyed, and a tap then does
    // nothing.
    s.heroActions = {{QStringLiteral("customersLoyalty"), Tr3("CustomersScreen", "Programme fidélité"), LucideIcons::gift,
                      false, [owner] {
                          if (*owner) LoyaltyScreen::open(*owner);
                      }}};
    s.title = Tr3("CustomersScreen", "Clients");
    s.subtitle = Tr3("CustomersScreen", "Base clients, crédit, soldes et historique.");
    s.search = Tr3("CustomersScreen", "Nom, email, téléphone…");
    s.searchOnType = false; // Enter and the clear button search
    s.searchAloneBelow = 520;
    s.listHeader = Tr3("CustomersScreen", "Liste clients");
    s.emptyIcon = LucideIcons::users;
    s.emptyTitle = Tr3("CustomersScreen", "Aucun client trouvé");
    s.loadError = Tr3("CustomersScreen", "Impossible de charger les clients.");
    s.filtersTitle = Tr3("CustomersScreen", "Filtres clients");
    // The names given here are the keys that fetch reads back with q.value, so both places must
    // change together.
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("CustomersScreen", "Statut"), CustomersLabels::statusFilterOptions()),
                 FilterSpec::choice(QStringLiteral("has_credit"), Tr3("CustomersScreen", "Crédit"),
                                    CustomersLabels::creditFilterOptions(), false)};
    for (FilterSpec& f : s.filters) f.allLabel = CustomersLabels::allLabel();
    s.filtersWideApply = true;
    // Checked once, while the screen is built: a permission that changes later does not add or
    // remove the button on this list.
    if (ApiService::instance().hasPermission(QStringLiteral("customers.manage")))
        s.floating = ListScreenBase::Create{Tr3("CustomersScreen", "Nouveau"), LucideIcons::plus, [](ListScreenBase* list) {
                                                // If the list holds no metadata yet, the form opens
                                                // with an empty CustomersMeta instead of waiting for
                                                // it.
                                                CustomerFormSheet::open(list, customersHeldMeta(list).value_or(CustomersMeta{}),
                                                                        std::nullopt, list->reloadWhenSaved());
                                            }};
    // A compact page puts the button at the bottom left.
    s.floatingLeftBelow = 520;
    // The heading counts the backend's total, not the rows loaded so far.
    auto total = std::make_shared<qint64>(0);
    // Reads the number at each call, so it follows the answers. It is 0 before the first one, and
    // a failed fetch leaves the last value in place.
    s.countText = [total] { return QString::number(*total); };
    // Copies the search text and the chosen filters into the request. The answer's callback takes
    // its own copy of the page number, since q is a reference that may be gone by then.
    s.fetch = [total](const ListQuery& q, QObject* rx, PageDone<CustomerRow> done) {
        CustomersFilters f;
        f.q = q.text;
        f.status = q.value(QStringLiteral("status"));
        f.hasCredit = q.value(QStringLiteral("has_credit"));
        CustomersApi::fetchCustomersListWithError(
            f, q.page, rx,
            [done, total, page = q.page](FetchResult<CustomersListResult> r) {
                // Built before r.data is tested, so a failed answer also gives a page to hand on.
                auto out = pageFrom(r, &CustomersListResult::customers, CustomerRow::from);
                if (r.data) {
                    customersStampSymbol(out.rows, r.data->currencySymbol);
                    // With 3 pages in all, page 2 says that more follows and page 3 does not.
                    out.hasMore = page < r.data->pagination.totalPages;
                    *total = r.data->pagination.total;
                    if (page == 1) out.kpis = customersKpis(r.data->stats, r.data->currencySymbol);
                    if (r.data->meta) out.options = customersMetaJson(*r.data->meta);
                }
                // Called outside the test on r.data: a failure has to reach the list too, or it
                // would not learn that the request ended.
                done(std::move(out));
            },
            q.pageSize, customersWantMeta(q, rx));
    };
    s.card = customerCard;
    s.id = [](const CustomerRow& c) { return c.id; };
    s.open = customersOpenDetail;
    // s is moved from here, so every setting has to be made above this line.
    auto* list = new ListScreen<CustomerRow>(std::move(s), parent);
    *owner = list;
    return list;
}

// Follows the same fetch path as the customers list, narrowed to customers with a balance. It sets
// no filters and no create button; its cards carry a payment action instead.
QWidget* makeDebtsScreen(QWidget* parent) {
    ListScreen<CustomerRow>::Setup s;
    s.grid = true;
    s.name = QStringLiteral("debts");
    s.title = Tr3("CustomersScreen", "Dettes clients");
    s.subtitle = Tr3("CustomersScreen", "Soldes dus, règlements et suivi crédit");
    s.search = Tr3("CustomersScreen", "Rechercher un client…");
    s.searchOnType = false;
    s.emptyIcon = LucideIcons::circleCheck;
    s.emptyTitle = Tr3("CustomersScreen", "Aucune dette en cours");
    s.loadError = Tr3("CustomersScreen", "Impossible de charger les dettes.");
    s.pageSize = 30;
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<CustomerRow> done) {
        CustomersFilters f;
        f.q = q.text;
        // Set on every request, searches included, so a search stays among the debtors.
        f.hasBalance = QStringLiteral("1");
        CustomersApi::fetchCustomersListWithError(
            f, q.page, rx,
            [done, page = q.page](FetchResult<CustomersListResult> r) {
                auto out = pageFrom(r, &CustomersListResult::customers, CustomerRow::from);
                if (r.data) {
                    customersStampSymbol(out.rows, r.data->currencySymbol);
                    out.hasMore = page < r.data->pagination.totalPages;
                    // The number of debtors comes from the pagination total: with 45 of them, page
                    // 1 shows 45 and not the 30 rows it carries.
                    if (page == 1)
                        out.kpis = QList<ListKpi>{
                            {Tr3("CustomersScreen", "Encours total"),
                             ProductsFormat::money(r.data->stats.balanceTotal, r.data->currencySymbol), LucideIcons::wallet,
                             CorvantaColors::danger},
                            {Tr3("CustomersScreen", "Clients débiteurs"),
                             QString::number(r.data->pagination.total), LucideIcons::users, CorvantaKitColors::amber}};
                    if (r.data->meta) out.options = customersMetaJson(*r.data->meta);
                }
                done(std::move(out));
            },
            q.pageSize, customersWantMeta(q, rx));
    };
    s.card = [](const CustomerRow& c) {
        RowCard card;
        card.title = c.name;
        // One letter here, where customerCard takes up to two: "Jean Martin" gives "J", not "JM".
        card.initials = c.name.isEmpty() ? QStringLiteral("?") : c.name.left(1).toUpper();
        // A phone of "—" would put a lone dash under the name, so the line is left empty.
        card.subtitle = c.phone == u"—" ? QString() : c.phone;
        card.trailing = ProductsFormat::money(c.balance, ProductsFormat::resolveSymbol(c.map.value(u"currency_symbol").toString()));
        card.trailingTone = Tone::danger;
        // s.action compares the key with "collect"; changing it on one side only would leave the
        // button without effect.
        card.actions = {CardAction{QStringLiteral("collect"), LucideIcons::wallet,
                                   Tr3("CustomersScreen", "Encaisser").text(), Tone::success}};
        return card;
    };
    s.id = [](const CustomerRow& c) { return c.id; };
    s.open = customersOpenDetail;
    // The sheet shows the balance of the row as it was loaded. Its result goes to reloadWhenSaved,
    // the same callback the detail page gets.
    s.action = [](ListScreenBase* list, const CustomerRow& c, const QString& key) {
        if (key == u"collect") CustomerPaymentSheet::open(list, c.id, c.name, c.balance, list->reloadWhenSaved());
    };
    // The callback registered below holds the list through a QPointer, so a call after the list is
    // destroyed does nothing.
    auto* list = new ListScreen<CustomerRow>(std::move(s), parent);
    // Back from a payment made elsewhere (a customer's page): the balances shown are the records'.
    PosTillCatalogue::reloadWhenShownAfterWrites(list, [l = QPointer<ListScreen<CustomerRow>>(list)] { if (l) l->reload(); });
    return list;
}

// The customers and debts lists are registered twice: as sections, with the context's parent, and
// by name, without a parent. The orders page is registered as a section only.
void registerCustomersScreens() {
    ScreenRegistry::section(AppSection::customers, [](const SectionContext& ctx) { return makeCustomersScreen(ctx.parent); });
    ScreenRegistry::section(AppSection::debts, [](const SectionContext& ctx) { return makeDebtsScreen(ctx.parent); });
    ScreenRegistry::section(AppSection::customerOrders, [](const SectionContext& ctx) { return makeCustomerOrdersScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("customers"), [] { return makeCustomersScreen(); });
    ScreenRegistry::listScreen(QStringLiteral("debts"), [] { return makeDebtsScreen(); });
    // Reached by id alone, with no list to take metadata from, so the detail page gets nullopt in
    // its place.
    ScreenRegistry::route(Routes::customerDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              CustomerDetailScreen::open(from, id, std::nullopt, std::move(done));
                          }));
    ScreenRegistry::form(QStringLiteral("customerForm"), [] { return CustomerFormSheet::form(CustomersMeta{}, std::nullopt); });
}
