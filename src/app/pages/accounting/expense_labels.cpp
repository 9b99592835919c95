#include "app/pages/accounting/expense_labels.h"

namespace {
struct ExpenseCategoryRow {
    const char16_t* fr;
    const char16_t* en;
    const char16_t* tr;
    QRgb color;
};
const ExpenseCategoryRow kExpenseCategoryRows[] = {
    {u"Repas & restauration", u"Meals & dining", u"Yemekler ve yemek", 0xFFF97316},
    {u"Loyer & charges locatives", u"Rent & lease charges", u"Kira ve kiralama ücretleri", 0xFF4F46E5},
    {u"Électricité & eau", u"Electricity & water", u"Elektrik ve su", 0xFF0EA5E9},
    {u"Transport & carburant", u"Transport & fuel", u"Taşıma ve yakıt", 0xFF2563EB},
    {u"Salaires & charges sociales", u"Salaries & payroll", u"Maaşlar ve maaş bordrosu", 0xFF059669},
    {u"Fournitures & consommables", u"Supplies & consumables", u"Sarf malzemeleri ve sarf malzemeleri", 0xFF7C3AED},
    {u"Marketing & publicité", u"Marketing & advertising", u"Pazarlama ve reklam", 0xFFDB2777},
    {u"Assurance", u"Insurance", u"Sigorta", 0xFF64748B},
    {u"Entretien & réparations", u"Maintenance & repairs", u"Bakım ve onarım", 0xFFD97706},
    {u"Taxes & fiscalité", u"Taxes & duties", u"Vergiler ve harçlar", 0xFFDC2626},
    {u"Autre", u"Other", u"Diğer", 0xFF64748B},
};
const ExpenseCategoryRow* expenseCategoryRow(const QString& category) {
    for (const ExpenseCategoryRow& r : kExpenseCategoryRows)
        if (category == QStringView(r.fr)) return &r;
    return nullptr;
}
} // namespace

const QStringList& ExpenseLabels::categories() {
    static const QStringList keys = [] {
        QStringList k;
        for (const ExpenseCategoryRow& r : kExpenseCategoryRows) k << QString::fromUtf16(r.fr);
        return k;
    }();
    return keys;
}

QString ExpenseLabels::categoryLabel(const AppLocalizations& l10n, const QString& category) {
    const ExpenseCategoryRow* r = expenseCategoryRow(category);
    return r ? l10n.pick(r->en, r->fr, r->tr) : category;
}

QRgb ExpenseLabels::categoryColor(const QString& category) {
    const ExpenseCategoryRow* r = expenseCategoryRow(category);
    return r ? r->color : 0xFF64748B;
}
