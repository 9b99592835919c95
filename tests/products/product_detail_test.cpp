// What the product detail and history pages send and show, against the fake backend.
#include "products/products_fixture.h"

#include "app/kit/detail_page.h"
#include "app/pages/products/product_codes_display.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace {
// Starts from the shared list row (sale price 4.95, cost 2.6, threshold 5) and adds the fields the
// detail page reads, several of them deliberately null, blank or incomplete.
QJsonObject detailProduct() {
    QJsonObject p = productRowJson(5, QStringLiteral("Café moulu 250 g"), 2.5);
    p.insert("barcode", "3760001000030");
    p.insert("type", "weighed");
    p.insert("brand_name", "Terroir d'Or");
    p.insert("stock_max", QJsonValue::Null);
    p.insert("min_sale_price", " ");
    p.insert("wholesale_price", 3.5);
    p.insert("is_active", 1);
    // The shop quantities add up to 4.75 while the product itself says 2.5, so a stock figure
    // summed from the shops would fail the test. The last entry has neither shop id nor name and
    // must show as "Global".
    p.insert("stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"shop_name", "Boutique Centre"}, {"quantity", 3.0}},
                                         QJsonObject{{"shop_id", 2}, {"shop_name", "Boutique Gare"}, {"quantity", 1.25}},
                                         QJsonObject{{"shop_id", QJsonValue::Null}, {"quantity", 0.5}}});
    // The expiry date is counted from the current date, which keeps the expected "J-12" right on
    // whatever day the test runs.
    p.insert("lots", QJsonArray{QJsonObject{{"lot_number", "L-1"}, {"expiry_date", QDate::currentDate().addDays(12).toString(Qt::ISODate)},
                                            {"quantity", 4}}});
    return p;
}

// No event has an id, so tiles are keyed by position. The stock movement sits between the two
// sales on purpose: with the sale filter on, the second sale must stay "#2" and not become "#1".
// Details come once as plain text and twice as an object, and only the first event has a date.
QJsonArray historyEvents() {
    return {QJsonObject{{"source", "sale"}, {"type", "sale"}, {"title", "Vente VTE-1"}, {"occurred_at", "2026-01-05 14:30:00"},
                        {"details", QJsonObject{{"sale_id", 41}}}},
            QJsonObject{{"source", "stock_movement"}, {"type", "lot_received"}, {"title", "Entrée du lot L-1"}, {"details", "brut"}},
            QJsonObject{{"source", "sale"}, {"type", "sale"}, {"title", "Vente VTE-2"}, {"details", QJsonObject{{"sale_id", 42}}}}};
}

// Opens the real detail page through its route and answers its two GETs from members that a test
// may change first: `product`, `events` and `failDetail`. The handlers read those members at
// request time, so a change also affects a later retry or refresh. What the page reports on
// closing ends up in `closedWith`.
class ProductDetailTest : public ProductsFixture {
protected:
    void SetUp() override {
        ProductsFixture::SetUp();
        grant({"products.manage", "products.delete", "stock.manage", "stock.view"});
        backend.on("GET", kProductsPath, [this](const RecordedRequest& r) {
            if (failDetail > 0) {
                // Counted down per request, so a value of 1 fails the first load and lets the
                // retry through.
                --failDetail;
                return FakeResponse::json({{"success", false}, {"error", "Produit introuvable"}}, 404);
            }
            return FakeResponse::json({{"success", true}, {"data", product}, {"currency_symbol", "€"}});
        });
        // The total is 12, and written as a string, although three events are sent: a label
        // reading 12 took it from the stats and not from the length of the list.
        backend.on("GET", kActivitiesPath, [this](const RecordedRequest&) {
            return FakeResponse::json({{"success", true},
                                       {"data", QJsonObject{{"product", QJsonObject{{"name", "Café moulu 250 g"}}},
                                                            {"stats", QJsonObject{{"total", "12"}, {"sales", 2}, {"movements", 1}, {"logs", 0}}},
                                                            {"events", events}}}});
        });
    }
    // Returns once the page shows either a product name or a visible error, so the same helper
    // serves loads that succeed and loads that fail. A timeout is not reported here; the caller's
    // assertions then fail on the missing widgets.
    QWidget* openDetail(qint64 id = 5) {
        ScreenRegistry::open(nav.get(), Routes::productDetail, id, [this](std::optional<bool> r) { closedWith = r; });
        settle();
        (void)QTest::qWaitFor([&] {
            // The error widget may exist while hidden, so its presence alone does not end the
            // wait.
            auto* e = find<QWidget>("productDetailError");
            return find<QWidget>("productDetailName") || (e && e->isVisible());
        }, 8000);
        settle();
        return find<QWidget>("productDetail");
    }
    QString text(const QString& name) const {
        auto* t = find<CorvantaText>(name);
        return t ? t->text() : QStringLiteral("<none>");
    }
    QJsonObject product = detailProduct();
    QJsonArray events = historyEvents();
    int failDetail = 0;
    // The outer optional tells whether the page has closed at all, the inner one what it closed
    // with, which may be no result.
    std::optional<std::optional<bool>> closedWith;
};
} // namespace

TEST_F(ProductDetailTest, TheDetailAsksTheProductAndFiveEventsAndShowsOneStockReading) {
    nav->resize(1280, 720);
    ASSERT_TRUE(openDetail());
    const auto detail = backend.requestsTo(kProductsPath);
    ASSERT_FALSE(detail.isEmpty());
    EXPECT_EQ(detail.first().queryValue("id"), "5");
    const auto history = backend.requestsTo(kActivitiesPath);
    // Exactly one history request: the teaser on the detail page needs five events and must not
    // load the full history as well.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().queryValue("product_id"), "5");
    EXPECT_EQ(history.first().queryValue("limit"), "5");
    EXPECT_EQ(text("productDetailName"), QStringLiteral("Café moulu 250 g"));
    // A weighed product's 2.5 kg reads 2,5 in the summary and in the stock card alike.
    EXPECT_TRUE(text("productDetailSummaryLine").contains(QStringLiteral("2,5 en stock"))) << text("productDetailSummaryLine").toStdString();
    EXPECT_EQ(text("productDetailStockValue0"), QStringLiteral("2,5"));
    // (4.95 - 2.6) / 4.95 = 0.4747, rounded to one decimal. The margin keeps a decimal point even
    // in French, unlike the stock figures above.
    EXPECT_EQ(text("productDetailMargin"), QStringLiteral("47.5 %"));
    EXPECT_EQ(text("productDetailHistoryText"), QStringLiteral("Historique · 12 événements"));
    // A whole quantity drops its decimals and the others get two, with a point: 3.0 gives "3", 0.5
    // gives "0.50".
    const QStringList quantities{text("productDetailShopQty0"), text("productDetailShopQty1"), text("productDetailShopQty2")};
    EXPECT_EQ(quantities, (QStringList{"3", "1.25", "0.50"}));
    EXPECT_EQ(text("productDetailShopName2"), QStringLiteral("Global"));
    // A blank minimum price is left out, the wholesale price shown; the lot is 12 days out.
    EXPECT_EQ(text("productDetailPriceValue0"), QStringLiteral("3,50 €"));
    // Price lines are numbered as shown, so leaving out the blank minimum price means that no
    // second line exists.
    EXPECT_EQ(find<QWidget>("productDetailPriceValue1"), nullptr);
    EXPECT_EQ(text("productDetailLotStatus0"), QStringLiteral("J-12"));
    auto* codes = find<ProductCodesDisplay>("productCodes");
    ASSERT_NE(codes, nullptr);
    EXPECT_TRUE(codes->showsBarcodeCard());
    EXPECT_EQ(find<QWidget>("productDetailCards")->property("columns").toInt(), 2);
    saveScreenshot(nav.get(), "product_detail_1280x720");
    nav->resize(800, 600);
    // The new column count can arrive after the resize has been handled, so it is polled for up to
    // three seconds before it is checked.
    settle();
    (void)QTest::qWaitFor([&] { return find<QWidget>("productDetailCards") && find<QWidget>("productDetailCards")->property("columns").toInt() == 1; }, 3000);
    EXPECT_EQ(find<QWidget>("productDetailCards")->property("columns").toInt(), 1);
    saveScreenshot(nav.get(), "product_detail_800x600");
}

TEST_F(ProductDetailTest, AFailedLoadShowsNotFoundWithRetry) {
    failDetail = 1;
    ASSERT_TRUE(openDetail());
    ASSERT_TRUE(find<QWidget>("productDetailError")->isVisible());
    EXPECT_EQ(text("productDetailErrorText"), QStringLiteral("Produit introuvable"));
    // Edit may be absent or merely hidden while the product is not loaded; both pass.
    EXPECT_FALSE(find<QWidget>("productDetailAction_edit") && find<QWidget>("productDetailAction_edit")->isVisible());
    click("productDetailRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("productDetailName") != nullptr; }, 8000));
    // One failed load and one retry: the page must not ask again by itself in between.
    EXPECT_EQ(backend.requestsTo(kProductsPath).size(), 2);
}

TEST_F(ProductDetailTest, WithoutTheRightsThereIsNoDeleteEditOrTransfer) {
    // Leaves products.view alone, which grant() puts in whatever it is given.
    grant({});
    // Both target pages are installed, so a missing button can be blamed on the missing right and
    // not on a missing page.
    ScreenRegistry::route(Routes::productStockTransfer, ScreenRegistry::Handler<qint64>([](QWidget*, const qint64&, RouteDone) {}));
    ScreenRegistry::route(Routes::productForm, ScreenRegistry::Handler<ProductFormRequest>([](QWidget*, const ProductFormRequest&, RouteDone) {}));
    ASSERT_TRUE(openDetail());
    EXPECT_EQ(find<QWidget>("productDetailAction_delete"), nullptr);
    EXPECT_EQ(find<QWidget>("productDetailAction_edit"), nullptr);
    EXPECT_EQ(find<QWidget>("productDetailTransfer"), nullptr);
    EXPECT_NE(find<QWidget>("productDetailAction_history"), nullptr);
}

TEST_F(ProductDetailTest, DeleteAsksFirstThenSendsTheIdAndClosesThePage) {
    grant({"products.delete"});
    backend.on("DELETE", kProductsPath, FakeResponse::json({{"success", true}, {"message", "Produit supprimé"}}));
    ASSERT_TRUE(openDetail());
    click("productDetailAction_delete");
    // Cancelling comes first, to show that opening the question sends nothing.
    click("cancelButton");
    EXPECT_TRUE(requestsWith("DELETE", kProductsPath).isEmpty());
    click("productDetailAction_delete");
    click("confirmButton");
    // The count covers every method on this path: the GET that loaded the page, then the DELETE.
    ASSERT_TRUE(waitRequests(kProductsPath, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closedWith.has_value(); }, 8000));
    const auto deletes = requestsWith("DELETE", kProductsPath);
    ASSERT_EQ(deletes.size(), 1);
    // The id travels in the JSON body, as a number.
    EXPECT_EQ(deletes.first().json(), (QJsonObject{{"id", 5}}));
    EXPECT_EQ(*closedWith, std::optional<bool>(true));
    EXPECT_EQ(snack(), QStringLiteral("Produit supprimé"));
}

TEST_F(ProductDetailTest, ACopyRowFillsTheClipboard) {
    ASSERT_TRUE(openDetail());
    // Emptied first, so text left by an earlier copy cannot make the test pass.
    QGuiApplication::clipboard()->clear();
    click("productDetailCopy_barcode");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3760001000030"));
    EXPECT_EQ(snack(), QStringLiteral("Code-barres copié"));
}

TEST_F(ProductDetailTest, TheHistoryFiltersOnTheClientAndAReloadKeepsTheFilterAndOpenTiles) {
    // Events without ids, keyed by their place in the whole answer.
    QList<qint64> salesOpened;
    // The receipt viewer records the id negated and the sale page, installed further down, records
    // it as is. One list thus tells which page opened: -42 for the receipt of sale 42, 41 for the
    // page of sale 41.
    ScreenRegistry::route(Routes::receiptViewer, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone) { salesOpened << -id; }));
    ScreenRegistry::unroute(Routes::saleDetail); // without a sale page, the receipt viewer stands in
    grant({"sales.view"});
    ASSERT_TRUE(openDetail());
    click("productDetailHistoryTeaser");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("historyTimeline") != nullptr; }, 8000));
    // This copy also serves as the baseline for the refresh below, which must add a request to it.
    const auto asked = backend.requestsTo(kActivitiesPath);
    // The last request is the history page's own; the one before it came from the detail page,
    // with a limit of 5.
    EXPECT_EQ(asked.last().queryValue("limit"), "300");
    EXPECT_EQ(find<QPushButton>("historyChip_all")->text(), QStringLiteral("Tout (12)"));
    EXPECT_EQ(text("historyStat_sales"), QStringLiteral("2"));
    EXPECT_EQ(text("productHistoryTitle"), QStringLiteral("Historique · Café moulu 250 g"));

    EXPECT_EQ(heardChecked("historyChip_"), QStringList{"all"});
    click("historyChip_sale");
    EXPECT_EQ(heardChecked("historyChip_"), QStringList{"sale"}) << "one filter at a time";
    // The keys keep the positions of the whole answer: the sales stay #0 and #2, and the movement
    // #1 is gone.
    EXPECT_NE(find<QWidget>("historyTile_#0"), nullptr);
    EXPECT_EQ(find<QWidget>("historyTile_#1"), nullptr);
    EXPECT_NE(find<QWidget>("historyTile_#2"), nullptr);
    click("historyTileHead_#2");
    EXPECT_TRUE(find<QWidget>("historyTileDetails_#2")->isVisible());
    EXPECT_FALSE(find<QWidget>("historyTileDetails_#0")->isVisible());
    click("historyOpenSale_#2");
    EXPECT_EQ(salesOpened, QList<qint64>{-42}) << "the receipt viewer stands in for the sale page";
    click("historyCopy_#2");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{\n  \"sale_id\": 42\n}"));
    EXPECT_EQ(snack(), QStringLiteral("Détails copiés"));

    // Going back to everything opens no other event; a reload keeps the filter and the open tile.
    click("historyChip_all");
    EXPECT_TRUE(find<QWidget>("historyTileDetails_#2")->isVisible());
    EXPECT_FALSE(find<QWidget>("historyTileDetails_#1")->isVisible());
    click("historyChip_sale");
    click("productHistoryAction_refresh");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requestsTo(kActivitiesPath).size() > asked.size(); }, 8000));
    settle();
    // The request is counted before its answer is on screen, so the tile has to be waited for
    // separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("historyTileDetails_#2") != nullptr; }, 8000));
    EXPECT_TRUE(find<QPushButton>("historyChip_sale")->isChecked());
    EXPECT_TRUE(find<QWidget>("historyTileDetails_#2")->isVisible());
    EXPECT_EQ(find<QWidget>("historyTile_#1"), nullptr);

    // A sale page, once installed, is where "Voir la vente" goes.
    ScreenRegistry::route(Routes::saleDetail, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone) { salesOpened << id; }));
    // The history page was opened before this route existed, so the target must be looked up at
    // the click.
    click("historyOpenSale_#0");
    EXPECT_EQ(salesOpened.last(), 41);
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "product_history_400");
}

TEST_F(ProductDetailTest, AnEmptyHistoryAndAFailedOne) {
    // The list is emptied but the stats still say 12, so the teaser keeps its count while the
    // history page shows its empty state.
    events = {};
    ASSERT_TRUE(openDetail());
    EXPECT_EQ(text("productDetailHistoryText"), QStringLiteral("Historique · 12 événements"));
    click("productDetailHistoryTeaser");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("historyEmpty") != nullptr; }, 8000));
    // Takes over from the SetUp handler for the requests that follow; the page already open meets
    // it on refresh.
    backend.on("GET", kActivitiesPath, FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500));
    click("productHistoryAction_refresh");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("productHistoryError") && find<QWidget>("productHistoryError")->isVisible(); }, 8000));
    EXPECT_EQ(text("productHistoryErrorText"), QStringLiteral("Serveur indisponible"));
}
