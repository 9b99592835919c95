#include "services/api/api_request.h"

#include <QJsonDocument>
#include <QUrl>

namespace {
QString formEncode(const QString& s) {
    QByteArray enc = QUrl::toPercentEncoding(s);
    enc.replace("%20", "+");
    return QString::fromLatin1(enc);
}
} // namespace

QString ApiQuery::encoded() const {
    QString out;
    for (const auto& [k, v] : items_) {
        if (!out.isEmpty()) out += u'&';
        out += formEncode(k) + u'=' + formEncode(v);
    }
    return out;
}

ApiCall ApiCall::get(const QString& endpoint, ApiQuery query) {
    ApiCall c;
    c.endpoint = endpoint;
    c.query = std::move(query);
    c.acceptJson = true;
    return c;
}

ApiCall ApiCall::post(const QString& endpoint, QJsonObject body) {
    ApiCall c;
    c.verb = "POST";
    c.endpoint = endpoint;
    c.body = std::move(body);
    c.contentTypeJson = true;
    return c;
}

ApiCall ApiCall::put(const QString& endpoint, QJsonObject body) {
    ApiCall c = post(endpoint, std::move(body));
    c.verb = "PUT";
    return c;
}

ApiCall ApiCall::del(const QString& endpoint, ApiQuery query) {
    ApiCall c = get(endpoint, std::move(query));
    c.verb = "DELETE";
    return c;
}

ApiCall ApiCall::delWithBody(const QString& endpoint, QJsonObject body) {
    ApiCall c = post(endpoint, std::move(body));
    c.verb = "DELETE";
    return c;
}

ApiCall ApiCall::absolute(const QString& url) {
    ApiCall c;
    c.absoluteUrl = url;
    return c;
}

std::optional<QJsonObject> ApiResponse::jsonObject() const {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}
