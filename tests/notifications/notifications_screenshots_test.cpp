// The four notification and alert pages at three widths, saved for review.
#include "app/pages/alerts/alerts_screen.h"
#include "app/pages/notifications/expiry_alert_logs_screen.h"
#include "app/pages/notifications/notifications_screen.h"
#include "app/pages/notifications/push_notifications_screen.h"
#include "catalog_screens/catalog_fixture.h"
#include "support/screenshot.h"

#include <QJsonArray>
#include <functional>

namespace {

// Saves a picture of each of four list pages at three window sizes, and checks that the page has
// rows before it is saved. SetUp scripts the answers of five GET routes, which must be in place
// before a page is pushed and starts to load. The test then makes a page through its factory,
// pushes it on `nav`, waits for the first rows, saves the picture and pops the page again.
// `backend` and `nav` come from the base fixture, so its SetUp is called first.
class NotificationsScreenshots : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        const QJsonObject stockData{{"route", "product_detail"}, {"route_params", QJsonObject{{"product_id", 4}}}};
        // The first item is dated ten minutes before the run, so its distance from now is the same
        // whenever the test runs; the second keeps one date. One null `read_at` out of two agrees
        // with `unread` being 1.
        backend.on("GET", "/api/notifications-crud.php", FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"title", "Rupture de stock"}, {"message", "Thé vert 20 sachets est en rupture."},
                                                                 {"type", "stock"}, {"data", stockData}, {"read_at", QJsonValue::Null},
                                                                 {"created_at", QDateTime::currentDateTime().addSecs(-600).toString(Qt::ISODate)}},
                                                     QJsonObject{{"id", 2}, {"title", "Facture en retard"}, {"message", "La facture FAC-2026-0003 est échue."},
                                                                 {"type", "sale"}, {"read_at", "2026-01-02 10:00:00"},
                                                                 {"created_at", "2026-01-01 10:00:00"}}}},
                                 {"unread", 1}, {"total_pages", 1}}}}));
        // One route serves both charts, so the answer is chosen from the `type` in the query:
        // `status` gets the unread and read labels, anything else the item types. The values 1 and
        // 1 agree with the list above: one item unread and one read, one `stock` and one `sale`.
        backend.on("GET", "/api/notifications-charts.php", [](const RecordedRequest& r) {
            const bool status = r.queryValue("type") == "status";
            return FakeResponse::json(QJsonObject{
                {"success", true},
                {"labels", status ? QJsonArray{"Non lues", "Lues"} : QJsonArray{"stock", "sale"}},
                {"datasets", QJsonArray{QJsonObject{{"data", status ? QJsonArray{1, 1} : QJsonArray{1, 1}}}}}});
        });
        // Each section holds one product, to match the counts in `stats`: 7 left against a minimum
        // of 10 is low, 0 is out, and the lot has 5 days left.
        backend.on("GET", "/api/alerts.php", FakeResponse::json(QJsonObject{
            {"success", true},
            {"stats", QJsonObject{{"low", 1}, {"out", 1}, {"expiry", 1}}},
            {"low", QJsonArray{QJsonObject{{"id", 3}, {"name", "Café moulu 250 g"}, {"qty", 7}, {"stock_min", 10}, {"sku", "BOI-003"}}}},
            {"out", QJsonArray{QJsonObject{{"id", 4}, {"name", "Thé vert 20 sachets"}, {"qty", 0}, {"stock_min", 6}, {"sku", "BOI-004"}}}},
            {"expiry", QJsonArray{QJsonObject{{"product_id", 5}, {"lot_id", 2}, {"name", "Yaourt nature"}, {"lot_number", "Y-5512"},
                                              {"expiry_date", "2026-03-05"}, {"days_left", 5}}}}}));
        // The second row covers the uneven case: no `sku`, and -1 day until expiry, a lot already
        // past its date. The counts in `stats` are text here, not numbers.
        backend.on("GET", "/api/expiry-alert-logs.php", FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"product_name", "Yaourt nature"}, {"lot_number", "Y-5512"}, {"sku", "FRA-001"},
                                                                 {"event_type", "email_sent"}, {"channel", "email"}, {"days_until_expiry", 5},
                                                                 {"created_at", "2026-03-01 08:00:00"}},
                                                     QJsonObject{{"product_name", "Camembert"}, {"lot_number", "C-0931"},
                                                                 {"event_type", "stock_adjusted"}, {"channel", "stock"}, {"days_until_expiry", -1},
                                                                 {"created_at", "2026-03-02 09:00:00"}}}},
                                 {"stats", QJsonObject{{"alert_created", "4"}, {"email_sent", "2"}, {"stock_adjusted", "1"}}}}}}));
        backend.on("GET", "/api/push-notifications.php", FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"devices", QJsonArray{QJsonObject{{"id", 3}, {"employee_name", "Yanis Bernard"}, {"platform", "ios"},
                                                                    {"push_token", "tok"}, {"last_used_at", "2026-03-05 14:30:00"}},
                                                        QJsonObject{{"id", 4}, {"employee_name", "Camille Martin"}, {"platform", "desktop"},
                                                                    {"push_token", ""}, {"last_used_at", "2026-03-04 09:10:00"}}}},
                                 {"stats", QJsonObject{{"with_push", 1}}}}}}));
    }
};

TEST_F(NotificationsScreenshots, FourPagesAtThreeWidths) {
    // Factories rather than pages, because each size needs a new page: the loop pops the one
    // before.
    const QList<std::pair<QString, std::function<ListScreenBase*()>>> pages = {
        {"notifications", [] { return createNotificationsScreen(); }},
        {"alerts", [] { return createAlertsScreen(); }},
        {"expiry_alert_logs", [] { return createExpiryAlertLogsScreen(); }},
        {"push_devices", [] { return createPushNotificationsScreen(); }},
    };
    const QList<QSize> sizes = {{1280, 720}, {800, 600}, {400, 720}};
    for (const auto& [name, make] : pages) {
        for (const QSize& size : sizes) {
            // Resized before the page is made, so its first layout already has the size under
            // test.
            nav->resize(size);
            ListScreenBase* list = make();
            nav->push(list);
            ASSERT_TRUE(waitFirstPage(list)) << name.toStdString();
            QTest::qWait(150);
            settle();
            EXPECT_GT(list->rowCount(), 0) << name.toStdString();
            // The arguments fill the marks in order, giving for example `alerts_800x600`; an empty
            // result means that nothing was saved.
            EXPECT_FALSE(saveScreenshot(nav.get(), QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height())).isEmpty());
            nav->pop();
            settle();
        }
    }
}

} // namespace
