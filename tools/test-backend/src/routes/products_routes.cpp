// The product editor's side of the catalogue: saving a product with its
// type, variants, bundle items, quantity prices, lots, pictures and stock by
// shop and warehouse; the editor's filter options (units, suppliers,
// warehouses); the barcode lookup and the generated codes. The product row
// itself is written by the catalogue's products resource, so its columns are
// checked in one place.
#include "backend_context.h"
#include "catalogue_rows.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "media_store.h"
#include "resource_engine.h"
#include "checked_number.h"
#include "tenant_scope.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// These statements run from two places, editorTablesReady for the demo data and the area schema
// filled by registerProductEditorRoutes, so each must bear being run again. IF NOT EXISTS gives
// that, but it also means a column added here does not reach a table that already exists. In
// product_details every NOT NULL column besides the two ids needs a default, because
// editorSaveChildren first inserts a row with the product id alone.
const char* const kEditorSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS product_details (
        product_id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, type TEXT NOT NULL DEFAULT 'simple',
        short_description TEXT, subcategory_id INTEGER, supplier_id INTEGER, unit_id INTEGER, tax_rate_id INTEGER,
        min_sale_price REAL, wholesale_price REAL, alert_stock INTEGER NOT NULL DEFAULT 1,
        track_stock INTEGER NOT NULL DEFAULT 1, track_lot INTEGER NOT NULL DEFAULT 0,
        expiry_alert_days INTEGER NOT NULL DEFAULT 30, qr_code TEXT, barcode_image_url TEXT, stock_mode TEXT,
        sort_order INTEGER NOT NULL DEFAULT 0, notes TEXT))",
    R"(CREATE TABLE IF NOT EXISTS product_variants (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, product_id INTEGER NOT NULL, name TEXT NOT NULL,
        sku TEXT, barcode TEXT, sale_price REAL NOT NULL DEFAULT 0, cost_price REAL NOT NULL DEFAULT 0,
        stock_quantity REAL NOT NULL DEFAULT 0, attributes_label TEXT))",
    R"(CREATE TABLE IF NOT EXISTS product_bundle_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
        component_id INTEGER NOT NULL, quantity REAL NOT NULL DEFAULT 1))",
    R"(CREATE TABLE IF NOT EXISTS product_quantity_prices (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
        min_quantity INTEGER NOT NULL DEFAULT 1, max_quantity INTEGER, price REAL NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS product_images (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, product_id INTEGER NOT NULL, url TEXT NOT NULL,
        alt_text TEXT, position INTEGER NOT NULL DEFAULT 0))",
    // A page of products reads its variants by product, not over every variant.
    "CREATE INDEX IF NOT EXISTS idx_product_variants_product ON product_variants(product_id, id)",
};

// The side tables of a product, emptied when the product goes. Warehouse and
// global stock live in the stock routes' tables (stock_store.h), shared with
// the stock and logistics screens.
const char* const kEditorChildTables[] = {"product_details", "product_variants", "product_bundle_items",
                                          "product_quantity_prices", "warehouse_stock",
                                          "enterprise_stock", "product_images"};

// editorSaveChildren compares the sent type with this list exactly, case included: "bundle"
// passes, "Bundle" is answered with 422.
const QStringList kEditorTypes = {"simple", "variable", "weighed", "dimension", "bundle", "service"};

// Units offered to every enterprise; "type" tells decimal units apart.
QJsonArray editorUnits() {
    // Builds one unit in the shape sent to the client as it is; editorAugment takes the symbol and
    // type of a product's unit from the same objects.
    auto unit = [](int id, const char* name, const char* symbol, const char* type) {
        return QJsonObject{{"id", id}, {"name", name}, {"symbol", symbol}, {"type", type}};
    };
    // The ids must run from 1 without a gap, because editorSaveChildren accepts a unit_id from 1
    // up to the size of this list. With five units, 5 is accepted and 6 refused; a sixth unit must
    // therefore take id 6.
    return {unit(1, "Pièce", "u", "unit"), unit(2, "Kilogramme", "kg", "kilo"), unit(3, "Gramme", "g", "gram"),
            unit(4, "Litre", "L", "litre"), unit(5, "Mètre", "m", "meter")};
}

// Runs the statements in the order of the array and stops at the first that fails. The order
// counts: the index on product_variants comes after the table it is built on.
bool editorTablesReady(Database& db) {
    for (const char* statement : kEditorSchema)
        if (!db.run(QString::fromUtf8(statement))) return false;
    return true;
}

// Sets the quantity of the one stock row the editor owns in a shared stock
// table (no unique key there): the first matching row is updated, extras dropped.
void editorSetPlacedStock(TenantScope& scope, const char* table, const char* where, const QVariantList& binds,
                          QVariantMap values, double quantity) {
    // The table name and the condition become part of the SQL text, so callers pass literals, and
    // values from a request go through binds.
    const QString name = QString::fromLatin1(table);
    // Ordering by id makes the oldest row the one that is kept. With rows 4, 9 and 12 holding 3, 5
    // and 2, setting 10 leaves row 4 at 10 and deletes the others; the reading side sums the rows
    // and would otherwise show 17.
    const QJsonArray found = scope.select(name, QString::fromLatin1(where), binds, "id", "ORDER BY id");
    if (found.isEmpty()) {
        // The values given by the caller hold the key columns of a new row and must agree with the
        // condition, or the next save would not find the row and would add another.
        values.insert("quantity", quantity);
        scope.insert(name, values);
        return;
    }
    scope.update(name, found.first().toObject().value("id").toInteger(), {{"quantity", quantity}});
    for (qsizetype i = 1; i < found.size(); ++i)
        scope.run(QStringLiteral("DELETE FROM %1 WHERE id = ? AND enterprise_id = {tenant}").arg(name),
                  {found.at(i).toObject().value("id").toInteger()});
}

// Asks SQLite's own list of tables. Suppliers and other referenced tables are not made by this
// editor, so a query on one is preceded by this test where the table may be absent.
bool editorTableExists(Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                     {QString::fromLatin1(table)})
               .toInt() > 0;
}

// Turns a reference sent by the client into an id or nothing. Null, a missing key, zero and
// negative numbers all give nothing, so a supplier_id of 0 clears the supplier just as null does.
std::optional<qint64> editorOptionalId(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    const qint64 id = wire::integer(v);
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// An invalid QVariant stands for NULL in the bound values, which is how a cleared reference is
// written to its column.
QVariant editorNullable(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

// A refusal on its way to the client. Functions return it in an optional where empty means
// success; editorSave turns it into the reply and sends the field name, when there is one, so the
// form can point at the input.
struct EditorFailure {
    int status = 422;
    QString error;
    QString field;
};

// Who may set the stock of a shop: an employee with "stock.manage" for every
// shop of the enterprise (and stock held without a shop), any other for the
// shops assigned to them.
struct EditorStockRights {
    bool all = false;
    QList<qint64> shops;
    // Stock without a shop passes only with the right over all shops. For an employee with shops 3
    // and 5 and no such right, shop 5 is allowed, shop 7 is not, and neither is a line without a
    // shop.
    bool may(std::optional<qint64> shop) const { return all || (shop && shops.contains(*shop)); }
};

// The list of shops is filled even when the employee may set every shop, because the initial stock
// and new lots go to its first entry.
EditorStockRights editorStockRights(TenantScope& scope, const Identity& who) {
    EditorStockRights r;
    r.all = who.can(QStringLiteral("stock.manage"));
    r.shops = scope.allowedShops();
    return r;
}

// ---------------------------------------------------------------- reading

QJsonObject editorDetails(TenantScope& scope, qint64 productId) {
    // The product id is the table's primary key, so there is at most one row. An empty object
    // means that the product has no details yet; editorAugment then leaves the catalogue's keys
    // alone, and editorSaveChildren creates the row.
    const QJsonArray rows = scope.select(QStringLiteral("product_details"), QStringLiteral("product_id = ?"), {productId});
    return rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
}

// The editor's keys of one product, added to what the catalogue sends.
void editorAugment(BackendContext& ctx, TenantScope& scope, QJsonObject& p) {
    const qint64 id = p.value("id").toInteger();
    const QJsonObject d = editorDetails(scope, id);
    // Without a details row none of these keys is set, so whatever the catalogue sent for them
    // stands.
    if (!d.isEmpty()) {
        const QString type = d.value("type").toString();
        p.insert("type", type);
        p.insert("product_type", type);
        for (const char* key : {"short_description", "subcategory_id", "supplier_id", "unit_id", "tax_rate_id",
                                "min_sale_price", "wholesale_price", "qr_code", "barcode_image_url", "stock_mode"})
            p.insert(QLatin1String(key), d.value(QLatin1String(key)));
        // SQLite holds these flags as 0 or 1; the client gets true or false, and the save turns
        // them back through wire::flag.
        for (const char* key : {"alert_stock", "track_stock", "track_lot"})
            p.insert(QLatin1String(key), d.value(QLatin1String(key)).toInteger() == 1);
        p.insert("expiry_alert_days", d.value("expiry_alert_days").toInteger());
        p.insert("sort_order", d.value("sort_order").toInteger());
        // The notes column travels as metadata.notes, the same place editorSaveChildren reads it
        // from, so a product read and sent back keeps its notes.
        if (!d.value("notes").toString().isEmpty()) p.insert("metadata", QJsonObject{{"notes", d.value("notes")}});
        // A NULL unit_id reads as 0, which no unit has, so such a product simply gets no symbol
        // and no unit type.
        for (const QJsonValue& u : editorUnits())
            if (u.toObject().value("id").toInteger() == d.value("unit_id").toInteger()) {
                p.insert("unit_symbol", u.toObject().value("symbol"));
                p.insert("unit_type", u.toObject().value("type"));
            }
    }
    // The unit text of the product row is a separate value from unit_id in the details; both are
    // sent.
    const auto unit = scope.find(QStringLiteral("products"), id, QStringLiteral("unit"));
    if (unit) p.insert("unit", unit->value("unit"));

    QJsonArray variants;
    for (const QJsonValue& v : scope.select("product_variants", "product_id = ?", {id}, "*", "ORDER BY id")) {
        // The columns that tie the variant to its enterprise and product are taken out; its own id
        // stays, since the client must send it back for the variant to be updated rather than
        // added again.
        QJsonObject o = v.toObject();
        o.remove("enterprise_id");
        o.remove("product_id");
        // take() reads the label and removes the column in one step, so the client sees only
        // attributes.label, the form in which the save expects it.
        const QString label = o.take("attributes_label").toString();
        if (!label.isEmpty()) o.insert("attributes", QJsonObject{{"label", label}});
        variants.append(o);
    }
    p.insert("variants", variants);
    QJsonArray tiers;
    // Tiers come in rising order of quantity, with the id to settle equal minimums, so the list
    // keeps the same order from one read to the next.
    for (const QJsonValue& v : scope.select("product_quantity_prices", "product_id = ?", {id},
                                            "id, min_quantity, max_quantity, price", "ORDER BY min_quantity, id"))
        tiers.append(v);
    p.insert("quantity_prices", tiers);
    // The component's id is sent as product_id, the key the save reads. The inner join leaves out
    // an item whose component no longer exists or belongs to another enterprise.
    p.insert("bundle_items",
             scope.rows(QStringLiteral("SELECT b.id, b.component_id AS product_id, b.quantity, c.name AS product_name, "
                                       "c.sku AS product_sku FROM product_bundle_items b JOIN products c ON c.id = "
                                       "b.component_id AND c.enterprise_id = {tenant} WHERE b.product_id = ? AND "
                                       "b.enterprise_id = {tenant} ORDER BY b.id"),
                        {id}));
    // Lots come with the earliest expiry first. The dates are saved as ISO text, year first, so
    // sorting the text sorts the dates.
    p.insert("lots", scope.select("product_lots", "product_id = ?", {id}, "id, lot_number, expiry_date, quantity, shop_id",
                                  "ORDER BY expiry_date, id"));
    QJsonArray images;
    for (const QJsonValue& v : scope.select("product_images", "product_id = ?", {id}, "id, url, alt_text", "ORDER BY position, id"))
        images.append(v);
    // Only a product with rows in product_images has these keys replaced; for any other the
    // picture keys sent by the catalogue stay as they are.
    if (!images.isEmpty()) {
        p.insert("images", images);
        p.insert("primary_image_url", images.first().toObject().value("url"));
    }

    // Stock lines: the shops' (as the catalogue sends them), the warehouses', and the one without shop.
    QJsonArray lines = p.value("stock_by_shop").toArray();
    // Only rows without a bin are counted, the same ones the save replaces. Several rows of one
    // warehouse are added up into a single line: 4 and 6 in warehouse 2 give one line of 10.
    for (const QJsonValue& v : scope.rows(QStringLiteral(
                                              "SELECT w.shop_id, ws.warehouse_id, w.name AS warehouse_name, SUM(ws.quantity) AS quantity "
                                              "FROM warehouse_stock ws JOIN warehouses w ON w.id = ws.warehouse_id "
                                              "AND w.enterprise_id = {tenant} WHERE ws.product_id = ? AND ws.bin_id IS NULL AND "
                                              "ws.enterprise_id = {tenant} GROUP BY ws.warehouse_id ORDER BY ws.warehouse_id"),
                                          {id})) {
        QJsonObject o = v.toObject();
        o.insert("is_warehouse", true);
        lines.append(o);
    }
    // The GROUP BY is needed although only one product is read: without it SUM returns one row
    // holding NULL even when nothing matches, and every product would seem to have stock without a
    // shop.
    const auto global = scope.select("enterprise_stock", "product_id = ?", {id}, "SUM(quantity) AS quantity", "GROUP BY product_id");
    if (!global.isEmpty()) lines.append(QJsonObject{{"shop_id", QJsonValue::Null}, {"quantity", global.first().toObject().value("quantity")}});
    p.insert("stock_by_shop", lines);
    // The scope is global only when the line without a shop stands alone. One shop line beside it
    // makes two, and stock_scope is not set.
    if (!global.isEmpty() && p.value("stock_by_shop").toArray().size() == 1) p.insert("stock_scope", "global");
    Q_UNUSED(ctx);
}

// Reads the product again from the database, so the answer to a save shows what was stored, not
// what was sent. It gives an empty object if the product is not found within the enterprise.
QJsonObject editorDetail(BackendContext& ctx, TenantScope& scope, qint64 id) {
    auto row = scope.rows(productSelect() + QStringLiteral(" WHERE p.id = ? AND p.enterprise_id = {tenant}"), {id});
    if (row.isEmpty()) return {};
    QJsonObject p = productWithStock(ctx, row.first().toObject(), 0);
    editorAugment(ctx, scope, p);
    return p;
}

// ---------------------------------------------------------------- writing

std::optional<EditorFailure> editorNumber(const QJsonObject& o, const char* key, double* out, const QString& field,
                                          bool allowNegative = false) {
    // A number that cannot be read and, unless allowed, a negative one give a failure naming the
    // field, and the target is written only on success. Callers return the failure at once, so no
    // half-read value is stored.
    const auto v = wire::checkedNumber(o.value(QLatin1String(key)), 0);
    if (!v || (!allowNegative && *v < 0)) return EditorFailure{422, QStringLiteral("Valeur invalide : ") + field, field};
    *out = *v;
    return std::nullopt;
}

std::optional<EditorFailure> editorSaveChildren(BackendContext& ctx, TenantScope& scope, const Identity& who,
                                                qint64 id, const QJsonObject& body, bool creating) {
    // The checks and writes of this function alternate, so a failure may come after several tables
    // have changed. It must run inside the transaction opened by editorSave, which does not commit
    // when a failure is returned. On an update, a key missing from the body leaves its part of the
    // product as it was.
    Database& db = scope.database();
    // A new row may take the id of a deleted one: nothing of that one may stay attached.
    if (creating)
        for (const char* table : kEditorChildTables)
            scope.run(QStringLiteral("DELETE FROM %1 WHERE product_id = ? AND enterprise_id = {tenant}").arg(QLatin1String(table)), {id});
    // ---- uniqueness of the codes
    for (const char* key : {"sku", "barcode"}) {
        // Products without a code are common, so an empty code is not compared; otherwise the
        // second product without a barcode would be refused.
        const QString value = wire::text(body.value(QLatin1String(key))).trimmed();
        if (value.isEmpty()) continue;
        // The product row is already written when this runs, so its own id must be left out of the
        // count or each code would clash with itself. The column name comes from the fixed list
        // above, not from the request.
        if (scope.count(QStringLiteral("products"), QStringLiteral("%1 = ? AND id <> ?").arg(QLatin1String(key)), {value, id}) > 0)
            return EditorFailure{422,
                                 QLatin1String(key) == QLatin1String("sku")
                                     ? QStringLiteral("Ce SKU est déjà utilisé par un autre produit")
                                     : QStringLiteral("Ce code-barres est déjà utilisé par un autre produit"),
                                 QLatin1String(key)};
    }
    // ---- details: only the keys sent
    const bool anyDetail = [&] {
        // An update touches product_details only if one of these keys is present. A new key
        // handled below has to be added here too, or a request carrying only that key would change
        // nothing.
        for (const char* k : {"type", "short_description", "subcategory_id", "supplier_id", "unit_id", "tax_rate_id",
                              "min_sale_price", "wholesale_price", "alert_stock", "track_stock", "track_lot",
                              "expiry_alert_days", "qr_code", "barcode_image_url", "stock_mode", "sort_order", "metadata"})
            if (body.contains(QLatin1String(k))) return true;
        return false;
    }();
    // A new product gets its details row even when the body says nothing of them; the column
    // defaults then make it a simple product with stock tracking on.
    if (creating || anyDetail) {
        // A product made outside the editor may have no details row. It is inserted first, because
        // the UPDATE below would otherwise match nothing.
        if (editorDetails(scope, id).isEmpty() &&
            scope.insert(QStringLiteral("product_details"), {{"product_id", id}}) < 0)
            return EditorFailure{500, QStringLiteral("Enregistrement impossible"), {}};
        QVariantMap values;
        if (body.contains("type")) {
            const QString type = wire::text(body.value("type"));
            if (!kEditorTypes.contains(type)) return EditorFailure{422, QStringLiteral("Type de produit inconnu"), "type"};
            values.insert("type", type);
        }
        if (body.contains("short_description")) {
            const QString t = wire::text(body.value("short_description"));
            // The length is counted in QString units of 16 bits, so a character outside the basic
            // plane, such as most emoji, counts as two.
            if (t.size() > 500) return EditorFailure{422, QStringLiteral("Description courte trop longue"), "short_description"};
            values.insert("short_description", t.isEmpty() ? QVariant() : QVariant(t));
        }
        // Each pair is a column of product_details, which is also the request key, and the table
        // its id must be found in.
        const QList<QPair<const char*, const char*>> refs = {{"subcategory_id", "categories"}, {"tax_rate_id", "tax_rates"},
                                                              {"supplier_id", "suppliers"}};
        for (const auto& [key, table] : refs) {
            if (!body.contains(QLatin1String(key))) continue;
            const auto ref = editorOptionalId(body.value(QLatin1String(key)));
            // The order of the tests matters: no reference is accepted as a clearing, then the
            // table must exist before it is queried, then the row must belong to this enterprise.
            // An id is thus refused, not stored, while its table is absent.
            const bool known = !ref || (editorTableExists(db, table) && scope.owns(QLatin1String(table), *ref));
            if (!known) return EditorFailure{422, QStringLiteral("Référence inconnue : ") + QLatin1String(key), QLatin1String(key)};
            values.insert(QLatin1String(key), editorNullable(ref));
        }
        if (body.contains("unit_id")) {
            const auto unit = editorOptionalId(body.value("unit_id"));
            // Relies on the unit ids running without a gap from 1; see editorUnits. No unit at all
            // is accepted and clears the column.
            if (unit && (*unit < 1 || *unit > editorUnits().size())) return EditorFailure{422, QStringLiteral("Unité inconnue"), "unit_id"};
            values.insert("unit_id", editorNullable(unit));
        }
        for (const char* key : {"min_sale_price", "wholesale_price"}) {
            if (!body.contains(QLatin1String(key))) continue;
            const QJsonValue v = body.value(QLatin1String(key));
            // Null and 0 are kept apart: null clears the price, 0 is stored as a price of zero.
            // The test must come before editorNumber, which yields a plain number.
            if (v.isNull()) {
                values.insert(QLatin1String(key), QVariant());
                continue;
            }
            double n = 0;
            if (auto f = editorNumber(body, key, &n, QLatin1String(key))) return f;
            values.insert(QLatin1String(key), n);
        }
        for (const char* key : {"alert_stock", "track_stock", "track_lot"})
            if (body.contains(QLatin1String(key))) values.insert(QLatin1String(key), wire::flag(body.value(QLatin1String(key))) ? 1 : 0);
        // Days of warning before an expiry: up to ten years; a place in a list: up to a million.
        const struct { const char* key; qint64 max; } counts[] = {{"expiry_alert_days", 3650}, {"sort_order", 1000000}};
        for (const auto& [key, max] : counts) {
            if (!body.contains(QLatin1String(key))) continue;
            // Both ends are included: 3650 days pass, 3651 and -1 are refused. The message repeats
            // the limit, so changing the table of limits changes the text too.
            const auto n = wire::readInteger(body.value(QLatin1String(key)), 0, max);
            if (!n) return EditorFailure{422, QStringLiteral("Valeur invalide : %1 (nombre entier de 0 à %2)").arg(QLatin1String(key)).arg(max),
                                         QLatin1String(key)};
            values.insert(QLatin1String(key), *n);
        }
        for (const char* key : {"qr_code", "barcode_image_url", "stock_mode"})
            if (body.contains(QLatin1String(key))) {
                const QString t = wire::text(body.value(QLatin1String(key))).trimmed();
                if (t.size() > 2000) return EditorFailure{422, QStringLiteral("Valeur trop longue"), QLatin1String(key)};
                values.insert(QLatin1String(key), t.isEmpty() ? QVariant() : QVariant(t));
            }
        // Notes beyond 4000 characters are cut without an error, whereas a short description that
        // is too long is refused.
        if (body.contains("metadata"))
            values.insert("notes", wire::text(body.value("metadata").toObject().value("notes")).left(4000));
        // With no values there would be no column after SET and the statement would be invalid;
        // that is the case for a new product sent without any detail key.
        if (!values.isEmpty() &&
            !scope.run(QStringLiteral("UPDATE product_details SET ") +
                           [&] {
                               // The column names are the literals put in the map above, never
                               // text of the request. For type and unit_id this gives "type = ?,
                               // unit_id = ?".
                               QStringList sets;
                               for (auto it = values.begin(); it != values.end(); ++it) sets << it.key() + QStringLiteral(" = ?");
                               return sets.join(QStringLiteral(", "));
                           }() +
                           QStringLiteral(" WHERE product_id = ? AND enterprise_id = {tenant}"),
                       [&] {
                           // QVariantMap keeps its keys sorted, and values() follows that same
                           // order, so each bound value meets its own column. The product id is
                           // added last because its placeholder, in the WHERE, is the last one.
                           QVariantList binds = values.values();
                           binds << id;
                           return binds;
                       }()))
            return EditorFailure{500, QStringLiteral("Enregistrement impossible"), {}};
    }

    // ---- variants, bundle items, tiers: a sent list replaces the stored one
    if (body.contains("variants")) {
        // Ids of the variants that must survive: those updated and those just inserted. The sweep
        // after the loop removes the others.
        QList<qint64> kept;
        for (const QJsonValue& v : body.value("variants").toArray()) {
            const QJsonObject o = v.toObject();
            const QString name = wire::text(o.value("name")).trimmed();
            // One bad variant refuses the whole save, not only its own line; the same goes for the
            // other lists below.
            if (name.isEmpty() || name.size() > 120) return EditorFailure{422, QStringLiteral("Nom de variante invalide"), "variants"};
            double sale = 0, cost = 0, qty = 0;
            if (auto f = editorNumber(o, "sale_price", &sale, "variants")) return f;
            if (auto f = editorNumber(o, "cost_price", &cost, "variants")) return f;
            if (auto f = editorNumber(o, "stock_quantity", &qty, "variants")) return f;
            QVariantMap values{{"product_id", id},
                               {"name", name},
                               {"sku", wire::text(o.value("sku"))},
                               {"barcode", wire::text(o.value("barcode"))},
                               {"sale_price", sale},
                               {"cost_price", cost},
                               {"stock_quantity", qty},
                               {"attributes_label", wire::text(o.value("attributes").toObject().value("label"))}};
            const qint64 vid = wire::integer(o.value("id"));
            // A sent id counts only if the variant is already one of this product. If product 12
            // sends id 40, which belongs to product 9, variant 40 is left alone and a new one is
            // added to product 12. Updating in place lets a variant keep its id from save to save.
            if (vid > 0 && scope.count("product_variants", "id = ? AND product_id = ?", {vid, id}) > 0) {
                scope.update("product_variants", vid, values);
                kept << vid;
            } else {
                // The new id must be remembered as well, or the sweep below would delete the
                // variant that was just added.
                kept << scope.insert("product_variants", values);
            }
        }
        // With 1, 2 and 3 stored, and 2 plus a new variant sent that gets id 4, the kept ids are 2
        // and 4, so 1 and 3 are removed. An empty list removes every variant.
        for (const QJsonValue& v : scope.select("product_variants", "product_id = ?", {id}, "id"))
            if (!kept.contains(v.toObject().value("id").toInteger())) scope.remove("product_variants", v.toObject().value("id").toInteger());
    }
    if (body.contains("bundle_items")) {
        // Bundle items are deleted and written anew, unlike variants, so their ids change with
        // each save and should not be held on to elsewhere.
        scope.run(QStringLiteral("DELETE FROM product_bundle_items WHERE product_id = ? AND enterprise_id = {tenant}"), {id});
        for (const QJsonValue& v : body.value("bundle_items").toArray()) {
            const QJsonObject o = v.toObject();
            const qint64 component = wire::integer(o.value("product_id"));
            // A product cannot be a component of itself, and a component must be a product of the
            // same enterprise.
            if (component == id || !scope.owns("products", component))
                return EditorFailure{422, QStringLiteral("Produit du pack inconnu"), "bundle_items"};
            double qty = 1;
            if (auto f = editorNumber(o, "quantity", &qty, "bundle_items")) return f;
            scope.insert("product_bundle_items", {{"product_id", id}, {"component_id", component}, {"quantity", qty}});
        }
    }
    if (body.contains("quantity_prices")) {
        scope.run(QStringLiteral("DELETE FROM product_quantity_prices WHERE product_id = ? AND enterprise_id = {tenant}"), {id});
        for (const QJsonValue& v : body.value("quantity_prices").toArray()) {
            const QJsonObject o = v.toObject();
            double price = 0;
            if (auto f = editorNumber(o, "price", &price, "quantity_prices")) return f;
            const qint64 min = wire::integer(o.value("min_quantity"), 1);
            const QJsonValue maxValue = o.value("max_quantity");
            // A missing or null maximum is stored as NULL and leaves the tier open at the top.
            const QVariant max = maxValue.isNull() || maxValue.isUndefined() ? QVariant() : QVariant(wire::integer(maxValue));
            // A tier of exactly one quantity is allowed: 10 to 10 passes, 10 to 5 does not. The
            // comparison is skipped when there is no maximum.
            if (min < 1 || (max.isValid() && max.toLongLong() < min))
                return EditorFailure{422, QStringLiteral("Palier de quantité invalide"), "quantity_prices"};
            scope.insert("product_quantity_prices", {{"product_id", id}, {"min_quantity", min}, {"max_quantity", max}, {"price", price}});
        }
    }

    // ---- stock
    const EditorStockRights rights = editorStockRights(scope, who);
    const QJsonArray lines = body.value("shop_stocks").toArray();
    // An update leaves stock alone unless it asks for the replacement; shop_stocks sent without
    // replace_stock is not even parsed. With the flag and an empty list, the stock this employee
    // may set is cleared.
    const bool replace = !creating && wire::flag(body.value("replace_stock"));
    if (creating || replace) {
        // Where a line is stored depends on which ids it has: with a warehouse in warehouse_stock,
        // with only a shop in product_stock, with neither in enterprise_stock.
        struct Line { std::optional<qint64> shop; std::optional<qint64> warehouse; double qty; };
        // Every line is checked before any stock is deleted or written, so the steps below work on
        // lines already known to be allowed.
        QList<Line> parsed;
        for (const QJsonValue& v : lines) {
            const QJsonObject o = v.toObject();
            Line l{editorOptionalId(o.value("shop_id")), editorOptionalId(o.value("warehouse_id")), 0};
            if (auto f = editorNumber(o, "quantity", &l.qty, "shop_stocks")) return f;
            if (l.shop && !scope.owns("shops", *l.shop)) return EditorFailure{422, QStringLiteral("Boutique inconnue"), "shop_stocks"};
            // This applies to a warehouse line as well, through the shop it names. An employee
            // without the right over all shops must therefore name a shop on every line.
            if (!rights.may(l.shop))
                return EditorFailure{403, l.shop ? QStringLiteral("Vous ne pouvez pas renseigner le stock de cette boutique")
                                                 : QStringLiteral("Vous ne pouvez pas renseigner un stock sans boutique"),
                                     "shop_stocks"};
            if (l.warehouse) {
                const auto w = scope.find("warehouses", *l.warehouse, "shop_id");
                if (!w) return EditorFailure{422, QStringLiteral("Entrepôt inconnu"), "shop_stocks"};
                // A warehouse held without a shop reads as 0 here and is not compared. One tied to
                // shop 3 is refused when the line names shop 5 or no shop.
                const qint64 wShop = w->value("shop_id").toInteger();
                if (wShop > 0 && (!l.shop || wShop != *l.shop))
                    return EditorFailure{422, QStringLiteral("L'entrepôt n'appartient pas à cette boutique"), "shop_stocks"};
            }
            parsed << l;
        }
        if (replace) {
            // Only the stock the employee may set is replaced; other shops keep theirs.
            for (const QJsonValue& v : scope.select("shops", {}, {}, "id")) {
                // The shop ids come from the enterprise's own shops, which matters for the next
                // deletion: product_stock is cleared by product and shop alone, with no enterprise
                // in its condition.
                const qint64 shop = v.toObject().value("id").toInteger();
                if (!rights.may(shop)) continue;
                db.run(QStringLiteral("DELETE FROM product_stock WHERE product_id = ? AND shop_id = ?"), {id, shop});
                // Stock placed in a bin is left in place; the editor neither shows nor replaces
                // it.
                scope.run(QStringLiteral("DELETE FROM warehouse_stock WHERE product_id = ? AND enterprise_id = {tenant} AND bin_id IS NULL "
                                         "AND warehouse_id IN (SELECT id FROM warehouses WHERE enterprise_id = {tenant} AND shop_id = ?)"),
                          {id, shop});
            }
            // Stock that hangs on no shop, either of the enterprise or in a warehouse without a
            // shop, was not reached by the loop above and needs the right over every shop.
            if (rights.all) {
                scope.run(QStringLiteral("DELETE FROM enterprise_stock WHERE product_id = ? AND enterprise_id = {tenant}"), {id});
                scope.run(QStringLiteral("DELETE FROM warehouse_stock WHERE product_id = ? AND enterprise_id = {tenant} AND bin_id IS NULL "
                                         "AND warehouse_id IN (SELECT id FROM warehouses WHERE enterprise_id = {tenant} AND shop_id IS NULL)"),
                          {id});
            }
        }
        // The single initial_stock number is read only if no stock line was sent, and goes to the
        // first shop of the employee. A value of 0 writes no row and so needs no shop.
        if (creating && parsed.isEmpty()) {
            double initial = 0;
            if (auto f = editorNumber(body, "initial_stock", &initial, "initial_stock")) return f;
            if (initial > 0) {
                const QList<qint64> shops = rights.shops;
                if (shops.isEmpty()) return EditorFailure{422, QStringLiteral("Aucune boutique pour le stock initial"), "initial_stock"};
                parsed << Line{shops.first(), std::nullopt, initial};
            }
        }
        // Quantities are set, not added, so when two lines name the same place the later one wins:
        // 5 and then 8 for shop 3 leave 8.
        for (const Line& l : parsed) {
            // The warehouse is tested first, because a line may name both a warehouse and its
            // shop; it must count once, in the warehouse, and not in the shop's stock too.
            if (l.warehouse) {
                editorSetPlacedStock(scope, "warehouse_stock", "product_id = ? AND warehouse_id = ? AND bin_id IS NULL",
                                     {id, *l.warehouse}, {{"product_id", id}, {"warehouse_id", *l.warehouse}}, l.qty);
            } else if (l.shop) {
                // The upsert rests on product_stock having a unique key over product and shop. The
                // other two stock tables have no such key, hence editorSetPlacedStock for them.
                db.run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, ?) "
                                      "ON CONFLICT(product_id, shop_id) DO UPDATE SET quantity = excluded.quantity"),
                       {id, *l.shop, l.qty});
            } else {
                editorSetPlacedStock(scope, "enterprise_stock", "product_id = ?", {id}, {{"product_id", id}}, l.qty);
            }
        }
    }

    // ---- lots: the first lot of a new product, or the edited list
    const qint64 lotShop = rights.shops.isEmpty() ? 0 : rights.shops.first();
    // Saves one lot: a positive lotId updates that lot, 0 inserts a new one. The caller must have
    // checked that the lot belongs to this product. Failures name the field "lots" for the initial
    // lot too.
    auto saveLot = [&](const QJsonObject& o, qint64 lotId) -> std::optional<EditorFailure> {
        const QString number = wire::text(o.value("lot_number")).trimmed();
        // An impossible date such as 2030-02-30 gives an invalid QDate and is refused. The date is
        // written back in ISO form, which the ordering by expiry relies on.
        const QDate expiry = QDate::fromString(wire::text(o.value("expiry_date")), Qt::ISODate);
        if (number.isEmpty() || !expiry.isValid())
            return EditorFailure{422, QStringLiteral("Lot : numéro et date de péremption obligatoires"), "lots"};
        double qty = 0;
        if (auto f = editorNumber(o, "quantity", &qty, "lots")) return f;
        QVariantMap values{{"product_id", id}, {"lot_number", number}, {"expiry_date", expiry.toString(Qt::ISODate)}, {"quantity", qty}};
        // An update does not carry shop_id, so an edited lot stays in the shop where it was, and
        // an employee without any shop gets past this point for an existing lot only.
        if (lotId > 0) {
            scope.update("product_lots", lotId, values);
            return std::nullopt;
        }
        if (lotShop <= 0) return EditorFailure{422, QStringLiteral("Aucune boutique pour le lot"), "lots"};
        values.insert("shop_id", lotShop);
        scope.insert("product_lots", values);
        return std::nullopt;
    };
    // The first lot is read only for a new product, and the list of lots only on an update, so a
    // request cannot use both.
    if (creating && body.value("initial_lot").isObject())
        if (auto f = saveLot(body.value("initial_lot").toObject(), 0)) return f;
    // Unlike the variants, lots missing from the list are not deleted; only those sent are changed
    // or added.
    if (!creating && body.value("lots").isArray())
        for (const QJsonValue& v : body.value("lots").toArray()) {
            const QJsonObject o = v.toObject();
            const qint64 lotId = wire::integer(o.value("id"));
            // An id that is unknown or belongs to another product's lot becomes 0, so the line is
            // saved as a new lot and the other one is not touched.
            const bool own = lotId > 0 && scope.count("product_lots", "id = ? AND product_id = ?", {lotId, id}) > 0;
            if (auto f = saveLot(o, own ? lotId : 0)) return f;
        }

    // ---- pictures through the media store
    if (!creating && body.value("keep_image_ids").isArray()) {
        // Removal comes before the limit is checked, so one request can swap a picture. With 8
        // stored, keeping 7 and sending 1 gives 8 and passes; sending 1 without a keep list gives
        // 9 and is refused.
        QList<qint64> keep;
        for (const QJsonValue& v : body.value("keep_image_ids").toArray()) keep << wire::integer(v);
        for (const QJsonValue& v : scope.select("product_images", "product_id = ?", {id}, "id"))
            if (!keep.contains(v.toObject().value("id").toInteger())) scope.remove("product_images", v.toObject().value("id").toInteger());
    }
    const QJsonArray images = body.value("images").toArray();
    if (images.size() + scope.count("product_images", "product_id = ?", {id}) > 8)
        return EditorFailure{422, QStringLiteral("8 images au plus par produit"), "images"};
    // New pictures are numbered from the count of those left. If 0, 1 and 2 were stored and the
    // first was removed, the count is 2 and the new picture also gets 2; readers order by position
    // and then id, so it still comes last.
    int position = static_cast<int>(scope.count("product_images", "product_id = ?", {id}));
    for (const QJsonValue& v : images) {
        QString error;
        // The store answers with the path to save, or with an empty path and the reason in error,
        // which is passed on to the client.
        const QString path = storeUploadedPicture(ctx, scope.enterpriseId(), QStringLiteral("product"),
                                                  wire::text(v.toObject().value("data")), &error);
        if (path.isEmpty()) return EditorFailure{422, error, "images"};
        scope.insert("product_images", {{"product_id", id}, {"url", path}, {"position", position++}});
    }
    // A save that says nothing of pictures keeps the product's picture.
    if (!creating && images.isEmpty() && !body.value("keep_image_ids").isArray()) return std::nullopt;
    // The same order as in editorAugment, so the picture on the product row is the one shown as
    // primary. When the last picture has been removed, the column is set to NULL.
    const auto first = scope.select("product_images", "product_id = ?", {id}, "url", "ORDER BY position, id LIMIT 1");
    scope.update("products", id, {{"image_url", first.isEmpty() ? QVariant() : first.first().toObject().value("url").toVariant()}});
    return std::nullopt;
}

// The request with the editor's names of the product row mapped to the row's own.
// A code as scanners read it: spaces typed to group the digits ("376 0001
// 09990 4") are no part of it, so it is stored and matched without them.
QString editorCode(const QJsonValue& v) {
    QString code = wire::text(v);
    // isSpace also covers tabs and the non-breaking space, as pasted text often has. The example
    // above becomes "3760001099904"; letters and dashes stay.
    code.removeIf([](QChar c) { return c.isSpace(); });
    return code;
}

// The body with its barcodes (the product's and its variants') written as codes.
QJsonObject editorCodesWithoutSpaces(QJsonObject body) {
    // Only a barcode that was sent as text is rewritten. Adding the key where it is missing would
    // turn "leave it as it is" into "set it to empty".
    if (body.value("barcode").isString()) body.insert("barcode", editorCode(body.value("barcode")));
    if (body.value("variants").isArray()) {
        QJsonArray variants = body.value("variants").toArray();
        for (qsizetype i = 0; i < variants.size(); ++i) {
            // toObject() gives a copy, so the changed variant has to be put back in the array, and
            // the array back in the body, for the change to count.
            QJsonObject o = variants.at(i).toObject();
            if (o.value("barcode").isString()) o.insert("barcode", editorCode(o.value("barcode")));
            variants[i] = o;
        }
        body.insert("variants", variants);
    }
    return body;
}

// Makes the request given to the products resource, with the cleaned body in place of the one
// received. The other members are copied by name, so a member added to ApiRequest must be added
// here to reach the resource.
ApiRequest editorRowRequest(const ApiRequest& r, const QJsonObject& body) {
    QJsonObject row = body;
    // A cost_price of 4 alone becomes a purchase_price of 4; if purchase_price was sent as well,
    // the sent one is kept.
    if (row.contains("cost_price") && !row.contains("purchase_price")) row.insert("purchase_price", row.value("cost_price"));
    ApiRequest out;
    out.method = r.method;
    out.file = r.file;
    out.query = r.query;
    out.headers = r.headers;
    out.peer = r.peer;
    out.body = QJsonDocument(row).toJson(QJsonDocument::Compact);
    return out;
}

// Saves the product in two steps, first its row through the products resource and then everything
// beside it through editorSaveChildren, and answers with the product read back. A body that is not
// JSON goes straight to the resource, which words the refusal.
ApiReply editorSave(const ResourceSpec& spec, BackendContext& ctx, const ApiRequest& r) {
    if (!r.bodyIsValidJson()) return handleResource(spec, ctx, r);
    const QJsonObject body = editorCodesWithoutSpaces(r.json());
    const bool creating = r.method == "POST";
    // Opened before the row is written, so the row and its side tables are kept together or not at
    // all. Every early return below leaves without a commit.
    WriteTransaction write(ctx.db);
    ApiReply base = handleResource(spec, ctx, editorRowRequest(r, body));
    // The resource's own refusal is passed on unchanged, and the side tables are not touched.
    if (base.status != 200) {
        return base;
    }
    const QJsonObject answer = QJsonDocument::fromJson(base.body).object();
    // The id is taken from the answer, as a new product's id is known only after its row is
    // written.
    const qint64 id = answer.value("data").toObject().value("id").toInteger();
    const auto who = ctx.sessions.identify(r);
    if (id <= 0 || !who) {
        return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    }
    TenantScope scope(ctx.db, *who);
    if (const auto failure = editorSaveChildren(ctx, scope, *who, id, body, creating)) {
        QJsonObject extra;
        if (!failure->field.isEmpty()) extra.insert("field", failure->field);
        return ApiReply::fail(failure->status, failure->error, extra);
    }
    // The answer is built only after the commit has succeeded, so the client is never told of a
    // save that was not kept.
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::ok(editorDetail(ctx, scope, id), creating ? QStringLiteral("Produit créé") : QStringLiteral("Produit mis à jour"));
}

// Reads: the catalogue's answer with the editor's keys and options added.
ApiReply editorRead(const ResourceSpec& spec, BackendContext& ctx, const ApiRequest& r) {
    ApiReply reply = handleResource(spec, ctx, r);
    // Errors and the answer to next_sku are passed through as they are; they are not products to
    // add keys to.
    if (reply.status != 200 || r.hasQuery(QStringLiteral("next_sku"))) return reply;
    QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    const auto who = ctx.sessions.identify(r);
    if (!who || answer.isEmpty()) return reply;
    TenantScope scope(ctx.db, *who);
    // A single product arrives as an object and gets all the editor's keys; a page arrives as an
    // array and gets only the type, which spares several queries for each row.
    if (answer.value("data").isObject()) {
        QJsonObject p = answer.value("data").toObject();
        editorAugment(ctx, scope, p);
        answer.insert("data", p);
    } else if (answer.value("data").isArray()) {
        // The catalogue's rows carry the type read from the details already;
        // the others are read in one statement for the page.
        QJsonArray rows = answer.value("data").toArray();
        // The ids are turned into integers before they become text, so the IN list holds numbers
        // only. When no row lacks its type, the query is skipped, as an empty list would select
        // nothing.
        QStringList missing;
        for (const QJsonValue& v : rows)
            if (!v.toObject().contains("type")) missing << QString::number(v.toObject().value("id").toInteger());
        QHash<qint64, QJsonValue> types;
        if (!missing.isEmpty())
            for (const QJsonValue& v : scope.select(QStringLiteral("product_details"), QStringLiteral("product_id IN (%1)").arg(missing.join(u',')),
                                                    {}, QStringLiteral("product_id, type")))
                types.insert(v.toObject().value("product_id").toInteger(), v.toObject().value("type"));
        // QJsonValueRef points into the array, so assigning to it changes the row itself; a plain
        // QJsonValue would change a copy. Products without a details row are left without a type.
        for (QJsonValueRef v : rows) {
            QJsonObject p = v.toObject();
            if (const auto type = types.constFind(p.value("id").toInteger()); type != types.cend()) {
                p.insert("type", *type);
                p.insert("product_type", *type);
                v = p;
            }
        }
        answer.insert("data", rows);
    }
    if (answer.value("meta").isObject()) {
        // The filter options are added only where the catalogue already sends a meta object.
        // Warehouses are limited to active ones; suppliers are all listed with their is_active
        // flag.
        QJsonObject meta = answer.value("meta").toObject();
        meta.insert("units", editorUnits());
        meta.insert("warehouses", scope.select("warehouses", "is_active = 1", {}, "id, shop_id, name, code", "ORDER BY id"));
        // Without a suppliers table the key is left out of the options altogether, rather than
        // sent as an empty list.
        if (editorTableExists(ctx.db, "suppliers"))
            meta.insert("suppliers", scope.select("suppliers", {}, {}, "id, name, is_active", "ORDER BY name"));
        answer.insert("meta", meta);
    }
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

// ---------------------------------------------------------------- codes

// A few products known by their code, as an outside catalogue would answer.
struct EditorKnownCode {
    // The code is compared with what editorCode returns, so an entry must be written without
    // spaces or it could never match.
    const char* code;
    const char* name;
    const char* brand;
    const char* description;
    double salePrice;
};
const EditorKnownCode kEditorKnownCodes[] = {
    {"3017620422003", "Pâte à tartiner noisettes 400 g", "Clairval", "Pâte à tartiner aux noisettes et au cacao", 3.95},
    {"5449000000996", "Soda cola 33 cl", "Terroir d'Or", "Boisson gazeuse rafraîchissante", 1.2},
    {"3228857000852", "Pain de mie complet", "Terroir d'Or", "Pain de mie aux céréales complètes", 2.1},
};

// Answers a scan in up to two parts: the product of the enterprise that already has the code, if
// there is one, and the values to fill a new form with. The right is checked before the method and
// the body, so a caller without it learns nothing of either.
ApiReply barcodeLookup(BackendContext& ctx, const ApiRequest& r) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(r, &failure, QStringLiteral("products.view"));
    if (!who) return failure;
    if (r.method != "POST") return replies::methodNotAllowed();
    if (!r.bodyIsValidJson()) return replies::badJson();
    const QString code = editorCode(r.json().value("raw"));
    if (code.isEmpty() || code.size() > 200) return replies::invalid(QStringLiteral("Code vide ou trop long"));
    TenantScope scope(ctx.db, *who);
    QJsonObject answer{{"barcode", code}};
    // The same spaces are removed here as when a barcode is saved, so a code typed in groups finds
    // the product that was stored without them.
    const QJsonArray found = scope.select("products", "barcode = ? OR sku = ?", {code, code}, "id, name", "LIMIT 1");
    if (!found.isEmpty()) answer.insert("existing_product", found.first());
    for (const EditorKnownCode& k : kEditorKnownCodes) {
        // The first known code that matches ends the lookup with its full set of values. If none
        // does, the loop runs out and the answer below holds just the scanned code with an empty
        // list of fields found.
        if (code != QLatin1String(k.code)) continue;
        answer.insert("prefill", QJsonObject{{"name", QString::fromUtf8(k.name)},
                                             {"barcode", code},
                                             {"brand_name", QString::fromUtf8(k.brand)},
                                             {"short_description", QString::fromUtf8(k.description)},
                                             {"sale_price", k.salePrice}});
        answer.insert("source_label", QStringLiteral("Catalogue local"));
        answer.insert("fields_found", QJsonArray{"name", "brand_name", "short_description", "sale_price"});
        answer.insert("hint", QStringLiteral("Vérifiez le prix avant d'enregistrer."));
        return ApiReply::okWith(answer);
    }
    answer.insert("prefill", QJsonObject{{"barcode", code}});
    answer.insert("source_label", QStringLiteral("Scan"));
    answer.insert("fields_found", QJsonArray{});
    return ApiReply::okWith(answer);
}

// Checks the value and names the format to draw it in; no picture is made here.
ApiReply generateBarcode(BackendContext& ctx, const ApiRequest& r) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(r, &failure, QStringLiteral("products.manage"));
    if (!who) return failure;
    if (r.method != "POST") return replies::methodNotAllowed();
    if (!r.bodyIsValidJson()) return replies::badJson();
    const QString value = wire::text(r.json().value("value")).trimmed();
    // Printable ASCII only, as Code 128 takes it.
    static const QRegularExpression printable(QStringLiteral("^[\\x20-\\x7E]{1,64}$"));
    // Between 1 and 64 characters are accepted after trimming; an empty value or one with an
    // accent, such as "é", is refused.
    if (!printable.match(value).hasMatch()) return replies::invalid(QStringLiteral("Valeur de code-barres invalide"));
    // The format follows from the shape of the value: 13 characters that read as a positive number
    // give EAN13, so "3017620422003" does, while "ABC-123" gives CODE128. toLongLong returns 0 for
    // text that is not a number.
    return ApiReply::okWith({{"value", value}, {"format", value.size() == 13 && value.toLongLong() > 0 ? "EAN13" : "CODE128"}});
}

ApiReply generateQrcode(BackendContext& ctx, const ApiRequest& r) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(r, &failure, QStringLiteral("products.manage"));
    if (!who) return failure;
    if (r.method != "POST") return replies::methodNotAllowed();
    if (!r.bodyIsValidJson()) return replies::badJson();
    const QString data = wire::text(r.json().value("data"));
    // Trimming serves the test for emptiness only; the text goes back with its spaces as sent. The
    // limit of 2000 is the one editorSaveChildren sets for qr_code.
    if (data.trimmed().isEmpty() || data.size() > 2000) return replies::invalid(QStringLiteral("Données QR invalides"));
    return ApiReply::okWith({{"data", data}});
}

} // namespace

// Fills the catalogue of one enterprise from the demo data. Shops and warehouses must be loaded
// before, since stock is placed by their codes. A failure while making a table or inserting a
// product stops the load and is reported through error, which may be null.
bool loadDemoProductEditor(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                           const QHash<QString, qint64>& shopsByCode, QString* error) {
    if (!editorTablesReady(db)) {
        if (error) *error = QStringLiteral("product editor tables");
        return false;
    }
    // An enterprise key that the data does not have gives an empty object, so nothing is inserted
    // and the load counts as a success.
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("products"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // Warehouses come from the stock area's demo data (one set for every screen);
    // stock keyed by a warehouse code goes to one that exists already.
    QHash<QString, qint64> warehouses;
    for (const QJsonValue& v : scope.select("warehouses", {}, {}, "id, code"))
        warehouses.insert(v.toObject().value("code").toString(), v.toObject().value("id").toInteger());
    // Returns 0 for an unknown SKU; ids are positive, so callers test for a value above 0.
    auto bySku = [&](const QString& sku) {
        const QJsonArray f = scope.select("products", "sku = ?", {sku}, "id");
        return f.isEmpty() ? qint64(0) : f.first().toObject().value("id").toInteger();
    };
    for (const QJsonValue& v : area.value("products").toArray()) {
        const QJsonObject p = v.toObject();
        // The row is inserted directly, not through the products resource as in editorSave, so the
        // demo data must already be right. The data's cost_price goes to the purchase_price
        // column, as editorRowRequest does for requests.
        const qint64 id = scope.insert("products", {{"name", p.value("name").toString()},
                                                    {"sku", p.value("sku").toString()},
                                                    {"barcode", p.value("barcode").toString()},
                                                    {"sale_price", p.value("sale_price").toDouble()},
                                                    {"purchase_price", p.value("cost_price").toDouble()},
                                                    {"stock_min", p.value("stock_min").toInt()},
                                                    {"unit", p.value("unit").toString(QStringLiteral("pièce"))}});
        if (id < 0) {
            if (error) *error = QStringLiteral("demo product ") + p.value("sku").toString();
            return false;
        }
        scope.insert("product_details", {{"product_id", id},
                                         {"type", p.value("type").toString()},
                                         {"short_description", p.value("short_description").toString()},
                                         {"unit_id", p.value("unit_id").toInt(1)}});
        for (const QJsonValue& vv : p.value("variants").toArray()) {
            const QJsonObject o = vv.toObject();
            scope.insert("product_variants", {{"product_id", id}, {"name", o.value("name").toString()},
                                              {"sku", o.value("sku").toString()}, {"sale_price", o.value("sale_price").toDouble()},
                                              {"cost_price", o.value("cost_price").toDouble()},
                                              {"stock_quantity", o.value("stock_quantity").toDouble()},
                                              {"attributes_label", o.value("attributes").toString()}});
        }
        for (const QJsonValue& bv : p.value("bundle").toArray()) {
            const QJsonObject o = bv.toObject();
            // Products are inserted one after another in the order of the data, so a pack finds
            // only components listed before it or already stored. A component that is not found is
            // left out without an error.
            if (const qint64 c = bySku(o.value("sku").toString()); c > 0)
                scope.insert("product_bundle_items", {{"product_id", id}, {"component_id", c}, {"quantity", o.value("quantity").toDouble(1)}});
        }
        for (const QJsonValue& tv : p.value("tiers").toArray()) {
            const QJsonObject o = tv.toObject();
            // No maximum is given, so demo tiers are open at the top.
            scope.insert("product_quantity_prices", {{"product_id", id}, {"min_quantity", o.value("min_quantity").toInt(1)},
                                                     {"price", o.value("price").toDouble()}});
        }
        const QJsonObject stock = p.value("stock").toObject();
        for (auto it = stock.begin(); it != stock.end(); ++it) {
            // A stock key is tried as a shop code first and as a warehouse code only if no shop
            // has it; a key that matches neither is skipped. With "A1" known as both, the quantity
            // goes to the shop.
            if (const qint64 shop = shopsByCode.value(it.key()); shop > 0)
                db.run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, ?)"),
                       {id, shop, it.value().toDouble()});
            else if (const qint64 w = warehouses.value(it.key()); w > 0)
                scope.insert("warehouse_stock", {{"product_id", id}, {"warehouse_id", w}, {"quantity", it.value().toDouble()}});
        }
    }
    return true;
}

void registerProductEditorRoutes(BackendContext& ctx) {
    // Every product's type is read from its details, whether the editor was used
    // yet or not: the tables are made with the schema, once the store is open.
    for (const char* statement : kEditorSchema)
        if (const QString sql = QString::fromUtf8(statement); !Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    // A copy of the products resource, so the rights and texts set below do not alter the entry in
    // the registry.
    ResourceSpec spec;
    for (const ResourceSpec& s : resourceRegistry())
        if (s.file == u"products") spec = s;
    // Without a products resource there is nothing to extend, and the barcode and QR code routes
    // below are not registered either.
    if (spec.file.isEmpty()) return;
    spec.manageRight = QStringLiteral("products.manage");
    spec.texts.created = QStringLiteral("Produit créé");
    spec.texts.updated = QStringLiteral("Produit mis à jour");
    spec.texts.deleted = QStringLiteral("Produit supprimé");
    spec.texts.inUse = QStringLiteral("Suppression impossible : le produit a du stock ou des ventes");
    // The resource is registered first; the handler set next under the same name does the editor's
    // part and calls handleResource itself for the product row.
    registerResource(ctx, spec);
    // The spec is captured by value because the handler is called long after this function has
    // returned and its local copy is gone.
    ctx.route(spec.file, [spec](BackendContext& c, const ApiRequest& r) -> ApiReply {
        if (r.method == "GET") return editorRead(spec, c, r);
        if (r.method == "POST" || r.method == "PUT") return editorSave(spec, c, r);
        if (r.method == "DELETE") {
            // Deleting is a right of its own, beside the right to edit.
            ApiReply failure;
            // This test comes before the resource is called, so nothing has been deleted when it
            // refuses.
            if (!c.requireEmployee(r, &failure, QStringLiteral("products.delete"))) return failure;
        }
        ApiReply reply = handleResource(spec, c, r);
        // The side rows are emptied only once the product itself is gone. When the resource
        // refuses the deletion, for instance because the product is in use, they must stay.
        if (r.method == "DELETE" && reply.status == 200) {
            // The id may come in the query or in the JSON body; the query is preferred when it has
            // one.
            const qint64 id = r.hasQuery(QStringLiteral("id")) ? wire::integer(QJsonValue(r.queryValue(QStringLiteral("id"))))
                                                               : wire::integer(r.json().value("id"));
            if (const auto who = c.sessions.identify(r); who && id > 0) {
                TenantScope scope(c.db, *who);
                for (const char* table : kEditorChildTables)
                    scope.run(QStringLiteral("DELETE FROM %1 WHERE product_id = ? AND enterprise_id = {tenant}").arg(QLatin1String(table)), {id});
            }
        }
        return reply;
    });
    ctx.route(QStringLiteral("barcode-lookup"), barcodeLookup);
    ctx.route(QStringLiteral("generate-barcode"), generateBarcode);
    ctx.route(QStringLiteral("generate-qrcode"), generateQrcode);
}
