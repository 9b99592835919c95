#pragma once

// Follow-up of the tenants: platform alerts about enterprises, the tenants'
// support tickets as operators see them, and the operators' help centre.

#include "superadmin/services/platform_api_client.h"

using PlatformAlertsListResult = PlatformListResult;

struct PlatformAlertDetail {
    std::optional<QJsonObject> alert, filters;
    static PlatformAlertDetail fromJson(const QJsonObject& data);
};

struct PlatformSupportListResult {
    QList<QJsonObject> items;
    QJsonObject stats, pagination;
    // Built from "data", or from the whole answer when it has none.
    static PlatformSupportListResult fromAnswer(const QJsonObject& answer);
};
struct PlatformSupportDetailResult {
    QJsonObject ticket;
    QList<QJsonObject> messages;
    static PlatformSupportDetailResult fromAnswer(const QJsonObject& answer);
};

struct PlatformHelpListResult {
    QList<QJsonObject> items;
    QJsonObject pagination;
    QJsonObject stats; // "stats", or the whole "data" when absent
    QJsonObject filters, contacts;
    static PlatformHelpListResult fromJson(const QJsonObject& data);
};
struct PlatformHelpArticle {
    std::optional<QJsonObject> article, contacts;
    static PlatformHelpArticle fromJson(const QJsonObject& data);
};

struct PlatformAlertsQuery {
    int page = 1;
    int perPage = 20;
    QString q, type, severity, read;
};

struct PlatformNewAlerts {
    QList<qint64> enterpriseIds;
    QString message;
    bool sendEmail = false;
    QString severity;
    QString targetMode; // "all" or "selected"
    QString title;
    QString type;
};

class PlatformAdminAlertsApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-admin-alerts.php");
    static PlatformAdminAlertsApi& instance();
    void fetchList(const PlatformAlertsQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformAlertsListResult>)> done);
    void fetchDetail(qint64 alertId, QObject* receiver, std::function<void(PlatformRead<PlatformAlertDetail>)> done);
    // mark_read, mark_unread, delete (id); mark_all_read (type, severity or enterprise_id); create.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);
    void createAlerts(const PlatformNewAlerts& alerts, QObject* receiver, PlatformActionDone done);

private:
    PlatformAdminAlertsApi() = default;
};

class PlatformSupportApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-support.php");
    static PlatformSupportApi& instance();
    void fetchList(int page, const QString& q, const QString& status, QObject* receiver,
                   std::function<void(PlatformRead<PlatformSupportListResult>)> done);
    void fetchDetail(qint64 ticketId, QObject* receiver,
                     std::function<void(PlatformRead<PlatformSupportDetailResult>)> done);
    // "message" with message (a reply), "status" with status.
    void postAction(const QString& action, qint64 ticketId, const std::optional<QString>& message,
                    const std::optional<QString>& status, QObject* receiver, PlatformActionDone done);

private:
    PlatformSupportApi() = default;
};

// The operator's own notifications on the server (each operator reads a copy of their own).
class PlatformNotificationsApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-notifications.php");
    static PlatformNotificationsApi& instance();
    // Marks the server's copy read (the local inbox entry is marked apart).
    void markRead(qint64 notificationId, QObject* receiver, PlatformActionDone done);

private:
    PlatformNotificationsApi() = default;
};

class PlatformHelpApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-help.php");
    static PlatformHelpApi& instance();
    void fetchList(int page, const QString& q, const QString& category, const QString& flag, QObject* receiver,
                   std::function<void(PlatformRead<PlatformHelpListResult>)> done);
    void fetchDetail(qint64 articleId, QObject* receiver, std::function<void(PlatformRead<PlatformHelpArticle>)> done);
    // create, update, toggle_published, delete.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformHelpApi() = default;
};
