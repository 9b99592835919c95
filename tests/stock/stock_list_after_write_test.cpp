// The stock list the user comes back to after a write made elsewhere (an
// adjustment from a product's page, a receipt on another screen) shows it.
#include "stock/stock_fixture.h"

#include "app/pages/stock/stock_screen.h"

namespace {
const QString kStock = QStringLiteral("/api/stock.php");

class StockListAfterWrite : public StockFixture {};
} // namespace

TEST_F(StockListAfterWrite, ShownAgainAfterAWriteElsewhereItReadsItselfAgain) {
    double qty = 4;
    backend.on("GET", kStock, [&qty](const RecordedRequest&) {
        const QJsonObject line{{"id", 3}, {"name", "Riz"}, {"qty", qty}, {"sku", "SKU-3"}, {"sale_price", 2.5}};
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", QJsonArray{line}},
                                 {"pagination", QJsonObject{{"page", 1}, {"per_page", 20}, {"total", 1}, {"total_pages", 1}}}}}});
    });
    backend.on("POST", "/api/stock-movements.php", FakeResponse::json(QJsonObject{{"success", true}}));
    auto* list = qobject_cast<ListScreenBase*>(makeStockScreen());
    ASSERT_NE(list, nullptr);
    nav->push(list);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
    const qsizetype before = backend.requestsTo(kStock).size();
    ASSERT_GT(before, 0);

    // Shown again with nothing written: nothing is read.
    list->hide();
    list->show();
    settle();
    EXPECT_EQ(backend.requestsTo(kStock).size(), before);

    // The user leaves, 7 units are received elsewhere, and comes back.
    list->hide();
    qty = 11;
    bool answered = false;
    ApiService::instance().send(ApiCall::post("stock-movements", {{"product_id", 3}, {"quantity", 7}}), nullptr,
                                [&](const ApiResponse&) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    list->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requestsTo(kStock).size() > before; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
}
