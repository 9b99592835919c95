<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
    <context>
        <name>A4PrinterSettingsSheet</name>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configure A4 printer (office)</translation>
        </message>
        <message>
            <source>Utilisée pour les tickets A4, factures et rapports du système.</source>
            <translation>Used for A4 receipts, invoices and system reports.</translation>
        </message>
        <message>
            <source>Envoie le PDF vers une imprimante réseau (IP, port 9100). Sinon, le mode Système est utilisé.</source>
            <translation>Sends PDF to a network printer (IP, port 9100). Otherwise, the System mode is used.</translation>
        </message>
        <message>
            <source>Nom de l'imprimante (optionnel)</source>
            <translation>Printer name (optional)</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>IP address</translation>
        </message>
        <message>
            <source>Port RAW (ESC/POS)</source>
            <translation>RAW port (ESC/POS)</translation>
        </message>
        <message>
            <source>Imprimer un ticket test</source>
            <translation>Print test receipt</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>System</translation>
        </message>
        <message>
            <source>WiFi</source>
            <translation>WiFi</translation>
        </message>
        <message>
            <source>Saisissez l'adresse IP de l'imprimante WiFi</source>
            <translation>Enter the WiFi printer IP address</translation>
        </message>
        <message>
            <source>Imprimante enregistrée</source>
            <translation>Printer saved</translation>
        </message>
        <message>
            <source>Ticket test envoyé à l'imprimante</source>
            <translation>Test receipt sent to the printer</translation>
        </message>
        <message>
            <source>Échec du test d'impression</source>
            <translation>Print test failed</translation>
        </message>
        <message>
            <source>Ouvre la boîte de dialogue d'impression de l'ordinateur (imprimante USB, réseau ou Wi-Fi installée).</source>
            <translation>Opens the computer's print dialog (a USB, network or Wi-Fi printer installed on it).</translation>
        </message>
        <message>
            <source>Adresse IP ou nom d'hôte invalide</source>
            <translation>Invalid IP address or host name</translation>
        </message>
    </context>
    <context>
        <name>AccountFormSheet</name>
        <message>
            <source>Code et nom requis</source>
            <translation>Code and name required</translation>
        </message>
        <message>
            <source>Modifier compte</source>
            <translation>Edit account</translation>
        </message>
        <message>
            <source>Nouveau compte</source>
            <translation>New account</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Code *</source>
            <translation>Code *</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Type *</source>
            <translation>Type *</translation>
        </message>
        <message>
            <source>Sous-type</source>
            <translation>Subtype</translation>
        </message>
        <message>
            <source>—</source>
            <translation>—</translation>
        </message>
        <message>
            <source>Compte parent</source>
            <translation>Parent account</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
    </context>
    <context>
        <name>AccountingLabels</name>
        <message>
            <source>Actif</source>
            <translation>Asset</translation>
        </message>
        <message>
            <source>Passif</source>
            <translation>Liability</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Revenue</translation>
        </message>
        <message>
            <source>Charge</source>
            <translation>Expense</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Expenses</translation>
        </message>
        <message>
            <source>Banque</source>
            <translation>Bank</translation>
        </message>
        <message>
            <source>Général</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Ouverture</source>
            <translation>Opening</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Comptabilisé</source>
            <translation>Posted</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Capitaux</source>
            <comment>Equity</comment>
            <translation>Equity</translation>
        </message>
    </context>
    <context>
        <name>AccountingScreen</name>
        <message>
            <source>Nouvelle écriture</source>
            <translation>Journal entry</translation>
        </message>
        <message>
            <source>Nouvelle dépense</source>
            <translation>New expense</translation>
        </message>
        <message>
            <source>Nouveau compte</source>
            <translation>New account</translation>
        </message>
        <message>
            <source>Filtres période</source>
            <translation>Period filters</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Start date (YYYY-MM-DD)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>End date</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Type de journal</source>
            <translation>Journal type</translation>
        </message>
        <message>
            <source>Statut écriture</source>
            <translation>Entry status</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Expense</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>System</translation>
        </message>
        <message>
            <source>Comptabilité</source>
            <translation>Accounting</translation>
        </message>
        <message>
            <source>Journal, dépenses, plan comptable et rapports.</source>
            <translation>Journal, expenses, chart of accounts and reports.</translation>
        </message>
        <message>
            <source>Synthèse</source>
            <translation>Overview</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Journal</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Expenses</translation>
        </message>
        <message>
            <source>Comptes</source>
            <translation>Accounts</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>Trial balance</translation>
        </message>
        <message>
            <source>Aucune écriture</source>
            <translation>No journal entries</translation>
        </message>
        <message>
            <source>Aucune dépense</source>
            <translation>No expenses</translation>
        </message>
        <message>
            <source>Plan comptable vide</source>
            <translation>Chart of accounts is empty</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Create an account</translation>
        </message>
        <message>
            <source>Action</source>
            <translation>Action</translation>
        </message>
        <message>
            <source>Impossible de charger la comptabilité.</source>
            <translation>Unable to load accounting.</translation>
        </message>
        <message>
            <source>Résultat (CA − charges)</source>
            <translation>Result (revenue − expenses)</translation>
        </message>
        <message>
            <source>Paiements fournisseurs</source>
            <translation>Supplier payments</translation>
        </message>
        <message>
            <source>CA ventes</source>
            <translation>Sales revenue</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Collected</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Debts</translation>
        </message>
        <message>
            <source>Résultat</source>
            <translation>Result</translation>
        </message>
        <message>
            <source>Balance des comptes</source>
            <translation>Account trial balance</translation>
        </message>
        <message>
            <source>Soldes clients</source>
            <translation>Customer balances</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le PDF</source>
            <translation>Unable to open PDF</translation>
        </message>
        <message>
            <source>Créez d'abord des comptes dans le plan comptable</source>
            <translation>Create accounts in the chart of accounts first</translation>
        </message>
    </context>
    <context>
        <name>ActivityDetailSheet</name>
        <message>
            <source>Succès</source>
            <translation>Success</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Failure</translation>
        </message>
        <message>
            <source>Utilisateur</source>
            <translation>User</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>IP address</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Model</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Navigateur</source>
            <translation>Browser</translation>
        </message>
        <message>
            <source>Métadonnées</source>
            <translation>Metadata</translation>
        </message>
        <message>
            <source>Anciennes valeurs</source>
            <translation>Previous values</translation>
        </message>
    </context>
    <context>
        <name>ActivityLabels</name>
        <message>
            <source>Visite de page</source>
            <translation>Page view</translation>
        </message>
        <message>
            <source>Connexion</source>
            <translation>Sign-in</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Sign-out</translation>
        </message>
        <message>
            <source>Connexion réussie</source>
            <translation>Sign-in successful</translation>
        </message>
        <message>
            <source>Échec connexion</source>
            <translation>Sign-in failed</translation>
        </message>
        <message>
            <source>Erreur connexion</source>
            <translation>Sign-in error</translation>
        </message>
        <message>
            <source>Inscription entreprise</source>
            <translation>Company registration</translation>
        </message>
        <message>
            <source>Échec inscription</source>
            <translation>Registration failed</translation>
        </message>
        <message>
            <source>Nouvelle inscription</source>
            <translation>New registration</translation>
        </message>
        <message>
            <source>Demande réinitialisation</source>
            <translation>Password reset request</translation>
        </message>
        <message>
            <source>Mot de passe réinitialisé</source>
            <translation>Password reset</translation>
        </message>
        <message>
            <source>Produit créé</source>
            <translation>Product created</translation>
        </message>
        <message>
            <source>Produit modifié</source>
            <translation>Product updated</translation>
        </message>
        <message>
            <source>Produit supprimé</source>
            <translation>Product deleted</translation>
        </message>
        <message>
            <source>Client créé</source>
            <translation>Customer created</translation>
        </message>
        <message>
            <source>Client modifié</source>
            <translation>Customer updated</translation>
        </message>
        <message>
            <source>Client supprimé</source>
            <translation>Customer deleted</translation>
        </message>
        <message>
            <source>Paiement client</source>
            <translation>Customer payment</translation>
        </message>
        <message>
            <source>Facture créée</source>
            <translation>Invoice created</translation>
        </message>
        <message>
            <source>Facture modifiée</source>
            <translation>Invoice updated</translation>
        </message>
        <message>
            <source>Facture supprimée</source>
            <translation>Invoice deleted</translation>
        </message>
        <message>
            <source>Paiement facture</source>
            <translation>Invoice payment</translation>
        </message>
        <message>
            <source>Facture depuis vente</source>
            <translation>Invoice from sale</translation>
        </message>
        <message>
            <source>Dépense enregistrée</source>
            <translation>Expense recorded</translation>
        </message>
        <message>
            <source>Écriture comptable</source>
            <translation>Journal entry</translation>
        </message>
        <message>
            <source>Compte créé</source>
            <translation>Account created</translation>
        </message>
        <message>
            <source>Compte modifié</source>
            <translation>Account updated</translation>
        </message>
        <message>
            <source>Employé créé</source>
            <translation>Employee created</translation>
        </message>
        <message>
            <source>Employé modifié</source>
            <translation>Employee updated</translation>
        </message>
        <message>
            <source>Employé supprimé</source>
            <translation>Employee deleted</translation>
        </message>
        <message>
            <source>Employé activé/désactivé</source>
            <translation>Employee enabled/disabled</translation>
        </message>
        <message>
            <source>Boutique créée</source>
            <translation>Shop created</translation>
        </message>
        <message>
            <source>Boutique modifiée</source>
            <translation>Shop updated</translation>
        </message>
        <message>
            <source>Boutique supprimée</source>
            <translation>Shop deleted</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Default shop</translation>
        </message>
        <message>
            <source>Maintenance boutique</source>
            <translation>Shop maintenance</translation>
        </message>
        <message>
            <source>Fournisseur créé</source>
            <translation>Supplier created</translation>
        </message>
        <message>
            <source>Fournisseur modifié</source>
            <translation>Supplier updated</translation>
        </message>
        <message>
            <source>Fournisseur supprimé</source>
            <translation>Supplier deleted</translation>
        </message>
        <message>
            <source>Ajustement stock</source>
            <translation>Stock adjustment</translation>
        </message>
        <message>
            <source>Alerte acquittée</source>
            <translation>Alert acknowledged</translation>
        </message>
        <message>
            <source>Recherche globale</source>
            <translation>Global search</translation>
        </message>
        <message>
            <source>Ticket support créé</source>
            <translation>Support ticket created</translation>
        </message>
        <message>
            <source>Ticket support modifié</source>
            <translation>Support ticket updated</translation>
        </message>
        <message>
            <source>Statut ticket</source>
            <translation>Ticket status</translation>
        </message>
        <message>
            <source>Message support</source>
            <translation>Support message</translation>
        </message>
        <message>
            <source>Notification lue</source>
            <translation>Notification read</translation>
        </message>
        <message>
            <source>Notifications lues</source>
            <translation>All notifications read</translation>
        </message>
        <message>
            <source>Export journal PDF</source>
            <translation>Activity log PDF export</translation>
        </message>
        <message>
            <source>Rapport généré</source>
            <translation>Report generated</translation>
        </message>
        <message>
            <source>Export comptabilité</source>
            <translation>Accounting export</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Security</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activity</translation>
        </message>
        <message>
            <source>Page : </source>
            <translation>Page: </translation>
        </message>
        <message>
            <source>Recherche : </source>
            <translation>Search: </translation>
        </message>
        <message>
            <source>Montant : </source>
            <translation>Amount: </translation>
        </message>
    </context>
    <context>
        <name>ActivityScreen</name>
        <message>
            <source>Succès</source>
            <translation>Success</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Failure</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Activité uniquement</source>
            <translation>Activity only</translation>
        </message>
        <message>
            <source>Sécurité uniquement</source>
            <translation>Security only</translation>
        </message>
        <message>
            <source>Type de journal</source>
            <translation>Journal type</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Start date (YYYY-MM-DD)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>End date</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Activity log</translation>
        </message>
        <message>
            <source>Historique des actions et événements.</source>
            <translation>History of actions and events.</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>Aujourd'hui</source>
            <translation>Today</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activity</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Security</translation>
        </message>
        <message>
            <source>Échecs auth.</source>
            <translation>Auth failures</translation>
        </message>
        <message>
            <source>Action / mot-clé…</source>
            <translation>Action / keyword…</translation>
        </message>
        <message>
            <source>Chargement…</source>
            <translation>Loading…</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Aucune activité enregistrée</source>
            <translation>No activity recorded</translation>
        </message>
        <message>
            <source>Impossible de charger le journal.</source>
            <translation>Unable to load activity log.</translation>
        </message>
        <message>
            <source>Impossible de télécharger le PDF</source>
            <translation>Unable to download the PDF</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Search</translation>
        </message>
    </context>
    <context>
        <name>AdvancedFinanceScreen</name>
        <message>
            <source>Factures fournisseur</source>
            <translation>Supplier invoices</translation>
        </message>
        <message>
            <source>Dettes &amp; échéances</source>
            <translation>Debts &amp; due dates</translation>
        </message>
        <message>
            <source>Paiements fournisseur</source>
            <translation>Supplier payments</translation>
        </message>
        <message>
            <source>Règlements achats</source>
            <translation>Purchase settlements</translation>
        </message>
        <message>
            <source>Modèles facture</source>
            <translation>Invoice templates</translation>
        </message>
        <message>
            <source>PDF personnalisés</source>
            <translation>Custom PDFs</translation>
        </message>
        <message>
            <source>Numérotation</source>
            <translation>Numbering</translation>
        </message>
        <message>
            <source>Séquences légales</source>
            <translation>Legal sequences</translation>
        </message>
        <message>
            <source>Taux de change</source>
            <translation>Exchange rates</translation>
        </message>
        <message>
            <source>Conversion multi-devises</source>
            <translation>Multi-currency conversion</translation>
        </message>
        <message>
            <source>Rapprochement</source>
            <translation>Reconciliation</translation>
        </message>
        <message>
            <source>Matching bancaire</source>
            <translation>Bank matching</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Integrations</translation>
        </message>
        <message>
            <source>Shopify, WooCommerce…</source>
            <translation>Shopify, WooCommerce…</translation>
        </message>
        <message>
            <source>Bientôt disponible</source>
            <translation>Coming soon</translation>
        </message>
        <message>
            <source>Finance avancée</source>
            <translation>Advanced finance</translation>
        </message>
        <message>
            <source>Modèles, numérotation, devises, rapprochement et intégrations</source>
            <translation>Templates, numbering, currencies, reconciliation and integrations</translation>
        </message>
        <message>
            <source>Facturation &amp; fournisseurs</source>
            <translation>Billing &amp; suppliers</translation>
        </message>
        <message>
            <source>Trésorerie &amp; connecteurs</source>
            <translation>Treasury &amp; connectors</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Quick access</translation>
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
            <translation>Forecasts</translation>
        </message>
        <message>
            <source>Rotation</source>
            <comment>Turnover</comment>
            <translation>Turnover</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Search a product…</translation>
        </message>
        <message>
            <source>Aucune donnée — lancez un recalcul</source>
            <translation>No data — run a recalculation</translation>
        </message>
        <message>
            <source>Insights IA</source>
            <translation>AI insights</translation>
        </message>
        <message>
            <source>Prévisions, rotation stock et suggestions de commande</source>
            <translation>Forecasts, stock rotation and order suggestions</translation>
        </message>
        <message>
            <source>Recalculer</source>
            <translation>Recalculate</translation>
        </message>
        <message>
            <source>Échec du recalcul</source>
            <translation>Recalculation failed</translation>
        </message>
        <message>
            <source>Insights recalculés</source>
            <translation>Insights recalculated</translation>
        </message>
        <message>
            <source>Traiter la suggestion</source>
            <translation>Handle suggestion</translation>
        </message>
        <message>
            <source>Rejeter</source>
            <translation>Reject</translation>
        </message>
        <message>
            <source>Accepter</source>
            <translation>Accept</translation>
        </message>
        <message>
            <source>qté </source>
            <translation>qty </translation>
        </message>
    </context>
    <context>
        <name>AiSettingsScreen</name>
        <message>
            <source>API IA</source>
            <translation>AI API</translation>
        </message>
        <message>
            <source>Vous fournissez l’URL et la clé de votre API IA — Corvanta n’impose aucun fournisseur</source>
            <translation>You provide your AI API URL and key — Corvanta does not force a vendor</translation>
        </message>
        <message>
            <source>Activer l’API externe</source>
            <translation>Enable external API</translation>
        </message>
        <message>
            <source>Sinon, seules les prévisions locales (heuristique) sont utilisées</source>
            <translation>Otherwise only local heuristic forecasts are used</translation>
        </message>
        <message>
            <source>Recalcul automatique (cron)</source>
            <translation>Automatic refresh (cron)</translation>
        </message>
        <message>
            <source>Appelé par le cron serveur chaque nuit si activé</source>
            <translation>Called by the nightly server cron when enabled</translation>
        </message>
        <message>
            <source>Webhook JSON</source>
            <translation>JSON webhook</translation>
        </message>
        <message>
            <source>OpenAI-compatible</source>
            <translation>OpenAI-compatible</translation>
        </message>
        <message>
            <source>Effacer la clé</source>
            <translation>Clear key</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>None</translation>
        </message>
        <message>
            <source>Modèle</source>
            <translation>Model</translation>
        </message>
        <message>
            <source>Copier un exemple JSON</source>
            <translation>Copy sample JSON</translation>
        </message>
        <message>
            <source>Exemple copié</source>
            <translation>Sample copied</translation>
        </message>
        <message>
            <source>POST JSON avec products[]. Votre API doit renvoyer forecasts[] et suggestions[]. En cas d’échec, Corvanta garde l’heuristique locale.</source>
            <translation>POST JSON with products[]. Your API must return forecasts[] and suggestions[]. On failure, Corvanta keeps the local heuristic.</translation>
        </message>
        <message>
            <source>Contrat de réponse (webhook)</source>
            <translation>Response contract (webhook)</translation>
        </message>
        <message>
            <source>Tester</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Mode d’appel</source>
            <translation>Call mode</translation>
        </message>
        <message>
            <source>URL de votre API</source>
            <translation>Your API URL</translation>
        </message>
        <message>
            <source>Clé API</source>
            <translation>API key</translation>
        </message>
        <message>
            <source>Authentification</source>
            <translation>Authentication</translation>
        </message>
        <message>
            <source>Laisser vide pour conserver la clé actuelle</source>
            <translation>Leave blank to keep the current key</translation>
        </message>
        <message>
            <source>Configuration enregistrée</source>
            <translation>Settings saved</translation>
        </message>
        <message>
            <source>API joignable</source>
            <translation>API reachable</translation>
        </message>
        <message>
            <source>Test API échoué</source>
            <translation>API test failed</translation>
        </message>
    </context>
    <context>
        <name>AlertCards</name>
        <message>
            <source>Qté : 0 • Rupture</source>
            <translation>Qty: 0 · Out of stock</translation>
        </message>
        <message>
            <source>Qté : %1 • Seuil : %2</source>
            <translation>Qty: %1 · Threshold: %2</translation>
        </message>
        <message>
            <source> • Expire le %1</source>
            <translation> · Expires %1</translation>
        </message>
        <message>
            <source>%1 j restant(s)</source>
            <translation>%1 day(s) left</translation>
        </message>
        <message>
            <source>1 alerte</source>
            <translation>1 alert</translation>
        </message>
        <message>
            <source> alertes</source>
            <translation> alerts</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Below threshold</translation>
        </message>
        <message>
            <source>Ajuster</source>
            <translation>Adjust</translation>
        </message>
        <message>
            <source>Marquer</source>
            <translation>Mark</translation>
        </message>
    </context>
    <context>
        <name>AlertsScreen</name>
        <message>
            <source>Sous le seuil</source>
            <translation>Below threshold</translation>
        </message>
        <message>
            <source>Aucune alerte de seuil.</source>
            <translation>No threshold alerts.</translation>
        </message>
        <message>
            <source>Ruptures</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Aucune rupture.</source>
            <translation>No out-of-stock items.</translation>
        </message>
        <message>
            <source>Péremption proche</source>
            <translation>Expiry soon</translation>
        </message>
        <message>
            <source>Aucune alerte de péremption.</source>
            <translation>No expiry alerts.</translation>
        </message>
        <message>
            <source>Centre d'alertes</source>
            <translation>Alert center</translation>
        </message>
        <message>
            <source>Ruptures, seuils et péremptions.</source>
            <translation>Out of stock, thresholds and expiry.</translation>
        </message>
        <message>
            <source>Journal DLC</source>
            <translation>Journal DLC</translation>
        </message>
        <message>
            <source>Tout vu</source>
            <translation>Mark all seen</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Toutes les alertes ont été enregistrées.</source>
            <translation>All alerts have been recorded.</translation>
        </message>
        <message>
            <source>Cat. %1</source>
            <translation>Cat. %1</translation>
        </message>
        <message>
            <source>Marque: %1</source>
            <translation>Brand: %1</translation>
        </message>
        <message>
            <source>Boutique %1</source>
            <translation>Shop %1</translation>
        </message>
        <message>
            <source>%1 j</source>
            <translation>%1 d</translation>
        </message>
        <message>
            <source>Alerte enregistrée.</source>
            <translation>Alert recorded.</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Name, SKU, barcode…</translation>
        </message>
        <message>
            <source>Type d'alerte</source>
            <translation>Alert type</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Below threshold</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Expiry soon</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Jours (fenêtre péremption)</source>
            <translation>Days (expiry window)</translation>
        </message>
        <message>
            <source>Aucune alerte</source>
            <translation>No alerts</translation>
        </message>
        <message>
            <source>Stock, ruptures et péremptions sont sous contrôle.</source>
            <translation>Stock, out-of-stock and expiry are under control.</translation>
        </message>
        <message>
            <source>Impossible de charger les alertes.</source>
            <translation>Unable to load alerts.</translation>
        </message>
        <message>
            <source>Type, catégorie, marque, boutique, péremption.</source>
            <translation>Type, category, brand, shop, expiry.</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
    </context>
    <context>
        <name>ApiKeysScreen</name>
        <message>
            <source>Nouvelle clé API</source>
            <translation>New API key</translation>
        </message>
        <message>
            <source>Auth serveur-à-serveur (X-Api-Key / Bearer)</source>
            <translation>Server-to-server auth (X-Api-Key / Bearer)</translation>
        </message>
        <message>
            <source>Créer la clé</source>
            <translation>Create key</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>ERP, site web…</source>
            <translation>ERP, website…</translation>
        </message>
        <message>
            <source>Nom requis</source>
            <translation>Name required</translation>
        </message>
        <message>
            <source>Scopes</source>
            <translation>Scopes</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>API keys</translation>
        </message>
        <message>
            <source>Auth X-Api-Key / Bearer · scopes</source>
            <translation>X-Api-Key / Bearer auth · scopes</translation>
        </message>
        <message>
            <source>Aucune clé API</source>
            <translation>No API keys</translation>
        </message>
        <message>
            <source>Nouvelle clé</source>
            <translation>New key</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Clés</source>
            <translation>Keys</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Produits (lecture)</source>
            <translation>Products (read)</translation>
        </message>
        <message>
            <source>Produits (écriture)</source>
            <translation>Products (write)</translation>
        </message>
        <message>
            <source>Clients (lecture)</source>
            <translation>Customers (read)</translation>
        </message>
        <message>
            <source>Clients (écriture)</source>
            <translation>Customers (write)</translation>
        </message>
        <message>
            <source>Ventes (lecture)</source>
            <translation>Sales (read)</translation>
        </message>
        <message>
            <source>Stock (lecture)</source>
            <translation>Stock (read)</translation>
        </message>
        <message>
            <source>Stock (écriture)</source>
            <translation>Stock (write)</translation>
        </message>
        <message>
            <source>Achats (lecture)</source>
            <translation>Purchases (read)</translation>
        </message>
        <message>
            <source>Factures (lecture)</source>
            <translation>Invoices (read)</translation>
        </message>
        <message>
            <source>Clé</source>
            <translation>Key</translation>
        </message>
        <message>
            <source>Révoquée</source>
            <translation>Revoked</translation>
        </message>
        <message>
            <source>Copiez cette clé — elle ne sera plus affichée :

</source>
            <translation>Copy this key — it will not be shown again:

</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Failed</translation>
        </message>
        <message>
            <source>Clé API créée</source>
            <translation>API key created</translation>
        </message>
        <message>
            <source>Clé créée, mais sa valeur n'a pas été renvoyée : révoquez-la si besoin.</source>
            <translation>Key created, but its value was not returned: revoke it if needed.</translation>
        </message>
        <message>
            <source>Révoquer</source>
            <translation>Revoke</translation>
        </message>
        <message>
            <source>Les intégrations utilisant cette clé échoueront immédiatement.</source>
            <translation>Integrations using this key will fail immediately.</translation>
        </message>
        <message>
            <source>Révoquer la clé ?</source>
            <translation>Revoke the key?</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Tester</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>%1•••• · Dernier usage %2</source>
            <translation>%1•••• · Last used %2</translation>
        </message>
    </context>
    <context>
        <name>ApiTexts</name>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Session expirée. Reconnectez-vous.</source>
            <translation>Session expired. Please sign in again.</translation>
        </message>
        <message>
            <source>Session expirée</source>
            <translation>Session expired</translation>
        </message>
        <message>
            <source>Session expirée.</source>
            <translation>Session expired.</translation>
        </message>
        <message>
            <source>Session invalide. Reconnectez-vous.</source>
            <translation>Invalid session. Please sign in again.</translation>
        </message>
        <message>
            <source>Réponse invalide</source>
            <translation>Invalid response</translation>
        </message>
        <message>
            <source>Réponse serveur invalide</source>
            <translation>Invalid server response</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Server error</translation>
        </message>
        <message>
            <source>Connexion impossible.</source>
            <translation>Unable to connect.</translation>
        </message>
        <message>
            <source>Connexion impossible. Vérifiez le serveur.</source>
            <translation>Unable to connect. Check the server.</translation>
        </message>
        <message>
            <source>Erreur réseau</source>
            <translation>Network error</translation>
        </message>
        <message>
            <source>Erreur réseau. Réessayez.</source>
            <translation>Network error. Try again.</translation>
        </message>
        <message>
            <source>Réponse vide du serveur (%1)</source>
            <translation>Empty server response (%1)</translation>
        </message>
        <message>
            <source>Erreur serveur (%1)</source>
            <translation>Server error (%1)</translation>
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
            <translation>Web sync</translation>
        </message>
        <message>
            <source>Sécurisé</source>
            <translation>Secure</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Log out</translation>
        </message>
        <message>
            <source>Mon entreprise</source>
            <translation>My company</translation>
        </message>
    </context>
    <context>
        <name>AppHomeScreen</name>
        <message>
            <source>Accès non autorisé pour votre rôle</source>
            <translation>Access not allowed for your role</translation>
        </message>
        <message>
            <source>Accès POS non autorisé pour votre rôle</source>
            <translation>POS access not allowed for your role</translation>
        </message>
        <message>
            <source>Retour Super Admin</source>
            <translation>Back to Super Admin</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Quit</translation>
        </message>
        <message>
            <source>Se déconnecter quand même ?</source>
            <translation>Sign out anyway?</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Log out</translation>
        </message>
    </context>
    <context>
        <name>AppLocalizations</name>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>perso</source>
            <translation>custom</translation>
        </message>
        <message>
            <source>référentiel</source>
            <translation>reference</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>%1 sessions · %2 ouvertes</source>
            <translation>%1 sessions · %2 open</translation>
        </message>
        <message>
            <source>Écart %1</source>
            <translation>Variance %1</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Se déconnecter ?</source>
            <translation>Sign out?</translation>
        </message>
        <message>
            <source>Vous devrez vous reconnecter pour accéder à Corvanta.</source>
            <translation>You will need to sign in again to access Corvanta.</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Log out</translation>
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
            <translation>Sale</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Security</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>System</translation>
        </message>
        <message>
            <source>Non lue</source>
            <translation>Unread</translation>
        </message>
        <message>
            <source>Aucun détail supplémentaire.</source>
            <translation>No additional details.</translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>Enter at least 2 characters</translation>
        </message>
        <message>
            <source>Produits, clients, ventes, SKU…</source>
            <translation>Products, customers, sales, SKU…</translation>
        </message>
        <message>
            <source>Scanner QR</source>
            <translation>Scan QR</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Ticket vente</source>
            <translation>Sale receipt</translation>
        </message>
        <message>
            <source>Accès non autorisé pour votre rôle</source>
            <translation>Access not allowed for your role</translation>
        </message>
        <message>
            <source>Ticket vente </source>
            <translation>Sale receipt </translation>
        </message>
        <message>
            <source>Ticket </source>
            <translation>Receipt </translation>
        </message>
        <message>
            <source>Ticket envoyé à l'imprimante</source>
            <translation>Receipt sent to printer</translation>
        </message>
        <message>
            <source>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</source>
            <translation>Printing unavailable — check printer in Settings &gt; Receipt</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Share or save dialog opened</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter au prochain démarrage.</source>
            <translation>No secure keyring is available on this computer: you will have to sign in again next time.</translation>
        </message>
        <message>
            <source>Saisissez le code reçu par email</source>
            <translation>Enter the code received by email</translation>
        </message>
        <message>
            <source>Code incomplet (6 chiffres)</source>
            <translation>Incomplete code (6 digits)</translation>
        </message>
        <message>
            <source>Code invalide</source>
            <translation>Invalid code</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continue</translation>
        </message>
        <message>
            <source>Renvoyer le code</source>
            <translation>Resend code</translation>
        </message>
        <message>
            <source>Impossible de renvoyer le code</source>
            <translation>Unable to resend code</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Invalid email</translation>
        </message>
        <message>
            <source>Mot de passe mis à jour</source>
            <translation>Password updated</translation>
        </message>
    </context>
    <context>
        <name>AppPermissions</name>
        <message>
            <source>Accueil</source>
            <translation>Home</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Profil</source>
            <translation>Profile</translation>
        </message>
    </context>
    <context>
        <name>AppReviewService</name>
        <message>
            <source>Noter Corvanta</source>
            <translation>Rate Corvanta</translation>
        </message>
        <message>
            <source>Merci pour votre confiance</source>
            <translation>Thank you for your trust</translation>
        </message>
        <message>
            <source>Partagez votre expérience</source>
            <translation>Share your experience</translation>
        </message>
        <message>
            <source>Vous avez déjà choisi de soutenir Corvanta sur les stores.</source>
            <translation>You've already chosen to support Corvanta on the stores.</translation>
        </message>
        <message>
            <source>Corvanta vous fait gagner du temps au quotidien — un avis 5★ nous aide à grandir.</source>
            <translation>Corvanta saves you time every day — a 5★ review helps us grow.</translation>
        </message>
        <message>
            <source>Équipe motivée</source>
            <translation>Motivated team</translation>
        </message>
        <message>
            <source>Chaque avis aide l’équipe Tarnwick à prioriser les fonctionnalités commerçants.</source>
            <translation>Every review helps the Tarnwick team prioritize merchant features.</translation>
        </message>
        <message>
            <source>Stores officiels</source>
            <translation>Official stores</translation>
        </message>
        <message>
            <source>L’avis s’affiche via l’API Apple (SKStoreReview) ou Google Play In-App Review — jamais de fausse note dans l’app.</source>
            <translation>Reviews use Apple's SKStoreReview or Google Play In-App Review — never fake ratings in the app.</translation>
        </message>
        <message>
            <source>30 secondes</source>
            <translation>30 seconds</translation>
        </message>
        <message>
            <source>Quelques mots sur votre expérience POS, stocks et synchronisation web suffisent.</source>
            <translation>A few words about your POS, inventory, and web sync experience are enough.</translation>
        </message>
        <message>
            <source>Modifier mon avis sur le store</source>
            <translation>Edit my review on the store</translation>
        </message>
        <message>
            <source>Ouvrir Google Play / App Store</source>
            <translation>Open Google Play / App Store</translation>
        </message>
        <message>
            <source>Merci — nous ne vous solliciterons plus automatiquement.</source>
            <translation>Thank you — we won't prompt you automatically again.</translation>
        </message>
        <message>
            <source>Ouverture…</source>
            <translation>Opening…</translation>
        </message>
        <message>
            <source>Noter sur le store</source>
            <translation>Rate on the store</translation>
        </message>
        <message>
            <source>Merci pour votre soutien !</source>
            <translation>Thank you for your support!</translation>
        </message>
        <message>
            <source>La page du store n’a pas pu être ouverte.</source>
            <translation>The store page could not be opened.</translation>
        </message>
    </context>
    <context>
        <name>AppSections</name>
        <message>
            <source>Tableau de bord</source>
            <translation>Dashboard</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Point of sale</translation>
        </message>
        <message>
            <source>Caisse</source>
            <translation>Cash register</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Expenses</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Catégories</source>
            <translation>Categories</translation>
        </message>
        <message>
            <source>Marques</source>
            <translation>Brands</translation>
        </message>
        <message>
            <source>Stock &amp; inventaire</source>
            <translation>Stock &amp; inventory</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Logistics</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alerts</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Customers</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Debts</translation>
        </message>
        <message>
            <source>Fournisseurs</source>
            <translation>Suppliers</translation>
        </message>
        <message>
            <source>Facturation</source>
            <translation>Invoicing</translation>
        </message>
        <message>
            <source>Commandes</source>
            <translation>Orders</translation>
        </message>
        <message>
            <source>Finance avancée</source>
            <translation>Advanced finance</translation>
        </message>
        <message>
            <source>Opérations métier</source>
            <translation>Sector operations</translation>
        </message>
        <message>
            <source>Comptabilité</source>
            <translation>Accounting</translation>
        </message>
        <message>
            <source>Rapports</source>
            <translation>Reports</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Activity log</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Shops</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employees</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>HR &amp; Marketing</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Profil</source>
            <translation>Profile</translation>
        </message>
        <message>
            <source>Ventes &amp; commerce</source>
            <translation>Sales &amp; commerce</translation>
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
            <translation>System</translation>
        </message>
    </context>
    <context>
        <name>AppShell</name>
        <message>
            <source>Masquer</source>
            <translation>Dismiss</translation>
        </message>
        <message>
            <source>Voir</source>
            <translation>View</translation>
        </message>
        <message>
            <source>Réduire le menu</source>
            <translation>Collapse the menu</translation>
        </message>
        <message>
            <source>Afficher le menu</source>
            <translation>Show the menu</translation>
        </message>
        <message numerus="yes">
            <source>%n alerte(s) non lue(s)</source>
            <translation>
                <numerusform>%n unread alert</numerusform>
                <numerusform>%n unread alerts</numerusform>
            </translation>
        </message>
        <message>
            <source>Menu</source>
            <translation>Menu</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Notifications</source>
            <translation>Notifications</translation>
        </message>
        <message>
            <source>Aide</source>
            <translation>Help</translation>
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
            <translation>You're up to date</translation>
        </message>
        <message>
            <source>Vérification incomplète</source>
            <translation>Check incomplete</translation>
        </message>
        <message>
            <source>Impossible de contacter l’App Store ou Google Play. Vérifiez votre connexion.</source>
            <translation>Unable to reach the App Store or Google Play. Check your connection.</translation>
        </message>
        <message>
            <source>Votre version correspond à celle publiée sur le store.</source>
            <translation>Your version matches the one published on the store.</translation>
        </message>
        <message>
            <source>Votre version</source>
            <translation>Your version</translation>
        </message>
        <message>
            <source>Version publiée</source>
            <translation>Published version</translation>
        </message>
        <message>
            <source>Nouvelle version</source>
            <translation>New version</translation>
        </message>
        <message>
            <source>Source : </source>
            <translation>Source: </translation>
        </message>
        <message>
            <source>Version serveur inaccessible</source>
            <translation>Server version unreachable</translation>
        </message>
        <message>
            <source>Mise à jour en cours…</source>
            <translation>Updating…</translation>
        </message>
        <message>
            <source>Vérifier sur le store</source>
            <translation>Check on the store</translation>
        </message>
        <message>
            <source>Réessayer la vérification</source>
            <translation>Retry check</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>AuthFormControls</name>
        <message>
            <source>prenom.nom@entreprise.fr</source>
            <translation>name@company.com</translation>
        </message>
        <message>
            <source>Afficher</source>
            <translation>Show</translation>
        </message>
        <message>
            <source>Masquer</source>
            <translation>Hide</translation>
        </message>
    </context>
    <context>
        <name>AuthGlassCard</name>
        <message>
            <source>Ce champ est requis</source>
            <translation>This field is required</translation>
        </message>
        <message>
            <source>Erreur de connexion</source>
            <translation>Sign-in error</translation>
        </message>
        <message>
            <source>Email professionnel</source>
            <translation>Work email</translation>
        </message>
        <message>
            <source>Mot de passe</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>Mot de passe oublié ?</source>
            <translation>Forgot password?</translation>
        </message>
        <message>
            <source>Code envoyé par email</source>
            <translation>Code sent by email</translation>
        </message>
        <message>
            <source>Ouvrez Google Authenticator et saisissez le code à 6 chiffres.</source>
            <translation>Open Google Authenticator and enter the 6-digit code.</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Connexion</source>
            <translation>Sign in</translation>
        </message>
        <message>
            <source>Accédez à votre tableau de bord</source>
            <translation>Access your dashboard</translation>
        </message>
        <message>
            <source>Code de sécurité</source>
            <translation>Security code</translation>
        </message>
        <message>
            <source>Étape 2 sur 3</source>
            <translation>Step 2 of 3</translation>
        </message>
        <message>
            <source>Étape 2 sur 2 · Vérification email</source>
            <translation>Step 2 of 2 · Email verification</translation>
        </message>
        <message>
            <source>Authenticator</source>
            <translation>Authenticator</translation>
        </message>
        <message>
            <source>Étape 3 sur 3 · 2FA</source>
            <translation>Step 3 of 3 · 2FA</translation>
        </message>
        <message>
            <source>Puis vous validerez avec Authenticator.</source>
            <translation>Then you will verify with Authenticator.</translation>
        </message>
        <message>
            <source>Saisissez les 6 chiffres (vérifiez les spams).</source>
            <translation>Enter the 6 digits (check spam folder).</translation>
        </message>
        <message>
            <source>Code invalide ou expiré</source>
            <translation>Invalid or expired code</translation>
        </message>
        <message>
            <source>Code à 6 chiffres requis</source>
            <translation>6-digit code required</translation>
        </message>
        <message>
            <source>Code authenticator incorrect</source>
            <translation>Incorrect authenticator code</translation>
        </message>
        <message>
            <source>La session n'a pas pu être ouverte. Réessayez.</source>
            <translation>The session could not be opened. Please try again.</translation>
        </message>
    </context>
    <context>
        <name>AuthTutorialScreen</name>
        <message>
            <source>Prise en main : POS, produits, stock et paramètres.</source>
            <translation>Getting started: POS, products, inventory and settings.</translation>
        </message>
        <message>
            <source>Tutoriel</source>
            <translation>Tutorial</translation>
        </message>
        <message>
            <source>Vidéo tutoriel Corvanta</source>
            <translation>Corvanta tutorial video</translation>
        </message>
        <message>
            <source>Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres.</source>
            <translation>Get started in minutes: POS, products, stock and settings.</translation>
        </message>
    </context>
    <context>
        <name>AuthWelcomeScreen</name>
        <message>
            <source>ERP · POS · Pilotage SaaS</source>
            <translation>ERP · POS · SaaS management</translation>
        </message>
        <message>
            <source>Sécurisé</source>
            <translation>Secure</translation>
        </message>
        <message>
            <source>Temps réel</source>
            <translation>Real time</translation>
        </message>
        <message>
            <source>Voir le tutoriel vidéo</source>
            <translation>Watch video tutorial</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Create an account</translation>
        </message>
        <message>
            <source>Connectez-vous à votre espace</source>
            <translation>Sign in to your workspace</translation>
        </message>
        <message>
            <source>Ventes, stocks et boutiques en temps réel — synchronisé avec le web.</source>
            <translation>Sales, stock and shops in real time — synced with the web.</translation>
        </message>
        <message>
            <source>Serveur Corvanta en ligne — même API que l'app mobile</source>
            <translation>Corvanta online server — same API as the mobile app</translation>
        </message>
        <message>
            <source>Serveur de développement</source>
            <translation>Development server</translation>
        </message>
        <message>
            <source>Pas encore de compte ?</source>
            <translation>Don't have an account yet?</translation>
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
            <translation>Default</translation>
        </message>
        <message>
            <source>Définir par défaut</source>
            <translation>Set as default</translation>
        </message>
        <message>
            <source>CA par boutique (30 j)</source>
            <translation>Revenue by shop (30 d)</translation>
        </message>
        <message>
            <source>Ventes par boutique</source>
            <translation>Sales by shop</translation>
        </message>
        <message>
            <source>Stock valorisé</source>
            <translation>Stock value</translation>
        </message>
        <message>
            <source>Employés par boutique</source>
            <translation>Employees by shop</translation>
        </message>
        <message>
            <source>Liste</source>
            <translation>List</translation>
        </message>
        <message>
            <source>Analyses</source>
            <translation>Analytics</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Shops</translation>
        </message>
        <message>
            <source>Réseau, stock et performance par point de vente.</source>
            <translation>Network, stock and performance by sales point.</translation>
        </message>
        <message>
            <source>Rechercher une boutique…</source>
            <translation>Search for a shop…</translation>
        </message>
        <message>
            <source>Vos points de vente</source>
            <translation>Your sales points</translation>
        </message>
        <message>
            <source>Aucune boutique trouvée</source>
            <translation>No shops found</translation>
        </message>
        <message>
            <source>Impossible de charger les boutiques.</source>
            <translation>Unable to load shops.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactives</source>
            <translation>Inactive</translation>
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
            <translation>Shop</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Shop + Warehouse</translation>
        </message>
        <message>
            <source>Nouvelle boutique</source>
            <translation>New shop</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Default</translation>
        </message>
        <message>
            <source>Exports PDF</source>
            <translation>PDF exports</translation>
        </message>
        <message>
            <source>Performance du réseau</source>
            <translation>Network performance</translation>
        </message>
        <message>
            <source>Indicateurs consolidés sur les 30 derniers jours.</source>
            <translation>Consolidated metrics for the last 30 days.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>No data</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>More</translation>
        </message>
        <message>
            <source>Voir les détails</source>
            <translation>View details</translation>
        </message>
        <message>
            <source>Créer une boutique</source>
            <translation>Create a shop</translation>
        </message>
    </context>
    <context>
        <name>BrandDetailScreen</name>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Marque introuvable</source>
            <translation>Brand not found</translation>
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
            <translation>Products</translation>
        </message>
        <message>
            <source>Créée le</source>
            <translation>Created on</translation>
        </message>
        <message>
            <source>Modifiée le</source>
            <translation>Modified on</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Supprimer cette marque ? Les produits associés n'auront plus de marque.</source>
            <translation>Delete this brand? Its products will no longer have a brand.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Delete?</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 product(s)</translation>
        </message>
        <message>
            <source>Marque utilisée pour organiser vos produits dans le catalogue.</source>
            <translation>Brand used to organize your products in the catalog.</translation>
        </message>
        <message>
            <source>Présent</source>
            <translation>Present</translation>
        </message>
        <message>
            <source>Aucun</source>
            <translation>None</translation>
        </message>
    </context>
    <context>
        <name>BrandFormSheet</name>
        <message>
            <source>Modifier la marque</source>
            <translation>Edit brand</translation>
        </message>
        <message>
            <source>Nouvelle marque</source>
            <translation>New brand</translation>
        </message>
        <message>
            <source>Nom et logo (BD: name, logo_url)</source>
            <translation>Name and logo (DB: name, logo_url)</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer la marque</source>
            <translation>Create brand</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Ex: Nike, Samsung</source>
            <translation>E.g. Nike, Samsung</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Name is required</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>Ajouter un logo (max 2 Mo)</source>
            <translation>Add a logo (max 2 MB)</translation>
        </message>
        <message>
            <source>Supprimer le logo</source>
            <translation>Remove logo</translation>
        </message>
        <message>
            <source>Logo trop lourd (max 2 Mo)</source>
            <translation>Logo too large (max 2 MB)</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Unable to access the gallery</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>BrandsScreen</name>
        <message>
            <source>Marques</source>
            <translation>Brands</translation>
        </message>
        <message>
            <source>Avec logo</source>
            <translation>With logo</translation>
        </message>
        <message>
            <source>Produits liés</source>
            <translation>Linked products</translation>
        </message>
        <message>
            <source>Marque supprimée</source>
            <translation>Brand deleted</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Supprimer « %1 » ?</source>
            <translation>Delete “%1”?</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Delete?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Logos, noms et produits associés à chaque marque.</source>
            <translation>Logos, names and products linked to each brand.</translation>
        </message>
        <message>
            <source>Rechercher une marque…</source>
            <translation>Search for a brand…</translation>
        </message>
        <message>
            <source>Catalogue marques</source>
            <translation>Brand catalog</translation>
        </message>
        <message>
            <source>Aucune marque</source>
            <translation>No brands</translation>
        </message>
        <message>
            <source>Créez des marques pour organiser vos produits</source>
            <translation>Create brands to organize your products</translation>
        </message>
        <message>
            <source>Impossible de charger les marques.</source>
            <translation>Unable to load brands.</translation>
        </message>
        <message>
            <source>Nouvelle</source>
            <translation>New</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 product(s)</translation>
        </message>
    </context>
    <context>
        <name>CashRegisterScreen</name>
        <message>
            <source>Hors boutique</source>
            <translation>Off-shop</translation>
        </message>
        <message>
            <source>Écart: </source>
            <translation>Variance: </translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Vue d'ensemble</source>
            <translation>Overview</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>History</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>By shop</translation>
        </message>
        <message>
            <source>Impossible de charger la caisse.</source>
            <translation>Unable to load cash register.</translation>
        </message>
        <message>
            <source>Aucune session sur cette période</source>
            <translation>No sessions in this period</translation>
        </message>
        <message>
            <source>Impossible de charger les sessions.</source>
            <translation>Unable to load the sessions.</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>Ouverte</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>Période</source>
            <translation>Period</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Ouvertes</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>Fermées</source>
            <translation>Closed</translation>
        </message>
        <message>
            <source>Rapport PDF</source>
            <translation>PDF report</translation>
        </message>
        <message>
            <source>Caisse &amp; sessions</source>
            <translation>Cash register &amp; sessions</translation>
        </message>
        <message>
            <source>CA sessions · %1 ventes · %2 fermées</source>
            <translation>Session revenue · %1 sales · %2 closed</translation>
        </message>
        <message>
            <source>Écarts +</source>
            <translation>Variance +</translation>
        </message>
        <message>
            <source>Écarts −</source>
            <translation>Variance −</translation>
        </message>
        <message>
            <source>Ouvrir le POS</source>
            <translation>Open POS</translation>
        </message>
        <message>
            <source>%1 · depuis %2</source>
            <translation>%1 · since %2</translation>
        </message>
        <message>
            <source>Évolution du CA caisse</source>
            <translation>Register revenue trend</translation>
        </message>
        <message>
            <source>Sessions fermées (30 derniers jours si aucun filtre)</source>
            <translation>Closed sessions (last 30 days if no filter)</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>No data</translation>
        </message>
        <message>
            <source>Fonds ouverture</source>
            <translation>Opening float</translation>
        </message>
        <message>
            <source>Écart cumulé</source>
            <translation>Cumulative variance</translation>
        </message>
        <message>
            <source>Aucune donnée par boutique</source>
            <translation>No data by shop</translation>
        </message>
        <message>
            <source>CA par boutique</source>
            <translation>Revenue by shop</translation>
        </message>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>No data in this period</translation>
        </message>
        <message>
            <source>Caisses ouvertes</source>
            <comment>Open registers</comment>
            <translation>Open registers</translation>
        </message>
    </context>
    <context>
        <name>CashRegisterSessionSheet</name>
        <message>
            <source>Hors boutique</source>
            <translation>Off-shop</translation>
        </message>
        <message>
            <source>Aucune vente sur cette session</source>
            <translation>No sales in this session</translation>
        </message>
        <message>
            <source>Les ventes POS rattachées apparaîtront ici.</source>
            <translation>Linked POS sales will appear here.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Session introuvable</source>
            <translation>Session not found</translation>
        </message>
        <message>
            <source>Sessions de caisse</source>
            <translation>Cash register sessions</translation>
        </message>
        <message>
            <source>Exporter le rapport</source>
            <translation>Export report</translation>
        </message>
        <message>
            <source>Session</source>
            <translation>Session</translation>
        </message>
        <message>
            <source>Détail session</source>
            <translation>Session detail</translation>
        </message>
        <message>
            <source>Session fermée</source>
            <translation>Session closed</translation>
        </message>
        <message>
            <source>CA session · 1 vente</source>
            <translation>Session revenue · 1 sale</translation>
        </message>
        <message>
            <source>CA session · %1 ventes</source>
            <translation>Session revenue · %1 sales</translation>
        </message>
        <message>
            <source>Périmètre</source>
            <translation>Scope</translation>
        </message>
        <message>
            <source>Caissier</source>
            <translation>Cashier</translation>
        </message>
        <message>
            <source>Ouverture</source>
            <translation>Opening</translation>
        </message>
        <message>
            <source>Fermeture</source>
            <translation>Closing</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Fonds ouverture</source>
            <translation>Opening float</translation>
        </message>
        <message>
            <source>Espèces nettes (shift)</source>
            <translation>Net cash (shift)</translation>
        </message>
        <message>
            <source>Espèces attendues</source>
            <translation>Expected cash</translation>
        </message>
        <message>
            <source>Fonds clôture</source>
            <translation>Closing float</translation>
        </message>
        <message>
            <source>Écart caisse</source>
            <translation>Cash variance</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>%1 ventes hors boutique sur cette session</source>
            <translation>%1 off-shop sales in this session</translation>
        </message>
        <message>
            <source>Ventes liées</source>
            <translation>Linked sales</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Cash</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Card</translation>
        </message>
        <message>
            <source>Produits globaux</source>
            <translation>Global products</translation>
        </message>
        <message>
            <source>Net espèces %1</source>
            <translation>Net cash %1</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Register open</translation>
        </message>
        <message>
            <source>Produits ou ventes non rattachés à une boutique précise.</source>
            <translation>Products or sales not linked to a specific shop.</translation>
        </message>
        <message>
            <source>%1 vente hors boutique sur cette session</source>
            <translation>%1 off-shop sale in this session</translation>
        </message>
        <message>
            <source>Reçu %1 · Monnaie %2 · Net caisse %3</source>
            <translation>Received %1 · Change %2 · Net register %3</translation>
        </message>
    </context>
    <context>
        <name>CategoriesScreen</name>
        <message>
            <source>Catégories</source>
            <translation>Categories</translation>
        </message>
        <message>
            <source>Racines</source>
            <translation>Roots</translation>
        </message>
        <message>
            <source>Produits liés</source>
            <translation>Linked products</translation>
        </message>
        <message>
            <source>Catégorie supprimée</source>
            <translation>Category deleted</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Supprimer « %1 » ? Les produits seront décategorisés.</source>
            <translation>Delete “%1”? Products will be uncategorized.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Delete?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Sous-catégories</source>
            <translation>Subcategories</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Organisez vos produits : images, hiérarchie, ordre.</source>
            <translation>Organize your products: images, hierarchy, order.</translation>
        </message>
        <message>
            <source>Rechercher une catégorie…</source>
            <translation>Search for a category…</translation>
        </message>
        <message>
            <source>Catégories racines</source>
            <translation>Root categories</translation>
        </message>
        <message>
            <source>Aucune catégorie</source>
            <translation>No categories</translation>
        </message>
        <message>
            <source>Créez des catégories pour organiser vos produits</source>
            <translation>Create categories to organize your products</translation>
        </message>
        <message>
            <source>Impossible de charger les catégories.</source>
            <translation>Unable to load categories.</translation>
        </message>
        <message>
            <source>Nouvelle</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Résultats</source>
            <translation>Results</translation>
        </message>
        <message>
            <source>%1 prod. · %2 sous-cat.</source>
            <translation>%1 prod. · %2 subcat.</translation>
        </message>
    </context>
    <context>
        <name>CategoryDetailScreen</name>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Catégorie introuvable</source>
            <translation>Category not found</translation>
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
            <translation>Order</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Créée le</source>
            <translation>Created on</translation>
        </message>
        <message>
            <source>Modifiée le</source>
            <translation>Modified on</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Les produits seront décategorisés. Les sous-catégories deviendront racines.</source>
            <translation>Its products will lose their category. Its subcategories will become top-level.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Delete?</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 product(s)</translation>
        </message>
        <message>
            <source>Voir les %1 sous-catégorie(s)</source>
            <translation>See the %1 subcategory(ies)</translation>
        </message>
        <message>
            <source>Racine</source>
            <translation>Root</translation>
        </message>
        <message>
            <source>%1 sous-cat.</source>
            <translation>%1 subcat.</translation>
        </message>
    </context>
    <context>
        <name>CategoryFormSheet</name>
        <message>
            <source>— Aucune (racine) —</source>
            <translation>— None (root) —</translation>
        </message>
        <message>
            <source>Modifier la catégorie</source>
            <translation>Edit category</translation>
        </message>
        <message>
            <source>Nouvelle catégorie</source>
            <translation>New category</translation>
        </message>
        <message>
            <source>Nom, parent, description, slug, ordre, image</source>
            <translation>Name, parent, description, slug, order, image</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer la catégorie</source>
            <translation>Create category</translation>
        </message>
        <message>
            <source>Options avancées</source>
            <translation>Advanced options</translation>
        </message>
        <message>
            <source>Slug URL et ordre d'affichage</source>
            <translation>URL slug and display order</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Ex: Électronique</source>
            <translation>E.g. Electronics</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Name is required</translation>
        </message>
        <message>
            <source>Catégorie parente</source>
            <translation>Parent category</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Select…</translation>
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
            <translation>Generated from the name if empty</translation>
        </message>
        <message>
            <source>Ordre d'affichage (sort_order)</source>
            <translation>Display order (sort_order)</translation>
        </message>
        <message>
            <source>Image</source>
            <translation>Image</translation>
        </message>
        <message>
            <source>Ajouter une image (max 2 Mo)</source>
            <translation>Add an image (max 2 MB)</translation>
        </message>
        <message>
            <source>Supprimer l'image</source>
            <translation>Remove image</translation>
        </message>
        <message>
            <source>Image trop lourde (max 2 Mo)</source>
            <translation>Image too large (max 2 MB)</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Unable to access the gallery</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>CompanionInstallProfileSection</name>
        <message>
            <source>Application Mobile</source>
            <translation>Mobile app</translation>
        </message>
        <message>
            <source>Installez Corvanta Mobile</source>
            <translation>Install Corvanta Mobile</translation>
        </message>
        <message>
            <source>Caisse et alertes dans votre poche — synchronisées avec le cloud. Téléchargez sur l’App Store ou Google Play.</source>
            <translation>POS and alerts in your pocket — synced with the cloud. Get it on the App Store or Google Play.</translation>
        </message>
        <message>
            <source>Ouvrir l’App Store</source>
            <translation>Open App Store</translation>
        </message>
        <message>
            <source>Ouvrir Google Play</source>
            <translation>Open Google Play</translation>
        </message>
        <message>
            <source>Page téléchargement complète</source>
            <translation>Full download page</translation>
        </message>
        <message>
            <source>J’ai déjà l’app mobile installée sur mon téléphone</source>
            <translation>I already have the mobile app installed on my phone</translation>
        </message>
    </context>
    <context>
        <name>CorvOtpPinInput</name>
        <message>
            <source>Chiffre %1 sur %2</source>
            <translation>Digit %1 of %2</translation>
        </message>
    </context>
    <context>
        <name>CorvantaBox</name>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>CorvantaDateField</name>
        <message>
            <source>Confirmer · %1</source>
            <translation>Confirm · %1</translation>
        </message>
        <message>
            <source>Effacer la date</source>
            <translation>Clear the date</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Choose a date</translation>
        </message>
        <message>
            <source>Mois précédent</source>
            <translation>Previous month</translation>
        </message>
        <message>
            <source>Mois suivant</source>
            <translation>Next month</translation>
        </message>
    </context>
    <context>
        <name>CorvantaSelectField</name>
        <message>
            <source>Recherche impossible, réessayez</source>
            <translation>Search failed, try again</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>No match</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Select…</translation>
        </message>
    </context>
    <context>
        <name>CountrySearchSheet</name>
        <message>
            <source>Choisir un pays</source>
            <translation>Choose a country</translation>
        </message>
        <message>
            <source>Rechercher un pays…</source>
            <translation>Search for a country…</translation>
        </message>
        <message>
            <source>Aucun pays trouvé</source>
            <translation>No country found</translation>
        </message>
        <message>
            <source>%1, sélectionné</source>
            <translation>%1, selected</translation>
        </message>
    </context>
    <context>
        <name>CustomerDetailScreen</name>
        <message>
            <source>Client actif</source>
            <translation>Active customer</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Points fidélité</source>
            <translation>Loyalty points</translation>
        </message>
        <message>
            <source>Ajustement manuel</source>
            <translation>Manual adjustment</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Nombre entier attendu</source>
            <translation>Whole number expected</translation>
        </message>
        <message>
            <source>Nouveau solde points</source>
            <translation>New points balance</translation>
        </message>
        <message>
            <source>Motif</source>
            <translation>Reason</translation>
        </message>
        <message>
            <source>Définir le mot de passe portail</source>
            <translation>Set portal password</translation>
        </message>
        <message>
            <source>Min. 6 caractères</source>
            <translation>Min. 6 characters</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Client introuvable</source>
            <translation>Customer not found</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Plus</source>
            <translation>More</translation>
        </message>
        <message>
            <source>Résumé</source>
            <translation>Summary</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Compte</source>
            <translation>Account</translation>
        </message>
        <message>
            <source>Encours</source>
            <translation>Outstanding</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Collect payment</translation>
        </message>
        <message>
            <source>Modifier le client</source>
            <translation>Edit customer</translation>
        </message>
        <message>
            <source>Points mis à jour</source>
            <translation>Points updated</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Le client sera désactivé sans supprimer l'historique des ventes et dettes.</source>
            <translation>The customer will be deactivated without deleting sales and debt history.</translation>
        </message>
        <message>
            <source>Désactiver le client ?</source>
            <translation>Deactivate customer?</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Deactivate</translation>
        </message>
        <message>
            <source>Mot de passe portail enregistré</source>
            <translation>Portal password saved</translation>
        </message>
        <message>
            <source>Aucun numéro de téléphone</source>
            <translation>No phone number</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'appel</source>
            <translation>Unable to open the phone app</translation>
        </message>
        <message>
            <source>Aucune adresse email</source>
            <translation>No email address</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'email</source>
            <translation>Unable to open email</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> copied</translation>
        </message>
        <message>
            <source>Modifier le profil</source>
            <translation>Edit profile</translation>
        </message>
        <message>
            <source>Ajuster points fidélité</source>
            <translation>Adjust loyalty points</translation>
        </message>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Record a payment</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Call</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>MDP portail</source>
            <translation>Portal password</translation>
        </message>
        <message>
            <source>Ouvrir portail</source>
            <translation>Open portal</translation>
        </message>
        <message>
            <source>Désactiver le client</source>
            <translation>Deactivate customer</translation>
        </message>
    </context>
    <context>
        <name>CustomerDetailTabs</name>
        <message>
            <source>Dette</source>
            <translation>Debt</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Payment</translation>
        </message>
        <message>
            <source>Solde après : </source>
            <translation>Balance after: </translation>
        </message>
        <message>
            <source> pts</source>
            <translation> pts</translation>
        </message>
        <message>
            <source>Solde dû</source>
            <translation>Amount due</translation>
        </message>
        <message>
            <source>Crédit max</source>
            <translation>Credit limit</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Loyalty</translation>
        </message>
        <message>
            <source>Actions rapides</source>
            <translation>Quick actions</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Collect payment</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>MDP portail</source>
            <translation>Portal password</translation>
        </message>
        <message>
            <source>Ouvrir portail</source>
            <translation>Open portal</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Call</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Code</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>N° fiscal</source>
            <translation>Tax ID</translation>
        </message>
        <message>
            <source>Groupe</source>
            <translation>Group</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Portail client</source>
            <translation>Customer portal</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Non activé</source>
            <translation>Not enabled</translation>
        </message>
        <message>
            <source>Mot de passe défini</source>
            <translation>Password set</translation>
        </message>
        <message>
            <source>Pas de mot de passe</source>
            <translation>No password</translation>
        </message>
        <message>
            <source>Naissance</source>
            <translation>Birth date</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Recent sales</translation>
        </message>
        <message>
            <source>Tout voir</source>
            <translation>View all</translation>
        </message>
        <message>
            <source>Aucune vente enregistrée</source>
            <translation>No sales recorded</translation>
        </message>
        <message>
            <source>Compte &amp; dettes</source>
            <translation>Account &amp; debts</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>History</translation>
        </message>
        <message>
            <source>Encours client</source>
            <translation>Customer balance due</translation>
        </message>
        <message>
            <source>Total ventes affichées : </source>
            <translation>Total sales shown: </translation>
        </message>
        <message>
            <source>Aucune vente pour ce client</source>
            <translation>No sales for this customer</translation>
        </message>
        <message>
            <source>Disponible</source>
            <translation>Available</translation>
        </message>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Record a payment</translation>
        </message>
        <message>
            <source>Historique des mouvements</source>
            <translation>Balance history</translation>
        </message>
        <message>
            <source>Aucun mouvement de solde</source>
            <translation>No balance movements</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copy</translation>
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
            <translation>Edit customer</translation>
        </message>
        <message>
            <source>Nouveau client</source>
            <translation>New customer</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer le client</source>
            <translation>Create customer</translation>
        </message>
        <message>
            <source>Fidélité &amp; crédit</source>
            <translation>Loyalty &amp; credit</translation>
        </message>
        <message>
            <source>Plafond, points, groupe, QR carte</source>
            <translation>Limit, points, group, card QR</translation>
        </message>
        <message>
            <source>Prénom et nom requis</source>
            <translation>First name and last name required</translation>
        </message>
        <message>
            <source>Nombre invalide</source>
            <translation>Invalid number</translation>
        </message>
        <message>
            <source>Nombre entier attendu</source>
            <translation>Whole number expected</translation>
        </message>
        <message>
            <source>Identité</source>
            <translation>Identity</translation>
        </message>
        <message>
            <source>Prénom *</source>
            <translation>First name *</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Last name *</translation>
        </message>
        <message>
            <source>Code client</source>
            <translation>Customer code</translation>
        </message>
        <message>
            <source>Date de naissance</source>
            <translation>Date of birth</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>Contact</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>City</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Postal code</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Country</translation>
        </message>
        <message>
            <source>Plafond crédit</source>
            <translation>Credit limit</translation>
        </message>
        <message>
            <source>Points fidélité</source>
            <translation>Loyalty points</translation>
        </message>
        <message>
            <source>Groupe client</source>
            <translation>Customer group</translation>
        </message>
        <message>
            <source>QR carte fidélité</source>
            <translation>Loyalty card QR</translation>
        </message>
        <message>
            <source>Fiscal &amp; notes</source>
            <translation>Tax &amp; notes</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Tax ID / VAT number</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Client actif</source>
            <translation>Active customer</translation>
        </message>
        <message>
            <source>Portail client activé</source>
            <translation>Customer portal enabled</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Ce client n'a pas d'identifiant : enregistrement impossible</source>
            <translation>This customer has no identifier: it cannot be saved</translation>
        </message>
    </context>
    <context>
        <name>CustomerOrdersScreen</name>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Confirmée</source>
            <translation>Confirmed</translation>
        </message>
        <message>
            <source>Préparation</source>
            <translation>Preparing</translation>
        </message>
        <message>
            <source>Prête</source>
            <translation>Ready</translation>
        </message>
        <message>
            <source>Retirée</source>
            <translation>Picked up</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Prêtes</source>
            <translation>Ready</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Commandes clients</source>
            <translation>Customer orders</translation>
        </message>
        <message>
            <source>Click &amp; collect — suivi en temps réel du parcours commande</source>
            <translation>Click &amp; collect — real-time order tracking</translation>
        </message>
        <message>
            <source>N° commande ou client…</source>
            <translation>Order no. or customer…</translation>
        </message>
        <message>
            <source>Aucune commande</source>
            <translation>No orders</translation>
        </message>
        <message>
            <source>Connexion impossible.</source>
            <translation>Connection failed.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>CustomerPaymentSheet</name>
        <message>
            <source>Enregistrer un paiement</source>
            <translation>Record a payment</translation>
        </message>
        <message>
            <source>Paiement client</source>
            <translation>Customer payment</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Amount *</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Invalid amount</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Solde actuel : %1</source>
            <translation>Current balance: %1</translation>
        </message>
        <message>
            <source>Vérification du paiement précédent…</source>
            <translation>Checking the previous payment…</translation>
        </message>
        <message>
            <source>Le paiement précédent a bien été enregistré : fermez pour voir le solde à jour.</source>
            <translation>The previous payment was recorded: close to see the updated balance.</translation>
        </message>
    </context>
    <context>
        <name>CustomersLabels</name>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactifs</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Avec crédit</source>
            <translation>With credit</translation>
        </message>
        <message>
            <source>Sans crédit</source>
            <translation>Without credit</translation>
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
            <translation>Active</translation>
        </message>
        <message>
            <source>Crédit</source>
            <translation>Credit</translation>
        </message>
        <message>
            <source>Solde</source>
            <translation>Balance</translation>
        </message>
        <message>
            <source>Crédit </source>
            <translation>Credit </translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Customers</translation>
        </message>
        <message>
            <source>Base clients, crédit, soldes et historique.</source>
            <translation>Customer base, credit, balances and history.</translation>
        </message>
        <message>
            <source>Nom, email, téléphone…</source>
            <translation>Name, email, phone…</translation>
        </message>
        <message>
            <source>Liste clients</source>
            <translation>Customer list</translation>
        </message>
        <message>
            <source>Aucun client trouvé</source>
            <translation>No customers found</translation>
        </message>
        <message>
            <source>Impossible de charger les clients.</source>
            <translation>Unable to load customers.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Programme fidélité</source>
            <translation>Loyalty program</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Customer debts</translation>
        </message>
        <message>
            <source>Soldes dus, règlements et suivi crédit</source>
            <translation>Outstanding balances, payments and credit tracking</translation>
        </message>
        <message>
            <source>Rechercher un client…</source>
            <translation>Search for a customer…</translation>
        </message>
        <message>
            <source>Aucune dette en cours</source>
            <translation>No outstanding debts</translation>
        </message>
        <message>
            <source>Impossible de charger les dettes.</source>
            <translation>Unable to load debts.</translation>
        </message>
        <message>
            <source>Encours total</source>
            <translation>Total outstanding</translation>
        </message>
        <message>
            <source>Clients débiteurs</source>
            <translation>Debtor customers</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Collect payment</translation>
        </message>
        <message>
            <source>Filtres clients</source>
            <translation>Customer filters</translation>
        </message>
    </context>
    <context>
        <name>DashboardScreen</name>
        <message>
            <source> élément</source>
            <translation> item</translation>
        </message>
        <message>
            <source> éléments</source>
            <translation> items</translation>
        </message>
        <message>
            <source>Impossible de charger le tableau de bord</source>
            <translation>Unable to load dashboard</translation>
        </message>
        <message>
            <source>Vérifiez votre connexion ou tirez pour réessayer.</source>
            <translation>Check your connection or pull to retry.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Caisse POS</source>
            <translation>POS register</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Debts</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source> alerte</source>
            <translation> alert</translation>
        </message>
        <message>
            <source> alertes</source>
            <translation> alerts</translation>
        </message>
        <message>
            <source>CA du mois</source>
            <translation>Monthly revenue</translation>
        </message>
        <message>
            <source>Chiffre d'affaires mensuel (ventes terminées)</source>
            <translation>Monthly revenue (completed sales)</translation>
        </message>
        <message>
            <source>Encaissé ce mois : </source>
            <translation>Collected this month: </translation>
        </message>
        <message>
            <source>Aujourd'hui</source>
            <translation>Today</translation>
        </message>
        <message>
            <source>Ventes jour</source>
            <translation>Sales today</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Currency</translation>
        </message>
        <message>
            <source>Dettes clients (données réelles)</source>
            <translation>Customer debts (live data)</translation>
        </message>
        <message>
            <source> client • Encaissé ce mois : </source>
            <translation> customer • Collected this month: </translation>
        </message>
        <message>
            <source> clients • Encaissé ce mois : </source>
            <translation> customers • Collected this month: </translation>
        </message>
        <message>
            <source>Évolution CA (7 jours)</source>
            <translation>Revenue trend (7 days)</translation>
        </message>
        <message>
            <source>Jour</source>
            <translation>Day</translation>
        </message>
        <message>
            <source>Mois</source>
            <translation>Month</translation>
        </message>
        <message>
            <source>Ventes mois</source>
            <translation>Sales (month)</translation>
        </message>
        <message>
            <source>CA jour</source>
            <translation>Revenue today</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Customers</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Collected</translation>
        </message>
        <message>
            <source>Masquer les détails</source>
            <translation>Hide details</translation>
        </message>
        <message>
            <source>Voir plus d'indicateurs</source>
            <translation>Show more metrics</translation>
        </message>
        <message>
            <source>CA mois -1</source>
            <translation>Revenue (prev. month)</translation>
        </message>
        <message>
            <source>Encaissé mois</source>
            <translation>Collected (month)</translation>
        </message>
        <message>
            <source>Clients dette</source>
            <translation>Debtors</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Shops</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employees</translation>
        </message>
        <message>
            <source>Fact. impayées</source>
            <translation>Unpaid inv.</translation>
        </message>
        <message>
            <source> alerte à traiter</source>
            <translation> alert to review</translation>
        </message>
        <message>
            <source> alertes à traiter</source>
            <translation> alerts to review</translation>
        </message>
        <message>
            <source>Stock, expiration ou factures</source>
            <translation>Stock, expiry or invoices</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Sale </translation>
        </message>
        <message>
            <source>Qty </source>
            <translation>Qty </translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Facture </source>
            <translation>Invoice </translation>
        </message>
        <message>
            <source>Échéance </source>
            <translation>Due </translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Recent sales</translation>
        </message>
        <message>
            <source>Aucune vente récente.</source>
            <translation>No recent sales.</translation>
        </message>
        <message>
            <source>Activité récente</source>
            <translation>Recent activity</translation>
        </message>
        <message>
            <source>Aucune activité récente.</source>
            <translation>No recent activity.</translation>
        </message>
        <message>
            <source>Alertes stock</source>
            <translation>Stock alerts</translation>
        </message>
        <message>
            <source>Aucune alerte stock.</source>
            <translation>No stock alerts.</translation>
        </message>
        <message>
            <source>Alertes expiration</source>
            <translation>Expiry alerts</translation>
        </message>
        <message>
            <source>Aucune alerte expiration.</source>
            <translation>No expiry alerts.</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Customer debts</translation>
        </message>
        <message>
            <source>Factures en attente</source>
            <translation>Pending invoices</translation>
        </message>
        <message>
            <source>Aucune facture en attente.</source>
            <translation>No pending invoices.</translation>
        </message>
        <message>
            <source>Tout voir</source>
            <translation>See all</translation>
        </message>
        <message>
            <source>Aucune dette client enregistrée.</source>
            <translation>No customer debt recorded.</translation>
        </message>
        <message>
            <source>Encours total : </source>
            <translation>Total outstanding: </translation>
        </message>
        <message>
            <source> client)</source>
            <translation> customer)</translation>
        </message>
        <message>
            <source> clients)</source>
            <translation> customers)</translation>
        </message>
    </context>
    <context>
        <name>DeleteAccountScreen</name>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Delete my account</translation>
        </message>
        <message>
            <source>Action définitive</source>
            <translation>Permanent action</translation>
        </message>
        <message>
            <source>Vous allez supprimer l'entreprise « </source>
            <translation>You are about to delete the company “</translation>
        </message>
        <message>
            <source> » et votre compte administrateur.</source>
            <translation>” and your administrator account.</translation>
        </message>
        <message>
            <source>Vous allez supprimer uniquement votre compte employé Corvanta.</source>
            <translation>You are about to delete only your Corvanta employee account.</translation>
        </message>
        <message>
            <source>Ce qui sera perdu</source>
            <translation>What will be lost</translation>
        </message>
        <message>
            <source>L'entreprise et toutes les données seront archivées.</source>
            <translation>The company and all data will be archived.</translation>
        </message>
        <message>
            <source>Tous les employés perdront l'accès.</source>
            <translation>All employees will lose access.</translation>
        </message>
        <message>
            <source>Votre accès personnel sera désactivé.</source>
            <translation>Your personal access will be disabled.</translation>
        </message>
        <message>
            <source>Les données de l'entreprise restent pour les autres utilisateurs.</source>
            <translation>Company data remains for other users.</translation>
        </message>
        <message>
            <source>Confirmations obligatoires</source>
            <translation>Required confirmations</translation>
        </message>
        <message>
            <source>Je comprends que cette action est irréversible.</source>
            <translation>I understand this action is irreversible.</translation>
        </message>
        <message>
            <source>J'accepte de perdre toutes mes données, celles de mon entreprise, boutiques, ventes, clients, employés et fichiers.</source>
            <translation>I accept losing all my data, my company's data, shops, sales, customers, employees, and files.</translation>
        </message>
        <message>
            <source>J'accepte de perdre mon accès et mes données personnelles liées à ce compte.</source>
            <translation>I accept losing my access and personal data linked to this account.</translation>
        </message>
        <message>
            <source>Je confirme la suppression de l'entreprise « </source>
            <translation>I confirm deletion of the company “</translation>
        </message>
        <message>
            <source> » pour tous les utilisateurs.</source>
            <translation>” for all users.</translation>
        </message>
        <message>
            <source>Après validation, un code à 6 chiffres sera envoyé à </source>
            <translation>After confirmation, a 6-digit code will be sent to </translation>
        </message>
        <message>
            <source>. La suppression n'aura lieu qu'après saisie du code.</source>
            <translation>. Deletion only happens after you enter the code.</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Suppression en cours…</source>
            <translation>Deleting…</translation>
        </message>
        <message>
            <source>Confirmer et recevoir le code</source>
            <translation>Confirm and receive code</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code par email</source>
            <translation>Unable to send the code by email</translation>
        </message>
        <message>
            <source>Saisissez le code envoyé à votre adresse email.</source>
            <translation>Enter the code sent to your email address.</translation>
        </message>
        <message>
            <source>Confirmer la suppression</source>
            <translation>Confirm deletion</translation>
        </message>
        <message>
            <source>Suppression impossible</source>
            <translation>Unable to delete account</translation>
        </message>
        <message>
            <source>Compte supprimé</source>
            <translation>Account deleted</translation>
        </message>
    </context>
    <context>
        <name>DetailPage</name>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>%1 : %2</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
    </context>
    <context>
        <name>EmployeeDetailScreen</name>
        <message>
            <source>Employé</source>
            <translation>Employee</translation>
        </message>
        <message>
            <source>Employé introuvable</source>
            <translation>Employee not found</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Activer / désactiver</source>
            <translation>Enable / disable</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>New password</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>No data</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Heures</source>
            <translation>Hours</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Salaire</source>
            <translation>Salary</translation>
        </message>
        <message>
            <source>Commission</source>
            <translation>Commission</translation>
        </message>
        <message>
            <source>Code PIN caisse</source>
            <translation>Till PIN code</translation>
        </message>
        <message>
            <source>défini</source>
            <translation>set</translation>
        </message>
        <message>
            <source>non défini</source>
            <translation>not set</translation>
        </message>
        <message>
            <source>Chaque modification importante envoie un email à l'employé (charte Corvanta).</source>
            <translation>Every important change sends an e-mail to the employee (Corvanta charter).</translation>
        </message>
        <message>
            <source>Droits globaux</source>
            <translation>Global rights</translation>
        </message>
        <message>
            <source>Vente POS (toutes boutiques)</source>
            <translation>POS sales (all shops)</translation>
        </message>
        <message>
            <source>Autoriser les ventes sur le terminal</source>
            <translation>Allow sales on the terminal</translation>
        </message>
        <message>
            <source>Gestion du stock (toutes boutiques)</source>
            <translation>Stock management (all shops)</translation>
        </message>
        <message>
            <source>Inventaire, transferts, réceptions</source>
            <translation>Stock counts, transfers, receipts</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Per shop</translation>
        </message>
        <message>
            <source>Aucune boutique assignée — modifiez le profil pour en ajouter.</source>
            <translation>No shop assigned — edit the profile to add one.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Vente POS</source>
            <translation>POS sales</translation>
        </message>
        <message>
            <source>Gestion stock</source>
            <translation>Stock management</translation>
        </message>
        <message>
            <source>%1 min</source>
            <translation>%1 min</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Latest sales</translation>
        </message>
        <message>
            <source>Pointages</source>
            <translation>Time entries</translation>
        </message>
        <message>
            <source>Aperçu</source>
            <translation>Overview</translation>
        </message>
        <message>
            <source>Droits</source>
            <translation>Rights</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activity</translation>
        </message>
        <message>
            <source>Boutique mise à jour — email envoyé</source>
            <translation>Shop updated — e-mail sent</translation>
        </message>
        <message>
            <source>Droits mis à jour — notification email envoyée</source>
            <translation>Rights updated — e-mail notification sent</translation>
        </message>
        <message>
            <source>L'employé sera désactivé ; ses ventes et son historique sont conservés.</source>
            <translation>The employee will be deactivated; their sales and history are kept.</translation>
        </message>
        <message>
            <source>Supprimer cet employé ?</source>
            <translation>Delete this employee?</translation>
        </message>
        <message>
            <source>Actions admin</source>
            <translation>Admin actions</translation>
        </message>
        <message>
            <source>Modifier le profil</source>
            <translation>Edit profile</translation>
        </message>
        <message>
            <source>Régénérer MDP + email</source>
            <translation>Regenerate password + email</translation>
        </message>
        <message>
            <source>Un nouveau mot de passe sera créé et envoyé par email à l'employé.</source>
            <translation>A new password will be created and e-mailed to the employee.</translation>
        </message>
        <message>
            <source>Régénérer le mot de passe ?</source>
            <translation>Regenerate the password?</translation>
        </message>
        <message>
            <source>Envoyer par email</source>
            <translation>Send by e-mail</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Nb ventes</source>
            <translation>Sales count</translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>Contact details</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Default shop</translation>
        </message>
        <message>
            <source>Embauche</source>
            <translation>Hired</translation>
        </message>
        <message>
            <source>Dernière connexion</source>
            <translation>Last sign-in</translation>
        </message>
        <message>
            <source>Employé désactivé — email envoyé</source>
            <translation>Employee deactivated — email sent</translation>
        </message>
        <message>
            <source>Employé activé — email envoyé</source>
            <translation>Employee activated — email sent</translation>
        </message>
        <message>
            <source>Nouveau mot de passe envoyé par email</source>
            <translation>New password sent by email</translation>
        </message>
        <message>
            <source>Mot de passe régénéré</source>
            <translation>Password regenerated</translation>
        </message>
    </context>
    <context>
        <name>EmployeeFormSheet</name>
        <message>
            <source>Montant invalide (ex. 1500 ou 1500,50)</source>
            <translation>Invalid amount (e.g. 1500 or 1500.50)</translation>
        </message>
        <message>
            <source>Nouvel employé</source>
            <translation>New employee</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer l'employé</source>
            <translation>Create employee</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Prénom *</source>
            <translation>First name *</translation>
        </message>
        <message>
            <source>Le prénom est obligatoire</source>
            <translation>First name is required</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Name is required</translation>
        </message>
        <message>
            <source>Email *</source>
            <translation>Email *</translation>
        </message>
        <message>
            <source>L'email est obligatoire</source>
            <translation>Email is required</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Default shop</translation>
        </message>
        <message>
            <source>Peut gérer le stock</source>
            <translation>Can manage stock</translation>
        </message>
        <message>
            <source>Compte actif</source>
            <translation>Active account</translation>
        </message>
        <message>
            <source>Le code PIN compte 4 à 8 chiffres</source>
            <translation>The PIN code has 4 to 8 digits</translation>
        </message>
        <message>
            <source>Créez d'abord une boutique dans l'entreprise</source>
            <translation>Create a shop in the company first</translation>
        </message>
        <message>
            <source>Sélectionnez au moins une boutique</source>
            <translation>Select at least one shop</translation>
        </message>
        <message>
            <source>Mot de passe temporaire</source>
            <translation>Temporary password</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Employé introuvable</source>
            <translation>Employee not found</translation>
        </message>
        <message>
            <source>Modifier employé</source>
            <translation>Edit employee</translation>
        </message>
        <message>
            <source>Profil, boutiques et accès</source>
            <translation>Profile, shops and access</translation>
        </message>
        <message>
            <source>Création, affectation et invitation</source>
            <translation>Creation, assignment and invitation</translation>
        </message>
        <message>
            <source>Poste &amp; rémunération</source>
            <translation>Position &amp; pay</translation>
        </message>
        <message>
            <source>Identité</source>
            <translation>Identity</translation>
        </message>
        <message>
            <source>Affectation boutiques</source>
            <translation>Shop assignment</translation>
        </message>
        <message>
            <source>Affectation boutiques *</source>
            <translation>Shop assignment *</translation>
        </message>
        <message>
            <source>Au moins une boutique est obligatoire pour le nouvel employé.</source>
            <translation>At least one shop is required for the new employee.</translation>
        </message>
        <message>
            <source>Peut vendre (POS)</source>
            <translation>Can sell (POS)</translation>
        </message>
        <message>
            <source>Caisse et encaissement</source>
            <translation>Till and payments</translation>
        </message>
        <message>
            <source>Ajustements et inventaire</source>
            <translation>Adjustments and stocktaking</translation>
        </message>
        <message>
            <source>Accès &amp; invitation</source>
            <translation>Access &amp; invitation</translation>
        </message>
        <message>
            <source>Un mot de passe temporaire est généré automatiquement à la création.</source>
            <translation>A temporary password is generated automatically on creation.</translation>
        </message>
        <message>
            <source>Notifier par e-mail</source>
            <translation>Notify by e-mail</translation>
        </message>
        <message>
            <source>Envoie les identifiants de connexion</source>
            <translation>Sends the sign-in details</translation>
        </message>
        <message>
            <source>Peut se connecter si actif</source>
            <translation>Can sign in while active</translation>
        </message>
        <message>
            <source>Salaire</source>
            <translation>Salary</translation>
        </message>
        <message>
            <source>Commission %</source>
            <translation>Commission %</translation>
        </message>
        <message>
            <source>PIN caisse</source>
            <translation>Till PIN</translation>
        </message>
        <message>
            <source>Optionnel — identification POS</source>
            <translation>Optional — POS identification</translation>
        </message>
        <message>
            <source>Date embauche</source>
            <translation>Hire date</translation>
        </message>
        <message>
            <source>URL avatar</source>
            <translation>Avatar URL</translation>
        </message>
        <message>
            <source>https://… (optionnel)</source>
            <translation>https://… (optional)</translation>
        </message>
        <message>
            <source>Aucun</source>
            <translation>None</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Role</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>YYYY-MM-DD</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>None</translation>
        </message>
        <message>
            <source>Mot de passe copié</source>
            <translation>Password copied</translation>
        </message>
        <message>
            <source>Communiquez ce mot de passe à l'employé. Connexion : email + mot de passe sur l'app Corvanta.</source>
            <translation>Give this password to the employee. Sign-in: e-mail + password in the Corvanta app.</translation>
        </message>
        <message>
            <source>Invitation envoyée</source>
            <translation>Invitation sent</translation>
        </message>
        <message>
            <source>Employé créé</source>
            <translation>Employee created</translation>
        </message>
        <message>
            <source>Compris</source>
            <translation>Got it</translation>
        </message>
        <message>
            <source>Un email avec les identifiants de connexion a été envoyé à %1.</source>
            <translation>An e-mail with the sign-in details was sent to %1.</translation>
        </message>
    </context>
    <context>
        <name>EmployeesScreen</name>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Deactivate</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Activate</translation>
        </message>
        <message>
            <source>Employés par rôle</source>
            <translation>Employees by role</translation>
        </message>
        <message>
            <source>Employés par boutique</source>
            <translation>Employees by shop</translation>
        </message>
        <message>
            <source>Ventes par employé (30 j)</source>
            <translation>Sales by employee (30 d)</translation>
        </message>
        <message>
            <source>Commissions par employé</source>
            <translation>Commissions by employee</translation>
        </message>
        <message>
            <source>Liste</source>
            <translation>List</translation>
        </message>
        <message>
            <source>Analyses</source>
            <translation>Analytics</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employees</translation>
        </message>
        <message>
            <source>Rôles, affectations et performance.</source>
            <translation>Roles, assignments and performance.</translation>
        </message>
        <message>
            <source>Nom, email, téléphone…</source>
            <translation>Name, email, phone…</translation>
        </message>
        <message>
            <source>Équipe</source>
            <translation>Team</translation>
        </message>
        <message>
            <source>Aucun employé</source>
            <translation>No employees</translation>
        </message>
        <message>
            <source>Impossible de charger les employés.</source>
            <translation>Unable to load employees.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactifs</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Role</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Rôles</source>
            <translation>Roles</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>HR &amp; Marketing</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>No data</translation>
        </message>
        <message>
            <source>L'employé ne pourra plus se connecter.</source>
            <translation>The employee will no longer be able to sign in.</translation>
        </message>
        <message>
            <source>Désactiver cet employé ?</source>
            <translation>Deactivate this employee?</translation>
        </message>
    </context>
    <context>
        <name>ExpenseFormSheet</name>
        <message>
            <source>Nouvelle dépense</source>
            <translation>New expense</translation>
        </message>
        <message>
            <source>Enregistrée en base — compta &amp; rapports</source>
            <translation>Saved to the database — accounting &amp; reports</translation>
        </message>
        <message>
            <source>Enregistrer la dépense</source>
            <translation>Save expense</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Détails optionnels</source>
            <translation>Optional details</translation>
        </message>
        <message>
            <source>Devise, boutique, employé, description, reçu</source>
            <translation>Currency, shop, employee, description, receipt</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Amount *</translation>
        </message>
        <message>
            <source>Montant et date requis</source>
            <translation>Amount and date required</translation>
        </message>
        <message>
            <source>0,00</source>
            <translation>0.00</translation>
        </message>
        <message>
            <source>Date de la dépense *</source>
            <translation>Expense date *</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Currency</translation>
        </message>
        <message>
            <source>— Siège / toutes</source>
            <translation>— Head office / all</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>— Moi (session actuelle)</source>
            <translation>— Me (current session)</translation>
        </message>
        <message>
            <source>Enregistré par</source>
            <translation>Recorded by</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>URL du reçu (facture)</source>
            <translation>Receipt URL (invoice)</translation>
        </message>
        <message>
            <source>Catégorie *</source>
            <translation>Category *</translation>
        </message>
        <message>
            <source>Précisez la catégorie *</source>
            <translation>Specify the category *</translation>
        </message>
        <message>
            <source>Précisez la catégorie ou choisissez un type</source>
            <translation>Specify the category or choose a type</translation>
        </message>
        <message>
            <source>Devise requise</source>
            <translation>Currency required</translation>
        </message>
    </context>
    <context>
        <name>ExpenseLabels</name>
        <message>
            <source>Repas &amp; restauration</source>
            <translation>Meals &amp; dining</translation>
        </message>
        <message>
            <source>Loyer &amp; charges locatives</source>
            <translation>Rent &amp; lease charges</translation>
        </message>
        <message>
            <source>Électricité &amp; eau</source>
            <translation>Electricity &amp; water</translation>
        </message>
        <message>
            <source>Transport &amp; carburant</source>
            <translation>Transport &amp; fuel</translation>
        </message>
        <message>
            <source>Salaires &amp; charges sociales</source>
            <translation>Salaries &amp; payroll</translation>
        </message>
        <message>
            <source>Fournitures &amp; consommables</source>
            <translation>Supplies &amp; consumables</translation>
        </message>
        <message>
            <source>Marketing &amp; publicité</source>
            <translation>Marketing &amp; advertising</translation>
        </message>
        <message>
            <source>Assurance</source>
            <translation>Insurance</translation>
        </message>
        <message>
            <source>Entretien &amp; réparations</source>
            <translation>Maintenance &amp; repairs</translation>
        </message>
        <message>
            <source>Taxes &amp; fiscalité</source>
            <translation>Taxes &amp; duties</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
        </message>
    </context>
    <context>
        <name>ExpensesScreen</name>
        <message>
            <source>Toutes</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Répartition du mois</source>
            <translation>Monthly breakdown</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Supprimer cette dépense ?</source>
            <translation>Delete this expense?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Dépense supprimée</source>
            <translation>Expense deleted</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Expenses</translation>
        </message>
        <message>
            <source>Charges réelles — compta, rapports et résultat net</source>
            <translation>Actual costs — accounting, reports and net result</translation>
        </message>
        <message>
            <source>Rechercher…</source>
            <translation>Search…</translation>
        </message>
        <message>
            <source>Aucune dépense</source>
            <translation>No expenses</translation>
        </message>
        <message>
            <source>Impossible de charger les dépenses.</source>
            <translation>Unable to load expenses.</translation>
        </message>
        <message>
            <source>Nouvelle dépense</source>
            <translation>New expense</translation>
        </message>
        <message>
            <source>Ajouter une dépense</source>
            <translation>Add an expense</translation>
        </message>
        <message>
            <source>Ce mois</source>
            <translation>This month</translation>
        </message>
        <message>
            <source>Enregistrées</source>
            <translation>Recorded</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Expense</translation>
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
            <translation>All</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>du</source>
            <translation>from</translation>
        </message>
        <message>
            <source>au</source>
            <translation>to</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier de %1 à %2</source>
            <translation>Enter a whole number from %1 to %2</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier à partir de %1</source>
            <translation>Enter a whole number from %1 up</translation>
        </message>
    </context>
    <context>
        <name>FinanceCoherenceCard</name>
        <message>
            <source>Données réelles &amp; cohérentes</source>
            <translation>Real &amp; consistent data</translation>
        </message>
        <message>
            <source>Calculs issus de la base (ventes terminées, encaissements, dettes)</source>
            <translation>Computed from the database (completed sales, collections, debts)</translation>
        </message>
        <message>
            <source>CA ventes (période)</source>
            <translation>Sales revenue (period)</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Collected</translation>
        </message>
        <message>
            <source>Reste sur ventes</source>
            <translation>Remaining on sales</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Customer debts</translation>
        </message>
        <message>
            <source>Trésorerie nette</source>
            <translation>Net cash</translation>
        </message>
    </context>
    <context>
        <name>FinanceModuleScreens</name>
        <message>
            <source>Nouveau paiement</source>
            <translation>New payment</translation>
        </message>
        <message>
            <source>Enregistrer le paiement</source>
            <translation>Save payment</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Amount *</translation>
        </message>
        <message>
            <source>Fournisseur et montant requis</source>
            <translation>Supplier and amount required</translation>
        </message>
        <message>
            <source>Mode de paiement</source>
            <translation>Payment method</translation>
        </message>
        <message>
            <source>Date de paiement *</source>
            <translation>Payment date *</translation>
        </message>
        <message>
            <source>Date requise</source>
            <translation>Date required</translation>
        </message>
        <message>
            <source>Référence</source>
            <translation>Reference</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Nouvelle ligne</source>
            <translation>New line</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Sale</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Banque</source>
            <translation>Bank</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Invalid amount</translation>
        </message>
        <message>
            <source>Référence externe</source>
            <translation>External reference</translation>
        </message>
        <message>
            <source>VIR-2024-001</source>
            <translation>TRF-2024-001</translation>
        </message>
        <message>
            <source>Modifier la séquence</source>
            <translation>Edit sequence</translation>
        </message>
        <message>
            <source>Nouvelle séquence</source>
            <translation>New sequence</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Toutes / entreprise</source>
            <translation>All / company</translation>
        </message>
        <message>
            <source>Numéro courant *</source>
            <translation>Current number *</translation>
        </message>
        <message>
            <source>Numéro courant requis</source>
            <translation>Current number required</translation>
        </message>
        <message>
            <source>Le numéro courant doit être un entier positif ou nul</source>
            <translation>The current number must be a whole number, zero or more</translation>
        </message>
        <message>
            <source>Préfixe *</source>
            <translation>Prefix *</translation>
        </message>
        <message>
            <source>FAC-</source>
            <translation>INV-</translation>
        </message>
        <message>
            <source>Boutique (optionnel)</source>
            <translation>Shop (optional)</translation>
        </message>
        <message>
            <source>Nouveau taux</source>
            <translation>New rate</translation>
        </message>
        <message>
            <source>Conversion entre deux devises</source>
            <translation>Conversion between two currencies</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Devise source</source>
            <translation>Source currency</translation>
        </message>
        <message>
            <source>Devise cible</source>
            <translation>Target currency</translation>
        </message>
        <message>
            <source>Taux *</source>
            <translation>Rate *</translation>
        </message>
        <message>
            <source>655.957</source>
            <translation>655.957</translation>
        </message>
        <message>
            <source>Devises et taux valides requis</source>
            <translation>Valid currencies and rate required</translation>
        </message>
        <message>
            <source>Date effective *</source>
            <translation>Effective date *</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>YYYY-MM-DD</translation>
        </message>
        <message>
            <source>Modifier l'intégration</source>
            <translation>Edit integration</translation>
        </message>
        <message>
            <source>Nouvelle intégration</source>
            <translation>New integration</translation>
        </message>
        <message>
            <source>Créer &amp; tester</source>
            <translation>Create &amp; test</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Invoice</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Paiements fournisseur</source>
            <translation>Supplier payments</translation>
        </message>
        <message>
            <source>Règlements · factures impayées</source>
            <translation>Settlements · unpaid invoices</translation>
        </message>
        <message>
            <source>Aucun paiement fournisseur</source>
            <translation>No supplier payment</translation>
        </message>
        <message>
            <source>Paiements</source>
            <translation>Payments</translation>
        </message>
        <message>
            <source>Total versé</source>
            <translation>Total paid</translation>
        </message>
        <message>
            <source>Rapprochement</source>
            <translation>Reconciliation</translation>
        </message>
        <message>
            <source>Lignes bancaires · ventes · fournisseurs</source>
            <translation>Bank lines · sales · suppliers</translation>
        </message>
        <message>
            <source>Aucune ligne de rapprochement</source>
            <translation>No reconciliation line</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lines</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Rapprochées</source>
            <translation>Matched</translation>
        </message>
        <message>
            <source>Numérotation</source>
            <translation>Numbering</translation>
        </message>
        <message>
            <source>Préfixes · séquences par boutique</source>
            <translation>Prefixes · sequences per shop</translation>
        </message>
        <message>
            <source>Aucune séquence configurée</source>
            <translation>No sequence set up</translation>
        </message>
        <message>
            <source>Séquences</source>
            <translation>Sequences</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Shops</translation>
        </message>
        <message>
            <source>Taux de change</source>
            <translation>Exchange rates</translation>
        </message>
        <message>
            <source>Conversion · historique des taux</source>
            <translation>Conversion · rate history</translation>
        </message>
        <message>
            <source>Ajouter un taux</source>
            <translation>Add a rate</translation>
        </message>
        <message>
            <source>Aucun taux enregistré</source>
            <translation>No rate saved</translation>
        </message>
        <message>
            <source>Taux</source>
            <translation>Rates</translation>
        </message>
        <message>
            <source>Devises</source>
            <translation>Currencies</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Integrations</translation>
        </message>
        <message>
            <source>E-commerce · paiements · sync</source>
            <translation>E-commerce · payments · sync</translation>
        </message>
        <message>
            <source>Connecter</source>
            <translation>Connect</translation>
        </message>
        <message>
            <source>Aucune intégration</source>
            <translation>No integration</translation>
        </message>
        <message>
            <source>Connecteurs</source>
            <translation>Connectors</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Cash</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Bank transfer</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Cheque</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Card</translation>
        </message>
        <message>
            <source>Mobile</source>
            <translation>Mobile</translation>
        </message>
        <message>
            <source>Fournisseur *</source>
            <translation>Supplier *</translation>
        </message>
        <message>
            <source>Facture fournisseur (optionnel)</source>
            <translation>Supplier invoice (optional)</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— None —</translation>
        </message>
        <message>
            <source>Rapprochement manuel</source>
            <translation>Manual match</translation>
        </message>
        <message>
            <source>Forcer</source>
            <translation>Force</translation>
        </message>
        <message>
            <source>Rapproché</source>
            <translation>Matched</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Quote</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Credit note</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Delivery note</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Convertisseur</source>
            <translation>Converter</translation>
        </message>
        <message>
            <source>Convertir</source>
            <translation>Convert</translation>
        </message>
        <message>
            <source>%1 → %2 (taux %3)</source>
            <translation>%1 → %2 (rate %3)</translation>
        </message>
        <message>
            <source>Aucun fournisseur disponible</source>
            <translation>No supplier available</translation>
        </message>
        <message>
            <source>Supprimer ce paiement ?</source>
            <translation>Delete this payment?</translation>
        </message>
        <message>
            <source>Les soldes facture seront recalculés.</source>
            <translation>Invoice balances will be recalculated.</translation>
        </message>
        <message>
            <source>Paiement supprimé</source>
            <translation>Payment deleted</translation>
        </message>
        <message>
            <source>Ligne #%1</source>
            <translation>Line #%1</translation>
        </message>
        <message>
            <source>Rapprocher</source>
            <translation>Match</translation>
        </message>
        <message>
            <source>Supprimer cette ligne ?</source>
            <translation>Delete this line?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Deleted</translation>
        </message>
        <message>
            <source>Séquence</source>
            <translation>Sequence</translation>
        </message>
        <message>
            <source>%1 · n° %2</source>
            <translation>%1 · no. %2</translation>
        </message>
        <message>
            <source>Prochain : %1</source>
            <translation>Next: %1</translation>
        </message>
        <message>
            <source>Supprimer cette séquence ?</source>
            <translation>Delete this sequence?</translation>
        </message>
        <message>
            <source>La numérotation associée sera perdue.</source>
            <translation>Its numbering will be lost.</translation>
        </message>
        <message>
            <source>Séquence supprimée</source>
            <translation>Sequence deleted</translation>
        </message>
        <message>
            <source>Taux %1 · %2</source>
            <translation>Rate %1 · %2</translation>
        </message>
        <message>
            <source>Domaine boutique *</source>
            <translation>Shop domain *</translation>
        </message>
        <message>
            <source>Admin API access token</source>
            <translation>Admin API access token</translation>
        </message>
        <message>
            <source>Shopify Admin API : domaine de la boutique et jeton d'accès.</source>
            <translation>Shopify Admin API: the shop's domain and its access token.</translation>
        </message>
        <message>
            <source>URL boutique *</source>
            <translation>Shop URL *</translation>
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
            <translation>WooCommerce → Settings → Advanced → REST API: create a Read/Write key (ck_… / cs_…).</translation>
        </message>
        <message>
            <source>Secret key (sk_test_… / sk_live_…)</source>
            <translation>Secret key (sk_test_… / sk_live_…)</translation>
        </message>
        <message>
            <source>Stripe Dashboard → Developers → API keys : clé secrète, test ou live.</source>
            <translation>Stripe Dashboard → Developers → API keys: the secret key, test or live.</translation>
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
            <translation>PayTR merchant panel: merchant_id, merchant_key, merchant_salt.</translation>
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
            <translation>Orange Developer: client_id + client_secret (OAuth2 client_credentials).</translation>
        </message>
        <message>
            <source>API Key (Bearer)</source>
            <translation>API Key (Bearer)</translation>
        </message>
        <message>
            <source>Wave Business API : clé Bearer (api_key).</source>
            <translation>Wave Business API: the Bearer key (api_key).</translation>
        </message>
        <message>
            <source>Personnalisé</source>
            <translation>Custom</translation>
        </message>
        <message>
            <source>Webhook / API URL *</source>
            <translation>Webhook / API URL *</translation>
        </message>
        <message>
            <source>API Key (optionnel)</source>
            <translation>API key (optional)</translation>
        </message>
        <message>
            <source>Webhook HTTP personnalisé : URL + clé API optionnelle.</source>
            <translation>Custom HTTP webhook: URL + optional API key.</translation>
        </message>
        <message>
            <source> (vide = conserver)</source>
            <translation> (empty = keep)</translation>
        </message>
        <message>
            <source>Intégration</source>
            <translation>Integration</translation>
        </message>
        <message>
            <source>Supprimée</source>
            <translation>Deleted</translation>
        </message>
        <message>
            <source>Connexion OK</source>
            <translation>Connection OK</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Failed</translation>
        </message>
        <message>
            <source>Synchronisation OK</source>
            <translation>Sync OK</translation>
        </message>
        <message>
            <source> · Sync %1</source>
            <translation> · Synced %1</translation>
        </message>
        <message>
            <source>Inactive</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Tester la connexion</source>
            <translation>Test the connection</translation>
        </message>
        <message>
            <source>Synchroniser</source>
            <translation>Sync</translation>
        </message>
        <message>
            <source>Activer / Désactiver</source>
            <translation>Turn on / off</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Thermal</translation>
        </message>
        <message>
            <source>Galerie · %1 modèles</source>
            <translation>Gallery · %1 designs</translation>
        </message>
        <message>
            <source>Classés par activité · logo · ticket 80 mm &amp; A4 pro</source>
            <translation>By business · logo · 80 mm ticket &amp; pro A4</translation>
        </message>
        <message>
            <source>Partir d'un modèle vierge</source>
            <translation>Start from a blank template</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Business</translation>
        </message>
        <message>
            <source>Supprimer cette intégration ?</source>
            <translation>Delete this integration?</translation>
        </message>
    </context>
    <context>
        <name>ForgotPasswordScreen</name>
        <message>
            <source>Récupération sécurisée</source>
            <translation>Secure recovery</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Code OTP</source>
            <translation>OTP code</translation>
        </message>
        <message>
            <source>Nouveau MDP</source>
            <translation>New password</translation>
        </message>
        <message>
            <source>Email du compte</source>
            <translation>Account email</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>New password</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Mot de passe oublié</source>
            <translation>Forgot password</translation>
        </message>
        <message>
            <source>Un code à 6 chiffres sera envoyé à votre adresse professionnelle.</source>
            <translation>A 6-digit code will be sent to your work email address.</translation>
        </message>
        <message>
            <source>Vérifiez votre email</source>
            <translation>Verify your email</translation>
        </message>
        <message>
            <source>Saisissez le code reçu (vérifiez les spams).</source>
            <translation>Enter the code you received (check spam folder).</translation>
        </message>
        <message>
            <source>Choisissez un mot de passe fort (8+ caractères).</source>
            <translation>Choose a strong password (8+ characters).</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Erreur lors de l'envoi</source>
            <translation>Error while sending</translation>
        </message>
        <message>
            <source>Minimum 8 caractères</source>
            <translation>Minimum 8 characters</translation>
        </message>
        <message>
            <source>Les mots de passe ne correspondent pas</source>
            <translation>Passwords do not match</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>FormSheet</name>
        <message>
            <source>Obligatoire</source>
            <translation>Required</translation>
        </message>
        <message>
            <source>Adresse e-mail invalide</source>
            <translation>Invalid e-mail address</translation>
        </message>
        <message>
            <source>Numéro de téléphone invalide</source>
            <translation>Invalid phone number</translation>
        </message>
        <message>
            <source>Au moins %1</source>
            <translation>At least %1</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>%1 caractères au plus (%2 saisis)</source>
            <translation>At most %1 characters (%2 typed)</translation>
        </message>
        <message>
            <source>Saisissez un nombre entier</source>
            <translation>Enter a whole number</translation>
        </message>
        <message>
            <source>Saisissez un nombre</source>
            <translation>Enter a number</translation>
        </message>
        <message>
            <source>Masquer le mot de passe</source>
            <translation>Hide password</translation>
        </message>
        <message>
            <source>Afficher le mot de passe</source>
            <translation>Show password</translation>
        </message>
    </context>
    <context>
        <name>FranchiseScreen</name>
        <message>
            <source>Franchiseur</source>
            <translation>Franchisor</translation>
        </message>
        <message>
            <source>Aujourd’hui</source>
            <translation>Today</translation>
        </message>
        <message>
            <source>Semaine</source>
            <translation>Week</translation>
        </message>
        <message>
            <source>Année</source>
            <translation>Year</translation>
        </message>
        <message>
            <source>Mois</source>
            <translation>Month</translation>
        </message>
        <message>
            <source>Réseau franchise</source>
            <translation>Franchise network</translation>
        </message>
        <message>
            <source>Reliez vos sociétés franchiseur / franchisés</source>
            <translation>Link franchisor and franchisee companies</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Membres</source>
            <translation>Members</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Role</translation>
        </message>
        <message>
            <source>Aucun réseau franchise</source>
            <translation>No franchise network</translation>
        </message>
        <message>
            <source>Créer un réseau</source>
            <translation>Create network</translation>
        </message>
        <message>
            <source>CA consolidé</source>
            <translation>Consolidated sales</translation>
        </message>
        <message>
            <source>Réseau</source>
            <translation>Network</translation>
        </message>
        <message>
            <source>Ajouter un franchisé</source>
            <translation>Add franchisee</translation>
        </message>
        <message>
            <source>Voir le CA consolidé</source>
            <translation>View consolidated sales</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Nom du réseau</source>
            <translation>Network name</translation>
        </message>
        <message>
            <source>Mon réseau franchise</source>
            <translation>My franchise network</translation>
        </message>
        <message>
            <source>E-mail de l’entreprise</source>
            <translation>Company email</translation>
        </message>
        <message>
            <source>Retirer le membre</source>
            <translation>Remove member</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Chiffre d’affaires du réseau franchise</source>
            <translation>Franchise network turnover</translation>
        </message>
        <message>
            <source>CA réseau</source>
            <translation>Network sales</translation>
        </message>
        <message>
            <source>Multi-devises</source>
            <translation>Multi-currency</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Orders</translation>
        </message>
        <message>
            <source>Ticket moyen</source>
            <translation>Avg. ticket</translation>
        </message>
        <message>
            <source>Devises différentes : le total réseau n’est pas additionné, consultez chaque société.</source>
            <translation>Mixed currencies: network total is not summed — check each company.</translation>
        </message>
        <message>
            <source>Par société</source>
            <translation>By company</translation>
        </message>
        <message>
            <source>Aucune vente sur la période</source>
            <translation>No sales in this period</translation>
        </message>
        <message>
            <source>Franchisé</source>
            <translation>Franchisee</translation>
        </message>
        <message>
            <source>Entreprise #</source>
            <translation>Company #</translation>
        </message>
    </context>
    <context>
        <name>GrnScreen</name>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Rechercher une réception…</source>
            <translation>Search for a receipt…</translation>
        </message>
        <message>
            <source>Aucune réception</source>
            <translation>No goods receipts</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Réceptions GRN</source>
            <translation>Goods receipts (GRN)</translation>
        </message>
        <message>
            <source>Goods Receipt Notes — réception marchandises fournisseurs.</source>
            <translation>Goods Receipt Notes — goods received from suppliers.</translation>
        </message>
        <message>
            <source>Réceptions</source>
            <translation>Receipts</translation>
        </message>
        <message>
            <source>Nouveau GRN</source>
            <translation>New GRN</translation>
        </message>
        <message>
            <source>Ouvrir la mise en rayon</source>
            <translation>Open putaway</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>No lines</translation>
        </message>
        <message>
            <source>Réception GRN</source>
            <translation>Goods receipt</translation>
        </message>
        <message>
            <source>Articles reçus</source>
            <translation>Items received</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Putaway</translation>
        </message>
        <message>
            <source>Commande %1</source>
            <translation>Order %1</translation>
        </message>
        <message>
            <source>Article #%1</source>
            <translation>Item #%1</translation>
        </message>
        <message>
            <source>Attendu: %1 · Reçu: %2</source>
            <translation>Expected: %1 · Received: %2</translation>
        </message>
        <message>
            <source>Brouillons</source>
            <translation>Drafts</translation>
        </message>
        <message>
            <source>Validées</source>
            <translation>Validated</translation>
        </message>
        <message>
            <source>Filtrées</source>
            <translation>Filtered</translation>
        </message>
        <message>
            <source>Commande</source>
            <translation>Order</translation>
        </message>
        <message>
            <source>Aucune commande fournisseur éligible (statut envoyé ou partiel)</source>
            <translation>No eligible supplier order (status sent or partial)</translation>
        </message>
        <message>
            <source>Choisir une commande</source>
            <translation>Choose an order</translation>
        </message>
        <message>
            <source>Aucune ligne à recevoir</source>
            <translation>No lines to receive</translation>
        </message>
        <message>
            <source>Quantités reçues</source>
            <translation>Received quantities</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Entrepôt de réception</source>
            <translation>Receiving warehouse</translation>
        </message>
        <message>
            <source>Choisir un entrepôt</source>
            <translation>Choose a warehouse</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Item</translation>
        </message>
        <message>
            <source>Attendu: %1</source>
            <translation>Expected: %1</translation>
        </message>
        <message>
            <source>Créer le GRN</source>
            <translation>Create the GRN</translation>
        </message>
        <message>
            <source>Quantité reçue négative pour « %1 »</source>
            <translation>Negative received quantity for “%1”</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Creating…</translation>
        </message>
        <message>
            <source>Valider la réception</source>
            <translation>Validate the receipt</translation>
        </message>
        <message>
            <source>GRN introuvable</source>
            <translation>GRN not found</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lines</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Valider la réception ?</source>
            <translation>Validate the receipt?</translation>
        </message>
        <message>
            <source>Les quantités reçues entreront en stock et une liste de mise en rayon sera créée.</source>
            <translation>The received quantities will enter stock and a putaway list will be created.</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Validate</translation>
        </message>
        <message>
            <source>Réception validée</source>
            <translation>Receipt validated</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Received</translation>
        </message>
        <message>
            <source>Nouvelle réception GRN</source>
            <translation>New goods receipt (GRN)</translation>
        </message>
        <message>
            <source>Réceptionner une commande fournisseur</source>
            <translation>Receive a purchase order</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continue</translation>
        </message>
        <message>
            <source>Commande fournisseur</source>
            <translation>Purchase order</translation>
        </message>
    </context>
    <context>
        <name>HelpScreen</name>
        <message>
            <source>Aide &amp; FAQ</source>
            <translation>Help &amp; FAQ</translation>
        </message>
        <message>
            <source>Besoin d'aide ?</source>
            <translation>Need help?</translation>
        </message>
        <message>
            <source>Consultez la FAQ ou contactez notre équipe support.</source>
            <translation>Browse the FAQ or contact our support team.</translation>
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
            <translation>Discover Corvanta in video before reading the FAQ.</translation>
        </message>
        <message>
            <source>Questions fréquentes</source>
            <translation>Frequently asked questions</translation>
        </message>
        <message>
            <source>Corvanta convient-il à ma pharmacie ou ma boutique ?</source>
            <translation>Is Corvanta suitable for my pharmacy or shop?</translation>
        </message>
        <message>
            <source>Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.</source>
            <translation>Yes. Corvanta covers retail, pharmacy, wholesale, restaurant and services — with POS, stock, invoicing and reports.</translation>
        </message>
        <message>
            <source>L'application mobile est-elle incluse ?</source>
            <translation>Is the mobile app included?</translation>
        </message>
        <message>
            <source>Oui. L'app iOS et Android est synchronisée avec le web en temps réel pour tous les plans.</source>
            <translation>Yes. The iOS and Android app syncs with the web in real time on all plans.</translation>
        </message>
        <message>
            <source>Que se passe-t-il si internet coupe en magasin ?</source>
            <translation>What happens if the internet goes down in store?</translation>
        </message>
        <message>
            <source>Le mode hors ligne permet de continuer à vendre. Les données se synchronisent au retour du réseau.</source>
            <translation>Offline mode lets you keep selling. Data syncs when the network returns.</translation>
        </message>
        <message>
            <source>Comment créer un retour vente ?</source>
            <translation>How do I create a sales return?</translation>
        </message>
        <message>
            <source>Ouvrez le détail d'une vente terminée, puis « Enregistrer un retour ». Le stock est recrédité automatiquement.</source>
            <translation>Open a completed sale's detail, then “Record a return”. The stock is credited back automatically.</translation>
        </message>
        <message>
            <source>Comment passer une commande fournisseur ?</source>
            <translation>How do I place a supplier order?</translation>
        </message>
        <message>
            <source>Menu Achats → Nouvelle commande : choisissez le fournisseur, ajoutez les produits et validez.</source>
            <translation>Menu Purchases → New order: choose the supplier, add products and confirm.</translation>
        </message>
        <message>
            <source>Mes données sont-elles sécurisées ?</source>
            <translation>Is my data secure?</translation>
        </message>
        <message>
            <source>HTTPS, accès par rôles, sessions contrôlées et journal d'activité. Contactez le support pour plus de détails.</source>
            <translation>HTTPS, role-based access, controlled sessions and activity log. Contact support for details.</translation>
        </message>
    </context>
    <context>
        <name>HrMarketingScreen</name>
        <message>
            <source>Pointage</source>
            <translation>Time tracking</translation>
        </message>
        <message>
            <source>Entrée / sortie</source>
            <translation>Clock in / out</translation>
        </message>
        <message>
            <source>Congés</source>
            <translation>Leave</translation>
        </message>
        <message>
            <source>Demandes &amp; validation</source>
            <translation>Requests &amp; approval</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Suivi &amp; paiements</source>
            <translation>Tracking &amp; payments</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Loyalty</translation>
        </message>
        <message>
            <source>Programme clients</source>
            <translation>Customer programme</translation>
        </message>
        <message>
            <source>Campagnes</source>
            <translation>Campaigns</translation>
        </message>
        <message>
            <source>SMS &amp; email</source>
            <translation>SMS &amp; email</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>HR &amp; Marketing</translation>
        </message>
        <message>
            <source>Pointage, congés, commissions et campagnes</source>
            <translation>Time tracking, leave, commissions and campaigns</translation>
        </message>
    </context>
    <context>
        <name>HrTools</name>
        <message>
            <source>Chargement impossible</source>
            <translation>Unable to load</translation>
        </message>
        <message>
            <source>Demande de congé</source>
            <translation>Leave request</translation>
        </message>
        <message>
            <source>Indiquez la période souhaitée</source>
            <translation>Give the period you want</translation>
        </message>
        <message>
            <source>Envoyer la demande</source>
            <translation>Send request</translation>
        </message>
        <message>
            <source>Date de début *</source>
            <translation>Start date *</translation>
        </message>
        <message>
            <source>AAAA-MM-JJ</source>
            <translation>YYYY-MM-DD</translation>
        </message>
        <message>
            <source>La date de début est obligatoire</source>
            <translation>Start date is required</translation>
        </message>
        <message>
            <source>Date de fin *</source>
            <translation>End date *</translation>
        </message>
        <message>
            <source>La date de fin est obligatoire</source>
            <translation>End date is required</translation>
        </message>
        <message>
            <source>Nouvelle campagne</source>
            <translation>New campaign</translation>
        </message>
        <message>
            <source>Créer la campagne</source>
            <translation>Create campaign</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Name is required</translation>
        </message>
        <message>
            <source>Canal</source>
            <translation>Channel</translation>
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
            <translation>Message is required</translation>
        </message>
        <message>
            <source>Pointage</source>
            <translation>Time clock</translation>
        </message>
        <message>
            <source>Suivi des heures travaillées</source>
            <translation>Tracking of hours worked</translation>
        </message>
        <message>
            <source>Aucun historique de pointage</source>
            <translation>No time clock history</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>History</translation>
        </message>
        <message>
            <source>Congés</source>
            <translation>Leave</translation>
        </message>
        <message>
            <source>Demandes et validations</source>
            <translation>Requests and approvals</translation>
        </message>
        <message>
            <source>Aucune demande de congé</source>
            <translation>No leave requests</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Nouvelle demande</source>
            <translation>New request</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Suivi et paiement des commissions</source>
            <translation>Tracking and payment of commissions</translation>
        </message>
        <message>
            <source>Payées</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Campagnes</source>
            <translation>Campaigns</translation>
        </message>
        <message>
            <source>Aucune campagne</source>
            <translation>No campaigns</translation>
        </message>
        <message>
            <source>Prêt à pointer</source>
            <translation>Ready to clock in</translation>
        </message>
        <message>
            <source>Enregistrez votre entrée</source>
            <translation>Record your arrival</translation>
        </message>
        <message>
            <source>Terminer le pointage</source>
            <translation>Clock out</translation>
        </message>
        <message>
            <source>Pointer entrée</source>
            <translation>Clock in</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employee</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Marquer payée</source>
            <translation>Mark as paid</translation>
        </message>
        <message>
            <source>Envoyée</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>Planifiée</source>
            <translation>Scheduled</translation>
        </message>
        <message>
            <source>La campagne « %1 » sera envoyée à vos clients. Cette action est définitive.</source>
            <translation>The campaign “%1” will be sent to your customers. This cannot be undone.</translation>
        </message>
        <message>
            <source>Envoyer la campagne ?</source>
            <translation>Send the campaign?</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Send</translation>
        </message>
        <message>
            <source>Approuver</source>
            <translation>Approve</translation>
        </message>
        <message>
            <source>Refuser</source>
            <translation>Decline</translation>
        </message>
        <message>
            <source>Campagne</source>
            <translation>Campaign</translation>
        </message>
        <message>
            <source>Session en cours</source>
            <translation>Session in progress</translation>
        </message>
        <message>
            <source>Depuis %1</source>
            <translation>Since %1</translation>
        </message>
        <message>
            <source>Vente %1</source>
            <translation>Sale %1</translation>
        </message>
        <message>
            <source>Email ou SMS à vos clients</source>
            <translation>E-mail or SMS to your customers</translation>
        </message>
        <message>
            <source>Sujet</source>
            <translation>Subject</translation>
        </message>
        <message>
            <source>Aucune commission enregistrée</source>
            <translation>No commission recorded</translation>
        </message>
        <message>
            <source>Marketing SMS et email</source>
            <translation>SMS and e-mail marketing</translation>
        </message>
        <message>
            <source>Créer une demande</source>
            <translation>Create a request</translation>
        </message>
        <message>
            <source>Envoyées</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
    </context>
    <context>
        <name>IdempotentWrite</name>
        <message>
            <source>La connexion a été perdue : rien n'a été enregistré. Vous pouvez réessayer.</source>
            <translation>The connection was lost: nothing was recorded. You can try again.</translation>
        </message>
        <message>
            <source>La connexion a été perdue avant la réponse du serveur : l'opération a peut-être été enregistrée. Réessayez quand le serveur répond : elle ne sera pas enregistrée deux fois.</source>
            <translation>The connection was lost before the server answered: it may have been recorded. Try again when the server is back: it will not be recorded twice.</translation>
        </message>
    </context>
    <context>
        <name>InvoiceDetailScreen</name>
        <message>
            <source>Aucune application n'ouvre ce document</source>
            <translation>No application opens this document</translation>
        </message>
        <message>
            <source>Enregistrer sous…</source>
            <translation>Save as…</translation>
        </message>
        <message>
            <source>Enregistré : </source>
            <translation>Saved: </translation>
        </message>
        <message>
            <source>Impossible d'enregistrer le document</source>
            <translation>Could not save the document</translation>
        </message>
        <message>
            <source>Le document est conservé ici : </source>
            <translation>The document is kept here: </translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Détail</source>
            <translation>Detail</translation>
        </message>
        <message>
            <source>Document introuvable</source>
            <translation>Document not found</translation>
        </message>
        <message>
            <source>Partager le PDF</source>
            <translation>Share PDF</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>Imprimer le reçu</source>
            <translation>Print receipt</translation>
        </message>
        <message>
            <source>Enregistrer paiement</source>
            <translation>Record payment</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le PDF</source>
            <translation>Unable to open the PDF</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le reçu</source>
            <translation>Unable to open the receipt</translation>
        </message>
        <message>
            <source>Le document sera marqué comme annulé.</source>
            <translation>The document will be marked as cancelled.</translation>
        </message>
        <message>
            <source>Annuler ce document ?</source>
            <translation>Cancel this document?</translation>
        </message>
        <message>
            <source>Annuler document</source>
            <translation>Cancel document</translation>
        </message>
        <message>
            <source>Reste dû : </source>
            <translation>Balance due: </translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Due date</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Émission</source>
            <translation>Issued</translation>
        </message>
        <message>
            <source>Aucune ligne.</source>
            <translation>No lines.</translation>
        </message>
        <message>
            <source>Aucun paiement enregistré.</source>
            <translation>No payment recorded.</translation>
        </message>
        <message>
            <source>Partager le reçu thermique</source>
            <translation>Share the thermal receipt</translation>
        </message>
        <message>
            <source>Reçu dans le navigateur</source>
            <translation>Receipt in the browser</translation>
        </message>
        <message>
            <source>Reçu </source>
            <translation>Receipt </translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Sale</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Discount</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Payment</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Lines (%1)</translation>
        </message>
        <message>
            <source>Paiements (%1)</source>
            <translation>Payments (%1)</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>No</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Subtotal</translation>
        </message>
        <message>
            <source>Taxes</source>
            <translation>Taxes</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Item</translation>
        </message>
    </context>
    <context>
        <name>InvoiceFormSheet</name>
        <message>
            <source>Modifier document</source>
            <translation>Edit document</translation>
        </message>
        <message>
            <source>Nouveau document</source>
            <translation>New document</translation>
        </message>
        <message>
            <source>— Aucun client —</source>
            <translation>— No customer —</translation>
        </message>
        <message>
            <source>Vente liée</source>
            <translation>Linked sale</translation>
        </message>
        <message>
            <source>Statut &amp; dates</source>
            <translation>Status &amp; dates</translation>
        </message>
        <message>
            <source>Date émission</source>
            <translation>Issue date</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Due date</translation>
        </message>
        <message>
            <source>Récurrence</source>
            <translation>Recurrence</translation>
        </message>
        <message>
            <source>Prochaine facture</source>
            <translation>Next invoice</translation>
        </message>
        <message>
            <source>Recalculer depuis les lignes</source>
            <translation>Recalculate from the lines</translation>
        </message>
        <message>
            <source>Modèle (défaut entreprise si vide)</source>
            <translation>Template (company default if empty)</translation>
        </message>
        <message>
            <source>Signature numérique</source>
            <translation>Digital signature</translation>
        </message>
        <message>
            <source>Créer le document</source>
            <translation>Create the document</translation>
        </message>
        <message>
            <source>Par défaut entreprise</source>
            <translation>Company default</translation>
        </message>
        <message>
            <source> · défaut</source>
            <translation> · default</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>TVA % entre 0 et 100</source>
            <translation>VAT % between 0 and 100</translation>
        </message>
        <message>
            <source>Total invalide</source>
            <translation>Invalid total</translation>
        </message>
        <message>
            <source>Enregistrement impossible</source>
            <translation>Unable to save</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Paiement</source>
            <translation>Payment</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Discount</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Montants</source>
            <translation>Amounts</translation>
        </message>
        <message>
            <source>Ligne</source>
            <translation>Line</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Currency</translation>
        </message>
        <message>
            <source>Auto si vide</source>
            <translation>Automatic if empty</translation>
        </message>
        <message>
            <source>Ligne %1</source>
            <translation>Line %1</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Lines (%1)</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>Document</translation>
        </message>
        <message>
            <source>N° document</source>
            <translation>Document no.</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Subtotal</translation>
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
            <translation>Terms</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>P.U.</source>
            <translation>Unit price</translation>
        </message>
        <message>
            <source>TVA %</source>
            <translation>VAT %</translation>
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
            <translation>Payment</translation>
        </message>
        <message>
            <source>Valider le paiement</source>
            <translation>Confirm payment</translation>
        </message>
        <message>
            <source>Échec du paiement</source>
            <translation>Payment failed</translation>
        </message>
        <message>
            <source>Paiement enregistré</source>
            <translation>Payment recorded</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Amount *</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Invalid amount</translation>
        </message>
        <message>
            <source>Méthode</source>
            <translation>Method</translation>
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
            <translation>Invoice payment</translation>
        </message>
    </context>
    <context>
        <name>InvoiceTemplatePreviewSheet</name>
        <message>
            <source>Échec impression</source>
            <translation>Printing failed</translation>
        </message>
        <message>
            <source>Impression annulée</source>
            <translation>Printing cancelled</translation>
        </message>
        <message>
            <source>Merci pour votre confiance — Corvanta</source>
            <translation>Thank you for your trust — Corvanta</translation>
        </message>
        <message>
            <source>Aperçu · %1</source>
            <translation>Preview · %1</translation>
        </message>
        <message>
            <source>Thermique</source>
            <translation>Thermal</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Imprimer</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>A4 · %1</source>
            <translation>A4 · %1</translation>
        </message>
        <message>
            <source>Thermique %1 mm · %2</source>
            <translation>Thermal %1 mm · %2</translation>
        </message>
        <message>
            <source>Aperçu indisponible</source>
            <translation>Preview unavailable</translation>
        </message>
        <message>
            <source>Impression…</source>
            <translation>Printing…</translation>
        </message>
        <message>
            <source>Modèle %1 (A4)</source>
            <translation>Template %1 (A4)</translation>
        </message>
        <message>
            <source>Modèle %1 (Thermique %2mm)</source>
            <translation>Template %1 (Thermal %2mm)</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Printing started</translation>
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
            <translation>Refine your documents</translation>
        </message>
        <message>
            <source>1 filtre actif</source>
            <translation>1 active filter</translation>
        </message>
        <message>
            <source>%1 filtres actifs</source>
            <translation>%1 active filters</translation>
        </message>
        <message>
            <source>Filtres facturation</source>
            <translation>Invoicing filters</translation>
        </message>
        <message>
            <source>Statut document</source>
            <translation>Document status</translation>
        </message>
        <message>
            <source>Statut paiement</source>
            <translation>Payment status</translation>
        </message>
        <message>
            <source>Tous les clients</source>
            <translation>All customers</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Choisir un client</source>
            <translation>Choose a customer</translation>
        </message>
        <message>
            <source>Client #</source>
            <translation>Customer #</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Start date</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>End date</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Min total</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Max total</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
    </context>
    <context>
        <name>InvoicesLabels</name>
        <message>
            <source>Tous types</source>
            <translation>All types</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Invoice</translation>
        </message>
        <message>
            <source>Devis</source>
            <translation>Quote</translation>
        </message>
        <message>
            <source>Bon de livraison</source>
            <translation>Delivery note</translation>
        </message>
        <message>
            <source>Avoir</source>
            <translation>Credit note</translation>
        </message>
        <message>
            <source>Récurrent</source>
            <translation>Recurring</translation>
        </message>
        <message>
            <source>Tous statuts</source>
            <translation>All statuses</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>Vu</source>
            <translation>Viewed</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Overdue</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Tous paiements</source>
            <translation>All payments</translation>
        </message>
        <message>
            <source>Impayé</source>
            <translation>Unpaid</translation>
        </message>
        <message>
            <source>Aucune</source>
            <translation>None</translation>
        </message>
        <message>
            <source>Quotidien</source>
            <translation>Daily</translation>
        </message>
        <message>
            <source>Hebdomadaire</source>
            <translation>Weekly</translation>
        </message>
        <message>
            <source>Mensuel</source>
            <translation>Monthly</translation>
        </message>
        <message>
            <source>Annuel</source>
            <translation>Yearly</translation>
        </message>
        <message>
            <source>Client —</source>
            <translation>Customer —</translation>
        </message>
    </context>
    <context>
        <name>InvoicesScreen</name>
        <message>
            <source>Impossible de charger la facturation.</source>
            <translation>Unable to load invoicing.</translation>
        </message>
        <message>
            <source>Total CA</source>
            <translation>Total revenue</translation>
        </message>
        <message>
            <source>Panier moyen</source>
            <translation>Average basket</translation>
        </message>
        <message>
            <source>Facture</source>
            <translation>Invoice</translation>
        </message>
        <message>
            <source>Devis / Avoirs</source>
            <translation>Quotes / Credits</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Overdue</translation>
        </message>
        <message>
            <source>Client: </source>
            <translation>Customer: </translation>
        </message>
        <message>
            <source>1 vente disponible</source>
            <translation>1 sale available</translation>
        </message>
        <message>
            <source>%1 ventes disponibles</source>
            <translation>%1 sales available</translation>
        </message>
        <message>
            <source>Générer (%1)</source>
            <translation>Generate (%1)</translation>
        </message>
        <message>
            <source>Sélectionnez au moins une vente</source>
            <translation>Select at least one sale</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Facture(s) générée(s)</source>
            <translation>Invoice(s) generated</translation>
        </message>
        <message>
            <source>Générer depuis ventes POS</source>
            <translation>Generate from POS sales</translation>
        </message>
        <message>
            <source>Facturation</source>
            <translation>Invoicing</translation>
        </message>
        <message>
            <source>Factures, devis, avoirs et paiements.</source>
            <translation>Invoices, quotes, credit notes and payments.</translation>
        </message>
        <message>
            <source>N° facture, devis…</source>
            <translation>Invoice no., quote…</translation>
        </message>
        <message>
            <source>Documents</source>
            <translation>Documents</translation>
        </message>
        <message>
            <source>Aucun document trouvé</source>
            <translation>No documents found</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
    </context>
    <context>
        <name>IpWhitelistScreen</name>
        <message>
            <source>Nouvelle IP</source>
            <translation>New IP</translation>
        </message>
        <message>
            <source>Autoriser une adresse réseau</source>
            <translation>Allow a network address</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Adresse IP *</source>
            <translation>IP address *</translation>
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
            <translation>IP whitelist</translation>
        </message>
        <message>
            <source>Restreindre l'accès par adresse</source>
            <translation>Restrict access by address</translation>
        </message>
        <message>
            <source>Aucune IP autorisée</source>
            <translation>No allowed IP</translation>
        </message>
        <message>
            <source>Ajouter une IP</source>
            <translation>Add an IP</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Actives</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Deactivate</translation>
        </message>
        <message>
            <source>Les connexions depuis %1 ne seront plus autorisées.</source>
            <translation>Connections from %1 will no longer be allowed.</translation>
        </message>
        <message>
            <source>Supprimer cette adresse ?</source>
            <translation>Delete this address?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Deleted</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Enable</translation>
        </message>
    </context>
    <context>
        <name>JournalDetailScreen</name>
        <message>
            <source>Écriture</source>
            <translation>Entry</translation>
        </message>
        <message>
            <source>Écriture introuvable</source>
            <translation>Entry not found</translation>
        </message>
        <message>
            <source>Débit </source>
            <translation>Debit </translation>
        </message>
        <message>
            <source> • Crédit </source>
            <translation> • Credit </translation>
        </message>
        <message>
            <source>Saisi par</source>
            <translation>Entered by</translation>
        </message>
        <message>
            <source>Référence</source>
            <translation>Reference</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Lignes (%1)</source>
            <translation>Lines (%1)</translation>
        </message>
    </context>
    <context>
        <name>JournalEntryFormSheet</name>
        <message>
            <source>Nouvelle écriture</source>
            <translation>New entry</translation>
        </message>
        <message>
            <source>Enregistrer l'écriture</source>
            <translation>Save entry</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Date *</source>
            <translation>Date *</translation>
        </message>
        <message>
            <source>Date requise</source>
            <translation>Date required</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Journal</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Montant *</source>
            <translation>Amount *</translation>
        </message>
        <message>
            <source>Compte débit *</source>
            <translation>Debit account *</translation>
        </message>
        <message>
            <source>Compte crédit *</source>
            <translation>Credit account *</translation>
        </message>
        <message>
            <source>Ajouter une ligne</source>
            <translation>Add a line</translation>
        </message>
        <message>
            <source>Débit</source>
            <translation>Debit</translation>
        </message>
        <message>
            <source>Crédit</source>
            <translation>Credit</translation>
        </message>
        <message>
            <source>Mode multi-lignes</source>
            <translation>Multi-line mode</translation>
        </message>
        <message>
            <source>Initialiser 2 lignes</source>
            <translation>Start with 2 lines</translation>
        </message>
        <message>
            <source>Ligne %1</source>
            <translation>Line %1</translation>
        </message>
    </context>
    <context>
        <name>JournalEntryLines</name>
        <message>
            <source>Montant et comptes requis (min. 2 lignes équilibrées)</source>
            <translation>Amount and accounts required (at least 2 balanced lines)</translation>
        </message>
        <message>
            <source>Montant invalide</source>
            <translation>Invalid amount</translation>
        </message>
        <message>
            <source>Chaque ligne porte un seul montant, au débit ou au crédit</source>
            <translation>Each line carries one amount, as debit or as credit</translation>
        </message>
        <message>
            <source>Écriture déséquilibrée : le total des débits doit égaler celui des crédits</source>
            <translation>Unbalanced entry: total debits must equal total credits</translation>
        </message>
    </context>
    <context>
        <name>LabelBatchesScreen</name>
        <message>
            <source>Planches d’étiquettes</source>
            <translation>Label sheets</translation>
        </message>
        <message>
            <source>Échec impression / PDF</source>
            <translation>Print / PDF failed</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Price</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>Gondole</source>
            <translation>Shelf</translation>
        </message>
        <message>
            <source>%1 étiquettes</source>
            <translation>%1 labels</translation>
        </message>
        <message>
            <source>Rechercher une planche…</source>
            <translation>Search a sheet…</translation>
        </message>
        <message>
            <source>Aucune planche d’étiquettes</source>
            <translation>No label sheets</translation>
        </message>
        <message>
            <source>Générez des grilles A4 prix, codes-barres ou QR</source>
            <translation>Generate A4 grids for price, barcode or QR labels</translation>
        </message>
        <message>
            <source>Étiquettes</source>
            <translation>Labels</translation>
        </message>
        <message>
            <source>Nouvelle planche</source>
            <translation>New sheet</translation>
        </message>
        <message>
            <source>Planches</source>
            <translation>Sheets</translation>
        </message>
        <message>
            <source>PDF prêts</source>
            <translation>PDFs ready</translation>
        </message>
        <message>
            <source>Imprimer</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Share</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Print started</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Share or save dialog opened</translation>
        </message>
        <message>
            <source>Type d’étiquette</source>
            <translation>Label type</translation>
        </message>
        <message>
            <source>Mise en page</source>
            <translation>Layout</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Search a product…</translation>
        </message>
        <message>
            <source>Générer le PDF</source>
            <translation>Generate PDF</translation>
        </message>
        <message>
            <source>Sélection (%1)</source>
            <translation>Selected (%1)</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
    </context>
    <context>
        <name>ListScreen</name>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Impossible de charger la liste.</source>
            <translation>Unable to load the list.</translation>
        </message>
        <message>
            <source>Actualiser (F5)</source>
            <translation>Refresh (F5)</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
    </context>
    <context>
        <name>LoadState</name>
        <message>
            <source>Impossible de charger cet élément.</source>
            <translation>Unable to load this record.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
    </context>
    <context>
        <name>LocaleDropdown</name>
        <message>
            <source>Langue</source>
            <translation>Language</translation>
        </message>
    </context>
    <context>
        <name>LogisticsLabels</name>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Vérifié</source>
            <translation>Verified</translation>
        </message>
        <message>
            <source>Écart</source>
            <translation>Discrepancy</translation>
        </message>
        <message>
            <source>Validé</source>
            <translation>Validated</translation>
        </message>
        <message>
            <source>À faire</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Completed</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Clôturé</source>
            <translation>Closed</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Inventaire tournant</source>
            <translation>Cycle count</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Full inventory</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>En transit</source>
            <translation>In transit</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Received</translation>
        </message>
    </context>
    <context>
        <name>LoyaltyScreen</name>
        <message>
            <source>Fidélité</source>
            <translation>Loyalty</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Programme de points clients</source>
            <translation>Customer points programme</translation>
        </message>
        <message>
            <source>Nom du programme</source>
            <translation>Programme name</translation>
        </message>
        <message>
            <source>Points / unité monétaire</source>
            <translation>Points per currency unit</translation>
        </message>
        <message>
            <source>Valeur d'un point (€)</source>
            <translation>Value of one point (€)</translation>
        </message>
        <message>
            <source>Mouvements récents</source>
            <translation>Recent movements</translation>
        </message>
        <message>
            <source>Aucun mouvement de points</source>
            <translation>No points movement</translation>
        </message>
        <message>
            <source>Saisissez des nombres supérieurs à 0</source>
            <translation>Enter numbers greater than 0</translation>
        </message>
        <message>
            <source>Programme fidélité</source>
            <translation>Loyalty programme</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
    </context>
    <context>
        <name>NotificationRouting</name>
        <message>
            <source>Voir le produit</source>
            <translation>View product</translation>
        </message>
        <message>
            <source>Voir la facture</source>
            <translation>View invoice</translation>
        </message>
        <message>
            <source>Voir le ticket</source>
            <translation>View ticket</translation>
        </message>
        <message>
            <source>Dettes</source>
            <translation>Debts</translation>
        </message>
        <message>
            <source>Voir l'aide</source>
            <translation>View help</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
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
            <translation>No.</translation>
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
            <translation>Unread</translation>
        </message>
        <message>
            <source>Total affiché</source>
            <translation>Total shown</translation>
        </message>
        <message>
            <source>Lu / non lu</source>
            <translation>Read / unread</translation>
        </message>
        <message>
            <source>Par type</source>
            <translation>By type</translation>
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
            <translation>%1 min ago</translation>
        </message>
        <message>
            <source>Il y a %1 h</source>
            <translation>%1 h ago</translation>
        </message>
        <message>
            <source>Il y a %1 j</source>
            <translation>%1 d ago</translation>
        </message>
        <message>
            <source>fr_FR</source>
            <translation>en_GB</translation>
        </message>
        <message>
            <source>Notifications</source>
            <translation>Notifications</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Lues</source>
            <translation>Read</translation>
        </message>
        <message>
            <source>Aucune notification</source>
            <translation>No notifications</translation>
        </message>
        <message>
            <source>Les messages de la plateforme et les alertes apparaîtront ici.</source>
            <translation>Platform messages and alerts will appear here.</translation>
        </message>
        <message>
            <source>Impossible de charger</source>
            <translation>Unable to load</translation>
        </message>
        <message>
            <source>Messages</source>
            <translation>Messages</translation>
        </message>
        <message>
            <source>Non lue</source>
            <translation>Unread</translation>
        </message>
        <message>
            <source>Tout lu</source>
            <translation>Mark all read</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
    </context>
    <context>
        <name>NumberFormat</name>
        <message>
            <source>%1 o</source>
            <translation>%1 B</translation>
        </message>
        <message>
            <source>%1 Ko</source>
            <translation>%1 KB</translation>
        </message>
        <message>
            <source>%1 Mo</source>
            <translation>%1 MB</translation>
        </message>
    </context>
    <context>
        <name>OtpCodeDialog</name>
        <message>
            <source>Code à usage unique · %1 min</source>
            <translation>One-time code · %1 min</translation>
        </message>
        <message>
            <source>Vérification en cours…</source>
            <translation>Verifying…</translation>
        </message>
        <message>
            <source>Renvoyer</source>
            <translation>Resend</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>PartnersCarousel</name>
        <message>
            <source>Écosystème partenaire</source>
            <translation>Partner ecosystem</translation>
        </message>
        <message>
            <source>Glissez</source>
            <translation>Swipe</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacy</translation>
        </message>
        <message>
            <source>Boulangerie</source>
            <translation>Bakery</translation>
        </message>
        <message>
            <source>Supérette</source>
            <translation>Grocery</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Fashion</translation>
        </message>
        <message>
            <source>Opticien</source>
            <translation>Optician</translation>
        </message>
        <message>
            <source>Café</source>
            <translation>Café</translation>
        </message>
        <message>
            <source>High-tech</source>
            <translation>Electronics</translation>
        </message>
        <message>
            <source>Fleuriste</source>
            <translation>Florist</translation>
        </message>
        <message>
            <source>Grossiste</source>
            <translation>Wholesale</translation>
        </message>
        <message>
            <source>Beauté</source>
            <translation>Beauty</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir %1</source>
            <translation>Unable to open %1</translation>
        </message>
    </context>
    <context>
        <name>PdfPages</name>
        <message>
            <source>L'aperçu PDF n'est pas disponible sur cet appareil.</source>
            <translation>PDF preview is not available on this device.</translation>
        </message>
    </context>
    <context>
        <name>PlatformSections</name>
        <message>
            <source>Paramètres plateforme</source>
            <translation>Platform settings</translation>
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
            <translation>Server, sender, send test</translation>
        </message>
        <message>
            <source>Branding</source>
            <translation>Branding</translation>
        </message>
        <message>
            <source>Nom, logo, couleurs, support</source>
            <translation>Name, logo, colors, support</translation>
        </message>
        <message>
            <source>Intégrations</source>
            <translation>Integrations</translation>
        </message>
        <message>
            <source>Stripe, analytics, webhooks</source>
            <translation>Stripe, analytics, webhooks</translation>
        </message>
        <message>
            <source>Général</source>
            <translation>General</translation>
        </message>
        <message>
            <source>URL publique, paramètres globaux</source>
            <translation>Public URL, global settings</translation>
        </message>
        <message>
            <source>Catalogue des paramètres</source>
            <translation>Settings catalog</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>SMTP, branding, intégrations et préférences</source>
            <translation>SMTP, branding, integrations and preferences</translation>
        </message>
        <message>
            <source>Configuration globale Corvanta depuis platform_config. Les variables .env priment en production.</source>
            <translation>Global Corvanta configuration from platform_config. .env variables take priority in production.</translation>
        </message>
        <message>
            <source>Clés</source>
            <translation>Keys</translation>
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
            <translation>Preferences</translation>
        </message>
        <message>
            <source>Langue de l'interface</source>
            <translation>Interface language</translation>
        </message>
        <message>
            <source>Sécurité du compte</source>
            <translation>Account security</translation>
        </message>
        <message>
            <source>Modifier le mot de passe</source>
            <translation>Change password</translation>
        </message>
        <message>
            <source>Mon profil</source>
            <translation>My profile</translation>
        </message>
        <message>
            <source>Configuration plateforme</source>
            <translation>Platform configuration</translation>
        </message>
        <message>
            <source> clés</source>
            <translation> keys</translation>
        </message>
        <message>
            <source>Catalogue complet</source>
            <translation>Full catalog</translation>
        </message>
        <message>
            <source>Liste, recherche, création et suppression</source>
            <translation>List, search, create and delete</translation>
        </message>
        <message>
            <source>Système</source>
            <translation>System</translation>
        </message>
        <message>
            <source>Devises &amp; pays</source>
            <translation>Currencies &amp; countries</translation>
        </message>
        <message>
            <source>Référentiels monétaires</source>
            <translation>Monetary referentials</translation>
        </message>
        <message>
            <source>Stockage &amp; quotas</source>
            <translation>Storage &amp; quotas</translation>
        </message>
        <message>
            <source>Fichiers SaaS par entreprise</source>
            <translation>SaaS files per company</translation>
        </message>
        <message>
            <source>Équipe propriétaire</source>
            <translation>Owner team</translation>
        </message>
        <message>
            <source>Comptes super admin &amp; support</source>
            <translation>Super admin &amp; support accounts</translation>
        </message>
        <message>
            <source>Nouveau paramètre</source>
            <translation>New setting</translation>
        </message>
        <message>
            <source>Clé personnalisée platform_config</source>
            <translation>Custom platform_config key</translation>
        </message>
        <message>
            <source>Langue enregistrée</source>
            <translation>Language saved</translation>
        </message>
        <message>
            <source>Mot de passe modifié</source>
            <translation>Password updated</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Settings saved</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
    </context>
    <context>
        <name>PortalLoginScreen</name>
        <message>
            <source>Espace client</source>
            <translation>Customer portal</translation>
        </message>
        <message>
            <source>Connectez-vous pour suivre vos commandes</source>
            <translation>Sign in to track your orders</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Mot de passe portail</source>
            <translation>Portal password</translation>
        </message>
        <message>
            <source>Se connecter</source>
            <translation>Sign in</translation>
        </message>
        <message>
            <source>E-mail et mot de passe requis</source>
            <translation>Email and password required</translation>
        </message>
        <message>
            <source>Connexion portail impossible</source>
            <translation>Portal sign-in failed</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Sign out</translation>
        </message>
        <message>
            <source>Mon espace</source>
            <translation>My space</translation>
        </message>
        <message>
            <source>Vos commandes click &amp; collect</source>
            <translation>Your click &amp; collect orders</translation>
        </message>
        <message>
            <source>Commandes</source>
            <translation>Orders</translation>
        </message>
        <message>
            <source>Points</source>
            <translation>Points</translation>
        </message>
        <message>
            <source>Mes commandes</source>
            <translation>My orders</translation>
        </message>
        <message>
            <source>Aucune commande pour le moment</source>
            <translation>No orders yet</translation>
        </message>
        <message>
            <source>Commande introuvable</source>
            <translation>Order not found</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Items</translation>
        </message>
    </context>
    <context>
        <name>PosBatchScanScreen</name>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>Ajout automatique au panier pendant le scan</source>
            <translation>Added to the cart automatically while scanning</translation>
        </message>
        <message>
            <source>Code-barres, SKU ou référence, puis Entrée</source>
            <translation>Barcode, SKU or reference, then Enter</translation>
        </message>
        <message>
            <source>Produits scannés</source>
            <translation>Scanned products</translation>
        </message>
        <message>
            <source>Terminer</source>
            <translation>Finish</translation>
        </message>
        <message>
            <source>Code inconnu : </source>
            <translation>Unknown code: </translation>
        </message>
        <message>
            <source>Produit introuvable</source>
            <translation>Product not found</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Product recalled — sale not allowed</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Choose a variant</translation>
        </message>
        <message>
            <source>Variante</source>
            <translation>Variant</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Aucun scan pour l'instant</source>
            <translation>No scans yet</translation>
        </message>
        <message>
            <source>Placez un code dans le cadre ci-dessus</source>
            <translation>Place a code in the frame above</translation>
        </message>
        <message>
            <source>articles</source>
            <translation>items</translation>
        </message>
        <message>
            <source>article</source>
            <translation>item</translation>
        </message>
    </context>
    <context>
        <name>PosCart</name>
        <message>
            <source>Article</source>
            <translation>Item</translation>
        </message>
    </context>
    <context>
        <name>PosCheckout</name>
        <message>
            <source>Une remise en pourcentage va de 0 à 100 %</source>
            <translation>A percentage discount goes from 0 to 100 %</translation>
        </message>
        <message>
            <source>Remise plafonnée au sous-total : %1</source>
            <translation>Discount capped at the subtotal: %1</translation>
        </message>
        <message>
            <source>Remise appliquée : %1</source>
            <translation>Discount applied: %1</translation>
        </message>
        <message>
            <source>La remise du panier n'est pas valide : un pourcentage va de 0 à 100, un montant ne dépasse pas le sous-total.</source>
            <translation>The cart discount is not valid: a percentage goes from 0 to 100, an amount is at most the subtotal.</translation>
        </message>
        <message>
            <source>Une quantité du panier n'est pas valide.</source>
            <translation>A quantity in the cart is not valid.</translation>
        </message>
        <message>
            <source>Un prix du panier n'est pas valide.</source>
            <translation>A price in the cart is not valid.</translation>
        </message>
        <message>
            <source>Une remise de ligne du panier n'est pas valide.</source>
            <translation>A line discount in the cart is not valid.</translation>
        </message>
        <message>
            <source>Le montant payé n'est pas valide.</source>
            <translation>The amount paid is not valid.</translation>
        </message>
        <message>
            <source>Les points fidélité saisis ne sont pas valides.</source>
            <translation>The loyalty points to redeem are not valid.</translation>
        </message>
        <message>
            <source>Une valeur de la vente n'est pas valide.</source>
            <translation>A value of the sale is not valid.</translation>
        </message>
    </context>
    <context>
        <name>PosPaymentSheet</name>
        <message>
            <source>Espèces</source>
            <translation>Cash</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Card</translation>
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
            <translation>Bank transfer</translation>
        </message>
        <message>
            <source>Indiquez le montant de cette tranche ou utilisez « Crédit total »</source>
            <translation>Enter installment amount or use Full credit</translation>
        </message>
        <message>
            <source>Indiquez un montant positif pour chaque mode de paiement</source>
            <translation>Enter a positive amount for each payment method</translation>
        </message>
        <message>
            <source>Montant insuffisant — sélectionnez un client pour un paiement échelonné</source>
            <translation>Insufficient amount — select a customer for installment payment</translation>
        </message>
        <message>
            <source>Total vente</source>
            <translation>Total sale</translation>
        </message>
        <message>
            <source>Payé (cette tranche)</source>
            <translation>Paid (this installment)</translation>
        </message>
        <message>
            <source>Reste en dette client</source>
            <translation>Remaining customer debt</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Remaining due</translation>
        </message>
        <message>
            <source>Statut : paiement partiel — le reste sera enregistré en dette</source>
            <translation>Status: partial payment — remainder recorded as debt</translation>
        </message>
        <message>
            <source>Encaissement</source>
            <translation>Checkout</translation>
        </message>
        <message>
            <source>Choisissez le mode de paiement</source>
            <translation>Choose payment method</translation>
        </message>
        <message>
            <source>Total à payer</source>
            <translation>Total to pay</translation>
        </message>
        <message>
            <source>enregistré</source>
            <translation>registered</translation>
        </message>
        <message>
            <source>Client : </source>
            <translation>Customer: </translation>
        </message>
        <message>
            <source> — paiement échelonné possible</source>
            <translation> — installment payment available</translation>
        </message>
        <message>
            <source>Mode de paiement</source>
            <translation>Payment method</translation>
        </message>
        <message>
            <source>Paiement mixte</source>
            <translation>Split payment</translation>
        </message>
        <message>
            <source>Montant de cette tranche</source>
            <translation>Amount for this installment</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Arrondir</source>
            <translation>Round</translation>
        </message>
        <message>
            <source>2e mode de paiement</source>
            <translation>2nd payment method</translation>
        </message>
        <message>
            <source>Monnaie à rendre</source>
            <translation>Change to give</translation>
        </message>
        <message>
            <source>Référence transaction (optionnel)</source>
            <translation>Transaction reference (optional)</translation>
        </message>
        <message>
            <source>Crédit total (0 payé — dette complète)</source>
            <translation>Full credit (0 paid — full debt)</translation>
        </message>
        <message>
            <source>Montant (</source>
            <translation>Amount (</translation>
        </message>
        <message>
            <source>Montant payé maintenant</source>
            <translation>Amount paid now</translation>
        </message>
        <message>
            <source>Montant reçu</source>
            <translation>Amount received</translation>
        </message>
        <message>
            <source>Valider la tranche (</source>
            <translation>Confirm installment (</translation>
        </message>
        <message>
            <source>Valider le paiement</source>
            <translation>Confirm payment</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Check</translation>
        </message>
        <message>
            <source>Ex. espèces + carte sur la même vente</source>
            <translation>e.g. cash + card on the same sale</translation>
        </message>
        <message>
            <source>Les deux montants doivent totaliser %1</source>
            <translation>Both amounts must total %1</translation>
        </message>
        <message>
            <source>Remise enregistrée : %1</source>
            <translation>Discount recorded: %1</translation>
        </message>
        <message>
            <source>Client : %1</source>
            <translation>Customer: %1</translation>
        </message>
    </context>
    <context>
        <name>PosProductGrid</name>
        <message>
            <source>Péremption</source>
            <translation>Expiry</translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>%1 en stock · reste %2</source>
            <translation>%1 in stock · %2 left</translation>
        </message>
        <message>
            <source>DLC J%1</source>
            <translation>Use-by D%1</translation>
        </message>
        <message>
            <source>%1 dispo</source>
            <translation>%1 avail.</translation>
        </message>
    </context>
    <context>
        <name>PosQuantitySheet</name>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Quantité à vendre</source>
            <translation>Quantity to sell</translation>
        </message>
        <message>
            <source>Quantité (</source>
            <translation>Quantity (</translation>
        </message>
        <message>
            <source>Ex. 1,250</source>
            <translation>e.g. 1.250</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Saisissez une quantité supérieure à 0, ex. 1,250</source>
            <translation>Enter a quantity above 0, e.g. 1.250</translation>
        </message>
    </context>
    <context>
        <name>PosQuickCustomerSheet</name>
        <message>
            <source>Client #</source>
            <translation>Customer #</translation>
        </message>
        <message>
            <source> ajouté au panier</source>
            <translation> added to cart</translation>
        </message>
        <message>
            <source>Nouveau client</source>
            <translation>New customer</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Prénom et nom requis</source>
            <translation>First and last name required</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>First name</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Last name</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Plafond crédit</source>
            <translation>Credit limit</translation>
        </message>
        <message>
            <source>Erreur création client</source>
            <translation>Error creating customer</translation>
        </message>
        <message>
            <source>Aucun client</source>
            <translation>No customer</translation>
        </message>
        <message>
            <source>Client (crédit)</source>
            <translation>Customer (credit)</translation>
        </message>
        <message>
            <source>Client sélectionné pour ce panier</source>
            <translation>Customer selected for this cart</translation>
        </message>
    </context>
    <context>
        <name>PosRegisterSheets</name>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Indiquez le fonds de caisse initial (espèces) pour ce shift.</source>
            <translation>Enter the initial cash float (cash) for this shift.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Fonds d'ouverture</source>
            <translation>Opening cash</translation>
        </message>
        <message>
            <source>Démarrez votre shift de vente</source>
            <translation>Start your sales shift</translation>
        </message>
        <message>
            <source>Encaissements espèces (net)</source>
            <translation>Cash receipts (net)</translation>
        </message>
        <message>
            <source>après monnaie rendue</source>
            <translation>after change given</translation>
        </message>
        <message>
            <source>CA du shift (tous paiements)</source>
            <translation>Shift revenue (all payments)</translation>
        </message>
        <message>
            <source> vente</source>
            <translation> sale</translation>
        </message>
        <message>
            <source> ventes</source>
            <translation> sales</translation>
        </message>
        <message>
            <source>Espèces attendues en caisse</source>
            <translation>Expected cash in register</translation>
        </message>
        <message>
            <source>Montant compté en caisse</source>
            <translation>Cash counted in register</translation>
        </message>
        <message>
            <source>Écart de caisse</source>
            <translation>Cash difference</translation>
        </message>
        <message>
            <source>Écart expliqué, remarques…</source>
            <translation>Explained variance, remarks…</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optional)</translation>
        </message>
        <message>
            <source>Fermer la caisse</source>
            <translation>Close register</translation>
        </message>
        <message>
            <source>Réconciliation du shift en cours</source>
            <translation>Reconcile the current shift</translation>
        </message>
        <message>
            <source>Fermeture de caisse</source>
            <translation>Closing register</translation>
        </message>
        <message>
            <source>Session invalide</source>
            <translation>Invalid session</translation>
        </message>
        <message>
            <source>Ouvrir la caisse</source>
            <translation>Open register</translation>
        </message>
        <message>
            <source>Ouverture de caisse</source>
            <translation>Opening register</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir la caisse. Réessayez.</source>
            <translation>Unable to open the register. Try again.</translation>
        </message>
        <message>
            <source>Impossible de fermer la caisse. Réessayez.</source>
            <translation>Unable to close the register. Try again.</translation>
        </message>
        <message>
            <source>Expliquez l'écart de caisse dans les notes avant de fermer.</source>
            <translation>Explain the cash difference in the notes before closing.</translation>
        </message>
        <message>
            <source>Notes (expliquez l'écart)</source>
            <translation>Notes (explain the difference)</translation>
        </message>
        <message>
            <source>Remboursements espèces</source>
            <translation>Cash refunds</translation>
        </message>
    </context>
    <context>
        <name>PosSaleSuccessSheet</name>
        <message>
            <source>Ticket n° </source>
            <translation>Receipt no. </translation>
        </message>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Loading receipt…</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Unable to load receipt.</translation>
        </message>
        <message>
            <source>Vente enregistrée</source>
            <translation>Sale recorded</translation>
        </message>
        <message>
            <source>Payé : </source>
            <translation>Paid: </translation>
        </message>
        <message>
            <source>Reste en dette : </source>
            <translation>Debt remaining: </translation>
        </message>
        <message>
            <source>Vente à crédit enregistrée</source>
            <translation>Credit sale recorded</translation>
        </message>
        <message>
            <source>Paiement partiel enregistré</source>
            <translation>Partial payment recorded</translation>
        </message>
        <message>
            <source>Monnaie rendue : </source>
            <translation>Change given: </translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Print receipt</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Share</translation>
        </message>
        <message>
            <source>Voir en plein écran</source>
            <translation>View full screen</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Net en caisse : </source>
            <translation>Net in register: </translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>New sale</translation>
        </message>
    </context>
    <context>
        <name>PosScanHelper</name>
        <message>
            <source>Produit introuvable</source>
            <translation>Product not found</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Product recalled — sale not allowed</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Choose a variant</translation>
        </message>
        <message>
            <source>Variante</source>
            <translation>Variant</translation>
        </message>
    </context>
    <context>
        <name>PosScreen</name>
        <message>
            <source>Saisissez un nombre valide, ex. 12,50</source>
            <translation>Enter a valid number, e.g. 12.50</translation>
        </message>
        <message>
            <source>Options supplémentaires</source>
            <translation>Additional options</translation>
        </message>
        <message>
            <source>Aucune remise</source>
            <translation>No discount</translation>
        </message>
        <message>
            <source>% remise</source>
            <translation>% discount</translation>
        </message>
        <message>
            <source>Montant fixe</source>
            <translation>Fixed amount</translation>
        </message>
        <message>
            <source>Valeur</source>
            <translation>Value</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Discount</translation>
        </message>
        <message>
            <source>Mode vente en gros</source>
            <translation>Wholesale mode</translation>
        </message>
        <message>
            <source>Applique les prix wholesale</source>
            <translation>Apply wholesale prices</translation>
        </message>
        <message>
            <source>N° ordonnance (ID)</source>
            <translation>Prescription no. (ID)</translation>
        </message>
        <message>
            <source>Requis médicaments contrôlés</source>
            <translation>Required for controlled medicines</translation>
        </message>
        <message>
            <source>Code promo</source>
            <translation>Promo code</translation>
        </message>
        <message>
            <source>Points fidélité à utiliser</source>
            <translation>Loyalty points to redeem</translation>
        </message>
        <message>
            <source>Vider le panier</source>
            <translation>Clear cart</translation>
        </message>
        <message>
            <source>Panier</source>
            <translation>Cart</translation>
        </message>
        <message>
            <source>Panier vide</source>
            <translation>Empty cart</translation>
        </message>
        <message>
            <source>Voir le reçu</source>
            <translation>View receipt</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>No items</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 item</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> items</translation>
        </message>
        <message>
            <source>Encaisser </source>
            <translation>Checkout </translation>
        </message>
        <message>
            <source>Impossible de charger les données POS.</source>
            <translation>Unable to load POS data.</translation>
        </message>
        <message>
            <source>Cette étape n'est pas encore disponible.</source>
            <translation>This step is not available yet.</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Encaissement en cours</source>
            <translation>Checkout in progress</translation>
        </message>
        <message>
            <source>Produit rappelé — vente interdite</source>
            <translation>Product recalled — sale not allowed</translation>
        </message>
        <message>
            <source>Choisir une variante</source>
            <translation>Choose a variant</translation>
        </message>
        <message>
            <source>Produit en rupture de stock</source>
            <translation>Product out of stock</translation>
        </message>
        <message>
            <source>Stock insuffisant</source>
            <translation>Insufficient stock</translation>
        </message>
        <message>
            <source>Prix min: </source>
            <translation>Min. price: </translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Price</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Prix minimum: </source>
            <translation>Minimum price: </translation>
        </message>
        <message>
            <source>Modifier le prix</source>
            <translation>Edit price</translation>
        </message>
        <message>
            <source>Remise %</source>
            <translation>% discount</translation>
        </message>
        <message>
            <source>Remise fixe</source>
            <translation>Fixed discount</translation>
        </message>
        <message>
            <source>Gros</source>
            <translation>Wholesale</translation>
        </message>
        <message>
            <source>Promo</source>
            <translation>Promo</translation>
        </message>
        <message>
            <source>Fidélité</source>
            <translation>Loyalty</translation>
        </message>
        <message>
            <source>Ordonnance</source>
            <translation>Prescription</translation>
        </message>
        <message>
            <source>Client, remise, promo, fidélité…</source>
            <translation>Customer, discount, promo, loyalty…</translation>
        </message>
        <message>
            <source>Commencer une nouvelle vente ?</source>
            <translation>Start a new sale?</translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>New sale</translation>
        </message>
        <message>
            <source>Les articles du panier seront retirés.</source>
            <translation>The items in the cart will be removed.</translation>
        </message>
        <message>
            <source>Ouvrez la caisse avant d'encaisser</source>
            <translation>Open the register before checkout</translation>
        </message>
        <message>
            <source>Choisissez une boutique</source>
            <translation>Choose a shop</translation>
        </message>
        <message>
            <source>Client requis pour vente à crédit</source>
            <translation>Customer required for credit sale</translation>
        </message>
        <message>
            <source>Connexion perdue : la vente n'est pas confirmée. Réessayez, elle ne sera pas enregistrée deux fois.</source>
            <translation>Connection lost: the sale is not confirmed. Try again; it will not be recorded twice.</translation>
        </message>
        <message>
            <source>Erreur vente</source>
            <translation>Sale error</translation>
        </message>
        <message>
            <source>Vente mise en attente</source>
            <translation>Sale put on hold</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Sale </translation>
        </message>
        <message>
            <source>Aucune vente en attente.</source>
            <translation>No sales on hold.</translation>
        </message>
        <message>
            <source>Client —</source>
            <translation>Customer —</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Ventes en attente</source>
            <translation>Sales on hold</translation>
        </message>
        <message>
            <source>POS non chargé</source>
            <translation>POS not loaded</translation>
        </message>
        <message>
            <source>Vente introuvable ou déjà finalisée</source>
            <translation>Sale not found or already completed</translation>
        </message>
        <message>
            <source>Cette vente en attente ne contient aucun article</source>
            <translation>This sale on hold has no items</translation>
        </message>
        <message>
            <source>Ouvrez la caisse avant de scanner</source>
            <translation>Open the register before scanning</translation>
        </message>
        <message>
            <source>Aucune boutique configurée</source>
            <translation>No shop configured</translation>
        </message>
        <message>
            <source>Ajoutez des produits depuis la caisse</source>
            <comment>Add products from the register</comment>
            <translation>Add products from the register</translation>
        </message>
        <message>
            <source>Ex. SOLDES10</source>
            <translation>e.g. SALE10</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>On hold</translation>
        </message>
        <message>
            <source>Stock insuffisant (%1 dispo)</source>
            <translation>Insufficient stock (%1 avail.)</translation>
        </message>
        <message>
            <source>Vente %1 reprise dans le panier</source>
            <translation>Sale %1 resumed in cart</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Register opened</translation>
        </message>
        <message>
            <source>Caisse fermée</source>
            <translation>Register closed</translation>
        </message>
        <message>
            <source>La caisse est encore ouverte : fermez-la pour compter le tiroir.</source>
            <translation>The register is still open: close it to count the drawer.</translation>
        </message>
        <message>
            <source>Quitter la caisse ?</source>
            <translation>Quit the point of sale?</translation>
        </message>
        <message>
            <source>Quitter</source>
            <translation>Quit</translation>
        </message>
        <message>
            <source>Le panier contient 1 ligne non encaissée.</source>
            <translation>The cart holds 1 line not yet paid.</translation>
        </message>
        <message>
            <source>Le panier contient %1 lignes non encaissées.</source>
            <translation>The cart holds %1 lines not yet paid.</translation>
        </message>
        <message>
            <source>Fermer la caisse avec un panier non encaissé ?</source>
            <translation>Close the register with an unpaid cart?</translation>
        </message>
        <message>
            <source>Vente %1 enregistrée</source>
            <translation>Sale %1 recorded</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Client : %1</source>
            <translation>Customer: %1</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Checkout</translation>
        </message>
        <message>
            <source>Mettre la vente en attente</source>
            <translation>Put the sale on hold</translation>
        </message>
    </context>
    <context>
        <name>PosTill</name>
        <message>
            <source>Une remise fixe ne peut pas dépasser le sous-total</source>
            <translation>A fixed discount cannot exceed the subtotal</translation>
        </message>
    </context>
    <context>
        <name>PosWidgets</name>
        <message>
            <source>Point de vente</source>
            <translation>Point of sale</translation>
        </message>
        <message>
            <source>Fermer la caisse</source>
            <translation>Close register</translation>
        </message>
        <message>
            <source>Rechercher produit, code-barres, SKU…</source>
            <translation>Search product, barcode, SKU…</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Mise en attente</source>
            <translation>Hold sale</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Configure thermal printer (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configure A4 printer (office)</translation>
        </message>
        <message>
            <source>Scanner QR</source>
            <translation>Scan QR</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>Panier vide</source>
            <translation>Empty cart</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 item</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> items</translation>
        </message>
        <message>
            <source>Payer</source>
            <translation>Pay</translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Subtotal</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Discount</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>VAT</translation>
        </message>
        <message>
            <source>TOTAL</source>
            <translation>TOTAL</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Remove</translation>
        </message>
        <message>
            <source>Prix unitaire</source>
            <translation>Unit price</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>No products found</translation>
        </message>
        <message>
            <source>Modifiez la recherche ou la catégorie</source>
            <translation>Change search or category</translation>
        </message>
        <message>
            <source>Ouvrir la caisse</source>
            <translation>Open register</translation>
        </message>
        <message>
            <source>Caisse ouverte</source>
            <translation>Register open</translation>
        </message>
        <message>
            <source>Caisse fermée</source>
            <translation>Register closed</translation>
        </message>
        <message>
            <source>Nouvelle vente</source>
            <translation>New sale</translation>
        </message>
        <message>
            <source>Mettre la vente en attente</source>
            <translation>Put the sale on hold</translation>
        </message>
        <message>
            <source>Encaisser</source>
            <translation>Checkout</translation>
        </message>
        <message>
            <source>Modifier le prix</source>
            <translation>Edit price</translation>
        </message>
        <message>
            <source>Diminuer la quantité</source>
            <translation>Decrease quantity</translation>
        </message>
        <message>
            <source>Augmenter la quantité</source>
            <translation>Increase quantity</translation>
        </message>
    </context>
    <context>
        <name>ProductActivitiesScreen</name>
        <message>
            <source>Historique</source>
            <translation>History</translation>
        </message>
        <message>
            <source>Historique indisponible</source>
            <translation>History unavailable</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activity</translation>
        </message>
        <message>
            <source>Voir la vente</source>
            <translation>See the sale</translation>
        </message>
        <message>
            <source>Détails copiés</source>
            <translation>Details copied</translation>
        </message>
        <message>
            <source>Tout (</source>
            <translation>All (</translation>
        </message>
        <message>
            <source>Aucune activité pour ce filtre</source>
            <translation>No activity for this filter</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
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
            <translation>Log</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Mouvements</source>
            <translation>Movements</translation>
        </message>
        <message>
            <source>Modifications</source>
            <translation>Changes</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transfers</translation>
        </message>
        <message>
            <source>Historique · %1</source>
            <translation>History · %1</translation>
        </message>
    </context>
    <context>
        <name>ProductBadges</name>
        <message>
            <source>Non suivi</source>
            <translation>Not tracked</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Low stock</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> in stock</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Catalog</translation>
        </message>
        <message>
            <source>produits actifs</source>
            <translation>active products</translation>
        </message>
        <message>
            <source>Valeur stock</source>
            <translation>Stock value</translation>
        </message>
        <message>
            <source> unités</source>
            <translation> units</translation>
        </message>
        <message>
            <source>Ruptures</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>à réapprovisionner</source>
            <translation>to restock</translation>
        </message>
        <message>
            <source>seuil d'alerte</source>
            <translation>alert threshold</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Expiry</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Expiry soon</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>lots expirés</source>
            <translation>expired lots</translation>
        </message>
        <message>
            <source>1 produit</source>
            <translation>1 product</translation>
        </message>
        <message>
            <source> produits</source>
            <translation> products</translation>
        </message>
        <message>
            <source>Lot</source>
            <translation>Lot</translation>
        </message>
        <message>
            <source>DLC </source>
            <translation>Use-by </translation>
        </message>
        <message>
            <source> · Qté </source>
            <translation> · Qty </translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>Expire aujourd'hui</source>
            <translation>Expires today</translation>
        </message>
        <message>
            <source>J-</source>
            <translation>D-</translation>
        </message>
    </context>
    <context>
        <name>ProductCodesDisplay</name>
        <message>
            <source>Données encodées</source>
            <translation>Encoded data</translation>
        </message>
        <message>
            <source>Aucun code configuré</source>
            <translation>No code set up</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
    </context>
    <context>
        <name>ProductDetailScreen</name>
        <message>
            <source>Oui</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>No</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> copied</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> in stock</translation>
        </message>
        <message>
            <source>Coût </source>
            <translation>Cost </translation>
        </message>
        <message>
            <source>Marge</source>
            <translation>Margin</translation>
        </message>
        <message>
            <source>Suivi</source>
            <translation>Tracking</translation>
        </message>
        <message>
            <source>Alerte stock bas</source>
            <translation>Low stock alert</translation>
        </message>
        <message>
            <source>Seuil min.</source>
            <translation>Min. threshold</translation>
        </message>
        <message>
            <source>Seuil max.</source>
            <translation>Max. threshold</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Per shop</translation>
        </message>
        <message>
            <source>Global</source>
            <translation>Global</translation>
        </message>
        <message>
            <source>Transfert / affectation</source>
            <translation>Transfer / assignment</translation>
        </message>
        <message>
            <source>Ajuster le stock</source>
            <translation>Adjust stock</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Alerte %1 j avant la DLC</source>
            <translation>Alert %1 d before the use-by date</translation>
        </message>
        <message>
            <source>Suivi par lots activé — aucun lot enregistré.</source>
            <translation>Lot tracking enabled — no lots recorded.</translation>
        </message>
        <message>
            <source>Lots &amp; péremption</source>
            <translation>Lots &amp; expiry</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>Codes &amp; QR</source>
            <translation>Barcodes &amp; QR</translation>
        </message>
        <message>
            <source>Permission stock requise</source>
            <translation>Stock permission required</translation>
        </message>
        <message>
            <source>ce produit</source>
            <translation>this product</translation>
        </message>
        <message>
            <source>Produit supprimé</source>
            <translation>Product deleted</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>« %1 » sera retiré du catalogue.</source>
            <translation>“%1” will be removed from the catalog.</translation>
        </message>
        <message>
            <source>Supprimer le produit ?</source>
            <translation>Delete product?</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Historique complet</source>
            <translation>Full history</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Sous-catégorie</source>
            <translation>Subcategory</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Prix min.</source>
            <translation>Min. price</translation>
        </message>
        <message>
            <source>Prix gros</source>
            <translation>Wholesale price</translation>
        </message>
        <message>
            <source>Autres prix</source>
            <translation>Other prices</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Suivi lots</source>
            <translation>Lot tracking</translation>
        </message>
        <message>
            <source>Alerte DLC</source>
            <translation>Use-by alert</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Ordre</source>
            <translation>Order</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Produit introuvable</source>
            <translation>Product not found</translation>
        </message>
        <message>
            <source>Historique</source>
            <translation>History</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Quantity</translation>
        </message>
        <message>
            <source>Historique · %1 événements</source>
            <translation>History · %1 events</translation>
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
            <translation>Information</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Pricing</translation>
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
            <translation>Edit product</translation>
        </message>
        <message>
            <source>Nouveau produit</source>
            <translation>New product</translation>
        </message>
        <message>
            <source>Étape </source>
            <translation>Step </translation>
        </message>
        <message>
            <source>Scanner un produit</source>
            <translation>Scan a product</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer le produit</source>
            <translation>Create product</translation>
        </message>
        <message>
            <source>Suivant</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Impossible de charger le produit.</source>
            <translation>Unable to load the product.</translation>
        </message>
        <message>
            <source>Le produit n'a pas pu être actualisé.</source>
            <translation>The product could not be refreshed.</translation>
        </message>
        <message>
            <source>Erreur enregistrement</source>
            <translation>Save error</translation>
        </message>
        <message>
            <source>Entrez d'abord le nom du produit (étape 1).</source>
            <translation>Enter the product name first (step 1).</translation>
        </message>
        <message>
            <source>Erreur génération des codes</source>
            <translation>Error generating codes</translation>
        </message>
        <message>
            <source>Continuer nouveau</source>
            <translation>Continue new</translation>
        </message>
        <message>
            <source>Ouvrir le produit</source>
            <translation>Open product</translation>
        </message>
        <message>
            <source>Produit déjà en catalogue</source>
            <translation>Product already in catalog</translation>
        </message>
        <message>
            <source>Code enregistré — complétez les informations manuellement.</source>
            <translation>Code saved — complete the information manually.</translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Unable to access gallery</translation>
        </message>
        <message>
            <source>Images produit</source>
            <translation>Product images</translation>
        </message>
        <message>
            <source>Image trop lourde (max 2 Mo) : </source>
            <translation>Image too large (max 2 MB): </translation>
        </message>
        <message>
            <source>Le code « %1 » correspond à « %2 ».

Ouvrir la fiche existante ou continuer un nouveau produit ?</source>
            <translation>Code “%1” matches “%2”.

Open the existing record or continue with a new product?</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Search failed</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>ProductFormSteps</name>
        <message>
            <source>Informations de base</source>
            <translation>Basic information</translation>
        </message>
        <message>
            <source>Nom, classification et descriptions</source>
            <translation>Name, classification and descriptions</translation>
        </message>
        <message>
            <source>Scanner un produit externe</source>
            <translation>Scan an external product</translation>
        </message>
        <message>
            <source>Source : </source>
            <translation>Source: </translation>
        </message>
        <message>
            <source> — modifiez chaque étape si besoin</source>
            <translation> — edit each step if needed</translation>
        </message>
        <message>
            <source>Code-barres EAN ou QR — récupère nom, marque, description, photo…</source>
            <translation>EAN barcode or QR — fetches name, brand, description, photo…</translation>
        </message>
        <message>
            <source>Saisissez ou scannez un code, puis Entrée</source>
            <translation>Type or scan a code, then Enter</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Look up</translation>
        </message>
        <message>
            <source>Nom du produit *</source>
            <translation>Product name *</translation>
        </message>
        <message>
            <source>Ex: T-shirt coton bleu</source>
            <translation>E.g. Blue cotton T-shirt</translation>
        </message>
        <message>
            <source>SKU</source>
            <translation>SKU</translation>
        </message>
        <message>
            <source>Générer</source>
            <translation>Generate</translation>
        </message>
        <message>
            <source>Type de produit</source>
            <translation>Product type</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— None —</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Sous-catégorie</source>
            <translation>Subcategory</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>— Aucun —</source>
            <translation>— None —</translation>
        </message>
        <message>
            <source>Unité</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>Pièce (défaut)</source>
            <translation>Piece (default)</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>VAT</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Default</translation>
        </message>
        <message>
            <source>Description courte</source>
            <translation>Short description</translation>
        </message>
        <message>
            <source>Description complète</source>
            <translation>Full description</translation>
        </message>
        <message>
            <source>Produit actif</source>
            <translation>Active product</translation>
        </message>
        <message>
            <source>Visible dans le catalogue et la caisse</source>
            <translation>Visible in catalog and POS</translation>
        </message>
        <message>
            <source>Variantes (tailles, couleurs…)</source>
            <translation>Variants (sizes, colors…)</translation>
        </message>
        <message>
            <source>Obligatoire pour un produit variable</source>
            <translation>Required for a variable product</translation>
        </message>
        <message>
            <source>Composition du pack</source>
            <translation>Bundle composition</translation>
        </message>
        <message>
            <source>Produits inclus dans le bundle</source>
            <translation>Products included in the bundle</translation>
        </message>
        <message>
            <source>Ordre d'affichage (sort_order)</source>
            <translation>Display order (sort_order)</translation>
        </message>
        <message>
            <source>Notes internes (metadata)</source>
            <translation>Internal notes (metadata)</translation>
        </message>
        <message>
            <source>Options avancées</source>
            <translation>Advanced options</translation>
        </message>
        <message>
            <source>Ordre d'affichage, notes internes…</source>
            <translation>Display order, internal notes…</translation>
        </message>
        <message>
            <source>Prix</source>
            <translation>Pricing</translation>
        </message>
        <message>
            <source>Prix d'achat et de vente obligatoires</source>
            <translation>Purchase and sale prices required</translation>
        </message>
        <message>
            <source>Prix de vente *</source>
            <translation>Sale price *</translation>
        </message>
        <message>
            <source>Prix d'achat (coût) *</source>
            <translation>Purchase price (cost) *</translation>
        </message>
        <message>
            <source>Prix minimum de vente</source>
            <translation>Minimum sale price</translation>
        </message>
        <message>
            <source>Prix gros / VPC</source>
            <translation>Wholesale / bulk price</translation>
        </message>
        <message>
            <source>Prix par quantité</source>
            <translation>Quantity pricing</translation>
        </message>
        <message>
            <source>Tarifs dégressifs (gros / détail)</source>
            <translation>Tiered pricing (wholesale / retail)</translation>
        </message>
        <message>
            <source>Stock &amp; alertes</source>
            <translation>Stock &amp; alerts</translation>
        </message>
        <message>
            <source>Quantités, seuils et péremption (DLC par lot)</source>
            <translation>Quantities, thresholds and expiry (use-by date per lot)</translation>
        </message>
        <message>
            <source>La date d'expiration (DLC) se saisit par lot, pas sur la fiche générale du produit. Activez « Produit périssable » pour renseigner le numéro de lot et la date.</source>
            <translation>The use-by date is entered per lot, not on the general product record. Enable “Perishable product” to enter the lot number and date.</translation>
        </message>
        <message>
            <source>Produit périssable (DLC)</source>
            <translation>Perishable product (use-by date)</translation>
        </message>
        <message>
            <source>Numéro de lot + date de péremption obligatoires</source>
            <translation>Lot number + expiry date required</translation>
        </message>
        <message>
            <source>Lot &amp; date de péremption</source>
            <translation>Lot &amp; expiry date</translation>
        </message>
        <message>
            <source>Obligatoire pour les produits avec DLC</source>
            <translation>Required for products with a use-by date</translation>
        </message>
        <message>
            <source>Alerte avant péremption (jours)</source>
            <translation>Alert before expiry (days)</translation>
        </message>
        <message>
            <source>Ex. 30 = alerte 30 jours avant la DLC du lot.</source>
            <translation>E.g. 30 = alert 30 days before the lot's use-by date.</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Vous ne pouvez renseigner le stock que pour les boutiques qui vous sont assignées.</source>
            <translation>You can only enter stock for shops assigned to you.</translation>
        </message>
        <message>
            <source>Répartition du stock</source>
            <translation>Stock distribution</translation>
        </message>
        <message>
            <source>Boutique principale (</source>
            <translation>Main shop (</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Per shop</translation>
        </message>
        <message>
            <source>Toutes les boutiques</source>
            <translation>All shops</translation>
        </message>
        <message>
            <source>Stock global</source>
            <translation>Global stock</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Default shop</translation>
        </message>
        <message>
            <source>Rayon — </source>
            <translation>Shelf — </translation>
        </message>
        <message>
            <source> (non assignée)</source>
            <translation> (not assigned)</translation>
        </message>
        <message>
            <source>Stock sans boutique</source>
            <translation>Stock without shop</translation>
        </message>
        <message>
            <source>Ex. 68,5 kg</source>
            <translation>E.g. 68.5 kg</translation>
        </message>
        <message>
            <source>Stock rayon par boutique</source>
            <translation>Shelf stock per shop</translation>
        </message>
        <message>
            <source>Stock au rayon</source>
            <translation>Shelf stock</translation>
        </message>
        <message>
            <source>Stock minimum</source>
            <translation>Minimum stock</translation>
        </message>
        <message>
            <source>Stock maximum</source>
            <translation>Maximum stock</translation>
        </message>
        <message>
            <source>Suivre le stock</source>
            <translation>Track stock</translation>
        </message>
        <message>
            <source>Entrées et sorties enregistrées</source>
            <translation>Ins and outs recorded</translation>
        </message>
        <message>
            <source>Alerte stock bas</source>
            <translation>Low stock alert</translation>
        </message>
        <message>
            <source>Notification sous le seuil minimum</source>
            <translation>Notification below minimum threshold</translation>
        </message>
        <message>
            <source>Images produit</source>
            <translation>Product images</translation>
        </message>
        <message>
            <source>JPEG, PNG, WebP, GIF — max 2 Mo</source>
            <translation>JPEG, PNG, WebP, GIF — max 2 MB</translation>
        </message>
        <message>
            <source>Cliquez pour ajouter des photos</source>
            <translation>Click to add photos</translation>
        </message>
        <message>
            <source>Max 8 images · 2 Mo chacune</source>
            <translation>Max 8 images · 2 MB each</translation>
        </message>
        <message>
            <source>Photos actuelles</source>
            <translation>Current photos</translation>
        </message>
        <message>
            <source>Codes-barres &amp; QR</source>
            <translation>Barcodes &amp; QR</translation>
        </message>
        <message>
            <source>Aperçu en direct — génération auto disponible</source>
            <translation>Live preview — auto generation available</translation>
        </message>
        <message>
            <source>Générer automatiquement</source>
            <translation>Generate automatically</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>Données QR (JSON ou texte)</source>
            <translation>QR data (JSON or text)</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Summary</translation>
        </message>
        <message>
            <source> stock</source>
            <translation> stock</translation>
        </message>
        <message>
            <source> · Marge </source>
            <translation> · Margin </translation>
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
            <translation>Name *</translation>
        </message>
        <message>
            <source>Prix vente (</source>
            <translation>Sale price (</translation>
        </message>
        <message>
            <source>Ajouter une variante</source>
            <translation>Add a variant</translation>
        </message>
        <message>
            <source>Choisir un produit…</source>
            <translation>Choose a product…</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Ajouter au pack</source>
            <translation>Add to the bundle</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Search for a product…</translation>
        </message>
        <message>
            <source>Qté min</source>
            <translation>Min qty</translation>
        </message>
        <message>
            <source>Qté max</source>
            <translation>Max qty</translation>
        </message>
        <message>
            <source>Prix (</source>
            <translation>Price (</translation>
        </message>
        <message>
            <source>Rayon = vente directe en boutique. Entrepôt = réserve logistique (comptée au POS si l'entrepôt est lié à la boutique).</source>
            <translation>Shelf = direct sale in the shop. Warehouse = logistics reserve (counted at the POS if the warehouse is linked to the shop).</translation>
        </message>
        <message>
            <source>Stock en entrepôt</source>
            <translation>Stock in warehouse</translation>
        </message>
        <message>
            <source>Le champ boutique ci-dessus = stock au rayon. Ici = réserve entrepôt.</source>
            <translation>The shop field above = shelf stock. Here = warehouse reserve.</translation>
        </message>
        <message>
            <source>Qté en entrepôt</source>
            <translation>Qty in warehouse</translation>
        </message>
        <message>
            <source>Numéro de lot *</source>
            <translation>Lot number *</translation>
        </message>
        <message>
            <source>Date de péremption</source>
            <translation>Expiry date</translation>
        </message>
        <message>
            <source>Quantité du lot</source>
            <translation>Lot quantity</translation>
        </message>
        <message>
            <source>Saisissez les prix</source>
            <translation>Enter the prices</translation>
        </message>
        <message>
            <source>Variante %1</source>
            <translation>Variant %1</translation>
        </message>
        <message>
            <source>Attributs (ex. M / Bleu)</source>
            <translation>Attributes (e.g. M / Blue)</translation>
        </message>
        <message>
            <source>Marge en direct</source>
            <translation>Live margin</translation>
        </message>
        <message>
            <source>Supprimer la variante</source>
            <translation>Remove variant</translation>
        </message>
        <message>
            <source>Retirer du pack</source>
            <translation>Remove from pack</translation>
        </message>
        <message>
            <source>Supprimer le palier</source>
            <translation>Remove price tier</translation>
        </message>
        <message>
            <source>Retirer la photo</source>
            <translation>Remove photo</translation>
        </message>
        <message>
            <source>Palier tarifaire</source>
            <translation>Price tier</translation>
        </message>
        <message>
            <source>Lots existants</source>
            <translation>Existing lots</translation>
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
            <translation>Weighed</translation>
        </message>
        <message>
            <source>Dimension</source>
            <translation>Dimension</translation>
        </message>
        <message>
            <source>Pack</source>
            <translation>Bundle</translation>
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
            <translation>Price ↑</translation>
        </message>
        <message>
            <source>Prix ↓</source>
            <translation>Price ↓</translation>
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
            <translation>Name</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Low stock</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>In stock</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Expiry</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Non suivi</source>
            <translation>Not tracked</translation>
        </message>
        <message>
            <source> en stock</source>
            <translation> in stock</translation>
        </message>
        <message>
            <source>Périmé</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>DLC J%1</source>
            <translation>Use-by D%1</translation>
        </message>
    </context>
    <context>
        <name>ProductStockTransferSheet</name>
        <message>
            <source>Ajouté : %1</source>
            <translation>Added: %1</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Stock global / entreprise</source>
            <translation>Company-wide stock</translation>
        </message>
        <message>
            <source>Boutique #%1</source>
            <translation>Shop #%1</translation>
        </message>
        <message>
            <source>Stock : </source>
            <translation>Stock: </translation>
        </message>
        <message>
            <source>Choisissez la boutique destination</source>
            <translation>Choose the destination shop</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>Add at least one product</translation>
        </message>
        <message>
            <source>Source invalide pour un ou plusieurs produits</source>
            <translation>Invalid source for one or more products</translation>
        </message>
        <message>
            <source>Stock insuffisant pour « %1 » (dispo. %2)</source>
            <translation>Not enough stock for “%1” (available %2)</translation>
        </message>
        <message>
            <source>Qté 0 = rattacher sans mouvement de stock</source>
            <translation>Qty 0 = link without a stock movement</translation>
        </message>
        <message>
            <source>Choisir une source</source>
            <translation>Choose a source</translation>
        </message>
        <message>
            <source>Boutique destination *</source>
            <translation>Destination shop *</translation>
        </message>
        <message>
            <source>Sélectionner la boutique</source>
            <translation>Select the shop</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Name, SKU, barcode…</translation>
        </message>
        <message>
            <source>Valider l'affectation</source>
            <translation>Confirm the assignment</translation>
        </message>
        <message>
            <source>Ajouter des produits</source>
            <translation>Add products</translation>
        </message>
        <message>
            <source>Produit déjà dans la liste</source>
            <translation>Product already in the list</translation>
        </message>
        <message>
            <source>Produit #%1</source>
            <translation>Product #%1</translation>
        </message>
        <message>
            <source>%1 produit(s)</source>
            <translation>%1 product(s)</translation>
        </message>
        <message>
            <source>Aucune source commune entre les produits sélectionnés.</source>
            <translation>The selected products have no source in common.</translation>
        </message>
        <message>
            <source>Scannez un code-barres ou recherchez un produit pour l'ajouter à la liste.</source>
            <translation>Scan a barcode or search for a product to add it to the list.</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Aucune source commune pour ces produits</source>
            <translation>No source in common for these products</translation>
        </message>
        <message>
            <source>Stock non rattaché à une boutique</source>
            <translation>Stock not linked to a shop</translation>
        </message>
        <message>
            <source>Source du stock</source>
            <translation>Stock source</translation>
        </message>
        <message>
            <source>Boutique destination</source>
            <translation>Destination shop</translation>
        </message>
        <message>
            <source>Stock global : </source>
            <translation>Total stock: </translation>
        </message>
        <message>
            <source>Stock ici : </source>
            <translation>Stock here: </translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>Enter at least 2 characters</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>No product found</translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Choose a product</translation>
        </message>
        <message>
            <source>Code scanné invalide</source>
            <translation>Invalid scanned code</translation>
        </message>
        <message>
            <source>Aucun produit trouvé pour ce code</source>
            <translation>No product found for this code</translation>
        </message>
        <message>
            <source>Erreur lors de l'affectation</source>
            <translation>Error during the assignment</translation>
        </message>
        <message>
            <source>Aucune boutique disponible</source>
            <translation>No shop available</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Transfert &amp; affectation</source>
            <translation>Transfer &amp; assignment</translation>
        </message>
        <message>
            <source>Source (optionnel)</source>
            <translation>Source (optional)</translation>
        </message>
        <message>
            <source>Commentaire interne…</source>
            <translation>Internal comment…</translation>
        </message>
        <message>
            <source>Note (optionnel)</source>
            <translation>Note (optional)</translation>
        </message>
    </context>
    <context>
        <name>ProductsScreen</name>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Sélectionner</source>
            <translation>Select</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Catalog</translation>
        </message>
        <message>
            <source>1 sélectionné</source>
            <translation>1 selected</translation>
        </message>
        <message>
            <source> sélectionnés</source>
            <translation> selected</translation>
        </message>
        <message>
            <source>Tout désélectionner</source>
            <translation>Deselect all</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfer</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Low stock</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>In stock</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Expiry</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>Cat. </source>
            <translation>Cat. </translation>
        </message>
        <message>
            <source>Marque: </source>
            <translation>Brand: </translation>
        </message>
        <message>
            <source>Permission stock requise</source>
            <translation>Stock permission required</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Name, SKU, barcode…</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>No products found</translation>
        </message>
        <message>
            <source>Impossible de charger les produits.</source>
            <translation>Unable to load products.</translation>
        </message>
        <message>
            <source>Ajouter un produit</source>
            <translation>Add a product</translation>
        </message>
        <message>
            <source>Filtres avancés</source>
            <translation>Advanced filters</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Tri</source>
            <translation>Sort</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Vue grille</source>
            <translation>Grid view</translation>
        </message>
        <message>
            <source>Vue liste</source>
            <translation>List view</translation>
        </message>
    </context>
    <context>
        <name>ProductsValidator</name>
        <message>
            <source>Doit être ≥ 0</source>
            <translation>Must be ≥ 0</translation>
        </message>
        <message>
            <source>Le nom du produit est obligatoire</source>
            <translation>The product name is required</translation>
        </message>
        <message>
            <source>Maximum 255 caractères</source>
            <translation>At most 255 characters</translation>
        </message>
        <message>
            <source>Maximum 100 caractères</source>
            <translation>At most 100 characters</translation>
        </message>
        <message>
            <source>Maximum 500 caractères</source>
            <translation>At most 500 characters</translation>
        </message>
        <message>
            <source>Le prix de vente est obligatoire et doit être ≥ 0</source>
            <translation>The sale price is required and must be ≥ 0</translation>
        </message>
        <message>
            <source>Le prix d'achat est obligatoire et doit être ≥ 0</source>
            <translation>The purchase price is required and must be ≥ 0</translation>
        </message>
        <message>
            <source>Le prix minimum doit être ≥ 0</source>
            <translation>The minimum price must be ≥ 0</translation>
        </message>
        <message>
            <source>Le prix gros doit être ≥ 0</source>
            <translation>The wholesale price must be ≥ 0</translation>
        </message>
        <message>
            <source>Le prix minimum ne peut pas dépasser le prix de vente</source>
            <translation>The minimum price cannot exceed the sale price</translation>
        </message>
        <message>
            <source>Ajoutez au moins une variante pour un produit variable</source>
            <translation>Add at least one variant for a variable product</translation>
        </message>
        <message>
            <source>Le stock minimum doit être un nombre entier ≥ 0</source>
            <translation>The minimum stock must be a whole number ≥ 0</translation>
        </message>
        <message>
            <source>Le stock maximum doit être un nombre entier ≥ 0</source>
            <translation>The maximum stock must be a whole number ≥ 0</translation>
        </message>
        <message>
            <source>Le stock initial doit être ≥ 0</source>
            <translation>The initial stock must be ≥ 0</translation>
        </message>
        <message>
            <source>Les jours d'alerte doivent être un nombre entier ≥ 0</source>
            <translation>The alert days must be a whole number ≥ 0</translation>
        </message>
        <message>
            <source>Le stock maximum doit être ≥ stock minimum</source>
            <translation>The maximum stock must be ≥ the minimum stock</translation>
        </message>
        <message>
            <source>Le numéro de lot est obligatoire avec le suivi par lots</source>
            <translation>The lot number is required with lot tracking</translation>
        </message>
        <message>
            <source>La date de péremption est obligatoire avec le suivi par lots</source>
            <translation>The expiry date is required with lot tracking</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit au pack</source>
            <translation>Add at least one product to the bundle</translation>
        </message>
        <message>
            <source>Champ obligatoire</source>
            <translation>Required field</translation>
        </message>
        <message>
            <source>Nombre invalide</source>
            <translation>Invalid number</translation>
        </message>
    </context>
    <context>
        <name>ProfileScreen</name>
        <message>
            <source>Mon profil</source>
            <translation>My profile</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Premiers pas avec votre compte Corvanta.</source>
            <translation>Getting started with your Corvanta account.</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Commissions</source>
            <translation>Commissions</translation>
        </message>
        <message>
            <source>Heures</source>
            <translation>Hours</translation>
        </message>
        <message>
            <source>Mon compte</source>
            <translation>My account</translation>
        </message>
        <message>
            <source>Infos</source>
            <translation>Info</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Security</translation>
        </message>
        <message>
            <source>Sessions</source>
            <translation>Sessions</translation>
        </message>
        <message>
            <source>Appareils</source>
            <translation>Devices</translation>
        </message>
        <message>
            <source>Raccourcis</source>
            <translation>Shortcuts</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employee</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>RH &amp; Marketing</source>
            <translation>HR &amp; Marketing</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>First name</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Last name</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Enregistrer le profil</source>
            <translation>Save profile</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Role</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Default shop</translation>
        </message>
        <message>
            <source>Secteur entreprise</source>
            <translation>Company sector</translation>
        </message>
        <message>
            <source>Date d'embauche</source>
            <translation>Hire date</translation>
        </message>
        <message>
            <source>Taux commission</source>
            <translation>Commission rate</translation>
        </message>
        <message>
            <source>Dernière connexion</source>
            <translation>Last sign-in</translation>
        </message>
        <message>
            <source>Boutiques assignées</source>
            <translation>Assigned shops</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Ventes récentes</source>
            <translation>Recent sales</translation>
        </message>
        <message>
            <source>Aucune session enregistrée. Reconnectez-vous pour voir vos appareils.</source>
            <translation>No session recorded. Sign in again to see your devices.</translation>
        </message>
        <message>
            <source>Appareil</source>
            <translation>Device</translation>
        </message>
        <message>
            <source>Révoquer</source>
            <translation>Revoke</translation>
        </message>
        <message>
            <source>Déconnecter les autres sessions</source>
            <translation>Sign out the other sessions</translation>
        </message>
        <message>
            <source>Autres sessions déconnectées</source>
            <translation>Other sessions signed out</translation>
        </message>
        <message>
            <source>Aucun appareil enregistré. L'application mobile s'enregistre automatiquement à la connexion.</source>
            <translation>No registered device. The mobile app registers automatically on sign-in.</translation>
        </message>
        <message>
            <source>Appareil </source>
            <translation>Device </translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Remove</translation>
        </message>
        <message>
            <source>Dernière activité : </source>
            <translation>Last activity: </translation>
        </message>
        <message>
            <source>Appareil déconnecté</source>
            <translation>Device disconnected</translation>
        </message>
        <message>
            <source>Session révoquée</source>
            <translation>Session revoked</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Configure thermal printer (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configure A4 printer (office)</translation>
        </message>
        <message>
            <source>Noter l'app</source>
            <translation>Rate the app</translation>
        </message>
        <message>
            <source>Mettre à jour</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>Déconnexion</source>
            <translation>Log out</translation>
        </message>
        <message>
            <source>Zone sensible</source>
            <translation>Sensitive area</translation>
        </message>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Delete my account</translation>
        </message>
        <message>
            <source>Supprime l'entreprise, les données et tous les accès (confirmation OTP par email).</source>
            <translation>Deletes the company, data and all access (OTP confirmation by email).</translation>
        </message>
        <message>
            <source>Désactive votre accès personnel (confirmation OTP par email).</source>
            <translation>Deactivates your personal access (OTP confirmation by email).</translation>
        </message>
        <message>
            <source>Photo max 2 Mo</source>
            <translation>Photo max 2 MB</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code</source>
            <translation>Unable to send the code</translation>
        </message>
        <message>
            <source>Code envoyé à votre nouvelle adresse.</source>
            <translation>Code sent to your new address.</translation>
        </message>
        <message>
            <source>Confirmer le nouvel email</source>
            <translation>Confirm new email</translation>
        </message>
        <message>
            <source>Profil enregistré</source>
            <translation>Profile saved</translation>
        </message>
        <message>
            <source>Travail</source>
            <translation>Work</translation>
        </message>
        <message>
            <source>Changer la photo</source>
            <translation>Change the photo</translation>
        </message>
    </context>
    <context>
        <name>ProfileSecurityPanel</name>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Politique entreprise</source>
            <translation>Company policy</translation>
        </message>
        <message>
            <source>OTP à la connexion</source>
            <translation>OTP at sign-in</translation>
        </message>
        <message>
            <source>Email OTP</source>
            <translation>Email OTP</translation>
        </message>
        <message>
            <source>MDP OTP</source>
            <translation>Password OTP</translation>
        </message>
        <message>
            <source>MFA dispo</source>
            <translation>MFA available</translation>
        </message>
        <message>
            <source>MFA obligatoire</source>
            <translation>MFA required</translation>
        </message>
        <message>
            <source>OTP obligatoire sur la nouvelle adresse</source>
            <translation>OTP required on the new address</translation>
        </message>
        <message>
            <source>Sans vérification OTP</source>
            <translation>No OTP verification</translation>
        </message>
        <message>
            <source>Changer l'email</source>
            <translation>Change email</translation>
        </message>
        <message>
            <source>OTP par email requis</source>
            <translation>Email OTP required</translation>
        </message>
        <message>
            <source>Direct</source>
            <translation>Direct</translation>
        </message>
        <message>
            <source>Changer le mot de passe</source>
            <translation>Change password</translation>
        </message>
        <message>
            <source>Mot de passe oublié</source>
            <translation>Forgot password</translation>
        </message>
        <message>
            <source>Réinitialisation par code email</source>
            <translation>Reset via email code</translation>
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
            <translation>Complete activation</translation>
        </message>
        <message>
            <source>Google Authenticator</source>
            <translation>Google Authenticator</translation>
        </message>
        <message>
            <source>Désactivé par l'admin</source>
            <translation>Disabled by admin</translation>
        </message>
        <message>
            <source>Scannez le QR puis entrez le code :</source>
            <translation>Scan the QR code then enter the code:</translation>
        </message>
        <message>
            <source>Entreprise + données · OTP email</source>
            <translation>Company + data · email OTP</translation>
        </message>
        <message>
            <source>Désactivation du compte · OTP email</source>
            <translation>Account deactivation · email OTP</translation>
        </message>
        <message>
            <source>Supprimer mon compte</source>
            <translation>Delete my account</translation>
        </message>
        <message>
            <source>Nouvel email</source>
            <translation>New email</translation>
        </message>
        <message>
            <source>Un code OTP sera envoyé à cette adresse.</source>
            <translation>An OTP code will be sent to this address.</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continue</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Invalid email</translation>
        </message>
        <message>
            <source>Changement email : contactez l'administrateur</source>
            <translation>Email change: contact your administrator</translation>
        </message>
        <message>
            <source>Impossible d'envoyer le code</source>
            <translation>Unable to send the code</translation>
        </message>
        <message>
            <source>Code envoyé à votre nouvelle adresse.</source>
            <translation>Code sent to your new address.</translation>
        </message>
        <message>
            <source>Confirmer le nouvel email</source>
            <translation>Confirm new email</translation>
        </message>
        <message>
            <source>Email mis à jour</source>
            <translation>Email updated</translation>
        </message>
        <message>
            <source>Erreur OTP</source>
            <translation>OTP error</translation>
        </message>
        <message>
            <source>Vérifiez votre boîte mail.</source>
            <translation>Check your inbox.</translation>
        </message>
        <message>
            <source>Code de sécurité</source>
            <translation>Security code</translation>
        </message>
        <message>
            <source>Nouveau mot de passe</source>
            <translation>New password</translation>
        </message>
        <message>
            <source>Code email validé · finalisez le changement</source>
            <translation>Email code verified · finalize the change</translation>
        </message>
        <message>
            <source>Mettre à jour</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>Mot de passe actuel</source>
            <translation>Current password</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Mot de passe mis à jour</source>
            <translation>Password updated</translation>
        </message>
        <message>
            <source>MFA activée</source>
            <translation>MFA enabled</translation>
        </message>
        <message>
            <source>Désactiver la MFA</source>
            <translation>Disable MFA</translation>
        </message>
        <message>
            <source>Saisissez le code Google Authenticator.</source>
            <translation>Enter your Google Authenticator code.</translation>
        </message>
        <message>
            <source>MFA désactivée</source>
            <translation>MFA disabled</translation>
        </message>
        <message>
            <source>Configurer MFA</source>
            <translation>Set up MFA</translation>
        </message>
        <message>
            <source>Google Authenticator · Microsoft Authenticator</source>
            <translation>Google Authenticator · Microsoft Authenticator</translation>
        </message>
        <message>
            <source>Clé manuelle</source>
            <translation>Manual key</translation>
        </message>
        <message>
            <source>Scannez le QR puis saisissez le code à 6 chiffres :</source>
            <translation>Scan the QR code then enter the 6-digit code:</translation>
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
            <translation>Purchase</translation>
        </message>
        <message>
            <source>Achat introuvable</source>
            <translation>Purchase not found</translation>
        </message>
        <message>
            <source>Créer réception GRN</source>
            <translation>Create goods receipt (GRN)</translation>
        </message>
        <message>
            <source>Vérifiez les quantités reçues avant de créer la réception.</source>
            <translation>Check the quantities received before creating the receipt.</translation>
        </message>
        <message>
            <source>Entrepôt de réception</source>
            <translation>Receiving warehouse</translation>
        </message>
        <message>
            <source>Valider la réception maintenant (entrée en stock)</source>
            <translation>Confirm the receipt now (into stock)</translation>
        </message>
        <message>
            <source>Créer la réception</source>
            <translation>Create the receipt</translation>
        </message>
        <message>
            <source>Une réception brouillon existe déjà pour cette commande. La valider maintenant met le stock à jour.</source>
            <translation>A draft receipt already exists for this order. Confirming it now updates the stock.</translation>
        </message>
        <message>
            <source>Réception en attente</source>
            <translation>Receipt pending</translation>
        </message>
        <message>
            <source>Valider la réception</source>
            <translation>Confirm the receipt</translation>
        </message>
        <message>
            <source>Réception validée</source>
            <translation>Receipt confirmed</translation>
        </message>
        <message>
            <source>Rien à réceptionner</source>
            <translation>Nothing to receive</translation>
        </message>
        <message>
            <source>GRN créé</source>
            <translation>GRN created</translation>
        </message>
        <message>
            <source>GRN créé et validé</source>
            <translation>GRN created and confirmed</translation>
        </message>
        <message>
            <source>Statut mis à jour</source>
            <translation>Status updated</translation>
        </message>
        <message>
            <source>Cette commande fournisseur sera annulée.</source>
            <translation>This supplier order will be cancelled.</translation>
        </message>
        <message>
            <source>Annuler la commande ?</source>
            <translation>Cancel the order?</translation>
        </message>
        <message>
            <source>Commande annulée</source>
            <translation>Order cancelled</translation>
        </message>
        <message>
            <source>Tél. fournisseur</source>
            <translation>Supplier phone</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employee</translation>
        </message>
        <message>
            <source>Date commande</source>
            <translation>Order date</translation>
        </message>
        <message>
            <source>Livraison prévue</source>
            <translation>Expected delivery</translation>
        </message>
        <message>
            <source>Reçu le</source>
            <translation>Received on</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Balance due</translation>
        </message>
        <message>
            <source>Réception partielle</source>
            <translation>Partial receipt</translation>
        </message>
        <message>
            <source>Réception complète</source>
            <translation>Full receipt</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>No items</translation>
        </message>
        <message>
            <source>Qté </source>
            <translation>Qty </translation>
        </message>
        <message>
            <source>Reçu </source>
            <translation>Received </translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Remise</source>
            <translation>Discount</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Send</translation>
        </message>
        <message>
            <source>Attendu : %1</source>
            <translation>Expected: %1</translation>
        </message>
        <message>
            <source>Articles (%1)</source>
            <translation>Items (%1)</translation>
        </message>
    </context>
    <context>
        <name>PurchaseFormSheet</name>
        <message>
            <source>Choisissez un fournisseur</source>
            <translation>Choose a supplier</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>Add at least one product</translation>
        </message>
        <message>
            <source>Quantité invalide pour « %1 »</source>
            <translation>Invalid quantity for “%1”</translation>
        </message>
        <message>
            <source>Coût unitaire invalide pour « %1 »</source>
            <translation>Invalid unit cost for “%1”</translation>
        </message>
        <message>
            <source>Nouvelle commande</source>
            <translation>New order</translation>
        </message>
        <message>
            <source>Recherche, scan code-barres, photos produit</source>
            <translation>Search, barcode scan, product photos</translation>
        </message>
        <message>
            <source>Fournisseur &amp; livraison</source>
            <translation>Supplier &amp; delivery</translation>
        </message>
        <message>
            <source>Sélectionner un fournisseur</source>
            <translation>Select a supplier</translation>
        </message>
        <message>
            <source>Choisir un fournisseur</source>
            <translation>Choose a supplier</translation>
        </message>
        <message>
            <source>— Toutes / entreprise</source>
            <translation>— All / company</translation>
        </message>
        <message>
            <source>Boutique (optionnel)</source>
            <translation>Shop (optional)</translation>
        </message>
        <message>
            <source>Boutique de réception</source>
            <translation>Receiving shop</translation>
        </message>
        <message>
            <source>Réception prévue</source>
            <translation>Expected receipt</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Choose a date</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Name, SKU, barcode…</translation>
        </message>
        <message>
            <source>Sous-total HT</source>
            <translation>Subtotal excl. tax</translation>
        </message>
        <message>
            <source>Total TTC</source>
            <translation>Total incl. tax</translation>
        </message>
        <message>
            <source>Créer la commande</source>
            <translation>Create the order</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Creating…</translation>
        </message>
        <message>
            <source>Coût ref. </source>
            <translation>Ref. cost </translation>
        </message>
        <message>
            <source>Scannez un code-barres ou recherchez un produit, puis touchez une ligne pour l'ajouter.</source>
            <translation>Scan a barcode or search for a product, then tap a row to add it.</translation>
        </message>
        <message>
            <source>Qté commandée</source>
            <translation>Qty ordered</translation>
        </message>
        <message>
            <source>Coût unit.</source>
            <translation>Unit cost</translation>
        </message>
        <message>
            <source>Saisissez au moins 2 caractères</source>
            <translation>Enter at least 2 characters</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Search failed</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>No product found</translation>
        </message>
        <message>
            <source>Code scanné invalide</source>
            <translation>Invalid scanned code</translation>
        </message>
        <message>
            <source>Aucun produit trouvé pour ce code</source>
            <translation>No product found for this code</translation>
        </message>
        <message>
            <source>Produit déjà dans la commande</source>
            <translation>Product already in the order</translation>
        </message>
        <message>
            <source>Ajouté : </source>
            <translation>Added: </translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Choose a product</translation>
        </message>
        <message>
            <source>Commande créée</source>
            <translation>Order created</translation>
        </message>
        <message>
            <source>Erreur lors de la création</source>
            <translation>Error while creating</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Search</translation>
        </message>
        <message>
            <source>Notes internes…</source>
            <translation>Internal notes…</translation>
        </message>
        <message>
            <source>%1 ligne(s) · %2</source>
            <translation>%1 line(s) · %2</translation>
        </message>
        <message>
            <source>Ligne : %1</source>
            <translation>Line: %1</translation>
        </message>
        <message>
            <source>Seuil min. %1</source>
            <translation>Min. threshold %1</translation>
        </message>
    </context>
    <context>
        <name>PurchaseStockSnapshot</name>
        <message>
            <source>Stock non suivi</source>
            <translation>Stock not tracked</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Low stock</translation>
        </message>
        <message>
            <source>En stock</source>
            <translation>In stock</translation>
        </message>
        <message>
            <source>Stock boutique</source>
            <translation>Shop stock</translation>
        </message>
        <message>
            <source>Suivi stock</source>
            <translation>Stock tracking</translation>
        </message>
        <message>
            <source>Désactivé</source>
            <translation>Off</translation>
        </message>
        <message>
            <source>Stock total</source>
            <translation>Total stock</translation>
        </message>
        <message>
            <source>Stock global</source>
            <translation>Total stock</translation>
        </message>
        <message>
            <source>Après commande</source>
            <translation>After the order</translation>
        </message>
        <message>
            <source>Stock : </source>
            <translation>Stock: </translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Seuil alerte</source>
            <translation>Alert threshold</translation>
        </message>
        <message>
            <source>Stock %1</source>
            <translation>%1 stock</translation>
        </message>
    </context>
    <context>
        <name>PurchasesFiltersSheet</name>
        <message>
            <source>Filtres achats</source>
            <translation>Purchase filters</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Employé</source>
            <translation>Employee</translation>
        </message>
        <message>
            <source>Date début (AAAA-MM-JJ)</source>
            <translation>Start date (YYYY-MM-DD)</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>End date</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Min total</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Max total</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
    </context>
    <context>
        <name>PurchasesFormat</name>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Received</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Ouvert</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
    </context>
    <context>
        <name>PurchasesScreen</name>
        <message>
            <source>Panier moyen · Tous statuts</source>
            <translation>Average basket · All statuses</translation>
        </message>
        <message>
            <source>Reçus · Partiels: %1</source>
            <translation>Received · Partial: %1</translation>
        </message>
        <message>
            <source>En cours · Annulés: %1</source>
            <translation>In progress · Cancelled: %1</translation>
        </message>
        <message>
            <source>Aucun fournisseur disponible</source>
            <translation>No supplier available</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Commandes, réceptions et suivi fournisseurs.</source>
            <translation>Orders, receipts and supplier tracking.</translation>
        </message>
        <message>
            <source>N° commande, fournisseur…</source>
            <translation>Order no., supplier…</translation>
        </message>
        <message>
            <source>Commandes fournisseurs</source>
            <translation>Supplier orders</translation>
        </message>
        <message>
            <source>Aucune commande fournisseur</source>
            <translation>No supplier orders</translation>
        </message>
        <message>
            <source>Créez votre première commande : scan, recherche produit, photos.</source>
            <translation>Create your first order: scan, product search, photos.</translation>
        </message>
        <message>
            <source>Impossible de charger les achats.</source>
            <translation>Unable to load purchases.</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Received</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Réinitialiser les filtres</source>
            <translation>Reset filters</translation>
        </message>
        <message>
            <source>Nouvelle commande</source>
            <translation>New order</translation>
        </message>
        <message>
            <source>Aucun achat pour ces critères</source>
            <translation>No purchases for these criteria</translation>
        </message>
        <message>
            <source>Modifiez la recherche ou les filtres.</source>
            <translation>Change your search or filters.</translation>
        </message>
        <message>
            <source>Total achats · 1 commande</source>
            <comment>Total purchases · 1 order</comment>
            <translation>Total purchases · 1 order</translation>
        </message>
        <message>
            <source>Total achats · %1 commandes</source>
            <comment>Total purchases · %1 orders</comment>
            <translation>Total purchases · %1 orders</translation>
        </message>
        <message>
            <source>1 achat</source>
            <translation>1 purchase</translation>
        </message>
        <message>
            <source>%1 achats</source>
            <translation>%1 purchases</translation>
        </message>
    </context>
    <context>
        <name>PushNotificationsScreen</name>
        <message>
            <source>Push FCM / APNs</source>
            <translation>FCM / APNs push</translation>
        </message>
        <message>
            <source>Appareils et notifications test</source>
            <translation>Devices and test notifications</translation>
        </message>
        <message>
            <source>Aucun appareil enregistré — reconnectez-vous</source>
            <translation>No registered device — sign in again</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Appareils</source>
            <translation>Devices</translation>
        </message>
        <message>
            <source>Avec token</source>
            <translation>With token</translation>
        </message>
        <message>
            <source>Test : verrouillez l'écran ou passez l'app en arrière-plan, puis envoyez le test.</source>
            <translation>Test: lock the screen or send the app to the background, then send the test.</translation>
        </message>
        <message>
            <source>Push envoyé — mettez l'app en arrière-plan</source>
            <translation>Push sent — put the app in the background</translation>
        </message>
        <message>
            <source>Token enregistré serveur</source>
            <translation>Token saved on the server</translation>
        </message>
        <message>
            <source>Sans token</source>
            <translation>No token</translation>
        </message>
        <message>
            <source>Envoyer un test</source>
            <translation>Send a test</translation>
        </message>
        <message>
            <source>← Retour</source>
            <translation>← Back</translation>
        </message>
        <message>
            <source>Appareil</source>
            <translation>Device</translation>
        </message>
        <message>
            <source>Push actif</source>
            <translation>Push active</translation>
        </message>
        <message>
            <source>Test en cours…</source>
            <translation>Test in progress…</translation>
        </message>
    </context>
    <context>
        <name>PutawayScreen</name>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Putaway</translation>
        </message>
        <message>
            <source>Rechercher une liste…</source>
            <translation>Search a list…</translation>
        </message>
        <message>
            <source>Aucune liste de mise en rayon</source>
            <translation>No putaway lists</translation>
        </message>
        <message>
            <source>À faire</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Completed</translation>
        </message>
        <message>
            <source>Rangez les réceptions en emplacements</source>
            <translation>Put received goods into bins</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lines</translation>
        </message>
        <message>
            <source>Démarrer</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Terminer la liste</source>
            <translation>Complete list</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>No lines</translation>
        </message>
        <message>
            <source>Emplacement</source>
            <translation>Bin</translation>
        </message>
        <message>
            <source>Progression</source>
            <translation>Progress</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Liste introuvable</source>
            <translation>List not found</translation>
        </message>
        <message>
            <source>Tap = ranger · appui long = emplacement</source>
            <translation>Tap = put away · long press = location</translation>
        </message>
    </context>
    <context>
        <name>ReceiptHtmlPreview</name>
        <message>
            <source>Aperçu du ticket</source>
            <translation>Receipt preview</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Unable to load receipt.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
    </context>
    <context>
        <name>ReceiptPrintService</name>
        <message>
            <source>Impossible de charger le ticket</source>
            <translation>Unable to load the receipt</translation>
        </message>
        <message>
            <source>Impression non disponible sur cet appareil</source>
            <translation>Printing is not available on this device</translation>
        </message>
        <message>
            <source>Erreur lors de l'impression</source>
            <translation>Print error</translation>
        </message>
        <message>
            <source>Impossible de charger le PDF facture</source>
            <translation>Unable to load the invoice PDF</translation>
        </message>
    </context>
    <context>
        <name>ReceiptViewerScreen</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le reçu</source>
            <translation>Unable to open receipt</translation>
        </message>
        <message>
            <source>Reçu vente</source>
            <translation>Sale receipt</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Navigateur</source>
            <translation>Browser</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Share</translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Print receipt</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>A4 format</translation>
        </message>
        <message>
            <source>Format thermique %1 mm</source>
            <translation>Thermal format %1 mm</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Printing failed</translation>
        </message>
        <message>
            <source>Ticket %1</source>
            <translation>Receipt %1</translation>
        </message>
    </context>
    <context>
        <name>RecordPage</name>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
    </context>
    <context>
        <name>ReportChartWidgets</name>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>No data for the period</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>No data</translation>
        </message>
    </context>
    <context>
        <name>ReportPdfSheet</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Exports PDF</source>
            <translation>PDF exports</translation>
        </message>
        <message>
            <source>Aperçu A4 in-app, impression et partage</source>
            <translation>In-app A4 preview, print and share</translation>
        </message>
        <message>
            <source>Logo, en-tête et pied de page entreprise inclus.</source>
            <translation>Company logo, header and footer included.</translation>
        </message>
        <message>
            <source>Aperçu A4</source>
            <translation>A4 preview</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>Share PDF</translation>
        </message>
        <message>
            <source>Imprimer A4</source>
            <translation>Print A4</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Print started</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Printing failed</translation>
        </message>
    </context>
    <context>
        <name>ReportViewerScreen</name>
        <message>
            <source>Impossible de charger les rapports.</source>
            <translation>Unable to load reports.</translation>
        </message>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Print started</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>A4 format</translation>
        </message>
        <message>
            <source>Partager</source>
            <translation>Share</translation>
        </message>
        <message>
            <source>Imprimer A4</source>
            <translation>Print A4</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>Share PDF</translation>
        </message>
        <message>
            <source>Imprimer PDF</source>
            <translation>Print PDF</translation>
        </message>
        <message>
            <source>Échec impression</source>
            <translation>Printing failed</translation>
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
            <translation>Draft</translation>
        </message>
        <message>
            <source>Envoyé</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>Vu</source>
            <translation>Viewed</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Overdue</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Impayée</source>
            <translation>Unpaid</translation>
        </message>
        <message>
            <source>Partielle</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Terminée</source>
            <translation>Completed</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Cash</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Card</translation>
        </message>
        <message>
            <source>Mobile money</source>
            <translation>Mobile money</translation>
        </message>
        <message>
            <source>Virement</source>
            <translation>Bank transfer</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Cheque</translation>
        </message>
        <message>
            <source>Bon d'achat</source>
            <translation>Voucher</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
        </message>
        <message>
            <source>Toute la période</source>
            <translation>Whole period</translation>
        </message>
        <message>
            <source>Jusqu'au %1</source>
            <translation>Until %1</translation>
        </message>
        <message>
            <source>Depuis %1</source>
            <translation>Since %1</translation>
        </message>
    </context>
    <context>
        <name>ReportsScreen</name>
        <message>
            <source>Filtres des rapports</source>
            <translation>Report filters</translation>
        </message>
        <message>
            <source>Période et boutique — appliqués aux KPI, graphiques et PDF.</source>
            <translation>Period and shop — applied to KPIs, charts and PDF.</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Start date</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>End date</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>All shops</translation>
        </message>
        <message>
            <source>Appliquer les filtres</source>
            <translation>Apply filters</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Impossible de charger les rapports.</source>
            <translation>Unable to load reports.</translation>
        </message>
        <message>
            <source>Chiffre d'affaires (ventes)</source>
            <translation>Revenue (sales)</translation>
        </message>
        <message>
            <source>Montant total des ventes sur la période filtrée</source>
            <translation>Total sales amount for the filtered period</translation>
        </message>
        <message>
            <source>Encaissé</source>
            <translation>Collected</translation>
        </message>
        <message>
            <source>Indicateurs clés</source>
            <translation>Key indicators</translation>
        </message>
        <message>
            <source>Lecture rapide de la santé financière</source>
            <translation>Quick read of financial health</translation>
        </message>
        <message>
            <source>Encaissements</source>
            <translation>Collections</translation>
        </message>
        <message>
            <source>Reste à encaisser</source>
            <translation>Remaining to collect</translation>
        </message>
        <message>
            <source>Ventes non encore payées</source>
            <translation>Sales not yet paid</translation>
        </message>
        <message>
            <source>Marge brute</source>
            <translation>Gross margin</translation>
        </message>
        <message>
            <source>CA − coût des ventes</source>
            <translation>Revenue − cost of sales</translation>
        </message>
        <message>
            <source>Dettes clients</source>
            <translation>Customer debts</translation>
        </message>
        <message>
            <source> client(s) concerné(s)</source>
            <translation> customer(s) affected</translation>
        </message>
        <message>
            <source>Achats</source>
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Dépenses</source>
            <translation>Expenses</translation>
        </message>
        <message>
            <source>Valorisation stock</source>
            <translation>Stock valuation</translation>
        </message>
        <message>
            <source>Trésorerie nette</source>
            <translation>Net cash</translation>
        </message>
        <message>
            <source>Flux encaissé − sorties</source>
            <translation>Cash in − outflows</translation>
        </message>
        <message>
            <source>Cohérence financière</source>
            <translation>Financial coherence</translation>
        </message>
        <message>
            <source>Formules alignées sur la base de données</source>
            <translation>Formulas aligned with the database</translation>
        </message>
        <message>
            <source>Résultat (CA − achats − dépenses)</source>
            <translation>Result (revenue − purchases − expenses)</translation>
        </message>
        <message>
            <source>Factures émises</source>
            <translation>Invoices issued</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>Soldes clients</source>
            <translation>Customer balances</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Solde dû</source>
            <translation>Balance due</translation>
        </message>
        <message>
            <source>Performance ventes</source>
            <translation>Sales performance</translation>
        </message>
        <message>
            <source>Évolution du chiffre d'affaires</source>
            <translation>Revenue trend</translation>
        </message>
        <message>
            <source>CA — 30 derniers jours</source>
            <translation>Revenue — last 30 days</translation>
        </message>
        <message>
            <source>Tendance journalière</source>
            <translation>Daily trend</translation>
        </message>
        <message>
            <source>Total période</source>
            <translation>Period total</translation>
        </message>
        <message>
            <source>CA — 12 mois</source>
            <translation>Revenue — 12 months</translation>
        </message>
        <message>
            <source>Comparaison mensuelle</source>
            <translation>Monthly comparison</translation>
        </message>
        <message>
            <source>Charges &amp; achats</source>
            <translation>Costs &amp; purchases</translation>
        </message>
        <message>
            <source>Sorties de trésorerie</source>
            <translation>Cash outflows</translation>
        </message>
        <message>
            <source>Achats — 12 mois</source>
            <translation>Purchases — 12 months</translation>
        </message>
        <message>
            <source>Dépenses — 12 mois</source>
            <translation>Expenses — 12 months</translation>
        </message>
        <message>
            <source>Produits &amp; stock</source>
            <translation>Products &amp; stock</translation>
        </message>
        <message>
            <source>Meilleures performances catalogue</source>
            <translation>Top catalog performance</translation>
        </message>
        <message>
            <source>Top produits (quantité)</source>
            <translation>Top products (quantity)</translation>
        </message>
        <message>
            <source>Articles les plus vendus</source>
            <translation>Best-selling items</translation>
        </message>
        <message>
            <source>Top produits (CA)</source>
            <translation>Top products (revenue)</translation>
        </message>
        <message>
            <source>Contribution au chiffre d'affaires</source>
            <translation>Revenue contribution</translation>
        </message>
        <message>
            <source>État du stock</source>
            <translation>Stock status</translation>
        </message>
        <message>
            <source>OK · Stock bas · Rupture</source>
            <translation>OK · Low stock · Out of stock</translation>
        </message>
        <message>
            <source>Répartitions</source>
            <translation>Breakdowns</translation>
        </message>
        <message>
            <source>Modes de paiement et facturation</source>
            <translation>Payment methods and invoicing</translation>
        </message>
        <message>
            <source>Modes de paiement</source>
            <translation>Payment methods</translation>
        </message>
        <message>
            <source>Statuts des factures</source>
            <translation>Invoice statuses</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Activity log</translation>
        </message>
        <message>
            <source>Dernières opérations enregistrées dans Corvanta</source>
            <translation>Latest operations recorded in Corvanta</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Dernières ventes</source>
            <translation>Latest sales</translation>
        </message>
        <message>
            <source>Aucune vente récente.</source>
            <translation>No recent sales.</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Sale</translation>
        </message>
        <message>
            <source> · Paiement : </source>
            <translation> · Payment: </translation>
        </message>
        <message>
            <source>Derniers achats</source>
            <translation>Latest purchases</translation>
        </message>
        <message>
            <source>Aucun achat récent</source>
            <translation>No recent purchases</translation>
        </message>
        <message>
            <source>Commande</source>
            <translation>Order</translation>
        </message>
        <message>
            <source> · Statut : </source>
            <translation> · Status: </translation>
        </message>
        <message>
            <source>Dernières dépenses</source>
            <translation>Latest expenses</translation>
        </message>
        <message>
            <source>Aucune dépense récente</source>
            <translation>No recent expenses</translation>
        </message>
        <message>
            <source>Dépense</source>
            <translation>Expense</translation>
        </message>
        <message>
            <source>Enregistrée</source>
            <translation>Recorded</translation>
        </message>
        <message>
            <source>Aucune donnée</source>
            <translation>No data</translation>
        </message>
        <message>
            <source>%1 % du CA encaissé</source>
            <translation>%1% of revenue collected</translation>
        </message>
        <message numerus="yes">
            <source>%n compte(s) avec solde</source>
            <translation>
                <numerusform>%n account with balance</numerusform>
                <numerusform>%n accounts with balance</numerusform>
            </translation>
        </message>
        <message>
            <source>Synthèse</source>
            <translation>Overview</translation>
        </message>
        <message>
            <source>Graphiques</source>
            <translation>Charts</translation>
        </message>
        <message>
            <source>Activité</source>
            <translation>Activity</translation>
        </message>
        <message>
            <source>ANALYSE FINANCIÈRE</source>
            <translation>FINANCIAL ANALYSIS</translation>
        </message>
        <message>
            <source>Rapports &amp; Analyses</source>
            <translation>Reports &amp; Analytics</translation>
        </message>
        <message>
            <source>Vue claire de votre performance, trésorerie et activité.</source>
            <translation>A clear view of your performance, cash flow and activity.</translation>
        </message>
        <message>
            <source>Export PDF</source>
            <translation>Export PDF</translation>
        </message>
        <message>
            <source>Résultat positif sur la période</source>
            <translation>Positive result for the period</translation>
        </message>
        <message>
            <source>Résultat négatif sur la période</source>
            <translation>Negative result for the period</translation>
        </message>
        <message>
            <source>Marge nette estimée : %1 % du CA</source>
            <translation>Estimated net margin: %1% of revenue</translation>
        </message>
        <message>
            <source>Période</source>
            <translation>Period</translation>
        </message>
        <message>
            <source>7 jours</source>
            <translation>7 days</translation>
        </message>
        <message>
            <source>30 jours</source>
            <translation>30 days</translation>
        </message>
        <message>
            <source>Ce mois</source>
            <translation>This month</translation>
        </message>
        <message>
            <source>Personnalisé</source>
            <translation>Custom</translation>
        </message>
        <message>
            <source>Aucune donnée sur la période</source>
            <translation>No data for the period</translation>
        </message>
        <message>
            <source>Tout</source>
            <translation>All</translation>
        </message>
    </context>
    <context>
        <name>RolesPermissionsScreen</name>
        <message>
            <source>Rôles &amp; permissions</source>
            <translation>Roles &amp; permissions</translation>
        </message>
        <message>
            <source>Impossible de charger les rôles.</source>
            <translation>Unable to load roles.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Permissions enregistrées</source>
            <translation>Permissions saved</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Les modifications s'appliquent à votre entreprise uniquement. Assignez un rôle à chaque employé depuis la fiche employé.</source>
            <translation>Changes apply to your company only. Assign a role to each employee from the employee profile.</translation>
        </message>
        <message>
            <source>Rôle</source>
            <translation>Role</translation>
        </message>
        <message>
            <source>Enregistrer ce rôle</source>
            <translation>Save this role</translation>
        </message>
    </context>
    <context>
        <name>SaleDetailScreen</name>
        <message>
            <source>Impossible de partager le document</source>
            <translation>Could not share the document</translation>
        </message>
        <message>
            <source>Retour enregistré</source>
            <translation>Return recorded</translation>
        </message>
        <message>
            <source>Reprise POS indisponible</source>
            <translation>POS resume unavailable</translation>
        </message>
        <message>
            <source> copié</source>
            <translation> copied</translation>
        </message>
        <message>
            <source>Reçu vente</source>
            <translation>Sale receipt</translation>
        </message>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Loading receipt…</translation>
        </message>
        <message>
            <source>Imprimer le ticket</source>
            <translation>Print receipt</translation>
        </message>
        <message>
            <source>Partager le ticket (PDF)</source>
            <translation>Share receipt (PDF)</translation>
        </message>
        <message>
            <source>Voir le reçu dans l'app</source>
            <translation>View receipt in app</translation>
        </message>
        <message>
            <source>Détail vente</source>
            <translation>Sale details</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Rendu</source>
            <translation>Change</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Amount due</translation>
        </message>
        <message>
            <source>Montant total</source>
            <translation>Total amount</translation>
        </message>
        <message>
            <source>Ouvrir dans le navigateur</source>
            <translation>Open in browser</translation>
        </message>
        <message>
            <source>Enregistrer un retour</source>
            <translation>Record a return</translation>
        </message>
        <message>
            <source>Reprendre au POS</source>
            <translation>Resume at POS</translation>
        </message>
        <message>
            <source>Dernière impression : </source>
            <translation>Last printed: </translation>
        </message>
        <message>
            <source>Actions</source>
            <translation>Actions</translation>
        </message>
        <message>
            <source>Aucun client</source>
            <translation>No customer</translation>
        </message>
        <message>
            <source>Appeler</source>
            <translation>Call</translation>
        </message>
        <message>
            <source>Impossible d'appeler ce numéro</source>
            <translation>Unable to call this number</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir l'email</source>
            <translation>Unable to open email</translation>
        </message>
        <message>
            <source>Client</source>
            <translation>Customer</translation>
        </message>
        <message>
            <source>Vendeur</source>
            <translation>Seller</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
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
            <translation>Discount</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Articles (</source>
            <translation>Items (</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Item</translation>
        </message>
        <message>
            <source>Remise ligne : </source>
            <translation>Line discount: </translation>
        </message>
        <message>
            <source>Sous-total</source>
            <translation>Subtotal</translation>
        </message>
        <message>
            <source>Remise totale</source>
            <translation>Total discount</translation>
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
            <translation>Financial summary</translation>
        </message>
        <message>
            <source>Aucun paiement enregistré.</source>
            <translation>No payments recorded.</translation>
        </message>
        <message>
            <source>Réf : </source>
            <translation>Ref: </translation>
        </message>
        <message>
            <source>Paiements (</source>
            <translation>Payments (</translation>
        </message>
        <message>
            <source>Retours : −</source>
            <translation>Returns: −</translation>
        </message>
        <message>
            <source> · Net : </source>
            <translation> · Net: </translation>
        </message>
        <message>
            <source>Vente introuvable</source>
            <translation>Sale not found</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Return</translation>
        </message>
        <message>
            <source>Historique retours</source>
            <translation>Return history</translation>
        </message>
        <message>
            <source>N° vente</source>
            <translation>Sale no.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
    </context>
    <context>
        <name>SaleReturnFormSheet</name>
        <message>
            <source>Demande client</source>
            <translation>Customer request</translation>
        </message>
        <message>
            <source>Produit défectueux</source>
            <translation>Defective product</translation>
        </message>
        <message>
            <source>Mauvais article</source>
            <translation>Wrong item</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
        </message>
        <message>
            <source>Retour vente</source>
            <translation>Sale return</translation>
        </message>
        <message>
            <source>Chargement…</source>
            <translation>Loading…</translation>
        </message>
        <message>
            <source>Impossible de charger</source>
            <translation>Unable to load</translation>
        </message>
        <message>
            <source>Vente </source>
            <translation>Sale </translation>
        </message>
        <message>
            <source>Aucun article restant à retourner</source>
            <translation>No items left to return</translation>
        </message>
        <message>
            <source>Total vente</source>
            <translation>Sale total</translation>
        </message>
        <message>
            <source>Déjà retourné</source>
            <translation>Already returned</translation>
        </message>
        <message>
            <source>Net actuel</source>
            <translation>Current net</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Amount due</translation>
        </message>
        <message>
            <source>Motif</source>
            <translation>Reason</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optional)</translation>
        </message>
        <message>
            <source>Tout sélectionner</source>
            <translation>Select all</translation>
        </message>
        <message>
            <source>Articles achetés</source>
            <translation>Purchased items</translation>
        </message>
        <message>
            <source>Restitution</source>
            <translation>Refund</translation>
        </message>
        <message>
            <source>Réintégrer au stock</source>
            <translation>Restock inventory</translation>
        </message>
        <message>
            <source>Les quantités retournées seront ajoutées à l'inventaire</source>
            <translation>Returned quantities will be added to inventory</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Summary</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Items</translation>
        </message>
        <message>
            <source>Montant remboursé</source>
            <translation>Refund amount</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Method</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Le reçu et le détail vente seront mis à jour automatiquement.</source>
            <translation>The receipt and sale details will update automatically.</translation>
        </message>
        <message>
            <source>Article</source>
            <translation>Item</translation>
        </message>
        <message>
            <source>Max</source>
            <translation>Max</translation>
        </message>
        <message>
            <source>Acheté : </source>
            <translation>Bought: </translation>
        </message>
        <message>
            <source> · Restant : </source>
            <translation> · Remaining: </translation>
        </message>
        <message>
            <source>Prix unit. retour : </source>
            <translation>Unit refund price: </translation>
        </message>
        <message>
            <source> ligne</source>
            <translation> line</translation>
        </message>
        <message>
            <source> lignes</source>
            <translation> lines</translation>
        </message>
        <message>
            <source>Réintégré</source>
            <translation>Restocked</translation>
        </message>
        <message>
            <source>Non réintégré</source>
            <translation>Not restocked</translation>
        </message>
        <message>
            <source>Enregistrement…</source>
            <translation>Saving…</translation>
        </message>
        <message>
            <source>Valider le retour · </source>
            <translation>Confirm return · </translation>
        </message>
        <message>
            <source>Sélectionnez au moins un article à retourner</source>
            <translation>Select at least one item to return</translation>
        </message>
        <message>
            <source> ligne</source>
            <comment> line</comment>
            <translation> line</translation>
        </message>
        <message>
            <source> lignes</source>
            <comment> lines</comment>
            <translation> lines</translation>
        </message>
        <message>
            <source>Enregistrer ce retour ?</source>
            <translation>Record this return?</translation>
        </message>
        <message>
            <source>Enregistrer le retour</source>
            <translation>Record the return</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Cash</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Card</translation>
        </message>
        <message>
            <source>Mobile Money</source>
            <translation>Mobile Money</translation>
        </message>
        <message>
            <source>Avoir client</source>
            <translation>Store credit</translation>
        </message>
        <message>
            <source>Réduire la dette</source>
            <translation>Reduce debt</translation>
        </message>
        <message>
            <source>Sans remboursement</source>
            <translation>No refund</translation>
        </message>
    </context>
    <context>
        <name>SaleReturnsScreen</name>
        <message>
            <source>Vente </source>
            <translation>Sale </translation>
        </message>
        <message>
            <source>N° retour ou vente…</source>
            <translation>Return or sale no.…</translation>
        </message>
        <message>
            <source>Aucun retour</source>
            <translation>No returns</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Return</translation>
        </message>
        <message>
            <source>Retours vente</source>
            <translation>Sale returns</translation>
        </message>
        <message>
            <source>Rechercher</source>
            <translation>Search</translation>
        </message>
    </context>
    <context>
        <name>SalesLabels</name>
        <message>
            <source>Terminée</source>
            <translation>Completed</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Annulée</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Partiellement remboursée</source>
            <translation>Partly refunded</translation>
        </message>
        <message>
            <source>Remboursée</source>
            <translation>Refunded</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Partielle</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>Impayée</source>
            <translation>Unpaid</translation>
        </message>
        <message>
            <source>Espèces</source>
            <translation>Cash</translation>
        </message>
        <message>
            <source>Carte</source>
            <translation>Card</translation>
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
            <translation>Bank transfer</translation>
        </message>
        <message>
            <source>Chèque</source>
            <translation>Check</translation>
        </message>
        <message>
            <source>Bon</source>
            <translation>Voucher</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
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
            <translation>Total revenue</translation>
        </message>
        <message>
            <source>%1 vente</source>
            <translation>%1 sale</translation>
        </message>
        <message>
            <source>Panier moyen</source>
            <translation>Average basket</translation>
        </message>
        <message>
            <source>Tous statuts</source>
            <translation>All statuses</translation>
        </message>
        <message>
            <source>Statuts</source>
            <translation>Statuses</translation>
        </message>
        <message>
            <source>%1 terminées</source>
            <translation>%1 completed</translation>
        </message>
        <message>
            <source>%1 attente · %2 annul.</source>
            <translation>%1 pending · %2 cancelled</translation>
        </message>
        <message>
            <source>Paiements</source>
            <translation>Payments</translation>
        </message>
        <message>
            <source>%1 payées</source>
            <translation>%1 paid</translation>
        </message>
        <message>
            <source>%1 part. · %2 impay.</source>
            <translation>%1 partial · %2 unpaid</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Historique, filtres et suivi des paiements.</source>
            <translation>History, filters and payment tracking.</translation>
        </message>
        <message>
            <source>Boutique : %1</source>
            <translation>Shop: %1</translation>
        </message>
        <message>
            <source>Filtres avancés</source>
            <translation>Advanced filters</translation>
        </message>
        <message>
            <source>Statut vente</source>
            <translation>Sale status</translation>
        </message>
        <message>
            <source>Statut paiement</source>
            <translation>Payment status</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Vendeur</source>
            <translation>Seller</translation>
        </message>
        <message>
            <source>Moyen de paiement</source>
            <translation>Payment method</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Date début</source>
            <translation>Start date</translation>
        </message>
        <message>
            <source>Date fin</source>
            <translation>End date</translation>
        </message>
        <message>
            <source>Total min</source>
            <translation>Min total</translation>
        </message>
        <message>
            <source>Total max</source>
            <translation>Max total</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Clients</source>
            <translation>Customers</translation>
        </message>
        <message>
            <source>Choisir une date</source>
            <translation>Choose a date</translation>
        </message>
        <message>
            <source>Liste des ventes</source>
            <translation>Sales list</translation>
        </message>
        <message>
            <source>Aucune vente trouvée</source>
            <translation>No sales found</translation>
        </message>
        <message>
            <source>Impossible de charger les ventes.</source>
            <translation>Unable to load sales.</translation>
        </message>
        <message>
            <source> total</source>
            <translation> total</translation>
        </message>
        <message>
            <source>Reçu</source>
            <translation>Receipt</translation>
        </message>
        <message>
            <source>Terminées</source>
            <translation>Completed</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>%1 ventes</source>
            <translation>%1 sales</translation>
        </message>
        <message>
            <source>N°, client, vendeur…</source>
            <translation>No., customer, seller…</translation>
        </message>
        <message>
            <source>Sans client</source>
            <translation>Walk-in</translation>
        </message>
        <message>
            <source>Impayées</source>
            <translation>Unpaid</translation>
        </message>
    </context>
    <context>
        <name>ScanCameraScanner</name>
        <message>
            <source>Aucun scanner caméra n'est disponible sur cet appareil.</source>
            <translation>No camera scanner is available on this device.</translation>
        </message>
    </context>
    <context>
        <name>ScanCameraScreen</name>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>Placez le code dans le cadre</source>
            <translation>Place the code inside the frame</translation>
        </message>
        <message>
            <source>Codes EAN / 128 / UPC — recherche produit immédiate</source>
            <translation>EAN / 128 / UPC codes — instant product search</translation>
        </message>
        <message>
            <source>Détection QR — résultats Corvanta en direct</source>
            <translation>QR detection — live Corvanta results</translation>
        </message>
    </context>
    <context>
        <name>ScanChoiceSheet</name>
        <message>
            <source>Scanner</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Recherche instantanée dans Corvanta</source>
            <translation>Instant search in Corvanta</translation>
        </message>
        <message>
            <source>QR code</source>
            <translation>QR code</translation>
        </message>
        <message>
            <source>Produit, ticket vente ou données Corvanta</source>
            <translation>Product, sales receipt or Corvanta data</translation>
        </message>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>La caméra s'ouvre puis les résultats s'affichent automatiquement.</source>
            <translation>The camera opens, then the results appear automatically.</translation>
        </message>
    </context>
    <context>
        <name>ScanFlow</name>
        <message>
            <source>Code-barres</source>
            <translation>Barcode</translation>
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
            <translation>Coming soon</translation>
        </message>
    </context>
    <context>
        <name>SearchResultsScreen</name>
        <message>
            <source>Recherche intelligente</source>
            <translation>Smart search</translation>
        </message>
        <message>
            <source>Produits, clients, ventes et plus — données Corvanta.</source>
            <translation>Products, customers, sales and more — Corvanta data.</translation>
        </message>
        <message>
            <source>Correspondances exactes puis élargissement automatique.</source>
            <translation>Exact matches then automatic broadening.</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Scan</translation>
        </message>
        <message>
            <source>Aucune correspondance pour « %1 ».</source>
            <translation>No match for “%1”.</translation>
        </message>
        <message>
            <source>Élément non ouvrable sur mobile</source>
            <translation>Item cannot be opened on mobile</translation>
        </message>
        <message>
            <source>%1 — ouverture mobile à venir</source>
            <translation>%1 — mobile opening coming soon</translation>
        </message>
        <message>
            <source>Modifier la recherche…</source>
            <translation>Edit search…</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>No results</translation>
        </message>
        <message>
            <source>Recherche impossible</source>
            <translation>Search unavailable</translation>
        </message>
        <message>
            <source>Résultats</source>
            <translation>Results</translation>
        </message>
    </context>
    <context>
        <name>SectorOperationsScreen</name>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacy</translation>
        </message>
        <message>
            <source>Ordonnances</source>
            <translation>Prescriptions</translation>
        </message>
        <message>
            <source>RX &amp; délivrance</source>
            <translation>RX &amp; dispensing</translation>
        </message>
        <message>
            <source>Médicaments contrôlés</source>
            <translation>Controlled medications</translation>
        </message>
        <message>
            <source>Prescription obligatoire</source>
            <translation>Prescription required</translation>
        </message>
        <message>
            <source>Alertes péremption</source>
            <translation>Expiry alerts</translation>
        </message>
        <message>
            <source>Config entreprise</source>
            <translation>Company settings</translation>
        </message>
        <message>
            <source>Rappels produits</source>
            <translation>Product recalls</translation>
        </message>
        <message>
            <source>Blocage vente actif</source>
            <translation>Active sale block</translation>
        </message>
        <message>
            <source>Production</source>
            <translation>Production</translation>
        </message>
        <message>
            <source>Nomenclatures</source>
            <translation>Bill of materials</translation>
        </message>
        <message>
            <source>Bill of materials</source>
            <translation>Bill of materials</translation>
        </message>
        <message>
            <source>Ordres de fab.</source>
            <translation>Mfg. orders</translation>
        </message>
        <message>
            <source>OF &amp; statuts</source>
            <translation>MO &amp; statuses</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Logistics</translation>
        </message>
        <message>
            <source>Prélèvement</source>
            <translation>Picking</translation>
        </message>
        <message>
            <source>Listes picking</source>
            <translation>Picking lists</translation>
        </message>
        <message>
            <source>Expéditions</source>
            <translation>Shipments</translation>
        </message>
        <message>
            <source>Suivi transport</source>
            <translation>Carrier tracking</translation>
        </message>
        <message>
            <source>Opérations métier</source>
            <translation>Sector operations</translation>
        </message>
        <message>
            <source>Pharmacie, fabrication et expéditions — modules sectoriels</source>
            <translation>Pharmacy, manufacturing and shipments — sector modules</translation>
        </message>
        <message>
            <source>Rechercher…</source>
            <translation>Search…</translation>
        </message>
        <message>
            <source>Aucun enregistrement</source>
            <translation>No records</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Create data from the web dashboard or wait for sync.</translation>
        </message>
        <message>
            <source>Chargement impossible.</source>
            <translation>Unable to load.</translation>
        </message>
        <message>
            <source>Enregistrements</source>
            <translation>Records</translation>
        </message>
        <message>
            <source>1 enregistrement</source>
            <translation>1 record</translation>
        </message>
        <message>
            <source> enregistrements</source>
            <translation> records</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Unable to load the settings.</translation>
        </message>
        <message>
            <source>Alertes actives</source>
            <translation>Alerts active</translation>
        </message>
        <message>
            <source>Jours avant alerte</source>
            <translation>Days before alert</translation>
        </message>
        <message>
            <source>E-mails de notification</source>
            <translation>Notification emails</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Settings saved</translation>
        </message>
        <message>
            <source>Impossible d'enregistrer</source>
            <translation>Unable to save</translation>
        </message>
        <message>
            <source>Journal péremption</source>
            <translation>Expiry log</translation>
        </message>
        <message>
            <source>Historique alertes DLC</source>
            <translation>Expiry alert history</translation>
        </message>
        <message>
            <source>Planifié</source>
            <translation>Scheduled</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Produit fini</source>
            <translation>Finished product</translation>
        </message>
        <message>
            <source>+ %1 en stock</source>
            <translation>+ %1 in stock</translation>
        </message>
        <message>
            <source>Les composants BOM seront débités et le produit fini crédité en stock.</source>
            <translation>The BOM components will be taken out of stock and the finished product added to it.</translation>
        </message>
        <message>
            <source>Passer au statut « %1 ».</source>
            <translation>Move to the status “%1”.</translation>
        </message>
        <message>
            <source>Changer le statut ?</source>
            <translation>Change the status?</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Composants (consommation)</source>
            <translation>Components (consumption)</translation>
        </message>
        <message>
            <source>Terminer l’OF ?</source>
            <translation>Complete the production order?</translation>
        </message>
        <message>
            <source>pharmacie@exemple.fr, gerant@exemple.fr</source>
            <translation>pharmacy@example.com, manager@example.com</translation>
        </message>
        <message>
            <source>Détail</source>
            <translation>Detail</translation>
        </message>
    </context>
    <context>
        <name>SectorValues</name>
        <message>
            <source>Planifié</source>
            <translation>Scheduled</translation>
        </message>
        <message>
            <source>Terminé</source>
            <translation>Done</translation>
        </message>
        <message>
            <source>Annulé</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Produit #</source>
            <translation>Product #</translation>
        </message>
        <message>
            <source>Brouillon</source>
            <translation>Draft</translation>
        </message>
        <message>
            <source>Oui</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>No</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
    </context>
    <context>
        <name>SecurityIntegrationsScreen</name>
        <message>
            <source>Liste blanche IP</source>
            <translation>IP whitelist</translation>
        </message>
        <message>
            <source>Accès restreint</source>
            <translation>Restricted access</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>API keys</translation>
        </message>
        <message>
            <source>Intégrations tierces</source>
            <translation>Third-party integrations</translation>
        </message>
        <message>
            <source>Réseau franchise</source>
            <translation>Franchise network</translation>
        </message>
        <message>
            <source>Reliez vos sociétés franchiseur / franchisés</source>
            <translation>Link franchisor and franchisee companies</translation>
        </message>
        <message>
            <source>API IA</source>
            <translation>AI API</translation>
        </message>
        <message>
            <source>Branchez votre propre endpoint</source>
            <translation>Plug in your own endpoint</translation>
        </message>
        <message>
            <source>Webhooks</source>
            <translation>Webhooks</translation>
        </message>
        <message>
            <source>Événements sortants</source>
            <translation>Outbound events</translation>
        </message>
        <message>
            <source>Sync offline</source>
            <translation>Offline sync</translation>
        </message>
        <message>
            <source>Journal POS</source>
            <translation>POS log</translation>
        </message>
        <message>
            <source>Push FCM/APNs</source>
            <translation>Push FCM/APNs</translation>
        </message>
        <message>
            <source>Appareils &amp; test</source>
            <translation>Devices &amp; test</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Security &amp; Integrations</translation>
        </message>
        <message>
            <source>API, webhooks, sync POS et notifications push</source>
            <translation>API, webhooks, POS sync and push notifications</translation>
        </message>
        <message>
            <source>Modules</source>
            <translation>Modules</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Quick access</translation>
        </message>
        <message>
            <source>Choisissez un module</source>
            <translation>Choose a module</translation>
        </message>
    </context>
    <context>
        <name>SecurityPageSupport</name>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
    </context>
    <context>
        <name>SettingsLabels</name>
        <message>
            <source>Commerce détail</source>
            <translation>Retail</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacy</translation>
        </message>
        <message>
            <source>Services</source>
            <translation>Services</translation>
        </message>
        <message>
            <source>Restauration</source>
            <translation>Restaurant</translation>
        </message>
        <message>
            <source>Gros / VPC</source>
            <translation>Wholesale</translation>
        </message>
        <message>
            <source>Industrie</source>
            <translation>Manufacturing</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
        </message>
    </context>
    <context>
        <name>SettingsPanel</name>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Obligatoire</source>
            <translation>Required</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Unable to load the settings.</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Settings saved</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Annuler les modifications</source>
            <translation>Revert</translation>
        </message>
    </context>
    <context>
        <name>SettingsPanels</name>
        <message>
            <source>Échec</source>
            <translation>Failure</translation>
        </message>
        <message>
            <source>Politique de sécurité</source>
            <translation>Security policy</translation>
        </message>
        <message>
            <source>Ces options s'appliquent à tous les employés de l'entreprise.</source>
            <translation>These options apply to all company employees.</translation>
        </message>
        <message>
            <source>OTP à la connexion</source>
            <translation>OTP at sign-in</translation>
        </message>
        <message>
            <source>Vérification sur la nouvelle adresse</source>
            <translation>Verification on new address</translation>
        </message>
        <message>
            <source>Notification à chaque connexion</source>
            <translation>Notification on each sign-in</translation>
        </message>
        <message>
            <source>Google Authenticator pour les employés</source>
            <translation>Google Authenticator for employees</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Security &amp; Integrations</translation>
        </message>
        <message>
            <source>API, webhooks, sync POS et notifications push</source>
            <translation>API, webhooks, POS sync and push notifications</translation>
        </message>
        <message>
            <source>Enregistrer la politique</source>
            <translation>Save policy</translation>
        </message>
        <message>
            <source> appliqué</source>
            <translation> applied</translation>
        </message>
        <message>
            <source>Échec sauvegarde politique sécurité</source>
            <translation>Failed to save security policy</translation>
        </message>
        <message>
            <source>Politique de sécurité enregistrée</source>
            <translation>Security policy saved</translation>
        </message>
        <message>
            <source>Fiscalité &amp; TVA</source>
            <translation>Tax &amp; VAT</translation>
        </message>
        <message>
            <source>Ces réglages s'appliquent au POS, aux ventes, factures et achats. Utilisez les taux du référentiel pays ou créez vos propres taux ci-dessous.</source>
            <translation>These settings apply to POS, sales, invoices and purchases. Use country reference rates or create your own below.</translation>
        </message>
        <message>
            <source>Aucun taux disponible. Définissez le pays (onglet Adresse) puis ajoutez un taux personnalisé, ou contactez l'administrateur plateforme.</source>
            <translation>No rates available. Set the country (Address tab) then add a custom rate, or contact the platform administrator.</translation>
        </message>
        <message>
            <source>Mes taux personnalisés</source>
            <translation>My custom rates</translation>
        </message>
        <message>
            <source>Créez vos propres taux TVA / taxes en complément du référentiel pays.</source>
            <translation>Create your own VAT/tax rates in addition to country reference rates.</translation>
        </message>
        <message>
            <source>Taux par défaut (entreprise)</source>
            <translation>Default rate (company)</translation>
        </message>
        <message>
            <source>Modifier le taux</source>
            <translation>Edit rate</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Ajouter un taux</source>
            <translation>Add a rate</translation>
        </message>
        <message>
            <source>Taux par défaut du pays</source>
            <translation>Default country rate</translation>
        </message>
        <message>
            <source>Taux TVA par défaut</source>
            <translation>Default VAT rate</translation>
        </message>
        <message>
            <source>Les prix catalogue incluent déjà la TVA</source>
            <translation>Catalog prices already include VAT</translation>
        </message>
        <message>
            <source>Montant TVA visible sur le reçu POS</source>
            <translation>VAT amount visible on POS receipt</translation>
        </message>
        <message>
            <source>Détail TVA sur documents</source>
            <translation>VAT breakdown on documents</translation>
        </message>
        <message>
            <source>Nom de la boutique</source>
            <translation>Shop name</translation>
        </message>
        <message>
            <source>Taux spécifique (optionnel)</source>
            <translation>Specific rate (optional)</translation>
        </message>
        <message>
            <source>Enregistrer la fiscalité</source>
            <translation>Save tax settings</translation>
        </message>
        <message>
            <source>Paramètres fiscaux enregistrés</source>
            <translation>Tax settings saved</translation>
        </message>
        <message>
            <source>Libellé</source>
            <translation>Label</translation>
        </message>
        <message>
            <source>Taux (%)</source>
            <translation>Rate (%)</translation>
        </message>
        <message>
            <source>TVA</source>
            <translation>VAT</translation>
        </message>
        <message>
            <source>Taxe sur ventes</source>
            <translation>Sales tax</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Définissez d'abord le pays de l'entreprise (onglet Adresse).</source>
            <translation>Set the company country first (Address tab).</translation>
        </message>
        <message>
            <source>Taux enregistré</source>
            <translation>Rate saved</translation>
        </message>
        <message>
            <source>Supprimer ce taux personnalisé ?</source>
            <translation>Delete this custom rate?</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Taux supprimé</source>
            <translation>Rate deleted</translation>
        </message>
        <message>
            <source>Matériel POS</source>
            <translation>POS hardware</translation>
        </message>
        <message>
            <source>Scanner code-barres / QR et tiroir-caisse — appliqué au POS mobile et web.</source>
            <translation>Barcode / QR scanner and cash drawer — applied to mobile and web POS.</translation>
        </message>
        <message>
            <source>Scanner</source>
            <translation>Scanner</translation>
        </message>
        <message>
            <source>Mode de saisie</source>
            <translation>Input mode</translation>
        </message>
        <message>
            <source>Caméra + douchette</source>
            <translation>Camera + scanner</translation>
        </message>
        <message>
            <source>Caméra mobile</source>
            <translation>Mobile camera</translation>
        </message>
        <message>
            <source>Douchette USB / Bluetooth (HID)</source>
            <translation>USB / Bluetooth scanner (HID)</translation>
        </message>
        <message>
            <source>Codes acceptés</source>
            <translation>Accepted codes</translation>
        </message>
        <message>
            <source>QR et code-barres</source>
            <translation>QR and barcodes</translation>
        </message>
        <message>
            <source>QR uniquement</source>
            <translation>QR only</translation>
        </message>
        <message>
            <source>Code-barres uniquement</source>
            <translation>Barcodes only</translation>
        </message>
        <message>
            <source>Ajouter au panier après scan</source>
            <translation>Add to cart after scan</translation>
        </message>
        <message>
            <source>Focus recherche POS (douchette web)</source>
            <translation>Focus POS search (web scanner)</translation>
        </message>
        <message>
            <source>Tiroir-caisse</source>
            <translation>Cash drawer</translation>
        </message>
        <message>
            <source>Activer le tiroir-caisse</source>
            <translation>Enable cash drawer</translation>
        </message>
        <message>
            <source>Ouvrir automatiquement</source>
            <translation>Open automatically</translation>
        </message>
        <message>
            <source>Jamais</source>
            <translation>Never</translation>
        </message>
        <message>
            <source>Vente espèces uniquement</source>
            <translation>Cash sales only</translation>
        </message>
        <message>
            <source>Chaque vente</source>
            <translation>Every sale</translation>
        </message>
        <message>
            <source>Broche ESC/POS</source>
            <translation>ESC/POS pin</translation>
        </message>
        <message>
            <source>Broche 2 (standard)</source>
            <translation>Pin 2 (default)</translation>
        </message>
        <message>
            <source>Broche 5</source>
            <translation>Pin 5</translation>
        </message>
        <message>
            <source>IP imprimante réseau (web POS)</source>
            <translation>Network printer IP (web POS)</translation>
        </message>
        <message>
            <source>Port réseau</source>
            <translation>Network port</translation>
        </message>
        <message>
            <source>Mobile : via l'imprimante thermique configurée. Web : IP port 9100 de l'imprimante ESC/POS.</source>
            <translation>Mobile: via configured thermal printer. Web: ESC/POS printer IP port 9100.</translation>
        </message>
        <message>
            <source>Tester l'ouverture</source>
            <translation>Test open</translation>
        </message>
        <message>
            <source>Enregistrer le matériel POS</source>
            <translation>Save POS hardware</translation>
        </message>
        <message>
            <source>Port réseau : un nombre entier de 1 à 65535</source>
            <translation>Network port: a whole number from 1 to 65535</translation>
        </message>
        <message>
            <source>Matériel POS enregistré</source>
            <translation>POS hardware saved</translation>
        </message>
        <message>
            <source>Impression indisponible — vérifiez l'imprimante dans Réglages &gt; Ticket caisse</source>
            <translation>Printing unavailable — check printer in Settings &gt; Receipt</translation>
        </message>
        <message>
            <source>Ticket caisse</source>
            <translation>Receipt</translation>
        </message>
        <message>
            <source>Personnalisez l'apparence des reçus POS (impression et aperçu mobile).</source>
            <translation>Customize POS receipt appearance (printing and mobile preview).</translation>
        </message>
        <message>
            <source>Format d'impression</source>
            <translation>Print format</translation>
        </message>
        <message>
            <source>Thermique (58/80 mm)</source>
            <translation>Thermal (58/80 mm)</translation>
        </message>
        <message>
            <source>A4 (bureau)</source>
            <translation>A4 (office)</translation>
        </message>
        <message>
            <source>Les tickets s'impriment en A4 via l'imprimante bureau configurée. Le thermique Bluetooth ne sert qu'aux ventes en mode thermique.</source>
            <translation>Receipts print as A4 via the configured office printer. Bluetooth thermal is only used for thermal sale receipts.</translation>
        </message>
        <message>
            <source>Message pied de page</source>
            <translation>Footer message</translation>
        </message>
        <message>
            <source>Ligne signature</source>
            <translation>Signature line</translation>
        </message>
        <message>
            <source>Légende QR code</source>
            <translation>QR code caption</translation>
        </message>
        <message>
            <source>Éléments affichés</source>
            <translation>Displayed elements</translation>
        </message>
        <message>
            <source>Logo (optionnel)</source>
            <translation>Logo (optional)</translation>
        </message>
        <message>
            <source>En-tête du ticket</source>
            <translation>Receipt header</translation>
        </message>
        <message>
            <source>QR code ticket</source>
            <translation>Receipt QR code</translation>
        </message>
        <message>
            <source>Permet de retrouver la vente au scan</source>
            <translation>Allows retrieving the sale by scanning</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Legal name</translation>
        </message>
        <message>
            <source>Nom légal sous le nom commercial</source>
            <translation>Legal name under trade name</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Tax ID / VAT number</translation>
        </message>
        <message>
            <source>Numéro fiscal</source>
            <translation>Tax number</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Contact téléphonique</source>
            <translation>Phone contact</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Website</translation>
        </message>
        <message>
            <source>Configurer imprimante A4 (bureau)</source>
            <translation>Configure A4 printer (office)</translation>
        </message>
        <message>
            <source>Configurer imprimante thermique (Bluetooth / WiFi)</source>
            <translation>Configure thermal printer (Bluetooth / WiFi)</translation>
        </message>
        <message>
            <source>Enregistrer le ticket caisse</source>
            <translation>Save receipt settings</translation>
        </message>
        <message>
            <source>Paramètres ticket enregistrés</source>
            <translation>Receipt settings saved</translation>
        </message>
        <message>
            <source>Code email obligatoire</source>
            <translation>E-mail code required</translation>
        </message>
        <message>
            <source>OTP changement email</source>
            <translation>OTP on e-mail change</translation>
        </message>
        <message>
            <source>OTP changement mot de passe</source>
            <translation>OTP on password change</translation>
        </message>
        <message>
            <source>Code email avant modification</source>
            <translation>E-mail code before the change</translation>
        </message>
        <message>
            <source>Alerte connexion par email</source>
            <translation>Sign-in alert by e-mail</translation>
        </message>
        <message>
            <source>MFA disponible</source>
            <translation>MFA available</translation>
        </message>
        <message>
            <source>MFA obligatoire</source>
            <translation>MFA required</translation>
        </message>
        <message>
            <source>Connexion impossible sans Authenticator</source>
            <translation>No sign-in without Authenticator</translation>
        </message>
        <message>
            <source>Activer la TVA</source>
            <translation>Enable VAT</translation>
        </message>
        <message>
            <source>Calcul automatique sur ventes et documents</source>
            <translation>Calculated automatically on sales and documents</translation>
        </message>
        <message>
            <source>Prix TTC (taxes incluses)</source>
            <translation>Prices include tax</translation>
        </message>
        <message>
            <source>Afficher TVA sur ticket caisse</source>
            <translation>Show VAT on the POS receipt</translation>
        </message>
        <message>
            <source>Ventilation par taux sur factures / devis</source>
            <translation>Breakdown by rate on invoices / quotes</translation>
        </message>
        <message>
            <source>Par boutique</source>
            <translation>Per shop</translation>
        </message>
    </context>
    <context>
        <name>SettingsScreen</name>
        <message>
            <source>Général</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>Légal</source>
            <translation>Legal</translation>
        </message>
        <message>
            <source>Fiscalité</source>
            <translation>Tax</translation>
        </message>
        <message>
            <source>Préférences</source>
            <translation>Preferences</translation>
        </message>
        <message>
            <source>Matériel POS</source>
            <translation>POS hardware</translation>
        </message>
        <message>
            <source>Ticket caisse</source>
            <translation>Receipt</translation>
        </message>
        <message>
            <source>Sécurité</source>
            <translation>Security</translation>
        </message>
        <message>
            <source>Paramètres</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Impossible de charger les paramètres.</source>
            <translation>Unable to load settings.</translation>
        </message>
        <message>
            <source>Actualiser</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Configuration complète de votre entreprise</source>
            <translation>Full company configuration</translation>
        </message>
        <message>
            <source>Configuration de l'entreprise, de la caisse et de l'impression — guide pas à pas.</source>
            <translation>Company, checkout and printing setup — step-by-step guide.</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employees</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Shops</translation>
        </message>
        <message>
            <source>Journal d'activité</source>
            <translation>Activity log</translation>
        </message>
        <message>
            <source>Rôles &amp; permissions</source>
            <translation>Roles &amp; permissions</translation>
        </message>
        <message>
            <source>Sécurité &amp; Intégrations</source>
            <translation>Security &amp; Integrations</translation>
        </message>
        <message>
            <source>Clés API</source>
            <translation>API keys</translation>
        </message>
        <message>
            <source>API IA</source>
            <translation>AI API</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Accès rapide</source>
            <translation>Quick access</translation>
        </message>
        <message>
            <source>Informations générales</source>
            <translation>General information</translation>
        </message>
        <message>
            <source>Nom de l'entreprise</source>
            <translation>Company name</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Legal name</translation>
        </message>
        <message>
            <source>Si différente du nom</source>
            <translation>If different from name</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Website</translation>
        </message>
        <message>
            <source>Choisir</source>
            <translation>Choose</translation>
        </message>
        <message>
            <source>PNG, JPG, WebP — max. 2 Mo</source>
            <translation>PNG, JPG, WebP — max. 2 MB</translation>
        </message>
        <message>
            <source>Secteur d'activité</source>
            <translation>Business sector</translation>
        </message>
        <message>
            <source>Adresse du siège</source>
            <translation>Head office address</translation>
        </message>
        <message>
            <source>Rue, numéro</source>
            <translation>Street, number</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>City</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Postal code</translation>
        </message>
        <message>
            <source>— Sélectionner —</source>
            <translation>— Select —</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Country</translation>
        </message>
        <message>
            <source>Informations légales</source>
            <translation>Legal information</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Tax ID / VAT number</translation>
        </message>
        <message>
            <source>N° RCS</source>
            <translation>Company registration no.</translation>
        </message>
        <message>
            <source>Devise par défaut</source>
            <translation>Default currency</translation>
        </message>
        <message>
            <source>Fuseau horaire</source>
            <translation>Time zone</translation>
        </message>
        <message>
            <source>Langue</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>Noter l'app</source>
            <translation>Rate the app</translation>
        </message>
        <message>
            <source>Ce champ est requis</source>
            <translation>This field is required</translation>
        </message>
        <message>
            <source>Échec</source>
            <translation>Failure</translation>
        </message>
        <message>
            <source>Paramètres enregistrés</source>
            <translation>Settings saved</translation>
        </message>
        <message>
            <source>Enregistré — </source>
            <translation>Saved — </translation>
        </message>
        <message>
            <source>Impossible d'accéder à la galerie</source>
            <translation>Unable to access gallery</translation>
        </message>
        <message>
            <source>Avis App Store &amp; Google Play — via l’API officielle des stores</source>
            <translation>App Store &amp; Google Play reviews — through the stores’ official API</translation>
        </message>
    </context>
    <context>
        <name>SettingsValues</name>
        <message>
            <source>perso</source>
            <translation>custom</translation>
        </message>
        <message>
            <source>référentiel</source>
            <translation>reference</translation>
        </message>
        <message>
            <source>Logo : PNG, JPG ou WebP uniquement</source>
            <translation>Logo: PNG, JPG or WebP only</translation>
        </message>
        <message>
            <source>Logo max. 2 Mo</source>
            <translation>Logo max. 2 MB</translation>
        </message>
    </context>
    <context>
        <name>ShopDetailScreen</name>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Boutique introuvable</source>
            <translation>Shop not found</translation>
        </message>
        <message>
            <source>Modifier la boutique</source>
            <translation>Edit shop</translation>
        </message>
        <message>
            <source>Définir par défaut</source>
            <translation>Set as default</translation>
        </message>
        <message>
            <source>Mode maintenance</source>
            <translation>Maintenance mode</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Deactivate</translation>
        </message>
        <message>
            <source>Ventes</source>
            <translation>Sales</translation>
        </message>
        <message>
            <source>Transactions</source>
            <translation>Transactions</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Items</translation>
        </message>
        <message>
            <source>Unités stock</source>
            <translation>Stock units</translation>
        </message>
        <message>
            <source>Stock valorisé</source>
            <translation>Stock value</translation>
        </message>
        <message>
            <source>Employés</source>
            <translation>Employees</translation>
        </message>
        <message>
            <source>Catalogue boutique</source>
            <translation>Shop catalog</translation>
        </message>
        <message>
            <source>Catalogue</source>
            <translation>Catalog</translation>
        </message>
        <message>
            <source>Unités</source>
            <translation>Units</translation>
        </message>
        <message>
            <source>Équipe</source>
            <translation>Team</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alerts</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>No items</translation>
        </message>
        <message numerus="yes">
            <source>%n article(s)</source>
            <translation>
                <numerusform>%n item</numerusform>
                <numerusform>%n items</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n alerte(s) stock (rupture ou stock bas)</source>
            <translation>
                <numerusform>%n stock alert (out of stock or low stock)</numerusform>
                <numerusform>%n stock alerts (out of stock or low stock)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n produit(s) en rupture ou stock bas</source>
            <translation>
                <numerusform>%n product out of stock or low on stock</numerusform>
                <numerusform>%n products out of stock or low on stock</numerusform>
            </translation>
        </message>
        <message>
            <source>Non suivi</source>
            <translation>Not tracked</translation>
        </message>
        <message>
            <source>Stock non suivi</source>
            <translation>Stock not tracked</translation>
        </message>
        <message>
            <source>SKU %1</source>
            <translation>SKU %1</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Low stock</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Qté %1 · Seuil %2</source>
            <translation>Qty %1 · Threshold %2</translation>
        </message>
        <message>
            <source>Qté %1</source>
            <translation>Qty %1</translation>
        </message>
        <message>
            <source>Maintenance : %1</source>
            <translation>Maintenance: %1</translation>
        </message>
        <message>
            <source>Cette boutique est en mode maintenance.</source>
            <translation>This shop is in maintenance mode.</translation>
        </message>
        <message>
            <source>Par défaut</source>
            <translation>Default</translation>
        </message>
        <message numerus="yes">
            <source>%1 · %2 unité(s) en stock</source>
            <translation>
                <numerusform>%1 · %2 unit in stock</numerusform>
                <numerusform>%1 · %2 units in stock</numerusform>
            </translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>Contact details</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Copié</source>
            <translation>Copied</translation>
        </message>
        <message>
            <source>Aucune coordonnée renseignée</source>
            <translation>No contact details given</translation>
        </message>
        <message>
            <source>Aperçu</source>
            <translation>Overview</translation>
        </message>
        <message>
            <source>Type : %1</source>
            <translation>Type: %1</translation>
        </message>
        <message>
            <source>Statut : %1</source>
            <translation>Status: %1</translation>
        </message>
        <message>
            <source>Code : %1</source>
            <translation>Code: %1</translation>
        </message>
        <message>
            <source>Fuseau : %1</source>
            <translation>Time zone: %1</translation>
        </message>
        <message>
            <source>Créée le : %1</source>
            <translation>Created on: %1</translation>
        </message>
        <message>
            <source>%1 : %2</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <source>Résumé</source>
            <translation>Summary</translation>
        </message>
        <message>
            <source>Informations</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Entrepôts liés</source>
            <translation>Linked warehouses</translation>
        </message>
        <message>
            <source>Aucun entrepôt lié</source>
            <translation>No linked warehouse</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Ventes (%1)</source>
            <translation>Sales (%1)</translation>
        </message>
        <message>
            <source>Aucune vente récente sur cette boutique</source>
            <translation>No recent sales in this shop</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Sale</translation>
        </message>
        <message>
            <source>Équipe (%1)</source>
            <translation>Team (%1)</translation>
        </message>
        <message>
            <source>Aucun employé assigné à cette boutique</source>
            <translation>No employee assigned to this shop</translation>
        </message>
        <message>
            <source>Articles (%1)</source>
            <translation>Items (%1)</translation>
        </message>
        <message>
            <source>Aucun article dans le catalogue de cette boutique</source>
            <translation>No items in this shop's catalog</translation>
        </message>
        <message>
            <source>Boutique par défaut définie</source>
            <translation>Default shop set</translation>
        </message>
        <message>
            <source>La boutique redevient accessible au personnel et aux ventes.</source>
            <translation>The shop becomes available to staff and sales again.</translation>
        </message>
        <message>
            <source>Fin de maintenance</source>
            <translation>End maintenance</translation>
        </message>
        <message>
            <source>Confirmer</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Motif (optionnel)</source>
            <translation>Reason (optional)</translation>
        </message>
        <message>
            <source>Ex. travaux, inventaire…</source>
            <translation>E.g. works, stock count…</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Activer</source>
            <translation>Turn on</translation>
        </message>
        <message>
            <source>La boutique sera marquée inactive (non supprimée).</source>
            <translation>The shop will be marked inactive (not deleted).</translation>
        </message>
        <message>
            <source>Désactiver la boutique ?</source>
            <translation>Deactivate the shop?</translation>
        </message>
    </context>
    <context>
        <name>ShopFormSheet</name>
        <message>
            <source>Modifier boutique</source>
            <translation>Edit shop</translation>
        </message>
        <message>
            <source>Nouvelle boutique</source>
            <translation>New shop</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Paramètres avancés</source>
            <translation>Advanced settings</translation>
        </message>
        <message>
            <source>JSON settings (optionnel)</source>
            <translation>JSON settings (optional)</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Shop + warehouse</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Name is required</translation>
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
            <translation>Address</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>City</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Postcode</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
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
            <translation>Country</translation>
        </message>
        <message>
            <source>Boutique par défaut</source>
            <translation>Default shop</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Mode maintenance — bloque l'accès à la boutique</source>
            <translation>Maintenance mode — blocks access to the shop</translation>
        </message>
        <message>
            <source>Motif maintenance</source>
            <translation>Maintenance reason</translation>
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
            <translation>Invalid JSON settings</translation>
        </message>
        <message>
            <source>Boutique sans identifiant : modification impossible</source>
            <translation>Shop without an identifier: it cannot be changed</translation>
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
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Boutique + Entrepôt</source>
            <translation>Shop + Warehouse</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>No items</translation>
        </message>
        <message>
            <source>1 article</source>
            <translation>1 item</translation>
        </message>
        <message>
            <source> articles</source>
            <translation> items</translation>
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
            <translation>Password strength</translation>
        </message>
        <message>
            <source>Faible</source>
            <translation>Weak</translation>
        </message>
        <message>
            <source>Moyen</source>
            <translation>Medium</translation>
        </message>
        <message>
            <source>Bon</source>
            <translation>Good</translation>
        </message>
        <message>
            <source>Excellent</source>
            <translation>Excellent</translation>
        </message>
        <message>
            <source>Sélectionner</source>
            <translation>Select</translation>
        </message>
        <message>
            <source>Sélectionner un pays</source>
            <translation>Select a country</translation>
        </message>
        <message numerus="yes">
            <source>%n pays disponible(s)</source>
            <translation>
                <numerusform>%n country available</numerusform>
                <numerusform>%n countries available</numerusform>
            </translation>
        </message>
        <message>
            <source>Force : %1</source>
            <translation>Strength: %1</translation>
        </message>
    </context>
    <context>
        <name>SignupRules</name>
        <message>
            <source>Ce champ est requis</source>
            <translation>This field is required</translation>
        </message>
        <message>
            <source>Minimum 2 caractères</source>
            <translation>Minimum 2 characters</translation>
        </message>
        <message>
            <source>Maximum 200 caractères</source>
            <translation>Maximum 200 characters</translation>
        </message>
        <message>
            <source>Nom déjà utilisé</source>
            <translation>Name already in use</translation>
        </message>
        <message>
            <source>Email invalide</source>
            <translation>Invalid email</translation>
        </message>
        <message>
            <source>Email déjà utilisé</source>
            <translation>Email already in use</translation>
        </message>
        <message>
            <source>Cet email est déjà utilisé</source>
            <translation>This email is already in use</translation>
        </message>
        <message>
            <source>Sélectionnez un secteur</source>
            <translation>Select a sector</translation>
        </message>
        <message>
            <source>Sélectionnez une devise</source>
            <translation>Select a currency</translation>
        </message>
        <message>
            <source>Maximum 30 caractères</source>
            <translation>Maximum 30 characters</translation>
        </message>
        <message>
            <source>Valeur déjà utilisée</source>
            <translation>Value already in use</translation>
        </message>
        <message>
            <source>URL invalide</source>
            <translation>Invalid URL</translation>
        </message>
        <message>
            <source>Minimum 8 caractères</source>
            <translation>Minimum 8 characters</translation>
        </message>
        <message>
            <source>Les mots de passe ne correspondent pas</source>
            <translation>Passwords do not match</translation>
        </message>
        <message>
            <source>Vous devez accepter les conditions.</source>
            <translation>You must accept the terms.</translation>
        </message>
        <message>
            <source>Commerce de détail</source>
            <translation>Retail</translation>
        </message>
        <message>
            <source>Pharmacie</source>
            <translation>Pharmacy</translation>
        </message>
        <message>
            <source>Services</source>
            <translation>Services</translation>
        </message>
        <message>
            <source>Restauration</source>
            <translation>Restaurant</translation>
        </message>
        <message>
            <source>Commerce de gros</source>
            <translation>Wholesale</translation>
        </message>
        <message>
            <source>Production</source>
            <translation>Manufacturing</translation>
        </message>
        <message>
            <source>Autre</source>
            <translation>Other</translation>
        </message>
        <message>
            <source>%1 - Siège</source>
            <translation>%1 - Head office</translation>
        </message>
    </context>
    <context>
        <name>SignupScreen</name>
        <message>
            <source>Entreprise</source>
            <translation>Company</translation>
        </message>
        <message>
            <source>Identité &amp; secteur</source>
            <translation>Identity &amp; sector</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>Siège social</source>
            <translation>Head office</translation>
        </message>
        <message>
            <source>Administrateur</source>
            <translation>Administrator</translation>
        </message>
        <message>
            <source>Compte de connexion</source>
            <translation>Sign-in account</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Premier point de vente</source>
            <translation>First point of sale</translation>
        </message>
        <message>
            <source>Confirmation</source>
            <translation>Confirmation</translation>
        </message>
        <message>
            <source>Récapitulatif</source>
            <translation>Summary</translation>
        </message>
        <message>
            <source>Créer un compte</source>
            <translation>Create an account</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Déjà un compte ? Se connecter</source>
            <translation>Already have an account? Sign in</translation>
        </message>
        <message>
            <source>Nom de l'entreprise</source>
            <translation>Company name</translation>
        </message>
        <message>
            <source>Ma Boutique SARL</source>
            <translation>My Shop LLC</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Legal name</translation>
        </message>
        <message>
            <source>Si différente du nom commercial</source>
            <translation>If different from trade name</translation>
        </message>
        <message>
            <source>Email professionnel</source>
            <translation>Work email</translation>
        </message>
        <message>
            <source>contact@maboutique.fr</source>
            <translation>contact@myshop.com</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>+221 77 123 45 67</source>
            <translation>+221 77 123 45 67</translation>
        </message>
        <message>
            <source>Secteur</source>
            <translation>Sector</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Currency</translation>
        </message>
        <message>
            <source>Site web</source>
            <translation>Website</translation>
        </message>
        <message>
            <source>www.maboutique.fr</source>
            <translation>www.myshop.com</translation>
        </message>
        <message>
            <source>N° SIRET / N° TVA</source>
            <translation>Tax ID / VAT number</translation>
        </message>
        <message>
            <source>N° RCS</source>
            <translation>Company registration no.</translation>
        </message>
        <message>
            <source>Fuseau horaire</source>
            <translation>Time zone</translation>
        </message>
        <message>
            <source>Langue</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>Logo (optionnel)</source>
            <translation>Logo (optional)</translation>
        </message>
        <message>
            <source>PNG, JPG, WebP — max. 2 Mo</source>
            <translation>PNG, JPG, WebP — max. 2 MB</translation>
        </message>
        <message>
            <source>Choisir</source>
            <translation>Choose</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Rue, numéro, bâtiment</source>
            <translation>Street, number, building</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>City</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Postal code</translation>
        </message>
        <message>
            <source>Pays du siège</source>
            <translation>Head office country</translation>
        </message>
        <message>
            <source>Prénom</source>
            <translation>First name</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Last name</translation>
        </message>
        <message>
            <source>Email de connexion</source>
            <translation>Sign-in email</translation>
        </message>
        <message>
            <source>Utiliser l'email professionnel</source>
            <translation>Use work email</translation>
        </message>
        <message>
            <source>Mot de passe</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>Confirmer le mot de passe</source>
            <translation>Confirm password</translation>
        </message>
        <message>
            <source>Nom de la boutique</source>
            <translation>Shop name</translation>
        </message>
        <message>
            <source>Siège ou point de vente principal</source>
            <translation>Head office or main point of sale</translation>
        </message>
        <message>
            <source>Même adresse que le siège social</source>
            <translation>Same address as head office</translation>
        </message>
        <message>
            <source>Adresse boutique</source>
            <translation>Shop address</translation>
        </message>
        <message>
            <source>Pays boutique</source>
            <translation>Shop country</translation>
        </message>
        <message>
            <source>Valeur déjà utilisée</source>
            <translation>Value already in use</translation>
        </message>
        <message>
            <source>Cet email est déjà utilisé</source>
            <translation>This email is already in use</translation>
        </message>
        <message>
            <source>Veuillez corriger les champs signalés.</source>
            <translation>Please fix the highlighted fields.</translation>
        </message>
        <message>
            <source>Email non disponible</source>
            <translation>Email unavailable</translation>
        </message>
        <message>
            <source>Nom déjà utilisé</source>
            <translation>Name already in use</translation>
        </message>
        <message>
            <source>Inscription réussie ! Connectez-vous avec votre email.</source>
            <translation>Registration successful! Sign in with your email.</translation>
        </message>
        <message>
            <source>Logo max. 2 Mo</source>
            <translation>Logo max. 2 MB</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir le lien</source>
            <translation>Unable to open link</translation>
        </message>
        <message>
            <source>Logo</source>
            <translation>Logo</translation>
        </message>
        <message>
            <source>✓ Ajouté</source>
            <translation>✓ Added</translation>
        </message>
        <message>
            <source>Créer mon compte</source>
            <translation>Create my account</translation>
        </message>
        <message>
            <source>Continuer</source>
            <translation>Continue</translation>
        </message>
        <message>
            <source>CGU</source>
            <translation>Terms</translation>
        </message>
        <message>
            <source>confidentialité</source>
            <translation>Privacy policy</translation>
        </message>
        <message>
            <source>Erreur lors de l'inscription</source>
            <translation>Sign-up failed</translation>
        </message>
        <message>
            <source>Étape %1/%2  ·  %3</source>
            <translation>Step %1/%2  ·  %3</translation>
        </message>
        <message>
            <source>J'accepte les %1 et la %2</source>
            <translation>I accept the %1 and the %2</translation>
        </message>
    </context>
    <context>
        <name>StandInPages</name>
        <message>
            <source>Cette section arrive bientôt.</source>
            <translation>This section is coming soon.</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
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
            <translation>Set</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Retirer</source>
            <translation>Remove</translation>
        </message>
        <message>
            <source>Raison</source>
            <translation>Reason</translation>
        </message>
        <message>
            <source>Précision optionnelle…</source>
            <translation>Optional note…</translation>
        </message>
        <message>
            <source>Perte</source>
            <translation>Loss</translation>
        </message>
        <message>
            <source>Ajuster le stock</source>
            <translation>Adjust stock</translation>
        </message>
        <message>
            <source>Valider</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Server error</translation>
        </message>
        <message>
            <source>Stock actuel : %1</source>
            <translation>Current stock: %1</translation>
        </message>
        <message>
            <source>Toutes / Global</source>
            <translation>All / Global</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Point of sale</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Quantity</translation>
        </message>
        <message>
            <source>Quantité invalide.</source>
            <translation>Invalid quantity.</translation>
        </message>
        <message>
            <source>Choisissez une raison</source>
            <translation>Please choose a reason</translation>
        </message>
        <message>
            <source>Note (optionnel)</source>
            <translation>Note (optional)</translation>
        </message>
    </context>
    <context>
        <name>StockCountsScreen</name>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Nouvel inventaire</source>
            <translation>New stock count</translation>
        </message>
        <message>
            <source>Comptage physique du stock</source>
            <translation>Physical stock count</translation>
        </message>
        <message>
            <source>Démarrer</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Toutes les boutiques</source>
            <translation>All shops</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Select…</translation>
        </message>
        <message>
            <source>Type de comptage</source>
            <translation>Count type</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Full count</translation>
        </message>
        <message>
            <source>Inventaire tournant</source>
            <translation>Cycle count</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optional)</translation>
        </message>
        <message>
            <source>Rechercher un inventaire…</source>
            <translation>Search for a stock count…</translation>
        </message>
        <message>
            <source>Aucun inventaire</source>
            <translation>No stock counts</translation>
        </message>
        <message>
            <source>Inventaires</source>
            <translation>Stock counts</translation>
        </message>
        <message>
            <source>Comptages physiques et écarts de stock.</source>
            <translation>Physical counts and stock variances.</translation>
        </message>
        <message>
            <source>Sessions d'inventaire</source>
            <translation>Stock count sessions</translation>
        </message>
        <message>
            <source>Inventaire</source>
            <translation>Stock count</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Search for a product…</translation>
        </message>
        <message>
            <source>Lignes</source>
            <translation>Lines</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>All shops</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Terminés</source>
            <translation>Completed</translation>
        </message>
        <message>
            <source>Sessions</source>
            <translation>Sessions</translation>
        </message>
        <message>
            <source>Filtrés</source>
            <translation>Filtered</translation>
        </message>
        <message>
            <source>Aucune ligne</source>
            <translation>No lines</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Clôturer</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Inventaire introuvable</source>
            <translation>Stock count not found</translation>
        </message>
        <message>
            <source>Compté</source>
            <translation>Counted</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>SKU %1 • Système: %2</source>
            <translation>SKU %1 • System: %2</translation>
        </message>
        <message>
            <source>Écarts</source>
            <translation>Variances</translation>
        </message>
        <message>
            <source> • Date : %1</source>
            <translation> • Date: %1</translation>
        </message>
        <message>
            <source>Quantité comptée manquante ou invalide : %1</source>
            <translation>Counted quantity missing or invalid: %1</translation>
        </message>
        <message>
            <source>Comptages enregistrés</source>
            <translation>Counts saved</translation>
        </message>
        <message>
            <source>Clôturer l'inventaire ?</source>
            <translation>Close the stock count?</translation>
        </message>
        <message>
            <source>Les quantités comptées remplaceront le stock de la boutique.</source>
            <translation>The counted quantities will replace the shop's stock.</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Inventaire clôturé</source>
            <translation>Stock count closed</translation>
        </message>
    </context>
    <context>
        <name>StockFiltersSheet</name>
        <message>
            <source>Filtres stock</source>
            <translation>Stock filters</translation>
        </message>
        <message>
            <source>État du stock</source>
            <translation>Stock status</translation>
        </message>
        <message>
            <source>Catégorie &amp; marque</source>
            <translation>Category &amp; brand</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Choisir une catégorie</source>
            <translation>Choose a category</translation>
        </message>
        <message>
            <source>Toutes les catégories</source>
            <translation>All categories</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Choisir une marque</source>
            <translation>Choose a brand</translation>
        </message>
        <message>
            <source>Toutes les marques</source>
            <translation>All brands</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Point de vente</source>
            <translation>Point of sale</translation>
        </message>
        <message>
            <source>Choisir une boutique</source>
            <translation>Choose a shop</translation>
        </message>
        <message>
            <source>Toutes boutiques</source>
            <translation>All shops</translation>
        </message>
        <message>
            <source>Réinitialiser</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Affinez votre inventaire</source>
            <translation>Refine your inventory</translation>
        </message>
        <message>
            <source>Appliquer</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>1 filtre actif</source>
            <translation>1 active filter</translation>
        </message>
        <message>
            <source>%1 filtres actifs</source>
            <translation>%1 active filters</translation>
        </message>
    </context>
    <context>
        <name>StockInventoryScreen</name>
        <message>
            <source>Périmés</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>Aucun enregistrement</source>
            <translation>No records</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Create data from the web dashboard or wait for sync.</translation>
        </message>
        <message>
            <source>Imprimer PDF</source>
            <translation>Print PDF</translation>
        </message>
        <message>
            <source>Partager PDF</source>
            <translation>Share PDF</translation>
        </message>
        <message>
            <source>Filtres</source>
            <translation>Filters</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Full inventory</translation>
        </message>
        <message>
            <source>Liste imprimable par boutique avec filtres avancés</source>
            <translation>Printable list by shop with advanced filters</translation>
        </message>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Search for a product…</translation>
        </message>
        <message>
            <source>Lignes de stock</source>
            <translation>Stock lines</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Cost</translation>
        </message>
        <message>
            <source>Vente</source>
            <translation>Sale</translation>
        </message>
        <message>
            <source>Impossible de charger le stock.</source>
            <translation>Unable to load stock.</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Généré le %1</source>
            <translation>Generated on %1</translation>
        </message>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Qté totale</source>
            <translation>Total qty</translation>
        </message>
        <message>
            <source>Valorisation</source>
            <translation>Valuation</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alerts</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Catégorie</source>
            <translation>Category</translation>
        </message>
        <message>
            <source>Marque</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Prix achat</source>
            <translation>Cost price</translation>
        </message>
        <message>
            <source>Prix vente</source>
            <translation>Sale price</translation>
        </message>
        <message>
            <source>Impossible d'imprimer l'inventaire</source>
            <translation>Unable to print inventory</translation>
        </message>
        <message>
            <source>Impression lancée</source>
            <translation>Print started</translation>
        </message>
        <message>
            <source>Partage ou enregistrement ouvert</source>
            <translation>Share or save dialog opened</translation>
        </message>
    </context>
    <context>
        <name>StockLabels</name>
        <message>
            <source>Sous seuil</source>
            <translation>Below threshold</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Expiry soon</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Bas</source>
            <translation>Low</translation>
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
            <translation>Transfers</translation>
        </message>
        <message>
            <source>Mouvements inter-boutiques</source>
            <translation>Inter-shop movements</translation>
        </message>
        <message>
            <source>Inter-boutiques</source>
            <translation>Inter-shop</translation>
        </message>
        <message>
            <source>Inventaires</source>
            <translation>Inventories</translation>
        </message>
        <message>
            <source>Comptages physiques</source>
            <translation>Physical counts</translation>
        </message>
        <message>
            <source>Entrepôts</source>
            <translation>Warehouses</translation>
        </message>
        <message>
            <source>Zones et emplacements</source>
            <translation>Zones and locations</translation>
        </message>
        <message>
            <source>Emplacements</source>
            <translation>Locations</translation>
        </message>
        <message>
            <source>Réceptions GRN</source>
            <translation>GRN receipts</translation>
        </message>
        <message>
            <source>Marchandises reçues</source>
            <translation>Goods received</translation>
        </message>
        <message>
            <source>Réceptions</source>
            <translation>Receipts</translation>
        </message>
        <message>
            <source>GRN marchandises</source>
            <translation>Goods received (GRN)</translation>
        </message>
        <message>
            <source>Mise en rayon</source>
            <translation>Putaway</translation>
        </message>
        <message>
            <source>Rangez les réceptions en emplacements</source>
            <translation>Put received goods into bins</translation>
        </message>
        <message>
            <source>Rangement après GRN</source>
            <translation>Shelf putaway after GRN</translation>
        </message>
        <message>
            <source>Réappro</source>
            <translation>Replenishment</translation>
        </message>
        <message>
            <source>Suggestions automatiques</source>
            <translation>Automatic suggestions</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Suggestions</translation>
        </message>
        <message>
            <source>Planches d’étiquettes</source>
            <translation>Label sheets</translation>
        </message>
        <message>
            <source>Générez des grilles A4 prix, codes-barres ou QR</source>
            <translation>Generate A4 grids for price, barcode or QR labels</translation>
        </message>
        <message>
            <source>Étiquettes</source>
            <translation>Labels</translation>
        </message>
        <message>
            <source>Planches PDF</source>
            <translation>PDF sheets</translation>
        </message>
        <message>
            <source>Insights IA</source>
            <translation>AI insights</translation>
        </message>
        <message>
            <source>Prévisions, rotation stock et suggestions de commande</source>
            <translation>Forecasts, stock rotation and order suggestions</translation>
        </message>
        <message>
            <source>Prévisions</source>
            <translation>Forecasts</translation>
        </message>
        <message>
            <source>Bientôt disponible</source>
            <translation>Coming soon</translation>
        </message>
        <message>
            <source>Logistique</source>
            <translation>Logistics</translation>
        </message>
        <message>
            <source>Transferts, inventaires, entrepôts, réceptions et étiquettes — tout votre flux stock.</source>
            <translation>Transfers, inventories, warehouses and receipts — your full stock flow.</translation>
        </message>
        <message>
            <source>Modules</source>
            <translation>Modules</translation>
        </message>
        <message>
            <source>Flux</source>
            <translation>Flow</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Choisissez un module</source>
            <translation>Choose a module</translation>
        </message>
        <message>
            <source>Modules logistique</source>
            <translation>Logistics modules</translation>
        </message>
    </context>
    <context>
        <name>StockReorderScreen</name>
        <message>
            <source>Rechercher produit, SKU, fournisseur…</source>
            <translation>Search product, SKU, supplier…</translation>
        </message>
        <message>
            <source>Urgents</source>
            <translation>Urgent</translation>
        </message>
        <message>
            <source>Réappro</source>
            <translation>Replenishment</translation>
        </message>
        <message>
            <source>Suggestions automatiques</source>
            <translation>Automatic suggestions</translation>
        </message>
        <message>
            <source>Suggestions</source>
            <translation>Suggestions</translation>
        </message>
        <message>
            <source>Recalculer</source>
            <translation>Recalculate</translation>
        </message>
        <message>
            <source>Aucune suggestion — appuyez sur Recalculer</source>
            <translation>No suggestions — press Recalculate</translation>
        </message>
        <message>
            <source>Aucune suggestion pour ce filtre</source>
            <translation>No suggestions for this filter</translation>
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
            <translation>Accepted</translation>
        </message>
        <message>
            <source>Rejetée</source>
            <translation>Rejected</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfer</translation>
        </message>
        <message>
            <source>Achat</source>
            <translation>Purchase</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Acceptées</source>
            <translation>Accepted</translation>
        </message>
        <message>
            <source>Rejetées</source>
            <translation>Rejected</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Tous types</source>
            <translation>All types</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transfers</translation>
        </message>
        <message>
            <source>Qté suggérée</source>
            <translation>Suggested qty</translation>
        </message>
        <message>
            <source>Suggestions mises à jour</source>
            <translation>Suggestions updated</translation>
        </message>
        <message>
            <source>Stock actuel</source>
            <translation>Current stock</translation>
        </message>
        <message>
            <source>Seuil min</source>
            <translation>Min threshold</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Depuis</source>
            <translation>From</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Coût estimé</source>
            <translation>Estimated cost</translation>
        </message>
        <message>
            <source>Rejeter</source>
            <translation>Reject</translation>
        </message>
        <message>
            <source>Créer transfert</source>
            <translation>Create transfer</translation>
        </message>
        <message>
            <source>Créer commande</source>
            <translation>Create order</translation>
        </message>
        <message>
            <source>Créer un transfert ?</source>
            <translation>Create a transfer?</translation>
        </message>
        <message>
            <source>Créer une commande ?</source>
            <translation>Create an order?</translation>
        </message>
        <message>
            <source>Rejeter la suggestion ?</source>
            <translation>Reject the suggestion?</translation>
        </message>
        <message>
            <source>Un transfert de stock sera créé depuis la boutique source.</source>
            <translation>A stock transfer will be created from the source shop.</translation>
        </message>
        <message>
            <source>Une commande fournisseur brouillon sera créée.</source>
            <translation>A draft supplier order will be created.</translation>
        </message>
        <message>
            <source>Cette suggestion sera marquée comme rejetée.</source>
            <translation>This suggestion will be marked as rejected.</translation>
        </message>
        <message>
            <source>Accepter</source>
            <translation>Accept</translation>
        </message>
        <message>
            <source>Accepté</source>
            <translation>Accepted</translation>
        </message>
        <message>
            <source>Rejeté</source>
            <translation>Rejected</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>StockScreen</name>
        <message>
            <source>Produits</source>
            <translation>Products</translation>
        </message>
        <message>
            <source>Articles suivis</source>
            <translation>Items tracked</translation>
        </message>
        <message>
            <source>Qté totale</source>
            <translation>Total qty</translation>
        </message>
        <message>
            <source>Tous dépôts</source>
            <translation>All locations</translation>
        </message>
        <message>
            <source>Sous seuil</source>
            <translation>Below threshold</translation>
        </message>
        <message>
            <source>Alertes</source>
            <translation>Alerts</translation>
        </message>
        <message>
            <source>Rupture</source>
            <translation>Out of stock</translation>
        </message>
        <message>
            <source>Péremption</source>
            <translation>Expiry</translation>
        </message>
        <message>
            <source>DLC proche</source>
            <translation>Expiry soon</translation>
        </message>
        <message>
            <source>Périmés</source>
            <translation>Expired</translation>
        </message>
        <message>
            <source>À retirer</source>
            <translation>To remove</translation>
        </message>
        <message>
            <source>Toutes</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Cat. %1</source>
            <translation>Cat. %1</translation>
        </message>
        <message>
            <source>Marque: %1</source>
            <translation>Brand: %1</translation>
        </message>
        <message>
            <source>Stock &amp; inventaire</source>
            <translation>Stock &amp; inventory</translation>
        </message>
        <message>
            <source>Suivi des stocks, alertes et inventaire.</source>
            <translation>Stock tracking, alerts and inventory.</translation>
        </message>
        <message>
            <source>Logistique avancée</source>
            <translation>Advanced logistics</translation>
        </message>
        <message>
            <source>Inventaire complet</source>
            <translation>Full inventory</translation>
        </message>
        <message>
            <source>Nom, SKU, code-barres…</source>
            <translation>Name, SKU, barcode…</translation>
        </message>
        <message>
            <source>Stock produits</source>
            <translation>Product stock</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>No products found</translation>
        </message>
        <message>
            <source>Impossible de charger le stock.</source>
            <translation>Unable to load stock.</translation>
        </message>
        <message>
            <source>Ajuster</source>
            <translation>Adjust</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>1 ligne</source>
            <translation>1 line</translation>
        </message>
        <message>
            <source>%1 lignes</source>
            <translation>%1 lines</translation>
        </message>
    </context>
    <context>
        <name>StockTransferSheets</name>
        <message>
            <source>Rechercher un produit…</source>
            <translation>Search for a product…</translation>
        </message>
        <message>
            <source>Saisissez une quantité supérieure à 0 pour « %1 »</source>
            <translation>Enter a quantity above 0 for “%1”</translation>
        </message>
        <message>
            <source>Aucun produit trouvé</source>
            <translation>No product found</translation>
        </message>
        <message>
            <source>Choisir un produit</source>
            <translation>Choose a product</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Nouveau transfert</source>
            <translation>New transfer</translation>
        </message>
        <message>
            <source>Créer le transfert</source>
            <translation>Create transfer</translation>
        </message>
        <message>
            <source>Création…</source>
            <translation>Creating…</translation>
        </message>
        <message>
            <source>Boutique source</source>
            <translation>Source shop</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Source</translation>
        </message>
        <message>
            <source>Boutique destination</source>
            <translation>Destination shop</translation>
        </message>
        <message>
            <source>Destination</source>
            <translation>Destination</translation>
        </message>
        <message>
            <source>Notes (optionnel)</source>
            <translation>Notes (optional)</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Entrepôt source (optionnel)</source>
            <translation>Source warehouse (optional)</translation>
        </message>
        <message>
            <source>Entrepôt destination (optionnel)</source>
            <translation>Destination warehouse (optional)</translation>
        </message>
        <message>
            <source>Choisissez 2 boutiques différentes</source>
            <translation>Choose 2 different shops</translation>
        </message>
        <message>
            <source>Ajoutez au moins un produit</source>
            <translation>Add at least one product</translation>
        </message>
        <message>
            <source>Mouvement interne</source>
            <translation>Internal move</translation>
        </message>
        <message>
            <source>Rayon ↔ entrepôt (instantané)</source>
            <translation>Shelf ↔ warehouse (instant)</translation>
        </message>
        <message>
            <source>Déplacer maintenant</source>
            <translation>Move now</translation>
        </message>
        <message>
            <source>En cours…</source>
            <translation>In progress…</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Rayon (vente directe)</source>
            <translation>Sales floor (direct)</translation>
        </message>
        <message>
            <source>Depuis</source>
            <translation>From</translation>
        </message>
        <message>
            <source>Emplacement source</source>
            <translation>Source location</translation>
        </message>
        <message>
            <source>Vers</source>
            <translation>To</translation>
        </message>
        <message>
            <source>Emplacement destination</source>
            <translation>Destination location</translation>
        </message>
        <message>
            <source>Choisissez une boutique</source>
            <translation>Choose a shop</translation>
        </message>
        <message>
            <source>Source et destination doivent différer</source>
            <translation>Source and destination must differ</translation>
        </message>
        <message>
            <source>Mouvement enregistré</source>
            <translation>Move recorded</translation>
        </message>
    </context>
    <context>
        <name>StockTransfersScreen</name>
        <message>
            <source>Rechercher un transfert…</source>
            <translation>Search for a transfer…</translation>
        </message>
        <message>
            <source>Aucun transfert</source>
            <translation>No transfers</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>En transit</source>
            <translation>In transit</translation>
        </message>
        <message>
            <source>Reçus</source>
            <translation>Received</translation>
        </message>
        <message>
            <source>↔ Rayon / entrepôt</source>
            <translation>↔ Shelf / warehouse</translation>
        </message>
        <message>
            <source>Transferts</source>
            <translation>Transfers</translation>
        </message>
        <message>
            <source>Mouvements de stock inter-boutiques et entrepôts.</source>
            <translation>Inter-shop and warehouse stock movements.</translation>
        </message>
        <message>
            <source>Mouvements</source>
            <translation>Movements</translation>
        </message>
        <message>
            <source>Nouveau transfert</source>
            <translation>New transfer</translation>
        </message>
        <message>
            <source>Boutiques</source>
            <translation>Shops</translation>
        </message>
        <message>
            <source>Entrepôts</source>
            <translation>Warehouses</translation>
        </message>
        <message>
            <source>Au moins 2 boutiques pour un transfert inter-boutiques</source>
            <translation>At least 2 shops required for an inter-shop transfer</translation>
        </message>
        <message>
            <source>Aucune boutique disponible</source>
            <translation>No shops available</translation>
        </message>
        <message>
            <source>Aucun article</source>
            <translation>No items</translation>
        </message>
        <message>
            <source>Transfert</source>
            <translation>Transfer</translation>
        </message>
        <message>
            <source>Articles transférés</source>
            <translation>Transferred items</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Marquer reçu</source>
            <translation>Mark as received</translation>
        </message>
        <message>
            <source>Quantité</source>
            <translation>Quantity</translation>
        </message>
        <message>
            <source>Créé</source>
            <translation>Created</translation>
        </message>
        <message>
            <source>Le transfert sera annulé ; aucun stock ne bouge.</source>
            <translation>The transfer will be cancelled; no stock moves.</translation>
        </message>
        <message>
            <source>Annuler le transfert ?</source>
            <translation>Cancel the transfer?</translation>
        </message>
        <message>
            <source>Annuler le transfert</source>
            <translation>Cancel the transfer</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Retour</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Articles</source>
            <translation>Items</translation>
        </message>
        <message>
            <source>Transfert introuvable</source>
            <translation>Transfer not found</translation>
        </message>
    </context>
    <context>
        <name>SupplierDetailScreen</name>
        <message>
            <source>Achats</source>
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Contact</source>
            <translation>Contact</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>N° TVA</source>
            <translation>VAT no.</translation>
        </message>
        <message>
            <source>Délai paiement</source>
            <translation>Payment terms</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Coordonnées</source>
            <translation>Contact details</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Le fournisseur sera désactivé sans supprimer l'historique d'achats.</source>
            <translation>The supplier will be deactivated without deleting the purchase history.</translation>
        </message>
        <message>
            <source>Désactiver le fournisseur</source>
            <translation>Deactivate the supplier</translation>
        </message>
        <message>
            <source>Désactiver</source>
            <translation>Deactivate</translation>
        </message>
        <message>
            <source>Derniers achats</source>
            <translation>Latest purchases</translation>
        </message>
        <message>
            <source>Aucun achat enregistré</source>
            <translation>No purchase recorded</translation>
        </message>
        <message>
            <source>Voir tous les achats</source>
            <translation>See all purchases</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
    </context>
    <context>
        <name>SupplierFormSheet</name>
        <message>
            <source>Modifier le fournisseur</source>
            <translation>Edit supplier</translation>
        </message>
        <message>
            <source>Nouveau fournisseur</source>
            <translation>New supplier</translation>
        </message>
        <message>
            <source>Tous les champs BD : identité, contact, adresse, fiscal, conditions</source>
            <translation>All DB fields: identity, contact, address, tax, terms</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer le fournisseur</source>
            <translation>Create supplier</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Conditions &amp; notes</source>
            <translation>Terms &amp; notes</translation>
        </message>
        <message>
            <source>Fiscal, délais, devise, remarques</source>
            <translation>Tax, terms, currency, remarks</translation>
        </message>
        <message>
            <source>Nom *</source>
            <translation>Name *</translation>
        </message>
        <message>
            <source>Raison sociale</source>
            <translation>Company name</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>Name is required</translation>
        </message>
        <message>
            <source>Code référence</source>
            <translation>Reference code</translation>
        </message>
        <message>
            <source>Fournisseur actif</source>
            <translation>Active supplier</translation>
        </message>
        <message>
            <source>Personne contact</source>
            <translation>Contact person</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>Ville</source>
            <translation>City</translation>
        </message>
        <message>
            <source>Code postal</source>
            <translation>Postcode</translation>
        </message>
        <message>
            <source>— Aucun —</source>
            <translation>— None —</translation>
        </message>
        <message>
            <source>Pays</source>
            <translation>Country</translation>
        </message>
        <message>
            <source>Sélectionner…</source>
            <translation>Select…</translation>
        </message>
        <message>
            <source>N° TVA / fiscal</source>
            <translation>VAT / tax no.</translation>
        </message>
        <message>
            <source>Délai paiement (jours)</source>
            <translation>Payment terms (days)</translation>
        </message>
        <message>
            <source>30</source>
            <translation>30</translation>
        </message>
        <message>
            <source>Par défaut entreprise</source>
            <translation>Company default</translation>
        </message>
        <message>
            <source>Devise</source>
            <translation>Currency</translation>
        </message>
        <message>
            <source>Notes internes</source>
            <translation>Internal notes</translation>
        </message>
    </context>
    <context>
        <name>SupplierInvoicesScreen</name>
        <message>
            <source>Détail</source>
            <translation>Detail</translation>
        </message>
        <message>
            <source>Factures fournisseur</source>
            <translation>Supplier invoices</translation>
        </message>
        <message>
            <source>Nouvelle facture fournisseur</source>
            <translation>New supplier invoice</translation>
        </message>
        <message>
            <source>Dettes, échéances et suivi des paiements</source>
            <translation>Debts, due dates and payment tracking</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Fournisseur</source>
            <translation>Supplier</translation>
        </message>
        <message>
            <source>Fournisseur, n° et montant requis</source>
            <translation>Supplier, number and amount required</translation>
        </message>
        <message>
            <source>N° facture</source>
            <translation>Invoice no.</translation>
        </message>
        <message>
            <source>Date facture</source>
            <translation>Invoice date</translation>
        </message>
        <message>
            <source>Montant HT</source>
            <translation>Amount excl. tax</translation>
        </message>
        <message>
            <source>Taxe</source>
            <translation>Tax</translation>
        </message>
        <message>
            <source>Échéance</source>
            <translation>Due date</translation>
        </message>
        <message>
            <source>La taxe ne peut pas être négative</source>
            <translation>Tax cannot be negative</translation>
        </message>
        <message>
            <source>Suivi des dettes fournisseurs, échéances et paiements</source>
            <translation>Track supplier debts, due dates and payments</translation>
        </message>
        <message>
            <source>Rechercher numéro ou fournisseur…</source>
            <translation>Search number or supplier…</translation>
        </message>
        <message>
            <source>Aucune facture fournisseur</source>
            <translation>No supplier invoices</translation>
        </message>
        <message>
            <source>Créez des données depuis le tableau de bord web ou attendez la synchronisation.</source>
            <translation>Create data from the web dashboard or wait for sync.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Partiel</source>
            <translation>Partial</translation>
        </message>
        <message>
            <source>Payée</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>En retard</source>
            <translation>Overdue</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Factures</source>
            <translation>Invoices</translation>
        </message>
        <message>
            <source>Total dû</source>
            <translation>Total due</translation>
        </message>
        <message>
            <source>Payé</source>
            <translation>Paid</translation>
        </message>
        <message>
            <source>Reste</source>
            <translation>Remaining</translation>
        </message>
        <message>
            <source>Reste dû</source>
            <translation>Balance due</translation>
        </message>
        <message>
            <source>Rechercher un fournisseur…</source>
            <translation>Search for a supplier…</translation>
        </message>
        <message>
            <source>Choisir un fournisseur</source>
            <translation>Choose a supplier</translation>
        </message>
        <message>
            <source>Aucun fournisseur trouvé</source>
            <translation>No supplier found</translation>
        </message>
        <message>
            <source>Sélectionner un fournisseur</source>
            <translation>Select a supplier</translation>
        </message>
        <message>
            <source>Aucun fournisseur — créez-en un d’abord</source>
            <translation>No supplier — create one first</translation>
        </message>
    </context>
    <context>
        <name>SuppliersLabels</name>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Avec email</source>
            <translation>With email</translation>
        </message>
        <message>
            <source>Sans email</source>
            <translation>Without email</translation>
        </message>
        <message>
            <source>Avec téléphone</source>
            <translation>With phone</translation>
        </message>
        <message>
            <source>Sans téléphone</source>
            <translation>Without phone</translation>
        </message>
    </context>
    <context>
        <name>SuppliersScreen</name>
        <message>
            <source>Fournisseurs</source>
            <translation>Suppliers</translation>
        </message>
        <message>
            <source>Gestion des partenaires, contacts et historique d'achats.</source>
            <translation>Manage partners, contacts and purchase history.</translation>
        </message>
        <message>
            <source>Nom, code, email, téléphone…</source>
            <translation>Name, code, email, phone…</translation>
        </message>
        <message>
            <source>Liste fournisseurs</source>
            <translation>Supplier list</translation>
        </message>
        <message>
            <source>Aucun fournisseur trouvé</source>
            <translation>No suppliers found</translation>
        </message>
        <message>
            <source>Impossible de charger les fournisseurs.</source>
            <translation>Unable to load suppliers.</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Téléphone</source>
            <translation>Phone</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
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
            <translation>Purchases</translation>
        </message>
        <message>
            <source>Factures fournisseur</source>
            <translation>Supplier invoices</translation>
        </message>
        <message>
            <source>1 achat</source>
            <translation>1 purchase</translation>
        </message>
        <message>
            <source>%1 achats</source>
            <translation>%1 purchases</translation>
        </message>
        <message>
            <source>Filtres fournisseurs</source>
            <translation>Supplier filters</translation>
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
            <translation>Open</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Waiting</translation>
        </message>
        <message>
            <source>Résolu</source>
            <translation>Resolved</translation>
        </message>
        <message>
            <source>Fermé</source>
            <translation>Closed</translation>
        </message>
        <message>
            <source>Basse</source>
            <translation>Low</translation>
        </message>
        <message>
            <source>Moyenne</source>
            <translation>Medium</translation>
        </message>
        <message>
            <source>Haute</source>
            <translation>High</translation>
        </message>
        <message>
            <source>Urgente</source>
            <translation>Urgent</translation>
        </message>
    </context>
    <context>
        <name>SupportScreen</name>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Priorité</source>
            <translation>Priority</translation>
        </message>
        <message>
            <source>Support</source>
            <translation>Support</translation>
        </message>
        <message>
            <source>Tickets, échanges et suivi.</source>
            <translation>Tickets, messages and tracking.</translation>
        </message>
        <message>
            <source>Sujet, numéro de ticket…</source>
            <translation>Subject, ticket number…</translation>
        </message>
        <message>
            <source>Ouverts</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
        </message>
        <message>
            <source>Résolus</source>
            <translation>Resolved</translation>
        </message>
        <message>
            <source>Aucun ticket</source>
            <translation>No tickets</translation>
        </message>
        <message>
            <source>Impossible de charger le support.</source>
            <translation>Unable to load support.</translation>
        </message>
        <message>
            <source>Tickets</source>
            <translation>Tickets</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Nouveau ticket</source>
            <translation>New ticket</translation>
        </message>
        <message>
            <source>Total</source>
            <translation>Total</translation>
        </message>
        <message>
            <source>Urgents</source>
            <translation>Urgent</translation>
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
            <translation>Resolve most questions before opening a ticket.</translation>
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
            <translation>Write a message…</translation>
        </message>
        <message>
            <source>Résoudre</source>
            <translation>Resolve</translation>
        </message>
        <message>
            <source>Aucun message</source>
            <translation>No messages</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Envoyer</source>
            <translation>Send</translation>
        </message>
        <message>
            <source>Ticket introuvable</source>
            <translation>Ticket not found</translation>
        </message>
        <message>
            <source>En cours</source>
            <translation>In progress</translation>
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
            <translation>Edit ticket</translation>
        </message>
        <message>
            <source>Nouveau ticket</source>
            <translation>New ticket</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Créer le ticket</source>
            <translation>Create ticket</translation>
        </message>
        <message>
            <source>Erreur serveur</source>
            <translation>Server error</translation>
        </message>
        <message>
            <source>Sujet</source>
            <translation>Subject</translation>
        </message>
        <message>
            <source>Sujet requis</source>
            <translation>Subject required</translation>
        </message>
        <message>
            <source>Basse</source>
            <translation>Low</translation>
        </message>
        <message>
            <source>Moyenne</source>
            <translation>Medium</translation>
        </message>
        <message>
            <source>Haute</source>
            <translation>High</translation>
        </message>
        <message>
            <source>Urgente</source>
            <translation>Urgent</translation>
        </message>
        <message>
            <source>Priorité</source>
            <translation>Priority</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Décrivez votre demande…</source>
            <translation>Describe your request…</translation>
        </message>
        <message>
            <source>Message requis</source>
            <translation>Message required</translation>
        </message>
    </context>
    <context>
        <name>SyncLogsScreen</name>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Appareil POS</source>
            <translation>POS device</translation>
        </message>
        <message>
            <source> enreg.</source>
            <translation> rec.</translation>
        </message>
        <message>
            <source>Relancer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Sync offline POS</source>
            <translation>Offline POS sync</translation>
        </message>
        <message>
            <source>Journal des synchronisations</source>
            <translation>Sync log</translation>
        </message>
        <message>
            <source>Aucune synchronisation</source>
            <translation>No synchronizations</translation>
        </message>
        <message>
            <source>Sync maintenant</source>
            <translation>Sync now</translation>
        </message>
        <message>
            <source>Entrées</source>
            <translation>Entries</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Sync OK</source>
            <translation>Sync OK</translation>
        </message>
        <message>
            <source>Relancé</source>
            <translation>Retried</translation>
        </message>
    </context>
    <context>
        <name>ThermalPrinterService</name>
        <message>
            <source>Aucune imprimante thermique configurée</source>
            <translation>No thermal printer configured</translation>
        </message>
        <message>
            <source>Erreur impression thermique ESC/POS</source>
            <translation>Thermal ESC/POS print error</translation>
        </message>
        <message>
            <source>Article test</source>
            <translation>Test item</translation>
        </message>
        <message>
            <source>Test imprimante thermique</source>
            <translation>Thermal printer test</translation>
        </message>
        <message>
            <source>Impression ESC/POS OK</source>
            <translation>ESC/POS print OK</translation>
        </message>
        <message>
            <source>Imprimante réseau injoignable. Vérifiez l'IP et le port %1.</source>
            <translation>Network printer unreachable. Check the IP and port %1.</translation>
        </message>
        <message>
            <source>Qté</source>
            <translation>Qty</translation>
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
            <translation>Printer saved</translation>
        </message>
        <message>
            <source>Sélectionnez une imprimante dans la liste après le scan</source>
            <translation>Select a printer from the list after scanning</translation>
        </message>
        <message>
            <source>Saisissez l'adresse IP de l'imprimante WiFi</source>
            <translation>Enter the WiFi printer IP address</translation>
        </message>
        <message>
            <source>Imprimante thermique</source>
            <translation>Thermal printer</translation>
        </message>
        <message>
            <source>Windows : imprimantes Bluetooth appairées dans Paramètres système, puis scan ici.</source>
            <translation>Windows: pair the printer in system Settings, then scan here.</translation>
        </message>
        <message>
            <source>Adresse IP</source>
            <translation>IP address</translation>
        </message>
        <message>
            <source>Port RAW (ESC/POS)</source>
            <translation>RAW port (ESC/POS)</translation>
        </message>
        <message>
            <source>Imprimer un ticket test</source>
            <translation>Print test receipt</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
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
            <translation>System</translation>
        </message>
        <message>
            <source>Lancez un scan pour lister les imprimantes</source>
            <translation>Run a scan to list printers</translation>
        </message>
        <message>
            <source>Scan en cours…</source>
            <translation>Scanning…</translation>
        </message>
        <message>
            <source>Scanner les imprimantes</source>
            <translation>Scan for printers</translation>
        </message>
        <message>
            <source>Ticket test envoyé à l'imprimante</source>
            <translation>Test receipt sent to the printer</translation>
        </message>
        <message>
            <source>Échec du test d'impression</source>
            <translation>Print test failed</translation>
        </message>
        <message>
            <source>Papier : %1 mm</source>
            <translation>Paper: %1 mm</translation>
        </message>
        <message>
            <source>ESC/POS 58 / 80 mm — réseau, Bluetooth ou boîte de dialogue d'impression de l'ordinateur.</source>
            <translation>ESC/POS 58 / 80 mm — network, Bluetooth or the computer's print dialog.</translation>
        </message>
        <message>
            <source>Imprimante réseau (port 9100 par défaut). Saisissez l'IP et le port imprimés sur le ticket de test de l'imprimante.</source>
            <translation>Network printer (port 9100 by default). Enter the IP address and the port printed on the printer's test ticket.</translation>
        </message>
        <message>
            <source>Utilise la boîte de dialogue d'impression de l'ordinateur et ses imprimantes installées. Choisissez cette option si vous n'avez pas d'imprimante ESC/POS directe.</source>
            <translation>Uses the computer's print dialog and the printers installed on it. Choose this if you have no direct ESC/POS printer.</translation>
        </message>
        <message>
            <source>Autorisez le Bluetooth dans les paramètres de l'ordinateur, puis relancez le scan.</source>
            <translation>Allow Bluetooth in the computer's settings, then scan again.</translation>
        </message>
        <message>
            <source>Adresse IP ou nom d'hôte invalide</source>
            <translation>Invalid IP address or host name</translation>
        </message>
        <message>
            <source>Largeur du papier (mm)</source>
            <translation>Paper width (mm)</translation>
        </message>
    </context>
    <context>
        <name>ThermalReceiptPreview</name>
        <message>
            <source>Chargement du ticket…</source>
            <translation>Loading receipt…</translation>
        </message>
        <message>
            <source>Impossible de charger le reçu.</source>
            <translation>Unable to load receipt.</translation>
        </message>
        <message>
            <source>Réessayer</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Format A4</source>
            <translation>A4 format</translation>
        </message>
        <message>
            <source>Format thermique %1 mm</source>
            <translation>Thermal format %1 mm</translation>
        </message>
    </context>
    <context>
        <name>TileGrid</name>
        <message>
            <source>Ouvrir</source>
            <translation>Open</translation>
        </message>
    </context>
    <context>
        <name>TutorialVideoSection</name>
        <message>
            <source>TUTORIEL</source>
            <translation>TUTORIAL</translation>
        </message>
        <message>
            <source>Vidéo tutoriel Corvanta</source>
            <translation>Corvanta tutorial video</translation>
        </message>
        <message>
            <source>Appuyez pour lire sur YouTube</source>
            <translation>Tap to play on YouTube</translation>
        </message>
        <message>
            <source>Lire le tutoriel</source>
            <translation>Watch tutorial</translation>
        </message>
        <message>
            <source>Impossible d'ouvrir la vidéo tutoriel</source>
            <translation>Unable to open the tutorial video</translation>
        </message>
    </context>
    <context>
        <name>UnresolvedWrites</name>
        <message>
            <source>L'opération précédente a bien été enregistrée.</source>
            <translation>The previous operation was recorded.</translation>
        </message>
    </context>
    <context>
        <name>WarehousesScreen</name>
        <message>
            <source>Entrepôts</source>
            <translation>Warehouses</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Références</source>
            <translation>SKUs</translation>
        </message>
        <message>
            <source>Unités stock</source>
            <translation>Stock units</translation>
        </message>
        <message>
            <source>Sans boutique</source>
            <translation>No shop</translation>
        </message>
        <message>
            <source>%1 u.</source>
            <translation>%1 u.</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Tous</source>
            <translation>All</translation>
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
            <translation>External</translation>
        </message>
        <message>
            <source>Transit</source>
            <translation>Transit</translation>
        </message>
        <message>
            <source>Nouvel entrepôt</source>
            <translation>New warehouse</translation>
        </message>
        <message>
            <source>Zones de stockage et emplacements</source>
            <translation>Storage zones and locations</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Nom</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Le nom est obligatoire</source>
            <translation>The name is required</translation>
        </message>
        <message>
            <source>Code interne</source>
            <translation>Internal code</translation>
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
            <translation>Select…</translation>
        </message>
        <message>
            <source>Boutique liée (optionnel)</source>
            <translation>Linked shop (optional)</translation>
        </message>
        <message>
            <source>— Aucune —</source>
            <translation>— None —</translation>
        </message>
        <message>
            <source>Adresse</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>Rechercher un entrepôt…</source>
            <translation>Search for a warehouse…</translation>
        </message>
        <message>
            <source>Aucun entrepôt</source>
            <translation>No warehouses</translation>
        </message>
        <message>
            <source>Aucun résultat</source>
            <translation>No results</translation>
        </message>
        <message>
            <source>Stockage logistique, emplacements et niveaux de stock.</source>
            <translation>Logistics storage, locations and stock levels.</translation>
        </message>
        <message>
            <source>Vos entrepôts</source>
            <translation>Your warehouses</translation>
        </message>
        <message>
            <source>Emplacements</source>
            <translation>Locations</translation>
        </message>
        <message>
            <source>Stock</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Entrepôt</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Emplacement</source>
            <translation>Location</translation>
        </message>
        <message>
            <source>Modifier emplacement</source>
            <translation>Edit location</translation>
        </message>
        <message>
            <source>Nouvel emplacement</source>
            <translation>New location</translation>
        </message>
        <message>
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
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
            <translation>Code is required</translation>
        </message>
        <message>
            <source>Allée A étagère 3</source>
            <translation>Aisle A shelf 3</translation>
        </message>
        <message>
            <source>Zone</source>
            <translation>Zone</translation>
        </message>
        <message>
            <source>Sec, Réfrigéré…</source>
            <translation>Dry, Refrigerated…</translation>
        </message>
        <message>
            <source>Emplacement actif</source>
            <translation>Active location</translation>
        </message>
        <message>
            <source>Modifier entrepôt</source>
            <translation>Edit warehouse</translation>
        </message>
        <message>
            <source>Boutique</source>
            <translation>Shop</translation>
        </message>
        <message>
            <source>Entrepôt actif</source>
            <translation>Active warehouse</translation>
        </message>
        <message>
            <source>%1 emplacements</source>
            <translation>%1 locations</translation>
        </message>
        <message>
            <source>%1 refs</source>
            <translation>%1 refs</translation>
        </message>
        <message>
            <source>Allée, étagère, zone</source>
            <translation>Aisle, shelf, zone</translation>
        </message>
        <message>
            <source>Produit</source>
            <translation>Product</translation>
        </message>
        <message>
            <source>Aucun emplacement</source>
            <translation>No locations</translation>
        </message>
        <message>
            <source>Aucun stock enregistré dans cet entrepôt</source>
            <translation>No stock recorded in this warehouse</translation>
        </message>
        <message>
            <source>Modifier</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Entrepôt introuvable</source>
            <translation>Warehouse not found</translation>
        </message>
        <message>
            <source>Statut</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Type d'entrepôt</source>
            <translation>Warehouse type</translation>
        </message>
    </context>
    <context>
        <name>WebhooksScreen</name>
        <message>
            <source>Nouveau webhook</source>
            <translation>New webhook</translation>
        </message>
        <message>
            <source>URL HTTPS + événements à recevoir</source>
            <translation>HTTPS URL + events to receive</translation>
        </message>
        <message>
            <source>Créer</source>
            <translation>Create</translation>
        </message>
        <message>
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>URL HTTPS</source>
            <translation>HTTPS URL</translation>
        </message>
        <message>
            <source>https://exemple.com/webhooks/corvanta</source>
            <translation>https://example.com/webhooks/corvanta</translation>
        </message>
        <message>
            <source>URL HTTPS requise</source>
            <translation>HTTPS URL required</translation>
        </message>
        <message>
            <source>Adresse https:// avec un nom d'hôte requise</source>
            <translation>An https:// address with a host name is required</translation>
        </message>
        <message>
            <source>Événements</source>
            <translation>Events</translation>
        </message>
        <message>
            <source>Webhooks</source>
            <translation>Webhooks</translation>
        </message>
        <message>
            <source>Notifications HTTP signées (HMAC)</source>
            <translation>Signed HTTP notifications (HMAC)</translation>
        </message>
        <message>
            <source>Aucun webhook</source>
            <translation>No webhooks</translation>
        </message>
        <message>
            <source>Nouveau</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Endpoints</source>
            <translation>Endpoints</translation>
        </message>
        <message>
            <source>Actifs</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Livrés</source>
            <translation>Delivered</translation>
        </message>
        <message>
            <source>En attente</source>
            <translation>Pending</translation>
        </message>
        <message>
            <source>Vente créée</source>
            <translation>Sale created</translation>
        </message>
        <message>
            <source>Vente mise à jour</source>
            <translation>Sale updated</translation>
        </message>
        <message>
            <source>Produit mis à jour</source>
            <translation>Product updated</translation>
        </message>
        <message>
            <source>Stock bas</source>
            <translation>Low stock</translation>
        </message>
        <message>
            <source>Client créé</source>
            <translation>Customer created</translation>
        </message>
        <message>
            <source>Aucune livraison</source>
            <translation>No deliveries</translation>
        </message>
        <message>
            <source>Secret de signature (copiez-le) :

</source>
            <translation>Signing secret (copy it):

</translation>
        </message>
        <message>
            <source>Webhook créé</source>
            <translation>Webhook created</translation>
        </message>
        <message>
            <source>Webhook créé, mais son secret n'a pas été renvoyé.</source>
            <translation>Webhook created, but its secret was not returned.</translation>
        </message>
        <message>
            <source>%1 événement(s) · HMAC %2 · %3</source>
            <translation>%1 event(s) · HMAC %2 · %3</translation>
        </message>
        <message>
            <source>Tester (HTTP réel)</source>
            <translation>Test (real HTTP)</translation>
        </message>
        <message>
            <source>Activer / Désactiver</source>
            <translation>Turn on / off</translation>
        </message>
        <message>
            <source>Ce webhook et son historique de livraisons seront supprimés.</source>
            <translation>This webhook and its delivery history will be deleted.</translation>
        </message>
        <message>
            <source>Supprimer ?</source>
            <translation>Delete?</translation>
        </message>
        <message>
            <source>Supprimé</source>
            <translation>Deleted</translation>
        </message>
        <message>
            <source>Fermer</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Actif</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inactif</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Supprimer</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Livraisons</source>
            <translation>Deliveries</translation>
        </message>
        <message>
            <source>Copier</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Test manuel</source>
            <translation>Manual test</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>Logs</translation>
        </message>
    </context>
</TS>
