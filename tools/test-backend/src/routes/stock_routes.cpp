// Stock levels and their changes: the stock list with its statistics and
// filter options (and the inventory mode), adjustments with their reasons,
// and transfers between shops, internal moves and assignments of global
// stock. The shared stock tables and StockStore live here too.
#include "backend_context.h"
#include "money_rules.h"
#include "search_folding.h"
#include "routes/report_pdf.h"
#include "checked_number.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "place_figures.h"
#include "routes/alert_figures.h"
#include "routes/stock_store.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// Plain CREATE ... IF NOT EXISTS statements, so running the list again on a filled database
// changes nothing; it also means an edited column list has no effect on a table that already
// exists. Neither warehouse_stock nor enterprise_stock has a unique key on its place, which is why
// the readers below add rows up with SUM. In warehouse_stock a NULL bin_id marks loose stock, kept
// in the warehouse but in no bin. A stock_movements quantity is signed: negative for goods that
// leave.
const char* const kStockSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS warehouses (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        shop_id INTEGER REFERENCES shops(id), name TEXT NOT NULL, code TEXT, type TEXT NOT NULL DEFAULT 'local',
        address TEXT, is_active INTEGER NOT NULL DEFAULT 1, created_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS warehouse_bins (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        warehouse_id INTEGER NOT NULL REFERENCES warehouses(id), code TEXT NOT NULL, name TEXT, zone TEXT,
        sort_order INTEGER NOT NULL DEFAULT 0, is_active INTEGER NOT NULL DEFAULT 1))",
    R"(CREATE TABLE IF NOT EXISTS warehouse_stock (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        warehouse_id INTEGER NOT NULL REFERENCES warehouses(id), product_id INTEGER NOT NULL REFERENCES products(id),
        bin_id INTEGER REFERENCES warehouse_bins(id), quantity REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS enterprise_stock (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        product_id INTEGER NOT NULL REFERENCES products(id), quantity REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS stock_movements (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        product_id INTEGER NOT NULL, shop_id INTEGER, warehouse_id INTEGER, quantity REAL NOT NULL,
        type TEXT NOT NULL, reference TEXT, reason TEXT, employee_id INTEGER, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS stock_transfers (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), reference TEXT,
        type TEXT NOT NULL DEFAULT 'transfer', from_shop_id INTEGER, to_shop_id INTEGER, from_warehouse_id INTEGER,
        to_warehouse_id INTEGER, status TEXT NOT NULL DEFAULT 'pending', notes TEXT, created_by INTEGER,
        created_at TEXT NOT NULL, received_at TEXT, cancelled_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS stock_transfer_items (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        transfer_id INTEGER NOT NULL REFERENCES stock_transfers(id), product_id INTEGER NOT NULL REFERENCES products(id),
        quantity REAL NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS stock_adjustment_reasons (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), name TEXT NOT NULL,
        affects_cost INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE INDEX IF NOT EXISTS idx_warehouse_stock_place ON warehouse_stock(enterprise_id, warehouse_id, product_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_stock_movements_product ON stock_movements(enterprise_id, product_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_stock_transfer_items ON stock_transfer_items(enterprise_id, transfer_id))",
};

// Local time as ISO text without an offset. All times written by this code through it have the
// same shape, so they can be compared as text.
QString stockNow() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// A JSON id: an integer, a whole number or a digit text above 0; else 0.
qint64 stockIdOf(const QJsonValue& v) { return wire::readInteger(v, 1, std::numeric_limits<qint64>::max()).value_or(0); }


// Quantities are doubles, so sums can end a hair above or below an integer. The distance is taken
// to the nearest integer on either side, so both 2.9999999999 and 3.0000000001 pass as 3, provided
// they lie within kStockMargin.
bool stockIsWhole(double q) { return std::fabs(q - std::round(q)) < kStockMargin; }
QJsonValue stockQuantityJson(double q) {
    return stockIsWhole(q) ? QJsonValue(qint64(std::llround(q))) : QJsonValue(std::round(q * 1000) / 1000);
}

} // namespace

// ---------------------------------------------------------------- StockStore

double StockStore::shopQuantity(qint64 productId, qint64 shopId) {
    // The figure is the shop's total, including what its warehouses keep; floorQuantity separates
    // the two. The tenant is tested through the join on products, because the query reads no
    // enterprise column from product_stock. The outer COALESCE turns a missing row into 0, so a
    // product new to the shop and a product of another enterprise both read as 0.
    return scope_
        .scalar(QStringLiteral("SELECT COALESCE((SELECT ps.quantity FROM product_stock ps JOIN products p ON p.id = ps.product_id "
                               "AND p.enterprise_id = {tenant} WHERE ps.product_id = ? AND ps.shop_id = ?), 0)"),
                {productId, shopId})
        .toDouble();
}

// Without a bin the sum covers the whole warehouse, loose stock and bins together. With one it
// covers that bin alone, and loose rows stay out because a NULL bin_id does not match bin_id = ?.
double StockStore::warehouseQuantity(qint64 productId, qint64 warehouseId, std::optional<qint64> binId) {
    if (binId)
        return scope_
            .scalar(QStringLiteral("SELECT COALESCE(SUM(quantity), 0) FROM warehouse_stock WHERE enterprise_id = {tenant} AND "
                                   "product_id = ? AND warehouse_id = ? AND bin_id = ?"),
                    {productId, warehouseId, *binId})
            .toDouble();
    // Loose stock is counted here too, so this can exceed the sum over the bins: 2 loose and 5 in
    // a bin give 7.
    return scope_
        .scalar(QStringLiteral("SELECT COALESCE(SUM(quantity), 0) FROM warehouse_stock WHERE enterprise_id = {tenant} AND "
                               "product_id = ? AND warehouse_id = ?"),
                {productId, warehouseId})
        .toDouble();
}

// The floor is not stored anywhere; it is what remains of the shop's total once its warehouses are
// subtracted. A shop holding 10 with warehouses keeping 4 and 3 has 3 on the floor. Any code that
// changes product_stock or warehouse_stock alone therefore also shifts this figure.
double StockStore::floorQuantity(qint64 productId, qint64 shopId) {
    // Warehouses are matched by shop without looking at is_active, so goods in a closed warehouse
    // still count as kept there and are not offered as floor stock.
    const double kept = scope_
                            .scalar(QStringLiteral("SELECT COALESCE(SUM(ws.quantity), 0) FROM warehouse_stock ws JOIN warehouses w ON "
                                                   "w.id = ws.warehouse_id AND w.enterprise_id = {tenant} WHERE ws.enterprise_id = "
                                                   "{tenant} AND ws.product_id = ? AND w.shop_id = ?"),
                                    {productId, shopId})
                            .toDouble();
    return shopQuantity(productId, shopId) - kept;
}

// Stock held by the enterprise but by no shop yet. It is separate from the shop totals, so
// shopQuantity does not include it.
double StockStore::globalQuantity(qint64 productId) {
    return scope_
        .scalar(QStringLiteral("SELECT COALESCE(SUM(quantity), 0) FROM enterprise_stock WHERE enterprise_id = {tenant} AND "
                               "product_id = ?"),
                {productId})
        .toDouble();
}

// Two cases must stay apart: an unknown warehouse gives no value, while one without a shop gives
// 0, since a NULL shop_id reads as 0. Callers that compare the result with a real shop id refuse
// both; changeWarehouseOnly tests just for a value and so accepts a warehouse without a shop.
std::optional<qint64> StockStore::warehouseShop(qint64 warehouseId) {
    const auto w = scope_.find(QStringLiteral("warehouses"), warehouseId, QStringLiteral("shop_id"));
    if (!w) return std::nullopt;
    return w->value("shop_id").toInteger();
}

// Adds the history line of a change and touches no quantity, so it is called after the stock
// itself was written. A shopId of 0 is stored as NULL: a line with neither shop nor warehouse
// belongs to the global stock. The delta keeps its sign, so an outgoing 3 is stored as -3.
void StockStore::record(qint64 productId, qint64 shopId, std::optional<qint64> warehouseId, double delta, const QString& type,
                        const QString& reference, const QString& reason) {
    // A scope may carry no identity, in which case the movement is kept with a NULL employee.
    const Identity* who = scope_.identity();
    scope_.insert(QStringLiteral("stock_movements"),
                  {{"product_id", productId},
                   {"shop_id", shopId > 0 ? QVariant(shopId) : QVariant()},
                   {"warehouse_id", warehouseId ? QVariant(*warehouseId) : QVariant()},
                   {"quantity", delta},
                   {"type", type},
                   {"reference", reference},
                   {"reason", reason},
                   {"employee_id", who ? QVariant(who->userId) : QVariant()},
                   {"created_at", stockNow()}});
}

// Changes warehouse_stock and nothing else; the shop's total and the movement are up to the
// caller. With a bin, the change applies to that bin alone. Without one, an arrival goes to the
// loose stock, and a withdrawal takes loose stock first and then spreads over the bins. A
// withdrawal larger than the place holds is refused before any row is written.
bool StockStore::addToWarehouse(qint64 productId, qint64 warehouseId, std::optional<qint64> binId, double delta, QString* error) {
    const double held = warehouseQuantity(productId, warehouseId, binId ? binId : std::optional<qint64>(0));
    // What the exact target holds: the named bin, or just the loose rows when no bin is named. It
    // is narrower than warehouseQuantity without a bin, and that difference decides below whether
    // a withdrawal has to reach into the bins.
    const double heldHere = binId ? held
                                  : scope_
                                        .scalar(QStringLiteral("SELECT COALESCE(SUM(quantity), 0) FROM warehouse_stock WHERE "
                                                               "enterprise_id = {tenant} AND product_id = ? AND warehouse_id = ? "
                                                               "AND bin_id IS NULL"),
                                                {productId, warehouseId})
                                        .toDouble();
    // The part still to be moved. For a withdrawal it starts negative and climbs towards 0 as rows
    // give up stock.
    double left = delta;
    // Entered when a withdrawal exceeds the target on its own. Arrivals, and withdrawals the
    // target can cover, go on to the single-row change further down.
    if (delta < 0 && heldHere + delta < -kStockMargin) {
        // Taken from a warehouse without naming a bin: the loose stock first, then the bins in order.
        if (binId || warehouseQuantity(productId, warehouseId) + delta < -kStockMargin) {
            if (error) *error = QStringLiteral("Stock insuffisant dans l'entrepôt");
            return false;
        }
        // Sorting by "bin_id IS NOT NULL" puts loose rows first, since the test gives 0 for them
        // and 1 for rows in a bin. Empty rows are left out because they have nothing to give.
        const QJsonArray rows = scope_.select(QStringLiteral("warehouse_stock"),
                                              QStringLiteral("product_id = ? AND warehouse_id = ? AND quantity > 0"),
                                              {productId, warehouseId}, QStringLiteral("id, quantity"),
                                              QStringLiteral("ORDER BY bin_id IS NOT NULL, bin_id"));
        // Example: 2 loose, 5 in a bin, and a delta of -4. The loose row gives min(2, 4) = 2 and
        // left becomes -2; the bin gives min(5, 2) = 2 and left reaches 0. The bin ends with 3 and
        // the warehouse with 3 in all.
        for (const QJsonValue& v : rows) {
            const QJsonObject r = v.toObject();
            const double take = std::min(r.value("quantity").toDouble(), -left);
            scope_.update(QStringLiteral("warehouse_stock"), r.value("id").toInteger(),
                          {{"quantity", r.value("quantity").toDouble() - take}});
            left += take;
            // Stops as soon as the remainder is smaller than the margin, so a rounding crumb does
            // not cause a write to the next bin.
            if (left > -kStockMargin) break;
        }
        return true;
    }
    // Two queries are needed because in SQL "bin_id = NULL" is not true for any row; loose stock
    // can only be found with IS NULL.
    const QJsonArray existing =
        binId ? scope_.select(QStringLiteral("warehouse_stock"), QStringLiteral("product_id = ? AND warehouse_id = ? AND bin_id = ?"),
                              {productId, warehouseId, *binId}, QStringLiteral("id, quantity"))
              : scope_.select(QStringLiteral("warehouse_stock"), QStringLiteral("product_id = ? AND warehouse_id = ? AND bin_id IS NULL"),
                              {productId, warehouseId}, QStringLiteral("id, quantity"));
    if (!existing.isEmpty()) {
        // A withdrawal may overshoot by less than the margin and still pass the test above.
        // Clamping at 0 keeps that remainder from being stored as a tiny negative quantity.
        const QJsonObject r = existing.first().toObject();
        return scope_.update(QStringLiteral("warehouse_stock"), r.value("id").toInteger(),
                             {{"quantity", std::max(0.0, r.value("quantity").toDouble() + delta)}});
    }
    (void)held;
    // First stock of this product in this place. A negative delta gets here only when it is within
    // the margin of an empty place, and the clamp then stores 0.
    return scope_.insert(QStringLiteral("warehouse_stock"), {{"warehouse_id", warehouseId},
                                                             {"product_id", productId},
                                                             {"bin_id", binId ? QVariant(*binId) : QVariant()},
                                                             {"quantity", std::max(0.0, delta)}}) > 0;
}

// The main way to change a shop's stock. product_stock holds the total including warehouses, so a
// change in a warehouse is written twice: to the warehouse row and to the total. Taking 3 from a
// warehouse holding 4, in a shop holding 10, leaves 1 and 7, and the floor stays at 6. Several
// calls that belong together need a surrounding transaction, because a refusal here does not undo
// an earlier call.
bool StockStore::changeShop(qint64 productId, qint64 shopId, std::optional<qint64> warehouseId, double delta, const QString& type,
                            const QString& reference, const QString& reason, QString* error, std::optional<qint64> binId) {
    // Both ids are checked against the tenant first, as later statements rely on them and callers
    // pass in ids taken from requests or stored transfers.
    if (!scope_.owns(QStringLiteral("products"), productId) || !scope_.owns(QStringLiteral("shops"), shopId)) {
        if (error) *error = QStringLiteral("Produit ou boutique introuvable");
        return false;
    }
    // Read once, before anything is written, and used again for the final total. That stays right
    // because addToWarehouse does not touch product_stock.
    const double now = shopQuantity(productId, shopId);
    if (now + delta < -kStockMargin) {
        if (error) *error = QStringLiteral("Stock insuffisant");
        return false;
    }
    // Without a warehouse the change is on the floor: what the warehouses keep stays theirs.
    if (!warehouseId && delta < 0 && floorQuantity(productId, shopId) + delta < -kStockMargin) {
        if (error) *error = QStringLiteral("Stock insuffisant hors entrepôt");
        return false;
    }
    // The warehouse must belong to this very shop; otherwise the total of one shop would fall
    // while the goods left the warehouse of another. A warehouse without a shop reads as 0 and is
    // refused as well.
    if (warehouseId) {
        const auto shop = warehouseShop(*warehouseId);
        if (!shop || *shop != shopId) {
            if (error) *error = QStringLiteral("Entrepôt introuvable pour cette boutique");
            return false;
        }
        // Runs before the total is written, so a shortage in the warehouse or the bin ends the
        // call with product_stock still untouched.
        if (!addToWarehouse(productId, *warehouseId, binId, delta, error)) return false;
    }
    // Makes sure there is a row for the UPDATE that follows, which would change nothing for a
    // product the shop has not held before. Both statements test the tenant through products.
    scope_.run(QStringLiteral("INSERT OR IGNORE INTO product_stock (product_id, shop_id, quantity) SELECT ?, ?, 0 WHERE EXISTS "
                              "(SELECT 1 FROM products WHERE id = ? AND enterprise_id = {tenant})"),
               {productId, shopId, productId});
    // Sets the new total as an absolute value rather than adding to the stored one. The clamp
    // turns a rounding remainder below zero into 0.
    scope_.run(QStringLiteral("UPDATE product_stock SET quantity = ? WHERE product_id = ? AND shop_id = ? AND product_id IN "
                              "(SELECT id FROM products WHERE enterprise_id = {tenant})"),
               {std::max(0.0, now + delta), productId, shopId});
    // The history keeps the requested delta, even where the clamp stored a total a hair higher.
    record(productId, shopId, warehouseId, delta, type, reference, reason);
    return true;
}

// Changes a warehouse while leaving product_stock alone, and records the movement without a shop.
// For a warehouse that belongs to a shop this shifts the derived floor the other way: with a total
// of 10 and 4 in the warehouse, adding 2 here leaves a floor of 4 instead of 6.
bool StockStore::changeWarehouseOnly(qint64 productId, qint64 warehouseId, double delta, const QString& type,
                                     const QString& reference, QString* error, std::optional<qint64> binId) {
    if (!scope_.owns(QStringLiteral("products"), productId) || !warehouseShop(warehouseId)) {
        if (error) *error = QStringLiteral("Produit ou entrepôt introuvable");
        return false;
    }
    if (!addToWarehouse(productId, warehouseId, binId, delta, error)) return false;
    record(productId, 0, warehouseId, delta, type, reference, {});
    return true;
}

// Works like changeShop but for stock no shop holds: check, write, then record with neither shop
// nor warehouse. There is no floor or bin to consider, so the total alone decides whether a
// withdrawal passes.
bool StockStore::changeGlobal(qint64 productId, double delta, const QString& type, const QString& reference, QString* error) {
    if (!scope_.owns(QStringLiteral("products"), productId)) {
        if (error) *error = QStringLiteral("Produit introuvable");
        return false;
    }
    const double now = globalQuantity(productId);
    if (now + delta < -kStockMargin) {
        if (error) *error = QStringLiteral("Stock global insuffisant");
        return false;
    }
    // Looks for a row to update even when the quantity is 0, since a product whose global stock
    // ran out keeps its row. Inserting on "quantity is 0" instead would add a second one.
    const QJsonArray rows = scope_.select(QStringLiteral("enterprise_stock"), QStringLiteral("product_id = ?"), {productId},
                                          QStringLiteral("id"));
    if (rows.isEmpty())
        scope_.insert(QStringLiteral("enterprise_stock"), {{"product_id", productId}, {"quantity", std::max(0.0, delta)}});
    else
        scope_.update(QStringLiteral("enterprise_stock"), rows.first().toObject().value("id").toInteger(),
                      {{"quantity", std::max(0.0, now + delta)}});
    record(productId, 0, std::nullopt, delta, type, reference, {});
    return true;
}

// Moves goods between two places of one shop, where an unset warehouse means the floor.
// product_stock is left alone because the total does not change. In a shop with 10, of which 4 are
// in a warehouse, moving 3 from the floor raises the warehouse to 7; the floor then works out at 3
// without being written.
bool StockStore::moveWithinShop(qint64 productId, qint64 shopId, std::optional<qint64> fromWarehouse,
                                std::optional<qint64> toWarehouse, double quantity, const QString& reference, QString* error) {
    // Both ends are checked before either is written, so a wrong destination is found while the
    // source still has its goods.
    for (const auto& w : {fromWarehouse, toWarehouse}) {
        if (!w) continue;
        const auto shop = warehouseShop(*w);
        if (!shop || *shop != shopId) {
            if (error) *error = QStringLiteral("Entrepôt introuvable pour cette boutique");
            return false;
        }
    }
    // A source warehouse is measured with all its bins, matching the way addToWarehouse then draws
    // loose stock first and bins next.
    const double available = fromWarehouse ? warehouseQuantity(productId, *fromWarehouse) : floorQuantity(productId, shopId);
    if (available - quantity < -kStockMargin) {
        if (error) *error = QStringLiteral("Stock insuffisant");
        return false;
    }
    // A floor end needs no write of its own, because changing the warehouse at the other end
    // already shifts it. Goods arriving in a warehouse go to its loose stock, since no bin is
    // passed.
    if (fromWarehouse && !addToWarehouse(productId, *fromWarehouse, std::nullopt, -quantity, error)) return false;
    if (toWarehouse && !addToWarehouse(productId, *toWarehouse, std::nullopt, quantity, error)) return false;
    // Two lines with opposite signs: the shop's movements still add up to no change, while each
    // end shows where the goods went. The floor's line has a NULL warehouse.
    record(productId, shopId, fromWarehouse, -quantity, QStringLiteral("internal_move"), reference, {});
    record(productId, shopId, toWarehouse, quantity, QStringLiteral("internal_move"), reference, {});
    return true;
}

// ---------------------------------------------------------------- stock list

namespace {

struct StockListShops {
    QList<qint64> allowed;   // the employee's active shops
    bool manageAll = false;  // they are every active shop of the enterprise
};

// Comparing sizes is enough because the allowed list holds active shops only, so equal counts mean
// the same shops. Requiring active > 0 keeps an enterprise without active shops from counting as
// fully managed, as 0 would equal 0.
StockListShops stockShopsOf(TenantScope& scope) {
    StockListShops s;
    s.allowed = scope.allowedShops();
    const qint64 active = scope.count(QStringLiteral("shops"), QStringLiteral("is_active = 1"));
    s.manageAll = active > 0 && s.allowed.size() == active;
    return s;
}

// The choices for the list's filters. "shops" names all active shops of the enterprise, even those
// the employee does not work in; stock_allowed_shop_ids tells which of them stockListData will
// accept.
QJsonObject stockMeta(TenantScope& scope, const StockListShops& shops) {
    QJsonArray allowed;
    for (qint64 id : shops.allowed) allowed.append(id);
    return {{"categories", scope.select(QStringLiteral("categories"), {}, {}, QStringLiteral("id, name"), QStringLiteral("ORDER BY name"))},
            {"brands", scope.select(QStringLiteral("brands"), {}, {}, QStringLiteral("id, name"), QStringLiteral("ORDER BY name"))},
            {"shops", scope.select(QStringLiteral("shops"), QStringLiteral("is_active = 1"), {}, QStringLiteral("id, name, code"),
                                   QStringLiteral("ORDER BY id"))},
            {"default_shop_id", shops.allowed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(shops.allowed.first())},
            {"stock_manage_all_shops", shops.manageAll},
            {"stock_allowed_shop_ids", allowed}};
}

// How many active products of the enterprise have their nearest lot in the
// counted shops (`inCounted`, bound by `shopBinds`) due within 30 days and how
// many have one past its date; read through the lots' date index, so the cost
// follows the lots near or past their date, not the catalogue.
std::pair<qint64, qint64> stockExpiryCounts(TenantScope& scope, const QString& inCounted, const QVariantList& shopBinds,
                                            const QDate& today) {
    // ISO days compare correctly as text, so the date tests can be done in SQL without converting
    // the column.
    const QString todayText = today.toString(Qt::ISODate), soonText = today.addDays(30).toString(Qt::ISODate);
    // The day after the window, used as an upper bound on the raw text. A lot due on the last day
    // may carry a time after its date; that text sorts after the bare last day but before the next
    // one, so comparing with the last day alone would lose it. The substr test then settles the
    // exact day.
    const QString afterSoon = today.addDays(31).toString(Qt::ISODate);
    // Shared start of both lot queries. Its marks for the shops come first in the text, so
    // shopBinds lead the bound values each time it is used.
    const QString held = QStringLiteral("l.enterprise_id = {tenant} AND l.quantity > 0 AND l.shop_id IN %1").arg(inCounted);
    // Each product looked up from its lots (the catalogue's index would walk every product).
    const QString active = QStringLiteral("SELECT COUNT(*) FROM products p WHERE +p.enterprise_id = {tenant} AND +p.is_active = 1 AND p.id IN ");
    // A lot's day is its first ten characters; "before today" reads the same on the whole text.
    const qint64 expired = scope.scalar(active + QStringLiteral("(SELECT l.product_id FROM product_lots l WHERE %1 AND l.expiry_date < ?)").arg(held),
                                        shopBinds + QVariantList{todayText})
                               .toLongLong();
    // NOT EXISTS leaves out products that also have a lot past its date, since such a product's
    // nearest lot is expired. With one lot 3 days past and another due in 10 days, a product
    // counts as expired and not as soon. The values follow the marks in the text: shops, today,
    // the day after the window, the last day, then the shops and today again for the inner query.
    const qint64 soon =
        scope.scalar(active + QStringLiteral("(SELECT l.product_id FROM product_lots l WHERE %1 AND l.expiry_date >= ? AND l.expiry_date < ? "
                                             "AND substr(l.expiry_date, 1, 10) <= ? AND NOT EXISTS (SELECT 1 FROM product_lots o WHERE "
                                             "o.product_id = l.product_id AND +o.enterprise_id = {tenant} AND o.quantity > 0 AND "
                                             "o.shop_id IN %2 AND o.expiry_date < ?))")
                                  .arg(held, inCounted),
                     shopBinds + QVariantList{todayText, afterSoon, soonText} + shopBinds + QVariantList{todayText})
            .toLongLong();
    return {soon, expired};
}

// The stock list's data, or none when the shop asked for is not the employee's.
std::optional<QJsonObject> stockListData(BackendContext& ctx, const ApiRequest& request, const Identity& who, qint64 perPageOverride = 0) {
    // The work runs in four steps: settle which shops count, get the figures over all matching
    // products, read one page of rows, then fetch names and places for that page alone. The status
    // filter joins in after the figures, so the counts per status do not depend on the status
    // being viewed.
    TenantScope scope(ctx.db, who);
    const StockListShops shops = stockShopsOf(scope);
    // A missing or unreadable shop_id turns into 0, as does a negative one, and 0 stands for all
    // the employee's shops.
    const qint64 shopId = std::max<qint64>(0, request.queryValue("shop_id").toLongLong());
    if (shopId > 0 && !shops.allowed.contains(shopId)) return std::nullopt;
    // "counted" decides which shops make up qty and the expiry dates. It differs from
    // shops.allowed, which still governs the places listed per product.
    const QList<qint64> counted = shopId > 0 ? QList<qint64>{shopId} : shops.allowed;
    const QString q = request.queryValue("q").trimmed();
    const qint64 categoryId = request.queryValue("category_id").toLongLong();
    const qint64 brandId = request.queryValue("brand_id").toLongLong();
    const QString status = request.queryValue("stock");
    const qint64 page = std::max<qint64>(1, request.queryValue("page").toLongLong());
    // The request can ask for 1 to 100 rows. The override skips that ceiling, which is how the
    // inventory report gets everything in one go.
    const qint64 perPage = perPageOverride > 0 ? perPageOverride : std::clamp<qint64>(request.queryValue("per_page").toLongLong(), 1, 100);

    // The counted shops as bound marks; an employee without a shop counts nothing.
    QStringList marks;
    // Filled in step with the marks; every place where inCounted appears in a query needs one copy
    // of this list among its values.
    QVariantList shopBinds;
    for (qint64 s : counted) {
        marks << QStringLiteral("?");
        shopBinds << s;
    }
    // "IN (NULL)" is not true for any shop, so the queries remain valid when no shop counts:
    // quantities come out as 0 and no product has an expiry date.
    const QString inCounted = marks.isEmpty() ? QStringLiteral("(NULL)") : QLatin1Char('(') + marks.join(u',') + QLatin1Char(')');
    const QDate today = QDate::currentDate();
    // The window includes its last day: a lot due in exactly 30 days is soon, one due in 31 is
    // not. The per-row calculation further down uses the same limit.
    const QString todayText = today.toString(Qt::ISODate), soonText = today.addDays(30).toString(Qt::ISODate);

    // One row per product with its counted quantity and nearest expiry, read
    // through the products' list index in name order.
    QString where = QStringLiteral("p.enterprise_id = {tenant} AND p.is_active = 1");
    // Values for the conditions added to "where", in the order they are added. A new condition has
    // to extend both together, and its input must also go into figuresKey.
    QVariantList filterBinds;
    if (categoryId > 0) {
        where += QStringLiteral(" AND p.category_id = ?");
        filterBinds << categoryId;
    }
    if (brandId > 0) {
        where += QStringLiteral(" AND p.brand_id = ?");
        filterBinds << brandId;
    }
    if (!q.isEmpty()) {
        // The search is turned into a condition on the product id with one bound value, so it
        // combines with the other filters like any of them.
        const FoldedSearch found = foldedSearch("products", q);
        where += QStringLiteral(" AND ") + found.in(QStringLiteral("p.id"));
        filterBinds << found.bind;
    }
    // The base query uses inCounted twice, for the quantity and for the lots, before the filters
    // appear; hence two copies of the shops ahead of filterBinds.
    const QVariantList binds = shopBinds + shopBinds + filterBinds;
    // Left as a bare SELECT so it can be wrapped: an outer query can then filter on the computed
    // names qty and next. The date is cut to ten characters so that lots with and without a time
    // compare by day.
    const QString base = QStringLiteral(
        "SELECT p.id, p.name, p.sku, p.barcode, p.category_id, p.brand_id, p.image_url, p.sale_price, p.purchase_price, p.stock_min, "
        "COALESCE((SELECT SUM(ps.quantity) FROM product_stock ps WHERE ps.product_id = p.id AND ps.shop_id IN %1), 0) AS qty, "
        "(SELECT MIN(substr(l.expiry_date, 1, 10)) FROM product_lots l WHERE l.product_id = p.id AND l.shop_id IN %1 "
        "AND l.quantity > 0 AND l.enterprise_id = {tenant}) AS next FROM products p WHERE %2").arg(inCounted, where);
    // Seventeen significant digits are enough to give back the same double, so the SQL tests and
    // the C++ status below use the same threshold.
    const QString margin = QString::number(kStockMargin, 'g', 17);
    // Out and low do not overlap, since low begins just above the margin where out ends. With a
    // stock_min of 5, a quantity of 0 is out, 5 is low and 6 is neither.
    const QString isOut = QStringLiteral("(qty <= %1)").arg(margin);
    const QString isLow = QStringLiteral("(qty > %1 AND qty <= COALESCE(stock_min, 0) + %1)").arg(margin);
    // Takes one bound value, today; isSoon takes two, today and the last day of the window.
    // Whoever uses these texts must add the values in the order the texts appear.
    const QString isExpired = QStringLiteral("(next IS NOT NULL AND next < ?)");
    const QString isSoon = QStringLiteral("(next IS NOT NULL AND next >= ? AND next <= ?)");

    // The figures over every matching product: computed once, then kept until
    // the catalogue or its stock is written.
    QStringList shopIds;
    for (qint64 shop : counted) shopIds << QString::number(shop);
    // The key names everything the figures depend on. Today is part of it because lots expire as
    // days pass, even when nothing is written. Status and page are left out, as the figures are
    // the same for all of them.
    const QString figuresKey = QStringList{QStringLiteral("stock"), QString::number(scope.enterpriseId()), shopIds.join(u','),
                                           QString::number(categoryId), QString::number(brandId), q, todayText}
                                   .join(u'|');
    const QJsonObject figures = ctx.db.figures(
        figuresKey, {QStringLiteral("products"), QStringLiteral("product_stock"), QStringLiteral("product_lots"), QStringLiteral("shops")},
        [&] {
            const bool everyShop = countsEveryShop(scope, counted);
            // Unfiltered, over every shop or one: the sums kept as stock is
            // written, and the lots near or past their date read by date.
            if (categoryId <= 0 && brandId <= 0 && q.isEmpty() && (everyShop || counted.size() == 1)) {
                // Shop 0 asks for the whole enterprise. It is used whenever the counted shops
                // cover every shop, even if they were picked one by one.
                const PlaceFigures kept = placeFigures(scope, everyShop ? 0 : counted.first());
                const auto [soonCount, expiredCount] = stockExpiryCounts(scope, inCounted, shopBinds, today);
                // Out is found by subtraction, which also catches products without any stock row:
                // 120 products with 95 above the margin give 25 out.
                return QJsonObject{{"all_count", kept.products},
                                   {"total", kept.quantity},
                                   {"low", kept.lowWithinMargin},
                                   {"out", kept.products - kept.aboveMargin},
                                   {"soon", soonCount},
                                   {"expired", expiredCount}};
            }
            // The same rows as the page's, read in one pass: a product's stock
            // from the kept quantities when every shop of the enterprise is
            // counted, and the lots grouped once rather than looked up per product.
            const QString qty = everyShop ? QStringLiteral("COALESCE(pq.quantity, 0)")
                                          : QStringLiteral("COALESCE((SELECT SUM(ps.quantity) FROM product_stock ps WHERE ps.product_id = p.id "
                                                           "AND ps.shop_id IN %1), 0)")
                                                .arg(inCounted);
            // LEFT JOINs keep products without stock or lots, so all_count covers the same
            // products as the page does. The lots are limited to the counted shops even when the
            // quantity comes from the enterprise-wide one.
            const QString rows = QStringLiteral(
                "SELECT p.stock_min, %1 AS qty, lt.next FROM products p LEFT JOIN product_quantities pq ON pq.product_id = p.id "
                "LEFT JOIN (SELECT l.product_id, MIN(substr(l.expiry_date, 1, 10)) AS next FROM product_lots l WHERE l.shop_id IN %2 "
                "AND l.quantity > 0 AND l.enterprise_id = {tenant} GROUP BY l.product_id) lt ON lt.product_id = p.id WHERE %3")
                                     .arg(qty, inCounted, where);
            // The inner rows come first in the text although they are %5, so their values go
            // first: the shops for qty when it needs them, the shops for the lots, the filters,
            // and then the dates for soon and expired. MATERIALIZED has SQLite work out qty once
            // per product instead of possibly again for each sum that uses it.
            return scope.row(QStringLiteral("WITH counted AS MATERIALIZED (%5) SELECT COUNT(*) AS all_count, COALESCE(SUM(qty), 0) AS total, "
                                            "COALESCE(SUM(%1), 0) AS low, COALESCE(SUM(%2), 0) AS out, COALESCE(SUM(%3), 0) AS soon, "
                                            "COALESCE(SUM(%4), 0) AS expired FROM counted")
                                 .arg(isLow, isOut, isSoon, isExpired, rows),
                             (everyShop ? QVariantList{} : shopBinds) + shopBinds + filterBinds +
                                 QVariantList{todayText, soonText, todayText})
                .value_or(QJsonObject{});
        });
    const qint64 low = figures.value("low").toInteger(), out = figures.value("out").toInteger();
    const qint64 soon = figures.value("soon").toInteger(), expired = figures.value("expired").toInteger();
    QString statusWhere;
    QVariantList statusBinds;
    // Starts as the count of all matching products and is replaced by the chosen status's own
    // figure, which saves a separate COUNT query for paging. A status not listed below leaves the
    // list unfiltered.
    qint64 count = figures.value("all_count").toInteger();
    if (status == u"low") {
        statusWhere = isLow;
        count = low;
    } else if (status == u"out") {
        statusWhere = isOut;
        count = out;
    } else if (status == u"expiry") {
        // The status called "expiry" means due soon; lots already past their date are under
        // "expired".
        statusWhere = isSoon;
        statusBinds = {todayText, soonText};
        count = soon;
    } else if (status == u"expired") {
        statusWhere = isExpired;
        statusBinds = {todayText};
        count = expired;
    }

    // The id breaks ties between equal names, so a product cannot slip between two pages just
    // because rows were returned in another order. Page 3 with 20 rows a page skips (3 - 1) * 20 =
    // 40. The status values sit between those of the base query and the limit, as in the text.
    const QJsonArray pageRows = scope.rows(QStringLiteral("SELECT * FROM (%1)%2 ORDER BY name, id LIMIT ? OFFSET ?")
                                               .arg(base, statusWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + statusWhere),
                                           binds + statusBinds + QVariantList{perPage, (page - 1) * perPage});

    // The page's places, names and global stock: read for its rows only.
    QStringList idMarks;
    QVariantList ids;
    for (const QJsonValue& v : pageRows) {
        idMarks << QStringLiteral("?");
        ids << v.toObject().value("id").toInteger();
    }
    QHash<qint64, QJsonArray> byShop;
    QHash<qint64, double> globalOf;
    QHash<qint64, QString> categoryOf, brandOf;
    // An empty page skips these reads, which also avoids building an empty IN list.
    if (!ids.isEmpty()) {
        const QString inPage = QLatin1Char('(') + idMarks.join(u',') + QLatin1Char(')');
        // Reads every active shop's stock for the page, not just the counted ones. With one shop
        // selected, each product thus still shows what the employee's other shops hold.
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT ps.product_id, ps.shop_id, s.name AS shop_name, ps.quantity FROM "
                                                             "product_stock ps JOIN shops s ON s.id = ps.shop_id AND s.enterprise_id = "
                                                             "{tenant} AND s.is_active = 1 WHERE ps.product_id IN %1 ORDER BY ps.shop_id")
                                                  .arg(inPage),
                                              ids)) {
            const QJsonObject r = v.toObject();
            const qint64 shop = r.value("shop_id").toInteger();
            if (!shops.allowed.contains(shop)) continue; // only the shops the employee works in
            byShop[r.value("product_id").toInteger()].append(QJsonObject{{"shop_id", shop}, {"shop_name", r.value("shop_name")},
                                                                          {"quantity", stockQuantityJson(r.value("quantity").toDouble())},
                                                                          {"is_global", false}});
        }
        // Added up per product, matching globalQuantity, which also sums the rows. Products
        // without global stock stay absent and read as 0 later.
        for (const QJsonValue& v : scope.select(QStringLiteral("enterprise_stock"), QStringLiteral("quantity > 0 AND product_id IN ") + inPage,
                                                ids, QStringLiteral("product_id, quantity")))
            globalOf[v.toObject().value("product_id").toInteger()] += v.toObject().value("quantity").toDouble();
        // Joined on the enterprise as well as the id, so a category or brand of another tenant
        // yields no name.
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT p.id, c.name AS category_name, b.name AS brand_name FROM products p "
                                                             "LEFT JOIN categories c ON c.id = p.category_id AND c.enterprise_id = {tenant} "
                                                             "LEFT JOIN brands b ON b.id = p.brand_id AND b.enterprise_id = {tenant} "
                                                             "WHERE p.enterprise_id = {tenant} AND p.id IN %1")
                                                  .arg(inPage),
                                              ids)) {
            const QJsonObject r = v.toObject();
            categoryOf.insert(r.value("id").toInteger(), r.value("category_name").toString());
            brandOf.insert(r.value("id").toInteger(), r.value("brand_name").toString());
        }
    }

    QJsonArray items;
    for (const QJsonValue& v : pageRows) {
        QJsonObject p = v.toObject();
        const qint64 id = p.value("id").toInteger();
        // take() removes the raw qty and next from the row while reading them; the answer carries
        // the formatted values added below instead.
        const double qty = p.take("qty").toDouble();
        const QString next = p.take("next").toString();
        const double min = p.value("stock_min").toDouble();
        // The same limits as isOut and isLow, so a row's label agrees with the status filter that
        // selected it. A product without a stock_min has a minimum of 0 and goes straight from ok
        // to out.
        const QString st = qty <= kStockMargin ? QStringLiteral("out") : (qty <= min + kStockMargin ? QStringLiteral("low") : QStringLiteral("ok"));
        // Negative once the date has passed and 0 on the day itself. A lot due today is therefore
        // near, not past, as in the SQL that counts expired with next < today.
        const qint64 days = next.isEmpty() ? 0 : today.daysTo(QDate::fromString(next, Qt::ISODate));
        const bool isPast = !next.isEmpty() && days < 0;
        const bool isNear = !next.isEmpty() && !isPast && days <= 30;
        QJsonArray places = byShop.value(id);
        // The global stock is listed last as a place without a shop id. It is shown for
        // information and is not part of qty, which adds up shop stock alone.
        if (globalOf.value(id) > kStockMargin)
            places.append(QJsonObject{{"shop_id", QJsonValue::Null}, {"shop_name", QStringLiteral("Stock global")},
                                      {"quantity", stockQuantityJson(globalOf.value(id))}, {"is_global", true}});
        // A key missing from the hash and a NULL name both come back as an empty string, and both
        // are sent as null.
        const auto nameOrNull = [](const QHash<qint64, QString>& names, qint64 key) {
            const QString n = names.value(key);
            return n.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(n);
        };
        p.insert("category_name", nameOrNull(categoryOf, id));
        p.insert("brand_name", nameOrNull(brandOf, id));
        p.insert("product_id", id);
        p.insert("cost_price", p.value("purchase_price"));
        p.insert("qty", stockQuantityJson(qty));
        p.insert("stock_status", st);
        p.insert("stock_by_shop", places);
        // Derived from the lots: true when the counted shops hold a lot with stock left and a
        // date. The expiry fields below are absent otherwise, so a reader has to test this first.
        p.insert("track_lot", !next.isEmpty());
        if (!next.isEmpty()) {
            p.insert("nearest_expiry_date", next);
            p.insert("days_until_expiry", days);
            p.insert("expiry_status", isPast ? QStringLiteral("expired") : (isNear ? QStringLiteral("soon") : QStringLiteral("ok")));
            p.insert("expiry_alert", isNear || isPast);
            p.insert("is_expired", isPast);
        }
        items.append(p);
    }
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages. An empty list still reports
    // one page.
    const qint64 pages = std::max<qint64>(1, (count + perPage - 1) / perPage);
    // total_products follows the status filter, whereas total_stock and the four counters cover
    // all products matching the shops, category, brand and search. An enterprise without a default
    // currency gets the euro sign.
    QJsonObject data{{"items", items},
                     {"currency_symbol", scope.scalar(QStringLiteral("SELECT COALESCE(c.symbol, '€') FROM enterprises e LEFT JOIN "
                                                                     "currencies c ON c.id = e.default_currency_id WHERE e.id = {tenant}"))
                                             .toString()},
                     {"stats", QJsonObject{{"total_products", count + 0},
                                           {"total_stock", stockQuantityJson(figures.value("total").toDouble())},
                                           {"low_stock", low},
                                           {"out_stock", out},
                                           {"expiry_soon_count", soon},
                                           {"expired_count", expired}}},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", count}, {"total_pages", pages}}}};
    // Sent on request only, which spares the category, brand and shop queries while paging.
    if (request.queryValue("meta") == u"1") data.insert("meta", stockMeta(scope, shops));
    return data;
}

// No data means one thing here, a shop outside the employee's own, and is answered as forbidden.
ApiReply stockList(BackendContext& ctx, const ApiRequest& request, const Identity& who) {
    const auto data = stockListData(ctx, request, who);
    return data ? ApiReply::ok(*data) : replies::forbidden();
}

ApiReply stockInventoryReport(BackendContext& ctx, const ApiRequest& request, const Identity& who) {
    // Reuses the list with its filters, so the report covers the same products the list would
    // show, with a row limit far above a normal page.
    const auto data = stockListData(ctx, request, who, 100000);
    if (!data) return replies::forbidden();
    QStringList lines;
    double valuation = 0;
    for (const QJsonValue& v : data->value("items").toArray()) {
        const QJsonObject l = v.toObject();
        const double q = l.value("qty").toDouble(), cost = l.value("cost_price").toDouble();
        // Adds the unrounded products, while each printed line is rounded to two decimals. The
        // total can therefore differ by a cent or so from the sum of the printed amounts.
        valuation += q * cost;
        lines << QStringLiteral("%1  [%2]  qte %3  x %4 = %5")
                     .arg(l.value("name").toString(), l.value("sku").toString(), QString::number(q), QString::number(cost, 'f', 2),
                          QString::number(q * cost, 'f', 2));
    }
    lines << QString() << QStringLiteral("Valorisation totale : %1").arg(QString::number(valuation, 'f', 2));
    ApiReply reply;
    reply.contentType = "application/pdf";
    reply.body = textPdf(QStringLiteral("Inventaire complet – ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")), lines);
    return reply;
}

// ---------------------------------------------------------------- adjustments

ApiReply stockAdjust(BackendContext& ctx, const ApiRequest& request) {
    // Filled by requireEmployee when it refuses, and returned as it is. Reading the reasons needs
    // stock.view and changing stock needs stock.manage, so the permission is checked per method
    // rather than in the route.
    ApiReply failure;
    if (request.method == "GET") {
        const auto who = ctx.requireEmployee(request, &failure, QStringLiteral("stock.view"));
        if (!who) return failure;
        TenantScope scope(ctx.db, *who);
        QJsonArray reasons;
        for (const QJsonValue& v : scope.select(QStringLiteral("stock_adjustment_reasons"), {}, {},
                                                QStringLiteral("id, name, affects_cost"), QStringLiteral("ORDER BY id")))
            reasons.append(v);
        return ApiReply::ok({{"reasons", reasons}});
    }
    if (request.method != "POST") return replies::methodNotAllowed();
    const auto who = ctx.requireEmployee(request, &failure, QStringLiteral("stock.manage"));
    if (!who) return failure;
    if (!request.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = request.json();
    TenantScope scope(ctx.db, *who);
    const qint64 productId = stockIdOf(body.value("product_id"));
    if (!scope.owns(QStringLiteral("products"), productId)) return replies::notFound(QStringLiteral("Produit introuvable"));
    const QString mode = body.value("mode").toString();
    if (mode != u"set" && mode != u"add" && mode != u"remove") return money::refuse(QStringLiteral("mode"), QStringLiteral("Mode d'ajustement inconnu"));
    money::Check check;
    const auto value = check.quantity(body.value("value"), QStringLiteral("value"), 0.0);
    // value may be dereferenced after this line, because a quantity that failed its check has
    // already led to a refusal.
    if (!check.ok()) return check.refusal();
    const QList<qint64> allowed = scope.allowedShops();
    const qint64 shopId = stockIdOf(body.value("shop_id")); // none: the global stock, held by no shop
    if (shopId > 0 && !allowed.contains(shopId)) return replies::forbidden();
    const qint64 reasonId = stockIdOf(body.value("adjustment_reason_id"));
    QString reason = body.value("reason").toString().trimmed();
    // A reason typed by the employee wins; the name of the chosen reason fills in when the text is
    // blank. An unknown reason id is refused even if a text was given.
    if (reasonId > 0) {
        const auto r = scope.find(QStringLiteral("stock_adjustment_reasons"), reasonId, QStringLiteral("name"));
        if (!r) return replies::invalid(QStringLiteral("Motif inconnu"));
        if (reason.isEmpty()) reason = r->value("name").toString();
    }
    StockStore store(scope);
    const double now = shopId > 0 ? store.shopQuantity(productId, shopId) : store.globalQuantity(productId);
    // All three modes become one signed change. With 8 in stock and a value of 5, "set" gives -3,
    // "add" gives 5 and "remove" gives -5.
    const double delta = mode == u"set" ? *value - now : (mode == u"add" ? *value : -*value);
    // What the place holds afterwards is bounded as one line is.
    if (!check.stockStaysPositive(now, delta, QStringLiteral("value"), QStringLiteral("la quantité retirée dépasse le stock")) ||
        !check.require(now + delta <= money::kQuantityLimit, QStringLiteral("value"), QStringLiteral("Quantité invalide : stock trop élevé")))
        return check.refusal();
    // No warehouse is passed, so a shop's adjustment is made on the floor. In a shop with 10, of
    // which 7 are in warehouses, removing 4 passes the check on the total but is refused by
    // changeShop, as the floor holds 3.
    QString error;
    const bool changed = shopId > 0 ? store.changeShop(productId, shopId, std::nullopt, delta, QStringLiteral("adjust"),
                                                        QStringLiteral("ADJ"), reason, &error)
                                    : store.changeGlobal(productId, delta, QStringLiteral("adjust"), QStringLiteral("ADJ"), &error);
    if (!changed) return replies::invalid(error);
    return ApiReply::ok({{"product_id", productId}, {"shop_id", shopId > 0 ? QJsonValue(shopId) : QJsonValue(QJsonValue::Null)}, {"quantity", stockQuantityJson(now + delta)}},
                        QStringLiteral("Stock ajusté"));
}

// ---------------------------------------------------------------- transfers

QString transferReference(qint64 id) { return QStringLiteral("TRF-%1").arg(id, 5, 10, QLatin1Char('0')); }

// Completes a row of kTransferSelect for the answer. The counts need one more query per transfer:
// items_count is the number of lines and total_quantity the sum of their quantities, so 2 lines of
// 5 give 2 and 10. transfer_number repeats the reference under a second name.
QJsonObject transferOf(TenantScope& scope, const QJsonObject& row) {
    QJsonObject t = row;
    t.remove("enterprise_id");
    const qint64 id = t.value("id").toInteger();
    const auto agg = scope.row(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(quantity), 0) AS q FROM stock_transfer_items WHERE "
                                              "enterprise_id = {tenant} AND transfer_id = ?"),
                               {id});
    t.insert("transfer_number", t.value("reference"));
    t.insert("items_count", agg ? agg->value("n").toInteger() : 0);
    t.insert("total_quantity", stockQuantityJson(agg ? agg->value("q").toDouble() : 0));
    return t;
}

// Ends inside its WHERE clause so callers can append further " AND ..." conditions. The joins are
// LEFT joins on primary keys: a transfer stays listed when a shop, warehouse or employee is
// missing, and is not repeated. Without an employee the name is an empty string.
const QString kTransferSelect = QStringLiteral(
    "SELECT t.*, fs.name AS from_shop_name, ts.name AS to_shop_name, fw.name AS from_warehouse_name, tw.name AS "
    "to_warehouse_name, TRIM(COALESCE(e.first_name, '') || ' ' || COALESCE(e.last_name, '')) AS created_by_name FROM "
    "stock_transfers t LEFT JOIN shops fs ON fs.id = t.from_shop_id AND fs.enterprise_id = {tenant} LEFT JOIN shops ts ON "
    "ts.id = t.to_shop_id AND ts.enterprise_id = {tenant} LEFT JOIN warehouses fw ON fw.id = t.from_warehouse_id AND "
    "fw.enterprise_id = {tenant} LEFT JOIN warehouses tw ON tw.id = t.to_warehouse_id AND tw.enterprise_id = {tenant} LEFT "
    "JOIN employees e ON e.id = t.created_by AND e.enterprise_id = {tenant} WHERE t.enterprise_id = {tenant}");

// The transfers the employee may see: from or to one of their shops.
QString transferShopCondition(const QList<qint64>& shops, QVariantList& binds) {
    // SQLite reads "AND 0" as false, so an employee without shops sees no transfers and no values
    // need binding.
    if (shops.isEmpty()) return QStringLiteral(" AND 0");
    QStringList marks;
    for (qint64 s : shops) {
        marks << QStringLiteral("?");
        binds << s;
    }
    // The list of marks is used twice in the condition, so the shops are bound twice: shops 4 and
    // 7 give 4, 7, 4, 7.
    for (qint64 s : shops) binds << s;
    const QString in = marks.join(u',');
    return QStringLiteral(" AND (t.from_shop_id IN (%1) OR t.to_shop_id IN (%1))").arg(in);
}

ApiReply transfersRead(BackendContext& ctx, const ApiRequest& request, const Identity& who) {
    TenantScope scope(ctx.db, who);
    const QList<qint64> shops = scope.allowedShops();
    QVariantList binds;
    const QString visible = transferShopCondition(shops, binds);
    const qint64 id = request.queryValue("id").toLongLong();
    if (id > 0) {
        // The id goes first because its condition is placed ahead of the shop condition in the
        // text.
        QVariantList b{id};
        b += binds;
        const auto row = scope.row(kTransferSelect + QStringLiteral(" AND t.id = ?") + visible, b);
        // A transfer between shops the employee does not work in gets the same answer as one that
        // does not exist.
        if (!row) return replies::notFound(QStringLiteral("Transfert introuvable"));
        const QJsonArray items = scope.rows(QStringLiteral("SELECT i.id, i.product_id, i.quantity, p.name AS product_name, p.sku FROM "
                                                           "stock_transfer_items i LEFT JOIN products p ON p.id = i.product_id AND "
                                                           "p.enterprise_id = {tenant} WHERE i.enterprise_id = {tenant} AND "
                                                           "i.transfer_id = ? ORDER BY i.id"),
                                            {id});
        return ApiReply::ok({{"transfer", transferOf(scope, *row)}, {"items", items}});
    }
    const qint64 page = std::max<qint64>(1, request.queryValue("page").toLongLong());
    // Missing, unreadable or non-positive values become 50, and larger requests stop at 100.
    const qint64 perPage = std::clamp<qint64>(request.queryValue("per_page").toLongLong() > 0 ? request.queryValue("per_page").toLongLong() : 50, 1, 100);
    QString where = visible;
    QVariantList b = binds;
    const QString status = request.queryValue("status");
    if (!status.isEmpty() && status != u"all") {
        where += QStringLiteral(" AND t.status = ?");
        b << status;
    }
    // Uses the same condition and values as the page query, so the total fits the pages. The joins
    // are not needed, as the conditions concern the transfer's own columns.
    const qint64 total = scope.scalar(QStringLiteral("SELECT COUNT(*) FROM stock_transfers t WHERE t.enterprise_id = {tenant}") + where, b)
                             .toLongLong();
    // A copy with the limit and offset added at the end, where their marks stand.
    QVariantList pb = b;
    pb << perPage << (page - 1) * perPage;
    QJsonArray items;
    for (const QJsonValue& v : scope.rows(kTransferSelect + where + QStringLiteral(" ORDER BY t.id DESC LIMIT ? OFFSET ?"), pb))
        items.append(transferOf(scope, v.toObject()));
    QJsonArray shopList;
    for (const QJsonValue& v : scope.select(QStringLiteral("shops"), QStringLiteral("is_active = 1"), {}, QStringLiteral("id, name, code"),
                                            QStringLiteral("ORDER BY id")))
        if (shops.contains(v.toObject().value("id").toInteger())) shopList.append(v);
    // A warehouse without a shop reads as shop 0 and is dropped here, since that is not among the
    // employee's shops.
    QJsonArray warehouses;
    for (const QJsonValue& v : scope.select(QStringLiteral("warehouses"), QStringLiteral("is_active = 1"), {},
                                            QStringLiteral("id, name, code, shop_id, type"), QStringLiteral("ORDER BY id")))
        if (shops.contains(v.toObject().value("shop_id").toInteger())) warehouses.append(v);
    return ApiReply::ok({{"items", items},
                         {"page", page},
                         {"total", total},
                         {"total_pages", std::max<qint64>(1, (total + perPage - 1) / perPage)},
                         {"shops", shopList},
                         {"warehouses", warehouses}});
}

struct TransferLine {
    qint64 productId = 0;
    double quantity = 0;
};

// The body's lines: each product once, every quantity a number above 0.
std::optional<QList<TransferLine>> transferLines(TenantScope& scope, const QJsonValue& items, QString* error, bool allowZero = false) {
    // Reading stops at the first bad line, with its message in error, which must not be null.
    // Nothing is written here, so a refused list leaves no transfer behind.
    QList<TransferLine> lines;
    if (!items.isArray() || items.toArray().isEmpty()) {
        *error = QStringLiteral("Ajoutez au moins un produit");
        return std::nullopt;
    }
    // A product listed twice is refused because later checks look at one line at a time: against a
    // stock of 10, two lines of 6 would each pass, though together they ask for 12.
    QSet<qint64> seen;
    for (const QJsonValue& v : items.toArray()) {
        const QJsonObject o = v.toObject();
        const qint64 product = stockIdOf(o.value("product_id"));
        if (!scope.owns(QStringLiteral("products"), product)) {
            *error = QStringLiteral("Produit introuvable");
            return std::nullopt;
        }
        money::Check check;
        const auto q = check.quantity(o.value("quantity"), QStringLiteral("items.quantity"), 0.0);
        // Two cases share this refusal: no readable quantity, explained by the check's own text,
        // and a 0 where the caller does not allow it.
        if (!q || (*q == 0 && !allowZero)) {
            *error = q ? QStringLiteral("Quantité invalide") : check.text();
            return std::nullopt;
        }
        if (seen.contains(product)) {
            *error = QStringLiteral("Produit en double");
            return std::nullopt;
        }
        seen.insert(product);
        lines << TransferLine{product, *q};
    }
    return lines;
}

// Writes the transfer and its lines but moves no stock; that is up to the caller. The status tells
// what the caller intends: "received" for moves carried out at once, which also get received_at,
// and "pending" for those that wait.
qint64 insertTransfer(TenantScope& scope, const Identity& who, const QString& type, qint64 from, qint64 to,
                      std::optional<qint64> fromWh, std::optional<qint64> toWh, const QString& status, const QString& notes,
                      const QList<TransferLine>& lines) {
    const QString now = stockNow();
    const qint64 id = scope.insert(QStringLiteral("stock_transfers"),
                                   {{"type", type},
                                    {"from_shop_id", from > 0 ? QVariant(from) : QVariant()},
                                    {"to_shop_id", to > 0 ? QVariant(to) : QVariant()},
                                    {"from_warehouse_id", fromWh ? QVariant(*fromWh) : QVariant()},
                                    {"to_warehouse_id", toWh ? QVariant(*toWh) : QVariant()},
                                    {"status", status},
                                    {"notes", notes.isEmpty() ? QVariant() : QVariant(notes)},
                                    {"created_by", who.userId},
                                    {"created_at", now},
                                    {"received_at", status == u"received" ? QVariant(now) : QVariant()}});
    if (id <= 0) return -1;
    // The reference is built from the id, so it can be set only after the insert. The number is
    // padded to five digits: id 42 becomes TRF-00042, and a longer id keeps all its digits.
    scope.update(QStringLiteral("stock_transfers"), id, {{"reference", transferReference(id)}});
    for (const TransferLine& l : lines)
        scope.insert(QStringLiteral("stock_transfer_items"), {{"transfer_id", id}, {"product_id", l.productId}, {"quantity", l.quantity}});
    return id;
}

// Turns a missing, null or invalid id into "no warehouse", which StockStore takes as the floor. It
// serves both request bodies and stored rows.
std::optional<qint64> optionalId(const QJsonValue& v) {
    const qint64 id = stockIdOf(v);
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// Handles five actions. Receive and cancel work on an existing transfer; internal_move and assign
// move stock at once; create, or no action, stores a pending transfer. A failure partway simply
// returns its refusal, relying on stockAllOrNothing to undo what was already written.
ApiReply transfersWrite(BackendContext& ctx, const ApiRequest& request, const Identity& who) {
    if (!request.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = request.json();
    TenantScope scope(ctx.db, who);
    StockStore store(scope);
    const QList<qint64> allowed = scope.allowedShops();
    const QString action = body.value("action").toString();
    QString error;

    if (action == u"receive" || action == u"cancel") {
        const qint64 id = stockIdOf(body.value("id"));
        const auto t = scope.find(QStringLiteral("stock_transfers"), id);
        // Either end may see and cancel a transfer, so one allowed shop is enough here. Receiving
        // is stricter and is checked separately below.
        if (!t || (!allowed.contains(t->value("from_shop_id").toInteger()) && !allowed.contains(t->value("to_shop_id").toInteger())))
            return replies::notFound(QStringLiteral("Transfert introuvable"));
        const QString status = t->value("status").toString();
        if (action == u"cancel") {
            // Only a pending transfer can be cancelled; nothing has moved yet.
            if (scope.change(QStringLiteral("UPDATE stock_transfers SET status = 'cancelled', cancelled_at = ? WHERE id = ? AND "
                                            "enterprise_id = {tenant} AND status = 'pending'"),
                             {stockNow(), id}) != 1)
                return ApiReply::fail(409, QStringLiteral("Seul un transfert en attente peut être annulé"));
            return ApiReply::ok({{"id", id}, {"status", "cancelled"}}, QStringLiteral("Transfert annulé"));
        }
        if (!allowed.contains(t->value("to_shop_id").toInteger()))
            return replies::invalid(QStringLiteral("Seule la boutique de destination peut réceptionner"));
        // The status changes first and only once: a second receive finds it received and moves nothing.
        if (scope.change(QStringLiteral("UPDATE stock_transfers SET status = 'received', received_at = ? WHERE id = ? AND "
                                        "enterprise_id = {tenant} AND status IN ('pending', 'in_transit')"),
                         {stockNow(), id}) != 1)
            return ApiReply::fail(409, status == u"received" ? QStringLiteral("Transfert déjà réceptionné")
                                                              : QStringLiteral("Ce transfert ne peut pas être réceptionné"));
        const QString ref = t->value("reference").toString();
        const qint64 from = t->value("from_shop_id").toInteger(), to = t->value("to_shop_id").toInteger();
        const auto fromWh = optionalId(t->value("from_warehouse_id")), toWh = optionalId(t->value("to_warehouse_id"));
        // The goods leave the source and then enter the destination, line by line. The source may
        // have sold them since the transfer was created, so changeShop checks again; if it
        // refuses, the status change above is undone with the rest and the transfer can still be
        // received later.
        for (const QJsonValue& v : scope.select(QStringLiteral("stock_transfer_items"), QStringLiteral("transfer_id = ?"), {id})) {
            const QJsonObject i = v.toObject();
            const qint64 product = i.value("product_id").toInteger();
            const double q = i.value("quantity").toDouble();
            if (!store.changeShop(product, from, fromWh, -q, QStringLiteral("transfer_out"), ref, {}, &error) ||
                !store.changeShop(product, to, toWh, q, QStringLiteral("transfer_in"), ref, {}, &error))
                return replies::invalid(error);
        }
        return ApiReply::ok({{"id", id}, {"status", "received"}}, QStringLiteral("Transfert réceptionné"));
    }

    // An assignment may attach a product with 0, moving nothing.
    const auto lines = transferLines(scope, body.value("items"), &error, action == u"assign");
    if (!lines) return replies::invalid(error);
    const QString notes = body.value("notes").toString().trimmed();

    if (action == u"internal_move") {
        const qint64 shop = stockIdOf(body.value("shop_id"));
        if (!allowed.contains(shop)) return replies::forbidden();
        const auto fromWh = optionalId(body.value("from_warehouse_id")), toWh = optionalId(body.value("to_warehouse_id"));
        // Two unset warehouses are equal as well, so a move from the floor to the floor is refused
        // along with one into the same warehouse.
        if (fromWh == toWh) return replies::invalid(QStringLiteral("La source et la destination doivent différer"));
        // Stored before the goods move because the movements carry the reference, which needs the
        // id.
        const qint64 id = insertTransfer(scope, who, QStringLiteral("internal_move"), shop, shop, fromWh, toWh, QStringLiteral("received"),
                                         notes, *lines);
        // If a later line lacks stock, the refusal also undoes the lines already moved and the
        // transfer itself, through the savepoint.
        for (const TransferLine& l : *lines)
            if (!store.moveWithinShop(l.productId, shop, fromWh, toWh, l.quantity, transferReference(id), &error))
                return replies::invalid(error);
        return ApiReply::ok({{"id", id}, {"reference", transferReference(id)}}, QStringLiteral("Déplacement enregistré"));
    }

    const qint64 to = stockIdOf(body.value("to_shop_id"));
    const qint64 from = stockIdOf(body.value("from_shop_id"));
    // The destination may be any shop of the enterprise, unlike the source, which must be one of
    // the employee's.
    if (!scope.owns(QStringLiteral("shops"), to)) return replies::invalid(QStringLiteral("Boutique de destination introuvable"));
    if (from > 0 && !allowed.contains(from)) return replies::forbidden(); // only a shop the employee works in gives stock
    if (from == to) return replies::invalid(QStringLiteral("Choisissez deux boutiques différentes"));

    if (action == u"assign") {
        const qint64 id = insertTransfer(scope, who, QStringLiteral("assign"), from, to, std::nullopt, std::nullopt,
                                         QStringLiteral("received"), notes, *lines);
        const QString ref = transferReference(id);
        for (const TransferLine& l : *lines) {
            // A product the shop does not hold yet gets a stock row at 0. No movement is recorded,
            // but the transfer keeps its line with quantity 0.
            if (l.quantity <= 0) {
                scope.run(QStringLiteral("INSERT OR IGNORE INTO product_stock (product_id, shop_id, quantity) SELECT ?, ?, 0 WHERE EXISTS "
                                         "(SELECT 1 FROM products WHERE id = ? AND enterprise_id = {tenant})"),
                          {l.productId, to, l.productId});
                continue;
            }
            // Without a source shop the goods come from the global stock. With 20 global and 3 in
            // the shop, assigning 5 leaves 15 and 8, so the enterprise holds as much as before.
            // From a shop they come off its floor, as no warehouse is passed.
            const bool taken = from > 0 ? store.changeShop(l.productId, from, std::nullopt, -l.quantity, QStringLiteral("assign_out"), ref, {}, &error)
                                        : store.changeGlobal(l.productId, -l.quantity, QStringLiteral("assign_out"), ref, &error);
            if (!taken || !store.changeShop(l.productId, to, std::nullopt, l.quantity, QStringLiteral("assign_in"), ref, {}, &error))
                return replies::invalid(error);
        }
        return ApiReply::ok({{"id", id}, {"reference", ref}}, QStringLiteral("Stock affecté"));
    }
    if (!action.isEmpty() && action != u"create") return replies::invalid(QStringLiteral("Action inconnue"));
    // Comes after the assign branch because an assignment without a source is valid, while a
    // transfer needs a shop at both ends.
    if (from <= 0) return replies::invalid(QStringLiteral("Choisissez la boutique source"));
    const auto fromWh = optionalId(body.value("from_warehouse_id")), toWh = optionalId(body.value("to_warehouse_id"));
    // An unknown warehouse becomes -1 and one without a shop reads as 0; neither equals a real
    // shop id, so both are refused here instead of when the goods are received.
    if (fromWh && store.warehouseShop(*fromWh).value_or(-1) != from)
        return replies::invalid(QStringLiteral("Entrepôt source introuvable pour cette boutique"));
    if (toWh && store.warehouseShop(*toWh).value_or(-1) != to)
        return replies::invalid(QStringLiteral("Entrepôt de destination introuvable pour cette boutique"));
    // The source must hold the quantities now; they move when the destination receives them.
    for (const TransferLine& l : *lines) {
        // Nothing is reserved by this check: two pending transfers can count on the same goods,
        // and the one received second may then be refused. The margin lets a stock a hair under
        // the requested quantity pass.
        const double available = fromWh ? store.warehouseQuantity(l.productId, *fromWh) : store.shopQuantity(l.productId, from);
        if (available + kStockMargin < l.quantity) return replies::invalid(QStringLiteral("Stock insuffisant"));
    }
    const qint64 id = insertTransfer(scope, who, QStringLiteral("transfer"), from, to, fromWh, toWh, QStringLiteral("pending"), notes, *lines);
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::ok({{"id", id}, {"reference", transferReference(id)}}, QStringLiteral("Transfert créé"));
}

} // namespace

// ---------------------------------------------------------------- demo data

bool loadDemoStock(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                   QString* error) {
    // Reads the section of the demo file for this enterprise; an unknown key gives an empty
    // object, and the loops then have nothing to add. Products must already be loaded, since lines
    // refer to them by SKU. The first failed insert that is checked ends the load with a short
    // label in error.
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("stock"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    const auto fail = [error](const QString& what) {
        if (error) *error = what;
        return false;
    };
    QHash<QString, qint64> products;
    for (const QJsonValue& v : scope.select(QStringLiteral("products"), {}, {}, QStringLiteral("id, sku")))
        products.insert(v.toObject().value("sku").toString(), v.toObject().value("id").toInteger());
    for (const QJsonValue& v : area.value("adjustment_reasons").toArray())
        if (scope.insert(QStringLiteral("stock_adjustment_reasons"),
                         {{"name", v.toObject().value("name").toString()}, {"affects_cost", v.toObject().value("affects_cost").toInt()}}) < 0)
            return fail(QStringLiteral("demo adjustment reason"));
    // Filled while warehouses are created and read by the stock lines below, so the warehouses
    // have to be loaded first.
    QHash<QString, qint64> warehouses, bins;
    const QString created = QDateTime::currentDateTime().addDays(-120).toString(Qt::ISODate);
    for (const QJsonValue& v : area.value("warehouses").toArray()) {
        const QJsonObject w = v.toObject();
        // A shop code that is missing or unknown gives 0, and the warehouse is then stored without
        // a shop.
        const qint64 shop = shopsByCode.value(w.value("shop").toString());
        const QVariantMap values{{"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                 {"name", w.value("name").toString()},
                                 {"code", w.value("code").toString()},
                                 {"type", w.value("type").toString()},
                                 {"address", w.value("address").toString()},
                                 {"is_active", 1},
                                 {"created_at", created}};
        // A warehouse another area's demo data made already (same code) is completed, not doubled.
        const QJsonArray same = scope.select(QStringLiteral("warehouses"), QStringLiteral("code = ?"), {w.value("code").toString()},
                                             QStringLiteral("id"));
        qint64 id = same.isEmpty() ? -1 : same.first().toObject().value("id").toInteger();
        // An update fills in the row found by code and keeps its id, so rows that already refer to
        // it remain valid.
        if (id > 0) scope.update(QStringLiteral("warehouses"), id, values);
        else id = scope.insert(QStringLiteral("warehouses"), values);
        if (id < 0) return fail(QStringLiteral("demo warehouse ") + w.value("code").toString());
        warehouses.insert(w.value("key").toString(), id);
        int order = 0;
        for (const QJsonValue& b : w.value("bins").toArray()) {
            const QJsonObject o = b.toObject();
            const qint64 bin = scope.insert(QStringLiteral("warehouse_bins"), {{"warehouse_id", id},
                                                                              {"code", o.value("code").toString()},
                                                                              {"name", o.value("name").toString()},
                                                                              {"zone", o.value("zone").toString()},
                                                                              {"sort_order", order++},
                                                                              {"is_active", 1}});
            if (bin < 0) return fail(QStringLiteral("demo bin ") + o.value("code").toString());
            // The key joins warehouse and bin code, as two warehouses may use the same bin code.
            bins.insert(w.value("key").toString() + u'/' + o.value("code").toString(), bin);
        }
    }
    // Warehouse stock is part of the shop stock the catalogue file gave.
    for (const QJsonValue& v : area.value("warehouse_stock").toArray()) {
        const QJsonObject s = v.toObject();
        const QString wh = s.value("warehouse").toString();
        // A line without a known bin finds nothing, gets 0 and is stored with a NULL bin_id, which
        // makes it loose stock.
        const qint64 bin = bins.value(wh + u'/' + s.value("bin").toString());
        if (scope.insert(QStringLiteral("warehouse_stock"), {{"warehouse_id", warehouses.value(wh)},
                                                             {"product_id", products.value(s.value("product").toString())},
                                                             {"bin_id", bin > 0 ? QVariant(bin) : QVariant()},
                                                             {"quantity", s.value("quantity").toDouble()}}) < 0)
            return fail(QStringLiteral("demo warehouse stock ") + s.value("product").toString());
    }
    for (const QJsonValue& v : area.value("global_stock").toArray())
        if (scope.insert(QStringLiteral("enterprise_stock"), {{"product_id", products.value(v.toObject().value("product").toString())},
                                                              {"quantity", v.toObject().value("quantity").toDouble()}}) < 0)
            return fail(QStringLiteral("demo global stock"));
    // The employee with the lowest id stands as creator. Without employees MIN gives NULL, which
    // reads as 0 and is stored as NULL.
    qint64 creator = scope.scalar(QStringLiteral("SELECT MIN(id) FROM employees WHERE enterprise_id = {tenant}")).toLongLong();
    for (const QJsonValue& v : area.value("transfers").toArray()) {
        const QJsonObject t = v.toObject();
        const QString status = t.value("status").toString();
        // Dates are counted back from the moment of loading, so the demo transfers keep the same
        // age whenever the data is loaded. The same time serves as creation and as receipt or
        // cancellation. No stock is moved for a demo transfer, whatever its status.
        const QString when = QDateTime::currentDateTime().addDays(-t.value("days_ago").toInt()).toString(Qt::ISODate);
        const qint64 id = scope.insert(QStringLiteral("stock_transfers"),
                                       {{"type", QStringLiteral("transfer")},
                                        {"from_shop_id", shopsByCode.value(t.value("from").toString())},
                                        {"to_shop_id", shopsByCode.value(t.value("to").toString())},
                                        {"status", status},
                                        {"notes", t.value("notes").toString()},
                                        {"created_by", creator > 0 ? QVariant(creator) : QVariant()},
                                        {"created_at", when},
                                        {"received_at", status == u"received" ? QVariant(when) : QVariant()},
                                        {"cancelled_at", status == u"cancelled" ? QVariant(when) : QVariant()}});
        if (id < 0) return fail(QStringLiteral("demo transfer"));
        scope.update(QStringLiteral("stock_transfers"), id, {{"reference", transferReference(id)}});
        for (const QJsonValue& i : t.value("items").toArray())
            scope.insert(QStringLiteral("stock_transfer_items"), {{"transfer_id", id},
                                                                  {"product_id", products.value(i.toObject().value("product").toString())},
                                                                  {"quantity", i.toObject().value("quantity").toDouble()}});
    }
    return true;
}

namespace {
// The route's transaction commits whatever the answer; a refused stock write
// must leave nothing behind, so it runs in a savepoint of its own.
ApiReply stockAllOrNothing(BackendContext& ctx, const std::function<ApiReply()>& write) {
    // Must stay in this scope: leaving the function without a commit is what discards the writes.
    WriteTransaction savepoint(ctx.db);
    ApiReply reply = write();
    // Commits on status 200 alone, so a handler run through here has to answer a successful write
    // with exactly that code; another one, even 201, would lose its changes. When the commit
    // itself fails, the success message is replaced by an error.
    if (reply.status == 200 && !savepoint.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return reply;
}
} // namespace

// Has two jobs: adding the stock tables to the shared schema list and attaching the four routes.
// The contains() test keeps a second call from listing the statements twice.
void registerStockRoutes(BackendContext& ctx) {
    for (const char* statement : kStockSchema) {
        const QString s = QString::fromUtf8(statement);
        if (!Database::areaSchema().contains(s)) Database::areaSchema().append(s);
    }
    // The method is checked before the employee, so a wrong method gets the same answer with or
    // without a valid login.
    ctx.route(QStringLiteral("stock"), [](BackendContext& c, const ApiRequest& request) {
        if (request.method != "GET") return replies::methodNotAllowed();
        ApiReply failure;
        const auto who = c.requireEmployee(request, &failure, QStringLiteral("stock.view"));
        if (!who) return failure;
        return stockList(c, request, *who);
    });
    ctx.route(QStringLiteral("stock-inventory-report"), [](BackendContext& c, const ApiRequest& request) {
        if (request.method != "GET") return replies::methodNotAllowed();
        ApiReply failure;
        const auto who = c.requireEmployee(request, &failure, QStringLiteral("stock.view"));
        if (!who) return failure;
        return stockInventoryReport(c, request, *who);
    });
    // Runs in the savepoint for GET as well, because stockAdjust itself tells reading from writing
    // and checks the matching permission.
    ctx.route(QStringLiteral("stock-adjust"), [](BackendContext& c, const ApiRequest& request) {
        return stockAllOrNothing(c, [&] { return stockAdjust(c, request); });
    });
    // Reading needs stock.view and writing stock.manage. The employee is checked before the
    // savepoint opens, and reads run without one as they change nothing.
    ctx.route(QStringLiteral("stock-transfers"), [](BackendContext& c, const ApiRequest& request) {
        ApiReply failure;
        const bool read = request.method == "GET";
        if (!read && request.method != "POST") return replies::methodNotAllowed();
        const auto who = c.requireEmployee(request, &failure, read ? QStringLiteral("stock.view") : QStringLiteral("stock.manage"));
        if (!who) return failure;
        if (read) return transfersRead(c, request, *who);
        return stockAllOrNothing(c, [&] { return transfersWrite(c, request, *who); });
    });
}
