/*
 * Works the payment sheet as a cashier would, by keyboard and mouse, and checks the shown texts
 * together with the result handed to the callback. Each test builds a request and opens it in a
 * window of its own; confirming calls back with a payment, Escape calls back without one, and a
 * refusal leaves the sheet open with a message. Other tests deal with layout: how the method tiles
 * wrap and which parts must be in view without scrolling. Several of them also save screenshots in
 * different sizes and languages.
 */
#include "pos_sheets_support.h"

#include "app/pages/pos/sheets/pos_payment_sheet.h"
#include "app/widgets/corvanta_box.h"

#include <QCheckBox>
#include <QToolButton>

namespace {
// Opens the payment sheet and records its answers. The callback writes through this, so the object
// must stay in place while the sheet is open.
struct OpenPayment {
    SheetWindow win;
    // Shows both that a refusal did not answer and that a confirmed sheet answered only once.
    int calls = 0;
    std::optional<PosPaymentResult> result;
    OpenPayment(const PosPaymentRequest& request, int w = 800, int h = 600) : win(w, h) {
        PosPaymentSheet::show(win.page, request, [this](std::optional<PosPaymentResult> r) {
            ++calls;
            result = r;
        });
        win.settle();
    }
    // The widgets are looked up by name at each call, so no pointer is kept from an earlier state
    // of the sheet.
    PosPaymentSheet* sheet() const { return win.find<PosPaymentSheet>("posPaymentSheet"); }
    QLineEdit* amount() const { return win.find<QLineEdit>("paymentAmount"); }
    QLineEdit* amount2() const { return win.find<QLineEdit>("paymentAmount2"); }
    QWidget* w(const QString& name) const { return win.find<QWidget>(name); }
};

// The third argument allows credit, as when a customer is attached; the label is that customer's
// name and may be missing.
PosPaymentRequest request(double total, bool credit = false, std::optional<QString> label = std::nullopt) {
    return PosPaymentRequest{total, "€", credit, label};
}
} // namespace

// Goes from a refused amount to a confirmed payment without a click.
TEST_F(PosSheetsTest, PaymentSheetCashByKeyboardAlone) {
    OpenPayment p(request(43.2));
    ASSERT_NE(p.sheet(), nullptr);
    // The amount field holds the total and the focus; typing replaces it.
    EXPECT_EQ(p.amount()->text(), "43.20");
    EXPECT_EQ(QApplication::focusWidget(), p.amount());
    // Typed without clearing the field first: the text becomes "43.19" and not "43.2043.19", so
    // the total was selected.
    p.win.type("43.19");
    EXPECT_EQ(p.amount()->text(), "43.19");
    p.win.key(Qt::Key_Return);
    // One cent short is refused: the message appears and the caller hears nothing.
    EXPECT_EQ(p.calls, 0);
    EXPECT_EQ(p.win.snack(), "Insufficient amount — select a customer for installment payment");
    retype(p.amount(), "50");
    EXPECT_TRUE(p.w("changeBox")->isVisible());
    // The change follows the typing: 50.00 - 43.20 = 6.80.
    EXPECT_EQ(p.win.find<CorvantaText>("changeValue")->text(), "6.80 €");
    saveScreenshot(p.win.window.get(), "pos_payment_cash_change_en_800");
    // Key_Enter is the key of the numeric pad, Key_Return the main one; both have to confirm.
    p.win.key(Qt::Key_Enter);
    ASSERT_EQ(p.calls, 1);
    ASSERT_TRUE(p.result);
    EXPECT_EQ(p.result->paymentMethod, "cash");
    EXPECT_DOUBLE_EQ(p.result->amountPaid, 50);
    EXPECT_EQ(p.result->paymentReference, std::nullopt);
    EXPECT_FALSE(p.result->isCredit);
    EXPECT_FALSE(p.result->payments);
}

TEST_F(PosSheetsTest, PaymentSheetConfirmsOnceWhateverIsPressed) {
    OpenPayment p(request(43.2));
    auto* confirm = p.win.find<QPushButton>("confirmPayment");
    ASSERT_NE(confirm, nullptr);
    // The two calls follow each other directly, so the second reaches a sheet that has already
    // answered.
    p.sheet()->confirm();
    p.sheet()->confirm();
    // The button was found before the first confirm, so the sheet's widgets have to outlive the
    // answer until events are processed.
    confirm->click();
    p.win.key(Qt::Key_Return);
    p.win.settle();
    EXPECT_EQ(p.calls, 1);
    ASSERT_TRUE(p.result);
    EXPECT_DOUBLE_EQ(p.result->amountPaid, 43.2);
}

// Dismissing still calls back, once, with an empty result, so the caller learns that the sheet is
// gone.
TEST_F(PosSheetsTest, PaymentSheetEscapeDismissesWithoutValue) {
    OpenPayment p(request(10));
    p.win.key(Qt::Key_Escape);
    EXPECT_EQ(p.calls, 1);
    EXPECT_FALSE(p.result);
    EXPECT_EQ(p.win.top(), nullptr);
}

// Pays by card with a reference and no mouse, which needs the tiles and the reference field to be
// in the tab order.
TEST_F(PosSheetsTest, PaymentSheetTabReachesMethodsAndReference) {
    OpenPayment p(request(80));
    // Tab from the amount field goes through the quick amounts, then on to the confirm button.
    QWidget* start = QApplication::focusWidget();
    ASSERT_EQ(start, p.amount());
    p.win.key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p.w("quickTotal"));
    // Card chosen from the keyboard: focus the tile, Space selects it.
    QWidget* cardTile = p.w("payMethod_card");
    bool reached = false;
    // The limit of 40 steps makes a tile outside the tab order fail the test instead of looping
    // forever.
    for (int i = 0; i < 40 && !reached; ++i) {
        p.win.key(Qt::Key_Tab);
        reached = QApplication::focusWidget() == cardTile;
    }
    ASSERT_TRUE(reached);
    p.win.key(Qt::Key_Space);
    EXPECT_FALSE(p.amount()->isVisible()); // another method without split: no amount field
    auto* reference = p.win.find<QLineEdit>("paymentReference");
    ASSERT_TRUE(reference->isVisible());
    reached = false;
    // Walks on from the card tile, since the reference field is reached from there.
    for (int i = 0; i < 40 && !reached; ++i) {
        p.win.key(Qt::Key_Tab);
        reached = QApplication::focusWidget() == reference;
    }
    ASSERT_TRUE(reached);
    p.win.type("AUTH-77");
    // The body scrolled to the focused field on the 600 px window.
    EXPECT_TRUE(reference->visibleRegion().boundingRect().height() > 0);
    // Return in the reference field confirms as well, and with the amount field hidden the full 80
    // is paid.
    p.win.key(Qt::Key_Return);
    ASSERT_TRUE(p.result);
    EXPECT_EQ(p.result->paymentMethod, "card");
    EXPECT_DOUBLE_EQ(p.result->amountPaid, 80);
    EXPECT_EQ(p.result->paymentReference, QString("AUTH-77"));
}

// Follows both amounts through a split: the halves at the start, the second following the first,
// and the refusal once they no longer fit the total.
TEST_F(PosSheetsTest, PaymentSheetSplitPrefillAndSync) {
    OpenPayment p(request(10.01));
    auto* split = p.win.find<QCheckBox>("splitSwitch");
    ASSERT_NE(split, nullptr);
    split->setFocus();
    p.win.key(Qt::Key_Space);
    EXPECT_TRUE(split->isChecked());
    // 1001 cents do not halve evenly, so the first amount takes the odd cent.
    EXPECT_EQ(p.amount()->text(), "5.01");
    EXPECT_EQ(p.amount2()->text(), "5.00");
    EXPECT_TRUE(p.w("paymentAmount2")->isVisible());
    EXPECT_EQ(p.win.find<CorvantaText>("paymentAmountLabel")->text(), "Amount (Cash)");
    // Typing the first amount keeps the two adding up to the total.
    retype(p.amount(), "3");
    // The second amount is recomputed as 10.01 - 3.00 = 7.01.
    EXPECT_EQ(p.amount2()->text(), "7.01");
    // "Total" fills the first amount and leaves the second.
    clickOn(p.w("quickTotal"));
    EXPECT_EQ(p.amount()->text(), "10.01");
    EXPECT_EQ(p.amount2()->text(), "7.01");
    clickOn(p.w("confirmPayment"));
    EXPECT_EQ(p.calls, 0);
    // The two now add up to 17.02, far from 10.01, so confirming only shows the message.
    EXPECT_EQ(p.win.snack(), "Both amounts must total 10.01 €");
    // Typing brings the second amount back in step: 10.01 - 4.00 = 6.01, the value paid by mobile
    // money at the end.
    retype(p.amount(), "4");
    clickOn(p.w("payMethod2_mobile_money"));
    EXPECT_EQ(p.win.find<CorvantaText>("paymentAmount2Label")->text(), "Amount (Mobile Money)");
    saveScreenshot(p.win.window.get(), "pos_payment_split_en_800");
    p.amount()->setFocus();
    p.win.key(Qt::Key_Return);
    ASSERT_TRUE(p.result && p.result->payments);
    // The amount paid is the whole total, not the first part.
    EXPECT_DOUBLE_EQ(p.result->amountPaid, 10.01);
    EXPECT_EQ(p.result->payments->at(0).method, "cash");
    EXPECT_DOUBLE_EQ(p.result->payments->at(0).amount, 4);
    EXPECT_EQ(p.result->payments->at(1).method, "mobile_money");
    EXPECT_DOUBLE_EQ(p.result->payments->at(1).amount, 6.01);
}

// With a customer an amount below the total is an instalment, so the split switch and the rounding
// button are hidden and the quick fractions are used instead.
TEST_F(PosSheetsTest, PaymentSheetInstalmentsWithCustomer) {
    OpenPayment p(request(100, true, QString("Awa Diop")));
    EXPECT_EQ(p.win.find<CorvantaText>("customerBanner")->text(), "Customer: Awa Diop — installment payment available");
    EXPECT_EQ(p.w("splitSwitch")->isVisible(), false);
    EXPECT_FALSE(p.w("quickRound")->isVisible());
    clickOn(p.w("quickThird"));
    // A third of 100 is cut to whole cents, 33.33.
    EXPECT_EQ(p.amount()->text(), "33.33");
    clickOn(p.w("quickHalf"));
    EXPECT_EQ(p.amount()->text(), "50.00");
    retype(p.amount(), "30");
    auto* summary = p.win.find<QWidget>("paymentSplitSummary");
    ASSERT_NE(summary, nullptr);
    // The summary carries its state as a dynamic property, which is true while part of the total
    // stays due.
    EXPECT_TRUE(summary->property("partial").toBool());
    EXPECT_EQ(p.win.find<CorvantaText>("summaryPaid")->text(), "30.00 €");
    EXPECT_EQ(p.win.find<CorvantaText>("summaryRemaining")->text(), "70.00 €");
    // The button names the amount about to be taken, so the cashier sees it is not the full 100.
    EXPECT_EQ(p.win.find<QPushButton>("confirmPayment")->text(), "Confirm installment (30.00 €)");
    saveScreenshot(p.win.window.get(), "pos_payment_instalment_en_800");
    retype(p.amount(), "0");
    p.win.key(Qt::Key_Return);
    // Zero is no instalment; the message points to the full credit button, which is the way to pay
    // nothing now.
    EXPECT_EQ(p.win.snack(), "Enter installment amount or use Full credit");
    EXPECT_EQ(p.calls, 0);
    retype(p.amount(), "30");
    p.win.key(Qt::Key_Return);
    ASSERT_TRUE(p.result);
    EXPECT_DOUBLE_EQ(p.result->amountPaid, 30);
    // 30 of 100 leaves 70 due, so the sale is marked as credit.
    EXPECT_TRUE(p.result->isCredit);
}

// Confirming a typed 0 is refused even when the total is 0, so only the full credit button gives a
// result here.
TEST_F(PosSheetsTest, PaymentSheetFullCreditIsTheOnlyWayOnAZeroTotal) {
    OpenPayment p(request(0, true));
    EXPECT_EQ(p.amount()->text(), "0.00");
    // Without a name in the request the banner says "registered" in its place.
    EXPECT_EQ(p.win.find<CorvantaText>("customerBanner")->text(), "Customer: registered — installment payment available");
    clickOn(p.w("confirmPayment"));
    EXPECT_EQ(p.calls, 0);
    clickOn(p.w("fullCredit"));
    ASSERT_TRUE(p.result);
    EXPECT_DOUBLE_EQ(p.result->amountPaid, 0);
    EXPECT_TRUE(p.result->isCredit);
    clickOn(p.w("fullCredit"));
    // The sheet has already answered, so a second press must not report a second payment.
    EXPECT_EQ(p.calls, 1);
}

TEST_F(PosSheetsTest, PaymentSheetRoundAndCardWithoutCustomer) {
    OpenPayment p(request(1234.5));
    clickOn(p.w("quickRound"));
    EXPECT_EQ(p.amount()->text(), "1300.00");
    // Rounding goes to the next hundred, and the change is 1300.00 - 1234.50 = 65.50.
    EXPECT_EQ(p.win.find<CorvantaText>("changeValue")->text(), "65.50 €");
}

TEST_F(PosSheetsTest, PaymentSheetMethodGridColumnsFollowWidth) {
    OpenPayment narrow(request(10), 420, 700);
    auto* cash = narrow.w("payMethod_cash");
    auto* card = narrow.w("payMethod_card");
    auto* mm = narrow.w("payMethod_mobile_money");
    // Tiles with the same y share a row, so comparing heights tells how many columns the grid has.
    EXPECT_EQ(cash->y(), card->y());
    EXPECT_GT(mm->y(), cash->y()); // two columns
    OpenPayment wide(request(10), 1280, 720);
    // At this width the sheet is presented as a dialog.
    EXPECT_EQ(wide.win.top()->presentation(), CorvantaModalRoute::Presentation::dialog);
    EXPECT_EQ(wide.w("payMethod_cash")->y(), wide.w("payMethod_mobile_money")->y()); // three columns
}

// Saves the sheet in three languages, then checks the French texts and the look of the amount
// field.
TEST_F(PosSheetsTest, PaymentSheetScreenshotsInThreeLanguages) {
    for (const char* lang : {"fr", "en", "tr"}) {
        setLanguage(lang);
        {
            OpenPayment p(request(43.2), 1280, 720);
            saveScreenshot(p.win.window.get(), QString("pos_payment_%1_1280").arg(lang));
        }
        {
            OpenPayment p(request(250, true, QString("Awa Diop")), 800, 600);
            retype(p.amount(), "100");
            saveScreenshot(p.win.window.get(), QString("pos_payment_credit_%1_800").arg(lang));
        }
    }
    setLanguage("fr");
    OpenPayment p(request(43.2));
    EXPECT_EQ(p.win.find<QPushButton>("confirmPayment")->text(), "Valider le paiement");
    EXPECT_EQ(p.win.find<CorvantaText>("paymentAmountLabel")->text(), "Montant reçu");
    // The amount in the interface language, in the field's own large figures.
    EXPECT_EQ(p.amount()->text(), "43,20");
    // Qt applies a style sheet's font when the widget is polished, so this is forced before the
    // size is read.
    p.amount()->ensurePolished();
    EXPECT_EQ(p.amount()->font().pixelSize(), 24);
    EXPECT_TRUE(p.amount()->styleSheet().contains(QString("border-radius: %1px").arg(CorvantaRadii::field)));
}

// Holds the total, the method tiles, the amount and the confirm button to being fully visible as
// the sheet opens, in the sizes listed.
TEST_F(PosSheetsTest, PaymentSheetShowsItsEssentialsUnscrolledOnSmallWindows) {
    const struct {
        int width, height;
        bool credit;
    } cases[] = {{800, 600, false}, {1280, 720, false}, {1280, 720, true}, {1366, 768, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.credit ? " credit" : ""));
        // The customer's name is passed only in the credit case, since its banner takes up room of
        // its own.
        OpenPayment p(request(43.2, c.credit, c.credit ? std::optional<QString>("Ada Lovelace") : std::nullopt), c.width,
                      c.height);
        ASSERT_NE(p.sheet(), nullptr);
        QTest::qWait(350); // past the focus scroll
        for (const char* name : {"paymentTotal", "payMethodGrid", "paymentAmount", "confirmPayment"}) {
            QWidget* w = p.w(name);
            ASSERT_NE(w, nullptr) << name;
            // visibleRegion leaves out what the parents clip, so it equals the full rectangle only
            // if the widget is neither scrolled away nor cut.
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << name << " is cut or hidden";
        }
        saveScreenshot(p.win.window.get(), QString("pos_payment_unscrolled_%1x%2%3")
                                               .arg(c.width)
                                               .arg(c.height)
                                               .arg(c.credit ? "_credit" : ""));
    }
}

// A customer kept from the last sale: a short amount becomes their debt, and
// the sheet says so where the cashier looks, whatever the window.
TEST_F(PosSheetsTest, ADebtLeftByAShortAmountIsSaidInViewAndTheCustomerFirst) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        PosPaymentRequest r = request(34.4, true, QString("Ada Lovelace"));
        // The discount is information for the cashier: the total stays 34.40, and the remainder
        // further down is counted from that.
        r.discount = 3.44;
        OpenPayment p(r, size.width(), size.height());
        QTest::qWait(350); // past the focus scroll
        // The customer is named in the sheet's first lines, in view whatever the body's scroll.
        auto* subtitle = p.win.find<CorvantaText>("sheetSubtitle");
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->text(), "Customer: Ada Lovelace");
        EXPECT_EQ(subtitle->visibleRegion().boundingRect(), subtitle->rect());
        QWidget* banner = p.w("customerBanner");
        ASSERT_NE(banner, nullptr);
        // Both positions are mapped to the sheet, because y() would be relative to parents that
        // may differ.
        EXPECT_LT(banner->mapTo(p.sheet(), QPoint()).y(), p.w("paymentTotal")->mapTo(p.sheet(), QPoint()).y());
        // The discount the sale records, under the total.
        EXPECT_EQ(p.win.find<CorvantaText>("paymentDiscount")->text(), QString::fromUtf8("Discount recorded: -3.44 €"));
        retype(p.amount(), "1");
        auto* summary = p.w("paymentSplitSummary");
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->property("partial").toBool());
        for (const char* name : {"summaryRemaining", "summaryNote", "confirmPayment"}) {
            QWidget* w = p.w(name);
            ASSERT_NE(w, nullptr) << name;
            // Checked before the full rectangle, so that the message tells a widget out of view
            // from one that is only cut.
            EXPECT_FALSE(w->visibleRegion().isEmpty()) << name << " is out of view";
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << name << " is cut";
        }
        // 34.40 - 1.00 = 33.40 is left as the customer's debt.
        EXPECT_EQ(p.win.find<CorvantaText>("summaryRemaining")->text(), QString::fromUtf8("33.40 €"));
        saveScreenshot(p.win.window.get(), QString("pos_payment_short_with_customer_%1x%2").arg(size.width()).arg(size.height()));
        p.win.key(Qt::Key_Return);
        ASSERT_TRUE(p.result);
        // Return accepts the short amount without a further question, which is why the debt has to
        // be in view before it is pressed.
        EXPECT_TRUE(p.result->isCredit);
        EXPECT_DOUBLE_EQ(p.result->amountPaid, 1);
    }
}
