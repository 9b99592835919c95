// The desktop poller, the local inbox and the hand-off of a clicked
// notification, against the fake backend with a recording notifier.
#include "api/api_fixture.h"
#include "app/pages/notifications/push_notification_service.h"
#include "app/app_routes.h"
#include "app/app_service_hooks.h"
#include "app/registry/screen_registry.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "core/prefs/preferences.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "services/notifications/desktop_notifier.h"
#include "services/notifications/push_notification_inbox.h"

#include <QJsonArray>
#include <QWidget>

namespace {

// Records every toast; refuses those whose title is in `refuse`.
class RecordingNotifier : public DesktopNotifier {
public:
    struct Toast {
        qint64 id;
        QString title, body, payload;
    };
    void initialize(const Identity& identity) override { initialized = identity; }
    // Records before answering, so a refused toast is in the list as well. The answer is given
    // synchronously, and shown may be empty.
    void show(qint64 id, const QString& title, const QString& body, const QString& payload, Shown shown) override {
        toasts.append({id, title, body, payload});
        if (shown) shown(!refuse.contains(title));
    }
    std::optional<Identity> initialized;
    QList<Toast> toasts;
    QStringList refuse;
};

// Wraps items in the envelope of a one-page list answer. Its unread figure is just the number of
// items, apart from the count served for unread_count=1.
QJsonObject notificationsPage(const QJsonArray& items) {
    return {{"success", true}, {"data", QJsonObject{{"items", items}, {"unread", items.size()}, {"total_pages", 1}}}};
}

// Gives each test a signed-in employee 7 of enterprise 1, freshly reset notification services and
// a notifier that records instead of displaying. The tests steer the backend by changing items and
// unread between polls.
class NotificationServicesTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        auto n = std::make_unique<RecordingNotifier>();
        // The raw pointer is taken before the move, because install takes over ownership; it may
        // be used until TearDown installs nullptr.
        notifier = n.get();
        DesktopNotifier::install(std::move(n));
        // Both services are singletons, so ids already seen or a click still waiting would
        // otherwise leak in from the previous test.
        DesktopNotificationPollService::instance().resetForTesting();
        PushNotificationService::instance().resetForTesting();
        signedInAs(QStringLiteral("PHPSESSID=s1"));
        ApiService::instance().enterpriseId = 1;
        ApiService::instance().employeeId = 7;
        // The handler reads items and unread when a request arrives, so a change made by a test
        // shows at the next poll without registering the handler again.
        backend.on("GET", "/api/notifications-crud.php", [this](const RecordedRequest& r) {
            if (r.queryValue("unread_count") == "1")
                return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", unread}}}});
            return FakeResponse::json(notificationsPage(items));
        });
    }
    void TearDown() override {
        // The services are reset while the notifier is still installed, and the base fixture is
        // taken down last, as it was set up first.
        DesktopNotificationPollService::instance().resetForTesting();
        PushNotificationService::instance().resetForTesting();
        DesktopNotifier::install(nullptr);
        ApiFixture::TearDown();
    }
    // Initialising also runs the first poll before done is called, so whatever items holds at this
    // moment becomes the baseline and raises no toast.
    void start() {
        ASSERT_TRUE(awaitDoneWith([](auto done) { DesktopNotificationPollService::instance().initialize({}, done); }));
    }
    // Runs one poll and waits for its end, so tests do not depend on the 45 second interval.
    void pollOnce() {
        ASSERT_TRUE(awaitDoneWith([](auto done) { DesktopNotificationPollService::instance().pollForTesting(done); }));
    }
    // The ids are stored as text; a preference that was never written reads as an empty list.
    static QStringList storedSeen() {
        return Preferences::instance().getStringList(DesktopNotificationPollService::seenIdsKey).value_or(QStringList{});
    }

    // Owned by DesktopNotifier once SetUp has installed it.
    RecordingNotifier* notifier = nullptr;
    QJsonArray items;
    int unread = 0;
};

TEST_F(NotificationServicesTest, FirstPollOnlyRecordsTheIdsThenNewOnesAreShownAndFiled) {
    // The ids come as numbers and as text; both forms must end up in the same set.
    items = {QJsonObject{{"id", 3}, {"title", "A"}}, QJsonObject{{"id", "12"}, {"title", "B"}}, QJsonObject{{"id", 5}, {"title", "C"}}};
    unread = 3;
    start();
    const QList<RecordedRequest> calls = backend.requestsTo("/api/notifications-crud.php");
    // One poll makes two requests: the unread list first, then the unread count.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].query.toString(), "page=1&per_page=20&sync_inventory=1&status=unread");
    EXPECT_EQ(calls[1].query.toString(), "unread_count=1");
    EXPECT_TRUE(notifier->toasts.isEmpty());
    EXPECT_TRUE(PushNotificationInbox::list().isEmpty());
    // Sorted by number, largest first: 12, 5, 3. Sorted as text, 12 would come last.
    EXPECT_EQ(storedSeen(), (QStringList{"12", "5", "3"}));
    EXPECT_TRUE(DesktopNotificationPollService::instance().getDiagnostic().value("baseline_ready").toBool());
    ASSERT_TRUE(notifier->initialized);
    EXPECT_EQ(notifier->initialized->appUserModelId, "com.corvanta2026.corvanta");

    const QJsonObject data{{"route", "product_detail"}, {"route_params", QJsonObject{{"product_id", 4}}}};
    // Id 20 is not in the baseline, so it alone counts as new. The blanks around its title must be
    // gone in the toast.
    items.prepend(QJsonObject{{"id", 20}, {"title", " Rupture "}, {"message", "Thé vert"}, {"data", data}});
    unread = 4;
    pollOnce();
    // The second poll gets the same items, yet the toast count below stays at 1, since 20 was
    // remembered by the first.
    pollOnce();
    ASSERT_EQ(notifier->toasts.size(), 1);
    EXPECT_EQ(notifier->toasts[0].id, 20);
    EXPECT_EQ(notifier->toasts[0].title, "Rupture");
    // The payload is the item's data object as JSON text, which a click hands back; the inbox
    // entry holds the same object.
    EXPECT_EQ(QJsonDocument::fromJson(notifier->toasts[0].payload.toUtf8()).object(), data);
    const QList<QJsonObject> inbox = PushNotificationInbox::list();
    ASSERT_EQ(inbox.size(), 1);
    EXPECT_EQ(inbox[0].value("data").toObject(), data);
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 1);
    // The server's count covers all four unread items, while the local inbox counts just the one
    // filed here.
    EXPECT_EQ(ApiService::instance().unreadNotificationCount, 4);
    EXPECT_EQ(storedSeen().first(), "20");
}

TEST_F(NotificationServicesTest, RefusedToastStillReachesTheInboxAndThePollGoesOn) {
    // Started with no items, so the baseline is empty and both items added next are new.
    start();
    items = {QJsonObject{{"id", 8}, {"title", "Refusé"}}, QJsonObject{{"id", 9}, {"title", "Montré"}}};
    unread = 2;
    notifier->refuse = {"Refusé"};
    backend.clearRequests();
    pollOnce();
    // Two, because the recorder notes a toast before refusing it. The refused one must not stop
    // the one after it.
    EXPECT_EQ(notifier->toasts.size(), 2);
    EXPECT_EQ(PushNotificationInbox::list().size(), 2);
    // The refused id is stored as seen as well, so it is not offered again at the next poll.
    EXPECT_EQ(storedSeen(), (QStringList{"9", "8"}));
    // The count request closes the poll, which shows that the refusal did not cut it short.
    EXPECT_EQ(backend.requestsTo("/api/notifications-crud.php").last().queryValue("unread_count"), "1");
}

TEST_F(NotificationServicesTest, ItemIdsAndTitlesDecideWhatIsShown) {
    start();
    // The first four have no positive integer id and are skipped whole. The last two have usable
    // ids and differ in their texts: 30 lacks title and message, 31 has both but empty.
    items = {QJsonObject{{"id", "0"}, {"title", "zero"}}, QJsonObject{{"id", -3}, {"title", "negative"}},
             QJsonObject{{"id", "x"}, {"title", "text"}},  QJsonObject{{"title", "none"}},
             QJsonObject{{"id", 30}},                       QJsonObject{{"id", 31}, {"title", ""}, {"message", ""}}};
    pollOnce();
    const QSet<qint64>& seen = DesktopNotificationPollService::instance().seenIds();
    // 31 is remembered although nothing is shown for it.
    EXPECT_EQ(seen, (QSet<qint64>{30, 31}));
    // No title or message at all: a toast under the program's name; both empty: nothing.
    ASSERT_EQ(notifier->toasts.size(), 1);
    EXPECT_EQ(notifier->toasts[0].title, "Corvanta");
    EXPECT_EQ(notifier->toasts[0].body, "");
    ASSERT_EQ(PushNotificationInbox::list().size(), 1);
    EXPECT_EQ(PushNotificationInbox::list()[0].value("title").toString(), "Corvanta");
    // An item without data gets a payload built from its own fields: the missing title and message
    // become null and the type falls back to "system".
    EXPECT_EQ(QJsonDocument::fromJson(notifier->toasts[0].payload.toUtf8()).object(),
              (QJsonObject{{"title", QJsonValue::Null}, {"message", QJsonValue::Null}, {"type", "system"}}));
}

TEST_F(NotificationServicesTest, StoredIdsLoadTolerantlyAndSaveTheLargest) {
    // What lies in the preferences before the start, and what is there after the first poll.
    struct Case { QJsonArray stored; QStringList saved; };
    QJsonArray many;
    QStringList largest;
    for (int i = 1; i <= 250; ++i) many.append(QString::number(i));
    // Runs from 250 down to 51, so 200 ids are kept and the smallest 50 of the 250 are dropped.
    for (int i = 250; i > 50; --i) largest << QString::number(i);
    // "abc" is not a number and disappears at the next save, while its neighbours survive.
    const QList<Case> cases = {{{"12", "abc", "7"}, {"12", "7"}}, {many, largest}, {{}, {}}};
    for (const Case& c : cases) {
        // The reset comes before the value is written, so that start() loads this case's ids and
        // not those held in memory from the case before.
        DesktopNotificationPollService::instance().resetForTesting();
        Preferences::instance().setValue(DesktopNotificationPollService::seenIdsKey, c.stored);
        start();
        EXPECT_EQ(storedSeen(), c.saved);
    }
    EXPECT_EQ(DesktopNotificationPollService::instance().seenIds().size(), 0);
}

TEST_F(NotificationServicesTest, DiagnosticBeforeStart) {
    // The diagnostic can be asked before initialize and then reports an empty, unready state.
    const QJsonObject d = DesktopNotificationPollService::instance().getDiagnostic();
    EXPECT_FALSE(d.value("baseline_ready").toBool());
    EXPECT_EQ(d.value("seen_count").toInt(), 0);
    EXPECT_EQ(d.value("poll_interval_sec").toInt(), 45);
    EXPECT_EQ(d.value("mode").toString(), "desktop_poll");
}

TEST_F(NotificationServicesTest, WithoutSessionThePollAsksNothingAndEndsTheBaseline) {
    // The stored session goes first and the client is restarted after it, so that it comes up with
    // none; the requests are cleared last, so that only those of start() are counted.
    SecureSessionStorage::instance().resetForTesting();
    restartClient();
    backend.clearRequests();
    start();
    EXPECT_EQ(backend.countOf("/api/notifications-crud.php"), 0);
    // The baseline counts as done even though no list was fetched; initialisation must not hang
    // for lack of a session.
    EXPECT_TRUE(DesktopNotificationPollService::instance().baselineReady());
}

TEST_F(NotificationServicesTest, InboxKeepsTheNewestHundredTwentyAndReadsTolerantly) {
    // Adds t0 to t120, one more than the limit of 120, so the oldest, t0, falls out.
    for (int i = 0; i < 121; ++i) PushNotificationInbox::add(QStringLiteral("t%1").arg(i), "m", {});
    QList<QJsonObject> all = PushNotificationInbox::list();
    ASSERT_EQ(all.size(), 120);
    EXPECT_EQ(all.first().value("title").toString(), "t120");
    EXPECT_EQ(all.last().value("title").toString(), "t1");
    // Entries added in quick succession still need ids of their own, as markRead finds an entry by
    // its id.
    EXPECT_NE(all[0].value("id"), all[1].value("id"));
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 120);

    // A blank title is replaced by the program's name as long as there is a message.
    PushNotificationInbox::add("  ", "x", {});
    EXPECT_EQ(PushNotificationInbox::list().first().value("title").toString(), "Corvanta");
    PushNotificationInbox::add(" ", " ", {});
    // With both texts blank nothing is added, so the entry with message "x" is still the first.
    EXPECT_EQ(PushNotificationInbox::list().first().value("message").toString(), "x");

    const QString key = PushNotificationInbox::currentKey();
    // The bare 3 is no object and is skipped, which leaves three entries. The text "1" does not
    // count as read: two are unread, and marking "a" brings that down to one.
    Preferences::instance().setString(key, R"([{"id":"a","is_read":"1"},{"id":"b","is_read":1},{"id":"c"},3])");
    // The preference was written directly, past the inbox, so the unread count has to be worked
    // out again.
    PushNotificationInbox::refreshUnreadCount();
    EXPECT_EQ(PushNotificationInbox::list().size(), 3);
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 2);
    PushNotificationInbox::markRead("a");
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 1);
    PushNotificationInbox::markRead("unknown");
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 1);

    // An unreadable store counts as empty, and the next add replaces it with a valid list.
    Preferences::instance().setString(key, "not json");
    EXPECT_TRUE(PushNotificationInbox::list().isEmpty());
    PushNotificationInbox::add("one", "", {});
    EXPECT_EQ(PushNotificationInbox::list().size(), 1);
    Preferences::instance().setString(key, "");
    PushNotificationInbox::markAllRead();
    EXPECT_EQ(Preferences::instance().getString(key).value_or(""), "[]");
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 0);
}

TEST_F(NotificationServicesTest, InboxBelongsToTheUserAndEnterpriseSignedIn) {
    // Filed under employee 7 of enterprise 1. Changing any part of that identity below must hide
    // the entry, not delete it.
    PushNotificationInbox::add("for employee 7", "", {});
    ApiService::instance().employeeId = 8;
    EXPECT_TRUE(PushNotificationInbox::list().isEmpty());
    ApiService::instance().employeeId = 7;
    ApiService::instance().enterpriseId = 2;
    EXPECT_TRUE(PushNotificationInbox::list().isEmpty());
    ApiService::instance().userType = QStringLiteral("platform_user");
    EXPECT_TRUE(PushNotificationInbox::list().isEmpty());
    ApiService::instance().userType.reset();
    ApiService::instance().enterpriseId = 1;
    // Back under the first identity the entry is there again, so the switches left its store
    // alone.
    ASSERT_EQ(PushNotificationInbox::list().size(), 1);
}

TEST_F(NotificationServicesTest, AnOperatorPollsTheConsoleAndKeepsAnInboxOfTheirOwn) {
    ApiService::instance().userType = QStringLiteral("platform_user");
    ApiService::instance().platformUserId = 3;
    // Captured by reference, so the handler serves whatever the list holds at the time of the
    // request.
    QJsonArray console;
    backend.on("GET", "/api/platform-notifications.php",
               [&](const RecordedRequest&) { return FakeResponse::json(notificationsPage(console)); });
    // The console is still empty here, which gives operator 3 an empty baseline; id 5 is then new
    // to them and is filed.
    start();
    console = {QJsonObject{{"id", 5}, {"title", "Nouveau ticket : Démo"},
                           {"data", QJsonObject{{"route", "platform_support_ticket"}}}}};
    pollOnce();
    // The shops' endpoint, which refuses operators, is never asked.
    EXPECT_EQ(backend.countOf("/api/notifications-crud.php"), 0);
    EXPECT_EQ(backend.requestsTo("/api/platform-notifications.php").last().queryValue("status"), "unread");
    ASSERT_EQ(PushNotificationInbox::list().size(), 1);
    EXPECT_EQ(PushNotificationInbox::unreadCount(), 1);
    // Another operator on this machine sees none of the first one's inbox; what waits for them
    // on the server is filed in their own at their first poll, without a toast.
    ApiService::instance().platformUserId = 4;
    EXPECT_TRUE(PushNotificationInbox::list().isEmpty());
    // Remembered so that the next poll can be shown to file an entry without adding a toast.
    const qsizetype toasts = notifier->toasts.size();
    pollOnce();
    ASSERT_EQ(PushNotificationInbox::list().size(), 1);
    EXPECT_EQ(PushNotificationInbox::list()[0].value("title").toString(), "Nouveau ticket : Démo");
    // The filed data also carries the server's id under notification_id, beside the route.
    EXPECT_EQ(PushNotificationInbox::list()[0].value("data").toObject().value("notification_id").toInteger(), 5);
    EXPECT_EQ(notifier->toasts.size(), toasts);
    // Operator 4 now has a baseline holding 5, so 6 is the one new item, and it goes to the front
    // of the inbox.
    console.prepend(QJsonObject{{"id", 6}, {"title", "Paiement échoué"}});
    pollOnce();
    ASSERT_EQ(PushNotificationInbox::list().size(), 2);
    EXPECT_EQ(PushNotificationInbox::list()[0].value("title").toString(), "Paiement échoué");
    ApiService::instance().platformUserId = 3;
    // Operator 3 still has one entry: 6 was filed for operator 4, who was signed in when the poll
    // ran.
    EXPECT_EQ(PushNotificationInbox::list().size(), 1);
    ApiService::instance().userType.reset();
}

TEST_F(NotificationServicesTest, PayloadMapping) {
    struct Case { QJsonObject payload, expected; };
    const QJsonObject inner{{"title", "T"}, {"route", "help"}};
    // Four shapes of payload. A nested data object is kept as it is and supplies the title. With a
    // route at the top level, only routing keys go into data, so "extra" is lost, while body
    // becomes message and ui_type becomes type. With neither, the whole payload becomes data.
    const QList<Case> cases = {
        {{{"data", inner}}, {{"title", "T"}, {"message", QJsonValue::Null}, {"type", "system"}, {"data", inner}}},
        {{{"route", "invoices"}, {"route_params", QJsonObject{{"invoice_id", 42}}}},
         {{"title", QJsonValue::Null}, {"message", QJsonValue::Null}, {"type", "system"},
          {"data", QJsonObject{{"route", "invoices"}, {"route_params", QJsonObject{{"invoice_id", 42}}}}}}},
        {{{"route", "help"}, {"body", "B"}, {"ui_type", "stock"}, {"extra", 1}},
         {{"title", QJsonValue::Null}, {"message", "B"}, {"type", "stock"}, {"data", QJsonObject{{"route", "help"}, {"ui_type", "stock"}}}}},
        {{{"title", "X"}, {"kind", 2}}, {{"title", "X"}, {"message", QJsonValue::Null}, {"type", "system"}, {"data", QJsonObject{{"title", "X"}, {"kind", 2}}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PushNotificationService::mapPushDataToNotification(c.payload), c.expected) << QJsonDocument(c.payload).toJson().toStdString();
}

TEST_F(NotificationServicesTest, ClickBeforeAnyHomeWaitsAndTheLaterReplacesIt) {
    auto& service = PushNotificationService::instance();
    ASSERT_TRUE(awaitDoneWith([](auto done) { PushNotificationService::instance().initialize(done); }));
    // Neither broken JSON nor an array yields an object, so no click is held back for later.
    emit notifier->activated("not json");
    emit notifier->activated("[1]");
    EXPECT_FALSE(service.hasPendingOpen());
    emit notifier->activated(R"({"route":"help"})");
    // There is a single waiting place: this click replaces the one for "help".
    emit notifier->activated(R"({"route":"invoices","route_params":{"invoice_id":42}})");
    // The operator console takes it through its hook.
    AppRoutes::installConsoleNotificationHooks();
    const auto taken = PlatformConsoleHooks::instance().takePendingOpenData();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->value("route").toString(), "invoices");
    // Taking the click through the hook empties the place, so the same click cannot be opened
    // twice.
    EXPECT_FALSE(service.takePendingOpenData());
    // The hooks are process-wide and would otherwise stay installed for later tests.
    PlatformConsoleHooks::resetForTesting();
    AppServiceHooks::resetForTesting();
}

TEST_F(NotificationServicesTest, PendingInvoiceOpensAtHomeStartThenTheCountIsRefreshed) {
    ApiService::instance().applyPermissions(QJsonObject{{"invoices.view", true}}, 7, false, std::nullopt);
    qint64 opened = 0;
    // Keeps the page's done callback, so that the test decides when the invoice page closes.
    RouteDone close;
    ScreenRegistry::route(Routes::invoiceDetail, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone done) {
                              opened = id;
                              close = done;
                          }));
    ASSERT_TRUE(awaitDoneWith([](auto done) { PushNotificationService::instance().initialize(done); }));
    // No home exists yet, so the click waits. The route "invoices" together with an invoice_id
    // leads to the invoice's detail page, not to a list.
    emit notifier->activated(R"({"route":"invoices","route_params":{"invoice_id":42}})");
    QWidget home;
    home.show();
    bool finished = false;
    // Cleared so that the request checked at the end belongs to this opening.
    backend.clearRequests();
    PushNotificationService::instance().consumePendingOpen(&home, [&] { finished = true; });
    EXPECT_EQ(opened, 42);
    // The page is open but not closed, so the callback must still be waiting.
    EXPECT_FALSE(finished);
    close(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return finished; }, 8000));
    // The unread count is asked again after the page has closed, as reading may have changed it.
    EXPECT_EQ(backend.last().queryValue("unread_count"), "1");
    // The handler refers to locals of this test and must be gone before they are.
    ScreenRegistry::unroute(Routes::invoiceDetail);
}

TEST_F(NotificationServicesTest, DeviceIsRegisteredOnlyOnceStarted) {
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    // Before initialize the sync sends nothing, yet it still calls done, so callers are not left
    // waiting.
    ASSERT_TRUE(awaitDoneWith([](auto done) { PushNotificationService::instance().syncTokenWithBackend(nullptr, done); }));
    EXPECT_EQ(backend.countOf("/api/profil.php"), 0);
    ASSERT_TRUE(awaitDoneWith([](auto done) { PushNotificationService::instance().initialize(done); }));
    ASSERT_TRUE(awaitDoneWith([](auto done) { PushNotificationService::instance().syncTokenWithBackend(nullptr, done); }));
    EXPECT_EQ(backend.countOf("/api/profil.php"), 1);
}

} // namespace
