// The books end to end against the local test backend: the demo manager posts
// a balanced entry of 250 € between two accounts, opens it from the journal,
// sees both accounts move by 250 in the trial balance, then pays 100 € against
// an unpaid supplier invoice and sees what remains on it fall by 100.
#include "e2e/e2e_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/kit/detail_page.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/pages/accounting/accounting_screen.h"
#include "support/list_helpers.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QTabBar>

namespace {

class AccountingRoadTest : public E2eFixture {
protected:
    // A null widget is a fatal failure, but ASSERT_NE returns from this helper only; the calling
    // test goes on with the failure recorded. The events are processed at once so that what the
    // click queued has run before the next step.
    void press(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    // Reads the figures the screen has loaded, not the backend's. The screen must hold data
    // already, since the optional is dereferenced without a check. A code that is not listed gives
    // 0.
    static double balanceOf(const AccountingScreen* s, const QString& code) {
        for (const QJsonObject& r : s->data()->trialBalance)
            if (r.value("code").toString() == code) return r.value("balance").toDouble();
        return 0;
    }
    static qint64 accountIdOf(const AccountingScreen* s, const QString& code) {
        for (const QJsonObject& a : s->data()->accounts)
            if (a.value("code").toString() == code) return a.value("id").toInteger();
        return 0;
    }
    // Joins all texts below the widget with a bar between them, so a test can search them at once
    // and print them on failure. A null widget gives an empty string.
    static QString texts(QWidget* w) {
        QStringList out;
        if (w)
            for (auto* t : w->findChildren<CorvantaText*>()) out << t->text();
        return out.join(u'|');
    }
    // Signs in with a client of its own and asks the backend, so the result does not depend on
    // what the app shows. -1 stands for an invoice not found, as 0 would look like one fully paid.
    double dueOn(const QString& number) {
        BackendClient client(backend.port());
        const QString cookie = client.login(demo_accounts::kManager, demo_accounts::kPassword).sessionCookie();
        for (const QJsonValue& v : client.get("supplier-invoices", {{"per_page", "100"}}, cookie).json.value("data").toArray())
            if (v.toObject().value("invoice_number").toString() == number) return v.toObject().value("due_amount").toDouble();
        return -1;
    }
};

} // namespace

TEST_F(AccountingRoadTest, ABalancedEntryMovesBothAccountsAndASupplierPaymentLowersWhatIsOwed) {
    signInAsManager();
    // A fatal failure inside signInAsManager leaves only that function, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    home->selectSection(AppSection::accounting);
    auto* screen = waitFor<AccountingScreen>("accountingScreen");
    ASSERT_NE(screen, nullptr);
    // has_value is part of the wait because the helpers below dereference the data.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->data().has_value() && !screen->isLoading(); }, 10000));
    const double rentBefore = balanceOf(screen, "613"), bankBefore = balanceOf(screen, "512");
    const qint64 rent = accountIdOf(screen, "613"), bank = accountIdOf(screen, "512");
    ASSERT_GT(rent, 0);
    ASSERT_GT(bank, 0);

    press(waitFor<QWidget>("accountingAction"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop("accountingAction_journal") != nullptr; }, 8000));
    press(inTop("accountingAction_journal"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop("journalEntryAmount") != nullptr; }, 8000));
    QTest::keyClicks(inTop<QLineEdit>("journalEntryAmount"), "250");
    auto* debit = inTop<QComboBox>("journalEntryDebit");
    auto* credit = inTop<QComboBox>("journalEntryCredit");
    // The accounts are chosen by the id stored with each choice, so the wording of the labels does
    // not matter.
    debit->setCurrentIndex(debit->findData(rent));
    credit->setCurrentIndex(credit->findData(bank));
    QTest::keyClicks(inTop<QLineEdit>("journalEntryForm_description"), "Loyer de la route");
    press(inTop("journalEntryFormSubmit"));
    // The sheet closing is the sign that the entry was accepted. If it stays open, the form's own
    // error text is printed; the null check covers a sheet that closes just after the wait ran
    // out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 10000))
        << (FormSheet::of(CorvantaModalRoute::topmost(app)) ? FormSheet::of(CorvantaModalRoute::topmost(app))->errorText().toStdString() : "");
    // Waiting for isLoading alone could end before the refresh has begun, with the old figures
    // still in place, so the balance must have changed as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading() && balanceOf(screen, "613") != rentBefore; }, 10000));
    EXPECT_DOUBLE_EQ(balanceOf(screen, "613"), rentBefore + 250);
    EXPECT_DOUBLE_EQ(balanceOf(screen, "512"), bankBefore - 250);

    // The newest entry heads the journal and opens with its two lines.
    screen->tabBar()->setCurrentIndex(1);
    QApplication::processEvents();
    // Row 0 has to be the entry just posted; its description is checked below to make sure.
    clickRow(screen->journalList(), 0);
    auto* detail = waitFor<DetailPageBase>("journalDetail");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->hasRecord() && !detail->isLoading(); }, 10000));
    EXPECT_TRUE(texts(detail).contains("Lignes (2)")) << texts(detail).toStdString();
    EXPECT_TRUE(texts(detail).contains("Loyer de la route"));
    press(app->findChild<QWidget*>("journalDetailBack"));

    // 100 € against the first unpaid invoice of Terroir d'Or.
    const double dueBefore = dueOn("FTOD-2026-118");
    // More than 100 must be owed, or the payment below would not leave a remainder on the invoice.
    ASSERT_GT(dueBefore, 100);
    home->selectSection(AppSection::advancedFinance);
    press(waitFor<QWidget>("advancedFinanceChip_supplier_payments"));
    auto* payments = waitFor<ListScreenBase>("supplierPaymentsScreen");
    ASSERT_NE(payments, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !payments->controller()->isLoading(); }, 10000));
    ASSERT_FALSE(payments->findChild<QWidget*>("supplierPaymentsError")->isVisible())
        << payments->findChild<CorvantaText*>("supplierPaymentsErrorText")->text().toStdString();
    press(app->findChild<QWidget*>("supplierPaymentsCreate"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop("supplierPaymentForm_supplier_id") != nullptr; }, 8000));
    auto* supplier = inTop<QComboBox>("supplierPaymentForm_supplier_id");
    // The supplier is chosen before the invoice, whose choices are then awaited in the loop below.
    supplier->setCurrentIndex(supplier->findText("Terroir d'Or Distribution"));
    auto* invoice = inTop<QComboBox>("supplierPaymentForm_supplier_invoice_id");
    int at = -1;
    // The choices are searched again on each poll until the invoice appears. Index 0 does not
    // count as found, so the invoice must stand after the first choice.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int i = 0; i < invoice->count(); ++i)
            if (invoice->itemText(i).startsWith("FTOD-2026-118")) at = i;
        return at > 0;
    }, 10000));
    invoice->setCurrentIndex(at);
    QTest::keyClicks(inTop<QLineEdit>("supplierPaymentForm_amount"), "100");
    press(inTop("supplierPaymentFormSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 10000))
        << (FormSheet::of(CorvantaModalRoute::topmost(app)) ? FormSheet::of(CorvantaModalRoute::topmost(app))->errorText().toStdString() : "");
    // Checked at the backend, so the payment was really stored and not just shown by the app.
    EXPECT_DOUBLE_EQ(dueOn("FTOD-2026-118"), dueBefore - 100);
    // The exact count rests on the payments in the demo data, so adding or removing one there
    // changes this number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !payments->controller()->isLoading() && payments->rowCount() == 3; }, 10000));
}

// A template started from the gallery: the manager opens the gallery from the
// templates page, shows one business category, chooses its first design and
// saves it; the backend then lists a template of that name with its design.
TEST_F(AccountingRoadTest, ADesignChosenInTheGalleryIsSavedAsATemplateWithItsDesign) {
    signInAsManager();
    if (HasFatalFailure()) return;
    home->selectSection(AppSection::advancedFinance);
    press(waitFor<QWidget>("advancedFinanceTile_invoice_templates"));
    auto* templates = waitFor<ListScreenBase>("templatesScreen");
    ASSERT_NE(templates, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !templates->controller()->isLoading(); }, 10000));
    press(app->findChild<QWidget*>("templatesCreate"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop("templateGalleryChip_restaurant") != nullptr; }, 8000));
    press(inTop("templateGalleryChip_restaurant"));
    auto* list = inTop<KitListView>("templateGalleryList_restaurant");
    ASSERT_NE(list, nullptr);
    // The name is read before the click, while the gallery is at hand; it is the key for finding
    // the saved template later.
    const QString name = list->model()->index(0, 0).data().toString();
    ASSERT_FALSE(name.isEmpty());
    clickRow(list, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop("templateFormSubmit") != nullptr; }, 8000));
    // Submitted without typing anything, so the form must already be filled from the chosen
    // design, its name included.
    press(inTop("templateFormSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 10000))
        << (FormSheet::of(CorvantaModalRoute::topmost(app)) ? FormSheet::of(CorvantaModalRoute::topmost(app))->errorText().toStdString() : "");

    BackendClient client(backend.port());
    const QString cookie = client.login(demo_accounts::kManager, demo_accounts::kPassword).sessionCookie();
    QJsonObject saved;
    for (const QJsonValue& v : client.get("invoice-templates", {}, cookie).json.value("data").toArray())
        if (v.toObject().value("name").toString() == name) saved = v.toObject();
    // An empty object means that no template of that name was listed; the id read next would be
    // meaningless.
    ASSERT_FALSE(saved.isEmpty()) << name.toStdString();
    const qint64 id = saved.value("id").toInteger();
    // The template is fetched again by its id, and the design is checked on this detail record
    // rather than on the list row.
    const QJsonObject detail = client.get("invoice-templates", {{"id", QString::number(id)}}, cookie).json.value("data").toObject();
    EXPECT_FALSE(detail.value("html_content").toString().isEmpty()) << "the design chosen, not an empty page";
    // The app's own list must show a template too, once its reload is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !templates->controller()->isLoading() && templates->rowCount() >= 1; }, 10000));
}
