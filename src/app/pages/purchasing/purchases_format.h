#pragma once

// How purchase orders show amounts, dates and statuses. Amounts always use the
// French number format, whatever the interface language, so a figure reads
// the same on every screen that shows a purchase.
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>

class AppLocalizations;

class PurchasesFormat {
public:
    PurchasesFormat() = delete;
    // "1 234,50 €": two decimals, then a space and the symbol as given (even empty).
    static QString money(double amount, const QString& currencySymbol);
    // "1 235 €": whole units.
    static QString moneyCompact(double amount, const QString& currencySymbol);
    // "dd/MM/yyyy"; "—" for null or empty; a text that is no date comes back unchanged.
    static QString dateOnly(const QJsonValue& value);
    // "dd/MM/yyyy HH:mm"; a date with a zone is shown in UTC.
    static QString dateTime(const QJsonValue& value);
};

struct PurchaseStatusColors {
    QRgb text;
    QRgb fill;
    bool operator==(const PurchaseStatusColors&) const = default;
};

class PurchasesLabels {
public:
    PurchasesLabels() = delete;
    static QString status(const AppLocalizations& l10n, const QJsonValue& status);
    static PurchaseStatusColors statusColors(const QJsonValue& status);
    // The status filter's choices: the empty value ("All") first, then the five statuses.
    static QList<QPair<QString, QString>> statusOptions(const AppLocalizations& l10n);
};
