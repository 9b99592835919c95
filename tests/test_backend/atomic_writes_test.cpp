// Every kind of write that touches several rows, with the disk failing at
// each of its statements in turn: a failed write answers an error and leaves
// every table as it was (no half-written record, no success for what was not
// stored), and once no statement fails the write is stored whole. A full disk
// signs no one in. And a refused write keeps nothing of what it wrote first.
#include "contract_backend.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One request kept as data, so that the same write can be sent over and over while a different
// statement fails each time. An empty session stands for a caller who is not signed in, as for the
// sign-up.
struct Write {
    QByteArray method;
    QString file;
    QJsonObject body;
    QString session;
    // Left out by the rows of the table below, whose ids travel in the body, even for the DELETE.
    QUrlQuery query = {};
};

// The first line of `after` that `before` does not hold, with its table.
std::string firstDifference(const QString& before, const QString& after) {
    // The dumps are compared by position, so a row inserted or removed in the middle is reported
    // at the first line it shifts.
    const QStringList a = before.split(u'\n'), b = after.split(u'\n');
    QString table;
    for (qsizetype i = 0; i < b.size(); ++i) {
        // A line without the 0x1f column separator is taken for a table's heading and remembered
        // for the rows under it.
        if (!b[i].contains(QChar(0x1f))) table = b[i];
        // The size check comes first so that a longer `after` never reads past the end of `a`.
        // With the heading T and one row before, and a second row r2 after, i = 2 is past `a` and
        // the answer is "T: r2". The separator does not print, so it is shown as a bar.
        if (i >= a.size() || a[i] != b[i]) return (table + QStringLiteral(": ") + QString(b[i]).replace(QChar(0x1f), QChar(u'|'))).toStdString();
    }
    // Reached when each line of `after` matches the one at its place in `before`. The callers'
    // dumps differ, so `before` must hold more lines at its end.
    return "rows removed";
}

// GoogleTest builds a new fixture for each test, so each one starts from its own backend and the
// stock or debt used up by one test is not missed by another.
class AtomicWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // backend without checking it again.
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        owner = b->ownOwner;
        centre = id("SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = ?");
        gare = id("SELECT id FROM shops WHERE code = 'GAR' AND enterprise_id = ?");
        // The sale lines name no variant, so a product with variants would not do. The 20 units
        // leave room for the writes that go through: three completed sales of 3 units and two
        // transfers of 2 ask for 13. The ordering makes the choice the same on each run.
        product = id("SELECT ps.product_id FROM product_stock ps JOIN products p ON p.id = ps.product_id AND p.enterprise_id = ? "
                     "WHERE ps.shop_id = (SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = p.enterprise_id) AND ps.quantity >= 20 "
                     "AND NOT EXISTS (SELECT 1 FROM product_variants v WHERE v.product_id = p.id) ORDER BY p.id LIMIT 1");
        customer = id("SELECT id FROM customers WHERE enterprise_id = ? ORDER BY id LIMIT 1");
        ASSERT_GT(product, 0);
        // The sessions' idle time is not renewed while the test runs: that
        // write is no part of the writes under test.
        b->ctx.db.run("UPDATE sessions SET last_seen_at = last_seen_at + 86400, expires_at = expires_at + 86400");
    }
    // Binds the enterprise as the one parameter, so the SQL given here must hold exactly one
    // placeholder, and plain ASCII text.
    qint64 id(const char* sql) { return b->ctx.db.scalar(QString::fromLatin1(sql), {b->ownEnterprise}).toLongLong(); }
    ContractReply send(const Write& w) {
        return b->call(w.method, w.file, w.query, w.session, QJsonDocument(w.body).toJson(QJsonDocument::Compact));
    }
    // Both signs must agree: a 200 whose body says success false is a failure. A body without the
    // field counts as true, which leaves the status to decide.
    static bool succeeded(const ContractReply& r) { return r.status < 400 && r.json.value("success").toBool(true); }
    // For the records a test needs beforehand. It reports a refusal but does not stop the test, so
    // an id read from a refused reply may be 0 further on.
    ContractReply must(const Write& w) {
        const ContractReply r = send(w);
        EXPECT_TRUE(succeeded(r)) << w.file.toStdString() << ": " << r.json.value("error").toString().toStdString();
        return r;
    }
    qint64 openRegister() {
        return must({"POST", "pos-sessions", {{"opening_cash", 50}, {"shop_id", centre}}, owner}).data().value("id").toInteger();
    }
    static QJsonObject line(qint64 p, double qty, double price) { return {{"product_id", p}, {"quantity", qty}, {"unit_price", price}}; }
    // The lines come to 2 × 3 + 1 × 4 = 10, less the discount of 1 makes 9. Cash 4 and card 2 pay
    // 6 of it, and the 3 left over go on the customer's account. One request thus touches lines,
    // two payments, stock and debt, and the same product comes twice, so its stock is taken from
    // two lines.
    QJsonObject sale(qint64 session, bool hold = false) const {
        return {{"items", QJsonArray{line(product, 2, 3), line(product, 1, 4)}}, {"shop_id", centre}, {"pos_session_id", session},
                {"is_hold", hold}, {"is_credit", true}, {"customer_id", customer}, {"discount_type", "fixed"}, {"discount_value", 1},
                {"payments", QJsonArray{QJsonObject{{"method", "cash"}, {"amount", 4}}, QJsonObject{{"method", "card"}, {"amount", 2}}}}};
    }

    // The write with the (k+1)-th of its write statements failing, for k = 0, 1, ...
    // until none fails: every failed attempt changes nothing, the last stores it.
    void failEachStatementOf(const char* name, const Write& w) {
        // Adds the name of the write to each failure reported below, since the statement number
        // alone would not tell which write it belongs to.
        SCOPED_TRACE(name);
        // The bound keeps a write that never goes through from looping for ever; it ends in the
        // failure after the loop.
        for (int k = 0; k < 500; ++k) {
            const QString before = b->dump();
            // Read before the request, as the counter is compared with this value to learn whether
            // a statement was really refused.
            const qint64 failed = b->ctx.db.failedStatements();
            b->ctx.db.simulateFullDisk(k, false);
            const ContractReply r = send(w);
            // Lifted before the checks and the next dump, and before the return, so that the
            // following write does not start on a full disk.
            b->ctx.db.simulateFullDisk(-1);
            // An unchanged counter means the request ran out of write statements before reaching
            // number k. A write of 7 statements fails for k = 0 to 6 and goes through at k = 7. A
            // request refused for some other reason also lands here, and is caught by the check
            // that it succeeded.
            if (b->ctx.db.failedStatements() == failed) {
                EXPECT_TRUE(succeeded(r)) << "statement " << k << ": " << r.json.value("error").toString().toStdString();
                // Without this, a request that answers success and stores nothing would pass all
                // the rounds.
                EXPECT_TRUE(b->dump() != before);
                return;
            }
            EXPECT_FALSE(succeeded(r)) << "success answered with statement " << k << " not stored";
            // A disk that refused a statement: 503, as the README says, never a bare 500.
            EXPECT_EQ(r.status, 503) << "statement " << k;
            EXPECT_FALSE(r.json.value("error").toString().isEmpty()) << "statement " << k;
            const QString after = b->dump();
            // Fatal, because later rounds would start from the spoiled store. It leaves this
            // method alone: the caller still goes on to the next write.
            ASSERT_TRUE(after == before) << "statement " << k << " failed and left half a record: " << firstDifference(before, after);
        }
        ADD_FAILURE() << "never stored";
    }

    std::unique_ptr<ContractBackend> b;
    QString owner;
    qint64 centre = 0, gare = 0, product = 0, customer = 0;
};

TEST_F(AtomicWritesTest, EveryKindOfWriteIsWholeOrAbsentWhicheverStatementFails) {
    // The records that later writes act upon are made first, while the disk works, because the
    // table below builds its bodies from their ids.
    const qint64 session = openRegister();
    const qint64 held = must({"POST", "pos-sales", sale(session, true), owner}).data().value("id").toInteger();
    const qint64 sold = must({"POST", "pos-sales", sale(session), owner}).data().value("id").toInteger();
    // The return must name the lines of the sale by their own ids, which are read here from what
    // the sale still allows to be returned.
    const QJsonObject returnable = b->call("GET", "sale-returns", {{"sale_id", QString::number(sold)}}, owner).data();
    QJsonArray back;
    // One unit of each line: 1 of the 2 sold on the first, and the single unit of the second.
    for (const QJsonValue& v : returnable.value("items").toArray())
        back.append(QJsonObject{{"sale_item_id", v.toObject().value("sale_item_id")}, {"quantity", 1}});
    // The lines come to 2 × 10 + 1 × 5 = 25, so the payment of 5 in the table settles a part of
    // the invoice. The body is used twice: here for the invoice to be paid, then again as a write
    // under test.
    const QJsonObject invoiceBody{{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", customer},
                                  {"items", QJsonArray{QJsonObject{{"description", "A"}, {"quantity", 2}, {"unit_price", 10}, {"tax_rate", 20}},
                                                       QJsonObject{{"description", "B"}, {"quantity", 1}, {"unit_price", 5}, {"tax_rate", 0}}}}};
    const qint64 invoice = must({"POST", "invoices", invoiceBody, owner}).data().value("id").toInteger();
    // Sent twice as well: the first transfer waits to be received in the table, the second is the
    // creation under test.
    const QJsonObject transferBody{{"from_shop_id", centre}, {"to_shop_id", gare},
                                   {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 2}}}}};
    const qint64 transfer = must({"POST", "stock-transfers", transferBody, owner}).data().value("id").toInteger();
    // Given shop stock and a variant so that its deletion has rows to remove in several tables,
    // not just the product's own.
    const qint64 disposable = must({"POST", "products", {{"name", "Jetable"}, {"type", "variable"}, {"sale_price", 3},
                                                         {"shop_stocks", QJsonArray{QJsonObject{{"shop_id", centre}, {"quantity", 4}}}},
                                                         {"variants", QJsonArray{QJsonObject{{"name", "S"}, {"sale_price", 3}, {"stock_quantity", 2}}}}},
                                   owner}).data().value("id").toInteger();
    const qint64 rate = b->ctx.db.insert("INSERT INTO tax_rates (enterprise_id, name, rate) VALUES (?, 'Taux', 7)", {b->ownEnterprise});
    // Makes the rate the shop's default, so that deleting it has to change the shop as well as the
    // rate.
    b->ctx.db.run("UPDATE shops SET default_tax_rate_id = ? WHERE id = ?", {rate, centre});
    // The same addresses are sent in each round. That works because a failed sign-up leaves no
    // account behind to clash with the next attempt.
    const QJsonObject signup{
        {"entreprise", QJsonObject{{"name", "Atelier Atome"}, {"email", "contact@atome.test"}, {"phone", "+33 1 40 00 00 98"},
                                   {"country_id", 1}, {"default_currency_id", 1}, {"sector", "retail"}, {"timezone", "Europe/Paris"},
                                   {"locale", "fr_FR"}}},
        {"administrateur", QJsonObject{{"first_name", "Ana"}, {"last_name", "Atome"}, {"email", "ana@atome.test"},
                                       {"password", "Atome-2026!"}, {"password_confirm", "Atome-2026!"}}},
        {"boutique", QJsonObject{{"name", "Atome"}}}, {"terms", true}, {"locale", "fr_FR"}};

    // The order matters, since each write starts from what the one before it stored. The sales and
    // the return come while the register is open, and its closing comes after them.
    const struct { const char* name; Write write; } writes[] = {
        {"a sale with lines, split payments, stock and debt", {"POST", "pos-sales", sale(session), owner}},
        {"a held sale completed", {"POST", "pos-sales", [&] { QJsonObject s = sale(session); s.insert("resumed_sale_id", held); return s; }(), owner}},
        {"a return with restock and refund", {"POST", "sale-returns", {{"sale_id", sold}, {"reason", "defect"}, {"refund_method", "cash"},
                                                                       {"restock", 1}, {"items", back}}, owner}},
        {"a customer payment", {"POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 3}}, owner}},
        {"an invoice with lines", {"POST", "invoices", invoiceBody, owner}},
        {"an invoice payment", {"POST", "invoices", {{"action", "payment"}, {"invoice_id", invoice}, {"amount", 5}, {"payment_method", "cash"}}, owner}},
        {"a stock transfer", {"POST", "stock-transfers", transferBody, owner}},
        {"a transfer received", {"POST", "stock-transfers", {{"action", "receive"}, {"id", transfer}}, owner}},
        {"a stock adjustment", {"POST", "stock-adjust", {{"product_id", product}, {"mode", "add"}, {"value", 4}, {"reason", ""}, {"shop_id", centre}}, owner}},
        {"a product with variants and stock", {"POST", "products", {{"name", "Gilet"}, {"type", "variable"}, {"sale_price", 30},
                                                                    {"shop_stocks", QJsonArray{QJsonObject{{"shop_id", centre}, {"quantity", 4}}}},
                                                                    {"variants", QJsonArray{QJsonObject{{"name", "S"}, {"sale_price", 30}, {"stock_quantity", 2}},
                                                                                            QJsonObject{{"name", "M"}, {"sale_price", 30}, {"stock_quantity", 3}}}}}, owner}},
        {"a purchase order with lines", {"POST", "purchases-crud", {{"action", "create"}, {"supplier_id", id("SELECT MIN(id) FROM suppliers WHERE enterprise_id = ?")},
                                                                    {"shop_id", centre}, {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 3}, {"unit_cost", 2}}}}}, owner}},
        {"a tax rate deleted from its shops", {"POST", "parametres-entreprise", {{"tax_rate_action", QJsonObject{{"action", "delete"}, {"id", rate}}}}, owner}},
        {"a product deleted with its stock and variants", {"DELETE", "products", {{"id", disposable}}, owner}},
        {"the register closed with its cart", {"PUT", "pos-sessions", {{"session_id", session}, {"closing_cash", 60}}, owner}},
        {"a sign-up", {"POST", "inscription", signup, {}}},
    };
    // Each write ends stored, so a row that needs a record in its first state, such as the
    // transfer to receive, can appear once.
    for (const auto& [name, write] : writes) failEachStatementOf(name, write);
}

TEST_F(AtomicWritesTest, AFullDiskSignsNoOneInAndStoresNothing) {
    const QJsonObject credentials{{"email", QString::fromLatin1(demo::kManagerEmail)}, {"password", "contract-password"}, {"device_id", "till-1"}};
    const QString before = b->dump();
    // Set once for two requests: the failure has to outlast the sign-in for the payment to be
    // refused too.
    b->ctx.db.simulateFullDisk(0);
    const ContractReply in = b->write("POST", "login", credentials, QString());
    // Copied before the payment is sent, because the check on cookies below is about the reply to
    // the sign-in.
    const auto headers = b->lastHeaders;
    // Uses a session opened earlier, so the 503 here comes from the payment and not from a missing
    // sign-in.
    const ContractReply paid = b->write("POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 3}}, owner);
    b->ctx.db.simulateFullDisk(-1);
    EXPECT_EQ(in.status, 503) << QJsonDocument(in.json).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_FALSE(in.json.value("error").toString().isEmpty());
    EXPECT_FALSE(in.json.contains("remember_token"));
    // Header names do not depend on case in HTTP, hence the lower case before comparing.
    for (const auto& [name, value] : headers) EXPECT_NE(name.toLower(), "set-cookie") << value.toStdString();
    EXPECT_EQ(paid.status, 503);
    EXPECT_EQ(b->dump(), before);
    // Room again: the same sign-in goes through, with its session and token stored.
    const ContractReply again = b->write("POST", "login", credentials, QString());
    ASSERT_EQ(again.status, 200) << again.json.value("error").toString().toStdString();
    const QString token = again.json.value("remember_token").toString();
    EXPECT_FALSE(token.isEmpty());
    // The token is checked with the device it was given to at sign-in, which shows that it was
    // stored and not just sent back.
    EXPECT_EQ(b->ctx.sessions.checkRememberToken(token, QStringLiteral("till-1")).outcome, TokenCheck::Outcome::Valid);
}

TEST_F(AtomicWritesTest, ARefusedWriteKeepsNothingOfWhatItWroteFirst) {
    // A product still named by a transfer cannot go: its stock, lots and
    // variants are deleted first, then the product is refused. All stay.
    const qint64 named = must({"POST", "products", {{"name", "Cité"}, {"type", "variable"}, {"sale_price", 3},
                                                    {"shop_stocks", QJsonArray{QJsonObject{{"shop_id", centre}, {"quantity", 4}}}},
                                                    {"variants", QJsonArray{QJsonObject{{"name", "S"}, {"sale_price", 3}, {"stock_quantity", 2}}}}},
                              owner}).data().value("id").toInteger();
    // This transfer is never received; its line is what still names the product when the deletion
    // is asked.
    must({"POST", "stock-transfers", {{"from_shop_id", centre}, {"to_shop_id", gare},
                                      {"items", QJsonArray{QJsonObject{{"product_id", named}, {"quantity", 1}}}}}, owner});
    const QString before = b->dump();
    // The id goes in the query with an empty object as body, where the table of the first test
    // sends it in the body.
    const ContractReply refused = b->call("DELETE", "products", {{"id", QString::number(named)}}, owner, "{}");
    // A conflict with existing records answers 409, apart from the 503 of a disk that refuses.
    EXPECT_EQ(refused.status, 409);
    EXPECT_FALSE(refused.json.value("error").toString().isEmpty());
    EXPECT_TRUE(b->dump() == before);
    // The code of a deletion checked wrong still counts against its attempts.
    ASSERT_TRUE(b->write("POST", "otp-send", {{"type", "account_delete"}}, owner).json.value("success").toBool());
    // The empty text of a table without codes reads as 0 below. With one code never tried, the sum
    // goes from 0 to 1.
    const QString codesBefore = b->ctx.db.rows("SELECT attempts FROM otp_codes").isEmpty()
                                    ? QString()
                                    : QString::number(b->ctx.db.scalar("SELECT SUM(attempts) FROM otp_codes").toLongLong());
    // The request is refused, yet the attempt it counted must survive. Undoing everything on each
    // refusal would let this sum stand still and fail the next line.
    EXPECT_GE(b->write("POST", "account-delete", {{"otp_code", "000000"}, {"confirm_irreversible", true}, {"confirm_data_loss", true}, {"confirm_enterprise_loss", true}}, owner).status, 400);
    EXPECT_EQ(QString::number(b->ctx.db.scalar("SELECT SUM(attempts) FROM otp_codes").toLongLong()), QString::number(codesBefore.toLongLong() + 1));
}

} // namespace

// The reads that write (a session's renewal, the demo customers' extras at the
// first opening) commit without waiting for the disk; every other write waits
// for it as before, inside a read or after it.
TEST(ReadsThatWrite, LeaveEveryOtherWriteWaitingForTheDisk) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    Database& db = b.ctx.db;
    // In SQLite this setting belongs to the connection, so it is read through the backend's own
    // database object, and anew at each call.
    const auto synchronous = [&] { return db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(); };
    const int full = 2;
    ASSERT_EQ(synchronous(), full);
    const auto lastSeen = [&] { return db.scalar(QStringLiteral("SELECT MAX(last_seen_at) FROM sessions")).toLongLong(); };
    // Sets the sessions back by 600 so that the next request has a renewal to write.
    ASSERT_TRUE(db.run(QStringLiteral("UPDATE sessions SET last_seen_at = last_seen_at - 600")));
    const qint64 before = lastSeen();
    // One read that sets off both writes: the renewal of the session and the marks of the demo
    // customers.
    ASSERT_EQ(b.call("GET", QStringLiteral("customers"), QUrlQuery{{"page", "1"}}, b.ownOwner).status, 200);
    EXPECT_GT(lastSeen(), before) << "the session was renewed";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM customers_demo_marks WHERE enterprise_id = ?"), {b.ownEnterprise}).toInt(), 1);
    // A setting lowered for the read and left that way would show here, and the writes after it
    // would no longer wait for the disk.
    EXPECT_EQ(synchronous(), full);
    // A write renewing its session inside its own transaction.
    ASSERT_TRUE(db.run(QStringLiteral("UPDATE sessions SET last_seen_at = last_seen_at - 600")));
    EXPECT_EQ(b.write("POST", QStringLiteral("customers"), {{"first_name", "Nouvelle"}, {"last_name", "Cliente"}}, b.otherOwner).status, 200);
    EXPECT_EQ(synchronous(), full);
}
