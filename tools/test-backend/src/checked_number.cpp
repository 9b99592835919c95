/*
 * Turns JSON values and digit bytes into numbers, or into nothing when they do not fit. Doubles go
 * through parsed and then the checks of readNumber; readInteger tries an exact integer first and
 * falls back on that path, while readCount reads its bytes alone.
 */
#include "checked_number.h"

#include <cmath>

namespace wire {

namespace {
constexpr qint64 kExactLimit = qint64(1) << 53;

std::optional<double> parsed(const QJsonValue& v) {
    if (v.isDouble()) return v.toDouble();
    if (!v.isString()) return std::nullopt;
    QString s = v.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    // "1,5" reads as 1.5, while "1,234.5" ends up with two points and is refused.
    s.replace(u',', u'.');
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}
} // namespace

std::optional<double> readNumber(const QJsonValue& v, NumberRange range) {
    const std::optional<double> d = parsed(v);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    if (*d < range.min || *d > range.max) return std::nullopt;
    if (range.whole && *d != std::floor(*d)) return std::nullopt;
    return d;
}

std::optional<qint64> readInteger(const QJsonValue& v, qint64 lo, qint64 hi) {
    lo = qMax(lo, -kExactLimit);
    hi = qMin(hi, kExactLimit);
    // A digit text is read as an integer so that large ids are not rounded.
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        // An integer out of range is refused here. Other text, such as "12,0", goes on to the
        // double path and gives 12.
        if (ok) return n >= lo && n <= hi ? std::optional<qint64>(n) : std::nullopt;
    }
    const std::optional<double> d = readNumber(v, NumberRange::wholeBetween(double(lo), double(hi)));
    if (!d) return std::nullopt;
    return static_cast<qint64>(*d); // in range: checked above
}

std::optional<qint64> readCount(const QByteArray& digits, qint64 hi) {
    if (digits.isEmpty() || digits.size() > 18) return std::nullopt; // 18 digits never overflow
    qint64 n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n <= hi ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace wire
