#pragma once

// The logistics pages other screens open (the logistics hub's tiles, a
// receipt opening its put-away list), each a route of the stockLogistics
// section: ScreenRegistry::open(this, LogisticsRoutes::warehouses).
#include "app/registry/screen_registry.h"

namespace LogisticsRoutes {
inline constexpr Route<NoArg> warehouses{"logisticsWarehouses", AppSection::stockLogistics};
inline constexpr Route<NoArg> goodsReceipts{"logisticsGoodsReceipts", AppSection::stockLogistics};
inline constexpr Route<NoArg> putaway{"logisticsPutaway", AppSection::stockLogistics};
inline constexpr Route<NoArg> stockCounts{"logisticsStockCounts", AppSection::stockLogistics};
inline constexpr Route<NoArg> reorder{"logisticsReorder", AppSection::stockLogistics};
inline constexpr Route<NoArg> labelSheets{"logisticsLabelSheets", AppSection::stockLogistics};
// One record, by id.
inline constexpr Route<qint64> goodsReceiptDetail{"logisticsGoodsReceiptDetail", AppSection::stockLogistics};
inline constexpr Route<qint64> putawayDetail{"logisticsPutawayDetail", AppSection::stockLogistics};
inline constexpr Route<qint64> stockCountDetail{"logisticsStockCountDetail", AppSection::stockLogistics};
} // namespace LogisticsRoutes

// Installs the routes above, the lists and forms for the contract suites,
// and, while no hub is registered, the warehouses as the Logistics section.
void registerLogisticsScreens();
