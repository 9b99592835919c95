#pragma once

// The sheet that creates an account of the chart of accounts or edits one.
// An account without "is_active" edits as active; an edited account whose
// type is unknown keeps it unless another is picked. French in every
// interface language but the account types' labels.
//
// Object names: accountForm, accountForm_<key> (code, name, type, subtype,
// parent_id, is_active), accountFormSubmit, accountFormError.

#include "app/kit/form_sheet.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class AccountFormSheet {
public:
    AccountFormSheet() = delete;
    // account: none for a new account. Completes with true once saved.
    static void open(QWidget* context, const std::optional<QJsonObject>& account, const QList<QJsonObject>& accounts,
                     std::function<void(std::optional<bool>)> done);
    static FormSpec form(const std::optional<QJsonObject>& account, const QList<QJsonObject>& accounts);
    // The request body for the values of the sheet (parent_id only when one is set).
    static QJsonObject body(const FormValues& values);
    // Whether an account row can be opened for editing: it has a usable id and is no system account.
    static bool editable(const QJsonObject& account);
};
