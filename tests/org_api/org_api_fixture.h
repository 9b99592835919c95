/*
 * Gives the org_api tests their common tools: builders for JSON and fake replies, a description of
 * an expected request, and a fixture that signs in, waits for callbacks and compares traffic. A
 * table row joins an expected request, a reply and a call; runWireTable scripts the reply, runs
 * the call and passes the recorded request to expectWire. The expected cookie is the one SetUp
 * stores, so a test signed in with another value cannot use that comparison unchanged.
 */
#pragma once

#include "api/api_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

// GoogleTest finds PrintTo by argument-dependent lookup, so a failed comparison shows readable
// JSON.
inline void PrintTo(const QJsonObject& o, std::ostream* os) {
    *os << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}
inline void PrintTo(const QList<QPair<QString, QString>>& items, std::ostream* os) {
    for (const auto& [k, v] : items) *os << k.toStdString() << '=' << v.toStdString() << ' ';
}

// Text that does not parse gives an empty object without a warning, so a typo in an expected body
// shows up as a mismatch with {}.
inline QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }
inline FakeResponse answer(const char* json, int status = 200) {
    return FakeResponse::raw(QByteArray(json), "application/json; charset=utf-8", status);
}
inline FakeResponse html(const char* body, int status = 200) {
    return FakeResponse::raw(QByteArray(body), "text/html; charset=utf-8", status);
}

// What one operation must send.
struct Wire {
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query;
    std::optional<QJsonObject> body;
    QByteArray accept;      // expected "Accept", empty for none
    bool contentType = false; // "application/json; charset=utf-8" expected
    bool cookie = true;

    static Wire read(const QString& path, QList<QPair<QString, QString>> query = {}) {
        return {"GET", path, std::move(query), std::nullopt, "application/json", false, true};
    }
    static Wire write(const QString& path, const QJsonObject& body, QByteArray method = "POST") {
        return {std::move(method), path, {}, body, {}, true, true};
    }
    // Changes the object in place and returns it, so it can be chained onto write() inside a table
    // row.
    Wire& alsoAccept() {
        accept = "application/json";
        return *this;
    }
    Wire& withQuery(QList<QPair<QString, QString>> q) {
        query = std::move(q);
        return *this;
    }
};

// A row of a wire table: the call (which checks its own result), what it
// must send, and the scripted answer.
struct WireCase {
    std::string name;
    Wire wire;
    FakeResponse reply;
    std::function<void()> callAndCheck;
};

// A fresh client with a stored session, talking to a fake backend on loopback.
class OrgApiTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked before signing in.
        if (HasFatalFailure()) return;
        withSession();
    }

    void withSession(const QString& cookie = QStringLiteral("PHPSESSID=sess1")) { signedInAs(cookie); }
    void withoutSession() {
        bool removed = false;
        // Removal reports through a callback. The client is reset after that, so that it does not
        // start over while the old cookie is still stored.
        SecureSessionStorage::instance().remove(SecureSessionStorage::apiCookieKey, nullptr,
                                                [&removed](bool) { removed = true; });
        (void)waitUntil([&] { return removed; }, 5000);
        ApiService::resetForTesting();
    }

    // Runs an operation that reports through a callback and waits for it.
    template <class T, class Start>
    T await(Start start, int timeoutMs = 8000) {
        Awaited<T> a;
        start(a.callback());
        EXPECT_TRUE(a.wait(timeoutMs)) << "the operation never reported";
        // After a timeout the failure is already recorded, and a default T lets the test continue;
        // T must therefore be default constructible.
        return a.value->has_value() ? std::move(**a.value) : T{};
    }
    // Lets queued work run, for the checks that nothing was sent.
    static void settle() { QTest::qWait(50); }

    static void expectWire(const RecordedRequest& r, const Wire& w) {
        EXPECT_EQ(r.method, w.method);
        EXPECT_EQ(r.path, w.path);
        // Lists are compared, so the order of the parameters counts as well as their decoded
        // values.
        EXPECT_EQ(r.query.queryItems(QUrl::FullyDecoded), w.query);
        if (w.body) {
            EXPECT_EQ(r.json(), *w.body) << r.body.constData();
        } else {
            EXPECT_TRUE(r.body.isEmpty()) << r.body.constData();
        }
        EXPECT_EQ(r.header("Accept"), w.accept);
        EXPECT_EQ(r.header("Content-Type"), w.contentType ? QByteArray("application/json; charset=utf-8") : QByteArray());
        EXPECT_EQ(r.header("Cookie"), w.cookie ? QByteArray("PHPSESSID=sess1") : QByteArray());
    }

    void runWireTable(const QList<WireCase>& table) {
        for (const WireCase& c : table) {
            SCOPED_TRACE(c.name);
            // The reply is scripted for any method, so a wrong one is reported by expectWire and
            // not hidden behind an unanswered route.
            backend.on("*", c.wire.path, c.reply);
            backend.clearRequests();
            c.callAndCheck();
            // This ASSERT ends the whole table, so later rows do not run once a call sends no
            // request or several.
            ASSERT_EQ(backend.requests().size(), 1);
            expectWire(backend.last(), c.wire);
        }
    }
};
