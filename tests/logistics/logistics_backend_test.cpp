// The test backend's logistics resources: a goods receipt books stock once,
// put-away and counts move what they should, and another enterprise's or
// shop's rows stay out of reach.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Drives a running backend process over HTTP and checks its status codes and JSON replies. SetUp
// starts the process and logs three people in; get and post send as the manager unless another
// session cookie is passed. Tests read ids from one reply and feed them into the next call, so the
// order of requests matters. byKey picks a row out of a reply's array, and shopStock reads stock
// back through the products resource, so a test can compare the figure before and after a write.
class LogisticsBackendTest : public ::testing::Test {
protected:
    // The order is fixed: the client needs the port of a started process, and the logins need the
    // client. A fatal assertion here makes googletest skip the test body, so the tests can rely on
    // the backend being up and the manager being logged in.
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started());
        client = std::make_unique<BackendClient>(backend->port());
        manager = client->login(kManager, kPassword).sessionCookie();
        second = client->login(kSecondOwner, kPassword).sessionCookie();
        cashier = client->login(kCashier, kPassword).sessionCookie();
        ASSERT_FALSE(manager.isEmpty());
    }
    // An empty `who` stands for the manager's session, so this helper cannot send a request
    // without a session.
    HttpReply get(const QString& file, const QUrlQuery& q = {}, const QString& who = {}) {
        return client->get(file, q, who.isEmpty() ? manager : who);
    }
    HttpReply post(const QString& file, const QJsonObject& body, const QString& who = {}) {
        return client->post(file, body, who.isEmpty() ? manager : who);
    }
    // Values are compared as text, so a number and its string form both match: id 4 and "4" are
    // found by "4". The first match wins. With no match the result is an empty object, whose
    // fields then read as "" or 0 rather than failing on the spot.
    static QJsonObject byKey(const QJsonArray& rows, const QString& key, const QString& value) {
        for (const QJsonValue& v : rows)
            if (v.toObject().value(key).toVariant().toString() == value) return v.toObject();
        return {};
    }
    // Takes two requests: the search by SKU gives the product's id from its first hit, then the
    // product's own record gives the quantity per shop. The list's rows are read from the
    // top-level "data" array, while the record goes through data(). A shop that is not listed
    // reads as 0.
    double shopStock(const QString& sku, const QString& shopName) {
        const HttpReply list = get("products", {{"q", sku}});
        const qint64 id = list.json.value("data").toArray().first().toObject().value("id").toInteger();
        const QJsonArray shops = get("products", {{"id", QString::number(id)}}).data().value("stock_by_shop").toArray();
        return byKey(shops, "shop_name", shopName).value("quantity").toDouble();
    }
    // Members are destroyed in reverse order, so the client goes before the process it talks to.
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
    QString manager, second, cashier;
};

} // namespace

// Follows one receipt from draft to validated and reads the shop's stock around each step. It
// needs order CF-2026-0001 to be still "sent", with 10 units of rice expected.
TEST_F(LogisticsBackendTest, AReceiptBooksItsStockOnceAndOpensItsPutawayList) {
    const QJsonArray orders = get("purchases", {{"per_page", "50"}}).data().value("purchases").toArray();
    const QJsonObject sent = byKey(orders, "order_number", "CF-2026-0001");
    ASSERT_EQ(sent.value("status").toString(), "sent");
    const QString po = QString::number(sent.value("id").toInteger());
    // Asked with an order instead of a receipt id, this resource answers with the order's lines
    // and the warehouses that can take them.
    const HttpReply eligible = get("grn", {{"purchase_order_id", po}});
    ASSERT_TRUE(eligible.success()) << eligible.body.toStdString();
    const QJsonObject rice = byKey(eligible.data().value("items").toArray(), "product_name", "Riz basmati 1 kg");
    ASSERT_EQ(rice.value("quantity_expected").toInt(), 10);
    const QJsonObject warehouse = byKey(eligible.data().value("warehouses").toArray(), "code", "RES-CTR");
    // Read before the first write, as the later stock checks are relative to it.
    const double before = shopStock("EPI-003", "Boutique Centre");

    QJsonObject body{{"action", "create"}, {"purchase_order_id", sent.value("id")}, {"warehouse_id", warehouse.value("id")}};
    body.insert("items", QJsonArray{QJsonObject{{"purchase_order_item_id", rice.value("purchase_order_item_id")},
                                                {"quantity_expected", 10}, {"quantity_received", -1}}});
    EXPECT_EQ(post("grn", body).status, 422) << "a negative received quantity is refused";
    // Inserting an existing key replaces its value, so the refused lines are swapped out while the
    // action, order and warehouse stay as they were.
    body.insert("items", QJsonArray{QJsonObject{{"purchase_order_item_id", rice.value("purchase_order_item_id")},
                                                {"quantity_expected", 10}, {"quantity_received", 10}}});
    const HttpReply created = post("grn", body);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    const qint64 grn = created.data().value("id").toInteger();
    EXPECT_EQ(shopStock("EPI-003", "Boutique Centre"), before) << "a draft receipt books nothing";

    const HttpReply done = post("grn", {{"action", "complete"}, {"id", grn}});
    ASSERT_TRUE(done.success()) << done.body.toStdString();
    EXPECT_GT(done.data().value("putaway_list_id").toInteger(), 0);
    // The second validation must answer 409. The stock is read after both calls, so booking twice
    // would show as before + 20 here.
    const HttpReply again = post("grn", {{"action", "complete"}, {"id", grn}});
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(shopStock("EPI-003", "Boutique Centre"), before + 10) << "booked once, however often it is validated";
    // The receipt's own record must name the same put-away list that the validation returned.
    EXPECT_EQ(get("grn", {{"id", QString::number(grn)}}).data().value("putaway").toObject().value("id").toInteger(),
              done.data().value("putaway_list_id").toInteger());
    // The receipt covers the rice line in full, 10 of 10, yet the order becomes "partial": its
    // other line has not been received.
    const QJsonArray after = get("purchases", {{"per_page", "50"}}).data().value("purchases").toArray();
    EXPECT_EQ(byKey(after, "order_number", "CF-2026-0001").value("status").toString(), "partial");
}

// Walks one pending list through its states. Completing too early gives 422, shelving a line twice
// gives 409, and completion passes once the line is shelved.
TEST_F(LogisticsBackendTest, APutawayListIsShelvedLineByLineThenCompleted) {
    const QJsonArray lists = get("putaway").data().value("items").toArray();
    const QJsonObject pending = byKey(lists, "list_number", "PUT-2026-0001");
    ASSERT_EQ(pending.value("status").toString(), "pending");
    const qint64 id = pending.value("id").toInteger();
    QJsonObject detail = get("putaway", {{"id", QString::number(id)}}).data();
    const QJsonObject line = detail.value("items").toArray().first().toObject();
    const QJsonObject otherBin = byKey(detail.value("bins").toArray(), "code", "G-01");
    EXPECT_EQ(post("putaway", {{"action", "complete"}, {"id", id}}).status, 422) << "a line is still to shelve";
    // The bin is changed before the line is shelved, because shelving puts the goods in the line's
    // current destination. The stock check at the end expects G-01 for that reason.
    ASSERT_TRUE(post("putaway", {{"action", "reassign_bin"}, {"id", id}, {"item_id", line.value("id")},
                                 {"destination_bin_id", otherBin.value("id")}})
                    .success());
    ASSERT_TRUE(post("putaway", {{"action", "put_item"}, {"id", id}, {"item_id", line.value("id")}}).success());
    EXPECT_EQ(post("putaway", {{"action", "put_item"}, {"id", id}, {"item_id", line.value("id")}}).status, 409);
    ASSERT_TRUE(post("putaway", {{"action", "complete"}, {"id", id}}).success());
    detail = get("putaway", {{"id", QString::number(id)}}).data();
    EXPECT_EQ(detail.value("list").toObject().value("status").toString(), "completed");
    EXPECT_EQ(detail.value("progress").toObject().value("done_lines").toInt(), 1);
    // The result is read back from the warehouse's stock lines rather than from the list, which
    // shows that shelving really placed the 6 units in the new bin.
    const QJsonObject warehouse = byKey(get("warehouses").data().value("items").toArray(), "code", "WH-02");
    const QJsonArray stock = get("warehouses", {{"id", QString::number(warehouse.value("id").toInteger())}})
                                 .data().value("stock_lines").toArray();
    const QJsonObject shelved = byKey(stock, "product_name", "Huile d'olive 75 cl");
    EXPECT_EQ(shelved.value("bin_code").toString(), "G-01");
    EXPECT_EQ(shelved.value("quantity").toInt(), 6);
}

// Opens a full count for one shop, enters a figure for one product and closes the count. The
// expected values derive from the system quantity the count itself reports, so the test does not
// depend on a fixed starting stock.
TEST_F(LogisticsBackendTest, ClosingACountSetsTheCountedStockOnce) {
    const HttpReply started = post("stock-counts", {{"action", "create"}, {"count_type", "full"},
                                                    {"shop_id", byKey(get("stock-counts").data().value("shops").toArray(),
                                                                      "name", "Boutique Centre").value("id")}});
    ASSERT_TRUE(started.success()) << started.body.toStdString();
    const qint64 id = started.data().value("id").toInteger();
    const QJsonArray lines = get("stock-counts", {{"id", QString::number(id)}}).data().value("items").toArray();
    const QJsonObject rice = byKey(lines, "sku", "EPI-003");
    const int system = rice.value("system_quantity").toInt();
    // Text that is not a number must be refused with 422, not read as a count of 0, which would
    // empty the stock on closing.
    EXPECT_EQ(post("stock-counts", {{"action", "update_items"}, {"id", id},
                                    {"items", QJsonArray{QJsonObject{{"id", rice.value("id")}, {"counted_quantity", "abc"}}}}})
                  .status,
              422);
    ASSERT_TRUE(post("stock-counts", {{"action", "update_items"}, {"id", id},
                                      {"items", QJsonArray{QJsonObject{{"id", rice.value("id")}, {"counted_quantity", system - 3}}}}})
                    .success());
    const QJsonObject counted = byKey(get("stock-counts", {{"id", QString::number(id)}}).data().value("items").toArray(), "sku", "EPI-003");
    // The variance is counted minus system: with 25 in the system, 22 is entered and the variance
    // is -3.
    EXPECT_EQ(counted.value("variance").toInt(), -3);
    ASSERT_TRUE(post("stock-counts", {{"action", "complete"}, {"id", id}}).success());
    EXPECT_EQ(post("stock-counts", {{"action", "complete"}, {"id", id}}).status, 409);
    // Closing sets the stock to the counted figure. Had the refused second close applied the
    // variance again, this would read system - 6.
    EXPECT_EQ(shopStock("EPI-003", "Boutique Centre"), system - 3);
}

TEST_F(LogisticsBackendTest, WarehousesAndBinsKeepTheirActiveFlagAndStayInTheirEnterprise) {
    const QJsonArray items = get("warehouses").data().value("items").toArray();
    const QJsonObject centre = byKey(items, "code", "RES-CTR");
    // The flag has to arrive as a JSON number, since toInt() returns 0 for a JSON boolean.
    ASSERT_EQ(centre.value("is_active").toInt(), 1);
    EXPECT_EQ(centre.value("bin_count").toInt(), 3);
    EXPECT_EQ(get("warehouses").data().value("shops").toArray().size(), 2);
    const qint64 id = centre.value("id").toInteger();
    // The edit sheet sends the flag it read: 1 keeps the warehouse active.
    ASSERT_TRUE(post("warehouses", {{"action", "update_warehouse"}, {"id", id}, {"name", "Réserve Centre"}, {"type", "local"},
                                    {"is_active", 1}, {"shop_id", centre.value("shop_id")}})
                    .success());
    EXPECT_EQ(get("warehouses", {{"id", QString::number(id)}}).data().value("warehouse").toObject().value("is_active").toInt(), 1);
    const HttpReply bin = post("warehouses", {{"action", "create_bin"}, {"warehouse_id", id}, {"code", "B-07"}, {"sort_order", 0}});
    ASSERT_TRUE(bin.success()) << bin.body.toStdString();
    // Bin codes are compared without regard to case, so "b-07" counts as a duplicate of the "B-07"
    // just created in the same warehouse.
    EXPECT_EQ(post("warehouses", {{"action", "create_bin"}, {"warehouse_id", id}, {"code", "b-07"}}).status, 422);

    // For another enterprise the warehouse answers 404, as if it did not exist, both on reading
    // and on adding a bin. The 403 below is for a caller who lacks the right.
    EXPECT_EQ(get("warehouses", {{"id", QString::number(id)}}, second).status, 404);
    EXPECT_EQ(post("warehouses", {{"action", "create_bin"}, {"warehouse_id", id}, {"code", "X-1"}}, second).status, 404);
    EXPECT_TRUE(byKey(get("warehouses", {}, second).data().value("items").toArray(), "name", "Réserve Centre").isEmpty());
    EXPECT_EQ(get("warehouses", {}, cashier).status, 403) << "stock rights are needed";
    // Sent by the manager with a shop id read through the second owner's session, so the id is
    // real but belongs to another enterprise.
    const HttpReply foreignShop = post("warehouses", {{"action", "create_warehouse"}, {"name", "Intrus"},
                                                      {"shop_id", get("warehouses", {}, second).data().value("shops").toArray()
                                                                      .first().toObject().value("id")}});
    EXPECT_EQ(foreignShop.status, 422) << "another enterprise's shop is refused";
}

TEST_F(LogisticsBackendTest, LabelSheetsAreCheckedAndTheirPdfIsAPdf) {
    const QJsonArray products = get("products", {{"per_page", "2"}}).json.value("data").toArray();
    const qint64 product = products.first().toObject().value("id").toInteger();
    // A quantity of 101 labels for one product must be refused; the 30 asked for below are
    // accepted.
    EXPECT_EQ(post("label-batches", {{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 101}}}},
                                     {"label_type", "price"}, {"template_id", "a4_3x8"}})
                  .status,
              422);
    const HttpReply made = post("label-batches", {{"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 30}}}},
                                                  {"label_type", "qr"}, {"template_id", "a4_2x7"}});
    ASSERT_TRUE(made.success()) << made.body.toStdString();
    const HttpReply pdf = get("label-batches", {{"id", QString::number(made.data().value("id").toInteger())}, {"download", "1"}});
    EXPECT_TRUE(pdf.body.startsWith("%PDF")) << pdf.body.left(40).toStdString();
    // The template holds 2 x 7 = 14 labels a page, so 30 labels fill two pages and leave 2 for a
    // third. /Count is the number of pages in a PDF's page tree.
    EXPECT_TRUE(pdf.body.contains("/Count 3")) << "30 labels of 14 a page fill three pages";
    const QJsonArray batches = get("label-batches", {{"limit", "40"}}).data().value("items").toArray();
    // The count is of labels, not of products: one product with 30 labels gives 30. The batch just
    // made is expected first in the list.
    EXPECT_EQ(batches.first().toObject().value("items_count").toInt(), 30);
}

TEST_F(LogisticsBackendTest, ReorderSuggestionsAreTheCallersShopAndHandledOnce) {
    // No shop is sent here; the reply names the one the backend chose, and the refresh at the end
    // reuses it.
    const HttpReply first = get("stock-reorder", {{"status", "pending"}});
    ASSERT_TRUE(first.success());
    const qint64 shop = first.data().value("shop_id").toInteger();
    EXPECT_GT(shop, 0) << "without a shop the backend chooses the caller's first";
    const QJsonArray items = first.data().value("items").toArray();
    ASSERT_FALSE(items.isEmpty());
    const qint64 id = items.first().toObject().value("id").toInteger();
    ASSERT_TRUE(post("stock-reorder", {{"action", "reject"}, {"id", id}}).success());
    EXPECT_EQ(post("stock-reorder", {{"action", "accept"}, {"id", id}}).status, 409);
    // The suggestion is already handled, yet the other enterprise gets 404 where the manager got
    // 409, so ownership is decided before the state.
    EXPECT_EQ(post("stock-reorder", {{"action", "reject"}, {"id", id}}, second).status, 404);
    const HttpReply refreshed = post("stock-reorder", {{"action", "refresh"}, {"shop_id", shop}});
    ASSERT_TRUE(refreshed.success()) << refreshed.body.toStdString();
}
