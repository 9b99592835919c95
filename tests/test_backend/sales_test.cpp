// Point-of-sale reads and the sales history of the test backend.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

class SalesTest : public ::testing::Test {
protected:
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
    static HttpReply get(const QString& file, const QUrlQuery& q, const QString& cookie) {
        return BackendClient(backend->port()).get(file, q, cookie);
    }
    static BackendProcess* backend;
    static QString *manager, *cashier, *unassigned, *second;
};
BackendProcess* SalesTest::backend = nullptr;
QString *SalesTest::manager = nullptr, *SalesTest::cashier = nullptr, *SalesTest::unassigned = nullptr,
        *SalesTest::second = nullptr;

TEST_F(SalesTest, PosDataOfAnAssignedShop) {
    const HttpReply r = get(QStringLiteral("pos-data"), {}, *cashier);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    EXPECT_EQ(d.value("products").toArray().size(), 45);
    EXPECT_EQ(d.value("categories").toArray().size(), 4);
    EXPECT_EQ(d.value("customers").toArray().size(), 40);
    ASSERT_EQ(d.value("shops").toArray().size(), 1); // the cashier works in one shop
    EXPECT_EQ(d.value("currency_symbol").toString(), QStringLiteral("€"));
    EXPECT_TRUE(d.value("tax_settings").isObject());
    EXPECT_EQ(d.value("tax_rates").toArray().size(), 3);
    EXPECT_TRUE(d.value("pos_hardware_settings").toObject().value("cash_drawer").isObject());
    // Stock is the shop's own: the shampoo has 7 in the centre, none at the station.
    for (const QJsonValue& v : d.value("products").toArray())
        if (v.toObject().value("sku").toString() == u"HYG-002") EXPECT_EQ(v.toObject().value("stock").toDouble(), 7.0);

    EXPECT_EQ(get(QStringLiteral("pos-data"), {{"shop_id", "2"}}, *cashier).status, 403);
    for (const QJsonValue& v : get(QStringLiteral("pos-data"), {{"shop_id", "2"}}, *manager).data().value("products").toArray())
        if (v.toObject().value("sku").toString() == u"HYG-002") EXPECT_EQ(v.toObject().value("stock").toDouble(), 0.0);
    EXPECT_EQ(get(QStringLiteral("pos-data"), {}, *unassigned).status, 403);
    EXPECT_EQ(get(QStringLiteral("pos-data"), {}, *second).data().value("products").toArray().size(), 2);

    const HttpReply session = get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, *cashier);
    EXPECT_TRUE(session.success());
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
    ASSERT_EQ(list.size(), 5);
    const QJsonObject stats = d.value("stats").toObject();
    EXPECT_TRUE(stats.value("total_sales").isDouble()); // numbers, never texts
    EXPECT_EQ(stats.value("total_sales").toInt(), 5);
    EXPECT_EQ(stats.value("partial_count").toInt(), 1);
    EXPECT_EQ(stats.value("paid_count").toInt(), 4);
    double sum = 0;
    for (const QJsonValue& v : list) sum += v.toObject().value("total").toDouble();
    EXPECT_NEAR(stats.value("total_amount").toDouble(), sum, 0.01);
    EXPECT_EQ(d.value("pagination").toObject().value("total_pages").toInt(), 1);
    EXPECT_EQ(d.value("meta").toObject().value("shops").toArray().size(), 2);
    // Newest first.
    EXPECT_EQ(list.first().toObject().value("sale_number").toString(), "VTE-2026-000101");

    EXPECT_EQ(get(QStringLiteral("sales"), {{"shop_id", "2"}}, *manager).data().value("sales").toArray().size(), 2);
    EXPECT_EQ(get(QStringLiteral("sales"), {{"payment_status", "partial"}}, *manager).data().value("sales").toArray().size(), 1);
    EXPECT_EQ(get(QStringLiteral("sales"), {{"q", "Benali"}}, *manager).data().value("sales").toArray().size(), 1);
    EXPECT_EQ(get(QStringLiteral("sales"), {{"min_total", "1000"}}, *manager).data().value("sales").toArray().size(), 0);
    EXPECT_FALSE(get(QStringLiteral("sales"), {{"meta", "0"}}, *manager).data().contains("meta"));

    const int id = list.first().toObject().value("id").toInt();
    const HttpReply detail = get(QStringLiteral("sales"), {{"id", QString::number(id)}}, *manager);
    ASSERT_TRUE(detail.success());
    const QJsonArray items = detail.data().value("items").toArray();
    ASSERT_EQ(items.size(), 3);
    double lines = 0;
    for (const QJsonValue& v : items) lines += v.toObject().value("line_total").toDouble();
    EXPECT_NEAR(lines, detail.data().value("sale").toObject().value("total").toDouble(), 0.001);
    EXPECT_EQ(detail.data().value("payments").toArray().size(), 1);
    EXPECT_EQ(get(QStringLiteral("sales"), {{"id", QString::number(id)}}, *second).status, 404);
    EXPECT_EQ(get(QStringLiteral("sales"), {}, *second).data().value("sales").toArray().size(), 1);
}

} // namespace
