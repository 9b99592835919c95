/*
 * Derives and checks password hashes, and makes the random ids, tokens and codes that sign-in
 * hands out. A stored hash carries its own iteration count and salt, and checking it repeats the
 * derivation with those values, so raising the count for new passwords leaves the older hashes
 * valid.
 */
#include "secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace secrets {
namespace {
constexpr int kKeyLength = 32;

QByteArray randomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    auto* gen = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) out[i] = static_cast<char>(gen->bounded(256));
    return out;
}

// Hashing and checking both go through here, so algorithm, text encoding and key length cannot
// drift apart.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}
} // namespace

QString hashPassword(const QString& password, int iterations) {
    const QByteArray salt = randomBytes(16);
    const QByteArray key = derive(password, salt, iterations);
    return QStringLiteral("pbkdf2_sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(u'$');
    // Base64 has no "$", so a well-formed hash splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != u"pbkdf2_sha256") return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != kKeyLength) return false;
    return constantTimeEquals(derive(password, salt, iterations), expected);
}

QString newSessionId() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    out.reserve(32);
    auto* gen = QRandomGenerator::system();
    // 36 is 26 letters plus 10 digits, which leaves out the array's closing null.
    for (int i = 0; i < 32; ++i) out.append(QLatin1Char(kAlphabet[gen->bounded(36)]));
    return out;
}

QString newToken() { return QString::fromLatin1(randomBytes(32).toHex()); }

QString newOtpCode() {
    // The bound is exclusive, so the highest code is 999999; 4271 is padded to "004271".
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

QString digest(const QString& value) {
    return QString::fromLatin1(QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    // Differences are gathered over the whole length instead of stopping at the first, so the time
    // taken does not tell where two values part.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace secrets
