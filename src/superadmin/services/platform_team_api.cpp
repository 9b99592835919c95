/*
 * Reads and changes the operator team, the signed-in operator's profile, storage by enterprise and
 * the audit journal over HTTP. A typical read builds a query, hands the address to platformRead
 * with a fromJson function, and gets the typed result back in the done callback; writes pass a
 * JSON body to platformWrite. The journal detail read goes its own way: it checks the session
 * cookie, sends the call itself and parses the answer twice, once for the typed entry and once for
 * values in key order with secrets masked. The API singletons hold no data between calls.
 */
#include "superadmin/services/platform_team_api.h"

#include <QPointer>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

// The shared list parser does the common fields and only current_role is read here. The braces
// fill the struct by position, so their order must follow the member order in the header.
PlatformUsersListResult PlatformUsersListResult::fromJson(const QJsonObject& d) {
    const PlatformListResult list = PlatformListResult::fromJson(d);
    PlatformUsersListResult r{list.items, list.pagination, list.stats, list.filters, ApiRead::text(d, "current_role")};
    return r;
}
PlatformUserDetailResult PlatformUserDetailResult::fromJson(const QJsonObject& d) {
    ApiRead::object(d, QStringLiteral("filters")); // not kept, but must be an object
    return {ApiRead::objectOrEmpty(d, QStringLiteral("user"))};
}
PlatformProfileData PlatformProfileData::fromJson(const QJsonObject& d) {
    ApiRead::object(d, QStringLiteral("session")); // not kept, but must be an object
    return {ApiRead::objectOrEmpty(d, QStringLiteral("user")), ApiRead::objectOrEmpty(d, QStringLiteral("stats")),
            ApiRead::objectList(d, QStringLiteral("recent_activity")),
            ApiRead::objectList(d, QStringLiteral("recent_impersonations"))};
}
PlatformStorageFilesResult PlatformStorageFilesResult::fromJson(const QJsonObject& d) {
    // The result is thrown away; the call is there for its type check, as in the other detail
    // parsers.
    ApiRead::object(d, QStringLiteral("filters"));
    return {ApiRead::objectList(d, QStringLiteral("items")), ApiRead::objectOrEmpty(d, QStringLiteral("pagination")),
            ApiRead::objectOrEmpty(d, QStringLiteral("enterprise"))};
}
PlatformActivityJournalDetailResult PlatformActivityJournalDetailResult::fromJson(const QJsonObject& d) {
    ApiRead::object(d, QStringLiteral("filters"));
    return {ApiRead::objectOrEmpty(d, QStringLiteral("entry"))};
}

// ---------------------------------------------------------------- team

PlatformUsersApi& PlatformUsersApi::instance() {
    // Built on the first call and kept until the program ends; C++ guarantees one initialisation
    // even if threads race for it.
    static PlatformUsersApi api;
    return api;
}

void PlatformUsersApi::fetchList(int page, const QString& q, const QString& role, const QString& flag,
                                 QObject* receiver, std::function<void(PlatformRead<PlatformUsersListResult>)> done) {
    ApiQuery query;
    query.add("page", page).add("per_page", 30);
    platformAddText(query, "q", q);
    platformAddText(query, "role", role);
    platformAddText(query, "flag", flag);
    platformRead<PlatformUsersListResult>(platformUri(path, query), &PlatformUsersListResult::fromJson, receiver,
                                          std::move(done));
}

void PlatformUsersApi::fetchDetail(qint64 id, QObject* receiver,
                                   std::function<void(PlatformRead<PlatformUserDetailResult>)> done) {
    platformRead<PlatformUserDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                           &PlatformUserDetailResult::fromJson, receiver, std::move(done));
}

void PlatformUsersApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                  PlatformActionDone done) {
    // wholeAnswer hands the caller the complete answer as action data, whereas the profile writes
    // ask for none.
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  std::move(done));
}

// ---------------------------------------------------------------- profile

PlatformProfileApi& PlatformProfileApi::instance() {
    static PlatformProfileApi api;
    return api;
}

void PlatformProfileApi::fetchProfile(QObject* receiver, std::function<void(PlatformRead<PlatformProfileData>)> done) {
    platformRead<PlatformProfileData>(platformUri(path), &PlatformProfileData::fromJson, receiver, std::move(done));
}

void PlatformProfileApi::updateProfile(const PlatformProfileUpdate& u, QObject* receiver, PlatformActionDone done) {
    // Only fields that are set enter the body, so an unset one is absent rather than blank. With
    // just email set, the body holds action and email; a field set to an empty string is still
    // sent.
    QJsonObject body{{"action", "update_profile"}};
    if (u.name) body.insert(QStringLiteral("name"), *u.name);
    if (u.email) body.insert(QStringLiteral("email"), *u.email);
    if (u.locale) body.insert(QStringLiteral("locale"), *u.locale);
    platformWrite(platformUri(path), body, ActionData::none, receiver, std::move(done));
}

void PlatformProfileApi::changePassword(const QString& current, const QString& next, const QString& confirm,
                                        QObject* receiver, PlatformActionDone done) {
    // The new password and its confirmation are not compared here; both go out as given.
    platformWrite(platformUri(path),
                  {{"action", "change_password"},
                   {"current_password", current},
                   {"new_password", next},
                   {"confirm_password", confirm}},
                  ActionData::none, receiver, std::move(done));
}

// ---------------------------------------------------------------- storage

PlatformStorageApi& PlatformStorageApi::instance() {
    static PlatformStorageApi api;
    return api;
}

void PlatformStorageApi::fetchEnterprises(int page, const QString& q, const QString& flag, QObject* receiver,
                                          std::function<void(PlatformRead<PlatformStorageListResult>)> done) {
    ApiQuery query;
    // The sort order and page size are fixed here, so a caller can choose only the page and the
    // two filters.
    query.add("resource", "enterprises").add("page", page).add("per_page", 30).add("sort", "usage");
    platformAddText(query, "q", q);
    platformAddText(query, "flag", flag);
    // PlatformStorageListResult is an alias of PlatformListResult, hence the shared parser is
    // passed directly.
    platformRead<PlatformStorageListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                            std::move(done));
}

void PlatformStorageApi::fetchFiles(qint64 enterpriseId, int page, const QString& q, const QString& entityType,
                                    QObject* receiver,
                                    std::function<void(PlatformRead<PlatformStorageFilesResult>)> done) {
    ApiQuery query;
    query.add("resource", "files").add("enterprise_id", enterpriseId).add("page", page).add("per_page", 40);
    platformAddText(query, "q", q);
    platformAddText(query, "entity_type", entityType);
    platformRead<PlatformStorageFilesResult>(platformUri(path, query), &PlatformStorageFilesResult::fromJson, receiver,
                                             std::move(done));
}

void PlatformStorageApi::postAction(const QString& action, std::optional<qint64> id, std::optional<qint64> enterpriseId,
                                    QObject* receiver, PlatformActionDone done) {
    // Only presence is tested for the two ids, so an id of 0 would be sent. Which of them an
    // action needs is left to the caller.
    QJsonObject body{{"action", action}};
    if (id) body.insert(QStringLiteral("id"), *id);
    if (enterpriseId) body.insert(QStringLiteral("enterprise_id"), *enterpriseId);
    platformWrite(platformUri(path), body, ActionData::wholeAnswer, receiver, std::move(done));
}

// ---------------------------------------------------------------- journal

PlatformActivityJournalApi& PlatformActivityJournalApi::instance() {
    static PlatformActivityJournalApi api;
    return api;
}

void PlatformActivityJournalApi::fetchList(const PlatformJournalQuery& q, QObject* receiver,
                                           std::function<void(PlatformRead<PlatformActivityJournalListResult>)> done) {
    ApiQuery query;
    query.add("page", q.page).add("per_page", 25);
    platformAddText(query, "q", q.q);
    platformAddText(query, "type", q.type);
    platformAddText(query, "flag", q.flag);
    // An enterprise id of 0 or below counts as no filter, the same as an unset one.
    if (q.enterpriseId && *q.enterpriseId > 0) query.add("enterprise_id", *q.enterpriseId);
    platformAddText(query, "date_from", q.dateFrom);
    platformAddText(query, "date_to", q.dateTo);
    platformRead<PlatformActivityJournalListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                                    std::move(done));
}

namespace {
using PlatformOrderedJson = nlohmann::ordered_json;

// Changes the tree in place. A value under a matching key is replaced whole, even if it is an
// object or array, and is not walked further; other values are descended into.
// {"user":{"api_token":"x","name":"A"}} keeps name and shows api_token as asterisks.
void platformMaskSecrets(PlatformOrderedJson& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (PlatformJournalValues::secretKey(QString::fromStdString(it.key()))) *it = "********";
            else platformMaskSecrets(*it);
        }
    } else if (j.is_array()) {
        for (auto& e : j) platformMaskSecrets(e);
    }
}
} // namespace

bool PlatformJournalValues::secretKey(const QString& key) {
    // The longer words match anywhere in the key, in any letter case. "pin" counts only as a whole
    // part between the ends of the key, "_", "-" or ".", so "user_pin" matches and "shipping" does
    // not; "pincode" and "pin_code" have their own alternative.
    static const QRegularExpression re(QStringLiteral("password|passwd|passcode|token|secret|(^|[_\\-.])pin($|[_\\-.])|pin_?code"), QRegularExpression::CaseInsensitiveOption);
    return re.match(key).hasMatch();
}

PlatformJournalValues PlatformJournalValues::fromEntryJson(const QByteArray& entry) {
    PlatformJournalValues v;
    // The last argument turns parse exceptions off: broken text gives a discarded value, which
    // fails the object test and returns the empty result.
    PlatformOrderedJson doc = PlatformOrderedJson::parse(entry.constData(), entry.constData() + entry.size(), nullptr, false);
    if (!doc.is_object()) return v;
    PlatformOrderedJson copy = PlatformOrderedJson::object();
    // Fills one optional and adds the same masked value to the copy. A missing or null key leaves
    // the optional unset and stays out of the copy.
    auto take = [&](const char* key, std::optional<QString>* out) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return;
        // Masking works on a duplicate because doc must keep the real values for the comparison
        // further down.
        PlatformOrderedJson value = *it;
        platformMaskSecrets(value);
        *out = QString::fromStdString(value.dump(2));
        copy[key] = value;
    };
    // The order of these three calls is the key order of copyText, since an ordered_json object
    // keeps insertion order.
    take("old_values", &v.oldValues);
    take("new_values", &v.newValues);
    take("metadata", &v.metadata);
    // Both optionals being set proves both keys exist in doc, so neither operator[] inserts. An
    // insertion could move the object's storage and leave the reference m dangling.
    if (v.metadata && v.newValues) {
        const auto& m = doc["metadata"];
        const auto& n = doc["new_values"];
        // Compares the unmasked values, and only when neither is an object or array: "A" and "A"
        // are equal, while {} and {} are not.
        v.metadataEqualsNew = !m.is_structured() && !n.is_structured() && m == n;
    }
    if (!copy.empty()) v.copyText = QString::fromStdString(copy.dump(2));
    return v;
}

void PlatformActivityJournalApi::fetchDetail(qint64 id, const QString& source, QObject* receiver,
                                             std::function<void(PlatformRead<PlatformActivityJournalDetailResult>)> done) {
    const QString url = platformUri(path, ApiQuery{}.add("id", id).add("src", source));
    // had tells a caller that passed no receiver, who still gets the answer, from one whose
    // receiver has since been destroyed, whose answer is dropped. The lambda is copied into both
    // callbacks below, so each exit path applies the same test.
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr,
                    done = std::move(done)](PlatformRead<PlatformActivityJournalDetailResult> r) {
        if (had && !g) return;
        if (done) done(std::move(r));
    };
    // Read here rather than through the client's decoded answer: the values
    // are shown in the server's own key order, which a decoded object loses.
    PlatformApiClient::instance().cookieHeader(nullptr, [url, deliver](std::optional<QString> cookie) {
        PlatformRead<PlatformActivityJournalDetailResult> r;
        // Only the cookie's presence matters here: without one the request is not sent and the
        // caller gets the session-expired text.
        if (!cookie) {
            r.error = ApiTexts::sessionExpiredRelogin();
            return deliver(std::move(r));
        }
        ApiCall call = ApiCall::absolute(url);
        call.acceptJson = true;
        call.sendRememberToken = false;
        ApiService::instance().send(call, nullptr, [deliver](const ApiResponse& a) {
            PlatformRead<PlatformActivityJournalDetailResult> r;
            // Checked before the status and body, which mean nothing when no answer arrived.
            if (a.transportFailed) {
                r.error = PlatformApiClient::transportFailureText(a.transportError);
                return deliver(std::move(r));
            }
            // The code below dereferences t.json without a test, so it relies on parseResponse
            // supplying json whenever it reports no error.
            const PlatformTransportResult t = PlatformApiClient::parseResponse(a.status, a.body());
            if (t.error) {
                r.error = t.error;
                return deliver(std::move(r));
            }
            // The parsers report a wrong shape by throwing. Catching it here turns it into an
            // error text instead of letting it escape the callback, and data stays unset because
            // emplace is reached only after fromJson returns.
            try {
                r.data.emplace(PlatformActivityJournalDetailResult::fromJson(detail::platformEnvelopeData(*t.json)));
            } catch (const std::exception& e) {
                r.error = platformInvalidDataText(QString::fromUtf8(e.what()));
                return deliver(std::move(r));
            }
            // Second parse of the same bytes, this time into a type that keeps key order.
            // Exceptions are off, so a failure here cannot undo the entry already read.
            const PlatformOrderedJson doc = PlatformOrderedJson::parse(a.bytes.constData(), a.bytes.constData() + a.bytes.size(), nullptr, false);
            // doc is const, and operator[] on a const object requires the key to exist, so each
            // level is checked before it is read. If a check fails, values stays unset and the
            // entry is still delivered.
            if (doc.is_object() && doc.contains("data") && doc["data"].is_object() && doc["data"].contains("entry"))
                r.data->values = PlatformJournalValues::fromEntryJson(QByteArray::fromStdString(doc["data"]["entry"].dump()));
            deliver(std::move(r));
        });
    });
}
