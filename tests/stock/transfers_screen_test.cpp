// The transfers page, its two sheets and the transfer detail: what they send,
// their rules and their guards.
#include "core/locale/locale_controller.h"
#include "stock/stock_fixture.h"

#include "app/pages/stock/stock_logistics_screen.h"
#include "app/pages/stock/stock_transfer_sheets.h"
#include "app/pages/stock/stock_transfers_screen.h"
#include "app/widgets/corvanta_select_field.h"
#include "services/api/idempotent_write.h"
#include "support/screenshot.h"

#include <QSet>
#include <utility>

namespace {
// Takes the transfers list, the transfer and internal move forms, the transfer detail and the
// logistics hub through their paces by feeding canned JSON and comparing the bodies they post.
// openPage shows a page, and choose works a select field through the option sheet that it opens on
// top. Registering an answer again for the same method and path replaces the earlier one, which is
// how a test turns success into failure halfway, or the reverse. The locale and the settings of
// IdempotentWrite are shared by the whole process, so a test that changes them must put them back.
const QString kListTransfersPath = QStringLiteral("/api/stock-transfers.php");
const QString kTransferProductsPath = QStringLiteral("/api/products.php");

QJsonObject transfer(int id, const QString& status, const QJsonObject& extra = {}) {
    QJsonObject t{{"id", id}, {"status", status}, {"transfer_number", QStringLiteral("TRF-%1").arg(id)},
                  {"from_shop_name", "Centre"}, {"to_shop_name", "Gare"}};
    // Inserted last, so a key in extra replaces a default of the same name as well as adding new
    // ones.
    for (auto it = extra.begin(); it != extra.end(); ++it) t.insert(it.key(), it.value());
    return t;
}
QJsonObject listAnswer(const QJsonArray& items, const QJsonArray& shops, const QJsonArray& warehouses = {}) {
    return {{"success", true}, {"data", QJsonObject{{"items", items}, {"shops", shops}, {"warehouses", warehouses}, {"page", 1}, {"total", items.size()}}}};
}
// Here data is the array itself, while the transfers list wraps its items in an object.
QJsonObject productsAnswer(const QJsonArray& products) { return {{"success", true}, {"data", products}}; }
QJsonObject product(int id, const QString& name) { return {{"id", id}, {"name", name}, {"sku", QStringLiteral("S%1").arg(id)}}; }

class TransfersTest : public StockFixture {
protected:
    QWidget* openPage(QWidget* page) {
        PageStack::push(nav.get(), page);
        settle();
        return page;
    }
    // Picks an option of a select field by its label.
    void choose(const QString& field, const QString& label) {
        auto* f = find<CorvantaSelectFieldBase>(field);
        // A failed ASSERT leaves choose only, not the test that called it, which runs on and may
        // fail again further down.
        ASSERT_NE(f, nullptr) << field.toStdString();
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        settle();
        QWidget* sheet = top();
        ASSERT_TRUE(sheet);
        for (auto* t : sheet->findChildren<CorvantaTapBox*>()) {
            for (auto* text : t->findChildren<CorvantaText*>())
                if (text->text() == label) {
                    // The signal is emitted directly instead of clicking, so an option scrolled
                    // out of view can be picked too.
                    emit t->clicked();
                    settle();
                    // Waits until the option sheet is no longer on top, so the caller's next step
                    // does not meet a sheet that is still closing.
                    QTRY_VERIFY(top() != sheet);
                    // Leaves both loops at once: the sheet has closed, and the widgets still in
                    // the lists may be gone with it.
                    return;
                }
        }
        FAIL() << "no option " << label.toStdString();
    }
    QJsonArray shops{shop(1, "Centre"), shop(2, "Gare")};
    // One warehouse belongs to shop 1, the other to no shop.
    QJsonArray warehouses{QJsonObject{{"id", 4}, {"name", "Réserve Centre"}, {"code", "WH-01"}, {"shop_id", 1}, {"type", "local"}},
                          QJsonObject{{"id", 9}, {"name", "Central"}, {"code", "WH-00"}, {"shop_id", QJsonValue::Null}, {"type", "central"}}};
};

TEST_F(TransfersTest, TheListCountsFiltersAndSearchesOnTheClient) {
    // The second answer, with one transfer and neither shops nor warehouses, is kept for the
    // refresh at the end.
    backend.onSequence("GET", kListTransfersPath,
                       {FakeResponse::json(listAnswer({transfer(1, "pending"), transfer(2, "in_transit", {{"to_warehouse_name", "Dépôt Gare"}}),
                                                       transfer(3, "received"), transfer(4, "cancelled")},
                                                      shops, warehouses)),
                        FakeResponse::json(listAnswer({transfer(5, "pending")}, {}, {}))});
    openPage(makeStockTransfersScreen());
    QTRY_COMPARE(find<CorvantaText>("transfersCount")->text(), QString("4"));
    const auto stats = find<QWidget>("transfersKpis")->findChildren<CorvantaText*>("listKpiValue");
    // Stops here on another number of figures, as they are read by index below.
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[0]->text(), "4");
    EXPECT_EQ(stats[1]->text(), "2"); // pending and in transit
    EXPECT_EQ(stats[2]->text(), "2");
    EXPECT_EQ(stats[3]->text(), "2");
    auto* list = find<QListView>("transfersList");
    EXPECT_EQ(rowTitles(list), (QStringList{"TRF-1", "TRF-2", "TRF-3", "TRF-4"}));
    // Only the destination warehouse is named: "—" stands for the source's.
    const RowCard second = list->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(second.subtitle, "Centre → Gare · — → Dépôt Gare");
    EXPECT_EQ(second.status.label, "En transit");
    saveScreenshot(nav.get(), "transfers_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "transfers_800x600");
    nav->resize(1280, 720);
    settle();
    // The chips and the search work on the rows already loaded; a request from here on would use
    // up the answer meant for the refresh.
    tap("transfersChip_pending");
    EXPECT_EQ(rowTitles(list), (QStringList{"TRF-1"}));
    tap("transfersChip_all");
    // Only TRF-2 has this text, in the name of its destination warehouse, so the search covers
    // warehouse names. The lower case "dépôt" also has to match "Dépôt Gare".
    type("transfersSearch", "dépôt");
    EXPECT_EQ(rowTitles(list), (QStringList{"TRF-2"}));
    type("transfersSearch", "zzz");
    EXPECT_TRUE(find<QWidget>("transfersEmpty")->isVisible());
    // A reload whose answer names no shops keeps the earlier ones.
    type("transfersSearch", "");
    click("transfersRefresh");
    // The count going from 4 to 1 shows that the second answer is on screen, so the figure read
    // next is not left over from before the reload.
    QTRY_COMPARE(find<CorvantaText>("transfersCount")->text(), QString("1"));
    EXPECT_EQ(find<QWidget>("transfersKpis")->findChildren<CorvantaText*>("listKpiValue").at(2)->text(), "2");
}

TEST_F(TransfersTest, ATransferFromAWarehouseSendsOnlyItsKeys) {
    backend.on("GET", kTransferProductsPath, FakeResponse::json(productsAnswer({product(7, "Riz basmati 1 kg")})));
    // Answers late, so that the second press below falls while the first request is still running.
    backend.on("POST", kListTransfersPath, FakeResponse::json(QJsonObject{{"success", true}}).after(100));
    std::optional<bool> saved;
    nav->resize(800, 600);
    StockTransferSheets::openTransferForm(nav.get(), {shop(1, "Centre"), shop(2, "Gare")},
                                          {warehouses[0].toObject(), warehouses[1].toObject()}, [&](std::optional<bool> r) { saved = r; });
    settle();
    choose("transferFormFrom", "Centre");
    // The form lets the same shop stand at both ends and objects only on save.
    choose("transferFormTo", "Centre");
    type("transferFormSearch", "riz");
    // A single match becomes a line straight away; with several, a picker opens first, as in the
    // next test.
    QTest::keyClick(find<QLineEdit>("transferFormSearch"), Qt::Key_Return);
    QTRY_VERIFY(find<QLineEdit>("transferFormQty_7"));
    click("transferFormSave");
    EXPECT_EQ(find<CorvantaText>("transferFormError")->text(), "Choisissez 2 boutiques différentes");
    choose("transferFormTo", "Gare");
    choose("transferFormFromWarehouse", "Réserve Centre");
    // Refused here, though the stock adjustment accepts 0 as a new quantity: a transfer line has
    // to move something, and the error names the product concerned.
    type("transferFormQty_7", "0");
    click("transferFormSave");
    EXPECT_EQ(find<CorvantaText>("transferFormError")->text(), "Saisissez une quantité supérieure à 0 pour « Riz basmati 1 kg »");
    type("transferFormQty_7", "1");
    saveScreenshot(top(), "transfer_form_800x600");
    auto* save = find<QPushButton>("transferFormSave");
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton); // a double press creates one transfer
    QTRY_VERIFY(saved.has_value());
    const auto posts = requestsWith("POST", kListTransfersPath);
    ASSERT_EQ(posts.size(), 1);
    // The destination warehouse was not chosen, so its key is missing from the body instead of
    // being sent as null.
    EXPECT_EQ(posts[0].json(),
              jsonObject(R"({"from_shop_id":1,"to_shop_id":2,"from_warehouse_id":4,"items":[{"product_id":7,"quantity":1.0}]})"));
}

TEST_F(TransfersTest, ASearchWithSeveralProductsLetsTheUserPickAndALineCanBeRemoved) {
    backend.on("GET", kTransferProductsPath, FakeResponse::json(productsAnswer({product(7, "Riz basmati"), product(8, "Riz rond")})));
    StockTransferSheets::openInternalMove(nav.get(), {shop(1, "Centre")}, {warehouses[0].toObject()}, [](std::optional<bool>) {});
    settle();
    type("internalMoveSearch", "riz");
    QTest::keyClick(find<QLineEdit>("internalMoveSearch"), Qt::Key_Return);
    // The picker is recognised as a sheet on top that does not contain the form. top() is tested
    // first, as it may be null.
    QTRY_VERIFY(top() && !top()->findChild<QWidget*>("internalMoveSheet"));
    // The picker lists both; only the chosen one becomes a line.
    for (auto* t : top()->findChildren<CorvantaTapBox*>())
        for (auto* text : t->findChildren<CorvantaText*>())
            if (text->text() == "Riz rond") emit t->clicked();
    QTRY_VERIFY(find<QLineEdit>("internalMoveQty_8"));
    EXPECT_FALSE(find<QLineEdit>("internalMoveQty_7"));
    type("internalMoveQty_8", "2,5");
    choose("internalMoveShop", "Centre");
    click("internalMoveSave");
    // Only the shop is chosen. Both ends still have their starting value, and the form treats them
    // as the same place.
    EXPECT_EQ(find<CorvantaText>("internalMoveError")->text(), "Source et destination doivent différer");
    click("internalMoveRemove_8");
    settle();
    // With a warehouse as the source the two ends differ, so the next save gets past that check
    // and stops at the missing lines.
    choose("internalMoveFrom", "Réserve Centre");
    click("internalMoveSave");
    EXPECT_EQ(find<CorvantaText>("internalMoveError")->text(), "Ajoutez au moins un produit");
}

TEST_F(TransfersTest, AnInternalMoveToTheSalesFloorSendsOnlyItsSource) {
    backend.on("GET", kTransferProductsPath, FakeResponse::json(productsAnswer({product(7, "Riz basmati")})));
    backend.on("POST", kListTransfersPath, FakeResponse::json(QJsonObject{{"success", true}}));
    std::optional<bool> saved;
    StockTransferSheets::openInternalMove(nav.get(), {shop(1, "Centre")}, {warehouses[0].toObject()}, [&](std::optional<bool> r) { saved = r; });
    settle();
    choose("internalMoveShop", "Centre");
    choose("internalMoveFrom", "Réserve Centre");
    // The sales floor is not a warehouse and has no id to send, so the expected body names only
    // from_warehouse_id.
    choose("internalMoveTo", "Rayon (vente directe)");
    type("internalMoveSearch", "riz");
    QTest::keyClick(find<QLineEdit>("internalMoveSearch"), Qt::Key_Return);
    QTRY_VERIFY(find<QLineEdit>("internalMoveQty_7"));
    type("internalMoveQty_7", "2,5");
    click("internalMoveSave");
    QTRY_VERIFY(saved.has_value());
    EXPECT_EQ(requestsWith("POST", kListTransfersPath).first().json(),
              jsonObject(R"({"action":"internal_move","shop_id":1,"from_warehouse_id":4,"items":[{"product_id":7,"quantity":2.5}]})"));
    EXPECT_EQ(snack(), "Mouvement enregistré");
}

TEST_F(TransfersTest, TheDetailGuardsReceiveAndConfirmsCancel) {
    QJsonObject detail{{"success", true},
                       {"data", QJsonObject{{"transfer", transfer(5, "pending", {{"created_at", "2026-12-14 09:30:00"}})},
                                            {"items", QJsonArray{QJsonObject{{"product_name", "Riz"}, {"sku", "EPI-003"}, {"quantity", 1.5}},
                                                                 QJsonObject{{"product_name", "Sel"}, {"quantity", "2"}}}}}}};
    backend.on("GET", kListTransfersPath, FakeResponse::json(detail));
    backend.on("POST", kListTransfersPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Transfert réceptionné"}}).after(150));
    openPage(StockTransferDetailScreen::make(5));
    // The panel can exist before it is shown, so visibility is what tells that the transfer has
    // been loaded.
    QTRY_VERIFY(find<QWidget>("transferLinesKpis") && find<QWidget>("transferLinesKpis")->isVisible());
    const auto stats = find<QWidget>("transferLinesKpis")->findChildren<CorvantaText*>("listKpiValue");
    ASSERT_EQ(stats.size(), 4);
    // 1.5 arrives as a number and "2" as a text; both are read, and the sum is drawn with a comma.
    EXPECT_EQ(stats[1]->text(), "3,5");
    // Only the day of created_at is drawn, without its time.
    EXPECT_EQ(stats[3]->text(), "2026-12-14");
    // Cancel asks first; declining sends nothing.
    click("transferDetailCancel");
    ASSERT_TRUE(top());
    // Closing the question without a value must count as a refusal, so the cancel request is not
    // sent.
    top()->closeWithoutValue();
    settle();
    EXPECT_TRUE(requestsWith("POST", kListTransfersPath).isEmpty());
    auto* receive = find<QPushButton>("transferDetailReceive");
    QTest::mouseClick(receive, Qt::LeftButton);
    // Read without a wait: the button has to be disabled within the click itself, while the
    // delayed answer is still on its way.
    EXPECT_FALSE(receive->isEnabled()); // inactive while its request runs
    QTest::mouseClick(receive, Qt::LeftButton);
    // The button coming back marks the end of the request, so the number of posts can be counted.
    QTRY_VERIFY(receive->isEnabled());
    const auto posts = requestsWith("POST", kListTransfersPath);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].json(), jsonObject(R"({"action":"receive","id":5})"));
}

TEST_F(TransfersTest, AnUnknownStatusShowsNoActions) {
    backend.on("GET", kListTransfersPath,
               FakeResponse::json({{"success", true}, {"data", QJsonObject{{"transfer", transfer(6, "weird")}, {"items", QJsonArray{}}}}}));
    openPage(StockTransferDetailScreen::make(6));
    QTRY_VERIFY(find<QWidget>("transferLinesKpis") && find<QWidget>("transferLinesKpis")->isVisible());
    // The actions depend on a known status, so "weird" offers none, though the figure below still
    // shows it as received.
    EXPECT_FALSE(find<QWidget>("transferDetailReceive")->isVisible());
    EXPECT_EQ(find<QWidget>("transferLinesKpis")->findChildren<CorvantaText*>("listKpiValue").at(2)->text(), "weird");
    // Not found: the error with its retry.
    backend.on("GET", kListTransfersPath, FakeResponse::json(QJsonObject{{"success", false}}, 404));
    click("transferLinesRefresh");
    QTRY_VERIFY(find<QWidget>("transferLinesError")->isVisible());
    // The answer carries no error text, so the words shown have to come from the client.
    EXPECT_FALSE(find<CorvantaText>("transferLinesErrorText")->text().isEmpty());
    EXPECT_FALSE(find<QWidget>("transferDetailReceive")->isVisible()) << "no action on a transfer that failed to load";
}

TEST_F(TransfersTest, TheHubListsEightModulesAndItsColumnsFollowTheWidth) {
    auto* hub = StockLogisticsScreen::make();
    nav->push(hub);
    settle();
    // Tiles are numbered from 1 but modules() is indexed from 0, which is why the sixth module is
    // read with at(5) below.
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(find<QWidget>(QStringLiteral("logisticsHubTile_%1").arg(i))) << i;
    // A section page: nothing to go back to, its two figures and the count of its modules.
    auto* back = find<QWidget>("logisticsHubBack");
    // Passes when there is no back button as well as when it is hidden; the null test has to come
    // first.
    EXPECT_TRUE(!back || !back->isVisible());
    QStringList figures;
    for (auto* v : find<QWidget>("logisticsHubFigures")->findChildren<CorvantaText*>("recordFigureValue")) figures << v->text();
    EXPECT_EQ(figures, (QStringList{"8", "Stock"}));
    EXPECT_EQ(find<CorvantaText>("logisticsHubCount")->text(), "8");
    saveScreenshot(nav.get(), "logistics_hub_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "logistics_hub_800x600");
    nav->resize(1280, 720);
    settle();
    struct Case { double width; int columns; double ratio; };
    // The widths test the edges: 1919 px still gives 3 columns and 1920 gives 4, while 599 and 600
    // both give 2. The ratio is asked for by number of columns, so the two functions have to
    // change together.
    for (const Case c : {Case{599, 2, 0.92}, Case{600, 2, 0.92}, Case{960, 3, 1.05}, Case{1919, 3, 1.05}, Case{1920, 4, 1.1}}) {
        EXPECT_EQ(StockLogisticsScreen::columnsFor(c.width), c.columns) << c.width;
        EXPECT_EQ(StockLogisticsScreen::ratioFor(c.columns), c.ratio) << c.width;
    }
    // "Suggestions" in English and French alike for the sheet's sixth item.
    for (const char* lang : {"en_US", "fr_FR"}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        EXPECT_EQ(StockLogisticsScreen::modules().at(5).sheetSubtitle.text(), "Suggestions") << lang;
    }
    // The tiles' "open" cue follows the interface language on a live hub.
    for (const auto& [lang, open] : {std::pair{"en_US", "Open"}, std::pair{"tr_TR", "Aç"}, std::pair{"fr_FR", "Ouvrir"}}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        // fromUtf8 is needed for the label, as "Aç" is not plain ASCII like the language codes.
        QTRY_COMPARE(find<QWidget>("logisticsHubTile_1")->findChild<CorvantaText*>("kitTileOpen")->text(), QString::fromUtf8(open));
    }
    // The transfers tile opens the transfers page over the hub.
    backend.on("GET", kListTransfersPath, FakeResponse::json(listAnswer({}, shops)));
    tap("logisticsHubTile_1");
    QTRY_VERIFY(find<QWidget>("transfersScreen"));
    // The back button is shown here because the hub lies underneath, whereas the hub itself had
    // nothing to return to.
    QTRY_VERIFY(find<QWidget>("transfersBack")->isVisible());
}

} // namespace

namespace {
// Reopening an unnamed namespace in the same source continues the earlier one, so the fixture and
// the helpers above are in reach.
TEST_F(TransfersTest, TheModulesSheetClosesBeforeTheModuleOpens) {
    backend.on("GET", kListTransfersPath, FakeResponse::json(listAnswer({}, shops)));
    StockLogisticsScreen::openSheet(nav.get());
    settle();
    CorvantaModalRoute* sheet = top();
    ASSERT_TRUE(sheet);
    QStringList titles;
    CorvantaTapBox* transfers = nullptr;
    for (auto* t : sheet->findChildren<CorvantaTapBox*>())
        for (auto* text : t->findChildren<CorvantaText*>()) {
            titles << text->text();
            // Only remembered here and clicked after the loops, because the click closes the sheet
            // whose children are being walked.
            if (text->text() == "Transferts") transfers = t;
        }
    EXPECT_TRUE(titles.contains("Réceptions"));     // the sheet's own title of the fourth module
    EXPECT_TRUE(titles.contains("Planches PDF"));   // and the seventh's subtitle
    ASSERT_TRUE(transfers);
    emit transfers->clicked();
    QTRY_VERIFY(!top());
    QTRY_VERIFY(find<QWidget>("transfersScreen"));
}
} // namespace

// A transfer whose answer was lost and that was not recorded: pressed again,
// it goes under the same key, so the stock can never move twice; a new sheet
// is a new transfer.
TEST_F(TransfersTest, PressedAgainAfterALostAnswerATransferKeepsItsKey) {
    // std::exchange sets the new value and hands back the old one for the end of the test. A 20 ms
    // pause and two lookups keep the wait for the lost answer short.
    const int savedRetry = std::exchange(IdempotentWrite::lookupRetryMs, 20);
    const int savedLookups = std::exchange(IdempotentWrite::lookups, 2);
    backend.on("GET", kTransferProductsPath, FakeResponse::json(productsAnswer({product(7, "Riz basmati 1 kg")})));
    // After a reset the client cannot know whether the transfer was recorded. It asks the
    // idempotency path, which answers here that nothing was found.
    backend.on("POST", kListTransfersPath, FakeResponse::connectionReset());
    backend.on("GET", "/api/idempotency.php", FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"found", false}}}}));
    // Gathers the key of each transfer post in the order sent, afresh on each call, so later posts
    // are included.
    const auto keys = [&] {
        QList<QByteArray> out;
        for (const RecordedRequest& r : requestsWith("POST", kListTransfersPath)) out << r.header("idempotency-key");
        return out;
    };
    // Opens a new sheet and fills in a complete transfer. The callback keeps a copy of the
    // pointer, because it runs after fill has returned; the optional it points to must outlive the
    // sheet.
    const auto fill = [&](std::optional<bool>* saved) {
        StockTransferSheets::openTransferForm(nav.get(), {shop(1, "Centre"), shop(2, "Gare")}, {warehouses[0].toObject(), warehouses[1].toObject()},
                                              [saved](std::optional<bool> r) { *saved = r; });
        settle();
        choose("transferFormFrom", "Centre");
        choose("transferFormTo", "Gare");
        type("transferFormSearch", "riz");
        QTest::keyClick(find<QLineEdit>("transferFormSearch"), Qt::Key_Return);
        QTRY_VERIFY(find<QLineEdit>("transferFormQty_7"));
        type("transferFormQty_7", "2");
    };
    std::optional<bool> saved;
    fill(&saved);
    click("transferFormSave");
    // This text comes once the lookups have found nothing. The sheet stays open with its lines, so
    // the second press below repeats the same transfer.
    QTRY_COMPARE_WITH_TIMEOUT(find<CorvantaText>("transferFormError")->text(), IdempotentWrite::notRecordedText(), 8000);
    EXPECT_FALSE(saved.has_value());
    backend.on("POST", kListTransfersPath, FakeResponse::json(QJsonObject{{"success", true}}));
    click("transferFormSave");
    QTRY_VERIFY_WITH_TIMEOUT(saved.has_value(), 8000);
    EXPECT_EQ(saved, std::optional<bool>(true));
    const QList<QByteArray> sent = keys();
    // At least two and not exactly two: a press may post more than once, provided that its key
    // does not change.
    ASSERT_GE(sent.size(), 2);
    // Needed beside the next check, since a set of keys that are all empty would have a size of 1
    // as well.
    EXPECT_FALSE(sent.first().isEmpty());
    EXPECT_EQ(QSet<QByteArray>(sent.cbegin(), sent.cend()).size(), 1) << "one transfer, one key";

    std::optional<bool> again;
    fill(&again);
    click("transferFormSave");
    QTRY_VERIFY_WITH_TIMEOUT(again.has_value(), 8000);
    EXPECT_NE(keys().last(), sent.first()) << "a new sheet is a new transfer";
    // Puts the shared settings back, so that later tests run with the usual delays.
    IdempotentWrite::lookupRetryMs = savedRetry;
    IdempotentWrite::lookups = savedLookups;
}
