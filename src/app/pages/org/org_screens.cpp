/*
 * Connects the organisation pages to the screen registry: two app sections, two list screens, one
 * form and one route. Each entry is a lambda, so no widget is built until that lambda is called.
 */
#include "app/pages/org/boutiques_screen.h"

#include "app/pages/org/employees_screen.h"
#include "app/pages/org/shop_form_sheet.h"
#include "app/pages/org/roles_permissions_screen.h"
#include "app/registry/screen_registry.h"

void registerOrgScreens() {
    ScreenRegistry::section(AppSection::boutiques, [](const SectionContext& ctx) -> QWidget* { return new BoutiquesScreen(ctx.parent); });
    ScreenRegistry::section(AppSection::employees, [](const SectionContext& ctx) -> QWidget* { return new EmployeesScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("shops"), [] { return new BoutiquesScreen; });
    ScreenRegistry::listScreen(QStringLiteral("employees"), [] { return new EmployeesScreen; });
    ScreenRegistry::form(QStringLiteral("shopForm"), [] { return ShopFormSheet::form(ShopsMeta{}, std::nullopt); });
    ScreenRegistry::route(Routes::rolesPermissions, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              // The page's own result is dropped and the route reports an empty
                              // one. done is tested first because calling an empty std::function
                              // throws.
                              RolesPermissionsScreen::open(from, [done](std::optional<bool>) {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
