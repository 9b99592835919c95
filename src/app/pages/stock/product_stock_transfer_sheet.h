#pragma once

// "Transfert & affectation": moves several products from one source (the
// global stock, held by no shop, or a shop) to a destination shop in one
// "assign" request, or attaches them there with a quantity of 0. Products
// come with the opening, a text search or a scanned code (a keyboard-wedge
// scanner types into the search field). Completes with true after a
// successful submit, no value when closed otherwise.
//
// Object names: transferSheet, transferSource, transferDestination,
// transferSummary, transferSearch, transferScan, transferAdd, transferLines,
// transferLine_<id> with transferQty_<id> and transferRemove_<id>,
// transferNote, transferError, transferSubmit, transferClose, transferCount.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

// Where one product's stock lies, from its "stock_by_shop" breakdown.
struct StockTransferLocations {
    QList<QPair<qint64, double>> shops; // shop id, quantity; breakdown order
    bool hasGlobal = true;
    double global = 0;

    static StockTransferLocations fromBreakdown(const QJsonValue& breakdown);
    std::optional<double> at(qint64 shopId) const;
    // 0 (global) first when held there, then the shops.
    QList<qint64> sourceShopIds() const;
    // "Stock : Global (3) · Centre (2)".
    QString label(const QList<QJsonObject>& shops) const;
};

struct StockTransferLine {
    qint64 productId = 0;
    QString name;
    QString sku;
    QString imageUrl;
    StockTransferLocations locations;
    double quantity = 0;
};

namespace StockTransferRules {
// The sources every line can be taken from, among the global stock and the
// offered shops (the shops the user may give stock from); with no line, all.
QList<qint64> allowedSources(const QList<StockTransferLine>& lines, const QList<QJsonObject>& shops);
// The offered shops less the source when it is a shop.
QList<qint64> allowedDestinations(qint64 source, const QList<QJsonObject>& shops);
// The lines merged by product, quantities summed, in first-appearance order.
QList<QJsonObject> payload(const QList<StockTransferLine>& lines);
// The first rule the choices break, or none.
std::optional<QString> check(qint64 source, qint64 destination, const QList<StockTransferLine>& lines,
                             const QList<QJsonObject>& shops);
// 12, or 2.5.
QString quantityText(double q);
} // namespace StockTransferRules

class ProductStockTransferSheet {
public:
    ProductStockTransferSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, const QList<QJsonObject>& products, const QList<QJsonObject>& shops,
                                    std::function<void(std::optional<bool>)> onResult);
};
