// The point of sale's products, written as bytes, read exactly as the
// catalogue's own per-product rows (productWithStock) read: same fields, same
// values and types, any text escaped so that it reads back unchanged.
#include "bench_seed.h"
#include "catalogue_rows.h"
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Checks the pos-data answer, product by product, against the rows the catalogue builds from the
// same database. catalogueProducts makes the expected array, a test fetches the answer through the
// route, and expectSameProducts compares the two by position. One backend is created for the whole
// suite, so what a test writes is there for those that run after it: the temporary details rows
// are deleted again, while the awkward texts and the seeded bulk catalogue stay. Expected values
// are therefore read from the database at the time and not written down as fixed counts.
class PosDataAnswer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend = new ContractBackend(); }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    // The backend is built in SetUpTestSuite, and its outcome is kept in ready and failure.
    // Looking here makes a test stop with that reason before it touches a database that did not
    // come up.
    void SetUp() override { ASSERT_TRUE(backend->ready) << backend->failure.toStdString(); }

    // The products as the catalogue builds them, one object per product.
    static QJsonArray catalogueProducts(qint64 enterprise, qint64 shopId) {
        QJsonArray out;
        // The order by name matters as much as the filter: the comparison goes index by index, so
        // the expected rows have to stand in the order in which the route sends them.
        for (const QJsonValue& v : backend->ctx.db.rows(productSelect() + QStringLiteral("WHERE p.enterprise_id = ? AND p.is_active = 1 "
                                                                                         "ORDER BY p.name COLLATE NOCASE"),
                                                        {enterprise}))
            out.append(productWithStock(backend->ctx, v.toObject(), shopId));
        return out;
    }

    static void expectSameProducts(const QJsonArray& sent, const QJsonArray& expected) {
        // The sizes are asserted first because the loop indexes both arrays with one counter. A
        // failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_EQ(sent.size(), expected.size());
        for (qsizetype i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent.at(i).toObject(), expected.at(i).toObject())
                << "product " << i << "\nsent:     " << QJsonDocument(sent.at(i).toObject()).toJson(QJsonDocument::Compact).toStdString()
                << "\nexpected: " << QJsonDocument(expected.at(i).toObject()).toJson(QJsonDocument::Compact).toStdString();
    }

    static ContractBackend* backend;
};
ContractBackend* PosDataAnswer::backend = nullptr;

TEST_F(PosDataAnswer, ProductsReadAsTheCatalogueSendsThemInEveryShop) {
    const QString manager = backend->sessionOf(QString::fromLatin1(demo::kManagerEmail));
    // An empty shop stands for a request without shop_id, which must fall back to shop 1. The
    // second number is the shop whose stock the products have to show.
    const struct { const char* shop; qint64 stockOf; } cases[] = {{"", 1}, {"1", 1}, {"2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shop);
        QUrlQuery query;
        // Tests the first character: for "" that is the terminating zero, and the parameter is
        // left out.
        if (*c.shop) query.addQueryItem(QStringLiteral("shop_id"), QString::fromLatin1(c.shop));
        const ContractReply r = backend->call("GET", QStringLiteral("pos-data"), query, manager);
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.json.value("success"), QJsonValue(true));
        const QJsonObject d = r.data();
        EXPECT_EQ(d.value("shop_id").toInteger(), c.stockOf);
        expectSameProducts(d.value("products").toArray(), catalogueProducts(backend->ownEnterprise, c.stockOf));
        // The rest of the answer is still there beside the products.
        for (const char* key : {"categories", "shops", "tax_rates"}) EXPECT_TRUE(d.value(key).isArray()) << key;
        EXPECT_FALSE(d.contains("customers")) << "customers are searched, never sent whole";
        for (const char* key : {"tax_settings", "pos_hardware_settings"}) EXPECT_TRUE(d.value(key).isObject()) << key;
        EXPECT_TRUE(d.value("currency_symbol").isString());
    }
}

TEST_F(PosDataAnswer, AwkwardTextsAndNumbersReadBackUnchanged) {
    // Should no product match, the empty result converts to 0, which the assertion below catches
    // before the UPDATE would run against no row.
    const qint64 id = backend->ctx.db.scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? AND is_active = 1 "
                                                            "ORDER BY id LIMIT 1"),
                                             {backend->ownEnterprise})
                          .toLongLong();
    ASSERT_GT(id, 0);
    // Quotes, backslash and control characters need escaping in JSON, and the emoji lies outside
    // the 16-bit range, so it is a surrogate pair in a QString. The space after \x1f is needed:
    // the "e" of "end" is a hex digit and would otherwise become part of the escape.
    const QString name = QStringLiteral("Crème \"extra\" \\ 50/50\ttab\nline\r\x01\x1f end ✓ 😀 </script>");
    // With the NUL in front, code that took the text for a C string would see an empty
    // description.
    const QString description = QString(QChar(0)) + QStringLiteral("after a NUL \u2028 \u00a0");
    // 0.1 + 0.2 is stored as 0.30000000000000004, so it survives only when written with 17
    // significant digits, and 1e-7 is a value usually printed with an exponent. The NULL image is
    // there for the null check on primary_image_url below.
    ASSERT_TRUE(backend->ctx.db.run(QStringLiteral("UPDATE products SET name = ?, description = ?, sale_price = ?, "
                                                   "purchase_price = ?, image_url = NULL WHERE id = ?"),
                                    {name, description, 0.1 + 0.2, 1e-7, id}));
    const QString manager = backend->sessionOf(QString::fromLatin1(demo::kManagerEmail));
    const ContractReply r = backend->call("GET", QStringLiteral("pos-data"), {}, manager);
    ASSERT_EQ(r.status, 200);
    const QJsonArray products = r.data().value("products").toArray();
    expectSameProducts(products, catalogueProducts(backend->ownEnterprise, 1));
    // The comparison above would also pass if both sides changed the text in the same way, so the
    // product is looked up once more and held against the values that were written.
    bool seen = false;
    for (const QJsonValue& v : products)
        if (v.toObject().value("id").toInteger() == id) {
            seen = true;
            EXPECT_EQ(v.toObject().value("name").toString(), name);
            EXPECT_EQ(v.toObject().value("description").toString(), description);
            EXPECT_EQ(v.toObject().value("sale_price").toDouble(), 0.1 + 0.2);
            EXPECT_TRUE(v.toObject().value("primary_image_url").isNull());
        }
    EXPECT_TRUE(seen);
}

// A product's type is its own details row's, "simple" without one; a details
// row under another enterprise is not its own. Each product is sent once.
TEST_F(PosDataAnswer, EachProductsTypeIsThatOfItsOwnDetails) {
    Database& db = backend->ctx.db;
    // Takes three products that have no details row yet, so the inserts below cannot meet an
    // existing one and the DELETE afterwards removes nothing but what this test added.
    const QJsonArray free = db.rows(QStringLiteral("SELECT id FROM products WHERE enterprise_id = ? AND is_active = 1 AND id NOT IN "
                                                   "(SELECT product_id FROM product_details) ORDER BY id LIMIT 3"),
                                    {backend->ownEnterprise});
    ASSERT_EQ(free.size(), 3);
    const qint64 own = free[0]["id"].toInteger(), foreign = free[1]["id"].toInteger(), none = free[2]["id"].toInteger();
    // The second row belongs to one of this enterprise's products but carries the other
    // enterprise's id. A join on product_id alone would report that product as "bundle".
    ASSERT_TRUE(db.run(QStringLiteral("INSERT INTO product_details (product_id, enterprise_id, type) VALUES (?, ?, 'variable'), (?, ?, 'bundle')"),
                       {own, backend->ownEnterprise, foreign, backend->otherEnterprise}));
    const QString manager = backend->sessionOf(QString::fromLatin1(demo::kManagerEmail));
    const ContractReply r = backend->call("GET", QStringLiteral("pos-data"), {}, manager);
    // Deleted before the reply is checked: a failing ASSERT would leave the test early, and the
    // rows would stay in the shared database.
    ASSERT_TRUE(db.run(QStringLiteral("DELETE FROM product_details WHERE product_id IN (?, ?)"), {own, foreign}));
    ASSERT_EQ(r.status, 200);
    const QJsonArray products = r.data().value("products").toArray();
    // A join that yielded a product twice would make the array longer than this plain count of
    // active products.
    EXPECT_EQ(products.size(), db.scalar(QStringLiteral("SELECT COUNT(*) FROM products WHERE enterprise_id = ? AND is_active = 1"),
                                         {backend->ownEnterprise})
                                   .toLongLong());
    const struct { qint64 id; const char* type; } cases[] = {{own, "variable"}, {foreign, "simple"}, {none, "simple"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Counted rather than flagged, so that a product sent twice fails as well as one that is
        // missing.
        int seen = 0;
        for (const QJsonValue& v : products)
            if (v["id"].toInteger() == c.id) {
                ++seen;
                EXPECT_EQ(v["type"].toString(), QLatin1String(c.type));
                EXPECT_EQ(v["product_type"].toString(), QLatin1String(c.type));
            }
        EXPECT_EQ(seen, 1);
    }
}

// A large catalogue is made and sent in pieces as its rows are read, never
// whole: the pieces stay small, the products come first, and joined they are
// the answer the catalogue's rows give.
TEST_F(PosDataAnswer, ALargeCatalogueGoesOutInSmallPiecesThatJoinToTheWholeAnswer) {
    QString error;
    ASSERT_TRUE(seedBenchmarkData(backend->ctx.db, BenchSeedCounts{1500, 0, 0}, &error)) << error.toStdString();
    // The request is built by hand and given straight to the route's handler, because the test
    // needs the reply's stream function itself and not a finished body. The session therefore has
    // to be put into the cookie header here.
    ApiRequest r;
    r.method = "GET";
    r.file = QStringLiteral("pos-data");
    r.headers.insert("cookie", "PHPSESSID=" + backend->sessionOf(QString::fromLatin1(demo::kManagerEmail)).toLatin1());
    const ApiReply reply = backend->ctx.routes.value(r.file)(backend->ctx, r);
    ASSERT_EQ(reply.status, 200);
    ASSERT_TRUE(reply.stream);
    QList<QByteArray> pieces;
    // The callback gets a view, so the bytes are copied at once; a view kept until after the call
    // could point at a buffer that has since been reused.
    reply.stream(backend->ctx.db, [&pieces](QByteArrayView piece) { pieces << piece.toByteArray(); });
    const QByteArray joined = pieces.join();
    // The limits fit together: three pieces below 307,200 bytes come to less than 921,600, so a
    // body over 1,000,000 bytes needs at least four.
    EXPECT_GT(joined.size(), 1000 * 1000);
    EXPECT_GE(pieces.size(), 4);
    for (const QByteArray& piece : pieces) EXPECT_LT(piece.size(), 300 * 1024);
    EXPECT_TRUE(pieces.first().startsWith(R"({"success":true,"data":{"products":)"));
    // wholeBody is asked on the same reply after the stream has already run, so producing the body
    // a second time must give the same bytes.
    EXPECT_EQ(joined, reply.wholeBody(backend->ctx.db));
    const QJsonObject data = QJsonDocument::fromJson(joined).object().value("data").toObject();
    expectSameProducts(data.value("products").toArray(), catalogueProducts(backend->ownEnterprise, 1));
    EXPECT_TRUE(data.value("pos_hardware_settings").isObject());
}

} // namespace

// Asked for what changed since a version, the answer holds only the products
// whose row or stock was written after it, by a route or by any other writer,
// each as the whole answer sends it; those no longer sold by id; and the
// version to ask from next. A version that is not a whole number from 0 is refused.
TEST_F(PosDataAnswer, ChangesSinceAVersionHoldOnlyTheProductsWrittenAfterIt) {
    const QString manager = backend->sessionOf(QString::fromLatin1(demo::kManagerEmail));
    // A null string leaves changed_since out and asks for the whole answer, while an empty string
    // that is not null is sent as an empty parameter. The refused "" further down relies on this
    // difference, as fromLatin1("") is empty but not null.
    const auto read = [&](const QString& since) {
        QUrlQuery query{{"shop_id", "1"}};
        if (!since.isNull()) query.addQueryItem(QStringLiteral("changed_since"), since);
        return backend->call("GET", QStringLiteral("pos-data"), query, manager);
    };
    const QJsonObject whole = read(QString()).data();
    // Taken before anything is written, so the three changes below all come after it. Asking from
    // this version straight away must give no products.
    const qint64 version = whole.value("catalogue_version").toInteger();
    const QJsonArray products = whole.value("products").toArray();
    ASSERT_GE(products.size(), 3);
    const qint64 stocked = products[0]["id"].toInteger(), repriced = products[1]["id"].toInteger(),
                 withdrawn = products[2]["id"].toInteger();
    EXPECT_TRUE(read(QString::number(version)).data().value("products").toArray().isEmpty());

    // The stock goes through the route, and the price and the withdrawal through plain SQL, so the
    // change tracking cannot depend on the route's code alone.
    const QJsonObject adjust{{"product_id", stocked}, {"mode", "add"}, {"value", 5}, {"reason", ""}, {"shop_id", 1}};
    ASSERT_EQ(backend->call("POST", QStringLiteral("stock-adjust"), {}, manager, QJsonDocument(adjust).toJson()).status, 200);
    ASSERT_TRUE(backend->ctx.db.run(QStringLiteral("UPDATE products SET sale_price = sale_price + 1 WHERE id = ?"), {repriced}));
    ASSERT_TRUE(backend->ctx.db.run(QStringLiteral("UPDATE products SET is_active = 0 WHERE id = ?"), {withdrawn}));

    const ContractReply changes = read(QString::number(version));
    ASSERT_EQ(changes.status, 200);
    const QJsonObject d = changes.data();
    QJsonArray expected;
    // Read after the writes, so it holds the new stock and price. Filtering keeps the catalogue's
    // order for the comparison by position, and the withdrawn product is already gone through
    // is_active = 0.
    for (const QJsonValue& p : catalogueProducts(backend->ownEnterprise, 1))
        if (const qint64 id = p["id"].toInteger(); id == stocked || id == repriced) expected.append(p);
    expectSameProducts(d.value("products").toArray(), expected);
    EXPECT_EQ(d.value("removed_product_ids").toArray(), QJsonArray{withdrawn});
    EXPECT_EQ(d.value("changed_since").toInteger(), version);
    const qint64 next = d.value("catalogue_version").toInteger();
    EXPECT_GT(next, version);
    for (const char* key : {"categories", "shops", "tax_rates"}) EXPECT_TRUE(d.value(key).isArray()) << key;
    // From the version it gave, nothing more.
    const QJsonObject after = read(QString::number(next)).data();
    EXPECT_TRUE(after.value("products").toArray().isEmpty());
    EXPECT_TRUE(after.value("removed_product_ids").toArray().isEmpty());
    for (const char* bad : {"abc", "-1", "1.5", ""}) EXPECT_EQ(read(QString::fromLatin1(bad)).status, 422) << bad;

    // In SQLite (id = ?) is 1 or 0, so the price drops by 1 for the repriced product and by 0 for
    // the withdrawn one. The first bound id serves that comparison, the other two the IN list. The
    // five pieces added to stock remain.
    ASSERT_TRUE(backend->ctx.db.run(QStringLiteral("UPDATE products SET is_active = 1, sale_price = sale_price - (id = ?) WHERE id IN (?, ?)"),
                                    {repriced, repriced, withdrawn}));
}
