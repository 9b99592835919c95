/*
 * Turns requests about roles, leave and working time into GET and POST calls on three resources
 * and hands the outcome to a callback. Each read goes through shortFetch with a small parser that
 * takes the "data" part of the answer and fills a result record. Each write builds a JSON body and
 * goes through actionWrite; for leave requests and time entries an "action" field in that body
 * says which operation is meant. Nothing is kept here between calls.
 */
#include "services/api/roles_api.h"

RolesListData RolesListData::fromJson(const QJsonObject& data) {
    RolesListData r;
    r.roles = ApiRead::objectList(data, QStringLiteral("roles"));
    if (const auto labels = ApiRead::object(data, QStringLiteral("permission_labels"))) {
        // A label that is not text is stored as an empty string, so its key still appears in the
        // map. Without a "permission_labels" object the map stays empty.
        for (auto it = labels->begin(); it != labels->end(); ++it)
            r.permissionLabels.insert(it.key(), ApiRead::text(it.value()).value_or(QString()));
    }
    return r;
}

void RolesApi::fetchRolesWithError(QObject* receiver, std::function<void(FetchResult<RolesListData>)> done) {
    ApiService::instance().shortFetch<FetchResult<RolesListData>>(
        ApiCall::get(QStringLiteral("roles")),
        [](const QJsonObject& answer) { return RolesListData::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), ApiTexts::genericError());
}

void RolesApi::saveRolePermissions(const QMap<QString, bool>& permissions, qint64 roleId, QObject* receiver,
                                   ActionDone done) {
    // Switches that are off are sent too, as false. A key the caller leaves out of the map is not
    // sent at all, so the map should hold the full set the caller wants to settle.
    QJsonObject map;
    for (auto it = permissions.begin(); it != permissions.end(); ++it) map.insert(it.key(), it.value());
    ApiService::instance().actionWrite(
        ApiCall::post(QStringLiteral("roles"), {{QStringLiteral("role_id"), roleId}, {QStringLiteral("permissions"), map}}),
        receiver, std::move(done));
}

void RolesApi::fetchLeaveRequestsWithError(QObject* receiver, std::function<void(LeaveRequestsResult)> done) {
    ApiService::instance().shortFetch<LeaveRequestsResult>(
        ApiCall::get(QStringLiteral("leave-requests")),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            LeaveRequestsResult r;
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            // A right: only the JSON value true grants it.
            r.canManage = ApiRead::isTrue(data.value(u"can_manage"));
            return r;
        },
        receiver, std::move(done));
}

void RolesApi::createLeaveRequest(const QString& startDate, const QString& endDate, QObject* receiver,
                                  ActionDone done) {
    // The dates are only trimmed; their format and order are not tested before sending.
    leavePost({{QStringLiteral("action"), QStringLiteral("create")},
               {QStringLiteral("type"), QStringLiteral("vacation")},
               {QStringLiteral("start_date"), startDate.trimmed()},
               {QStringLiteral("end_date"), endDate.trimmed()}},
              receiver, std::move(done));
}

void RolesApi::reviewLeaveRequest(qint64 requestId, bool approve, QObject* receiver, ActionDone done) {
    // Both decisions share one body: true sends "approve" and false sends "reject", with the id of
    // the request.
    leavePost({{QStringLiteral("action"), approve ? QStringLiteral("approve") : QStringLiteral("reject")},
               {QStringLiteral("id"), requestId}},
              receiver, std::move(done));
}

void RolesApi::fetchTimeEntriesWithError(QObject* receiver, std::function<void(TimeEntriesResult)> done) {
    // Only page 1 is asked for, so total can be larger than the number of items received.
    ApiService::instance().shortFetch<TimeEntriesResult>(
        ApiCall::get(QStringLiteral("time-entries"), {{QStringLiteral("page"), QStringLiteral("1")}}),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            TimeEntriesResult r;
            // Stays none when the answer holds no such object, which tells "no open entry" apart
            // from an empty one.
            r.openEntry = ApiRead::object(data, QStringLiteral("open_entry"));
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            r.total = ApiRead::wholeNumber(data.value(u"total")).value_or(0);
            return r;
        },
        receiver, std::move(done));
}

void RolesApi::clockIn(QObject* receiver, ActionDone done) {
    timeEntryPost({{QStringLiteral("action"), QStringLiteral("clock_in")}}, receiver, std::move(done));
}

void RolesApi::clockOut(std::optional<qint64> entryId, QObject* receiver, ActionDone done) {
    // Without a known id the field is left out rather than sent as 0, and finding the entry is up
    // to the backend. The break is sent as 0 minutes each time.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("clock_out")}};
    if (entryId) body.insert(QStringLiteral("entry_id"), *entryId);
    body.insert(QStringLiteral("break_minutes"), 0);
    timeEntryPost(body, receiver, std::move(done));
}

void RolesApi::leavePost(const QJsonObject& body, QObject* receiver, ActionDone done) {
    ApiService::instance().actionWrite(ApiCall::post(QStringLiteral("leave-requests"), body), receiver,
                                       std::move(done));
}

void RolesApi::timeEntryPost(const QJsonObject& body, QObject* receiver, ActionDone done) {
    ApiService::instance().actionWrite(ApiCall::post(QStringLiteral("time-entries"), body), receiver,
                                       std::move(done));
}
