#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Products sold in decimal quantities (weight, length, area, volume) and the
// short texts of their units.
class ProductsUnitHelper {
public:
    ProductsUnitHelper() = delete;

    // A typed quantity: "," accepted as the decimal mark, unreadable gives 0.
    static double parseQuantity(const QString& text);
    // 1 for whole-unit products and for grams, else 0.001.
    static double quantityStep(const QJsonObject& product);
    // "unit_symbol", else "unit_name", else "u".
    static QString unitLabel(const QJsonObject& product);
    // The same from the two values ("unit_symbol", "unit_name"), absent as undefined.
    static QString unitLabel(const QJsonValue& unitSymbol, const QJsonValue& unitName);
    static bool productUsesDecimalQuantity(const QJsonObject& product);
    static bool unitMapUsesDecimals(const QJsonObject& unit);
    // A null text counts as the empty one.
    static bool typeUsesDecimals(const QString& type);
};
