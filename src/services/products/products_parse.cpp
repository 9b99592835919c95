#include "services/products/products_parse.h"

#include "services/api/api_read.h"

#include <cmath>
#include <optional>

// decimal and id are the transport's own readers (parseDouble, parseInt);
// integer and flag have rules of their own.

namespace {
// A finite double's whole part, or none when it does not fit an int64.
std::optional<qint64> parseTruncated(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double t = std::trunc(d);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (t >= limit || t < -limit) return std::nullopt;
    return static_cast<qint64>(t);
}
} // namespace

double ProductsParse::decimal(const QJsonValue& value) {
    const double d = parseDouble(value);
    // "nan" and "inf" read as numbers by the text parser, not by us.
    return std::isfinite(d) ? d : 0.0;
}

qint64 ProductsParse::integer(const QJsonValue& value) {
    if (value.isString()) {
        if (const auto whole = ApiRead::wholeNumber(value)) return *whole;
        return parseTruncated(decimal(value)).value_or(0);
    }
    return id(value);
}

qint64 ProductsParse::id(const QJsonValue& value) { return parseInt(value); }

bool ProductsParse::flag(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::Double: return id(value) == 1;
    case QJsonValue::String: {
        const QString t = value.toString().trimmed().toLower();
        return t == u"1" || t == u"true";
    }
    default: return false;
    }
}
