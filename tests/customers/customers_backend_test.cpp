// The test backend's customer roads: balances move once per payment, rights
// and enterprises are kept apart, portal passwords open the portal, and
// click-and-collect orders move one step at a time.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// One backend process and three sign-ins serve the whole suite, so a test sees what earlier tests
// wrote. That is why the tests read a balance, a points count or a total first and compare with
// that reading, instead of trusting fixed demo figures.
class CustomersBackendTest : public ::testing::Test {
protected:
    // Runs once, before the first test. When the backend does not start, the early return leaves
    // the three cookies null, and SetUp then stops each test before it can dereference one.
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        if (!backend->started()) return;
        BackendClient c(backend->port());
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        cashier = new QString(c.login(kCashier, kPassword).sessionCookie());
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    // The deletes also hold when the backend never started: the cookies are still null then, and
    // deleting a null pointer does nothing.
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete cashier;
        delete second;
        backend = nullptr;
    }
    // A fatal failure here keeps the test body from running, which is what lets the bodies use the
    // backend and the cookies without checking them again.
    void SetUp() override { ASSERT_TRUE(backend && backend->started()); }
    // Each call builds its own client and takes the session as an argument, so a test can change
    // from manager to cashier to the second owner from one line to the next.
    static HttpReply get(const QString& file, const QUrlQuery& q, const QString& cookie) {
        return BackendClient(backend->port()).get(file, q, cookie);
    }
    static HttpReply post(const QString& file, const QJsonObject& body, const QString& cookie) {
        return BackendClient(backend->port()).post(file, body, cookie);
    }
    // Lets a call write its parameters inline as pairs. They are added in the order given, and a
    // key given twice is sent twice, because addQueryItem appends and does not replace.
    static QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items) {
        QUrlQuery q;
        for (const auto& [k, v] : items) q.addQueryItem(k, v);
        return q;
    }
    // Returns the first row the search gives, so the search text must single out one customer.
    // With no row it returns an empty object, whose id reads as 0; the payment test asserts an id
    // above 0 for that reason.
    static QJsonObject findCustomer(const QString& search, const QString& cookie) {
        const HttpReply r = get("customers", query({{"q", search}}), cookie);
        const QJsonArray rows = r.data().value("customers").toArray();
        return rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    }
    static BackendProcess* backend;
    static QString *manager, *cashier, *second;
};
// Static members need one definition outside the class. They are pointers so that no process
// starts and nobody signs in before SetUpTestSuite runs.
BackendProcess* CustomersBackendTest::backend = nullptr;
QString *CustomersBackendTest::manager = nullptr, *CustomersBackendTest::cashier = nullptr, *CustomersBackendTest::second = nullptr;

} // namespace

TEST_F(CustomersBackendTest, TheListPagesFiltersAndBringsItsOptionsWhenAsked) {
    // The suite's tests share one backend and some add customers: the figures
    // are checked against the whole list as it stands, the demo's forty at least.
    QJsonArray all;
    // Collects the list a hundred rows at a time until the page number reaches total_pages. The
    // limit of 20 pages ends the loop should that number never be reached; a missing total_pages
    // reads as 0 and stops it after the first page.
    for (int page = 1; page <= 20; ++page) {
        const QJsonObject d = get("customers", query({{"page", QString::number(page)}, {"per_page", "100"}}), *manager).data();
        for (const QJsonValue& c : d.value("customers").toArray()) all.append(c);
        if (page >= d.value("pagination").toObject().value("total_pages").toInt()) break;
    }
    const int total = int(all.size());
    ASSERT_GE(total, 40);
    // Counted from the rows themselves, to have a figure independent of the status filter checked
    // further down. A customer both switched off and deactivated counts once. An active row must
    // carry deleted_at as an explicit null: a missing key reads as undefined, for which isNull()
    // is false.
    int inactiveRows = 0;
    for (const QJsonValue& c : all)
        if (!c.toObject().value("is_active").toBool() || !c.toObject().value("deleted_at").isNull()) ++inactiveRows;
    ASSERT_GE(inactiveRows, 3) << "the demo's switched-off and deactivated customers";

    const HttpReply r = get("customers", query({{"page", "1"}, {"per_page", "20"}, {"meta", "1"}}), *manager);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    EXPECT_EQ(d.value("customers").toArray().size(), 20);
    EXPECT_EQ(d.value("pagination").toObject().value("total").toInt(), total);
    // Division rounded up: 40 customers at 20 a page give 59 / 20 = 2 pages, and 41 give 60 / 20 =
    // 3.
    EXPECT_EQ(d.value("pagination").toObject().value("total_pages").toInt(), (total + 19) / 20);
    EXPECT_EQ(d.value("meta").toObject().value("shops").toArray().size(), 2);
    EXPECT_FALSE(d.value("meta").toObject().value("countries").toArray().isEmpty());
    EXPECT_EQ(d.value("stats").toObject().value("total").toInt(), total);
    // Without meta=1 the key must be absent altogether, not present and empty.
    EXPECT_FALSE(get("customers", query({{"page", "2"}}), *manager).data().contains("meta"));
    // Inactive: switched off or deactivated, and nothing else.
    const auto inactive = get("customers", query({{"status", "inactive"}, {"per_page", "100"}}), *manager).data();
    // The total covers every match over all pages, while the loop below looks at the rows of the
    // one page returned.
    EXPECT_EQ(inactive.value("pagination").toObject().value("total").toInt(), inactiveRows);
    for (const QJsonValue& c : inactive.value("customers").toArray())
        EXPECT_TRUE(!c.toObject().value("is_active").toBool() || !c.toObject().value("deleted_at").isNull()) << c.toObject().value("id").toInteger();
    for (const QJsonValue& c : get("customers", query({{"has_balance", "1"}, {"per_page", "100"}}), *manager).data().value("customers").toArray())
        EXPECT_GT(c.toObject().value("balance").toDouble(), 0);
    // A search with LIKE wildcards finds nothing rather than everything.
    EXPECT_EQ(get("customers", query({{"q", "%"}}), *manager).data().value("customers").toArray().size(), 0);
}

TEST_F(CustomersBackendTest, APaymentLowersTheBalanceOnceAndWritesItsHistoryLine) {
    const QJsonObject karim = findCustomer("Benali", *manager);
    const qint64 id = karim.value("id").toInteger();
    ASSERT_GT(id, 0);
    const double before = karim.value("balance").toDouble();
    // The cashier records this payment, although the rights test shows the same cashier refused
    // when creating a customer: taking money does not need the managing right. 1.25 has an exact
    // binary form, so a balance of 45.5 would become exactly 44.25.
    const HttpReply paid = post("customers", {{"action", "payment"}, {"customer_id", id}, {"amount", 1.25}, {"note", "Acompte"}}, *cashier);
    ASSERT_TRUE(paid.success()) << paid.body.toStdString();
    const QJsonObject d = get("customers", query({{"id", QString::number(id)}}), *manager).data();
    EXPECT_DOUBLE_EQ(d.value("customer").toObject().value("balance").toDouble(), before - 1.25);
    // The history comes newest first, so its first line has to be the payment just made, with the
    // note sent as its description.
    const QJsonObject line = d.value("balance_history").toArray().first().toObject();
    EXPECT_EQ(line.value("type").toString(), "payment");
    EXPECT_DOUBLE_EQ(line.value("amount").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(line.value("balance_after").toDouble(), before - 1.25);
    EXPECT_EQ(line.value("description").toString(), "Acompte");
    // Zero, a negative amount, a text and a number far too large must each be refused with 422. A
    // negative payment let through would raise the debt instead of lowering it.
    for (const QJsonValue& bad : {QJsonValue(0), QJsonValue(-5), QJsonValue("abc"), QJsonValue(1e300)}) {
        const HttpReply refused = post("customers", {{"action", "payment"}, {"customer_id", id}, {"amount", bad}}, *manager);
        EXPECT_EQ(refused.status, 422) << refused.body.toStdString();
    }
    EXPECT_DOUBLE_EQ(findCustomer("Benali", *manager).value("balance").toDouble(), before - 1.25) << "refused payments change nothing";
    post("customers", {{"action", "payment"}, {"customer_id", id}, {"amount", 1.25}}, *manager); // back where the demo was
}

TEST_F(CustomersBackendTest, WritesNeedTheManagingRightAndStayInsideTheEnterprise) {
    const qint64 karim = findCustomer("Benali", *manager).value("id").toInteger();
    EXPECT_EQ(post("customers", {{"action", "create"}, {"first_name", "A"}, {"last_name", "B"}}, *cashier).status, 403);
    EXPECT_EQ(post("loyalty", {{"action", "adjust_points"}, {"customer_id", karim}, {"points", 5}}, *cashier).status, 403);
    EXPECT_EQ(post("loyalty", {{"action", "save_program"}, {"name", "X"}, {"points_per_currency", 1}, {"currency_value_per_point", 0.01}}, *cashier).status,
              403);
    EXPECT_EQ(post("customer-portal", {{"action", "set_password"}, {"customer_id", karim}, {"password", "abcdef"}}, *cashier).status, 403);
    // The second enterprise's owner does not see the demo customer.
    EXPECT_EQ(get("customers", query({{"id", QString::number(karim)}}), *second).status, 404);
    // The answer is 404 and not 403: to another enterprise the customer is not found, rather than
    // found and forbidden.
    EXPECT_EQ(post("customers", {{"action", "update"}, {"id", karim}, {"first_name", "X"}}, *second).status, 404);
    EXPECT_EQ(post("customers", {{"action", "payment"}, {"customer_id", karim}, {"amount", 5}}, *second).status, 404);
    EXPECT_EQ(post("customers", {{"action", "create"}, {"first_name", "Sans"}}, *manager).status, 422);
    // A credit limit that is not a number is refused, not quietly stored as zero.
    EXPECT_EQ(post("customers", {{"action", "create"}, {"first_name", "A"}, {"last_name", "B"}, {"credit_limit", "beaucoup"}}, *manager).status, 422);
}

TEST_F(CustomersBackendTest, CreateAndUpdateKeepTheRecordAndAnUpdateWithoutTheFlagKeepsItActive) {
    const HttpReply made = post("customers", {{"action", "create"}, {"first_name", "Nadia"}, {"last_name", "Test"}, {"credit_limit", 200.0},
                                              {"birth_date", "1990-05-17"}, {"shop_id", 0}, {"country_id", 0}, {"is_active", true}},
                                *manager);
    ASSERT_TRUE(made.success()) << made.body.toStdString();
    const qint64 id = made.data().value("id").toInteger();
    EXPECT_DOUBLE_EQ(made.data().value("credit_limit").toDouble(), 200.0);
    // Only the city is sent. The checks below prove that keys left out keep their stored values;
    // were a missing is_active read as false, changing a city would switch the customer off.
    ASSERT_TRUE(post("customers", {{"action", "update"}, {"id", id}, {"city", "Lyon"}}, *manager).success());
    const QJsonObject c = get("customers", query({{"id", QString::number(id)}}), *manager).data().value("customer").toObject();
    EXPECT_EQ(c.value("city").toString(), "Lyon");
    EXPECT_EQ(c.value("birth_date").toString(), "1990-05-17");
    // Compared as a JSON value, so a 1 or a "true" in place of the boolean would fail.
    EXPECT_EQ(c.value("is_active"), QJsonValue(true));
}

TEST_F(CustomersBackendTest, APortalPasswordIsStoredForThePortalSignIn) {
    const QJsonObject julie = findCustomer("Garnier", *manager);
    const qint64 id = julie.value("id").toInteger();
    EXPECT_EQ(post("customer-portal", {{"action", "set_password"}, {"customer_id", id}, {"password", "abc"}}, *manager).status, 422);
    ASSERT_TRUE(post("customer-portal", {{"action", "set_password"}, {"customer_id", id}, {"password", "julie-portail"}}, *manager).success());
    // The empty cookie means no staff session is used: the customer signs in with the email of the
    // record and the password just set, which proves that it was stored in a form the portal can
    // check.
    const HttpReply in = post("portal-auth", {{"action", "login"}, {"email", julie.value("email")}, {"password", "julie-portail"}}, {});
    EXPECT_TRUE(in.success()) << in.body.toStdString();
    EXPECT_TRUE(get("customers", query({{"id", QString::number(id)}}), *manager).data().value("customer").toObject().value("portal_has_password").toBool());
}

TEST_F(CustomersBackendTest, LoyaltyAdjustmentsAddAndTheProgrammeRefusesValuesOfZero) {
    const QJsonObject sophie = findCustomer("Lefèvre", *manager);
    const qint64 id = sophie.value("id").toInteger();
    const qint64 before = sophie.value("loyalty_points").toInteger();
    // The points sent are a signed change and not the new total: from 40, a change of -10 leaves
    // 30.
    ASSERT_TRUE(post("loyalty", {{"action", "adjust_points"}, {"customer_id", id}, {"points", -10}, {"description", "Correction"}}, *manager).success());
    EXPECT_EQ(findCustomer("Lefèvre", *manager).value("loyalty_points").toInteger(), before - 10);
    const QJsonObject l = get("loyalty", {}, *manager).data();
    EXPECT_EQ(l.value("transactions").toArray().first().toObject().value("description").toString(), "Correction");
    EXPECT_EQ(post("loyalty", {{"action", "save_program"}, {"name", "X"}, {"points_per_currency", 0}, {"currency_value_per_point", 0.01}}, *manager).status,
              422);
    // An empty name is no ground for refusal, unlike the rate of zero just above, and a rate with
    // decimals is read back whole.
    ASSERT_TRUE(post("loyalty", {{"action", "save_program"}, {"name", ""}, {"points_per_currency", 2.5}, {"currency_value_per_point", 0.02}}, *manager)
                    .success());
    EXPECT_DOUBLE_EQ(get("loyalty", {}, *manager).data().value("program").toObject().value("points_per_currency").toDouble(), 2.5);
}

TEST_F(CustomersBackendTest, OrdersMoveOneStepAtATimeInTheEmployeesShops) {
    // Here "data" is the array of orders itself, where the customers endpoint puts an object, so
    // the array is taken straight from the answer's JSON.
    const QJsonArray pending = get("customer-orders", query({{"page", "1"}, {"status", "pending"}}), *manager).json.value("data").toArray();
    ASSERT_FALSE(pending.isEmpty());
    const qint64 id = pending.first().toObject().value("id").toInteger();
    // A pending order cannot jump to ready, which gives 409. It can become confirmed, and
    // confirming it a second time is again a conflict, because the order already stands there.
    EXPECT_EQ(post("customer-orders", {{"action", "update_status"}, {"id", id}, {"status", "ready"}}, *manager).status, 409);
    EXPECT_TRUE(post("customer-orders", {{"action", "update_status"}, {"id", id}, {"status", "confirmed"}}, *manager).success());
    EXPECT_EQ(post("customer-orders", {{"action", "update_status"}, {"id", id}, {"status", "confirmed"}}, *manager).status, 409);
    // The cashier works at the centre only: the station's orders are not hers.
    for (const QJsonValue& o : get("customer-orders", query({{"page", "1"}}), *cashier).json.value("data").toArray())
        EXPECT_NE(o.toObject().value("shop_name").toString(), "Boutique Gare");
    const QJsonArray others = get("customer-orders", query({{"page", "1"}}), *second).json.value("data").toArray();
    // A loop over an empty list would pass without comparing anything, so the list must first be
    // shown to hold orders.
    ASSERT_FALSE(others.isEmpty());
    for (const QJsonValue& o : others)
        EXPECT_TRUE(QStringList({"Lars Janssens", "Emma Peeters"}).contains(o.toObject().value("customer_name").toString()));
}
