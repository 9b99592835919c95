// The rules of money and goods the backend holds every write to: returns of
// credit and part-paid sales settle the debt first and give back at most
// what was paid; absurd amounts, quantities and dates are refused with their
// field and change nothing; a stored answer is replayed only to its sender;
// a register closed again after a lost answer says it is closed; the sales
// list's revenue is the counted sales net of their returns.
#include "contract_backend.h"
#include "money_rules.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Fixture for the rules tested through requests. GoogleTest builds a new object for each test, so
// each one gets its own backend, its own customer and its own open register, and amounts can be
// checked exactly. The helpers write through requests, while balance() and number() read the
// database directly, so a reply is checked against the stored rows and not against itself.
class MoneyRulesTest : public ::testing::Test {
protected:
    // The order matters: the shop ids are needed to open the register, and the owner's session
    // must exist before any write. A failed ASSERT here ends the setup and GoogleTest then skips
    // the test body, so no test runs with an id of 0.
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        owner = b->ownOwner;
        centre = id("SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = ?");
        gare = id("SELECT id FROM shops WHERE code = 'GAR' AND enterprise_id = ?");
        // Picks a product that a plain line can sell: it has no variants, so product_id alone
        // names it, and it has at least 20 units in the centre shop, more than any test here
        // sells. ORDER BY with LIMIT 1 keeps the choice the same from run to run.
        product = id("SELECT ps.product_id FROM product_stock ps JOIN products p ON p.id = ps.product_id AND p.enterprise_id = ? "
                     "WHERE ps.shop_id = (SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = p.enterprise_id) AND ps.quantity >= 20 "
                     "AND NOT EXISTS (SELECT 1 FROM product_variants v WHERE v.product_id = p.id) ORDER BY p.id LIMIT 1");
        customer = b->write("POST", "pos-customers", {{"first_name", "Dette"}, {"last_name", "Test"}}, owner).data().value("id").toInteger();
        ASSERT_GT(product, 0);
        ASSERT_GT(customer, 0);
        // Without a WHERE this moves every session row. Both columns shift by the same 86400, so
        // the gap between them stays as it was.
        b->ctx.db.run("UPDATE sessions SET last_seen_at = last_seen_at + 86400, expires_at = expires_at + 86400");
        // The sales below are posted to this register. Its opening 50 is also the count with which
        // the closing test closes it, as no cash moves there in between.
        session = b->write("POST", "pos-sessions", {{"opening_cash", 50}, {"shop_id", centre}}, owner).data().value("id").toInteger();
        ASSERT_GT(session, 0);
    }
    // Binds the enterprise as the sole value, so the query must hold exactly one placeholder. A
    // result that is not a number becomes 0, which the ASSERT_GT checks in SetUp catch for the
    // product.
    qint64 id(const char* sql) { return b->ctx.db.scalar(QString::fromLatin1(sql), {b->ownEnterprise}).toLongLong(); }
    double number(const QString& sql, const QVariantList& binds) { return b->ctx.db.scalar(sql, binds).toDouble(); }
    // The sign carries the meaning: above zero the customer owes the shop, below zero the shop
    // owes the customer. An unpaid sale of 8.40 gives 8.4, and a 4.20 credit on a settled account
    // gives -4.2.
    double balance() { return number(QStringLiteral("SELECT balance FROM customers WHERE id = ?"), {customer}); }
    // What the centre's open register should hold right now. The tests compare two readings
    // instead of a fixed sum, so the opening cash and earlier payments cancel out.
    double expectedCash() {
        return b->call("GET", "pos-sessions", {{"shop_id", QString::number(centre)}}, owner).data().value("expected_cash_now").toDouble();
    }
    // A sale of `qty` units at 4,20 on credit for the customer, `paid` of it in cash.
    qint64 creditSale(double qty, double paid) {
        // With no discount the total is simply qty times 4.20. The method stays cash even when
        // `paid` is 0, since is_credit is what allows the rest to be owed on the customer's
        // balance.
        const QJsonObject body{{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", qty}, {"unit_price", 4.2}}}},
                               {"shop_id", centre}, {"pos_session_id", session}, {"is_credit", true}, {"customer_id", customer},
                               {"payment_method", "cash"}, {"amount_paid", paid}, {"discount_type", "none"}, {"discount_value", 0}};
        const ContractReply r = b->write("POST", "pos-sales", body, owner);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one. After a failure here the caller goes on with
        // whatever id the reply held.
        EXPECT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
        return r.data().value("id").toInteger();
    }
    // Asked afresh on each use, since the methods offered and the remaining due change with each
    // return.
    QJsonObject eligible(qint64 sale) { return b->call("GET", "sale-returns", {{"sale_id", QString::number(sale)}}, owner).data(); }
    // Looks up the sale's first line to learn its sale_item_id, then posts the return for it. That
    // is enough here because the sales in these tests have a single line. The whole reply is
    // handed back unchecked, so callers can test refusals as well as successes.
    ContractReply returnUnits(qint64 sale, double qty, const QString& method) {
        const QJsonObject line = eligible(sale).value("items").toArray().first().toObject();
        return b->write("POST", "sale-returns",
                        {{"sale_id", sale}, {"reason", "customer_request"}, {"notes", ""}, {"refund_method", method}, {"restock", 1},
                         {"items", QJsonArray{QJsonObject{{"sale_item_id", line.value("sale_item_id")}, {"quantity", qty}}}}},
                        owner);
    }
    static QStringList methods(const QJsonObject& eligible) {
        QStringList out;
        for (const QJsonValue& v : eligible.value("refund_methods").toArray()) out << v.toString();
        return out;
    }

    std::unique_ptr<ContractBackend> b;
    QString owner;
    // Ids filled by SetUp; 0 stands for not found.
    qint64 centre = 0, gare = 0, product = 0, customer = 0, session = 0;
};

TEST_F(MoneyRulesTest, AnUnpaidCreditSaleIsNeverRefundedInMoneyAndItsReturnComesOffTheDebt) {
    const qint64 sale = creditSale(2, 0); // 8,40 owed
    EXPECT_DOUBLE_EQ(balance(), 8.4);
    const QStringList offered = methods(eligible(sale));
    // Checked one by one so that a failure names the method that was wrongly offered.
    for (const char* money : {"cash", "card", "mobile_money"}) EXPECT_FALSE(offered.contains(QLatin1String(money))) << money;
    EXPECT_TRUE(offered.contains("reduce_debt"));
    // Read after the sale, so any later difference can come only from the returns.
    const double cash = expectedCash();

    // Cash for goods never paid: refused, nothing changed.
    const QString before = b->dump();
    // The dump was taken before this helper's own lookup, so the comparison below covers that GET
    // as well as the refused POST: neither may write anything.
    const ContractReply refused = returnUnits(sale, 1, QStringLiteral("cash"));
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.json.value("field").toString(), QStringLiteral("refund_method"));
    EXPECT_EQ(b->dump(), before);

    // "Avoir client" on an unpaid sale settles the debt: the customer owes one unit less.
    const ContractReply credited = returnUnits(sale, 1, QStringLiteral("store_credit"));
    ASSERT_EQ(credited.status, 200) << credited.json.value("error").toString().toStdString();
    // One unit is worth 4.20 and 8.40 is owed, so the debt absorbs the whole value and nothing is
    // left to refund. Both balance and remaining due go from 8.40 to 4.20, and the drawer is
    // untouched.
    EXPECT_DOUBLE_EQ(credited.data().value("debt_reduction").toDouble(), 4.2);
    EXPECT_DOUBLE_EQ(credited.data().value("refund_amount").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(balance(), 4.2);
    EXPECT_DOUBLE_EQ(expectedCash(), cash);
    EXPECT_DOUBLE_EQ(eligible(sale).value("sale").toObject().value("remaining_due").toDouble(), 4.2);
    // The balance's history says so.
    EXPECT_EQ(b->ctx.db.scalar("SELECT COUNT(*) FROM customer_balance_history WHERE customer_id = ? AND amount = 4.2", {customer}).toInt(), 1);
}

// Follows one sale through two returns, because the second depends on what the first left behind:
// no debt, and 5.00 - 0.80 = 4.20 of the payment still to give back.
TEST_F(MoneyRulesTest, APartPaidSaleReturnSettlesTheDebtFirstThenGivesBackAtMostWhatWasPaid) {
    const qint64 sale = creditSale(3, 5); // 12,60: 5 paid, 7,60 owed
    EXPECT_DOUBLE_EQ(balance(), 7.6);
    // This baseline already includes the 5.00 paid at the sale, so giving it all back must bring
    // the drawer to exactly 5.00 below it.
    const double cash = expectedCash();
    // Two units (8,40) back in cash: 7,60 off the debt, 0,80 from the drawer.
    const ContractReply r = returnUnits(sale, 2, QStringLiteral("cash"));
    ASSERT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
    EXPECT_DOUBLE_EQ(r.data().value("debt_reduction").toDouble(), 7.6);
    EXPECT_DOUBLE_EQ(r.data().value("refund_amount").toDouble(), 0.8);
    // Compared with a tolerance because taking 7.6 from a stored 7.6 may leave a trace of
    // floating-point error instead of a true zero.
    EXPECT_NEAR(balance(), 0.0, 1e-9);
    EXPECT_NEAR(expectedCash(), cash - 0.8, 1e-9);
    // The last unit: 4,20 of the 4,20 still paid, all in cash.
    const ContractReply last = returnUnits(sale, 1, QStringLiteral("cash"));
    ASSERT_EQ(last.status, 200) << last.json.value("error").toString().toStdString();
    EXPECT_DOUBLE_EQ(last.data().value("refund_amount").toDouble(), 4.2);
    EXPECT_NEAR(expectedCash(), cash - 5.0, 1e-9);
    // Given back in all: exactly what was paid.
    EXPECT_NEAR(number("SELECT SUM(refund_amount) FROM sale_returns WHERE sale_id = ?", {sale}), 5.0, 1e-9);
}

TEST_F(MoneyRulesTest, AStoreCreditOnAPaidSaleIsOwedToTheCustomerOnTheBalance) {
    // Flagged as a credit sale but paid in full, so there is no debt to settle and the whole 4.20
    // of the return becomes credit.
    const qint64 sale = creditSale(1, 4.2);
    EXPECT_NEAR(balance(), 0.0, 1e-9);
    const ContractReply r = returnUnits(sale, 1, QStringLiteral("store_credit"));
    ASSERT_EQ(r.status, 200) << r.json.value("error").toString().toStdString();
    EXPECT_DOUBLE_EQ(balance(), -4.2);
    // A sale without a customer has no balance to credit: not offered.
    const QJsonObject body{{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_price", 4.2}}}},
                           {"shop_id", centre}, {"pos_session_id", session}, {"payment_method", "cash"}, {"amount_paid", 5}};
    // The body names no customer and pays 5 for a total of 4.20, an ordinary cash sale with
    // change.
    const qint64 anonymous = b->write("POST", "pos-sales", body, owner).data().value("id").toInteger();
    ASSERT_GT(anonymous, 0);
    EXPECT_FALSE(methods(eligible(anonymous)).contains("store_credit"));
    // The method is also refused when it is sent without having been offered: the list guides the
    // till, but the write holds the rule by itself.
    EXPECT_EQ(returnUnits(anonymous, 1, QStringLiteral("store_credit")).status, 422);
}

TEST_F(MoneyRulesTest, TheQuickCustomerKeepsTheCreditLimitItIsAnsweredWith) {
    const ContractReply r = b->write("POST", "pos-customers", {{"first_name", "Crédit"}, {"credit_limit", 50}}, owner);
    ASSERT_EQ(r.status, 200);
    EXPECT_DOUBLE_EQ(r.data().value("credit_limit").toDouble(), 50.0);
    // The reply and the row are checked separately, because a limit that was echoed back but never
    // saved would pass the first check alone.
    EXPECT_DOUBLE_EQ(number("SELECT credit_limit FROM customers WHERE id = ?", {r.data().value("id").toInteger()}), 50.0);
}

// Table of single bad requests, each run against the same backend. Since a refused request must
// change nothing, the order of the cases has no effect on the outcome, and the two accepted
// payments at the end still find the balance and the invoice untouched.
TEST_F(MoneyRulesTest, AbsurdAmountsQuantitiesAndDatesAreRefusedWithTheirFieldAndChangeNothing) {
    // With no tax this invoice is due for exactly 40.00, the figure that the two overpayment cases
    // and the final payment are measured against.
    const qint64 invoice = b->write("POST", "invoices",
                                    {{"action", "create"}, {"type", "invoice"}, {"status", "sent"},
                                     {"items", QJsonArray{QJsonObject{{"description", "A"}, {"quantity", 1}, {"unit_price", 40}, {"tax_rate", 0}}}}},
                                    owner)
                               .data().value("id").toInteger();
    ASSERT_GT(invoice, 0);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // A null `field` means the reply must still be a 422 with a message, but the field it names is
    // not compared.
    struct Case { const char* name; QByteArray method; QString file; QJsonObject body; const char* field; };
    // The overpayments sit on both sides of the scale: 400000 is absurd, while 40.01 against 40.00
    // due shows that not even one cent above is let through. The supplier and product ids are
    // resolved once, when the table is built.
    const Case cases[] = {
        {"invoice paid 10 000 times", "POST", "invoices", {{"action", "payment"}, {"invoice_id", invoice}, {"amount", 400000}}, "amount"},
        {"invoice paid one cent over", "POST", "invoices", {{"action", "payment"}, {"invoice_id", invoice}, {"amount", 40.01}}, "amount"},
        {"customer payment of 10^11", "POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 1e11}}, "amount"},
        {"stock adjustment of +10^13", "POST", "stock-adjust", {{"product_id", product}, {"shop_id", centre}, {"mode", "add"}, {"value", 1e13}}, "value"},
        {"stock set to 10^7", "POST", "stock-adjust", {{"product_id", product}, {"shop_id", centre}, {"mode", "set"}, {"value", 1e7}}, "value"},
        {"transfer of 10^9 units", "POST", "stock-transfers",
         {{"from_shop_id", centre}, {"to_shop_id", gare}, {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1e9}}}}}, nullptr},
        {"expense dated 9999-12-31", "POST", "expenses", {{"category", "Loyer"}, {"amount", 10}, {"expense_date", "9999-12-31"}}, "expense_date"},
        {"expense of 10^11", "POST", "expenses", {{"category", "Loyer"}, {"amount", 1e11}, {"expense_date", today}}, "amount"},
        {"due date before the issue date", "POST", "invoices",
         {{"action", "create"}, {"type", "invoice"}, {"issue_date", today}, {"due_date", QDate::currentDate().addDays(-1).toString(Qt::ISODate)}, {"total", 10}},
         "due_date"},
        {"invoice dated year 1", "POST", "invoices", {{"action", "create"}, {"type", "invoice"}, {"issue_date", "0001-01-01"}, {"total", 10}}, "issue_date"},
        {"sale paid 10^11", "POST", "pos-sales",
         {{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_price", 4}}}}, {"shop_id", centre},
          {"pos_session_id", session}, {"payment_method", "cash"}, {"amount_paid", 1e11}}, "amount_paid"},
        {"register opened with 10^13", "POST", "pos-sessions", {{"shop_id", gare}, {"opening_cash", 1e13}}, "opening_cash"},
        {"order of 10^9 units", "POST", "purchases-crud",
         {{"action", "create"}, {"supplier_id", id("SELECT MIN(id) FROM suppliers WHERE enterprise_id = ? AND is_active = 1")},
          {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1e9}, {"unit_cost", 1}}}}}, "items.quantity"},
        {"order expected before it is made", "POST", "purchases-crud",
         {{"action", "create"}, {"supplier_id", id("SELECT MIN(id) FROM suppliers WHERE enterprise_id = ? AND is_active = 1")},
          {"order_date", today}, {"expected_date", "2001-01-01"},
          {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_cost", 1}}}}}, "expected_date"},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure inside the loop, which would otherwise show only the
        // shared line.
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a case that does write is blamed itself and does not make
        // the following ones fail too.
        const QString before = b->dump();
        const ContractReply r = b->write(c.method, c.file, c.body, owner);
        EXPECT_EQ(r.status, 422) << r.json.value("error").toString().toStdString();
        EXPECT_FALSE(r.json.value("error").toString().isEmpty());
        if (c.field) EXPECT_EQ(r.json.value("field").toString(), QLatin1String(c.field));
        EXPECT_EQ(b->dump(), before);
    }
    // A debt paid above the balance is taken: the rest is owed to the customer.
    const ContractReply over = b->write("POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 12.5}}, owner);
    EXPECT_EQ(over.status, 200);
    EXPECT_DOUBLE_EQ(balance(), -12.5);
    // Exactly what is due is taken.
    EXPECT_EQ(b->write("POST", "invoices", {{"action", "payment"}, {"invoice_id", invoice}, {"amount", 40}}, owner).status, 200);
}

TEST_F(MoneyRulesTest, AStoredAnswerIsReplayedOnlyToTheEmployeeWhoSentItsKey) {
    // Same enterprise and same shop as the owner's requests, so what sets the two apart is the
    // employee and not access to other data.
    const QString deputy = b->deputyOf(b->ownEnterprise, QStringLiteral("replay"), {centre});
    // The one body is reused for all three sends, so a refusal cannot come from a changed request.
    const QJsonObject expense{{"category", "Fournitures"}, {"amount", 3.5}, {"expense_date", QDate::currentDate().toString(Qt::ISODate)}};
    const ContractReply first = b->keyed(QStringLiteral("expense-key-1"), "POST", "expenses", expense, owner);
    ASSERT_EQ(first.status, 200);
    // Taken after the first write and compared after both repeats, so it shows at once that the
    // owner's replay files no second expense and that the deputy's attempt stores nothing.
    const QString stored = b->dump();
    EXPECT_EQ(b->keyed(QStringLiteral("expense-key-1"), "POST", "expenses", expense, owner).json, first.json);
    // Another employee of the same enterprise with the same key: not the owner's answer.
    const ContractReply other = b->keyed(QStringLiteral("expense-key-1"), "POST", "expenses", expense, deputy);
    // A conflict: the deputy neither receives the owner's stored reply nor gets a new expense
    // filed under a key already in use.
    EXPECT_EQ(other.status, 409);
    EXPECT_NE(other.json, first.json);
    EXPECT_EQ(b->dump(), stored);
    // The lookup keeps the same rule as the write: for the deputy the key is reported as not
    // found, while the owner finds it.
    EXPECT_FALSE(b->call("GET", "idempotency", {{"key", "expense-key-1"}}, deputy).data().value("found").toBool());
    EXPECT_TRUE(b->call("GET", "idempotency", {{"key", "expense-key-1"}}, owner).data().value("found").toBool());
    // A till's sale key is the cashier's own as well.
    const QJsonObject sale{{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_price", 4}}}},
                           {"shop_id", centre}, {"pos_session_id", session}, {"payment_method", "cash"}, {"amount_paid", 4}};
    // Asserted first, because the deputy's 409 below means something only if the key has really
    // been used by the owner.
    ASSERT_EQ(b->keyed(QStringLiteral("sale-key-1"), "POST", "pos-sales", sale, owner).status, 200);
    const QString sold = b->dump();
    EXPECT_EQ(b->keyed(QStringLiteral("sale-key-1"), "POST", "pos-sales", sale, deputy).status, 409);
    EXPECT_FALSE(b->call("GET", "idempotency", {{"key", "sale-key-1"}}, deputy).data().value("found").toBool());
    EXPECT_EQ(b->dump(), sold);
}

TEST_F(MoneyRulesTest, ARegisterClosedAgainAfterALostAnswerSaysItIsClosed) {
    const ContractReply closed = b->write("PUT", "pos-sessions", {{"session_id", session}, {"closing_cash", 50}}, owner);
    ASSERT_EQ(closed.status, 200);
    // Reads the columns that a close fills in. With closed_at and cash_difference among them, a
    // repeat that rewrote the close would show up even if the status stayed the same.
    const auto record = [&] {
        return b->ctx.db.row("SELECT status, closing_cash, expected_cash, cash_difference, closed_at FROM pos_sessions WHERE id = ?", {session})
            .value_or(QJsonObject{});
    };
    const QJsonObject after = record();
    // Same register and same count, as a till sends again when the first reply never arrived. It
    // must answer 200 and leave the row alone.
    const ContractReply again = b->write("PUT", "pos-sessions", {{"session_id", session}, {"closing_cash", 50}}, owner);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.data().value("status").toString(), QStringLiteral("closed"));
    EXPECT_EQ(record(), after);
    // Another count is another close: refused, the first one stands.
    EXPECT_EQ(b->write("PUT", "pos-sessions", {{"session_id", session}, {"closing_cash", 60}}, owner).status, 409);
    EXPECT_EQ(record(), after);
}

// Makes one sale of each kind, 10.00 each: held, cancelled, fully returned and plain. Only the
// plain one should add revenue. The returned one adds nothing either way: left out by its status,
// or counted as 10 - 10 = 0.
TEST_F(MoneyRulesTest, TheSalesListRevenueIsTheCountedSalesNetOfTheirReturns) {
    const QJsonObject line{{"product_id", product}, {"quantity", 1}, {"unit_price", 10}};
    // insert() replaces a key that is already there, so `extra` can override the defaults as well
    // as add to them.
    const auto post = [&](QJsonObject extra) {
        QJsonObject body{{"items", QJsonArray{line}}, {"shop_id", centre}, {"pos_session_id", session}, {"payment_method", "cash"},
                         {"amount_paid", 10}};
        for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
        return b->write("POST", "pos-sales", body, owner).data().value("id").toInteger();
    };
    post({{"is_hold", true}});
    const qint64 cancelled = post({});
    // Set directly in the table, so the row keeps its total of 10 and only the status can keep it
    // out of the revenue.
    b->ctx.db.run("UPDATE sales SET status = 'cancelled' WHERE id = ?", {cancelled});
    const qint64 returned = post({});
    ASSERT_EQ(returnUnits(returned, 1, QStringLiteral("cash")).status, 200);
    post({});
    // The figure from the rows themselves.
    const double expected = number("SELECT ROUND(SUM(s.total - (SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r WHERE "
                                   "r.sale_id = s.id)), 2) FROM sales s WHERE s.enterprise_id = ? AND "
                                   "s.status IN ('completed', 'partially_refunded')",
                                   {b->ownEnterprise});
    // First the whole enterprise, then the centre shop alone, each checked against the same sum
    // over the matching rows.
    for (const QUrlQuery& q : {QUrlQuery{}, QUrlQuery{{"shop_id", QString::number(centre)}}}) {
        const ContractReply list = b->call("GET", "sales", q, owner);
        ASSERT_EQ(list.status, 200);
        const double shown = list.data().value("stats").toObject().value("total_amount").toDouble();
        // Half a cent of tolerance: the expected figure is rounded to two decimals, so a real
        // difference of one cent still fails.
        if (q.isEmpty()) EXPECT_NEAR(shown, expected, 0.005);
        else
            EXPECT_NEAR(shown, number("SELECT ROUND(SUM(s.total - (SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r WHERE "
                                      "r.sale_id = s.id)), 2) FROM sales s WHERE s.enterprise_id = ? AND s.shop_id = ? AND "
                                      "s.status IN ('completed', 'partially_refunded')",
                                      {b->ownEnterprise, centre}),
                        0.005);
    }
}

// Generated cases of the settlement rule: whatever the sale, its payments and
// the returns before, the debt comes first and nothing above what was paid goes back.
TEST(MoneySettlement, DebtFirstAndNeverMoreThanPaidForAnySale) {
    // A fixed seed repeats the same cases on each run with the same C library, so a failure can be
    // reproduced.
    std::srand(80);
    for (int i = 0; i < 5000; ++i) {
        // Totals run from 0.01 to at most 1000.00, and never 0. The share paid below runs from 0
        // to 100 percent with both ends included, which covers unpaid and fully paid sales.
        const double total = money::cents(double(std::rand() % 100000) / 100.0 + 0.01);
        const double paid = money::cents(total * double(std::rand() % 101) / 100.0);
        // Running state of one sale. What is still owed plus what can still be given back equals
        // the value of the goods not yet returned, at the start and after each step.
        double due = money::cents(total - paid), paidLeft = paid, valueLeft = total;
        while (valueLeft > money::kCent) {
            // A slice of 0.01 to 50.00, capped at what is left, so a sale is returned in several
            // steps and never beyond its total.
            const double value = money::cents(std::min(valueLeft, double(std::rand() % 5000 + 1) / 100.0));
            const money::ReturnSettlement s = money::settleReturn(value, due, paidLeft);
            // The two parts must add up to the value returned, give or take a cent. With 7.60 due
            // and 5.00 paid, a return of 8.40 splits into 7.60 and 0.80.
            ASSERT_NEAR(s.debtReduced + s.givenBack, value, 0.011) << total << " " << paid;
            ASSERT_LE(s.givenBack, paidLeft + 1e-9);
            ASSERT_LE(s.debtReduced, due + 1e-9);
            // The order of settlement: money may go back only once this return has cleared the
            // whole debt. A return smaller than the debt gives back exactly 0.
            ASSERT_TRUE(s.debtReduced >= due - 1e-9 || s.givenBack == 0);
            // Each result feeds the next step, so an error in one split would carry on into the
            // checks that follow.
            due = money::cents(due - s.debtReduced);
            paidLeft = money::cents(paidLeft - s.givenBack);
            valueLeft = money::cents(valueLeft - value);
        }
        // Once all goods are back, nothing is owed and the whole payment has been returned, within
        // a cent of rounding.
        EXPECT_NEAR(due, 0.0, 0.011);
        EXPECT_NEAR(paidLeft, 0.0, 0.011);
    }
}

} // namespace
