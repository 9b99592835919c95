#pragma once

// A product's stock as a purchase order shows it: in total, per shop, outside
// the shops, against its alert threshold and after the order. Read once from
// the product's map; the figures are the backend's. Texts are French in
// every language.
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <optional>

struct PurchaseStockRow {
    std::optional<QRgb> color; // none: neutral
    QString label;
    QString value;
    bool operator==(const PurchaseStockRow&) const = default;
};

struct PurchaseStockSnapshot {
    bool trackStock = true;
    double stockQuantity = 0;
    qint64 stockMin = 0;
    bool alertStock = false;
    QList<QPair<qint64, double>> byShop; // in the answer's order
    bool hasGlobal = false;
    double globalQuantity = 0;

    static PurchaseStockSnapshot fromProduct(const QJsonObject& product);
    // The quantity that counts for a shop (none or below 1: the whole stock).
    double qtyAtShop(std::optional<qint64> shop) const;
    QRgb statusColor(double quantity) const;
    QString statusLabel(double quantity) const;
    QList<PurchaseStockRow> infoRows(std::optional<qint64> shop, const QList<QJsonObject>& shops, double planned) const;

    static QString shopLabel(qint64 shopId, const QList<QJsonObject>& shops);
    // 12 → "12", 2.50 → "2.5": a point, no grouping.
    static QString fmtQty(double quantity);
};

// The one-line stock badge of a line card or a search result.
QWidget* purchaseStockBadge(const PurchaseStockSnapshot& snapshot, std::optional<qint64> shop);
// The wrapping row of stock chips under a line card.
QWidget* purchaseStockPanel(const PurchaseStockSnapshot& snapshot, std::optional<qint64> shop, const QList<QJsonObject>& shops,
                            double planned);
