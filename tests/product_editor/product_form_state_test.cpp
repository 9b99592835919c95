// The product form's rules without its widgets: the save body as bytes, the
// validation messages, the stock view of a stored product and the helpers.
#include "app/pages/products/product_form_state.h"

#include "core/locale/locale_controller.h"
#include "services/api/api_service.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
QJsonObject formShop(qint64 id, const QString& name) { return {{"id", id}, {"name", name}}; }
// The shop id is a QJsonValue rather than a number, so a warehouse could also be given a null
// shop. The code is built from the id: 10 gives "W10".
QJsonObject formWarehouse(qint64 id, const QJsonValue& shopId, const QString& name) {
    return {{"id", id}, {"shop_id", shopId}, {"name", name}, {"code", "W" + QString::number(id)}};
}

// Shop 1 is the default and owns warehouse 10, shop 2 owns warehouse 20, and shop 3 has no
// warehouse. "Acme Foods" stands before "Acme" on purpose for the brand matching test, which needs
// the exact name to win over an earlier partial one.
ProductsFilterMeta threeShops(bool manageAll = true, QJsonArray allowed = {}) {
    QJsonObject m{{"shops", QJsonArray{formShop(1, "Boutique Centre"), formShop(2, "Nord"), formShop(3, "Sud")}},
                  {"warehouses", QJsonArray{formWarehouse(10, 1, "Réserve Centre"), formWarehouse(20, 2, "Réserve Nord")}},
                  {"default_shop_id", 1},
                  {"brands", QJsonArray{QJsonObject{{"id", 4}, {"name", "Acme Foods"}}, QJsonObject{{"id", 5}, {"name", "Acme"}}}},
                  {"units", QJsonArray{QJsonObject{{"id", 7}, {"name", "Kilo"}, {"symbol", "kg"}, {"type", "kilo"}}}}};
    // The three rights keys are written for a limited user only, so `allowed` has no effect while
    // `manageAll` is true. The unlimited meta therefore also covers a response that leaves these
    // keys out.
    if (!manageAll) {
        m.insert("stock_manage_all_shops", false);
        m.insert("stock_can_global", false);
        m.insert("stock_allowed_shop_ids", allowed);
    }
    return ProductsFilterMeta::fromJson(m);
}

// The state as the screen makes it once its meta is known.
ProductFormState formWith(std::optional<ProductsFilterMeta> meta, std::optional<qint64> id = std::nullopt) {
    // The meta goes in first because the stock rights and the starting stock mode are worked out
    // from it. A test that changes permissions has to do so before calling this helper.
    ProductFormState s(id);
    s.meta = std::move(meta);
    s.applyStockShopAccess();
    s.initShopStockControllers();
    return s;
}

// Used where the written form matters: "5.0" and "5", or the order of keys, can be told apart in
// the text but not after parsing.
QString stateBodyText(const ProductFormState& s) { return QString::fromUtf8(s.buildPayload()); }
// Parsing loses the key order and the difference between 5 and 5.0, so this one serves checks on
// values and on the presence of keys.
QJsonObject stateBodyJson(const ProductFormState& s) { return QJsonDocument::fromJson(s.buildPayload()).object(); }

// The locale and the permissions live in singletons that some tests change, so the environment is
// reset on both sides of each test. Otherwise the English locale or a granted permission could
// leak into the next one.
class ProductFormStateTest : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
};
} // namespace

TEST_F(ProductFormStateTest, NewGlobalProductSendsItsStockAsALineOrAsInitialStockWithDecimalPoints) {
    ProductFormState s = formWith(std::nullopt);
    // Without a meta the right would have to come from a permission, and this test grants none, so
    // the flag is set by hand.
    s.stockManageAllShops = true;
    s.name = "  Thé vert ";
    s.salePrice = "12";
    // A decimal comma is accepted as typed; the body below carries 8.5.
    s.costPrice = "8,5";
    s.stockMode = "global";
    s.stockQty = "5";
    const QString five = stateBodyText(s);
    // A quantity above zero in global mode becomes one line with a null shop, and `initial_stock`
    // is then left out. Whole numbers are written with a decimal, 5 as 5.0, which only the raw
    // text can show.
    EXPECT_TRUE(five.contains(R"("shop_stocks":[{"shop_id":null,"quantity":5.0}])")) << five.toStdString();
    EXPECT_FALSE(five.contains("initial_stock"));
    EXPECT_TRUE(five.contains(R"("sale_price":12.0,"cost_price":8.5)"));
    // The name is trimmed on its way out, and an empty SKU is sent as null, not as an empty
    // string.
    EXPECT_TRUE(five.startsWith(R"({"name":"Thé vert","sku":null,"type":"simple",)")) << five.toStdString();
    // A simple new product sends no variants, bundle items, tiers or image ids.
    for (const char* key : {"variants", "bundle_items", "quantity_prices", "keep_image_ids", "replace_stock", "id"})
        EXPECT_FALSE(stateBodyJson(s).contains(key)) << key;

    // Zero stock makes no line: a new product then sends an empty `shop_stocks` together with
    // `initial_stock` 0.0.
    s.stockQty = "0";
    const QString zero = stateBodyText(s);
    EXPECT_TRUE(zero.contains(R"("shop_stocks":[],"initial_stock":0.0,"is_active":true)")) << zero.toStdString();
}

TEST_F(ProductFormStateTest, KeysFollowTheWireOrder) {
    // The id makes this an edit, which brings in `replace_stock`, `keep_image_ids` and the lists
    // that a simple new product leaves out. Notes, a lot and a new image supply the remaining
    // optional keys.
    ProductFormState s = formWith(threeShops(), 9);
    s.name = "X";
    s.salePrice = "1";
    s.costPrice = "1";
    s.notes = "note";
    s.trackLot = true;
    s.lots = {ProductFormLotRow{3, "L1", QDate(2026, 3, 9), "3.5"}};
    s.newImages = {ProductFormImage{std::nullopt, std::nullopt, {}, "data:image/png;base64,AA=="}};
    const QByteArray bytes = s.buildPayload();
    QStringList keys;
    // Top-level keys in the order written.
    const QJsonObject parsed = QJsonDocument::fromJson(bytes).object();
    for (const QString& k : parsed.keys()) keys << k;
    const QStringList order{"name", "sku", "type", "short_description", "description", "category_id",
                            "subcategory_id", "brand_id", "supplier_id", "unit_id", "tax_rate_id", "sale_price",
                            "cost_price", "min_sale_price", "wholesale_price", "stock_min", "stock_max",
                            "alert_stock", "track_stock", "track_lot", "expiry_alert_days", "barcode", "qr_code",
                            "stock_mode", "shop_stocks", "replace_stock", "is_active", "sort_order", "metadata",
                            "variants", "bundle_items", "quantity_prices", "lots", "images", "keep_image_ids"};
    // Order is checked by byte position, since QJsonObject keeps its keys sorted. Starting at -1
    // makes a missing key fail too, because indexOf then returns -1, which is not greater.
    qsizetype at = -1;
    for (const QString& k : order) {
        // The quotes and colon belong to the search text: without the opening quote, "description"
        // would already be found inside "short_description".
        const qsizetype pos = bytes.indexOf(QByteArray("\"") + k.toUtf8() + "\":");
        ASSERT_GT(pos, at) << k.toStdString();
        at = pos;
    }
    // The loop proves that each expected key is there and in order; the equal count proves that no
    // other key was added.
    EXPECT_EQ(parsed.size(), order.size());
    // A loaded lot quantity of 3.5 goes out as 3.5, never as 0.
    EXPECT_TRUE(bytes.contains(R"("lots":[{"id":3,"lot_number":"L1","expiry_date":"2026-03-09","quantity":3.5}])"))
        << bytes.toStdString();
}

TEST_F(ProductFormStateTest, AnEditReplacesStockEvenAtZeroAndSendsEmptyListsForTheOtherTypes) {
    ProductFormState s = formWith(threeShops(), 42);
    // The line for shop 2, which is not the default shop, puts the form in per-shop mode. The
    // variant quantity arrives as a string here and still has to leave as the number 2.5.
    s.fillFromMap({{"id", 42}, {"name", "Old"}, {"type", "variable"}, {"sale_price", 3}, {"cost_price", 1},
                   {"variants", QJsonArray{QJsonObject{{"id", 8}, {"name", "M"}, {"stock_quantity", "2.5"}}}},
                   {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 2}, {"quantity", 4}}}}});
    // The stored variant quantity of 2.5 is kept.
    EXPECT_TRUE(stateBodyText(s).contains(R"("stock_quantity":2.5)")) << stateBodyText(s).toStdString();
    // The field is assigned directly instead of through setType, so the loaded variant stays in
    // the state. The body must go by the type and send an empty variant list all the same.
    s.type = "simple";
    for (auto it = s.shopStock.begin(); it != s.shopStock.end(); ++it) it.value() = "0";
    const QJsonObject body = stateBodyJson(s);
    // Shops at zero give no lines. An edit marks the empty list with `replace_stock`, whereas a
    // new product would send `initial_stock` instead.
    EXPECT_EQ(body.value("shop_stocks").toArray(), QJsonArray{});
    EXPECT_EQ(body.value("replace_stock"), QJsonValue(true));
    EXPECT_FALSE(body.contains("initial_stock"));
    EXPECT_EQ(body.value("variants").toArray(), QJsonArray{});
    EXPECT_EQ(body.value("bundle_items").toArray(), QJsonArray{});
    EXPECT_EQ(body.value("quantity_prices").toArray(), QJsonArray{});
    EXPECT_EQ(body.value("keep_image_ids").toArray(), QJsonArray{});
}

TEST_F(ProductFormStateTest, PerShopSendsTheShopAndItsWarehouseAndLeavesOutShopsTheUserMayNotSet) {
    // The user may set shop 1 only, which also rules out the modes covering more than single
    // shops.
    ProductFormState s = formWith(threeShops(false, {1}));
    ASSERT_EQ(s.stockMode, "per_shop");
    s.shopStock[1] = "3";
    s.shopStock[2] = "9"; // not the user's shop
    s.warehouseStock[10] = "2";
    // Warehouse 20 belongs to shop 2, so its 6 is dropped along with that shop's 9. Warehouse 10
    // belongs to shop 1 and follows the shop's own line, carrying both ids.
    s.warehouseStock[20] = "6";
    const QString text = stateBodyText(s);
    EXPECT_TRUE(text.contains(
        R"("shop_stocks":[{"shop_id":1,"quantity":3.0},{"shop_id":1,"warehouse_id":10,"quantity":2.0}])"))
        << text.toStdString();
}

TEST_F(ProductFormStateTest, QrValueSentIsTheStoredOneUntilTheFieldIsEditedAndTheSuggestionHasNoCost) {
    ProductFormState s = formWith(std::nullopt, 3);
    s.fillFromMap({{"id", 3}, {"name", "Tea"}, {"qr_code", "storage/qr/3.png"}});
    // The stored value is an image path, not text to edit, so the field stays empty while
    // `storedQrCode` keeps the path for the next save.
    EXPECT_EQ(s.qrCode, "");
    EXPECT_EQ(stateBodyJson(s).value("qr_code").toString(), "storage/qr/3.png");
    s.qrCode = "typed";
    s.storedQrCode.reset(); // what typing in the field does
    EXPECT_EQ(stateBodyJson(s).value("qr_code").toString(), "typed");

    s.name = " Tea \"green\" ";
    s.sku = "T-1";
    // The suggestion trims the price but keeps it as typed, as a string with its comma, unlike the
    // save body, which turns prices into numbers.
    s.salePrice = " 12,5 ";
    s.costPrice = "9";
    s.shortDescription = "";
    // Quotes inside the name are escaped so the text stays valid JSON. The cost of 9 is set but
    // must not appear, as the code can be read by whoever scans it. An empty description leaves
    // its key out altogether.
    EXPECT_EQ(s.qrDataSuggestion(), R"({"name":"Tea \"green\"","sku":"T-1","sale_price":"12,5"})");
    s.shortDescription = " Loose leaf ";
    EXPECT_EQ(s.qrDataSuggestion(), R"({"name":"Tea \"green\"","sku":"T-1","sale_price":"12,5","description":"Loose leaf"})");
}

TEST_F(ProductFormStateTest, ValidationMessagesComeInRuleOrder) {
    // Each row makes a valid form break, or just meet, one rule. Limits are tested on both sides:
    // 255 characters pass and 256 fail; a minimum price of 10 equals the sale price and passes,
    // while "10,01" fails. Stock limits and alert days must be whole numbers, but the stock
    // quantity may be "68,5".
    const struct {
        // Step 0 checks the name, SKU and description, step 1 the prices, and step 2 the stock,
        // lots, variants and bundle.
        int step;
        // With lot tracking on, an untouched lot row passes, while having no row at all asks for a
        // lot number. setType("variable") already adds a row, which counts as a variant only once
        // it has a name.
        std::function<void(ProductFormState&)> change;
        const char* message; // empty: passes
    } cases[] = {
        {0, [](auto& s) { s.name = "   "; }, "Le nom du produit est obligatoire"},
        {0, [](auto& s) { s.name = QString(255, 'a'); }, ""},
        {0, [](auto& s) { s.name = QString(256, 'a'); }, "Maximum 255 caractères"},
        {0, [](auto& s) { s.sku = QString(101, 's'); }, "Maximum 100 caractères"},
        {0, [](auto& s) { s.shortDescription = QString(501, 'd'); }, "Maximum 500 caractères"},
        {1, [](auto& s) { s.salePrice = ""; }, "Le prix de vente est obligatoire et doit être ≥ 0"},
        {1, [](auto& s) { s.salePrice = "12,5,0"; }, "Le prix de vente est obligatoire et doit être ≥ 0"},
        {1, [](auto& s) { s.costPrice = "-1"; }, "Le prix d'achat est obligatoire et doit être ≥ 0"},
        {1, [](auto& s) { s.minSalePrice = "x"; }, "Le prix minimum doit être ≥ 0"},
        {1, [](auto& s) { s.wholesalePrice = "-2"; }, "Le prix gros doit être ≥ 0"},
        {1, [](auto& s) { s.minSalePrice = "10"; }, ""},
        {1, [](auto& s) { s.minSalePrice = "10,01"; }, "Le prix minimum ne peut pas dépasser le prix de vente"},
        {2, [](auto& s) { s.stockMin = "2.5"; }, "Le stock minimum doit être un nombre entier ≥ 0"},
        {2, [](auto& s) { s.stockMax = "7.5"; }, "Le stock maximum doit être un nombre entier ≥ 0"},
        {2, [](auto& s) { s.expiryAlertDays = "2,5"; }, "Les jours d'alerte doivent être un nombre entier ≥ 0"},
        {2, [](auto& s) { s.stockQty = "-1"; }, "Le stock initial doit être ≥ 0"},
        {2, [](auto& s) { s.stockQty = "68,5"; }, ""},
        {2, [](auto& s) { s.stockMin = "5"; s.stockMax = "4"; }, "Le stock maximum doit être ≥ stock minimum"},
        {2, [](auto& s) { s.stockMin = "5"; s.stockMax = "5"; }, ""},
        {2, [](auto& s) { s.trackLot = true; }, "Le numéro de lot est obligatoire avec le suivi par lots"},
        {2, [](auto& s) { s.trackLot = true; s.lots = {ProductFormLotRow{}}; }, ""},
        {2, [](auto& s) { s.trackLot = true; s.lotNumber = "L1"; s.lots = {ProductFormLotRow{}}; },
         "La date de péremption est obligatoire avec le suivi par lots"},
        {2, [](auto& s) { s.setType("variable"); }, "Ajoutez au moins une variante pour un produit variable"},
        {2, [](auto& s) { s.setType("variable"); s.variants[0].name = "M"; }, ""},
        {2, [](auto& s) { s.setType("bundle"); }, "Ajoutez au moins un produit au pack"},
    };
    for (const auto& c : cases) {
        // A fresh state for each row keeps one change from affecting the next. The sale price of
        // 10 set here is what the minimum price rows are measured against.
        ProductFormState s;
        s.name = "Valid";
        s.salePrice = "10";
        s.costPrice = "5";
        c.change(s);
        const auto m = s.validateStepIndex(c.step);
        // No message becomes an empty QString, which equals the empty text of the passing rows.
        // The expected text is decoded as UTF-8 because of its accents and the ≥ sign.
        EXPECT_EQ(m.value_or(QString()), QString::fromUtf8(c.message)) << "step " << c.step << ": " << c.message;
    }
}

TEST_F(ProductFormStateTest, MarginTextsCarryOneDecimalInTheLineAndNoneInTheBadge) {
    // The expected texts use a decimal point, so the language is fixed before any margin is
    // formatted.
    LocaleController::instance().setFromApiCode("en", false);
    // The margin is measured against the sale price, not the cost: (100 - 125) / 100 gives -25 %.
    const auto negative = ProductFormState::marginTexts("100", "125", "€");
    ASSERT_TRUE(negative);
    EXPECT_TRUE(negative->line.startsWith("-25.0 % · +")) << negative->line.toStdString();
    EXPECT_TRUE(negative->line.endsWith("-25.00 €")) << negative->line.toStdString();
    EXPECT_EQ(negative->badge, "-25%");
    // (3 - 2) / 3 is 33.33 %, shown as 33.3 in the line and as 33 in the badge.
    const auto third = ProductFormState::marginTexts("3", "2", "€");
    EXPECT_EQ(third->line.left(4), "33.3");
    EXPECT_EQ(third->badge, "33%");
    // An empty cost counts as zero, so the whole sale price is margin.
    EXPECT_EQ(ProductFormState::marginTexts("12,5", "", "€")->badge, "100%");
    // The sale price is the divisor, so zero gives no texts at all, and neither does a price that
    // is not a number.
    EXPECT_FALSE(ProductFormState::marginTexts("0", "5", "€"));
    EXPECT_FALSE(ProductFormState::marginTexts("abc", "5", "€"));
}

TEST_F(ProductFormStateTest, BarcodeSuggestionIsTheSkuOrAPrefixedNameWithTheTimeInBase36) {
    ProductFormState s;
    // The time is passed in rather than read from the clock, so the expected suffix can be
    // computed here.
    const qint64 now = 1765800000000; // fixed clock
    const QString time = QString::number(now, 36).toUpper();
    s.name = "Café au lait 250g";
    // The name is put in capitals, loses whatever is not a plain letter or digit, including the é,
    // and is cut to ten characters: CAFAULAIT250G becomes CAFAULAIT2.
    EXPECT_EQ(s.barcodeValueSuggestion(now), "CVCAFAULAIT2-" + time);
    s.name = " %% ** ";
    // Nothing usable is left of this name, so PROD takes its place.
    EXPECT_EQ(s.barcodeValueSuggestion(now), "CVPROD-" + time);
    s.sku = " SKU-9 ";
    // A SKU wins over the name and is used trimmed, with neither prefix nor time.
    EXPECT_EQ(s.barcodeValueSuggestion(now), "SKU-9");
}

TEST_F(ProductFormStateTest, BrandMatchPrefersExactNamesThenContainment) {
    ProductFormState s;
    s.meta = threeShops();
    // Case is ignored. "Acme Foods" comes first in the list and contains the text, yet the exact
    // name, brand 5, is chosen.
    EXPECT_EQ(s.matchBrandId("ACME"), 5);
    // No name is equal to this text, so containment decides, and it also works when the typed text
    // is longer than the brand name.
    EXPECT_EQ(s.matchBrandId("acme foods ltd"), 4);
    // Blank text needs its own rule, since an empty string is contained in every name.
    EXPECT_EQ(s.matchBrandId("  "), std::nullopt);
    EXPECT_EQ(s.matchBrandId("Zeta"), std::nullopt);
    s.meta.reset();
    EXPECT_EQ(s.matchBrandId("Acme"), std::nullopt);
}

TEST_F(ProductFormStateTest, StockViewOfAStoredProduct) {
    // Equal quantities in several shops show as one number: 5 and 5 give "all_shops", even though
    // shop 3 has no line. Differing ones, such as 5 and 7, give "per_shop" and leave the single
    // field at "0". A lone line of shop 1, the default, gives "default_shop". With no lines, the
    // scope picks the mode and `stock_quantity` fills the single field.
    const struct {
        const char* label;
        QJsonObject product;
        QString mode;
        QString single;
        QHash<qint64, QString> shops; // checked shop fields
        // The quantity of a line without a shop when shop lines exist as well. The per-shop fields
        // have no place for it, so it is held apart and sent back on save.
        std::optional<QString> globalBeside;
    } cases[] = {
        {"same in two shops", {{"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 5}}, QJsonObject{{"shop_id", "2"}, {"quantity", "5"}}}}}, "all_shops", "5", {}, std::nullopt},
        {"5 and 7", {{"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 5}}, QJsonObject{{"shop_id", 2}, {"quantity", 7}}}}}, "per_shop", "0", {{1, "5"}, {2, "7"}}, std::nullopt},
        {"a lone global line", {{"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", QJsonValue::Null}, {"quantity", 12}}}}}, "global", "12", {}, std::nullopt},
        {"global beside a shop", {{"stock_by_shop", QJsonArray{QJsonObject{{"quantity", 12}}, QJsonObject{{"shop_id", 1}, {"quantity", 5}}}}}, "per_shop", "0", {{1, "5"}}, QString("12")},
        {"one line of another shop", {{"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 3}, {"quantity", 2.5}}}}}, "per_shop", "0", {{3, "2.5"}}, std::nullopt},
        {"one line of the default shop", {{"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 1500}}}}}, "default_shop", "1500", {}, std::nullopt},
        {"no lines, multi_shop scope", {{"stock_scope", "multi_shop"}, {"stock_quantity", 9}}, "per_shop", "9", {}, std::nullopt},
        {"no lines, global scope", {{"stock_scope", "global"}, {"stock_quantity", "0"}}, "global", "0", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        ProductFormState s = formWith(threeShops(), 5);
        s.applyStockFromProduct(c.product);
        EXPECT_EQ(s.stockMode, c.mode) << c.label;
        EXPECT_EQ(s.stockQty, c.single) << c.label;
        // A shop without an entry reads as an empty string here, so a quantity that was not loaded
        // fails the check.
        for (auto it = c.shops.begin(); it != c.shops.end(); ++it) EXPECT_EQ(s.shopStock.value(it.key()), it.value()) << c.label;
        EXPECT_EQ(s.globalStockBesideShops, c.globalBeside) << c.label;
    }
}

TEST_F(ProductFormStateTest, SavingKeepsTheStockLinesTheViewShows) {
    ProductFormState s = formWith(threeShops(), 5);
    // The first line has no shop and is global stock; the last one belongs to a warehouse of shop
    // 1, not to the shop itself.
    s.applyStockFromProduct({{"stock_by_shop", QJsonArray{QJsonObject{{"quantity", 12}}, QJsonObject{{"shop_id", 3}, {"quantity", 5}},
                                                          QJsonObject{{"shop_id", 1}, {"warehouse_id", 10}, {"quantity", 4}}}}});
    const QJsonArray lines = stateBodyJson(s).value("shop_stocks").toArray();
    // The lines come out by shop, not in the order loaded: shop 1's warehouse, then shop 3, then
    // the global line. Shops 1 and 2 have no stock of their own and get no line. Losing the global
    // line here would drop 12 units from an edit that never touched them.
    const QJsonArray expected{QJsonObject{{"shop_id", 1}, {"warehouse_id", 10}, {"quantity", 4}},
                              QJsonObject{{"shop_id", 3}, {"quantity", 5}},
                              QJsonObject{{"shop_id", QJsonValue::Null}, {"quantity", 12}}};
    EXPECT_EQ(lines, expected);
}

TEST_F(ProductFormStateTest, StockRightsAndModesFollowTheMetaOrThePermissionAlone) {
    // One shop of three: the per-shop mode whatever was asked.
    ProductFormState limited = formWith(threeShops(false, {2}), 5);
    // The mode is forced to one this user has no right to, so that the clamp has something to
    // correct.
    limited.stockMode = "all_shops";
    limited.clampStockModeForAccess();
    EXPECT_EQ(limited.stockMode, "per_shop");
    EXPECT_FALSE(limited.canEditShopStock(1));
    EXPECT_TRUE(limited.canEditShopStock(2));
    // No shop id stands for the global stock, which this user's meta refuses.
    EXPECT_FALSE(limited.canEditShopStock(std::nullopt));

    // A new product with three shops starts per shop; one shop gives the default shop.
    EXPECT_EQ(formWith(threeShops()).stockMode, "per_shop");
    // This meta names no default shop and no rights, so the mode follows from there being a single
    // shop.
    ProductsFilterMeta one = ProductsFilterMeta::fromJson({{"shops", QJsonArray{formShop(1, "Seule")}}});
    EXPECT_EQ(formWith(one).stockMode, "default_shop");

    // Without a meta the role's name gives nothing; the permission does.
    ApiService::instance().applyPermissions(QJsonObject{}, 1, false, QString("owner"));
    ProductFormState owner = formWith(std::nullopt);
    EXPECT_FALSE(owner.stockManageAllShops);
    EXPECT_FALSE(owner.stockCanGlobal);
    // The roles are crossed on purpose: "owner" without the permission got nothing, and "cashier"
    // with it gets both rights.
    ApiService::instance().applyPermissions(QJsonObject{{"boutiques.manage", true}}, 1, false, QString("cashier"));
    ProductFormState manager = formWith(std::nullopt);
    EXPECT_TRUE(manager.stockManageAllShops);
    EXPECT_TRUE(manager.stockCanGlobal);
}

TEST_F(ProductFormStateTest, FillingLeavesMissingSwitchesAndOptionalPricesAlone) {
    // The switches are turned on and the price and notes filled in first, so that a fill resetting
    // absent keys would be noticed.
    ProductFormState s;
    s.trackStock = true;
    s.alertStock = true;
    s.trackLot = true;
    s.minSalePrice = "4";
    s.notes = "keep";
    // The empty metadata object holds no notes, so the existing ones stay. The price is
    // normalised: "12.50" becomes "12.5".
    s.fillFromMap({{"name", "N"}, {"sale_price", "12.50"}, {"metadata", QJsonObject{}}});
    EXPECT_TRUE(s.trackStock);
    EXPECT_TRUE(s.alertStock);
    EXPECT_TRUE(s.trackLot);
    EXPECT_TRUE(s.isActive);
    EXPECT_EQ(s.minSalePrice, "4");
    EXPECT_EQ(s.salePrice, "12.5");
    EXPECT_EQ(s.expiryAlertDays, "30");
    EXPECT_EQ(s.notes, "keep");
    // A key that is present does overwrite, and the string "0", the number 0 and false all switch
    // off. Metadata that is plain text goes into the notes as it stands, spaces included.
    s.fillFromMap({{"track_stock", "0"}, {"alert_stock", 0}, {"track_lot", false}, {"metadata", " text notes "},
                   {"lots", QJsonArray{QJsonObject{{"id", "4"}, {"lot_number", "A1"}, {"expiry_date", "2026-03-05"}, {"quantity", 7}}}},
                   {"images", QJsonArray{QJsonObject{{"id", 2}, {"url", " storage/p/2.png "}}, QJsonObject{{"url", ""}}, 5}},
                   {"primary_image_url", "storage/p/1.png"}});
    EXPECT_FALSE(s.trackStock);
    EXPECT_FALSE(s.alertStock);
    EXPECT_FALSE(s.trackLot);
    EXPECT_EQ(s.notes, " text notes ");
    // The stored lot also fills the single lot fields, even though tracking is switched off in the
    // same data.
    EXPECT_EQ(s.lotNumber, "A1");
    EXPECT_EQ(s.lotExpiryDate, QDate(2026, 3, 5));
    EXPECT_EQ(s.lotQty, "7");
    // Of the three entries only the first counts: an empty url and a bare number are skipped. The
    // separate primary image url adds no second image here.
    ASSERT_EQ(s.existingImages.size(), 1);
    EXPECT_EQ(s.existingImages[0].url, "storage/p/2.png");
    EXPECT_EQ(s.existingImages[0].id, 2);
}

TEST(ProductFormSuppliers, InactiveSuppliersAreNotOfferedUnlessTheProductAlreadyHasOne) {
    // The three suppliers cover active, inactive and no status at all; a missing status counts as
    // active.
    const QList<QJsonObject> all{QJsonObject{{"id", 1}, {"name", "Actif"}, {"is_active", 1}},
                                 QJsonObject{{"id", 2}, {"name", "Ancien"}, {"is_active", 0}},
                                 QJsonObject{{"id", 3}, {"name", "Sans statut"}}};
    auto ids = [](const QList<QJsonObject>& list) {
        QList<int> out;
        for (const QJsonObject& s : list) out << s.value("id").toInt();
        return out;
    };
    EXPECT_EQ(ids(productFormOfferedSuppliers(all, std::nullopt)), (QList<int>{1, 3}));
    // Supplier 1 is offered already, so naming it as the current one must not list it twice.
    EXPECT_EQ(ids(productFormOfferedSuppliers(all, 1)), (QList<int>{1, 3}));
    // Editing a product linked to a supplier deactivated since keeps its link.
    EXPECT_EQ(ids(productFormOfferedSuppliers(all, 2)), (QList<int>{1, 2, 3}));
}
