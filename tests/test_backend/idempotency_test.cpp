// Money writes sent with an Idempotency-Key: one record per key and
// enterprise, a repeat answered with the first answer and nothing written
// again, the key of one write refused on another, a refused write keeping no
// key, and the lookup a client makes after a lost answer.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Sends writes to a backend built afresh for each test, so no key or row passes from one test to
// the next. Results are judged in two ways: by the reply, and by comparing dump() taken before and
// after a write, which shows whether anything was stored. lookup() then asks the idempotency route
// what it remembers of a key. The ids come from queries on the demo data, not from fixed numbers,
// and the order of writes counts because each one changes the state that the next starts from.
class IdempotencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        owner = b->ownOwner;
    }
    // Binds the test's own enterprise and nothing else, so the SQL must hold exactly one
    // placeholder, the enterprise id.
    qint64 idOf(const QString& sql) { return b->ctx.db.scalar(sql, {b->ownEnterprise}).toLongLong(); }
    // The session is a parameter, not always the owner's, so that the same key can be asked for by
    // another enterprise or with a session that does not exist.
    ContractReply lookup(const QString& key, const QString& session) {
        return b->call("GET", QStringLiteral("idempotency"), {{"key", key}}, session);
    }
    // A completed sale of the demo enterprise with a line still returnable, and a refund method it offers.
    QJsonObject returnBody() {
        // Ordering by id picks the same sale on every run over the same data. EXISTS leaves out
        // sales without lines, which would give the return nothing to name.
        const qint64 sale = idOf(QStringLiteral("SELECT s.id FROM sales s WHERE s.enterprise_id = ? AND s.status = 'completed' "
                                                "AND EXISTS (SELECT 1 FROM sale_items i WHERE i.sale_id = s.id) ORDER BY s.id LIMIT 1"));
        // The route's own offer supplies both the line id and the refund method, so the body built
        // from it holds values the backend has just proposed.
        const QJsonObject eligible = b->call("GET", QStringLiteral("sale-returns"), {{"sale_id", QString::number(sale)}}, owner).data();
        const QJsonObject line = eligible.value("items").toArray().first().toObject();
        return {{"sale_id", sale}, {"reason", "customer_request"}, {"notes", ""},
                {"items", QJsonArray{QJsonObject{{"sale_item_id", line.value("sale_item_id")}, {"quantity", 1}}}},
                {"refund_method", eligible.value("refund_methods").toArray().first()}, {"restock", 1}};
    }
    std::unique_ptr<ContractBackend> b;
    QString owner;
};

TEST_F(IdempotencyTest, EachMoneyWriteIsStoredOnceAndItsAnswerReplayedAndFound) {
    const qint64 customer = idOf(QStringLiteral("SELECT id FROM customers WHERE enterprise_id = ? ORDER BY id LIMIT 1"));
    // Ordering by shop first takes the product from the lowest shop id that has stock. That has to
    // be the MIN(id) shop used below as the sender, or the transfer would have nothing to move.
    const qint64 product = idOf(QStringLiteral("SELECT product_id FROM product_stock ps JOIN shops s ON s.id = ps.shop_id "
                                               "WHERE s.enterprise_id = ? AND ps.quantity >= 1 ORDER BY ps.shop_id, product_id LIMIT 1"));
    const qint64 from = idOf(QStringLiteral("SELECT MIN(id) FROM shops WHERE enterprise_id = ?"));
    const qint64 to = idOf(QStringLiteral("SELECT MAX(id) FROM shops WHERE enterprise_id = ?"));
    // Serves twice: sent once without a key to get an invoice that can be paid, then again in the
    // list below as the keyed creation. Its single line of 40 leaves room for the payment of 10.
    const QJsonObject invoice{{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", 0},
                              {"items", QJsonArray{QJsonObject{{"description", "Article"}, {"quantity", 1}, {"unit_price", 40}, {"tax_rate", 0}}}}};
    const qint64 invoiceId = b->write("POST", "invoices", invoice, owner).data().value("id").toInteger();
    ASSERT_GT(invoiceId, 0);
    struct Write { const char* name; QString file; QJsonObject body; };
    const Write writes[] = {
        {"customer payment", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 5}, {"note", ""}}},
        {"invoice payment", "invoices", {{"action", "payment"}, {"invoice_id", invoiceId}, {"amount", 10}, {"payment_method", "cash"}, {"note", ""}}},
        {"invoice creation", "invoices", invoice},
        {"sale return", "sale-returns", returnBody()},
        {"stock transfer", "stock-transfers", {{"from_shop_id", from}, {"to_shop_id", to}, {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}}}}}},
    };
    for (const Write& w : writes) {
        // "customer payment" gives "key-customer-payment", the text that the other enterprise
        // reuses after the loop. Changing a name here changes its key.
        const QString key = QStringLiteral("key-") + QString::fromLatin1(w.name).replace(u' ', u'-');
        // Taken anew on each pass, since the writes of earlier passes have already changed the
        // data.
        const QString before = b->dump();
        const ContractReply first = b->keyed(key, "POST", w.file, w.body, owner);
        ASSERT_EQ(first.status, 200) << w.name << ": " << first.json.value("error").toString().toStdString();
        const QString stored = b->dump();
        // Without this check, a write that answered 200 but stored nothing would also pass the
        // "nothing written again" comparison below.
        EXPECT_NE(stored, before) << w.name;
        // The retry of a lost answer: the same answer, nothing written again.
        const ContractReply again = b->keyed(key, "POST", w.file, w.body, owner);
        EXPECT_EQ(again.status, first.status) << w.name;
        EXPECT_EQ(again.json, first.json) << w.name;
        EXPECT_EQ(b->dump(), stored) << w.name;
        // Found by its key, by its own enterprise only.
        const QJsonObject found = lookup(key, owner).data();
        EXPECT_TRUE(found.value("found").toBool()) << w.name;
        EXPECT_EQ(found.value("status").toInt(), 200) << w.name;
        // The lookup keeps the whole reply, not just its data part, so the body is compared with
        // the complete JSON of the first answer.
        EXPECT_EQ(found.value("body").toObject(), first.json) << w.name;
        EXPECT_FALSE(lookup(key, b->otherOwner).data().value("found").toBool()) << w.name;
        // The same key on another write is refused and writes nothing.
        const ContractReply elsewhere = b->keyed(key, "POST", "customers",
                                                 {{"action", "create"}, {"first_name", "Autre"}, {"last_name", "Client"}}, owner);
        // In the customer payment pass the method and route are the same as before and only the
        // body differs, so the refusal there has to come from comparing bodies, not routes.
        EXPECT_EQ(elsewhere.status, 409) << w.name;
        EXPECT_EQ(b->dump(), stored) << w.name;
    }
    // Another enterprise's key of the same text is its own.
    EXPECT_EQ(b->keyed(QStringLiteral("key-customer-payment"), "POST", "customers",
                       {{"action", "create"}, {"first_name", "Chez"}, {"last_name", "Autre"}}, b->otherOwner).status, 200);
    EXPECT_FALSE(lookup(QStringLiteral("never-sent"), owner).data().value("found").toBool());
    // An unknown key is an ordinary answer, success true with found false, so a client can tell
    // "never recorded" from a lookup that failed.
    EXPECT_TRUE(lookup(QStringLiteral("never-sent"), owner).json.value("success").toBool());
}

TEST_F(IdempotencyTest, ARefusedWriteKeepsNoKeyAndABadKeyOrNoSessionIsRefused) {
    const qint64 customer = idOf(QStringLiteral("SELECT id FROM customers WHERE enterprise_id = ? ORDER BY id LIMIT 1"));
    const QString before = b->dump();
    EXPECT_EQ(b->keyed(QStringLiteral("pay-1"), "POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 0}}, owner).status, 422);
    EXPECT_EQ(b->dump(), before);
    EXPECT_FALSE(lookup(QStringLiteral("pay-1"), owner).data().value("found").toBool());
    // Mended and sent again under the same key, it is recorded.
    EXPECT_EQ(b->keyed(QStringLiteral("pay-1"), "POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 2}}, owner).status, 200);
    EXPECT_TRUE(lookup(QStringLiteral("pay-1"), owner).data().value("found").toBool());

    // The body is the payment of 2 just accepted, so only the key can cause these refusals: the
    // first for its characters, the next for its length of 129.
    EXPECT_EQ(b->keyed(QStringLiteral("bad key!"), "POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 2}}, owner).status, 422);
    EXPECT_EQ(b->keyed(QString(129, u'k'), "POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 2}}, owner).status, 422);
    // Asks for a key that is on record, so the 401 comes from the session alone.
    EXPECT_EQ(lookup(QStringLiteral("pay-1"), QStringLiteral("no-such-session")).status, 401);
    EXPECT_EQ(lookup(QString(), owner).status, 422);
}

TEST_F(IdempotencyTest, ASaleRecordedUnderItsKeyIsFoundByTheLookup) {
    const qint64 shop = idOf(QStringLiteral("SELECT MIN(id) FROM shops WHERE enterprise_id = ?"));
    const qint64 session = b->write("POST", "pos-sessions", {{"opening_cash", 10}, {"shop_id", shop}}, owner).data().value("id").toInteger();
    ASSERT_GT(session, 0);
    // Goes to the database directly because the value to bind is the shop; idOf would bind the
    // enterprise. The stock must be in the shop whose till session was opened above.
    const qint64 product = b->ctx.db.scalar(QStringLiteral("SELECT product_id FROM product_stock WHERE shop_id = ? AND quantity >= 1 "
                                                           "ORDER BY product_id LIMIT 1"), {shop}).toLongLong();
    const QJsonObject sale{{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}, {"unit_price", 2}}}},
                           {"shop_id", shop}, {"pos_session_id", session}, {"payment_method", "cash"}, {"amount_paid", 5}};
    const ContractReply posted = b->keyed(QStringLiteral("till-sale-1"), "POST", "pos-sales", sale, owner);
    ASSERT_EQ(posted.status, 200) << posted.json.value("error").toString().toStdString();
    const QJsonObject found = lookup(QStringLiteral("till-sale-1"), owner).data();
    EXPECT_TRUE(found.value("found").toBool());
    EXPECT_EQ(found.value("status").toInt(), 200);
    // The stored body is the full reply, hence the step through its own "data" to reach the id of
    // the sale.
    EXPECT_EQ(found.value("body").toObject().value("data").toObject().value("id"), posted.data().value("id"));
}

} // namespace
