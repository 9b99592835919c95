#include "app/pages/reports/reports_labels.h"

#include "l10n/app_localizations.h"

#include <QDateTime>

QString ReportsLabels::invoiceStatus(const QString& s) {
    if (s.isEmpty()) return QStringLiteral("—");
    if (s == u"draft") return AppLocalizations::text(u"Draft", u"Brouillon", u"Taslak");
    if (s == u"sent") return AppLocalizations::text(u"Sent", u"Envoyé", u"Gönderildi");
    if (s == u"viewed") return AppLocalizations::text(u"Viewed", u"Vu", u"Görüntülendi");
    if (s == u"paid") return AppLocalizations::text(u"Paid", u"Payé", u"Ücretli");
    if (s == u"partial") return AppLocalizations::text(u"Partial", u"Partiel", u"Kısmi");
    if (s == u"overdue") return AppLocalizations::text(u"Overdue", u"En retard", u"vadesi geçmiş");
    if (s == u"cancelled") return AppLocalizations::text(u"Cancelled", u"Annulé", u"İptal edildi");
    return s;
}

QString ReportsLabels::paymentStatusLabel(const std::optional<QString>& status) {
    if (!status) return QStringLiteral("—");
    const QString s = status->toLower();
    if (s == u"paid") return AppLocalizations::text(u"Paid", u"Payée", u"Ücretli");
    if (s == u"unpaid") return AppLocalizations::text(u"Unpaid", u"Impayée", u"ödenmemiş");
    if (s == u"partial") return AppLocalizations::text(u"Partial", u"Partielle", u"Kısmi");
    if (s == u"pending") return AppLocalizations::text(u"Pending", u"En attente", u"Beklemede");
    if (s == u"completed") return AppLocalizations::text(u"Completed", u"Terminée", u"Tamamlandı");
    if (s == u"cancelled") return AppLocalizations::text(u"Cancelled", u"Annulée", u"İptal edildi");
    return *status;
}

QString ReportsLabels::paymentMethodLabel(const QString& m) {
    if (m.isEmpty()) return QStringLiteral("—");
    if (m == u"cash") return AppLocalizations::text(u"Cash", u"Espèces", u"Nakit");
    if (m == u"card") return AppLocalizations::text(u"Card", u"Carte", u"Kart");
    if (m == u"mobile_money") return AppLocalizations::text(u"Mobile money", u"Mobile money", u"Mobil para");
    if (m == u"orange_money") return QStringLiteral("Orange Money");
    if (m == u"bank_transfer") return AppLocalizations::text(u"Bank transfer", u"Virement", u"Banka havalesi");
    if (m == u"check") return AppLocalizations::text(u"Cheque", u"Chèque", u"Çek");
    if (m == u"voucher") return AppLocalizations::text(u"Voucher", u"Bon d'achat", u"Kupon");
    if (m == u"other") return AppLocalizations::text(u"Other", u"Autre", u"Diğer");
    if (m == u"paytr") return QStringLiteral("PayTR");
    if (m == u"stripe") return QStringLiteral("Stripe");
    return m;
}

QString ReportsLabels::dateTime(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString text = value.isString() ? value.toString() : value.toVariant().toString();
    if (text.isEmpty()) return QStringLiteral("—");
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) return text;
    if (dt.timeSpec() != Qt::LocalTime) dt = dt.toUTC();
    return dt.toString(QStringLiteral("dd/MM/yyyy · HH:mm"));
}
