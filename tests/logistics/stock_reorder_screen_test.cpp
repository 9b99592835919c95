// Reorder suggestions against the fake backend: urgency, counters, what the
// loads, the recalculation, accept and reject send, and stale answers.
#include "logistics/logistics_fixture.h"

#include "app/pages/logistics/stock_reorder_screen.h"
#include "app/pages/stock/stock_format.h"
#include "support/screenshot.h"

namespace {
// Names the one address behind every reorder call. The tests tell loads from actions by method:
// GET for the list, POST for refresh and accept.
const QString kReorderPath = QStringLiteral("/api/stock-reorder.php");

class StockReorderTest : public LogisticsFixture {
protected:
    void SetUp() override {
        LogisticsFixture::SetUp();
        // The handler captures this and reads items and slowStatus when a request arrives, so a
        // test can change either one before a load and get the new answer without registering
        // again.
        backend.on("GET", kReorderPath, [this](const RecordedRequest& r) {
            // Only the status named in slowStatus is held back for 500 ms. Any other status is
            // answered at once, so a later request can overtake an earlier one.
            const bool slow = r.queryValue("status") == slowStatus;
            // Accepted suggestions come back as an empty list, which lets a test tell from the
            // rows on screen which answer was applied. The shop_id 7 is the value later requests
            // must send back.
            auto reply = FakeResponse::json(answer({{"items", r.queryValue("status") == "accepted" ? QJsonArray{} : items},
                                                    {"shop_id", 7}, {"currency_symbol", "€"}}));
            return slow ? reply.after(500) : reply;
        });
        backend.on("POST", kReorderPath, FakeResponse::json({{"success", true}, {"message", "Fait"}}));
    }
    QList<RecordedRequest> gets() const { return requestsWith("GET", kReorderPath); }
    // The rows differ on purpose. Riz has no stock, so it is the urgent one. Miel uses
    // product_name and suggested_qty instead of name and suggested_quantity, with its quantity as
    // text. Thé has a quantity that is not a number, no source, and is already accepted.
    QJsonArray items{QJsonObject{{"id", 1}, {"name", "Riz"}, {"source", "transfer"}, {"current_stock", 0}, {"suggested_quantity", 12},
                                 {"source_shop_name", "Boutique Gare"}, {"shop_name", "Boutique Centre"}},
                     QJsonObject{{"id", 2}, {"product_name", "Miel"}, {"source", "purchase"}, {"current_stock", 8}, {"suggested_qty", "3.5"},
                                 {"supplier_name", "Clairval"}, {"priority", 10}},
                     QJsonObject{{"id", 3}, {"name", "Thé"}, {"current_stock", 4}, {"suggested_quantity", "beaucoup"}, {"status", "accepted"}}};
    QString slowStatus;
};
} // namespace

TEST_F(StockReorderTest, UrgencyTable) {
    // Each row isolates one rule. Priority 150 is enough even with urgency normal and 40 in stock,
    // while the text "high" and priority 10 are not. A missing stock counts as none, so it is
    // urgent like zero or a negative stock.
    const struct { const char* name; QJsonObject suggestion; bool urgent; } cases[] = {
        {"URGENT in capitals", {{"urgency", "URGENT"}, {"current_stock", 40}}, true},
        {"normal, priority 150, stock 40", {{"urgency", "normal"}, {"priority", 150}, {"current_stock", 40}}, true},
        {"priority high, stock 5", {{"priority", "high"}, {"current_stock", 5}}, false},
        {"no stock at all", {{"priority", 10}}, true},
        {"a stock of 2.5 is stock", {{"priority", 10}, {"current_stock", 2.5}}, false},
        {"stock from current_qty", {{"current_qty", "0"}}, true},
        {"negative stock", {{"current_stock", -1}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(StockReorderScreen::isUrgent(c.suggestion), c.urgent) << c.name;
    EXPECT_EQ(StockReorderScreen::quantityBadge({{"suggested_quantity", 1234}}), QStringLiteral("+") + StockFormat::whole(1234));
    const QString badge = StockReorderScreen::quantityBadge({{"suggested_quantity", 1234}});
    // Six characters are the plus sign, 1, the separator and 234. The size is asserted first
    // because the next check reads index 2, where the separator stands.
    ASSERT_EQ(badge.size(), 6);
    EXPECT_TRUE(badge.at(2).isSpace() || badge.at(2) == QChar(0x202F)) << "grouped the French way";
    EXPECT_EQ(StockReorderScreen::quantityBadge({{"suggested_quantity", "n/a"}}), "+0");
    // 2.5 times 10 is 25, written with a decimal comma after the currency. A cost of zero gives an
    // empty text, not a price of zero.
    EXPECT_TRUE(StockReorderScreen::estimatedCost({{"cost_price", 2.5}, {"suggested_quantity", 10}}, "€") == "€ 25,00");
    EXPECT_TRUE(StockReorderScreen::estimatedCost({{"cost_price", 0}, {"suggested_quantity", 10}}, "€").isEmpty());
}

TEST_F(StockReorderTest, CountersCoverEveryLoadedSuggestionAndTheBackendsShopIsKept) {
    auto* screen = show(new StockReorderScreen);
    ASSERT_TRUE(idle(screen->page()));
    EXPECT_FALSE(gets().first().query.hasQueryItem("shop_id")) << "the first load lets the backend choose";
    EXPECT_EQ(gets().first().queryValue("status"), "pending");
    EXPECT_EQ(statValues("reorder"), (QStringList{"3", "1", "1", "16"})) << "12 + 3.5 + not a number = 15.5, no decimals";
    saveScreenshot(nav.get(), "reorder_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "reorder_800x600");
    nav->resize(1280, 720);
    settle();
    // The source and urgent filters work on the rows already loaded: the list shrinks to Miel
    // while the first counter stays at 3.
    click("reorderSource_purchase");
    EXPECT_EQ(rowTitles(find<QListView>("reorderList")), QStringList{"Miel"});
    EXPECT_EQ(statValues("reorder").first(), "3");
    click("reorderSource_all");
    click("reorderUrgent");
    EXPECT_EQ(rowTitles(find<QListView>("reorderList")), QStringList{"Riz"});
    click("reorderStatus_all");
    // Two loads are expected in total, the first one and the one for the new status, because the
    // filters clicked before it send nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets().size() == 2; }, 5000));
    EXPECT_EQ(gets().last().queryValue("status"), "all");
    // The first load named no shop; the 7 its answer carried is sent from then on.
    EXPECT_EQ(gets().last().queryValue("shop_id"), "7");
    ASSERT_TRUE(idle(screen->page()));
    // Two calls in a row must give a single POST: the second finds the first still running.
    screen->refreshSuggestions();
    screen->refreshSuggestions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kReorderPath).isEmpty(); }, 5000));
    // A second POST would need a moment to arrive. Without this pause the count of one could be
    // read too early and prove nothing.
    QTest::qWait(100);
    ASSERT_EQ(requestsWith("POST", kReorderPath).size(), 1);
    EXPECT_EQ(requestsWith("POST", kReorderPath).first().json(), (QJsonObject{{"action", "refresh"}, {"shop_id", 7}}));
}

TEST_F(StockReorderTest, AcceptIsConfirmedAndPostsOnlyTheSuggestion) {
    auto* screen = show(new StockReorderScreen);
    ASSERT_TRUE(idle(screen->page()));
    clickRow(find<QListView>("reorderList"), 0);
    settle();
    ASSERT_NE(find<QWidget>("reorderDetail"), nullptr);
    saveScreenshot(nav.get(), "reorder_detail_1280x720");
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "reorder_detail_400");
    nav->resize(1280, 720);
    settle();
    click("reorderAccept");
    auto* confirm = top()->findChild<QPushButton*>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    // The first click only opens the confirmation, so nothing may have been sent before the
    // confirm button is pressed.
    EXPECT_TRUE(requestsWith("POST", kReorderPath).isEmpty());
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kReorderPath).isEmpty(); }, 5000));
    // The whole body is compared, so a quantity or a shop slipping into it would fail here.
    EXPECT_EQ(requestsWith("POST", kReorderPath).first().json(), (QJsonObject{{"action", "accept"}, {"id", 1}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr && gets().size() == 2; }, 5000)) << "the sheet closes and the list reloads";
    EXPECT_EQ(snack(), "Fait");
    // An accepted suggestion's sheet has no buttons.
    clickRow(find<QListView>("reorderList"), 2);
    // Row 2 is Thé, whose status is accepted. The reload returned the same three rows, so the
    // positions still hold.
    settle();
    EXPECT_EQ(find<QWidget>("reorderAccept"), nullptr);
}

TEST_F(StockReorderTest, AnOlderAnswerNeverReplacesANewerOne) {
    // Pending is the status of the first load, so that load becomes the slow one, and it has to be
    // set before the screen is built.
    slowStatus = "pending";
    auto* screen = show(new StockReorderScreen);
    click("reorderStatus_accepted");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets().size() == 2; }, 5000));
    QTest::qWait(800); // the slow first answer arrives meanwhile
    settle();
    // The accepted answer is empty and the pending one has three rows, so a title here would mean
    // that the late answer was applied.
    EXPECT_TRUE(rowTitles(find<QListView>("reorderList")).isEmpty()) << rowTitles(find<QListView>("reorderList")).join(",").toStdString();
    auto* empty = find<QWidget>("reorderEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(find<CorvantaText>("reorderEmptyText")->text(), "Aucune suggestion pour ce filtre");
    (void)screen;
}
