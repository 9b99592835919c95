#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// One request as the route handlers see it.
struct ApiRequest {
    QByteArray method;                  // "GET", "POST", ...
    QString file;                       // "auth-me" for "/api/auth-me.php"
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names lower-cased; a repeated header keeps its last value
    QByteArray body;
    QString peer; // the client's address, for throttling

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    // Form-decoded; control characters (NUL included) come back as U+FFFD.
    QString queryValue(const QString& key) const;
    bool hasQuery(const QString& key) const { return query.hasQueryItem(key); }
    // Value of the named cookie of the "Cookie" header, or an empty text.
    QString cookie(const QString& name) const;

    // The body as a JSON object. An empty body reads as an empty object; anything
    // else that is not an object leaves bodyIsValidJson() false.
    const QJsonObject& json() const;
    bool bodyIsValidJson() const;

private:
    mutable bool parsed_ = false;
    mutable bool valid_ = false;
    mutable QJsonObject json_;
    void parse() const;
};

struct ApiReply;
class Database;
// Slow pure work (password hashing) done off the server thread, so that it
// never holds up another request: `work` runs on a worker thread and must not
// touch the store or any shared state; `then` runs on the server thread with
// its result and gives the answer (which may defer again).
struct ApiDeferred {
    std::function<QVariant()> work;
    std::function<ApiReply(const QVariant&)> then;
};

// One answer. Set-Cookie may repeat, so extra headers are a list.
struct ApiReply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::shared_ptr<const ApiDeferred> deferred; // set: the answer comes from `then`
    // Set: the body is made piece by piece, each handed to `write` as soon as
    // it is made (sent chunked, so that the client reads the first pieces
    // while the rest is made, and the body is never whole in memory);
    // `body` is then unused. It may be run more than once. It only reads the
    // store, through `db`, and touches nothing else shared: the server runs
    // it on a thread of its own with a connection of its own (in one read
    // transaction), answering other requests meanwhile; what the route
    // checked (the caller, the tenant) it has already captured.
    using BodyWriter = std::function<void(QByteArrayView piece)>;
    std::function<void(Database& db, const BodyWriter& write)> stream;
    // The body, made whole when it is streamed (read from `db`).
    QByteArray wholeBody(Database& db) const;

    static ApiReply later(std::function<QVariant()> work, std::function<ApiReply(const QVariant&)> then);
    static ApiReply json(const QJsonObject& object, int status = 200);
    static ApiReply ok(QJsonObject data = {}, const QString& message = {});
    static ApiReply okWith(const QJsonObject& topLevel);
    static ApiReply fail(int status, const QString& error, QJsonObject extra = {});
    ApiReply& withHeader(const QByteArray& name, const QByteArray& value) {
        headers.append({name, value});
        return *this;
    }
};

// The backend's fixed failure answers, shared by every route family.
namespace replies {
ApiReply notAuthenticated();          // 401, no or expired session
ApiReply forbidden();                 // 403, the role lacks the right
ApiReply badJson();                   // 400, body is not a JSON object
ApiReply methodNotAllowed();          // 405
ApiReply notFound(const QString& what = {}); // 404
ApiReply invalid(const QString& error);      // 422, a field does not validate
ApiReply tooLarge();                         // 413, the body is over the limit
ApiReply tooManyAttempts(const QString& error, qint64 retryAfterSeconds); // 429 with Retry-After
} // namespace replies

// Tolerant readers of request values: numbers may arrive as texts.
namespace wire {
// The largest magnitude any stored number may have: far above any amount or
// quantity, far below where money arithmetic in cents overflows.
inline constexpr double kNumberLimit = 1e12;
qint64 integer(const QJsonValue& v, qint64 fallback = 0);
// A finite number within ±kNumberLimit; anything else (NaN, infinities,
// "inf", 1e300, a text that is no number) gives the fallback.
double number(const QJsonValue& v, double fallback = 0.0);
// The strict form for fields that must be refused when wrong: absent or null
// gives the fallback; a value that is not a finite number within
// ±kNumberLimit gives none.
std::optional<double> checkedNumber(const QJsonValue& v, double fallback = 0.0);
bool flag(const QJsonValue& v, bool fallback = false);
QString text(const QJsonValue& v);
inline qint64 bounded(qint64 lo, qint64 v, qint64 hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace wire
