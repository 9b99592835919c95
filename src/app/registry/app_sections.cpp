#include "app/registry/app_sections.h"

#include "l10n/app_localizations.h"

namespace {
struct Row {
    AppSection section;
    const char* name;
    const char16_t* en;
    const char16_t* fr;
    const char16_t* tr;
    std::optional<AppNavGroup> group;
};

using G = AppNavGroup;
using S = AppSection;

// Drawer order; the profile last, closing the system group.
const Row kRows[] = {
    {S::dashboard, "dashboard", u"Dashboard", u"Tableau de bord", u"Kontrol Paneli", std::nullopt},
    {S::pos, "pos", u"Point of sale", u"Point de vente", u"Satış noktası", std::nullopt},
    {S::cashRegister, "cashRegister", u"Cash register", u"Caisse", u"Yazar kasa", G::sales},
    {S::expenses, "expenses", u"Expenses", u"Dépenses", u"Giderler", G::sales},
    {S::sales, "sales", u"Sales", u"Ventes", u"Satış", G::sales},
    {S::purchases, "purchases", u"Purchases", u"Achats", u"Satın almalar", G::sales},
    {S::products, "products", u"Products", u"Produits", u"Ürünler", G::sales},
    {S::categories, "categories", u"Categories", u"Catégories", u"Kategoriler", G::sales},
    {S::brands, "brands", u"Brands", u"Marques", u"Markalar", G::sales},
    {S::stock, "stock", u"Stock & inventory", u"Stock & inventaire", u"Stok ve envanter", G::sales},
    {S::stockLogistics, "stockLogistics", u"Logistics", u"Logistique", u"Lojistik", G::sales},
    {S::alerts, "alerts", u"Alerts", u"Alertes", u"Uyarılar", G::sales},
    {S::customers, "customers", u"Customers", u"Clients", u"Müşteriler", G::relations},
    {S::debts, "debts", u"Debts", u"Dettes", u"Borçlar", G::relations},
    {S::suppliers, "suppliers", u"Suppliers", u"Fournisseurs", u"Tedarikçiler", G::relations},
    {S::invoices, "invoices", u"Invoicing", u"Facturation", u"Faturalama", G::admin},
    {S::customerOrders, "customerOrders", u"Orders", u"Commandes", u"Siparişler", G::relations},
    {S::advancedFinance, "advancedFinance", u"Advanced finance", u"Finance avancée", u"Gelişmiş finans", G::admin},
    {S::sectorOperations, "sectorOperations", u"Sector operations", u"Opérations métier", u"Sektör operasyonları",
     G::admin},
    {S::accounting, "accounting", u"Accounting", u"Comptabilité", u"Muhasebe", G::admin},
    {S::reports, "reports", u"Reports", u"Rapports", u"Raporlar", G::admin},
    {S::activity, "activity", u"Activity log", u"Journal d'activité", u"Etkinlik günlüğü", G::admin},
    {S::boutiques, "boutiques", u"Shops", u"Boutiques", u"Mağazalar", G::admin},
    {S::employees, "employees", u"Employees", u"Employés", u"Çalışanlar", G::admin},
    {S::hrMarketing, "hrMarketing", u"HR & Marketing", u"RH & Marketing", u"İK ve Pazarlama", G::admin},
    {S::support, "support", u"Support", u"Support", u"Destek", G::system},
    {S::settings, "settings", u"Settings", u"Paramètres", u"Ayarlar", G::system},
    {S::profile, "profile", u"Profile", u"Profil", u"Profil", G::system},
};

const Row& rowOf(AppSection s) {
    for (const Row& r : kRows)
        if (r.section == s) return r;
    return kRows[0];
}
} // namespace

QString toString(AppSection section) { return QStringLiteral("AppSection.") + QLatin1String(rowOf(section).name); }

QString toString(AppNavGroup group) {
    switch (group) {
    case AppNavGroup::sales: return QStringLiteral("AppNavGroup.sales");
    case AppNavGroup::relations: return QStringLiteral("AppNavGroup.relations");
    case AppNavGroup::admin: return QStringLiteral("AppNavGroup.admin");
    case AppNavGroup::system: return QStringLiteral("AppNavGroup.system");
    }
    return {};
}

std::optional<AppSection> appSectionFromName(const QString& name) {
    QString n = name.trimmed();
    if (n.startsWith(QStringLiteral("AppSection."))) n = n.mid(11);
    for (const Row& r : kRows)
        if (n == QLatin1String(r.name)) return r.section;
    return std::nullopt;
}

QString sectionLabel(const AppLocalizations& l10n, AppSection section) {
    const Row& r = rowOf(section);
    return l10n.pick(r.en, r.fr, r.tr);
}

QList<AppNavItem> buildAppNavItems(const AppLocalizations& l10n) {
    QList<AppNavItem> items;
    items.reserve(28);
    // The profile closes the system group: from 960 px the sidebar has no
    // bottom bar, and this is where a signed-in user finds their own account.
    for (const Row& r : kRows) items.append({r.section, l10n.pick(r.en, r.fr, r.tr), r.group});
    return items;
}

QString navGroupLabel(const AppLocalizations& l10n, AppNavGroup group) {
    switch (group) {
    case AppNavGroup::sales: return l10n.pick(u"Sales & commerce", u"Ventes & commerce", u"Satış ve ticaret");
    case AppNavGroup::relations: return l10n.pick(u"Relations", u"Relations", u"İlişkiler");
    case AppNavGroup::admin: return l10n.pick(u"Administration", u"Administration", u"Yönetim");
    case AppNavGroup::system: return l10n.pick(u"System", u"Système", u"Sistem");
    }
    return {};
}
