#include "services/products/products_parse.h"

#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A double's whole part, or none when it does not fit an int64 (NaN, inf,
// values beyond +-9.2e18).
std::optional<qint64> truncated(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double t = std::trunc(d);
    // 2^63 is exactly representable; anything at or beyond it overflows.
    constexpr double limit = 9223372036854775808.0;
    if (t >= limit || t < -limit) return std::nullopt;
    return static_cast<qint64>(t);
}

// Optional sign and decimal digits only, blanks around allowed.
std::optional<qint64> integerText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = (t.at(0) == u'+' || t.at(0) == u'-') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (qsizetype k = i; k < t.size(); ++k)
        if (t.at(k) < u'0' || t.at(k) > u'9') return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

// Optional sign, digits with at most one point, optional exponent.
std::optional<double> decimalText(QString text) {
    text.replace(u',', u'.');
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    if (t.at(i) == u'+' || t.at(i) == u'-') ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ++i;
        if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-')) ++i;
        qsizetype expDigits = 0;
        while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// JSON numbers: QJsonValue keeps integers exactly when they were written
// without a fraction, so read those as integers to keep all 64 bits.
std::optional<qint64> exactInteger(const QJsonValue& value) {
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    return std::nullopt;
}

} // namespace

double ProductsParse::decimal(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return std::isfinite(d) ? d : 0.0;
    }
    case QJsonValue::String: return decimalText(value.toString()).value_or(0.0);
    default: return 0.0;
    }
}

qint64 ProductsParse::integer(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double:
        if (auto exact = exactInteger(value)) return *exact;
        return truncated(value.toDouble()).value_or(0);
    case QJsonValue::String: {
        const QString text = value.toString();
        if (auto whole = integerText(text)) return *whole;
        return truncated(decimal(value)).value_or(0);
    }
    default: return 0;
    }
}

qint64 ProductsParse::id(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double:
        if (auto exact = exactInteger(value)) return *exact;
        return truncated(value.toDouble()).value_or(0);
    case QJsonValue::String: return integerText(value.toString()).value_or(0);
    default: return 0;
    }
}

bool ProductsParse::flag(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::Double:
        if (auto exact = exactInteger(value)) return *exact == 1;
        return truncated(value.toDouble()).value_or(0) == 1;
    case QJsonValue::String: {
        const QString t = value.toString().trimmed().toLower();
        return t == u"1" || t == u"true";
    }
    default: return false;
    }
}
