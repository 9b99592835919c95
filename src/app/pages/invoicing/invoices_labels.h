#pragma once

// The vocabulary every invoicing screen shares: the option lists (wire value,
// label) of document type, status, payment status and recurrence, their
// lookups, the colours that mark them, and the two texts naming a document.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>
#include <optional>

class AppLocalizations;

using InvoiceOption = QPair<QString, QString>; // wire value, label

class InvoicesLabels {
public:
    InvoicesLabels() = delete;
    static QList<InvoiceOption> typeOptions(const AppLocalizations& l);
    static QList<InvoiceOption> statusOptions(const AppLocalizations& l);
    static QList<InvoiceOption> paymentOptions(const AppLocalizations& l);
    static QList<InvoiceOption> recurrenceOptions(const AppLocalizations& l);

    // An absent type reads as "All types" (the type chips name it so); an
    // unknown value comes back unchanged.
    static QString typeLabel(const AppLocalizations& l, const std::optional<QString>& type);
    // The status of a document: an absent or empty one is "—", never the
    // pickers' "All statuses"; an unknown value comes back unchanged.
    static QString statusLabel(const AppLocalizations& l, const std::optional<QString>& status);
    static QString paymentLabel(const AppLocalizations& l, const QString& paymentStatus);

    static QRgb statusColor(const QString& status);
    static QRgb typeAccent(const QString& type);
    static QRgb paymentColor(const QString& paymentStatus);

    // "invoice_number", else "number", else "—".
    static QString docNumber(const AppLocalizations& l, const QJsonObject& document);
    // "customer_name" trimmed, else "Customer —".
    static QString customerName(const AppLocalizations& l, const QJsonObject& document);
};

// The colours of the invoicing screens.
namespace InvoiceColors {
inline constexpr QRgb green = 0xFF10B981;
inline constexpr QRgb amber = 0xFFF59E0B;
inline constexpr QRgb red = 0xFFEF4444;
inline constexpr QRgb lightSlate = 0xFF94A3B8;
inline constexpr QRgb indigo = 0xFF6366F1;
inline constexpr QRgb deepIndigo = 0xFF4F46E5;
inline constexpr QRgb slate = 0xFF64748B;
inline constexpr QRgb sky = 0xFF0EA5E9;
inline constexpr QRgb violet = 0xFF8B5CF6;
} // namespace InvoiceColors
