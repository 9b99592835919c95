// Sign-in, session check, restore, sign-out and identity against the fake backend.
#include "api_fixture.h"

#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
using S = SecureSessionStorage;

// Builds a signed-in answer for the identity read. Each key in extra replaces the whole default
// value, since QJsonObject::insert overwrites: identity({{"employee_id", 77}}) changes 34 to 77
// and keeps the rest, while a permissions object given there is not merged with the default two
// rights.
QJsonObject identity(QJsonObject extra = {}) {
    QJsonObject o{{"logged_in", true},
                  {"user_type", "employee"},
                  {"enterprise_name", "Boutique Lumière"},
                  {"enterprise_id", 12},
                  {"employee_id", 34},
                  {"role_slug", "manager"},
                  {"can_manage_roles", false},
                  {"permissions", QJsonObject{{"sales.view", true}, {"pos.access", 1}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

// success is inserted last, so it wins over a success key in the object passed in. Refusals are
// therefore built with FakeResponse::json directly.
FakeResponse ok(QJsonObject o = {}) {
    o.insert("success", true);
    return FakeResponse::json(o);
}

// At namespace level because a Qt message handler is a plain function pointer and cannot carry
// state. It outlives a test, so the test that reads it clears it first.
QStringList messages;
// Keeps the text of each message and does not pass it on to the handler it replaced, so nothing is
// printed while it is installed.
void capture(QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; }
} // namespace

// Turns the client's callback calls into plain return values, so that a test reads as a sequence:
// script the backend, call, then look at the recorded requests, the client's fields and the stored
// secrets. A boolean call that gives no result reads as false, and a sign-in without one as an
// empty ApiLoginResult.
class SessionFlowTest : public ApiFixture {
protected:
    // Scripts the answers for a full tenant check: identity, enterprise settings, unread count and
    // device registration. The currency symbol has spaces around it and the unread count is text
    // on purpose, as the client has to trim one and convert the other. A test that needs another
    // answer for one of these paths sets it after this call, since the later script for a path is
    // the one that counts.
    void scriptTenantBackend() {
        backend.on("GET", "/api/auth-me.php", FakeResponse::json(identity()));
        backend.on("GET", "/api/parametres-entreprise.php",
                   ok({{"data", QJsonObject{{"name", "Boutique Lumière"}, {"logo_url", "storage/uploads/l.png"},
                                            {"currency_code", "USD"}, {"currency_symbol", " $ "}}}}));
        backend.on("GET", "/api/notifications-crud.php", ok({{"data", QJsonObject{{"unread", "7"}}}}));
        backend.on("POST", "/api/profil.php", ok());
    }
    // check() is the start-up path and refresh() the one for a running session. They differ when
    // the identity cannot be read: with a 502 page, refresh() gives true and check() gives false.
    bool check() { return awaitResult<bool>([&](auto cb) { api().checkSession(&receiver, cb); }).value_or(false); }
    bool refresh() { return awaitResult<bool>([&](auto cb) { api().refreshPermissions(&receiver, cb); }).value_or(false); }
    // Both codes are null by default, and a code that is not given must be absent from the body
    // rather than sent empty.
    ApiLoginResult login(const QString& code = {}, const QString& totp = {}) {
        return awaitResult<ApiLoginResult>([&](auto cb) {
                   api().login("ana@shop.example", "s3cret!", {code, totp}, &receiver, cb);
               })
            .value_or(ApiLoginResult{});
    }
    // ASSERT_TRUE needs a void function and returns only from this helper. If sign-out never
    // finishes, the failure is recorded but the calling test goes on.
    void logout() { ASSERT_TRUE(awaitDone([&](auto cb) { api().logout(&receiver, cb); })); }
};

// Follows one sign-in from both sides: what the backend received, then what the client kept in
// memory and in the secret store.
TEST_F(SessionFlowTest, SignInSendsItsBodyAndKeepsCookieTokenAndLanguage) {
    backend.on("POST", "/api/login.php",
               ok({{"remember_token", "rt-1"}, {"locale", "en_US"}, {"user_type", "employee"}, {"role_slug", "cashier"},
                   {"shop_assignment_warning", true}, {"shop_assignment_message", "Aucune boutique"}})
                   .withHeader("Set-Cookie", "PHPSESSID=s1; path=/; HttpOnly"));
    const ApiLoginResult r = login();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.userType, QString("employee"));
    EXPECT_EQ(r.roleSlug, QString("cashier"));
    EXPECT_TRUE(r.shopAssignmentWarning);
    EXPECT_EQ(r.shopAssignmentMessage, QString("Aucune boutique"));

    // Nothing was held before this sign-in, so the request must go out without a cookie.
    const RecordedRequest req = backend.last();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/api/login.php");
    EXPECT_EQ(req.header("content-type"), "application/json; charset=utf-8");
    EXPECT_TRUE(req.header("cookie").isEmpty());
    // The id is generated by the client, so only its shape can be checked here. The value read
    // back from the preferences is then expected in the body, which shows that the id sent is the
    // one that was saved.
    const QString deviceId = Preferences::instance().getString("corvanta_device_id").value_or("");
    EXPECT_TRUE(QRegularExpression("^cv-[0-9]+-[0-9]+$").match(deviceId).hasMatch()) << deviceId.toStdString();
    // The whole object is compared, so an extra key such as an empty code or totp would fail too.
    // The locale sent is fr_FR, the one in force before the answer; the en_US of the answer
    // applies only afterwards.
    EXPECT_EQ(req.json(), (QJsonObject{{"email", "ana@shop.example"}, {"password", "s3cret!"}, {"locale", "fr_FR"},
                                       {"device_id", deviceId}, {"platform", "desktop"},
                                       {"device_type", "Corvanta Desktop"}, {"client", "mobile"}}));

    // Only the name=value pair is kept: path and HttpOnly are cut from the Set-Cookie line. Memory
    // and store are checked apart, because a value held only in memory would be lost at the next
    // start.
    EXPECT_EQ(api().cookie(), QString("PHPSESSID=s1"));
    EXPECT_EQ(api().rememberToken(), QString("rt-1"));
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=s1"));
    EXPECT_EQ(storedSecret(S::apiRememberTokenKey), QString("rt-1"));
    EXPECT_EQ(LocaleController::instance().apiLocaleCode(), "en_US");
    // Sign-in itself does not set the identity: its caller does.
    EXPECT_FALSE(api().userType.has_value());
}

// The pending sign-in is tied to the session opened by the first answer. If that cookie were
// dropped because success is false, the code would arrive in a session that knows nothing of it.
TEST_F(SessionFlowTest, SecondFactorCarriesTheFirstCookieAndOnlyGivenCodes) {
    backend.onSequence("POST", "/api/login.php",
                       {FakeResponse::json(QJsonObject{{"success", false}, {"requires_otp", true}, {"email", "a@b.c"}})
                            .withHeader("Set-Cookie", "PHPSESSID=pending; path=/"),
                        ok({{"remember_token", "rt-2"}})});
    const ApiLoginResult first = login();
    EXPECT_FALSE(first.success);
    EXPECT_TRUE(first.requiresOtp);
    EXPECT_FALSE(first.requiresTotp);
    EXPECT_EQ(api().cookie(), QString("PHPSESSID=pending")); // kept although the answer refused

    // The second answer sets no cookie, so the one checked below can only come from the first
    // step.
    const ApiLoginResult second = login("123456");
    EXPECT_TRUE(second.success);
    const RecordedRequest req = backend.last();
    EXPECT_EQ(req.header("cookie"), "PHPSESSID=pending");
    EXPECT_EQ(req.json().value("code").toString(), "123456");
    EXPECT_FALSE(req.json().contains("totp"));
    // The first request had no code to give and must not have the key at all, not even with an
    // empty value.
    EXPECT_FALSE(backend.requestsTo("/api/login.php").first().json().contains("code"));
}

// Only PHPSESSID matters to the client. The second case has a comma inside its expires date, which
// must not be taken for the start of another cookie. The fourth sets only lang, so the session
// from the second case is still there.
TEST_F(SessionFlowTest, SeveralSetCookieLinesArePickedApart) {
    // In order: each answer acts on the session the one before left.
    const std::pair<QList<QByteArray>, std::optional<QString>> cases[] = {
        {{"lang=fr; path=/", "PHPSESSID=two; path=/; HttpOnly"}, "PHPSESSID=two"},
        {{"PHPSESSID=one; expires=Wed, 21 Oct 2099 07:28:00 GMT", "b=2"}, "PHPSESSID=one"},
        {{"PHPSESSID=evil; Domain=evil.example; path=/"}, "PHPSESSID=one"}, // another domain's cookie is ignored
        {{"lang=en; path=/"}, "PHPSESSID=one"},
        {{"PHPSESSID=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; path=/"}, std::nullopt}, // expired: session over
    };
    for (const auto& [lines, expected] : cases) {
        // withHeader changes the response in place, and each call has to add a line, not replace
        // the one before: in the second case PHPSESSID comes first and would be lost behind b=2.
        FakeResponse r = ok();
        for (const QByteArray& l : lines) r.withHeader("Set-Cookie", l);
        // The session is not reset between cases. The third and fourth expect PHPSESSID=one only
        // because the second left it, so the order of the table matters.
        backend.on("POST", "/api/login.php", r);
        login();
        EXPECT_EQ(api().cookie(), expected);
    }
}

// An answer that is not JSON gives the fixed network error, and its cookie is not taken. This is
// unlike a refusal in readable JSON, whose cookie is kept for the second factor.
TEST_F(SessionFlowTest, SignInFailuresGiveTheFixedRecord) {
    backend.on("POST", "/api/login.php",
               FakeResponse::raw("<html>maintenance</html>", "text/html", 503).withHeader("Set-Cookie", "PHPSESSID=x"));
    ApiLoginResult r = login();
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Erreur réseau. Réessayez."));
    EXPECT_FALSE(r.requiresOtp || r.requiresTotp || r.shopAssignmentWarning);
    EXPECT_FALSE(api().cookie().has_value());

    // A readable refusal passes on the backend's own error and message, even with status 401.
    backend.on("POST", "/api/login.php",
               FakeResponse::json(QJsonObject{{"success", false}, {"error", "Identifiants invalides"}, {"message", "m"}}, 401));
    r = login();
    EXPECT_EQ(r.error, QString("Identifiants invalides"));
    EXPECT_EQ(r.message, QString("m"));
}

// With neither cookie nor token there is no session to ask about, so the check answers false
// without using the network.
TEST_F(SessionFlowTest, CheckWithoutAnyStoredValueSendsNothing) {
    EXPECT_FALSE(check());
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The check answers once identity and enterprise are read. The unread count and the device
// registration are not part of its result, so they have to be waited for before their effects can
// be checked.
TEST_F(SessionFlowTest, TenantCheckFillsIdentityEnterpriseAndRegistersTheDevice) {
    withStoredCookie("PHPSESSID=abc");
    storeSecret(S::apiRememberTokenKey, "rt-9");
    scriptTenantBackend();
    EXPECT_TRUE(check());
    // The unread count and the device registration follow the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/profil.php") == 1; }, 5000));
    // Waits on the field and not on the request: the backend has recorded the request before the
    // client has read the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return api().unreadNotificationCount == 7; }, 5000));

    // value(0) gives an empty record when no such request came, so the expectations below fail
    // normally where first() on an empty list would assert.
    const RecordedRequest me = backend.requestsTo("/api/auth-me.php").value(0);
    EXPECT_EQ(me.header("accept"), "application/json");
    EXPECT_EQ(me.header("cookie"), "PHPSESSID=abc");
    EXPECT_EQ(me.header("x-corvanta-remember"), "rt-9");
    const RecordedRequest settings = backend.requestsTo("/api/parametres-entreprise.php").value(0);
    EXPECT_EQ(settings.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(settings.header("cookie"), "PHPSESSID=abc");
    const RecordedRequest unread = backend.requestsTo("/api/notifications-crud.php").value(0);
    EXPECT_EQ(unread.queryValue("unread_count"), "1");
    const RecordedRequest device = backend.requestsTo("/api/profil.php").value(0);
    EXPECT_EQ(device.header("x-corvanta-remember"), "rt-9");
    // ensureDeviceId() must give the id already sent, not a new one; otherwise this comparison
    // fails.
    EXPECT_EQ(device.json(), (QJsonObject{{"action", "register_device"}, {"device_id", api().ensureDeviceId()},
                                          {"platform", "desktop"}, {"device_type", "Corvanta Desktop"}}));
    // None of the requests of a normal check carries the device header. It goes with the session
    // restore, which proves the device along with the token.
    for (const auto& r : backend.requests()) EXPECT_TRUE(r.header("x-corvanta-device").isEmpty()) << r.path.toStdString();

    EXPECT_EQ(api().userType, QString("employee"));
    EXPECT_EQ(api().enterpriseName, QString("Boutique Lumière"));
    EXPECT_EQ(api().enterpriseId, 12);
    EXPECT_EQ(api().employeeId, 34);
    EXPECT_EQ(api().roleSlug, QString("manager"));
    EXPECT_EQ(api().enterpriseLogoUrl, QString("storage/uploads/l.png"));
    // The backend sent " $ "; the spaces are trimmed before the symbol is kept.
    EXPECT_EQ(api().currencySymbol, "$");
    EXPECT_EQ(api().unreadNotificationCount, 7);
    // A right is granted by true as well as by the number 1. settings.view is not in the map, and
    // a missing key means no.
    EXPECT_TRUE(api().hasPermission("sales.view"));
    EXPECT_TRUE(api().hasPermission("pos.access"));
    EXPECT_FALSE(api().hasPermission("settings.view"));
    EXPECT_EQ(storedSecret(S::apiUserTypeKey), QString("employee"));
}

// Status and body must both agree. The first answer says success but has status 500, the second
// has a good status but success false, and either one fails the check. No device is registered for
// a session that was not opened.
TEST_F(SessionFlowTest, TenantCheckFailsOnARefusedEnterpriseRead) {
    withStoredCookie();
    scriptTenantBackend();
    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(QJsonObject{{"success", true}}, 500));
    EXPECT_FALSE(check());
    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(QJsonObject{{"success", false}}));
    EXPECT_FALSE(check());
    EXPECT_EQ(backend.countOf("/api/profil.php"), 0);
}

TEST_F(SessionFlowTest, KnownTenantUserReadsTheEnterpriseBesideTheIdentity) {
    // Signed in as a tenant's employee: the check does not wait on the identity
    // before asking for the enterprise.
    backend.on("POST", "/api/login.php",
               ok({{"user_type", "employee"}}).withHeader("Set-Cookie", "PHPSESSID=s1; path=/; HttpOnly"));
    ASSERT_TRUE(login().success);
    scriptTenantBackend();
    // Set after scriptTenantBackend() so that it replaces the immediate answer. The 300 ms delay
    // leaves a gap in which the enterprise request has to arrive if the two reads run side by
    // side.
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(identity()).after(300));
    bool done = false, opened = false;
    api().checkSession(&receiver, [&](bool ok) {
        done = true;
        opened = ok;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/parametres-entreprise.php") == 1; }, 5000));
    // The enterprise read is in but the identity is still held back, so the check must not have
    // answered yet.
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_TRUE(opened);
    EXPECT_EQ(api().enterpriseName, QString("Boutique Lumière"));

    // An early read refused (the identity check renewed the session meanwhile)
    // is asked again once the identity is settled, with the renewed session.
    backend.on("GET", "/api/auth-me.php",
               FakeResponse::json(identity()).after(200).withHeader("Set-Cookie", "PHPSESSID=s2; path=/; HttpOnly"));
    // Answers by the cookie of each request. The early read still carries s1 and gets 401; the
    // identity answer then sets s2, and the second read is accepted. The new name, Boutique
    // Soleil, shows that the accepted answer is the one applied.
    backend.on("GET", "/api/parametres-entreprise.php", [](const RecordedRequest& r) {
        if (r.header("cookie") != "PHPSESSID=s2") return FakeResponse::json(QJsonObject{{"success", false}}, 401);
        return ok({{"data", QJsonObject{{"name", "Boutique Soleil"}}}});
    });
    EXPECT_TRUE(check());
    EXPECT_EQ(api().enterpriseName, QString("Boutique Soleil"));
    // One read from the first check and two from the second: the early one that was refused and
    // the one with the renewed session.
    EXPECT_EQ(backend.countOf("/api/parametres-entreprise.php"), 3);
}

// A platform user belongs to no enterprise, so the check reads the platform profile in place of
// the enterprise settings and takes the language from it: tr_TR here.
TEST_F(SessionFlowTest, PlatformUserCheckSyncsLanguageAndNeedsAConfirmedSession) {
    withStoredCookie();
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(identity({{"user_type", "platform_user"}})));
    backend.on("GET", "/api/platform-profile.php", ok({{"data", QJsonObject{{"user", QJsonObject{{"locale", "tr_TR"}}}}}}));
    backend.on("POST", "/api/platform-profile.php", ok());
    EXPECT_TRUE(check());
    EXPECT_TRUE(api().isPlatformUser());
    EXPECT_EQ(LocaleController::instance().apiLocaleCode(), "tr_TR");
    // Two requests to the same path: the profile read, then the device registration, which is
    // posted there and not to profil.php. value(1) below is that second one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requestsTo("/api/platform-profile.php").size() == 2; }, 5000));
    EXPECT_EQ(backend.requestsTo("/api/platform-profile.php").value(1).json().value("device_type").toString(),
              "Corvanta Super Admin");
    EXPECT_EQ(backend.countOf("/api/parametres-entreprise.php"), 0);

    // An unreachable identity read keeps a running session but lets nobody in at start-up.
    backend.on("GET", "/api/auth-me.php", FakeResponse::raw("<html>502</html>", "text/html", 502));
    EXPECT_TRUE(refresh());
    EXPECT_FALSE(check());
}

// Only what reached the store can survive here: the restarted client has to send the cookie and
// the token it was given before.
TEST_F(SessionFlowTest, SessionSurvivesARestartOfTheClient) {
    backend.on("POST", "/api/login.php", ok({{"remember_token", "rt-r"}}).withHeader("Set-Cookie", "PHPSESSID=live"));
    ASSERT_TRUE(login().success);
    api().applyLoginIdentity(QString("employee"), QString("cashier"));
    QTest::qWait(20); // the identity write is not awaited by its caller
    restartClient();
    scriptTenantBackend();
    // The store is read on first need, not when the client is made. If the cookie were already
    // loaded, the check below would not prove that it was read back.
    EXPECT_FALSE(api().cookieLoaded());
    EXPECT_TRUE(check());
    EXPECT_EQ(backend.requestsTo("/api/auth-me.php").value(0).header("cookie"), "PHPSESSID=live");
    EXPECT_EQ(backend.requestsTo("/api/auth-me.php").value(0).header("x-corvanta-remember"), "rt-r");
}

// Follows the whole restore: the identity read says not logged in, the token is exchanged for a
// new session, and the identity is read again with the new cookie and token. The caller sees one
// call that gives true.
TEST_F(SessionFlowTest, ExpiredSessionIsRestoredWithTokenAndDeviceId) {
    withStoredCookie("PHPSESSID=old");
    storeSecret(S::apiRememberTokenKey, "rt-old");
    backend.onSequence("GET", "/api/auth-me.php",
                       {FakeResponse::json(QJsonObject{{"logged_in", false}}), FakeResponse::json(identity())});
    backend.on("POST", "/api/session-restore.php",
               ok({{"remember_token", "rt-new"}, {"user_type", "employee"}}).withHeader("Set-Cookie", "PHPSESSID=new; path=/"));
    EXPECT_TRUE(refresh());

    const RecordedRequest restore = backend.requestsTo("/api/session-restore.php").value(0);
    const QString deviceId = api().ensureDeviceId();
    EXPECT_EQ(restore.header("x-corvanta-remember"), "rt-old");
    EXPECT_EQ(restore.header("x-corvanta-device"), deviceId.toUtf8());
    EXPECT_EQ(restore.header("accept"), "application/json");
    EXPECT_EQ(restore.header("content-type"), "application/json; charset=utf-8");
    // The old cookie still goes with the restore; it is replaced only when the answer brings a new
    // one.
    EXPECT_EQ(restore.header("cookie"), "PHPSESSID=old");
    EXPECT_EQ(restore.json(), (QJsonObject{{"remember_token", "rt-old"}, {"device_id", deviceId}}));
    const auto me = backend.requestsTo("/api/auth-me.php");
    // An ASSERT, because me[1] below must exist. The second read must already carry both new
    // values; with the old ones it would ask about the session that had ended.
    ASSERT_EQ(me.size(), 2);
    EXPECT_EQ(me[1].header("cookie"), "PHPSESSID=new");
    EXPECT_EQ(me[1].header("x-corvanta-remember"), "rt-new");
    EXPECT_EQ(storedSecret(S::apiRememberTokenKey), QString("rt-new"));
    EXPECT_EQ(storedSecret(S::apiCookieKey), QString("PHPSESSID=new"));
    EXPECT_EQ(api().enterpriseId, 12);
}

// The first identity read goes out with no cookie and still leads to a restore, as the token alone
// is enough. The employee id is 77, not the default 34, so it can only come from the read after
// the restore.
TEST_F(SessionFlowTest, OnlyATokenHeldStillRestores) {
    storeSecret(S::apiRememberTokenKey, "rt-only");
    backend.onSequence("GET", "/api/auth-me.php",
                       {FakeResponse::json(QJsonObject{{"logged_in", false}}), FakeResponse::json(identity({{"employee_id", 77}}))});
    backend.on("POST", "/api/session-restore.php", ok().withHeader("Set-Cookie", "PHPSESSID=r1"));
    EXPECT_TRUE(refresh());
    EXPECT_TRUE(backend.requestsTo("/api/auth-me.php").value(0).header("cookie").isEmpty());
    EXPECT_EQ(api().employeeId, 77);
    EXPECT_EQ(api().rememberToken(), QString("rt-only")); // no new token given: the old one stays
}

// The token goes when the backend rejects it: a 401, or an error text saying that it is expired or
// invalid. In the other cases the answer says nothing about the token, and erasing it would force
// a new sign-in after a passing failure. The refresh itself fails in every case.
TEST_F(SessionFlowTest, RefusedRestoresEraseTheTokenOnlyWhenItIsBad) {
    struct Case {
        FakeResponse answer;
        bool tokenKept;
    };
    const Case cases[] = {
        {FakeResponse::json(QJsonObject{{"success", false}}, 401), false},
        {FakeResponse::json(QJsonObject{{"success", false}, {"error", "Jeton expiré"}}), false},
        {FakeResponse::json(QJsonObject{{"success", false}, {"error", "Jeton invalide"}}), false},
        {FakeResponse::json(QJsonObject{{"success", false}, {"error", "Service indisponible"}}), true},
        {FakeResponse::json(QJsonObject{{"success", false}}), true},
        {FakeResponse::raw("<html>error</html>", "text/html", 200), true},
        {FakeResponse::json(QJsonObject{{"success", false}}, 500), true},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh environment, so that a token kept or erased by one cannot
        // affect the next. The token is stored after the reset and before the client's first read.
        resetTestEnvironment();
        useBase(backend.baseUrl().toString());
        storeSecret(S::apiRememberTokenKey, "rt-x");
        backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{{"logged_in", false}}));
        backend.on("POST", "/api/session-restore.php", c.answer);
        EXPECT_FALSE(refresh()) << c.answer.body.constData();
        // Store and memory must agree. A token erased only in memory would come back at the next
        // start, and one erased only in the store would still be sent by this client.
        EXPECT_EQ(storedSecret(S::apiRememberTokenKey).has_value(), c.tokenKept) << c.answer.body.constData();
        EXPECT_EQ(api().rememberToken().has_value(), c.tokenKept) << c.answer.body.constData();
        // The next check leads to sign-in when the token went.
        if (!c.tokenKept) EXPECT_FALSE(check());
    }
}

TEST_F(SessionFlowTest, IdentityAnswersThatRefuseOrCannotBeRead) {
    withStoredCookie();
    // Refused with 401/403: not signed in; without a token no restore is tried.
    for (int status : {401, 403}) {
        // Only a cookie is stored at this point, so a refusal ends the matter. The count of
        // restores is checked after all three refusals.
        backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{{"error", "unauthorized"}}, status));
        EXPECT_FALSE(refresh()) << status;
    }
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{{"logged_in", false}}));
    EXPECT_FALSE(refresh());
    EXPECT_EQ(backend.countOf("/api/session-restore.php"), 0);

    // With a token a 401 tries the restore first.
    storeSecret(S::apiRememberTokenKey, "rt-401");
    // The running client has already looked in the store and found no token, so a restart is
    // needed for it to see the one just stored.
    restartClient();
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{}, 401));
    backend.on("POST", "/api/session-restore.php", FakeResponse::json(QJsonObject{{"success", false}}, 401));
    EXPECT_FALSE(refresh());
    // The count was 0 before, so this single restore belongs to the 401 above.
    EXPECT_EQ(backend.countOf("/api/session-restore.php"), 1);

    // Unreachable or unreadable: the running session stays (identity unchanged).
    withStoredCookie();
    restartClient();
    // Set by hand as a marker: had one of the answers below cleared or replaced the identity, the
    // name would no longer be Kept.
    api().enterpriseName = QString("Kept");
    // Three ways to be unreadable: a server error, a page that is not JSON, and JSON that breaks
    // off. None of them says that the session is over, so the user is not signed out.
    for (const FakeResponse& r : {FakeResponse::json(QJsonObject{}, 500), FakeResponse::raw("<html/>", "text/html"),
                                  FakeResponse::raw("{broken", "application/json")}) {
        backend.on("GET", "/api/auth-me.php", r);
        EXPECT_TRUE(refresh()) << r.body.constData();
    }
    EXPECT_EQ(api().enterpriseName, QString("Kept"));
    // Nothing is expected to listen on port 1, so the connection itself fails. That is treated
    // like the unreadable answers.
    useBase("http://127.0.0.1:1");
    EXPECT_TRUE(refresh());
}

// The client is the same throughout, so what one answer sets is what the next one may leave in
// place. The order of the steps matters for the ids checked further down.
TEST_F(SessionFlowTest, IdentityIsReadKeyByKey) {
    withStoredCookie();
    auto apply = [&](QJsonObject extra) {
        backend.on("GET", "/api/auth-me.php", FakeResponse::json(identity(extra)));
        return refresh();
    };
    ASSERT_TRUE(apply({{"permissions", QJsonObject{{"sales.view", true}, {"pos.access", 1}, {"stock.view", "1"},
                                                   {"reports.view", false}, {"x", 2}}}}));
    // Of the five keys only two are granted: true and the number 1. The text "1", false and the
    // number 2 are all left out, so an unexpected value never gives a right.
    EXPECT_EQ(api().permissions.keys(), QStringList({"pos.access", "sales.view"}));

    // "[]" is PHP's empty map; a numeric-text log id is fine; nothing else is lost.
    ASSERT_TRUE(apply({{"permissions", QJsonArray{}}, {"impersonation_log_id", "17"}, {"is_impersonating", true},
                       {"impersonator_name", "Op"}, {"enterprise_id", "42"}, {"shop_assignment_warning", true},
                       {"shop_assignment_message", "Sans boutique"}}));
    EXPECT_TRUE(api().permissions.isEmpty());
    EXPECT_TRUE(api().isImpersonating);
    EXPECT_EQ(api().impersonatorName, QString("Op"));
    // The id came as the text "42" and is read as a number.
    EXPECT_EQ(api().enterpriseId, 42);
    EXPECT_EQ(api().shopAssignmentMessage, QString("Sans boutique"));

    // An unusable permissions value grants nothing but keeps the rest of the answer.
    ASSERT_TRUE(apply({{"permissions", "all"}, {"impersonation_log_id", QJsonObject{}}, {"enterprise_id", 4.5},
                       {"employee_id", 0}, {"role_slug", "cashier"}, {"shop_assignment_warning", true},
                       {"shop_assignment_message", ""}}));
    EXPECT_TRUE(api().permissions.isEmpty());
    // A text in place of the map is not read as a permission name or as a grant of everything.
    EXPECT_FALSE(api().hasPermission("all"));
    EXPECT_EQ(api().enterpriseId, 42); // 4.5 is no id: the previous one stays
    EXPECT_EQ(api().employeeId, 34);   // 0 leaves the previous one
    EXPECT_EQ(api().roleSlug, QString("cashier"));
    // The warning is set but its text is empty, and an empty text counts as no message. The one
    // from the answer before must not remain.
    EXPECT_FALSE(api().shopAssignmentMessage.has_value());

    // A platform user gets nothing the map does not grant.
    ASSERT_TRUE(apply({{"user_type", "platform_user"}, {"permissions", QJsonValue::Null}}));
    EXPECT_FALSE(api().hasPermission("dashboard.view"));
}

// Fills the store with more than the session, portal cookie and cart included, to show that
// sign-out empties all of it and not only what it sends to the backend.
TEST_F(SessionFlowTest, SignOutTellsTheBackendAndLeavesNothingBehind) {
    withStoredCookie("PHPSESSID=out");
    storeSecret(S::apiRememberTokenKey, "rt-out");
    storeSecret(S::portalCookieKey, "portal=1");
    storeSecret(S::posCartKey, "{}");
    scriptTenantBackend();
    ASSERT_TRUE(check());
    // Noted before sign-out because the device id must survive it: it names the installation, not
    // the user.
    const QString deviceId = api().ensureDeviceId();
    backend.on("POST", "/api/logout.php", ok());
    logout();

    // The device registration that follows the check may reach the backend after it.
    const RecordedRequest out = backend.requestsTo("/api/logout.php").value(0);
    EXPECT_EQ(out.path, "/api/logout.php");
    EXPECT_EQ(out.header("cookie"), "PHPSESSID=out");
    EXPECT_EQ(out.header("x-corvanta-remember"), "rt-out");
    EXPECT_EQ(out.header("accept"), "application/json");
    EXPECT_EQ(out.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(out.json(), (QJsonObject{{"remember_token", "rt-out"}}));
    for (const QString& key : S::keys()) EXPECT_FALSE(storedSecret(key).has_value()) << key.toStdString();
    EXPECT_FALSE(api().cookie().has_value());
    EXPECT_FALSE(api().rememberToken().has_value());
    EXPECT_FALSE(api().userType.has_value());
    EXPECT_FALSE(api().enterpriseName.has_value());
    EXPECT_TRUE(api().permissions.isEmpty());
    EXPECT_EQ(api().unreadNotificationCount, 0);
    // The check had set "$" from the enterprise; sign-out goes back to the default.
    EXPECT_EQ(api().currencySymbol, "€");
    EXPECT_EQ(api().ensureDeviceId(), deviceId);

    // The erased store is not read back in this process.
    storeSecret(S::apiCookieKey, "PHPSESSID=late");
    // A cookie written to the store after sign-out must not reopen a session. The count of 1 is
    // the identity read from the check before sign-out, so this check sent nothing.
    EXPECT_FALSE(check());
    EXPECT_EQ(backend.countOf("/api/auth-me.php"), 1);
}

TEST_F(SessionFlowTest, AnAnswerArrivingAfterSignOutBringsNothingBack) {
    withStoredCookie("PHPSESSID=first");
    backend.on("GET", "/api/auth-me.php",
               // Held back long enough for the sign-out to finish first, even on a loaded machine.
               FakeResponse::json(identity()).withHeader("Set-Cookie", "PHPSESSID=again").after(1500));
    backend.on("POST", "/api/logout.php", ok());
    // Shared with the callback, which may still run after a failed ASSERT has left the test; a
    // local captured by reference would be gone by then. It stays empty until the refresh answers.
    auto refreshed = std::make_shared<std::optional<bool>>();
    api().refreshPermissions(&receiver, [refreshed](bool v) { *refreshed = v; });
    // The request must have reached the backend before sign-out starts, or there would be no late
    // answer to test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/auth-me.php") == 1; }, 3000));
    logout();
    // Confirms the order the test depends on: sign-out is finished and the refresh is still
    // waiting.
    EXPECT_FALSE(refreshed->has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshed->has_value(); }, 5000));
    // The late answer says logged in and brings a cookie, but it belongs to a session that has
    // ended. The caller gets false, and neither memory nor store takes anything from it.
    EXPECT_EQ(**refreshed, false);
    EXPECT_FALSE(api().cookie().has_value());
    EXPECT_FALSE(storedSecret(S::apiCookieKey).has_value());
    EXPECT_FALSE(api().enterpriseName.has_value());
    EXPECT_TRUE(api().permissions.isEmpty());
}

// The cart alone is no session, so there is nobody to sign out at the backend, yet the cart is
// still erased.
TEST_F(SessionFlowTest, SignOutWithNothingHeldSendsNothingAndFailuresAreIgnored) {
    storeSecret(S::posCartKey, "{}");
    logout();
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(storedSecret(S::posCartKey).has_value());
    // Both count as loaded after sign-out although nothing was held, which keeps the client from
    // reading the store again later.
    EXPECT_TRUE(api().cookieLoaded());
    EXPECT_TRUE(api().rememberTokenLoaded());

    // Now a cookie is held but the backend cannot be reached. Sign-out must still finish and erase
    // it, or a user without a network could not sign out.
    resetTestEnvironment();
    useBase("http://127.0.0.1:1");
    withStoredCookie();
    logout();
    EXPECT_FALSE(storedSecret(S::apiCookieKey).has_value());
}

// A 201 counts as success, and a token that comes with the answer replaces the one held. Neither
// success false nor a 500 whose body claims success is accepted.
TEST_F(SessionFlowTest, DeviceRegistrationNeedsA2xxSuccess) {
    withStoredCookie();
    auto reg = [&] { return awaitResult<bool>([&](auto cb) { api().registerMobileDevice(&receiver, cb); }).value_or(false); };
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}, {"remember_token", "rt-d"}}, 201));
    EXPECT_TRUE(reg());
    EXPECT_EQ(api().rememberToken(), QString("rt-d"));
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", false}}));
    EXPECT_FALSE(reg());
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}, 500));
    EXPECT_FALSE(reg());
}

TEST_F(SessionFlowTest, UnreadCountKeepsTheLastKnownOnFailure) {
    // -1 stands for a call that gave no result, so it cannot be mistaken for a true count of 0.
    auto count = [&] {
        return awaitResult<int>([&](auto cb) { api().refreshUnreadNotificationCount(&receiver, cb); }).value_or(-1);
    };
    api().unreadNotificationCount = 3;
    EXPECT_EQ(count(), 0); // no cookie: nothing sent, the field stays
    EXPECT_EQ(api().unreadNotificationCount, 3);
    EXPECT_TRUE(backend.requests().isEmpty());
    withStoredCookie();
    // The first count already found the store without a cookie, so the client is restarted to read
    // the one stored since.
    restartClient();
    backend.on("GET", "/api/notifications-crud.php", ok({{"data", QJsonObject{{"unread", "7"}}}}));
    EXPECT_EQ(count(), 7);
    EXPECT_EQ(backend.last().header("accept"), "application/json");
    // A count that is present but not a number gives 0. This differs from the next case, where
    // data is not an object at all and the last known 5 is kept.
    backend.on("GET", "/api/notifications-crud.php", ok({{"data", QJsonObject{{"unread", "x"}}}}));
    EXPECT_EQ(count(), 0);
    api().unreadNotificationCount = 5;
    backend.on("GET", "/api/notifications-crud.php", ok({{"data", "nope"}}));
    EXPECT_EQ(count(), 5);
    useBase("http://127.0.0.1:1");
    EXPECT_EQ(count(), 5);
}

// Someone who forgot the password may still have an old session stored. These requests must not
// carry it, so the cookie header is checked to be empty although a cookie is in the store.
TEST_F(SessionFlowTest, PasswordResetRequestsGoWithoutTheSession) {
    withStoredCookie();
    backend.on("POST", "/api/forgot-password.php", ok({{"message", "Code envoyé"}}));
    backend.on("POST", "/api/reset-password.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code invalide"}}));
    auto forgot = awaitResult<ApiActionResult>([&](auto cb) { api().forgotPassword("a@b.c", &receiver, cb); });
    EXPECT_TRUE(forgot->success);
    EXPECT_EQ(forgot->message, QString("Code envoyé"));
    EXPECT_TRUE(backend.last().header("cookie").isEmpty());
    EXPECT_TRUE(backend.last().header("accept").isEmpty());
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"email", "a@b.c"}, {"locale", "fr_FR"}}));

    auto reset = awaitResult<ApiActionResult>(
        [&](auto cb) { api().resetPassword("a@b.c", "123456", "n3w!", "n3w!", &receiver, cb); });
    EXPECT_FALSE(reset->success);
    EXPECT_EQ(reset->error, QString("Code invalide"));
    // The code and both passwords go as they were given, and no locale is sent, unlike in the
    // request for the code.
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"email", "a@b.c"}, {"code", "123456"}, {"new_password", "n3w!"},
                                                  {"confirm_password", "n3w!"}}));
    // An unreadable answer gives the same fixed network error as a failed sign-in.
    backend.on("POST", "/api/forgot-password.php", FakeResponse::raw("<html/>", "text/html"));
    forgot = awaitResult<ApiActionResult>([&](auto cb) { api().forgotPassword("a@b.c", &receiver, cb); });
    EXPECT_EQ(forgot->error, QString("Erreur réseau. Réessayez."));
}

// Shows which arguments leave the earlier value in place: a missing user type and a missing
// currency symbol.
TEST_F(SessionFlowTest, IdentitySwitchAndCurrency) {
    api().applyLoginIdentity(QString("platform_user"), QString("super_admin"));
    EXPECT_TRUE(api().isPlatformUser());
    EXPECT_TRUE(api().canManageRoles);
    EXPECT_EQ(api().roleSlug, QString("super_admin"));
    QTest::qWait(20);
    EXPECT_EQ(storedSecret(S::apiUserTypeKey), QString("platform_user"));
    // Without a user type the previous one stays, so the client is still a platform user.
    api().applyLoginIdentity(std::nullopt, QString("x"));
    EXPECT_TRUE(api().isPlatformUser());

    api().applyEnterpriseCurrency(QString("EUR"), QString("   "));
    EXPECT_EQ(api().currencySymbol, "€");
    api().applyEnterpriseCurrency(QString("TRY"), QString(" ₺ "));
    EXPECT_EQ(api().currencySymbol, "₺");
    // The code changes to USD but no symbol is given, so "₺" from the line before stays: the
    // symbol is not worked out from the code.
    api().applyEnterpriseCurrency(QString("USD"), std::nullopt);
    EXPECT_EQ(api().currencySymbol, "₺");
}

// The password, token and cookie used here contain s3cret or secret, so two substrings are enough
// to find any of them in a message.
TEST_F(SessionFlowTest, SecretsNeverReachTheLog) {
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    backend.on("POST", "/api/login.php", ok({{"remember_token", "rt-secret"}}).withHeader("Set-Cookie", "PHPSESSID=c-secret"));
    // The answers lead through the failing paths too: the refresh finds no session, the restore is
    // refused with 401, and sign-out gets an unreadable 500. Error messages are where a request or
    // its headers could easily be written out.
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{{"logged_in", false}}));
    backend.on("POST", "/api/session-restore.php", FakeResponse::json(QJsonObject{}, 401));
    backend.on("POST", "/api/logout.php", FakeResponse::raw("<html/>", "text/html", 500));
    login();
    refresh();
    logout();
    // Put back before the results are checked, so that messages from later tests go to the usual
    // handler again.
    qInstallMessageHandler(previous);
    for (const QString& m : messages) {
        EXPECT_FALSE(m.contains("secret") || m.contains("s3cret")) << m.toStdString();
    }
}
