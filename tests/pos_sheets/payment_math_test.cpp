/*
 * Checks the payment rules without opening a sheet: inputs are built by hand and passed to the
 * functions that decide, compute and format. posPaymentDecide turns an input into either a result
 * or a refusal, while posPaymentFigures gives the amounts in cents for the same kind of input. The
 * remaining tests cover split payments, the quick amounts, the texts in three languages and the
 * choice to open the cash drawer. Most of the rules sit in tables, whose rows mark the limits
 * where an answer changes.
 */
#include "pos_sheets_support.h"

#include "app/pages/pos/sheets/pos_payment_sheet.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "services/api/api_read.h"
#include "services/values/money.h"

namespace {
// Sets the total, the typed text and whether credit is allowed. The method keeps its default,
// which the decisions below report as "cash".
PosPaymentInput cash(double total, const QString& amount, bool credit = false) {
    PosPaymentInput in;
    in.total = total;
    in.allowCredit = credit;
    in.amountText = amount;
    return in;
}
} // namespace

// Each row gives an input and the decision expected for it, first without a split.
TEST_F(PosSheetsTest, PaymentDecisionsTable) {
    struct Case {
        const char* what;
        PosPaymentInput in;
        // Passed as the second argument of posPaymentDecide; it asks for the whole total as debt,
        // whatever amount is typed.
        bool fullCredit;
        PosPaymentRefusal refusal;
        // This and the two fields below count only when the payment is accepted; in refused rows
        // they are fillers.
        double amountPaid;
        bool isCredit;
        QString method;
    };
    // The typed 999 must have no effect: paying by card without credit takes exactly the total,
    // 43.20.
    PosPaymentInput card = cash(43.2, "999");
    card.method = "card";
    PosPaymentInput creditCard = cash(100, "30", true);
    creditCard.method = "card";
    PosPaymentInput creditCardFull = cash(100, "100", true);
    creditCardFull.method = "card";
    // Cash is compared in cents: 43.195 rounds to 4320 and covers 43.20, yet the amount paid stays
    // 43.195 as typed. With credit allowed, 30 of 100 becomes an instalment, while 100 or 120
    // covers the total and leaves no credit. An amount of 0 is refused as an instalment, even on a
    // total of 0, unless full credit is asked for.
    const Case cases[] = {
        {"exact cash", cash(43.2, "43.20"), false, PosPaymentRefusal::none, 43.2, false, "cash"},
        {"one cent short", cash(43.2, "43.19"), false, PosPaymentRefusal::cashInsufficient, 0, false, ""},
        {"half cent rounds up", cash(43.2, "43.195"), false, PosPaymentRefusal::none, 43.195, false, "cash"},
        {"over with change", cash(43.2, "50"), false, PosPaymentRefusal::none, 50, false, "cash"},
        {"comma decimal", cash(12.5, "12,5"), false, PosPaymentRefusal::none, 12.5, false, "cash"},
        {"letters read as 0", cash(12.5, "abc"), false, PosPaymentRefusal::cashInsufficient, 0, false, ""},
        {"card ignores the hidden field", card, false, PosPaymentRefusal::none, 43.2, false, "card"},
        {"instalment", cash(100, "30", true), false, PosPaymentRefusal::none, 30, true, "cash"},
        {"instalment by card", creditCard, false, PosPaymentRefusal::none, 30, true, "card"},
        {"customer pays all by card", creditCardFull, false, PosPaymentRefusal::none, 100, false, "card"},
        {"instalment of 0", cash(100, "0", true), false, PosPaymentRefusal::instalmentMissing, 0, false, ""},
        {"customer overpays in cash", cash(100, "120", true), false, PosPaymentRefusal::none, 120, false, "cash"},
        {"total 0 with a customer", cash(0, "0.00", true), false, PosPaymentRefusal::instalmentMissing, 0, false, ""},
        {"full credit", cash(0, "0.00", true), true, PosPaymentRefusal::none, 0, true, "cash"},
        {"full credit on 80", cash(80, "10", true), true, PosPaymentRefusal::none, 0, true, "cash"},
    };
    for (const Case& c : cases) {
        const PosPaymentDecision d = posPaymentDecide(c.in, c.fullCredit);
        EXPECT_EQ(d.refusal, c.refusal) << c.what;
        if (c.refusal != PosPaymentRefusal::none) {
            // A refusal comes without a result, so the fields below exist only for accepted
            // payments.
            EXPECT_FALSE(d.result.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(d.result.has_value()) << c.what;
        EXPECT_DOUBLE_EQ(d.result->amountPaid, c.amountPaid) << c.what;
        EXPECT_EQ(d.result->isCredit, c.isCredit) << c.what;
        EXPECT_EQ(d.result->paymentMethod, c.method) << c.what;
        EXPECT_FALSE(d.result->payments.has_value()) << c.what;
    }
    // Full credit needs a customer: without one, nothing happens at all.
    const PosPaymentDecision none = posPaymentDecide(cash(10, "10"), true);
    // Both are checked, because the decision carries neither a payment to record nor a refusal to
    // show.
    EXPECT_FALSE(none.result.has_value());
    EXPECT_EQ(none.refusal, PosPaymentRefusal::none);
}

TEST_F(PosSheetsTest, PaymentFiguresFollowTheInput) {
    struct Case {
        PosPaymentInput in;
        // Whole cents: the part paid now, what is left due, and the change to hand back.
        qint64 tranche, remaining, change;
        bool partial, field;
    };
    PosPaymentInput card = cash(20, "5");
    // With another method than cash and no credit the amount field is hidden, so the typed 5 is
    // ignored and the tranche is the full 2000.
    card.method = "check";
    // With credit allowed the tranche is held between 0 and the total: 120 on 100 gives 10000 and
    // 2000 of change, and -5 gives 0 with everything left due. Plain cash is not capped: 50 on
    // 43.20 stays 5000, with 5000 - 4320 = 680 of change.
    const Case cases[] = {
        {cash(100, "30", true), 3000, 7000, 0, true, true},
        {cash(100, "120", true), 10000, 0, 2000, false, true},
        {cash(100, "-5", true), 0, 10000, 0, true, true},
        {cash(43.2, "50"), 5000, 0, 680, false, true},
        {cash(100, "99.995", true), 10000, 0, 0, false, true}, // rounds to the total: nothing left due
        {card, 2000, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const PosPaymentFigures f = posPaymentFigures(c.in);
        EXPECT_EQ(f.trancheCents, c.tranche) << c.in.amountText.toStdString();
        EXPECT_EQ(f.remainingCents, c.remaining) << c.in.amountText.toStdString();
        EXPECT_EQ(f.changeCents, c.change) << c.in.amountText.toStdString();
        EXPECT_EQ(f.isPartial, c.partial) << c.in.amountText.toStdString();
        EXPECT_EQ(f.showsAmountField, c.field) << c.in.amountText.toStdString();
    }
}

TEST_F(PosSheetsTest, SplitPaymentsTable) {
    // Builds a split input, by default cash for the first part and card for the second.
    auto split = [](double total, const QString& a, const QString& b, const QString& m1 = "cash", const QString& m2 = "card",
                    const QString& ref = {}) {
        PosPaymentInput in;
        in.total = total;
        in.split = true;
        in.amountText = a;
        in.amount2Text = b;
        in.method = m1;
        in.method2 = m2;
        in.referenceText = ref;
        return in;
    };
    struct Case {
        const char* what;
        PosPaymentInput in;
        PosPaymentRefusal refusal;
    };
    // The parts may miss the total by two cents at most: 600 + 401 = 1001 against 1003 passes, 600
    // + 400 = 1000 does not. The rows with a zero or negative part add up to the total and are
    // refused all the same, so each part must be positive by itself.
    const Case cases[] = {
        {"pre-filled halves of 10.01", split(10.01, "5.01", "5.00"), PosPaymentRefusal::none},
        {"one cent off passes", split(10.01, "5.00", "5.00"), PosPaymentRefusal::none},
        {"exactly two cents off passes", split(10.03, "6.00", "4.01"), PosPaymentRefusal::none},
        {"three cents off", split(10.03, "6.00", "4.00"), PosPaymentRefusal::splitTotalMismatch},
        {"zero second amount", split(10, "10.00", "0.00"), PosPaymentRefusal::splitAmountNotPositive},
        {"negative first amount", split(10, "-5", "15"), PosPaymentRefusal::splitAmountNotPositive},
        {"same method twice", split(10, "4", "6", "card", "card"), PosPaymentRefusal::none},
    };
    for (const Case& c : cases) EXPECT_EQ(posPaymentDecide(c.in).refusal, c.refusal) << c.what;

    // A split is paid in full: the amount paid is the total, the entries as typed.
    const PosPaymentDecision d = posPaymentDecide(split(10.01, "5.00", "5.00"));
    ASSERT_TRUE(d.result);
    // The entries add up to 10.00, and the missing cent is not forced into either of them.
    EXPECT_DOUBLE_EQ(d.result->amountPaid, 10.01);
    EXPECT_FALSE(d.result->isCredit);
    ASSERT_TRUE(d.result->payments);
    EXPECT_EQ(*d.result->payments, (QList<PosSplitPayment>{{"cash", 5.0, std::nullopt}, {"card", 5.0, std::nullopt}}));

    // The reference rides on the first entry only, and never on cash.
    const PosPaymentDecision byCard = posPaymentDecide(split(50, "20", "30", "card", "mobile_money", "  TX-9 "));
    ASSERT_TRUE(byCard.result && byCard.result->payments);
    // The spaces around the typed reference are trimmed.
    EXPECT_EQ(byCard.result->payments->at(0).reference, QString("TX-9"));
    EXPECT_EQ(byCard.result->payments->at(1).reference, std::nullopt);
    EXPECT_EQ(byCard.result->paymentReference, QString("TX-9"));
    const QJsonArray wire = byCard.result->paymentsJson();
    EXPECT_EQ(wire.at(0).toObject(), (QJsonObject{{"method", "card"}, {"amount", 20.0}, {"reference", "TX-9"}}));
    // Without a reference the key is left out of the object, not sent empty.
    EXPECT_EQ(wire.at(1).toObject(), (QJsonObject{{"method", "mobile_money"}, {"amount", 30.0}}));
    const PosPaymentDecision cashFirst = posPaymentDecide(split(50, "20", "30", "cash", "card", "TX-9"));
    ASSERT_TRUE(cashFirst.result && cashFirst.result->payments);
    // The second entry is by card, yet the reference does not move over to it.
    EXPECT_EQ(cashFirst.result->payments->at(0).reference, std::nullopt);
}

// The quick amounts are texts for the fields, so two decimals and the decimal mark of the language
// are part of the result.
TEST_F(PosSheetsTest, QuickAmountsTable) {
    EXPECT_EQ(PosQuickAmounts::tranche(100.0 / 3.0, 100), "33.33");
    EXPECT_EQ(PosQuickAmounts::tranche(50, 100), "50.00");
    EXPECT_EQ(PosQuickAmounts::tranche(150, 100), "100.00"); // clamped to the total
    EXPECT_EQ(PosQuickAmounts::tranche(-3, 100), "0.00");
    // Rounds up to the next full hundred; a total already on one, 0 included, stays as it is.
    EXPECT_EQ(PosQuickAmounts::roundUp(1234.50), "1300.00");
    EXPECT_EQ(PosQuickAmounts::roundUp(1300), "1300.00");
    EXPECT_EQ(PosQuickAmounts::roundUp(0.01), "100.00");
    EXPECT_EQ(PosQuickAmounts::roundUp(0), "0.00");
    // The halves always add up to the total.
    for (double total : {10.01, 10.0, 0.01, 43.2, 1234.57, 0.0}) {
        const auto [a, b] = PosQuickAmounts::splitHalves(total);
        // Both texts are parsed back and added in cents, so a cent lost in formatting would show.
        EXPECT_EQ(Money::cents(parseDouble(QJsonValue(a))) + Money::cents(parseDouble(QJsonValue(b))), Money::cents(total)) << total;
    }
    // An odd cent goes to the first half: 1001 cents become 501 and 500.
    EXPECT_EQ(PosQuickAmounts::splitHalves(10.01), std::make_pair(QString("5.01"), QString("5.00")));
    // The remainder never drops below zero, as with 130 on 100, and a text that is no number
    // counts as 0 and leaves the whole total.
    EXPECT_EQ(PosQuickAmounts::splitRemainder(100, "30"), "70.00");
    EXPECT_EQ(PosQuickAmounts::splitRemainder(100, "130"), "0.00");
    EXPECT_EQ(PosQuickAmounts::splitRemainder(100, "x"), "100.00");
    // In French the fields read and write the decimal comma.
    setLanguage("fr");
    EXPECT_EQ(PosQuickAmounts::splitHalves(1.35), std::make_pair(QString("0,68"), QString("0,67")));
    // The typed "0,68" has to be read with its comma: 135 - 68 = 67 cents.
    EXPECT_EQ(PosQuickAmounts::splitRemainder(1.35, "0,68"), "0,67");
    EXPECT_EQ(PosQuickAmounts::tranche(0.9, 10), "0,90");
}

TEST_F(PosSheetsTest, RefusalTextsAndLabelsInThreeLanguages) {
    // The amount inside the sentence follows the language too, with a point here and a comma in
    // French and Turkish.
    EXPECT_EQ(posPaymentRefusalText(PosPaymentRefusal::splitTotalMismatch, 10.03, "€"), "Both amounts must total 10.03 €");
    EXPECT_EQ(posPayMethodLabel("bank_transfer"), "Bank transfer");
    // A method without a label of its own is shown by its code.
    EXPECT_EQ(posPayMethodLabel("voucher"), "voucher");
    setLanguage("fr");
    EXPECT_EQ(posPaymentRefusalText(PosPaymentRefusal::splitTotalMismatch, 10.03, "€"), "Les deux montants doivent totaliser 10,03 €");
    EXPECT_EQ(posPayMethodLabel("cash"), "Espèces");
    setLanguage("tr");
    EXPECT_EQ(posPaymentRefusalText(PosPaymentRefusal::splitTotalMismatch, 10.03, "€"), "İki tutarın toplamı 10,03 € olmalıdır");
    EXPECT_EQ(posPayMethodLabel("check"), "Çek"); // a cheque, not "check it"
}

// The drawer setting looks at one method, while a split has two, so the result has to pick the one
// that counts.
TEST_F(PosSheetsTest, SplitOpensTheDrawerWhenAnyMethodAsksForIt) {
    PosCashDrawerSettings drawer;
    drawer.enabled = true;
    drawer.openOn = PosCashDrawerOpenOn::cashSale;
    // The main method is card, and the 30 in cash stand only in the second entry.
    PosPaymentResult cardThenCash{"card", 50, std::nullopt, false, QList<PosSplitPayment>{{"card", 20}, {"cash", 30}}};
    EXPECT_TRUE(cardThenCash.opensCashDrawer(drawer));
    // The cash entry is named in place of the main method, so that shouldOpenForPayment, which
    // takes a single method, says yes.
    EXPECT_EQ(cardThenCash.drawerPaymentMethod(drawer), "cash");
    EXPECT_TRUE(drawer.shouldOpenForPayment(cardThenCash.drawerPaymentMethod(drawer)));
    PosPaymentResult cards{"card", 50, std::nullopt, false, QList<PosSplitPayment>{{"card", 20}, {"check", 30}}};
    EXPECT_FALSE(cards.opensCashDrawer(drawer));
    // With no cash entry the main method is kept.
    EXPECT_EQ(cards.drawerPaymentMethod(drawer), "card");
    PosPaymentResult plainCash{"cash", 50, std::nullopt, false, std::nullopt};
    EXPECT_TRUE(plainCash.opensCashDrawer(drawer));
    // Turning the drawer off outweighs the cash entry that opened it above.
    drawer.enabled = false;
    EXPECT_FALSE(cardThenCash.opensCashDrawer(drawer));
}
