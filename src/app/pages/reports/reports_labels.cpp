/*
 * Turns the codes, dates and figures of the reports into what the user reads: translated labels,
 * pill tones, date texts, periods and a margin. The functions are independent and keep no state
 * beyond two constant tables built on first use. Codes without a label come back as received, so a
 * new server value stays visible instead of vanishing. The period functions meet in the filters: a
 * preset fills the two dates, and the period label reads whichever of them are set.
 */
#include "app/pages/reports/reports_labels.h"

#include "app/kit/status_table.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

// The texts are looked up on each call, so a label asked for after a language change comes out in
// the new language. "paid" gives "Payé", while "Paid" matches nothing and is returned unchanged.
QString ReportsLabels::invoiceStatus(const QString& s) {
    if (s.isEmpty()) return QStringLiteral("—");
    if (s == u"draft") return QCoreApplication::translate("ReportsLabels", "Brouillon");
    if (s == u"sent") return QCoreApplication::translate("ReportsLabels", "Envoyé");
    if (s == u"viewed") return QCoreApplication::translate("ReportsLabels", "Vu");
    if (s == u"paid") return QCoreApplication::translate("ReportsLabels", "Payé");
    if (s == u"partial") return QCoreApplication::translate("ReportsLabels", "Partiel");
    if (s == u"overdue") return QCoreApplication::translate("ReportsLabels", "En retard");
    if (s == u"cancelled") return QCoreApplication::translate("ReportsLabels", "Annulé");
    return s;
}

Status ReportsLabels::purchaseStatus(const QJsonValue& status) {
    // The purchase pages' own labels, so an order reads the same here and there.
    static const StatusTable table{{
                                       {"draft", Tone::info, Tr3("PurchasesFormat", "Brouillon")},
                                       {"sent", Tone::info, Tr3("PurchasesFormat", "Envoyé")},
                                       {"partial", Tone::info, Tr3("PurchasesFormat", "Partiel")},
                                       {"received", Tone::info, Tr3("PurchasesFormat", "Reçu")},
                                       {"cancelled", Tone::info, Tr3("PurchasesFormat", "Annulé")},
                                       {"open", Tone::info, Tr3("PurchasesFormat", "Ouvert")},
                                       {"in_progress", Tone::info, Tr3("PurchasesFormat", "En cours")},
                                   },
                                   Tone::info};
    // The status arrives as a raw JSON value; one that cannot be read as text is treated like an
    // empty one and gets the dash before the table is consulted.
    const QString code = ApiRead::text(status).value_or(QString());
    if (code.isEmpty()) return Status::info(QStringLiteral("—"));
    return table.status(code);
}

// Only the comparison uses the lower-cased copy. "PAID" gives "Payée", but an unknown "Refunded"
// comes back with its own capitals.
QString ReportsLabels::paymentStatusLabel(const std::optional<QString>& status) {
    if (!status) return QStringLiteral("—");
    const QString s = status->toLower();
    if (s == u"paid") return QCoreApplication::translate("ReportsLabels", "Payée");
    if (s == u"unpaid") return QCoreApplication::translate("ReportsLabels", "Impayée");
    if (s == u"partial") return QCoreApplication::translate("ReportsLabels", "Partielle");
    if (s == u"pending") return QCoreApplication::translate("ReportsLabels", "En attente");
    if (s == u"completed") return QCoreApplication::translate("ReportsLabels", "Terminée");
    if (s == u"cancelled") return QCoreApplication::translate("ReportsLabels", "Annulée");
    return *status;
}

QString ReportsLabels::paymentMethodLabel(const QString& m) {
    if (m.isEmpty()) return QStringLiteral("—");
    if (m == u"cash") return QCoreApplication::translate("ReportsLabels", "Espèces");
    if (m == u"card") return QCoreApplication::translate("ReportsLabels", "Carte");
    if (m == u"mobile_money") return QCoreApplication::translate("ReportsLabels", "Mobile money");
    // A name that reads the same in each language is a plain literal and does not go through the
    // translator.
    if (m == u"orange_money") return QStringLiteral("Orange Money");
    if (m == u"bank_transfer") return QCoreApplication::translate("ReportsLabels", "Virement");
    if (m == u"check") return QCoreApplication::translate("ReportsLabels", "Chèque");
    if (m == u"voucher") return QCoreApplication::translate("ReportsLabels", "Bon d'achat");
    if (m == u"other") return QCoreApplication::translate("ReportsLabels", "Autre");
    if (m == u"paytr") return QStringLiteral("PayTR");
    if (m == u"stripe") return QStringLiteral("Stripe");
    return m;
}

QString ReportsLabels::dateTime(const QJsonValue& value) {
    const std::optional<QString> read = ApiRead::nonEmptyText(value);
    if (!read) return QStringLiteral("—");
    const QString& text = *read;
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Second try for a text with a space between date and time: "2024-03-05 14:30:00" is read with
    // a T in its place. The replacement is made on a copy, so the text as received can still be
    // returned below.
    if (!dt.isValid()) dt = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (!dt.isValid()) {
        // A date alone counts as midnight: "2024-03-05" shows as "05/03/2024 · 00:00".
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) return text;
    // A text with an offset is brought to UTC: "2024-03-05T23:30:00+02:00" shows 21:30. One
    // without a zone is read as local time and keeps the hour it was written with.
    if (dt.timeSpec() != Qt::LocalTime) dt = dt.toUTC();
    return dt.toString(QStringLiteral("dd/MM/yyyy · HH:mm"));
}

Tone ReportsLabels::paymentStatusTone(const std::optional<QString>& status) {
    static const StatusTable tones{{
        {"paid", Tone::success},
        {"completed", Tone::success},
        {"partial", Tone::warning},
        {"pending", Tone::warning},
        {"unpaid", Tone::danger},
        {"overdue", Tone::danger},
        {"cancelled", Tone::danger},
    }};
    // Lower-cased as in paymentStatusLabel, so tone and text agree on a code in capitals. No
    // status becomes an empty code, which the table does not hold.
    return tones.tone(status.value_or(QString()).toLower());
}

QString ReportsLabels::periodLabel(const ReportsFilters& f) {
    if (f.dateFrom.isEmpty() && f.dateTo.isEmpty()) return QCoreApplication::translate("ReportsLabels", "Toute la période");
    // Once the cases with no date and with two dates are gone, exactly one is set, so the test
    // below needs to look at one side only.
    if (!f.dateFrom.isEmpty() && !f.dateTo.isEmpty()) return f.dateFrom + QStringLiteral(" → ") + f.dateTo;
    if (f.dateFrom.isEmpty()) return QCoreApplication::translate("ReportsLabels", "Jusqu'au %1").arg(f.dateTo);
    return QCoreApplication::translate("ReportsLabels", "Depuis %1").arg(f.dateFrom);
}

// With today at 2024-03-10, "7d" runs from 2024-03-03, "30d" from 2024-02-09 and "month" from
// 2024-03-01, each up to today. An unknown key returns before the end date is set, so it means the
// whole period, not one ending today. A caller that wants to keep the chosen shop must put it
// back.
ReportsFilters ReportsLabels::filtersForPreset(const QString& key, const QDate& today) {
    ReportsFilters f;
    auto day = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    if (key == u"7d") f.dateFrom = day(today.addDays(-7));
    else if (key == u"30d") f.dateFrom = day(today.addDays(-30));
    else if (key == u"month") f.dateFrom = day(QDate(today.year(), today.month(), 1));
    else return f;
    f.dateTo = day(today);
    return f;
}

double ReportsLabels::marginPercent(double net, double sales) {
    // Written as a negation so that a NaN is caught along with zero and negative sales, and
    // nothing is divided by them.
    if (!(sales > 0)) return 0;
    // Net 50 on sales of 200 gives 25. Net -3000 on sales of 2 would give -150000 and is held at
    // -999.
    return std::clamp(net / sales * 100, -999.0, 999.0);
}
