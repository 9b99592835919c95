#pragma once

// The pages of the logistics hub, as routes of the Logistics section. The
// stock pages install theirs here; the other modules are installed by the
// logistics pages under the same names.
#include "app/registry/screen_registry.h"

namespace StockRoutes {
inline constexpr Route<NoArg> transfers{"stockTransfers", AppSection::stockLogistics};
inline constexpr Route<NoArg> stockCounts{"logisticsStockCounts", AppSection::stockLogistics};
inline constexpr Route<NoArg> warehouses{"logisticsWarehouses", AppSection::stockLogistics};
inline constexpr Route<NoArg> goodsReceipts{"logisticsGoodsReceipts", AppSection::stockLogistics};
inline constexpr Route<NoArg> putaway{"logisticsPutaway", AppSection::stockLogistics};
inline constexpr Route<NoArg> reorder{"logisticsReorder", AppSection::stockLogistics};
inline constexpr Route<NoArg> labelSheets{"logisticsLabelSheets", AppSection::stockLogistics};
// The insights page of the security and integrations area, where it exists.
inline constexpr Route<NoArg> aiInsights{"aiInsights", std::nullopt};
} // namespace StockRoutes
