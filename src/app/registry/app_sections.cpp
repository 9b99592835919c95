/*
 * Keeps one table that ties each section to its name, French label and drawer group, and answers
 * lookups from it. Names go out through toString and come back through appSectionFromName, while
 * labels are translated at the moment they are asked for. The drawer list is the table itself in
 * row order, so moving a row moves the entry and can change which section firstAllowedSection
 * lands on. Group names and labels come from their own switches.
 */
#include "app/registry/app_sections.h"

#include "l10n/app_localizations.h"
#include <QCoreApplication>

namespace {
// One row per section; a new AppSection value needs its row here, or rowOf answers with the
// dashboard's.
struct Row {
    AppSection section;
    // Written out by toString and matched exactly by appSectionFromName, so renaming it makes text
    // that carries the old name unreadable.
    const char* name;
    const char* text; // French source, translated where it is shown
    std::optional<AppNavGroup> group;
};

using G = AppNavGroup;
using S = AppSection;

// Drawer order; the profile last, closing the system group.
const Row kRows[] = {
    {S::dashboard, "dashboard", QT_TRANSLATE_NOOP("AppSections", "Tableau de bord"), std::nullopt},
    {S::pos, "pos", QT_TRANSLATE_NOOP("AppSections", "Point de vente"), std::nullopt},
    {S::cashRegister, "cashRegister", QT_TRANSLATE_NOOP("AppSections", "Caisse"), G::sales},
    {S::expenses, "expenses", QT_TRANSLATE_NOOP("AppSections", "Dépenses"), G::sales},
    {S::sales, "sales", QT_TRANSLATE_NOOP("AppSections", "Ventes"), G::sales},
    {S::purchases, "purchases", QT_TRANSLATE_NOOP("AppSections", "Achats"), G::sales},
    {S::products, "products", QT_TRANSLATE_NOOP("AppSections", "Produits"), G::sales},
    {S::categories, "categories", QT_TRANSLATE_NOOP("AppSections", "Catégories"), G::sales},
    {S::brands, "brands", QT_TRANSLATE_NOOP("AppSections", "Marques"), G::sales},
    {S::stock, "stock", QT_TRANSLATE_NOOP("AppSections", "Stock & inventaire"), G::sales},
    {S::stockLogistics, "stockLogistics", QT_TRANSLATE_NOOP("AppSections", "Logistique"), G::sales},
    {S::alerts, "alerts", QT_TRANSLATE_NOOP("AppSections", "Alertes"), G::sales},
    {S::customers, "customers", QT_TRANSLATE_NOOP("AppSections", "Clients"), G::relations},
    {S::debts, "debts", QT_TRANSLATE_NOOP("AppSections", "Dettes"), G::relations},
    {S::suppliers, "suppliers", QT_TRANSLATE_NOOP("AppSections", "Fournisseurs"), G::relations},
    {S::invoices, "invoices", QT_TRANSLATE_NOOP("AppSections", "Facturation"), G::admin},
    {S::customerOrders, "customerOrders", QT_TRANSLATE_NOOP("AppSections", "Commandes"), G::relations},
    {S::advancedFinance, "advancedFinance", QT_TRANSLATE_NOOP("AppSections", "Finance avancée"), G::admin},
    {S::sectorOperations, "sectorOperations", QT_TRANSLATE_NOOP("AppSections", "Opérations métier"),
     G::admin},
    {S::accounting, "accounting", QT_TRANSLATE_NOOP("AppSections", "Comptabilité"), G::admin},
    {S::reports, "reports", QT_TRANSLATE_NOOP("AppSections", "Rapports"), G::admin},
    {S::activity, "activity", QT_TRANSLATE_NOOP("AppSections", "Journal d'activité"), G::admin},
    {S::boutiques, "boutiques", QT_TRANSLATE_NOOP("AppSections", "Boutiques"), G::admin},
    {S::employees, "employees", QT_TRANSLATE_NOOP("AppSections", "Employés"), G::admin},
    {S::hrMarketing, "hrMarketing", QT_TRANSLATE_NOOP("AppSections", "RH & Marketing"), G::admin},
    {S::support, "support", QT_TRANSLATE_NOOP("AppSections", "Support"), G::system},
    {S::settings, "settings", QT_TRANSLATE_NOOP("AppSections", "Paramètres"), G::system},
    {S::profile, "profile", QT_TRANSLATE_NOOP("AppSections", "Profil"), G::system},
};

// A linear scan over a short constant table; the reference stays valid for the life of the
// program. A section without a row falls back to the first one, the dashboard.
const Row& rowOf(AppSection s) {
    for (const Row& r : kRows)
        if (r.section == s) return r;
    return kRows[0];
}
} // namespace

// The prefix is the one appSectionFromName strips, so the two round-trip.
QString toString(AppSection section) { return QStringLiteral("AppSection.") + QLatin1String(rowOf(section).name); }

QString toString(AppNavGroup group) {
    switch (group) {
    case AppNavGroup::sales: return QStringLiteral("AppNavGroup.sales");
    case AppNavGroup::relations: return QStringLiteral("AppNavGroup.relations");
    case AppNavGroup::admin: return QStringLiteral("AppNavGroup.admin");
    case AppNavGroup::system: return QStringLiteral("AppNavGroup.system");
    }
    // Reached only by a value outside the enum; the result is then an empty string.
    return {};
}

// Accepts the short and the prefixed form, ignoring outer spaces but not case: " AppSection.pos "
// is trimmed, loses its prefix and matches pos, while "POS" gives no value. Unknown or empty text
// gives no value rather than a default section.
std::optional<AppSection> appSectionFromName(const QString& name) {
    QString n = name.trimmed();
    // 11 is the length of "AppSection." with its dot; change both together.
    if (n.startsWith(QStringLiteral("AppSection."))) n = n.mid(11);
    for (const Row& r : kRows)
        if (n == QLatin1String(r.name)) return r.section;
    return std::nullopt;
}

QString sectionLabel(const AppLocalizations& l10n, AppSection section) {
    const Row& r = rowOf(section);
    // The context must stay the one used in the table's QT_TRANSLATE_NOOP marks, or the lookup
    // misses and the French source is shown.
    return QCoreApplication::translate("AppSections", r.text);
}

// Labels are translated into the list as it is built, so a list kept across a language change
// holds the old texts and has to be built again. No permission is applied here;
// firstAllowedSection filters the entries itself.
QList<AppNavItem> buildAppNavItems(const AppLocalizations& l10n) {
    QList<AppNavItem> items;
    // One slot per table row; only a capacity hint, so a longer table still works.
    items.reserve(28);
    // The profile closes the system group: from 960 px the sidebar has no
    // bottom bar, and this is where a signed-in user finds their own account.
    for (const Row& r : kRows) items.append({r.section, QCoreApplication::translate("AppSections", r.text), r.group});
    return items;
}

// The literals sit directly in translate calls, where the translation tools find them without the
// NOOP marks the table needs.
QString navGroupLabel(const AppLocalizations& l10n, AppNavGroup group) {
    switch (group) {
    case AppNavGroup::sales: return QCoreApplication::translate("AppSections", "Ventes & commerce");
    case AppNavGroup::relations: return QCoreApplication::translate("AppSections", "Relations");
    case AppNavGroup::admin: return QCoreApplication::translate("AppSections", "Administration");
    case AppNavGroup::system: return QCoreApplication::translate("AppSections", "Système");
    }
    return {};
}
