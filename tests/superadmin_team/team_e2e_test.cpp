// A support session end to end against the test backend: the support
// operator starts it from the console, works in the tenant home as the
// cashier, quits, and lands back on the console with the journal kept.
#include "app/app_home_screen.h"
#include "app/app_routes.h"
#include "app/auth/auth_welcome_screen.h"
#include "app/kit/list_screen.h"
#include "app/navigation/navigator.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/team/platform_impersonation_screen.h"
#include "superadmin/services/platform_impersonation_api.h"
#include "support/backend_harness.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Looks in the topmost modal route first, so that a sheet's widget wins over one of the same name
// on the page below. Without a route, or when the route lacks the name, the whole tree is
// searched; null when nothing matches.
template <class T = QWidget>
T* teamE2eFind(QWidget* root, const QString& name) {
    if (auto* r = CorvantaModalRoute::topmost(root))
        if (auto* w = r->findChild<T*>(name)) return w;
    return root->findChild<T*>(name);
}

// Signs the client in as an operator and opens the console as the root would.
std::unique_ptr<Navigator> teamE2eConsole(const QString& email) {
    // A process-wide switch. Each test turns the animations on again at its end.
    CorvantaModalRoute::setAnimationsEnabled(false);
    QObject rx;
    std::optional<ApiLoginResult> login;
    // The answer arrives through the event loop, which the wait below keeps running for up to 15
    // seconds. An empty optional afterwards means no answer came at all, as opposed to a refused
    // login.
    ApiService::instance().login(email, kOperatorPassword, {}, &rx, [&](ApiLoginResult r) { login = r; });
    // EXPECT and not ASSERT: the fatal form needs a function returning void. The check that
    // follows returns null instead, and the callers assert on that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.has_value(); }, 15000));
    if (!login || !login->success) {
        ADD_FAILURE() << (login ? login->error.value_or(QString()).toStdString() : std::string("no answer"));
        return nullptr;
    }
    // Applied before the console is pushed, so its pages are built with the operator's role
    // already known.
    ApiService::instance().applyLoginIdentity(login->userType, login->roleSlug);
    auto nav = std::make_unique<Navigator>();
    nav->resize(1280, 720);
    nav->push(AppRoutes::consoleHome());
    nav->show();
    return nav;
}

TEST(TeamEndToEnd, SupportSessionAsTheCashierEndsBackOnTheConsole) {
    // A backend of its own, so no session from another test can disturb the exact count at the
    // end.
    BackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient client(backend.port());
    // A second session beside the app's. It stays an operator throughout and can read the journal
    // while the app is acting as the cashier.
    const QString observer = client.login(kOperator, kOperatorPassword).sessionCookie();
    qint64 enterprise = 0;
    for (const QJsonValue v : client.get("platform-impersonation", {}, observer).data()["filters"].toObject()["enterprises"].toArray())
        if (v.toObject()["name"].toString() == u"Maison Corvanta Démo") enterprise = v.toObject()["id"].toInteger();
    ASSERT_GT(enterprise, 0);
    // The ids are needed because the sheet's buttons carry them in their object names.
    qint64 cashier = 0;
    for (const QJsonValue v : client.get("platform-impersonation", QUrlQuery{{"enterprise_id", QString::number(enterprise)},
                                                                            {"employees_only", "1"}}, observer)
                                  .data()["employees"].toArray())
        if (v.toObject()["email"].toString() == kCashier) cashier = v.toObject()["id"].toInteger();
    ASSERT_GT(cashier, 0);

    connectClientTo(backend.port());
    // The service is a singleton and could hold state from an earlier test in this process.
    PlatformImpersonationApi::instance().resetForTesting();
    auto nav = teamE2eConsole(kSupport);
    ASSERT_TRUE(nav);
    auto* home = nav->findChild<SuperAdminHomeScreen*>();
    ASSERT_NE(home, nullptr);
    home->selectSection(PlatformSection::impersonation);
    auto* sessions = qobject_cast<PlatformImpersonationScreen*>(home->currentPage());
    ASSERT_NE(sessions, nullptr);
    // The list loads asynchronously; waiting for a first row shows that the page has its data
    // before the sheet opens over it.
    QTRY_VERIFY_WITH_TIMEOUT(sessions->list()->model()->count() > 0, 15000);
    sessions->openStart();
    QTRY_VERIFY_WITH_TIMEOUT(teamE2eFind(nav.get(), "impersonationStartFilter"), 5000);
    // Typed in lower case although the name has a capital: the button for the demo enterprise must
    // still be there to be clicked.
    teamE2eFind<QLineEdit>(nav.get(), "impersonationStartFilter")->setText(QStringLiteral("maison"));
    QApplication::processEvents();
    // For enterprise 7 the name would be impersonationStartEnterprise_7.
    teamE2eFind<QAbstractButton>(nav.get(), QStringLiteral("impersonationStartEnterprise_%1").arg(enterprise))->click();
    const QString cashierButton = QStringLiteral("impersonationStartEmployee_%1").arg(cashier);
    // Picking the enterprise brings up its employees, which takes a wait of its own before the
    // button can be used.
    QTRY_VERIFY_WITH_TIMEOUT(teamE2eFind(nav.get(), cashierButton), 15000);
    teamE2eFind<QAbstractButton>(nav.get(), cashierButton)->click();
    QApplication::processEvents();
    teamE2eFind<QPlainTextEdit>(nav.get(), "impersonationStartReason")->setPlainText(QStringLiteral("Ticket 42 vérification caisse"));
    teamE2eFind<QAbstractButton>(nav.get(), "impersonationStartSubmit")->click();

    // The banner marks the arrival in the tenant home. The console's pages must by then be gone
    // from the tree, not merely covered, since a hidden page would still be found.
    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<QLabel*>("supportBannerText"), 20000);
    EXPECT_EQ(nav->findChild<QLabel*>("supportBannerText")->text(), "Mode support — Maison Corvanta Démo (Support Corvanta)");
    EXPECT_EQ(nav->findChild<SuperAdminHomeScreen*>(), nullptr);
    EXPECT_EQ(nav->findChild<PlatformImpersonationScreen*>(), nullptr);
    EXPECT_FALSE(ApiService::instance().isPlatformUser());
    // Checked on the app's own state, so the identity has really changed to the employee picked in
    // the sheet.
    EXPECT_EQ(ApiService::instance().employeeId, cashier);
    // The cashier's rights, nothing of the operator's nor of a manager's.
    EXPECT_TRUE(ApiService::instance().hasPermission(QStringLiteral("pos.access")));
    EXPECT_FALSE(ApiService::instance().hasPermission(QStringLiteral("settings.manage")));
    EXPECT_FALSE(ApiService::instance().canManageRoles);
    saveScreenshot(nav.get(), QStringLiteral("impersonation_tenant_home"));

    nav->findChild<QAbstractButton*>("supportBannerQuit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<SuperAdminHomeScreen*>(), 20000);
    EXPECT_EQ(nav->findChild<AppHomeScreen*>(), nullptr);
    // Back where the operator started the session, not on the dashboard.
    EXPECT_EQ(nav->findChild<SuperAdminHomeScreen*>()->currentSection(), PlatformSection::impersonation);
    // Waited for separately, because the page may be back before the operator's identity is.
    QTRY_VERIFY_WITH_TIMEOUT(ApiService::instance().isPlatformUser(), 15000);
    // A missing role turns into an empty string and fails the comparison instead of throwing.
    EXPECT_EQ(ApiService::instance().roleSlug.value_or(QString()), "support");
    EXPECT_FALSE(ApiService::instance().isImpersonating);

    // Read by the observer, so the result does not rest on what the app believes about its
    // session.
    const auto ended = client.get("platform-impersonation", QUrlQuery{{"q", "Ticket 42"}}, observer).data()["items"].toArray();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].toObject()["status_key"].toString(), "ended");
    EXPECT_FALSE(ended[0].toObject()["duration_label"].toString().isEmpty());
    QStringList steps;
    for (const QJsonValue v : client.get("platform-activity-journal", QUrlQuery{{"q", "Maison Corvanta"}}, observer).data()["items"].toArray())
        steps << v.toObject()["action"].toString();
    EXPECT_TRUE(steps.contains("impersonation_started"));
    EXPECT_TRUE(steps.contains("impersonation_ended"));
    // The navigator goes first: its pages must not outlive the registries, hooks and client
    // connection taken down after it.
    nav.reset();
    CorvantaModalRoute::setAnimationsEnabled(true);
    PlatformScreens::resetForTesting();
    PlatformConsoleHooks::resetForTesting();
    releaseClient();
}

// Signing out from the drawer: the welcome page replaces the console and no
// drawer is left over it; a tap where its entries stood reaches nothing gone.
TEST(TeamEndToEnd, SigningOutFromTheDrawerLeavesNoDrawerOverTheWelcomePage) {
    BackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    connectClientTo(backend.port());
    auto nav = teamE2eConsole(kOperator);
    ASSERT_TRUE(nav);
    auto* home = nav->findChild<SuperAdminHomeScreen*>();
    ASSERT_NE(home, nullptr);
    home->shell()->openDrawer();
    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<QAbstractButton*>("platformDrawerLogout"), 5000);
    // The entry's name ends in the numeric value of its section, so it follows the enum if that is
    // reordered.
    const QString entry = QStringLiteral("platformNav_%1").arg(static_cast<int>(PlatformSection::enterprises));
    // Proves that the entry exists under this name while the drawer is open; otherwise finding
    // none later would mean nothing.
    ASSERT_NE(nav->findChild<QAbstractButton*>(entry), nullptr);
    nav->findChild<QAbstractButton*>("platformDrawerLogout")->click();
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaModalRoute::topmost(nav.get()), 5000);
    // Logging out asks for confirmation in a modal route. Closing that route with true gives the
    // positive answer without naming its button.
    CorvantaModalRoute::topmost(nav.get())->close(true);
    // Both conditions are needed, as the welcome page may appear while the console still awaits
    // its deletion.
    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<AuthWelcomeScreen*>() && !nav->findChild<SuperAdminHomeScreen*>(), 15000);
    QApplication::processEvents();
    // Whatever is still there is tapped, as an operator would.
    if (auto* leftover = nav->findChild<QAbstractButton*>(entry)) leftover->click();
    QApplication::processEvents();
    EXPECT_EQ(nav->findChild<PlatformDrawer*>(), nullptr) << "the drawer went with the console";
    EXPECT_EQ(nav->findChild<SuperAdminHomeScreen*>(), nullptr);
    EXPECT_NE(nav->findChild<AuthWelcomeScreen*>(), nullptr);
    nav.reset();
    CorvantaModalRoute::setAnimationsEnabled(true);
    PlatformScreens::resetForTesting();
    PlatformConsoleHooks::resetForTesting();
    releaseClient();
}

} // namespace
