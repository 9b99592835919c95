#pragma once

#include "services/api/api_service.h"
#include "services/secure_session_storage.h"
#include "support/await.h"
#include "support/fake_backend.h"
#include "support/test_environment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A JSON object written out in a test; a typo in it fails the test.
inline QJsonObject jsonObject(const char* json) {
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return doc.object();
}

inline std::optional<QString> storedSecret(const QString& key) {
    return awaitResult<std::optional<QString>>(
               [&](auto cb) { SecureSessionStorage::instance().read(key, nullptr, cb); })
        .value_or(std::nullopt);
}

inline void storeSecret(const QString& key, const QString& value) {
    awaitResult<bool>([&](auto cb) { SecureSessionStorage::instance().write(key, value, nullptr, cb); });
}

// A fresh client and store talking to a fake backend on loopback.
class ApiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        ASSERT_TRUE(backend.start());
        useBase(backend.baseUrl().toString());
    }
    void TearDown() override {
        qunsetenv("CORVANTA_API_BASE_URL");
        resetTestEnvironment();
    }
    static void useBase(const QString& base) { qputenv("CORVANTA_API_BASE_URL", base.toUtf8()); }
    static ApiService& api() { return ApiService::instance(); }
    // A stored session, as a previous run of the program left it.
    void withStoredCookie(const QString& cookie = QStringLiteral("PHPSESSID=sess1")) {
        storeSecret(SecureSessionStorage::apiCookieKey, cookie);
    }
    // A client that starts over, as after a restart, over the same store.
    static void restartClient() { ApiService::resetForTesting(); }
    // A stored session the client reads on first use, as after a restart.
    void signedInAs(const QString& cookie) {
        withStoredCookie(cookie);
        restartClient();
    }
    QString base() const { return backend.baseUrl().toString(); }

    FakeBackend backend;
    QObject receiver;
};
