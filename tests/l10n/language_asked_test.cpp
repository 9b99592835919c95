// Texts in the language asked for: a catalogue object keeps its own language
// whatever the interface speaks, and the date and select fields write their
// defaults and dates in the interface language.
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_select_field.h"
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

TEST(LanguageAsked, DatesAndFieldDefaultsFollowTheInterfaceLanguage) {
    resetTestEnvironment();
    struct Case {
        const char* lang;
        const char* date;   // 2026-01-05 as the field shows it
        const char* month;  // its month title in the picker
        const char* select; // the select field's default placeholder
        const char* hint;   // the date field's default hint
        const char* monday; // the picker's first and last column headings
        const char* sunday;
    } cases[] = {
        {"fr_FR", "lundi 5 janvier 2026", "Janvier 2026", "Sélectionner…", "Choisir une date", "Lun", "Dim"},
        {"en_US", "Monday, January 5, 2026", "January 2026", "Select…", "Choose a date", "Mon", "Sun"},
        {"tr_TR", "5 Ocak 2026 Pazartesi", "Ocak 2026", "Seçin…", "Bir tarih seçin", "Pzt", "Paz"},
    };
    for (const Case& c : cases) {
        setInterfaceLanguage(c.lang);
        EXPECT_EQ(corvantaDateDisplay(QStringLiteral("2026-01-05"), {}), QString::fromUtf8(c.date)) << c.lang;
        EXPECT_EQ(corvantaMonthTitle(QDate(2026, 1, 1)), QString::fromUtf8(c.month)) << c.lang;
        EXPECT_EQ(corvantaWeekdayShort(1), QString::fromUtf8(c.monday)) << c.lang;
        EXPECT_EQ(corvantaWeekdayShort(7), QString::fromUtf8(c.sunday)) << c.lang;
        CorvantaSelectField<int> select(CorvantaSelectFieldBase::Look{}, {}, std::nullopt, [](int) {});
        EXPECT_EQ(select.shownText(), QString::fromUtf8(c.select)) << c.lang;
        CorvantaDateField date(CorvantaDateField::Look{}, QString(), [](QString) {});
        EXPECT_EQ(date.shownText(), QString::fromUtf8(c.hint)) << c.lang;
    }
    LocaleController::instance().resetForTesting();
}
} // namespace
