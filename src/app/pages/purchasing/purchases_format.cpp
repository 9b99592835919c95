/*
 * Turns raw purchase values into the text and colours a screen shows. Amounts pass through one
 * French number helper before the symbol is added. A date value becomes text, is parsed, then is
 * written in the caller's pattern, with the text itself as the fallback. Status codes map to
 * labels and colour pairs, and the filter choices take their labels from that same mapping.
 */
#include "app/pages/purchasing/purchases_format.h"
#include "app/theme/corvanta_roles.h"

#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <optional>
#include <QCoreApplication>

namespace {

// Drops the minus sign of an amount that rounds to zero: with 2 decimals the limit is 0.5 * 0.01 =
// 0.005, so -0.004 gives "0,00".
QString purchasesFrenchNumber(double amount, int decimals) {
    static const QLocale french(QLocale::French, QLocale::France);
    QString text = french.toString(amount, 'f', decimals);
    // "-0,00" would read as a debt.
    if (text.startsWith(u'-') && std::fabs(amount) < 0.5 * std::pow(10.0, -decimals)) text.remove(0, 1);
    return text;
}

// A date or date-time text (space or T, optional seconds and zone); none when unreadable.
std::optional<QDateTime> purchasesParseDate(const QString& text) {
    // The anchors make the whole text match, so a date followed by other words is refused. A zone
    // is accepted only after a clock.
    static const QRegularExpression shape(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[ T](\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?)(Z|[+-]\d{2}:?\d{2})?)?$)"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The shape lets 2024-02-30 through; this calendar check refuses it.
    const QDate day = QDate::fromString(m.captured(1), Qt::ISODate);
    if (!day.isValid()) return std::nullopt;
    if (m.captured(2).isEmpty()) return QDateTime(day, QTime(0, 0));
    // Eight characters hold HH:mm:ss, so "14:05:09.123" loses its fraction, while "14:05" stays at
    // 5 and picks the shorter pattern.
    const QString clock = m.captured(2).left(8);
    const QTime time = QTime::fromString(clock, clock.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) return std::nullopt;
    const QString zone = m.captured(3);
    if (zone.isEmpty()) return QDateTime(day, time); // shown as written
    int offset = 0;
    if (zone != u"Z") {
        // "-0330" gives the digits "0330" and an offset of -(3 * 3600 + 30 * 60) = -12600 seconds.
        const QString digits = QString(zone.mid(1)).remove(u':');
        offset = (digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60) * (zone.startsWith(u'-') ? -1 : 1);
    }
    // UTC can change the day: 2024-05-01T00:30+02:00 becomes 2024-04-30 22:30, so dateOnly shows
    // 30/04/2024.
    return QDateTime(day, time, QTimeZone(offset)).toUTC();
}

// An object or array leaves the text empty and shows the dash. A number such as 20240501 is
// written in full, fails the date shape and comes back as that text.
QString purchasesDate(const QJsonValue& value, const QString& pattern) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    QString text;
    if (value.isString()) text = value.toString();
    else if (value.isDouble()) text = QString::number(value.toDouble(), 'g', 15);
    else if (value.isBool()) text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (text.isEmpty()) return QStringLiteral("—");
    const auto d = purchasesParseDate(text);
    return d ? d->toString(pattern) : text;
}

} // namespace

QString PurchasesFormat::money(double amount, const QString& currencySymbol) {
    return purchasesFrenchNumber(amount, 2) + u' ' + currencySymbol;
}

// Halves round away from zero, so 1234.5 gives 1235. An amount of -0.4 rounds to a negative zero,
// whose sign the helper removes.
QString PurchasesFormat::moneyCompact(double amount, const QString& currencySymbol) {
    return purchasesFrenchNumber(std::round(amount), 0) + u' ' + currencySymbol;
}

QString PurchasesFormat::dateOnly(const QJsonValue& value) { return purchasesDate(value, QStringLiteral("dd/MM/yyyy")); }

QString PurchasesFormat::dateTime(const QJsonValue& value) { return purchasesDate(value, QStringLiteral("dd/MM/yyyy HH:mm")); }

// A code without a label here is shown as received from the server, so a new status stays visible;
// a value that is not text gives the dash.
QString PurchasesLabels::status(const AppLocalizations& l, const QJsonValue& status) {
    const QString s = status.isString() ? status.toString() : QString();
    if (s.isEmpty()) return QStringLiteral("—");
    if (s == u"draft") return QCoreApplication::translate("PurchasesFormat", "Brouillon");
    if (s == u"sent") return QCoreApplication::translate("PurchasesFormat", "Envoyé");
    if (s == u"partial") return QCoreApplication::translate("PurchasesFormat", "Partiel");
    if (s == u"received") return QCoreApplication::translate("PurchasesFormat", "Reçu");
    if (s == u"cancelled") return QCoreApplication::translate("PurchasesFormat", "Annulé");
    if (s == u"open") return QCoreApplication::translate("PurchasesFormat", "Ouvert");
    if (s == u"in_progress") return QCoreApplication::translate("PurchasesFormat", "En cours");
    return s;
}

// Draft, unknown codes and values that are not text share the slate pair.
PurchaseStatusColors PurchasesLabels::statusColors(const QJsonValue& status) {
    const QString s = status.toString();
    if (s == u"sent") return {CorvantaPalette::sky500, CorvantaPalette::sky100};
    if (s == u"partial") return {CorvantaPalette::amber500, CorvantaPalette::orange100};
    if (s == u"received") return {CorvantaPalette::emerald500, CorvantaPalette::emerald100};
    if (s == u"cancelled") return {CorvantaPalette::red500, CorvantaPalette::red100};
    return {CorvantaPalette::slate500, CorvantaPalette::slate100};
}

QList<QPair<QString, QString>> PurchasesLabels::statusOptions(const AppLocalizations& l) {
    QList<QPair<QString, QString>> out{{QString(), QCoreApplication::translate("PurchasesFormat", "Tous")}};
    for (const char* s : {"draft", "sent", "partial", "received", "cancelled"})
        out << qMakePair(QString::fromLatin1(s), status(l, QString::fromLatin1(s)));
    return out;
}
