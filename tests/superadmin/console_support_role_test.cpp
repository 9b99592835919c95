// The console as a support operator and as a super administrator uses it,
// against the real test backend: the reserved actions are not offered to
// support, the drawer names the role held, and the language of the console
// settings changes and stays.
#include "app/kit/card_column.h"
#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_list_model.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_security_tab.h"
#include "superadmin/pages/operations/platform_config_screen.h"
#include "superadmin/pages/operations/platform_settings_screen.h"
#include "superadmin/pages/team/storage/platform_storage_screen.h"
#include "superadmin/platform_screens.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/services/platform_team_api.h"
#include "support/backend_harness.h"
#include "support/console_on_backend.h"
#include "app/kit/card_column.h"
#include "support/gtest_qtry.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {


// Signs in to the console as one operator, walks its screens and records what is offered there, so
// that two role tests can compare the same walk. A test has to sign in first, since SetUp does
// nothing here. offered() then goes through the drawer, an enterprise and its sheets, a tenant's
// files, the lists and the settings, and returns an Offered record. It works on the inherited home
// and window, so it closes a sheet before opening the next screen. The language test raises
// storedLanguageChanged, which tells TearDown to put French back in the operator's profile.
class ConsoleRoles : public ConsoleOnBackend {
protected:
    // Each test signs in as the operator it tries.
    void SetUp() override {}
    void TearDown() override {
        // The backend is the suite's: a language saved to an operator's profile
        // is given back, or the next sign-in would open the console in it.
        if (storedLanguageChanged) {
            // The reply arrives through the event loop and writes to the local above it, so the
            // wait below must run before this block ends.
            QObject rx;
            std::optional<ApiActionResult> restored;
            PlatformProfileUpdate update;
            update.locale = QStringLiteral("fr_FR");
            PlatformProfileApi::instance().updateProfile(update, &rx, [&](ApiActionResult r) { restored = r; });
            EXPECT_TRUE(QTest::qWaitFor([&] { return restored.has_value(); }, 10000));
            // The first operand keeps an empty optional from being dereferenced when no reply came
            // in time.
            EXPECT_TRUE(restored && restored->success);
        }
        // The profile is restored before the base class takes its part down, because the request
        // needs the session the test signed in with.
        ConsoleOnBackend::TearDown();
        // The controller is shared by the whole process. It goes back to French after every test
        // of this fixture, since lookups such as "Propriétaire" in offered() compare French text.
        LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"));
    }
    // Finds an enterprise's id by asking the backend for the name and then comparing names
    // exactly, as a search may return near matches too. The result is 0 when the read fails or no
    // returned item bears the name; with duplicates the last one wins.
    qint64 enterpriseNamed(const QString& name) {
        qint64 id = 0;
        bool done = false;
        PlatformEnterprisesQuery q;
        q.q = name;
        PlatformEnterprisesApi::instance().fetchList(q, window.get(), [&](PlatformRead<PlatformListResult> r) {
            if (r.ok())
                for (const QJsonObject& e : r.data->items)
                    if (e.value("name").toString() == name) id = e.value("id").toInteger();
            // Set on failure as well, so that a refused read ends the wait at once and gives 0
            // instead of running into the timeout.
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return id;
    }
    // What the drawer's header and the reserved actions show for the role signed in.
    struct Offered {
        QString drawerRole;
        // The flags start as false, so a control that was not found counts as not offered. A
        // screen that failed to load would look the same, which is why offered() also expects a
        // sign that each screen was built.
        bool hardDelete = false;
        bool planDelete = false;
        bool mailGroupEdit = false;
        bool planCreate = false;
        bool planEdit = false;
        bool referentialDelete = false;
        bool employeePassword = false;
        bool tenantFileDelete = false;
        // Sorted by offered(), so the tiles' order on the page does not matter to the tests.
        QStringList settingsGroups;      // the hub's group tiles, each opening its edit sheet
        bool teamCreate = false;         // "+ Nouveau membre"
        bool employeeEmailEditable = false;
        bool ownerRoleOffered = false;   // on another employee's sheet
        bool signInPolicyEditable = false; // the enterprise's security tab
    };
    // Whether a widget of that name shows in any window once the sheet is built.
    static bool shownAnywhere(const QString& name) {
        // A sheet may live in a window of its own, so the search is not limited to the test's
        // window. isVisible() also requires the ancestors to be shown, which leaves out widgets of
        // a closed sheet that still exist.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible()) return true;
        return false;
    }
    // Walks the console once and returns what it saw. It returns a value, so gtest's ASSERT macros
    // cannot be used in it: a failed EXPECT is recorded and the walk goes on, hence the null
    // checks before the pointers are used.
    Offered offered() {
        Offered o;
        home->shell()->openDrawer();
        QLabel* role = nullptr;
        // The predicate also assigns the pointer, so after a successful wait role is the label
        // that was found.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (role = window->findChild<QLabel*>("platformDrawerRole")) != nullptr; }, 5000));
        if (role) o.drawerRole = role->text();
        if (home->shell()->drawer()) home->shell()->drawer()->close();

        EnterpriseDetailScreen* detail = nullptr;
        const qint64 id = enterpriseNamed(QStringLiteral("Boulangerie Lefèvre"));
        EXPECT_GT(id, 0);
        detail = EnterpriseDetailScreen::open(home, id, [](std::optional<bool>) {});
        // The soft delete button is the sign that the actions have been built. Without this wait,
        // a missing hard delete button could just mean that the page is still loading.
        EXPECT_TRUE(QTest::qWaitFor([&] { return detail->findChild<QPushButton*>("enterpriseAction_soft_delete") != nullptr; }, 10000));
        o.hardDelete = detail->findChild<QPushButton*>("enterpriseAction_hard_delete") != nullptr;
        // An employee's sheet: setting the password is offered or not.
        if (detail->detail() && !detail->detail()->employees.isEmpty()) {
            const QJsonObject employee = detail->detail()->employees.first();
            detail->openEmployee(employee.value("id").toInteger(), employee);
            // employeeNotify shows that the sheet is built, so the absence of the password button
            // right after it has a meaning.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownAnywhere("employeeNotify"); }, 10000));
            o.employeePassword = shownAnywhere("employeeResetPassword");
            // The field is there for both roles; what differs is whether it is read-only. Hidden
            // fields of that name are skipped.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QLineEdit* e : top->findChildren<QLineEdit*>("employeeEmail"))
                    if (e->isVisible()) o.employeeEmailEditable = !e->isReadOnly();
            if (auto* r = CorvantaModalRoute::topmost(window.get())) r->closeWithoutValue();
            // Gives the event loop a turn so the closing can finish. The next sheet is awaited by
            // the same employeeNotify name, and a sheet still on screen would satisfy that wait
            // too early.
            QTest::qWait(0);
        }
        // A new employee's sheet: the roles it offers.
        if (detail->detail()) {
            // The id 0 with no record opens the sheet for a new employee, where the role list is
            // read.
            detail->openEmployee(0, std::nullopt);
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownAnywhere("employeeNotify"); }, 10000));
            // findText() gives -1 when the entry is missing, so 0 or more means the owner role is
            // in the list. A disabled list does not count, as nothing can be chosen in it.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QComboBox* c : top->findChildren<QComboBox*>("employeeRole"))
                    if (c->isVisible() && c->isEnabled()) o.ownerRoleOffered = o.ownerRoleOffered || c->findText(QStringLiteral("Propriétaire")) >= 0;
            if (auto* r = CorvantaModalRoute::topmost(window.get())) r->closeWithoutValue();
            QTest::qWait(0);
        }
        PageStack::pop(detail);
        {
            // The tab is built on its own with a default policy and is not shown, so the check
            // rests on isEnabled() and on the save button existing, not on visibility.
            EnterpriseSecurityTab security(id, QStringLiteral("Boulangerie Lefèvre"), SecurityPolicy{}, {});
            auto* otp = security.findChild<QWidget*>(QStringLiteral("security_login_otp_required"));
            EXPECT_TRUE(otp);
            o.signInPolicyEditable = otp && otp->isEnabled() && security.findChild<QWidget*>(QStringLiteral("securitySave"));
        }

        home->selectSection(PlatformSection::platformUsers);
        ListScreenBase* team = nullptr;
        // The page is looked up again on every turn, because it may not exist yet just after the
        // section was selected. Waiting for the loading to end keeps the check below from reading
        // a half-built screen.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            team = home->currentPage() ? home->currentPage()->findChild<ListScreenBase*>() : nullptr;
            return team && !team->controller()->isLoading();
        }, 10000));
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        o.teamCreate = team && team->findChild<QWidget*>("platformUsersCreate") && !team->findChild<QWidget*>("platformUsersCreate")->isHidden();

        // A tenant's stored files.
        const qint64 withFiles = enterpriseNamed(QStringLiteral("Maison Corvanta Démo"));
        StorageEnterpriseDetailSheet::open(home, withFiles, QJsonObject{{"enterprise_id", withFiles}, {"name", "Maison Corvanta Démo"}}, {}, [] {});
        // The delete button belongs to a listed file, so a first file must be on screen before its
        // absence says anything.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownAnywhere("storageFile_0"); }, 10000)) << "the tenant's files are listed";
        o.tenantFileDelete = shownAnywhere("storageFileDelete");
        if (auto* r = CorvantaModalRoute::topmost(window.get())) r->closeWithoutValue();
        QTest::qWait(0);

        home->selectSection(PlatformSection::subscriptionPlans);
        ListScreenBase* plans = nullptr;
        // A row is required as well as the end of loading, since the actions are read from the
        // first row's card.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            plans = home->currentPage()->findChild<ListScreenBase*>();
            return plans && !plans->controller()->isLoading() && plans->rowCount() > 0;
        }, 10000));
        // The actions come from the model's card data, not from widgets. One row is enough here:
        // its action keys are compared with "delete" and "edit", and a single match sets the flag.
        if (plans && plans->rowCount() > 0)
            for (const CardAction& a : plans->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>().actions) {
                o.planDelete = o.planDelete || a.key == u"delete";
                o.planEdit = o.planEdit || a.key == u"edit";
            }
        o.planCreate = plans && plans->findChild<QWidget*>("plansCreate") && !plans->findChild<QWidget*>("plansCreate")->isHidden();

        home->selectSection(PlatformSection::currenciesCountries);
        ListScreenBase* refs = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            refs = home->currentPage()->findChild<ListScreenBase*>();
            return refs && !refs->controller()->isLoading() && refs->rowCount() > 0;
        }, 10000));
        if (refs && refs->rowCount() > 0)
            for (const CardAction& a : refs->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>().actions)
                o.referentialDelete = o.referentialDelete || a.key == u"delete";

        home->selectSection(PlatformSection::platformConfig);
        // The settings page holds the full catalogue of keys behind its own entry.
        auto* settings = qobject_cast<PlatformSettingsScreen*>(home->currentPage());
        EXPECT_NE(settings, nullptr);
        if (settings) {
            // Cards in the left column show that the settings have arrived; both columns are then
            // read into one list.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                auto* left = settings->findChild<CardColumn*>("platformSettingsGroupsLeft");
                return left && left->count() > 0;
            }, 10000));
            for (const char* column : {"platformSettingsGroupsLeft", "platformSettingsGroupsRight"})
                if (auto* c = settings->findChild<CardColumn*>(column))
                    for (int i = 0; i < c->count(); ++i) o.settingsGroups << c->cardAt(i).title;
            // With the titles sorted, moving a tile from one column to the other does not change
            // the result.
            o.settingsGroups.sort();
        }
        if (settings) settings->showCatalog(true);
        PlatformConfigScreen* config = settings ? settings->findChild<PlatformConfigScreen*>() : nullptr;
        EXPECT_NE(config, nullptr);
        if (config) {
            // The group's button shows once its rows have come; branding holds no secret.
            auto groupEditShown = [&](const QString& group) {
                // Filters the catalogue to one group and tells whether its edit button is shown.
                // It connects before setting the filter, so that rows arriving at once are not
                // missed.
                FilterValues f;
                f.set(QStringLiteral("config_group"), group);
                bool shown = false;
                // The slot writes to a local of this call. The single shot drops the connection
                // after the first signal, so the rows of a later group do not write to a variable
                // that is gone.
                QObject::connect(config->list(), &ListScreenBase::rowsShown, config, [&] {
                    shown = true;
                }, Qt::SingleShotConnection);
                config->list()->setFilterValues(f);
                EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000)) << group.toStdString();
                auto* edit = config->findChild<QPushButton*>("platformConfigGroupEdit");
                return edit && !edit->isHidden();
            };
            // Branding is expected to be editable for both roles. This proves that the button can
            // be found, so a false result for mail comes from the group and not from a wrong
            // lookup.
            EXPECT_TRUE(groupEditShown(QStringLiteral("branding")));
            o.mailGroupEdit = groupEditShown(QStringLiteral("mail"));
        }
        return o;
    }
    // Gtest builds a new fixture object for each test, so the flag is false again unless the
    // running test sets it.
    bool storedLanguageChanged = false;
};

TEST_F(ConsoleRoles, SupportIsOfferedNoIrreversibleActionAndTheDrawerNamesTheRole) {
    signIn(kSupport);
    const Offered o = offered();
    EXPECT_EQ(o.drawerRole, "Support · Pilotage SaaS");
    // The reserved actions, as the backend refuses them to support (the backend's own table holds the same rows).
    EXPECT_FALSE(o.hardDelete);
    EXPECT_FALSE(o.planDelete);
    EXPECT_FALSE(o.mailGroupEdit);
    EXPECT_FALSE(o.planCreate);
    EXPECT_FALSE(o.planEdit);
    EXPECT_FALSE(o.referentialDelete);
    EXPECT_FALSE(o.employeePassword);
    EXPECT_FALSE(o.tenantFileDelete);
    EXPECT_FALSE(o.teamCreate);
    EXPECT_FALSE(o.signInPolicyEditable) << "the company's sign-in policy is not support's";
    EXPECT_FALSE(o.employeeEmailEditable) << "an employee's sign-in e-mail is not support's";
    EXPECT_FALSE(o.ownerRoleOffered) << "no role beyond the managers' rights";
    // An exact comparison, in the sorted order offered() gives: one more group for support fails
    // the test.
    EXPECT_EQ(o.settingsGroups, (QStringList{"Branding", "Général"})) << "no mail or integrations sheet";
    saveScreenshot(window.get(), "console_support_config");
}

// The counterpart of the support test. It proves that the names searched for do exist, so the
// false values there are not due to a mistyped or renamed widget.
TEST_F(ConsoleRoles, TheSuperAdministratorIsOfferedThemAll) {
    signIn(kOperator);
    const Offered o = offered();
    EXPECT_EQ(o.drawerRole, "Super Admin · Pilotage SaaS");
    EXPECT_TRUE(o.hardDelete);
    EXPECT_TRUE(o.planDelete);
    EXPECT_TRUE(o.mailGroupEdit);
    EXPECT_TRUE(o.planCreate);
    EXPECT_TRUE(o.planEdit);
    EXPECT_TRUE(o.referentialDelete);
    EXPECT_TRUE(o.employeePassword);
    EXPECT_TRUE(o.tenantFileDelete);
    EXPECT_TRUE(o.teamCreate);
    EXPECT_TRUE(o.signInPolicyEditable);
    EXPECT_TRUE(o.employeeEmailEditable);
    EXPECT_TRUE(o.ownerRoleOffered);
    // Only the number is compared: four groups against the two that support gets.
    EXPECT_EQ(o.settingsGroups.size(), 4);
}

TEST_F(ConsoleRoles, TheConsoleSettingsLanguageChangesAndStays) {
    signIn(kSupport);
    // Raised before the first switch, so TearDown restores French even when an assertion ends the
    // test halfway.
    storedLanguageChanged = true;
    PlatformSettingsScreen page([](PlatformSection) {});
    page.resize(1280, 720);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
    // Neither language is the French the test starts from, and the two differ, so both passes make
    // a real change. Turkish comes last and is what the second page must show.
    for (const QString& code : {QStringLiteral("en_US"), QStringLiteral("tr_TR")}) {
        auto* preferences = page.findChild<CardColumn*>("platformSettingsPreferences");
        ASSERT_NE(preferences, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(preferences->isVisible(), 5000);
        clickRow(preferences, 0);
        QWidget* choice = nullptr;
        // The picker may be in the page's window or in an active window of its own; the second
        // place is tried when the first has no such tile.
        QTRY_VERIFY_WITH_TIMEOUT((choice = page.window()->findChild<QWidget*>("localeTile_" + code)) != nullptr ||
                                     (choice = QApplication::activeWindow() ? QApplication::activeWindow()->findChild<QWidget*>("localeTile_" + code)
                                                                            : nullptr) != nullptr,
                                 5000);
        QTest::mouseClick(choice, Qt::LeftButton, {}, choice->rect().center());
        // The save answered (its spinner gone) and the language stayed.
        const auto spinning = [&] {
            for (auto* ring : page.findChildren<CorvantaProgressRing*>())
                if (ring->isVisible()) return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSavingLocale() && !spinning(), 10000);
        // The tile shows the first two letters in capitals: "en_US" gives "EN" and "tr_TR" gives
        // "TR".
        EXPECT_EQ(preferences->cardAt(0).trailing, code.left(2).toUpper()) << "the tile shows the language saved";
        // Checked once the save is over, because a language put back after the reply would go
        // unnoticed right after the click.
        EXPECT_EQ(LocaleController::instance().apiLocaleCode(), code) << "switched back";
    }
    // A second page, built after the switches, must come up in Turkish too once it has loaded its
    // own data.
    PlatformSettingsScreen again([](PlatformSection) {});
    again.show();
    QTRY_VERIFY_WITH_TIMEOUT(!again.isLoading(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(again.findChild<QWidget*>("platformSettingsHero")->findChild<CorvantaText*>("platformSettingsHeroTitle")->text(),
                              QString("Ayarlar"), 5000);
}

} // namespace
