// Employees and roles: the form's body, the temporary password, the rights
// per shop, the list's guards and the roles page against the fake backend.
#include "core/locale/locale_controller.h"
#include "org_fixture.h"
#include <QToolButton>
#include <QGuiApplication>
#include <QClipboard>

#include "app/kit/detail_page.h"
#include "app/kit/tab_bar.h"
#include "app/widgets/charts/report_chart_widgets.h"
#include "app/pages/org/employee_detail_screen.h"
#include "app/pages/org/employee_form_sheet.h"
#include "app/pages/org/employees_screen.h"
#include "app/pages/org/roles_permissions_screen.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>

namespace {

// Exercises the employee form, the employee's page, the employees list and the roles page. The
// screen tests script answers by method and path, open a screen on `nav`, drive its widgets by
// object name and read the recorded requests back; the plain tests call static helpers directly.
// This helper wraps an employee and the assigned shops in the envelope that both the employee's
// page and the edit form read. A read starts when its screen opens, so its answer is registered
// first. `top()` is the dialog in front, and has to be asked again once one dialog has replaced
// another.
QJsonObject orgEmployeeDetail(QJsonObject employee, QJsonArray shops) {
    return {{"success", true},
            {"data", QJsonObject{{"employee", employee}, {"kpis", QJsonObject{{"sales", 10}}}, {"assigned_shops", shops}, {"recent_sales", QJsonArray{}}}}};
}

// Role 3 and shops 1 and 2 are the ids the form tests rely on: the box `employeeFormShop_2`
// belongs to shop 2. Two shops are the least that lets a test tell the order sent and the default
// shop apart.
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
    // An empty amount and a refused one must stay apart: empty text is 0, while nullopt stops the
    // save. A comma counts as the decimal point and outer blanks are dropped, so `1500,50` gives
    // 1500.5 and ` 12.5 ` gives 12.5; a blank inside, letters or a minus sign are refused.
    for (const Case& c : cases) EXPECT_EQ(EmployeeFormSheet::amount(QString::fromUtf8(c.text)), c.expected) << c.text;

    // A new password changes nothing else: flags read as 1, "1" or true; no assignment without shops.
    EmployeeDetailResult d;
    d.employee = QJsonObject{{"id", 9}, {"first_name", "Inès"}, {"last_name", "Moreau"}, {"email", "i@x.test"}, {"role_id", 3},
                             {"is_active", "1"}, {"can_sell", true}, {"can_manage_stock", 1}, {"salary", "1800"}};
    // The new password travels in an ordinary `update` body, so the record's own values have to go
    // with it. The flags leave as 1 whatever form they were read in, and the salary text `1800`
    // leaves as a number.
    const QJsonObject body = EmployeeDetailScreen::passwordFields(d).toJson();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("regenerate_password"), 1);
    EXPECT_EQ(body.value("is_active"), 1);
    EXPECT_EQ(body.value("can_sell"), 1);
    EXPECT_EQ(body.value("can_manage_stock"), 1);
    EXPECT_EQ(body.value("assign_shops"), 0);
    EXPECT_EQ(body.value("salary"), 1800);
    // The key is absent rather than empty, so the body says nothing about the PIN.
    EXPECT_FALSE(body.contains("pin_code"));

    EXPECT_TRUE(RolesPermissionsScreen::grants(QStringLiteral("1")));
    EXPECT_FALSE(RolesPermissionsScreen::grants(0));
    // Only granted keys enter the working copy: `b` is false and is dropped, while the text `1`
    // and the number 1 both become true.
    EXPECT_EQ(RolesPermissionsScreen::workingCopy({{"permissions", QJsonObject{{"a", "1"}, {"b", false}, {"c", 1}}}}),
              (QMap<QString, bool>{{"a", true}, {"c", true}}));
}

class EmployeesScreensTest : public OrgFixture {};

// Follows a creation from the typed fields to the closed outcome dialog. The answer has a
// temporary password and `email_sent` false, so the dialog has to show the password itself, and
// the caller hears of the result only after the dialog is closed.
TEST_F(EmployeesScreensTest, NewEmployeeSendsShopsInTheirOrderAndShowsTheTemporaryPasswordOnce) {
    backend.on("POST", "/api/employees-crud.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":12,"temp_password":"Tmp-4242-Pw","email_sent":false}})")));
    auto* page = new QWidget;
    nav->push(page);
    // Empty both before the callback has run and if it is handed no value, so the wait at the end
    // needs a real true or false to finish.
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
    // Shop 2 is ticked before shop 1, the reverse of the order in the meta, so the `[2, 1]`
    // expected below can only come from the order of ticking.
    find<QCheckBox>("employeeFormShop_2")->setChecked(true);
    find<QCheckBox>("employeeFormShop_1")->setChecked(true);
    sheet->submit();
    settle();
    // "1 500" is refused, not sent as 0.
    EXPECT_EQ(requestsWith("POST", "/api/employees-crud.php").size(), 0);
    // Cleared first, because keyClicks adds to the text already there and would leave `1 5001500`.
    salary->clear();
    QTest::keyClicks(salary, "1500");
    sheet->submit();
    // The label appears only once the answer is in, so this wait covers the request too and the
    // body can be read right after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("employeeTempPassword") != nullptr; }, 8000));
    EXPECT_EQ(find<QLabel>("employeeTempPassword")->text(), "Tmp-4242-Pw");
    const QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    EXPECT_EQ(body.value("action"), "create");
    EXPECT_EQ(body.value("assigned_shops").toArray(), (QJsonArray{2, 1}));
    EXPECT_EQ(body.value("assign_shops"), 1);
    EXPECT_EQ(body.value("salary"), 1500);
    EXPECT_EQ(body.value("role_id"), 3);
    EXPECT_FALSE(body.contains("pin_code"));
    // The employee exists by now, but the caller is not told while the password is still on
    // screen.
    EXPECT_FALSE(result.has_value());
    // Not e-mailed: "Employé créé", the password to pass on and how to sign in.
    QStringList shown;
    // Collects the text of the dialog in front, not of the page below it, so the headings checked
    // next must belong to the outcome.
    for (auto* t : top()->findChildren<CorvantaText*>()) shown << t->text();
    for (const char* text : {"Employé créé", "Mot de passe temporaire",
                             "Communiquez ce mot de passe à l'employé. Connexion : email + mot de passe sur l'app Corvanta."})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in " << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains("Invitation envoyée"));
    auto* copy = find<QToolButton>("employeeTempPasswordCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toolTip(), "Copier");
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Tmp-4242-Pw");
    settle();
    ASSERT_NE(find<QLabel>("employeeTempPassword"), nullptr) << "the dialog stays open after a copy";
    // The button is found by its caption. If none matched, nothing would be clicked and the wait
    // below would time out, so a changed caption cannot pass unnoticed.
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Compris") QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    EXPECT_TRUE(*result);
}

// E-mailed: "Invitation envoyée" says to whom, with the answer's message and
// no password box when the answer carries none.
TEST_F(EmployeesScreensTest, AnInvitationSentSaysToWhomAndShowsNoPasswordItWasNotGiven) {
    // `email_sent` is true and there is no `temp_password`, the reverse of the creation above. The
    // answer's own `message` has to turn up in the dialog as well.
    backend.on("POST", "/api/employees-crud.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":13,"email_sent":true,"message":"Employé ajouté"}})")));
    auto* page = new QWidget;
    nav->push(page);
    std::optional<bool> result;
    EmployeeFormSheet::open(page, orgEmployeesMeta(), [&](std::optional<bool> r) { result = r; });
    settle();
    // The address is typed with a blank on each side; the sentence expected below names it without
    // them, so it must have been trimmed on the way.
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"employeeForm_first_name", "Nora"}, {"employeeForm_last_name", "Vidal"},
                                    {"employeeForm_email", " nora@x.test "}})
        QTest::keyClicks(find<QLineEdit>(key), text);
    // One shop is enough for the form to accept a new employee. The role is left alone, as it is
    // not required.
    find<QCheckBox>("employeeFormShop_1")->setChecked(true);
    FormSheet::of(top())->submit();
    QTRY_VERIFY(find<CorvantaText>("employeeCreatedEmailSent") != nullptr);
    QStringList shown;
    for (auto* t : top()->findChildren<CorvantaText*>()) shown << t->text();
    for (const char* text : {"Invitation envoyée", "Employé ajouté", "Un email avec les identifiants de connexion a été envoyé à nora@x.test."})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in " << shown.join('|').toStdString();
    // The box must not be built at all; an empty one would suggest a password that was never
    // given.
    EXPECT_EQ(find<QWidget>("employeeTempPasswordBox"), nullptr);
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Compris") QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    EXPECT_TRUE(*result);
}

TEST_F(EmployeesScreensTest, EditReadsTheRecordInTheSheetRetriesAfterAFailureAndKeepsUnknownShops) {
    // The first read gets the 500 and the second the record, so only Retry can fill the form. The
    // record carries a PIN to show that it is kept off the screen, and has no `assigned_shops`,
    // which leaves the shops unknown.
    backend.onSequence("GET", "/api/employees.php",
                       {FakeResponse::json(jsonObject(R"({"success":false,"error":"Serveur indisponible"})"), 500),
                        FakeResponse::json(jsonObject(R"({"success":true,"data":{"employee":{"id":5,"first_name":"A","last_name":"B","email":"a@b.test","role_id":3,"is_active":1,"pin_code":"9999"}}})"))});
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":5}})")));
    auto* page = new QWidget;
    nav->push(page);
    std::optional<bool> result;
    EmployeeFormSheet::openForEmployee(page, orgEmployeesMeta(), 5, [&](std::optional<bool> r) { result = r; });
    // A failed read: its error with Retry, no fields and no Save to write defaults back.
    QTRY_VERIFY(find<QWidget>("employeeFormLoadRetry") && find<QWidget>("employeeFormLoadRetry")->isVisible());
    // Retry fills this same sheet rather than opening another, so the pointer taken here is still
    // the one to use after the second read.
    auto* sheet = FormSheet::of(top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->recordRead());
    EXPECT_EQ(find<CorvantaText>("employeeFormLoadErrorText")->text(), "Serveur indisponible");
    EXPECT_FALSE(find<QWidget>("employeeForm_first_name")->isVisible());
    EXPECT_FALSE(find<QWidget>("employeeFormSubmit")->isVisible());
    // The picture is for the eye only: its result is not checked, so failing to save it does not
    // fail the test.
    saveScreenshot(nav.get(), "org_employee_edit_load_error_1280x720");
    click("employeeFormLoadRetry");
    QTRY_VERIFY(sheet->recordRead());
    EXPECT_TRUE(find<QWidget>("employeeFormSubmit")->isVisible());
    EXPECT_EQ(find<QLineEdit>("employeeForm_first_name")->text(), "A");
    EXPECT_EQ(find<QLineEdit>("employeeForm_pin_code")->text(), "") << "the PIN field never shows a stored value";
    // Filling the fields from the record is not an edit, so a sheet just read counts as unchanged.
    EXPECT_FALSE(sheet->isDirty());
    // Saved without a single change, so each value in the body below comes from the record or from
    // the form's own rules.
    sheet->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    const QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("id"), 5);
    EXPECT_EQ(body.value("last_name"), "B");
    EXPECT_EQ(body.value("role_id"), 3);
    // The read said nothing about shops, so the save must not claim to assign them; a 1 here would
    // put a list the form never knew in place of the stored one.
    EXPECT_EQ(body.value("assign_shops"), 0);
    EXPECT_EQ(body.value("regenerate_password"), 0);
    // The PIN field was left blank because the stored value is not shown. Blank has to mean
    // unchanged, so the key is left out instead of being sent as empty text.
    EXPECT_FALSE(body.contains("pin_code"));
}

TEST_F(EmployeesScreensTest, EditTicksTheStoredShopsAndSendsThemInTheirOrder) {
    // The record lists shop 2 before shop 1, against the order of the meta, and its default is
    // shop 1, which is not the first listed. An order or a default taken from the wrong place
    // therefore shows. These shops carry `shop_id`, while the page test further down uses `id`.
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(orgEmployeeDetail({{"id", 6}, {"first_name", "C"}, {"last_name", "D"}, {"email", "c@d.test"}, {"role_id", 3}, {"default_shop_id", 1},
                                                     {"can_sell", 0}, {"is_active", 1}},
                                                    QJsonArray{QJsonObject{{"shop_id", 2}, {"name", "Boutique B"}}, QJsonObject{{"shop_id", 1}, {"name", "Boutique A"}}})));
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":6}})")));
    auto* page = new QWidget;
    nav->push(page);
    std::optional<bool> result;
    EmployeeFormSheet::openForEmployee(page, orgEmployeesMeta(), 6, [&](std::optional<bool> r) { result = r; });
    // `top()` is asked again on each try and tested for null first, since the sheet may not be up
    // on the first pass. The fields mean nothing until the record is read.
    QTRY_VERIFY(FormSheet::of(top()) && FormSheet::of(top())->recordRead());
    auto* sheet = FormSheet::of(top());
    EXPECT_TRUE(find<QCheckBox>("employeeFormShop_1")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("employeeFormShop_2")->isChecked());
    // Ticking shop 2 while the default is 1 would, under the rule for ticks made by hand, move the
    // default to 2. Filling from the record must not set that rule off.
    EXPECT_EQ(sheet->value("default_shop_id"), 1) << "filling the shops moves no default";
    EXPECT_EQ(sheet->value("can_sell"), false);
    EXPECT_FALSE(sheet->isDirty());
    settle();
    saveScreenshot(nav.get(), "org_employee_edit_1280x720");
    sheet->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    const QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    // The boxes stand in the order of the meta, yet the stored order has to survive a save in
    // which nothing was changed.
    EXPECT_EQ(body.value("assigned_shops").toArray(), (QJsonArray{2, 1}));
    EXPECT_EQ(body.value("assign_shops"), 1);
    EXPECT_EQ(body.value("default_shop_id"), 1);
    EXPECT_EQ(body.value("can_sell"), 0);
}

// Switches one right of one shop on the employee's page and follows it through: the patch sent,
// the switches locked while it is saved, the second read of the record and the message at the end.
TEST_F(EmployeesScreensTest, ShopRightSwitchedPatchesThatShopOnly) {
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(orgEmployeeDetail({{"id", 4}, {"first_name", "Inès"}, {"last_name", "Moreau"}, {"is_active", 1}, {"role_name", "Caissier"}},
                                                    QJsonArray{QJsonObject{{"id", 1}, {"name", "Centre"}, {"can_sell", 1}, {"can_manage_stock", 0}},
                                                               QJsonObject{{"id", 2}, {"name", "Gare"}, {"can_sell", 1}, {"can_manage_stock", 0}}})));
    // The 300 ms keep the save open long enough for the checks on the busy switches; with an
    // immediate answer they could be over before the test looks.
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{}})")).after(300));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    // Tab 1 holds the rights: one switch per shop and right, such as `employeeRight_2_stock` for
    // shop 2, and the `employeeRightAll_` pair that stands for all the shops at once.
    page->showTab(1);
    settle();
    saveScreenshot(nav.get(), "org_employee_detail_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "org_employee_detail_800x600");
    // Back to the wide layout, so the lookups and the click below do not depend on the narrow one.
    nav->resize(1280, 720);
    settle();
    // Both shops sell: the global sales switch is on; none manages stock: the global stock switch is off.
    EXPECT_TRUE(find<QCheckBox>("employeeRightAll_sell")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("employeeRightAll_stock")->isChecked());
    auto* stock = find<QCheckBox>("employeeRight_2_stock");
    ASSERT_NE(stock, nullptr);
    QTest::mouseClick(stock, Qt::LeftButton, {}, stock->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/employees-crud.php").size() == 1; }, 8000));
    // The whole object is compared, so an extra key such as `can_sell`, or a patch for shop 1,
    // would fail the test.
    EXPECT_EQ(requestsWith("POST", "/api/employees-crud.php").first().json(),
              (QJsonObject{{"action", "patch_shop_access"}, {"id", 4}, {"shop_id", 2}, {"can_manage_stock", 1}}));
    // While it saves every switch is a spinner: no second change can start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("employeeRight_1_sellBusy") != nullptr; }, 8000));
    EXPECT_EQ(find<QCheckBox>("employeeRight_1_sell"), nullptr);
    EXPECT_NE(find<QWidget>("employeeRightAll_sellBusy"), nullptr);
    // The first read was the opening of the page. The second shows that the page reads the record
    // again after a write rather than relying on the switch just moved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("GET", "/api/employees.php").size() == 2; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Boutique mise à jour — email envoyé"; }, 8000));
}

TEST_F(EmployeesScreensTest, TheActivityTabListsSalesCommissionsAndTimeEntries) {
    QJsonObject answer = orgEmployeeDetail({{"id", 4}, {"first_name", "Inès"}, {"is_active", 1}}, QJsonArray{});
    // `toObject()` gives a copy, so rows added to `data` reach the answer only once it is put back
    // with the `insert` below.
    QJsonObject data = answer.value("data").toObject();
    data.insert("recent_sales", QJsonArray{QJsonObject{{"sale_number", "V-7"}, {"total", "12.5"}, {"sold_at", "2026-12-01T10:30:00"}}});
    // Four cases: paid with a payment date, no status at all with the amount as text with a comma,
    // pending, and a status the page has no label for.
    data.insert("recent_commissions", QJsonArray{QJsonObject{{"status", "paid"}, {"amount", 3}, {"paid_at", "2026-12-02"}, {"created_at", "2026-11-30"}},
                                                 QJsonObject{{"amount", "1,5"}, {"created_at", "2026-11-29"}},
                                                 QJsonObject{{"status", "pending"}, {"amount", 2}, {"created_at", "2026-11-28"}},
                                                 QJsonObject{{"status", "on_hold"}, {"amount", 1}, {"created_at", "2026-11-27"}}});
    answer.insert("data", data);
    backend.on("GET", "/api/employees.php", FakeResponse::json(answer));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    ASSERT_NE(find<KitTabBar>("employeeDetailTabs"), nullptr);
    EXPECT_EQ(find<QWidget>("employeeActivitySales"), nullptr) << "the activity tab is built only when chosen";
    // Clicked like a user would, where other tests call `showTab`, so this also covers the path
    // from the tab bar to the page.
    auto* tab = find<QWidget>("employeeDetailTab_activity");
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
    // The first half guards the second: until the tab is built the lookup gives null, and the next
    // try asks again.
    QTRY_VERIFY(find<QWidget>("employeeActivitySales") && find<QWidget>("employeeActivitySales")->isVisible());
    EXPECT_EQ(page->currentTab(), 2);
    EXPECT_FALSE(find<QWidget>("employeeDetailTabPage_overview")->isVisible());
    // A box that is not there gives an empty list, so a check that a text is present fails instead
    // of crashing. A check that a text is absent would pass on such a list, so it only counts
    // after the checks that found something in the same box.
    const auto texts = [&](const char* name) {
        QStringList out;
        auto* box = find<QWidget>(name);
        if (box)
            for (auto* t : box->findChildren<CorvantaText*>()) out << t->text();
        return out;
    };
    EXPECT_TRUE(texts("employeeActivitySales").contains("V-7"));
    // Statuses read as the HR commissions list labels them; a code it does not know shows as stored.
    EXPECT_TRUE(texts("employeeActivityCommissions").contains(QString::fromUtf8("Payée")));
    EXPECT_TRUE(texts("employeeActivityCommissions").contains("En attente"));
    EXPECT_TRUE(texts("employeeActivityCommissions").contains("on_hold"));
    EXPECT_FALSE(texts("employeeActivityCommissions").contains("paid"));
    // The date shown is the payment date when there is one: the paid commission shows 2026-12-02,
    // not its creation on 2026-11-30. Unpaid ones show when they were created, as 2026-11-29
    // below.
    EXPECT_TRUE(texts("employeeActivityCommissions").contains("2026-12-02"));
    EXPECT_TRUE(texts("employeeActivityCommissions").contains("—"));
    EXPECT_TRUE(texts("employeeActivityCommissions").contains("2026-11-29"));
    // The answer has no time entries, so the notice has to be the only text in that box.
    EXPECT_EQ(texts("employeeActivityTimes"), QStringList{"Aucune donnée"});
    saveScreenshot(nav.get(), "org_employee_activity_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "org_employee_activity_800x600");
    // A reload (after a write from the page) keeps the tab chosen.
    page->reload();
    // The record of the first read may still be held during a reload, so `hasRecord()` alone could
    // end the wait too early; `isLoading()` has to be false as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    EXPECT_EQ(page->currentTab(), 2);
    QTRY_VERIFY(find<QWidget>("employeeActivitySales") && find<QWidget>("employeeActivitySales")->isVisible());
}

TEST_F(EmployeesScreensTest, WithoutAssignedShopsTheGlobalRightsCannotMove) {
    // An empty shop list is the edge case for the global switches: a test that every shop has the
    // right is true of no shops at all, so their state has to be settled apart from it.
    backend.on("GET", "/api/employees.php", FakeResponse::json(orgEmployeeDetail({{"id", 4}, {"first_name", "Inès"}, {"is_active", 1}}, QJsonArray{})));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    page->showTab(1);
    settle();
    EXPECT_FALSE(find<QCheckBox>("employeeRightAll_sell")->isEnabled());
    EXPECT_FALSE(find<QCheckBox>("employeeRightAll_stock")->isChecked());
    ASSERT_NE(find<CorvantaText>("employeeRightsEmpty"), nullptr);
    EXPECT_EQ(find<CorvantaText>("employeeRightsEmpty")->text(), "Aucune boutique assignée — modifiez le profil pour en ajouter.");
}

// The employee's page was French in every language.
TEST_F(EmployeesScreensTest, TheEmployeePageSpeaksEnglish) {
    // Set before the page opens, so that its texts are in English from the moment it is built.
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    // The rate comes as text and is shown with a percent sign. For the PIN the record only says
    // that there is one, and the page answers `set` without a value.
    QJsonObject employee{{"id", 4}, {"first_name", "Inès"}, {"is_active", 1}, {"commission_rate", "2.5"}, {"has_pin", true}};
    backend.on("GET", "/api/employees.php", FakeResponse::json(orgEmployeeDetail(employee, QJsonArray{})));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    ASSERT_NE(find<CorvantaText>("employeeContactCommissionValue"), nullptr);
    EXPECT_EQ(find<CorvantaText>("employeeContactCommissionValue")->text(), "2.5%");
    EXPECT_EQ(find<CorvantaText>("employeeContactPinCaption")->text(), "Till PIN code");
    EXPECT_EQ(find<CorvantaText>("employeeContactPinValue")->text(), "set");
    page->showTab(1);
    settle();
    ASSERT_NE(find<CorvantaText>("employeeRightsEmpty"), nullptr);
    EXPECT_EQ(find<CorvantaText>("employeeRightsEmpty")->text(), QString::fromUtf8("No shop assigned — edit the profile to add one."));
    // The controller is one object for the whole process. Left in English, it could make later
    // tests look for French texts on an English page.
    LocaleController::instance().resetForTesting();
}

// Two guards of the employees list: turning an account off opens a question before anything is
// sent, and the create button is built only for a user allowed to manage employees.
TEST_F(EmployeesScreensTest, AddNeedsTheManageRightAndDeactivatingAsksFirst) {
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"employees":[{"id":4,"first_name":"Inès","last_name":"Moreau","email":"i@x.test","is_active":1,"role_name":"Caissier"}],
                   "stats":{"total":1,"active":1},"pagination":{"total":1,"total_pages":1},"pdf_types":[]}})")));
    // The page asks for its charts as soon as it opens, even if their tab is never chosen, so this
    // route needs an answer too; an empty one will do.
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
    // An active employee, so this is a deactivation. From the list it opens a dialog and sends
    // nothing yet; the same call on the employee's own page, tested below, writes at once.
    screen->toggleActive(QJsonObject{{"id", 4}, {"is_active", 1}});
    settle();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(requestsWith("POST", "/api/employees-crud.php").size(), 0);

    // Leaves the user with the view right only. `ApiService` is shared, so the change holds for
    // what is built afterwards, and the second screen has to be made after this call.
    ApiService::instance().applyPermissions(QJsonObject{{"employees.view", true}}, 1, false, std::nullopt);
    // Never pushed on `nav`, so the test deletes it itself. The button is searched inside this
    // screen and not with `find`, because the first screen is still open with a create button of
    // its own.
    auto* readOnly = new EmployeesScreen;
    EXPECT_EQ(readOnly->findChild<QWidget*>("employeesCreate"), nullptr);
    delete readOnly;
}

// Edits one role and checks that the save carries the full set of its permissions, followed by a
// new read of the user's own rights.
TEST_F(EmployeesScreensTest, RoleSaveSendsTheWorkingCopyThenRefreshesPermissions) {
    // The permissions mix the text `1`, true and the number 1. `hidden.key` is granted but has no
    // label, `stock.view` has a label but is not granted, and the second role's id cannot be read
    // as a number.
    backend.on("GET", "/api/roles.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"roles":[{"id":3,"name":"Caissier","slug":"cashier","permissions":{"pos.access":"1","sales.view":true,"hidden.key":1}},
                   {"id":"x","name":"Sans id","permissions":{}}],"permission_labels":{"pos.access":"Caisse","sales.view":"Ventes","stock.view":"Stock"}}})")));
    backend.on("POST", "/api/roles.php", FakeResponse::json(jsonObject(R"({"success":true,"message":"Permissions enregistrées"})")));
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(jsonObject(R"({"success":true,"user_type":"employee","permissions":{"pos.access":true}})")));
    ScreenRegistry::open(nav.get(), Routes::rolesPermissions, NoArg{});
    auto* page = nav->findChild<RolesPermissionsScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    // The switches used below are those of role 3, named by role id and permission key, so its
    // entry is opened first.
    page->expand(3);
    settle();
    saveScreenshot(nav.get(), "org_roles_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "org_roles_800x600");
    nav->resize(1280, 720);
    settle();
    // The text "1" is granted.
    auto* pos = find<QCheckBox>("rolesSwitch_3_pos.access");
    ASSERT_NE(pos, nullptr);
    EXPECT_TRUE(pos->isChecked());
    // One change each way: `stock.view` is not in the stored permissions and gets added,
    // `sales.view` is there and gets taken away.
    find<QCheckBox>("rolesSwitch_3_stock.view")->setChecked(true);
    find<QCheckBox>("rolesSwitch_3_sales.view")->setChecked(false);
    page->saveRole(0); // the role without a usable id
    click("rolesSave_3");
    // The read of the user's rights comes after the save, so once it is counted the POST has been
    // recorded as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/auth-me.php") == 1; }, 8000));
    const QList<RecordedRequest> saves = requestsWith("POST", "/api/roles.php");
    // Exactly one save: the call with role 0 above sent nothing.
    ASSERT_EQ(saves.size(), 1);
    // The whole copy is sent as true or false. A right taken away goes as an explicit false, and
    // `hidden.key` is still there, so saving does not lose a right the page has no label for.
    EXPECT_EQ(saves.first().json(),
              (QJsonObject{{"role_id", 3}, {"permissions", QJsonObject{{"pos.access", true}, {"sales.view", false}, {"hidden.key", true}, {"stock.view", true}}}}));
    EXPECT_EQ(find<QLabel>("rolesMessage")->text(), "Permissions enregistrées");
}

TEST(EmployeeFormValuesTest, TheDefaultShopFollowsTheTickedShops) {
    // `current` is the default shop before the rule runs and 0 stands for none. `toggled` is the
    // default the form shows after a tick changes, `saved` the one it sends.
    struct Case { QList<qint64> selected; qint64 current; qint64 toggled; qint64 saved; } cases[] = {
        {{2}, 0, 2, 2},          // the only shop ticked becomes the default
        {{2, 1}, 2, 2, 2},       // a default still ticked stays
        {{2, 1}, 0, 0, 2},       // "none" while shops are ticked: the first ticked is sent
        {{1, 3}, 2, 1, 1},       // the default unticked: the first of those left
        {{}, 2, 0, 2},           // nothing ticked: nothing to choose from
        {{1, 3}, 0, 0, 1},
    };
    // The two rules part on `{2, 1}` with 0: after a tick the form leaves "none" alone, while a
    // save sends 2, the first ticked. With `{1, 3}` and 2 both give 1, because 2 is no longer
    // ticked. With nothing ticked the form falls back to 0, but the save keeps 2.
    for (const Case& c : cases) {
        EXPECT_EQ(EmployeeFormSheet::defaultAfterToggle(c.selected, c.current), c.toggled) << c.current;
        EXPECT_EQ(EmployeeFormSheet::defaultForSave(c.selected, c.current), c.saved) << c.current;
    }
    // With nothing ticked, the first argument decides whether that is an error at all and the
    // second which text is given. Once the first is false, or a shop is ticked, there is no error.
    EXPECT_EQ(EmployeeFormSheet::shopsError(true, false, {}), "Créez d'abord une boutique dans l'entreprise");
    EXPECT_EQ(EmployeeFormSheet::shopsError(true, true, {}), "Sélectionnez au moins une boutique");
    EXPECT_EQ(EmployeeFormSheet::shopsError(false, true, {}), std::nullopt);
    EXPECT_EQ(EmployeeFormSheet::shopsError(true, true, {4}), std::nullopt);
}

// Goes through the shop rules on the real form: no shop to choose from, none ticked, then two
// ticked with the default set back to none.
TEST_F(EmployeesScreensTest, ANewEmployeeNeedsAShopAndItsDefaultIsOneOfThem) {
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":12}})")));
    auto* page = new QWidget;
    nav->push(page);
    // Opens a form and fills in what each case needs, so that only the shops can stop the save. It
    // returns a value, which rules out the ASSERT_ macros inside, as they need a function
    // returning void.
    const auto openWith = [&](const EmployeesMeta& meta) {
        EmployeeFormSheet::open(page, meta, [](std::optional<bool>) {});
        settle();
        for (const auto& [key, text] : {std::pair<const char*, const char*>{"employeeForm_first_name", "Nora"}, {"employeeForm_last_name", "Vidal"},
                                        {"employeeForm_email", "nora@x.test"}})
            QTest::keyClicks(find<QLineEdit>(key), text);
        auto* sheet = FormSheet::of(top());
        sheet->setValue("role_id", 3);
        return sheet;
    };
    // Presses the real button instead of calling `submit()`, so the link from the button to the
    // checks is covered too.
    const auto submitClick = [&] {
        auto* submit = find<QWidget>("employeeFormSubmit");
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
        settle();
    };
    // No shop in the enterprise: nothing is sent.
    EmployeesMeta none = orgEmployeesMeta();
    // Only the shops go; the roles stay, so role 3 is still a valid choice for this form.
    none.shops.clear();
    FormSheet* sheet = openWith(none);
    submitClick();
    EXPECT_EQ(sheet->errorText(), "Créez d'abord une boutique dans l'entreprise");
    EXPECT_TRUE(requestsWith("POST", "/api/employees-crud.php").isEmpty());
    // The first sheet has to be gone before the next one opens, since `top()` and the lookups by
    // name must not meet two forms. `sheet` is set again below for the same reason.
    top()->closeWithoutValue();
    settle();

    // Two shops, none ticked: nothing is sent either.
    sheet = openWith(orgEmployeesMeta());
    submitClick();
    EXPECT_EQ(sheet->errorText(), "Sélectionnez au moins une boutique");
    EXPECT_TRUE(requestsWith("POST", "/api/employees-crud.php").isEmpty());
    // Ticking B makes it the default; A as well, then "none" as the default: B is sent.
    find<QCheckBox>("employeeFormShop_2")->setChecked(true);
    // The tick alone set the default: from none, with `{2}` ticked, the rule gives 2.
    EXPECT_EQ(sheet->value("default_shop_id").toInteger(), 2);
    find<QCheckBox>("employeeFormShop_1")->setChecked(true);
    // Null is how the form holds "none". The save treats it like the 0 in the rule's table and
    // sends 2, the first shop ticked.
    sheet->setValue("default_shop_id", QJsonValue(QJsonValue::Null));
    submitClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/employees-crud.php").size() == 1; }, 8000));
    const QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    EXPECT_EQ(body.value("assigned_shops").toArray(), (QJsonArray{2, 1}));
    EXPECT_EQ(body.value("default_shop_id"), 2);
}

// The form as it reads: first and last name side by side, the picture's
// address, "Poste & rémunération" over the role ("Aucun" by default: no
// role is required or sent), the default shop and pay; the rights stand
// with the shops, so without shops they are not offered and keep their values.
TEST_F(EmployeesScreensTest, TheFormReadsAsItsSectionsAndSendsWhatItOffers) {
    backend.on("POST", "/api/employees-crud.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":12}})")));
    auto* page = new QWidget;
    nav->push(page);
    // Gives a widget's place in the coordinates of the dialog, so that widgets with different
    // parents can be compared. A widget that is not found gives a null rectangle, which the checks
    // on `isNull()` catch before a position is trusted.
    const auto at = [&](const char* key) {
        QWidget* w = find<QWidget>(key);
        return w ? QRect(w->mapTo(top(), QPoint()), w->size()) : QRect();
    };
    EmployeeFormSheet::open(page, orgEmployeesMeta(), [](std::optional<bool>) {});
    settle();
    // The picture's address is typed with blanks around it, and the body must hold it without
    // them.
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"employeeForm_first_name", "Nora"}, {"employeeForm_last_name", "Vidal"},
                                    {"employeeForm_email", "nora@x.test"}, {"employeeForm_avatar_url", "  https://cdn.x.test/nora.png "}})
        QTest::keyClicks(find<QLineEdit>(key), text);
    struct Beside {
        const char* left;
        const char* right;
    } rows[] = {{"employeeForm_first_name", "employeeForm_last_name"}, {"employeeForm_salary", "employeeForm_commission_rate"}};
    for (const Beside& b : rows) {
        SCOPED_TRACE(b.right);
        ASSERT_FALSE(at(b.left).isNull());
        ASSERT_FALSE(at(b.right).isNull());
        EXPECT_EQ(at(b.right).top(), at(b.left).top()) << "on one line";
        // `QRect::right()` is the last column inside the rectangle: a field at 0 that is 100 wide
        // ends at 99. A neighbour starting at 100 passes, an overlapping one fails.
        EXPECT_GT(at(b.right).left(), at(b.left).right());
    }
    // The job's section: its heading above the role, the default shop and the pay.
    ASSERT_FALSE(at("employeeForm_jobHeading").isNull());
    for (const char* key : {"employeeForm_role_id", "employeeForm_default_shop_id", "employeeForm_salary"})
        EXPECT_GT(at(key).top(), at("employeeForm_jobHeading").top()) << key;
    EXPECT_LT(at("employeeForm_can_sell").top(), at("employeeForm_accessHeading").top()) << "the rights stand with the shops";
    auto* sheet = FormSheet::of(top());
    EXPECT_TRUE(sheet->value("role_id").isNull());
    find<QCheckBox>("employeeFormShop_1")->setChecked(true);
    sheet->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/employees-crud.php").size() == 1; }, 8000));
    QJsonObject body = requestsWith("POST", "/api/employees-crud.php").first().json();
    EXPECT_FALSE(body.contains("role_id")) << "no role chosen, none sent";
    EXPECT_EQ(body.value("avatar_url"), "https://cdn.x.test/nora.png");
    // The right was never touched, so this is the form's own start value for a new employee.
    EXPECT_EQ(body.value("can_sell"), 1);
    QTRY_VERIFY(top() && FormSheet::of(top()) == nullptr); // the sheet gave way to the outcome dialog
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Compris") QTest::mouseClick(b, Qt::LeftButton);
    // The dialog has to be gone before the next form opens, or the waits on `top()` could find the
    // old one.
    QTRY_VERIFY(top() == nullptr);

    // An enterprise without shops: no rights to set; an edit sends them as they were read.
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(orgEmployeeDetail({{"id", 6}, {"first_name", "C"}, {"last_name", "D"}, {"email", "c@d.test"}, {"can_sell", 0},
                                                     {"can_manage_stock", 1}, {"is_active", 1}, {"avatar_url", "https://cdn.x.test/c.png"}},
                                                    QJsonArray{})));
    EmployeesMeta none = orgEmployeesMeta();
    none.shops.clear();
    EmployeeFormSheet::openForEmployee(page, none, 6, [](std::optional<bool>) {});
    QTRY_VERIFY(FormSheet::of(top()) && FormSheet::of(top())->recordRead());
    sheet = FormSheet::of(top());
    // The switches are not built at all, so the values sent below cannot come from them and must
    // have been kept from the record.
    EXPECT_EQ(find<QWidget>("employeeForm_can_sell"), nullptr);
    EXPECT_EQ(find<QWidget>("employeeForm_can_manage_stock"), nullptr);
    EXPECT_EQ(find<QLineEdit>("employeeForm_avatar_url")->text(), "https://cdn.x.test/c.png");
    sheet->submit();
    // Requests are counted from the start of the test: the creation was the first and this edit is
    // the second, hence `last()` below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/employees-crud.php").size() == 2; }, 8000));
    body = requestsWith("POST", "/api/employees-crud.php").last().json();
    EXPECT_EQ(body.value("can_sell"), 0);
    EXPECT_EQ(body.value("can_manage_stock"), 1);
    EXPECT_EQ(body.value("avatar_url"), "https://cdn.x.test/c.png");
}

// With one shop there is nothing to choose, so the form ticks it by itself and makes it the
// default. A form for a new employee is filled from the meta alone, so no answer is scripted here.
TEST_F(EmployeesScreensTest, AOneShopEnterprisePreselectsItsShop) {
    EmployeesMeta one = orgEmployeesMeta();
    one.shops = {QJsonObject{{"id", 7}, {"name", "Seule"}}};
    auto* page = new QWidget;
    nav->push(page);
    EmployeeFormSheet::open(page, one, [](std::optional<bool>) {});
    settle();
    ASSERT_NE(find<QCheckBox>("employeeFormShop_7"), nullptr);
    EXPECT_TRUE(find<QCheckBox>("employeeFormShop_7")->isChecked());
    EXPECT_EQ(FormSheet::of(top())->value("default_shop_id"), 7);
}

TEST_F(EmployeesScreensTest, TheListAndAnalyticsTabsAreTheKitsAndTheChartsPageIsBuiltWhenFirstChosen) {
    backend.on("GET", "/api/employees.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"employees":[{"id":4,"first_name":"Inès","last_name":"Moreau","is_active":1}],
                   "stats":{"total":1,"active":1},"pagination":{"total":1,"total_pages":1},"pdf_types":[]}})")));
    backend.on("GET", "/api/employees-charts.php", FakeResponse::json(jsonObject(R"({"labels":["Caisse"],"datasets":[{"data":[4]}]})")));
    auto* screen = new EmployeesScreen;
    nav->push(screen);
    // The four chart requests leave as the page opens, although the charts themselves are not
    // built yet. Waiting for them here puts the data ahead of the first click on the tab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/employees-charts.php") == 4; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    settle();
    EXPECT_EQ(find<QWidget>("employeesCharts"), nullptr) << "built only when chosen";
    click("employeesTab_analytics");
    EXPECT_EQ(screen->currentTab(), 1);
    auto* charts = find<QWidget>("employeesCharts");
    ASSERT_NE(charts, nullptr);
    EXPECT_TRUE(charts->isVisible());
    auto* roles = find<SimpleBarChart>("employeesChart_roles");
    ASSERT_NE(roles, nullptr);
    // The figures arrived before this chart existed, so the page must have kept them and handed
    // them over when the tab was built.
    EXPECT_EQ(roles->values(), QList<double>{4});
    screen->list()->reload();
    // The count includes the read made on opening, so 2 means that the reload was sent; the
    // loading check then waits for its answer to be taken in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/employees.php") == 2 && !screen->list()->controller()->isLoading(); }, 8000));
    settle();
    EXPECT_EQ(screen->currentTab(), 1) << "a list reload keeps the tab chosen";
    click("employeesTab_list");
    EXPECT_TRUE(screen->list()->isVisible());
}

// The page's own actions: the account turns off or on at once and says the
// employee was told; a new password is e-mailed and never shown; the figures
// stand in a grid above the contact card.
TEST_F(EmployeesScreensTest, DeactivationAsksNothingAndANewPasswordIsMailedNotShown) {
    QJsonObject employee{{"id", 4}, {"first_name", "Inès"}, {"is_active", 1}, {"phone", "0601"}, {"shop_name", "Centre"}};
    backend.on("GET", "/api/employees.php", FakeResponse::json(orgEmployeeDetail(employee, QJsonArray{})));
    // One answer serves both the deactivation and the new password. It holds a password although
    // the e-mail was sent, which gives the last checks something that must stay hidden.
    backend.on("POST", "/api/employees-crud.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":4,"temp_password":"Tmp-4242-Pw","email_sent":true}})")));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    settle();
    ASSERT_NE(find<QWidget>("employeeDetailFigures"), nullptr);
    EXPECT_EQ(find<QWidget>("employeeDetailFigures")->findChildren<QWidget*>("miniStat").size(), 4);
    ASSERT_NE(find<CorvantaText>("employeeContactShopValue"), nullptr);
    EXPECT_EQ(find<CorvantaText>("employeeContactShopValue")->text(), "Centre");
    EXPECT_EQ(find<CorvantaText>("employeeContactLoginValue")->text(), QStringLiteral("—"));
    saveScreenshot(nav.get(), QStringLiteral("org_employee_overview"));

    page->toggleActive([] {});
    QTRY_COMPARE_WITH_TIMEOUT(requestsWith("POST", "/api/employees-crud.php").size(), 1, 4000);
    // Checked once the POST is recorded: the write has gone out and no dialog ever stood in its
    // way.
    EXPECT_EQ(top(), nullptr) << "no question before the account turns off";
    EXPECT_TRUE(QTest::qWaitFor([&] { return snack() == QString::fromUtf8("Employé désactivé — email envoyé"); }, 4000)) << snack().toStdString();

    page->regeneratePassword([] {});
    // Unlike the deactivation, a new password waits for a yes, so nothing is sent until this
    // button is clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
    find<QPushButton>("confirmButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(requestsWith("POST", "/api/employees-crud.php").size(), 2, 4000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return snack() == QStringLiteral("Nouveau mot de passe envoyé par email"); }, 4000)) << snack().toStdString();
    settle();
    EXPECT_EQ(find<QLabel>("employeeTempPassword"), nullptr) << "the password is the employee's, by e-mail";
    // Looks through each label under `nav`, whatever its name, so a password shown in some other
    // place would be found too.
    for (QLabel* l : nav->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains("Tmp-4242-Pw"));
}

// Opens the same employee twice, first with the fixture's rights and then with the view right
// only, and expects the card of admin actions the first time alone.
TEST_F(EmployeesScreensTest, TheOverviewOffersTheAdminActionsToAManagerOnly) {
    backend.on("GET", "/api/employees.php", FakeResponse::json(orgEmployeeDetail({{"id", 4}, {"first_name", "Inès"}, {"is_active", 1}}, QJsonArray{})));
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    auto* page = nav->findChild<EmployeeDetailScreen*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasRecord() && !page->isLoading(); }, 8000));
    settle();
    ASSERT_NE(find<QWidget>("employeeAdminCard"), nullptr);
    EXPECT_EQ(find<QPushButton>("employeeAdminEdit")->text(), "Modifier le profil");
    EXPECT_EQ(find<QPushButton>("employeeAdminPassword")->text(), "Régénérer MDP + email");
    saveScreenshot(nav.get(), QStringLiteral("org_employee_admin_card"));
    // The new password is asked first; cancelled, nothing is sent.
    QTest::mouseClick(find<QPushButton>("employeeAdminPassword"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
    EXPECT_EQ(find<QPushButton>("confirmButton")->text(), "Envoyer par email");
    // Closing without a value is the cancel path: no request may follow, and the button that
    // opened the question has to be usable again.
    top()->closeWithoutValue();
    settle();
    EXPECT_TRUE(requestsWith("POST", "/api/employees-crud.php").isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("employeeAdminPassword")->isEnabled(); }, 4000)) << "the button comes back";
    // Becomes null once the page is deleted, so it can be compared later without touching a page
    // that is gone.
    QPointer<EmployeeDetailScreen> first(page);
    nav->pop();
    settle();
    // A page given to `deleteLater` goes only when its deferred delete is handled, and this call
    // handles those still waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ApiService::instance().applyPermissions(QJsonObject{{"employees.view", true}}, 1, false, std::nullopt);
    EmployeeDetailScreen::open(nav.get(), std::nullopt, 4);
    // Picks the page that is not the first one. A plain `findChild` could return the old page if
    // it were still a child of `nav`, and its admin card would spoil the check.
    EmployeeDetailScreen* readOnly = nullptr;
    for (auto* p : nav->findChildren<EmployeeDetailScreen*>())
        if (p != first.data()) readOnly = p;
    // The pointer is tested first because the loop may have found no second page; the wait then
    // fails cleanly instead of reading through null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readOnly && readOnly->hasRecord() && !readOnly->isLoading(); }, 8000));
    settle();
    EXPECT_EQ(readOnly->findChild<QWidget*>(QStringLiteral("employeeAdminCard")), nullptr);
}
