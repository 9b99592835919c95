/*
 * Follows the interface language along its whole path: a loose code is brought to one of three,
 * LocaleController holds it and announces the change, Preferences keeps it across runs, and the
 * text catalogue, Qt's default locale and the byte sizes follow it. Controller, store and default
 * locale are shared by the whole process, and the LocaleTest cases count on starting in French
 * with nothing stored. The flag and number cases pass their code or locale directly, so they need
 * no such start.
 */
#include "core/locale/locale_controller.h"
#include "core/locale/locale_flags.h"
#include "core/locale/number_format.h"
#include "core/prefs/preferences.h"
#include "l10n/app_localizations.h"
#include "support/test_environment.h"
#include "support/language_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

// Resets on both sides: before, so that a case starts in French, and after, so that a language it
// switched to does not reach the next tests.
class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
};

TEST_F(LocaleTest, NormalizesAnyCodeToOneOfThree) {
    // Blanks and case are ignored and the language part decides, so "  EN-gb " becomes en_US.
    // Whatever is neither English nor Turkish, the empty code included, becomes French.
    const std::pair<const char*, const char*> cases[] = {
        {"  EN-gb ", "en_US"}, {"en", "en_US"}, {"tr", "tr_TR"}, {"TR_tr", "tr_TR"},
        {"de_DE", "fr_FR"},   {"", "fr_FR"},   {"fr", "fr_FR"}, {"xx", "fr_FR"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LocaleController::normalizeApiCode(in), out) << in;
}

TEST_F(LocaleTest, OptionForCodeUsesExactThenPrefixThenFrench) {
    EXPECT_EQ(LocaleController::optionForCode("tr_TR").label, QStringLiteral("Türkçe"));
    // "EN" is no full code, so it is found as the prefix of en_US; es_ES matches neither way and
    // falls back to French.
    EXPECT_EQ(LocaleController::optionForCode("EN").code, "en_US");
    EXPECT_EQ(LocaleController::optionForCode("es_ES").code, "fr_FR");
    ASSERT_EQ(LocaleController::options().size(), 3);
    EXPECT_EQ(LocaleController::options()[1].shortLabel, "EN");
}

TEST_F(LocaleTest, ChangeNotifiesSavesAndSurvivesRestart) {
    auto& lc = LocaleController::instance();
    QSignalSpy spy(&lc, &LocaleController::localeChanged);

    lc.setFromApiCode("fr_FR"); // already current: nothing happens
    EXPECT_EQ(spy.count(), 0);
    // French held by default is not written, so the key stays absent until a real change.
    EXPECT_FALSE(Preferences::instance().contains("ui_locale"));

    // The code is normalized before it is saved: " tr " is stored as tr_TR.
    lc.setFromApiCode(" tr ");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(lc.apiLocaleCode(), "tr_TR");
    EXPECT_EQ(Preferences::instance().getString("ui_locale").value_or(""), "tr_TR");

    // A new process: the store is read back from disk.
    const QString path = Preferences::instance().filePath();
    // Controller and store are both reset, so the Turkish that load() brings back has to come from
    // the file.
    lc.resetForTesting();
    Preferences::instance().resetForTesting(QFileInfo(path).absolutePath());
    lc.load();
    EXPECT_EQ(lc.apiLocaleCode(), "tr_TR");
    EXPECT_EQ(lc.locale().country(), QLocale::Turkey);
}

// A French interface formats numbers the French way from the start, whatever
// the system's locale: holding French already is no reason to skip it.
TEST_F(LocaleTest, AFrenchInterfaceFormatsTheFrenchWayWithoutASwitch) {
    auto& lc = LocaleController::instance();
    ASSERT_EQ(lc.apiLocaleCode(), "fr_FR");
    // Both of these locales write a decimal point, so the comma in "56,9" cannot come from the
    // system.
    for (const QLocale& system : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(system); // the system's locale, as a process starts with it
        lc.setFromApiCode(QStringLiteral("fr_FR"), false);
        EXPECT_EQ(QLocale().language(), QLocale::French);
        EXPECT_EQ(QLocale().toString(56.9, 'f', 1), QStringLiteral("56,9"));
        // The call above has just made French the default. Without setting it back, the check
        // after load() would pass even if load() did nothing.
        QLocale::setDefault(system);
        lc.load(); // nothing stored: French, and its formats
        EXPECT_EQ(QLocale().language(), QLocale::French) << "after load()";
    }
}

TEST_F(LocaleTest, LoadIgnoresWrongTypeAndEmptyAndDoesNotRewrite) {
    auto& lc = LocaleController::instance();
    // A number under this key does not read as a string, so load() stays with French.
    Preferences::instance().setInt("ui_locale", 42);
    lc.load();
    EXPECT_EQ(lc.apiLocaleCode(), "fr_FR");

    Preferences::instance().setString("ui_locale", "");
    lc.load();
    EXPECT_EQ(lc.apiLocaleCode(), "fr_FR");

    // French was also the starting language, so the two cases above cannot show that load() reads
    // the key at all; a valid English value does.
    Preferences::instance().setString("ui_locale", "en_US");
    lc.load();
    EXPECT_EQ(lc.apiLocaleCode(), "en_US");
    EXPECT_EQ(Preferences::instance().getString("ui_locale").value_or(""), "en_US");
}

TEST_F(LocaleTest, CatalogueFollowsLanguage) {
    auto& lc = LocaleController::instance();
    EXPECT_EQ(AppLocalizations::current().localeName(), "fr");
    // The counts are put in as given, with no singular form: one open session still reads "1
    // ouvertes".
    EXPECT_EQ(AppLocalizations::current().cashRegShopSessionsSummary(3, 1), QStringLiteral("3 sessions · 1 ouvertes"));
    lc.setFromApiCode("tr_TR", false);
    EXPECT_EQ(AppLocalizations::current().cashRegShopSessionsSummary(3, 1), QStringLiteral("3 oturum · 1 açık"));
    EXPECT_EQ(AppLocalizations::current().shopTypeStore(), QStringLiteral("Mağaza"));
    lc.setFromApiCode("en_US", false);
    EXPECT_EQ(AppLocalizations::current().cashRegVariance("1.00 €"), QStringLiteral("Variance 1.00 €"));
    // The texts are passed in the order English, French, Turkish.
    EXPECT_EQ(inLanguage(u"Save", u"Enregistrer", u"Kaydet"), "Save");

    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QLocale::Turkish)));
    EXPECT_FALSE(AppLocalizations::isSupported(QLocale(QLocale::German)));
    // Unlike optionForCode(), the catalogue lookup does not fall back to French: an unsupported
    // language throws.
    EXPECT_THROW(lookupAppLocalizations(QLocale(QLocale::German, QLocale::Germany)), std::invalid_argument);
}

// Byte sizes read in the interface language, its decimal mark and its units,
// whatever Qt's default locale was left at by something else.
TEST_F(LocaleTest, ByteSizesFollowTheInterfaceLanguage) {
    struct Case {
        const char* code;
        QString bytes, kilo, mega;
    };
    // The sizes are picked for exact halves: 1536 is 1.5 × 1024 and 1572864 is 1.5 × 1024 × 1024.
    // Kilobytes show one decimal, megabytes two.
    for (const Case& c : {Case{"fr_FR", "500 o", "1,5 Ko", "1,50 Mo"}, Case{"en_US", "500 B", "1.5 KB", "1.50 MB"},
                          Case{"tr_TR", "500 B", "1,5 KB", "1,50 MB"}}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        // Must come after the switch, which sets Qt's default itself. With the C locale in place,
        // the comma in "1,5" has to come from the interface language.
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(NumberFormat::bytes(500), c.bytes) << c.code;
        EXPECT_EQ(NumberFormat::bytes(1536), c.kilo) << c.code;
        EXPECT_EQ(NumberFormat::bytes(1572864), c.mega) << c.code;
    }
    // One byte short of a megabyte: the unit is chosen before rounding, so 1023.999 KB reads
    // 1024.0 KB and not 1.00 MB.
    EXPECT_EQ(NumberFormat::bytes(1048575, NumberFormat::localeFor("en_US")), "1024.0 KB");
    EXPECT_EQ(NumberFormat::bytes(3LL * 1024 * 1048576, NumberFormat::localeFor("en_US")), "3072.00 MB") << "no grouping";
}

TEST(LocaleFlags, RegionalIndicatorsOrGlobe) {
    // A flag is two regional indicators, one per letter, counted from U+1F1E6 for A: U is 20
    // further, U+1F1FA, and S is 18 further, U+1F1F8.
    EXPECT_EQ(localeFlagEmoji("us"), QString::fromUcs4(U"\U0001F1FA\U0001F1F8", 2));
    EXPECT_EQ(localeFlagEmoji(" TR "), QString::fromUcs4(U"\U0001F1F9\U0001F1F7", 2));
    const QString globe = QString::fromUcs4(U"\U0001F30D", 1);
    // Three letters or none cannot make a flag, so the globe stands in.
    EXPECT_EQ(localeFlagEmoji("USA"), globe);
    EXPECT_EQ(localeFlagEmoji(""), globe);
}

TEST(NumberFormatTest, GroupingAndDecimalMarksPerLocale) {
    // French groups thousands with a narrow no-break space, given by its code here because it
    // looks like a plain space in the source.
    const QChar narrowNbsp(0x202F);
    struct Case {
        const char* locale;
        double value;
        int decimals;
        QString expected;
    };
    // -0.001 rounds to zero at two decimals and must lose its minus sign too, so that no "-0.00"
    // is shown.
    const Case cases[] = {
        {"en_US", 1234.5, 2, "1,234.50"},
        {"tr_TR", 1234.5, 2, "1.234,50"},
        {"fr_FR", 1234.5, 2, QString("1") + narrowNbsp + "234,50"},
        {"fr_FR", 1234567.891, 2, QString("1") + narrowNbsp + "234" + narrowNbsp + "567,89"},
        {"en_US", -0.001, 2, "0.00"},
        {"en_US", 12, 0, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::fixed(c.value, c.decimals, NumberFormat::localeFor(c.locale)), c.expected) << c.locale;

    // upTo() takes the decimals as a maximum and drops trailing zeros: 2.0002 rounds to 2.000 and
    // reads "2", while 1.23456 rounds to 1,235.
    EXPECT_EQ(NumberFormat::upTo(1.5, 3, NumberFormat::localeFor("en_US")), "1.5");
    EXPECT_EQ(NumberFormat::upTo(2.0002, 3, NumberFormat::localeFor("en_US")), "2");
    EXPECT_EQ(NumberFormat::upTo(1.23456, 3, NumberFormat::localeFor("tr_TR")), "1,235");
    // A value that is not a number is shown as zero, not as "nan".
    EXPECT_EQ(NumberFormat::fixed(std::numeric_limits<double>::quiet_NaN(), 2, NumberFormat::localeFor("en_US")),
              "0.00");
}
