#pragma once

#include "rate_window.h"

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

    // A new code replaces any earlier one of the same user and type. Codes are
    // not re-armed without limit: past a few per quarter of an hour for one
    // user and type, none is issued and the text is empty.
    QString issue(const QString& kind, qint64 userId, const QString& type, const QString& email);
    // Counts one request of that user and type against the same cap without
    // issuing anything (a notice in place of a code); false past the cap.
    bool takeRequest(const QString& kind, qint64 userId, const QString& type);
    // The same work as issuing a code, for an address nobody holds, so that
    // the answer takes as long: a code is made and stored for no account and
    // sent nowhere.
    void issueDecoy(const QString& type);
    // Checks the latest code; a consumed code works no more. The e-mail, when
    // the code was sent for one, must be the same.
    Outcome check(const QString& kind, qint64 userId, const QString& type, const QString& code, const QString& email,
                  bool consume);

    static QString errorText(Outcome outcome);

private:
    QString store(const QString& kind, qint64 userId, const QString& type, const QString& email);

    Database& db_;
    const BackendConfig& config_;
    RateWindow recentIssues_{5, 15 * 60}; // codes per user and type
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
