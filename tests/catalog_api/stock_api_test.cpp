// Stock list, adjustment, expiry log; warehouses, transfers and counts.
#include "catalog_fixture.h"
#include "services/api/stock_api.h"
#include "services/api/warehouses_api.h"

// Checks the stock, warehouse, transfer and count calls from both ends: the request they send and
// the result they build from an answer. The first test compares requests with a table of expected
// methods, paths, queries and bodies. The others prepare an answer for a path, run the call
// through awaitResult and inspect the typed result, so the answer must be set before the call.
// Session state matters too: without signIn, the transfer list and createWarehouse fail before
// sending anything, while adjustStock and the adjustment reasons still get their answer.
class StockApiTest : public CatalogApiTest {};

// A row holds a label, the call, then the expected method, path, query and JSON body, with nullopt
// as the body of the GET rows, and two flags. The flags are true, false for the reads, except the
// adjustment reasons with false, false, and false, true for the POST rows. A new row should follow
// the pattern of its kind.
TEST_F(StockApiTest, StockOperationsSendTheirRequests) {
    // Needed before the table runs: calls such as the transfer list stop with "Session expirée"
    // when no session is open, and no request would exist to compare.
    signIn();
    // One item array shared by the four rows that move or assign products; their expected bodies
    // repeat it literally, so a change here must be made there too.
    const QJsonArray lines = QJsonDocument::fromJson(R"([{"product_id": 4, "quantity": 2}])").array();
    expectWire({
        {"stock list",
         [](QObject* r, Done d) { StockApi::fetchStockListWithError({}, r, then<FetchResult<StockListResult>>(d)); },
         "GET", "/api/stock.php", {{"page", "1"}, {"per_page", "20"}}, std::nullopt, true, false},
        {"inventory page 3, filtered",
         [](QObject* r, Done d) {
             // A brandId of 0 means no brand filter and leaves no brand_id in the query, while the
             // filters with a value are added. The page size stays at 20 in inventory mode, and
             // the accented text is expected back in decoded form.
             StockApi::fetchStockListWithError(
                 {.filters = {.q = "thé", .categoryId = 2, .brandId = 0, .stock = "low", .shopId = 5},
                  .inventory = true, .page = 3},
                 r, then<FetchResult<StockListResult>>(d));
         },
         "GET", "/api/stock.php",
         {{"page", "3"}, {"per_page", "20"}, {"inventory", "1"}, {"q", "thé"}, {"category_id", "2"}, {"stock", "low"},
          {"shop_id", "5"}},
         std::nullopt, true, false},
        {"adjust without shop or reason",
         [](QObject* r, Done d) {
             // The two empty cases differ: an adjustmentReasonId of 0 is left out of the body, but
             // an empty reason is still sent as "". With shopId unset there is no shop_id key at
             // all.
             StockApi::adjustStock({.productId = 4, .mode = "add", .value = 2.5, .adjustmentReasonId = 0}, r,
                                   then<ApiActionResult>(d));
         },
         "POST", "/api/stock-adjust.php", {},
         jsonObject(R"({"product_id": 4, "mode": "add", "value": 2.5, "reason": ""})"), false, true},
        {"adjust with shop and reason",
         [](QObject* r, Done d) {
             // An explicit shopId of 0 is sent as 0, unlike the unset one in the row above, so
             // zero and absent must stay distinct for this field. The reason id appears because it
             // is not 0.
             StockApi::adjustStock({.productId = 4, .mode = "set", .value = 10, .reason = "Casse", .shopId = 0,
                                    .adjustmentReasonId = 3},
                                   r, then<ApiActionResult>(d));
         },
         "POST", "/api/stock-adjust.php", {},
         jsonObject(R"({"product_id": 4, "mode": "set", "value": 10, "reason": "Casse", "shop_id": 0,
                        "adjustment_reason_id": 3})"),
         false, true},
        {"adjustment reasons (cookie only)",
         [](QObject* r, Done d) { StockApi::fetchStockAdjustmentReasons(r, then<StockAdjustmentReasonsResult>(d)); },
         "GET", "/api/stock-adjust.php", {}, std::nullopt, false, false},
        {"expiry log, all types",
         [](QObject* r, Done d) { StockApi::fetchExpiryAlertLogsWithError("", r, then<ExpiryAlertLogsResult>(d)); },
         "GET", "/api/expiry-alert-logs.php", {{"page", "1"}, {"per_page", "40"}}, std::nullopt, true, false},
        {"expiry log, one type",
         [](QObject* r, Done d) {
             // A non-empty type adds event_type to the query; the empty string in the row above
             // adds nothing, which asks for all types.
             StockApi::fetchExpiryAlertLogsWithError("expired", r, then<ExpiryAlertLogsResult>(d));
         },
         "GET", "/api/expiry-alert-logs.php", {{"page", "1"}, {"per_page", "40"}, {"event_type", "expired"}},
         std::nullopt, true, false},
        {"warehouses", [](QObject* r, Done d) { WarehousesApi::fetchWarehousesWithError(r, then<WarehousesResult>(d)); },
         "GET", "/api/warehouses.php", {}, std::nullopt, true, false},
        {"warehouse",
         [](QObject* r, Done d) { WarehousesApi::fetchWarehouseDetail(2, r, then<WarehouseDetailResult>(d)); }, "GET",
         "/api/warehouses.php", {{"id", "2"}}, std::nullopt, true, false},
        {"transfers",
         [](QObject* r, Done d) { WarehousesApi::fetchStockTransfersWithError(r, then<StockTransfersResult>(d)); },
         "GET", "/api/stock-transfers.php", {{"page", "1"}}, std::nullopt, true, false},
        {"transfer",
         [](QObject* r, Done d) { WarehousesApi::fetchStockTransferDetail(6, r, then<StockTransferDetailResult>(d)); },
         "GET", "/api/stock-transfers.php", {{"id", "6"}}, std::nullopt, true, false},
        {"counts", [](QObject* r, Done d) { WarehousesApi::fetchStockCountsWithError(r, then<StockCountsResult>(d)); },
         "GET", "/api/stock-counts.php", {{"page", "1"}}, std::nullopt, true, false},
        {"count",
         [](QObject* r, Done d) { WarehousesApi::fetchStockCountDetail(7, r, then<StockCountDetailResult>(d)); }, "GET",
         "/api/stock-counts.php", {{"id", "7"}}, std::nullopt, true, false},
        {"create warehouse, no shop",
         [](QObject* r, Done d) {
             // On creation an unset shop leaves shop_id out, and the unset code and address are
             // left out as well.
             WarehousesApi::createWarehouse({.name = "Dépôt", .type = "main"}, r, then<ApiActionResult>(d));
         },
         "POST", "/api/warehouses.php", {},
         jsonObject(R"({"action": "create_warehouse", "name": "Dépôt", "type": "main"})"), false, true},
        {"create warehouse, shop 0 and texts",
         [](QObject* r, Done d) {
             // Shop 0 counts as a given shop and is sent, and the address of one space goes out
             // untrimmed. Designated initializers must follow the order in which the struct
             // declares its fields, so these names cannot be reordered freely.
             WarehousesApi::createWarehouse({.address = " ", .code = "D1", .name = "Dépôt", .shopId = 0, .type = "main"},
                                            r, then<ApiActionResult>(d));
         },
         "POST", "/api/warehouses.php", {},
         jsonObject(R"({"action": "create_warehouse", "name": "Dépôt", "type": "main", "shop_id": 0, "code": "D1",
                        "address": " "})"),
         false, true},
        {"update warehouse, no shop",
         [](QObject* r, Done d) {
             // An update treats a missing shop differently from a creation: shop_id is sent as an
             // explicit null instead of being left out. The false argument becomes is_active 0, a
             // number and not a JSON boolean.
             WarehousesApi::updateWarehouse(2, {.name = "Dépôt", .type = "main"}, false, r, then<ApiActionResult>(d));
         },
         "POST", "/api/warehouses.php", {},
         jsonObject(R"({"action": "update_warehouse", "id": 2, "name": "Dépôt", "type": "main", "is_active": 0,
                        "shop_id": null})"),
         false, true},
        {"create bin",
         [](QObject* r, Done d) {
             // Creation sends sort_order 0 even though the caller gave none, while the unset name
             // and zone are left out.
             WarehousesApi::createWarehouseBin({.code = "A-01", .warehouseId = 2}, r, then<ApiActionResult>(d));
         },
         "POST", "/api/warehouses.php", {},
         jsonObject(R"({"action": "create_bin", "warehouse_id": 2, "code": "A-01", "sort_order": 0})"), false, true},
        {"update bin",
         [](QObject* r, Done d) {
             // The update takes the bin id as its own argument and the warehouse id from the
             // struct, and both reach the body. It adds is_active as 1 and, unlike creation, sends
             // no sort_order.
             WarehousesApi::updateWarehouseBin(9, {.code = "A-01", .name = "Allée A", .warehouseId = 2, .zone = "froid"},
                                               true, r, then<ApiActionResult>(d));
         },
         "POST", "/api/warehouses.php", {},
         jsonObject(R"({"action": "update_bin", "warehouse_id": 2, "id": 9, "code": "A-01", "name": "Allée A",
                        "zone": "froid", "is_active": 1})"),
         false, true},
        {"transfer without warehouses",
         [lines](QObject* r, Done d) {
             // A source warehouse given as 0 and a target warehouse left unset end the same way:
             // neither key is in the body. This differs from shopId in adjustStock, where an
             // explicit 0 is sent.
             WarehousesApi::createStockTransfer({.fromShopId = 1, .fromWarehouseId = 0, .items = lines, .toShopId = 2},
                                                r, then<ApiActionResult>(d));
         },
         "POST", "/api/stock-transfers.php", {},
         jsonObject(R"({"from_shop_id": 1, "to_shop_id": 2, "items": [{"product_id": 4, "quantity": 2}]})"), false,
         true},
        {"transfer with warehouses and notes",
         [lines](QObject* r, Done d) {
             // The counterpart of the previous row: non-zero warehouses and non-empty notes each
             // add their key.
             WarehousesApi::createStockTransfer({.fromShopId = 1, .fromWarehouseId = 3, .items = lines,
                                                 .notes = "urgent", .toShopId = 2, .toWarehouseId = 4},
                                                r, then<ApiActionResult>(d));
         },
         "POST", "/api/stock-transfers.php", {},
         jsonObject(R"({"from_shop_id": 1, "to_shop_id": 2, "from_warehouse_id": 3, "to_warehouse_id": 4,
                        "notes": "urgent", "items": [{"product_id": 4, "quantity": 2}]})"),
         false, true},
        {"assign from nowhere",
         [lines](QObject* r, Done d) {
             // The leading 0 and the empty string leave no key in the body, so what remains is the
             // action, the target shop 2 and the items.
             WarehousesApi::assignProductsToShop(0, lines, "", 2, r, then<ApiActionResult>(d));
         },
         "POST", "/api/stock-transfers.php", {},
         jsonObject(R"({"action": "assign", "to_shop_id": 2, "items": [{"product_id": 4, "quantity": 2}]})"), false,
         true},
        {"internal move",
         [lines](QObject* r, Done d) {
             // The source warehouse comes first and the shop third, both as plain numbers, so
             // swapping them would still compile; the differing values 3 and 1 make such a swap
             // show up in the body. The nullopt adds no key.
             WarehousesApi::createStockInternalMove(3, lines, 1, std::nullopt, r, then<ApiActionResult>(d));
         },
         "POST", "/api/stock-transfers.php", {},
         jsonObject(R"({"action": "internal_move", "shop_id": 1, "from_warehouse_id": 3,
                        "items": [{"product_id": 4, "quantity": 2}]})"),
         false, true},
        {"receive transfer",
         [](QObject* r, Done d) { WarehousesApi::stockTransferAction("receive", 6, r, then<ApiActionResult>(d)); },
         "POST", "/api/stock-transfers.php", {}, jsonObject(R"({"action": "receive", "id": 6})"), false, true},
        {"create count, shop 0",
         [](QObject* r, Done d) { WarehousesApi::createStockCount("full", "", 0, r, then<ApiActionResult>(d)); },
         "POST", "/api/stock-counts.php", {}, jsonObject(R"({"action": "create", "count_type": "full"})"), false, true},
        {"count lines",
         [](QObject* r, Done d) {
             // The item array is passed on unchanged under "items", and a counted quantity may be
             // fractional, as 3.5 shows.
             WarehousesApi::updateStockCountItems(
                 7, QJsonDocument::fromJson(R"([{"id": 1, "counted_quantity": 3.5}])").array(), r,
                 then<ApiActionResult>(d));
         },
         "POST", "/api/stock-counts.php", {},
         jsonObject(R"({"action": "update_items", "id": 7, "items": [{"id": 1, "counted_quantity": 3.5}]})"), false,
         true},
        {"complete count",
         [](QObject* r, Done d) { WarehousesApi::completeStockCount(7, r, then<ApiActionResult>(d)); }, "POST",
         "/api/stock-counts.php", {}, jsonObject(R"({"action": "complete", "id": 7})"), false, true},
    });
    // This builds an address and takes no receiver or callback, so it is checked by plain
    // comparison instead of a table row. Without filters there is no trailing question mark.
    EXPECT_EQ(StockApi::stockInventoryPdfUrl({}), base() + "/api/stock-inventory-report.php");
    // A space in the search text is written as a plus sign, and filters left unset add no
    // parameter.
    EXPECT_EQ(StockApi::stockInventoryPdfUrl({.q = "a b", .shopId = 3}),
              base() + "/api/stock-inventory-report.php?q=a+b&shop_id=3");
}

// Covers how loosely typed answers are read: numbers sent as text, a decimal comma, flags in
// several spellings and missing parts.
TEST_F(StockApiTest, StockListIsReadFromData) {
    signIn();
    // The answer mixes real numbers with numbers in quotes, so the checks below fail if either
    // form stops being accepted.
    answer("/api/stock.php", R"({"success": true, "data": {
        "currency_symbol": "$",
        "stats": {"total_products": "12", "total_stock": "45,5", "low_stock": 2, "out_stock": "1",
                  "expiry_soon_count": 0, "expired_count": 3},
        "items": [{"product_id": 1, "stock_quantity": "4"}],
        "pagination": {"total": "12", "total_pages": "1"},
        "meta": {"categories": [], "brands": [], "shops": [{"id": 4}, {"id": 7}], "default_shop_id": "7",
                 "stock_manage_all_shops": "1", "stock_allowed_shop_ids": ["4", 0, "x", 7]}}})");
    auto r = awaitResult<FetchResult<StockListResult>>(
        [&](auto cb) { StockApi::fetchStockListWithError({.withMeta = true}, &receiver, cb); });
    // The assertion ends the test here when there is no data, which the dereference on the next
    // line relies on; the error text is printed to show why.
    ASSERT_TRUE(r && r->data) << r->error.value_or("").toStdString();
    // This refers into r, which the loop below overwrites, so s must not be used after the meta
    // checks.
    const StockListResult& s = *r->data;
    EXPECT_EQ(s.currencySymbol, "$");
    EXPECT_EQ(s.stats.totalProducts, 12);
    // The text "45,5" uses a comma as decimal separator and must read as 45.5, neither cut to 45
    // nor rejected.
    EXPECT_DOUBLE_EQ(s.stats.totalStock, 45.5);
    EXPECT_EQ(s.stats.outStock, 1);
    EXPECT_EQ(s.items.size(), 1);
    EXPECT_EQ(s.pagination.total, 12);
    ASSERT_TRUE(s.meta);
    EXPECT_EQ(s.meta->defaultShopId, 7);
    EXPECT_TRUE(s.meta->stockManageAllShops);
    // From "4", 0, "x" and 7 the list keeps 4 and 7 in their order: the quoted number is
    // converted, while the zero and the text that is no number are dropped.
    EXPECT_EQ(s.meta->stockAllowedShopIds, (QList<qint64>{4, 7}));

    // Pairs of a raw JSON value and the flag it must give. The quotes matter: the number 1, the
    // text "1" and the literal true give true, but the text "true" does not. A null gives true,
    // and 2 gives false, so the rule is not simply non-zero.
    const std::pair<const char*, bool> manageAll[] = {
        {"1", true}, {"true", true}, {"\"1\"", true}, {"\"true\"", false}, {"0", false}, {"null", true}, {"2", false},
    };
    for (const auto& [value, expected] : manageAll) {
        // The value is inserted as raw JSON, which is why the table writes its own quotes; the
        // three closing braces end meta, data and the whole object.
        const QByteArray body =
            QByteArray(R"({"success": true, "data": {"meta": {"stock_manage_all_shops": )") + value + "}}}";
        answer("/api/stock.php", body.constData());
        r = awaitResult<FetchResult<StockListResult>>(
            [&](auto cb) { StockApi::fetchStockListWithError({}, &receiver, cb); });
        // These calls do not set withMeta, yet meta is expected, so it is filled whenever the
        // answer contains it and not according to the request.
        ASSERT_TRUE(r->data && r->data->meta) << value;
        EXPECT_EQ(r->data->meta->stockManageAllShops, expected) << value;
    }

    // A success without any data is not an error: the result exists and holds defaults, namely the
    // euro sign, no items, a total of 0, one page and no meta. The page count starts at 1 even for
    // an empty list.
    answer("/api/stock.php", R"({"success": true})");
    r = awaitResult<FetchResult<StockListResult>>([&](auto cb) { StockApi::fetchStockListWithError({}, &receiver, cb); });
    ASSERT_TRUE(r->data);
    EXPECT_EQ(r->data->currencySymbol, "€");
    EXPECT_TRUE(r->data->items.isEmpty());
    EXPECT_EQ(r->data->pagination.total, 0);
    EXPECT_EQ(r->data->pagination.totalPages, 1);
    EXPECT_FALSE(r->data->meta);
}

TEST_F(StockApiTest, AdjustmentReasonsAndExpiryLog) {
    // The reasons are read without a session test.
    answer("/api/stock-adjust.php",
           R"({"success": true, "data": {"reasons": [{"id": 1, "name": "Casse"}, "Vol", {"id": 2, "name": "Don"}]}})");
    auto reasons = awaitResult<StockAdjustmentReasonsResult>(
        [&](auto cb) { StockApi::fetchStockAdjustmentReasons(&receiver, cb); });
    EXPECT_FALSE(reasons->error);
    // Three entries go in and two come out: the bare text "Vol" is not an object and is skipped
    // without failing the rest.
    EXPECT_EQ(reasons->reasons.size(), 2);
    answer("/api/stock-adjust.php", R"({"success": false})");
    reasons = awaitResult<StockAdjustmentReasonsResult>(
        [&](auto cb) { StockApi::fetchStockAdjustmentReasons(&receiver, cb); });
    // A refusal without an error text gets the general "Erreur", which keeps it apart from the
    // unreadable answer tested next.
    EXPECT_EQ(reasons->error.value_or(""), "Erreur");
    // answerRaw also sets the status, here 500 with a body that is not JSON, and the result is the
    // network error text.
    answerRaw("/api/stock-adjust.php", "<html>", 500);
    reasons = awaitResult<StockAdjustmentReasonsResult>(
        [&](auto cb) { StockApi::fetchStockAdjustmentReasons(&receiver, cb); });
    EXPECT_EQ(reasons->error.value_or(""), "Erreur réseau");

    // Keep this after the calls for the reasons; signing in earlier would no longer show that they
    // work without a session.
    signIn();
    struct Case {
        const char* total;
        qint64 expected;
    };
    // A total counts when it is a whole number, plain or quoted. 17.5 gives 0 and is not rounded
    // to 17 or 18, and null or other text gives 0 as well.
    const Case totals[] = {{"\"17\"", 17}, {"17.5", 0}, {"null", 0}, {"\"x\"", 0}, {"12", 12}};
    for (const Case& c : totals) {
        const QByteArray body = QByteArray(R"({"success": true, "data": {"items": [{"id": 1}], "stats": [],
                                                "total": )") + c.total + "}}";
        answer("/api/expiry-alert-logs.php", body.constData());
        const auto log = awaitResult<ExpiryAlertLogsResult>(
            [&](auto cb) { StockApi::fetchExpiryAlertLogsWithError("", &receiver, cb); });
        // An unusable total does not spoil the answer: the item is still read and no error is set.
        // With 12 as total and one item, the total clearly comes from its own field and not from
        // the list size.
        EXPECT_FALSE(log->error) << c.total;
        EXPECT_EQ(log->items.size(), 1) << c.total;
        EXPECT_TRUE(log->stats.isEmpty()) << c.total;
        EXPECT_EQ(log->total, c.expected) << c.total;
    }
    answer("/api/expiry-alert-logs.php", R"({"success": false})");
    const auto refused = awaitResult<ExpiryAlertLogsResult>(
        [&](auto cb) { StockApi::fetchExpiryAlertLogsWithError("", &receiver, cb); });
    EXPECT_EQ(refused->error.value_or(""), "Erreur");
}

// No signIn here, so this also shows that adjustStock reaches the server without a local session.
TEST_F(StockApiTest, AdjustmentTextOnlyOnSuccess) {
    answer("/api/stock-adjust.php", R"({"success": true})");
    auto r = awaitResult<ApiActionResult>([&](auto cb) { StockApi::adjustStock({.productId = 1}, &receiver, cb); });
    EXPECT_TRUE(r->success);
    // The answer carries no message, so this text is supplied by the call itself once success is
    // true.
    EXPECT_EQ(r->message.value_or(""), "Stock ajusté");
    answer("/api/stock-adjust.php", R"({"success": false, "error": "Stock insuffisant"})");
    r = awaitResult<ApiActionResult>([&](auto cb) { StockApi::adjustStock({.productId = 1}, &receiver, cb); });
    EXPECT_FALSE(r->success);
    // On failure the message must stay unset, or a caller that shows it would announce an
    // adjustment that did not happen.
    EXPECT_FALSE(r->message);
    EXPECT_EQ(r->error.value_or(""), "Stock insuffisant");
}

TEST_F(StockApiTest, LogisticsReadsKeepTheirDefaultsOnFailure) {
    // Called before signIn: the failure is produced locally, and the paging fields still hold
    // values a list view can use.
    auto transfers = awaitResult<StockTransfersResult>(
        [&](auto cb) { WarehousesApi::fetchStockTransfersWithError(&receiver, cb); });
    EXPECT_EQ(transfers->error.value_or(""), "Session expirée");
    EXPECT_EQ(transfers->page, 1);
    EXPECT_EQ(transfers->total, 0);
    EXPECT_EQ(transfers->totalPages, 1);
    // Shows that the missing session was noticed before sending, not reported by the server.
    EXPECT_TRUE(backend.requests().isEmpty());

    signIn();
    struct Case {
        const char* body;
        std::optional<QString> error;
        qint64 page, total, pages;
        int items;
    };
    // Total "7" and page "2" are converted, but the text "2.0" is not a whole number and
    // total_pages falls back to 1, as does a plain 0. Success must be the literal true: "true" and
    // 1 count as refusals, even with items present. An item that is not an object, like 3, rejects
    // the whole answer as a network error, where the reasons list merely skips such an entry.
    const Case cases[] = {
        {R"({"success": true})", std::nullopt, 1, 0, 1, 0},
        {R"({"success": true, "data": {"total": "7", "total_pages": "2.0", "page": "2", "items": [{"id": 1}]}})",
         std::nullopt, 2, 7, 1, 1},
        {R"({"success": true, "data": {"total": 7, "total_pages": 0, "shops": [], "warehouses": [{"id": 2}]}})",
         std::nullopt, 1, 7, 1, 0},
        {R"({"success": "true", "data": {"items": [{"id": 1}]}})", "Erreur", 1, 0, 1, 0},
        {R"({"success": 1})", "Erreur", 1, 0, 1, 0},
        {R"({"success": false, "error": "Interdit"})", "Interdit", 1, 0, 1, 0},
        {"<html>", "Erreur réseau", 1, 0, 1, 0},
        {R"({"success": true, "data": {"items": [3]}})", "Erreur réseau", 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        answer("/api/stock-transfers.php", c.body);
        transfers = awaitResult<StockTransfersResult>(
            [&](auto cb) { WarehousesApi::fetchStockTransfersWithError(&receiver, cb); });
        // Both sides are optional, so this also tells an absent error from an empty text.
        EXPECT_EQ(transfers->error, c.error) << c.body;
        EXPECT_EQ(transfers->page, c.page) << c.body;
        EXPECT_EQ(transfers->total, c.total) << c.body;
        EXPECT_EQ(transfers->totalPages, c.pages) << c.body;
        // In the third case a warehouse is given but no items, so the size stays 0; the two lists
        // are not mixed.
        EXPECT_EQ(transfers->items.size(), c.items) << c.body;
    }

    // One answer fills three separate parts, and the list sizes of 1 and 2 differ so that bins and
    // stock lines cannot be confused unnoticed.
    answer("/api/warehouses.php", R"({"success": true, "data": {"warehouse": {"id": 2, "name": "Dépôt"},
        "bins": [{"id": 9}], "stock_lines": [{"product_id": 4}, {"product_id": 5}]}})");
    const auto detail =
        awaitResult<WarehouseDetailResult>([&](auto cb) { WarehousesApi::fetchWarehouseDetail(2, &receiver, cb); });
    EXPECT_EQ(detail->warehouse->value("name").toString(), "Dépôt");
    EXPECT_EQ(detail->bins.size(), 1);
    EXPECT_EQ(detail->stockLines.size(), 2);

    // A null count leaves the count unset without dropping the items beside it.
    answer("/api/stock-counts.php", R"({"success": true, "data": {"count": null, "items": [{"id": 1}]}})");
    const auto count =
        awaitResult<StockCountDetailResult>([&](auto cb) { WarehousesApi::fetchStockCountDetail(7, &receiver, cb); });
    EXPECT_FALSE(count->count);
    EXPECT_EQ(count->items.size(), 1);
}

TEST_F(StockApiTest, LogisticsWritesReadTheirAnswer) {
    struct Case {
        QByteArray body;
        bool success;
        std::optional<QString> message, error;
    };
    // A refusal without an error text leaves the error unset here, where the reads above fill in
    // "Erreur", so callers of a write must test success and not the error. An empty body is
    // treated like one that is not JSON.
    const Case cases[] = {
        {R"({"success": true, "message": "Entrepôt créé", "data": {"id": 3}})", true, "Entrepôt créé", std::nullopt},
        {R"({"success": false})", false, std::nullopt, std::nullopt},
        {R"({"success": false, "error": "Code déjà pris"})", false, std::nullopt, "Code déjà pris"},
        {"<html>", false, std::nullopt, "Erreur réseau"},
        {"", false, std::nullopt, "Erreur réseau"},
    };
    // The same call is run before and after signIn, so the session is what makes the difference
    // between the two outcomes.
    auto create = [&] {
        return awaitResult<ApiActionResult>(
            [&](auto cb) { WarehousesApi::createWarehouse({.name = "D", .type = "main"}, &receiver, cb); });
    };
    EXPECT_EQ(create()->error.value_or(""), "Session expirée");
    EXPECT_TRUE(backend.requests().isEmpty());
    signIn();
    for (const Case& c : cases) {
        // All cases use status 500, including the successful one: when the body is readable JSON
        // it decides the outcome, not the status.
        answerRaw("/api/warehouses.php", c.body, 500);
        const auto r = create();
        EXPECT_EQ(r->success, c.success) << c.body.toStdString();
        EXPECT_EQ(r->message, c.message) << c.body.toStdString();
        EXPECT_EQ(r->error, c.error) << c.body.toStdString();
        // Holds for the first case too, whose answer contains data with id 3; createWarehouse does
        // not pass that on, so the new id cannot be read from this result.
        EXPECT_FALSE(r->data) << c.body.toStdString();
    }
}
