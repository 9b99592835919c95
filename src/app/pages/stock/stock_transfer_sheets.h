#pragma once

// The two sheets of the transfers page: a new inter-shop transfer (source and
// destination shop, each with an optional warehouse) and an instant internal
// move inside one shop (between the sales floor and its warehouses). Both
// find products with one search (several results: the user picks one), keep
// removable lines whose quantities read "," or "." and must be above 0, send
// one request and complete with true when the backend accepted it.
//
// Object names, with the prefix "transferForm" or "internalMove":
// <p>Sheet, <p>From, <p>To, <p>FromWarehouse, <p>ToWarehouse (transfer),
// <p>Shop (move), <p>Search, <p>SearchButton, <p>Qty_<id>, <p>Remove_<id>,
// <p>Notes (transfer), <p>Error, <p>Save, <p>Close.

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

// The warehouses of a shop: its own and those of no shop; none for shop 0.
QList<QJsonObject> stockWarehousesForShop(const QList<QJsonObject>& warehouses, qint64 shopId);

class StockTransferSheets {
public:
    StockTransferSheets() = delete;
    static CorvantaModalRoute* openTransferForm(QWidget* context, const QList<QJsonObject>& shops,
                                                const QList<QJsonObject>& warehouses,
                                                std::function<void(std::optional<bool>)> onResult);
    static CorvantaModalRoute* openInternalMove(QWidget* context, const QList<QJsonObject>& shops,
                                                const QList<QJsonObject>& warehouses,
                                                std::function<void(std::optional<bool>)> onResult);
};
