/*
 * Checks which sections of the application a user can reach, in what order they are listed and how
 * they are named. A test puts a permission map into the shared ApiService, then asks the registry
 * functions for the drawer, the bottom bar, the first allowed section or the right to open one.
 * Labels come from the current localizations, which follow the language set in LocaleController.
 * Both objects are shared by the tests, so the fixture calls the environment reset before and
 * after each one.
 */
#include "app/registry/app_permissions.h"
#include "app/registry/app_sections.h"
#include "app/registry/module_access.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Gives exactly the listed rights, each as true. A call is expected to replace the rights of the
// one before, which the loop over the cases below relies on.
void grant(std::initializer_list<const char*> keys) {
    QJsonObject map;
    for (const char* k : keys) map.insert(QString::fromLatin1(k), true);
    ApiService::instance().applyPermissions(map, 1, false, std::nullopt);
}

// The two overloads keep only the section of each entry, in order, so a whole menu can be compared
// with a short list.
QList<AppSection> sectionsOf(const QList<AppNavItem>& items) {
    QList<AppSection> out;
    for (const auto& i : items) out << i.section;
    return out;
}
QList<AppSection> sectionsOf(const QList<AppBottomNavItem>& items) {
    QList<AppSection> out;
    for (const auto& i : items) out << i.section;
    return out;
}

class AppSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
    // Looked up at each call and not kept in a member, so a test that changes the language gets
    // the new texts from the next call.
    const AppLocalizations& l10n() { return AppLocalizations::current(); }
};
} // namespace

TEST_F(AppSectionsTest, DrawerOrderAndGroupsFollowTheTable) {
    const auto items = buildAppNavItems(l10n());
    // The size is asserted because the entries are read by index right after.
    ASSERT_EQ(items.size(), 28);
    EXPECT_EQ(items[0].section, AppSection::dashboard);
    // The dashboard stands outside the groups, so its optional group is empty.
    EXPECT_FALSE(items[0].group.has_value());
    EXPECT_EQ(items[3].section, AppSection::expenses); // not enumeration order
    EXPECT_EQ(items[15].section, AppSection::invoices);
    EXPECT_EQ(items[15].group, AppNavGroup::admin);
    EXPECT_EQ(items[16].group, AppNavGroup::relations);
    // The profile closes the system group, so the sidebar (no bottom bar) reaches it too.
    EXPECT_EQ(items.last().section, AppSection::profile);
    EXPECT_EQ(items.last().group, AppNavGroup::system);
    EXPECT_EQ(toString(AppSection::stockLogistics), "AppSection.stockLogistics");
    // The name is read back with its type prefix, the same form toString gives. An unknown name
    // yields no value instead of some default section.
    EXPECT_EQ(appSectionFromName("AppSection.hrMarketing"), AppSection::hrMarketing);
    EXPECT_FALSE(appSectionFromName("nothing").has_value());
}

TEST_F(AppSectionsTest, LabelsFollowTheCatalogue) {
    EXPECT_EQ(sectionLabel(l10n(), AppSection::boutiques), "Boutiques");
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(sectionLabel(l10n(), AppSection::boutiques), "Shops");
    EXPECT_EQ(navGroupLabel(l10n(), AppNavGroup::sales), "Sales & commerce");
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(sectionLabel(l10n(), AppSection::boutiques), QStringLiteral("Mağazalar"));
    EXPECT_EQ(buildBottomNavItems(l10n())[1].label, "POS");
}

TEST_F(AppSectionsTest, PermissionsDecideSectionsAndBottomBar) {
    struct Case {
        std::initializer_list<const char*> granted;
        AppSection first;
        QList<AppSection> bottom;
    };
    // Without any right the profile remains, as it needs none. With customers.view the first
    // section is customers, yet the bar holds only the profile because customers has no place in
    // it. In the third case the dashboard comes first although pos.access was listed before it:
    // the order is the menu's, not the grant's.
    const Case cases[] = {
        {{}, AppSection::profile, {AppSection::profile}},
        {{"customers.view"}, AppSection::customers, {AppSection::profile}},
        {{"pos.access", "dashboard.view"}, AppSection::dashboard,
         {AppSection::dashboard, AppSection::pos, AppSection::profile}},
        {{"boutiques.manage", "settings.view"}, AppSection::boutiques, {AppSection::boutiques, AppSection::profile}},
    };
    for (const auto& c : cases) {
        grant(c.granted);
        EXPECT_EQ(firstAllowedSection(l10n()), c.first);
        EXPECT_EQ(sectionsOf(visibleBottomNavItems(l10n())), c.bottom);
    }

    grant({"customers.view"});
    // The single right customers.view also opens debts and customer orders.
    for (auto s : {AppSection::customers, AppSection::debts, AppSection::customerOrders, AppSection::profile})
        EXPECT_TRUE(canAccessSection(s)) << toString(s).toStdString();
    EXPECT_FALSE(canAccessSection(AppSection::suppliers));
    EXPECT_TRUE(canAccessModule("anything"));
}

TEST_F(AppSectionsTest, OnlyTrueOrOneGrants) {
    // The map is passed directly because grant() can only write true, and this test needs numbers,
    // texts and false.
    ApiService::instance().applyPermissions(
        QJsonObject{{"sales.view", 1}, {"stock.view", "1"}, {"reports.view", "true"}, {"products.view", false}}, 1,
        false, std::nullopt);
    EXPECT_TRUE(canAccessSection(AppSection::sales));
    EXPECT_FALSE(canAccessSection(AppSection::products));
    // Access rights grant exactly what the map says: texts are not grants.
    EXPECT_FALSE(canAccessSection(AppSection::stock));
    EXPECT_FALSE(canAccessSection(AppSection::reports));
}

TEST_F(AppSectionsTest, BottomIndexFallsBackToFirst) {
    grant({"dashboard.view", "sales.view"});
    // The bar holds dashboard, sales and profile, at 0, 1 and 2. Reports is not in it, so its
    // index falls back to 0.
    const auto items = visibleBottomNavItems(l10n());
    EXPECT_EQ(bottomNavIndexForSection(AppSection::sales, items), 1);
    EXPECT_EQ(bottomNavIndexForSection(AppSection::reports, items), 0);
    EXPECT_EQ(bottomNavIndexForSection(AppSection::profile, items), 2);
}
