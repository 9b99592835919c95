// Registration of the logistics pages: their routes, the lists and forms the
// contract suites run over, and the warehouses as the Logistics section while no hub
// takes it.
#include "app/pages/logistics/logistics_routes.h"

#include "app/kit/form_sheet.h"
#include "app/pages/logistics/grn_screen.h"
#include "app/pages/logistics/label_batches_screen.h"
#include "app/pages/logistics/putaway_screen.h"
#include "app/pages/logistics/stock_counts_screen.h"
#include "app/pages/logistics/stock_reorder_screen.h"
#include "app/pages/logistics/warehouses_screen.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/widgets/corvanta_premium_ui.h"

namespace {

// Makes the handler for a page that takes no argument. Each call builds a new Screen and pushes it
// from the widget that asked, so two visits never share a page object. Such pages return no value:
// closing one answers std::nullopt, which tells the opener only that the page is gone.
template <class Screen>
ScreenRegistry::Handler<NoArg> logisticsPageRoute() {
    return [](QWidget* from, const NoArg&, RouteDone done) {
        // `done` may be an empty function, and calling one throws, so it is tested before use here
        // and in the detail routes below.
        PageStack::push(from, new Screen, [done] {
            if (done) done(std::nullopt);
        });
    };
}

} // namespace

void registerLogisticsScreens() {
    ScreenRegistry::route(LogisticsRoutes::warehouses, logisticsPageRoute<WarehousesScreen>());
    ScreenRegistry::route(LogisticsRoutes::goodsReceipts, logisticsPageRoute<GrnScreen>());
    // Detail pages need the record's id when they are built, which the template above cannot give
    // them, so each goes through its own static open().
    ScreenRegistry::route(LogisticsRoutes::goodsReceiptDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
        GrnDetailScreen::open(from, id, [done] {
            if (done) done(std::nullopt);
        });
    }));
    ScreenRegistry::route(LogisticsRoutes::putaway, logisticsPageRoute<PutawayScreen>());
    ScreenRegistry::route(LogisticsRoutes::putawayDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
        PutawayDetailScreen::open(from, id, [done] {
            if (done) done(std::nullopt);
        });
    }));
    ScreenRegistry::route(LogisticsRoutes::stockCounts, logisticsPageRoute<StockCountsScreen>());
    ScreenRegistry::route(LogisticsRoutes::stockCountDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
        StockCountDetailScreen::open(from, id, [done] {
            if (done) done(std::nullopt);
        });
    }));
    ScreenRegistry::route(LogisticsRoutes::reorder, logisticsPageRoute<StockReorderScreen>());
    ScreenRegistry::route(LogisticsRoutes::labelSheets, logisticsPageRoute<LabelBatchesScreen>());
    // These names are separate from the route names: the page behind the labelSheets route is
    // listed here as labelBatches.
    ScreenRegistry::listScreen(QStringLiteral("warehouses"), [] { return new WarehousesScreen; });
    ScreenRegistry::listScreen(QStringLiteral("grn"), [] { return new GrnScreen; });
    ScreenRegistry::listScreen(QStringLiteral("putaway"), [] { return new PutawayScreen; });
    ScreenRegistry::listScreen(QStringLiteral("stockCounts"), [] { return new StockCountsScreen; });
    ScreenRegistry::listScreen(QStringLiteral("reorder"), [] { return new StockReorderScreen; });
    ScreenRegistry::listScreen(QStringLiteral("labelBatches"), [] { return new LabelBatchesScreen; });
    // Built with no shops, so startForm leaves out the shop field and only the count type and
    // notes remain.
    ScreenRegistry::form(QStringLiteral("stockCountForm"), [] { return StockCountsScreen::startForm({}); });
    ScreenRegistry::form(QStringLiteral("warehouseForm"), [] { return WarehousesScreen::createForm({}); });
    ScreenRegistry::form(QStringLiteral("warehouseBinForm"), [] { return WarehouseDetailScreen::binForm(1, std::nullopt); });
    // A hub must have registered its section before this runs to be kept. As a section the page is
    // built inside ctx.parent instead of being pushed on the stack.
    if (!ScreenRegistry::hasSection(AppSection::stockLogistics))
        ScreenRegistry::section(AppSection::stockLogistics, [](const SectionContext& ctx) -> QWidget* { return new WarehousesScreen(ctx.parent); });
}
