/*
 * Builds the hub page that leads to the security and integration modules, and registers routes and
 * forms for this area. One ordered list of entries feeds the tile grid, the quick chips, the side
 * panel and the module count, so they share titles, icons, colours and targets. The quick links
 * pick entries by position, which ties them to the order of that list. Some entries push a list
 * page directly, others go through ScreenRegistry and need their route registered before they are
 * opened.
 */
#include "app/pages/security/security_integrations_screen.h"

#include "app/kit/chip.h"
#include "app/kit/tile_grid.h"
#include "app/pages/security/ai_insights_screen.h"
#include "app/pages/security/ai_settings_screen.h"
#include "app/pages/security/api_keys_screen.h"
#include "app/pages/security/franchise_screen.h"
#include "app/pages/security/ip_whitelist_screen.h"
#include "app/pages/security/security_page_support.h"
#include "app/pages/security/sync_logs_screen.h"
#include "app/pages/security/security_routes.h"
#include "app/pages/security/webhooks_screen.h"
#include "app/pages/stock/stock_routes.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <iterator>

namespace {
using R = CorvantaRole;

// One module of the hub. The page to open from is passed in at the click, so an entry holds no
// widget and the list can be rebuilt by each caller.
struct SecurityHubEntry {
    char32_t icon;
    Tr3 title;
    Tr3 subtitle;
    QRgb accent;
    std::function<void(QWidget*)> open;
};

// The order counts: kSecurityHubQuick holds positions in this list, and the tiles are numbered by
// it. A new entry at the front would turn position 1 from the API keys into the IP whitelist, so
// add at the end or adjust the positions too.
QList<SecurityHubEntry> securityHubEntries() {
    return {
        {LucideIcons::shield, Tr3("SecurityIntegrationsScreen", "Liste blanche IP"), Tr3("SecurityIntegrationsScreen", "Accès restreint"),
         CorvantaPalette::slate700, [](QWidget* from) { pushSecurityListPage(from, createIpWhitelistScreen()); }},
        {LucideIcons::keyRound, Tr3("SecurityIntegrationsScreen", "Clés API"),
         Tr3("SecurityIntegrationsScreen", "Intégrations tierces"), CorvantaPalette::indigo600,
         [](QWidget* from) { ScreenRegistry::open(from, Routes::apiKeys); }},
        {LucideIcons::network, Tr3("SecurityIntegrationsScreen", "Réseau franchise"),
         Tr3("SecurityIntegrationsScreen", "Reliez vos sociétés franchiseur / franchisés"),
         CorvantaPalette::emerald500, [](QWidget* from) { ScreenRegistry::open(from, SecurityRoutes::franchise); }},
        {LucideIcons::bot, Tr3("SecurityIntegrationsScreen", "API IA"), Tr3("SecurityIntegrationsScreen", "Branchez votre propre endpoint"),
         CorvantaPalette::sky600, [](QWidget* from) { ScreenRegistry::open(from, Routes::aiSettings); }},
        {LucideIcons::webhook, Tr3("SecurityIntegrationsScreen", "Webhooks"), Tr3("SecurityIntegrationsScreen", "Événements sortants"),
         CorvantaPalette::violet600, [](QWidget* from) { pushSecurityListPage(from, createWebhooksScreen()); }},
        {LucideIcons::refreshCw, Tr3("SecurityIntegrationsScreen", "Sync offline"), Tr3("SecurityIntegrationsScreen", "Journal POS"),
         CorvantaPalette::emerald500, [](QWidget* from) { pushSecurityListPage(from, createSyncLogsScreen()); }},
        {LucideIcons::bellRing, Tr3("SecurityIntegrationsScreen", "Push FCM/APNs"), Tr3("SecurityIntegrationsScreen", "Appareils & test"),
         CorvantaPalette::amber500, [](QWidget* from) { ScreenRegistry::open(from, Routes::pushDevices); }},
    };
}

// API keys, AI API, webhooks, IP whitelist.
const int kSecurityHubQuick[] = {1, 3, 4, 0};
// Used both for showing the side panel and for capping the tile columns, so the two change at the
// same width.
constexpr int kSecurityHubPanelFrom = 900;

QWidget* securityHubHeading(const Tr3& text) {
    auto* t = new CorvantaText(text.text(), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary));
    return t;
}

// The quick links as chips, under their heading.
QWidget* securityHubQuickRow(QWidget* page) {
    const QList<SecurityHubEntry> entries = securityHubEntries();
    QList<QWidget*> chips;
    int q = 0;
    for (int index : kSecurityHubQuick) {
        const SecurityHubEntry& e = entries[index];
        // The entry is a reference into a local list that dies with this function, so the lambda
        // copies the open function instead of keeping the reference.
        auto* chip = new KitChip(e.title, [page, open = e.open] { open(page); }, e.accent, KitChip::Look::outline);
        // Numbered by place in the row, not by entry: securityHubQuick0 is entry 1, the API keys.
        chip->setObjectName(QStringLiteral("securityHubQuick%1").arg(q++));
        chip->setIcon(e.icon);
        chips << chip;
    }
    auto* host = layoutHost(columnLayout({securityHubHeading(Tr3("SecurityIntegrationsScreen", "Accès rapide")), new KitChipRow(chips)},
                                         CorvantaSpace::sm, {0, CorvantaSpace::lg, 0, 0}));
    host->setObjectName(QStringLiteral("securityHubQuick"));
    return host;
}

// Makes one tile per entry, keyed "0", "1" and so on by position. Each tile copies its open
// function because the entry list is gone after the loop.
KitTileGrid* securityHubGrid(QWidget* page) {
    QList<KitTile> tiles;
    int i = 0;
    for (const SecurityHubEntry& e : securityHubEntries())
        tiles << KitTile{QString::number(i++), e.icon, e.title, e.subtitle, e.accent, [page, open = e.open] { open(page); }};
    KitTileGrid::Shape shape;
    // Beside the side panel the tiles keep to three columns at most.
    shape.columns = [](int w) {
        const int c = SecurityIntegrationsScreen::tileColumns(w);
        // The cap makes a difference from 1920 up, where four columns become three. At 1000 the
        // count is already 3, and at 900 it stays 2.
        return w >= kSecurityHubPanelFrom ? qBound(2, c, 3) : c;
    };
    // Works from the capped column count, so a width of 2000 gives three columns and 1.05. Values
    // below 1 make a tile taller than it is wide.
    shape.widthOverHeight = [](int columns) { return columns >= 4 ? 1.1 : (columns == 3 ? 1.05 : 0.92); };
    shape.byWindowWidth = true;
    auto* grid = new KitTileGrid(QStringLiteral("securityHubTile"), tiles, shape);
    grid->setObjectName(QStringLiteral("securityHubGrid"));
    return grid;
}

} // namespace

// Column count before any cap for the side panel. The limits belong to the wider step: 959 gives
// 2, 960 gives 3, 1919 gives 3 and 1920 gives 4.
int SecurityIntegrationsScreen::tileColumns(int w) {
    if (w < 960) return 2;
    if (w < 1920) return 3;
    return 4;
}

// Holds the same ratios as the grid's shape, so change both together. It uses the uncapped count:
// 1920 gives 1.1 here, while the grid gets 1.05.
double SecurityIntegrationsScreen::tileRatio(int w) {
    const int c = tileColumns(w);
    return c >= 4 ? 1.1 : (c == 3 ? 1.05 : 0.92);
}

// The setup is built by a lambda called on the spot, because the base class needs it before this
// constructor's body runs.
SecurityIntegrationsScreen::SecurityIntegrationsScreen() : RecordPage([] {
    Setup s;
    s.name = QStringLiteral("securityIntegrations");
    s.fallbackTitle = Tr3("SecurityIntegrationsScreen", "Sécurité & Intégrations");
    s.heroTitle = Tr3("SecurityIntegrationsScreen", "Sécurité & Intégrations");
    s.heroSubtitle = Tr3("SecurityIntegrationsScreen", "API, webhooks, sync POS et notifications push");
    s.sectionTitle = Tr3("SecurityIntegrationsScreen", "Choisissez un module");
    s.maxWidth = 1600;
    s.sideFrom = kSecurityHubPanelFrom;
    s.sideWidth = [](int) { return 280; };
    return s;
}()) {
    // Taken from the entry list, so the figure and the count follow when a module is added; with
    // the seven entries above both are 7.
    const int modules = int(securityHubEntries().size());
    setFigures({{Tr3("SecurityIntegrationsScreen", "Modules"), QString::number(modules), LucideIcons::layoutGrid, R::accent},
                {Tr3("SecurityIntegrationsScreen", "Accès rapide"), QString::number(std::size(kSecurityHubQuick)), LucideIcons::zap,
                 R::markSuccess}});
    addChipRow(securityHubQuickRow(this));
    setCount(modules);
    setContent(securityHubGrid(this));
}

// The page's optional result is dropped: the callback runs in the same way whatever it holds, and
// may be empty.
void SecurityIntegrationsScreen::open(QWidget* from, std::function<void()> closed) {
    DetailPageBase::push(from, new SecurityIntegrationsScreen, [closed = std::move(closed)](std::optional<bool>) {
        if (closed) closed();
    });
}

// Shows the quick links again as lines in a side panel, from the same positions as the chips, so a
// change to kSecurityHubQuick reaches both.
QWidget* SecurityIntegrationsScreen::buildSide() {
    const QList<SecurityHubEntry> entries = securityHubEntries();
    auto* panel = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::hero).withBorder(R::color(R::borderSubtle), 1));
    panel->setObjectName(QStringLiteral("securityHubPanel"));
    auto* column = columnLayout({securityHubHeading(Tr3("SecurityIntegrationsScreen", "Accès rapide"))}, CorvantaSpace::sm,
                                {CorvantaSpace::mdPlus, CorvantaSpace::mdPlus, CorvantaSpace::mdPlus, CorvantaSpace::mdPlus});
    int p = 0;
    for (int index : kSecurityHubQuick) {
        const SecurityHubEntry& e = entries[index];
        auto* line = new CorvantaTapBox(CorvantaDecoration::filled(R::color(R::surfacePage), CorvantaShape::control), panel);
        line->setObjectName(QStringLiteral("securityHubPanelLine%1").arg(p++));
        line->setCursor(Qt::PointingHandCursor);
        attachLayout(line, rowLayout({corvantaIcon(e.icon, 16, QColor::fromRgba(e.accent), line),
                                      layoutItem(new CorvantaText(e.title.text(), CorvantaType::font(TypeStyle::label), R::color(R::textPrimary), line), 1),
                                      corvantaIcon(LucideIcons::chevronRight, 16, R::color(R::textMuted), line)},
                                     CorvantaSpace::sm, {CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm}));
        // Opens from the page, not from the line. The function is copied since the entry list is
        // local, and the connection ends with the page.
        connect(line, &CorvantaTapBox::clicked, this, [this, open = e.open] { open(this); });
        column->addWidget(line);
    }
    // Takes up the spare height so that the lines stay together at the top.
    column->addStretch(1);
    // Setting the layout also makes the panel the parent of the heading, which was created without
    // one.
    panel->setLayout(column);
    return panel;
}

// Ties route names to the functions that open their pages, and form names to the functions that
// build their specs. It must run before one of these routes is opened, as the hub's own tiles for
// API keys, franchise and AI settings do.
void registerSecurityScreens() {
    // Turns a function taking an origin and a closing callback into a handler for a route without
    // arguments. The parameter is generic because each lambda passed in has its own type.
    const auto page = [](auto make) {
        return ScreenRegistry::Handler<NoArg>([make](QWidget* from, const NoArg&, RouteDone done) {
            // The callback is copied since it runs only when the page closes, after the handler
            // has returned. These pages yield no value, so the route is answered with an empty
            // result.
            make(from, [done] {
                if (done) done(std::nullopt);
            });
        });
    };
    ScreenRegistry::route(Routes::securityIntegrations, page([](QWidget* from, std::function<void()> closed) {
                              SecurityIntegrationsScreen::open(from, std::move(closed));
                          }));
    ScreenRegistry::route(Routes::apiKeys, page([](QWidget* from, std::function<void()> closed) {
                              pushSecurityListPage(from, createApiKeysScreen(), std::move(closed));
                          }));
    ScreenRegistry::route(SecurityRoutes::franchise, page([](QWidget* from, std::function<void()> closed) {
                              FranchiseScreen::open(from, std::move(closed));
                          }));
    // This page has no tile on the hub; the route registered here is its way in.
    ScreenRegistry::route(StockRoutes::aiInsights, page([](QWidget* from, std::function<void()> closed) {
                              AiInsightsScreen::open(from, std::move(closed));
                          }));
    ScreenRegistry::route(Routes::aiSettings, page([](QWidget* from, std::function<void()> closed) {
                              AiSettingsScreen::open(from, std::move(closed));
                          }));
    // The webhook form is left out of the form contract: its address must be https, which the contract's sample is not.
    ScreenRegistry::form(QStringLiteral("apiKeyForm"), [] { return apiKeyFormSpec(); });
    // Registers a function, not a finished spec, under the same name that the spec carries in its
    // name field.
    ScreenRegistry::form(QStringLiteral("ipWhitelistForm"), [] { return ipWhitelistFormSpec(); });
}
