// The customer portal's endpoints: a cookie of their own, one customer of one
// enterprise per session, and the demo orders.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Signs portal customers in against a backend process started afresh for each test, and checks
// which orders and endpoints their cookie opens. A test posts credentials through login, takes the
// portal cookie out of the reply with portalCookie, and passes it to orders or straight to the
// client. The fixture keeps no cookie of its own, so two customers can be signed in side by side
// and a refused sign-in leaves nothing behind for the next call.
class PortalBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<BackendProcess>(QStringList{"--password-iterations", "1000"});
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        // The port is asked for only after the start has been asserted: a failed ASSERT returns
        // from SetUp, so no client is built for a backend that is not running.
        client = std::make_unique<BackendClient>(backend->port());
    }
    static QString portalCookie(const HttpReply& r) {
        static const QRegularExpression re(QStringLiteral("CORVPORTAL=([^;\\s,]+)"));
        // The value ends at a semicolon, comma or white space, so "CORVPORTAL=abc; Path=/" gives
        // "CORVPORTAL=abc", ready to send back. Without a match the result is a null string, which
        // the tests read through isEmpty().
        const auto m = re.match(QString::fromLatin1(r.setCookie));
        return m.hasMatch() ? QStringLiteral("CORVPORTAL=") + m.captured(1) : QString();
    }
    HttpReply login(const QString& email, const QString& password, qint64 enterprise = 0) {
        QJsonObject body{{"action", "login"}, {"email", email}, {"password", password}};
        // Zero leaves the field out of the body altogether; it is not sent as an enterprise
        // numbered 0.
        if (enterprise > 0) body.insert("enterprise_id", enterprise);
        return client->post("portal-auth", body);
    }
    QJsonArray orders(const QString& cookie) {
        return client->get("portal-orders", QUrlQuery{{"page", "1"}}, cookie).data().value("items").toArray();
    }
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
};

TEST_F(PortalBackendTest, ACustomerSeesOnlyTheirOwnOrdersOnThePortalCookie) {
    // The capitals and the trailing space are intended: the address must still match the account
    // that the other test signs in to in lower case.
    const HttpReply signedIn = login("Amelie.Durand@example.test ", kPassword);
    ASSERT_TRUE(signedIn.success()) << signedIn.body.toStdString();
    const QString amelie = portalCookie(signedIn);
    ASSERT_FALSE(amelie.isEmpty());
    EXPECT_TRUE(signedIn.sessionCookie().isEmpty()); // no employee session comes with it
    EXPECT_EQ(signedIn.data().value("first_name").toString(), "Amélie");
    EXPECT_EQ(signedIn.data().value("loyalty_points").toInt(), 120);

    const QJsonArray mine = orders(amelie);
    ASSERT_EQ(mine.size(), 4);
    // A set, because the four orders need only cover these three statuses, in whatever order they
    // are listed.
    QSet<QString> statuses;
    for (const QJsonValue& o : mine) statuses << o.toObject().value("status").toString();
    EXPECT_TRUE(statuses.contains("ready") && statuses.contains("preparing") && statuses.contains("picked_up"));
    const qint64 first = mine.first().toObject().value("id").toInteger();
    const HttpReply detail = client->get("portal-orders", QUrlQuery{{"id", QString::number(first)}}, amelie);
    ASSERT_TRUE(detail.success());
    EXPECT_FALSE(detail.data().value("items").toArray().isEmpty());

    // The other enterprise's customer: their own order only, and never Amélie's.
    const QString emma = portalCookie(login("emma.peeters@example.test", kPassword));
    ASSERT_FALSE(emma.isEmpty());
    const QJsonArray theirs = orders(emma);
    ASSERT_EQ(theirs.size(), 1);
    // Reading by id must be bound to the customer as the list is. The answer is 404 rather than
    // 403, so it does not confirm that the id exists.
    EXPECT_EQ(client->get("portal-orders", QUrlQuery{{"id", QString::number(first)}}, emma).status, 404);
    const qint64 emmaOrder = theirs.first().toObject().value("id").toInteger();
    EXPECT_EQ(client->get("portal-orders", QUrlQuery{{"id", QString::number(emmaOrder)}}, amelie).status, 404);

    // Employees' sessions do not open the portal, and the portal's does not open the rest.
    const QString manager = client->login(kManager, kPassword).sessionCookie();
    ASSERT_FALSE(manager.isEmpty());
    EXPECT_EQ(client->get("portal-orders", QUrlQuery{{"page", "1"}}, manager).status, 401);
    EXPECT_EQ(client->get("profil", {}, amelie).status, 401);

    // Signing out ends that session only.
    EXPECT_TRUE(client->post("portal-auth", {{"action", "logout"}}, amelie).success());
    EXPECT_EQ(client->get("portal-orders", QUrlQuery{{"page", "1"}}, amelie).status, 401);
    // Asking with an ended session is no error here: the reply carries a logged_in flag at its top
    // level, not under data.
    EXPECT_FALSE(client->get("portal-auth", {}, amelie).json.value("logged_in").toBool());
    EXPECT_TRUE(client->get("portal-auth", {}, emma).json.value("logged_in").toBool());
}

TEST_F(PortalBackendTest, WrongPasswordsAndUnknownAddressesAnswerAlike) {
    const HttpReply wrong = login("amelie.durand@example.test", "not-it");
    const HttpReply unknown = login("nobody@example.test", "not-it");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(unknown.status, 401);
    EXPECT_EQ(wrong.error(), unknown.error());
    EXPECT_TRUE(portalCookie(wrong).isEmpty());
    // An enterprise that is not the customer's finds no account.
    EXPECT_EQ(login("amelie.durand@example.test", kPassword, 2).status, 401);
    EXPECT_EQ(login("", kPassword).status, 422);

    // Five more failures throttle the address: even the right password waits.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login("amelie.durand@example.test", "not-it").status, i < 4 ? 401 : 429);
    const HttpReply throttled = login("amelie.durand@example.test", kPassword);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_TRUE(portalCookie(throttled).isEmpty());
    // Another address is not held up.
    EXPECT_TRUE(login("emma.peeters@example.test", kPassword).success());
}

} // namespace
