/*
 * Describes the console's sections for its navigation: icon, menu entry, group, page heading and
 * place in the bottom bar. The lists and the heading table are built on first use and not changed
 * afterwards, so the references handed out stay valid. One switch supplies the icon to the menu
 * and the headings alike. A new section needs a case there and a row in the heading table; the
 * menu and the bottom bar hold only the sections chosen for them.
 */
#include "superadmin/registry/platform_sections.h"

#include "app/theme/lucide_icons.h"

#include <QHash>
#include <QCoreApplication>

namespace {
using L = LucideIcons;

// Has no default case, so a compiler that warns about unhandled enum values points out a section
// added without an icon. Two sections may share a glyph, therefore an icon can't be used to tell
// sections apart.
char32_t sectionIconOf(PlatformSection s) {
    switch (s) {
    case PlatformSection::dashboard: return L::layoutDashboard;
    case PlatformSection::adminAlerts: return L::bellRing;
    case PlatformSection::enterprises: return L::building2;
    case PlatformSection::enterpriseHealth: return L::heartPulse;
    case PlatformSection::subscriptions: return L::repeat;
    case PlatformSection::subscriptionPlans: return L::layers;
    case PlatformSection::platformPayments: return L::creditCard;
    case PlatformSection::platformInvoices: return L::fileText;
    case PlatformSection::promoCodes: return L::ticketPercent;
    case PlatformSection::announcements: return L::megaphone;
    case PlatformSection::emailMarketing: return L::mail;
    case PlatformSection::pushMarketing: return L::bellRing; // shares the alerts' bell
    case PlatformSection::supportTickets: return L::lifeBuoy;
    case PlatformSection::impersonation: return L::userCog;
    case PlatformSection::platformActivity: return L::scrollText;
    case PlatformSection::currenciesCountries: return L::globe;
    case PlatformSection::platformConfig: return L::settings;
    case PlatformSection::platformUsers: return L::users;
    case PlatformSection::storageQuota: return L::hardDrive;
    case PlatformSection::profile: return L::userCircle;
    case PlatformSection::help: return L::bookOpen;
    }
    // Reached only by a value that matches no case, for example a number cast to the enum; it gets
    // the dashboard's icon.
    return L::layoutDashboard;
}

// Takes the icon from the same switch as the menu does, so a section's heading and its menu entry
// can't show different ones. The texts are UTF-8 literals, decoded here.
PlatformSectionMeta sectionMetaRow(PlatformSection s, const char* title, const char* subtitle, const char* description,
                                   QStringList tables) {
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), QString::fromUtf8(description), sectionIconOf(s),
            std::move(tables)};
}
} // namespace

char32_t platformSectionIcon(PlatformSection section) { return sectionIconOf(section); }

// The menu's entries in the order they are listed, with the entries of a group next to each other.
// The profile has none: it is reached through platformBottomItems(). The labels are separate from
// the headings, so `platformPayments` is "Paiements licences" in both, while the dashboard is
// "Tableau de bord" here and "Tableau de bord plateforme" there.
const QList<PlatformNavItem>& platformNavItems() {
    static const QList<PlatformNavItem> items = [] {
        using S = PlatformSection;
        // These names are spelled out again in platformNavGroups(). Nothing in the code ties the
        // two together, so a renamed group has to be changed in both places.
        const QString pilot = QStringLiteral("Pilotage"), clients = QStringLiteral("Clients SaaS"),
                      billing = QStringLiteral("Licences & facturation"), support = QStringLiteral("Opérations support"),
                      system = QStringLiteral("Système plateforme");
        // An entry without a group carries nullopt; the dashboard is the only such entry.
        auto item = [](S s, const char* label, std::optional<QString> group) {
            return PlatformNavItem{s, QString::fromUtf8(label), sectionIconOf(s), std::move(group)};
        };
        return QList<PlatformNavItem>{
            item(S::dashboard, "Tableau de bord", std::nullopt),
            item(S::adminAlerts, "Alertes plateforme", pilot),
            item(S::enterprises, "Entreprises", clients),
            item(S::enterpriseHealth, "Santé & churn", clients),
            item(S::subscriptions, "Abonnements actifs", clients),
            item(S::subscriptionPlans, "Plans & tarifs", billing),
            item(S::platformPayments, "Paiements licences", billing),
            item(S::platformInvoices, "Factures SaaS", billing),
            item(S::promoCodes, "Codes promo", billing),
            item(S::announcements, "Annonces système", support),
            item(S::emailMarketing, "Email marketing", support),
            item(S::pushMarketing, "Push marketing", support),
            item(S::supportTickets, "Tickets support", support),
            item(S::impersonation, "Impersonation", support),
            item(S::platformActivity, "Journal plateforme", support),
            item(S::currenciesCountries, "Devises & pays", system),
            item(S::platformConfig, "Paramètres", system),
            item(S::platformUsers, "Équipe propriétaire", system),
            item(S::storageQuota, "Stockage & quotas", system),
            item(S::help, "Aide propriétaire", system),
        };
    }();
    return items;
}

// The groups in the order the menu's entries use them. The empty first name has no counterpart
// among the named groups and matches the place of the ungrouped dashboard at the head of the list.
const QStringList& platformNavGroups() {
    static const QStringList groups{QString(), QStringLiteral("Pilotage"), QStringLiteral("Clients SaaS"),
                                    QStringLiteral("Licences & facturation"), QStringLiteral("Opérations support"),
                                    QStringLiteral("Système plateforme")};
    return groups;
}

// Looks the heading up in a table built at the first call. The result is a reference into that
// table, which is never altered later, so it may be kept.
const PlatformSectionMeta& platformSectionMeta(PlatformSection section) {
    using S = PlatformSection;
    // A plain form of the table's lines: the texts stay literals until sectionMetaRow() decodes
    // them, and the icon is left out because that function adds it.
    struct Row {
        S section;
        const char* title;
        const char* subtitle;
        const char* description;
        QStringList tables;
    };
    // Keyed by the enum's number, the same cast as in the lookup below. The order of the rows has
    // no effect on the result.
    static const QHash<int, PlatformSectionMeta> table = [] {
        const Row rows[] = {
            {S::dashboard, "Tableau de bord plateforme", "Vue globale KPI SaaS",
                "Indicateurs agrégés : entreprises actives, essais, MRR, paiements, churn et santé système.",
                {"enterprises", "platform_payments", "enterprise_health_scores", "platform_admin_alerts"}},
            {S::adminAlerts, "Alertes plateforme", "Risques & incidents clients",
                "Alertes churn, quota dépassé, paiement échoué, inactivité, litiges et score santé faible.",
                {"platform_admin_alerts", "enterprises"}},
            {S::enterprises, "Entreprises", "Comptes clients SaaS",
                "Création, activation, suspension, plans, secteurs, quotas boutiques/employés et soft delete.",
                {"enterprises", "enterprise_subscriptions", "shops", "employees"}},
            {S::enterpriseHealth, "Santé & churn", "Scores et dernière activité",
                "Suivi last_activity_at, scores santé calculés et entreprises à risque de désabonnement.",
                {"enterprise_health_scores", "enterprises", "platform_admin_alerts"}},
            {S::subscriptions, "Abonnements actifs", "Contrats par entreprise",
                "Historique des abonnements : statut, dates, cycle de facturation et plan associé.",
                {"enterprise_subscriptions", "subscription_plans", "enterprises"}},
            {S::subscriptionPlans, "Plans & tarifs", "Offres commerciales",
                "Gestion des plans (Starter, Pro…), prix mensuel/annuel, limites boutiques, employés, produits.",
                {"subscription_plans"}},
            {S::platformPayments, "Paiements licences", "Ventes & encaissements SaaS",
                "Paiements SingPay et autres : statut, montant, devise, référence externe et métadonnées.",
                {"platform_payments", "enterprises", "currencies"}},
            {S::platformInvoices, "Factures SaaS", "Facturation abonnements",
                "Factures émises aux entreprises : brouillon, envoyée, payée, en retard, PDF.",
                {"platform_invoices", "enterprises", "enterprise_subscriptions"}},
            {S::promoCodes, "Codes promo", "Coupons & remises",
                "Codes pourcentage ou montant fixe, validité, limites d'usage et ciblage entreprise.", {"promo_codes"}},
            {S::announcements, "Annonces système", "Communication globale",
                "Messages maintenance, info, urgent — ciblés toutes entreprises ou plans spécifiques.",
                {"platform_announcements", "platform_users"}},
            {S::emailMarketing, "Email marketing", "Campagnes de masse",
                "Envoi email en masse via templates professionnels Corvanta. Historique des campagnes.",
                {"platform_email_campaigns", "platform_config"}},
            {S::pushMarketing, "Push marketing", "Notifications push FCM",
                "Campagnes push personnalisées : 200+ templates, ciblage payants/essai/tous, historique et stats FCM.",
                {"platform_push_campaigns", "devices", "enterprises"}},
            {S::supportTickets, "Tickets support", "Demandes clients Corvanta",
                "Tickets créés depuis l'app entreprise : réponses, statuts, emails automatiques aux utilisateurs.",
                {"support_tickets", "support_messages", "platform_users"}},
            {S::impersonation, "Impersonation", "Connexion en tant que client",
                "Journal des sessions support : super admin connecté sur un compte entreprise (audit).",
                {"impersonation_logs", "platform_users", "enterprises", "employees"}},
            {S::platformActivity, "Journal plateforme", "Audit & sécurité",
                "Historique des actions sensibles, connexions, resets mot de passe et événements système.",
                {"activity_logs", "security_logs"}},
            {S::currenciesCountries, "Devises & pays", "Référentiels globaux",
                "Devises, taux de change, pays, taxes par pays — base multi-devises de la plateforme.",
                {"currencies", "countries", "exchange_rates", "tax_rates"}},
            {S::platformConfig, "Paramètres plateforme", "SMTP, branding & préférences",
                "Configuration globale platform_config : email SMTP, branding, intégrations Stripe, langue UI propriétaire.",
                {"platform_config", "platform_users"}},
            {S::platformUsers, "Équipe propriétaire", "Super Admin & support",
                "Comptes platform_users : rôles super_admin / support, activation et dernière connexion.",
                {"platform_users"}},
            {S::storageQuota, "Stockage & quotas", "Usage fichiers SaaS",
                "Fichiers par entreprise (logos, PDF, images) et quota storage_used_bytes.",
                {"storage_files", "enterprises"}},
            {S::profile, "Profil propriétaire", "Compte Super Admin",
                "Informations du compte platform_users connecté, sécurité et déconnexion.", {"platform_users"}},
            {S::help, "Aide propriétaire", "Documentation & support",
                "Guides d'administration plateforme, procédures support et contacts techniques.", {}},
        };
        QHash<int, PlatformSectionMeta> t;
        // A second row for the same section would silently replace the first, so each section is
        // to appear once.
        for (const Row& r : rows) t.insert(static_cast<int>(r.section), sectionMetaRow(r.section, r.title, r.subtitle, r.description, r.tables));
        return t;
    }();
    // Takes the row for granted: there is one for each section named in sectionIconOf(). A section
    // added without a row would make this read past the table's end, so the row has to come with
    // the enum value.
    return *table.find(static_cast<int>(section));
}

// The position in this list is the bottom bar's index, which the two functions below translate in
// both directions. Moving an entry changes the index of its section for every caller.
const QList<PlatformBottomItem>& platformBottomItems() {
    static const QList<PlatformBottomItem> items{{PlatformSection::dashboard, QStringLiteral("Accueil")},
                                                 {PlatformSection::enterprises, QStringLiteral("Entreprises")},
                                                 {PlatformSection::platformPayments, QStringLiteral("Licences")},
                                                 {PlatformSection::profile, QStringLiteral("Profil")}};
    return items;
}

// With four entries the valid indexes are 0 to 3: 2 gives `platformPayments`, while -1 and 4 give
// nullopt and never touch the list.
std::optional<PlatformSection> platformBottomSection(int index) {
    const auto& items = platformBottomItems();
    if (index < 0 || index >= items.size()) return std::nullopt;
    return items.at(index).section;
}

// The reverse of platformBottomSection(): `profile` gives 3. Most sections have no place in the
// bar, `help` for one, and nullopt lets the caller tell that from index 0, the dashboard.
std::optional<int> platformBottomIndex(PlatformSection section) {
    const auto& items = platformBottomItems();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).section == section) return i;
    return std::nullopt;
}

// Uses the heading from the table except for the settings, whose title is looked up in the
// translations at each call and so follows a translator installed later. Without a matching
// translation the source text comes back, which equals the title in the table.
QString platformShellTitle(PlatformSection section) {
    if (section == PlatformSection::platformConfig)
        return QCoreApplication::translate("PlatformSections", "Paramètres plateforme");
    return platformSectionMeta(section).title;
}
