// The test backend's support and security roads: each enterprise sees only its
// own rows, and writes keep real state.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// One backend process and three signed-in sessions serve the whole suite, so rows written by one
// test are still there for the next. Expected counts therefore either allow for the other tests,
// are taken relative to an earlier read, or look at data the suite does not change.
class SecurityBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        // When the backend does not start, the session pointers stay null. SetUp then fails each
        // test before its body can dereference them.
        if (!backend->started()) return;
        BackendClient c(backend->port());
        // Each session is obtained once and handed to every request explicitly, so a test chooses
        // who is calling by the cookie it passes.
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        cashier = new QString(c.login(kCashier, kPassword).sessionCookie());
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    // Deleting a null pointer is allowed, so this also works when startup stopped before the
    // logins.
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete cashier;
        delete second;
        backend = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(backend && backend->started()); }
    // A new client for each request, so a call made without a cookie really goes out without a
    // session.
    static BackendClient client() { return BackendClient(backend->port()); }
    static QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items) {
        QUrlQuery q;
        for (const auto& [k, v] : items) q.addQueryItem(k, v);
        return q;
    }
    static BackendProcess* backend;
    static QString *manager, *cashier, *second;
};
BackendProcess* SecurityBackendTest::backend = nullptr;
// Tickets the suite's tests opened on the shared backend.
int ticketsOpenedHere = 0;
QString *SecurityBackendTest::manager = nullptr, *SecurityBackendTest::cashier = nullptr, *SecurityBackendTest::second = nullptr;

} // namespace

TEST_F(SecurityBackendTest, SupportTicketsStayWithTheirEnterprise) {
    const HttpReply mine = client().get("support", query({{"page", "1"}, {"per_page", "12"}}), *manager);
    ASSERT_TRUE(mine.success()) << mine.body.toStdString();
    // The seeded eight, and those the suite's other tests opened (resolved since) in whatever order they ran.
    EXPECT_EQ(mine.json.value("pagination").toObject().value("total").toInt(), 8 + ticketsOpenedHere);
    // Needs no correction, since the ticket opened by this suite ends resolved: once that test has
    // run the total is 9, but 3 are still open.
    EXPECT_EQ(mine.json.value("stats").toObject().value("open").toInt(), 3);
    const HttpReply theirs = client().get("support", {}, *second);
    ASSERT_EQ(theirs.json.value("tickets").toArray().size(), 2);
    // A real id taken from the other enterprise's own list, so the 404s below come from who is
    // asking and not from a missing ticket. Reading, answering and changing the status are each
    // tried, as each needs its own check.
    const qint64 foreign = theirs.json.value("tickets").toArray().first().toObject().value("id").toInteger();
    EXPECT_EQ(client().get("support", query({{"id", QString::number(foreign)}}), *manager).status, 404);
    EXPECT_EQ(client().post("support-crud", {{"action", "message"}, {"id", foreign}, {"message", "x"}}, *manager).status, 404);
    EXPECT_EQ(client().post("support-crud", {{"action", "status"}, {"id", foreign}, {"status", "closed"}}, *manager).status, 404);
    // A cashier has no support right.
    EXPECT_EQ(client().get("support", {}, *cashier).status, 403);
    // Search and filters.
    const HttpReply urgent = client().get("support", query({{"priority", "urgent"}, {"q", "lecteur"}}), *manager);
    // Both filters apply together, and one seeded ticket meets them.
    EXPECT_EQ(urgent.json.value("tickets").toArray().size(), 1);
}

TEST_F(SecurityBackendTest, ATicketIsOpenedAnsweredAndResolved) {
    const HttpReply created =
        client().post("support-crud", {{"action", "create"}, {"subject", "Écran tactile"}, {"message", "Ne répond plus"}, {"priority", "high"}}, *manager);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    // Counted only once the creation is confirmed. The total expected by the enterprise test
    // relies on this, whichever of the two runs first, so any further ticket opened in this suite
    // must be counted too.
    ++ticketsOpenedHere;
    EXPECT_EQ(created.json.value("message").toString(), "Ticket créé");
    const qint64 id = created.data().value("id").toInteger();
    // A subject made only of blanks counts as empty. The refused ticket is not stored, so it is
    // not added to ticketsOpenedHere.
    EXPECT_EQ(client().post("support-crud", {{"action", "create"}, {"subject", " "}, {"message", "x"}}, *manager).status, 422);
    ASSERT_TRUE(client().post("support-crud", {{"action", "message"}, {"id", id}, {"message", "Toujours"}}, *manager).success());
    ASSERT_TRUE(client().post("support-crud", {{"action", "status"}, {"id", id}, {"status", "resolved"}}, *manager).success());
    // An unknown status is refused and changes nothing: the detail read next still says
    // "resolved".
    EXPECT_EQ(client().post("support-crud", {{"action", "status"}, {"id", id}, {"status", "gone"}}, *manager).status, 422);
    const HttpReply detail = client().get("support", query({{"id", QString::number(id)}}), *manager);
    EXPECT_EQ(detail.json.value("ticket").toObject().value("status").toString(), "resolved");
    // The text given at creation is the first message and the later answer the second. The refused
    // creation adds none.
    EXPECT_EQ(detail.json.value("messages").toArray().size(), 2);
    EXPECT_EQ(detail.json.value("messages").toArray().at(0).toObject().value("employee_name").toString(), "Yanis Bernard");
    const HttpReply pdf = client().get("support-report", query({{"type", "tickets"}}), *manager);
    // A PDF file starts with these four characters, so this tells a real document from a JSON
    // error.
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
}

TEST_F(SecurityBackendTest, AnApiKeyIsShownOnceCheckedByThePingAndRefusedOnceRevoked) {
    // The same permission is sent twice and must be stored once, as the reply shows below.
    const HttpReply created = client().post("api-keys", {{"name", "ERP"}, {"permissions", QJsonArray{"sales.view", "sales.view"}}}, *manager);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    const QString raw = created.data().value("key").toString();
    ASSERT_TRUE(raw.startsWith("cv_live_"));
    EXPECT_EQ(created.data().value("permissions").toArray(), QJsonArray{"sales.view"});
    const qint64 id = created.data().value("id").toInteger();
    // The list never carries the key or its digest again.
    const HttpReply listed = client().get("api-keys", {}, *manager);
    // The raw body is searched rather than one field, so the key would be found under whatever
    // name it was sent.
    EXPECT_FALSE(listed.body.contains(raw.toUtf8()));
    EXPECT_FALSE(listed.body.contains("key_digest"));
    // The first 12 characters, the 8 of "cv_live_" and 4 more, do stay in the list, so a key can
    // be recognised without being revealed.
    EXPECT_TRUE(listed.body.contains(raw.left(12).toUtf8()));

    // The empty third argument means no session: the key alone must be enough.
    const HttpReply ok = client().get("api-ping", {}, {}, {{"X-Api-Key", raw.toUtf8()}});
    ASSERT_TRUE(ok.success()) << ok.body.toStdString();
    EXPECT_EQ(ok.json.value("message").toString(), "Auth OK");
    // The ping takes the same key in either header, as X-Api-Key or as a bearer token.
    EXPECT_TRUE(client().get("api-ping", {}, {}, {{"Authorization", "Bearer " + raw.toUtf8()}}).success());
    // A key with the right prefix but unknown to the backend is refused just like a request with
    // no key at all.
    EXPECT_EQ(client().get("api-ping", {}, {}, {{"X-Api-Key", "cv_live_wrong"}}).status, 401);
    EXPECT_EQ(client().get("api-ping").status, 401);

    // Another enterprise cannot revoke it; its owner can.
    EXPECT_EQ(client().post("api-keys", {{"action", "revoke"}, {"id", id}}, *second).status, 404);
    ASSERT_TRUE(client().post("api-keys", {{"action", "revoke"}, {"id", id}}, *manager).success());
    // The same request that succeeded above, so the revocation is the only thing that can have
    // changed the answer.
    EXPECT_EQ(client().get("api-ping", {}, {}, {{"X-Api-Key", raw.toUtf8()}}).status, 401);
    EXPECT_EQ(client().post("api-keys", {{"name", " "}}, *manager).status, 422);
    // A key cannot be given just any permission: this one is refused as invalid input, even when a
    // manager asks for it.
    EXPECT_EQ(client().post("api-keys", {{"name", "x"}, {"permissions", QJsonArray{"settings.manage"}}}, *manager).status, 422);
}

TEST_F(SecurityBackendTest, WebhooksTakeOnlyHttpsAddressesAndRecordTheirTests) {
    struct Case { QString url; int status; };
    // The refused ones are a plain http address, https with no host, an empty text and a file
    // path. Only a full https address gets 200.
    for (const Case& c : QList<Case>{{"http://a.example/h", 422}, {"https://", 422}, {"", 422}, {"file:///etc/passwd", 422},
                                     {"https://hooks.example.com/t", 200}})
        EXPECT_EQ(client().post("webhooks-crud", {{"url", c.url}, {"events", QJsonArray{"webhook.test"}}}, *manager).status, c.status)
            << c.url.toStdString();
    const HttpReply created = client().post("webhooks-crud", {{"url", "https://hooks.example.com/u"}, {"events", QJsonArray{"stock.low"}}}, *manager);
    ASSERT_TRUE(created.success());
    const QString secret = created.data().value("secret").toString();
    EXPECT_TRUE(secret.startsWith("whsec_"));
    const qint64 id = created.data().value("id").toInteger();
    const HttpReply listed = client().get("webhooks-crud", {}, *manager);
    // Like an API key, the signing secret is in the creation reply and must not come back in the
    // list.
    EXPECT_FALSE(listed.body.contains(secret.toUtf8()));
    ASSERT_TRUE(client().post("webhooks-crud", {{"action", "test"}, {"id", id}}, *manager).success());
    // Limited to this webhook, so tests sent to others cannot change the count of 1.
    const HttpReply deliveries = client().get("webhooks-crud", query({{"deliveries", "1"}, {"webhook_id", QString::number(id)}}), *manager);
    ASSERT_EQ(deliveries.data().value("items").toArray().size(), 1);
    // The webhook subscribed only to "stock.low", yet its test is sent and recorded as
    // "webhook.test": the subscription does not filter it.
    EXPECT_EQ(deliveries.data().value("items").toArray().first().toObject().value("event").toString(), "webhook.test");
    EXPECT_EQ(client().post("webhooks-crud", {{"action", "toggle"}, {"id", id}, {"is_active", false}}, *second).status, 404);
    // The manager has added two webhooks by now, and the second enterprise still sees only its
    // own.
    EXPECT_EQ(client().get("webhooks-crud", {}, *second).data().value("items").toArray().size(), 1);
}

TEST_F(SecurityBackendTest, AllowedAddressesAndTheSyncLog) {
    // An octet above 255, a word and an empty text: each must be refused before anything is
    // stored.
    for (const QString& bad : {QString("300.1.1.1"), QString("abc"), QString("")})
        EXPECT_EQ(client().post("ip-whitelist", {{"ip_address", bad}}, *manager).status, 422) << bad.toStdString();
    // A whole IPv6 range is accepted as well as a single address, and a blank description does not
    // make the entry invalid.
    const HttpReply added = client().post("ip-whitelist", {{"ip_address", "2001:db8::/32"}, {"description", "  "}}, *manager);
    ASSERT_TRUE(added.success()) << added.body.toStdString();
    const qint64 id = added.data().value("id").toInteger();
    // The same range a second time in the same enterprise is refused as a duplicate.
    EXPECT_EQ(client().post("ip-whitelist", {{"ip_address", "2001:db8::/32"}}, *manager).status, 422);
    // Still 1 after the manager's addition, so the statistics are counted per enterprise.
    EXPECT_EQ(BackendClient(backend->port()).get("ip-whitelist", {}, *second).data().value("stats").toObject().value("total").toInt(), 1);
    EXPECT_EQ(client().post("ip-whitelist", {{"action", "toggle"}, {"id", id}, {"is_active", false}}, *second).status, 404);

    const HttpReply logs = client().get("sync-logs", {}, *manager);
    // Stays 0 if the log holds no failed entry, and the assertion after the loop then stops the
    // test. With several failed entries the last one listed is used.
    qint64 failed = 0;
    for (const QJsonValue& v : logs.data().value("items").toArray())
        if (v.toObject().value("status") == QJsonValue("failed")) failed = v.toObject().value("id").toInteger();
    ASSERT_GT(failed, 0);
    ASSERT_TRUE(client().post("sync-logs", {{"action", "retry"}, {"id", failed}}, *manager).success());
    // The first retry takes the entry out of its failed state, so asking again for the same one is
    // refused.
    EXPECT_EQ(client().post("sync-logs", {{"action", "retry"}, {"id", failed}}, *manager).status, 422);
    ASSERT_TRUE(client().post("sync-logs", {{"action", "sync"}, {"sync_type", "full"}}, *manager).success());
    // The first list was read before both the retry and the full sync, so one extra row means the
    // sync added an entry and the retry reused its own.
    EXPECT_EQ(client().get("sync-logs", {}, *manager).data().value("items").toArray().size(), logs.data().value("items").toArray().size() + 1);
}

TEST_F(SecurityBackendTest, TheFranchiseNetworkIsSharedByItsMembersOnly) {
    const HttpReply mine = client().get("franchise", {}, *manager);
    ASSERT_TRUE(mine.success()) << mine.body.toStdString();
    EXPECT_EQ(mine.data().value("role").toString(), "franchisor");
    EXPECT_TRUE(mine.data().value("is_owner").toBool());
    const QJsonArray members = mine.data().value("members").toArray();
    // Must stop the test on a wrong size, because the members are read by position below.
    ASSERT_EQ(members.size(), 2);
    // The second enterprise is at position 1, which leaves the franchisor at position 0. The two
    // removal attempts below both aim at that first entry.
    EXPECT_EQ(members.at(1).toObject().value("enterprise_email").toString(), "contact@second.corvanta.test");
    const HttpReply theirs = client().get("franchise", {}, *second);
    EXPECT_EQ(theirs.data().value("role").toString(), "franchisee");
    EXPECT_FALSE(theirs.data().value("is_owner").toBool());
    // A franchisee manages nothing, nor can it start a second network.
    EXPECT_EQ(client().post("franchise", {{"action", "remove_member"}, {"member_id", members.at(0).toObject().value("id")}}, *second).status, 403);
    // The name is valid, so the refusal comes from already belonging to a network.
    EXPECT_EQ(client().post("franchise", {{"action", "create_network"}, {"name", "Autre"}}, *second).status, 422);
    // An unknown address is answered as a known one: the network learns nothing of who uses it.
    EXPECT_EQ(client().post("franchise", {{"action", "add_member"}, {"enterprise_email", "nobody@example.test"}}, *manager).status, 200);
    // The owner may remove members, so unlike the franchisee's 403 this is a 404: the franchisor's
    // own entry is not one that can be removed.
    EXPECT_EQ(client().post("franchise", {{"action", "remove_member"}, {"member_id", members.at(0).toObject().value("id")}}, *manager).status, 404)
        << "the franchisor stays";

    const HttpReply stats = client().get("franchise-stats", query({{"period", "year"}}), *manager);
    ASSERT_TRUE(stats.success()) << stats.body.toStdString();
    EXPECT_EQ(stats.data().value("members").toArray().size(), 2);
    // The total must agree with the two rows of the members list.
    EXPECT_EQ(stats.data().value("totals").toObject().value("members_count").toInt(), 2);
    // The start of the period depends on the day the test runs, so only its presence is checked.
    EXPECT_FALSE(stats.data().value("period").toObject().value("from").toString().isEmpty());
}

TEST_F(SecurityBackendTest, InsightsComeFromTheShopsSalesAndSuggestionsAreHandledOnce) {
    const HttpReply insights = client().get("ai-insights", query({{"view", "all"}}), *manager);
    ASSERT_TRUE(insights.success()) << insights.body.toStdString();
    // No shop was named in the request, so the backend picks one and reports it. The calls below
    // reuse this id to stay on the same shop.
    const qint64 shop = insights.data().value("shop_id").toInteger();
    EXPECT_GT(shop, 0);
    EXPECT_FALSE(insights.data().value("forecasts").toArray().isEmpty());
    // Asks for the suggestions to be worked out again before they are read.
    ASSERT_TRUE(client().post("ai-insights", {{"action", "refresh"}, {"shop_id", shop}}, *manager).success());
    const QJsonArray suggestions = client().get("ai-insights", query({{"shop_id", QString::number(shop)}}), *manager).data().value("suggestions").toArray();
    // A refresh may find nothing to suggest, and the checks on handling are then skipped rather
    // than failed.
    if (!suggestions.isEmpty()) {
        const qint64 id = suggestions.first().toObject().value("id").toInteger();
        // Tried while the suggestion is still open, so the 403 is about the shop belonging to
        // another enterprise and not about a suggestion already handled.
        EXPECT_EQ(client().post("ai-insights", {{"action", "accept"}, {"shop_id", shop}, {"id", id}}, *second).status, 403);
        ASSERT_TRUE(client().post("ai-insights", {{"action", "accept"}, {"shop_id", shop}, {"id", id}}, *manager).success());
        // Once accepted, the suggestion can no longer be found for a second decision, not even the
        // opposite one.
        EXPECT_EQ(client().post("ai-insights", {{"action", "reject"}, {"shop_id", shop}, {"id", id}}, *manager).status, 404);
    }
    // The AI key is kept for the nightly job and never sent back.
    ASSERT_TRUE(client().post("ai-settings", {{"action", "save"}, {"config", QJsonObject{{"enabled", true}, {"endpoint", "https://ai.example.com/f"},
                                                                                        {"mode", "webhook"}, {"auth_header", "Bearer"}, {"api_key", "sk-secret-1234"}}}},
                              *manager)
                    .success());
    const HttpReply settings = client().get("ai-settings", {}, *manager);
    // Looks for the start of the key only, since its last four characters are meant to be shown: a
    // key ending in 1234 comes back as four bullets and 1234.
    EXPECT_FALSE(settings.body.contains("sk-secret"));
    EXPECT_EQ(settings.data().value("config").toObject().value("api_key_masked").toString(), "••••1234") << settings.body.toStdString();
    // The address is both plain http and in a private range, so the 422 does not tell which of the
    // two was refused. The mode and header are valid values, which leaves the address as the
    // cause.
    EXPECT_EQ(client().post("ai-settings", {{"action", "save"}, {"config", QJsonObject{{"endpoint", "http://10.0.0.1/"}, {"mode", "webhook"},
                                                                                       {"auth_header", "none"}}}},
                            *manager)
                  .status,
              422);
}
