#include "app/app_routes.h"

#include "app/app_home_screen.h"
#include "app/pages/accounting/accounting_screen.h"
#include "app/pages/finance/finance_module_screens.h"
#include "app/auth/auth_welcome_screen.h"
#include "app/navigation/navigator.h"
#include "app/pages/cash_register/cash_register_screen.h"
#include "app/pages/notifications/notifications_screen.h"
#include "app/pages/org/boutiques_screen.h"
#include "app/pages/hr/hr_marketing_screen.h"
#include "app/pages/sector/sector_operations_screen.h"
#include "app/pages/help/help_screen.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/pages/security/security_integrations_screen.h"
#include "app/pages/support/support_screen.h"
#include "app/pages/catalog/brands_screen.h"
#include "app/pages/activity/activity_screen.h"
#include "app/pages/catalog/categories_screen.h"
#include "app/pages/customers/customers_screen.h"
#include "app/pages/invoicing/invoices_screen.h"
#include "app/pages/dashboard/dashboard_screen.h"
#include "app/pages/logistics/logistics_routes.h"
#include "app/pages/portal/portal_login_screen.h"
#include "app/pages/catalog/products_screen.h"
#include "app/pages/pos/pos_screen.h"
#include "app/pages/printing/printing_pages.h"
#include "app/pages/reports/reports_screen.h"
#include "app/pages/profile/profile_screen.h"
#include "app/pages/purchasing/purchases_screen.h"
#include "app/pages/products/product_form_screen.h"
#include "app/pages/pos/pos_sheet_calls.h"
#include "app/pages/sales/sales_screen.h"
#include "app/pages/search/search_results_screen.h"
#include "app/pages/settings/settings_screen.h"
#include "app/pages/stand_in_pages.h"
#include "app/pages/stock/stock_screen.h"
#include "app/registry/screen_registry.h"
#include "app/session_gate.h"
#include "services/api/api_service.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/platform_screens.h"

QWidget* AppRoutes::welcomeScreen() {
    auto* screen = new AuthWelcomeScreen;
    QObject::connect(screen, &AuthWelcomeScreen::signedIn, screen, [screen] { replaceStack(screen, signedInHome()); });
    return screen;
}

void AppRoutes::registerTenantScreens() {
    installStandInShellActions();
    registerCashRegisterPages();
    registerPosPages();
    registerPrintingPages();
    registerBrandsScreens();
    registerPurchasingScreens();
    registerCategoriesScreens();
    registerLogisticsScreens();
    registerStockScreens();
    registerPortalScreens();
    registerCustomersScreens();
    registerProfileScreens([](QWidget* from) { QWidget* w = welcomeScreen(); replaceStack(from, w); return w; });
    registerProductEditorScreens();
    registerProductsScreens();
    registerSalesScreens();
    registerSettingsScreens();
    registerInvoicingScreens();
    registerConsoleScreens();
    registerDashboardScreens();
    registerActivityScreens();
    registerReportsScreens();
    registerNotificationsScreens();
    registerAccountingScreens();
    registerFinanceScreens();
    registerOrgScreens();
    registerHrScreens();
    registerSectorScreens();
    registerSupportScreens();
    registerHelpScreens();
    registerSecurityScreens();
    registerLifecycleScreens();
    ScreenRegistry::route(Routes::globalSearch, ScreenRegistry::Handler<SearchRequest>(
                                                     [](QWidget* from, const SearchRequest& r, RouteDone done) {
                                                         SearchResultsScreen::open(from, r.query, r.scan, r.scanSourceLabel,
                                                                                   r.rawScan, [done] {
                                                                                       if (done) done(std::nullopt);
                                                                                   });
                                                     }));
}

QWidget* AppRoutes::tenantHome() {
    registerTenantScreens();
    return new SessionPersistenceScope(new AppHomeScreen);
}
QWidget* AppRoutes::consoleHome() {
    registerConsoleScreens();
    auto* console = new SuperAdminHomeScreen;
    QObject::connect(console, &SuperAdminHomeScreen::signedOut, console, [console] { replaceStack(console, welcomeScreen()); });
    return new SessionPersistenceScope(console);
}

QWidget* AppRoutes::signedInHome() {
    return ApiService::instance().isPlatformUser() ? consoleHome() : tenantHome();
}

void AppRoutes::replaceStack(QWidget* context, QWidget* screen) {
    if (Navigator* nav = Navigator::of(context)) {
        // The root navigator holds the whole stack; the gate or a home below it
        // goes with everything else.
        Navigator* root = nav;
        for (QWidget* w = nav->parentWidget(); w; w = w->parentWidget())
            if (auto* n = qobject_cast<Navigator*>(w)) root = n;
        root->replaceAll(screen);
        return;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    if (context) context->window()->close();
}
