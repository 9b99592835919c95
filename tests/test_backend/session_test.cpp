// Sign-in, the e-mailed code step, the session cookie, restore with the
// remember token and sign-out, against the real test backend process.
#include "support/backend_harness.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Signs in, restores and signs out over HTTP and checks what each step grants and takes away. One
// backend process serves the whole suite, so accounts, sessions and tokens live on from test to
// test; tests that use a remember token therefore name a device of their own. A sign-in yields a
// cookie and a remember token, auth-me tells whether a cookie is a live session, and
// session-restore trades the token for a new pair. The last two tests start processes of their
// own, because they need other options or another environment.
class SessionTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the cost of starting the process is paid once.
    static void SetUpTestSuite() { backend = new BackendProcess(); }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    // Checked before each test, so that a backend that did not start fails every test with its
    // output instead of leaving them to fail on refused requests.
    void SetUp() override { ASSERT_TRUE(backend->started()) << backend->output().toStdString(); }

    // Takes the port from the running process, which SetUp has already checked.
    BackendClient client() const { return BackendClient(backend->port()); }
    // Static because it is set before any fixture object exists and is shared by them all.
    static BackendProcess* backend;
};
BackendProcess* SessionTest::backend = nullptr;

// The usual probe for a live session: it answers whether the cookie is signed in without needing
// any permission or tenant.
HttpReply authMe(BackendClient& c, const QString& cookie) { return c.get(QStringLiteral("auth-me"), {}, cookie); }

// Sends the token and the device both in the body and in the headers, as a matching request has
// to. The test for mismatched headers builds its request by hand instead.
HttpReply restore(BackendClient& c, const QString& token, const QString& device, const QString& cookie = {}) {
    return c.post(QStringLiteral("session-restore"), {{"remember_token", token}, {"device_id", device}}, cookie,
                  {{"X-Corvanta-Remember", token.toUtf8()}, {"X-Corvanta-Device", device.toUtf8()}});
}

TEST_F(SessionTest, SignInWithTheRightPasswordGivesSessionTokenAndIdentity) {
    BackendClient c = client();
    const HttpReply r = c.login(kManager, kPassword, QStringLiteral("dev-right"));
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_TRUE(r.success());
    EXPECT_EQ(r.json.value("user_type").toString(), "employee");
    EXPECT_EQ(r.json.value("role_slug").toString(), "manager");
    // Compared as a JSON value and not with toBool(), which would also give false for a missing
    // field. The field must be present and false.
    EXPECT_EQ(r.json.value("requires_otp"), QJsonValue(false));
    EXPECT_EQ(r.json.value("shop_assignment_warning"), QJsonValue(false));
    EXPECT_EQ(r.json.value("remember_token").toString().size(), 64);
    EXPECT_TRUE(r.contentType.startsWith("application/json"));
    const QString cookie = r.sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());
    EXPECT_TRUE(r.setCookie.contains("HttpOnly"));

    // From here on only the cookie is sent, so the identity below comes from the session the
    // sign-in created.
    const HttpReply me = authMe(c, cookie);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.json.value("logged_in"), QJsonValue(true));
    EXPECT_EQ(me.json.value("user_type").toString(), "employee");
    EXPECT_EQ(me.json.value("enterprise_name").toString(), QStringLiteral("Maison Corvanta Démo"));
    EXPECT_GT(me.json.value("enterprise_id").toInt(), 0);
    EXPECT_GT(me.json.value("employee_id").toInt(), 0);
    const QJsonObject perms = me.json.value("permissions").toObject();
    EXPECT_EQ(perms.value("settings.view"), QJsonValue(true));
    EXPECT_EQ(perms.value("pos.access"), QJsonValue(true));
    // The map holds granted keys only.
    EXPECT_FALSE(perms.contains("settings.manage"));
    // A refused permission must be left out, not listed as false, so any other value in the map is
    // an error.
    for (auto it = perms.begin(); it != perms.end(); ++it) EXPECT_EQ(it.value(), QJsonValue(true)) << it.key().toStdString();

    // Each sign-in is a new session.
    EXPECT_NE(c.login(kManager, kPassword).sessionCookie(), cookie);
    // The address is matched without regard to case or surrounding blanks.
    EXPECT_TRUE(c.login(QStringLiteral("  Manager@Demo.Corvanta.TEST "), kPassword).success());
}

TEST_F(SessionTest, WrongSignInsAreRefusedAlikeWithoutASession) {
    BackendClient c = client();
    struct Case { const char* name; QString email; QString password; int status; };
    // Credentials that do not fit give 401, a field left empty gives 422 before there is anything
    // to compare. The wrong password comes first because its text is the measure for the later 401
    // cases.
    const Case cases[] = {
        {"wrong password", kManager, QStringLiteral("not-the-password"), 401},
        {"unknown e-mail", QStringLiteral("nobody@demo.corvanta.test"), kPassword, 401},
        {"password of another case", kManager, kPassword.toUpper(), 401},
        {"empty password", kManager, QString(), 422},
        {"empty e-mail", QString(), kPassword, 422},
    };
    // Filled by the first 401 answer and compared with each one after it.
    QString wrongPasswordText;
    for (const Case& k : cases) {
        const HttpReply r = c.login(k.email, k.password);
        EXPECT_EQ(r.status, k.status) << k.name;
        EXPECT_TRUE(r.isJsonObject) << k.name;
        EXPECT_EQ(r.json.value("success"), QJsonValue(false)) << k.name;
        EXPECT_FALSE(r.error().isEmpty()) << k.name;
        // A refused sign-in must hand out neither a cookie nor a token, whatever its status.
        EXPECT_TRUE(r.sessionCookie().isEmpty()) << k.name;
        EXPECT_FALSE(r.json.contains("remember_token")) << k.name;
        if (k.status == 401) {
            // An unknown address is not told apart from a wrong password.
            if (wrongPasswordText.isEmpty()) wrongPasswordText = r.error();
            EXPECT_EQ(r.error(), wrongPasswordText) << k.name;
        }
    }
}

TEST_F(SessionTest, SignInWithTheEmailedCodeStep) {
    BackendClient c = client();
    const HttpReply first = c.login(kOwner, kPassword, QStringLiteral("dev-owner"));
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    EXPECT_TRUE(first.success());
    // The password was right, so the answer is a success, yet it carries no remember token: that
    // comes only once the code is confirmed.
    EXPECT_EQ(first.json.value("requires_otp"), QJsonValue(true));
    EXPECT_EQ(first.json.value("email").toString(), kOwner);
    EXPECT_FALSE(first.json.contains("remember_token"));
    const QString pending = first.sessionCookie();
    ASSERT_FALSE(pending.isEmpty());
    // A pending sign-in is no session yet.
    EXPECT_EQ(authMe(c, pending).json.value("logged_in"), QJsonValue(false));

    // Read after the sign-in that sent it, since the helper gives the last code for this address.
    const QString code = backend->lastCodeFor(kOwner);
    ASSERT_EQ(code.size(), 6) << backend->output().toStdString();
    // The wrong code must differ from the real one, which could by chance be 000000; in that case
    // 111111 is used.
    const QString wrong = code == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000");

    // This and the next two attempts are refused but must leave the pending sign-in usable, since
    // the right combination has to work after them.
    const HttpReply bad = c.login(kOwner, kPassword, QStringLiteral("dev-owner"), wrong, pending);
    EXPECT_FALSE(bad.success());
    EXPECT_EQ(bad.error(), QStringLiteral("Code invalide ou expiré"));
    // The right code without the pending sign-in's cookie is refused too.
    EXPECT_FALSE(c.login(kOwner, kPassword, QStringLiteral("dev-owner"), code).success());
    // ... and with the right cookie but a wrong password.
    EXPECT_FALSE(c.login(kOwner, QStringLiteral("bad"), QStringLiteral("dev-owner"), code, pending).success());

    const HttpReply done = c.login(kOwner, kPassword, QStringLiteral("dev-owner"), code, pending);
    ASSERT_TRUE(done.success()) << done.body.toStdString();
    EXPECT_EQ(done.json.value("requires_otp"), QJsonValue(false));
    EXPECT_EQ(done.json.value("role_slug").toString(), "owner");
    EXPECT_FALSE(done.json.value("remember_token").toString().isEmpty());
    const QString session = done.sessionCookie();
    ASSERT_FALSE(session.isEmpty());
    // The finished sign-in gets a new cookie. The pending one is not raised to a session and stays
    // signed out, as the two checks below confirm.
    EXPECT_NE(session, pending);
    EXPECT_EQ(authMe(c, session).json.value("logged_in"), QJsonValue(true));
    EXPECT_EQ(authMe(c, pending).json.value("logged_in"), QJsonValue(false));

    // A code works once.
    EXPECT_FALSE(c.login(kOwner, kPassword, QStringLiteral("dev-owner"), code, pending).success());
}

TEST_F(SessionTest, TooManyWrongCodesEndThePendingSignIn) {
    BackendClient c = client();
    const QString pending = c.login(kOwner, kPassword, QStringLiteral("dev-guess")).sessionCookie();
    const QString code = backend->lastCodeFor(kOwner);
    ASSERT_EQ(code.size(), 6);
    // Swapped for another value when the real code happens to be the same, so that all five
    // attempts are truly wrong.
    const QString wrong = code == u"123456" ? QStringLiteral("654321") : QStringLiteral("123456");
    // Five wrong codes use up the pending sign-in. After them even the right code with the right
    // cookie is refused.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(c.login(kOwner, kPassword, QStringLiteral("dev-guess"), wrong, pending).success());
    EXPECT_FALSE(c.login(kOwner, kPassword, QStringLiteral("dev-guess"), code, pending).success());

    // Asking again sends a new code that works.
    const QString again = c.login(kOwner, kPassword, QStringLiteral("dev-guess")).sessionCookie();
    // Fetched again because the new sign-in sent its own code, which goes with the new cookie in
    // again.
    const QString fresh = backend->lastCodeFor(kOwner);
    EXPECT_TRUE(c.login(kOwner, kPassword, QStringLiteral("dev-guess"), fresh, again).success());
}

TEST_F(SessionTest, IdentityAnswersForUnknownSessionsSayNotLoggedIn) {
    BackendClient c = client();
    // No cookie at all, a well-formed but unknown session, and a cookie with an empty value must
    // all be answered alike.
    for (const QString& cookie : {QString(), QStringLiteral("PHPSESSID=unknown0000000000000000000000000"),
                                  QStringLiteral("PHPSESSID=")}) {
        const HttpReply me = authMe(c, cookie);
        // Status 200: the client restores only on "logged_in" false.
        EXPECT_EQ(me.status, 200) << cookie.toStdString();
        EXPECT_TRUE(me.isJsonObject);
        EXPECT_EQ(me.json.value("logged_in"), QJsonValue(false)) << cookie.toStdString();
    }
}

TEST_F(SessionTest, OperatorSignsInAsPlatformUser) {
    BackendClient c = client();
    const HttpReply r = c.login(kOperator, kOperatorPassword, QStringLiteral("dev-op"));
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    EXPECT_EQ(r.json.value("user_type").toString(), "platform_user");
    // No code step is asked of the operator: the role and a usable session come with the first
    // answer.
    EXPECT_EQ(r.json.value("role_slug").toString(), "super_admin");
    const QString cookie = r.sessionCookie();
    const HttpReply me = authMe(c, cookie);
    EXPECT_EQ(me.json.value("logged_in"), QJsonValue(true));
    EXPECT_EQ(me.json.value("user_type").toString(), "platform_user");
    // The field is left out, not sent as zero or null, for an account that belongs to no
    // enterprise.
    EXPECT_FALSE(me.json.contains("enterprise_id"));
    EXPECT_TRUE(c.get(QStringLiteral("platform-profile"), {}, cookie).data().value("user").isObject());
    // The operator has no tenant: tenant endpoints refuse.
    EXPECT_EQ(c.get(QStringLiteral("parametres-entreprise"), {}, cookie).status, 403);
    // The demo password is not the operator's.
    EXPECT_FALSE(c.login(kOperator, kPassword).success());
}

TEST_F(SessionTest, RestoreWithTheRememberTokenRotatesIt) {
    BackendClient c = client();
    const HttpReply in = c.login(kCashier, kPassword, QStringLiteral("dev-restore"));
    const QString token = in.json.value("remember_token").toString();
    ASSERT_FALSE(token.isEmpty());

    // No cookie is sent, so the token and the device alone must be enough to get a session.
    const HttpReply r = restore(c, token, QStringLiteral("dev-restore"));
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_TRUE(r.success());
    EXPECT_EQ(r.json.value("user_type").toString(), "employee");
    const QString next = r.json.value("remember_token").toString();
    EXPECT_EQ(next.size(), 64);
    EXPECT_NE(next, token);
    const QString cookie = r.sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());
    // The restored session has a cookie of its own and does not continue the one from the sign-in.
    EXPECT_NE(cookie, in.sessionCookie());
    const HttpReply me = authMe(c, cookie);
    EXPECT_EQ(me.json.value("logged_in"), QJsonValue(true));
    EXPECT_EQ(me.json.value("role_slug").toString(), "cashier");

    // The old token is spent; the new one works once in turn.
    const HttpReply spent = restore(c, token, QStringLiteral("dev-restore"));
    EXPECT_EQ(spent.status, 401);
    EXPECT_FALSE(spent.success());
    // Either wording will do: a spent token may be called invalid or expired.
    EXPECT_TRUE(spent.error().contains(QStringLiteral("invalide")) || spent.error().contains(QStringLiteral("expir")));
    // This comes after the spent token was tried again, so it also shows that such an attempt does
    // not take the new token away.
    EXPECT_TRUE(restore(c, next, QStringLiteral("dev-restore")).success());
}

TEST_F(SessionTest, RestoreRefusesATokenFromAnotherDeviceOrMismatchedHeaders) {
    BackendClient c = client();
    const QString token = c.login(kCashier, kPassword, QStringLiteral("dev-home")).json.value("remember_token").toString();
    ASSERT_FALSE(token.isEmpty());

    // The token itself is right and only the device differs, so the refusal must rest on the
    // device the token was issued for.
    const HttpReply stolen = restore(c, token, QStringLiteral("dev-elsewhere"));
    EXPECT_EQ(stolen.status, 401);
    EXPECT_FALSE(stolen.success());
    EXPECT_TRUE(stolen.sessionCookie().isEmpty());
    EXPECT_TRUE(stolen.error().contains(QStringLiteral("invalide")));

    // An empty device must not be taken as "any device".
    EXPECT_EQ(restore(c, token, QString()).status, 401);
    // Here the header names the right device and the body another one. The request must be refused
    // although one of the two would fit.
    const HttpReply mismatch =
        c.post(QStringLiteral("session-restore"), {{"remember_token", token}, {"device_id", "dev-other"}}, {},
               {{"X-Corvanta-Remember", token.toUtf8()}, {"X-Corvanta-Device", "dev-home"}});
    EXPECT_EQ(mismatch.status, 401);
    // A token of the right length that was never issued, followed by a request that carries none
    // at all; both give 401.
    EXPECT_EQ(restore(c, QStringLiteral("f").repeated(64), QStringLiteral("dev-home")).status, 401);
    EXPECT_EQ(c.post(QStringLiteral("session-restore"), {}).status, 401);

    // A refused attempt from elsewhere does not spend the device's own token.
    EXPECT_TRUE(restore(c, token, QStringLiteral("dev-home")).success());
}

TEST_F(SessionTest, SignOutEndsTheSessionAndRevokesTheToken) {
    BackendClient c = client();
    const HttpReply in = c.login(kManager, kPassword, QStringLiteral("dev-out"));
    const QString cookie = in.sessionCookie();
    const QString token = in.json.value("remember_token").toString();
    // Checked first, because a session that was never alive would let the checks after signing out
    // pass for nothing.
    ASSERT_EQ(authMe(c, cookie).json.value("logged_in"), QJsonValue(true));

    const HttpReply out = c.post(QStringLiteral("logout"), {{"remember_token", token}}, cookie,
                                 {{"X-Corvanta-Remember", token.toUtf8()}});
    EXPECT_EQ(out.status, 200);
    EXPECT_TRUE(out.success());
    // A lifetime of zero tells the client to drop its cookie at once; that the server has ended
    // the session as well is checked next.
    EXPECT_TRUE(out.setCookie.contains("Max-Age=0"));

    EXPECT_EQ(authMe(c, cookie).json.value("logged_in"), QJsonValue(false));
    // auth-me answers 200 with "logged_in" false for a dead session, while an endpoint that needs
    // one answers 401.
    EXPECT_EQ(c.get(QStringLiteral("parametres-entreprise"), {}, cookie).status, 401);
    // The token was sent along with the sign-out, so it must be gone too, or the session could be
    // brought straight back.
    EXPECT_EQ(restore(c, token, QStringLiteral("dev-out")).status, 401);

    // Signing out without anything held still answers success.
    EXPECT_TRUE(c.post(QStringLiteral("logout"), {}).success());
}

TEST_F(SessionTest, SignOutWithOnlyTheTokenRevokesIt) {
    BackendClient c = client();
    const QString token = c.login(kManager, kPassword, QStringLiteral("dev-lost-cookie")).json.value("remember_token").toString();
    // No cookie and no header are sent: the token in the body is enough to have itself revoked.
    EXPECT_TRUE(c.post(QStringLiteral("logout"), {{"remember_token", token}}).success());
    EXPECT_EQ(restore(c, token, QStringLiteral("dev-lost-cookie")).status, 401);
}

TEST_F(SessionTest, DeviceRegistrationKeepsAValidTokenAndIssuesOneOtherwise) {
    BackendClient c = client();
    const HttpReply in = c.login(kManager, kPassword, QStringLiteral("dev-reg"));
    const QString cookie = in.sessionCookie();
    const QString token = in.json.value("remember_token").toString();
    const QJsonObject body{{"action", "register_device"}, {"device_id", "dev-reg"}, {"platform", "desktop"},
                           {"device_type", "Corvanta Desktop"}};

    // The header shows that the device already holds a valid token, so the answer must not contain
    // another one.
    const HttpReply kept = c.post(QStringLiteral("profil"), body, cookie, {{"X-Corvanta-Remember", token.toUtf8()}});
    EXPECT_EQ(kept.status, 200);
    EXPECT_TRUE(kept.success());
    EXPECT_FALSE(kept.json.contains("remember_token"));

    // The same request without the header counts as a device without a token, and a new one is
    // issued.
    const HttpReply issued = c.post(QStringLiteral("profil"), body, cookie);
    ASSERT_TRUE(issued.success());
    const QString fresh = issued.json.value("remember_token").toString();
    EXPECT_EQ(fresh.size(), 64);
    // Restoring with the new token proves that it is stored and tied to the device named in the
    // body.
    EXPECT_TRUE(restore(c, fresh, QStringLiteral("dev-reg")).success());

    // Registration needs a session, hence 401 without the cookie; with the cookie but no device id
    // the request itself is incomplete, hence 422.
    EXPECT_EQ(c.post(QStringLiteral("profil"), body).status, 401);
    EXPECT_EQ(c.post(QStringLiteral("profil"), {{"action", "register_device"}}, cookie).status, 422);
}

TEST_F(SessionTest, SecretsAreStoredOnlyAsDigests) {
    BackendClient c = client();
    const HttpReply in = c.login(kManager, kPassword, QStringLiteral("dev-store"));
    // sessionCookie() gives name and value together. The name is cut off, because the search below
    // has to look for the bare session value: with the name in front it could never be found.
    const QString session = in.sessionCookie().mid(QStringLiteral("PHPSESSID=").size());
    const QString token = in.json.value("remember_token").toString();
    ASSERT_FALSE(session.isEmpty());
    QByteArray stored;
    // The pattern also takes in the files SQLite keeps beside the database, such as the
    // write-ahead log, where recent writes may still lie.
    for (const QString& name : QDir(backend->dataDir()).entryList({QStringLiteral("backend.sqlite*")}, QDir::Files)) {
        QFile f(QDir(backend->dataDir()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        stored += f.readAll();
    }
    ASSERT_FALSE(stored.isEmpty());
    // Finding the digest's marker shows that the bytes read do hold the password records, which
    // gives the searches for plain text below their meaning.
    EXPECT_TRUE(stored.contains("pbkdf2_sha256$"));
    EXPECT_FALSE(stored.contains(kPassword.toUtf8()));
    EXPECT_FALSE(stored.contains(kOperatorPassword.toUtf8()));
    EXPECT_FALSE(stored.contains(session.toLatin1()));
    EXPECT_FALSE(stored.contains(token.toLatin1()));
}

TEST(SessionLifetime, AnExpiredSessionIsRestoredWithTheToken) {
    // Needs its own process: the lifetime is set to 600 seconds, and the clock can be moved
    // without touching the shared backend.
    BackendProcess backend({QStringLiteral("--enable-faults"), QStringLiteral("--session-ttl"), QStringLiteral("600")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BackendClient c(backend.port());
    const HttpReply in = c.login(kManager, kPassword, QStringLiteral("dev-ttl"));
    const QString cookie = in.sessionCookie();
    // The lifetime is idle time: a use near its end renews it.
    ASSERT_EQ(c.moveClock(590).status, 200);
    EXPECT_EQ(authMe(c, cookie).json.value("logged_in"), QJsonValue(true));
    // By now 1180 seconds have passed since the sign-in, well over 600, but only 590 since the
    // last use, so the session is still alive.
    ASSERT_EQ(c.moveClock(590).status, 200);
    EXPECT_EQ(authMe(c, cookie).json.value("logged_in"), QJsonValue(true));
    // One second over the lifetime, counted from the last use.
    ASSERT_EQ(c.moveClock(601).status, 200);
    const HttpReply me = authMe(c, cookie);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.json.value("logged_in"), QJsonValue(false));
    EXPECT_EQ(c.get(QStringLiteral("global-search"), {{"q", "caf"}}, cookie).status, 401);

    // The expired cookie is sent along and must not stand in the way. The remember token outlives
    // the session, so it still brings a new one.
    const HttpReply r = restore(c, in.json.value("remember_token").toString(), QStringLiteral("dev-ttl"), cookie);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    EXPECT_EQ(authMe(c, r.sessionCookie()).json.value("logged_in"), QJsonValue(true));
}

TEST(DemoPasswords, ComeFromTheEnvironmentAndAreNotPrinted) {
    // Starts from the environment of the test itself, so the process finds all it normally needs,
    // with just the one variable added.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANTA_TEST_BACKEND_DEMO_PASSWORD"), QStringLiteral("Zebra-Quartz-41"));
    BackendProcess backend({}, env);
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString printed = backend.output();
    EXPECT_FALSE(printed.contains(QStringLiteral("Zebra-Quartz-41")));
    // The account's address is printed, so the check above did not pass merely because nothing was
    // printed.
    EXPECT_TRUE(printed.contains(kManager));
    // The operator keeps its documented default, which is printed.
    EXPECT_TRUE(printed.contains(kOperatorPassword));
    BackendClient c(backend.port());
    // The password from the environment replaces the default and does not stand beside it, so the
    // next line expects the default to be refused.
    EXPECT_TRUE(c.login(kManager, QStringLiteral("Zebra-Quartz-41")).success());
    EXPECT_FALSE(c.login(kManager, kPassword).success());
}

} // namespace
