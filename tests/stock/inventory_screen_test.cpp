// The full inventory: it reads every page before showing figures and lines,
// values the stock at cost price, labels expiries, switches table and cards
// at 900 px, and prints the backend's PDF of its filters.
#include "stock/stock_fixture.h"

#include "app/kit/record_page.h"
#include "app/pages/stock/stock_filters_sheet.h"
#include "app/pages/stock/stock_inventory_screen.h"
#include "core/locale/locale_controller.h"
#include "services/products/products_format.h"
#include "support/case_names.h"
#include "support/screenshot.h"

#include <QDate>
#include <QTableView>

namespace {
// The tests that open the screen script the fake backend first, because the screen starts reading
// as soon as it is pushed on the fixture's page stack. They then poll until the load ends and
// check two sides: the widgets, found by object name, and the requests the backend recorded.
// Valuation, expiry labels and the share file name come from static functions, so hand-built JSON
// lines or a date are enough to check them without a screen. The expiry cases switch the
// process-wide locale and put French back, since other tests here compare French text.
const QString kInventoryStockPath = QStringLiteral("/api/stock.php");

// Quantity and cost are raw JSON values so that a line can carry a number, a text such as "3,5",
// or Undefined, which leaves the key out of the object altogether.
QJsonObject inventoryLine(int id, const QString& name, const QJsonValue& qty, const QJsonValue& cost) {
    return {{"id", id}, {"name", name}, {"qty", qty}, {"cost_price", cost}, {"sale_price", 9}, {"stock_status", "ok"},
            {"category_name", "Épicerie"}};
}
// The page and pages arguments tell the screen whether to go on reading: 1 of 2 makes it ask
// again, 1 of 1 ends the load. The stats are the same on every page.
QJsonObject inventoryPage(const QJsonArray& items, int page, int pages, int total) {
    return {{"success", true},
            {"data", QJsonObject{{"items", items},
                                 {"stats", QJsonObject{{"total_stock", 3.5}, {"low_stock", 1}, {"out_stock", 2}}},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", 20}, {"total", total}, {"total_pages", pages}}}}}};
}

class InventoryTest : public StockFixture {
protected:
    // settle() lets the push take effect before the lookup by name, but the load may still be
    // running on return, so callers wait on isLoading() themselves.
    RecordPage* openInventory(const StockFilters& f = {}) {
        PageStack::push(nav.get(), StockInventoryScreen::make(f));
        settle();
        auto* page = find<RecordPage>("inventoryScreen");
        EXPECT_TRUE(page);
        return page;
    }
};

TEST_F(InventoryTest, EveryPageIsReadBeforeTheFiguresAndLinesShow) {
    backend.on("GET", kInventoryStockPath, [](const RecordedRequest& r) {
        // Answering 80 ms late leaves a stretch in which only the first line has arrived and the
        // load is still open.
        if (r.queryValue("page") == "2") return FakeResponse::json(inventoryPage({inventoryLine(2, "Sel", 1.5, 10)}, 2, 2, 2)).after(80);
        return FakeResponse::json(inventoryPage({inventoryLine(1, "Riz", 2, "3,5")}, 1, 2, 2));
    });
    // The fields are filled by position: "ri" is the search and the final 3 the shop, seen again
    // below as q and shop_id.
    auto* page = openInventory(StockFilters{QStringLiteral("ri"), 0, 0, {}, 3});
    QTRY_VERIFY(!page->isLoading() && page->count() == 2);
    const auto asked = backend.requestsTo(kInventoryStockPath);
    // Exactly two requests also show that reading stops at total_pages. ASSERT is needed because
    // the list is indexed next.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].queryValue("inventory"), "1");
    EXPECT_EQ(asked[0].queryValue("q"), "ri");
    EXPECT_EQ(asked[0].queryValue("meta"), "1");
    EXPECT_EQ(asked[1].queryValue("page"), "2");
    // Checked on the second request to show that the filters go along with later pages, not just
    // the first.
    EXPECT_EQ(asked[1].queryValue("shop_id"), "3");
    const auto stats = find<QWidget>("inventoryFigures")->findChildren<CorvantaText*>("recordFigureValue");
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[0]->text(), "2");
    EXPECT_EQ(stats[2]->text(), ProductsFormat::money(22.0, "€")); // 2 × 3,5 + 1,5 × 10
    // The served stats hold 1 low and 2 out, which add up to this 3.
    EXPECT_EQ(stats[3]->text(), "3");
    // The third line has no cost and adds nothing despite its quantity of 4: 7 + 15 + 0 = 22. The
    // text "3,5" counts as 3.5.
    EXPECT_EQ(StockInventoryScreen::totalValuation({inventoryLine(1, "A", 2, "3,5"), inventoryLine(2, "B", 1.5, 10),
                                                     inventoryLine(3, "C", 4, QJsonValue::Undefined)}),
              22.0);
}

TEST_F(InventoryTest, TableFromNineHundredAndCardsBelow) {
    backend.on("GET", kInventoryStockPath, FakeResponse::json(inventoryPage({inventoryLine(1, "Riz", 2, 1.6), inventoryLine(2, "Sel", 7, 0.4)}, 1, 1, 2)));
    // Sized before opening, so the first layout is already made at 900, the narrowest width that
    // shows the table; 899 below is the widest that shows cards.
    nav->resize(900, 700);
    auto* page = openInventory();
    QTRY_VERIFY(!page->isLoading());
    QTRY_VERIFY(find<QTableView>("inventoryTable")->isVisible());
    EXPECT_FALSE(find<QWidget>("inventoryCards")->isVisible());
    saveScreenshot(nav.get(), "inventory_900");
    nav->resize(899, 700);
    QTRY_VERIFY(find<QWidget>("inventoryCards")->isVisible());
    EXPECT_FALSE(find<QTableView>("inventoryTable")->isVisible());
    saveScreenshot(nav.get(), "inventory_899");
    // These two sizes are only captured; nothing is asserted about them.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QString("inventory_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(InventoryTest, PrintingFetchesTheReportOfTheTypedSearchOnce) {
    backend.on("GET", kInventoryStockPath, FakeResponse::json(inventoryPage({inventoryLine(1, "Riz", 2, 1.6)}, 1, 1, 1)));
    // The 100 ms delay keeps the print pending while the share button is clicked.
    backend.on("GET", "/api/stock-inventory-report.php", FakeResponse::raw("", "application/pdf").after(100));
    auto* page = openInventory();
    QTRY_VERIFY(!page->isLoading());
    // Typed, not submitted: the report still follows it.
    page->searchField()->setText("sel");
    auto* print = find<QPushButton>("inventoryPrint");
    QTest::mouseClick(print, Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("inventoryShare"), Qt::LeftButton); // ignored while the print runs
    QTRY_COMPARE(snack(), QString("Impossible d'imprimer l'inventaire"));
    const auto reports = backend.requestsTo("/api/stock-inventory-report.php");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].queryValue("q"), "sel");
    // Still the one read from opening: typing "sel" has not reloaded the list by now.
    EXPECT_EQ(backend.requestsTo(kInventoryStockPath).size(), 1);
}

struct ExpiryCase {
    std::string name;
    QJsonObject line;
    const char* lang;
    // Empty when the line must give no label at all.
    std::optional<QString> shown;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) { printCaseName(c.name, os); }
class InventoryExpiryLabel : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(InventoryExpiryLabel, ReadsAsTheLineSays) {
    LocaleController::instance().setFromApiCode(GetParam().lang, false);
    EXPECT_EQ(StockInventoryScreen::expiryLabel(GetParam().line), GetParam().shown);
    // The controller is a singleton, so the language would leak into later tests. EXPECT above,
    // unlike ASSERT, lets this line run after a mismatch.
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

const QJsonObject kLot{{"track_lot", 1}, {"nearest_expiry_date", "2025-01-31"}};
// Works on a copy, so kLot stays as it is for the other cases. insert() replaces an existing key,
// which is how a case sets track_lot to 0.
QJsonObject withKeys(QJsonObject o, const QJsonObject& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}
// The status picks the wording, and "soon" adds the days left, 12 giving D12. Without a status the
// label falls back to the bare date, so an unreadable date then leaves nothing to show.
INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryExpiryLabel,
    ::testing::Values(ExpiryCase{"expired english", withKeys(kLot, {{"expiry_status", "expired"}}), "en_US", QString("Expired · 31/01/2025")},
                      ExpiryCase{"expired french", withKeys(kLot, {{"expiry_status", "expired"}}), "fr_FR", QString("Périmés · 31/01/2025")},
                      ExpiryCase{"soon english", withKeys(kLot, {{"expiry_status", "soon"}, {"days_until_expiry", 12}}), "en_US",
                                 QString("Use-by D12 · 31/01/2025")},
                      ExpiryCase{"no status", kLot, "fr_FR", QString("DLC 31/01/2025")},
                      ExpiryCase{"not tracked", withKeys(kLot, {{"track_lot", 0}}), "fr_FR", std::nullopt},
                      ExpiryCase{"unreadable date no status", withKeys(kLot, {{"nearest_expiry_date", "bientôt"}}), "fr_FR", std::nullopt}),
    NamedCase());

TEST(InventoryValues, ShareFileName) {
    // Month, day, hour and minute are padded to two digits, so 3 March at 14:05 gives
    // 20250303_1405.
    EXPECT_EQ(StockInventoryScreen::shareFileName(QDateTime(QDate(2025, 3, 3), QTime(14, 5))), "Inventaire_20250303_1405.pdf");
}

} // namespace

namespace {
TEST_F(InventoryTest, TheInventoryFiltersSheetCountsInBrackets) {
    StockStats stats;
    stats.lowStock = 5;
    StockMeta meta;
    meta.shops = {shop(4, "Quatre"), shop(7, "Sept"), shop(9, "Neuf")};
    meta.stockManageAllShops = false;
    // Without the right to all shops, this list narrows the three shops to 4 and 7.
    meta.stockAllowedShopIds = {4, 7};
    std::optional<StockFilters> result;
    // Category 3 and status "low" make the two active filters; the search "riz" is not counted.
    StockFiltersSheet::open(nav.get(), StockFilters{QStringLiteral("riz"), 3, 0, QStringLiteral("low"), 0}, meta, stats,
                            [&](std::optional<StockFilters> f) { result = f; }, StockFiltersSheet::Form::inventory);
    settle();
    EXPECT_EQ(find<KitChip>("stockFiltersStatus_low")->labelText(), "Sous seuil (5)");
    EXPECT_EQ(find<CorvantaText>("stockFiltersSubtitle")->text(), "2 filtres actifs");
    EXPECT_EQ(find<QPushButton>("stockFiltersApply")->text(), "Appliquer");
    EXPECT_TRUE(find<QWidget>("stockFiltersShop")); // two accessible shops of three
    click("stockFiltersApply");
    QTRY_VERIFY(result.has_value());
    EXPECT_EQ(result->q, "riz"); // the search travels unchanged
    EXPECT_EQ(result->categoryId, 3);
}
} // namespace
