// Values at and past the bounds of the till's and the catalogue's writes: each
// refusal is a 422 naming the field and leaves the store as it was; what is
// accepted is stored as said (codes without their spaces, a fixed discount
// capped at the subtotal). And the figures the till reads after a sale or a
// return: a variable product's stock is its variants', the register's
// expected cash counts what cash refunds took out of the drawer.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a backend and a shop of its own, so the exact cash and stock figures below do not
// depend on the order of the tests.
class BoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        owner = b->ownOwner;
        shop = b->ctx.db.scalar("SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = ?", {b->ownEnterprise}).toLongLong();
    }
    // Gives 0 when the reply holds no id, which the tests check for before they sell.
    qint64 openRegister(double cash) {
        return b->write("POST", "pos-sessions", {{"opening_cash", cash}, {"shop_id", shop}}, owner).data().value("id").toInteger();
    }
    qint64 stockedProduct() {
        // Without variants, since most sales here send a null variant, and with at least 5 units,
        // enough for the few sold in one test.
        return b->ctx.db.scalar("SELECT ps.product_id FROM product_stock ps WHERE ps.shop_id = ? AND ps.quantity >= 5 AND NOT EXISTS "
                                "(SELECT 1 FROM product_variants v WHERE v.product_id = ps.product_id) ORDER BY ps.product_id LIMIT 1",
                                {shop})
            .toLongLong();
    }
    QJsonObject sale(qint64 session, const QJsonArray& items, double paid, const QJsonObject& extra = {}) {
        QJsonObject body{{"items", items}, {"shop_id", shop}, {"pos_session_id", session}, {"payment_method", "cash"}, {"amount_paid", paid}};
        // Inserting a key that is already there replaces its value, so `extra` can override a
        // default such as the cash payment as well as add a discount.
        for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
        return body;
    }
    // A line without a variant sends the field as an explicit null instead of leaving it out.
    static QJsonObject line(qint64 product, double qty, double price, const QJsonValue& variant = QJsonValue::Null) {
        return {{"product_id", product}, {"variant_id", variant}, {"quantity", qty}, {"unit_price", price}};
    }
    // Asks the server again at each call, so the stock read is that of the moment. A product not
    // in the list gives an empty object, whose figures read as 0.
    QJsonObject posProduct(qint64 id) {
        for (const QJsonValue& v : b->call("GET", "pos-data", {{"shop_id", QString::number(shop)}}, owner).data().value("products").toArray())
            if (v.toObject().value("id").toInteger() == id) return v.toObject();
        return {};
    }
    std::unique_ptr<ContractBackend> b;
    QString owner;
    qint64 shop = 0;
};

TEST_F(BoundsTest, EachValuePastItsBoundIsRefusedNamingTheFieldAndWritesNothing) {
    const qint64 customer = b->ctx.db.scalar("SELECT id FROM customers WHERE enterprise_id = ? ORDER BY id LIMIT 1", {b->ownEnterprise}).toLongLong();
    const qint64 session = openRegister(20);
    const qint64 product = stockedProduct();
    ASSERT_GT(session, 0);
    ASSERT_GT(product, 0);
    // One unit at 2 makes a subtotal of 2. The 5 paid in the refused sales cover it, which leaves
    // the discount as the one thing wrong.
    const QJsonArray cart{line(product, 1, 2)};
    // A product that is valid as it stands: each case adds one field to it, so a refusal can only
    // come from that field.
    const QJsonObject named{{"name", "Produit borné"}, {"type", "simple"}, {"sale_price", 4.0}, {"cost_price", 2.0}};
    const auto productWith = [&](const char* key, const QJsonValue& v) {
        QJsonObject body = named;
        body.insert(QLatin1String(key), v);
        return body;
    };
    struct Case { const char* name; const char* file; QJsonObject body; const char* field; };
    // The ids of the session, customer and product in these bodies are real, so that a case does
    // not fail on a missing record before it reaches its bound.
    const Case cases[] = {
        {"no name", "pos-customers", {{"phone", "0600000000"}}, "first_name"},
        {"null names", "pos-customers", {{"first_name", QJsonValue::Null}, {"last_name", QJsonValue::Null}}, "first_name"},
        {"a last name that is a list", "pos-customers", {{"first_name", "Ali"}, {"last_name", QJsonArray{"x"}}}, "last_name"},
        {"a first name that is an object", "pos-customers", {{"first_name", QJsonObject{{"x", 1}}}, {"last_name", "Kaya"}}, "first_name"},
        {"a first name that is a number", "pos-customers", {{"first_name", 12}}, "first_name"},
        {"expiry warning below 0", "products", productWith("expiry_alert_days", -9999999), "expiry_alert_days"},
        {"expiry warning of 10^15 days", "products", productWith("expiry_alert_days", 1e15), "expiry_alert_days"},
        {"expiry warning in halves", "products", productWith("expiry_alert_days", 2.5), "expiry_alert_days"},
        {"place below 0", "products", productWith("sort_order", -9999999), "sort_order"},
        {"place of 10^15", "products", productWith("sort_order", 1e15), "sort_order"},
        {"a payment of a thousandth", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 0.001}}, "amount"},
        {"a payment of under half a cent", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 0.004}}, "amount"},
        {"a percentage discount of 150", "pos-sales", sale(session, cart, 5, {{"discount_type", "percentage"}, {"discount_value", 150}}), "discount_value"},
        {"a percentage discount just over 100", "pos-sales", sale(session, cart, 5, {{"discount_type", "percentage"}, {"discount_value", 100.01}}), "discount_value"},
        {"a negative discount", "pos-sales", sale(session, cart, 5, {{"discount_type", "fixed"}, {"discount_value", -1}}), "discount_value"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so that a write let through by mistake is reported under its
        // own name and not under those after it.
        const QString before = b->dump();
        const ContractReply r = b->write("POST", QString::fromLatin1(c.file), c.body, owner);
        EXPECT_EQ(r.status, 422) << c.name << ": " << r.json.value("error").toString().toStdString();
        // The status alone would not do: a request refused for another field would answer 422 as
        // well.
        EXPECT_EQ(r.json.value("field").toString(), QLatin1String(c.field)) << c.name;
        EXPECT_FALSE(r.json.value("error").toString().isEmpty()) << c.name;
        EXPECT_EQ(b->dump(), before) << c.name;
    }

    // At the bounds, accepted.
    EXPECT_EQ(b->write("POST", "pos-customers", {{"first_name", "Ali"}}, owner).status, 200);
    // A null first name passes when there is a last name; the refused case above had both null.
    EXPECT_EQ(b->write("POST", "pos-customers", {{"last_name", "Kaya"}, {"first_name", QJsonValue::Null}}, owner).status, 200);
    // The accepted end of the range, against the 10^15 refused above.
    EXPECT_EQ(b->write("POST", "products", productWith("expiry_alert_days", 3650), owner).status, 200);
    EXPECT_EQ(b->write("POST", "products", productWith("sort_order", 0), owner).status, 200);
    // Half a cent rounds up to 0.01 and is taken, while the 0.004 refused above would round to
    // nothing.
    const ContractReply cent = b->write("POST", "customers", {{"action", "payment"}, {"customer_id", customer}, {"amount", 0.005}}, owner);
    EXPECT_EQ(cent.status, 200);
    // The newest entry of the customer's history holds the rounded amount, not the 0.005 that was
    // sent.
    EXPECT_EQ(b->ctx.db.scalar("SELECT amount FROM customer_balance_history WHERE customer_id = ? ORDER BY id DESC LIMIT 1", {customer}).toDouble(), 0.01);
    // 100 percent of the subtotal of 2 leaves 0 to pay, so the sale goes through with nothing
    // paid. The 100.01 above is refused.
    const ContractReply all = b->write("POST", "pos-sales", sale(session, cart, 0, {{"discount_type", "percentage"}, {"discount_value", 100}}), owner);
    ASSERT_EQ(all.status, 200) << all.json.value("error").toString().toStdString();
    EXPECT_EQ(all.data().value("total").toDouble(), 0.0);
    // A fixed discount above the subtotal takes the subtotal, no more.
    const ContractReply fixed = b->write("POST", "pos-sales", sale(session, cart, 0, {{"discount_type", "fixed"}, {"discount_value", 1000}}), owner);
    ASSERT_EQ(fixed.status, 200) << fixed.json.value("error").toString().toStdString();
    EXPECT_EQ(fixed.data().value("total").toDouble(), 0.0);
    // The discount recorded is the 2 that was really taken off, not the 1000 asked, so subtotal
    // less discount still gives the total of 0.
    EXPECT_EQ(fixed.data().value("discount_amount").toDouble(), 2.0);
}

TEST_F(BoundsTest, ABarcodeTypedWithSpacesIsStoredAndFoundWithoutThem) {
    QJsonObject body{{"name", "Confiture"}, {"type", "simple"}, {"sale_price", 3.2}, {"barcode", "376 0001 09990 4"},
                     {"variants", QJsonArray{}}};
    const ContractReply created = b->write("POST", "products", body, owner);
    ASSERT_EQ(created.status, 200) << created.json.value("error").toString().toStdString();
    const qint64 id = created.data().value("id").toInteger();
    // Read from the table itself, to show that the spaces were gone when the code was stored and
    // not just when it is shown.
    EXPECT_EQ(b->ctx.db.scalar("SELECT barcode FROM products WHERE id = ?", {id}).toString(), "3760001099904");
    EXPECT_EQ(posProduct(id).value("barcode").toString(), "3760001099904");
    // The lookup is given the spaced form, so it has to drop the spaces too before it searches;
    // otherwise it would miss the stored code.
    const ContractReply looked = b->write("POST", "barcode-lookup", {{"raw", "376 0001 09990 4"}}, owner);
    EXPECT_EQ(looked.json.value("existing_product").toObject().value("id").toInteger(), id);
    // The same code with other spaces is the same code.
    const ContractReply twice = b->write("POST", "products", {{"name", "Autre"}, {"sale_price", 1}, {"barcode", "3760001 099904"}}, owner);
    EXPECT_EQ(twice.status, 422);
    EXPECT_EQ(twice.json.value("field").toString(), "barcode");
}

TEST_F(BoundsTest, AVariableProductHoldsItsStockInItsVariantsAndSellsFromThem) {
    // No shop stock is given: the 10 and 5 of the two variants are all there is.
    const ContractReply created = b->write("POST", "products",
                                           {{"name", "Pull"}, {"type", "variable"}, {"sale_price", 30},
                                            {"variants", QJsonArray{QJsonObject{{"name", "S"}, {"sale_price", 30}, {"stock_quantity", 10}},
                                                                    QJsonObject{{"name", "M"}, {"sale_price", 30}, {"stock_quantity", 5}}}}},
                                           owner);
    ASSERT_EQ(created.status, 200) << created.json.value("error").toString().toStdString();
    const qint64 id = created.data().value("id").toInteger();
    const QJsonObject shown = posProduct(id);
    // 10 + 5 = 15, and the catalogue must give the same figure as the till.
    EXPECT_EQ(shown.value("stock").toDouble(), 15.0);
    EXPECT_EQ(b->call("GET", "products", {{"id", QString::number(id)}}, owner).data().value("stock").toDouble(), 15.0);
    // Relies on the variants coming back in the order they were sent, so the first is S with its
    // 10 units.
    const qint64 small = shown.value("variants").toArray().first().toObject().value("id").toInteger();
    const qint64 session = openRegister(0);
    const ContractReply sold = b->write("POST", "pos-sales", sale(session, {line(id, 2, 30, small)}, 60), owner);
    ASSERT_EQ(sold.status, 200) << sold.json.value("error").toString().toStdString();
    // Two of S are sold: 15 - 2 = 13 for the product, and 10 - 2 = 8 for the variant itself.
    EXPECT_EQ(posProduct(id).value("stock").toDouble(), 13.0);
    EXPECT_EQ(b->ctx.db.scalar("SELECT stock_quantity FROM product_variants WHERE id = ?", {small}).toDouble(), 8.0);
    // More than the variant holds is refused whole; a variant of another product is no variant of this one.
    EXPECT_EQ(b->write("POST", "pos-sales", sale(session, {line(id, 9, 30, small)}, 270), owner).status, 409);
    const qint64 foreignVariant = b->ctx.db.scalar("SELECT id FROM product_variants WHERE product_id <> ? ORDER BY id LIMIT 1", {id}).toLongLong();
    // One unit and the exact price, so the variant that belongs to another product is the reason
    // left for the refusal, and the field named is the variant.
    const ContractReply mismatched = b->write("POST", "pos-sales", sale(session, {line(id, 1, 30, foreignVariant)}, 30), owner);
    EXPECT_EQ(mismatched.status, 422);
    EXPECT_EQ(mismatched.json.value("field").toString(), "variant_id");
    // Neither of the two refused sales took anything.
    EXPECT_EQ(posProduct(id).value("stock").toDouble(), 13.0);
}

TEST_F(BoundsTest, TheExpectedCashOfTheRegisterTakesOffTheCashRefunds) {
    const qint64 session = openRegister(20);
    const qint64 product = stockedProduct();
    ASSERT_GT(session, 0);
    // Two at 1.35 make 2.70. The customer hands over 5, but the change goes back, so the drawer
    // gains 2.70 and not 5.
    const ContractReply sold = b->write("POST", "pos-sales", sale(session, {line(product, 2, 1.35)}, 5), owner);
    ASSERT_EQ(sold.status, 200) << sold.json.value("error").toString().toStdString();
    const qint64 saleId = sold.data().value("id").toInteger();
    // The sale's own line ids are needed to return anything, and this read gives them.
    const QJsonObject eligible = b->call("GET", "sale-returns", {{"sale_id", QString::number(saleId)}}, owner).data();
    const QJsonValue lineId = eligible.value("items").toArray().first().toObject().value("sale_item_id");
    // Returns one unit of the first sale's line at each call. With 2 sold, it can go through
    // twice.
    const auto giveBack = [&](const char* method) {
        return b->write("POST", "sale-returns",
                        {{"sale_id", saleId}, {"reason", "customer_request"}, {"refund_method", method}, {"restock", 1},
                         {"items", QJsonArray{QJsonObject{{"sale_item_id", lineId}, {"quantity", 1}}}}},
                        owner);
    };
    // Fetched again at each call, because the figures change with each return.
    const auto current = [&] { return b->call("GET", "pos-sessions", {{"shop_id", QString::number(shop)}}, owner).data(); };
    // The opening 20 and the 2.70 of the sale.
    EXPECT_EQ(current().value("expected_cash_now").toDouble(), 22.7);
    // One unit back in cash: 1.35 leaves the drawer.
    ASSERT_EQ(giveBack("cash").status, 200);
    QJsonObject s = current();
    // Stays at 2.70 after the refund, which is counted apart. Taking it off here as well would
    // subtract it twice from the expected cash.
    EXPECT_EQ(s.value("cash_sales_net").toDouble(), 2.7);
    EXPECT_EQ(s.value("cash_refunds").toDouble(), 1.35);
    // 20 + 2.70 - 1.35 = 21.35.
    EXPECT_EQ(s.value("expected_cash_now").toDouble(), 21.35);
    // The other back in cash too: the sale is refunded whole, its cash came in and went out.
    ASSERT_EQ(giveBack("cash").status, 200);
    s = current();
    EXPECT_EQ(s.value("cash_refunds").toDouble(), 2.7);
    // 20 + 2.70 - 2.70: the drawer is back to its opening cash.
    EXPECT_EQ(s.value("expected_cash_now").toDouble(), 20.0);
    // A refund by card takes nothing from the drawer.
    const ContractReply second = b->write("POST", "pos-sales", sale(session, {line(product, 1, 4)}, 4), owner);
    ASSERT_EQ(second.status, 200);
    const QJsonObject secondLines = b->call("GET", "sale-returns", {{"sale_id", QString::number(second.data().value("id").toInteger())}}, owner).data();
    // Written out because the helper above is tied to the first sale. The method of the refund
    // decides here, not how the sale was paid.
    ASSERT_EQ(b->write("POST", "sale-returns",
                       {{"sale_id", second.data().value("id")}, {"reason", "defect"}, {"refund_method", "card"}, {"restock", 1},
                        {"items", QJsonArray{QJsonObject{{"sale_item_id", secondLines.value("items").toArray().first().toObject().value("sale_item_id")},
                                                         {"quantity", 1}}}}},
                       owner).status, 200);
    // Still 20 + 4: a refund counted whatever its method would give 20.
    EXPECT_EQ(current().value("expected_cash_now").toDouble(), 24.0);
    // Closing with what is in the drawer shows no difference, and the close sheet's figures add up.
    const ContractReply closed = b->write("PUT", "pos-sessions", {{"session_id", session}, {"closing_cash", 24.0}}, owner);
    ASSERT_EQ(closed.status, 200) << closed.json.value("error").toString().toStdString();
    const QJsonObject c = closed.data();
    EXPECT_EQ(c.value("expected_cash").toDouble(), 24.0);
    EXPECT_EQ(c.value("cash_difference").toDouble(), 0.0);
    // The opening 20, cash sales of 2.70 + 4 = 6.70 and refunds of 2.70 give 24. Amounts such as
    // 6.70 have no exact binary form, so the sum is compared with a small tolerance.
    EXPECT_DOUBLE_EQ(c.value("opening_cash").toDouble() + c.value("cash_sales_net").toDouble() - c.value("cash_refunds").toDouble(),
                     c.value("expected_cash").toDouble());
}

} // namespace
