#pragma once

// A new purchase order: supplier, optional receiving shop, expected date,
// notes and lines found by a text search, a camera scan or a wedge scanner
// (its code and Enter land in the search field). Each line shows the
// product's stock picture; the totals follow every keystroke, but only the
// lines are sent: the number, totals and status are the backend's.
#include "app/pages/purchasing/purchase_stock_snapshot.h"
#include "services/api/purchases_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

struct PurchaseLineDraft {
    qint64 productId = 0;
    QString name;
    QString sku;
    QString imageUrl;
    PurchaseStockSnapshot stock;
    double quantity = 1;
    double unitCost = 0;
    double taxRate = 0;

    double lineTax() const { return quantity * unitCost * taxRate / 100.0; }
    double lineTotal() const { return quantity * unitCost + lineTax(); }
    // A line for the product map (its id, else product_id; none below 1): a
    // negative cost gives 0, the rate is tax_rate, else default_tax_rate.
    static std::optional<PurchaseLineDraft> fromProduct(const QJsonObject& product);
};

struct PurchaseOrderTotals {
    double subtotal = 0;
    double tax = 0;
    double total = 0;
    static PurchaseOrderTotals of(const QList<PurchaseLineDraft>& lines);
};

class PurchaseFormSheet {
public:
    PurchaseFormSheet() = delete;
    // Completes with true once an order was created, no value otherwise.
    static CorvantaModalRoute* openCreate(QWidget* context, const QString& currencySymbol, const PurchasesMeta& meta,
                                          std::function<void(std::optional<bool>)> done);
    // What stops a save, in the order the form checks it; none when it may be sent.
    static std::optional<QString> check(std::optional<qint64> supplierId, const QList<PurchaseLineDraft>& lines);
    static QJsonArray items(const QList<PurchaseLineDraft>& lines);
    // A numeric field's text read as the line stores it: "," as ".", 0 when
    // unreadable, within 0 and the bound.
    static double fieldValue(const QString& text, double upperBound);
    // The initial text of a numeric field: "1", "2.5".
    static QString fieldText(double value);
};
