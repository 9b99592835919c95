#pragma once

#include <QJsonValue>
#include <QString>

// The one money formatter. The amount is followed by one space and the
// currency symbol in every language; the symbol is the given one when it is
// not blank, else the enterprise's ("€" until the backend names one).
//
//   Money::text(12.5)                         "12,50 €" in French, "12.50 €" in English
//   Money::text(1234.5, Money::Style::plain)  "1234.50 €" (wire values)
//   Money::number(4.6, Money::Style::field)   "4,60" in French (amount fields)
//   Money::text(1234.5, Money::Style::whole)  "1 235 €"
//
// Amounts that are added, compared or split (the till, the register) are
// counted in whole cents, so that 43.20 − 0.01 is never 43.189999.
class Money {
public:
    Money() = delete;
    enum class Style {
        grouped, // the interface language's number locale, grouping, two decimals
        plain,   // two decimals with a point, no grouping (wire values)
        field,   // two decimals, the interface language's decimal mark, no grouping:
                 // what an amount field shows and reads back ("4,60" in French)
        whole,   // grouped, rounded to the whole unit
        report,  // French grouping and decimal comma in every language, so the register
                 // back office reads like the enterprise's reports
    };
    static QString text(double amount, Style style = Style::grouped, const QString& currencySymbol = {});
    // A backend value read tolerantly (numbers, numeric texts, "," decimals).
    static QString text(const QJsonValue& amount, Style style = Style::grouped, const QString& currencySymbol = {});
    // The amount alone, without the symbol.
    static QString number(double amount, Style style = Style::grouped);
    // The trimmed symbol, else the enterprise's.
    static QString symbol(const QString& currencySymbol = {});

    // The nearest whole cent, halves away from zero (43.195 is 4320); 0 for
    // what is not a finite number. Style::plain rounds the same way.
    static qint64 cents(double amount);
    static double fromCents(qint64 cents) { return static_cast<double>(cents) / 100.0; }
    // Style::plain of an amount in cents: "-12.05".
    static QString plainCents(qint64 cents);
    // Style::grouped of an amount in cents with the symbol: "-12,05 €" in French.
    static QString centsText(qint64 cents, const QString& currencySymbol = {});
};
