// Purchasing end to end against the local test backend: the demo manager
// creates a supplier, orders 10 units from it, sends the order, receives all
// 10 once, and finds the order received and listed under the supplier.
#include "e2e/e2e_fixture.h"

#include "app/kit/detail_page.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/list_helpers.h"

#include <QJsonArray>
#include <QPushButton>

namespace {
// Starts the real app, signs in and keeps the home screen. The helpers find widgets by object name
// and act through mouse and keyboard events, as a user would.
class PurchasingRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the app would be started on a failed set-up.
        if (HasFatalFailure()) return;
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        home = waitForHome();
        ASSERT_NE(home, nullptr);
    }
    // Null when no modal is open, which the test uses as the sign that a sheet has closed.
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(app); }
    // Looks in the topmost modal first and then in the whole app, so a widget in an open sheet
    // wins over one of the same name on the page beneath.
    template <class T = QWidget>
    T* named(const QString& name) const {
        if (auto* r = top())
            if (auto* w = r->findChild<T*>(name)) return w;
        return app->findChild<T*>(name);
    }
    // Repeats the lookup until the widget exists and is visible, for up to 8 seconds, because
    // pages and sheets appear only after the backend has answered.
    template <class T = QWidget>
    T* waitNamed(const QString& name) {
        T* w = nullptr;
        QTest::qWaitFor([&] { return (w = named<T>(name)) && w->isVisible(); }, 8000);
        return w;
    }
    // The assertion ends only this helper, not the test that called it. Events are processed after
    // the click so that work it queued can run before the next step.
    void press(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    // Needs a select sheet that is open or about to open. It walks the options from 0 and returns
    // false at the first missing index, so an absent text fails at once instead of looping.
    bool pick(const QString& text) {
        if (!QTest::qWaitFor([&] { return named("selectSheet") != nullptr; }, 8000)) return false;
        for (int i = 0;; ++i) {
            auto* option = named(QStringLiteral("selectOption%1").arg(i));
            if (!option) return false;
            for (auto* t : option->findChildren<CorvantaText*>())
                if (t->text() == text) {
                    press(option);
                    return true;
                }
        }
    }
    // Accepts null and then returns an empty text, which lets failure messages describe a widget
    // that may be gone.
    static QString texts(QWidget* w) {
        QStringList out;
        if (w)
            for (auto* t : w->findChildren<CorvantaText*>()) out << t->text();
        return out.join(u'|');
    }
    // Empty when no snack bar is shown, so it can be polled in a wait or printed in a failure
    // message.
    QString snackText() const {
        auto* s = CorvantaSnackBar::current(app);
        return s ? s->text() : QString();
    }
    AppHomeScreen* home = nullptr;
};
} // namespace

// One continuous journey: the supplier made first is the one ordered from, and the order number
// read from the list is looked for on the supplier's page at the end. No step can run without
// those before it.
TEST_F(PurchasingRoadTest, ASupplierIsCreatedOrderedFromAndItsOrderReceivedOnce) {
    // A new supplier.
    home->selectSection(AppSection::suppliers);
    auto* suppliers = waitFor<ListScreenBase>("suppliersScreen");
    ASSERT_NE(suppliers, nullptr);
    // Waits for loaded rows, so the first load cannot still be running when the form is opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !suppliers->controller()->isLoading() && suppliers->rowCount() > 0; }, 8000));
    press(named("suppliersFab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FormSheet::of(top()) != nullptr; }, 8000));
    QTest::keyClicks(named<QLineEdit>("supplierForm_name"), "Épices du Levant");
    QTest::keyClicks(named<QLineEdit>("supplierForm_contact_name"), "Nadia Haddad");
    press(named("supplierFormSubmit"));
    // The sheet closes when the supplier has been saved. If it stays open, the message prints the
    // error it shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000)) << (FormSheet::of(top()) ? FormSheet::of(top())->errorText().toStdString() : "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(suppliers->view()).contains("Épices du Levant"); }, 8000));

    // 10 units of rice for Boutique Centre.
    home->selectSection(AppSection::purchases);
    auto* purchases = waitFor<ListScreenBase>("purchasesScreen");
    ASSERT_NE(purchases, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !purchases->controller()->isLoading() && purchases->rowCount() > 0; }, 8000));
    press(named("purchasesCreate"));
    ASSERT_NE(waitNamed("purchaseForm"), nullptr) << snackText().toStdString();
    // The named widget is the whole field; the box inside it is what opens the select sheet.
    press(named("purchaseFormSupplier")->findChild<QWidget*>("selectFieldBox"));
    ASSERT_TRUE(pick("Épices du Levant"));
    press(named("purchaseFormShop")->findChild<QWidget*>("selectFieldBox"));
    ASSERT_TRUE(pick("Boutique Centre"));
    auto* search = named<QLineEdit>("purchaseFormSearch");
    QTest::keyClicks(search, "EPI-003");
    // Return starts the product search, and the SKU makes rice the first result.
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_NE(waitNamed("purchaseFormResult_0"), nullptr);
    press(named("purchaseFormResult_0"));
    QLineEdit* qty = nullptr;
    // The field's name ends in something the test does not know, so it is found by its prefix.
    // Only one product was added, so there is one such field.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* e : app->findChildren<QLineEdit*>())
            if (e->objectName().startsWith("qty-")) qty = e;
        return qty != nullptr;
    }, 8000));
    // Selecting first makes the typing replace the old quantity; typed after a 1, the same keys
    // would give 110.
    qty->selectAll();
    QTest::keyClicks(qty, "10");
    press(named("purchaseFormSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("purchaseForm") == nullptr; }, 8000)) << texts(named("purchaseForm")).toStdString();
    // The list has to finish reloading before its first row is read, since the new order is
    // expected at the top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowTitles(purchases->view()).isEmpty() && !purchases->controller()->isLoading(); }, 8000));
    const QString number = rowTitles(purchases->view()).first();
    ASSERT_TRUE(number.startsWith("CF-")) << number.toStdString();

    // Sent, then received in full, once.
    clickRow(purchases->view(), 0);
    auto* detail = waitFor<DetailPageBase>("purchaseDetail");
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(waitNamed("purchaseSend"), nullptr);
    EXPECT_TRUE(texts(detail).contains("Épices du Levant"));
    press(named("purchaseSend"));
    // The receipt button appears once the order counts as sent, so waiting for it also waits for
    // the backend's answer.
    ASSERT_NE(waitNamed("purchaseCreateGrn"), nullptr) << snackText().toStdString();
    QApplication::processEvents();
    press(named("purchaseCreateGrn"));
    ASSERT_NE(waitNamed("purchaseGrnSheet"), nullptr) << snackText().toStdString();
    // The sheet already proposes the full 10 still to come, so confirming without typing receives
    // everything.
    EXPECT_EQ(named<QLineEdit>("purchaseGrnQty_0")->text(), "10");
    press(named("purchaseGrnConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackText() == "GRN créé et validé"; }, 8000)) << snackText().toStdString();
    // The page reloads after the receipt, and its texts are compared only once the record and its
    // first line are back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->hasRecord() && !detail->isLoading() && named("purchaseLine_0"); }, 8000));
    EXPECT_TRUE(texts(detail).contains("Reçu")) << texts(detail).toStdString();
    EXPECT_TRUE(texts(named("purchaseLine_0")).contains("Qté 10 · Reçu 10")) << texts(named("purchaseLine_0")).toStdString();
    EXPECT_EQ(named("purchaseCreateGrn"), nullptr) << "a received order offers no second receipt";
    EXPECT_EQ(named("purchaseCancel"), nullptr);

    // The supplier's page lists it.
    press(named("purchaseDetailBack"));
    // The page may have been deleted by now. The lookup comes first so that `detail` is used only
    // while a page of that name still exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<DetailPageBase*>("purchaseDetail") == nullptr || !detail->isVisible(); }, 8000));
    home->selectSection(AppSection::suppliers);
    suppliers = waitFor<ListScreenBase>("suppliersScreen");
    ASSERT_NE(suppliers, nullptr);
    suppliers->search(QStringLiteral("Levant"));
    // Waiting for exactly this one title guarantees that row 0, clicked next, is the new supplier.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(suppliers->view()) == QStringList{"Épices du Levant"}; }, 8000));
    clickRow(suppliers->view(), 0);
    auto* supplier = waitFor<DetailPageBase>("supplierDetail");
    ASSERT_NE(supplier, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return supplier->hasRecord() && named("supplierPurchase_0"); }, 8000));
    // The number is compared in capitals, as the row on the supplier's page shows it.
    EXPECT_TRUE(texts(named("supplierPurchase_0")).contains(number.toUpper())) << texts(named("supplierPurchase_0")).toStdString();
}
