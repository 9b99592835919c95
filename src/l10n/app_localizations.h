#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

class QWidget;

// The message catalogue of one interface language. A member returns its text
// in the catalogue's language; texts used by one screen only are picked in
// place with pick() (English, French, Turkish, in that order, like the
// catalogue's tables).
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
    // Inline three-language text in the current language.
    static QString text(QStringView en, QStringView fr, QStringView tr) { return current().pick(en, fr, tr); }
    static bool isSupported(const QLocale& locale);

    QString pick(QStringView en, QStringView fr, QStringView tr) const {
        switch (language()) {
        case Language::Turkish: return tr.toString();
        case Language::French: return fr.toString();
        case Language::English: break;
        }
        return en.toString();
    }

    // ---- Foundation ----
    QString purchaseStatusInProgress() const { return pick(u"In progress", u"En cours", u"Devam ediyor"); }
    QString settingsTaxRateCustomBadge() const { return pick(u"custom", u"perso", u"özel"); }
    QString settingsTaxRatePlatformBadge() const { return pick(u"reference", u"référentiel", u"referans"); }
    QString shopTypeStore() const { return pick(u"Shop", u"Boutique", u"Mağaza"); }
    QString cashRegShopSessionsSummary(int sessions, int open) const {
        return pick(u"%1 sessions · %2 open", u"%1 sessions · %2 ouvertes", u"%1 oturum · %2 açık")
            .arg(sessions)
            .arg(open);
    }
    QString cashRegVariance(const QString& amount) const {
        return pick(u"Variance %1", u"Écart %1", u"Fark %1").arg(amount);
    }

    // ---- UI kit, search and scan ----
    QString kitCancel() const { return pick(u"Cancel", u"Annuler", u"İptal"); }
    QString kitClose() const { return pick(u"Close", u"Fermer", u"Kapat"); }
    QString kitLogoutTitle() const { return pick(u"Sign out?", u"Se déconnecter ?", u"Oturum kapatılsın mı?"); }
    QString kitLogoutMessage() const {
        return pick(u"You will need to sign in again to access Corvanta.",
                    u"Vous devrez vous reconnecter pour accéder à Corvanta.",
                    u"Corvanta'ya erişmek için tekrar oturum açmanız gerekecek.");
    }
    QString kitLogoutConfirm() const { return pick(u"Log out", u"Déconnexion", u"Oturumu kapat"); }
    QString kitNotificationTitle() const { return pick(u"Notification", u"Notification", u"Bildirim"); }
    QString kitNotificationTypeStock() const { return pick(u"Stock", u"Stock", u"Stok"); }
    QString kitNotificationTypeSale() const { return pick(u"Sale", u"Vente", u"Satış"); }
    QString kitNotificationTypeSecurity() const { return pick(u"Security", u"Sécurité", u"Güvenlik"); }
    QString kitNotificationTypeSystem() const { return pick(u"System", u"Système", u"Sistem"); }
    QString kitNotificationUnread() const { return pick(u"Unread", u"Non lue", u"Okunmamış"); }
    QString kitNotificationNoDetails() const {
        return pick(u"No additional details.", u"Aucun détail supplémentaire.", u"Ek ayrıntı yok.");
    }
    QString searchMinChars() const {
        return pick(u"Enter at least 2 characters", u"Saisissez au moins 2 caractères", u"En az 2 karakter girin");
    }
    QString searchBarHint() const {
        return pick(u"Products, customers, sales, SKU…", u"Produits, clients, ventes, SKU…",
                    u"Ürünler, müşteriler, satışlar, SKU…");
    }
    QString scanQrLabel() const { return pick(u"Scan QR", u"Scanner QR", u"QR'yi tara"); }
    QString scanBarcodeLabel() const { return pick(u"Barcode", u"Code-barres", u"Barkod"); }
    QString scanPillLabel() const { return pick(u"Scan", u"Scan", u"Tara"); }
    QString scanSaleReceipt() const { return pick(u"Sale receipt", u"Ticket vente", u"Satış makbuzu"); }
    QString accessNotAllowed() const {
        return pick(u"Access not allowed for your role", u"Accès non autorisé pour votre rôle",
                    u"Rolünüz için erişime izin verilmiyor");
    }

    // ---- Printing and sharing ----
    QString printSaleTitleWithoutNumber() const { return pick(u"Sale receipt ", u"Ticket vente ", u"Satış fişi "); }
    QString printSaleTitleWithNumber() const { return pick(u"Receipt ", u"Ticket ", u"Makbuz "); }
    QString printReceiptSent() const {
        return pick(u"Receipt sent to printer", u"Ticket envoyé à l'imprimante", u"Makbuz yazıcıya gönderildi");
    }
    QString printUnavailable() const {
        return pick(u"Printing unavailable — check printer in Settings > Receipt",
                    u"Impression indisponible — vérifiez l'imprimante dans Réglages > Ticket caisse",
                    u"Yazdırma kullanılamıyor — Ayarlar > Makbuz bölümünde yazıcıyı kontrol edin");
    }
    QString shareOpened() const {
        return pick(u"Share or save dialog opened", u"Partage ou enregistrement ouvert",
                    u"Paylaşım veya kaydetme penceresi açıldı");
    }
    QString shareFailed() const {
        return pick(u"Could not share the document", u"Impossible de partager le document", u"Belge paylaşılamadı");
    }

    // ---- Backend client ----
    // Shown when no keyring answers and the session lasts for this run only.
    QString sessionNotKeptNotice() const {
        return pick(u"No secure keyring is available on this computer: you will have to sign in again next time.",
                    u"Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter "
                    u"au prochain démarrage.",
                    u"Bu bilgisayarda güvenli anahtarlık yok: bir sonraki açılışta yeniden oturum açmanız gerekecek.");
    }

    // ---- Welcome, sign-in and one-time codes ----
    QString otpEnterCode() const {
        return pick(u"Enter the code received by email", u"Saisissez le code reçu par email", u"E-postayla alınan kodu girin");
    }
    QString otpIncomplete() const { return pick(u"Incomplete code (6 digits)", u"Code incomplet (6 chiffres)", u"Eksik kod (6 rakam)"); }
    QString otpInvalid() const { return pick(u"Invalid code", u"Code invalide", u"Geçersiz kod"); }
    QString authContinue() const { return pick(u"Continue", u"Continuer", u"Devam et"); }
    QString authResendCode() const { return pick(u"Resend code", u"Renvoyer le code", u"Kodu yeniden gönder"); }
    QString authUnableToResend() const {
        return pick(u"Unable to resend code", u"Impossible de renvoyer le code", u"Kod yeniden gönderilemiyor");
    }
    QString authInvalidEmail() const { return pick(u"Invalid email", u"Email invalide", u"Geçersiz e-posta"); }
    QString authPasswordUpdated() const { return pick(u"Password updated", u"Mot de passe mis à jour", u"Şifre güncellendi"); }
};

// The catalogue for a locale's language; throws std::invalid_argument naming
// the locale when the language is not one of the three.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);
