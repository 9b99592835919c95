/*
 * Checks how two groups of client calls, global search and company settings, turn into HTTP
 * requests and how replies turn into results, using a scripted backend in place of a real server.
 * Each test registers a reply for a route, runs the asynchronous call through await, then inspects
 * the result, the last recorded request and the shared state behind api(). That shared state
 * matters as much as the return value: good answers may update the company name, logo, currency
 * and the settings caches, while failed ones must leave them as they were. Replies stay registered
 * until replaced, so several tests re-register the same route between steps, and their later
 * checks depend on values left by earlier ones.
 */
#include "org_api_fixture.h"
#include "services/printing/receipt_settings_cache.h"

#include "core/locale/locale_controller.h"
#include "services/api/enterprise_settings_api.h"
#include "services/api/pos_api.h"
#include "services/api/search_api.h"

namespace {

using Action = std::function<void(ApiActionResult)>;
using SearchResult = FetchResult<GlobalSearchResult>;
using SettingsResult = FetchResult<EnterpriseSettingsData>;

class SearchApiTest : public OrgApiTest {
protected:
    // Turns the callback API into a plain return value, so tests read in sequence. The callback is
    // passed by value into the call, and the fixture's receiver goes along with it. The defaults,
    // no scan and a limit of 20, are the values that several request checks below count on.
    SearchResult search(const QString& q, bool scan = false, int limit = 20) {
        return await<SearchResult>(
            [&](auto cb) { SearchApi::fetchGlobalSearchWithError(q, scan, limit, &receiver, cb); });
    }
};

// Covers the three shapes of a query: padded, non-ASCII and blank. The padded one loses its outer
// blanks but keeps the inner one, so "  EAN 123  " becomes "EAN 123" before encoding.
TEST_F(SearchApiTest, QueryIsTrimmedAndScanSentOnlyWhenAsked) {
    backend.on("GET", "/api/global-search.php", answer(R"({"success":true,"results":[]})"));
    search("  EAN 123  ", true, 8);
    // The expected value holds a literal plus because Qt's query class does not turn "+" back into
    // a blank when it is read.
    Wire w = Wire::read("/api/global-search.php", {{"q", "EAN+123"}, {"scan", "1"}, {"limit", "8"}});
    expectWire(backend.last(), w);
    EXPECT_TRUE(backend.last().query.toString(QUrl::FullyEncoded).startsWith("q=EAN+123&"))
        << "a blank travels form-style";

    // With scan false the parameter is left out altogether rather than sent as 0, so the expected
    // query holds just q and limit.
    search("café", false, 20);
    expectWire(backend.last(), Wire::read("/api/global-search.php", {{"q", "café"}, {"limit", "20"}}));

    // The log is emptied first, so that the final check speaks for the blank query alone. Such a
    // query succeeds with an empty result and no error, without reaching the backend.
    backend.clearRequests();
    auto blank = search("   ");
    ASSERT_TRUE(blank.data);
    EXPECT_FALSE(blank.error);
    EXPECT_TRUE(blank.data->results.isEmpty());
    EXPECT_FALSE(blank.data->scan);
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Pins the conversions a hit goes through when the server sends loosely typed fields: numbers as
// text, text as numbers, null and absent keys. None of these make the answer fail.
TEST_F(SearchApiTest, HitsAreReadTolerantly) {
    backend.on("GET", "/api/global-search.php", answer(R"({"success":true,"scan":"1","currency_symbol":" $ ","currency_code":"USD",
        "results":[
          {"type":"Produit","title":"Café 250 g","subtitle":"SKU CAF-250","entity":"product","id":"12","meta":"Stock 4","image_url":"storage/uploads/p/12.png","sale_price":"4,50"},
          {"type":"Client","title":2024,"id":7.9,"entity":null}
        ]})"));
    auto r = search("caf");
    ASSERT_TRUE(r.data) << r.error.value_or("").toStdString();
    EXPECT_TRUE(r.data->scan);
    ASSERT_EQ(r.data->results.size(), 2);
    const GlobalSearchHit& a = r.data->results[0];
    EXPECT_EQ(a.type, "Produit");
    EXPECT_EQ(a.subtitle, "SKU CAF-250");
    EXPECT_EQ(a.entity, "product");
    // The id arrives as the text "12" and is still read as a number.
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(a.meta, "Stock 4");
    EXPECT_EQ(a.imageUrl, "storage/uploads/p/12.png");
    ASSERT_TRUE(a.salePrice);
    // A decimal comma is accepted: "4,50" gives 4.5.
    EXPECT_DOUBLE_EQ(*a.salePrice, 4.5);
    const GlobalSearchHit& b = r.data->results[1];
    // A numeric title becomes text, so 2024 reads as "2024".
    EXPECT_EQ(b.title, "2024");
    // Fractions are cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(b.id, 7);
    // A missing subtitle becomes an empty string, whereas a null entity and an absent price stay
    // unset, so callers can tell "no value" apart for those two.
    EXPECT_EQ(b.subtitle, "");
    EXPECT_FALSE(b.entity);
    EXPECT_FALSE(b.salePrice);
    EXPECT_EQ(r.data->currencyCode, "USD");
    EXPECT_EQ(api().currencySymbol, "$") << "the answer's currency becomes the application's";

    // Replaces the first reply but keeps the state it left behind, which is why "$" can still be
    // expected afterwards. It also shows that a text such as "yes?" does not count as a scan flag,
    // while "1" did.
    backend.on("GET", "/api/global-search.php", answer(R"({"success":true,"scan":"yes?","currency_symbol":"  ","results":[]})"));
    r = search("x");
    EXPECT_FALSE(r.data->scan);
    EXPECT_EQ(api().currencySymbol, "$") << "a blank symbol leaves the currency alone";
}

// Fixes the text shown to the user for each kind of failure. In every case the result has an error
// and no data.
TEST_F(SearchApiTest, Failures) {
    struct Case {
        const char* name;
        FakeResponse reply;
        QString error;
    };
    // One bad element fails the whole list, even when the hit before it is valid. A refusal keeps
    // the server's own text despite status 422. The text "true" is not accepted as success, unlike
    // the tolerant reading of the scan flag. An HTML page with an error status reports that
    // status, while a non-JSON body with status 200 is called invalid.
    const QList<Case> cases = {
        {"a hit that is not an object", answer(R"({"success":true,"results":[{"title":"a"},3]})"),
         "Connexion impossible. Vérifiez le serveur."},
        {"refusal", answer(R"({"success":false,"error":"Requête trop courte"})", 422), "Requête trop courte"},
        {"refusal without a text", answer(R"({"success":"true"})"), "Erreur serveur"},
        {"error page", html("<html>Bad gateway</html>", 502), "Erreur serveur (502)"},
        {"text with status 200", FakeResponse::raw("ok", "text/plain"), "Réponse invalide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/global-search.php", c.reply);
        auto r = search("x");
        EXPECT_FALSE(r.data);
        EXPECT_EQ(r.error, c.error);
    }
    // Runs last because the cases above need a session. The session is checked before the
    // blank-query shortcut: "   " gives the expiry error here, not the empty success it gives with
    // a session. Neither call may reach the backend.
    withoutSession();
    backend.clearRequests();
    EXPECT_EQ(search("   ").error, "Session expirée. Reconnectez-vous.");
    EXPECT_EQ(search("x").error, "Session expirée. Reconnectez-vous.");
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// ---------------------------------------------------------------- enterprise settings

class EnterpriseSettingsApiTest : public OrgApiTest {
protected:
    // Counterpart of search() for the settings read, which takes no parameters of its own.
    SettingsResult read() {
        return await<SettingsResult>(
            [&](auto cb) { EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(&receiver, cb); });
    }
};

// A full settings answer shared by two tests. It mixes clean values with awkward ones on purpose:
// numbers as text, a padded currency symbol, an empty array where an object belongs, a stray
// string among the tax rates and a sector without a label.
const char* kSettingsAnswer = R"({"success":true,"data":{
    "name":"Boutique Ada","legal_name":null,"email":"contact@ada.fr","country_id":"3","default_currency_id":2,
    "sector":"retail","timezone":"Europe/Paris","locale":"fr_FR",
    "currency_code":"TRY","currency_symbol":" ₺ ","logo_url":"storage/uploads/logo.png","can_manage_security":"1",
    "security_policy":{"mfa_required":1},
    "receipt_settings":{"format":"a4","width_mm":"80"},
    "tax_settings":[],
    "tax_rates":[{"id":1,"name":"TVA 20","rate":20,"type":"vat","is_default":1},"junk"],
    "shops_tax":[{"id":5,"name":"Centre","tax":{"enabled":true,"default_tax_rate_id":1}}],
    "pos_hardware_settings":{"cash_drawer":{"drawer_pin":"5"}},
    "stats":{"shops":3},
    "meta":{"countries":[{"id":3,"name":"France"}],"currencies":[{"id":2,"code":"EUR","symbol":"€","name":"Euro"}],
            "sectors":[{"key":"retail","label":"Commerce"},{"key":"food"}],"timezones":[{"value":"Europe/Paris","label":"Paris"}]}
}})";

// Follows one good read into both places it ends up, the returned data and the shared client
// state, then repeats it with a sparse answer to show which client values survive. The name starts
// as "old" so that a refresh can be seen.
TEST_F(EnterpriseSettingsApiTest, ReadKeepsEverySettingAndRefreshesTheClient) {
    api().enterpriseName = QStringLiteral("old");
    backend.on("GET", "/api/parametres-entreprise.php", answer(kSettingsAnswer));
    auto r = read();
    expectWire(backend.last(), Wire::read("/api/parametres-entreprise.php"));
    ASSERT_TRUE(r.data) << r.error.value_or("").toStdString();
    const EnterpriseSettingsData& s = *r.data;
    // These two blocks are kept out of the settings map; the lists in meta are reached through the
    // separate meta member instead.
    EXPECT_FALSE(s.settings.contains("meta"));
    EXPECT_FALSE(s.settings.contains("stats"));
    EXPECT_EQ(s.text("email"), "contact@ada.fr");
    EXPECT_FALSE(s.text("legal_name"));
    EXPECT_EQ(s.meta.countries.size(), 1);
    EXPECT_EQ(s.meta.currencies.first().value("code").toString(), "EUR");
    ASSERT_EQ(s.meta.sectors.size(), 2);
    EXPECT_EQ(s.meta.sectors[1].value("label").toString(), "food") << "a sector without a label shows its key";
    EXPECT_EQ(s.meta.timezones.size(), 1);
    // Rights are read more strictly than ordinary flags. The answer holds the text "1" here, which
    // is refused, while the number 1 for mfa_required on the next line counts as true.
    EXPECT_FALSE(s.canManageSecurity()) << "a right: only true";
    EXPECT_TRUE(s.securityPolicy().mfaRequired);
    // The block comes back as received: width_mm is still the text "80", with no conversion and no
    // defaults filled in.
    EXPECT_EQ(s.receiptSettingsJson(), obj(R"({"format":"a4","width_mm":"80"})"));
    // An empty array stands for "no settings" and reads as an empty object.
    EXPECT_EQ(s.taxSettingsJson(), QJsonObject{});
    EXPECT_EQ(s.posHardwareSettingsJson(), obj(R"({"cash_drawer":{"drawer_pin":"5"}})"));
    // The string "junk" is dropped and the valid rate kept, unlike search results, where one bad
    // element fails the answer.
    ASSERT_EQ(s.taxRates().size(), 1);
    EXPECT_EQ(s.shopsTax().first().value("tax").toObject().value("default_tax_rate_id").toInt(), 1);

    EXPECT_EQ(api().enterpriseName, "Boutique Ada");
    EXPECT_EQ(api().enterpriseLogoUrl, "storage/uploads/logo.png");
    // The symbol arrived as " ₺ ", so it is trimmed before it is stored.
    EXPECT_EQ(api().currencySymbol, "₺");

    // An empty array is accepted for meta and gives empty lists. Each client value has its own
    // rule when the answer brings nothing usable, so the three checks below differ.
    backend.on("GET", "/api/parametres-entreprise.php",
               answer(R"({"success":true,"data":{"logo_url":"","currency_symbol":"   ","meta":[]}})"));
    r = read();
    ASSERT_TRUE(r.data);
    EXPECT_TRUE(r.data->meta.countries.isEmpty());
    EXPECT_EQ(api().enterpriseName, "Boutique Ada") << "no name keeps the name";
    EXPECT_FALSE(api().enterpriseLogoUrl) << "an empty logo clears it";
    EXPECT_EQ(api().currencySymbol, "₺") << "a blank symbol keeps the currency";
}

// An answer must be validated as a whole before any of it is applied. Each body carries the new
// name "New" next to one misshapen block, so applying fields while still parsing would show up as
// a changed name.
TEST_F(EnterpriseSettingsApiTest, MisshapenReadFailsAndChangesNothing) {
    api().enterpriseName = QStringLiteral("kept");
    api().enterpriseLogoUrl = QStringLiteral("logo.png");
    // The bad shapes are a non-empty array for meta, an object where the country list belongs, and
    // text in place of stats. The first also carries an empty logo, which would clear the stored
    // one if it were applied.
    for (const char* body : {R"({"success":true,"data":{"name":"New","logo_url":"","meta":[1]}})",
                             R"({"success":true,"data":{"name":"New","meta":{"countries":{"id":1}}}})",
                             R"({"success":true,"data":{"name":"New","stats":"3"}})"}) {
        SCOPED_TRACE(body);
        backend.on("GET", "/api/parametres-entreprise.php", answer(body));
        auto r = read();
        EXPECT_FALSE(r.data);
        EXPECT_EQ(r.error, "Connexion impossible.");
        EXPECT_EQ(api().enterpriseName, "kept");
        EXPECT_EQ(api().enterpriseLogoUrl, "logo.png");
    }
    // Here an HTML page gives the invalid-answer text even with an error status, whereas search
    // reports the status number for such a page.
    backend.on("GET", "/api/parametres-entreprise.php", html("<html>login</html>", 403));
    EXPECT_EQ(read().error, "Réponse invalide");
}

// Checks, for each write, the exact body sent, the reading of the reply and the effect on shared
// state. The cases depend on their order: "language alone" expects the name and logo that "general
// save" stored.
TEST_F(EnterpriseSettingsApiTest, EveryWriteSendsItsBody) {
    // The receipt preview case at the end of the table expects lang=tr, which comes from this
    // setting.
    LocaleController::instance().setFromApiCode("tr_TR", false);
    ReceiptSettings receipt;
    receipt.widthMm = 58;
    receipt.footerMessage = "Merci";
    ReceiptSettings a4;
    a4.format = ReceiptOutputFormat::a4;
    TaxSettings tax;
    tax.pricesIncludeTax = false;
    PosHardwareSettings hardware;
    hardware.scanner.inputMode = PosScannerInputMode::hid;
    hardware.cashDrawer.drawerPin = 5;
    // The null rate must reach the server as an explicit null, so it is part of the expected body.
    const QJsonObject shopOverride = obj(R"({"shop_id":5,"enabled":false,"default_tax_rate_id":null})");
    // Each entry holds a label, the expected request, the reply to give and a function that makes
    // the call and checks its result. Those functions capture the local settings by reference, so
    // the table must run inside this test.
    const QList<WireCase> table = {
        {"general save",
         Wire::write("/api/parametres-entreprise.php", obj(R"({"name":"Ada SAS","legal_name":null,"country_id":3})")).alsoAccept(),
         answer(R"({"success":true,"logo_url":"storage/uploads/new.png","warning":"Logo réduit"})"),
         [&] {
             // The two client values come from different sides: the name is taken from the body
             // that was sent, since the reply has none, and the logo from the reply. The warning
             // is passed on although the save succeeded.
             auto r = await<EnterpriseSettingsSaveResult>([&](auto cb) {
                 EnterpriseSettingsApi::saveEnterpriseSettings(obj(R"({"name":"Ada SAS","legal_name":null,"country_id":3})"),
                                                               &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.logoUrl, "storage/uploads/new.png");
             EXPECT_EQ(r.warning, "Logo réduit");
             EXPECT_EQ(api().enterpriseName, "Ada SAS");
             EXPECT_EQ(api().enterpriseLogoUrl, "storage/uploads/new.png");
         }},
        {"language alone", Wire::write("/api/parametres-entreprise.php", obj(R"({"locale":"en_US"})")).alsoAccept(),
         answer(R"({"success":true})"),
         [&] {
             // Neither the body nor the reply mentions a name or a logo, so both keep the values
             // from the case before.
             auto r = await<EnterpriseSettingsSaveResult>([&](auto cb) {
                 EnterpriseSettingsApi::saveEnterpriseSettings(obj(R"({"locale":"en_US"})"), &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_FALSE(r.logoUrl);
             EXPECT_EQ(api().enterpriseName, "Ada SAS");
             EXPECT_EQ(api().enterpriseLogoUrl, "storage/uploads/new.png");
         }},
        {"receipt settings", Wire::write("/api/parametres-entreprise.php", {{"receipt_settings", receipt.toJson()}}),
         answer(R"({"success":true,"message":"Enregistré"})"),
         [&] {
             auto r = await<ApiActionResult>([&](Action cb) {
                 EnterpriseSettingsApi::saveEnterpriseReceiptSettings(receipt, &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_FALSE(r.data);
             EXPECT_EQ(cachedReceiptSettings(), receipt) << "the saved settings are the cached ones";
         }},
        {"tax settings with shop overrides",
         Wire::write("/api/parametres-entreprise.php", {{"tax_settings", tax.toJson(QJsonArray{shopOverride})}}),
         answer(R"({"success":false,"error":"Taux inconnu"})"),
         [&] {
             // A refusal passes the server's text on. The request is still compared, with the shop
             // override folded into the same tax_settings object as the company-wide values.
             auto r = await<ApiActionResult>([&](Action cb) {
                 EnterpriseSettingsApi::saveEnterpriseTaxSettings(tax, {shopOverride}, &receiver, cb);
             });
             EXPECT_FALSE(r.success);
             EXPECT_EQ(r.error, "Taux inconnu");
         }},
        {"hardware settings", Wire::write("/api/parametres-entreprise.php", {{"pos_hardware_settings", hardware.toJson()}}),
         answer(R"({"success":true})"),
         [&] {
             // As with receipts, a successful save puts the same settings into the cache, so later
             // readers need no new fetch to see them.
             auto r = await<ApiActionResult>([&](Action cb) {
                 EnterpriseSettingsApi::saveEnterprisePosHardwareSettings(hardware, &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(PosApi::cachedPosHardwareSettings(), hardware);
         }},
        {"tax rate creation",
         Wire::write("/api/parametres-entreprise.php",
                     obj(R"({"tax_rate_action":{"action":"create","name":"KDV 10","rate":10.5,"type":"vat","is_default":false}})")),
         answer(R"({"success":true,"message":"Créé","tax_rates":[{"id":1},{"id":2}],"tax_rate":{"id":2,"rate":"10.5"}})"),
         [&] {
             // All fields given are sent, including a false is_default. The reply's full list and
             // its single rate are exposed separately.
             auto r = await<EnterpriseTaxRateActionResult>([&](auto cb) {
                 EnterpriseSettingsApi::manageEnterpriseTaxRate(
                     "create", {.name = QStringLiteral("KDV 10"), .rate = 10.5, .type = QStringLiteral("vat"), .isDefault = false},
                     &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.message, "Créé");
             ASSERT_TRUE(r.taxRates);
             EXPECT_EQ(r.taxRates->size(), 2);
             ASSERT_TRUE(r.taxRate);
             EXPECT_EQ(r.taxRate->value("id").toInt(), 2);
         }},
        {"tax rate deletion", Wire::write("/api/parametres-entreprise.php", obj(R"({"tax_rate_action":{"action":"delete","id":4}})")),
         answer(R"({"success":true,"tax_rates":{"1":{"id":1}}})"),
         [&] {
             // Fields left unset stay out of the body, so a deletion carries just the action and
             // the id. A badly shaped list leaves taxRates unset but does not turn the success
             // into a failure.
             auto r = await<EnterpriseTaxRateActionResult>([&](auto cb) {
                 EnterpriseSettingsApi::manageEnterpriseTaxRate("delete", {.id = 4}, &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_FALSE(r.taxRates) << "an object is not the list of rates";
             EXPECT_FALSE(r.taxRate);
         }},
        {"receipt preview",
         Wire{"POST", "/api/receipt-preview.php", {{"lang", "tr"}}, QJsonObject{{"receipt_settings", a4.toJson()}}, "text/html", true, true},
         html("<html><body><div class=\"receipt\">Fiş</div></body></html>"),
         [&] {
             // The reply is HTML rather than JSON, so the result is the page text itself, or
             // nothing when it is unusable.
             auto r = await<std::optional<QString>>([&](auto cb) {
                 EnterpriseSettingsApi::fetchReceiptPreviewHtml(a4, &receiver, cb);
             });
             EXPECT_EQ(r, "<html><body><div class=\"receipt\">Fiş</div></body></html>");
         }},
    };
    runWireTable(table);
}

// The caches may follow the server but never run ahead of it: a refused save must not replace
// them. The second half covers the fetcher, which delivers the settings as one JSON object.
TEST_F(EnterpriseSettingsApiTest, FailedSavesKeepTheCachesAndTheFetcherReadsTheSettings) {
    ReceiptSettings cached;
    cached.footerMessage = "Ancien";
    // Both caches get known contents first, so the checks do not depend on what another test left
    // in them. The cached footer "Ancien" makes this value differ from the one about to be
    // refused.
    setCachedReceiptSettings(cached);
    PosApi::setCachedPosHardwareSettings(PosHardwareSettings{});
    backend.on("POST", "/api/parametres-entreprise.php", answer(R"({"success":false,"error":"Refusé"})"));
    ReceiptSettings other;
    other.widthMm = 58;
    auto r = await<ApiActionResult>(
        [&](Action cb) { EnterpriseSettingsApi::saveEnterpriseReceiptSettings(other, &receiver, cb); });
    EXPECT_EQ(r.error, "Refusé");
    EXPECT_EQ(cachedReceiptSettings(), cached);
    // The refusal registered above is still in force and answers this save too.
    PosHardwareSettings drawer;
    drawer.cashDrawer.enabled = true;
    await<ApiActionResult>(
        [&](Action cb) { EnterpriseSettingsApi::saveEnterprisePosHardwareSettings(drawer, &receiver, cb); });
    EXPECT_EQ(PosApi::cachedPosHardwareSettings(), PosHardwareSettings{});

    backend.on("GET", "/api/parametres-entreprise.php", answer(kSettingsAnswer));
    // The fetcher is a callable that is obtained first and then invoked with a receiver and a
    // callback.
    auto data = await<std::optional<QJsonObject>>(
        [&](auto cb) { EnterpriseSettingsApi::enterpriseSettingsFetcher()(&receiver, cb); });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->value("receipt_settings").toObject().value("format").toString(), "a4");
    backend.on("GET", "/api/parametres-entreprise.php", answer(R"({"success":false})"));
    // A refusal arrives as an empty optional, so a caller of the fetcher learns that it failed but
    // not why.
    data = await<std::optional<QJsonObject>>(
        [&](auto cb) { EnterpriseSettingsApi::enterpriseSettingsFetcher()(&receiver, cb); });
    EXPECT_FALSE(data);
}

// Goes through a refusal, a broken reply and a missing session, each with its own text: "Erreur",
// "Erreur réseau" and "Session expirée".
TEST_F(EnterpriseSettingsApiTest, SaveFailuresChangeNothing) {
    api().enterpriseName = QStringLiteral("kept");
    // The refusal carries a logo address on purpose: it must be ignored because success is false.
    // With no error text in the reply, the generic "Erreur" is used.
    backend.on("POST", "/api/parametres-entreprise.php", answer(R"({"success":false,"logo_url":"x.png"})"));
    auto r = await<EnterpriseSettingsSaveResult>([&](auto cb) {
        EnterpriseSettingsApi::saveEnterpriseSettings(obj(R"({"name":"New"})"), &receiver, cb);
    });
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Erreur");
    EXPECT_EQ(api().enterpriseName, "kept");
    EXPECT_FALSE(api().enterpriseLogoUrl);

    backend.on("POST", "/api/parametres-entreprise.php", html("<html>500</html>", 500));
    r = await<EnterpriseSettingsSaveResult>([&](auto cb) {
        EnterpriseSettingsApi::saveEnterpriseSettings(obj(R"({"name":"New"})"), &receiver, cb);
    });
    EXPECT_EQ(r.error, "Erreur réseau");
    // Still answered by the HTML page above, so both kinds of write share the wording for a reply
    // that is not JSON.
    auto rate = await<EnterpriseTaxRateActionResult>([&](auto cb) {
        EnterpriseSettingsApi::manageEnterpriseTaxRate("delete", {.id = 1}, &receiver, cb);
    });
    EXPECT_FALSE(rate.success);
    EXPECT_EQ(rate.error, "Erreur réseau");

    withoutSession();
    rate = await<EnterpriseTaxRateActionResult>([&](auto cb) {
        EnterpriseSettingsApi::manageEnterpriseTaxRate("delete", {.id = 1}, &receiver, cb);
    });
    EXPECT_EQ(rate.error, "Session expirée");
}

// The preview returns text only when the reply has a good status and contains receipt markup;
// anything else gives an empty optional.
TEST_F(EnterpriseSettingsApiTest, PreviewGivesOnlyAReceipt) {
    struct Case {
        const char* name;
        FakeResponse reply;
        bool shown;
    };
    // Markup with the class "page" or "receipt" is accepted. The word alone is not enough:
    // "receipt_settings manquant" contains "receipt" but is refused. Proper markup is refused too
    // when the status is 500.
    const QList<Case> cases = {
        {"a page", html("  <div class=\"page\">A4</div>  "), true},
        {"HTML without a receipt", html("<html><body>Bienvenue</body></html>"), false},
        {"the backend's error text", html("<pre>receipt_settings manquant</pre>"), false},
        {"an error status", html("<div class=\"receipt\"></div>", 500), false},
        {"an empty body", html("   "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", "/api/receipt-preview.php", c.reply);
        auto r = await<std::optional<QString>>(
            [&](auto cb) { EnterpriseSettingsApi::fetchReceiptPreviewHtml(ReceiptSettings{}, &receiver, cb); });
        EXPECT_EQ(r.has_value(), c.shown);
        // The blanks around the markup are trimmed off.
        if (c.shown) EXPECT_EQ(*r, "<div class=\"page\">A4</div>");
    }
    // Without a session the preview is still asked for, without a cookie.
    withoutSession();
    // Needed because the last case left a blank body registered, which would give no preview
    // whatever the session.
    backend.on("POST", "/api/receipt-preview.php", html("<div class=\"receipt\"></div>"));
    auto r = await<std::optional<QString>>(
        [&](auto cb) { EnterpriseSettingsApi::fetchReceiptPreviewHtml(ReceiptSettings{}, &receiver, cb); });
    EXPECT_TRUE(r);
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty());
    // The language parameter is sent without a session as well.
    EXPECT_EQ(backend.last().queryValue("lang"), "fr");
}

} // namespace
