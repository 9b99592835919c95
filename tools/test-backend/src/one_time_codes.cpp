/*
 * Issues and checks e-mailed codes kept in the otp_codes table, and computes time-based
 * authenticator codes in totp. issue() passes the rate cap, then store() replaces the row for that
 * kind, user and type and keeps a digest; check() later recomputes the digest from what was typed
 * and compares. The totp functions keep nothing themselves: the caller holds the secret and the
 * last step used, and passes both to matchingStep().
 */
#include "one_time_codes.h"

#include "backend_config.h"
#include "database.h"
#include "secrets.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>

namespace {
QString codeDigest(qint64 userId, const QString& type, const QString& code) {
    // User and type are part of the digest, so a code matches only for the user and action it was
    // made for. Trimming lets a code pasted with spaces match.
    return secrets::digest(QStringLiteral("%1:%2:%3").arg(userId).arg(type, code.trimmed()));
}
} // namespace

bool OneTimeCodes::takeRequest(const QString& kind, qint64 userId, const QString& type) {
    return recentIssues_.take(QStringLiteral("%1:%2:%3").arg(kind).arg(userId).arg(type), QDateTime::currentSecsSinceEpoch());
}

QString OneTimeCodes::store(const QString& kind, qint64 userId, const QString& type, const QString& email) {
    const QString code = secrets::newOtpCode();
    // Deleting first leaves one row per kind, user and type, and the count of wrong tries goes
    // with the old row.
    db_.run(QStringLiteral("DELETE FROM otp_codes WHERE user_kind = ? AND user_id = ? AND type = ?"), {kind, userId, type});
    db_.run(QStringLiteral("INSERT INTO otp_codes (user_kind, user_id, type, email, code_digest, expires_at) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {kind, userId, type, email.isEmpty() ? QVariant() : QVariant(email.toLower()), codeDigest(userId, type, code),
             QDateTime::currentSecsSinceEpoch() + config_.otpTtlSeconds});
    return code;
}

void OneTimeCodes::issueDecoy(const QString& type) {
    // One row for every unknown address: it replaces itself, and no user kind matches it.
    store(QStringLiteral("none"), 0, type, QStringLiteral("none@invalid"));
}

QString OneTimeCodes::issue(const QString& kind, qint64 userId, const QString& type, const QString& email) {
    // Past the cap store() is not reached, so the code issued earlier stays as it was.
    if (!takeRequest(kind, userId, type)) return {};
    const QString code = store(kind, userId, type, email);
    QTextStream(stdout) << "[mail] Code \"" << type << "\" for " << (email.isEmpty() ? QStringLiteral("user") : email)
                        << ": " << code << " (valid " << config_.otpTtlSeconds / 60 << " min)" << Qt::endl;
    return code;
}

OneTimeCodes::Outcome OneTimeCodes::check(const QString& kind, qint64 userId, const QString& type, const QString& code,
                                          const QString& email, bool consume) {
    const auto row = db_.row(QStringLiteral("SELECT id, email, code_digest, expires_at, attempts FROM otp_codes WHERE "
                                            "user_kind = ? AND user_id = ? AND type = ? AND used_at IS NULL "
                                            "ORDER BY id DESC LIMIT 1"),
                             {kind, userId, type});
    if (!row) return Outcome::Missing;
    const qint64 id = row->value("id").toInteger();
    if (row->value("expires_at").toInteger() <= QDateTime::currentSecsSinceEpoch()) return Outcome::Expired;
    // With otpMaxAttempts at 5, the fifth wrong code still answers Wrong; from then on even the
    // right code gets TooManyAttempts until a new one is issued.
    if (row->value("attempts").toInteger() >= config_.otpMaxAttempts) return Outcome::TooManyAttempts;
    const QString sentTo = row->value("email").toString();
    // An address is compared only when both sides have one; a mismatch costs an attempt like a
    // wrong code.
    const bool emailOk = sentTo.isEmpty() || email.isEmpty() || sentTo == email.trimmed().toLower();
    if (!emailOk || !secrets::constantTimeEquals(row->value("code_digest").toString().toLatin1(),
                                                 codeDigest(userId, type, code).toLatin1())) {
        db_.run(QStringLiteral("UPDATE otp_codes SET attempts = attempts + 1 WHERE id = ?"), {id});
        // The refusal that follows must not give the attempt back.
        db_.keepThroughRefusal();
        return Outcome::Wrong;
    }
    // Without consume the row stays open, so a code can be checked in one step and spent in a
    // later one.
    if (consume)
        db_.run(QStringLiteral("UPDATE otp_codes SET used_at = ? WHERE id = ?"), {QDateTime::currentSecsSinceEpoch(), id});
    return Outcome::Accepted;
}

QString OneTimeCodes::errorText(Outcome outcome) {
    switch (outcome) {
    case Outcome::Accepted: return {};
    case Outcome::Expired:
    case Outcome::TooManyAttempts: return QStringLiteral("Code expiré. Demandez un nouveau code.");
    default: return QStringLiteral("Code invalide ou expiré");
    }
}

namespace totp {
namespace {
constexpr char kBase32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

QByteArray base32Decode(const QString& text) {
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text.toUpper()) {
        const char* p = std::strchr(kBase32, c.toLatin1());
        if (!p || c.isNull()) continue;
        // Each character brings five bits and a byte leaves once eight are waiting: "MY" is 12 and
        // 24, ten bits that give the byte 102 and a remainder of two bits that is dropped.
        buffer = (buffer << 5) | static_cast<quint32>(p - kBase32);
        bits += 5;
        if (bits >= 8) {
            out.append(static_cast<char>((buffer >> (bits - 8)) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}
} // namespace

QString newSecret() {
    QString out;
    auto* gen = QRandomGenerator::system();
    for (int i = 0; i < 32; ++i) out.append(QLatin1Char(kBase32[gen->bounded(32)]));
    return out;
}

QString codeAt(const QString& secret, qint64 step) {
    QByteArray counter(8, '\0');
    for (int i = 7; i >= 0; --i) {
        counter[i] = static_cast<char>(step & 0xFF);
        step >>= 8;
    }
    const QByteArray mac = QMessageAuthenticationCode::hash(counter, base32Decode(secret), QCryptographicHash::Sha1);
    // The low four bits of the last byte pick where to read, 0 to 15, so the four bytes end at
    // index 18 at the latest, inside the 20 bytes of SHA-1.
    const int offset = mac[mac.size() - 1] & 0x0F;
    const quint32 binary = ((quint32(quint8(mac[offset])) & 0x7F) << 24) | (quint32(quint8(mac[offset + 1])) << 16) |
                           (quint32(quint8(mac[offset + 2])) << 8) | quint32(quint8(mac[offset + 3]));
    // Zero padding keeps six digits: 1234000042 gives 000042.
    return QStringLiteral("%1").arg(binary % 1000000, 6, 10, QLatin1Char('0'));
}

qint64 currentStep() { return QDateTime::currentSecsSinceEpoch() / 30; }

qint64 matchingStep(const QString& secret, const QString& code, qint64 lastStep) {
    const qint64 now = currentStep();
    // One step either side allows for clock drift. With now and lastStep both 100, only step 101
    // can still match, so a used code is refused as long as the caller stores the returned step.
    for (qint64 step = now - 1; step <= now + 1; ++step)
        if (step > lastStep && secrets::constantTimeEquals(codeAt(secret, step).toLatin1(), code.trimmed().toLatin1()))
            return step;
    return 0;
}

QString otpauthUrl(const QString& secret, const QString& account) {
    // digits and period must agree with codeAt() and currentStep(). Both values go through one
    // arg() call because an encoded account can hold %2B, which a second call could read as a
    // place marker.
    return QStringLiteral("otpauth://totp/Corvanta:%1?secret=%2&issuer=Corvanta&digits=6&period=30")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(account)), secret);
}
} // namespace totp
