#pragma once

// The dashboard's small formatters: whole money without grouping, counts,
// the backend's dates cut to their day, names, compact amounts and the
// evolution badge's text.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class DashboardFormat {
public:
    DashboardFormat() = delete;
    // "12501 €": the value read like every amount (a decimal comma included), rounded.
    static QString currency(const QJsonValue& value, const QString& symbol);
    // A count: the value read as a number, truncated toward zero.
    static QString intText(const QJsonValue& value);
    // The backend's date text cut to its first ten characters; "—" for none.
    static QString dateShort(const QJsonValue& value);
    // "first last", else the e-mail, else "—".
    static QString fullName(const QJsonObject& row);
    // "2.5M", "12.3k", "850": the unit is chosen after rounding, so 999,999 reads 1.0M.
    static QString formatCompactMoney(double amount);
    // "+12.3 %" or "-5.0 %"; the sign (and colour) come from the value before rounding.
    static QString evolutionText(double percent);
    static bool evolutionIsUp(double percent) { return percent >= 0; }
    // A stock quantity as counted: 3.9 stays 3.9.
    static QString quantity(const QJsonValue& value);
};
