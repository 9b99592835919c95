/*
 * Builds the screens that can stand at the root of the application and swaps one for another. A
 * sign-in on the welcome screen leads to signedInHome(), which picks the operator console or the
 * tenant home from what ApiService knows of the user, and the exit signals of a home lead back
 * through replaceStack(). Every connection here uses the emitting screen as its context object, so
 * it ends with that screen. Both homes install their registry entries before their widget is
 * constructed and come back wrapped in a SessionPersistenceScope, so callers hold the wrapper and
 * not the home itself.
 */
#include "app/app_routes.h"

#include "app/app_home_screen.h"
#include "app/pages/accounting/accounting_screen.h"
#include "app/pages/finance/finance_module_screens.h"
#include "app/auth/auth_welcome_screen.h"
#include "app/navigation/navigator.h"
#include "app/pages/cash_register/cash_register_screen.h"
#include "app/pages/notifications/notifications_screen.h"
#include "app/pages/notifications/push_notification_service.h"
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
#include "app/pages/alerts/alerts_screen.h"
#include "app/pages/stock/stock_adjust_sheet.h"
#include "app/pages/customers/loyalty_screen.h"
#include "app/auth/forgot_password_screen.h"
#include "app/pages/pos/sheets/pos_sale_success_sheet.h"
#include "app/widgets/printing/receipt_viewer_screen.h"
#include "app/session_gate.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/system_print_dialogs.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/platform_screens.h"

// The home is built when signedIn fires, not when this screen is made, so the choice between
// console and tenant home uses the identity known at that moment.
QWidget* AppRoutes::welcomeScreen(QWidget* parent) {
    auto* screen = new AuthWelcomeScreen(parent);
    QObject::connect(screen, &AuthWelcomeScreen::signedIn, screen, [screen] { replaceStack(screen, signedInHome()); });
    return screen;
}

namespace {

// Routes from one area's screen to another's: only the root knows both.
void installCrossAreaRoutes() {
    ScreenRegistry::route(Routes::stockAdjust, ScreenRegistry::Handler<StockAdjustRequest>(
                                                   [](QWidget* from, const StockAdjustRequest& r, RouteDone done) {
                                                       StockAdjustSheet::open(from, r.productId, r.productName, r.shops,
                                                                              r.currentQuantity, std::move(done), r.initialShopId);
                                                   }));
    ScreenRegistry::route(Routes::supportPage, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              // The page reports only that it closed, so the route answers with
                              // std::nullopt. A caller may pass an empty callback, and calling an
                              // empty std::function throws, hence the test before each call.
                              openSupportPage(from, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
    ScreenRegistry::route(Routes::loyalty, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              LoyaltyScreen::open(from, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
    ScreenRegistry::route(Routes::hrMarketing, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone) {
                              HrMarketingScreen::openSheet(from);
                          }));
    ScreenRegistry::route(Routes::forgotPassword, ScreenRegistry::Handler<std::optional<QString>>(
                                                      [](QWidget* from, const std::optional<QString>& email, RouteDone done) {
                                                          // Unlike the support and loyalty routes this one has
                                                          // a result: the flag telling whether the password
                                                          // was reset goes back to the caller as the route's
                                                          // value.
                                                          ForgotPasswordScreen::open(from, email, [done](bool reset) {
                                                              if (done) done(reset);
                                                          });
                                                      }));
}

} // namespace

// Runs on every tenantHome() call, so a second sign-in in the same process goes through it again.
// Anything added here must therefore bear being installed more than once.
void AppRoutes::registerTenantScreens() {
    installSystemPrintDialogs();
    installStandInShellActions();
    ScreenRegistry::standIn([](AppSection section) { return new StandInSectionPage(section); });
    registerCashRegisterPages();
    registerPosPages();
    registerPrintingPages();
    // The success sheet gets the receipt viewer as a callback, so the sheet's own code need not
    // know the viewer's class.
    PosSaleSuccessSheet::setReceiptViewerOpener([](QWidget* context, qint64 saleId, const std::optional<QString>& number) {
        ReceiptViewerScreen::open(context, saleId, number);
    });
    registerBrandsScreens();
    registerPurchasingScreens();
    registerCategoriesScreens();
    registerLogisticsScreens();
    registerStockScreens();
    registerPortalScreens();
    registerCustomersScreens();
    // The new welcome screen is kept in a local and returned after the swap. The swap removes the
    // stack that held `from`, so nothing after replaceStack() may touch `from`.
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
    registerAlertsScreens();
    installCrossAreaRoutes();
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

// Registration comes first so that whatever the home looks up in the registry is already there
// when it builds its first section.
QWidget* AppRoutes::tenantHome() {
    registerTenantScreens();
    auto* home = new AppHomeScreen;
    QObject::connect(home, &AppHomeScreen::signedOut, home, [home] { replaceStack(home, welcomeScreen()); });
    QObject::connect(home, &AppHomeScreen::impersonationEnded, home, [home](const QString& message) {
        // The message goes on the console, after the swap, because a snack bar attached to the old
        // home would go away with it.
        QWidget* console = consoleHome();
        replaceStack(home, console);
        CorvantaSnackBar::show(console, message);
    });
    // The signals stay connected to the inner home, while the wrapper is what enters the
    // navigation stack. replaceStack() still works from the inner home, since it climbs through
    // the parents.
    return new SessionPersistenceScope(home);
}
void AppRoutes::installConsoleNotificationHooks() {
    PlatformConsoleHooks& console = PlatformConsoleHooks::instance();
    console.takePendingOpenData = [] { return PushNotificationService::instance().takePendingOpenData(); };
    console.unreadCount = &PushNotificationService::unreadCount;
}

// Platform screens, print dialogs and notification hooks are all in place before the console
// widget exists, so its constructor can already rely on them.
QWidget* AppRoutes::consoleHome() {
    registerConsoleScreens();
    installSystemPrintDialogs();
    installConsoleNotificationHooks();
    auto* console = new SuperAdminHomeScreen;
    QObject::connect(console, &SuperAdminHomeScreen::signedOut, console, [console] { replaceStack(console, welcomeScreen()); });
    return new SessionPersistenceScope(console);
}

// The user's identity must be set in ApiService before this call; a user not marked as a platform
// user gets the tenant home.
QWidget* AppRoutes::signedInHome() {
    return ApiService::instance().isPlatformUser() ? consoleHome() : tenantHome();
}

// `screen` should have no parent: it is either handed to the root navigator or shown as a window
// of its own. `context` may be null, in which case the screen is simply shown.
void AppRoutes::replaceStack(QWidget* context, QWidget* screen) {
    if (Navigator* nav = Navigator::of(context)) {
        // The root navigator holds the whole stack; the gate or a home below it
        // goes with everything else.
        Navigator* root = nav;
        // The climb goes on to the top and the last navigator met wins. With a navigator inside a
        // home that itself sits in the root navigator, the search starts at the inner one and ends
        // with the outer one.
        for (QWidget* w = nav->parentWidget(); w; w = w->parentWidget())
            if (auto* n = qobject_cast<Navigator*>(w)) root = n;
        root->replaceAll(screen);
        return;
    }
    // Without a navigator nothing owns the new window, so it deletes itself on closing. It is
    // shown before the old window closes, because by default Qt quits the application when its
    // last visible window is closed.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    if (context) context->window()->close();
}
