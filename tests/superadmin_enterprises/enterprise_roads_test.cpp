/*
 * Runs the enterprise screens and the platform endpoints against a real backend process, so what a
 * screen shows is compared with what the server stored. Three tests sign in through ApiService and
 * work the widgets; two speak plain HTTP through BackendClient with session cookies. The process
 * is started once for the suite and shared by its tests, while the client connection is made and
 * released around each one. The tests that archive a tenant or deactivate a shop put it back
 * before they end. Sheets and dialogs are found by object name or button text over all windows, so
 * a dialog left open would be seen by later lookups.
 */
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprises_screen.h"
#include "superadmin/pages/enterprises/enterprise_health_screen.h"
#include "superadmin/pages/enterprises/health_detail_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "support/list_helpers.h"
#include "support/backend_harness.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include "app/kit/tab_bar.h"
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Children added to a shown page appear on the next turn of the event loop.
void entRoadShot(QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    saveScreenshot(w, name);
}

// Searches the top-level windows in turn, because a sheet or dialog may be a window of its own and
// not a child of the page. The window itself is tested first, since findChild looks at descendants
// alone. It returns null when nothing matches, which lets callers poll it inside QTRY_VERIFY until
// a sheet has opened.
template <class T>
T* entRoadFind(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            if (auto* t = qobject_cast<T*>(top)) return t;
        if (auto* t = top->findChild<T*>(name)) return t;
    }
    return nullptr;
}

class EnterpriseRoads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process must exist before its port can be used in SetUp. Its output goes into the
        // failure text, so a backend that did not start tells why.
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
    }
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override {
        connectClientTo(backend->port());
        CorvantaModalRoute::setAnimationsEnabled(false);
    }
    void TearDown() override {
        // topLevelWidgets() hands back a list of its own, so closing a dialog does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) w->close();
        PlatformScreens::resetForTesting();
        releaseClient();
    }
    // Turns the asynchronous login into a blocking call by running the event loop in steps of 10
    // ms, 1500 times at most, so 15 seconds. The loop ends as soon as the callback fills login.
    // When no answer came, the caller gets the same failure type as for a refused login.
    static ApiLoginResult signIn(const QString& email, const QString& password) {
        QObject rx;
        std::optional<ApiLoginResult> login;
        ApiService::instance().login(email, password, {}, &rx, [&](ApiLoginResult r) { login = r; });
        for (int i = 0; i < 1500 && !login; ++i) QTest::qWait(10);
        if (!login) return ApiLoginResult::failure();
        // The user type and role are applied after a success alone; a refused login leaves the
        // identity as it was.
        if (login->success) ApiService::instance().applyLoginIdentity(login->userType, login->roleSlug);
        return *login;
    }
    static inline std::unique_ptr<BackendProcess> backend;
};

TEST_F(EnterpriseRoads, AnOperatorCreatesACashierWhosePasswordGoesToHerByEmail) {
    const auto op = signIn(kOperator, kOperatorPassword);
    ASSERT_TRUE(op.success) << op.error.value_or(QString()).toStdString();
    EnterprisesScreen list;
    list.resize(1280, 720);
    list.show();
    QTRY_VERIFY_WITH_TIMEOUT(!list.isLoading(), 15000);
    entRoadShot(&list, "enterprises_list_1280");
    list.resize(800, 600);
    entRoadShot(&list, "enterprises_list_800");
    // The backend gives out the ids, so the tenant is found by its name. Zero stands for not found
    // and stops the test before a detail page is opened on it.
    qint64 id = 0;
    for (const QJsonObject& e : list.items())
        if (e.value("name").toString() == u"Maison Corvanta Démo") id = e.value("id").toInteger();
    ASSERT_GT(id, 0);

    EnterpriseDetailScreen page(id);
    page.resize(1280, 720);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.detail().has_value() && !page.isLoading(), 15000);
    EXPECT_EQ(page.detail()->enterprise.value("max_shops").toInt(), 5);
    auto* tabs = page.findChild<KitTabBar*>("enterpriseDetailTabs");
    ASSERT_TRUE(tabs);
    entRoadShot(&page, "enterprise_detail_demo_1280");
    // Tab pages are built when first chosen, so the team cards cannot be found before this call.
    tabs->setCurrent(2);
    // The demo tenant's team, painted as cards, at both sizes.
    ASSERT_TRUE(page.findChild<QListView*>("enterpriseTeamCards"));
    EXPECT_EQ(page.findChild<QListView*>("enterpriseTeamCards")->model()->rowCount(), page.detail()->employees.size());
    page.resize(800, 600);
    entRoadShot(&page, "enterprise_detail_demo_800");
    page.resize(1280, 720);
    page.findChild<QPushButton*>("enterpriseTeamAdd")->click();
    QLineEdit* first = nullptr;
    // The sheet opens after the click has returned. Each poll runs the search again, and the
    // assignment inside the condition leaves the field in first once it is there.
    QTRY_VERIFY_WITH_TIMEOUT((first = entRoadFind<QLineEdit>("employeeFirstName")), 5000);
    // Typed as an operator would; the accented letter goes in through the field itself.
    first->setText(QStringLiteral("Inès"));
    // QLineEdit::setText emits textChanged but not textEdited, so the signal of a user's typing is
    // sent by hand here and for the two fields below.
    emit first->textEdited(first->text());
    auto* last = entRoadFind<QLineEdit>("employeeLastName");
    last->setText("Martin");
    emit last->textEdited(last->text());
    auto* email = entRoadFind<QLineEdit>("employeeEmail");
    email->setText("ines.martin@demo.corvanta.test");
    emit email->textEdited(email->text());
    auto* role = entRoadFind<QComboBox>("employeeRole");
    ASSERT_TRUE(role);
    const int cashier = role->findText("Caissier");
    // findText gives -1 when the backend offered no such role; index 0 is a valid hit.
    ASSERT_GE(cashier, 0);
    role->setCurrentIndex(cashier);
    // setCurrentIndex does not emit activated, which stands for a choice made by the user, so it
    // is emitted too.
    emit role->activated(cashier);
    // The button's name ends in a shop id the test does not know, so the prefix and the shown text
    // pick it out together.
    QPushButton* centre = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* b : top->findChildren<QPushButton*>())
            if (b->objectName().startsWith("employeeShop_") && b->text() == u"Boutique Centre") centre = b;
    ASSERT_TRUE(centre);
    centre->click();
    entRoadFind<QPushButton>("employeeSave")->click();
    // Polled until the save has reported a change, the reload has ended and the new employee is in
    // the record. The detail is tested before it is dereferenced, because an optional without a
    // value must not be read.
    const auto listed = [&] {
        if (!page.changed() || page.isLoading() || !page.detail()) return false;
        for (const QJsonObject& m : page.detail()->employees)
            if (m.value("email").toString() == u"ines.martin@demo.corvanta.test") return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(), 15000);

    // Her password went to her by e-mail: no window shows it to the operator.
    EXPECT_FALSE(entRoadFind<QDialog>("employeeTempPasswordDialog"));
}

// Posts both actions straight to the API with the page as receiver, then reloads the page by hand.
// The result is judged by the buttons offered: an archived tenant has restore and no soft_delete,
// and soft_delete is back after the restore.
TEST_F(EnterpriseRoads, SuspendAndRestoreGoThroughTheBackendAndTheListReloads) {
    const auto op = signIn(kOperator, kOperatorPassword);
    ASSERT_TRUE(op.success);
    EnterprisesScreen list;
    list.show();
    QTRY_VERIFY_WITH_TIMEOUT(!list.isLoading(), 15000);
    qint64 id = 0;
    for (const QJsonObject& e : list.items())
        if (e.value("name").toString() == u"Fleurs & Co") id = e.value("id").toInteger();
    ASSERT_GT(id, 0);
    EnterpriseDetailScreen page(id);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.detail().has_value() && !page.isLoading(), 15000);
    // Holds the success of the answer and not its mere arrival, so a refused action leaves it
    // false and the wait below fails.
    bool done = false;
    PlatformEnterprisesApi::instance().postAction("soft_delete", id, {}, &page, [&](ApiActionResult r) { done = r.success; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    page.load();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 15000);
    EXPECT_TRUE(page.findChild<QPushButton*>("enterpriseAction_restore")) << "an archived tenant offers its restore";
    EXPECT_FALSE(page.findChild<QPushButton*>("enterpriseAction_soft_delete"));
    // Still true from the first action; without this reset the second wait would pass before the
    // restore was answered.
    done = false;
    PlatformEnterprisesApi::instance().postAction("restore", id, {}, &page, [&](ApiActionResult r) { done = r.success; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    page.load();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 15000);
    EXPECT_TRUE(page.findChild<QPushButton*>("enterpriseAction_soft_delete"));
}

} // namespace

namespace {

TEST_F(EnterpriseRoads, TheBackendKeepsTenantsToOperatorsAndDeletesOnlyOnTheExactName) {
    BackendClient client(backend->port());
    // The two sessions are kept as cookies and handed over per request, so one client can speak as
    // operator, as tenant or as nobody.
    const QString op = client.login(kOperator, kOperatorPassword).sessionCookie();
    const QString tenant = client.login(kManager, kPassword).sessionCookie();
    for (const char* file : {"platform-enterprise-employees", "platform-enterprise-health", "platform-admin-alerts", "platform-enterprises"}) {
        // Without a cookie the answer is 401, not signed in; with the manager's cookie it is 403,
        // signed in but not allowed.
        EXPECT_EQ(client.get(file).status, 401) << file;
        EXPECT_EQ(client.get(file, QUrlQuery{{"enterprise_id", "1"}}, tenant).status, 403) << file;
    }
    const auto found = client.get("platform-enterprises", QUrlQuery{{"q", "Papeterie Centrale"}}, op);
    // The first hit is about to be deleted, so the search must have found exactly one tenant.
    ASSERT_EQ(found.data()["items"].toArray().size(), 1);
    const int id = found.data()["items"][0]["id"].toInt();
    // The confirmation is case-sensitive: the lower-case name gives 422 and the tenant can still
    // be read. Spaces around the exact name are accepted, and the next read gives 404.
    EXPECT_EQ(client.post("platform-enterprises", {{"id", id}, {"action", "hard_delete"}, {"confirm_name", "papeterie centrale"}}, op).status, 422);
    EXPECT_TRUE(client.get("platform-enterprises", QUrlQuery{{"id", QString::number(id)}}, op).success());
    EXPECT_TRUE(client.post("platform-enterprises", {{"id", id}, {"action", "hard_delete"}, {"confirm_name", " Papeterie Centrale "}}, op).success());
    EXPECT_EQ(client.get("platform-enterprises", QUrlQuery{{"id", QString::number(id)}}, op).status, 404);
    // An update leaves an end date it was not sent.
    const auto demo = client.get("platform-enterprises", QUrlQuery{{"q", "Boulangerie"}}, op);
    const int bid = demo.data()["items"][0]["id"].toInt();
    const QString before = client.get("platform-enterprises", QUrlQuery{{"id", QString::number(bid)}}, op).data()["enterprise"].toObject()["subscription_ends_at"].toString();
    // With an empty date the comparison after the update would hold even if the field had been
    // wiped.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(client.post("platform-enterprises", {{"id", bid}, {"action", "update"}, {"name", "Boulangerie Lefèvre"}, {"email", "b@l.fr"},
                                                     {"subscription_status", "active"}, {"max_shops", 3}, {"max_employees", 5},
                                                     {"subscription_plan_id", QJsonValue::Null}}, op).success());
    const QJsonObject after = client.get("platform-enterprises", QUrlQuery{{"id", QString::number(bid)}}, op).data()["enterprise"].toObject();
    EXPECT_EQ(after["subscription_ends_at"].toString(), before);
    // legal_name was not in the update either, and its stored value is still there.
    EXPECT_EQ(after["legal_name"].toString(), "Lefèvre et Fils SARL");
}

TEST_F(EnterpriseRoads, AShopTheOperatorDeactivatesLeavesTheTenantsPointOfSale) {
    BackendClient client(backend->port());
    const QString op = client.login(kOperator, kOperatorPassword).sessionCookie();
    const auto found = client.get("platform-enterprises", QUrlQuery{{"q", "Maison Corvanta Démo"}}, op);
    const int id = found.data()["items"][0]["id"].toInt();
    int gare = 0;
    for (const QJsonValue s : client.get("platform-enterprises", QUrlQuery{{"id", QString::number(id)}}, op).data()["shops"].toArray())
        if (s.toObject()["name"].toString() == u"Boutique Gare") gare = s.toObject()["id"].toInt();
    ASSERT_GT(gare, 0);
    const QString manager = client.login(kManager, kPassword).sessionCookie();
    // Reads the point-of-sale data anew on each call with the manager's session, which was opened
    // before the change, so the effect must reach a tenant already signed in.
    const auto shopsOf = [&] {
        QList<int> ids;
        for (const QJsonValue s : client.get("pos-data", {}, manager).data()["shops"].toArray()) ids << s.toObject()["id"].toInt();
        return ids;
    };
    // The shop has to be listed first, or its absence after the deactivation would prove nothing.
    ASSERT_TRUE(shopsOf().contains(gare));
    ASSERT_TRUE(client.post("platform-enterprises", {{"id", id}, {"action", "shop_set_active"}, {"shop_id", gare}, {"is_active", 0}}, op).success());
    EXPECT_FALSE(shopsOf().contains(gare));
    ASSERT_TRUE(client.post("platform-enterprises", {{"id", id}, {"action", "shop_set_active"}, {"shop_id", gare}, {"is_active", 1}}, op).success());
    EXPECT_TRUE(shopsOf().contains(gare));
    // A shop of another tenant is refused.
    EXPECT_EQ(client.post("platform-enterprises", {{"id", id + 1}, {"action", "shop_set_default"}, {"shop_id", gare}}, op).status, 404);
}

} // namespace

// The health list as the backend computes it, a card opening the health
// sheet, and an alert raised from it: the sheet reads the record again and the
// list behind it reloads with the new unread alert.
TEST_F(EnterpriseRoads, AnOperatorRaisesAChurnAlertFromTheHealthSheet) {
    const auto op = signIn(kOperator, kOperatorPassword);
    ASSERT_TRUE(op.success) << op.error.value_or(QString()).toStdString();
    EnterpriseHealthScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && !screen.items().isEmpty(), 15000);
    // The name and the unread count are kept apart because the list is replaced on reload. Row 0
    // is the one clicked below, so first() and the sheet speak of the same enterprise.
    const QJsonObject row = screen.items().first();
    const qint64 unreadBefore = row.value("churn_alerts_unread").toInteger();
    const QString name = row.value("name").toString();
    entRoadShot(&screen, "enterprise_health_road_1280");
    clickRow(screen.list()->view(), 0);
    HealthDetailSheet* sheet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = entRoadFind<HealthDetailSheet>("healthDetailSheet")) && sheet->recordRead(), 15000);
    EXPECT_EQ(sheet->findChild<CorvantaText*>("sheetTitle")->text(), name);
    const qsizetype alertsBefore = sheet->detail()->alerts.size();
    entRoadShot(sheet->window(), "enterprise_health_sheet_road_1280");
    screen.resize(800, 600);
    entRoadShot(sheet->window(), "enterprise_health_sheet_road_800");
    screen.resize(1280, 720);
    sheet->findChild<QPushButton*>("healthAction_churn_risk")->click();
    QPushButton* create = nullptr;
    // A lambda called in place repeats the search on every poll. The cast on its last line gives
    // both returns the same type, which the deduced return type needs; hidden buttons with the
    // same text are passed over.
    QTRY_VERIFY_WITH_TIMEOUT((create = [] {
                                 for (QWidget* top : QApplication::topLevelWidgets())
                                     for (QPushButton* b : top->findChildren<QPushButton*>())
                                         if (b->text() == "Créer" && b->isVisible()) return b;
                                 return static_cast<QPushButton*>(nullptr);
                             }()),
                             15000);
    create->click();
    QTRY_VERIFY_WITH_TIMEOUT(sheet->recordRead() && sheet->detail()->alerts.size() == alertsBefore + 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && !screen.items().isEmpty(), 15000);
    // The row is sought by name, as its place may change after the reload. The flag catches the
    // case where no row matched and the count inside the loop was not compared at all.
    bool found = false;
    for (const QJsonObject& r : screen.items())
        if (r.value("name").toString() == name) {
            found = true;
            EXPECT_EQ(r.value("churn_alerts_unread").toInteger(), unreadBefore + 1);
        }
    EXPECT_TRUE(found);
}
