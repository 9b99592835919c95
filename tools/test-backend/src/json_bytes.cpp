#include "json_bytes.h"

#include <charconv>
#include <cmath>

namespace json_bytes {

void appendUtf8String(QByteArray& out, const char* utf8, qsizetype size) {
    static constexpr char hex[] = "0123456789abcdef";
    // No reserve here: growing by exactly one string's size each time would
    // copy the whole answer again for every value.
    out += '"';
    // Runs of bytes that need no escape are copied at once.
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        if (u >= 0x20 && u != '"' && u != '\\') continue;
        out.append(utf8 + run, i - run);
        run = i + 1;
        switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        }
    }
    out.append(utf8 + run, size - run);
    out += '"';
}

void appendString(QByteArray& out, QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    appendUtf8String(out, utf8.constData(), utf8.size());
}

void appendInteger(QByteArray& out, qint64 value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendDouble(QByteArray& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest text that reads back as the same double.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendSqlValue(QByteArray& out, const QVariant& value) {
    if (value.isNull()) {
        out += "null";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: appendInteger(out, value.toLongLong()); break;
    case QMetaType::Double: appendDouble(out, value.toDouble()); break;
    case QMetaType::Bool: out += value.toBool() ? "true" : "false"; break;
    default: appendString(out, value.toString());
    }
}

} // namespace json_bytes
