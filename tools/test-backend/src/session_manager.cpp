/*
 * Keeps sign-in state in two tables: sessions, which holds both active sessions and sign-ins
 * waiting for a code, and remember_tokens. The caller gets a raw id or token once, and later calls
 * digest what the client sends back to find the row. A sign-in with a code goes from
 * startPendingSignIn through checkOtp to startSession, which makes a new id. After that, identify
 * turns the cookie of each request into an Identity. Expiry is checked on reading, so purgeExpired
 * only clears out rows that are already refused.
 */
#include "session_manager.h"

#include "backend_clock.h"
#include "backend_config.h"
#include "database.h"
#include "secrets.h"

#include <QJsonDocument>

namespace {
// Keeps the keys whose value is JSON true; a number such as 1 or the text "true" counts as not
// granted. Text that does not parse as a JSON object gives an empty set, hence no permissions.
QJsonObject grantedOnly(const QString& permissionsJson) {
    const QJsonObject all = QJsonDocument::fromJson(permissionsJson.toUtf8()).object();
    QJsonObject granted;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.value().toBool()) granted.insert(it.key(), true);
    return granted;
}
} // namespace

qint64 SessionManager::now() const { return clock_.nowSeconds(); }

std::optional<Identity> SessionManager::loadUser(const QString& kind, qint64 userId) {
    if (kind == QLatin1String(kEmployeeKind)) {
        // The role must belong to the employee's own enterprise. An employee whose role_id points
        // into another enterprise gets no row, and so no identity, just like an inactive one.
        const auto row = db_.row(QStringLiteral(
                                     "SELECT e.id, e.enterprise_id, e.email, e.first_name, e.last_name, e.locale, "
                                     "r.slug, r.permissions, r.can_manage_roles FROM employees e "
                                     "JOIN roles r ON r.id = e.role_id AND r.enterprise_id = e.enterprise_id "
                                     "WHERE e.id = ? AND e.is_active = 1"),
                                 {userId});
        if (!row) return std::nullopt;
        Identity id;
        id.kind = QString::fromLatin1(kEmployeeKind);
        id.userId = userId;
        id.enterpriseId = row->value("enterprise_id").toInteger();
        id.email = row->value("email").toString();
        id.firstName = row->value("first_name").toString();
        id.lastName = row->value("last_name").toString();
        id.locale = row->value("locale").toString();
        id.roleSlug = row->value("slug").toString();
        id.permissions = grantedOnly(row->value("permissions").toString());
        id.canManageRoles = row->value("can_manage_roles").toInteger() == 1;
        return id;
    }
    if (kind == QLatin1String(kPlatformKind)) {
        const auto row = db_.row(QStringLiteral("SELECT id, email, name, role_slug, locale FROM platform_users "
                                                "WHERE id = ? AND is_active = 1"),
                                 {userId});
        if (!row) return std::nullopt;
        // An operator has no enterprise and no permission list: enterpriseId stays 0 and can()
        // answers false for every key, so code that serves operators has to test isPlatform() or
        // the role instead. The single name column goes into firstName, and lastName stays empty.
        Identity id;
        id.kind = QString::fromLatin1(kPlatformKind);
        id.userId = userId;
        id.email = row->value("email").toString();
        id.firstName = row->value("name").toString();
        id.locale = row->value("locale").toString();
        id.roleSlug = row->value("role_slug").toString();
        id.canManageRoles = true;
        return id;
    }
    return std::nullopt;
}

std::optional<Identity> SessionManager::identify(const ApiRequest& request) {
    const QString raw = request.cookie(QString::fromLatin1(kSessionCookieName));
    if (raw.isEmpty()) return std::nullopt;
    const QString digest = secrets::digest(raw);
    // Only active rows count here, so the id of a sign-in still waiting for its code identifies
    // nobody.
    const auto row = db_.row(QStringLiteral("SELECT user_kind, user_id, enterprise_id, last_seen_at, expires_at FROM sessions "
                                            "WHERE id_digest = ? AND state = 'active'"),
                             {digest});
    if (!row) return std::nullopt;
    const qint64 t = now();
    // A session ends in the very second of expires_at: with expires_at 1000 it is valid at 999 and
    // gone at 1000.
    if (row->value("expires_at").toInteger() <= t) {
        db_.run(QStringLiteral("DELETE FROM sessions WHERE id_digest = ?"), {digest});
        return std::nullopt;
    }
    // The user is read again for each request, so a deactivated account or a changed role takes
    // effect on the next one, without ending the session first.
    auto identity = loadUser(row->value("user_kind").toString(), row->value("user_id").toInteger());
    if (!identity) return std::nullopt;
    // The tenant is the session's, fixed at sign-in.
    if (identity->isEmployee() && identity->enterpriseId != row->value("enterprise_id").toInteger())
        return std::nullopt;
    identity->sessionDigest = digest;
    // The idle lifetime is renewed at most every half minute (a tenth of it
    // when shorter): a write per read would make every request wait for the disk.
    // Nor does the renewal wait for it: a power cut that lost it only brings
    // the end of an idle session nearer.
    if (t - row->value("last_seen_at").toInteger() >= qMin(30, config_.sessionTtlSeconds / 10)) {
        // With a lifetime of 1800 seconds the threshold is min(30, 180) = 30 seconds; with 120 it
        // is 12. Below 10 seconds the division gives 0 and each request renews.
        Database::WithoutDiskWait renewal(db_);
        db_.run(QStringLiteral("UPDATE sessions SET last_seen_at = ?, expires_at = ? WHERE id_digest = ?"),
                {t, t + config_.sessionTtlSeconds, digest});
    }
    return identity;
}

QString SessionManager::startSession(const QString& kind, qint64 userId, qint64 enterpriseId,
                                     const QString& deviceId) {
    // The raw id exists only here and in the returned text; the row holds its digest, so a lost id
    // cannot be read back from the table. An enterpriseId of 0 is stored as NULL, which identify
    // does not compare for operators.
    const QString raw = secrets::newSessionId();
    const qint64 t = now();
    // A session that is not stored is no session: no cookie is handed out for it.
    if (!db_.run(QStringLiteral("INSERT INTO sessions (id_digest, user_kind, user_id, enterprise_id, state, device_id, "
                                "created_at, last_seen_at, expires_at) VALUES (?, ?, ?, ?, 'active', ?, ?, ?, ?)"),
                 {secrets::digest(raw), kind, userId, enterpriseId > 0 ? QVariant(enterpriseId) : QVariant(),
                  deviceId, t, t, t + config_.sessionTtlSeconds}))
        return {};
    return raw;
}

void SessionManager::endSession(const QString& rawSessionId) {
    if (rawSessionId.isEmpty()) return;
    db_.run(QStringLiteral("DELETE FROM sessions WHERE id_digest = ?"), {secrets::digest(rawSessionId)});
}

// Has no condition on state, so sign-ins still waiting for a code on that device go away along
// with its active sessions. Sessions of the same user on other devices stay.
void SessionManager::endSessionsOf(const QString& kind, qint64 userId, const QString& deviceId) {
    db_.run(QStringLiteral("DELETE FROM sessions WHERE user_kind = ? AND user_id = ? AND device_id = ?"),
            {kind, userId, deviceId});
}

QString SessionManager::startPendingSignIn(const QString& kind, qint64 userId, qint64 enterpriseId,
                                           const QString& deviceId, QString* code) {
    // The row expires together with its code, both at now plus otpTtlSeconds, so an abandoned
    // sign-in is later removed by purgeExpired like any other expired session.
    const QString raw = secrets::newSessionId();
    const QString otp = secrets::newOtpCode();
    const qint64 t = now();
    // The code's digest is salted with the session id, so equal codes never look alike.
    if (!db_.run(QStringLiteral("INSERT INTO sessions (id_digest, user_kind, user_id, enterprise_id, state, device_id, "
                                "otp_digest, otp_expires_at, otp_attempts, created_at, last_seen_at, expires_at) "
                                "VALUES (?, ?, ?, ?, 'pending_otp', ?, ?, ?, 0, ?, ?, ?)"),
                 {secrets::digest(raw), kind, userId, enterpriseId > 0 ? QVariant(enterpriseId) : QVariant(), deviceId,
                  secrets::digest(raw + u':' + otp), t + config_.otpTtlSeconds, t, t, t + config_.otpTtlSeconds}))
        return {};
    // Written only once the row is stored, so the caller never gets a code that checkOtp could not
    // find.
    if (code) *code = otp;
    return raw;
}

// Checks in a fixed order: the pending row and its owner, then expiry, then the attempts, and only
// then the code itself. A right code that comes too late or after too many attempts is therefore
// still refused. Expiry and too many attempts delete the row, so the next call answers
// NoPendingSignIn and the user has to start again.
OtpOutcome SessionManager::checkOtp(const QString& rawSessionId, const QString& kind, qint64 userId,
                                    const QString& code, bool consume) {
    if (rawSessionId.isEmpty()) return OtpOutcome::NoPendingSignIn;
    const QString digest = secrets::digest(rawSessionId);
    const auto row = db_.row(QStringLiteral("SELECT user_kind, user_id, otp_digest, otp_expires_at, otp_attempts "
                                            "FROM sessions WHERE id_digest = ? AND state = 'pending_otp'"),
                             {digest});
    // The row must belong to the user the caller names. A mismatch gets the same answer as a
    // missing row and costs no attempt.
    if (!row || row->value("user_kind").toString() != kind || row->value("user_id").toInteger() != userId)
        return OtpOutcome::NoPendingSignIn;
    // The refusals below keep what they wrote: a spent code or attempt is never given back.
    if (row->value("otp_expires_at").toInteger() <= now()) {
        db_.run(QStringLiteral("DELETE FROM sessions WHERE id_digest = ?"), {digest});
        db_.keepThroughRefusal();
        return OtpOutcome::Expired;
    }
    const int attempts = static_cast<int>(row->value("otp_attempts").toInteger());
    // The counter holds the wrong codes so far. With a limit of 5, five wrong codes are each
    // answered Wrong, and the sixth try ends the sign-in whatever code it brings.
    if (attempts >= config_.otpMaxAttempts) {
        db_.run(QStringLiteral("DELETE FROM sessions WHERE id_digest = ?"), {digest});
        db_.keepThroughRefusal();
        return OtpOutcome::TooManyAttempts;
    }
    const QByteArray expected = row->value("otp_digest").toString().toLatin1();
    // Must build the text exactly as startPendingSignIn does, id, colon, code, or no code would
    // ever match. Spaces around a typed or pasted code are dropped first.
    const QByteArray given = secrets::digest(rawSessionId + u':' + code.trimmed()).toLatin1();
    if (!secrets::constantTimeEquals(expected, given)) {
        // The increment is done in SQL on the stored value, not from the count read above, so an
        // attempt counted in between is not overwritten.
        db_.run(QStringLiteral("UPDATE sessions SET otp_attempts = otp_attempts + 1 WHERE id_digest = ?"), {digest});
        db_.keepThroughRefusal();
        return OtpOutcome::Wrong;
    }
    // The row and its attempt count stay as they are, so the later step can check the same code
    // again until it expires.
    if (!consume) return OtpOutcome::Accepted;
    // A used code never works twice: the pending session goes away, and the
    // caller starts a new session with a new id.
    db_.run(QStringLiteral("DELETE FROM sessions WHERE id_digest = ?"), {digest});
    return OtpOutcome::Accepted;
}

QString SessionManager::issueRememberToken(const QString& kind, qint64 userId, const QString& deviceId) {
    const QString raw = secrets::newToken();
    const qint64 t = now();
    // The widening to qint64 comes before the multiplication, which would overflow an int beyond
    // 24855 days. A setting of 30 days adds 2592000 seconds.
    if (!db_.run(QStringLiteral("INSERT INTO remember_tokens (token_digest, user_kind, user_id, device_id, created_at, "
                                "expires_at) VALUES (?, ?, ?, ?, ?, ?)"),
                 {secrets::digest(raw), kind, userId, deviceId, t, t + qint64(config_.rememberTtlDays) * 86400}))
        return {};
    return raw;
}

// Fills in the token's id, user and device as soon as the row is found, even when the token is
// then refused. Callers must look at outcome before relying on those fields; Unknown means that no
// row matched.
TokenCheck SessionManager::checkRememberToken(const QString& rawToken, const QString& deviceId) {
    TokenCheck check;
    if (rawToken.isEmpty()) return check;
    const auto row = db_.row(QStringLiteral("SELECT id, user_kind, user_id, device_id, expires_at, revoked_at "
                                            "FROM remember_tokens WHERE token_digest = ?"),
                             {secrets::digest(rawToken)});
    if (!row) return check;
    check.tokenId = row->value("id").toInteger();
    check.userKind = row->value("user_kind").toString();
    check.userId = row->value("user_id").toInteger();
    check.deviceId = row->value("device_id").toString();
    // Revocation is tested before expiry, so a token that is both is reported as Revoked.
    if (!row->value("revoked_at").isNull()) {
        check.outcome = TokenCheck::Outcome::Revoked;
    } else if (row->value("expires_at").toInteger() <= now()) {
        check.outcome = TokenCheck::Outcome::Expired;
    } else if (deviceId.isEmpty() ||
               !secrets::constantTimeEquals(deviceId.toUtf8(), check.deviceId.toUtf8())) {
        // An empty device id from the request never matches, not even a token stored with an empty
        // one.
        check.outcome = TokenCheck::Outcome::OtherDevice;
    } else {
        check.outcome = TokenCheck::Outcome::Valid;
    }
    return check;
}

// Does not look at valid.outcome, so pass only a check that came back Valid. The old row is
// marked, not deleted: presenting the old token again gives Revoked and not Unknown.
QString SessionManager::rotateRememberToken(const TokenCheck& valid) {
    db_.run(QStringLiteral("UPDATE remember_tokens SET revoked_at = ? WHERE id = ?"), {now(), valid.tokenId});
    return issueRememberToken(valid.userKind, valid.userId, valid.deviceId);
}

// Records the use only; the expiry date does not move.
void SessionManager::touchRememberToken(qint64 tokenId) {
    db_.run(QStringLiteral("UPDATE remember_tokens SET last_used_at = ? WHERE id = ?"), {now(), tokenId});
}

bool SessionManager::revokeRememberToken(const QString& rawToken) {
    if (rawToken.isEmpty()) return false;
    // The revoked_at condition keeps the time of the first revocation, and makes a second call
    // change no row and return false.
    QSqlQuery q = db_.exec(QStringLiteral("UPDATE remember_tokens SET revoked_at = ? "
                                          "WHERE token_digest = ? AND revoked_at IS NULL"),
                           {now(), secrets::digest(rawToken)});
    return q.isActive() && q.numRowsAffected() > 0;
}

void SessionManager::purgeExpired() {
    const qint64 t = now();
    db_.run(QStringLiteral("DELETE FROM sessions WHERE expires_at <= ?"), {t});
    db_.run(QStringLiteral("DELETE FROM otp_codes WHERE expires_at <= ? OR used_at IS NOT NULL"), {t});
    // Revoked tokens stay until their normal expiry, so checkRememberToken can still tell them
    // from unknown ones.
    db_.run(QStringLiteral("DELETE FROM remember_tokens WHERE expires_at <= ?"), {t});
}

// Carries no expiry, so the browser keeps the cookie for its own session while the row's
// expires_at decides how long the id works.
QByteArray SessionManager::sessionCookieHeader(const QString& rawSessionId) {
    return QByteArray(kSessionCookieName) + '=' + rawSessionId.toLatin1() + "; path=/; HttpOnly; SameSite=Lax";
}

// Name and path must stay the same as in sessionCookieHeader, or the browser would treat this as
// another cookie and keep the first.
QByteArray SessionManager::clearedCookieHeader() {
    return QByteArray(kSessionCookieName) +
           "=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; Max-Age=0; path=/; HttpOnly; SameSite=Lax";
}
