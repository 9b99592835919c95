/*
 * Checks the money and the memory of a till's cart: totals, tax and unit prices, stock left, the
 * payload of a sale, and the cart as it is stored, shared live and taken up again at start. Cases
 * are mostly written as JSON text or built by small helpers, then run through PosPricing, which
 * works from a product list, tax settings and rates, and through PosCart functions that fill or
 * read a PosCartState. Several tests send one state through toStoredJson and applyStored and go on
 * with the restored copy, so what is asserted there depends on both directions. Others keep one
 * pricing or one text writer alive over a series of changes, because what it holds from the step
 * before is what is being tested.
 */
#include "services/pos/pos_cart.h"
#include "services/pos/pos_cart_recovery.h"
#include "services/pos/pos_cart_sync_service.h"
#include "support/case_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Text that does not parse, or whose root is no object, gives an empty object without any error. A
// typing slip in a case therefore shows up as missing fields, not as a parse failure.
QJsonObject cartJson(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Sets the two switches and leaves the default rate id as TaxSettings builds it. A test that needs
// a default rate sets the id itself.
TaxSettings tax(bool enabled, bool included) {
    TaxSettings t;
    t.enabled = enabled;
    t.pricesIncludeTax = included;
    return t;
}

// A line without variant_id, product_name or cost_price, so tests using it also exercise how those
// missing keys are read. The discount here belongs to the line and is separate from the cart's
// discountType and discountValue.
QJsonObject line(qint64 id, double qty, double price, double lineDiscount = 0) {
    return QJsonObject{{"product_id", id}, {"quantity", qty}, {"unit_price", price}, {"discount_amount", lineDiscount}};
}
} // namespace

// One row is a cart of a single line, 1 × 120, under one tax setting and one cart discount. The
// subtotal expected is the figure before the cart discount. The total is subtotal less discount,
// plus the tax when prices exclude it; when they include it, the tax is already inside the total.
struct TotalsCase {
    const char* name;
    bool taxEnabled;
    bool included;
    double rate;
    QString discountType;
    double discountValue;
    double subtotal, discount, taxTotal, total;
};
// GoogleTest finds this overload through the parameter's type, so it has to stay in the same
// namespace as TotalsCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const TotalsCase& c, std::ostream* os) { printCaseName(c.name, os); }

// Rows run under the suite name Table/CartTotals. The plain TEST(CartTotals, ...) at the end is
// therefore a suite of its own and does not use this fixture.
class CartTotals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(CartTotals, SubtotalDiscountTaxAndTotal) {
    const auto& c = GetParam();
    const QJsonObject product{{"id", 1}, {"tax_rate", c.rate}};
    // The product's id matches the line's product_id, which is how the line finds its rate. The
    // list of rates is empty, so the tax can come from nowhere but the product's own tax_rate.
    PosPricing pricing({product}, tax(c.taxEnabled, c.included), {});
    PosCartState s;
    s.cart = {line(1, 1, 120)};
    s.discountType = c.discountType;
    s.discountValue = c.discountValue;
    // The figures are compared within 1e-9 because taking a tax out of a price divides by values
    // such as 1.2, which binary fractions do not hold exactly.
    EXPECT_NEAR(pricing.subtotal(s), c.subtotal, 1e-9) << c.name;
    EXPECT_NEAR(pricing.discountTotal(s), c.discount, 1e-9) << c.name;
    EXPECT_NEAR(pricing.taxTotal(s), c.taxTotal, 1e-9) << c.name;
    EXPECT_NEAR(pricing.total(s), c.total, 1e-9) << c.name;
    EXPECT_GE(pricing.total(s), 0) << c.name;
}

// With tax included, 120 at 20% holds 120 − 120 / 1.2 = 20 and the total stays 120; excluded, 120
// × 0.2 = 24 is added, giving 144. Half off leaves 60 to tax: 12 on top makes 72 when excluded,
// while 60 − 60 / 1.2 = 10 is inside the 60 when included.
INSTANTIATE_TEST_SUITE_P(
    Table, CartTotals,
    ::testing::Values(
        TotalsCase{"included 20%", true, true, 20, "none", 0, 120, 0, 20, 120},
        TotalsCase{"excluded 20%", true, false, 20, "none", 0, 120, 0, 24, 144},
        TotalsCase{"tax disabled", false, false, 20, "none", 0, 120, 0, 0, 120},
        TotalsCase{"fixed capped at subtotal", false, false, 0, "fixed", 150, 120, 120, 0, 0},
        // A percentage above 100 is capped: never a negative total.
        TotalsCase{"percentage 150 capped", false, false, 0, "percentage", 150, 120, 120, 0, 0},
        TotalsCase{"percentage 25", false, false, 0, "percentage", 25, 120, 30, 0, 90},
        TotalsCase{"negative value is no discount", false, false, 0, "fixed", -10, 120, 0, 0, 120},
        // The cart discount lowers the taxable amount; a cart brought to zero carries no tax.
        TotalsCase{"excluded, half off", true, false, 20, "percentage", 50, 120, 60, 12, 72},
        TotalsCase{"excluded, all off", true, false, 20, "percentage", 100, 120, 120, 0, 0},
        TotalsCase{"excluded, fixed over subtotal", true, false, 20, "fixed", 500, 120, 120, 0, 0},
        TotalsCase{"included, half off", true, true, 20, "percentage", 50, 120, 60, 10, 60}),
    NamedCase{});

// A discount of 100 on a subtotal of 200 takes 50 from each line. The first line is then taxed on
// 50 at 20%, which is 10, and the second on nothing, so the total is 200 − 100 + 10 = 110. Leaving
// the discount out of the tax base would give 20, and charging it all to the first line would give
// 0.
TEST(CartTax, DiscountSpreadOverLinesAtTheirOwnRates) {
    PosPricing pricing({QJsonObject{{"id", 1}, {"tax_rate", 20}}, QJsonObject{{"id", 2}, {"tax_rate", 0}}},
                       tax(true, false), {});
    PosCartState s;
    s.cart = {line(1, 1, 100), line(2, 1, 100)};
    s.discountType = "fixed";
    s.discountValue = 100; // half the subtotal
    EXPECT_NEAR(pricing.taxTotal(s), 10, 1e-9); // the taxed line carries half its base
    EXPECT_NEAR(pricing.total(s), 110, 1e-9);
}

// The order of choice is the rate whose id the settings name, then the one marked as default, then
// an unmarked one when that is all there is. The mark is sent as the number 1 here and has to
// count as true.
TEST(CartTax, DefaultRateChoice) {
    TaxSettings t = tax(true, false);
    const QList<QJsonObject> rates{cartJson(R"({"id":1,"rate":5})"), cartJson(R"({"id":2,"rate":18,"is_default":1})")};
    EXPECT_EQ(PosPricing(QList<QJsonObject>{}, t, rates).defaultTaxRate(), 18);
    t.defaultTaxRateId = 1;
    EXPECT_EQ(PosPricing(QList<QJsonObject>{}, t, rates).defaultTaxRate(), 5);
    t.defaultTaxRateId = 9; // unknown id: the marked default
    EXPECT_EQ(PosPricing(QList<QJsonObject>{}, t, rates).defaultTaxRate(), 18);
    t.defaultTaxRateId.reset();
    // With the id cleared and no rate marked, the single rate of 7 is still taken instead of
    // leaving products untaxed.
    EXPECT_EQ(PosPricing(QList<QJsonObject>{}, t, {cartJson(R"({"id":3,"rate":7})")}).defaultTaxRate(), 7);
    // No rates at all: products without their own rate are not taxed.
    PosPricing none({QJsonObject{{"id", 1}}}, t, {});
    EXPECT_EQ(none.lineTax(line(1, 1, 100)), 0);
}

// An empty variant means the product itself is sold. The product is kept as JSON text so that a
// row can send numbers as text or leave keys out.
struct PriceCase {
    const char* name;
    const char* product;
    std::optional<qint64> variant;
    double qty;
    bool wholesale;
    double expected;
};
void PrintTo(const PriceCase& c, std::ostream* os) { printCaseName(c.name, os); }
class UnitPrice : public ::testing::TestWithParam<PriceCase> {};
TEST_P(UnitPrice, Resolution) {
    const auto& c = GetParam();
    // A pricing without any catalogue is enough, since resolveUnitPrice reads the product record
    // handed to it.
    PosPricing pricing;
    EXPECT_DOUBLE_EQ(pricing.resolveUnitPrice(cartJson(c.product), c.variant, c.qty, c.wholesale), c.expected) << c.name;
}
// The tiers are deliberately out of order by minimum, and a max_quantity of 0 or a missing one
// means no upper bound. Quantity 12 satisfies both the tier from 5 and the one from 10 and must
// give 8. Quantity 4.5 falls between the tier ending at 4 and the one starting at 5, so the sale
// price of 10 stands.
constexpr const char* kTiered =
    R"({"id":1,"sale_price":10,"wholesale_price":7,"quantity_prices":[
        {"min_quantity":5,"price":9},{"min_quantity":10,"max_quantity":0,"price":8},
        {"min_quantity":3,"max_quantity":4,"price":9.5},{"variant_id":2,"min_quantity":1,"price":1}],
        "variants":[{"id":2,"sale_price":12},{"id":3,"sale_price":13},{"id":4,"name":"no price"}]})";
// For variant 2 its own tier of 1 goes before its sale price of 12. Variant 3 meets no tier at
// quantity 1 and keeps its 13, and variant 4 has no price and falls back to the product's 10. Text
// bounds and the text price 7,5 must be read as numbers, or quantity 3 would not land on 7.5.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitPrice,
    ::testing::Values(
        PriceCase{"below every tier", kTiered, std::nullopt, 1, false, 10},
        PriceCase{"tier from 5", kTiered, std::nullopt, 6, false, 9},
        PriceCase{"open-ended tier wins later in list", kTiered, std::nullopt, 12, false, 8},
        PriceCase{"bounded tier", kTiered, std::nullopt, 3, false, 9.5},
        // Both bounds belong to their tier; past the upper one, the next tier or none.
        PriceCase{"bounded tier at its maximum", kTiered, std::nullopt, 4, false, 9.5},
        PriceCase{"between two tiers", kTiered, std::nullopt, 4.5, false, 10},
        PriceCase{"just below the first tier", kTiered, std::nullopt, 2.999, false, 10},
        PriceCase{"tier from 5 at 5", kTiered, std::nullopt, 5, false, 9},
        PriceCase{"open-ended tier at its minimum", kTiered, std::nullopt, 10, false, 8},
        PriceCase{"bounds sent as text", R"({"sale_price":10,"quantity_prices":[{"min_quantity":"2","max_quantity":"3","price":"7,5"}]})",
                  std::nullopt, 3, false, 7.5},
        PriceCase{"past a bound sent as text", R"({"sale_price":10,"quantity_prices":[{"min_quantity":"2","max_quantity":"3","price":"7,5"}]})",
                  std::nullopt, 3.5, false, 10},
        PriceCase{"variant tier", kTiered, 2, 1, false, 1},
        PriceCase{"other variant ignores that tier", kTiered, 3, 1, false, 13},
        PriceCase{"variant without price falls back to product", kTiered, 4, 1, false, 10},
        PriceCase{"wholesale", kTiered, std::nullopt, 1, true, 7},
        PriceCase{"wholesale price 0 gives sale price", R"({"sale_price":10,"wholesale_price":0})", std::nullopt, 1, true, 10},
        PriceCase{"no price", R"({})", std::nullopt, 1, false, 0}),
    NamedCase{});

// One rule for a variant's price, read by the cart, the till's variant picker
// and the batch scan alike: its own price when it has one above 0, else the
// product's. The listed price is the cart's price of one unit in a retail sale.
struct PosVariantPriceCase {
    const char* name;
    // A JSON array as text, set into the product's record in place of %1 in the loop below.
    const char* variants;
    std::optional<qint64> variant;
    double expected;
};
TEST(PosVariantPrice, OneRuleForTheCartAndThePickers) {
    const PosVariantPriceCase cases[] = {
        {"own price", R"([{"id":2,"sale_price":12}])", 2, 12},
        {"own price sent as text", R"([{"id":"2","sale_price":"12,5"}])", 2, 12.5},
        {"no price key", R"([{"id":2,"name":"S"}])", 2, 10},
        {"null price", R"([{"id":2,"sale_price":null}])", 2, 10},
        // The product form sends 0 for a variant price left blank: never sold for nothing.
        {"zero price", R"([{"id":2,"sale_price":0}])", 2, 10},
        {"blank text price", R"([{"id":2,"sale_price":" "}])", 2, 10},
        {"unreadable price", R"([{"id":2,"sale_price":"abc"}])", 2, 10},
        {"variant the product does not have", R"([{"id":2,"sale_price":12}])", 3, 10},
        {"no variant asked", R"([{"id":2,"sale_price":12}])", std::nullopt, 10},
        {"second of two variants", R"([{"id":2,"sale_price":12},{"id":3,"sale_price":14}])", 3, 14},
    };
    for (const auto& c : cases) {
        // The product sells at 10 retail and 7 wholesale, figures no variant here uses, so a
        // result of 10 or 7 tells at once which fallback was taken. The UTF-8 bytes are temporary
        // and live until the end of this statement, which suffices because cartJson has parsed
        // them by then.
        const QJsonObject product = cartJson(QStringLiteral(R"({"id":1,"sale_price":10,"wholesale_price":7,"variants":%1})")
                                                 .arg(QString::fromUtf8(c.variants))
                                                 .toUtf8()
                                                 .constData());
        EXPECT_DOUBLE_EQ(PosPricing::listedUnitPrice(product, c.variant), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(PosPricing().resolveUnitPrice(product, c.variant, 1, false), c.expected) << c.name;
        // A wholesale sale takes the wholesale price only where the variant has no price of its own.
        const bool own = PosPricing::variantOwnPrice(product, c.variant).has_value();
        // A variant with its own 12 costs 12 in a wholesale sale too. One whose price is 0, null,
        // blank or unreadable has no own price and gives 7, where the retail sale above gave 10.
        EXPECT_DOUBLE_EQ(PosPricing().resolveUnitPrice(product, c.variant, 1, true), own ? c.expected : 7) << c.name;
    }
}

// Stock is counted per product across its variants, and the flag may be 1 or true and the stock a
// text.
TEST(CartStock, AvailableStockPerProductAndTolerantFlag) {
    PosPricing pricing({cartJson(R"({"id":1,"track_stock":1,"stock":"4"})"), cartJson(R"({"id":2,"track_stock":false,"stock":0})")},
                       {}, {});
    QList<QJsonObject> cart{line(1, 1, 1), QJsonObject{{"product_id", 1}, {"variant_id", 7}, {"quantity", 2}}};
    // Of the 4 in stock the cart holds 1 without variant and 2 of variant 7, which leaves 1.
    // Passing line index 0 leaves that line out of the count, so 4 − 2 = 2: what is available to
    // the line being edited.
    EXPECT_DOUBLE_EQ(pricing.availableStock(cart, 1), 1);
    EXPECT_DOUBLE_EQ(pricing.availableStock(cart, 1, 0), 2);
    // Both an untracked product and an id the catalogue does not know give 999999, so neither is
    // held back by a stock figure, even with a stock of 0 as product 2 has.
    EXPECT_DOUBLE_EQ(pricing.availableStock(cart, 2), 999999);
    EXPECT_DOUBLE_EQ(pricing.availableStock(cart, 99), 999999);
    // The result is an index into the cart. An empty variant matches the line that has no
    // variant_id, not just any line of the product, and no match gives -1.
    EXPECT_EQ(PosCart::findLine(cart, 1, 7), 1);
    EXPECT_EQ(PosCart::findLine(cart, 1, std::nullopt), 0);
    EXPECT_EQ(PosCart::findLine(cart, 1, 8), -1);
}

TEST(CartStock, EveryLinesStockLeftInOnePassEqualsTheLineByLineFigure) {
    // Tracked with fractions, untracked, unknown, stock sent as text, lines of one product apart and variants.
    PosPricing pricing({cartJson(R"({"id":1,"track_stock":1,"stock":"4"})"), cartJson(R"({"id":2,"track_stock":false,"stock":0})"),
                        cartJson(R"({"id":3,"track_stock":true,"stock":2.3})"), cartJson(R"({"id":4,"track_stock":"1","stock":0.7})")},
                       {}, {});
    // Fractions such as 0.1, 0.7 and 0.35 of one product are there because their sum can differ in
    // its last bits with the order of adding. The comparison below is exact, so the single pass
    // has to reach the very same double as the line-by-line figure.
    const QList<QList<QJsonObject>> carts{
        {},
        {line(1, 1, 1)},
        {line(1, 1, 1), QJsonObject{{"product_id", 1}, {"variant_id", 7}, {"quantity", 2}}, line(2, 5, 1), line(99, 1, 1)},
        {line(3, 0.1, 1), line(4, 0.2, 1), line(3, 0.7, 1), line(3, 0.35, 1), line(4, 0.5, 1), line(1, 3, 1)},
        {QJsonObject{{"product_id", "3"}, {"quantity", "1.25"}}, line(3, 0.3, 1), QJsonObject{{"product_id", 3}}},
    };
    for (const auto& cart : carts) {
        QJsonArray shown;
        for (const auto& l : cart) shown.append(l);
        SCOPED_TRACE(QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString());
        const QVector<double> all = pricing.availableStockOfLines(cart);
        // Stops the test here if a line is missing, since the loop indexes the result by cart
        // position.
        ASSERT_EQ(all.size(), cart.size());
        for (int i = 0; i < cart.size(); ++i)
            EXPECT_EQ(all[i], pricing.availableStock(cart, PosCart::readInt(cart[i].value("product_id")), i)) << i;
    }
}

TEST(CartTexts, TypedNumbersReadEitherDecimalMarkAndRefuseTheUnreadable) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0,80", 0.8},        {"0.80", 0.8},       {"1 234,5", 1234.5},     {"1\u00a0234,5", 1234.5},
        {"1\u202f234,50", 1234.5}, {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {" 12.5 ", 12.5},
        {"5,", 5},            {"-1", -1},          {"", std::nullopt},       {"   ", std::nullopt},
        {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"12abc", std::nullopt}, {"1e3", std::nullopt},
        {"inf", std::nullopt}, {"-", std::nullopt},  {",", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const std::optional<double> got = PosCart::parseTypedNumber(text);
        // Refusal is an empty optional, not 0, so a caller can tell unreadable text from a typed
        // zero.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) EXPECT_DOUBLE_EQ(*got, *c.value);
    }
}

// The floor is the greater of cost and minimum sale price: 8 and 10 give 10, 12 and 10 give 12. A
// minimum of 0 leaves the cost of 5 as the floor, and a product with neither key has a floor of 0.
TEST(CartPrices, MinimumAllowedPrice) {
    EXPECT_EQ(PosPricing::minAllowedPrice(cartJson(R"({"cost_price":8,"min_sale_price":10})")), 10);
    EXPECT_EQ(PosPricing::minAllowedPrice(cartJson(R"({"cost_price":12,"min_sale_price":10})")), 12);
    EXPECT_EQ(PosPricing::minAllowedPrice(cartJson(R"({"cost_price":5,"min_sale_price":0})")), 5);
    EXPECT_EQ(PosPricing::minAllowedPrice(cartJson(R"({})")), 0);
}

// Each line's own discount goes out as a number: typed text read, nothing or
// an unreadable value sent as 0.
TEST(SalePayload, LineDiscountsGoOutAsNumbers) {
    PosCartState s;
    const QJsonObject base{{"product_id", 3}, {"product_name", "Tea"}, {"quantity", 2.0}, {"unit_price", 4.5}};
    // Percent and amount are read independently, and neither is worked out from the other: 100
    // beside 9 goes out as 100 and 9. A null value and an undefined one are separate cases, the
    // undefined one standing for a line without the key.
    const struct {
        QJsonValue percent, amount;
        double sentPercent, sentAmount;
    } cases[] = {
        {12.5, 1.25, 12.5, 1.25}, {"12,5", " 3.5 ", 12.5, 3.5}, {QJsonValue(), QJsonValue(), 0, 0},
        {"abc", QJsonValue(QJsonValue::Undefined), 0, 0}, {100, 9, 100, 9},
    };
    for (const auto& c : cases) {
        QJsonObject l = base;
        l.insert("discount_percent", c.percent);
        if (!c.amount.isUndefined()) l.insert("discount_amount", c.amount);
        s.cart.append(l);
    }
    // All cases share one cart, and the items must keep the cart's order for cases[i] to be the
    // right expectation.
    const QJsonArray items = PosCart::salePayload(s, PosCart::SaleArgs{}).value("items").toArray();
    ASSERT_EQ(items.size(), std::size(cases));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        EXPECT_TRUE(item.value("discount_percent").isDouble()) << i;
        EXPECT_TRUE(item.value("discount_amount").isDouble()) << i;
        EXPECT_DOUBLE_EQ(item.value("discount_percent").toDouble(), cases[i].sentPercent) << i;
        EXPECT_DOUBLE_EQ(item.value("discount_amount").toDouble(), cases[i].sentAmount) << i;
        EXPECT_EQ(item.value("unit_price"), 4.5) << i;
        EXPECT_EQ(item.value("quantity"), 2) << i;
    }
}

// The first payload comes from a bare cart, the second from the same cart with the optional parts
// filled in. Optional keys must be absent altogether, whereas the session and the customer are
// read as null when there is none.
TEST(SalePayload, KeysPresentOnlyWhenTheyApply) {
    PosCartState s;
    s.cart = {QJsonObject{{"product_id", 3}, {"variant_id", QJsonValue()}, {"product_name", "Tea"}, {"quantity", 2.0},
                          {"unit_price", 4.5}}};
    s.promoCode = "   ";
    PosCart::SaleArgs a;
    a.shopId = 4;
    QJsonObject p = PosCart::salePayload(s, a);
    for (const char* k : {"promo_code", "loyalty_points_redeem", "payments", "sale_type", "prescription_id", "resumed_sale_id"})
        EXPECT_FALSE(p.contains(k)) << k;
    EXPECT_EQ(p["payment_method"], "cash");
    EXPECT_TRUE(p["pos_session_id"].isNull());
    EXPECT_TRUE(p["customer_id"].isNull());
    // Comparing the whole object also fixes the set of keys: variant_id goes out as null, and both
    // discounts as 0 although the cart line has neither.
    EXPECT_EQ(p["items"].toArray().at(0).toObject(),
              cartJson(R"({"product_id":3,"variant_id":null,"product_name":"Tea","quantity":2,"unit_price":4.5,
                      "discount_percent":0,"discount_amount":0})"));
    // The code is trimmed before it is sent, which is also why the three blanks above counted as
    // no code.
    s.promoCode = " SALE10 ";
    s.loyaltyRedeemPoints = 20;
    s.isWholesale = true;
    s.prescriptionId = 0; // stored but not sent
    a.payments = QJsonArray{QJsonObject{{"method", "cash"}, {"amount", 5}}};
    a.resumedSaleId = 9;
    p = PosCart::salePayload(s, a);
    EXPECT_EQ(p["promo_code"], "SALE10");
    EXPECT_EQ(p["loyalty_points_redeem"], 20);
    EXPECT_EQ(p["sale_type"], "wholesale");
    EXPECT_FALSE(p.contains("prescription_id"));
    EXPECT_EQ(p["resumed_sale_id"], 9);
    EXPECT_EQ(p["payments"].toArray().size(), 1);
}

// A held line keeps the price it was held at and takes what it lacks, such as the name, from the
// catalogue product. The product pointer may be null; the line is then built from the held data
// alone, with quantity 1 and a null variant where those are missing.
TEST(ResumedLine, KeepsHeldPricesAndVariant) {
    const QJsonObject product = cartJson(R"({"id":5,"name":"Soap","image_url":"a.png","cost_price":2,"track_stock":1})");
    const QJsonObject l = PosCart::resumedLine(cartJson(R"({"product_id":"5","variant_id":8,"quantity":3,"unit_price":1.5})"), &product);
    EXPECT_EQ(l["variant_id"], 8);
    EXPECT_EQ(l["product_name"], "Soap");
    EXPECT_EQ(l["unit_price"], 1.5);
    EXPECT_EQ(l["track_stock"], true);
    const QJsonObject unknown = PosCart::resumedLine(cartJson(R"({"product_id":6})"), nullptr);
    EXPECT_EQ(unknown["quantity"], 1);
    EXPECT_TRUE(unknown["variant_id"].isNull());
}

// Of four stored lines two survive: ids of 0 and unreadable ids are dropped, while product 2,
// which the catalogue does not know, is kept. For product 1 the saved name and price stay, but
// image and cost come from the catalogue, so 3 replaces the saved 1.
TEST(StoredCart, RestoreRebuildsAgainstCatalogue) {
    PosPricing pricing({cartJson(R"({"id":1,"name":"Now","image_url":"new.png","cost_price":3,"min_sale_price":4,"track_stock":1})")},
                       {}, {});
    PosCartState s;
    s.selectedShopId = 7;
    PosCart::applyStored(s,
                         cartJson(R"({"cart":[{"product_id":1,"product_name":"Saved","image_url":"old.png","quantity":"2","unit_price":9,"cost_price":1},
                                         {"product_id":0},{"product_id":"x"},{"product_id":2,"product_name":"Gone","unit_price":5,"cost_price":2}],
                                 "discountType":"fixed","discountValue":3,"selectedCustomerId":4,"resumedSaleId":"12",
                                 "selectedShopId":null,"promoCode":"P","loyaltyRedeemPoints":5,"saleType":"wholesale"})"),
                         pricing);
    ASSERT_EQ(s.cart.size(), 2);
    EXPECT_EQ(s.cart[0]["product_name"], "Saved");
    EXPECT_EQ(s.cart[0]["image_url"], "new.png");
    EXPECT_EQ(s.cart[0]["cost_price"], 3);
    EXPECT_EQ(s.cart[0]["quantity"], 2);
    // A product the catalogue does not know is taken as tracked, and its minimum price is present
    // but null.
    EXPECT_EQ(s.cart[1]["track_stock"], true);
    EXPECT_TRUE(s.cart[1]["min_sale_price"].isNull());
    EXPECT_EQ(s.discountType, "fixed");
    EXPECT_EQ(s.selectedCustomerId, 4);
    EXPECT_FALSE(s.resumedSaleId); // a text is no resumed sale
    EXPECT_EQ(s.selectedShopId, 7); // null keeps the register's shop
    // The promo code and the sale type are not taken back, even though the stored record carries P
    // and wholesale.
    EXPECT_TRUE(s.promoCode.isEmpty());
    EXPECT_FALSE(s.isWholesale);
}

// The kept cart's text, written line by line, is the text of the whole
// record after every kind of change, also with the customer beside it.
TEST(StoredCart, TextKeptLineByLineIsTheWholeRecordsText) {
    // One writer serves every step, so whatever it keeps from an earlier text has to follow the
    // next change. A new writer per step would test nothing of that.
    PosCartStoredText text;
    PosCartState s;
    // Quotes and the word cart in brackets inside the name, like the promo code set further down,
    // would mislead a writer that looked for the cart's place in the finished text.
    const QJsonObject customer{{"customer", QJsonObject{{"id", 4}, {"name", "Ada \"A\" [cart]"}}}};
    // The expected text is made anew from the whole record each time. QJsonObject writes its keys
    // in sorted order, so the line-by-line text must put the cart and the extra keys in that same
    // order to match byte for byte.
    const auto expectWhole = [&](const char* step, const QJsonObject& extra = {}) {
        QJsonObject whole = s.toStoredJson();
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) whole.insert(it.key(), it.value());
        EXPECT_EQ(text.write(s, extra), QJsonDocument(whole).toJson(QJsonDocument::Compact)) << step;
    };
    expectWhole("empty");
    s.cart = {line(1, 1, 2.5), line(2, 3, 1.25), line(3, 1, 9)};
    expectWhole("three lines");
    s.cart.append(line(4, 1, 0.5));
    expectWhole("one added");
    // Same number of lines, one with other content: a writer going by the count would repeat the
    // old text.
    s.cart[1] = line(2, 4, 1.25);
    expectWhole("a middle line changed");
    // Every later line moves down one index, so text kept by position has to move with it.
    s.cart.removeFirst();
    expectWhole("the first removed");
    s.cart.removeAt(1);
    expectWhole("a middle one removed");
    s.promoCode = QStringLiteral("{\"cart\":[]}");
    s.selectedCustomerId = 4;
    expectWhole("with the customer", customer);
    s.cart.clear();
    expectWhole("emptied", customer);
}

// Numbers sent as text become numbers, 1,5 included, a missing variant becomes null and a missing
// cost 0. A key the cart does not know, such as extra, passes through unchanged.
TEST(LiveCartPayload, NormalisedLinesAndAllTenKeys) {
    PosCartState s;
    s.cart = {cartJson(R"({"product_id":"3","quantity":"1,5","unit_price":"2","extra":"kept"})")};
    const QJsonObject p = PosCartSyncService::buildPayload(s);
    EXPECT_EQ(p.keys().size(), 10);
    const QJsonObject l = p["cart"].toArray().at(0).toObject();
    EXPECT_EQ(l["product_id"], 3);
    EXPECT_TRUE(l["variant_id"].isNull());
    EXPECT_EQ(l["quantity"], 1.5);
    EXPECT_EQ(l["cost_price"], 0);
    EXPECT_EQ(l["extra"], "kept");
    EXPECT_EQ(p["saleType"], "retail");
}

// Three remote entries give two lines: the text entry is dropped, while unknown product 77 is kept
// under a made-up name. Unlike a restored line, it has no min_sale_price key at all. A customer of
// "0" means none, and the sale type is matched with its case, so Wholesale leaves the sale retail.
TEST(LiveCartApply, RemoteRulesForAllFields) {
    PosPricing pricing({cartJson(R"({"id":1,"name":"Known","cost_price":2})")}, {}, {});
    PosCartState s;
    s.selectedShopId = 3;
    PosCart::applyRemote(s, cartJson(R"({"cart":[{"product_id":1,"quantity":2,"unit_price":5,"cost_price":9},{"product_id":77},"x"],
                                   "discountType":"percentage","discountValue":"10","selectedCustomerId":"0",
                                   "promoCode":"A","loyaltyRedeemPoints":"4","saleType":"Wholesale","prescriptionId":6})"),
                         pricing);
    ASSERT_EQ(s.cart.size(), 2);
    EXPECT_EQ(s.cart[0]["cost_price"], 2);
    EXPECT_EQ(s.cart[0]["track_stock"], true); // missing on a known product
    EXPECT_EQ(s.cart[1]["product_name"], "Produit #77");
    EXPECT_FALSE(s.cart[1].contains("min_sale_price"));
    EXPECT_EQ(s.discountValue, 10);
    EXPECT_FALSE(s.selectedCustomerId);
    EXPECT_EQ(s.selectedShopId, 3);
    EXPECT_EQ(s.loyaltyRedeemPoints, 4);
    EXPECT_FALSE(s.isWholesale);
    EXPECT_EQ(s.prescriptionId, 6);
    // A message without a cart empties the cart. A shop key that is missing, as in the first
    // message, keeps shop 3, but one present with 0 clears it.
    PosCart::applyRemote(s, cartJson(R"({"selectedShopId":0})"), pricing);
    EXPECT_TRUE(s.cart.isEmpty());
    EXPECT_FALSE(s.selectedShopId);
}

// The sale reference lives with the stored cart, so a retry after a restart
// is the same sale to the backend; another sale gets another reference.
TEST(PosCartTest, SaleReferenceIsKeptForItsSaleOnly) {
    int made = 0;
    // Counts how many references were really made, so the test can tell a reused one from a new
    // one. The first is ref-1.
    const auto make = [&made] { return QStringLiteral("ref-%1").arg(++made); };
    PosPricing pricing({QJsonObject{{"id", 1}, {"sale_price", 2.5}}}, tax(false, true), {});
    PosCartState s;
    s.cart = {line(1, 2, 2.5)};
    s.selectedShopId = 3;
    const QString first = s.ensureSaleReference(make);
    EXPECT_EQ(s.ensureSaleReference(make), first); // a retry of the same sale

    // Through the session store, as after a restart of the program.
    PosCartState restored;
    PosCart::applyStored(restored, s.toStoredJson(), pricing);
    EXPECT_EQ(restored.saleReference, first);
    EXPECT_EQ(restored.ensureSaleReference(make), first);
    EXPECT_EQ(made, 1);
    // The live cart shared with other devices does not carry it.
    EXPECT_FALSE(PosCartSyncService::buildPayload(s).contains("saleReference"));

    // Another content is another sale.
    restored.cart = {line(1, 3, 2.5)};
    // Going from 2 to 3 units makes ref-2, and adding the fixed discount of 1 makes ref-3, hence
    // the count of 3 below. The discount is part of what identifies a sale, just as the lines are.
    EXPECT_NE(restored.ensureSaleReference(make), first);
    restored.discountType = QStringLiteral("fixed");
    restored.discountValue = 1;
    const QString third = restored.ensureSaleReference(make);
    EXPECT_EQ(made, 3);
    // A recorded sale leaves none for the next.
    restored.resetAfterSale();
    EXPECT_TRUE(restored.saleReference.isEmpty());
    // The very same line as before the reset, so the new reference can only come from the reset
    // having cleared the old one.
    restored.cart = {line(1, 3, 2.5)};
    EXPECT_NE(restored.ensureSaleReference(make), third);
}

// At start the kept cart and the live cart pulled first are weighed: the kept
// one wins while it waits on a sale or holds a change the live cart never
// got, or when the live cart is no newer than the one it matched.
TEST(PosCartRecoveryTest, TheNewerCartWinsAtStart) {
    using PosCartRecovery::StartCart;
    struct Case {
        const char* name;
        QString reference;
        std::optional<qint64> session;
        qint64 version;
        bool unpushed;
        qint64 liveVersion;
        StartCart expected;
    };
    // Every row is weighed against live session 5. Version 3 against a live 4 loses when nothing
    // is pending but wins with an unpushed change, and a reference wins even against 9. From
    // another session the versions are not comparable, so the live cart is taken although its 1 is
    // below 3.
    const Case cases[] = {
        {"sale sent, no answer", "ref-1", 5, 3, false, 9, StartCart::kept},
        {"line scanned just before the crash", "", 5, 3, true, 3, StartCart::kept},
        {"last change not pushed, another device pushed since", "", 5, 3, true, 4, StartCart::kept},
        {"live cart is the one the kept cart matched", "", 5, 3, false, 3, StartCart::kept},
        {"live cart older", "", 5, 3, false, 2, StartCart::kept},
        {"another device changed it since", "", 5, 3, false, 4, StartCart::live},
        {"kept cart of another session", "", 4, 3, false, 1, StartCart::live},
        {"kept cart never in a live cart", "", std::nullopt, 0, false, 1, StartCart::live},
    };
    for (const Case& c : cases) {
        PosCartState kept;
        // The cart needs a line for its reference to count, since an empty cart waits on no sale.
        kept.cart = {line(1, 2, 2.5)};
        kept.saleReference = c.reference;
        kept.liveSessionId = c.session;
        kept.liveVersion = c.version;
        kept.unpushedChange = c.unpushed;
        // The marks travel with the stored cart, never in the live cart.
        PosCartState restored;
        // The choice is made on the restored copy, so a mark lost on the way through the stored
        // record would change the result.
        PosCart::applyStored(restored, kept.toStoredJson(), PosPricing());
        EXPECT_EQ(PosCartRecovery::choose(restored, 5, c.liveVersion), c.expected) << c.name;
        const QJsonObject shared = PosCartSyncService::buildPayload(kept);
        for (const char* key : {"liveSessionId", "liveVersion", "unpushedChange", "saleReference"})
            EXPECT_FALSE(shared.contains(key)) << key;
    }
    // An emptied cart waits on no sale, whatever reference it kept.
    PosCartState empty;
    empty.saleReference = QStringLiteral("ref-2");
    EXPECT_FALSE(PosCartRecovery::waitsOnSale(empty));
}

// The stock guards read the stock a sale here left, not the one first decoded.
TEST(CartStock, StockTakenBySaleIsWhatTheGuardsRead) {
    PosPricing pricing({cartJson(R"({"id":1,"track_stock":true,"stock":3})")}, {}, {});
    EXPECT_EQ(pricing.availableStock({}, 1), 3); // decoded once here
    // A separate list object, yet the stock taken through it is what the pricing reads afterwards:
    // the two share their product data. A takeStock that worked on a copy of its own would leave
    // the guards at 3.
    PosProductList products = pricing.products();
    products.takeStock(1, 3);
    EXPECT_EQ(pricing.availableStock({}, 1), 0);
    // The raw record has to follow as well as the decoded figure, for code that reads stock from
    // the JSON.
    EXPECT_EQ(pricing.product(1)->value("stock"), 0);
    EXPECT_EQ(pricing.availableStockOfLines({line(1, 1, 2)}), QVector<double>{0});
}

// The totals are kept for the cart they were worked out for. Whatever is done
// to the cart (a line added, a quantity, a price or a line's discount changed
// in place, a line taken out, the whole cart replaced by as many other lines,
// the discount changed), the figures asked again are those of the cart as it
// now stands: those a pricing that never saw the cart works out.
TEST(CartTotals, KeptTotalsFollowEveryChangeOfTheCartAndItsDiscount) {
    // The third product has no rate and no rates are given, so carts mix lines at 20%, at 5.5% and
    // untaxed.
    const QList<QJsonObject> products{QJsonObject{{"id", 1}, {"tax_rate", 20}}, QJsonObject{{"id", 2}, {"tax_rate", 5.5}},
                                      QJsonObject{{"id", 3}}};
    const TaxSettings taxed = tax(true, false);
    PosPricing pricing(products, taxed, {});
    PosCartState s;
    // The lines are appended to a new list so that the copy does not share its list storage with
    // the cart under test, and the pricing is new too. Its figures are thus worked out from the
    // start.
    const auto fresh = [&] {
        // Another pricing, and the cart's lines copied one by one: nothing kept from before.
        PosCartState copy = s;
        copy.cart.clear();
        for (const QJsonObject& l : s.cart) copy.cart.append(l);
        return PosPricing(products, taxed, {}).totals(copy);
    };
    // A fixed seed makes the same build repeat the same steps, so a failing step number can be run
    // again. Another compiler may order the draws inside one call differently and so see other
    // carts.
    quint32 seed = 20261218;
    // Unsigned arithmetic wraps by definition, so the overflow is harmless. Dividing by 65536
    // keeps the upper half, as the low bits of such a generator repeat quickly. The bound must not
    // be 0, because it is the divisor.
    const auto next = [&](quint32 below) { return (seed = seed * 1103515245u + 12345u) / 65536u % below; };
    for (int step = 0; step < 400; ++step) {
        const quint32 what = next(8);
        const int n = int(s.cart.size());
        // An empty cart gets a line whatever was drawn, which also keeps next(n) below from being
        // called with 0.
        if (what == 0 || n == 0) s.cart.append(line(1 + next(3), 1 + next(4), 0.5 + next(2000) / 100.0, next(3)));
        else if (what == 1) s.cart[next(n)].insert("quantity", double(1 + next(9)));
        else if (what == 2) s.cart[next(n)]["unit_price"] = next(5000) / 100.0;
        else if (what == 3) s.cart[next(n)].insert("discount_amount", double(next(4)));
        else if (what == 4) s.cart.removeAt(next(n));
        else if (what == 5) {
            // As many lines as before, so a kept total that was checked by the line count alone
            // would be found stale here.
            QList<QJsonObject> other;
            for (int i = 0; i < n; ++i) other.append(line(1 + next(3), 1 + next(3), next(900) / 10.0));
            s.cart = other;
        } else if (what == 6) {
            s.discountType = next(2) ? "percentage" : "fixed";
            // A fixed discount of up to 59 can exceed a small cart, which brings the cap at the
            // subtotal into the run.
            s.discountValue = next(60);
        } else {
            s.discountType = "none";
            s.discountValue = 0;
        }
        SCOPED_TRACE(testing::Message() << "step " << step << ", change " << what);
        // Asked twice, as a refresh does, and each figure alone.
        for (int ask = 0; ask < 2; ++ask) {
            // The first round may work the totals out and the second may answer from what was
            // kept; both must match. Equality is exact because both pricings do the same
            // arithmetic on the same numbers, so any difference means a stale figure.
            const PosPricing::Totals t = pricing.totals(s), f = fresh();
            ASSERT_EQ(t.subtotal, f.subtotal);
            ASSERT_EQ(t.discount, f.discount);
            ASSERT_EQ(t.tax, f.tax);
            ASSERT_EQ(t.total, f.total);
            ASSERT_EQ(pricing.subtotal(s), f.subtotal);
            ASSERT_EQ(pricing.discountTotal(s), f.discount);
            ASSERT_EQ(pricing.taxTotal(s), f.tax);
            ASSERT_EQ(pricing.total(s), f.total);
        }
    }
}
