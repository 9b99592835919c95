// The scripted failures that the client's failure tests rely on.
#include "support/backend_harness.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Starts the backend as its own process and spoils its answers through two control endpoints,
// /__test/faults and /__test/storage. rule() writes the JSON for a fault; its extra part is pasted
// in as it is, so it must begin with a comma, as in ,"times":2. The first two tests sign in before
// they set a fault, check the spoilt answer, then lift the fault and check that the same session
// works again. The last one starts the backend without --enable-faults, where both endpoints must
// answer 404.
QByteArray rule(const QString& file, const QString& mode, const QString& extra = {}) {
    return QStringLiteral("{\"file\":\"%1\",\"mode\":\"%2\"%3}").arg(file, mode, extra).toUtf8();
}

TEST(FaultModes, EachModeSpoilsTheNamedEndpointOnly) {
    BackendProcess backend({QStringLiteral("--enable-faults")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient c(backend.port());
    const QString cookie = c.login(kManager, kPassword).sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());

    // A bodySize of -1 skips the size check, while 0 asks for an empty body. Status 0 means that
    // no HTTP answer came at all, as after a reset.
    struct Case { const char* mode; QString extra; int status; bool json; qsizetype bodySize; bool transportError; };
    // Without a status of its own, "status" answers 500 and "html" 200. A truncated answer still
    // shows 200, because the headers arrive before the cut.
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
        // Qt reports a network error for 4xx and 5xx answers too, so those are left out here: a
        // 503 gives false, while a cut 200 and a reset with status 0 give true.
        EXPECT_EQ(spoilt.networkError != QNetworkReply::NoError && spoilt.status < 400, k.transportError) << k.mode;
        if (QByteArray(k.mode) == "html") EXPECT_TRUE(spoilt.body.contains("<html")) << k.mode;
        // The rule has no "times", so it must be cleared before the next mode. The sound answer
        // that follows also shows that the session outlived the fault.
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
    // The limit is 50 ms under the delay to allow for coarse timers. There is no upper limit,
    // since a slow machine only adds time.
    EXPECT_GE(timer.elapsed(), 650);

    // A cut answer of a write was still carried out.
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("notifications-crud", "truncated", ",\"method\":\"POST\",\"times\":1")).success());
    // The client sees only a broken answer, yet the unread count read next is 0, so the write was
    // kept. That GET passes because the rule names POST and was used up.
    EXPECT_NE(c.post(QStringLiteral("notifications-crud"), {{"action", "mark_all"}}, cookie).networkError, QNetworkReply::NoError);
    EXPECT_EQ(c.get(QStringLiteral("notifications-crud"), {{"unread_count", "1"}}, cookie).data().value("unread").toInt(), 0);

    // An unknown mode is refused, and so is a rule that names no file.
    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("auth-me", "explode")).status, 422);
    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/faults"), "{\"mode\":\"status\"}").status, 422);
}

// The store on a full disk, through the server as a client meets it: the
// sign-in is refused with 503 and no cookie, a write keeps nothing, and once
// there is room again both go through.
TEST(FaultModes, AFullDiskAnswers503AndSignsNoOneIn) {
    BackendProcess backend({QStringLiteral("--enable-faults"), QStringLiteral("--password-iterations"), QStringLiteral("1000")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient c(backend.port());
    // The manager signs in while there is still room, as the payment tried on the full disk needs
    // a session.
    const QString cookie = c.login(kManager, kPassword).sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());
    const qint64 customer = c.get(QStringLiteral("customers"), {{"per_page", "1"}}, cookie).data().value("customers").toArray()
                                .first().toObject().value("id").toInteger();
    // Asks the server again at each call, so the comparison is with what was stored and not with a
    // remembered answer.
    const auto balance = [&] {
        return c.get(QStringLiteral("customers"), {{"id", QString::number(customer)}}, cookie).data().value("customer").toObject().value("balance");
    };
    const QJsonValue before = balance();
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/storage"), R"({"full":true})").success());
    const HttpReply in = c.login(kCashier, kPassword);
    EXPECT_EQ(in.status, 503);
    EXPECT_TRUE(in.sessionCookie().isEmpty());
    EXPECT_FALSE(in.error().isEmpty());
    const HttpReply paid = c.post(QStringLiteral("customers"), {{"action", "payment"}, {"customer_id", customer}, {"amount", 2}}, cookie);
    EXPECT_EQ(paid.status, 503);
    ASSERT_TRUE(c.sendTo("POST", QStringLiteral("/__test/storage"), R"({"full":false})").success());
    // Read before the second payment: the refused 2 must not have changed the balance.
    EXPECT_EQ(balance(), before);
    EXPECT_FALSE(c.login(kCashier, kPassword).sessionCookie().isEmpty());
    // The same payment now goes through, so it was the storage that refused it and not the
    // request.
    EXPECT_TRUE(c.post(QStringLiteral("customers"), {{"action", "payment"}, {"customer_id", customer}, {"amount", 2}}, cookie).success());
}

TEST(FaultModes, AreOffUnlessTheBackendIsStartedForThem) {
    BackendProcess backend;
    ASSERT_TRUE(backend.started());
    BackendClient c(backend.port());
    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/faults"), rule("login", "reset")).status, 404);
    // The sign-in works although a reset was just asked for it, so the refused rule had no effect.
    EXPECT_TRUE(c.login(kManager, kPassword).success());
    EXPECT_EQ(c.sendTo("POST", QStringLiteral("/__test/storage"), R"({"full":true})").status, 404);
}

} // namespace
