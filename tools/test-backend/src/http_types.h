#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

// One request as the route handlers see it.
struct ApiRequest {
    QByteArray method;                  // "GET", "POST", ...
    QString file;                       // "auth-me" for "/api/auth-me.php"
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names lower-cased; a repeated header keeps its last value
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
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

// One answer. Set-Cookie may repeat, so extra headers are a list.
struct ApiReply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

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
} // namespace replies

// Tolerant readers of request values: numbers may arrive as texts.
namespace wire {
qint64 integer(const QJsonValue& v, qint64 fallback = 0);
double number(const QJsonValue& v, double fallback = 0.0);
bool flag(const QJsonValue& v, bool fallback = false);
QString text(const QJsonValue& v);
inline qint64 bounded(qint64 lo, qint64 v, qint64 hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace wire
