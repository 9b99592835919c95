#pragma once

#include <QString>

class Database;
struct BackendConfig;

// Codes sent by e-mail for account actions ("email_change", "password_change",
// "account_delete", "password_reset"). The console stands for the mailbox;
// only a digest of each code is stored.
class OneTimeCodes {
public:
    enum class Outcome { Accepted, Wrong, Expired, Missing, TooManyAttempts };

    OneTimeCodes(Database& db, const BackendConfig& config) : db_(db), config_(config) {}

    // A new code replaces any earlier one of the same user and type.
    QString issue(const QString& kind, qint64 userId, const QString& type, const QString& email);
    // Checks the latest code; a consumed code works no more. The e-mail, when
    // the code was sent for one, must be the same.
    Outcome check(const QString& kind, qint64 userId, const QString& type, const QString& code, const QString& email,
                  bool consume);

    static QString errorText(Outcome outcome);

private:
    Database& db_;
    const BackendConfig& config_;
};

// Authenticator codes (time-based, 30-second steps, six digits).
namespace totp {
QString newSecret();                             // base32, 160 bits
QString codeAt(const QString& secret, qint64 step);
qint64 currentStep();
// The step the code matches within one step either side and after lastStep, or 0.
qint64 matchingStep(const QString& secret, const QString& code, qint64 lastStep);
QString otpauthUrl(const QString& secret, const QString& account);
} // namespace totp
