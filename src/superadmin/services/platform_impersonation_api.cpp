/*
 * Lists support sessions and moves the client between the operator's identity and a tenant
 * employee's. start() and end() first ask the backend, then change the fields ApiService shares
 * with the whole client, then refresh the permissions, and only then call done. start() keeps the
 * operator's role and console section in this singleton; end() uses up the role, while the section
 * waits for takeReturnSection(). The steps inside each switch depend on their order.
 */
#include "superadmin/services/platform_impersonation_api.h"

#include "services/secure_session_storage.h"

#include <QCoreApplication>

PlatformImpersonationDetailResult PlatformImpersonationDetailResult::fromJson(const QJsonObject& d) {
    PlatformImpersonationDetailResult r;
    r.log = ApiRead::objectOrEmpty(d, QStringLiteral("log"));
    ApiRead::object(d, QStringLiteral("filters")); // not kept, but must be an object
    return r;
}

PlatformImpersonationEmployees PlatformImpersonationEmployees::fromJson(const QJsonObject& d) {
    return {ApiRead::objectList(d, QStringLiteral("employees"))};
}

PlatformImpersonationApi& PlatformImpersonationApi::instance() {
    // One object for the life of the program: it holds the state that links start() to end(), and
    // the callbacks below can capture this without outliving it.
    static PlatformImpersonationApi api;
    return api;
}

void PlatformImpersonationApi::fetchList(int page, const QString& q, const QString& flag, QObject* receiver,
                                         std::function<void(PlatformRead<PlatformImpersonationListResult>)> done) {
    ApiQuery query;
    query.add("page", page).add("per_page", 20);
    platformAddText(query, "q", q);
    platformAddText(query, "flag", flag);
    platformRead<PlatformImpersonationListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                                  std::move(done));
}

void PlatformImpersonationApi::fetchDetail(qint64 id, QObject* receiver,
                                           std::function<void(PlatformRead<PlatformImpersonationDetailResult>)> done) {
    platformRead<PlatformImpersonationDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                                    &PlatformImpersonationDetailResult::fromJson, receiver,
                                                    std::move(done));
}

void PlatformImpersonationApi::fetchEmployees(qint64 enterpriseId, QObject* receiver,
                                              std::function<void(PlatformRead<PlatformImpersonationEmployees>)> done) {
    // The address is the one the session list uses; "employees_only" with the tenant's id asks for
    // its employees instead.
    platformRead<PlatformImpersonationEmployees>(
        platformUri(path, ApiQuery{}.add("enterprise_id", enterpriseId).add("employees_only", "1")),
        &PlatformImpersonationEmployees::fromJson, receiver, std::move(done));
}

void PlatformImpersonationApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                          PlatformActionDone done) {
    // The whole answer is kept because start() reads "enterprise_name" at its top level.
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  std::move(done));
}

void PlatformImpersonationApi::start(qint64 employeeId, qint64 enterpriseId, const QString& reason, QObject* receiver,
                                     PlatformActionDone done) {
    PlatformActionArgs args;
    args.fields = {{"enterprise_id", enterpriseId}, {"employee_id", employeeId}, {"reason", reason}};
    // The identity switch runs to its end even when the caller has gone: a
    // half-switched client would keep the operator's rights.
    auto* anchor = QCoreApplication::instance();
    postAction(QStringLiteral("start"), args, anchor,
               [this, anchor, g = QPointer<QObject>(receiver), had = receiver != nullptr,
                done = std::move(done)](ApiActionResult result) {
                   auto deliver = [g, had, done](ApiActionResult r) {
                       // QPointer turns null when its object is destroyed, and had tells that case
                       // from a call made without a receiver. Receiver destroyed: had is true, g
                       // is null, done is dropped. No receiver given: had is false, done runs.
                       if (had && !g) return;
                       if (done) done(std::move(r));
                   };
                   // A refusal returns before any field changes, so the operator's identity stays
                   // whole.
                   if (!result.success) return deliver(std::move(result));
                   auto& api = ApiService::instance();
                   // Must be read before applyLoginIdentity() replaces the operator's identity, or
                   // end() would have no operator's role to restore.
                   roleBeforeStart_ = api.roleSlug;
                   returnSection_ = consoleSection_;
                   api.applyLoginIdentity(QStringLiteral("employee"));
                   // Nothing of the operator's carries over: the tenant home grants
                   // only what the identity answer grants.
                   api.applyPermissions(QJsonValue(), 0, false, std::nullopt);
                   // Set before the session check below, which looks at it to skip the device
                   // registration.
                   api.isImpersonating = true;
                   api.enterpriseName =
                       result.data ? ApiRead::text(result.data->value(u"enterprise_name")) : std::nullopt;
                   // The steps are chained so that done runs after both. Their own outcomes are
                   // ignored: the caller receives the answer to "start", and a failed refresh
                   // leaves the permissions emptied above.
                   api.refreshPermissions(anchor, [anchor, deliver, result](bool) {
                       // The session check loads the enterprise settings; the device
                       // registration it would send is skipped while impersonating.
                       ApiService::instance().checkSession(anchor, [deliver, result](bool) { deliver(result); });
                   });
               });
}

void PlatformImpersonationApi::end(QObject* receiver, PlatformActionDone done) {
    // As in start(), the application object is the receiver, so the return to the operator
    // completes even if the page that asked for it is closed.
    auto* anchor = QCoreApplication::instance();
    postAction(QStringLiteral("end"), {}, anchor,
               [this, anchor, g = QPointer<QObject>(receiver), had = receiver != nullptr,
                done = std::move(done)](ApiActionResult result) {
                   auto deliver = [g, had, done](ApiActionResult r) {
                       if (had && !g) return;
                       if (done) done(std::move(r));
                   };
                   // On failure the held role is kept, so end() can be called again.
                   if (!result.success) return deliver(std::move(result));
                   auto& api = ApiService::instance();
                   // The operator's own role until the identity answer says otherwise.
                   const std::optional<QString> role = roleBeforeStart_;
                   roleBeforeStart_.reset();
                   api.applyLoginIdentity(QStringLiteral("platform_user"), role);
                   // With no role held, an empty slug makes platformIsSuperAdmin() answer false:
                   // the reserved actions stay closed until the refresh names a role.
                   if (!role) api.roleSlug.reset();
                   // The tenant's fields are emptied before the chained steps below, so nothing
                   // that runs while those are pending finds the tenant's enterprise or
                   // permissions.
                   api.isImpersonating = false;
                   api.impersonatorName.reset();
                   api.enterpriseName.reset();
                   api.enterpriseId.reset();
                   api.employeeId = 0;
                   api.permissions.clear();
                   // The tenant's sale in progress must not wait for the next user.
                   SecureSessionStorage::instance().clearPosCart(anchor, [anchor, deliver, result](bool) {
                       // The refresh runs whether or not the cart was cleared, and done receives
                       // the answer to "end" whatever the refresh reports.
                       ApiService::instance().refreshPermissions(anchor, [deliver, result](bool) { deliver(result); });
                   });
               });
}
