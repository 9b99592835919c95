#pragma once

// What a support operator may write, in one list: on the console's routes
// (records, actions, fields and values), on the accounts of a tenant's
// employees (the same rules through the console and through the tenant's own
// routes during a support session), and on the tenant's routes in a support
// session. Everything the list does not hold is answered 403 "Action réservée
// aux Super Admin", nothing written, and the refused attempt journalled.
// Super administrators are not bound by it.

#include "backend_context.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A write as the list reads it: the route, its action (the body's "action",
// "delete" for the DELETE method) and its body (a DELETE's query included).
struct SupportWriteRequest {
    QString route;
    QString action;
    QJsonObject body;
};
SupportWriteRequest supportWriteOf(const ApiRequest& req);

// One entry of the list: support may send `action` to `route`.
struct SupportWriteRule {
    QString route;
    QString action;
    // The body's keys support may send, besides "action", "id" and
    // "enterprise_id"; empty: every key the route reads.
    QStringList fields;
    // Its values and the record it writes: an empty text when support may,
    // else why not (for the journal). Null: any value, any record.
    std::function<QString(BackendContext&, const SupportWriteRequest&)> check;
};

// The console's routes: every write support may make there.
const QList<SupportWriteRule>& supportConsoleWrites();
// The tenant's routes that write an account's sign-in, rights or policy, with
// what support may write there in a support session. A tenant route not named
// here is written as the employee the session stands for may.
const QList<SupportWriteRule>& supportTenantAccountWrites();
// Tenant routes refused whole to support in a support session: the employee's
// own sign-in and the enterprise's credentials.
const QStringList& supportTenantReservedRoutes();

// Whether a route is one of the console's ("platform-…").
bool supportIsConsoleRoute(const QString& route);

// The verdict for one write: nothing when support may make it, else why not.
std::optional<QString> supportRefusalOnConsole(BackendContext& ctx, const SupportWriteRequest& w);
std::optional<QString> supportRefusalInSession(BackendContext& ctx, const SupportWriteRequest& w, qint64 enterpriseId);

// The operator behind a session that stands for an employee (a support
// session), or nothing.
std::optional<Identity> supportSessionOperator(BackendContext& ctx, const QString& sessionDigest);

// Roles support may hand out in an enterprise: none that manages roles, none
// that grants a right the enterprise's managers ("manager") lack.
bool supportRoleWithinManagers(Database& db, qint64 enterpriseId, qint64 roleId);
bool supportRightsWithinManagers(Database& db, qint64 enterpriseId, const QJsonObject& granted);

// The first numeric field of a console write that holds no number (a text
// such as "vingt"), as the 422's message; nothing when every one reads.
std::optional<QString> platformNumberProblem(const QJsonObject& body);

// Why an enterprise is closed to its staff ("… suspendu", "… archivé"), or an empty text.
QString tenantStanding(BackendContext& ctx, qint64 enterpriseId);

// Wraps every route of the table (called once all are registered): the list
// above, and an enterprise suspended or archived closed to its staff.
void guardSupportWrites(BackendContext& ctx);
