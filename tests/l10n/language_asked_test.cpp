// Texts in the language asked for: a catalogue object keeps its own language
// whatever the interface speaks.
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace {
void setInterfaceLanguage(const char* code) { LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false); }

TEST(LanguageAsked, ACatalogueObjectSpeaksItsOwnLanguageWhateverTheInterface) {
    resetTestEnvironment();
    const AppLocalizations& en = lookupAppLocalizations(QLocale(QLocale::English));
    const AppLocalizations& fr = lookupAppLocalizations(QLocale(QLocale::French));
    const AppLocalizations& tr = lookupAppLocalizations(QLocale(QLocale::Turkish));
    for (const char* interface : {"fr_FR", "en_US", "tr_TR"}) {
        setInterfaceLanguage(interface);
        EXPECT_EQ(en.kitCancel(), "Cancel") << interface;
        EXPECT_EQ(fr.kitCancel(), "Annuler") << interface;
        EXPECT_EQ(tr.kitCancel(), QString::fromUtf8("İptal")) << interface;
        // Arguments and plural counts are filled in the language asked.
        EXPECT_EQ(tr.cashRegVariance(QStringLiteral("2,00")), "Fark 2,00") << interface;
        EXPECT_EQ(en.translate("ReportsScreen", "%n compte(s) avec solde", nullptr, 3), "3 accounts with balance") << interface;
        EXPECT_EQ(fr.translate("ReportsScreen", "%n compte(s) avec solde", nullptr, 1), "1 compte avec solde") << interface;
        // A text no catalogue holds shows its French source.
        EXPECT_EQ(en.translate("NoSuchContext", "Texte seul"), "Texte seul") << interface;
    }
    // The interface's own catalogue object is the one the screens get.
    setInterfaceLanguage("tr_TR");
    EXPECT_EQ(AppLocalizations::current().kitCancel(), QString::fromUtf8("İptal"));
    LocaleController::instance().resetForTesting();
}
} // namespace
