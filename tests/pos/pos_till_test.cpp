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
