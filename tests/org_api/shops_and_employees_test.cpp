/*
 * Checks how the shop and employee API clients turn filters and field structs into requests, and
 * how they turn replies into typed results. Reads give a FetchResult with data on success and an
 * error text on failure; the replies are registered with backend.on before the call, and the
 * request is compared afterwards through backend.last(). Writes are rows of a table that
 * runWireTable plays, each with its expected request and a canned reply. Charts follow rules of
 * their own, because their replies have no success and data envelope. Tests that drop the session
 * do so at their end, since the calls before it need one.
 */
#include "org_api_fixture.h"

#include "services/api/employees_api.h"
#include "services/api/shops_api.h"

namespace {

using Action = std::function<void(ApiActionResult)>;

class ShopsApiTest : public OrgApiTest {
protected:
    ApiActionResult act(const std::function<void(Action)>& start) { return await<ApiActionResult>(start); }
    // Default options ask for page 1 with 12 shops per page and no meta, which ListAndDetail pins
    // on the request.
    FetchResult<ShopsListResult> list(const ShopsApi::ListOptions& o) {
        return await<FetchResult<ShopsListResult>>([&](auto cb) { ShopsApi::fetchShopsListWithError(o, &receiver, cb); });
    }
    // Registers the reply before asking, so successive calls in one test each get their own
    // answer. An empty optional means that the reply could not be read; a chart with empty lists
    // means that the server refused.
    std::optional<ReportChartData> chart(FakeResponse reply) {
        backend.on("GET", "/api/boutiques-charts.php", std::move(reply));
        return await<std::optional<ReportChartData>>(
            [&](auto cb) { ShopsApi::fetchBoutiquesChart("sales_by_shop", &receiver, cb); });
    }
};

// An empty text and the word "all" both mean no filter, for the status as well as for the type. A
// single space is not empty and nothing is trimmed, so it is sent as q. "both" is a real type and
// is sent too.
TEST_F(ShopsApiTest, FiltersLeaveOutEmptyTextsAndAll) {
    struct Case {
        ShopsFilters filters;
        QList<QPair<QString, QString>> query;
    };
    const QList<Case> cases = {
        {{}, {}},
        {{"", "maintenance", "all"}, {{"status", "maintenance"}}},
        {{" ", "", "entrepot"}, {{"q", " "}, {"type", "entrepot"}}},
        {{"Lyon", "active", "both"}, {{"q", "Lyon"}, {"status", "active"}, {"type", "both"}}},
    };
    // The lists are compared pair by pair, so the order is part of the check: q, then status, then
    // type.
    for (const Case& c : cases) EXPECT_EQ(c.filters.toQuery().items(), c.query);
}

// The list and the detail share one path, so the query is what tells them apart: page and per_page
// for the list, id for the detail.
TEST_F(ShopsApiTest, ListAndDetail) {
    backend.on("GET", "/api/shops.php", answer(R"({"success":true,"data":{
        "shops":[{"id":1,"name":"Centre","is_default":1}],
        "stats":{"total":"3","active":2,"maintenance":1.0,"default_count":"1"},
        "pagination":{"total":3,"total_pages":0,"page":1},
        "pdf_types":[{"id":"inventory","label":"Inventaire"}],
        "meta":{"countries":[{"id":1,"name":"France"}],"shop_types":null}}})"));
    // No meta is requested here but the reply contains one, and it is read all the same: the
    // result follows the reply, not the options.
    auto r = list({});
    expectWire(backend.last(), Wire::read("/api/shops.php", {{"page", "1"}, {"per_page", "12"}}));
    // Prints the error text if the read failed, with value_or covering the case where there is
    // none. The lines below dereference data and must not run without it.
    ASSERT_TRUE(r.data) << r.error.value_or("").toStdString();
    EXPECT_EQ(r.data->shops.size(), 1);
    // The statistics mix forms: "3" is a text, 2 an integer and 1.0 a decimal, and they must all
    // come out as whole numbers.
    EXPECT_EQ(r.data->stats.total, 3);
    EXPECT_EQ(r.data->stats.maintenance, 1);
    EXPECT_EQ(r.data->stats.defaultCount, 1);
    // The server sent 0 pages here and the text "x" in the next reply; both end at 1.
    EXPECT_EQ(r.data->pagination.totalPages, 1) << "never fewer than one page";
    EXPECT_EQ(r.data->pdfTypes.size(), 1);
    ASSERT_TRUE(r.data->meta);
    EXPECT_EQ(r.data->meta->countries.size(), 1);
    // A null list inside meta becomes an empty list while meta itself stays set. A meta that is
    // null as a whole leaves the optional empty, as the next reply shows.
    EXPECT_TRUE(r.data->meta->shopTypes.isEmpty());

    backend.on("GET", "/api/shops.php", answer(R"({"success":true,"data":{"pagination":{"total_pages":"x"},"meta":null}})"));
    // The values after the filters are the page, the page size and the wish for meta, sent as
    // page=3, per_page=100 and meta=1. The status "all" does not appear in the query.
    r = list({{"Lyon", "all", "boutique"}, 3, 100, true});
    expectWire(backend.last(), Wire::read("/api/shops.php", {{"page", "3"}, {"per_page", "100"}, {"meta", "1"}, {"q", "Lyon"}, {"type", "boutique"}}));
    EXPECT_EQ(r.data->pagination.totalPages, 1);
    EXPECT_FALSE(r.data->meta);

    backend.on("GET", "/api/shops.php", answer(R"({"success":true,"data":{"currency_symbol":12,"shop":null,
        "kpis":{"sales":"1500,5","sales_count":"12","stock_units":7.9,"employees":"x"},
        "recent_sales":[{"id":9}],"warehouses":[]}})"));
    auto d = await<FetchResult<ShopDetailResult>>([&](auto cb) { ShopsApi::fetchShopDetailWithError(5, &receiver, cb); });
    expectWire(backend.last(), Wire::read("/api/shops.php", {{"id", "5"}}));
    ASSERT_TRUE(d.data);
    // A symbol sent as the number 12 is converted to text, and a null shop gives an empty object
    // without failing the detail.
    EXPECT_EQ(d.data->currencySymbol, "12");
    EXPECT_TRUE(d.data->shop.isEmpty());
    // A decimal comma is accepted: the text "1500,5" reads as 1500.5.
    EXPECT_DOUBLE_EQ(d.data->kpis.sales, 1500.5);
    EXPECT_EQ(d.data->kpis.salesCount, 12);
    // Fractions of a count are cut, not rounded: 7.9 gives 7. A text without a number, such as the
    // "x" for employees, gives 0.
    EXPECT_EQ(d.data->kpis.stockUnits, 7);
    EXPECT_EQ(d.data->kpis.employees, 0);
    EXPECT_EQ(d.data->recentSales.size(), 1);
}

// This client has its own wording: a refusal without a text gives "Erreur serveur" and a page that
// is not JSON gives "Réponse invalide", where the security client says "Erreur" and "Erreur
// réseau".
TEST_F(ShopsApiTest, ReadFailures) {
    backend.on("GET", "/api/shops.php", answer(R"({"success":false})"));
    EXPECT_EQ(list({}).error, "Erreur serveur");
    auto d = await<FetchResult<ShopDetailResult>>([&](auto cb) { ShopsApi::fetchShopDetailWithError(5, &receiver, cb); });
    EXPECT_FALSE(d.data);
    EXPECT_EQ(d.error, "Erreur serveur") << "a refused detail is shown as an error, never as nothing";
    backend.on("GET", "/api/shops.php", html("<html>502</html>", 502));
    EXPECT_EQ(list({}).error, "Réponse invalide");

    // Without a session both reads report an error and send nothing. Their texts differ: the list
    // adds the advice to log in again, the detail does not, so the two cannot share one constant.
    withoutSession();
    backend.clearRequests();
    d = await<FetchResult<ShopDetailResult>>([&](auto cb) { ShopsApi::fetchShopDetailWithError(5, &receiver, cb); });
    EXPECT_EQ(d.error, "Session expirée.");
    EXPECT_EQ(list({}).error, "Session expirée. Reconnectez-vous.");
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Separates the three outcomes of a chart read: a filled chart, an empty chart after a refusal,
// and no chart when the reply is not JSON.
TEST_F(ShopsApiTest, ChartRules) {
    auto c = chart(answer(R"({"labels":["Centre"],"datasets":[{"data":[10]}]})"));
    // The caller passes just the chart type; the period of 30 days is added by the client.
    expectWire(backend.last(), Wire::read("/api/boutiques-charts.php", {{"type", "sales_by_shop"}, {"days", "30"}}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->values, QList<double>{10.0});
    // The presence of a non-null error decides, not its text, so the label "Centre" is thrown
    // away. With a null error, the next reply keeps its label.
    c = chart(answer(R"({"error":"","labels":["Centre"]})"));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->labels.isEmpty()) << "any error, even empty, is a refusal";
    c = chart(answer(R"({"error":null,"labels":["Centre"]})"));
    EXPECT_EQ(c->labels, QStringList{"Centre"});
    // The page contains a pair of braces, but the reply as a whole is still not JSON. It gives no
    // chart at all, as does the truncated object on the next line.
    EXPECT_FALSE(chart(html("<html>{}</html>")));
    EXPECT_FALSE(chart(FakeResponse::raw(" {broken", "application/json")));
}

// Flags are sent as 0 or 1, not as JSON booleans, and unset texts go out as empty strings instead
// of being left out. Deletion puts the id in the query rather than in a JSON body. Successful
// writes hide the server's message, even when the reply has one.
TEST_F(ShopsApiTest, WritesSendFlagsAsNumbers) {
    const QList<WireCase> table = {
        {"creation",
         Wire::write("/api/shops-crud.php",
                     obj(R"({"action":"create","name":"Lyon","code":"LY","type":"boutique","address":"1 rue","city":"Lyon","postal_code":"69001","phone":"","email":"","is_default":0,"is_active":1,"settings":""})"))
             .alsoAccept(),
         answer(R"({"success":true,"message":"Boutique créée"})"),
         [&] {
             // An id of 0 selects the create action and is not sent, and a countryId of 0 leaves
             // country_id out. The fields that are not set here show their defaults in the body:
             // is_active 1, is_default 0, and empty phone, email and settings.
             ShopSaveFields f;
             f.id = 0;
             f.name = "Lyon";
             f.code = "LY";
             f.type = "boutique";
             f.address = "1 rue";
             f.city = "Lyon";
             f.postalCode = "69001";
             f.countryId = 0;
             auto r = act([&](Action cb) { ShopsApi::saveShop(f, &receiver, cb); });
             EXPECT_TRUE(r.success);
             EXPECT_FALSE(r.message) << "the writes report success and error only";
         }},
        {"update",
         Wire::write("/api/shops-crud.php",
                     obj(R"({"action":"update","id":5,"name":"Lyon","code":"","type":"both","address":"","city":"","postal_code":"","phone":"","email":"","is_default":1,"is_active":0,"country_id":3,"maintenance_mode":1,"maintenance_reason":"Travaux","settings":"{\"receipt\":1}"})"))
             .alsoAccept(),
         answer(R"({"success":false,"error":"Code déjà utilisé"})"),
         [&] {
             // An id other than 0 switches the action to update and is sent. Code, address and
             // city are not set, yet they go out as empty texts. Maintenance mode and its reason
             // appear in this body, but not in the one for creation.
             ShopSaveFields f;
             f.id = 5;
             f.name = "Lyon";
             f.type = "both";
             f.isDefault = true;
             f.isActive = false;
             f.countryId = 3;
             f.maintenanceMode = true;
             f.maintenanceReason = "Travaux";
             // The settings are a text that happens to hold JSON. They travel as a string with
             // escaped quotes, not as a nested object.
             f.settings = R"({"receipt":1})";
             auto r = act([&](Action cb) { ShopsApi::saveShop(f, &receiver, cb); });
             EXPECT_EQ(r.error, "Code déjà utilisé");
         }},
        {"deletion", Wire{"DELETE", "/api/shops-crud.php", {{"id", "5"}}, std::nullopt, "application/json", false, true},
         answer(R"({"success":true,"message":"x"})"),
         [&] { EXPECT_FALSE(act([&](Action cb) { ShopsApi::deleteShop(5, &receiver, cb); }).message); }},
        {"default shop", Wire::write("/api/shops-crud.php", obj(R"({"action":"set_default","id":5})")).alsoAccept(),
         answer(R"({"success":true})"), [&] { act([&](Action cb) { ShopsApi::setShopDefault(5, &receiver, cb); }); }},
        {"maintenance off",
         Wire::write("/api/shops-crud.php", obj(R"({"action":"maintenance","id":5,"maintenance_mode":0,"maintenance_reason":""})")).alsoAccept(),
         html("<html>Fatal error</html>", 500),
         [&] {
             // Switching maintenance off still sends the empty reason. The HTML page gives the
             // network error here, while the list read calls the same kind of reply invalid.
             auto r = act([&](Action cb) { ShopsApi::setShopMaintenance(5, false, "", &receiver, cb); });
             EXPECT_EQ(r.error, "Erreur réseau");
         }},
    };
    runWireTable(table);
    // This call builds an address and sends nothing, so the text itself is compared.
    EXPECT_EQ(ShopsApi::boutiquesPdfUrl("inventory"), base() + "/api/boutiques-report.php?type=inventory");
}

// ---------------------------------------------------------------- employees

class EmployeesApiTest : public OrgApiTest {
protected:
    ApiActionResult act(const std::function<void(Action)>& start) { return await<ApiActionResult>(start); }
};

// The ids follow the same idea as the texts: a role of 0 and a shop of -1 both mean no filter and
// stay out of the query, while role 2 and shop 3 are sent.
TEST_F(EmployeesApiTest, FiltersAndList) {
    struct Case {
        EmployeesFilters filters;
        QList<QPair<QString, QString>> query;
    };
    const QList<Case> cases = {
        {{}, {}},
        {{"", "all", 0, 3}, {{"shop_id", "3"}}},
        {{"ada", "inactive", 2, -1}, {{"q", "ada"}, {"status", "inactive"}, {"role_id", "2"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.filters.toQuery().items(), c.query);

    backend.on("GET", "/api/employees.php", answer(R"({"success":true,"data":{
        "employees":[{"id":12,"first_name":"Ada"}],
        "stats":{"total":"8","active":7,"inactive":"1","roles_count":3},
        "pagination":{"total":8},
        "meta":{"roles":[{"id":2,"name":"Vendeur"}],"shops":[]}}})"));
    // The arguments after the filters are the page and the wish for meta. Unlike the shop list,
    // this call takes no page size, and 12 is sent.
    auto r = await<FetchResult<EmployeesListResult>>([&](auto cb) {
        EmployeesApi::fetchEmployeesListWithError({"", "all", 0, 3}, 4, true, &receiver, cb);
    });
    expectWire(backend.last(), Wire::read("/api/employees.php", {{"page", "4"}, {"per_page", "12"}, {"meta", "1"}, {"shop_id", "3"}}));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->employees.size(), 1);
    EXPECT_EQ(r.data->stats.total, 8);
    EXPECT_EQ(r.data->stats.inactive, 1);
    EXPECT_EQ(r.data->stats.rolesCount, 3);
    EXPECT_EQ(r.data->pagination.total, 8);
    // The reply gives a total but no total_pages, and a missing page count reads as 1, like a zero
    // or unreadable one in the shop list.
    EXPECT_EQ(r.data->pagination.totalPages, 1);
    ASSERT_TRUE(r.data->meta);
    EXPECT_EQ(r.data->meta->roles.size(), 1);
}

TEST_F(EmployeesApiTest, DetailAndChart) {
    backend.on("GET", "/api/employees.php", answer(R"({"success":true,"data":{"employee":{"id":12},
        "kpis":{"sales":"99,9","sales_count":4.0,"commissions":3,"hours":"7.5"},
        "recent_times":[{"id":1}],"assigned_shops":[{"shop_id":3,"can_sell":1}]}})"));
    auto d = await<FetchResult<EmployeeDetailResult>>(
        [&](auto cb) { EmployeesApi::fetchEmployeeDetailWithError(12, &receiver, cb); });
    expectWire(backend.last(), Wire::read("/api/employees.php", {{"id", "12"}}));
    ASSERT_TRUE(d.data);
    // No symbol came with this reply, so the default euro sign applies.
    EXPECT_EQ(d.data->currencySymbol, "€");
    // Amounts may use either separator as texts: "99,9" gives 99.9 and the "7.5" for hours gives
    // 7.5. The sales count of 4.0 becomes the integer 4.
    EXPECT_DOUBLE_EQ(d.data->kpis.sales, 99.9);
    EXPECT_EQ(d.data->kpis.salesCount, 4);
    EXPECT_DOUBLE_EQ(d.data->kpis.commissions, 3);
    EXPECT_DOUBLE_EQ(d.data->kpis.hours, 7.5);
    EXPECT_EQ(d.data->assignedShops.size(), 1);
    // recent_sales is absent from the reply, which gives an empty list and no error.
    EXPECT_TRUE(d.data->recentSales.isEmpty());

    backend.on("GET", "/api/employees.php", answer(R"({"success":false})"));
    d = await<FetchResult<EmployeeDetailResult>>([&](auto cb) { EmployeesApi::fetchEmployeeDetailWithError(12, &receiver, cb); });
    EXPECT_EQ(d.error, "Erreur serveur");

    backend.on("GET", "/api/employees-charts.php", answer(R"({"error":"Type inconnu"})"));
    auto c = await<std::optional<ReportChartData>>([&](auto cb) { EmployeesApi::fetchEmployeesChart("roles", &receiver, cb); });
    expectWire(backend.last(), Wire::read("/api/employees-charts.php", {{"type", "roles"}, {"days", "30"}}));
    // As for shops, a refusal arrives as a chart without values, so the caller does not get the
    // server's text: the optional has room for chart data alone.
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->values.isEmpty());

    // Has to stay at the end, because the reads above need the session it removes.
    withoutSession();
    d = await<FetchResult<EmployeeDetailResult>>([&](auto cb) { EmployeesApi::fetchEmployeeDetailWithError(12, &receiver, cb); });
    EXPECT_EQ(d.error, "Session expirée.");
}

// The two field structs are built before the table because the rows capture them by reference and
// read them when they run. The creation set is used once more after the table, so no row may
// change it.
TEST_F(EmployeesApiTest, Writes) {
    EmployeeSaveFields created;
    created.firstName = "Ada";
    created.lastName = "Lovelace";
    created.email = "ada@x.fr";
    created.phone = "0600";
    created.roleId = 2;
    // assignShops is not set here and keeps its default, which goes out as assign_shops 1 next to
    // the list [3,5].
    created.assignedShopIds = {3, 5};
    created.canSell = true;
    created.notifyEmail = true;
    created.regeneratePassword = true; // not sent for a new employee
    // A default shop of 0 means none, and default_shop_id is then missing from the body.
    created.defaultShopId = 0;

    // Starts from a copy, so the names, the contact fields and the flags carry over.
    // regeneratePassword is among them, and it does reach the body this time because the id makes
    // this an update.
    EmployeeSaveFields updated = created;
    updated.id = 12;
    // An empty optional removes role_id from the body; the creation above sends 2.
    updated.roleId = std::nullopt;
    updated.assignedShopIds = {};
    // The flag and the list are separate keys: assign_shops goes out as 0, and the empty list is
    // still sent as [].
    updated.assignShops = false;
    // The hire date and the PIN code are sent when they are filled; the creation leaves them unset
    // and its body has neither key.
    updated.hireDate = "2026-01-05";
    updated.pinCode = "1234";
    updated.salary = 1850.5;
    updated.commissionRate = 2.5;
    updated.defaultShopId = 3;
    updated.avatarUrl = "storage/uploads/a.png";

    const QList<WireCase> table = {
        {"creation",
         Wire::write("/api/employees-crud.php",
                     obj(R"({"action":"create","first_name":"Ada","last_name":"Lovelace","email":"ada@x.fr","phone":"0600","role_id":2,"salary":0.0,"commission_rate":0.0,"is_active":1,"assigned_shops":[3,5],"assign_shops":1,"notify_email":1,"can_manage_stock":0,"can_sell":1,"avatar_url":""})"))
             .alsoAccept(),
         answer(R"({"success":true,"message":"top","data":{"message":"Invitation envoyée","email_sent":true,"temp_password":"Xy7-kQ"}})"),
         [&] {
             // The reply has two messages, and the one inside data is reported. The "top" at the
             // outer level must not show up.
             auto r = act([&](Action cb) { EmployeesApi::saveEmployee(created, &receiver, cb); });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.message, "Invitation envoyée");
             ASSERT_TRUE(r.data);
             EXPECT_EQ(r.data->value("temp_password").toString(), "Xy7-kQ");
         }},
        {"update",
         Wire::write("/api/employees-crud.php",
                     obj(R"({"action":"update","id":12,"first_name":"Ada","last_name":"Lovelace","email":"ada@x.fr","phone":"0600","default_shop_id":3,"salary":1850.5,"commission_rate":2.5,"hire_date":"2026-01-05","pin_code":"1234","is_active":1,"assigned_shops":[],"assign_shops":0,"notify_email":1,"regenerate_password":1,"can_manage_stock":0,"can_sell":1,"avatar_url":"storage/uploads/a.png"})"))
             .alsoAccept(),
         answer(R"({"success":true,"message":"top"})"),
         [&] {
             // Without data there is no fallback to the outer message: "top" is ignored and
             // message stays empty.
             auto r = act([&](Action cb) { EmployeesApi::saveEmployee(updated, &receiver, cb); });
             EXPECT_FALSE(r.message);
             EXPECT_FALSE(r.data);
         }},
        {"deletion", Wire{"DELETE", "/api/employees-crud.php", {{"id", "12"}}, std::nullopt, "application/json", false, true},
         answer(R"({"success":true,"message":"x"})"),
         [&] { EXPECT_FALSE(act([&](Action cb) { EmployeesApi::deleteEmployee(12, &receiver, cb); }).message); }},
        {"deactivation", Wire::write("/api/employees-crud.php", obj(R"({"action":"toggle_active","id":12,"is_active":0})")).alsoAccept(),
         answer(R"({"success":true,"data":{"x":1}})"),
         [&] {
             // Toggling drops the data object of its reply, unlike saving and the changes of
             // rights.
             auto r = act([&](Action cb) { EmployeesApi::toggleEmployeeActive(12, false, &receiver, cb); });
             EXPECT_FALSE(r.data);
         }},
        {"shop access",
         Wire::write("/api/employees-crud.php", obj(R"({"action":"patch_shop_access","id":12,"shop_id":3,"can_sell":0})")).alsoAccept(),
         answer(R"({"success":true,"message":"x","data":{"can_sell":0,"can_manage_stock":1}})"),
         [&] {
             // The two rights are optional booleans with three states: false is sent as 0, while
             // std::nullopt leaves can_manage_stock out of the request. Data comes back in the
             // result, but the outer message does not.
             auto r = act([&](Action cb) {
                 EmployeesApi::patchEmployeeShopAccess(12, 3, false, std::nullopt, &receiver, cb);
             });
             EXPECT_FALSE(r.message);
             EXPECT_EQ(r.data->value("can_manage_stock").toInt(), 1);
         }},
        {"rights everywhere",
         Wire::write("/api/employees-crud.php", obj(R"({"action":"patch_rights_global","id":12,"can_manage_stock":1})")).alsoAccept(),
         answer(R"({"success":true,"data":[]})"),
         [&] {
             // PHP encodes an empty array as [], so an empty list where an object is expected has
             // to pass as a success.
             auto r = act([&](Action cb) { EmployeesApi::patchEmployeeRightsGlobal(12, std::nullopt, true, &receiver, cb); });
             EXPECT_TRUE(r.success);
         }},
        {"a data that is not an object",
         Wire::write("/api/employees-crud.php", obj(R"({"action":"patch_rights_global","id":12,"can_sell":1})")).alsoAccept(),
         answer(R"({"success":true,"data":"ok"})"),
         [&] {
             // A text in data is a wrong shape, and it turns a reply marked as a success into a
             // failure with the network error.
             auto r = act([&](Action cb) { EmployeesApi::patchEmployeeRightsGlobal(12, true, std::nullopt, &receiver, cb); });
             EXPECT_FALSE(r.success);
             EXPECT_EQ(r.error, "Erreur réseau");
         }},
    };
    runWireTable(table);
    // The body carries decimals with their fraction.
    backend.on("POST", "/api/employees-crud.php", answer(R"({"success":true})"));
    // Repeats the creation outside the table, so that backend.last() gives access to its body.
    act([&](Action cb) { EmployeesApi::saveEmployee(created, &receiver, cb); });
    // Qt reports Double for JSON numbers in general, whole ones included, so this line tells a
    // number apart from a text or a null.
    EXPECT_EQ(backend.last().json().value("salary").type(), QJsonValue::Double);
    EXPECT_EQ(EmployeesApi::employeesPdfUrl("payroll"), base() + "/api/employees-report.php?type=payroll");
}

} // namespace
