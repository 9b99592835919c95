/*
 * Checks three groups of calls against the scripted backend: roles with leave and time entries,
 * notifications with alerts, and the activity journal. Plain request and answer pairs run as a
 * wire table; the rest script a reply, make the call and compare backend.last() by hand. Scripting
 * a route again replaces its reply, which lets one test lead a call through success and failure.
 * The notification tests also follow unreadNotificationCount, which reads and read marks change as
 * a side effect, so the order of their steps matters.
 */
#include "org_api_fixture.h"

#include "services/api/journal_api.h"
#include "services/api/notifications_api.h"
#include "services/api/roles_api.h"

namespace {

using Action = std::function<void(ApiActionResult)>;

// ---------------------------------------------------------------- roles, leave, time entries

class RolesApiTest : public OrgApiTest {
protected:
    ApiActionResult act(const std::function<void(Action)>& start) { return await<ApiActionResult>(start); }
};

// Covers the requests of the role, leave and clock calls in one table. Rows without checks of
// their own still test something, because runWireTable compares the request they send.
TEST_F(RolesApiTest, EveryOperation) {
    const QList<WireCase> table = {
        {"roles", Wire::read("/api/roles.php"),
         answer(R"({"success":true,"data":{"roles":[{"id":4,"name":"Vendeur","slug":"seller","permissions":{"sales.view":true}}],
                    "permission_labels":{"sales.view":"Voir les ventes","stock.count":12}}})"),
         [&] {
             auto r = await<FetchResult<RolesListData>>([&](auto cb) { RolesApi::fetchRolesWithError(&receiver, cb); });
             ASSERT_TRUE(r.data);
             EXPECT_EQ(r.data->roles.size(), 1);
             EXPECT_EQ(r.data->permissionLabels.value("sales.view"), "Voir les ventes");
             // A label that arrives as the number 12 is kept as the text "12" and not dropped.
             EXPECT_EQ(r.data->permissionLabels.value("stock.count"), "12");
         }},
        {"permissions", Wire::write("/api/roles.php", obj(R"({"role_id":4,"permissions":{"sales.view":true,"sales.cancel":false}})")),
         answer(R"({"success":true,"message":"Droits enregistrés"})"),
         [&] {
             auto r = act([&](Action cb) {
                 // The permissions come first and the role id second. A false entry is sent too,
                 // so a right that was taken away reaches the backend explicitly.
                 RolesApi::saveRolePermissions({{"sales.view", true}, {"sales.cancel", false}}, 4, &receiver, cb);
             });
             EXPECT_EQ(r.message, "Droits enregistrés");
         }},
        {"leave requests", Wire::read("/api/leave-requests.php"),
         answer(R"({"success":true,"data":{"items":[{"id":3,"status":"pending"}],"can_manage":true}})"),
         [&] {
             // This result holds its fields directly, with no optional data around them, so a
             // caller tells failure from an empty list by error alone.
             auto r = await<LeaveRequestsResult>([&](auto cb) { RolesApi::fetchLeaveRequestsWithError(&receiver, cb); });
             EXPECT_EQ(r.items.size(), 1);
             EXPECT_TRUE(r.canManage);
         }},
        {"leave request",
         Wire::write("/api/leave-requests.php", obj(R"({"action":"create","type":"vacation","start_date":"2026-12-20","end_date":"2026-12-24"})")),
         answer(R"({"success":true,"message":"Demande envoyée"})"),
         [&] {
             // The spaces around the first date are absent from the expected body, so the call
             // trims it. The type "vacation" is not an argument either; the call fills it in.
             auto r = act([&](Action cb) { RolesApi::createLeaveRequest(" 2026-12-20 ", "2026-12-24", &receiver, cb); });
             EXPECT_EQ(r.message, "Demande envoyée");
         }},
        {"rejection", Wire::write("/api/leave-requests.php", obj(R"({"action":"reject","id":3})")), answer(R"({"success":true})"),
         [&] { act([&](Action cb) { RolesApi::reviewLeaveRequest(3, false, &receiver, cb); }); }},
        {"time entries", Wire::read("/api/time-entries.php", {{"page", "1"}}),
         answer(R"({"success":true,"data":{"items":[{"id":1},{"id":2}],"open_entry":{"id":"2","clock_in":"08:00"},"total":"7"}})"),
         [&] {
             // The call takes no page argument, yet the expected request carries page=1.
             auto r = await<TimeEntriesResult>([&](auto cb) { RolesApi::fetchTimeEntriesWithError(&receiver, cb); });
             EXPECT_EQ(r.items.size(), 2);
             ASSERT_TRUE(r.openEntry);
             EXPECT_EQ(r.openEntry->value("clock_in").toString(), "08:00");
             // The total arrives as the text "7" and is read as a number.
             EXPECT_EQ(r.total, 7);
         }},
        {"clock in", Wire::write("/api/time-entries.php", obj(R"({"action":"clock_in"})")), answer(R"({"success":true,"message":"Bonjour"})"),
         [&] { EXPECT_EQ(act([&](Action cb) { RolesApi::clockIn(&receiver, cb); }).message, "Bonjour"); }},
        {"clock out", Wire::write("/api/time-entries.php", obj(R"({"action":"clock_out","entry_id":2,"break_minutes":0})")),
         answer(R"({"success":true})"), [&] { act([&](Action cb) { RolesApi::clockOut(2, &receiver, cb); }); }},
        {"clock out without an entry", Wire::write("/api/time-entries.php", obj(R"({"action":"clock_out","break_minutes":0})")),
         answer(R"({"success":false,"error":"Aucun pointage ouvert"})"),
         [&] {
             // Without an entry the entry_id key is left out and not sent as null, while
             // break_minutes goes out as 0 in both forms.
             auto r = act([&](Action cb) { RolesApi::clockOut(std::nullopt, &receiver, cb); });
             EXPECT_EQ(r.error, "Aucun pointage ouvert");
         }},
    };
    runWireTable(table);
}

// Covers how lenient each read is and what it reports on failure. The calls differ here: a refusal
// without a text is an error for roles but not for leave requests.
TEST_F(RolesApiTest, ReadRulesAndFailures) {
    backend.on("GET", "/api/roles.php", answer(R"({"success":false})"));
    EXPECT_EQ(await<FetchResult<RolesListData>>([&](auto cb) { RolesApi::fetchRolesWithError(&receiver, cb); }).error,
              "Erreur");
    // The roles key is missing and the labels come as [], yet the read succeeds; the list stands
    // for an empty map.
    backend.on("GET", "/api/roles.php", answer(R"({"success":true,"data":{"permission_labels":[]}})"));
    auto roles = await<FetchResult<RolesListData>>([&](auto cb) { RolesApi::fetchRolesWithError(&receiver, cb); });
    ASSERT_TRUE(roles.data);
    EXPECT_TRUE(roles.data->permissionLabels.isEmpty());

    // Scripts one reply and reads it back at once, so each check below works on a fresh answer.
    auto leave = [&](FakeResponse reply) {
        backend.on("GET", "/api/leave-requests.php", std::move(reply));
        return await<LeaveRequestsResult>([&](auto cb) { RolesApi::fetchLeaveRequestsWithError(&receiver, cb); });
    };
    auto l = leave(answer(R"({"success":true,"data":{"items":[],"can_manage":"true"}})"));
    EXPECT_FALSE(l.canManage) << "a right: only true";
    // A refusal gives no error and an empty list, and the data sent along is not used: the item is
    // dropped and can_manage stays false although the answer says true.
    l = leave(answer(R"({"success":false,"data":{"items":[{"id":1}],"can_manage":true}})"));
    EXPECT_FALSE(l.error);
    EXPECT_TRUE(l.items.isEmpty());
    EXPECT_FALSE(l.canManage);
    EXPECT_EQ(leave(html("<html>500</html>", 500)).error, "Erreur réseau");

    struct Total {
        const char* json;
        qint64 total;
    };
    // A whole number counts, either as a number or as its text. 12.5 is not rounded to 12, and
    // "12.0" is not accepted as whole; both give 0, as null does.
    for (const Total& t : {Total{"12", 12}, Total{"\"12\"", 12}, Total{"12.5", 0}, Total{"\"12.0\"", 0}, Total{"null", 0}}) {
        SCOPED_TRACE(t.json);
        // The value is pasted in as raw JSON, which is why the text cases bring their own escaped
        // quotes. The pointer from constData stays valid for this statement, and answer copies the
        // bytes.
        backend.on("GET", "/api/time-entries.php",
                   answer(QByteArray(R"({"success":true,"data":{"open_entry":null,"total":)").append(t.json).append("}}").constData()));
        auto r = await<TimeEntriesResult>([&](auto cb) { RolesApi::fetchTimeEntriesWithError(&receiver, cb); });
        EXPECT_EQ(r.total, t.total);
        EXPECT_FALSE(r.openEntry);
    }

    withoutSession();
    auto r = await<TimeEntriesResult>([&](auto cb) { RolesApi::fetchTimeEntriesWithError(&receiver, cb); });
    EXPECT_EQ(r.error, "Session expirée");
}

// ---------------------------------------------------------------- notifications and alerts

class NotificationsApiTest : public OrgApiTest {
protected:
    FetchResult<NotificationsListData> page(int p, const QString& status) {
        return await<FetchResult<NotificationsListData>>(
            [&](auto cb) { NotificationsApi::fetchNotificationsWithError(p, status, &receiver, cb); });
    }
    // Scripts the reply and reads the chart in one step. The chart kind is fixed to "types", so
    // the tests vary the answer alone.
    NotificationChartResult chart(FakeResponse reply) {
        backend.on("GET", "/api/notifications-charts.php", std::move(reply));
        return await<NotificationChartResult>(
            [&](auto cb) { NotificationsApi::fetchNotificationChart("types", &receiver, cb); });
    }
    ApiActionResult act(const std::function<void(Action)>& start) { return await<ApiActionResult>(start); }
};

// Each successful page replaces the shared unread count, and a failed one leaves it alone. The
// checks build on each other: the 5 from the first read must survive the refusal before the last
// read resets it.
TEST_F(NotificationsApiTest, PagesKeepTheUnreadCount) {
    backend.on("GET", "/api/notifications-crud.php",
               answer(R"({"success":true,"data":{"items":[{"id":1,"title":"Stock bas"}],"unread":"5","total_pages":"0","total":1}})"));
    auto r = page(1, "unread");
    // The first unread page carries sync_inventory and a status. Further down, page 2 of "all"
    // sends neither, so "all" means no status parameter.
    expectWire(backend.last(), Wire::read("/api/notifications-crud.php",
                                          {{"page", "1"}, {"per_page", "20"}, {"sync_inventory", "1"}, {"status", "unread"}}));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->items.size(), 1);
    // A total of "0" is kept as 0, whereas a missing total_pages reads as 1 in the last step of
    // this test.
    EXPECT_EQ(r.data->totalPages, 0);
    // The count is not part of the returned page; the read stores it on the client, here from the
    // text "5".
    EXPECT_EQ(api().unreadNotificationCount, 5);

    backend.on("GET", "/api/notifications-crud.php", answer(R"({"success":false,"error":"Indisponible"})"));
    EXPECT_EQ(page(2, "all").error, "Indisponible");
    expectWire(backend.last(), Wire::read("/api/notifications-crud.php", {{"page", "2"}, {"per_page", "20"}}));
    EXPECT_EQ(api().unreadNotificationCount, 5) << "a failed read leaves the count";
    backend.on("GET", "/api/notifications-crud.php", answer(R"({"success":false})"));
    EXPECT_EQ(page(2, "read").error, "Erreur");

    backend.on("GET", "/api/notifications-crud.php", answer(R"({"success":true,"data":{"items":[]}})"));
    r = page(3, "read");
    EXPECT_EQ(r.data->totalPages, 1);
    EXPECT_EQ(api().unreadNotificationCount, 0) << "no unread count means none";
}

// Follows one counter through 2, 1, 1, 0, 0 and then 3 to 0. Each step starts from the value the
// former left, so moving a step changes the expected numbers.
TEST_F(NotificationsApiTest, ReadMarksMoveTheCount) {
    // Set by hand, so that no page has to be read first.
    api().unreadNotificationCount = 2;
    backend.on("POST", "/api/notifications-crud.php", answer(R"({"success":true,"message":"Lue"})"));
    auto r = act([&](Action cb) { NotificationsApi::markNotificationRead(9, &receiver, cb); });
    expectWire(backend.last(), Wire::write("/api/notifications-crud.php", obj(R"({"action":"mark_read","id":9})")));
    // Marking one entry drops the backend's text "Lue", while marking all passes its message on.
    EXPECT_FALSE(r.message);
    EXPECT_EQ(api().unreadNotificationCount, 1);

    // The number 1 is not the boolean true, so this answer does not count as a success and the
    // count stays at 1.
    backend.on("POST", "/api/notifications-crud.php", answer(R"({"success":1})"));
    act([&](Action cb) { NotificationsApi::markNotificationRead(9, &receiver, cb); });
    EXPECT_EQ(api().unreadNotificationCount, 1) << "only a real success lowers the count";

    backend.on("POST", "/api/notifications-crud.php", answer(R"({"success":true,"message":"Tout est lu"})"));
    r = act([&](Action cb) { NotificationsApi::markAllNotificationsRead(&receiver, cb); });
    expectWire(backend.last(), Wire::write("/api/notifications-crud.php", obj(R"({"action":"mark_all"})")));
    EXPECT_EQ(r.message, "Tout est lu");
    EXPECT_EQ(api().unreadNotificationCount, 0);
    act([&](Action cb) { NotificationsApi::markNotificationRead(1, &receiver, cb); });
    EXPECT_EQ(api().unreadNotificationCount, 0) << "never below zero";

    // The count follows the answer even when the screen that asked is gone.
    api().unreadNotificationCount = 3;
    // The delay keeps the reply in flight until the block below has ended and destroyed the
    // receiver.
    backend.on("POST", "/api/notifications-crud.php", answer(R"({"success":true})").after(100));
    bool called = false;
    {
        // The receiver lives for this block only. Its end must silence the callback without
        // stopping the update of the count.
        QObject screen;
        NotificationsApi::markAllNotificationsRead(&screen, [&](ApiActionResult) { called = true; });
    }
    // No callback will come, so the test waits for the count itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return api().unreadNotificationCount == 0; }, 5000));
    // Leaves time for a callback delivered by mistake; checking at once could miss it.
    settle();
    EXPECT_FALSE(called);
}

TEST_F(NotificationsApiTest, Charts) {
    // Chart answers carry no success flag. Values are read leniently: "2" gives 2, "1,5" with a
    // comma gives 1.5, and "x" gives 0 so that it still holds its place next to its label.
    auto c = chart(answer(R"({"labels":["stock",3],"datasets":[{"data":["2",1.5,"1,5","x"]}]})"));
    expectWire(backend.last(), Wire::read("/api/notifications-charts.php", {{"type", "types"}}));
    EXPECT_FALSE(c.error);
    EXPECT_EQ(c.labels, (QStringList{"stock", "3"}));
    EXPECT_EQ(c.values, (QList<double>{2, 1.5, 1.5, 0}));

    // An empty error text is no error. Without a dataset the labels remain and the values are
    // empty, so the two lists can differ in length.
    c = chart(answer(R"({"error":"","labels":["a"],"datasets":[]})"));
    EXPECT_FALSE(c.error);
    EXPECT_EQ(c.labels, QStringList{"a"});
    EXPECT_TRUE(c.values.isEmpty());
    // With an error text the labels are dropped as well, so a caller cannot draw half a chart.
    c = chart(answer(R"({"error":"Type inconnu","labels":["a"]})"));
    EXPECT_EQ(c.error, "Type inconnu");
    EXPECT_TRUE(c.labels.isEmpty());
    // The dataset is a list where an object belongs, which fails the whole chart and not just its
    // values.
    c = chart(answer(R"({"labels":["a"],"datasets":[[1,2]]})"));
    EXPECT_EQ(c.error, "Erreur réseau");
    EXPECT_TRUE(c.labels.isEmpty());
    EXPECT_EQ(chart(html("<html></html>")).error, "Erreur réseau");

    withoutSession();
    EXPECT_EQ(chart(answer("{}")).error, "Session expirée");
}

// Checks the filter query by itself first, then the full read, an almost empty success and two
// invalid replies.
TEST_F(NotificationsApiTest, AlertsFiltersAndRead) {
    struct Case {
        AlertsFilters filters;
        QList<QPair<QString, QString>> query;
    };
    // The numbers are category, brand, shop and days, in that order. An empty search, "all" and a
    // zero id send nothing. For days, 0 is a real value: it is sent with "expiry" and 30 with
    // "all", but "low" drops its 90. Default filters send nothing at all, so unset days differ
    // from 0.
    const QList<Case> cases = {
        {{}, {}},
        {{"", "all", 0, 0, 0, 30}, {{"days", "30"}}},
        {{"café", "expiry", 2, 0, 5, 0}, {{"q", "café"}, {"type", "expiry"}, {"category_id", "2"}, {"shop_id", "5"}, {"days", "0"}}},
        {{"", "low", 0, 7, 0, 90}, {{"type", "low"}, {"brand_id", "7"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.filters.toQuery().items(), c.query);

    backend.on("GET", "/api/alerts.php", answer(R"({"success":true,"stats":{"low":"2","out":1,"expiry":0,"total":3},
        "low":[{"product_id":1,"name":"Café"},{"product_id":2}],"out":[{"product_id":3}],"expiry":null,
        "meta":{"categories":[{"id":2}],"brands":[],"shops":[{"id":5}]}})"));
    AlertsFilters f;
    f.type = "low";
    auto r = await<FetchResult<AlertsListResult>>(
        [&](auto cb) { NotificationsApi::fetchAlertsWithError(f, true, &receiver, cb); });
    Wire w = Wire::read("/api/alerts.php", {{"meta", "1"}, {"type", "low"}});
    // Unlike the other reads, this one is expected to send a Content-Type although its body is
    // empty.
    w.contentType = true;
    expectWire(backend.last(), w);
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->stats.low, 2);
    EXPECT_EQ(r.data->stats.out, 1);
    EXPECT_EQ(r.data->low.size(), 2);
    EXPECT_EQ(r.data->out.size(), 1);
    // A null list is an empty one. The counters do the same kind of conversion, taking "2" as 2.
    EXPECT_TRUE(r.data->expiry.isEmpty());
    ASSERT_TRUE(r.data->meta);
    EXPECT_EQ(r.data->meta->shops.size(), 1);

    // A bare success is enough: missing counters read as 0, while missing meta stays absent, so it
    // can be told from meta with empty lists.
    backend.on("GET", "/api/alerts.php", answer(R"({"success":true})"));
    r = await<FetchResult<AlertsListResult>>([&](auto cb) { NotificationsApi::fetchAlertsWithError({}, false, &receiver, cb); });
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->stats.low, 0);
    EXPECT_FALSE(r.data->meta);

    // The same page gives two texts: with status 500 the text names the status, with 200 it only
    // says that the answer is invalid.
    for (auto [status, text] : {std::pair{500, "Erreur serveur (500)"}, std::pair{200, "Réponse invalide"}}) {
        backend.on("GET", "/api/alerts.php", html("<html>oops</html>", status));
        r = await<FetchResult<AlertsListResult>>([&](auto cb) { NotificationsApi::fetchAlertsWithError({}, false, &receiver, cb); });
        EXPECT_EQ(r.error, QString::fromUtf8(text));
    }
}

TEST_F(NotificationsApiTest, Acknowledgements) {
    backend.on("POST", "/api/alert-ack.php", answer(R"({"success":true,"message":"ok"})"));
    auto r = act([&](Action cb) { NotificationsApi::acknowledgeAlert("expiry", 4, 17, &receiver, cb); });
    expectWire(backend.last(), Wire::write("/api/alert-ack.php", obj(R"({"type":"expiry","product_id":4,"lot_id":17})")));
    // The text is the client's own; the backend's "ok" is replaced.
    EXPECT_EQ(r.message, "Alerte enregistrée");

    r = act([&](Action cb) { NotificationsApi::acknowledgeAllAlerts(&receiver, cb); });
    // Acknowledging everything uses the same route with the type "all" and without a product or
    // lot.
    expectWire(backend.last(), Wire::write("/api/alert-ack.php", obj(R"({"type":"all"})")));

    backend.on("POST", "/api/alert-ack.php", answer(R"({"success":false,"error":"Alerte introuvable"})"));
    r = act([&](Action cb) { NotificationsApi::acknowledgeAlert("low", 4, std::nullopt, &receiver, cb); });
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Alerte introuvable");
    EXPECT_FALSE(r.message) << "the saved text follows a success only";

    withoutSession();
    // The 401 still carries JSON, and its error text reaches the caller instead of a general
    // session text.
    backend.on("POST", "/api/alert-ack.php", answer(R"({"success":false,"error":"Non connecté"})", 401));
    r = act([&](Action cb) { NotificationsApi::acknowledgeAlert("out", 4, std::nullopt, &receiver, cb); });
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty()) << "sent without a session; the backend decides";
    EXPECT_EQ(r.error, "Non connecté");
}

// ---------------------------------------------------------------- activity journal

class JournalApiTest : public OrgApiTest {
protected:
    // withStats defaults to true; passing false adds stats=0 to the request, as the second read
    // below shows.
    FetchResult<ActivityJournalListResult> list(const ActivityJournalFilters& f, int p, bool withStats = true) {
        return await<FetchResult<ActivityJournalListResult>>(
            [&](auto cb) { JournalApi::fetchActivityJournalWithError(f, p, withStats, &receiver, cb); });
    }
};

TEST_F(JournalApiTest, PagesFiltersAndCounters) {
    // activity_today is null here, and the activity counter takes its 40 from activity_total.
    // Counters sent as text are accepted, as in "14" and "1".
    backend.on("GET", "/api/activity-journal.php", answer(R"({"success":true,"data":{
        "stats":{"today":"14","activity_today":null,"activity_total":40,"security_today":2,"failed_auth":"1","page_views_today":99},
        "logs":[{"id":"5","src":"activity","action":"sale.create"}],
        "pagination":{"has_more":true,"page":1}}})"));
    auto r = list({}, 1);
    // Empty filters add no parameters, and asking for statistics is the silent default, so just
    // the page and its size of 25 are sent.
    expectWire(backend.last(), Wire::read("/api/activity-journal.php", {{"page", "1"}, {"per_page", "25"}}));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->stats.today, 14);
    EXPECT_EQ(r.data->stats.activity, 40);
    EXPECT_EQ(r.data->stats.security, 2);
    EXPECT_EQ(r.data->stats.failedAuth, 1);
    EXPECT_EQ(r.data->logs.size(), 1);
    EXPECT_TRUE(r.data->pagination.hasMore());

    ActivityJournalFilters f;
    f.type = "security";
    f.dateFrom = "2026-12-01";
    f.dateTo = "2026-12-15";
    // The result is ignored, because this step is about the request: filters follow the paging
    // parameters, and the unset action is left out.
    list(f, 3, false);
    expectWire(backend.last(), Wire::read("/api/activity-journal.php",
                                          {{"page", "3"}, {"per_page", "25"}, {"stats", "0"}, {"type", "security"},
                                           {"date_from", "2026-12-01"}, {"date_to", "2026-12-15"}}));

    struct More {
        const char* json;
        bool more;
    };
    // has_more is an ordinary flag, so 1 and the text "true" both count. The rights in the role
    // tests are stricter and refuse that text.
    for (const More& m : {More{"1", true}, More{"\"true\"", true}, More{"false", false}, More{"0", false}, More{"null", false}}) {
        SCOPED_TRACE(m.json);
        backend.on("GET", "/api/activity-journal.php",
                   answer(QByteArray(R"({"success":true,"data":{"stats":{},"pagination":{"has_more":)").append(m.json).append("}}}").constData()));
        r = list({}, 2, false);
        ASSERT_TRUE(r.data);
        EXPECT_EQ(r.data->pagination.hasMore(), m.more);
        EXPECT_EQ(r.data->stats.activity, 0);
    }

    // Builds an address without sending anything. Empty filters leave no trailing question mark.
    EXPECT_EQ(JournalApi::activityJournalPdfUrl({}), base() + "/api/activity-journal-pdf.php");
    ActivityJournalFilters search;
    search.action = "vente annulée";
    // A space becomes a plus sign and é its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(JournalApi::activityJournalPdfUrl(search), base() + "/api/activity-journal-pdf.php?action=vente+annul%C3%A9e");
}

// Sends similar bad replies through the list and the detail call, because their failure texts
// differ.
TEST_F(JournalApiTest, DetailAndFailures) {
    backend.on("GET", "/api/activity-journal.php", answer(R"({"success":true,"data":{"id":5,"details":{"before":1}}})"));
    auto d = await<FetchResult<QJsonObject>>(
        [&](auto cb) { JournalApi::fetchActivityJournalDetailWithError(5, "security", &receiver, cb); });
    expectWire(backend.last(), Wire::read("/api/activity-journal.php", {{"id", "5"}, {"src", "security"}}));
    ASSERT_TRUE(d.data);
    EXPECT_EQ(d.data->value("details").toObject().value("before").toInt(), 1);

    // A success without data is not a failure for the detail: both data and error stay empty, and
    // a caller has to handle that third outcome.
    backend.on("GET", "/api/activity-journal.php", answer(R"({"success":true})"));
    d = await<FetchResult<QJsonObject>>([&](auto cb) { JournalApi::fetchActivityJournalDetailWithError(5, "activity", &receiver, cb); });
    EXPECT_FALSE(d.data);
    EXPECT_FALSE(d.error) << "no data: the screen shows the entry from the list";

    backend.on("GET", "/api/activity-journal.php", html("<html>Bad gateway</html>", 502));
    // The list names the status 502, while the detail call below turns the same reply into
    // "Réponse invalide".
    EXPECT_EQ(list({}, 1).error, "Erreur serveur (502)");
    d = await<FetchResult<QJsonObject>>([&](auto cb) { JournalApi::fetchActivityJournalDetailWithError(5, "activity", &receiver, cb); });
    EXPECT_EQ(d.error, "Réponse invalide");
    backend.on("GET", "/api/activity-journal.php", html("<html>Bad gateway</html>", 200));
    EXPECT_EQ(list({}, 1).error, "Réponse invalide");
    // An object where the logs list belongs fails the whole list read. A list in place of the
    // detail object fails too, with a shorter text.
    backend.on("GET", "/api/activity-journal.php", answer(R"({"success":true,"data":{"logs":{"a":1}}})"));
    EXPECT_EQ(list({}, 1).error, "Connexion impossible. Vérifiez le serveur.");
    backend.on("GET", "/api/activity-journal.php", answer(R"({"success":true,"data":[1]})"));
    d = await<FetchResult<QJsonObject>>([&](auto cb) { JournalApi::fetchActivityJournalDetailWithError(5, "activity", &receiver, cb); });
    EXPECT_EQ(d.error, "Connexion impossible.");

    withoutSession();
    EXPECT_EQ(list({}, 1).error, "Session expirée. Reconnectez-vous.");
}

} // namespace
