/*
 * Runs the billing endpoints of a real backend process over HTTP and checks their access rules,
 * demo data, amounts and state changes. The suite starts one process, signs in an operator and a
 * tenant manager, and keeps both cookies for all its tests. Most tests post an action through the
 * operator helpers, read the record back with a separate request and compare the stored values.
 * Records made by one test stay in the backend for the others, so a test measures differences or
 * uses names of its own instead of assuming an untouched database.
 */
#include "support/backend_harness.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

class BillingBackend : public ::testing::Test {
protected:
    // Starting the process and signing in happen once per suite. The client needs the port of a
    // started backend, and the two logins need the client, so the order is fixed; when the start
    // fails, the assertion leaves before any of them.
    static void SetUpTestSuite() {
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
        op = client->login(kOperator, kOperatorPassword).sessionCookie();
        tenant = client->login(kManager, kPassword).sessionCookie();
    }
    static void TearDownTestSuite() {
        // The client goes first, while the process it talks to still exists.
        client.reset();
        backend.reset();
    }
    // Both helpers send the operator's cookie. Tests about access call the client directly, with
    // the tenant's cookie or with none.
    static HttpReply get(const char* file, QUrlQuery q = {}) { return client->get(QString::fromLatin1(file), q, op); }
    static HttpReply post(const char* file, const QJsonObject& body) { return client->post(QString::fromLatin1(file), body, op); }
    // The search may also return names that merely contain the text, so only an exact match
    // counts. Returns 0 when none of the up to five results matches.
    static qint64 enterpriseNamed(const QString& name) {
        for (const QJsonValue& e : get("platform-enterprises", QUrlQuery{{"q", name}, {"per_page", "5"}}).data().value("items").toArray())
            if (e["name"].toString() == name) return e["id"].toInteger();
        return 0;
    }
    static inline std::unique_ptr<BackendProcess> backend;
    static inline std::unique_ptr<BackendClient> client;
    static inline QString op, tenant;
};

TEST_F(BillingBackend, EveryBillingFileIsForOperatorsOnly) {
    for (const char* file : {"platform-subscriptions", "platform-subscription-plans", "platform-invoices", "platform-invoice-pdf",
                             "platform-payments", "platform-promo-codes"}) {
        const QString f = QString::fromLatin1(file);
        // The codes tell two refusals apart: 401 without a session, 403 for a signed-in tenant
        // without operator rights. The write is tried too, so a guard on reads alone would not
        // pass.
        EXPECT_EQ(client->get(f, QUrlQuery{{"id", "1"}}).status, 401) << file;
        EXPECT_EQ(client->get(f, QUrlQuery{{"id", "1"}}, tenant).status, 403) << file;
        EXPECT_EQ(client->post(f, {{"action", "delete"}, {"id", 1}}, tenant).status, 403) << file;
    }
}

TEST_F(BillingBackend, DemoDataFillsEverySectionWithRealFigures) {
    const QJsonObject subs = get("platform-subscriptions").data();
    const QJsonObject stats = subs["stats"].toObject();
    for (const char* k : {"active", "trialing", "past_due", "cancelled", "expiring_soon"}) EXPECT_GT(stats[k].toInteger(), 0) << k;
    const auto expiring = get("platform-subscriptions", QUrlQuery{{"flag", "expiring"}}).data();
    for (const QJsonValue& r : expiring["items"].toArray()) EXPECT_TRUE(r["is_expiring_soon"].toBool());
    EXPECT_EQ(get("platform-subscription-plans").data()["items"].toArray().size(), 3);
    // The creation sheet suggests the plan's price from these.
    for (const QJsonValue& p : subs["filters"].toObject()["plans"].toArray()) EXPECT_GT(p["price_monthly"].toDouble(), 0);
    // Sets reduce the rows to their distinct states. Invoices and payments are compared for
    // equality, so a missing state fails and so does an unknown one; promo codes need only contain
    // the three named here. The page size of 100 replaces the default, so that a rare state is not
    // left on a later page.
    QSet<QString> invoiceStatuses, paymentStatuses, promoStates;
    for (const QJsonValue& r : get("platform-invoices", QUrlQuery{{"per_page", "100"}}).data()["items"].toArray()) invoiceStatuses << r["status"].toString();
    for (const QJsonValue& r : get("platform-payments", QUrlQuery{{"per_page", "100"}}).data()["items"].toArray()) paymentStatuses << r["status"].toString();
    for (const QJsonValue& r : get("platform-promo-codes").data()["items"].toArray()) promoStates << r["status_key"].toString();
    EXPECT_EQ(invoiceStatuses, (QSet<QString>{"draft", "sent", "paid", "overdue", "cancelled"}));
    EXPECT_EQ(paymentStatuses, (QSet<QString>{"completed", "pending", "failed", "refunded"}));
    EXPECT_TRUE(promoStates.contains("active") && promoStates.contains("expired") && promoStates.contains("exhausted"));
}

TEST_F(BillingBackend, AnInvoiceIsNumberedTotalledInCentsPaidAndItsPdfIsReal) {
    const qint64 second = enterpriseNamed("Atelier Second");
    ASSERT_GT(second, 0);
    // The revenue is read before and after the payment, because demo invoices and other tests
    // already add to it.
    const double paidBefore = get("platform-invoices").data()["stats"].toObject()["revenue_paid"].toDouble();
    // The total of 999 is wrong on purpose: 120.5 plus 24.1 is 144.6, and that is the figure the
    // stored invoice must show.
    const HttpReply created = post("platform-invoices", {{"action", "create"}, {"enterprise_id", second}, {"amount", 120.5}, {"tax_amount", 24.1},
                                                         {"total_amount", 999}, {"status", "sent"}, {"due_date", "2030-01-31"}});
    ASSERT_TRUE(created.success()) << created.error().toStdString();
    const qint64 id = created.json["id"].toInteger();
    EXPECT_TRUE(created.json["invoice_number"].toString().startsWith("FAC-SAAS-"));
    const QJsonObject invoice = get("platform-invoices", QUrlQuery{{"id", QString::number(id)}}).data()["invoice"].toObject();
    EXPECT_EQ(invoice["total_amount"].toDouble(), 144.6); // the backend's own sum, not the client's
    EXPECT_EQ(invoice["due_date"].toString(), "2030-01-31");
    // A negative amount is refused as invalid input with 422, although the other fields are
    // acceptable.
    EXPECT_EQ(post("platform-invoices", {{"action", "create"}, {"enterprise_id", second}, {"amount", -1}, {"status", "draft"},
                                         {"due_date", "2030-01-31"}}).status, 422);
    ASSERT_TRUE(post("platform-invoices", {{"action", "mark_paid"}, {"id", id}}).success());
    const double paidAfter = get("platform-invoices").data()["stats"].toObject()["revenue_paid"].toDouble();
    // Subtracting two doubles can leave a tiny rounding error, hence the tolerance; the total
    // above is a single value and is compared exactly.
    EXPECT_NEAR(paidAfter - paidBefore, 144.6, 0.001);
    // Paid is final here: a paid invoice can no longer be cancelled.
    EXPECT_FALSE(post("platform-invoices", {{"action", "mark_cancelled"}, {"id", id}}).success());
    const HttpReply pdf = get("platform-invoice-pdf", QUrlQuery{{"id", QString::number(id)}});
    // A PDF file begins with the bytes %PDF, so an HTML or JSON error page sent in its place fails
    // here.
    EXPECT_TRUE(pdf.body.startsWith("%PDF")) << pdf.status;
    EXPECT_EQ(client->get("platform-invoice-pdf", QUrlQuery{{"id", QString::number(id)}}).status, 401);
    bool listed = false;
    for (const QJsonValue& i : get("platform-enterprises", QUrlQuery{{"id", QString::number(second)}}).data()["invoices"].toArray())
        listed = listed || i["id"].toInteger() == id;
    EXPECT_TRUE(listed); // the enterprise's billing tab reads the same table
}

TEST_F(BillingBackend, SubscriptionsTakeThePlanPriceAndPaymentLinksAreHttpsStandIns) {
    const qint64 e = enterpriseNamed("Fleurs & Co");
    const QJsonArray plans = get("platform-subscription-plans").data()["items"].toArray();
    // Takes the second plan in the backend's order. Its id and prices are read from the answer, so
    // the test does not depend on particular figures.
    const QJsonObject business = plans.at(1).toObject();
    // No amount is sent. With a yearly cycle the backend must fill in the plan's yearly price,
    // which is compared below.
    const HttpReply sub = post("platform-subscriptions", {{"action", "create"}, {"enterprise_id", e}, {"plan_id", business["id"]},
                                                          {"status", "active"}, {"billing_cycle", "yearly"}, {"notify_owner", false}});
    ASSERT_TRUE(sub.success()) << sub.error().toStdString();
    const QJsonObject created = get("platform-subscriptions", QUrlQuery{{"id", QString::number(sub.json["id"].toInteger())}}).data()["subscription"].toObject();
    EXPECT_EQ(created["amount"].toDouble(), business["price_yearly"].toDouble());
    EXPECT_FALSE(sub.json["email_sent"].toBool());
    EXPECT_EQ(post("platform-subscription-plans", {{"action", "create"}, {"name", "Négatif"}, {"slug", "negatif"}, {"price_monthly", -1},
                                                   {"price_yearly", 0}}).status, 422);
    const HttpReply link = post("platform-payments", {{"action", "create_singpay"}, {"enterprise_id", e}, {"plan_id", business["id"]},
                                                      {"billing_cycle", "monthly"}});
    ASSERT_TRUE(link.success()) << link.error().toStdString();
    const QUrl url(link.json["singpay_payment_url"].toString());
    EXPECT_EQ(url.scheme(), "https");
    // The .test domain is reserved for testing and does not exist on the public internet, so the
    // link cannot lead to a real payment page.
    EXPECT_TRUE(url.host().endsWith(".test"));
    EXPECT_FALSE(link.json["reference"].toString().isEmpty());
    // The sync moves the payment to completed. After that, marking it failed must be refused, so a
    // late failure cannot undo a payment that went through.
    ASSERT_TRUE(post("platform-payments", {{"action", "sync_status"}, {"id", link.json["id"]}}).success());
    const QJsonObject paid = get("platform-payments", QUrlQuery{{"id", QString::number(link.json["id"].toInteger())}}).data()["payment"].toObject();
    EXPECT_EQ(paid["status"].toString(), "completed");
    EXPECT_FALSE(post("platform-payments", {{"action", "mark_failed"}, {"id", link.json["id"]}}).success());
}

TEST_F(BillingBackend, PromoCodesAreUniqueAndValidated) {
    const QJsonObject base{{"action", "create"}, {"code", "unique-test"}, {"type", "percentage"}, {"value", 10}, {"min_purchase", 0},
                           {"max_discount", QJsonValue::Null}, {"usage_limit", QJsonValue::Null}, {"enterprise_id", QJsonValue::Null},
                           {"is_active", true}};
    const HttpReply first = post("platform-promo-codes", base);
    ASSERT_TRUE(first.success()) << first.status << " " << first.body.toStdString();
    // The same body sent twice: the first creates the code, the second is refused with a readable
    // message as well as the 422.
    const HttpReply again = post("platform-promo-codes", base);
    EXPECT_EQ(again.status, 422);
    EXPECT_EQ(again.error(), "Ce code existe déjà");
    QJsonObject over = base;
    // A fresh code rules out the duplicate error, so the refusal can only concern the value: 100.5
    // is just above the limit of 100. Changing this copy leaves the base object as it was.
    over["code"] = "OVER-100";
    over["value"] = 100.5;
    EXPECT_EQ(post("platform-promo-codes", over).error(), "Pourcentage max 100 %");
}

} // namespace
