/*
 * Checks the helpers that turn backend JSON into numbers, formatted amounts, stock and expiry
 * verdicts, unit steps and translated labels. Most tests walk a table of inputs and expected
 * results, and stream the input or the language into the failure message so the broken row can be
 * found. Expected values pin the lenient side of the parsing as well: unusable input ends in zero,
 * false, an empty optional or a default text. The language and the fallback currency symbol are
 * shared state, so tests of localized output choose their language before they format anything.
 */
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"
#include "support/test_environment.h"
#include "support/language_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A JSON value as the backend would write it, so numbers go through the
// same parser as real answers.
QJsonValue js(const char* json) {
    // The brackets are needed because QJsonDocument parses only an array or an object at the top
    // level, so a bare 12.5 or null would fail. The value is then taken back out as element 0. A
    // literal with a syntax error yields an empty array, and at(0) then returns an Undefined value
    // instead of stopping the test.
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0);
}

// A literal that fails to parse gives an empty object, so a typo in a table row looks like a
// product without fields.
QJsonObject productJson(const char* json) { return QJsonDocument::fromJson(json).object(); }

class ProductsHelpersTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test from inheriting state from an earlier one and from
    // leaving its own behind.
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
    // The language sits in a shared controller and holds for all later formatting, so loops over
    // languages call this at the start of each round.
    static void useLanguage(const char* code) { LocaleController::instance().setFromApiCode(code, false); }
};

} // namespace

TEST_F(ProductsHelpersTest, DecimalReadsNumbersAndTextsWithCommaMark) {
    // A comma is read as the decimal mark, so "12,5" is 12.5, while "1,234.56" has two marks and
    // gives 0 rather than a thousands reading. The whole text must be a finite decimal number once
    // outer spaces are gone: "12abc", "0x10", "nan" and the overflowing "1e999" all give 0. The
    // JSON value true is not a number here and gives 0, not 1.
    const std::pair<const char*, double> cases[] = {
        {"null", 0},           {"12.5", 12.5},      {"3", 3},          {"\"12,5\"", 12.5},   {"\"1,234.56\"", 0},
        {"\" 7 \"", 7},        {"true", 0},         {"\"nan\"", 0},    {"\"inf\"", 0},       {"\"-inf\"", 0},
        {"\"abc\"", 0},        {"[]", 0},           {"{}", 0},         {"\"-1e3\"", -1000},  {"\"1e999\"", 0},
        {"\"\"", 0},           {"\"+4.25\"", 4.25}, {"\"12abc\"", 0},  {"\"0x10\"", 0},      {"\"1.2.3\"", 0},
    };
    for (const auto& [json, expected] : cases) EXPECT_DOUBLE_EQ(ProductsParse::decimal(js(json)), expected) << json;
    EXPECT_DOUBLE_EQ(ProductsParse::decimal(QJsonValue()), 0); // null
    // Undefined is what QJsonObject returns for an absent key. It is distinct from null in Qt, so
    // both need their own check.
    EXPECT_DOUBLE_EQ(ProductsParse::decimal(QJsonValue(QJsonValue::Undefined)), 0);
}

TEST_F(ProductsHelpersTest, IntegerTruncatesAndIdRefusesDecimalTexts) {
    // Each row feeds one value to both readers. They agree on JSON numbers, which are cut toward
    // zero (-3.7 becomes -3), but differ on texts: "12.9" is 12 as an integer and 0 as an id, so a
    // decimal text cannot pass for a record's id.
    struct Case {
        const char* json;
        qint64 integer;
        qint64 id;
    };
    // The 9007199254740993 row is 2^53 + 1, which a double cannot hold. It passes only if the
    // value is read as a 64-bit integer and not by way of a double. At the other end, "1e30" does
    // not fit into qint64 and gives 0.
    const Case cases[] = {
        {"\"42\"", 42, 42},  {"\"12,9\"", 12, 0}, {"\"12.9\"", 12, 0},  {"-3.7", -3, -3},    {"\"-3.7\"", -3, 0},
        {"12.9", 12, 12},    {"\"\"", 0, 0},      {"\"abc\"", 0, 0},    {"null", 0, 0},      {"{}", 0, 0},
        {"true", 0, 0},      {"\" 7 \"", 7, 7},   {"\"nan\"", 0, 0},    {"\"1e30\"", 0, 0},
        {"9007199254740993", 9007199254740993LL, 9007199254740993LL}, {"\"-12\"", -12, -12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProductsParse::integer(js(c.json)), c.integer) << c.json;
        EXPECT_EQ(ProductsParse::id(js(c.json)), c.id) << c.json;
    }
}

TEST_F(ProductsHelpersTest, FlagIsTrueOnlyForOneAndTrue) {
    // The numeric rows behave as if cut to a whole number and compared with 1: 1.5 is true, while
    // 0.9 and 2.0 are false. Texts are stricter: after trimming and ignoring case, "1" and "true"
    // count, but "1.0" does not.
    const std::pair<const char*, bool> cases[] = {
        {"true", true},     {"false", false}, {"\" TRUE \"", true}, {"\" 1 \"", true}, {"\"yes\"", false},
        {"2", false},       {"0", false},     {"null", false},      {"1.5", true},     {"0.9", false},
        {"2.0", false},     {"1", true},      {"1.0", true},        {"\"0\"", false},  {"[1]", false},
        {"\"1.0\"", false},
    };
    for (const auto& [json, expected] : cases) EXPECT_EQ(ProductsParse::flag(js(json)), expected) << json;
}

TEST_F(ProductsHelpersTest, MoneyAndQuantityInTheThreeLanguages) {
    // One row per language, holding the texts for the four calls in the loop below. The symbol is
    // trimmed and set after the amount with one space in all three languages. The compact form
    // rounds to whole units, 1234.6 to 1235, and -0.001 rounds to zero and must lose its minus
    // sign.
    struct Case {
        const char* lang;
        QString money;       // 1234.5 with "€"
        QString compact;     // 1234.6 with " $ "
        QString qty;         // 1234.5
        QString negative;    // -0.001 with "TL"
    };
    // Taken from Qt at run time because the space used for French grouping differs between
    // releases of Qt's locale data. A typed character would tie the test to one of them.
    const QString frGroup = QLocale(QLocale::French, QLocale::France).groupSeparator();
    const Case cases[] = {
        {"en_US", "1,234.50 €", "1,235 $", "1,234.5", "0.00 TL"},
        {"tr_TR", "1.234,50 €", "1.235 $", "1.234,5", "0,00 TL"},
        {"fr_FR", "1" + frGroup + "234,50 €", "1" + frGroup + "235 $", "1" + frGroup + "234,5", "0,00 TL"},
    };
    for (const auto& c : cases) {
        useLanguage(c.lang);
        EXPECT_EQ(ProductsFormat::money(1234.5, QStringLiteral("€")), c.money) << c.lang;
        EXPECT_EQ(ProductsFormat::moneyCompact(1234.6, QStringLiteral(" $ ")), c.compact) << c.lang;
        EXPECT_EQ(ProductsFormat::qty(1234.5), c.qty) << c.lang;
        EXPECT_EQ(ProductsFormat::money(-0.001, QStringLiteral("TL")), c.negative) << c.lang;
    }
    // French grouping is a space of some kind, never a visible mark.
    EXPECT_TRUE(frGroup.at(0).isSpace()) << int(frGroup.at(0).unicode());
}

TEST_F(ProductsHelpersTest, MoneyReadsTextsAndFallsBackToTheEnterpriseSymbol) {
    useLanguage("en_US");
    // An empty symbol falls back to the euro sign as long as no enterprise currency is set. The
    // text "19,9" is read as 19.9 and then padded to two decimals.
    EXPECT_EQ(ProductsFormat::money(js("\"19,9\""), QString()), "19.90 €");
    EXPECT_EQ(ProductsFormat::money(js("\"19,9\""), QStringLiteral("  $ ")), "19.90 $");
    EXPECT_EQ(ProductsFormat::money(QJsonValue(), QString()), "0.00 €");
    EXPECT_EQ(ProductsFormat::money(js("\"nan\""), QStringLiteral("€")), "0.00 €");
    // A symbol made of spaces counts as missing, just like an empty one, and the unreadable amount
    // becomes zero.
    EXPECT_EQ(ProductsFormat::money(js("\"abc\""), QStringLiteral("   ")), "0.00 €");
    EXPECT_EQ(ProductsFormat::resolveSymbol(QStringLiteral(" CHF ")), "CHF");

    // Once the backend has named the enterprise's currency, it is the fallback.
    ApiService::instance().currencySymbol = QStringLiteral("TL");
    // The fallback is looked up at the time of the call, so the symbol set just above takes effect
    // at once.
    EXPECT_EQ(ProductsFormat::money(js("5"), QString()), "5.00 TL");
    EXPECT_EQ(ProductsFormat::moneyCompact(5.4, QStringLiteral(" ")), "5 TL");
    // A symbol passed by the caller still wins over the enterprise's.
    EXPECT_EQ(ProductsFormat::money(js("5"), QStringLiteral("$")), "5.00 $");
}

TEST_F(ProductsHelpersTest, QuantityDropsDecimalsNearWholeNumbers) {
    useLanguage("en_US");
    // Quantities keep at most three decimals and drop trailing zeros: 1.23456 becomes 1.235, while
    // 2.0002 becomes 2.000 and is shown as 2. As with money, -0.00001 ends as plain 0 without a
    // minus sign.
    const std::pair<double, const char*> cases[] = {
        {3, "3"},        {2.99996, "3"}, {0.125, "0.125"}, {2.00004, "2"}, {1.5, "1.5"},
        {1.23456, "1.235"}, {2.0002, "2"}, {-2.5, "-2.5"},  {0, "0"},       {-0.00001, "0"},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(ProductsFormat::qty(v), expected) << v;
    EXPECT_EQ(ProductsFormat::qty(js("\"1,5\"")), "1.5");
    // Only the decimal mark changes with the language. The three decimals stay.
    useLanguage("fr_FR");
    EXPECT_EQ(ProductsFormat::qty(0.125), "0,125");
}

TEST_F(ProductsHelpersTest, StockAndExpiryPredicates) {
    // Both verdicts need track_stock. Low stock also needs alert_stock, a minimum above zero and a
    // quantity no higher than that minimum, so 5 with a minimum of 5 is low and 6 is not.
    struct Case {
        const char* product;
        bool out;
        bool low;
    };
    // stock_quantity takes precedence over stock, so 5 against 0 is not out of stock. A null
    // stock_quantity falls back to stock, where 0.00005 counts as nothing left. A tracked product
    // with neither field is out of stock, an untracked one never is in these rows.
    const Case cases[] = {
        {R"({"track_stock":true,"stock_quantity":null,"stock":0.00005})", true, false},
        {R"({"track_stock":1,"stock":3,"alert_stock":true,"stock_min":5})", false, true},
        {R"({"track_stock":"1","stock":"3","alert_stock":"true","stock_min":"5,0"})", false, true},
        {R"({"track_stock":true,"stock":3,"alert_stock":true,"stock_min":0})", false, false},
        {R"({"track_stock":true,"stock_quantity":5,"stock":0,"alert_stock":true,"stock_min":5})", false, true},
        {R"({"track_stock":true,"stock_quantity":6,"alert_stock":true,"stock_min":5})", false, false},
        {R"({"track_stock":false,"stock_quantity":0,"alert_stock":true,"stock_min":5})", false, false},
        {R"({"track_stock":true,"stock_quantity":3,"alert_stock":false,"stock_min":5})", false, false},
        {R"({"track_stock":true})", true, false},
        {R"({})", false, false},
    };
    for (const auto& c : cases) {
        const QJsonObject p = productJson(c.product);
        EXPECT_EQ(ProductsFormat::isOutOfStock(p), c.out) << c.product;
        EXPECT_EQ(ProductsFormat::isLowStock(p), c.low) << c.product;
    }
    // The same field read in two ways: stockOf cuts 12.7 to 12 whole units, while stockQtyOf keeps
    // the fraction.
    const QJsonObject product = productJson(R"({"stock_quantity":"12,7","sale_price":"9,99","cost_price":4})");
    EXPECT_EQ(ProductsFormat::stockOf(product), 12);
    EXPECT_DOUBLE_EQ(ProductsFormat::stockQtyOf(product), 12.7);
    EXPECT_DOUBLE_EQ(ProductsFormat::salePrice(product), 9.99);
    EXPECT_DOUBLE_EQ(ProductsFormat::costPrice(product), 4);

    // Either the status text or the flag is enough to make a product expired. The status is
    // compared exactly, so the leading space in the third check makes it fail.
    EXPECT_TRUE(ProductsFormat::isExpired(productJson(R"({"expiry_status":"expired"})")));
    EXPECT_TRUE(ProductsFormat::isExpired(productJson(R"({"is_expired":"1"})")));
    EXPECT_FALSE(ProductsFormat::isExpired(productJson(R"({"expiry_status":" expired"})")));
    EXPECT_TRUE(ProductsFormat::hasExpiryAlert(productJson(R"({"expiry_alert":1})")));
    EXPECT_TRUE(ProductsFormat::hasExpiryAlert(productJson(R"({"expiry_status":"expired"})")));
    // The status "soon" raises no alert by itself. It takes the expiry_alert flag or an expired
    // product.
    EXPECT_FALSE(ProductsFormat::hasExpiryAlert(productJson(R"({"expiry_status":"soon"})")));
    // A null or absent count gives an empty optional, so it stays distinct from 0 days left.
    // Negative counts pass through.
    EXPECT_EQ(ProductsFormat::daysUntilExpiry(productJson(R"({"days_until_expiry":null})")), std::nullopt);
    EXPECT_EQ(ProductsFormat::daysUntilExpiry(productJson(R"({})")), std::nullopt);
    EXPECT_EQ(ProductsFormat::daysUntilExpiry(productJson(R"({"days_until_expiry":"7"})")), 7);
    EXPECT_EQ(ProductsFormat::daysUntilExpiry(productJson(R"({"days_until_expiry":-2})")), -2);
}

TEST_F(ProductsHelpersTest, DecimalUnitsStepsAndLabels) {
    // Expected results of three independent helpers for one product: whether fractions are
    // allowed, the input step, and the unit text.
    struct Case {
        const char* product;
        bool decimals;
        double step;
        const char* label;
    };
    // Kind and unit are matched without regard to case or outer spaces when deciding on decimals.
    // The step of 1 among decimal units is tied to the exact text "gram", so "GRAM" and " gram "
    // step by 0.001. The label is the trimmed unit_symbol, then unit_name, then "u". A numeric
    // symbol 5 becomes "5".
    const Case cases[] = {
        {R"({"type":"simple","unit_type":"kilo","unit_symbol":"kg"})", true, 0.001, "kg"},
        {R"({"type":"simple","unit_type":"gram","unit_symbol":" g "})", true, 1, "g"},
        {R"({"type":"simple","unit_type":"GRAM","unit_symbol":"  ","unit_name":"Gramme"})", true, 0.001, "Gramme"},
        {R"({"type":"simple","unit_type":" gram "})", true, 0.001, "u"},
        {R"({"type":" Weighed ","unit_type":null})", true, 0.001, "u"},
        {R"({"type":"dimension"})", true, 0.001, "u"},
        {R"({"type":"simple","unit_type":"piece","unit_name":"Pièce"})", false, 1, "Pièce"},
        {R"({"type":12,"unit_type":true})", false, 1, "u"},
        {R"({"unit_symbol":5})", false, 1, "5"},
    };
    for (const auto& c : cases) {
        const QJsonObject p = productJson(c.product);
        EXPECT_EQ(ProductsUnitHelper::productUsesDecimalQuantity(p), c.decimals) << c.product;
        EXPECT_DOUBLE_EQ(ProductsUnitHelper::quantityStep(p), c.step) << c.product;
        EXPECT_EQ(ProductsUnitHelper::unitLabel(p), c.label) << c.product;
    }
    // For a unit object the kind stands under "type", not under "unit_type" as in a product.
    EXPECT_TRUE(ProductsUnitHelper::unitMapUsesDecimals(productJson(R"({"type":"m3"})")));
    EXPECT_FALSE(ProductsUnitHelper::unitMapUsesDecimals(productJson(R"({"type":null})")));
    EXPECT_FALSE(ProductsUnitHelper::typeUsesDecimals(QString()));

    // Typed text follows the same lenient rules as backend values: the comma is a decimal mark,
    // and empty, repeated-comma or non-finite input gives 0.
    const std::pair<const char*, double> typed[] = {
        {" 1,5 ", 1.5}, {"", 0}, {"abc", 0}, {"2.25", 2.25}, {"1,2,3", 0}, {"nan", 0},
    };
    for (const auto& [text, expected] : typed)
        EXPECT_DOUBLE_EQ(ProductsUnitHelper::parseQuantity(QString::fromUtf8(text)), expected) << text;
}

TEST_F(ProductsHelpersTest, LabelsPickTheCatalogueLanguage) {
    // Expected words for one language. Several calls share a field because unknown keys must fall
    // back to a default label.
    struct Case {
        const char* lang;
        QString type, bundle, sortName, sortStock, filterExpired, filterAll;
    };
    const Case cases[] = {
        {"en_US", "Simple", "Bundle", "Name", "Stock ↑", "Expired", "All"},
        {"fr_FR", "Simple", "Pack", "Nom", "Stock ↑", "Périmés", "Tous"},
        {"tr_TR", "Basit", "Paket", "İsim", "Stok ↑", "Süresi dolmuş", "Hepsi"},
    };
    for (const auto& c : cases) {
        useLanguage(c.lang);
        // Fetched after the language switch, so each round gets the texts of its own language.
        const auto& l = AppLocalizations::current();
        // Qt tells a null string from an empty one, so both are tried next to an unknown type. All
        // three must read as the simple type.
        for (const QString& unknown : {QString(), QString(""), QStringLiteral("Variable")})
            EXPECT_EQ(ProductsLabels::typeLabel(l, unknown), c.type) << c.lang;
        EXPECT_EQ(ProductsLabels::typeLabel(l, "bundle"), c.bundle) << c.lang;
        EXPECT_EQ(ProductsLabels::sortLabel(l, "name"), c.sortName) << c.lang;
        // An unknown sort key shows the label of the name sort, and further down an empty filter
        // shows the label of "all".
        EXPECT_EQ(ProductsLabels::sortLabel(l, "popularity"), c.sortName) << c.lang;
        EXPECT_EQ(ProductsLabels::sortLabel(l, "stock_asc"), c.sortStock) << c.lang;
        EXPECT_EQ(ProductsLabels::stockFilterLabel(l, "expired"), c.filterExpired) << c.lang;
        EXPECT_EQ(ProductsLabels::stockFilterLabel(l, ""), c.filterAll) << c.lang;
        EXPECT_EQ(ProductsLabels::stockFilterLabel(l, "all"), c.filterAll) << c.lang;
    }
}

TEST_F(ProductsHelpersTest, StockStatusAndExpiryBadges) {
    struct Case {
        const char* product;
        QString en, fr, tr;
    };
    // The wording follows whole units: 0.5 is cut to 0 and shown as out of stock, and 5.5 is cut
    // to 5, which meets the minimum of 5 and is low. Exactly 12 against 12 is low, 13 is not, and
    // a minimum of 0 switches the warning off.
    const Case stock[] = {
        {R"({"track_stock":true,"stock_quantity":12,"alert_stock":true,"stock_min":0})", "12 in stock", "12 en stock",
         "12 stokta"},
        {R"({"track_stock":true,"stock_quantity":12,"alert_stock":true,"stock_min":12})", "Low stock", "Stock bas",
         "Düşük stok"},
        {R"({"track_stock":true,"stock_quantity":13,"alert_stock":true,"stock_min":"12"})", "13 in stock",
         "13 en stock", "13 stokta"},
        {R"({"track_stock":false,"stock_quantity":0})", "Not tracked", "Non suivi", "Takip edilmedi"},
        {R"({"track_stock":true,"stock_quantity":0.5})", "Out of stock", "Rupture", "Stokta yok"},
        {R"({"track_stock":true,"stock_quantity":5.5,"alert_stock":1,"stock_min":5})", "Low stock", "Stock bas",
         "Düşük stok"},
    };
    // With "soon", an absent day count reads as 0, while a negative one gives a general text
    // without a number. Any status here other than "soon" or "expired" gives an empty text, even
    // with 3 days left.
    const Case expiry[] = {
        {R"({"expiry_status":"soon","days_until_expiry":7})", "Use-by D7", "DLC J7", "SKT 7 gün"},
        {R"({"expiry_status":"soon","days_until_expiry":0})", "Use-by D0", "DLC J0", "SKT 0 gün"},
        {R"({"expiry_status":"soon"})", "Use-by D0", "DLC J0", "SKT 0 gün"},
        {R"({"expiry_status":"soon","days_until_expiry":"-1"})", "Expiry", "Péremption", "Son kullanma tarihi"},
        {R"({"expiry_status":"expired"})", "Expired", "Périmé", "Süresi dolmuş"},
        {R"({"expiry_status":"ok","days_until_expiry":3})", "", "", ""},
        {R"({})", "", "", ""},
    };
    for (const char* lang : {"en_US", "fr_FR", "tr_TR"}) {
        useLanguage(lang);
        const auto& l = AppLocalizations::current();
        // Picks the expected text by the language set at the top of the loop, so the one table
        // serves all three rounds.
        auto pick = [&](const Case& c) { return inLanguage(c.en, c.fr, c.tr); };
        for (const auto& c : stock) EXPECT_EQ(ProductsLabels::stockStatusLabel(l, productJson(c.product)), pick(c)) << c.product;
        for (const auto& c : expiry)
            EXPECT_EQ(ProductsLabels::expiryStatusLabel(l, productJson(c.product)), pick(c)) << c.product;
    }
}
