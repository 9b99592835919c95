#include "app/pages/cash_register/cash_register_format.h"

#include "services/products/products_parse.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

namespace {
constexpr int kMaxPages = 999999;

// The backend writes "yyyy-MM-dd HH:mm:ss", sometimes ISO with a "T", a zone
// or fractions. The wall-clock time as written is kept: no zone conversion.
std::optional<QDateTime> parseDateTime(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty()) return std::nullopt;
    static const QStringList formats{QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm"),
                                     QStringLiteral("yyyy-MM-dd")};
    for (const QString& f : formats) {
        const QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid()) return dt;
    }
    // ISO forms with fractions or a zone: read the date and time parts as written.
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid()) return QDateTime(iso.date(), iso.time());
    return std::nullopt;
}

QString formatted(const QJsonValue& value, const QString& pattern) {
    if (value.isUndefined() || value.isNull()) return QStringLiteral("—");
    const QString text = value.isString() ? value.toString() : value.toVariant().toString();
    if (text.isEmpty()) return QStringLiteral("—");
    const auto dt = parseDateTime(text);
    return dt ? dt->toString(pattern) : text;
}
} // namespace

QString CashRegisterFormat::dateTime(const QJsonValue& value) {
    return formatted(value, QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString CashRegisterFormat::sheetDateTime(const QJsonValue& value) {
    return formatted(value, QStringLiteral("dd/MM/yyyy · HH:mm"));
}

QString CashRegisterFormat::chartDay(const QJsonValue& value) {
    const auto dt = parseDateTime(value.isString() ? value.toString() : QString());
    return dt ? dt->toString(QStringLiteral("dd/MM")) : QString();
}

int CashRegisterFormat::pageCount(const QJsonValue& pages) {
    return static_cast<int>(std::clamp<qint64>(ProductsParse::integer(pages), 1, kMaxPages));
}
