#pragma once

#include <QLocale>
#include <QString>

// Number texts in the number locale of the interface language ("en_US",
// "tr_TR", else "fr_FR"), with the locale's own grouping and decimal marks.
struct NumberFormat {
    static QLocale localeFor(const QString& apiLocaleCode);
    static QLocale current();
    // Grouped thousands, exactly `decimals` decimals ("#,##0.00" for 2).
    static QString fixed(double value, int decimals, const QLocale& locale = current());
    // Grouped thousands, at most `maxDecimals` decimals, trailing zeros dropped.
    static QString upTo(double value, int maxDecimals, const QLocale& locale = current());
    // A byte count in the unit of the interface language: below 1024 the count
    // ("500 o"), below 1 MiB in KiB with one decimal ("1,5 Ko"), else in MiB
    // with two ("1,50 Mo"); no grouping, the locale's decimal mark.
    static QString bytes(qint64 count, const QLocale& locale = current());
};
