/*
 * Reads what a request carries and builds the JSON replies sent back. Query values and body texts
 * are decoded and cleared of control characters on the way in, and the body is parsed once, on
 * first use. Replies are built by a few functions that end in ApiReply::json, so the success flag
 * and the error text have the same shape across endpoints. The wire helpers turn loosely typed
 * JSON values into numbers, flags and texts, with a fallback where a value can't be used.
 */
#include "http_types.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

// The value is fetched still encoded so that a typed plus, sent as %2B, can be told from a "+"
// that means a space: "a%2Bb+c" becomes "a%2Bb c", then "a+b c". Decoding before the replacement
// would lose that difference.
QString ApiRequest::queryValue(const QString& key) const {
    // Form encoding: PHP reads "+" as a space, so do we.
    QString raw = query.queryItemValue(key, QUrl::FullyEncoded);
    raw.replace(u'+', u' ');
    QString value = QUrl::fromPercentEncoding(raw.toUtf8());
    // Control characters are never part of a stored name, and SQLite would end
    // a LIKE pattern at a NUL (so "%\0%" matched every row): they become a
    // character that matches nothing, so such a search is plain text that
    // finds nothing rather than a pattern.
    for (QChar& c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(QChar::ReplacementCharacter);
    return value;
}

// The first cookie of that name wins, whatever its case. The split is at the first "=", so a value
// may contain more of them; a part without a name or without "=" is skipped. Returns a null string
// when nothing matches.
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

namespace {
// Body texts get the query values' rule, except that a line break or a tab
// is part of a note or an address: other control characters (NUL included)
// are never part of anything stored, and SQLite and C strings end a text at
// a NUL, so each becomes U+FFFD.
bool isStrayControl(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F;
}
QJsonValue cleanValue(const QJsonValue& v);
// Works on its own copy and calls cleanValue for each member, which calls back here for nested
// objects, so texts at any depth are cleaned.
QJsonObject cleanObject(QJsonObject o) {
    for (auto it = o.begin(); it != o.end(); ++it) it.value() = cleanValue(it.value());
    return o;
}
QJsonValue cleanValue(const QJsonValue& v) {
    if (v.isString()) {
        QString s = v.toString();
        if (std::none_of(s.cbegin(), s.cend(), isStrayControl)) return v;
        for (QChar& c : s)
            if (isStrayControl(c)) c = QChar(QChar::ReplacementCharacter);
        return s;
    }
    if (v.isObject()) return cleanObject(v.toObject());
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) a[i] = cleanValue(a.at(i));
        return a;
    }
    return v;
}
} // namespace

// Runs at most once: the flag is set before the work, so a body that fails to parse isn't tried
// again. An empty or blank body counts as valid and leaves json_ as it was, while a top-level
// array is refused like broken JSON.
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
    json_ = cleanObject(doc.object());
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

// The two functions are held through a shared pointer, so copies of the reply refer to the same
// pair instead of duplicating what they capture.
ApiReply ApiReply::later(std::function<QVariant()> work, std::function<ApiReply(const QVariant&)> then) {
    ApiReply r;
    r.deferred = std::make_shared<const ApiDeferred>(ApiDeferred{std::move(work), std::move(then)});
    return r;
}

// A streamed reply is run to its end here and gathered in memory; one without a stream returns its
// stored body and doesn't touch the database.
QByteArray ApiReply::wholeBody(Database& db) const {
    if (!stream) return body;
    QByteArray out;
    stream(db, [&out](QByteArrayView piece) { out += piece; });
    return out;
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
    // "success" goes in after the caller's fields, so it replaces one of the same name.
    QJsonObject o = topLevel;
    o.insert("success", true);
    return json(o);
}

ApiReply ApiReply::fail(int status, const QString& error, QJsonObject extra) {
    // Both are set last, so `extra` can add fields but can't override these two.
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
ApiReply tooLarge() { return ApiReply::fail(413, QStringLiteral("Requête trop volumineuse")); }
ApiReply tooManyAttempts(const QString& error, qint64 retryAfterSeconds) {
    // The wait is given twice, in the body and as a header, from the same number of seconds.
    ApiReply r = ApiReply::fail(429, error, {{"retry_after", retryAfterSeconds}});
    r.withHeader("Retry-After", QByteArray::number(retryAfterSeconds));
    return r;
}
} // namespace replies

namespace wire {
qint64 integer(const QJsonValue& v, qint64 fallback) {
    if (v.isDouble()) {
        // Converting a double outside the integer range is undefined.
        const double d = v.toDouble();
        // The bound lies just under 2^53, up to which a double holds every whole number exactly. A
        // fraction is cut off, so 3.9 gives 3, whereas the text "3.9" isn't an integer and gives
        // the fallback.
        return std::isfinite(d) && std::abs(d) <= 9e15 ? static_cast<qint64>(d) : fallback;
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : fallback;
    }
    if (v.isBool()) return v.toBool() ? 1 : 0;
    return fallback;
}

// Keeps two cases apart: a missing, null or blank value gives the fallback, while one that can't
// be read as a number, or is too large, gives nullopt so that the caller can refuse it.
std::optional<double> checkedNumber(const QJsonValue& v, double fallback) {
    if (v.isUndefined() || v.isNull()) return fallback;
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        QString s = v.toString().trimmed();
        if (s.isEmpty()) return fallback;
        // A decimal comma is accepted, so "12,5" reads as 12.5; "1,234.5" becomes "1.234.5" and is
        // refused.
        s.replace(u',', u'.');
        bool ok = false;
        d = s.toDouble(&ok); // reads "nan" and "inf" too: refused below
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d) || std::abs(d) > kNumberLimit) return std::nullopt;
    return d;
}

// For callers that needn't tell a bad value from a missing one: both give the fallback.
double number(const QJsonValue& v, double fallback) { return checkedNumber(v, fallback).value_or(fallback); }

// Any number but 0 is true and a blank text is false; an unknown word, null, an array or an object
// gives the fallback.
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
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}
} // namespace wire
