// Notifications filed by events (stock running out, invoices falling overdue),
// the expiry watcher's journal and the push devices with their test send.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// One backend process and two signed-in accounts serve the whole suite, because both are started
// once and kept in static members. What one test files or marks as read is therefore visible to
// the next, so tests compare with a reading of their own or use lower bounds where earlier
// activity could matter.
class NotificationsBackendTest : public ::testing::Test {
protected:
    // Returns early when the process did not start, leaving both cookies null. SetUp checks
    // started() first, so no test reaches them in that state.
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        if (!backend->started()) return;
        BackendClient c(backend->port());
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    // Deleting a null pointer does nothing, which covers the early return in SetUpTestSuite.
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete second;
        backend = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        // An empty cookie means the login gave no session; stopping here spares each test a string
        // of misleading failures.
        ASSERT_FALSE(manager->isEmpty());
    }
    BackendClient client() const { return BackendClient(backend->port()); }

    // Every notification of the signed-in employee, after an inventory sync.
    static QList<QJsonObject> allNotifications(BackendClient& c, const QString& cookie) {
        QList<QJsonObject> out;
        // sync_inventory makes this read file any due stock notices before it answers. It reads
        // one page of 100, so the counts hold while the employee has no more than that.
        const HttpReply r = c.get("notifications-crud", {{"page", "1"}, {"per_page", "100"}, {"sync_inventory", "1"}}, cookie);
        for (const QJsonValue& v : r.data().value("items").toArray()) out << v.toObject();
        return out;
    }
    // The title must match exactly, while the message need only contain the text, so one invoice
    // or product is picked out among notices that share a title.
    static int countTitled(const QList<QJsonObject>& items, const QString& title, const QString& mentioning) {
        int n = 0;
        for (const QJsonObject& o : items)
            if (o.value("title").toString() == title && o.value("message").toString().contains(mentioning)) ++n;
        return n;
    }

    static BackendProcess* backend;
    static QString* manager;
    static QString* second;
};
BackendProcess* NotificationsBackendTest::backend = nullptr;
QString* NotificationsBackendTest::manager = nullptr;
QString* NotificationsBackendTest::second = nullptr;

// Syncs, marks everything as read and syncs again. A notice that has been read must still count as
// filed, or the same event would be announced at each sync.
TEST_F(NotificationsBackendTest, StockOutAndOverdueInvoiceAreAnnouncedOnceEvenAfterReading) {
    BackendClient c = client();
    const QList<QJsonObject> first = allNotifications(c, *manager);
    ASSERT_EQ(countTitled(first, "Facture en retard", "FAC-2026-0003 est échue :"), 1);
    ASSERT_EQ(countTitled(first, "Rupture de stock", "Thé vert 20 sachets est en rupture de stock."), 1);
    for (const QJsonObject& o : first) {
        if (!o.value("message").toString().contains("FAC-2026-0003 est échue :")) continue;
        // The data tells the app which screen to open, so it needs both the route and a usable
        // invoice id.
        const QJsonObject data = o.value("data").toObject();
        EXPECT_EQ(data.value("route").toString(), "invoices");
        EXPECT_GT(data.value("route_params").toObject().value("invoice_id").toInteger(), 0);
    }
    ASSERT_TRUE(c.post("notifications-crud", {{"action", "mark_all"}}, *manager).success());
    const QList<QJsonObject> again = allNotifications(c, *manager);
    EXPECT_EQ(countTitled(again, "Facture en retard", "FAC-2026-0003 est échue :"), 1);
    EXPECT_EQ(countTitled(again, "Rupture de stock", "Thé vert 20 sachets est en rupture de stock."), 1);
    // Zero unread after the second sync shows that it filed nothing new of any kind, not just none
    // of the two counted above.
    EXPECT_EQ(c.get("notifications-crud", {{"unread_count", "1"}}, *manager).data().value("unread").toInt(), 0);
}

TEST_F(NotificationsBackendTest, DemoNotificationsCarryEveryRoute) {
    BackendClient c = client();
    // A set, since several notices may share a route and only its presence matters.
    QSet<QString> routes;
    for (const QJsonObject& o : allNotifications(c, *manager)) routes << o.value("data").toObject().value("route").toString();
    for (const char* route : {"product_detail", "invoices", "support_ticket", "customer_detail", "debts", "help"})
        EXPECT_TRUE(routes.contains(QString::fromLatin1(route))) << route;
}

TEST_F(NotificationsBackendTest, ExpiryLogFiltersByKindCountsAsTextAndKeepsEnterprisesApart) {
    BackendClient c = client();
    const HttpReply all = c.get("expiry-alert-logs", {{"page", "1"}, {"per_page", "40"}}, *manager);
    ASSERT_TRUE(all.success()) << all.body.toStdString();
    const QJsonObject stats = all.data().value("stats").toObject();
    // The counters arrive as JSON strings. toString() on a JSON number gives an empty string,
    // which converts to 0, so these bounds also fail if the type changes.
    EXPECT_GE(stats.value("email_sent").toString().toInt(), 2);
    EXPECT_GE(stats.value("stock_adjusted").toString().toInt(), 1);
    // The watcher logs each batch entering the window once, whatever the number of reads.
    const int created = stats.value("alert_created").toString().toInt();
    EXPECT_GE(created, 4);
    // A second read must leave the count unchanged. It is compared with the first reading because
    // the exact number depends on the demo data.
    EXPECT_EQ(c.get("expiry-alert-logs", {}, *manager).data().value("stats").toObject().value("alert_created").toString().toInt(),
              created);
    const HttpReply emails = c.get("expiry-alert-logs", {{"event_type", "email_sent"}}, *manager);
    const QJsonArray items = emails.data().value("items").toArray();
    // Needed before the loop, which would pass without checking anything on an empty list.
    ASSERT_FALSE(items.isEmpty());
    for (const QJsonValue& v : items) EXPECT_EQ(v.toObject().value("event_type").toString(), "email_sent");
    // The other owner's journal must not show this lot.
    for (const QJsonValue& v : c.get("expiry-alert-logs", {}, *second).data().value("items").toArray())
        EXPECT_NE(v.toObject().value("lot_number").toString(), "C-0931");
}

TEST_F(NotificationsBackendTest, PushTestNeedsATokenAndFilesANotificationForTheOwner) {
    BackendClient c = client();
    // Registered without a push token, so it must be listed but cannot receive a push.
    ASSERT_TRUE(c.post("profil", {{"action", "register_device"}, {"device_id", "desk-test"}, {"platform", "desktop"},
                                  {"device_type", "Corvanta Desktop"}}, *manager).success());
    const HttpReply list = c.get("push-notifications", {}, *manager);
    ASSERT_TRUE(list.success()) << list.body.toStdString();
    EXPECT_GE(list.data().value("stats").toObject().value("with_push").toInt(), 1);
    // The loop keeps the last device id of each kind, and 0 means that none was seen. The test
    // needs one of each.
    qint64 withToken = 0, withoutToken = 0;
    bool desktopListed = false;
    for (const QJsonValue& v : list.data().value("devices").toArray()) {
        const QJsonObject d = v.toObject();
        (d.value("push_token").toString().isEmpty() ? withoutToken : withToken) = d.value("id").toInteger();
        if (d.value("device_id").toString() == u"desk-test") desktopListed = true;
    }
    EXPECT_TRUE(desktopListed) << "the desktop the manager registered";
    ASSERT_GT(withToken, 0);
    ASSERT_GT(withoutToken, 0);

    // Other tests may leave unread notices behind, so the check is for one more than before and
    // not for a fixed number.
    const int before = c.get("notifications-crud", {{"unread_count", "1"}}, *manager).data().value("unread").toInt();
    const HttpReply sent = c.post("push-notifications", {{"action", "test"}, {"device_id", withToken}, {"title", "Test Corvanta"},
                                                         {"message", "Notification push de test"}}, *manager);
    EXPECT_TRUE(sent.success()) << sent.body.toStdString();
    EXPECT_EQ(c.get("notifications-crud", {{"unread_count", "1"}}, *manager).data().value("unread").toInt(), before + 1);

    // The manager's own device, but with no token to send to: the request is understood and
    // refused.
    EXPECT_EQ(c.post("push-notifications", {{"action", "test"}, {"device_id", withoutToken}}, *manager).status, 422);
    // The token is there, yet the device does not belong to this account, so it is answered as not
    // found.
    EXPECT_EQ(c.post("push-notifications", {{"action", "test"}, {"device_id", withToken}}, *second).status, 404);
}

} // namespace
