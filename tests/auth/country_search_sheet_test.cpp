/*
 * Tests the country picker from its helpers up to the sheet on screen. The flag and filter
 * functions are checked on plain values, then the sheet is opened over the same five sample
 * countries and driven by keys and clicks. Its answer comes back through a callback, which the
 * tests store in a nested optional to tell "not answered" from "closed without a choice". The last
 * test opens the sheet once per language and puts the shared locale back.
 */
#include "app/auth/country_search_sheet.h"
#include "core/locale/locale_controller.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

InscriptionCountry countryOf(qint64 id, const QString& name, std::optional<QString> code, std::optional<QString> phone) {
    InscriptionCountry c;
    c.id = id;
    c.name = name;
    c.code = std::move(code);
    c.phoneCode = std::move(phone);
    return c;
}

// Each entry serves a filter case. Snowland has neither code and shares "sn" with the code of
// Sénégal, 221 and 225 share "22", and the last one has no name and a phone code stored with its
// plus sign. The ids follow the list order from 1.
QList<InscriptionCountry> sampleCountries() {
    return {countryOf(1, QStringLiteral("Sénégal"), QStringLiteral("SN"), QStringLiteral("221")),
            countryOf(2, QStringLiteral("France"), QStringLiteral("FR"), QStringLiteral("33")),
            countryOf(3, QStringLiteral("Snowland"), std::nullopt, std::nullopt),
            countryOf(4, QStringLiteral("Côte d'Ivoire"), QStringLiteral("CI"), QStringLiteral("225")),
            countryOf(5, QString(), QStringLiteral("ZZ"), QStringLiteral("+99"))};
}

// Keeps the order of the list, so comparing ids also checks that filtering does not reorder.
QList<qint64> idsOf(const QList<InscriptionCountry>& list) {
    QList<qint64> ids;
    for (const auto& c : list) ids << c.id;
    return ids;
}

TEST(CountryFlagTest, TwoCharactersBecomeRegionalIndicators) {
    struct Case {
        std::optional<QString> code;
        QString flag;
    };
    const QList<Case> cases = {
        {QStringLiteral("SN"), QStringLiteral("🇸🇳")},
        {QStringLiteral(" fr "), QStringLiteral("🇫🇷")},
        {QStringLiteral("tr"), QStringLiteral("🇹🇷")},
        {QStringLiteral("FRA"), QStringLiteral("🌍")},
        {QString(), QStringLiteral("🌍")},
        {std::nullopt, QStringLiteral("🌍")},
    };
    // Each letter is shifted by 127397 into the regional indicators: 'S' is 83 and becomes 127480
    // (U+1F1F8), 'N' is 78 and becomes 127475 (U+1F1F3). Spaces around the code and its case do
    // not matter; a code that is missing, empty or three characters long gives the globe.
    for (const Case& c : cases) EXPECT_EQ(countryFlagEmoji(c.code), c.flag) << c.code.value_or("<none>").toStdString();
    // Not letters: shifted all the same, two code points out.
    EXPECT_EQ(countryFlagEmoji(QStringLiteral("1A")).toUcs4(), (QList<uint>{'1' + 127397u, 'A' + 127397u}));
}

TEST(CountryFilterTest, NameCodeAndPhoneCode) {
    struct Case {
        const char* query;
        QList<qint64> ids;
    };
    // A query may match inside the name, the code or the phone code, and a blank one keeps the
    // whole list.
    const QList<Case> cases = {
        {"   ", {1, 2, 3, 4, 5}},
        {"FRANCE", {2}},
        {"sn", {1, 3}},          // the code of one, the name of another
        {"senegal", {1}},        // accents are folded
        {"sénégal", {1}},
        {"22", {1, 4}},          // phone codes
        {"+221", {}},            // the "+" is not part of a stored code
        {"+99", {5}},            // ...unless it was stored with one
        {"ci", {4}},
        {"xyz", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(filterCountries(sampleCountries(), QString::fromUtf8(c.query))), c.ids) << c.query;
}

class CountrySheetTest : public KitTest {};

TEST_F(CountrySheetTest, TypingNarrowsTheListAndARowAnswersItsId) {
    KitWindow w(400, 720);
    // The outer optional stays empty until the callback runs; the inner one is the chosen id,
    // empty when the sheet closed without a choice.
    std::optional<std::optional<qint64>> result;
    CountrySearchSheet::open(w.page, sampleCountries(), 2, [&](std::optional<qint64> id) { result = id; });
    w.settle();
    auto* search = w.find<QLineEdit>(QStringLiteral("countrySearchField"));
    auto* list = w.find<QListView>(QStringLiteral("countrySearchList"));
    auto* empty = w.find<QLabel>(QStringLiteral("countrySearchEmpty"));
    ASSERT_TRUE(search && list && empty);
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Rechercher un pays…"));
    // The sheet must give the field focus by itself, possibly a few events after opening, hence
    // the wait.
    QTRY_VERIFY_WITH_TIMEOUT(search->hasFocus(), 2000);
    ASSERT_EQ(list->model()->rowCount(), 5);
    // Only the selected country is marked.
    for (int r = 0; r < 5; ++r) {
        const QModelIndex row = list->model()->index(r, 0);
        // Comparing two booleans checks both directions: France must end with the mark, and the
        // other rows must not.
        EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", sélectionné")),
                  row.data().toString() == u"France")
            << row.data().toString().toStdString();
    }
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Sénégal"));
    saveScreenshot(w.window.get(), QStringLiteral("country_search_sheet_400"));

    // With no match the label takes the place of the list; clearing the field must bring back all
    // five rows.
    QTest::keyClicks(search, QStringLiteral("xyz"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(list->isVisible());
    search->clear();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 5);

    QTest::keyClicks(search, QStringLiteral("ivoire"));
    // The row left is now at index 0 but has id 4. The answer 4 below thus shows that the click is
    // resolved through the filtered list, since index 0 of the full list would give id 1.
    ASSERT_EQ(list->model()->rowCount(), 1);
    // visualRect() is in viewport coordinates, so the click has to be sent to the viewport and not
    // to the list itself.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    w.settle();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::optional<qint64>(4));
}

TEST_F(CountrySheetTest, ClosingGivesNothingAndNoRowIsMarkedWithoutASelection) {
    KitWindow w(1280, 720);
    std::optional<std::optional<qint64>> result;
    auto* route = CountrySearchSheet::open(w.page, sampleCountries(), std::nullopt,
                                           [&](std::optional<qint64> id) { result = id; });
    w.settle();
    auto* list = w.find<QListView>(QStringLiteral("countrySearchList"));
    ASSERT_TRUE(list);
    saveScreenshot(w.window.get(), QStringLiteral("country_search_sheet_1280"));
    for (int r = 0; r < list->model()->rowCount(); ++r)
        EXPECT_FALSE(list->model()->index(r, 0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("sélectionné")));
    // Dismisses the sheet without a row, which must still run the callback.
    route->closeWithoutValue();
    w.settle();
    // The outer value proves that the callback ran; the inner one must then be empty, which
    // differs from never being answered.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

// The sheet was French in every language.
TEST_F(CountrySheetTest, SpeaksTheInterfaceLanguage) {
    struct Case {
        const char* lang;
        const char* placeholder;
        const char* empty;
        const char* selected; // the chosen row as a screen reader says it
    } cases[] = {
        {"fr_FR", "Rechercher un pays…", "Aucun pays trouvé", "France, sélectionné"},
        {"en_US", "Search for a country…", "No country found", "France, selected"},
        {"tr_TR", "Ülke arayın…", "Ülke bulunamadı", "France, seçili"},
    };
    for (const Case& c : cases) {
        // The language is set before the sheet is built, and each round has its own window, so no
        // text is left over from the previous language.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.lang), false);
        KitWindow w(400, 720);
        CountrySearchSheet::open(w.page, sampleCountries(), 2, [](std::optional<qint64>) {});
        w.settle();
        auto* search = w.find<QLineEdit>(QStringLiteral("countrySearchField"));
        auto* list = w.find<QListView>(QStringLiteral("countrySearchList"));
        auto* empty = w.find<QLabel>(QStringLiteral("countrySearchEmpty"));
        ASSERT_TRUE(search && list && empty) << c.lang;
        EXPECT_EQ(search->placeholderText(), QString::fromUtf8(c.placeholder)) << c.lang;
        // The label carries its text even while rows are shown, so no empty search is needed to
        // read it.
        EXPECT_EQ(empty->text(), QString::fromUtf8(c.empty)) << c.lang;
        // Row 1 is France, the selected id 2. The country name stays as supplied and only the mark
        // after it is translated.
        EXPECT_EQ(list->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QString::fromUtf8(c.selected)) << c.lang;
    }
    // The locale controller is shared by the whole process and would otherwise stay on Turkish,
    // the last case.
    LocaleController::instance().resetForTesting();
}

} // namespace
