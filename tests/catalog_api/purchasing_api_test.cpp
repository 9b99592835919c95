// Goods receipts, put-away, reorder, production orders, suppliers, purchase
// orders and the generic resource calls.
#include "catalog_fixture.h"
#include "services/api/logistics_api.h"
#include "services/api/purchases_api.h"
#include "services/api/resource_api.h"
#include "services/api/suppliers_api.h"

class PurchasingApiTest : public CatalogApiTest {};

// Table test of outgoing requests. A row gives a name, the call to make, then the expected method,
// path, query and JSON body, followed by two flags. The second flag is true in exactly the rows
// that have a body. The then<T>(d) wrapper adapts each call's own result type to the common
// callback, which lets calls with different results share one table.
TEST_F(PurchasingApiTest, EveryOperationSendsItsRequest) {
    signIn();
    // Used by the receipt and the purchase order rows. The array must come out unchanged under
    // "items". In the receipt rows, warehouse 0 means no warehouse and leaves warehouse_id out,
    // while 2 is sent.
    const QJsonArray lines = QJsonDocument::fromJson(R"([{"product_id": 4, "quantity": 2}])").array();
    // Holds only the form's fields. saveSupplier has to add "action" itself, and "id" when
    // updating: id 0 gives a create without an id, id 9 an update with it.
    const QJsonObject supplier = jsonObject(R"({"name": "Dupont", "email": "a@b.c"})");
    expectWire({
        {"receipts", [](QObject* r, Done d) { LogisticsApi::fetchGrnListWithError(r, then<GrnListResult>(d)); }, "GET",
         "/api/grn.php", {}, std::nullopt, true, false},
        {"receipt", [](QObject* r, Done d) { LogisticsApi::fetchGrnDetail(3, r, then<GrnDetailResult>(d)); }, "GET",
         "/api/grn.php", {{"id", "3"}}, std::nullopt, true, false},
        {"eligible lines",
         [](QObject* r, Done d) { LogisticsApi::fetchGrnEligible(5, r, then<GrnEligibleResult>(d)); }, "GET",
         "/api/grn.php", {{"purchase_order_id", "5"}}, std::nullopt, true, false},
        {"create receipt, warehouse 0",
         [lines](QObject* r, Done d) { LogisticsApi::createGrn(lines, 5, r, then<ApiActionResult>(d), 0); }, "POST",
         "/api/grn.php", {},
         jsonObject(R"({"action": "create", "purchase_order_id": 5, "items": [{"product_id": 4, "quantity": 2}]})"),
         true, true},
        {"create receipt into a warehouse",
         [lines](QObject* r, Done d) { LogisticsApi::createGrn(lines, 5, r, then<ApiActionResult>(d), 2); }, "POST",
         "/api/grn.php", {},
         jsonObject(R"({"action": "create", "purchase_order_id": 5, "warehouse_id": 2,
                        "items": [{"product_id": 4, "quantity": 2}]})"),
         true, true},
        {"complete receipt", [](QObject* r, Done d) { LogisticsApi::completeGrn(3, r, then<ApiActionResult>(d)); },
         "POST", "/api/grn.php", {}, jsonObject(R"({"action": "complete", "id": 3})"), true, true},
        {"put-away lists",
         [](QObject* r, Done d) { LogisticsApi::fetchPutawayListWithError(r, then<PutawayListResult>(d)); }, "GET",
         "/api/putaway.php", {}, std::nullopt, true, false},
        {"put-away list",
         [](QObject* r, Done d) { LogisticsApi::fetchPutawayDetail(8, r, then<PutawayDetailResult>(d)); }, "GET",
         "/api/putaway.php", {{"id", "8"}}, std::nullopt, true, false},
        {"start put-away",
         [](QObject* r, Done d) {
             // The two empty optionals are the destination bin and the item, in that order, and
             // leave their keys out of the body. The next row passes 0 as the bin and expects
             // destination_bin_id 0 to be sent, so for bins zero is a real value and only an empty
             // optional means none.
             LogisticsApi::putawayAction("start", std::nullopt, std::nullopt, 8, r, then<ApiActionResult>(d));
         },
         "POST", "/api/putaway.php", {}, jsonObject(R"({"action": "start", "id": 8})"), true, true},
        {"put item into bin 0",
         [](QObject* r, Done d) { LogisticsApi::putawayAction("put_item", 0, 4, 8, r, then<ApiActionResult>(d)); },
         "POST", "/api/putaway.php", {},
         jsonObject(R"({"action": "put_item", "id": 8, "item_id": 4, "destination_bin_id": 0})"), true, true},
        {"reorder, all shops",
         [](QObject* r, Done d) { LogisticsApi::fetchStockReorderWithError(0, "all", r, then<StockReorderResult>(d)); },
         "GET", "/api/stock-reorder.php", {{"status", "all"}}, std::nullopt, true, false},
        {"reorder, one shop",
         [](QObject* r, Done d) {
             // Shop 3 is sent as shop_id. In the row before, shop 0 stands for all shops and is
             // left out, while the status "all" is sent as it is.
             LogisticsApi::fetchStockReorderWithError(3, "pending", r, then<StockReorderResult>(d));
         },
         "GET", "/api/stock-reorder.php", {{"shop_id", "3"}, {"status", "pending"}}, std::nullopt, true, false},
        {"refresh, shop 0",
         [](QObject* r, Done d) {
             // Neither the empty id nor shop 0 may appear in the body, which leaves the action
             // alone. The "accept" row shows the order of the two trailing arguments: 11 is the id
             // and 3 the shop.
             LogisticsApi::stockReorderAction("refresh", r, then<ApiActionResult>(d), std::nullopt, 0);
         },
         "POST", "/api/stock-reorder.php", {}, jsonObject(R"({"action": "refresh"})"), true, true},
        {"accept",
         [](QObject* r, Done d) { LogisticsApi::stockReorderAction("accept", r, then<ApiActionResult>(d), 11, 3); },
         "POST", "/api/stock-reorder.php", {}, jsonObject(R"({"action": "accept", "id": 11, "shop_id": 3})"), true,
         true},
        {"production order status",
         [](QObject* r, Done d) {
             // The caller passes only the id and the new status. The "update_status" action is
             // added by the call.
             LogisticsApi::updateManufacturingOrderStatus(2, "done", r, then<ManufacturingOrderStatusResult>(d));
         },
         "POST", "/api/manufacturing-orders.php", {},
         jsonObject(R"({"action": "update_status", "id": 2, "status": "done"})"), true, true},
        {"suppliers, default",
         [](QObject* r, Done d) {
             // Empty parameters still send the paging defaults, page 1 with 20 per page, but no
             // filter keys.
             SuppliersApi::fetchSuppliersListWithError({}, r, then<FetchResult<SuppliersListResult>>(d));
         },
         "GET", "/api/suppliers.php", {{"page", "1"}, {"per_page", "20"}}, std::nullopt, true, false},
        {"suppliers, filtered",
         [](QObject* r, Done d) {
             // Supplier filters go out as given: the search text keeps its outer spaces, the
             // status "all" is sent, and "0" for has_email is a real choice rather than an unset
             // one. The purchases row further down differs, as it drops the status "all".
             SuppliersApi::fetchSuppliersListWithError(
                 {.filters = {.q = " du ", .status = "all", .hasEmail = "0", .hasPhone = "1"}, .page = 2, .perPage = 200},
                 r, then<FetchResult<SuppliersListResult>>(d));
         },
         "GET", "/api/suppliers.php",
         {{"page", "2"}, {"per_page", "200"}, {"q", " du "}, {"status", "all"}, {"has_email", "0"}, {"has_phone", "1"}},
         std::nullopt, true, false},
        {"supplier",
         [](QObject* r, Done d) {
             SuppliersApi::fetchSupplierDetailWithError(4, r, then<FetchResult<SupplierDetailResult>>(d));
         },
         "GET", "/api/suppliers.php", {{"id", "4"}}, std::nullopt, true, false},
        {"supplier form options",
         [](QObject* r, Done d) { SuppliersApi::fetchSuppliersFormMeta(r, then<SuppliersFormMetaResult>(d)); }, "GET",
         "/api/suppliers.php", {{"meta", "1"}}, std::nullopt, true, false},
        {"create supplier (id 0)",
         [supplier](QObject* r, Done d) { SuppliersApi::saveSupplier(0, supplier, r, then<ApiActionResult>(d)); },
         "POST", "/api/suppliers-crud.php", {},
         jsonObject(R"({"name": "Dupont", "email": "a@b.c", "action": "create"})"), false, true},
        {"update supplier",
         [supplier](QObject* r, Done d) { SuppliersApi::saveSupplier(9, supplier, r, then<ApiActionResult>(d)); },
         "POST", "/api/suppliers-crud.php", {},
         jsonObject(R"({"name": "Dupont", "email": "a@b.c", "action": "update", "id": 9})"), false, true},
        {"deactivate supplier",
         [](QObject* r, Done d) { SuppliersApi::deleteSupplier(9, r, then<ApiActionResult>(d)); }, "DELETE",
         "/api/suppliers-crud.php", {{"id", "9"}}, std::nullopt, true, false},
        {"supplier invoices, nothing set",
         [](QObject* r, Done d) {
             // An empty search text and an absent status leave their keys out, but page 1 is sent
             // all the same.
             SuppliersApi::fetchSupplierInvoicesWithError(r, then<SupplierInvoicesResult>(d), QString());
         },
         "GET", "/api/supplier-invoices.php", {{"page", "1"}}, std::nullopt, true, false},
        {"supplier invoices, overdue",
         [](QObject* r, Done d) {
             SuppliersApi::fetchSupplierInvoicesWithError(r, then<SupplierInvoicesResult>(d), "F-1", "overdue");
         },
         "GET", "/api/supplier-invoices.php", {{"page", "1"}, {"q", "F-1"}, {"status", "overdue"}}, std::nullopt, true,
         false},
        {"record supplier invoice",
         [](QObject* r, Done d) {
             // Here the caller builds the whole body, including "action", and it must arrive
             // unchanged. This differs from saveSupplier, which adds the action.
             SuppliersApi::saveSupplierInvoice({{"action", "create"}, {"supplier_id", 4}, {"total", 120.5}}, r,
                                               then<SupplierRecordResult>(d));
         },
         "POST", "/api/supplier-invoices.php", {},
         jsonObject(R"({"action": "create", "supplier_id": 4, "total": 120.5})"), true, true},
        {"record supplier payment",
         [](QObject* r, Done d) {
             SuppliersApi::saveSupplierPayment({{"action", "create"}, {"amount", 50}}, r, then<SupplierRecordResult>(d));
         },
         "POST", "/api/supplier-payments.php", {}, jsonObject(R"({"action": "create", "amount": 50})"), true, true},
        {"purchases, filtered",
         [](QObject* r, Done d) {
             // The status "all" and supplier 0 both mean no filter, so neither shows up in the
             // expected query, while shop 12, the date and the maximum do. withMeta becomes
             // meta=1.
             PurchasesApi::fetchPurchasesListWithError(
                 {.filters = {.q = "PO", .status = "all", .supplierId = 0, .shopId = 12, .dateFrom = "2026-01-01",
                              .maxTotal = "500"},
                  .page = 2, .perPage = 50, .withMeta = true},
                 r, then<FetchResult<PurchasesListResult>>(d));
         },
         "GET", "/api/purchases.php",
         {{"page", "2"}, {"per_page", "50"}, {"meta", "1"}, {"q", "PO"}, {"shop_id", "12"}, {"date_from", "2026-01-01"},
          {"max_total", "500"}},
         std::nullopt, true, false},
        {"purchases, next page",
         [](QObject* r, Done d) {
             // This shorter form takes the filters and a page number. The page size stays at 20
             // and no meta key is sent.
             PurchasesApi::fetchPurchasesList({.status = "draft"}, 3, r, then<std::optional<PurchasesListResult>>(d));
         },
         "GET", "/api/purchases.php", {{"page", "3"}, {"per_page", "20"}, {"status", "draft"}}, std::nullopt, true,
         false},
        {"purchase",
         [](QObject* r, Done d) {
             PurchasesApi::fetchPurchaseDetail(7, r, then<std::optional<PurchaseDetailResult>>(d));
         },
         "GET", "/api/purchases.php", {{"id", "7"}}, std::nullopt, true, false},
        {"create order, bare",
         [lines](QObject* r, Done d) {
             // Shop 0 and the unset expected date and notes must be left out of the body rather
             // than sent as zero or as empty texts.
             PurchasesApi::createPurchaseOrder({.items = lines, .orderDate = "2026-03-01", .shopId = 0, .supplierId = 4},
                                               r, then<ApiActionResult>(d));
         },
         "POST", "/api/purchases-crud.php", {},
         jsonObject(R"({"action": "create", "supplier_id": 4, "order_date": "2026-03-01",
                        "items": [{"product_id": 4, "quantity": 2}]})"),
         false, true},
        {"create order, full",
         [lines](QObject* r, Done d) {
             // With everything filled in, all optional keys appear. The initializers must keep the
             // order in which the struct declares its members, as C++ requires. The order of keys
             // in the expected JSON doesn't matter, because QJsonObject compares by key.
             PurchasesApi::createPurchaseOrder({.expectedDate = "2026-03-09", .items = lines, .notes = "vite",
                                                .orderDate = "2026-03-01", .shopId = 2, .supplierId = 4},
                                               r, then<ApiActionResult>(d));
         },
         "POST", "/api/purchases-crud.php", {},
         jsonObject(R"({"action": "create", "supplier_id": 4, "shop_id": 2, "order_date": "2026-03-01",
                        "expected_date": "2026-03-09", "notes": "vite", "items": [{"product_id": 4, "quantity": 2}]})"),
         false, true},
        {"order status",
         [](QObject* r, Done d) { PurchasesApi::updatePurchaseOrderStatus(7, "sent", r, then<ApiActionResult>(d)); },
         "POST", "/api/purchases-crud.php", {}, jsonObject(R"({"action": "status", "id": 7, "status": "sent"})"), false,
         true},
        {"cancel order", [](QObject* r, Done d) { PurchasesApi::cancelPurchaseOrder(7, r, then<ApiActionResult>(d)); },
         "DELETE", "/api/purchases-crud.php", {}, jsonObject(R"({"id": 7})"), false, true},
        {"resource list",
         [](QObject* r, Done d) {
             // The resource name is the file name placed after /api/. Names outside the accepted
             // set are covered by the next test.
             ResourceApi::fetchLot2ResourceList("invoice-templates.php", r, then<ResourceListResult>(d));
         },
         "GET", "/api/invoice-templates.php", {}, std::nullopt, true, false},
        {"resource bundle with query",
         [](QObject* r, Done d) {
             // Extra query entries go out untouched, so the status "all" is kept here.
             ResourceApi::fetchLot2ResourceBundle("supplier-payments.php", r, then<ResourceBundleResult>(d),
                                                  ApiQuery{{"supplier_id", "4"}, {"status", "all"}});
         },
         "GET", "/api/supplier-payments.php", {{"supplier_id", "4"}, {"status", "all"}}, std::nullopt, true, false},
        {"resource detail",
         [](QObject* r, Done d) {
             ResourceApi::fetchLot2ResourceDetail("integrations.php", 5, r, then<ResourceDetailResult>(d));
         },
         "GET", "/api/integrations.php", {{"id", "5"}}, std::nullopt, true, false},
        {"resource post",
         [](QObject* r, Done d) {
             // The action is part of the caller's body, as with invoices and payments.
             ResourceApi::postLot2Resource("integrations.php", {{"action", "toggle"}, {"id", 5}}, r,
                                           then<ResourcePostResult>(d));
         },
         "POST", "/api/integrations.php", {}, jsonObject(R"({"action": "toggle", "id": 5})"), true, true},
        {"resource delete",
         [](QObject* r, Done d) {
             // The id travels in the query of this DELETE, as it does for suppliers. Cancelling a
             // purchase order is the exception, since it sends the id in a JSON body.
             ResourceApi::deleteLot2Resource("exchange-rates.php", 5, r, then<ResourceDeleteResult>(d));
         },
         "DELETE", "/api/exchange-rates.php", {{"id", "5"}}, std::nullopt, true, false},
        {"conversion",
         [](QObject* r, Done d) {
             // The arguments are source currency, target currency and amount. The amount goes out
             // as "100.0", the form amountText gives a whole number.
             ResourceApi::convertExchangeRate(1, 2, 100, r, then<ExchangeRateConversionResult>(d));
         },
         "GET", "/api/exchange-rates.php",
         {{"convert", "1"}, {"from_currency_id", "1"}, {"to_currency_id", "2"}, {"amount", "100.0"}}, std::nullopt,
         true, false},
    });
    // Pins the text form of an amount: a fraction keeps its short form without binary noise such
    // as 0.1000000000000000055, and a whole number gets one decimal, so -3 becomes "-3.0".
    EXPECT_EQ(ResourceApi::amountText(0.1), "0.1");
    EXPECT_EQ(ResourceApi::amountText(12.345), "12.345");
    EXPECT_EQ(ResourceApi::amountText(-3), "-3.0");
}

TEST_F(PurchasingApiTest, UnknownResourcesAreRefusedWithoutSending) {
    signIn();
    // The name has to match a known resource exactly: a missing ending, other letter case, an
    // empty text and an existing but unlisted page are all refused. The last name would lead back
    // to shipments.php if the path were resolved, yet it is refused too, because the text itself
    // is compared.
    const QString names[] = {"../auth-me.php", "users.php", "integrations", "INTEGRATIONS.php", "", "x/../shipments.php"};
    for (const QString& name : names) {
        // awaitResult runs the call and waits for its callback, so a refusal must be reported
        // through the callback too. Otherwise the test would get no result here.
        const auto list = awaitResult<ResourceListResult>(
            [&](auto cb) { ResourceApi::fetchLot2ResourceList(name, &receiver, cb); });
        EXPECT_EQ(list->error.value_or(""), "Ressource inconnue") << name.toStdString();
        EXPECT_FALSE(list->data);
        const auto post = awaitResult<ResourcePostResult>(
            [&](auto cb) { ResourceApi::postLot2Resource(name, {{"action", "create"}}, &receiver, cb); });
        // Writes report a refusal with success set to false next to the same text that the reads
        // give.
        EXPECT_FALSE(post->success);
        EXPECT_EQ(post->error.value_or(""), "Ressource inconnue");
        const auto del = awaitResult<ResourceDeleteResult>(
            [&](auto cb) { ResourceApi::deleteLot2Resource(name, 1, &receiver, cb); });
        EXPECT_FALSE(del->success);
        const auto detail = awaitResult<ResourceDetailResult>(
            [&](auto cb) { ResourceApi::fetchLot2ResourceDetail(name, 1, &receiver, cb); });
        EXPECT_EQ(detail->error.value_or(""), "Ressource inconnue");
    }
    // Checked once after the loop, so it covers all four calls for each of the six names. A
    // refusal that came back from the backend would fail here.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(PurchasingApiTest, ResourceReadsAndWrites) {
    signIn();
    // The items field is the expected list size, with -1 for a result that has no list at all.
    // That keeps an empty list, which is a success, apart from a failure.
    struct ListCase {
        const char* body;
        int items;
        std::optional<QString> error;
    };
    // A single object under "data" becomes a list of one, and entries that aren't objects are
    // skipped, so the five-entry row gives 2. Missing data is an empty list, but data of an
    // unusable type is an error. A refusal shows the backend's own text if there is one and
    // "Erreur" otherwise.
    const ListCase lists[] = {
        {R"({"success": true, "data": {"id": 1}})", 1, std::nullopt},
        {R"({"success": true, "data": [{"id": 1}, 2, "x", {"id": 3}, null]})", 2, std::nullopt},
        {R"({"success": true})", 0, std::nullopt},
        {R"({"success": true, "data": "x"})", -1, "Connexion impossible."},
        {R"({"success": false})", -1, "Erreur"},
        {R"({"success": false, "error": "Module inactif"})", -1, "Module inactif"},
        {"<html>", -1, "Connexion impossible."},
    };
    for (const ListCase& c : lists) {
        answer("/api/shipments.php", c.body);
        const auto r = awaitResult<ResourceListResult>(
            [&](auto cb) { ResourceApi::fetchLot2ResourceList("shipments.php", &receiver, cb); });
        EXPECT_EQ(r->error, c.error) << c.body;
        // The size is read only when a list exists, since reading it from an empty optional would
        // be undefined behaviour.
        EXPECT_EQ(r->data ? int(r->data->size()) : -1, c.items) << c.body;
    }

    // Three odd fields at once: an empty list, a meta that is an array and a numeric currency. The
    // bundle must drop the meta and turn the currency into the text "5" without failing as a
    // whole.
    answer("/api/exchange-rates.php",
           R"({"success": true, "data": [], "meta": [1], "currency_symbol": 5})");
    auto bundle = awaitResult<ResourceBundleResult>(
        [&](auto cb) { ResourceApi::fetchLot2ResourceBundle("exchange-rates.php", &receiver, cb); });
    EXPECT_FALSE(bundle->meta);
    EXPECT_EQ(bundle->currency.value_or(""), "5");
    // The answer set above is still in place, so its empty data list is now read as a conversion.
    // No rate found is neither data nor an error, so callers have to check for both being absent.
    auto conversion = awaitResult<ExchangeRateConversionResult>(
        [&](auto cb) { ResourceApi::convertExchangeRate(1, 2, 10, &receiver, cb); });
    EXPECT_FALSE(conversion->data);
    EXPECT_FALSE(conversion->error);
    answer("/api/exchange-rates.php", R"({"success": true, "data": [{"result": 11.2}, {"result": 0}]})");
    conversion = awaitResult<ExchangeRateConversionResult>(
        [&](auto cb) { ResourceApi::convertExchangeRate(1, 2, 10, &receiver, cb); });
    // When the answer is a list, the first entry is the conversion: 11.2 and not the 0 that
    // follows it.
    EXPECT_DOUBLE_EQ(conversion->data->value("result").toDouble(), 11.2);

    // A detail needs an object. A list of plain numbers holds none, so the call reports an invalid
    // detail instead of an empty record.
    answer("/api/integrations.php", R"({"success": true, "data": [1, 2]})");
    const auto detail = awaitResult<ResourceDetailResult>(
        [&](auto cb) { ResourceApi::fetchLot2ResourceDetail("integrations.php", 5, &receiver, cb); });
    EXPECT_EQ(detail->error.value_or(""), "Détail invalide");

    // The id is expected apart from success, because the two are independent in the answer.
    struct PostCase {
        const char* body;
        bool success;
        std::optional<qint64> id;
    };
    // An id may come as a number or as text, but 42.5 is not whole and gives no id instead of
    // being cut to 42. The save itself still counts as successful. In the last row the id 1 is
    // kept although the backend refused the record.
    const PostCase posts[] = {
        {R"({"success": true, "data": {"id": 42}})", true, 42},
        {R"({"success": true, "data": {"id": "42"}})", true, 42},
        {R"({"success": true, "data": {"id": 42.5}})", true, std::nullopt},
        {R"({"success": true})", true, std::nullopt},
        {R"({"success": false, "error": "Montant requis", "data": {"id": 1}})", false, 1},
    };
    for (const PostCase& c : posts) {
        answer("/api/supplier-payments.php", c.body);
        const auto r = awaitResult<SupplierRecordResult>(
            [&](auto cb) { SuppliersApi::saveSupplierPayment({{"amount", 1}}, &receiver, cb); });
        EXPECT_EQ(r->success, c.success) << c.body;
        EXPECT_EQ(r->id, c.id) << c.body;
    }
}

// No signIn() here, so each of these calls must stop before sending and report the ended session
// through its callback. The texts differ between the calls, in the full stop and in the added
// request to sign in again, and the exact wording is what is compared.
TEST_F(PurchasingApiTest, SignedOutTexts) {
    const auto list = awaitResult<ResourceListResult>(
        [&](auto cb) { ResourceApi::fetchLot2ResourceList("shipments.php", &receiver, cb); });
    EXPECT_EQ(list->error.value_or(""), "Session expirée.");
    const auto status = awaitResult<ManufacturingOrderStatusResult>(
        [&](auto cb) { LogisticsApi::updateManufacturingOrderStatus(1, "done", &receiver, cb); });
    EXPECT_EQ(status->error.value_or(""), "Session expirée.");
    const auto suppliers = awaitResult<FetchResult<SuppliersListResult>>(
        [&](auto cb) { SuppliersApi::fetchSuppliersListWithError({}, &receiver, cb); });
    // The supplier list adds the request to sign in again, unlike the supplier invoices checked
    // next.
    EXPECT_EQ(suppliers->error.value_or(""), "Session expirée. Reconnectez-vous.");
    const auto invoices = awaitResult<SupplierInvoicesResult>(
        [&](auto cb) { SuppliersApi::fetchSupplierInvoicesWithError(&receiver, cb); });
    EXPECT_EQ(invoices->error.value_or(""), "Session expirée.");
    const auto meta =
        awaitResult<SuppliersFormMetaResult>([&](auto cb) { SuppliersApi::fetchSuppliersFormMeta(&receiver, cb); });
    EXPECT_EQ(meta->error.value_or(""), "Session expirée");
    const auto grn =
        awaitResult<ApiActionResult>([&](auto cb) { LogisticsApi::completeGrn(1, &receiver, cb); });
    EXPECT_EQ(grn->error.value_or(""), "Session expirée");
    const auto detail = awaitResult<std::optional<PurchaseDetailResult>>(
        [&](auto cb) { PurchasesApi::fetchPurchaseDetail(1, &receiver, cb); });
    // This call returns a bare optional, so an ended session shows up only as an empty result,
    // with no text to display.
    EXPECT_FALSE(detail->has_value());
    // Has to stand before the generic write below, which does send a request.
    EXPECT_TRUE(backend.requests().isEmpty());

    // The generic write goes out anyway, without a cookie.
    const auto post = awaitResult<ResourcePostResult>(
        [&](auto cb) { ResourceApi::postLot2Resource("shipments.php", {}, &receiver, cb); });
    // An ASSERT, because last() on the next line needs at least one recorded request.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty());
    EXPECT_FALSE(post->success);
}

TEST_F(PurchasingApiTest, ReceiptsPutAwayAndReorder) {
    signIn();
    // The order, its lines and the warehouses arrive together in one answer and are checked as
    // three separate fields of the result.
    answer("/api/grn.php", R"({"success": true, "data": {"purchase_order": {"id": 5, "order_number": "PO-5"},
        "items": [{"id": 1, "remaining": "3"}], "warehouses": [{"id": 2}]}})");
    const auto eligible =
        awaitResult<GrnEligibleResult>([&](auto cb) { LogisticsApi::fetchGrnEligible(5, &receiver, cb); });
    EXPECT_EQ(eligible->purchaseOrder->value("order_number").toString(), "PO-5");
    EXPECT_EQ(eligible->items.size(), 1);
    EXPECT_EQ(eligible->warehouses.size(), 1);

    answer("/api/grn.php", R"({"success": true, "data": {"putaway_list_id": 14}})");
    const auto completed = awaitResult<ApiActionResult>([&](auto cb) { LogisticsApi::completeGrn(3, &receiver, cb); });
    EXPECT_TRUE(completed->success);
    // Completing a receipt hands the answer's data through to the caller, which is how the id of
    // the put-away list, 14 here, becomes available.
    EXPECT_EQ(completed->data->value("putaway_list_id").toInt(), 14);

    // An empty body with status 200 is a failure despite the good status. The read reports a
    // general network text, while the write further down names the empty answer and its status.
    answerRaw("/api/grn.php", "", 200);
    const auto emptyRead = awaitResult<GrnListResult>([&](auto cb) { LogisticsApi::fetchGrnListWithError(&receiver, cb); });
    EXPECT_EQ(emptyRead->error.value_or(""), "Erreur réseau");
    answerRaw("/api/putaway.php", "", 200);
    // The action "complete" names only the list, 8. The two empty optionals are the bin and the
    // item.
    const auto emptyWrite = awaitResult<ApiActionResult>(
        [&](auto cb) { LogisticsApi::putawayAction("complete", std::nullopt, std::nullopt, 8, &receiver, cb); });
    EXPECT_EQ(emptyWrite->error.value_or(""), "Réponse vide du serveur (200)");

    // The list record and the progress are single objects, while items and bins are arrays. The
    // result keeps the four apart.
    answer("/api/putaway.php", R"({"success": true, "data": {"list": {"id": 8}, "progress": {"done": 1, "total": 3},
        "items": [{"id": 4}], "bins": [{"id": 1}, {"id": 2}]}})");
    const auto putaway =
        awaitResult<PutawayDetailResult>([&](auto cb) { LogisticsApi::fetchPutawayDetail(8, &receiver, cb); });
    EXPECT_EQ(putaway->list->value("id").toInt(), 8);
    EXPECT_EQ(putaway->progress->value("total").toInt(), 3);
    EXPECT_EQ(putaway->bins.size(), 2);

    // The asked field is the shop passed to the call, and shop is the one reported in the result.
    // They are separate because the answer may name another shop or none.
    struct Case {
        const char* body;
        qint64 asked;
        QString currency;
        qint64 shop;
        std::optional<QString> error;
    };
    // The shop comes from the answer when it can be read, as with the text "4". If it is absent or
    // unreadable, as with "x", the requested shop is used. A refused request reports shop 0 even
    // though 3 was asked for. The currency is the euro sign unless the answer names one.
    const Case cases[] = {
        {R"({"success": true, "data": {"items": [{"id": 1}]}})", 0, "€", 0, std::nullopt},
        {R"({"success": true, "data": {"shop_id": "4", "currency_symbol": "TL"}})", 0, "TL", 4, std::nullopt},
        {R"({"success": true, "data": {"shop_id": "x"}})", 3, "€", 3, std::nullopt},
        {R"({"success": false, "error": "Refusé"})", 3, "€", 0, "Refusé"},
    };
    for (const Case& c : cases) {
        answer("/api/stock-reorder.php", c.body);
        const auto r = awaitResult<StockReorderResult>(
            [&](auto cb) { LogisticsApi::fetchStockReorderWithError(c.asked, "all", &receiver, cb); });
        EXPECT_EQ(r->currencySymbol, c.currency) << c.body;
        EXPECT_EQ(r->shopId, c.shop) << c.body;
        EXPECT_EQ(r->error, c.error) << c.body;
    }

    // Data that isn't an object is dropped without turning the success into a failure, and the
    // backend's message still reaches the caller.
    answer("/api/manufacturing-orders.php", R"({"success": true, "data": [1, 2], "message": "ok"})");
    auto mo = awaitResult<ManufacturingOrderStatusResult>(
        [&](auto cb) { LogisticsApi::updateManufacturingOrderStatus(2, "done", &receiver, cb); });
    EXPECT_TRUE(mo->success);
    EXPECT_FALSE(mo->data);
    EXPECT_EQ(mo->message.value_or(""), "ok");
    // An HTML error page can't be parsed as JSON, so the result is a failure with the connection
    // text and not the status 500.
    answerRaw("/api/manufacturing-orders.php", "<html>", 500);
    mo = awaitResult<ManufacturingOrderStatusResult>(
        [&](auto cb) { LogisticsApi::updateManufacturingOrderStatus(2, "done", &receiver, cb); });
    EXPECT_FALSE(mo->success);
    EXPECT_EQ(mo->error.value_or(""), "Connexion impossible.");
}

TEST_F(PurchasingApiTest, SupplierRecordsAndTexts) {
    signIn();
    // Mixes numbers and number texts on purpose. The numeric currency 36 must become the text
    // "36", the id and the counts come as texts, and "1520,75" uses a decimal comma and must be
    // read as 1520.75.
    answer("/api/suppliers.php", R"({"success": true, "data": {
        "currency_symbol": 36, "suppliers": [{"id": "1", "name": "Dupont"}],
        "stats": {"total": "3", "active": 2, "with_contact": "1", "total_purchases": "1520,75"},
        "pagination": {"total": "40"}}})");
    auto list = awaitResult<FetchResult<SuppliersListResult>>(
        [&](auto cb) { SuppliersApi::fetchSuppliersListWithError({}, &receiver, cb); });
    // An ASSERT, since the checks that follow read through the optional.
    ASSERT_TRUE(list->data);
    EXPECT_EQ(list->data->currencySymbol, "36");
    EXPECT_EQ(list->data->suppliers.size(), 1);
    EXPECT_EQ(list->data->stats.total, 3);
    EXPECT_EQ(list->data->stats.withContact, 1);
    EXPECT_DOUBLE_EQ(list->data->stats.totalPurchases, 1520.75);
    EXPECT_EQ(list->data->pagination.total, 40);
    // The page count is taken from the answer and defaults to 1 when absent. It is not worked out
    // from the total, as 40 entries at 20 per page would give 2.
    EXPECT_EQ(list->data->pagination.totalPages, 1);

    // Success without "data" is not an error for this list. It gives a result filled with
    // defaults, the euro sign and one page.
    answer("/api/suppliers.php", R"({"success": true})");
    list = awaitResult<FetchResult<SuppliersListResult>>(
        [&](auto cb) { SuppliersApi::fetchSuppliersListWithError({}, &receiver, cb); });
    EXPECT_EQ(list->data->currencySymbol, "€");
    EXPECT_EQ(list->data->pagination.totalPages, 1);

    // Body, HTTP status and expected text. A body that isn't JSON, a refusal without a text and a
    // field of the wrong type each have their own wording. In the last row the number under
    // "stats" makes the whole answer unusable instead of leaving the stats at zero.
    const std::tuple<QByteArray, int, const char*> failures[] = {
        {"<html>", 500, "Réponse invalide"},
        {R"({"success": false})", 200, "Erreur serveur"},
        {R"({"success": true, "data": {"stats": 4}})", 200, "Connexion impossible."},
    };
    for (const auto& [body, status, error] : failures) {
        // answerRaw sends the bytes as they are with the given status, which the HTML row needs
        // because it isn't JSON.
        answerRaw("/api/suppliers.php", body, status);
        list = awaitResult<FetchResult<SuppliersListResult>>(
            [&](auto cb) { SuppliersApi::fetchSuppliersListWithError({}, &receiver, cb); });
        EXPECT_EQ(list->error.value_or(""), error) << body.toStdString();
    }

    // The options are nested under "data" here, where this call does not look for them. The result
    // still holds a meta object, only with empty lists.
    answer("/api/suppliers.php", R"({"success": true, "data": {"meta": {"countries": [{"id": 1}]}}})");
    auto meta = awaitResult<SuppliersFormMetaResult>([&](auto cb) { SuppliersApi::fetchSuppliersFormMeta(&receiver, cb); });
    ASSERT_TRUE(meta->meta);
    EXPECT_TRUE(meta->meta->countries.isEmpty()); // only the top-level options count
    // With the options at the top level the country is found, and a null list next to it does no
    // harm.
    answer("/api/suppliers.php", R"({"success": true, "meta": {"countries": [{"id": 1}], "currencies": null}})");
    meta = awaitResult<SuppliersFormMetaResult>([&](auto cb) { SuppliersApi::fetchSuppliersFormMeta(&receiver, cb); });
    EXPECT_EQ(meta->meta->countries.size(), 1);
    answerRaw("/api/suppliers.php", "<html>", 200);
    meta = awaitResult<SuppliersFormMetaResult>([&](auto cb) { SuppliersApi::fetchSuppliersFormMeta(&receiver, cb); });
    // The form options have their own wording for an unreadable answer, without the full stop used
    // by the supplier list.
    EXPECT_EQ(meta->error.value_or(""), "Connexion impossible");

    answer("/api/suppliers.php", R"({"success": true, "data": {"supplier": {"id": 4}, "purchases": [{"id": 1}],
        "purchase_stats": {"total": "300"}}})");
    const auto detail = awaitResult<FetchResult<SupplierDetailResult>>(
        [&](auto cb) { SuppliersApi::fetchSupplierDetailWithError(4, &receiver, cb); });
    EXPECT_EQ(detail->data->supplier.value("id").toInt(), 4);
    // The answer names no currency, so the detail uses the same default as the list.
    EXPECT_EQ(detail->data->currencySymbol, "€");

    answer("/api/suppliers-crud.php", R"({"success": false, "error": "Email invalide"})");
    // The empty object shows that a refusal comes from the answer and that its text is passed on
    // as it is.
    auto saved = awaitResult<ApiActionResult>([&](auto cb) { SuppliersApi::saveSupplier(9, {}, &receiver, cb); });
    EXPECT_FALSE(saved->success);
    EXPECT_EQ(saved->error.value_or(""), "Email invalide");
    EXPECT_FALSE(saved->message); // not "Fournisseur mis à jour" on a failure
    answer("/api/suppliers-crud.php", R"({"success": true, "data": {"id": 10}, "message": "ok"})");
    // An empty optional as the id means a new supplier, just as id 0 does in the request table.
    saved = awaitResult<ApiActionResult>([&](auto cb) { SuppliersApi::saveSupplier(std::nullopt, {}, &receiver, cb); });
    // On success the client's own text replaces the message "ok" from the backend, while the
    // answer's data is still passed on.
    EXPECT_EQ(saved->message.value_or(""), "Fournisseur créé");
    EXPECT_EQ(saved->data->value("id").toInt(), 10);
    // Reuses the answer set for the create, since both go to the same path. Its message "ok" must
    // not show up in the result, so a caller that wants to show a text has to supply it.
    const auto removed = awaitResult<ApiActionResult>([&](auto cb) { SuppliersApi::deleteSupplier(9, &receiver, cb); });
    EXPECT_TRUE(removed->success);
    EXPECT_FALSE(removed->message);

    answer("/api/supplier-invoices.php", R"({"success": true, "data": [{"id": 1}], "stats": {"pending": 1}})");
    auto invoices =
        awaitResult<SupplierInvoicesResult>([&](auto cb) { SuppliersApi::fetchSupplierInvoicesWithError(&receiver, cb); });
    EXPECT_EQ(invoices->data->size(), 1);
    // An absent currency stays empty here, unlike in the supplier list, so the caller has to
    // choose the default.
    EXPECT_FALSE(invoices->currency);
    EXPECT_EQ(invoices->stats->value("pending").toInt(), 1);
    answer("/api/supplier-invoices.php", R"({"success": false})");
    invoices =
        awaitResult<SupplierInvoicesResult>([&](auto cb) { SuppliersApi::fetchSupplierInvoicesWithError(&receiver, cb); });
    // A failed read has no list at all, which keeps it apart from a list without invoices.
    EXPECT_FALSE(invoices->data);
    EXPECT_EQ(invoices->error.value_or(""), "Erreur");
}

TEST_F(PurchasingApiTest, PurchaseRecordsAndTexts) {
    using Items = QList<QPair<QString, QString>>;
    // Filters at their default values produce no query keys, so an unfiltered list sends only what
    // the call itself adds.
    EXPECT_TRUE(PurchasesFilters{}.toQuery().isEmpty());
    PurchasesFilters f{.q = "PO", .status = "draft", .employeeId = 3};
    // Changing the search text on a copy must leave the status and the employee as they were. The
    // result is compared as an ordered list of pairs, so the order q, status, employee_id is
    // pinned too.
    PurchasesFilters g = f;
    g.q = "x";
    EXPECT_EQ(g.toQuery().items(), (Items{{"q", "x"}, {"status", "draft"}, {"employee_id", "3"}}));

    signIn();
    // Stats again mix texts and numbers, with "1200,5" read as 1200.5. The meta options sit inside
    // "data" here, and a null shop list must turn into an empty one without losing the suppliers
    // beside it.
    answer("/api/purchases.php", R"({"success": true, "data": {
        "purchases": [{"id": 1, "status": "sent"}],
        "stats": {"total_amount": "1200,5", "avg_amount": 600.25, "total_count": "2", "draft": "1", "sent": 1},
        "pagination": {"total": 3},
        "meta": {"suppliers": [{"id": 4}], "shops": null}}})");
    auto list = awaitResult<FetchResult<PurchasesListResult>>(
        [&](auto cb) { PurchasesApi::fetchPurchasesListWithError({}, &receiver, cb); });
    ASSERT_TRUE(list->data);
    EXPECT_EQ(list->data->purchases.size(), 1);
    EXPECT_DOUBLE_EQ(list->data->stats.totalAmount, 1200.5);
    EXPECT_EQ(list->data->stats.totalCount, 2);
    EXPECT_EQ(list->data->stats.draft, 1);
    EXPECT_EQ(list->data->pagination.total, 3);
    // The answer has a total but no page count, so the default of 1 applies.
    EXPECT_EQ(list->data->pagination.totalPages, 1);
    // Asserted first, because meta is an optional of its own inside the list data and the next
    // checks read through it.
    ASSERT_TRUE(list->data->meta);
    EXPECT_EQ(list->data->meta->suppliers.size(), 1);
    EXPECT_TRUE(list->data->meta->shops.isEmpty());

    // Without "data" the answer's top level is the list.
    answer("/api/purchases.php", R"({"success": true, "purchases": [{"id": 1}, {"id": 2}], "currency_symbol": "$"})");
    list = awaitResult<FetchResult<PurchasesListResult>>(
        [&](auto cb) { PurchasesApi::fetchPurchasesListWithError({}, &receiver, cb); });
    EXPECT_EQ(list->data->purchases.size(), 2);
    EXPECT_EQ(list->data->currencySymbol, "$");

    // The same HTML page is reported in two ways: with status 500 the text names the status, with
    // 200 it says that the answer is invalid. A single object where "purchases" should be a list
    // makes the whole answer unusable, unlike the generic resource calls, which accept one object
    // as a list of one.
    const std::tuple<QByteArray, int, const char*> failures[] = {
        {"<html>", 500, "Erreur serveur (500)"},
        {"<html>", 200, "Réponse invalide"},
        {R"({"success": false})", 200, "Erreur serveur"},
        {R"({"success": true, "data": {"purchases": {"id": 1}}})", 200, "Connexion impossible. Vérifiez le serveur."},
    };
    for (const auto& [body, status, error] : failures) {
        answerRaw("/api/purchases.php", body, status);
        list = awaitResult<FetchResult<PurchasesListResult>>(
            [&](auto cb) { PurchasesApi::fetchPurchasesListWithError({}, &receiver, cb); });
        // No partial list may come with an error, so callers can rely on one or the other.
        EXPECT_FALSE(list->data);
        EXPECT_EQ(list->error.value_or(""), error) << body.toStdString();
    }

    // The body is complete and claims success, but the status is 404. The detail must stay empty,
    // which shows that the HTTP status counts and not only the body.
    answer("/api/purchases.php", R"({"success": true, "data": {"purchase": {"id": 7}, "items": [{"id": 1}]}})", 404);
    auto detail = awaitResult<std::optional<PurchaseDetailResult>>(
        [&](auto cb) { PurchasesApi::fetchPurchaseDetail(7, &receiver, cb); });
    EXPECT_FALSE(detail->has_value());
    // The same body with the default status is accepted, so the status alone made the difference
    // above.
    answer("/api/purchases.php", R"({"success": true, "data": {"purchase": {"id": 7}, "items": [{"id": 1}]}})");
    detail = awaitResult<std::optional<PurchaseDetailResult>>(
        [&](auto cb) { PurchasesApi::fetchPurchaseDetail(7, &receiver, cb); });
    ASSERT_TRUE(detail->has_value());
    // Two levels to unwrap: detail holds what awaitResult delivered, and *detail is the call's own
    // optional with the record.
    EXPECT_EQ((*detail)->purchase.value("id").toInt(), 7);
    EXPECT_EQ((*detail)->items.size(), 1);

    answerRaw("/api/purchases-crud.php", "<html>", 500);
    const auto cancelled =
        awaitResult<ApiActionResult>([&](auto cb) { PurchasesApi::cancelPurchaseOrder(7, &receiver, cb); });
    EXPECT_FALSE(cancelled->success);
    // Cancelling is a write and reports a general network text for an HTML error page, without the
    // status that the purchase list puts into its message.
    EXPECT_EQ(cancelled->error.value_or(""), "Erreur réseau");
}
