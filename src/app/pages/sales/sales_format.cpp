/*
 * Reads ISO 8601 text with one anchored expression and writes it in local time for the screens.
 * parseIso checks the ranges that the expression cannot, and the two formatters on top of it
 * differ in layout and in what they give for text that does not read.
 */
#include "app/pages/sales/sales_format.h"

#include <QRegularExpression>
#include <QTimeZone>

std::optional<QDateTime> SalesFormat::parseIso(const QString& text) {
    // Our own reader: Qt's ISO parser wants the separators and knows no "+HH".
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-?(\d{2})-?(\d{2})(?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)?(?:(Z)|([+-])(\d{2})(?::?(\d{2}))?)?$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The expression counts digits only: "2024-02-30" matches it and is refused here.
    if (!date.isValid()) return std::nullopt;
    int msec = 0;
    // Padded, then cut to three digits: "5" becomes "500" (500 ms) and "123456" becomes 123 ms.
    if (!m.captured(7).isEmpty()) msec = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                     m.captured(6).isEmpty() ? 0 : m.captured(6).toInt(), msec);
    if (!time.isValid()) return std::nullopt;
    if (!m.captured(8).isEmpty()) return QDateTime(date, time, Qt::UTC).toLocalTime();
    if (!m.captured(9).isEmpty()) {
        const int hours = m.captured(10).toInt(), minutes = m.captured(11).isEmpty() ? 0 : m.captured(11).toInt();
        if (hours > 23 || minutes > 59) return std::nullopt;
        // In seconds east of UTC: "+05:30" gives 19800, "-05:30" gives -19800.
        const int offset = (hours * 3600 + minutes * 60) * (m.captured(9) == u"-" ? -1 : 1);
        return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
    }
    const QDateTime local(date, time, Qt::LocalTime);
    return local.isValid() ? std::optional<QDateTime>(local) : std::nullopt;
}

QString SalesFormat::dateTime(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("—");
    if (const auto d = parseIso(text)) return d->toString(QStringLiteral("dd/MM/yyyy · HH:mm"));
    return text.left(16);
}

QString SalesFormat::shortDateTime(const QString& text) {
    // Empty text does not match either, so it comes back empty, without the dash of dateTime().
    if (const auto d = parseIso(text)) return d->toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return text;
}
