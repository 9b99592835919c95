#pragma once

// The full inventory: every stock line of one shop (or as the filters say)
// with its valuation at cost price, as a table from 900 px and cards below,
// with shop and status chips, the filters sheet, and the backend's PDF of the
// same filters to print or share. Every page of the list is read before the
// figures and the lines show, so "Products" and "Valuation" cover them all.
//
// Object names: inventoryPage (the kit's names with the prefix "inventory"),
// inventoryTable, inventoryCards, inventoryEmpty, inventoryPrint,
// inventoryShare, inventoryFilters, inventoryShop_<id>, inventoryStatus_<key>
// ("all" for the empty key), inventoryCaption.

#include "services/api/stock_api.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

class StockInventoryScreen {
public:
    StockInventoryScreen() = delete;
    static QWidget* make(const StockFilters& filters);
    static void open(QWidget* from, const StockFilters& filters);
    // Σ qty × cost price over the lines, unrounded.
    static double totalValuation(const QList<QJsonObject>& lines);
    // The label under a lot-tracked line's name: "Périmés · 31/01/2025", "DLC 31/01/2025"...
    static std::optional<QString> expiryLabel(const QJsonObject& line);
    // "Inventaire_yyyyMMdd_HHmm.pdf".
    static QString shareFileName(const QDateTime& when);
};
