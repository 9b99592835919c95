#pragma once

#include "http_types.h"

#include <QJsonObject>
#include <QString>
#include <optional>

class BackendClock;
class Database;
struct BackendConfig;

inline constexpr char kSessionCookieName[] = "PHPSESSID";
inline constexpr char kEmployeeKind[] = "employee";
inline constexpr char kPlatformKind[] = "platform_user";

// Who a request comes from, once its session cookie has been checked.
struct Identity {
    QString kind; // "employee" or "platform_user"
    qint64 userId = 0;
    qint64 enterpriseId = 0; // 0 for operators
    QString sessionDigest;
    QString roleSlug;
    QString email;
    QString firstName;
    QString lastName;
    QString locale;
    bool canManageRoles = false;
    QJsonObject permissions; // granted keys only, each true

    bool isEmployee() const { return kind == QLatin1String(kEmployeeKind); }
    bool isPlatform() const { return kind == QLatin1String(kPlatformKind); }
    bool can(const QString& permission) const { return permissions.value(permission).toBool(); }
};

// Result of checking a remember token.
struct TokenCheck {
    enum class Outcome { Valid, Unknown, Expired, Revoked, OtherDevice };
    Outcome outcome = Outcome::Unknown;
    qint64 tokenId = 0;
    QString userKind;
    qint64 userId = 0;
    QString deviceId;
};

enum class OtpOutcome { Accepted, Wrong, Expired, NoPendingSignIn, TooManyAttempts };

// Sessions, e-mailed sign-in codes and remember tokens. Session ids, codes and
// tokens are handed out once and only their SHA-256 digests are stored.
class SessionManager {
public:
    // Every lifetime here runs on the backend's clock.
    SessionManager(Database& db, const BackendConfig& config, const BackendClock& clock)
        : db_(db), config_(config), clock_(clock) {}

    // The signed-in identity of the request's session cookie, or none. A valid
    // session's lifetime slides forward with each use.
    std::optional<Identity> identify(const ApiRequest& request);
    // Loads the identity of a user (role, permissions) without a session.
    std::optional<Identity> loadUser(const QString& kind, qint64 userId);

    // startSession, startPendingSignIn and issueRememberToken answer an empty
    // text when the store did not keep what they made.
    QString startSession(const QString& kind, qint64 userId, qint64 enterpriseId, const QString& deviceId);
    void endSession(const QString& rawSessionId);
    void endSessionsOf(const QString& kind, qint64 userId, const QString& deviceId);

    // A pending sign-in waiting for an e-mailed code: a fresh session in state
    // "pending_otp". Returns the session id; *code receives the code to send.
    QString startPendingSignIn(const QString& kind, qint64 userId, qint64 enterpriseId, const QString& deviceId,
                               QString* code);
    // With consume false an accepted code stays usable (a later step still follows).
    OtpOutcome checkOtp(const QString& rawSessionId, const QString& kind, qint64 userId, const QString& code,
                        bool consume = true);

    QString issueRememberToken(const QString& kind, qint64 userId, const QString& deviceId);
    TokenCheck checkRememberToken(const QString& rawToken, const QString& deviceId);
    // Replaces a valid token by a new one for the same user and device.
    QString rotateRememberToken(const TokenCheck& valid);
    void touchRememberToken(qint64 tokenId);
    // Revokes the token when it exists; returns whether it did.
    bool revokeRememberToken(const QString& rawToken);

    // Drops expired sessions, pending sign-ins and codes.
    void purgeExpired();

    static QByteArray sessionCookieHeader(const QString& rawSessionId);
    static QByteArray clearedCookieHeader();

private:
    qint64 now() const;
    Database& db_;
    const BackendConfig& config_;
    const BackendClock& clock_;
};
