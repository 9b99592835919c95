#pragma once

// The reports' vocabulary: invoice statuses, sale payment statuses (label and
// tone), payment methods, the activity tab's date-time text, and the period
// presets with the label of a chosen period.

#include "app/kit/row_card.h"
#include "services/api/reports_api.h"

#include <QDate>
#include <QJsonValue>
#include <QString>
#include <optional>

class ReportsLabels {
public:
    ReportsLabels() = delete;
    // Exact (case-sensitive) match; "—" for an empty status; anything else as received.
    static QString invoiceStatus(const QString& status);
    // A purchase order's status by its label ("received" → "Reçu"), tone info; "—" for
    // none; a code no table knows shows as received.
    static Status purchaseStatus(const QJsonValue& status);
    // Lower-cased match; "—" for none; anything else as received.
    static QString paymentStatusLabel(const std::optional<QString>& status);
    // "cash" → "Espèces" in French; an unknown method keeps its code; "—" for none.
    static QString paymentMethodLabel(const QString& method);
    // "dd/MM/yyyy · HH:mm" (a zoned time in UTC); "—" for none or empty; an unreadable text as it is.
    static QString dateTime(const QJsonValue& value);
    // The pill tone of a sale's payment status (any case); neutral for none or an unknown one.
    static Tone paymentStatusTone(const std::optional<QString>& status);
    // "Toute la période", "a → b", "Jusqu'au b", "Depuis a".
    static QString periodLabel(const ReportsFilters& filters);
    // "7d", "30d": today's calendar date less 7 or 30 days (summer time moves
    // nothing); "month": the first of the month; anything else: no dates. Shop 0.
    static ReportsFilters filtersForPreset(const QString& key, const QDate& today = QDate::currentDate());
    // The result strip's margin: net ÷ sales × 100 within ±999, 0 without sales.
    static double marginPercent(double net, double sales);
};
