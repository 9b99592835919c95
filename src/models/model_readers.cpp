/*
 * Turns loosely typed JSON values into flags, whole numbers and text. Each reader tests the
 * value's JSON type in turn and ends in a neutral result, false, nullopt or empty, instead of
 * failing.
 */
#include "models/model_readers.h"

#include <cmath>

namespace detail {

bool readFlag(const QJsonValue& v) {
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) return v.toDouble() != 0.0;
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true");
    }
    return false;
}

std::optional<qint64> readInteger(const QJsonValue& v) {
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The bound stays below 2^53, where a double still holds every integer exactly, and keeps the
    // cast in range. Truncation goes toward zero: -2.7 gives -2.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(std::trunc(d));
}

QString readText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15) return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace detail
