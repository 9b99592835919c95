/*
 * Carries the console's GET and POST requests to the backend and turns each outcome into a decoded
 * envelope or an error text. A call first asks for the stored session cookie, then builds an
 * absolute request, and parseResponse sorts the reply. The free functions at the end sit on top of
 * it: they build URLs and write bodies, and pass results on as envelopes, action results or list
 * records. Control comes back through callbacks, and a guard in send drops the result when the
 * receiver has died meanwhile.
 */
#include "superadmin/services/platform_api_client.h"

#include "core/config/env_config.h"

#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

namespace {

// QChar::isSpace is false for the byte-order mark U+FEFF, so the mark is tested by hand.
bool platformIsBlank(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

} // namespace

// The client is built on the first call and shared from then on; the constructor is private, so
// callers come through here.
PlatformApiClient& PlatformApiClient::instance() {
    static PlatformApiClient client;
    return client;
}

QString PlatformApiClient::baseUrl() { return ApiService::normalizeBaseUrl(EnvConfig::apiBaseUrl()); }

// The host is taken from the default address, while baseUrl reads the configured one, so the two
// may name different servers.
QString PlatformApiClient::serviceHost() { return QUrl(EnvConfig::defaultApiBaseUrl()).host(); }

// The cookie is looked at inside loadCookie's callback, once loading is over. Testing
// hasSessionCookie first is what allows the dereference of cookie().
void PlatformApiClient::cookieHeader(QObject* receiver, std::function<void(std::optional<QString>)> done) {
    auto& api = ApiService::instance();
    api.loadCookie(receiver, [&api, done = std::move(done)] {
        if (api.hasSessionCookie()) return done(*api.cookie());
        done(std::nullopt);
    });
}

void PlatformApiClient::get(const QString& url, QObject* receiver, std::function<void(PlatformTransportResult)> done) {
    send("GET", url, std::nullopt, receiver, std::move(done));
}

void PlatformApiClient::post(const QString& url, const QJsonObject& body, QObject* receiver,
                             std::function<void(PlatformTransportResult)> done) {
    send("POST", url, body, receiver, std::move(done));
}

// Shared path of get and post. The body is optional: without one, neither a body nor a
// Content-Type header is set on the call.
void PlatformApiClient::send(const QByteArray& verb, const QString& url, const std::optional<QJsonObject>& body,
                             QObject* receiver, std::function<void(PlatformTransportResult)> done) {
    // A null receiver and a dead one both leave the QPointer null, so `had` remembers which it
    // was. With no receiver given the result is still delivered; with one that was destroyed it is
    // dropped.
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr,
                    done = std::move(done)](PlatformTransportResult r) {
        if (had && !g) return;
        if (done) done(std::move(r));
    };
    // The inner calls get null as receiver, so the check in deliver is the one that decides
    // whether the caller still exists.
    cookieHeader(nullptr, [verb, url, body, deliver](std::optional<QString> cookie) {
        // Without a session cookie no request leaves; the caller gets the text asking to log in
        // again.
        if (!cookie) return deliver({ApiTexts::sessionExpiredRelogin(), std::nullopt});
        // The request core attaches the cookie only for the backend's own
        // origin (https, or http on loopback) and follows no redirect away from it.
        ApiCall call = ApiCall::absolute(url);
        call.verb = verb;
        call.acceptJson = true;
        call.sendRememberToken = false;
        if (body) {
            call.body = *body;
            call.header("Content-Type", "application/json");
        }
        ApiService::instance().send(call, nullptr, [deliver](const ApiResponse& r) {
            if (r.transportFailed) return deliver({transportFailureText(r.transportError), std::nullopt});
            deliver(parseResponse(r.status, r.body()));
        });
    });
}

// The lower-cased copy serves the search alone and the message keeps the original spelling. "SSL
// handshake failed" gives "Connexion impossible (SSL handshake failed)", while "Host not found"
// gives "Réseau indisponible : Host not found".
QString PlatformApiClient::transportFailureText(const QString& clientError) {
    // A TLS failure is not the network's: it reads as a failed connection.
    const QString lower = clientError.toLower();
    // "certificat" is also the start of the English "certificate", so one test covers both
    // languages.
    if (lower.contains(u"ssl") || lower.contains(u"tls") || lower.contains(u"certificat"))
        return QStringLiteral("Connexion impossible (%1)").arg(clientError);
    return QStringLiteral("Réseau indisponible : %1").arg(clientError);
}

QString PlatformApiClient::trimBody(const QString& text) {
    // The kept range is [begin, end). For two spaces, "{}" and one space, begin stops at 2 and end
    // at 4, giving "{}". An all-blank text makes the two meet and yields an empty string, which
    // parseResponse relies on.
    qsizetype begin = 0, end = text.size();
    while (begin < end && platformIsBlank(text.at(begin))) ++begin;
    while (end > begin && platformIsBlank(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

QString PlatformApiClient::stripBom(const QString& text) {
    if (!text.isEmpty() && text.at(0) == QChar(0xFEFF)) return text.mid(1);
    // The three UTF-8 bytes of the mark appear as three separate characters when the body was
    // decoded one byte at a time. trimBody does not remove those, hence this second form.
    if (text.size() >= 3 && text.at(0) == QChar(0xEF) && text.at(1) == QChar(0xBB) && text.at(2) == QChar(0xBF))
        return text.mid(3);
    return text;
}

// Tries the whole text first, then the slice from the first "{" to the last "}", which rescues an
// object with other output printed around it. In `Notice {"a":1} end` the braces are at 7 and 13,
// so 7 characters are parsed. Nothing is returned when neither attempt gives an object.
std::optional<QJsonObject> PlatformApiClient::decodeJsonObject(const QString& body) {
    const QString text = stripBom(trimBody(body));
    QJsonParseError err{};
    const QJsonDocument whole = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error == QJsonParseError::NoError && whole.isObject()) return whole.object();
    const qsizetype first = text.indexOf(u'{');
    const qsizetype last = text.lastIndexOf(u'}');
    if (first >= 0 && first < last) {
        const QJsonDocument inner = QJsonDocument::fromJson(text.mid(first, last - first + 1).toUtf8(), &err);
        if (err.error == QJsonParseError::NoError && inner.isObject()) return inner.object();
    }
    return std::nullopt;
}

// The order of the tests matters: empty body, then unreadable body, then the envelope's own
// verdict. The HTTP status never decides success; it only appears in texts, so a 500 whose
// envelope says success is accepted.
PlatformTransportResult PlatformApiClient::parseResponse(int status, const QString& body) {
    if (trimBody(body).isEmpty()) return {QStringLiteral("Réponse vide (HTTP %1)").arg(status), std::nullopt};
    const auto object = decodeJsonObject(body);
    if (!object) {
        const QString lower = body.toLower();
        if (lower.contains(u"<html") || lower.contains(u"<!doctype"))
            return {QStringLiteral("Erreur serveur (page HTML, HTTP %1). Déployez includes/platform_query_helpers.php sur %2.")
                        .arg(status)
                        .arg(serviceHost()),
                    std::nullopt};
        return {QStringLiteral("Réponse non JSON (HTTP %1)").arg(status), std::nullopt};
    }
    if (ApiRead::isTrue(object->value(u"success"))) return {std::nullopt, *object};
    const QJsonValue error = object->value(u"error");
    // An `error` that yields no text still gives a present, empty string, because callers detect a
    // failure by the presence of the error and not by its content.
    if (!error.isUndefined() && !error.isNull()) return {ApiRead::text(error).value_or(QString()), std::nullopt};
    return {QStringLiteral("Erreur serveur (HTTP %1)").arg(status), std::nullopt};
}

// ---------------------------------------------------------------- helpers of the areas

QString platformUri(const QString& path, const ApiQuery& query) {
    QString url = PlatformApiClient::baseUrl() + path;
    if (!query.isEmpty()) url += u'?' + query.encoded();
    return url;
}

// The fields are copied first and the action and id inserted over them, since insert replaces an
// existing key. Fields holding id 5 with args.id 9 send 9; without args.id the 5 stays.
QJsonObject platformActionBody(const QString& action, const PlatformActionArgs& args) {
    QJsonObject body = args.fields;
    body.insert(QStringLiteral("action"), action);
    if (args.id) body.insert(QStringLiteral("id"), *args.id);
    return body;
}

// The throw is caught by the try blocks around the record builders, which turn it into an error
// text.
QJsonObject detail::platformEnvelopeData(const QJsonObject& answer) {
    const QJsonValue d = answer.value(u"data");
    if (d.isUndefined() || d.isNull()) return {};
    if (!d.isObject()) throw ApiReadError(QStringLiteral("\"data\" n'est pas un objet"));
    return d.toObject();
}

QString platformInvalidDataText(const QString& what) { return QStringLiteral("Données invalides (%1)").arg(what); }

void detail::platformReadEnvelope(const QString& url, QObject* receiver,
                                  std::function<void(std::optional<QJsonObject>, std::optional<QString>)> done) {
    PlatformApiClient::instance().get(url, receiver, [done = std::move(done)](PlatformTransportResult r) {
        if (r.error) return done(std::nullopt, r.error);
        done(r.json, std::nullopt);
    });
}

// A refused or failed request ends as a failure result without data. Past that test the JSON is
// present and parseResponse has already found `success` true.
void platformWrite(const QString& url, const QJsonObject& body, ActionData data, QObject* receiver,
                   PlatformActionDone done) {
    PlatformApiClient::instance().post(url, body, receiver, [data, done = std::move(done)](PlatformTransportResult r) {
        if (r.error) return done(ApiActionResult::failure(*r.error));
        const QJsonObject& answer = *r.json;
        ApiActionResult result;
        result.success = ApiRead::isTrue(answer.value(u"success"));
        result.message = ApiRead::text(answer.value(u"message"));
        result.error = ApiRead::text(answer.value(u"error"));
        if (data == ActionData::wholeAnswer) result.data = answer;
        else if (data == ActionData::dataObject) result.data = ApiActionResult::mapData(answer.value(u"data"));
        done(std::move(result));
    });
}

PlatformListResult PlatformListResult::fromJson(const QJsonObject& data) {
    PlatformListResult r;
    r.items = ApiRead::objectList(data, QStringLiteral("items"));
    r.pagination = ApiRead::objectOrEmpty(data, QStringLiteral("pagination"));
    r.stats = ApiRead::objectOrEmpty(data, QStringLiteral("stats"));
    r.filters = ApiRead::objectOrEmpty(data, QStringLiteral("filters"));
    return r;
}
