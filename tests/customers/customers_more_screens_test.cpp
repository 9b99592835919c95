// The loyalty programme screen, and a look at every customer page and sheet.
#include "customers/customers_fixture.h"

#include "app/kit/detail_page.h"
#include "app/kit/filters.h"
#include "app/pages/customers/customer_detail_screen.h"
#include "app/pages/customers/customer_form_sheet.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/customers/customers_screen.h"
#include "app/pages/customers/loyalty_screen.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QJsonArray>

namespace {
const QString kLoyaltyPath = QStringLiteral("/api/loyalty.php");

// The programme leaves out currency_value_per_point on purpose of the tests below, which expect
// 0.01 in its place, both shown and saved. The second transaction has neither customer name nor
// description, so the screen also meets a row with gaps.
QJsonObject loyaltyAnswer() {
    return {{"success", true},
            {"data", QJsonObject{{"program", QJsonObject{{"name", "Club"}, {"points_per_currency", 2}}},
                                 {"transactions", QJsonArray{QJsonObject{{"customer_name", "Karim Benali"}, {"type", "earn"}, {"points", 40},
                                                                         {"description", "Achat"}},
                                                             QJsonObject{{"type", "redeem"}, {"points", -10}}}}}}};
}

class LoyaltyScreenTest : public CustomersFixture {
protected:
    // Waits for the loading to end, not for it to succeed: a failed load ends it too, so callers
    // check hasRecord() themselves. Returns null when the screen did not open.
    LoyaltyScreen* open() {
        LoyaltyScreen::open(nav.get());
        settle();
        auto* page = nav->findChild<LoyaltyScreen*>();
        if (page) (void)QTest::qWaitFor([&] { return !page->isLoading(); }, 8000);
        return page;
    }
};
} // namespace

TEST_F(LoyaltyScreenTest, AFailedLoadShowsItsErrorAndNothingToSave) {
    backend.on("GET", kLoyaltyPath, FakeResponse::json({{"success", false}, {"error", "Base indisponible"}}, 500));
    auto* page = open();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->hasRecord());
    EXPECT_EQ(find<CorvantaText>("loyaltyErrorText")->text(), "Base indisponible");
    EXPECT_EQ(find<QWidget>("loyaltySave"), nullptr) << "no defaults offered to save over the real programme";
    // Called directly, as there is no button to press: the method itself must send nothing while
    // no record is loaded.
    page->save();
    EXPECT_TRUE(requestsWith("POST", kLoyaltyPath).isEmpty());
    // This answer takes the place of the failing one, so the retry on the same page succeeds and
    // fills the fields.
    backend.on("GET", kLoyaltyPath, FakeResponse::json(loyaltyAnswer()));
    click("loyaltyRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord(); }, 8000));
    EXPECT_EQ(find<QLineEdit>("loyaltyName")->text(), "Club");
    EXPECT_EQ(find<QLineEdit>("loyaltyPoints")->text(), "2");
    EXPECT_EQ(find<QLineEdit>("loyaltyValue")->text(), "0.01") << "an absent value shows its default";
}

TEST_F(LoyaltyScreenTest, SavingRefusesValuesOfZeroAndSendsDecimalsWithTheDefaultName) {
    backend.on("GET", kLoyaltyPath, FakeResponse::json(loyaltyAnswer()));
    backend.on("POST", kLoyaltyPath, FakeResponse::json({{"success", true}, {"message", "Programme enregistré"}}));
    auto* page = open();
    ASSERT_TRUE(page && page->hasRecord());
    saveScreenshot(nav.get(), "loyalty_1280x720");
    // Zero is stopped in the screen, with its message shown and no request made; the backend
    // refuses it as well, with 422.
    type("loyaltyPoints", "0");
    click("loyaltySave");
    EXPECT_TRUE(find<CorvantaText>("loyaltyError")->isVisible());
    EXPECT_TRUE(requestsWith("POST", kLoyaltyPath).isEmpty());
    // A name of spaces counts as empty and is replaced by the default one, "2,5" becomes the
    // number 2.5, and the value left untouched goes out as the 0.01 it showed.
    type("loyaltyName", "   ");
    type("loyaltyPoints", "2,5");
    click("loyaltySave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kLoyaltyPath).isEmpty(); }, 8000));
    EXPECT_EQ(requestsWith("POST", kLoyaltyPath)[0].json(),
              (QJsonObject{{"action", "save_program"}, {"name", "Programme fidélité"}, {"points_per_currency", 2.5},
                           {"currency_value_per_point", 0.01}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Programme enregistré"; }, 8000));
}

TEST_F(LoyaltyScreenTest, WithoutTheManagingRightTheProgrammeCannotBeSaved) {
    // The right is withdrawn before the screen opens. The programme still loads and can be read;
    // only saving is closed.
    grant(false);
    backend.on("GET", kLoyaltyPath, FakeResponse::json(loyaltyAnswer()));
    auto* page = open();
    ASSERT_TRUE(page && page->hasRecord());
    EXPECT_FALSE(find<QWidget>("loyaltySave")->isEnabled());
    // The disabled button is not the only guard: calling the method must send nothing either.
    page->save();
    EXPECT_TRUE(requestsWith("POST", kLoyaltyPath).isEmpty());
}

// The pictures are for the eye. What the test asserts is that the customer page and the loyalty
// page open and load at each size; the other screens and sheets only have to open and close on the
// way.
TEST_F(LoyaltyScreenTest, EveryCustomerPageAndSheetAtThreeSizes) {
    const QJsonObject karim{{"id", 7}, {"first_name", "Karim"}, {"last_name", "Benali"}, {"balance", 45.5}, {"credit_limit", 200},
                            {"email", "karim@benali.example.test"}, {"phone", "+33 6 70 00 00 02"}, {"loyalty_points", 40},
                            {"portal_enabled", true}, {"code", "CLI-0002"}, {"city", "Lyon"}, {"notes", "Règle en fin de mois."}};
    // One path serves two answers: a request with an id gets the customer's page, and one without
    // gets the list, which the debts screen reads too. The record is captured by value, so the
    // handler keeps its own copy.
    backend.on("GET", "/api/customers.php", [karim](const RecordedRequest& r) {
        if (!r.queryValue("id").isEmpty())
            return FakeResponse::json({{"success", true},
                                       {"data", QJsonObject{{"customer", karim},
                                                            {"sales", QJsonArray{QJsonObject{{"id", 3}, {"sale_number", "VTE-2026-000087"}, {"total", 60.5},
                                                                                             {"status", "completed"}, {"sold_at", "2026-03-02 10:00:00"}}}},
                                                            {"balance_history", QJsonArray{QJsonObject{{"type", "debt"}, {"amount", 45.5},
                                                                                                       {"balance_after", 45.5}, {"created_at", "2026-03-02 10:00:00"}}}}}}});
        return FakeResponse::json({{"success", true},
                                   {"data", QJsonObject{{"customers", QJsonArray{karim}}, {"stats", QJsonObject{{"total", 1}, {"balance_total", 45.5}}},
                                                        {"pagination", QJsonObject{{"total", 1}, {"total_pages", 1}}}}}});
    });
    backend.on("GET", kLoyaltyPath, FakeResponse::json(loyaltyAnswer()));
    backend.on("GET", "/api/customer-orders.php",
               FakeResponse::json({{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"order_number", "CMD-1"}, {"status", "preparing"},
                                                                                      {"status_label", "En préparation"}, {"customer_name", "Karim Benali"},
                                                                                      {"shop_name", "Boutique Centre"}, {"total", 23.4}}}}}));
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 720)}) {
        nav->resize(size);
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        // Adds the window size to each name, as in debts_800x600, so that the rounds of the loop
        // do not overwrite each other's pictures.
        const auto shoot = [&](const QString& name) {
            settle();
            QTest::qWait(100);
            saveScreenshot(nav.get(), name + suffix);
        };
        // The first pair spells out its type, from which the type of the whole list is deduced;
        // the other two can then be plain braces. A function pointer is enough, since the makers
        // capture nothing.
        for (const auto& [name, make] : {std::pair<QString, QWidget* (*)(QWidget*)>{"customers_list", makeCustomersScreen},
                                         {"debts", makeDebtsScreen}, {"customer_orders", makeCustomerOrdersScreen}}) {
            auto* list = qobject_cast<ListScreenBase*>(make(nullptr));
            nav->push(list);
            settle();
            idle(list);
            shoot(name);
            if (name == u"customers_list") {
                click("customersFilters");
                shoot("customers_filters");
                // The filters sheet must be closed before its list is removed and the next one
                // pushed, or it would still be on top.
                top()->closeWithoutValue();
            }
            // Each list leaves the navigator before the next arrives, so a later picture or lookup
            // by name meets the current screen only.
            nav->remove(list);
        }
        CustomerDetailScreen::open(nav.get(), 7, std::nullopt);
        settle();
        auto* page = nav->findChild<CustomerDetailScreen*>();
        // The tabs and sheets below work on the loaded customer, so nothing is touched before the
        // record has come.
        ASSERT_TRUE(page && QTest::qWaitFor([&] { return page->hasRecord(); }, 8000));
        shoot("customer_detail");
        page->showTab(1);
        shoot("customer_detail_sales");
        page->showTab(2);
        shoot("customer_detail_account");
        page->showMoreMenu();
        shoot("customer_menu");
        // Each sheet is closed before the next one opens, because top() has to be the sheet just
        // opened. Closing without a value also means nothing is sent or saved on this tour.
        top()->closeWithoutValue();
        page->adjustLoyalty();
        shoot("customer_points");
        top()->closeWithoutValue();
        page->setPortalPassword();
        shoot("customer_portal_password");
        top()->closeWithoutValue();
        page->payment();
        shoot("customer_payment");
        top()->closeWithoutValue();
        page->edit();
        shoot("customer_form");
        top()->closeWithoutValue();
        // The page must be gone before the next size: findChild would otherwise return this old
        // page instead of the newly opened one. The loyalty page is finished below for the same
        // reason.
        page->finish(std::nullopt);
        settle();
        LoyaltyScreen::open(nav.get());
        settle();
        auto* loyalty = nav->findChild<LoyaltyScreen*>();
        ASSERT_TRUE(loyalty && QTest::qWaitFor([&] { return loyalty->hasRecord(); }, 8000));
        shoot("loyalty");
        loyalty->finish(std::nullopt);
        settle();
    }
}
