/*
 * Formats amounts and quantities, and answers stock, price and expiry questions from a product map
 * it only reads. Fields pass through ProductsParse, so a missing price or threshold counts as 0
 * and a missing flag as false. Money texts are left to Money, while qty builds its own with the
 * locale from numberLocale. Both stock predicates use stockQtyOf and kEpsilon, so a product is
 * never out of stock and low at once.
 */
#include "services/products/products_format.h"

#include "core/locale/locale_controller.h"
#include "core/locale/number_format.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <cmath>

namespace {
// Serves two tests: how near a quantity must be to a whole number to lose its decimals, and how
// near to zero a stock must be to count as none.
constexpr double kEpsilon = 1e-4;

bool formatValueAbsent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }
} // namespace

QString ProductsFormat::numberLocale() {
    const QString lang = LocaleController::instance().languageCode();
    if (lang == u"en") return QStringLiteral("en_US");
    if (lang == u"tr") return QStringLiteral("tr_TR");
    // Every language other than "en" and "tr" takes the French number format.
    return QStringLiteral("fr_FR");
}

QString ProductsFormat::resolveSymbol(const QString& currencySymbol) { return Money::symbol(currencySymbol); }

QString ProductsFormat::money(const QJsonValue& value, const QString& currencySymbol) {
    return Money::text(ProductsParse::decimal(value), Money::Style::grouped, currencySymbol);
}

QString ProductsFormat::moneyCompact(double amount, const QString& currencySymbol) {
    return Money::text(amount, Money::Style::whole, currencySymbol);
}

QString ProductsFormat::qty(const QJsonValue& quantity) {
    const QLocale locale = NumberFormat::localeFor(numberLocale());
    const double v = ProductsParse::decimal(quantity);
    // 2.99996 rounds to 3, differs by 0.00004 and is written as "3"; 2.5 also rounds to 3, but
    // differs by 0.5 and keeps its decimals.
    const double n = std::round(v); // halves away from zero
    if (std::fabs(v - n) < kEpsilon) return NumberFormat::fixed(n, 0, locale);
    return NumberFormat::upTo(v, 3, locale);
}

qint64 ProductsFormat::stockOf(const QJsonObject& product) {
    return ProductsParse::integer(product.value(QLatin1String("stock_quantity")));
}

double ProductsFormat::stockQtyOf(const QJsonObject& product) {
    const QJsonValue q = product.value(QLatin1String("stock_quantity"));
    // Only an absent or null "stock_quantity" gives way to "stock". A quantity of 0 is a real
    // answer and stays 0.
    return ProductsParse::decimal(formatValueAbsent(q) ? product.value(QLatin1String("stock")) : q);
}

double ProductsFormat::salePrice(const QJsonObject& product) {
    return ProductsParse::decimal(product.value(QLatin1String("sale_price")));
}

double ProductsFormat::costPrice(const QJsonObject& product) {
    return ProductsParse::decimal(product.value(QLatin1String("cost_price")));
}

bool ProductsFormat::isOutOfStock(const QJsonObject& product) {
    // A product whose stock is not tracked is never out of stock, whatever its quantity.
    return ProductsParse::flag(product.value(QLatin1String("track_stock"))) && stockQtyOf(product) <= kEpsilon;
}

bool ProductsFormat::isLowStock(const QJsonObject& product) {
    if (!ProductsParse::flag(product.value(QLatin1String("track_stock")))) return false;
    if (!ProductsParse::flag(product.value(QLatin1String("alert_stock")))) return false;
    const double m = ProductsParse::decimal(product.value(QLatin1String("stock_min")));
    // A minimum of zero or less means that no threshold is set.
    if (m <= 0) return false;
    const double q = stockQtyOf(product);
    // The lower bound leaves empty stock to isOutOfStock: with a minimum of 2.5, both 2.5 and 0.5
    // are low, but 0.00005 is not.
    return q > kEpsilon && q <= m;
}

bool ProductsFormat::isExpired(const QJsonObject& item) {
    const QJsonValue s = item.value(QLatin1String("expiry_status"));
    // Either sign is enough, the status text or the separate flag.
    return (s.isString() && s.toString() == u"expired") || ProductsParse::flag(item.value(QLatin1String("is_expired")));
}

bool ProductsFormat::hasExpiryAlert(const QJsonObject& item) {
    const QJsonValue s = item.value(QLatin1String("expiry_status"));
    // An expired status counts as an alert by itself, while "soon" needs the "expiry_alert" flag
    // beside it.
    return ProductsParse::flag(item.value(QLatin1String("expiry_alert"))) || (s.isString() && s.toString() == u"expired");
}

std::optional<qint64> ProductsFormat::daysUntilExpiry(const QJsonObject& item) {
    const QJsonValue d = item.value(QLatin1String("days_until_expiry"));
    // Lets a caller tell "no day count" from 0 days; a value that is present but unreadable still
    // gives 0.
    if (formatValueAbsent(d)) return std::nullopt;
    return ProductsParse::integer(d);
}
