/*
 * Checks how a notification's JSON is turned into route parameters, detail lines, a type and
 * finally an opened page. The parsing tests call free functions on hand-built objects, while the
 * navigation tests register handlers in ScreenRegistry and grant permissions through ApiService
 * first. Both are process-wide, so a registration is removed again before the locals its lambda
 * captured go away.
 */
#include "app/pages/notifications/notification_routing.h"
#include "app/pages/notifications/notifications_screen.h"
#include "app/kit/page_stack.h"
#include "app/registry/screen_registry.h"
#include "services/api/api_service.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
QJsonObject routed(const QString& route, const QJsonObject& params) {
    return {{"data", QJsonObject{{"route", route}, {"route_params", params}}}};
}
} // namespace

TEST(NotificationRouting, ParamsKeepOnlyPositiveIntegers) {
    // Text that reads as a number counts, so "12" gives 12; zero, negatives and "x" are dropped,
    // which leaves two entries.
    const QJsonObject n = routed("product_detail", {{"product_id", "12"}, {"a", 0}, {"b", -3}, {"c", "x"}, {"d", 4}});
    const auto params = notificationRouteParams(n);
    EXPECT_EQ(params.value("product_id"), 12);
    EXPECT_EQ(params.value("d"), 4);
    EXPECT_EQ(params.size(), 2);
}

TEST(NotificationRouting, DataThatIsNoMapGivesNothing) {
    // Here data is JSON text, not an object. It is not parsed, so the route inside it has no
    // effect.
    const QJsonObject n{{"type", "stock"}, {"data", "{\"route\":\"help\"}"}};
    EXPECT_FALSE(notificationHasRoute(n));
    EXPECT_TRUE(notificationRouteParams(n).isEmpty());
    EXPECT_FALSE(notificationImageUrl(n));
    EXPECT_FALSE(notificationProductName(n));
    EXPECT_TRUE(notificationDetailLines(n).isEmpty());
    EXPECT_EQ(notificationUiType(n).value_or(""), "stock");
    EXPECT_EQ(notificationUiType(QJsonObject{{"ui_type", "sale"}, {"type", "stock"}}).value_or(""), "sale");
}

TEST(NotificationRouting, DetailLinesInOrderSkippingEmpty) {
    const QJsonObject n{{"data", QJsonObject{{"brand_name", ""}, {"category_name", "Thés"}, {"qty", 3}, {"sku", " BOI-4 "}}}};
    // The order is fixed by the function, not by the object's sorted keys; the SKU is trimmed and
    // the empty brand gives no line.
    EXPECT_EQ(notificationDetailLines(n), (QStringList{"SKU BOI-4", "Qté 3", "Thés"}));
}

TEST(NotificationRouting, RoutesWithoutUsableIdOpenNothing) {
    ApiService::instance().applyPermissions(QJsonObject{{"products.view", true}}, 1, false, std::nullopt);
    QWidget context;
    int opened = 0;
    // The handler answers at once, so the answer is already there when navigateFromNotification
    // returns.
    ScreenRegistry::route(Routes::productDetail, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone done) {
                              opened = int(id);
                              done(std::nullopt);
                          }));
    struct Case { QJsonObject n; bool opens; };
    const QList<Case> cases = {
        {routed("product_detail", {{"product_id", "7"}}), true},
        {routed("product_detail", {{"product_id", 0}}), false},
        {routed("product_detail", {{"product_id", -2}}), false},
        {routed("product_detail", {}), false},
        {routed("Help", {}), false},
        {QJsonObject{{"data", QJsonObject{}}}, false},
    };
    for (const Case& c : cases) {
        // Without this reset the 7 from the first case would make the refused cases look opened.
        opened = 0;
        std::optional<bool> answer;
        navigateFromNotification(&context, c.n, [&](bool v) { answer = v; });
        // A refusal must call back too, with false, or a caller would wait forever.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.opens);
        EXPECT_EQ(opened != 0, c.opens);
    }
    EXPECT_EQ(notificationActionLabel(routed("Help", {})), std::nullopt);
    ScreenRegistry::unroute(Routes::productDetail);
}

TEST(NotificationsScreen, RowIdsAndRelativeDates) {
    EXPECT_EQ(NotificationRow::from({{"id", "9"}}).id, 9);
    EXPECT_EQ(NotificationRow::from({{"id", "x"}}).id, 0);
    EXPECT_TRUE(NotificationRow::from({{"read_at", QJsonValue::Null}}).unread);
    EXPECT_FALSE(NotificationRow::from({{"read_at", "2026-01-01T10:00:00"}}).unread);
    // A fixed now keeps the results independent of the clock.
    const QDateTime now = QDateTime::fromString("2026-03-10T12:00:00", Qt::ISODate);
    // Unreadable text is returned as it came; null gives an empty text.
    EXPECT_EQ(notificationRelativeDate("soon", now), "soon");
    EXPECT_EQ(notificationRelativeDate(QJsonValue::Null, now), "");
    EXPECT_TRUE(notificationRelativeDate("2026-03-10T11:59:30", now).contains("0"));
    EXPECT_TRUE(notificationRelativeDate("2026-03-03T12:00:00", now).contains("03"));
}

TEST(NotificationRouting, DebtsOpensTheDebtsListAndAnswersOnceItCloses) {
    ApiService::instance().applyPermissions(QJsonObject{{"customers.view", true}}, 1, false, std::nullopt);
    QPointer<QWidget> page;
    ScreenRegistry::listScreen(QStringLiteral("debts"), [&page] {
        page = new QWidget;
        return page.data();
    });
    QWidget context;
    std::optional<bool> answer;
    // The return value says at once that the route was taken; the callback waits for the page to
    // close.
    EXPECT_TRUE(navigateFromNotification(&context, routed("debts", {}), [&](bool v) { answer = v; }));
    ASSERT_TRUE(page);
    EXPECT_FALSE(answer) << "not before the page closed";
    PageStack::pop(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_TRUE(*answer);
    ScreenRegistry::resetForTesting();
}
