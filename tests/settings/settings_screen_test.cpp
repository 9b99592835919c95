/*
 * Follows the settings page from load to save: a test opens it with a sample or altered answer,
 * edits through the widgets, presses a save and compares the JSON posted, the status text and the
 * values the client then holds. Requests and their outcomes arrive in later event loop turns, so
 * tests wait for the number of posts or the status before they read on. LocaleController,
 * ApiService, the receipt and hardware caches, KitImagePicker and ScreenRegistry are shared state
 * that outlives a single page. Several tests also save screenshots at fixed window sizes.
 */
#include "settings_fixture.h"

#include "app/kit/chip.h"
#include "app/kit/picture.h"
#include "app/kit/tab_bar.h"
#include "app/navigation/app_shell.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_service.h"
#include "services/api/pos_api.h"
#include "services/printing/receipt_settings_cache.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Each change replaces a whole entry of data rather than merging into it: a tax_settings given
// with two keys loses the three others of the sample. value() and toObject() return copies, so
// data has to be inserted back into the answer.
QJsonObject settingsWith(std::initializer_list<QPair<QString, QJsonValue>> changes) {
    QJsonObject answer = sampleSettings();
    QJsonObject data = answer.value("data").toObject();
    for (const auto& [k, v] : changes) data.insert(k, v);
    answer.insert("data", data);
    return answer;
}

// begin() and end() must come from one list, so the keys are held in a local; two calls of keys()
// would give iterators of two different lists. A set compares without regard to order.
QSet<QString> settingsKeysOf(const QJsonObject& o) {
    const QStringList keys = o.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

} // namespace

using SettingsScreenTest = SettingsFixture;

// The right counts when the backend sends the JSON boolean true. The number 1 and the string
// "true" both leave seven tabs, so a loosely typed answer does not open the security tab.
TEST_F(SettingsScreenTest, SecurityTabOnlyForTheRightGivenAsTrue) {
    for (const auto& [flag, tabs] : QList<QPair<QJsonValue, int>>{{QJsonValue(1), 7}, {QJsonValue(true), 8}, {QJsonValue("true"), 7}}) {
        SCOPED_TRACE(tabs);
        SettingsScreen* s = openSettings(settingsWith({{"can_manage_security", flag}}));
        ASSERT_TRUE(s->hasRecord());
        EXPECT_EQ(s->tabCount(), tabs);
        EXPECT_EQ(find<QPushButton>("settingsTab_7") != nullptr, tabs == 8);
        nav.reset();
        settle();
    }
}

TEST_F(SettingsScreenTest, AReloadWithoutTheRightLeavesTheSecurityTabForTheReceipt) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::security);
    // Registering the path again replaces the answer given to openSettings, so the refresh reads
    // settings without the right while the security tab is the chosen one.
    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(settingsWith({{"can_manage_security", false}})));
    auto* refresh = find<QToolButton>("settingsAction_refresh");
    ASSERT_TRUE(refresh);
    refresh->click();
    // The chosen tab ceases to exist once the count drops from 8 to 7. The page must then move to
    // a tab it still has, and both the selected number and the panel built are checked.
    QTRY_COMPARE(s->tabCount(), 7);
    QTRY_COMPARE(s->selectedTab(), int(SettingsScreen::receipt));
    EXPECT_TRUE(find<QWidget>("settingsReceipt"));
    EXPECT_FALSE(find<QWidget>("settingsTab_7"));
}

TEST_F(SettingsScreenTest, ApplyingTheSettingsRefreshesTheClient) {
    // A symbol that differs from the answer's makes sure the check below sees a value written by
    // this load.
    ApiService::instance().currencySymbol = "$";
    // The answer uses loose forms that the page has to normalise: locale "en" becomes en_US for
    // the page and en for the controller, and country_id "12" becomes the number 12 in the
    // payload.
    SettingsScreen* s = openSettings(settingsWith({{"locale", "en"}, {"country_id", "12"}, {"currency_symbol", "₺"}}));
    ASSERT_TRUE(s->hasRecord());
    EXPECT_EQ(s->locale(), "en_US");
    EXPECT_EQ(LocaleController::instance().languageCode(), "en");
    EXPECT_EQ(s->buildPayload().value("country_id").toInt(), 12);
    EXPECT_EQ(ApiService::instance().currencySymbol, "₺");
    EXPECT_EQ(ApiService::instance().enterpriseName, "Boutique Lumière");
    ASSERT_TRUE(cachedReceiptSettings());
    EXPECT_EQ(cachedReceiptSettings()->footerMessage, "Merci");
    ASSERT_TRUE(PosApi::cachedPosHardwareSettings());
    EXPECT_TRUE(PosApi::cachedPosHardwareSettings()->cashDrawer.enabled);
    nav.reset();
    settle();

    // A string that is not a whole number gives null instead of being cut to 12, which is a real
    // entry of the sample's countries.
    s = openSettings(settingsWith({{"country_id", "12.5"}}));
    EXPECT_TRUE(s->buildPayload().value("country_id").isNull());
}

TEST_F(SettingsScreenTest, MalformedOrFailedLoadShowsTheErrorWithRetry) {
    // One section of the wrong type, an array where the sample has an object, makes the whole load
    // fail: the page keeps no record and hides the save bar, so half-read settings are not offered
    // for saving.
    SettingsScreen* s = openSettings(settingsWith({{"receipt_settings", QJsonArray{1, 2}}}));
    EXPECT_FALSE(s->hasRecord());
    auto* text = find<CorvantaText>("settingsErrorText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Impossible de charger les paramètres.");
    EXPECT_FALSE(find<QWidget>("settingsSaveBar")->isVisible());

    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(sampleSettings()));
    press("settingsRetry");
    QTRY_VERIFY(s->hasRecord());
    EXPECT_TRUE(find<QWidget>("settingsSaveBar")->isVisible());
}

TEST_F(SettingsScreenTest, CommonSavePostsTheFifteenFields) {
    SettingsScreen* s = openSettings();
    // The answer carries no settings, just success and a message. What the page and ApiService
    // show after the save therefore comes from the payload that was sent, and the status is the
    // page's own text, not "ok".
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk({{"message", "ok"}})));
    // The spaces around the name are trimmed on the way out, and the field itself is rewritten
    // with the trimmed name once the save succeeds.
    type("settings_name", "  Boutique Soleil ");
    press("settingsSave");
    QTRY_COMPARE(posts().size(), 1);
    const QJsonObject body = posts().first().json();
    EXPECT_EQ(settingsKeysOf(body), (QSet<QString>{"name", "legal_name", "email", "phone", "address", "city", "postal_code", "country_id",
                                                    "tax_number", "registration_number", "website", "timezone", "locale",
                                                    "default_currency_id", "sector"}));
    EXPECT_EQ(body.value("name").toString(), "Boutique Soleil");
    // The sample has an empty phone and a null registration number, and both leave as null; the
    // country goes from the string "1" to the number 1.
    EXPECT_TRUE(body.value("phone").isNull()) << "an empty phone goes as null";
    EXPECT_TRUE(body.value("registration_number").isNull());
    EXPECT_EQ(body.value("country_id").toInt(), 1);
    QTRY_VERIFY(!s->isSaving());
    EXPECT_EQ(s->statusMessage(), "Paramètres enregistrés");
    EXPECT_TRUE(s->statusSuccess());
    EXPECT_EQ(find<QLineEdit>("settings_name")->text(), "Boutique Soleil") << "the page shows what was saved";
    EXPECT_EQ(ApiService::instance().enterpriseName, "Boutique Soleil");

    // A new logo goes once, with the next save.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // Replaces the image picker with one that answers at once with this PNG. It captures the bytes
    // by value, and since the replacement is not tied to the page, it is taken away again at the
    // end of the test.
    KitImagePicker::setForTesting([png](QWidget*, KitImagePicker::Done done) { done(KitImagePicker::Outcome::picked, {png, "image/png"}); });
    press("settingsLogoChoose");
    QTRY_VERIFY(s->pendingLogo().has_value());
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk({{"logo_url", "storage/uploads/e1/logo-x.png"}})));
    press("settingsSave");
    QTRY_COMPARE(posts().size(), 2);
    // The image travels as a data URL inside the JSON. On success the pending logo is dropped, so
    // the following save does not send it again, and logo_url is taken from the answer, since the
    // backend names the stored file.
    EXPECT_TRUE(posts().last().json().value("logo_base64").toString().startsWith("data:image/png;base64,"));
    QTRY_VERIFY(!s->pendingLogo().has_value());
    EXPECT_EQ(s->settingsInUse()->settings.value("logo_url").toString(), "storage/uploads/e1/logo-x.png");
    KitImagePicker::setForTesting({});
}

TEST_F(SettingsScreenTest, CommonSaveRefusalsAndWarnings) {
    SettingsScreen* s = openSettings();
    // Three spaces are empty once trimmed. The page refuses them itself, before a request is made,
    // so no answer is registered for this step.
    type("settings_name", "   ");
    press("settingsSave");
    settle();
    EXPECT_EQ(s->statusMessage(), "Ce champ est requis");
    EXPECT_TRUE(posts().isEmpty());

    type("settings_name", "Lumière 2");
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Secteur inconnu"}}));
    press("settingsSave");
    QTRY_VERIFY(!s->isSaving() && s->statusMessage());
    EXPECT_EQ(s->statusMessage(), "Secteur inconnu");
    EXPECT_FALSE(s->statusSuccess());
    EXPECT_EQ(find<QLineEdit>("settings_name")->text(), "Lumière 2") << "the edits stay";
    EXPECT_EQ(statusText("settingsStatus"), "Secteur inconnu");

    // A warning still counts as success, so the status keeps its success flag while the text puts
    // "Enregistré — " before the backend's words.
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk({{"warning", "logo ignoré"}})));
    press("settingsSave");
    QTRY_COMPARE(s->statusMessage(), std::optional<QString>("Enregistré — logo ignoré"));
    EXPECT_TRUE(s->statusSuccess());
}

TEST_F(SettingsScreenTest, LanguageChangePostsOnlyTheLanguageAndKeepsEdits) {
    SettingsScreen* s = openSettings();
    // An unsaved name is left in the general panel to see that a language change neither posts nor
    // loses it.
    type("settings_name", "Nom pas encore enregistré");
    openTab(s, SettingsScreen::preferences);
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    // The label is looked up by code instead of being written here, so rewording the option does
    // not break the test; the check below stops it if en_US is no longer offered.
    QString english;
    for (const UiLocaleOption& o : LocaleController::options())
        if (o.code == "en_US") english = o.label;
    ASSERT_FALSE(english.isEmpty());
    pick("settings_locale", english);
    // The body holds the locale alone. A full payload here would have stored the half-finished
    // name as well.
    QTRY_COMPARE(posts().size(), 1);
    EXPECT_EQ(posts().first().json(), (QJsonObject{{"locale", "en_US"}}));
    EXPECT_EQ(LocaleController::instance().languageCode(), "en") << "the interface switches before the answer";
    switchLanguage("en_US");
    settle();
    // The record in use takes the new locale once the save is through, and buildPayload() then
    // carries en_US, so a later common save does not put the old language back.
    QTRY_VERIFY(s->settingsInUse()->settings.value("locale").toString() == "en_US");
    openTab(s, SettingsScreen::general);
    EXPECT_EQ(find<QLineEdit>("settings_name")->text(), "Nom pas encore enregistré");
    EXPECT_EQ(s->buildPayload().value("locale").toString(), "en_US");
}

TEST_F(SettingsScreenTest, SecuritySwitchPostsTheWholePolicyAndRevertsOnRefusal) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::security);
    EXPECT_FALSE(find<QWidget>("settingsSaveBar")->isVisible()) << "the security panel saves by itself";
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    // Flipping one switch sends all six entries of the policy, with mfa_available turned to false
    // and the five others as in the sample.
    flip("settingsPolicy_mfa_available");
    QTRY_COMPARE(posts().size(), 1);
    const QJsonObject policy = posts().first().json().value("security_policy").toObject();
    EXPECT_EQ(policy, (QJsonObject{{"login_otp_required", true}, {"email_change_otp_required", true}, {"password_change_otp_required", false},
                                   {"login_alert_email", true}, {"mfa_available", false}, {"mfa_required", false}}));
    QTRY_COMPARE(s->statusMessage(), std::optional<QString>("MFA disponible appliqué"));
    EXPECT_FALSE(find<QCheckBox>("settingsPolicy_mfa_required")->isEnabled()) << "required only when available";

    // The switch has moved before the refusal comes, so the page has to put back both its own
    // policy and the checkbox. The reason appears on the status line and in the snack bar.
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Interdit"}}));
    flip("settingsPolicy_login_otp_required");
    QTRY_COMPARE(posts().size(), 2);
    QTRY_COMPARE(s->statusMessage(), std::optional<QString>("Interdit"));
    EXPECT_TRUE(s->securityPolicy().loginOtpRequired) << "the switch goes back";
    EXPECT_TRUE(find<QCheckBox>("settingsPolicy_login_otp_required")->isChecked());
    auto* snack = CorvantaSnackBar::current(s);
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->text(), "Interdit");
}

// Security, hardware and general settings save through separate requests over one loaded record.
// Each success has to be kept by the page, or the later common save could bring back
// login_otp_required true and pin 2 from the first load, on the page or in the drawer cache.
TEST_F(SettingsScreenTest, DedicatedSavesSurviveALaterCommonSave) {
    SettingsScreen* s = openSettings();
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    openTab(s, SettingsScreen::security);
    flip("settingsPolicy_login_otp_required");
    QTRY_COMPARE(posts().size(), 1);
    openTab(s, SettingsScreen::hardware);
    pick("settingsHw_drawer_pin", "Broche 5");
    press("settingsHwSave");
    // The post count shows that the request left, the status that its answer was applied. Changing
    // tab after the second check keeps the saves from overlapping.
    QTRY_COMPARE(posts().size(), 2);
    QTRY_VERIFY(s->statusMessage() == std::optional<QString>("Matériel POS enregistré"));
    openTab(s, SettingsScreen::general);
    EXPECT_EQ(statusText("settingsStatus"), "Matériel POS enregistré") << "the last word stays across tabs";
    press("settingsSave");
    QTRY_COMPARE(posts().size(), 3);
    QTRY_VERIFY(s->statusMessage() == std::optional<QString>("Paramètres enregistrés"));
    EXPECT_FALSE(s->securityPolicy().loginOtpRequired);
    EXPECT_EQ(s->hardwareSettings().cashDrawer.drawerPin, 5);
    ASSERT_TRUE(PosApi::cachedPosHardwareSettings());
    EXPECT_EQ(PosApi::cachedPosHardwareSettings()->cashDrawer.drawerPin, 5) << "the drawer cache is not set back";
}

// The backend words its notices in French; after a language switch the status
// line reads in the new language, as the rest of the page does.
TEST_F(SettingsScreenTest, TheStatusLineFollowsALanguageSwitch) {
    struct Case {
        int tab;
        const char* button;
        const char* notice;  // as the backend words it
        const char* english; // the page's own text after the switch
    };
    // The tax notice differs from the page's own "Paramètres fiscaux enregistrés", so the first
    // row also shows that this panel displays the backend's message when it gets one.
    const Case cases[] = {{SettingsScreen::tax, "settingsTaxSave", "Paramètres de taxe enregistrés", "Tax settings saved"},
                          {SettingsScreen::hardware, "settingsHwSave", "Matériel POS enregistré", "POS hardware saved"},
                          {SettingsScreen::general, "settingsSave", "Paramètres enregistrés", "Settings saved"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The round before ended in English, and the page has to start in French again.
        LocaleController::instance().setFromApiCode("fr_FR", false);
        SettingsScreen* s = openSettings();
        openTab(s, c.tab);
        backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk({{"message", c.notice}})));
        press(c.button);
        QTRY_VERIFY(s->statusMessage() == std::optional<QString>(c.notice));
        openTab(s, SettingsScreen::preferences);
        s->changeLocale("en");
        // The answer brings no English text, so the page has to supply its own. The result is read
        // twice, from the page's state and from the widget that draws it.
        QTRY_COMPARE(s->statusMessage(), std::optional<QString>(c.english));
        QTRY_COMPARE(statusText("settingsStatus"), QString(c.english));
        nav.reset();
        settle();
    }
}

// The company name and the e-mail are marked required; no other field of the general panel is.
TEST_F(SettingsScreenTest, OnlyTheNameAndTheEmailAreMarkedRequired) {
    openSettings();
    QStringList marked;
    // Looks for the stars by the Required suffix of their names rather than by a fixed list, so a
    // star added to another field makes the comparison fail. The names are sorted because
    // findChildren follows the widget tree.
    for (auto* star : nav->findChildren<CorvantaText*>())
        if (star->isVisible() && star->objectName().endsWith(u"Required")) {
            EXPECT_EQ(star->text(), " *");
            marked << star->objectName();
        }
    marked.sort();
    EXPECT_EQ(marked, (QStringList{"settings_emailRequired", "settings_nameRequired"}));
}

TEST_F(SettingsScreenTest, TaxRateSheetSendsTheRateOrNothing) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::tax);
    // One value above 100, one below 0 and one that is no number. The sheet refuses each of them
    // before posting.
    const QList<const char*> refused = {"100.01", "-1", "abc"};
    for (const char* bad : refused) {
        SCOPED_TRACE(bad);
        press("settingsTaxAddRate");
        QTRY_VERIFY(find<QLineEdit>("taxRate_name"));
        type("taxRate_name", "Réduit");
        type("taxRate_rate", bad);
        press("taxRateSubmit");
        settle();
        QTRY_COMPARE(statusText("taxRateError"), QString("Échec"));
        EXPECT_TRUE(posts().isEmpty());
        // A refused sheet stays open, so it is closed here. Waiting until its field is gone keeps
        // the next round from typing into the old sheet.
        CorvantaModalRoute::topmost(nav.get())->closeWithoutValue();
        QTRY_VERIFY(!find<QLineEdit>("taxRate_name"));
    }
    backend.on("POST", "/api/parametres-entreprise.php",
               FakeResponse::json(settingsOk({{"tax_rates", QJsonArray{QJsonObject{{"id", 7}, {"name", "TVA 20 %"}, {"rate", 20}, {"is_custom", true}},
                                                                       QJsonObject{{"id", 11}, {"name", "Réduit"}, {"rate", 12.5}, {"is_custom", true}}}},
                                              {"tax_rate", QJsonObject{{"id", 11}, {"is_default", false}}}})));
    press("settingsTaxAddRate");
    QTRY_VERIFY(find<QLineEdit>("taxRate_name"));
    type("taxRate_name", "Réduit");
    // Spaces are trimmed and the decimal comma is read as a point: " 12,5 " is posted as the
    // number 12.5.
    type("taxRate_rate", " 12,5 ");
    press("taxRateSubmit");
    QTRY_COMPARE(posts().size(), 1);
    EXPECT_EQ(posts().first().json(), (QJsonObject{{"tax_rate_action", QJsonObject{{"action", "create"}, {"name", "Réduit"}, {"rate", 12.5},
                                                                                    {"type", "vat"}, {"is_default", false}}}}));
    QTRY_VERIFY(rowTitles(find<QListView>("settingsTaxRates")).contains("Réduit"));
    EXPECT_FALSE(find<QLineEdit>("taxRate_name")) << "the sheet closed on the answer";
}

TEST_F(SettingsScreenTest, TaxSaveSendsShopOverridesAndDeletingTheDefaultClearsIt) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::tax);
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    press("settingsTaxSave");
    QTRY_COMPARE(posts().size(), 1);
    QJsonObject tax = posts().first().json().value("tax_settings").toObject();
    EXPECT_EQ(tax.value("default_tax_rate_id").toInt(), 7);
    // Both shops are sent although neither was changed, and a shop without its own rate keeps an
    // explicit null instead of leaving the key out.
    EXPECT_EQ(tax.value("shop_overrides").toArray(),
              (QJsonArray{QJsonObject{{"shop_id", 1}, {"enabled", true}, {"default_tax_rate_id", QJsonValue::Null}},
                          QJsonObject{{"shop_id", 2}, {"enabled", true}, {"default_tax_rate_id", 8}}}));
    QTRY_COMPARE(s->statusMessage(), std::optional<QString>("Paramètres fiscaux enregistrés"));
    EXPECT_EQ(statusText("settingsPanelStatus"), "Paramètres fiscaux enregistrés") << "the panel shows its own outcome";

    // VAT off: the default list is off rather than ignoring a choice.
    flip("settingsTax_enabled");
    EXPECT_FALSE(find<QWidget>("settingsTax_default_tax_rate_id")->isEnabled());
    flip("settingsTax_enabled");
    EXPECT_TRUE(find<QWidget>("settingsTax_default_tax_rate_id")->isEnabled());

    backend.on("POST", "/api/parametres-entreprise.php",
               FakeResponse::json(settingsOk({{"tax_rates", QJsonArray{QJsonObject{{"id", 8}, {"name", "TVA 10 %"}, {"rate", 10}, {"is_custom", true}}}}})));
    // The sample has three rates but the list has two rows: rate 9 carries neither is_custom nor
    // an enterprise source. Row 0 is therefore rate 7, which is also the default.
    ASSERT_EQ(rowTitles(find<QListView>("settingsTaxRates")), (QStringList{"TVA 20 %", "TVA 10 %"})) << "the custom rates only";
    ASSERT_TRUE(clickRowAction(find<QListView>("settingsTaxRates"), 0, "delete"));
    QTRY_VERIFY(find<QPushButton>("confirmButton"));
    press("confirmButton");
    QTRY_COMPARE(posts().size(), 2);
    EXPECT_EQ(posts().last().json(), (QJsonObject{{"tax_rate_action", QJsonObject{{"action", "delete"}, {"id", 7}}}}));
    QTRY_COMPARE(rowTitles(find<QListView>("settingsTaxRates")), QStringList{"TVA 10 %"});
    // Rate 7 is gone from the answer's list, so the default that pointed to it is emptied, and the
    // next save sends null instead of an id that no longer exists.
    EXPECT_FALSE(s->taxSettings().defaultTaxRateId);
    press("settingsTaxSave");
    QTRY_COMPARE(posts().size(), 3);
    EXPECT_TRUE(posts().last().json().value("tax_settings").toObject().value("default_tax_rate_id").isNull());
}

// The panel's choices belong to the page: a rate added meanwhile rebuilds the
// panel, and what was chosen before is still what the save sends.
TEST_F(SettingsScreenTest, TaxChoicesSurviveARateAddedBeforeTheSave) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::tax);
    EXPECT_EQ(find<QWidget>("settingsTaxHeading_shop_1") != nullptr, true) << "two shops: a choice each";
    // The label is built from name, rate and origin: rate 9 is not custom, hence the "référentiel"
    // ending.
    pick("settingsTax_shop_1", "Référence (5.5 %) · référentiel");
    // This entry names no rate of the list and is saved as null.
    pick("settingsTax_default_tax_rate_id", "Taux par défaut du pays");
    flip("settingsTax_prices_include_tax");
    // Rate 8 is missing from this answer although shop 2 refers to it. The save must still send 8
    // for that shop, because its choice was not touched.
    backend.on("POST", "/api/parametres-entreprise.php",
               FakeResponse::json(settingsOk({{"tax_rates", QJsonArray{QJsonObject{{"id", 7}, {"name", "TVA 20 %"}, {"rate", 20}, {"is_custom", true}},
                                                                       QJsonObject{{"id", 9}, {"name", "Référence"}, {"rate", 5.5}},
                                                                       QJsonObject{{"id", 12}, {"name", "Export"}, {"rate", 0}, {"is_custom", true}}}},
                                              {"tax_rate", QJsonObject{{"id", 12}, {"is_default", false}}}})));
    press("settingsTaxAddRate");
    QTRY_VERIFY(find<QLineEdit>("taxRate_name"));
    type("taxRate_name", "Export");
    type("taxRate_rate", "0");
    press("taxRateSubmit");
    QTRY_VERIFY(rowTitles(find<QListView>("settingsTaxRates")).contains("Export"));
    EXPECT_FALSE(find<QCheckBox>("settingsTax_prices_include_tax")->isChecked()) << "the rebuilt panel shows the choice";
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    press("settingsTaxSave");
    // Two posts are expected: the rate created in the sheet, then the panel's save. The overrides
    // keep the order of shops_tax, so first() is shop 1 with the picked rate 9 and last() is shop
    // 2.
    QTRY_COMPARE(posts().size(), 2);
    const QJsonObject tax = posts().last().json().value("tax_settings").toObject();
    EXPECT_TRUE(tax.value("default_tax_rate_id").isNull());
    EXPECT_FALSE(tax.value("prices_include_tax").toBool());
    EXPECT_EQ(tax.value("shop_overrides").toArray().first().toObject().value("default_tax_rate_id").toInt(), 9);
    EXPECT_EQ(tax.value("shop_overrides").toArray().last().toObject().value("default_tax_rate_id").toInt(), 8) << "untouched";
}

// A stored id the list does not offer shows as the first entry and is sent back unchanged.
TEST_F(SettingsScreenTest, TaxKeepsAnUnlistedDefaultRate) {
    // 42 is not among the sample's rates 7, 8 and 9. Sending null or the first listed rate instead
    // would change a stored setting that the user left alone.
    SettingsScreen* s = openSettings(settingsWith({{"tax_settings", QJsonObject{{"enabled", true}, {"default_tax_rate_id", 42}}}}));
    openTab(s, SettingsScreen::tax);
    auto* field = find<CorvantaSelectFieldBase>("settingsTax_default_tax_rate_id");
    ASSERT_TRUE(field);
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    press("settingsTaxSave");
    QTRY_COMPARE(posts().size(), 1);
    EXPECT_EQ(posts().first().json().value("tax_settings").toObject().value("default_tax_rate_id").toInt(), 42);
}

TEST_F(SettingsScreenTest, TaxSaveWithoutShopsHasNoOverrides) {
    SettingsScreen* s = openSettings(settingsWith({{"shops_tax", QJsonArray{}}}));
    openTab(s, SettingsScreen::tax);
    // The refusal comes without an error text, and the page must still show some message. With no
    // shops the overrides key is left out altogether, not sent as an empty array.
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(QJsonObject{{"success", false}}));
    press("settingsTaxSave");
    QTRY_COMPARE(posts().size(), 1);
    EXPECT_FALSE(posts().first().json().value("tax_settings").toObject().contains("shop_overrides"));
    QTRY_VERIFY(s->statusMessage().has_value());
    EXPECT_FALSE(s->statusSuccess()) << "a refusal is reported, never as a success";
}

TEST_F(SettingsScreenTest, HardwarePortIsRefusedUnlessAWholeNumberInRange) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::hardware);
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    // 70000 lies above 65535, 0 below 1, and abc is no number. Each is stopped in the page with
    // the same message.
    for (const char* bad : {"70000", "abc", "0"}) {
        SCOPED_TRACE(bad);
        type("settingsHw_network_port", bad);
        press("settingsHwSave");
        settle();
        EXPECT_TRUE(posts().isEmpty());
        EXPECT_FALSE(s->statusSuccess());
        EXPECT_EQ(statusText("settingsPanelStatus"), "Port réseau : un nombre entier de 1 à 65535");
    }
    // Port and host are trimmed in the payload: " 9101 " is posted as 9101, but the port field is
    // not rewritten, unlike the name in the general panel.
    type("settingsHw_network_port", " 9101 ");
    type("settingsHw_network_host", " 10.0.0.5 ");
    press("settingsHwSave");
    QTRY_COMPARE(posts().size(), 1);
    const QJsonObject drawer = posts().first().json().value("pos_hardware_settings").toObject().value("cash_drawer").toObject();
    EXPECT_EQ(drawer.value("network_port").toInt(), 9101);
    EXPECT_EQ(drawer.value("network_host").toString(), "10.0.0.5");
    QTRY_COMPARE(s->statusMessage(), std::optional<QString>("Matériel POS enregistré"));
    EXPECT_EQ(find<QLineEdit>("settingsHw_network_port")->text(), " 9101 ") << "the field keeps what was typed";
}

TEST_F(SettingsScreenTest, ReceiptPreviewReloadsOnce350MsAfterTheLastKey) {
    SettingsScreen* s = openSettings();
    openTab(s, SettingsScreen::receipt);
    // Opening the tab loads the preview once. That request is waited for and cleared, so the count
    // below starts from the typing.
    QTRY_COMPARE(backend.countOf("/api/receipt-preview.php"), 1);
    backend.clearRequests();
    auto* footer = find<QLineEdit>("settings_footer_message");
    ASSERT_TRUE(footer);
    footer->setFocus();
    // Eleven key presses extend "Merci" to "Merci Au revoir ". Each restarts the delay, so they
    // end in one request; the trailing space is cut from the preview and from the save but stays
    // in the field.
    QTest::keyClicks(footer, " Au revoir ");
    QTRY_COMPARE(backend.countOf("/api/receipt-preview.php"), 1);
    // 600 ms is longer than the 350 ms delay, so a second request would have arrived by now.
    QTest::qWait(600);
    EXPECT_EQ(backend.countOf("/api/receipt-preview.php"), 1) << "one request per pause in typing";
    const RecordedRequest r = backend.requestsTo("/api/receipt-preview.php").first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.queryValue("lang"), "fr");
    EXPECT_EQ(r.json().value("receipt_settings").toObject().value("footer_message").toString(), "Merci Au revoir");

    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    press("settingsReceiptSave");
    QTRY_COMPARE(posts().size(), 1);
    EXPECT_EQ(posts().first().json().value("receipt_settings").toObject().value("footer_message").toString(), "Merci Au revoir");
    QTRY_COMPARE(s->statusMessage(), std::optional<QString>("Paramètres ticket enregistrés"));
    ASSERT_TRUE(cachedReceiptSettings());
    EXPECT_EQ(cachedReceiptSettings()->footerMessage, "Merci Au revoir");
    EXPECT_EQ(find<QLineEdit>("settings_footer_message")->text(), "Merci Au revoir ") << "the field keeps its spaces";
}

TEST_F(SettingsScreenTest, RefusedDedicatedSavesSayWhyAndKeepTheCaches) {
    struct Case {
        int tab;
        const char* button;
    };
    const QList<Case> cases = {{SettingsScreen::tax, "settingsTaxSave"},
                               {SettingsScreen::hardware, "settingsHwSave"},
                               {SettingsScreen::receipt, "settingsReceiptSave"},
                               {SettingsScreen::security, "settingsPolicySave"}};
    SettingsScreen* s = openSettings();
    const auto receiptBefore = cachedReceiptSettings();
    const auto hardwareBefore = PosApi::cachedPosHardwareSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openTab(s, c.tab);
        backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Refusé"}}));
        // The four rounds share one page and one request log, so the count is compared with the
        // one before the press.
        const int before = posts().size();
        press(c.button);
        QTRY_COMPARE(posts().size(), before + 1);
        // The guard lifts with the answer, and the panel says why.
        QTRY_VERIFY(find<QPushButton>(c.button) && find<QPushButton>(c.button)->isEnabled());
        EXPECT_EQ(statusText("settingsPanelStatus"), "Refusé");
        EXPECT_FALSE(s->statusSuccess());
    }
    EXPECT_EQ(cachedReceiptSettings(), receiptBefore);
    EXPECT_EQ(PosApi::cachedPosHardwareSettings(), hardwareBefore);
}

// In the shell the sidebar takes its part of the window: the tab list still
// stands beside the panel from a 960 px window on, as the window's width
// class says, and the chips come back below it.
TEST_F(SettingsScreenTest, InTheShellTheTabListFollowsTheWindowsWidth) {
    // openSettings() puts the page in a bare Navigator; here it goes into AppShell, so the load is
    // registered and awaited by hand and widgets are searched from the shell.
    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(sampleSettings()));
    auto* screen = new SettingsScreen([](AppSection) {});
    AppShell shell(AppSection::settings, screen, [](AppSection) {}, [] {});
    shell.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->hasRecord(); }, 8000));
    // 1280 and 1000 are above 960 and give the list, 800 gives the chips. The last size returns to
    // 1280 to show that the switch works in both directions on the same page.
    for (const QSize size : {QSize(1280, 720), QSize(1000, 720), QSize(800, 600), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        shell.resize(size);
        settle();
        EXPECT_EQ(shell.findChild<QWidget*>("settingsVerticalTabs") != nullptr, size.width() >= 960);
        EXPECT_EQ(shell.findChild<QWidget*>("settingsTabChips") != nullptr, size.width() < 960);
        // Each tab, chip or row, shows its icon beside its label.
        for (int tab = 0; tab < screen->tabCount(); ++tab) {
            auto* b = shell.findChild<QPushButton*>(QStringLiteral("settingsTab_%1").arg(tab));
            ASSERT_TRUE(b) << tab;
            EXPECT_FALSE(b->icon().isNull()) << tab;
        }
        saveScreenshot(&shell, QStringLiteral("settings_shell_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(SettingsScreenTest, TabLayoutFollowsTheWidthAndScreenshots) {
    const QList<QPair<QSize, QString>> sizes = {{{1280, 720}, "1280"}, {{800, 600}, "800"}, {{400, 760}, "400"}};
    for (const auto& [size, label] : sizes) {
        SCOPED_TRACE(label.toStdString());
        SettingsScreen* s = openSettings(sampleSettings(), size);
        ASSERT_TRUE(s->hasRecord());
        EXPECT_EQ(find<QWidget>("settingsVerticalTabs") != nullptr, size.width() >= 960);
        EXPECT_EQ(find<QWidget>("settingsTabChips") != nullptr, size.width() < 960);
        for (int tab = 0; tab < s->tabCount(); ++tab) {
            openTab(s, tab);
            // The common save bar is hidden on tabs 3, 5, 6 and 7, the last being the security
            // panel that saves by itself, and stays visible on the others.
            EXPECT_EQ(find<QWidget>("settingsSaveBar")->isVisible(), !(tab == 3 || tab == 5 || tab == 6 || tab == 7)) << tab;
            saveScreenshot(nav.get(), QStringLiteral("settings_%1_tab%2").arg(label).arg(tab));
        }
        nav.reset();
        settle();
    }
}

TEST_F(SettingsScreenTest, APanelSaveLeavesTheWindowWithTheKeyboard) {
    // A cashier goes on to the point of sale: the window must keep its focus after a save.
    SettingsScreen* s = openSettings();
    // The window must be active before the save, or the check at the end would say nothing about
    // the save.
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    openTab(s, SettingsScreen::hardware);
    backend.on("POST", "/api/parametres-entreprise.php", FakeResponse::json(settingsOk()));
    press("settingsHwSave");
    QTRY_VERIFY(s->statusMessage().has_value());
    // Gives anything the save shows, such as a message, the time to appear and take the focus
    // before the check.
    settle();
    EXPECT_EQ(QApplication::activeWindow(), nav.get());
}

TEST_F(SettingsScreenTest, TheSecurityPanelLinksToSecurityAndIntegrationsAndThePageShowsTheTutorial) {
    int opened = 0;
    // Registers a handler that counts calls in place of a real screen, so the click is checked
    // without building one.
    ScreenRegistry::route(Routes::securityIntegrations, ScreenRegistry::Handler<NoArg>([&](QWidget*, const NoArg&, RouteDone) { ++opened; }));
    SettingsScreen* s = openSettings();
    auto* tutorial = find<TutorialVideoSection>("tutorialVideoSection");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->isCompact());
    saveScreenshot(nav.get(), "settings_tutorial_1280x720");
    openTab(s, SettingsScreen::security);
    auto* link = find<QWidget>("settingsSecurityIntegrationsLink");
    ASSERT_NE(link, nullptr);
    // The link is looked up as a plain QWidget, so press(), which wants a QPushButton, does not
    // serve; the click goes to its centre instead.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_EQ(opened, 1);
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "settings_security_800x600");
}

TEST_F(SettingsScreenTest, ScreenshotsOfThePanelsInView) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SettingsScreen* s = openSettings(sampleSettings(), size);
        ASSERT_TRUE(s->hasRecord());
        const QList<QPair<int, QString>> panels = {{SettingsScreen::general, "settingsPanelGeneral"},
                                                   {SettingsScreen::preferences, "settingsPanelPrefs"},
                                                   {SettingsScreen::tax, "settingsTax"},
                                                   {SettingsScreen::hardware, "settingsHw"},
                                                   {SettingsScreen::receipt, "settingsReceipt"},
                                                   {SettingsScreen::security, "settingsPolicy"}};
        for (const auto& [tab, name] : panels) {
            SCOPED_TRACE(name.toStdString());
            openTab(s, tab);
            auto* panel = find<QWidget>(name);
            ASSERT_TRUE(panel);
            // The page scrolls to the panel, as a user would.
            for (QWidget* w = panel->parentWidget(); w; w = w->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(w)) {
                    // The nearest scroll area above the panel is the one to move. The second call
                    // puts the panel's top at the top edge of the view; the scroll bar limits the
                    // value by itself when the page is too short for that.
                    area->ensureWidgetVisible(panel, 0, 0);
                    area->verticalScrollBar()->setValue(panel->mapTo(area->widget(), QPoint()).y());
                    break;
                }
            settle();
            saveScreenshot(nav.get(), QStringLiteral("settings_panel_%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        nav.reset();
        settle();
    }
}

// The quick links are the kit's chips, each with its icon: a section is a
// neutral link handed to the home, an action opens its screen; a role sees
// only the sections it may open.
TEST_F(SettingsScreenTest, QuickLinksHandSectionsToTheHomeAndOpenTheirScreens) {
    for (AppSection section : {AppSection::employees, AppSection::boutiques, AppSection::support})
        ScreenRegistry::section(section, [](const SectionContext&) -> QWidget* { return new QWidget; });
    QStringList opened;
    for (const Route<NoArg>* route : {&Routes::securityIntegrations, &Routes::apiKeys, &Routes::aiSettings})
        ScreenRegistry::route(*route, ScreenRegistry::Handler<NoArg>([&opened, route](QWidget*, const NoArg&, RouteDone) {
                                  opened << QString::fromLatin1(route->name);
                              }));
    // The role may view employees and support. Boutiques has a registered section but no right, so
    // its link must be absent.
    ApiService::instance().permissions = {{QStringLiteral("employees.view"), true}, {QStringLiteral("support.view"), true}};
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        // Both lists are compared whole in each round, so the clicks of the round before have to
        // go.
        opened.clear();
        navigated.clear();
        openSettings(sampleSettings(), size);
        auto* card = find<QWidget>("settingsQuickLinks");
        ASSERT_TRUE(card);
        const QStringList expected = {"employees", "securityIntegrations", "apiKeys", "aiSettings", "support"};
        QStringList shown;
        // Chips are read in widget order, so the comparison also fixes their order in the card.
        for (KitChip* chip : card->findChildren<KitChip*>()) {
            shown << chip->objectName().mid(QStringLiteral("settingsQuick_").size());
            EXPECT_NE(chip->icon(), char32_t(0)) << chip->objectName().toStdString();
            EXPECT_FALSE(chip->isChoice()) << "a link is read as a button, not a check";
        }
        EXPECT_EQ(shown, expected) << "boutiques without its right, roles without the roles right";
        EXPECT_EQ(find<KitChip>("settingsQuick_employees")->decoration().border, CorvantaRole::color(CorvantaRole::borderSubtle));
        EXPECT_EQ(find<KitChip>("settingsQuick_apiKeys")->decoration().border, CorvantaRole::color(CorvantaRole::accent));
        QScrollArea* area = nullptr;
        for (QWidget* w = card->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
        ASSERT_TRUE(area);
        area->verticalScrollBar()->setValue(card->mapTo(area->widget(), QPoint()).y());
        settle();
        saveScreenshot(nav.get(), QStringLiteral("settings_quick_links_%1x%2").arg(size.width()).arg(size.height()));
        QTest::mouseClick(find<KitChip>("settingsQuick_apiKeys"), Qt::LeftButton);
        EXPECT_EQ(opened, QStringList{"apiKeys"});
        // An action goes through ScreenRegistry and a section through the callback given by
        // openSettings, which fills navigated.
        QTest::mouseClick(find<KitChip>("settingsQuick_employees"), Qt::LeftButton);
        EXPECT_EQ(navigated, QList<AppSection>{AppSection::employees});
        nav.reset();
        settle();
    }
}

// The tab list is one stop for the keyboard: the arrows of its direction
// choose the panel, and a screen reader hears which tab is chosen.
TEST_F(SettingsScreenTest, TheTabSelectorsChooseThePanelWithTheArrows) {
    // The arrow follows the layout: Down in the vertical list at 1280, Right in the chips at 800.
    for (const auto& [size, next] : QList<QPair<QSize, Qt::Key>>{{{1280, 720}, Qt::Key_Down}, {{800, 600}, Qt::Key_Right}}) {
        SCOPED_TRACE(size.width());
        SettingsScreen* s = openSettings(sampleSettings(), size);
        auto* bar = find<KitTabBar>(size.width() >= 960 ? "settingsVerticalTabs" : "settingsTabChips");
        ASSERT_TRUE(bar);
        bar->setFocus();
        QTest::keyClick(bar, next);
        QTRY_COMPARE(s->selectedTab(), int(SettingsScreen::address));
        QTRY_VERIFY(find<QWidget>("settingsPanelAddress"));
        // The key goes to the same bar object as before. Had the first step rebuilt the selector,
        // this pointer would dangle and the keyboard focus would be lost, hence the comparison
        // further down.
        QTest::keyClick(bar, next);
        QTRY_COMPARE(s->selectedTab(), int(SettingsScreen::legal));
        EXPECT_TRUE(find<QWidget>("settingsTab_2")->property("selected").toBool());
        EXPECT_FALSE(find<QWidget>("settingsTab_0")->property("selected").toBool());
        EXPECT_EQ(bar, find<KitTabBar>(size.width() >= 960 ? "settingsVerticalTabs" : "settingsTabChips"))
            << "the selector is kept, only the panel is built again";
        QScrollArea* area = nullptr;
        for (QWidget* w = bar->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
        ASSERT_TRUE(area);
        area->verticalScrollBar()->setValue(bar->mapTo(area->widget(), QPoint()).y() - CorvantaSpace::lg);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("settings_tab_selector_%1x%2").arg(size.width()).arg(size.height()));
        nav.reset();
        settle();
    }
}
