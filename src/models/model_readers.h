#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Flag and number readers shared by the printing and hardware records.
namespace detail {

// true, 1 (any non-zero number), "1" and "true" are true; absent or null give
// the fallback only where the caller says so.
bool readFlag(const QJsonValue& v);
// A number, or a text holding one ("12", "12.0", "12,5"); its integer part.
std::optional<qint64> readInteger(const QJsonValue& v);
// The value's text form: a text as is, a number written out, else empty.
QString readText(const QJsonValue& v);

} // namespace detail
