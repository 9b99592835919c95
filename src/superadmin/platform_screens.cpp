/*
 * Fills the console's registries in one call: a factory per section, the hooks, the routes and the
 * named lists. No page is built here; a lambda runs when its section, route or hook is asked for
 * and works with the context or opener it gets then. The billing, operations and team areas add
 * their entries through their own register functions, called from the same place. Answers travel
 * back through the callbacks given to a route or hook, which is why several lambdas do nothing but
 * pass them on.
 */
#include "superadmin/platform_screens.h"

#include "app/registry/screen_registry.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/pages/communication/platform_email_marketing_screen.h"
#include "superadmin/pages/communication/platform_push_marketing_screen.h"
#include "superadmin/pages/alerts/platform_alerts_screen.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_health_screen.h"
#include "superadmin/pages/billing/billing_screens.h"
#include "superadmin/pages/enterprises/enterprises_screen.h"
#include "superadmin/pages/communication/platform_announcements_screen.h"
#include "superadmin/pages/operations/operations_screens.h"
#include "superadmin/pages/platform_dashboard_screen.h"
#include "superadmin/pages/platform_global_search_sheet.h"
#include "superadmin/pages/platform_notifications_screen.h"
#include "superadmin/pages/platform_support_tickets_screen.h"
#include "superadmin/pages/team/platform_impersonation_screen.h"
#include "superadmin/pages/team/storage/platform_storage_screen.h"
#include "superadmin/pages/team/team_screens.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/services/platform_impersonation_api.h"

namespace {
// The support banner's quit in the tenant shell: ends the impersonation and
// says how it went; the tenant home then replaces the stack with the console.
void installEndImpersonationAction() {
    // The request carries its own `finished` callback for the outcome, next to the route's general
    // `done`; the handler serves both once the API has answered.
    ScreenRegistry::route(Routes::endImpersonation,
                          ScreenRegistry::Handler<EndImpersonationRequest>(
                              [](QWidget* from, const EndImpersonationRequest& request, RouteDone done) {
                                  // Copied out because `request` is only a reference, while the
                                  // answer may arrive after this handler has returned.
                                  auto finished = request.finished;
                                  PlatformImpersonationApi::instance().end(from, [finished, done](ApiActionResult r) {
                                      // A success without a message reports an empty text, a
                                      // failure without one reports "Erreur", so `finished` gets a
                                      // string in both cases.
                                      if (finished)
                                          finished(r.success, r.success ? r.message.value_or(QString())
                                                                        : r.error.value_or(QStringLiteral("Erreur")));
                                      // Runs after `finished` and carries nullopt for success and
                                      // failure alike: the outcome itself is told only through
                                      // `finished`.
                                      if (done) done(std::nullopt);
                                  });
                              }));
}
} // namespace

// A section holds one factory, so installing it twice keeps the later one. That lets the whole
// function run again, and it also means two areas must not claim the same section.
void registerConsoleScreens() {
    PlatformScreens::section(PlatformSection::dashboard, [](const PlatformSectionContext& ctx) -> QWidget* {
        // The dashboard gets the section switch as well as its parent, so it can lead the operator
        // to other sections.
        return new PlatformDashboardScreen(ctx.onSelect, ctx.parent);
    });
    PlatformScreens::section(PlatformSection::enterprises, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new EnterprisesScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::announcements, [](const PlatformSectionContext& ctx) -> QWidget* { return new PlatformAnnouncementsScreen(ctx.parent); });
    PlatformScreens::section(PlatformSection::emailMarketing, [](const PlatformSectionContext& ctx) -> QWidget* { return new PlatformEmailMarketingScreen(ctx.parent); });
    PlatformScreens::section(PlatformSection::pushMarketing, [](const PlatformSectionContext& ctx) -> QWidget* { return new PlatformPushMarketingScreen(ctx.parent); });
    PlatformScreens::section(PlatformSection::enterpriseHealth, [](const PlatformSectionContext& ctx) -> QWidget* { return new EnterpriseHealthScreen(ctx.parent); });
    PlatformScreens::section(PlatformSection::adminAlerts, [](const PlatformSectionContext& ctx) -> QWidget* { return new PlatformAlertsScreen(ctx.parent); });
    // These two areas install their own entries; a section missing from this function is to be
    // looked for there or in registerTeamScreens().
    registerBillingConsoleScreens();
    registerOperationsConsoleScreens();
    PlatformScreens::section(PlatformSection::supportTickets, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformSupportTicketsScreen(ctx.parent);
    });
    // Assigning replaces an earlier hook. Both callbacks are moved on to the inbox, which needs
    // `onSelect` to switch the section behind it.
    PlatformConsoleHooks::instance().openNotifications = [](QWidget* from, PlatformSelect onSelect, std::function<void()> closed) {
        PlatformNotificationsScreen::open(from, std::move(onSelect), std::move(closed));
    };
    // The route's argument is the section switch itself. The handler leaves its `RouteDone`
    // unused, so an opener learns of a hit through `onSelect` and gets no closing answer.
    ScreenRegistry::route(PlatformRoutes::globalSearch,
                          ScreenRegistry::Handler<PlatformSelect>([](QWidget* from, const PlatformSelect& onSelect, RouteDone) {
                              PlatformGlobalSearchSheet::open(from, onSelect);
                          }));
    ScreenRegistry::route(PlatformRoutes::enterpriseDetail,
                          ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              // Passes the page's answer on as it comes, with nullopt kept apart
                              // from false. The push navigation opens this route without a `done`,
                              // hence the check.
                              EnterpriseDetailScreen::open(from, id, [done](std::optional<bool> changed) {
                                  if (done) done(changed);
                              });
                          }));
    installEndImpersonationAction();
    registerTeamScreens();
    // The console's lists join the list contract suite as the tenant's do
    // (the operations and billing areas register their own).
    ScreenRegistry::listScreen(QStringLiteral("platformTickets"), [] { return new PlatformSupportTicketsScreen; });
    // The sections of this list and the next are installed by registerTeamScreens(); only their
    // names for the list suite are given here.
    ScreenRegistry::listScreen(QStringLiteral("impersonation"), [] { return new PlatformImpersonationScreen; });
    ScreenRegistry::listScreen(QStringLiteral("platformStorage"), [] { return new PlatformStorageScreen; });
    ScreenRegistry::listScreen(QStringLiteral("announcements"), [] { return new PlatformAnnouncementsScreen; });
    ScreenRegistry::listScreen(QStringLiteral("emailCampaigns"), [] { return new PlatformEmailMarketingScreen; });
    ScreenRegistry::listScreen(QStringLiteral("pushCampaigns"), [] { return new PlatformPushMarketingScreen; });
    // The health list.
    ScreenRegistry::listScreen(QStringLiteral("health"), [] { return new EnterpriseHealthScreen; });
}
