// Customers end to end, against the local test backend in its own process:
// the demo manager creates a customer, records a payment against Karim
// Benali's debt and finds it in the debtors, sets his portal password,
// opens his portal and signs in as him, then leaves it with the staff
// session as it was.
#include "e2e/e2e_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/pages/customers/customer_detail_screen.h"
#include "app/pages/portal/portal_login_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/entity_form_sections.h"
#include "services/api/api_service.h"
#include "support/list_helpers.h"

#include <QPointer>
#include <QPushButton>

namespace {
// Drives the real client window, signed in as the demo manager, and checks the effect of each
// action by what the screens show next. SetUp signs in and keeps the home, openSection and search
// bring a list to a settled state, and press and sheetClosed bracket the work done in a sheet. The
// single test is one chain: the 25,00 € left by the payment is read again after the portal visit
// and once more in the debts list, so the steps cannot be reordered. The staff page stays alive
// behind the portal, and its pointer is used again after leaving.
class CustomersRoadTest : public E2eFixture {
protected:
    // An ASSERT in the base SetUp returns from that function alone, so HasFatalFailure() is what
    // stops the client from being started without a backend.
    void SetUp() override {
        E2eFixture::SetUp();
        if (HasFatalFailure()) return;
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        home = waitForHome();
        ASSERT_NE(home, nullptr);
    }
    // Finds the list by object name, "customers" giving "customersScreen", and waits for it to be
    // visible and then idle. Null means that no such screen was found at all.
    ListScreenBase* openSection(AppSection section, const QString& name) {
        home->selectSection(section);
        ListScreenBase* list = nullptr;
        (void)QTest::qWaitFor([&] { return (list = app->findChild<ListScreenBase*>(name + "Screen")) && list->isVisible(); }, 8000);
        if (list) idle(list);
        return list;
    }
    // The short fixed wait lets a load that was just asked for begin; without it, isLoading()
    // could still be false from before and the wait would end at once on the old rows.
    static bool idle(ListScreenBase* list) {
        QTest::qWait(50);
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    // setText replaces the previous search, so successive searches do not add up, and Return
    // submits it. False means either that the field is missing or that the list never settled.
    bool search(ListScreenBase* list, const QString& text) {
        auto* s = list->findChild<QLineEdit*>(list->name() + "Search");
        if (!s) return false;
        s->setText(text);
        QTest::keyClick(s, Qt::Key_Return);
        return idle(list);
    }
    // Hides the fixture's function of the same name and is stricter: with no sheet open it gives
    // null instead of falling back to the window. A non-null result therefore proves that the
    // widget is in the topmost sheet.
    template <class T = QWidget>
    T* inTop(const QString& name) const {
        auto* r = CorvantaModalRoute::topmost(app);
        return r ? r->findChild<T*>(name) : nullptr;
    }
    void press(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // True once no sheet or dialog is left at all, so a second one opened on top of the first also
    // has to go.
    bool sheetClosed() { return QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 10000); }
    // A missing label gives an empty string, which makes the comparisons fail with a message
    // instead of dereferencing null.
    QString outstanding(CustomerDetailScreen* page) {
        auto* t = page->findChild<CorvantaText*>("customerDetailOutstanding");
        return t ? t->text() : QString();
    }
    AppHomeScreen* home = nullptr;
};
} // namespace

TEST_F(CustomersRoadTest, ACustomerIsCreatedAndKarimPaysPartOfHisDebtThenUsesHisPortal) {
    auto* list = openSection(AppSection::customers, "customers");
    ASSERT_NE(list, nullptr);

    // A new customer with a credit limit of 200.00.
    press(list->findChild<QPushButton*>("customersFab"));
    // Looked up without a wait, so the sheet has to be open by the time the click returns.
    FormSheet* form = FormSheet::of(CorvantaModalRoute::topmost(app));
    ASSERT_NE(form, nullptr);
    form->findChild<QLineEdit*>("customerForm_first_name")->setText("Nadia");
    form->findChild<QLineEdit*>("customerForm_last_name")->setText("Route");
    form->findChild<EntityFormCollapsible*>("customerFormAdvanced")->setExpanded(true);
    form->findChild<QLineEdit*>("customerForm_credit_limit")->setText("200.00");
    press(form->findChild<QPushButton*>("customerFormSubmit"));
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(search(list, "Route"));
    ASSERT_EQ(rowTitles(list->view()), QStringList{"Nadia Route"});
    // Reads the card behind the row rather than painted pixels. Looking for "200" leaves the
    // decimals and the currency sign of the limit free.
    EXPECT_EQ(list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>().subtitleNote.contains("200"), true);

    // Karim Benali owes 45,50; he pays 20,50.
    ASSERT_TRUE(search(list, "Benali"));
    // Exactly one match is required because the next step opens row 0 without looking at its
    // title.
    ASSERT_EQ(list->rowCount(), 1);
    clickRow(list->view(), 0);
    CustomerDetailScreen* page = nullptr;
    // The page can exist before its customer has arrived, so hasRecord() is part of the condition.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = app->findChild<CustomerDetailScreen*>()) && page->hasRecord(); }, 10000));
    EXPECT_EQ(outstanding(page), "45,50 €");
    press(page->findChild<QPushButton*>("customerDetailCollect"));
    ASSERT_NE(inTop<QLineEdit>("customerPaymentAmount"), nullptr);
    inTop<QLineEdit>("customerPaymentAmount")->setText("20,50");
    press(inTop<QPushButton>("customerPaymentSubmit"));
    ASSERT_TRUE(sheetClosed());
    // 45,50 − 20,50 = 25,00. The label is waited for because the sheet may close before the page
    // shows the new balance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outstanding(page) == "25,00 €"; }, 10000)) << outstanding(page).toStdString();

    // His portal password, then his portal from his page.
    press(page->findChild<QPushButton*>("customerChip_password"));
    ASSERT_NE(inTop<QLineEdit>("customerPortalPasswordField"), nullptr);
    // Typed with a space on each side, while the portal sign-in below uses the bare word: that
    // sign-in succeeds only if the outer spaces are dropped before the password is kept.
    QTest::keyClicks(inTop<QLineEdit>("customerPortalPasswordField"), " karim-portail ");
    press(inTop<QPushButton>("customerPortalPasswordSave"));
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* s = CorvantaSnackBar::current(app); return s && s->text() == "Mot de passe portail enregistré"; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && page->findChild<QPushButton*>("customerChip_portal"); }, 10000));
    // Taken before the portal opens, to be compared once it has been left.
    const QString staffRights = ApiService::instance().hasPermission("customers.manage") ? QStringLiteral("manage") : QString();
    press(page->findChild<QPushButton*>("customerChip_portal"));
    auto* login = waitFor<PortalLoginScreen>("portalLoginScreen");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->findChild<QLineEdit*>("portalEmail")->text(), "karim@benali.example.test");
    QTest::keyClicks(login->findChild<QLineEdit*>("portalPassword"), "karim-portail");
    press(login->findChild<QPushButton*>("portalLoginSubmit"));
    PortalHomeScreen* portal = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (portal = app->findChild<PortalHomeScreen*>()) && portal->hasRecord(); }, 15000))
        << (login ? login->error().value_or(QString()).toStdString() : std::string("no sign-in page"));
    // The two pointers have different static types, hence the casts to their common base.
    EXPECT_NE(static_cast<QWidget*>(portal), static_cast<QWidget*>(page)) << "the portal, not the staff page";
    EXPECT_NE(portal->findChild<QWidget*>("portalHero"), nullptr);
    EXPECT_EQ(portal->profile().value("email").toString(), "karim@benali.example.test");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChildren<QWidget*>("portalOrder").size() >= 2; }, 8000));
    EXPECT_GE(app->findChildren<QWidget*>("portalOrder").size(), 2) << "his orders";

    // Leaving the portal brings his page back, with the staff session untouched.
    QPushButton* leave = nullptr;
    // Several buttons may carry this name, and a hidden one would be the wrong one to press, so a
    // visible one is picked.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* b : app->findChildren<QPushButton*>("portalLeave"))
            if (b->isVisible()) leave = b;
        return leave != nullptr;
    }, 8000));
    leave->click();
    // The portal's session ends; the employee's is the one it was.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.output().count("POST /api/portal-auth.php") >= 2; }, 10000));
    EXPECT_EQ(ApiService::instance().hasPermission("customers.manage") ? QStringLiteral("manage") : QString(), staffRights);
    // A fresh load under the staff session; without it the page could just be showing what it held
    // before the portal.
    page->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading() && page->hasRecord(); }, 10000));
    EXPECT_EQ(outstanding(page), "25,00 €");

    // The debtors list shows what he still owes.
    auto* debts = openSection(AppSection::debts, "debts");
    ASSERT_NE(debts, nullptr);
    ASSERT_TRUE(search(debts, "Benali"));
    ASSERT_EQ(debts->rowCount(), 1);
    EXPECT_EQ(debts->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>().trailing, "25,00 €");
}
