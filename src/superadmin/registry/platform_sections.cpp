#include "superadmin/registry/platform_sections.h"

#include "app/theme/lucide_icons.h"
#include "core/locale/locale_controller.h"

#include <QCoreApplication>
#include <QHash>
#include <QCoreApplication>

namespace {
using L = LucideIcons;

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
    return L::layoutDashboard;
}

QString sectionText(const char* text) { return QCoreApplication::translate("PlatformSections", text); }

PlatformSectionMeta sectionMetaRow(PlatformSection s, const char* title, const char* subtitle, const char* description,
                                   QStringList tables) {
    return {sectionText(title), sectionText(subtitle), sectionText(description), sectionIconOf(s), std::move(tables)};
}

// A table built in the interface language, built again when the language changes.
template <typename T, typename Build>
const T& inInterfaceLanguage(Build build) {
    static QString language;
    static T value;
    const QString now = LocaleController::instance().languageCode();
    if (language != now || value.isEmpty()) {
        value = build();
        language = now;
    }
    return value;
}
} // namespace

char32_t platformSectionIcon(PlatformSection section) { return sectionIconOf(section); }

const QList<PlatformNavItem>& platformNavItems() {
    return inInterfaceLanguage<QList<PlatformNavItem>>([] {
        using S = PlatformSection;
        const QStringList& g = platformNavGroups();
        const QString pilot = g.at(1), clients = g.at(2), billing = g.at(3), support = g.at(4), system = g.at(5);
        auto item = [](S s, const char* label, std::optional<QString> group) {
            return PlatformNavItem{s, sectionText(label), sectionIconOf(s), std::move(group)};
        };
        return QList<PlatformNavItem>{
            item(S::dashboard, QT_TRANSLATE_NOOP("PlatformSections", "Tableau de bord"), std::nullopt),
            item(S::adminAlerts, QT_TRANSLATE_NOOP("PlatformSections", "Alertes plateforme"), pilot),
            item(S::enterprises, QT_TRANSLATE_NOOP("PlatformSections", "Entreprises"), clients),
            item(S::enterpriseHealth, QT_TRANSLATE_NOOP("PlatformSections", "Santé & churn"), clients),
            item(S::subscriptions, QT_TRANSLATE_NOOP("PlatformSections", "Abonnements actifs"), clients),
            item(S::subscriptionPlans, QT_TRANSLATE_NOOP("PlatformSections", "Plans & tarifs"), billing),
            item(S::platformPayments, QT_TRANSLATE_NOOP("PlatformSections", "Paiements licences"), billing),
            item(S::platformInvoices, QT_TRANSLATE_NOOP("PlatformSections", "Factures SaaS"), billing),
            item(S::promoCodes, QT_TRANSLATE_NOOP("PlatformSections", "Codes promo"), billing),
            item(S::announcements, QT_TRANSLATE_NOOP("PlatformSections", "Annonces système"), support),
            item(S::emailMarketing, QT_TRANSLATE_NOOP("PlatformSections", "Email marketing"), support),
            item(S::pushMarketing, QT_TRANSLATE_NOOP("PlatformSections", "Push marketing"), support),
            item(S::supportTickets, QT_TRANSLATE_NOOP("PlatformSections", "Tickets support"), support),
            item(S::impersonation, QT_TRANSLATE_NOOP("PlatformSections", "Impersonation"), support),
            item(S::platformActivity, QT_TRANSLATE_NOOP("PlatformSections", "Journal plateforme"), support),
            item(S::currenciesCountries, QT_TRANSLATE_NOOP("PlatformSections", "Devises & pays"), system),
            item(S::platformConfig, QT_TRANSLATE_NOOP("PlatformSections", "Paramètres"), system),
            item(S::platformUsers, QT_TRANSLATE_NOOP("PlatformSections", "Équipe propriétaire"), system),
            item(S::storageQuota, QT_TRANSLATE_NOOP("PlatformSections", "Stockage & quotas"), system),
            item(S::help, QT_TRANSLATE_NOOP("PlatformSections", "Aide propriétaire"), system),
        };
    });
}

const QStringList& platformNavGroups() {
    return inInterfaceLanguage<QStringList>([] {
        return QStringList{QString(), sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Pilotage")),
                           sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Clients SaaS")),
                           sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Licences & facturation")),
                           sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Opérations support")),
                           sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Système plateforme"))};
    });
}

const PlatformSectionMeta& platformSectionMeta(PlatformSection section) {
    using S = PlatformSection;
    struct Row {
        S section;
        const char* title;
        const char* subtitle;
        const char* description;
        QStringList tables;
    };
    const QHash<int, PlatformSectionMeta>& table = inInterfaceLanguage<QHash<int, PlatformSectionMeta>>([] {
        const Row rows[] = {
            {S::dashboard, QT_TRANSLATE_NOOP("PlatformSections", "Tableau de bord plateforme"), QT_TRANSLATE_NOOP("PlatformSections", "Vue globale KPI SaaS"),
                QT_TRANSLATE_NOOP("PlatformSections", "Indicateurs agrégés : entreprises actives, essais, MRR, paiements, churn et santé système."),
                {"enterprises", "platform_payments", "enterprise_health_scores", "platform_admin_alerts"}},
            {S::adminAlerts, QT_TRANSLATE_NOOP("PlatformSections", "Alertes plateforme"), QT_TRANSLATE_NOOP("PlatformSections", "Risques & incidents clients"),
                QT_TRANSLATE_NOOP("PlatformSections", "Alertes churn, quota dépassé, paiement échoué, inactivité, litiges et score santé faible."),
                {"platform_admin_alerts", "enterprises"}},
            {S::enterprises, QT_TRANSLATE_NOOP("PlatformSections", "Entreprises"), QT_TRANSLATE_NOOP("PlatformSections", "Comptes clients SaaS"),
                QT_TRANSLATE_NOOP("PlatformSections", "Création, activation, suspension, plans, secteurs, quotas boutiques/employés et soft delete."),
                {"enterprises", "enterprise_subscriptions", "shops", "employees"}},
            {S::enterpriseHealth, QT_TRANSLATE_NOOP("PlatformSections", "Santé & churn"), QT_TRANSLATE_NOOP("PlatformSections", "Scores et dernière activité"),
                QT_TRANSLATE_NOOP("PlatformSections", "Suivi last_activity_at, scores santé calculés et entreprises à risque de désabonnement."),
                {"enterprise_health_scores", "enterprises", "platform_admin_alerts"}},
            {S::subscriptions, QT_TRANSLATE_NOOP("PlatformSections", "Abonnements actifs"), QT_TRANSLATE_NOOP("PlatformSections", "Contrats par entreprise"),
                QT_TRANSLATE_NOOP("PlatformSections", "Historique des abonnements : statut, dates, cycle de facturation et plan associé."),
                {"enterprise_subscriptions", "subscription_plans", "enterprises"}},
            {S::subscriptionPlans, QT_TRANSLATE_NOOP("PlatformSections", "Plans & tarifs"), QT_TRANSLATE_NOOP("PlatformSections", "Offres commerciales"),
                QT_TRANSLATE_NOOP("PlatformSections", "Gestion des plans (Starter, Pro…), prix mensuel/annuel, limites boutiques, employés, produits."),
                {"subscription_plans"}},
            {S::platformPayments, QT_TRANSLATE_NOOP("PlatformSections", "Paiements licences"), QT_TRANSLATE_NOOP("PlatformSections", "Ventes & encaissements SaaS"),
                QT_TRANSLATE_NOOP("PlatformSections", "Paiements SingPay et autres : statut, montant, devise, référence externe et métadonnées."),
                {"platform_payments", "enterprises", "currencies"}},
            {S::platformInvoices, QT_TRANSLATE_NOOP("PlatformSections", "Factures SaaS"), QT_TRANSLATE_NOOP("PlatformSections", "Facturation abonnements"),
                QT_TRANSLATE_NOOP("PlatformSections", "Factures émises aux entreprises : brouillon, envoyée, payée, en retard, PDF."),
                {"platform_invoices", "enterprises", "enterprise_subscriptions"}},
            {S::promoCodes, QT_TRANSLATE_NOOP("PlatformSections", "Codes promo"), QT_TRANSLATE_NOOP("PlatformSections", "Coupons & remises"),
                QT_TRANSLATE_NOOP("PlatformSections", "Codes pourcentage ou montant fixe, validité, limites d'usage et ciblage entreprise."), {"promo_codes"}},
            {S::announcements, QT_TRANSLATE_NOOP("PlatformSections", "Annonces système"), QT_TRANSLATE_NOOP("PlatformSections", "Communication globale"),
                QT_TRANSLATE_NOOP("PlatformSections", "Messages maintenance, info, urgent — ciblés toutes entreprises ou plans spécifiques."),
                {"platform_announcements", "platform_users"}},
            {S::emailMarketing, QT_TRANSLATE_NOOP("PlatformSections", "Email marketing"), QT_TRANSLATE_NOOP("PlatformSections", "Campagnes de masse"),
                QT_TRANSLATE_NOOP("PlatformSections", "Envoi email en masse via templates professionnels Corvanta. Historique des campagnes."),
                {"platform_email_campaigns", "platform_config"}},
            {S::pushMarketing, QT_TRANSLATE_NOOP("PlatformSections", "Push marketing"), QT_TRANSLATE_NOOP("PlatformSections", "Notifications push FCM"),
                QT_TRANSLATE_NOOP("PlatformSections", "Campagnes push personnalisées : 200+ templates, ciblage payants/essai/tous, historique et stats FCM."),
                {"platform_push_campaigns", "devices", "enterprises"}},
            {S::supportTickets, QT_TRANSLATE_NOOP("PlatformSections", "Tickets support"), QT_TRANSLATE_NOOP("PlatformSections", "Demandes clients Corvanta"),
                QT_TRANSLATE_NOOP("PlatformSections", "Tickets créés depuis l'app entreprise : réponses, statuts, emails automatiques aux utilisateurs."),
                {"support_tickets", "support_messages", "platform_users"}},
            {S::impersonation, QT_TRANSLATE_NOOP("PlatformSections", "Impersonation"), QT_TRANSLATE_NOOP("PlatformSections", "Connexion en tant que client"),
                QT_TRANSLATE_NOOP("PlatformSections", "Journal des sessions support : super admin connecté sur un compte entreprise (audit)."),
                {"impersonation_logs", "platform_users", "enterprises", "employees"}},
            {S::platformActivity, QT_TRANSLATE_NOOP("PlatformSections", "Journal plateforme"), QT_TRANSLATE_NOOP("PlatformSections", "Audit & sécurité"),
                QT_TRANSLATE_NOOP("PlatformSections", "Historique des actions sensibles, connexions, resets mot de passe et événements système."),
                {"activity_logs", "security_logs"}},
            {S::currenciesCountries, QT_TRANSLATE_NOOP("PlatformSections", "Devises & pays"), QT_TRANSLATE_NOOP("PlatformSections", "Référentiels globaux"),
                QT_TRANSLATE_NOOP("PlatformSections", "Devises, taux de change, pays, taxes par pays — base multi-devises de la plateforme."),
                {"currencies", "countries", "exchange_rates", "tax_rates"}},
            {S::platformConfig, QT_TRANSLATE_NOOP("PlatformSections", "Paramètres plateforme"), QT_TRANSLATE_NOOP("PlatformSections", "SMTP, branding & préférences"),
                QT_TRANSLATE_NOOP("PlatformSections", "Configuration globale platform_config : email SMTP, branding, intégrations Stripe, langue UI propriétaire."),
                {"platform_config", "platform_users"}},
            {S::platformUsers, QT_TRANSLATE_NOOP("PlatformSections", "Équipe propriétaire"), QT_TRANSLATE_NOOP("PlatformSections", "Super Admin & support"),
                QT_TRANSLATE_NOOP("PlatformSections", "Comptes platform_users : rôles super_admin / support, activation et dernière connexion."),
                {"platform_users"}},
            {S::storageQuota, QT_TRANSLATE_NOOP("PlatformSections", "Stockage & quotas"), QT_TRANSLATE_NOOP("PlatformSections", "Usage fichiers SaaS"),
                QT_TRANSLATE_NOOP("PlatformSections", "Fichiers par entreprise (logos, PDF, images) et quota storage_used_bytes."),
                {"storage_files", "enterprises"}},
            {S::profile, QT_TRANSLATE_NOOP("PlatformSections", "Profil propriétaire"), QT_TRANSLATE_NOOP("PlatformSections", "Compte Super Admin"),
                QT_TRANSLATE_NOOP("PlatformSections", "Informations du compte platform_users connecté, sécurité et déconnexion."), {"platform_users"}},
            {S::help, QT_TRANSLATE_NOOP("PlatformSections", "Aide propriétaire"), QT_TRANSLATE_NOOP("PlatformSections", "Documentation & support"),
                QT_TRANSLATE_NOOP("PlatformSections", "Guides d'administration plateforme, procédures support et contacts techniques."), {}},
        };
        QHash<int, PlatformSectionMeta> t;
        for (const Row& r : rows) t.insert(static_cast<int>(r.section), sectionMetaRow(r.section, r.title, r.subtitle, r.description, r.tables));
        return t;
    });
    return *table.find(static_cast<int>(section));
}

const QList<PlatformBottomItem>& platformBottomItems() {
    return inInterfaceLanguage<QList<PlatformBottomItem>>([] {
        return QList<PlatformBottomItem>{{PlatformSection::dashboard, sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Accueil"))},
                                         {PlatformSection::enterprises, sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Entreprises"))},
                                         {PlatformSection::platformPayments, sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Licences"))},
                                         {PlatformSection::profile, sectionText(QT_TRANSLATE_NOOP("PlatformSections", "Profil"))}};
    });
}

std::optional<PlatformSection> platformBottomSection(int index) {
    const auto& items = platformBottomItems();
    if (index < 0 || index >= items.size()) return std::nullopt;
    return items.at(index).section;
}

std::optional<int> platformBottomIndex(PlatformSection section) {
    const auto& items = platformBottomItems();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).section == section) return i;
    return std::nullopt;
}

QString platformShellTitle(PlatformSection section) {
    if (section == PlatformSection::platformConfig)
        return QCoreApplication::translate("PlatformSections", "Paramètres plateforme");
    return platformSectionMeta(section).title;
}
