// What goes over the wire for each operation: verb, path, query in order,
// body, JSON headers and the session cookie.
#include "sales_api_fixture.h"

#include "services/api/accounting_api.h"
#include "services/api/cash_register_api.h"
#include "services/api/customers_api.h"
#include "services/api/invoices_api.h"
#include "services/api/sale_returns_api.h"
#include "services/api/sales_api.h"

#include <functional>

namespace {
// Bit flags for the JSON headers a request should carry. They are tested one by one with a mask in
// check(), so both is 1 | 2 = 3 and a new flag would need the next free bit, 4. The enum is
// unscoped so that its values fit the unsigned json field without a cast.
enum Json : unsigned { none = 0, accept = 1, contentType = 2, both = 3 };

// One row of a wire table: how to trigger the request, then what the backend must have received.
// Rows are filled positionally with braces, so changing the order of the fields means changing the
// tables below too.
struct SalesWireCase {
    // Shown through SCOPED_TRACE when an expectation fails. One test runs a whole table, so this
    // is what tells the rows apart.
    const char* name;
    // Issues the request with the given object as receiver. A row that needs filters captures them
    // by value, because they are locals of the builder function and are gone by the time check()
    // calls this.
    std::function<void(QObject*)> start;
    QByteArray method;
    QString path;
    // Compared as one string, so a parameter in another position fails just like a wrong value.
    // Empty means the request must carry no parameters.
    QString query; // as encoded on the wire, in order
    // Without a value, written {} in the tables, the request body must be empty. That differs from
    // an empty object, which would demand a JSON body.
    std::optional<QJsonObject> body;
    // A combination of Json bits. A cleared bit is checked as well: it means the header must not
    // announce JSON.
    unsigned json;
};

// Builds a callback that takes the listed argument types and drops them, since these tests look at
// the request and not at the result. The types cannot be deduced from an empty call, so each row
// spells out what its operation delivers.
template <class... A>
auto ignore() {
    return [](A...) {};
}

// Serves as both the argument and the expected body of the complete sale row, so an added, renamed
// or dropped key fails. The null and false entries matter here: leaving customer_id out is not
// equal to sending it as null. The separate "ref-1" argument must not appear in the body either.
QJsonObject saleMap() {
    return jsonObject(R"({"items":[{"product_id":5,"variant_id":null,"product_name":"Pain","quantity":2,
        "unit_price":1.2,"discount_percent":0,"discount_amount":0}],"shop_id":1,"pos_session_id":9,
        "payment_method":"cash","amount_paid":5,"payment_reference":"T-0042","is_hold":false,"is_credit":false,
        "customer_id":null,"discount_type":"none","discount_value":0,"resumed_sale_id":31})");
}

// Pushed as the value of a "cart" key although it has a "cart" key of its own. The expected body
// is therefore nested: session_id 4, device_id "pos-a", and cart holding an object whose own cart
// is the array of lines.
QJsonObject cartPayload() {
    return jsonObject(R"({"cart":[{"product_id":5,"quantity":1}],"discountType":"none","discountValue":0,
        "selectedCustomerId":null,"resumedSaleId":null,"selectedShopId":1,"promoCode":"","loyaltyRedeemPoints":0,
        "saleType":"retail","prescriptionId":null})");
}

// The rows here expect the JSON content type and no Accept header, including the GET and DELETE
// ones. Other tables expect Accept on their reads, so header expectations cannot be copied from
// one table to another.
std::vector<SalesWireCase> posCases() {
    using O = std::optional<QJsonObject>;
    // The two shop lookups treat the id differently. fetchPosData sends shop_id=7 for 7 but leaves
    // the parameter out for 0, -3 and no value, while fetchPosSession sends shop_id=0 for 0 and
    // omits it only when there is no value. Sharing one rule between them would break a row.
    return {
        {"pos data for shop 7", [](QObject* r) { PosApi::fetchPosData(7, r, ignore<std::optional<PosData>>()); },
         "GET", "/api/pos-data.php", "shop_id=7", {}, contentType},
        {"pos data for shop 0", [](QObject* r) { PosApi::fetchPosData(0, r, ignore<std::optional<PosData>>()); },
         "GET", "/api/pos-data.php", "", {}, contentType},
        {"pos data for shop -3", [](QObject* r) { PosApi::fetchPosData(-3, r, ignore<std::optional<PosData>>()); },
         "GET", "/api/pos-data.php", "", {}, contentType},
        {"pos data without shop",
         [](QObject* r) { PosApi::fetchPosData(std::nullopt, r, ignore<std::optional<PosData>>()); }, "GET",
         "/api/pos-data.php", "", {}, contentType},
        {"session of shop 0", [](QObject* r) { PosApi::fetchPosSession(0, r, ignore<O>()); }, "GET",
         "/api/pos-sessions.php", "shop_id=0", {}, contentType},
        {"session without shop", [](QObject* r) { PosApi::fetchPosSession(std::nullopt, r, ignore<O>()); }, "GET",
         "/api/pos-sessions.php", "", {}, contentType},
        {"open register", [](QObject* r) { PosApi::openPosRegister(3, 150.5, r, ignore<O>()); }, "POST",
         "/api/pos-sessions.php", "", jsonObject(R"({"opening_cash":150.5,"shop_id":3})"), contentType},
        {"close register", [](QObject* r) { PosApi::closePosRegister(9, 320.25, "Fin de journée", r, ignore<O>()); },
         "PUT", "/api/pos-sessions.php", "",
         jsonObject(R"({"session_id":9,"closing_cash":320.25,"notes":"Fin de journée"})"), contentType},
        {"complete sale sends the sale map unchanged",
         [](QObject* r) { PosApi::completeSale(saleMap(), "ref-1", r, ignore<QJsonObject>()); }, "POST",
         "/api/pos-sales.php", "", saleMap(), contentType},
        {"held sale", [](QObject* r) { PosApi::fetchPendingSale(31, r, ignore<O>()); }, "GET", "/api/pos-sales.php",
         "id=31", {}, contentType},
        {"held sales", [](QObject* r) { PosApi::fetchPendingSales(r, ignore<QList<QJsonObject>>()); }, "GET",
         "/api/pos-sales.php", "pending=1", {}, contentType},
        {"quick customer",
         [](QObject* r) {
             // The form goes out as given, with no action key added, and the blank email stays in
             // the body as an empty string.
             PosApi::createPosCustomer(jsonObject(R"({"first_name":"Ana","last_name":"Lima","phone":"0601",
                 "email":"","credit_limit":150.0})"),
                                       r, ignore<QJsonObject>());
         },
         "POST", "/api/pos-customers.php", "",
         jsonObject(R"({"first_name":"Ana","last_name":"Lima","phone":"0601","email":"","credit_limit":150.0})"),
         contentType},
        {"live cart push", [](QObject* r) { PosApi::pushPosLiveCart(cartPayload(), "pos-a", 4, r, ignore<O>()); },
         "PUT", "/api/pos-cart-sync.php", "",
         QJsonObject{{"session_id", 4}, {"device_id", "pos-a"}, {"cart", cartPayload()}}, contentType},
        {"live cart pull", [](QObject* r) { PosApi::fetchPosLiveCart(4, r, ignore<O>()); }, "GET",
         "/api/pos-cart-sync.php", "session_id=4", {}, contentType},
        {"live cart clear", [](QObject* r) { PosApi::clearPosLiveCart(4, r, ignore<bool>()); }, "DELETE",
         "/api/pos-cart-sync.php", "", jsonObject(R"({"session_id":4})"), contentType},
    };
}

// Two header styles meet in this table: the sales.php reads expect the JSON content type, while
// the sale-returns.php reads expect Accept. Creating a return expects only the content type.
std::vector<SalesWireCase> salesCases() {
    using L = std::optional<SalesListResult>;
    // The spaces around x must survive: " x " is expected as q=+x+, each space encoded as a plus
    // sign. Filters left at their defaults add no parameter, so only customer_id=3 follows.
    SalesFilters filters;
    filters.q = " x ";
    filters.customerId = 3;
    // Sets eleven filters, each to a different value, so two swapped parameters cannot cancel out.
    // customerId keeps its default, which is why customer_id is absent from the expected query;
    // the row above covers it.
    SalesFilters all;
    all.q = "all";
    all.status = "completed";
    all.paymentStatus = "partial";
    all.shopId = 2;
    all.employeeId = 8;
    all.paymentMethod = "card";
    all.dateFrom = "2026-01-01";
    all.dateTo = "2026-01-31";
    // A decimal comma as a user may type it. The request must carry min_total=10.5, while the
    // plain "99" below passes through as it is.
    all.minTotal = "10,5";
    all.maxTotal = "99";
    all.source = "pos";
    // Rows that pass no page size still expect per_page=20. The flag after the page number adds
    // meta=1 behind the paging parameters. For returns, an empty search text leaves q out
    // altogether instead of sending it blank.
    return {
        {"sales page 1", [](QObject* r) { SalesApi::fetchSalesList({}, 1, false, r, ignore<L>()); }, "GET",
         "/api/sales.php", "page=1&per_page=20", {}, contentType},
        {"sales with meta", [](QObject* r) { SalesApi::fetchSalesList({}, 1, true, r, ignore<L>()); }, "GET",
         "/api/sales.php", "page=1&per_page=20&meta=1", {}, contentType},
        {"sales filters untrimmed, ids above 0",
         [filters](QObject* r) { SalesApi::fetchSalesList(filters, 2, false, r, ignore<L>()); }, "GET",
         "/api/sales.php", "page=2&per_page=20&q=+x+&customer_id=3", {}, contentType},
        {"sales every filter in order", [all](QObject* r) { SalesApi::fetchSalesList(all, 1, false, r, ignore<L>()); },
         "GET", "/api/sales.php",
         "page=1&per_page=20&q=all&status=completed&payment_status=partial&shop_id=2&employee_id=8"
         "&payment_method=card&date_from=2026-01-01&date_to=2026-01-31&min_total=10.5&max_total=99&source=pos",
         {}, contentType},
        {"sale detail",
         [](QObject* r) { SalesApi::fetchSaleDetail(5, r, ignore<std::optional<SalesDetailResult>>()); }, "GET",
         "/api/sales.php", "id=5", {}, contentType},
        {"returns list", [](QObject* r) { SaleReturnsApi::fetchSaleReturnsListWithError("", r, ignore<SaleReturnsListResult>()); },
         "GET", "/api/sale-returns.php", "page=1&per_page=20", {}, accept},
        {"returns list searched",
         [](QObject* r) { SaleReturnsApi::fetchSaleReturnsListWithError("R-12", r, ignore<SaleReturnsListResult>()); },
         "GET", "/api/sale-returns.php", "page=1&per_page=20&q=R-12", {}, accept},
        {"returnable lines",
         [](QObject* r) { SaleReturnsApi::fetchSaleReturnEligible(8, r, ignore<SaleReturnEligibleResult>()); }, "GET",
         "/api/sale-returns.php", "sale_id=8", {}, accept},
        {"create return",
         [](QObject* r) {
             // The restock flag travels as the number 0 and not as false, and the two are
             // different values when JSON objects are compared. The fractional quantity 1.5 and
             // the accented note must also arrive intact.
             SaleReturnsApi::createSaleReturn(8, "damaged", "carton abîmé",
                                              {jsonObject(R"({"sale_item_id":1,"quantity":1.5})")}, "cash", false, r,
                                              ignore<ApiActionResult>());
         },
         "POST", "/api/sale-returns.php", "",
         jsonObject(R"({"sale_id":8,"reason":"damaged","notes":"carton abîmé",
             "items":[{"sale_item_id":1,"quantity":1.5}],"refund_method":"cash","restock":0})"),
         contentType},
    };
}

// These requests expect neither JSON header. One path serves all of them, and the action
// parameter, which comes first in the query, picks between overview, list and detail.
std::vector<SalesWireCase> registerCases() {
    // Used by the overview row that also asks for meta. It fixes the order: action, then meta,
    // then the date range, the shop and the status.
    CashRegisterFilters filters;
    filters.dateFrom = "2026-01-01";
    filters.dateTo = "2026-01-31";
    filters.shopId = 4;
    filters.status = "closed";
    // An empty {} for the filters means default filters, which add nothing: the overview then
    // sends action=overview alone. The sessions list adds its page and a page size of 20.
    return {
        {"overview", [](QObject* r) { CashRegisterApi::fetchCashRegisterOverview({}, false, r, ignore<CashRegisterOverviewFetch>()); },
         "GET", "/api/pos-cash-register.php", "action=overview", {}, none},
        {"overview with meta and filters",
         [filters](QObject* r) {
             CashRegisterApi::fetchCashRegisterOverview(filters, true, r, ignore<CashRegisterOverviewFetch>());
         },
         "GET", "/api/pos-cash-register.php",
         "action=overview&meta=1&date_from=2026-01-01&date_to=2026-01-31&shop_id=4&status=closed", {}, none},
        {"sessions page 3",
         [](QObject* r) { CashRegisterApi::fetchCashRegisterSessions({}, 3, r, ignore<CashRegisterSessionsResult>()); },
         "GET", "/api/pos-cash-register.php", "action=list&page=3&per_page=20", {}, none},
        {"session detail",
         [](QObject* r) { CashRegisterApi::fetchCashRegisterDetail(11, r, ignore<CashRegisterDetailResult>()); },
         "GET", "/api/pos-cash-register.php", "action=detail&id=11", {}, none},
    };
}

// Reads and the cancellation expect Accept with an empty body; rows that send a body expect the
// JSON content type instead. Cancelling puts the id in the query, whereas a payment puts it in the
// body as invoice_id.
std::vector<SalesWireCase> invoiceCases() {
    using L = FetchResult<InvoicesListResult>;
    // The type is assigned before the search text, yet the expected query has q=Dupont before
    // type=quote. The order on the wire belongs to the request builder, not to the caller.
    InvoicesFilters quotes;
    quotes.type = "quote";
    quotes.q = "Dupont";
    return {
        {"invoices page 2", [](QObject* r) { InvoicesApi::fetchInvoicesListWithError({}, 2, false, r, ignore<L>()); },
         "GET", "/api/invoices.php", "page=2&per_page=20", {}, accept},
        {"invoices meta and filters",
         [quotes](QObject* r) { InvoicesApi::fetchInvoicesListWithError(quotes, 1, true, r, ignore<L>()); }, "GET",
         "/api/invoices.php", "page=1&per_page=20&meta=1&q=Dupont&type=quote", {}, accept},
        {"invoice detail",
         [](QObject* r) { InvoicesApi::fetchInvoiceDetail(5, r, ignore<std::optional<InvoiceDetailResult>>()); },
         "GET", "/api/invoices.php", "id=5", {}, accept},
        {"invoice creation",
         [](QObject* r) {
             // An id of 0 means a new invoice: action "create" is added to the caller's map and no
             // id is sent.
             InvoicesApi::saveInvoice(0, jsonObject(R"({"type":"invoice","total":12.5})"), r, ignore<ApiActionResult>());
         },
         "POST", "/api/invoices.php", "", jsonObject(R"({"type":"invoice","total":12.5,"action":"create"})"),
         contentType},
        {"invoice update replaces action and id",
         [](QObject* r) {
             // The map deliberately brings its own action "x" and id 3. Both must be overwritten
             // by "update" and the 12 passed as argument, while the unrelated status key is kept.
             // Merging in the opposite order would let the map pick the wrong invoice.
             InvoicesApi::saveInvoice(12, jsonObject(R"({"action":"x","id":3,"status":"sent"})"), r,
                                      ignore<ApiActionResult>());
         },
         "POST", "/api/invoices.php", "", jsonObject(R"({"action":"update","id":12,"status":"sent"})"), contentType},
        {"invoice payment",
         [](QObject* r) { InvoicesApi::recordInvoicePayment(5, 40.0, "card", "acompte", r, ignore<ApiActionResult>()); },
         "POST", "/api/invoices.php", "",
         jsonObject(R"({"action":"payment","invoice_id":5,"amount":40,"payment_method":"card","note":"acompte"})"),
         contentType},
        {"invoice cancel", [](QObject* r) { InvoicesApi::deleteInvoice(5, r, ignore<ApiActionResult>()); }, "DELETE",
         "/api/invoices.php", "id=5", {}, accept},
        {"invoices from sales",
         [](QObject* r) { InvoicesApi::generateInvoicesFromSales({3, 4}, r, ignore<ApiActionResult>()); }, "POST",
         "/api/invoices-from-sales.php", "", jsonObject(R"({"sale_ids":[3,4]})"), contentType},
    };
}

// Most writes here expect only the JSON content type. The portal password and order status rows
// expect Accept as well, hence both.
std::vector<SalesWireCase> customerCases() {
    using L = FetchResult<CustomersListResult>;
    using A = ApiActionResult;
    // Paired with the optional arguments that follow the callback: 30 replaces the usual page size
    // of 20 and true adds meta=1. The result is page=1&per_page=30&meta=1&has_balance=1.
    CustomersFilters debtors;
    debtors.hasBalance = "1";
    // The "0" in hasCredit is text, not a number, so it counts as a set filter and must be sent as
    // has_credit=0. Treating it as unset would drop the condition.
    CustomersFilters active;
    active.q = "Lima";
    active.status = "active";
    active.hasCredit = "0";
    // Empty text is not handled the same way everywhere. A customer payment keeps a blank note in
    // the body, but a loyalty adjustment drops a blank description and a campaign drops a blank
    // subject. For saves, -1 counts as a new customer: "create" replaces the caller's action and
    // no id is sent, while 7 gives "update" with id 7.
    return {
        {"customers page 2", [](QObject* r) { CustomersApi::fetchCustomersListWithError({}, 2, r, ignore<L>()); },
         "GET", "/api/customers.php", "page=2&per_page=20", {}, accept},
        {"debtors", [debtors](QObject* r) { CustomersApi::fetchCustomersListWithError(debtors, 1, r, ignore<L>(), 30, true); },
         "GET", "/api/customers.php", "page=1&per_page=30&meta=1&has_balance=1", {}, accept},
        {"customers filters in order",
         [active](QObject* r) { CustomersApi::fetchCustomersListWithError(active, 1, r, ignore<L>()); }, "GET",
         "/api/customers.php", "page=1&per_page=20&q=Lima&status=active&has_credit=0", {}, accept},
        {"customer detail",
         [](QObject* r) { CustomersApi::fetchCustomerDetail(7, r, ignore<std::optional<CustomerDetailResult>>()); },
         "GET", "/api/customers.php", "id=7", {}, accept},
        {"customer creation with a negative id",
         [](QObject* r) { CustomersApi::saveCustomer(-1, jsonObject(R"({"first_name":"Ana","action":"x"})"), r, ignore<A>()); },
         "POST", "/api/customers.php", "", jsonObject(R"({"first_name":"Ana","action":"create"})"), contentType},
        {"customer update",
         [](QObject* r) { CustomersApi::saveCustomer(7, jsonObject(R"({"first_name":"Ana"})"), r, ignore<A>()); },
         "POST", "/api/customers.php", "", jsonObject(R"({"first_name":"Ana","action":"update","id":7})"),
         contentType},
        {"customer payment", [](QObject* r) { CustomersApi::recordCustomerPayment(7, "", 25.5, r, ignore<A>()); },
         "POST", "/api/customers.php", "",
         jsonObject(R"({"action":"payment","customer_id":7,"amount":25.5,"note":""})"), contentType},
        {"customer deletion", [](QObject* r) { CustomersApi::deleteCustomer(7, r, ignore<A>()); }, "DELETE",
         "/api/customers.php", "id=7", {}, accept},
        {"portal password", [](QObject* r) { CustomersApi::customerPortalAction(7, "s3cret!", r, ignore<A>()); },
         "POST", "/api/customer-portal.php", "",
         jsonObject(R"({"action":"set_password","customer_id":7,"password":"s3cret!"})"), both},
        {"loyalty", [](QObject* r) { CustomersApi::fetchLoyaltyWithError(r, ignore<LoyaltyResult>()); }, "GET",
         "/api/loyalty.php", "", {}, accept},
        {"loyalty adjustment without description",
         [](QObject* r) { CustomersApi::adjustLoyaltyPoints(7, -20, "", r, ignore<A>()); }, "POST",
         "/api/loyalty.php", "", jsonObject(R"({"action":"adjust_points","customer_id":7,"points":-20})"),
         contentType},
        {"loyalty adjustment with description",
         [](QObject* r) { CustomersApi::adjustLoyaltyPoints(7, 50, "Geste", r, ignore<A>()); }, "POST",
         "/api/loyalty.php", "",
         jsonObject(R"({"action":"adjust_points","customer_id":7,"points":50,"description":"Geste"})"), contentType},
        {"loyalty programme",
         [](QObject* r) { CustomersApi::saveLoyaltyProgram("Programme fidélité", 1, 0.01, r, ignore<A>()); }, "POST",
         "/api/loyalty.php", "",
         jsonObject(R"({"action":"save_program","name":"Programme fidélité","points_per_currency":1,
             "currency_value_per_point":0.01})"),
         contentType},
        {"orders first page",
         [](QObject* r) { CustomersApi::fetchCustomerOrdersWithError("", std::nullopt, r, ignore<CustomerOrdersResult>()); },
         "GET", "/api/customer-orders.php", "page=1", {}, accept},
        {"orders searched by status",
         [](QObject* r) { CustomersApi::fetchCustomerOrdersWithError("bob", QString("ready"), r, ignore<CustomerOrdersResult>()); },
         "GET", "/api/customer-orders.php", "page=1&q=bob&status=ready", {}, accept},
        {"order status",
         [](QObject* r) { CustomersApi::updateCustomerOrderStatus(3, "ready", r, ignore<CustomerOrderStatusResult>()); },
         "POST", "/api/customer-orders.php", "", jsonObject(R"({"action":"update_status","id":3,"status":"ready"})"),
         both},
        {"campaigns",
         [](QObject* r) { CustomersApi::fetchMarketingCampaignsWithError(r, ignore<MarketingCampaignsResult>()); },
         "GET", "/api/marketing-campaigns.php", "", {}, accept},
        {"sms campaign without subject",
         [](QObject* r) { CustomersApi::createMarketingCampaign("Soldes", "sms", "-20 %", "", r, ignore<A>()); },
         "POST", "/api/marketing-campaigns.php", "",
         jsonObject(R"({"action":"create","name":"Soldes","type":"sms","content":"-20 %"})"), contentType},
        {"email campaign",
         [](QObject* r) { CustomersApi::createMarketingCampaign("Soldes", "email", "<p>x</p>", "Promo", r, ignore<A>()); },
         "POST", "/api/marketing-campaigns.php", "",
         jsonObject(R"({"action":"create","name":"Soldes","type":"email","content":"<p>x</p>","subject":"Promo"})"),
         contentType},
        {"campaign send", [](QObject* r) { CustomersApi::marketingCampaignAction(4, r, ignore<A>()); }, "POST",
         "/api/marketing-campaigns.php", "", jsonObject(R"({"action":"send","id":4})"), contentType},
    };
}

// Saving an account adds an action that depends on the id: 0 gives account_create without an id,
// 12 gives account_update with id 12. Saving an expense adds nothing, so its body must equal the
// map it was given.
std::vector<SalesWireCase> accountingCases() {
    using D = FetchResult<AccountingDashboardResult>;
    using E = FetchResult<ExpensesListResult>;
    using A = ApiActionResult;
    // For the first dashboard load, where both flags are set. The expected query puts meta=1 and
    // trial_balance=1 after the paging and before shop_id=4 and journal_type=sales.
    AccountingFilters filters;
    filters.shopId = 4;
    filters.journalType = "sales";
    // For expenses, the category "all" stands for no filter and must not reach the query, whereas
    // "rent" is sent as category=rent. The search text comes before the category on the wire
    // although the function takes them the other way round.
    return {
        {"dashboard page 3",
         [](QObject* r) { AccountingApi::fetchAccountingDashboardWithError({}, 3, false, r, ignore<D>()); }, "GET",
         "/api/accounting.php", "page=3&per_page=20", {}, accept},
        {"dashboard first load",
         [filters](QObject* r) { AccountingApi::fetchAccountingDashboardWithError(filters, 1, true, r, ignore<D>(), true); },
         "GET", "/api/accounting.php", "page=1&per_page=20&meta=1&trial_balance=1&shop_id=4&journal_type=sales", {},
         accept},
        {"journal entry",
         [](QObject* r) { AccountingApi::fetchJournalEntryDetail(9, r, ignore<std::optional<JournalEntryDetailResult>>()); },
         "GET", "/api/accounting.php", "id=9", {}, accept},
        {"journal entry save",
         [](QObject* r) {
             // The caller's action "x" must be replaced by "journal". The empty lines array stays
             // in the body, so this call is expected to pass it on and not to reject it.
             AccountingApi::saveJournalEntry(jsonObject(R"({"action":"x","entry_date":"2026-01-05","lines":[]})"), r,
                                             ignore<A>());
         },
         "POST", "/api/accounting.php", "", jsonObject(R"({"action":"journal","entry_date":"2026-01-05","lines":[]})"),
         contentType},
        {"account creation",
         [](QObject* r) { AccountingApi::saveAccount(0, jsonObject(R"({"code":"512","is_active":true})"), r, ignore<A>()); },
         "POST", "/api/accounting.php", "", jsonObject(R"({"code":"512","is_active":true,"action":"account_create"})"),
         contentType},
        {"account update",
         [](QObject* r) { AccountingApi::saveAccount(12, jsonObject(R"({"code":"512"})"), r, ignore<A>()); }, "POST",
         "/api/accounting.php", "", jsonObject(R"({"code":"512","action":"account_update","id":12})"), contentType},
        {"expenses all categories",
         [](QObject* r) { AccountingApi::fetchExpensesListWithError("all", 1, "", r, ignore<E>()); }, "GET",
         "/api/expenses.php", "page=1&per_page=20", {}, accept},
        {"expenses searched in a category",
         [](QObject* r) { AccountingApi::fetchExpensesListWithError("rent", 2, "loyer", r, ignore<E>(), true); },
         "GET", "/api/expenses.php", "page=2&per_page=20&meta=1&q=loyer&category=rent", {}, accept},
        {"expense save keeps the map",
         [](QObject* r) { AccountingApi::saveExpense(jsonObject(R"({"category":"rent","amount":800})"), r, ignore<A>()); },
         "POST", "/api/expenses.php", "", jsonObject(R"({"category":"rent","amount":800})"), contentType},
        {"expense deletion", [](QObject* r) { AccountingApi::deleteExpense(3, r, ignore<A>()); }, "DELETE",
         "/api/expenses.php", "id=3", {}, accept},
        {"commissions", [](QObject* r) { AccountingApi::fetchCommissionsWithError(r, ignore<CommissionsResult>()); },
         "GET", "/api/commissions.php", "", {}, accept},
        {"commission paid", [](QObject* r) { AccountingApi::markCommissionPaid(6, r, ignore<A>()); }, "POST",
         "/api/commissions.php", "", jsonObject(R"({"id":6})"), contentType},
    };
}

// Runs the tables above on the shared fixture, so that a new operation needs only a new row and no
// new test code.
class WireTest : public SalesApiTest {
protected:
    // Plays the rows one after another against the fake backend and compares the recorded request
    // with the row. The rows share one client and its caches, as the fixture resets these only
    // between tests; a row should not depend on a clean cache.
    void check(const std::vector<SalesWireCase>& cases) {
        // Done once, before the first request, because the client reads the stored session on
        // first use. The cookie expected further down is this call's default value.
        signedIn();
        for (const SalesWireCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Has to come before the request starts. waitForRequests counts what the backend holds
            // in all, so a leftover from the previous row would satisfy the wait at once and be
            // compared with the wrong expectations.
            backend.clearRequests();
            c.start(&receiver);
            // The request is asynchronous, so its arrival must be awaited. An assertion is used
            // because there would be nothing to read below; it leaves check(), so the remaining
            // rows are skipped after a timeout, while a failed EXPECT lets them run.
            ASSERT_TRUE(waitForRequests(1));
            const RecordedRequest rec = backend.last();
            EXPECT_EQ(rec.method, c.method);
            EXPECT_EQ(rec.path, c.path);
            // The encoded form keeps spaces as sent and the parameters in their order, which a
            // comparison of decoded pairs could hide.
            EXPECT_EQ(rec.query.query(QUrl::FullyEncoded), c.query);
            // Bodies are compared as parsed objects, so key order and spacing do not matter, but
            // missing or extra keys do. The raw bytes are printed on failure.
            if (c.body) EXPECT_EQ(rec.json(), *c.body) << rec.body.constData();
            else EXPECT_TRUE(rec.body.isEmpty()) << rec.body.constData();
            // Accept must match exactly, and a missing header reads as empty. The content type is
            // matched by its start only, so a charset suffix is accepted.
            EXPECT_EQ(rec.header("accept"), (c.json & accept) ? QByteArray("application/json") : QByteArray());
            EXPECT_EQ(rec.header("content-type").startsWith("application/json"), (c.json & contentType) != 0);
            // An exact match, so a second cookie next to the session would fail too.
            EXPECT_EQ(rec.header("cookie"), QByteArray("PHPSESSID=tenant1"));
            // With only a session cookie stored, the remember and device headers must be absent or
            // empty.
            EXPECT_TRUE(rec.header("x-corvanta-remember").isEmpty());
            EXPECT_TRUE(rec.header("x-corvanta-device").isEmpty());
        }
    }
};
} // namespace

// Each test gets a fresh fixture, so a failure or cached data in one table does not carry over to
// the next.
TEST_F(WireTest, PointOfSale) { check(posCases()); }
TEST_F(WireTest, SalesAndReturns) { check(salesCases()); }
TEST_F(WireTest, CashRegister) { check(registerCases()); }
TEST_F(WireTest, Invoices) { check(invoiceCases()); }
TEST_F(WireTest, CustomersLoyaltyOrdersCampaigns) { check(customerCases()); }
TEST_F(WireTest, AccountingExpensesCommissions) { check(accountingCases()); }
