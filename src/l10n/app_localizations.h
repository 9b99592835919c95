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

    // ---- Backend client ----
    // Shown when no keyring answers and the session lasts for this run only.
    QString sessionNotKeptNotice() const {
        return pick(u"No secure keyring is available on this computer: you will have to sign in again next time.",
                    u"Aucun trousseau sécurisé n'est disponible sur cet ordinateur : vous devrez vous reconnecter "
                    u"au prochain démarrage.",
                    u"Bu bilgisayarda güvenli anahtarlık yok: bir sonraki açılışta yeniden oturum açmanız gerekecek.");
    }
};

// The catalogue for a locale's language; throws std::invalid_argument naming
// the locale when the language is not one of the three.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);
