#pragma once

// The small display values of the product pages, computed once so the list's
// cards, the detail's summary and its stock card agree: stock badge, expiry
// badge, the catalogue's indicator tiles, counts, per-shop quantities and lot
// rows.

#include "services/api/products_api.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

// A badge's text and colours (text, background as ARGB with its opacity).
struct ProductBadge {
    QString text;
    QRgb foreground = 0;
    QRgb background = 0;
    QRgb border = 0; // 0: no border
    bool isEmpty() const { return text.isEmpty(); }
};

class ProductBadges {
public:
    ProductBadges() = delete;
    // Text and colour from one decimal reading of the stock: 0.5 units is in
    // stock, 2.5 kg reads 2.5.
    static ProductBadge stock(const QJsonObject& product);
    // The stock as text ("2.5", "12"), the same reading the badge uses.
    static QString stockQuantityText(const QJsonObject& product);
    // Empty unless the item has an expiry alert with a label to show.
    static ProductBadge expiry(const QJsonObject& item);
};

// One indicator tile of the catalogue.
struct ProductsStatTile {
    QString key; // "catalog", "value", "out", "low", "soon", "expired"
    QString title;
    QString value;
    QString caption;
    QRgb accent = 0;
};

class ProductsListTexts {
public:
    ProductsListTexts() = delete;
    // Four tiles, then "soon" when at least one lot expires soon and "expired" when one has.
    static QList<ProductsStatTile> tiles(const ProductsStats& stats, const QString& currencySymbol);
    // "1 product", "0 products", "12 products".
    static QString countLabel(qint64 count);
    // Stock value: "#,##0" with French grouping in every language.
    static QString stockValue(double amount, const QString& currencySymbol);
};

// A lot row of the detail's lots card.
struct ProductLotRow {
    enum class Tone { expired, soon, neutral };
    QString title;
    QString line;   // "DLC 01/03/2026 · Qté 12"
    QString status; // "Périmé", "Expire aujourd'hui", "J-20"; empty without a date
    Tone tone = Tone::neutral;
    std::optional<qint64> days;
};

class ProductDetailTexts {
public:
    ProductDetailTexts() = delete;
    // Whole number without a fraction, else two decimals: 3, 1.25, 0.50.
    static QString shopQuantity(double quantity);
    // The alert window: "expiry_alert_days" when above 0, else 30.
    static int lotWindow(const QJsonObject& product);
    static ProductLotRow lotRow(const QJsonObject& lot, int window, const QDate& today);
    // One decimal, a point, then " %": 25.0 %, -12.5 %; 0.0 % without a sale price.
    static QString margin(double salePrice, double cost);
};
