// Sign-in (with the e-mailed code step), identity, session restore with the
// remember token, device registration and sign-out.
#include "backend_context.h"
#include "tenant_scope.h"
#include "secrets.h"
#include "texts.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QTextStream>

namespace {

// A sign-in whose session or token the store did not keep: no cookie, no token.
ApiReply signInNotStored(const QString& locale) {
    // Status 503 rather than 401 tells the client that its credentials were not refused. Sign-in
    // and restore both answer this when the session manager hands back an empty session id or
    // token.
    return ApiReply::fail(503, localized(locale, QStringLiteral("Connexion impossible pour le moment : le serveur n'a pas pu l'enregistrer. Réessayez plus tard."),
                                         QStringLiteral("Signing in is not possible right now: the server could not store it. Try again later."),
                                         QStringLiteral("Şu anda oturum açılamıyor: sunucu bunu kaydedemedi. Daha sonra tekrar deneyin.")));
}

// One sign-in candidate, read from either employees or platform_users, so that the later steps
// work the same for both. A platform row leaves enterpriseId at 0 and totpSecret empty, and so
// skips the authenticator step.
struct Account {
    QString kind;
    qint64 id = 0;
    qint64 enterpriseId = 0;
    QString email;
    QString passwordHash;
    bool loginOtp = false;
    QString totpSecret; // set once an authenticator is confirmed
    // The time step of the last authenticator code accepted. It is handed to the matching and
    // written back after a match, which is what stops a code from being used twice.
    qint64 totpLastStep = 0;
    bool loginAlert = false;
};

// Employees are searched first, so an address present in both tables signs in as the employee.
// Inactive rows are filtered out by the SQL and look the same as unknown addresses: both give
// nullopt. It runs twice in a sign-in, before the hashing and again after it.
std::optional<Account> findAccount(BackendContext& ctx, const QString& email) {
    if (auto row = ctx.db.row(QStringLiteral("SELECT e.id, e.enterprise_id, e.email, e.password_hash, e.login_otp, "
                                             "e.totp_secret, e.totp_last_step, en.security_policy FROM employees e "
                                             "JOIN enterprises en ON en.id = e.enterprise_id "
                                             "WHERE e.email = ? AND e.is_active = 1"),
                              {email})) {
        // Text that does not parse as a JSON object gives an empty policy, so a damaged column
        // does not stop the sign-in.
        const QJsonObject policy = QJsonDocument::fromJson(row->value("security_policy").toString().toUtf8()).object();
        Account a;
        a.kind = QString::fromLatin1(kEmployeeKind);
        a.id = row->value("id").toInteger();
        a.enterpriseId = row->value("enterprise_id").toInteger();
        a.email = row->value("email").toString();
        a.passwordHash = row->value("password_hash").toString();
        // Either side can turn the e-mailed code on. With login_otp 0 on the employee and
        // login_otp_required true in the policy the code is still asked for, so one employee
        // cannot opt out of the enterprise's rule.
        a.loginOtp = row->value("login_otp").toInteger() == 1 || wire::flag(policy.value("login_otp_required"));
        a.totpSecret = row->value("totp_secret").toString();
        a.totpLastStep = row->value("totp_last_step").toInteger();
        a.loginAlert = wire::flag(policy.value("login_alert_email"));
        return a;
    }
    if (auto row = ctx.db.row(QStringLiteral("SELECT id, email, password_hash, login_otp FROM platform_users "
                                             "WHERE email = ? AND is_active = 1"),
                              {email})) {
        // A platform user belongs to no enterprise, so no policy is read: the row's own flag alone
        // decides on the code step, and loginAlert stays false.
        Account a;
        a.kind = QString::fromLatin1(kPlatformKind);
        a.id = row->value("id").toInteger();
        a.email = row->value("email").toString();
        a.passwordHash = row->value("password_hash").toString();
        a.loginOtp = row->value("login_otp").toInteger() == 1;
        return a;
    }
    return std::nullopt;
}

// The shops an employee may work in; none means the tenant home warns.
QJsonArray assignedShops(BackendContext& ctx, const Identity& who) {
    // The tenant condition keeps out shops of another enterprise even if employee_shops names one.
    // Inactive shops do not count, so an employee assigned only to those gets an empty array and
    // with it the warning.
    return TenantScope(ctx.db, who).rows(QStringLiteral("SELECT s.id, s.name FROM shops s JOIN employee_shops es ON es.shop_id = s.id "
                                                        "WHERE es.employee_id = ? AND s.enterprise_id = {tenant} AND s.is_active = 1 "
                                                        "ORDER BY s.id"),
                                         {who.userId});
}

// The sign-in passes the locale sent with the request, authMe the one stored for the user.
QString shopWarningText(const QString& locale) {
    return localized(locale, QStringLiteral("Aucune boutique ne vous est attribuée. Contactez votre responsable."),
                     QStringLiteral("No shop is assigned to you. Please contact your manager."),
                     QStringLiteral("Size atanmış mağaza yok. Lütfen yöneticinize başvurun."));
}

QString enterpriseName(BackendContext& ctx, qint64 enterpriseId) {
    return ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {enterpriseId}).toString();
}

// Failed sign-ins per account and per client address, with a doubling wait
// once the free attempts are used, so that passwords cannot be tried fast.
// A wait is answered at once, without hashing anything.
class SignInThrottle {
public:
    // Limits are passed to failed() on each call rather than stored, so one throttle can hold keys
    // with different limits, as signInFailures() does for accounts and addresses.
    struct Limits {
        int freeFailures;
        int windowSeconds; // failures are counted per window, so a slow trickle of typos never adds up
    };
    // Seconds still to wait before this key may try again; 0 when it may.
    qint64 waitFor(const QString& key, qint64 now) const {
        // A plain lookup that neither creates an entry nor counts an attempt. With lockedUntil at
        // 1060 and now at 1000 the answer is 60; at 1060 exactly the key is free again.
        const auto it = entries_.constFind(key);
        return it == entries_.cend() || it->lockedUntil <= now ? 0 : it->lockedUntil - now;
    }
    // Counts one failure and, once the free ones are used, sets the time until which the key is
    // locked. The window does not slide: it starts with its first failure, and the count begins
    // again when more than windowSeconds have passed since then.
    void failed(const QString& key, const Limits& limits, qint64 now) {
        // Guesses at many addresses must not grow the table without end.
        if (entries_.size() > 10000)
            entries_.removeIf([&](const auto& it) {
                // Only entries that no longer lock and whose window has run out are dropped, so
                // filling the table does not free a key that is still waiting.
                return it.value().lockedUntil <= now && now - it.value().windowStart > limits.windowSeconds;
            });
        // A missing key is created here with windowStart 0. Measured in epoch seconds that window
        // is long past, so the test below opens a new one at now, and a first failure needs no
        // case of its own.
        Entry& e = entries_[key];
        if (now - e.windowStart > limits.windowSeconds) {
            // Only the count starts again. lockedUntil is left as it is, so a new window does not
            // cut short a wait that is still running.
            e.failures = 0;
            e.windowStart = now;
        }
        ++e.failures;
        // The last free failure already locks. With freeFailures at 5, the fifth failure gives 1
        // << 0, which is 1 second, the sixth 2 seconds and the seventh 4.
        if (e.failures >= limits.freeFailures) {
            // The exponent stops at 10 to keep the shift small however many failures add up. With
            // 5 free failures the fourteenth gives 512 seconds; the fifteenth would give 1024 and
            // is cut to the 900 of kMaxWaitSeconds.
            const int doublings = qMin(e.failures - limits.freeFailures, 10);
            e.lockedUntil = now + qMin<qint64>(kMaxWaitSeconds, qint64(1) << doublings);
        }
    }
    // Drops the count and the lock together, so the next failure of this key starts from nothing.
    void succeeded(const QString& key) { entries_.remove(key); }

private:
    static constexpr qint64 kMaxWaitSeconds = 15 * 60;
    // Both times are epoch seconds given by the caller; the throttle reads no clock itself. A
    // lockedUntil of 0 means that the key has not been locked yet.
    struct Entry {
        int failures = 0;
        qint64 windowStart = 0;
        qint64 lockedUntil = 0;
    };
    // Held in memory only, so a restart of the process clears the counts and waits.
    QHash<QString, Entry> entries_;
};

// One backend per process: the throttles live as long as it does.
SignInThrottle& signInFailures() {
    static SignInThrottle throttle;
    return throttle;
}
// Must stay apart from signInFailures(), although both use the same account key. A code is sent
// only after a correct password, and a correct password clears the account in the other table;
// with one shared table the count of codes would be wiped just before each check.
SignInThrottle& signInCodeRequests() {
    static SignInThrottle throttle;
    return throttle;
}
constexpr SignInThrottle::Limits kAccountLimits{5, 15 * 60};
// One client address can carry the sign-ins of several people, so it gets far more failures than
// one account before a wait begins.
constexpr SignInThrottle::Limits kAddressLimits{30, 15 * 60};
// Each e-mailed sign-in code allows a few guesses; new codes are limited too.
constexpr SignInThrottle::Limits kCodeRequestLimits{5, 15 * 60};

// Lower-cased so that writing the same address in other letter cases does not open a fresh count.
// The prefix keeps account keys and address keys apart in the table they share.
QString accountThrottleKey(const QString& email) { return QStringLiteral("account:") + email.toLower(); }
QString addressThrottleKey(const ApiRequest& req) { return QStringLiteral("address:") + req.peer; }

QString tooManyAttemptsText(const QString& locale, qint64 seconds) {
    return localized(locale, QStringLiteral("Trop de tentatives. Réessayez dans %1 s.").arg(seconds),
                     QStringLiteral("Too many attempts. Try again in %1 s.").arg(seconds),
                     QStringLiteral("Çok fazla deneme. %1 sn sonra tekrar deneyin.").arg(seconds));
}

// Declared ahead because the continuation in login calls it before its definition.
ApiReply loginWithCheckedPassword(BackendContext& ctx, const ApiRequest& req, bool passwordOk);

// The password is checked on a worker thread: hashing takes a good part of a
// second and must not hold up any other request.
ApiReply login(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString locale = wire::text(body.value("locale"));
    const QString email = wire::text(body.value("email")).trimmed();
    // Unlike the e-mail, the password is not trimmed: spaces at either end may belong to it.
    const QString password = wire::text(body.value("password"));

    if (email.isEmpty() || password.isEmpty())
        return replies::invalid(localized(locale, QStringLiteral("E-mail et mot de passe requis"),
                                          QStringLiteral("E-mail and password are required"),
                                          QStringLiteral("E-posta ve şifre gerekli")));

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The longer wait counts: with 4 seconds left on the account and 60 on the address, the client
    // is told 60. Both are read before the account is looked up, so an unknown address is held
    // back in the same way as a known one.
    const qint64 wait = qMax(signInFailures().waitFor(accountThrottleKey(email), now),
                             signInFailures().waitFor(addressThrottleKey(req), now));
    if (wait > 0) return replies::tooManyAttempts(tooManyAttemptsText(locale, wait), wait);

    // Only the hash is used from this lookup. The account is read afresh after the hashing, since
    // it may be changed or deactivated in the meantime.
    const auto account = findAccount(ctx, email);
    const QString hash = account ? account->passwordHash : QString();
    const int iterations = ctx.config.passwordIterations;
    // The result of the first lambda reaches the second as ok, and the second builds the real
    // reply. The worker captures plain values only, so it does not use ctx or the database from
    // its own thread. req is copied for the continuation, while ctx is held by reference and must
    // outlive the hashing.
    return ApiReply::later(
        [password, hash, iterations] {
            // An unknown address costs the same hashing time as a wrong password.
            static const QString dummyHash = secrets::hashPassword(QStringLiteral("x"), iterations);
            return QVariant(secrets::verifyPassword(password, hash.isEmpty() ? dummyHash : hash));
        },
        [&ctx, req, hashed = !hash.isEmpty()](const QVariant& ok) {
            // Without a stored hash the password was compared with the dummy, and a match there
            // must not count. hashed is false in that case, so the sign-in is refused whatever ok
            // says.
            return loginWithCheckedPassword(ctx, req, hashed && ok.toBool());
        });
}

// Takes a sign-in from the checked password through the e-mailed code, the authenticator code, the
// session and the remember token. The client sends the whole request again for each step, password
// included, and the presence of code and totp in the body decides how far this call gets.
ApiReply loginWithCheckedPassword(BackendContext& ctx, const ApiRequest& req, bool passwordOk) {
    const QJsonObject body = req.json();
    const QString locale = wire::text(body.value("locale"));
    const QString email = wire::text(body.value("email")).trimmed();
    const QString deviceId = wire::text(body.value("device_id")).trimmed();
    const QString code = wire::text(body.value("code")).trimmed();
    const qint64 now = QDateTime::currentSecsSinceEpoch();

    const auto account = findAccount(ctx, email);
    // An unknown address and a wrong password share one answer, so the reply does not tell which
    // addresses have an account. Failures are counted under the address as typed, whether or not
    // it exists.
    if (!account || !passwordOk) {
        signInFailures().failed(accountThrottleKey(email), kAccountLimits, now);
        signInFailures().failed(addressThrottleKey(req), kAddressLimits, now);
        return ApiReply::fail(401, localized(locale, QStringLiteral("E-mail ou mot de passe incorrect"),
                                             QStringLiteral("Incorrect e-mail or password"),
                                             QStringLiteral("E-posta veya şifre hatalı")));
    }
    // Only the account is cleared. The failures of the client address stay, so signing in to one
    // account does not buy fresh guesses at others.
    signInFailures().succeeded(accountThrottleKey(email));

    // When a code is asked for, this is whatever session the client still had. When the code comes
    // back, it is the pending sign-in whose cookie was set by the earlier answer, and checkOtp
    // needs it to find that code.
    const QString previousCookie = req.cookie(QString::fromLatin1(kSessionCookieName));
    const QString totpCode = wire::text(body.value("totp")).trimmed();
    const bool needTotp = !account->totpSecret.isEmpty();
    const QString wrongCode = localized(locale, QStringLiteral("Code invalide ou expiré"),
                                        QStringLiteral("Invalid or expired code"),
                                        QStringLiteral("Geçersiz veya süresi dolmuş kod"));
    if (account->loginOtp) {
        if (code.isEmpty()) {
            // First step, or a new code asked for: a pending sign-in bound to a
            // fresh cookie. Codes are not re-armed without limit.
            const QString codeKey = accountThrottleKey(account->email);
            // Here failed() counts each code sent, not each wrong one. The fifth request within 15
            // minutes is still served but starts a wait of 1 second, and the sixth, once let
            // through, one of 2 seconds.
            if (const qint64 wait = signInCodeRequests().waitFor(codeKey, now); wait > 0)
                return replies::tooManyAttempts(tooManyAttemptsText(locale, wait), wait);
            signInCodeRequests().failed(codeKey, kCodeRequestLimits, now);
            // Ends the earlier pending sign-in too when a new code is asked for, so that the
            // cookie of the last answer is the one that counts.
            ctx.sessions.endSession(previousCookie);
            QString otp;
            // The call returns the cookie value and fills otp. An empty value means that nothing
            // was stored, and the function then leaves before a code is printed.
            const QString pending =
                ctx.sessions.startPendingSignIn(account->kind, account->id, account->enterpriseId, deviceId, &otp);
            if (pending.isEmpty()) return signInNotStored(locale);
            // There is no mail here: the console is the mailbox.
            QTextStream(stdout) << "[mail] Sign-in code for " << account->email << ": " << otp << " (valid "
                                << ctx.config.otpTtlSeconds / 60 << " min)" << Qt::endl;
            // requires_totp is announced already here, so a client may ask for both codes at once.
            // A request that carries code and totp together passes both checks without another
            // round trip.
            ApiReply reply = ApiReply::okWith(
                {{"requires_otp", true},
                 {"requires_totp", needTotp},
                 {"email", account->email},
                 {"message", localized(locale, QStringLiteral("Un code de vérification a été envoyé par e-mail."),
                                       QStringLiteral("A verification code has been sent by e-mail."),
                                       QStringLiteral("Doğrulama kodu e-posta ile gönderildi."))}});
            reply.withHeader("Set-Cookie", SessionManager::sessionCookieHeader(pending));
            return reply;
        }
        // With an authenticator step still to come, the e-mailed code stays
        // valid until the request that carries both.
        const bool last = !needTotp || !totpCode.isEmpty();
        // The last argument says whether an accepted code is used up. With an authenticator still
        // to check it is false: the code is only looked at here and is used up further down, once
        // the authenticator code has matched.
        const OtpOutcome outcome = ctx.sessions.checkOtp(previousCookie, account->kind, account->id, code, !needTotp);
        if (outcome != OtpOutcome::Accepted) {
            const QString error =
                outcome == OtpOutcome::Wrong
                    ? wrongCode
                    : localized(locale, QStringLiteral("Code expiré. Demandez un nouveau code."),
                                QStringLiteral("Code expired. Ask for a new code."),
                                QStringLiteral("Kodun süresi doldu. Yeni bir kod isteyin."));
            return ApiReply::fail(401, error);
        }
        // The e-mailed code was right but no authenticator code came with it. No cookie is set
        // here, so the pending one stays in force and the client sends the same code again
        // together with totp.
        if (!last)
            return ApiReply::okWith({{"requires_otp", false}, {"requires_totp", true}, {"email", account->email}});
    }
    if (needTotp) {
        if (totpCode.isEmpty())
            return ApiReply::okWith({{"requires_otp", false}, {"requires_totp", true}, {"email", account->email}});
        // The result is the time step the code belongs to, with 0 for no match. The last step used
        // is passed in so that a code from it is not accepted again.
        const qint64 step = totp::matchingStep(account->totpSecret, totpCode, account->totpLastStep);
        if (step == 0)
            return ApiReply::fail(401, localized(locale, QStringLiteral("Code authenticator incorrect"),
                                                 QStringLiteral("Incorrect authenticator code"),
                                                 QStringLiteral("Yanlış kimlik doğrulayıcı kodu")));
        // A code is good for one sign-in only.
        ctx.db.run(QStringLiteral("UPDATE employees SET totp_last_step = ? WHERE id = ?"), {step, account->id});
        // The second check uses the e-mailed code up. If it has expired since the first check, the
        // sign-in stops here, before any session exists.
        if (account->loginOtp &&
            ctx.sessions.checkOtp(previousCookie, account->kind, account->id, code, true) != OtpOutcome::Accepted)
            return ApiReply::fail(401, wrongCode);
    }
    // With the code step the earlier session was already ended when the code was asked for, so
    // only a sign-in without that step has one left to end here.
    if (!account->loginOtp) ctx.sessions.endSession(previousCookie);
    // The device id comes from the client, so at most 60 characters of it reach the console line.
    if (account->loginAlert)
        QTextStream(stdout) << "[mail] Sign-in alert for " << account->email << ": new sign-in from device "
                            << (deviceId.isEmpty() ? QStringLiteral("(unnamed)") : deviceId.left(60)) << Qt::endl;

    // Account held what the checks needed; the identity adds the role, the locale and the kind
    // tests used for the answer.
    const auto identity = ctx.sessions.loadUser(account->kind, account->id);
    if (!identity) return ApiReply::fail(403, QStringLiteral("Compte désactivé"));

    // A new session id at each sign-in, so a cookie known before it is worth nothing after.
    const QString session = ctx.sessions.startSession(account->kind, account->id, account->enterpriseId, deviceId);
    if (session.isEmpty()) return signInNotStored(locale);
    QJsonObject answer{
        {"message", localized(locale, QStringLiteral("Connexion réussie"), QStringLiteral("Signed in"),
                              QStringLiteral("Oturum açıldı"))},
        {"user_type", identity->kind},
        {"role_slug", identity->roleSlug},
        {"email", identity->email},
        {"requires_otp", false},
        {"requires_totp", false},
        {"redirect", identity->isPlatform() ? QStringLiteral("superadmin/index.php") : QStringLiteral("index.php")},
    };
    if (!identity->locale.isEmpty()) answer.insert("locale", identity->locale);
    // A remember token is bound to a device, so a sign-in without a device id gets a session only.
    // If the token cannot be stored the whole sign-in is answered as failed and the session cookie
    // is not sent either.
    if (!deviceId.isEmpty()) {
        const QString token = ctx.sessions.issueRememberToken(account->kind, account->id, deviceId);
        if (token.isEmpty()) return signInNotStored(locale);
        answer.insert("remember_token", token);
    }
    // An employee without a shop is still signed in; the answer merely carries the warning and its
    // text. Other users have no assigned shops, so the flag is plainly false for them.
    if (identity->isEmployee()) {
        const bool noShop = assignedShops(ctx, *identity).isEmpty();
        answer.insert("shop_assignment_warning", noShop);
        if (noShop) answer.insert("shop_assignment_message", shopWarningText(locale));
    } else {
        answer.insert("shop_assignment_warning", false);
    }
    ApiReply reply = ApiReply::okWith(answer);
    reply.withHeader("Set-Cookie", SessionManager::sessionCookieHeader(session));
    return reply;
}

// The identity of the session. An unknown or expired session is answered with
// status 200 and "logged_in" false: that is what sends the client to restore.
ApiReply authMe(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "GET") return replies::methodNotAllowed();
    const auto who = ctx.sessions.identify(req);
    if (!who)
        return ApiReply::json({{"success", false},
                               {"logged_in", false},
                               {"error", QStringLiteral("Session expirée. Reconnectez-vous.")}});
    QJsonObject answer{
        {"logged_in", true},
        {"user_type", who->kind},
        {"role_slug", who->roleSlug},
        {"can_manage_roles", who->canManageRoles},
        {"permissions", who->permissions},
        {"is_impersonating", false},
        {"impersonation_log_id", QJsonValue::Null},
        {"impersonator_name", QJsonValue::Null},
        {"email", who->email},
        {"first_name", who->firstName},
        {"last_name", who->lastName},
    };
    const QJsonObject support = platformImpersonationState(ctx, who->sessionDigest);
    // insert() replaces the value of an existing key, so what the support state holds overrides
    // the neutral impersonation values set above. The loop must therefore stay after them.
    for (auto it = support.begin(); it != support.end(); ++it) answer.insert(it.key(), it.value());
    if (who->isEmployee()) {
        // Read once for both the list and the warning, so the two cannot disagree.
        const QJsonArray shops = assignedShops(ctx, *who);
        answer.insert("employee_id", who->userId);
        answer.insert("enterprise_id", who->enterpriseId);
        answer.insert("enterprise_name", enterpriseName(ctx, who->enterpriseId));
        answer.insert("shops", shops);
        answer.insert("shop_assignment_warning", shops.isEmpty());
        if (shops.isEmpty()) answer.insert("shop_assignment_message", shopWarningText(who->locale));
    } else if (who->isPlatform()) {
        // What keeps one operator's inbox apart from another's on a shared machine.
        answer.insert("platform_user_id", who->userId);
    }
    return ApiReply::okWith(answer);
}

// The header wins, and the body is read only when the header is absent or blank. Unlike
// sessionRestore, its caller does not compare the two.
QString rememberTokenOf(const ApiRequest& req) {
    const QString header = QString::fromUtf8(req.header("x-corvanta-remember")).trimmed();
    return header.isEmpty() ? wire::text(req.json().value("remember_token")).trimmed() : header;
}

// Exchanges a remember token for a new session and a new token. The order matters: the token is
// checked, its user loaded, the old session ended and the new one started, and only then is the
// token rotated, so that a token is not given up before there is a session to go with it.
ApiReply sessionRestore(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    const QString headerToken = QString::fromUtf8(req.header("x-corvanta-remember")).trimmed();
    const QString bodyToken = wire::text(req.json().value("remember_token")).trimmed();
    const QString headerDevice = QString::fromUtf8(req.header("x-corvanta-device")).trimmed();
    const QString bodyDevice = wire::text(req.json().value("device_id")).trimmed();
    const QString token = headerToken.isEmpty() ? bodyToken : headerToken;
    const QString device = headerDevice.isEmpty() ? bodyDevice : headerDevice;

    const QString invalid = QStringLiteral("Jeton de session invalide ou expiré");
    if (token.isEmpty()) return ApiReply::fail(401, QStringLiteral("Jeton de session manquant"));
    // Header and body must name the same token and device when both are sent.
    if ((!headerToken.isEmpty() && !bodyToken.isEmpty() && headerToken != bodyToken) ||
        (!headerDevice.isEmpty() && !bodyDevice.isEmpty() && headerDevice != bodyDevice))
        return ApiReply::fail(401, invalid);

    const TokenCheck check = ctx.sessions.checkRememberToken(token, device);
    switch (check.outcome) {
    case TokenCheck::Outcome::Valid: break;
    case TokenCheck::Outcome::Expired: return ApiReply::fail(401, QStringLiteral("Jeton de session expiré"));
    case TokenCheck::Outcome::OtherDevice:
        return ApiReply::fail(401, QStringLiteral("Jeton de session invalide pour cet appareil"));
    default: return ApiReply::fail(401, invalid);
    }
    const auto who = ctx.sessions.loadUser(check.userKind, check.userId);
    if (!who) {
        // The token was valid but its user cannot be loaded. Revoking it keeps it from working
        // again should the account be enabled later.
        ctx.sessions.revokeRememberToken(token);
        return ApiReply::fail(401, invalid);
    }
    ctx.sessions.endSession(req.cookie(QString::fromLatin1(kSessionCookieName)));
    // The device id comes from the token check and not from the request, which may have named
    // none.
    const QString session = ctx.sessions.startSession(who->kind, who->userId, who->enterpriseId, check.deviceId);
    // One token per restore: the old one stops working as the new one is handed out.
    const QString fresh = session.isEmpty() ? QString() : ctx.sessions.rotateRememberToken(check);
    // When no session was stored the rotation was skipped, so the client still holds its old token
    // and can try again.
    if (fresh.isEmpty()) return signInNotStored(who->locale);
    ApiReply reply = ApiReply::okWith({{"logged_in", true},
                                       {"message", QStringLiteral("Session restaurée")},
                                       {"user_type", who->kind},
                                       {"role_slug", who->roleSlug},
                                       {"remember_token", fresh}});
    reply.withHeader("Set-Cookie", SessionManager::sessionCookieHeader(session));
    return reply;
}

// Signing out ends the session and revokes the remember token it was sent with.
ApiReply logout(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    const QString token = rememberTokenOf(req);
    // Both lookups come before anything is ended: the update of the support log needs the session
    // digest, and the token test needs the user.
    const auto who = ctx.sessions.identify(req);
    // Only the owner is taken from this check. The outcome is not looked at, so an expired token
    // of the caller is revoked as well. Without a session, the token alone is enough to have it
    // revoked.
    const TokenCheck check = ctx.sessions.checkRememberToken(token, QString());
    // A token of another user is left alone even when a session is sent with it.
    if (!who || check.userId == 0 || (check.userKind == who->kind && check.userId == who->userId))
        ctx.sessions.revokeRememberToken(token);
    // A support session run on this cookie ends with it, rather than staying "running" for ever.
    if (who)
        ctx.db.run(QStringLiteral("UPDATE platform_impersonation_logs SET ended_at = ? WHERE session_digest = ? AND ended_at IS NULL"),
                   {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), who->sessionDigest});
    ctx.sessions.endSession(req.cookie(QString::fromLatin1(kSessionCookieName)));
    // The answer is the same when no session was found, so a client can sign out again without
    // getting an error.
    ApiReply reply = ApiReply::okWith({{"message", QStringLiteral("Déconnexion réussie")}, {"logged_in", false}});
    reply.withHeader("Set-Cookie", SessionManager::clearedCookieHeader());
    return reply;
}

} // namespace

// Records this desktop as a device of the user. The remember token sent with
// it is kept when it belongs to this user and device; otherwise one is issued.
ApiReply registerDevice(BackendContext& ctx, const ApiRequest& req, const Identity& who) {
    // The caller must have established who beforehand, since no session is checked here. The
    // function stands outside the unnamed namespace, so handlers in other sources can call it as
    // platformProfile does.
    const QJsonObject body = req.json();
    const QString deviceId = wire::text(body.value("device_id")).trimmed();
    if (deviceId.isEmpty() || deviceId.size() > 200) return replies::invalid(QStringLiteral("Identifiant d'appareil requis"));
    const qint64 t = QDateTime::currentSecsSinceEpoch();
    // For a device already known, the conflict branch refreshes the platform, the type and
    // last_seen_at but leaves first_seen_at alone. t is bound twice because a new row starts with
    // both times equal.
    ctx.db.run(QStringLiteral("INSERT INTO devices (user_kind, user_id, device_id, platform, device_type, "
                              "first_seen_at, last_seen_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
                              "ON CONFLICT (user_kind, user_id, device_id) DO UPDATE SET "
                              "platform = excluded.platform, device_type = excluded.device_type, "
                              "last_seen_at = excluded.last_seen_at"),
               {who.kind, who.userId, deviceId, wire::text(body.value("platform")).left(40),
                wire::text(body.value("device_type")).left(80), t, t});
    QJsonObject answer{{"message", QStringLiteral("Appareil enregistré")}, {"data", QJsonObject{{"device_id", deviceId}}}};
    const TokenCheck held =
        ctx.sessions.checkRememberToken(QString::fromUtf8(req.header("x-corvanta-remember")).trimmed(), deviceId);
    // A valid token of this user is only touched and the answer then has no remember_token, so the
    // client must go on using the one it sent. In the other cases a new token is issued, and
    // failing to store it fails the request although the device row is already written.
    if (held.outcome == TokenCheck::Outcome::Valid && held.userKind == who.kind && held.userId == who.userId)
        ctx.sessions.touchRememberToken(held.tokenId);
    else if (const QString token = ctx.sessions.issueRememberToken(who.kind, who.userId, deviceId); !token.isEmpty())
        answer.insert("remember_token", token);
    else
        return ApiReply::fail(503, QStringLiteral("Enregistrement de l'appareil impossible : réessayez plus tard"));
    return ApiReply::okWith(answer);
}

namespace {

// The session and its kind are tested before the method, so an employee is refused whatever is
// asked. Methods and actions other than the two handled here get the not-found answer.
ApiReply platformProfile(BackendContext& ctx, const ApiRequest& req) {
    const auto who = ctx.sessions.identify(req);
    if (!who) return replies::notAuthenticated();
    if (!who->isPlatform()) return replies::forbidden();
    if (req.method == "GET")
        return ApiReply::ok({{"user", QJsonObject{{"id", who->userId},
                                                  {"name", who->firstName},
                                                  {"email", who->email},
                                                  {"role_slug", who->roleSlug},
                                                  {"locale", who->locale.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                                   : QJsonValue(who->locale)}}}});
    if (req.method == "POST" && wire::text(req.json().value("action")) == u"register_device")
        return registerDevice(ctx, req, *who);
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

} // namespace

// registerDevice has no route of its own here, because it needs an identity that is already
// established; platform users reach it through platform-profile.
void registerSessionRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("login"), login);
    ctx.route(QStringLiteral("auth-me"), authMe);
    ctx.route(QStringLiteral("session-restore"), sessionRestore);
    ctx.route(QStringLiteral("logout"), logout);
    ctx.route(QStringLiteral("platform-profile"), platformProfile);
}
