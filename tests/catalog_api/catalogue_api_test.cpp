// Codes and label batches, brands and categories.
#include "catalog_fixture.h"
#include "services/api/brands_api.h"
#include "services/api/categories_api.h"
#include "services/api/codes_api.h"

// Adds no members of its own. The session, the canned answers and the wire checks come from the
// base fixture, and the derived name groups these tests as their own suite.
class CatalogueApiTest : public CatalogApiTest {};

// The values of each row follow the field order of CatalogWireCase: name, starter, method, path,
// query, body, then the two flags for the Accept and Content-Type headers. The results are dropped
// by then(), so the rows check only what leaves the client, not how an answer is read.
TEST_F(CatalogueApiTest, EveryOperationSendsItsRequest) {
    // The default cookie is needed here, because expectWire compares the Cookie header with the
    // literal PHPSESSID=sess1 on every row.
    signIn();
    expectWire({
        {"barcode lookup (trimmed)",
         [](QObject* r, Done d) {
             // The lookup strips the outer spaces before it builds the body, so "  3017620422003 "
             // goes out as "3017620422003". Generating a barcode, in the next row, keeps them and
             // sends " 123 " unchanged.
             CodesApi::fetchBarcodeLookup("  3017620422003 ", r, then<FetchResult<QJsonObject>>(d));
         },
         "POST", "/api/barcode-lookup.php", {}, jsonObject(R"({"raw": "3017620422003"})"), true, true},
        {"generate barcode (as given)",
         [](QObject* r, Done d) { CodesApi::generateBarcode(" 123 ", r, then<std::optional<QJsonObject>>(d)); },
         "POST", "/api/generate-barcode.php", {}, jsonObject(R"({"value": " 123 "})"), false, true},
        {"generate qr",
         [](QObject* r, Done d) { CodesApi::generateQrcode("https://x/p/1", r, then<std::optional<QJsonObject>>(d)); },
         "POST", "/api/generate-qrcode.php", {}, jsonObject(R"({"data": "https://x/p/1"})"), false, true},
        {"label batches", [](QObject* r, Done d) { CodesApi::fetchLabelBatchesWithError(r, then<LabelBatchesResult>(d)); },
         "GET", "/api/label-batches.php", {{"limit", "40"}}, std::nullopt, true, false},
        {"label batch",
         [](QObject* r, Done d) { CodesApi::fetchLabelBatchDetail(12, r, then<LabelBatchDetailResult>(d)); }, "GET",
         "/api/label-batches.php", {{"id", "12"}}, std::nullopt, true, false},
        {"create label batch",
         [](QObject* r, Done d) {
             // Each pair is a product id followed by a quantity: {4, 2} must become product_id 4
             // with quantity 2. Both are numbers, so swapped values would still compile and only
             // the expected body shows the difference.
             CodesApi::createLabelBatch({{4, 2}, {9, 10}}, "price", "a4_3x8", r, then<ApiActionResult>(d));
         },
         "POST", "/api/label-batches.php", {},
         jsonObject(R"({"items": [{"product_id": 4, "quantity": 2}, {"product_id": 9, "quantity": 10}],
                        "label_type": "price", "template_id": "a4_3x8"})"),
         true, true},
        {"brands (search trimmed)",
         [](QObject* r, Done d) { BrandsApi::fetchBrandsListWithError("  Lipton ", r, then<BrandsListResult>(d)); },
         "GET", "/api/brands.php", {{"q", "Lipton"}}, std::nullopt, true, false},
        {"brands (blank search)",
         [](QObject* r, Done d) { BrandsApi::fetchBrandsListWithError("   ", r, then<BrandsListResult>(d)); }, "GET",
         "/api/brands.php", {}, std::nullopt, true, false},
        {"brand", [](QObject* r, Done d) { BrandsApi::fetchBrandDetail(3, r, then<std::optional<QJsonObject>>(d)); },
         "GET", "/api/brands.php", {{"id", "3"}}, std::nullopt, true, false},
        {"create brand, remove flag ignored",
         [](QObject* r, Done d) {
             // A missing id selects POST and leaves "id" out of the body. The remove flag is true
             // here, yet no logo_base64 key is written, because the flag counts only for an
             // update.
             BrandsApi::saveBrand(std::nullopt, " Lipton ", std::nullopt, true, r, then<ApiActionResult>(d));
         },
         "POST", "/api/brands.php", {}, jsonObject(R"({"name": "Lipton"})"), false, true},
        {"update brand, remove logo",
         [](QObject* r, Done d) { BrandsApi::saveBrand(3, "Lipton", QString(), true, r, then<ApiActionResult>(d)); },
         "PUT", "/api/brands.php", {}, jsonObject(R"({"name": "Lipton", "logo_base64": "", "id": 3})"), false, true},
        {"update brand, new logo wins",
         [](QObject* r, Done d) {
             // The remove flag and a new logo are both given, and the logo text is what gets sent.
             // In the row before, the same flag with an empty logo sends logo_base64 as an empty
             // string.
             BrandsApi::saveBrand(3, "Lipton", "data:image/png;base64,AA==", true, r, then<ApiActionResult>(d));
         },
         "PUT", "/api/brands.php", {},
         jsonObject(R"({"name": "Lipton", "logo_base64": "data:image/png;base64,AA==", "id": 3})"), false, true},
        {"delete brand", [](QObject* r, Done d) { BrandsApi::deleteBrand(3, r, then<ApiActionResult>(d)); }, "DELETE",
         "/api/brands.php", {{"id", "3"}}, std::nullopt, true, false},
        {"categories, every key",
         [](QObject* r, Done d) {
             // A parent of 0 is a real filter value here and is written as parent_id=0, while
             // saveCategory turns the same 0 into null. The expected pairs are compared as a list,
             // so their order (all, parent_id, q) is checked too.
             CategoriesApi::fetchCategoriesListWithError({.all = true, .parentId = 0, .search = " thé "}, r,
                                                         then<CategoriesListResult>(d));
         },
         "GET", "/api/categories.php", {{"all", "1"}, {"parent_id", "0"}, {"q", "thé"}}, std::nullopt, true, false},
        {"all categories: no key",
         [](QObject* r, Done d) { CategoriesApi::fetchCategories(r, then<QList<QJsonObject>>(d)); }, "GET",
         "/api/categories.php", {}, std::nullopt, true, false},
        {"category",
         [](QObject* r, Done d) { CategoriesApi::fetchCategoryDetail(8, r, then<std::optional<QJsonObject>>(d)); },
         "GET", "/api/categories.php", {{"id", "8"}}, std::nullopt, true, false},
        {"create category without texts",
         [](QObject* r, Done d) {
             // Values without content are sent as null rather than left out: parent 0, the blank
             // description and the unset slug all keep their keys. With no id this is a create, so
             // removeImage adds no image_base64 key.
             CategoriesApi::saveCategory({.name = " Thés ", .parentId = 0, .description = "  ", .sortOrder = 2,
                                          .removeImage = true},
                                         r, then<ApiActionResult>(d));
         },
         "POST", "/api/categories.php", {},
         jsonObject(R"({"name": "Thés", "parent_id": null, "description": null, "slug": null, "sort_order": 2})"), false,
         true},
        {"update category",
         [](QObject* r, Done d) {
             // With an id the call becomes a PUT, the id moves into the body, and removeImage is
             // honoured by sending image_base64 as an empty string. A sort order of 0 is a normal
             // value and is written as 0, unlike a parent of 0.
             CategoriesApi::saveCategory({.id = 8, .name = "Thés", .parentId = 1, .description = " Verts ",
                                          .slug = "thes", .sortOrder = 0, .removeImage = true},
                                         r, then<ApiActionResult>(d));
         },
         "PUT", "/api/categories.php", {},
         jsonObject(R"({"name": "Thés", "parent_id": 1, "description": "Verts", "slug": "thes", "sort_order": 0,
                        "image_base64": "", "id": 8})"),
         false, true},
        {"delete category", [](QObject* r, Done d) { CategoriesApi::deleteCategory(8, r, then<ApiActionResult>(d)); },
         "DELETE", "/api/categories.php", {{"id", "8"}}, std::nullopt, true, false},
    });
    // Checked outside the table because this call returns its address at once and takes no
    // callback, whereas every row must produce one request.
    EXPECT_EQ(CodesApi::labelBatchPdfUrl(12), base() + "/api/label-batches.php?id=12&download=1");
}

TEST_F(CatalogueApiTest, LabelSheetAddressNeedsNoSession) {
    // The outer spaces and the final slash must both go, otherwise the joined address would hold a
    // space or "//api". The variable belongs to the whole process, so it keeps this value until
    // something sets it again.
    qputenv("CORVANTA_API_BASE_URL", " https://shop.example/ ");
    EXPECT_EQ(CodesApi::labelBatchPdfUrl(12), "https://shop.example/api/label-batches.php?id=12&download=1");
    // Building the address is purely local, so nothing may reach the backend even though no
    // session was stored.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(CatalogueApiTest, BarcodeLookupTexts) {
    signIn();
    struct Case {
        QByteArray body;
        int status;
        // No value means the lookup must succeed, and the loop derives from it whether data is
        // expected.
        std::optional<QString> error;
    };
    // The server's own error text wins, even with status 404, and a refusal without one falls back
    // to "Recherche impossible". Bodies that are not JSON split in two: "<html>" gives the invalid
    // answer text with 200 and 500 alike, while "{broken" gives the connection text.
    const Case cases[] = {
        {R"({"success": true, "prefill": {"name": "Pâte"}, "existing_product": null})", 200, std::nullopt},
        {"<html>", 200, "Réponse serveur invalide"},
        {"<html>", 500, "Réponse serveur invalide"},
        {R"({"success": false})", 200, "Recherche impossible"},
        {R"({"success": false, "error": "Code inconnu"})", 404, "Code inconnu"},
        {"{broken", 200, "Connexion impossible"},
    };
    for (const Case& c : cases) {
        // The same path gets a new answer on each turn, so the loop relies on the latest one
        // replacing the one before. It must be set before the call starts.
        answerRaw("/api/barcode-lookup.php", c.body, c.status);
        const auto r = awaitResult<FetchResult<QJsonObject>>(
            [&](auto cb) { CodesApi::fetchBarcodeLookup("123", &receiver, cb); });
        EXPECT_EQ(r->error, c.error) << c.body.toStdString();
        // Data and error exclude each other: a result holds exactly one of them in every row.
        EXPECT_EQ(r->data.has_value(), !c.error) << c.body.toStdString();
    }
    const auto ok = awaitResult<FetchResult<QJsonObject>>([&](auto cb) {
        answer("/api/barcode-lookup.php", R"({"success": true, "prefill": {"name": "Pâte"}, "hint": "x"})");
        CodesApi::fetchBarcodeLookup("123", &receiver, cb);
    });
    // The prefill key is read straight from data, which shows that a lookup hands over the
    // answer's top-level object and not a nested "data" part.
    EXPECT_EQ(ok->data->value("prefill").toObject().value("name").toString(), "Pâte");
}

// Unlike the barcode lookup, the two generating calls do not check for a session first. The first
// half runs signed out and must still reach the backend, just without a cookie.
TEST_F(CatalogueApiTest, GeneratedCodesGoOutEvenSignedOut) {
    answer("/api/generate-barcode.php", R"({"success": false, "error": "Session"})", 401);
    const auto refused = awaitResult<std::optional<QJsonObject>>(
        [&](auto cb) { CodesApi::generateBarcode("123", &receiver, cb); });
    // Fatal on purpose of order: last() on the next line needs a recorded request to read.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty());
    // Two optionals are nested here. The outer one tells that a result arrived, the inner one
    // whether it holds an object; a refusal leaves the inner one empty, so its error text is not
    // passed on.
    EXPECT_FALSE(refused->has_value());

    signIn();
    answer("/api/generate-qrcode.php", R"({"success": true, "url": "/storage/qr/1.png"})");
    const auto qr = awaitResult<std::optional<QJsonObject>>(
        [&](auto cb) { CodesApi::generateQrcode("x", &receiver, cb); });
    // The star opens the outer optional and the arrow the inner one. The url key sits at the top
    // level of the answer, beside "success".
    EXPECT_EQ((*qr)->value("url").toString(), "/storage/qr/1.png");
}

TEST_F(CatalogueApiTest, LabelBatchesReadTheirParts) {
    signIn();
    answer("/api/label-batches.php", R"({"success": true, "data": {"items": [{"id": 1}, {"id": 2}]}})");
    auto list = awaitResult<LabelBatchesResult>([&](auto cb) { CodesApi::fetchLabelBatchesWithError(&receiver, cb); });
    EXPECT_FALSE(list->error);
    EXPECT_EQ(list->items.size(), 2);
    // The answer has no templates key, which reads as an empty object and not as an error.
    EXPECT_TRUE(list->templates.isEmpty());

    answer("/api/label-batches.php",
           R"({"success": true, "data": {"batch": null, "items": [{"product_id": 4}],
               "templates": {"a4_3x8": {"label": "A4 3×8"}}}})");
    auto detail =
        awaitResult<LabelBatchDetailResult>([&](auto cb) { CodesApi::fetchLabelBatchDetail(1, &receiver, cb); });
    // A null batch leaves this optional empty without failing the call, so the items and templates
    // beside it are still delivered.
    EXPECT_FALSE(detail->batch);
    EXPECT_EQ(detail->items.size(), 1);
    EXPECT_EQ(detail->templates.value("a4_3x8").toObject().value("label").toString(), "A4 3×8");

    // One wrong element spoils the whole list: {"id": 1} is valid, but the "x" after it makes the
    // call fail and no item is kept. A refusal without a text gives "Erreur", an empty body the
    // network text.
    const std::pair<const char*, const char*> failures[] = {
        {R"({"success": false})", "Erreur"},
        {R"({"success": true, "data": {"items": [{"id": 1}, "x"]}})", "Erreur réseau"},
        {"", "Erreur réseau"},
    };
    for (const auto& [body, error] : failures) {
        answer("/api/label-batches.php", body);
        list = awaitResult<LabelBatchesResult>([&](auto cb) { CodesApi::fetchLabelBatchesWithError(&receiver, cb); });
        // No row expects "-", so a result that wrongly carries no error shows up as a mismatch.
        EXPECT_EQ(list->error.value_or("-"), error) << body;
        EXPECT_TRUE(list->items.isEmpty()) << body;
    }

    answerRaw("/api/label-batches.php", "", 500);
    // Creating a batch reports an empty body differently from the list above: the text names the
    // HTTP status, here 500.
    const auto created = awaitResult<ApiActionResult>(
        [&](auto cb) { CodesApi::createLabelBatch({{1, 1}}, "qr", "a4_3x8", &receiver, cb); });
    EXPECT_FALSE(created->success);
    EXPECT_EQ(created->error.value_or(""), "Réponse vide du serveur (500)");
}

TEST_F(CatalogueApiTest, BrandAndCategoryListsWithStats) {
    signIn();
    answer("/api/brands.php",
           R"({"success": true, "data": [{"id": 1, "name": "Lipton"}],
               "stats": {"total_brands": "12", "total_products": 40.0, "with_logo": "x"}})");
    auto brands = awaitResult<BrandsListResult>([&](auto cb) { BrandsApi::fetchBrandsListWithError("", &receiver, cb); });
    ASSERT_TRUE(brands->data);
    EXPECT_EQ(brands->data->size(), 1);
    ASSERT_TRUE(brands->stats);
    // Counters are accepted as text or as numbers: "12" gives 12 and 40.0 gives 40. Text that is
    // no number, such as "x", gives 0 and does not fail the list.
    EXPECT_EQ(brands->stats->totalBrands, 12);
    EXPECT_EQ(brands->stats->totalProducts, 40);
    EXPECT_EQ(brands->stats->withLogo, 0);

    answer("/api/brands.php", R"({"success": true, "data": null})");
    brands = awaitResult<BrandsListResult>([&](auto cb) { BrandsApi::fetchBrandsListWithError("", &receiver, cb); });
    // A null data value with success true counts as an empty list, so data must be present and
    // hold nothing.
    ASSERT_TRUE(brands->data);
    EXPECT_TRUE(brands->data->isEmpty());
    EXPECT_FALSE(brands->stats); // absent statistics are not zeros

    answer("/api/categories.php",
           R"({"success": true, "data": [{"id": 1}, {"id": 2}],
               "stats": {"total_categories": 2, "root_categories": "1", "total_products": "7"}})");
    auto cats = awaitResult<CategoriesListResult>(
        [&](auto cb) { CategoriesApi::fetchCategoriesListWithError({}, &receiver, cb); });
    EXPECT_EQ(cats->data->size(), 2);
    EXPECT_EQ(cats->stats->rootCategories, 1);
    EXPECT_EQ(cats->stats->totalProducts, 7);

    // The envelope fetch's failure texts.
    struct Case {
        QByteArray body;
        int status;
        // Kept as UTF-8 bytes and converted with fromUtf8 in the comparison, since the texts
        // contain accents.
        const char* error;
    };
    // "success" must be the boolean true, so the text "true" is refused. For bodies that are not
    // JSON the status decides: 500 and 404 are named in the text, 200 gives "Réponse invalide".
    // The last body is valid JSON between line breaks, but its data is an object instead of a
    // list, and that ends in the connection text.
    const Case cases[] = {
        {R"({"success": false, "error": "Accès refusé"})", 500, "Accès refusé"},
        {R"({"success": "true", "data": []})", 200, "Erreur serveur"},
        {"<html>", 500, "Erreur serveur (500)"},
        {"<html>", 200, "Réponse invalide"},
        {"", 404, "Erreur serveur (404)"},
        {"\n\n{\"success\": true, \"data\": {\"id\": 1}}\n", 200, "Connexion impossible. Vérifiez le serveur."},
    };
    for (const Case& c : cases) {
        answerRaw("/api/categories.php", c.body, c.status);
        cats = awaitResult<CategoriesListResult>(
            [&](auto cb) { CategoriesApi::fetchCategoriesListWithError({}, &receiver, cb); });
        EXPECT_FALSE(cats->data) << c.body.toStdString();
        EXPECT_EQ(cats->error.value_or("-"), QString::fromUtf8(c.error)) << c.body.toStdString();
    }
    // Still answered by the last row of the table. This variant returns a bare list, so a failure
    // can only be seen as an empty one.
    const auto all = awaitResult<QList<QJsonObject>>([&](auto cb) { CategoriesApi::fetchCategories(&receiver, cb); });
    EXPECT_TRUE(all->isEmpty());
}

TEST_F(CatalogueApiTest, SavesCarryTheirTextOnlyWhenTheySucceed) {
    signIn();
    struct Case {
        const char* body;
        // Chooses between an id of 8 and no id, which in turn decides the default success text.
        bool update;
        bool success;
        std::optional<QString> message;
        std::optional<QString> error;
        bool data;
    };
    // Missing data is fine for a save, but data of the wrong kind is not: [1] turns an answer with
    // success true into a failure with the network text.
    const Case cases[] = {
        {R"({"success": true, "data": {"id": 5}})", false, true, "Catégorie créée", std::nullopt, true},
        {R"({"success": true})", true, true, "Catégorie mise à jour", std::nullopt, false},
        {R"({"success": false, "error": "Nom requis"})", true, false, std::nullopt, "Nom requis", false},
        {R"({"success": true, "data": [1]})", false, false, std::nullopt, "Erreur réseau", false},
    };
    for (const Case& c : cases) {
        answer("/api/categories.php", c.body);
        const auto r = awaitResult<ApiActionResult>([&](auto cb) {
            // The explicit optional is needed because a plain 8 and std::nullopt share no common
            // type for the conditional operator.
            CategoriesApi::saveCategory({.id = c.update ? std::optional<qint64>(8) : std::nullopt, .name = "x"},
                                        &receiver, cb);
        });
        EXPECT_EQ(r->success, c.success) << c.body;
        EXPECT_EQ(r->message, c.message) << c.body;
        EXPECT_EQ(r->error, c.error) << c.body;
        EXPECT_EQ(r->data.has_value(), c.data) << c.body;
    }
    answer("/api/brands.php", R"({"success": false, "error": "Doublon", "message": "Refusé"})");
    const auto brand =
        awaitResult<ApiActionResult>([&](auto cb) { BrandsApi::saveBrand(2, "x", std::nullopt, false, &receiver, cb); });
    EXPECT_FALSE(brand->success);
    // A message sent by the server is kept beside the error even though the save failed.
    EXPECT_EQ(brand->message.value_or(""), "Refusé");
    EXPECT_EQ(brand->error.value_or(""), "Doublon");
}

// No session is stored, yet every call must still deliver a result, or its awaiting caller would
// get no answer. The wording differs by call: the lookup adds "Reconnectez-vous", the delete and
// the batch do not.
TEST_F(CatalogueApiTest, SignedOutSendsNothing) {
    const auto cats = awaitResult<QList<QJsonObject>>([&](auto cb) { CategoriesApi::fetchCategories(&receiver, cb); });
    EXPECT_TRUE(cats->isEmpty());
    const auto brand = awaitResult<std::optional<QJsonObject>>(
        [&](auto cb) { BrandsApi::fetchBrandDetail(1, &receiver, cb); });
    EXPECT_FALSE(brand->has_value());
    const auto del = awaitResult<ApiActionResult>([&](auto cb) { BrandsApi::deleteBrand(1, &receiver, cb); });
    EXPECT_EQ(del->error.value_or(""), "Session expirée");
    const auto lookup = awaitResult<FetchResult<QJsonObject>>(
        [&](auto cb) { CodesApi::fetchBarcodeLookup("1", &receiver, cb); });
    EXPECT_EQ(lookup->error.value_or(""), "Session expirée. Reconnectez-vous.");
    // The item list is empty as well, and the session text is still the one reported.
    const auto batch = awaitResult<ApiActionResult>(
        [&](auto cb) { CodesApi::createLabelBatch({}, "price", "a4_3x8", &receiver, cb); });
    EXPECT_EQ(batch->error.value_or(""), "Session expirée");
    // Nothing clears the record in between, so this single check covers all five calls.
    EXPECT_TRUE(backend.requests().isEmpty());
}
