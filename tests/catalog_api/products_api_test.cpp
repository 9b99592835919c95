/*
 * Runs the product calls (list, detail, next SKU, save, delete and history) against a fake backend
 * and checks both the requests they send and how they read the answers. A typical test stores a
 * session, registers an answer for a path and only then starts the call, because the answer must
 * be in place first. Results come back through awaitResult as an optional whose outer layer tells
 * that the callback ran. List tests go through fetchList, and those that expect success unwrap the
 * result with listOf. The filter test needs neither session nor backend.
 */
#include "catalog_fixture.h"
#include "services/api/products_api.h"

namespace {
using ListResult = FetchResult<ProductsListResult>;

// Mixes numbers, numbers as text, a decimal comma, null and booleans in places where a number is
// expected. The expected values in ListAnswerIsReadWithNumbersSentAsText depend on these exact
// forms, so change both together.
const char* kProductsAnswer = R"({
  "success": true,
  "currency_symbol": "TL",
  "data": [{"id": "7", "name": "Thé vert", "sale_price": "12,50"}, {"id": 8, "name": "Café"}],
  "pagination": {"page": "2", "per_page": "20", "total": "41", "total_pages": "3"},
  "stats": {"total_products": "41", "total_stock_units": 120.0, "stock_value_sale": "1234,5",
            "out_of_stock_count": 2, "low_stock_count": "3", "expired_count": null, "expiry_soon_count": true},
  "meta": {
    "categories": [{"id": 1, "name": "Boissons", "parent_id": null}, {"id": 2, "name": "Thés", "parent_id": "1"},
                   {"id": 3, "name": "Cafés", "parent_id": 1}, {"id": 4, "name": "Vrac", "parent_id": ""},
                   {"id": 5, "name": "Zéro", "parent_id": 0}, {"id": 6, "name": "Orphelin", "parent_id": "x"}],
    "brands": [], "suppliers": [], "units": [{"id": 1, "type": "kilo"}], "tax_rates": [],
    "shops": [{"id": 3, "name": "Centre"}, {"id": 5, "name": "Gare"}],
    "warehouses": [{"id": 1, "shop_id": 3}, {"id": 2, "shop_id": null}, {"id": 3, "shop_id": "5"}, {"id": 4}],
    "default_shop_id": "5",
    "stock_allowed_shop_ids": [3, 0, -2, 5.9, "7"],
    "stock_manage_all_shops": 1,
    "stock_can_global": true
  }
})";

// Unwraps a list result that should have succeeded. A missing or failed result is recorded as a
// test failure and replaced by a default list, so callers never dereference an empty optional. It
// uses EXPECT_TRUE because the fatal ASSERT macros work only in functions returning void.
ProductsListResult listOf(const std::optional<ListResult>& r) {
    EXPECT_TRUE(r && r->ok()) << (r && r->error ? r->error->toStdString() : "no answer");
    return r && r->data ? *r->data : ProductsListResult{};
}
} // namespace

class ProductsApiTest : public CatalogApiTest {
protected:
    // Uses the variant that reports an error text, which always asks for page 1 whatever page the
    // request names. The default request has no filter apart from the sort.
    std::optional<ListResult> fetchList(const ProductsListRequest& request = {}) {
        return awaitResult<ListResult>(
            [&](auto cb) { ProductsApi::fetchProductsListWithError(request, &receiver, cb); });
    }
};

TEST_F(ProductsApiTest, FiltersWriteOnlyTheFieldsThatAreSet) {
    using Items = QList<QPair<QString, QString>>;
    // Untouched filters are not empty: the sort defaults to "name" and is written.
    EXPECT_EQ(ProductsFilters{}.toQuery().items(), (Items{{"sort", "name"}}));
    ProductsFilters none;
    // Only after the sort is cleared can the query be empty. Ids of 0 and -1 count as not set, so
    // neither category_id nor shop_id appears.
    none.sort.clear();
    none.categoryId = 0;
    none.shopId = -1;
    EXPECT_TRUE(none.toQuery().isEmpty());
    // The search text keeps its spaces here: "  thé " is written as given, unlike the brand
    // search, which trims it.
    const ProductsFilters all{.q = "  thé ", .categoryId = 4, .brandId = 9, .type = "weighed", .stock = "low",
                              .sort = "price_desc", .shopId = 3};
    EXPECT_EQ(all.toQuery().items(), (Items{{"q", "  thé "},
                                            {"category_id", "4"},
                                            {"brand_id", "9"},
                                            {"type", "weighed"},
                                            {"stock", "low"},
                                            {"sort", "price_desc"},
                                            {"shop_id", "3"}}));
}

TEST_F(ProductsApiTest, EveryOperationSendsItsRequest) {
    signIn();
    // The create row expects this object unchanged, although it passes id 0, while the update row
    // expects the same fields plus id 9.
    const QJsonObject payload = jsonObject(R"({"name": "Thé", "sale_price": 4.5})");
    // Deleting a product sends its id in a JSON body with an empty query, whereas brands and
    // categories put it in the query. The last two flags of a row also differ between calls: the
    // list sends both JSON headers, detail and save only Content-Type, and the history only
    // Accept.
    expectWire({
        {"list page 2 with meta",
         [](QObject* r, Done d) {
             // The plus sign must travel percent-encoded. formDecoded turns a bare "+" into a
             // space, so an unescaped " a+b" would come back as " a b" and fail the row. The stats
             // key appears without being requested, because it is on by default.
             ProductsApi::fetchProductsList({.filters = {.q = " a+b"}, .page = 2, .perPage = 240, .withMeta = true},
                                            r, then<std::optional<ProductsListResult>>(d));
         },
         "GET", "/api/products.php",
         {{"page", "2"}, {"per_page", "240"}, {"meta", "1"}, {"stats", "1"}, {"q", " a+b"}, {"sort", "name"}},
         std::nullopt, true, true},
        {"list with error: always page 1, no stats",
         [](QObject* r, Done d) {
             // Page 5 is replaced by 1. With statistics switched off and meta left at its default,
             // both keys are left out instead of being sent as 0.
             ProductsApi::fetchProductsListWithError({.page = 5, .withStats = false}, r, then<ListResult>(d));
         },
         "GET", "/api/products.php", {{"page", "1"}, {"per_page", "20"}, {"sort", "name"}}, std::nullopt, true, true},
        {"detail",
         [](QObject* r, Done d) {
             ProductsApi::fetchProductDetailRaw(12, r, then<std::optional<QJsonObject>>(d));
         },
         "GET", "/api/products.php", {{"id", "12"}}, std::nullopt, false, true},
        {"next sku", [](QObject* r, Done d) { ProductsApi::fetchNextProductSku(r, then<std::optional<QString>>(d)); },
         "GET", "/api/products.php", {{"next_sku", "1"}}, std::nullopt, false, true},
        {"create (id 0)",
         [payload](QObject* r, Done d) { ProductsApi::saveProduct(0, payload, r, then<ApiActionResult>(d)); }, "POST",
         "/api/products.php", {}, payload, false, true},
        {"update",
         [payload](QObject* r, Done d) { ProductsApi::saveProduct(9, payload, r, then<ApiActionResult>(d)); }, "PUT",
         "/api/products.php", {}, jsonObject(R"({"name": "Thé", "sale_price": 4.5, "id": 9})"), false, true},
        {"delete", [](QObject* r, Done d) { ProductsApi::deleteProduct(9, r, then<ApiActionResult>(d)); }, "DELETE",
         "/api/products.php", {}, jsonObject(R"({"id": 9})"), false, true},
        {"history",
         [](QObject* r, Done d) {
             // No limit is passed, so the default of 300 goes out;
             // HistoryReadsItsPartsAndItsFailures passes its own.
             ProductsApi::fetchProductActivitiesWithError(9, r, then<FetchResult<ProductActivitiesResult>>(d));
         },
         "GET", "/api/product-activities.php", {{"product_id", "9"}, {"limit", "300"}}, std::nullopt, true, false},
    });
}

TEST_F(ProductsApiTest, ListAnswerIsReadWithNumbersSentAsText) {
    signIn();
    answer("/api/products.php", kProductsAnswer);
    const ProductsListResult list = listOf(fetchList({.withMeta = true}));
    EXPECT_EQ(list.currencySymbol, "TL");
    // Fatal, because the next line indexes the first element.
    ASSERT_EQ(list.data.size(), 2);
    EXPECT_EQ(list.data[0].value("name").toString(), "Thé vert");
    EXPECT_EQ(list.pagination.total, 41);
    EXPECT_EQ(list.pagination.totalPages, 3);
    EXPECT_EQ(list.stats.totalProducts, 41);
    EXPECT_EQ(list.stats.totalStockUnits, 120);
    // The decimal comma is understood: "1234,5" becomes 1234.5.
    EXPECT_DOUBLE_EQ(list.stats.stockValueSale, 1234.5);
    EXPECT_EQ(list.stats.lowStockCount, 3);
    EXPECT_EQ(list.stats.expiredCount, 0);
    // The answer holds true here, which reads as 0 and not as 1; the null in the line before gives
    // 0 as well.
    EXPECT_EQ(list.stats.expirySoonCount, 0);

    ASSERT_TRUE(list.meta);
    const ProductsFilterMeta& meta = *list.meta;
    EXPECT_EQ(meta.units.size(), 1);
    EXPECT_EQ(meta.defaultShopId, 5);
    // From [3, 0, -2, 5.9, "7"], the 0 and the -2 are dropped, 5.9 is cut to 5, and the text "7"
    // is read as a number.
    EXPECT_EQ(meta.stockAllowedShopIds, (QList<qint64>{3, 5, 7}));
    EXPECT_FALSE(meta.stockManageAllShops); // an access scope: only the boolean true grants it
    EXPECT_TRUE(meta.stockCanGlobal);

    // Reduces objects to their ids in the given order, so the checks below cover the order as well
    // as the selection.
    auto ids = [](const QList<QJsonObject>& items) {
        QList<qint64> out;
        for (const auto& o : items) out << o.value("id").toInteger();
        return out;
    };
    // A parent of null, "" or 0 makes a root, which gives 1, 4 and 5. Category 6 has the parent
    // "x" and is neither a root nor a child of 1.
    EXPECT_EQ(ids(meta.rootCategories()), (QList<qint64>{1, 4, 5}));
    // The parent matches both as the text "1" (category 2) and as the number 1 (category 3).
    EXPECT_EQ(ids(meta.subcategoriesOf(1)), (QList<qint64>{2, 3}));
    // Warehouses without a shop belong to every shop: 2 has a null shop_id and 4 has none, so both
    // appear for shop 3 and again for shop 5.
    EXPECT_EQ(ids(meta.warehousesForShop(3)), (QList<qint64>{1, 2, 4}));
    EXPECT_EQ(ids(meta.warehousesForShop(5)), (QList<qint64>{2, 3, 4}));
    // Shop 0 means no shop and gives nothing, not even the warehouses that have no shop.
    EXPECT_TRUE(meta.warehousesForShop(0).isEmpty());
}

TEST_F(ProductsApiTest, ListDefaultsForMissingParts) {
    signIn();
    struct Case {
        const char* answer;
        qint64 total, pages;
        bool meta;
        bool manageAll;
    };
    // A total_pages of 0 is raised to 1, so there is at least one page. A null or missing meta
    // stays absent, but an empty array counts as present with nothing in it. Then
    // stock_manage_all_shops defaults to true when its key is missing, while the text "1" gives
    // false.
    const Case cases[] = {
        {R"({"success": true, "data": []})", 0, 1, false, true},
        {R"({"success": true, "data": [], "meta": null, "stats": null, "pagination": {"total": 4, "total_pages": 0}})",
         4, 1, false, true},
        {R"({"success": true, "data": [], "stats": [], "pagination": [], "meta": []})", 0, 1, true, true},
        {R"({"success": true, "data": [], "meta": {"stock_manage_all_shops": "1", "stock_allowed_shop_ids": 4}})", 0,
         1, true, false},
    };
    for (const Case& c : cases) {
        answer("/api/products.php", c.answer);
        const ProductsListResult list = listOf(fetchList());
        EXPECT_EQ(list.currencySymbol, "€") << c.answer;
        EXPECT_EQ(list.pagination.total, c.total) << c.answer;
        EXPECT_EQ(list.pagination.totalPages, c.pages) << c.answer;
        EXPECT_EQ(list.stats.totalProducts, 0) << c.answer;
        // The request does not ask for meta in any row, so its presence follows from the answer
        // alone.
        EXPECT_EQ(list.meta.has_value(), c.meta) << c.answer;
        // For the first two rows there is no meta, and their manageAll value is not compared.
        if (list.meta) {
            EXPECT_EQ(list.meta->stockManageAllShops, c.manageAll) << c.answer;
            // The last row sends the number 4 where a list belongs, and it reads as an empty list.
            EXPECT_TRUE(list.meta->stockAllowedShopIds.isEmpty()) << c.answer;
        }
    }
}

TEST_F(ProductsApiTest, ListFailureTexts) {
    struct Case {
        QByteArray body;
        int status;
        const char* error;
    };
    // An HTML page with status 200 is reported as an expired session, the one with 500 as an
    // invalid answer. Any success value other than the boolean true is a refusal, and a numeric
    // error such as 42 is turned into text. Wrong element types, a textual meta and broken JSON
    // all end in the connection text, although the server did answer.
    const Case cases[] = {
        {"  ", 200, "Réponse vide du serveur."},
        {"<html><body>login</body></html>", 200, "Session expirée ou accès refusé."},
        {"<HTML>oops</HTML>", 500, "Réponse invalide du serveur."},
        {R"({"success": true, "data": {"id": 1}})", 200, "Format de données produits invalide."},
        {R"({"success": 1, "data": []})", 200, "Erreur serveur"},
        {R"({"success": false, "error": 42})", 500, "42"},
        {R"({"success": true, "data": [1, 2]})", 200, "Connexion impossible. Vérifiez l'URL API et le serveur."},
        {R"({"success": true, "data": [], "meta": "x"})", 200,
         "Connexion impossible. Vérifiez l'URL API et le serveur."},
        {"{not json", 200, "Connexion impossible. Vérifiez l'URL API et le serveur."},
    };
    // Without a session the list would stop before sending anything, and every row would get the
    // session text instead of its own.
    signIn();
    for (const Case& c : cases) {
        answerRaw("/api/products.php", c.body, c.status);
        const auto r = fetchList();
        ASSERT_TRUE(r) << c.body.toStdString();
        EXPECT_FALSE(r->data) << c.body.toStdString();
        EXPECT_EQ(r->error.value_or("-"), QString::fromUtf8(c.error)) << c.body.toStdString();
    }
    // The paging read drops the text.
    answerRaw("/api/products.php", "<html>", 200);
    const auto page = awaitResult<std::optional<ProductsListResult>>(
        [&](auto cb) { ProductsApi::fetchProductsList({.page = 2}, &receiver, cb); });
    // Checks that the callback ran; the next line then checks that the result it delivered is
    // empty.
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->has_value());
}

TEST_F(ProductsApiTest, SignedOutAndUnreachable) {
    // No session: the list asks nothing; detail, SKU, save and delete go out without a cookie.
    auto list = fetchList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->error.value_or(""), "Session expirée. Reconnectez-vous.");
    EXPECT_EQ(backend.requests().size(), 0);
    const auto history = awaitResult<FetchResult<ProductActivitiesResult>>(
        [&](auto cb) { ProductsApi::fetchProductActivitiesWithError(3, &receiver, cb); });
    EXPECT_EQ(history->error.value_or(""), "Session expirée");
    const auto del = awaitResult<ApiActionResult>([&](auto cb) { ProductsApi::deleteProduct(3, &receiver, cb); });
    // A total of one also proves that the history call before it sent nothing; the delete is the
    // only request, and it went out without a cookie.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty());
    EXPECT_FALSE(del->success);

    signIn();
    // The session must be stored first, or the list would fail on that instead of on the
    // connection. The delete above still reached the fake backend, so the address is read again
    // for later calls.
    qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:1");
    list = fetchList();
    EXPECT_EQ(list->error.value_or(""), "Connexion impossible. Vérifiez l'URL API et le serveur.");
    const auto save = awaitResult<ApiActionResult>([&](auto cb) { ProductsApi::saveProduct(1, {}, &receiver, cb); });
    EXPECT_FALSE(save->success);
    // The same unreachable server gives a save a shorter text than it gives the list.
    EXPECT_EQ(save->error.value_or(""), "Erreur réseau");
}

TEST_F(ProductsApiTest, DetailAndSkuGiveNoneOnEveryFailure) {
    signIn();
    struct Case {
        const char* body;
        int status;
        bool some;
    };
    // A result needs a good status, the boolean true and a product with an id. The second row has
    // a complete body but status 404, the third an empty product, and the fourth a null id; all of
    // them give none.
    const Case cases[] = {
        {R"({"success": true, "data": {"id": 5, "name": "Thé"}, "currency_symbol": "$"})", 200, true},
        {R"({"success": true, "data": {"id": 5, "name": "Thé"}})", 404, false},
        {R"({"success": true, "data": {}})", 200, false},
        {R"({"success": true, "data": {"name": "Thé", "id": null}})", 200, false},
        {R"({"success": "true", "data": {"id": 5}})", 200, false},
        {"<html>", 200, false},
    };
    for (const Case& c : cases) {
        answer("/api/products.php", c.body, c.status);
        const auto r = awaitResult<std::optional<QJsonObject>>(
            [&](auto cb) { ProductsApi::fetchProductDetailRaw(5, &receiver, cb); });
        ASSERT_TRUE(r) << c.body;
        EXPECT_EQ(r->has_value(), c.some) << c.body;
    }
    answer("/api/products.php", R"({"success": true, "data": {"id": 5}})");
    auto detail = awaitResult<std::optional<QJsonObject>>(
        [&](auto cb) { ProductsApi::fetchProductDetailRaw(5, &receiver, cb); });
    // The result is rebuilt and not the raw answer: the product moves from "data" to "product",
    // and the symbol is stored under "currency", with "€" when the answer names none.
    EXPECT_EQ((*detail)->value("currency").toString(), "€");
    EXPECT_EQ((*detail)->value("product").toObject().value("id").toInt(), 5);

    answer("/api/products.php", R"({"success": true, "sku": 10042})");
    auto sku = awaitResult<std::optional<QString>>([&](auto cb) { ProductsApi::fetchNextProductSku(&receiver, cb); });
    // The SKU arrives as the number 10042 and is handed over as text.
    EXPECT_EQ(sku->value_or(""), "10042");
    answer("/api/products.php", R"({"success": true})");
    sku = awaitResult<std::optional<QString>>([&](auto cb) { ProductsApi::fetchNextProductSku(&receiver, cb); });
    EXPECT_FALSE(sku->has_value());
}

TEST_F(ProductsApiTest, SaveReportsItsTextOnlyOnSuccess) {
    signIn();
    struct Case {
        const char* body;
        bool success;
        std::optional<QString> message, error;
    };
    // The default "Enregistré" appears only when the answer also carries data. With null data
    // neither the default nor the server's "ok" is reported, though the save still succeeds.
    const Case cases[] = {
        {R"({"success": true, "data": {"id": 4}})", true, "Enregistré", std::nullopt},
        {R"({"success": true, "data": null, "message": "ok"})", true, std::nullopt, std::nullopt},
        {R"({"success": false, "data": {"id": 4}, "error": "SKU déjà pris"})", false, std::nullopt, "SKU déjà pris"},
        {"oops", false, std::nullopt, "Erreur réseau"},
    };
    for (const Case& c : cases) {
        answer("/api/products.php", c.body);
        const auto r = awaitResult<ApiActionResult>(
            [&](auto cb) { ProductsApi::saveProduct(std::nullopt, {{"name", "x"}}, &receiver, cb); });
        EXPECT_EQ(r->success, c.success) << c.body;
        EXPECT_EQ(r->message, c.message) << c.body;
        EXPECT_EQ(r->error, c.error) << c.body;
        // The saved product is not handed on, not even {"id": 4} from the first row, so a caller
        // cannot learn a new id from this result.
        EXPECT_FALSE(r->data) << c.body;
    }
}

TEST_F(ProductsApiTest, HistoryReadsItsPartsAndItsFailures) {
    signIn();
    answer("/api/product-activities.php",
           R"({"success": true, "data": {"product": {"id": 3}, "stats": [], "events": [{"type": "sale"}]}})");
    auto r = awaitResult<FetchResult<ProductActivitiesResult>>(
        [&](auto cb) { ProductsApi::fetchProductActivitiesWithError(3, &receiver, cb, 50); });
    ASSERT_TRUE(r && r->data);
    // The limit follows the callback in the argument list, and 50 here replaces the default of
    // 300.
    EXPECT_EQ(backend.last().queryValue("limit"), "50");
    EXPECT_EQ(r->data->product.value("id").toInt(), 3);
    // An empty array in place of the stats object is accepted and reads as empty.
    EXPECT_TRUE(r->data->stats.isEmpty());
    EXPECT_EQ(r->data->events.size(), 1);

    // Success without data is an invalid answer, while an event that is not an object, such as 1,
    // fails the whole history with the network text.
    const std::pair<const char*, const char*> failures[] = {
        {R"({"success": true})", "Réponse invalide"},
        {R"({"success": false})", "Erreur"},
        {R"({"success": false, "error": "Interdit"})", "Interdit"},
        {"", "Erreur réseau"},
        {R"({"success": true, "data": {"events": [1]}})", "Erreur réseau"},
    };
    for (const auto& [body, error] : failures) {
        answer("/api/product-activities.php", body);
        r = awaitResult<FetchResult<ProductActivitiesResult>>(
            [&](auto cb) { ProductsApi::fetchProductActivitiesWithError(3, &receiver, cb); });
        EXPECT_FALSE(r->data) << body;
        EXPECT_EQ(r->error.value_or("-"), QString::fromUtf8(error)) << body;
    }
}
