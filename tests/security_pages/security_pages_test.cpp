// The security and integration pages: what their cards show, what they send,
// and a webhook created with its one-time secret.
#include "security_pages_fixture.h"
#include "core/locale/locale_controller.h"

#include "app/pages/security/ai_insights_screen.h"
#include "app/pages/security/ai_settings_screen.h"
#include "app/pages/stock/stock_routes.h"
#include "app/pages/security/api_keys_screen.h"
#include "app/pages/security/franchise_screen.h"
#include "app/pages/security/ip_whitelist_screen.h"
#include "app/kit/tile_grid.h"
#include "app/pages/security/security_integrations_screen.h"
#include "app/pages/security/security_page_support.h"
#include "app/pages/security/security_routes.h"
#include "app/pages/security/sync_logs_screen.h"
#include "app/pages/security/webhooks_screen.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "core/locale/locale_controller.h"
#include "services/api/security_api.h"
#include "services/products/products_format.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

namespace {

// Adds what the screen tests share on top of the fixture: a button looked up by the text it shows,
// and a wait for a list to finish loading.
class SecurityPagesTest : public SecurityPagesFixture {
protected:
    // Searches the dialogs under the top route and gives the first action button whose caption is
    // exactly the one asked for. Returns null without a route or a match, so callers assert on it
    // before clicking. Captions are interface texts, so a test has to ask in the language that is
    // set.
    CorvantaButton* dialogButton(const QString& caption) const {
        auto* route = top();
        if (!route) return nullptr;
        for (auto* d : route->findChildren<CorvantaModernDialog*>())
            for (CorvantaButton* b : d->actionButtons())
                if (b->caption() == caption) return b;
        return nullptr;
    }
    // Runs the event loop for up to 8 seconds until the controller stops loading, and gives false
    // on timeout. A list that has not begun to load passes at once, so call it after the page has
    // been pushed.
    static bool idle(ListScreenBase* list) {
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
};

// Wraps a payload in the envelope of a successful answer. Refusals are written out in the tests,
// since they carry an error text and an HTTP code instead of data.
QJsonObject securityAnswer(const QJsonObject& data) { return {{"success", true}, {"data", data}}; }

} // namespace

TEST(SecurityPages, KeyCardParts) {
    struct Case { QJsonObject key; QString subtitle; QStringList badges; bool active; };
    // The second key is inactive because its flag is the text "0", and its expiry adds a badge.
    // The third has five scopes: the first three are shown, x.custom under its raw name for want
    // of a label, and the other two become "+2". The fourth has no flag, which reads as revoked,
    // and its permissions are shown where the third has scopes.
    const QList<Case> cases = {
        {{{"id", 1}, {"is_active", 1}}, "cv_live_•••• · Dernier usage —", {"Active"}, true},
        {{{"name", "ERP"}, {"key_prefix", "cv_live_ab12"}, {"is_active", "0"}, {"last_used_at", "2026-03-04 09:05:00"},
          {"expires_at", "2026-06-01 00:00:00"}},
         "cv_live_ab12•••• · Dernier usage 04/03/2026 09:05", {"Révoquée", "Exp. 01/06/2026 00:00"}, false},
        {{{"is_active", true}, {"scopes", QJsonArray{"products.view", "sales.view", "x.custom", "stock.view", "invoices.view"}}},
         "cv_live_•••• · Dernier usage —", {"Active", "Produits (lecture)", "Ventes (lecture)", "x.custom", "+2"}, true},
        {{{"permissions", QJsonArray{"stock.manage"}}}, "cv_live_•••• · Dernier usage —", {"Révoquée", "Stock (écriture)"}, false},
    };
    for (const Case& c : cases) {
        const ApiKeyCardParts p = apiKeyCardParts(c.key);
        EXPECT_EQ(p.subtitle, c.subtitle);
        EXPECT_EQ(p.badges, c.badges);
        EXPECT_EQ(p.active, c.active);
    }
    // A key without a name still gets a title, so its card is not left blank.
    EXPECT_EQ(apiKeyCardParts({}).title, "Clé");
}

TEST(SecurityPages, WebhookValuesAndTheAddressRule) {
    // A comma-separated text does not give both of its names: sale.created alone comes back. An
    // array keeps its entries in order, unknown ones such as x.y included.
    EXPECT_EQ(webhookEvents("sale.created,stock.low"), QStringList{"sale.created"});
    EXPECT_EQ(webhookEvents(QJsonArray{"stock.low", "x.y"}), (QStringList{"stock.low", "x.y"}));
    // An event without a translation is shown under its own name.
    EXPECT_EQ(webhookEventLabel("x.y"), "x.y");
    EXPECT_EQ(webhookEventLabel("stock.low"), "Stock bas");
    // A missing attempt count reads as 0, while the HTTP code and the last error are left out of
    // the line when absent. With both present the order is status, code, attempts, error.
    EXPECT_EQ(webhookDeliveryLine({{"status", "pending"}}), "pending · essai 0");
    EXPECT_EQ(webhookDeliveryLine({{"status", "failed"}, {"last_http_status", 500}, {"attempts", 3}, {"last_error", "Boom"}}),
              "failed · HTTP 500 · essai 3 · Boom");
    struct Case { QString url; bool ok; };
    for (const Case& c : QList<Case>{{"https://hooks.example.com/x", true}, {"  https://a.example/x  ", true}, {"http://hooks.example.com", false},
                                     {"https://", false}, {"https:///path", false}, {"", false}, {"ftp://a.example", false},
                                     {"https://user:pw@a.example/x", false}, {"javascript:alert(1)", false}})
        EXPECT_EQ(webhookUrlIsAcceptable(c.url), c.ok) << c.url.toStdString();
    EXPECT_TRUE(securityIsActive(1));
    EXPECT_TRUE(securityIsActive(true));
    // A flag written as text reads as the same flag.
    EXPECT_TRUE(securityIsActive("1"));
    EXPECT_TRUE(securityIsActive("true"));
    EXPECT_FALSE(securityIsActive("0"));
    EXPECT_FALSE(securityIsActive(0));
    // No flag at all means inactive, as for the key card without is_active.
    EXPECT_FALSE(securityIsActive(QJsonValue()));
}

TEST(SecurityPages, SyncLogCards) {
    // The locale controller is one instance for the whole process, so this choice would carry over
    // into the next tests. The checks below are all EXPECT, which does not leave the function, so
    // the switch back to French at the end is reached even when one fails.
    LocaleController::instance().setFromApiCode("en_US", false);
    // An empty row shows the fallback for each part: type upload, 0 records, a dash, a generic
    // device name and the pending status.
    const RowCard bare = syncLogCard(SyncLogRow::from({}));
    EXPECT_EQ(bare.title, "upload · 0 rec.");
    EXPECT_EQ(bare.subtitle, "— · POS device");
    EXPECT_EQ(bare.status.label, "pending");
    EXPECT_TRUE(bare.actions.isEmpty());
    // The action depends on the status: a failed row offers one, the pending row above none.
    EXPECT_EQ(syncLogCard(SyncLogRow::from({{"status", "failed"}})).actions.size(), 1);
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

TEST(SecurityPages, HubLayoutByWidth) {
    struct Case { int w; int columns; double ratio; };
    // The widths sit on both sides of each step: 959 still gives 2 columns at 0.92 and 960 gives 3
    // at 1.05, then 1919 keeps 3 and 1920 gives 4 at 1.1. A comparison changed from >= to > would
    // fail at 960 and 1920.
    for (const Case& c : QList<Case>{{599, 2, 0.92}, {959, 2, 0.92}, {960, 3, 1.05}, {1919, 3, 1.05}, {1920, 4, 1.1}}) {
        EXPECT_EQ(SecurityIntegrationsScreen::tileColumns(c.w), c.columns) << c.w;
        EXPECT_DOUBLE_EQ(SecurityIntegrationsScreen::tileRatio(c.w), c.ratio) << c.w;
    }
}

TEST_F(SecurityPagesTest, TheKeyTestSendsTheKeyAloneWithoutTheSession) {
    backend.on("GET", "/api/api-ping.php", FakeResponse::json({{"success", true}, {"data", QJsonObject{}}}));
    // Turns the callback call into a value the test can wait for. The result is tested before it
    // is read, and the ASSERT stops the test there, so the request below is known to have been
    // answered.
    const auto r = awaitResult<ApiPingResult>([&](auto cb) { SecurityApi::pingWithApiKey("cv_live_abc", &receiver, cb); });
    ASSERT_TRUE(r && r->success);
    const RecordedRequest ping = backend.last();
    EXPECT_EQ(ping.method, "GET");
    EXPECT_EQ(ping.path, "/api/api-ping.php");
    EXPECT_EQ(ping.header("X-Api-Key"), "cv_live_abc");
    // With a session cookie on the request, a success could be owed to the session and would say
    // nothing about the key.
    EXPECT_TRUE(ping.header("Cookie").isEmpty());
}

TEST_F(SecurityPagesTest, WebhookToggleAndDeleteOnTheWire) {
    // The same answer serves each load, so the row stays on the list, still active, after the
    // refused toggle and can then be used for the delete.
    backend.on("GET", "/api/webhooks-crud.php",
               FakeResponse::json(securityAnswer({{"items", QJsonArray{QJsonObject{{"id", 7}, {"url", "https://a.example/h"}, {"is_active", "1"}}}},
                                                  {"delivery_stats", QJsonObject{{"success", "4"}}}})));
    // The refusal brings its own text, which has to reach the snack bar unchanged.
    backend.on("POST", "/api/webhooks-crud.php", FakeResponse::json({{"success", false}, {"error", "Refusé"}}, 403));
    backend.on("DELETE", "/api/webhooks-crud.php", FakeResponse::json({{"success", true}, {"message", "Webhook supprimé"}}));
    auto* list = createWebhooksScreen();
    pushSecurityListPage(nav.get(), list);
    ASSERT_TRUE(idle(list));
    // Row 0 is used from here on, so the test stops if it is not there.
    ASSERT_EQ(list->rowCount(), 1);
    // "1" as text is active: the toggle turns it off.
    ASSERT_TRUE(clickRowAction(list->view(), 0, "toggle"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/webhooks-crud.php").isEmpty(); }, 5000));
    // The body carries the wanted state, not the current one, and as a boolean although the row
    // held the text "1". The wait above is asserted, so first() has a request to return.
    EXPECT_EQ(requestsWith("POST", "/api/webhooks-crud.php").first().json(), (QJsonObject{{"action", "toggle"}, {"id", 7}, {"is_active", false}}));
    // A failed toggle says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Refusé"; }, 5000));

    ASSERT_TRUE(clickRowAction(list->view(), 0, "delete"));
    // Gives the question time to open, and a delete sent without asking time to show up in the
    // check that follows.
    settle();
    EXPECT_TRUE(requestsWith("DELETE", "/api/webhooks-crud.php").isEmpty()); // asked first
    auto* confirm = dialogButton("Supprimer");
    // A click on a null widget would bring the test program down, so a missing button has to end
    // the test here.
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("DELETE", "/api/webhooks-crud.php").isEmpty(); }, 5000));
    // The id travels in the JSON body of the DELETE and nothing else goes with it.
    EXPECT_EQ(requestsWith("DELETE", "/api/webhooks-crud.php").first().json(), (QJsonObject{{"id", 7}}));
}

TEST_F(SecurityPagesTest, AWebhookIsCreatedAndItsSecretShownOnce) {
    // Counts the list requests, so that the answer can change once the first load is done.
    int lists = 0;
    backend.on("GET", "/api/webhooks-crud.php", [&](const RecordedRequest&) {
        QJsonArray items;
        // The counter is read before it is raised: the first request sees 0 and gets an empty
        // list, the second sees 1 and gets the webhook. One row on screen therefore proves that
        // the list was loaded again after the creation.
        if (lists++ > 0) items.append(QJsonObject{{"id", 1}, {"url", "https://hooks.example.com/v"}, {"is_active", 1},
                                                  {"events", QJsonArray{"webhook.test", "stock.low"}}});
        return FakeResponse::json(securityAnswer({{"items", items}}));
    });
    // The secret is in this answer alone; the list items above do not carry it, so a later load
    // could not show it again.
    backend.on("POST", "/api/webhooks-crud.php",
               FakeResponse::json({{"success", true}, {"message", "Webhook créé"}, {"data", QJsonObject{{"id", 1}, {"secret", "whsec_once"}}}}));
    auto* list = createWebhooksScreen();
    pushSecurityListPage(nav.get(), list);
    ASSERT_TRUE(idle(list));
    screenshots("webhooks_empty");
    // The empty list has its own button for the form, available here because the first load gave
    // no rows.
    click("webhooksEmptyAction");
    ASSERT_NE(find("webhookForm"), nullptr);
    // An address that is not https with a host never leaves the client.
    type("webhookForm_url", "http://hooks.example.com/v");
    click("webhookFormSubmit");
    // The check on the first POST further down covers this too: if the http address were sent
    // late, it would come first and its body would not match.
    EXPECT_TRUE(requestsWith("POST", "/api/webhooks-crud.php").isEmpty());
    type("webhookForm_url", "https://hooks.example.com/v");
    click("webhookEvent_sale.created"); // off
    click("webhookEvent_stock.low");    // on, after the test event
    click("webhookEvent_webhook.test"); // cannot be switched off
    click("webhookFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("webhookSecret") != nullptr; }, 5000));
    // JSON arrays compare in order, so this fixes the sequence as well as the choice: the test
    // event stays in front despite the click on it, and stock.low comes after it.
    EXPECT_EQ(requestsWith("POST", "/api/webhooks-crud.php").first().json(),
              (QJsonObject{{"url", "https://hooks.example.com/v"}, {"events", QJsonArray{"webhook.test", "stock.low"}}}));
    // Only the end of the text is compared, which leaves room for a caption before the secret.
    EXPECT_TRUE(find<QLabel>("webhookSecret")->text().endsWith("whsec_once"));
    auto* close = dialogButton("Fermer");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    // The row comes from the second list answer, so this wait ends once the reload has been shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 1; }, 5000));
    settle();
    // The label was found by name while the dialog was open; after closing it must be gone from
    // the widgets, not merely covered.
    EXPECT_EQ(find<QLabel>("webhookSecret"), nullptr);
    screenshots("webhooks");
    EXPECT_EQ(find<QPushButton>("webhooksDeliveries")->text(), "Livraisons");
    // At 719 wide the button has to use its short text, where the starting width showed the long
    // one.
    nav->resize(719, 600);
    settle();
    EXPECT_EQ(find<QPushButton>("webhooksDeliveries")->text(), "Logs");
    // The narrow label is a text of the interface language too.
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    settle();
    // One pixel less than before, because a resize to the size a widget already has sends no
    // resize event. The width stays in the narrow range, so what changes is the language of the
    // short label.
    nav->resize(718, 600);
    settle();
    EXPECT_EQ(find<QPushButton>("webhooksDeliveries")->text(), QString::fromUtf8("Kayıtlar"));
    // Undoes the Turkish setting for the tests that follow and compare French texts.
    LocaleController::instance().resetForTesting();
}

TEST_F(SecurityPagesTest, ACreationWithoutItsKeyClosesReloadsAndSaysSo) {
    int lists = 0;
    // Counts the loads, which is how the test sees that the list was read again after the
    // creation.
    backend.on("GET", "/api/api-keys.php", [&](const RecordedRequest&) {
        ++lists;
        return FakeResponse::json(securityAnswer({{"items", QJsonArray{}}}));
    });
    // A success whose data has the id but no key: there is nothing to show once, so the screen has
    // to cope without the dialog for it.
    backend.on("POST", "/api/api-keys.php", FakeResponse::json({{"success", true}, {"message", "Clé créée"}, {"data", QJsonObject{{"id", 3}}}}));
    auto* list = createApiKeysScreen();
    pushSecurityListPage(nav.get(), list);
    ASSERT_TRUE(idle(list));
    click("apiKeysCreate");
    // A name made of spaces counts as empty and holds the form back.
    type("apiKeyForm_name", "   ");
    click("apiKeyFormSubmit");
    EXPECT_TRUE(requestsWith("POST", "/api/api-keys.php").isEmpty());
    type("apiKeyForm_name", "ERP");
    // Taking products.view out leaves customers.view, sales.view and stock.view as they stood, and
    // invoices.view is then added at the end. The body below is compared in that order.
    click("apiKeyScope_products.view"); // off: the other defaults stay in order
    click("apiKeyScope_invoices.view"); // on, last
    click("apiKeyFormSubmit");
    // The first load counts 1, so 2 means a reload after the creation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists >= 2; }, 5000));
    EXPECT_EQ(requestsWith("POST", "/api/api-keys.php").first().json(),
              (QJsonObject{{"name", "ERP"}, {"permissions", QJsonArray{"customers.view", "sales.view", "stock.view", "invoices.view"}}}));
    // The snack starts with the server's own message; only that start is compared, so more text
    // may follow it.
    EXPECT_TRUE(snack().startsWith("Clé créée"));
    EXPECT_EQ(find("apiKeyForm"), nullptr);
}

TEST_F(SecurityPagesTest, DeletingAnAllowedAddressAsksFirstAndAFailedToggleSaysSo) {
    backend.on("GET", "/api/ip-whitelist.php",
               FakeResponse::json(securityAnswer({{"items", QJsonArray{QJsonObject{{"id", 4}, {"ip_address", "203.0.113.10"}, {"is_active", 1}}}},
                                                  {"stats", QJsonObject{{"total", 9}, {"active", 5}}}})));
    backend.on("POST", "/api/ip-whitelist.php", FakeResponse::json({{"success", false}, {"error", "Action refusée"}}, 403));
    backend.on("DELETE", "/api/ip-whitelist.php", FakeResponse::json(QJsonObject{{"success", true}}));
    auto* list = createIpWhitelistScreen();
    pushSecurityListPage(nav.get(), list);
    ASSERT_TRUE(idle(list));
    ASSERT_TRUE(clickRowAction(list->view(), 0, "toggle"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Action refusée"; }, 5000));
    // The row's flag is the number 1 here, so the toggle asks for false, in the same form of body
    // as the webhook toggle.
    EXPECT_EQ(requestsWith("POST", "/api/ip-whitelist.php").first().json(), (QJsonObject{{"action", "toggle"}, {"id", 4}, {"is_active", false}}));
    ASSERT_TRUE(clickRowAction(list->view(), 0, "delete"));
    settle();
    EXPECT_TRUE(requestsWith("DELETE", "/api/ip-whitelist.php").isEmpty());
    // The webhook test confirms its question; this one takes the other way out, which must leave
    // the address alone.
    auto* cancel = dialogButton("Annuler");
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Leaves time for a wrongly sent DELETE to arrive; without it the check below could pass too
    // early.
    settle();
    EXPECT_TRUE(requestsWith("DELETE", "/api/ip-whitelist.php").isEmpty());
}

TEST_F(SecurityPagesTest, TheHubOpensItsPages) {
    // Answers any request that has no handler with an empty list, so the hub and the page opened
    // from it can load without naming their addresses here.
    backend.onUnmatched([](const RecordedRequest&) { return FakeResponse::json(securityAnswer({{"items", QJsonArray{}}})); });
    ASSERT_EQ(ScreenRegistry::open(nav.get(), Routes::securityIntegrations), RouteOutcome::opened);
    settle();
    ASSERT_NE(find("securityIntegrations"), nullptr);
    // The panel may not exist yet on the first tries, so the pointer is tested before its
    // visibility.
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* p = find("securityHubPanel"); return p && p->isVisible(); }, 5000));
    EXPECT_EQ(find<KitTileGrid>("securityHubGrid")->columns(), 3);
    nav->resize(899, 700);
    settle();
    auto* panel = find("securityHubPanel");
    // In the narrow layout the panel may be either absent or hidden; both count as not shown.
    EXPECT_TRUE(!panel || !panel->isVisible());
    EXPECT_EQ(find<KitTileGrid>("securityHubGrid")->columns(), 2);
    // Going back to a wide window must bring the panel back, as its quick link is needed for the
    // last step.
    nav->resize(1280, 720);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* p = find("securityHubPanel"); return p && p->isVisible(); }, 5000));
    screenshots("security_hub");
    // The first quick link leads to the API keys page.
    click("securityHubQuick0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("apiKeysScreen") != nullptr; }, 5000));
    screenshots("api_keys");
}

TEST(SecurityPages, AiSettingsPayloadOrderAndKey) {
    AiSettingsForm f;
    f.enabled = true;
    f.endpoint = "  https://ai.example.com/v1  ";
    f.model = " gpt ";
    // Spaces alone are not a key, so the payload below has no api_key entry. Leaving the field
    // blank thus does not replace the stored key with an empty one.
    f.typedKey = "   ";
    QStringList keys;
    // The payload is a list of pairs rather than an object because a QJsonObject sorts its keys
    // and would lose the order checked here.
    for (const auto& [k, v] : aiSettingsPayload(f)) keys << k;
    EXPECT_EQ(keys, (QStringList{"enabled", "cron_enabled", "endpoint", "mode", "auth_header", "model"}));
    // The object built from the same form carries the trimmed address.
    EXPECT_EQ(aiSettingsConfig(f).value("endpoint"), "https://ai.example.com/v1");
    f.typedKey = " sk-new ";
    EXPECT_EQ(aiSettingsPayload(f).last(), (QPair<QString, QJsonValue>{"api_key", "sk-new"}));
    // Asking to clear wins over a typed key: the mark is sent in place of "sk-new". The size of 7
    // is the six settings plus one api_key entry, so the two are not both sent.
    EXPECT_EQ(aiSettingsPayload(f, true).last(), (QPair<QString, QJsonValue>{"api_key", "__CLEAR__"}));
    EXPECT_EQ(aiSettingsPayload(f, true).size(), 7);
    // The sample shown to users has to be real JSON: with a syntax error the document would be
    // empty and the priority would not be 80.
    EXPECT_EQ(QJsonDocument::fromJson(aiSettingsSampleJson().toUtf8()).object().value("suggestions").toArray().first().toObject().value("priority"), 80);
}

TEST_F(SecurityPagesTest, AiSettingsFailedLoadOffersRetryAndClearingSendsTheMark) {
    // The first load gets the 500 and the second the settings, so the retry is the request that
    // succeeds.
    backend.onSequence("GET", "/api/ai-settings.php",
                       {FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500),
                        FakeResponse::json(securityAnswer({{"config", QJsonObject{{"enabled", 1}, {"cron_enabled", 0}, {"endpoint", "https://ai.example.com"},
                                                                                  {"has_api_key", true}, {"api_key_masked", "••••abcd"}}}}))});
    backend.on("POST", "/api/ai-settings.php", FakeResponse::json({{"success", false}, {"error", "Refusé"}}, 403));
    ASSERT_EQ(ScreenRegistry::open(nav.get(), Routes::aiSettings), RouteOutcome::opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find<CorvantaText>("aiSettingsErrorText"); return e && e->isVisible(); }, 5000));
    EXPECT_EQ(find<CorvantaText>("aiSettingsErrorText")->text(), "Serveur indisponible");
    auto* save = find("aiSettingsFormSave");
    EXPECT_TRUE(!save || !save->isVisible()); // no form to save defaults over the real settings
    click("aiSettingsRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = find("aiSettingsFormSave"); return b && b->isVisible(); }, 5000));
    // The flags arrive as the numbers 1 and 0 and must still set the boxes.
    EXPECT_TRUE(find<QCheckBox>("aiSettings_enabled")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("aiSettings_cron_enabled")->isChecked());
    // The masked key is a placeholder, which a line edit does not return as its text, so it cannot
    // be taken for a typed key on saving.
    EXPECT_EQ(find<QLineEdit>("aiSettings_api_key")->placeholderText(), "••••abcd");
    // Visibility is asked relative to the page, which tells a field hidden by the form itself from
    // one that is merely on a window not shown.
    EXPECT_FALSE(find("aiSettings_model")->isVisibleTo(find("aiSettings"))); // the webhook mode names no model
    screenshots("ai_settings");
    // A key is left in the field on purpose, to show that clearing sends the mark and not this
    // text.
    find<QLineEdit>("aiSettings_api_key")->setText("typed-but-cleared");
    click("aiSettingsClearKey");
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find<CorvantaText>("aiSettingsMessage"); return e && e->text() == "Refusé"; }, 5000));
    const QJsonObject body = requestsWith("POST", "/api/ai-settings.php").first().json();
    EXPECT_EQ(body.value("action"), "save");
    EXPECT_EQ(body.value("config").toObject().value("api_key"), "__CLEAR__");
    EXPECT_EQ(body.value("config").toObject().value("enabled"), true);
}

TEST(SecurityPages, AiInsightCards) {
    // The quantity and the confidence arrive as bare numbers and get their wording on the card: 3
    // becomes "qté 3" and 70 becomes "70%".
    const RowCard f = aiInsightCard("forecasts", {{"product_name", "Thé"}, {"sku", "TH-1"}, {"forecast_date", "2026-07-22"}, {"predicted_quantity", 3},
                                                  {"confidence_score", 70}});
    EXPECT_EQ(f.subtitle, "TH-1 · 22/07/2026 · qté 3 · 70%");
    EXPECT_EQ(f.status.label, "mvp");
    const RowCard bare = aiInsightCard("suggestions", {});
    EXPECT_EQ(bare.title, "—");
    EXPECT_EQ(bare.subtitle, "× 0");
    EXPECT_EQ(bare.status.label, "pending");
    // Missing numbers turn into dashes, and a date that cannot be read is shown as it came.
    EXPECT_EQ(aiInsightCard("rotation", {{"last_sale_date", "hier"}}).subtitle, "×— · — j · hier");
    // The search ignores case and the spaces around the words, and looks into the reason as well
    // as the product name.
    EXPECT_TRUE(aiInsightMatches({{"reason", "Stock bas"}}, "  STOCK "));
    EXPECT_FALSE(aiInsightMatches({{"product_name", "Thé"}}, "café"));
}

TEST_F(SecurityPagesTest, AiInsightsTabsAndASuggestionAccepted) {
    backend.on("GET", "/api/ai-insights.php",
               FakeResponse::json(securityAnswer({{"forecasts", QJsonArray{QJsonObject{{"product_name", "Thé vert"}}, QJsonObject{{"product_name", "Café"}}}},
                                                  {"rotation", QJsonArray{}},
                                                  {"suggestions", QJsonArray{QJsonObject{{"id", "9"}, {"product_name", "Miel"}, {"status", "pending"}}}},
                                                  {"shop_id", 4}})));
    backend.on("POST", "/api/ai-insights.php", FakeResponse::json(QJsonObject{{"success", true}}));
    ASSERT_EQ(ScreenRegistry::open(nav.get(), StockRoutes::aiInsights), RouteOutcome::opened);
    auto* list = find<QWidget>("aiInsightsScreen")->findChild<ListScreenBase*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Thé vert", "Café"}));
    click("aiInsightsTab_suggestions");
    // The rows are compared straight after the click, without waiting for an answer: one load
    // brings the three lists, and the tab picks among them.
    ASSERT_EQ(rowTitles(list->view()), QStringList{"Miel"});
    clickRow(list->view(), 0);
    auto* accept = dialogButton("Accepter");
    ASSERT_NE(accept, nullptr);
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/ai-insights.php").isEmpty(); }, 5000));
    // The id came as the text "9" and goes back as a number, next to the shop the load named.
    EXPECT_EQ(requestsWith("POST", "/api/ai-insights.php").first().json(), (QJsonObject{{"action", "accept"}, {"shop_id", 4}, {"id", 9}}));
    // Later loads name the shop the first answer gave.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("GET", "/api/ai-insights.php").size() >= 2; }, 5000));
    EXPECT_EQ(requestsWith("GET", "/api/ai-insights.php").last().queryValue("shop_id"), "4");
}

TEST_F(SecurityPagesTest, TheFranchiseOwnerRemovesAFranchiseeAfterAQuestion) {
    backend.on("GET", "/api/franchise.php",
               FakeResponse::json(securityAnswer({{"network", QJsonObject{{"id", 1}, {"name", "Réseau Test"}}},
                                                  {"members", QJsonArray{QJsonObject{{"id", 1}, {"role", "franchisor"}, {"enterprise_name", "Siège"}},
                                                                         QJsonObject{{"id", "2"}, {"role", "franchisee"}, {"enterprise_id", 8},
                                                                                     {"enterprise_email", "b@example.test"}}}},
                                                  {"role", "franchisor"},
                                                  {"is_owner", 1}})));
    backend.on("POST", "/api/franchise.php", FakeResponse::json(QJsonObject{{"success", true}}));
    ASSERT_EQ(ScreenRegistry::open(nav.get(), SecurityRoutes::franchise), RouteOutcome::opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("franchiseMember1") != nullptr; }, 5000));
    // The number in the name is the place in the members list, not the id: place 0 is the
    // franchisor.
    EXPECT_EQ(find("franchiseRemove0"), nullptr) << "the franchisor is never removed";
    EXPECT_NE(find("franchiseAdd"), nullptr);
    EXPECT_EQ(find<CorvantaText>("franchiseRoleValue")->text(), "Franchiseur");
    click("franchiseRemove1");
    EXPECT_TRUE(requestsWith("POST", "/api/franchise.php").isEmpty());
    auto* confirm = dialogButton("Supprimer");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/franchise.php").isEmpty(); }, 5000));
    // Place 1 holds the member whose id is the text "2", so member_id is the number 2.
    EXPECT_EQ(requestsWith("POST", "/api/franchise.php").first().json(), (QJsonObject{{"action", "remove_member"}, {"member_id", 2}}));
}

TEST_F(SecurityPagesTest, TwoPressesOfTheEmptySyncButtonSendOneSync) {
    int loads = 0;
    backend.on("GET", "/api/sync-logs.php", [&](const RecordedRequest&) {
        ++loads;
        return FakeResponse::json(securityAnswer({{"items", QJsonArray{}}, {"stats", QJsonObject{{"pending", 0}}}}));
    });
    // The answer is held back so that the later presses fall while the first sync is still
    // running.
    backend.on("POST", "/api/sync-logs.php", FakeResponse::json(QJsonObject{{"success", true}, {"message", "Synchronisation lancée"}}).after(300));
    auto* list = createSyncLogsScreen();
    pushSecurityListPage(nav.get(), list);
    ASSERT_TRUE(idle(list));
    auto* button = find<QWidget>("syncLogsEmptyAction");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // While it runs neither button is offered; a press reaching one sends nothing.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(find<QWidget>("syncLogsCreate")->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Calls the click slot directly, which works on a hidden button too, where a mouse event might
    // not get through.
    QMetaObject::invokeMethod(find<QAbstractButton>("syncLogsCreate"), "click");
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Synchronisation lancée"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads >= 2; }, 5000));
    // Counted after the reload has been seen, when a second sync would have had time to be sent.
    EXPECT_EQ(requestsWith("POST", "/api/sync-logs.php").size(), 1);
    EXPECT_EQ(requestsWith("POST", "/api/sync-logs.php").first().json(), (QJsonObject{{"action", "sync"}, {"sync_type", "full"}}));
    // The button has to come back once the sync is over, or no other could be started.
    EXPECT_TRUE(find<QWidget>("syncLogsCreate")->isVisible());
}

TEST_F(SecurityPagesTest, FranchiseStatisticsShowEachMembersShareAndCountTheMembersListed) {
    backend.on("GET", "/api/franchise.php",
               FakeResponse::json(securityAnswer({{"network", QJsonObject{{"id", 1}, {"name", "Réseau Test"}}},
                                                  {"members", QJsonArray{QJsonObject{{"id", 1}, {"role", "franchisor"}, {"enterprise_name", "Siège"}}}},
                                                  {"role", "franchisor"},
                                                  {"is_owner", 1}})));
    // Figures come both as numbers and as texts, some are missing, and the second share is above
    // 100 on purpose.
    backend.on("GET", "/api/franchise-stats.php",
               FakeResponse::json(securityAnswer(
                   {{"network", QJsonObject{{"name", "Réseau Test"}}},
                    {"members", QJsonArray{QJsonObject{{"enterprise_name", "Siège"}, {"role", "franchisor"}, {"revenue", "750"}, {"revenue_today", 50},
                                                       {"sales_count", 30}, {"share_percent", "62.5"}},
                                           QJsonObject{{"enterprise_name", "Gare"}, {"role", "franchisee"}, {"revenue", 450}, {"share_percent", 137.456}}}},
                    {"totals", QJsonObject{{"revenue", 1200}, {"sales_count", "42"}}},
                    {"same_currency", true},
                    {"currency_symbol", "€"}})));
    ASSERT_EQ(ScreenRegistry::open(nav.get(), SecurityRoutes::franchise), RouteOutcome::opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("franchiseStatsLink") != nullptr; }, 5000));
    click("franchiseStatsLink");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("franchiseStatsRow1") != nullptr; }, 5000));
    // Gathers the texts inside one tile, whose inner labels are not looked up by name. The tile
    // must exist, hence the wait for the second row first.
    const auto kpi = [&](int i) {
        QStringList texts;
        for (auto* t : find(QStringLiteral("franchiseStatsKpi%1").arg(i))->findChildren<CorvantaText*>()) texts << t->text();
        return texts;
    };
    // No member count in the totals: the members listed; no average ticket: a dash.
    EXPECT_TRUE(kpi(2).contains("2"));
    EXPECT_TRUE(kpi(3).contains("—"));
    EXPECT_EQ(find<CorvantaText>("franchiseStatsSection")->text(), "Par société · Mois");
    auto* first = find("franchiseStatsRow0");
    // The amount is built with the same formatter as the page, so the check covers its place in
    // the line and not the way money is written.
    EXPECT_EQ(first->findChild<CorvantaText*>("franchiseStatsDetail")->text(), "30 ventes · 62.5 % · Aujourd’hui: " +
                                                                                   ProductsFormat::money(QJsonValue(50.0), "€"));
    auto* second = find("franchiseStatsRow1");
    // No sales count reads as 0, and 137.456 is rounded to two decimals, while 62.5 above gets no
    // padding zero.
    EXPECT_TRUE(second->findChild<CorvantaText*>("franchiseStatsDetail")->text().startsWith("0 ventes · 137.46 % · "));
    // The share bar is filled to the share, never past the end.
    auto* bar = first->findChild<QWidget*>("franchiseStatsShare");
    ASSERT_NE(bar, nullptr);
    // 62.5 percent is a fraction of 0.625. The second row's 137.456 would be 1.37456 and is held
    // at 1.0, although its text keeps the real figure.
    EXPECT_DOUBLE_EQ(bar->property("fraction").toDouble(), 0.625);
    EXPECT_DOUBLE_EQ(second->findChild<QWidget*>("franchiseStatsShare")->property("fraction").toDouble(), 1.0);
    screenshots("franchise_stats");
}
