#pragma once

// The reports' vocabulary: invoice statuses, sale payment statuses, payment
// methods, and the activity tab's date-time text.

#include <QJsonValue>
#include <QString>
#include <optional>

class ReportsLabels {
public:
    ReportsLabels() = delete;
    // Exact (case-sensitive) match; "—" for an empty status; anything else as received.
    static QString invoiceStatus(const QString& status);
    // Lower-cased match; "—" for none; anything else as received.
    static QString paymentStatusLabel(const std::optional<QString>& status);
    // "cash" → "Espèces" in French; an unknown method keeps its code; "—" for none.
    static QString paymentMethodLabel(const QString& method);
    // "dd/MM/yyyy · HH:mm" (a zoned time in UTC); "—" for none or empty; an unreadable text as it is.
    static QString dateTime(const QJsonValue& value);
};
