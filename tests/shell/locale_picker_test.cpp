#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/locale_dropdown.h"
#include "core/locale/locale_controller.h"
#include "core/locale/locale_flags.h"
#include "core/prefs/preferences.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {
class LocalePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        CorvantaModalRoute::setAnimationsEnabled(false);
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        CorvantaModalRoute::setAnimationsEnabled(true);
        resetTestEnvironment();
    }
    QWidget* tile(const char* code) { return window.findChild<QWidget*>(QStringLiteral("localeTile_") + code); }
    QWidget window;
};
} // namespace

TEST_F(LocalePickerTest, DropdownChoosesAndSavesTheLanguage) {
    auto* dropdown = new LocaleDropdown(&window);
    dropdown->show();
    QTest::mouseClick(dropdown, Qt::LeftButton);
    EXPECT_TRUE(dropdown->isOpen());
    ASSERT_NE(tile("tr_TR"), nullptr);
    ASSERT_NE(tile("fr_FR"), nullptr);
    saveScreenshot(&window, "locale_sheet_800x600");
    QTest::mouseClick(tile("tr_TR"), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(LocaleController::instance().apiLocaleCode(), "tr_TR");
    EXPECT_EQ(Preferences::instance().getString("ui_locale").value_or(""), "tr_TR");
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(CorvantaModalRoute::topmost(&window), nullptr);
}

TEST_F(LocalePickerTest, CurrentLanguageOrCloseChangesNothing) {
    auto* dropdown = new LocaleDropdown(&window);
    dropdown->show();
    QSignalSpy spy(&LocaleController::instance(), &LocaleController::localeChanged);
    QTest::mouseClick(dropdown, Qt::LeftButton);
    QTest::mouseClick(tile("fr_FR"), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(Preferences::instance().contains("ui_locale"));

    QTest::mouseClick(dropdown, Qt::LeftButton);
    auto* close = window.findChild<QWidget*>("localeSheetClose");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(dropdown->isOpen());
}

TEST_F(LocalePickerTest, FieldShowsFrenchForUnknownCodesAndReportsTheChoice) {
    QString chosen;
    auto* field = new LocalePickerField("Langue", "", [&](const QString& c) { chosen = c; }, &window);
    field->resize(320, 80);
    field->show();
    EXPECT_EQ(field->shownCode(), "fr_FR");
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_NE(tile("en_US"), nullptr);
    QTest::mouseClick(tile("en_US"), Qt::LeftButton);
    EXPECT_EQ(chosen, "en_US");
    // The field keeps no state: the language itself did not change.
    EXPECT_EQ(LocaleController::instance().apiLocaleCode(), "fr_FR");
}

TEST(FlagBadgeTest, GlobeForCodesThatAreNotTwoLetters) {
    FlagBadge badge("FRA", 22);
    EXPECT_EQ(badge.glyph(), localeFlagEmoji(""));
    EXPECT_EQ(badge.size(), QSize(32, 30));
}

TEST_F(LocalePickerTest, DropdownShowsTheFlagOfTheLanguageInForce) {
    if (!QFontMetrics(window.font()).inFontUcs4(0x1F1EB)) GTEST_SKIP() << "no font on this system draws flags";
    auto* dropdown = new LocaleDropdown(&window);
    dropdown->show();
    // The flag is drawn ahead, once for a language: each language must still show its own.
    const QRect flagBox(10, 2, 30, 32);
    const auto flag = [&] { return dropdown->grab().toImage().copy(flagBox); };
    const QImage french = flag();
    QSet<QRgb> colours;
    for (int y = 0; y < french.height(); ++y)
        for (int x = 0; x < french.width(); ++x) colours.insert(french.pixel(x, y));
    EXPECT_GT(colours.size(), 10) << "no flag drawn";
    LocaleController::instance().setFromApiCode("tr_TR");
    const QImage turkish = flag();
    EXPECT_NE(turkish, french);
    LocaleController::instance().setFromApiCode("fr_FR");
    EXPECT_EQ(flag(), french);
}

// The flag is drawn on a worker from the moment the button is built, and the
// button is built without waiting for it: on the way to the sign-in card the
// wait cost the screen's thread the colour emoji font's loading. Every worker
// is held busy, so a button that waits for its flag waits out the hold.
TEST_F(LocalePickerTest, DropdownIsBuiltWithoutWaitingForItsFlag) {
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore release;
    QSemaphore holding;
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([&] {
            holding.release();
            release.tryAcquire(1, 3000);
        });
    ASSERT_TRUE(holding.tryAcquire(pool->maxThreadCount(), 3000));
    QElapsedTimer clock;
    clock.start();
    auto* dropdown = new LocaleDropdown(&window);
    const qint64 built = clock.elapsed();
    release.release(pool->maxThreadCount());
    pool->waitForDone(5000);
    EXPECT_LT(built, 1500) << "the button waited for its flag";
    dropdown->show();
    EXPECT_FALSE(dropdown->grab().isNull()); // the flag drawn once a worker is free
}
