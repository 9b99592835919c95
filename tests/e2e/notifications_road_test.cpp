// A product running out reaches the signed-in manager as one desktop
// notification, which opens the product; the alerts list it until marked.
#include "e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/registry/app_sections.h"
#include "app/pages/notifications/push_notification_service.h"
#include "e2e/notification_service_standin.h"
#include "services/api/api_service.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "services/notifications/desktop_notifier.h"
#include "support/list_helpers.h"

#include <QJsonArray>

namespace {

class NotificationsRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        standIn = processNotificationStandIn();
        if (!standIn) GTEST_SKIP() << "no dbus-daemon";
        qputenv(DesktopNotificationPollService::testIntervalVariable, "400");
        DesktopNotifier::install(nullptr);
        DesktopNotificationPollService::instance().resetForTesting();
        PushNotificationService::instance().resetForTesting();
    }
    void TearDown() override {
        DesktopNotificationPollService::instance().resetForTesting();
        PushNotificationService::instance().resetForTesting();
        DesktopNotifier::install(nullptr);
        standIn = nullptr;
        qunsetenv(DesktopNotificationPollService::testIntervalVariable);
        E2eFixture::TearDown();
    }
    // Sells every unit of the product held in the centre shop, through the till's endpoint.
    void sellEverything(const QString& sku) {
        BackendClient c(backend.port());
        const QString cookie = c.login(demo_accounts::kManager, demo_accounts::kPassword, "till-2").sessionCookie();
        const qint64 session = c.post("pos-sessions", {{"opening_cash", 50}, {"shop_id", 1}}, cookie).data().value("id").toInteger();
        ASSERT_GT(session, 0);
        qint64 id = 0;
        double stock = 0;
        for (const QJsonValue& v : c.get("pos-data", {}, cookie).data().value("products").toArray())
            if (v.toObject().value("sku").toString() == sku) {
                id = v.toObject().value("id").toInteger();
                stock = v.toObject().value("stock").toDouble();
            }
        ASSERT_GT(id, 0);
        ASSERT_GT(stock, 0);
        productId = id;
        const QJsonObject item{{"product_id", id}, {"variant_id", QJsonValue::Null}, {"product_name", QString()}, {"quantity", stock},
                               {"unit_price", 3.5}, {"discount_percent", 0}, {"discount_amount", 0}};
        const HttpReply sale = c.post("pos-sales", {{"items", QJsonArray{item}}, {"shop_id", 1}, {"pos_session_id", session},
                                                    {"payment_method", "cash"}, {"amount_paid", 3.5 * stock + 10},
                                                    {"payment_reference", QJsonValue::Null}, {"is_hold", false}, {"is_credit", false},
                                                    {"customer_id", QJsonValue::Null}, {"discount_type", "none"}, {"discount_value", 0}},
                                      cookie);
        ASSERT_TRUE(sale.success()) << sale.body.toStdString();
    }
    int shownAbout(const QString& text) const {
        int n = 0;
        for (const auto& s : standIn->shown)
            if (s.summary == u"Rupture de stock" && s.body.contains(text)) ++n;
        return n;
    }

    NotificationServiceStandIn* standIn = nullptr;
    qint64 productId = 0;
};

TEST_F(NotificationsRoadTest, AProductRunningOutIsAnnouncedOnceOpensTheProductAndLeavesTheAlertsWhenMarked) {
    // Started before the window and without a session: the baseline finds nothing.
    PushNotificationService::start();
    ASSERT_TRUE(QTest::qWaitFor([] { return DesktopNotificationPollService::instance().baselineReady(); }, 10000));
    signInAsManager();
    // The manager's unread notifications come up once; wait until the polls have nothing new.
    int settled = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const int now = int(standIn->shown.size());
        if (now > 0 && now == settled) return true;
        settled = now;
        QTest::qWait(1200);
        return false;
    }, 30000));
    const int unreadBefore = ApiService::instance().unreadNotificationCount;
    const QString product = QStringLiteral("Shampooing doux 250 ml");
    ASSERT_EQ(shownAbout(product), 0);

    sellEverything(QStringLiteral("HYG-002"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAbout(product) == 1; }, 15000));
    // Announced once is the check: no event marks a second announcement's absence, so a wait past the next polls.
    QTest::qWait(1500);
    EXPECT_EQ(shownAbout(product), 1) << "announced once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ApiService::instance().unreadNotificationCount > unreadBefore; }, 5000));

    // The click opens the product at once over the home that is shown.
    uint toast = 0;
    for (const auto& s : standIn->shown)
        if (s.body.contains(product)) toast = s.id;
    standIn->click(toast);
    auto* name = waitFor<CorvantaText>("productDetailName", 15000);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), product);

    // The alerts list it as out of stock; "Mark" takes it off the list.
    const int depth = app->depth();
    app->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->depth() < depth; }, 5000));
    home->selectSection(AppSection::alerts);
    auto* alerts = waitFor<ListScreenBase>("alertsScreen", 15000);
    ASSERT_NE(alerts, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(alerts->view()).contains(product); }, 10000));
    const int row = int(rowTitles(alerts->view()).indexOf(product));
    alerts->view()->scrollTo(alerts->view()->model()->index(row, 0));
    QApplication::processEvents();
    ASSERT_TRUE(clickRowAction(alerts->view(), row, "mark"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rowTitles(alerts->view()).contains(product); }, 10000));
}

} // namespace
