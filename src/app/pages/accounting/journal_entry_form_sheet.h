#pragma once

// The sheet that records a manual journal entry: one amount between a debit
// and a credit account, or any number of lines. The entry goes out only when
// it balances to the cent (JournalEntryLines), from the mode on screen. French
// in every interface language but the journal and status labels.
//
// Object names: journalEntryForm, journalEntryForm_<key> (entry_date,
// journal_type, status, description), journalEntryMulti, journalEntryAmount,
// journalEntryDebit, journalEntryCredit, journalEntryAddLine,
// journalEntryInitLines, journalEntryLine<i>_account/_debit/_credit/_remove,
// journalEntryFormSubmit, journalEntryFormError.

#include "app/kit/form_sheet.h"
#include "services/api/accounting_api.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class JournalEntryFormSheet {
public:
    JournalEntryFormSheet() = delete;
    static void open(QWidget* context, const QList<QJsonObject>& accounts, const AccountingMeta& meta,
                     std::function<void(std::optional<bool>)> done);
    static FormSpec form(const QList<QJsonObject>& accounts, const AccountingMeta& meta);
};
