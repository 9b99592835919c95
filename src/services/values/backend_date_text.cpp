/*
 * Turns the backend's date texts into local date-times and formats them for the screen. day and
 * dayTime read the JSON value as text and hand it to parse; when parse gives none they fall back
 * to the text itself.
 */
#include "services/values/backend_date_text.h"

#include "services/api/api_read.h"

#include <QRegularExpression>

std::optional<QDateTime> BackendDateText::parse(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}(:?\\d{2})?)?)?$"));
    const QString t = text.trimmed();
    // Only the layout is checked here: "2024-13-01" passes and is turned away by isValid() below.
    // A match also guarantees that index 10, if present, is the separator.
    if (!shape.match(t).hasMatch()) return std::nullopt;
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) return std::nullopt;
        return QDateTime(d, QTime(0, 0));
    }
    QString iso = t;
    iso[10] = u'T';
    // "+0200" and "+02" read as "+02:00".
    const QString timePart = iso.mid(11);
    // The date's hyphens are already cut off, so only an offset sign is found, or -1. In
    // "01:00:00+0200" it is at 8, and the offset becomes "+02:00".
    const int sign = qMax(timePart.lastIndexOf(u'+'), timePart.lastIndexOf(u'-'));
    if (sign > 0) {
        QString offset = timePart.mid(sign);
        if (!offset.contains(u':')) {
            offset = offset.size() == 3 ? offset + QStringLiteral(":00") : offset.left(3) + u':' + offset.mid(3);
            iso = iso.left(11 + sign) + offset;
        }
    }
    const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!dt.isValid()) return std::nullopt;
    // Without a zone it is a local time already; with one it is shown in local time.
    return dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
}

QString BackendDateText::day(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString());
    if (t.isEmpty()) return QStringLiteral("—");
    const auto dt = parse(t);
    return dt ? dt->toString(QStringLiteral("dd/MM/yyyy")) : t;
}

QString BackendDateText::dayTime(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString());
    if (t.isEmpty()) return QStringLiteral("—");
    const auto dt = parse(t);
    return dt ? dt->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : t;
}
