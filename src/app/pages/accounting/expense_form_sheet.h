#pragma once

// The sheet that records a new expense: amount, category (a built-in one or
// words of the user's own under "Autre"), date, and optional currency, shop,
// employee, description and receipt link. Sent without an "action" key.
// French in every interface language but the category labels.
//
// Object names: expenseForm, expenseForm_<key> (amount, category, expense_date,
// currency_id, shop_id, employee_id, description, receipt_url),
// expenseCategory_<i>, expenseCategoryOther, expenseFormSubmit, expenseFormError.

#include "app/kit/form_sheet.h"
#include "services/api/accounting_api.h"

#include <QStringList>
#include <functional>
#include <optional>

class ExpenseFormSheet {
public:
    ExpenseFormSheet() = delete;
    // categories: none offers the built-in ones. Completes with true once saved.
    static void open(QWidget* context, const AccountingMeta& meta, const std::optional<QStringList>& categories,
                     std::function<void(std::optional<bool>)> done);
    static FormSpec form(const AccountingMeta& meta, const std::optional<QStringList>& categories);
    // The currency first selected: the default when 1 or more, else the first listed, else none.
    static std::optional<qint64> initialCurrency(const AccountingMeta& meta);
};
