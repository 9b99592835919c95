// The communication desk against the built test backend: access, what a live
// announcement files, what an e-mail send accepts, and that a push send
// reaches exactly the audience that was counted.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// One backend process, one client and the two session cookies serve the whole suite, so what one
// test writes is still there for the next. Tests that count therefore compare with a value read at
// their own start rather than with a fixed total.
class CommunicationBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The order matters: the client is built from the process's port, and the logins go
        // through that client. If the process did not start, the assertion leaves the function
        // here and prints its output.
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
        // Each session is kept as a plain cookie string and passed with a request, so one client
        // can speak as the operator, as the manager, or, with no cookie, as nobody.
        op = client->login(kOperator, kOperatorPassword).sessionCookie();
        manager = client->login(kManager, kPassword).sessionCookie();
    }
    static void TearDownTestSuite() {
        // Released in the reverse order of creation, since the client talks to the process.
        client.reset();
        backend.reset();
    }
    // Asks as the manager, so it sees what a tenant sees. An answer without the field reads as 0,
    // which is why callers compare two readings and never test one alone.
    static qint64 unread() {
        return client->get("notifications-crud", QUrlQuery{{"unread_count", "1"}}, manager).data().value("unread").toInteger();
    }
    // Static because the suite hooks are static and run once for all tests; inline gives the
    // definition inside the class.
    static inline std::unique_ptr<BackendProcess> backend;
    static inline std::unique_ptr<BackendClient> client;
    static inline QString op, manager;
};

TEST_F(CommunicationBackend, OnlyOperatorsReachTheDesk) {
    for (const char* file : {"platform-announcements", "platform-email-marketing", "platform-push-marketing"}) {
        // No session gives 401, while a valid session without the operator's rights gives 403.
        EXPECT_EQ(client->get(file).status, 401) << file;
        EXPECT_EQ(client->get(file, {}, manager).status, 403) << file;
        // The refusal must come before the action is carried out: the manager gets 403 for the
        // delete, whatever id 1 stands for in that table.
        EXPECT_EQ(client->post(file, {{"action", "delete"}, {"id", 1}}, manager).status, 403) << file;
        EXPECT_TRUE(client->get(file, {}, op).success()) << file;
    }
}

TEST_F(CommunicationBackend, ALiveAnnouncementReachesTheTenantsAndAScheduledOneWaits) {
    const auto list = client->get("platform-announcements", {}, op).data();
    EXPECT_GT(list["stats"]["live_count"].toInteger(), 0);
    EXPECT_GT(list["stats"]["scheduled_count"].toInteger(), 0);
    // This relies on the demo data holding exactly one expired announcement. A test that adds
    // another to the shared backend would break it.
    EXPECT_EQ(client->get("platform-announcements", QUrlQuery{{"flag", "expired"}}, op).data()["items"].toArray().size(), 1);

    const qint64 before = unread();
    // Active, with no start and no end, the announcement is live at once, so creating it also
    // files its notifications. The counts come back under "notifications", beside "data", hence
    // the reading from the whole answer.
    const auto live = client->post("platform-announcements",
                                   {{"action", "create"}, {"title", "Maintenance dimanche"}, {"message", "Coupure de 3 h à 4 h."},
                                    {"type", "maintenance"}, {"target", "all"}, {"plan_ids", QJsonArray{}},
                                    {"starts_at", QJsonValue::Null}, {"ends_at", QJsonValue::Null}, {"is_active", true}},
                                   op);
    ASSERT_TRUE(live.success()) << live.error().toStdString();
    const QJsonObject n = live.json["notifications"].toObject();
    EXPECT_GT(n["inserted"].toInteger(), 0);
    EXPECT_GT(n["push_sent"].toInteger(), 0);
    // More than one enterprise shows that the announcement went beyond a single tenant.
    EXPECT_GT(n["enterprises"].toInteger(), 1);
    // However many rows were inserted in total, this one manager gains exactly one.
    EXPECT_EQ(unread(), before + 1);

    // It is active like the first, but its start in 2099 holds it back, so the inserted count is 0
    // and the manager's count stays where it was.
    const auto later = client->post("platform-announcements",
                                    {{"action", "create"}, {"title", "Plus tard"}, {"message", "Bientôt"}, {"type", "info"},
                                     {"target", "specific_plans"}, {"plan_ids", QJsonArray{3, 1}}, {"starts_at", "2099-01-01 08:00"},
                                     {"is_active", true}},
                                    op);
    ASSERT_TRUE(later.success());
    EXPECT_EQ(later.json["notifications"]["inserted"].toInteger(), 0) << "a scheduled announcement files nothing yet";
    EXPECT_EQ(unread(), before + 1);
    const qint64 id = later.json["data"]["id"].toInteger();
    const auto detail = client->get("platform-announcements", QUrlQuery{{"id", QString::number(id)}}, op).data()["announcement"].toObject();
    EXPECT_EQ(detail["status_key"], "scheduled");
    // The plan ids come back in the order sent, 3 then 1, not sorted.
    EXPECT_EQ(detail["plan_ids"], (QJsonArray{3, 1}));

    // Switched on, the copy of a live announcement is published once, not at each switch.
    const qint64 copy = client->post("platform-announcements", {{"action", "duplicate"}, {"id", live.json["data"].toObject()["id"]}}, op).data()["id"].toInteger();
    // The three toggles go on, off, on. The first files notifications and takes the count from
    // before + 1 to before + 2; the last one inserts 0 and leaves it there. This also shows that a
    // duplicate starts switched off.
    const auto on = client->post("platform-announcements", {{"action", "toggle_active"}, {"id", copy}}, op);
    EXPECT_GT(on.json["notifications"].toObject()["inserted"].toInteger(), 0);
    EXPECT_EQ(unread(), before + 2);
    client->post("platform-announcements", {{"action", "toggle_active"}, {"id", copy}}, op);
    EXPECT_EQ(client->post("platform-announcements", {{"action", "toggle_active"}, {"id", copy}}, op).json["notifications"].toObject()["inserted"].toInteger(), 0);
    EXPECT_EQ(unread(), before + 2);

    // Each case breaks one rule: a plan target without plan ids, a start that is not a date, and a
    // title that is blank once trimmed. All must be refused with 422.
    for (const QJsonObject& bad : {QJsonObject{{"action", "create"}, {"title", "x"}, {"message", "y"}, {"type", "info"}, {"target", "specific_plans"}},
                                   QJsonObject{{"action", "create"}, {"title", "x"}, {"message", "y"}, {"type", "info"}, {"target", "all"},
                                               {"starts_at", "demain"}},
                                   QJsonObject{{"action", "create"}, {"title", " "}, {"message", "y"}, {"type", "info"}, {"target", "all"}}})
        EXPECT_EQ(client->post("platform-announcements", bad, op).status, 422);
    // A well-formed request for an id that does not exist gives 404, apart from the 422 of invalid
    // fields.
    EXPECT_EQ(client->post("platform-announcements", {{"action", "delete"}, {"id", 99999}}, op).status, 404);
}

TEST_F(CommunicationBackend, AnEmailGoesToTheDistinctAddressesOrIsRefusedWhole) {
    // The locale picks the language of the subject, and the note carries markup to show what
    // becomes of it in the body.
    const auto preview = client->get("platform-email-marketing",
                                     QUrlQuery{{"resource", "preview"}, {"template_key", "presentation_commerce"}, {"locale", "en_US"},
                                               {"custom_note", "<script>x</script>"}},
                                     op)
                             .data();
    EXPECT_EQ(preview["subject"], "Run your shop with Corvanta");
    EXPECT_FALSE(preview["body_html"].toString().contains("<script>")) << "the note is escaped in the HTML";
    EXPECT_FALSE(client->get("platform-email-marketing", QUrlQuery{{"resource", "recipients"}, {"page", "1"}, {"per_page", "500"}}, op)
                     .data()["items"].toArray().isEmpty());
    // One bad address among good ones refuses the send as a whole, and the error names the address
    // at fault.
    const auto refused = client->post("platform-email-marketing",
                                      {{"action", "send"}, {"subject", "S"}, {"template_key", "presentation_commerce"},
                                       {"recipients", "a@x.com, foo"}},
                                      op);
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.error(), "Adresse invalide : foo");
    const auto sent = client->post("platform-email-marketing",
                                   {{"action", "send"}, {"subject", "S"}, {"template_key", "presentation_commerce"},
                                    {"recipients", "A@x.com; a@x.com ,b@y.com"}, {"locale", "fr_FR"}},
                                   op);
    ASSERT_TRUE(sent.success()) << sent.error().toStdString();
    EXPECT_EQ(sent.data()["sent_count"].toInteger(), 2);
    // Reading the campaign back shows that the cleaned list is what was stored, in lower case and
    // without the duplicate.
    const auto campaign = client->get("platform-email-marketing", QUrlQuery{{"id", QString::number(sent.data()["id"].toInteger())}}, op)
                              .data()["campaign"].toObject();
    EXPECT_EQ(campaign["recipients"], (QJsonArray{"a@x.com", "b@y.com"}));
    // The test backend's mail shows up in the process output, so a delivery can be checked without
    // a mailbox.
    EXPECT_TRUE(backend->output().contains("To: b@y.com"));
}

TEST_F(CommunicationBackend, APushGoesToTheCountedAudience) {
    // The count is taken first and then serves as the expected result of the send. Here the ids
    // travel as a comma-separated string, in the send below as a JSON array.
    const auto count = client->get("platform-push-marketing",
                                   QUrlQuery{{"resource", "audience-count"}, {"audience", "enterprises"}, {"enterprise_ids", "1,2"}}, op)
                           .data();
    EXPECT_EQ(count["enterprises"].toInteger(), 2);
    // An id of 0 names no enterprise, and the request is refused rather than answered with a count
    // of zero.
    EXPECT_EQ(client->get("platform-push-marketing", QUrlQuery{{"resource", "audience-count"}, {"audience", "enterprises"}, {"enterprise_ids", "0"}}, op)
                  .status,
              422);
    // The plan ids do not belong to this audience and are sent on purpose, to check further down
    // that they are dropped.
    const auto sent = client->post("platform-push-marketing",
                                   {{"action", "send"}, {"title", "T"}, {"message", "M"}, {"audience", "enterprises"},
                                    {"enterprise_ids", QJsonArray{1, 2}}, {"plan_ids", QJsonArray{3}}, {"notification_type", "info"}},
                                   op);
    ASSERT_TRUE(sent.success()) << sent.error().toStdString();
    // This holds as long as nothing registers or removes a device between the count and the send.
    EXPECT_EQ(sent.data()["push_sent"].toInteger(), count["devices"].toInteger());
    EXPECT_EQ(sent.data()["enterprises"].toInteger(), 2);
    const auto detail = client->get("platform-push-marketing", QUrlQuery{{"id", QString::number(sent.data()["id"].toInteger())}}, op)
                            .data()["campaign"].toObject();
    EXPECT_EQ(detail["plan_ids"], QJsonArray{}) << "the other audience's ids are not kept";
    // The enterprises audience without any ids is refused, so a forgotten selection cannot turn
    // into a wider send.
    EXPECT_EQ(client->post("platform-push-marketing", {{"action", "send"}, {"title", "T"}, {"message", "M"}, {"audience", "enterprises"}}, op).status,
              422);
    // Platform admins belong to no enterprise, so the enterprise count is 0 although there are
    // devices to reach.
    const auto admins = client->get("platform-push-marketing", QUrlQuery{{"resource", "audience-count"}, {"audience", "platform_admins"}}, op).data();
    EXPECT_EQ(admins["enterprises"].toInteger(), 0);
    EXPECT_GT(admins["devices"].toInteger(), 0);
}

} // namespace
