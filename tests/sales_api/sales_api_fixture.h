#pragma once

#include "services/api/api_service.h"
#include "services/api/portal_api.h"
#include "services/api/pos_api.h"
#include "services/secure_session_storage.h"
#include "support/fake_backend.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Waits for an operation that reports through a callback.
template <class T, class Start>
std::optional<T> awaitResult(Start start, int timeoutMs = 8000) {
    auto out = std::make_shared<std::optional<T>>();
    start([out](T v) { *out = std::move(v); });
    (void)QTest::qWaitFor([out] { return out->has_value(); }, timeoutMs);
    return *out;
}

inline QJsonObject jsonObject(const char* text) { return QJsonDocument::fromJson(text).object(); }

inline std::optional<QString> storedSecret(const QString& key) {
    return awaitResult<std::optional<QString>>(
               [&](auto cb) { SecureSessionStorage::instance().read(key, nullptr, cb); })
        .value_or(std::nullopt);
}

inline void storeSecret(const QString& key, const QString& value) {
    awaitResult<bool>([&](auto cb) { SecureSessionStorage::instance().write(key, value, nullptr, cb); });
}

// A fresh client, store and caches talking to a fake backend on loopback.
class SalesApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        PortalApi::resetForTesting();
        PosApi::setCachedPosHardwareSettings(std::nullopt);
        ASSERT_TRUE(backend.start());
        qputenv("CORVANTA_API_BASE_URL", backend.baseUrl().toString().toUtf8());
    }
    void TearDown() override {
        qunsetenv("CORVANTA_API_BASE_URL");
        PortalApi::resetForTesting();
        PosApi::setCachedPosHardwareSettings(std::nullopt);
        resetTestEnvironment();
    }
    // The session a previous run left; the client starts over and reads it on first use.
    void signedIn(const QString& cookie = QStringLiteral("PHPSESSID=tenant1")) {
        storeSecret(SecureSessionStorage::apiCookieKey, cookie);
        ApiService::resetForTesting();
    }
    // Waits until the backend has seen `count` requests in all.
    bool waitForRequests(int count, int timeoutMs = 8000) {
        return QTest::qWaitFor([&] { return backend.requests().size() >= count; }, timeoutMs);
    }

    FakeBackend backend;
    QObject receiver;
};
