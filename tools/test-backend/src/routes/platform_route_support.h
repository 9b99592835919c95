#pragma once

// What every console endpoint shares: the operator check, paging, dates,
// money and status labels in French, and a LIKE pattern for a search.

#include "backend_context.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

class Database;

QString platformNow();              // "yyyy-MM-dd HH:mm:ss", local time
QString platformDaysAgo(int days);
QString platformMoney(double v);    // "1 234,50 €"
// A LIKE pattern that finds the text as typed (its wildcards escaped; use ESCAPE '\').
QString platformLike(const QString& q);
const QHash<QString, QString>& platformLabels();
QString platformLabel(const QString& key); // the French label of a status, type or sector; else the key
QString platformStatusColorToken(const QString& key);

// The plan an enterprise is on, the one record every console screen reads:
// its current (not cancelled) subscription's plan, else the plan its profile
// names; {"id", "name"} (and "subscription_id" when a subscription holds it).
std::optional<QJsonObject> platformCurrentPlan(Database& db, qint64 enterpriseId);

// The operator behind the request: none (and `failure` set to 401 or 403)
// without a session or for a tenant's session.
std::optional<Identity> platformOperator(BackendContext& ctx, const ApiRequest& req, ApiReply* failure);

// Irreversible deletions, the platform's secret settings and the team belong to
// super administrators alone; a support operator is answered 403.
bool platformIsSuperAdmin(const Identity& who);
ApiReply platformReservedToSuperAdmin();
// A write support tried and the list of what it may write refused: journalled
// as a failed security act of the operator, naming the enterprise and why.
void platformJournalRefusedWrite(BackendContext& ctx, const ApiRequest& req, qint64 operatorId, qint64 enterpriseId,
                                 const QString& route, const QString& action, const QString& why);
// A name as typed by anyone, folded so that case and every kind of blank
// (no-break and zero-width ones included) do not make it another name.
QString platformFoldedName(const QString& name);
// A configuration key named like a credential ("pass", "secret", "api_key", "token", "private", "credential").
bool platformSecretConfigKey(const QString& key);

// Makes an enterprise known to the console: the account row every console list
// joins on (a trial of the configured length) and its profile. Idempotent; the
// sign-up calls it in its own transaction, the demo seed for its enterprises.
bool platformEnrolEnterprise(Database& db, qint64 enterpriseId);

// Files a notification for every active operator (each reads their own copy);
// `data` carries the route the console opens ("route", "route_params").
// Returns how many were filed.
int platformNotifyOperators(Database& db, const QString& type, const QString& title, const QString& message,
                            const QJsonObject& data);
void registerPlatformNotificationRoutes(BackendContext& ctx);

// The platform's figures, computed here only and read by every screen that shows them.
// The monthly recurring revenue: the active subscriptions, a yearly one counted by the month.
double platformMonthlyRecurringRevenue(Database& db);
// The subscriptions that are overdue (status "past_due").
qint64 platformOverdueSubscriptions(Database& db);

// Writes an operator's sign-in, or failed sign-in, to the console's activity journal.
void platformJournalSignIn(BackendContext& ctx, const ApiRequest& req, qint64 operatorId, bool succeeded);
// A console endpoint whose every successful write is journalled with the
// operator who made it (the team's own endpoints write richer lines themselves).
RouteHandler platformJournalled(const QString& resource, RouteHandler handler);
// The journal's words for a console write: "Entreprise — sécurité de connexion modifiée".
QString platformWriteLabel(const QString& resource, const QString& action);
// The actions the journal has a word for.
const QHash<QString, QString>& platformWriteVerbs();
// A write made in a shop's account during a support session: journalled in the
// console as the operator's, naming the employee it was made for. `what` is
// the tenant journal's action ("product_update"); nothing when the session is no support session.
void platformJournalImpersonatedWrite(BackendContext& ctx, const ApiRequest& req, const Identity& employee, const QString& what,
                                      const QString& newValues);
// The operator behind a support session, or an empty text.
QString platformImpersonatorName(BackendContext& ctx, const QString& sessionDigest);

struct PlatformPage {
    int page = 1;
    int perPage = 20;
    int offset() const { return (page - 1) * perPage; }
};
// "page" (from 1) and "per_page" (1 to 100, 20 when absent).
PlatformPage platformPageOf(const ApiRequest& req);
QJsonObject platformPagination(const PlatformPage& p, qint64 total);
