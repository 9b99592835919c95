#include "services/values/money.h"

#include "core/locale/locale_controller.h"
#include "core/locale/number_format.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

#include <QLocale>
#include <cmath>

namespace {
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

QString Money::number(double amount, Style style) {
    if (!std::isfinite(amount)) amount = 0;
    switch (style) {
    case Style::plain: {
        // Whole cents first, halves away from zero, so 43.195 is 43.20.
        const double cents = std::round(amount * 100.0);
        return QString::number(cents / 100.0, 'f', 2);
    }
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
