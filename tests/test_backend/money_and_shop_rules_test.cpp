// What must always hold for a shop's money and its shops' boundaries, read
// through the backend's routes: an invoice paid to the cent is paid (over
// generated totals and splits); a received purchase order is never
// cancelled; a clerk of one shop handles none of another shop's reorder
// suggestions; a cash refund leaves the refunding employee's own register
// when two are open in the shop; an employee reads only their own
// notifications; an invoice line names only the company's own products.
#include "contract_backend.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

// Drives the test backend through its routes with sessions of different employees, then checks the
// outcome both in the replies and in the tables themselves. Each test builds a backend of its own
// in SetUp, so what one test pays, cancels or refunds is not there for the next. A typical test
// picks its rows with scalar(), sends requests through b->write() or b->call(), and compares
// statuses, figures and stored rows. The owner's session is kept at hand as the one that prepares
// data; sessions of other employees are asked for where a test needs them.
class MoneyAndShopRules : public ::testing::Test {
protected:
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        // A fatal failure here keeps the test body from running, so no test goes on with a backend
        // that did not start.
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        owner = b->ownOwner;
        // Ordered by id, so that shopIds[0] and shopIds[1] name the same two shops on each run
        // over the same data.
        QSqlQuery shops = b->ctx.db.exec(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = %1 ORDER BY id").arg(b->ownEnterprise));
        while (shops.next()) shopIds << shops.value(0).toLongLong();
        // The reorder test takes shopIds[0] and shopIds[1] by position, which needs two shops.
        ASSERT_GE(shopIds.size(), 2);
    }
    // A null or invalid value converts to 0, so a lookup that finds nothing tends to show as id 0;
    // the tests check "> 0" where that would make the rest meaningless.
    qint64 scalar(const QString& sql, const QVariantList& binds = {}) { return b->ctx.db.scalar(sql, binds).toLongLong(); }
    QString text(const QString& sql, const QVariantList& binds = {}) { return b->ctx.db.scalar(sql, binds).toString(); }
    std::unique_ptr<ContractBackend> b;
    QString owner;
    QList<qint64> shopIds;
};

// The line names no product, so quantity, price and rate can be chosen freely, without regard to
// the catalogue or its stock.
QJsonObject rulesInvoiceLine(double qty, double price, double rate) {
    return {{"description", "Article"}, {"quantity", qty}, {"unit_price", price}, {"tax_rate", rate}};
}

} // namespace

// Paid exactly its total, in one payment or several, an invoice is "paid";
// a cent short, "partial". Named totals and generated ones, split at random
// points (fixed seed, so a failure repeats).
TEST_F(MoneyAndShopRules, AnInvoicePaidExactlyItsTotalIsPaidACentShortIsPartial) {
    struct Total {
        double qty, price, rate;
    };
    // These include the smallest total, one cent, which cannot be split, and prices such as 0.1 or
    // 19.99 that a double cannot hold exactly.
    QList<Total> totals{{1, 100, 0}, {1, 0.01, 0}, {3, 0.1, 20}, {7, 19.99, 5.5}, {1, 153, 0}, {2, 0.35, 20}};
    // One generator draws both the totals and the cut points, so adding a total or a draw shifts
    // the values that follow it.
    std::mt19937 random(85);
    // Quantities run from 1 to 9 and prices from 0.01 to 999.99; a remainder of 0 gives one cent,
    // one of 99998 gives 999.99.
    for (int i = 0; i < 10; ++i)
        totals.append({double(1 + random() % 9), double(1 + random() % 99999) / 100.0, std::vector<double>{0, 5.5, 10, 20}[random() % 4]});
    for (const Total& t : totals) {
        for (int parts = 1; parts <= 3; ++parts) {
            // A new invoice for each number of payments, since the one before has been paid in
            // full.
            const ContractReply made = b->write("POST", "invoices",
                                                {{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", 0},
                                                 {"items", QJsonArray{rulesInvoiceLine(t.qty, t.price, t.rate)}}},
                                                owner);
            ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
            const qint64 id = made.data().value("id").toInteger();
            // The total is the backend's own, not recomputed here, so its rounding of tax is not
            // in question. Rounding to cents matters: 19.99 * 100 comes out just under 1999 as a
            // double, and truncating would lose a cent.
            const qint64 totalCents = qRound64(made.data().value("total").toDouble() * 100);
            SCOPED_TRACE(QStringLiteral("total %1 cents in %2 payment(s)").arg(totalCents).arg(parts).toStdString());
            ASSERT_GT(totalCents, 0);
            // Cut points in cents; the last payment brings the rest.
            QList<qint64> cuts;
            // Each cut lies between 1 and totalCents - 1, which leaves at least a cent on both
            // sides. The condition on totalCents also avoids a remainder by zero: a total of one
            // cent asked for in two parts gets no cut and is paid at once.
            for (int p = 1; p < parts && totalCents > parts; ++p) cuts << 1 + qint64(random() % quint64(totalCents - 1));
            std::sort(cuts.begin(), cuts.end());
            // Two equal cuts would make a payment of zero, so they are merged, and there may be
            // fewer payments than the trace announces. For 1000 cents, cuts drawn as 700 and 300
            // become 300, 700, 1000: payments of 3.00, 4.00 and 3.00.
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
            cuts << totalCents;
            qint64 paid = 0;
            for (const qint64 upTo : cuts) {
                // The amount is the step from one cut to the next. The running sum stays in whole
                // cents, so no error builds up from payment to payment.
                const ContractReply r = b->write("POST", "invoices",
                                                 {{"action", "payment"}, {"invoice_id", id}, {"amount", double(upTo - paid) / 100.0},
                                                  {"payment_method", "cash"}, {"note", ""}},
                                                 owner);
                ASSERT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
                paid = upTo;
                // Only the last cut reaches the total, so each earlier payment must leave the
                // invoice partial, however little remains.
                const QString expected = paid >= totalCents ? QStringLiteral("paid") : QStringLiteral("partial");
                EXPECT_EQ(r.data().value("payment_status").toString(), expected) << paid << " of " << totalCents;
                EXPECT_EQ(r.data().value("status").toString(), expected) << paid << " of " << totalCents;
            }
            // Read back by a separate request, so the balance is checked as well as the payment's
            // own reply; a residue under half a cent counts as nothing.
            EXPECT_EQ(qRound64(b->call("GET", "invoices", {{"id", QString::number(id)}}, owner).data().value("balance_due").toDouble() * 100), 0);
        }
    }
    // A cent short stays partial.
    const ContractReply made = b->write("POST", "invoices",
                                        {{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", 0},
                                         {"items", QJsonArray{rulesInvoiceLine(1, 50, 0)}}},
                                        owner);
    const qint64 id = made.data().value("id").toInteger();
    // At a rate of 0 the line totals 50.00, so 49.99 leaves exactly one cent due.
    const ContractReply shortBy =
        b->write("POST", "invoices", {{"action", "payment"}, {"invoice_id", id}, {"amount", 49.99}, {"payment_method", "cash"}, {"note", ""}}, owner);
    EXPECT_EQ(shortBy.data().value("payment_status").toString(), "partial");
}

// Whichever way it is asked (the action, DELETE by query or by body), a
// purchase order whose goods came in stays received.
TEST_F(MoneyAndShopRules, AReceivedPurchaseOrderIsNeverCancelled) {
    // Holds the seeded orders and the one received below, so the rule is tried on both.
    QList<qint64> received;
    QSqlQuery done = b->ctx.db.exec(
        QStringLiteral("SELECT id FROM purchase_orders WHERE enterprise_id = %1 AND status = 'received'").arg(b->ownEnterprise));
    while (done.next()) received << done.value(0).toLongLong();
    // One more, sent and then received through its status.
    const qint64 supplier = scalar(QStringLiteral("SELECT id FROM suppliers WHERE enterprise_id = ? AND is_active = 1 ORDER BY id LIMIT 1"),
                                   {b->ownEnterprise});
    const qint64 product = scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? ORDER BY id LIMIT 1"), {b->ownEnterprise});
    const ContractReply made = b->write(
        "POST", "purchases-crud",
        {{"action", "create"}, {"supplier_id", supplier}, {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 2}, {"unit_cost", 3}}}}},
        owner);
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    const qint64 fresh = made.data().value("id").toInteger();
    // A refused step ends the test here, before the order is counted among the received ones.
    for (const char* to : {"sent", "received"})
        ASSERT_EQ(b->write("POST", "purchases-crud", {{"action", "status"}, {"id", fresh}, {"status", to}}, owner).status, 200) << to;
    received << fresh;
    for (const qint64 id : received) {
        SCOPED_TRACE(id);
        // 409 says that the order exists but its state forbids the change. The three requests hit
        // the same order in turn, so each is tried on one that withstood those before it.
        EXPECT_EQ(b->write("POST", "purchases-crud", {{"action", "cancel"}, {"id", id}}, owner).status, 409);
        EXPECT_EQ(b->call("DELETE", "purchases-crud", {{"id", QString::number(id)}}, owner).status, 409);
        EXPECT_EQ(b->write("DELETE", "purchases-crud", {{"id", id}}, owner).status, 409);
        // Read from the table, because a refusal in the reply would not show that the status had
        // been changed all the same.
        EXPECT_EQ(text(QStringLiteral("SELECT status FROM purchase_orders WHERE id = ?"), {id}), "received");
    }
    // The order made above is one of them, so a second proves that seeded data was tried too.
    EXPECT_GE(received.size(), 2) << "the demo data holds a received order";
}

// A clerk assigned to the first shop neither accepts nor rejects the second
// shop's suggestions, and no order or transfer comes of trying.
TEST_F(MoneyAndShopRules, AClerkHandlesOnlyTheirOwnShopsReorderSuggestions) {
    const qint64 theirs = shopIds[0], other = shopIds[1];
    const QString clerk = b->deputyOf(b->ownEnterprise, QStringLiteral("clerk-first-shop"), {theirs});
    // The owner refreshes both shops, so that the refusals below concern a suggestion that is
    // really there.
    for (const qint64 shop : {theirs, other})
        ASSERT_EQ(b->write("POST", "stock-reorder", {{"action", "refresh"}, {"shop_id", shop}}, owner).status, 200);
    const qint64 suggestion =
        scalar(QStringLiteral("SELECT id FROM reorder_suggestions WHERE enterprise_id = ? AND shop_id = ? AND status = 'pending' ORDER BY id LIMIT 1"),
               {b->ownEnterprise, other});
    ASSERT_GT(suggestion, 0) << "the second shop has something to reorder";
    // Counted over all enterprises, so a new row shows up wherever it was written.
    const qint64 ordersBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM purchase_orders"));
    const qint64 transfersBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM stock_transfers"));
    for (const char* action : {"accept", "reject"}) {
        // The answer is 404, as for a suggestion that does not exist. The same one serves both
        // actions, hence the check that it is still pending after each.
        EXPECT_EQ(b->write("POST", "stock-reorder", {{"action", action}, {"id", suggestion}}, clerk).status, 404) << action;
        EXPECT_EQ(text(QStringLiteral("SELECT status FROM reorder_suggestions WHERE id = ?"), {suggestion}), "pending") << action;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM purchase_orders")), ordersBefore);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stock_transfers")), transfersBefore);
    // The clerk's list does not offer it either, whatever shop is asked for.
    for (const QJsonValue& v : b->call("GET", "stock-reorder", {{"shop_id", QString::number(other)}, {"status", "pending"}}, clerk)
                                   .data()
                                   .value("items")
                                   .toArray())
        EXPECT_NE(v.toObject().value("id").toInteger(), suggestion);
    // Their own shop's they do handle.
    const qint64 own = scalar(QStringLiteral("SELECT id FROM reorder_suggestions WHERE enterprise_id = ? AND shop_id = ? AND status = 'pending' "
                                             "ORDER BY id LIMIT 1"),
                              {b->ownEnterprise, theirs});
    // The first shop may have nothing to reorder; this last check is then skipped.
    if (own > 0) EXPECT_EQ(b->write("POST", "stock-reorder", {{"action", "reject"}, {"id", own}}, clerk).status, 200);
}

// Two registers open in one shop: the cash a refund hands back leaves the
// register of the employee who refunds, whichever was opened last.
TEST_F(MoneyAndShopRules, ACashRefundLeavesTheRefundersOwnRegister) {
    const QString manager = b->sessionOf(QString::fromLatin1(demo::kManagerEmail));
    // The registers are opened in the shop where this sale was made, since the refund concerns
    // that shop.
    const qint64 shop = scalar(QStringLiteral("SELECT shop_id FROM sales WHERE enterprise_id = ? AND number = 'VTE-2026-000102'"),
                               {b->ownEnterprise});
    ASSERT_GT(shop, 0);
    // ASSERT cannot be used in a lambda that returns a value, so a failed opening is only recorded
    // here; the checks on the returned ids stop the test.
    const auto open = [&](const QString& who) {
        const ContractReply r = b->write("POST", "pos-sessions", {{"opening_cash", 50}, {"shop_id", shop}}, who);
        EXPECT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
        return r.data().value("id").toInteger();
    };
    // The order matters: with the owner's register opened last, a rule that took the latest one
    // would charge the manager's refund to the owner.
    const qint64 managers = open(manager);
    const qint64 owners = open(owner); // opened last
    ASSERT_GT(managers, 0);
    ASSERT_GT(owners, 0);
    const qint64 sale = scalar(QStringLiteral("SELECT id FROM sales WHERE enterprise_id = ? AND number = 'VTE-2026-000102'"),
                               {b->ownEnterprise});
    const QJsonObject returnable = b->call("GET", "sale-returns", {{"sale_id", QString::number(sale)}}, manager).data();
    QJsonObject line;
    // Two units must remain because one is refunded by each employee; if several lines qualify,
    // the last is kept.
    for (const QJsonValue& v : returnable.value("items").toArray())
        if (v.toObject().value("quantity_remaining").toDouble() >= 2) line = v.toObject();
    ASSERT_FALSE(line.isEmpty());
    const auto refund = [&](const QString& who) {
        const ContractReply r =
            b->write("POST", "sale-returns",
                     {{"sale_id", sale}, {"reason", "customer_request"}, {"notes", ""}, {"refund_method", "cash"}, {"restock", 1},
                      {"items", QJsonArray{QJsonObject{{"sale_item_id", line.value("sale_item_id")}, {"quantity", 1}}}}},
                     who);
        EXPECT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
    };
    // Both registers are read with the owner's session, whoever opened them.
    const auto refunds = [&](qint64 session) {
        return b->call("GET", "pos-cash-register", {{"action", "detail"}, {"id", QString::number(session)}}, owner)
            .data()
            .value("session")
            .toObject()
            .value("cash_refunds")
            .toDouble();
    };
    const double unit = line.value("unit_refund").toDouble();
    ASSERT_GT(unit, 0);
    // After the first refund the figures are one unit and zero, after the second one unit each.
    // The manager's figure staying at one unit shows that the owner's refund did not land there.
    refund(manager);
    EXPECT_DOUBLE_EQ(refunds(managers), unit) << "out of the manager's own drawer";
    EXPECT_DOUBLE_EQ(refunds(owners), 0.0) << "not out of the colleague's";
    refund(owner);
    EXPECT_DOUBLE_EQ(refunds(owners), unit);
    EXPECT_DOUBLE_EQ(refunds(managers), unit);
}

// One employee's notification is theirs alone: a colleague can neither mark
// it read nor clear it with "mark all", nor see it.
TEST_F(MoneyAndShopRules, AColleagueNeverMarksAnEmployeesNotificationRead) {
    const qint64 managerId = scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kManagerEmail)});
    const QString manager = b->sessionOf(QString::fromLatin1(demo::kManagerEmail));
    const QString cashier = b->sessionOf(QString::fromLatin1(demo::kCashierEmail));
    // Written straight into the table, unread and addressed to the manager alone.
    const qint64 id = b->ctx.db.insert(QStringLiteral("INSERT INTO notifications (enterprise_id, employee_id, type, title, message, created_at) "
                                                      "VALUES (?, ?, 'info', 'Stock bas', 'Riz', '2026-01-05 10:00:00')"),
                                       {b->ownEnterprise, managerId});
    ASSERT_GT(id, 0);
    const auto unreadOfManager = [&] { return b->call("GET", "notifications-crud", {{"unread_count", "1"}}, manager).data().value("unread").toInteger(); };
    // The count is compared with itself later, since the manager may have other unread
    // notifications.
    const qint64 before = unreadOfManager();
    ASSERT_GE(before, 1);
    // The owner is tried as well as the cashier: rank gives no hold over a colleague's
    // notification. "Mark all" succeeds for them with 200, but must leave the manager's alone.
    for (const QString& colleague : {cashier, owner}) {
        EXPECT_EQ(b->write("POST", "notifications-crud", {{"action", "mark_read"}, {"id", id}}, colleague).status, 404);
        EXPECT_EQ(b->write("POST", "notifications-crud", {{"action", "mark_all"}}, colleague).status, 200);
        for (const QJsonValue& v : b->call("GET", "notifications-crud", {}, colleague).data().value("items").toArray())
            EXPECT_NE(v.toObject().value("id").toInteger(), id);
    }
    EXPECT_TRUE(b->ctx.db.scalar(QStringLiteral("SELECT read_at FROM notifications WHERE id = ?"), {id}).isNull());
    // An unchanged count also shows that none of the manager's other notifications was cleared.
    EXPECT_EQ(unreadOfManager(), before);
    // The addressee can mark it, so the 404 above came from who asked and not from the request;
    // the count falls by exactly one.
    EXPECT_EQ(b->write("POST", "notifications-crud", {{"action", "mark_read"}, {"id", id}}, manager).status, 200);
    EXPECT_EQ(unreadOfManager(), before - 1);
}

// An invoice line names only a product of the invoicing company, on create
// and on edit; the other company's product is refused and nothing is kept.
TEST_F(MoneyAndShopRules, AnInvoiceLineNeverNamesAnotherCompanysProduct) {
    const qint64 foreign = scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? ORDER BY id LIMIT 1"), {b->otherEnterprise});
    const qint64 own = scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? ORDER BY id LIMIT 1"), {b->ownEnterprise});
    ASSERT_GT(foreign, 0);
    // The product is the only thing that differs between lines, so it alone can explain a refusal.
    const auto line = [](qint64 product) {
        return QJsonObject{{"product_id", product}, {"description", "Article"}, {"quantity", 1}, {"unit_price", 10}, {"tax_rate", 0}};
    };
    const qint64 invoicesBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM invoices"));
    const ContractReply refused = b->write(
        "POST", "invoices", {{"action", "create"}, {"type", "invoice"}, {"status", "draft"}, {"customer_id", 0}, {"items", QJsonArray{line(foreign)}}},
        owner);
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM invoices")), invoicesBefore);
    // The same request with the company's own product passes, and gives the draft that the edit
    // below needs.
    const ContractReply made = b->write(
        "POST", "invoices", {{"action", "create"}, {"type", "invoice"}, {"status", "draft"}, {"customer_id", 0}, {"items", QJsonArray{line(own)}}},
        owner);
    ASSERT_EQ(made.status, 200);
    const qint64 id = made.data().value("id").toInteger();
    // One foreign line beside a valid one is enough to refuse the whole edit.
    EXPECT_EQ(b->write("POST", "invoices", {{"action", "update"}, {"id", id}, {"items", QJsonArray{line(own), line(foreign)}}}, owner).status, 422);
    // Limited to the invoicing company, since the other company may well have invoiced its own
    // product.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM invoice_lines WHERE product_id = ? AND enterprise_id = ?"), {foreign, b->ownEnterprise}), 0);
}
