// The test backend under hostile use: password guessing, address probing
// through the reset and e-mail-change answers, and oversized bodies.
#include "support/backend_harness.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

class AbuseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh backend per test: the throttles live in the process.
        backend_ = std::make_unique<BackendProcess>(QStringList{QStringLiteral("--password-iterations"), QStringLiteral("1000")});
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        client_ = std::make_unique<BackendClient>(backend_->port());
    }
    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<BackendClient> client_;
};

TEST_F(AbuseTest, WrongPasswordsThrottleTheAccount) {
    for (int i = 0; i < 10; ++i) {
        const HttpReply r = client_->login(kManager, QStringLiteral("guess-%1").arg(i));
        EXPECT_TRUE(r.status == 401 || r.status == 429) << i << ": " << r.body.toStdString();
        EXPECT_TRUE(r.sessionCookie().isEmpty());
    }
    // Now the right password waits too, and is told how long.
    const HttpReply right = client_->login(kManager, kPassword);
    EXPECT_EQ(right.status, 429) << right.body.toStdString();
    EXPECT_FALSE(right.success());
    EXPECT_TRUE(right.sessionCookie().isEmpty());
    EXPECT_GT(right.json.value("retry_after").toInt(), 0);
    EXPECT_FALSE(right.error().isEmpty());
    // Unknown addresses are throttled alike, and other accounts are not held up.
    for (int i = 0; i < 10; ++i) client_->login(QStringLiteral("nobody@demo.corvanta.test"), QStringLiteral("x%1").arg(i));
    EXPECT_EQ(client_->login(QStringLiteral("nobody@demo.corvanta.test"), kPassword).status, 429);
    EXPECT_TRUE(client_->login(kCashier, kPassword).success());
}

// Guessing across many accounts from one address is throttled too.
TEST_F(AbuseTest, ManyFailuresFromOneAddressThrottleIt) {
    for (int i = 0; i < 31; ++i)
        EXPECT_NE(client_->login(QStringLiteral("guess%1@demo.corvanta.test").arg(i), QStringLiteral("x")).status, 200);
    EXPECT_EQ(client_->login(kCashier, kPassword).status, 429);
}

// Nothing in the answers tells whether an address has an account: not the
// reset request, not wrong reset codes (however many), not the e-mail change.
TEST_F(AbuseTest, ResetAndEmailChangeAnswersAreAlikeForKnownAndUnknownAddresses) {
    const QString unknown = QStringLiteral("nobody@demo.corvanta.test");
    const auto shape = [](const HttpReply& r, const QString& address) {
        return QString::number(r.status) + u' ' + QString::fromUtf8(r.body).replace(address, QStringLiteral("<address>"));
    };
    EXPECT_EQ(shape(client_->post(QStringLiteral("forgot-password"), {{"email", kCashier}}), kCashier),
              shape(client_->post(QStringLiteral("forgot-password"), {{"email", unknown}}), unknown));
    const auto verify = [&](const QString& address) {
        return client_->post(QStringLiteral("otp-verify"), {{"type", "password_reset"}, {"code", "000001"}, {"email", address}});
    };
    const auto reset = [&](const QString& address) {
        return client_->post(QStringLiteral("reset-password"), {{"email", address}, {"code", "000001"},
                                                                {"new_password", "Nouveau-2026!"}, {"confirm_password", "Nouveau-2026!"}});
    };
    // Past the allowed attempts a known address used to answer "expired".
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shape(verify(kCashier), kCashier), shape(verify(unknown), unknown));
        EXPECT_EQ(shape(reset(kCashier), kCashier), shape(reset(unknown), unknown));
    }
    // Asking for more codes answers the same once none is issued any more.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shape(client_->post(QStringLiteral("forgot-password"), {{"email", kCashier}}), kCashier),
                  shape(client_->post(QStringLiteral("forgot-password"), {{"email", unknown}}), unknown));
    const int codes = int(backend_->output().count(QStringLiteral("Code \"password_reset\" for ") + kCashier));
    EXPECT_LE(codes, 5); // not re-armed without limit

    // The e-mail change: an address of this or another enterprise answers as a free one.
    const QString cookie = client_->login(kCashier, kPassword).sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());
    const auto send = [&](const QString& address) {
        return client_->post(QStringLiteral("otp-send"), {{"type", "email_change"}, {"email", address}}, cookie);
    };
    const QString free = QStringLiteral("free.address@demo.corvanta.test");
    EXPECT_EQ(shape(send(kManager), kManager), shape(send(free), free));
    EXPECT_EQ(shape(send(kSecondOwner), kSecondOwner), shape(send(free), free));
}

TEST_F(AbuseTest, AnOversizedBodyIsRefusedAtOnce) {
    const QString cookie = client_->login(kCashier, kPassword).sessionCookie();
    // Only the head is sent, announcing 100 MiB: an answer can come only if the
    // backend refuses from the head instead of waiting for the body. A clock
    // would say the same but fails on a loaded machine.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, backend_->port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("POST /api/pos-cart-sync.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Content-Type: application/json\r\nContent-Length: 104857600\r\nCookie: "
                 + cookie.toLatin1() + "\r\n\r\n{\"items\": [");
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    while (!answer.contains("\r\n\r\n") && waited.elapsed() < 20000 && socket.state() == QAbstractSocket::ConnectedState)
        if (socket.waitForReadyRead(500)) answer += socket.readAll();
    answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(200).toStdString();
    socket.abort();
    // The same through the client, with the whole body sent.
    QByteArray huge(100 * 1024 * 1024, ' ');
    huge[0] = '{';
    huge[huge.size() - 1] = '}';
    const HttpReply r = client_->postRaw(QStringLiteral("pos-cart-sync"), huge, cookie);
    EXPECT_EQ(r.status, 413) << "network error " << int(r.networkError);
    EXPECT_EQ(r.json.value("success"), QJsonValue(false));
    // The backend goes on answering.
    EXPECT_TRUE(client_->get(QStringLiteral("auth-me"), {}, cookie).json.value("logged_in").toBool());
    // A body within the limit is read as before.
    EXPECT_EQ(client_->postRaw(QStringLiteral("pos-sales"), QByteArray(1024 * 1024, ' '), cookie).status, 422);
    // The live cart has a smaller limit of its own.
    EXPECT_EQ(client_->postRaw(QStringLiteral("pos-cart-sync"), QByteArray(2 * 1024 * 1024, ' '), cookie).status, 413);
}

TEST_F(AbuseTest, ControlCharactersInASearchAreText) {
    const QString cookie = client_->login(kManager, kPassword).sessionCookie();
    const auto found = [&](const QString& q) {
        const HttpReply r = client_->get(QStringLiteral("products"), {{"q", q}}, cookie);
        EXPECT_TRUE(r.success()) << r.body.toStdString();
        return r.json.value("data").toArray().size();
    };
    ASSERT_GT(found(QString()), 0);
    // A NUL used to end the pattern, so that it matched every product.
    for (const QString& q : {QString(QChar(0)), QStringLiteral("a") + QChar(0), QString(QChar(0x1f)), QString(QChar(0x7f))})
        EXPECT_EQ(found(q), 0) << q.toStdString();
}

} // namespace
