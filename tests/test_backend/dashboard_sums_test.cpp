// The dashboard's revenue and sale counts (today, yesterday, the month, the
// month before, the 7 days' trend) are read from the per-day figures the
// sales' triggers keep; after random sales, returns, edits and deletions they
// must equal what the raw rows add up to, summed here in C++.
#include "demo_seed.h"
#include "test_backend/contract_backend.h"

#include <QDate>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Compares the dashboard route's figures with sums made from the raw rows of the same database, so
// only the way of summing differs. The test writes straight to sales and sale_returns with SQL;
// expectTheRowsSums() then asks the route as the owner and works out each figure again through
// plain(). The comparison runs after the inserts, after the updates and after the deletions, each
// under its own trace, so a figure that drifts on one kind of write is reported at that stage.
class DashboardSumsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }
    Database& db() { return b.ctx.db; }

    struct Figures {
        double revenue = 0;
        qint64 count = 0;
    };
    // The counted sales of the shops the owner sees, created from `from` to
    // `to`, net of their returns, from the raw rows.
    Figures plain(const QDate& from, const QDate& to) {
        // Only active shops tied to the owner through employee_shops count, so a sale in a closed
        // shop stays in the table but out of the expected sums.
        QSet<qint64> shops;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT s.id FROM shops s JOIN employee_shops es ON es.shop_id = s.id JOIN employees e "
                                                            "ON e.id = es.employee_id WHERE e.email = ? AND s.enterprise_id = ? AND s.is_active = 1"),
                                             {QString::fromLatin1(demo::kOwnerEmail), b.ownEnterprise}))
            shops.insert(v.toObject().value("id").toInteger());
        // Refunds are added up per sale and their own date is not read: they lower the day the
        // sale was created. A sale of 20.00 on Monday with returns of 3.00 on Tuesday and 2.00 on
        // Wednesday gives 15.00 on Monday.
        QHash<qint64, double> refunds;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT sale_id, total_amount FROM sale_returns WHERE enterprise_id = ?"), {b.ownEnterprise}))
            refunds[v.toObject().value("sale_id").toInteger()] += v.toObject().value("total_amount").toDouble();
        Figures f;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT id, shop_id, status, total, created_at FROM sales WHERE enterprise_id = ?"),
                                             {b.ownEnterprise})) {
            const QJsonObject s = v.toObject();
            const QString status = s.value("status").toString();
            const QDate day = QDate::fromString(s.value("created_at").toString().left(10), Qt::ISODate);
            // Both ends of the range are included, so plain(d, d) is one whole day.
            if ((status != u"completed" && status != u"partially_refunded") || !shops.contains(s.value("shop_id").toInteger()) || day < from ||
                day > to)
                continue;
            // A sale without returns finds 0 here. The result may be negative, as the random
            // returns are not held to the sale's total: 10.00 sold and 49.99 returned adds -39.99,
            // and still counts as one sale.
            f.revenue += s.value("total").toDouble() - refunds.value(s.value("id").toInteger());
            ++f.count;
        }
        return f;
    }

    void expectTheRowsSums(const std::string& after) {
        SCOPED_TRACE("after " + after);
        const QDate today = QDate::currentDate();
        const QDate monthStart(today.year(), today.month(), 1);
        const QJsonObject data = b.call("GET", QStringLiteral("dashboard"), {}, b.ownOwner).data();
        const QJsonObject k = data.value("kpis").toObject();
        // The tolerance forgives only the order in which doubles are added. It is far below the
        // half cents in the test amounts, so a figure rounded to whole cents would fail.
        EXPECT_NEAR(k.value("ca_jour").toDouble(), plain(today, today).revenue, 1e-6);
        EXPECT_EQ(k.value("ventes_jour").toInteger(), plain(today, today).count);
        EXPECT_NEAR(k.value("ca_mois").toDouble(), plain(monthStart, today).revenue, 1e-6);
        EXPECT_EQ(k.value("ventes_mois").toInteger(), plain(monthStart, today).count);
        // Stepping from the first of the month gives whole months of any length: from 1 March 2026
        // the range is 1 to 28 February.
        EXPECT_NEAR(k.value("ca_mois_precedent").toDouble(), plain(monthStart.addMonths(-1), monthStart.addDays(-1)).revenue, 1e-6);
        const QJsonArray trend = data.value("ca_trend_7d").toArray();
        ASSERT_EQ(trend.size(), 7);
        // The trend runs from the oldest day to today: back = 6 reads entry 0 and back = 0 reads
        // entry 6. A day without counted sales needs its own entry too, or the dates after it
        // would shift.
        for (int back = 6; back >= 0; --back) {
            const QDate d = today.addDays(-back);
            const QJsonObject e = trend.at(6 - back).toObject();
            EXPECT_EQ(e.value("date").toString(), d.toString(Qt::ISODate));
            EXPECT_NEAR(e.value("ca").toDouble(), plain(d, d).revenue, 1e-6) << d.toString(Qt::ISODate).toStdString();
        }
    }

    ContractBackend b;
};

TEST_F(DashboardSumsTest, RevenueAndCountsEqualTheRowsAfterRandomSalesReturnsEditsAndDeletions) {
    // The fixed seed repeats the same draws, so one more draw in the middle changes those after
    // it. The dates still move, since they count back from the day of the run.
    QRandomGenerator random(20261218);
    const QStringList statuses{"completed", "completed", "completed", "partially_refunded", "pending", "cancelled", "refunded"};
    // The enterprise's shops, one of them closed, and another enterprise's shop.
    QList<qint64> shops;
    // This query does not look at is_active, so sales land in closed shops as well and plain() has
    // something to leave out.
    for (const QJsonValue& v : db().rows(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ?"), {b.ownEnterprise}))
        shops << v.toObject().value("id").toInteger();
    ASSERT_FALSE(shops.isEmpty());
    const qint64 foreign = db().scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? LIMIT 1"), {b.otherEnterprise}).toLongLong();
    const QDate today = QDate::currentDate();
    // Days from before the month before up to today: the ranges' edges on both sides.
    const auto randomTime = [&] {
        // The draw is 0 to 69 days back. The first of the month before is at most 61 days back (31
        // August to 1 July), so days before it can be drawn on any date.
        const QDate d = today.addDays(-qint64(random.bounded(70)));
        return d.toString(Qt::ISODate) + QStringLiteral("T%1:%2:00").arg(random.bounded(24), 2, 10, QChar(u'0')).arg(random.bounded(60), 2, 10, QChar(u'0'));
    };
    // Amounts go from 0.01 to 1999.99, and about one in four gets half a cent more, such as
    // 12.345, which shows up a sum that rounds each sale.
    const auto randomAmount = [&] { return double(random.bounded(1, 200000)) / 100.0 + (random.bounded(4) == 0 ? 0.005 : 0.0); };
    QList<qint64> sales;
    for (int i = 0; i < 300; ++i) {
        // About one sale in ten goes to the other enterprise and must appear on neither side. Its
        // id is not kept, so the later edits and deletions touch the own enterprise only.
        const bool other = random.bounded(10) == 0;
        const qint64 enterprise = other ? b.otherEnterprise : b.ownEnterprise;
        const qint64 shop = other ? foreign : shops.at(random.bounded(int(shops.size())));
        db().run(QStringLiteral("INSERT INTO sales (enterprise_id, shop_id, number, total, payment_method, status, created_at) VALUES (?, ?, ?, ?, 'cash', ?, ?)"),
                 {enterprise, shop, QStringLiteral("GEN-%1").arg(i), randomAmount(), statuses.at(random.bounded(int(statuses.size()))), randomTime()});
        if (!other) sales << db().scalar(QStringLiteral("SELECT MAX(id) FROM sales")).toLongLong();
    }
    // A sale can be drawn more than once, whatever its status. The return's own random date would
    // show a refund booked on the wrong day.
    for (int i = 0; i < 60; ++i)
        db().run(QStringLiteral("INSERT INTO sale_returns (enterprise_id, sale_id, reason, refund_method, total_amount, created_at) VALUES (?, ?, 'test', 'cash', ?, ?)"),
                 {b.ownEnterprise, sales.at(random.bounded(int(sales.size()))), double(random.bounded(1, 5000)) / 100.0, randomTime()});
    expectTheRowsSums("the sales and returns");

    // Edits that move a sale in or out of the figures, to another day, shop or amount.
    for (int i = 0; i < 80; ++i) {
        const qint64 id = sales.at(random.bounded(int(sales.size())));
        switch (random.bounded(4)) {
        // Leaving a counted status must take the refunds out as well: a sale of 20.00 with 5.00
        // returned lowers revenue by 15.00 and the count by one.
        case 0: db().run(QStringLiteral("UPDATE sales SET status = ? WHERE id = ?"), {statuses.at(random.bounded(int(statuses.size()))), id}); break;
        case 1: db().run(QStringLiteral("UPDATE sales SET created_at = ? WHERE id = ?"), {randomTime(), id}); break;
        case 2: db().run(QStringLiteral("UPDATE sales SET shop_id = ? WHERE id = ?"), {shops.at(random.bounded(int(shops.size()))), id}); break;
        default: db().run(QStringLiteral("UPDATE sales SET total = ? WHERE id = ?"), {randomAmount(), id}); break;
        }
    }
    expectTheRowsSums("edits");

    for (int i = 0; i < 30; ++i) {
        // takeAt() also removes the id from the list, so no sale is deleted twice.
        const qint64 id = sales.takeAt(random.bounded(int(sales.size())));
        // The returns go before their sale, so none is left pointing to a missing row.
        db().run(QStringLiteral("DELETE FROM sale_returns WHERE sale_id = ?"), {id});
        db().run(QStringLiteral("DELETE FROM sales WHERE id = ?"), {id});
    }
    expectTheRowsSums("deletions");
}

} // namespace
