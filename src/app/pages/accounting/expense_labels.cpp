#include "app/pages/accounting/expense_labels.h"
#include <QCoreApplication>

namespace {
struct ExpenseCategoryRow {
    const char* fr; // the stored category, also the French source of its label
    QRgb color;
};
const ExpenseCategoryRow kExpenseCategoryRows[] = {
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Repas & restauration"), 0xFFF97316},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Loyer & charges locatives"), 0xFF4F46E5},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Électricité & eau"), 0xFF0EA5E9},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Transport & carburant"), 0xFF2563EB},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Salaires & charges sociales"), 0xFF059669},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Fournitures & consommables"), 0xFF7C3AED},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Marketing & publicité"), 0xFFDB2777},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Assurance"), 0xFF64748B},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Entretien & réparations"), 0xFFD97706},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Taxes & fiscalité"), 0xFFDC2626},
    {QT_TRANSLATE_NOOP("ExpenseLabels", "Autre"), 0xFF64748B},
};
const ExpenseCategoryRow* expenseCategoryRow(const QString& category) {
    for (const ExpenseCategoryRow& r : kExpenseCategoryRows)
        if (category == QString::fromUtf8(r.fr)) return &r;
    return nullptr;
}
} // namespace

const QStringList& ExpenseLabels::categories() {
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
    return r ? r->color : 0xFF64748B;
}
