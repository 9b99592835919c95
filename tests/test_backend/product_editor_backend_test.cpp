// The test backend's product saves: stock only where the employee may set it,
// a replaced stock that keeps the other shops', children replaced by the list
// sent, pictures through the media store, and the barcode lookup.
#include "test_backend/contract_backend.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {
// Each test gets its own backend and its own shop ids, because gtest builds a fresh fixture object
// per test. Two sessions matter: the owner's, which comes with the backend, and limited, which may
// edit products but is linked to one shop. Comparing what each may save is how the tests separate
// a missing right from a forbidden shop.
class ProductEditorBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        b = std::make_unique<ContractBackend>();
        // A fatal failure in SetUp skips the test body, so no test runs against a backend that did
        // not start.
        ASSERT_TRUE(b->ready) << b->failure.toStdString();
        centre = shopCoded("CTR");
        gare = shopCoded("GAR");
        limited = b->sessionWithRights({"products.view", "products.manage"});
        // The highest employee id is taken to be the one behind the limited session. This has to
        // run right after sessionWithRights: an employee added in between would get the shop link
        // instead.
        const qint64 employee = b->ctx.db.scalar("SELECT MAX(id) FROM employees").toLongLong();
        // Only centre is linked. The refusals for gare and the kept gare stock below depend on
        // that second link being absent.
        b->ctx.db.run("INSERT INTO employee_shops (employee_id, shop_id) VALUES (?, ?)", {employee, centre});
    }
    qint64 shopCoded(const char* code) {
        return b->ctx.db.scalar("SELECT id FROM shops WHERE code = ? AND enterprise_id = ?", {code, b->ownEnterprise}).toLongLong();
    }
    qint64 productCount() {
        return b->ctx.db.scalar("SELECT COUNT(*) FROM products WHERE enterprise_id = ?", {b->ownEnterprise}).toLongLong();
    }
    // The base body for a save. Tests adapt it with QJsonObject::insert, which replaces the value
    // of an existing key, so inserting type "variable" overrides "simple" here.
    QJsonObject product(const QString& name, const QJsonArray& stock) {
        return {{"name", name}, {"type", "simple"}, {"sale_price", 4.0}, {"cost_price", 2.0}, {"stock_mode", "per_shop"},
                {"shop_stocks", stock}};
    }
    // Fetches the product again with its own GET, so a check made on it covers what was stored and
    // not just what a save replied.
    QJsonObject detail(qint64 id, const QString& session) {
        return b->call("GET", "products", QUrlQuery{{"id", QString::number(id)}}, session).data();
    }
    // The shop is a QJsonValue so that a null can be passed as well as an id. A line with a null
    // shop is stock of no single shop, which the warehouse test reads back as global stock.
    static QJsonObject line(const QJsonValue& shop, double qty) { return {{"shop_id", shop}, {"quantity", qty}}; }
    // The shelf lines with stock, shop by shop.
    static QMap<qint64, double> shelves(const QJsonObject& p) {
        // Keyed by shop id, so a second shelf line for the same shop would overwrite the first. A
        // null shop_id reads as 0, so global stock left on a product would appear under key 0 and
        // break an exact comparison.
        QMap<qint64, double> out;
        for (const QJsonValue& v : p.value("stock_by_shop").toArray()) {
            const QJsonObject l = v.toObject();
            // Skipping zeros makes a removed line and a line reported with quantity 0 compare
            // equal: centre 0 and gare 7 give just {gare: 7}.
            if (!l.value("is_warehouse").toBool() && l.value("quantity").toDouble() != 0)
                out.insert(l.value("shop_id").toInteger(), l.value("quantity").toDouble());
        }
        return out;
    }

    std::unique_ptr<ContractBackend> b;
    qint64 centre = 0;
    qint64 gare = 0;
    QString limited;
};
} // namespace

TEST_F(ProductEditorBackendTest, StockIsRefusedForShopsTheEmployeeMayNotSet) {
    const qint64 before = productCount();
    // Each line is sent alone, so each must cause the refusal by itself: first a shop the employee
    // is not linked to, then stock that names no shop.
    for (const QJsonObject& refused : {line(gare, 3), line(QJsonValue::Null, 3)}) {
        const ContractReply r = b->write("POST", "products", product("Refusé", {refused}), limited);
        EXPECT_EQ(r.status, 403);
        EXPECT_EQ(r.json.value("field").toString(), "shop_stocks");
    }
    EXPECT_EQ(productCount(), before); // nothing of a refused save is kept
    // Same session and same kind of body, with only the shop changed. Its success shows that the
    // 403 above came from the shop and not from a missing right to create products.
    const ContractReply made = b->write("POST", "products", product("Accepté", {line(centre, 3)}), limited);
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    EXPECT_EQ(shelves(made.data()), (QMap<qint64, double>{{centre, 3}}));
}

TEST_F(ProductEditorBackendTest, ReplacedStockKeepsTheShopsTheEmployeeCannotSet) {
    // The owner creates the stock, since the limited session could not have set gare's 7.
    const ContractReply made = b->write("POST", "products", product("Partagé", {line(centre, 5), line(gare, 7)}), b->ownOwner);
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    const qint64 id = made.data().value("id").toInteger();
    // The limited employee sets the centre to zero: its line goes, the station keeps 7.
    ContractReply edited = b->write("PUT", "products", {{"id", id}, {"replace_stock", true}, {"shop_stocks", QJsonArray{}}}, limited);
    ASSERT_EQ(edited.status, 200) << edited.json.value("error").toString().toStdString();
    // Read as the owner, so the result does not depend on what the limited session is shown. From
    // centre 5 and gare 7, the empty list clears centre only.
    EXPECT_EQ(shelves(detail(id, b->ownOwner)), (QMap<qint64, double>{{gare, 7}}));
    // A PUT without replace_stock leaves the stock alone.
    edited = b->write("PUT", "products", {{"id", id}, {"shop_stocks", QJsonArray{line(centre, 9)}}}, b->ownOwner);
    ASSERT_EQ(edited.status, 200);
    // The list sent asked for 9 at centre. Had it been applied, the map would also hold centre
    // with 9.
    EXPECT_EQ(shelves(detail(id, b->ownOwner)), (QMap<qint64, double>{{gare, 7}}));
}

TEST_F(ProductEditorBackendTest, ChildrenAreReplacedByTheListsSentAndCodesStayUnique) {
    QJsonObject body = product("Variable", {});
    body.insert("type", "variable");
    body.insert("sku", "VAR-1");
    body.insert("variants", QJsonArray{QJsonObject{{"name", "S"}, {"sale_price", 1.5}, {"stock_quantity", 2}},
                                       QJsonObject{{"name", "M"}, {"sale_price", 2.0}, {"stock_quantity", 3.5}}});
    body.insert("quantity_prices", QJsonArray{QJsonObject{{"min_quantity", 10}, {"max_quantity", QJsonValue::Null}, {"price", 1.2}}});
    const ContractReply made = b->write("POST", "products", body, b->ownOwner);
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    const QJsonObject p = made.data();
    const qint64 id = p.value("id").toInteger();
    ASSERT_EQ(p.value("variants").toArray().size(), 2);
    // Index 1 is "M", so this checks both that the order sent is kept and that a fractional
    // quantity is not rounded.
    EXPECT_EQ(p.value("variants").toArray()[1].toObject().value("stock_quantity").toDouble(), 3.5);
    const qint64 keptId = p.value("variants").toArray()[0].toObject().value("id").toInteger();
    // The kept variant keeps its id; the other goes; the tiers list is emptied.
    const ContractReply edited = b->write(
        "PUT", "products",
        {{"id", id}, {"variants", QJsonArray{QJsonObject{{"id", keptId}, {"name", "S+"}, {"sale_price", 1.7}}}},
         {"quantity_prices", QJsonArray{}}},
        b->ownOwner);
    ASSERT_EQ(edited.status, 200);
    const QJsonArray variants = edited.data().value("variants").toArray();
    ASSERT_EQ(variants.size(), 1);
    EXPECT_EQ(variants[0].toObject().value("id").toInteger(), keptId);
    EXPECT_EQ(variants[0].toObject().value("name").toString(), "S+");
    EXPECT_TRUE(edited.data().value("quantity_prices").toArray().isEmpty());
    // A second product with the same SKU is refused on that field.
    const ContractReply twin = b->write("POST", "products", QJsonObject{{"name", "Jumeau"}, {"sku", "VAR-1"}}, b->ownOwner);
    // The PUT above sent no sku, so this refusal also relies on VAR-1 having survived that edit.
    EXPECT_EQ(twin.status, 422);
    EXPECT_EQ(twin.json.value("field").toString(), "sku");
    EXPECT_TRUE(twin.json.value("error").toString().contains("SKU"));
}

TEST_F(ProductEditorBackendTest, PicturesGoThroughTheMediaStoreAndAreKeptByIds) {
    // The picture is encoded in memory, which gives real PNG bytes without a file beside the test.
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    const QString uri = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    QJsonObject body = product("Photo", {});
    // The same picture is sent twice on purpose: two entries must give two images, even with
    // identical content.
    body.insert("images", QJsonArray{QJsonObject{{"data", uri}}, QJsonObject{{"data", uri}}});
    const ContractReply made = b->write("POST", "products", body, b->ownOwner);
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    const QJsonArray images = made.data().value("images").toArray();
    ASSERT_EQ(images.size(), 2);
    EXPECT_TRUE(images[0].toObject().value("url").toString().startsWith("storage/uploads/e"));
    // The first image sent becomes the primary one.
    EXPECT_EQ(made.data().value("primary_image_url"), images[0].toObject().value("url"));
    const qint64 id = made.data().value("id").toInteger();
    // Keeping the second image rather than the first shows that the choice follows the id and not
    // the position.
    const qint64 second = images[1].toObject().value("id").toInteger();
    const ContractReply kept = b->write("PUT", "products", {{"id", id}, {"keep_image_ids", QJsonArray{second}}}, b->ownOwner);
    ASSERT_EQ(kept.status, 200);
    ASSERT_EQ(kept.data().value("images").toArray().size(), 1);
    EXPECT_EQ(kept.data().value("images").toArray()[0].toObject().value("id").toInteger(), second);
    // Not a picture: refused.
    body.insert("images", QJsonArray{QJsonObject{{"data", "data:image/png;base64,bm90IGFuIGltYWdl"}}});
    // The data is still declared as image/png, so the refusal has to come from its content and not
    // from the declared type.
    EXPECT_EQ(b->write("POST", "products", body, b->ownOwner).status, 422);
}

TEST_F(ProductEditorBackendTest, BarcodeLookupFindsTheEnterprisesProductOrPrefills) {
    const ContractReply known = b->write("POST", "barcode-lookup", {{"raw", "3760001000016"}}, b->ownOwner);
    ASSERT_EQ(known.status, 200);
    EXPECT_EQ(known.json.value("existing_product").toObject().value("name").toString(), "Eau minérale 1,5 L");
    // The other enterprise does not see the demo enterprise's product.
    EXPECT_FALSE(b->write("POST", "barcode-lookup", {{"raw", "3760001000016"}}, b->otherOwner).json.contains("existing_product"));
    const ContractReply prefill = b->write("POST", "barcode-lookup", {{"raw", "5449000000996"}}, b->ownOwner);
    EXPECT_EQ(prefill.json.value("prefill").toObject().value("name").toString(), "Soda cola 33 cl");
    EXPECT_FALSE(prefill.json.value("fields_found").toArray().isEmpty());
    const ContractReply unknown = b->write("POST", "barcode-lookup", {{"raw", "0000"}}, b->ownOwner);
    // An unknown code still gets a prefill, holding nothing but the code itself. The empty
    // fields_found is what tells this case from a real match.
    EXPECT_EQ(unknown.json.value("prefill").toObject(), (QJsonObject{{"barcode", "0000"}}));
    EXPECT_TRUE(unknown.json.value("fields_found").toArray().isEmpty());
    EXPECT_EQ(b->write("POST", "generate-barcode", {{"value", "SKU-1"}}, b->ownOwner).json.value("value").toString(), "SKU-1");
    EXPECT_EQ(b->write("POST", "generate-barcode", {{"value", "SKU-1"}}, b->sessionWithRights({"products.view"})).status, 403);
}

TEST_F(ProductEditorBackendTest, DeletingNeedsItsOwnRightAndANewProductInheritsNothing) {
    // The product is given a variant and a price tier so that deleting it has child rows to leave
    // behind.
    QJsonObject body = product("Éphémère", {});
    body.insert("type", "variable");
    body.insert("variants", QJsonArray{QJsonObject{{"name", "Unique"}}});
    body.insert("quantity_prices", QJsonArray{QJsonObject{{"min_quantity", 5}, {"price", 1.0}}});
    const ContractReply made = b->write("POST", "products", body, b->ownOwner);
    ASSERT_EQ(made.status, 200);
    const qint64 id = made.data().value("id").toInteger();
    const QUrlQuery byId{{"id", QString::number(id)}};
    // The refused attempt comes first: the owner's delete on the next line can only succeed if the
    // product is still there.
    EXPECT_EQ(b->call("DELETE", "products", byId, limited).status, 403); // may edit, may not delete
    EXPECT_EQ(b->call("DELETE", "products", byId, b->ownOwner).status, 200);
    // The store may give the next product the same id: it starts without the old one's rows.
    const ContractReply next = b->write("POST", "products", product("Suivant", {}), b->ownOwner);
    ASSERT_EQ(next.status, 200);
    const QJsonObject p = next.data();
    EXPECT_EQ(p.value("type").toString(), "simple");
    EXPECT_TRUE(p.value("variants").toArray().isEmpty());
    EXPECT_TRUE(p.value("quantity_prices").toArray().isEmpty());
    // Counted in the table itself, because a reply for a simple product could show no variants
    // while old rows remained.
    EXPECT_EQ(b->ctx.db.scalar("SELECT COUNT(*) FROM product_variants WHERE product_id = ?", {p.value("id").toInteger()}).toInt(), 0);
}

// The editor's warehouse and global stock is the stock the stock and logistics
// routes show: one store, not a copy of its own.
TEST_F(ProductEditorBackendTest, WarehouseStockSetInTheEditorIsTheStockRoutesStock) {
    const qint64 reserve =
        b->ctx.db.scalar("SELECT id FROM warehouses WHERE code = 'RES-CTR' AND enterprise_id = ?", {b->ownEnterprise}).toLongLong();
    ASSERT_GT(reserve, 0);
    // Reads the quantity through the warehouses route, not the products route. Starting at -1
    // keeps a missing line distinct from a line with quantity 0.
    const auto inReserve = [&](qint64 id) {
        const QJsonObject w = b->call("GET", "warehouses", QUrlQuery{{"id", QString::number(reserve)}}, b->ownOwner).data();
        double qty = -1;
        for (const QJsonValue& v : w.value("stock_lines").toArray())
            if (v.toObject().value("product_id").toInteger() == id) qty = v.toObject().value("quantity").toDouble();
        return qty; // -1: no line for the product
    };
    // The search by name narrows the list and the id then picks the product. Unlike inReserve, it
    // gives 0 both for a missing global line and for an empty one.
    const auto globalOf = [&](qint64 id) {
        const QJsonObject s = b->call("GET", "stock", QUrlQuery{{"q", "Entreposé"}}, b->ownOwner).data();
        for (const QJsonValue& item : s.value("items").toArray()) {
            if (item.toObject().value("product_id").toInteger() != id) continue;
            for (const QJsonValue& l : item.toObject().value("stock_by_shop").toArray())
                if (l.toObject().value("is_global").toBool()) return l.toObject().value("quantity").toDouble();
        }
        return 0.0;
    };
    const QJsonObject placed{{"shop_id", centre}, {"warehouse_id", reserve}, {"quantity", 4}};
    const ContractReply made =
        b->write("POST", "products", product("Entreposé", {line(centre, 10), placed, line(QJsonValue::Null, 6)}), b->ownOwner);
    ASSERT_EQ(made.status, 200) << made.json.value("error").toString().toStdString();
    const qint64 id = made.data().value("id").toInteger();
    // Three lines went in: 10 on centre's shelves, 4 in the warehouse and 6 for no shop. Each must
    // land in its own place, so the warehouse shows 4 and not 14.
    EXPECT_EQ(inReserve(id), 4);
    EXPECT_EQ(globalOf(id), 6);

    // A replaced stock changes the same row, and the editor reads back what the stock pages show.
    QJsonObject moved = placed;
    // Works on a copy, replacing 4 with 9 while placed stays as it was.
    moved.insert("quantity", 9);
    const ContractReply edited =
        b->write("PUT", "products", {{"id", id}, {"replace_stock", true}, {"shop_stocks", QJsonArray{line(centre, 10), moved}}}, b->ownOwner);
    ASSERT_EQ(edited.status, 200) << edited.json.value("error").toString().toStdString();
    // The new quantity replaces the old one: 9, where adding would give 13.
    EXPECT_EQ(inReserve(id), 9);
    // The second list has no line with a null shop, so replacing the stock takes the global 6 down
    // to 0.
    EXPECT_EQ(globalOf(id), 0);
    double shown = -1;
    for (const QJsonValue& v : detail(id, b->ownOwner).value("stock_by_shop").toArray())
        if (v.toObject().value("warehouse_id").toInteger() == reserve) shown = v.toObject().value("quantity").toDouble();
    EXPECT_EQ(shown, 9);
}

namespace {
// Qt's message handler is a plain function and cannot capture a local list, so the test hands its
// list over through this pointer. While it is null, messages are dropped.
QStringList* productEditorSqlWarnings = nullptr;
void productEditorCatchWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (productEditorSqlWarnings && type == QtWarningMsg) productEditorSqlWarnings->append(text);
}
} // namespace

// The routes are registered before the store opens: the editor's tables are
// made with the schema, not by statements sent to a closed store.
TEST(ProductEditorSchemaTest, RegisteringTheRoutesSendsNoStatementToTheClosedStore) {
    QStringList warnings;
    productEditorSqlWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(productEditorCatchWarnings);
    {
        // The inner scope destroys the context while the handler is still installed, so warnings
        // raised by its destruction are collected too.
        BackendContext closed;
        registerAllRoutes(closed);
    }
    // The handler is put back before the pointer is cleared and before the list goes out of scope,
    // so nothing can append to a dead list. The backend opened below logs normally again.
    qInstallMessageHandler(previous);
    productEditorSqlWarnings = nullptr;
    // Comparing the filtered list with an empty one, rather than checking a flag, lets a failure
    // print the offending messages.
    EXPECT_EQ(warnings.filter(QStringLiteral("database not open")), QStringList{});
    EXPECT_EQ(warnings.filter(QStringLiteral("SQL prepare failed")), QStringList{});

    ContractBackend opened;
    ASSERT_TRUE(opened.ready) << opened.failure.toStdString();
    for (const char* table : {"product_details", "product_variants", "product_bundle_items", "product_quantity_prices", "product_images"})
        EXPECT_FALSE(opened.ctx.db.columnsOf(QString::fromLatin1(table)).isEmpty()) << table;
    EXPECT_EQ(opened.call("GET", QStringLiteral("products"), QUrlQuery{{"page", "1"}}, opened.ownOwner).status, 200);
}
