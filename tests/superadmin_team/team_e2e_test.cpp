// A support session end to end against the test backend: the support
// operator starts it from the console, works in the tenant home as the
// cashier, quits, and lands back on the console with the journal kept.
#include "app/app_home_screen.h"
#include "app/app_routes.h"
#include "app/kit/list_screen.h"
#include "app/navigation/navigator.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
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

template <class T = QWidget>
T* teamE2eFind(QWidget* root, const QString& name) {
    if (auto* r = CorvantaModalRoute::topmost(root))
        if (auto* w = r->findChild<T*>(name)) return w;
    return root->findChild<T*>(name);
}

TEST(TeamEndToEnd, SupportSessionAsTheCashierEndsBackOnTheConsole) {
    BackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient client(backend.port());
    const QString observer = client.login(kOperator, kOperatorPassword).sessionCookie();
    qint64 enterprise = 0;
    for (const QJsonValue v : client.get("platform-impersonation", {}, observer).data()["filters"].toObject()["enterprises"].toArray())
        if (v.toObject()["name"].toString() == u"Maison Corvanta Démo") enterprise = v.toObject()["id"].toInteger();
    ASSERT_GT(enterprise, 0);
    qint64 cashier = 0;
    for (const QJsonValue v : client.get("platform-impersonation", QUrlQuery{{"enterprise_id", QString::number(enterprise)},
                                                                            {"employees_only", "1"}}, observer)
                                  .data()["employees"].toArray())
        if (v.toObject()["email"].toString() == kCashier) cashier = v.toObject()["id"].toInteger();
    ASSERT_GT(cashier, 0);

    connectClientTo(backend.port());
    PlatformImpersonationApi::instance().resetForTesting();
    CorvantaModalRoute::setAnimationsEnabled(false);
    QObject rx;
    std::optional<ApiLoginResult> login;
    ApiService::instance().login(QStringLiteral("support@corvanta.test"), kOperatorPassword, {}, &rx,
                                 [&](ApiLoginResult r) { login = r; });
    QTRY_VERIFY_WITH_TIMEOUT(login.has_value(), 15000);
    ASSERT_TRUE(login->success) << login->error.value_or(QString()).toStdString();
    ApiService::instance().applyLoginIdentity(login->userType, login->roleSlug);

    auto nav = std::make_unique<Navigator>();
    nav->resize(1280, 720);
    nav->push(AppRoutes::consoleHome());
    nav->show();
    auto* home = nav->findChild<SuperAdminHomeScreen*>();
    ASSERT_NE(home, nullptr);
    home->selectSection(PlatformSection::impersonation);
    auto* sessions = qobject_cast<PlatformImpersonationScreen*>(home->currentPage());
    ASSERT_NE(sessions, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(sessions->list()->model()->count() > 0, 15000);
    sessions->openStart();
    QTRY_VERIFY_WITH_TIMEOUT(teamE2eFind(nav.get(), "impersonationStartFilter"), 5000);
    teamE2eFind<QLineEdit>(nav.get(), "impersonationStartFilter")->setText(QStringLiteral("maison"));
    QApplication::processEvents();
    teamE2eFind<QAbstractButton>(nav.get(), QStringLiteral("impersonationStartEnterprise_%1").arg(enterprise))->click();
    const QString cashierButton = QStringLiteral("impersonationStartEmployee_%1").arg(cashier);
    QTRY_VERIFY_WITH_TIMEOUT(teamE2eFind(nav.get(), cashierButton), 15000);
    teamE2eFind<QAbstractButton>(nav.get(), cashierButton)->click();
    QApplication::processEvents();
    teamE2eFind<QPlainTextEdit>(nav.get(), "impersonationStartReason")->setPlainText(QStringLiteral("Ticket 42 vérification caisse"));
    teamE2eFind<QAbstractButton>(nav.get(), "impersonationStartSubmit")->click();

    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<QLabel*>("supportBannerText"), 20000);
    EXPECT_EQ(nav->findChild<QLabel*>("supportBannerText")->text(), "Mode support — Maison Corvanta Démo (Support Corvanta)");
    EXPECT_EQ(nav->findChild<SuperAdminHomeScreen*>(), nullptr);
    EXPECT_EQ(nav->findChild<PlatformImpersonationScreen*>(), nullptr);
    EXPECT_FALSE(ApiService::instance().isPlatformUser());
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
    QTRY_VERIFY_WITH_TIMEOUT(ApiService::instance().isPlatformUser(), 15000);
    EXPECT_EQ(ApiService::instance().roleSlug.value_or(QString()), "support");
    EXPECT_FALSE(ApiService::instance().isImpersonating);

    const auto ended = client.get("platform-impersonation", QUrlQuery{{"q", "Ticket 42"}}, observer).data()["items"].toArray();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].toObject()["status_key"].toString(), "ended");
    EXPECT_FALSE(ended[0].toObject()["duration_label"].toString().isEmpty());
    QStringList steps;
    for (const QJsonValue v : client.get("platform-activity-journal", QUrlQuery{{"q", "Maison Corvanta"}}, observer).data()["items"].toArray())
        steps << v.toObject()["action"].toString();
    EXPECT_TRUE(steps.contains("impersonation_started"));
    EXPECT_TRUE(steps.contains("impersonation_ended"));
    nav.reset();
    CorvantaModalRoute::setAnimationsEnabled(true);
    PlatformScreens::resetForTesting();
    PlatformConsoleHooks::resetForTesting();
    releaseClient();
}

} // namespace
