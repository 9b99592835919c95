/*
 * Covers the administration of API keys, the IP whitelist, webhooks, sync logs, push devices and
 * the AI settings and insights. The reads go through plainRead, which adds the generic error text,
 * and fill one result record each from the "data" object. Most writes are small JSON bodies sent
 * by securityPost or securityDelete. The creations of keys and webhooks ask for the whole answer
 * instead, because they must pick a one-time value out of it, and the key ping uses the raw
 * response without the session cookie.
 */
#include "services/api/security_api.h"

#include <QJsonArray>

namespace {
// Counts are read from their text form; total falls back to the number of items.
qint64 count(const QJsonObject& stats, const QString& key, qint64 fallback = 0) {
    // Missing and unreadable values are treated alike: both give the fallback.
    return ApiRead::wholeNumber(stats.value(key)).value_or(fallback);
}

// R is named by the caller and Parse is deduced, so a plain function such as itemsWithStats and a
// lambda both fit. The parser runs on the full answer and has to take out "data" itself.
template <class R, class Parse>
void plainRead(const ApiCall& call, Parse parse, QObject* receiver, std::function<void(R)> done) {
    ApiService::instance().shortFetch<R>(call, std::move(parse), receiver, std::move(done), ApiTexts::genericError());
}

// Shared by the API keys and the IP whitelist, whose answers have the same shape.
SecurityItemsResult itemsWithStats(const QJsonObject& answer) {
    const QJsonObject data = ApiRead::data(answer);
    SecurityItemsResult r;
    r.items = ApiRead::objectList(data, QStringLiteral("items"));
    const QJsonObject stats = ApiRead::objectOrEmpty(data, QStringLiteral("stats"));
    // Three items without a "total" give total 3, but a missing "active" gives 0, since it cannot
    // be worked out from the list length.
    r.total = count(stats, QStringLiteral("total"), r.items.size());
    r.active = count(stats, QStringLiteral("active"));
    return r;
}

// The creation answers are read whatever "success" says: a key or secret
// that came back must reach the screen, as it is never sent again.
QJsonObject creationData(const std::optional<QJsonObject>& answer) {
    // No answer, or a "data" that is not an object, gives an empty object, so callers can look up
    // fields without further tests.
    if (!answer) return {};
    const QJsonValue d = answer->value(u"data");
    return d.isObject() ? d.toObject() : QJsonObject{};
}
} // namespace

void SecurityApi::fetchApiKeysWithError(QObject* receiver, std::function<void(SecurityItemsResult)> done) {
    plainRead<SecurityItemsResult>(ApiCall::get(QStringLiteral("api-keys")), itemsWithStats, receiver,
                                   std::move(done));
}

void SecurityApi::fetchIpWhitelistWithError(QObject* receiver, std::function<void(SecurityItemsResult)> done) {
    plainRead<SecurityItemsResult>(ApiCall::get(QStringLiteral("ip-whitelist")), itemsWithStats, receiver,
                                   std::move(done));
}

void SecurityApi::fetchWebhooksMetaWithError(QObject* receiver, std::function<void(WebhooksMetaResult)> done) {
    plainRead<WebhooksMetaResult>(
        ApiCall::get(QStringLiteral("webhooks-crud")),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            WebhooksMetaResult r;
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            // Delivery statistics stay raw JSON; when missing they are an empty object, so the
            // webhooks and the event names are still delivered.
            r.deliveryStats = ApiRead::objectOrEmpty(data, QStringLiteral("delivery_stats"));
            r.events = ApiRead::textList(data, QStringLiteral("events"));
            return r;
        },
        receiver, std::move(done));
}

void SecurityApi::fetchWebhookDeliveriesWithError(qint64 webhookId, QObject* receiver,
                                                  std::function<void(WebhookDeliveriesResult)> done) {
    // The webhooks resource also serves the delivery log; the "deliveries" item is what switches
    // the answer from webhooks to deliveries. The id narrows it to one webhook.
    ApiQuery q{{QStringLiteral("deliveries"), QStringLiteral("1")}};
    q.addId(QStringLiteral("webhook_id"), webhookId);
    plainRead<WebhookDeliveriesResult>(
        ApiCall::get(QStringLiteral("webhooks-crud"), q),
        [](const QJsonObject& answer) {
            WebhookDeliveriesResult r;
            r.items = ApiRead::objectList(ApiRead::data(answer), QStringLiteral("items"));
            return r;
        },
        receiver, std::move(done));
}

void SecurityApi::fetchSyncLogsWithError(QObject* receiver, std::function<void(SyncLogsResult)> done) {
    plainRead<SyncLogsResult>(
        ApiCall::get(QStringLiteral("sync-logs")),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            SyncLogsResult r;
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            // The pending count comes from the statistics and not from the items, so it can differ
            // from what the list shows.
            r.pending = count(ApiRead::objectOrEmpty(data, QStringLiteral("stats")), QStringLiteral("pending"));
            return r;
        },
        receiver, std::move(done));
}

void SecurityApi::fetchPushDevicesWithError(QObject* receiver, std::function<void(PushDevicesResult)> done) {
    plainRead<PushDevicesResult>(
        ApiCall::get(QStringLiteral("push-notifications")),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            PushDevicesResult r;
            r.devices = ApiRead::objectList(data, QStringLiteral("devices"));
            // Counted by the backend; when it is missing the result is 0, even if devices are
            // listed.
            r.withPush = count(ApiRead::objectOrEmpty(data, QStringLiteral("stats")), QStringLiteral("with_push"));
            return r;
        },
        receiver, std::move(done));
}

void SecurityApi::fetchAiSettingsWithError(QObject* receiver, std::function<void(AiSettingsResult)> done) {
    plainRead<AiSettingsResult>(
        ApiCall::get(QStringLiteral("ai-settings")),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            AiSettingsResult r;
            // Both parts default to an empty object, so an absent one is not reported as an error
            // here.
            r.config = ApiRead::objectOrEmpty(data, QStringLiteral("config"));
            r.contract = ApiRead::objectOrEmpty(data, QStringLiteral("contract"));
            return r;
        },
        receiver, std::move(done));
}

void SecurityApi::fetchAiInsightsWithError(qint64 shopId, QObject* receiver,
                                           std::function<void(AiInsightsResult)> done) {
    ApiQuery q;
    // The shop is an optional narrowing of the request, while "view" is sent each time so that
    // forecasts, rotation and suggestions come in one answer.
    q.addId(QStringLiteral("shop_id"), shopId).add(QStringLiteral("view"), QStringLiteral("all"));
    plainRead<AiInsightsResult>(
        ApiCall::get(QStringLiteral("ai-insights"), q),
        [shopId](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            AiInsightsResult r;
            r.forecasts = ApiRead::objectList(data, QStringLiteral("forecasts"));
            r.rotation = ApiRead::objectList(data, QStringLiteral("rotation"));
            r.suggestions = ApiRead::objectList(data, QStringLiteral("suggestions"));
            // The shop named by the answer wins over the one asked for. If 0 was requested and the
            // answer says 4, the result carries 4; without a readable value it stays 0.
            r.shopId = ApiRead::wholeNumber(data.value(u"shop_id")).value_or(shopId);
            return r;
        },
        receiver, std::move(done));
}

void SecurityApi::pingWithApiKey(const QString& key, QObject* receiver, std::function<void(ApiPingResult)> done) {
    // The cookie is left out so that the answer depends on the key under test and not on the
    // signed-in session. The key is sent exactly as given, without trimming.
    ApiCall call = ApiCall::get(QStringLiteral("api-ping")).withoutCookie().header("X-Api-Key", key.toUtf8());
    ApiService::instance().send(call, receiver, [done](const ApiResponse& r) {
        ApiPingResult out;
        const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
        // A failed transport and an answer that is not a JSON object both end as a network error.
        // The HTTP status is not looked at, so a refusal that carries JSON still delivers its own
        // message and error below.
        if (!answer) {
            out.error = ApiTexts::networkError();
            return done(out);
        }
        // Only the JSON value true counts as success, so a key is not reported as working on the
        // strength of a text or a number.
        out.success = ApiRead::isTrue(answer->value(u"success"));
        out.message = ApiRead::text(answer->value(u"message"));
        out.error = ApiRead::text(answer->value(u"error"));
        out.data = ApiActionResult::mapData(answer->value(u"data"));
        done(out);
    });
}

void SecurityApi::createApiKey(const QString& name, const QStringList& permissions, QObject* receiver,
                               std::function<void(ApiKeyCreateResult)> done) {
    QJsonObject body{{QStringLiteral("name"), name}};
    // An empty choice leaves the field out altogether, which lets the backend tell "nothing
    // chosen" from a list.
    if (!permissions.isEmpty()) body.insert(QStringLiteral("permissions"), QJsonArray::fromStringList(permissions));
    ApiService::instance().actionWrite(
        ApiCall::post(QStringLiteral("api-keys"), body), receiver,
        [done = std::move(done)](const ApiActionResult& r) {
            ApiKeyCreateResult out;
            out.success = r.success;
            out.message = r.message;
            out.error = r.error;
            // With wholeAnswer, r.data holds the complete answer, so the inner "data" object still
            // has to be taken out. The key is read even when success is false, and the caller
            // should check rawKey separately from success.
            const QJsonObject data = creationData(r.data);
            out.rawKey = ApiRead::text(data.value(u"key"));
            // The permissions come from the answer, not from the request. Entries that are not
            // text are skipped, and a missing array leaves the list empty.
            for (const QJsonValue& p : data.value(u"permissions").toArray())
                if (auto t = ApiRead::text(p)) out.permissions << *t;
            done(std::move(out));
        },
        {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

void SecurityApi::revokeApiKey(qint64 id, QObject* receiver, ActionDone done) {
    // Revoking is an action posted with the id, not a DELETE call.
    securityPost(QStringLiteral("api-keys"), {{QStringLiteral("action"), QStringLiteral("revoke")}, {QStringLiteral("id"), id}},
                 receiver, std::move(done));
}

void SecurityApi::createIpWhitelist(const QString& address, const QString& description, QObject* receiver,
                                    ActionDone done) {
    // The address is trimmed but its form is not tested here. A description made only of spaces
    // counts as absent and is not sent.
    QJsonObject body{{QStringLiteral("ip_address"), address.trimmed()}};
    if (!description.trimmed().isEmpty()) body.insert(QStringLiteral("description"), description.trimmed());
    securityPost(QStringLiteral("ip-whitelist"), body, receiver, std::move(done));
}

void SecurityApi::toggleIpWhitelist(qint64 id, bool isActive, QObject* receiver, ActionDone done) {
    // The wanted state is sent, not a request to flip it, so sending the same call twice asks for
    // the same result.
    securityPost(QStringLiteral("ip-whitelist"),
                 {{QStringLiteral("action"), QStringLiteral("toggle")},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("is_active"), isActive}},
                 receiver, std::move(done));
}

void SecurityApi::deleteIpWhitelist(qint64 id, QObject* receiver, ActionDone done) {
    securityDelete(QStringLiteral("ip-whitelist"), {{QStringLiteral("id"), id}}, receiver, std::move(done));
}

void SecurityApi::createWebhook(const QString& url, const QStringList& events, QObject* receiver,
                                std::function<void(WebhookCreateResult)> done) {
    // The events are sent even when the list is empty, unlike the permissions of a new API key.
    // The URL goes out untrimmed.
    const QJsonObject body{{QStringLiteral("url"), url}, {QStringLiteral("events"), QJsonArray::fromStringList(events)}};
    ApiService::instance().actionWrite(
        ApiCall::post(QStringLiteral("webhooks-crud"), body), receiver,
        [done = std::move(done)](const ApiActionResult& r) {
            WebhookCreateResult out;
            out.success = r.success;
            out.message = r.message;
            out.error = r.error;
            // Read from the inner "data" object as in createApiKey; it stays none when the answer
            // holds no secret text.
            out.secret = ApiRead::text(creationData(r.data).value(u"secret"));
            done(std::move(out));
        },
        {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

void SecurityApi::webhookAction(const QString& action, qint64 id, std::optional<bool> isActive, QObject* receiver,
                                ActionDone done) {
    // The state is sent only when given, so actions that do not concern it can pass none without
    // switching the webhook on or off.
    QJsonObject body{{QStringLiteral("action"), action}, {QStringLiteral("id"), id}};
    if (isActive) body.insert(QStringLiteral("is_active"), *isActive);
    securityPost(QStringLiteral("webhooks-crud"), body, receiver, std::move(done));
}

void SecurityApi::deleteWebhook(qint64 id, QObject* receiver, ActionDone done) {
    securityDelete(QStringLiteral("webhooks-crud"), {{QStringLiteral("id"), id}}, receiver, std::move(done));
}

void SecurityApi::retrySyncLog(qint64 id, QObject* receiver, ActionDone done) {
    // Retries one existing log entry by its id, whereas createSyncLog asks for a new full
    // synchronisation and needs no id.
    securityPost(QStringLiteral("sync-logs"), {{QStringLiteral("action"), QStringLiteral("retry")}, {QStringLiteral("id"), id}},
                 receiver, std::move(done));
}

void SecurityApi::createSyncLog(QObject* receiver, ActionDone done) {
    securityPost(QStringLiteral("sync-logs"),
                 {{QStringLiteral("action"), QStringLiteral("sync")}, {QStringLiteral("sync_type"), QStringLiteral("full")}},
                 receiver, std::move(done));
}

void SecurityApi::sendPushTest(qint64 deviceId, QObject* receiver, ActionDone done) {
    // Title and message are fixed texts; only the target device varies.
    securityPost(QStringLiteral("push-notifications"),
                 {{QStringLiteral("action"), QStringLiteral("test")},
                  {QStringLiteral("device_id"), deviceId},
                  {QStringLiteral("title"), QStringLiteral("Test Corvanta")},
                  {QStringLiteral("message"), QStringLiteral("Notification push de test")}},
                 receiver, std::move(done));
}

void SecurityApi::aiSettingsAction(const QString& action, const QJsonObject& config, QObject* receiver,
                                   ActionDone done) {
    // Uses envelopeWrite and asks for the "Accept" header, unlike the writes that go through
    // securityPost. The configuration is sent for each action, as an empty object if the caller
    // has nothing to say.
    ApiService::instance().envelopeWrite(
        ApiCall::post(QStringLiteral("ai-settings"), {{QStringLiteral("action"), action}, {QStringLiteral("config"), config}})
            .withAccept(),
        receiver, std::move(done));
}

void SecurityApi::aiInsightsAction(const QString& action, qint64 shopId, std::optional<qint64> id, QObject* receiver,
                                   ActionDone done) {
    QJsonObject body{{QStringLiteral("action"), action}};
    // A shop id of 0 or less means no particular shop and is left out. The entry id is tested only
    // for presence, so a given 0 would be sent.
    if (shopId > 0) body.insert(QStringLiteral("shop_id"), shopId);
    if (id) body.insert(QStringLiteral("id"), *id);
    ApiService::instance().envelopeWrite(ApiCall::post(QStringLiteral("ai-insights"), body).withAccept(), receiver,
                                         std::move(done));
}

void SecurityApi::securityPost(const QString& file, const QJsonObject& body, QObject* receiver, ActionDone done) {
    ApiService::instance().actionWrite(ApiCall::post(file, body), receiver, std::move(done));
}

void SecurityApi::securityDelete(const QString& file, const QJsonObject& body, QObject* receiver, ActionDone done) {
    // The id travels in the JSON body of the DELETE call, not in the query, so the body must be
    // kept if this call is changed.
    ApiService::instance().actionWrite(ApiCall::delWithBody(file, body), receiver, std::move(done));
}
