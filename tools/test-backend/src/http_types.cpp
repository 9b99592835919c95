#include "http_types.h"

#include <QJsonDocument>
#include <QJsonParseError>

QString ApiRequest::queryValue(const QString& key) const {
    // Form encoding: PHP reads "+" as a space, so do we.
    QString raw = query.queryItemValue(key, QUrl::FullyEncoded);
    raw.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(raw.toUtf8());
}

QString ApiRequest::cookie(const QString& name) const {
    const QList<QByteArray> parts = header("cookie").split(';');
    for (const QByteArray& part : parts) {
        const QByteArray p = part.trimmed();
        const int eq = p.indexOf('=');
        if (eq <= 0) continue;
        if (QString::fromLatin1(p.left(eq)).compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.mid(eq + 1));
    }
    return {};
}

void ApiRequest::parse() const {
    if (parsed_) return;
    parsed_ = true;
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty()) {
        valid_ = true;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return;
    json_ = doc.object();
    valid_ = true;
}

const QJsonObject& ApiRequest::json() const {
    parse();
    return json_;
}

bool ApiRequest::bodyIsValidJson() const {
    parse();
    return valid_;
}

ApiReply ApiReply::json(const QJsonObject& object, int status) {
    ApiReply r;
    r.status = status;
    r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return r;
}

ApiReply ApiReply::ok(QJsonObject data, const QString& message) {
    QJsonObject o{{"success", true}, {"data", data}};
    if (!message.isEmpty()) o.insert("message", message);
    return json(o);
}

ApiReply ApiReply::okWith(const QJsonObject& topLevel) {
    QJsonObject o = topLevel;
    o.insert("success", true);
    return json(o);
}

ApiReply ApiReply::fail(int status, const QString& error, QJsonObject extra) {
    extra.insert("success", false);
    extra.insert("error", error);
    return json(extra, status);
}

namespace replies {
ApiReply notAuthenticated() {
    return ApiReply::fail(401, QStringLiteral("Session expirée. Reconnectez-vous."), {{"logged_in", false}});
}
ApiReply forbidden() { return ApiReply::fail(403, QStringLiteral("Accès refusé")); }
ApiReply badJson() { return ApiReply::fail(400, QStringLiteral("Requête invalide : corps JSON attendu")); }
ApiReply methodNotAllowed() { return ApiReply::fail(405, QStringLiteral("Méthode non autorisée")); }
ApiReply notFound(const QString& what) {
    return ApiReply::fail(404, what.isEmpty() ? QStringLiteral("Ressource introuvable") : what);
}
ApiReply invalid(const QString& error) { return ApiReply::fail(422, error); }
} // namespace replies

namespace wire {
qint64 integer(const QJsonValue& v, qint64 fallback) {
    if (v.isDouble()) return static_cast<qint64>(v.toDouble());
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : fallback;
    }
    if (v.isBool()) return v.toBool() ? 1 : 0;
    return fallback;
}

double number(const QJsonValue& v, double fallback) {
    if (v.isDouble()) return v.toDouble();
    if (v.isString()) {
        QString s = v.toString().trimmed();
        s.replace(u',', u'.');
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d : fallback;
    }
    return fallback;
}

bool flag(const QJsonValue& v, bool fallback) {
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) return v.toDouble() != 0.0;
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        if (s == u"1" || s == u"true" || s == u"yes" || s == u"on") return true;
        if (s == u"0" || s == u"false" || s == u"no" || s == u"off" || s.isEmpty()) return false;
    }
    return fallback;
}

QString text(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}
} // namespace wire
