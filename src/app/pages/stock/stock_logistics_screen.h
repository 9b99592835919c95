#pragma once

// The Logistics section page: a hero with two counters and one tile per
// logistics module; and the same eight modules as a sheet, opened from the
// stock levels page. Each module opens through its route; a tile pushes the
// module's page over the section, a sheet item closes the sheet first.
//
// Object names: logisticsHubScreen, logisticsHubTile_<n> (1 to 8),
// logisticsHubGrid; the sheet is the kit's select sheet.

#include "app/kit/tr3.h"

#include <QList>
#include <QRgb>

class QWidget;

struct StockLogisticsModule {
    char32_t icon;
    Tr3 title;
    Tr3 subtitle;
    Tr3 sheetTitle;
    Tr3 sheetSubtitle;
    QRgb colour;
};

class StockLogisticsScreen {
public:
    StockLogisticsScreen() = delete;
    static const QList<StockLogisticsModule>& modules();
    static QWidget* make(QWidget* parent = nullptr);
    static void openSheet(QWidget* context);
    // Opens module n (0 to 7) from `from`.
    static void openModule(QWidget* from, int index);
    // Grid columns and tile width-to-height ratio at a width.
    static int columnsFor(double width);
    static double ratioFor(int columns);
};

void registerStockLogisticsScreens();
