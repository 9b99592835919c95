/*
 * Turns scanned text into a search query or into a sale or invoice reference.
 * parseCorvantaDocument() accepts a JSON object with a known type and a positive id, or a plain
 * sale number. fromScannedValue() tries that first, then the known keys of another JSON object,
 * then those of a URI query, and falls back on the trimmed text.
 */
#include "app/navigation/scan_query_helper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <limits>

namespace {
// The text form of a JSON value; none for a missing or null one.
std::optional<QString> textForm(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return std::nullopt;
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers are written as plain digits, so 12345678.0 gives "12345678". The limit
        // lies below 2^53, up to which a double holds whole numbers exactly.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

// The first key present with a non-null value.
std::optional<QJsonValue> firstPresent(const QJsonObject& o, std::initializer_list<const char*> keys) {
    // The order of the keys is their priority, and null counts as absent: {"id":null,"sale_id":5}
    // gives 5.
    for (const char* k : keys) {
        const QJsonValue v = o.value(QLatin1String(k));
        if (!v.isNull() && !v.isUndefined()) return v;
    }
    return std::nullopt;
}

std::optional<QJsonObject> decodeObject(const QString& trimmed) {
    // Plain codes are turned away here without running the JSON parser.
    if (!trimmed.startsWith(u'{') || !trimmed.endsWith(u'}')) return std::nullopt;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(trimmed.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

// A JSON number is cut to its whole part, but text must be a whole number: 12.7 gives 12, " 12 "
// gives 12 and "12.7" gives none. The range check keeps the conversion to qint64 defined.
std::optional<qint64> scanQueryId(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::abs(d) > 9.0e15) return std::nullopt;
        return qint64(std::trunc(d));
    }
    const auto text = textForm(v);
    if (!text) return std::nullopt;
    bool ok = false;
    const QString t = text->trimmed();
    const qint64 n = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

const QRegularExpression& plainForm() {
    static const QRegularExpression re(QStringLiteral("^V-[0-9]{8}-[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The query part of a URI reference, or none when the text is no URI or has no query.
std::optional<QString> queryOf(const QString& text) {
    // QUrl only judges validity; the query is cut from the text itself, so its escapes are still
    // there for formDecode().
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid()) return std::nullopt;
    QString rest = text;
    // The fragment goes first, so a question mark after # starts no query.
    const int hash = int(rest.indexOf(u'#'));
    if (hash >= 0) rest = rest.left(hash);
    const int q = int(rest.indexOf(u'?'));
    if (q < 0) return std::nullopt;
    return rest.mid(q + 1);
}

QString formDecode(QString s) {
    // Plus signs are replaced before the escapes are decoded, so an escaped plus survives:
    // "a+b%2Bc" becomes "a b+c".
    s.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(s.toUtf8());
}
} // namespace

std::optional<CorvantaDocumentScan> ScanQueryHelper::parseCorvantaDocument(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (const auto obj = decodeObject(t)) {
        const auto typeValue = firstPresent(*obj, {"t", "type"});
        const QString type = typeValue ? textForm(*typeValue).value_or(QString()).trimmed().toLower() : QString();
        const auto idValue = firstPresent(*obj, {"id", "sale_id", "invoice_id"});
        const std::optional<qint64> id = idValue ? scanQueryId(*idValue) : std::nullopt;
        const bool known = type == u"sale" || type == u"invoice" || type == u"corvanta_sale";
        // The id is checked against the range of int before it is narrowed below. An object that
        // fails here gives no document, since the plain form cannot start with a brace.
        if (id && *id > 0 && *id <= std::numeric_limits<int>::max() && known) {
            const auto numberValue = firstPresent(*obj, {"n", "number", "sale_number"});
            CorvantaDocumentScan scan;
            scan.kind = type == u"invoice" ? QStringLiteral("invoice") : QStringLiteral("sale");
            scan.id = int(*id);
            scan.number = numberValue ? textForm(*numberValue) : std::nullopt;
            return scan;
        }
    }
    // Id 0 marks a sale known by its number only.
    if (plainForm().match(t).hasMatch()) return CorvantaDocumentScan{QStringLiteral("sale"), 0, t};
    return std::nullopt;
}

QString ScanQueryHelper::fromScannedValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (const auto doc = parseCorvantaDocument(t)) {
        // A blank number would search for nothing: the id stands in for it.
        if (doc->number && !doc->number->trimmed().isEmpty()) return *doc->number;
        return QString::number(doc->id);
    }
    if (const auto obj = decodeObject(t)) {
        // The list's order decides, not the object's: {"name":"Tea","sku":"A1"} gives "A1". A
        // blank value passes the turn to the next key.
        for (const char* k : {"sku", "barcode", "code", "id", "product_id", "name", "n", "number"}) {
            const QJsonValue v = obj->value(QLatin1String(k));
            if (v.isNull() || v.isUndefined()) continue;
            const QString s = textForm(v).value_or(QString()).trimmed();
            if (!s.isEmpty()) return s;
        }
    }
    const auto query = queryOf(t);
    if (!query) return t;
    // Form-style pairs; of repeated keys the first one counts.
    QList<QPair<QString, QString>> pairs;
    // Splitting comes before decoding, so an escaped & or = stays inside its value: "code=A%26B"
    // gives "A&B".
    for (const QString& part : query->split(u'&', Qt::SkipEmptyParts)) {
        const int eq = int(part.indexOf(u'='));
        pairs << qMakePair(formDecode(eq < 0 ? part : part.left(eq)), eq < 0 ? QString() : formDecode(part.mid(eq + 1)));
    }
    for (const char* k : {"sku", "barcode", "code", "id", "product_id", "q", "sale_id"}) {
        for (const auto& p : pairs) {
            if (p.first != QLatin1String(k)) continue;
            const QString v = p.second.trimmed();
            if (!v.isEmpty()) return v;
            // A blank first occurrence ends the search for this key: "sku=&sku=A1&code=B2" gives
            // "B2".
            break;
        }
    }
    // Without a known key that has a value, the whole text is the query.
    return t;
}
