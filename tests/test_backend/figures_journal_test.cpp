// The dashboard, the report's charts and the activity journal of the test
// backend: computed from the tenant's own tables, within its shops, and the
// journal written from the request path.
#include "support/backend_harness.h"

#include <QDate>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>

using namespace demo_accounts;

namespace {

// Starts a fresh backend process for each test and acts in it as a manager, a cashier of the same
// enterprise and the owner of a second one, each through a session cookie. sellWater() makes one
// known sale as the cashier; the tests then read the figures or the journal as the manager and,
// for the limits between enterprises, as the second owner. Revenue is compared before and after
// the sale, so the demo data's own amounts do not matter. SetUp() leaves sign-ins behind that the
// journal test relies on.
class FiguresJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = std::make_unique<BackendProcess>(QStringList{QStringLiteral("--password-iterations"), QStringLiteral("1000")});
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        client_ = std::make_unique<BackendClient>(backend_->port());
        // This refused sign-in is needed later: the journal test looks for a login_failed entry
        // and a failed_auth count of at least 1.
        ASSERT_FALSE(client_->login(kManager, QStringLiteral("not-the-password")).success());
        cashier_ = client_->login(kCashier, kPassword).sessionCookie();
        manager_ = client_->login(kManager, kPassword).sessionCookie();
        second_ = client_->login(kSecondOwner, kPassword).sessionCookie();
        ASSERT_FALSE(manager_.isEmpty());
    }
    HttpReply get(const QString& file, const QUrlQuery& q, const QString& cookie) { return client_->get(file, q, cookie); }
    double todayRevenue() { return get(QStringLiteral("dashboard"), {}, manager_).data().value("kpis").toObject().value("ca_jour").toDouble(); }
    // Two waters sold in cash in the centre shop by the cashier.
    void sellWater() {
        // The sale must name an open cash session, so this comes first, in the same shop. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        const HttpReply session = client_->post(QStringLiteral("pos-sessions"), {{"opening_cash", 20}, {"shop_id", 1}}, cashier_);
        ASSERT_TRUE(session.success()) << session.body.toStdString();
        // The id is found by sku in the till's own product list, so the test does not rest on a
        // fixed product id. It stays 0 if the sku is not listed.
        qint64 water = 0;
        for (const QJsonValue& v : get(QStringLiteral("pos-data"), {}, cashier_).data().value("products").toArray())
            if (v.toObject().value("sku").toString() == u"BOI-001") water = v.toObject().value("id").toInteger();
        // Two at 0.90 make 1.80, the amount the figures must rise by. The 2.00 handed over
        // includes 0.20 of change, which is not revenue.
        const QJsonObject item{{"product_id", water}, {"variant_id", QJsonValue::Null}, {"product_name", QString()},
                               {"quantity", 2}, {"unit_price", 0.9}, {"discount_percent", 0}, {"discount_amount", 0}};
        const QJsonObject sale{{"items", QJsonArray{item}}, {"shop_id", 1}, {"pos_session_id", session.data().value("id")},
                               {"payment_method", "cash"}, {"amount_paid", 2}, {"payment_reference", QJsonValue::Null},
                               {"is_hold", false}, {"is_credit", false}, {"customer_id", QJsonValue::Null},
                               {"discount_type", "none"}, {"discount_value", 0}};
        const HttpReply sold = client_->post(QStringLiteral("pos-sales"), sale, cashier_);
        ASSERT_TRUE(sold.success()) << sold.body.toStdString();
    }
    // Adds up the points of the first dataset, however many days they cover. An answer without
    // datasets gives 0.
    double chartSum(const QUrlQuery& q) {
        double sum = 0;
        for (const QJsonValue& v : get(QStringLiteral("rapports-charts"), q, manager_).json.value("datasets").toArray().first().toObject().value("data").toArray())
            sum += v.toDouble();
        return sum;
    }

    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<BackendClient> client_;
    QString cashier_, manager_, second_;
};

} // namespace

TEST_F(FiguresJournalTest, DashboardAndChartsFollowTheSalesOfTheTenantAndShop) {
    // These readings must be taken before sellWater(), as the checks below are differences from
    // them.
    const double before = todayRevenue();
    const double secondBefore = get(QStringLiteral("dashboard"), {}, second_).data().value("kpis").toObject().value("ca_jour").toDouble();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The two queries differ only in the shop, and both are limited to today, so the sale must
    // raise the first sum and leave the second alone.
    const QUrlQuery centre{{"type", "sales_daily"}, {"days", "30"}, {"limit", "10"}, {"date_from", today}, {"date_to", today}, {"shop_id", "1"}};
    const QUrlQuery gare{{"type", "sales_daily"}, {"days", "30"}, {"limit", "10"}, {"date_from", today}, {"date_to", today}, {"shop_id", "2"}};
    const double centreBefore = chartSum(centre), gareBefore = chartSum(gare);
    sellWater();
    EXPECT_NEAR(todayRevenue(), before + 1.8, 1e-6);
    const QJsonObject data = get(QStringLiteral("dashboard"), {}, manager_).data();
    // The newest sale comes first, so the one just made must be on top.
    EXPECT_NEAR(data.value("recent_sales").toArray().first().toObject().value("total").toDouble(), 1.8, 1e-6);
    EXPECT_EQ(data.value("ca_trend_7d").toArray().size(), 7);
    EXPECT_EQ(data.value("ca_trend_7d").toArray().last().toObject().value("date").toString(), today);
    // The second owner's revenue must not move with a sale of this enterprise.
    EXPECT_NEAR(get(QStringLiteral("dashboard"), {}, second_).data().value("kpis").toObject().value("ca_jour").toDouble(), secondBefore, 1e-6);
    // The charts honour the report's period and shop.
    EXPECT_NEAR(chartSum(centre), centreBefore + 1.8, 1e-6);
    EXPECT_NEAR(chartSum(gare), gareBefore, 1e-6);
    // Another enterprise's shop is refused, and the cashier has no reports right.
    EXPECT_EQ(get(QStringLiteral("rapports-charts"), {{"type", "sales_daily"}, {"shop_id", "1"}}, second_).status, 403);
    EXPECT_EQ(get(QStringLiteral("rapports"), {}, cashier_).status, 403);
    const QJsonObject report = get(QStringLiteral("rapports"), {{"date_from", today}, {"shop_id", "1"}, {"meta", "1"}}, manager_).data();
    // Only a lower limit, because the demo data may hold other sales of today in this shop.
    EXPECT_GE(report.value("stats").toObject().value("sales").toDouble(), 1.8);
    // The list of shops is not narrowed by shop_id: both are offered although the report covers
    // shop 1 alone.
    EXPECT_EQ(report.value("meta").toObject().value("shops").toArray().size(), 2);
    // The demo purchase orders fill the purchases of the whole period.
    EXPECT_FALSE(get(QStringLiteral("rapports"), {}, manager_).data().value("latest_purchases").toArray().isEmpty());
}

TEST_F(FiguresJournalTest, JournalHoldsSignInsAndWritesOfItsOwnEnterpriseOnly) {
    // Gives the journal a write to record, looked for below as pos_sale_create.
    sellWater();
    const HttpReply page = get(QStringLiteral("activity-journal"), {{"page", "1"}, {"per_page", "100"}}, manager_);
    ASSERT_TRUE(page.success()) << page.body.toStdString();
    const QJsonArray logs = page.data().value("logs").toArray();
    QStringList acts;
    for (const QJsonValue& v : logs) {
        acts << v.toObject().value("act").toString();
        // The second owner signed in to the same backend in SetUp(), so there is a foreign sign-in
        // that could have leaked in here.
        EXPECT_NE(v.toObject().value("email").toString(), kSecondOwner);
        // No password or code ever reaches the journal.
        EXPECT_FALSE(v.toObject().value("new_values").toObject().contains("password"));
    }
    EXPECT_TRUE(acts.contains("login_failed"));
    EXPECT_TRUE(acts.contains("login_success"));
    EXPECT_TRUE(acts.contains("pos_sale_create"));
    const QJsonObject stats = page.data().value("stats").toObject();
    EXPECT_GE(stats.value("failed_auth").toInt(), 1);
    // The three are the manager's failed sign-in and the good ones of the cashier and the manager.
    // The second owner's belongs to another enterprise.
    EXPECT_GE(stats.value("security_today").toInt(), 3);

    // Filters, paging and the counters left out of the pages after the first.
    const HttpReply security = get(QStringLiteral("activity-journal"), {{"type", "security"}, {"action", "login"}, {"per_page", "1"}, {"stats", "0"}}, manager_);
    ASSERT_EQ(security.data().value("logs").toArray().size(), 1);
    EXPECT_EQ(security.data().value("logs").toArray().first().toObject().value("src").toString(), "security");
    EXPECT_TRUE(security.data().value("pagination").toObject().value("has_more").toBool());
    EXPECT_FALSE(security.data().contains("stats"));

    // One entry in full, and none of another enterprise.
    const QJsonObject first = logs.first().toObject();
    // An entry is named by its id together with its source. The second owner gets 404 for the same
    // pair, the answer for an entry that does not exist.
    const QUrlQuery detail{{"id", QString::number(first.value("id").toInteger())}, {"src", first.value("src").toString()}};
    EXPECT_EQ(get(QStringLiteral("activity-journal"), detail, manager_).data().value("id").toInteger(), first.value("id").toInteger());
    EXPECT_EQ(get(QStringLiteral("activity-journal"), detail, second_).status, 404);

    // The export needs the session.
    EXPECT_EQ(get(QStringLiteral("activity-journal-pdf"), {}, {}).status, 401);
    // PDF files begin with "%PDF", so an error page or JSON would not pass.
    EXPECT_TRUE(get(QStringLiteral("activity-journal-pdf"), {{"type", "security"}}, manager_).body.startsWith("%PDF"));
    EXPECT_EQ(get(QStringLiteral("activity-journal"), {}, cashier_).status, 403);
}
