// The figures the stock, products, customers, sales and invoices lists show
// beside their first page, and the dashboard's alert count, are kept between
// requests; after every kind of write they must equal what the rows themselves
// add up to, counted here in C++ from the raw tables or by the list's own count.
#include "test_backend/contract_backend.h"

#include <QDate>
#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Sets what the backend answers beside figures recounted in C++ from plain SELECTs on the same
// store. Two readers, productsIn and freshAlertCounts, load the rows; the expected... helpers turn
// them into the JSON a list should send, and the expect...MatchTheRows helpers compare both sides
// after each write a test makes. A test has to look up centre, and open the oneShop session,
// before it calls expectFiguresMatchTheRows. That first call also makes the backend answer once,
// so the later ones can catch a figure that was kept and not brought up to date.
class ListFiguresTest : public ::testing::Test {
protected:
    // The ASSERT ends the test here when the backend did not start, so no test body runs against a
    // half-built store. Both dates come from SQLite's own clock, which is UTC, and not from the
    // local date of the machine.
    void SetUp() override {
        ASSERT_TRUE(b.ready) << b.failure.toStdString();
        enterprise = b.ownEnterprise;
        today = db().scalar(QStringLiteral("SELECT date('now')")).toString();
        soon = db().scalar(QStringLiteral("SELECT date('now', '+30 days')")).toString();
    }
    Database& db() { return b.ctx.db; }

    // Each active product of the enterprise with its stock in `shops` (every
    // shop when empty), its sale price, minimum and positive lots.
    struct ProductRow {
        // These are sums and settings per product, not per shop: qty adds up the stock rows of the
        // shops asked for, while min belongs to the product and is compared with that sum.
        double qty = 0, price = 0, min = 0;
        QStringList lots; // expiry dates of lots with stock, in `shops`
    };
    // The products are loaded first and the stock added to them afterwards, so an active product
    // without a stock row still has an entry, with quantity 0, and is counted as out of stock. An
    // empty set stands for every shop, not for none.
    QHash<qint64, ProductRow> productsIn(const QSet<qint64>& shops) {
        QHash<qint64, ProductRow> out;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT id, sale_price, stock_min FROM products WHERE enterprise_id = ? AND is_active = 1"),
                                             {enterprise})) {
            const QJsonObject p = v.toObject();
            out[p.value("id").toInteger()] = {0, p.value("sale_price").toDouble(), p.value("stock_min").toDouble(), {}};
        }
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT product_id, shop_id, quantity FROM product_stock"))) {
            const QJsonObject s = v.toObject();
            const auto it = out.find(s.value("product_id").toInteger());
            // product_stock is read without an enterprise filter, so rows of inactive products or
            // of another enterprise turn up here. Using find skips them; operator[] would create
            // an entry for each and raise the product count.
            if (it != out.end() && (shops.isEmpty() || shops.contains(s.value("shop_id").toInteger()))) it->qty += s.value("quantity").toDouble();
        }
        // Emptied lots are left out in the query itself, so a product whose lots are all at 0 has
        // an empty list and no expiry state.
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT product_id, shop_id, expiry_date FROM product_lots WHERE enterprise_id = ? "
                                                            "AND quantity > 0"),
                                             {enterprise})) {
            const QJsonObject l = v.toObject();
            const auto it = out.find(l.value("product_id").toInteger());
            if (it != out.end() && (shops.isEmpty() || shops.contains(l.value("shop_id").toInteger())))
                it->lots << l.value("expiry_date").toString();
        }
        return out;
    }

    // The stock list's figures for the shops it counts.
    QJsonObject expectedStock(const QSet<qint64>& counted) {
        // out and low exclude each other, and so do expired and inWindow: a product adds at most
        // one to each pair.
        qint64 low = 0, out = 0, inWindow = 0, expired = 0;
        double total = 0;
        const auto rows = productsIn(counted);
        for (const ProductRow& p : rows) {
            total += p.qty;
            // The 0.0001 margin absorbs rounding left by adding fractions. With a minimum of 2, a
            // stock of 2.00005 is still low, and 0.00005 counts as out instead of low.
            if (p.qty <= 0.0001) ++out;
            else if (p.qty <= p.min + 0.0001) ++low;
            // min_element on an empty list returns end(), which must not be dereferenced, so
            // products without lots leave here.
            if (p.lots.isEmpty()) continue;
            // Only the earliest lot decides. With one lot three days past and one three days
            // ahead, the product is expired and not also expiring soon. The first ten characters
            // are the yyyy-mm-dd part, for which text order is date order.
            const QString next = std::min_element(p.lots.begin(), p.lots.end())->left(10);
            if (next < today) ++expired;
            else if (next <= soon) ++inWindow;
        }
        // A whole total is sent as an integer and others with three decimals: 12 stays 12, and
        // 12.33333 becomes 12.333. The 1e-9 margin lets a sum such as 11.9999999999 count as
        // whole.
        const bool whole = std::abs(total - std::round(total)) < 1e-9;
        return {{"total_products", qint64(rows.size())}, {"total_stock", whole ? QJsonValue(qint64(std::llround(total))) : QJsonValue(std::round(total * 1000) / 1000)},
                {"low_stock", low}, {"out_stock", out}, {"expiry_soon_count", inWindow}, {"expired_count", expired}};
    }
    // The products list's figures, over every shop or one.
    QJsonObject expectedProducts(const QSet<qint64>& shops) {
        // These rules differ from expectedStock on purpose of the comparison: there is no margin
        // around 0 or the minimum, and a product may be both expired and expiring soon.
        qint64 low = 0, out = 0, inWindow = 0, expired = 0;
        double units = 0, value = 0;
        // The catalogue's lot flags read every shop's lots.
        const auto lotsOf = productsIn({});
        const auto rows = productsIn(shops);
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const ProductRow& p = it.value();
            units += p.qty;
            // Products are added unrounded and the sum is rounded once, at the end. A quantity of
            // 0.25 at 7.35 adds 1.8375 here, not 1.84.
            value += p.qty * p.price;
            if (p.qty <= 0) ++out;
            else if (p.qty <= p.min) ++low;
            const QStringList lots = lotsOf.value(it.key()).lots;
            // any_of gives a bool, so a product adds 1 however many of its lots match. One with a
            // past lot and a lot inside the window adds 1 here and 1 on the next line.
            expired += std::any_of(lots.begin(), lots.end(), [&](const QString& d) { return d < today; });
            inWindow += std::any_of(lots.begin(), lots.end(), [&](const QString& d) { return d >= today && d <= soon; });
        }
        // The units are cut to an integer, not rounded, so 12.75 units show as 12, while the value
        // keeps two decimals.
        return {{"total_products", qint64(rows.size())}, {"total_stock_units", qint64(units)}, {"stock_value_sale", std::round(value * 100) / 100},
                {"out_of_stock_count", out}, {"low_stock_count", low}, {"expired_count", expired}, {"expiry_soon_count", inWindow}};
    }
    // The dashboard's alert count: products low or out over every shop, and
    // lots of active products expiring within 90 days (none acknowledged here).
    qint64 expectedAlerts() {
        qint64 alerts = 0;
        // The whole condition is one bool: a product with stock 0 and minimum 5 meets both halves
        // and still adds a single alert.
        for (const ProductRow& p : productsIn({})) alerts += p.qty <= 0 || p.qty <= p.min;
        // There is no lower bound, so lots already past count too. Unlike the product figures,
        // this adds one per lot: two lots of the same product give two alerts.
        const QString limit = db().scalar(QStringLiteral("SELECT date('now', '+90 days')")).toString();
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT l.expiry_date FROM product_lots l JOIN products p ON p.id = l.product_id "
                                                            "WHERE l.enterprise_id = ? AND p.is_active = 1 AND l.quantity > 0"),
                                             {enterprise}))
            alerts += v.toObject().value("expiry_date").toString() <= limit;
        return alerts;
    }
    QJsonObject expectedCustomers() {
        qint64 total = 0, active = 0, credit = 0;
        double balance = 0;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT is_active, deleted_at, credit_limit, balance FROM customers WHERE enterprise_id = ?"),
                                             {enterprise})) {
            const QJsonObject c = v.toObject();
            ++total;
            // Being active takes both conditions; a customer marked active but with a deletion
            // date is still in total and not in active.
            active += c.value("is_active").toInteger() == 1 && c.value("deleted_at").isNull();
            credit += c.value("credit_limit").toDouble() > 0;
            // A negative balance counts as 0 and does not reduce what the others owe: balances of
            // 12.5 and -4 give 12.5.
            balance += std::max(0.0, c.value("balance").toDouble());
        }
        return {{"total", total}, {"active", active}, {"with_credit", credit}, {"balance_total", std::round(balance * 100) / 100}};
    }

    // The query is taken by value because the stats item is added to it; the caller's filters,
    // such as shop_id, go along. A failed status is reported without ending the test, and a reply
    // lacking stats gives an empty object, which then differs from the expected figures.
    QJsonObject statsOf(const QString& file, const QString& session, QUrlQuery query = {}) {
        query.addQueryItem(QStringLiteral("stats"), QStringLiteral("1"));
        const ContractReply r = b.call("GET", file, query, session);
        EXPECT_EQ(r.status, 200) << file.toStdString();
        // Some lists wrap their answer in a data object and others do not, so both shapes are
        // accepted here.
        const QJsonObject data = r.json.value("data").isObject() ? r.data() : r.json;
        return data.value("stats").toObject();
    }
    // The shops are taken from the stock list's own meta answer. Expectations built on this
    // therefore check the sums over those shops, not the choice of shops; the closed-shop step
    // checks that choice separately.
    QSet<qint64> countedBy(const QString& session) {
        QSet<qint64> shops;
        for (const QJsonValue& v : b.call("GET", QStringLiteral("stock"), QUrlQuery{{"meta", "1"}}, session)
                                       .data().value("meta").toObject().value("stock_allowed_shop_ids").toArray())
            shops << v.toInteger();
        return shops;
    }
    // Every list's figures against the rows, for the owner and an employee of one shop.
    void expectFiguresMatchTheRows(const std::string& after) {
        // The trace puts the name of the last write into each failure below. The checks are
        // EXPECTs, so one wrong list does not hide the state of the others.
        SCOPED_TRACE("after " + after);
        EXPECT_EQ(statsOf(QStringLiteral("stock"), b.ownOwner), expectedStock(countedBy(b.ownOwner)));
        // The employee's session was opened for centre alone, so the shop is given directly
        // instead of being asked from the backend.
        EXPECT_EQ(statsOf(QStringLiteral("stock"), oneShop), expectedStock({centre}));
        EXPECT_EQ(statsOf(QStringLiteral("products"), b.ownOwner), expectedProducts({}));
        EXPECT_EQ(statsOf(QStringLiteral("products"), b.ownOwner, QUrlQuery{{"shop_id", QString::number(centre)}}), expectedProducts({centre}));
        EXPECT_EQ(statsOf(QStringLiteral("customers"), b.ownOwner), expectedCustomers());
        // The recount knows nothing of acknowledgements, so it holds only while none are written,
        // as in the test that uses this helper.
        EXPECT_EQ(b.call("GET", QStringLiteral("dashboard"), {}, b.ownOwner).data().value("total_alertes").toInteger(), expectedAlerts());
    }
    // The tests assert that the id is above 0 before they use it; otherwise later writes would
    // match no row and the checks would pass for nothing.
    qint64 productBySku(const char* sku) {
        return db().scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? AND sku = ?"), {enterprise, QLatin1String(sku)}).toLongLong();
    }

    // Low and out of stock over every shop, acknowledgements left out, counted
    // from the raw rows of `of`; and the dashboard's low-stock list as
    // (quantity, name), in its order: stock at or under the minimum, lowest first.
    struct AlertCounts {
        // The pairs put quantity before name, so the default pair ordering is already the order of
        // the list: lowest stock first, then by name.
        qint64 low = 0, out = 0;
        QList<std::pair<double, QString>> shortList;
    };
    // The enterprise is a parameter because a product can be moved between two of them, and both
    // sides then need a recount.
    AlertCounts freshAlertCounts(qint64 of) {
        QHash<qint64, std::pair<double, double>> active; // id → stock, minimum
        QHash<qint64, QString> names;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT id, name, stock_min FROM products WHERE enterprise_id = ? AND is_active = 1"), {of})) {
            const QJsonObject p = v.toObject();
            active[p.value("id").toInteger()] = {0, p.value("stock_min").toDouble()};
            names[p.value("id").toInteger()] = p.value("name").toString();
        }
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT product_id, quantity FROM product_stock"))) {
            const auto it = active.find(v.toObject().value("product_id").toInteger());
            if (it != active.end()) it->first += v.toObject().value("quantity").toDouble();
        }
        // Acknowledgements tied to a lot are left out, since they concern expiry. The key holds
        // the type as well as the product, so one for 'low' does not silence 'out'.
        QSet<std::pair<qint64, QString>> acked;
        for (const QJsonValue& v : db().rows(QStringLiteral("SELECT product_id, type FROM alert_acks WHERE enterprise_id = ? AND lot_id IS NULL"), {of}))
            acked.insert({v.toObject().value("product_id").toInteger(), v.toObject().value("type").toString()});
        AlertCounts c;
        for (auto it = active.begin(); it != active.end(); ++it) {
            const auto [qty, min] = it.value();
            // With stock 0 and an 'out' acknowledgement this adds 0; with a 'low' one it adds 1.
            // The branches exclude each other, so a product at 0 is never counted as low too.
            if (qty <= 0) c.out += !acked.contains({it.key(), QStringLiteral("out")});
            else if (qty <= min) c.low += !acked.contains({it.key(), QStringLiteral("low")});
            // Acknowledgements play no part in this list: a product hidden from the counts still
            // appears here while its stock is at or under its minimum.
            if (qty <= min) c.shortList.append({qty, names.value(it.key())});
        }
        // QHash iterates in no fixed order, so sorting has to come before the cut to ten; the
        // other way round an arbitrary ten would be kept.
        std::sort(c.shortList.begin(), c.shortList.end());
        if (c.shortList.size() > 10) c.shortList.resize(10);
        return c;
    }
    void expectAlertCountsMatchTheRows(const std::string& after) {
        SCOPED_TRACE("after " + after);
        // Checking both enterprises shows that a product moved away leaves the first one's counts
        // and enters the second's.
        for (const qint64 of : {enterprise, b.otherEnterprise}) {
            const AlertCounts fresh = freshAlertCounts(of);
            const QJsonArray rows = db().rows(QStringLiteral("SELECT low_count, out_count FROM enterprise_alert_counts WHERE enterprise_id = ?"), {of});
            // An enterprise without a row here is read as having zero of both, because a missing
            // JSON value converts to 0.
            const QJsonObject kept = rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
            EXPECT_EQ(kept.value("low_count").toInteger(), fresh.low) << of;
            EXPECT_EQ(kept.value("out_count").toInteger(), fresh.out) << of;
        }
        const AlertCounts fresh = freshAlertCounts(enterprise);
        const QJsonObject dashboard = b.call("GET", QStringLiteral("dashboard"), {}, b.ownOwner).data();
        // The alerts screen counts afresh what the dashboard keeps.
        const ContractReply alerts = b.call("GET", QStringLiteral("alerts"), {}, b.ownOwner);
        const QJsonObject screen = (alerts.json.value("data").isObject() ? alerts.data() : alerts.json).value("stats").toObject();
        EXPECT_EQ(screen.value("low").toInteger(), fresh.low);
        EXPECT_EQ(screen.value("out").toInteger(), fresh.out);
        // The total is compared with the alerts screen and not with expectedAlerts, which ignores
        // acknowledgements.
        EXPECT_EQ(dashboard.value("total_alertes").toInteger(), screen.value("total").toInteger());
        QList<std::pair<double, QString>> shown;
        for (const QJsonValue& v : dashboard.value("stock_alerts").toArray())
            shown.append({v.toObject().value("qty").toDouble(), v.toObject().value("name").toString()});
        // Comparing the lists as they are checks the order and the limit of ten as well as the
        // contents, so shown must not be sorted first.
        EXPECT_EQ(shown, fresh.shortList);
        const QJsonObject kpis = dashboard.value("kpis").toObject();
        // The two counts follow different rules: inactive products are left out, but customers are
        // counted whatever their state.
        EXPECT_EQ(kpis.value("nb_produits").toInteger(),
                  db().scalar(QStringLiteral("SELECT COUNT(*) FROM products WHERE enterprise_id = ? AND is_active = 1"), {enterprise}).toLongLong());
        EXPECT_EQ(kpis.value("nb_clients").toInteger(),
                  db().scalar(QStringLiteral("SELECT COUNT(*) FROM customers WHERE enterprise_id = ?"), {enterprise}).toLongLong());
    }

    ContractBackend b;
    // enterprise is filled by SetUp, while centre stays 0 until a test looks up the shop with code
    // CTR. oneShop is likewise empty until a test opens that session; the alert checks need
    // neither.
    qint64 enterprise = 0, centre = 0;
    QString today, soon, oneShop;
};

TEST_F(ListFiguresTest, KeptFiguresEqualTheRowsAfterEveryKindOfWrite) {
    centre = db().scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? AND code = 'CTR'"), {enterprise}).toLongLong();
    ASSERT_GT(centre, 0);
    // The employee sees one shop, so a figure kept for the whole enterprise and handed to this
    // session would show up as a difference.
    oneShop = b.deputyOf(enterprise, QStringLiteral("one-shop"), {centre});
    const qint64 tea = productBySku("BOI-004"), water = productBySku("BOI-001");
    ASSERT_GT(tea, 0);
    ASSERT_GT(water, 0);
    // Read once, so that every check below is of figures kept from an earlier request.
    expectFiguresMatchTheRows("the demo data");

    // This write goes through the endpoint; many of those below are plain SQL, so the figures have
    // to follow the rows whoever changes them. The quarter unit also brings a fraction into the
    // totals, for the three-decimal form and for the cut to whole units.
    ASSERT_EQ(b.write("POST", QStringLiteral("stock-adjust"),
                      {{"product_id", tea}, {"mode", "set"}, {"value", 0.25}, {"reason", ""}, {"shop_id", centre}}, b.ownOwner)
                  .status,
              200);
    expectFiguresMatchTheRows("a stock adjustment");

    // The product stays active with no stock row left, so it must move to out of stock and not
    // vanish from the count.
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM product_stock WHERE product_id = ?"), {water}));
    expectFiguresMatchTheRows("a product's stock rows deleted");

    ASSERT_TRUE(db().run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, 2.5)"), {water, centre}));
    expectFiguresMatchTheRows("a stock row inserted");

    // No stock row is added, so nothing but the new product itself can prompt the figures to
    // change.
    const qint64 created =
        db().insert(QStringLiteral("INSERT INTO products (enterprise_id, name, sku, sale_price, stock_min) VALUES (?, 'Neuf', 'NEW-1', 3.5, 2)"), {enterprise});
    ASSERT_GT(created, 0);
    expectFiguresMatchTheRows("a product created");

    // A row moved from one product to another changes both.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_stock SET product_id = ? WHERE product_id = ? AND shop_id = ?"), {created, water, centre}));
    expectFiguresMatchTheRows("a stock row moved to another product");

    // Two changes are made before one check: the first takes a product out of the figures, the
    // second leaves its stock alone and moves only the limit that makes it low.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET is_active = 0 WHERE id = ?"), {water}));
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET stock_min = 50 WHERE id = ?"), {tea}));
    expectFiguresMatchTheRows("products deactivated and changed");

    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET sale_price = 7.35 WHERE id = ?"), {tea}));
    // The product holds the 2.5 units moved to it, worth 8.75 at 3.5. At price 0 that worth must
    // leave the stock value while the units stay.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET stock_min = 0, sale_price = 0 WHERE id = ?"), {created}));
    expectFiguresMatchTheRows("a price changed, another and its minimum set to 0");

    // A row moved to another shop leaves the first shop's figures and joins the other's.
    const qint64 other = db().scalar(QStringLiteral("SELECT MIN(id) FROM shops WHERE enterprise_id = ? AND id <> ?"), {enterprise, centre}).toLongLong();
    ASSERT_GT(other, 0);
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_stock SET shop_id = ? WHERE product_id = ? AND shop_id = ?"), {other, created, centre}));
    expectFiguresMatchTheRows("a stock row moved to another shop");
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_stock SET shop_id = ? WHERE product_id = ? AND shop_id = ?"), {centre, created, other}));
    // One statement changes many rows, and each has to be followed: at the centre the tea goes
    // from 0.25 to 1.75 and the new product from 2.5 to 4.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_stock SET quantity = quantity + 1.5 WHERE shop_id = ?"), {centre}));
    expectFiguresMatchTheRows("stock moved back and the centre's stock raised");

    const qint64 gone =
        db().insert(QStringLiteral("INSERT INTO products (enterprise_id, name, sku, sale_price, stock_min) VALUES (?, 'Passager', 'NEW-2', 2, 1)"), {enterprise});
    // Four units at price 2 put 8 into the stock value, an amount that must leave and return with
    // the product.
    ASSERT_TRUE(db().run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, 4)"), {gone, centre}));
    // Only the products row changes; its stock row is untouched, yet those units must leave this
    // enterprise's figures.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET enterprise_id = ? WHERE id = ?"), {b.otherEnterprise, gone}));
    expectFiguresMatchTheRows("a product with stock moved to another enterprise");
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET enterprise_id = ? WHERE id = ?"), {enterprise, gone}));
    // Changing the stock after the return shows that it is followed again: 9 units at price 2 make
    // 18, not 8.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_stock SET quantity = 9 WHERE product_id = ?"), {gone}));
    expectFiguresMatchTheRows("a product moved back, its stock changed");
    // The stock rows go before the product they refer to, so none is left pointing at a product
    // that no longer exists.
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM product_stock WHERE product_id = ?"), {gone}));
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM products WHERE id = ?"), {gone}));
    expectFiguresMatchTheRows("a product and its stock deleted");

    const QString lot = QStringLiteral("INSERT INTO product_lots (enterprise_id, product_id, shop_id, lot_number, expiry_date, quantity) "
                                       "VALUES (?, ?, ?, ?, ?, ?)");
    // The lot dates use the local date while the expected figures use UTC. Three days either way
    // keep a lot on its side of today when the two differ by a day.
    const qint64 shortLot = db().insert(lot, {enterprise, tea, centre, "L-SOON", QDate::currentDate().addDays(3).toString(Qt::ISODate), 4.0});
    ASSERT_GT(shortLot, 0);
    ASSERT_GT(db().insert(lot, {enterprise, tea, centre, "L-PAST", QDate::currentDate().addDays(-3).toString(Qt::ISODate), 1.0}), 0);
    expectFiguresMatchTheRows("lots received");
    // The row remains, with its past date, but holds nothing, so it must stop making the product
    // expired.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_lots SET quantity = 0 WHERE lot_number = 'L-PAST'")));
    expectFiguresMatchTheRows("a lot emptied");

    // A shop the owner does not count (closed) holding stock: the stock list
    // counts only the open shops, the catalogue every shop.
    const qint64 closed = db().insert(QStringLiteral("INSERT INTO shops (enterprise_id, name, code, is_active) VALUES (?, 'Fermée', 'FRM', 0)"), {enterprise});
    ASSERT_GT(closed, 0);
    ASSERT_TRUE(db().run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, 7)"), {tea, closed}));
    // Without this the step would prove nothing: the 7 units have to be in the catalogue's figures
    // and missing from the owner's stock list.
    ASSERT_FALSE(countedBy(b.ownOwner).contains(closed));
    expectFiguresMatchTheRows("stock in a shop that is not counted");

    // The limit of 100 makes this customer count under with_credit; the balance is raised
    // afterwards by SQL, so both an insert and an update are covered.
    ASSERT_EQ(b.write("POST", QStringLiteral("customers"), {{"first_name", "Nouvelle"}, {"last_name", "Cliente"}, {"credit_limit", 100}}, b.ownOwner)
                  .status,
              200);
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE customers SET balance = balance + 12.5 WHERE enterprise_id = ? AND last_name = 'Cliente'"),
                         {enterprise}));
    expectFiguresMatchTheRows("a customer created and in debt");

    // A store made before the kept stock figures: filled once from the rows.
    for (const char* t : {"stock_insert", "stock_update", "stock_delete", "product_insert", "product_update", "product_delete"})
        ASSERT_TRUE(db().run(QStringLiteral("DROP TRIGGER place_state_%1").arg(QLatin1String(t))));
    // The triggers were dropped first, because a trigger that writes to a missing table makes the
    // statement that fires it fail. The asserts also show that each of these objects existed.
    ASSERT_TRUE(db().run(QStringLiteral("DROP TABLE product_place_state")));
    ASSERT_TRUE(db().run(QStringLiteral("DROP TABLE place_figures")));
    QString error;
    // No row is written between the drops and this call, so the figures it fills can come only
    // from rows already there.
    ASSERT_TRUE(db().prepareListReads(&error)) << error.toStdString();
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET stock_min = stock_min WHERE id = ?"), {tea})); // the kept answers are stale
    expectFiguresMatchTheRows("the kept stock figures filled for an older store");
}

// A page of the catalogue reads its rows' stock, lots and variants once for
// all of them: each row must be what it is when sent alone.
TEST_F(ListFiguresTest, APageOfProductsIsWhatEachOfItsRowsIsAlone) {
    centre = db().scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? AND code = 'CTR'"), {enterprise}).toLongLong();
    const qint64 other = db().scalar(QStringLiteral("SELECT MIN(id) FROM shops WHERE enterprise_id = ? AND id <> ?"), {enterprise, centre}).toLongLong();
    const qint64 tea = productBySku("BOI-004"), water = productBySku("BOI-001");
    ASSERT_GT(centre, 0);
    ASSERT_GT(other, 0);
    ASSERT_GT(tea, 0);
    ASSERT_GT(water, 0);
    const QString lot = QStringLiteral("INSERT INTO product_lots (enterprise_id, product_id, shop_id, lot_number, expiry_date, quantity) "
                                       "VALUES (?, ?, ?, ?, ?, ?)");
    const QString in3 = QDate::currentDate().addDays(3).toString(Qt::ISODate), past = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
    // The tea has lots in two shops with the same date, entered in the reverse of their number
    // order, so a difference in how ties are sorted or shops are grouped would show. The water has
    // a past lot and an emptied one.
    for (const auto& [product, shop, number, date, qty] : {std::tuple{tea, other, "T-2", in3, 2.0}, std::tuple{tea, centre, "T-1", in3, 1.0},
                                                           std::tuple{water, centre, "W-1", past, 5.0}, std::tuple{water, other, "W-0", in3, 0.0}})
        ASSERT_GT(db().insert(lot, {enterprise, product, shop, QLatin1String(number), date, qty}), 0);
    // Two variants of one product check that a shared read hands over both of them, and to the
    // right row.
    for (const char* name : {"Grand", "Petit"})
        ASSERT_GT(db().insert(QStringLiteral("INSERT INTO product_variants (enterprise_id, product_id, name, sale_price) VALUES (?, ?, ?, 2)"),
                              {enterprise, tea, QLatin1String(name)}),
                  0);
    ASSERT_TRUE(db().run(QStringLiteral("INSERT OR REPLACE INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, 3)"), {water, other}));

    ResourceSpec paged;
    for (const ResourceSpec& s : resourceRegistry())
        if (s.file == u"products") paged = s;
    // If the products resource were not found, or had no presentPage, both calls below would take
    // the same path and the comparison would mean nothing.
    ASSERT_TRUE(paged.presentPage);
    ResourceSpec alone = paged;
    // Clearing the page step in a copy makes the backend present each row alone, while the rest of
    // the resource stays the same.
    alone.presentPage = nullptr;
    // The queries cover a full page, a single shop, a page that starts at the fourth row and a
    // text search, since each picks a different set of rows for the shared read.
    for (const QUrlQuery& query : {QUrlQuery{{"per_page", "100"}}, QUrlQuery{{"per_page", "100"}, {"shop_id", QString::number(centre)}},
                                   QUrlQuery{{"per_page", "3"}, {"page", "2"}}, QUrlQuery{{"per_page", "100"}, {"q", "the"}}}) {
        const ContractReply page = b.callSpec(paged, "GET", query, b.ownOwner);
        ASSERT_EQ(page.status, 200);
        // Two empty pages would be equal, so each query has to return something for the comparison
        // to count.
        EXPECT_FALSE(page.json.value("data").toArray().isEmpty()) << query.toString().toStdString();
        EXPECT_EQ(page.json, b.callSpec(alone, "GET", query, b.ownOwner).json) << query.toString().toStdString();
    }
}

TEST_F(ListFiguresTest, KeptAlertCountsEqualAFreshCountAfterEveryKindOfWrite) {
    centre = db().scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? AND code = 'CTR'"), {enterprise}).toLongLong();
    const qint64 tea = productBySku("BOI-004"), water = productBySku("BOI-001");
    ASSERT_GT(centre, 0);
    ASSERT_GT(tea, 0);
    ASSERT_GT(water, 0);
    expectAlertCountsMatchTheRows("the demo data");

    // Setting the centre to 0 leaves a row with quantity 0 there, and the next statement removes
    // the other shops' rows. The product is then out of stock with a row present, unlike one that
    // has no row.
    ASSERT_EQ(b.write("POST", QStringLiteral("stock-adjust"), {{"product_id", tea}, {"mode", "set"}, {"value", 0}, {"reason", ""}, {"shop_id", centre}},
                      b.ownOwner)
                  .status,
              200);
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM product_stock WHERE product_id = ? AND shop_id <> ?"), {tea, centre}));
    expectAlertCountsMatchTheRows("a product's stock emptied");

    // The count must drop by this product, while the dashboard's short list goes on showing it.
    ASSERT_EQ(b.write("POST", QStringLiteral("alert-ack"), {{"type", "out"}, {"product_id", tea}}, b.ownOwner).status, 200);
    expectAlertCountsMatchTheRows("an out-of-stock alert acknowledged");
    // An acknowledgement of the other kind does not hide it.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE alert_acks SET type = 'low' WHERE product_id = ?"), {tea}));
    expectAlertCountsMatchTheRows("the acknowledgement changed to another kind");
    // Type and product change in one statement, so both the product left behind and the one
    // reached have to be counted again.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE alert_acks SET type = 'out', product_id = ? WHERE product_id = ?"), {water, tea}));
    expectAlertCountsMatchTheRows("the acknowledgement moved to another product");
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM alert_acks WHERE product_id = ?"), {water}));
    expectAlertCountsMatchTheRows("the acknowledgement deleted");

    // The tea's rows outside the centre were deleted above, so this shop is free for a new one.
    // Its stock becomes 1.5, which takes it out of the out-of-stock count.
    ASSERT_TRUE(db().run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, (SELECT MIN(id) FROM shops WHERE "
                                        "enterprise_id = ? AND id <> ?), 1.5)"),
                         {tea, enterprise, centre}));
    expectAlertCountsMatchTheRows("a stock row inserted");
    // The tea's own centre row is removed first; otherwise the row moved from the water would give
    // the tea two rows for the same shop.
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM product_stock WHERE product_id = ? AND shop_id = ?"), {tea, centre}));
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE product_stock SET product_id = ? WHERE product_id = ? AND shop_id = ?"), {tea, water, centre}));
    expectAlertCountsMatchTheRows("a stock row moved to another product");

    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET stock_min = 500 WHERE id = ?"), {water}));
    // The name changes no count, but the short list shows it and sorts equal quantities by it, so
    // a kept list must be renewed too.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET name = 'AAA premier' WHERE id = ?"), {tea}));
    expectAlertCountsMatchTheRows("a minimum raised and a product renamed");
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET is_active = 0 WHERE id = ?"), {water}));
    expectAlertCountsMatchTheRows("a product deactivated");
    // The product returns with the minimum of 500 set before it was deactivated; its alert must be
    // worked out from the present row.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET is_active = 1 WHERE id = ?"), {water}));
    expectAlertCountsMatchTheRows("a product reactivated");

    const qint64 created =
        db().insert(QStringLiteral("INSERT INTO products (enterprise_id, name, sku, sale_price, stock_min) VALUES (?, 'Neuf', 'NEW-1', 3.5, 2)"), {enterprise});
    ASSERT_GT(created, 0);
    expectAlertCountsMatchTheRows("a product created without stock");
    // The product has no stock, so its out-of-stock alert should pass from one enterprise to the
    // other: one less here, one more there.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE products SET enterprise_id = ? WHERE id = ?"), {b.otherEnterprise, created}));
    expectAlertCountsMatchTheRows("a product moved to another enterprise");
    // The product now belongs to the other enterprise, so it is that one's count that must go
    // down.
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM products WHERE id = ?"), {created}));
    expectAlertCountsMatchTheRows("a product deleted");

    // Nothing about stock changes here; this is for the dashboard's customer number, which must
    // not stay as it was.
    ASSERT_EQ(b.write("POST", QStringLiteral("customers"), {{"first_name", "Nouvelle"}, {"last_name", "Cliente"}}, b.ownOwner).status, 200);
    expectAlertCountsMatchTheRows("a customer created");
}

// The sales and invoices lists' figures over everything the caller sees are
// kept as sales and documents are written: they must be what the list counts
// over the same rows when a filter that keeps them all makes it count (a
// total above any negative bound), for the owner and an employee of one shop.
TEST_F(ListFiguresTest, KeptSalesAndInvoicesFiguresEqualTheListsOwnCount) {
    centre = db().scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? AND code = 'CTR'"), {enterprise}).toLongLong();
    const qint64 other = db().scalar(QStringLiteral("SELECT MIN(id) FROM shops WHERE enterprise_id = ? AND id <> ?"), {enterprise, centre}).toLongLong();
    ASSERT_GT(centre, 0);
    ASSERT_GT(other, 0);
    oneShop = b.deputyOf(enterprise, QStringLiteral("one-shop"), {centre});
    // Each comparison is made for both sessions and both lists, so a figure kept per enterprise
    // but not per shop fails for the employee even when the owner's is right.
    const auto expectKeptEqualsCounted = [&](const std::string& after) {
        SCOPED_TRACE("after " + after);
        for (const QString& who : {b.ownOwner, oneShop}) {
            for (const char* file : {"sales", "invoices"}) {
                const QString f = QString::fromLatin1(file);
                const QJsonObject kept = b.call("GET", f, QUrlQuery{{"page", "1"}}, who).data();
                const QJsonObject counted = b.call("GET", f, QUrlQuery{{"page", "1"}, {"min_total", "-1000000000"}}, who).data();
                EXPECT_EQ(kept.value("stats"), counted.value("stats")) << file;
                // The row count behind the page numbers is compared as well, and then the rows
                // themselves, which shows that the negative bound really left none out.
                EXPECT_EQ(kept.value("pagination"), counted.value("pagination")) << file;
                EXPECT_EQ(kept.value(f), counted.value(f)) << file;
            }
        }
    };
    expectKeptEqualsCounted("the demo data");

    const QString sale = QStringLiteral("INSERT INTO sales (enterprise_id, shop_id, number, total, amount_paid, payment_method, payment_status, "
                                        "status, created_at) VALUES (?, ?, ?, ?, ?, 'cash', ?, ?, datetime('now'))");
    // Totals with more than two decimals show whether one side rounds each sale and the other only
    // the sum: 10.015 and 0.3333333 add up to 10.3483333.
    const qint64 first = db().insert(sale, {enterprise, centre, "T-1", 10.015, 0.0, "unpaid", "pending"});
    const qint64 second = db().insert(sale, {enterprise, other, "T-2", 0.3333333, 0.0, "partial", "completed"});
    // This sale carries the centre's shop id but belongs to another enterprise, so matching on the
    // shop alone would let it into the employee's figures.
    const qint64 elsewhere = db().insert(sale, {b.otherEnterprise, centre, "T-3", 99.0, 99.0, "paid", "completed"});
    for (const qint64 id : {first, second, elsewhere}) ASSERT_GT(id, 0);
    expectKeptEqualsCounted("sales recorded, one of another enterprise");
    // Status, payment status and total change at once, so the old values have to be taken out
    // under the old status and the new ones added under the new.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE sales SET status = 'cancelled', payment_status = 'paid', total = 7.1 WHERE id = ?"), {first}));
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE sales SET shop_id = ? WHERE id = ?"), {centre, second}));
    expectKeptEqualsCounted("a sale cancelled, another moved to the centre");
    // The shop id remains the centre's, so the sale has to leave the employee's figures because of
    // its enterprise alone.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE sales SET enterprise_id = ? WHERE id = ?"), {b.otherEnterprise, second}));
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM sales WHERE id = ?"), {first}));
    expectKeptEqualsCounted("a sale moved to another enterprise, another deleted");

    const QString invoice = QStringLiteral("INSERT INTO invoices (enterprise_id, shop_id, invoice_number, type, status, total, amount_paid, "
                                           "issue_date, due_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, date('now'), ?, datetime('now'))");
    const QString past = QDate::currentDate().addDays(-5).toString(Qt::ISODate), later = QDate::currentDate().addDays(5).toString(Qt::ISODate);
    // This one is late by its date while its status still says sent, with 100.5 left to pay. The
    // next has the overdue status with a due date still ahead.
    const qint64 late = db().insert(invoice, {enterprise, centre, "F-1", "invoice", "sent", 120.5, 20.0, past});
    // The empty QVariant is stored as NULL, so the document belongs to the enterprise and to no
    // shop.
    const qint64 noShop = db().insert(invoice, {enterprise, QVariant(), "F-2", "invoice", "overdue", 40.0, 0.0, later});
    const qint64 quote = db().insert(invoice, {enterprise, other, "D-1", "quote", "sent", 70.0, 0.0, past});
    const qint64 credit = db().insert(invoice, {enterprise, other, "A-1", "credit_note", "sent", 15.25, 0.0, ""});
    for (const qint64 id : {late, noShop, quote, credit}) ASSERT_GT(id, 0);
    expectKeptEqualsCounted("documents of every kind, one without a shop, two overdue");
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE invoices SET status = 'cancelled' WHERE id = ?"), {late}));
    // The quote's due date has already passed, so turning it into an invoice changes more than its
    // kind, and the new shop brings it into the centre's figures in the same statement.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE invoices SET type = 'invoice', shop_id = ? WHERE id = ?"), {centre, quote}));
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE invoices SET amount_paid = total, status = 'paid' WHERE id = ?"), {noShop}));
    expectKeptEqualsCounted("a document cancelled, a quote made an invoice, another paid");
    ASSERT_TRUE(db().run(QStringLiteral("DELETE FROM invoices WHERE id = ?"), {quote}));
    // The document is already cancelled; what changes is whose view it falls in, since it leaves
    // the centre without joining another shop.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE invoices SET shop_id = NULL WHERE id = ?"), {late}));
    expectKeptEqualsCounted("a document deleted, another's shop taken away");

    // A store made before the kept figures: filled once from the rows.
    for (const char* table : {"customer_figures", "sale_figures", "invoice_figures"}) {
        for (const char* event : {"insert", "update", "delete"})
            ASSERT_TRUE(db().run(QStringLiteral("DROP TRIGGER %1_%2").arg(QLatin1String(table), QLatin1String(event))));
        // Each table goes after its three triggers, for the same reason as with the stock figures.
        ASSERT_TRUE(db().run(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
    }
    // The index is dropped as well, so that prepareListReads has to work on a store that lacks it.
    ASSERT_TRUE(db().run(QStringLiteral("DROP INDEX idx_invoices_unsettled")));
    QString error;
    ASSERT_TRUE(db().prepareListReads(&error)) << error.toStdString();
    // A real change after the refill shows that customer writes are followed again, not just that
    // the figures were filled once.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE customers SET balance = balance + 3.75 WHERE enterprise_id = ? AND id = (SELECT MIN(id) FROM customers "
                                        "WHERE enterprise_id = ?)"),
                         {enterprise, enterprise}));
    // Writing each total back to itself goes through the update path without changing a sum, so
    // taking out the old value and adding the new one must balance exactly.
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE sales SET total = total WHERE enterprise_id = ?"), {enterprise}));
    ASSERT_TRUE(db().run(QStringLiteral("UPDATE invoices SET total = total WHERE enterprise_id = ?"), {enterprise}));
    expectKeptEqualsCounted("the kept figures filled for an older store");
    // The comparison above covers sales and invoices only, so the refilled customer figures are
    // checked here against the rows.
    EXPECT_EQ(statsOf(QStringLiteral("customers"), b.ownOwner), expectedCustomers());
}

} // namespace
