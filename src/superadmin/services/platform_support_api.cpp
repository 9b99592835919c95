/*
 * Carries the console's alerts, support tickets, notifications and help articles, with one
 * stateless singleton for each endpoint. Reads go from a query through a decoder to the caller's
 * done callback; actions post a JSON body and hand back the whole answer. Support differs from the
 * rest: its decoders take the complete answer through platformReadAnswer and find the payload
 * themselves, because its parts may stand inside "data" or beside it.
 */
#include "superadmin/services/platform_support_api.h"

#include <QJsonArray>

namespace {
// The support endpoint may answer without "data": its parts are then at the top level.
QJsonObject supportPayload(const QJsonObject& answer) {
    // QJsonObject::value gives Undefined for a missing key and Null for an explicit null, so both
    // are tested. {"items": []} is returned as it is, and so is {"data": null, "items": []}.
    const QJsonValue d = answer.value(u"data");
    if (d.isUndefined() || d.isNull()) return answer;
    // Any other "data", one of the wrong kind included, is left to the common envelope reading and
    // not taken for a missing one.
    return detail::platformEnvelopeData(answer);
}
} // namespace

PlatformAlertDetail PlatformAlertDetail::fromJson(const QJsonObject& d) {
    // Both parts are optional and of one type, filled in the order the struct declares them:
    // reordering its members would exchange them without a compile error.
    return {ApiRead::object(d, QStringLiteral("alert")), ApiRead::object(d, QStringLiteral("filters"))};
}

PlatformSupportListResult PlatformSupportListResult::fromAnswer(const QJsonObject& answer) {
    const QJsonObject d = supportPayload(answer);
    ApiRead::object(d, QStringLiteral("filters")); // not kept, but must be an object
    // Stats and pagination are both objects, so their order here must follow the struct's
    // declaration; the compiler would not notice a swap.
    return {ApiRead::objectList(d, QStringLiteral("items")), ApiRead::objectOrEmpty(d, QStringLiteral("stats")),
            ApiRead::objectOrEmpty(d, QStringLiteral("pagination"))};
}

PlatformSupportDetailResult PlatformSupportDetailResult::fromAnswer(const QJsonObject& answer) {
    // Goes through the same unwrapping as the list, so a ticket is found with or without the
    // "data" level.
    const QJsonObject d = supportPayload(answer);
    return {ApiRead::objectOrEmpty(d, QStringLiteral("ticket")), ApiRead::objectList(d, QStringLiteral("messages"))};
}

PlatformHelpListResult PlatformHelpListResult::fromJson(const QJsonObject& d) {
    PlatformHelpListResult r;
    r.items = ApiRead::objectList(d, QStringLiteral("items"));
    r.pagination = ApiRead::objectOrEmpty(d, QStringLiteral("pagination"));
    // Without a "stats" object the counters are looked for beside the items: {"items": [],
    // "total": 5} gives stats in which "total" is 5. In that case stats also holds the items and
    // the other parts, so it must be read by key and not walked through.
    r.stats = ApiRead::object(d, QStringLiteral("stats")).value_or(d);
    r.filters = ApiRead::objectOrEmpty(d, QStringLiteral("filters"));
    r.contacts = ApiRead::objectOrEmpty(d, QStringLiteral("contacts"));
    return r;
}

PlatformHelpArticle PlatformHelpArticle::fromJson(const QJsonObject& d) {
    // An absent article stays none instead of becoming an empty object, so the caller can tell the
    // two apart.
    return {ApiRead::object(d, QStringLiteral("article")), ApiRead::object(d, QStringLiteral("contacts"))};
}

// ---------------------------------------------------------------- alerts

PlatformAdminAlertsApi& PlatformAdminAlertsApi::instance() {
    static PlatformAdminAlertsApi api;
    return api;
}

void PlatformAdminAlertsApi::fetchList(const PlatformAlertsQuery& q, QObject* receiver,
                                       std::function<void(PlatformRead<PlatformAlertsListResult>)> done) {
    ApiQuery query;
    // The page size comes from the query, where the support and help lists fix theirs.
    query.add("page", q.page).add("per_page", q.perPage);
    platformAddText(query, "q", q.q);
    platformAddText(query, "type", q.type);
    platformAddText(query, "severity", q.severity);
    platformAddText(query, "read", q.read);
    platformRead<PlatformAlertsListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                           std::move(done));
}

void PlatformAdminAlertsApi::fetchDetail(qint64 id, QObject* receiver,
                                         std::function<void(PlatformRead<PlatformAlertDetail>)> done) {
    platformRead<PlatformAlertDetail>(platformUri(path, ApiQuery{}.add("id", id)), &PlatformAlertDetail::fromJson,
                                      receiver, std::move(done));
}

void PlatformAdminAlertsApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                        PlatformActionDone done) {
    // The result's data is the complete answer, so a caller looks for its keys at the top level or
    // goes down into "data" itself.
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  std::move(done));
}

// Turns the form's values into the "create" action. No id is set, since one call may address
// several enterprises, and the target mode says which.
void PlatformAdminAlertsApi::createAlerts(const PlatformNewAlerts& a, QObject* receiver, PlatformActionDone done) {
    PlatformActionArgs args;
    args.fields = {{"target_mode", a.targetMode}, {"type", a.type},       {"severity", a.severity},
                   {"title", a.title},            {"message", a.message}, {"send_email", a.sendEmail}};
    // The ids go out only in "selected" mode: a selection left over from before the mode was
    // changed is not sent. With mode "selected" and ids 4 and 9 the body gets "enterprise_ids":
    // [4, 9]; with an empty selection the key is absent and not an empty list.
    if (a.targetMode == u"selected" && !a.enterpriseIds.isEmpty()) {
        QJsonArray ids;
        for (qint64 id : a.enterpriseIds) ids.append(id);
        args.fields.insert(QStringLiteral("enterprise_ids"), ids);
    }
    postAction(QStringLiteral("create"), args, receiver, std::move(done));
}

// ---------------------------------------------------------------- support

PlatformSupportApi& PlatformSupportApi::instance() {
    static PlatformSupportApi api;
    return api;
}

void PlatformSupportApi::fetchList(int page, const QString& q, const QString& status, QObject* receiver,
                                   std::function<void(PlatformRead<PlatformSupportListResult>)> done) {
    ApiQuery query;
    query.add("page", page).add("per_page", 20);
    platformAddText(query, "q", q);
    // "all" stands for no filter, so the parameter is left out; it is compared exactly, case
    // included.
    if (status != u"all") platformAddText(query, "status", status);
    // The decoder must receive the complete answer, because only there can it see whether "data"
    // is missing. Hence platformReadAnswer and a fromAnswer decoder, not platformRead.
    platformReadAnswer<PlatformSupportListResult>(platformUri(path, query), &PlatformSupportListResult::fromAnswer,
                                                  receiver, std::move(done));
}

void PlatformSupportApi::fetchDetail(qint64 id, QObject* receiver,
                                     std::function<void(PlatformRead<PlatformSupportDetailResult>)> done) {
    platformReadAnswer<PlatformSupportDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                                    &PlatformSupportDetailResult::fromAnswer, receiver,
                                                    std::move(done));
}

void PlatformSupportApi::postAction(const QString& action, qint64 ticketId, const std::optional<QString>& message,
                                    const std::optional<QString>& status, QObject* receiver, PlatformActionDone done) {
    // Message and status are optional, so one method serves a reply, a change of status, or both
    // in one request.
    QJsonObject body{{"action", action}, {"id", ticketId}};
    // None leaves the key out, while an empty text is still sent as "": pass none, not an empty
    // string, when there is no message. The status follows the same rule.
    if (message) body.insert(QStringLiteral("message"), *message);
    if (status) body.insert(QStringLiteral("status"), *status);
    platformWrite(platformUri(path), body, ActionData::wholeAnswer, receiver, std::move(done));
}

// ---------------------------------------------------------------- notifications

PlatformNotificationsApi& PlatformNotificationsApi::instance() {
    static PlatformNotificationsApi api;
    return api;
}

void PlatformNotificationsApi::markRead(qint64 notificationId, QObject* receiver, PlatformActionDone done) {
    // The id is the notification's own; the action name is fixed, as this class offers no other.
    platformWrite(platformUri(path), QJsonObject{{"action", "mark_read"}, {"id", notificationId}}, ActionData::wholeAnswer, receiver,
                  std::move(done));
}

// ---------------------------------------------------------------- help

PlatformHelpApi& PlatformHelpApi::instance() {
    static PlatformHelpApi api;
    return api;
}

void PlatformHelpApi::fetchList(int page, const QString& q, const QString& category, const QString& flag,
                                QObject* receiver, std::function<void(PlatformRead<PlatformHelpListResult>)> done) {
    ApiQuery query;
    // Help pages hold 30 entries, not the 20 of the support list: page 2 asks for entries 31 to
    // 60. A pager must count with the same number.
    query.add("page", page).add("per_page", 30);
    platformAddText(query, "q", q);
    platformAddText(query, "category", category);
    platformAddText(query, "flag", flag);
    platformRead<PlatformHelpListResult>(platformUri(path, query), &PlatformHelpListResult::fromJson, receiver,
                                         std::move(done));
}

void PlatformHelpApi::fetchDetail(qint64 id, QObject* receiver, std::function<void(PlatformRead<PlatformHelpArticle>)> done) {
    // Help answers are read with platformRead, so unlike the support decoders this one does no
    // unwrapping of its own.
    platformRead<PlatformHelpArticle>(platformUri(path, ApiQuery{}.add("id", id)), &PlatformHelpArticle::fromJson,
                                      receiver, std::move(done));
}

void PlatformHelpApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                 PlatformActionDone done) {
    // No role is checked here. Writing help articles is reserved to super administrators, so the
    // caller asks platformMay(PlatformReserved::helpCentre) before offering the action.
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  std::move(done));
}
