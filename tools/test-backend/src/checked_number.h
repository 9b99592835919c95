#pragma once

// The one strict reader of numbers that come from outside (bodies, query
// values, headers): a value is taken only when it is a finite number, whole
// where asked, inside the caller's range. Converting a double outside the
// integer range is undefined behaviour in C++, so nothing else casts one.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace wire {

// What a field allows. The defaults accept any finite number within the
// stored-number limit (kNumberLimit of http_types.h).
struct NumberRange {
    double min = -1e12;
    double max = 1e12;
    bool whole = false;

    static NumberRange between(double lo, double hi) { return {lo, hi, false}; }
    static NumberRange wholeBetween(double lo, double hi) { return {lo, hi, true}; }
};

// A JSON number, or a text holding one (a decimal comma is read as a point).
// None for anything else: absent, null, a flag, "nan", "inf", a fraction where
// a whole number is asked, or a value outside the range.
std::optional<double> readNumber(const QJsonValue& v, NumberRange range = {});

// A whole number within [lo, hi]; lo and hi are within ±2^53, where every
// integer is exact as a double.
std::optional<qint64> readInteger(const QJsonValue& v, qint64 lo, qint64 hi);

// Digits only (no sign, no spaces inside), within [0, hi]: header values such
// as Content-Length.
std::optional<qint64> readCount(const QByteArray& digits, qint64 hi);

} // namespace wire
