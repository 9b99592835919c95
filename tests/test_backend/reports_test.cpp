// The printable reports of the test backend: the same report as a PDF and as
// an HTML page, with the tenant's own figures, within its shops.
#include "support/backend_harness.h"
#include "support/pdf_text.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace demo_accounts;

namespace {

class ReportsRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = std::make_unique<BackendProcess>(QStringList{QStringLiteral("--password-iterations"), QStringLiteral("1000")});
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        client_ = std::make_unique<BackendClient>(backend_->port());
        cashier_ = client_->login(kCashier, kPassword).sessionCookie();
        manager_ = client_->login(kManager, kPassword).sessionCookie();
        second_ = client_->login(kSecondOwner, kPassword).sessionCookie();
        ASSERT_FALSE(cashier_.isEmpty());
    }
    HttpReply get(const QString& file, const QUrlQuery& q, const QString& cookie) { return client_->get(file, q, cookie); }

    // One cash sale of two waters in the centre shop, on an open register.
    void sellWater() {
        const HttpReply session = client_->post(QStringLiteral("pos-sessions"), {{"opening_cash", 20}, {"shop_id", 1}}, cashier_);
        ASSERT_TRUE(session.success()) << session.body.toStdString();
        qint64 water = 0;
        for (const QJsonValue& v : get(QStringLiteral("pos-data"), {}, cashier_).data().value("products").toArray())
            if (v.toObject().value("sku").toString() == u"BOI-001") water = v.toObject().value("id").toInteger();
        const QJsonObject item{{"product_id", water}, {"variant_id", QJsonValue::Null}, {"product_name", QString()},
                               {"quantity", 2}, {"unit_price", 0.9}, {"discount_percent", 0}, {"discount_amount", 0}};
        const QJsonObject sale{{"items", QJsonArray{item}}, {"shop_id", 1}, {"pos_session_id", session.data().value("id")},
                               {"payment_method", "cash"}, {"amount_paid", 2}, {"payment_reference", QJsonValue::Null},
                               {"is_hold", false}, {"is_credit", false}, {"customer_id", QJsonValue::Null},
                               {"discount_type", "none"}, {"discount_value", 0}};
        ASSERT_TRUE(client_->post(QStringLiteral("pos-sales"), sale, cashier_).success());
    }

    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<BackendClient> client_;
    QString cashier_, manager_, second_;
};

} // namespace

TEST_F(ReportsRoutesTest, BothFormsCarryTheTenantsFigures) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QUrlQuery day{{"type", "sales_summary"}, {"date_from", today}, {"date_to", today}, {"shop_id", "1"}};
    // "<n> vente(s), total <amount> €" of today's sales in the centre shop.
    const auto salesLine = [&] {
        static const QRegularExpression line(QStringLiteral("(\\d+) vente\\(s\\), total ([0-9 ,]+) €"));
        const auto m = line.match(QString::fromUtf8(get(QStringLiteral("rapports-report-html"), day, manager_).body));
        return std::pair<int, double>{m.captured(1).toInt(), QString(m.captured(2)).remove(u' ').replace(u',', u'.').toDouble()};
    };
    const auto before = salesLine();
    sellWater();
    const auto after = salesLine();
    EXPECT_EQ(after.first, before.first + 1);
    EXPECT_NEAR(after.second, before.second + 1.80, 0.001);

    // The session of the sale, in both forms of the sessions report.
    const QUrlQuery q{{"type", "pos_sessions"}, {"date_from", today}, {"date_to", today}, {"shop_id", "1"}};
    const HttpReply html = get(QStringLiteral("rapports-report-html"), q, manager_);
    ASSERT_EQ(html.status, 200) << html.body.toStdString();
    const QString page = QString::fromUtf8(html.body);
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html><html")) << page.left(80).toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<td>1,80 € (1)</td>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Sessions de caisse")));
    const HttpReply pdf = get(QStringLiteral("rapports-report"), q, manager_);
    ASSERT_EQ(pdf.status, 200);
    EXPECT_TRUE(pdf.body.startsWith("%PDF-"));
    EXPECT_TRUE(pdf_text::text(pdf.body).contains("1,80"));
}

TEST_F(ReportsRoutesTest, StaysWithinTheCallersEnterpriseAndShops) {
    sellWater();
    // Another enterprise: its own (empty) figures, never this one's.
    const HttpReply other = get(QStringLiteral("rapports-report-html"), {{"type", "pos_sessions"}}, second_);
    ASSERT_EQ(other.status, 200);
    EXPECT_FALSE(other.body.contains("Boutique Centre"));
    EXPECT_FALSE(other.body.contains("1,80"));
    // A shop the caller is not assigned to, or of another enterprise, is refused.
    EXPECT_EQ(get(QStringLiteral("rapports-report-html"), {{"type", "pos_sessions"}, {"shop_id", "2"}}, cashier_).status, 403);
    EXPECT_EQ(get(QStringLiteral("rapports-report"), {{"type", "sales_summary"}, {"shop_id", "1"}}, second_).status, 403);
    // Without a session, or for an unknown report, nothing.
    EXPECT_EQ(get(QStringLiteral("rapports-report-html"), {{"type", "pos_sessions"}}, QString()).status, 401);
    EXPECT_EQ(get(QStringLiteral("rapports-report-html"), {{"type", "nope"}}, manager_).status, 404);
    // The overview offers both types.
    const QJsonArray types = get(QStringLiteral("pos-cash-register"), {{"action", "overview"}}, manager_).data().value("pdf_types").toArray();
    QStringList ids;
    for (const QJsonValue& t : types) ids << t.toObject().value("id").toString();
    EXPECT_EQ(ids, QStringList({"pos_sessions", "sales_summary"}));
}
