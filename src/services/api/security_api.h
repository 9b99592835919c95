#pragma once

// Security and integrations: API keys, the IP allow-list, webhooks and their
// deliveries, offline sync logs, push devices, and the AI forecasting
// settings and insights.
//
// A whole API key and a webhook's signing secret arrive only in the answer
// to their creation: they live in the result handed to the caller, and are
// never logged or kept.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// API keys and IP allow-list entries with their counters.
struct SecurityItemsResult {
    QList<QJsonObject> items;
    qint64 total = 0; // the number of items when the backend gives none
    qint64 active = 0;
    std::optional<QString> error;
};

struct WebhooksMetaResult {
    QList<QJsonObject> items;
    QJsonObject deliveryStats;
    QStringList events;
    std::optional<QString> error;
};

struct WebhookDeliveriesResult {
    QList<QJsonObject> items;
    std::optional<QString> error;
};

struct SyncLogsResult {
    QList<QJsonObject> items;
    qint64 pending = 0;
    std::optional<QString> error;
};

struct PushDevicesResult {
    QList<QJsonObject> devices;
    qint64 withPush = 0;
    std::optional<QString> error;
};

struct AiSettingsResult {
    QJsonObject config; // never holds the AI key: "has_api_key" and "api_key_masked" only
    QJsonObject contract;
    std::optional<QString> error;
};

struct AiInsightsResult {
    QList<QJsonObject> forecasts;
    QList<QJsonObject> rotation;
    QList<QJsonObject> suggestions;
    qint64 shopId = 0;
    std::optional<QString> error;
};

struct ApiKeyCreateResult {
    bool success = false;
    std::optional<QString> rawKey; // shown once
    QStringList permissions;
    std::optional<QString> message;
    std::optional<QString> error;
};

struct WebhookCreateResult {
    bool success = false;
    std::optional<QString> secret; // shown once
    std::optional<QString> message;
    std::optional<QString> error;
};

struct ApiPingResult {
    bool success = false;
    std::optional<QJsonObject> data;
    std::optional<QString> message;
    std::optional<QString> error;
};

class SecurityApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;

    static void fetchApiKeysWithError(QObject* receiver, std::function<void(SecurityItemsResult)> done);
    static void fetchIpWhitelistWithError(QObject* receiver, std::function<void(SecurityItemsResult)> done);
    static void fetchWebhooksMetaWithError(QObject* receiver, std::function<void(WebhooksMetaResult)> done);
    // webhookId 0: the deliveries of every webhook.
    static void fetchWebhookDeliveriesWithError(qint64 webhookId, QObject* receiver,
                                                std::function<void(WebhookDeliveriesResult)> done);
    static void fetchSyncLogsWithError(QObject* receiver, std::function<void(SyncLogsResult)> done);
    static void fetchPushDevicesWithError(QObject* receiver, std::function<void(PushDevicesResult)> done);
    static void fetchAiSettingsWithError(QObject* receiver, std::function<void(AiSettingsResult)> done);
    // shopId 0: every shop.
    static void fetchAiInsightsWithError(qint64 shopId, QObject* receiver, std::function<void(AiInsightsResult)> done);
    // Tests a key: sent with the key alone, without the session.
    static void pingWithApiKey(const QString& key, QObject* receiver, std::function<void(ApiPingResult)> done);

    static void createApiKey(const QString& name, const QStringList& permissions, QObject* receiver,
                             std::function<void(ApiKeyCreateResult)> done);
    static void revokeApiKey(qint64 id, QObject* receiver, ActionDone done);
    static void createIpWhitelist(const QString& address, const QString& description, QObject* receiver,
                                  ActionDone done);
    static void toggleIpWhitelist(qint64 id, bool isActive, QObject* receiver, ActionDone done);
    static void deleteIpWhitelist(qint64 id, QObject* receiver, ActionDone done);
    static void createWebhook(const QString& url, const QStringList& events, QObject* receiver,
                              std::function<void(WebhookCreateResult)> done);
    // action: "toggle" (with isActive, the new state) or "test".
    static void webhookAction(const QString& action, qint64 id, std::optional<bool> isActive, QObject* receiver,
                              ActionDone done);
    static void deleteWebhook(qint64 id, QObject* receiver, ActionDone done);
    static void retrySyncLog(qint64 id, QObject* receiver, ActionDone done);
    // Asks for a full synchronisation.
    static void createSyncLog(QObject* receiver, ActionDone done);
    static void sendPushTest(qint64 deviceId, QObject* receiver, ActionDone done);
    // action: "save" or "test"; config holds "api_key" only when a new key was typed ("__CLEAR__" forgets it).
    static void aiSettingsAction(const QString& action, const QJsonObject& config, QObject* receiver,
                                 ActionDone done);
    // action: "accept" or "reject" (with the suggestion's id), or "refresh".
    static void aiInsightsAction(const QString& action, qint64 shopId, std::optional<qint64> id, QObject* receiver,
                                 ActionDone done);

private:
    static void securityPost(const QString& file, const QJsonObject& body, QObject* receiver, ActionDone done);
    static void securityDelete(const QString& file, const QJsonObject& body, QObject* receiver, ActionDone done);
};
