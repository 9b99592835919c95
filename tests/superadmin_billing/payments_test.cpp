/*
 * Checks the payment part of the billing console, from the rules to the requests. `PaymentRules`
 * calls the helpers directly to fix which actions a payment offers and which links may be opened.
 * The widget tests then go through the list filters, the creation sheet in its online and manual
 * modes, and the detail sheet with its confirmation and its refused action. They stub replies on
 * `backend`, wait for them through the event loop, and compare the posted bodies whole, so that a
 * field sent needlessly fails as surely as one left out.
 */
#include "services/values/money.h"
#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/platform_payments_screen.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/kit/form_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QUrl>

namespace {

const QString kPaymentsPath = QStringLiteral("/api/platform-payments.php");

TEST(PaymentRules, ActionsByStatusAndOnlyHttpsLinksOpen) {
    const QStringList copy{"Copier la référence"};
    struct Case { QJsonObject payment; QStringList actions; };
    // The SingPay actions depend on `is_singpay` being a JSON true: the number 1 gets the same
    // list as an ordinary pending payment. Once a payment URL exists, creating a link is no longer
    // offered, but synchronising still is.
    for (const Case& c : {
             Case{{{"status", "pending"}}, {"Marquer comme payé", "Marquer échoué", "Copier la référence"}},
             Case{{{"status", "pending"}, {"is_singpay", true}},
                  {"Marquer comme payé", "Générer lien SingPay", "Synchroniser SingPay", "Marquer échoué", "Copier la référence"}},
             Case{{{"status", "pending"}, {"is_singpay", true}, {"singpay_payment_url", "https://pay.singpay.test/x"}},
                  {"Marquer comme payé", "Synchroniser SingPay", "Marquer échoué", "Copier la référence"}},
             Case{{{"status", "pending"}, {"is_singpay", 1}}, {"Marquer comme payé", "Marquer échoué", "Copier la référence"}},
             Case{{{"status", "completed"}}, {"Rembourser", "Copier la référence"}},
             Case{{{"status", "failed"}}, copy}, Case{{{"status", "refunded"}}, copy}})
        EXPECT_EQ(billingPaymentActions(c.payment), c.actions) << QJsonDocument(c.payment).toJson().toStdString();
    // The recorder must exist before the first call, otherwise an accepted link would go to the
    // real desktop.
    BillingUrlRecorder recorder;
    for (const char* bad : {"http://pay.singpay.test/x", "file:///etc/passwd", "javascript:alert(1)", "https://", "", "pas une url"})
        EXPECT_FALSE(openPaymentLink(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_TRUE(openPaymentLink("https://pay.singpay.test/checkout/SP-1"));
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl("https://pay.singpay.test/checkout/SP-1")}));
}

class PaymentsWidgets : public BillingWidgets {
protected:
    // Shared choices for the forms and chips. There are six payment methods so that one exceeds
    // the five shown, and the yearly price is 0 so that switching the cycle has no amount to
    // offer.
    static QJsonObject filters() {
        return QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "pending"}, {"label", "En attente"}}}},
                           {"payment_methods", QJsonArray{QJsonObject{{"value", "cash"}}, QJsonObject{{"value", "m2"}}, QJsonObject{{"value", "m3"}},
                                                          QJsonObject{{"value", "m4"}}, QJsonObject{{"value", "m5"}}, QJsonObject{{"value", "m6"}}}},
                           {"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Business"}, {"price_monthly", 49}, {"price_yearly", 0}}}},
                           {"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}}}},
                           {"manual_methods", QJsonArray{QJsonObject{{"value", "bank_transfer"}, {"label", "Virement"}}}}};
    }
};

TEST_F(PaymentsWidgets, ChipsKeepTheOtherFilterAndOnlyFiveMethodsShow) {
    // The first row has only a creation date and an amount, the second has both dates, a method
    // and a reference. Together they cover the fallbacks and the full form of a card.
    backend.on("GET", kPaymentsPath, ok(page(QJsonArray{QJsonObject{{"id", 1}, {"created_at", "2025-01-02 10:00:00"}, {"amount_label", "49,00 €"}},
                                                        QJsonObject{{"id", 2}, {"paid_at", "2025-02-03"}, {"created_at", "2025-01-01"}, {"reference", "PAY-2"}, {"payment_method_label", "Virement"}}},
                                             QJsonObject{{"revenue_total", 1234.5}}, filters())));
    PlatformPaymentsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    auto* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && list->rowCount() == 2, 5000);
    const auto* total = screen.findChild<CorvantaText*>("listKpiValue");
    ASSERT_TRUE(total);
    // `findChild` gives the first figure only: 1234.5 is rounded to 1235 whole euros.
    EXPECT_EQ(total->text(), Money::text(1235, Money::Style::whole));
    const RowCard created = PlatformPaymentsScreen::card(list->model()->rowAt(0));
    EXPECT_EQ(created.subtitle, "02/01/2025") << "no method named, no reference";
    EXPECT_EQ(created.trailing, "49,00 €");
    // The row names nobody, so a dash takes the place of the title.
    EXPECT_EQ(created.title, "—");
    const RowCard paid = PlatformPaymentsScreen::card(list->model()->rowAt(1));
    EXPECT_EQ(paid.subtitle, "Virement · 03/02/2025\nPAY-2") << "the payment date wins over the creation";
    EXPECT_TRUE(screen.findChild<QWidget*>("paymentsChip_payment_method_m5"));
    EXPECT_FALSE(screen.findChild<QWidget*>("paymentsChip_payment_method_m6"));
    // An ASSERT in a lambda leaves only the lambda, not the test. It still prevents a click on a
    // null chip, and the wait lets the reload finish before the query is read.
    const auto tap = [&](const char* name) {
        auto* chip = screen.findChild<QWidget*>(name);
        ASSERT_TRUE(chip) << name;
        QTest::mouseClick(chip, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    };
    tap("paymentsChip_payment_method_cash");
    tap("paymentsChip_pending");
    // The method was tapped first, yet `status` comes first in the query: its order is fixed and
    // does not follow the taps. Each "all" chip then clears its own filter and leaves the other in
    // place.
    EXPECT_EQ(lastQueryOf(kPaymentsPath), "page=1&per_page=20&status=pending&payment_method=cash");
    tap("paymentsChip_all");
    EXPECT_EQ(lastQueryOf(kPaymentsPath), "page=1&per_page=20&payment_method=cash");
    tap("paymentsChip_payment_method_all");
    EXPECT_EQ(lastQueryOf(kPaymentsPath), "page=1&per_page=20");
    saveScreenshot(&screen, "billing_payments_list");
}

TEST_F(PaymentsWidgets, AnOnlineLinkIsCreatedAndReachesTheBrowser) {
    backend.on("GET", kPaymentsPath, ok(page(QJsonArray{}, {}, filters())));
    backend.on("GET", "/api/platform-enterprises.php", ok(page(QJsonArray{QJsonObject{{"id", 9}, {"name", "Acme"}}})));
    backend.on("POST", kPaymentsPath, FakeResponse::json(QJsonObject{{"success", true}, {"reference", "SP-77"},
                                                                     {"singpay_payment_url", "https://pay.singpay.test/checkout/SP-77"}}));
    BillingUrlRecorder recorder;
    PlatformPaymentsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<QPushButton*>("paymentsEmptyAction") && screen.findChild<QPushButton*>("paymentsEmptyAction")->isVisible(), 5000);
    screen.findChild<QPushButton*>("paymentsEmptyAction")->click();
    // The form is looked up from the topmost route straight after the click, without waiting, so
    // the sheet has to open synchronously.
    FormSheet* sheet = FormSheet::of(billingTopRoute(&screen));
    ASSERT_TRUE(sheet);
    const auto press = [&](const char* name) {
        auto* w = sheet->findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    };
    press("createPaymentMode_singpay");
    EXPECT_EQ(sheet->submitButton()->text(), "Créer lien SingPay");
    EXPECT_FALSE(sheet->findChild<QWidget*>("createPayment_amount")->isVisible()) << "a link takes the plan's price";
    auto* picker = sheet->findChild<QComboBox*>("createPaymentEnterprise");
    QTRY_VERIFY_WITH_TIMEOUT(picker->findData(9) >= 0, 5000);
    picker->setCurrentIndex(picker->findData(9));
    // An enterprise is chosen but no plan. The refusal has to come from the form itself, as the
    // next two checks show: a message, and no POST recorded.
    sheet->submit();
    EXPECT_EQ(sheet->errorText(), "Sélectionnez un plan");
    EXPECT_TRUE(lastBodyOf(kPaymentsPath).isEmpty());
    // The amount field is hidden in this mode but is still filled from the monthly price, 49
    // becoming "49.00".
    press("createPaymentPlan_2");
    EXPECT_EQ(sheet->findChild<QLineEdit*>("createPayment_amount")->text(), "49.00");
    press("createPaymentCycle_yearly"); // no yearly price: the amount stays
    EXPECT_EQ(sheet->findChild<QLineEdit*>("createPayment_amount")->text(), "49.00");
    sheet->submit();
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.opened.isEmpty(), 5000);
    EXPECT_EQ(recorder.opened.first(), QUrl("https://pay.singpay.test/checkout/SP-77"));
    // No amount is posted for a link, only the plan and the cycle. The cycle is sent as "yearly"
    // even though that plan has no yearly price.
    EXPECT_EQ(lastBodyOf(kPaymentsPath), (QJsonObject{{"action", "create_singpay"}, {"enterprise_id", 9}, {"plan_id", 2}, {"billing_cycle", "yearly"}}));
    EXPECT_EQ(CorvantaSnackBar::current(&screen)->text(), "Paiement SingPay créé — réf. SP-77");
}

TEST_F(PaymentsWidgets, ManualFieldsLeaveOutBlanksAndTheUnlinkedPlanAndAskForAnAmount) {
    backend.on("POST", kPaymentsPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Paiement PAY-3 enregistré"}}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    // The outer optional records that the callback ran, the inner one whether it brought a result.
    // Both are checked before `manual` is read.
    std::optional<std::optional<CreatePaymentResult>> result;
    CreatePaymentSheet::open(&host, filters(), 9, QJsonObject{{"id", 9}, {"name", "Acme"}},
                             [&](std::optional<CreatePaymentResult> r) { result = r; });
    FormSheet* sheet = FormSheet::of(billingTopRoute(&host));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("createPaymentEnterprise")->currentText(), "Acme");
    sheet->findChild<QPushButton*>("createPaymentPlan_2")->click();
    auto* amount = sheet->findChild<QLineEdit*>("createPayment_amount");
    EXPECT_EQ(amount->text(), "49.00");
    // Zero, a negative number and letters get the same message under the field. After the loop the
    // log must still hold no POST, so none of the three attempts got through.
    for (const char* bad : {"0", "-2", "abc"}) {
        amount->setText(bad);
        sheet->submit();
        EXPECT_EQ(sheet->findChild<CorvantaText*>("createPayment_amountError")->text(), "Montant invalide") << bad;
    }
    EXPECT_TRUE(lastBodyOf(kPaymentsPath).isEmpty());
    // The typed amount replaces the 49.00 that the plan filled in, and its comma becomes 12.5 in
    // the body.
    amount->setText("12,50");
    sheet->findChild<QLineEdit*>("createPayment_external_id")->setText("   ");
    // Plan 2 was chosen above, but with this box toggled the body must carry neither the plan nor
    // its cycle. The external id made only of spaces is dropped in the same way.
    sheet->findChild<QCheckBox*>("createPayment_link_plan")->click();
    sheet->submit();
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->manual);
    // The test sets neither status, method nor currency, so "completed", "manual" and currency 1
    // are what the form sends by itself.
    EXPECT_EQ(lastBodyOf(kPaymentsPath), (QJsonObject{{"action", "create"}, {"enterprise_id", 9}, {"amount", 12.5}, {"status", "completed"},
                                                      {"payment_method", "manual"}, {"currency_id", 1}}));
    EXPECT_EQ(CorvantaSnackBar::current(&host)->text(), "Paiement PAY-3 enregistré");
}

TEST_F(PaymentsWidgets, RefundIsAskedFirstThenPostedWithItsNote) {
    // Both handlers capture `payment` by reference. The POST changes its status, so a later read
    // returns "refunded", as a server that keeps state would.
    QJsonObject payment{{"id", 12}, {"status", "completed"}, {"reference", "PAY-00012"}};
    backend.on("GET", kPaymentsPath, [&](const RecordedRequest&) { return ok(QJsonObject{{"payment", payment}}); });
    backend.on("POST", kPaymentsPath, [&](const RecordedRequest&) {
        payment.insert("status", "refunded");
        return FakeResponse::json(QJsonObject{{"success", true}, {"message", "Paiement remboursé"}});
    });
    QWidget host;
    host.resize(1280, 720);
    host.show();
    int changed = 0;
    PaymentDetailSheet::open(&host, 12, QJsonObject{{"id", 12}, {"status", "completed"}}, [&] { ++changed; });
    auto* sheet = billingTopSheet<PaymentDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    // The row passed to `open` has no reference, so its appearance shows that the detail was read.
    // Copying before that would not have the number to copy.
    QTRY_VERIFY_WITH_TIMEOUT(sheet->shown().value("reference") == "PAY-00012", 5000);
    sheet->press("Copier la référence");
    EXPECT_EQ(QApplication::clipboard()->text(), "PAY-00012");
    sheet->press("Rembourser");
    // Backing out of the dialog must send nothing. The same action is then pressed again, which
    // also shows that declining does not block it.
    ASSERT_TRUE(billingPressDialog(&host, "Annuler"));
    EXPECT_TRUE(lastBodyOf(kPaymentsPath).isEmpty());
    sheet->press("Rembourser");
    ASSERT_TRUE(billingPressDialog(&host, "Rembourser"));
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    EXPECT_EQ(lastBodyOf(kPaymentsPath), (QJsonObject{{"action", "mark_refunded"}, {"id", 12}, {"note", "Remboursement admin"}}));
    // The action list is recomputed from what the sheet now holds. It shrinks to the copy action
    // only if the sheet took over the refunded status after the post, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(billingPaymentActions(sheet->shown()), QStringList{"Copier la référence"}, 5000);
}

// Server texts are shown as written, never read as markup; a refused action
// leaves the sheet ready for another try.
TEST_F(PaymentsWidgets, ServerTextsStayTextAndARefusedActionFreesTheSheet) {
    const QString notes = QStringLiteral("<b>gras</b> & <a href='x'>lien</a>");
    const QString reason = QStringLiteral("<img src='x'>carte refusée");
    backend.on("GET", kPaymentsPath, ok(QJsonObject{{"payment", QJsonObject{{"id", 12}, {"status", "pending"}, {"reference", "PAY-00012"},
                                                                            {"notes", notes}, {"fail_reason", reason}}}}));
    // The reply is held back for a moment so that the state in between, with the buttons disabled,
    // lasts long enough to be observed.
    backend.on("POST", kPaymentsPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Refusé"}}, 400).after(200));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    PaymentDetailSheet::open(&host, 12, QJsonObject{{"id", 12}, {"status", "pending"}}, [] {});
    auto* sheet = billingTopSheet<PaymentDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->shown().value("reference") == "PAY-00012", 5000);
    QStringList texts;
    // The texts are joined because it does not matter which label carries the notes or the reason.
    // Both must be found character for character, tags and ampersand included.
    for (auto* t : sheet->findChildren<CorvantaText*>()) texts << t->text();
    const QString shown = texts.join(" | ");
    EXPECT_TRUE(shown.contains(notes)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(reason)) << shown.toStdString();

    // The buttons are looked up afresh on each call, so the checks do not depend on pointers from
    // before the sheet may have rebuilt them.
    const auto actions = [&] { return sheet->findChildren<QPushButton*>("paymentAction"); };
    const auto posts = [&] {
        int n = 0;
        for (const RecordedRequest& r : backend.requestsTo(kPaymentsPath)) n += r.method == "POST";
        return n;
    };
    QPushButton* paid = nullptr;
    for (auto* b : actions())
        if (b->text() == "Marquer comme payé") paid = b;
    ASSERT_TRUE(paid);
    QTest::mouseClick(paid, Qt::LeftButton);
    // The emptiness test comes first because `first()` on an empty list is not allowed, and the
    // list could be empty while the sheet is being rebuilt.
    QTRY_VERIFY_WITH_TIMEOUT(!actions().isEmpty() && !actions().first()->isEnabled(), 5000);
    // The refusal message marks the end of the action. Only then is it meaningful to ask whether
    // the buttons are enabled again and the rings hidden.
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaSnackBar::current(&host) && CorvantaSnackBar::current(&host)->text() == "Refusé", 5000);
    ASSERT_FALSE(actions().isEmpty());
    for (auto* b : actions()) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    for (auto* ring : sheet->findChildren<CorvantaProgressRing*>()) EXPECT_FALSE(ring->isVisible()) << "no spinner left turning";
    // The button is searched for again instead of reusing `paid`, which may no longer be the one
    // on the sheet.
    for (auto* b : actions())
        if (b->text() == "Marquer comme payé") QTest::mouseClick(b, Qt::LeftButton);
    // Two posts in total, one per click: the refused attempt was not repeated by itself, and the
    // second click really reached the server.
    QTRY_COMPARE_WITH_TIMEOUT(posts(), 2, 5000);
}

} // namespace
