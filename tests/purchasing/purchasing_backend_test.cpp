// The test backend's purchasing resources: an order's totals come from its
// lines, its statuses move only forward, suppliers are deactivated and
// reactivated without losing their orders, supplier invoices keep their
// balance, and another enterprise's rows stay out of reach.
#include "support/backend_harness.h"

#include <QDate>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Every test gets its own backend process and three sessions on it, so orders and suppliers
// written by one test are not seen by the next. The helpers send a request as the manager unless a
// cookie is passed; `second` belongs to another enterprise and `cashier` to a role without
// purchasing rights.
class PurchasingBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        // The port is read only after the process is known to have started, and a failure here
        // ends the set-up before any login is tried.
        ASSERT_TRUE(backend->started());
        client = std::make_unique<BackendClient>(backend->port());
        manager = client->login(kManager, kPassword).sessionCookie();
        second = client->login(kSecondOwner, kPassword).sessionCookie();
        cashier = client->login(kCashier, kPassword).sessionCookie();
        ASSERT_FALSE(manager.isEmpty());
    }
    // An empty `who` stands for the manager's session, so tests name a cookie only when they act
    // as somebody else.
    HttpReply get(const QString& file, const QUrlQuery& q = {}, const QString& who = {}) {
        return client->get(file, q, who.isEmpty() ? manager : who);
    }
    HttpReply post(const QString& file, const QJsonObject& body, const QString& who = {}) {
        return client->post(file, body, who.isEmpty() ? manager : who);
    }
    // Returns the first row whose field equals the text. Going through a variant lets a JSON
    // number match too, so 12 is found by "12". With no match the result is an empty object, which
    // callers test with isEmpty().
    static QJsonObject byKey(const QJsonArray& rows, const QString& key, const QString& value) {
        for (const QJsonValue& v : rows)
            if (v.toObject().value(key).toVariant().toString() == value) return v.toObject();
        return {};
    }
    // Finds the id by exact name among the first 100 suppliers that the session can see. An
    // unknown name gives 0, because the empty row has no id to read.
    qint64 supplierId(const QString& name, const QString& who = {}) {
        return byKey(get("suppliers", {{"per_page", "100"}, {"page", "1"}}, who).data().value("suppliers").toArray(), "name", name)
            .value("id")
            .toInteger();
    }
    // Takes the first hit of a search by SKU, or 0 when there is none. The product rows are an
    // array directly under "data", so the raw JSON is read here instead of going through data().
    qint64 productId(const QString& sku, const QString& who = {}) {
        return get("products", {{"q", sku}}, who).json.value("data").toArray().first().toObject().value("id").toInteger();
    }
    // Builds a creation body dated today. The lines are passed on unchecked, so the refusal tests
    // can use it for orders that must fail.
    QJsonObject order(qint64 supplier, const QJsonArray& items) {
        return {{"action", "create"}, {"supplier_id", supplier}, {"order_date", QDate::currentDate().toString(Qt::ISODate)}, {"items", items}};
    }
    // Members are destroyed in reverse order, so the client goes before the process it talks to.
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
    QString manager, second, cashier;
};

} // namespace

TEST_F(PurchasingBackendTest, AnOrdersTotalsComeFromItsLinesAndItsStatusMovesForward) {
    const qint64 supplier = supplierId("Clairval SA");
    const qint64 rice = productId("EPI-003");
    ASSERT_GT(supplier, 0);
    // 3 units at 10.00 make a subtotal of 30, 20 % of that is a tax of 6, and the total is 36. The
    // checks below expect these figures, not the 1.0 inserted next.
    QJsonObject body = order(supplier, {QJsonObject{{"product_id", rice}, {"quantity", 3.0}, {"unit_cost", 10.0}, {"tax_rate", 20.0}}});
    body.insert("total", 1.0); // never taken from the client
    const HttpReply created = post("purchases-crud", body);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    const qint64 id = created.data().value("id").toInteger();
    // The number carries the current year, so an order made in 2026 starts with CF-2026-.
    EXPECT_TRUE(created.data().value("number").toString().startsWith(QStringLiteral("CF-%1-").arg(QDate::currentDate().year())));
    const HttpReply detail = get("purchases", {{"id", QString::number(id)}});
    const QJsonObject po = detail.data().value("purchase").toObject();
    EXPECT_EQ(po.value("status"), "draft");
    EXPECT_EQ(po.value("subtotal").toDouble(), 30);
    EXPECT_EQ(po.value("tax_total").toDouble(), 6);
    EXPECT_EQ(po.value("total").toDouble(), 36);
    EXPECT_EQ(po.value("supplier_name"), "Clairval SA");
    EXPECT_EQ(po.value("employee_name"), "Yanis Bernard");
    // The body gave no expected date, and that must come back as null, not as an empty text or a
    // default day.
    EXPECT_TRUE(po.value("expected_date").isNull());
    EXPECT_EQ(detail.data().value("items").toArray().first().toObject().value("total").toDouble(), 36);

    // Each call changes the same order and returns only the HTTP status, so the checks below form
    // one sequence and cannot be reordered.
    const auto status = [&](const QString& to) { return post("purchases-crud", {{"action", "status"}, {"id", id}, {"status", to}}).status; };
    EXPECT_EQ(status("received"), 409) << "a draft is sent first";
    EXPECT_EQ(status("sent"), 200);
    // Sending twice is a conflict, unlike partial below, which may be repeated because goods can
    // arrive in several deliveries.
    EXPECT_EQ(status("sent"), 409);
    EXPECT_EQ(status("partial"), 200);
    EXPECT_EQ(status("partial"), 200) << "partial again is allowed";
    // The order is partly received at this point, which does not prevent cancelling. The second
    // cancel conflicts because the order has already reached its end.
    EXPECT_EQ(post("purchases-crud", {{"action", "cancel"}, {"id", id}}).status, 200);
    EXPECT_EQ(post("purchases-crud", {{"action", "cancel"}, {"id", id}}).status, 409);
    EXPECT_EQ(status("received"), 409) << "a cancelled order stays cancelled";

    // Another enterprise sees none of it, and the cashier writes none.
    EXPECT_EQ(get("purchases", {{"id", QString::number(id)}}, second).status, 404);
    // The order is already cancelled, and its owner got 409 for this same request. The 404
    // therefore shows that ownership is decided before the status is looked at.
    EXPECT_EQ(post("purchases-crud", {{"action", "cancel"}, {"id", id}}, second).status, 404);
    // This body was accepted from the manager above, so the role alone explains the 403.
    EXPECT_EQ(post("purchases-crud", body, cashier).status, 403);
}

TEST_F(PurchasingBackendTest, AnOrderIsRefusedForWhatItCannotHold) {
    const qint64 supplier = supplierId("Clairval SA");
    const qint64 rice = productId("EPI-003");
    // The valid line the cases start from; its 5.5 shows that a rate need not be whole.
    const QJsonObject line{{"product_id", rice}, {"quantity", 1}, {"unit_cost", 2}, {"tax_rate", 5.5}};
    struct Case {
        const char* what;
        QJsonObject body;
    };
    // A copy of the valid line in which insert replaces the one value under test.
    QJsonObject tooMuchTax = line;
    tooMuchTax.insert("tax_rate", 150);
    QJsonObject noQuantity = line;
    noQuantity.insert("quantity", 0);
    // Foreign ids are looked up with the other enterprise's session. The manager's own lookup
    // would return 0, and the case would then test an unknown id in place of a real one out of
    // reach.
    const QList<Case> cases{
        {"no line", order(supplier, {})},
        {"a rate above 100", order(supplier, {tooMuchTax})},
        {"a quantity of 0", order(supplier, {noQuantity})},
        {"the same product twice", order(supplier, {line, line})},
        {"an inactive supplier", order(supplierId("Ancien Grossiste Nord"), {line})},
        {"another enterprise's supplier", order(supplierId("Moulins de Wallonie", second), {line})},
        {"another enterprise's product", order(supplier, {QJsonObject{{"product_id", productId("PAT-002", second)}, {"quantity", 1}, {"unit_cost", 1}}})},
    };
    for (const Case& c : cases) EXPECT_EQ(post("purchases-crud", c.body).status, 422) << c.what;
}

TEST_F(PurchasingBackendTest, ListsFilterCountAndOffer) {
    // Asking for 2 rows separates the page from the counts: five statuses with at least one order
    // each mean at least 5 orders, while the page holds 2.
    const HttpReply all = get("purchases", {{"meta", "1"}, {"per_page", "2"}});
    ASSERT_TRUE(all.success());
    const QJsonObject stats = all.data().value("stats").toObject();
    for (const char* s : {"draft", "sent", "partial", "received", "cancelled"}) EXPECT_GE(stats.value(s).toInt(), 1) << s;
    EXPECT_EQ(all.data().value("purchases").toArray().size(), 2);
    const QJsonArray offered = all.data().value("meta").toObject().value("suppliers").toArray();
    EXPECT_TRUE(byKey(offered, "name", "Ancien Grossiste Nord").isEmpty()) << "an inactive supplier takes no order";
    const QString clairval = QString::number(supplierId("Clairval SA"));
    // Both filters apply together, so every returned row must satisfy the supplier and the
    // minimum, with 50 itself included.
    for (const QJsonValue& v : get("purchases", {{"supplier_id", clairval}, {"min_total", "50"}}).data().value("purchases").toArray()) {
        EXPECT_EQ(v.toObject().value("supplier_name"), "Clairval SA");
        EXPECT_GE(v.toObject().value("total").toDouble(), 50);
    }

    const QJsonObject suppliers = get("suppliers", {{"page", "1"}, {"status", "inactive"}}).data();
    EXPECT_EQ(suppliers.value("suppliers").toArray().size(), 1);
    // The supplier statistics follow the filter: the total counts just the 2 suppliers without an
    // e-mail address.
    EXPECT_EQ(get("suppliers", {{"page", "1"}, {"has_email", "0"}}).data().value("stats").toObject().value("total").toInt(), 2);
    // For suppliers the meta block is at the top level of the reply, whereas for purchases it is
    // inside "data".
    EXPECT_FALSE(get("suppliers", {{"meta", "1"}}).json.value("meta").toObject().value("countries").toArray().isEmpty());
    EXPECT_TRUE(byKey(get("suppliers", {{"page", "1"}}, second).data().value("suppliers").toArray(), "name", "Clairval SA").isEmpty());
}

// Starts from a supplier that is inactive in the demo data, which the filter test above relies on
// as well.
TEST_F(PurchasingBackendTest, ADeactivatedSupplierKeepsItsOrdersAndCanComeBack) {
    const qint64 id = supplierId("Ancien Grossiste Nord");
    const HttpReply back = post("suppliers-crud", {{"action", "update"}, {"id", id}, {"name", "Ancien Grossiste Nord"}, {"is_active", 1}});
    ASSERT_TRUE(back.success()) << back.body.toStdString();
    // Read back with a new request, so the check covers what was stored and not just the reply to
    // the update.
    EXPECT_EQ(get("suppliers", {{"id", QString::number(id)}}).data().value("supplier").toObject().value("is_active").toInt(), 1);
    EXPECT_EQ(post("suppliers-crud", {{"action", "update"}, {"id", id}, {"name", "x"}}, second).status, 404);
    // No is_active is sent, so the 1 expected below is the backend's default for a new supplier.
    const HttpReply terms = post("suppliers-crud", {{"action", "create"}, {"name", "Nouveau fournisseur"}, {"payment_terms", 45}});
    ASSERT_TRUE(terms.success()) << terms.body.toStdString();
    EXPECT_EQ(terms.data().value("payment_terms").toInt(), 45);
    EXPECT_EQ(terms.data().value("is_active").toInt(), 1);
}

TEST_F(PurchasingBackendTest, SupplierInvoicesKeepTheirBalanceAndRefuseANegativeTax) {
    const HttpReply list = get("supplier-invoices", {{"page", "1"}});
    ASSERT_TRUE(list.success()) << list.body.toStdString();
    QStringList statuses;
    for (const QJsonValue& v : list.json.value("data").toArray()) statuses << v.toObject().value("status").toString();
    // Sorting makes the check independent of the list's order. Repeats would stay in the list, so
    // equality means exactly five invoices, one for each status.
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"draft", "overdue", "paid", "partial", "pending"}));
    // The open amount appears under two keys, due_amount and balance, which must agree: 900 still
    // open after 600 paid.
    const QJsonObject partial = byKey(list.json.value("data").toArray(), "status", "partial");
    EXPECT_EQ(partial.value("due_amount").toDouble(), 900);
    EXPECT_EQ(partial.value("balance").toDouble(), 900);
    EXPECT_EQ(partial.value("paid_amount").toDouble(), 600);
    EXPECT_EQ(get("supplier-invoices", {{"status", "paid"}}).json.value("stats").toObject().value("count").toInt(), 1);
    EXPECT_EQ(get("supplier-invoices", {{"q", "Clairval"}}).json.value("data").toArray().size(), 1);

    const qint64 supplier = supplierId("Clairval SA");
    // The total of 99 contradicts the amounts on purpose. The backend must work out 12.5 + 2.5 =
    // 15 itself, and with nothing paid yet the balance is the same 15.
    const QJsonObject body{{"action", "create"}, {"supplier_id", supplier}, {"invoice_number", "F-12"}, {"invoice_date", "2026-12-01"},
                           {"due_date", "2026-12-31"}, {"amount", 12.5}, {"tax_amount", 2.5}, {"total", 99.0}};
    const HttpReply created = post("supplier-invoices", body);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    EXPECT_EQ(created.data().value("total").toDouble(), 15) << "the total is amount and tax";
    EXPECT_EQ(created.data().value("balance").toDouble(), 15);
    // Differs from the accepted body only in its tax.
    QJsonObject negative = body;
    negative.insert("tax_amount", -1);
    EXPECT_EQ(post("supplier-invoices", negative).status, 422);
    EXPECT_EQ(post("supplier-invoices", body, cashier).status, 403);
}
