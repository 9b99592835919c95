// Pages that start where they should, totals that count what the filter
// keeps, and status moves that go only forward and only from the right shop.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// gtest constructs a new fixture object for each test, so each test starts with its own
// ContractBackend. The helpers cover what the tests share: reading one number, finding a shop at
// either end of the id range, and getting a session for a worker tied to one shop.
class PagingAndMovesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test queries a backend that
    // did not come up.
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }

    // A NULL result converts to 0, so an aggregate over no rows reads as 0. The tests can then
    // check an id with a plain "greater than 0".
    qint64 scalar(const QString& sql, const QVariantList& binds) { return b.ctx.db.scalar(sql, binds).toLongLong(); }
    // An aggregate's name cannot be a bound value, so "MIN" or "MAX" is pasted into the text. The
    // two give different shops as soon as the enterprise has more than one.
    qint64 shop(const char* which) {
        return scalar(QStringLiteral("SELECT %1(id) FROM shops WHERE enterprise_id = ?").arg(QLatin1String(which)), {b.ownEnterprise});
    }
    // The shop id is part of the name, so workers made for two shops in one test do not share one.
    QString workerIn(qint64 shopId) { return b.deputyOf(b.ownEnterprise, QStringLiteral("chef-%1").arg(shopId), {shopId}); }

    ContractBackend b;
};

// Page 1 is the newest invoices, page 2 the next ones: none skipped, none twice.
TEST_F(PagingAndMovesTest, InvoicePagesFollowEachOtherFromTheFirst) {
    const QJsonArray newest = b.ctx.db.rows(QStringLiteral("SELECT id FROM invoices WHERE enterprise_id = ? ORDER BY issue_date DESC, id DESC"),
                                            {b.ownEnterprise});
    // With two rows a page, a third invoice is the least that gives page 2 something to show.
    ASSERT_GE(newest.size(), 3) << "the demo data holds a few invoices";
    QList<qint64> listed;
    for (int page = 1; page <= 2; ++page) {
        const ContractReply r = b.call("GET", "invoices", QUrlQuery{{"page", QString::number(page)}, {"per_page", "2"}}, b.ownOwner);
        ASSERT_EQ(r.status, 200);
        const QJsonArray rows = r.data().value("invoices").toArray();
        ASSERT_FALSE(rows.isEmpty()) << "page " << page;
        // Both pages are appended to one list, so a row skipped or repeated at the page boundary
        // shifts the ids and breaks the comparison.
        for (const QJsonValue& v : rows) listed << v.toObject().value("id").toInteger();
    }
    QList<qint64> expected;
    // Two pages of two hold at most four ids: with 3 invoices the expected list has 3, with 10 it
    // has 4.
    for (qsizetype i = 0; i < qMin<qsizetype>(4, newest.size()); ++i) expected << newest.at(i).toObject().value("id").toInteger();
    EXPECT_EQ(listed, expected);
}

TEST_F(PagingAndMovesTest, APartlyReceivedOrderNeverGoesBackToSent) {
    const qint64 order = scalar(QStringLiteral("SELECT MIN(id) FROM purchase_orders WHERE enterprise_id = ?"), {b.ownEnterprise});
    ASSERT_GT(order, 0);
    for (const char* from : {"partial", "received"}) {
        SCOPED_TRACE(from);
        // The starting status is written straight to the table, so each refusal is tried from a
        // known state whatever the previous round did.
        b.ctx.db.run(QStringLiteral("UPDATE purchase_orders SET status = ? WHERE id = ?"), {QString::fromLatin1(from), order});
        const ContractReply r = b.write("POST", "purchases-crud", {{"action", "status"}, {"id", order}, {"status", "sent"}}, b.ownOwner);
        EXPECT_EQ(r.status, 409) << r.json.value("error").toString().toStdString();
        // The stored status is read back as well, since a 409 alone would not show that the row
        // was left alone.
        EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT status FROM purchase_orders WHERE id = ?"), {order}).toString(), QLatin1String(from));
    }
    // The forward moves still go.
    b.ctx.db.run(QStringLiteral("UPDATE purchase_orders SET status = 'draft' WHERE id = ?"), {order});
    // The two calls form a chain from draft to sent to partial, so the second depends on the first
    // having been stored.
    EXPECT_EQ(b.write("POST", "purchases-crud", {{"action", "status"}, {"id", order}, {"status", "sent"}}, b.ownOwner).status, 200);
    EXPECT_EQ(b.write("POST", "purchases-crud", {{"action", "status"}, {"id", order}, {"status", "partial"}}, b.ownOwner).status, 200);
}

TEST_F(PagingAndMovesTest, OnlyTheReceivingShopMarksATransferReceived) {
    const qint64 from = shop("MIN"), to = shop("MAX");
    // With a single shop, sender and receiver would be the same and the refusal below would prove
    // nothing.
    ASSERT_NE(from, to);
    const qint64 transfer = b.ctx.db.insert(QStringLiteral("INSERT INTO stock_transfers (enterprise_id, reference, from_shop_id, to_shop_id, status, created_at) "
                                                           "VALUES (?, 'TR-MOVES', ?, ?, 'pending', '2026-01-15T10:00:00')"),
                                            {b.ownEnterprise, from, to});
    // The query runs again at each call, so it shows the row as it stands after the latest
    // request.
    const auto status = [&] { return b.ctx.db.scalar(QStringLiteral("SELECT status FROM stock_transfers WHERE id = ?"), {transfer}).toString(); };
    // The sender tries first, while the transfer is still pending. After the receiver's turn, a
    // refusal could come from the status instead of the shop.
    const ContractReply bySender = b.write("POST", "stock-transfers", {{"action", "receive"}, {"id", transfer}}, workerIn(from));
    EXPECT_EQ(bySender.status, 422) << bySender.json.value("error").toString().toStdString();
    EXPECT_EQ(status(), QStringLiteral("pending"));
    const ContractReply byReceiver = b.write("POST", "stock-transfers", {{"action", "receive"}, {"id", transfer}}, workerIn(to));
    EXPECT_EQ(byReceiver.status, 200) << byReceiver.json.value("error").toString().toStdString();
    EXPECT_EQ(status(), QStringLiteral("received"));
}

TEST_F(PagingAndMovesTest, TheReadFilterReachesTheNotificationTotal) {
    const qint64 employee = scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kManagerEmail)});
    const QString manager = b.sessionOf(QString::fromLatin1(demo::kManagerEmail));
    // The demo rows go first, so the totals below count just the five inserted here.
    b.ctx.db.run(QStringLiteral("DELETE FROM notifications WHERE employee_id = ?"), {employee});
    // Rows 0 and 1 get a NULL read_at and stay unread; rows 2, 3 and 4 get a time. That gives 2
    // unread, 3 read and 5 in all.
    for (int i = 0; i < 5; ++i)
        b.ctx.db.insert(QStringLiteral("INSERT INTO notifications (enterprise_id, employee_id, type, title, message, created_at, read_at) "
                                       "VALUES (?, ?, 'info', ?, 'm', '2026-01-15 10:00:00', ?)"),
                        {b.ownEnterprise, employee, QStringLiteral("N%1").arg(i), i < 2 ? QVariant() : QVariant(QStringLiteral("2026-01-15 11:00:00"))});
    for (const auto& [filter, count] : {std::pair{"unread", 2}, std::pair{"read", 3}, std::pair{"", 5}}) {
        SCOPED_TRACE(filter);
        // One item a page makes total_pages equal to total, and sets the total apart from the
        // page's own size: the unread case must report 2 while listing 1.
        const ContractReply r = b.call("GET", "notifications-crud", QUrlQuery{{"status", filter}, {"per_page", "1"}}, manager);
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.data().value("total").toInt(), count);
        EXPECT_EQ(r.data().value("total_pages").toInt(), count);
        EXPECT_EQ(r.data().value("items").toArray().size(), 1);
    }
}

} // namespace
