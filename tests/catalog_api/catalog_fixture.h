#pragma once

#include "api/api_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using Done = std::function<void()>;
// Drops an operation's result and signals that it arrived.
template <class R>
std::function<void(R)> then(Done done) {
    return [done = std::move(done)](R) { done(); };
}

// One operation's request as it must reach the backend.
struct CatalogWireCase {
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
class CatalogApiTest : public ApiFixture {
protected:
    void signIn(const QString& cookie = QStringLiteral("PHPSESSID=sess1")) { signedInAs(cookie); }

    // Each case sends exactly one request, with the session and the JSON
    // headers it names.
    void expectWire(const QList<CatalogWireCase>& cases) {
        for (const CatalogWireCase& c : cases) {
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
};

