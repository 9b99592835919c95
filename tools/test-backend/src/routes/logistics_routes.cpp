// Logistics of the signed-in enterprise: warehouses with their bins and
// stock, purchase orders (read), goods receipts, put-away lists, stock
// counts, reorder suggestions and label sheets. Reads need "stock.view"
// (purchase orders "purchases.view"), writes "stock.manage"; shop-bound rows
// are shown only for the caller's shops. A write that moves stock changes
// its record's status in the same statement that checks it, so a repeated
// validation books nothing a second time.
#include "money_rules.h"
#include "backend_context.h"
#include "routes/report_pdf.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "stock_store.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// Runs the warehouse side of an enterprise, from an order's arrival to the printed shelf label.
// Each route obtains a LogisticsCall from logisticsCaller, works through its tenant scope, and
// finds records with helpers that give nothing for a missing row as well as for one of a hidden
// shop. Goods pass from createGrn, which only drafts, to completeGrn, which books stock and opens
// a put-away list, and on to putawayAction, which moves them into bins. Counts and reorder
// suggestions work on the same stock figures. Where a status guards a booking, logisticsMoveStatus
// has to succeed before the booking starts.
const char* const kLogisticsSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS purchase_orders (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, order_number TEXT NOT NULL,
        supplier_name TEXT, status TEXT NOT NULL DEFAULT 'draft', order_date TEXT, notes TEXT, created_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS purchase_order_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, purchase_order_id INTEGER NOT NULL,
        product_id INTEGER NOT NULL, quantity REAL NOT NULL, received_quantity REAL NOT NULL DEFAULT 0,
        unit_price REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS grns (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, purchase_order_id INTEGER NOT NULL,
        warehouse_id INTEGER NOT NULL, grn_number TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'draft',
        received_date TEXT, created_at TEXT, completed_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS grn_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, grn_id INTEGER NOT NULL,
        purchase_order_item_id INTEGER NOT NULL, product_id INTEGER NOT NULL, quantity_expected REAL NOT NULL,
        quantity_received REAL NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS putaway_lists (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, grn_id INTEGER, warehouse_id INTEGER NOT NULL,
        list_number TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'pending', created_at TEXT, completed_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS putaway_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, list_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
        quantity REAL NOT NULL, destination_bin_id INTEGER, is_putaway INTEGER NOT NULL DEFAULT 0, put_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS stock_counts (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, count_number TEXT NOT NULL,
        count_type TEXT NOT NULL DEFAULT 'full', status TEXT NOT NULL DEFAULT 'in_progress', notes TEXT,
        count_date TEXT, completed_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS stock_count_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, count_id INTEGER NOT NULL,
        product_id INTEGER NOT NULL, shop_id INTEGER NOT NULL, system_quantity REAL NOT NULL DEFAULT 0,
        counted_quantity REAL))",
    R"(CREATE TABLE IF NOT EXISTS reorder_suggestions (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER NOT NULL,
        product_id INTEGER NOT NULL, source TEXT NOT NULL, source_shop_id INTEGER, supplier_name TEXT,
        suggested_quantity REAL NOT NULL, priority INTEGER NOT NULL DEFAULT 50, urgency TEXT,
        status TEXT NOT NULL DEFAULT 'pending', result_id INTEGER, created_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS label_batches (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, batch_number TEXT NOT NULL,
        label_type TEXT NOT NULL, template_id TEXT NOT NULL, created_at TEXT, generated_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS label_batch_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, batch_id INTEGER NOT NULL,
        product_id INTEGER NOT NULL, quantity INTEGER NOT NULL))",
};


// Local time as ISO text, used for the created, completed and shelved stamps.
QString logisticsNow() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// Moves one row of `table` from one of the `from` statuses to `to` in the one
// statement that checks it (stamping completed_at when asked): a repeat, or a
// row that moved meanwhile, changes nothing and is refused with 409, so what
// the caller books after it is booked once.
std::optional<ApiReply> logisticsMoveStatus(TenantScope& scope, const QString& table, qint64 id, const QStringList& from,
                                            const QString& to, bool stampCompleted, const QString& conflict) {
    // The binds must follow the question marks in the text: new status, optional time, id, then
    // the accepted statuses. Completing a draft receipt with a stamp thus binds four values.
    QVariantList binds{to};
    if (stampCompleted) binds << logisticsNow();
    binds << id;
    for (const QString& status : from) binds << status;
    // The table name is written into the text because SQL cannot bind names; callers pass fixed
    // names. One question mark is produced for each accepted status.
    const QString sql = QStringLiteral("UPDATE %1 SET status = ?%2 WHERE enterprise_id = {tenant} AND id = ? AND status IN (%3)")
                            .arg(table, stampCompleted ? QStringLiteral(", completed_at = ?") : QString(),
                                 QStringList(from.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // Anything but one changed row is a refusal. Zero covers both an unsuitable status and a row
    // the enterprise does not have, and the two get the same conflict text.
    if (scope.change(sql, binds) == 1) return std::nullopt;
    return ApiReply::fail(409, conflict);
}

// "<prefix>-<year>-<0001>", counted over the enterprise's rows of the table.
QString logisticsNumber(TenantScope& scope, const QString& table, const QString& prefix) {
    // With 7 rows already present the next number ends in 0008. The count covers the table's rows
    // of any year, so the sequence does not restart in January, and numbers above 9999 are printed
    // in full.
    const qint64 n = scope.count(table) + 1;
    return QStringLiteral("%1-%2-%3").arg(prefix).arg(QDate::currentDate().year()).arg(n, 4, 10, QLatin1Char('0'));
}

// A whole count or quantity of the answers: 10.0 goes out as 10.
QJsonValue logisticsQuantity(double v) {
    // A value within 1e-9 of a whole number is sent as an integer, which hides tiny rounding
    // remainders of sums; 2.5 stays 2.5. The upper bound keeps the conversion to a 64-bit integer
    // in range.
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15) return qint64(std::llround(v));
    return v;
}

// A product without a stock row in the shop reads as 0, because an empty result converts to 0.0.
// Cycle counts and reorder suggestions depend on that.
double logisticsShopStock(Database& db, qint64 productId, qint64 shopId) {
    return db.scalar(QStringLiteral("SELECT quantity FROM product_stock WHERE product_id = ? AND shop_id = ?"),
                     {productId, shopId})
        .toDouble();
}

// Warehouse stock of a product in one bin (or in none: received, not yet shelved).
bool logisticsAddWarehouseStock(TenantScope& scope, qint64 warehouseId, std::optional<qint64> binId, qint64 productId,
                                double delta) {
    // An absent bin is bound as null and matched with IS, since "= NULL" is true for no row in
    // SQL. Goods received but not yet shelved live in that row.
    const QVariant bin = binId ? QVariant(*binId) : QVariant();
    const auto existing = scope.row(QStringLiteral("SELECT id, quantity FROM warehouse_stock WHERE enterprise_id = {tenant} "
                                                   "AND warehouse_id = ? AND product_id = ? AND bin_id IS ?"),
                                    {warehouseId, productId, bin});
    // Adds to the existing row, or creates one holding just the delta. The delta may be negative,
    // as when put-away takes goods out of the receiving area, and no lower limit is applied here.
    if (existing)
        return scope.update(QStringLiteral("warehouse_stock"), existing->value("id").toInteger(),
                            {{"quantity", existing->value("quantity").toDouble() + delta}});
    return scope.insert(QStringLiteral("warehouse_stock"),
                        {{"warehouse_id", warehouseId}, {"bin_id", bin}, {"product_id", productId}, {"quantity", delta}}) > 0;
}

// What a route needs once the caller is accepted: the identity, for stamping who created a
// transfer, and the scope its queries run through.
struct LogisticsCall {
    Identity who;
    TenantScope scope;
};

// The signed-in employee with the right (writes: stock.manage), or the failure answer.
std::optional<LogisticsCall> logisticsCaller(BackendContext& ctx, const ApiRequest& req, ApiReply* failure,
                                             const QString& readRight = QStringLiteral("stock.view")) {
    // Only GET is held to the read right; any other method needs "stock.manage", including methods
    // the route then refuses.
    const QString right = req.method == "GET" ? readRight : QStringLiteral("stock.manage");
    auto who = ctx.requireEmployee(req, failure, right);
    if (!who) return std::nullopt;
    // Checked once here, so the write handlers can read the body without testing it again.
    if (req.method != "GET" && !req.bodyIsValidJson()) {
        *failure = replies::badJson();
        return std::nullopt;
    }
    return LogisticsCall{*who, TenantScope(ctx.db, *who)};
}

// A shop-bound row the caller may see: no shop, or one of theirs.
bool logisticsShopVisible(TenantScope& scope, const QJsonValue& shopId) {
    return shopId.isNull() || shopId.isUndefined() || scope.allowsShop(shopId.toInteger());
}

QJsonArray logisticsShops(TenantScope& scope) {
    QJsonArray out;
    // Keeps shops that are both active and the caller's; an inactive shop disappears from the
    // choices even when the caller is assigned to it.
    const QList<qint64> allowed = scope.allowedShops();
    for (const QJsonValue& v : scope.select(QStringLiteral("shops"), QStringLiteral("is_active = 1"), {},
                                            QStringLiteral("id, name, code"), QStringLiteral("ORDER BY id")))
        if (allowed.contains(v.toObject().value("id").toInteger())) out.append(v);
    return out;
}

// ------------------------------------------------------------------ warehouses

QJsonObject warehouseRecord(QJsonObject w) {
    // Brings the computed columns into their answer form, with stock_units sent as a whole number
    // where it is one. Rows read with kWarehouseSelect pass through here before they go out as
    // full records.
    w.insert("bin_count", w.value("bin_count").toInteger());
    w.insert("product_count", w.value("product_count").toInteger());
    w.insert("stock_units", logisticsQuantity(w.value("stock_units").toDouble()));
    return w;
}

// Bins and stock are totalled in subqueries, since joining both would multiply their rows. A
// product lying in two bins with 3 and 4 units gives product_count 1 and stock_units 7. The text
// ends inside its WHERE clause, so callers append " AND ..." or an ORDER BY.
const char* const kWarehouseSelect =
    "SELECT w.id, w.shop_id, w.name, w.code, w.type, w.address, w.is_active, w.created_at, s.name AS shop_name, "
    "(SELECT COUNT(*) FROM warehouse_bins b WHERE b.warehouse_id = w.id) AS bin_count, "
    "(SELECT COUNT(DISTINCT ws.product_id) FROM warehouse_stock ws WHERE ws.warehouse_id = w.id AND ws.quantity > 0) "
    "AS product_count, "
    "(SELECT COALESCE(SUM(ws.quantity), 0) FROM warehouse_stock ws WHERE ws.warehouse_id = w.id) AS stock_units "
    "FROM warehouses w LEFT JOIN shops s ON s.id = w.shop_id AND s.enterprise_id = w.enterprise_id "
    "WHERE w.enterprise_id = {tenant}";

// A warehouse that does not exist and one belonging to a shop the caller may not see both come
// back empty, so callers answer the same 404 for either.
std::optional<QJsonObject> visibleWarehouse(TenantScope& scope, qint64 id) {
    auto w = scope.row(QString::fromLatin1(kWarehouseSelect) + QStringLiteral(" AND w.id = ?"), {id});
    if (!w || !logisticsShopVisible(scope, w->value("shop_id"))) return std::nullopt;
    return warehouseRecord(*w);
}

// Returns the type only when it is one of the four, spelled in lower case; an empty text tells the
// caller it is unknown.
QString warehouseType(const QJsonValue& v) {
    const QString t = wire::text(v).trimmed();
    static const QStringList types{"local", "central", "external", "transit"};
    return types.contains(t) ? t : QString();
}

// The warehouse's fields from a body, checked; an error text for a 422.
QString warehouseValues(TenantScope& scope, const QJsonObject& body, QVariantMap& values) {
    // An empty return means success, and `values` is filled only then. The set is rebuilt on each
    // save, so an update has to send it whole: a missing type becomes "local", a missing shop_id
    // detaches the shop, and a missing code or address is stored empty.
    const QString name = wire::text(body.value("name")).trimmed();
    if (name.isEmpty()) return QStringLiteral("Le nom est obligatoire");
    if (name.size() > 120) return QStringLiteral("Nom trop long");
    const QString type = body.contains("type") ? warehouseType(body.value("type")) : QStringLiteral("local");
    if (type.isEmpty()) return QStringLiteral("Type d'entrepôt inconnu");
    QVariant shop;
    // An absent or null shop makes a warehouse of the enterprise as a whole. A given one must
    // belong to the enterprise and be among the caller's shops; otherwise the caller could attach
    // a warehouse to a shop hidden from them.
    if (body.contains("shop_id") && !body.value("shop_id").isNull()) {
        const qint64 shopId = wire::integer(body.value("shop_id"));
        if (!scope.owns(QStringLiteral("shops"), shopId) || !scope.allowsShop(shopId))
            return QStringLiteral("Boutique inconnue");
        shop = shopId;
    }
    values = {{"name", name},
              {"type", type},
              {"shop_id", shop},
              {"code", wire::text(body.value("code")).trimmed().left(40)},
              {"address", wire::text(body.value("address")).trimmed().left(255)}};
    return {};
}

QString binValues(const QJsonObject& body, QVariantMap& values) {
    // Follows the pattern of warehouseValues: an empty return is success. Only the code is
    // required, and the three texts are cut to 40, 120 and 80 characters without an error.
    const QString code = wire::text(body.value("code")).trimmed();
    if (code.isEmpty()) return QStringLiteral("Le code est obligatoire");
    values = {{"code", code.left(40)},
              {"name", wire::text(body.value("name")).trimmed().left(120)},
              {"zone", wire::text(body.value("zone")).trimmed().left(80)}};
    return {};
}

// The fallback of 1 makes a body without the flag read as active, and the second test accepts a
// JSON true.
bool logisticsActiveFlag(const QJsonValue& v) { return wire::integer(v, 1) == 1 || v.toBool(); }

// GET answers one warehouse with its bins and stock when an id is given, or else the visible list
// with the shops to choose from. POST picks its work by the body's action, and creation and update
// share one branch because they share their checks.
ApiReply warehousesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = logisticsCaller(ctx, req, &failure);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    if (req.method == "GET") {
        if (req.hasQuery(QStringLiteral("id"))) {
            const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
            const auto w = visibleWarehouse(scope, id);
            if (!w) return replies::notFound(QStringLiteral("Entrepôt introuvable"));
            const QJsonArray bins = scope.select(QStringLiteral("warehouse_bins"), QStringLiteral("warehouse_id = ?"), {id},
                                                 QStringLiteral("id, warehouse_id, code, name, zone, sort_order, is_active"),
                                                 QStringLiteral("ORDER BY sort_order, code, id"));
            QJsonArray lines;
            // The left join keeps stock that has no bin, shown with an empty bin code; that is
            // what still waits to be shelved. Zero rows are hidden, while negative ones remain
            // visible.
            for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT ws.id, ws.product_id, p.name AS product_name, p.sku, "
                                                                 "b.code AS bin_code, ws.quantity FROM warehouse_stock ws "
                                                                 "JOIN products p ON p.id = ws.product_id AND p.enterprise_id = {tenant} "
                                                                 "LEFT JOIN warehouse_bins b ON b.id = ws.bin_id "
                                                                 "WHERE ws.enterprise_id = {tenant} AND ws.warehouse_id = ? "
                                                                 "AND ws.quantity <> 0 ORDER BY p.name, b.code"),
                                                  {id})) {
                QJsonObject l = v.toObject();
                l.insert("quantity", logisticsQuantity(l.value("quantity").toDouble()));
                lines.append(l);
            }
            return ApiReply::ok({{"warehouse", *w}, {"bins", bins}, {"stock_lines", lines}});
        }
        QJsonArray items;
        // Shops are filtered in code after the query, because visibility depends on the caller and
        // not only on the enterprise.
        for (const QJsonValue& v : scope.rows(QString::fromLatin1(kWarehouseSelect) + QStringLiteral(" ORDER BY w.name, w.id")))
            if (logisticsShopVisible(scope, v.toObject().value("shop_id"))) items.append(warehouseRecord(v.toObject()));
        return ApiReply::ok({{"items", items}, {"shops", logisticsShops(scope)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"create_warehouse" || action == u"update_warehouse") {
        QVariantMap values;
        if (const QString e = warehouseValues(scope, body, values); !e.isEmpty()) return replies::invalid(e);
        if (action == u"create_warehouse") {
            // A new warehouse starts active whatever the body says; only an update can switch it
            // off.
            values.insert("is_active", 1);
            values.insert("created_at", logisticsNow());
            const qint64 id = scope.insert(QStringLiteral("warehouses"), values);
            if (id <= 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
            // Read again so the answer carries the shop's name and the counters. The row can be
            // dereferenced because warehouseValues accepted only no shop or one of the caller's.
            return ApiReply::ok(*visibleWarehouse(scope, id), QStringLiteral("Entrepôt créé"));
        }
        const qint64 id = wire::integer(body.value("id"));
        // Visibility is settled before the update, on the shop stored now and not on the one in
        // the body, so a warehouse of a hidden shop cannot be taken over by sending another
        // shop_id.
        if (!visibleWarehouse(scope, id)) return replies::notFound(QStringLiteral("Entrepôt introuvable"));
        values.insert("is_active", logisticsActiveFlag(body.value("is_active")) ? 1 : 0);
        if (!scope.update(QStringLiteral("warehouses"), id, values)) return replies::notFound(QStringLiteral("Entrepôt introuvable"));
        return ApiReply::ok(*visibleWarehouse(scope, id), QStringLiteral("Entrepôt mis à jour"));
    }
    if (action == u"create_bin" || action == u"update_bin") {
        const qint64 warehouseId = wire::integer(body.value("warehouse_id"));
        // Bins carry no shop of their own; the right to change one follows from seeing its
        // warehouse.
        if (!visibleWarehouse(scope, warehouseId)) return replies::notFound(QStringLiteral("Entrepôt introuvable"));
        QVariantMap values;
        if (const QString e = binValues(body, values); !e.isEmpty()) return replies::invalid(e);
        // Codes are unique inside a warehouse regardless of letter case, so "A-01" and "a-01"
        // clash. The bin's own id is left out, which lets an update keep its code. The comparison
        // uses the trimmed and shortened code, the one that would be stored.
        const qint64 sameCode = scope.count(QStringLiteral("warehouse_bins"),
                                            QStringLiteral("warehouse_id = ? AND code = ? COLLATE NOCASE AND id <> ?"),
                                            {warehouseId, values.value("code"), wire::integer(body.value("id"))});
        if (sameCode > 0) return replies::invalid(QStringLiteral("Ce code d'emplacement existe déjà"));
        if (action == u"create_bin") {
            values.insert("warehouse_id", warehouseId);
            // The position is taken only at creation; binValues does not carry it, so an update
            // leaves it as it is.
            values.insert("sort_order", wire::integer(body.value("sort_order")));
            values.insert("is_active", 1);
            const qint64 id = scope.insert(QStringLiteral("warehouse_bins"), values);
            if (id <= 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
            return ApiReply::ok({{"id", id}}, QStringLiteral("Emplacement ajouté"));
        }
        const qint64 id = wire::integer(body.value("id"));
        // The bin has to sit in the warehouse named by the request. Without this test, seeing one
        // warehouse would be enough to edit a bin of another.
        if (scope.count(QStringLiteral("warehouse_bins"), QStringLiteral("id = ? AND warehouse_id = ?"), {id, warehouseId}) == 0)
            return replies::notFound(QStringLiteral("Emplacement introuvable"));
        values.insert("is_active", logisticsActiveFlag(body.value("is_active")) ? 1 : 0);
        scope.update(QStringLiteral("warehouse_bins"), id, values);
        return ApiReply::ok({{"id", id}}, QStringLiteral("Emplacement mis à jour"));
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ------------------------------------------------------------- purchase orders

QJsonArray purchaseOrderRows(TenantScope& scope, const QString& where, const QVariantList& binds, const QString& tail = {}) {
    // `where` is added behind an open WHERE clause and must start with " AND", while `tail` lands
    // after the ORDER BY. Orders of shops the caller may not see are dropped after the query.
    QJsonArray out;
    // The total is worked out from the ordered quantities, whatever has been received: 3 at 2.50
    // plus 1 at 4.00 gives 11.50.
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT po.id, po.shop_id, po.order_number, po.supplier_name, po.status, "
                                                         "po.order_date, po.created_at, s.name AS shop_name, "
                                                         "(SELECT COALESCE(SUM(i.quantity * i.unit_price), 0) FROM "
                                                         "purchase_order_items i WHERE i.purchase_order_id = po.id) AS total "
                                                         "FROM purchase_orders po LEFT JOIN shops s ON s.id = po.shop_id "
                                                         "WHERE po.enterprise_id = {tenant}") +
                                              where + QStringLiteral(" ORDER BY po.id DESC") + tail,
                                          binds))
        if (logisticsShopVisible(scope, v.toObject().value("shop_id"))) {
            QJsonObject po = v.toObject();
            po.insert("total", pos::money(po.value("total").toDouble()));
            out.append(po);
        }
    return out;
}

// --------------------------------------------------------------- goods receipts

const char* const kGrnSelect =
    "SELECT g.id, g.purchase_order_id, g.warehouse_id, g.grn_number, g.status, g.received_date, g.created_at, "
    "g.completed_at, po.order_number, po.supplier_name, w.name AS warehouse_name, w.shop_id "
    "FROM grns g JOIN purchase_orders po ON po.id = g.purchase_order_id AND po.enterprise_id = g.enterprise_id "
    "JOIN warehouses w ON w.id = g.warehouse_id AND w.enterprise_id = g.enterprise_id WHERE g.enterprise_id = {tenant}";

// A receipt is visible through its warehouse's shop, not through the shop of its order. The select
// uses inner joins, so a receipt whose order or warehouse is gone also reads as not found.
std::optional<QJsonObject> visibleGrn(TenantScope& scope, qint64 id) {
    auto g = scope.row(QString::fromLatin1(kGrnSelect) + QStringLiteral(" AND g.id = ?"), {id});
    if (!g || !logisticsShopVisible(scope, g->value("shop_id"))) return std::nullopt;
    return g;
}

// Goes through purchaseOrderRows so that the shop test and the total are the same as in a list; at
// most one row can match the id.
std::optional<QJsonObject> visiblePurchaseOrder(TenantScope& scope, qint64 id) {
    const QJsonArray found = purchaseOrderRows(scope, QStringLiteral(" AND po.id = ?"), {id});
    if (found.isEmpty()) return std::nullopt;
    return found.first().toObject();
}

// The order's lines still to receive: ordered less received.
QJsonArray grnOpenLines(TenantScope& scope, qint64 purchaseOrderId) {
    QJsonArray out;
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT i.id AS purchase_order_item_id, i.product_id, p.name AS product_name, "
                                                         "p.sku, i.quantity, i.received_quantity FROM purchase_order_items i "
                                                         "JOIN products p ON p.id = i.product_id AND p.enterprise_id = {tenant} "
                                                         "WHERE i.enterprise_id = {tenant} AND i.purchase_order_id = ? ORDER BY i.id"),
                                          {purchaseOrderId})) {
        QJsonObject l = v.toObject();
        // With 10 ordered and 4 received, quantity_expected is 6. A line received in full or
        // beyond gives zero or less and is left out, which also stops createGrn from accepting it
        // again.
        const double open = l.value("quantity").toDouble() - l.value("received_quantity").toDouble();
        if (open <= 0) continue;
        l.insert("quantity_expected", logisticsQuantity(open));
        out.append(l);
    }
    return out;
}

// Gives a short record for pickers. The order by name, then id, matters beyond display: createGrn
// takes the first match in it as the default warehouse.
QJsonArray visibleWarehouses(TenantScope& scope, bool activeOnly) {
    QJsonArray out;
    for (const QJsonValue& v : scope.rows(QString::fromLatin1(kWarehouseSelect) + QStringLiteral(" ORDER BY w.name, w.id"))) {
        const QJsonObject w = v.toObject();
        if (!logisticsShopVisible(scope, w.value("shop_id"))) continue;
        if (activeOnly && w.value("is_active").toInteger() != 1) continue;
        out.append(QJsonObject{{"id", w.value("id")}, {"name", w.value("name")}, {"code", w.value("code")},
                               {"shop_id", w.value("shop_id")}, {"shop_name", w.value("shop_name")}});
    }
    return out;
}

// Empty for a receipt still in draft, because completeGrn is what opens the list. Should several
// lists name the same receipt, the oldest is returned.
std::optional<QJsonObject> putawayOfGrn(TenantScope& scope, qint64 grnId) {
    return scope.row(QStringLiteral("SELECT id, list_number, status FROM putaway_lists WHERE enterprise_id = {tenant} AND grn_id = ? "
                                    "ORDER BY id LIMIT 1"),
                     {grnId});
}

// The first active bin of the warehouse, where received goods go by default.
QVariant defaultBin(TenantScope& scope, qint64 warehouseId) {
    // The order is sort_order, then code, then id, so the result is stable when positions are
    // equal. A warehouse without an active bin gives null, and its put-away lines then need
    // reassign_bin before they can be shelved.
    const QVariant bin = scope.scalar(QStringLiteral("SELECT id FROM warehouse_bins WHERE enterprise_id = {tenant} AND warehouse_id = ? "
                                                     "AND is_active = 1 ORDER BY sort_order, code, id LIMIT 1"),
                                      {warehouseId});
    return bin.isNull() ? QVariant() : QVariant(bin.toLongLong());
}

// Validates a draft receipt: it adds the received quantities to the order's lines, raises the
// stock, opens a put-away list and sets the order's new status. Everything after the status move
// counts on being run once per receipt.
ApiReply completeGrn(TenantScope& scope, qint64 id) {
    const auto grn = visibleGrn(scope, id);
    if (!grn) return replies::notFound(QStringLiteral("GRN introuvable"));
    const qint64 warehouseId = grn->value("warehouse_id").toInteger();
    const qint64 shopId = grn->value("shop_id").toInteger();
    // A warehouse without a shop reads as 0 here. The test stands before the status move, since
    // refusing later would leave the receipt completed with nothing booked.
    if (shopId <= 0) return replies::invalid(QStringLiteral("L'entrepôt de réception n'est rattaché à aucune boutique"));
    // The status moves in the statement that checks it: a second validation changes no row.
    if (auto refused = logisticsMoveStatus(scope, QStringLiteral("grns"), id, {QStringLiteral("draft")}, QStringLiteral("completed"),
                                           true, QStringLiteral("Cette réception a déjà été validée")))
        return *refused;
    const QJsonArray lines = scope.select(QStringLiteral("grn_items"), QStringLiteral("grn_id = ?"), {id}, QStringLiteral("*"),
                                          QStringLiteral("ORDER BY id"));
    // The number is based on the row count, so it is taken before the list is inserted.
    const QString listNumber = logisticsNumber(scope, QStringLiteral("putaway_lists"), QStringLiteral("PUT"));
    const qint64 listId = scope.insert(QStringLiteral("putaway_lists"), {{"grn_id", id},
                                                                         {"warehouse_id", warehouseId},
                                                                         {"list_number", listNumber},
                                                                         {"status", "pending"},
                                                                         {"created_at", logisticsNow()}});
    // Looked up once for the whole receipt; each line starts with the same proposed bin and can be
    // redirected one by one during put-away.
    const QVariant bin = defaultBin(scope, warehouseId);
    for (const QJsonValue& v : lines) {
        const QJsonObject l = v.toObject();
        const double received = l.value("quantity_received").toDouble();
        const qint64 product = l.value("product_id").toInteger();
        // The addition is done inside the statement, on the value stored at that moment, so
        // earlier partial receipts of the same line are kept. A line received as 0 passes through
        // here without effect.
        scope.run(QStringLiteral("UPDATE purchase_order_items SET received_quantity = received_quantity + ? "
                                 "WHERE enterprise_id = {tenant} AND id = ?"),
                  {received, l.value("purchase_order_item_id").toInteger()});
        // Nothing arrived for this line, so it gets neither a stock movement nor a put-away line.
        if (received <= 0) continue;
        QString error;
        // Books the goods to the shop with the warehouse named, under the receipt's number. The
        // put-away that follows only shifts them inside the warehouse.
        if (!StockStore(scope).changeShop(product, shopId, warehouseId, received, QStringLiteral("grn"),
                                          grn->value("grn_number").toString(), QString(), &error))
            return ApiReply::fail(409, error);
        scope.insert(QStringLiteral("putaway_items"),
                     {{"list_id", listId}, {"product_id", product}, {"quantity", received}, {"destination_bin_id", bin}});
    }
    const qint64 poId = grn->value("purchase_order_id").toInteger();
    // One line short of its ordered quantity is enough to keep the order "partial". With 10
    // ordered, a first receipt of 4 leaves it partial and a second of 6 makes it "received".
    const qint64 open = scope.count(QStringLiteral("purchase_order_items"),
                                    QStringLiteral("purchase_order_id = ? AND received_quantity < quantity"), {poId});
    scope.update(QStringLiteral("purchase_orders"), poId, {{"status", open > 0 ? "partial" : "received"}});
    return ApiReply::ok({{"putaway_list_id", listId}, {"grn_id", id}}, QStringLiteral("Réception validée"));
}

// Drafts a receipt against an order. Nothing is written until the warehouse and each line have
// passed, and neither the stock nor the order changes before completeGrn.
ApiReply createGrn(TenantScope& scope, const QJsonObject& body) {
    const qint64 poId = wire::integer(body.value("purchase_order_id"));
    const auto po = visiblePurchaseOrder(scope, poId);
    if (!po) return replies::notFound(QStringLiteral("Commande introuvable"));
    const QString status = po->value("status").toString();
    // A draft order has not been sent yet and a received one has nothing left to deliver, so only
    // the two statuses in between are accepted.
    if (status != u"sent" && status != u"partial")
        return replies::invalid(QStringLiteral("Seule une commande envoyée ou partielle peut être réceptionnée"));
    qint64 warehouseId = wire::integer(body.value("warehouse_id"));
    if (warehouseId <= 0) {
        // No choice: the order's shop's first active warehouse.
        const QJsonArray all = visibleWarehouses(scope, true);
        // The list is sorted by name, so the first match is the alphabetical one. An order without
        // a shop reads as 0 and can match a warehouse without a shop, which the test further down
        // then refuses.
        for (const QJsonValue& v : all)
            if (v.toObject().value("shop_id").toInteger() == po->value("shop_id").toInteger()) {
                warehouseId = v.toObject().value("id").toInteger();
                break;
            }
        if (warehouseId <= 0) return replies::invalid(QStringLiteral("Choisissez un entrepôt de réception"));
    }
    // Applied to a chosen warehouse and to the default alike. The shop is required already at this
    // stage because completeGrn cannot book stock without one.
    const auto warehouse = visibleWarehouse(scope, warehouseId);
    if (!warehouse) return replies::invalid(QStringLiteral("Entrepôt inconnu"));
    if (warehouse->value("shop_id").toInteger() <= 0)
        return replies::invalid(QStringLiteral("L'entrepôt de réception doit être rattaché à une boutique"));
    const QJsonArray items = body.value("items").toArray();
    if (items.isEmpty()) return replies::invalid(QStringLiteral("Aucune ligne à recevoir"));
    // The order's open lines by their id. They are the reference for the lines sent in: product
    // and expected quantity are taken from here and not from the body.
    QHash<qint64, QJsonObject> open;
    for (const QJsonValue& v : grnOpenLines(scope, poId)) open.insert(v.toObject().value("purchase_order_item_id").toInteger(), v.toObject());
    QList<QVariantMap> rows;
    double total = 0;
    QSet<qint64> seen;
    for (const QJsonValue& v : items) {
        const QJsonObject l = v.toObject();
        const qint64 itemId = wire::integer(l.value("purchase_order_item_id"));
        // One test covers three cases: a line of another order, a line already received in full,
        // and the same line sent twice. A duplicate would otherwise be added to the order twice on
        // validation.
        if (!open.contains(itemId) || seen.contains(itemId)) return replies::invalid(QStringLiteral("Ligne de commande inconnue"));
        seen.insert(itemId);
        money::Check check;
        const auto received = check.quantity(l.value("quantity_received"), QStringLiteral("items.quantity_received"), 0.0, 0.0);
        // The optional below may be read only once the check has passed.
        if (!check.ok()) return check.refusal();
        total += *received;
        // quantity_expected freezes what was open at this moment, so the receipt's variance stays
        // readable after later deliveries have changed the order line.
        rows << QVariantMap{{"purchase_order_item_id", itemId},
                            {"product_id", open.value(itemId).value("product_id").toInteger()},
                            {"quantity_expected", open.value(itemId).value("quantity_expected").toDouble()},
                            {"quantity_received", *received}};
    }
    // Single lines may be 0, to record that something did not arrive, but a receipt made only of
    // zeros is refused.
    if (total <= 0) return replies::invalid(QStringLiteral("Aucune quantité reçue"));
    const QString number = logisticsNumber(scope, QStringLiteral("grns"), QStringLiteral("GRN"));
    const qint64 id = scope.insert(QStringLiteral("grns"), {{"purchase_order_id", poId},
                                                            {"warehouse_id", warehouseId},
                                                            {"grn_number", number},
                                                            {"status", "draft"},
                                                            {"received_date", QDate::currentDate().toString(Qt::ISODate)},
                                                            {"created_at", logisticsNow()}});
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
    // Taken by copy, because the receipt's id is known only after the insert and is added to each
    // row here.
    for (QVariantMap r : rows) {
        r.insert("grn_id", id);
        scope.insert(QStringLiteral("grn_items"), r);
    }
    return ApiReply::ok({{"id", id}, {"grn_number", number}}, QStringLiteral("Réception créée"));
}

// GET has three forms, tested in this order: purchase_order_id prepares a new receipt, id shows
// one, and neither gives the list. POST hands over to createGrn or completeGrn.
ApiReply grnRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = logisticsCaller(ctx, req, &failure);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    if (req.method == "GET") {
        // Supplies what the receipt form needs in one answer: the order, its open lines and the
        // active warehouses the caller can see.
        if (req.hasQuery(QStringLiteral("purchase_order_id"))) {
            const qint64 poId = wire::integer(QJsonValue(req.queryValue(QStringLiteral("purchase_order_id"))));
            const auto po = visiblePurchaseOrder(scope, poId);
            if (!po) return replies::notFound(QStringLiteral("Commande introuvable"));
            return ApiReply::ok({{"purchase_order", *po}, {"items", grnOpenLines(scope, poId)},
                                 {"warehouses", visibleWarehouses(scope, true)}});
        }
        if (req.hasQuery(QStringLiteral("id"))) {
            const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
            const auto grn = visibleGrn(scope, id);
            if (!grn) return replies::notFound(QStringLiteral("GRN introuvable"));
            QJsonArray lines;
            for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT gi.id, gi.product_id, p.name AS product_name, p.sku, "
                                                                 "gi.quantity_expected, gi.quantity_received FROM grn_items gi "
                                                                 "JOIN products p ON p.id = gi.product_id AND p.enterprise_id = {tenant} "
                                                                 "WHERE gi.enterprise_id = {tenant} AND gi.grn_id = ? ORDER BY gi.id"),
                                                  {id})) {
                QJsonObject l = v.toObject();
                const double e = l.value("quantity_expected").toDouble(), r = l.value("quantity_received").toDouble();
                l.insert("quantity_expected", logisticsQuantity(e));
                l.insert("quantity_received", logisticsQuantity(r));
                // Received less expected: 4 against 6 gives -2, so a shortage is negative and a
                // surplus positive.
                l.insert("quantity_variance", logisticsQuantity(r - e));
                lines.append(l);
            }
            // Null until the receipt is validated, because the list does not exist before that.
            const auto putaway = putawayOfGrn(scope, id);
            return ApiReply::ok({{"grn", *grn}, {"items", lines}, {"putaway", putaway ? QJsonValue(*putaway) : QJsonValue()}});
        }
        QJsonArray items;
        for (const QJsonValue& v : scope.rows(QString::fromLatin1(kGrnSelect) + QStringLiteral(" ORDER BY g.id DESC")))
            if (logisticsShopVisible(scope, v.toObject().value("shop_id"))) items.append(v);
        return ApiReply::ok({{"items", items}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"create") return createGrn(scope, body);
    if (action == u"complete") return completeGrn(scope, wire::integer(body.value("id")));
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ------------------------------------------------------------------- put-away

const char* const kPutawaySelect =
    "SELECT l.id, l.grn_id, l.warehouse_id, l.list_number, l.status, l.created_at, l.completed_at, "
    "g.grn_number, w.name AS warehouse_name, w.shop_id, "
    "(SELECT COUNT(*) FROM putaway_items i WHERE i.list_id = l.id) AS item_count, "
    "(SELECT COUNT(*) FROM putaway_items i WHERE i.list_id = l.id AND i.is_putaway = 1) AS done_count "
    "FROM putaway_lists l JOIN warehouses w ON w.id = l.warehouse_id AND w.enterprise_id = l.enterprise_id "
    "LEFT JOIN grns g ON g.id = l.grn_id WHERE l.enterprise_id = {tenant}";

// Visibility follows the shop of the list's warehouse. The record also brings the line counts that
// the detail answer reports as progress.
std::optional<QJsonObject> visiblePutaway(TenantScope& scope, qint64 id) {
    auto l = scope.row(QString::fromLatin1(kPutawaySelect) + QStringLiteral(" AND l.id = ?"), {id});
    if (!l || !logisticsShopVisible(scope, l->value("shop_id"))) return std::nullopt;
    return l;
}

// Handles the four put-away actions. "start" and "complete" concern the list and are settled
// first; "reassign_bin" and "put_item" concern one line, which is looked up only after them.
ApiReply putawayAction(TenantScope& scope, const QJsonObject& body) {
    const QString action = wire::text(body.value("action"));
    const qint64 id = wire::integer(body.value("id"));
    const auto list = visiblePutaway(scope, id);
    if (!list) return replies::notFound(QStringLiteral("Liste introuvable"));
    const QString status = list->value("status").toString();
    // A closed list refuses each action up front. The statements further down repeat the test on
    // the row itself, since the status read here may be out of date by then.
    const bool active = status == u"pending" || status == u"in_progress";
    if (!active) return ApiReply::fail(409, QStringLiteral("Cette liste est clôturée"));
    const qint64 warehouseId = list->value("warehouse_id").toInteger();
    if (action == u"start") {
        // Accepts only a pending list, so a second start is refused. No completion time is
        // stamped.
        if (auto refused = logisticsMoveStatus(scope, QStringLiteral("putaway_lists"), id, {QStringLiteral("pending")},
                                               QStringLiteral("in_progress"), false, QStringLiteral("Liste déjà démarrée")))
            return *refused;
        return ApiReply::ok({}, QStringLiteral("Mise en rayon démarrée"));
    }
    if (action == u"complete") {
        // Counts the lines still unshelved. A list with no lines has none and can be completed.
        if (scope.count(QStringLiteral("putaway_items"), QStringLiteral("list_id = ? AND is_putaway = 0"), {id}) > 0)
            return replies::invalid(QStringLiteral("Toutes les lignes doivent être rangées"));
        // Pending is accepted too, since a list without lines can be closed without having been
        // started.
        if (auto refused = logisticsMoveStatus(scope, QStringLiteral("putaway_lists"), id,
                                               {QStringLiteral("pending"), QStringLiteral("in_progress")}, QStringLiteral("completed"),
                                               true, QStringLiteral("Cette liste est clôturée")))
            return *refused;
        return ApiReply::ok({}, QStringLiteral("Mise en rayon terminée"));
    }
    const qint64 itemId = wire::integer(body.value("item_id"));
    // The line is matched together with its list, so an item id from another list is not found. An
    // unknown action without a valid item also ends in this 404 and does not reach the last line.
    const auto item = scope.row(QStringLiteral("SELECT id, product_id, quantity, destination_bin_id, is_putaway FROM putaway_items "
                                               "WHERE enterprise_id = {tenant} AND id = ? AND list_id = ?"),
                                {itemId, id});
    if (!item) return replies::notFound(QStringLiteral("Ligne introuvable"));
    if (action == u"reassign_bin") {
        const qint64 bin = wire::integer(body.value("destination_bin_id"));
        // The new bin has to be active and in the list's own warehouse, because put_item moves the
        // stock within that one warehouse.
        if (scope.count(QStringLiteral("warehouse_bins"), QStringLiteral("id = ? AND warehouse_id = ? AND is_active = 1"),
                        {bin, warehouseId}) == 0)
            return replies::invalid(QStringLiteral("Emplacement inconnu"));
        // The condition on is_putaway sits in the update itself. Once a line is shelved its goods
        // are booked in the bin, and changing the destination afterwards would make the two
        // disagree.
        if (scope.change(QStringLiteral("UPDATE putaway_items SET destination_bin_id = ? WHERE enterprise_id = {tenant} AND id = ? "
                                        "AND is_putaway = 0"),
                         {bin, itemId}) != 1)
            return ApiReply::fail(409, QStringLiteral("Ligne déjà rangée"));
        return ApiReply::ok({}, QStringLiteral("Emplacement modifié"));
    }
    if (action == u"put_item") {
        const QJsonValue bin = item->value("destination_bin_id");
        // Happens for goods received into a warehouse that had no active bin to propose.
        if (bin.isNull()) return replies::invalid(QStringLiteral("Choisissez un emplacement"));
        // The line is flagged before any stock moves. A repeated request changes no row, gets the
        // 409 and so does not move the goods again.
        if (scope.change(QStringLiteral("UPDATE putaway_items SET is_putaway = 1, put_at = ? WHERE enterprise_id = {tenant} AND id = ? "
                                        "AND is_putaway = 0"),
                         {logisticsNow(), itemId}) != 1)
            return ApiReply::fail(409, QStringLiteral("Ligne déjà rangée"));
        // From the receiving area into the bin: the shop's stock does not move.
        const double q = item->value("quantity").toDouble();
        const qint64 product = item->value("product_id").toInteger();
        // Two opposite entries keep the warehouse's total: with 6 units the receiving area goes
        // from 6 to 0 and the bin from 0 to 6. They are written to the warehouse rows directly and
        // not through StockStore, so the shop's quantity stays as completeGrn left it.
        logisticsAddWarehouseStock(scope, warehouseId, std::nullopt, product, -q);
        logisticsAddWarehouseStock(scope, warehouseId, bin.toInteger(), product, q);
        // Shelving a first line starts a list nobody started by hand. On a list already in
        // progress the condition matches nothing and the statement has no effect.
        scope.run(QStringLiteral("UPDATE putaway_lists SET status = 'in_progress' WHERE enterprise_id = {tenant} AND id = ? "
                                 "AND status = 'pending'"),
                  {id});
        return ApiReply::ok({}, QStringLiteral("Ligne rangée"));
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// GET shows one list with its lines and the bins to choose from, or the visible lists, newest
// first. POST leaves everything to putawayAction.
ApiReply putawayRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = logisticsCaller(ctx, req, &failure);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    if (req.method == "GET") {
        if (req.hasQuery(QStringLiteral("id"))) {
            const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
            const auto list = visiblePutaway(scope, id);
            if (!list) return replies::notFound(QStringLiteral("Liste introuvable"));
            QJsonArray lines;
            // The bin is joined loosely, so a line without a destination still appears, with an
            // empty code and name.
            for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT i.id, i.product_id, p.name AS product_name, p.sku, i.quantity, "
                                                                 "i.destination_bin_id, i.is_putaway, b.code AS bin_code, "
                                                                 "b.name AS bin_name FROM putaway_items i JOIN products p ON "
                                                                 "p.id = i.product_id AND p.enterprise_id = {tenant} LEFT JOIN "
                                                                 "warehouse_bins b ON b.id = i.destination_bin_id WHERE "
                                                                 "i.enterprise_id = {tenant} AND i.list_id = ? ORDER BY i.id"),
                                                  {id})) {
                QJsonObject l = v.toObject();
                l.insert("quantity", logisticsQuantity(l.value("quantity").toDouble()));
                lines.append(l);
            }
            // Only active bins of this warehouse are offered, the same condition that reassign_bin
            // enforces.
            const QJsonArray bins = scope.select(QStringLiteral("warehouse_bins"), QStringLiteral("warehouse_id = ? AND is_active = 1"),
                                                 {list->value("warehouse_id").toInteger()}, QStringLiteral("id, code, name, zone"),
                                                 QStringLiteral("ORDER BY sort_order, code, id"));
            return ApiReply::ok({{"list", *list},
                                 {"items", lines},
                                 {"bins", bins},
                                 {"progress", QJsonObject{{"done_lines", list->value("done_count")},
                                                          {"total_lines", list->value("item_count")}}}});
        }
        QJsonArray items;
        for (const QJsonValue& v : scope.rows(QString::fromLatin1(kPutawaySelect) + QStringLiteral(" ORDER BY l.id DESC")))
            if (logisticsShopVisible(scope, v.toObject().value("shop_id"))) items.append(v);
        return ApiReply::ok({{"items", items}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    return putawayAction(scope, req.json());
}

// ---------------------------------------------------------------- stock counts

const char* const kCountSelect =
    "SELECT c.id, c.shop_id, c.count_number, c.count_type, c.status, c.notes, c.count_date, c.completed_at, "
    "s.name AS shop_name, (SELECT COUNT(*) FROM stock_count_items i WHERE i.count_id = c.id) AS item_count "
    "FROM stock_counts c LEFT JOIN shops s ON s.id = c.shop_id WHERE c.enterprise_id = {tenant}";

// A count without a shop covers several shops and passes the visibility test for any caller
// holding the right.
std::optional<QJsonObject> visibleCount(TenantScope& scope, qint64 id) {
    auto c = scope.row(QString::fromLatin1(kCountSelect) + QStringLiteral(" AND c.id = ?"), {id});
    if (!c || !logisticsShopVisible(scope, c->value("shop_id"))) return std::nullopt;
    return c;
}

// A count's lines: each product of the counted shops with its stock now.
// A cycle count takes the products at or below their minimum (all when none is).
bool fillCountLines(Database& db, TenantScope& scope, qint64 countId, const QList<qint64>& shops, bool cycle) {
    // The products are read once and reused for each shop. A full count therefore has shops times
    // products lines: 2 shops and 300 products give 600.
    const QJsonArray products = scope.select(QStringLiteral("products"), {}, {}, QStringLiteral("id, stock_min"),
                                             QStringLiteral("ORDER BY name, id"));
    QList<QPair<qint64, qint64>> lines;
    for (qint64 shop : shops)
        for (const QJsonValue& v : products) {
            const qint64 product = v.toObject().value("id").toInteger();
            // At the minimum still counts as low: with a minimum of 5, a stock of 5 is taken and a
            // stock of 6 is skipped.
            if (cycle && logisticsShopStock(db, product, shop) > v.toObject().value("stock_min").toDouble()) continue;
            lines << qMakePair(product, shop);
        }
    // The fallback applies to the count as a whole. If one of several shops has a low product, the
    // other shops are not filled up with their full range.
    if (cycle && lines.isEmpty())
        for (qint64 shop : shops)
            for (const QJsonValue& v : products) lines << qMakePair(v.toObject().value("id").toInteger(), shop);
    // system_quantity is a snapshot taken now, and counted_quantity stays null until someone
    // enters a figure. The first insert that fails ends the filling and makes the creation answer
    // an error.
    for (const auto& [product, shop] : lines)
        if (scope.insert(QStringLiteral("stock_count_items"), {{"count_id", countId},
                                                               {"product_id", product},
                                                               {"shop_id", shop},
                                                               {"system_quantity", logisticsShopStock(db, product, shop)}}) <= 0)
            return false;
    return true;
}

// The shop's stock of a product set to the counted figure: a rise goes to
// the floor; a fall comes from the floor first, then from the shop's warehouses.
bool logisticsSetCounted(StockStore& store, TenantScope& scope, qint64 product, qint64 shop, double counted,
                         const QString& reference, QString* error) {
    // Measured against the stock at this moment and not against the count's snapshot. If 10 were
    // expected, 2 were sold since and 8 were counted, the difference is 0 and nothing is booked.
    double delta = counted - store.shopQuantity(product, shop);
    // Differences below the margin are rounding remainders and would only add empty movements.
    if (std::abs(delta) < kStockMargin) return true;
    if (delta > 0) return store.changeShop(product, shop, std::nullopt, delta, QStringLiteral("count"), reference, QString(), error);
    // With 3 on the floor, 4 in a warehouse and 2 counted, the stock is 7 and delta is -5. The
    // floor gives 3, which leaves -2 for the warehouses. A floor below zero is treated as empty,
    // so it cannot reverse the sign.
    const double fromFloor = std::min(-delta, std::max(0.0, store.floorQuantity(product, shop)));
    if (fromFloor > kStockMargin &&
        !store.changeShop(product, shop, std::nullopt, -fromFloor, QStringLiteral("count"), reference, QString(), error))
        return false;
    delta += fromFloor;
    // Warehouses are drawn on in the order of their ids, each giving no more than it holds, until
    // the remaining difference falls within the margin.
    for (const QJsonValue& v : scope.select(QStringLiteral("warehouses"), QStringLiteral("shop_id = ?"), {shop}, QStringLiteral("id"),
                                            QStringLiteral("ORDER BY id"))) {
        if (delta > -kStockMargin) break;
        const qint64 warehouse = v.toObject().value("id").toInteger();
        const double take = std::min(-delta, store.warehouseQuantity(product, warehouse));
        // Skips warehouses that hold none of the product, and those with a negative figure, which
        // would otherwise turn the removal into an addition.
        if (take <= kStockMargin) continue;
        if (!store.changeShop(product, shop, warehouse, -take, QStringLiteral("count"), reference, QString(), error)) return false;
        delta += take;
    }
    return true;
}

// Creates, fills in and closes stock counts. Creation comes first because it needs no existing
// record; the other two actions share the lookup and the test that the count is still open.
ApiReply stockCountAction(BackendContext& ctx, TenantScope& scope, const QJsonObject& body) {
    const QString action = wire::text(body.value("action"));
    if (action == u"create") {
        // Left null when no shop is chosen; the count then covers the caller's shops, and the null
        // is what marks it as a count over several shops.
        QVariant shop;
        QList<qint64> shops = scope.allowedShops();
        if (body.contains("shop_id") && !body.value("shop_id").isNull()) {
            const qint64 shopId = wire::integer(body.value("shop_id"));
            // The shop must belong to the enterprise and be one of the caller's, the same pair of
            // tests that warehouseValues applies.
            if (!scope.owns(QStringLiteral("shops"), shopId) || !scope.allowsShop(shopId))
                return replies::invalid(QStringLiteral("Boutique inconnue"));
            shop = shopId;
            shops = {shopId};
        }
        if (shops.isEmpty()) return replies::invalid(QStringLiteral("Aucune boutique à inventorier"));
        // Only the exact word "cycle" asks for the short count; a missing or unknown type becomes
        // a full one and is not refused.
        const QString type = wire::text(body.value("count_type")) == u"cycle" ? QStringLiteral("cycle") : QStringLiteral("full");
        const qint64 id = scope.insert(QStringLiteral("stock_counts"),
                                       {{"shop_id", shop},
                                        {"count_number", logisticsNumber(scope, QStringLiteral("stock_counts"), QStringLiteral("INV"))},
                                        {"count_type", type},
                                        {"status", "in_progress"},
                                        {"notes", wire::text(body.value("notes")).trimmed().left(500)},
                                        {"count_date", QDate::currentDate().toString(Qt::ISODate)}});
        // The lines are filled only if the header was stored, since they refer to its id.
        if (id <= 0 || !fillCountLines(ctx.db, scope, id, shops, type == u"cycle"))
            return ApiReply::fail(500, QStringLiteral("Création impossible"));
        return ApiReply::ok({{"id", id}}, QStringLiteral("Inventaire démarré"));
    }
    const qint64 id = wire::integer(body.value("id"));
    const auto count = visibleCount(scope, id);
    if (!count) return replies::notFound(QStringLiteral("Inventaire introuvable"));
    // Blocks later entries as well as a second closing: once completed, the counted figures stay
    // as they were booked.
    if (count->value("status").toString() != u"in_progress") return ApiReply::fail(409, QStringLiteral("Cet inventaire est clôturé"));
    if (action == u"update_items") {
        const QJsonArray items = body.value("items").toArray();
        // The lines are checked in a first pass and saved in a second, so one bad line refuses the
        // request before any figure is stored.
        QList<QPair<qint64, double>> changes;
        for (const QJsonValue& v : items) {
            const QJsonObject l = v.toObject();
            const qint64 lineId = wire::integer(l.value("id"));
            // Ties the line to this count; a line id from another count would otherwise be changed
            // through this one.
            if (scope.count(QStringLiteral("stock_count_items"), QStringLiteral("id = ? AND count_id = ?"), {lineId, id}) == 0)
                return replies::invalid(QStringLiteral("Ligne d'inventaire inconnue"));
            money::Check check;
            const auto counted = check.quantity(l.value("counted_quantity"), QStringLiteral("items.counted_quantity"), 0.0);
            if (!check.ok()) return check.refusal();
            changes << qMakePair(lineId, *counted);
        }
        // Saving replaces an earlier figure for the line and does not touch the stock, so a count
        // can be entered in several rounds before it is closed.
        for (const auto& [lineId, counted] : changes)
            scope.update(QStringLiteral("stock_count_items"), lineId, {{"counted_quantity", counted}});
        return ApiReply::ok({{"updated", changes.size()}}, QStringLiteral("Comptages enregistrés"));
    }
    if (action == u"complete") {
        // The count is closed before the stock is corrected. A second request finds it completed
        // and stops here, so its corrections are not applied again.
        if (auto refused = logisticsMoveStatus(scope, QStringLiteral("stock_counts"), id, {QStringLiteral("in_progress")},
                                               QStringLiteral("completed"), true, QStringLiteral("Cet inventaire est clôturé")))
            return *refused;
        qint64 changed = 0;
        StockStore store(scope);
        const QString reference = count->value("count_number").toString();
        // Lines nobody counted are null and are passed over, leaving their stock alone. A counted
        // 0 is a real figure and empties the product's stock in that shop.
        for (const QJsonValue& v : scope.select(QStringLiteral("stock_count_items"),
                                                QStringLiteral("count_id = ? AND counted_quantity IS NOT NULL"), {id})) {
            const QJsonObject l = v.toObject();
            const qint64 product = l.value("product_id").toInteger(), shop = l.value("shop_id").toInteger();
            QString error;
            if (!logisticsSetCounted(store, scope, product, shop, l.value("counted_quantity").toDouble(), reference, &error))
                return ApiReply::fail(409, error);
            // Counts the lines handled, including those whose stock already agreed and needed no
            // movement.
            ++changed;
        }
        return ApiReply::ok({{"stock_updated", changed}}, QStringLiteral("Inventaire clôturé"));
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// GET returns one count with its lines, or the visible counts with the shops for a new one. Writes
// go to stockCountAction, which also receives the context because filling the lines reads shop
// stock from the database.
ApiReply stockCountsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = logisticsCaller(ctx, req, &failure);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    if (req.method == "GET") {
        if (req.hasQuery(QStringLiteral("id"))) {
            const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
            const auto count = visibleCount(scope, id);
            if (!count) return replies::notFound(QStringLiteral("Inventaire introuvable"));
            QJsonArray lines;
            for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT i.id, i.product_id, i.shop_id, p.name AS product_name, p.sku, "
                                                                 "s.name AS shop_name, i.system_quantity, i.counted_quantity "
                                                                 "FROM stock_count_items i JOIN products p ON p.id = i.product_id "
                                                                 "AND p.enterprise_id = {tenant} LEFT JOIN shops s ON s.id = i.shop_id "
                                                                 "WHERE i.enterprise_id = {tenant} AND i.count_id = ? ORDER BY p.name, i.id"),
                                                  {id})) {
                QJsonObject l = v.toObject();
                const double system = l.value("system_quantity").toDouble();
                l.insert("system_quantity", logisticsQuantity(system));
                // With 10 in the system and 8 counted the variance is -2. It compares with the
                // snapshot from the start of the count, whereas closing corrects against the stock
                // at that later moment, so the two figures can differ.
                if (!l.value("counted_quantity").isNull()) {
                    const double counted = l.value("counted_quantity").toDouble();
                    l.insert("counted_quantity", logisticsQuantity(counted));
                    l.insert("variance", logisticsQuantity(counted - system));
                } else {
                    // An uncounted line shows 0, so it does not look like a shortage of its whole
                    // stock.
                    l.insert("variance", 0);
                }
                // A count over every shop names the shop of each line.
                if (count->value("shop_id").isNull())
                    l.insert("product_name", l.value("product_name").toString() + QStringLiteral(" — ") + l.value("shop_name").toString());
                lines.append(l);
            }
            return ApiReply::ok({{"count", *count}, {"items", lines}});
        }
        QJsonArray items;
        for (const QJsonValue& v : scope.rows(QString::fromLatin1(kCountSelect) + QStringLiteral(" ORDER BY c.id DESC")))
            if (logisticsShopVisible(scope, v.toObject().value("shop_id"))) items.append(v);
        // The list comes in one piece; the page fields are constant and tell the client that no
        // further page exists.
        return ApiReply::ok({{"items", items}, {"shops", logisticsShops(scope)}, {"total", items.size()}, {"page", 1},
                             {"total_pages", 1}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    return stockCountAction(ctx, scope, req.json());
}

// ------------------------------------------------------------ reorder suggestions

// The caller's shop to show: the one asked for when it is theirs, else their first.
qint64 reorderShop(TenantScope& scope, qint64 asked) {
    // A shop the caller may not use is replaced and not refused. The answers return the shop_id
    // actually used. Zero means the caller has no shop at all, which the refresh action rejects.
    if (scope.allowsShop(asked)) return asked;
    const QList<qint64> shops = scope.allowedShops();
    return shops.isEmpty() ? 0 : shops.first();
}

// Recomputes the pending suggestions of a shop: each product at or below its
// minimum, brought from another of the caller's shops that holds enough above
// its own minimum, else bought.
qint64 refreshReorder(Database& db, TenantScope& scope, qint64 shopId) {
    // Only pending suggestions are thrown away and computed afresh; accepted and rejected ones
    // stay as a record of what was decided.
    scope.run(QStringLiteral("DELETE FROM reorder_suggestions WHERE enterprise_id = {tenant} AND shop_id = ? AND status = 'pending'"),
              {shopId});
    qint64 made = 0;
    const QList<qint64> shops = scope.allowedShops();
    for (const QJsonValue& v : scope.select(QStringLiteral("products"), {}, {}, QStringLiteral("id, stock_min, stock_max"),
                                            QStringLiteral("ORDER BY name, id"))) {
        const QJsonObject p = v.toObject();
        const qint64 product = p.value("id").toInteger();
        const double min = p.value("stock_min").toDouble(), stock = logisticsShopStock(db, product, shopId);
        // Stock equal to the minimum already qualifies. A product with a minimum of 0 and no stock
        // qualifies too, since 0 is not above 0.
        if (stock > min) continue;
        // Aims at twice the minimum or the maximum, whichever is higher. With a minimum of 4, no
        // maximum and 2 in stock the target is 8; a maximum of 20 would raise it to 20.
        const double target = qMax(min * 2, p.value("stock_max").toDouble());
        // The gap is rounded up to whole units and is at least 1: a target of 8 with 2 in stock
        // asks for 6.
        const double need = qMax(1.0, std::ceil(target - stock));
        qint64 source = 0;
        // The other shop must be able to give the full amount and still keep the minimum: for a
        // need of 6 and a minimum of 4 it has to hold 10. The first such shop is taken, and
        // quantities are not pooled from several.
        for (qint64 other : shops)
            if (other != shopId && logisticsShopStock(db, product, other) - min >= need) {
                source = other;
                break;
            }
        // Runs from 50 at the minimum towards 100 as the shelf empties: 2 in stock against a
        // minimum of 4 gives 50 + 50 * 0.5 = 75. Nothing in stock is 100 at once, and the divisor
        // is kept at 1 or more so a minimum of 0 cannot divide by zero.
        const int priority = stock <= 0 ? 100 : int(50 + 50 * (1 - stock / qMax(1.0, min)));
        // The source decides which fields are filled: a transfer names the giving shop and no
        // supplier, a purchase the reverse. Accepting the suggestion later reads the same field to
        // choose what to create.
        scope.insert(QStringLiteral("reorder_suggestions"),
                     {{"shop_id", shopId},
                      {"product_id", product},
                      {"source", source > 0 ? "transfer" : "purchase"},
                      {"source_shop_id", source > 0 ? QVariant(source) : QVariant()},
                      {"supplier_name", source > 0 ? QVariant() : QVariant(QStringLiteral("Fournisseur habituel"))},
                      {"suggested_quantity", need},
                      {"priority", priority},
                      {"urgency", stock <= 0 ? "urgent" : "normal"},
                      {"status", "pending"},
                      {"created_at", logisticsNow()}});
        ++made;
    }
    return made;
}

// GET lists one shop's suggestions. POST either recomputes them or settles one, and accepting
// creates a pending transfer or a draft purchase order according to the suggestion's source.
ApiReply reorderRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = logisticsCaller(ctx, req, &failure);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    const QString currency = pos::currencySymbol(ctx, scope.enterpriseId());
    if (req.method == "GET") {
        const qint64 shop = reorderShop(scope, wire::integer(QJsonValue(req.queryValue(QStringLiteral("shop_id")))));
        QString where = QStringLiteral(" AND r.shop_id = ?");
        QVariantList binds{shop};
        // An empty status and "all" both leave the filter out.
        if (const QString status = req.queryValue(QStringLiteral("status")).trimmed(); !status.isEmpty() && status != u"all") {
            where += QStringLiteral(" AND r.status = ?");
            binds << status;
        }
        QJsonArray items;
        // current_stock is read live and may have moved since the suggestion was computed, while
        // the suggested quantity is the stored one. The highest priority comes first, and equal
        // ones keep the order in which they were created.
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT r.id, r.shop_id, r.product_id, r.source, r.status, r.priority, r.urgency, "
                                                             "r.suggested_quantity, r.supplier_name, r.created_at, p.name AS product_name, "
                                                             "p.name, p.sku, p.stock_min AS min_threshold, p.purchase_price AS cost_price, "
                                                             "s.name AS shop_name, ss.name AS source_shop_name, "
                                                             "(SELECT ps.quantity FROM product_stock ps WHERE ps.product_id = r.product_id "
                                                             "AND ps.shop_id = r.shop_id) AS current_stock FROM reorder_suggestions r "
                                                             "JOIN products p ON p.id = r.product_id AND p.enterprise_id = {tenant} "
                                                             "LEFT JOIN shops s ON s.id = r.shop_id LEFT JOIN shops ss ON ss.id = r.source_shop_id "
                                                             "WHERE r.enterprise_id = {tenant}") +
                                                  where + QStringLiteral(" ORDER BY r.priority DESC, r.id"),
                                              binds)) {
            QJsonObject r = v.toObject();
            // A shop without a stock row for the product gives null here, which becomes 0.
            r.insert("current_stock", logisticsQuantity(r.value("current_stock").toDouble()));
            r.insert("suggested_quantity", logisticsQuantity(r.value("suggested_quantity").toDouble()));
            items.append(r);
        }
        return ApiReply::ok({{"items", items}, {"currency_symbol", currency}, {"shop_id", shop}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"refresh") {
        // The shop falls back as in the list, so refreshing without a shop_id recalculates the one
        // the list shows by default.
        const qint64 shop = reorderShop(scope, wire::integer(body.value("shop_id")));
        if (shop <= 0) return replies::invalid(QStringLiteral("Aucune boutique"));
        const qint64 made = refreshReorder(ctx.db, scope, shop);
        return ApiReply::ok({{"count", made}, {"shop_id", shop}}, QStringLiteral("%1 suggestion(s) calculée(s)").arg(made));
    }
    if (action != u"accept" && action != u"reject") return replies::invalid(QStringLiteral("Action inconnue"));
    const qint64 id = wire::integer(body.value("id"));
    // Read before the status changes. The record is then used to build the transfer or the order,
    // with the product's purchase price joined in for the order line.
    const auto s = scope.row(QStringLiteral("SELECT r.*, p.purchase_price FROM reorder_suggestions r JOIN products p ON "
                                            "p.id = r.product_id AND p.enterprise_id = {tenant} WHERE r.enterprise_id = {tenant} AND r.id = ?"),
                             {id});
    // The shop is tested directly, because a suggestion cannot be without one.
    if (!s || !scope.allowsShop(s->value("shop_id").toInteger())) return replies::notFound(QStringLiteral("Suggestion introuvable"));
    const QString next = action == u"accept" ? QStringLiteral("accepted") : QStringLiteral("rejected");
    // The suggestion is settled before anything is created from it, so accepting twice yields one
    // transfer or order and a 409 for the second request.
    if (auto refused = logisticsMoveStatus(scope, QStringLiteral("reorder_suggestions"), id, {QStringLiteral("pending")}, next, false,
                                           QStringLiteral("Suggestion déjà traitée")))
        return *refused;
    if (action == u"reject") return ApiReply::ok({}, QStringLiteral("Suggestion rejetée"));
    const qint64 shop = s->value("shop_id").toInteger();
    if (s->value("source").toString() == u"transfer") {
        // Handed to the transfers as a pending move from the source shop.
        const qint64 made = scope.insert(QStringLiteral("stock_transfers"),
                                         {{"type", "transfer"},
                                          {"from_shop_id", s->value("source_shop_id").toInteger()},
                                          {"to_shop_id", shop},
                                          {"status", "pending"},
                                          {"notes", QStringLiteral("Réapprovisionnement")},
                                          {"created_by", call->who.userId},
                                          {"created_at", logisticsNow()}});
        if (made <= 0) return ApiReply::fail(500, QStringLiteral("Création du transfert impossible"));
        // The reference contains the row's own id, padded to five digits, so 42 becomes TRF-00042.
        // That is why it needs a second statement after the insert.
        scope.update(QStringLiteral("stock_transfers"), made, {{"reference", QStringLiteral("TRF-%1").arg(made, 5, 10, QLatin1Char('0'))}});
        // The transfer stays pending and no stock moves here; the line only records the quantity
        // to send.
        scope.insert(QStringLiteral("stock_transfer_items"), {{"transfer_id", made},
                                                              {"product_id", s->value("product_id").toInteger()},
                                                              {"quantity", s->value("suggested_quantity").toDouble()}});
        // Links the suggestion to what came of it. The id points to a transfer here and to a
        // purchase order in the other branch, so it has to be read together with source.
        scope.update(QStringLiteral("reorder_suggestions"), id, {{"result_id", made}});
        return ApiReply::ok({{"transfer_id", made}}, QStringLiteral("Transfert créé"));
    }
    // The order is left as a draft, and createGrn accepts only sent or partial orders, so it
    // cannot be received before its status has moved on.
    const qint64 po = scope.insert(QStringLiteral("purchase_orders"),
                                   {{"shop_id", shop},
                                    {"order_number", logisticsNumber(scope, QStringLiteral("purchase_orders"), QStringLiteral("CF"))},
                                    {"supplier_name", s->value("supplier_name").toString()},
                                    {"status", "draft"},
                                    {"order_date", QDate::currentDate().toString(Qt::ISODate)},
                                    {"created_at", logisticsNow()}});
    // Priced with the product's current purchase price, which the order line then keeps even if
    // the product's price changes.
    scope.insert(QStringLiteral("purchase_order_items"), {{"purchase_order_id", po},
                                                          {"product_id", s->value("product_id").toInteger()},
                                                          {"quantity", s->value("suggested_quantity").toDouble()},
                                                          {"unit_price", s->value("purchase_price").toDouble()}});
    scope.update(QStringLiteral("reorder_suggestions"), id, {{"result_id", po}});
    return ApiReply::ok({{"purchase_order_id", po}}, QStringLiteral("Commande brouillon créée"));
}

// ------------------------------------------------------------------ label sheets

const QJsonObject& labelTemplates() {
    // Built once and shared. The keys are the values accepted as template_id and stored with a
    // batch; columns and rows lay out the PDF, so "a4_3x8" puts 24 labels on a page.
    static const QJsonObject templates{
        {"a4_3x8", QJsonObject{{"label", QStringLiteral("A4 — 3×8")}, {"columns", 3}, {"rows", 8}}},
        {"a4_2x7", QJsonObject{{"label", QStringLiteral("A4 — 2×7")}, {"columns", 2}, {"rows", 7}}},
        {"a4_2x5", QJsonObject{{"label", QStringLiteral("A4 — 2×5")}, {"columns", 2}, {"rows", 5}}},
    };
    return templates;
}

// The sheet as a plain A4 PDF: one cell per label, pages as needed.
QByteArray labelSheetPdf(const QString& title, const QList<QStringList>& labels, int columns, int rows) {
    // The measures are PDF points for an A4 page, with 20 points kept below the top margin for the
    // title. Three columns by eight rows give cells of about 179.7 by 95.75 points. Both divisors
    // must be at least 1, which the caller ensures.
    const double width = 595, height = 842, margin = 28;
    const double cellW = (width - 2 * margin) / columns, cellH = (height - 2 * margin - 20) / rows;
    PdfDocument doc;
    const int perPage = columns * rows;
    // The first test lets an empty list still produce one page carrying the title. With 24 labels
    // per page, 25 labels give pages starting at 0 and 24.
    for (int start = 0; start == 0 || start < labels.size(); start += perPage) {
        QByteArray s = "BT /F1 9 Tf " + QByteArray::number(margin) + ' ' + QByteArray::number(height - margin) + " Td " +
                       doc.text(title) + " Tj ET\n";
        for (int i = start; i < qMin<int>(labels.size(), start + perPage); ++i) {
            const int cell = i - start;
            // PDF coordinates grow upwards from the bottom left, so each further row lowers y. In
            // a 3 by 8 sheet cell 4 is column 1, row 1: x is about 207.7 and y is 794 - 2 * 95.75
            // = 602.5, the cell's lower edge.
            const double x = margin + (cell % columns) * cellW, y = height - margin - 20 - (cell / columns + 1) * cellH;
            // The frame is drawn 4 points smaller than its cell both ways, which leaves a gap
            // between neighbouring labels.
            s += QByteArray::number(x, 'f', 1) + ' ' + QByteArray::number(y, 'f', 1) + ' ' + QByteArray::number(cellW - 4, 'f', 1) +
                 ' ' + QByteArray::number(cellH - 4, 'f', 1) + " re S\n";
            double line = y + cellH - 18;
            for (const QString& text : labels.at(i)) {
                s += "BT /F1 10 Tf " + QByteArray::number(x + 6, 'f', 1) + ' ' + QByteArray::number(line, 'f', 1) + " Td " +
                     doc.text(text.left(40)) + " Tj ET\n";
                line -= 13;
            }
        }
        doc.addPage(s);
    }
    return doc.bytes();
}

// Name, barcode and price come from the product as it is now, not from the batch. Downloading an
// old batch therefore prints the current price.
QJsonArray labelBatchItems(TenantScope& scope, qint64 batchId) {
    return scope.rows(QStringLiteral("SELECT i.id, i.product_id, p.name AS product_name, p.sku, p.barcode, p.sale_price, i.quantity "
                                     "FROM label_batch_items i JOIN products p ON p.id = i.product_id AND p.enterprise_id = {tenant} "
                                     "WHERE i.enterprise_id = {tenant} AND i.batch_id = ? ORDER BY i.id"),
                      {batchId});
}

// items_count adds up the labels and not the products: 5 of one and 10 of another give 15. A batch
// without lines gives 0 and not null.
const char* const kBatchSelect =
    "SELECT b.id, b.shop_id, b.batch_number, b.label_type, b.template_id, b.created_at, b.generated_at, s.name AS shop_name, "
    "(SELECT COALESCE(SUM(i.quantity), 0) FROM label_batch_items i WHERE i.batch_id = b.id) AS items_count "
    "FROM label_batches b LEFT JOIN shops s ON s.id = b.shop_id WHERE b.enterprise_id = {tenant}";

QJsonObject labelBatchRecord(QJsonObject b) {
    // The address is put together for each answer and not stored. It leads back to
    // labelBatchesRoute, whose download branch draws the sheet.
    b.insert("pdf_url", QStringLiteral("/api/label-batches.php?id=%1&download=1").arg(b.value("id").toInteger()));
    return b;
}

// GET serves the list, one batch, or its sheet as a PDF. POST has no action field: the body itself
// describes a new batch, which is only recorded, since the PDF is drawn again at each download.
ApiReply labelBatchesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = logisticsCaller(ctx, req, &failure);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    if (req.method == "GET") {
        if (req.hasQuery(QStringLiteral("id"))) {
            const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
            auto batch = scope.row(QString::fromLatin1(kBatchSelect) + QStringLiteral(" AND b.id = ?"), {id});
            if (!batch || !logisticsShopVisible(scope, batch->value("shop_id"))) return replies::notFound(QStringLiteral("Planche introuvable"));
            const QJsonArray items = labelBatchItems(scope, id);
            if (req.queryValue(QStringLiteral("download")) == u"1") {
                // A template that is no longer known gives an empty layout, and the sheet then
                // falls back to three columns and eight rows.
                const QJsonObject layout = labelTemplates().value(batch->value("template_id").toString()).toObject();
                QList<QStringList> labels;
                const QString currency = pos::currencySymbol(ctx, scope.enterpriseId());
                for (const QJsonValue& v : items) {
                    const QJsonObject it = v.toObject();
                    // Three lines per label: name, price, barcode. The price gets two decimals and
                    // a comma, with the euro sign spelled out, so 12.5 reads "12,50 EUR".
                    const QStringList label{it.value("product_name").toString(),
                                            QString::number(it.value("sale_price").toDouble(), 'f', 2).replace(u'.', u',') +
                                                u' ' + (currency == u"€" ? QStringLiteral("EUR") : currency),
                                            it.value("barcode").toString()};
                    // Repeats the label once per copy and stops at 100, the same ceiling that POST
                    // puts on a quantity.
                    for (qint64 n = 0; n < qMin<qint64>(100, it.value("quantity").toInteger()); ++n) labels << label;
                }
                ApiReply pdf;
                pdf.contentType = "application/pdf";
                // Raising columns and rows to at least 1 protects the divisions in labelSheetPdf.
                pdf.body = labelSheetPdf(batch->value("batch_number").toString(), labels,
                                         int(qMax<qint64>(1, layout.value("columns").toInteger(3))),
                                         int(qMax<qint64>(1, layout.value("rows").toInteger(8))));
                return pdf;
            }
            return ApiReply::ok({{"batch", labelBatchRecord(*batch)}, {"items", items}, {"templates", labelTemplates()}});
        }
        const qint64 limit = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("limit"))), 40), 100);
        QJsonArray items;
        // The limit is applied after the visibility test, so batches of hidden shops do not use up
        // places in the answer.
        for (const QJsonValue& v : scope.rows(QString::fromLatin1(kBatchSelect) + QStringLiteral(" ORDER BY b.id DESC")))
            if (logisticsShopVisible(scope, v.toObject().value("shop_id")) && items.size() < limit)
                items.append(labelBatchRecord(v.toObject()));
        return ApiReply::ok({{"items", items}, {"templates", labelTemplates()}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString type = wire::text(body.value("label_type"));
    // The type is checked against a fixed set and stored; drawing the sheet does not look at it.
    if (!QStringList{"price", "barcode", "qr", "shelf"}.contains(type)) return replies::invalid(QStringLiteral("Type d'étiquette inconnu"));
    const QString layout = wire::text(body.value("template_id"));
    if (!labelTemplates().contains(layout)) return replies::invalid(QStringLiteral("Mise en page inconnue"));
    const QJsonArray items = body.value("items").toArray();
    if (items.isEmpty()) return replies::invalid(QStringLiteral("Choisissez au moins un produit"));
    QList<QPair<qint64, qint64>> lines;
    for (const QJsonValue& v : items) {
        const qint64 product = wire::integer(v.toObject().value("product_id"));
        const qint64 quantity = wire::integer(v.toObject().value("quantity"));
        // The products and quantities are checked before the batch is inserted, so a refused
        // request leaves no half-filled batch behind.
        if (!scope.owns(QStringLiteral("products"), product)) return replies::invalid(QStringLiteral("Produit inconnu"));
        if (quantity < 1 || quantity > 100) return replies::invalid(QStringLiteral("Quantité entre 1 et 100"));
        lines << qMakePair(product, quantity);
    }
    const QString now = logisticsNow();
    // No shop is stored, so the batch passes the visibility test for any caller of the enterprise
    // with the read right.
    const qint64 id = scope.insert(QStringLiteral("label_batches"),
                                   {{"batch_number", logisticsNumber(scope, QStringLiteral("label_batches"), QStringLiteral("ETQ"))},
                                    {"label_type", type},
                                    {"template_id", layout},
                                    {"created_at", now},
                                    {"generated_at", now}});
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
    for (const auto& [product, quantity] : lines)
        scope.insert(QStringLiteral("label_batch_items"), {{"batch_id", id}, {"product_id", product}, {"quantity", quantity}});
    return ApiReply::ok({{"id", id}}, QStringLiteral("Planche générée"));
}

} // namespace

// Adds each table statement to the shared schema unless it is already there, so a repeated call
// changes nothing, then binds the six route names to their handlers.
void registerLogisticsRoutes(BackendContext& ctx) {
    for (const char* statement : kLogisticsSchema) {
        const QString sql = QString::fromUtf8(statement);
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
    ctx.route(QStringLiteral("warehouses"), warehousesRoute);
    ctx.route(QStringLiteral("grn"), grnRoute);
    ctx.route(QStringLiteral("putaway"), putawayRoute);
    ctx.route(QStringLiteral("stock-counts"), stockCountsRoute);
    ctx.route(QStringLiteral("stock-reorder"), reorderRoute);
    ctx.route(QStringLiteral("label-batches"), labelBatchesRoute);
}

// ------------------------------------------------------------------- demo data

bool loadDemoLogistics(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                       const QHash<QString, qint64>& shopsByCode, QString* error) {
    // Sets the message when the caller wants one and returns false, so a failing step can report
    // and leave in a single statement.
    const auto failed = [error](const QString& what) {
        if (error) *error = QStringLiteral("demo logistics: ") + what;
        return false;
    };
    // An enterprise without demo data gives an empty object; the loops below then find nothing to
    // load.
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("logistics"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // Resolves a product code within this enterprise; an unknown one gives 0. The products must
    // therefore be loaded before this runs.
    const auto product = [&](const QJsonValue& sku) {
        return scope.scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = {tenant} AND sku = ?"), {sku.toString()})
            .toLongLong();
    };
    const auto shop = [&](const QJsonValue& code) { return shopsByCode.value(code.toString()); };
    const QString now = logisticsNow();
    // The warehouses and bins of the stock demo data, by code.
    QHash<QString, qint64> warehouses, bins;
    // Bins are filed under "warehouse/bin" because a bin code is unique only inside its warehouse;
    // the bare code would let one warehouse's bin replace another's.
    for (const QJsonValue& v : scope.select(QStringLiteral("warehouses"), {}, {}, QStringLiteral("id, code"))) {
        const QJsonObject w = v.toObject();
        warehouses.insert(w.value("code").toString(), w.value("id").toInteger());
        for (const QJsonValue& b : scope.select(QStringLiteral("warehouse_bins"), QStringLiteral("warehouse_id = ?"),
                                                {w.value("id").toInteger()}, QStringLiteral("id, code")))
            bins.insert(w.value("code").toString() + u'/' + b.toObject().value("code").toString(), b.toObject().value("id").toInteger());
    }
    QHash<QString, qint64> orders;
    // Spreads the order dates: the first order is dated 7 days back, the second 6, and so on.
    int n = 0;
    for (const QJsonValue& v : area.value("purchase_orders").toArray()) {
        const QJsonObject po = v.toObject();
        const qint64 id = scope.insert(QStringLiteral("purchase_orders"),
                                       {{"shop_id", shop(po.value("shop"))},
                                        {"order_number", po.value("number").toString()},
                                        {"supplier_name", po.value("supplier").toString()},
                                        {"status", po.value("status").toString()},
                                        {"order_date", QDate::currentDate().addDays(-7 + n++).toString(Qt::ISODate)},
                                        {"created_at", now}});
        if (id <= 0) return failed(po.value("number").toString());
        // Remembered by number, since the put-away data below refers to its order that way.
        orders.insert(po.value("number").toString(), id);
        for (const QJsonValue& i : po.value("items").toArray()) {
            const QJsonObject item = i.toObject();
            if (scope.insert(QStringLiteral("purchase_order_items"), {{"purchase_order_id", id},
                                                                      {"product_id", product(item.value("sku"))},
                                                                      {"quantity", item.value("quantity").toDouble()},
                                                                      {"received_quantity", item.value("received").toDouble()},
                                                                      {"unit_price", item.value("unit_price").toDouble()}}) <= 0)
                return failed(QStringLiteral("order line"));
        }
    }
    // A validated receipt whose put-away list waits.
    for (const QJsonValue& v : area.value("putaway").toArray()) {
        const QJsonObject p = v.toObject();
        const qint64 warehouse = warehouses.value(p.value("warehouse").toString());
        // The receipt is inserted as already completed and does not pass through completeGrn. What
        // the order has received therefore comes from the data's own "received" figures above, and
        // no stock movement is booked for the shop.
        const qint64 grn = scope.insert(QStringLiteral("grns"), {{"purchase_order_id", orders.value(p.value("order").toString())},
                                                                 {"warehouse_id", warehouse},
                                                                 {"grn_number", p.value("grn_number").toString()},
                                                                 {"status", "completed"},
                                                                 {"received_date", QDate::currentDate().addDays(-2).toString(Qt::ISODate)},
                                                                 {"created_at", now},
                                                                 {"completed_at", now}});
        const qint64 list = scope.insert(QStringLiteral("putaway_lists"), {{"grn_id", grn},
                                                                           {"warehouse_id", warehouse},
                                                                           {"list_number", p.value("list_number").toString()},
                                                                           {"status", "pending"},
                                                                           {"created_at", now}});
        for (const QJsonValue& l : p.value("lines").toArray()) {
            const QJsonObject line = l.toObject();
            const qint64 prod = product(line.value("sku"));
            const double q = line.value("quantity").toDouble();
            // Finds the order line by its product, because the demo data gives only the product
            // code.
            const qint64 item = scope.scalar(QStringLiteral("SELECT id FROM purchase_order_items WHERE enterprise_id = {tenant} "
                                                            "AND purchase_order_id = ? AND product_id = ?"),
                                             {orders.value(p.value("order").toString()), prod})
                                    .toLongLong();
            scope.insert(QStringLiteral("grn_items"), {{"grn_id", grn},
                                                       {"purchase_order_item_id", item},
                                                       {"product_id", prod},
                                                       {"quantity_expected", q},
                                                       {"quantity_received", q}});
            // A bin missing from the data or unknown in that warehouse gives 0 and is stored as
            // null, the state in which a user has to choose a bin first.
            const qint64 bin = bins.value(p.value("warehouse").toString() + u'/' + line.value("bin").toString());
            scope.insert(QStringLiteral("putaway_items"), {{"list_id", list},
                                                           {"product_id", prod},
                                                           {"quantity", q},
                                                           {"destination_bin_id", bin > 0 ? QVariant(bin) : QVariant()}});
            // Received earlier: already in the shop's stock, waiting unshelved in the warehouse.
            if (!logisticsAddWarehouseStock(scope, warehouse, std::nullopt, prod, q)) return failed(QStringLiteral("put-away stock"));
        }
    }
    for (const QJsonValue& v : area.value("counts").toArray()) {
        const QJsonObject c = v.toObject();
        const qint64 s = shop(c.value("shop"));
        // A finished count gets a completion time here and its counted figures further down; an
        // open one keeps both empty.
        const bool done = c.value("status").toString() == u"completed";
        const qint64 id = scope.insert(QStringLiteral("stock_counts"),
                                       {{"shop_id", s > 0 ? QVariant(s) : QVariant()},
                                        {"count_number", c.value("number").toString()},
                                        {"count_type", c.value("type").toString()},
                                        {"status", c.value("status").toString()},
                                        {"notes", c.value("notes").toString()},
                                        {"count_date", QDate::currentDate().addDays(-c.value("days_ago").toInt()).toString(Qt::ISODate)},
                                        {"completed_at", done ? QVariant(now) : QVariant()}});
        // Uses the same filling as a count started by a user, so the snapshot reflects the demo
        // stock, which has to be in place by now.
        if (id <= 0 || !fillCountLines(db, scope, id, {s}, c.value("type").toString() == u"cycle")) return failed(QStringLiteral("count"));
        // Sets each counted figure equal to the expected one, so the finished count shows no
        // variance and calls for no stock correction.
        if (done)
            scope.run(QStringLiteral("UPDATE stock_count_items SET counted_quantity = system_quantity WHERE enterprise_id = {tenant} "
                                     "AND count_id = ?"),
                      {id});
    }
    for (const QJsonValue& v : area.value("label_batches").toArray()) {
        const QJsonObject b = v.toObject();
        // Created and generated share one back-dated time, just as a batch made through the route
        // carries a single time for both.
        const QString when = QDateTime::currentDateTime().addDays(-b.value("days_ago").toInt()).toString(Qt::ISODate);
        const qint64 id = scope.insert(QStringLiteral("label_batches"), {{"batch_number", b.value("number").toString()},
                                                                         {"label_type", b.value("type").toString()},
                                                                         {"template_id", b.value("template").toString()},
                                                                         {"created_at", when},
                                                                         {"generated_at", when}});
        for (const QJsonValue& i : b.value("items").toArray())
            scope.insert(QStringLiteral("label_batch_items"), {{"batch_id", id},
                                                               {"product_id", product(i.toObject().value("sku"))},
                                                               {"quantity", i.toObject().value("quantity").toInt()}});
    }
    // Computes real suggestions from the loaded stock and does not read them from the data, so
    // they agree with the quantities shown elsewhere.
    for (const QJsonValue& v : area.value("reorder_shops").toArray()) refreshReorder(db, scope, shop(v));
    // One suggestion already handled, so the other status chips have a row.
    scope.run(QStringLiteral("UPDATE reorder_suggestions SET status = 'accepted' WHERE enterprise_id = {tenant} AND id = "
                             "(SELECT MAX(id) FROM reorder_suggestions WHERE enterprise_id = {tenant})"));
    // Reached even when the statement above found no suggestion to mark, because its result is not
    // required for the demo to work.
    return true;
}
