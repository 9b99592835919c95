// Employees and roles: the form's body, the temporary password, the rights
// per shop, the list's guards and the roles page against the fake backend.
#include "org_fixture.h"

#include "app/kit/detail_page.h"
#include "app/pages/org/employee_detail_screen.h"
#include "app/pages/org/employee_form_sheet.h"
#include "app/pages/org/employees_screen.h"
#include "app/pages/org/roles_permissions_screen.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>

namespace {

QJsonObject orgEmployeeDetail(QJsonObject employee, QJsonArray shops) {
    return {{"success", true},
            {"data", QJsonObject{{"employee", employee}, {"kpis", QJsonObject{{"sales", 10}}}, {"assigned_shops", shops}, {"recent_sales", QJsonArray{}}}}};
}

EmployeesMeta orgEmployeesMeta() {
    EmployeesMeta m;
    m.roles = {QJsonObject{{"id", 3}, {"name", "Caissier"}}};
    m.shops = {QJsonObject{{"id", 1}, {"name", "Boutique A"}}, QJsonObject{{"id", 2}, {"name", "Boutique B"}}};
    return m;
}

} // namespace

TEST(EmployeeFormValuesTest, AmountsAndThePasswordOnlySave) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {{"1500", 1500.0}, {"1500,50", 1500.5}, {" 12.5 ", 12.5}, {"", 0.0}, {"1 500", std::nullopt}, {"abc", std::nullopt}, {"-3", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(EmployeeFormSheet::amount(QString::fromUtf8(c.text)), c.expected) << c.text;

    // A new password changes nothing else: flags read as 1, "1" or true; no assignment without shops.
    EmployeeDetailResult d;
    d.employee = QJsonObject{{"id", 9}, {"first_name", "Inès"}, {"last_name", "Moreau"}, {"email", "i@x.test"}, {"role_id", 3},
                             {"is_active", "1"}, {"can_sell", true}, {"can_manage_stock", 1}, {"salary", "1800"}};
    const QJsonObject body = EmployeeDetailScreen::passwordFields(d).toJson();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("regenerate_password"), 1);
    EXPECT_EQ(body.value("is_active"), 1);
    EXPECT_EQ(body.value("can_sell"), 1);
    EXPECT_EQ(body.value("can_manage_stock"), 1);
    EXPECT_EQ(body.value("assign_shops"), 0);
    EXPECT_EQ(body.value("salary"), 1800);
    EXPECT_FALSE(body.contains("pin_code"));

    EXPECT_TRUE(RolesPermissionsScreen::grants(QStringLiteral("1")));
    EXPECT_FALSE(RolesPermissionsScreen::grants(0));
    EXPECT_EQ(RolesPermissionsScreen::workingCopy({{"permissions", QJsonObject{{"a", "1"}, {"b", false}, {"c", 1}}}}),
              (QMap<QString, bool>{{"a", true}, {"c", true}}));
}

class EmployeesScreensTest : public OrgFixture {};

TEST_F(EmployeesScreensTest, NewEmployeeSendsShopsInTheirOrderAndShowsTheTemporaryPasswordOnce) {
    backend.on("POST", "/api/employees-crud.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":12,"temp_password":"Tmp-4242-Pw","email_sent":false}})")));
    auto* page = new QWidget;
    nav->push(page);
    std::optional<bool> result;
    EmployeeFormSheet::open(page, orgEmployeesMeta(), [&](std::optional<bool> r) { result = r; });
    settle();
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"employeeForm_first_name", "Nora"}, {"employeeForm_last_name", "Vidal"},
                                    {"employeeForm_email", "nora@x.test"}}) {
        auto* e = find<QLineEdit>(key);
        ASSERT_NE(e, nullptr) << key;
        QTest::keyClicks(e, text);
    }
    auto* salary = find<QLineEdit>("employeeForm_salary");
    ASSERT_NE(salary, nullptr);
    QTest::keyClicks(salary, "1 500");
    auto* sheet = FormSheet::of(top());
    ASSERT_NE(sheet, nullptr);
    sheet->setValue("role_id", 3);
    find<QCheckBox>("employeeFormShop_2")->setChecked(true);
    find<QCheckBox>("employeeFormShop_1")->setChecked(true);
    sheet->submit();
    settle();
    // "1 500" is refused, not sent as 0.
    EXPECT_EQ(requestsWith("POST", "/api/employees-crud.php").size(), 0);
    salary->clear();
    QTest::keyClicks(salary, "1500");
    sheet->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("employeeTempPassword") != nullptr; }, 8000));
    EXPECT_EQ(find<QLabel>("employeeTempPassword")->text(), "Tmp-4242-Pw");
    const QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    EXPECT_EQ(body.value("action"), "create");
    EXPECT_EQ(body.value("assigned_shops").toArray(), (QJsonArray{2, 1}));
    EXPECT_EQ(body.value("assign_shops"), 1);
    EXPECT_EQ(body.value("salary"), 1500);
    EXPECT_EQ(body.value("role_id"), 3);
    EXPECT_FALSE(body.contains("pin_code"));
    EXPECT_FALSE(result.has_value());
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Fermer") QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    EXPECT_TRUE(*result);
}

TEST_F(EmployeesScreensTest, EditWaitsForTheRecordAndKeepsUnknownShops) {
    backend.onSequence("GET", "/api/employees.php",
                       {FakeResponse::json(jsonObject(R"({"success":false,"error":"Serveur indisponible"})"), 500),
                        FakeResponse::json(jsonObject(R"({"success":true,"data":{"employee":{"id":5,"first_name":"A","last_name":"B","email":"a@b.test","role_id":3,"is_active":1}}})"))});
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":5}})")));
    auto* page = new QWidget;
    nav->push(page);
    std::optional<bool> result;
    EmployeeFormSheet::openForEmployee(page, orgEmployeesMeta(), 5, [&](std::optional<bool> r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() != nullptr; }, 8000));
    EXPECT_EQ(find<QWidget>("employeeForm"), nullptr);
    QPushButton* retry = nullptr;
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Réessayer") retry = b;
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FormSheet::of(top()) != nullptr; }, 8000));
    FormSheet::of(top())->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    const QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("assign_shops"), 0);
    EXPECT_EQ(body.value("regenerate_password"), 0);
}

TEST_F(EmployeesScreensTest, ShopRightSwitchedPatchesThatShopOnly) {
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(orgEmployeeDetail({{"id", 4}, {"first_name", "Inès"}, {"last_name", "Moreau"}, {"is_active", 1}, {"role_name", "Caissier"}},
                                                    QJsonArray{QJsonObject{{"id", 1}, {"name", "Centre"}, {"can_sell", 1}, {"can_manage_stock", 0}},
                                                               QJsonObject{{"id", 2}, {"name", "Gare"}, {"can_sell", 1}, {"can_manage_stock", 0}}})));
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{}})")));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    page->showTab(1);
    settle();
    saveScreenshot(nav.get(), "org_employee_detail_1280x720");
    auto* stock = find<QCheckBox>("employeeRight_2_stock");
    ASSERT_NE(stock, nullptr);
    stock->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/employees-crud.php").size() == 1; }, 8000));
    EXPECT_EQ(requestsWith("POST", "/api/employees-crud.php").first().json(),
              (QJsonObject{{"action", "patch_shop_access"}, {"id", 4}, {"shop_id", 2}, {"can_manage_stock", 1}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("GET", "/api/employees.php").size() == 2; }, 8000));
}

TEST_F(EmployeesScreensTest, AddNeedsTheManageRightAndDeactivatingAsksFirst) {
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"employees":[{"id":4,"first_name":"Inès","last_name":"Moreau","email":"i@x.test","is_active":1,"role_name":"Caissier"}],
                   "stats":{"total":1,"active":1},"pagination":{"total":1,"total_pages":1},"pdf_types":[]}})")));
    backend.on("GET", "/api/employees-charts.php", FakeResponse::json(jsonObject(R"({"labels":[],"datasets":[]})")));
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true})")));
    auto* screen = new EmployeesScreen;
    nav->push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    EXPECT_NE(find<QWidget>("employeesCreate"), nullptr);
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 720)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("org_employees_%1x%2").arg(size.width()).arg(size.height()));
    }
    nav->resize(1280, 720);
    screen->toggleActive(QJsonObject{{"id", 4}, {"is_active", 1}});
    settle();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(requestsWith("POST", "/api/employees-crud.php").size(), 0);

    ApiService::instance().applyPermissions(QJsonObject{{"employees.view", true}}, 1, false, std::nullopt);
    auto* readOnly = new EmployeesScreen;
    EXPECT_EQ(readOnly->findChild<QWidget*>("employeesCreate"), nullptr);
    delete readOnly;
}

TEST_F(EmployeesScreensTest, RoleSaveSendsTheWorkingCopyThenRefreshesPermissions) {
    backend.on("GET", "/api/roles.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"roles":[{"id":3,"name":"Caissier","slug":"cashier","permissions":{"pos.access":"1","sales.view":true,"hidden.key":1}},
                   {"id":"x","name":"Sans id","permissions":{}}],"permission_labels":{"pos.access":"Caisse","sales.view":"Ventes","stock.view":"Stock"}}})")));
    backend.on("POST", "/api/roles.php", FakeResponse::json(jsonObject(R"({"success":true,"message":"Permissions enregistrées"})")));
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(jsonObject(R"({"success":true,"user_type":"employee","permissions":{"pos.access":true}})")));
    ScreenRegistry::open(nav.get(), Routes::rolesPermissions, NoArg{});
    auto* page = nav->findChild<RolesPermissionsScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    page->expand(3);
    settle();
    saveScreenshot(nav.get(), "org_roles_1280x720");
    // The text "1" is granted.
    auto* pos = find<QCheckBox>("rolesSwitch_3_pos.access");
    ASSERT_NE(pos, nullptr);
    EXPECT_TRUE(pos->isChecked());
    find<QCheckBox>("rolesSwitch_3_stock.view")->setChecked(true);
    find<QCheckBox>("rolesSwitch_3_sales.view")->setChecked(false);
    page->saveRole(0); // the role without a usable id
    click("rolesSave_3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/auth-me.php") == 1; }, 8000));
    const QList<RecordedRequest> saves = requestsWith("POST", "/api/roles.php");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().json(),
              (QJsonObject{{"role_id", 3}, {"permissions", QJsonObject{{"pos.access", true}, {"sales.view", false}, {"hidden.key", true}, {"stock.view", true}}}}));
    EXPECT_EQ(find<QLabel>("rolesMessage")->text(), "Permissions enregistrées");
}
