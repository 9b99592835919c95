/*
 * Fills in ApiCall values for the different verbs and reads the bodies of ApiResponse; nothing is
 * sent from here. On the reading side the Content-Type settles how bytes become text, and
 * bodyIsUtf8() tells when that decoding can be skipped and the bytes used directly. It must
 * therefore agree with body() on the charset rules.
 */
#include "services/api/api_request.h"

#include <QJsonDocument>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>

namespace {
QString formEncode(const QString& s) {
    QByteArray enc = QUrl::toPercentEncoding(s);
    // A literal plus is already "%2B" by now, so the two stay distinct: "a b+c" becomes "a+b%2Bc".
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
    // Keeps the body and JSON content type that post() sets; only the verb differs.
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

namespace {
// The charset parameter of a Content-Type, without quotes; empty when none.
QByteArray apiResponseCharset(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type itself, so parameters start at 1.
    for (int i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        if (!p.toLower().startsWith("charset=")) continue;
        // Skips the 8 characters of "charset=".
        QByteArray name = p.mid(8).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
        return name;
    }
    return {};
}
QByteArray apiResponseMime(const QByteArray& contentType) {
    return contentType.split(';').value(0).trimmed().toLower();
}
} // namespace

bool ApiResponse::bodyIsUtf8() const {
    const QByteArray charset = apiResponseCharset(contentType).toLower();
    // A charset Qt cannot decode counts as absent, and the media type decides, just as in body().
    if (!charset.isEmpty() && QStringDecoder(charset.constData()).isValid())
        return charset == "utf-8" || charset == "utf8";
    return apiResponseMime(contentType) == "application/json";
}

QString ApiResponse::body() const {
    const QByteArray charset = apiResponseCharset(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    if (apiResponseMime(contentType) == "application/json") return QString::fromUtf8(bytes);
    // Latin-1 gives a character for every byte, so this last resort cannot fail.
    return QString::fromLatin1(bytes);
}

bool ApiResponse::beginsWithBrace() const {
    if (bodyIsUtf8()) {
        for (const char c : bytes) {
            if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
            // The first ASCII byte that is not blank settles it without decoding a large body.
            if (static_cast<unsigned char>(c) < 0x80) return c == '{';
            break; // a blank outside ASCII, perhaps: the text decides
        }
        // The loop also ends here after a non-ASCII byte; only an entirely blank or empty body is
        // refused at this point.
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
            return false;
    }
    return trimmedBody().startsWith(u'{');
}

std::optional<QJsonObject> ApiResponse::jsonObject() const {
    QJsonParseError err{};
    QJsonDocument doc;
    if (bodyIsUtf8()) {
        doc = QJsonDocument::fromJson(bytes, &err);
        // Broken UTF-8 reads as the decoded text would, with replacement characters.
        if (err.error == QJsonParseError::IllegalUTF8String) doc = QJsonDocument::fromJson(body().toUtf8(), &err);
    } else {
        // The JSON parser takes UTF-8 only, so other charsets are decoded and encoded again.
        doc = QJsonDocument::fromJson(body().toUtf8(), &err);
    }
    // A valid top-level array is refused too: callers get an object or nothing.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}
