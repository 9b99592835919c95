#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

class QWidget;

// The interface language and the texts several areas share. A member returns
// its text in the language of the object it is called on, from the catalogues
// (translations/, French sources); texts used by one screen only are translated in place with
// QCoreApplication::translate or a kit Tr3.
//
// New members go into the block of their area below, one line each.
class AppLocalizations {
public:
    enum class Language { English, French, Turkish };

    virtual ~AppLocalizations() = default;

    // "en", "fr" or "tr": what plural rules are keyed by.
    virtual QString localeName() const = 0;
    virtual Language language() const = 0;

    // A text of this object's language, whatever the interface language: the
    // installed catalogue for the interface language, this language's own
    // catalogue otherwise; the French source when neither knows it.
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr, int n = -1) const;

    // The catalogue of the current interface language. Never absent.
    static const AppLocalizations& of(const QWidget* context = nullptr);
    static const AppLocalizations& current() { return of(); }
    static bool isSupported(const QLocale& locale);

    // ---- Foundation ----
    QString purchaseStatusInProgress() const { return translate("AppLocalizations", "En cours"); }
    QString settingsTaxRateCustomBadge() const { return translate("AppLocalizations", "perso"); }
    QString settingsTaxRatePlatformBadge() const { return translate("AppLocalizations", "référentiel"); }
    QString shopTypeStore() const { return translate("AppLocalizations", "Boutique"); }
    QString cashRegShopSessionsSummary(int sessions, int open) const {
        return translate("AppLocalizations", "%1 sessions · %2 ouvertes")
            .arg(sessions)
            .arg(open);
    }
    QString cashRegVariance(const QString& amount) const {
        return translate("AppLocalizations", "Écart %1").arg(amount);
    }

    // ---- UI kit, search and scan ----
    QString kitCancel() const { return translate("AppLocalizations", "Annuler"); }
    QString kitClose() const { return translate("AppLocalizations", "Fermer"); }
    QString kitLogoutTitle() const { return translate("AppLocalizations", "Se déconnecter ?"); }
    QString kitLogoutMessage() const {
        return translate("AppLocalizations", "Vous devrez vous reconnecter pour accéder à Corvanta.");
    }
    QString kitLogoutConfirm() const { return translate("AppLocalizations", "Déconnexion"); }
    QString kitNotificationTitle() const { return translate("AppLocalizations", "Notification"); }
    QString kitNotificationTypeStock() const { return translate("AppLocalizations", "Stock"); }
    QString kitNotificationTypeSale() const { return translate("AppLocalizations", "Vente"); }
    QString kitNotificationTypeSecurity() const { return translate("AppLocalizations", "Sécurité"); }
    QString kitNotificationTypeSystem() const { return translate("AppLocalizations", "Système"); }
    QString kitNotificationUnread() const { return translate("AppLocalizations", "Non lue"); }
    QString kitNotificationNoDetails() const {
        return translate("AppLocalizations", "Aucun détail supplémentaire.");
    }
    QString searchMinChars() const {
        return translate("AppLocalizations", "Saisissez au moins 2 caractères");
    }
    QString searchBarHint() const {
        return translate("AppLocalizations", "Produits, clients, ventes, SKU…");
    }
    QString scanQrLabel() const { return translate("AppLocalizations", "Scanner QR"); }
    QString scanBarcodeLabel() const { return translate("AppLocalizations", "Code-barres"); }
    QString scanPillLabel() const { return translate("AppLocalizations", "Scan"); }
    QString scanSaleReceipt() const { return translate("AppLocalizations", "Ticket vente"); }
    QString accessNotAllowed() const {
        return translate("AppLocalizations", "Accès non autorisé pour votre rôle");
    }

    // ---- Printing and sharing ----
    QString printSaleTitleWithoutNumber() const { return translate("AppLocalizations", "Ticket vente "); }
    QString printSaleTitleWithNumber() const { return translate("AppLocalizations", "Ticket "); }
    QString printReceiptSent() const {
        return translate("AppLocalizations", "Ticket envoyé à l'imprimante");
    }
    QString printUnavailable() const {
        return translate("AppLocalizations", "Impression indisponible — vérifiez l'imprimante dans Réglages > Ticket caisse");
    }
    QString shareOpened() const {
        return translate("AppLocalizations", "Partage ou enregistrement ouvert");
    }
    QString shareFailed() const {
        return translate("AppLocalizations", "Impossible de partager le document");
    }

    // ---- Backend client ----
    // Shown when no keyring answers and the session lasts for this run only.
    QString sessionNotKeptNotice() const {
        return translate("AppLocalizations", "Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter "
                    "au prochain démarrage.");
    }

    // ---- Welcome, sign-in and one-time codes ----
    QString otpEnterCode() const {
        return translate("AppLocalizations", "Saisissez le code reçu par email");
    }
    QString otpIncomplete() const { return translate("AppLocalizations", "Code incomplet (6 chiffres)"); }
    QString otpInvalid() const { return translate("AppLocalizations", "Code invalide"); }
    QString authContinue() const { return translate("AppLocalizations", "Continuer"); }
    QString authResendCode() const { return translate("AppLocalizations", "Renvoyer le code"); }
    QString authUnableToResend() const {
        return translate("AppLocalizations", "Impossible de renvoyer le code");
    }
    QString authInvalidEmail() const { return translate("AppLocalizations", "Email invalide"); }
    QString authPasswordUpdated() const { return translate("AppLocalizations", "Mot de passe mis à jour"); }
};

// The catalogue for a locale's language; throws std::invalid_argument naming
// the locale when the language is not one of the three.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);
