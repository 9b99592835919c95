// The till's rules on the model alone, without a widget: the discount as a
// cashier types it, what may be paid, the kept customer, and what a short
// amount records.

#include "app/pages/pos/sheets/pos_payment_sheet.h"
#include "core/locale/locale_controller.h"
#include "services/pos/pos_till.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <cmath>

namespace {
class PosTillRules : public ::testing::Test {
protected:
    void SetUp() override { LocaleController::instance().setFromApiCode("fr_FR", false); }
};

// A cart of one line: subtotal 34,40 €.
PosTill tillOf(double unitPrice = 17.2, double quantity = 2) {
    PosTill till;
    till.state.cart = {QJsonObject{{"product_id", 1}, {"quantity", quantity}, {"unit_price", unitPrice}}};
    return till;
}

// Types a text key by key, as the field hands it over after each key.
void typeKeys(PosTill& till, const QString& text, const std::function<void(const QString& shown)>& afterEachKey) {
    for (qsizetype i = 1; i <= text.size(); ++i) {
        till.typeDiscount(text.left(i));
        afterEachKey(text.left(i));
    }
}

// What must hold after any key: a refused text applies nothing and holds the
// checkout; an accepted one applies what it says and no more than the cart.
void expectSound(const PosTill& till, const QString& shown) {
    SCOPED_TRACE(shown.toStdString());
    const double subtotal = till.pricing.subtotal(till.state);
    const double taken = till.discountTaken();
    EXPECT_GE(taken, 0);
    EXPECT_LE(taken, subtotal + 1e-9);
    EXPECT_GE(till.pricing.total(till.state), -1e-9);
    if (till.discount.refused()) {
        EXPECT_EQ(till.state.discountValue, 0);
        EXPECT_EQ(taken, 0);
        EXPECT_FALSE(till.checkoutRefusal().isEmpty());
    } else {
        EXPECT_TRUE(till.checkoutRefusal().isEmpty());
        const std::optional<double> read = shown.trimmed().isEmpty() ? 0.0 : PosCart::parseTypedNumber(shown);
        ASSERT_TRUE(read.has_value());
        EXPECT_DOUBLE_EQ(till.state.discountValue, *read);
    }
}
} // namespace

TEST_F(PosTillRules, ADiscountTypedKeyByKeyAppliesOnlyWhatTheFieldAccepts) {
    const struct {
        const char* type;
        const char* typed;
        bool refused;     // the whole text, once typed
        double applied;   // the discount the cart then takes
        const char* error;
    } cases[] = {
        // "100" applied 100 % before the "," and stayed once ",01" was refused.
        {"percentage", "100,01", true, 0, "Une remise en pourcentage va de 0 à 100"},
        // "15" applied 15 % before the "0".
        {"percentage", "150", true, 0, "Une remise en pourcentage va de 0 à 100"},
        // "12" applied 12 % before the "a".
        {"percentage", "12a", true, 0, "Saisissez un nombre valide"},
        {"percentage", "-5", true, 0, "Saisissez un nombre valide"},
        {"percentage", "12,5", false, 4.3, ""},
        {"percentage", "100", false, 34.4, ""},
        // An amount above the subtotal is refused, not capped without a word.
        {"fixed", "50", true, 0, "Une remise fixe ne peut pas dépasser le sous-total"},
        {"fixed", "34,40", false, 34.4, ""},
        {"fixed", "4,4", false, 4.4, ""},
        {"fixed", "abc", true, 0, "Saisissez un nombre valide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        PosTill till = tillOf();
        till.chooseDiscountType(c.type);
        typeKeys(till, QString::fromUtf8(c.typed), [&](const QString& shown) { expectSound(till, shown); });
        EXPECT_EQ(till.discount.refused(), c.refused);
        EXPECT_NEAR(till.discountTaken(), c.applied, 1e-9);
        if (*c.error) EXPECT_TRUE(till.checkoutRefusal().startsWith(QString::fromUtf8(c.error))) << till.checkoutRefusal().toStdString();
        // Emptying the field gives no discount and frees the checkout.
        till.typeDiscount("");
        EXPECT_TRUE(till.checkoutRefusal().isEmpty());
        EXPECT_EQ(till.discountTaken(), 0);
    }
}

TEST_F(PosTillRules, AnyTextTypedKeepsTheDiscountSound) {
    // Generated texts of the keys a cashier can hit in the field.
    const QString keys = QStringLiteral("0123456789,.-a ");
    QRandomGenerator rng(81);
    for (int n = 0; n < 400; ++n) {
        PosTill till = tillOf(rng.bounded(1, 5000) / 100.0, rng.bounded(1, 4));
        till.chooseDiscountType(rng.bounded(2) ? "percentage" : "fixed");
        QString text;
        for (int k = rng.bounded(1, 8); k > 0; --k) text += keys.at(rng.bounded(static_cast<int>(keys.size())));
        typeKeys(till, text, [&](const QString& shown) { expectSound(till, shown); });
    }
}

TEST_F(PosTillRules, ChangingTheTypeOrTheLinesJudgesTheDiscountAgain) {
    PosTill till = tillOf(100, 2); // 200
    till.chooseDiscountType("fixed");
    till.typeDiscount("150");
    EXPECT_TRUE(till.checkoutRefusal().isEmpty());
    // 150 as a percentage is refused: nothing applies, the checkout waits.
    till.chooseDiscountType("percentage");
    EXPECT_TRUE(till.discount.refused());
    EXPECT_EQ(till.discountTaken(), 0);
    till.chooseDiscountType("fixed");
    EXPECT_FALSE(till.discount.refused());
    EXPECT_DOUBLE_EQ(till.discountTaken(), 150);
    // A line taken off after the amount was typed: the amount now passes the
    // subtotal, and the checkout says so rather than capping it unseen.
    till.state.cart[0].insert("quantity", 1);
    EXPECT_EQ(till.checkoutRefusal(), PosTill::fixedAboveSubtotalText());
    till.chooseDiscountType("none");
    EXPECT_EQ(till.state.discountValue, 0);
    EXPECT_TRUE(till.checkoutRefusal().isEmpty());
}

TEST_F(PosTillRules, ThePaymentSheetIsToldTheDiscountTheSaleRecords) {
    PosTill till = tillOf(); // 34,40
    till.chooseDiscountType("percentage");
    till.typeDiscount("10");
    const PosCheckoutSummary s = till.checkoutSummary({});
    EXPECT_NEAR(s.subtotal, 34.4, 1e-9);
    EXPECT_NEAR(s.discount, 3.44, 1e-9);
    EXPECT_NEAR(s.total, 30.96, 1e-9);
    EXPECT_EQ(s.discountType, "percentage");
    EXPECT_DOUBLE_EQ(s.discountValue, 10);
    EXPECT_FALSE(s.allowCredit);
    till.typeDiscount("10a");
    EXPECT_EQ(till.checkoutSummary({}).discount, 0);
}

TEST_F(PosTillRules, TheKeptCustomerIsShownByNameAfterASaleAndASignIn) {
    const QJsonObject ada{{"id", 43}, {"first_name", "Ada"}, {"last_name", "Lovelace"}};
    PosTill till = tillOf();
    till.rememberCustomer({ada}, 43);
    till.state.selectedCustomerId = 43;
    till.chooseDiscountType("percentage");
    till.typeDiscount("5");
    till.saleRecorded();
    // The customer stays into the next sale, by name; the discount goes.
    EXPECT_EQ(till.state.selectedCustomerId, 43);
    EXPECT_EQ(till.customerLabel({}), "Ada Lovelace");
    EXPECT_EQ(till.state.discountType, "none");
    EXPECT_TRUE(till.checkoutSummary({}).allowCredit);
    EXPECT_EQ(till.checkoutSummary({}).customerLabel, "Ada Lovelace");

    // Signed out and in: a new till, its cart brought back with the customer's record.
    PosTill after;
    after.state.selectedCustomerId = 43;
    after.adoptStoredCustomer(QJsonObject{{"customer", ada}});
    EXPECT_EQ(after.customerLabel({}), "Ada Lovelace");
    // A pulled live cart carries it the same way; without it the number is all there is.
    PosTill pulled;
    pulled.state.selectedCustomerId = 43;
    EXPECT_EQ(pulled.customerLabel({}), "Client #43");
    pulled.adoptStoredCustomer(QJsonObject{{"selectedCustomerId", 43}, {"customer", ada}});
    EXPECT_EQ(pulled.customerLabel({}), "Ada Lovelace");
    // Another customer's record is not taken for this one.
    PosTill other;
    other.state.selectedCustomerId = 44;
    other.adoptStoredCustomer(QJsonObject{{"customer", ada}});
    EXPECT_EQ(other.customerLabel({}), "Client #44");
    // A new sale forgets the customer.
    after.newSale();
    EXPECT_EQ(after.state.selectedCustomerId, std::nullopt);
    EXPECT_EQ(after.customerLabel({}), std::nullopt);
}

TEST_F(PosTillRules, AShortAmountBecomesDebtOnlyWithACustomer) {
    for (const bool customer : {false, true}) {
        SCOPED_TRACE(customer ? "customer" : "no customer");
        PosTill till = tillOf(); // 34,40
        if (customer) till.state.selectedCustomerId = 43;
        const PosCheckoutSummary sale = till.checkoutSummary({});
        PosPaymentInput in;
        in.total = sale.total;
        in.allowCredit = sale.allowCredit;
        in.amountText = "1";
        const PosPaymentFigures f = posPaymentFigures(in);
        const PosPaymentDecision d = posPaymentDecide(in, false);
        if (!customer) {
            // Without a customer nothing can become debt: the short cash is refused.
            EXPECT_EQ(d.refusal, PosPaymentRefusal::cashInsufficient);
            EXPECT_FALSE(d.result);
            EXPECT_FALSE(f.isPartial);
        } else {
            // With one, the sheet says the rest becomes their debt before it is recorded.
            ASSERT_TRUE(d.result);
            EXPECT_TRUE(f.isPartial);
            EXPECT_TRUE(d.result->isCredit);
            EXPECT_DOUBLE_EQ(d.result->amountPaid, 1);
            EXPECT_EQ(f.remainingCents, 3340);
        }
    }
}

// ---- The cart's lines

namespace {
// Water: 5 in stock at 2,00 € (6 and more at 1,50 €), cost 1,20 €; tea: not
// tracked; soap: none left.
PosTill tillWithStock() {
    PosTill till;
    const QList<QJsonObject> products{
        QJsonObject{{"id", 1}, {"name", "Eau"}, {"sale_price", 2.0}, {"cost_price", 1.2}, {"stock", 5}, {"track_stock", true},
                    {"quantity_prices", QJsonArray{QJsonObject{{"min_quantity", 6}, {"price", 1.5}}}}},
        QJsonObject{{"id", 2}, {"name", "Thé"}, {"sale_price", 3.0}, {"track_stock", false}},
        QJsonObject{{"id", 3}, {"name", "Savon"}, {"sale_price", 1.0}, {"stock", 0}, {"track_stock", true}},
    };
    till.pricing = PosPricing(products, TaxSettings{}, {});
    return till;
}
QJsonObject productOf(const PosTill& till, qint64 id) { return *till.pricing.product(id); }
double quantityOf(const PosTill& till, int line) { return till.state.cart[line].value("quantity").toDouble(); }
} // namespace

TEST_F(PosTillRules, LinesAreHeldToTheStockLeftAndPricedForTheirQuantity) {
    // Each act from a cart holding one water, and what the cart then holds.
    const struct {
        const char* act;
        std::function<PosLineOutcome(PosTill&)> run;
        bool changed;
        const char* refusal;  // "" for none
        bool stockRefused;
        QList<double> quantities; // of the lines after it
        double firstPrice;        // the first line's unit price after it
    } cases[] = {
        {"four more waters, within the stock", [](PosTill& t) { return t.addProduct(productOf(t, 1), std::nullopt, 4, 4); },
         true, "", false, {5}, 2.0},
        {"six more waters: the line takes what is left", [](PosTill& t) { return t.addProduct(productOf(t, 1), std::nullopt, 6, 6); },
         true, "", false, {5}, 2.0},
        {"the quantity set above the stock is lowered to it", [](PosTill& t) { return t.setQuantity(0, 9); },
         true, "", false, {5}, 2.0},
        {"the quantity set to 0 removes the line", [](PosTill& t) { return t.setQuantity(0, 0); }, true, "", false, {}, 0},
        {"a quantity of nothing removes the line", [](PosTill& t) { return t.setQuantity(0, 0.00005); }, true, "", false, {}, 0},
        {"a line of its own for another product", [](PosTill& t) { return t.addProduct(productOf(t, 2), std::nullopt, 1, 1); },
         true, "", false, {1, 1}, 2.0},
        {"a product with none left is refused before anything", [](PosTill& t) { return t.refuseProduct(productOf(t, 3)); },
         false, "Produit en rupture de stock", true, {1}, 2.0},
        {"a new line above the stock is refused with what is left",
         [](PosTill& t) {
             t.state.cart.clear();
             return t.addProduct(productOf(t, 1), std::nullopt, 7.5, 7.5);
         },
         false, "Stock insuffisant (5 dispo)", true, {}, 0},
        {"a line out of stock cannot grow",
         [](PosTill& t) {
             t.state.cart.append(t.state.cart[0]);
             t.state.cart[1].insert("quantity", 5); // another line holds the whole stock
             return t.setQuantity(0, 2);
         },
         false, "Stock insuffisant", true, {1, 5}, 2.0},
        {"an out-of-range line is left alone", [](PosTill& t) { return t.setQuantity(3, 2); }, false, "", false, {1}, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        PosTill till = tillWithStock();
        ASSERT_TRUE(till.addProduct(productOf(till, 1), std::nullopt, 1, 1).changed);
        const PosLineOutcome out = c.run(till);
        EXPECT_EQ(out.changed, c.changed);
        EXPECT_EQ(out.refusal, QString::fromUtf8(c.refusal));
        EXPECT_EQ(out.stockRefused, c.stockRefused);
        QList<double> quantities;
        for (int i = 0; i < till.state.cart.size(); ++i) quantities << quantityOf(till, i);
        EXPECT_EQ(quantities, c.quantities);
        if (!till.state.cart.isEmpty()) EXPECT_DOUBLE_EQ(till.state.cart[0].value("unit_price").toDouble(), c.firstPrice);
    }
    // What holds for any quantity asked: never more in the cart than the stock, never below 0.
    QRandomGenerator gen(81);
    for (int i = 0; i < 200; ++i) {
        PosTill till = tillWithStock();
        for (int step = 0; step < 6; ++step) {
            const double q = gen.bounded(900) / 100.0;
            if (till.state.cart.isEmpty() || gen.bounded(2) == 0) till.addProduct(productOf(till, 1), std::nullopt, q, q);
            else till.setQuantity(0, q);
            double held = 0;
            for (const QJsonObject& line : till.state.cart) held += line.value("quantity").toDouble();
            ASSERT_LE(held, 5 + 1e-9) << "after asking for " << q;
            ASSERT_GE(till.pricing.availableStock(till.state.cart, 1), -1e-9);
        }
    }
}

TEST_F(PosTillRules, AQuantityPriceFollowsTheQuantityAndATypedPriceKeepsToItsBounds) {
    PosTill till = tillWithStock();
    till.pricing = PosPricing(QList<QJsonObject>{QJsonObject{{"id", 1}, {"sale_price", 2.0}, {"cost_price", 1.2}, {"track_stock", false},
                                                             {"quantity_prices", QJsonArray{QJsonObject{{"min_quantity", 6}, {"price", 1.5}}}}}},
                              TaxSettings{}, {});
    till.addProduct(productOf(till, 1), std::nullopt, 1, 1);
    till.setQuantity(0, 6);
    EXPECT_DOUBLE_EQ(till.state.cart[0].value("unit_price").toDouble(), 1.5);
    till.setQuantity(0, 2);
    EXPECT_DOUBLE_EQ(till.state.cart[0].value("unit_price").toDouble(), 2.0);

    const struct {
        const char* typed;
        bool taken;
        const char* error; // the start of what shows under the line
    } prices[] = {
        {"1,80", true, ""}, {"1.2", true, ""}, {"1,19", false, "Prix min: 1,20"}, {"0", false, "Prix min: 1,20"},
        {"-3", false, "Saisissez un nombre valide"}, {"1,5a", false, "Saisissez un nombre valide"}, {"", false, "Saisissez un nombre valide"},
    };
    for (const auto& p : prices) {
        SCOPED_TRACE(p.typed);
        till.state.cart[0].insert("unit_price", 2.0);
        till.priceErrors.clear();
        const PosLineOutcome out = till.typeUnitPrice(0, QString::fromUtf8(p.typed), QStringLiteral("€"));
        EXPECT_EQ(out.changed, p.taken);
        if (p.taken) {
            EXPECT_DOUBLE_EQ(till.state.cart[0].value("unit_price").toDouble(), *PosCart::parseTypedNumber(QString::fromUtf8(p.typed)));
            EXPECT_FALSE(till.priceErrors.contains(0));
        } else {
            // Refused: the price it had stays, the reason shows under the line.
            EXPECT_DOUBLE_EQ(till.state.cart[0].value("unit_price").toDouble(), 2.0);
            EXPECT_TRUE(till.priceErrors.value(0).startsWith(QString::fromUtf8(p.error))) << till.priceErrors.value(0).toStdString();
        }
    }
    // The price sheet words the minimum its own way, by the same rule.
    EXPECT_TRUE(PosTill::judgeUnitPrice(till.state.cart[0], "1", "€", true).refusal.startsWith("Prix minimum: 1,20"));
    EXPECT_EQ(PosTill::judgeUnitPrice(till.state.cart[0], "1,20", "€", true).price, std::optional<double>(1.2));
    // The error under a line moves up with its line when a line above it goes.
    till.addProduct(QJsonObject{{"id", 9}, {"sale_price", 1.0}}, std::nullopt, 1, 1);
    till.typeUnitPrice(1, "x", "€");
    ASSERT_TRUE(till.priceErrors.contains(1));
    till.removeLine(0);
    EXPECT_TRUE(till.priceErrors.contains(0));
    EXPECT_FALSE(till.priceErrors.contains(1));
}
