/*
 * One table holds the built-in expense categories, each a French key and a colour, and every
 * lookup here reads it. A key found in the table gets its translated label and its own colour;
 * other text comes back unchanged, in slate. Adding a row extends the list, the labels and the
 * colours together.
 */
#include "app/pages/accounting/expense_labels.h"
#include "app/theme/corvanta_roles.h"
#include <QCoreApplication>

namespace {
struct ExpenseCategoryRow {
    const char* fr; // the stored category, also the French source of its label
    QRgb color;
};
const ExpenseCategoryRow kExpenseCategoryRows[] = {
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Repas & restauration"), CorvantaPalette::orange500},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Loyer & charges locatives"), CorvantaPalette::indigo600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Électricité & eau"), CorvantaPalette::sky500},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Transport & carburant"), CorvantaPalette::blue600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Salaires & charges sociales"), CorvantaPalette::emerald600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Fournitures & consommables"), CorvantaPalette::violet600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Marketing & publicité"), CorvantaPalette::pink600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Assurance"), CorvantaPalette::slate500},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Entretien & réparations"), CorvantaPalette::amber600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Taxes & fiscalité"), CorvantaPalette::red600},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Autre"), CorvantaPalette::slate500},
};
// Compares the whole text, case and accents included, so "Repas" alone does not find "Repas &
// restauration". Null means a category outside the table, which both callers handle.
const ExpenseCategoryRow* expenseCategoryRow(const QString& category) {
    for (const ExpenseCategoryRow& r : kExpenseCategoryRows)
        if (category == QString::fromUtf8(r.fr)) return &r;
    return nullptr;
}
} // namespace

const QStringList& ExpenseLabels::categories() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The keys stay French; translation happens in categoryLabel.
    static const QStringList keys = [] {
        QStringList k;
        for (const ExpenseCategoryRow& r : kExpenseCategoryRows) k << QString::fromUtf8(r.fr);
        return k;
    }();
    return keys;
}

QString ExpenseLabels::categoryLabel(const AppLocalizations& l10n, const QString& category) {
    const ExpenseCategoryRow* r = expenseCategoryRow(category);
    return r ? QCoreApplication::translate("ExpenseLabels", r->fr) : category;
}

QRgb ExpenseLabels::categoryColor(const QString& category) {
    const ExpenseCategoryRow* r = expenseCategoryRow(category);
    return r ? r->color : CorvantaPalette::slate500;
}
