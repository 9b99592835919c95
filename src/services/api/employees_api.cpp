/*
 * Turns requests from the employee screens into ApiService calls and the JSON answers into typed
 * records. The list and detail reads go through envelopeFetch, whose parser passes the answer's
 * data object to a record's fromJson, which builds its nested records in turn; the chart uses a
 * shared helper. Writes other than the deletion pass through crudPost, which clears the top-level
 * message before handing the result on, and saveEmployee relies on that order to put its own text
 * in. No state is kept here between calls, and results arrive through the callback, except for the
 * report address, which is returned directly.
 */
#include "services/api/employees_api.h"

#include "services/api/api_family_support.h"
#include "services/api/reports_api.h"

#include <QJsonArray>

namespace {
// Shared by the posted writes and by the deletion, so changing it moves them all at once.
const QString kCrud = QStringLiteral("employees-crud");

int flag01(bool on) { return on ? 1 : 0; }

// Common path of the posted writes. `data` selects which part of the answer the caller finds in
// the result's data, so a caller that reads r.data must not ask for ActionData::none.
void crudPost(const QJsonObject& body, QObject* receiver, EmployeesApi::ActionDone done, ActionData data) {
    WriteOptions options;
    options.data = data;
    ApiService::instance().actionWrite(ApiCall::post(kCrud, body).withAccept(), receiver,
                                       [done = std::move(done)](ApiActionResult r) {
                                           // The answer's top-level message is not the one shown.
                                           r.message.reset();
                                           // Runs after the reset, so a caller's wrapper may set a
                                           // message of its own and it will survive.
                                           done(std::move(r));
                                       },
                                       options);
}

// Each right has three states: unset leaves the key out, false sends 0 and true sends 1. With
// canSell false and canManageStock unset, the body gains "can_sell": 0 and nothing about stock, so
// a patch names only the right being changed.
void insertRights(QJsonObject& body, std::optional<bool> canSell, std::optional<bool> canManageStock) {
    if (canSell) body.insert(QStringLiteral("can_sell"), flag01(*canSell));
    if (canManageStock) body.insert(QStringLiteral("can_manage_stock"), flag01(*canManageStock));
}
} // namespace

// ---------------------------------------------------------------- records

ApiQuery EmployeesFilters::toQuery() const {
    ApiQuery query;
    // Skipped only when truly empty. There is no trimming here, so a single space still counts as
    // a search text and is sent.
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    query.addText(QStringLiteral("status"), status)
        .addId(QStringLiteral("role_id"), roleId)
        .addId(QStringLiteral("shop_id"), shopId);
    return query;
}

EmployeesStats EmployeesStats::fromJson(const QJsonObject& json) {
    // The values are matched to the struct by position, not by name. All four counters share one
    // type, so reordering the members in the header without reordering this list would swap
    // counters with no compile error.
    return {parseInt(json.value(u"total")), parseInt(json.value(u"active")), parseInt(json.value(u"inactive")),
            parseInt(json.value(u"roles_count"))};
}

EmployeesMeta EmployeesMeta::fromJson(const QJsonObject& json) {
    // Positional as well: roles first, then shops, both of the same list type.
    return {ApiRead::objectList(json, QStringLiteral("roles")), ApiRead::objectList(json, QStringLiteral("shops"))};
}

EmployeesListResult EmployeesListResult::fromJson(const QJsonObject& data) {
    EmployeesListResult r;
    r.employees = ApiRead::objectList(data, QStringLiteral("employees"));
    r.stats = EmployeesStats::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("stats")));
    r.pagination = ApiPage::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("pagination")));
    r.pdfTypes = ApiRead::objectList(data, QStringLiteral("pdf_types"));
    // Left unset when the answer has no "meta", which lets a screen tell "not sent this time" from
    // choices that were sent but are empty. The list request asks for it through withMeta.
    if (const auto meta = ApiRead::object(data, QStringLiteral("meta"))) r.meta = EmployeesMeta::fromJson(*meta);
    return r;
}

EmployeeDetailKpis EmployeeDetailKpis::fromJson(const QJsonObject& json) {
    // Filled by position: sales, salesCount, commissions, hours. The three amounts are all
    // doubles, so exchanging two of them would compile and show wrong figures.
    return {parseDouble(json.value(u"sales")), parseInt(json.value(u"sales_count")),
            parseDouble(json.value(u"commissions")), parseDouble(json.value(u"hours"))};
}

EmployeeDetailResult EmployeeDetailResult::fromJson(const QJsonObject& data) {
    EmployeeDetailResult r;
    // The record's own default serves as the fallback, so the symbol stays "€" when the answer
    // gives none.
    r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), r.currencySymbol);
    r.employee = ApiRead::objectOrEmpty(data, QStringLiteral("employee"));
    r.kpis = EmployeeDetailKpis::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("kpis")));
    r.recentSales = ApiRead::objectList(data, QStringLiteral("recent_sales"));
    r.recentCommissions = ApiRead::objectList(data, QStringLiteral("recent_commissions"));
    r.recentTimes = ApiRead::objectList(data, QStringLiteral("recent_times"));
    r.assignedShops = ApiRead::objectList(data, QStringLiteral("assigned_shops"));
    return r;
}

// Builds the body for both creation and update, with the id deciding which. Most fields are sent
// even when empty or zero, while the role, default shop, hire date and PIN are left out when they
// hold no usable value, so omitting one of those is not the same as sending it blank.
QJsonObject EmployeeSaveFields::toJson() const {
    const bool update = detail::isUpdate(id);
    QJsonObject body = detail::saveBody(id);
    body.insert(QStringLiteral("first_name"), firstName);
    body.insert(QStringLiteral("last_name"), lastName);
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("phone"), phone);
    // Ids start at 1, so an unset role and a role of 0 are treated alike: no key is sent. The
    // default shop on the next line follows the same rule.
    if (roleId && *roleId >= 1) body.insert(QStringLiteral("role_id"), *roleId);
    if (defaultShopId && *defaultShopId >= 1) body.insert(QStringLiteral("default_shop_id"), *defaultShopId);
    body.insert(QStringLiteral("salary"), salary);
    body.insert(QStringLiteral("commission_rate"), commissionRate);
    if (!hireDate.isEmpty()) body.insert(QStringLiteral("hire_date"), hireDate);
    // An empty PIN sends no "pin_code" at all, so the body cannot express clearing one.
    if (!pinCode.isEmpty()) body.insert(QStringLiteral("pin_code"), pinCode);
    body.insert(QStringLiteral("is_active"), flag01(isActive));
    // The array goes out even when empty, because an empty list together with "assign_shops" 0 is
    // how every assignment is withdrawn.
    QJsonArray shops;
    for (qint64 s : assignedShopIds) shops.append(s);
    body.insert(QStringLiteral("assigned_shops"), shops);
    body.insert(QStringLiteral("assign_shops"), flag01(assignShops));
    body.insert(QStringLiteral("notify_email"), flag01(notifyEmail));
    // A creation has no password to regenerate, so the flag is dropped there even if the form set
    // it.
    if (update) body.insert(QStringLiteral("regenerate_password"), flag01(regeneratePassword));
    body.insert(QStringLiteral("can_manage_stock"), flag01(canManageStock));
    body.insert(QStringLiteral("can_sell"), flag01(canSell));
    body.insert(QStringLiteral("avatar_url"), avatarUrl);
    return body;
}

// ---------------------------------------------------------------- operations

void EmployeesApi::fetchEmployeesListWithError(const EmployeesFilters& filters, int page, bool withMeta,
                                               QObject* receiver,
                                               std::function<void(FetchResult<EmployeesListResult>)> done) {
    // The page size is the class constant, 12, and cannot be chosen by the caller. The filters are
    // appended after the paging values.
    ApiQuery q;
    q.add(QStringLiteral("page"), page)
        .add(QStringLiteral("per_page"), perPage)
        .addOption(QStringLiteral("meta"), withMeta)
        .append(filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<EmployeesListResult>>(
        ApiCall::get(QStringLiteral("employees"), q),
        [](const QJsonObject& answer) { return EmployeesListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), EnvelopeVariant::strictRead);
}

void EmployeesApi::fetchEmployeeDetailWithError(qint64 id, QObject* receiver,
                                                std::function<void(FetchResult<EmployeeDetailResult>)> done) {
    // The session test must wait for the cookie to be loaded. Testing hasSessionCookie before this
    // callback could report an expired session merely because the cookie had not been read yet.
    ApiService::instance().loadCookie(receiver, [id, receiver, done] {
        // Without a cookie no request is sent; the callback gets a failure carrying the session
        // text.
        if (!ApiService::instance().hasSessionCookie())
            return done(FetchResult<EmployeeDetailResult>::failure(ApiTexts::sessionExpiredDot()));
        // A refusal without a text still reports "Erreur serveur", so the
        // screen shows an error with a retry rather than nothing at all.
        ApiService::instance().envelopeFetch<FetchResult<EmployeeDetailResult>>(
            ApiCall::get(QStringLiteral("employees"), ApiQuery{}.add(QStringLiteral("id"), id)),
            [](const QJsonObject& answer) { return EmployeeDetailResult::fromJson(ApiRead::data(answer)); },
            receiver, done, EnvelopeVariant::strictRead);
    });
}

void EmployeesApi::fetchEmployeesChart(const QString& type, QObject* receiver,
                                       std::function<void(std::optional<ReportChartData>)> done) {
    // The period is fixed at 30 days, sent as text like the type; callers choose only the type.
    detail::fetchChart(ApiCall::get(QStringLiteral("employees-charts"),
                                    {{QStringLiteral("type"), type}, {QStringLiteral("days"), QStringLiteral("30")}}),
                       detail::ChartRules::organisation, receiver, std::move(done));
}

// Two callbacks are chained: crudPost clears the message, then this one fills it from the
// "message" inside the data object. That needs ActionData::dataObject. When the result has no
// data, the message stays unset and the caller must rely on the result's other fields.
void EmployeesApi::saveEmployee(const EmployeeSaveFields& fields, QObject* receiver, ActionDone done) {
    crudPost(fields.toJson(), receiver,
             [done = std::move(done)](ApiActionResult r) {
                 // The outcome text comes inside "data".
                 if (r.data) r.message = ApiRead::text(r.data->value(u"message"));
                 done(std::move(r));
             },
             ActionData::dataObject);
}

// Does not use crudPost because the id travels in the query of a DELETE call rather than in a
// posted body. The message is cleared here too, so callers see the same behaviour as for the other
// writes.
void EmployeesApi::deleteEmployee(qint64 id, QObject* receiver, ActionDone done) {
    ApiService::instance().actionWrite(ApiCall::del(kCrud, ApiQuery{}.add(QStringLiteral("id"), id)), receiver,
                                       [done = std::move(done)](ApiActionResult r) {
                                           r.message.reset();
                                           done(std::move(r));
                                       });
}

// Despite the action's name, the wanted state is sent rather than a request to flip it: active
// true sends "is_active" 1 whatever the current state.
void EmployeesApi::toggleEmployeeActive(qint64 id, bool active, QObject* receiver, ActionDone done) {
    crudPost({{QStringLiteral("action"), QStringLiteral("toggle_active")},
              {QStringLiteral("id"), id},
              {QStringLiteral("is_active"), flag01(active)}},
             receiver, std::move(done), ActionData::none);
}

// Changes rights for one shop only; the shop id in the body is what sets it apart from
// patchEmployeeRightsGlobal.
void EmployeesApi::patchEmployeeShopAccess(qint64 id, qint64 shopId, std::optional<bool> canSell,
                                           std::optional<bool> canManageStock, QObject* receiver, ActionDone done) {
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("patch_shop_access")},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("shop_id"), shopId}};
    insertRights(body, canSell, canManageStock);
    crudPost(body, receiver, std::move(done), ActionData::dataObject);
}

// Same rights rule as the shop patch, but with its own action and no shop id.
void EmployeesApi::patchEmployeeRightsGlobal(qint64 id, std::optional<bool> canSell,
                                             std::optional<bool> canManageStock, QObject* receiver, ActionDone done) {
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("patch_rights_global")}, {QStringLiteral("id"), id}};
    insertRights(body, canSell, canManageStock);
    crudPost(body, receiver, std::move(done), ActionData::dataObject);
}

QString EmployeesApi::employeesPdfUrl(const QString& type) {
    // Only builds the address; nothing is requested here.
    return ApiService::documentAddress(QStringLiteral("employees-report"), ApiQuery{{QStringLiteral("type"), type}});
}
