#pragma once

// The stock levels page of the "Stock & inventory" section: one line per
// product, page by page, for one shop or every shop the user may see, with
// the backend's statistics, quick status chips, shop chips, the filters sheet
// and the adjust, inventory and logistics openers.
//
// Object names: the list's (stockList, stockSearch, stockFilters, stockRetry,
// stockCount...), stockHero, stockLogistics, stockInventory, stockStats,
// stockQuick_<key> ("all" for the empty key), stockShop_<id> (0: all),
// stockActive_category / _brand / _shop.

#include "services/api/stock_api.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

struct StockRow {
    qint64 id = 0;
    QString name;
    double qty = 0;
    QString status; // "ok", "low", "out" or what the backend sent
    QJsonObject map;
    static StockRow from(const QJsonObject& line);
};

// The shops a user may choose among: all of the options' shops with the
// manage-all flag, else those among the allowed ids, in the options' order.
QList<QJsonObject> stockAccessibleShops(const std::optional<StockMeta>& meta);
// The filters with the default shop applied (unchanged when a shop is set,
// no options are known or all shops were chosen).
StockFilters stockWithDefaultShop(const StockFilters& filters, const std::optional<StockMeta>& meta, bool allShops);
// The name of an id in an options list, or the id in digits.
QString stockMetaName(const QList<QJsonObject>& list, qint64 id);
// "1 line" for exactly one, else "<n> lines".
QString stockLineCount(qint64 total);

QWidget* makeStockScreen(QWidget* parent = nullptr);
void registerStockScreens();
