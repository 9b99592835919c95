#include "app/pages/sales/sales_labels.h"

#include "l10n/app_localizations.h"

#include <QStringList>

namespace {
struct SalesLabelEntry {
    const char16_t* code;
    const char16_t* en;
    const char16_t* fr;
    const char16_t* tr;
};

template <size_t N>
QString salesLabelFrom(const AppLocalizations& l, const QString& code, const SalesLabelEntry (&table)[N]) {
    if (code.isEmpty()) return QStringLiteral("—");
    // Codes compare exactly: "COMPLETED" is not "completed".
    for (const SalesLabelEntry& e : table)
        if (code == QStringView(e.code)) return l.pick(e.en, e.fr, e.tr);
    return code;
}

const SalesLabelEntry kSaleStatusLabels[] = {
    {u"completed", u"Completed", u"Terminée", u"Tamamlandı"},
    {u"pending", u"Pending", u"En attente", u"Beklemede"},
    {u"cancelled", u"Cancelled", u"Annulée", u"İptal edildi"},
    {u"partially_refunded", u"Partly refunded", u"Partiellement remboursée", u"Kısmen iade edildi"},
    {u"refunded", u"Refunded", u"Remboursée", u"İade edildi"},
};
const SalesLabelEntry kSalePaymentStatusLabels[] = {
    {u"paid", u"Paid", u"Payée", u"Ücretli"},
    {u"partial", u"Partial", u"Partielle", u"Kısmi"},
    {u"unpaid", u"Unpaid", u"Impayée", u"ödenmemiş"},
};
const SalesLabelEntry kSalePaymentMethodLabels[] = {
    {u"cash", u"Cash", u"Espèces", u"Nakit"},
    {u"card", u"Card", u"Carte", u"Kart"},
    {u"mobile_money", u"Mobile Money", u"Mobile Money", u"Mobil Para"},
    {u"orange_money", u"Orange Money", u"Orange Money", u"Turuncu Para"},
    {u"bank_transfer", u"Bank transfer", u"Virement", u"Banka havalesi"},
    {u"check", u"Check", u"Chèque", u"Kontrol et"},
    {u"voucher", u"Voucher", u"Bon", u"Kupon"},
    {u"other", u"Other", u"Autre", u"Diğer"},
    {u"paytr", u"PayTR", u"PayTR", u"ÖdemeTR"},
    {u"stripe", u"Stripe", u"Stripe", u"Şerit"},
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
    static const QStringList codes = [] {
        QStringList out;
        for (const SalesLabelEntry& e : kSalePaymentMethodLabels) out << QString::fromUtf16(e.code);
        return out;
    }();
    return codes;
}
