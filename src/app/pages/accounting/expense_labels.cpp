#include "app/pages/accounting/expense_labels.h"
#include "app/theme/corvanta_roles.h"

namespace {
struct ExpenseCategoryRow {
    const char16_t* fr;
    const char16_t* en;
    const char16_t* tr;
    QRgb color;
};
const ExpenseCategoryRow kExpenseCategoryRows[] = {
    {u"Repas & restauration", u"Meals & dining", u"Yemekler ve yemek", CorvantaPalette::orange500},
    {u"Loyer & charges locatives", u"Rent & lease charges", u"Kira ve kiralama ücretleri", CorvantaPalette::indigo600},
    {u"Électricité & eau", u"Electricity & water", u"Elektrik ve su", CorvantaPalette::sky500},
    {u"Transport & carburant", u"Transport & fuel", u"Taşıma ve yakıt", CorvantaPalette::blue600},
    {u"Salaires & charges sociales", u"Salaries & payroll", u"Maaşlar ve maaş bordrosu", CorvantaPalette::emerald600},
    {u"Fournitures & consommables", u"Supplies & consumables", u"Sarf malzemeleri ve sarf malzemeleri", CorvantaPalette::violet600},
    {u"Marketing & publicité", u"Marketing & advertising", u"Pazarlama ve reklam", CorvantaPalette::pink600},
    {u"Assurance", u"Insurance", u"Sigorta", CorvantaPalette::slate500},
    {u"Entretien & réparations", u"Maintenance & repairs", u"Bakım ve onarım", CorvantaPalette::amber600},
    {u"Taxes & fiscalité", u"Taxes & duties", u"Vergiler ve harçlar", CorvantaPalette::red600},
    {u"Autre", u"Other", u"Diğer", CorvantaPalette::slate500},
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
    return r ? r->color : CorvantaPalette::slate500;
}
