#pragma once

#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

// The tenant home's sections, in declaration order (the drawer order is the
// section table's, see buildAppNavItems).
enum class AppSection {
    dashboard, pos, cashRegister, sales, purchases, expenses, products, categories, brands, stock, stockLogistics,
    alerts, customers, debts, suppliers, invoices, customerOrders, advancedFinance, sectorOperations, accounting,
    reports, activity, boutiques, employees, hrMarketing, support, settings, profile,
};
inline constexpr int kAppSectionCount = 28;

enum class AppNavGroup { sales, relations, admin, system };

QString toString(AppSection section);  // "AppSection.dashboard"
QString toString(AppNavGroup group);    // "AppNavGroup.sales"
std::optional<AppSection> appSectionFromName(const QString& name); // "dashboard" or "AppSection.dashboard"

struct AppNavItem {
    AppSection section;
    QString label;
    std::optional<AppNavGroup> group; // none for the two entries above the groups
};

// The 27 drawer entries in table order, labelled in the catalogue's language.
QList<AppNavItem> buildAppNavItems(const AppLocalizations& l10n);
QString navGroupLabel(const AppLocalizations& l10n, AppNavGroup group);
QString sectionLabel(const AppLocalizations& l10n, AppSection section);
