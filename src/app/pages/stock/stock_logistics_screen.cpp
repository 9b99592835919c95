/*
 * Builds the logistics section page and the matching sheet from a single list of modules, and
 * opens the page of the module picked in either. The position in modules() is the only link
 * between a tile, a sheet entry and a route, so the three must keep the same order. A tile or a
 * sheet entry ends in openModule, which opens the route at that position, or a placeholder page
 * when the insights route has no page. The register function at the end ties the section and the
 * transfers page to the screen registry.
 */
#include "app/pages/stock/stock_logistics_screen.h"

#include "app/kit/page_stack.h"
#include "app/kit/record_page.h"
#include "app/kit/tile_grid.h"
#include "app/pages/stock/stock_routes.h"
#include "app/pages/stock/stock_transfers_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_select_field.h"

#include <QPointer>
#include <cmath>

// The order here is a contract: openModule looks its route up by the same position, so a module
// moved or inserted here must move in the routes table too, along with the literal 8 and 7 tested
// there. In each entry the first pair of texts goes on the tile and the second pair, often
// shorter, in the sheet.
const QList<StockLogisticsModule>& StockLogisticsScreen::modules() {
    static const QList<StockLogisticsModule> m = {
        {LucideIcons::arrowLeftRight, Tr3("StockLogisticsScreen", "Transferts"),
         Tr3("StockLogisticsScreen", "Mouvements inter-boutiques"), Tr3("StockLogisticsScreen", "Transferts"),
         Tr3("StockLogisticsScreen", "Inter-boutiques"), CorvantaRole::accent},
        {LucideIcons::clipboardList, Tr3("StockLogisticsScreen", "Inventaires"),
         Tr3("StockLogisticsScreen", "Comptages physiques"), Tr3("StockLogisticsScreen", "Inventaires"),
         Tr3("StockLogisticsScreen", "Comptages physiques"), CorvantaRole::catalogueSky},
        {LucideIcons::warehouse, Tr3("StockLogisticsScreen", "Entrepôts"),
         Tr3("StockLogisticsScreen", "Zones et emplacements"), Tr3("StockLogisticsScreen", "Entrepôts"),
         Tr3("StockLogisticsScreen", "Emplacements"), CorvantaRole::accentAlt},
        {LucideIcons::packageCheck, Tr3("StockLogisticsScreen", "Réceptions GRN"),
         Tr3("StockLogisticsScreen", "Marchandises reçues"), Tr3("StockLogisticsScreen", "Réceptions"),
         Tr3("StockLogisticsScreen", "GRN marchandises"), CorvantaRole::catalogueEmerald},
        {LucideIcons::boxes, Tr3("StockLogisticsScreen", "Mise en rayon"),
         Tr3("StockLogisticsScreen", "Rangez les réceptions en emplacements"),
         Tr3("StockLogisticsScreen", "Mise en rayon"),
         Tr3("StockLogisticsScreen", "Rangement après GRN"), CorvantaRole::accentAlt},
        {LucideIcons::refreshCw, Tr3("StockLogisticsScreen", "Réappro"),
         Tr3("StockLogisticsScreen", "Suggestions automatiques"), Tr3("StockLogisticsScreen", "Réappro"),
         Tr3("StockLogisticsScreen", "Suggestions"), CorvantaPalette::amber500},
        {LucideIcons::tags, Tr3("StockLogisticsScreen", "Planches d’étiquettes"),
         Tr3("StockLogisticsScreen", "Générez des grilles A4 prix, codes-barres ou QR"),
         Tr3("StockLogisticsScreen", "Étiquettes"), Tr3("StockLogisticsScreen", "Planches PDF"), CorvantaRole::catalogueSky},
        {LucideIcons::sparkles, Tr3("StockLogisticsScreen", "Insights IA"),
         Tr3("StockLogisticsScreen", "Prévisions, rotation stock et suggestions de commande"),
         Tr3("StockLogisticsScreen", "Insights IA"), Tr3("StockLogisticsScreen", "Prévisions"), CorvantaPalette::sky600},
    };
    return m;
}

// The lower bound of each step belongs to the wider layout: 959 gives 2 columns, 960 gives 3, 1919
// still 3 and 1920 gives 4. A width that is NaN, infinite, zero or negative falls back to the
// narrowest layout.
int StockLogisticsScreen::columnsFor(double width) {
    if (!std::isfinite(width) || width <= 0) return 2;
    if (width < 960) return 2;
    if (width < 1920) return 3;
    return 4;
}

// Width over height, so 0.92 makes a tile slightly taller than wide: at 184 px wide it is 200 px
// high. The 3 and 4 column tiles are a little wider than high.
double StockLogisticsScreen::ratioFor(int columns) { return columns >= 4 ? 1.1 : (columns == 3 ? 1.05 : 0.92); }

void StockLogisticsScreen::openModule(QWidget* from, int index) {
    // Same order as modules(): index 2 is "Entrepôts" there and warehouses here.
    static const Route<NoArg>* const routes[] = {&StockRoutes::transfers,     &StockRoutes::stockCounts, &StockRoutes::warehouses,
                                                 &StockRoutes::goodsReceipts, &StockRoutes::putaway,     &StockRoutes::reorder,
                                                 &StockRoutes::labelSheets,   &StockRoutes::aiInsights};
    // The sheet and the tiles pass positions of modules(); anything outside the table is ignored,
    // so the array access below stays in range.
    if (index < 0 || index >= 8) return;
    if (index == 7 && !ScreenRegistry::has(StockRoutes::aiInsights)) {
        // No insights page in this build: a page with its title.
        const StockLogisticsModule& m = modules().at(7);
        // Reuses the module's own title, subtitle, icon and colour, so the placeholder changes
        // with the list above.
        RecordPage::Setup s;
        s.name = QStringLiteral("insights");
        s.fallbackTitle = m.title;
        s.heroTitle = m.title;
        s.heroSubtitle = m.subtitle;
        s.accent = m.colour;
        s.sectionTitle = m.title;
        s.content = new CorvantaEmptyState(m.icon, Tr3("StockLogisticsScreen", "Bientôt disponible").text());
        PageStack::push(from, new RecordPage(std::move(s)));
        return;
    }
    ScreenRegistry::open(from, *routes[index]);
}

namespace {

// The module tiles, as many columns as the window's width allows, at the tile proportion.
KitTileGrid* stockHubGrid(QWidget* from) {
    QList<KitTile> tiles;
    const auto& m = StockLogisticsScreen::modules();
    // Tile names count from 1 and module positions from 0: the first tile is logisticsHubTile_1
    // and opens module 0. The lambda copies i, so each tile keeps its own position after the loop
    // ends.
    for (int i = 0; i < m.size(); ++i)
        tiles << KitTile{QString::number(i + 1), m[i].icon, m[i].title, m[i].subtitle, m[i].colour,
                         [from, i] { StockLogisticsScreen::openModule(from, i); }};
    KitTileGrid::Shape shape;
    // The column count is chosen from the width first, then the ratio from that count: a width of
    // 1000 gives 3 columns, hence 1.05.
    shape.columns = [](int width) { return StockLogisticsScreen::columnsFor(width); };
    shape.widthOverHeight = &StockLogisticsScreen::ratioFor;
    shape.byWindowWidth = true;
    auto* grid = new KitTileGrid(QStringLiteral("logisticsHubTile"), tiles, shape);
    grid->setObjectName(QStringLiteral("logisticsHubGrid"));
    return grid;
}

// The section page: the kit's record page with nothing to load, its hero,
// two figures and the tiles under "Choisissez un module".
RecordPage::Setup stockHubSetup() {
    // Holds no tiles: they need the page as their opener, and it does not exist yet while its base
    // class is being built from this setup.
    RecordPage::Setup s;
    s.name = QStringLiteral("logisticsHub");
    s.fallbackTitle = Tr3("StockLogisticsScreen", "Logistique");
    s.showBack = false;
    s.maxWidth = QWIDGETSIZE_MAX; // the tiles fill the window, whose width chooses their columns
    s.heroTitle = s.fallbackTitle;
    s.heroSubtitle = Tr3("StockLogisticsScreen", "Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.");
    s.heroColors = {CorvantaPalette::teal700, CorvantaPalette::teal500, CorvantaPalette::sky500};
    s.sectionTitle = Tr3("StockLogisticsScreen", "Choisissez un module");
    return s;
}

// The base is built from the setup first; the constructor body then adds what depends on the
// finished page or on the module list.
class StockHubPage : public RecordPage {
public:
    explicit StockHubPage(QWidget* parent) : RecordPage(stockHubSetup(), parent) {
        setObjectName(QStringLiteral("logisticsHubScreen"));
        setContent(stockHubGrid(this));
        // Both this figure and the count below read the list's size, so they follow a module added
        // to it.
        setFigures({{Tr3("StockLogisticsScreen", "Modules"), QString::number(modules().size()), LucideIcons::grid, CorvantaRole::accent},
                    {Tr3("StockLogisticsScreen", "Flux"), Tr3("StockLogisticsScreen", "Stock").text(), LucideIcons::boxes, CorvantaPalette::teal700}});
        setCount(int(modules().size()));
    }

private:
    static const QList<StockLogisticsModule>& modules() { return StockLogisticsScreen::modules(); }
};

} // namespace

QWidget* StockLogisticsScreen::make(QWidget* parent) { return new StockHubPage(parent); }

void StockLogisticsScreen::openSheet(QWidget* context) {
    // One entry for each module in list order, so the index the sheet hands back can go to
    // openModule unchanged.
    QList<CorvantaSelectEntry> entries;
    for (const StockLogisticsModule& m : modules()) entries << CorvantaSelectEntry{m.sheetTitle.text(), m.sheetSubtitle.text(), m.icon, false};
    // The choice arrives later, when the opening screen may be gone; the guarded pointer then
    // reads null and nothing opens. An absent index means no module was chosen.
    QPointer<QWidget> from(context);
    // The sheet closes first, then the module's page opens over the screen that opened the sheet.
    showCorvantaSelectSheetEntries(context, CorvantaPalette::color(CorvantaPalette::teal700), entries,
                                   Tr3("StockLogisticsScreen", "Modules logistique").text(), false,
                                   [from](std::optional<int> index) {
                                       if (from && index) openModule(from, *index);
                                   });
}

// Only the transfers route gets its handler here. The page yields no value, so done receives
// nullopt, and it is tested first because an empty std::function throws when called.
void registerStockLogisticsScreens() {
    ScreenRegistry::section(AppSection::stockLogistics, [](const SectionContext& ctx) { return StockLogisticsScreen::make(ctx.parent); });
    ScreenRegistry::route(StockRoutes::transfers, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              PageStack::push(from, makeStockTransfersScreen(), [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
