/*
 * Checks which request each security and franchise API call sends, and how the JSON reply ends up
 * in the result struct given to the callback. Most cases are table rows that pair an expected
 * request and a canned reply with a lambda that makes the call and inspects its result;
 * runWireTable works through them. The other cases register a reply with backend.on, await one
 * call, then look at the result or at the requests the backend recorded. Numbers arrive as texts,
 * and some fields are null, missing or of the wrong type, which pins what is tolerated and what
 * fails a read. Calls placed after withoutSession must come last in their test, because the
 * earlier ones rely on an open session.
 */
#include "org_api_fixture.h"

#include "services/api/franchise_api.h"
#include "services/api/security_api.h"

namespace {

using Action = std::function<void(ApiActionResult)>;

class SecurityApiTest : public OrgApiTest {
protected:
    // Names the callback type, so a write that reports an ApiActionResult can be started with a
    // lambda taking an Action. Calls with a result struct of their own go through await directly,
    // with a generic callback parameter.
    ApiActionResult act(const std::function<void(Action)>& start) { return await<ApiActionResult>(start); }
};

// Nothing is sent while the table is being built: the lambdas capture the fixture by reference and
// make their call later, once the row's reply is in place.
TEST_F(SecurityApiTest, ReadsSendTheirRequestsAndReadTheirLists) {
    const QList<WireCase> table = {
        {"API keys", Wire::read("/api/api-keys.php"),
         answer(R"({"success":true,"data":{"items":[{"id":1,"name":"Caisse","key_prefix":"cv_live_ab"},{"id":2}],"stats":{"total":"12","active":1}}})"),
         [&] {
             // The total comes as the text "12" and active as the number 1, and both must end up
             // as integers. The second item has nothing but an id, so a sparse item is kept as it
             // is.
             auto r = await<SecurityItemsResult>([&](auto cb) { SecurityApi::fetchApiKeysWithError(&receiver, cb); });
             EXPECT_FALSE(r.error);
             EXPECT_EQ(r.items.size(), 2);
             EXPECT_EQ(r.items[0].value("key_prefix").toString(), "cv_live_ab");
             EXPECT_EQ(r.total, 12);
             EXPECT_EQ(r.active, 1);
         }},
        {"IP allow-list", Wire::read("/api/ip-whitelist.php"),
         answer(R"({"success":true,"data":{"items":[{"id":1,"ip_address":"10.0.0.1"},{"id":2},{"id":3}],"stats":{"active":"x"}}})"),
         [&] {
             // An unreadable statistic does not fail the read: active is the text "x" and becomes
             // 0. The missing total has a different fallback, the length of the list, hence 3
             // here.
             auto r = await<SecurityItemsResult>([&](auto cb) { SecurityApi::fetchIpWhitelistWithError(&receiver, cb); });
             EXPECT_EQ(r.total, 3) << "no total: the number of items";
             EXPECT_EQ(r.active, 0);
         }},
        {"webhooks", Wire::read("/api/webhooks-crud.php"),
         answer(R"({"success":true,"data":{"items":[{"id":4,"url":"https://hook.example/x"}],"delivery_stats":{"success":9,"pending":1},"events":["sale.created",7]}})"),
         [&] {
             // Besides the items, this read keeps delivery_stats as an object and events as a list
             // of texts. The number 7 among the events is turned into "7" instead of being dropped
             // or failing the reply.
             auto r = await<WebhooksMetaResult>([&](auto cb) { SecurityApi::fetchWebhooksMetaWithError(&receiver, cb); });
             EXPECT_EQ(r.items.size(), 1);
             EXPECT_EQ(r.deliveryStats.value("success").toInt(), 9);
             EXPECT_EQ(r.events, (QStringList{"sale.created", "7"}));
         }},
        {"deliveries of every webhook", Wire::read("/api/webhooks-crud.php", {{"deliveries", "1"}}),
         answer(R"({"success":true,"data":{"items":[{"event":"sale.created","status":"dead","attempts":"5"}]}})"),
         [&] {
             // Webhook id 0 stands for all webhooks: the query then holds deliveries=1 and no
             // webhook_id. The next row passes 4, which adds webhook_id=4.
             auto r = await<WebhookDeliveriesResult>(
                 [&](auto cb) { SecurityApi::fetchWebhookDeliveriesWithError(0, &receiver, cb); });
             EXPECT_EQ(r.items.first().value("status").toString(), "dead");
         }},
        {"deliveries of one webhook", Wire::read("/api/webhooks-crud.php", {{"deliveries", "1"}, {"webhook_id", "4"}}),
         answer(R"({"success":true})"),
         [&] {
             // A success without any data is a valid empty list, not an error, so a caller cannot
             // tell a missing list from an empty one.
             auto r = await<WebhookDeliveriesResult>(
                 [&](auto cb) { SecurityApi::fetchWebhookDeliveriesWithError(4, &receiver, cb); });
             EXPECT_TRUE(r.items.isEmpty());
             EXPECT_FALSE(r.error);
         }},
        {"sync logs", Wire::read("/api/sync-logs.php"),
         answer(R"({"success":true,"data":{"items":[{"id":1,"status":"pending"}],"stats":{"pending":"3"}}})"),
         [&] {
             // The pending count is a text in this reply and is converted like the totals of the
             // other lists.
             auto r = await<SyncLogsResult>([&](auto cb) { SecurityApi::fetchSyncLogsWithError(&receiver, cb); });
             EXPECT_EQ(r.pending, 3);
         }},
        {"push devices", Wire::read("/api/push-notifications.php"),
         answer(R"({"success":true,"data":{"devices":[{"id":2,"platform":"android"}],"stats":{"with_push":1}}})"),
         [&] {
             // This endpoint names its list devices instead of items, so the result struct has its
             // own field for it, next to the count read from with_push.
             auto r = await<PushDevicesResult>([&](auto cb) { SecurityApi::fetchPushDevicesWithError(&receiver, cb); });
             EXPECT_EQ(r.devices.size(), 1);
             EXPECT_EQ(r.withPush, 1);
         }},
        {"AI settings", Wire::read("/api/ai-settings.php"),
         answer(R"({"success":true,"data":{"config":{"enabled":true,"has_api_key":true,"api_key_masked":"sk-…9f"},"contract":[]}})"),
         [&] {
             // The config object is handed over without being taken apart. Its masked text
             // contains a non-ASCII ellipsis, which must survive the decoding unchanged.
             auto r = await<AiSettingsResult>([&](auto cb) { SecurityApi::fetchAiSettingsWithError(&receiver, cb); });
             EXPECT_EQ(r.config.value("api_key_masked").toString(), "sk-…9f");
             EXPECT_TRUE(r.contract.isEmpty());
         }},
        {"AI insights of every shop", Wire::read("/api/ai-insights.php", {{"view", "all"}}),
         answer(R"({"success":true,"data":{"forecasts":[{"sku":"A"}],"rotation":[],"suggestions":[{"id":3}]}})"),
         [&] {
             // Shop 0 asks for all shops and leaves shop_id out of the query. As the reply names
             // no shop either, shopId stays 0.
             auto r = await<AiInsightsResult>([&](auto cb) { SecurityApi::fetchAiInsightsWithError(0, &receiver, cb); });
             EXPECT_EQ(r.forecasts.size(), 1);
             EXPECT_EQ(r.suggestions.size(), 1);
             EXPECT_EQ(r.shopId, 0);
         }},
        {"AI insights of one shop", Wire::read("/api/ai-insights.php", {{"shop_id", "7"}, {"view", "all"}}),
         answer(R"({"success":true,"data":{"shop_id":"3"}})"),
         [&] {
             // The shop in the reply wins over the argument: 7 is sent, the text "3" comes back,
             // and the result holds 3.
             auto r = await<AiInsightsResult>([&](auto cb) { SecurityApi::fetchAiInsightsWithError(7, &receiver, cb); });
             EXPECT_EQ(r.shopId, 3);
         }},
    };
    runWireTable(table);

    // Registers a new reply for a path the table has already used. A word cannot be read as a shop
    // number, so this is the third case for shopId, after a missing one and a readable one.
    backend.on("GET", "/api/ai-insights.php", answer(R"({"success":true,"data":{"shop_id":"main"}})"));
    auto insights = await<AiInsightsResult>([&](auto cb) { SecurityApi::fetchAiInsightsWithError(7, &receiver, cb); });
    EXPECT_EQ(insights.shopId, 7) << "an unreadable shop keeps the one asked for";
}

// One bad part spoils the entire read: no field of the reply may leak into the result once the
// shape is wrong or the server has refused.
TEST_F(SecurityApiTest, FailedReadsCarryEmptyValues) {
    // reply is what the backend returns and error the exact text the caller must receive. The
    // empty list and the zero total are common to the rows, so the loop checks them without a
    // column.
    struct Case {
        const char* name;
        FakeResponse reply;
        QString error;
    };
    // The expected text depends on the kind of failure. A wrong shape or a page that is not JSON
    // gives the network error, a refusal gives the server's own text, and a refusal without one
    // gives a short generic word. The first row has a readable total of 4, which must still come
    // out as 0.
    const QList<Case> cases = {
        {"items that are an object", answer(R"({"success":true,"data":{"items":{"id":1},"stats":{"total":4}}})"), "Erreur réseau"},
        {"an item that is not an object", answer(R"({"success":true,"data":{"items":[{"id":1},"x"]}})"), "Erreur réseau"},
        {"stats that are a text", answer(R"({"success":true,"data":{"items":[],"stats":"4"}})"), "Erreur réseau"},
        {"refusal with a text", answer(R"({"success":false,"error":"Module désactivé","data":{"items":[{"id":1}]}})"), "Module désactivé"},
        {"refusal without a text", answer(R"({"success":false})"), "Erreur"},
        {"an HTML page", html("<html>Fatal</html>", 500), "Erreur réseau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path gets a new reply on each pass, and the call that follows must see the
        // latest one.
        backend.on("GET", "/api/api-keys.php", c.reply);
        auto r = await<SecurityItemsResult>([&](auto cb) { SecurityApi::fetchApiKeysWithError(&receiver, cb); });
        EXPECT_EQ(r.error, c.error);
        // The refusal with a text carries a well-formed item, so this line also proves that data
        // is ignored when success is false.
        EXPECT_TRUE(r.items.isEmpty());
        EXPECT_EQ(r.total, 0);
    }
    // Without a session the client has to produce the error itself. Shop 5 is asked for but shopId
    // is 0: the fallback to the argument applies to a reply that was read, not to a failed call.
    withoutSession();
    // Removes the requests recorded by the loop; otherwise the final check for an empty list would
    // fail because of them.
    backend.clearRequests();
    auto r = await<AiInsightsResult>([&](auto cb) { SecurityApi::fetchAiInsightsWithError(5, &receiver, cb); });
    EXPECT_EQ(r.error, "Session expirée");
    EXPECT_EQ(r.shopId, 0);
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The expected bodies show how optional arguments travel: an empty permission list, a blank
// description or a std::nullopt leaves its key out instead of sending an empty value. Allow-list
// texts are trimmed first, so " Magasin " goes out as "Magasin" and a description of two spaces
// counts as none.
TEST_F(SecurityApiTest, WritesSendTheirBodies) {
    const QList<WireCase> table = {
        {"API key with permissions", Wire::write("/api/api-keys.php", obj(R"({"name":"Caisse 2","permissions":["sales.read","stock.read"]})")),
         answer(R"({"success":true,"message":"Clé créée","data":{"key":"cv_live_abcdef123456","permissions":["sales.read","stock.read"]}})"),
         [&] {
             // Creation has its own result struct: data.key goes to rawKey and data.permissions to
             // a list of texts, while message is read from the top level of the reply.
             auto r = await<ApiKeyCreateResult>([&](auto cb) {
                 SecurityApi::createApiKey("Caisse 2", {"sales.read", "stock.read"}, &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.rawKey, "cv_live_abcdef123456");
             EXPECT_EQ(r.permissions, (QStringList{"sales.read", "stock.read"}));
             EXPECT_EQ(r.message, "Clé créée");
         }},
        {"API key without permissions", Wire::write("/api/api-keys.php", obj(R"({"name":"Lecture"})")),
         answer(R"({"success":false,"error":"Quota atteint","data":{"key":"cv_live_zz","permissions":"all"}})"),
         [&] {
             // The reply is a refusal that still carries data. Its permissions are a text instead
             // of a list, which reads as an empty list and does not replace the server's error
             // with a shape error.
             auto r = await<ApiKeyCreateResult>([&](auto cb) { SecurityApi::createApiKey("Lecture", {}, &receiver, cb); });
             EXPECT_FALSE(r.success);
             EXPECT_EQ(r.error, "Quota atteint");
             EXPECT_EQ(r.rawKey, "cv_live_zz") << "a key that came back is never lost";
             EXPECT_TRUE(r.permissions.isEmpty());
         }},
        {"key revocation", Wire::write("/api/api-keys.php", obj(R"({"action":"revoke","id":9})")),
         answer(R"({"success":true,"message":"Révoquée","data":{"x":1}})"),
         [&] {
             // A plain action reports its message but drops the data object, even when the reply
             // has one. The AI settings action further down does keep it.
             auto r = act([&](Action cb) { SecurityApi::revokeApiKey(9, &receiver, cb); });
             EXPECT_EQ(r.message, "Révoquée");
             EXPECT_FALSE(r.data);
         }},
        {"allow-list entry", Wire::write("/api/ip-whitelist.php", obj(R"({"ip_address":"192.168.1.0/24","description":"Magasin"})")),
         answer(R"({"success":true})"),
         [&] { act([&](Action cb) { SecurityApi::createIpWhitelist(" 192.168.1.0/24 ", " Magasin ", &receiver, cb); }); }},
        {"allow-list entry without description", Wire::write("/api/ip-whitelist.php", obj(R"({"ip_address":"10.0.0.2"})")),
         answer(R"({"success":true})"),
         [&] { act([&](Action cb) { SecurityApi::createIpWhitelist("10.0.0.2", "  ", &receiver, cb); }); }},
        {"allow-list toggle", Wire::write("/api/ip-whitelist.php", obj(R"({"action":"toggle","id":2,"is_active":false})")),
         answer(R"({"success":true})"), [&] { act([&](Action cb) { SecurityApi::toggleIpWhitelist(2, false, &receiver, cb); }); }},
        {"allow-list deletion", Wire::write("/api/ip-whitelist.php", obj(R"({"id":2})"), "DELETE"),
         answer(R"({"success":false,"error":"Introuvable"})"),
         [&] {
             // Deletions in this client are DELETE requests with the id in a JSON body, both here
             // and for webhooks. The shop and employee clients put the id in the query instead.
             auto r = act([&](Action cb) { SecurityApi::deleteIpWhitelist(2, &receiver, cb); });
             EXPECT_EQ(r.error, "Introuvable");
         }},
        {"webhook", Wire::write("/api/webhooks-crud.php", obj(R"({"url":"https://hook.example/x","events":["sale.created"]})")),
         answer(R"({"success":true,"data":{"secret":"whsec_123"}})"),
         [&] {
             // As with API keys, creation returns something a plain action would drop:
             // data.secret, which gets its own field.
             auto r = await<WebhookCreateResult>([&](auto cb) {
                 SecurityApi::createWebhook("https://hook.example/x", {"sale.created"}, &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.secret, "whsec_123");
         }},
        {"webhook toggle", Wire::write("/api/webhooks-crud.php", obj(R"({"action":"toggle","id":4,"is_active":true})")),
         answer(R"({"success":true})"), [&] { act([&](Action cb) { SecurityApi::webhookAction("toggle", 4, true, &receiver, cb); }); }},
        {"webhook test", Wire::write("/api/webhooks-crud.php", obj(R"({"action":"test","id":4})")), answer(R"({"success":true})"),
         [&] { act([&](Action cb) { SecurityApi::webhookAction("test", 4, std::nullopt, &receiver, cb); }); }},
        {"webhook deletion", Wire::write("/api/webhooks-crud.php", obj(R"({"id":4})"), "DELETE"), answer(R"({"success":true})"),
         [&] { act([&](Action cb) { SecurityApi::deleteWebhook(4, &receiver, cb); }); }},
        {"sync retry", Wire::write("/api/sync-logs.php", obj(R"({"action":"retry","id":8})")), answer(R"({"success":true})"),
         [&] { act([&](Action cb) { SecurityApi::retrySyncLog(8, &receiver, cb); }); }},
        {"full sync", Wire::write("/api/sync-logs.php", obj(R"({"action":"sync","sync_type":"full"})")), answer(R"({"success":true})"),
         [&] { act([&](Action cb) { SecurityApi::createSyncLog(&receiver, cb); }); }},
        {"push test",
         Wire::write("/api/push-notifications.php",
                     obj(R"({"action":"test","device_id":2,"title":"Test Corvanta","message":"Notification push de test"})")),
         answer(R"({"success":true})"), [&] { act([&](Action cb) { SecurityApi::sendPushTest(2, &receiver, cb); }); }},
        {"AI settings test",
         Wire::write("/api/ai-settings.php", obj(R"({"action":"test","config":{"mode":"webhook","api_key":"__CLEAR__"}})")).alsoAccept(),
         answer(R"({"success":true,"message":"OK","data":{"http_code":200}})"),
         [&] {
             // The config object is nested under "config" as given, so the text in api_key reaches
             // the server unchanged.
             auto r = act([&](Action cb) {
                 SecurityApi::aiSettingsAction("test", obj(R"({"mode":"webhook","api_key":"__CLEAR__"})"), &receiver, cb);
             });
             // ASSERT leaves the lambda when data is empty, because the next line dereferences the
             // optional.
             ASSERT_TRUE(r.data);
             EXPECT_EQ(r.data->value("http_code").toInt(), 200);
         }},
        {"AI suggestion", Wire::write("/api/ai-insights.php", obj(R"({"action":"accept","shop_id":3,"id":11})")).alsoAccept(),
         answer(R"({"success":true})"), [&] { act([&](Action cb) { SecurityApi::aiInsightsAction("accept", 3, 11, &receiver, cb); }); }},
        {"AI refresh", Wire::write("/api/ai-insights.php", obj(R"({"action":"refresh"})")).alsoAccept(),
         FakeResponse::raw("", "text/plain", 500),
         [&] {
             // Shop 0 and a missing id both disappear from the body, which leaves the action
             // alone. The reply is an empty body with status 500: that case has its own text with
             // the status in it, whereas an HTML page gives the network error.
             auto r = act([&](Action cb) { SecurityApi::aiInsightsAction("refresh", 0, std::nullopt, &receiver, cb); });
             EXPECT_EQ(r.error, "Réponse vide du serveur (500)");
         }},
    };
    runWireTable(table);
}

// Goes through three states in a fixed order: a ping with a session, a ping without one, and a
// call that needs the session it no longer has.
TEST_F(SecurityApiTest, PingUsesTheKeyAlone) {
    backend.on("GET", "/api/api-ping.php", answer(R"({"success":true,"message":"pong","data":{"enterprise":"Ada"}})"));
    auto r = await<ApiPingResult>([&](auto cb) { SecurityApi::pingWithApiKey("cv_live_abc", &receiver, cb); });
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.message, "pong");
    EXPECT_EQ(r.data->value("enterprise").toString(), "Ada");
    // The expected request is an ordinary read with the cookie flag cleared, since the ping
    // identifies itself through the X-Api-Key header checked below.
    Wire w = Wire::read("/api/api-ping.php");
    w.cookie = false;
    expectWire(backend.last(), w);
    EXPECT_EQ(backend.last().header("X-Api-Key"), "cv_live_abc");

    // The request log is not cleared here, so the count must rise from 1 to 2. The 401 reply is an
    // HTML page, which is why the error is the network text and says nothing about the key.
    withoutSession();
    backend.on("GET", "/api/api-ping.php", html("<html>401</html>", 401));
    r = await<ApiPingResult>([&](auto cb) { SecurityApi::pingWithApiKey("bad", &receiver, cb); });
    EXPECT_EQ(backend.countOf("/api/api-ping.php"), 2) << "sent without a session too";
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Erreur réseau");

    // Contrast with the ping: creating a key depends on the session and must stop before anything
    // is sent. Clearing the log first makes the last check speak of this call alone.
    backend.clearRequests();
    auto created = await<ApiKeyCreateResult>([&](auto cb) { SecurityApi::createApiKey("x", {}, &receiver, cb); });
    EXPECT_EQ(created.error, "Session expirée");
    EXPECT_TRUE(backend.requests().isEmpty());
}

// ---------------------------------------------------------------- franchise

class FranchiseApiTest : public OrgApiTest {};

TEST_F(FranchiseApiTest, NetworkAndStatistics) {
    const QList<WireCase> table = {
        {"network", Wire::read("/api/franchise.php"),
         answer(R"({"success":true,"data":{"network":{"name":"Réseau Ada"},"members":[{"id":7,"enterprise_name":"Ada Lyon","role":"franchisee"}],"role":"franchisor","is_owner":1}})"),
         [&] {
             // is_owner comes as the number 1 and counts as true. FlagsAndFailures lists the other
             // forms this flag can take.
             auto r = await<FranchiseResult>([&](auto cb) { FranchiseApi::fetchFranchiseWithError(&receiver, cb); });
             // Stops here if the network is missing, because the next line dereferences it.
             ASSERT_TRUE(r.network);
             EXPECT_EQ(r.network->value("name").toString(), "Réseau Ada");
             EXPECT_EQ(r.members.size(), 1);
             EXPECT_EQ(r.role, "franchisor");
             EXPECT_TRUE(r.isOwner);
         }},
        {"statistics", Wire::read("/api/franchise-stats.php", {{"period", "month"}}),
         answer(R"({"success":true,"data":{"network":null,"members":[{"enterprise_name":"Ada Lyon","revenue":"1200.5"}],"totals":{"revenue":1200.5},"period":{"from":"2026-12-01","to":"2026-12-15"},"same_currency":0}})"),
         [&] {
             // A null network is accepted: the optional stays empty and the other fields are still
             // read. A network that is a text fails the read, as FlagsAndFailures shows.
             auto r = await<FranchiseStatsResult>(
                 [&](auto cb) { FranchiseApi::fetchFranchiseStatsWithError("month", &receiver, cb); });
             EXPECT_FALSE(r.network);
             EXPECT_EQ(r.members.size(), 1);
             EXPECT_EQ(r.totals.value("revenue").toDouble(), 1200.5);
             EXPECT_EQ(r.period.value("to").toString(), "2026-12-15");
             EXPECT_FALSE(r.sameCurrency) << "0 says the currencies differ";
             // The reply has no currency_symbol, so the result keeps its default, the euro sign.
             EXPECT_EQ(r.currencySymbol, "€");
         }},
        {"member removal", Wire::write("/api/franchise.php", obj(R"({"action":"remove_member","member_id":7})")).alsoAccept(),
         answer(R"({"success":true,"message":"Retiré"})"),
         [&] {
             // The optional arguments travel in one struct, and just the fields that were set
             // reach the body: memberId = 7 gives member_id next to the action, with no
             // enterprise_email.
             auto r = await<ApiActionResult>([&](auto cb) {
                 FranchiseApi::franchiseAction("remove_member", {.memberId = 7}, &receiver, cb);
             });
             EXPECT_EQ(r.message, "Retiré");
         }},
        {"invitation", Wire::write("/api/franchise.php", obj(R"({"action":"add_member","enterprise_email":"lyon@ada.fr"})")).alsoAccept(),
         answer(R"({"success":true})"),
         [&] {
             // The result is ignored because the row is about the request; await is still needed
             // to wait for the callback.
             await<ApiActionResult>([&](auto cb) {
                 FranchiseApi::franchiseAction("add_member", {.enterpriseEmail = QStringLiteral("lyon@ada.fr")}, &receiver, cb);
             });
         }},
    };
    runWireTable(table);
}

// Two flags are read with opposite defaults: ownership must be stated clearly by the server, while
// a shared currency is assumed until the server denies it.
TEST_F(FranchiseApiTest, FlagsAndFailures) {
    // value is raw JSON pasted into the reply, so its quotes count: 1 is sent as a number and
    // "\"1\"" as a text.
    struct Owner {
        const char* value;
        bool owner;
    };
    // The text "1" is refused here although the counts elsewhere accept numeric texts. A looser
    // conversion of this flag would show the caller as owner in a case where this test expects
    // false.
    for (const Owner& o : {Owner{"true", true}, Owner{"1", true}, Owner{"\"1\"", false}, Owner{"false", false}, Owner{"null", false}}) {
        SCOPED_TRACE(o.value);
        backend.on("GET", "/api/franchise.php",
                   answer(QByteArray(R"({"success":true,"data":{"is_owner":)") .append(o.value).append("}}").constData()));
        auto r = await<FranchiseResult>([&](auto cb) { FranchiseApi::fetchFranchiseWithError(&receiver, cb); });
        EXPECT_EQ(r.isOwner, o.owner);
        // The reply has no members key at all, which must give an empty list.
        EXPECT_TRUE(r.members.isEmpty());
    }
    struct Same {
        const char* value;
        bool same;
    };
    // null means that nothing was said and leaves the flag true. A denial can come as false, as
    // the text "0" or, in the statistics row above, as the number 0.
    for (const Same& s : {Same{"false", false}, Same{"\"0\"", false}, Same{"null", true}, Same{"true", true}, Same{"1", true}}) {
        SCOPED_TRACE(s.value);
        backend.on("GET", "/api/franchise-stats.php",
                   answer(QByteArray(R"({"success":true,"data":{"currency_symbol":"TL","same_currency":)").append(s.value).append("}}").constData()));
        auto r = await<FranchiseStatsResult>([&](auto cb) { FranchiseApi::fetchFranchiseStatsWithError("week", &receiver, cb); });
        EXPECT_EQ(r.sameCurrency, s.same);
        EXPECT_EQ(r.currencySymbol, "TL");
    }

    // The network is neither an object nor null, so the read fails. same_currency is a readable
    // false in the same reply, yet it must not reach the result.
    backend.on("GET", "/api/franchise-stats.php", answer(R"({"success":true,"data":{"network":"Réseau","same_currency":false}})"));
    auto bad = await<FranchiseStatsResult>([&](auto cb) { FranchiseApi::fetchFranchiseStatsWithError("week", &receiver, cb); });
    EXPECT_EQ(bad.error, "Erreur réseau");
    EXPECT_TRUE(bad.sameCurrency) << "a failed read keeps the empty values";
    EXPECT_EQ(bad.currencySymbol, "€");

    // A bare refusal gives the same short text as in the security client, and the optional network
    // stays empty.
    backend.on("GET", "/api/franchise.php", answer(R"({"success":false})"));
    auto refused = await<FranchiseResult>([&](auto cb) { FranchiseApi::fetchFranchiseWithError(&receiver, cb); });
    EXPECT_EQ(refused.error, "Erreur");
    EXPECT_FALSE(refused.network);
}

} // namespace
