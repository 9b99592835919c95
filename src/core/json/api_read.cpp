/*
 * Converts JSON values into C++ types at two levels of strictness. The lenient readers turn what
 * they cannot read into zero, none or a fallback, while strictInt, strictDouble, object,
 * objectList and textList throw ApiReadError on a wrong shape. Much of it rests on text(), which
 * gives a value's text form: textOr, nonEmptyText, wholeNumber and textList build on it. The
 * functions share no state.
 */
#include "core/json/api_read.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
// Blanks around the digits are allowed: " +42 " gives 42. Digits beyond the 64-bit range, such as
// 9223372036854775808, give none instead of a clipped number.
std::optional<qint64> wholeFromText(const QString& raw) {
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = raw.trimmed();
    if (!digits.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Casting a double outside the target range is undefined behaviour, so such values stop at the
// limits and NaN gives 0. -2.7 gives -2.
qint64 truncated(double d) {
    if (std::isnan(d)) return 0;
    constexpr double maxD = static_cast<double>(std::numeric_limits<qint64>::max());
    constexpr double minD = static_cast<double>(std::numeric_limits<qint64>::min());
    // The largest qint64 rounds up to 2^63 as a double, one more than fits, so equality must be
    // caught here too.
    if (d >= maxD) return std::numeric_limits<qint64>::max();
    if (d <= minD) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
}

QString numberText(const QJsonValue& v) {
    const double d = v.toDouble();
    // Whole numbers are printed as integers because the 'g' format would turn 1000000 into
    // "1e+06". The bound lies below 2^53, where a double still holds each whole number exactly.
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
} // namespace

qint64 parseInt(const QJsonValue& value) {
    if (value.isDouble()) {
        const QVariant var = value.toVariant();
        // A value stored as an integer is taken directly. Through a double, 9007199254740993 would
        // lose its last digit.
        if (var.typeId() == QMetaType::LongLong) return var.toLongLong();
        return truncated(value.toDouble());
    }
    // Text is stricter than a number here: the number 12.7 gives 12, the text "12.7" gives 0.
    if (value.isString()) return wholeFromText(value.toString()).value_or(0);
    return 0;
}

double parseDouble(const QJsonValue& value) {
    if (value.isDouble()) return value.toDouble();
    if (value.isString()) {
        QString t = value.toString();
        // "12,50" gives 12.5. A thousands separator does not survive this: "1,234.50" becomes
        // "1.234.50", which does not read and gives 0.
        t.replace(u',', u'.');
        bool ok = false;
        const double d = t.trimmed().toDouble(&ok);
        // QString reads "nan" and "inf" as numbers; an amount is never either.
        return ok && std::isfinite(d) ? d : 0.0;
    }
    return 0.0;
}

std::optional<QString> ApiRead::text(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: return numberText(value);
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return std::nullopt;
}

// An empty text is present, so it is returned as it is and the fallback is not used.
QString ApiRead::textOr(const QJsonObject& object, const QString& key, const QString& fallback) {
    return text(object.value(key)).value_or(fallback);
}

// Nothing is trimmed, so a text of blanks counts as not empty.
std::optional<QString> ApiRead::nonEmptyText(const QJsonValue& value) {
    auto t = text(value);
    if (!t || t->isEmpty()) return std::nullopt;
    return t;
}

// Going through the text form makes 42.0 read as 42, while true becomes "true" and gives none.
std::optional<qint64> ApiRead::wholeNumber(const QJsonValue& value) {
    const auto t = text(value);
    if (!t) return std::nullopt;
    return wholeFromText(*t);
}

bool ApiRead::flag(const QJsonValue& value, bool fallback) {
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::Double: return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString t = value.toString().trimmed().toLower();
        if (t == u"1" || t == u"true" || t == u"yes" || t == u"on") return true;
        // An empty or blank text is false even when the fallback is true; the fallback serves
        // unknown words, null, absent values, lists and objects.
        if (t == u"0" || t == u"false" || t == u"no" || t == u"off" || t.isEmpty()) return false;
        return fallback;
    }
    default: return fallback;
    }
}

bool ApiRead::trueOrAbsent(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) return true;
    // Once the key holds a value, 1 and "true" both count as false.
    return isTrue(v);
}

qint64 ApiRead::strictInt(const QJsonObject& object, const QString& key, qint64 fallback) {
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) return fallback;
    // Text fails even when it holds digits: "5" throws here, though parseInt alone would read it.
    if (!v.isDouble()) throw ApiReadError(QStringLiteral("%1 is not a number").arg(key));
    return parseInt(v);
}

double ApiRead::strictDouble(const QJsonObject& object, const QString& key, double fallback) {
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) return fallback;
    if (!v.isDouble()) throw ApiReadError(QStringLiteral("%1 is not a number").arg(key));
    return v.toDouble();
}

std::optional<QJsonObject> ApiRead::object(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (v.isObject()) return v.toObject();
    // Only an empty list passes as an object; one with elements falls through to the throw.
    if (v.isArray() && v.toArray().isEmpty()) return QJsonObject{};
    throw ApiReadError(QStringLiteral("%1 is not an object").arg(key));
}

QList<QJsonObject> ApiRead::objectList(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    QList<QJsonObject> out;
    if (v.isUndefined() || v.isNull()) return out;
    if (!v.isArray()) throw ApiReadError(QStringLiteral("%1 is not a list").arg(key));
    const QJsonArray a = v.toArray();
    out.reserve(a.size());
    for (const QJsonValue& e : a) {
        // One wrong element fails the whole reading, so a caller never gets a shortened list.
        if (!e.isObject()) throw ApiReadError(QStringLiteral("%1 holds a non-object").arg(key));
        out << e.toObject();
    }
    return out;
}

QStringList ApiRead::textList(const QJsonObject& object, const QString& key) {
    const QJsonValue v = object.value(key);
    QStringList out;
    if (v.isUndefined() || v.isNull()) return out;
    if (!v.isArray()) throw ApiReadError(QStringLiteral("%1 is not a list").arg(key));
    // [1, "a", null] gives "1" and "a", so positions can shift against the source list.
    for (const QJsonValue& e : v.toArray())
        if (auto t = text(e)) out << *t;
    return out;
}
