/*
 * Turns the wire values of an invoice document into the texts and colours its screens show. The
 * option lists serve twice: as choices to pick from and as the tables that the label lookups scan,
 * so a value added to a list gains its label too. The colours are separate chains of comparisons
 * with a default and have to be extended by hand. Nothing is cached: each call builds its list and
 * translates it again, so the texts follow the translator installed at that moment.
 */
#include "app/pages/invoicing/invoices_labels.h"

#include "l10n/app_localizations.h"

#include <QJsonValue>
#include <QCoreApplication>

// The empty key stands for "no restriction" and typeLabel depends on it: without that entry an
// absent type would read as an empty text.
QList<InvoiceOption> InvoicesLabels::typeOptions(const AppLocalizations& l) {
    return {{QString(), QCoreApplication::translate("InvoicesLabels", "Tous types")},
            {QStringLiteral("invoice"), QCoreApplication::translate("InvoicesLabels", "Facture")},
            {QStringLiteral("quote"), QCoreApplication::translate("InvoicesLabels", "Devis")},
            {QStringLiteral("delivery_note"), QCoreApplication::translate("InvoicesLabels", "Bon de livraison")},
            {QStringLiteral("credit_note"), QCoreApplication::translate("InvoicesLabels", "Avoir")},
            {QStringLiteral("recurring"), QCoreApplication::translate("InvoicesLabels", "Récurrent")}};
}

QList<InvoiceOption> InvoicesLabels::statusOptions(const AppLocalizations& l) {
    return {{QString(), QCoreApplication::translate("InvoicesLabels", "Tous statuts")},
            {QStringLiteral("draft"), QCoreApplication::translate("InvoicesLabels", "Brouillon")},
            {QStringLiteral("sent"), QCoreApplication::translate("InvoicesLabels", "Envoyé")},
            {QStringLiteral("viewed"), QCoreApplication::translate("InvoicesLabels", "Vu")},
            {QStringLiteral("paid"), QCoreApplication::translate("InvoicesLabels", "Payé")},
            {QStringLiteral("partial"), QCoreApplication::translate("InvoicesLabels", "Partiel")},
            {QStringLiteral("overdue"), QCoreApplication::translate("InvoicesLabels", "En retard")},
            {QStringLiteral("cancelled"), QCoreApplication::translate("InvoicesLabels", "Annulé")}};
}

// "partial" and "paid" are also document statuses, but the two lists are looked up apart, so their
// labels can differ.
QList<InvoiceOption> InvoicesLabels::paymentOptions(const AppLocalizations& l) {
    return {{QString(), QCoreApplication::translate("InvoicesLabels", "Tous paiements")},
            {QStringLiteral("unpaid"), QCoreApplication::translate("InvoicesLabels", "Impayé")},
            {QStringLiteral("partial"), QCoreApplication::translate("InvoicesLabels", "Partiel")},
            {QStringLiteral("paid"), QCoreApplication::translate("InvoicesLabels", "Payé")}};
}

// No empty entry here: the absence of a recurrence has a wire value of its own, "none".
QList<InvoiceOption> InvoicesLabels::recurrenceOptions(const AppLocalizations& l) {
    return {{QStringLiteral("none"), QCoreApplication::translate("InvoicesLabels", "Aucune")},
            {QStringLiteral("daily"), QCoreApplication::translate("InvoicesLabels", "Quotidien")},
            {QStringLiteral("weekly"), QCoreApplication::translate("InvoicesLabels", "Hebdomadaire")},
            {QStringLiteral("monthly"), QCoreApplication::translate("InvoicesLabels", "Mensuel")},
            {QStringLiteral("yearly"), QCoreApplication::translate("InvoicesLabels", "Annuel")}};
}

namespace {
QString invoicesLabelOf(const QList<InvoiceOption>& options, const QString& value) {
    for (const InvoiceOption& o : options)
        if (o.first == value) return o.second;
    // A value the list doesn't know is shown raw rather than hidden.
    return value;
}
} // namespace

QString InvoicesLabels::typeLabel(const AppLocalizations& l, const std::optional<QString>& type) {
    return invoicesLabelOf(typeOptions(l), type.value_or(QString()));
}

QString InvoicesLabels::statusLabel(const AppLocalizations& l, const std::optional<QString>& status) {
    // Tested before the lookup, because an empty value would match the list's first entry and read
    // "Tous statuts".
    if (!status || status->isEmpty()) return QStringLiteral("—");
    return invoicesLabelOf(statusOptions(l), *status);
}

// An empty value gives "Tous paiements", so a caller describing one document tests for empty
// first.
QString InvoicesLabels::paymentLabel(const AppLocalizations& l, const QString& paymentStatus) {
    return invoicesLabelOf(paymentOptions(l), paymentStatus);
}

QRgb InvoicesLabels::statusColor(const QString& status) {
    if (status == u"paid") return InvoiceColors::green;
    if (status == u"partial") return InvoiceColors::amber;
    if (status == u"overdue") return InvoiceColors::red;
    if (status == u"cancelled") return InvoiceColors::lightSlate;
    if (status == u"sent" || status == u"viewed") return InvoiceColors::indigo;
    // Reached by "draft", an empty status and unknown values.
    return InvoiceColors::slate;
}

QRgb InvoicesLabels::typeAccent(const QString& type) {
    if (type == u"quote") return InvoiceColors::sky;
    if (type == u"credit_note") return InvoiceColors::amber;
    if (type == u"delivery_note") return InvoiceColors::violet;
    if (type == u"recurring") return InvoiceColors::green;
    // Plain invoices, the empty "all types" key and unknown types share this accent.
    return InvoiceColors::deepIndigo;
}

QRgb InvoicesLabels::paymentColor(const QString& paymentStatus) {
    if (paymentStatus == u"paid") return InvoiceColors::green;
    if (paymentStatus == u"partial") return InvoiceColors::amber;
    if (paymentStatus == u"unpaid") return InvoiceColors::red;
    return InvoiceColors::slate;
}

namespace {
// A JSON value as text: numbers without a needless fraction (1042, not 1042.0).
std::optional<QString> invoicesLabelText(const QJsonValue& v) {
    // A missing or null field gives nullopt, which lets docNumber move on to its next key.
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A number is whole if it survives the trip through qint64: 1042.0 comes back equal and
        // gives "1042", while 10.5 becomes 10 and falls through.
        if (d == double(qint64(d))) return QString::number(qint64(d));
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
        return QString::number(d, 'g', 15);
    }
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects have no text form here and give an empty one.
    return QString();
}
} // namespace

QString InvoicesLabels::docNumber(const AppLocalizations&, const QJsonObject& document) {
    if (const auto n = invoicesLabelText(document.value(u"invoice_number"))) return *n;
    if (const auto n = invoicesLabelText(document.value(u"number"))) return *n;
    return QStringLiteral("—");
}

QString InvoicesLabels::customerName(const AppLocalizations& l, const QJsonObject& document) {
    // Trimming comes before the test, so a name made of spaces also gets the fallback.
    const QString name = invoicesLabelText(document.value(u"customer_name")).value_or(QString()).trimmed();
    if (!name.isEmpty()) return name;
    return QCoreApplication::translate("InvoicesLabels", "Client —");
}
