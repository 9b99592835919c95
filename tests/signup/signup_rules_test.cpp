// The sign-up's rules apart from its widgets: score, local rules, what is
// sent to the checks, the registration body and the logo.
#include "app/auth/signup_rules.h"
#include "core/locale/locale_controller.h"
#include "support/test_environment.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

class SignupRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        // The expected messages and the shop name suffix below are French, so the language is
        // fixed before each test.
        LocaleController::instance().setFromApiCode("fr_FR", false);
    }
};

TEST_F(SignupRulesTest, PasswordScore) {
    // The expected scores fit one point each for 8 characters, 12 characters, mixed case, a digit
    // and a symbol, capped at 4. "Abcdefg1" earns length, mixed case and digit, so 3;
    // "Abcdefghijk1!" would earn 5 and stays at 4. Capitals alone add nothing, so "ABCDEFGH"
    // scores 1 for its length.
    const QList<QPair<QString, int>> cases = {
        {"", 0},           {"abc", 0},          {"abcdefgh", 1},       {"abcdefghijkl", 2},
        {"Abcdefg1", 3},   {"Abcdefg1!", 4},    {"Abcdefghijk1!", 4},  {"é", 1}, // a non-ASCII letter counts as a symbol
        {"ABCDEFGH", 1},   {"12345678", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(SignupRules::pwdScore(c.first), c.second) << c.first.toStdString();
}

TEST_F(SignupRulesTest, WhichValuesTheBackendIsAskedAbout) {
    struct Case {
        const char* phone;
        bool checked;
    };
    // Only digits count towards the minimum of six: "+221 77" holds five and is not checked, while
    // "77 123 4" holds six and is. Spaces, dashes and the plus sign neither help nor hurt.
    for (const Case& c : {Case{"+221 77", false}, Case{"77 123 4", true}, Case{"12345", false}, Case{" 1-2-3-4-5-6 ", true}})
        EXPECT_EQ(SignupRules::phoneIsChecked(QString::fromUtf8(c.phone)), c.checked) << c.phone;
    // The length is taken after trimming, so "  A " counts as one character and stays below the
    // minimum of two.
    EXPECT_FALSE(SignupRules::nameIsChecked("  A "));
    EXPECT_TRUE(SignupRules::nameIsChecked("Ab"));
    // Surrounding spaces are tolerated but inner ones are not, and the domain needs a dot with
    // something after it.
    for (const char* ok : {"a@b.co", " a.b@c.d.e "}) EXPECT_TRUE(SignupRules::isEmail(ok)) << ok;
    for (const char* bad : {"a@b", "a b@c.d", "@b.c", "a@.", ""}) EXPECT_FALSE(SignupRules::isEmail(bad)) << bad;
}

TEST_F(SignupRulesTest, LocalRulesGiveTheirMessageAndMark) {
    using S = SignupFieldStatus;
    struct Case {
        const char* name;
        QString key;
        std::function<void(SignupDraft&)> fill;
        // The backend's verdict has three states: empty means no answer yet, true means free,
        // false means taken. An empty verdict on a valid name gives a neutral mark, not success.
        std::optional<bool> remote;
        // A message kept from the backend; when present it replaces the default text for a taken
        // value, as "Pris" does below.
        std::optional<QString> stored;
        std::optional<QString> message;
        S mark;
    };
    // Local rules come before the remote verdict. The empty phone is passed with a verdict of
    // false and still ends neutral without a message, and so does the unknown key. The password
    // confirmation is compared untrimmed, so one trailing space is a mismatch. The phone limit is
    // 30 characters, which makes 31 the first length refused.
    const QList<Case> cases = {
        {"name empty", "ent_name", [](SignupDraft& d) { d.entName = "  "; }, {}, {}, QString("Ce champ est requis"), S::error},
        {"name one char", "ent_name", [](SignupDraft& d) { d.entName = " A "; }, {}, {}, QString("Minimum 2 caractères"), S::error},
        {"name free", "ent_name", [](SignupDraft& d) { d.entName = "Atelier"; }, true, {}, {}, S::success},
        {"name unchecked", "ent_name", [](SignupDraft& d) { d.entName = "Atelier"; }, {}, {}, {}, S::neutral},
        {"name taken, default", "ent_name", [](SignupDraft& d) { d.entName = "Atelier"; }, false, {}, QString("Nom déjà utilisé"), S::error},
        {"name taken, stored", "ent_name", [](SignupDraft& d) { d.entName = "Atelier"; }, false, QString("Pris"), QString("Pris"), S::error},
        {"email invalid", "ent_email", [](SignupDraft& d) { d.entEmail = "x@y"; }, {}, {}, QString("Email invalide"), S::error},
        {"password 7", "admin_password", [](SignupDraft& d) { d.adminPassword = "abcdefg"; }, {}, {}, QString("Minimum 8 caractères"), S::error},
        {"password 8", "admin_password", [](SignupDraft& d) { d.adminPassword = "abcdefgh"; }, {}, {}, {}, S::success},
        {"confirm with a trailing space", "admin_password_confirm",
         [](SignupDraft& d) { d.adminPassword = "abcdefgh"; d.adminPasswordConfirm = "abcdefgh "; }, {}, {},
         QString("Les mots de passe ne correspondent pas"), S::error},
        {"phone empty is fine", "ent_phone", [](SignupDraft&) {}, false, {}, {}, S::neutral},
        {"phone taken", "ent_phone", [](SignupDraft& d) { d.entPhone = "77 123 45"; }, false, {}, QString("Valeur déjà utilisée"), S::error},
        {"phone over 30", "ent_phone", [](SignupDraft& d) { d.entPhone = QString(31, '1'); }, {}, {}, QString("Maximum 30 caractères"), S::error},
        {"website without scheme", "ent_website", [](SignupDraft& d) { d.entWebsite = "atelier.test"; }, {}, {}, {}, S::neutral},
        {"website broken", "ent_website", [](SignupDraft& d) { d.entWebsite = "http://exa mple.com"; }, {}, {}, QString("URL invalide"), S::error},
        {"no currency", "ent_currency", [](SignupDraft&) {}, {}, {}, QString("Sélectionnez une devise"), S::error},
        {"no sector", "ent_sector", [](SignupDraft& d) { d.sector = QString(); }, {}, {}, QString("Sélectionnez un secteur"), S::error},
        {"terms", "terms", [](SignupDraft&) {}, {}, {}, QString("Vous devez accepter les conditions."), S::error},
        {"unknown key", "whatever", [](SignupDraft&) {}, false, {}, {}, S::neutral},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh draft, so its fill function sets only the fields that
        // matter to the rule under test.
        SignupDraft d;
        c.fill(d);
        const auto o = SignupRules::localRule(c.key, d, c.remote, c.stored);
        EXPECT_EQ(o.message, c.message) << c.name;
        EXPECT_EQ(o.mark, c.mark) << c.name;
    }
}

TEST_F(SignupRulesTest, RegistrationBodyTrimsLeavesOutBlanksAndFollowsTheSameAddressBox) {
    SignupDraft d;
    d.entName = " Atelier Essai ";
    d.entEmail = " Contact@Atelier.test ";
    // The leading space is deliberate: the expected body keeps it, because the website is sent as
    // typed while names, addresses and e-mails are trimmed.
    d.entWebsite = " atelier.test";
    d.sector = "retail";
    d.currencyId = 3;
    d.locale = "en_US";
    d.hqAddress = " 12 rue Haute ";
    d.hqCity = "Dakar";
    d.countryId = 7;
    d.adminFirst = "Awa ";
    d.adminLast = " Diop";
    d.adminEmail = "Awa@Atelier.test";
    // Passwords may begin or end with a space, so both must reach the body unchanged.
    d.adminPassword = " pass word ";
    d.adminPasswordConfirm = " pass word ";
    d.shopName = "Atelier - Head office";
    // sameAddress is not set here and the draft starts with it on, so this text and the shop
    // country 2 must give way to the head office's address and country 7.
    d.shopAddress = "typed before ticking again";
    d.shopCountryId = 2;
    d.termsAccepted = true;
    // The comparison is exact: a blank field such as the phone must be missing altogether, since
    // an empty string in its place would fail.
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "entreprise": {"name": "Atelier Essai", "email": "Contact@Atelier.test", "address": "12 rue Haute", "city": "Dakar",
                       "country_id": 7, "sector": "retail", "default_currency_id": 3, "website": " atelier.test",
                       "timezone": "Europe/Paris", "locale": "en_US"},
        "administrateur": {"first_name": "Awa", "last_name": "Diop", "email": "Awa@Atelier.test",
                           "password": " pass word ", "password_confirm": " pass word "},
        "boutique": {"name": "Atelier - Head office", "address": "12 rue Haute", "city": "Dakar", "country_id": 7},
        "terms": true})").object();
    EXPECT_EQ(SignupRules::payload(d), expected);

    // With the box off, the shop's own fields count again: the address typed earlier was kept in
    // the draft, the city is trimmed and the country is 2.
    d.sameAddress = false;
    d.shopCity = " Thiès ";
    EXPECT_EQ(SignupRules::shopPayload(d),
              (QJsonObject{{"name", "Atelier - Head office"}, {"address", "typed before ticking again"}, {"city", "Thiès"}, {"country_id", 2}}));
}

TEST_F(SignupRulesTest, LogoDataUrlAndItsMediaType) {
    struct Case {
        const char* file;
        const char* type;
    };
    // The type comes from the file extension alone, in either case; an unknown or missing
    // extension falls back to JPEG.
    for (const Case& c : {Case{"logo.PNG", "image/png"}, Case{"a.GIF", "image/gif"}, Case{"x.webp", "image/webp"},
                          Case{"x.jpeg", "image/jpeg"}, Case{"x.bmp", "image/jpeg"}, Case{"noext", "image/jpeg"}})
        EXPECT_EQ(SignupRules::mediaTypeOf(c.file), c.type) << c.file;
    EXPECT_EQ(SignupRules::logoDataUrl("abc", "l.png"), QString("data:image/png;base64,YWJj"));
    // The limit is 2 MiB of raw bytes, 2 x 1024 x 1024 = 2097152, inclusive; one byte more yields
    // no value. It applies before base64 makes the data about a third longer.
    EXPECT_TRUE(SignupRules::logoDataUrl(QByteArray(2097152, 'x'), "l.png").has_value());
    EXPECT_FALSE(SignupRules::logoDataUrl(QByteArray(2097153, 'x'), "l.png").has_value());
}

TEST_F(SignupRulesTest, ShopNameSuggestion) {
    // Below two characters after trimming there is no suggestion at all, which differs from an
    // empty one.
    EXPECT_EQ(SignupRules::suggestedShopName("  A"), std::nullopt);
    EXPECT_EQ(SignupRules::suggestedShopName(" Ab "), QString("Ab - Siège"));
}

} // namespace
