/*
 * Builds a hub of five tool tiles, either as a scrolling page or inside a sheet. Both forms use
 * the same tile list and end in openTool(), which turns a tile's key into a screen. On the page a
 * tile calls it directly; in the sheet a tile only closes the sheet with its key, and the sheet's
 * completion callback opens the tool. Four tools are built here and pushed with a back button,
 * while loyalty goes through the screen registry.
 */
#include "app/pages/hr/hr_marketing_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/page_stack.h"
#include "app/kit/scroll_column.h"
#include "app/kit/sheet.h"
#include "app/kit/tile_grid.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// The key ties a tile to its tool: openTool() compares it as text, so a key changed here must be
// changed there too.
struct HrTile {
    QString key;
    Tr3 title;
    Tr3 subtitle;
    char32_t icon;
    QRgb color;
};

QList<HrTile> hrTiles() {
    return {{QStringLiteral("time"), Tr3("HrMarketingScreen", "Pointage"), Tr3("HrMarketingScreen", "Entrée / sortie"),
             LucideIcons::clock, CorvantaPalette::indigo600},
            {QStringLiteral("leave"), Tr3("HrMarketingScreen", "Congés"), Tr3("HrMarketingScreen", "Demandes & validation"),
             LucideIcons::calendar, CorvantaPalette::sky500},
            {QStringLiteral("commissions"), Tr3("HrMarketingScreen", "Commissions"),
             Tr3("HrMarketingScreen", "Suivi & paiements"), LucideIcons::percent, CorvantaPalette::amber500},
            {QStringLiteral("loyalty"), Tr3("HrMarketingScreen", "Fidélité"), Tr3("HrMarketingScreen", "Programme clients"),
             LucideIcons::gift, CorvantaPalette::violet600},
            {QStringLiteral("campaigns"), Tr3("HrMarketingScreen", "Campagnes"), Tr3("HrMarketingScreen", "SMS & email"),
             LucideIcons::megaphone, CorvantaPalette::emerald500}};
}

constexpr int kHrSheetTilesFrom = 720;
constexpr int kHrSheetWidth = 560;
constexpr int kHrSheetInsets = 50;
constexpr int kHrSheetTileHeight = 148;

// The five tools as the kit's tiles. On the page: columns by the width the
// page is given (2 below 960, 3 below 1440, 5 from there); in the sheet tiles
// of a fixed size from a 720-pixel window, one a row below.
KitTileGrid* hrTilesGrid(std::function<void(const QString&)> opened, bool inSheet, std::function<int()> offered = {}) {
    QList<KitTile> tiles;
    // The list is a temporary that ends with the loop, so each callback keeps its own copy of the
    // key instead of a reference to the tile.
    for (const HrTile& t : hrTiles())
        tiles << KitTile{t.key, t.icon, t.title, t.subtitle, t.color, [opened, key = t.key] { opened(key); }};
    KitTileGrid::Shape shape;
    // With a window of 1000 the sheet counts as 560 wide: (560 - 50) / 2 gives tiles 255 wide. The
    // result is the same from 720 up, because qMin then picks 560. Below 720 an empty size is
    // returned and the column and ratio functions describe the tiles.
    if (inSheet) {
        // From a 720-pixel window, tiles of half a 560-pixel sheet (less its
        // margins and gap) and 148 high; below, one a row.
        shape.tileSize = [](int window) { return window >= kHrSheetTilesFrom ? QSize((qMin(window, kHrSheetWidth) - kHrSheetInsets) / 2, kHrSheetTileHeight) : QSize(); };
        shape.columns = [](int) { return 1; };
        shape.widthOverHeight = [](int) { return 3.0; };
        shape.byWindowWidth = true;
    } else {
        // The width decides the columns: 599 gives 1, 600 gives 2, 960 gives 3 and 1440 gives 5.
        shape.columns = [](int w) { return w < 600 ? 1 : w < 960 ? 2 : w < 1440 ? 3 : 5; };
        shape.widthOverHeight = [](int columns) { return columns == 1 ? 2.4 : 1.25; };
        // Used on the page only; the sheet goes by the width of the window and leaves this
        // argument empty.
        shape.offeredWidth = std::move(offered);
    }
    shape.spacing = CorvantaSpace::smPlus;
    return new KitTileGrid(QStringLiteral("hrTile"), tiles, shape);
}

// Wraps a tool in a page with a back button above it. The object names grow from the given one:
// "commissions" gives "commissionsPage" and "commissionsBack". The content has the stretch factor,
// so it takes the height left under the button's row.
QWidget* hrWithBack(QWidget* content, const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name + QStringLiteral("Page"));
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                                    CorvantaRole::color(CorvantaRole::surfacePage), 10);
    back->setObjectName(name + QStringLiteral("Back"));
    QPointer<QWidget> self(page);
    QObject::connect(back, &QToolButton::clicked, page, [self] {
        if (self) PageStack::pop(self);
    });
    page->setLayout(columnLayout({layoutHost(rowLayout({back, layoutStretch()}, 0, {16, 12, 16, 0})), layoutItem(content, 1)}));
    return page;
}

} // namespace

HrMarketingScreen::HrMarketingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hrMarketing"));
    auto* inner = new QWidget;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made in the page: a scroll area built apart has its bars styled there and again once moved in.
    outer->addWidget(new KitScrollColumn(inner, this));
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lgPlus, CorvantaSpace::xl, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::md);
    auto* hero = new CorvantaPremiumHero(QCoreApplication::translate("HrMarketingScreen", "RH & Marketing"),
                                         QCoreApplication::translate("HrMarketingScreen", "Pointage, congés, commissions et campagnes"),
                                         CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::violet600}));
    hero->setObjectName(QStringLiteral("hrMarketingHero"));
    col->addWidget(hero);
    QPointer<HrMarketingScreen> self(this);
    // The callbacks live in the grid and reach the screen through a QPointer, so they do nothing,
    // or answer a width of 0, once it is gone.
    col->addWidget(hrTilesGrid([self](const QString& key) {
        if (self) openTool(self, key);
    }, false, [self] { return self ? self->width() : 0; }));
    // Takes up the spare height, so the hero and the tiles stay at the top of a tall page.
    col->addStretch(1);
}

void HrMarketingScreen::openSheet(QWidget* context) {
    // The widget that asked for the sheet may be destroyed while the sheet is up; the pointer is
    // then null and no tool opens.
    QPointer<QWidget> from(context);
    Sheet::open<QString>(context, Sheet::Kind::picker, [](CorvantaModalRoute* route) -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("hrMarketingSheet"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::md);
        auto* banner = new CorvantaPremiumHero(QCoreApplication::translate("HrMarketingScreen", "RH & Marketing"), QString(),
                                               CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::violet600}));
        banner->setObjectName(QStringLiteral("hrMarketingSheetTitle"));
        col->addWidget(banner);
        // Closing with the key is what hands the choice to the callback below. An empty optional
        // there means that no tile was chosen.
        col->addWidget(hrTilesGrid([route](const QString& key) { route->close(key); }, true));
        return w;
    }, std::function<void(std::optional<QString>)>([from](std::optional<QString> key) {
        // The sheet is closed before the tool opens over the screen below it.
        if (from && key) openTool(from, *key);
    }));
}

void HrMarketingScreen::openTool(QWidget* from, const QString& key) {
    if (key == u"loyalty") {
        ScreenRegistry::open(from, Routes::loyalty);
        return;
    }
    QWidget* content = nullptr;
    if (key == u"time") content = hr_tools::timeEntries();
    else if (key == u"leave") content = hr_tools::leaveRequests();
    else if (key == u"commissions") content = hr_tools::commissions();
    else if (key == u"campaigns") content = hr_tools::campaigns();
    // An unknown key builds nothing and ends here, before the content's name is read for the page.
    if (!content) return;
    PageStack::push(from, hrWithBack(content, content->objectName()));
}

// Ties the section to this page and the name campaignForm to the form that the campaigns tool also
// opens. Both are registered as functions, so nothing is built at this point.
void registerHrScreens() {
    ScreenRegistry::section(AppSection::hrMarketing, [](const SectionContext& ctx) -> QWidget* { return new HrMarketingScreen(ctx.parent); });
    ScreenRegistry::form(QStringLiteral("campaignForm"), [] { return hr_tools::campaignFormSpec(); });
}
