<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr_FR">
    <context>
        <name>A4PrinterSettingsSheet</name>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configurer imprimante A4 (bureau)</translation>
        </message>
        <message>
            <source>Utilisée pour les tickets A4, factures et rapports du système.</source>
            <translation>Utilisée pour les tickets A4, factures et rapports du système.</translation>
        </message>
        <message>
            <source>Envoie le PDF vers une imprimante réseau (IP, port 9100). Sinon, le mode Système est utilisé.</source>
            <translation>Envoie le PDF vers une imprimante réseau (IP, port 9100). Sinon, le mode Système est utilisé.</translation>
        </message>
        <message>
            <source>Nom de l'imprimante (optionnel)</source>
            <translation>Nom de l'imprimante (optionnel)</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>Adresse IP</translation>
        </message>
        <message>
            <source>Port RAW (ESC/POS)</source>
            <translation>Port RAW (ESC/POS)</translation>
        </message>
        <message>
            <source>Imprimer un ticket test</source>
            <translation>Imprimer un ticket test</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Système</translation>
        </message>
        <message>
            <source>WiFi</source>
            <translation>WiFi</translation>
        </message>
        <message>
            <source>Saisissez l'adresse IP de l'imprimante WiFi</source>
            <translation>Saisissez l'adresse IP de l'imprimante WiFi</translation>
        </message>
        <message>
            <source>Imprimante enregistrée</source>
            <translation>Imprimante enregistrée</translation>
        </message>
        <message>
            <source>Ticket test envoyé à l'imprimante</source>
            <translation>Ticket test envoyé à l'imprimante</translation>
        </message>
        <message>
            <source>Échec du test d'impression</source>
            <translation>Échec du test d'impression</translation>
        </message>
        <message>
            <source>Ouvre la boîte de dialogue d'impression de l'ordinateur (imprimante USB, réseau ou Wi-Fi installée).</source>
            <translation>Ouvre la boîte de dialogue d'impression de l'ordinateur (imprimante USB, réseau ou Wi-Fi installée).</translation>
        </message>
        <message>
            <source>Adresse IP ou nom d'hôte invalide</source>
            <translation>Adresse IP ou nom d'hôte invalide</translation>
        </message>
    </context>
    <context>
        <name>AccountFormSheet</name>
        <message>
            <source>Code et nom requis</source>
            <translation>Code et nom requis</translation>
        </message>
        <message>
            <source>Modifier compte</source>
            <translation>Modifier compte</translation>
        </message>
        <message>
            <source>Nouveau compte</source>
            <translation>Nouveau compte</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Code *</source>
            <translation>Code *</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Type *</source>
            <translation>Type *</translation>
        </message>
        <message>
            <source>Sous-type</source>
            <translation>Sous-type</translation>
        </message>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Compte parent</source>
            <translation>Compte parent</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
    </context>
    <context>
        <name>AccountingLabels</name>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Passif</source>
            <translation>Passif</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Charge</source>
            <translation>Charge</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Dépenses</translation>
        </message>
        <message>
            <source>Banque</source>
            <translation>Banque</translation>
        </message>
        <message>
            <source>Général</source>
            <translation>Général</translation>
        </message>
        <message>
            <source>Ouverture</source>
            <translation>Ouverture</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Comptabilisé</source>
            <translation>Comptabilisé</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Capitaux</source>
            <comment>Equity</comment>
            <translation>Capitaux</translation>
        </message>
    </context>
    <context>
        <name>AccountingScreen</name>
        <message>
            <source>Nouvelle écriture</source>
            <translation>Nouvelle écriture</translation>
        </message>
        <message>
            <source>Nouvelle dépense</source>
            <translation>Nouvelle dépense</translation>
        </message>
        <message>
            <source>Nouveau compte</source>
            <translation>Nouveau compte</translation>
        </message>
        <message>
            <source>Filtres période</source>
            <translation>Filtres période</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Date début (AAAA-MM-JJ)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Date fin</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Type de journal</source>
            <translation>Type de journal</translation>
        </message>
        <message>
            <source>Statut écriture</source>
            <translation>Statut écriture</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Dépense</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Système</translation>
        </message>
        <message>
            <source>Comptabilité</source>
            <translation>Comptabilité</translation>
        </message>
        <message>
            <source>Journal, dépenses, plan comptable et rapports.</source>
            <translation>Journal, dépenses, plan comptable et rapports.</translation>
        </message>
        <message>
            <source>Synthèse</source>
            <translation>Synthèse</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Journal</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Dépenses</translation>
        </message>
        <message>
            <source>Comptes</source>
            <translation>Comptes</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>Balance</translation>
        </message>
        <message>
            <source>Aucune écriture</source>
            <translation>Aucune écriture</translation>
        </message>
        <message>
            <source>Aucune dépense</source>
            <translation>Aucune dépense</translation>
        </message>
        <message>
            <source>Plan comptable vide</source>
            <translation>Plan comptable vide</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Créer un compte</translation>
        </message>
        <message>
            <source>Action</source>
            <translation>Action</translation>
        </message>
        <message>
            <source>Impossible de charger la comptabilité.</source>
            <translation>Impossible de charger la comptabilité.</translation>
        </message>
        <message>
            <source>Résultat (CA − charges)</source>
            <translation>Résultat (CA − charges)</translation>
        </message>
        <message>
            <source>Paiements fournisseurs</source>
            <translation>Paiements fournisseurs</translation>
        </message>
        <message>
            <source>CA ventes</source>
            <translation>CA ventes</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Encaissé</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Dettes</translation>
        </message>
        <message>
            <source>Résultat</source>
            <translation>Résultat</translation>
        </message>
        <message>
            <source>Balance des comptes</source>
            <translation>Balance des comptes</translation>
        </message>
        <message>
            <source>Soldes clients</source>
            <translation>Soldes clients</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le PDF</source>
            <translation>Impossible d'ouvrir le PDF</translation>
        </message>
        <message>
            <source>Créez d'abord des comptes dans le plan comptable</source>
            <translation>Créez d'abord des comptes dans le plan comptable</translation>
        </message>
    </context>
    <context>
        <name>ActivityDetailSheet</name>
        <message>
            <source>Succès</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Échec</translation>
        </message>
        <message>
            <source>Utilisateur</source>
            <translation>Utilisateur</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>Adresse IP</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Modèle</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Navigateur</source>
            <translation>Navigateur</translation>
        </message>
        <message>
            <source>Métadonnées</source>
            <translation>Métadonnées</translation>
        </message>
        <message>
            <source>Anciennes valeurs</source>
            <translation>Anciennes valeurs</translation>
        </message>
    </context>
    <context>
        <name>ActivityLabels</name>
        <message>
            <source>Visite de page</source>
            <translation>Visite de page</translation>
        </message>
        <message>
            <source>Connexion</source>
            <translation>Connexion</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Déconnexion</translation>
        </message>
        <message>
            <source>Connexion réussie</source>
            <translation>Connexion réussie</translation>
        </message>
        <message>
            <source>Échec connexion</source>
            <translation>Échec connexion</translation>
        </message>
        <message>
            <source>Erreur connexion</source>
            <translation>Erreur connexion</translation>
        </message>
        <message>
            <source>Inscription entreprise</source>
            <translation>Inscription entreprise</translation>
        </message>
        <message>
            <source>Échec inscription</source>
            <translation>Échec inscription</translation>
        </message>
        <message>
            <source>Nouvelle inscription</source>
            <translation>Nouvelle inscription</translation>
        </message>
        <message>
            <source>Demande réinitialisation</source>
            <translation>Demande réinitialisation</translation>
        </message>
        <message>
            <source>Mot de passe réinitialisé</source>
            <translation>Mot de passe réinitialisé</translation>
        </message>
        <message>
            <source>Produit créé</source>
            <translation>Produit créé</translation>
        </message>
        <message>
            <source>Produit modifié</source>
            <translation>Produit modifié</translation>
        </message>
        <message>
            <source>Produit supprimé</source>
            <translation>Produit supprimé</translation>
        </message>
        <message>
            <source>Client créé</source>
            <translation>Client créé</translation>
        </message>
        <message>
            <source>Client modifié</source>
            <translation>Client modifié</translation>
        </message>
        <message>
            <source>Client supprimé</source>
            <translation>Client supprimé</translation>
        </message>
        <message>
            <source>Paiement client</source>
            <translation>Paiement client</translation>
        </message>
        <message>
            <source>Facture créée</source>
            <translation>Facture créée</translation>
        </message>
        <message>
            <source>Facture modifiée</source>
            <translation>Facture modifiée</translation>
        </message>
        <message>
            <source>Facture supprimée</source>
            <translation>Facture supprimée</translation>
        </message>
        <message>
            <source>Paiement facture</source>
            <translation>Paiement facture</translation>
        </message>
        <message>
            <source>Facture depuis vente</source>
            <translation>Facture depuis vente</translation>
        </message>
        <message>
            <source>Dépense enregistrée</source>
            <translation>Dépense enregistrée</translation>
        </message>
        <message>
            <source>Écriture comptable</source>
            <translation>Écriture comptable</translation>
        </message>
        <message>
            <source>Compte créé</source>
            <translation>Compte créé</translation>
        </message>
        <message>
            <source>Compte modifié</source>
            <translation>Compte modifié</translation>
        </message>
        <message>
            <source>Employé créé</source>
            <translation>Employé créé</translation>
        </message>
        <message>
            <source>Employé modifié</source>
            <translation>Employé modifié</translation>
        </message>
        <message>
            <source>Employé supprimé</source>
            <translation>Employé supprimé</translation>
        </message>
        <message>
            <source>Employé activé/désactivé</source>
            <translation>Employé activé/désactivé</translation>
        </message>
        <message>
            <source>Boutique créée</source>
            <translation>Boutique créée</translation>
        </message>
        <message>
            <source>Boutique modifiée</source>
            <translation>Boutique modifiée</translation>
        </message>
        <message>
            <source>Boutique supprimée</source>
            <translation>Boutique supprimée</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Boutique par défaut</translation>
        </message>
        <message>
            <source>Maintenance boutique</source>
            <translation>Maintenance boutique</translation>
        </message>
        <message>
            <source>Fournisseur créé</source>
            <translation>Fournisseur créé</translation>
        </message>
        <message>
            <source>Fournisseur modifié</source>
            <translation>Fournisseur modifié</translation>
        </message>
        <message>
            <source>Fournisseur supprimé</source>
            <translation>Fournisseur supprimé</translation>
        </message>
        <message>
            <source>Ajustement stock</source>
            <translation>Ajustement stock</translation>
        </message>
        <message>
            <source>Alerte acquittée</source>
            <translation>Alerte acquittée</translation>
        </message>
        <message>
            <source>Recherche globale</source>
            <translation>Recherche globale</translation>
        </message>
        <message>
            <source>Ticket support créé</source>
            <translation>Ticket support créé</translation>
        </message>
        <message>
            <source>Ticket support modifié</source>
            <translation>Ticket support modifié</translation>
        </message>
        <message>
            <source>Statut ticket</source>
            <translation>Statut ticket</translation>
        </message>
        <message>
            <source>Message support</source>
            <translation>Message support</translation>
        </message>
        <message>
            <source>Notification lue</source>
            <translation>Notification lue</translation>
        </message>
        <message>
            <source>Notifications lues</source>
            <translation>Notifications lues</translation>
        </message>
        <message>
            <source>Export journal PDF</source>
            <translation>Export journal PDF</translation>
        </message>
        <message>
            <source>Rapport généré</source>
            <translation>Rapport généré</translation>
        </message>
        <message>
            <source>Export comptabilité</source>
            <translation>Export comptabilité</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Sécurité</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activité</translation>
        </message>
        <message>
            <source>Page : </source>
            <translation>Page : </translation>
        </message>
        <message>
            <source>Recherche : </source>
            <translation>Recherche : </translation>
        </message>
        <message>
            <source>Montant : </source>
            <translation>Montant : </translation>
        </message>
    </context>
    <context>
        <name>ActivityScreen</name>
        <message>
            <source>Succès</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Échec</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Activité uniquement</source>
            <translation>Activité uniquement</translation>
        </message>
        <message>
            <source>Sécurité uniquement</source>
            <translation>Sécurité uniquement</translation>
        </message>
        <message>
            <source>Type de journal</source>
            <translation>Type de journal</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Date début (AAAA-MM-JJ)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Date fin</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Journal d'activité</translation>
        </message>
        <message>
            <source>Historique des actions et événements.</source>
            <translation>Historique des actions et événements.</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>Aujourd'hui</source>
            <translation>Aujourd'hui</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activité</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Sécurité</translation>
        </message>
        <message>
            <source>Échecs auth.</source>
            <translation>Échecs auth.</translation>
        </message>
        <message>
            <source>Action / mot-clé…</source>
            <translation>Action / mot-clé…</translation>
        </message>
        <message>
            <source>Chargement…</source>
            <translation>Chargement…</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Aucune activité enregistrée</source>
            <translation>Aucune activité enregistrée</translation>
        </message>
        <message>
            <source>Impossible de charger le journal.</source>
            <translation>Impossible de charger le journal.</translation>
        </message>
        <message>
            <source>Impossible de télécharger le PDF</source>
            <translation>Impossible de télécharger le PDF</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Rechercher</translation>
        </message>
    </context>
    <context>
        <name>AdvancedFinanceScreen</name>
        <message>
            <source>Factures fournisseur</source>
            <translation>Factures fournisseur</translation>
        </message>
        <message>
            <source>Dettes &amp; échéances</source>
            <translation>Dettes &amp; échéances</translation>
        </message>
        <message>
            <source>Paiements fournisseur</source>
            <translation>Paiements fournisseur</translation>
        </message>
        <message>
            <source>Règlements achats</source>
            <translation>Règlements achats</translation>
        </message>
        <message>
            <source>Modèles facture</source>
            <translation>Modèles facture</translation>
        </message>
        <message>
            <source>PDF personnalisés</source>
            <translation>PDF personnalisés</translation>
        </message>
        <message>
            <source>Numérotation</source>
            <translation>Numérotation</translation>
        </message>
        <message>
            <source>Séquences légales</source>
            <translation>Séquences légales</translation>
        </message>
        <message>
            <source>Taux de change</source>
            <translation>Taux de change</translation>
        </message>
        <message>
            <source>Conversion multi-devises</source>
            <translation>Conversion multi-devises</translation>
        </message>
        <message>
            <source>Rapprochement</source>
            <translation>Rapprochement</translation>
        </message>
        <message>
            <source>Matching bancaire</source>
            <translation>Matching bancaire</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Intégrations</translation>
        </message>
        <message>
            <source>Shopify, WooCommerce…</source>
            <translation>Shopify, WooCommerce…</translation>
        </message>
        <message>
            <source>Bientôt disponible</source>
            <translation>Bientôt disponible</translation>
        </message>
        <message>
            <source>Finance avancée</source>
            <translation>Finance avancée</translation>
        </message>
        <message>
            <source>Modèles, numérotation, devises, rapprochement et intégrations</source>
            <translation>Modèles, numérotation, devises, rapprochement et intégrations</translation>
        </message>
        <message>
            <source>Facturation &amp; fournisseurs</source>
            <translation>Facturation &amp; fournisseurs</translation>
        </message>
        <message>
            <source>Trésorerie &amp; connecteurs</source>
            <translation>Trésorerie &amp; connecteurs</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Accès rapide</translation>
        </message>
    </context>
    <context>
        <name>AiInsightsScreen</name>
        <message>
            <source>Rotation</source>
            <translation>Rotation</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Suggestions</translation>
        </message>
        <message>
            <source>Prévisions</source>
            <translation>Prévisions</translation>
        </message>
        <message>
            <source>Rotation</source>
            <comment>Turnover</comment>
            <translation>Rotation</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Rechercher un produit…</translation>
        </message>
        <message>
            <source>Aucune donnée — lancez un recalcul</source>
            <translation>Aucune donnée — lancez un recalcul</translation>
        </message>
        <message>
            <source>Insights IA</source>
            <translation>Insights IA</translation>
        </message>
        <message>
            <source>Prévisions, rotation stock et suggestions de commande</source>
            <translation>Prévisions, rotation stock et suggestions de commande</translation>
        </message>
        <message>
            <source>Recalculer</source>
            <translation>Recalculer</translation>
        </message>
        <message>
            <source>Échec du recalcul</source>
            <translation>Échec du recalcul</translation>
        </message>
        <message>
            <source>Insights recalculés</source>
            <translation>Insights recalculés</translation>
        </message>
        <message>
            <source>Traiter la suggestion</source>
            <translation>Traiter la suggestion</translation>
        </message>
        <message>
            <source>Rejeter</source>
            <translation>Rejeter</translation>
        </message>
        <message>
            <source>Accepter</source>
            <translation>Accepter</translation>
        </message>
        <message>
            <source>qté </source>
            <translation>qté </translation>
        </message>
    </context>
    <context>
        <name>AiSettingsScreen</name>
        <message>
            <source>API IA</source>
            <translation>API IA</translation>
        </message>
        <message>
            <source>Vous fournissez l’URL et la clé de votre API IA — Corvanta n’impose aucun fournisseur</source>
            <translation>Vous fournissez l’URL et la clé de votre API IA — Corvanta n’impose aucun fournisseur</translation>
        </message>
        <message>
            <source>Activer l’API externe</source>
            <translation>Activer l’API externe</translation>
        </message>
        <message>
            <source>Sinon, seules les prévisions locales (heuristique) sont utilisées</source>
            <translation>Sinon, seules les prévisions locales (heuristique) sont utilisées</translation>
        </message>
        <message>
            <source>Recalcul automatique (cron)</source>
            <translation>Recalcul automatique (cron)</translation>
        </message>
        <message>
            <source>Appelé par le cron serveur chaque nuit si activé</source>
            <translation>Appelé par le cron serveur chaque nuit si activé</translation>
        </message>
        <message>
            <source>Webhook JSON</source>
            <translation>Webhook JSON</translation>
        </message>
        <message>
            <source>OpenAI-compatible</source>
            <translation>OpenAI-compatible</translation>
        </message>
        <message>
            <source>Effacer la clé</source>
            <translation>Effacer la clé</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>Aucune</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Modèle</translation>
        </message>
        <message>
            <source>Copier un exemple JSON</source>
            <translation>Copier un exemple JSON</translation>
        </message>
        <message>
            <source>Exemple copié</source>
            <translation>Exemple copié</translation>
        </message>
        <message>
            <source>POST JSON avec products[]. Votre API doit renvoyer forecasts[] et suggestions[]. En cas d’échec, Corvanta garde l’heuristique locale.</source>
            <translation>POST JSON avec products[]. Votre API doit renvoyer forecasts[] et suggestions[]. En cas d’échec, Corvanta garde l’heuristique locale.</translation>
        </message>
        <message>
            <source>Contrat de réponse (webhook)</source>
            <translation>Contrat de réponse (webhook)</translation>
        </message>
        <message>
            <source>Tester</source>
            <translation>Tester</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Mode d’appel</source>
            <translation>Mode d’appel</translation>
        </message>
        <message>
            <source>URL de votre API</source>
            <translation>URL de votre API</translation>
        </message>
        <message>
            <source>Clé API</source>
            <translation>Clé API</translation>
        </message>
        <message>
            <source>Authentification</source>
            <translation>Authentification</translation>
        </message>
        <message>
            <source>Laisser vide pour conserver la clé actuelle</source>
            <translation>Laisser vide pour conserver la clé actuelle</translation>
        </message>
        <message>
            <source>Configuration enregistrée</source>
            <translation>Configuration enregistrée</translation>
        </message>
        <message>
            <source>API joignable</source>
            <translation>API joignable</translation>
        </message>
        <message>
            <source>Test API échoué</source>
            <translation>Test API échoué</translation>
        </message>
    </context>
    <context>
        <name>AlertCards</name>
        <message>
            <source>Qté : 0 • Rupture</source>
            <translation>Qté : 0 • Rupture</translation>
        </message>
        <message>
            <source>Qté : %1 • Seuil : %2</source>
            <translation>Qté : %1 • Seuil : %2</translation>
        </message>
        <message>
            <source> • Expire le %1</source>
            <translation> • Expire le %1</translation>
        </message>
        <message>
            <source>%1 j restant(s)</source>
            <translation>%1 j restant(s)</translation>
        </message>
        <message>
            <source>1 alerte</source>
            <translation>1 alerte</translation>
        </message>
        <message>
            <source> alertes</source>
            <translation> alertes</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Sous seuil</translation>
        </message>
        <message>
            <source>Ajuster</source>
            <translation>Ajuster</translation>
        </message>
        <message>
            <source>Marquer</source>
            <translation>Marquer</translation>
        </message>
    </context>
    <context>
        <name>AlertsScreen</name>
        <message>
            <source>Sous le seuil</source>
            <translation>Sous le seuil</translation>
        </message>
        <message>
            <source>Aucune alerte de seuil.</source>
            <translation>Aucune alerte de seuil.</translation>
        </message>
        <message>
            <source>Ruptures</source>
            <translation>Ruptures</translation>
        </message>
        <message>
            <source>Aucune rupture.</source>
            <translation>Aucune rupture.</translation>
        </message>
        <message>
            <source>Péremption proche</source>
            <translation>Péremption proche</translation>
        </message>
        <message>
            <source>Aucune alerte de péremption.</source>
            <translation>Aucune alerte de péremption.</translation>
        </message>
        <message>
            <source>Centre d'alertes</source>
            <translation>Centre d'alertes</translation>
        </message>
        <message>
            <source>Ruptures, seuils et péremptions.</source>
            <translation>Ruptures, seuils et péremptions.</translation>
        </message>
        <message>
            <source>Journal DLC</source>
            <translation>Journal DLC</translation>
        </message>
        <message>
            <source>Tout vu</source>
            <translation>Tout vu</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Toutes les alertes ont été enregistrées.</source>
            <translation>Toutes les alertes ont été enregistrées.</translation>
        </message>
        <message>
            <source>Cat. %1</source>
            <translation>Cat. %1</translation>
        </message>
        <message>
            <source>Marque: %1</source>
            <translation>Marque: %1</translation>
        </message>
        <message>
            <source>Boutique %1</source>
            <translation>Boutique %1</translation>
        </message>
        <message>
            <source>%1 j</source>
            <translation>%1 j</translation>
        </message>
        <message>
            <source>Alerte enregistrée.</source>
            <translation>Alerte enregistrée.</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Nom, SKU, code-barres…</translation>
        </message>
        <message>
            <source>Type d'alerte</source>
            <translation>Type d'alerte</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Sous seuil</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>DLC proche</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Jours (fenêtre péremption)</source>
            <translation>Jours (fenêtre péremption)</translation>
        </message>
        <message>
            <source>Aucune alerte</source>
            <translation>Aucune alerte</translation>
        </message>
        <message>
            <source>Stock, ruptures et péremptions sont sous contrôle.</source>
            <translation>Stock, ruptures et péremptions sont sous contrôle.</translation>
        </message>
        <message>
            <source>Impossible de charger les alertes.</source>
            <translation>Impossible de charger les alertes.</translation>
        </message>
        <message>
            <source>Type, catégorie, marque, boutique, péremption.</source>
            <translation>Type, catégorie, marque, boutique, péremption.</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
    </context>
    <context>
        <name>ApiKeysScreen</name>
        <message>
            <source>Nouvelle clé API</source>
            <translation>Nouvelle clé API</translation>
        </message>
        <message>
            <source>Auth serveur-à-serveur (X-Api-Key / Bearer)</source>
            <translation>Auth serveur-à-serveur (X-Api-Key / Bearer)</translation>
        </message>
        <message>
            <source>Créer la clé</source>
            <translation>Créer la clé</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>ERP, site web…</source>
            <translation>ERP, site web…</translation>
        </message>
        <message>
            <source>Nom requis</source>
            <translation>Nom requis</translation>
        </message>
        <message>
            <source>Scopes</source>
            <translation>Scopes</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>Clés API</translation>
        </message>
        <message>
            <source>Auth X-Api-Key / Bearer · scopes</source>
            <translation>Auth X-Api-Key / Bearer · scopes</translation>
        </message>
        <message>
            <source>Aucune clé API</source>
            <translation>Aucune clé API</translation>
        </message>
        <message>
            <source>Nouvelle clé</source>
            <translation>Nouvelle clé</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Clés</source>
            <translation>Clés</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Actives</translation>
        </message>
        <message>
            <source>Produits (lecture)</source>
            <translation>Produits (lecture)</translation>
        </message>
        <message>
            <source>Produits (écriture)</source>
            <translation>Produits (écriture)</translation>
        </message>
        <message>
            <source>Clients (lecture)</source>
            <translation>Clients (lecture)</translation>
        </message>
        <message>
            <source>Clients (écriture)</source>
            <translation>Clients (écriture)</translation>
        </message>
        <message>
            <source>Ventes (lecture)</source>
            <translation>Ventes (lecture)</translation>
        </message>
        <message>
            <source>Stock (lecture)</source>
            <translation>Stock (lecture)</translation>
        </message>
        <message>
            <source>Stock (écriture)</source>
            <translation>Stock (écriture)</translation>
        </message>
        <message>
            <source>Achats (lecture)</source>
            <translation>Achats (lecture)</translation>
        </message>
        <message>
            <source>Factures (lecture)</source>
            <translation>Factures (lecture)</translation>
        </message>
        <message>
            <source>Clé</source>
            <translation>Clé</translation>
        </message>
        <message>
            <source>Révoquée</source>
            <translation>Révoquée</translation>
        </message>
        <message>
            <source>Copiez cette clé — elle ne sera plus affichée :

</source>
            <translation>Copiez cette clé — elle ne sera plus affichée :

</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Échec</translation>
        </message>
        <message>
            <source>Clé API créée</source>
            <translation>Clé API créée</translation>
        </message>
        <message>
            <source>Clé créée, mais sa valeur n'a pas été renvoyée : révoquez-la si besoin.</source>
            <translation>Clé créée, mais sa valeur n'a pas été renvoyée : révoquez-la si besoin.</translation>
        </message>
        <message>
            <source>Révoquer</source>
            <translation>Révoquer</translation>
        </message>
        <message>
            <source>Les intégrations utilisant cette clé échoueront immédiatement.</source>
            <translation>Les intégrations utilisant cette clé échoueront immédiatement.</translation>
        </message>
        <message>
            <source>Révoquer la clé ?</source>
            <translation>Révoquer la clé ?</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>Tester</source>
            <translation>Tester</translation>
        </message>
        <message>
            <source>%1•••• · Dernier usage %2</source>
            <translation>%1•••• · Dernier usage %2</translation>
        </message>
    </context>
    <context>
        <name>ApiTexts</name>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Session expirée. Reconnectez-vous.</source>
            <translation>Session expirée. Reconnectez-vous.</translation>
        </message>
        <message>
            <source>Session expirée</source>
            <translation>Session expirée</translation>
        </message>
        <message>
            <source>Session expirée.</source>
            <translation>Session expirée.</translation>
        </message>
        <message>
            <source>Session invalide. Reconnectez-vous.</source>
            <translation>Session invalide. Reconnectez-vous.</translation>
        </message>
        <message>
            <source>Réponse invalide</source>
            <translation>Réponse invalide</translation>
        </message>
        <message>
            <source>Réponse serveur invalide</source>
            <translation>Réponse serveur invalide</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Erreur serveur</translation>
        </message>
        <message>
            <source>Connexion impossible.</source>
            <translation>Connexion impossible.</translation>
        </message>
        <message>
            <source>Connexion impossible. Vérifiez le serveur.</source>
            <translation>Connexion impossible. Vérifiez le serveur.</translation>
        </message>
        <message>
            <source>Erreur réseau</source>
            <translation>Erreur réseau</translation>
        </message>
        <message>
            <source>Erreur réseau. Réessayez.</source>
            <translation>Erreur réseau. Réessayez.</translation>
        </message>
        <message>
            <source>Réponse vide du serveur (%1)</source>
            <translation>Réponse vide du serveur (%1)</translation>
        </message>
        <message>
            <source>Erreur serveur (%1)</source>
            <translation>Erreur serveur (%1)</translation>
        </message>
    </context>
    <context>
        <name>AppDrawer</name>
        <message>
            <source>ERP · POS · Mobile</source>
            <translation>ERP · POS · Mobile</translation>
        </message>
        <message>
            <source>Sync web</source>
            <translation>Sync web</translation>
        </message>
        <message>
            <source>Sécurisé</source>
            <translation>Sécurisé</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Déconnexion</translation>
        </message>
        <message>
            <source>Mon entreprise</source>
            <translation>Mon entreprise</translation>
        </message>
    </context>
    <context>
        <name>AppHomeScreen</name>
        <message>
            <source>Accès non autorisé pour votre rôle</source>
            <translation>Accès non autorisé pour votre rôle</translation>
        </message>
        <message>
            <source>Accès POS non autorisé pour votre rôle</source>
            <translation>Accès POS non autorisé pour votre rôle</translation>
        </message>
        <message>
            <source>Retour Super Admin</source>
            <translation>Retour Super Admin</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Quitter</translation>
        </message>
        <message>
            <source>Se déconnecter quand même ?</source>
            <translation>Se déconnecter quand même ?</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Déconnexion</translation>
        </message>
    </context>
    <context>
        <name>AppLocalizations</name>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>perso</source>
            <translation>perso</translation>
        </message>
        <message>
            <source>référentiel</source>
            <translation>référentiel</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>%1 sessions · %2 ouvertes</source>
            <translation>%1 sessions · %2 ouvertes</translation>
        </message>
        <message>
            <source>Écart %1</source>
            <translation>Écart %1</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Se déconnecter ?</source>
            <translation>Se déconnecter ?</translation>
        </message>
        <message>
            <source>Vous devrez vous reconnecter pour accéder à Corvanta.</source>
            <translation>Vous devrez vous reconnecter pour accéder à Corvanta.</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Déconnexion</translation>
        </message>
        <message>
            <source>Notification</source>
            <translation>Notification</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Sécurité</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Système</translation>
        </message>
        <message>
            <source>Non lue</source>
            <translation>Non lue</translation>
        </message>
        <message>
            <source>Aucun détail supplémentaire.</source>
            <translation>Aucun détail supplémentaire.</translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>Saisissez au moins 2 caractères</translation>
        </message>
        <message>
            <source>Produits, clients, ventes, SKU…</source>
            <translation>Produits, clients, ventes, SKU…</translation>
        </message>
        <message>
            <source>Scanner QR</source>
            <translation>Scanner QR</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Ticket vente</source>
            <translation>Ticket vente</translation>
        </message>
        <message>
            <source>Accès non autorisé pour votre rôle</source>
            <translation>Accès non autorisé pour votre rôle</translation>
        </message>
        <message>
            <source>Ticket vente </source>
            <translation>Ticket vente </translation>
        </message>
        <message>
            <source>Ticket </source>
            <translation>Ticket </translation>
        </message>
        <message>
            <source>Ticket envoyé à l'imprimante</source>
            <translation>Ticket envoyé à l'imprimante</translation>
        </message>
        <message>
            <source>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</source>
            <translation>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Partage ou enregistrement ouvert</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter au prochain démarrage.</source>
            <translation>Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter au prochain démarrage.</translation>
        </message>
        <message>
            <source>Saisissez le code reçu par email</source>
            <translation>Saisissez le code reçu par email</translation>
        </message>
        <message>
            <source>Code incomplet (6 chiffres)</source>
            <translation>Code incomplet (6 chiffres)</translation>
        </message>
        <message>
            <source>Code invalide</source>
            <translation>Code invalide</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continuer</translation>
        </message>
        <message>
            <source>Renvoyer le code</source>
            <translation>Renvoyer le code</translation>
        </message>
        <message>
            <source>Impossible de renvoyer le code</source>
            <translation>Impossible de renvoyer le code</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Email invalide</translation>
        </message>
        <message>
            <source>Mot de passe mis à jour</source>
            <translation>Mot de passe mis à jour</translation>
        </message>
    </context>
    <context>
        <name>AppPermissions</name>
        <message>
            <source>Accueil</source>
            <translation>Accueil</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Profil</source>
            <translation>Profil</translation>
        </message>
    </context>
    <context>
        <name>AppReviewService</name>
        <message>
            <source>Noter Corvanta</source>
            <translation>Noter Corvanta</translation>
        </message>
        <message>
            <source>Merci pour votre confiance</source>
            <translation>Merci pour votre confiance</translation>
        </message>
        <message>
            <source>Partagez votre expérience</source>
            <translation>Partagez votre expérience</translation>
        </message>
        <message>
            <source>Vous avez déjà choisi de soutenir Corvanta sur les stores.</source>
            <translation>Vous avez déjà choisi de soutenir Corvanta sur les stores.</translation>
        </message>
        <message>
            <source>Corvanta vous fait gagner du temps au quotidien — un avis 5★ nous aide à grandir.</source>
            <translation>Corvanta vous fait gagner du temps au quotidien — un avis 5★ nous aide à grandir.</translation>
        </message>
        <message>
            <source>Équipe motivée</source>
            <translation>Équipe motivée</translation>
        </message>
        <message>
            <source>Chaque avis aide l’équipe Tarnwick à prioriser les fonctionnalités commerçants.</source>
            <translation>Chaque avis aide l’équipe Tarnwick à prioriser les fonctionnalités commerçants.</translation>
        </message>
        <message>
            <source>Stores officiels</source>
            <translation>Stores officiels</translation>
        </message>
        <message>
            <source>L’avis s’affiche via l’API Apple (SKStoreReview) ou Google Play In-App Review — jamais de fausse note dans l’app.</source>
            <translation>L’avis s’affiche via l’API Apple (SKStoreReview) ou Google Play In-App Review — jamais de fausse note dans l’app.</translation>
        </message>
        <message>
            <source>30 secondes</source>
            <translation>30 secondes</translation>
        </message>
        <message>
            <source>Quelques mots sur votre expérience POS, stocks et synchronisation web suffisent.</source>
            <translation>Quelques mots sur votre expérience POS, stocks et synchronisation web suffisent.</translation>
        </message>
        <message>
            <source>Modifier mon avis sur le store</source>
            <translation>Modifier mon avis sur le store</translation>
        </message>
        <message>
            <source>Ouvrir Google Play / App Store</source>
            <translation>Ouvrir Google Play / App Store</translation>
        </message>
        <message>
            <source>Merci — nous ne vous solliciterons plus automatiquement.</source>
            <translation>Merci — nous ne vous solliciterons plus automatiquement.</translation>
        </message>
        <message>
            <source>Ouverture…</source>
            <translation>Ouverture…</translation>
        </message>
        <message>
            <source>Noter sur le store</source>
            <translation>Noter sur le store</translation>
        </message>
        <message>
            <source>Merci pour votre soutien !</source>
            <translation>Merci pour votre soutien !</translation>
        </message>
        <message>
            <source>La page du store n’a pas pu être ouverte.</source>
            <translation>La page du store n’a pas pu être ouverte.</translation>
        </message>
    </context>
    <context>
        <name>AppSections</name>
        <message>
            <source>Tableau de bord</source>
            <translation>Tableau de bord</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Point de vente</translation>
        </message>
        <message>
            <source>Caisse</source>
            <translation>Caisse</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Dépenses</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Catégories</source>
            <translation>Catégories</translation>
        </message>
        <message>
            <source>Marques</source>
            <translation>Marques</translation>
        </message>
        <message>
            <source>Stock &amp; inventaire</source>
            <translation>Stock &amp; inventaire</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Logistique</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alertes</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Clients</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Dettes</translation>
        </message>
        <message>
            <source>Fournisseurs</source>
            <translation>Fournisseurs</translation>
        </message>
        <message>
            <source>Facturation</source>
            <translation>Facturation</translation>
        </message>
        <message>
            <source>Commandes</source>
            <translation>Commandes</translation>
        </message>
        <message>
            <source>Finance avancée</source>
            <translation>Finance avancée</translation>
        </message>
        <message>
            <source>Opérations métier</source>
            <translation>Opérations métier</translation>
        </message>
        <message>
            <source>Comptabilité</source>
            <translation>Comptabilité</translation>
        </message>
        <message>
            <source>Rapports</source>
            <translation>Rapports</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Journal d'activité</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Boutiques</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employés</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>RH &amp; Marketing</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>Profil</source>
            <translation>Profil</translation>
        </message>
        <message>
            <source>Ventes &amp; commerce</source>
            <translation>Ventes &amp; commerce</translation>
        </message>
        <message>
            <source>Relations</source>
            <translation>Relations</translation>
        </message>
        <message>
            <source>Administration</source>
            <translation>Administration</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Système</translation>
        </message>
    </context>
    <context>
        <name>AppShell</name>
        <message>
            <source>Masquer</source>
            <translation>Masquer</translation>
        </message>
        <message>
            <source>Voir</source>
            <translation>Voir</translation>
        </message>
        <message>
            <source>Réduire le menu</source>
            <translation>Réduire le menu</translation>
        </message>
        <message>
            <source>Afficher le menu</source>
            <translation>Afficher le menu</translation>
        </message>
        <message numerus="yes">
            <source>%n alerte(s) non lue(s)</source>
            <translation>
                <numerusform>%n alerte non lue</numerusform>
                <numerusform>%n alertes non lues</numerusform>
            </translation>
        </message>
        <message>
            <source>Menu</source>
            <translation>Menu</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Scanner</translation>
        </message>
        <message>
            <source>Notifications</source>
            <translation>Notifications</translation>
        </message>
        <message>
            <source>Aide</source>
            <translation>Aide</translation>
        </message>
    </context>
    <context>
        <name>AppUpdateScreen</name>
        <message>
            <source>Store</source>
            <translation>Store</translation>
        </message>
        <message>
            <source>Vous êtes à jour</source>
            <translation>Vous êtes à jour</translation>
        </message>
        <message>
            <source>Vérification incomplète</source>
            <translation>Vérification incomplète</translation>
        </message>
        <message>
            <source>Impossible de contacter l’App Store ou Google Play. Vérifiez votre connexion.</source>
            <translation>Impossible de contacter l’App Store ou Google Play. Vérifiez votre connexion.</translation>
        </message>
        <message>
            <source>Votre version correspond à celle publiée sur le store.</source>
            <translation>Votre version correspond à celle publiée sur le store.</translation>
        </message>
        <message>
            <source>Votre version</source>
            <translation>Votre version</translation>
        </message>
        <message>
            <source>Version publiée</source>
            <translation>Version publiée</translation>
        </message>
        <message>
            <source>Nouvelle version</source>
            <translation>Nouvelle version</translation>
        </message>
        <message>
            <source>Source : </source>
            <translation>Source : </translation>
        </message>
        <message>
            <source>Version serveur inaccessible</source>
            <translation>Version serveur inaccessible</translation>
        </message>
        <message>
            <source>Mise à jour en cours…</source>
            <translation>Mise à jour en cours…</translation>
        </message>
        <message>
            <source>Vérifier sur le store</source>
            <translation>Vérifier sur le store</translation>
        </message>
        <message>
            <source>Réessayer la vérification</source>
            <translation>Réessayer la vérification</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>AuthFormControls</name>
        <message>
            <source>prenom.nom@entreprise.fr</source>
            <translation>prenom.nom@entreprise.fr</translation>
        </message>
        <message>
            <source>Afficher</source>
            <translation>Afficher</translation>
        </message>
        <message>
            <source>Masquer</source>
            <translation>Masquer</translation>
        </message>
    </context>
    <context>
        <name>AuthGlassCard</name>
        <message>
            <source>Ce champ est requis</source>
            <translation>Ce champ est requis</translation>
        </message>
        <message>
            <source>Erreur de connexion</source>
            <translation>Erreur de connexion</translation>
        </message>
        <message>
            <source>Email professionnel</source>
            <translation>Email professionnel</translation>
        </message>
        <message>
            <source>Mot de passe</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>Mot de passe oublié ?</source>
            <translation>Mot de passe oublié ?</translation>
        </message>
        <message>
            <source>Code envoyé par email</source>
            <translation>Code envoyé par email</translation>
        </message>
        <message>
            <source>Ouvrez Google Authenticator et saisissez le code à 6 chiffres.</source>
            <translation>Ouvrez Google Authenticator et saisissez le code à 6 chiffres.</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Connexion</source>
            <translation>Connexion</translation>
        </message>
        <message>
            <source>Accédez à votre tableau de bord</source>
            <translation>Accédez à votre tableau de bord</translation>
        </message>
        <message>
            <source>Code de sécurité</source>
            <translation>Code de sécurité</translation>
        </message>
        <message>
            <source>Étape 2 sur 3</source>
            <translation>Étape 2 sur 3</translation>
        </message>
        <message>
            <source>Étape 2 sur 2 · Vérification email</source>
            <translation>Étape 2 sur 2 · Vérification email</translation>
        </message>
        <message>
            <source>Authenticator</source>
            <translation>Authenticator</translation>
        </message>
        <message>
            <source>Étape 3 sur 3 · 2FA</source>
            <translation>Étape 3 sur 3 · 2FA</translation>
        </message>
        <message>
            <source>Puis vous validerez avec Authenticator.</source>
            <translation>Puis vous validerez avec Authenticator.</translation>
        </message>
        <message>
            <source>Saisissez les 6 chiffres (vérifiez les spams).</source>
            <translation>Saisissez les 6 chiffres (vérifiez les spams).</translation>
        </message>
        <message>
            <source>Code invalide ou expiré</source>
            <translation>Code invalide ou expiré</translation>
        </message>
        <message>
            <source>Code à 6 chiffres requis</source>
            <translation>Code à 6 chiffres requis</translation>
        </message>
        <message>
            <source>Code authenticator incorrect</source>
            <translation>Code authenticator incorrect</translation>
        </message>
        <message>
            <source>La session n'a pas pu être ouverte. Réessayez.</source>
            <translation>La session n'a pas pu être ouverte. Réessayez.</translation>
        </message>
    </context>
    <context>
        <name>AuthTutorialScreen</name>
        <message>
            <source>Prise en main : POS, produits, stock et paramètres.</source>
            <translation>Prise en main : POS, produits, stock et paramètres.</translation>
        </message>
        <message>
            <source>Tutoriel</source>
            <translation>Tutoriel</translation>
        </message>
        <message>
            <source>Vidéo tutoriel Corvanta</source>
            <translation>Vidéo tutoriel Corvanta</translation>
        </message>
        <message>
            <source>Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres.</source>
            <translation>Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres.</translation>
        </message>
    </context>
    <context>
        <name>AuthWelcomeScreen</name>
        <message>
            <source>ERP · POS · Pilotage SaaS</source>
            <translation>ERP · POS · Pilotage SaaS</translation>
        </message>
        <message>
            <source>Sécurisé</source>
            <translation>Sécurisé</translation>
        </message>
        <message>
            <source>Temps réel</source>
            <translation>Temps réel</translation>
        </message>
        <message>
            <source>Voir le tutoriel vidéo</source>
            <translation>Voir le tutoriel vidéo</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Créer un compte</translation>
        </message>
        <message>
            <source>Connectez-vous à votre espace</source>
            <translation>Connectez-vous à votre espace</translation>
        </message>
        <message>
            <source>Ventes, stocks et boutiques en temps réel — synchronisé avec le web.</source>
            <translation>Ventes, stocks et boutiques en temps réel — synchronisé avec le web.</translation>
        </message>
        <message>
            <source>Serveur Corvanta en ligne — même API que l'app mobile</source>
            <translation>Serveur Corvanta en ligne — même API que l'app mobile</translation>
        </message>
        <message>
            <source>Serveur de développement</source>
            <translation>Serveur de développement</translation>
        </message>
        <message>
            <source>Pas encore de compte ?</source>
            <translation>Pas encore de compte ?</translation>
        </message>
        <message>
            <source>Desktop &amp; Mobile</source>
            <translation>Desktop &amp; Mobile</translation>
        </message>
    </context>
    <context>
        <name>BoutiquesScreen</name>
        <message>
            <source>Défaut</source>
            <translation>Défaut</translation>
        </message>
        <message>
            <source>Définir par défaut</source>
            <translation>Définir par défaut</translation>
        </message>
        <message>
            <source>CA par boutique (30 j)</source>
            <translation>CA par boutique (30 j)</translation>
        </message>
        <message>
            <source>Ventes par boutique</source>
            <translation>Ventes par boutique</translation>
        </message>
        <message>
            <source>Stock valorisé</source>
            <translation>Stock valorisé</translation>
        </message>
        <message>
            <source>Employés par boutique</source>
            <translation>Employés par boutique</translation>
        </message>
        <message>
            <source>Liste</source>
            <translation>Liste</translation>
        </message>
        <message>
            <source>Analyses</source>
            <translation>Analyses</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Boutiques</translation>
        </message>
        <message>
            <source>Réseau, stock et performance par point de vente.</source>
            <translation>Réseau, stock et performance par point de vente.</translation>
        </message>
        <message>
            <source>Rechercher une boutique…</source>
            <translation>Rechercher une boutique…</translation>
        </message>
        <message>
            <source>Vos points de vente</source>
            <translation>Vos points de vente</translation>
        </message>
        <message>
            <source>Aucune boutique trouvée</source>
            <translation>Aucune boutique trouvée</translation>
        </message>
        <message>
            <source>Impossible de charger les boutiques.</source>
            <translation>Impossible de charger les boutiques.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Actives</translation>
        </message>
        <message>
            <source>Inactives</source>
            <translation>Inactives</translation>
        </message>
        <message>
            <source>Maintenance</source>
            <translation>Maintenance</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Boutique + Entrepôt</translation>
        </message>
        <message>
            <source>Nouvelle boutique</source>
            <translation>Nouvelle boutique</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Par défaut</translation>
        </message>
        <message>
            <source>Exports PDF</source>
            <translation>Exports PDF</translation>
        </message>
        <message>
            <source>Performance du réseau</source>
            <translation>Performance du réseau</translation>
        </message>
        <message>
            <source>Indicateurs consolidés sur les 30 derniers jours.</source>
            <translation>Indicateurs consolidés sur les 30 derniers jours.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Aucune donnée</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>Plus</translation>
        </message>
        <message>
            <source>Voir les détails</source>
            <translation>Voir les détails</translation>
        </message>
        <message>
            <source>Créer une boutique</source>
            <translation>Créer une boutique</translation>
        </message>
    </context>
    <context>
        <name>BrandDetailScreen</name>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Marque introuvable</source>
            <translation>Marque introuvable</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Créée le</source>
            <translation>Créée le</translation>
        </message>
        <message>
            <source>Modifiée le</source>
            <translation>Modifiée le</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Supprimer cette marque ? Les produits associés n'auront plus de marque.</source>
            <translation>Supprimer cette marque ? Les produits associés n'auront plus de marque.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Supprimer ?</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 produit(s)</translation>
        </message>
        <message>
            <source>Marque utilisée pour organiser vos produits dans le catalogue.</source>
            <translation>Marque utilisée pour organiser vos produits dans le catalogue.</translation>
        </message>
        <message>
            <source>Présent</source>
            <translation>Présent</translation>
        </message>
        <message>
            <source>Aucun</source>
            <translation>Aucun</translation>
        </message>
    </context>
    <context>
        <name>BrandFormSheet</name>
        <message>
            <source>Modifier la marque</source>
            <translation>Modifier la marque</translation>
        </message>
        <message>
            <source>Nouvelle marque</source>
            <translation>Nouvelle marque</translation>
        </message>
        <message>
            <source>Nom et logo (BD: name, logo_url)</source>
            <translation>Nom et logo (BD: name, logo_url)</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer la marque</source>
            <translation>Créer la marque</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Ex: Nike, Samsung</source>
            <translation>Ex: Nike, Samsung</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>Ajouter un logo (max 2 Mo)</source>
            <translation>Ajouter un logo (max 2 Mo)</translation>
        </message>
        <message>
            <source>Supprimer le logo</source>
            <translation>Supprimer le logo</translation>
        </message>
        <message>
            <source>Logo trop lourd (max 2 Mo)</source>
            <translation>Logo trop lourd (max 2 Mo)</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Impossible d'accéder à la galerie</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>BrandsScreen</name>
        <message>
            <source>Marques</source>
            <translation>Marques</translation>
        </message>
        <message>
            <source>Avec logo</source>
            <translation>Avec logo</translation>
        </message>
        <message>
            <source>Produits liés</source>
            <translation>Produits liés</translation>
        </message>
        <message>
            <source>Marque supprimée</source>
            <translation>Marque supprimée</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Supprimer « %1 » ?</source>
            <translation>Supprimer « %1 » ?</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Supprimer ?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Logos, noms et produits associés à chaque marque.</source>
            <translation>Logos, noms et produits associés à chaque marque.</translation>
        </message>
        <message>
            <source>Rechercher une marque…</source>
            <translation>Rechercher une marque…</translation>
        </message>
        <message>
            <source>Catalogue marques</source>
            <translation>Catalogue marques</translation>
        </message>
        <message>
            <source>Aucune marque</source>
            <translation>Aucune marque</translation>
        </message>
        <message>
            <source>Créez des marques pour organiser vos produits</source>
            <translation>Créez des marques pour organiser vos produits</translation>
        </message>
        <message>
            <source>Impossible de charger les marques.</source>
            <translation>Impossible de charger les marques.</translation>
        </message>
        <message>
            <source>Nouvelle</source>
            <translation>Nouvelle</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 produit(s)</translation>
        </message>
    </context>
    <context>
        <name>CashRegisterScreen</name>
        <message>
            <source>Hors boutique</source>
            <translation>Hors boutique</translation>
        </message>
        <message>
            <source>Écart: </source>
            <translation>Écart: </translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Vue d'ensemble</source>
            <translation>Vue d'ensemble</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Historique</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Par boutique</translation>
        </message>
        <message>
            <source>Impossible de charger la caisse.</source>
            <translation>Impossible de charger la caisse.</translation>
        </message>
        <message>
            <source>Aucune session sur cette période</source>
            <translation>Aucune session sur cette période</translation>
        </message>
        <message>
            <source>Impossible de charger les sessions.</source>
            <translation>Impossible de charger les sessions.</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>Ouverte</source>
            <translation>Ouverte</translation>
        </message>
        <message>
            <source>Période</source>
            <translation>Période</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Ouvertes</source>
            <translation>Ouvertes</translation>
        </message>
        <message>
            <source>Fermées</source>
            <translation>Fermées</translation>
        </message>
        <message>
            <source>Rapport PDF</source>
            <translation>Rapport PDF</translation>
        </message>
        <message>
            <source>Caisse &amp; sessions</source>
            <translation>Caisse &amp; sessions</translation>
        </message>
        <message>
            <source>CA sessions · %1 ventes · %2 fermées</source>
            <translation>CA sessions · %1 ventes · %2 fermées</translation>
        </message>
        <message>
            <source>Écarts +</source>
            <translation>Écarts +</translation>
        </message>
        <message>
            <source>Écarts −</source>
            <translation>Écarts −</translation>
        </message>
        <message>
            <source>Ouvrir le POS</source>
            <translation>Ouvrir le POS</translation>
        </message>
        <message>
            <source>%1 · depuis %2</source>
            <translation>%1 · depuis %2</translation>
        </message>
        <message>
            <source>Évolution du CA caisse</source>
            <translation>Évolution du CA caisse</translation>
        </message>
        <message>
            <source>Sessions fermées (30 derniers jours si aucun filtre)</source>
            <translation>Sessions fermées (30 derniers jours si aucun filtre)</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Aucune donnée</translation>
        </message>
        <message>
            <source>Fonds ouverture</source>
            <translation>Fonds ouverture</translation>
        </message>
        <message>
            <source>Écart cumulé</source>
            <translation>Écart cumulé</translation>
        </message>
        <message>
            <source>Aucune donnée par boutique</source>
            <translation>Aucune donnée par boutique</translation>
        </message>
        <message>
            <source>CA par boutique</source>
            <translation>CA par boutique</translation>
        </message>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>Aucune donnée sur la période</translation>
        </message>
        <message>
            <source>Caisses ouvertes</source>
            <comment>Open registers</comment>
            <translation>Caisses ouvertes</translation>
        </message>
    </context>
    <context>
        <name>CashRegisterSessionSheet</name>
        <message>
            <source>Hors boutique</source>
            <translation>Hors boutique</translation>
        </message>
        <message>
            <source>Aucune vente sur cette session</source>
            <translation>Aucune vente sur cette session</translation>
        </message>
        <message>
            <source>Les ventes POS rattachées apparaîtront ici.</source>
            <translation>Les ventes POS rattachées apparaîtront ici.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Session introuvable</source>
            <translation>Session introuvable</translation>
        </message>
        <message>
            <source>Sessions de caisse</source>
            <translation>Sessions de caisse</translation>
        </message>
        <message>
            <source>Exporter le rapport</source>
            <translation>Exporter le rapport</translation>
        </message>
        <message>
            <source>Session</source>
            <translation>Session</translation>
        </message>
        <message>
            <source>Détail session</source>
            <translation>Détail session</translation>
        </message>
        <message>
            <source>Session fermée</source>
            <translation>Session fermée</translation>
        </message>
        <message>
            <source>CA session · 1 vente</source>
            <translation>CA session · 1 vente</translation>
        </message>
        <message>
            <source>CA session · %1 ventes</source>
            <translation>CA session · %1 ventes</translation>
        </message>
        <message>
            <source>Périmètre</source>
            <translation>Périmètre</translation>
        </message>
        <message>
            <source>Caissier</source>
            <translation>Caissier</translation>
        </message>
        <message>
            <source>Ouverture</source>
            <translation>Ouverture</translation>
        </message>
        <message>
            <source>Fermeture</source>
            <translation>Fermeture</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Fonds ouverture</source>
            <translation>Fonds ouverture</translation>
        </message>
        <message>
            <source>Espèces nettes (shift)</source>
            <translation>Espèces nettes (shift)</translation>
        </message>
        <message>
            <source>Espèces attendues</source>
            <translation>Espèces attendues</translation>
        </message>
        <message>
            <source>Fonds clôture</source>
            <translation>Fonds clôture</translation>
        </message>
        <message>
            <source>Écart caisse</source>
            <translation>Écart caisse</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Informations</translation>
        </message>
        <message>
            <source>%1 ventes hors boutique sur cette session</source>
            <translation>%1 ventes hors boutique sur cette session</translation>
        </message>
        <message>
            <source>Ventes liées</source>
            <translation>Ventes liées</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Espèces</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Carte</translation>
        </message>
        <message>
            <source>Produits globaux</source>
            <translation>Produits globaux</translation>
        </message>
        <message>
            <source>Net espèces %1</source>
            <translation>Net espèces %1</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Caisse ouverte</translation>
        </message>
        <message>
            <source>Produits ou ventes non rattachés à une boutique précise.</source>
            <translation>Produits ou ventes non rattachés à une boutique précise.</translation>
        </message>
        <message>
            <source>%1 vente hors boutique sur cette session</source>
            <translation>%1 vente hors boutique sur cette session</translation>
        </message>
        <message>
            <source>Reçu %1 · Monnaie %2 · Net caisse %3</source>
            <translation>Reçu %1 · Monnaie %2 · Net caisse %3</translation>
        </message>
    </context>
    <context>
        <name>CategoriesScreen</name>
        <message>
            <source>Catégories</source>
            <translation>Catégories</translation>
        </message>
        <message>
            <source>Racines</source>
            <translation>Racines</translation>
        </message>
        <message>
            <source>Produits liés</source>
            <translation>Produits liés</translation>
        </message>
        <message>
            <source>Catégorie supprimée</source>
            <translation>Catégorie supprimée</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Supprimer « %1 » ? Les produits seront décategorisés.</source>
            <translation>Supprimer « %1 » ? Les produits seront décategorisés.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Supprimer ?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Sous-catégories</source>
            <translation>Sous-catégories</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Organisez vos produits : images, hiérarchie, ordre.</source>
            <translation>Organisez vos produits : images, hiérarchie, ordre.</translation>
        </message>
        <message>
            <source>Rechercher une catégorie…</source>
            <translation>Rechercher une catégorie…</translation>
        </message>
        <message>
            <source>Catégories racines</source>
            <translation>Catégories racines</translation>
        </message>
        <message>
            <source>Aucune catégorie</source>
            <translation>Aucune catégorie</translation>
        </message>
        <message>
            <source>Créez des catégories pour organiser vos produits</source>
            <translation>Créez des catégories pour organiser vos produits</translation>
        </message>
        <message>
            <source>Impossible de charger les catégories.</source>
            <translation>Impossible de charger les catégories.</translation>
        </message>
        <message>
            <source>Nouvelle</source>
            <translation>Nouvelle</translation>
        </message>
        <message>
            <source>Résultats</source>
            <translation>Résultats</translation>
        </message>
        <message>
            <source>%1 prod. · %2 sous-cat.</source>
            <translation>%1 prod. · %2 sous-cat.</translation>
        </message>
    </context>
    <context>
        <name>CategoryDetailScreen</name>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Catégorie introuvable</source>
            <translation>Catégorie introuvable</translation>
        </message>
        <message>
            <source>Parent</source>
            <translation>Parent</translation>
        </message>
        <message>
            <source>Slug</source>
            <translation>Slug</translation>
        </message>
        <message>
            <source>Ordre</source>
            <translation>Ordre</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Créée le</source>
            <translation>Créée le</translation>
        </message>
        <message>
            <source>Modifiée le</source>
            <translation>Modifiée le</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Les produits seront décategorisés. Les sous-catégories deviendront racines.</source>
            <translation>Les produits seront décategorisés. Les sous-catégories deviendront racines.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Supprimer ?</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 produit(s)</translation>
        </message>
        <message>
            <source>Voir les %1 sous-catégorie(s)</source>
            <translation>Voir les %1 sous-catégorie(s)</translation>
        </message>
        <message>
            <source>Racine</source>
            <translation>Racine</translation>
        </message>
        <message>
            <source>%1 sous-cat.</source>
            <translation>%1 sous-cat.</translation>
        </message>
    </context>
    <context>
        <name>CategoryFormSheet</name>
        <message>
            <source>— Aucune (racine) —</source>
            <translation>— Aucune (racine) —</translation>
        </message>
        <message>
            <source>Modifier la catégorie</source>
            <translation>Modifier la catégorie</translation>
        </message>
        <message>
            <source>Nouvelle catégorie</source>
            <translation>Nouvelle catégorie</translation>
        </message>
        <message>
            <source>Nom, parent, description, slug, ordre, image</source>
            <translation>Nom, parent, description, slug, ordre, image</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer la catégorie</source>
            <translation>Créer la catégorie</translation>
        </message>
        <message>
            <source>Options avancées</source>
            <translation>Options avancées</translation>
        </message>
        <message>
            <source>Slug URL et ordre d'affichage</source>
            <translation>Slug URL et ordre d'affichage</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Ex: Électronique</source>
            <translation>Ex: Électronique</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Catégorie parente</source>
            <translation>Catégorie parente</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Sélectionner…</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Slug</source>
            <translation>Slug</translation>
        </message>
        <message>
            <source>Généré depuis le nom si vide</source>
            <translation>Généré depuis le nom si vide</translation>
        </message>
        <message>
            <source>Ordre d'affichage (sort_order)</source>
            <translation>Ordre d'affichage (sort_order)</translation>
        </message>
        <message>
            <source>Image</source>
            <translation>Image</translation>
        </message>
        <message>
            <source>Ajouter une image (max 2 Mo)</source>
            <translation>Ajouter une image (max 2 Mo)</translation>
        </message>
        <message>
            <source>Supprimer l'image</source>
            <translation>Supprimer l'image</translation>
        </message>
        <message>
            <source>Image trop lourde (max 2 Mo)</source>
            <translation>Image trop lourde (max 2 Mo)</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Impossible d'accéder à la galerie</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>CompanionInstallProfileSection</name>
        <message>
            <source>Application Mobile</source>
            <translation>Application Mobile</translation>
        </message>
        <message>
            <source>Installez Corvanta Mobile</source>
            <translation>Installez Corvanta Mobile</translation>
        </message>
        <message>
            <source>Caisse et alertes dans votre poche — synchronisées avec le cloud. Téléchargez sur l’App Store ou Google Play.</source>
            <translation>Caisse et alertes dans votre poche — synchronisées avec le cloud. Téléchargez sur l’App Store ou Google Play.</translation>
        </message>
        <message>
            <source>Ouvrir l’App Store</source>
            <translation>Ouvrir l’App Store</translation>
        </message>
        <message>
            <source>Ouvrir Google Play</source>
            <translation>Ouvrir Google Play</translation>
        </message>
        <message>
            <source>Page téléchargement complète</source>
            <translation>Page téléchargement complète</translation>
        </message>
        <message>
            <source>J’ai déjà l’app mobile installée sur mon téléphone</source>
            <translation>J’ai déjà l’app mobile installée sur mon téléphone</translation>
        </message>
    </context>
    <context>
        <name>CorvOtpPinInput</name>
        <message>
            <source>Chiffre %1 sur %2</source>
            <translation>Chiffre %1 sur %2</translation>
        </message>
    </context>
    <context>
        <name>CorvantaBox</name>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>CorvantaDateField</name>
        <message>
            <source>Confirmer · %1</source>
            <translation>Confirmer · %1</translation>
        </message>
        <message>
            <source>Effacer la date</source>
            <translation>Effacer la date</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Choisir une date</translation>
        </message>
        <message>
            <source>Mois précédent</source>
            <translation>Mois précédent</translation>
        </message>
        <message>
            <source>Mois suivant</source>
            <translation>Mois suivant</translation>
        </message>
    </context>
    <context>
        <name>CorvantaSelectField</name>
        <message>
            <source>Recherche impossible, réessayez</source>
            <translation>Recherche impossible, réessayez</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>Aucun résultat</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Sélectionner…</translation>
        </message>
    </context>
    <context>
        <name>CountrySearchSheet</name>
        <message>
            <source>Choisir un pays</source>
            <translation>Choisir un pays</translation>
        </message>
        <message>
            <source>Rechercher un pays…</source>
            <translation>Rechercher un pays…</translation>
        </message>
        <message>
            <source>Aucun pays trouvé</source>
            <translation>Aucun pays trouvé</translation>
        </message>
        <message>
            <source>%1, sélectionné</source>
            <translation>%1, sélectionné</translation>
        </message>
    </context>
    <context>
        <name>CustomerDetailScreen</name>
        <message>
            <source>Client actif</source>
            <translation>Client actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Points fidélité</source>
            <translation>Points fidélité</translation>
        </message>
        <message>
            <source>Ajustement manuel</source>
            <translation>Ajustement manuel</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Nombre entier attendu</source>
            <translation>Nombre entier attendu</translation>
        </message>
        <message>
            <source>Nouveau solde points</source>
            <translation>Nouveau solde points</translation>
        </message>
        <message>
            <source>Motif</source>
            <translation>Motif</translation>
        </message>
        <message>
            <source>Définir le mot de passe portail</source>
            <translation>Définir le mot de passe portail</translation>
        </message>
        <message>
            <source>Min. 6 caractères</source>
            <translation>Min. 6 caractères</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Client introuvable</source>
            <translation>Client introuvable</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>Plus</translation>
        </message>
        <message>
            <source>Résumé</source>
            <translation>Résumé</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Compte</source>
            <translation>Compte</translation>
        </message>
        <message>
            <source>Encours</source>
            <translation>Encours</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Encaisser</translation>
        </message>
        <message>
            <source>Modifier le client</source>
            <translation>Modifier le client</translation>
        </message>
        <message>
            <source>Points mis à jour</source>
            <translation>Points mis à jour</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Le client sera désactivé sans supprimer l'historique des ventes et dettes.</source>
            <translation>Le client sera désactivé sans supprimer l'historique des ventes et dettes.</translation>
        </message>
        <message>
            <source>Désactiver le client ?</source>
            <translation>Désactiver le client ?</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Désactiver</translation>
        </message>
        <message>
            <source>Mot de passe portail enregistré</source>
            <translation>Mot de passe portail enregistré</translation>
        </message>
        <message>
            <source>Aucun numéro de téléphone</source>
            <translation>Aucun numéro de téléphone</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'appel</source>
            <translation>Impossible d'ouvrir l'appel</translation>
        </message>
        <message>
            <source>Aucune adresse email</source>
            <translation>Aucune adresse email</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'email</source>
            <translation>Impossible d'ouvrir l'email</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> copié</translation>
        </message>
        <message>
            <source>Modifier le profil</source>
            <translation>Modifier le profil</translation>
        </message>
        <message>
            <source>Ajuster points fidélité</source>
            <translation>Ajuster points fidélité</translation>
        </message>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Enregistrer un paiement</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>MDP portail</source>
            <translation>MDP portail</translation>
        </message>
        <message>
            <source>Ouvrir portail</source>
            <translation>Ouvrir portail</translation>
        </message>
        <message>
            <source>Désactiver le client</source>
            <translation>Désactiver le client</translation>
        </message>
    </context>
    <context>
        <name>CustomerDetailTabs</name>
        <message>
            <source>Dette</source>
            <translation>Dette</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Paiement</translation>
        </message>
        <message>
            <source>Solde après : </source>
            <translation>Solde après : </translation>
        </message>
        <message>
            <source> pts</source>
            <translation> pts</translation>
        </message>
        <message>
            <source>Solde dû</source>
            <translation>Solde dû</translation>
        </message>
        <message>
            <source>Crédit max</source>
            <translation>Crédit max</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Fidélité</translation>
        </message>
        <message>
            <source>Actions rapides</source>
            <translation>Actions rapides</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Encaisser</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>MDP portail</source>
            <translation>MDP portail</translation>
        </message>
        <message>
            <source>Ouvrir portail</source>
            <translation>Ouvrir portail</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Informations</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Code</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>N° fiscal</source>
            <translation>N° fiscal</translation>
        </message>
        <message>
            <source>Groupe</source>
            <translation>Groupe</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Portail client</source>
            <translation>Portail client</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Non activé</source>
            <translation>Non activé</translation>
        </message>
        <message>
            <source>Mot de passe défini</source>
            <translation>Mot de passe défini</translation>
        </message>
        <message>
            <source>Pas de mot de passe</source>
            <translation>Pas de mot de passe</translation>
        </message>
        <message>
            <source>Naissance</source>
            <translation>Naissance</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Dernières ventes</translation>
        </message>
        <message>
            <source>Tout voir</source>
            <translation>Tout voir</translation>
        </message>
        <message>
            <source>Aucune vente enregistrée</source>
            <translation>Aucune vente enregistrée</translation>
        </message>
        <message>
            <source>Compte &amp; dettes</source>
            <translation>Compte &amp; dettes</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Historique</translation>
        </message>
        <message>
            <source>Encours client</source>
            <translation>Encours client</translation>
        </message>
        <message>
            <source>Total ventes affichées : </source>
            <translation>Total ventes affichées : </translation>
        </message>
        <message>
            <source>Aucune vente pour ce client</source>
            <translation>Aucune vente pour ce client</translation>
        </message>
        <message>
            <source>Disponible</source>
            <translation>Disponible</translation>
        </message>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Enregistrer un paiement</translation>
        </message>
        <message>
            <source>Historique des mouvements</source>
            <translation>Historique des mouvements</translation>
        </message>
        <message>
            <source>Aucun mouvement de solde</source>
            <translation>Aucun mouvement de solde</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copier</translation>
        </message>
    </context>
    <context>
        <name>CustomerFormSheet</name>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Modifier le client</source>
            <translation>Modifier le client</translation>
        </message>
        <message>
            <source>Nouveau client</source>
            <translation>Nouveau client</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer le client</source>
            <translation>Créer le client</translation>
        </message>
        <message>
            <source>Fidélité &amp; crédit</source>
            <translation>Fidélité &amp; crédit</translation>
        </message>
        <message>
            <source>Plafond, points, groupe, QR carte</source>
            <translation>Plafond, points, groupe, QR carte</translation>
        </message>
        <message>
            <source>Prénom et nom requis</source>
            <translation>Prénom et nom requis</translation>
        </message>
        <message>
            <source>Nombre invalide</source>
            <translation>Nombre invalide</translation>
        </message>
        <message>
            <source>Nombre entier attendu</source>
            <translation>Nombre entier attendu</translation>
        </message>
        <message>
            <source>Identité</source>
            <translation>Identité</translation>
        </message>
        <message>
            <source>Prénom *</source>
            <translation>Prénom *</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Code client</source>
            <translation>Code client</translation>
        </message>
        <message>
            <source>Date de naissance</source>
            <translation>Date de naissance</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>Contact</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Ville</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Code postal</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Pays</translation>
        </message>
        <message>
            <source>Plafond crédit</source>
            <translation>Plafond crédit</translation>
        </message>
        <message>
            <source>Points fidélité</source>
            <translation>Points fidélité</translation>
        </message>
        <message>
            <source>Groupe client</source>
            <translation>Groupe client</translation>
        </message>
        <message>
            <source>QR carte fidélité</source>
            <translation>QR carte fidélité</translation>
        </message>
        <message>
            <source>Fiscal &amp; notes</source>
            <translation>Fiscal &amp; notes</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>N° SIRET / N° TVA</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Client actif</source>
            <translation>Client actif</translation>
        </message>
        <message>
            <source>Portail client activé</source>
            <translation>Portail client activé</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Ce client n'a pas d'identifiant : enregistrement impossible</source>
            <translation>Ce client n'a pas d'identifiant : enregistrement impossible</translation>
        </message>
    </context>
    <context>
        <name>CustomerOrdersScreen</name>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Confirmée</source>
            <translation>Confirmée</translation>
        </message>
        <message>
            <source>Préparation</source>
            <translation>Préparation</translation>
        </message>
        <message>
            <source>Prête</source>
            <translation>Prête</translation>
        </message>
        <message>
            <source>Retirée</source>
            <translation>Retirée</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Prêtes</source>
            <translation>Prêtes</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Commandes clients</source>
            <translation>Commandes clients</translation>
        </message>
        <message>
            <source>Click &amp; collect — suivi en temps réel du parcours commande</source>
            <translation>Click &amp; collect — suivi en temps réel du parcours commande</translation>
        </message>
        <message>
            <source>N° commande ou client…</source>
            <translation>N° commande ou client…</translation>
        </message>
        <message>
            <source>Aucune commande</source>
            <translation>Aucune commande</translation>
        </message>
        <message>
            <source>Connexion impossible.</source>
            <translation>Connexion impossible.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>CustomerPaymentSheet</name>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Enregistrer un paiement</translation>
        </message>
        <message>
            <source>Paiement client</source>
            <translation>Paiement client</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Montant *</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Montant invalide</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Valider</translation>
        </message>
        <message>
            <source>Solde actuel : %1</source>
            <translation>Solde actuel : %1</translation>
        </message>
        <message>
            <source>Vérification du paiement précédent…</source>
            <translation>Vérification du paiement précédent…</translation>
        </message>
        <message>
            <source>Le paiement précédent a bien été enregistré : fermez pour voir le solde à jour.</source>
            <translation>Le paiement précédent a bien été enregistré : fermez pour voir le solde à jour.</translation>
        </message>
    </context>
    <context>
        <name>CustomersLabels</name>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Actifs</translation>
        </message>
        <message>
            <source>Inactifs</source>
            <translation>Inactifs</translation>
        </message>
        <message>
            <source>Avec crédit</source>
            <translation>Avec crédit</translation>
        </message>
        <message>
            <source>Sans crédit</source>
            <translation>Sans crédit</translation>
        </message>
    </context>
    <context>
        <name>CustomersScreen</name>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Actifs</translation>
        </message>
        <message>
            <source>Crédit</source>
            <translation>Crédit</translation>
        </message>
        <message>
            <source>Solde</source>
            <translation>Solde</translation>
        </message>
        <message>
            <source>Crédit </source>
            <translation>Crédit </translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Clients</translation>
        </message>
        <message>
            <source>Base clients, crédit, soldes et historique.</source>
            <translation>Base clients, crédit, soldes et historique.</translation>
        </message>
        <message>
            <source>Nom, email, téléphone…</source>
            <translation>Nom, email, téléphone…</translation>
        </message>
        <message>
            <source>Liste clients</source>
            <translation>Liste clients</translation>
        </message>
        <message>
            <source>Aucun client trouvé</source>
            <translation>Aucun client trouvé</translation>
        </message>
        <message>
            <source>Impossible de charger les clients.</source>
            <translation>Impossible de charger les clients.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Programme fidélité</source>
            <translation>Programme fidélité</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Dettes clients</translation>
        </message>
        <message>
            <source>Soldes dus, règlements et suivi crédit</source>
            <translation>Soldes dus, règlements et suivi crédit</translation>
        </message>
        <message>
            <source>Rechercher un client…</source>
            <translation>Rechercher un client…</translation>
        </message>
        <message>
            <source>Aucune dette en cours</source>
            <translation>Aucune dette en cours</translation>
        </message>
        <message>
            <source>Impossible de charger les dettes.</source>
            <translation>Impossible de charger les dettes.</translation>
        </message>
        <message>
            <source>Encours total</source>
            <translation>Encours total</translation>
        </message>
        <message>
            <source>Clients débiteurs</source>
            <translation>Clients débiteurs</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Encaisser</translation>
        </message>
        <message>
            <source>Filtres clients</source>
            <translation>Filtres clients</translation>
        </message>
    </context>
    <context>
        <name>DashboardScreen</name>
        <message>
            <source> élément</source>
            <translation> élément</translation>
        </message>
        <message>
            <source> éléments</source>
            <translation> éléments</translation>
        </message>
        <message>
            <source>Impossible de charger le tableau de bord</source>
            <translation>Impossible de charger le tableau de bord</translation>
        </message>
        <message>
            <source>Vérifiez votre connexion ou tirez pour réessayer.</source>
            <translation>Vérifiez votre connexion ou tirez pour réessayer.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Caisse POS</source>
            <translation>Caisse POS</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Dettes</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Scanner</translation>
        </message>
        <message>
            <source> alerte</source>
            <translation> alerte</translation>
        </message>
        <message>
            <source> alertes</source>
            <translation> alertes</translation>
        </message>
        <message>
            <source>CA du mois</source>
            <translation>CA du mois</translation>
        </message>
        <message>
            <source>Chiffre d'affaires mensuel (ventes terminées)</source>
            <translation>Chiffre d'affaires mensuel (ventes terminées)</translation>
        </message>
        <message>
            <source>Encaissé ce mois : </source>
            <translation>Encaissé ce mois : </translation>
        </message>
        <message>
            <source>Aujourd'hui</source>
            <translation>Aujourd'hui</translation>
        </message>
        <message>
            <source>Ventes jour</source>
            <translation>Ventes jour</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Devise</translation>
        </message>
        <message>
            <source>Dettes clients (données réelles)</source>
            <translation>Dettes clients (données réelles)</translation>
        </message>
        <message>
            <source> client • Encaissé ce mois : </source>
            <translation> client • Encaissé ce mois : </translation>
        </message>
        <message>
            <source> clients • Encaissé ce mois : </source>
            <translation> clients • Encaissé ce mois : </translation>
        </message>
        <message>
            <source>Évolution CA (7 jours)</source>
            <translation>Évolution CA (7 jours)</translation>
        </message>
        <message>
            <source>Jour</source>
            <translation>Jour</translation>
        </message>
        <message>
            <source>Mois</source>
            <translation>Mois</translation>
        </message>
        <message>
            <source>Ventes mois</source>
            <translation>Ventes mois</translation>
        </message>
        <message>
            <source>CA jour</source>
            <translation>CA jour</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Clients</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Encaissé</translation>
        </message>
        <message>
            <source>Masquer les détails</source>
            <translation>Masquer les détails</translation>
        </message>
        <message>
            <source>Voir plus d'indicateurs</source>
            <translation>Voir plus d'indicateurs</translation>
        </message>
        <message>
            <source>CA mois -1</source>
            <translation>CA mois -1</translation>
        </message>
        <message>
            <source>Encaissé mois</source>
            <translation>Encaissé mois</translation>
        </message>
        <message>
            <source>Clients dette</source>
            <translation>Clients dette</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Boutiques</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employés</translation>
        </message>
        <message>
            <source>Fact. impayées</source>
            <translation>Fact. impayées</translation>
        </message>
        <message>
            <source> alerte à traiter</source>
            <translation> alerte à traiter</translation>
        </message>
        <message>
            <source> alertes à traiter</source>
            <translation> alertes à traiter</translation>
        </message>
        <message>
            <source>Stock, expiration ou factures</source>
            <translation>Stock, expiration ou factures</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Vente </translation>
        </message>
        <message>
            <source>Qty </source>
            <translation>Qty </translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Facture </source>
            <translation>Facture </translation>
        </message>
        <message>
            <source>Échéance </source>
            <translation>Échéance </translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Dernières ventes</translation>
        </message>
        <message>
            <source>Aucune vente récente.</source>
            <translation>Aucune vente récente.</translation>
        </message>
        <message>
            <source>Activité récente</source>
            <translation>Activité récente</translation>
        </message>
        <message>
            <source>Aucune activité récente.</source>
            <translation>Aucune activité récente.</translation>
        </message>
        <message>
            <source>Alertes stock</source>
            <translation>Alertes stock</translation>
        </message>
        <message>
            <source>Aucune alerte stock.</source>
            <translation>Aucune alerte stock.</translation>
        </message>
        <message>
            <source>Alertes expiration</source>
            <translation>Alertes expiration</translation>
        </message>
        <message>
            <source>Aucune alerte expiration.</source>
            <translation>Aucune alerte expiration.</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Dettes clients</translation>
        </message>
        <message>
            <source>Factures en attente</source>
            <translation>Factures en attente</translation>
        </message>
        <message>
            <source>Aucune facture en attente.</source>
            <translation>Aucune facture en attente.</translation>
        </message>
        <message>
            <source>Tout voir</source>
            <translation>Tout voir</translation>
        </message>
        <message>
            <source>Aucune dette client enregistrée.</source>
            <translation>Aucune dette client enregistrée.</translation>
        </message>
        <message>
            <source>Encours total : </source>
            <translation>Encours total : </translation>
        </message>
        <message>
            <source> client)</source>
            <translation> client)</translation>
        </message>
        <message>
            <source> clients)</source>
            <translation> clients)</translation>
        </message>
    </context>
    <context>
        <name>DeleteAccountScreen</name>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Supprimer mon compte</translation>
        </message>
        <message>
            <source>Action définitive</source>
            <translation>Action définitive</translation>
        </message>
        <message>
            <source>Vous allez supprimer l'entreprise « </source>
            <translation>Vous allez supprimer l'entreprise « </translation>
        </message>
        <message>
            <source> » et votre compte administrateur.</source>
            <translation> » et votre compte administrateur.</translation>
        </message>
        <message>
            <source>Vous allez supprimer uniquement votre compte employé Corvanta.</source>
            <translation>Vous allez supprimer uniquement votre compte employé Corvanta.</translation>
        </message>
        <message>
            <source>Ce qui sera perdu</source>
            <translation>Ce qui sera perdu</translation>
        </message>
        <message>
            <source>L'entreprise et toutes les données seront archivées.</source>
            <translation>L'entreprise et toutes les données seront archivées.</translation>
        </message>
        <message>
            <source>Tous les employés perdront l'accès.</source>
            <translation>Tous les employés perdront l'accès.</translation>
        </message>
        <message>
            <source>Votre accès personnel sera désactivé.</source>
            <translation>Votre accès personnel sera désactivé.</translation>
        </message>
        <message>
            <source>Les données de l'entreprise restent pour les autres utilisateurs.</source>
            <translation>Les données de l'entreprise restent pour les autres utilisateurs.</translation>
        </message>
        <message>
            <source>Confirmations obligatoires</source>
            <translation>Confirmations obligatoires</translation>
        </message>
        <message>
            <source>Je comprends que cette action est irréversible.</source>
            <translation>Je comprends que cette action est irréversible.</translation>
        </message>
        <message>
            <source>J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.</source>
            <translation>J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.</translation>
        </message>
        <message>
            <source>J'accepte de perdre mon accès et mes données personnelles liées à ce compte.</source>
            <translation>J'accepte de perdre mon accès et mes données personnelles liées à ce compte.</translation>
        </message>
        <message>
            <source>Je confirme la suppression de l'entreprise « </source>
            <translation>Je confirme la suppression de l'entreprise « </translation>
        </message>
        <message>
            <source> » pour tous les utilisateurs.</source>
            <translation> » pour tous les utilisateurs.</translation>
        </message>
        <message>
            <source>Après validation, un code à 6 chiffres sera envoyé à </source>
            <translation>Après validation, un code à 6 chiffres sera envoyé à </translation>
        </message>
        <message>
            <source>. La suppression n'aura lieu qu'après saisie du code.</source>
            <translation>. La suppression n'aura lieu qu'après saisie du code.</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Suppression en cours…</source>
            <translation>Suppression en cours…</translation>
        </message>
        <message>
            <source>Confirmer et recevoir le code</source>
            <translation>Confirmer et recevoir le code</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code par email</source>
            <translation>Impossible d'envoyer le code par email</translation>
        </message>
        <message>
            <source>Saisissez le code envoyé à votre adresse email.</source>
            <translation>Saisissez le code envoyé à votre adresse email.</translation>
        </message>
        <message>
            <source>Confirmer la suppression</source>
            <translation>Confirmer la suppression</translation>
        </message>
        <message>
            <source>Suppression impossible</source>
            <translation>Suppression impossible</translation>
        </message>
        <message>
            <source>Compte supprimé</source>
            <translation>Compte supprimé</translation>
        </message>
    </context>
    <context>
        <name>DetailPage</name>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>%1 : %2</source>
            <translation>%1 : %2</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>EmployeeDetailScreen</name>
        <message>
            <source>Employé</source>
            <translation>Employé</translation>
        </message>
        <message>
            <source>Employé introuvable</source>
            <translation>Employé introuvable</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Activer / désactiver</source>
            <translation>Activer / désactiver</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>Nouveau mot de passe</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Aucune donnée</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Heures</source>
            <translation>Heures</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Salaire</source>
            <translation>Salaire</translation>
        </message>
        <message>
            <source>Commission</source>
            <translation>Commission</translation>
        </message>
        <message>
            <source>Code PIN caisse</source>
            <translation>Code PIN caisse</translation>
        </message>
        <message>
            <source>défini</source>
            <translation>défini</translation>
        </message>
        <message>
            <source>non défini</source>
            <translation>non défini</translation>
        </message>
        <message>
            <source>Chaque modification importante envoie un email à l'employé (charte Corvanta).</source>
            <translation>Chaque modification importante envoie un email à l'employé (charte Corvanta).</translation>
        </message>
        <message>
            <source>Droits globaux</source>
            <translation>Droits globaux</translation>
        </message>
        <message>
            <source>Vente POS (toutes boutiques)</source>
            <translation>Vente POS (toutes boutiques)</translation>
        </message>
        <message>
            <source>Autoriser les ventes sur le terminal</source>
            <translation>Autoriser les ventes sur le terminal</translation>
        </message>
        <message>
            <source>Gestion du stock (toutes boutiques)</source>
            <translation>Gestion du stock (toutes boutiques)</translation>
        </message>
        <message>
            <source>Inventaire, transferts, réceptions</source>
            <translation>Inventaire, transferts, réceptions</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Par boutique</translation>
        </message>
        <message>
            <source>Aucune boutique assignée — modifiez le profil pour en ajouter.</source>
            <translation>Aucune boutique assignée — modifiez le profil pour en ajouter.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Vente POS</source>
            <translation>Vente POS</translation>
        </message>
        <message>
            <source>Gestion stock</source>
            <translation>Gestion stock</translation>
        </message>
        <message>
            <source>%1 min</source>
            <translation>%1 min</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Dernières ventes</translation>
        </message>
        <message>
            <source>Pointages</source>
            <translation>Pointages</translation>
        </message>
        <message>
            <source>Aperçu</source>
            <translation>Aperçu</translation>
        </message>
        <message>
            <source>Droits</source>
            <translation>Droits</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activité</translation>
        </message>
        <message>
            <source>Boutique mise à jour — email envoyé</source>
            <translation>Boutique mise à jour — email envoyé</translation>
        </message>
        <message>
            <source>Droits mis à jour — notification email envoyée</source>
            <translation>Droits mis à jour — notification email envoyée</translation>
        </message>
        <message>
            <source>L'employé sera désactivé ; ses ventes et son historique sont conservés.</source>
            <translation>L'employé sera désactivé ; ses ventes et son historique sont conservés.</translation>
        </message>
        <message>
            <source>Supprimer cet employé ?</source>
            <translation>Supprimer cet employé ?</translation>
        </message>
        <message>
            <source>Actions admin</source>
            <translation>Actions admin</translation>
        </message>
        <message>
            <source>Modifier le profil</source>
            <translation>Modifier le profil</translation>
        </message>
        <message>
            <source>Régénérer MDP + email</source>
            <translation>Régénérer MDP + email</translation>
        </message>
        <message>
            <source>Un nouveau mot de passe sera créé et envoyé par email à l'employé.</source>
            <translation>Un nouveau mot de passe sera créé et envoyé par email à l'employé.</translation>
        </message>
        <message>
            <source>Régénérer le mot de passe ?</source>
            <translation>Régénérer le mot de passe ?</translation>
        </message>
        <message>
            <source>Envoyer par email</source>
            <translation>Envoyer par email</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Nb ventes</source>
            <translation>Nb ventes</translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>Coordonnées</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Boutique par défaut</translation>
        </message>
        <message>
            <source>Embauche</source>
            <translation>Embauche</translation>
        </message>
        <message>
            <source>Dernière connexion</source>
            <translation>Dernière connexion</translation>
        </message>
        <message>
            <source>Employé désactivé — email envoyé</source>
            <translation>Employé désactivé — email envoyé</translation>
        </message>
        <message>
            <source>Employé activé — email envoyé</source>
            <translation>Employé activé — email envoyé</translation>
        </message>
        <message>
            <source>Nouveau mot de passe envoyé par email</source>
            <translation>Nouveau mot de passe envoyé par email</translation>
        </message>
        <message>
            <source>Mot de passe régénéré</source>
            <translation>Mot de passe régénéré</translation>
        </message>
    </context>
    <context>
        <name>EmployeeFormSheet</name>
        <message>
            <source>Montant invalide (ex. 1500 ou 1500,50)</source>
            <translation>Montant invalide (ex. 1500 ou 1500,50)</translation>
        </message>
        <message>
            <source>Nouvel employé</source>
            <translation>Nouvel employé</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer l'employé</source>
            <translation>Créer l'employé</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Prénom *</source>
            <translation>Prénom *</translation>
        </message>
        <message>
            <source>Le prénom est obligatoire</source>
            <translation>Le prénom est obligatoire</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Email *</source>
            <translation>Email *</translation>
        </message>
        <message>
            <source>L'email est obligatoire</source>
            <translation>L'email est obligatoire</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Boutique par défaut</translation>
        </message>
        <message>
            <source>Peut gérer le stock</source>
            <translation>Peut gérer le stock</translation>
        </message>
        <message>
            <source>Compte actif</source>
            <translation>Compte actif</translation>
        </message>
        <message>
            <source>Le code PIN compte 4 à 8 chiffres</source>
            <translation>Le code PIN compte 4 à 8 chiffres</translation>
        </message>
        <message>
            <source>Créez d'abord une boutique dans l'entreprise</source>
            <translation>Créez d'abord une boutique dans l'entreprise</translation>
        </message>
        <message>
            <source>Sélectionnez au moins une boutique</source>
            <translation>Sélectionnez au moins une boutique</translation>
        </message>
        <message>
            <source>Mot de passe temporaire</source>
            <translation>Mot de passe temporaire</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>Employé introuvable</source>
            <translation>Employé introuvable</translation>
        </message>
        <message>
            <source>Modifier employé</source>
            <translation>Modifier employé</translation>
        </message>
        <message>
            <source>Profil, boutiques et accès</source>
            <translation>Profil, boutiques et accès</translation>
        </message>
        <message>
            <source>Création, affectation et invitation</source>
            <translation>Création, affectation et invitation</translation>
        </message>
        <message>
            <source>Poste &amp; rémunération</source>
            <translation>Poste &amp; rémunération</translation>
        </message>
        <message>
            <source>Identité</source>
            <translation>Identité</translation>
        </message>
        <message>
            <source>Affectation boutiques</source>
            <translation>Affectation boutiques</translation>
        </message>
        <message>
            <source>Affectation boutiques *</source>
            <translation>Affectation boutiques *</translation>
        </message>
        <message>
            <source>Au moins une boutique est obligatoire pour le nouvel employé.</source>
            <translation>Au moins une boutique est obligatoire pour le nouvel employé.</translation>
        </message>
        <message>
            <source>Peut vendre (POS)</source>
            <translation>Peut vendre (POS)</translation>
        </message>
        <message>
            <source>Caisse et encaissement</source>
            <translation>Caisse et encaissement</translation>
        </message>
        <message>
            <source>Ajustements et inventaire</source>
            <translation>Ajustements et inventaire</translation>
        </message>
        <message>
            <source>Accès &amp; invitation</source>
            <translation>Accès &amp; invitation</translation>
        </message>
        <message>
            <source>Un mot de passe temporaire est généré automatiquement à la création.</source>
            <translation>Un mot de passe temporaire est généré automatiquement à la création.</translation>
        </message>
        <message>
            <source>Notifier par e-mail</source>
            <translation>Notifier par e-mail</translation>
        </message>
        <message>
            <source>Envoie les identifiants de connexion</source>
            <translation>Envoie les identifiants de connexion</translation>
        </message>
        <message>
            <source>Peut se connecter si actif</source>
            <translation>Peut se connecter si actif</translation>
        </message>
        <message>
            <source>Salaire</source>
            <translation>Salaire</translation>
        </message>
        <message>
            <source>Commission %</source>
            <translation>Commission %</translation>
        </message>
        <message>
            <source>PIN caisse</source>
            <translation>PIN caisse</translation>
        </message>
        <message>
            <source>Optionnel — identification POS</source>
            <translation>Optionnel — identification POS</translation>
        </message>
        <message>
            <source>Date embauche</source>
            <translation>Date embauche</translation>
        </message>
        <message>
            <source>URL avatar</source>
            <translation>URL avatar</translation>
        </message>
        <message>
            <source>https://… (optionnel)</source>
            <translation>https://… (optionnel)</translation>
        </message>
        <message>
            <source>Aucun</source>
            <translation>Aucun</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rôle</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>AAAA-MM-JJ</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>Aucune</translation>
        </message>
        <message>
            <source>Mot de passe copié</source>
            <translation>Mot de passe copié</translation>
        </message>
        <message>
            <source>Communiquez ce mot de passe à l'employé. Connexion : email + mot de passe sur l'app Corvanta.</source>
            <translation>Communiquez ce mot de passe à l'employé. Connexion : email + mot de passe sur l'app Corvanta.</translation>
        </message>
        <message>
            <source>Invitation envoyée</source>
            <translation>Invitation envoyée</translation>
        </message>
        <message>
            <source>Employé créé</source>
            <translation>Employé créé</translation>
        </message>
        <message>
            <source>Compris</source>
            <translation>Compris</translation>
        </message>
        <message>
            <source>Un email avec les identifiants de connexion a été envoyé à %1.</source>
            <translation>Un email avec les identifiants de connexion a été envoyé à %1.</translation>
        </message>
    </context>
    <context>
        <name>EmployeesScreen</name>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Désactiver</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Activer</translation>
        </message>
        <message>
            <source>Employés par rôle</source>
            <translation>Employés par rôle</translation>
        </message>
        <message>
            <source>Employés par boutique</source>
            <translation>Employés par boutique</translation>
        </message>
        <message>
            <source>Ventes par employé (30 j)</source>
            <translation>Ventes par employé (30 j)</translation>
        </message>
        <message>
            <source>Commissions par employé</source>
            <translation>Commissions par employé</translation>
        </message>
        <message>
            <source>Liste</source>
            <translation>Liste</translation>
        </message>
        <message>
            <source>Analyses</source>
            <translation>Analyses</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employés</translation>
        </message>
        <message>
            <source>Rôles, affectations et performance.</source>
            <translation>Rôles, affectations et performance.</translation>
        </message>
        <message>
            <source>Nom, email, téléphone…</source>
            <translation>Nom, email, téléphone…</translation>
        </message>
        <message>
            <source>Équipe</source>
            <translation>Équipe</translation>
        </message>
        <message>
            <source>Aucun employé</source>
            <translation>Aucun employé</translation>
        </message>
        <message>
            <source>Impossible de charger les employés.</source>
            <translation>Impossible de charger les employés.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Actifs</translation>
        </message>
        <message>
            <source>Inactifs</source>
            <translation>Inactifs</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rôle</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Rôles</source>
            <translation>Rôles</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>RH &amp; Marketing</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Aucune donnée</translation>
        </message>
        <message>
            <source>L'employé ne pourra plus se connecter.</source>
            <translation>L'employé ne pourra plus se connecter.</translation>
        </message>
        <message>
            <source>Désactiver cet employé ?</source>
            <translation>Désactiver cet employé ?</translation>
        </message>
    </context>
    <context>
        <name>ExpenseFormSheet</name>
        <message>
            <source>Nouvelle dépense</source>
            <translation>Nouvelle dépense</translation>
        </message>
        <message>
            <source>Enregistrée en base — compta &amp; rapports</source>
            <translation>Enregistrée en base — compta &amp; rapports</translation>
        </message>
        <message>
            <source>Enregistrer la dépense</source>
            <translation>Enregistrer la dépense</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Détails optionnels</source>
            <translation>Détails optionnels</translation>
        </message>
        <message>
            <source>Devise, boutique, employé, description, reçu</source>
            <translation>Devise, boutique, employé, description, reçu</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Montant *</translation>
        </message>
        <message>
            <source>Montant et date requis</source>
            <translation>Montant et date requis</translation>
        </message>
        <message>
            <source>0,00</source>
            <translation>0,00</translation>
        </message>
        <message>
            <source>Date de la dépense *</source>
            <translation>Date de la dépense *</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Devise</translation>
        </message>
        <message>
            <source>— Siège / toutes</source>
            <translation>— Siège / toutes</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>— Moi (session actuelle)</source>
            <translation>— Moi (session actuelle)</translation>
        </message>
        <message>
            <source>Enregistré par</source>
            <translation>Enregistré par</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>URL du reçu (facture)</source>
            <translation>URL du reçu (facture)</translation>
        </message>
        <message>
            <source>Catégorie *</source>
            <translation>Catégorie *</translation>
        </message>
        <message>
            <source>Précisez la catégorie *</source>
            <translation>Précisez la catégorie *</translation>
        </message>
        <message>
            <source>Précisez la catégorie ou choisissez un type</source>
            <translation>Précisez la catégorie ou choisissez un type</translation>
        </message>
        <message>
            <source>Devise requise</source>
            <translation>Devise requise</translation>
        </message>
    </context>
    <context>
        <name>ExpenseLabels</name>
        <message>
            <source>Repas &amp; restauration</source>
            <translation>Repas &amp; restauration</translation>
        </message>
        <message>
            <source>Loyer &amp; charges locatives</source>
            <translation>Loyer &amp; charges locatives</translation>
        </message>
        <message>
            <source>Électricité &amp; eau</source>
            <translation>Électricité &amp; eau</translation>
        </message>
        <message>
            <source>Transport &amp; carburant</source>
            <translation>Transport &amp; carburant</translation>
        </message>
        <message>
            <source>Salaires &amp; charges sociales</source>
            <translation>Salaires &amp; charges sociales</translation>
        </message>
        <message>
            <source>Fournitures &amp; consommables</source>
            <translation>Fournitures &amp; consommables</translation>
        </message>
        <message>
            <source>Marketing &amp; publicité</source>
            <translation>Marketing &amp; publicité</translation>
        </message>
        <message>
            <source>Assurance</source>
            <translation>Assurance</translation>
        </message>
        <message>
            <source>Entretien &amp; réparations</source>
            <translation>Entretien &amp; réparations</translation>
        </message>
        <message>
            <source>Taxes &amp; fiscalité</source>
            <translation>Taxes &amp; fiscalité</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
    </context>
    <context>
        <name>ExpensesScreen</name>
        <message>
            <source>Toutes</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Répartition du mois</source>
            <translation>Répartition du mois</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Supprimer cette dépense ?</source>
            <translation>Supprimer cette dépense ?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Dépense supprimée</source>
            <translation>Dépense supprimée</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Dépenses</translation>
        </message>
        <message>
            <source>Charges réelles — compta, rapports et résultat net</source>
            <translation>Charges réelles — compta, rapports et résultat net</translation>
        </message>
        <message>
            <source>Rechercher…</source>
            <translation>Rechercher…</translation>
        </message>
        <message>
            <source>Aucune dépense</source>
            <translation>Aucune dépense</translation>
        </message>
        <message>
            <source>Impossible de charger les dépenses.</source>
            <translation>Impossible de charger les dépenses.</translation>
        </message>
        <message>
            <source>Nouvelle dépense</source>
            <translation>Nouvelle dépense</translation>
        </message>
        <message>
            <source>Ajouter une dépense</source>
            <translation>Ajouter une dépense</translation>
        </message>
        <message>
            <source>Ce mois</source>
            <translation>Ce mois</translation>
        </message>
        <message>
            <source>Enregistrées</source>
            <translation>Enregistrées</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Dépense</translation>
        </message>
    </context>
    <context>
        <name>ExpiryAlertLogsScreen</name>
        <message>
            <source>Journal péremption</source>
            <translation>Journal péremption</translation>
        </message>
        <message>
            <source>Historique des alertes DLC et sorties stock</source>
            <translation>Historique des alertes DLC et sorties stock</translation>
        </message>
        <message>
            <source>Produit, lot, SKU…</source>
            <translation>Produit, lot, SKU…</translation>
        </message>
        <message>
            <source>Aucun log de péremption</source>
            <translation>Aucun log de péremption</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Affichés</source>
            <translation>Affichés</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alertes</translation>
        </message>
        <message>
            <source>Emails</source>
            <translation>Emails</translation>
        </message>
        <message>
            <source>Ajustements</source>
            <translation>Ajustements</translation>
        </message>
        <message>
            <source>Alerte</source>
            <translation>Alerte</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Ajustement stock</source>
            <translation>Ajustement stock</translation>
        </message>
        <message>
            <source>Expiré depuis %1 j</source>
            <translation>Expiré depuis %1 j</translation>
        </message>
        <message>
            <source>Expire aujourd’hui</source>
            <translation>Expire aujourd’hui</translation>
        </message>
        <message>
            <source>Dans %1 j</source>
            <translation>Dans %1 j</translation>
        </message>
        <message>
            <source>Lot %1</source>
            <translation>Lot %1</translation>
        </message>
        <message>
            <source>Produit #%1</source>
            <translation>Produit #%1</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
    </context>
    <context>
        <name>Filters</name>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>du</source>
            <translation>du</translation>
        </message>
        <message>
            <source>au</source>
            <translation>au</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier de %1 à %2</source>
            <translation>Saisissez un nombre entier de %1 à %2</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier à partir de %1</source>
            <translation>Saisissez un nombre entier à partir de %1</translation>
        </message>
    </context>
    <context>
        <name>FinanceCoherenceCard</name>
        <message>
            <source>Données réelles &amp; cohérentes</source>
            <translation>Données réelles &amp; cohérentes</translation>
        </message>
        <message>
            <source>Calculs issus de la base (ventes terminées, encaissements, dettes)</source>
            <translation>Calculs issus de la base (ventes terminées, encaissements, dettes)</translation>
        </message>
        <message>
            <source>CA ventes (période)</source>
            <translation>CA ventes (période)</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Encaissé</translation>
        </message>
        <message>
            <source>Reste sur ventes</source>
            <translation>Reste sur ventes</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Dettes clients</translation>
        </message>
        <message>
            <source>Trésorerie nette</source>
            <translation>Trésorerie nette</translation>
        </message>
    </context>
    <context>
        <name>FinanceModuleScreens</name>
        <message>
            <source>Nouveau paiement</source>
            <translation>Nouveau paiement</translation>
        </message>
        <message>
            <source>Enregistrer le paiement</source>
            <translation>Enregistrer le paiement</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Montant *</translation>
        </message>
        <message>
            <source>Fournisseur et montant requis</source>
            <translation>Fournisseur et montant requis</translation>
        </message>
        <message>
            <source>Mode de paiement</source>
            <translation>Mode de paiement</translation>
        </message>
        <message>
            <source>Date de paiement *</source>
            <translation>Date de paiement *</translation>
        </message>
        <message>
            <source>Date requise</source>
            <translation>Date requise</translation>
        </message>
        <message>
            <source>Référence</source>
            <translation>Référence</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Nouvelle ligne</source>
            <translation>Nouvelle ligne</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Banque</source>
            <translation>Banque</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Montant invalide</translation>
        </message>
        <message>
            <source>Référence externe</source>
            <translation>Référence externe</translation>
        </message>
        <message>
            <source>VIR-2024-001</source>
            <translation>VIR-2024-001</translation>
        </message>
        <message>
            <source>Modifier la séquence</source>
            <translation>Modifier la séquence</translation>
        </message>
        <message>
            <source>Nouvelle séquence</source>
            <translation>Nouvelle séquence</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Toutes / entreprise</source>
            <translation>Toutes / entreprise</translation>
        </message>
        <message>
            <source>Numéro courant *</source>
            <translation>Numéro courant *</translation>
        </message>
        <message>
            <source>Numéro courant requis</source>
            <translation>Numéro courant requis</translation>
        </message>
        <message>
            <source>Le numéro courant doit être un entier positif ou nul</source>
            <translation>Le numéro courant doit être un entier positif ou nul</translation>
        </message>
        <message>
            <source>Préfixe *</source>
            <translation>Préfixe *</translation>
        </message>
        <message>
            <source>FAC-</source>
            <translation>FAC-</translation>
        </message>
        <message>
            <source>Boutique (optionnel)</source>
            <translation>Boutique (optionnel)</translation>
        </message>
        <message>
            <source>Nouveau taux</source>
            <translation>Nouveau taux</translation>
        </message>
        <message>
            <source>Conversion entre deux devises</source>
            <translation>Conversion entre deux devises</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>Devise source</source>
            <translation>Devise source</translation>
        </message>
        <message>
            <source>Devise cible</source>
            <translation>Devise cible</translation>
        </message>
        <message>
            <source>Taux *</source>
            <translation>Taux *</translation>
        </message>
        <message>
            <source>655.957</source>
            <translation>655.957</translation>
        </message>
        <message>
            <source>Devises et taux valides requis</source>
            <translation>Devises et taux valides requis</translation>
        </message>
        <message>
            <source>Date effective *</source>
            <translation>Date effective *</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>AAAA-MM-JJ</translation>
        </message>
        <message>
            <source>Modifier l'intégration</source>
            <translation>Modifier l'intégration</translation>
        </message>
        <message>
            <source>Nouvelle intégration</source>
            <translation>Nouvelle intégration</translation>
        </message>
        <message>
            <source>Créer &amp; tester</source>
            <translation>Créer &amp; tester</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Facture</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Paiements fournisseur</source>
            <translation>Paiements fournisseur</translation>
        </message>
        <message>
            <source>Règlements · factures impayées</source>
            <translation>Règlements · factures impayées</translation>
        </message>
        <message>
            <source>Aucun paiement fournisseur</source>
            <translation>Aucun paiement fournisseur</translation>
        </message>
        <message>
            <source>Paiements</source>
            <translation>Paiements</translation>
        </message>
        <message>
            <source>Total versé</source>
            <translation>Total versé</translation>
        </message>
        <message>
            <source>Rapprochement</source>
            <translation>Rapprochement</translation>
        </message>
        <message>
            <source>Lignes bancaires · ventes · fournisseurs</source>
            <translation>Lignes bancaires · ventes · fournisseurs</translation>
        </message>
        <message>
            <source>Aucune ligne de rapprochement</source>
            <translation>Aucune ligne de rapprochement</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lignes</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Rapprochées</source>
            <translation>Rapprochées</translation>
        </message>
        <message>
            <source>Numérotation</source>
            <translation>Numérotation</translation>
        </message>
        <message>
            <source>Préfixes · séquences par boutique</source>
            <translation>Préfixes · séquences par boutique</translation>
        </message>
        <message>
            <source>Aucune séquence configurée</source>
            <translation>Aucune séquence configurée</translation>
        </message>
        <message>
            <source>Séquences</source>
            <translation>Séquences</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Boutiques</translation>
        </message>
        <message>
            <source>Taux de change</source>
            <translation>Taux de change</translation>
        </message>
        <message>
            <source>Conversion · historique des taux</source>
            <translation>Conversion · historique des taux</translation>
        </message>
        <message>
            <source>Ajouter un taux</source>
            <translation>Ajouter un taux</translation>
        </message>
        <message>
            <source>Aucun taux enregistré</source>
            <translation>Aucun taux enregistré</translation>
        </message>
        <message>
            <source>Taux</source>
            <translation>Taux</translation>
        </message>
        <message>
            <source>Devises</source>
            <translation>Devises</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Intégrations</translation>
        </message>
        <message>
            <source>E-commerce · paiements · sync</source>
            <translation>E-commerce · paiements · sync</translation>
        </message>
        <message>
            <source>Connecter</source>
            <translation>Connecter</translation>
        </message>
        <message>
            <source>Aucune intégration</source>
            <translation>Aucune intégration</translation>
        </message>
        <message>
            <source>Connecteurs</source>
            <translation>Connecteurs</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Actifs</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Espèces</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Virement</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Chèque</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Carte</translation>
        </message>
        <message>
            <source>Mobile</source>
            <translation>Mobile</translation>
        </message>
        <message>
            <source>Fournisseur *</source>
            <translation>Fournisseur *</translation>
        </message>
        <message>
            <source>Facture fournisseur (optionnel)</source>
            <translation>Facture fournisseur (optionnel)</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— Aucune —</translation>
        </message>
        <message>
            <source>Rapprochement manuel</source>
            <translation>Rapprochement manuel</translation>
        </message>
        <message>
            <source>Forcer</source>
            <translation>Forcer</translation>
        </message>
        <message>
            <source>Rapproché</source>
            <translation>Rapproché</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Devis</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Avoir</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Bon de livraison</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Convertisseur</source>
            <translation>Convertisseur</translation>
        </message>
        <message>
            <source>Convertir</source>
            <translation>Convertir</translation>
        </message>
        <message>
            <source>%1 → %2 (taux %3)</source>
            <translation>%1 → %2 (taux %3)</translation>
        </message>
        <message>
            <source>Aucun fournisseur disponible</source>
            <translation>Aucun fournisseur disponible</translation>
        </message>
        <message>
            <source>Supprimer ce paiement ?</source>
            <translation>Supprimer ce paiement ?</translation>
        </message>
        <message>
            <source>Les soldes facture seront recalculés.</source>
            <translation>Les soldes facture seront recalculés.</translation>
        </message>
        <message>
            <source>Paiement supprimé</source>
            <translation>Paiement supprimé</translation>
        </message>
        <message>
            <source>Ligne #%1</source>
            <translation>Ligne #%1</translation>
        </message>
        <message>
            <source>Rapprocher</source>
            <translation>Rapprocher</translation>
        </message>
        <message>
            <source>Supprimer cette ligne ?</source>
            <translation>Supprimer cette ligne ?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Supprimé</translation>
        </message>
        <message>
            <source>Séquence</source>
            <translation>Séquence</translation>
        </message>
        <message>
            <source>%1 · n° %2</source>
            <translation>%1 · n° %2</translation>
        </message>
        <message>
            <source>Prochain : %1</source>
            <translation>Prochain : %1</translation>
        </message>
        <message>
            <source>Supprimer cette séquence ?</source>
            <translation>Supprimer cette séquence ?</translation>
        </message>
        <message>
            <source>La numérotation associée sera perdue.</source>
            <translation>La numérotation associée sera perdue.</translation>
        </message>
        <message>
            <source>Séquence supprimée</source>
            <translation>Séquence supprimée</translation>
        </message>
        <message>
            <source>Taux %1 · %2</source>
            <translation>Taux %1 · %2</translation>
        </message>
        <message>
            <source>Domaine boutique *</source>
            <translation>Domaine boutique *</translation>
        </message>
        <message>
            <source>Admin API access token</source>
            <translation>Admin API access token</translation>
        </message>
        <message>
            <source>Shopify Admin API : domaine de la boutique et jeton d'accès.</source>
            <translation>Shopify Admin API : domaine de la boutique et jeton d'accès.</translation>
        </message>
        <message>
            <source>URL boutique *</source>
            <translation>URL boutique *</translation>
        </message>
        <message>
            <source>Consumer Key (ck_…)</source>
            <translation>Consumer Key (ck_…)</translation>
        </message>
        <message>
            <source>Consumer Secret (cs_…)</source>
            <translation>Consumer Secret (cs_…)</translation>
        </message>
        <message>
            <source>WooCommerce → Réglages → Avancé → REST API : créez une clé Read/Write (ck_… / cs_…).</source>
            <translation>WooCommerce → Réglages → Avancé → REST API : créez une clé Read/Write (ck_… / cs_…).</translation>
        </message>
        <message>
            <source>Secret key (sk_test_… / sk_live_…)</source>
            <translation>Secret key (sk_test_… / sk_live_…)</translation>
        </message>
        <message>
            <source>Stripe Dashboard → Developers → API keys : clé secrète, test ou live.</source>
            <translation>Stripe Dashboard → Developers → API keys : clé secrète, test ou live.</translation>
        </message>
        <message>
            <source>Merchant ID</source>
            <translation>Merchant ID</translation>
        </message>
        <message>
            <source>Merchant Key</source>
            <translation>Merchant Key</translation>
        </message>
        <message>
            <source>Merchant Salt</source>
            <translation>Merchant Salt</translation>
        </message>
        <message>
            <source>PayTR panel marchand : merchant_id, merchant_key, merchant_salt.</source>
            <translation>PayTR panel marchand : merchant_id, merchant_key, merchant_salt.</translation>
        </message>
        <message>
            <source>API URL</source>
            <translation>API URL</translation>
        </message>
        <message>
            <source>Client ID</source>
            <translation>Client ID</translation>
        </message>
        <message>
            <source>Client Secret</source>
            <translation>Client Secret</translation>
        </message>
        <message>
            <source>Orange Developer : client_id + client_secret (OAuth2 client_credentials).</source>
            <translation>Orange Developer : client_id + client_secret (OAuth2 client_credentials).</translation>
        </message>
        <message>
            <source>API Key (Bearer)</source>
            <translation>API Key (Bearer)</translation>
        </message>
        <message>
            <source>Wave Business API : clé Bearer (api_key).</source>
            <translation>Wave Business API : clé Bearer (api_key).</translation>
        </message>
        <message>
            <source>Personnalisé</source>
            <translation>Personnalisé</translation>
        </message>
        <message>
            <source>Webhook / API URL *</source>
            <translation>Webhook / API URL *</translation>
        </message>
        <message>
            <source>API Key (optionnel)</source>
            <translation>API Key (optionnel)</translation>
        </message>
        <message>
            <source>Webhook HTTP personnalisé : URL + clé API optionnelle.</source>
            <translation>Webhook HTTP personnalisé : URL + clé API optionnelle.</translation>
        </message>
        <message>
            <source> (vide = conserver)</source>
            <translation> (vide = conserver)</translation>
        </message>
        <message>
            <source>Intégration</source>
            <translation>Intégration</translation>
        </message>
        <message>
            <source>Supprimée</source>
            <translation>Supprimée</translation>
        </message>
        <message>
            <source>Connexion OK</source>
            <translation>Connexion OK</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Échec</translation>
        </message>
        <message>
            <source>Synchronisation OK</source>
            <translation>Synchronisation OK</translation>
        </message>
        <message>
            <source> · Sync %1</source>
            <translation> · Sync %1</translation>
        </message>
        <message>
            <source>Inactive</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Tester la connexion</source>
            <translation>Tester la connexion</translation>
        </message>
        <message>
            <source>Synchroniser</source>
            <translation>Synchroniser</translation>
        </message>
        <message>
            <source>Activer / Désactiver</source>
            <translation>Activer / Désactiver</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Thermique</translation>
        </message>
        <message>
            <source>Galerie · %1 modèles</source>
            <translation>Galerie · %1 modèles</translation>
        </message>
        <message>
            <source>Classés par activité · logo · ticket 80 mm &amp; A4 pro</source>
            <translation>Classés par activité · logo · ticket 80 mm &amp; A4 pro</translation>
        </message>
        <message>
            <source>Partir d'un modèle vierge</source>
            <translation>Partir d'un modèle vierge</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activité</translation>
        </message>
        <message>
            <source>Supprimer cette intégration ?</source>
            <translation>Supprimer cette intégration ?</translation>
        </message>
    </context>
    <context>
        <name>ForgotPasswordScreen</name>
        <message>
            <source>Récupération sécurisée</source>
            <translation>Récupération sécurisée</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Code OTP</source>
            <translation>Code OTP</translation>
        </message>
        <message>
            <source>Nouveau MDP</source>
            <translation>Nouveau MDP</translation>
        </message>
        <message>
            <source>Email du compte</source>
            <translation>Email du compte</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>Nouveau mot de passe</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirmer</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Mot de passe oublié</source>
            <translation>Mot de passe oublié</translation>
        </message>
        <message>
            <source>Un code à 6 chiffres sera envoyé à votre adresse professionnelle.</source>
            <translation>Un code à 6 chiffres sera envoyé à votre adresse professionnelle.</translation>
        </message>
        <message>
            <source>Vérifiez votre email</source>
            <translation>Vérifiez votre email</translation>
        </message>
        <message>
            <source>Saisissez le code reçu (vérifiez les spams).</source>
            <translation>Saisissez le code reçu (vérifiez les spams).</translation>
        </message>
        <message>
            <source>Choisissez un mot de passe fort (8+ caractères).</source>
            <translation>Choisissez un mot de passe fort (8+ caractères).</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Erreur lors de l'envoi</source>
            <translation>Erreur lors de l'envoi</translation>
        </message>
        <message>
            <source>Minimum 8 caractères</source>
            <translation>Minimum 8 caractères</translation>
        </message>
        <message>
            <source>Les mots de passe ne correspondent pas</source>
            <translation>Les mots de passe ne correspondent pas</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>FormSheet</name>
        <message>
            <source>Obligatoire</source>
            <translation>Obligatoire</translation>
        </message>
        <message>
            <source>Adresse e-mail invalide</source>
            <translation>Adresse e-mail invalide</translation>
        </message>
        <message>
            <source>Numéro de téléphone invalide</source>
            <translation>Numéro de téléphone invalide</translation>
        </message>
        <message>
            <source>Au moins %1</source>
            <translation>Au moins %1</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>%1 caractères au plus (%2 saisis)</source>
            <translation>%1 caractères au plus (%2 saisis)</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier</source>
            <translation>Saisissez un nombre entier</translation>
        </message>
        <message>
            <source>Saisissez un nombre</source>
            <translation>Saisissez un nombre</translation>
        </message>
        <message>
            <source>Masquer le mot de passe</source>
            <translation>Masquer le mot de passe</translation>
        </message>
        <message>
            <source>Afficher le mot de passe</source>
            <translation>Afficher le mot de passe</translation>
        </message>
    </context>
    <context>
        <name>FranchiseScreen</name>
        <message>
            <source>Franchiseur</source>
            <translation>Franchiseur</translation>
        </message>
        <message>
            <source>Aujourd’hui</source>
            <translation>Aujourd’hui</translation>
        </message>
        <message>
            <source>Semaine</source>
            <translation>Semaine</translation>
        </message>
        <message>
            <source>Année</source>
            <translation>Année</translation>
        </message>
        <message>
            <source>Mois</source>
            <translation>Mois</translation>
        </message>
        <message>
            <source>Réseau franchise</source>
            <translation>Réseau franchise</translation>
        </message>
        <message>
            <source>Reliez vos sociétés franchiseur / franchisés</source>
            <translation>Reliez vos sociétés franchiseur / franchisés</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Membres</source>
            <translation>Membres</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rôle</translation>
        </message>
        <message>
            <source>Aucun réseau franchise</source>
            <translation>Aucun réseau franchise</translation>
        </message>
        <message>
            <source>Créer un réseau</source>
            <translation>Créer un réseau</translation>
        </message>
        <message>
            <source>CA consolidé</source>
            <translation>CA consolidé</translation>
        </message>
        <message>
            <source>Réseau</source>
            <translation>Réseau</translation>
        </message>
        <message>
            <source>Ajouter un franchisé</source>
            <translation>Ajouter un franchisé</translation>
        </message>
        <message>
            <source>Voir le CA consolidé</source>
            <translation>Voir le CA consolidé</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Nom du réseau</source>
            <translation>Nom du réseau</translation>
        </message>
        <message>
            <source>Mon réseau franchise</source>
            <translation>Mon réseau franchise</translation>
        </message>
        <message>
            <source>E-mail de l’entreprise</source>
            <translation>E-mail de l’entreprise</translation>
        </message>
        <message>
            <source>Retirer le membre</source>
            <translation>Retirer le membre</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Chiffre d’affaires du réseau franchise</source>
            <translation>Chiffre d’affaires du réseau franchise</translation>
        </message>
        <message>
            <source>CA réseau</source>
            <translation>CA réseau</translation>
        </message>
        <message>
            <source>Multi-devises</source>
            <translation>Multi-devises</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Ticket moyen</source>
            <translation>Ticket moyen</translation>
        </message>
        <message>
            <source>Devises différentes : le total réseau n’est pas additionné, consultez chaque société.</source>
            <translation>Devises différentes : le total réseau n’est pas additionné, consultez chaque société.</translation>
        </message>
        <message>
            <source>Par société</source>
            <translation>Par société</translation>
        </message>
        <message>
            <source>Aucune vente sur la période</source>
            <translation>Aucune vente sur la période</translation>
        </message>
        <message>
            <source>Franchisé</source>
            <translation>Franchisé</translation>
        </message>
        <message>
            <source>Entreprise #</source>
            <translation>Entreprise #</translation>
        </message>
    </context>
    <context>
        <name>GrnScreen</name>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Rechercher une réception…</source>
            <translation>Rechercher une réception…</translation>
        </message>
        <message>
            <source>Aucune réception</source>
            <translation>Aucune réception</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Réceptions GRN</source>
            <translation>Réceptions GRN</translation>
        </message>
        <message>
            <source>Goods Receipt Notes — réception marchandises fournisseurs.</source>
            <translation>Goods Receipt Notes — réception marchandises fournisseurs.</translation>
        </message>
        <message>
            <source>Réceptions</source>
            <translation>Réceptions</translation>
        </message>
        <message>
            <source>Nouveau GRN</source>
            <translation>Nouveau GRN</translation>
        </message>
        <message>
            <source>Ouvrir la mise en rayon</source>
            <translation>Ouvrir la mise en rayon</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>Aucune ligne</translation>
        </message>
        <message>
            <source>Réception GRN</source>
            <translation>Réception GRN</translation>
        </message>
        <message>
            <source>Articles reçus</source>
            <translation>Articles reçus</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Mise en rayon</translation>
        </message>
        <message>
            <source>Commande %1</source>
            <translation>Commande %1</translation>
        </message>
        <message>
            <source>Article #%1</source>
            <translation>Article #%1</translation>
        </message>
        <message>
            <source>Attendu: %1 · Reçu: %2</source>
            <translation>Attendu: %1 · Reçu: %2</translation>
        </message>
        <message>
            <source>Brouillons</source>
            <translation>Brouillons</translation>
        </message>
        <message>
            <source>Validées</source>
            <translation>Validées</translation>
        </message>
        <message>
            <source>Filtrées</source>
            <translation>Filtrées</translation>
        </message>
        <message>
            <source>Commande</source>
            <translation>Commande</translation>
        </message>
        <message>
            <source>Aucune commande fournisseur éligible (statut envoyé ou partiel)</source>
            <translation>Aucune commande fournisseur éligible (statut envoyé ou partiel)</translation>
        </message>
        <message>
            <source>Choisir une commande</source>
            <translation>Choisir une commande</translation>
        </message>
        <message>
            <source>Aucune ligne à recevoir</source>
            <translation>Aucune ligne à recevoir</translation>
        </message>
        <message>
            <source>Quantités reçues</source>
            <translation>Quantités reçues</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Entrepôt de réception</source>
            <translation>Entrepôt de réception</translation>
        </message>
        <message>
            <source>Choisir un entrepôt</source>
            <translation>Choisir un entrepôt</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Article</translation>
        </message>
        <message>
            <source>Attendu: %1</source>
            <translation>Attendu: %1</translation>
        </message>
        <message>
            <source>Créer le GRN</source>
            <translation>Créer le GRN</translation>
        </message>
        <message>
            <source>Quantité reçue négative pour « %1 »</source>
            <translation>Quantité reçue négative pour « %1 »</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Création…</translation>
        </message>
        <message>
            <source>Valider la réception</source>
            <translation>Valider la réception</translation>
        </message>
        <message>
            <source>GRN introuvable</source>
            <translation>GRN introuvable</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lignes</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Valider la réception ?</source>
            <translation>Valider la réception ?</translation>
        </message>
        <message>
            <source>Les quantités reçues entreront en stock et une liste de mise en rayon sera créée.</source>
            <translation>Les quantités reçues entreront en stock et une liste de mise en rayon sera créée.</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Valider</translation>
        </message>
        <message>
            <source>Réception validée</source>
            <translation>Réception validée</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Reçu</translation>
        </message>
        <message>
            <source>Nouvelle réception GRN</source>
            <translation>Nouvelle réception GRN</translation>
        </message>
        <message>
            <source>Réceptionner une commande fournisseur</source>
            <translation>Réceptionner une commande fournisseur</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continuer</translation>
        </message>
        <message>
            <source>Commande fournisseur</source>
            <translation>Commande fournisseur</translation>
        </message>
    </context>
    <context>
        <name>HelpScreen</name>
        <message>
            <source>Aide &amp; FAQ</source>
            <translation>Aide &amp; FAQ</translation>
        </message>
        <message>
            <source>Besoin d'aide ?</source>
            <translation>Besoin d'aide ?</translation>
        </message>
        <message>
            <source>Consultez la FAQ ou contactez notre équipe support.</source>
            <translation>Consultez la FAQ ou contactez notre équipe support.</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Découvrez Corvanta en vidéo avant de consulter la FAQ.</source>
            <translation>Découvrez Corvanta en vidéo avant de consulter la FAQ.</translation>
        </message>
        <message>
            <source>Questions fréquentes</source>
            <translation>Questions fréquentes</translation>
        </message>
        <message>
            <source>Corvanta convient-il à ma pharmacie ou ma boutique ?</source>
            <translation>Corvanta convient-il à ma pharmacie ou ma boutique ?</translation>
        </message>
        <message>
            <source>Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.</source>
            <translation>Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.</translation>
        </message>
        <message>
            <source>L'application mobile est-elle incluse ?</source>
            <translation>L'application mobile est-elle incluse ?</translation>
        </message>
        <message>
            <source>Oui. L'app iOS et Android est synchronisée avec le web en temps réel pour tous les plans.</source>
            <translation>Oui. L'app iOS et Android est synchronisée avec le web en temps réel pour tous les plans.</translation>
        </message>
        <message>
            <source>Que se passe-t-il si internet coupe en magasin ?</source>
            <translation>Que se passe-t-il si internet coupe en magasin ?</translation>
        </message>
        <message>
            <source>Le mode hors ligne permet de continuer à vendre. Les données se synchronisent au retour du réseau.</source>
            <translation>Le mode hors ligne permet de continuer à vendre. Les données se synchronisent au retour du réseau.</translation>
        </message>
        <message>
            <source>Comment créer un retour vente ?</source>
            <translation>Comment créer un retour vente ?</translation>
        </message>
        <message>
            <source>Ouvrez le détail d'une vente terminée, puis « Enregistrer un retour ». Le stock est recrédité automatiquement.</source>
            <translation>Ouvrez le détail d'une vente terminée, puis « Enregistrer un retour ». Le stock est recrédité automatiquement.</translation>
        </message>
        <message>
            <source>Comment passer une commande fournisseur ?</source>
            <translation>Comment passer une commande fournisseur ?</translation>
        </message>
        <message>
            <source>Menu Achats → Nouvelle commande : choisissez le fournisseur, ajoutez les produits et validez.</source>
            <translation>Menu Achats → Nouvelle commande : choisissez le fournisseur, ajoutez les produits et validez.</translation>
        </message>
        <message>
            <source>Mes données sont-elles sécurisées ?</source>
            <translation>Mes données sont-elles sécurisées ?</translation>
        </message>
        <message>
            <source>HTTPS, accès par rôles, sessions contrôlées et journal d'activité. Contactez le support pour plus de détails.</source>
            <translation>HTTPS, accès par rôles, sessions contrôlées et journal d'activité. Contactez le support pour plus de détails.</translation>
        </message>
    </context>
    <context>
        <name>HrMarketingScreen</name>
        <message>
            <source>Pointage</source>
            <translation>Pointage</translation>
        </message>
        <message>
            <source>Entrée / sortie</source>
            <translation>Entrée / sortie</translation>
        </message>
        <message>
            <source>Congés</source>
            <translation>Congés</translation>
        </message>
        <message>
            <source>Demandes &amp; validation</source>
            <translation>Demandes &amp; validation</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Suivi &amp; paiements</source>
            <translation>Suivi &amp; paiements</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Fidélité</translation>
        </message>
        <message>
            <source>Programme clients</source>
            <translation>Programme clients</translation>
        </message>
        <message>
            <source>Campagnes</source>
            <translation>Campagnes</translation>
        </message>
        <message>
            <source>SMS &amp; email</source>
            <translation>SMS &amp; email</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>RH &amp; Marketing</translation>
        </message>
        <message>
            <source>Pointage, congés, commissions et campagnes</source>
            <translation>Pointage, congés, commissions et campagnes</translation>
        </message>
    </context>
    <context>
        <name>HrTools</name>
        <message>
            <source>Chargement impossible</source>
            <translation>Chargement impossible</translation>
        </message>
        <message>
            <source>Demande de congé</source>
            <translation>Demande de congé</translation>
        </message>
        <message>
            <source>Indiquez la période souhaitée</source>
            <translation>Indiquez la période souhaitée</translation>
        </message>
        <message>
            <source>Envoyer la demande</source>
            <translation>Envoyer la demande</translation>
        </message>
        <message>
            <source>Date de début *</source>
            <translation>Date de début *</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>AAAA-MM-JJ</translation>
        </message>
        <message>
            <source>La date de début est obligatoire</source>
            <translation>La date de début est obligatoire</translation>
        </message>
        <message>
            <source>Date de fin *</source>
            <translation>Date de fin *</translation>
        </message>
        <message>
            <source>La date de fin est obligatoire</source>
            <translation>La date de fin est obligatoire</translation>
        </message>
        <message>
            <source>Nouvelle campagne</source>
            <translation>Nouvelle campagne</translation>
        </message>
        <message>
            <source>Créer la campagne</source>
            <translation>Créer la campagne</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Canal</source>
            <translation>Canal</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>SMS</translation>
        </message>
        <message>
            <source>Message *</source>
            <translation>Message *</translation>
        </message>
        <message>
            <source>Le message est obligatoire</source>
            <translation>Le message est obligatoire</translation>
        </message>
        <message>
            <source>Pointage</source>
            <translation>Pointage</translation>
        </message>
        <message>
            <source>Suivi des heures travaillées</source>
            <translation>Suivi des heures travaillées</translation>
        </message>
        <message>
            <source>Aucun historique de pointage</source>
            <translation>Aucun historique de pointage</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Historique</translation>
        </message>
        <message>
            <source>Congés</source>
            <translation>Congés</translation>
        </message>
        <message>
            <source>Demandes et validations</source>
            <translation>Demandes et validations</translation>
        </message>
        <message>
            <source>Aucune demande de congé</source>
            <translation>Aucune demande de congé</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Nouvelle demande</source>
            <translation>Nouvelle demande</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Suivi et paiement des commissions</source>
            <translation>Suivi et paiement des commissions</translation>
        </message>
        <message>
            <source>Payées</source>
            <translation>Payées</translation>
        </message>
        <message>
            <source>Campagnes</source>
            <translation>Campagnes</translation>
        </message>
        <message>
            <source>Aucune campagne</source>
            <translation>Aucune campagne</translation>
        </message>
        <message>
            <source>Prêt à pointer</source>
            <translation>Prêt à pointer</translation>
        </message>
        <message>
            <source>Enregistrez votre entrée</source>
            <translation>Enregistrez votre entrée</translation>
        </message>
        <message>
            <source>Terminer le pointage</source>
            <translation>Terminer le pointage</translation>
        </message>
        <message>
            <source>Pointer entrée</source>
            <translation>Pointer entrée</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employé</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Payée</translation>
        </message>
        <message>
            <source>Marquer payée</source>
            <translation>Marquer payée</translation>
        </message>
        <message>
            <source>Envoyée</source>
            <translation>Envoyée</translation>
        </message>
        <message>
            <source>Planifiée</source>
            <translation>Planifiée</translation>
        </message>
        <message>
            <source>La campagne « %1 » sera envoyée à vos clients. Cette action est définitive.</source>
            <translation>La campagne « %1 » sera envoyée à vos clients. Cette action est définitive.</translation>
        </message>
        <message>
            <source>Envoyer la campagne ?</source>
            <translation>Envoyer la campagne ?</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Envoyer</translation>
        </message>
        <message>
            <source>Approuver</source>
            <translation>Approuver</translation>
        </message>
        <message>
            <source>Refuser</source>
            <translation>Refuser</translation>
        </message>
        <message>
            <source>Campagne</source>
            <translation>Campagne</translation>
        </message>
        <message>
            <source>Session en cours</source>
            <translation>Session en cours</translation>
        </message>
        <message>
            <source>Depuis %1</source>
            <translation>Depuis %1</translation>
        </message>
        <message>
            <source>Vente %1</source>
            <translation>Vente %1</translation>
        </message>
        <message>
            <source>Email ou SMS à vos clients</source>
            <translation>Email ou SMS à vos clients</translation>
        </message>
        <message>
            <source>Sujet</source>
            <translation>Sujet</translation>
        </message>
        <message>
            <source>Aucune commission enregistrée</source>
            <translation>Aucune commission enregistrée</translation>
        </message>
        <message>
            <source>Marketing SMS et email</source>
            <translation>Marketing SMS et email</translation>
        </message>
        <message>
            <source>Créer une demande</source>
            <translation>Créer une demande</translation>
        </message>
        <message>
            <source>Envoyées</source>
            <translation>Envoyées</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
    </context>
    <context>
        <name>IdempotentWrite</name>
        <message>
            <source>La connexion a été perdue : rien n'a été enregistré. Vous pouvez réessayer.</source>
            <translation>La connexion a été perdue : rien n'a été enregistré. Vous pouvez réessayer.</translation>
        </message>
        <message>
            <source>La connexion a été perdue avant la réponse du serveur : l'opération a peut-être été enregistrée. Réessayez quand le serveur répond : elle ne sera pas enregistrée deux fois.</source>
            <translation>La connexion a été perdue avant la réponse du serveur : l'opération a peut-être été enregistrée. Réessayez quand le serveur répond : elle ne sera pas enregistrée deux fois.</translation>
        </message>
    </context>
    <context>
        <name>InvoiceDetailScreen</name>
        <message>
            <source>Aucune application n'ouvre ce document</source>
            <translation>Aucune application n'ouvre ce document</translation>
        </message>
        <message>
            <source>Enregistrer sous…</source>
            <translation>Enregistrer sous…</translation>
        </message>
        <message>
            <source>Enregistré : </source>
            <translation>Enregistré : </translation>
        </message>
        <message>
            <source>Impossible d'enregistrer le document</source>
            <translation>Impossible d'enregistrer le document</translation>
        </message>
        <message>
            <source>Le document est conservé ici : </source>
            <translation>Le document est conservé ici : </translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Détail</source>
            <translation>Détail</translation>
        </message>
        <message>
            <source>Document introuvable</source>
            <translation>Document introuvable</translation>
        </message>
        <message>
            <source>Partager le PDF</source>
            <translation>Partager le PDF</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>Imprimer le reçu</source>
            <translation>Imprimer le reçu</translation>
        </message>
        <message>
            <source>Enregistrer paiement</source>
            <translation>Enregistrer paiement</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le PDF</source>
            <translation>Impossible d'ouvrir le PDF</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le reçu</source>
            <translation>Impossible d'ouvrir le reçu</translation>
        </message>
        <message>
            <source>Le document sera marqué comme annulé.</source>
            <translation>Le document sera marqué comme annulé.</translation>
        </message>
        <message>
            <source>Annuler ce document ?</source>
            <translation>Annuler ce document ?</translation>
        </message>
        <message>
            <source>Annuler document</source>
            <translation>Annuler document</translation>
        </message>
        <message>
            <source>Reste dû : </source>
            <translation>Reste dû : </translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Payé</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Échéance</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Émission</source>
            <translation>Émission</translation>
        </message>
        <message>
            <source>Aucune ligne.</source>
            <translation>Aucune ligne.</translation>
        </message>
        <message>
            <source>Aucun paiement enregistré.</source>
            <translation>Aucun paiement enregistré.</translation>
        </message>
        <message>
            <source>Partager le reçu thermique</source>
            <translation>Partager le reçu thermique</translation>
        </message>
        <message>
            <source>Reçu dans le navigateur</source>
            <translation>Reçu dans le navigateur</translation>
        </message>
        <message>
            <source>Reçu </source>
            <translation>Reçu </translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Remise</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Paiement</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Informations</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Lignes (%1)</translation>
        </message>
        <message>
            <source>Paiements (%1)</source>
            <translation>Paiements (%1)</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Non</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Sous-total</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Taxes</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Article</translation>
        </message>
    </context>
    <context>
        <name>InvoiceFormSheet</name>
        <message>
            <source>Modifier document</source>
            <translation>Modifier document</translation>
        </message>
        <message>
            <source>Nouveau document</source>
            <translation>Nouveau document</translation>
        </message>
        <message>
            <source>— Aucun client —</source>
            <translation>— Aucun client —</translation>
        </message>
        <message>
            <source>Vente liée</source>
            <translation>Vente liée</translation>
        </message>
        <message>
            <source>Statut &amp; dates</source>
            <translation>Statut &amp; dates</translation>
        </message>
        <message>
            <source>Date émission</source>
            <translation>Date émission</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Échéance</translation>
        </message>
        <message>
            <source>Récurrence</source>
            <translation>Récurrence</translation>
        </message>
        <message>
            <source>Prochaine facture</source>
            <translation>Prochaine facture</translation>
        </message>
        <message>
            <source>Recalculer depuis les lignes</source>
            <translation>Recalculer depuis les lignes</translation>
        </message>
        <message>
            <source>Modèle (défaut entreprise si vide)</source>
            <translation>Modèle (défaut entreprise si vide)</translation>
        </message>
        <message>
            <source>Signature numérique</source>
            <translation>Signature numérique</translation>
        </message>
        <message>
            <source>Créer le document</source>
            <translation>Créer le document</translation>
        </message>
        <message>
            <source>Par défaut entreprise</source>
            <translation>Par défaut entreprise</translation>
        </message>
        <message>
            <source> · défaut</source>
            <translation> · défaut</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>TVA % entre 0 et 100</source>
            <translation>TVA % entre 0 et 100</translation>
        </message>
        <message>
            <source>Total invalide</source>
            <translation>Total invalide</translation>
        </message>
        <message>
            <source>Enregistrement impossible</source>
            <translation>Enregistrement impossible</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Paiement</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Remise</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Montants</source>
            <translation>Montants</translation>
        </message>
        <message>
            <source>Ligne</source>
            <translation>Ligne</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Devise</translation>
        </message>
        <message>
            <source>Auto si vide</source>
            <translation>Auto si vide</translation>
        </message>
        <message>
            <source>Ligne %1</source>
            <translation>Ligne %1</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Lignes (%1)</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>Document</translation>
        </message>
        <message>
            <source>N° document</source>
            <translation>N° document</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Sous-total</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Taxes</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Conditions</source>
            <translation>Conditions</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>P.U.</source>
            <translation>P.U.</translation>
        </message>
        <message>
            <source>TVA %</source>
            <translation>TVA %</translation>
        </message>
        <message>
            <source>Description *</source>
            <translation>Description *</translation>
        </message>
    </context>
    <context>
        <name>InvoicePaymentSheet</name>
        <message>
            <source>Paiement</source>
            <translation>Paiement</translation>
        </message>
        <message>
            <source>Valider le paiement</source>
            <translation>Valider le paiement</translation>
        </message>
        <message>
            <source>Échec du paiement</source>
            <translation>Échec du paiement</translation>
        </message>
        <message>
            <source>Paiement enregistré</source>
            <translation>Paiement enregistré</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Montant *</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Montant invalide</translation>
        </message>
        <message>
            <source>Méthode</source>
            <translation>Méthode</translation>
        </message>
        <message>
            <source>cash, card, mobile_money…</source>
            <translation>cash, card, mobile_money…</translation>
        </message>
        <message>
            <source>Note</source>
            <translation>Note</translation>
        </message>
        <message>
            <source>Paiement facture</source>
            <translation>Paiement facture</translation>
        </message>
    </context>
    <context>
        <name>InvoiceTemplatePreviewSheet</name>
        <message>
            <source>Échec impression</source>
            <translation>Échec impression</translation>
        </message>
        <message>
            <source>Impression annulée</source>
            <translation>Impression annulée</translation>
        </message>
        <message>
            <source>Merci pour votre confiance — Corvanta</source>
            <translation>Merci pour votre confiance — Corvanta</translation>
        </message>
        <message>
            <source>Aperçu · %1</source>
            <translation>Aperçu · %1</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Thermique</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Imprimer</source>
            <translation>Imprimer</translation>
        </message>
        <message>
            <source>A4 · %1</source>
            <translation>A4 · %1</translation>
        </message>
        <message>
            <source>Thermique %1 mm · %2</source>
            <translation>Thermique %1 mm · %2</translation>
        </message>
        <message>
            <source>Aperçu indisponible</source>
            <translation>Aperçu indisponible</translation>
        </message>
        <message>
            <source>Impression…</source>
            <translation>Impression…</translation>
        </message>
        <message>
            <source>Modèle %1 (A4)</source>
            <translation>Modèle %1 (A4)</translation>
        </message>
        <message>
            <source>Modèle %1 (Thermique %2mm)</source>
            <translation>Modèle %1 (Thermique %2mm)</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Impression lancée</translation>
        </message>
    </context>
    <context>
        <name>InvoiceTemplatesScreen</name>
        <message>
            <source>Facture</source>
            <translation>Facture</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Devis</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Bon de livraison</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Avoir</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Modèle</translation>
        </message>
        <message>
            <source>Ce modèle n'a pas encore de HTML</source>
            <translation>Ce modèle n'a pas encore de HTML</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Thermique</translation>
        </message>
        <message>
            <source>A4</source>
            <translation>A4</translation>
        </message>
        <message>
            <source>Modifier le modèle</source>
            <translation>Modifier le modèle</translation>
        </message>
        <message>
            <source>Nouveau modèle</source>
            <translation>Nouveau modèle</translation>
        </message>
        <message>
            <source>HTML/CSS avec placeholders</source>
            <translation>HTML/CSS avec placeholders</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer le modèle</source>
            <translation>Créer le modèle</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Type de document</source>
            <translation>Type de document</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Facture standard</source>
            <translation>Facture standard</translation>
        </message>
        <message>
            <source>Nom requis</source>
            <translation>Nom requis</translation>
        </message>
        <message>
            <source>Texte de pied de page</source>
            <translation>Texte de pied de page</translation>
        </message>
        <message>
            <source>Modèle par défaut</source>
            <translation>Modèle par défaut</translation>
        </message>
        <message>
            <source>Pour ce type de document</source>
            <translation>Pour ce type de document</translation>
        </message>
        <message>
            <source>html_content</source>
            <translation>html_content</translation>
        </message>
        <message>
            <source>{{company}}, {{total}}…</source>
            <translation>{{company}}, {{total}}…</translation>
        </message>
        <message>
            <source>css_content</source>
            <translation>css_content</translation>
        </message>
        <message>
            <source>URL du logo</source>
            <translation>URL du logo</translation>
        </message>
        <message>
            <source>https://…</source>
            <translation>https://…</translation>
        </message>
        <message>
            <source>Contenu HTML</source>
            <translation>Contenu HTML</translation>
        </message>
        <message>
            <source>CSS</source>
            <translation>CSS</translation>
        </message>
        <message>
            <source>Aperçu &amp; impression</source>
            <translation>Aperçu &amp; impression</translation>
        </message>
        <message>
            <source>Impossible de charger le modèle</source>
            <translation>Impossible de charger le modèle</translation>
        </message>
        <message>
            <source>Merci pour votre confiance — Corvanta</source>
            <translation>Merci pour votre confiance — Corvanta</translation>
        </message>
        <message>
            <source> installés</source>
            <translation> installés</translation>
        </message>
        <message>
            <source> designs mis à jour</source>
            <translation> designs mis à jour</translation>
        </message>
        <message numerus="yes">
            <source>%n échec(s)</source>
            <translation>
                <numerusform>%n échec</numerusform>
                <numerusform>%n échecs</numerusform>
            </translation>
        </message>
        <message>
            <source>Bibliothèque déjà à jour</source>
            <translation>Bibliothèque déjà à jour</translation>
        </message>
        <message numerus="yes">
            <source>%n modèle(s) de la bibliothèque seront ajoutés.</source>
            <translation>
                <numerusform>%n modèle de la bibliothèque sera ajouté.</numerusform>
                <numerusform>%n modèles de la bibliothèque seront ajoutés.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n modèle(s) du même nom seront réécrits.</source>
            <translation>
                <numerusform>%n modèle du même nom sera réécrit.</numerusform>
                <numerusform>%n modèles du même nom seront réécrits.</numerusform>
            </translation>
        </message>
        <message>
            <source>Installer la bibliothèque ?</source>
            <translation>Installer la bibliothèque ?</translation>
        </message>
        <message>
            <source>Installer</source>
            <translation>Installer</translation>
        </message>
        <message>
            <source>Les modèles personnalisés restent installés, mais le défaut entreprise est retiré. Factures, PDF A4 et tickets thermiques utilisent à nouveau le reçu Corvanta système.</source>
            <translation>Les modèles personnalisés restent installés, mais le défaut entreprise est retiré. Factures, PDF A4 et tickets thermiques utilisent à nouveau le reçu Corvanta système.</translation>
        </message>
        <message>
            <source>Revenir au modèle système ?</source>
            <translation>Revenir au modèle système ?</translation>
        </message>
        <message>
            <source>Rétablir le système</source>
            <translation>Rétablir le système</translation>
        </message>
        <message>
            <source>Modèle système rétabli</source>
            <translation>Modèle système rétabli</translation>
        </message>
        <message>
            <source>Aperçu thermique</source>
            <translation>Aperçu thermique</translation>
        </message>
        <message>
            <source>Aperçu A4</source>
            <translation>Aperçu A4</translation>
        </message>
        <message>
            <source>Revenir au modèle système</source>
            <translation>Revenir au modèle système</translation>
        </message>
        <message>
            <source>Utiliser partout (défaut)</source>
            <translation>Utiliser partout (défaut)</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Modèle appliqué partout (A4 + thermique)</source>
            <translation>Modèle appliqué partout (A4 + thermique)</translation>
        </message>
        <message>
            <source>Supprimer ce modèle ?</source>
            <translation>Supprimer ce modèle ?</translation>
        </message>
        <message>
            <source>Cette action est irréversible.</source>
            <translation>Cette action est irréversible.</translation>
        </message>
        <message>
            <source>Modèle supprimé</source>
            <translation>Modèle supprimé</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Par défaut</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>Plus</translation>
        </message>
        <message>
            <source>Utiliser partout</source>
            <translation>Utiliser partout</translation>
        </message>
        <message>
            <source>Modèles facture</source>
            <translation>Modèles facture</translation>
        </message>
        <message>
            <source>Défaut = A4 + thermique partout · sinon modèle système Corvanta</source>
            <translation>Défaut = A4 + thermique partout · sinon modèle système Corvanta</translation>
        </message>
        <message>
            <source>Choisir un design</source>
            <translation>Choisir un design</translation>
        </message>
        <message>
            <source>Aucun modèle — installez la galerie (</source>
            <translation>Aucun modèle — installez la galerie (</translation>
        </message>
        <message>
            <source>) ou créez le vôtre</source>
            <translation>) ou créez le vôtre</translation>
        </message>
        <message>
            <source>Installer les </source>
            <translation>Installer les </translation>
        </message>
        <message>
            <source> modèles</source>
            <translation> modèles</translation>
        </message>
        <message>
            <source>Modèles</source>
            <translation>Modèles</translation>
        </message>
        <message>
            <source>Galerie</source>
            <translation>Galerie</translation>
        </message>
        <message>
            <source>Modèle système</source>
            <translation>Modèle système</translation>
        </message>
        <message>
            <source>Créer from scratch</source>
            <translation>Créer from scratch</translation>
        </message>
    </context>
    <context>
        <name>InvoicesFiltersSheet</name>
        <message>
            <source>Affinez vos documents</source>
            <translation>Affinez vos documents</translation>
        </message>
        <message>
            <source>1 filtre actif</source>
            <translation>1 filtre actif</translation>
        </message>
        <message>
            <source>%1 filtres actifs</source>
            <translation>%1 filtres actifs</translation>
        </message>
        <message>
            <source>Filtres facturation</source>
            <translation>Filtres facturation</translation>
        </message>
        <message>
            <source>Statut document</source>
            <translation>Statut document</translation>
        </message>
        <message>
            <source>Statut paiement</source>
            <translation>Statut paiement</translation>
        </message>
        <message>
            <source>Tous les clients</source>
            <translation>Tous les clients</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Choisir un client</source>
            <translation>Choisir un client</translation>
        </message>
        <message>
            <source>Client #</source>
            <translation>Client #</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Date début</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Date fin</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Total min</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Total max</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
    </context>
    <context>
        <name>InvoicesLabels</name>
        <message>
            <source>Tous types</source>
            <translation>Tous types</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Facture</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Devis</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Bon de livraison</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Avoir</translation>
        </message>
        <message>
            <source>Récurrent</source>
            <translation>Récurrent</translation>
        </message>
        <message>
            <source>Tous statuts</source>
            <translation>Tous statuts</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Envoyé</translation>
        </message>
        <message>
            <source>Vu</source>
            <translation>Vu</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Payé</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partiel</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>En retard</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Tous paiements</source>
            <translation>Tous paiements</translation>
        </message>
        <message>
            <source>Impayé</source>
            <translation>Impayé</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>Aucune</translation>
        </message>
        <message>
            <source>Quotidien</source>
            <translation>Quotidien</translation>
        </message>
        <message>
            <source>Hebdomadaire</source>
            <translation>Hebdomadaire</translation>
        </message>
        <message>
            <source>Mensuel</source>
            <translation>Mensuel</translation>
        </message>
        <message>
            <source>Annuel</source>
            <translation>Annuel</translation>
        </message>
        <message>
            <source>Client —</source>
            <translation>Client —</translation>
        </message>
    </context>
    <context>
        <name>InvoicesScreen</name>
        <message>
            <source>Impossible de charger la facturation.</source>
            <translation>Impossible de charger la facturation.</translation>
        </message>
        <message>
            <source>Total CA</source>
            <translation>Total CA</translation>
        </message>
        <message>
            <source>Panier moyen</source>
            <translation>Panier moyen</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Facture</translation>
        </message>
        <message>
            <source>Devis / Avoirs</source>
            <translation>Devis / Avoirs</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>En retard</translation>
        </message>
        <message>
            <source>Client: </source>
            <translation>Client: </translation>
        </message>
        <message>
            <source>1 vente disponible</source>
            <translation>1 vente disponible</translation>
        </message>
        <message>
            <source>%1 ventes disponibles</source>
            <translation>%1 ventes disponibles</translation>
        </message>
        <message>
            <source>Générer (%1)</source>
            <translation>Générer (%1)</translation>
        </message>
        <message>
            <source>Sélectionnez au moins une vente</source>
            <translation>Sélectionnez au moins une vente</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Facture(s) générée(s)</source>
            <translation>Facture(s) générée(s)</translation>
        </message>
        <message>
            <source>Générer depuis ventes POS</source>
            <translation>Générer depuis ventes POS</translation>
        </message>
        <message>
            <source>Facturation</source>
            <translation>Facturation</translation>
        </message>
        <message>
            <source>Factures, devis, avoirs et paiements.</source>
            <translation>Factures, devis, avoirs et paiements.</translation>
        </message>
        <message>
            <source>N° facture, devis…</source>
            <translation>N° facture, devis…</translation>
        </message>
        <message>
            <source>Documents</source>
            <translation>Documents</translation>
        </message>
        <message>
            <source>Aucun document trouvé</source>
            <translation>Aucun document trouvé</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
    </context>
    <context>
        <name>IpWhitelistScreen</name>
        <message>
            <source>Nouvelle IP</source>
            <translation>Nouvelle IP</translation>
        </message>
        <message>
            <source>Autoriser une adresse réseau</source>
            <translation>Autoriser une adresse réseau</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Adresse IP *</source>
            <translation>Adresse IP *</translation>
        </message>
        <message>
            <source>192.168.1.10</source>
            <translation>192.168.1.10</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Liste blanche IP</source>
            <translation>Liste blanche IP</translation>
        </message>
        <message>
            <source>Restreindre l'accès par adresse</source>
            <translation>Restreindre l'accès par adresse</translation>
        </message>
        <message>
            <source>Aucune IP autorisée</source>
            <translation>Aucune IP autorisée</translation>
        </message>
        <message>
            <source>Ajouter une IP</source>
            <translation>Ajouter une IP</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Actives</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Désactiver</translation>
        </message>
        <message>
            <source>Les connexions depuis %1 ne seront plus autorisées.</source>
            <translation>Les connexions depuis %1 ne seront plus autorisées.</translation>
        </message>
        <message>
            <source>Supprimer cette adresse ?</source>
            <translation>Supprimer cette adresse ?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Supprimé</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Activer</translation>
        </message>
    </context>
    <context>
        <name>JournalDetailScreen</name>
        <message>
            <source>Écriture</source>
            <translation>Écriture</translation>
        </message>
        <message>
            <source>Écriture introuvable</source>
            <translation>Écriture introuvable</translation>
        </message>
        <message>
            <source>Débit </source>
            <translation>Débit </translation>
        </message>
        <message>
            <source> • Crédit </source>
            <translation> • Crédit </translation>
        </message>
        <message>
            <source>Saisi par</source>
            <translation>Saisi par</translation>
        </message>
        <message>
            <source>Référence</source>
            <translation>Référence</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Lignes (%1)</translation>
        </message>
    </context>
    <context>
        <name>JournalEntryFormSheet</name>
        <message>
            <source>Nouvelle écriture</source>
            <translation>Nouvelle écriture</translation>
        </message>
        <message>
            <source>Enregistrer l'écriture</source>
            <translation>Enregistrer l'écriture</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Date *</source>
            <translation>Date *</translation>
        </message>
        <message>
            <source>Date requise</source>
            <translation>Date requise</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Journal</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Montant *</translation>
        </message>
        <message>
            <source>Compte débit *</source>
            <translation>Compte débit *</translation>
        </message>
        <message>
            <source>Compte crédit *</source>
            <translation>Compte crédit *</translation>
        </message>
        <message>
            <source>Ajouter une ligne</source>
            <translation>Ajouter une ligne</translation>
        </message>
        <message>
            <source>Débit</source>
            <translation>Débit</translation>
        </message>
        <message>
            <source>Crédit</source>
            <translation>Crédit</translation>
        </message>
        <message>
            <source>Mode multi-lignes</source>
            <translation>Mode multi-lignes</translation>
        </message>
        <message>
            <source>Initialiser 2 lignes</source>
            <translation>Initialiser 2 lignes</translation>
        </message>
        <message>
            <source>Ligne %1</source>
            <translation>Ligne %1</translation>
        </message>
    </context>
    <context>
        <name>JournalEntryLines</name>
        <message>
            <source>Montant et comptes requis (min. 2 lignes équilibrées)</source>
            <translation>Montant et comptes requis (min. 2 lignes équilibrées)</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Montant invalide</translation>
        </message>
        <message>
            <source>Chaque ligne porte un seul montant, au débit ou au crédit</source>
            <translation>Chaque ligne porte un seul montant, au débit ou au crédit</translation>
        </message>
        <message>
            <source>Écriture déséquilibrée : le total des débits doit égaler celui des crédits</source>
            <translation>Écriture déséquilibrée : le total des débits doit égaler celui des crédits</translation>
        </message>
    </context>
    <context>
        <name>LabelBatchesScreen</name>
        <message>
            <source>Planches d’étiquettes</source>
            <translation>Planches d’étiquettes</translation>
        </message>
        <message>
            <source>Échec impression / PDF</source>
            <translation>Échec impression / PDF</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Prix</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>Gondole</source>
            <translation>Gondole</translation>
        </message>
        <message>
            <source>%1 étiquettes</source>
            <translation>%1 étiquettes</translation>
        </message>
        <message>
            <source>Rechercher une planche…</source>
            <translation>Rechercher une planche…</translation>
        </message>
        <message>
            <source>Aucune planche d’étiquettes</source>
            <translation>Aucune planche d’étiquettes</translation>
        </message>
        <message>
            <source>Générez des grilles A4 prix, codes-barres ou QR</source>
            <translation>Générez des grilles A4 prix, codes-barres ou QR</translation>
        </message>
        <message>
            <source>Étiquettes</source>
            <translation>Étiquettes</translation>
        </message>
        <message>
            <source>Nouvelle planche</source>
            <translation>Nouvelle planche</translation>
        </message>
        <message>
            <source>Planches</source>
            <translation>Planches</translation>
        </message>
        <message>
            <source>PDF prêts</source>
            <translation>PDF prêts</translation>
        </message>
        <message>
            <source>Imprimer</source>
            <translation>Imprimer</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Impression lancée</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Partage ou enregistrement ouvert</translation>
        </message>
        <message>
            <source>Type d’étiquette</source>
            <translation>Type d’étiquette</translation>
        </message>
        <message>
            <source>Mise en page</source>
            <translation>Mise en page</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Rechercher un produit…</translation>
        </message>
        <message>
            <source>Générer le PDF</source>
            <translation>Générer le PDF</translation>
        </message>
        <message>
            <source>Sélection (%1)</source>
            <translation>Sélection (%1)</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
    </context>
    <context>
        <name>ListScreen</name>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Impossible de charger la liste.</source>
            <translation>Impossible de charger la liste.</translation>
        </message>
        <message>
            <source>Actualiser (F5)</source>
            <translation>Actualiser (F5)</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
    </context>
    <context>
        <name>LoadState</name>
        <message>
            <source>Impossible de charger cet élément.</source>
            <translation>Impossible de charger cet élément.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
    </context>
    <context>
        <name>LocaleDropdown</name>
        <message>
            <source>Langue</source>
            <translation>Langue</translation>
        </message>
    </context>
    <context>
        <name>LogisticsLabels</name>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Vérifié</source>
            <translation>Vérifié</translation>
        </message>
        <message>
            <source>Écart</source>
            <translation>Écart</translation>
        </message>
        <message>
            <source>Validé</source>
            <translation>Validé</translation>
        </message>
        <message>
            <source>À faire</source>
            <translation>À faire</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Terminée</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>Annulée</translation>
        </message>
        <message>
            <source>Clôturé</source>
            <translation>Clôturé</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Inventaire tournant</source>
            <translation>Inventaire tournant</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Inventaire complet</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>En transit</source>
            <translation>En transit</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Reçu</translation>
        </message>
    </context>
    <context>
        <name>LoyaltyScreen</name>
        <message>
            <source>Fidélité</source>
            <translation>Fidélité</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Programme de points clients</source>
            <translation>Programme de points clients</translation>
        </message>
        <message>
            <source>Nom du programme</source>
            <translation>Nom du programme</translation>
        </message>
        <message>
            <source>Points / unité monétaire</source>
            <translation>Points / unité monétaire</translation>
        </message>
        <message>
            <source>Valeur d'un point (€)</source>
            <translation>Valeur d'un point (€)</translation>
        </message>
        <message>
            <source>Mouvements récents</source>
            <translation>Mouvements récents</translation>
        </message>
        <message>
            <source>Aucun mouvement de points</source>
            <translation>Aucun mouvement de points</translation>
        </message>
        <message>
            <source>Saisissez des nombres supérieurs à 0</source>
            <translation>Saisissez des nombres supérieurs à 0</translation>
        </message>
        <message>
            <source>Programme fidélité</source>
            <translation>Programme fidélité</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
    </context>
    <context>
        <name>NotificationRouting</name>
        <message>
            <source>Voir le produit</source>
            <translation>Voir le produit</translation>
        </message>
        <message>
            <source>Voir la facture</source>
            <translation>Voir la facture</translation>
        </message>
        <message>
            <source>Voir le ticket</source>
            <translation>Voir le ticket</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Dettes</translation>
        </message>
        <message>
            <source>Voir l'aide</source>
            <translation>Voir l'aide</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>Lot</source>
            <translation>Lot</translation>
        </message>
        <message>
            <source>Exp.</source>
            <translation>Exp.</translation>
        </message>
        <message>
            <source>N°</source>
            <translation>N°</translation>
        </message>
    </context>
    <context>
        <name>NotificationsScreen</name>
        <message>
            <source>Notification</source>
            <translation>Notification</translation>
        </message>
        <message>
            <source>Non lues</source>
            <translation>Non lues</translation>
        </message>
        <message>
            <source>Total affiché</source>
            <translation>Total affiché</translation>
        </message>
        <message>
            <source>Lu / non lu</source>
            <translation>Lu / non lu</translation>
        </message>
        <message>
            <source>Par type</source>
            <translation>Par type</translation>
        </message>
        <message>
            <source>1 message</source>
            <translation>1 message</translation>
        </message>
        <message>
            <source> messages</source>
            <translation> messages</translation>
        </message>
        <message>
            <source>Il y a %1 min</source>
            <translation>Il y a %1 min</translation>
        </message>
        <message>
            <source>Il y a %1 h</source>
            <translation>Il y a %1 h</translation>
        </message>
        <message>
            <source>Il y a %1 j</source>
            <translation>Il y a %1 j</translation>
        </message>
        <message>
            <source>fr_FR</source>
            <translation>fr_FR</translation>
        </message>
        <message>
            <source>Notifications</source>
            <translation>Notifications</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Lues</source>
            <translation>Lues</translation>
        </message>
        <message>
            <source>Aucune notification</source>
            <translation>Aucune notification</translation>
        </message>
        <message>
            <source>Les messages de la plateforme et les alertes apparaîtront ici.</source>
            <translation>Les messages de la plateforme et les alertes apparaîtront ici.</translation>
        </message>
        <message>
            <source>Impossible de charger</source>
            <translation>Impossible de charger</translation>
        </message>
        <message>
            <source>Messages</source>
            <translation>Messages</translation>
        </message>
        <message>
            <source>Non lue</source>
            <translation>Non lue</translation>
        </message>
        <message>
            <source>Tout lu</source>
            <translation>Tout lu</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>NumberFormat</name>
        <message>
            <source>%1 o</source>
            <translation>%1 o</translation>
        </message>
        <message>
            <source>%1 Ko</source>
            <translation>%1 Ko</translation>
        </message>
        <message>
            <source>%1 Mo</source>
            <translation>%1 Mo</translation>
        </message>
    </context>
    <context>
        <name>OtpCodeDialog</name>
        <message>
            <source>Code à usage unique · %1 min</source>
            <translation>Code à usage unique · %1 min</translation>
        </message>
        <message>
            <source>Vérification en cours…</source>
            <translation>Vérification en cours…</translation>
        </message>
        <message>
            <source>Renvoyer</source>
            <translation>Renvoyer</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
    </context>
    <context>
        <name>PartnersCarousel</name>
        <message>
            <source>Écosystème partenaire</source>
            <translation>Écosystème partenaire</translation>
        </message>
        <message>
            <source>Glissez</source>
            <translation>Glissez</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacie</translation>
        </message>
        <message>
            <source>Boulangerie</source>
            <translation>Boulangerie</translation>
        </message>
        <message>
            <source>Supérette</source>
            <translation>Supérette</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Mode</translation>
        </message>
        <message>
            <source>Opticien</source>
            <translation>Opticien</translation>
        </message>
        <message>
            <source>Café</source>
            <translation>Café</translation>
        </message>
        <message>
            <source>High-tech</source>
            <translation>High-tech</translation>
        </message>
        <message>
            <source>Fleuriste</source>
            <translation>Fleuriste</translation>
        </message>
        <message>
            <source>Grossiste</source>
            <translation>Grossiste</translation>
        </message>
        <message>
            <source>Beauté</source>
            <translation>Beauté</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir %1</source>
            <translation>Impossible d'ouvrir %1</translation>
        </message>
    </context>
    <context>
        <name>PdfPages</name>
        <message>
            <source>L'aperçu PDF n'est pas disponible sur cet appareil.</source>
            <translation>L'aperçu PDF n'est pas disponible sur cet appareil.</translation>
        </message>
    </context>
    <context>
        <name>PlatformSections</name>
        <message>
            <source>Paramètres plateforme</source>
            <translation>Paramètres plateforme</translation>
        </message>
    </context>
    <context>
        <name>PlatformSettingsScreen</name>
        <message>
            <source>Email / SMTP</source>
            <translation>Email / SMTP</translation>
        </message>
        <message>
            <source>Serveur, expéditeur, test d'envoi</source>
            <translation>Serveur, expéditeur, test d'envoi</translation>
        </message>
        <message>
            <source>Branding</source>
            <translation>Branding</translation>
        </message>
        <message>
            <source>Nom, logo, couleurs, support</source>
            <translation>Nom, logo, couleurs, support</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Intégrations</translation>
        </message>
        <message>
            <source>Stripe, analytics, webhooks</source>
            <translation>Stripe, analytics, webhooks</translation>
        </message>
        <message>
            <source>Général</source>
            <translation>Général</translation>
        </message>
        <message>
            <source>URL publique, paramètres globaux</source>
            <translation>URL publique, paramètres globaux</translation>
        </message>
        <message>
            <source>Catalogue des paramètres</source>
            <translation>Catalogue des paramètres</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>SMTP, branding, intégrations et préférences</source>
            <translation>SMTP, branding, intégrations et préférences</translation>
        </message>
        <message>
            <source>Configuration globale Corvanta depuis platform_config. Les variables .env priment en production.</source>
            <translation>Configuration globale Corvanta depuis platform_config. Les variables .env priment en production.</translation>
        </message>
        <message>
            <source>Clés</source>
            <translation>Clés</translation>
        </message>
        <message>
            <source>.env</source>
            <translation>.env</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Brand.</source>
            <translation>Brand.</translation>
        </message>
        <message>
            <source>Préférences</source>
            <translation>Préférences</translation>
        </message>
        <message>
            <source>Langue de l'interface</source>
            <translation>Langue de l'interface</translation>
        </message>
        <message>
            <source>Sécurité du compte</source>
            <translation>Sécurité du compte</translation>
        </message>
        <message>
            <source>Modifier le mot de passe</source>
            <translation>Modifier le mot de passe</translation>
        </message>
        <message>
            <source>Mon profil</source>
            <translation>Mon profil</translation>
        </message>
        <message>
            <source>Configuration plateforme</source>
            <translation>Configuration plateforme</translation>
        </message>
        <message>
            <source> clés</source>
            <translation> clés</translation>
        </message>
        <message>
            <source>Catalogue complet</source>
            <translation>Catalogue complet</translation>
        </message>
        <message>
            <source>Liste, recherche, création et suppression</source>
            <translation>Liste, recherche, création et suppression</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Système</translation>
        </message>
        <message>
            <source>Devises &amp; pays</source>
            <translation>Devises &amp; pays</translation>
        </message>
        <message>
            <source>Référentiels monétaires</source>
            <translation>Référentiels monétaires</translation>
        </message>
        <message>
            <source>Stockage &amp; quotas</source>
            <translation>Stockage &amp; quotas</translation>
        </message>
        <message>
            <source>Fichiers SaaS par entreprise</source>
            <translation>Fichiers SaaS par entreprise</translation>
        </message>
        <message>
            <source>Équipe propriétaire</source>
            <translation>Équipe propriétaire</translation>
        </message>
        <message>
            <source>Comptes super admin &amp; support</source>
            <translation>Comptes super admin &amp; support</translation>
        </message>
        <message>
            <source>Nouveau paramètre</source>
            <translation>Nouveau paramètre</translation>
        </message>
        <message>
            <source>Clé personnalisée platform_config</source>
            <translation>Clé personnalisée platform_config</translation>
        </message>
        <message>
            <source>Langue enregistrée</source>
            <translation>Langue enregistrée</translation>
        </message>
        <message>
            <source>Mot de passe modifié</source>
            <translation>Mot de passe modifié</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Paramètres enregistrés</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>PortalLoginScreen</name>
        <message>
            <source>Espace client</source>
            <translation>Espace client</translation>
        </message>
        <message>
            <source>Connectez-vous pour suivre vos commandes</source>
            <translation>Connectez-vous pour suivre vos commandes</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Mot de passe portail</source>
            <translation>Mot de passe portail</translation>
        </message>
        <message>
            <source>Se connecter</source>
            <translation>Se connecter</translation>
        </message>
        <message>
            <source>E-mail et mot de passe requis</source>
            <translation>E-mail et mot de passe requis</translation>
        </message>
        <message>
            <source>Connexion portail impossible</source>
            <translation>Connexion portail impossible</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Quitter</translation>
        </message>
        <message>
            <source>Mon espace</source>
            <translation>Mon espace</translation>
        </message>
        <message>
            <source>Vos commandes click &amp; collect</source>
            <translation>Vos commandes click &amp; collect</translation>
        </message>
        <message>
            <source>Commandes</source>
            <translation>Commandes</translation>
        </message>
        <message>
            <source>Points</source>
            <translation>Points</translation>
        </message>
        <message>
            <source>Mes commandes</source>
            <translation>Mes commandes</translation>
        </message>
        <message>
            <source>Aucune commande pour le moment</source>
            <translation>Aucune commande pour le moment</translation>
        </message>
        <message>
            <source>Commande introuvable</source>
            <translation>Commande introuvable</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Articles</translation>
        </message>
    </context>
    <context>
        <name>PosBatchScanScreen</name>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>Ajout automatique au panier pendant le scan</source>
            <translation>Ajout automatique au panier pendant le scan</translation>
        </message>
        <message>
            <source>Code-barres, SKU ou référence, puis Entrée</source>
            <translation>Code-barres, SKU ou référence, puis Entrée</translation>
        </message>
        <message>
            <source>Produits scannés</source>
            <translation>Produits scannés</translation>
        </message>
        <message>
            <source>Terminer</source>
            <translation>Terminer</translation>
        </message>
        <message>
            <source>Code inconnu : </source>
            <translation>Code inconnu : </translation>
        </message>
        <message>
            <source>Produit introuvable</source>
            <translation>Produit introuvable</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Produit rappelé — vente interdite</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Choisir une variante</translation>
        </message>
        <message>
            <source>Variante</source>
            <translation>Variante</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Aucun scan pour l'instant</source>
            <translation>Aucun scan pour l'instant</translation>
        </message>
        <message>
            <source>Placez un code dans le cadre ci-dessus</source>
            <translation>Placez un code dans le cadre ci-dessus</translation>
        </message>
        <message>
            <source>articles</source>
            <translation>articles</translation>
        </message>
        <message>
            <source>article</source>
            <translation>article</translation>
        </message>
    </context>
    <context>
        <name>PosCart</name>
        <message>
            <source>Article</source>
            <translation>Article</translation>
        </message>
    </context>
    <context>
        <name>PosCheckout</name>
        <message>
            <source>Une remise en pourcentage va de 0 à 100 %</source>
            <translation>Une remise en pourcentage va de 0 à 100 %</translation>
        </message>
        <message>
            <source>Remise plafonnée au sous-total : %1</source>
            <translation>Remise plafonnée au sous-total : %1</translation>
        </message>
        <message>
            <source>Remise appliquée : %1</source>
            <translation>Remise appliquée : %1</translation>
        </message>
        <message>
            <source>La remise du panier n'est pas valide : un pourcentage va de 0 à 100, un montant ne dépasse pas le sous-total.</source>
            <translation>La remise du panier n'est pas valide : un pourcentage va de 0 à 100, un montant ne dépasse pas le sous-total.</translation>
        </message>
        <message>
            <source>Une quantité du panier n'est pas valide.</source>
            <translation>Une quantité du panier n'est pas valide.</translation>
        </message>
        <message>
            <source>Un prix du panier n'est pas valide.</source>
            <translation>Un prix du panier n'est pas valide.</translation>
        </message>
        <message>
            <source>Une remise de ligne du panier n'est pas valide.</source>
            <translation>Une remise de ligne du panier n'est pas valide.</translation>
        </message>
        <message>
            <source>Le montant payé n'est pas valide.</source>
            <translation>Le montant payé n'est pas valide.</translation>
        </message>
        <message>
            <source>Les points fidélité saisis ne sont pas valides.</source>
            <translation>Les points fidélité saisis ne sont pas valides.</translation>
        </message>
        <message>
            <source>Une valeur de la vente n'est pas valide.</source>
            <translation>Une valeur de la vente n'est pas valide.</translation>
        </message>
    </context>
    <context>
        <name>PosPaymentSheet</name>
        <message>
            <source>Espèces</source>
            <translation>Espèces</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Carte</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Orange Money</source>
            <translation>Orange Money</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Virement</translation>
        </message>
        <message>
            <source>Indiquez le montant de cette tranche ou utilisez « Crédit total »</source>
            <translation>Indiquez le montant de cette tranche ou utilisez « Crédit total »</translation>
        </message>
        <message>
            <source>Indiquez un montant positif pour chaque mode de paiement</source>
            <translation>Indiquez un montant positif pour chaque mode de paiement</translation>
        </message>
        <message>
            <source>Montant insuffisant — sélectionnez un client pour un paiement échelonné</source>
            <translation>Montant insuffisant — sélectionnez un client pour un paiement échelonné</translation>
        </message>
        <message>
            <source>Total vente</source>
            <translation>Total vente</translation>
        </message>
        <message>
            <source>Payé (cette tranche)</source>
            <translation>Payé (cette tranche)</translation>
        </message>
        <message>
            <source>Reste en dette client</source>
            <translation>Reste en dette client</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Reste dû</translation>
        </message>
        <message>
            <source>Statut : paiement partiel — le reste sera enregistré en dette</source>
            <translation>Statut : paiement partiel — le reste sera enregistré en dette</translation>
        </message>
        <message>
            <source>Encaissement</source>
            <translation>Encaissement</translation>
        </message>
        <message>
            <source>Choisissez le mode de paiement</source>
            <translation>Choisissez le mode de paiement</translation>
        </message>
        <message>
            <source>Total à payer</source>
            <translation>Total à payer</translation>
        </message>
        <message>
            <source>enregistré</source>
            <translation>enregistré</translation>
        </message>
        <message>
            <source>Client : </source>
            <translation>Client : </translation>
        </message>
        <message>
            <source> — paiement échelonné possible</source>
            <translation> — paiement échelonné possible</translation>
        </message>
        <message>
            <source>Mode de paiement</source>
            <translation>Mode de paiement</translation>
        </message>
        <message>
            <source>Paiement mixte</source>
            <translation>Paiement mixte</translation>
        </message>
        <message>
            <source>Montant de cette tranche</source>
            <translation>Montant de cette tranche</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Arrondir</source>
            <translation>Arrondir</translation>
        </message>
        <message>
            <source>2e mode de paiement</source>
            <translation>2e mode de paiement</translation>
        </message>
        <message>
            <source>Monnaie à rendre</source>
            <translation>Monnaie à rendre</translation>
        </message>
        <message>
            <source>Référence transaction (optionnel)</source>
            <translation>Référence transaction (optionnel)</translation>
        </message>
        <message>
            <source>Crédit total (0 payé — dette complète)</source>
            <translation>Crédit total (0 payé — dette complète)</translation>
        </message>
        <message>
            <source>Montant (</source>
            <translation>Montant (</translation>
        </message>
        <message>
            <source>Montant payé maintenant</source>
            <translation>Montant payé maintenant</translation>
        </message>
        <message>
            <source>Montant reçu</source>
            <translation>Montant reçu</translation>
        </message>
        <message>
            <source>Valider la tranche (</source>
            <translation>Valider la tranche (</translation>
        </message>
        <message>
            <source>Valider le paiement</source>
            <translation>Valider le paiement</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Chèque</translation>
        </message>
        <message>
            <source>Ex. espèces + carte sur la même vente</source>
            <translation>Ex. espèces + carte sur la même vente</translation>
        </message>
        <message>
            <source>Les deux montants doivent totaliser %1</source>
            <translation>Les deux montants doivent totaliser %1</translation>
        </message>
        <message>
            <source>Remise enregistrée : %1</source>
            <translation>Remise enregistrée : %1</translation>
        </message>
        <message>
            <source>Client : %1</source>
            <translation>Client : %1</translation>
        </message>
    </context>
    <context>
        <name>PosProductGrid</name>
        <message>
            <source>Péremption</source>
            <translation>Péremption</translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Périmé</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>%1 en stock · reste %2</source>
            <translation>%1 en stock · reste %2</translation>
        </message>
        <message>
            <source>DLC J%1</source>
            <translation>DLC J%1</translation>
        </message>
        <message>
            <source>%1 dispo</source>
            <translation>%1 dispo</translation>
        </message>
    </context>
    <context>
        <name>PosQuantitySheet</name>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Quantité à vendre</source>
            <translation>Quantité à vendre</translation>
        </message>
        <message>
            <source>Quantité (</source>
            <translation>Quantité (</translation>
        </message>
        <message>
            <source>Ex. 1,250</source>
            <translation>Ex. 1,250</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>Saisissez une quantité supérieure à 0, ex. 1,250</source>
            <translation>Saisissez une quantité supérieure à 0, ex. 1,250</translation>
        </message>
    </context>
    <context>
        <name>PosQuickCustomerSheet</name>
        <message>
            <source>Client #</source>
            <translation>Client #</translation>
        </message>
        <message>
            <source> ajouté au panier</source>
            <translation> ajouté au panier</translation>
        </message>
        <message>
            <source>Nouveau client</source>
            <translation>Nouveau client</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Prénom et nom requis</source>
            <translation>Prénom et nom requis</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>Prénom</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Plafond crédit</source>
            <translation>Plafond crédit</translation>
        </message>
        <message>
            <source>Erreur création client</source>
            <translation>Erreur création client</translation>
        </message>
        <message>
            <source>Aucun client</source>
            <translation>Aucun client</translation>
        </message>
        <message>
            <source>Client (crédit)</source>
            <translation>Client (crédit)</translation>
        </message>
        <message>
            <source>Client sélectionné pour ce panier</source>
            <translation>Client sélectionné pour ce panier</translation>
        </message>
    </context>
    <context>
        <name>PosRegisterSheets</name>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Indiquez le fonds de caisse initial (espèces) pour ce shift.</source>
            <translation>Indiquez le fonds de caisse initial (espèces) pour ce shift.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Fonds d'ouverture</source>
            <translation>Fonds d'ouverture</translation>
        </message>
        <message>
            <source>Démarrez votre shift de vente</source>
            <translation>Démarrez votre shift de vente</translation>
        </message>
        <message>
            <source>Encaissements espèces (net)</source>
            <translation>Encaissements espèces (net)</translation>
        </message>
        <message>
            <source>après monnaie rendue</source>
            <translation>après monnaie rendue</translation>
        </message>
        <message>
            <source>CA du shift (tous paiements)</source>
            <translation>CA du shift (tous paiements)</translation>
        </message>
        <message>
            <source> vente</source>
            <translation> vente</translation>
        </message>
        <message>
            <source> ventes</source>
            <translation> ventes</translation>
        </message>
        <message>
            <source>Espèces attendues en caisse</source>
            <translation>Espèces attendues en caisse</translation>
        </message>
        <message>
            <source>Montant compté en caisse</source>
            <translation>Montant compté en caisse</translation>
        </message>
        <message>
            <source>Écart de caisse</source>
            <translation>Écart de caisse</translation>
        </message>
        <message>
            <source>Écart expliqué, remarques…</source>
            <translation>Écart expliqué, remarques…</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optionnel)</translation>
        </message>
        <message>
            <source>Fermer la caisse</source>
            <translation>Fermer la caisse</translation>
        </message>
        <message>
            <source>Réconciliation du shift en cours</source>
            <translation>Réconciliation du shift en cours</translation>
        </message>
        <message>
            <source>Fermeture de caisse</source>
            <translation>Fermeture de caisse</translation>
        </message>
        <message>
            <source>Session invalide</source>
            <translation>Session invalide</translation>
        </message>
        <message>
            <source>Ouvrir la caisse</source>
            <translation>Ouvrir la caisse</translation>
        </message>
        <message>
            <source>Ouverture de caisse</source>
            <translation>Ouverture de caisse</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir la caisse. Réessayez.</source>
            <translation>Impossible d'ouvrir la caisse. Réessayez.</translation>
        </message>
        <message>
            <source>Impossible de fermer la caisse. Réessayez.</source>
            <translation>Impossible de fermer la caisse. Réessayez.</translation>
        </message>
        <message>
            <source>Expliquez l'écart de caisse dans les notes avant de fermer.</source>
            <translation>Expliquez l'écart de caisse dans les notes avant de fermer.</translation>
        </message>
        <message>
            <source>Notes (expliquez l'écart)</source>
            <translation>Notes (expliquez l'écart)</translation>
        </message>
        <message>
            <source>Remboursements espèces</source>
            <translation>Remboursements espèces</translation>
        </message>
    </context>
    <context>
        <name>PosSaleSuccessSheet</name>
        <message>
            <source>Ticket n° </source>
            <translation>Ticket n° </translation>
        </message>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Chargement du ticket…</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Impossible de charger le reçu.</translation>
        </message>
        <message>
            <source>Vente enregistrée</source>
            <translation>Vente enregistrée</translation>
        </message>
        <message>
            <source>Payé : </source>
            <translation>Payé : </translation>
        </message>
        <message>
            <source>Reste en dette : </source>
            <translation>Reste en dette : </translation>
        </message>
        <message>
            <source>Vente à crédit enregistrée</source>
            <translation>Vente à crédit enregistrée</translation>
        </message>
        <message>
            <source>Paiement partiel enregistré</source>
            <translation>Paiement partiel enregistré</translation>
        </message>
        <message>
            <source>Monnaie rendue : </source>
            <translation>Monnaie rendue : </translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Imprimer le ticket</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>Voir en plein écran</source>
            <translation>Voir en plein écran</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Net en caisse : </source>
            <translation>Net en caisse : </translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>Nouvelle vente</translation>
        </message>
    </context>
    <context>
        <name>PosScanHelper</name>
        <message>
            <source>Produit introuvable</source>
            <translation>Produit introuvable</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Produit rappelé — vente interdite</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Choisir une variante</translation>
        </message>
        <message>
            <source>Variante</source>
            <translation>Variante</translation>
        </message>
    </context>
    <context>
        <name>PosScreen</name>
        <message>
            <source>Saisissez un nombre valide, ex. 12,50</source>
            <translation>Saisissez un nombre valide, ex. 12,50</translation>
        </message>
        <message>
            <source>Options supplémentaires</source>
            <translation>Options supplémentaires</translation>
        </message>
        <message>
            <source>Aucune remise</source>
            <translation>Aucune remise</translation>
        </message>
        <message>
            <source>% remise</source>
            <translation>% remise</translation>
        </message>
        <message>
            <source>Montant fixe</source>
            <translation>Montant fixe</translation>
        </message>
        <message>
            <source>Valeur</source>
            <translation>Valeur</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Remise</translation>
        </message>
        <message>
            <source>Mode vente en gros</source>
            <translation>Mode vente en gros</translation>
        </message>
        <message>
            <source>Applique les prix wholesale</source>
            <translation>Applique les prix de gros</translation>
        </message>
        <message>
            <source>N° ordonnance (ID)</source>
            <translation>N° ordonnance (ID)</translation>
        </message>
        <message>
            <source>Requis médicaments contrôlés</source>
            <translation>Requis médicaments contrôlés</translation>
        </message>
        <message>
            <source>Code promo</source>
            <translation>Code promo</translation>
        </message>
        <message>
            <source>Points fidélité à utiliser</source>
            <translation>Points fidélité à utiliser</translation>
        </message>
        <message>
            <source>Vider le panier</source>
            <translation>Vider le panier</translation>
        </message>
        <message>
            <source>Panier</source>
            <translation>Panier</translation>
        </message>
        <message>
            <source>Panier vide</source>
            <translation>Panier vide</translation>
        </message>
        <message>
            <source>Voir le reçu</source>
            <translation>Voir le reçu</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Aucun article</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 article</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> articles</translation>
        </message>
        <message>
            <source>Encaisser </source>
            <translation>Encaisser </translation>
        </message>
        <message>
            <source>Impossible de charger les données POS.</source>
            <translation>Impossible de charger les données POS.</translation>
        </message>
        <message>
            <source>Cette étape n'est pas encore disponible.</source>
            <translation>Cette étape n'est pas encore disponible.</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Encaissement en cours</source>
            <translation>Encaissement en cours</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Produit rappelé — vente interdite</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Choisir une variante</translation>
        </message>
        <message>
            <source>Produit en rupture de stock</source>
            <translation>Produit en rupture de stock</translation>
        </message>
        <message>
            <source>Stock insuffisant</source>
            <translation>Stock insuffisant</translation>
        </message>
        <message>
            <source>Prix min: </source>
            <translation>Prix min: </translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Prix</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirmer</translation>
        </message>
        <message>
            <source>Prix minimum: </source>
            <translation>Prix minimum: </translation>
        </message>
        <message>
            <source>Modifier le prix</source>
            <translation>Modifier le prix</translation>
        </message>
        <message>
            <source>Remise %</source>
            <translation>Remise %</translation>
        </message>
        <message>
            <source>Remise fixe</source>
            <translation>Remise fixe</translation>
        </message>
        <message>
            <source>Gros</source>
            <translation>Gros</translation>
        </message>
        <message>
            <source>Promo</source>
            <translation>Promo</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Fidélité</translation>
        </message>
        <message>
            <source>Ordonnance</source>
            <translation>Ordonnance</translation>
        </message>
        <message>
            <source>Client, remise, promo, fidélité…</source>
            <translation>Client, remise, promo, fidélité…</translation>
        </message>
        <message>
            <source>Commencer une nouvelle vente ?</source>
            <translation>Commencer une nouvelle vente ?</translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>Nouvelle vente</translation>
        </message>
        <message>
            <source>Les articles du panier seront retirés.</source>
            <translation>Les articles du panier seront retirés.</translation>
        </message>
        <message>
            <source>Ouvrez la caisse avant d'encaisser</source>
            <translation>Ouvrez la caisse avant d'encaisser</translation>
        </message>
        <message>
            <source>Choisissez une boutique</source>
            <translation>Choisissez une boutique</translation>
        </message>
        <message>
            <source>Client requis pour vente à crédit</source>
            <translation>Client requis pour vente à crédit</translation>
        </message>
        <message>
            <source>Connexion perdue : la vente n'est pas confirmée. Réessayez, elle ne sera pas enregistrée deux fois.</source>
            <translation>Connexion perdue : la vente n'est pas confirmée. Réessayez, elle ne sera pas enregistrée deux fois.</translation>
        </message>
        <message>
            <source>Erreur vente</source>
            <translation>Erreur vente</translation>
        </message>
        <message>
            <source>Vente mise en attente</source>
            <translation>Vente mise en attente</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Vente </translation>
        </message>
        <message>
            <source>Aucune vente en attente.</source>
            <translation>Aucune vente en attente.</translation>
        </message>
        <message>
            <source>Client —</source>
            <translation>Client —</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Ventes en attente</source>
            <translation>Ventes en attente</translation>
        </message>
        <message>
            <source>POS non chargé</source>
            <translation>POS non chargé</translation>
        </message>
        <message>
            <source>Vente introuvable ou déjà finalisée</source>
            <translation>Vente introuvable ou déjà finalisée</translation>
        </message>
        <message>
            <source>Cette vente en attente ne contient aucun article</source>
            <translation>Cette vente en attente ne contient aucun article</translation>
        </message>
        <message>
            <source>Ouvrez la caisse avant de scanner</source>
            <translation>Ouvrez la caisse avant de scanner</translation>
        </message>
        <message>
            <source>Aucune boutique configurée</source>
            <translation>Aucune boutique configurée</translation>
        </message>
        <message>
            <source>Ajoutez des produits depuis la caisse</source>
            <comment>Add products from the register</comment>
            <translation>Ajoutez des produits depuis la caisse</translation>
        </message>
        <message>
            <source>Ex. SOLDES10</source>
            <translation>Ex. SOLDES10</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Stock insuffisant (%1 dispo)</source>
            <translation>Stock insuffisant (%1 dispo)</translation>
        </message>
        <message>
            <source>Vente %1 reprise dans le panier</source>
            <translation>Vente %1 reprise dans le panier</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Caisse ouverte</translation>
        </message>
        <message>
            <source>Caisse fermée</source>
            <translation>Caisse fermée</translation>
        </message>
        <message>
            <source>La caisse est encore ouverte : fermez-la pour compter le tiroir.</source>
            <translation>La caisse est encore ouverte : fermez-la pour compter le tiroir.</translation>
        </message>
        <message>
            <source>Quitter la caisse ?</source>
            <translation>Quitter la caisse ?</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Quitter</translation>
        </message>
        <message>
            <source>Le panier contient 1 ligne non encaissée.</source>
            <translation>Le panier contient 1 ligne non encaissée.</translation>
        </message>
        <message>
            <source>Le panier contient %1 lignes non encaissées.</source>
            <translation>Le panier contient %1 lignes non encaissées.</translation>
        </message>
        <message>
            <source>Fermer la caisse avec un panier non encaissé ?</source>
            <translation>Fermer la caisse avec un panier non encaissé ?</translation>
        </message>
        <message>
            <source>Vente %1 enregistrée</source>
            <translation>Vente %1 enregistrée</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Client : %1</source>
            <translation>Client : %1</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Encaisser</translation>
        </message>
        <message>
            <source>Mettre la vente en attente</source>
            <translation>Mettre la vente en attente</translation>
        </message>
    </context>
    <context>
        <name>PosTill</name>
        <message>
            <source>Une remise fixe ne peut pas dépasser le sous-total</source>
            <translation>Une remise fixe ne peut pas dépasser le sous-total</translation>
        </message>
    </context>
    <context>
        <name>PosWidgets</name>
        <message>
            <source>Point de vente</source>
            <translation>Point de vente</translation>
        </message>
        <message>
            <source>Fermer la caisse</source>
            <translation>Fermer la caisse</translation>
        </message>
        <message>
            <source>Rechercher produit, code-barres, SKU…</source>
            <translation>Rechercher produit, code-barres, SKU…</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Mise en attente</source>
            <translation>Mise en attente</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Configurer imprimante thermique (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configurer imprimante A4 (bureau)</translation>
        </message>
        <message>
            <source>Scanner QR</source>
            <translation>Scanner QR</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>Panier vide</source>
            <translation>Panier vide</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 article</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> articles</translation>
        </message>
        <message>
            <source>Payer</source>
            <translation>Payer</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Sous-total</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Remise</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>TVA</translation>
        </message>
        <message>
            <source>TOTAL</source>
            <translation>TOTAL</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Retirer</translation>
        </message>
        <message>
            <source>Prix unitaire</source>
            <translation>Prix unitaire</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Aucun produit trouvé</translation>
        </message>
        <message>
            <source>Modifiez la recherche ou la catégorie</source>
            <translation>Modifiez la recherche ou la catégorie</translation>
        </message>
        <message>
            <source>Ouvrir la caisse</source>
            <translation>Ouvrir la caisse</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Caisse ouverte</translation>
        </message>
        <message>
            <source>Caisse fermée</source>
            <translation>Caisse fermée</translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>Nouvelle vente</translation>
        </message>
        <message>
            <source>Mettre la vente en attente</source>
            <translation>Mettre la vente en attente</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Encaisser</translation>
        </message>
        <message>
            <source>Modifier le prix</source>
            <translation>Modifier le prix</translation>
        </message>
        <message>
            <source>Diminuer la quantité</source>
            <translation>Diminuer la quantité</translation>
        </message>
        <message>
            <source>Augmenter la quantité</source>
            <translation>Augmenter la quantité</translation>
        </message>
    </context>
    <context>
        <name>ProductActivitiesScreen</name>
        <message>
            <source>Historique</source>
            <translation>Historique</translation>
        </message>
        <message>
            <source>Historique indisponible</source>
            <translation>Historique indisponible</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activité</translation>
        </message>
        <message>
            <source>Voir la vente</source>
            <translation>Voir la vente</translation>
        </message>
        <message>
            <source>Détails copiés</source>
            <translation>Détails copiés</translation>
        </message>
        <message>
            <source>Tout (</source>
            <translation>Tout (</translation>
        </message>
        <message>
            <source>Aucune activité pour ce filtre</source>
            <translation>Aucune activité pour ce filtre</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Journal</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>Mouvements</source>
            <translation>Mouvements</translation>
        </message>
        <message>
            <source>Modifications</source>
            <translation>Modifications</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transferts</translation>
        </message>
        <message>
            <source>Historique · %1</source>
            <translation>Historique · %1</translation>
        </message>
    </context>
    <context>
        <name>ProductBadges</name>
        <message>
            <source>Non suivi</source>
            <translation>Non suivi</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Stock bas</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> en stock</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Catalogue</translation>
        </message>
        <message>
            <source>produits actifs</source>
            <translation>produits actifs</translation>
        </message>
        <message>
            <source>Valeur stock</source>
            <translation>Valeur stock</translation>
        </message>
        <message>
            <source> unités</source>
            <translation> unités</translation>
        </message>
        <message>
            <source>Ruptures</source>
            <translation>Ruptures</translation>
        </message>
        <message>
            <source>à réapprovisionner</source>
            <translation>à réapprovisionner</translation>
        </message>
        <message>
            <source>seuil d'alerte</source>
            <translation>seuil d'alerte</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Péremption</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>DLC proche</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Périmés</translation>
        </message>
        <message>
            <source>lots expirés</source>
            <translation>lots expirés</translation>
        </message>
        <message>
            <source>1 produit</source>
            <translation>1 produit</translation>
        </message>
        <message>
            <source> produits</source>
            <translation> produits</translation>
        </message>
        <message>
            <source>Lot</source>
            <translation>Lot</translation>
        </message>
        <message>
            <source>DLC </source>
            <translation>DLC </translation>
        </message>
        <message>
            <source> · Qté </source>
            <translation> · Qté </translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Périmé</translation>
        </message>
        <message>
            <source>Expire aujourd'hui</source>
            <translation>Expire aujourd'hui</translation>
        </message>
        <message>
            <source>J-</source>
            <translation>J-</translation>
        </message>
    </context>
    <context>
        <name>ProductCodesDisplay</name>
        <message>
            <source>Données encodées</source>
            <translation>Données encodées</translation>
        </message>
        <message>
            <source>Aucun code configuré</source>
            <translation>Aucun code configuré</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
    </context>
    <context>
        <name>ProductDetailScreen</name>
        <message>
            <source>Oui</source>
            <translation>Oui</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Non</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> copié</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> en stock</translation>
        </message>
        <message>
            <source>Coût </source>
            <translation>Coût </translation>
        </message>
        <message>
            <source>Marge</source>
            <translation>Marge</translation>
        </message>
        <message>
            <source>Suivi</source>
            <translation>Suivi</translation>
        </message>
        <message>
            <source>Alerte stock bas</source>
            <translation>Alerte stock bas</translation>
        </message>
        <message>
            <source>Seuil min.</source>
            <translation>Seuil min.</translation>
        </message>
        <message>
            <source>Seuil max.</source>
            <translation>Seuil max.</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Par boutique</translation>
        </message>
        <message>
            <source>Global</source>
            <translation>Global</translation>
        </message>
        <message>
            <source>Transfert / affectation</source>
            <translation>Transfert / affectation</translation>
        </message>
        <message>
            <source>Ajuster le stock</source>
            <translation>Ajuster le stock</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Alerte %1 j avant la DLC</source>
            <translation>Alerte %1 j avant la DLC</translation>
        </message>
        <message>
            <source>Suivi par lots activé — aucun lot enregistré.</source>
            <translation>Suivi par lots activé — aucun lot enregistré.</translation>
        </message>
        <message>
            <source>Lots &amp; péremption</source>
            <translation>Lots &amp; péremption</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>Codes &amp; QR</source>
            <translation>Codes &amp; QR</translation>
        </message>
        <message>
            <source>Permission stock requise</source>
            <translation>Permission stock requise</translation>
        </message>
        <message>
            <source>ce produit</source>
            <translation>ce produit</translation>
        </message>
        <message>
            <source>Produit supprimé</source>
            <translation>Produit supprimé</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>« %1 » sera retiré du catalogue.</source>
            <translation>« %1 » sera retiré du catalogue.</translation>
        </message>
        <message>
            <source>Supprimer le produit ?</source>
            <translation>Supprimer le produit ?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Historique complet</source>
            <translation>Historique complet</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Sous-catégorie</source>
            <translation>Sous-catégorie</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Prix min.</source>
            <translation>Prix min.</translation>
        </message>
        <message>
            <source>Prix gros</source>
            <translation>Prix gros</translation>
        </message>
        <message>
            <source>Autres prix</source>
            <translation>Autres prix</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Suivi lots</source>
            <translation>Suivi lots</translation>
        </message>
        <message>
            <source>Alerte DLC</source>
            <translation>Alerte DLC</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Ordre</source>
            <translation>Ordre</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Produit introuvable</source>
            <translation>Produit introuvable</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>Historique</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Quantité</translation>
        </message>
        <message>
            <source>Historique · %1 événements</source>
            <translation>Historique · %1 événements</translation>
        </message>
        <message>
            <source>Classification</source>
            <translation>Classification</translation>
        </message>
    </context>
    <context>
        <name>ProductFormScreen</name>
        <message>
            <source>Informations</source>
            <translation>Informations</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Prix</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Images</source>
            <translation>Images</translation>
        </message>
        <message>
            <source>Codes</source>
            <translation>Codes</translation>
        </message>
        <message>
            <source>Modifier le produit</source>
            <translation>Modifier le produit</translation>
        </message>
        <message>
            <source>Nouveau produit</source>
            <translation>Nouveau produit</translation>
        </message>
        <message>
            <source>Étape </source>
            <translation>Étape </translation>
        </message>
        <message>
            <source>Scanner un produit</source>
            <translation>Scanner un produit</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer le produit</source>
            <translation>Créer le produit</translation>
        </message>
        <message>
            <source>Suivant</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Impossible de charger le produit.</source>
            <translation>Impossible de charger le produit.</translation>
        </message>
        <message>
            <source>Le produit n'a pas pu être actualisé.</source>
            <translation>Le produit n'a pas pu être actualisé.</translation>
        </message>
        <message>
            <source>Erreur enregistrement</source>
            <translation>Erreur enregistrement</translation>
        </message>
        <message>
            <source>Entrez d'abord le nom du produit (étape 1).</source>
            <translation>Entrez d'abord le nom du produit (étape 1).</translation>
        </message>
        <message>
            <source>Erreur génération des codes</source>
            <translation>Erreur génération des codes</translation>
        </message>
        <message>
            <source>Continuer nouveau</source>
            <translation>Continuer nouveau</translation>
        </message>
        <message>
            <source>Ouvrir le produit</source>
            <translation>Ouvrir le produit</translation>
        </message>
        <message>
            <source>Produit déjà en catalogue</source>
            <translation>Produit déjà en catalogue</translation>
        </message>
        <message>
            <source>Code enregistré — complétez les informations manuellement.</source>
            <translation>Code enregistré — complétez les informations manuellement.</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Impossible d'accéder à la galerie</translation>
        </message>
        <message>
            <source>Images produit</source>
            <translation>Images produit</translation>
        </message>
        <message>
            <source>Image trop lourde (max 2 Mo) : </source>
            <translation>Image trop lourde (max 2 Mo) : </translation>
        </message>
        <message>
            <source>Le code « %1 » correspond à « %2 ».

Ouvrir la fiche existante ou continuer un nouveau produit ?</source>
            <translation>Le code « %1 » correspond à « %2 ».

Ouvrir la fiche existante ou continuer un nouveau produit ?</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Recherche impossible</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>ProductFormSteps</name>
        <message>
            <source>Informations de base</source>
            <translation>Informations de base</translation>
        </message>
        <message>
            <source>Nom, classification et descriptions</source>
            <translation>Nom, classification et descriptions</translation>
        </message>
        <message>
            <source>Scanner un produit externe</source>
            <translation>Scanner un produit externe</translation>
        </message>
        <message>
            <source>Source : </source>
            <translation>Source : </translation>
        </message>
        <message>
            <source> — modifiez chaque étape si besoin</source>
            <translation> — modifiez chaque étape si besoin</translation>
        </message>
        <message>
            <source>Code-barres EAN ou QR — récupère nom, marque, description, photo…</source>
            <translation>Code-barres EAN ou QR — récupère nom, marque, description, photo…</translation>
        </message>
        <message>
            <source>Saisissez ou scannez un code, puis Entrée</source>
            <translation>Saisissez ou scannez un code, puis Entrée</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Rechercher</translation>
        </message>
        <message>
            <source>Nom du produit *</source>
            <translation>Nom du produit *</translation>
        </message>
        <message>
            <source>Ex: T-shirt coton bleu</source>
            <translation>Ex: T-shirt coton bleu</translation>
        </message>
        <message>
            <source>SKU</source>
            <translation>SKU</translation>
        </message>
        <message>
            <source>Générer</source>
            <translation>Générer</translation>
        </message>
        <message>
            <source>Type de produit</source>
            <translation>Type de produit</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— Aucune —</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Sous-catégorie</source>
            <translation>Sous-catégorie</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>— Aucun —</source>
            <translation>— Aucun —</translation>
        </message>
        <message>
            <source>Unité</source>
            <translation>Unité</translation>
        </message>
        <message>
            <source>Pièce (défaut)</source>
            <translation>Pièce (défaut)</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>TVA</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Par défaut</translation>
        </message>
        <message>
            <source>Description courte</source>
            <translation>Description courte</translation>
        </message>
        <message>
            <source>Description complète</source>
            <translation>Description complète</translation>
        </message>
        <message>
            <source>Produit actif</source>
            <translation>Produit actif</translation>
        </message>
        <message>
            <source>Visible dans le catalogue et la caisse</source>
            <translation>Visible dans le catalogue et la caisse</translation>
        </message>
        <message>
            <source>Variantes (tailles, couleurs…)</source>
            <translation>Variantes (tailles, couleurs…)</translation>
        </message>
        <message>
            <source>Obligatoire pour un produit variable</source>
            <translation>Obligatoire pour un produit variable</translation>
        </message>
        <message>
            <source>Composition du pack</source>
            <translation>Composition du pack</translation>
        </message>
        <message>
            <source>Produits inclus dans le bundle</source>
            <translation>Produits inclus dans le bundle</translation>
        </message>
        <message>
            <source>Ordre d'affichage (sort_order)</source>
            <translation>Ordre d'affichage (sort_order)</translation>
        </message>
        <message>
            <source>Notes internes (metadata)</source>
            <translation>Notes internes (metadata)</translation>
        </message>
        <message>
            <source>Options avancées</source>
            <translation>Options avancées</translation>
        </message>
        <message>
            <source>Ordre d'affichage, notes internes…</source>
            <translation>Ordre d'affichage, notes internes…</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Prix</translation>
        </message>
        <message>
            <source>Prix d'achat et de vente obligatoires</source>
            <translation>Prix d'achat et de vente obligatoires</translation>
        </message>
        <message>
            <source>Prix de vente *</source>
            <translation>Prix de vente *</translation>
        </message>
        <message>
            <source>Prix d'achat (coût) *</source>
            <translation>Prix d'achat (coût) *</translation>
        </message>
        <message>
            <source>Prix minimum de vente</source>
            <translation>Prix minimum de vente</translation>
        </message>
        <message>
            <source>Prix gros / VPC</source>
            <translation>Prix gros / VPC</translation>
        </message>
        <message>
            <source>Prix par quantité</source>
            <translation>Prix par quantité</translation>
        </message>
        <message>
            <source>Tarifs dégressifs (gros / détail)</source>
            <translation>Tarifs dégressifs (gros / détail)</translation>
        </message>
        <message>
            <source>Stock &amp; alertes</source>
            <translation>Stock &amp; alertes</translation>
        </message>
        <message>
            <source>Quantités, seuils et péremption (DLC par lot)</source>
            <translation>Quantités, seuils et péremption (DLC par lot)</translation>
        </message>
        <message>
            <source>La date d'expiration (DLC) se saisit par lot, pas sur la fiche générale du produit. Activez « Produit périssable » pour renseigner le numéro de lot et la date.</source>
            <translation>La date d'expiration (DLC) se saisit par lot, pas sur la fiche générale du produit. Activez « Produit périssable » pour renseigner le numéro de lot et la date.</translation>
        </message>
        <message>
            <source>Produit périssable (DLC)</source>
            <translation>Produit périssable (DLC)</translation>
        </message>
        <message>
            <source>Numéro de lot + date de péremption obligatoires</source>
            <translation>Numéro de lot + date de péremption obligatoires</translation>
        </message>
        <message>
            <source>Lot &amp; date de péremption</source>
            <translation>Lot &amp; date de péremption</translation>
        </message>
        <message>
            <source>Obligatoire pour les produits avec DLC</source>
            <translation>Obligatoire pour les produits avec DLC</translation>
        </message>
        <message>
            <source>Alerte avant péremption (jours)</source>
            <translation>Alerte avant péremption (jours)</translation>
        </message>
        <message>
            <source>Ex. 30 = alerte 30 jours avant la DLC du lot.</source>
            <translation>Ex. 30 = alerte 30 jours avant la DLC du lot.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Vous ne pouvez renseigner le stock que pour les boutiques qui vous sont assignées.</source>
            <translation>Vous ne pouvez renseigner le stock que pour les boutiques qui vous sont assignées.</translation>
        </message>
        <message>
            <source>Répartition du stock</source>
            <translation>Répartition du stock</translation>
        </message>
        <message>
            <source>Boutique principale (</source>
            <translation>Boutique principale (</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Par boutique</translation>
        </message>
        <message>
            <source>Toutes les boutiques</source>
            <translation>Toutes les boutiques</translation>
        </message>
        <message>
            <source>Stock global</source>
            <translation>Stock global</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Boutique par défaut</translation>
        </message>
        <message>
            <source>Rayon — </source>
            <translation>Rayon — </translation>
        </message>
        <message>
            <source> (non assignée)</source>
            <translation> (non assignée)</translation>
        </message>
        <message>
            <source>Stock sans boutique</source>
            <translation>Stock sans boutique</translation>
        </message>
        <message>
            <source>Ex. 68,5 kg</source>
            <translation>Ex. 68,5 kg</translation>
        </message>
        <message>
            <source>Stock rayon par boutique</source>
            <translation>Stock rayon par boutique</translation>
        </message>
        <message>
            <source>Stock au rayon</source>
            <translation>Stock au rayon</translation>
        </message>
        <message>
            <source>Stock minimum</source>
            <translation>Stock minimum</translation>
        </message>
        <message>
            <source>Stock maximum</source>
            <translation>Stock maximum</translation>
        </message>
        <message>
            <source>Suivre le stock</source>
            <translation>Suivre le stock</translation>
        </message>
        <message>
            <source>Entrées et sorties enregistrées</source>
            <translation>Entrées et sorties enregistrées</translation>
        </message>
        <message>
            <source>Alerte stock bas</source>
            <translation>Alerte stock bas</translation>
        </message>
        <message>
            <source>Notification sous le seuil minimum</source>
            <translation>Notification sous le seuil minimum</translation>
        </message>
        <message>
            <source>Images produit</source>
            <translation>Images produit</translation>
        </message>
        <message>
            <source>JPEG, PNG, WebP, GIF — max 2 Mo</source>
            <translation>JPEG, PNG, WebP, GIF — max 2 Mo</translation>
        </message>
        <message>
            <source>Cliquez pour ajouter des photos</source>
            <translation>Cliquez pour ajouter des photos</translation>
        </message>
        <message>
            <source>Max 8 images · 2 Mo chacune</source>
            <translation>Max 8 images · 2 Mo chacune</translation>
        </message>
        <message>
            <source>Photos actuelles</source>
            <translation>Photos actuelles</translation>
        </message>
        <message>
            <source>Codes-barres &amp; QR</source>
            <translation>Codes-barres &amp; QR</translation>
        </message>
        <message>
            <source>Aperçu en direct — génération auto disponible</source>
            <translation>Aperçu en direct — génération auto disponible</translation>
        </message>
        <message>
            <source>Générer automatiquement</source>
            <translation>Générer automatiquement</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>Données QR (JSON ou texte)</source>
            <translation>Données QR (JSON ou texte)</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Récapitulatif</translation>
        </message>
        <message>
            <source> stock</source>
            <translation> stock</translation>
        </message>
        <message>
            <source> · Marge </source>
            <translation> · Marge </translation>
        </message>
        <message>
            <source> image(s) · Codes </source>
            <translation> image(s) · Codes </translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Prix vente (</source>
            <translation>Prix vente (</translation>
        </message>
        <message>
            <source>Ajouter une variante</source>
            <translation>Ajouter une variante</translation>
        </message>
        <message>
            <source>Choisir un produit…</source>
            <translation>Choisir un produit…</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>Ajouter au pack</source>
            <translation>Ajouter au pack</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Rechercher un produit…</translation>
        </message>
        <message>
            <source>Qté min</source>
            <translation>Qté min</translation>
        </message>
        <message>
            <source>Qté max</source>
            <translation>Qté max</translation>
        </message>
        <message>
            <source>Prix (</source>
            <translation>Prix (</translation>
        </message>
        <message>
            <source>Rayon = vente directe en boutique. Entrepôt = réserve logistique (comptée au POS si l'entrepôt est lié à la boutique).</source>
            <translation>Rayon = vente directe en boutique. Entrepôt = réserve logistique (comptée au POS si l'entrepôt est lié à la boutique).</translation>
        </message>
        <message>
            <source>Stock en entrepôt</source>
            <translation>Stock en entrepôt</translation>
        </message>
        <message>
            <source>Le champ boutique ci-dessus = stock au rayon. Ici = réserve entrepôt.</source>
            <translation>Le champ boutique ci-dessus = stock au rayon. Ici = réserve entrepôt.</translation>
        </message>
        <message>
            <source>Qté en entrepôt</source>
            <translation>Qté en entrepôt</translation>
        </message>
        <message>
            <source>Numéro de lot *</source>
            <translation>Numéro de lot *</translation>
        </message>
        <message>
            <source>Date de péremption</source>
            <translation>Date de péremption</translation>
        </message>
        <message>
            <source>Quantité du lot</source>
            <translation>Quantité du lot</translation>
        </message>
        <message>
            <source>Saisissez les prix</source>
            <translation>Saisissez les prix</translation>
        </message>
        <message>
            <source>Variante %1</source>
            <translation>Variante %1</translation>
        </message>
        <message>
            <source>Attributs (ex. M / Bleu)</source>
            <translation>Attributs (ex. M / Bleu)</translation>
        </message>
        <message>
            <source>Marge en direct</source>
            <translation>Marge en direct</translation>
        </message>
        <message>
            <source>Supprimer la variante</source>
            <translation>Supprimer la variante</translation>
        </message>
        <message>
            <source>Retirer du pack</source>
            <translation>Retirer du pack</translation>
        </message>
        <message>
            <source>Supprimer le palier</source>
            <translation>Supprimer le palier</translation>
        </message>
        <message>
            <source>Retirer la photo</source>
            <translation>Retirer la photo</translation>
        </message>
        <message>
            <source>Palier tarifaire</source>
            <translation>Palier tarifaire</translation>
        </message>
        <message>
            <source>Lots existants</source>
            <translation>Lots existants</translation>
        </message>
    </context>
    <context>
        <name>ProductLabels</name>
        <message>
            <source>Variable</source>
            <translation>Variable</translation>
        </message>
        <message>
            <source>Pondéré</source>
            <translation>Pondéré</translation>
        </message>
        <message>
            <source>Dimension</source>
            <translation>Dimension</translation>
        </message>
        <message>
            <source>Pack</source>
            <translation>Pack</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Simple</source>
            <translation>Simple</translation>
        </message>
        <message>
            <source>Prix ↑</source>
            <translation>Prix ↑</translation>
        </message>
        <message>
            <source>Prix ↓</source>
            <translation>Prix ↓</translation>
        </message>
        <message>
            <source>Stock ↑</source>
            <translation>Stock ↑</translation>
        </message>
        <message>
            <source>Stock ↓</source>
            <translation>Stock ↓</translation>
        </message>
        <message>
            <source>SKU</source>
            <translation>SKU</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Stock bas</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>En stock</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Péremption</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Périmés</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Non suivi</source>
            <translation>Non suivi</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> en stock</translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Périmé</translation>
        </message>
        <message>
            <source>DLC J%1</source>
            <translation>DLC J%1</translation>
        </message>
    </context>
    <context>
        <name>ProductStockTransferSheet</name>
        <message>
            <source>Ajouté : %1</source>
            <translation>Ajouté : %1</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Stock global / entreprise</source>
            <translation>Stock global / entreprise</translation>
        </message>
        <message>
            <source>Boutique #%1</source>
            <translation>Boutique #%1</translation>
        </message>
        <message>
            <source>Stock : </source>
            <translation>Stock : </translation>
        </message>
        <message>
            <source>Choisissez la boutique destination</source>
            <translation>Choisissez la boutique destination</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>Ajoutez au moins un produit</translation>
        </message>
        <message>
            <source>Source invalide pour un ou plusieurs produits</source>
            <translation>Source invalide pour un ou plusieurs produits</translation>
        </message>
        <message>
            <source>Stock insuffisant pour « %1 » (dispo. %2)</source>
            <translation>Stock insuffisant pour « %1 » (dispo. %2)</translation>
        </message>
        <message>
            <source>Qté 0 = rattacher sans mouvement de stock</source>
            <translation>Qté 0 = rattacher sans mouvement de stock</translation>
        </message>
        <message>
            <source>Choisir une source</source>
            <translation>Choisir une source</translation>
        </message>
        <message>
            <source>Boutique destination *</source>
            <translation>Boutique destination *</translation>
        </message>
        <message>
            <source>Sélectionner la boutique</source>
            <translation>Sélectionner la boutique</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Nom, SKU, code-barres…</translation>
        </message>
        <message>
            <source>Valider l'affectation</source>
            <translation>Valider l'affectation</translation>
        </message>
        <message>
            <source>Ajouter des produits</source>
            <translation>Ajouter des produits</translation>
        </message>
        <message>
            <source>Produit déjà dans la liste</source>
            <translation>Produit déjà dans la liste</translation>
        </message>
        <message>
            <source>Produit #%1</source>
            <translation>Produit #%1</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 produit(s)</translation>
        </message>
        <message>
            <source>Aucune source commune entre les produits sélectionnés.</source>
            <translation>Aucune source commune entre les produits sélectionnés.</translation>
        </message>
        <message>
            <source>Scannez un code-barres ou recherchez un produit pour l'ajouter à la liste.</source>
            <translation>Scannez un code-barres ou recherchez un produit pour l'ajouter à la liste.</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>Aucune source commune pour ces produits</source>
            <translation>Aucune source commune pour ces produits</translation>
        </message>
        <message>
            <source>Stock non rattaché à une boutique</source>
            <translation>Stock non rattaché à une boutique</translation>
        </message>
        <message>
            <source>Source du stock</source>
            <translation>Source du stock</translation>
        </message>
        <message>
            <source>Boutique destination</source>
            <translation>Boutique destination</translation>
        </message>
        <message>
            <source>Stock global : </source>
            <translation>Stock global : </translation>
        </message>
        <message>
            <source>Stock ici : </source>
            <translation>Stock ici : </translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>Saisissez au moins 2 caractères</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Aucun produit trouvé</translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Choisir un produit</translation>
        </message>
        <message>
            <source>Code scanné invalide</source>
            <translation>Code scanné invalide</translation>
        </message>
        <message>
            <source>Aucun produit trouvé pour ce code</source>
            <translation>Aucun produit trouvé pour ce code</translation>
        </message>
        <message>
            <source>Erreur lors de l'affectation</source>
            <translation>Erreur lors de l'affectation</translation>
        </message>
        <message>
            <source>Aucune boutique disponible</source>
            <translation>Aucune boutique disponible</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>Transfert &amp; affectation</source>
            <translation>Transfert &amp; affectation</translation>
        </message>
        <message>
            <source>Source (optionnel)</source>
            <translation>Source (optionnel)</translation>
        </message>
        <message>
            <source>Commentaire interne…</source>
            <translation>Commentaire interne…</translation>
        </message>
        <message>
            <source>Note (optionnel)</source>
            <translation>Note (optionnel)</translation>
        </message>
    </context>
    <context>
        <name>ProductsScreen</name>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Sélectionner</source>
            <translation>Sélectionner</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Catalogue</translation>
        </message>
        <message>
            <source>1 sélectionné</source>
            <translation>1 sélectionné</translation>
        </message>
        <message>
            <source> sélectionnés</source>
            <translation> sélectionnés</translation>
        </message>
        <message>
            <source>Tout désélectionner</source>
            <translation>Tout désélectionner</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfert</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Stock bas</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>En stock</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Péremption</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Périmés</translation>
        </message>
        <message>
            <source>Cat. </source>
            <translation>Cat. </translation>
        </message>
        <message>
            <source>Marque: </source>
            <translation>Marque: </translation>
        </message>
        <message>
            <source>Permission stock requise</source>
            <translation>Permission stock requise</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Nom, SKU, code-barres…</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Aucun produit trouvé</translation>
        </message>
        <message>
            <source>Impossible de charger les produits.</source>
            <translation>Impossible de charger les produits.</translation>
        </message>
        <message>
            <source>Ajouter un produit</source>
            <translation>Ajouter un produit</translation>
        </message>
        <message>
            <source>Filtres avancés</source>
            <translation>Filtres avancés</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Tri</source>
            <translation>Tri</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>Vue grille</source>
            <translation>Vue grille</translation>
        </message>
        <message>
            <source>Vue liste</source>
            <translation>Vue liste</translation>
        </message>
    </context>
    <context>
        <name>ProductsValidator</name>
        <message>
            <source>Doit être ≥ 0</source>
            <translation>Doit être ≥ 0</translation>
        </message>
        <message>
            <source>Le nom du produit est obligatoire</source>
            <translation>Le nom du produit est obligatoire</translation>
        </message>
        <message>
            <source>Maximum 255 caractères</source>
            <translation>Maximum 255 caractères</translation>
        </message>
        <message>
            <source>Maximum 100 caractères</source>
            <translation>Maximum 100 caractères</translation>
        </message>
        <message>
            <source>Maximum 500 caractères</source>
            <translation>Maximum 500 caractères</translation>
        </message>
        <message>
            <source>Le prix de vente est obligatoire et doit être ≥ 0</source>
            <translation>Le prix de vente est obligatoire et doit être ≥ 0</translation>
        </message>
        <message>
            <source>Le prix d'achat est obligatoire et doit être ≥ 0</source>
            <translation>Le prix d'achat est obligatoire et doit être ≥ 0</translation>
        </message>
        <message>
            <source>Le prix minimum doit être ≥ 0</source>
            <translation>Le prix minimum doit être ≥ 0</translation>
        </message>
        <message>
            <source>Le prix gros doit être ≥ 0</source>
            <translation>Le prix gros doit être ≥ 0</translation>
        </message>
        <message>
            <source>Le prix minimum ne peut pas dépasser le prix de vente</source>
            <translation>Le prix minimum ne peut pas dépasser le prix de vente</translation>
        </message>
        <message>
            <source>Ajoutez au moins une variante pour un produit variable</source>
            <translation>Ajoutez au moins une variante pour un produit variable</translation>
        </message>
        <message>
            <source>Le stock minimum doit être un nombre entier ≥ 0</source>
            <translation>Le stock minimum doit être un nombre entier ≥ 0</translation>
        </message>
        <message>
            <source>Le stock maximum doit être un nombre entier ≥ 0</source>
            <translation>Le stock maximum doit être un nombre entier ≥ 0</translation>
        </message>
        <message>
            <source>Le stock initial doit être ≥ 0</source>
            <translation>Le stock initial doit être ≥ 0</translation>
        </message>
        <message>
            <source>Les jours d'alerte doivent être un nombre entier ≥ 0</source>
            <translation>Les jours d'alerte doivent être un nombre entier ≥ 0</translation>
        </message>
        <message>
            <source>Le stock maximum doit être ≥ stock minimum</source>
            <translation>Le stock maximum doit être ≥ stock minimum</translation>
        </message>
        <message>
            <source>Le numéro de lot est obligatoire avec le suivi par lots</source>
            <translation>Le numéro de lot est obligatoire avec le suivi par lots</translation>
        </message>
        <message>
            <source>La date de péremption est obligatoire avec le suivi par lots</source>
            <translation>La date de péremption est obligatoire avec le suivi par lots</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit au pack</source>
            <translation>Ajoutez au moins un produit au pack</translation>
        </message>
        <message>
            <source>Champ obligatoire</source>
            <translation>Champ obligatoire</translation>
        </message>
        <message>
            <source>Nombre invalide</source>
            <translation>Nombre invalide</translation>
        </message>
    </context>
    <context>
        <name>ProfileScreen</name>
        <message>
            <source>Mon profil</source>
            <translation>Mon profil</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Premiers pas avec votre compte Corvanta.</source>
            <translation>Premiers pas avec votre compte Corvanta.</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Heures</source>
            <translation>Heures</translation>
        </message>
        <message>
            <source>Mon compte</source>
            <translation>Mon compte</translation>
        </message>
        <message>
            <source>Infos</source>
            <translation>Infos</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Sécurité</translation>
        </message>
        <message>
            <source>Sessions</source>
            <translation>Sessions</translation>
        </message>
        <message>
            <source>Appareils</source>
            <translation>Appareils</translation>
        </message>
        <message>
            <source>Raccourcis</source>
            <translation>Raccourcis</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employé</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>RH &amp; Marketing</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>Prénom</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Enregistrer le profil</source>
            <translation>Enregistrer le profil</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rôle</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Boutique par défaut</translation>
        </message>
        <message>
            <source>Secteur entreprise</source>
            <translation>Secteur entreprise</translation>
        </message>
        <message>
            <source>Date d'embauche</source>
            <translation>Date d'embauche</translation>
        </message>
        <message>
            <source>Taux commission</source>
            <translation>Taux commission</translation>
        </message>
        <message>
            <source>Dernière connexion</source>
            <translation>Dernière connexion</translation>
        </message>
        <message>
            <source>Boutiques assignées</source>
            <translation>Boutiques assignées</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Ventes récentes</source>
            <translation>Ventes récentes</translation>
        </message>
        <message>
            <source>Aucune session enregistrée. Reconnectez-vous pour voir vos appareils.</source>
            <translation>Aucune session enregistrée. Reconnectez-vous pour voir vos appareils.</translation>
        </message>
        <message>
            <source>Appareil</source>
            <translation>Appareil</translation>
        </message>
        <message>
            <source>Révoquer</source>
            <translation>Révoquer</translation>
        </message>
        <message>
            <source>Déconnecter les autres sessions</source>
            <translation>Déconnecter les autres sessions</translation>
        </message>
        <message>
            <source>Autres sessions déconnectées</source>
            <translation>Autres sessions déconnectées</translation>
        </message>
        <message>
            <source>Aucun appareil enregistré. L'application mobile s'enregistre automatiquement à la connexion.</source>
            <translation>Aucun appareil enregistré. L'application mobile s'enregistre automatiquement à la connexion.</translation>
        </message>
        <message>
            <source>Appareil </source>
            <translation>Appareil </translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Retirer</translation>
        </message>
        <message>
            <source>Dernière activité : </source>
            <translation>Dernière activité : </translation>
        </message>
        <message>
            <source>Appareil déconnecté</source>
            <translation>Appareil déconnecté</translation>
        </message>
        <message>
            <source>Session révoquée</source>
            <translation>Session révoquée</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Configurer imprimante thermique (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configurer imprimante A4 (bureau)</translation>
        </message>
        <message>
            <source>Noter l'app</source>
            <translation>Noter l'app</translation>
        </message>
        <message>
            <source>Mettre à jour</source>
            <translation>Mettre à jour</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Déconnexion</translation>
        </message>
        <message>
            <source>Zone sensible</source>
            <translation>Zone sensible</translation>
        </message>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Supprimer mon compte</translation>
        </message>
        <message>
            <source>Supprime l'entreprise, les données et tous les accès (confirmation OTP par email).</source>
            <translation>Supprime l'entreprise, les données et tous les accès (confirmation OTP par email).</translation>
        </message>
        <message>
            <source>Désactive votre accès personnel (confirmation OTP par email).</source>
            <translation>Désactive votre accès personnel (confirmation OTP par email).</translation>
        </message>
        <message>
            <source>Photo max 2 Mo</source>
            <translation>Photo max 2 Mo</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code</source>
            <translation>Impossible d'envoyer le code</translation>
        </message>
        <message>
            <source>Code envoyé à votre nouvelle adresse.</source>
            <translation>Code envoyé à votre nouvelle adresse.</translation>
        </message>
        <message>
            <source>Confirmer le nouvel email</source>
            <translation>Confirmer le nouvel email</translation>
        </message>
        <message>
            <source>Profil enregistré</source>
            <translation>Profil enregistré</translation>
        </message>
        <message>
            <source>Travail</source>
            <translation>Travail</translation>
        </message>
        <message>
            <source>Changer la photo</source>
            <translation>Changer la photo</translation>
        </message>
    </context>
    <context>
        <name>ProfileSecurityPanel</name>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Politique entreprise</source>
            <translation>Politique entreprise</translation>
        </message>
        <message>
            <source>OTP à la connexion</source>
            <translation>OTP à la connexion</translation>
        </message>
        <message>
            <source>Email OTP</source>
            <translation>Email OTP</translation>
        </message>
        <message>
            <source>MDP OTP</source>
            <translation>MDP OTP</translation>
        </message>
        <message>
            <source>MFA dispo</source>
            <translation>MFA dispo</translation>
        </message>
        <message>
            <source>MFA obligatoire</source>
            <translation>MFA obligatoire</translation>
        </message>
        <message>
            <source>OTP obligatoire sur la nouvelle adresse</source>
            <translation>OTP obligatoire sur la nouvelle adresse</translation>
        </message>
        <message>
            <source>Sans vérification OTP</source>
            <translation>Sans vérification OTP</translation>
        </message>
        <message>
            <source>Changer l'email</source>
            <translation>Changer l'email</translation>
        </message>
        <message>
            <source>OTP par email requis</source>
            <translation>OTP par email requis</translation>
        </message>
        <message>
            <source>Direct</source>
            <translation>Direct</translation>
        </message>
        <message>
            <source>Changer le mot de passe</source>
            <translation>Changer le mot de passe</translation>
        </message>
        <message>
            <source>Mot de passe oublié</source>
            <translation>Mot de passe oublié</translation>
        </message>
        <message>
            <source>Réinitialisation par code email</source>
            <translation>Réinitialisation par code email</translation>
        </message>
        <message>
            <source>Authenticator (MFA)</source>
            <translation>Authenticator (MFA)</translation>
        </message>
        <message>
            <source>Protection active</source>
            <translation>Protection active</translation>
        </message>
        <message>
            <source>Finalisez l'activation</source>
            <translation>Finalisez l'activation</translation>
        </message>
        <message>
            <source>Google Authenticator</source>
            <translation>Google Authenticator</translation>
        </message>
        <message>
            <source>Désactivé par l'admin</source>
            <translation>Désactivé par l'admin</translation>
        </message>
        <message>
            <source>Scannez le QR puis entrez le code :</source>
            <translation>Scannez le QR puis entrez le code :</translation>
        </message>
        <message>
            <source>Entreprise + données · OTP email</source>
            <translation>Entreprise + données · OTP email</translation>
        </message>
        <message>
            <source>Désactivation du compte · OTP email</source>
            <translation>Désactivation du compte · OTP email</translation>
        </message>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Supprimer mon compte</translation>
        </message>
        <message>
            <source>Nouvel email</source>
            <translation>Nouvel email</translation>
        </message>
        <message>
            <source>Un code OTP sera envoyé à cette adresse.</source>
            <translation>Un code OTP sera envoyé à cette adresse.</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continuer</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Email invalide</translation>
        </message>
        <message>
            <source>Changement email : contactez l'administrateur</source>
            <translation>Changement email : contactez l'administrateur</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code</source>
            <translation>Impossible d'envoyer le code</translation>
        </message>
        <message>
            <source>Code envoyé à votre nouvelle adresse.</source>
            <translation>Code envoyé à votre nouvelle adresse.</translation>
        </message>
        <message>
            <source>Confirmer le nouvel email</source>
            <translation>Confirmer le nouvel email</translation>
        </message>
        <message>
            <source>Email mis à jour</source>
            <translation>Email mis à jour</translation>
        </message>
        <message>
            <source>Erreur OTP</source>
            <translation>Erreur OTP</translation>
        </message>
        <message>
            <source>Vérifiez votre boîte mail.</source>
            <translation>Vérifiez votre boîte mail.</translation>
        </message>
        <message>
            <source>Code de sécurité</source>
            <translation>Code de sécurité</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>Nouveau mot de passe</translation>
        </message>
        <message>
            <source>Code email validé · finalisez le changement</source>
            <translation>Code email validé · finalisez le changement</translation>
        </message>
        <message>
            <source>Mettre à jour</source>
            <translation>Mettre à jour</translation>
        </message>
        <message>
            <source>Mot de passe actuel</source>
            <translation>Mot de passe actuel</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirmer</translation>
        </message>
        <message>
            <source>Mot de passe mis à jour</source>
            <translation>Mot de passe mis à jour</translation>
        </message>
        <message>
            <source>MFA activée</source>
            <translation>MFA activée</translation>
        </message>
        <message>
            <source>Désactiver la MFA</source>
            <translation>Désactiver la MFA</translation>
        </message>
        <message>
            <source>Saisissez le code Google Authenticator.</source>
            <translation>Saisissez le code Google Authenticator.</translation>
        </message>
        <message>
            <source>MFA désactivée</source>
            <translation>MFA désactivée</translation>
        </message>
        <message>
            <source>Configurer MFA</source>
            <translation>Configurer MFA</translation>
        </message>
        <message>
            <source>Google Authenticator · Microsoft Authenticator</source>
            <translation>Google Authenticator · Microsoft Authenticator</translation>
        </message>
        <message>
            <source>Clé manuelle</source>
            <translation>Clé manuelle</translation>
        </message>
        <message>
            <source>Scannez le QR puis saisissez le code à 6 chiffres :</source>
            <translation>Scannez le QR puis saisissez le code à 6 chiffres :</translation>
        </message>
    </context>
    <context>
        <name>PurchaseDetailScreen</name>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Achat</translation>
        </message>
        <message>
            <source>Achat introuvable</source>
            <translation>Achat introuvable</translation>
        </message>
        <message>
            <source>Créer réception GRN</source>
            <translation>Créer réception GRN</translation>
        </message>
        <message>
            <source>Vérifiez les quantités reçues avant de créer la réception.</source>
            <translation>Vérifiez les quantités reçues avant de créer la réception.</translation>
        </message>
        <message>
            <source>Entrepôt de réception</source>
            <translation>Entrepôt de réception</translation>
        </message>
        <message>
            <source>Valider la réception maintenant (entrée en stock)</source>
            <translation>Valider la réception maintenant (entrée en stock)</translation>
        </message>
        <message>
            <source>Créer la réception</source>
            <translation>Créer la réception</translation>
        </message>
        <message>
            <source>Une réception brouillon existe déjà pour cette commande. La valider maintenant met le stock à jour.</source>
            <translation>Une réception brouillon existe déjà pour cette commande. La valider maintenant met le stock à jour.</translation>
        </message>
        <message>
            <source>Réception en attente</source>
            <translation>Réception en attente</translation>
        </message>
        <message>
            <source>Valider la réception</source>
            <translation>Valider la réception</translation>
        </message>
        <message>
            <source>Réception validée</source>
            <translation>Réception validée</translation>
        </message>
        <message>
            <source>Rien à réceptionner</source>
            <translation>Rien à réceptionner</translation>
        </message>
        <message>
            <source>GRN créé</source>
            <translation>GRN créé</translation>
        </message>
        <message>
            <source>GRN créé et validé</source>
            <translation>GRN créé et validé</translation>
        </message>
        <message>
            <source>Statut mis à jour</source>
            <translation>Statut mis à jour</translation>
        </message>
        <message>
            <source>Cette commande fournisseur sera annulée.</source>
            <translation>Cette commande fournisseur sera annulée.</translation>
        </message>
        <message>
            <source>Annuler la commande ?</source>
            <translation>Annuler la commande ?</translation>
        </message>
        <message>
            <source>Commande annulée</source>
            <translation>Commande annulée</translation>
        </message>
        <message>
            <source>Tél. fournisseur</source>
            <translation>Tél. fournisseur</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employé</translation>
        </message>
        <message>
            <source>Date commande</source>
            <translation>Date commande</translation>
        </message>
        <message>
            <source>Livraison prévue</source>
            <translation>Livraison prévue</translation>
        </message>
        <message>
            <source>Reçu le</source>
            <translation>Reçu le</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Payé</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Reste dû</translation>
        </message>
        <message>
            <source>Réception partielle</source>
            <translation>Réception partielle</translation>
        </message>
        <message>
            <source>Réception complète</source>
            <translation>Réception complète</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Aucun article</translation>
        </message>
        <message>
            <source>Qté </source>
            <translation>Qté </translation>
        </message>
        <message>
            <source>Reçu </source>
            <translation>Reçu </translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Remise</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Envoyer</translation>
        </message>
        <message>
            <source>Attendu : %1</source>
            <translation>Attendu : %1</translation>
        </message>
        <message>
            <source>Articles (%1)</source>
            <translation>Articles (%1)</translation>
        </message>
    </context>
    <context>
        <name>PurchaseFormSheet</name>
        <message>
            <source>Choisissez un fournisseur</source>
            <translation>Choisissez un fournisseur</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>Ajoutez au moins un produit</translation>
        </message>
        <message>
            <source>Quantité invalide pour « %1 »</source>
            <translation>Quantité invalide pour « %1 »</translation>
        </message>
        <message>
            <source>Coût unitaire invalide pour « %1 »</source>
            <translation>Coût unitaire invalide pour « %1 »</translation>
        </message>
        <message>
            <source>Nouvelle commande</source>
            <translation>Nouvelle commande</translation>
        </message>
        <message>
            <source>Recherche, scan code-barres, photos produit</source>
            <translation>Recherche, scan code-barres, photos produit</translation>
        </message>
        <message>
            <source>Fournisseur &amp; livraison</source>
            <translation>Fournisseur &amp; livraison</translation>
        </message>
        <message>
            <source>Sélectionner un fournisseur</source>
            <translation>Sélectionner un fournisseur</translation>
        </message>
        <message>
            <source>Choisir un fournisseur</source>
            <translation>Choisir un fournisseur</translation>
        </message>
        <message>
            <source>— Toutes / entreprise</source>
            <translation>— Toutes / entreprise</translation>
        </message>
        <message>
            <source>Boutique (optionnel)</source>
            <translation>Boutique (optionnel)</translation>
        </message>
        <message>
            <source>Boutique de réception</source>
            <translation>Boutique de réception</translation>
        </message>
        <message>
            <source>Réception prévue</source>
            <translation>Réception prévue</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Choisir une date</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Nom, SKU, code-barres…</translation>
        </message>
        <message>
            <source>Sous-total HT</source>
            <translation>Sous-total HT</translation>
        </message>
        <message>
            <source>Total TTC</source>
            <translation>Total TTC</translation>
        </message>
        <message>
            <source>Créer la commande</source>
            <translation>Créer la commande</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Création…</translation>
        </message>
        <message>
            <source>Coût ref. </source>
            <translation>Coût ref. </translation>
        </message>
        <message>
            <source>Scannez un code-barres ou recherchez un produit, puis touchez une ligne pour l'ajouter.</source>
            <translation>Scannez un code-barres ou recherchez un produit, puis touchez une ligne pour l'ajouter.</translation>
        </message>
        <message>
            <source>Qté commandée</source>
            <translation>Qté commandée</translation>
        </message>
        <message>
            <source>Coût unit.</source>
            <translation>Coût unit.</translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>Saisissez au moins 2 caractères</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Recherche impossible</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Aucun produit trouvé</translation>
        </message>
        <message>
            <source>Code scanné invalide</source>
            <translation>Code scanné invalide</translation>
        </message>
        <message>
            <source>Aucun produit trouvé pour ce code</source>
            <translation>Aucun produit trouvé pour ce code</translation>
        </message>
        <message>
            <source>Produit déjà dans la commande</source>
            <translation>Produit déjà dans la commande</translation>
        </message>
        <message>
            <source>Ajouté : </source>
            <translation>Ajouté : </translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Choisir un produit</translation>
        </message>
        <message>
            <source>Commande créée</source>
            <translation>Commande créée</translation>
        </message>
        <message>
            <source>Erreur lors de la création</source>
            <translation>Erreur lors de la création</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Rechercher</translation>
        </message>
        <message>
            <source>Notes internes…</source>
            <translation>Notes internes…</translation>
        </message>
        <message>
            <source>%1 ligne(s) · %2</source>
            <translation>%1 ligne(s) · %2</translation>
        </message>
        <message>
            <source>Ligne : %1</source>
            <translation>Ligne : %1</translation>
        </message>
        <message>
            <source>Seuil min. %1</source>
            <translation>Seuil min. %1</translation>
        </message>
    </context>
    <context>
        <name>PurchaseStockSnapshot</name>
        <message>
            <source>Stock non suivi</source>
            <translation>Stock non suivi</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Stock bas</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>En stock</translation>
        </message>
        <message>
            <source>Stock boutique</source>
            <translation>Stock boutique</translation>
        </message>
        <message>
            <source>Suivi stock</source>
            <translation>Suivi stock</translation>
        </message>
        <message>
            <source>Désactivé</source>
            <translation>Désactivé</translation>
        </message>
        <message>
            <source>Stock total</source>
            <translation>Stock total</translation>
        </message>
        <message>
            <source>Stock global</source>
            <translation>Stock global</translation>
        </message>
        <message>
            <source>Après commande</source>
            <translation>Après commande</translation>
        </message>
        <message>
            <source>Stock : </source>
            <translation>Stock : </translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Seuil alerte</source>
            <translation>Seuil alerte</translation>
        </message>
        <message>
            <source>Stock %1</source>
            <translation>Stock %1</translation>
        </message>
    </context>
    <context>
        <name>PurchasesFiltersSheet</name>
        <message>
            <source>Filtres achats</source>
            <translation>Filtres achats</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employé</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Date début (AAAA-MM-JJ)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Date fin</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Total min</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Total max</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
    </context>
    <context>
        <name>PurchasesFormat</name>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Envoyé</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partiel</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Reçu</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Ouvert</source>
            <translation>Ouvert</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
    </context>
    <context>
        <name>PurchasesScreen</name>
        <message>
            <source>Panier moyen · Tous statuts</source>
            <translation>Panier moyen · Tous statuts</translation>
        </message>
        <message>
            <source>Reçus · Partiels: %1</source>
            <translation>Reçus · Partiels: %1</translation>
        </message>
        <message>
            <source>En cours · Annulés: %1</source>
            <translation>En cours · Annulés: %1</translation>
        </message>
        <message>
            <source>Aucun fournisseur disponible</source>
            <translation>Aucun fournisseur disponible</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Commandes, réceptions et suivi fournisseurs.</source>
            <translation>Commandes, réceptions et suivi fournisseurs.</translation>
        </message>
        <message>
            <source>N° commande, fournisseur…</source>
            <translation>N° commande, fournisseur…</translation>
        </message>
        <message>
            <source>Commandes fournisseurs</source>
            <translation>Commandes fournisseurs</translation>
        </message>
        <message>
            <source>Aucune commande fournisseur</source>
            <translation>Aucune commande fournisseur</translation>
        </message>
        <message>
            <source>Créez votre première commande : scan, recherche produit, photos.</source>
            <translation>Créez votre première commande : scan, recherche produit, photos.</translation>
        </message>
        <message>
            <source>Impossible de charger les achats.</source>
            <translation>Impossible de charger les achats.</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Envoyé</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partiel</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Reçu</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Réinitialiser les filtres</source>
            <translation>Réinitialiser les filtres</translation>
        </message>
        <message>
            <source>Nouvelle commande</source>
            <translation>Nouvelle commande</translation>
        </message>
        <message>
            <source>Aucun achat pour ces critères</source>
            <translation>Aucun achat pour ces critères</translation>
        </message>
        <message>
            <source>Modifiez la recherche ou les filtres.</source>
            <translation>Modifiez la recherche ou les filtres.</translation>
        </message>
        <message>
            <source>Total achats · 1 commande</source>
            <comment>Total purchases · 1 order</comment>
            <translation>Total achats · 1 commande</translation>
        </message>
        <message>
            <source>Total achats · %1 commandes</source>
            <comment>Total purchases · %1 orders</comment>
            <translation>Total achats · %1 commandes</translation>
        </message>
        <message>
            <source>1 achat</source>
            <translation>1 achat</translation>
        </message>
        <message>
            <source>%1 achats</source>
            <translation>%1 achats</translation>
        </message>
    </context>
    <context>
        <name>PushNotificationsScreen</name>
        <message>
            <source>Push FCM / APNs</source>
            <translation>Push FCM / APNs</translation>
        </message>
        <message>
            <source>Appareils et notifications test</source>
            <translation>Appareils et notifications test</translation>
        </message>
        <message>
            <source>Aucun appareil enregistré — reconnectez-vous</source>
            <translation>Aucun appareil enregistré — reconnectez-vous</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Appareils</source>
            <translation>Appareils</translation>
        </message>
        <message>
            <source>Avec token</source>
            <translation>Avec token</translation>
        </message>
        <message>
            <source>Test : verrouillez l'écran ou passez l'app en arrière-plan, puis envoyez le test.</source>
            <translation>Test : verrouillez l'écran ou passez l'app en arrière-plan, puis envoyez le test.</translation>
        </message>
        <message>
            <source>Push envoyé — mettez l'app en arrière-plan</source>
            <translation>Push envoyé — mettez l'app en arrière-plan</translation>
        </message>
        <message>
            <source>Token enregistré serveur</source>
            <translation>Token enregistré serveur</translation>
        </message>
        <message>
            <source>Sans token</source>
            <translation>Sans token</translation>
        </message>
        <message>
            <source>Envoyer un test</source>
            <translation>Envoyer un test</translation>
        </message>
        <message>
            <source>← Retour</source>
            <translation>← Retour</translation>
        </message>
        <message>
            <source>Appareil</source>
            <translation>Appareil</translation>
        </message>
        <message>
            <source>Push actif</source>
            <translation>Push actif</translation>
        </message>
        <message>
            <source>Test en cours…</source>
            <translation>Test en cours…</translation>
        </message>
    </context>
    <context>
        <name>PutawayScreen</name>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Mise en rayon</translation>
        </message>
        <message>
            <source>Rechercher une liste…</source>
            <translation>Rechercher une liste…</translation>
        </message>
        <message>
            <source>Aucune liste de mise en rayon</source>
            <translation>Aucune liste de mise en rayon</translation>
        </message>
        <message>
            <source>À faire</source>
            <translation>À faire</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Terminée</translation>
        </message>
        <message>
            <source>Rangez les réceptions en emplacements</source>
            <translation>Rangez les réceptions en emplacements</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lignes</translation>
        </message>
        <message>
            <source>Démarrer</source>
            <translation>Démarrer</translation>
        </message>
        <message>
            <source>Terminer la liste</source>
            <translation>Terminer la liste</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>Aucune ligne</translation>
        </message>
        <message>
            <source>Emplacement</source>
            <translation>Emplacement</translation>
        </message>
        <message>
            <source>Progression</source>
            <translation>Progression</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Liste introuvable</source>
            <translation>Liste introuvable</translation>
        </message>
        <message>
            <source>Tap = ranger · appui long = emplacement</source>
            <translation>Tap = ranger · appui long = emplacement</translation>
        </message>
    </context>
    <context>
        <name>ReceiptHtmlPreview</name>
        <message>
            <source>Aperçu du ticket</source>
            <translation>Aperçu du ticket</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Impossible de charger le reçu.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
    </context>
    <context>
        <name>ReceiptPrintService</name>
        <message>
            <source>Impossible de charger le ticket</source>
            <translation>Impossible de charger le ticket</translation>
        </message>
        <message>
            <source>Impression non disponible sur cet appareil</source>
            <translation>Impression non disponible sur cet appareil</translation>
        </message>
        <message>
            <source>Erreur lors de l'impression</source>
            <translation>Erreur lors de l'impression</translation>
        </message>
        <message>
            <source>Impossible de charger le PDF facture</source>
            <translation>Impossible de charger le PDF facture</translation>
        </message>
    </context>
    <context>
        <name>ReceiptViewerScreen</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le reçu</source>
            <translation>Impossible d'ouvrir le reçu</translation>
        </message>
        <message>
            <source>Reçu vente</source>
            <translation>Reçu vente</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Navigateur</source>
            <translation>Navigateur</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Imprimer le ticket</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>Format A4</translation>
        </message>
        <message>
            <source>Format thermique %1 mm</source>
            <translation>Format thermique %1 mm</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Échec impression</translation>
        </message>
        <message>
            <source>Ticket %1</source>
            <translation>Ticket %1</translation>
        </message>
    </context>
    <context>
        <name>RecordPage</name>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
    </context>
    <context>
        <name>ReportChartWidgets</name>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>Aucune donnée sur la période</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Aucune donnée</translation>
        </message>
    </context>
    <context>
        <name>ReportPdfSheet</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Exports PDF</source>
            <translation>Exports PDF</translation>
        </message>
        <message>
            <source>Aperçu A4 in-app, impression et partage</source>
            <translation>Aperçu A4 in-app, impression et partage</translation>
        </message>
        <message>
            <source>Logo, en-tête et pied de page entreprise inclus.</source>
            <translation>Logo, en-tête et pied de page entreprise inclus.</translation>
        </message>
        <message>
            <source>Aperçu A4</source>
            <translation>Aperçu A4</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>Partager PDF</translation>
        </message>
        <message>
            <source>Imprimer A4</source>
            <translation>Imprimer A4</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Impression lancée</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Échec impression</translation>
        </message>
    </context>
    <context>
        <name>ReportViewerScreen</name>
        <message>
            <source>Impossible de charger les rapports.</source>
            <translation>Impossible de charger les rapports.</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Impression lancée</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>Format A4</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>Imprimer A4</source>
            <translation>Imprimer A4</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>Partager PDF</translation>
        </message>
        <message>
            <source>Imprimer PDF</source>
            <translation>Imprimer PDF</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Échec impression</translation>
        </message>
    </context>
    <context>
        <name>ReportsActivityBadge</name>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Achat</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Dépense</translation>
        </message>
    </context>
    <context>
        <name>ReportsLabels</name>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Envoyé</translation>
        </message>
        <message>
            <source>Vu</source>
            <translation>Vu</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Payé</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partiel</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>En retard</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Payée</translation>
        </message>
        <message>
            <source>Impayée</source>
            <translation>Impayée</translation>
        </message>
        <message>
            <source>Partielle</source>
            <translation>Partielle</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Terminée</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>Annulée</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Espèces</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Carte</translation>
        </message>
        <message>
            <source>Mobile money</source>
            <translation>Mobile money</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Virement</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Chèque</translation>
        </message>
        <message>
            <source>Bon d'achat</source>
            <translation>Bon d'achat</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
        <message>
            <source>Toute la période</source>
            <translation>Toute la période</translation>
        </message>
        <message>
            <source>Jusqu'au %1</source>
            <translation>Jusqu'au %1</translation>
        </message>
        <message>
            <source>Depuis %1</source>
            <translation>Depuis %1</translation>
        </message>
    </context>
    <context>
        <name>ReportsScreen</name>
        <message>
            <source>Filtres des rapports</source>
            <translation>Filtres des rapports</translation>
        </message>
        <message>
            <source>Période et boutique — appliqués aux KPI, graphiques et PDF.</source>
            <translation>Période et boutique — appliqués aux KPI, graphiques et PDF.</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Date début</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Date fin</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>Toutes boutiques</translation>
        </message>
        <message>
            <source>Appliquer les filtres</source>
            <translation>Appliquer les filtres</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Impossible de charger les rapports.</source>
            <translation>Impossible de charger les rapports.</translation>
        </message>
        <message>
            <source>Chiffre d'affaires (ventes)</source>
            <translation>Chiffre d'affaires (ventes)</translation>
        </message>
        <message>
            <source>Montant total des ventes sur la période filtrée</source>
            <translation>Montant total des ventes sur la période filtrée</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Encaissé</translation>
        </message>
        <message>
            <source>Indicateurs clés</source>
            <translation>Indicateurs clés</translation>
        </message>
        <message>
            <source>Lecture rapide de la santé financière</source>
            <translation>Lecture rapide de la santé financière</translation>
        </message>
        <message>
            <source>Encaissements</source>
            <translation>Encaissements</translation>
        </message>
        <message>
            <source>Reste à encaisser</source>
            <translation>Reste à encaisser</translation>
        </message>
        <message>
            <source>Ventes non encore payées</source>
            <translation>Ventes non encore payées</translation>
        </message>
        <message>
            <source>Marge brute</source>
            <translation>Marge brute</translation>
        </message>
        <message>
            <source>CA − coût des ventes</source>
            <translation>CA − coût des ventes</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Dettes clients</translation>
        </message>
        <message>
            <source> client(s) concerné(s)</source>
            <translation> client(s) concerné(s)</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Dépenses</translation>
        </message>
        <message>
            <source>Valorisation stock</source>
            <translation>Valorisation stock</translation>
        </message>
        <message>
            <source>Trésorerie nette</source>
            <translation>Trésorerie nette</translation>
        </message>
        <message>
            <source>Flux encaissé − sorties</source>
            <translation>Flux encaissé − sorties</translation>
        </message>
        <message>
            <source>Cohérence financière</source>
            <translation>Cohérence financière</translation>
        </message>
        <message>
            <source>Formules alignées sur la base de données</source>
            <translation>Formules alignées sur la base de données</translation>
        </message>
        <message>
            <source>Résultat (CA − achats − dépenses)</source>
            <translation>Résultat (CA − achats − dépenses)</translation>
        </message>
        <message>
            <source>Factures émises</source>
            <translation>Factures émises</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>Soldes clients</source>
            <translation>Soldes clients</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Solde dû</source>
            <translation>Solde dû</translation>
        </message>
        <message>
            <source>Performance ventes</source>
            <translation>Performance ventes</translation>
        </message>
        <message>
            <source>Évolution du chiffre d'affaires</source>
            <translation>Évolution du chiffre d'affaires</translation>
        </message>
        <message>
            <source>CA — 30 derniers jours</source>
            <translation>CA — 30 derniers jours</translation>
        </message>
        <message>
            <source>Tendance journalière</source>
            <translation>Tendance journalière</translation>
        </message>
        <message>
            <source>Total période</source>
            <translation>Total période</translation>
        </message>
        <message>
            <source>CA — 12 mois</source>
            <translation>CA — 12 mois</translation>
        </message>
        <message>
            <source>Comparaison mensuelle</source>
            <translation>Comparaison mensuelle</translation>
        </message>
        <message>
            <source>Charges &amp; achats</source>
            <translation>Charges &amp; achats</translation>
        </message>
        <message>
            <source>Sorties de trésorerie</source>
            <translation>Sorties de trésorerie</translation>
        </message>
        <message>
            <source>Achats — 12 mois</source>
            <translation>Achats — 12 mois</translation>
        </message>
        <message>
            <source>Dépenses — 12 mois</source>
            <translation>Dépenses — 12 mois</translation>
        </message>
        <message>
            <source>Produits &amp; stock</source>
            <translation>Produits &amp; stock</translation>
        </message>
        <message>
            <source>Meilleures performances catalogue</source>
            <translation>Meilleures performances catalogue</translation>
        </message>
        <message>
            <source>Top produits (quantité)</source>
            <translation>Top produits (quantité)</translation>
        </message>
        <message>
            <source>Articles les plus vendus</source>
            <translation>Articles les plus vendus</translation>
        </message>
        <message>
            <source>Top produits (CA)</source>
            <translation>Top produits (CA)</translation>
        </message>
        <message>
            <source>Contribution au chiffre d'affaires</source>
            <translation>Contribution au chiffre d'affaires</translation>
        </message>
        <message>
            <source>État du stock</source>
            <translation>État du stock</translation>
        </message>
        <message>
            <source>OK · Stock bas · Rupture</source>
            <translation>OK · Stock bas · Rupture</translation>
        </message>
        <message>
            <source>Répartitions</source>
            <translation>Répartitions</translation>
        </message>
        <message>
            <source>Modes de paiement et facturation</source>
            <translation>Modes de paiement et facturation</translation>
        </message>
        <message>
            <source>Modes de paiement</source>
            <translation>Modes de paiement</translation>
        </message>
        <message>
            <source>Statuts des factures</source>
            <translation>Statuts des factures</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Journal d'activité</translation>
        </message>
        <message>
            <source>Dernières opérations enregistrées dans Corvanta</source>
            <translation>Dernières opérations enregistrées dans Corvanta</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Dernières ventes</translation>
        </message>
        <message>
            <source>Aucune vente récente.</source>
            <translation>Aucune vente récente.</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source> · Paiement : </source>
            <translation> · Paiement : </translation>
        </message>
        <message>
            <source>Derniers achats</source>
            <translation>Derniers achats</translation>
        </message>
        <message>
            <source>Aucun achat récent</source>
            <translation>Aucun achat récent</translation>
        </message>
        <message>
            <source>Commande</source>
            <translation>Commande</translation>
        </message>
        <message>
            <source> · Statut : </source>
            <translation> · Statut : </translation>
        </message>
        <message>
            <source>Dernières dépenses</source>
            <translation>Dernières dépenses</translation>
        </message>
        <message>
            <source>Aucune dépense récente</source>
            <translation>Aucune dépense récente</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Dépense</translation>
        </message>
        <message>
            <source>Enregistrée</source>
            <translation>Enregistrée</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>Aucune donnée</translation>
        </message>
        <message>
            <source>%1 % du CA encaissé</source>
            <translation>%1 % du CA encaissé</translation>
        </message>
        <message numerus="yes">
            <source>%n compte(s) avec solde</source>
            <translation>
                <numerusform>%n compte avec solde</numerusform>
                <numerusform>%n comptes avec solde</numerusform>
            </translation>
        </message>
        <message>
            <source>Synthèse</source>
            <translation>Synthèse</translation>
        </message>
        <message>
            <source>Graphiques</source>
            <translation>Graphiques</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activité</translation>
        </message>
        <message>
            <source>ANALYSE FINANCIÈRE</source>
            <translation>ANALYSE FINANCIÈRE</translation>
        </message>
        <message>
            <source>Rapports &amp; Analyses</source>
            <translation>Rapports &amp; Analyses</translation>
        </message>
        <message>
            <source>Vue claire de votre performance, trésorerie et activité.</source>
            <translation>Vue claire de votre performance, trésorerie et activité.</translation>
        </message>
        <message>
            <source>Export PDF</source>
            <translation>Export PDF</translation>
        </message>
        <message>
            <source>Résultat positif sur la période</source>
            <translation>Résultat positif sur la période</translation>
        </message>
        <message>
            <source>Résultat négatif sur la période</source>
            <translation>Résultat négatif sur la période</translation>
        </message>
        <message>
            <source>Marge nette estimée : %1 % du CA</source>
            <translation>Marge nette estimée : %1 % du CA</translation>
        </message>
        <message>
            <source>Période</source>
            <translation>Période</translation>
        </message>
        <message>
            <source>7 jours</source>
            <translation>7 jours</translation>
        </message>
        <message>
            <source>30 jours</source>
            <translation>30 jours</translation>
        </message>
        <message>
            <source>Ce mois</source>
            <translation>Ce mois</translation>
        </message>
        <message>
            <source>Personnalisé</source>
            <translation>Personnalisé</translation>
        </message>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>Aucune donnée sur la période</translation>
        </message>
        <message>
            <source>Tout</source>
            <translation>Tout</translation>
        </message>
    </context>
    <context>
        <name>RolesPermissionsScreen</name>
        <message>
            <source>Rôles &amp; permissions</source>
            <translation>Rôles &amp; permissions</translation>
        </message>
        <message>
            <source>Impossible de charger les rôles.</source>
            <translation>Impossible de charger les rôles.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Permissions enregistrées</source>
            <translation>Permissions enregistrées</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Les modifications s'appliquent à votre entreprise uniquement. Assignez un rôle à chaque employé depuis la fiche employé.</source>
            <translation>Les modifications s'appliquent à votre entreprise uniquement. Assignez un rôle à chaque employé depuis la fiche employé.</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Rôle</translation>
        </message>
        <message>
            <source>Enregistrer ce rôle</source>
            <translation>Enregistrer ce rôle</translation>
        </message>
    </context>
    <context>
        <name>SaleDetailScreen</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Impossible de partager le document</translation>
        </message>
        <message>
            <source>Retour enregistré</source>
            <translation>Retour enregistré</translation>
        </message>
        <message>
            <source>Reprise POS indisponible</source>
            <translation>Reprise POS indisponible</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> copié</translation>
        </message>
        <message>
            <source>Reçu vente</source>
            <translation>Reçu vente</translation>
        </message>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Chargement du ticket…</translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Imprimer le ticket</translation>
        </message>
        <message>
            <source>Partager le ticket (PDF)</source>
            <translation>Partager le ticket (PDF)</translation>
        </message>
        <message>
            <source>Voir le reçu dans l'app</source>
            <translation>Voir le reçu dans l'app</translation>
        </message>
        <message>
            <source>Détail vente</source>
            <translation>Détail vente</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Payé</translation>
        </message>
        <message>
            <source>Rendu</source>
            <translation>Rendu</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Reste dû</translation>
        </message>
        <message>
            <source>Montant total</source>
            <translation>Montant total</translation>
        </message>
        <message>
            <source>Ouvrir dans le navigateur</source>
            <translation>Ouvrir dans le navigateur</translation>
        </message>
        <message>
            <source>Enregistrer un retour</source>
            <translation>Enregistrer un retour</translation>
        </message>
        <message>
            <source>Reprendre au POS</source>
            <translation>Reprendre au POS</translation>
        </message>
        <message>
            <source>Dernière impression : </source>
            <translation>Dernière impression : </translation>
        </message>
        <message>
            <source>Actions</source>
            <translation>Actions</translation>
        </message>
        <message>
            <source>Aucun client</source>
            <translation>Aucun client</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>Impossible d'appeler ce numéro</source>
            <translation>Impossible d'appeler ce numéro</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'email</source>
            <translation>Impossible d'ouvrir l'email</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Client</translation>
        </message>
        <message>
            <source>Vendeur</source>
            <translation>Vendeur</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>UUID</source>
            <translation>UUID</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Remise</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Informations</translation>
        </message>
        <message>
            <source>Articles (</source>
            <translation>Articles (</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Article</translation>
        </message>
        <message>
            <source>Remise ligne : </source>
            <translation>Remise ligne : </translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Sous-total</translation>
        </message>
        <message>
            <source>Remise totale</source>
            <translation>Remise totale</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Taxes</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Résumé financier</source>
            <translation>Résumé financier</translation>
        </message>
        <message>
            <source>Aucun paiement enregistré.</source>
            <translation>Aucun paiement enregistré.</translation>
        </message>
        <message>
            <source>Réf : </source>
            <translation>Réf : </translation>
        </message>
        <message>
            <source>Paiements (</source>
            <translation>Paiements (</translation>
        </message>
        <message>
            <source>Retours : −</source>
            <translation>Retours : −</translation>
        </message>
        <message>
            <source> · Net : </source>
            <translation> · Net : </translation>
        </message>
        <message>
            <source>Vente introuvable</source>
            <translation>Vente introuvable</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Historique retours</source>
            <translation>Historique retours</translation>
        </message>
        <message>
            <source>N° vente</source>
            <translation>N° vente</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
    </context>
    <context>
        <name>SaleReturnFormSheet</name>
        <message>
            <source>Demande client</source>
            <translation>Demande client</translation>
        </message>
        <message>
            <source>Produit défectueux</source>
            <translation>Produit défectueux</translation>
        </message>
        <message>
            <source>Mauvais article</source>
            <translation>Mauvais article</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
        <message>
            <source>Retour vente</source>
            <translation>Retour vente</translation>
        </message>
        <message>
            <source>Chargement…</source>
            <translation>Chargement…</translation>
        </message>
        <message>
            <source>Impossible de charger</source>
            <translation>Impossible de charger</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Vente </translation>
        </message>
        <message>
            <source>Aucun article restant à retourner</source>
            <translation>Aucun article restant à retourner</translation>
        </message>
        <message>
            <source>Total vente</source>
            <translation>Total vente</translation>
        </message>
        <message>
            <source>Déjà retourné</source>
            <translation>Déjà retourné</translation>
        </message>
        <message>
            <source>Net actuel</source>
            <translation>Net actuel</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Reste dû</translation>
        </message>
        <message>
            <source>Motif</source>
            <translation>Motif</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optionnel)</translation>
        </message>
        <message>
            <source>Tout sélectionner</source>
            <translation>Tout sélectionner</translation>
        </message>
        <message>
            <source>Articles achetés</source>
            <translation>Articles achetés</translation>
        </message>
        <message>
            <source>Restitution</source>
            <translation>Restitution</translation>
        </message>
        <message>
            <source>Réintégrer au stock</source>
            <translation>Réintégrer au stock</translation>
        </message>
        <message>
            <source>Les quantités retournées seront ajoutées à l'inventaire</source>
            <translation>Les quantités retournées seront ajoutées à l'inventaire</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Récapitulatif</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Articles</translation>
        </message>
        <message>
            <source>Montant remboursé</source>
            <translation>Montant remboursé</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Mode</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Le reçu et le détail vente seront mis à jour automatiquement.</source>
            <translation>Le reçu et le détail vente seront mis à jour automatiquement.</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Article</translation>
        </message>
        <message>
            <source>Max</source>
            <translation>Max</translation>
        </message>
        <message>
            <source>Acheté : </source>
            <translation>Acheté : </translation>
        </message>
        <message>
            <source> · Restant : </source>
            <translation> · Restant : </translation>
        </message>
        <message>
            <source>Prix unit. retour : </source>
            <translation>Prix unit. retour : </translation>
        </message>
        <message>
            <source> ligne</source>
            <translation> ligne</translation>
        </message>
        <message>
            <source> lignes</source>
            <translation> lignes</translation>
        </message>
        <message>
            <source>Réintégré</source>
            <translation>Réintégré</translation>
        </message>
        <message>
            <source>Non réintégré</source>
            <translation>Non réintégré</translation>
        </message>
        <message>
            <source>Enregistrement…</source>
            <translation>Enregistrement…</translation>
        </message>
        <message>
            <source>Valider le retour · </source>
            <translation>Valider le retour · </translation>
        </message>
        <message>
            <source>Sélectionnez au moins un article à retourner</source>
            <translation>Sélectionnez au moins un article à retourner</translation>
        </message>
        <message>
            <source> ligne</source>
            <comment> line</comment>
            <translation> ligne</translation>
        </message>
        <message>
            <source> lignes</source>
            <comment> lines</comment>
            <translation> lignes</translation>
        </message>
        <message>
            <source>Enregistrer ce retour ?</source>
            <translation>Enregistrer ce retour ?</translation>
        </message>
        <message>
            <source>Enregistrer le retour</source>
            <translation>Enregistrer le retour</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Espèces</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Carte</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Avoir client</source>
            <translation>Avoir client</translation>
        </message>
        <message>
            <source>Réduire la dette</source>
            <translation>Réduire la dette</translation>
        </message>
        <message>
            <source>Sans remboursement</source>
            <translation>Sans remboursement</translation>
        </message>
    </context>
    <context>
        <name>SaleReturnsScreen</name>
        <message>
            <source>Vente </source>
            <translation>Vente </translation>
        </message>
        <message>
            <source>N° retour ou vente…</source>
            <translation>N° retour ou vente…</translation>
        </message>
        <message>
            <source>Aucun retour</source>
            <translation>Aucun retour</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Retours vente</source>
            <translation>Retours vente</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Rechercher</translation>
        </message>
    </context>
    <context>
        <name>SalesLabels</name>
        <message>
            <source>Terminée</source>
            <translation>Terminée</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>Annulée</translation>
        </message>
        <message>
            <source>Partiellement remboursée</source>
            <translation>Partiellement remboursée</translation>
        </message>
        <message>
            <source>Remboursée</source>
            <translation>Remboursée</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Payée</translation>
        </message>
        <message>
            <source>Partielle</source>
            <translation>Partielle</translation>
        </message>
        <message>
            <source>Impayée</source>
            <translation>Impayée</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Espèces</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Carte</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Orange Money</source>
            <translation>Orange Money</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Virement</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Chèque</translation>
        </message>
        <message>
            <source>Bon</source>
            <translation>Bon</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
        <message>
            <source>PayTR</source>
            <translation>PayTR</translation>
        </message>
        <message>
            <source>Stripe</source>
            <translation>Stripe</translation>
        </message>
    </context>
    <context>
        <name>SalesScreen</name>
        <message>
            <source>CA total</source>
            <translation>CA total</translation>
        </message>
        <message>
            <source>%1 vente</source>
            <translation>%1 vente</translation>
        </message>
        <message>
            <source>Panier moyen</source>
            <translation>Panier moyen</translation>
        </message>
        <message>
            <source>Tous statuts</source>
            <translation>Tous statuts</translation>
        </message>
        <message>
            <source>Statuts</source>
            <translation>Statuts</translation>
        </message>
        <message>
            <source>%1 terminées</source>
            <translation>%1 terminées</translation>
        </message>
        <message>
            <source>%1 attente · %2 annul.</source>
            <translation>%1 attente · %2 annul.</translation>
        </message>
        <message>
            <source>Paiements</source>
            <translation>Paiements</translation>
        </message>
        <message>
            <source>%1 payées</source>
            <translation>%1 payées</translation>
        </message>
        <message>
            <source>%1 part. · %2 impay.</source>
            <translation>%1 part. · %2 impay.</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Historique, filtres et suivi des paiements.</source>
            <translation>Historique, filtres et suivi des paiements.</translation>
        </message>
        <message>
            <source>Boutique : %1</source>
            <translation>Boutique : %1</translation>
        </message>
        <message>
            <source>Filtres avancés</source>
            <translation>Filtres avancés</translation>
        </message>
        <message>
            <source>Statut vente</source>
            <translation>Statut vente</translation>
        </message>
        <message>
            <source>Statut paiement</source>
            <translation>Statut paiement</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Vendeur</source>
            <translation>Vendeur</translation>
        </message>
        <message>
            <source>Moyen de paiement</source>
            <translation>Moyen de paiement</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Date début</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>Date fin</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Total min</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Total max</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Clients</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Choisir une date</translation>
        </message>
        <message>
            <source>Liste des ventes</source>
            <translation>Liste des ventes</translation>
        </message>
        <message>
            <source>Aucune vente trouvée</source>
            <translation>Aucune vente trouvée</translation>
        </message>
        <message>
            <source>Impossible de charger les ventes.</source>
            <translation>Impossible de charger les ventes.</translation>
        </message>
        <message>
            <source> total</source>
            <translation> total</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Reçu</translation>
        </message>
        <message>
            <source>Terminées</source>
            <translation>Terminées</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>%1 ventes</source>
            <translation>%1 ventes</translation>
        </message>
        <message>
            <source>N°, client, vendeur…</source>
            <translation>N°, client, vendeur…</translation>
        </message>
        <message>
            <source>Sans client</source>
            <translation>Sans client</translation>
        </message>
        <message>
            <source>Impayées</source>
            <translation>Impayées</translation>
        </message>
    </context>
    <context>
        <name>ScanCameraScanner</name>
        <message>
            <source>Aucun scanner caméra n'est disponible sur cet appareil.</source>
            <translation>Aucun scanner caméra n'est disponible sur cet appareil.</translation>
        </message>
    </context>
    <context>
        <name>ScanCameraScreen</name>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>Placez le code dans le cadre</source>
            <translation>Placez le code dans le cadre</translation>
        </message>
        <message>
            <source>Codes EAN / 128 / UPC — recherche produit immédiate</source>
            <translation>Codes EAN / 128 / UPC — recherche produit immédiate</translation>
        </message>
        <message>
            <source>Détection QR — résultats Corvanta en direct</source>
            <translation>Détection QR — résultats Corvanta en direct</translation>
        </message>
    </context>
    <context>
        <name>ScanChoiceSheet</name>
        <message>
            <source>Scanner</source>
            <translation>Scanner</translation>
        </message>
        <message>
            <source>Recherche instantanée dans Corvanta</source>
            <translation>Recherche instantanée dans Corvanta</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>Produit, ticket vente ou données Corvanta</source>
            <translation>Produit, ticket vente ou données Corvanta</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>La caméra s'ouvre puis les résultats s'affichent automatiquement.</source>
            <translation>La caméra s'ouvre puis les résultats s'affichent automatiquement.</translation>
        </message>
    </context>
    <context>
        <name>ScanFlow</name>
        <message>
            <source>Code-barres</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
    </context>
    <context>
        <name>ScreenRegistry</name>
        <message>
            <source>Bientôt disponible</source>
            <translation>Bientôt disponible</translation>
        </message>
    </context>
    <context>
        <name>SearchResultsScreen</name>
        <message>
            <source>Recherche intelligente</source>
            <translation>Recherche intelligente</translation>
        </message>
        <message>
            <source>Produits, clients, ventes et plus — données Corvanta.</source>
            <translation>Produits, clients, ventes et plus — données Corvanta.</translation>
        </message>
        <message>
            <source>Correspondances exactes puis élargissement automatique.</source>
            <translation>Correspondances exactes puis élargissement automatique.</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Aucune correspondance pour « %1 ».</source>
            <translation>Aucune correspondance pour « %1 ».</translation>
        </message>
        <message>
            <source>Élément non ouvrable sur mobile</source>
            <translation>Élément non ouvrable sur mobile</translation>
        </message>
        <message>
            <source>%1 — ouverture mobile à venir</source>
            <translation>%1 — ouverture mobile à venir</translation>
        </message>
        <message>
            <source>Modifier la recherche…</source>
            <translation>Modifier la recherche…</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>Aucun résultat</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Recherche impossible</translation>
        </message>
        <message>
            <source>Résultats</source>
            <translation>Résultats</translation>
        </message>
    </context>
    <context>
        <name>SectorOperationsScreen</name>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacie</translation>
        </message>
        <message>
            <source>Ordonnances</source>
            <translation>Ordonnances</translation>
        </message>
        <message>
            <source>RX &amp; délivrance</source>
            <translation>RX &amp; délivrance</translation>
        </message>
        <message>
            <source>Médicaments contrôlés</source>
            <translation>Médicaments contrôlés</translation>
        </message>
        <message>
            <source>Prescription obligatoire</source>
            <translation>Prescription obligatoire</translation>
        </message>
        <message>
            <source>Alertes péremption</source>
            <translation>Alertes péremption</translation>
        </message>
        <message>
            <source>Config entreprise</source>
            <translation>Config entreprise</translation>
        </message>
        <message>
            <source>Rappels produits</source>
            <translation>Rappels produits</translation>
        </message>
        <message>
            <source>Blocage vente actif</source>
            <translation>Blocage vente actif</translation>
        </message>
        <message>
            <source>Production</source>
            <translation>Production</translation>
        </message>
        <message>
            <source>Nomenclatures</source>
            <translation>Nomenclatures</translation>
        </message>
        <message>
            <source>Bill of materials</source>
            <translation>Bill of materials</translation>
        </message>
        <message>
            <source>Ordres de fab.</source>
            <translation>Ordres de fab.</translation>
        </message>
        <message>
            <source>OF &amp; statuts</source>
            <translation>OF &amp; statuts</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Logistique</translation>
        </message>
        <message>
            <source>Prélèvement</source>
            <translation>Prélèvement</translation>
        </message>
        <message>
            <source>Listes picking</source>
            <translation>Listes picking</translation>
        </message>
        <message>
            <source>Expéditions</source>
            <translation>Expéditions</translation>
        </message>
        <message>
            <source>Suivi transport</source>
            <translation>Suivi transport</translation>
        </message>
        <message>
            <source>Opérations métier</source>
            <translation>Opérations métier</translation>
        </message>
        <message>
            <source>Pharmacie, fabrication et expéditions — modules sectoriels</source>
            <translation>Pharmacie, fabrication et expéditions — modules sectoriels</translation>
        </message>
        <message>
            <source>Rechercher…</source>
            <translation>Rechercher…</translation>
        </message>
        <message>
            <source>Aucun enregistrement</source>
            <translation>Aucun enregistrement</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</translation>
        </message>
        <message>
            <source>Chargement impossible.</source>
            <translation>Chargement impossible.</translation>
        </message>
        <message>
            <source>Enregistrements</source>
            <translation>Enregistrements</translation>
        </message>
        <message>
            <source>1 enregistrement</source>
            <translation>1 enregistrement</translation>
        </message>
        <message>
            <source> enregistrements</source>
            <translation> enregistrements</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Impossible de charger les paramètres.</translation>
        </message>
        <message>
            <source>Alertes actives</source>
            <translation>Alertes actives</translation>
        </message>
        <message>
            <source>Jours avant alerte</source>
            <translation>Jours avant alerte</translation>
        </message>
        <message>
            <source>E-mails de notification</source>
            <translation>E-mails de notification</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Paramètres enregistrés</translation>
        </message>
        <message>
            <source>Impossible d'enregistrer</source>
            <translation>Impossible d'enregistrer</translation>
        </message>
        <message>
            <source>Journal péremption</source>
            <translation>Journal péremption</translation>
        </message>
        <message>
            <source>Historique alertes DLC</source>
            <translation>Historique alertes DLC</translation>
        </message>
        <message>
            <source>Planifié</source>
            <translation>Planifié</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Produit fini</source>
            <translation>Produit fini</translation>
        </message>
        <message>
            <source>+ %1 en stock</source>
            <translation>+ %1 en stock</translation>
        </message>
        <message>
            <source>Les composants BOM seront débités et le produit fini crédité en stock.</source>
            <translation>Les composants BOM seront débités et le produit fini crédité en stock.</translation>
        </message>
        <message>
            <source>Passer au statut « %1 ».</source>
            <translation>Passer au statut « %1 ».</translation>
        </message>
        <message>
            <source>Changer le statut ?</source>
            <translation>Changer le statut ?</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirmer</translation>
        </message>
        <message>
            <source>Composants (consommation)</source>
            <translation>Composants (consommation)</translation>
        </message>
        <message>
            <source>Terminer l’OF ?</source>
            <translation>Terminer l’OF ?</translation>
        </message>
        <message>
            <source>pharmacie@exemple.fr, gerant@exemple.fr</source>
            <translation>pharmacie@exemple.fr, gerant@exemple.fr</translation>
        </message>
        <message>
            <source>Détail</source>
            <translation>Détail</translation>
        </message>
    </context>
    <context>
        <name>SectorValues</name>
        <message>
            <source>Planifié</source>
            <translation>Planifié</translation>
        </message>
        <message>
            <source>Terminé</source>
            <translation>Terminé</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Produit #</source>
            <translation>Produit #</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Brouillon</translation>
        </message>
        <message>
            <source>Oui</source>
            <translation>Oui</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Non</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
    </context>
    <context>
        <name>SecurityIntegrationsScreen</name>
        <message>
            <source>Liste blanche IP</source>
            <translation>Liste blanche IP</translation>
        </message>
        <message>
            <source>Accès restreint</source>
            <translation>Accès restreint</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>Clés API</translation>
        </message>
        <message>
            <source>Intégrations tierces</source>
            <translation>Intégrations tierces</translation>
        </message>
        <message>
            <source>Réseau franchise</source>
            <translation>Réseau franchise</translation>
        </message>
        <message>
            <source>Reliez vos sociétés franchiseur / franchisés</source>
            <translation>Reliez vos sociétés franchiseur / franchisés</translation>
        </message>
        <message>
            <source>API IA</source>
            <translation>API IA</translation>
        </message>
        <message>
            <source>Branchez votre propre endpoint</source>
            <translation>Branchez votre propre endpoint</translation>
        </message>
        <message>
            <source>Webhooks</source>
            <translation>Webhooks</translation>
        </message>
        <message>
            <source>Événements sortants</source>
            <translation>Événements sortants</translation>
        </message>
        <message>
            <source>Sync offline</source>
            <translation>Sync offline</translation>
        </message>
        <message>
            <source>Journal POS</source>
            <translation>Journal POS</translation>
        </message>
        <message>
            <source>Push FCM/APNs</source>
            <translation>Push FCM/APNs</translation>
        </message>
        <message>
            <source>Appareils &amp; test</source>
            <translation>Appareils &amp; test</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Sécurité &amp; Intégrations</translation>
        </message>
        <message>
            <source>API, webhooks, sync POS et notifications push</source>
            <translation>API, webhooks, sync POS et notifications push</translation>
        </message>
        <message>
            <source>Modules</source>
            <translation>Modules</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Accès rapide</translation>
        </message>
        <message>
            <source>Choisissez un module</source>
            <translation>Choisissez un module</translation>
        </message>
    </context>
    <context>
        <name>SecurityPageSupport</name>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>SettingsLabels</name>
        <message>
            <source>Commerce détail</source>
            <translation>Commerce détail</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacie</translation>
        </message>
        <message>
            <source>Services</source>
            <translation>Services</translation>
        </message>
        <message>
            <source>Restauration</source>
            <translation>Restauration</translation>
        </message>
        <message>
            <source>Gros / VPC</source>
            <translation>Gros / VPC</translation>
        </message>
        <message>
            <source>Industrie</source>
            <translation>Industrie</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
    </context>
    <context>
        <name>SettingsPanel</name>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Obligatoire</source>
            <translation>Obligatoire</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Impossible de charger les paramètres.</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Paramètres enregistrés</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Annuler les modifications</source>
            <translation>Annuler les modifications</translation>
        </message>
    </context>
    <context>
        <name>SettingsPanels</name>
        <message>
            <source>Échec</source>
            <translation>Échec</translation>
        </message>
        <message>
            <source>Politique de sécurité</source>
            <translation>Politique de sécurité</translation>
        </message>
        <message>
            <source>Ces options s'appliquent à tous les employés de l'entreprise.</source>
            <translation>Ces options s'appliquent à tous les employés de l'entreprise.</translation>
        </message>
        <message>
            <source>OTP à la connexion</source>
            <translation>OTP à la connexion</translation>
        </message>
        <message>
            <source>Vérification sur la nouvelle adresse</source>
            <translation>Vérification sur la nouvelle adresse</translation>
        </message>
        <message>
            <source>Notification à chaque connexion</source>
            <translation>Notification à chaque connexion</translation>
        </message>
        <message>
            <source>Google Authenticator pour les employés</source>
            <translation>Google Authenticator pour les employés</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Sécurité &amp; Intégrations</translation>
        </message>
        <message>
            <source>API, webhooks, sync POS et notifications push</source>
            <translation>API, webhooks, sync POS et notifications push</translation>
        </message>
        <message>
            <source>Enregistrer la politique</source>
            <translation>Enregistrer la politique</translation>
        </message>
        <message>
            <source> appliqué</source>
            <translation> appliqué</translation>
        </message>
        <message>
            <source>Échec sauvegarde politique sécurité</source>
            <translation>Échec sauvegarde politique sécurité</translation>
        </message>
        <message>
            <source>Politique de sécurité enregistrée</source>
            <translation>Politique de sécurité enregistrée</translation>
        </message>
        <message>
            <source>Fiscalité &amp; TVA</source>
            <translation>Fiscalité &amp; TVA</translation>
        </message>
        <message>
            <source>Ces réglages s'appliquent au POS, aux ventes, factures et achats. Utilisez les taux du référentiel pays ou créez vos propres taux ci-dessous.</source>
            <translation>Ces réglages s'appliquent au POS, aux ventes, factures et achats. Utilisez les taux du référentiel pays ou créez vos propres taux ci-dessous.</translation>
        </message>
        <message>
            <source>Aucun taux disponible. Définissez le pays (onglet Adresse) puis ajoutez un taux personnalisé, ou contactez l'administrateur plateforme.</source>
            <translation>Aucun taux disponible. Définissez le pays (onglet Adresse) puis ajoutez un taux personnalisé, ou contactez l'administrateur plateforme.</translation>
        </message>
        <message>
            <source>Mes taux personnalisés</source>
            <translation>Mes taux personnalisés</translation>
        </message>
        <message>
            <source>Créez vos propres taux TVA / taxes en complément du référentiel pays.</source>
            <translation>Créez vos propres taux TVA / taxes en complément du référentiel pays.</translation>
        </message>
        <message>
            <source>Taux par défaut (entreprise)</source>
            <translation>Taux par défaut (entreprise)</translation>
        </message>
        <message>
            <source>Modifier le taux</source>
            <translation>Modifier le taux</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Ajouter un taux</source>
            <translation>Ajouter un taux</translation>
        </message>
        <message>
            <source>Taux par défaut du pays</source>
            <translation>Taux par défaut du pays</translation>
        </message>
        <message>
            <source>Taux TVA par défaut</source>
            <translation>Taux TVA par défaut</translation>
        </message>
        <message>
            <source>Les prix catalogue incluent déjà la TVA</source>
            <translation>Les prix catalogue incluent déjà la TVA</translation>
        </message>
        <message>
            <source>Montant TVA visible sur le reçu POS</source>
            <translation>Montant TVA visible sur le reçu POS</translation>
        </message>
        <message>
            <source>Détail TVA sur documents</source>
            <translation>Détail TVA sur documents</translation>
        </message>
        <message>
            <source>Nom de la boutique</source>
            <translation>Nom de la boutique</translation>
        </message>
        <message>
            <source>Taux spécifique (optionnel)</source>
            <translation>Taux spécifique (optionnel)</translation>
        </message>
        <message>
            <source>Enregistrer la fiscalité</source>
            <translation>Enregistrer la fiscalité</translation>
        </message>
        <message>
            <source>Paramètres fiscaux enregistrés</source>
            <translation>Paramètres fiscaux enregistrés</translation>
        </message>
        <message>
            <source>Libellé</source>
            <translation>Libellé</translation>
        </message>
        <message>
            <source>Taux (%)</source>
            <translation>Taux (%)</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>TVA</translation>
        </message>
        <message>
            <source>Taxe sur ventes</source>
            <translation>Taxe sur ventes</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Définissez d'abord le pays de l'entreprise (onglet Adresse).</source>
            <translation>Définissez d'abord le pays de l'entreprise (onglet Adresse).</translation>
        </message>
        <message>
            <source>Taux enregistré</source>
            <translation>Taux enregistré</translation>
        </message>
        <message>
            <source>Supprimer ce taux personnalisé ?</source>
            <translation>Supprimer ce taux personnalisé ?</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Taux supprimé</source>
            <translation>Taux supprimé</translation>
        </message>
        <message>
            <source>Matériel POS</source>
            <translation>Matériel POS</translation>
        </message>
        <message>
            <source>Scanner code-barres / QR et tiroir-caisse — appliqué au POS mobile et web.</source>
            <translation>Scanner code-barres / QR et tiroir-caisse — appliqué au POS mobile et web.</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Scanner</translation>
        </message>
        <message>
            <source>Mode de saisie</source>
            <translation>Mode de saisie</translation>
        </message>
        <message>
            <source>Caméra + douchette</source>
            <translation>Caméra + douchette</translation>
        </message>
        <message>
            <source>Caméra mobile</source>
            <translation>Caméra mobile</translation>
        </message>
        <message>
            <source>Douchette USB / Bluetooth (HID)</source>
            <translation>Douchette USB / Bluetooth (HID)</translation>
        </message>
        <message>
            <source>Codes acceptés</source>
            <translation>Codes acceptés</translation>
        </message>
        <message>
            <source>QR et code-barres</source>
            <translation>QR et code-barres</translation>
        </message>
        <message>
            <source>QR uniquement</source>
            <translation>QR uniquement</translation>
        </message>
        <message>
            <source>Code-barres uniquement</source>
            <translation>Code-barres uniquement</translation>
        </message>
        <message>
            <source>Ajouter au panier après scan</source>
            <translation>Ajouter au panier après scan</translation>
        </message>
        <message>
            <source>Focus recherche POS (douchette web)</source>
            <translation>Focus recherche POS (douchette web)</translation>
        </message>
        <message>
            <source>Tiroir-caisse</source>
            <translation>Tiroir-caisse</translation>
        </message>
        <message>
            <source>Activer le tiroir-caisse</source>
            <translation>Activer le tiroir-caisse</translation>
        </message>
        <message>
            <source>Ouvrir automatiquement</source>
            <translation>Ouvrir automatiquement</translation>
        </message>
        <message>
            <source>Jamais</source>
            <translation>Jamais</translation>
        </message>
        <message>
            <source>Vente espèces uniquement</source>
            <translation>Vente espèces uniquement</translation>
        </message>
        <message>
            <source>Chaque vente</source>
            <translation>Chaque vente</translation>
        </message>
        <message>
            <source>Broche ESC/POS</source>
            <translation>Broche ESC/POS</translation>
        </message>
        <message>
            <source>Broche 2 (standard)</source>
            <translation>Broche 2 (standard)</translation>
        </message>
        <message>
            <source>Broche 5</source>
            <translation>Broche 5</translation>
        </message>
        <message>
            <source>IP imprimante réseau (web POS)</source>
            <translation>IP imprimante réseau (web POS)</translation>
        </message>
        <message>
            <source>Port réseau</source>
            <translation>Port réseau</translation>
        </message>
        <message>
            <source>Mobile : via l'imprimante thermique configurée. Web : IP port 9100 de l'imprimante ESC/POS.</source>
            <translation>Mobile : via l'imprimante thermique configurée. Web : IP port 9100 de l'imprimante ESC/POS.</translation>
        </message>
        <message>
            <source>Tester l'ouverture</source>
            <translation>Tester l'ouverture</translation>
        </message>
        <message>
            <source>Enregistrer le matériel POS</source>
            <translation>Enregistrer le matériel POS</translation>
        </message>
        <message>
            <source>Port réseau : un nombre entier de 1 à 65535</source>
            <translation>Port réseau : un nombre entier de 1 à 65535</translation>
        </message>
        <message>
            <source>Matériel POS enregistré</source>
            <translation>Matériel POS enregistré</translation>
        </message>
        <message>
            <source>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</source>
            <translation>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</translation>
        </message>
        <message>
            <source>Ticket caisse</source>
            <translation>Ticket caisse</translation>
        </message>
        <message>
            <source>Personnalisez l'apparence des reçus POS (impression et aperçu mobile).</source>
            <translation>Personnalisez l'apparence des reçus POS (impression et aperçu mobile).</translation>
        </message>
        <message>
            <source>Format d'impression</source>
            <translation>Format d'impression</translation>
        </message>
        <message>
            <source>Thermique (58/80 mm)</source>
            <translation>Thermique (58/80 mm)</translation>
        </message>
        <message>
            <source>A4 (bureau)</source>
            <translation>A4 (bureau)</translation>
        </message>
        <message>
            <source>Les tickets s'impriment en A4 via l'imprimante bureau configurée. Le thermique Bluetooth ne sert qu'aux ventes en mode thermique.</source>
            <translation>Les tickets s'impriment en A4 via l'imprimante bureau configurée. Le thermique Bluetooth ne sert qu'aux ventes en mode thermique.</translation>
        </message>
        <message>
            <source>Message pied de page</source>
            <translation>Message pied de page</translation>
        </message>
        <message>
            <source>Ligne signature</source>
            <translation>Ligne signature</translation>
        </message>
        <message>
            <source>Légende QR code</source>
            <translation>Légende QR code</translation>
        </message>
        <message>
            <source>Éléments affichés</source>
            <translation>Éléments affichés</translation>
        </message>
        <message>
            <source>Logo (optionnel)</source>
            <translation>Logo (optionnel)</translation>
        </message>
        <message>
            <source>En-tête du ticket</source>
            <translation>En-tête du ticket</translation>
        </message>
        <message>
            <source>QR code ticket</source>
            <translation>QR code ticket</translation>
        </message>
        <message>
            <source>Permet de retrouver la vente au scan</source>
            <translation>Permet de retrouver la vente au scan</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Raison sociale</translation>
        </message>
        <message>
            <source>Nom légal sous le nom commercial</source>
            <translation>Nom légal sous le nom commercial</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>N° SIRET / N° TVA</translation>
        </message>
        <message>
            <source>Numéro fiscal</source>
            <translation>Numéro fiscal</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Contact téléphonique</source>
            <translation>Contact téléphonique</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Site web</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configurer imprimante A4 (bureau)</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Configurer imprimante thermique (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Enregistrer le ticket caisse</source>
            <translation>Enregistrer le ticket caisse</translation>
        </message>
        <message>
            <source>Paramètres ticket enregistrés</source>
            <translation>Paramètres ticket enregistrés</translation>
        </message>
        <message>
            <source>Code email obligatoire</source>
            <translation>Code email obligatoire</translation>
        </message>
        <message>
            <source>OTP changement email</source>
            <translation>OTP changement email</translation>
        </message>
        <message>
            <source>OTP changement mot de passe</source>
            <translation>OTP changement mot de passe</translation>
        </message>
        <message>
            <source>Code email avant modification</source>
            <translation>Code email avant modification</translation>
        </message>
        <message>
            <source>Alerte connexion par email</source>
            <translation>Alerte connexion par email</translation>
        </message>
        <message>
            <source>MFA disponible</source>
            <translation>MFA disponible</translation>
        </message>
        <message>
            <source>MFA obligatoire</source>
            <translation>MFA obligatoire</translation>
        </message>
        <message>
            <source>Connexion impossible sans Authenticator</source>
            <translation>Connexion impossible sans Authenticator</translation>
        </message>
        <message>
            <source>Activer la TVA</source>
            <translation>Activer la TVA</translation>
        </message>
        <message>
            <source>Calcul automatique sur ventes et documents</source>
            <translation>Calcul automatique sur ventes et documents</translation>
        </message>
        <message>
            <source>Prix TTC (taxes incluses)</source>
            <translation>Prix TTC (taxes incluses)</translation>
        </message>
        <message>
            <source>Afficher TVA sur ticket caisse</source>
            <translation>Afficher TVA sur ticket caisse</translation>
        </message>
        <message>
            <source>Ventilation par taux sur factures / devis</source>
            <translation>Ventilation par taux sur factures / devis</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Par boutique</translation>
        </message>
    </context>
    <context>
        <name>SettingsScreen</name>
        <message>
            <source>Général</source>
            <translation>Général</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>Légal</source>
            <translation>Légal</translation>
        </message>
        <message>
            <source>Fiscalité</source>
            <translation>Fiscalité</translation>
        </message>
        <message>
            <source>Préférences</source>
            <translation>Préférences</translation>
        </message>
        <message>
            <source>Matériel POS</source>
            <translation>Matériel POS</translation>
        </message>
        <message>
            <source>Ticket caisse</source>
            <translation>Ticket caisse</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Sécurité</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Impossible de charger les paramètres.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Actualiser</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Configuration complète de votre entreprise</source>
            <translation>Configuration complète de votre entreprise</translation>
        </message>
        <message>
            <source>Configuration de l'entreprise, de la caisse et de l'impression — guide pas à pas.</source>
            <translation>Configuration de l'entreprise, de la caisse et de l'impression — guide pas à pas.</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employés</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Boutiques</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Journal d'activité</translation>
        </message>
        <message>
            <source>Rôles &amp; permissions</source>
            <translation>Rôles &amp; permissions</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Sécurité &amp; Intégrations</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>Clés API</translation>
        </message>
        <message>
            <source>API IA</source>
            <translation>API IA</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Accès rapide</translation>
        </message>
        <message>
            <source>Informations générales</source>
            <translation>Informations générales</translation>
        </message>
        <message>
            <source>Nom de l'entreprise</source>
            <translation>Nom de l'entreprise</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Raison sociale</translation>
        </message>
        <message>
            <source>Si différente du nom</source>
            <translation>Si différente du nom</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Site web</translation>
        </message>
        <message>
            <source>Choisir</source>
            <translation>Choisir</translation>
        </message>
        <message>
            <source>PNG, JPG, WebP — max. 2 Mo</source>
            <translation>PNG, JPG, WebP — max. 2 Mo</translation>
        </message>
        <message>
            <source>Secteur d'activité</source>
            <translation>Secteur d'activité</translation>
        </message>
        <message>
            <source>Adresse du siège</source>
            <translation>Adresse du siège</translation>
        </message>
        <message>
            <source>Rue, numéro</source>
            <translation>Rue, numéro</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Ville</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Code postal</translation>
        </message>
        <message>
            <source>— Sélectionner —</source>
            <translation>— Sélectionner —</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Pays</translation>
        </message>
        <message>
            <source>Informations légales</source>
            <translation>Informations légales</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>N° SIRET / N° TVA</translation>
        </message>
        <message>
            <source>N° RCS</source>
            <translation>N° RCS</translation>
        </message>
        <message>
            <source>Devise par défaut</source>
            <translation>Devise par défaut</translation>
        </message>
        <message>
            <source>Fuseau horaire</source>
            <translation>Fuseau horaire</translation>
        </message>
        <message>
            <source>Langue</source>
            <translation>Langue</translation>
        </message>
        <message>
            <source>Noter l'app</source>
            <translation>Noter l'app</translation>
        </message>
        <message>
            <source>Ce champ est requis</source>
            <translation>Ce champ est requis</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Échec</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Paramètres enregistrés</translation>
        </message>
        <message>
            <source>Enregistré — </source>
            <translation>Enregistré — </translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Impossible d'accéder à la galerie</translation>
        </message>
        <message>
            <source>Avis App Store &amp; Google Play — via l’API officielle des stores</source>
            <translation>Avis App Store &amp; Google Play — via l’API officielle des stores</translation>
        </message>
    </context>
    <context>
        <name>SettingsValues</name>
        <message>
            <source>perso</source>
            <translation>perso</translation>
        </message>
        <message>
            <source>référentiel</source>
            <translation>référentiel</translation>
        </message>
        <message>
            <source>Logo : PNG, JPG ou WebP uniquement</source>
            <translation>Logo : PNG, JPG ou WebP uniquement</translation>
        </message>
        <message>
            <source>Logo max. 2 Mo</source>
            <translation>Logo max. 2 Mo</translation>
        </message>
    </context>
    <context>
        <name>ShopDetailScreen</name>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Boutique introuvable</source>
            <translation>Boutique introuvable</translation>
        </message>
        <message>
            <source>Modifier la boutique</source>
            <translation>Modifier la boutique</translation>
        </message>
        <message>
            <source>Définir par défaut</source>
            <translation>Définir par défaut</translation>
        </message>
        <message>
            <source>Mode maintenance</source>
            <translation>Mode maintenance</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Désactiver</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Ventes</translation>
        </message>
        <message>
            <source>Transactions</source>
            <translation>Transactions</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Articles</translation>
        </message>
        <message>
            <source>Unités stock</source>
            <translation>Unités stock</translation>
        </message>
        <message>
            <source>Stock valorisé</source>
            <translation>Stock valorisé</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employés</translation>
        </message>
        <message>
            <source>Catalogue boutique</source>
            <translation>Catalogue boutique</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Catalogue</translation>
        </message>
        <message>
            <source>Unités</source>
            <translation>Unités</translation>
        </message>
        <message>
            <source>Équipe</source>
            <translation>Équipe</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alertes</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Aucun article</translation>
        </message>
        <message numerus="yes">
            <source>%n article(s)</source>
            <translation>
                <numerusform>%n article</numerusform>
                <numerusform>%n articles</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n alerte(s) stock (rupture ou stock bas)</source>
            <translation>
                <numerusform>%n alerte stock (rupture ou stock bas)</numerusform>
                <numerusform>%n alertes stock (rupture ou stock bas)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n produit(s) en rupture ou stock bas</source>
            <translation>
                <numerusform>%n produit en rupture ou stock bas</numerusform>
                <numerusform>%n produits en rupture ou stock bas</numerusform>
            </translation>
        </message>
        <message>
            <source>Non suivi</source>
            <translation>Non suivi</translation>
        </message>
        <message>
            <source>Stock non suivi</source>
            <translation>Stock non suivi</translation>
        </message>
        <message>
            <source>SKU %1</source>
            <translation>SKU %1</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Stock bas</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Qté %1 · Seuil %2</source>
            <translation>Qté %1 · Seuil %2</translation>
        </message>
        <message>
            <source>Qté %1</source>
            <translation>Qté %1</translation>
        </message>
        <message>
            <source>Maintenance : %1</source>
            <translation>Maintenance : %1</translation>
        </message>
        <message>
            <source>Cette boutique est en mode maintenance.</source>
            <translation>Cette boutique est en mode maintenance.</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Par défaut</translation>
        </message>
        <message numerus="yes">
            <source>%1 · %2 unité(s) en stock</source>
            <translation>
                <numerusform>%1 · %2 unité en stock</numerusform>
                <numerusform>%1 · %2 unités en stock</numerusform>
            </translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>Coordonnées</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>Copié</source>
            <translation>Copié</translation>
        </message>
        <message>
            <source>Aucune coordonnée renseignée</source>
            <translation>Aucune coordonnée renseignée</translation>
        </message>
        <message>
            <source>Aperçu</source>
            <translation>Aperçu</translation>
        </message>
        <message>
            <source>Type : %1</source>
            <translation>Type : %1</translation>
        </message>
        <message>
            <source>Statut : %1</source>
            <translation>Statut : %1</translation>
        </message>
        <message>
            <source>Code : %1</source>
            <translation>Code : %1</translation>
        </message>
        <message>
            <source>Fuseau : %1</source>
            <translation>Fuseau : %1</translation>
        </message>
        <message>
            <source>Créée le : %1</source>
            <translation>Créée le : %1</translation>
        </message>
        <message>
            <source>%1 : %2</source>
            <translation>%1 : %2</translation>
        </message>
        <message>
            <source>Résumé</source>
            <translation>Résumé</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Informations</translation>
        </message>
        <message>
            <source>Entrepôts liés</source>
            <translation>Entrepôts liés</translation>
        </message>
        <message>
            <source>Aucun entrepôt lié</source>
            <translation>Aucun entrepôt lié</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Ventes (%1)</source>
            <translation>Ventes (%1)</translation>
        </message>
        <message>
            <source>Aucune vente récente sur cette boutique</source>
            <translation>Aucune vente récente sur cette boutique</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Équipe (%1)</source>
            <translation>Équipe (%1)</translation>
        </message>
        <message>
            <source>Aucun employé assigné à cette boutique</source>
            <translation>Aucun employé assigné à cette boutique</translation>
        </message>
        <message>
            <source>Articles (%1)</source>
            <translation>Articles (%1)</translation>
        </message>
        <message>
            <source>Aucun article dans le catalogue de cette boutique</source>
            <translation>Aucun article dans le catalogue de cette boutique</translation>
        </message>
        <message>
            <source>Boutique par défaut définie</source>
            <translation>Boutique par défaut définie</translation>
        </message>
        <message>
            <source>La boutique redevient accessible au personnel et aux ventes.</source>
            <translation>La boutique redevient accessible au personnel et aux ventes.</translation>
        </message>
        <message>
            <source>Fin de maintenance</source>
            <translation>Fin de maintenance</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirmer</translation>
        </message>
        <message>
            <source>Motif (optionnel)</source>
            <translation>Motif (optionnel)</translation>
        </message>
        <message>
            <source>Ex. travaux, inventaire…</source>
            <translation>Ex. travaux, inventaire…</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Activer</translation>
        </message>
        <message>
            <source>La boutique sera marquée inactive (non supprimée).</source>
            <translation>La boutique sera marquée inactive (non supprimée).</translation>
        </message>
        <message>
            <source>Désactiver la boutique ?</source>
            <translation>Désactiver la boutique ?</translation>
        </message>
    </context>
    <context>
        <name>ShopFormSheet</name>
        <message>
            <source>Modifier boutique</source>
            <translation>Modifier boutique</translation>
        </message>
        <message>
            <source>Nouvelle boutique</source>
            <translation>Nouvelle boutique</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Paramètres avancés</source>
            <translation>Paramètres avancés</translation>
        </message>
        <message>
            <source>JSON settings (optionnel)</source>
            <translation>JSON settings (optionnel)</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Boutique + Entrepôt</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Code</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Ville</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Code postal</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Pays</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Boutique par défaut</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Mode maintenance — bloque l'accès à la boutique</source>
            <translation>Mode maintenance — bloque l'accès à la boutique</translation>
        </message>
        <message>
            <source>Motif maintenance</source>
            <translation>Motif maintenance</translation>
        </message>
        <message>
            <source>Settings (JSON)</source>
            <translation>Settings (JSON)</translation>
        </message>
        <message>
            <source>{}</source>
            <translation>{}</translation>
        </message>
        <message>
            <source>Paramètres JSON invalides</source>
            <translation>Paramètres JSON invalides</translation>
        </message>
        <message>
            <source>Boutique sans identifiant : modification impossible</source>
            <translation>Boutique sans identifiant : modification impossible</translation>
        </message>
    </context>
    <context>
        <name>ShopsLabels</name>
        <message>
            <source>Maintenance</source>
            <translation>Maintenance</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Boutique + Entrepôt</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Aucun article</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 article</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> articles</translation>
        </message>
        <message>
            <source> u.</source>
            <translation> u.</translation>
        </message>
    </context>
    <context>
        <name>SignupControls</name>
        <message>
            <source>Force du mot de passe</source>
            <translation>Force du mot de passe</translation>
        </message>
        <message>
            <source>Faible</source>
            <translation>Faible</translation>
        </message>
        <message>
            <source>Moyen</source>
            <translation>Moyen</translation>
        </message>
        <message>
            <source>Bon</source>
            <translation>Bon</translation>
        </message>
        <message>
            <source>Excellent</source>
            <translation>Excellent</translation>
        </message>
        <message>
            <source>Sélectionner</source>
            <translation>Sélectionner</translation>
        </message>
        <message>
            <source>Sélectionner un pays</source>
            <translation>Sélectionner un pays</translation>
        </message>
        <message numerus="yes">
            <source>%n pays disponible(s)</source>
            <translation>
                <numerusform>%n pays disponible</numerusform>
                <numerusform>%n pays disponibles</numerusform>
            </translation>
        </message>
        <message>
            <source>Force : %1</source>
            <translation>Force : %1</translation>
        </message>
    </context>
    <context>
        <name>SignupRules</name>
        <message>
            <source>Ce champ est requis</source>
            <translation>Ce champ est requis</translation>
        </message>
        <message>
            <source>Minimum 2 caractères</source>
            <translation>Minimum 2 caractères</translation>
        </message>
        <message>
            <source>Maximum 200 caractères</source>
            <translation>Maximum 200 caractères</translation>
        </message>
        <message>
            <source>Nom déjà utilisé</source>
            <translation>Nom déjà utilisé</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Email invalide</translation>
        </message>
        <message>
            <source>Email déjà utilisé</source>
            <translation>Email déjà utilisé</translation>
        </message>
        <message>
            <source>Cet email est déjà utilisé</source>
            <translation>Cet email est déjà utilisé</translation>
        </message>
        <message>
            <source>Sélectionnez un secteur</source>
            <translation>Sélectionnez un secteur</translation>
        </message>
        <message>
            <source>Sélectionnez une devise</source>
            <translation>Sélectionnez une devise</translation>
        </message>
        <message>
            <source>Maximum 30 caractères</source>
            <translation>Maximum 30 caractères</translation>
        </message>
        <message>
            <source>Valeur déjà utilisée</source>
            <translation>Valeur déjà utilisée</translation>
        </message>
        <message>
            <source>URL invalide</source>
            <translation>URL invalide</translation>
        </message>
        <message>
            <source>Minimum 8 caractères</source>
            <translation>Minimum 8 caractères</translation>
        </message>
        <message>
            <source>Les mots de passe ne correspondent pas</source>
            <translation>Les mots de passe ne correspondent pas</translation>
        </message>
        <message>
            <source>Vous devez accepter les conditions.</source>
            <translation>Vous devez accepter les conditions.</translation>
        </message>
        <message>
            <source>Commerce de détail</source>
            <translation>Commerce de détail</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacie</translation>
        </message>
        <message>
            <source>Services</source>
            <translation>Services</translation>
        </message>
        <message>
            <source>Restauration</source>
            <translation>Restauration</translation>
        </message>
        <message>
            <source>Commerce de gros</source>
            <translation>Commerce de gros</translation>
        </message>
        <message>
            <source>Production</source>
            <translation>Production</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
        <message>
            <source>%1 - Siège</source>
            <translation>%1 - Siège</translation>
        </message>
    </context>
    <context>
        <name>SignupScreen</name>
        <message>
            <source>Entreprise</source>
            <translation>Entreprise</translation>
        </message>
        <message>
            <source>Identité &amp; secteur</source>
            <translation>Identité &amp; secteur</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>Siège social</source>
            <translation>Siège social</translation>
        </message>
        <message>
            <source>Administrateur</source>
            <translation>Administrateur</translation>
        </message>
        <message>
            <source>Compte de connexion</source>
            <translation>Compte de connexion</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Premier point de vente</source>
            <translation>Premier point de vente</translation>
        </message>
        <message>
            <source>Confirmation</source>
            <translation>Confirmation</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Récapitulatif</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Créer un compte</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Déjà un compte ? Se connecter</source>
            <translation>Déjà un compte ? Se connecter</translation>
        </message>
        <message>
            <source>Nom de l'entreprise</source>
            <translation>Nom de l'entreprise</translation>
        </message>
        <message>
            <source>Ma Boutique SARL</source>
            <translation>Ma Boutique SARL</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Raison sociale</translation>
        </message>
        <message>
            <source>Si différente du nom commercial</source>
            <translation>Si différente du nom commercial</translation>
        </message>
        <message>
            <source>Email professionnel</source>
            <translation>Email professionnel</translation>
        </message>
        <message>
            <source>contact@maboutique.fr</source>
            <translation>contact@maboutique.fr</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>+221 77 123 45 67</source>
            <translation>+221 77 123 45 67</translation>
        </message>
        <message>
            <source>Secteur</source>
            <translation>Secteur</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Devise</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Site web</translation>
        </message>
        <message>
            <source>www.maboutique.fr</source>
            <translation>www.maboutique.fr</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>N° SIRET / N° TVA</translation>
        </message>
        <message>
            <source>N° RCS</source>
            <translation>N° RCS</translation>
        </message>
        <message>
            <source>Fuseau horaire</source>
            <translation>Fuseau horaire</translation>
        </message>
        <message>
            <source>Langue</source>
            <translation>Langue</translation>
        </message>
        <message>
            <source>Logo (optionnel)</source>
            <translation>Logo (optionnel)</translation>
        </message>
        <message>
            <source>PNG, JPG, WebP — max. 2 Mo</source>
            <translation>PNG, JPG, WebP — max. 2 Mo</translation>
        </message>
        <message>
            <source>Choisir</source>
            <translation>Choisir</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Rue, numéro, bâtiment</source>
            <translation>Rue, numéro, bâtiment</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Ville</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Code postal</translation>
        </message>
        <message>
            <source>Pays du siège</source>
            <translation>Pays du siège</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>Prénom</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>Email de connexion</source>
            <translation>Email de connexion</translation>
        </message>
        <message>
            <source>Utiliser l'email professionnel</source>
            <translation>Utiliser l'email professionnel</translation>
        </message>
        <message>
            <source>Mot de passe</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>Confirmer le mot de passe</source>
            <translation>Confirmer le mot de passe</translation>
        </message>
        <message>
            <source>Nom de la boutique</source>
            <translation>Nom de la boutique</translation>
        </message>
        <message>
            <source>Siège ou point de vente principal</source>
            <translation>Siège ou point de vente principal</translation>
        </message>
        <message>
            <source>Même adresse que le siège social</source>
            <translation>Même adresse que le siège social</translation>
        </message>
        <message>
            <source>Adresse boutique</source>
            <translation>Adresse boutique</translation>
        </message>
        <message>
            <source>Pays boutique</source>
            <translation>Pays boutique</translation>
        </message>
        <message>
            <source>Valeur déjà utilisée</source>
            <translation>Valeur déjà utilisée</translation>
        </message>
        <message>
            <source>Cet email est déjà utilisé</source>
            <translation>Cet email est déjà utilisé</translation>
        </message>
        <message>
            <source>Veuillez corriger les champs signalés.</source>
            <translation>Veuillez corriger les champs signalés.</translation>
        </message>
        <message>
            <source>Email non disponible</source>
            <translation>Email non disponible</translation>
        </message>
        <message>
            <source>Nom déjà utilisé</source>
            <translation>Nom déjà utilisé</translation>
        </message>
        <message>
            <source>Inscription réussie ! Connectez-vous avec votre email.</source>
            <translation>Inscription réussie ! Connectez-vous avec votre email.</translation>
        </message>
        <message>
            <source>Logo max. 2 Mo</source>
            <translation>Logo max. 2 Mo</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le lien</source>
            <translation>Impossible d'ouvrir le lien</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>✓ Ajouté</source>
            <translation>✓ Ajouté</translation>
        </message>
        <message>
            <source>Créer mon compte</source>
            <translation>Créer mon compte</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continuer</translation>
        </message>
        <message>
            <source>CGU</source>
            <translation>CGU</translation>
        </message>
        <message>
            <source>confidentialité</source>
            <translation>confidentialité</translation>
        </message>
        <message>
            <source>Erreur lors de l'inscription</source>
            <translation>Erreur lors de l'inscription</translation>
        </message>
        <message>
            <source>Étape %1/%2  ·  %3</source>
            <translation>Étape %1/%2  ·  %3</translation>
        </message>
        <message>
            <source>J'accepte les %1 et la %2</source>
            <translation>J'accepte les %1 et la %2</translation>
        </message>
    </context>
    <context>
        <name>StandInPages</name>
        <message>
            <source>Cette section arrive bientôt.</source>
            <translation>Cette section arrive bientôt.</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>StockAdjustSheet</name>
        <message>
            <source>Mode</source>
            <translation>Mode</translation>
        </message>
        <message>
            <source>Définir</source>
            <translation>Définir</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Retirer</translation>
        </message>
        <message>
            <source>Raison</source>
            <translation>Raison</translation>
        </message>
        <message>
            <source>Précision optionnelle…</source>
            <translation>Précision optionnelle…</translation>
        </message>
        <message>
            <source>Perte</source>
            <translation>Perte</translation>
        </message>
        <message>
            <source>Ajuster le stock</source>
            <translation>Ajuster le stock</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Valider</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Erreur serveur</translation>
        </message>
        <message>
            <source>Stock actuel : %1</source>
            <translation>Stock actuel : %1</translation>
        </message>
        <message>
            <source>Toutes / Global</source>
            <translation>Toutes / Global</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Point de vente</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Quantité</translation>
        </message>
        <message>
            <source>Quantité invalide.</source>
            <translation>Quantité invalide.</translation>
        </message>
        <message>
            <source>Choisissez une raison</source>
            <translation>Choisissez une raison</translation>
        </message>
        <message>
            <source>Note (optionnel)</source>
            <translation>Note (optionnel)</translation>
        </message>
    </context>
    <context>
        <name>StockCountsScreen</name>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Nouvel inventaire</source>
            <translation>Nouvel inventaire</translation>
        </message>
        <message>
            <source>Comptage physique du stock</source>
            <translation>Comptage physique du stock</translation>
        </message>
        <message>
            <source>Démarrer</source>
            <translation>Démarrer</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Toutes les boutiques</source>
            <translation>Toutes les boutiques</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Sélectionner…</translation>
        </message>
        <message>
            <source>Type de comptage</source>
            <translation>Type de comptage</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Inventaire complet</translation>
        </message>
        <message>
            <source>Inventaire tournant</source>
            <translation>Inventaire tournant</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optionnel)</translation>
        </message>
        <message>
            <source>Rechercher un inventaire…</source>
            <translation>Rechercher un inventaire…</translation>
        </message>
        <message>
            <source>Aucun inventaire</source>
            <translation>Aucun inventaire</translation>
        </message>
        <message>
            <source>Inventaires</source>
            <translation>Inventaires</translation>
        </message>
        <message>
            <source>Comptages physiques et écarts de stock.</source>
            <translation>Comptages physiques et écarts de stock.</translation>
        </message>
        <message>
            <source>Sessions d'inventaire</source>
            <translation>Sessions d'inventaire</translation>
        </message>
        <message>
            <source>Inventaire</source>
            <translation>Inventaire</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Rechercher un produit…</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lignes</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>Toutes boutiques</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Terminés</source>
            <translation>Terminés</translation>
        </message>
        <message>
            <source>Sessions</source>
            <translation>Sessions</translation>
        </message>
        <message>
            <source>Filtrés</source>
            <translation>Filtrés</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>Aucune ligne</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Clôturer</source>
            <translation>Clôturer</translation>
        </message>
        <message>
            <source>Inventaire introuvable</source>
            <translation>Inventaire introuvable</translation>
        </message>
        <message>
            <source>Compté</source>
            <translation>Compté</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>SKU %1 • Système: %2</source>
            <translation>SKU %1 • Système: %2</translation>
        </message>
        <message>
            <source>Écarts</source>
            <translation>Écarts</translation>
        </message>
        <message>
            <source> • Date : %1</source>
            <translation> • Date : %1</translation>
        </message>
        <message>
            <source>Quantité comptée manquante ou invalide : %1</source>
            <translation>Quantité comptée manquante ou invalide : %1</translation>
        </message>
        <message>
            <source>Comptages enregistrés</source>
            <translation>Comptages enregistrés</translation>
        </message>
        <message>
            <source>Clôturer l'inventaire ?</source>
            <translation>Clôturer l'inventaire ?</translation>
        </message>
        <message>
            <source>Les quantités comptées remplaceront le stock de la boutique.</source>
            <translation>Les quantités comptées remplaceront le stock de la boutique.</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Inventaire clôturé</source>
            <translation>Inventaire clôturé</translation>
        </message>
    </context>
    <context>
        <name>StockFiltersSheet</name>
        <message>
            <source>Filtres stock</source>
            <translation>Filtres stock</translation>
        </message>
        <message>
            <source>État du stock</source>
            <translation>État du stock</translation>
        </message>
        <message>
            <source>Catégorie &amp; marque</source>
            <translation>Catégorie &amp; marque</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Choisir une catégorie</source>
            <translation>Choisir une catégorie</translation>
        </message>
        <message>
            <source>Toutes les catégories</source>
            <translation>Toutes les catégories</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Choisir une marque</source>
            <translation>Choisir une marque</translation>
        </message>
        <message>
            <source>Toutes les marques</source>
            <translation>Toutes les marques</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Point de vente</translation>
        </message>
        <message>
            <source>Choisir une boutique</source>
            <translation>Choisir une boutique</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>Toutes boutiques</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Affinez votre inventaire</source>
            <translation>Affinez votre inventaire</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>1 filtre actif</source>
            <translation>1 filtre actif</translation>
        </message>
        <message>
            <source>%1 filtres actifs</source>
            <translation>%1 filtres actifs</translation>
        </message>
    </context>
    <context>
        <name>StockInventoryScreen</name>
        <message>
            <source>Périmés</source>
            <translation>Périmés</translation>
        </message>
        <message>
            <source>Aucun enregistrement</source>
            <translation>Aucun enregistrement</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</translation>
        </message>
        <message>
            <source>Imprimer PDF</source>
            <translation>Imprimer PDF</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>Partager PDF</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filtres</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Inventaire complet</translation>
        </message>
        <message>
            <source>Liste imprimable par boutique avec filtres avancés</source>
            <translation>Liste imprimable par boutique avec filtres avancés</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Rechercher un produit…</translation>
        </message>
        <message>
            <source>Lignes de stock</source>
            <translation>Lignes de stock</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Achat</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Vente</translation>
        </message>
        <message>
            <source>Impossible de charger le stock.</source>
            <translation>Impossible de charger le stock.</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Généré le %1</source>
            <translation>Généré le %1</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Qté totale</source>
            <translation>Qté totale</translation>
        </message>
        <message>
            <source>Valorisation</source>
            <translation>Valorisation</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alertes</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Catégorie</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Marque</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>Prix achat</source>
            <translation>Prix achat</translation>
        </message>
        <message>
            <source>Prix vente</source>
            <translation>Prix vente</translation>
        </message>
        <message>
            <source>Impossible d'imprimer l'inventaire</source>
            <translation>Impossible d'imprimer l'inventaire</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Impression lancée</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Partage ou enregistrement ouvert</translation>
        </message>
    </context>
    <context>
        <name>StockLabels</name>
        <message>
            <source>Sous seuil</source>
            <translation>Sous seuil</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>DLC proche</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Périmés</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Bas</source>
            <translation>Bas</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>StockLogisticsScreen</name>
        <message>
            <source>Transferts</source>
            <translation>Transferts</translation>
        </message>
        <message>
            <source>Mouvements inter-boutiques</source>
            <translation>Mouvements inter-boutiques</translation>
        </message>
        <message>
            <source>Inter-boutiques</source>
            <translation>Inter-boutiques</translation>
        </message>
        <message>
            <source>Inventaires</source>
            <translation>Inventaires</translation>
        </message>
        <message>
            <source>Comptages physiques</source>
            <translation>Comptages physiques</translation>
        </message>
        <message>
            <source>Entrepôts</source>
            <translation>Entrepôts</translation>
        </message>
        <message>
            <source>Zones et emplacements</source>
            <translation>Zones et emplacements</translation>
        </message>
        <message>
            <source>Emplacements</source>
            <translation>Emplacements</translation>
        </message>
        <message>
            <source>Réceptions GRN</source>
            <translation>Réceptions GRN</translation>
        </message>
        <message>
            <source>Marchandises reçues</source>
            <translation>Marchandises reçues</translation>
        </message>
        <message>
            <source>Réceptions</source>
            <translation>Réceptions</translation>
        </message>
        <message>
            <source>GRN marchandises</source>
            <translation>GRN marchandises</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Mise en rayon</translation>
        </message>
        <message>
            <source>Rangez les réceptions en emplacements</source>
            <translation>Rangez les réceptions en emplacements</translation>
        </message>
        <message>
            <source>Rangement après GRN</source>
            <translation>Rangement après GRN</translation>
        </message>
        <message>
            <source>Réappro</source>
            <translation>Réappro</translation>
        </message>
        <message>
            <source>Suggestions automatiques</source>
            <translation>Suggestions automatiques</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Suggestions</translation>
        </message>
        <message>
            <source>Planches d’étiquettes</source>
            <translation>Planches d’étiquettes</translation>
        </message>
        <message>
            <source>Générez des grilles A4 prix, codes-barres ou QR</source>
            <translation>Générez des grilles A4 prix, codes-barres ou QR</translation>
        </message>
        <message>
            <source>Étiquettes</source>
            <translation>Étiquettes</translation>
        </message>
        <message>
            <source>Planches PDF</source>
            <translation>Planches PDF</translation>
        </message>
        <message>
            <source>Insights IA</source>
            <translation>Insights IA</translation>
        </message>
        <message>
            <source>Prévisions, rotation stock et suggestions de commande</source>
            <translation>Prévisions, rotation stock et suggestions de commande</translation>
        </message>
        <message>
            <source>Prévisions</source>
            <translation>Prévisions</translation>
        </message>
        <message>
            <source>Bientôt disponible</source>
            <translation>Bientôt disponible</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Logistique</translation>
        </message>
        <message>
            <source>Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.</source>
            <translation>Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.</translation>
        </message>
        <message>
            <source>Modules</source>
            <translation>Modules</translation>
        </message>
        <message>
            <source>Flux</source>
            <translation>Flux</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Choisissez un module</source>
            <translation>Choisissez un module</translation>
        </message>
        <message>
            <source>Modules logistique</source>
            <translation>Modules logistique</translation>
        </message>
    </context>
    <context>
        <name>StockReorderScreen</name>
        <message>
            <source>Rechercher produit, SKU, fournisseur…</source>
            <translation>Rechercher produit, SKU, fournisseur…</translation>
        </message>
        <message>
            <source>Urgents</source>
            <translation>Urgents</translation>
        </message>
        <message>
            <source>Réappro</source>
            <translation>Réappro</translation>
        </message>
        <message>
            <source>Suggestions automatiques</source>
            <translation>Suggestions automatiques</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Suggestions</translation>
        </message>
        <message>
            <source>Recalculer</source>
            <translation>Recalculer</translation>
        </message>
        <message>
            <source>Aucune suggestion — appuyez sur Recalculer</source>
            <translation>Aucune suggestion — appuyez sur Recalculer</translation>
        </message>
        <message>
            <source>Aucune suggestion pour ce filtre</source>
            <translation>Aucune suggestion pour ce filtre</translation>
        </message>
        <message>
            <source>Stock %1 / min %2</source>
            <translation>Stock %1 / min %2</translation>
        </message>
        <message>
            <source>Urgent</source>
            <translation>Urgent</translation>
        </message>
        <message>
            <source>Acceptée</source>
            <translation>Acceptée</translation>
        </message>
        <message>
            <source>Rejetée</source>
            <translation>Rejetée</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfert</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Achat</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Acceptées</source>
            <translation>Acceptées</translation>
        </message>
        <message>
            <source>Rejetées</source>
            <translation>Rejetées</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Tous types</source>
            <translation>Tous types</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transferts</translation>
        </message>
        <message>
            <source>Qté suggérée</source>
            <translation>Qté suggérée</translation>
        </message>
        <message>
            <source>Suggestions mises à jour</source>
            <translation>Suggestions mises à jour</translation>
        </message>
        <message>
            <source>Stock actuel</source>
            <translation>Stock actuel</translation>
        </message>
        <message>
            <source>Seuil min</source>
            <translation>Seuil min</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Depuis</source>
            <translation>Depuis</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Coût estimé</source>
            <translation>Coût estimé</translation>
        </message>
        <message>
            <source>Rejeter</source>
            <translation>Rejeter</translation>
        </message>
        <message>
            <source>Créer transfert</source>
            <translation>Créer transfert</translation>
        </message>
        <message>
            <source>Créer commande</source>
            <translation>Créer commande</translation>
        </message>
        <message>
            <source>Créer un transfert ?</source>
            <translation>Créer un transfert ?</translation>
        </message>
        <message>
            <source>Créer une commande ?</source>
            <translation>Créer une commande ?</translation>
        </message>
        <message>
            <source>Rejeter la suggestion ?</source>
            <translation>Rejeter la suggestion ?</translation>
        </message>
        <message>
            <source>Un transfert de stock sera créé depuis la boutique source.</source>
            <translation>Un transfert de stock sera créé depuis la boutique source.</translation>
        </message>
        <message>
            <source>Une commande fournisseur brouillon sera créée.</source>
            <translation>Une commande fournisseur brouillon sera créée.</translation>
        </message>
        <message>
            <source>Cette suggestion sera marquée comme rejetée.</source>
            <translation>Cette suggestion sera marquée comme rejetée.</translation>
        </message>
        <message>
            <source>Accepter</source>
            <translation>Accepter</translation>
        </message>
        <message>
            <source>Accepté</source>
            <translation>Accepté</translation>
        </message>
        <message>
            <source>Rejeté</source>
            <translation>Rejeté</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
    </context>
    <context>
        <name>StockScreen</name>
        <message>
            <source>Produits</source>
            <translation>Produits</translation>
        </message>
        <message>
            <source>Articles suivis</source>
            <translation>Articles suivis</translation>
        </message>
        <message>
            <source>Qté totale</source>
            <translation>Qté totale</translation>
        </message>
        <message>
            <source>Tous dépôts</source>
            <translation>Tous dépôts</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Sous seuil</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alertes</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Rupture</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Péremption</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>DLC proche</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Périmés</translation>
        </message>
        <message>
            <source>À retirer</source>
            <translation>À retirer</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Cat. %1</source>
            <translation>Cat. %1</translation>
        </message>
        <message>
            <source>Marque: %1</source>
            <translation>Marque: %1</translation>
        </message>
        <message>
            <source>Stock &amp; inventaire</source>
            <translation>Stock &amp; inventaire</translation>
        </message>
        <message>
            <source>Suivi des stocks, alertes et inventaire.</source>
            <translation>Suivi des stocks, alertes et inventaire.</translation>
        </message>
        <message>
            <source>Logistique avancée</source>
            <translation>Logistique avancée</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Inventaire complet</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Nom, SKU, code-barres…</translation>
        </message>
        <message>
            <source>Stock produits</source>
            <translation>Stock produits</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Aucun produit trouvé</translation>
        </message>
        <message>
            <source>Impossible de charger le stock.</source>
            <translation>Impossible de charger le stock.</translation>
        </message>
        <message>
            <source>Ajuster</source>
            <translation>Ajuster</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>1 ligne</source>
            <translation>1 ligne</translation>
        </message>
        <message>
            <source>%1 lignes</source>
            <translation>%1 lignes</translation>
        </message>
    </context>
    <context>
        <name>StockTransferSheets</name>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Rechercher un produit…</translation>
        </message>
        <message>
            <source>Saisissez une quantité supérieure à 0 pour « %1 »</source>
            <translation>Saisissez une quantité supérieure à 0 pour « %1 »</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>Aucun produit trouvé</translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Choisir un produit</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>Nouveau transfert</source>
            <translation>Nouveau transfert</translation>
        </message>
        <message>
            <source>Créer le transfert</source>
            <translation>Créer le transfert</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Création…</translation>
        </message>
        <message>
            <source>Boutique source</source>
            <translation>Boutique source</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>Boutique destination</source>
            <translation>Boutique destination</translation>
        </message>
        <message>
            <source>Destination</source>
            <translation>Destination</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optionnel)</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Entrepôt source (optionnel)</source>
            <translation>Entrepôt source (optionnel)</translation>
        </message>
        <message>
            <source>Entrepôt destination (optionnel)</source>
            <translation>Entrepôt destination (optionnel)</translation>
        </message>
        <message>
            <source>Choisissez 2 boutiques différentes</source>
            <translation>Choisissez 2 boutiques différentes</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>Ajoutez au moins un produit</translation>
        </message>
        <message>
            <source>Mouvement interne</source>
            <translation>Mouvement interne</translation>
        </message>
        <message>
            <source>Rayon ↔ entrepôt (instantané)</source>
            <translation>Rayon ↔ entrepôt (instantané)</translation>
        </message>
        <message>
            <source>Déplacer maintenant</source>
            <translation>Déplacer maintenant</translation>
        </message>
        <message>
            <source>En cours…</source>
            <translation>En cours…</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Rayon (vente directe)</source>
            <translation>Rayon (vente directe)</translation>
        </message>
        <message>
            <source>Depuis</source>
            <translation>Depuis</translation>
        </message>
        <message>
            <source>Emplacement source</source>
            <translation>Emplacement source</translation>
        </message>
        <message>
            <source>Vers</source>
            <translation>Vers</translation>
        </message>
        <message>
            <source>Emplacement destination</source>
            <translation>Emplacement destination</translation>
        </message>
        <message>
            <source>Choisissez une boutique</source>
            <translation>Choisissez une boutique</translation>
        </message>
        <message>
            <source>Source et destination doivent différer</source>
            <translation>Source et destination doivent différer</translation>
        </message>
        <message>
            <source>Mouvement enregistré</source>
            <translation>Mouvement enregistré</translation>
        </message>
    </context>
    <context>
        <name>StockTransfersScreen</name>
        <message>
            <source>Rechercher un transfert…</source>
            <translation>Rechercher un transfert…</translation>
        </message>
        <message>
            <source>Aucun transfert</source>
            <translation>Aucun transfert</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>En transit</source>
            <translation>En transit</translation>
        </message>
        <message>
            <source>Reçus</source>
            <translation>Reçus</translation>
        </message>
        <message>
            <source>↔ Rayon / entrepôt</source>
            <translation>↔ Rayon / entrepôt</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transferts</translation>
        </message>
        <message>
            <source>Mouvements de stock inter-boutiques et entrepôts.</source>
            <translation>Mouvements de stock inter-boutiques et entrepôts.</translation>
        </message>
        <message>
            <source>Mouvements</source>
            <translation>Mouvements</translation>
        </message>
        <message>
            <source>Nouveau transfert</source>
            <translation>Nouveau transfert</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Boutiques</translation>
        </message>
        <message>
            <source>Entrepôts</source>
            <translation>Entrepôts</translation>
        </message>
        <message>
            <source>Au moins 2 boutiques pour un transfert inter-boutiques</source>
            <translation>Au moins 2 boutiques pour un transfert inter-boutiques</translation>
        </message>
        <message>
            <source>Aucune boutique disponible</source>
            <translation>Aucune boutique disponible</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>Aucun article</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfert</translation>
        </message>
        <message>
            <source>Articles transférés</source>
            <translation>Articles transférés</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Marquer reçu</source>
            <translation>Marquer reçu</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Quantité</translation>
        </message>
        <message>
            <source>Créé</source>
            <translation>Créé</translation>
        </message>
        <message>
            <source>Le transfert sera annulé ; aucun stock ne bouge.</source>
            <translation>Le transfert sera annulé ; aucun stock ne bouge.</translation>
        </message>
        <message>
            <source>Annuler le transfert ?</source>
            <translation>Annuler le transfert ?</translation>
        </message>
        <message>
            <source>Annuler le transfert</source>
            <translation>Annuler le transfert</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Articles</translation>
        </message>
        <message>
            <source>Transfert introuvable</source>
            <translation>Transfert introuvable</translation>
        </message>
    </context>
    <context>
        <name>SupplierDetailScreen</name>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>Contact</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>N° TVA</source>
            <translation>N° TVA</translation>
        </message>
        <message>
            <source>Délai paiement</source>
            <translation>Délai paiement</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>Coordonnées</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Le fournisseur sera désactivé sans supprimer l'historique d'achats.</source>
            <translation>Le fournisseur sera désactivé sans supprimer l'historique d'achats.</translation>
        </message>
        <message>
            <source>Désactiver le fournisseur</source>
            <translation>Désactiver le fournisseur</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Désactiver</translation>
        </message>
        <message>
            <source>Derniers achats</source>
            <translation>Derniers achats</translation>
        </message>
        <message>
            <source>Aucun achat enregistré</source>
            <translation>Aucun achat enregistré</translation>
        </message>
        <message>
            <source>Voir tous les achats</source>
            <translation>Voir tous les achats</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
    </context>
    <context>
        <name>SupplierFormSheet</name>
        <message>
            <source>Modifier le fournisseur</source>
            <translation>Modifier le fournisseur</translation>
        </message>
        <message>
            <source>Nouveau fournisseur</source>
            <translation>Nouveau fournisseur</translation>
        </message>
        <message>
            <source>Tous les champs BD : identité, contact, adresse, fiscal, conditions</source>
            <translation>Tous les champs BD : identité, contact, adresse, fiscal, conditions</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer le fournisseur</source>
            <translation>Créer le fournisseur</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Conditions &amp; notes</source>
            <translation>Conditions &amp; notes</translation>
        </message>
        <message>
            <source>Fiscal, délais, devise, remarques</source>
            <translation>Fiscal, délais, devise, remarques</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Nom *</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Raison sociale</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Code référence</source>
            <translation>Code référence</translation>
        </message>
        <message>
            <source>Fournisseur actif</source>
            <translation>Fournisseur actif</translation>
        </message>
        <message>
            <source>Personne contact</source>
            <translation>Personne contact</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>Ville</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Code postal</translation>
        </message>
        <message>
            <source>— Aucun —</source>
            <translation>— Aucun —</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Pays</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Sélectionner…</translation>
        </message>
        <message>
            <source>N° TVA / fiscal</source>
            <translation>N° TVA / fiscal</translation>
        </message>
        <message>
            <source>Délai paiement (jours)</source>
            <translation>Délai paiement (jours)</translation>
        </message>
        <message>
            <source>30</source>
            <translation>30</translation>
        </message>
        <message>
            <source>Par défaut entreprise</source>
            <translation>Par défaut entreprise</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Devise</translation>
        </message>
        <message>
            <source>Notes internes</source>
            <translation>Notes internes</translation>
        </message>
    </context>
    <context>
        <name>SupplierInvoicesScreen</name>
        <message>
            <source>Détail</source>
            <translation>Détail</translation>
        </message>
        <message>
            <source>Factures fournisseur</source>
            <translation>Factures fournisseur</translation>
        </message>
        <message>
            <source>Nouvelle facture fournisseur</source>
            <translation>Nouvelle facture fournisseur</translation>
        </message>
        <message>
            <source>Dettes, échéances et suivi des paiements</source>
            <translation>Dettes, échéances et suivi des paiements</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Fournisseur</translation>
        </message>
        <message>
            <source>Fournisseur, n° et montant requis</source>
            <translation>Fournisseur, n° et montant requis</translation>
        </message>
        <message>
            <source>N° facture</source>
            <translation>N° facture</translation>
        </message>
        <message>
            <source>Date facture</source>
            <translation>Date facture</translation>
        </message>
        <message>
            <source>Montant HT</source>
            <translation>Montant HT</translation>
        </message>
        <message>
            <source>Taxe</source>
            <translation>Taxe</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Échéance</translation>
        </message>
        <message>
            <source>La taxe ne peut pas être négative</source>
            <translation>La taxe ne peut pas être négative</translation>
        </message>
        <message>
            <source>Suivi des dettes fournisseurs, échéances et paiements</source>
            <translation>Suivi des dettes fournisseurs, échéances et paiements</translation>
        </message>
        <message>
            <source>Rechercher numéro ou fournisseur…</source>
            <translation>Rechercher numéro ou fournisseur…</translation>
        </message>
        <message>
            <source>Aucune facture fournisseur</source>
            <translation>Aucune facture fournisseur</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partiel</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Payée</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>En retard</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Factures</source>
            <translation>Factures</translation>
        </message>
        <message>
            <source>Total dû</source>
            <translation>Total dû</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Payé</translation>
        </message>
        <message>
            <source>Reste</source>
            <translation>Reste</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Reste dû</translation>
        </message>
        <message>
            <source>Rechercher un fournisseur…</source>
            <translation>Rechercher un fournisseur…</translation>
        </message>
        <message>
            <source>Choisir un fournisseur</source>
            <translation>Choisir un fournisseur</translation>
        </message>
        <message>
            <source>Aucun fournisseur trouvé</source>
            <translation>Aucun fournisseur trouvé</translation>
        </message>
        <message>
            <source>Sélectionner un fournisseur</source>
            <translation>Sélectionner un fournisseur</translation>
        </message>
        <message>
            <source>Aucun fournisseur — créez-en un d’abord</source>
            <translation>Aucun fournisseur — créez-en un d’abord</translation>
        </message>
    </context>
    <context>
        <name>SuppliersLabels</name>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Avec email</source>
            <translation>Avec email</translation>
        </message>
        <message>
            <source>Sans email</source>
            <translation>Sans email</translation>
        </message>
        <message>
            <source>Avec téléphone</source>
            <translation>Avec téléphone</translation>
        </message>
        <message>
            <source>Sans téléphone</source>
            <translation>Sans téléphone</translation>
        </message>
    </context>
    <context>
        <name>SuppliersScreen</name>
        <message>
            <source>Fournisseurs</source>
            <translation>Fournisseurs</translation>
        </message>
        <message>
            <source>Gestion des partenaires, contacts et historique d'achats.</source>
            <translation>Gestion des partenaires, contacts et historique d'achats.</translation>
        </message>
        <message>
            <source>Nom, code, email, téléphone…</source>
            <translation>Nom, code, email, téléphone…</translation>
        </message>
        <message>
            <source>Liste fournisseurs</source>
            <translation>Liste fournisseurs</translation>
        </message>
        <message>
            <source>Aucun fournisseur trouvé</source>
            <translation>Aucun fournisseur trouvé</translation>
        </message>
        <message>
            <source>Impossible de charger les fournisseurs.</source>
            <translation>Impossible de charger les fournisseurs.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Actifs</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>Contact</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Achats</translation>
        </message>
        <message>
            <source>Factures fournisseur</source>
            <translation>Factures fournisseur</translation>
        </message>
        <message>
            <source>1 achat</source>
            <translation>1 achat</translation>
        </message>
        <message>
            <source>%1 achats</source>
            <translation>%1 achats</translation>
        </message>
        <message>
            <source>Filtres fournisseurs</source>
            <translation>Filtres fournisseurs</translation>
        </message>
    </context>
    <context>
        <name>SupportLabels</name>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Ouvert</source>
            <translation>Ouvert</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Résolu</source>
            <translation>Résolu</translation>
        </message>
        <message>
            <source>Fermé</source>
            <translation>Fermé</translation>
        </message>
        <message>
            <source>Basse</source>
            <translation>Basse</translation>
        </message>
        <message>
            <source>Moyenne</source>
            <translation>Moyenne</translation>
        </message>
        <message>
            <source>Haute</source>
            <translation>Haute</translation>
        </message>
        <message>
            <source>Urgente</source>
            <translation>Urgente</translation>
        </message>
    </context>
    <context>
        <name>SupportScreen</name>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Priorité</source>
            <translation>Priorité</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Tickets, échanges et suivi.</source>
            <translation>Tickets, échanges et suivi.</translation>
        </message>
        <message>
            <source>Sujet, numéro de ticket…</source>
            <translation>Sujet, numéro de ticket…</translation>
        </message>
        <message>
            <source>Ouverts</source>
            <translation>Ouverts</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Résolus</source>
            <translation>Résolus</translation>
        </message>
        <message>
            <source>Aucun ticket</source>
            <translation>Aucun ticket</translation>
        </message>
        <message>
            <source>Impossible de charger le support.</source>
            <translation>Impossible de charger le support.</translation>
        </message>
        <message>
            <source>Tickets</source>
            <translation>Tickets</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Nouveau ticket</source>
            <translation>Nouveau ticket</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Urgents</source>
            <translation>Urgents</translation>
        </message>
        <message>
            <source>Export tickets PDF</source>
            <translation>Export tickets PDF</translation>
        </message>
        <message>
            <source>Export messages PDF</source>
            <translation>Export messages PDF</translation>
        </message>
        <message>
            <source>Résolvez la plupart des questions avant d'ouvrir un ticket.</source>
            <translation>Résolvez la plupart des questions avant d'ouvrir un ticket.</translation>
        </message>
        <message>
            <source>%1 ticket(s)</source>
            <translation>%1 ticket(s)</translation>
        </message>
    </context>
    <context>
        <name>SupportTicketDetailScreen</name>
        <message>
            <source>Écrire un message…</source>
            <translation>Écrire un message…</translation>
        </message>
        <message>
            <source>Résoudre</source>
            <translation>Résoudre</translation>
        </message>
        <message>
            <source>Aucun message</source>
            <translation>Aucun message</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Envoyer</translation>
        </message>
        <message>
            <source>Ticket introuvable</source>
            <translation>Ticket introuvable</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>En cours</translation>
        </message>
        <message>
            <source>Ticket</source>
            <translation>Ticket</translation>
        </message>
    </context>
    <context>
        <name>SupportTicketFormSheet</name>
        <message>
            <source>Modifier ticket</source>
            <translation>Modifier ticket</translation>
        </message>
        <message>
            <source>Nouveau ticket</source>
            <translation>Nouveau ticket</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Créer le ticket</source>
            <translation>Créer le ticket</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Erreur serveur</translation>
        </message>
        <message>
            <source>Sujet</source>
            <translation>Sujet</translation>
        </message>
        <message>
            <source>Sujet requis</source>
            <translation>Sujet requis</translation>
        </message>
        <message>
            <source>Basse</source>
            <translation>Basse</translation>
        </message>
        <message>
            <source>Moyenne</source>
            <translation>Moyenne</translation>
        </message>
        <message>
            <source>Haute</source>
            <translation>Haute</translation>
        </message>
        <message>
            <source>Urgente</source>
            <translation>Urgente</translation>
        </message>
        <message>
            <source>Priorité</source>
            <translation>Priorité</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Décrivez votre demande…</source>
            <translation>Décrivez votre demande…</translation>
        </message>
        <message>
            <source>Message requis</source>
            <translation>Message requis</translation>
        </message>
    </context>
    <context>
        <name>SyncLogsScreen</name>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Appareil POS</source>
            <translation>Appareil POS</translation>
        </message>
        <message>
            <source> enreg.</source>
            <translation> enreg.</translation>
        </message>
        <message>
            <source>Relancer</source>
            <translation>Relancer</translation>
        </message>
        <message>
            <source>Sync offline POS</source>
            <translation>Sync offline POS</translation>
        </message>
        <message>
            <source>Journal des synchronisations</source>
            <translation>Journal des synchronisations</translation>
        </message>
        <message>
            <source>Aucune synchronisation</source>
            <translation>Aucune synchronisation</translation>
        </message>
        <message>
            <source>Sync maintenant</source>
            <translation>Sync maintenant</translation>
        </message>
        <message>
            <source>Entrées</source>
            <translation>Entrées</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Sync OK</source>
            <translation>Sync OK</translation>
        </message>
        <message>
            <source>Relancé</source>
            <translation>Relancé</translation>
        </message>
    </context>
    <context>
        <name>ThermalPrinterService</name>
        <message>
            <source>Aucune imprimante thermique configurée</source>
            <translation>Aucune imprimante thermique configurée</translation>
        </message>
        <message>
            <source>Erreur impression thermique ESC/POS</source>
            <translation>Erreur impression thermique ESC/POS</translation>
        </message>
        <message>
            <source>Article test</source>
            <translation>Article test</translation>
        </message>
        <message>
            <source>Test imprimante thermique</source>
            <translation>Test imprimante thermique</translation>
        </message>
        <message>
            <source>Impression ESC/POS OK</source>
            <translation>Impression ESC/POS OK</translation>
        </message>
        <message>
            <source>Imprimante réseau injoignable. Vérifiez l'IP et le port %1.</source>
            <translation>Imprimante réseau injoignable. Vérifiez l'IP et le port %1.</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qté</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
    </context>
    <context>
        <name>ThermalPrinterSettingsSheet</name>
        <message>
            <source>Imprimante enregistrée</source>
            <translation>Imprimante enregistrée</translation>
        </message>
        <message>
            <source>Sélectionnez une imprimante dans la liste après le scan</source>
            <translation>Sélectionnez une imprimante dans la liste après le scan</translation>
        </message>
        <message>
            <source>Saisissez l'adresse IP de l'imprimante WiFi</source>
            <translation>Saisissez l'adresse IP de l'imprimante WiFi</translation>
        </message>
        <message>
            <source>Imprimante thermique</source>
            <translation>Imprimante thermique</translation>
        </message>
        <message>
            <source>Windows : imprimantes Bluetooth appairées dans Paramètres système, puis scan ici.</source>
            <translation>Windows : imprimantes Bluetooth appairées dans Paramètres système, puis scan ici.</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>Adresse IP</translation>
        </message>
        <message>
            <source>Port RAW (ESC/POS)</source>
            <translation>Port RAW (ESC/POS)</translation>
        </message>
        <message>
            <source>Imprimer un ticket test</source>
            <translation>Imprimer un ticket test</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Bluetooth</source>
            <translation>Bluetooth</translation>
        </message>
        <message>
            <source>WiFi</source>
            <translation>WiFi</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>Système</translation>
        </message>
        <message>
            <source>Lancez un scan pour lister les imprimantes</source>
            <translation>Lancez un scan pour lister les imprimantes</translation>
        </message>
        <message>
            <source>Scan en cours…</source>
            <translation>Scan en cours…</translation>
        </message>
        <message>
            <source>Scanner les imprimantes</source>
            <translation>Scanner les imprimantes</translation>
        </message>
        <message>
            <source>Ticket test envoyé à l'imprimante</source>
            <translation>Ticket test envoyé à l'imprimante</translation>
        </message>
        <message>
            <source>Échec du test d'impression</source>
            <translation>Échec du test d'impression</translation>
        </message>
        <message>
            <source>Papier : %1 mm</source>
            <translation>Papier : %1 mm</translation>
        </message>
        <message>
            <source>ESC/POS 58 / 80 mm — réseau, Bluetooth ou boîte de dialogue d'impression de l'ordinateur.</source>
            <translation>ESC/POS 58 / 80 mm — réseau, Bluetooth ou boîte de dialogue d'impression de l'ordinateur.</translation>
        </message>
        <message>
            <source>Imprimante réseau (port 9100 par défaut). Saisissez l'IP et le port imprimés sur le ticket de test de l'imprimante.</source>
            <translation>Imprimante réseau (port 9100 par défaut). Saisissez l'IP et le port imprimés sur le ticket de test de l'imprimante.</translation>
        </message>
        <message>
            <source>Utilise la boîte de dialogue d'impression de l'ordinateur et ses imprimantes installées. Choisissez cette option si vous n'avez pas d'imprimante ESC/POS directe.</source>
            <translation>Utilise la boîte de dialogue d'impression de l'ordinateur et ses imprimantes installées. Choisissez cette option si vous n'avez pas d'imprimante ESC/POS directe.</translation>
        </message>
        <message>
            <source>Autorisez le Bluetooth dans les paramètres de l'ordinateur, puis relancez le scan.</source>
            <translation>Autorisez le Bluetooth dans les paramètres de l'ordinateur, puis relancez le scan.</translation>
        </message>
        <message>
            <source>Adresse IP ou nom d'hôte invalide</source>
            <translation>Adresse IP ou nom d'hôte invalide</translation>
        </message>
        <message>
            <source>Largeur du papier (mm)</source>
            <translation>Largeur du papier (mm)</translation>
        </message>
    </context>
    <context>
        <name>ThermalReceiptPreview</name>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Chargement du ticket…</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Impossible de charger le reçu.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>Format A4</translation>
        </message>
        <message>
            <source>Format thermique %1 mm</source>
            <translation>Format thermique %1 mm</translation>
        </message>
    </context>
    <context>
        <name>TileGrid</name>
        <message>
            <source>Ouvrir</source>
            <translation>Ouvrir</translation>
        </message>
    </context>
    <context>
        <name>TutorialVideoSection</name>
        <message>
            <source>TUTORIEL</source>
            <translation>TUTORIEL</translation>
        </message>
        <message>
            <source>Vidéo tutoriel Corvanta</source>
            <translation>Vidéo tutoriel Corvanta</translation>
        </message>
        <message>
            <source>Appuyez pour lire sur YouTube</source>
            <translation>Appuyez pour lire sur YouTube</translation>
        </message>
        <message>
            <source>Lire le tutoriel</source>
            <translation>Lire le tutoriel</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir la vidéo tutoriel</source>
            <translation>Impossible d'ouvrir la vidéo tutoriel</translation>
        </message>
    </context>
    <context>
        <name>UnresolvedWrites</name>
        <message>
            <source>L'opération précédente a bien été enregistrée.</source>
            <translation>L'opération précédente a bien été enregistrée.</translation>
        </message>
    </context>
    <context>
        <name>WarehousesScreen</name>
        <message>
            <source>Entrepôts</source>
            <translation>Entrepôts</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Références</source>
            <translation>Références</translation>
        </message>
        <message>
            <source>Unités stock</source>
            <translation>Unités stock</translation>
        </message>
        <message>
            <source>Sans boutique</source>
            <translation>Sans boutique</translation>
        </message>
        <message>
            <source>%1 u.</source>
            <translation>%1 u.</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>Tous</translation>
        </message>
        <message>
            <source>Central</source>
            <translation>Central</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Local</translation>
        </message>
        <message>
            <source>Externe</source>
            <translation>Externe</translation>
        </message>
        <message>
            <source>Transit</source>
            <translation>Transit</translation>
        </message>
        <message>
            <source>Nouvel entrepôt</source>
            <translation>Nouvel entrepôt</translation>
        </message>
        <message>
            <source>Zones de stockage et emplacements</source>
            <translation>Zones de stockage et emplacements</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Le nom est obligatoire</translation>
        </message>
        <message>
            <source>Code interne</source>
            <translation>Code interne</translation>
        </message>
        <message>
            <source>WH-01</source>
            <translation>WH-01</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Sélectionner…</translation>
        </message>
        <message>
            <source>Boutique liée (optionnel)</source>
            <translation>Boutique liée (optionnel)</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— Aucune —</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Adresse</translation>
        </message>
        <message>
            <source>Rechercher un entrepôt…</source>
            <translation>Rechercher un entrepôt…</translation>
        </message>
        <message>
            <source>Aucun entrepôt</source>
            <translation>Aucun entrepôt</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>Aucun résultat</translation>
        </message>
        <message>
            <source>Stockage logistique, emplacements et niveaux de stock.</source>
            <translation>Stockage logistique, emplacements et niveaux de stock.</translation>
        </message>
        <message>
            <source>Vos entrepôts</source>
            <translation>Vos entrepôts</translation>
        </message>
        <message>
            <source>Emplacements</source>
            <translation>Emplacements</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Entrepôt</translation>
        </message>
        <message>
            <source>Emplacement</source>
            <translation>Emplacement</translation>
        </message>
        <message>
            <source>Modifier emplacement</source>
            <translation>Modifier emplacement</translation>
        </message>
        <message>
            <source>Nouvel emplacement</source>
            <translation>Nouvel emplacement</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Code</translation>
        </message>
        <message>
            <source>A-03</source>
            <translation>A-03</translation>
        </message>
        <message>
            <source>Le code est obligatoire</source>
            <translation>Le code est obligatoire</translation>
        </message>
        <message>
            <source>Allée A étagère 3</source>
            <translation>Allée A étagère 3</translation>
        </message>
        <message>
            <source>Zone</source>
            <translation>Zone</translation>
        </message>
        <message>
            <source>Sec, Réfrigéré…</source>
            <translation>Sec, Réfrigéré…</translation>
        </message>
        <message>
            <source>Emplacement actif</source>
            <translation>Emplacement actif</translation>
        </message>
        <message>
            <source>Modifier entrepôt</source>
            <translation>Modifier entrepôt</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Boutique</translation>
        </message>
        <message>
            <source>Entrepôt actif</source>
            <translation>Entrepôt actif</translation>
        </message>
        <message>
            <source>%1 emplacements</source>
            <translation>%1 emplacements</translation>
        </message>
        <message>
            <source>%1 refs</source>
            <translation>%1 refs</translation>
        </message>
        <message>
            <source>Allée, étagère, zone</source>
            <translation>Allée, étagère, zone</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Produit</translation>
        </message>
        <message>
            <source>Aucun emplacement</source>
            <translation>Aucun emplacement</translation>
        </message>
        <message>
            <source>Aucun stock enregistré dans cet entrepôt</source>
            <translation>Aucun stock enregistré dans cet entrepôt</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Entrepôt introuvable</source>
            <translation>Entrepôt introuvable</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Statut</translation>
        </message>
        <message>
            <source>Type d'entrepôt</source>
            <translation>Type d'entrepôt</translation>
        </message>
    </context>
    <context>
        <name>WebhooksScreen</name>
        <message>
            <source>Nouveau webhook</source>
            <translation>Nouveau webhook</translation>
        </message>
        <message>
            <source>URL HTTPS + événements à recevoir</source>
            <translation>URL HTTPS + événements à recevoir</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>URL HTTPS</source>
            <translation>URL HTTPS</translation>
        </message>
        <message>
            <source>https://exemple.com/webhooks/corvanta</source>
            <translation>https://exemple.com/webhooks/corvanta</translation>
        </message>
        <message>
            <source>URL HTTPS requise</source>
            <translation>URL HTTPS requise</translation>
        </message>
        <message>
            <source>Adresse https:// avec un nom d'hôte requise</source>
            <translation>Adresse https:// avec un nom d'hôte requise</translation>
        </message>
        <message>
            <source>Événements</source>
            <translation>Événements</translation>
        </message>
        <message>
            <source>Webhooks</source>
            <translation>Webhooks</translation>
        </message>
        <message>
            <source>Notifications HTTP signées (HMAC)</source>
            <translation>Notifications HTTP signées (HMAC)</translation>
        </message>
        <message>
            <source>Aucun webhook</source>
            <translation>Aucun webhook</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <source>Endpoints</source>
            <translation>Endpoints</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Actifs</translation>
        </message>
        <message>
            <source>Livrés</source>
            <translation>Livrés</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Vente créée</source>
            <translation>Vente créée</translation>
        </message>
        <message>
            <source>Vente mise à jour</source>
            <translation>Vente mise à jour</translation>
        </message>
        <message>
            <source>Produit mis à jour</source>
            <translation>Produit mis à jour</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Stock bas</translation>
        </message>
        <message>
            <source>Client créé</source>
            <translation>Client créé</translation>
        </message>
        <message>
            <source>Aucune livraison</source>
            <translation>Aucune livraison</translation>
        </message>
        <message>
            <source>Secret de signature (copiez-le) :

</source>
            <translation>Secret de signature (copiez-le) :

</translation>
        </message>
        <message>
            <source>Webhook créé</source>
            <translation>Webhook créé</translation>
        </message>
        <message>
            <source>Webhook créé, mais son secret n'a pas été renvoyé.</source>
            <translation>Webhook créé, mais son secret n'a pas été renvoyé.</translation>
        </message>
        <message>
            <source>%1 événement(s) · HMAC %2 · %3</source>
            <translation>%1 événement(s) · HMAC %2 · %3</translation>
        </message>
        <message>
            <source>Tester (HTTP réel)</source>
            <translation>Tester (HTTP réel)</translation>
        </message>
        <message>
            <source>Activer / Désactiver</source>
            <translation>Activer / Désactiver</translation>
        </message>
        <message>
            <source>Ce webhook et son historique de livraisons seront supprimés.</source>
            <translation>Ce webhook et son historique de livraisons seront supprimés.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Supprimer ?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Supprimé</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Actif</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactif</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Livraisons</source>
            <translation>Livraisons</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>Test manuel</source>
            <translation>Test manuel</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>Logs</translation>
        </message>
    </context>
</TS>
