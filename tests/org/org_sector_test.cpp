// Sector operations: the readings of a record as tables, the order's status
// move and the expiry settings against the fake backend.
#include "org_fixture.h"

#include "app/kit/tile_grid.h"
#include "app/navigation/app_shell.h"
#include "app/pages/sector/sector_operations_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "core/locale/locale_controller.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>

// Checks the sector text helpers on literal JSON records, then drives the order sheet, the hub and
// the expiry settings form against scripted replies. The screen tests that need the backend
// register its replies before the page or sheet that asks for them opens, then wait for a widget,
// a text or a request count. Layout is settled before geometry is measured. Writes are judged by
// the JSON body the backend received, so a screen that only looks right does not pass. The locale
// and the session's rights live in process-wide instances, so a test that changes the locale must
// put it back.
TEST(SectorValuesTest, CardTextsKeysAndValues) {
    using namespace sector;
    // Each record leaves out fields to force the next fallback. The label prefers an order number
    // over a name, and comes down to "#42" when only the id is there. The trailing text takes the
    // planned quantity or the total, then the creation date as 05/03/2026. A text that is no date
    // is cut to its first ten characters, so "bientôt à venir" gives "bientôt à ", and one as
    // short as "court" gives the dash.
    struct Case {
        QJsonObject record;
        const char* label;
        const char* subtitle;
        const char* trailing;
    } cases[] = {
        {{{"order_number", "OF-7"}, {"name", "Coffret"}, {"quantity_planned", 40}}, "OF-7", "", "40"},
        {{{"id", 42}}, "#42", "", "—"},
        {{{"name", "Nomenclature"}, {"created_at", "2026-03-05T10:00:00"}}, "Nomenclature", "2026-03-05T10:00:00", "05/03/2026"},
        {{{"shipment_number", "EXP-1"}, {"status_label", "Expédiée"}, {"total", 12.5}, {"customer_name", "Café"}}, "EXP-1", "Expédiée", "12.5"},
        {{{"product_name", "Thé"}, {"created_at", "bientôt à venir"}}, "Thé", "bientôt à venir", "bientôt à "},
        {{{"name", "X"}, {"created_at", "court"}}, "X", "court", "—"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label(c.record), QString::fromUtf8(c.label));
        EXPECT_EQ(subtitle(c.record), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(trailing(c.record), QString::fromUtf8(c.trailing)) << c.label;
    }
    // Matching ignores case and finds a word inside a longer text: "En ATTENTE" gets its colour
    // from one word. When two words compete the order matters, and "cancelled draft" must stay
    // red. "Active" matches nothing and gets the fallback colour passed as second argument.
    struct Badge {
        const char* status;
        QRgb color;
    } badges[] = {{"En ATTENTE", 0xFFF59E0B}, {"Annulée", 0xFFEF4444}, {"Livrée", 0xFF059669}, {"cancelled draft", 0xFFEF4444}, {"Active", 0xFF123456}};
    for (const Badge& b : badges) EXPECT_EQ(badgeColor(QString::fromUtf8(b.status), 0xFF123456), b.color) << b.status;
    EXPECT_EQ(formatKey("prescriber_name"), "Prescriber Name");
    EXPECT_EQ(formatKey("qty"), "Qty");
    // Leading, trailing and doubled underscores leave no empty words, so no stray spaces reach the
    // heading.
    EXPECT_EQ(formatKey("_a__b_"), "A B");
    EXPECT_EQ(formatValue(true), "Oui");
    // The word is picked from the locale in force at the call: the same true reads "Oui" above,
    // then "Yes", then "Evet".
    for (const auto& [code, yes, no] : {std::tuple{"en_US", "Yes", "No"}, std::tuple{"tr_TR", "Evet", "Hayır"}}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false);
        EXPECT_EQ(formatValue(true), QString::fromUtf8(yes)) << code;
        EXPECT_EQ(formatValue(false), QString::fromUtf8(no)) << code;
    }
    // The locale controller is shared by the whole process. Without this reset the checks below
    // and the tests that run later would start in Turkish.
    LocaleController::instance().resetForTesting();
    EXPECT_EQ(formatValue(QJsonValue()), "—");
    EXPECT_EQ(formatValue(12.5), "12.5");
    // Array items are formatted one by one and joined with a comma; a whole number shows no
    // decimals.
    EXPECT_EQ(formatValue(QJsonArray{1, "a"}), "1, a");
    EXPECT_EQ(formatValue(QStringLiteral("2026-03-05T14:07:00")), "05/03/2026 14:07");
    // The UTC mark does not shift the hour: 14:07 is expected with it and without it, whatever the
    // machine's time zone.
    EXPECT_EQ(formatValue(QStringLiteral("2026-03-05T14:07:00Z")), "05/03/2026 14:07");
    // Month 13 and day 45 make no date, so the text comes back whole instead of as a wrong or
    // blank date.
    EXPECT_EQ(formatValue(QStringLiteral("2026-13-45 x")), "2026-13-45 x");
    EXPECT_EQ(formatValue(QStringLiteral("")), "—");
    // The haystack is lower-cased, so "Pending" is only found by a needle in lower case.
    EXPECT_TRUE(searchHaystack({{"status", "Pending"}, {"quantity", 3}}).contains("pending"));
    EXPECT_EQ(orderNextStatuses(""), (QStringList{"planned", "cancelled"}));
    // A completed order is at its end. The order sheet's lack of an action row for such an order,
    // checked further down, agrees with this empty list.
    EXPECT_TRUE(orderNextStatuses("completed").isEmpty());
    // A status the labels do not know is shown as it came.
    EXPECT_EQ(orderStatusLabel("weird"), "weird");
    // A whole number as typed, whatever its range (the backend's to judge); 90 when it does not read.
    const std::pair<const char*, int> days[] = {{" 30 ", 30}, {"0", 0}, {"4000", 4000}, {"-5", -5}, {"+7", 7},
                                                {"abc", 90}, {"", 90}, {"12.5", 90}, {"1 2", 90}, {"99999999999", 90}};
    // Outer spaces and a sign are accepted, but "1 2" and "12.5" are not whole numbers.
    // 99999999999 is beyond the 2147483647 an int can hold, and counts as unreadable instead of
    // being clipped or wrapped.
    for (const auto& [text, sent] : days) EXPECT_EQ(expiryDays(text), sent) << text;
    // The commas cut this text into four pieces; the blank ones are dropped and the others
    // trimmed, which leaves two.
    EXPECT_EQ(expiryEmails("a@x.fr,, b@x.fr ,"), (QJsonArray{"a@x.fr", "b@x.fr"}));
}

// Adds nothing to the fixture but a suite name of its own. GoogleTest wants one fixture class per
// suite, so these tests cannot share a name with the plain TEST cases of SectorValuesTest.
class SectorScreensTest : public OrgFixture {};

// Follows one status move from the button through the confirmation to the POST, and expects the
// caller's callback to run once.
TEST_F(SectorScreensTest, OrderMovesToTheChosenStatusAfterConfirmation) {
    backend.on("GET", "/api/manufacturing-orders.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":7,"order_number":"OF-7","status":"draft","quantity_planned":40}})")));
    backend.on("POST", "/api/manufacturing-orders.php", FakeResponse::json(jsonObject(R"({"success":true,"message":"Statut mis à jour"})")));
    auto* host = new QWidget;
    nav->push(host);
    int changed = 0;
    sector::openOrderSheet(host, 7, QJsonObject{{"id", 7}, {"order_number", "OF-7"}}, 0xFF7C3AED, [&] { ++changed; });
    // The row handed to the sheet has no status, and an order without one may also move to
    // planned, so the button alone does not prove that the record was requested. The request count
    // does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("mfgOrderTo_planned") != nullptr && backend.countOf("/api/manufacturing-orders.php") == 1; }, 8000));
    settle();
    click("mfgOrderTo_planned");
    // Pressing the status button must only open the confirmation; a POST here would mean the order
    // moved without the user's consent.
    EXPECT_EQ(requestsWith("POST", "/api/manufacturing-orders.php").size(), 0);
    QPushButton* confirm = nullptr;
    // The button is looked up by its French text, and only inside the topmost modal, so nothing in
    // the sheet beneath can be pressed by mistake.
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Confirmer") confirm = b;
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Waiting for the callback also keeps the next line from taking the first of an empty request
    // list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed == 1; }, 8000));
    EXPECT_EQ(requestsWith("POST", "/api/manufacturing-orders.php").first().json(),
              (QJsonObject{{"action", "update_status"}, {"id", 7}, {"status", "planned"}}));
}

// Picks one width for each column count with the page filling the navigator, then checks real tile
// positions as well as the count the grid reports.
TEST_F(SectorScreensTest, TheHubLaysItsTilesInOneToFourColumnsByWidth) {
    auto* screen = new SectorOperationsScreen;
    nav->push(screen);
    for (const auto& [width, columns] : {std::pair{520, 1}, std::pair{800, 2}, std::pair{1280, 3}, std::pair{1600, 4}}) {
        SCOPED_TRACE(width);
        nav->resize(width, 720);
        // The columns are worked out again during layout, so reading them straight after the
        // resize could still give those of the previous width.
        settle();
        const QList<KitTileGrid*> grids = screen->findChildren<KitTileGrid*>();
        // An assertion, not an expectation: the lines below take the first grid of this list,
        // which must not be empty.
        ASSERT_EQ(grids.size(), 3) << "one grid a group";
        for (KitTileGrid* g : grids) EXPECT_EQ(g->columns(), columns);
        // The second tile of the first group: beside the first, or under it with one column.
        QWidget* first = grids.first()->tile(0);
        QWidget* second = grids.first()->tile(1);
        // Strictly below the first tile's bottom edge means a second row; an equal top edge means
        // the same row.
        if (columns == 1) EXPECT_GT(second->y(), first->geometry().bottom());
        else EXPECT_EQ(second->y(), first->y());
        saveScreenshot(nav.get(), QStringLiteral("org_sector_hub_%1x720").arg(width));
    }
}

// The hub opens on the module header: its title and subtitle on the gradient,
// with neither chips nor a button.
TEST_F(SectorScreensTest, TheHubOpensOnTheModuleHeader) {
    auto* screen = new SectorOperationsScreen;
    nav->push(screen);
    settle();
    auto* hero = screen->findChild<CorvantaPremiumHero*>("sectorOperationsHero");
    ASSERT_NE(hero, nullptr);
    // Texts are gathered from both label classes, so the check does not depend on which of them
    // draws the title or the subtitle.
    QStringList texts;
    for (auto* t : hero->findChildren<QLabel*>()) texts << t->text();
    for (auto* t : hero->findChildren<CorvantaText*>()) texts << t->text();
    EXPECT_TRUE(texts.contains("Opérations métier")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Pharmacie, fabrication et expéditions — modules sectoriels")) << texts.join('|').toStdString();
    EXPECT_FALSE(hero->hasActionPill());
    EXPECT_TRUE(hero->findChildren<QAbstractButton*>().isEmpty());
    // Above the first group's heading, the whole width of the page's column.
    QWidget* grid = screen->findChildren<KitTileGrid*>().first();
    // The two widgets need not share a parent, so both points are mapped into the screen's
    // coordinates before they are compared.
    EXPECT_LT(hero->mapTo(screen, QPoint(0, hero->height())).y(), grid->mapTo(screen, QPoint()).y());
    EXPECT_EQ(hero->width(), grid->width());
}

// Beside the sidebar the page is offered the window less the sidebar: its
// columns follow that width, not the narrower grid inside the side insets.
TEST_F(SectorScreensTest, BesideTheSidebarTheColumnsFollowTheWidthOfferedToThePage) {
    // A plain window stands in for the shell, so the width left to the page is known exactly.
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* sidebar = new QWidget;
    // With no margins or spacing in the row the page gets the window less 280: 1280 leaves 1000
    // for three columns, 1000 leaves 720 for two, and 800 leaves 520 for one.
    sidebar->setFixedWidth(280);
    row->addWidget(sidebar);
    auto* screen = new SectorOperationsScreen;
    row->addWidget(screen, 1);
    window.show();
    for (const auto& [width, columns] : {std::pair{1280, 3}, std::pair{1000, 2}, std::pair{800, 1}}) {
        SCOPED_TRACE(width);
        window.resize(width, 720);
        settle();
        for (KitTileGrid* g : screen->findChildren<KitTileGrid*>()) EXPECT_EQ(g->columns(), columns) << "page " << screen->width();
    }
}

// In the tenant shell: three columns at a 1280 window beside the expanded
// sidebar, and as the window changes, the columns of the width left to the page.
TEST_F(SectorScreensTest, InTheShellTheColumnsFollowTheWindowLessTheSidebar) {
    ApiService::instance().applyPermissions(QJsonObject{{"stock.manage", true}}, 1, false, std::nullopt);
    auto* screen = new SectorOperationsScreen;
    AppShell shell(AppSection::sectorOperations, screen, [](AppSection) {}, [] {});
    shell.show();
    // At 800 the sidebar is hidden and the page keeps the full width, hence two columns where 520
    // would give one. The last case repeats the first: after the narrow and the wide window, the
    // sidebar and three columns must come back.
    struct Case {
        QSize window;
        bool sidebar;
        int columns;
    } cases[] = {{{1280, 720}, true, 3}, {{1000, 720}, true, 2}, {{800, 600}, false, 2}, {{1720, 720}, true, 4}, {{1280, 720}, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        shell.resize(c.window);
        settle();
        auto* sidebar = shell.findChild<QWidget*>("sidebarBox");
        // The sidebar must exist even when it is not shown; the next check tells the two states
        // apart by visibility.
        ASSERT_NE(sidebar, nullptr);
        ASSERT_EQ(sidebar->isVisible(), c.sidebar);
        if (c.sidebar) EXPECT_LE(screen->width(), c.window.width() - sidebar->width());
        for (KitTileGrid* g : screen->findChildren<KitTileGrid*>()) EXPECT_EQ(g->columns(), c.columns) << "page " << screen->width();
        saveScreenshot(&shell, QStringLiteral("org_sector_hub_shell_%1x%2").arg(c.window.width()).arg(c.window.height()));
    }
}

// Takes the settings page through a refused load, a retry that succeeds, and two saves in a row.
TEST_F(SectorScreensTest, RefusedSettingsLoadShowsTheErrorThenTheFormSendsWhatItHolds) {
    // Replies are served in order: the first GET is refused with a 403, the one made by the retry
    // gets the record. The settings arrive as the first entry of a list, with is_active as the
    // number 1, which must go back as true.
    backend.onSequence("GET", "/api/expiry-alert-settings.php",
                       {FakeResponse::json(jsonObject(R"({"success":false,"error":"Accès refusé"})"), 403),
                        FakeResponse::json(jsonObject(R"({"success":true,"data":[{"alert_days_before":45,"notify_emails":["a@x.fr",""],"is_active":1}]})"))});
    backend.on("POST", "/api/expiry-alert-settings.php", FakeResponse::json(jsonObject(R"({"success":true})")));
    auto* screen = new SectorOperationsScreen;
    nav->push(screen);
    settle();
    saveScreenshot(nav.get(), "org_sector_hub_1280x720");
    click("sectorTile_expiry-alert-settings");
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find<QWidget>("expirySettingsError"); return e && e->isVisible(); }, 8000));
    // No form while the load has failed: a save from it could replace stored settings that were
    // never read.
    EXPECT_EQ(find<QLineEdit>("expiryDays"), nullptr);
    click("expirySettingsRetry");
    QLineEdit* days = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (days = find<QLineEdit>("expiryDays")) != nullptr; }, 8000));
    // 45 comes from the record; 90 here would mean the fallback was shown instead.
    EXPECT_EQ(days->text(), "45");
    // The module's header: the tile's title over what the page sets.
    auto* hero = find<QWidget>("expirySettingsHero");
    ASSERT_NE(hero, nullptr);
    QStringList heroTexts;
    for (auto* t : hero->findChildren<QLabel*>()) heroTexts << t->text();
    for (auto* t : hero->findChildren<CorvantaText*>()) heroTexts << t->text();
    EXPECT_TRUE(heroTexts.contains("Alertes péremption")) << heroTexts.join('|').toStdString();
    EXPECT_TRUE(heroTexts.contains("Config entreprise")) << heroTexts.join('|').toStdString();
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("org_expiry_settings_%1x%2").arg(size.width()).arg(size.height()));
    }
    nav->resize(1280, 720);
    EXPECT_EQ(find<QLineEdit>("expiryEmails")->text(), "a@x.fr");
    // The title once: the header's, with no bar above it.
    int titles = 0;
    // Only visible texts count, since the navigator's children can include those of a page lying
    // underneath. Each match adds one, over both label classes.
    for (auto* t : nav->findChildren<CorvantaText*>()) titles += t->isVisible() && t->text() == u"Alertes péremption";
    for (auto* t : nav->findChildren<QLabel*>()) titles += t->isVisible() && t->text() == u"Alertes péremption";
    EXPECT_EQ(titles, 1);
    // Days are sent as typed, out of any range too; an unreadable text goes as 90 and stays on screen.
    int sent = 0;
    for (const auto& [typed, want] : {std::pair{"4000", 4000}, std::pair{"abc", 90}}) {
        find<QLineEdit>("expiryDays")->setText(QString::fromLatin1(typed));
        click("expirySave");
        ++sent;
        // The backend keeps the requests of both rounds, so the total must reach the number of
        // saves made so far before the last one is read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/expiry-alert-settings.php").size() == sent; }, 8000)) << typed;
        EXPECT_EQ(requestsWith("POST", "/api/expiry-alert-settings.php").last().json(),
                  (QJsonObject{{"alert_days_before", want}, {"is_active", true}, {"notify_emails", QJsonArray{"a@x.fr"}}}));
        // The button stays busy while the save runs; the next round must not press it before it is
        // free again.
        QTRY_VERIFY(!find<CorvantaButton>("expirySave")->isBusy());
        // Read once the save is over, so a form that rewrote "abc" as 90 after the reply would be
        // caught.
        EXPECT_EQ(find<QLineEdit>("expiryDays")->text(), QString::fromLatin1(typed));
    }
}

// Gives a record two sources for the same lines, to show which one wins, then takes the preview
// away.
TEST(SectorValuesTest, OrderLinesComeFromTheStockPreviewFirst) {
    using namespace sector;
    // The preview's finished product has an id but no name, so it reads "Produit #9" and does not
    // borrow the name from finished_product. The bare 3 among the components is skipped.
    const QJsonObject both{{"stock_preview", QJsonObject{{"finished", QJsonObject{{"product_id", 9}, {"qty", 40}}},
                                                        {"components", QJsonArray{QJsonObject{{"product_name", "Thé vert"}, {"qty", 120}}, 3}},
                                                        {"ok", false},
                                                        {"error", "Stock insuffisant"}}},
                           {"bom_components", QJsonArray{QJsonObject{{"product_name", "Autre"}, {"qty", 1}}}},
                           {"finished_product", QJsonObject{{"product_name", "Ignoré"}}}};
    ASSERT_TRUE(orderFinished(both).has_value());
    EXPECT_EQ(orderFinished(both)->name, "Produit #9");
    const QList<OrderLine> parts = orderComponents(both);
    ASSERT_EQ(parts.size(), 1); // only objects count
    EXPECT_EQ(parts[0].name, "Thé vert");
    // Quantities are kept as text, so a number prints without decimals.
    EXPECT_EQ(parts[0].quantity, "120");
    EXPECT_EQ(orderStockWarning(both), "Stock insuffisant");
    // Without a preview: the order's own lines; an ok preview or an empty error warns of nothing.
    const QJsonObject bom{{"bom_components", QJsonArray{QJsonObject{{"product_name", "Boîte"}, {"qty", "2"}}}},
                          {"finished_product", QJsonObject{{"product_name", "Coffret"}, {"qty", 1}}}};
    EXPECT_EQ(orderComponents(bom).size(), 1);
    EXPECT_EQ(orderFinished(bom)->name, "Coffret");
    EXPECT_EQ(orderStockWarning(bom), "");
    // The ok flag decides: an error text beside a true flag is not shown.
    EXPECT_EQ(orderStockWarning({{"stock_preview", QJsonObject{{"ok", true}, {"error", "x"}}}}), "");
    EXPECT_EQ(orderStockWarning({{"stock_preview", QJsonObject{{"ok", false}, {"error", ""}}}}), "");
    // An object without fields makes no line, so the result is empty whichever of the two lists is
    // read.
    EXPECT_TRUE(orderComponents({{"stock_preview", QJsonObject{{"components", QJsonArray{}}}}, {"bom_components", QJsonArray{QJsonObject{}}}}).isEmpty());
    EXPECT_FALSE(orderFinished({}).has_value());
}

// The row passed in holds only the id, so the texts checked here must come from the record the
// sheet fetches.
TEST_F(SectorScreensTest, TheOrderSheetShowsWhatCompletionMovesAndWarnsOfMissingStock) {
    // The J delimiter is needed: the error text ends with a bracket followed by a quote, which
    // would close a plain raw string too early.
    backend.on("GET", "/api/manufacturing-orders.php", FakeResponse::json(jsonObject(R"J({"success":true,"data":{"id":7,"order_number":"OF-7",
        "bom_name":"Coffret dégustation","status":"in_progress","quantity_planned":40,"shop_name":"Centre",
        "stock_preview":{"finished":{"product_name":"Coffret thé","qty":40},
                         "components":[{"product_name":"Thé vert","qty":120},{"product_name":"Boîte cadeau","qty":40}],
                         "ok":false,"error":"Stock insuffisant : Thé vert (12 / 120)"}}})J")));
    auto* host = new QWidget;
    nav->push(host);
    sector::openOrderSheet(host, 7, QJsonObject{{"id", 7}}, 0xFF7C3AED, [] {});
    // The second component is in the fetched record only, so its line shows that the reply has
    // been applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("mfgOrderComponent1") != nullptr; }, 8000));
    settle();
    EXPECT_EQ(find<CorvantaText>("mfgOrderTitle")->text(), "OF-7");
    EXPECT_EQ(find<CorvantaText>("mfgOrderSubtitle")->text(), "Coffret dégustation");
    EXPECT_EQ(find<CorvantaText>("mfgOrderFinishedQty")->text(), "+ 40 en stock");
    EXPECT_EQ(find<CorvantaText>("mfgOrderComponent0Name")->text(), "Thé vert");
    // The sign is the typographic minus, not a hyphen; the finished quantity above carries a plus
    // because completion adds it to stock.
    EXPECT_EQ(find<CorvantaText>("mfgOrderComponent0Qty")->text(), QStringLiteral("− 120"));
    EXPECT_EQ(find<CorvantaText>("mfgOrderStockWarningText")->text(), "Stock insuffisant : Thé vert (12 / 120)");
    EXPECT_EQ(find<CorvantaText>("mfgOrderShopValue")->text(), "Centre");
    EXPECT_NE(find<QWidget>("mfgOrderActions"), nullptr);
    // Side by side at this width.
    EXPECT_EQ(find<QWidget>("mfgOrderTo_completed")->y(), find<QWidget>("mfgOrderTo_cancelled")->y());
    saveScreenshot(nav.get(), "mfg_order_sheet_1280x720");
}

// Opens two sheets in turn on one host: a completed order at full width, then an order without a
// status at 400.
TEST_F(SectorScreensTest, AFinishedOrderOffersNoActionsAndNarrowButtonsStack) {
    backend.on("GET", "/api/manufacturing-orders.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":8,"order_number":"OF-8","status":"completed"}})")));
    auto* host = new QWidget;
    nav->push(host);
    sector::openOrderSheet(host, 8, QJsonObject{{"id", 8}}, 0xFF7C3AED, [] {});
    // The title is awaited because the row has no status: checking for missing actions before the
    // reply is applied would test the wrong state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/manufacturing-orders.php") == 1 && find<CorvantaText>("mfgOrderTitle")->text() == "OF-8"; }, 8000));
    settle();
    EXPECT_EQ(find<QWidget>("mfgOrderActions"), nullptr);
    // The first sheet is closed before the second opens, so lookups by name cannot find the
    // widgets of the old one.
    top()->closeWithoutValue();
    settle();
    nav->resize(400, 720);
    settle();
    // Registering the same route again changes what the next GET receives, here order 9.
    backend.on("GET", "/api/manufacturing-orders.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":9,"order_number":"OF-9"}})")));
    sector::openOrderSheet(host, 9, QJsonObject{{"id", 9}}, 0xFF7C3AED, [] {});
    // The planned button could already stand there from the bare row; the title "OF-9" shows that
    // the fetched record is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("mfgOrderTo_planned") != nullptr && find<CorvantaText>("mfgOrderTitle")->text() == "OF-9"; }, 8000));
    settle();
    // No status: a draft; at this width its buttons stack.
    EXPECT_EQ(find<CorvantaBadge>("mfgOrderStatus")->findChild<CorvantaText*>()->text(), "Brouillon");
    EXPECT_LT(find<QWidget>("mfgOrderTo_planned")->y(), find<QWidget>("mfgOrderTo_cancelled")->y());
    saveScreenshot(nav.get(), "mfg_order_sheet_400x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "mfg_order_sheet_800x600");
}
