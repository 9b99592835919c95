/*
 * Checks the invoice part of the billing console at two levels. The plain `InvoiceRules` test
 * calls the helpers directly: the actions a status offers, the due date, and the fields built from
 * typed text. The widget tests open the list, the creation sheet and the detail sheet against
 * replies stubbed on `backend`, act as a user would, and compare the visible text with the
 * requests that were sent. Replies come in through the event loop, so the widget tests wait with
 * the `QTRY_` macros before they read the outcome of a load or a post.
 */
#include "services/values/money.h"
#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"
#include "app/kit/form_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kInvoicesPath = QStringLiteral("/api/platform-invoices.php");

TEST(InvoiceRules, ActionsByStatusDueDatesAndCreationFields) {
    const QStringList pdfAndCopy{"Voir le PDF", "Copier le n° facture"};
    // The lists are compared whole, so the order of the actions is part of the rule, not just
    // their presence.
    EXPECT_EQ(billingInvoiceActions("draft"),
              (QStringList{"Voir le PDF", "Marquer envoyée", "Envoyer par email", "Annuler la facture", "Copier le n° facture"}));
    for (const char* s : {"sent", "overdue"})
        EXPECT_EQ(billingInvoiceActions(s),
                  (QStringList{"Voir le PDF", "Marquer payée", "Renvoyer par email", "Annuler la facture", "Copier le n° facture"}));
    for (const char* s : {"paid", "cancelled"}) EXPECT_EQ(billingInvoiceActions(s), pdfAndCopy) << s;
    // An empty status falls between the groups: cancelling stays possible, but neither sending nor
    // marking as paid is offered.
    EXPECT_EQ(billingInvoiceActions(""), (QStringList{"Voir le PDF", "Annuler la facture", "Copier le n° facture"}));
    // The due date is 30 days on, not the same day next month. From 31 January 2026, 28 days reach
    // 28 February and two more give 2 March; in leap year 2028 February has 29 days, so the result
    // is 1 March.
    EXPECT_EQ(billingInvoiceDueDate(QDate(2026, 1, 31)), "2026-03-02");
    EXPECT_EQ(billingInvoiceDueDate(QDate(2028, 1, 31)), "2028-03-01");
    // `fieldsFor` returns either a message or the JSON body, and `std::get` throws if it holds the
    // other one. The amount here is valid, so the missing enterprise is the only reason to refuse.
    EXPECT_EQ(std::get<QString>(CreateInvoiceSheet::fieldsFor(std::nullopt, "10", "0", "draft", "", std::nullopt, std::nullopt)),
              "Sélectionnez une entreprise");
    // Each refusal says what is wrong: no amount, or one that is not above zero, or a negative tax.
    const QList<std::tuple<const char*, const char*, QString>> refused{
        {"abc", "0", "Montant HT requis"}, {"", "0", "Montant HT requis"},
        {"0", "0", "Le montant HT doit être supérieur à zéro"}, {"-4", "0", "Le montant HT doit être supérieur à zéro"},
        {"10", "-2", "La TVA ne peut pas être négative"}};
    for (const auto& [amount, tax, message] : refused)
        EXPECT_EQ(std::get<QString>(CreateInvoiceSheet::fieldsFor(9, amount, tax, "draft", "", std::nullopt, std::nullopt)), message) << amount;
    EXPECT_EQ(CreateInvoiceSheet::totalText("-50", "0"), "") << "no total for a refused amount";
    // The decimal comma is accepted, so "10,10" becomes 10.1, and the spaces around the date are
    // trimmed. At this level an unreadable tax counts as 0, which leaves the total equal to the
    // amount. The last two arguments are the currency, then the subscription.
    const auto noTax = std::get<QJsonObject>(CreateInvoiceSheet::fieldsFor(9, "10,10", "x", "draft", " 2026-01-01 ", 1, 4));
    EXPECT_EQ(noTax, (QJsonObject{{"enterprise_id", 9}, {"amount", 10.1}, {"tax_amount", 0}, {"total_amount", 10.1}, {"status", "draft"},
                                  {"due_date", "2026-01-01"}, {"currency_id", 1}, {"subscription_id", 4}}));
}

class InvoicesWidgets : public BillingWidgets {};

TEST_F(InvoicesWidgets, StatsRoundToWholeEurosAndTheStatusChipsFilter) {
    // The second row has no due date and the stats hold only `revenue_paid`, so the same reply
    // also exercises the fallbacks for missing values.
    backend.on("GET", kInvoicesPath,
               ok(page(QJsonArray{QJsonObject{{"id", 3}, {"invoice_number", "FAC-1"}, {"status", "overdue"}, {"due_date", "2025-06-30 10:00:00"}},
                                  QJsonObject{{"id", 4}, {"invoice_number", "FAC-2"}, {"status", "draft"}}},
                       QJsonObject{{"revenue_paid", 1234.5}},
                       QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "paid"}, {"label", "Payée"}}}}})));
    PlatformInvoicesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    auto* list = screen.list();
    // An idle controller alone does not prove that the rows arrived, so the row count is awaited
    // with it.
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && list->rowCount() == 2, 5000);
    QStringList figures;
    for (auto* v : screen.findChildren<CorvantaText*>("listKpiValue")) figures << v->text();
    // 1234.5 is shown as 1235 whole euros. The three figures absent from the stats read as zero
    // instead of staying blank.
    EXPECT_EQ(figures, (QStringList{Money::text(1235, Money::Style::whole), "0 €", "0", "0"}));
    const RowCard overdue = PlatformInvoicesScreen::card(list->model()->rowAt(0));
    // `section` from index 1 drops the first line of the subtitle and keeps the due date line. The
    // time part of "2025-06-30 10:00:00" must not appear in it.
    EXPECT_EQ(overdue.subtitle.section(u'\n', 1), "Éch. 30/06/2025");
    EXPECT_EQ(overdue.borderTone, Tone::danger);
    const RowCard draft = PlatformInvoicesScreen::card(list->model()->rowAt(1));
    EXPECT_EQ(draft.subtitle.section(u'\n', 1), "Éch. —");
    EXPECT_EQ(draft.borderTone, Tone::neutral);
    QTest::mouseClick(screen.findChild<QWidget*>("invoicesChip_paid"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    // The whole raw query is compared, so an extra or reordered parameter fails too. Going back to
    // "all" must leave `status` out altogether, not send it empty.
    EXPECT_EQ(lastQueryOf(kInvoicesPath), "page=1&per_page=20&status=paid");
    QTest::mouseClick(screen.findChild<QWidget*>("invoicesChip_all"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kInvoicesPath), "page=1&per_page=20");
    saveScreenshot(&screen, "billing_invoices_list");
}

// A detail that cannot be read shows its error with Retry, never actions on
// the list's copy of the row; Retry reads it again and names the sheet.
TEST_F(InvoicesWidgets, ARowOpensItsDetailAndAFailedReadOffersRetryNotActions) {
    bool failing = true;
    // One path serves both the list and the detail, told apart by the `id` parameter. `failing` is
    // captured by reference, so changing it later changes the next reply without stubbing again.
    backend.on("GET", kInvoicesPath, [&](const RecordedRequest& r) {
        if (r.queryValue("id") == "3")
            return failing ? FakeResponse::json(QJsonObject{{"success", false}, {"error", "Facture introuvable"}}, 404)
                           : ok(QJsonObject{{"invoice", QJsonObject{{"id", 3}, {"invoice_number", "FAC-3"}, {"status", "paid"},
                                                                     {"enterprise_name", "Fleurs & Co"}}}});
        // The list says "draft" while the detail says "paid". The two statuses offer different
        // actions, so the labels read at the end reveal which copy the sheet used.
        return ok(page(QJsonArray{QJsonObject{{"id", 3}, {"invoice_number", "FAC-3"}, {"status", "draft"}}}));
    });
    PlatformInvoicesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    clickRow(screen.list()->view(), 0);
    InvoiceDetailSheet* sheet = nullptr;
    // The assignment sits inside the condition so that the lookup is repeated on every poll, until
    // the sheet exists.
    QTRY_VERIFY_WITH_TIMEOUT((sheet = billingTopSheet<InvoiceDetailSheet>(&screen)) != nullptr, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<QWidget*>("invoiceDetailLoadRetry") &&
                                 sheet->findChild<QWidget*>("invoiceDetailLoadRetry")->isVisible(), 5000);
    EXPECT_EQ(sheet->findChild<CorvantaText*>("invoiceDetailLoadErrorText")->text(), "Facture introuvable");
    EXPECT_TRUE(sheet->findChildren<QPushButton*>("invoiceAction").isEmpty());
    // This has to change before the click, because the click triggers the read that must now
    // succeed.
    failing = false;
    QTest::mouseClick(sheet->findChild<QWidget*>("invoiceDetailLoadRetry"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->findChildren<QPushButton*>("invoiceAction").isEmpty(), 5000);
    QStringList labels;
    for (auto* b : sheet->findChildren<QPushButton*>("invoiceAction")) labels << b->text();
    EXPECT_EQ(labels, billingInvoiceActions("paid"));
    EXPECT_EQ(sheet->findChild<CorvantaText*>("sheetTitle")->text(), "FAC-3");
    EXPECT_EQ(sheet->findChild<CorvantaText*>("sheetSubtitle")->text(), "Fleurs & Co");
    for (int i = 0; i < 3; ++i) QApplication::processEvents(); // the sheet takes its height from the body built
    saveScreenshot(screen.window(), "billing_invoice_detail");
}

TEST_F(InvoicesWidgets, CreationPostsExactAmountsThenTheEmailAndAFailedEmailIsSaid) {
    backend.on("GET", kInvoicesPath, ok(page(QJsonArray{})));
    backend.on("GET", "/api/platform-enterprises.php", ok(page(QJsonArray{QJsonObject{{"id", 9}, {"name", "Acme"}}})));
    // Creation succeeds with id 77 and any other action fails with 502, which produces the mixed
    // outcome: an invoice that exists and an e-mail that did not go out.
    backend.on("POST", kInvoicesPath, [](const RecordedRequest& r) {
        if (r.json().value("action") == "create") return FakeResponse::json(QJsonObject{{"success", true}, {"id", 77}});
        return FakeResponse::json(QJsonObject{{"success", false}, {"error", "SMTP indisponible"}}, 502);
    });
    PlatformInvoicesScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<QPushButton*>("invoicesEmptyAction") && screen.findChild<QPushButton*>("invoicesEmptyAction")->isVisible(), 5000);
    screen.findChild<QPushButton*>("invoicesEmptyAction")->click();
    FormSheet* sheet = FormSheet::of(billingTopRoute(&screen));
    ASSERT_TRUE(sheet);
    auto* picker = sheet->findChild<QComboBox*>("createInvoiceEnterprise");
    // The enterprises are loaded after the sheet opens. Until they arrive `findData` gives -1, and
    // selecting that index would leave nothing chosen.
    QTRY_VERIFY_WITH_TIMEOUT(picker->findData(9) >= 0, 5000);
    picker->setCurrentIndex(picker->findData(9));
    // Selecting all first makes the typed keys replace whatever the field already holds instead of
    // adding to it.
    auto type = [&](const char* name, const QString& text) {
        auto* e = sheet->findChild<QLineEdit*>(name);
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    type("createInvoice_amount", "120,50");
    type("createInvoice_tax_amount", "24,1");
    // 120,50 plus 24,1 gives 144,60: the total follows the typing, takes decimal commas and pads
    // to two decimals.
    EXPECT_EQ(sheet->findChild<CorvantaText*>("createInvoiceTotal")->text(), "Total TTC : 144,60 €");
    type("createInvoice_due_date", "2026-02-01");
    sheet->setValue("status", "sent");
    auto* notify = sheet->findChild<QCheckBox*>("createInvoice_notify_owner");
    EXPECT_FALSE(notify->isVisible()) << "asked only when the invoice is e-mailed";
    // The click goes near the left edge, where the box is drawn. By default `QTest::mouseClick`
    // aims at the centre of the widget, which on a wide check box can lie outside the area that
    // reacts.
    QTest::mouseClick(sheet->findChild<QCheckBox*>("createInvoice_send_email"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(notify->isVisible());
    notify->click();
    EXPECT_FALSE(notify->isChecked());
    sheet->findChild<QPushButton*>("createInvoiceSubmit")->click();
    // The second press imitates an impatient double click. It must not create a second invoice,
    // which the count of two posts below confirms: one creation and one e-mail.
    sheet->findChild<QPushButton*>("createInvoiceSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!billingTopRoute(&screen), 5000);
    const auto posts = backend.requestsTo(kInvoicesPath);
    QList<QJsonObject> bodies;
    QByteArray createdRaw;
    for (const auto& r : posts)
        if (r.method == "POST") {
            if (bodies.isEmpty()) createdRaw = r.body;
            bodies << r.json();
        }
    // This must be an ASSERT, since the lines after it index both bodies and would read out of
    // range if one were absent.
    ASSERT_EQ(bodies.size(), 2);
    // No currency or subscription was chosen, so neither key may appear; comparing the complete
    // object catches a stray one. The wish to send an e-mail is not part of this body either, as
    // it travels in its own request.
    EXPECT_EQ(bodies[0], (QJsonObject{{"action", "create"}, {"enterprise_id", 9}, {"amount", 120.5}, {"tax_amount", 24.1},
                                      {"total_amount", 144.6}, {"status", "sent"}, {"due_date", "2026-02-01"}}));
    // On the wire the total is the cents value, not a float sum.
    EXPECT_TRUE(createdRaw.contains("\"total_amount\":144.6"));
    EXPECT_FALSE(createdRaw.contains("144.6000"));
    // The id comes from the reply to the creation, so the e-mail can only be requested once that
    // reply is in.
    EXPECT_EQ(bodies[1], (QJsonObject{{"action", "send_email"}, {"id", 77}, {"notify_owner", false}}));
    auto* snack = CorvantaSnackBar::current(&screen);
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->text(), "Facture créée, envoi email échoué : SMTP indisponible");
}

// Opened for an enterprise that is not among the first 80: it stays chosen,
// its subscriptions show as tiles and a tile links one with its amount.
TEST_F(InvoicesWidgets, APresetEnterpriseKeepsItsChoiceAndASubscriptionTileLinksItsAmount) {
    // The reply deliberately lacks enterprise 7. Its name can therefore only come from the object
    // passed to `open`.
    backend.on("GET", "/api/platform-enterprises.php", ok(page(QJsonArray{QJsonObject{{"id", 1}, {"name", "Autre"}}})));
    backend.on("POST", kInvoicesPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Facture FAC-9 créée"}, {"id", 9}}));
    const QJsonObject filters{{"currencies", QJsonArray{QJsonObject{{"id", 3}, {"code", "EUR"}}}},
                              {"subscriptions", QJsonArray{QJsonObject{{"id", 41}, {"enterprise_id", 7}, {"plan_name", "Pro"}, {"amount", 49}},
                                                           QJsonObject{{"id", 42}, {"enterprise_id", 1}, {"plan_name", "Starter"}, {"amount", 19}}}}};
    QWidget host;
    host.resize(1280, 720);
    host.show();
    // The outer optional tells whether the callback ran at all, the inner one is the value the
    // sheet handed back. A single optional could not tell "not called yet" from "called without a
    // value".
    std::optional<std::optional<bool>> result;
    CreateInvoiceSheet::open(&host, filters, 7, QJsonObject{{"id", 7}, {"name", "Fleurs & Co"}}, [&](std::optional<bool> r) { result = r; });
    FormSheet* sheet = FormSheet::of(billingTopRoute(&host));
    ASSERT_TRUE(sheet);
    auto* picker = sheet->findChild<QComboBox*>("createInvoiceEnterprise");
    // Waiting for enterprise 1 ensures the loaded list is already in the picker, so the next check
    // shows that loading did not displace the preset choice.
    QTRY_VERIFY_WITH_TIMEOUT(picker->findData(1) >= 0, 5000);
    EXPECT_EQ(picker->currentText(), "Fleurs & Co");
    EXPECT_EQ(sheet->findChild<QPushButton*>("createInvoiceSub_42"), nullptr) << "another enterprise's subscription";
    auto* tile = sheet->findChild<QPushButton*>("createInvoiceSub_41");
    ASSERT_TRUE(tile);
    tile->click();
    // The field is filled with a decimal point while the total is written with a comma, so the two
    // texts differ for the same 49.
    EXPECT_EQ(sheet->findChild<QLineEdit*>("createInvoice_amount")->text(), "49.00");
    EXPECT_EQ(sheet->findChild<CorvantaText*>("createInvoiceTotal")->text(), "Total TTC : 49,00 €");
    sheet->findChild<QPushButton*>("createInvoiceSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    EXPECT_EQ(*result, std::optional<bool>(true));
    const QJsonObject body = lastBodyOf(kInvoicesPath);
    EXPECT_EQ(body.value("enterprise_id"), 7);
    EXPECT_EQ(body.value("subscription_id"), 41);
    // The test never picks a currency: id 3 is the only one in `filters` and is sent without being
    // asked for.
    EXPECT_EQ(body.value("currency_id"), 3);
    EXPECT_DOUBLE_EQ(body.value("amount").toDouble(), 49);
    EXPECT_EQ(CorvantaSnackBar::current(&host)->text(), "Facture FAC-9 créée");
}

TEST_F(InvoicesWidgets, DetailCancelIsAskedAndCopyTakesTheNumber) {
    backend.on("GET", kInvoicesPath, [](const RecordedRequest& r) {
        if (r.queryValue("id") == "3")
            return ok(QJsonObject{{"invoice", QJsonObject{{"id", 3}, {"invoice_number", "FAC-SAAS-00003"}, {"status", "sent"}, {"days_overdue", 3}}}});
        return ok(QJsonObject{{"items", QJsonArray{}}});
    });
    backend.on("POST", kInvoicesPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Facture annulée"}}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    int changed = 0;
    // The row passed in has neither a number nor `days_overdue`. Both the overdue text and the
    // copied number must therefore come from the detail read, which is why the overdue label is
    // awaited first.
    InvoiceDetailSheet::open(&host, 3, QJsonObject{{"id", 3}, {"status", "draft"}}, [&] { ++changed; });
    auto* sheet = billingTopSheet<InvoiceDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<CorvantaText*>("invoiceOverdue"), 5000);
    EXPECT_EQ(sheet->findChild<CorvantaText*>("invoiceOverdue")->text(), "En retard de 3 jour(s)");
    // The comma expression clicks and then yields true. Returning at once also ends the walk over
    // the buttons, which matters if the click makes the sheet replace them.
    auto pressAction = [&](const QString& label) {
        for (QPushButton* b : sheet->findChildren<QPushButton*>("invoiceAction"))
            if (b->text() == label) return b->click(), true;
        return false;
    };
    ASSERT_TRUE(pressAction("Copier le n° facture"));
    EXPECT_EQ(QApplication::clipboard()->text(), "FAC-SAAS-00003");
    ASSERT_TRUE(pressAction("Annuler la facture"));
    // Declining must leave the server untouched, hence the empty body: no POST has been recorded
    // so far in this test.
    ASSERT_TRUE(billingPressDialog(&host, "Non"));
    EXPECT_TRUE(lastBodyOf(kInvoicesPath).isEmpty());
    ASSERT_TRUE(pressAction("Annuler la facture"));
    // The confirming button has the same label as the action on the sheet. The helper looks only
    // in the topmost route, so it presses the one in the dialog.
    ASSERT_TRUE(billingPressDialog(&host, "Annuler la facture"));
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    EXPECT_EQ(lastBodyOf(kInvoicesPath), (QJsonObject{{"action", "mark_cancelled"}, {"id", 3}}));
}

} // namespace
