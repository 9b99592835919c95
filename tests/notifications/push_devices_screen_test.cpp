// The push devices page against the fake backend.
#include "app/pages/notifications/push_notification_service.h"
#include "app/pages/notifications/push_notifications_screen.h"
#include "catalog_screens/catalog_fixture.h"

#include <QJsonArray>

namespace {

// Checks the push devices page and the text helpers behind it. The page test reads two scripted
// devices, one with a token and one without, presses the send button and compares the recorded
// POST with the body expected. The helpers are tested on their own, with no page or backend, by
// passing small JSON objects straight in.
class PushDevicesScreenTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        backend.on("GET", "/api/push-notifications.php", FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"devices", QJsonArray{QJsonObject{{"id", 3}, {"employee_name", "Yanis"}, {"platform", "ios"},
                                                                    {"push_token", "tok"}, {"last_used_at", "2026-03-05 14:30:00"}},
                                                        QJsonObject{{"id", 4}, {"employee_name", " "}, {"platform", "web"},
                                                                    {"push_token", ""}, {"last_used_at", "later"}}}},
                                 {"stats", QJsonObject{{"with_push", 1}}}}}}));
        // The answer is held back 200 ms so that the click after the first send falls while it is
        // still under way.
        backend.on("POST", "/api/push-notifications.php",
                   FakeResponse::json(QJsonObject{{"success", true}, {"message", "Envoyé"}}).after(200));
    }
};

TEST_F(PushDevicesScreenTest, ListsDevicesAndSendsOneTestAtATime) {
    ListScreenBase* list = createPushNotificationsScreen();
    nav->push(list);
    ASSERT_TRUE(waitFirstPage(list));
    // The second name is a single blank, which counts as no name, and that device has no
    // `device_id` to use instead.
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Yanis", "Appareil"}));
    // The desktop has none of the mobile keys: only the server line can pass.
    EXPECT_TRUE(find<CorvantaText>("pushDiagnosticLines")->text().contains(QStringLiteral("✓ Token enregistré serveur")));
    EXPECT_TRUE(find<CorvantaText>("pushDiagnosticLines")->text().contains(QStringLiteral("✗ Permission notifications : —")));

    EXPECT_FALSE(clickRowAction(list->view(), 1, "test")) << "no token, no send button";
    clickRow(list->view(), 1);
    ASSERT_TRUE(clickRowAction(list->view(), 0, "test"));
    // A click on the row itself while the send is pending; the count of one POST below shows that
    // neither row click sent anything.
    clickRow(list->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Envoyé"; }, 5000));
    const QList<RecordedRequest> sent = requestsWith("POST", "/api/push-notifications.php");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json(), (QJsonObject{{"action", "test"}, {"device_id", 3}, {"title", "Test Corvanta"},
                                           {"message", "Notification push de test"}}));
}

TEST(PushDeviceTexts, TitlesSubtitlesAndDiagnostic) {
    EXPECT_EQ(pushDeviceTitle({{"employee_name", " "}}), "Appareil");
    EXPECT_EQ(pushDeviceTitle({{"device_id", "web-1"}}), "web-1");
    EXPECT_EQ(pushDeviceSubtitle({{"platform", "ios"}, {"last_used_at", "soon"}}), "ios · —");
    // A date that can be read is shortened to day, month and time; `soon` above cannot be read,
    // and a missing platform gives a dash as well.
    EXPECT_EQ(pushDeviceSubtitle({{"last_used_at", "2026-03-05T14:30:00"}}), "— · 05/03 14:30");
    EXPECT_TRUE(pushDiagnosticHealthy({{"authorization", "authorized"}, {"fcm_ready", true}}));
    EXPECT_FALSE(pushDiagnosticHealthy({{"authorization", "denied"}, {"fcm_ready", true}}));
    // Only the permission line repeats its value after the mark. The last line depends on the
    // second argument, where 0 gives a cross.
    EXPECT_EQ(pushDiagnosticLines({{"authorization", "denied"}, {"apns_ready", true}, {"fcm_ready", false}}, 0),
              (QStringList{"✗ Permission notifications : denied", "✓ Token APNS (Apple)", "✗ Token FCM (Firebase)",
                           "✗ Token enregistré serveur"}));
}

} // namespace
