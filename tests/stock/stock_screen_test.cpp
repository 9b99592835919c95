// The stock levels page: what it asks for, which answer it shows, its shop
// rule, paging, and the lines, counts and filters sheet it draws.
#include "stock/stock_fixture.h"

#include "app/pages/stock/stock_adjust_sheet.h"
#include "app/pages/stock/stock_filters_sheet.h"
#include "app/pages/stock/stock_format.h"
#include "app/pages/stock/stock_screen.h"
#include "core/locale/locale_controller.h"
#include "support/case_names.h"
#include "support/screenshot.h"

#include <QScrollBar>

namespace {
// Drives the stock page and its sheets against a scripted backend: tests register an answer for a
// path, act on widgets found by object name, then check the recorded requests or what is drawn.
// stockLine and stockAnswer build the JSON, meta() adds the shops and the default shop, and
// openStock pushes the page and waits for its load to end. Answers have to be registered before
// openStock, because pushing the page already sends requests. The value tests at the end need no
// page; they switch the shared LocaleController and put it back to French.
const QString kStockPath = QStringLiteral("/api/stock.php");

// Leaving status Undefined omits the stock_status key altogether, which is not the same as an
// unknown text: a line without the key is drawn as OK, while one with "weird" gets a dash.
QJsonObject stockLine(int id, const QString& name, double qty, const QJsonValue& status = QJsonValue::Undefined) {
    QJsonObject o{{"id", id}, {"name", name}, {"qty", qty}, {"sku", QStringLiteral("SKU-%1").arg(id)}, {"sale_price", 2.5}};
    if (!status.isUndefined()) o.insert("stock_status", status);
    return o;
}

// total is free of the number of items, so a test can send two lines with a total of 1, or one
// line with a total of 0, and prove that the count on screen follows the answer and not the rows.
QJsonObject stockAnswer(const QJsonArray& items, int total, int page = 1, int pages = 1, const QJsonObject& meta = {}) {
    QJsonObject data{{"items", items},
                     {"stats", QJsonObject{{"total_products", total}, {"total_stock", 1234.6}, {"low_stock", 3}, {"out_stock", 0}}},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", 20}, {"total", total}, {"total_pages", pages}}}};
    // An empty meta leaves the key out, as in an answer to a request that did not ask for it.
    if (!meta.isEmpty()) data.insert("meta", meta);
    return {{"success", true}, {"data", data}};
}

class StockScreenTest : public StockFixture {
protected:
    // Both shops are in the allowed list, so default 2 can be taken as it stands. With two shops
    // the tests can tell three states apart in the query: no shop_id for all shops, 1 for a picked
    // shop and 2 for the default.
    QJsonObject meta(int defaultShop = 2) const {
        return {{"categories", QJsonArray{QJsonObject{{"id", 7}, {"name", "Boissons"}}}},
                {"brands", QJsonArray{}},
                {"shops", QJsonArray{shop(1, "Centre"), shop(2, "Gare")}},
                {"default_shop_id", defaultShop},
                {"stock_allowed_shop_ids", QJsonArray{1, 2}}};
    }
    // Covers the whole first load: when meta names a default shop, the second request for that
    // shop has also been answered by the time this returns, so callers may read rows and requests
    // at once.
    ListScreenBase* openStock() {
        auto* list = qobject_cast<ListScreenBase*>(makeStockScreen());
        nav->push(list);
        settle();
        // gtest's ASSERT macros need a function that returns void, so a timeout is only recorded
        // here and the list is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
        settle();
        return list;
    }
    // Holds the requests since the last clearRequests(), oldest first, so last() is the newest
    // one.
    QList<RecordedRequest> stockRequests() const { return backend.requestsTo(kStockPath); }
};

TEST_F(StockScreenTest, FirstLoadAsksWithMetaThenAtOnceForTheDefaultShopAndShowsOnlyThatAnswer) {
    // The two answers carry different lines: "Sans boutique" comes with the meta answer only, so
    // seeing it among the rows would mean that the first answer had been left on screen.
    backend.on("GET", kStockPath, [this](const RecordedRequest& r) {
        if (r.queryValue("meta") == "1") return FakeResponse::json(stockAnswer({stockLine(1, "Sans boutique", 4)}, 1, 1, 1, meta()));
        return FakeResponse::json(stockAnswer({stockLine(2, "Riz de la gare", 2, "low"), stockLine(3, "Thé", 0, "out")}, 1));
    });
    auto* list = openStock();
    const auto asked = stockRequests();
    // ASSERT stops the test on another count, since the indexed reads below would run past the end
    // of the list.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].queryValue("meta"), "1");
    // The first request cannot name a shop: the default is known only from default_shop_id in its
    // answer, 2 here, which then comes back as shop_id in the second request.
    EXPECT_FALSE(asked[0].query.hasQueryItem("shop_id"));
    EXPECT_EQ(asked[1].queryValue("shop_id"), "2");
    EXPECT_FALSE(asked[1].query.hasQueryItem("meta"));
    EXPECT_EQ(asked[1].queryValue("per_page"), "20");
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Riz de la gare", "Thé"}));
    // Two rows are drawn but the answer's total is 1, so the text shows that the count is taken
    // from the total.
    EXPECT_EQ(find<CorvantaText>("stockCount")->text(), "1 ligne");
    // The shop chips, with the default shop chosen, and its removable chip.
    ASSERT_TRUE(find<KitChip>("stockShop_2"));
    EXPECT_TRUE(find<KitChip>("stockShop_2")->isSelected());
    // Id 0 is the chip for all shops; it must not stay lit beside the default shop.
    EXPECT_FALSE(find<KitChip>("stockShop_0")->isSelected());
    EXPECT_TRUE(find<KitChip>("stockActive_shop"));
    // The low-stock chip carries the answer's count; "All" never has one.
    EXPECT_EQ(find<KitChip>("stockQuick_low")->labelText(), "Sous seuil  3");
    EXPECT_EQ(find<KitChip>("stockQuick_all")->labelText(), "Tous");
    saveScreenshot(nav.get(), "stock_levels_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "stock_levels_800x600");
}

// An empty shop filter has two meanings: no default applied yet, or all shops chosen by the user.
// After a tap on stockShop_0 the second one must hold, so neither a reload nor another filter may
// bring shop 2 back.
TEST_F(StockScreenTest, AllShopsStaysAcrossReloadsAndTheQuickChipSendsTheStatus) {
    backend.on("GET", kStockPath, [this](const RecordedRequest& r) {
        // meta goes out only when asked for, so an answer without it must not wipe the shop chips
        // found further down. The single line comes with a total of 0, which is what the count
        // text is checked against.
        return FakeResponse::json(stockAnswer({stockLine(1, "Eau", 12)}, 0, 1, 1, r.queryValue("meta") == "1" ? meta() : QJsonObject{}));
    });
    auto* list = openStock();
    // waitRequests counts from here, so the 1 and then the 2 below are the requests of the two
    // taps, without those of the first load.
    backend.clearRequests();
    tap("stockShop_0");
    ASSERT_TRUE(waitRequests(kStockPath, 1));
    // A recorded request only proves that it was sent; the page is ready for the next tap once its
    // answer has been handled.
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_FALSE(stockRequests().last().query.hasQueryItem("shop_id"));
    tap("stockQuick_low");
    ASSERT_TRUE(waitRequests(kStockPath, 2));
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_EQ(stockRequests().last().queryValue("stock"), "low");
    EXPECT_FALSE(stockRequests().last().query.hasQueryItem("shop_id"));
    EXPECT_TRUE(find<KitChip>("stockShop_0")->isSelected());
    // All shops is the absence of a filter, so there is no chip to remove.
    EXPECT_FALSE(find<KitChip>("stockActive_shop"));
    // No lines: the many-lines form of 0.
    EXPECT_EQ(find<CorvantaText>("stockCount")->text(), "0 lignes");
    // Picking a shop leaves the all-shops choice; removing its chip goes back to the default.
    tap("stockShop_1");
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_EQ(stockRequests().last().queryValue("shop_id"), "1");
    tap("stockActive_shop");
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_EQ(stockRequests().last().queryValue("shop_id"), "2");
}

TEST_F(StockScreenTest, TheLinesFillTheWidthInTwoColumnsFrom900PxAndOneBelow) {
    QJsonArray lines;
    for (int i = 1; i <= 6; ++i) lines.append(stockLine(i, QStringLiteral("Produit %1").arg(i), i));
    // One fixed answer serves both the meta request and the one for the default shop, as only the
    // layout matters here.
    backend.on("GET", kStockPath, FakeResponse::json(stockAnswer(lines, 6, 1, 1, meta())));
    nav->resize(1000, 720);
    auto* list = openStock();
    auto* view = list->view();
    // Asks the view again on each call, so that the QTRY checks follow the layout as it changes; a
    // stored rectangle would still be the old one after the resize.
    const auto rect = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };
    QTRY_COMPARE(rect(1).top(), rect(0).top());
    EXPECT_GT(rect(1).left(), rect(0).right()) << "side by side";
    // The last tenth leaves room for margins: in a viewport of 1000 px the right edge must reach
    // 900. Multiplying before dividing matters, since 9 / 10 alone is 0 in whole numbers.
    EXPECT_GE(rect(1).right(), view->viewport()->width() * 9 / 10) << "the two columns fill the width";
    saveScreenshot(nav.get(), "stock_levels_1000x720");
    nav->resize(800, 600);
    // Row 1 starting below the end of row 0 can only be one column, as in two columns both rows
    // share their top. The new layout may come after the resize, hence the retry.
    QTRY_VERIFY(rect(1).top() > rect(0).bottom());
    EXPECT_GE(rect(0).width(), view->viewport()->width() * 9 / 10);
}

TEST_F(StockScreenTest, AFailedSecondPageIsSilentAndAskedAgainOnTheNextScroll) {
    QJsonArray first;
    // Twenty lines make a full page at per_page 20, and a total of 21 leaves a single line for
    // page 2.
    for (int i = 1; i <= 20; ++i) first.append(stockLine(i, QStringLiteral("Produit %1").arg(i), i));
    int page2Calls = 0;
    backend.on("GET", kStockPath, [&](const RecordedRequest& r) {
        if (r.queryValue("page") == "2") {
            if (++page2Calls == 1) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Boom"}}, 500);
            return FakeResponse::json(stockAnswer({stockLine(21, "Produit 21", 1)}, 21, 2, 2));
        }
        return FakeResponse::json(stockAnswer(first, 21, 1, 2, meta()));
    });
    nav->resize(800, 600); // one column: page 1 fills the view
    auto* list = openStock();
    // Page 1 alone must not set off page 2. This relies on the narrow window above, where the rows
    // overflow the view and leave something to scroll.
    EXPECT_EQ(page2Calls, 0);
    auto* bar = list->view()->verticalScrollBar();
    // triggerAction also emits actionTriggered, as a user's scroll does, where setValue would give
    // valueChanged only.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QTRY_COMPARE(page2Calls, 1);
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_EQ(list->rowCount(), 20);
    // Either an empty text or a hidden box will do: what counts is that the user sees no error.
    // The box is looked up only if there is a text.
    EXPECT_TRUE(find<CorvantaText>("stockErrorText")->text().isEmpty() || !find<QWidget>("stockError")->isVisible());
    // Gives an automatic retry the time to show itself before the calls are counted again.
    QTest::qWait(50);
    EXPECT_EQ(page2Calls, 1); // nothing more until the user scrolls again
    // If the bar still stands at its maximum, this step changes no value and valueChanged stays
    // silent, but QAbstractSlider emits actionTriggered all the same.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QTRY_COMPARE(page2Calls, 2);
    QTRY_COMPARE(list->rowCount(), 21);
    // Page 2 kept the shop the default gave page 1.
    EXPECT_EQ(stockRequests().last().queryValue("shop_id"), "2");
}

TEST_F(StockScreenTest, LinesShowStatusQuantityAndTheAdjustSheetPostsOnce) {
    backend.on("GET", kStockPath,
               FakeResponse::json(stockAnswer({stockLine(7, "Riz", 1234.567), stockLine(8, "Sel", 2, "weird")}, 2, 1, 1,
                                              QJsonObject{{"shops", QJsonArray{}}})));
    backend.on("GET", "/api/stock-adjust.php",
               FakeResponse::json({{"success", true}, {"data", QJsonObject{{"reasons", QJsonArray{QJsonObject{{"id", 4}, {"name", "Casse"}}}}}}}));
    backend.on("POST", "/api/stock-adjust.php", FakeResponse::json(ok()).after(150));
    auto* list = openStock();
    const RowCard riz = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    // Compared with the formatter's own result, because the exact text for 1234.567 is checked in
    // StockQuantityText.
    EXPECT_EQ(riz.trailing, StockFormat::quantity(1234.567));
    EXPECT_EQ(riz.status.label, "OK"); // no status: OK, in green
    EXPECT_EQ(riz.status.tone, Tone::success);
    const RowCard sel = list->view()->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    // The unknown status "weird" gets a neutral dash instead of passing for OK, which is kept for
    // a line that has no status.
    EXPECT_EQ(sel.status.label, "—");
    EXPECT_EQ(sel.status.tone, Tone::neutral);

    ASSERT_TRUE(clickRowAction(list->view(), 0, "adjust"));
    settle();
    ASSERT_TRUE(form());
    // The reasons are fetched by a GET of their own after the sheet opens, so the chosen reason
    // checked below depends on this wait.
    QTRY_VERIFY(find<QPushButton>("stockAdjustSubmit")->isEnabled());
    EXPECT_EQ(find<CorvantaText>("stockAdjustCurrent")->text(), "Stock actuel : " + StockFormat::quantity(1234.567));
    // The one reason is chosen already.
    EXPECT_TRUE(find<KitChip>("stockAdjustReason_4")->isSelected());
    // Without this, the list request waited for after the save could be the one from opening the
    // page.
    backend.clearRequests();
    // No quantity is typed, so the sheet is sent with the values it opened with; the test looks
    // only at the single POST and the reload.
    QTest::mouseClick(find<QPushButton>("stockAdjustSubmit"), Qt::LeftButton);
    QTRY_VERIFY(!top());
    // A saved adjustment reloads the list.
    ASSERT_TRUE(waitRequests(kStockPath, 1));
    EXPECT_EQ(requestsWith("POST", "/api/stock-adjust.php").size(), 1);
}

TEST_F(StockScreenTest, TheAdjustBodyWithTheOnlyReason) {
    backend.on("GET", "/api/stock-adjust.php",
               FakeResponse::json({{"success", true}, {"data", QJsonObject{{"reasons", QJsonArray{QJsonObject{{"id", 4}, {"name", "Casse"}}}}}}}));
    // The delay keeps the first adjustment unanswered while the second press lands.
    backend.on("POST", "/api/stock-adjust.php", FakeResponse::json(ok()).after(100));
    // Empty until the sheet reports back, so "not closed yet" stays distinct from a false result.
    std::optional<bool> saved;
    StockAdjustSheet::open(nav.get(), 9, "Riz", {}, 3, [&](std::optional<bool> r) { saved = r; });
    settle();
    QTRY_VERIFY(find<QPushButton>("stockAdjustSubmit") && find<QPushButton>("stockAdjustSubmit")->isEnabled());
    tap("stockAdjustMode_add");
    // The decimal comma has to reach the server as the JSON number 2.5.
    type("stockAdjust_value", "2,5");
    auto* confirm = find<QPushButton>("stockAdjustSubmit");
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTest::mouseClick(confirm, Qt::LeftButton); // a double press sends one adjustment
    QTRY_VERIFY(saved.has_value());
    EXPECT_TRUE(*saved);
    const auto posts = requestsWith("POST", "/api/stock-adjust.php");
    ASSERT_EQ(posts.size(), 1);
    // Comparing the whole object also catches keys too many: reason goes out empty beside the
    // reason id, and with no shops given there is no shop_id.
    EXPECT_EQ(posts[0].json(), jsonObject(R"({"product_id":9,"mode":"add","value":2.5,"reason":"","adjustment_reason_id":4})"));
}

TEST_F(StockScreenTest, SeveralReasonsNeedAChoiceAndABadQuantityIsRefused) {
    backend.on("GET", "/api/stock-adjust.php",
               FakeResponse::json({{"success", true},
                                   {"data", QJsonObject{{"reasons", QJsonArray{QJsonObject{{"id", 1}, {"name", "Casse"}, {"affects_cost", "1"}},
                                                                               QJsonObject{{"id", 2}, {"name", "Erreur"}}}}}}}));
    backend.on("POST", "/api/stock-adjust.php", FakeResponse::json(ok()));
    StockAdjustSheet::open(nav.get(), 9, "Riz", {shop(1, "Centre")}, 3, [](std::optional<bool>) {});
    settle();
    QTRY_VERIFY(find<QPushButton>("stockAdjustSubmit") && find<QPushButton>("stockAdjustSubmit")->isEnabled());
    // A reason is chosen in advance only when it is the only one; with two, the user has to
    // decide.
    EXPECT_FALSE(find<KitChip>("stockAdjustReason_1")->isSelected());
    // affects_cost arrives as the text "1" and still counts as set, which adds "Perte" to the
    // label.
    EXPECT_EQ(find<KitChip>("stockAdjustReason_1")->labelText(), "Casse · Perte");
    type("stockAdjust_value", "abc");
    QTest::mouseClick(find<QPushButton>("stockAdjustSubmit"), Qt::LeftButton);
    settle();
    EXPECT_EQ(find<CorvantaText>("stockAdjust_valueError")->text(), "Quantité invalide.");
    // One press reports both faults: the quantity error does not stop the check of the reason.
    EXPECT_EQ(find<CorvantaText>("stockAdjust_adjustment_reason_idError")->text(), "Choisissez une raison");
    EXPECT_TRUE(requestsWith("POST", "/api/stock-adjust.php").isEmpty());
    tap("stockAdjustReason_2");
    // Zero is a valid quantity for "set", the mode the sheet starts in, so this one goes through.
    type("stockAdjust_value", "0");
    QTest::mouseClick(find<QPushButton>("stockAdjustSubmit"), Qt::LeftButton);
    // Two requests on this path: the GET that fetched the reasons, never cleared here, and the
    // POST just sent.
    ASSERT_TRUE(waitRequests("/api/stock-adjust.php", 2));
    QTRY_COMPARE(requestsWith("POST", "/api/stock-adjust.php").size(), 1);
    const QJsonObject body = requestsWith("POST", "/api/stock-adjust.php").first().json();
    EXPECT_EQ(body.value("adjustment_reason_id").toInt(), 2);
    EXPECT_EQ(body.value("mode").toString(), "set");
    EXPECT_FALSE(body.contains("shop_id")); // "All / Global"
    saveScreenshot(top(), "stock_adjust_sheet");
}

TEST_F(StockScreenTest, TheFiltersSheetCountsAndResets) {
    backend.on("GET", kStockPath, [this](const RecordedRequest& r) {
        return FakeResponse::json(stockAnswer({stockLine(1, "Eau", 12)}, 1, 1, 1, r.queryValue("meta") == "1" ? meta() : QJsonObject{}));
    });
    auto* list = openStock();
    click("stockFilters");
    ASSERT_TRUE(find<QWidget>("stockFiltersSheet"));
    EXPECT_EQ(find<QPushButton>("stockFiltersApply")->text(), "Appliquer (1)"); // the default shop counts
    tap("stockFiltersStatus_out");
    // The label follows the choices before they are applied: the default shop and the status make
    // 2.
    EXPECT_EQ(find<QPushButton>("stockFiltersApply")->text(), "Appliquer (2)");
    EXPECT_EQ(find<CorvantaText>("stockFiltersSubtitle")->text(), "2 filtres actifs");
    saveScreenshot(top(), "stock_filters_sheet");
    backend.clearRequests();
    click("stockFiltersApply");
    QTRY_VERIFY(!top());
    ASSERT_TRUE(waitRequests(kStockPath, 1));
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_EQ(stockRequests().last().queryValue("stock"), "out");
    // Reset: empty filters, and with several shops that means all of them.
    click("stockFilters");
    // Cleared with the sheet already open, so the request waited for next comes from the reset.
    backend.clearRequests();
    click("stockFiltersReset");
    ASSERT_TRUE(waitRequests(kStockPath, 1));
    QTRY_VERIFY(!list->controller()->isLoading());
    EXPECT_FALSE(stockRequests().last().query.hasQueryItem("stock"));
    // The reset counts as choosing all shops, unlike removing the shop chip, which goes back to
    // default shop 2.
    EXPECT_FALSE(stockRequests().last().query.hasQueryItem("shop_id"));
}

// ---- values

struct StockQtyCase {
    std::string name;
    double value;
    QString shown;
};
// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// StockQtyCase; without it a failing case would be printed as raw bytes.
void PrintTo(const StockQtyCase& c, std::ostream* os) { printCaseName(c.name, os); }
class StockQuantityText : public ::testing::TestWithParam<StockQtyCase> {};

TEST_P(StockQuantityText, IsFrenchInEveryLanguage) {
    for (const char* lang : {"en_US", "fr_FR", "tr_TR"}) {
        // A French result under en_US and tr_TR shows that quantities do not follow the interface
        // language.
        LocaleController::instance().setFromApiCode(lang, false);
        EXPECT_EQ(StockFormat::quantity(GetParam().value), GetParam().shown) << lang;
    }
    // The controller is one shared instance, so the last language of the loop, Turkish, would
    // otherwise leak into later tests.
    LocaleController::instance().setFromApiCode("fr_FR", false);
}
// At most two decimals, rounded and without padding: 1234.567 gives 234,57 after the thousands,
// 1234.5 keeps its single decimal and 3 has none. -0.001 rounds to zero and must lose its sign.
// U+202F, the narrow no-break space, is spelled as a code because it cannot be told from a plain
// space in the source.
INSTANTIATE_TEST_SUITE_P(Stock, StockQuantityText,
                         ::testing::Values(StockQtyCase{"grouped half", 1234.5, QString("1") + QChar(0x202F) + "234,5"},
                                           StockQtyCase{"two decimals", 2.456, "2,46"}, StockQtyCase{"whole", 3, "3"},
                                           StockQtyCase{"rounded up", 1234.567, QString("1") + QChar(0x202F) + "234,57"},
                                           StockQtyCase{"negative zero", -0.001, "0"}),
                         NamedCase());

TEST(StockValues, LineCountDefaultShopAndParsing) {
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(stockLineCount(1), "1 line");
    EXPECT_EQ(stockLineCount(0), "0 lines");
    EXPECT_EQ(StockFiltersSheet::applyLabel(1), "Apply (1)");
    EXPECT_EQ(StockFiltersSheet::applyLabel(0), "Apply");
    LocaleController::instance().setFromApiCode("fr_FR", false);

    StockMeta m;
    // The second id is a text. It must be read like a number, or the first case below would pass
    // over shop 2 and give 3.
    m.shops = {QJsonObject{{"id", 1}}, QJsonObject{{"id", "2"}}, QJsonObject{{"id", 3}}};
    // With this off, the allowed list decides which shops are accessible: 2 and 3, but not 1.
    m.stockManageAllShops = false;
    m.stockAllowedShopIds = {2, 3};
    m.defaultShopId = 1; // not accessible: the first accessible one
    EXPECT_EQ(stockWithDefaultShop({}, m, false).shopId, 2);
    m.defaultShopId = 3;
    // Default 3 is accessible, so it wins over shop 2, which comes first in the list.
    EXPECT_EQ(stockWithDefaultShop({}, m, false).shopId, 3);
    EXPECT_EQ(stockWithDefaultShop({}, m, true).shopId, 0); // all shops chosen
    m.stockAllowedShopIds = {3};
    EXPECT_EQ(stockWithDefaultShop({}, m, false).shopId, 3); // a single accessible shop
    // Id 9 is not in the list, so the id itself stands in for the missing name.
    EXPECT_EQ(stockMetaName({QJsonObject{{"id", 4}, {"name", "X"}}}, 9), "9");

    EXPECT_EQ(StockFormat::parse("2,5"), 2.5);
    // Both the outer spaces and the one grouping the thousands are dropped before the number is
    // read.
    EXPECT_EQ(StockFormat::parse(" 1 234,5 "), 1234.5);
    // Bad input gives a result that tests false, so the sheet can refuse it while still accepting
    // a typed 0.
    EXPECT_FALSE(StockFormat::parse("abc"));
    EXPECT_FALSE(StockFormat::parse(""));
}

} // namespace
