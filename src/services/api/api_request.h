#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The fixed transport texts, in the interface language (read when shown: the
// translator of the chosen language is installed after start-up).
struct ApiTexts {
    static QString sessionExpiredRelogin() { return QCoreApplication::translate("ApiTexts", "Session expirée. Reconnectez-vous."); }
    static QString sessionExpired() { return QCoreApplication::translate("ApiTexts", "Session expirée"); }
    static QString sessionExpiredDot() { return QCoreApplication::translate("ApiTexts", "Session expirée."); }
    static QString sessionInvalidRelogin() { return QCoreApplication::translate("ApiTexts", "Session invalide. Reconnectez-vous."); }
    static QString invalidResponse() { return QCoreApplication::translate("ApiTexts", "Réponse invalide"); }
    static QString invalidServerResponse() { return QCoreApplication::translate("ApiTexts", "Réponse serveur invalide"); }
    static QString serverError() { return QCoreApplication::translate("ApiTexts", "Erreur serveur"); }
    static QString genericError() { return QCoreApplication::translate("ApiTexts", "Erreur"); }
    static QString connectionImpossible() { return QCoreApplication::translate("ApiTexts", "Connexion impossible."); }
    static QString connectionImpossibleCheckServer() { return QCoreApplication::translate("ApiTexts", "Connexion impossible. Vérifiez le serveur."); }
    static QString networkError() { return QCoreApplication::translate("ApiTexts", "Erreur réseau"); }
    static QString networkErrorRetry() { return QCoreApplication::translate("ApiTexts", "Erreur réseau. Réessayez."); }
    static QString emptyServerResponse(int status) {
        return QCoreApplication::translate("ApiTexts", "Réponse vide du serveur (%1)").arg(status);
    }
    static QString serverErrorStatus(int status) { return QCoreApplication::translate("ApiTexts", "Erreur serveur (%1)").arg(status); }
};

// Query parameters in the order they are added, encoded form-style on the
// wire (space as "+", "+" as "%2B").
class ApiQuery {
public:
    ApiQuery() = default;
    ApiQuery(std::initializer_list<QPair<QString, QString>> items) : items_(items) {}

    ApiQuery& add(const QString& key, const QString& value) {
        items_.append({key, value});
        return *this;
    }
    ApiQuery& add(const QString& key, qint64 value) { return add(key, QString::number(value)); }
    ApiQuery& add(const QString& key, int value) { return add(key, QString::number(value)); }
    ApiQuery& add(const QString& key, const char* value) { return add(key, QString::fromUtf8(value)); }
    // The filter rules: a text is left out when empty or "all", an id when 0 or less.
    ApiQuery& addText(const QString& key, const QString& value) {
        return value.isEmpty() || value == u"all" ? *this : add(key, value);
    }
    ApiQuery& addText(const QString& key, const char* value) { return addText(key, QString::fromUtf8(value)); }
    ApiQuery& addText(const QString& key, const std::optional<QString>& value) {
        return value ? addText(key, *value) : *this;
    }
    ApiQuery& addId(const QString& key, qint64 id) { return id > 0 ? add(key, id) : *this; }
    ApiQuery& addId(const QString& key, const std::optional<qint64>& id) { return id ? addId(key, *id) : *this; }
    // A requested option is sent as "1".
    ApiQuery& addOption(const QString& key, bool requested = true) { return requested ? add(key, "1") : *this; }
    ApiQuery& append(const ApiQuery& other) {
        items_ += other.items_;
        return *this;
    }

    bool isEmpty() const { return items_.isEmpty(); }
    const QList<QPair<QString, QString>>& items() const { return items_; }
    // "a=1&b=x+y", percent-encoded UTF-8.
    QString encoded() const;

private:
    QList<QPair<QString, QString>> items_;
};

// One request to the backend: an endpoint file under "/api/" (or an absolute
// URL), a verb, a query, an optional JSON body and which JSON headers go with
// it. The factories set the JSON header the request patterns use by default:
// "Accept" on reads and on a DELETE with its id in the query, "Content-Type"
// on a request with a body. The session cookie is added by the client.
struct ApiCall {
    QByteArray verb = "GET";
    QString endpoint;    // "brands" or "brands.php" -> <base>/api/brands.php
    QString absoluteUrl; // used instead of endpoint when set
    ApiQuery query;
    std::optional<QJsonObject> body;
    // The body's bytes when the caller writes them itself (key order and
    // number forms kept); sent instead of `body`, which then mirrors them.
    std::optional<QByteArray> encodedBody;
    bool acceptJson = false;
    bool contentTypeJson = false;
    bool sendCookie = true;        // the session cookie, when one is held
    bool sendRememberToken = false;
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
    int timeoutMs = 0; // 0: no time-out

    static ApiCall get(const QString& endpoint, ApiQuery query = {});
    static ApiCall post(const QString& endpoint, QJsonObject body);
    static ApiCall put(const QString& endpoint, QJsonObject body);
    static ApiCall del(const QString& endpoint, ApiQuery query); // id in the query
    static ApiCall delWithBody(const QString& endpoint, QJsonObject body);
    static ApiCall absolute(const QString& url);

    ApiCall& withQuery(ApiQuery q) {
        query = std::move(q);
        return *this;
    }
    // The JSON headers, where an endpoint's description differs from the default.
    ApiCall& headers(bool accept, bool contentType) {
        acceptJson = accept;
        contentTypeJson = contentType;
        return *this;
    }
    ApiCall& withAccept(bool on = true) {
        acceptJson = on;
        return *this;
    }
    ApiCall& withContentType(bool on = true) {
        contentTypeJson = on;
        return *this;
    }
    ApiCall& withoutCookie() {
        sendCookie = false;
        return *this;
    }
    ApiCall& timeout(int ms) {
        timeoutMs = ms;
        return *this;
    }
    ApiCall& header(const QByteArray& name, const QByteArray& value) {
        extraHeaders.append({name, value});
        return *this;
    }
};

// An answer as the patterns read it.
struct ApiResponse {
    bool transportFailed = true; // no HTTP answer arrived (refused, reset, time-out)
    QString transportError;      // the network client's description of that failure
    int status = 0;
    QByteArray bytes;            // the raw body
    QByteArray contentType;
    QByteArray setCookie;        // every Set-Cookie line, joined by ","
    quint64 sessionEpoch = 0;    // the sign-out period the request was sent in

    // The body decoded in the answer's character set.
    QString body() const;
    QString trimmedBody() const { return body().trimmed(); }
    bool beginsWithBrace() const;
    // The body decoded as a JSON object; none when it is not one. A UTF-8
    // body is read from its bytes, without a text copy.
    std::optional<QJsonObject> jsonObject() const;
    // Whether the body's character set is UTF-8 (so `bytes` is the text).
    bool bodyIsUtf8() const;
};
