// The catalogue of the signed-in enterprise as resources: products (reads,
// with stock, statistics, filter options and the next SKU), categories and
// brands (reads and writes).
#include "backend_context.h"
#include "catalogue_rows.h"
#include "media_store.h"
#include "place_figures.h"
#include "resource_engine.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Describes products, categories and brands to the resource engine as specs of SQL fragments and
// lambdas, which registerCatalogueRoutes hands over. A page of product rows goes to
// productsForCatalogue, which fetches stock, variants and lots for the whole page, then shapes
// each row with productWithStockFrom and, after it, productForCatalogueFrom, since the second
// reads fields the first sets. productWithStock gives code elsewhere the first of these steps for
// a single row. Statistics on products take a short path through the kept figures when only the
// active flag narrows the list, and a full query otherwise. Categories and brands share one
// picture helper, called while a write is validated.
QString catalogueCurrencySymbol(TenantScope& scope) {
    return scope.scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON c.id = "
                                       "e.default_currency_id WHERE e.id = {tenant}"))
        .toString();
}

// A picture sent as base64 under `bodyKey`: stored, and its path set on `column`;
// an empty text clears it. Returns an error text.
QString cataloguePicture(ResourceContext& rc, const QJsonObject& body, const QString& bodyKey, const QString& kind,
                         const QString& column, QVariantMap& values) {
    // A body without the key leaves `values` alone, so an update that says nothing of the picture
    // keeps the one already set.
    if (!body.contains(bodyKey)) return {};
    const QString base64 = wire::text(body.value(bodyKey)).trimmed();
    if (base64.isEmpty()) {
        // The column is cleared to NULL, not to an empty text: the brands' "with_logo" figure
        // counts rows whose logo_url IS NOT NULL, so an empty text would still count as a logo.
        values.insert(column, QVariant());
        return {};
    }
    QString error;
    // The picture is stored before the row itself is written, because the row needs its path. On
    // failure the error text is returned and `values` stays unchanged.
    const QString path = storeUploadedPicture(rc.ctx, rc.scope.enterpriseId(), kind, base64, &error);
    if (path.isEmpty()) return error;
    values.insert(column, path);
    return {};
}

} // namespace

namespace {

// What products read beside their rows, for a page of them at once: one query
// per table, each row of it keyed by its product.
struct ProductSideRows {
    // A product without rows has no key here, and value() then gives an empty array. `lots` is
    // filled only when productSideRows is asked for lots.
    QHash<qint64, QJsonArray> byShop, variants, lots;
    // The earliest expiry date among the lots still holding stock, as ISO text; a product without
    // such a lot, or with undated ones only, reads as empty.
    QHash<qint64, QString> nextExpiry;
};

// The rows of `sql` (over "IN %1" of the products' ids), each without its
// product_id column, by product.
QHash<qint64, QJsonArray> productRowsByProduct(TenantScope& scope, const QString& sql, const QString& inIds, const QVariantList& ids) {
    // Rows are appended in the order the query returns them, so the ORDER BY in `sql` decides the
    // order inside each product's array.
    QHash<qint64, QJsonArray> out;
    for (const QJsonValue& v : scope.rows(sql.arg(inIds), ids)) {
        QJsonObject row = v.toObject();
        // take() reads the product's id and drops it from the row in one step, which keeps the key
        // out of what is sent.
        const qint64 product = row.take("product_id").toInteger();
        out[product].append(row);
    }
    return out;
}

// Runs three queries however many products are asked for, and a fourth when `withLots` is set. The
// same `ids` are bound to each, so every statement must hold the "IN %1" list exactly once and no
// other placeholder.
ProductSideRows productSideRows(TenantScope& scope, const QList<qint64>& products, bool withLots) {
    ProductSideRows side;
    // Without products there is nothing to look up, and no query is run.
    if (products.isEmpty()) return side;
    QStringList marks;
    QVariantList ids;
    for (qint64 id : products) {
        marks << QStringLiteral("?");
        ids << id;
    }
    // One placeholder per product: three ids give "(?,?,?)", bound in the same order.
    const QString inIds = QLatin1Char('(') + marks.join(u',') + QLatin1Char(')');
    // This query's only tie to the enterprise is the inner join on shops: stock rows of a shop
    // belonging to another enterprise drop out there. The unary + on enterprise_id in the lot
    // queries below keeps SQLite from using an index on that column, leaving product_id to drive
    // the lookup.
    side.byShop = productRowsByProduct(scope,
                                       QStringLiteral("SELECT ps.product_id, ps.shop_id, s.name AS shop_name, ps.quantity, 0 AS is_warehouse "
                                                      "FROM product_stock ps JOIN shops s ON s.id = ps.shop_id AND s.enterprise_id = {tenant} "
                                                      "WHERE ps.product_id IN %1 ORDER BY ps.product_id, ps.shop_id"),
                                       inIds, ids);
    // The products' own lots (their index), not a walk of the enterprise's lots in date order.
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT product_id, MIN(expiry_date) AS next_expiry FROM product_lots WHERE "
                                                         "product_id IN %1 AND +enterprise_id = {tenant} AND quantity > 0 GROUP BY product_id")
                                              .arg(inIds),
                                          ids))
        side.nextExpiry.insert(v.toObject().value("product_id").toInteger(), v.toObject().value("next_expiry").toString());
    // These rows do more than list the variants: when a product has any, their stock_quantity
    // values make up its total in productWithStockFrom.
    side.variants = productRowsByProduct(scope,
                                         QStringLiteral("SELECT product_id, id, name, sku, barcode, sale_price, stock_quantity, attributes_label "
                                                        "FROM product_variants WHERE product_id IN %1 AND enterprise_id = {tenant} "
                                                        "ORDER BY product_id, id"),
                                         inIds, ids);
    // Lots are read only for the catalogue pages; productWithStock passes false, as
    // productWithStockFrom never looks at them. The shop is left-joined so that a lot without a
    // shop is still listed.
    if (withLots)
        side.lots = productRowsByProduct(
            scope,
            QStringLiteral("SELECT l.product_id, l.id, l.lot_number, l.expiry_date, l.quantity, l.shop_id, s.name AS shop_name "
                           "FROM product_lots l LEFT JOIN shops s ON s.id = l.shop_id AND s.enterprise_id = {tenant} "
                           "WHERE l.product_id IN %1 AND +l.enterprise_id = {tenant} AND l.quantity > 0 "
                           "ORDER BY l.product_id, l.expiry_date, l.shop_id, l.id"),
            inIds, ids);
    return side;
}

// The stock of one product: per shop, and the total (of one shop when asked).
QJsonObject productWithStockFrom(QJsonObject p, qint64 shopId, const ProductSideRows& side) {
    // The id must still be in the row, as it is the key into all the side rows.
    const qint64 id = p.value("id").toInteger();
    const QJsonArray byShop = side.byShop.value(id);
    double total = 0;
    for (const QJsonValue& v : byShop) {
        const QJsonObject s = v.toObject();
        // A shopId of zero or less sums every shop. With 4 units in shop 1 and 6 in shop 2, shopId
        // 2 gives 6 and shopId 0 gives 10; stock_by_shop lists both shops in either case.
        if (shopId <= 0 || s.value("shop_id").toInteger() == shopId) total += s.value("quantity").toDouble();
    }
    // A product sold as variants holds its stock in them.
    if (const QJsonArray variants = side.variants.value(id); !variants.isEmpty()) {
        // The sum over the shops is dropped rather than added to, or the same goods could count
        // twice: variants holding 3 and 5 give 8, whatever product_stock says.
        total = 0;
        for (const QJsonValue& v : variants) total += v.toObject().value("stock_quantity").toDouble();
    }
    QJsonArray shops;
    for (const QJsonValue& v : byShop) {
        QJsonObject s = v.toObject();
        // The query yields is_warehouse as the number 0; it is replaced here so that the JSON
        // holds a boolean.
        s.insert("is_warehouse", false);
        shops.append(s);
    }
    p.insert("stock_by_shop", shops);
    // Both fields come from the same total, but stock_quantity is cut to a whole number: 2.75 is
    // sent as stock_quantity 2 and stock 2.75.
    p.insert("stock_quantity", static_cast<qint64>(total));
    p.insert("stock", total);
    p.insert("track_stock", true);
    p.insert("stock_scope", QStringLiteral("multi_shop"));
    // SQLite keeps the flag as a number and the answer carries a boolean; a missing or NULL flag
    // reads as 0, hence false.
    p.insert("is_active", p.value("is_active").toInteger() == 1);
    p.insert("primary_image_url", p.value("image_url"));
    const QString next = side.nextExpiry.value(id);
    if (!next.isEmpty()) {
        // Counted from today: a lot expiring today gives 0, yesterday's gives -1. A date Qt can't
        // parse also gives 0, as daysTo() does for an invalid date.
        const qint64 days = QDate::currentDate().daysTo(QDate::fromString(next, Qt::ISODate));
        p.insert("next_expiry_date", next);
        p.insert("days_until_expiry", days);
        // There is no lower bound, so a lot already past its date raises the alert as well.
        p.insert("expiry_alert", days <= 30);
    } else {
        p.insert("expiry_alert", false);
    }
    // The variants a variable product is sold as, as the point of sale reads them.
    if (const QJsonArray variants = side.variants.value(id); !variants.isEmpty()) p.insert("variants", variants);
    // The enterprise's id is dropped only here, since productWithStock needs it to open its scope.
    // A row that has been through this function can't be given to productWithStock again.
    p.remove("enterprise_id");
    p.remove("unit");
    return p;
}

// What the catalogue pages read beyond the till's view of a product: the expiry
// state, the lots still held and the low-stock threshold's flag.
QJsonObject productForCatalogueFrom(QJsonObject p, qint64 id, const ProductSideRows& side) {
    // Set by productWithStockFrom, which must have run first. A product without a dated lot in
    // stock has no such key, and then gets neither expiry_status nor is_expired.
    if (p.contains("days_until_expiry")) {
        const qint64 days = p.value("days_until_expiry").toInteger();
        // -1 gives "expired", 0 and 30 both give "soon", 31 gives "ok". The limit of 30 is also
        // written in productWithStockFrom's expiry_alert, in expiry_alert_days below and in the
        // '+30 days' of the SQL windows, so all of them have to change together.
        p.insert("expiry_status", days < 0 ? QStringLiteral("expired") : days <= 30 ? QStringLiteral("soon") : QStringLiteral("ok"));
        p.insert("is_expired", days < 0);
    }
    const QJsonArray lots = side.lots.value(id);
    // Needs side rows read with `withLots`; without them the array is empty and track_lot comes
    // out false.
    p.insert("lots", lots);
    p.insert("track_lot", !lots.isEmpty());
    p.insert("expiry_alert_days", 30);
    // A threshold of 0 or NULL means no low-stock alert for the product.
    p.insert("alert_stock", p.value("stock_min").toDouble() > 0);
    return p;
}

// A page of catalogue products as the list sends them.
QJsonArray productsForCatalogue(TenantScope& scope, const QJsonArray& rows, qint64 shopId) {
    // The ids are collected before any row is shaped, so that the whole page shares one set of
    // side queries instead of running them per product.
    QList<qint64> ids;
    for (const QJsonValue& v : rows) ids << v.toObject().value("id").toInteger();
    const ProductSideRows side = productSideRows(scope, ids, true);
    QJsonArray out;
    for (const QJsonValue& v : rows) {
        const qint64 id = v.toObject().value("id").toInteger();
        // One product out for each row in, in the same order; the `present` lambda counts on this
        // when it takes the first element.
        out.append(productForCatalogueFrom(productWithStockFrom(v.toObject(), shopId, side), id, side));
    }
    return out;
}

} // namespace

// `p` must carry both "id" and "enterprise_id", as productSelect's rows do. Both are read before
// the row is moved into productWithStockFrom.
QJsonObject productWithStock(BackendContext& ctx, QJsonObject p, qint64 shopId) {
    // The row is one the caller's scope read, so its enterprise is the caller's.
    TenantScope scope = TenantScope::forEnterprise(ctx.db, p.value("enterprise_id").toInteger());
    const ProductSideRows side = productSideRows(scope, {p.value("id").toInteger()}, false);
    return productWithStockFrom(std::move(p), shopId, side);
}

// An SQL expression for the type of the row named by `alias`: "t" gives "d.product_id = t.id". A
// product without a details row, or with a NULL type in it, is 'simple'. The alias is pasted into
// the SQL as text, so it has to be a name fixed in the code.
QString productTypeOf(const QString& alias) {
    return QStringLiteral("COALESCE((SELECT d.type FROM product_details d WHERE d.product_id = %1.id AND "
                          "d.enterprise_id = %1.enterprise_id), 'simple')")
        .arg(alias);
}

// The text stops after the joins, so the caller adds its own WHERE, including the condition on
// p.enterprise_id: the joins match rows to the product's enterprise but don't choose which
// enterprise is read. The column names agree with those of productsResource, so that rows from
// either source can be shaped by productWithStockFrom.
QString productSelect() {
    // The type is read once per row by a join (a product has one details row
    // at most): a subquery under each of its two names looked it up twice.
    return QStringLiteral(
        "SELECT p.id, p.enterprise_id, p.name, p.sku, p.barcode, p.description, COALESCE(d.type, 'simple') AS type, "
        "COALESCE(d.type, 'simple') AS product_type, "
        "p.category_id, c.name AS category_name, p.brand_id, b.name AS brand_name, p.sale_price, p.purchase_price, "
        "p.purchase_price AS cost_price, p.stock_min, p.stock_max, p.unit AS unit_name, 'u' AS unit_symbol, "
        "'unit' AS unit_type, p.image_url, p.is_active, p.created_at"
        " FROM products p LEFT JOIN categories c ON c.id = p.category_id AND c.enterprise_id = p.enterprise_id "
        "LEFT JOIN brands b ON b.id = p.brand_id AND b.enterprise_id = p.enterprise_id "
        "LEFT JOIN product_details d ON d.product_id = p.id AND d.enterprise_id = p.enterprise_id ");
}

namespace {

using Col = ResourceColumn;

// %1 takes the test on the date, and `t` is the product in the engine's query. EXISTS keeps a
// product with several matching lots to a single row. The constant has to stay above the two built
// from it, as they are initialised in the order they are written.
const QString kProductLotWindow = QStringLiteral(
    "EXISTS (SELECT 1 FROM product_lots l WHERE l.product_id = t.id AND l.enterprise_id = t.enterprise_id "
    "AND l.quantity > 0 AND l.expiry_date %1)");
// BETWEEN includes both ends, so a lot expiring today is "soon" and not "expired"; the strict < in
// the constant below leaves no overlap for a single lot.
const QString kProductLotSoon = kProductLotWindow.arg(QStringLiteral("BETWEEN date('now') AND date('now', '+30 days')"));
const QString kProductLotExpired = kProductLotWindow.arg(QStringLiteral("< date('now')"));

// The list's conditions when nothing narrows it but the active flag, as the
// engine writes them: its figures are then the kept ones.
const QString kProductsUnfiltered = QStringLiteral(" WHERE t.enterprise_id = {tenant} AND (t.is_active = 1)");

ApiReply productNextSku(ResourceContext& rc) {
    // The next number after the highest "PRD-<n>" of the enterprise.
    qint64 highest = 0;
    // The LIKE in the query only narrows the rows. "PRD-12A" passes it, and so does "prd-7" since
    // SQLite's LIKE ignores ASCII case; the pattern turns both away.
    static const QRegularExpression re(QStringLiteral("^PRD-(\\d+)$"));
    for (const QJsonValue& v : rc.scope.select(QStringLiteral("products"), QStringLiteral("sku LIKE 'PRD-%'"), {}, QStringLiteral("sku"))) {
        const auto m = re.match(v.toObject().value("sku").toString());
        // A number too long for 64 bits converts to 0, so it never becomes the highest.
        if (m.hasMatch()) highest = qMax(highest, m.captured(1).toLongLong());
    }
    // Padded to at least five digits: a highest of 42 gives PRD-00043, none at all gives
    // PRD-00001, and 100000 gives PRD-100001 uncut. The SKU is only proposed, nothing is written.
    return ApiReply::okWith({{"sku", QStringLiteral("PRD-%1").arg(highest + 1, 5, 10, QLatin1Char('0'))}});
}

ResourceSpec productsResource() {
    ResourceSpec s;
    s.file = s.table = QStringLiteral("products");
    s.viewRight = QStringLiteral("products.view");
    s.alsoViewRights = {QStringLiteral("pos.access")};
    s.columns = {Col::reference("category_id", "categories"), Col::reference("brand_id", "brands"),
                 Col::text("name", 200).isRequired(), Col::text("sku", 64), Col::text("barcode", 64).isCode(),
                 Col::text("description", 4000), Col::text("unit", 32).defaultsTo("'pièce'"),
                 Col::number("sale_price").defaultsTo("0"), Col::number("purchase_price").defaultsTo("0"),
                 Col::integer("stock_min").defaultsTo("0"), Col::integer("stock_max"), Col::text("image_url").isReadOnly(),
                 Col::flag("is_active", true),
                 Col::text("created_at").isReadOnly().defaultsTo("(strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime'))")};
    // The `c.` and `b.` names exist only through the joins set just below. "enterprise_id" is
    // among them because productWithStockFrom expects a row as productSelect gives it, and removes
    // that key before sending.
    s.computed = {{"enterprise_id", "t.enterprise_id"}, {"type", productTypeOf(QStringLiteral("t"))}, {"product_type", productTypeOf(QStringLiteral("t"))},
                  {"category_name", "c.name"}, {"brand_name", "b.name"}, {"cost_price", "t.purchase_price"},
                  {"unit_name", "t.unit"}, {"unit_symbol", "'u'"}, {"unit_type", "'unit'"}};
    // Left joins, so a product without a category or a brand stays in the list with a NULL name.
    s.joins = QStringLiteral("LEFT JOIN categories c ON c.id = t.category_id AND c.enterprise_id = t.enterprise_id "
                             "LEFT JOIN brands b ON b.id = t.brand_id AND b.enterprise_id = t.enterprise_id");
    s.indexes = {QStringLiteral("barcode"), QStringLiteral("sku")};
    s.search = {QStringLiteral("name"), QStringLiteral("sku"), QStringLiteral("barcode")};
    s.foldedSearch = "products";
    s.prepare = [](ResourceListQuery& q) {
        const qint64 shop = q.id(QStringLiteral("shop_id")); // an integer of ours, safe to paste
        // Fills {stock} in the filters and sorts below, and is read again by the statistics for a
        // single shop. Shop 7 adds " AND ps.shop_id = 7"; without a shop the sum covers them all.
        // COALESCE turns the NULL sum of a product without stock rows into 0, so that it matches
        // "out".
        q.expressions.insert(QStringLiteral("stock"),
                             QStringLiteral("(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = t.id%1)")
                                 .arg(shop > 0 ? QStringLiteral(" AND ps.shop_id = %1").arg(shop) : QString()));
    };
    // `active` gives the same condition whatever its value, and that text must stay as
    // kProductsUnfiltered has it, or the kept figures are no longer used. For `stock`, with a
    // stock_min of 5: 0 is "out", 1 to 5 is "low", 6 is "ok"; with a stock_min of 0 nothing is
    // "low".
    s.filters = {{QStringLiteral("active"), true, [](const QString&, const ResourceListQuery&, QVariantList&) { return QStringLiteral("t.is_active = 1"); }},
                 ResourceFilter::equalsId("category_id", "t.category_id"), ResourceFilter::equalsId("brand_id", "t.brand_id"),
                 {QStringLiteral("type"), false, [](const QString& v, const ResourceListQuery&, QVariantList& binds) {
                      // An empty value returns no condition and must then bind nothing; otherwise
                      // the binds would no longer line up with the placeholders.
                      if (v.isEmpty()) return QString();
                      binds << v;
                      return productTypeOf(QStringLiteral("t")) + QStringLiteral(" = ?"); }},
                 ResourceFilter::choice("stock", {{"out", "{stock} <= 0"}, {"low", "{stock} > 0 AND {stock} <= t.stock_min"},
                                                  {"ok", "{stock} > t.stock_min"}, {"expiry", kProductLotSoon}, {"expired", kProductLotExpired}})};
    // Stock and price sorts fall back on the name, which gives products of equal value a steady
    // order.
    s.sorts = {{"name", "t.name COLLATE NOCASE"}, {"price_asc", "t.sale_price, t.name"}, {"price_desc", "t.sale_price DESC, t.name"},
               {"sku", "t.sku"}, {"stock_asc", "{stock}, t.name"}, {"stock_desc", "{stock} DESC, t.name"}};
    s.maxPerPage = 200;
    s.statsFlag = QStringLiteral("stats");
    s.figuresTables = {QStringLiteral("products"), QStringLiteral("product_stock"), QStringLiteral("product_lots"),
                       QStringLiteral("categories"), QStringLiteral("brands")};
    s.keptCount = [](ResourceContext& rc, const ResourceListQuery& q) -> std::optional<qint64> {
        // The comparison is on the exact text of the WHERE, and a bind means some other condition
        // is present. When it doesn't match, no kept count is offered.
        if (!q.binds.isEmpty() || q.where != kProductsUnfiltered) return std::nullopt;
        // 0 stands for every shop. Choosing a shop changes the stock shown but not which products
        // are listed, so the count is the same for all of them.
        return placeFigures(rc.scope, 0).products;
    };
    s.stats = [](ResourceContext& rc, const ResourceListQuery& q) {
        // The same test as in keptCount. Both branches must return the same keys with the same
        // rounding, since the caller can't tell which one answered.
        if (q.binds.isEmpty() && q.where == kProductsUnfiltered) {
            // Every active product, over every shop or one: the sums kept as
            // stock is written; the lots near or past their date read by date.
            const PlaceFigures kept = placeFigures(rc.scope, q.id(QStringLiteral("shop_id")));
            // Counts products, not lots: through IN, a product with three expired lots counts
            // once. The unary + on enterprise_id and is_active turns SQLite away from indexes on
            // those columns, so that products are looked up by the ids the lots give.
            const auto lotCount = [&](const QString& window) {
                return rc.scope
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM products t WHERE +t.enterprise_id = {tenant} AND +t.is_active = 1 AND t.id IN "
                                           "(SELECT l.product_id FROM product_lots l WHERE l.enterprise_id = {tenant} AND l.quantity > 0 "
                                           "AND l.expiry_date %1)")
                                .arg(window))
                    .toLongLong();
            };
            // Products out of stock are what remains after those with a positive stock: 120
            // products with 95 positive leave 25. The sale value is rounded to cents: 1234.567
            // becomes 123456.7, then 123457, then 1234.57.
            return QJsonObject{{"total_products", kept.products},
                               {"total_stock_units", static_cast<qint64>(kept.quantity)},
                               {"stock_value_sale", qRound64(kept.saleValue * 100) / 100.0},
                               {"out_of_stock_count", kept.products - kept.positive},
                               {"low_stock_count", kept.low},
                               {"expired_count", lotCount(QStringLiteral("< date('now')"))},
                               {"expiry_soon_count", lotCount(QStringLiteral("BETWEEN date('now') AND date('now', '+30 days')"))}};
        }
        // One pass over the matching products: the stock of every shop from
        // the kept quantities (one shop's is summed), the lots grouped once.
        const QString stock = q.id(QStringLiteral("shop_id")) > 0 ? q.expressions.value("stock") : QStringLiteral("COALESCE(pq.quantity, 0)");
        // Grouping gives at most one row per product, so the join doesn't repeat products and
        // inflate the sums. MAX over a comparison is 1 as soon as one lot matches; a product with
        // one lot past its date and another due in ten days counts under both figures.
        const QString lots = QStringLiteral(
            " LEFT JOIN product_quantities pq ON pq.product_id = t.id LEFT JOIN (SELECT l.product_id, "
            "MAX(l.expiry_date < date('now')) AS expired, MAX(l.expiry_date BETWEEN date('now') AND date('now', '+30 days')) AS soon "
            "FROM product_lots l WHERE l.enterprise_id = {tenant} AND l.quantity > 0 GROUP BY l.product_id) lx ON lx.product_id = t.id");
        // The joins must sit between q.from and q.where for the SQL to be valid. Naming the stock
        // `st` in a materialized step has it worked out once per product, though five figures read
        // it. SUM over no rows is NULL, hence the COALESCE that makes an empty list answer zeros.
        QJsonObject stats = rc.scope.row(
            QStringLiteral("WITH counted AS MATERIALIZED (SELECT t.sale_price, t.stock_min, ") + stock +
                QStringLiteral(" AS st, COALESCE(lx.expired, 0) AS expired, COALESCE(lx.soon, 0) AS soon") + q.from + lots + q.where +
                QStringLiteral(") SELECT COUNT(*) AS total_products, COALESCE(SUM(st), 0) AS total_stock_units, "
                               "COALESCE(SUM(st * sale_price), 0) AS stock_value_sale, "
                               "COALESCE(SUM(CASE WHEN st <= 0 THEN 1 ELSE 0 END), 0) AS out_of_stock_count, "
                               "COALESCE(SUM(CASE WHEN st > 0 AND st <= stock_min THEN 1 ELSE 0 END), 0) AS low_stock_count, "
                               "COALESCE(SUM(expired), 0) AS expired_count, COALESCE(SUM(soon), 0) AS expiry_soon_count FROM counted"),
            q.binds).value_or(QJsonObject{});
        // Cut to a whole number as in the branch for the kept figures, so 10.5 units are sent as
        // 10 by both.
        stats.insert("total_stock_units", static_cast<qint64>(stats.value("total_stock_units").toDouble()));
        stats.insert("stock_value_sale", qRound64(stats.value("stock_value_sale").toDouble() * 100) / 100.0);
        return stats;
    };
    s.meta = [](ResourceContext& rc, const ResourceListQuery&) {
        QJsonArray shopIds;
        for (qint64 id : rc.scope.allowedShops()) shopIds.append(id);
        // One right drives both stock_manage_all_shops and stock_can_global in the answer.
        const bool manageAll = rc.who.can(QStringLiteral("stock.manage"));
        // "shops" is selected without regard to allowedShops(), whose ids go out apart in
        // stock_allowed_shop_ids. The first of these is the default shop, or null when there are
        // none. The single unit repeats the 'u' and 'unit' that the product rows carry as
        // constants.
        return QJsonObject{
            {"categories", rc.scope.select("categories", {}, {}, "id, name, parent_id", "ORDER BY name")},
            {"brands", rc.scope.select("brands", {}, {}, "id, name", "ORDER BY name")},
            {"suppliers", QJsonArray{}},
            {"units", QJsonArray{QJsonObject{{"id", 1}, {"name", "pièce"}, {"symbol", "u"}, {"type", "unit"}}}},
            {"tax_rates", rc.scope.select("tax_rates", {}, {}, "id, name, rate, type, is_default", "ORDER BY rate DESC")},
            {"shops", rc.scope.select("shops", {}, {}, "id, name", "ORDER BY id")},
            {"warehouses", QJsonArray{}},
            {"default_shop_id", shopIds.isEmpty() ? QJsonValue(QJsonValue::Null) : shopIds.first()},
            {"stock_allowed_shop_ids", shopIds},
            {"stock_manage_all_shops", manageAll},
            {"stock_can_global", manageAll},
        };
    };
    // An enterprise without a default currency still yields a row through the left join, with a
    // NULL symbol, so currency_symbol is then an empty text.
    s.extras = [](ResourceContext& rc, QJsonObject& answer) { answer.insert("currency_symbol", catalogueCurrencySymbol(rc.scope)); };
    // A row is sent as its page sends it; a page reads what its rows need in one query per table.
    s.present = [](ResourceContext& rc, QJsonObject row) {
        // The row is wrapped as a page of one, so a single product and a listed one are shaped by
        // the same code and can't drift apart.
        return productsForCatalogue(rc.scope, QJsonArray{row}, wire::integer(QJsonValue(rc.request.queryValue(QStringLiteral("shop_id")))))
            .first()
            .toObject();
    };
    s.presentPage = [](ResourceContext& rc, const QJsonArray& rows) {
        return productsForCatalogue(rc.scope, rows, wire::integer(QJsonValue(rc.request.queryValue(QStringLiteral("shop_id")))));
    };
    s.actions = {{"GET", QStringLiteral("next_sku"), {}, productNextSku}};
    s.texts.notFound = QStringLiteral("Produit introuvable");
    return s;
}

// Whether making `parent` the parent of `id` would put the category under itself.
bool categoryUnderItself(TenantScope& scope, qint64 id, qint64 parent) {
    // Climbs from the proposed parent towards the root. With 2 under 1 and 3 under 2, moving 1
    // under 3 visits 3, 2, then 1 and answers true. A root or a category not found gives parent 0
    // and ends the climb; the limit of 64 steps ends it on a loop already in the data.
    for (int depth = 0; parent > 0 && depth < 64; ++depth) {
        if (parent == id) return true;
        parent = scope.find(QStringLiteral("categories"), parent, QStringLiteral("parent_id")).value_or(QJsonObject{})
                     .value("parent_id").toInteger();
    }
    return false;
}

ResourceSpec categoriesResource() {
    ResourceSpec s;
    s.file = s.table = QStringLiteral("categories");
    s.viewRight = QStringLiteral("products.view");
    s.alsoViewRights = {QStringLiteral("pos.access")};
    s.manageRight = QStringLiteral("categories.manage");
    s.columns = {Col::text("name", 120).isRequired().labelled("nom"), Col::reference("parent_id", "categories").labelled("catégorie parente"),
                 Col::text("description", 2000), Col::text("slug", 120), Col::integer("sort_order").within(-1e9, 1e9).defaultsTo("0").labelled("ordre"),
                 Col::text("image_url").isReadOnly()};
    // Products are counted whether active or not, and subcategories one level down only.
    s.computed = {{"products_count", "(SELECT COUNT(*) FROM products p WHERE p.category_id = t.id AND p.enterprise_id = t.enterprise_id)"},
                  {"subcategories_count", "(SELECT COUNT(*) FROM categories k WHERE k.parent_id = t.id AND k.enterprise_id = t.enterprise_id)"}};
    s.search = {QStringLiteral("name")};
    // Without a parent, "all" or a search, the list is the root level.
    s.filters = {{QStringLiteral("parent_id"), true, [](const QString& v, const ResourceListQuery& q, QVariantList& binds) {
        // Tells a parameter sent without a usable id from one not sent at all. parent_id=12 lists
        // the children of 12, parent_id=0 asks for the root level even alongside "all" or a
        // search, and only a missing parameter lets those two lift the restriction.
        if (q.request->hasQuery(QStringLiteral("parent_id"))) {
            if (const qint64 parent = wire::integer(QJsonValue(v)); parent > 0) {
                binds << parent;
                return QStringLiteral("t.parent_id = ?");
            }
            return QStringLiteral("t.parent_id IS NULL");
        }
        return q.flag(QStringLiteral("all")) || !q.search.isEmpty() ? QString() : QStringLiteral("t.parent_id IS NULL");
    }}};
    s.sorts = {{"position", "t.sort_order, t.name COLLATE NOCASE"}, {"name", "t.name COLLATE NOCASE"}};
    // The default page is also the largest one, so a request that names no size gets up to 500
    // categories.
    s.defaultPerPage = s.maxPerPage = 500;
    s.stats = [](ResourceContext& rc, const ResourceListQuery&) {
        // These figures cover the whole enterprise and ignore the list's filters. total_products
        // leaves out products without a category.
        return QJsonObject{{"total_categories", rc.scope.count("categories")},
                           {"root_categories", rc.scope.count("categories", "parent_id IS NULL")},
                           {"total_products", rc.scope.count("products", "category_id IS NOT NULL")}};
    };
    s.children = {{"children", "categories", "parent_id", "id, name, slug, sort_order", "sort_order, name"}};
    s.validate = [](ResourceContext& rc, const QJsonObject& body, std::optional<qint64> id, QVariantMap& values) {
        // Only an existing category can end up under itself, so a creation, which has no id, skips
        // the check. An update that doesn't touch parent_id reads it as 0 and passes. Checking
        // before the picture means a refused move stores no file.
        if (id && categoryUnderItself(rc.scope, *id, values.value("parent_id").toLongLong()))
            return QStringLiteral("Une catégorie ne peut pas être placée sous elle-même");
        return cataloguePicture(rc, body, QStringLiteral("image_base64"), QStringLiteral("category"), QStringLiteral("image_url"), values);
    };
    s.texts = {QStringLiteral("Catégorie introuvable"), QStringLiteral("Catégorie créée"), QStringLiteral("Catégorie mise à jour"),
               QStringLiteral("Catégorie supprimée"),
               QStringLiteral("Suppression impossible : la catégorie contient des produits ou des sous-catégories"),
               QStringLiteral("Cette valeur existe déjà")};
    return s;
}

ResourceSpec brandsResource() {
    ResourceSpec s;
    s.file = s.table = QStringLiteral("brands");
    s.viewRight = QStringLiteral("products.view");
    s.alsoViewRights = {QStringLiteral("pos.access")};
    s.manageRight = QStringLiteral("brands.manage");
    // The name is marked unique, and the last of the texts below words the refusal of a duplicate.
    s.columns = {Col::text("name", 120).isRequired().isUnique().labelled("nom"), Col::text("logo_url").isReadOnly()};
    s.computed = {{"products_count", "(SELECT COUNT(*) FROM products p WHERE p.brand_id = t.id AND p.enterprise_id = t.enterprise_id)"}};
    s.search = {QStringLiteral("name")};
    s.sorts = {{"name", "t.name COLLATE NOCASE"}};
    s.defaultPerPage = s.maxPerPage = 500;
    s.stats = [](ResourceContext& rc, const ResourceListQuery&) {
        // As for categories, the list's search has no effect on these figures, and total_products
        // counts only products that have a brand.
        return QJsonObject{{"total_brands", rc.scope.count("brands")},
                           {"total_products", rc.scope.count("products", "brand_id IS NOT NULL")},
                           {"with_logo", rc.scope.count("brands", "logo_url IS NOT NULL")}};
    };
    s.validate = [](ResourceContext& rc, const QJsonObject& body, std::optional<qint64>, QVariantMap& values) {
        // The logo is sent as logo_base64 and its stored path lands in logo_url, which the columns
        // above mark read-only.
        return cataloguePicture(rc, body, QStringLiteral("logo_base64"), QStringLiteral("brand"), QStringLiteral("logo_url"), values);
    };
    s.texts = {QStringLiteral("Marque introuvable"), QStringLiteral("Marque créée"), QStringLiteral("Marque mise à jour"),
               QStringLiteral("Marque supprimée"), QStringLiteral("Suppression impossible : des produits portent cette marque"),
               QStringLiteral("Une marque porte déjà ce nom")};
    return s;
}

} // namespace

// The lambdas in these specs capture nothing: whatever belongs to a request reaches them through
// their arguments, so a spec can serve one request after another.
void registerCatalogueRoutes(BackendContext& ctx) {
    registerResource(ctx, categoriesResource());
    registerResource(ctx, brandsResource());
    registerResource(ctx, productsResource());
}
