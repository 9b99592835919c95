#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

class QWidget;

// The interface language and the texts several areas share. A member returns
// its text translated through the installed catalogue (translations/, French
// sources); texts used by one screen only are translated in place with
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

    // The catalogue of the current interface language. Never absent.
    static const AppLocalizations& of(const QWidget* context = nullptr);
    static const AppLocalizations& current() { return of(); }
    static bool isSupported(const QLocale& locale);

    // ---- Foundation ----
    QString purchaseStatusInProgress() const { return QCoreApplication::translate("AppLocalizations", "En cours"); }
    QString settingsTaxRateCustomBadge() const { return QCoreApplication::translate("AppLocalizations", "perso"); }
    QString settingsTaxRatePlatformBadge() const { return QCoreApplication::translate("AppLocalizations", "référentiel"); }
    QString shopTypeStore() const { return QCoreApplication::translate("AppLocalizations", "Boutique"); }
    QString cashRegShopSessionsSummary(int sessions, int open) const {
        return QCoreApplication::translate("AppLocalizations", "%1 sessions · %2 ouvertes")
            .arg(sessions)
            .arg(open);
    }
    QString cashRegVariance(const QString& amount) const {
        return QCoreApplication::translate("AppLocalizations", "Écart %1").arg(amount);
    }

    // ---- UI kit, search and scan ----
    QString kitCancel() const { return QCoreApplication::translate("AppLocalizations", "Annuler"); }
    QString kitClose() const { return QCoreApplication::translate("AppLocalizations", "Fermer"); }
    QString kitLogoutTitle() const { return QCoreApplication::translate("AppLocalizations", "Se déconnecter ?"); }
    QString kitLogoutMessage() const {
        return QCoreApplication::translate("AppLocalizations", "Vous devrez vous reconnecter pour accéder à Corvanta.");
    }
    QString kitLogoutConfirm() const { return QCoreApplication::translate("AppLocalizations", "Déconnexion"); }
    QString kitNotificationTitle() const { return QCoreApplication::translate("AppLocalizations", "Notification"); }
    QString kitNotificationTypeStock() const { return QCoreApplication::translate("AppLocalizations", "Stock"); }
    QString kitNotificationTypeSale() const { return QCoreApplication::translate("AppLocalizations", "Vente"); }
    QString kitNotificationTypeSecurity() const { return QCoreApplication::translate("AppLocalizations", "Sécurité"); }
    QString kitNotificationTypeSystem() const { return QCoreApplication::translate("AppLocalizations", "Système"); }
    QString kitNotificationUnread() const { return QCoreApplication::translate("AppLocalizations", "Non lue"); }
    QString kitNotificationNoDetails() const {
        return QCoreApplication::translate("AppLocalizations", "Aucun détail supplémentaire.");
    }
    QString searchMinChars() const {
        return QCoreApplication::translate("AppLocalizations", "Saisissez au moins 2 caractères");
    }
    QString searchBarHint() const {
        return QCoreApplication::translate("AppLocalizations", "Produits, clients, ventes, SKU…");
    }
    QString scanQrLabel() const { return QCoreApplication::translate("AppLocalizations", "Scanner QR"); }
    QString scanBarcodeLabel() const { return QCoreApplication::translate("AppLocalizations", "Code-barres"); }
    QString scanPillLabel() const { return QCoreApplication::translate("AppLocalizations", "Scan"); }
    QString scanSaleReceipt() const { return QCoreApplication::translate("AppLocalizations", "Ticket vente"); }
    QString accessNotAllowed() const {
        return QCoreApplication::translate("AppLocalizations", "Accès non autorisé pour votre rôle");
    }

    // ---- Printing and sharing ----
    QString printSaleTitleWithoutNumber() const { return QCoreApplication::translate("AppLocalizations", "Ticket vente "); }
    QString printSaleTitleWithNumber() const { return QCoreApplication::translate("AppLocalizations", "Ticket "); }
    QString printReceiptSent() const {
        return QCoreApplication::translate("AppLocalizations", "Ticket envoyé à l'imprimante");
    }
    QString printUnavailable() const {
        return QCoreApplication::translate("AppLocalizations", "Impression indisponible — vérifiez l'imprimante dans Réglages > Ticket caisse");
    }
    QString shareOpened() const {
        return QCoreApplication::translate("AppLocalizations", "Partage ou enregistrement ouvert");
    }
    QString shareFailed() const {
        return QCoreApplication::translate("AppLocalizations", "Impossible de partager le document");
    }

    // ---- Backend client ----
    // Shown when no keyring answers and the session lasts for this run only.
    QString sessionNotKeptNotice() const {
        return QCoreApplication::translate("AppLocalizations", "Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter "
                    "au prochain démarrage.");
    }

    // ---- Welcome, sign-in and one-time codes ----
    QString otpEnterCode() const {
        return QCoreApplication::translate("AppLocalizations", "Saisissez le code reçu par email");
    }
    QString otpIncomplete() const { return QCoreApplication::translate("AppLocalizations", "Code incomplet (6 chiffres)"); }
    QString otpInvalid() const { return QCoreApplication::translate("AppLocalizations", "Code invalide"); }
    QString authContinue() const { return QCoreApplication::translate("AppLocalizations", "Continuer"); }
    QString authResendCode() const { return QCoreApplication::translate("AppLocalizations", "Renvoyer le code"); }
    QString authUnableToResend() const {
        return QCoreApplication::translate("AppLocalizations", "Impossible de renvoyer le code");
    }
    QString authInvalidEmail() const { return QCoreApplication::translate("AppLocalizations", "Email invalide"); }
    QString authPasswordUpdated() const { return QCoreApplication::translate("AppLocalizations", "Mot de passe mis à jour"); }
};

// The catalogue for a locale's language; throws std::invalid_argument naming
// the locale when the language is not one of the three.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);
