#include "app/pages/stock/stock_logistics_screen.h"

#include "app/kit/tile_grid.h"
#include "app/pages/stock/logistics_page_kit.h"
#include "app/pages/stock/stock_routes.h"
#include "app/pages/stock/stock_transfers_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/layout_builders.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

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

int StockLogisticsScreen::columnsFor(double width) {
    if (!std::isfinite(width) || width <= 0) return 2;
    if (width < 960) return 2;
    if (width < 1920) return 3;
    return 4;
}

double StockLogisticsScreen::ratioFor(int columns) { return columns >= 4 ? 1.1 : (columns == 3 ? 1.05 : 0.92); }

void StockLogisticsScreen::openModule(QWidget* from, int index) {
    static const Route<NoArg>* const routes[] = {&StockRoutes::transfers,     &StockRoutes::stockCounts, &StockRoutes::warehouses,
                                                 &StockRoutes::goodsReceipts, &StockRoutes::putaway,     &StockRoutes::reorder,
                                                 &StockRoutes::labelSheets,   &StockRoutes::aiInsights};
    if (index < 0 || index >= 8) return;
    if (index == 7 && !ScreenRegistry::has(StockRoutes::aiInsights)) {
        // No insights page in this build: a page with its title.
        const StockLogisticsModule& m = modules().at(7);
        LogisticsModulePage::Config c;
        c.name = QStringLiteral("insights");
        c.title = m.title;
        c.subtitle = m.subtitle;
        c.accent = CorvantaRole::color(m.colour);
        c.sectionTitle = m.title;
        c.content = new CorvantaEmptyState(m.icon, Tr3("StockLogisticsScreen", "Bientôt disponible").text());
        auto* page = new LogisticsModulePage(c);
        page->setState({false, std::nullopt, true, 0, {}});
        pushLogisticsPage(from, page);
        return;
    }
    ScreenRegistry::open(from, *routes[index]);
}

namespace {

// The module tiles, as many columns as the window's width allows, at the tile proportion.
KitTileGrid* stockHubGrid(QWidget* from) {
    QList<KitTile> tiles;
    const auto& m = StockLogisticsScreen::modules();
    for (int i = 0; i < m.size(); ++i)
        tiles << KitTile{QString::number(i + 1), m[i].icon, m[i].title, m[i].subtitle, m[i].colour,
                         [from, i] { StockLogisticsScreen::openModule(from, i); }};
    KitTileGrid::Shape shape;
    shape.columns = [](int width) { return StockLogisticsScreen::columnsFor(width); };
    shape.widthOverHeight = &StockLogisticsScreen::ratioFor;
    shape.byWindowWidth = true;
    auto* grid = new KitTileGrid(QStringLiteral("logisticsHubTile"), tiles, shape);
    grid->setObjectName(QStringLiteral("logisticsHubGrid"));
    return grid;
}

class StockHubPage : public QWidget {
public:
    StockHubPage() {
        setObjectName(QStringLiteral("logisticsHubScreen"));
        auto* inner = new QWidget;
        col_ = new QVBoxLayout(inner);
        col_->setSpacing(0);
        band_ = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, 0)
                                    .withGradient(CorvantaGradient::of({CorvantaPalette::indigo50, CorvantaPalette::slate50, CorvantaPalette::slate100}, CorvantaGradient::Direction::topToBottom)));
        bandColumn_ = new QVBoxLayout(band_);
        hero_ = new CorvantaPremiumHero(Tr3("StockLogisticsScreen", "Logistique").text(),
                                        Tr3("StockLogisticsScreen", "Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.")
                                            .text(),
                                        CorvantaGradient::of({CorvantaPalette::teal700, CorvantaPalette::teal500, CorvantaPalette::sky500}));
        bandColumn_->addWidget(hero_);
        bandColumn_->addSpacing(CorvantaSpace::mdPlus);
        stats_ = new KitFigureGrid({{Tr3("StockLogisticsScreen", "Modules"), QStringLiteral("8"), CorvantaRole::accent},
                                    {Tr3("StockLogisticsScreen", "Flux"), Tr3("StockLogisticsScreen", "Stock").text(), CorvantaPalette::teal700}},
                                   200);
        bandColumn_->addWidget(stats_);
        col_->addWidget(band_);
        heading_ = new CorvantaText(Tr3("StockLogisticsScreen", "Choisissez un module").text(),
                                    CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary));
        headingHost_ = layoutHost(columnLayout({heading_}));
        col_->addWidget(headingHost_);
        grid_ = stockHubGrid(this);
        gridHost_ = layoutHost(columnLayout({grid_}));
        col_->addWidget(gridHost_);
        col_->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setWidget(inner);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLayout(columnLayout({scroll}));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        const int w = width();
        const int side = w >= 960 ? 24 : (w > 400 ? 20 : 16);
        bandColumn_->setContentsMargins(side, 12, side, 12);
        headingHost_->layout()->setContentsMargins(side, 18, side, 8);
        gridHost_->layout()->setContentsMargins(side, 0, side, 32);
    }

private:
    QVBoxLayout* col_;
    CorvantaBox* band_;
    QVBoxLayout* bandColumn_;
    CorvantaPremiumHero* hero_;
    KitFigureGrid* stats_;
    CorvantaText* heading_;
    QWidget* headingHost_;
    KitTileGrid* grid_;
    QWidget* gridHost_;
};

} // namespace

QWidget* StockLogisticsScreen::make() { return new StockHubPage; }

void StockLogisticsScreen::openSheet(QWidget* context) {
    QList<CorvantaSelectEntry> entries;
    for (const StockLogisticsModule& m : modules()) entries << CorvantaSelectEntry{m.sheetTitle.text(), m.sheetSubtitle.text(), m.icon, false};
    QPointer<QWidget> from(context);
    // The sheet closes first, then the module's page opens over the screen that opened the sheet.
    showCorvantaSelectSheetEntries(context, CorvantaPalette::color(CorvantaPalette::teal700), entries,
                                   Tr3("StockLogisticsScreen", "Modules logistique").text(), false,
                                   [from](std::optional<int> index) {
                                       if (from && index) openModule(from, *index);
                                   });
}

void registerStockLogisticsScreens() {
    ScreenRegistry::section(AppSection::stockLogistics, [](const SectionContext&) { return StockLogisticsScreen::make(); });
    ScreenRegistry::route(StockRoutes::transfers, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              pushLogisticsPage(from, makeStockTransfersScreen(), [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
