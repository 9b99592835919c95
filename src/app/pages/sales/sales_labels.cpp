/*
 * Turns the backend's status and payment codes into labels by looking them up in three constant
 * tables. The public label methods share one lookup and differ only in the table they pass. The
 * payment-method table also supplies the list of codes, so the labels and the filter options
 * cannot drift apart.
 */
#include "app/pages/sales/sales_labels.h"

#include "l10n/app_localizations.h"

#include <QStringList>
#include <QCoreApplication>

namespace {
// The code is UTF-16 so that it compares with a QString through a view, without a conversion.
struct SalesLabelEntry {
    const char16_t* code;
    const char* text; // French source, translated where it is shown
};

// N is deduced from the array, so tables of different lengths share this lookup and the loop
// follows a table that grows.
template <size_t N>
QString salesLabelFrom(const AppLocalizations& l, const QString& code, const SalesLabelEntry (&table)[N]) {
    if (code.isEmpty()) return QStringLiteral("—");
    // Codes compare exactly: "COMPLETED" is not "completed".
    for (const SalesLabelEntry& e : table)
        if (code == QStringView(e.code)) return QCoreApplication::translate("SalesLabels", e.text);
    return code;
}

// QT_TRANSLATE_NOOP only marks the text for the translation tools; the lookup translates it at
// each call, in the language then installed.
const SalesLabelEntry kSaleStatusLabels[] = {
    {u"completed", QT_TRANSLATE_NOOP("SalesLabels", "Terminée")},
    {u"pending", QT_TRANSLATE_NOOP("SalesLabels", "En attente")},
    {u"cancelled", QT_TRANSLATE_NOOP("SalesLabels", "Annulée")},
    {u"partially_refunded", QT_TRANSLATE_NOOP("SalesLabels", "Partiellement remboursée")},
    {u"refunded", QT_TRANSLATE_NOOP("SalesLabels", "Remboursée")},
};
const SalesLabelEntry kSalePaymentStatusLabels[] = {
    {u"paid", QT_TRANSLATE_NOOP("SalesLabels", "Payée")},
    {u"partial", QT_TRANSLATE_NOOP("SalesLabels", "Partielle")},
    {u"unpaid", QT_TRANSLATE_NOOP("SalesLabels", "Impayée")},
};
// The order matters: paymentMethodCodes() returns the codes in it, and a row added here becomes a
// filter option too.
const SalesLabelEntry kSalePaymentMethodLabels[] = {
    {u"cash", QT_TRANSLATE_NOOP("SalesLabels", "Espèces")},
    {u"card", QT_TRANSLATE_NOOP("SalesLabels", "Carte")},
    {u"mobile_money", QT_TRANSLATE_NOOP("SalesLabels", "Mobile Money")},
    {u"orange_money", QT_TRANSLATE_NOOP("SalesLabels", "Orange Money")},
    {u"bank_transfer", QT_TRANSLATE_NOOP("SalesLabels", "Virement")},
    {u"check", QT_TRANSLATE_NOOP("SalesLabels", "Chèque")},
    {u"voucher", QT_TRANSLATE_NOOP("SalesLabels", "Bon")},
    {u"other", QT_TRANSLATE_NOOP("SalesLabels", "Autre")},
    {u"paytr", QT_TRANSLATE_NOOP("SalesLabels", "PayTR")},
    {u"stripe", QT_TRANSLATE_NOOP("SalesLabels", "Stripe")},
};
} // namespace

QString SalesLabels::statusLabel(const AppLocalizations& l, const QString& status) {
    return salesLabelFrom(l, status, kSaleStatusLabels);
}

QString SalesLabels::paymentStatusLabel(const AppLocalizations& l, const QString& paymentStatus) {
    return salesLabelFrom(l, paymentStatus, kSalePaymentStatusLabels);
}

QString SalesLabels::paymentMethodLabel(const AppLocalizations& l, const QString& method) {
    return salesLabelFrom(l, method, kSalePaymentMethodLabels);
}

const QStringList& SalesLabels::paymentMethodCodes() {
    // Built once, on the first call; the reference handed out stays valid because the list is
    // static.
    static const QStringList codes = [] {
        QStringList out;
        for (const SalesLabelEntry& e : kSalePaymentMethodLabels) out << QString::fromUtf16(e.code);
        return out;
    }();
    return codes;
}
