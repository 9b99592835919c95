/*
 * Turns numbers and byte counts into text through a QLocale, by default the one that matches
 * LocaleController's language at the moment of the call. upTo trims the text that fixed returns,
 * so rounding and grouping are settled before a zero is dropped. fixed and bytes set number
 * options on their own copy, which leaves the caller's locale as it was.
 */
#include "core/locale/number_format.h"

#include "core/locale/locale_controller.h"

#include <QCoreApplication>
#include <cmath>

QLocale NumberFormat::localeFor(const QString& apiLocaleCode) {
    if (apiLocaleCode == u"en_US") return QLocale(QLocale::English, QLocale::UnitedStates);
    if (apiLocaleCode == u"tr_TR") return QLocale(QLocale::Turkish, QLocale::Turkey);
    return QLocale(QLocale::French, QLocale::France);
}

QLocale NumberFormat::current() { return localeFor(LocaleController::instance().apiLocaleCode()); }

QString NumberFormat::fixed(double value, int decimals, const QLocale& locale) {
    if (!std::isfinite(value)) value = 0;
    QLocale l = locale;
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    QString s = l.toString(value, 'f', decimals);
    // "-0,00" reads as a debt that isn't there.
    const QString zero = l.toString(0.0, 'f', decimals);
    // Compared as text, after rounding: -0.004 with two decimals is not zero as a value but still
    // prints as "-0,00".
    if (s == QStringLiteral("-") + zero) s = zero;
    return s;
}

QString NumberFormat::upTo(double value, int maxDecimals, const QLocale& locale) {
    if (!std::isfinite(value)) value = 0;
    QString s = fixed(value, maxDecimals, locale);
    if (maxDecimals <= 0) return s;
    const QString dec = locale.decimalPoint();
    const qsizetype at = s.lastIndexOf(dec);
    if (at < 0) return s;
    qsizetype end = s.size();
    while (end > at + dec.size() && s.at(end - 1) == locale.zeroDigit().at(0)) --end;
    // "12,50" stops at "12,5"; "12,00" has nothing left after the mark, so the mark goes too and
    // "12" remains.
    if (end == at + dec.size()) end = at;
    s.truncate(end);
    return s;
}

QString NumberFormat::bytes(qint64 count, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    if (count < 1024) return QCoreApplication::translate("NumberFormat", "%1 o").arg(l.toString(count));
    if (count < 1048576) return QCoreApplication::translate("NumberFormat", "%1 Ko").arg(l.toString(count / 1024.0, 'f', 1));
    return QCoreApplication::translate("NumberFormat", "%1 Mo").arg(l.toString(count / 1048576.0, 'f', 2));
}
