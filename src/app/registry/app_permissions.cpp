/*
 * Decides which sections the signed-in user may reach and derives the navigation from that. A
 * section maps to a permission key, ApiService says whether the key is granted, and a few sections
 * then need at least one of their modules as well. The landing section and the bottom bar are both
 * filtered through canAccessSection, so they agree with the check ScreenRegistry makes before
 * opening a route.
 */
#include "app/registry/app_permissions.h"

#include "app/registry/module_access.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <initializer_list>
#include <QCoreApplication>

// Several sections share one key: debts and customerOrders both follow customers.view, so granting
// it opens all three. No value means that no permission is needed.
std::optional<QString> permissionKeyForSection(AppSection section) {
    using S = AppSection;
    switch (section) {
    case S::dashboard: return QStringLiteral("dashboard.view");
    case S::pos:
    case S::cashRegister: return QStringLiteral("pos.access");
    case S::expenses: return QStringLiteral("expenses.manage");
    case S::sales: return QStringLiteral("sales.view");
    case S::purchases: return QStringLiteral("purchases.view");
    case S::products: return QStringLiteral("products.view");
    case S::categories: return QStringLiteral("categories.manage");
    case S::brands: return QStringLiteral("brands.manage");
    case S::stock: return QStringLiteral("stock.view");
    case S::stockLogistics:
    case S::sectorOperations: return QStringLiteral("stock.manage");
    case S::alerts: return QStringLiteral("alerts.view");
    case S::customers:
    case S::debts:
    case S::customerOrders: return QStringLiteral("customers.view");
    case S::suppliers: return QStringLiteral("suppliers.view");
    case S::invoices: return QStringLiteral("invoices.view");
    case S::advancedFinance:
    case S::accounting: return QStringLiteral("accounting.view");
    case S::reports: return QStringLiteral("reports.view");
    case S::activity: return QStringLiteral("activity.view");
    case S::boutiques: return QStringLiteral("boutiques.manage");
    case S::employees:
    case S::hrMarketing: return QStringLiteral("employees.view");
    case S::support: return QStringLiteral("support.view");
    case S::settings: return QStringLiteral("settings.view");
    case S::profile: return std::nullopt;
    }
    // A section added to the enum needs its own case above: ending here yields no key, which
    // canAccessSection takes as allowed.
    return std::nullopt;
}

namespace {
// One accepted module is enough; an empty list gives false.
bool anyModule(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (canAccessModule(QString::fromLatin1(k))) return true;
    return false;
}
} // namespace

bool canAccessSection(AppSection section) {
    const auto key = permissionKeyForSection(section);
    // The permission comes first, so a module can only narrow what the role grants, never widen
    // it.
    if (key && !ApiService::instance().hasPermission(*key)) return false;
    switch (section) {
    case AppSection::customerOrders: return canAccessModule(QStringLiteral("customer_orders"));
    case AppSection::advancedFinance:
        return anyModule({"invoice_templates", "invoice_sequences", "exchange_rates", "payment_reconciliations",
                          "integrations", "supplier_payments", "supplier_invoices"});
    case AppSection::sectorOperations: return anyModule({"pharmacy", "manufacturing", "wholesale"});
    default: return true;
    }
}

// Tries the sections in drawer order: without dashboard.view but with pos.access, the result is
// pos. The profile needs no key, so there is always somewhere to land.
AppSection firstAllowedSection(const AppLocalizations& l10n) {
    for (const AppNavItem& item : buildAppNavItems(l10n))
        if (canAccessSection(item.section)) return item.section;
    return AppSection::profile;
}

// Bar order, with shorter labels than the drawer's and their own translation context.
QList<AppBottomNavItem> buildBottomNavItems(const AppLocalizations& l10n) {
    return {
        {AppSection::dashboard, 0xE1C1, QCoreApplication::translate("AppPermissions", "Accueil")},
        {AppSection::pos, 0xE0AA, QStringLiteral("POS")},
        {AppSection::sales, 0xE15C, QCoreApplication::translate("AppPermissions", "Ventes")},
        {AppSection::products, 0xE129, QCoreApplication::translate("AppPermissions", "Produits")},
        {AppSection::boutiques, 0xE3E4, QCoreApplication::translate("AppPermissions", "Boutique")},
        {AppSection::profile, 0xE19F, QCoreApplication::translate("AppPermissions", "Profil")},
    };
}

QList<AppBottomNavItem> visibleBottomNavItems(const AppLocalizations& l10n) {
    QList<AppBottomNavItem> out;
    for (const auto& item : buildBottomNavItems(l10n))
        if (canAccessSection(item.section)) out.append(item);
    return out;
}

// The index counts within the list passed in, so pass the one on display: with the dashboard
// filtered out, sales moves from 2 to 1. A section not in the bar gives 0, the same answer as the
// first item.
int bottomNavIndexForSection(AppSection section, const QList<AppBottomNavItem>& items) {
    for (int i = 0; i < items.size(); ++i)
        if (items[i].section == section) return i;
    return 0;
}
