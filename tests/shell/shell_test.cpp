// The session gate, the tenant home and its shell, driven like a user would.
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/registry/screen_registry.h"
#include "app/registry/leaving_warning.h"
#include "app/widgets/corvanta_box.h"
#include "api/api_fixture.h"

#include "app/app_home_screen.h"
#include "app/app_service_hooks.h"
#include "app/corvanta_splash_screen.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "app/auth/auth_glass_card.h"
#include "app/auth/auth_welcome_screen.h"
#include "app/navigation/app_drawer.h"
#include "app/registry/app_permissions.h"
#include "app/navigation/app_shell.h"
#include "app/pages/stand_in_pages.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "app/session_gate.h"
#include "app/widgets/adaptive/adaptive_auth_background.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "core/prefs/preferences.h"
#include "main.h"
#include "support/accessible_walk.h"
#include "support/page_styling_probe.h"
#include "support/screenshot.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
QJsonObject identity(QJsonObject permissions, QJsonObject extra = {}) {
    QJsonObject o{{"logged_in", true},          {"user_type", "employee"}, {"enterprise_name", "Boutique Lumière"},
                  {"enterprise_id", 12},         {"employee_id", 34},       {"role_slug", "manager"},
                  {"permissions", permissions}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

QJsonObject allPermissions() {
    QJsonObject p;
    for (const char* k : {"dashboard.view", "pos.access", "expenses.manage", "sales.view", "purchases.view",
                          "products.view", "categories.manage", "brands.manage", "stock.view", "stock.manage",
                          "alerts.view", "customers.view", "suppliers.view", "invoices.view", "accounting.view",
                          "reports.view", "activity.view", "boutiques.manage", "employees.view", "support.view",
                          "settings.view"})
        p.insert(QString::fromLatin1(k), true);
    return p;
}

QStringList visibleTiles(QWidget* root) {
    QStringList out;
    for (auto* w : root->findChildren<QWidget*>()) {
        if (w->objectName().startsWith("navTile_") && w->isVisibleTo(root->window())) out << w->objectName().mid(8);
    }
    out.sort();
    return out;
}
} // namespace

class ShellTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        AppServiceHooks::resetForTesting();
        SessionPersistenceScope::setRetryDelayForTesting(40);
        AppShell::badgeRefreshIntervalMs() = 180000;
    }
    void TearDown() override {
        delete app;
        app = nullptr;
        AppShell::badgeRefreshIntervalMs() = 180000;
        SessionPersistenceScope::setRetryDelayForTesting(400);
        ApiFixture::TearDown();
    }
    void scriptIdentity(QJsonObject permissions, QJsonObject extra = {}, int unread = 0) {
        backend.on("GET", "/api/auth-me.php", FakeResponse::json(identity(permissions, extra)));
        backend.on("GET", "/api/notifications-crud.php",
                   FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", unread}}}}));
        backend.on("GET", "/api/parametres-entreprise.php",
                   FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{}}}));
        backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    }
    // The application as it starts, with a stored session.
    void start(QSize size) {
        withStoredCookie();
        app = new CorvantaApp;
        app->resize(size);
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app));
    }
    AppHomeScreen* waitForHome() {
        AppHomeScreen* home = nullptr;
        QTest::qWaitFor([&] {
            home = app->findChild<AppHomeScreen*>();
            return home && home->ready();
        }, 8000);
        return home && home->ready() ? home : nullptr;
    }
    CorvantaApp* app = nullptr;
};

TEST_F(ShellTest, GateLeadsToWelcomeHomeOrConsole) {
    // No stored session: the check fails without asking, welcome.
    app = new CorvantaApp;
    app->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<AuthWelcomeScreen*>() != nullptr; }, 8000));
    EXPECT_EQ(app->findChild<AppHomeScreen*>(), nullptr);
    delete app;
    app = nullptr;

    // A failing backend: welcome, never a crash.
    backend.on("GET", "/api/auth-me.php", FakeResponse::raw("<html>oops</html>", "text/html", 500));
    withStoredCookie();
    restartClient();
    app = new CorvantaApp;
    app->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<AuthWelcomeScreen*>() != nullptr; }, 8000));
    delete app;
    app = nullptr;

    // A platform user: the console.
    backend.on("GET", "/api/auth-me.php",
               FakeResponse::json(identity({}, {{"user_type", "platform_user"}, {"role_slug", "super_admin"}})));
    restartClient();
    app = new CorvantaApp;
    app->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<SuperAdminHomeScreen*>() != nullptr; }, 8000));
    // Its sign-out leads back to the welcome screen.
    backend.on("POST", "/api/logout.php", FakeResponse::json(QJsonObject{{"success", true}}));
    app->findChild<SuperAdminHomeScreen*>()->handleLogout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("confirmButton") != nullptr; }, 8000));
    QTest::mouseClick(app->findChild<QWidget*>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<AuthWelcomeScreen*>() != nullptr; }, 8000));
    EXPECT_FALSE(backend.requestsTo("/api/logout.php").isEmpty());
    delete app;
    app = nullptr;
    withStoredCookie(); // the sign-out forgot the session

    // A tenant employee: the home, and one check only even across a language change.
    scriptIdentity(allPermissions());
    restartClient();
    backend.clearRequests();
    app = new CorvantaApp;
    app->show();
    LocaleController::instance().setFromApiCode("en_US", false);
    ASSERT_NE(waitForHome(), nullptr);
    EXPECT_EQ(waitForHome()->currentSection(), AppSection::dashboard);
}

TEST_F(ShellTest, StartUpWaitsForNothingAndPollsNotificationsOnceTheWindowIsShown) {
    // A backend that answers slowly: before, the start-up waited here for the
    // first notification poll, so the first frame came only after it.
    scriptIdentity(allPermissions());
    backend.on("GET", "/api/notifications-crud.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"items", QJsonArray{}}}}}).after(1500));
    withStoredCookie();
    DesktopNotificationPollService::instance().resetForTesting();
    app = corvantaMain();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(backend.requestsTo("/api/notifications-crud.php").isEmpty()) << "polled before the first frame";
    EXPECT_NE(app->findChild<CorvantaSplashScreen*>(), nullptr) << "the splash is the first screen";
    // The stored session (the keyring) is read once the splash is on screen, not before.
    QCoreApplication::processEvents();
    ASSERT_NE(app->findChild<SessionGate*>(), nullptr);
    EXPECT_FALSE(app->findChild<SessionGate*>()->checkStarted()) << "the session was read before the first frame";
    EXPECT_TRUE(backend.requestsTo("/api/auth-me.php").isEmpty());
    app->resize(1280, 720);
    app->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app));
    // Then the signed-in user goes from the splash to the home, never by the sign-in page.
    ASSERT_NE(waitForHome(), nullptr);
    EXPECT_EQ(app->findChild<AuthWelcomeScreen*>(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !backend.requestsTo("/api/notifications-crud.php").isEmpty(); }, 8000));
    DesktopNotificationPollService::instance().resetForTesting();
}

TEST_F(ShellTest, OnlyAllowedSectionsShowInSidebarDrawerAndBottomBar) {
    scriptIdentity(QJsonObject{{"sales.view", true}, {"products.view", 1}});
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    // No dashboard permission: the first allowed entry, without a message.
    EXPECT_EQ(home->currentSection(), AppSection::sales);
    EXPECT_EQ(CorvantaSnackBar::current(app), nullptr);
    EXPECT_TRUE(home->shell()->isExpandedLayout());
    EXPECT_EQ(visibleTiles(app), (QStringList{"products", "profile", "sales"}));
    // No group header for groups with nothing allowed.
    EXPECT_EQ(app->findChild<QWidget*>("navGroup_relations"), nullptr);
    // The sidebar has no bottom bar: the profile is its last entry.
    QTest::mouseClick(app->findChild<QWidget*>("navTile_profile"), Qt::LeftButton);
    EXPECT_EQ(home->currentSection(), AppSection::profile);
    home->selectSection(AppSection::sales);

    app->resize(800, 600);
    QTRY_VERIFY(!home->shell()->isExpandedLayout());
    QList<AppSection> bottom;
    for (const auto& i : home->shell()->bottomItems()) bottom << i.section;
    EXPECT_EQ(bottom, (QList<AppSection>{AppSection::sales, AppSection::products, AppSection::profile}));
    QTest::mouseClick(app->findChild<QWidget*>("appBarMenu"), Qt::LeftButton);
    auto* drawer = CorvantaAppDrawer::openIn(app);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(visibleTiles(drawer), (QStringList{"products", "profile", "sales"}));
    // Picking a section closes the drawer first.
    QTest::mouseClick(drawer->findChild<QWidget*>("navTile_products"), Qt::LeftButton);
    EXPECT_EQ(home->currentSection(), AppSection::products);
    EXPECT_EQ(CorvantaAppDrawer::openIn(app), nullptr);
}

TEST_F(ShellTest, WithdrawnSectionGivesWayWithTheMessage) {
    LocaleController::instance().setFromApiCode("en_US", false);
    scriptIdentity(allPermissions());
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    ApiService::instance().applyPermissions(QJsonObject{{"customers.view", true}}, 34, false, std::nullopt);
    home->selectSection(AppSection::reports);
    EXPECT_EQ(home->currentSection(), AppSection::customers);
    ASSERT_NE(CorvantaSnackBar::current(app), nullptr);
    EXPECT_EQ(CorvantaSnackBar::current(app)->text(), "Access not allowed for your role");

    // Resuming a sale needs the point of sale.
    home->resumePendingSaleAtPos(42);
    EXPECT_EQ(home->currentSection(), AppSection::customers);
    EXPECT_EQ(CorvantaSnackBar::current(app)->text(), "POS access not allowed for your role");
    EXPECT_EQ(CorvantaSnackBar::current(app)->durationMs(), 4000);
    ApiService::instance().applyPermissions(QJsonObject{{"pos.access", true}}, 34, false, std::nullopt);
    home->resumePendingSaleAtPos(42);
    EXPECT_EQ(home->currentSection(), AppSection::pos);
    EXPECT_EQ(home->pendingSale(), 42);
    home->resumePendingSaleAtPos(0);
    EXPECT_FALSE(home->pendingSale().has_value());
    ASSERT_TRUE(ScreenRegistry::has(Routes::resumeHeldSale));
}

TEST_F(ShellTest, BadgeFollowsUnreadCountAndRefreshesOnTimer) {
    AppShell::badgeRefreshIntervalMs() = 150;
    scriptIdentity(allPermissions(), {}, 3);
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    auto* badge = app->findChild<QWidget*>("unreadBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 3; }, 4000));
    EXPECT_TRUE(home->shell()->alertsBannerShown());

    backend.on("GET", "/api/notifications-crud.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", 120}}}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 120; }, 4000));
    EXPECT_EQ(AppShell::badgeText(120), "99+");
    EXPECT_EQ(AppShell::badgeText(99), "99");
    EXPECT_EQ(AppShell::badgeText(0), "");

    // Dismissal hides the banner until the count rises above it.
    home->shell()->dismissAlertsBanner();
    EXPECT_FALSE(home->shell()->alertsBannerShown());
    EXPECT_EQ(Preferences::instance().getInt("corvanta_alerts_banner_dismissed_count").value_or(0), 120);
    backend.on("GET", "/api/notifications-crud.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", 0}}}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 0; }, 4000));
    EXPECT_FALSE(Preferences::instance().contains("corvanta_alerts_banner_dismissed_count"));
}

TEST_F(ShellTest, AlertsBannerNeedsTheAlertsPermission) {
    QJsonObject p = allPermissions();
    p.remove("alerts.view");
    scriptIdentity(p, {}, 5);
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 5; }, 4000));
    EXPECT_FALSE(home->shell()->alertsBannerShown());
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(AppShell::alertsBannerText(1), "1 unread alert");
    EXPECT_EQ(AppShell::alertsBannerText(100), "100 unread alerts");
}

TEST_F(ShellTest, SidebarCollapsesAndRemembersAcrossRestarts) {
    scriptIdentity(allPermissions());
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    auto* box = app->findChild<QWidget*>("sidebarBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), 280);
    QTest::mouseClick(app->findChild<QWidget*>("appBarMenu"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->width() == 72; }, 3000));
    EXPECT_EQ(Preferences::instance().getBool("corvanta_sidebar_expanded"), false);
    EXPECT_EQ(app->findChild<QWidget*>("appBarMenu")->toolTip(), "Afficher le menu");

    delete app;
    app = nullptr;
    restartClient();
    start({1280, 720});
    home = waitForHome();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->shell()->sidebarExpanded());
    EXPECT_EQ(app->findChild<QWidget*>("sidebarBox")->width(), 72);
}

TEST_F(ShellTest, LanguageChangeRetranslatesInPlace) {
    scriptIdentity(allPermissions(), {}, 2);
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    QWidget* shellBefore = home->shell();
    // A section without a page of its own shows the stand-in, which titles itself with the section's name.
    ScreenRegistry::section(AppSection::hrMarketing, nullptr);
    home->selectSection(AppSection::hrMarketing);
    auto* title = app->findChild<QLabel*>("sectionTitle");
    ASSERT_NE(title, nullptr);
    const QString french = title->text();
    EXPECT_EQ(french, sectionLabel(AppLocalizations::current(), AppSection::hrMarketing));
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(title->text(), sectionLabel(AppLocalizations::current(), AppSection::hrMarketing));
    EXPECT_NE(title->text(), french);
    EXPECT_EQ(home->shell(), shellBefore);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* groupLabel = app->findChild<QLabel*>("navGroup_relations");
    ASSERT_NE(groupLabel, nullptr);
    EXPECT_EQ(groupLabel->text(), QStringLiteral("İLIŞKILER"));
}

TEST_F(ShellTest, BannersShowAndClose) {
    scriptIdentity(allPermissions(), {{"is_impersonating", true}, {"impersonator_name", "Ops"},
                                      {"shop_assignment_message", "Aucune boutique assignée"}});
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    ApiService::instance().isImpersonating = true;
    ApiService::instance().impersonatorName = QStringLiteral("Ops");
    ApiService::instance().shopAssignmentMessage = QStringLiteral("Aucune boutique assignée");
    home->selectSection(AppSection::sales);
    auto* support = app->findChild<QLabel*>("supportBannerText");
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->text(), QStringLiteral("Mode support — Boutique Lumière (Ops)"));
    auto* close = app->findChild<QWidget*>("assignmentBannerClose");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(ApiService::instance().shopAssignmentMessage.has_value());
    QTRY_COMPARE(app->findChild<QWidget*>("assignmentBannerClose"), nullptr);
    EXPECT_NE(app->findChild<QLabel*>("supportBannerText"), nullptr);
}

TEST_F(ShellTest, SupportBannerQuitEndsTheSupportSessionThroughItsRoute) {
    scriptIdentity(allPermissions(), {{"is_impersonating", true}, {"impersonator_name", "Ops"}});
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    ApiService::instance().isImpersonating = true;
    home->selectSection(AppSection::sales);
    auto quit = [&] {
        auto* button = app->findChild<QWidget*>("supportBannerQuit");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    auto snack = [&] { return CorvantaSnackBar::current(app) ? CorvantaSnackBar::current(app)->text() : QString(); };
    // The console's end action is installed: a refusal is shown and the home stays.
    backend.on("POST", "/api/platform-impersonation.php",
               FakeResponse::json(QJsonObject{{"success", false}, {"error", "Aucune session support en cours"}}, 404));
    quit();
    QTRY_COMPARE_WITH_TIMEOUT(snack(), QStringLiteral("Aucune session support en cours"), 5000);
    EXPECT_NE(app->findChild<AppHomeScreen*>(), nullptr);

    struct Answer {
        bool ok;
        QString text;
    };
    std::optional<Answer> answer = Answer{false, "Session support introuvable"};
    int runs = 0;
    ScreenRegistry::route(Routes::endImpersonation, ScreenRegistry::Handler<EndImpersonationRequest>(
                                                        [&](QWidget*, const EndImpersonationRequest& r, RouteDone) {
                                                            ++runs;
                                                            r.finished(answer->ok, answer->text);
                                                        }));
    quit();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(snack(), "Session support introuvable");
    EXPECT_EQ(app->findChild<SuperAdminHomeScreen*>(), nullptr);

    answer = Answer{true, {}};
    quit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<SuperAdminHomeScreen*>() != nullptr; }, 8000));
    EXPECT_EQ(snack(), "Retour Super Admin");
}

TEST_F(ShellTest, ScreenshotsAtBothSizesInFrenchAndTurkish) {
    scriptIdentity(allPermissions(), {}, 4);
    for (const char* lang : {"fr_FR", "tr_TR"}) {
        LocaleController::instance().setFromApiCode(lang, false);
        for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            restartClient();
            start(size);
            auto* home = waitForHome();
            ASSERT_NE(home, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 4; }, 8000));
            const QString name = QStringLiteral("shell_%1_%2x%3").arg(lang).arg(size.width()).arg(size.height());
            EXPECT_FALSE(saveScreenshot(app, name).isEmpty());
            if (size.width() < 960) {
                QTest::mouseClick(app->findChild<QWidget*>("appBarMenu"), Qt::LeftButton);
                // Shot once the drawer has slid fully in.
                QTRY_VERIFY(CorvantaAppDrawer::openIn(app) && CorvantaAppDrawer::openIn(app)->findChild<CorvantaAppDrawerPanel*>() &&
                            CorvantaAppDrawer::openIn(app)->findChild<CorvantaAppDrawerPanel*>()->pos().x() == 0);
                saveScreenshot(app, name + "_drawer");
            }
            delete app;
            app = nullptr;
        }
    }
}

// A dashboard the backend does not answer shows its error with the neutral
// cloud it asks for, not the danger-toned alert's colour: built apart and
// moved into the home, its state was styled again and lost that colour.
TEST_F(ShellTest, ADashboardOutOfReachShowsItsNeutralCloud) {
    scriptIdentity(allPermissions(), {}, 0);
    start(QSize(1280, 720));
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    QWidget* error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (error = app->findChild<QWidget*>("dashboardLoadError")) && error->isVisible(); }, 8000));
    QLabel* cloud = nullptr;
    for (QLabel* l : error->findChildren<QLabel*>())
        if (l->property("glyph").toUInt() == uint(LucideIcons::cloudOff)) cloud = l;
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->palette().color(QPalette::WindowText), CorvantaRole::color(CorvantaPalette::slate400));
}

TEST(DrawerWidthTest, FollowsTheWindow) {
    const std::pair<double, double> cases[] = {{320, 280}, {360, 309.6}, {400, 320}, {401, 300}, {800, 300}};
    for (const auto& [w, expected] : cases) EXPECT_NEAR(CorvantaAppDrawer::widthForWindow(w), expected, 1e-9) << w;
}

TEST_F(ShellTest, SearchBarOnDashboardOnlyAndScanButtonRouting) {
    scriptIdentity(allPermissions());
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    auto* search = app->findChild<QWidget*>("dashboardSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    home->selectSection(AppSection::sales);
    EXPECT_FALSE(search->isVisible());

    // Away from the point of sale the general scan flow opens.
    CorvantaModalRoute::setAnimationsEnabled(false);
    int posScans = 0;
    ScreenRegistry::route(Routes::posScan, ScreenRegistry::Handler<NoArg>([&](QWidget*, const NoArg&, RouteDone) { ++posScans; }));
    QTest::mouseClick(app->findChild<QWidget*>("appBarScan"), Qt::LeftButton);
    EXPECT_EQ(posScans, 0);
    auto* route = CorvantaModalRoute::topmost(app);
    ASSERT_NE(route, nullptr);
    QPointer<CorvantaModalRoute> scanRoute(route);
    route->dismiss();
    QTRY_VERIFY(scanRoute.isNull() || scanRoute->isFinished());

    // At the point of sale its own scan runs.
    home->selectSection(AppSection::pos);
    QTest::mouseClick(app->findChild<QWidget*>("appBarScan"), Qt::LeftButton);
    EXPECT_EQ(posScans, 1);
    ScreenRegistry::unroute(Routes::posScan);
    CorvantaModalRoute::setAnimationsEnabled(true);
}

TEST_F(ShellTest, ClosingNotificationsRefreshesTheBadgeAtOnce) {
    scriptIdentity(allPermissions(), {}, 2);
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 2; }, 4000));
    QTest::mouseClick(app->findChild<QWidget*>("appBarNotifications"), Qt::LeftButton);
    auto* page = app->findChild<QWidget*>("notificationsPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(app->top(), page);
    backend.on("GET", "/api/notifications-crud.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", 0}}}}));
    QTest::mouseClick(page->findChild<QWidget*>("notificationsBack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell()->unreadCount() == 0; }, 4000));
    EXPECT_EQ(app->depth(), 1);
}

namespace {
// A fresh environment where every section of the panel is allowed.
void drawerTestAllowEverySection() {
    resetTestEnvironment();
    QJsonObject all;
    for (const AppNavItem& item : buildAppNavItems(AppLocalizations::current()))
        if (const auto key = permissionKeyForSection(item.section)) all.insert(*key, true);
    ApiService::instance().applyPermissions(all, 1, false, std::nullopt);
}

// The list of the panel's current content (a replaced one waits for deletion).
QScrollArea* drawerTestList(QWidget* panel) {
    const auto areas = panel->findChildren<QScrollArea*>("drawerList");
    return areas.size() == 1 && areas.first()->isVisible() ? areas.first() : nullptr;
}
// Shows a panel at a sidebar's size; whether it came on screen.
bool drawerTestShow(CorvantaAppDrawerPanel& panel) {
    panel.resize(260, 420);
    panel.show();
    return QTest::qWaitForWindowExposed(&panel);
}
} // namespace

TEST(DrawerPanelTest, KeepsItsScrollAcrossAChoiceAndAFirstListShowsTheCurrentSection) {
    drawerTestAllowEverySection();

    CorvantaAppDrawerPanel panel(AppSection::dashboard, {}, {}, true, false);
    ASSERT_TRUE(drawerTestShow(panel));
    QScrollArea* list = nullptr;
    QTRY_VERIFY((list = drawerTestList(&panel)) && list->verticalScrollBar()->maximum() > 0);
    const int bottom = list->verticalScrollBar()->maximum();
    list->verticalScrollBar()->setValue(bottom);
    // The shell marks the chosen section, which rebuilds the list.
    panel.setSection(AppSection::stock);
    QTRY_VERIFY((list = drawerTestList(&panel)) && list->verticalScrollBar()->maximum() > 0);
    QTRY_COMPARE(list->verticalScrollBar()->value(), bottom);
    panel.setSection(AppSection::dashboard);
    QTRY_VERIFY((list = drawerTestList(&panel)) && list->verticalScrollBar()->maximum() > 0);
    QTRY_COMPARE(list->verticalScrollBar()->value(), bottom);

    // A new drawer opened on a section below the fold scrolls to it.
    CorvantaAppDrawerPanel fresh(AppSection::settings, {}, {}, false, false);
    ASSERT_TRUE(drawerTestShow(fresh));
    QTRY_VERIFY((list = drawerTestList(&fresh)) && list->verticalScrollBar()->maximum() > 0);
    auto* tile = fresh.findChild<QWidget*>("navTile_settings");
    ASSERT_NE(tile, nullptr);
    QTRY_VERIFY(list->viewport()->rect().contains(QRect(tile->mapTo(list->viewport(), QPoint(0, 0)), tile->size())));
    resetTestEnvironment();
}

// A press on an entry half shown at the list's foot opens it: the list does
// not scroll under the pointer between the press and the release.
TEST(DrawerPanelTest, AClickOnAHalfShownEntryOpensItWithoutScrollingTheList) {
    drawerTestAllowEverySection();
    std::optional<AppSection> chosen;
    CorvantaAppDrawerPanel panel(AppSection::dashboard, [&](AppSection s) { chosen = s; }, {}, true, false);
    ASSERT_TRUE(drawerTestShow(panel));
    QScrollArea* list = nullptr;
    QTRY_VERIFY((list = drawerTestList(&panel)) && list->verticalScrollBar()->maximum() > 0);
    const QRect view = list->viewport()->rect();
    QWidget* half = nullptr;
    for (QWidget* w : panel.findChildren<QWidget*>())
        if (w->objectName().startsWith("navTile_") && w->isVisibleTo(&panel)) {
            const QRect r(w->mapTo(list->viewport(), QPoint(0, 0)), w->size());
            if (r.top() < view.bottom() - 4 && r.bottom() > view.bottom()) half = w;
        }
    ASSERT_NE(half, nullptr) << "no entry cut by the list's foot";
    const int scrolled = list->verticalScrollBar()->value();
    const QPoint at = half->mapTo(&panel, QPoint(half->width() / 2, 2));
    QTest::mousePress(half, Qt::LeftButton, {}, half->mapFrom(&panel, at));
    QApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    // The release goes to whatever is under the pointer now, as on a screen.
    QWidget* under = panel.childAt(at);
    while (under && !under->objectName().startsWith("navTile_")) under = under->parentWidget();
    ASSERT_NE(under, nullptr);
    QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(&panel, at));
    EXPECT_TRUE(chosen.has_value());
    resetTestEnvironment();
}

// Back in the foreground the session is checked again: one that still holds
// keeps the home, one the backend refuses twice (a retry after a short wait)
// ends at the welcome screen after a sign-out.
namespace {
// Counts what taking a page out of the window costs it: a new parent, and the
// style of its whole tree computed again.
struct ShellPageMoves : QObject {
    int moves = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ParentChange || e->type() == QEvent::StyleChange) ++moves;
        return false;
    }
};
int shellVisibleFrames(QWidget* root) {
    int n = 0;
    for (QWidget* f : root->findChildren<QWidget*>("contentFrame"))
        if (f->isVisible()) ++n;
    return n;
}
} // namespace

// A section left for another stays hidden where it is (no new parent, no new
// style for its tree) until the home deletes it; the kept dashboard shows
// again in its own frame, and in the body itself once the window is narrow.
TEST_F(ShellTest, ALeftPageStaysInTheWindowAndTheKeptDashboardReturnsInItsFrame) {
    scriptIdentity(allPermissions());
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    QPointer<QWidget> board = home->currentPage();
    ASSERT_TRUE(board && board->isVisible());
    QPointer<QWidget> frame = board->parentWidget();
    ASSERT_EQ(frame->objectName(), "contentFrame");
    ShellPageMoves moves;
    board->installEventFilter(&moves);

    home->selectSection(AppSection::sales);
    QPointer<QWidget> sales = home->currentPage();
    ASSERT_TRUE(sales && sales != board);
    EXPECT_TRUE(sales->isVisible());
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(board->parentWidget(), frame.data());
    EXPECT_EQ(shellVisibleFrames(app), 1);

    home->selectSection(AppSection::dashboard);
    EXPECT_EQ(home->currentPage(), board.data());
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->parentWidget(), frame.data());
    EXPECT_EQ(moves.moves, 0);
    // The page left is deleted by the home, and its frame with it.
    QTRY_VERIFY(!sales);
    QTRY_COMPARE(app->findChildren<QWidget*>("contentFrame").size(), 1);

    // Narrow: the dashboard, left while wide, comes back in the body itself.
    home->selectSection(AppSection::sales);
    app->resize(800, 600);
    QTRY_VERIFY(!home->shell()->isExpandedLayout());
    home->selectSection(AppSection::dashboard);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->parentWidget()->objectName(), "shellBody");
    QTRY_COMPARE(app->findChildren<QWidget*>("contentFrame").size(), 0);
    EXPECT_FALSE(saveScreenshot(app, "shell_dashboard_again_800x600").isEmpty());
    // Wide again: in a frame of its own.
    app->resize(1280, 720);
    QTRY_VERIFY(home->shell()->isExpandedLayout());
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->parentWidget()->objectName(), "contentFrame");
    EXPECT_EQ(shellVisibleFrames(app), 1);
    EXPECT_FALSE(saveScreenshot(app, "shell_dashboard_again_1280x720").isEmpty());
}

// A choice moves the mark on the tiles already there: the same widgets, drawn
// as a panel built on the new section draws them.
TEST(DrawerPanelTest, AChoiceMovesTheMarkOnTheSameTiles) {
    drawerTestAllowEverySection();
    const auto shown = [](CorvantaAppDrawerPanel& panel) {
        panel.resize(260, 900);
        panel.show();
        return QTest::qWaitForWindowExposed(&panel);
    };
    CorvantaAppDrawerPanel panel(AppSection::dashboard, {}, {}, true, false);
    ASSERT_TRUE(shown(panel));
    QPointer<QWidget> salesTile = panel.findChild<QWidget*>("navTile_sales");
    QPointer<QWidget> boardTile = panel.findChild<QWidget*>("navTile_dashboard");
    ASSERT_TRUE(salesTile && boardTile);
    const QImage salesBefore = salesTile->grab().toImage();

    panel.setSection(AppSection::sales);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(salesTile && boardTile);
    CorvantaAppDrawerPanel fresh(AppSection::sales, {}, {}, true, false);
    ASSERT_TRUE(shown(fresh));
    const QImage salesAfter = salesTile->grab().toImage();
    EXPECT_NE(salesAfter, salesBefore);
    EXPECT_EQ(salesAfter, fresh.findChild<QWidget*>("navTile_sales")->grab().toImage());
    EXPECT_EQ(boardTile->grab().toImage(), fresh.findChild<QWidget*>("navTile_dashboard")->grab().toImage());
    resetTestEnvironment();
}

TEST_F(ShellTest, SessionRenewalOnReturnKeepsAHeldSessionAndEndsARefusedOneAfterOneRetry) {
    scriptIdentity(allPermissions());
    start({1280, 720});
    ASSERT_NE(waitForHome(), nullptr);
    auto* scope = app->findChild<SessionPersistenceScope*>();
    ASSERT_NE(scope, nullptr);
    QSignalSpy finished(scope, &SessionPersistenceScope::renewalFinished);

    const int asked = backend.countOf("/api/auth-me.php");
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(finished.wait(8000));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_EQ(backend.countOf("/api/auth-me.php"), asked + 1);
    EXPECT_NE(app->findChild<AppHomeScreen*>(), nullptr);
    EXPECT_TRUE(backend.requestsTo("/api/logout.php").isEmpty());

    backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{{"success", false}, {"logged_in", false}}, 401));
    backend.on("POST", "/api/logout.php", FakeResponse::json(QJsonObject{{"success", true}}));
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(finished.wait(8000));
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    EXPECT_GE(backend.countOf("/api/auth-me.php"), asked + 3) << "asked once more before giving up";
    EXPECT_EQ(backend.requestsTo("/api/logout.php").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<AuthWelcomeScreen*>() != nullptr; }, 8000));
    QTest::qWaitFor([&] { return app->findChild<AppHomeScreen*>() == nullptr; }, 3000);
    EXPECT_EQ(app->findChild<AppHomeScreen*>(), nullptr);
}

namespace {
// A section page that would leave something behind at sign-out.
class ShellTestPageWithUnpaidWork : public QWidget, public LeavingWarning {
public:
    QString warning;
    QString leavingWarning() const override { return warning; }
};
} // namespace

// Signing out from a page that holds unfinished work (the till's open register
// or unpaid cart) says what would be left; cancelled, nobody is signed out.
TEST_F(ShellTest, SigningOutSaysWhatThePageWouldLeaveBehind) {
    scriptIdentity(allPermissions());
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    QPointer<ShellTestPageWithUnpaidWork> page;
    ScreenRegistry::section(AppSection::hrMarketing, [&page](const SectionContext&) {
        auto* p = new ShellTestPageWithUnpaidWork;
        p->warning = QStringLiteral("Le panier contient 1 ligne non encaissée.");
        page = p;
        return p;
    });
    home->selectSection(AppSection::hrMarketing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page && home->currentPage() == page.data(); }, 4000));
    backend.on("POST", "/api/logout.php", FakeResponse::json(QJsonObject{{"success", true}}));
    home->handleLogout();
    auto* route = CorvantaModalRoute::topmost(app);
    ASSERT_NE(route, nullptr);
    bool said = false;
    for (auto* l : route->findChildren<QLabel*>()) said = said || l->text().contains("1 ligne non encaissée");
    for (auto* t : route->findChildren<CorvantaText*>()) said = said || t->text().contains("1 ligne non encaissée");
    EXPECT_TRUE(said) << "the question names what would be left";
    QPointer<CorvantaModalRoute> asked(route);
    route->closeWithoutValue();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return asked.isNull();
    }, 4000));
    EXPECT_TRUE(backend.requestsTo("/api/logout.php").isEmpty()) << "cancelled: still signed in";
    home->handleLogout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("confirmButton") != nullptr; }, 8000));
    QTest::mouseClick(app->findChild<QWidget*>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.requestsTo("/api/logout.php").isEmpty(); }, 8000));
}

// Every entry of the sidebar is reached with Tab, the arrows move between
// entries, and Enter opens the focused one.
TEST(DrawerPanelTest, EveryEntryIsReachedWithTabAndTheArrowsAndEnterOpensIt) {
    drawerTestAllowEverySection();
    std::optional<AppSection> chosen;
    CorvantaAppDrawerPanel panel(AppSection::dashboard, [&](AppSection s) { chosen = s; }, {}, true, false);
    ASSERT_TRUE(drawerTestShow(panel));
    QTRY_VERIFY(drawerTestList(&panel));
    QStringList entries;
    for (QWidget* w : panel.findChildren<QWidget*>())
        if (w->objectName().startsWith("navTile_") && w->isVisibleTo(&panel)) entries << w->objectName();
    ASSERT_GT(entries.size(), 20);
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    panel.activateWindow();
    panel.findChild<QWidget*>(entries.first())->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), entries.first());
    QSet<QString> reached;
    for (int i = 0; i < 200 && reached.size() < entries.size(); ++i) {
        reached.insert(focused());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const QString& e : entries) EXPECT_TRUE(reached.contains(e)) << e.toStdString() << " not reached with Tab";
    // The arrows, from the first entry to the last and back.
    panel.findChild<QWidget*>(entries.first())->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < entries.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(focused(), entries[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focused(), entries[entries.size() - 2]);
    saveScreenshot(&panel, QStringLiteral("sidebar_keyboard_focus"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(chosen.has_value());
    resetTestEnvironment();
}

// The whole window as a screen reader walks it (app bar, sidebar and the
// page): the point of sale and the catalogue, at both window sizes. The app
// bar's round buttons (menu, scan, notifications, help) are named buttons and
// the sidebar's entries are named items.
TEST_F(ShellTest, AScreenReaderHearsANameAndARoleForEveryControlOfTheWindow) {
    scriptIdentity(allPermissions());
    backend.onUnmatched([](const RecordedRequest&) { return FakeResponse::json({{"success", true}, {"data", QJsonArray{}}}); });
    start({1280, 720});
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        app->resize(size);
        for (const AppSection section : {AppSection::pos, AppSection::products, AppSection::sales}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(toString(section)).arg(size.width()).arg(size.height()).toStdString());
            home->selectSection(section);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            const accessible_walk::Heard heard = accessible_walk::heardIn(app);
            EXPECT_TRUE(heard.unnamed.isEmpty()) << "unnamed: " << heard.unnamed.join(" | ").toStdString();
            EXPECT_TRUE(heard.wrongRole.isEmpty()) << "role: " << heard.wrongRole.join(" | ").toStdString();
        }
    }
    for (const char* button : {"appBarScan", "appBarNotifications", "appBarHelp"}) {
        auto* w = app->findChild<QWidget*>(button);
        ASSERT_NE(w, nullptr) << button;
        EXPECT_FALSE(spokenAccessibleName(w).isEmpty()) << button;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Button) << button;
    }
}

// The sign-in card comes up as fast as it can: the welcome screen is built
// in the gate, laid out there at the window's size, and its parts are styled
// once (a tree moved into a new parent is styled again, a fifth of a second
// on the shop's display).
TEST_F(ShellTest, TheWelcomeScreenIsBuiltWhereItShowsAndStyledOnce) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(420, 820)}) {
        SCOPED_TRACE(size.width());
        AuthWelcomeScreen* welcome = nullptr;
        const auto styling = PageStylingProbe::during([&] {
            app = new CorvantaApp;
            app->resize(size);
            app->show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return (welcome = app->findChild<AuthWelcomeScreen*>()) && welcome->isVisible(); },
                                        8000));
            // With the parts built after the card's first paint.
            ASSERT_TRUE(QTest::qWaitFor([&] { return welcome->isComplete(); }, 8000));
            QCoreApplication::processEvents();
        });
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->parentWidget(), app->findChild<SessionGate*>());
        EXPECT_FALSE(styling->wasMoved(welcome)) << "the welcome screen was moved after it was built";
        QList<QWidget*> parts{welcome, welcome->card()};
        for (const char* name : {"authHeroPanel", "heroIllustration", "heroTitle", "authTrustChips", "authTutorialLink",
                                 "partnersCarousel", "authSignupFooter"})
            parts << welcome->findChild<QWidget*>(name);
        for (QWidget* w : parts) {
            ASSERT_NE(w, nullptr);
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_FALSE(w != welcome && styling->wasMoved(w)) << "moved after it was built";
            const int most = styling->mostStyled(w);
            EXPECT_LE(most, 1) << "styled " << most << " times";
        }
        delete app;
        app = nullptr;
    }
}

// The welcome screen's backdrop is drawn on another thread while the session
// is checked, at the window's size, so the sign-in card's first frame does
// not draw it; a signed-in answer leaves it unused.
TEST_F(ShellTest, TheWelcomeScreensBackdropIsDrawnWhileTheSessionIsChecked) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        const int drawn = AdaptiveAuthBackground::drawnWhilePaintingForTesting();
        app = new CorvantaApp;
        app->resize(size);
        app->show();
        auto* gate = app->findChild<SessionGate*>();
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->pageShown(); }, 8000));
        ASSERT_NE(app->findChild<AuthWelcomeScreen*>(), nullptr);
        EXPECT_EQ(AdaptiveAuthBackground::drawnWhilePaintingForTesting(), drawn) << "drawn on the screen's thread";
        delete app;
        app = nullptr;
    }
}

// A section's page is built where it shows, in its frame on a wide window and
// in the body on a narrow one: neither a section change nor the first page
// moves it, so its tree is styled once under the application's style sheet.
TEST_F(ShellTest, EverySectionsPageIsBuiltWhereItShowsAndStyledOnce) {
    scriptIdentity(allPermissions());
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        PageStylingProbe first;
        qApp->installEventFilter(&first);
        start(size);
        auto* home = waitForHome();
        ASSERT_NE(home, nullptr);
        QCoreApplication::processEvents(); // laid out at the window's size
        qApp->removeEventFilter(&first);
        const bool wide = size.width() >= 960;
        ASSERT_EQ(home->shell()->isExpandedLayout(), wide);
        const auto expectBuiltInPlace = [&](QWidget* page, const PageStylingProbe* styling) {
            ASSERT_TRUE(page && page->isVisible());
            EXPECT_EQ(page->parentWidget()->objectName(), wide ? "contentFrame" : "shellBody");
            EXPECT_FALSE(styling->wasMoved(page)) << "the page was moved into the shell after it was built";
            const int most = styling->mostStyled(page);
            EXPECT_LE(most, 1) << "the page's widgets were styled " << most << " times";
        };
        expectBuiltInPlace(home->currentPage(), &first);
        for (int i = 0; i < kAppSectionCount; ++i) {
            const auto section = static_cast<AppSection>(i);
            if (section == AppSection::dashboard || !canAccessSection(section)) continue;
            SCOPED_TRACE(toString(section).toStdString());
            const auto styling = PageStylingProbe::during([&] { home->selectSection(section); });
            ASSERT_EQ(home->currentSection(), section);
            expectBuiltInPlace(home->currentPage(), styling.get());
        }
        EXPECT_EQ(shellVisibleFrames(app), wide ? 1 : 0);
        delete app;
        app = nullptr;
    }
}
