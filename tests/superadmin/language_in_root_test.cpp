// The interface language changed through the program's own root (the root
// object the host embeds, its session gate, the real backend), from every
// screen that offers the choice: the welcome screen, the shop's settings and
// the console's settings. The window survives each switch, the choice is
// stored, and what was built before the switch reads in the new language.
#include "e2e/e2e_fixture.h"

#include "app/pages/settings/settings_screen.h"
#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"
#include "l10n/app_localizations.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/operations/platform_settings_screen.h"
#include "support/gtest_qtry.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include "app/kit/card_column.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Changes the language from three screens of the running program and checks after each switch that
// the window still draws and the choice is stored. The tests start the program through the
// end-to-end fixture, then use pick() for the tile sheet or choose() for the shop's list. Both act
// on the shared LocaleController, whose code is awaited before stored() is compared. The shop and
// console tests also ask the backend, since there the language belongs to a company or a profile.
// TearDown puts French back for the next test.
class LanguageInRoot : public E2eFixture {
protected:
    void TearDown() override {
        LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
        E2eFixture::TearDown();
    }
    // A missing preference gives a null string, which equals none of the codes, so a switch that
    // was not stored fails the comparison.
    static QString stored() { return Preferences::instance().getString(QStringLiteral("ui_locale")).value_or(QString()); }
    // Taps the language in the open picker sheet; true once the switch is through.
    bool pick(const QString& code) {
        QWidget* tile = nullptr;
        // A tile of that name may exist and not be shown, so the search goes on until a visible
        // one turns up. On a timeout pick() returns false before tile is used.
        if (!QTest::qWaitFor([&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if ((tile = top->findChild<QWidget*>(QStringLiteral("localeTile_") + code)) && tile->isVisible()) return true;
                return false;
            }, 5000))
            return false;
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        return QTest::qWaitFor([&] { return LocaleController::instance().apiLocaleCode() == code; }, 5000);
    }
    // The root is still whole: its home draws and answers after the switch.
    void expectWindowAlive(const char* where) {
        // An ASSERT leaves this helper and not the test that called it; it is here to protect the
        // lines below from a null app.
        ASSERT_TRUE(app) << where;
        EXPECT_TRUE(app->isVisible()) << where;
        // Lets the events queued by the switch run first, so that the grab draws the window as it
        // is afterwards.
        QTest::qWait(0);
        EXPECT_FALSE(app->grab().isNull()) << where;
    }
};

TEST_F(LanguageInRoot, FromTheWelcomeScreen) {
    startApp();
    // French comes last, so all three passes change the language and the test ends where it began.
    for (const QString& code : {QStringLiteral("en_US"), QStringLiteral("tr_TR"), QStringLiteral("fr_FR")}) {
        auto* dropdown = waitFor<QWidget>(QStringLiteral("localeDropdown"));
        ASSERT_NE(dropdown, nullptr);
        QTest::mouseClick(dropdown, Qt::LeftButton, {}, dropdown->rect().center());
        ASSERT_TRUE(pick(code)) << code.toStdString();
        // The sheet must be gone before the next pass clicks the dropdown, which it could
        // otherwise cover.
        ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 5000));
        expectWindowAlive("welcome");
        EXPECT_EQ(stored(), code);
    }
}

TEST_F(LanguageInRoot, FromTheShopSettingsAndTheDashboardFollows) {
    signInAsManager();
    // A fatal failure inside signInAsManager() returns from that helper alone, so the test has to
    // stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    auto* search = waitFor<QLineEdit>(QStringLiteral("searchField"));
    ASSERT_NE(search, nullptr);
    // Read before the first switch, to be compared with the hint at the end.
    const QString frenchHint = search->placeholderText();

    // The list is searched by label, and these labels stay the same in any interface language:
    // "Türkçe" is picked while the screen is in English.
    const QList<std::pair<QString, QString>> choices{{QStringLiteral("en_US"), QStringLiteral("English")},
                                                     {QStringLiteral("tr_TR"), QStringLiteral("Türkçe")}};
    for (const auto& [code, label] : choices) {
        QTest::mouseClick(waitFor<QWidget>(QStringLiteral("navTile_settings")), Qt::LeftButton);
        SettingsScreen* settings = nullptr;
        // The screen may be found before its data has come, so the record is awaited too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (settings = app->findChild<SettingsScreen*>()) && settings->hasRecord(); }, 15000));
        // The tab's object name ends in the number of its enum value, so the name follows if the
        // tabs are reordered.
        auto* tab = waitFor<QAbstractButton>(QStringLiteral("settingsTab_%1").arg(int(SettingsScreen::preferences)));
        ASSERT_NE(tab, nullptr);
        tab->click();
        ASSERT_NE(waitFor<QWidget>(QStringLiteral("settings_locale")), nullptr);
        ASSERT_TRUE(choose(QStringLiteral("settings_locale"), label)) << code.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return LocaleController::instance().apiLocaleCode() == code; }, 5000));
        expectWindowAlive("shop settings");
        EXPECT_EQ(stored(), code);
        saveScreenshot(app, QStringLiteral("language_shop_settings_%1").arg(code));
    }
    // The shop keeps the language it was last given.
    BackendClient client(backend.port());
    const QString cookie = client.login(kManager, kPassword).sessionCookie();
    // The macro evaluates its expression again until it matches, which sends a new request each
    // time and gives a save still under way time to arrive.
    QTRY_COMPARE_WITH_TIMEOUT(client.get(QStringLiteral("parametres-entreprise"), {}, cookie).data().value("locale").toString(),
                              QString("tr_TR"), 5000);

    // The search row of the dashboard, built at sign-in, reads in the new language.
    QTest::mouseClick(waitFor<QWidget>(QStringLiteral("navTile_dashboard")), Qt::LeftButton);
    search = waitFor<QLineEdit>(QStringLiteral("searchField"));
    ASSERT_NE(search, nullptr);
    // Being different from French is not enough, since the English hint would pass as well; the
    // next check requires the text of the current language.
    EXPECT_NE(search->placeholderText(), frenchHint);
    EXPECT_EQ(search->placeholderText(), AppLocalizations::of().searchBarHint());
}

TEST_F(LanguageInRoot, FromTheConsoleSettings) {
    startApp();
    submitCredentials(kOperator, kOperatorPassword);
    SuperAdminHomeScreen* console = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (console = app->findChild<SuperAdminHomeScreen*>()) && console->isVisible(); }, 15000));
    console->selectSection(PlatformSection::platformConfig);
    // The pointer turns null if a switch destroys the page, so the checks in the loop fail cleanly
    // instead of reading a deleted object.
    QPointer<PlatformSettingsScreen> page = qobject_cast<PlatformSettingsScreen*>(console->currentPage());
    ASSERT_TRUE(page);
    for (const QString& code : {QStringLiteral("en_US"), QStringLiteral("tr_TR")}) {
        QTRY_VERIFY_WITH_TIMEOUT(page && !page->isLoading(), 10000);
        auto* preferences = page->findChild<CardColumn*>(QStringLiteral("platformSettingsPreferences"));
        ASSERT_NE(preferences, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(preferences->isVisible(), 5000);
        clickRow(preferences, 0);
        ASSERT_TRUE(pick(code)) << code.toStdString();
        // Waits for the save to end, so the checks below see the final language and not one that
        // is later put back.
        QTRY_VERIFY_WITH_TIMEOUT(page && !page->isSavingLocale(), 10000);
        expectWindowAlive("console settings");
        EXPECT_EQ(stored(), code);
        EXPECT_EQ(LocaleController::instance().apiLocaleCode(), code) << "switched back";
        saveScreenshot(app, QStringLiteral("language_console_settings_%1").arg(code));
    }
    // The operator's profile holds the language.
    BackendClient client(backend.port());
    // A new sign-in reads the profile from the server, apart from anything the running program
    // holds.
    const QString cookie = client.login(kOperator, kOperatorPassword).sessionCookie();
    EXPECT_EQ(client.get(QStringLiteral("platform-profile"), {}, cookie).data().value("user").toObject().value("locale").toString(),
              QString("tr_TR"));
}

} // namespace
