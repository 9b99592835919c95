#include "app/pages/invoicing/invoices_labels.h"

#include "l10n/app_localizations.h"

#include <QJsonValue>

QList<InvoiceOption> InvoicesLabels::typeOptions(const AppLocalizations& l) {
    return {{QString(), l.pick(u"All types", u"Tous types", u"Tüm türler")},
            {QStringLiteral("invoice"), l.pick(u"Invoice", u"Facture", u"Fatura")},
            {QStringLiteral("quote"), l.pick(u"Quote", u"Devis", u"Alıntı")},
            {QStringLiteral("delivery_note"), l.pick(u"Delivery note", u"Bon de livraison", u"Teslimat notu")},
            {QStringLiteral("credit_note"), l.pick(u"Credit note", u"Avoir", u"Kredi notu")},
            {QStringLiteral("recurring"), l.pick(u"Recurring", u"Récurrent", u"Tekrarlanan")}};
}

QList<InvoiceOption> InvoicesLabels::statusOptions(const AppLocalizations& l) {
    return {{QString(), l.pick(u"All statuses", u"Tous statuts", u"Tüm durumlar")},
            {QStringLiteral("draft"), l.pick(u"Draft", u"Brouillon", u"Taslak")},
            {QStringLiteral("sent"), l.pick(u"Sent", u"Envoyé", u"Gönderildi")},
            {QStringLiteral("viewed"), l.pick(u"Viewed", u"Vu", u"Görüntülendi")},
            {QStringLiteral("paid"), l.pick(u"Paid", u"Payé", u"Ücretli")},
            {QStringLiteral("partial"), l.pick(u"Partial", u"Partiel", u"Kısmi")},
            {QStringLiteral("overdue"), l.pick(u"Overdue", u"En retard", u"vadesi geçmiş")},
            {QStringLiteral("cancelled"), l.pick(u"Cancelled", u"Annulé", u"İptal edildi")}};
}

QList<InvoiceOption> InvoicesLabels::paymentOptions(const AppLocalizations& l) {
    return {{QString(), l.pick(u"All payments", u"Tous paiements", u"Tüm ödemeler")},
            {QStringLiteral("unpaid"), l.pick(u"Unpaid", u"Impayé", u"ödenmemiş")},
            {QStringLiteral("partial"), l.pick(u"Partial", u"Partiel", u"Kısmi")},
            {QStringLiteral("paid"), l.pick(u"Paid", u"Payé", u"Ücretli")}};
}

QList<InvoiceOption> InvoicesLabels::recurrenceOptions(const AppLocalizations& l) {
    return {{QStringLiteral("none"), l.pick(u"None", u"Aucune", u"Yok")},
            {QStringLiteral("daily"), l.pick(u"Daily", u"Quotidien", u"Günlük")},
            {QStringLiteral("weekly"), l.pick(u"Weekly", u"Hebdomadaire", u"Haftalık")},
            {QStringLiteral("monthly"), l.pick(u"Monthly", u"Mensuel", u"Aylık")},
            {QStringLiteral("yearly"), l.pick(u"Yearly", u"Annuel", u"Yıllık")}};
}

namespace {
QString invoicesLabelOf(const QList<InvoiceOption>& options, const QString& value) {
    for (const InvoiceOption& o : options)
        if (o.first == value) return o.second;
    return value;
}
} // namespace

QString InvoicesLabels::typeLabel(const AppLocalizations& l, const std::optional<QString>& type) {
    return invoicesLabelOf(typeOptions(l), type.value_or(QString()));
}

QString InvoicesLabels::statusLabel(const AppLocalizations& l, const std::optional<QString>& status) {
    if (!status || status->isEmpty()) return QStringLiteral("—");
    return invoicesLabelOf(statusOptions(l), *status);
}

QString InvoicesLabels::paymentLabel(const AppLocalizations& l, const QString& paymentStatus) {
    return invoicesLabelOf(paymentOptions(l), paymentStatus);
}

QRgb InvoicesLabels::statusColor(const QString& status) {
    if (status == u"paid") return InvoiceColors::green;
    if (status == u"partial") return InvoiceColors::amber;
    if (status == u"overdue") return InvoiceColors::red;
    if (status == u"cancelled") return InvoiceColors::lightSlate;
    if (status == u"sent" || status == u"viewed") return InvoiceColors::indigo;
    return InvoiceColors::slate;
}

QRgb InvoicesLabels::typeAccent(const QString& type) {
    if (type == u"quote") return InvoiceColors::sky;
    if (type == u"credit_note") return InvoiceColors::amber;
    if (type == u"delivery_note") return InvoiceColors::violet;
    if (type == u"recurring") return InvoiceColors::green;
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
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}
} // namespace

QString InvoicesLabels::docNumber(const AppLocalizations&, const QJsonObject& document) {
    if (const auto n = invoicesLabelText(document.value(u"invoice_number"))) return *n;
    if (const auto n = invoicesLabelText(document.value(u"number"))) return *n;
    return QStringLiteral("—");
}

QString InvoicesLabels::customerName(const AppLocalizations& l, const QJsonObject& document) {
    const QString name = invoicesLabelText(document.value(u"customer_name")).value_or(QString()).trimmed();
    if (!name.isEmpty()) return name;
    return l.pick(u"Customer —", u"Client —", u"Müşteri —");
}
