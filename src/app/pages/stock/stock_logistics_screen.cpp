#include "app/pages/stock/stock_logistics_screen.h"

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
        {LucideIcons::arrowLeftRight, Tr3(u"Transfers", u"Transferts", u"Transferler"),
         Tr3(u"Inter-shop movements", u"Mouvements inter-boutiques", u"Mağazalar arası hareketler"), Tr3(u"Transfers", u"Transferts", u"Transferler"),
         Tr3(u"Inter-shop", u"Inter-boutiques", u"Mağazalar arası"), LogisticsColors::indigo},
        {LucideIcons::clipboardList, Tr3(u"Inventories", u"Inventaires", u"Envanterler"),
         Tr3(u"Physical counts", u"Comptages physiques", u"Fiziksel sayımlar"), Tr3(u"Inventories", u"Inventaires", u"Envanterler"),
         Tr3(u"Physical counts", u"Comptages physiques", u"Fiziksel sayımlar"), LogisticsColors::sky},
        {LucideIcons::warehouse, Tr3(u"Warehouses", u"Entrepôts", u"Depolar"),
         Tr3(u"Zones and locations", u"Zones et emplacements", u"Bölgeler ve konumlar"), Tr3(u"Warehouses", u"Entrepôts", u"Depolar"),
         Tr3(u"Locations", u"Emplacements", u"Konumlar"), LogisticsColors::violet},
        {LucideIcons::packageCheck, Tr3(u"GRN receipts", u"Réceptions GRN", u"GRN makbuzları"),
         Tr3(u"Goods received", u"Marchandises reçues", u"Alınan mallar"), Tr3(u"Receipts", u"Réceptions", u"Makbuzlar"),
         Tr3(u"Goods received (GRN)", u"GRN marchandises", u"Alınan mallar (GRN)"), LogisticsColors::emerald},
        {LucideIcons::boxes, Tr3(u"Putaway", u"Mise en rayon", u"Rafa yerleştirme"),
         Tr3(u"Put received goods into bins", u"Rangez les réceptions en emplacements", u"Malları gözlere yerleştirin"),
         Tr3(u"Putaway", u"Mise en rayon", u"Rafa yerleştirme"),
         Tr3(u"Shelf putaway after GRN", u"Rangement après GRN", u"GRN sonrası yerleştirme"), LogisticsColors::violet},
        {LucideIcons::refreshCw, Tr3(u"Replenishment", u"Réappro", u"Yenileme"),
         Tr3(u"Automatic suggestions", u"Suggestions automatiques", u"Otomatik öneriler"), Tr3(u"Replenishment", u"Réappro", u"Yenileme"),
         Tr3(u"Suggestions", u"Suggestions", u"Öneriler"), LogisticsColors::amber},
        {LucideIcons::tags, Tr3(u"Label sheets", u"Planches d’étiquettes", u"Etiket planşları"),
         Tr3(u"Generate A4 grids for price, barcode or QR labels", u"Générez des grilles A4 prix, codes-barres ou QR",
             u"Fiyat, barkod veya QR için A4 ızgara oluşturun"),
         Tr3(u"Labels", u"Étiquettes", u"Etiketler"), Tr3(u"PDF sheets", u"Planches PDF", u"PDF sayfalar"), LogisticsColors::sky},
        {LucideIcons::sparkles, Tr3(u"AI insights", u"Insights IA", u"YZ içgörüleri"),
         Tr3(u"Forecasts, stock rotation and order suggestions", u"Prévisions, rotation stock et suggestions de commande",
             u"Tahminler, stok rotasyonu ve sipariş önerileri"),
         Tr3(u"AI insights", u"Insights IA", u"YZ içgörüleri"), Tr3(u"Forecasts", u"Prévisions", u"Tahminler"), LogisticsColors::ocean},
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
        c.accent = LogisticsColors::of(m.colour);
        c.sectionTitle = m.title;
        c.content = new LogisticsEmptyState(m.icon, Tr3(u"Coming soon", u"Bientôt disponible", u"Yakında").text());
        auto* page = new LogisticsModulePage(c);
        page->setState({false, std::nullopt, true, 0, {}});
        pushLogisticsPage(from, page);
        return;
    }
    ScreenRegistry::open(from, *routes[index]);
}

namespace {

// The module tiles, as many columns as the width allows, at the tile proportion.
class StockHubGrid : public QWidget {
public:
    explicit StockHubGrid(QWidget* from) {
        setObjectName(QStringLiteral("logisticsHubGrid"));
        const auto& m = StockLogisticsScreen::modules();
        for (int i = 0; i < m.size(); ++i) {
            auto* t = new LogisticsHubTile(m[i].icon, m[i].title, m[i].subtitle, LogisticsColors::of(m[i].colour),
                                           [from, i] { StockLogisticsScreen::openModule(from, i); }, this);
            t->setObjectName(QStringLiteral("logisticsHubTile_%1").arg(i + 1));
            tiles_ << t;
        }
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    int columns() const { return columns_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        const int cols = StockLogisticsScreen::columnsFor(window() ? window()->width() : w);
        const double tileW = (w - 12.0 * (cols - 1)) / cols;
        const int rows = int((tiles_.size() + cols - 1) / cols);
        return int(std::ceil(rows * tileW / StockLogisticsScreen::ratioFor(cols) + 12 * (rows - 1)));
    }
    QSize sizeHint() const override { return {800, heightForWidth(800)}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        columns_ = StockLogisticsScreen::columnsFor(window() ? window()->width() : width());
        const double tileW = (width() - 12.0 * (columns_ - 1)) / columns_;
        const double tileH = tileW / StockLogisticsScreen::ratioFor(columns_);
        for (int i = 0; i < tiles_.size(); ++i)
            tiles_[i]->setGeometry(int((i % columns_) * (tileW + 12)), int((i / columns_) * (tileH + 12)), int(tileW), int(tileH));
        const int h = heightForWidth(width());
        if (minimumHeight() != h) setMinimumHeight(h);
    }

private:
    QList<LogisticsHubTile*> tiles_;
    int columns_ = 2;
};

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
        hero_ = new CorvantaPremiumHero(Tr3(u"Logistics", u"Logistique", u"Lojistik").text(),
                                        Tr3(u"Transfers, inventories, warehouses and receipts — your full stock flow.",
                                            u"Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.",
                                            u"Transferler, stoklar, depolar ve makbuzlar — tam stok akışınız.")
                                            .text(),
                                        CorvantaGradient::of({CorvantaPalette::teal700, CorvantaPalette::teal500, CorvantaPalette::sky500}));
        bandColumn_->addWidget(hero_);
        bandColumn_->addSpacing(CorvantaSpace::mdPlus);
        stats_ = new LogisticsStatsGrid({{Tr3(u"Modules", u"Modules", u"Modüller").text(), QStringLiteral("8"), LogisticsColors::of(LogisticsColors::indigo)},
                                         {Tr3(u"Flow", u"Flux", u"Akış").text(), Tr3(u"Stock", u"Stock", u"Stok").text(), CorvantaPalette::color(CorvantaPalette::teal700)}},
                                        200);
        bandColumn_->addWidget(stats_);
        col_->addWidget(band_);
        heading_ = new CorvantaText(Tr3(u"Choose a module", u"Choisissez un module", u"Bir modül seçin").text(),
                                    CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary));
        headingHost_ = layoutHost(columnLayout({heading_}));
        col_->addWidget(headingHost_);
        grid_ = new StockHubGrid(this);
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
    LogisticsStatsGrid* stats_;
    CorvantaText* heading_;
    QWidget* headingHost_;
    StockHubGrid* grid_;
    QWidget* gridHost_;
};

} // namespace

QWidget* StockLogisticsScreen::make() { return new StockHubPage; }

void StockLogisticsScreen::openSheet(QWidget* context) {
    QList<CorvantaSelectEntry> entries;
    for (const StockLogisticsModule& m : modules()) entries << CorvantaSelectEntry{m.sheetTitle.text(), m.sheetSubtitle.text(), m.icon, false};
    QPointer<QWidget> from(context);
    // The sheet closes first, then the module's page opens over the screen that opened the sheet.
    showCorvantaSelectSheetEntries(context, LogisticsColors::of(CorvantaPalette::teal700), entries,
                                   Tr3(u"Logistics modules", u"Modules logistique", u"Lojistik modülleri").text(), false,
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
