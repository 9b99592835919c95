// Stock counts against the fake backend: the list, starting a count, and a
// count's lines with their live variances, saving and closing.
#include "logistics/logistics_fixture.h"

#include "app/pages/logistics/stock_counts_screen.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Runs the count list and the count page against canned replies and checks both what they show and
// the exact JSON they send. SetUp registers one GET and one POST handler on this path, and both
// read the fixture's members when a request arrives. A test can therefore change the detail before
// it opens a page, or switch failSave between two clicks. The recorded requests are the evidence
// for what was sent, in which order, and what was held back.
const QString kCountsPath = QStringLiteral("/api/stock-counts.php");

class StockCountsTest : public LogisticsFixture {
protected:
    void SetUp() override {
        LogisticsFixture::SetUp();
        backend.on("GET", kCountsPath, [this](const RecordedRequest& r) {
            // List and record share one path; the id in the query decides which of the two is
            // answered.
            if (!r.queryValue("id").isEmpty()) return FakeResponse::json(answer(detail));
            return FakeResponse::json(answer({{"items", counts}, {"shops", shops}}));
        });
        backend.on("POST", kCountsPath, [this](const RecordedRequest& r) {
            // Saving the lines can be made to fail while "complete" would still succeed, so a
            // missing "complete" shows that the page itself stopped.
            if (r.json().value("action") == "update_items" && failSave)
                return FakeResponse::json({{"success", false}, {"error", "Refusé"}}, 422);
            return FakeResponse::json({{"success", true}, {"message", "OK"}});
        });
    }
    // The actions in the order they were sent, which lets a test check that saving comes before
    // closing.
    QStringList posts() const {
        QStringList out;
        for (const auto& r : requestsWith("POST", kCountsPath)) out << r.json().value("action").toString();
        return out;
    }
    // The second count has neither shop nor type, to show what the list falls back to.
    QJsonArray counts{QJsonObject{{"id", 1}, {"count_number", "INV-1"}, {"shop_name", "Boutique Gare"}, {"count_type", "cycle"}, {"status", "in_progress"}},
                      QJsonObject{{"id", 2}, {"count_number", "INV-2"}, {"status", "completed"}},
                      QJsonObject{{"id", 3}, {"count_number", "INV-3"}, {"shop_name", "Boutique Centre"}, {"status", "cancelled"}}};
    QJsonArray shops{QJsonObject{{"id", 4}, {"name", "Boutique Centre"}}};
    // Numbers come both as JSON numbers and as strings, and the first line has a null count: the
    // page has to cope with all three.
    QJsonObject detail{{"count", QJsonObject{{"id", 1}, {"count_number", "INV-1"}, {"status", "in_progress"}, {"count_type", "full"}}},
                       {"items", QJsonArray{QJsonObject{{"id", 10}, {"product_name", "Riz"}, {"sku", "EPI-003"}, {"system_quantity", 10},
                                                        {"counted_quantity", QJsonValue::Null}, {"variance", 0}},
                                            QJsonObject{{"id", "11"}, {"product_name", "Miel"}, {"system_quantity", "4"}, {"counted_quantity", 6},
                                                        {"variance", 2}}}}};
    bool failSave = false;
};
} // namespace

TEST_F(StockCountsTest, CountsAreTalliedOverAllAndStartingSendsTheShopOnlyWhenChosen) {
    auto* screen = show(new StockCountsScreen);
    ASSERT_TRUE(idle(screen->page()));
    EXPECT_EQ(statValues("stockCounts"), (QStringList{"3", "1", "1", "3"}));
    const RowCard second = find<QListView>("stockCountsList")->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    // A missing shop reads as all shops, and a missing type as a full count.
    EXPECT_EQ(second.subtitle, "Toutes boutiques · Inventaire complet");
    click("stockCountsChip_completed");
    type("stockCountsSearch", "inv");
    settle();
    // The chip and the search work together: "inv" matches all three numbers whatever the case,
    // and the chip leaves the completed one.
    EXPECT_EQ(rowTitles(find<QListView>("stockCountsList")), QStringList{"INV-2"});
    saveScreenshot(nav.get(), "stock_counts_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "stock_counts_800x600");
    nav->resize(1280, 720);
    settle();

    screen->start();
    settle();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->value("shop_id"), QJsonValue(0)) << "all shops first";
    find<QPlainTextEdit>("stockCountForm_notes")->setPlainText("   ");
    click("stockCountFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kCountsPath).isEmpty(); }, 5000));
    // The choice 0 for all shops is not sent as a shop_id, and notes of nothing but spaces are
    // left out too.
    EXPECT_EQ(requestsWith("POST", kCountsPath).last().json(), (QJsonObject{{"action", "create"}, {"count_type", "full"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 5000));
    screen->start();
    settle();
    form()->setValue("shop_id", 4);
    form()->setValue("count_type", "cycle");
    click("stockCountFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kCountsPath).size() == 2; }, 5000));
    EXPECT_EQ(requestsWith("POST", kCountsPath).last().json(),
              (QJsonObject{{"action", "create"}, {"shop_id", 4}, {"count_type", "cycle"}}));
}

TEST_F(StockCountsTest, LineBadgesFollowTheTypedCount) {
    auto* screen = show(new StockCountDetailScreen(1));
    ASSERT_TRUE(idle(screen));
    EXPECT_EQ(statValues("stockCountDetail"), (QStringList{"2", "1", "En cours"}));
    // Gives the badge as text and colour in hex, for example "+2/fff59e0b", or an empty string
    // when the line shows no badge.
    const auto badgeOf = [&](const QString& line) -> QString {
        auto* card = find<QWidget>(line);
        auto* badge = card ? card->findChild<CorvantaBadge*>("stockCountBadge") : nullptr;
        return badge ? badge->property("text").toString() + "/" + QString::number(badge->property("tone").toUInt(), 16) : QString();
    };
    EXPECT_EQ(screen->countedField(10)->text(), "10") << "no count yet: the system quantity";
    // The reply gave this id as the string "11", and the line is still found by the number 11.
    EXPECT_EQ(screen->countedField(11)->text(), "6");
    EXPECT_EQ(badgeOf("stockCountLine_11"), "+2/fff59e0b") << "amber";
    // The system quantity is 10, so 7 gives -3 in red and 12 gives +2 in amber. An equal count, an
    // empty field and text that is no number give no badge. A decimal comma is accepted: 7,5 - 10
    // = -2,5.
    const struct { const char* typed; const char* badge; } cases[] = {{"7", "-3/ffef4444"}, {"12", "+2/fff59e0b"}, {"10", ""},
                                                                     {"", ""}, {"abc", ""}, {"7,5", "-2,5/ffef4444"}};
    for (const auto& c : cases) {
        type("stockCountCounted_10", c.typed);
        settle();
        EXPECT_EQ(badgeOf("stockCountLine_10"), c.badge) << c.typed;
    }
    EXPECT_EQ(statValues("stockCountDetail").at(1), "1") << "variances follow the saved figures only";
    saveScreenshot(nav.get(), "stock_count_detail_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "stock_count_detail_800x600");
}

TEST_F(StockCountsTest, AnEmptiedFieldIsRefusedAndSavingSendsEveryLine) {
    auto* screen = show(new StockCountDetailScreen(1));
    ASSERT_TRUE(idle(screen));
    type("stockCountCounted_10", "");
    click("stockCountDetailSave");
    // Nothing may be sent while a field is empty, as a 0 would stand for a real count of none.
    EXPECT_TRUE(posts().isEmpty()) << "an emptied field is never saved as 0";
    EXPECT_TRUE(snack().startsWith("Quantité comptée manquante")) << snack().toStdString();
    type("stockCountCounted_10", "7");
    type("stockCountDetailSearch", "miel");
    click("stockCountDetailSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posts().isEmpty(); }, 5000));
    // The search leaves only the honey line in view, yet both lines are sent. The untouched line
    // goes with its saved 6, and its id as a number.
    EXPECT_EQ(requestsWith("POST", kCountsPath).first().json(),
              (QJsonObject{{"action", "update_items"}, {"id", 1},
                           {"items", QJsonArray{QJsonObject{{"id", 10}, {"counted_quantity", 7}}, QJsonObject{{"id", 11}, {"counted_quantity", 6}}}}}))
        << "a search hides lines, never leaves them out";
}

TEST_F(StockCountsTest, ClosingAsksFirstAndStopsWhenItsSaveFailed) {
    auto* screen = show(new StockCountDetailScreen(1));
    ASSERT_TRUE(idle(screen));
    failSave = true;
    click("stockCountDetailClose");
    auto* confirm = top() ? top()->findChild<QPushButton*>("confirmButton") : nullptr;
    ASSERT_NE(confirm, nullptr) << "closing is confirmed first";
    EXPECT_TRUE(posts().isEmpty());
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Refusé"; }, 5000));
    settle();
    // Closing saves first, and the refused save must end the sequence there.
    EXPECT_EQ(posts(), QStringList{"update_items"}) << "no close after a failed save";
    failSave = false;
    click("stockCountDetailClose");
    QTest::mouseClick(top()->findChild<QPushButton*>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return posts().size() == 3; }, 5000));
    // The first entry is the failed save; the second attempt adds a save and then the close, which
    // makes three.
    EXPECT_EQ(posts(), (QStringList{"update_items", "update_items", "complete"}));
    EXPECT_EQ(requestsWith("POST", kCountsPath).last().json(), (QJsonObject{{"action", "complete"}, {"id", 1}}));
}

TEST_F(StockCountsTest, AClosedCountIsReadOnly) {
    // Changed before the page is shown, because the handler reads the detail when the page loads
    // it.
    detail.insert("count", QJsonObject{{"id", 1}, {"count_number", "INV-1"}, {"status", "completed"}});
    auto* screen = show(new StockCountDetailScreen(1));
    ASSERT_TRUE(idle(screen));
    EXPECT_FALSE(find<QWidget>("stockCountDetailSave")->isVisible());
    EXPECT_FALSE(screen->countedField(10)->isEnabled());
}
