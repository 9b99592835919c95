#pragma once

// The enterprise's recorded expenses, page by page: this month's total, the
// count, the month's breakdown by category, a search (sent on Enter) and
// category chips; a new expense through the expense form, a delete after
// confirmation. A recorded expense is never edited here.
//
// Object names: the list screen's (expenses...), expensesCategoryChips, expensesChip_<i> (0: all),
// expensesBreakdown, the card action "delete".

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QWidget>

class ExpensesScreen {
public:
    ExpensesScreen() = delete;
    static QWidget* create(QWidget* parent = nullptr);
    // "dd/MM/yyyy" for an ISO date or date and time (a blank for the T), "—" for none, else as it is.
    static QString formatDate(const QJsonValue& value);
    // A chip's label: the category's first word.
    static QString chipLabel(const QString& category);
};
