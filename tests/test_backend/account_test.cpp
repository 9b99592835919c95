// Account endpoints of the test backend: profile, e-mailed codes, the
// authenticator, password change and reset, sessions and devices, deletion.
#include "support/backend_harness.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMessageAuthenticationCode>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// An independent authenticator: RFC 6238 with SHA-1, 30-second steps, six digits.
QByteArray base32Decode(const QString& text) {
    // The index of a character in this string is its five-bit value: A is 0, Z is 25, 2 is 26 and
    // 7 is 31.
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QByteArray out;
    // Bits already written out stay in the buffer and drift off the left end. Only the lowest
    // "bits" bits still count, and that is at most 12, because no more than 7 are left over when
    // the next 5 arrive.
    quint64 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        // The secret has to be upper case and without padding. For any other character indexOf
        // gives -1, which as an unsigned number would set every bit of the buffer.
        buffer = (buffer << 5) | quint64(alphabet.indexOf(c));
        bits += 5;
        if (bits >= 8) {
            // Takes the oldest eight pending bits. For "ME" the values are 12 and 4, so the buffer
            // is 12 * 32 + 4 = 388 with 10 bits pending; 388 >> 2 is 97, the letter "a", and 2
            // bits remain.
            out.append(char((buffer >> (bits - 8)) & 0xFF));
            bits -= 8;
        }
    }
    // Leftover bits that do not fill a byte are dropped. The 32-character secret expected in these
    // tests leaves none: 160 bits make exactly 20 bytes.
    return out;
}

// Computes the code the user's app would show, without help from the backend. The default step is
// worked out afresh at each call from the current time. Tests that have already used the current
// code pass the step plus one: at second 3000 the step is 100, and the next code belongs to step
// 101.
QString authenticatorCode(const QString& secret, qint64 step = QDateTime::currentSecsSinceEpoch() / 30) {
    QByteArray counter(8, '\0');
    // The counter is hashed as eight bytes with the highest first, so the loop fills it from the
    // end. Step 258 gives six zero bytes, then 1, then 2.
    for (int i = 7; i >= 0; --i, step >>= 8) counter[i] = char(step & 0xFF);
    const QByteArray h = QMessageAuthenticationCode::hash(counter, base32Decode(secret), QCryptographicHash::Sha1);
    // The low four bits of the last hash byte choose where to read. The offset is at most 15, so
    // the four bytes end at index 18 at the latest, inside the 20 bytes of SHA-1.
    const int o = h[h.size() - 1] & 0x0F;
    // The casts to quint8 stop a negative char from spreading its sign into the higher bytes.
    // Masking the first byte with 0x7F leaves a 31-bit number.
    const quint32 v = (quint32(quint8(h[o]) & 0x7F) << 24) | (quint32(quint8(h[o + 1])) << 16) |
                      (quint32(quint8(h[o + 2])) << 8) | quint32(quint8(h[o + 3]));
    // Leading zeros belong to the code: a value of 1234000042 leaves 42, which must be sent as
    // "000042".
    return QStringLiteral("%1").arg(v % 1000000, 6, 10, QLatin1Char('0'));
}

// Reads an e-mailed code from the text the backend process prints. An empty result means that no
// code of this type was printed for this address, which some tests check on purpose. The address
// is escaped for the pattern but the type is not, so a type must not contain characters special to
// regular expressions.
QString lastCode(BackendProcess& backend, const QString& type, const QString& email) {
    const QRegularExpression re(QStringLiteral("Code \"%1\" for %2: (\\d{6})").arg(type, QRegularExpression::escape(email)));
    QString code;
    // Each match overwrites the one before, so the newest code wins when several were sent to the
    // same address.
    for (auto it = re.globalMatch(backend.output()); it.hasNext();) code = it.next().captured(1);
    return code;
}

// Each test gets a backend process of its own, because googletest builds a new fixture for every
// test. That is why these tests can change passwords and addresses or delete accounts without
// putting anything back.
class AccountTest : public ::testing::Test {
protected:
    // The process has to be up before the client is made, since the client needs its port. If it
    // did not start, the assertion leaves SetUp and the test body is not run.
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
    }
    // Fits accounts that get a full session in one step. The owner account first gets a pending
    // session and an e-mailed code, so the tests sign it in with two login calls instead.
    QString signIn(const QString& email, const QString& password = kPassword, const QString& device = QStringLiteral("dev-acc")) {
        return client->login(email, password, device).sessionCookie();
    }
    // Sends both kinds of write to the same endpoint: bodies with an "action" run that action, and
    // bodies without one save profile fields such as the name or e-mail.
    HttpReply profileAction(const QString& cookie, QJsonObject body) {
        return client->post(QStringLiteral("profil"), body, cookie);
    }
    // Members are destroyed in reverse order, so the client goes before the process it talks to.
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
};

TEST_F(AccountTest, ProfileReadShowsTheAccountItsSessionsAndDevices) {
    const QString cookie = signIn(kManager);
    // A second session of the same account, from another device, so that the session list has one
    // entry that is not the current one.
    const QString other = signIn(kManager, kPassword, QStringLiteral("dev-other"));
    // Signing in does not fill the device list. Two device ids have signed in by now, yet just the
    // one registered here is expected further down.
    profileAction(cookie, {{"action", "register_device"}, {"device_id", "dev-acc"}, {"platform", "desktop"},
                           {"device_type", "Corvanta Desktop"}});
    const HttpReply r = client->get(QStringLiteral("profil"), {}, cookie);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    EXPECT_EQ(d.value("employee").toObject().value("email").toString(), kManager);
    EXPECT_EQ(d.value("enterprise").toObject().value("name").toString(), QStringLiteral("Maison Corvanta Démo"));
    EXPECT_EQ(d.value("assigned_shops").toArray().size(), 2);
    EXPECT_EQ(d.value("security_policy").toObject().size(), 6);
    EXPECT_EQ(d.value("role_slug").toString(), "manager");
    EXPECT_EQ(d.value("permissions").toObject().value("pos.access"), QJsonValue(true));
    EXPECT_EQ(d.value("account_delete").toObject().value("scope").toString(), "employee");
    const QJsonArray sessions = d.value("sessions").toArray();
    ASSERT_EQ(sessions.size(), 2);
    int current = 0;
    // Each true counts as 1, so a sum of 1 means that exactly one of the two sessions is marked as
    // the caller's.
    for (const QJsonValue& s : sessions) current += s.toObject().value("is_current").toBool();
    EXPECT_EQ(current, 1);
    ASSERT_EQ(d.value("devices").toArray().size(), 1);

    // Closing the other session signs that one out only.
    qint64 otherId = 0;
    for (const QJsonValue& s : sessions)
        if (!s.toObject().value("is_current").toBool()) otherId = s.toObject().value("id").toInteger();
    EXPECT_TRUE(profileAction(cookie, {{"action", "revoke_session"}, {"session_id", otherId}}).success());
    // A closed session is not an error for this endpoint; it answers with logged_in set to false.
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, other).json.value("logged_in"), QJsonValue(false));
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, cookie).json.value("logged_in"), QJsonValue(true));

    // Removing a device revokes its remember token.
    const QString token = client->login(kManager, kPassword, QStringLiteral("dev-gone")).json.value("remember_token").toString();
    const QString gone = signIn(kManager, kPassword, QStringLiteral("dev-gone"));
    profileAction(gone, {{"action", "register_device"}, {"device_id", "dev-gone"}});
    qint64 deviceId = 0;
    // revoke_device takes the numeric id of the listed row, not the device's own name, so the row
    // is looked up first. The list belongs to the account, so another session of it can see the
    // device.
    for (const QJsonValue& v : client->get(QStringLiteral("profil"), {}, cookie).data().value("devices").toArray())
        if (v.toObject().value("device_id").toString() == u"dev-gone") deviceId = v.toObject().value("id").toInteger();
    ASSERT_GT(deviceId, 0);
    EXPECT_TRUE(profileAction(cookie, {{"action", "revoke_device"}, {"device_id", deviceId}}).success());
    EXPECT_EQ(client->post(QStringLiteral("session-restore"), {{"remember_token", token}, {"device_id", "dev-gone"}}).status, 401);
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, gone).json.value("logged_in"), QJsonValue(false));

    // The owner's deletion would close the whole enterprise.
    const QString pending = client->login(kOwner, kPassword).sessionCookie();
    const QString owner = client->login(kOwner, kPassword, QStringLiteral("dev-test"), backend->lastCodeFor(kOwner), pending)
                              .sessionCookie();
    const QJsonObject deletion = client->get(QStringLiteral("profil"), {}, owner).data().value("account_delete").toObject();
    EXPECT_EQ(deletion.value("scope").toString(), "enterprise");
    EXPECT_FALSE(deletion.value("warnings").toArray().isEmpty());
    EXPECT_EQ(profileAction(cookie, {{"action", "revoke_device"}, {"device_id", 999999}}).status, 404);
}

TEST_F(AccountTest, ChangingTheEmailNeedsACodeSentToTheNewAddress) {
    const QString cookie = signIn(kCashier);
    const QString address = QStringLiteral("ines.moreau@demo.corvanta.test");
    // With neither a code nor a request for one, a new address is refused.
    EXPECT_EQ(profileAction(cookie, {{"email", address}}).status, 422);
    // An address in use elsewhere answers like a free one, but gets no code.
    const HttpReply taken = client->post(QStringLiteral("otp-send"), {{"type", "email_change"}, {"email", kManager}}, cookie);
    EXPECT_EQ(taken.status, 200);
    // The reply gives nothing away, so the proof that no code went out is its absence from the
    // backend's output.
    EXPECT_TRUE(lastCode(*backend, QStringLiteral("email_change"), kManager).isEmpty());
    ASSERT_TRUE(client->post(QStringLiteral("otp-send"), {{"type", "email_change"}, {"email", address}, {"locale", "fr_FR"}}, cookie)
                    .success());
    const QString code = lastCode(*backend, QStringLiteral("email_change"), address);
    ASSERT_EQ(code.size(), 6);
    // Verifying does not use the code up: the same code still saves the profile below.
    EXPECT_TRUE(client->post(QStringLiteral("otp-verify"), {{"type", "email_change"}, {"code", code}, {"email", address}}, cookie)
                    .success());
    // For this type of code the check needs a session. Verifying a password_reset code works
    // without one.
    EXPECT_EQ(client->post(QStringLiteral("otp-verify"), {{"type", "email_change"}, {"code", code}}).status, 401);
    // A code sent for one address does not change the e-mail to another.
    EXPECT_FALSE(profileAction(cookie, {{"email", "someone.else@demo.corvanta.test"}, {"otp_code", code}}).success());
    const HttpReply saved = profileAction(cookie, {{"first_name", "Inès"}, {"last_name", "Moreau-Roux"}, {"email", address},
                                                   {"otp_code", code}});
    ASSERT_TRUE(saved.success()) << saved.body.toStdString();
    // The open session shows the new address at once, without another sign-in.
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, cookie).json.value("email").toString(), address);
    EXPECT_TRUE(client->login(address, kPassword).success());
    EXPECT_FALSE(client->login(kCashier, kPassword).success());
    // A name made of blanks counts as empty.
    EXPECT_EQ(profileAction(cookie, {{"first_name", " "}}).status, 422);
    EXPECT_EQ(profileAction(cookie, {{"avatar_base64", "data:image/png;base64,bm90IGEgcGljdHVyZQ=="}}).status, 422);
}

TEST_F(AccountTest, PasswordChangeNeedsTheCurrentPasswordAndACode) {
    const QString cookie = signIn(kManager);
    const QString elsewhere = signIn(kManager, kPassword, QStringLiteral("dev-elsewhere"));
    const QString newPassword = QStringLiteral("Nouveau-mot-2026");
    // Sends the change from the first session. The calls below start from valid input and spoil
    // one thing at a time: the current password, the confirmation, the length, the code.
    const auto change = [&](const QString& current, const QString& next, const QString& confirm, const QString& code) {
        return profileAction(cookie, {{"action", "change_password"}, {"current_password", current}, {"new_password", next},
                                      {"confirm_password", confirm}, {"otp_code", code}});
    };
    EXPECT_EQ(change(QStringLiteral("wrong"), newPassword, newPassword, {}).status, 422);
    EXPECT_EQ(change(kPassword, newPassword, newPassword + u'x', {}).status, 422);
    EXPECT_EQ(change(kPassword, QStringLiteral("short"), QStringLiteral("short"), {}).status, 422);
    // No password_change code has been asked for yet, so no code can be right here.
    EXPECT_EQ(change(kPassword, newPassword, newPassword, QStringLiteral("000000")).status, 422);
    ASSERT_TRUE(client->post(QStringLiteral("otp-send"), {{"type", "password_change"}}, cookie).success());
    const QString code = lastCode(*backend, QStringLiteral("password_change"), kManager);
    ASSERT_TRUE(change(kPassword, newPassword, newPassword, code).success());

    EXPECT_FALSE(client->login(kManager, kPassword).success());
    EXPECT_TRUE(client->login(kManager, newPassword).success());
    // The session that made the change stays open, while the one on the other device is closed.
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, cookie).json.value("logged_in"), QJsonValue(true));
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, elsewhere).json.value("logged_in"), QJsonValue(false));
    // The code is spent.
    EXPECT_EQ(change(newPassword, kPassword, kPassword, code).status, 422);
}

TEST_F(AccountTest, PasswordResetWithoutASession) {
    // Taken before the reset, to show at the end that the reset also ends remembered sign-ins.
    const QString token = client->login(kCashier, kPassword, QStringLiteral("dev-reset")).json.value("remember_token").toString();
    const HttpReply unknown = client->post(QStringLiteral("forgot-password"), {{"email", "nobody@demo.corvanta.test"}, {"locale", "fr_FR"}});
    const HttpReply known = client->post(QStringLiteral("forgot-password"), {{"email", kCashier}, {"locale", "fr_FR"}});
    ASSERT_TRUE(known.success());
    EXPECT_TRUE(unknown.success());
    // Known and unknown addresses must get the same message, or the form would tell strangers who
    // has an account.
    EXPECT_EQ(unknown.json.value("message"), known.json.value("message"));
    EXPECT_TRUE(lastCode(*backend, QStringLiteral("password_reset"), QStringLiteral("nobody@demo.corvanta.test")).isEmpty());
    const QString code = lastCode(*backend, QStringLiteral("password_reset"), kCashier);
    ASSERT_EQ(code.size(), 6);

    // Picks a code sure to differ from the real one, even in the rare case that the backend drew
    // 999999.
    const QString wrong = code == u"999999" ? QStringLiteral("111111") : QStringLiteral("999999");
    // One wrong guess must not cancel the real code, which is verified next and then used for the
    // reset.
    EXPECT_EQ(client->post(QStringLiteral("otp-verify"), {{"type", "password_reset"}, {"code", wrong}, {"email", kCashier}}).status, 422);
    EXPECT_TRUE(client->post(QStringLiteral("otp-verify"), {{"type", "password_reset"}, {"code", code}, {"email", kCashier}}).success());
    // Fills both password fields with the same value, so a failed confirmation can never be the
    // reason for a refusal.
    const auto reset = [&](const QString& email, const QString& c, const QString& next) {
        return client->post(QStringLiteral("reset-password"),
                            {{"email", email}, {"code", c}, {"new_password", next}, {"confirm_password", next}});
    };
    // The code is bound to the address it was sent to, and this failed try does not spend it.
    EXPECT_EQ(reset(kManager, code, QStringLiteral("Autre-mot-2026")).status, 422); // another user's address
    ASSERT_TRUE(reset(kCashier, code, QStringLiteral("Autre-mot-2026")).success());
    EXPECT_TRUE(client->login(kCashier, QStringLiteral("Autre-mot-2026")).success());
    EXPECT_FALSE(client->login(kCashier, kPassword).success());
    EXPECT_EQ(client->post(QStringLiteral("session-restore"), {{"remember_token", token}, {"device_id", "dev-reset"}}).status, 401);
    EXPECT_EQ(reset(kCashier, code, QStringLiteral("Encore-un-2026")).status, 422); // spent
    // The refused attempt on the manager's address left that password as it was.
    EXPECT_TRUE(client->login(kManager, kPassword).success());
}

TEST_F(AccountTest, AuthenticatorSetUpAndSignInWithIt) {
    const QString cookie = signIn(kManager);
    const HttpReply setup = profileAction(cookie, {{"action", "setup_2fa"}});
    ASSERT_TRUE(setup.success()) << setup.body.toStdString();
    const QString secret = setup.data().value("secret").toString();
    // 32 characters of five bits each are 160 bits, a 20-byte key.
    ASSERT_EQ(secret.size(), 32);
    EXPECT_TRUE(setup.data().value("otpauth_url").toString().startsWith("otpauth://totp/"));
    // The secret is stored but not yet in force; it takes a correct code to confirm it.
    EXPECT_EQ(client->get(QStringLiteral("profil"), {}, cookie).data().value("two_factor_pending"), QJsonValue(true));
    // A wrong code leaves the set-up pending, so the next call can still confirm the same secret.
    EXPECT_EQ(profileAction(cookie, {{"action", "confirm_2fa"}, {"totp_code", "000000"}}).status, 422);
    ASSERT_TRUE(profileAction(cookie, {{"action", "confirm_2fa"}, {"totp_code", authenticatorCode(secret)}}).success());

    // A right password alone now counts as success but gives no session cookie. A client has to
    // look at requires_totp to know that it is not signed in yet.
    const HttpReply first = client->login(kManager, kPassword);
    EXPECT_TRUE(first.success());
    EXPECT_EQ(first.json.value("requires_totp"), QJsonValue(true));
    EXPECT_TRUE(first.sessionCookie().isEmpty());
    // The body is built by hand because the totp field travels beside the password. Its first
    // value is too short to be a code.
    QJsonObject body{{"email", kManager}, {"password", kPassword}, {"device_id", "dev-totp"}, {"totp", "123"}};
    EXPECT_EQ(client->post(QStringLiteral("login"), body).status, 401);
    // The next step's code, so that it is not the one used to confirm.
    body.insert("totp", authenticatorCode(secret, QDateTime::currentSecsSinceEpoch() / 30 + 1));
    // This relies on the backend accepting a code one step ahead of the clock.
    const HttpReply done = client->post(QStringLiteral("login"), body);
    ASSERT_TRUE(done.success()) << done.body.toStdString();
    EXPECT_FALSE(done.sessionCookie().isEmpty());
    EXPECT_EQ(done.json.value("requires_totp"), QJsonValue(false));
    // A code signs in once.
    EXPECT_EQ(client->post(QStringLiteral("login"), body).status, 401);
}

TEST_F(AccountTest, CodeStepAndAuthenticatorTogether) {
    // The lambda keeps the first, pending cookie local, so the test goes on with the full session
    // only.
    const QString setupCookie = [&] {
        const QString pending = client->login(kOwner, kPassword).sessionCookie();
        return client->login(kOwner, kPassword, QStringLiteral("dev-test"), backend->lastCodeFor(kOwner), pending).sessionCookie();
    }();
    const QString secret = profileAction(setupCookie, {{"action", "setup_2fa"}}).data().value("secret").toString();
    ASSERT_TRUE(profileAction(setupCookie, {{"action", "confirm_2fa"}, {"totp_code", authenticatorCode(secret)}}).success());

    // Both flags come in the first answer, so a client can ask for the two codes together.
    const HttpReply first = client->login(kOwner, kPassword, QStringLiteral("dev-both"));
    EXPECT_EQ(first.json.value("requires_otp"), QJsonValue(true));
    EXPECT_EQ(first.json.value("requires_totp"), QJsonValue(true));
    // Here the first answer does carry a cookie, which ties the e-mailed code to this sign-in.
    // With the authenticator alone there is none.
    const QString pending = first.sessionCookie();
    const QString code = backend->lastCodeFor(kOwner);
    // A correct e-mailed code without the authenticator's is no failure, but it opens no session
    // either.
    const HttpReply second = client->login(kOwner, kPassword, QStringLiteral("dev-both"), code, pending);
    EXPECT_TRUE(second.success());
    EXPECT_EQ(second.json.value("requires_totp"), QJsonValue(true));
    EXPECT_TRUE(second.sessionCookie().isEmpty());
    // The e-mailed code is sent a second time, so the unfinished step before must not have spent
    // it. The authenticator code is for the next step because the current one may already have
    // confirmed the set-up.
    QJsonObject body{{"email", kOwner}, {"password", kPassword}, {"device_id", "dev-both"}, {"code", code},
                     {"totp", authenticatorCode(secret, QDateTime::currentSecsSinceEpoch() / 30 + 1)}};
    // The pending cookie from the first answer is still the one to use, since the second answer
    // set none.
    const HttpReply done = client->post(QStringLiteral("login"), body, pending);
    ASSERT_TRUE(done.success()) << done.body.toStdString();
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, done.sessionCookie()).json.value("role_slug").toString(), "owner");
}

TEST_F(AccountTest, DeletingAnAccountNeedsEveryConfirmationAndACode) {
    const QString cookie = signIn(kUnassigned);
    // The enterprise confirmation stays false all through, and the deletion still succeeds at the
    // end: this employee's account does not take the enterprise with it.
    const QJsonObject confirmed{{"confirm_irreversible", true}, {"confirm_data_loss", true}, {"confirm_enterprise_loss", false}};
    // A fresh copy for each attempt keeps one spoiled field from leaking into the next.
    QJsonObject body = confirmed;
    body.insert("confirm_data_loss", false);
    EXPECT_EQ(client->post(QStringLiteral("account-delete"), body, cookie).status, 422);
    body = confirmed;
    body.insert("otp_code", "000000");
    EXPECT_EQ(client->post(QStringLiteral("account-delete"), body, cookie).status, 422);
    ASSERT_TRUE(client->post(QStringLiteral("otp-send"), {{"type", "account_delete"}}, cookie).success());
    // Replaces the made-up code in the same body, so the code is the sole difference between the
    // refused request and the accepted one.
    body.insert("otp_code", lastCode(*backend, QStringLiteral("account_delete"), kUnassigned));
    ASSERT_TRUE(client->post(QStringLiteral("account-delete"), body, cookie).success());
    // The session ends along with the account.
    EXPECT_EQ(client->get(QStringLiteral("auth-me"), {}, cookie).json.value("logged_in"), QJsonValue(false));
    EXPECT_FALSE(client->login(kUnassigned, kPassword).success());
    // Colleagues keep their accounts.
    EXPECT_TRUE(client->login(kCashier, kPassword).success());
}

} // namespace
