/*
 * Wires the operator-team area into the console's registries: section pages, a list and three
 * forms by name, the password route, the support ticket hook and the way into the tenant home.
 * Registering only stores functions; the widgets are made when a section, form, route or hook is
 * asked for. Section pages are built inside the parent their context carries. Entering the tenant
 * home is the one path that leaves the console, since it puts a new page in place of the whole
 * stack.
 */
#include "superadmin/pages/team/team_screens.h"

#include "app/app_routes.h"
#include "app/kit/form_sheet.h"
#include "app/registry/screen_registry.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/pages/team/profile/platform_profile_screen.h"
#include "superadmin/pages/team/storage/platform_storage_screen.h"
#include "superadmin/pages/team/impersonation_sheets.h"
#include "superadmin/pages/team/journal/platform_activity_journal_screen.h"
#include "superadmin/pages/team/platform_impersonation_screen.h"
#include "superadmin/pages/team/platform_support_ticket_sheet.h"
#include "superadmin/pages/team/platform_user_sheets.h"
#include "superadmin/pages/team/platform_users_screen.h"

#include <QJsonArray>

void registerTeamScreens() {
    PlatformScreens::section(PlatformSection::platformUsers, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformUsersScreen(ctx.parent);
    });
    // The same screen as the section above, made without a parent, so whoever asks for it by name
    // has to place and own it.
    ScreenRegistry::listScreen(QStringLiteral("platformUsers"), [] { return new PlatformUsersScreen; });
    ScreenRegistry::form(QStringLiteral("profileEditForm"), [] { return ProfileEditSheet::form({}); });
    ScreenRegistry::form(QStringLiteral("profilePasswordForm"), [] { return ProfilePasswordSheet::form(); });
    // A super administrator adds a member; the suites open the form over the two roles.
    ScreenRegistry::form(QStringLiteral("platformUserForm"), [] {
        // The form takes its role choices from its caller, so the `roles` list is written out
        // here, one object with a value and a label per role.
        const QJsonObject filters{{"roles", QJsonArray{QJsonObject{{"value", "super_admin"}, {"label", "Super Admin"}},
                                                       QJsonObject{{"value", "support"}, {"label", "Support"}}}}};
        return PlatformUserForm::form(filters, std::nullopt, QStringLiteral("super_admin"));
    });
    PlatformScreens::section(PlatformSection::impersonation, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformImpersonationScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::platformActivity, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformActivityJournalScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::storageQuota, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformStorageScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::profile, [](const PlatformSectionContext& ctx) -> QWidget* {
        // The only page of this area that also gets the section switch and the sign-out, both
        // passed on from the console home.
        return new PlatformProfileScreen(ctx.onSelect, ctx.onLogout, ctx.parent);
    });
    ScreenRegistry::route(PlatformRoutes::profilePassword,
                          ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              // The sheet's answer goes back unchanged, so a nullopt stays
                              // distinct from false; an opener may pass no `done`.
                              ProfilePasswordSheet::open(from, [done](std::optional<bool> changed) {
                                  if (done) done(changed);
                              });
                          }));
    // navigateFromPlatformPush() opens its ticket through this hook and reports success only when
    // `closed` runs, so the callback has to reach the sheet.
    PlatformConsoleHooks::instance().openSupportTicket = [](QWidget* from, qint64 id, QJsonObject ticket,
                                                            std::function<void()> closed) {
        PlatformSupportTicketDetailSheet::open(from, id, ticket, {}, std::move(closed));
    };
    // The tenant home takes the whole stack inside its session scope: no page
    // of the console stays under the employee's identity.
    ImpersonationStartSheet::setTenantHomeEntry([](QWidget* from) {
        // The tenant's screens speak the interface language, the kit's texts too.
        Tr3::setKitTextsInFrench(false);
        // Built after the language switch above, so texts the home reads while it is constructed
        // already follow it.
        QWidget* home = AppRoutes::tenantHome();
        AppRoutes::replaceStack(from, home);
        return home;
    });
}
