// Point-of-sale reads and the sales history of the test backend.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Asks a running backend process over HTTP for its till data, its sales history and its returns,
// and compares the answers with the demo data. The process starts once for the whole suite and
// four users log in once; their cookies are shared by all tests, and each request picks its user
// by the cookie it passes. The first two tests only read, while the last one records returns that
// change stock, a sale's status and the list of returns. A new test that writes can therefore
// shift the exact counts expected elsewhere.
class SalesTest : public ::testing::Test {
protected:
    // When the process does not start, this returns with the cookies still null. SetUp then fails
    // each test before its body can dereference them.
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        if (!backend->started()) return;
        BackendClient c(backend->port());
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        cashier = new QString(c.login(kCashier, kPassword).sessionCookie());
        unassigned = new QString(c.login(kUnassigned, kPassword).sessionCookie());
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete cashier;
        delete unassigned;
        delete second;
        backend = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(backend && backend->started()); }
    // Makes a new client for each call, so nothing carries over between requests but the cookie
    // given here. That lets one test switch between users freely.
    static HttpReply get(const QString& file, const QUrlQuery& q, const QString& cookie) {
        return BackendClient(backend->port()).get(file, q, cookie);
    }
    // Static because gtest creates a new fixture object for each test, while the process and the
    // logins have to outlive them all.
    static BackendProcess* backend;
    static QString *manager, *cashier, *unassigned, *second;
};
BackendProcess* SalesTest::backend = nullptr;
QString *SalesTest::manager = nullptr, *SalesTest::cashier = nullptr, *SalesTest::unassigned = nullptr,
        *SalesTest::second = nullptr;

TEST_F(SalesTest, PosDataOfAnAssignedShop) {
    // No shop_id is sent: the backend chooses the shop from the user's assignment.
    const HttpReply r = get(QStringLiteral("pos-data"), {}, *cashier);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    EXPECT_EQ(d.value("products").toArray().size(), 45);
    EXPECT_EQ(d.value("categories").toArray().size(), 4);
    EXPECT_FALSE(d.contains("customers")); // the chooser searches them
    ASSERT_EQ(d.value("shops").toArray().size(), 1); // the cashier works in one shop
    EXPECT_EQ(d.value("currency_symbol").toString(), QStringLiteral("€"));
    EXPECT_TRUE(d.value("tax_settings").isObject());
    EXPECT_EQ(d.value("tax_rates").toArray().size(), 3);
    EXPECT_TRUE(d.value("pos_hardware_settings").toObject().value("cash_drawer").isObject());
    // Stock is the shop's own: the shampoo has 7 in the centre, none at the station.
    for (const QJsonValue& v : d.value("products").toArray())
        if (v.toObject().value("sku").toString() == u"HYG-002") EXPECT_EQ(v.toObject().value("stock").toDouble(), 7.0);

    // Naming a shop outside the assignment is refused, not replaced by the user's own shop. The
    // manager may ask for the same shop, and there the same product shows its own stock of 0.
    EXPECT_EQ(get(QStringLiteral("pos-data"), {{"shop_id", "2"}}, *cashier).status, 403);
    for (const QJsonValue& v : get(QStringLiteral("pos-data"), {{"shop_id", "2"}}, *manager).data().value("products").toArray())
        if (v.toObject().value("sku").toString() == u"HYG-002") EXPECT_EQ(v.toObject().value("stock").toDouble(), 0.0);
    EXPECT_EQ(get(QStringLiteral("pos-data"), {}, *unassigned).status, 403);
    // The second owner belongs to another enterprise and sees its 2 products, none of the 45
    // above.
    EXPECT_EQ(get(QStringLiteral("pos-data"), {}, *second).data().value("products").toArray().size(), 2);

    const HttpReply session = get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, *cashier);
    EXPECT_TRUE(session.success());
    // Having no open session is a success with null data, not an error, so a caller has to test
    // the data and not just the status.
    EXPECT_TRUE(session.json.value("data").isNull());
    const HttpReply held = get(QStringLiteral("pos-sales"), {{"pending", "1"}}, *cashier);
    EXPECT_TRUE(held.success());
    EXPECT_TRUE(held.json.value("data").isArray());
}

TEST_F(SalesTest, SalesListFiltersStatisticsAndDetail) {
    const HttpReply r = get(QStringLiteral("sales"), {{"page", "1"}, {"per_page", "20"}, {"meta", "1"}}, *manager);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    const QJsonArray list = d.value("sales").toArray();
    // The 30 sales at 20 a page give two pages, the second with 10. The request for page 2 names
    // no per_page and still gets 10, so 20 is also the default size.
    ASSERT_EQ(list.size(), 20);
    const QJsonObject stats = d.value("stats").toObject();
    EXPECT_TRUE(stats.value("total_sales").isDouble()); // numbers, never texts
    EXPECT_EQ(stats.value("total_sales").toInt(), 30);
    // Statistics cover the whole filtered set, not the page.
    EXPECT_EQ(stats.value("paid_count").toInt() + stats.value("partial_count").toInt() + stats.value("unpaid_count").toInt(), 30);
    EXPECT_GE(stats.value("pending_count").toInt(), 1);
    EXPECT_GE(stats.value("cancelled_count").toInt(), 1);
    EXPECT_EQ(d.value("pagination").toObject().value("total_pages").toInt(), 2);
    EXPECT_EQ(get(QStringLiteral("sales"), {{"page", "2"}}, *manager).data().value("sales").toArray().size(), 10);
    EXPECT_EQ(d.value("meta").toObject().value("shops").toArray().size(), 2);
    EXPECT_FALSE(get(QStringLiteral("sales"), {{"meta", "0"}}, *manager).data().contains("meta"));
    // Newest first, each with its time and currency.
    EXPECT_EQ(list.first().toObject().value("sale_number").toString(), "VTE-2026-000101");
    EXPECT_FALSE(list.first().toObject().value("sold_at").toString().isEmpty());
    EXPECT_EQ(list.first().toObject().value("currency_symbol").toString(), "€");

    // Reads the total from the statistics, which ignore paging, so two filters can be compared
    // whatever page size each request uses.
    const auto count = [](const HttpReply& reply) { return reply.data().value("stats").toObject().value("total_sales").toInt(); };
    const int gare = count(get(QStringLiteral("sales"), {{"shop_id", "2"}}, *manager));
    const int centre = count(get(QStringLiteral("sales"), {{"shop_id", "1"}}, *manager));
    // Each sale belongs to exactly one of the two shops, so the two filtered counts add up to the
    // unfiltered 30.
    EXPECT_EQ(gare + centre, 30);
    // The cashier works in the centre only and sees its sales alone.
    EXPECT_EQ(count(get(QStringLiteral("sales"), {}, *cashier)), centre);
    for (const QJsonValue& v : get(QStringLiteral("sales"), {{"per_page", "100"}}, *cashier).data().value("sales").toArray())
        EXPECT_EQ(v.toObject().value("shop_id").toInt(), 1);
    EXPECT_EQ(count(get(QStringLiteral("sales"), {}, *unassigned)), 0);
    // The same filter with two page sizes must count the same, which would fail if the statistics
    // were taken from the page.
    EXPECT_EQ(count(get(QStringLiteral("sales"), {{"status", "completed"}, {"payment_status", "unpaid"}}, *manager)),
              count(get(QStringLiteral("sales"), {{"status", "completed"}, {"payment_status", "unpaid"}, {"per_page", "100"}}, *manager)));
    // The text search also covers the customer's name: searching it finds as many sales as
    // filtering by that customer's id.
    EXPECT_EQ(count(get(QStringLiteral("sales"), {{"q", "Benali"}}, *manager)),
              count(get(QStringLiteral("sales"), {{"customer_id", "2"}}, *manager)));
    EXPECT_EQ(count(get(QStringLiteral("sales"), {{"min_total", "1000"}}, *manager)), 0);
    // A total typed with a comma filters like one with a point; an unreadable one filters nothing.
    EXPECT_EQ(count(get(QStringLiteral("sales"), {{"min_total", "12,5"}}, *manager)),
              count(get(QStringLiteral("sales"), {{"min_total", "12.5"}}, *manager)));
    // A page of 100 is larger than the 30 sales, so this checks every sale the filter let through
    // and not just the first page.
    for (const QJsonValue& v : get(QStringLiteral("sales"), {{"min_total", "12,5"}, {"per_page", "100"}}, *manager).data().value("sales").toArray())
        EXPECT_GE(v.toObject().value("total").toDouble(), 12.5);
    EXPECT_EQ(count(get(QStringLiteral("sales"), {{"min_total", "abc"}}, *manager)), 30);
    EXPECT_EQ(count(get(QStringLiteral("sales"), {{"payment_method", "orange_money"}}, *manager)), 2);

    const int id = list.first().toObject().value("id").toInt();
    const HttpReply detail = get(QStringLiteral("sales"), {{"id", QString::number(id)}}, *manager);
    ASSERT_TRUE(detail.success());
    const QJsonArray items = detail.data().value("items").toArray();
    ASSERT_EQ(items.size(), 3);
    // The line totals must add up to the sale's total. The sum is made in doubles, so it is
    // compared within 0.001 and not exactly.
    double lines = 0;
    for (const QJsonValue& v : items) lines += v.toObject().value("total").toDouble();
    const QJsonObject sale = detail.data().value("sale").toObject();
    EXPECT_NEAR(lines, sale.value("total").toDouble(), 0.001);
    EXPECT_FALSE(items.first().toObject().value("sku").toString().isEmpty());
    EXPECT_EQ(detail.data().value("payments").toArray().size(), 1);
    EXPECT_EQ(detail.data().value("payments").toArray().first().toObject().value("payment_method").toString(), "cash");
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters.
    EXPECT_EQ(sale.value("uuid").toString().size(), 36);
    EXPECT_DOUBLE_EQ(sale.value("refunded_total").toDouble(), 0);
    // The net total is what remains after refunds; with nothing refunded it equals the total.
    EXPECT_DOUBLE_EQ(sale.value("net_total").toDouble(), sale.value("total").toDouble());
    // Another enterprise's sale answers 404, not 403, so the reply does not reveal that the id
    // exists.
    EXPECT_EQ(get(QStringLiteral("sales"), {{"id", QString::number(id)}}, *second).status, 404);
    EXPECT_EQ(get(QStringLiteral("sales"), {}, *second).data().value("sales").toArray().size(), 1);
}

// The sale of the demo returned in part already, and one returned here.
TEST_F(SalesTest, ReturnsRefundAndRestockOnceWithinTheSale) {
    // Gives an empty object when nothing matches. Its id then reads as 0, which the ASSERT_GT on
    // saleId catches before any return is tried.
    const auto saleByNumber = [](const QString& number) {
        const QJsonArray found = get(QStringLiteral("sales"), {{"q", number}}, *manager).data().value("sales").toArray();
        return found.isEmpty() ? QJsonObject() : found.first().toObject();
    };
    const QJsonObject partly = saleByNumber(QStringLiteral("VTE-2026-000105"));
    EXPECT_EQ(partly.value("status").toString(), "partially_refunded");
    EXPECT_GT(partly.value("refunded_total").toDouble(), 0);

    const qint64 saleId = saleByNumber(QStringLiteral("VTE-2026-000102")).value("id").toInteger();
    ASSERT_GT(saleId, 0);
    const HttpReply eligible = get(QStringLiteral("sale-returns"), {{"sale_id", QString::number(saleId)}}, *manager);
    ASSERT_TRUE(eligible.success()) << eligible.body.toStdString();
    const QJsonObject e = eligible.data();
    EXPECT_TRUE(e.value("refund_methods").toArray().contains(QJsonValue("card")));
    EXPECT_TRUE(e.value("refund_methods").toArray().contains(QJsonValue("store_credit"))); // the sale has a customer
    QJsonObject oil;
    for (const QJsonValue& v : e.value("items").toArray())
        if (v.toObject().value("product_name").toString() == u"Huile d'olive 75 cl") oil = v.toObject();
    ASSERT_FALSE(oil.isEmpty());
    // These 2 units bound every step below: 3 is refused, 1 accepted, then 2 refused, 1 accepted,
    // and a last 1 refused.
    EXPECT_DOUBLE_EQ(oil.value("quantity_remaining").toDouble(), 2);
    const qint64 line = oil.value("sale_item_id").toInteger();
    const qint64 product = oil.value("product_id").toInteger();
    // Asks the backend anew on each call, so it shows the stock after the latest return. It gives
    // -1 when the product is not listed.
    const auto centreStock = [product] {
        for (const QJsonValue& v : get(QStringLiteral("pos-data"), {{"shop_id", "1"}}, *manager).data().value("products").toArray())
            if (v.toObject().value("id").toInteger() == product) return v.toObject().value("stock").toDouble();
        return -1.0;
    };
    const double before = centreStock();

    // Always returns the same sale line to stock (restock is 1), so each accepted return must
    // raise the centre's stock by its quantity, and each refused one must leave it alone.
    const auto post = [saleId, line](const QString& cookie, double qty, const QString& method) {
        return BackendClient(backend->port())
            .post(QStringLiteral("sale-returns"),
                  QJsonObject{{"sale_id", saleId}, {"reason", "customer_request"}, {"notes", ""},
                              {"items", QJsonArray{QJsonObject{{"sale_item_id", line}, {"quantity", qty}}}},
                              {"refund_method", method}, {"restock", 1}},
                  cookie);
    };
    // Refused: no right, another enterprise, a method not offered, more than was sold.
    EXPECT_EQ(post(*cashier, 1, "card").status, 403);
    EXPECT_EQ(post(*second, 1, "card").status, 404);
    EXPECT_EQ(post(*manager, 1, "reduce_debt").status, 422); // nothing is due on this sale
    EXPECT_EQ(post(*manager, 3, "card").status, 422);
    // None of the four refusals may leave a trace: a return is accepted as a whole or changes no
    // stock.
    EXPECT_DOUBLE_EQ(centreStock(), before);

    const HttpReply done = post(*manager, 1, "card");
    ASSERT_TRUE(done.success()) << done.body.toStdString();
    EXPECT_EQ(centreStock(), before + 1);
    const QJsonObject after = saleByNumber(QStringLiteral("VTE-2026-000102"));
    EXPECT_EQ(after.value("status").toString(), "partially_refunded");
    // One unit of the oil was returned, so the sale's refunded total is the 8.90 paid for it.
    EXPECT_NEAR(after.value("refunded_total").toDouble(), 8.9, 0.001);
    // What is left is what can still come back: one more, then nothing.
    EXPECT_EQ(post(*manager, 2, "card").status, 422);
    // Asking for 2 with 1 left is refused outright, not cut down to the 1 still possible.
    EXPECT_EQ(centreStock(), before + 1);
    // The refund method is chosen for each return: the first unit went back to the card, the
    // second is paid out in cash.
    ASSERT_TRUE(post(*manager, 1, "cash").success());
    EXPECT_EQ(post(*manager, 1, "cash").status, 422);
    EXPECT_EQ(centreStock(), before + 2);

    const QJsonObject returns = get(QStringLiteral("sale-returns"), {{"page", "1"}, {"per_page", "20"}}, *manager).data();
    ASSERT_GE(returns.value("items").toArray().size(), 3);
    // The newest return comes first. The total of 3 is the two recorded above plus the one the
    // demo data holds for VTE-2026-000105, so a further return in this suite would change it.
    EXPECT_EQ(returns.value("items").toArray().first().toObject().value("sale_number").toString(), "VTE-2026-000102");
    EXPECT_EQ(returns.value("total").toInt(), 3);
    EXPECT_EQ(get(QStringLiteral("sale-returns"), {{"q", "VTE-2026-000105"}}, *manager).data().value("total").toInt(), 1);
    EXPECT_EQ(get(QStringLiteral("sale-returns"), {{"q", "100%"}}, *manager).data().value("total").toInt(), 0);
    EXPECT_EQ(get(QStringLiteral("sale-returns"), {}, *second).data().value("total").toInt(), 0);
    // A pending sale takes no return.
    const QJsonArray pending = get(QStringLiteral("sales"), {{"status", "pending"}}, *manager).data().value("sales").toArray();
    ASSERT_FALSE(pending.isEmpty());
    // The refusal already comes when asking what can be returned, before any return is posted.
    EXPECT_EQ(get(QStringLiteral("sale-returns"), {{"sale_id", QString::number(pending.first().toObject().value("id").toInt())}}, *manager).status,
              422);
}

} // namespace
