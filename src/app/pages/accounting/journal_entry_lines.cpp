/*
 * Turns typed amounts and chosen accounts into the JSON lines of an entry, or into an error with
 * no lines. Checks run in whole cents, while the lines carry the decimals as read.
 */
#include "app/pages/accounting/journal_entry_lines.h"

#include <QJsonObject>
#include <cmath>
#include <QCoreApplication>

namespace {
const QString kJournalLinesRequired = QCoreApplication::translate("JournalEntryLines", "Montant et comptes requis (min. 2 lignes équilibrées)");

QJsonObject journalLineObject(qint64 account, double debit, double credit, const QString& description) {
    // The zero side goes out as the integer 0.
    return QJsonObject{{"account_id", account},
                       {"debit", debit > 0 ? QJsonValue(debit) : QJsonValue(0)},
                       {"credit", credit > 0 ? QJsonValue(credit) : QJsonValue(0)},
                       {"description", description}};
}
} // namespace

// Empty text reads as 0, so the unused side of a row can stay blank. "12,5" gives 12.5; "1,234.5"
// turns into "1.234.5" and is refused.
std::optional<double> JournalEntryLines::readAmount(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Rounds instead of truncating: 19.99 * 100 can land just under 1999, which a cast would cut to
// 1998.
qint64 JournalEntryLines::cents(double amount) { return qRound64(amount * 100.0); }

JournalLinesResult JournalEntryLines::build(bool multiLine, const JournalSimpleInput& simple, const QList<JournalLineInput>& rows,
                                            const QString& description) {
    JournalLinesResult r;
    const QString desc = description.trimmed();
    if (!multiLine) {
        const std::optional<double> amount = readAmount(simple.amount);
        if (!amount) {
            r.error = QCoreApplication::translate("JournalEntryLines", "Montant invalide");
            return r;
        }
        // Tested in cents, so 0.004 counts as nothing. An id of 0 means no account.
        if (cents(*amount) <= 0 || simple.debitAccountId < 1 || simple.creditAccountId < 1) {
            r.error = kJournalLinesRequired;
            return r;
        }
        // Both lines carry the same amount, so this mode needs no balance check.
        r.lines.append(journalLineObject(simple.debitAccountId, *amount, 0, desc));
        r.lines.append(journalLineObject(simple.creditAccountId, 0, *amount, desc));
        return r;
    }
    qint64 debitCents = 0;
    qint64 creditCents = 0;
    for (const JournalLineInput& row : rows) {
        // A row without an account is skipped before its amounts are read and does not count
        // towards the minimum of two.
        if (row.accountId < 1) continue;
        const std::optional<double> debit = readAmount(row.debit);
        const std::optional<double> credit = readAmount(row.credit);
        if (!debit || !credit || *debit < 0 || *credit < 0) {
            r.error = QCoreApplication::translate("JournalEntryLines", "Montant invalide");
            r.lines = {};
            return r;
        }
        const qint64 d = cents(*debit);
        const qint64 c = cents(*credit);
        // True when both sides or neither are positive: 5 and 5 or 0 and 0 fail, 5 and 0 passes.
        if ((d > 0) == (c > 0)) {
            r.error = QCoreApplication::translate("JournalEntryLines", "Chaque ligne porte un seul montant, au débit ou au crédit");
            r.lines = {};
            return r;
        }
        debitCents += d;
        creditCents += c;
        r.lines.append(journalLineObject(row.accountId, d > 0 ? *debit : 0, c > 0 ? *credit : 0, row.description.trimmed()));
    }
    if (r.lines.size() < 2) {
        r.error = kJournalLinesRequired;
        r.lines = {};
        return r;
    }
    // Debits of 33.33, 33.33 and 33.34 make 10000 cents and match one credit of 100.
    if (debitCents != creditCents) {
        r.error = QCoreApplication::translate("JournalEntryLines", "Écriture déséquilibrée : le total des débits doit égaler celui des crédits");
        r.lines = {};
    }
    return r;
}
