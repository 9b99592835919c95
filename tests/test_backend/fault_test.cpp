// The scripted failures that the client's failure tests rely on.
#include "support/backend_harness.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

QByteArray rule(const QString& file, const QString& mode, const QString& extra = {}) {
    return QStringLiteral("{\"file\":\"%1\",\"mode\":\"%2\"%3}").arg(file, mode, extra).toUtf8();
}

TEST(FaultModes, EachModeSpoilsTheNamedEndpointOnly) {
    BackendProcess backend({QStringLiteral("--enable-faults")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient c(backend.port());
    const QString cookie = c.login(kManager, kPassword).sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());

    struct Case { const char* mode; QString extra; int status; bool json; qsizetype bodySize; bool transportError; };
    const Case cases[] = {
        {"status", {}, 500, true, -1, false},
        {"status", QStringLiteral(",\"status\":503"), 503, true, -1, false},
        {"html", {}, 200, false, -1, false},
        {"html", QStringLiteral(",\"status\":502"), 502, false, -1, false},
        {"empty", {}, 200, false, 0, false},
        {"truncated", {}, 200, false, -1, true},
        {"reset", {}, 0, false, 0, true},
    };
    for (const Case& k : cases) {
        // Lasting rules here: the network client resends a GET once when a
        // reused connection is reset, which would spend a one-time rule.
        ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("auth-me", k.mode, k.extra)).success());
        const HttpReply spoilt = c.get(QStringLiteral("auth-me"), {}, cookie);
        EXPECT_EQ(spoilt.status, k.status) << k.mode;
        EXPECT_EQ(spoilt.isJsonObject, k.json) << k.mode;
        if (k.json) EXPECT_EQ(spoilt.json.value("success"), QJsonValue(false)) << k.mode;
        if (k.bodySize >= 0) EXPECT_EQ(spoilt.body.size(), k.bodySize) << k.mode;
        EXPECT_EQ(spoilt.networkError != QNetworkReply::NoError && spoilt.status < 400, k.transportError) << k.mode;
        if (QByteArray(k.mode) == "html") EXPECT_TRUE(spoilt.body.contains("<html")) << k.mode;
        ASSERT_TRUE(c.sendTo("DELETE", QStringLiteral("/__test/faults")).success());
        EXPECT_EQ(c.get(QStringLiteral("auth-me"), {}, cookie).json.value("logged_in"), QJsonValue(true)) << k.mode;
    }

    // "times" spoils that many answers; the next is sound.
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("auth-me", "status", ",\"times\":2")).success());
    EXPECT_EQ(c.get(QStringLiteral("auth-me"), {}, cookie).status, 500);
    EXPECT_EQ(c.get(QStringLiteral("auth-me"), {}, cookie).status, 500);
    EXPECT_EQ(c.get(QStringLiteral("auth-me"), {}, cookie).json.value("logged_in"), QJsonValue(true));

    // A lasting rule spoils every answer of its endpoint and method, and no other, until cleared.
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("global-search", "status", ",\"method\":\"GET\"")).success());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.get(QStringLiteral("global-search"), {{"q", "caf"}}, cookie).status, 500);
    EXPECT_TRUE(c.get(QStringLiteral("parametres-entreprise"), {}, cookie).success());
    ASSERT_TRUE(c.sendTo("DELETE", QStringLiteral("/__test/faults")).success());
    EXPECT_TRUE(c.get(QStringLiteral("global-search"), {{"q", "caf"}}, cookie).success());

    // A delay holds the sound answer back.
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("*", "delay", ",\"delay_ms\":700,\"times\":1")).success());
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(c.get(QStringLiteral("parametres-entreprise"), {}, cookie).success());
    EXPECT_GE(timer.elapsed(), 650);

    // A cut answer of a write was still carried out.
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("notifications-crud", "truncated", ",\"method\":\"POST\",\"times\":1")).success());
    EXPECT_NE(c.post(QStringLiteral("notifications-crud"), {{"action", "mark_all"}}, cookie).networkError, QNetworkReply::NoError);
    EXPECT_EQ(c.get(QStringLiteral("notifications-crud"), {{"unread_count", "1"}}, cookie).data().value("unread").toInt(), 0);

    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("auth-me", "explode")).status, 422);
    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/faults"), "{\"mode\":\"status\"}").status, 422);
}

TEST(FaultModes, AreOffUnlessTheBackendIsStartedForThem) {
    BackendProcess backend;
    ASSERT_TRUE(backend.started());
    BackendClient c(backend.port());
    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("login", "reset")).status, 404);
    EXPECT_TRUE(c.login(kManager, kPassword).success());
}

} // namespace
