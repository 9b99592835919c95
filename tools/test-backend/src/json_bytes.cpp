#include "json_bytes.h"

#include <QLocale>
#include <cmath>

namespace json_bytes {

void appendString(QByteArray& out, QStringView text) {
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendInteger(QByteArray& out, qint64 value) { out += QByteArray::number(value); }

void appendDouble(QByteArray& out, double value) {
    if (std::isfinite(value)) out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    else out += "null";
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
