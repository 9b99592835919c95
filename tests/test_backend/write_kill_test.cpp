// The backend killed (SIGKILL) a few milliseconds into each kind of write,
// then started again on the same data folder. Read from the store itself once
// the process is gone: every write is whole or absent (the rows it adds to its
// tables are all there or none is), an answered write is never lost, and its
// Idempotency-Key is found exactly when the write is stored.
//
// CI runs a few kills per kind; CORVANTA_KILL_TEST_FULL=1 runs many more.
#include "support/backend_harness.h"
#include "support/killed_backend.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>
#include <functional>

using namespace demo_accounts;

namespace {

using Counts = QMap<QString, qint64>;

// Rows per table, read from the data folder's store with a connection of the
// test's own (which also replays what a killed process left in the journal).
Counts rowCounts(const QString& dataDir) {
    Counts out;
    // Qt keeps connections in a registry keyed by name, so a fresh UUID keeps each call from
    // replacing a connection that another one registered.
    const QString name = QStringLiteral("kill-reader-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The connection and its queries live in this inner block because removeDatabase needs
        // every object using the name destroyed first; otherwise Qt warns that the connection is
        // still in use and its queries stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dataDir + QStringLiteral("/backend.sqlite"));
        if (db.open()) {
            // Names are gathered before counting, so no count runs while the listing is still
            // being stepped through.
            QStringList tables;
            QSqlQuery list(db);
            list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            while (list.next()) tables << list.value(0).toString();
            for (const QString& t : tables) {
                QSqlQuery q(db);
                // A table name cannot be a bound parameter, so it is quoted into the text. A table
                // whose count fails is left out of the map, not entered as 0.
                if (q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)) && q.next()) out.insert(t, q.value(0).toLongLong());
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// What a write added, table by table (only the tables it changed).
Counts added(const Counts& before, const Counts& after) {
    // A table missing from `before` counts as 0 there. With before {a: 5, b: 2} and after {a: 7,
    // b: 2}, the result is {a: 2}; rows lost would show as a negative number.
    Counts out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.value() != before.value(it.key())) out.insert(it.key(), it.value() - before.value(it.key()));
    return out;
}

// One sort of write: `file` is the route posted to, and `body` gets the running serial, which
// matters only where values must differ between writes.
struct Kind {
    const char* name;
    QString file;
    std::function<QJsonObject(int i)> body; // the i-th write of the kind
    // When false, the request goes out with neither session cookie nor Idempotency-Key, and the
    // key lookup after the restart is skipped.
    bool keyed = true;
};

// Each kind is first written once undisturbed to learn which rows it adds, then repeated under
// kills and compared with that measure. The fixtures made up front are shared by all kinds, so
// they must last through every repetition.
TEST(WriteKillTest, EachKindOfWriteIsWholeOrAbsentAfterAKill) {
    const bool full = qEnvironmentVariableIntValue("CORVANTA_KILL_TEST_FULL") == 1;
    const int killsPerKind = full ? 25 : 3;
    KilledBackend backend;
    backend.start();
    ASSERT_TRUE(backend.waitUntilUp());
    // The client and the cookie are created once and used after every restart, so a restart has to
    // keep the same port and the session has to survive in the store.
    BackendClient client(backend.port());
    const QString cookie = client.login(kManager, kPassword).sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());

    // What the writes work on: a register, a sale of many units to give back one by one, an invoice to pay.
    const HttpReply opened = client.post(QStringLiteral("pos-sessions"), {{"opening_cash", 10}, {"shop_id", 1}}, cookie);
    ASSERT_TRUE(opened.success()) << opened.body.toStdString();
    const qint64 session = opened.data().value("id").toInteger();
    qint64 product = 0;
    double most = 0;
    // Picks the product without variants that has the most stock, since the sale and transfer
    // bodies name a product only.
    for (const QJsonValue& v : client.get(QStringLiteral("pos-data"), {{"shop_id", "1"}}, cookie).data().value("products").toArray())
        if (!v.toObject().contains("variants") && v.toObject().value("stock").toDouble() > most) {
            most = v.toObject().value("stock").toDouble();
            product = v.toObject().value("id").toInteger();
        }
    // The big sale takes 30 units and a full run sells up to 26 more (one measured, 25 under
    // kills), which makes 56.
    ASSERT_GT(most, 60);
    // The unit price is 1, so the quantity is also the exact amount to pay.
    const auto saleBody = [&](double qty) {
        return QJsonObject{{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", qty}, {"unit_price", 1}}}},
                           {"shop_id", 1}, {"pos_session_id", session}, {"payment_method", "cash"}, {"amount_paid", qty}};
    };
    // Thirty units on one line outlast the returns of a full run, which give back one unit each,
    // 26 at most.
    const HttpReply big = client.post(QStringLiteral("pos-sales"), saleBody(30), cookie);
    ASSERT_TRUE(big.success()) << big.body.toStdString();
    const qint64 bigSale = big.data().value("id").toInteger();
    const QJsonValue bigLine = client.get(QStringLiteral("sale-returns"), {{"sale_id", QString::number(bigSale)}}, cookie)
                                   .data().value("items").toArray().first().toObject().value("sale_item_id");
    const QJsonObject invoiceBody{{"action", "create"}, {"type", "invoice"}, {"status", "sent"}, {"customer_id", 0},
                                  {"items", QJsonArray{QJsonObject{{"description", "Service"}, {"quantity", 1}, {"unit_price", 500}, {"tax_rate", 0}},
                                                       QJsonObject{{"description", "Pièce"}, {"quantity", 2}, {"unit_price", 5}, {"tax_rate", 20}}}}};
    const HttpReply invoice = client.post(QStringLiteral("invoices"), invoiceBody, cookie);
    ASSERT_TRUE(invoice.success()) << invoice.body.toStdString();
    // The first line alone is worth 500, so the 26 payments of 1 in a full run never settle this
    // invoice.
    const qint64 invoiceId = invoice.data().value("id").toInteger();
    const qint64 customer = client.get(QStringLiteral("customers"), {{"per_page", "1"}}, cookie).data().value("customers").toArray()
                                .first().toObject().value("id").toInteger();
    ASSERT_GT(customer, 0);

    const Kind kinds[] = {
        {"sale", "pos-sales", [&](int) { return saleBody(1); }},
        {"customer payment", "customers", [&](int) { return QJsonObject{{"action", "payment"}, {"customer_id", customer}, {"amount", 1}}; }},
        {"invoice creation", "invoices", [&](int) { return invoiceBody; }},
        {"invoice payment", "invoices", [&](int) {
             return QJsonObject{{"action", "payment"}, {"invoice_id", invoiceId}, {"amount", 1}, {"payment_method", "cash"}}; }},
        {"sale return", "sale-returns", [&](int) {
             return QJsonObject{{"sale_id", bigSale}, {"reason", "other"}, {"refund_method", "cash"}, {"restock", 1},
                                {"items", QJsonArray{QJsonObject{{"sale_item_id", bigLine}, {"quantity", 1}}}}}; }},
        {"stock transfer", "stock-transfers", [&](int) {
             return QJsonObject{{"from_shop_id", 1}, {"to_shop_id", 2}, {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 1}}}}}; }},
        {"sign-up", "inscription", [&](int i) {
             // The serial never restarts, so no two sign-ups share an email. With 3 kills per
             // kind, the six kinds before use up 24 numbers and the first sign-up is kill25.
             const QString tag = QStringLiteral("kill%1").arg(i);
             return QJsonObject{
                 {"entreprise", QJsonObject{{"name", QStringLiteral("Atelier ") + tag}, {"email", tag + QStringLiteral("@atelier.test")},
                                            {"country_id", 1}, {"default_currency_id", 1}, {"sector", "retail"}, {"locale", "fr_FR"}}},
                 {"administrateur", QJsonObject{{"first_name", "Ada"}, {"last_name", "Kill"}, {"email", tag + QStringLiteral("@admin.test")},
                                                {"password", "Atelier-2026!"}, {"password_confirm", "Atelier-2026!"}}},
                 {"boutique", QJsonObject{{"name", "Boutique"}}}, {"terms", true}, {"locale", "fr_FR"}}; },
         false},
    };

    auto* rng = QRandomGenerator::global();
    int serial = 0, stored = 0, absent = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The rows one whole write of this kind adds.
        const Counts start = rowCounts(backend.dataDir());
        // The serial runs on across kinds, so a key is never sent twice; a repeated one could be
        // taken for a retry of the earlier write.
        const QString firstKey = QStringLiteral("kill-%1").arg(++serial);
        const HttpReply first = client.post(kind.file, kind.body(serial), kind.keyed ? cookie : QString(),
                                            kind.keyed ? BackendClient::Headers{{"Idempotency-Key", firstKey.toLatin1()}} : BackendClient::Headers{});
        ASSERT_TRUE(first.success()) << first.body.toStdString();
        const Counts whole = added(start, rowCounts(backend.dataDir()));
        ASSERT_FALSE(whole.isEmpty());
        for (int i = 0; i < killsPerKind; ++i) {
            // Counted afresh each round, because the previous write may or may not have been
            // stored.
            const Counts before = rowCounts(backend.dataDir());
            const QString key = QStringLiteral("kill-%1").arg(++serial);
            // The upper bound is exclusive, so the delay is 0 to 19 ms. The timer fires from this
            // thread's event loop, which has to be running while the post waits.
            QTimer::singleShot(int(rng->bounded(0, 20)), [&backend] { backend.kill(); });
            const HttpReply answer = client.post(kind.file, kind.body(serial), kind.keyed ? cookie : QString(),
                                                 kind.keyed ? BackendClient::Headers{{"Idempotency-Key", key.toLatin1()}} : BackendClient::Headers{});
            backend.kill(); // when the answer came first
            // Counted only once the process is gone, so no late commit can change the figures.
            const Counts after = rowCounts(backend.dataDir());
            const Counts change = added(before, after);
            // Only tables of the measured write are compared; rows added elsewhere are ignored. If
            // a whole write is {a: 1, b: 2} and the change is {a: 1}, this gives {a: 1, b: 0},
            // neither whole nor absent.
            Counts ofTheWrite;
            for (auto it = whole.cbegin(); it != whole.cend(); ++it) ofTheWrite.insert(it.key(), change.value(it.key()));
            const bool isStored = ofTheWrite == whole;
            // Never true together with isStored, since `whole` is not empty and holds no zero.
            const bool isAbsent = std::all_of(ofTheWrite.cbegin(), ofTheWrite.cend(), [](qint64 n) { return n == 0; });
            EXPECT_TRUE(isStored || isAbsent) << "half a write after kill " << i;
            // Checked one way only: without an answer, the write may still have been committed
            // just before the kill.
            if (answer.success()) EXPECT_TRUE(isStored) << "an answered write was lost after kill " << i;
            stored += isStored;
            absent += isAbsent;
            backend.start();
            ASSERT_TRUE(backend.waitUntilUp());
            if (kind.keyed) {
                // A client that got no answer learns from this lookup whether to send again, so
                // the key must have been stored or lost together with the write.
                const HttpReply found = client.get(QStringLiteral("idempotency"), {{"key", key}}, cookie);
                ASSERT_TRUE(found.success()) << found.body.toStdString();
                EXPECT_EQ(found.data().value("found").toBool(), isStored) << "kill " << i;
            }
        }
    }
    // The measured first writes are not in these totals. The split depends on the random delays,
    // so it is printed and not asserted.
    std::cout << "[ info ] " << stored << " writes stored whole and " << absent << " absent after a kill" << std::endl;
}

} // namespace
