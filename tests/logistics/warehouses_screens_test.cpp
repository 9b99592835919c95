// The warehouses list and one warehouse's page: what they count, filter and
// send, against the fake backend.
#include "logistics/logistics_fixture.h"

#include "app/pages/logistics/warehouses_screen.h"
#include "core/locale/locale_controller.h"
#include "support/screenshot.h"

#include <QAbstractButton>

namespace {
const QString kWarehousesPath = QStringLiteral("/api/warehouses.php");

// Builds a plain active local warehouse. Keys in extra replace the defaults, because insert
// overwrites an existing key, so a test row spells out only what makes it different.
QJsonObject warehouseRow(int id, const QString& name, const QJsonObject& extra = {}) {
    QJsonObject w{{"id", id}, {"name", name}, {"is_active", 1}, {"type", "local"}, {"bin_count", 2},
                  {"product_count", 3}, {"stock_units", 40}, {"shop_name", "Boutique Centre"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) w.insert(it.key(), it.value());
    return w;
}

class WarehousesScreensTest : public LogisticsFixture {
protected:
    void SetUp() override {
        LogisticsFixture::SetUp();
        // One path serves both the list and a single warehouse; an id in the query selects the
        // record. The members are read at each request, so a test sets detail before it shows the
        // detail screen.
        backend.on("GET", kWarehousesPath, [this](const RecordedRequest& r) {
            if (!r.queryValue("id").isEmpty()) return FakeResponse::json(answer(detail));
            return FakeResponse::json(answer({{"items", items}, {"shops", shops}}));
        });
        backend.on("POST", kWarehousesPath, FakeResponse::json({{"success", true}, {"message", "OK"}}));
    }
    // One ordinary warehouse, then three variations: an active flag sent as text with a fractional
    // stock, a null type and shop, and a central warehouse whose flag is the boolean true.
    QJsonArray items{warehouseRow(1, "Entrepôt Centre", {{"code", "wh-01"}}),
                     warehouseRow(2, "Réserve texte", {{"is_active", "1"}, {"stock_units", 12.5}}),
                     warehouseRow(3, "Sans type", {{"type", QJsonValue::Null}, {"shop_name", QJsonValue::Null}}),
                     warehouseRow(4, "Plateforme", {{"type", "central"}, {"is_active", true}})};
    QJsonArray shops{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}, QJsonObject{{"id", 2}, {"name", "Boutique Gare"}}};
    QJsonObject detail;
};
} // namespace

// The four rows give 4 warehouses, 3 of them active, 4 times 3 = 12 products, and 40 + 0 + 40 + 40
// = 120 units.
TEST_F(WarehousesScreensTest, CountersReadTheActiveFlagAndWholeCountersOfEveryLoadedWarehouse) {
    auto* screen = show(new WarehousesScreen);
    ASSERT_TRUE(idle(screen->page()));
    // "1" as text is not active; 12.5 units count 0.
    EXPECT_EQ(statValues("warehouses"), (QStringList{"4", "3", "12", "120"}));
    EXPECT_EQ(rowTitles(find<QListView>("warehousesList")).size(), 4);
    saveScreenshot(nav.get(), "warehouses_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "warehouses_800x600");
    // Filters narrow the cards and the section count, never the counters.
    click("warehousesStatus_inactive");
    // This row is listed as inactive because its flag is the text "1", the same reading that left
    // it out of the active counter.
    EXPECT_EQ(rowTitles(find<QListView>("warehousesList")), QStringList{"Réserve texte"});
    EXPECT_EQ(find<CorvantaText>("warehousesCount")->text(), "1");
    EXPECT_EQ(statValues("warehouses").first(), "4");
}

// The filter is a static function over a plain list, so it is checked here without showing a
// screen or sending a request.
TEST_F(WarehousesScreensTest, FilterTable) {
    QList<QJsonObject> loaded;
    for (const auto& v : items) loaded << v.toObject();
    // Reduces the result to names and keeps its order, so the expectations below also fix that
    // rows stay in loaded order.
    const auto names = [&](const QString& status, const QString& type, const QString& q) {
        QStringList out;
        for (const QJsonObject& w : WarehousesScreen::filter(loaded, status, type, q)) out << w.value("name").toString();
        return out;
    };
    EXPECT_EQ(names("all", "local", ""), (QStringList{"Entrepôt Centre", "Réserve texte", "Sans type"})) << "no type is local";
    // The number 1 and the boolean true both pass as active; the text "1" of the second row does
    // not.
    EXPECT_EQ(names("active", "all", ""), (QStringList{"Entrepôt Centre", "Sans type", "Plateforme"}));
    // The search text is trimmed and compared without regard to case: "  WH-0 " becomes "wh-0",
    // which is found inside the code "wh-01".
    EXPECT_EQ(names("all", "all", "  WH-0 "), QStringList{"Entrepôt Centre"}) << "codes match lower-cased";
    // The criteria must all hold. Plateforme is the one central warehouse, but nothing in it
    // contains "gare", so the result is empty.
    EXPECT_EQ(names("all", "central", "gare"), QStringList{});
    EXPECT_EQ(WarehousesScreen::typeLabel(QJsonValue()), "Local");
    // A null type and an unknown one both read Local. This concerns the label alone: the edit form
    // sends an unknown type back as it came.
    EXPECT_EQ(WarehousesScreen::typeLabel("weird"), "Local");
    EXPECT_EQ(WarehousesScreen::typeLabel("external"), "Externe");
}

TEST_F(WarehousesScreensTest, CardsShowTheCodeUpperCasedAndEmptyStatesTellNoResultsFromNoWarehouses) {
    auto* screen = show(new WarehousesScreen);
    ASSERT_TRUE(idle(screen->page()));
    // The model is read directly, because the card is a value under CardRole and not a widget that
    // could be looked up by name. Row 0 is the warehouse whose code is stored as "wh-01".
    const QModelIndex first = find<QListView>("warehousesList")->model()->index(0, 0);
    const RowCard card = first.data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_TRUE(card.subtitle.startsWith("Local · Boutique Centre · WH-01")) << card.subtitle.toStdString();
    EXPECT_EQ(card.status.label, "Actif");
    // Four warehouses stay loaded and none matches this text, so the empty state comes from the
    // search alone.
    type("warehousesSearch", "zzz");
    settle();
    ASSERT_NE(find<QWidget>("warehousesEmpty"), nullptr);
    EXPECT_TRUE(find<QWidget>("warehousesEmpty")->isVisible());
    EXPECT_EQ(find<CorvantaText>("warehousesEmptyText")->text(), "Aucun résultat");
    EXPECT_FALSE(find<QWidget>("warehousesEmptyAction")->isVisible()) << "no results: no button";
    // The backend handler reads this member at the next request, so load() now gets an empty list.
    // The search text is still in the field, and the message for no warehouses must win over the
    // one for no results.
    items = {};
    screen->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("warehousesEmptyAction")->isVisible(); }, 5000)) << "no warehouses: Create";
    EXPECT_EQ(find<CorvantaText>("warehousesEmptyText")->text(), "Aucun entrepôt");
}

TEST_F(WarehousesScreensTest, CreationSendsTheShopOnlyWhenChosenAndNothingForABlankName) {
    // The form description is built by a static function from the shops it is given, so the case
    // without shops needs no screen.
    FormSpec noShops = WarehousesScreen::createForm({});
    for (const FieldSpec& f : noShops.fields) EXPECT_NE(f.key, "shop_id") << "no shop field without shops";
    auto* screen = show(new WarehousesScreen);
    ASSERT_TRUE(idle(screen->page()));
    QTest::mouseClick(find<QWidget>("warehousesFab"), Qt::LeftButton);
    settle();
    ASSERT_NE(form(), nullptr);
    // Three spaces count as no name. The submit must be stopped before any request, and the form
    // stays open for the next attempt.
    type("warehouseForm_name", "   ");
    click("warehouseFormSubmit");
    EXPECT_TRUE(requestsWith("POST", kWarehousesPath).isEmpty()) << "a blank name sends nothing";
    // The spaces around the name are there to be removed: the body below expects it without them.
    type("warehouseForm_name", " Réserve Gare ");
    form()->setValue("shop_id", 2);
    click("warehouseFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kWarehousesPath).isEmpty(); }, 5000));
    const QJsonObject body = requestsWith("POST", kWarehousesPath).first().json();
    // Comparing the whole object also proves that fields left untouched, such as the code, are not
    // sent. The type is local although the test never chose one.
    EXPECT_EQ(body, (QJsonObject{{"action", "create_warehouse"}, {"name", "Réserve Gare"}, {"type", "local"}, {"shop_id", 2}}));
    // The count includes every method on this path: the first list, the creation and the reload
    // make three.
    EXPECT_TRUE(waitRequests(kWarehousesPath, 3)) << "the list reloads after the creation";
}

TEST_F(WarehousesScreensTest, TheDetailCountsFromItsLinesAndSavingAnActiveWarehouseKeepsItActive) {
    // The record has no product or stock counters, so the figures must be worked out from the
    // lines. Its unknown type is there to check that saving does not change it.
    detail = {{"warehouse", QJsonObject{{"id", 7}, {"name", "Entrepôt Centre"}, {"type", "weird"}, {"is_active", 1},
                                        {"code", "WH-01"}, {"shop_id", 1}, {"shop_name", "Boutique Centre"}}},
              {"bins", QJsonArray{QJsonObject{{"id", 3}, {"code", "A-01"}, {"name", "Allée A"}, {"zone", "Sec"}, {"is_active", 1}}}},
              {"stock_lines", QJsonArray{QJsonObject{{"product_name", "Riz"}, {"quantity", 4}},
                                         QJsonObject{{"product_name", "Miel"}, {"quantity", "2.5"}}}}};
    // The second argument is the list of shops already known. It is empty here, so the screen has
    // to ask for the shops itself after loading its record.
    auto* screen = show(new WarehouseDetailScreen(7, {}));
    ASSERT_TRUE(idle(screen));
    // No counters in the record: lines give 2 references and 4 units (2.5 adds 0).
    EXPECT_EQ(statValues("warehouseDetail"), (QStringList{"1", "2", "4", "Actif"}));
    EXPECT_TRUE(waitRequests(kWarehousesPath, 2)) << "an empty shop list is fetched";
    // The request being sent is not enough: the shops must have arrived before the edit form is
    // opened further down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->shops().size() == 2; }, 5000));
    saveScreenshot(nav.get(), "warehouse_detail_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "warehouse_detail_800x600");
    nav->resize(1280, 720);
    // The floating button adds a bin, so it shows on the first tab, which lists the bins, and must
    // disappear on the stock tab.
    EXPECT_TRUE(screen->floatingButton()->isVisible());
    click("warehouseDetailTab_stock");
    EXPECT_FALSE(screen->floatingButton()->isVisible()) << "bins only";
    EXPECT_EQ(find<CorvantaText>("warehouseDetailCount")->text(), "2");

    click("warehouseDetailEdit");
    ASSERT_NE(form(), nullptr);
    // The flag changes form on its way: the record's number 1 becomes true in the form and goes
    // out as the number 1 again. A mistake in either direction would switch off an active
    // warehouse on a simple save.
    EXPECT_EQ(form()->value("is_active"), QJsonValue(true));
    click("warehouseEditFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kWarehousesPath).isEmpty(); }, 5000));
    const QJsonObject body = requestsWith("POST", kWarehousesPath).first().json();
    EXPECT_EQ(body.value("is_active"), 1);
    EXPECT_EQ(body.value("type"), "weird") << "an unknown type goes back unchanged";
    // The shop is taken from the record, so saving without touching the field must not detach the
    // warehouse from it.
    EXPECT_EQ(body.value("shop_id"), 1);
}

TEST_F(WarehousesScreensTest, ATextActiveFlagIsInactiveInTheDetail) {
    // Here the record does carry counters, and they win over the empty lines: 5 and 9 are shown,
    // not 0 and 0. The text "9" is accepted as a count, while the text "1" is not accepted as an
    // active flag.
    detail = {{"warehouse", QJsonObject{{"id", 7}, {"name", "Réserve"}, {"is_active", "1"}, {"product_count", 5}, {"stock_units", "9"}}},
              {"bins", QJsonArray{}}, {"stock_lines", QJsonArray{}}};
    auto* screen = show(new WarehouseDetailScreen(7, {QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}}));
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(statValues("warehouseDetail"), (QStringList{"0", "5", "9", "Inactif"}));
    // The last field of the form is the active switch. It must start from the same reading as the
    // status figure, otherwise the page would say inactive and the form active.
    EXPECT_EQ(WarehouseDetailScreen::editForm(*screen->warehouse(), screen->shops()).fields.last().initial, QJsonValue(false));
    detail = {};
    // Registering the path again replaces the handler from SetUp, so the next load fails with a
    // 404 and the backend's own message.
    backend.on("GET", kWarehousesPath, FakeResponse::json({{"success", false}, {"error", "Entrepôt introuvable"}}, 404));
    screen->load();
    // Both conditions are needed: the load must be over, and the record shown before must be gone
    // and not left under an error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading() && !screen->hasRecord(); }, 5000));
    EXPECT_EQ(screen->errorText(), "Entrepôt introuvable");
}

TEST_F(WarehousesScreensTest, TheDetailOfAnEmptyInactiveWarehouseReadsInEnglish) {
    // The language belongs to a shared controller and is set before the screen is built, so every
    // text is created in English.
    LocaleController::instance().setFromApiCode("en_US", false);
    // The destructor restores French when the test ends, including when a failed ASSERT returns
    // early. Otherwise the English texts would carry over into later tests of the same process.
    struct BackToFrench {
        ~BackToFrench() { LocaleController::instance().setFromApiCode("fr_FR", false); }
    } backToFrench;
    detail = {{"warehouse", QJsonObject{{"id", 7}, {"name", "Réserve"}, {"type", "external"}, {"is_active", 0}}},
              {"bins", QJsonArray{}}, {"stock_lines", QJsonArray{}}};
    auto* screen = show(new WarehouseDetailScreen(7, {}));
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(statValues("warehouseDetail"), (QStringList{"0", "0", "0", "Inactive"}));
    // Collects the texts at each call, so the same helper serves before and after the tab changes.
    // Hidden widgets are skipped, and buttons are gathered separately because their captions are
    // not CorvantaText objects.
    const auto shownTexts = [&] {
        QStringList out;
        for (auto* t : screen->findChildren<CorvantaText*>())
            if (t->isVisible()) out << t->text();
        for (auto* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisible()) out << b->text();
        return out;
    };
    for (const QString& text : {"External", "Locations", "SKUs", "Stock units", "Status", "No shop", "Edit", "No locations", "Add"})
        EXPECT_TRUE(shownTexts().contains(text)) << text.toStdString() << " in " << shownTexts().join(" | ").toStdString();
    click("warehouseDetailTab_stock");
    EXPECT_TRUE(shownTexts().contains("No stock recorded in this warehouse")) << shownTexts().join(" | ").toStdString();
}

TEST_F(WarehousesScreensTest, BinsAreAddedAndEditedWithTheirActiveFlagKept) {
    // One bin with all its fields filled, so that editing it later shows which of them go back to
    // the backend.
    detail = {{"warehouse", QJsonObject{{"id", 7}, {"name", "Réserve"}, {"is_active", 1}}},
              {"bins", QJsonArray{QJsonObject{{"id", 3}, {"code", "A-01"}, {"name", "Allée A"}, {"zone", "Sec"}, {"is_active", 1}}}},
              {"stock_lines", QJsonArray{}}};
    auto* screen = show(new WarehouseDetailScreen(7, {}));
    ASSERT_TRUE(idle(screen));
    QTest::mouseClick(screen->floatingButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(form(), nullptr);
    // Only the code is filled in, with spaces to be trimmed. The name and zone left blank must be
    // absent from the body, while sort_order goes out as 0.
    type("warehouseBinForm_code", " B-07 ");
    click("warehouseBinFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kWarehousesPath).size() == 1; }, 5000));
    EXPECT_EQ(requestsWith("POST", kWarehousesPath).last().json(),
              (QJsonObject{{"action", "create_bin"}, {"warehouse_id", 7}, {"code", "B-07"}, {"sort_order", 0}}));
    // The creation form has to be closed before the row is used; otherwise form() below could
    // still find it instead of the edit form.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 5000));
    settle();
    ASSERT_TRUE(clickRowAction(find<QListView>("warehouseBinsList"), 0, "edit"));
    settle();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->value("is_active"), QJsonValue(true)) << "a bin with is_active 1 starts active";
    click("warehouseBinFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kWarehousesPath).size() == 2; }, 5000));
    // Saving without a change sends the bin's own id next to the warehouse's, with the code, name
    // and zone as loaded. The active flag goes back as the number 1, although the form holds a
    // boolean.
    EXPECT_EQ(requestsWith("POST", kWarehousesPath).last().json(),
              (QJsonObject{{"action", "update_bin"}, {"warehouse_id", 7}, {"id", 3}, {"code", "A-01"}, {"name", "Allée A"},
                           {"zone", "Sec"}, {"is_active", 1}}));
}
