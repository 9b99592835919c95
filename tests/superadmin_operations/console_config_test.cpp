/*
 * Covers the platform configuration console: key normalisation, the choice of values a group save
 * sends, the settings hub, the key catalogue and the group edit sheet. Pure helpers are checked on
 * literal JSON; the widget tests register fake answers, show a screen or open a sheet, poll until
 * the load lands, then act and compare both the display and the recorded requests. The hub
 * combines two reads, configuration figures and operator profile, and the profile's locale drives
 * the process-wide LocaleController, which the fixture resets after each test.
 */
#include "superadmin/platform_fixture.h"
#include "app/kit/list_screen.h"
#include "core/locale/locale_controller.h"
#include "superadmin/pages/operations/config_sheets.h"
#include "superadmin/pages/operations/platform_config_screen.h"
#include "superadmin/pages/operations/platform_settings_screen.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/kit/card_column.h"
#include "app/kit/record_page.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/gtest_qtry.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The hub's title as shown in its hero.
QString settingsHeroTitle(const PlatformSettingsScreen& page) {
    // Searches inside the hero and returns an empty string while the hero or its title is absent,
    // so a caller can poll this before the page is built.
    auto* hero = page.findChild<QWidget*>("platformSettingsHero");
    auto* title = hero ? hero->findChild<CorvantaText*>("platformSettingsHeroTitle") : nullptr;
    return title ? title->text() : QString();
}

TEST(ConfigKey, NewKeysAreNormalisedToSnakeCase) {
    struct Case { const char* typed; const char* key; };
    // Outer spaces are trimmed, letters are lowered and each other character becomes its own
    // underscore, with no merging of runs. The two inner spaces of the first case therefore give
    // two underscores, and "clé_API" gives "cl__api": one for the é, one that was already there.
    for (const Case& c : {Case{"  Mail Host  Name  ", "mail_host__name"}, Case{"Mail Host", "mail_host"},
                          Case{"clé_API", "cl__api"}, Case{"smtp-port.2", "smtp_port_2"}, Case{"   ", ""}})
        EXPECT_EQ(ConfigFormSheet::normalizedKey(QString::fromUtf8(c.typed)), QString::fromUtf8(c.key)) << c.typed;
    // The key is normalised and the description trimmed, but the value keeps its spaces, since
    // they may be part of the setting.
    const QJsonObject created = ConfigFormSheet::fields(true, " Brand Name ", " x ", "  Nom  ", "branding");
    EXPECT_EQ(created, (QJsonObject{{"config_key", "brand_name"}, {"config_value", " x "}, {"description", "Nom"},
                                    {"config_group", "branding"}}));
    // An edit sends no key at all, even when one is passed in.
    EXPECT_FALSE(ConfigFormSheet::fields(false, "ignored", "", "", "mail").contains("config_key"));
}

TEST(ConfigGroup, ValuesLeaveOutEnvKeysUntouchedSecretsAndKeylessItems) {
    // One item for each rule: a plain key, a key the environment overrides, a secret still showing
    // its mask, a secret that was retyped, and an item with no key.
    const QList<QJsonObject> items{QJsonObject{{"config_key", "a"}},
                                   QJsonObject{{"config_key", "host"}, {"env_overridden", true}},
                                   QJsonObject{{"config_key", "secret"}, {"is_sensitive", true}},
                                   QJsonObject{{"config_key", "token"}, {"is_sensitive", true}},
                                   QJsonObject{{"description", "sans clé"}}};
    const QJsonObject values = ConfigGroupSheet::values(
        items, {{"a", "1"}, {"host", "smtp.local"}, {"secret", "********"}, {"token", "new-token"}});
    // "host" is dropped because the environment wins over it, and "secret" because its text is
    // still the mask; posting that would replace the real secret with asterisks. "token" was
    // changed, so it goes out.
    EXPECT_EQ(values, (QJsonObject{{"a", "1"}, {"token", "new-token"}}));
}

TEST(ConfigGroup, SavedTextCountsTheKeysTheEnvFileKept) {
    // With no message in the result, the default wording is used and the two skipped keys are
    // counted after it.
    ApiActionResult r{true, std::nullopt, std::nullopt, QJsonObject{{"skipped_env", QJsonArray{"x", "y"}}}};
    EXPECT_EQ(ConfigGroupSheet::savedText(r), "Enregistré (2 ignoré(s) via .env)");
    r.message = "Groupe enregistré";
    // An empty skipped list adds no suffix, so the server's own message appears unchanged.
    r.data = QJsonObject{{"skipped_env", QJsonArray{}}};
    EXPECT_EQ(ConfigGroupSheet::savedText(r), "Groupe enregistré");
}

TEST(ConsoleSettings, GroupCountsAreWholeNumbers) {
    const QJsonObject stats{{"by_group", QJsonObject{{"mail", 2.7}, {"branding", "3"}}}};
    // 2.7 is cut to 2 where rounding would give 3, the string "3" is read as a number, and a group
    // missing from the statistics counts as 0.
    EXPECT_EQ(PlatformSettingsScreen::groupCount(stats, "mail"), 2);
    EXPECT_EQ(PlatformSettingsScreen::groupCount(stats, "branding"), 3);
    EXPECT_EQ(PlatformSettingsScreen::groupCount(stats, "general"), 0);
}

class ConsoleConfigWidgets : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
    }
    void TearDown() override {
        // The locale controller is shared by the whole process. Without this reset, a test that
        // switches to Turkish or English would leave later tests comparing their French labels
        // with another language.
        LocaleController::instance().resetForTesting();
        PlatformFixture::TearDown();
    }
    // Wraps the given items as a single-page list answer. The statistics are fixed and do not
    // follow the number of items passed.
    static QJsonObject page(const QJsonArray& items) {
        return {{"items", items}, {"pagination", QJsonObject{{"page", 1}, {"total_pages", 1}}},
                {"stats", QJsonObject{{"total", 3}, {"env_overrides", 1}, {"by_group", QJsonObject{{"mail", 2}}}}}};
    }
    // Reads and saves share the same paths, so tests that count saves filter by method. The
    // matches keep the order of the backend's record.
    static QList<RecordedRequest> requests(FakeBackend& b, const QByteArray& method) {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : b.requests())
            if (r.method == method) out << r;
        return out;
    }
};

TEST_F(ConsoleConfigWidgets, TheSmtpChipAsksForTheMailGroupAndOffersItsGroupSheet) {
    backend.on("GET", "/api/platform-config.php", ok(page(QJsonArray{QJsonObject{{"id", 1}, {"config_key", "mail_host"}}})));
    PlatformConfigScreen screen;
    screen.resize(1000, 700);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    auto* groupButton = screen.findChild<QPushButton*>("platformConfigGroupEdit");
    // Without a group filter there is no single group to edit, so the button exists but stays
    // hidden.
    EXPECT_FALSE(groupButton->isVisible());
    FilterValues v;
    v.set("config_group", "mail");
    screen.list()->setFilterValues(v);
    QTRY_VERIFY_WITH_TIMEOUT(groupButton->isVisible(), 5000);
    EXPECT_EQ(groupButton->text(), "Configurer Email / SMTP");
    // Polled, so the check does not depend on the filtered request having already gone out when
    // the button appears.
    QTRY_COMPARE_WITH_TIMEOUT(platformRawQuery(backend.last()), QByteArray("resource=list&page=1&per_page=40&config_group=mail"), 5000);
}

TEST_F(ConsoleConfigWidgets, AGroupSaveLeavesTheUntouchedSecretOut) {
    backend.on("GET", "/api/platform-config.php",
               ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"config_key", "a"}, {"config_value_display", "0"}},
                                                   QJsonObject{{"config_key", "mail_password"}, {"is_sensitive", true},
                                                               {"config_value_display", "********"}}}}}));
    backend.on("POST", "/api/platform-config.php", FakeResponse::json(QJsonObject{{"success", true}}));
    QWidget host;
    host.resize(1000, 700);
    host.show();
    // Stays empty until the callback runs, which tells "not closed yet" apart from a close that
    // reports false.
    std::optional<bool> saved;
    ConfigGroupSheet::open(&host, "mail", "Email / SMTP", [&](std::optional<bool> s) { saved = s; });
    QLineEdit* a = nullptr;
    // The fields are built from the loaded items, so the pointer is assigned inside the poll and
    // is usable once the poll succeeds.
    QTRY_VERIFY_WITH_TIMEOUT((a = host.window()->findChild<QLineEdit*>("configGroup_a")) != nullptr, 5000);
    EXPECT_TRUE(host.window()->findChild<QLabel*>("configGroupMailNote"));
    a->setText("1");
    // setText() does not emit textEdited, which Qt reserves for user edits, so the signal is sent
    // by hand to imitate typing.
    emit a->textEdited("1");
    host.window()->findChild<QPushButton*>("configGroupSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(saved.has_value(), 5000);
    EXPECT_TRUE(*saved);
    const auto posts = requests(backend, "POST");
    ASSERT_EQ(posts.size(), 1);
    // Just the edited key is posted. "mail_password" still holds its mask and must not appear
    // among the values.
    EXPECT_EQ(posts[0].json(), (QJsonObject{{"action", "bulk_update"}, {"group", "mail"}, {"values", QJsonObject{{"a", "1"}}}}));
}

TEST_F(ConsoleConfigWidgets, TheSettingsPageFollowsTheOperatorsTurkishProfile) {
    backend.on("GET", "/api/platform-config.php",
               ok(QJsonObject{{"stats", QJsonObject{{"total", 5}, {"env_overrides", 1}, {"by_group", QJsonObject{{"mail", 2.7}}}}},
                              {"groups", QJsonArray{}}, {"env_notice", ""}}));
    backend.on("GET", "/api/platform-profile.php",
               ok(QJsonObject{{"user", QJsonObject{{"locale", "tr_TR"}, {"email", "destek@corvanta.test"}, {"role", "support"}}}}));
    PlatformSettingsScreen page([](PlatformSection) {});
    page.resize(1280, 720);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 5000);
    // The profile's tr_TR changes the interface language, so the title is polled until the
    // translated text is in place.
    QTRY_COMPARE_WITH_TIMEOUT(settingsHeroTitle(page), QString("Ayarlar"), 5000);
    EXPECT_EQ(LocaleController::instance().apiLocaleCode(), "tr_TR");
    auto* groups = page.findChild<CardColumn*>("platformSettingsGroupsLeft");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->cardAt(0).title, "E-posta / SMTP");
    // The raw count of 2.7 reaches the card as a whole number.
    EXPECT_EQ(groups->cardAt(0).status.label, "2 anahtar");
    EXPECT_EQ(page.findChild<CorvantaText*>("platformSettingsPreferencesTitle")->text(), "Tercihler");
    // A support operator has no "Owner team" shortcut, and no banner shows for an empty notice.
    EXPECT_EQ(rowTitles(page.findChild<CardColumn*>("platformSettingsSystem")),
              (QStringList{"Para birimleri & ülkeler", "Depolama & kotalar", "Yeni ayar"}));
    EXPECT_FALSE(page.findChild<QWidget*>("platformSettingsEnvBanner")->isVisible());
}

// Only a load where the configuration and the profile both failed, with no
// figures at all, is an error; Retry then brings the hub.
TEST_F(ConsoleConfigWidgets, TheSettingsHubIsAnErrorOnlyWhenNothingCouldBeRead) {
    struct HubCase {
        bool profileAnswers;
        bool error;
    };
    // The configuration fails at first in both cases; the profile's answer alone decides between
    // an error page and a usable hub.
    for (const HubCase& c : {HubCase{false, true}, HubCase{true, false}}) {
        SCOPED_TRACE(c.profileAnswers);
        // The handler reads this flag on each request, so clearing it later brings the
        // configuration back without registering a new answer.
        bool configDown = true;
        backend.on("GET", "/api/platform-config.php", [&](const RecordedRequest&) {
            if (configDown) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Base en panne"}}, 500);
            return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"stats", QJsonObject{{"total", 4}}}}}});
        });
        backend.on("GET", "/api/platform-profile.php",
                   c.profileAnswers ? ok(QJsonObject{{"user", QJsonObject{{"locale", "fr_FR"}, {"role", "support"}}}})
                                    : FakeResponse::json(QJsonObject{{"success", false}, {"error", "Profil indisponible"}}, 500));
        PlatformSettingsScreen page([](PlatformSection) {});
        page.resize(1000, 700);
        page.show();
        // The hub's tiles join the page with its first good load.
        const auto shown = [&page](const char* name) {
            auto* w = page.findChild<QWidget*>(QLatin1String(name));
            return w && w->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading() && !page.hub()->isLoading(), 5000);
        EXPECT_EQ(shown("platformSettingsError"), c.error);
        EXPECT_EQ(shown("platformSettingsPreferences"), !c.error);
        if (!c.error) {
            EXPECT_EQ(page.hub()->figures().value(0).value, "0") << "a failed overview counts nothing";
            continue;
        }
        // Both reads failed, with different messages; the configuration's is the one displayed.
        EXPECT_EQ(page.hub()->errorText(), "Base en panne");
        configDown = false;
        // The profile still fails on this retry. The configuration alone is enough to bring the
        // hub back, now with its total of 4.
        QTest::mouseClick(page.findChild<QWidget*>("platformSettingsRetry"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown("platformSettingsPreferences"), 5000);
        EXPECT_EQ(page.hub()->figures().value(0).value, "4");
    }
}

// A group saved from its card reloads the hub, and only then says so.
TEST_F(ConsoleConfigWidgets, AGroupSavedFromTheHubIsToldOnceTheCountsAreReloaded) {
    // The save flips this flag, and the read handler answers by it: total 5 and mail 1 before, 9
    // and 3 after. Seeing 9 or 3 therefore proves that a read took place after the save.
    bool saved = false;
    backend.on("GET", "/api/platform-config.php", [&](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"stats", QJsonObject{{"total", saved ? 9 : 5}, {"by_group", QJsonObject{{"mail", saved ? 3 : 1}}}}},
                                 {"items", QJsonArray{QJsonObject{{"config_key", "a"}, {"config_value_display", "0"}}}}}}});
    });
    backend.on("GET", "/api/platform-profile.php", ok(QJsonObject{{"user", QJsonObject{{"locale", "fr_FR"}}}}));
    backend.on("POST", "/api/platform-config.php", [&](const RecordedRequest&) {
        saved = true;
        return FakeResponse::json(QJsonObject{{"success", true}});
    });
    QWidget window;
    window.resize(1000, 700);
    // The window owns the page, and the sheet's widgets are searched from the window rather than
    // from the page. No layout is set, so the page is sized by hand.
    auto* page = new PlatformSettingsScreen([](PlatformSection) {}, &window);
    page->resize(window.size());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->hub()->hasRecord(), 5000);
    auto* groups = page->findChild<CardColumn*>("platformSettingsGroupsLeft");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->cardAt(0).status.label, "1 clés");
    clickRow(groups, 0);
    QLineEdit* a = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((a = window.findChild<QLineEdit*>("configGroup_a")) != nullptr, 5000);
    a->setText("1");
    emit a->textEdited("1");
    window.findChild<QPushButton*>("configGroupSubmit")->click();
    // The sheet tells its own save first; the hub's word follows its reload.
    const auto snackText = [page] {
        // No snack bar yields an empty string, so polling can begin before the first one appears.
        auto* snack = CorvantaSnackBar::current(page);
        return snack ? snack->text() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(snackText(), QString("Paramètres enregistrés"), 5000);
    // Read at once, without polling: if the message came before the reload, the old total of 5
    // would still be here.
    EXPECT_EQ(page->hub()->figures().value(0).value, "9") << "told after the reload, not before";
    EXPECT_EQ(groups->cardAt(0).status.label, "3 clés");
}

TEST_F(ConsoleConfigWidgets, TheSettingsHubAtBothSizes) {
    backend.on("GET", "/api/platform-config.php",
               ok(QJsonObject{{"stats", QJsonObject{{"total", 14}, {"env_overrides", 2}, {"by_group", QJsonObject{{"mail", 6}, {"branding", 3}}}}},
                              {"groups", QJsonArray{}}, {"env_notice", "Les variables SMTP viennent du fichier .env."}}));
    backend.on("GET", "/api/platform-profile.php",
               ok(QJsonObject{{"user", QJsonObject{{"locale", "fr_FR"}, {"email", "admin@corvanta.test"}, {"role", "super_admin"}}}}));
    PlatformSettingsScreen page([](PlatformSection) {});
    // The same page is resized instead of rebuilt, so the second pass also checks that a live hub
    // adapts to the smaller window.
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        page.resize(size);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 5000);
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        saveScreenshot(&page, QStringLiteral("console_settings_%1").arg(size.width()));
    }
    // The catalogue tile opens the catalogue in place; its back arrow returns to the hub without a reload.
    const int reads = backend.countOf("/api/platform-profile.php");
    clickRow(page.findChild<CardColumn*>("platformSettingsCatalogTile"), 0);
    ASSERT_TRUE(page.showsCatalog());
    EXPECT_EQ(page.findChild<CorvantaText*>("platformSettingsCatalogTitle")->text(), "Catalogue des paramètres");
    QTRY_VERIFY_WITH_TIMEOUT(page.findChild<PlatformConfigScreen*>() != nullptr, 5000);
    saveScreenshot(&page, "console_settings_catalog_800");
    QTest::mouseClick(page.findChild<QWidget*>("platformSettingsCatalogBack"), Qt::LeftButton);
    EXPECT_FALSE(page.showsCatalog());
    EXPECT_TRUE(page.findChild<QWidget*>("platformSettingsPreferences")->isVisible());
    EXPECT_EQ(backend.countOf("/api/platform-profile.php"), reads) << "neither switch reloads the hub";
}

TEST_F(ConsoleConfigWidgets, AFailedLanguageSavePutsThePreviousLanguageBack) {
    backend.on("GET", "/api/platform-config.php", ok(QJsonObject{{"stats", QJsonObject{{"total", 1}}}}));
    backend.on("GET", "/api/platform-profile.php", ok(QJsonObject{{"user", QJsonObject{{"locale", "fr_FR"}}}}));
    // The save is refused, which is what triggers the return to French further down.
    backend.on("POST", "/api/platform-profile.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Refusé"}}, 500));
    PlatformSettingsScreen page([](PlatformSection) {});
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 5000);
    page.applyPickedLocale("en_US");
    // The new language applies at once, before the server has answered.
    EXPECT_EQ(LocaleController::instance().apiLocaleCode(), "en_US");
    // While the profile saves, the spinner stands in for the language's code and the tile takes no tap.
    auto* preferences = page.findChild<CardColumn*>("platformSettingsPreferences");
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(page.isSavingLocale());
    EXPECT_TRUE(page.findChild<QWidget*>("platformSettingsLocaleBusy")->isVisible());
    EXPECT_EQ(preferences->cardAt(0).trailing, "");
    // Tries to open the language sheet during the save; neither a modal window nor a language tile
    // may result.
    clickRow(preferences, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(page.window()->findChild<QWidget*>("localeTile_fr_FR"), nullptr) << "no language sheet while saving";
    // Once the refusal arrives, the previous locale returns, the spinner goes and the tile shows
    // its code again.
    QTRY_COMPARE_WITH_TIMEOUT(LocaleController::instance().apiLocaleCode(), QString("fr_FR"), 5000);
    EXPECT_FALSE(page.findChild<QWidget*>("platformSettingsLocaleBusy")->isVisible());
    EXPECT_EQ(preferences->cardAt(0).trailing, "FR");
    const auto posts = requests(backend, "POST");
    // One POST in total: putting the old language back is a local step and sends no second save.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].json(), (QJsonObject{{"action", "update_profile"}, {"locale", "en_US"}}));
}

} // namespace

// Stands outside the unnamed namespace but can still use the fixture, whose name stays visible for
// the rest of this translation unit.
TEST_F(ConsoleConfigWidgets, TheHeroNewKeyButtonIsReadable) {
    backend.on("GET", "/api/platform-config.php", ok(page(QJsonArray{QJsonObject{{"id", 1}, {"config_key", "mail_host"}}})));
    PlatformConfigScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    auto* create = screen.findChild<QPushButton*>("platformConfigCreate");
    ASSERT_NE(create, nullptr);
    // The button must really be on screen before its colours are measured against white.
    QTRY_VERIFY_WITH_TIMEOUT(create->isVisible(), 5000);
    EXPECT_GT(contrastShareAcross(create, Qt::white), 0.5);
    saveScreenshot(screen.findChild<QWidget*>("platformConfigHero"), "console_config_hero");
}

TEST_F(ConsoleConfigWidgets, TheSmtpSheetScrollsItsFieldsWholeAndKeepsSaveInViewAtBothSizes) {
    QJsonArray items;
    // Ten fields make the sheet long enough to put its scrolling to the test. The first and last
    // keys are looked up by name below, so keep those two in place when changing the list.
    for (const char* key : {"mail_mailer", "mail_host", "mail_port", "mail_username", "mail_encryption", "mail_from_address",
                            "mail_from_name", "mail_reply_to", "mail_timeout", "mail_bcc"})
        items.append(QJsonObject{{"config_key", key}, {"description", QString::fromLatin1(key)}, {"config_value_display", "x"}});
    backend.on("GET", "/api/platform-config.php", ok(QJsonObject{{"items", items}}));
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        // A new host for each size makes the sheet lay itself out from scratch, and leaving the
        // loop body destroys it before the next pass.
        QWidget host;
        host.resize(size);
        host.show();
        ConfigGroupSheet::open(&host, "mail", "Email / SMTP", [](std::optional<bool>) {});
        QLineEdit* first = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((first = host.window()->findChild<QLineEdit*>("configGroup_mail_mailer")) != nullptr, 5000);
        QApplication::processEvents();
        auto* save = host.window()->findChild<QPushButton*>("configGroupSubmit");
        ASSERT_NE(save, nullptr);
        auto* last = host.window()->findChild<QLineEdit*>("configGroup_mail_bcc");
        ASSERT_NE(last, nullptr);
        // A field lower than its size hint has been squeezed to fit, when the body should scroll
        // instead.
        for (QLineEdit* field : {first, last})
            EXPECT_GE(field->height(), field->sizeHint().height()) << "fields keep their height at " << size.width();
        // The sheet takes the height of the fields that arrived, up to the window.
        const auto saveInView = [&] {
            // Maps the button into the host's coordinates and requires its whole rectangle to be
            // inside, so a partly cut button fails.
            return save->isVisible() && host.rect().contains(QRect(save->mapTo(&host, QPoint(0, 0)), save->size()));
        };
        SCOPED_TRACE(size.width());
        QTRY_VERIFY_WITH_TIMEOUT(saveInView(), 3000);
        auto* body = host.window()->findChild<QScrollArea*>("configGroupBody");
        ASSERT_NE(body, nullptr);
        // Keeps the scroll area from collapsing to a sliver: with fields 30 pixels high, at least
        // 120 pixels of the body must show.
        QTRY_VERIFY_WITH_TIMEOUT(body->viewport()->height() >= 4 * first->height(), 3000);
        EXPECT_TRUE(reachable(last, &host)) << "the last field scrolls into view";
        saveScreenshot(&host, QStringLiteral("console_smtp_sheet_%1").arg(size.width()));
    }
}

TEST_F(ConsoleConfigWidgets, TheSmtpEncryptionIsAChoiceTheWheelLeavesAndSaveSendsWhatWasChosen) {
    QJsonArray items;
    for (const char* key : {"mail_host", "mail_encryption"})
        items.append(QJsonObject{{"config_key", key}, {"description", QString::fromLatin1(key)},
                                 {"config_value_display", QString::fromLatin1(key) == u"mail_encryption" ? "ssl" : "smtp.test"}});
    backend.on("GET", "/api/platform-config.php", ok(QJsonObject{{"items", items}}));
    backend.on("POST", "/api/platform-config.php", FakeResponse::json(QJsonObject{{"success", true}}));
    QWidget host;
    host.resize(800, 600);
    host.show();
    ConfigGroupSheet::open(&host, "mail", "Email / SMTP", [](std::optional<bool>) {});
    CorvantaSelectFieldBase* encryption = nullptr;
    // Looking the field up by the select type also proves that this key is not shown as a plain
    // line edit.
    QTRY_VERIFY_WITH_TIMEOUT((encryption = host.window()->findChild<CorvantaSelectFieldBase*>("configGroup_mail_encryption")) != nullptr, 5000);
    QApplication::processEvents();
    EXPECT_EQ(encryption->shownText(), "SSL (465)");
    // Turns the wheel both ways, because a choice at one end of the list would stay put in one
    // direction even if the wheel were active.
    for (int notches : {-1, 1, -1}) wheelTurn(encryption->box(), notches);
    EXPECT_EQ(encryption->shownText(), "SSL (465)") << "the wheel changes no choice";

    QTest::mouseClick(encryption->box(), Qt::LeftButton);
    QWidget* tls = nullptr;
    // The option appears after the click opens the list, so the poll waits for it to exist and
    // then to be visible before it is clicked.
    QTRY_VERIFY_WITH_TIMEOUT((tls = host.window()->findChild<QWidget*>("selectOption0")) && tls->isVisible(), 5000);
    QTest::mouseClick(tls, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(encryption->shownText(), QString("TLS (587)"), 5000);
    auto* save = host.window()->findChild<QPushButton*>("configGroupSubmit");
    ASSERT_NE(save, nullptr);
    save->click();
    QTRY_COMPARE_WITH_TIMEOUT(requests(backend, "POST").size(), 1, 5000);
    // The label "TLS (587)" is for display; the save must carry the stored code "tls".
    EXPECT_EQ(requests(backend, "POST")[0].json().value("values").toObject().value("mail_encryption").toString(), "tls");
}
