/*
 * Checks the platform operator endpoints against a backend process started for this suite, first
 * with plain HTTP requests and then through the Qt console. The process, its client and one
 * session cookie each for an operator and a tenant are shared by the tests. The impersonation test
 * changes what its session stands for, so it signs in for itself and leaves the shared operator
 * cookie as it was. The last test points the application's own client at the same port and
 * compares what the window shows with what the raw client reads.
 */
#include "support/list_helpers.h"
#include "app/kit/card_column.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/platform_dashboard_screen.h"
#include "superadmin/pages/platform_global_search_sheet.h"
#include "superadmin/platform_screens.h"
#include "superadmin/services/platform_impersonation_api.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "support/backend_harness.h"
#include "support/gtest_qtry.h"
#include "support/test_environment.h"

#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// The members are static because starting a process and signing in twice is done once for the
// suite, not per test. A test that changes the state behind one of these cookies would change it
// for the tests after it as well.
class PlatformBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = std::make_unique<BackendProcess>();
        // The start is checked before the port is asked for, and the process's own output becomes
        // the failure message.
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
        operatorCookie = client->login(kOperator, kOperatorPassword).sessionCookie();
        tenantCookie = client->login(kManager, kPassword).sessionCookie();
    }
    static void TearDownTestSuite() {
        // The client goes first, so it does not outlive the process whose port it was built with.
        client.reset();
        backend.reset();
    }
    // Registered screens, console hooks and the application's client outlive a single test, so
    // each is reset here, even after tests that used only the raw client.
    void TearDown() override {
        PlatformScreens::resetForTesting();
        PlatformConsoleHooks::resetForTesting();
        releaseClient();
    }
    static inline std::unique_ptr<BackendProcess> backend;
    static inline std::unique_ptr<BackendClient> client;
    static inline QString operatorCookie, tenantCookie;
};

TEST_F(PlatformBackend, EveryOperatorEndpointRefusesStrangersAndTenants) {
    // With an empty cookie the operator check in the loop would prove nothing: a request without a
    // session gets 401, which also differs from 403.
    ASSERT_FALSE(operatorCookie.isEmpty());
    for (const char* file : {"platform-dashboard", "platform-enterprises", "platform-payments", "platform-invoices",
                             "platform-invoice-pdf", "platform-admin-alerts", "platform-support", "platform-impersonation",
                             "platform-enterprise-health", "platform-users", "platform-subscriptions", "platform-config"}) {
        const QString f = QString::fromLatin1(file);
        // No session gives 401, a session of the wrong kind gives 403. Reading and posting are
        // both tried with the tenant's cookie.
        EXPECT_EQ(client->get(f).status, 401) << file;
        EXPECT_EQ(client->get(f, {}, tenantCookie).status, 403) << file;
        EXPECT_EQ(client->post(f, {{"action", "end"}}, tenantCookie).status, 403) << file;
        // Only the access rule is tested here. The same id goes to every endpoint whether or not
        // it means something there, so any status but 403 passes.
        EXPECT_NE(client->get(f, QUrlQuery{{"id", "1"}}, operatorCookie).status, 403) << file;
    }
    const auto support = client->login(QStringLiteral("support@corvanta.test"), kOperatorPassword);
    EXPECT_TRUE(support.success()) << support.error().toStdString();
}

TEST_F(PlatformBackend, ListsFilterPageAndCountFromTheTables) {
    const auto all = client->get("platform-enterprises", QUrlQuery{{"page", "1"}, {"per_page", "5"}}, operatorCookie);
    ASSERT_TRUE(all.success());
    // Five rows against a total of at least 24 shows that the total counts the whole result and
    // not the page.
    EXPECT_EQ(all.data()["items"].toArray().size(), 5);
    EXPECT_GE(all.data()["pagination"].toObject()["total"].toInt(), 24);
    const auto trial = client->get("platform-enterprises", QUrlQuery{{"status", "trial"}, {"per_page", "100"}}, operatorCookie);
    for (const QJsonValue v : trial.data()["items"].toArray()) EXPECT_EQ(v.toObject()["subscription_status"].toString(), "trial");
    // A wildcard in the search is a plain character.
    EXPECT_TRUE(client->get("platform-enterprises", QUrlQuery{{"q", "%"}}, operatorCookie).data()["items"].toArray().isEmpty());
    // The dashboard figure and the list's total for the same status must agree. One row per page
    // is enough, because the total does not depend on the page size.
    const auto dash = client->get("platform-dashboard", {}, operatorCookie);
    const int active = dash.data()["kpis"].toObject()["enterprises_active"].toInt();
    const auto actives = client->get("platform-enterprises", QUrlQuery{{"status", "active"}, {"per_page", "1"}}, operatorCookie);
    EXPECT_EQ(actives.data()["pagination"].toObject()["total"].toInt(), active);
    const auto payments = client->get("platform-payments", QUrlQuery{{"status", "failed"}}, operatorCookie);
    for (const QJsonValue v : payments.data()["items"].toArray()) EXPECT_EQ(v.toObject()["status"].toString(), "failed");
    const auto invoices = client->get("platform-invoices", QUrlQuery{{"q", "FAC-SAAS-00001"}}, operatorCookie);
    // The full invoice number must match exactly one row, whose id then asks for the PDF.
    ASSERT_EQ(invoices.data()["items"].toArray().size(), 1);
    const auto pdf = client->get("platform-invoice-pdf", QUrlQuery{{"id", QString::number(invoices.data()["items"][0]["id"].toInt())}}, operatorCookie);
    // The body is the document itself and not JSON, so its first bytes are compared.
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
    const auto risky = client->get("platform-enterprise-health", QUrlQuery{{"risk", "critical"}}, operatorCookie);
    // Asserted before the loop, which would pass without checking anything on an empty list.
    ASSERT_FALSE(risky.data()["items"].toArray().isEmpty());
    for (const QJsonValue v : risky.data()["items"].toArray()) EXPECT_EQ(v.toObject()["risk_level"].toString(), "critical");
    const auto team = client->get("platform-users", {}, operatorCookie);
    EXPECT_GE(team.data()["items"].toArray().size(), 2);
    EXPECT_EQ(team.data()["current_role"].toString(), "super_admin");
    const auto tickets = client->get("platform-support", {}, operatorCookie);
    ASSERT_FALSE(tickets.data()["items"].toArray().isEmpty());
    const int ticket = tickets.data()["items"][0]["id"].toInt();
    // With an id the same endpoint answers with one ticket and its messages instead of a list.
    const auto detail = client->get("platform-support", QUrlQuery{{"id", QString::number(ticket)}}, operatorCookie);
    EXPECT_FALSE(detail.data()["messages"].toArray().isEmpty());
    // The console lists the very tickets the shops see: same id, same number, same status.
    const auto printer = client->get("platform-support", QUrlQuery{{"q", "Imprimante hors ligne"}}, operatorCookie);
    ASSERT_EQ(printer.data()["items"].toArray().size(), 1);
    const QJsonObject row = printer.data()["items"][0].toObject();
    EXPECT_EQ(row["enterprise_name"].toString(), "Maison Corvanta Démo");
    EXPECT_EQ(row["status"].toString(), "open");
    // The id found by the operator is read again through the tenant's endpoint with the tenant's
    // cookie. There the ticket stands at the top level of the answer, not under "data".
    const auto mine = client->get("support", QUrlQuery{{"id", QString::number(row["id"].toInteger())}}, tenantCookie);
    ASSERT_TRUE(mine.success()) << mine.body.toStdString();
    EXPECT_EQ(mine.json["ticket"]["ticket_number"].toString(), row["ticket_number"].toString());
    EXPECT_EQ(mine.json["ticket"]["status"].toString(), "open");
}

TEST_F(PlatformBackend, ImpersonationSwitchesTheSessionAndBack) {
    // A session of its own: starting an impersonation turns this cookie into an employee's until
    // it is ended.
    const QString cookie = client->login(kOperator, kOperatorPassword).sessionCookie();
    const auto ents = client->get("platform-enterprises", QUrlQuery{{"q", "Maison Corvanta Démo"}}, cookie);
    const int enterprise = ents.data()["items"][0]["id"].toInt();
    const auto staff = client->get("platform-impersonation", QUrlQuery{{"enterprise_id", QString::number(enterprise)}, {"employees_only", "1"}}, cookie);
    ASSERT_FALSE(staff.data()["employees"].toArray().isEmpty());
    const int employee = staff.data()["employees"][0]["id"].toInt();
    // The three-letter reason is refused with 422, while the same request with "Ticket 42"
    // succeeds below. Nothing but the reason differs between the two.
    EXPECT_EQ(client->post("platform-impersonation", {{"action", "start"}, {"enterprise_id", enterprise}, {"employee_id", employee}, {"reason", "abc"}}, cookie).status, 422);
    const auto start = client->post("platform-impersonation",
                                    {{"action", "start"}, {"enterprise_id", enterprise}, {"employee_id", employee}, {"reason", "Ticket 42"}}, cookie);
    ASSERT_TRUE(start.success()) << start.error().toStdString();
    EXPECT_EQ(start.json["enterprise_name"].toString(), "Maison Corvanta Démo");
    // The cookie has not changed, yet it now answers as the employee and still names the operator
    // behind it.
    const auto me = client->get("auth-me", {}, cookie);
    EXPECT_EQ(me.json["user_type"].toString(), "employee");
    EXPECT_TRUE(me.json["is_impersonating"].toBool());
    EXPECT_EQ(me.json["impersonator_name"].toString(), "Opérateur Corvanta");
    EXPECT_EQ(client->get("platform-dashboard", {}, cookie).status, 403); // no operator rights meanwhile
    ASSERT_TRUE(client->post("platform-impersonation", {{"action", "end"}}, cookie).success());
    const auto back = client->get("auth-me", {}, cookie);
    EXPECT_EQ(back.json["user_type"].toString(), "platform_user");
    EXPECT_FALSE(back.json["is_impersonating"].toBool());
    // A tenant's session cannot call the end action either, so 403 comes back rather than a
    // success with nothing to end.
    EXPECT_EQ(client->post("platform-impersonation", {{"action", "end"}}, tenantCookie).status, 403);
}

TEST_F(PlatformBackend, AnOperatorSignsInSearchesAndLandsOnTheEnterprises) {
    connectClientTo(backend->port());
    // Without animations, sheets and dialogs open and close without a transition to wait for.
    CorvantaModalRoute::setAnimationsEnabled(false);
    QObject rx;
    std::optional<ApiLoginResult> login;
    ApiService::instance().login(kOperator, kOperatorPassword, {}, &rx, [&](ApiLoginResult r) { login = r; });
    // The login answers through the event loop, which this macro keeps running until the callback
    // has stored a result.
    QTRY_VERIFY_WITH_TIMEOUT(login.has_value(), 15000);
    ASSERT_TRUE(login->success) << login->error.value_or(QString()).toStdString();
    // The identity and the screens are set before the home screen is built, because its first page
    // already exists when it is shown.
    ApiService::instance().applyLoginIdentity(login->userType, login->roleSlug);
    registerConsoleScreens();
    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    auto* home = new SuperAdminHomeScreen;
    layout->addWidget(home);
    window.show();
    auto* dash = qobject_cast<PlatformDashboardScreen*>(home->currentPage());
    ASSERT_NE(dash, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!dash->isLoading(), 15000);
    ASSERT_TRUE(dash->data()) << dash->error().value_or(QString()).toStdString();
    // The expected figure is fetched separately by the raw client, so the tile is compared with
    // the tables and not with the answer it was drawn from.
    const auto counted = client->get("platform-enterprises", QUrlQuery{{"status", "active"}, {"per_page", "1"}}, operatorCookie);
    auto* tile = window.findChild<QWidget*>("platformKpi0");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), "Entreprises actives");
    EXPECT_EQ(tile->findChild<CorvantaText*>("platformKpiValue")->text(),
              QString::number(counted.data()["pagination"].toObject()["total"].toInt()));

    QTest::mouseClick(window.findChild<QWidget*>("platformSearchBar"), Qt::LeftButton);
    auto* field = window.findChild<QLineEdit*>("platformSearchField");
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "Maison");
    CardColumn* hits = nullptr;
    // The list is looked up again on each try, since it may not exist yet, and the null test keeps
    // rowTitles from running on a missing list.
    QTRY_VERIFY_WITH_TIMEOUT((hits = window.findChild<CardColumn*>("platformSearchEnterprises")) != nullptr &&
                                 rowTitles(hits).contains(QStringLiteral("Maison Corvanta Démo")),
                             15000);
    // The row is found by its title, so the order of the hits does not matter.
    clickRow(hits, int(rowTitles(hits).indexOf(QStringLiteral("Maison Corvanta Démo"))));
    QTRY_VERIFY(window.findChild<QWidget*>("platformGlobalSearch") == nullptr);
    EXPECT_EQ(home->currentSection(), PlatformSection::enterprises);
    EXPECT_EQ(home->shell()->bottomIndex(), 1);

    bool out = false;
    QObject::connect(home, &SuperAdminHomeScreen::signedOut, &rx, [&] { out = true; });
    // Logging out first asks for confirmation; signedOut is expected only after the confirm button
    // is clicked.
    home->handleLogout();
    QTRY_VERIFY(window.findChild<QWidget*>("confirmButton") != nullptr);
    QTest::mouseClick(window.findChild<QWidget*>("confirmButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(out, 15000);
    EXPECT_FALSE(ApiService::instance().hasSessionCookie());
    // The animation switch is global, so it is put back for the tests that follow.
    CorvantaModalRoute::setAnimationsEnabled(true);
}

} // namespace
