#pragma once

// Roles with their permission switches, leave requests, and time entries.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct RolesListData {
    QList<QJsonObject> roles; // "id", "name", "slug", "permissions"
    QMap<QString, QString> permissionLabels;

    static RolesListData fromJson(const QJsonObject& data);
};

struct LeaveRequestsResult {
    QList<QJsonObject> items;
    bool canManage = false; // the signed-in user may approve and reject
    std::optional<QString> error;
};

struct TimeEntriesResult {
    QList<QJsonObject> items;
    std::optional<QJsonObject> openEntry; // the entry still open
    qint64 total = 0;
    std::optional<QString> error;
};

class RolesApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;

    static void fetchRolesWithError(QObject* receiver, std::function<void(FetchResult<RolesListData>)> done);
    // The values travel as JSON booleans.
    static void saveRolePermissions(const QMap<QString, bool>& permissions, qint64 roleId, QObject* receiver,
                                    ActionDone done);

    static void fetchLeaveRequestsWithError(QObject* receiver, std::function<void(LeaveRequestsResult)> done);
    // Dates as "yyyy-MM-dd"; the request is a vacation.
    static void createLeaveRequest(const QString& startDate, const QString& endDate, QObject* receiver,
                                   ActionDone done);
    static void reviewLeaveRequest(qint64 requestId, bool approve, QObject* receiver, ActionDone done);

    static void fetchTimeEntriesWithError(QObject* receiver, std::function<void(TimeEntriesResult)> done);
    static void clockIn(QObject* receiver, ActionDone done);
    // entryId: the open entry's id, when known.
    static void clockOut(std::optional<qint64> entryId, QObject* receiver, ActionDone done);

private:
    static void leavePost(const QJsonObject& body, QObject* receiver, ActionDone done);
    static void timeEntryPost(const QJsonObject& body, QObject* receiver, ActionDone done);
};
