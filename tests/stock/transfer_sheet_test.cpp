// The transfer and assignment sheet: its source and destination rules, the
// stock check and the one "assign" body it posts.
#include "stock/stock_fixture.h"

#include "app/pages/stock/product_stock_transfer_sheet.h"
#include "support/screenshot.h"

#include <QPlainTextEdit>

namespace {
// Checks transfers at two levels: through the sheet, opened on the fixture's navigator and read by
// widget name, and through StockTransferRules, called directly without a window. product() builds
// what the sheet receives, with at() for stock held by a shop and global() for stock held by none,
// while line() turns the same kind of breakdown into the type the rules work on. The sheet chooses
// a source and a destination by itself on opening, and its outcome reaches result through the
// callback; result stays empty until then.
const QString kTransfersPath = QStringLiteral("/api/stock-transfers.php");

QJsonObject product(int id, const QString& name, const QJsonArray& breakdown, double qty = 0) {
    return {{"product_id", id}, {"name", name}, {"sku", QStringLiteral("SKU-%1").arg(id)}, {"quantity", qty},
            {"primary_image_url", "/img/p.png"}, {"stock_by_shop", breakdown}};
}
QJsonObject at(const QJsonValue& shop, double q) { return {{"shop_id", shop}, {"quantity", q}}; }
QJsonObject global(double q) { return {{"shop_id", QJsonValue::Null}, {"quantity", q}, {"is_global", true}}; }

StockTransferLine line(const QString& name, const QJsonArray& breakdown, double qty) {
    StockTransferLine l;
    // A fixed id makes any two lines built here the same product, which the merging check relies
    // on: 1.5 and 2 become one line of 3.5.
    l.productId = 1;
    l.name = name;
    l.locations = StockTransferLocations::fromBreakdown(breakdown);
    l.quantity = qty;
    return l;
}

class TransferSheetTest : public StockFixture {
protected:
    QList<QJsonObject> shops{shop(1, "Centre"), shop(2, "Gare")};
    std::optional<bool> result;
    void open(const QList<QJsonObject>& products, const QList<QJsonObject>& offered) {
        ProductStockTransferSheet::open(nav.get(), products, offered, [this](std::optional<bool> r) { result = r; });
        settle();
        QTRY_VERIFY(find<QWidget>("transferSheet"));
    }
    // Reads the second text inside the box, the one holding the chosen value. It depends on the
    // order in which the box creates its texts, so a new text placed before the value would break
    // the tests that use it.
    QString shown(const QString& field) { return find<CorvantaTapBox>(field)->findChildren<CorvantaText*>().at(1)->text(); }
};

TEST_F(TransferSheetTest, AnAssignFromGlobalStockPostsOnlyTheAssignKeys) {
    // The delay leaves the first request unanswered while the second press arrives.
    backend.on("POST", kTransfersPath, FakeResponse::json(ok()).after(120));
    nav->resize(400, 760);
    open({product(5, "Thé vert", {global(24)}, 3)}, shops);
    // Global is the only source; the smallest other shop is the destination.
    EXPECT_EQ(shown("transferSource"), "Stock global / entreprise");
    EXPECT_EQ(shown("transferDestination"), "Centre");
    EXPECT_EQ(find<CorvantaText>("transferWhere_5")->text(), "Stock : Global (24)");
    saveScreenshot(top(), "transfer_sheet_400");
    auto* submit = find<QPushButton>("transferSubmit");
    QTest::mouseClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton); // a double press assigns once
    QTRY_VERIFY(result.has_value());
    EXPECT_TRUE(*result);
    const auto posts = requestsWith("POST", kTransfersPath);
    ASSERT_EQ(posts.size(), 1);
    // Global stock belongs to no shop, so the body has no from_shop_id; a transfer out of a shop
    // does send it, as the failure test below shows.
    EXPECT_EQ(posts[0].json(), jsonObject(R"({"action":"assign","to_shop_id":1,"items":[{"product_id":5,"quantity":3}]})"));
}

TEST_F(TransferSheetTest, ProductsSharingNoSourceCannotBeSent) {
    // Riz is only in shop 1 and Sel only in shop 2, so no single source can serve both.
    open({product(5, "Riz", {at(1, 4)}, 1), product(6, "Sel", {at(2, 9)}, 1)}, shops);
    EXPECT_EQ(find<CorvantaText>("transferSummary")->text(), "Aucune source commune entre les produits sélectionnés.");
    tap("transferSource");
    EXPECT_EQ(find<CorvantaText>("transferError")->text(), "Aucune source commune pour ces produits");
    click("transferSubmit");
    // The button stays usable without a source; the submit check refuses and gives a text of its
    // own, different from the one for tapping the field.
    EXPECT_EQ(find<CorvantaText>("transferError")->text(), "Source invalide pour un ou plusieurs produits");
    EXPECT_TRUE(requestsWith("POST", kTransfersPath).isEmpty());
    // Removing one line leaves a common source again.
    click("transferRemove_6");
    EXPECT_EQ(find<CorvantaText>("transferSummary")->text(), "Sources possibles : Centre");
    EXPECT_EQ(shown("transferSource"), "Centre");
    // Both ends are chosen anew after the removal: shop 1 becomes the source, which leaves shop 2
    // as the destination.
    EXPECT_EQ(shown("transferDestination"), "Gare");
}

TEST_F(TransferSheetTest, TheOnlyShopBeingTheSourceLeavesNoDestination) {
    open({product(5, "Riz", {at(1, 4)}, 1)}, {shop(1, "Centre")});
    EXPECT_EQ(shown("transferSource"), "Centre");
    EXPECT_EQ(shown("transferDestination"), "Sélectionner la boutique");
    // The empty field is marked through a property as well, so it can be seen as still to fill
    // before submit is pressed.
    EXPECT_TRUE(find<CorvantaTapBox>("transferDestination")->property("requiredEmpty").toBool());
    click("transferSubmit");
    EXPECT_EQ(find<CorvantaText>("transferError")->text(), "Choisissez la boutique destination");
}

TEST_F(TransferSheetTest, AFailureKeepsTheLinesAndTheNoteGoesTrimmed) {
    backend.on("POST", kTransfersPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Stock insuffisant"}}, 422));
    open({product(5, "Riz", {at(1, 4), at(2, 1)}, 2)}, shops);
    find<QPlainTextEdit>("transferNote")->setPlainText("  réassort  ");
    click("transferSubmit");
    QTRY_COMPARE(find<CorvantaText>("transferError")->text(), QString("Stock insuffisant"));
    // No callback means that the sheet is still open, so the user can correct the line and send it
    // again.
    EXPECT_FALSE(result.has_value());
    ASSERT_TRUE(find<QWidget>("transferLine_5"));
    const QJsonObject body = requestsWith("POST", kTransfersPath).first().json();
    EXPECT_EQ(body.value("from_shop_id").toInt(), 1);
    EXPECT_EQ(body.value("to_shop_id").toInt(), 2);
    EXPECT_EQ(body.value("notes").toString(), "réassort");
}

TEST_F(TransferSheetTest, NoShopsOpensNothing) {
    std::optional<bool> r;
    // Nothing is opened, but the callback still runs, before open returns: r is read without any
    // wait, and a caller is not left without an answer.
    EXPECT_EQ(ProductStockTransferSheet::open(nav.get(), {}, {}, [&](std::optional<bool> v) { r = v; }), nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(*r);
    EXPECT_EQ(snack(), "Aucune boutique disponible");
}

TEST(StockTransferRulesTest, TheStockCheckKeepsItsMargin) {
    const QList<QJsonObject> shops{QJsonObject{{"id", 1}, {"name", "Centre"}}, QJsonObject{{"id", 2}, {"name", "Gare"}}};
    struct Case { double qty; bool ok; };
    // The margin is 0.0001 above the 3 in stock: 3.0001 passes and 3.00011 is refused. A quantity
    // of 0 passes too, since this check compares with the stock only.
    for (const Case c : {Case{3.0001, true}, Case{3.00011, false}, Case{0, true}, Case{3, true}}) {
        const auto problem = StockTransferRules::check(1, 2, {line("Riz", {at(1, 3)}, c.qty)}, shops);
        EXPECT_EQ(!problem.has_value(), c.ok) << c.qty;
        if (problem) EXPECT_EQ(*problem, "Stock insuffisant pour « Riz » (dispo. 3)");
    }
    // No breakdown: global only, with nothing there.
    const auto none = StockTransferRules::check(0, 2, {line("Sel", {}, 1)}, shops);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, "Stock insuffisant pour « Sel » (dispo. 0)");
    // A shop the user may not give stock from is no source, even when every product is there.
    EXPECT_EQ(StockTransferRules::allowedSources({line("Riz", {at(1, 3), at(9, 3)}, 1)}, shops), (QList<qint64>{1}));
    // The same product twice is one payload line with the quantities summed.
    const auto merged = StockTransferRules::payload({line("Riz", {}, 1.5), line("Riz", {}, 2)});
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(merged.first().value("quantity").toDouble(), 3.5);
    EXPECT_EQ(StockTransferRules::quantityText(12.0), "12");
    // Written with a point, unlike the French quantities of StockFormat, and without decimals for
    // whole numbers.
    EXPECT_EQ(StockTransferRules::quantityText(2.5), "2.5");
}

} // namespace
