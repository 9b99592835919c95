// The test backend's stock routes: a transfer moves stock once and only on
// receipt, stock never goes below zero, a refused write leaves nothing behind,
// and one enterprise never reaches another's transfers or shops.
#include "test_backend/contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Each test builds its own ContractBackend, because GoogleTest constructs a new fixture for every
// test; quantities changed in one test never reach another. Writes go through post() to a route,
// while shop(), product() and stock() read the tables directly, so a wrong figure in a route's
// reply cannot hide what was really stored.
class StockRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a backend
    // that did not start.
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }
    // The enterprise is part of the lookup, so the last argument decides whose shop is found;
    // product() below looks in the own enterprise only.
    qint64 shop(const QString& code, qint64 enterprise) {
        return b.ctx.db.scalar(QStringLiteral("SELECT id FROM shops WHERE code = ? AND enterprise_id = ?"), {code, enterprise}).toLongLong();
    }
    qint64 product(const QString& sku) {
        return b.ctx.db.scalar(QStringLiteral("SELECT id FROM products WHERE sku = ? AND enterprise_id = ?"), {sku, b.ownEnterprise}).toLongLong();
    }
    // This is the shop's total. Stock held by the enterprise and by a warehouse sits in other
    // tables, which the last test reads for itself.
    double stock(qint64 productId, qint64 shopId) {
        return b.ctx.db.scalar(QStringLiteral("SELECT quantity FROM product_stock WHERE product_id = ? AND shop_id = ?"), {productId, shopId})
            .toDouble();
    }
    // An empty session means the own enterprise's owner. A test meant for another caller must
    // therefore pass a session that is not empty, or it runs with the owner's rights. The status
    // is left for the caller to check.
    ContractReply post(const QString& file, const QJsonObject& body, const QString& session = {}) {
        return b.write("POST", file, body, session.isEmpty() ? b.ownOwner : session);
    }
    ContractBackend b;
};

TEST_F(StockRoutesTest, ATransferMovesOnceAndOnlyWhenReceived) {
    const qint64 centre = shop("CTR", b.ownEnterprise), gare = shop("GAR", b.ownEnterprise), riz = product("EPI-003");
    const auto created = post("stock-transfers", {{"from_shop_id", centre}, {"to_shop_id", gare},
                                                  {"items", QJsonArray{QJsonObject{{"product_id", riz}, {"quantity", 5}}}}});
    // Fatal, because every later step needs the id of the transfer created here.
    ASSERT_EQ(created.status, 200) << QJsonDocument(created.json).toJson().toStdString();
    const qint64 id = created.data().value("id").toInteger();
    EXPECT_EQ(stock(riz, centre), 25); // nothing moves while pending
    EXPECT_EQ(stock(riz, gare), 2);
    EXPECT_EQ(post("stock-transfers", {{"action", "receive"}, {"id", id}}).status, 200);
    EXPECT_EQ(post("stock-transfers", {{"action", "receive"}, {"id", id}}).status, 409); // already received
    // Read after both receipts: one move of 5 gives 25 - 5 = 20 here and 2 + 5 = 7 in the other
    // shop, while a second move would show 15 and 12.
    EXPECT_EQ(stock(riz, centre), 20);
    EXPECT_EQ(stock(riz, gare), 7);
    EXPECT_EQ(post("stock-transfers", {{"action", "cancel"}, {"id", id}}).status, 409); // only a pending one
    // Asked for after the refused cancel, so it also shows that the cancel did not change the
    // status.
    const auto detail = b.call("GET", "stock-transfers", QUrlQuery{{"id", QString::number(id)}}, b.ownOwner);
    EXPECT_EQ(detail.data().value("transfer").toObject().value("status").toString(), "received");
    EXPECT_EQ(detail.data().value("items").toArray().size(), 1);
}

TEST_F(StockRoutesTest, AReceiptThatWouldGoNegativeLeavesEverythingAsItWas) {
    const qint64 centre = shop("CTR", b.ownEnterprise), gare = shop("GAR", b.ownEnterprise);
    const qint64 tea = product("BOI-003"), rice = product("EPI-003"); // 4 and 25 in Centre
    // Creation passes because 4 tea are asked for and 4 are held. The rice comes first in the list
    // on purpose of order: a receipt that applied its lines one by one would already have moved it
    // when the tea fails.
    const auto created = post("stock-transfers", {{"from_shop_id", centre}, {"to_shop_id", gare},
                                                  {"items", QJsonArray{QJsonObject{{"product_id", rice}, {"quantity", 5}},
                                                                       QJsonObject{{"product_id", tea}, {"quantity", 4}}}}});
    ASSERT_EQ(created.status, 200);
    // The tea is sold meanwhile: the receipt cannot take 4 any more.
    EXPECT_EQ(post("stock-adjust", {{"product_id", tea}, {"mode", "set"}, {"value", 1}, {"reason", ""}, {"shop_id", centre}}).status, 200);
    const qint64 id = created.data().value("id").toInteger();
    EXPECT_EQ(post("stock-transfers", {{"action", "receive"}, {"id", id}}).status, 422);
    EXPECT_EQ(stock(rice, centre), 25); // the rice line was not half-moved
    EXPECT_EQ(stock(rice, gare), 2);
    // The failed receipt must not close the transfer either: its status is still the one it had
    // before the attempt.
    const auto detail = b.call("GET", "stock-transfers", QUrlQuery{{"id", QString::number(id)}}, b.ownOwner);
    EXPECT_EQ(detail.data().value("transfer").toObject().value("status").toString(), "pending");
}

TEST_F(StockRoutesTest, StockNeverGoesBelowZero) {
    const qint64 centre = shop("CTR", b.ownEnterprise), tea = product("BOI-003");
    struct Case { QJsonObject body; int status; double after; };
    // The cases share one store and run in order, each starting from what the previous one left: 4
    // stays 4 through two refusals, removing 4 reaches exactly 0, which is allowed, and adding
    // gives 2.5. The last value is a string with a decimal comma, which the route must accept.
    // Reordering the cases changes the expected figures.
    const Case cases[] = {
        {{{"mode", "remove"}, {"value", 5}}, 422, 4},
        {{{"mode", "set"}, {"value", -1}}, 422, 4},
        {{{"mode", "remove"}, {"value", 4}}, 200, 0},
        {{{"mode", "add"}, {"value", "2,5"}}, 200, 2.5},
    };
    for (const Case& c : cases) {
        QJsonObject body = c.body;
        body.insert("product_id", tea);
        body.insert("reason", "");
        body.insert("shop_id", centre);
        EXPECT_EQ(post("stock-adjust", body).status, c.status) << QJsonDocument(body).toJson().toStdString();
        // Checked after refusals too, so a 422 that had still written would fail here. 2.5 is
        // exact in binary, so comparing doubles with equality holds.
        EXPECT_EQ(stock(tea, centre), c.after);
    }
    // A transfer asking for more than the source holds is refused at once.
    EXPECT_EQ(post("stock-transfers", {{"from_shop_id", centre}, {"to_shop_id", shop("GAR", b.ownEnterprise)},
                                       {"items", QJsonArray{QJsonObject{{"product_id", tea}, {"quantity", 3}}}}})
                  .status,
              422);
}

TEST_F(StockRoutesTest, AnotherEnterpriseAndAnotherShopAreOutOfReach) {
    const qint64 centre = shop("CTR", b.ownEnterprise), gare = shop("GAR", b.ownEnterprise), riz = product("EPI-003");
    const auto created = post("stock-transfers", {{"from_shop_id", centre}, {"to_shop_id", gare},
                                                  {"items", QJsonArray{QJsonObject{{"product_id", riz}, {"quantity", 1}}}}});
    const qint64 id = created.data().value("id").toInteger();
    // The id is that of the transfer just created, so the answer depends on who asks; the same
    // goes for the receipt below.
    EXPECT_EQ(b.call("GET", "stock-transfers", QUrlQuery{{"id", QString::number(id)}}, b.otherOwner).status, 404);
    EXPECT_EQ(post("stock-transfers", {{"action", "receive"}, {"id", id}}, b.otherOwner).status, 404);
    // The list, unlike the two calls above, answers normally but must hold nothing of the own
    // enterprise's transfer.
    EXPECT_TRUE(b.call("GET", "stock-transfers", QUrlQuery{{"page", "1"}}, b.otherOwner).data().value("items").toArray().isEmpty());
    // The other enterprise's shop is neither a source nor a destination here.
    const qint64 theirs = shop("LOU", b.otherEnterprise);
    EXPECT_EQ(post("stock-transfers", {{"from_shop_id", theirs}, {"to_shop_id", gare},
                                       {"items", QJsonArray{QJsonObject{{"product_id", riz}, {"quantity", 1}}}}})
                  .status,
              403);
    EXPECT_EQ(post("stock-transfers", {{"action", "assign"}, {"to_shop_id", theirs},
                                       {"items", QJsonArray{QJsonObject{{"product_id", riz}, {"quantity", 0}}}}})
                  .status,
              422);
    // An employee of Centre only gives stock from Centre, and sees Centre's stock only.
    const QString centreOnly = b.sessionWithRights({"stock.view", "stock.manage"});
    // The helper returns only the session, so its employee is taken to be the one with the highest
    // id. Keep this right after that call: an employee created in between would be given the shop
    // instead.
    const qint64 employee = b.ctx.db.scalar(QStringLiteral("SELECT MAX(id) FROM employees")).toLongLong();
    b.ctx.db.run(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id) VALUES (?, ?)"), {employee, centre});
    // The destination is the employee's own shop and only the source is not, so being allowed at
    // one end is not enough.
    EXPECT_EQ(post("stock-transfers", {{"from_shop_id", gare}, {"to_shop_id", centre},
                                       {"items", QJsonArray{QJsonObject{{"product_id", riz}, {"quantity", 1}}}}},
                   centreOnly)
                  .status,
              403);
    EXPECT_EQ(b.call("GET", "stock", QUrlQuery{{"shop_id", QString::number(gare)}}, centreOnly).status, 403);
    const auto own = b.call("GET", "stock", QUrlQuery{{"meta", "1"}}, centreOnly);
    // Exactly the one shop inserted above: an empty list or an extra shop fails as well.
    EXPECT_EQ(own.data().value("meta").toObject().value("stock_allowed_shop_ids").toArray(), (QJsonArray{centre}));
    EXPECT_FALSE(own.data().value("meta").toObject().value("stock_manage_all_shops").toBool());
    // Without the right to manage stock, no write.
    const QString viewer = b.sessionWithRights({"stock.view"});
    EXPECT_EQ(post("stock-adjust", {{"product_id", riz}, {"mode", "add"}, {"value", 1}, {"reason", ""}}, viewer).status, 403);
}

TEST_F(StockRoutesTest, AnAssignmentFromGlobalStockAndAnInternalMove) {
    const qint64 centre = shop("CTR", b.ownEnterprise), tea = product("BOI-004"), water = product("BOI-001");
    // An assignment names no source shop and needs no receipt: the next line finds the 10 in the
    // shop at once.
    EXPECT_EQ(post("stock-transfers", {{"action", "assign"}, {"to_shop_id", centre},
                                       {"items", QJsonArray{QJsonObject{{"product_id", tea}, {"quantity", 10}}}}})
                  .status,
              200);
    EXPECT_EQ(stock(tea, centre), 10);
    // The enterprise's own stock pays for the assignment: the 14 left and the 10 assigned make 24.
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT quantity FROM enterprise_stock WHERE product_id = ?"), {tea}).toDouble(), 14);
    // Water: 120 in Centre, 48 of them in its warehouse; the floor holds 72.
    const qint64 warehouse = b.ctx.db.scalar(QStringLiteral("SELECT id FROM warehouses WHERE code = 'RES-CTR'")).toLongLong();
    // No source warehouse is named, so the goods come from the floor: 120 - 48 = 72, and 73 is one
    // too many although the shop's total would cover it.
    EXPECT_EQ(post("stock-transfers", {{"action", "internal_move"}, {"shop_id", centre}, {"to_warehouse_id", warehouse},
                                       {"items", QJsonArray{QJsonObject{{"product_id", water}, {"quantity", 73}}}}})
                  .status,
              422);
    EXPECT_EQ(post("stock-transfers", {{"action", "internal_move"}, {"shop_id", centre}, {"to_warehouse_id", warehouse},
                                       {"items", QJsonArray{QJsonObject{{"product_id", water}, {"quantity", 72}}}}})
                  .status,
              200);
    EXPECT_EQ(stock(water, centre), 120); // a move inside the shop keeps its total
    // The warehouse's 48 and the 72 moved make 120, so the floor is now empty. The unchanged shop
    // total above could not show that by itself.
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT SUM(quantity) FROM warehouse_stock WHERE warehouse_id = ? AND product_id = ?"),
                              {warehouse, water})
                  .toDouble(),
              120);
    EXPECT_EQ(post("stock-transfers", {{"action", "internal_move"}, {"shop_id", centre},
                                       {"items", QJsonArray{QJsonObject{{"product_id", water}, {"quantity", 1}}}}})
                  .status,
              422); // floor to floor
}

} // namespace
