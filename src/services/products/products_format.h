#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Money and quantity texts in the interface language's number locale, and the
// stock and expiry predicates over a product map (a product, stock row or lot
// as the backend sends it). The language and the enterprise currency are read
// afresh at every call.
class ProductsFormat {
public:
    ProductsFormat() = delete;

    // "#,##0.00", one space, the symbol: 1,234.50 € in English.
    static QString money(const QJsonValue& value, const QString& currencySymbol = {});
    // "#,##0" to the nearest whole unit, one space, the symbol.
    static QString moneyCompact(double amount, const QString& currencySymbol = {});
    // The trimmed symbol, else the enterprise's ("€" until the backend names one).
    static QString resolveSymbol(const QString& currencySymbol);
    // No decimals within 0.0001 of a whole number, else up to three.
    static QString qty(const QJsonValue& quantity);

    static qint64 stockOf(const QJsonObject& product);
    static double stockQtyOf(const QJsonObject& product);
    static double salePrice(const QJsonObject& product);
    static double costPrice(const QJsonObject& product);
    static bool isOutOfStock(const QJsonObject& product);
    static bool isLowStock(const QJsonObject& product);
    static bool isExpired(const QJsonObject& item);
    static bool hasExpiryAlert(const QJsonObject& item);
    static std::optional<qint64> daysUntilExpiry(const QJsonObject& item);

private:
    // "en_US", "tr_TR" or "fr_FR".
    static QString numberLocale();
};
