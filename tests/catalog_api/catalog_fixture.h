#pragma once

#include "services/api/api_service.h"
#include "services/secure_session_storage.h"
#include "support/fake_backend.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Runs an operation that reports through a callback and waits for it.
template <class T, class Start>
std::optional<T> awaitResult(Start start, int timeoutMs = 8000) {
    auto out = std::make_shared<std::optional<T>>();
    start([out](T v) { *out = std::move(v); });
    (void)QTest::qWaitFor([out] { return out->has_value(); }, timeoutMs);
    return *out;
}

inline QJsonObject jsonObject(const char* json) {
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return doc.object();
}

using Done = std::function<void()>;
// Drops an operation's result and signals that it arrived.
template <class R>
std::function<void(R)> then(Done done) {
    return [done = std::move(done)](R) { done(); };
}

// One operation's request as it must reach the backend.
struct WireCase {
    const char* name;
    std::function<void(QObject*, Done)> start;
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query; // in order
    std::optional<QJsonObject> body;      // none: no body at all
    bool accept = true;
    bool contentType = false;
};

// Query items as a form decoder reads them ("+" is a space).
inline QList<QPair<QString, QString>> formDecoded(const QUrlQuery& query) {
    auto decode = [](QString s) { return QUrl::fromPercentEncoding(s.replace(u'+', u' ').toUtf8()); };
    QList<QPair<QString, QString>> out;
    for (const auto& [k, v] : query.queryItems(QUrl::FullyEncoded)) out.append({decode(k), decode(v)});
    return out;
}

// A fresh client with a stored session, talking to a fake backend on loopback.
class CatalogApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        ASSERT_TRUE(backend.start());
        qputenv("CORVANTA_API_BASE_URL", backend.baseUrl().toString().toUtf8());
    }
    void TearDown() override {
        qunsetenv("CORVANTA_API_BASE_URL");
        resetTestEnvironment();
    }

    void signIn(const QString& cookie = QStringLiteral("PHPSESSID=sess1")) {
        awaitResult<bool>([&](auto cb) {
            SecureSessionStorage::instance().write(SecureSessionStorage::apiCookieKey, cookie, nullptr, cb);
        });
        // As after a restart: the client reads the stored session on first use.
        ApiService::resetForTesting();
    }

    QString base() const { return backend.baseUrl().toString(); }

    // Each case sends exactly one request, with the session and the JSON
    // headers it names.
    void expectWire(const QList<WireCase>& cases) {
        for (const WireCase& c : cases) {
            SCOPED_TRACE(c.name);
            backend.clearRequests();
            bool done = false;
            c.start(&receiver, [&done] { done = true; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 8000)) << c.name;
            ASSERT_EQ(backend.requests().size(), 1) << c.name;
            const RecordedRequest r = backend.last();
            EXPECT_EQ(r.method, c.method) << c.name;
            EXPECT_EQ(r.path, c.path) << c.name;
            EXPECT_EQ(formDecoded(r.query), c.query) << c.name;
            EXPECT_EQ(r.header("Cookie"), "PHPSESSID=sess1") << c.name;
            EXPECT_EQ(r.header("Accept") == "application/json", c.accept) << c.name;
            EXPECT_EQ(r.header("Content-Type").startsWith("application/json"), c.contentType) << c.name;
            if (c.body) {
                EXPECT_EQ(r.json(), *c.body) << c.name << " sent " << r.body.toStdString();
            } else {
                EXPECT_TRUE(r.body.isEmpty()) << c.name << " sent " << r.body.toStdString();
            }
        }
    }

    void answer(const QString& path, const char* json, int status = 200) {
        backend.on("*", path, FakeResponse::raw(QByteArray(json), "application/json", status));
    }
    void answerRaw(const QString& path, const QByteArray& body, int status, const QByteArray& type = "application/json") {
        backend.on("*", path, FakeResponse::raw(body, type, status));
    }

    FakeBackend backend;
    QObject receiver;
};

