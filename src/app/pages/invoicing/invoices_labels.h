#pragma once

// The vocabulary every invoicing screen shares: the option lists (wire value,
// label) of document type, status, payment status and recurrence, their
// lookups, the colours that mark them, and the two texts naming a document.

#include <QJsonObject>
#include "app/theme/corvanta_roles.h"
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
inline constexpr QRgb green = CorvantaPalette::emerald500;
inline constexpr QRgb amber = CorvantaPalette::amber500;
inline constexpr QRgb red = CorvantaPalette::red500;
inline constexpr QRgb lightSlate = CorvantaPalette::slate400;
inline constexpr QRgb indigo = CorvantaPalette::indigo500;
inline constexpr QRgb deepIndigo = CorvantaPalette::indigo600;
inline constexpr QRgb slate = CorvantaPalette::slate500;
inline constexpr QRgb sky = CorvantaPalette::sky500;
inline constexpr QRgb violet = CorvantaPalette::violet500;
} // namespace InvoiceColors
