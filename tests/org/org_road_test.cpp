// End to end against the local test backend in its own process: the demo
// manager creates a cashier for Boutique Gare, reads the temporary password
// in the dialog, signs out, and the cashier signs in with it and sees only
// the cashier's sections. The manager also edits an employee from its detail
// page: the sheet reads the record from the backend and the chosen tab stays.
#include "e2e/e2e_fixture.h"
#include "support/list_helpers.h"

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/pages/org/employee_detail_screen.h"
#include "app/pages/org/employees_screen.h"
#include "app/pages/sector/sector_operations_screen.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/api_service.h"
#include "services/api/resource_api.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QPointer>
#include <QUrlQuery>
#include <QLabel>
#include <QPushButton>

namespace {
class OrgRoadTest : public E2eFixture {
protected:
    // Signs the demo manager in and opens the employees list once it shows rows; none on failure.
    ListScreenBase* employeesAsManager() {
        signInAsManager();
        if (HasFatalFailure()) return nullptr;
        home->selectSection(AppSection::employees);
        ListScreenBase* list = nullptr;
        if (!QTest::qWaitFor([&] { return (list = app->findChild<ListScreenBase*>("employeesScreen")) && list->isVisible(); }, 10000)) return nullptr;
        if (!QTest::qWaitFor([&] { return !list->controller()->isLoading() && list->rowCount() > 0; }, 10000)) return nullptr;
        return list;
    }
};
} // namespace

TEST_F(OrgRoadTest, ManagerCreatesACashierWhoSignsInWithTheTemporaryPassword) {
    ListScreenBase* list = employeesAsManager();
    ASSERT_NE(list, nullptr);
    auto* create = waitFor<QWidget>("employeesCreate");
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QLineEdit>("employeeForm_first_name") != nullptr; }, 8000));
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"employeeForm_first_name", "Nadia"}, {"employeeForm_last_name", "Caisse"},
                                    {"employeeForm_email", "nadia.caisse@demo.corvanta.test"}})
        QTest::keyClicks(inTop<QLineEdit>(key), text);
    ASSERT_TRUE(choose("employeeForm_role_id", "Caissier"));
    QCheckBox* gare = nullptr;
    for (auto* c : CorvantaModalRoute::topmost(app)->findChildren<QCheckBox*>())
        if (c->text() == "Boutique Gare") gare = c;
    ASSERT_NE(gare, nullptr);
    gare->setChecked(true);
    FormSheet* sheet = FormSheet::of(CorvantaModalRoute::topmost(app));
    ASSERT_NE(sheet, nullptr);
    sheet->submit();
    QLabel* shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = inTop<QLabel>("employeeTempPassword")) != nullptr; }, 10000));
    const QString password = shown->text();
    ASSERT_GE(password.size(), 8);
    // Shown, never kept: the backend's console does not print it either.
    EXPECT_FALSE(backend.output().contains(password));
    for (auto* b : CorvantaModalRoute::topmost(app)->findChildren<QPushButton*>())
        if (b->text() == "Compris") QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 8000));

    QTest::mouseClick(waitFor<QWidget>("drawerLogout"), Qt::LeftButton);
    auto* confirm = waitFor<QPushButton>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_NE(waitFor<QLineEdit>("loginEmail"), nullptr);

    submitCredentials("nadia.caisse@demo.corvanta.test", password);
    home = waitForHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(ApiService::instance().hasPermission("pos.access"));
    EXPECT_FALSE(ApiService::instance().hasPermission("employees.view"));
    EXPECT_FALSE(ApiService::instance().hasPermission("boutiques.manage"));
    // Only the cashier's sections in the drawer.
    EXPECT_NE(waitFor<QWidget>("navTile_sales", 3000), nullptr);
    EXPECT_EQ(app->findChild<QWidget*>("navTile_employees"), nullptr);
    EXPECT_EQ(app->findChild<QWidget*>("navTile_boutiques"), nullptr);
}

TEST_F(OrgRoadTest, AManufacturingOrderShowsTheComponentsItsBillOfMaterialsConsumes) {
    signInAsManager();
    if (HasFatalFailure()) return;
    std::optional<ResourceListResult> orders;
    ResourceApi::fetchLot2ResourceList(QStringLiteral("manufacturing-orders.php"), home, [&](ResourceListResult r) { orders = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return orders.has_value(); }, 10000));
    ASSERT_TRUE(orders->data.has_value()) << orders->error.value_or(QString()).toStdString();
    QJsonObject draft;
    for (const QJsonObject& o : *orders->data)
        if (o.value("order_number").toString() == u"OF-2026-007") draft = o;
    ASSERT_FALSE(draft.isEmpty());
    sector::openOrderSheet(home, draft.value("id").toInteger(), draft, 0xFF7C3AED, [] {});
    // "3 × Thé vert, 1 × Boîte cadeau" for each of the 40 planned.
    auto* second = waitFor<QWidget>("mfgOrderComponent1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(inTop<CorvantaText>("mfgOrderComponent0Name")->text(), "Thé vert");
    EXPECT_EQ(inTop<CorvantaText>("mfgOrderComponent0Qty")->text(), QStringLiteral("− 120"));
    EXPECT_EQ(inTop<CorvantaText>("mfgOrderComponent1Qty")->text(), QStringLiteral("− 40"));
    EXPECT_EQ(inTop<CorvantaText>("mfgOrderFinishedQty")->text(), "+ 40 en stock");
    auto* warning = inTop<CorvantaText>("mfgOrderStockWarningText");
    if (warning) EXPECT_TRUE(warning->text().startsWith("Stock insuffisant : ")) << warning->text().toStdString();
}

TEST_F(OrgRoadTest, ManagerEditsAnEmployeeFromTheDetailAndTheChosenTabStays) {
    ListScreenBase* list = employeesAsManager();
    ASSERT_NE(list, nullptr);
    clickRow(list->view(), 0);
    EmployeeDetailScreen* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = app->findChild<EmployeeDetailScreen*>()) && page->hasRecord() && !page->isLoading(); }, 10000));
    auto* rights = waitFor<QWidget>("employeeDetailTab_rights");
    ASSERT_NE(rights, nullptr);
    QTest::mouseClick(rights, Qt::LeftButton, {}, rights->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentTab() == 1; }, 5000));
    QTest::mouseClick(waitFor<QWidget>("employeeDetailAction_edit"), Qt::LeftButton);
    // The sheet reads the record from the backend, then fills its fields.
    FormSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = FormSheet::of(CorvantaModalRoute::topmost(app))) && sheet->recordRead(); }, 10000));
    auto* first = inTop<QLineEdit>("employeeForm_first_name");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->text().isEmpty());
    auto* phone = inTop<QLineEdit>("employeeForm_phone");
    phone->clear();
    QTest::keyClicks(phone, "0600000042");
    sheet->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 10000));
    // The detail reads the saved record again and keeps the rights tab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 10000));
    EXPECT_EQ(page->currentTab(), 1);
    EXPECT_EQ(page->record()->employee.value("phone").toString(), "0600000042");
}

// A manager whose right to manage employees is taken away while the rights
// tab is open: once the session's rights are read again, a press on a shop's
// right sends nothing (the backend would refuse it, but the user must be
// told here, not by a failed write), and the switches come back greyed out.
// The backend's record of the employee's shops is as it was.
TEST_F(OrgRoadTest, ARightsSwitchPressedAfterTheRightWasLostSendsNothing) {
    ListScreenBase* list = employeesAsManager();
    ASSERT_NE(list, nullptr);
    EmployeeDetailScreen* page = nullptr;
    for (int row = 0; row < list->rowCount() && !page; ++row) {
        clickRow(list->view(), row);
        EmployeeDetailScreen* opened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (opened = app->findChild<EmployeeDetailScreen*>()) && opened->hasRecord() && !opened->isLoading(); }, 10000));
        if (!opened->record()->assignedShops.isEmpty()) {
            page = opened;
            break;
        }
        QPointer<EmployeeDetailScreen> closing(opened);
        opened->finish(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !closing; }, 5000));
    }
    ASSERT_NE(page, nullptr) << "no employee with a shop";
    const qint64 employee = page->record()->employee.value("id").toInteger();
    const QJsonObject firstShop = page->record()->assignedShops.first();
    const qint64 shop = (firstShop.contains("shop_id") ? firstShop.value("shop_id") : firstShop.value("id")).toInteger();
    auto* rightsTab = waitFor<QWidget>("employeeDetailTab_rights");
    ASSERT_NE(rightsTab, nullptr);
    QTest::mouseClick(rightsTab, Qt::LeftButton, {}, rightsTab->rect().center());
    const QString name = QStringLiteral("employeeRight_%1_sell").arg(shop);
    QCheckBox* sell = waitFor<QCheckBox>(name);
    ASSERT_NE(sell, nullptr);
    ASSERT_TRUE(sell->isEnabled());

    // The owner takes the right away from the managers' role.
    BackendClient owner(backend.port());
    // The owner signs in with the code the backend mails.
    const HttpReply asked = owner.login(demo_accounts::kOwner, demo_accounts::kPassword);
    const QString ownerCookie =
        owner.login(demo_accounts::kOwner, demo_accounts::kPassword, QStringLiteral("dev-test"), backend.lastCodeFor(demo_accounts::kOwner), asked.sessionCookie())
            .sessionCookie();
    qint64 managerRole = 0;
    const HttpReply roles = owner.get("roles", {}, ownerCookie);
    for (const QJsonValue& r : roles.data().value("roles").toArray())
        if (r.toObject().value("slug").toString() == "manager") managerRole = r.toObject().value("id").toInteger();
    ASSERT_GT(managerRole, 0) << roles.body.toStdString();
    ASSERT_TRUE(owner.post("roles", {{"role_id", managerRole}, {"permissions", QJsonObject{{"employees.manage", false}}}}, ownerCookie).success());
    const auto shopsOnRecord = [&] {
        return owner.get("employees", QUrlQuery{{"id", QString::number(employee)}}, ownerCookie).data().value("assigned_shops").toArray();
    };
    const QJsonArray before = shopsOnRecord();
    ASSERT_FALSE(before.isEmpty());

    // The session's rights are read again, as on a return to the window.
    QObject receiver;
    std::optional<bool> refreshed;
    ApiService::instance().refreshPermissions(&receiver, [&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshed.has_value(); }, 10000));
    ASSERT_FALSE(ApiService::instance().hasPermission("employees.manage"));

    // The backend logs one line per request: the employee's writes are counted there.
    ASSERT_GT(backend.output().count(QStringLiteral("GET /api/employees")), 0) << "no request lines in the backend's log";
    const auto employeeWrites = [&] { return backend.output().count(QStringLiteral("POST /api/employees-crud.php")); };
    const qsizetype writesBefore = employeeWrites();
    QTest::mouseClick(sell, Qt::LeftButton, {}, sell->rect().center());
    // The switch is built again, greyed out: a press on it can no longer ask.
    QCheckBox* again = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (again = app->findChild<QCheckBox*>(name)) && again->isVisible() && !again->isEnabled(); }, 10000));
    EXPECT_EQ(employeeWrites(), writesBefore) << "a write was sent without the right";
    EXPECT_EQ(shopsOnRecord(), before);
}
