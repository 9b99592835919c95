/*
 * Reads and administers tenants through three endpoints, one singleton for each: enterprises,
 * their health, and their employees. A fetch builds an ApiQuery and hands platformRead the address
 * with a decoder, and the outcome reaches the caller's done callback. An action builds a JSON body
 * for platformWrite, with an ActionData value choosing what part of the answer comes back. The
 * classes keep no state between calls, so the calls need no order. The key that carries an
 * identifier changes with the endpoint: "id" for an enterprise's detail, "enterprise_id" for its
 * health.
 */
#include "superadmin/services/platform_enterprises_api.h"

namespace {
// The fields are taken by value, so the caller's payload stays as it was, and QJsonObject::insert
// replaces a key already there: a payload holding enterprise_id 9, sent for tenant 4, leaves with
// enterprise_id 4.
QJsonObject enterprisesFields(QJsonObject fields, std::initializer_list<QPair<QString, QJsonValue>> fixed) {
    // The operation's own keys come last: a caller's field never redirects them.
    for (const auto& [k, v] : fixed) fields.insert(k, v);
    return fields;
}
} // namespace

// The members are plain objects and lists, not optionals, so a caller cannot tell a part the
// answer left out from one that came empty.
PlatformEnterpriseDetailResult PlatformEnterpriseDetailResult::fromJson(const QJsonObject& d) {
    PlatformEnterpriseDetailResult r;
    r.enterprise = ApiRead::objectOrEmpty(d, QStringLiteral("enterprise"));
    r.shops = ApiRead::objectList(d, QStringLiteral("shops"));
    r.shopStats = ApiRead::objectOrEmpty(d, QStringLiteral("shop_stats"));
    r.employees = ApiRead::objectList(d, QStringLiteral("employees"));
    r.subscriptions = ApiRead::objectList(d, QStringLiteral("subscriptions"));
    r.payments = ApiRead::objectList(d, QStringLiteral("payments"));
    r.invoices = ApiRead::objectList(d, QStringLiteral("invoices"));
    r.alerts = ApiRead::objectList(d, QStringLiteral("alerts"));
    r.meta = ApiRead::objectOrEmpty(d, QStringLiteral("meta"));
    return r;
}

PlatformHealthDetailResult PlatformHealthDetailResult::fromJson(const QJsonObject& d) {
    PlatformHealthDetailResult r;
    r.enterprise = ApiRead::objectOrEmpty(d, QStringLiteral("enterprise"));
    r.history = ApiRead::objectList(d, QStringLiteral("history"));
    r.alerts = ApiRead::objectList(d, QStringLiteral("alerts"));
    r.metrics = ApiRead::objectOrEmpty(d, QStringLiteral("metrics"));
    r.riskFactors = ApiRead::objectList(d, QStringLiteral("risk_factors"));
    r.insights = ApiRead::objectList(d, QStringLiteral("insights"));
    ApiRead::object(d, QStringLiteral("filters")); // not kept, but must be an object
    return r;
}

PlatformEnterpriseEmployeeDetail PlatformEnterpriseEmployeeDetail::fromJson(const QJsonObject& d) {
    // The braces fill the members in the order the header declares them. Both have the same type,
    // so swapping the two declarations would still compile and exchange employee and form choices.
    return {ApiRead::object(d, QStringLiteral("employee")), ApiRead::object(d, QStringLiteral("meta"))};
}

// ---------------------------------------------------------------- enterprises

PlatformEnterprisesApi& PlatformEnterprisesApi::instance() {
    static PlatformEnterprisesApi api;
    return api;
}

// Static and apart from fetchList, so the same query can be built without sending it. A default
// PlatformEnterprisesQuery gives page=1 and per_page=20; the paging is added whatever the text
// filters hold.
ApiQuery PlatformEnterprisesApi::listQuery(const PlatformEnterprisesQuery& q) {
    ApiQuery query;
    query.add("page", q.page).add("per_page", q.perPage);
    platformAddText(query, "q", q.q);
    platformAddText(query, "status", q.status);
    platformAddText(query, "sector", q.sector);
    return query;
}

void PlatformEnterprisesApi::fetchList(const PlatformEnterprisesQuery& q, QObject* receiver,
                                       std::function<void(PlatformRead<PlatformEnterprisesListResult>)> done) {
    // The shared decoder fits because PlatformEnterprisesListResult is only another name for
    // PlatformListResult; a struct of its own would need its own fromJson here.
    platformRead<PlatformEnterprisesListResult>(uri(listQuery(q)), &PlatformListResult::fromJson, receiver,
                                                std::move(done));
}

void PlatformEnterprisesApi::fetchDetail(qint64 id, QObject* receiver,
                                         std::function<void(PlatformRead<PlatformEnterpriseDetailResult>)> done) {
    platformRead<PlatformEnterpriseDetailResult>(uri(ApiQuery{}.add("id", id)), &PlatformEnterpriseDetailResult::fromJson,
                                                 receiver, std::move(done));
}

void PlatformEnterprisesApi::postAction(const QString& action, qint64 enterpriseId, const QJsonObject& fields,
                                        QObject* receiver, PlatformActionDone done) {
    // The tenant's id travels beside the fields, so callers do not put it among them.
    // ActionData::none asks for nothing of the answer's content: a caller that needs fresh values
    // fetches the detail again.
    platformWrite(uri(), platformActionBody(action, {QJsonValue(enterpriseId), fields}), ActionData::none, receiver,
                  std::move(done));
}

void PlatformEnterprisesApi::saveSecurityPolicy(qint64 enterpriseId, const SecurityPolicy& policy, QObject* receiver,
                                                PlatformActionDone done) {
    // The policy goes under the one key "security_policy" and through postAction, so it shares the
    // address and result handling of the other enterprise actions.
    postAction(QStringLiteral("update_security"), enterpriseId, {{"security_policy", policy.toJson()}}, receiver,
               std::move(done));
}

// ---------------------------------------------------------------- health

PlatformHealthApi& PlatformHealthApi::instance() {
    static PlatformHealthApi api;
    return api;
}

void PlatformHealthApi::fetchList(const PlatformHealthQuery& q, QObject* receiver,
                                  std::function<void(PlatformRead<PlatformHealthListResult>)> done) {
    ApiQuery query;
    // The page size is fixed, as PlatformHealthQuery has no field for it: page 3 asks for entries
    // 41 to 60.
    query.add("page", q.page).add("per_page", 20);
    platformAddText(query, "q", q.q);
    platformAddText(query, "risk", q.risk);
    platformAddText(query, "inactive_days", q.inactiveDays);
    platformAddText(query, "sort", q.sort);
    // A lambda replaces the bare decoder because this answer has one more condition than the other
    // lists. The check runs before the shared decoding and its return value is dropped.
    platformRead<PlatformHealthListResult>(platformUri(path, query),
                                           [](const QJsonObject& d) {
                                               ApiRead::object(d, QStringLiteral("meta")); // must be an object
                                               return PlatformListResult::fromJson(d);
                                           },
                                           receiver, std::move(done));
}

void PlatformHealthApi::fetchDetail(qint64 id, QObject* receiver,
                                    std::function<void(PlatformRead<PlatformHealthDetailResult>)> done) {
    // The id is the tenant's, not that of a health record, hence "enterprise_id" where the
    // enterprise detail sends "id".
    platformRead<PlatformHealthDetailResult>(platformUri(path, ApiQuery{}.add("enterprise_id", id)),
                                             &PlatformHealthDetailResult::fromJson, receiver, std::move(done));
}

void PlatformHealthApi::createChurnAlert(qint64 enterpriseId, const QString& type, const QString& severity,
                                         QObject* receiver, PlatformActionDone done) {
    // The alert's type is sent as "alert_type", a different key from the parameter's name.
    const QJsonObject body{{"action", "create_churn_alert"}, {"enterprise_id", enterpriseId}, {"alert_type", type},
                           {"severity", severity}};
    platformWrite(platformUri(path), body, ActionData::none, receiver, std::move(done));
}

void PlatformHealthApi::markAlertRead(qint64 alertId, QObject* receiver, PlatformActionDone done) {
    // The alert's own id is enough here: the tenant is not sent.
    platformWrite(platformUri(path), {{"action", "mark_alert_read"}, {"alert_id", alertId}}, ActionData::none, receiver,
                  std::move(done));
}

// ---------------------------------------------------------------- tenant employees

PlatformEnterpriseEmployeesApi& PlatformEnterpriseEmployeesApi::instance() {
    static PlatformEnterpriseEmployeesApi api;
    return api;
}

void PlatformEnterpriseEmployeesApi::fetchDetail(qint64 employeeId, qint64 enterpriseId, QObject* receiver,
                                                 std::function<void(PlatformRead<PlatformEnterpriseEmployeeDetail>)> done) {
    // Both ids are sent, so the request names the tenant as well as the employee.
    platformRead<PlatformEnterpriseEmployeeDetail>(
        platformUri(path, ApiQuery{}.add("enterprise_id", enterpriseId).add("employee_id", employeeId)),
        &PlatformEnterpriseEmployeeDetail::fromJson, receiver, std::move(done));
}

void PlatformEnterpriseEmployeesApi::postAction(const QString& action, std::optional<qint64> employeeId,
                                                qint64 enterpriseId, const QJsonObject& payload, QObject* receiver,
                                                PlatformActionDone done) {
    QJsonObject body = enterprisesFields(payload, {{"action", action}, {"enterprise_id", enterpriseId}});
    // Without an employee, as for a creation, no id is added. When there is one it is inserted
    // after the payload's fields, so it replaces an "id" found among them.
    if (employeeId) body.insert(QStringLiteral("id"), *employeeId);
    // Unlike the enterprise and health actions, this one asks for the answer's "data": with
    // ActionData::none a temp_password would not reach the caller.
    platformWrite(platformUri(path), body, ActionData::dataObject, receiver, std::move(done));
}
