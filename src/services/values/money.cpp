/*
 * Formats amounts of money and converts them to and from whole cents. The text functions end in
 * number for the digits and symbol for the currency; the plain and field styles go through cents
 * and plainCents, while the others are left to NumberFormat with a locale.
 */
#include "services/values/money.h"

#include "core/locale/locale_controller.h"
#include "core/locale/number_format.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

#include <QLocale>
#include <cmath>

namespace {
// Any language other than "en" and "tr" gets the French format.
QLocale moneyInterfaceLocale() {
    const QString lang = LocaleController::instance().languageCode();
    if (lang == u"en") return NumberFormat::localeFor(QStringLiteral("en_US"));
    if (lang == u"tr") return NumberFormat::localeFor(QStringLiteral("tr_TR"));
    return NumberFormat::localeFor(QStringLiteral("fr_FR"));
}
} // namespace

QString Money::symbol(const QString& currencySymbol) {
    const QString given = currencySymbol.trimmed();
    if (!given.isEmpty()) return given;
    const QString held = ApiService::instance().currencySymbol.trimmed();
    return held.isEmpty() ? QStringLiteral("€") : held;
}

qint64 Money::cents(double amount) {
    if (!std::isfinite(amount)) return 0;
    // The nudge keeps binary neighbours of a half cent (43.195 is stored as
    // 43.19499…) on the side the cashier typed.
    const double scaled = amount * 100.0;
    // The nudge points away from zero on both sides, so -43.195 gives -4320 just as 43.195 gives
    // 4320.
    return static_cast<qint64>(std::llround(scaled + (scaled >= 0 ? 1e-6 : -1e-6)));
}

QString Money::plainCents(qint64 cents) {
    // The sign is written apart because -5 / 100 is 0 in whole numbers and would lose it: -5 gives
    // "-0.05".
    const qint64 whole = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString Money::centsText(qint64 cents, const QString& currencySymbol) {
    return text(fromCents(cents), Style::grouped, currencySymbol);
}

QString Money::number(double amount, Style style) {
    if (!std::isfinite(amount)) amount = 0;
    switch (style) {
    case Style::plain: return plainCents(cents(amount));
    case Style::field: {
        QString t = plainCents(cents(amount));
        const QString mark = moneyInterfaceLocale().decimalPoint();
        // plainCents writes one point and no grouping marks, so this changes only the decimal
        // mark.
        if (mark != u".") t.replace(u'.', mark);
        return t;
    }
    // Rounded before formatting, halves away from zero: 2.5 shows as 3.
    case Style::whole: return NumberFormat::fixed(std::round(amount), 0, moneyInterfaceLocale());
    case Style::report: return NumberFormat::fixed(amount, 2, NumberFormat::localeFor(QStringLiteral("fr_FR")));
    case Style::grouped: break;
    }
    return NumberFormat::fixed(amount, 2, moneyInterfaceLocale());
}

QString Money::text(double amount, Style style, const QString& currencySymbol) {
    return number(amount, style) + u' ' + symbol(currencySymbol);
}

QString Money::text(const QJsonValue& amount, Style style, const QString& currencySymbol) {
    return text(parseDouble(amount), style, currencySymbol);
}
