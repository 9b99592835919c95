#pragma once

// Server notifications (pages, charts, read marks) and stock alerts (with
// their filter choices and acknowledgement). The notification operations
// keep ApiService::unreadNotificationCount in step with the server.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct NotificationsListData {
    QList<QJsonObject> items;
    qint64 unread = 0;
    qint64 totalPages = 1; // 0 stays 0

    static NotificationsListData fromJson(const QJsonObject& data);
};

struct NotificationChartResult {
    QStringList labels;
    QList<double> values;
    std::optional<QString> error;
};

struct AlertsFilters {
    QString q;
    QString type = QStringLiteral("all"); // "low", "out", "expiry"
    qint64 categoryId = 0;
    qint64 brandId = 0;
    qint64 shopId = 0;
    int days = 90; // the expiry window; the backend's default is 90

    ApiQuery toQuery() const;
};

struct AlertsStats {
    qint64 low = 0;
    qint64 out = 0;
    qint64 expiry = 0;

    static AlertsStats fromJson(const QJsonObject& json);
};

struct AlertsMeta {
    QList<QJsonObject> categories;
    QList<QJsonObject> brands;
    QList<QJsonObject> shops;

    static AlertsMeta fromJson(const QJsonObject& json);
};

struct AlertsListResult {
    AlertsStats stats;
    QList<QJsonObject> low;
    QList<QJsonObject> out;
    QList<QJsonObject> expiry;
    std::optional<AlertsMeta> meta;

    // The whole answer: its keys stand beside "success".
    static AlertsListResult fromJson(const QJsonObject& answer);
};

class NotificationsApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;
    static constexpr int perPage = 20;

    // status: "all", "unread" or "read". A successful read sets the unread count.
    static void fetchNotificationsWithError(int page, const QString& status, QObject* receiver,
                                            std::function<void(FetchResult<NotificationsListData>)> done);
    // type: "types" or "status".
    static void fetchNotificationChart(const QString& type, QObject* receiver,
                                       std::function<void(NotificationChartResult)> done);
    // Lowers the unread count by one on success (never below 0).
    static void markNotificationRead(qint64 id, QObject* receiver, ActionDone done);
    // Sets the unread count to 0 on success.
    static void markAllNotificationsRead(QObject* receiver, ActionDone done);

    static void fetchAlertsWithError(const AlertsFilters& filters, bool withMeta, QObject* receiver,
                                     std::function<void(FetchResult<AlertsListResult>)> done);
    // type: "low" or "out" with productId, "expiry" with productId and lotId, or "all".
    static void acknowledgeAlert(const QString& type, std::optional<qint64> productId, std::optional<qint64> lotId,
                                 QObject* receiver, ActionDone done);
    static void acknowledgeAllAlerts(QObject* receiver, ActionDone done);

    static inline const QString alertSavedText = QStringLiteral("Alerte enregistrée");
};
