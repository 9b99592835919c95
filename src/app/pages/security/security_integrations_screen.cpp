#include "app/pages/security/security_integrations_screen.h"

#include "app/kit/page_stack.h"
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
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QCoreApplication>

namespace {

struct SecurityHubEntry {
    char32_t icon;
    Tr3 title;
    Tr3 subtitle;
    QRgb accent;
    std::function<void(QWidget*)> open;
};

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

CorvantaTapBox* securityHubTile(const SecurityHubEntry& e, QWidget* parent) {
    auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 18).withBorder(QColor::fromRgba(CorvantaColors::line), 1), parent);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFocusPolicy(Qt::StrongFocus);
    auto* icon = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(e.accent, 0.12), 12), tile);
    icon->setFixedSize(44, 44);
    attachLayout(icon, columnLayout({layoutItem(corvantaIcon(e.icon, 22, QColor::fromRgba(e.accent), icon), 0, Qt::AlignCenter)}));
    auto* title = new CorvantaText(e.title.text(), corvantaTitleFont(CorvantaFontSize::lead), QColor::fromRgba(CorvantaColors::ink), tile);
    auto* sub = new CorvantaText(e.subtitle.text(), corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), tile);
    sub->setMaxLines(3);
    auto* action = new CorvantaText(QCoreApplication::translate("SecurityIntegrationsScreen", "Ouvrir →"), corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold), QColor::fromRgba(e.accent), tile);
    attachLayout(tile, columnLayout({icon, layoutSpace(6), title, sub, layoutStretch(), action}, 4, {14, 14, 14, 14}));
    return tile;
}

} // namespace

int SecurityIntegrationsScreen::tileColumns(int w) {
    if (w < 960) return 2;
    if (w < 1920) return 3;
    return 4;
}

double SecurityIntegrationsScreen::tileRatio(int w) {
    const int c = tileColumns(w);
    return c >= 4 ? 1.1 : (c == 3 ? 1.05 : 0.92);
}

SecurityIntegrationsScreen::SecurityIntegrationsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("securityIntegrations"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);
    build();
}

void SecurityIntegrationsScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new SecurityIntegrationsScreen, std::move(closed));
}

void SecurityIntegrationsScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) build();
    QWidget::changeEvent(e);
}

void SecurityIntegrationsScreen::build() {
    delete layout();
    if (content_) content_->deleteLater();
    tiles_.clear();
    columns_ = 0;
    const QList<SecurityHubEntry> entries = securityHubEntries();
    content_ = new QWidget(this);
    auto* scroll = new QScrollArea(content_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    corvantaStyleScrollBars(scroll);
    auto* inner = new QWidget(scroll);
    auto* col = columnLayout({}, 14, {20, 12, 20, 32});
    inner->setLayout(col);
    scroll->setWidget(inner);

    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, inner);
    back->setObjectName(QStringLiteral("securityHubBack"));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    col->addWidget(back, 0, Qt::AlignLeft);
    col->addWidget(new CorvantaPremiumHero(QCoreApplication::translate("SecurityIntegrationsScreen", "Sécurité & Intégrations"),
                                           QCoreApplication::translate("SecurityIntegrationsScreen", "API, webhooks, sync POS et notifications push"),
                                           CorvantaGradient::indigo(), {}, 0, {}, inner));
    col->addWidget(new CorvantaStatsRow({{QCoreApplication::translate("SecurityIntegrationsScreen", "Modules"), QString::number(entries.size()), CorvantaPalette::color(CorvantaPalette::indigo600)},
                                         {QCoreApplication::translate("SecurityIntegrationsScreen", "Accès rapide"), QStringLiteral("4"), CorvantaPalette::color(CorvantaPalette::emerald500)}},
                                        inner));

    // The quick-access strip, at every width.
    col->addWidget(new CorvantaText(QCoreApplication::translate("SecurityIntegrationsScreen", "Accès rapide"), corvantaTitleFont(CorvantaFontSize::headline),
                                    QColor::fromRgba(CorvantaColors::ink), inner));
    auto* strip = new QHBoxLayout;
    strip->setSpacing(CorvantaSpace::sm);
    int q = 0;
    for (int index : kSecurityHubQuick) {
        const SecurityHubEntry& e = entries[index];
        auto* chip = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(corvantaAlpha(e.accent, 0.35), 1), inner);
        chip->setObjectName(QStringLiteral("securityHubQuick%1").arg(q++));
        chip->setCursor(Qt::PointingHandCursor);
        attachLayout(chip, rowLayout({corvantaIcon(e.icon, 16, QColor::fromRgba(e.accent), chip),
                                      new CorvantaText(e.title.text(), corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), chip)},
                                     6, {12, 8, 12, 8}));
        auto open = e.open;
        connect(chip, &CorvantaTapBox::clicked, this, [this, open] { open(this); });
        strip->addWidget(chip);
    }
    strip->addStretch(1);
    col->addLayout(strip);

    col->addWidget(new CorvantaText(QCoreApplication::translate("SecurityIntegrationsScreen", "Choisissez un module"), corvantaTitleFont(CorvantaFontSize::figure),
                                    QColor::fromRgba(CorvantaColors::ink), inner));
    auto* gridHost = new QWidget(inner);
    grid_ = new QGridLayout(gridHost);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(CorvantaSpace::md);
    int i = 0;
    for (const SecurityHubEntry& e : entries) {
        auto* tile = securityHubTile(e, gridHost);
        tile->setObjectName(QStringLiteral("securityHubTile%1").arg(i++));
        auto open = e.open;
        connect(tile, &CorvantaTapBox::clicked, this, [this, open] { open(this); });
        tiles_ << tile;
    }
    panel_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 18).withBorder(QColor::fromRgba(CorvantaColors::line), 1), inner);
    panel_->setObjectName(QStringLiteral("securityHubPanel"));
    panel_->setFixedWidth(280);
    auto* panelCol = columnLayout({new CorvantaText(QCoreApplication::translate("SecurityIntegrationsScreen", "Accès rapide"), corvantaTitleFont(CorvantaFontSize::headline),
                                                    QColor::fromRgba(CorvantaColors::ink), panel_)},
                                  8, {14, 14, 14, 14});
    int p = 0;
    for (int index : kSecurityHubQuick) {
        const SecurityHubEntry& e = entries[index];
        auto* line = new CorvantaTapBox(CorvantaDecoration::filled(QColor::fromRgba(CorvantaColors::pageBackground), 12), panel_);
        line->setObjectName(QStringLiteral("securityHubPanelLine%1").arg(p++));
        line->setCursor(Qt::PointingHandCursor);
        attachLayout(line, rowLayout({corvantaIcon(e.icon, 16, QColor::fromRgba(e.accent), line),
                                      layoutItem(new CorvantaText(e.title.text(), corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), line), 1),
                                      corvantaIcon(LucideIcons::chevronRight, 16, QColor::fromRgba(CorvantaColors::slate), line)},
                                     8, {10, 8, 10, 8}));
        auto open = e.open;
        connect(line, &CorvantaTapBox::clicked, this, [this, open] { open(this); });
        panelCol->addWidget(line);
    }
    panelCol->addStretch(1);
    panel_->setLayout(panelCol);
    col->addLayout(rowLayout({layoutItem(gridHost, 1, Qt::AlignTop), layoutItem(panel_, 0, Qt::AlignTop)}, 16));
    col->addStretch(1);
    attachLayout(content_, columnLayout({scroll}));
    attachLayout(this, columnLayout({content_}));
    relayout();
}

void SecurityIntegrationsScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relayout();
}

void SecurityIntegrationsScreen::relayout() {
    if (!grid_) return;
    const int w = width();
    const bool desktop = w >= 900;
    panel_->setVisible(desktop);
    const int columns = desktop ? qBound(2, tileColumns(w), 3) : tileColumns(w);
    const int available = desktop ? w - 40 - 16 - 280 : w - 40;
    const int tileWidth = qMax(120, (available - 12 * (columns - 1)) / columns);
    const int tileHeight = int(tileWidth / tileRatio(w));
    for (QWidget* t : tiles_) t->setFixedHeight(qBound(150, tileHeight, 200));
    if (columns == columns_) return;
    columns_ = columns;
    for (QWidget* t : tiles_) grid_->removeWidget(t);
    for (int i = 0; i < tiles_.size(); ++i) grid_->addWidget(tiles_[i], i / columns, i % columns);
}

void registerSecurityScreens() {
    const auto page = [](auto make) {
        return ScreenRegistry::Handler<NoArg>([make](QWidget* from, const NoArg&, RouteDone done) {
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
    ScreenRegistry::route(StockRoutes::aiInsights, page([](QWidget* from, std::function<void()> closed) {
                              AiInsightsScreen::open(from, std::move(closed));
                          }));
    ScreenRegistry::route(Routes::aiSettings, page([](QWidget* from, std::function<void()> closed) {
                              AiSettingsScreen::open(from, std::move(closed));
                          }));
    // The webhook form is left out of the form contract: its address must be https, which the contract's sample is not.
    ScreenRegistry::form(QStringLiteral("apiKeyForm"), [] { return apiKeyFormSpec(); });
    ScreenRegistry::form(QStringLiteral("ipWhitelistForm"), [] { return ipWhitelistFormSpec(); });
}
