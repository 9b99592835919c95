#pragma once

// The lines of a manual journal entry, built from the mode on screen only.
// An entry goes out only when it balances to the cent, each line carries one
// positive side and nothing is negative: an unbalanced entry in the books has
// to be undone by hand.

#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

struct JournalLineInput {
    qint64 accountId = 0;
    QString debit;
    QString credit;
    QString description;
};

struct JournalSimpleInput {
    QString amount;
    qint64 debitAccountId = 0;
    qint64 creditAccountId = 0;
};

struct JournalLinesResult {
    QJsonArray lines;   // sent as "lines" when no error
    QString error;      // empty when the entry may be sent
};

class JournalEntryLines {
public:
    JournalEntryLines() = delete;
    // A decimal typed with a point or a comma; none when it does not read as one.
    static std::optional<double> readAmount(const QString& text);
    static JournalLinesResult build(bool multiLine, const JournalSimpleInput& simple, const QList<JournalLineInput>& rows,
                                    const QString& description);
    // Amounts in cents, so that 0.1 + 0.2 balances 0.3.
    static qint64 cents(double amount);
};
