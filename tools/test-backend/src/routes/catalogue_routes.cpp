// Catalogue reads of the signed-in enterprise: the paged product list with
// its statistics and filter options, one product, the next SKU, categories
// and brands.
#include "backend_context.h"
#include "catalogue_rows.h"

#include <QRegularExpression>

namespace {

QString likePattern(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

QString currencySymbol(BackendContext& ctx, qint64 enterpriseId) {
    return ctx.db
        .scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON c.id = e.default_currency_id "
                               "WHERE e.id = ?"),
                {enterpriseId})
        .toString();
}

} // namespace

// The stock of one product: per shop, and the total (of one shop when asked).
QJsonObject productWithStock(BackendContext& ctx, QJsonObject p, qint64 shopId) {
    const QJsonArray byShop = ctx.db.rows(QStringLiteral("SELECT ps.shop_id, s.name AS shop_name, ps.quantity, "
                                                         "0 AS is_warehouse FROM product_stock ps JOIN shops s ON "
                                                         "s.id = ps.shop_id AND s.enterprise_id = ? WHERE ps.product_id = ? "
                                                         "ORDER BY ps.shop_id"),
                                          {p.value("enterprise_id").toInteger(), p.value("id").toInteger()});
    double total = 0;
    for (const QJsonValue& v : byShop) {
        const QJsonObject s = v.toObject();
        if (shopId <= 0 || s.value("shop_id").toInteger() == shopId) total += s.value("quantity").toDouble();
    }
    const auto expiry = ctx.db.row(QStringLiteral("SELECT MIN(expiry_date) AS next_expiry FROM product_lots WHERE "
                                                  "product_id = ? AND enterprise_id = ? AND quantity > 0"),
                                   {p.value("id").toInteger(), p.value("enterprise_id").toInteger()});
    QJsonArray shops;
    for (const QJsonValue& v : byShop) {
        QJsonObject s = v.toObject();
        s.insert("is_warehouse", false);
        shops.append(s);
    }
    p.insert("stock_by_shop", shops);
    p.insert("stock_quantity", static_cast<qint64>(total));
    p.insert("stock", total);
    p.insert("track_stock", true);
    p.insert("stock_scope", QStringLiteral("multi_shop"));
    p.insert("is_active", p.value("is_active").toInteger() == 1);
    p.insert("primary_image_url", p.value("image_url"));
    const QString next = expiry ? expiry->value("next_expiry").toString() : QString();
    if (!next.isEmpty()) {
        const qint64 days = QDate::currentDate().daysTo(QDate::fromString(next, Qt::ISODate));
        p.insert("next_expiry_date", next);
        p.insert("days_until_expiry", days);
        p.insert("expiry_alert", days <= 30);
    } else {
        p.insert("expiry_alert", false);
    }
    p.remove("enterprise_id");
    return p;
}

const QString kProductColumns = QStringLiteral(
    "p.id, p.enterprise_id, p.name, p.sku, p.barcode, p.description, 'simple' AS type, 'simple' AS product_type, "
    "p.category_id, c.name AS category_name, p.brand_id, b.name AS brand_name, p.sale_price, p.purchase_price, "
    "p.purchase_price AS cost_price, p.stock_min, p.stock_max, p.unit AS unit_name, 'u' AS unit_symbol, "
    "'unit' AS unit_type, p.image_url, p.is_active, p.created_at");
const QString kProductJoins = QStringLiteral(
    " FROM products p LEFT JOIN categories c ON c.id = p.category_id AND c.enterprise_id = p.enterprise_id "
    "LEFT JOIN brands b ON b.id = p.brand_id AND b.enterprise_id = p.enterprise_id ");

QString productSelect() { return QStringLiteral("SELECT ") + kProductColumns + kProductJoins; }

namespace {

ApiReply productDetail(BackendContext& ctx, const Identity& who, qint64 id) {
    const auto row = ctx.db.row(QStringLiteral("SELECT ") + kProductColumns + kProductJoins +
                                    QStringLiteral("WHERE p.id = ? AND p.enterprise_id = ?"),
                                {id, who.enterpriseId});
    if (!row) return replies::notFound(QStringLiteral("Produit introuvable"));
    return ApiReply::okWith({{"data", productWithStock(ctx, *row, 0)}, {"currency_symbol", currencySymbol(ctx, who.enterpriseId)}});
}

ApiReply nextSku(BackendContext& ctx, const Identity& who) {
    // The next number after the highest "PRD-<n>" of the enterprise.
    qint64 highest = 0;
    static const QRegularExpression re(QStringLiteral("^PRD-(\\d+)$"));
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT sku FROM products WHERE enterprise_id = ? AND sku LIKE "
                                                          "'PRD-%'"),
                                           {who.enterpriseId})) {
        const auto m = re.match(v.toObject().value("sku").toString());
        if (m.hasMatch()) highest = qMax(highest, m.captured(1).toLongLong());
    }
    return ApiReply::okWith({{"sku", QStringLiteral("PRD-%1").arg(highest + 1, 5, 10, QLatin1Char('0'))}});
}

ApiReply products(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (!who->can(QStringLiteral("products.view")) && !who->can(QStringLiteral("pos.access"))) return replies::forbidden();
    if (req.method != "GET") return replies::methodNotAllowed();
    if (req.hasQuery(QStringLiteral("id"))) return productDetail(ctx, *who, wire::integer(req.queryValue(QStringLiteral("id"))));
    if (req.queryValue(QStringLiteral("next_sku")) == u"1") return nextSku(ctx, *who);

    const qint64 eid = who->enterpriseId;
    const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 200);
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    const qint64 categoryId = wire::integer(req.queryValue(QStringLiteral("category_id")));
    const qint64 brandId = wire::integer(req.queryValue(QStringLiteral("brand_id")));
    const qint64 shopId = wire::integer(req.queryValue(QStringLiteral("shop_id")));
    const QString type = req.queryValue(QStringLiteral("type"));
    const QString stock = req.queryValue(QStringLiteral("stock"));

    const QString stockExpr =
        shopId > 0 ? QStringLiteral("(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id "
                                    "AND ps.shop_id = %1)").arg(shopId)
                   : QStringLiteral("(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id)");
    QString where = QStringLiteral("WHERE p.enterprise_id = ? AND p.is_active = 1");
    QVariantList binds{eid};
    if (!q.isEmpty()) {
        where += QStringLiteral(" AND (p.name LIKE ? ESCAPE '\\' OR p.sku LIKE ? ESCAPE '\\' OR p.barcode LIKE ? ESCAPE '\\')");
        binds << likePattern(q) << likePattern(q) << likePattern(q);
    }
    if (categoryId > 0) {
        where += QStringLiteral(" AND p.category_id = ?");
        binds << categoryId;
    }
    if (brandId > 0) {
        where += QStringLiteral(" AND p.brand_id = ?");
        binds << brandId;
    }
    if (!type.isEmpty() && type != u"simple") where += QStringLiteral(" AND 0");
    const QString lotWindow = QStringLiteral("EXISTS (SELECT 1 FROM product_lots l WHERE l.product_id = p.id AND l.quantity > 0 "
                                             "AND l.expiry_date %1)");
    if (stock == u"out") where += QStringLiteral(" AND ") + stockExpr + QStringLiteral(" <= 0");
    else if (stock == u"low") where += QStringLiteral(" AND ") + stockExpr + QStringLiteral(" > 0 AND ") + stockExpr + QStringLiteral(" <= p.stock_min");
    else if (stock == u"ok") where += QStringLiteral(" AND ") + stockExpr + QStringLiteral(" > p.stock_min");
    else if (stock == u"expiry") where += QStringLiteral(" AND ") + lotWindow.arg(QStringLiteral("BETWEEN date('now') AND date('now', '+30 days')"));
    else if (stock == u"expired") where += QStringLiteral(" AND ") + lotWindow.arg(QStringLiteral("< date('now')"));

    static const QHash<QString, QString> sorts = {
        {"name", "p.name COLLATE NOCASE"}, {"price_asc", "p.sale_price, p.name"}, {"price_desc", "p.sale_price DESC, p.name"},
        {"sku", "p.sku"}, {"stock_asc", "stock_total, p.name"}, {"stock_desc", "stock_total DESC, p.name"}};
    // The ORDER BY comes from this fixed table, never from the request.
    const QString order = sorts.value(req.queryValue(QStringLiteral("sort")), sorts.value("name"));

    const qint64 total = ctx.db.scalar(QStringLiteral("SELECT COUNT(*)") + kProductJoins + where, binds).toLongLong();
    QJsonArray data;
    for (const QJsonValue& v :
         ctx.db.rows(QStringLiteral("SELECT ") + kProductColumns + QStringLiteral(", ") + stockExpr +
                         QStringLiteral(" AS stock_total") + kProductJoins + where + QStringLiteral(" ORDER BY ") + order +
                         QStringLiteral(" LIMIT ? OFFSET ?"),
                     binds + QVariantList{perPage, (page - 1) * perPage})) {
        QJsonObject p = v.toObject();
        p.remove("stock_total");
        data.append(productWithStock(ctx, p, shopId));
    }
    QJsonObject answer{{"data", data},
                       {"currency_symbol", currencySymbol(ctx, eid)},
                       {"pagination", QJsonObject{{"total", total},
                                                  {"page", page},
                                                  {"per_page", perPage},
                                                  {"total_pages", (total + perPage - 1) / perPage}}}};
    if (req.queryValue(QStringLiteral("stats")) == u"1") {
        const auto s = ctx.db.row(
            QStringLiteral("SELECT COUNT(*) AS total_products, COALESCE(SUM(st), 0) AS total_stock_units, "
                           "COALESCE(SUM(st * sale_price), 0) AS stock_value_sale, "
                           "COALESCE(SUM(CASE WHEN st <= 0 THEN 1 ELSE 0 END), 0) AS out_of_stock_count, "
                           "COALESCE(SUM(CASE WHEN st > 0 AND st <= stock_min THEN 1 ELSE 0 END), 0) AS low_stock_count, "
                           "COALESCE(SUM(expired), 0) AS expired_count, COALESCE(SUM(soon), 0) AS expiry_soon_count "
                           "FROM (SELECT p.sale_price, p.stock_min, ") + stockExpr + QStringLiteral(" AS st, ") +
                lotWindow.arg(QStringLiteral("< date('now')")) + QStringLiteral(" AS expired, ") +
                lotWindow.arg(QStringLiteral("BETWEEN date('now') AND date('now', '+30 days')")) +
                QStringLiteral(" AS soon") + kProductJoins + where + QStringLiteral(")"),
            binds);
        QJsonObject stats = s.value_or(QJsonObject{});
        stats.insert("total_stock_units", static_cast<qint64>(stats.value("total_stock_units").toDouble()));
        stats.insert("stock_value_sale", qRound64(stats.value("stock_value_sale").toDouble() * 100) / 100.0);
        answer.insert("stats", stats);
    }
    if (req.queryValue(QStringLiteral("meta")) == u"1") {
        QJsonArray shopIds;
        for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT es.shop_id FROM employee_shops es JOIN shops s ON "
                                                              "s.id = es.shop_id WHERE es.employee_id = ? AND s.enterprise_id = ?"),
                                               {who->userId, eid}))
            shopIds.append(v.toObject().value("shop_id"));
        const bool manageAll = who->can(QStringLiteral("stock.manage"));
        answer.insert("meta", QJsonObject{
            {"categories", ctx.db.rows(QStringLiteral("SELECT id, name, NULL AS parent_id FROM categories WHERE enterprise_id = ? "
                                                      "ORDER BY name"), {eid})},
            {"brands", ctx.db.rows(QStringLiteral("SELECT id, name FROM brands WHERE enterprise_id = ? ORDER BY name"), {eid})},
            {"suppliers", QJsonArray{}},
            {"units", QJsonArray{QJsonObject{{"id", 1}, {"name", "pièce"}, {"symbol", "u"}, {"type", "unit"}}}},
            {"tax_rates", ctx.db.rows(QStringLiteral("SELECT id, name, rate, type, is_default FROM tax_rates WHERE "
                                                     "enterprise_id = ? ORDER BY rate DESC"), {eid})},
            {"shops", ctx.db.rows(QStringLiteral("SELECT id, name FROM shops WHERE enterprise_id = ? ORDER BY id"), {eid})},
            {"warehouses", QJsonArray{}},
            {"default_shop_id", shopIds.isEmpty() ? QJsonValue(QJsonValue::Null) : shopIds.first()},
            {"stock_allowed_shop_ids", shopIds},
            {"stock_manage_all_shops", manageAll},
            {"stock_can_global", manageAll},
        });
    }
    return ApiReply::okWith(answer);
}

ApiReply categories(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const qint64 eid = who->enterpriseId;
    const QString select = QStringLiteral(
        "SELECT c.id, c.name, NULL AS parent_id, c.description, NULL AS slug, 0 AS sort_order, NULL AS image_url, "
        "(SELECT COUNT(*) FROM products p WHERE p.category_id = c.id AND p.enterprise_id = c.enterprise_id) AS products_count "
        "FROM categories c WHERE c.enterprise_id = ?");
    if (req.hasQuery(QStringLiteral("id"))) {
        const auto row = ctx.db.row(select + QStringLiteral(" AND c.id = ?"), {eid, wire::integer(req.queryValue(QStringLiteral("id")))});
        if (!row) return replies::notFound(QStringLiteral("Catégorie introuvable"));
        return ApiReply::ok(*row);
    }
    QString sql = select;
    QVariantList binds{eid};
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        sql += QStringLiteral(" AND c.name LIKE ? ESCAPE '\\'");
        binds << likePattern(q);
    }
    // Categories have no parents here, so only the roots (parent 0) list anything.
    if (req.hasQuery(QStringLiteral("parent_id")) && wire::integer(req.queryValue(QStringLiteral("parent_id"))) > 0)
        sql += QStringLiteral(" AND 0");
    const QJsonArray rows = ctx.db.rows(sql + QStringLiteral(" ORDER BY c.name"), binds);
    return ApiReply::okWith(
        {{"data", rows},
         {"stats", QJsonObject{{"total_categories", ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE "
                                                                                 "enterprise_id = ?"), {eid}).toLongLong()},
                               {"root_categories", ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE "
                                                                                "enterprise_id = ?"), {eid}).toLongLong()},
                               {"total_products", ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM products WHERE "
                                                                               "enterprise_id = ? AND category_id IS NOT NULL"),
                                                                {eid}).toLongLong()}}}});
}

ApiReply brands(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const qint64 eid = who->enterpriseId;
    const QString select = QStringLiteral(
        "SELECT b.id, b.name, NULL AS logo_url, (SELECT COUNT(*) FROM products p WHERE p.brand_id = b.id AND "
        "p.enterprise_id = b.enterprise_id) AS products_count FROM brands b WHERE b.enterprise_id = ?");
    if (req.hasQuery(QStringLiteral("id"))) {
        const auto row = ctx.db.row(select + QStringLiteral(" AND b.id = ?"), {eid, wire::integer(req.queryValue(QStringLiteral("id")))});
        if (!row) return replies::notFound(QStringLiteral("Marque introuvable"));
        return ApiReply::ok(*row);
    }
    QString sql = select;
    QVariantList binds{eid};
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        sql += QStringLiteral(" AND b.name LIKE ? ESCAPE '\\'");
        binds << likePattern(q);
    }
    return ApiReply::okWith(
        {{"data", ctx.db.rows(sql + QStringLiteral(" ORDER BY b.name"), binds)},
         {"stats", QJsonObject{{"total_brands", ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM brands WHERE enterprise_id = ?"),
                                                              {eid}).toLongLong()},
                               {"total_products", ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM products WHERE "
                                                                               "enterprise_id = ? AND brand_id IS NOT NULL"),
                                                                {eid}).toLongLong()},
                               {"with_logo", 0}}}});
}

} // namespace

void registerCatalogueRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("products"), products);
    ctx.route(QStringLiteral("categories"), categories);
    ctx.route(QStringLiteral("brands"), brands);
}
