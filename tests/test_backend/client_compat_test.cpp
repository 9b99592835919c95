// The application's own backend client against the test backend: sign-in,
// session check, a restart over the same store, restore after expiry, sign-out.
#include "backend_harness.h"
#include "support/test_environment.h"

#include "services/api/api_service.h"
#include "services/secure_session_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

using namespace demo_accounts;

namespace {

template <class T, class Start>
std::optional<T> await(Start start) {
    std::optional<T> result;
    QObject receiver;
    start(&receiver, [&result](T value) { result = std::move(value); });
    QElapsedTimer timer;
    timer.start();
    while (!result && timer.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result;
}

class ClientCompatTest : public ::testing::Test {
protected:
    void start(QStringList args = {}) {
        backend_ = std::make_unique<BackendProcess>(std::move(args));
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        qputenv("CORVANTA_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(backend_->port()));
        resetTestEnvironment();
        SecureSessionStorage::instance().useInMemoryStoreForTesting();
        SecureSessionStorage::instance().resetForTesting();
        ApiService::resetForTesting();
    }
    void TearDown() override {
        ApiService::resetForTesting();
        qunsetenv("CORVANTA_API_BASE_URL");
    }

    static std::optional<ApiLoginResult> login(const QString& email, const QString& password,
                                               const ApiService::LoginCodes& codes = {}) {
        return await<ApiLoginResult>([&](QObject* r, auto done) {
            ApiService::instance().login(email, password, codes, r, std::move(done));
        });
    }
    static std::optional<bool> checkSession() {
        return await<bool>([](QObject* r, auto done) { ApiService::instance().checkSession(r, std::move(done)); });
    }
    static void logout() {
        std::optional<bool> done = await<bool>([](QObject* r, auto finished) {
            ApiService::instance().logout(r, [finished] { finished(true); });
        });
        ASSERT_TRUE(done.has_value());
    }

    std::unique_ptr<BackendProcess> backend_;
};

TEST_F(ClientCompatTest, SignInCheckRestartAndSignOut) {
    start();
    const auto in = login(kManager, kPassword);
    ASSERT_TRUE(in.has_value());
    ASSERT_TRUE(in->success) << in->error.value_or(QString()).toStdString();
    ApiService& api = ApiService::instance();
    api.applyLoginIdentity(in->userType, in->roleSlug);
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_EQ(api.enterpriseName.value_or(QString()), QStringLiteral("Maison Corvanta Démo"));
    EXPECT_EQ(api.currencySymbol, QStringLiteral("€"));
    EXPECT_TRUE(api.hasPermission(QStringLiteral("settings.view")));
    EXPECT_FALSE(api.hasPermission(QStringLiteral("accounting.view")));
    EXPECT_EQ(api.roleSlug.value_or(QString()), "manager");
    EXPECT_GT(api.unreadNotificationCount, 0);
    EXPECT_TRUE(api.rememberToken().has_value());

    // A new client over the same store is still signed in.
    ApiService::resetForTesting();
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_TRUE(ApiService::instance().hasPermission(QStringLiteral("pos.access")));

    logout();
    ApiService::resetForTesting();
    EXPECT_EQ(checkSession(), std::optional<bool>(false));
}

TEST_F(ClientCompatTest, WrongPasswordAndCodeStep) {
    start();
    const auto wrong = login(kManager, QStringLiteral("nope"));
    ASSERT_TRUE(wrong.has_value());
    EXPECT_FALSE(wrong->success);
    EXPECT_FALSE(wrong->error.value_or(QString()).isEmpty());

    const auto first = login(kOwner, kPassword);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->success);
    EXPECT_TRUE(first->requiresOtp);
    const QString code = backend_->lastCodeFor(kOwner);
    ASSERT_EQ(code.size(), 6);
    const auto done = login(kOwner, kPassword, {code, {}});
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->success) << done->error.value_or(QString()).toStdString();
    EXPECT_FALSE(done->requiresOtp);
    ApiService::instance().applyLoginIdentity(done->userType, done->roleSlug);
    EXPECT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_EQ(ApiService::instance().roleSlug.value_or(QString()), "owner");
}

TEST_F(ClientCompatTest, AnExpiredSessionIsRestoredSilently) {
    start({QStringLiteral("--session-ttl"), QStringLiteral("1")});
    const auto in = login(kCashier, kPassword);
    ASSERT_TRUE(in.has_value() && in->success);
    ApiService::instance().applyLoginIdentity(in->userType, in->roleSlug);
    const std::optional<QString> firstCookie = ApiService::instance().cookie();
    const std::optional<QString> firstToken = ApiService::instance().rememberToken();
    QThread::msleep(2100);
    ApiService::resetForTesting();
    ASSERT_EQ(checkSession(), std::optional<bool>(true));
    EXPECT_NE(ApiService::instance().cookie(), firstCookie);
    EXPECT_NE(ApiService::instance().rememberToken(), firstToken);
    EXPECT_EQ(ApiService::instance().roleSlug.value_or(QString()), "cashier");
}

} // namespace
