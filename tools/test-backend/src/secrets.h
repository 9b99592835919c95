#pragma once

#include <QByteArray>
#include <QString>

// Password hashes, random tokens and their stored digests. Everything random
// comes from the system generator; nothing secret is stored in clear.
namespace secrets {

// "pbkdf2_sha256$<iterations>$<salt base64>$<key base64>", a fresh random salt each time.
QString hashPassword(const QString& password, int iterations);
bool verifyPassword(const QString& password, const QString& stored);

// A session identifier in the style of PHP's: 32 characters of [a-z0-9].
QString newSessionId();
// A long-lived token: 32 random bytes as 64 hex digits.
QString newToken();
// A six-digit one-time code, leading zeros kept.
QString newOtpCode();

// SHA-256 of the text as lower-case hex: how tokens, session ids and codes are stored.
QString digest(const QString& value);

bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace secrets
