// The point of sale's data of a shop and the sales history (filtered list with statistics, one sale).
#include "backend_context.h"
#include "catalogue_rows.h"

#include <QJsonDocument>

namespace {

QJsonObject storedObject(const QJsonValue& text) { return QJsonDocument::fromJson(text.toString().toUtf8()).object(); }

QJsonArray assignedShopIds(BackendContext& ctx, const Identity& who) {
    QJsonArray ids;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT es.shop_id FROM employee_shops es JOIN shops s ON s.id = es.shop_id "
                                                          "WHERE es.employee_id = ? AND s.enterprise_id = ? AND s.is_active = 1 "
                                                          "ORDER BY es.shop_id"),
                                           {who.userId, who.enterpriseId}))
        ids.append(v.toObject().value("shop_id"));
    return ids;
}

// The shop's products as the catalogue sends them (the stock per shop and the
// totals of productWithStock), read in one query per table: a catalogue of
// 100,000 products is three statements, not two per product.
QJsonArray posProducts(BackendContext& ctx, qint64 eid, qint64 shopId) {
    QHash<qint64, QJsonArray> stockOf;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT ps.product_id, ps.shop_id, s.name AS shop_name, ps.quantity "
                                                          "FROM product_stock ps JOIN shops s ON s.id = ps.shop_id AND "
                                                          "s.enterprise_id = ? JOIN products p ON p.id = ps.product_id AND "
                                                          "p.enterprise_id = ? ORDER BY ps.product_id, ps.shop_id"),
                                           {eid, eid})) {
        QJsonObject o = v.toObject();
        const qint64 product = o.take("product_id").toInteger();
        o.insert("is_warehouse", false);
        stockOf[product].append(o);
    }
    QHash<qint64, QString> nextExpiry;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT product_id, MIN(expiry_date) AS next_expiry FROM product_lots "
                                                          "WHERE enterprise_id = ? AND quantity > 0 GROUP BY product_id"),
                                           {eid})) {
        const QJsonObject o = v.toObject();
        nextExpiry.insert(o.value("product_id").toInteger(), o.value("next_expiry").toString());
    }
    const QDate today = QDate::currentDate();
    QJsonArray products;
    for (const QJsonValue& v : ctx.db.rows(productSelect() + QStringLiteral("WHERE p.enterprise_id = ? AND p.is_active = 1 "
                                                                            "ORDER BY p.name COLLATE NOCASE"),
                                           {eid})) {
        QJsonObject p = v.toObject();
        const qint64 id = p.value("id").toInteger();
        const QJsonArray shops = stockOf.value(id);
        double total = 0;
        for (const QJsonValue& s : shops)
            if (shopId <= 0 || s.toObject().value("shop_id").toInteger() == shopId) total += s.toObject().value("quantity").toDouble();
        p.insert("stock_by_shop", shops);
        p.insert("stock_quantity", static_cast<qint64>(total));
        p.insert("stock", total);
        p.insert("track_stock", true);
        p.insert("stock_scope", QStringLiteral("multi_shop"));
        p.insert("is_active", p.value("is_active").toInteger() == 1);
        p.insert("primary_image_url", p.value("image_url"));
        const QString next = nextExpiry.value(id);
        if (!next.isEmpty()) {
            const qint64 days = today.daysTo(QDate::fromString(next, Qt::ISODate));
            p.insert("next_expiry_date", next);
            p.insert("days_until_expiry", days);
            p.insert("expiry_alert", days <= 30);
        } else {
            p.insert("expiry_alert", false);
        }
        p.remove("enterprise_id");
        products.append(p);
    }
    return products;
}

// The point of sale of one shop: one the employee is assigned to (the first
// when none is asked for).
ApiReply posData(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const QJsonArray shops = assignedShopIds(ctx, *who);
    if (shops.isEmpty()) return ApiReply::fail(403, QStringLiteral("Aucune boutique ne vous est attribuée"));
    qint64 shopId = wire::integer(req.queryValue(QStringLiteral("shop_id")));
    if (shopId <= 0) shopId = shops.first().toInteger();
    if (!shops.contains(QJsonValue(shopId))) return replies::forbidden();
    const qint64 eid = who->enterpriseId;

    const QJsonArray products = posProducts(ctx, eid, shopId);
    const auto e = ctx.db.row(QStringLiteral("SELECT e.tax_settings, e.pos_hardware_settings, c.symbol FROM enterprises e "
                                             "LEFT JOIN currencies c ON c.id = e.default_currency_id WHERE e.id = ?"),
                              {eid});
    QJsonArray taxRates;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT id, name, rate, type, is_default FROM tax_rates WHERE "
                                                          "enterprise_id = ? ORDER BY rate DESC"),
                                           {eid})) {
        QJsonObject o = v.toObject();
        o.insert("is_default", o.value("is_default").toInteger() == 1);
        taxRates.append(o);
    }
    QJsonArray shopRows;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT id, name, code, address, city, phone FROM shops WHERE "
                                                          "enterprise_id = ? AND is_active = 1 ORDER BY id"),
                                           {eid}))
        if (shops.contains(v.toObject().value("id"))) shopRows.append(v);
    return ApiReply::ok({
        {"shop_id", shopId},
        {"products", products},
        {"categories", ctx.db.rows(QStringLiteral("SELECT id, name FROM categories WHERE enterprise_id = ? ORDER BY name"), {eid})},
        {"customers", ctx.db.rows(QStringLiteral("SELECT id, first_name, last_name, company, phone, email, balance, loyalty_points "
                                                 "FROM customers WHERE enterprise_id = ? ORDER BY last_name, first_name"),
                                  {eid})},
        {"shops", shopRows},
        {"currency_symbol", e ? e->value("symbol") : QJsonValue(QStringLiteral("€"))},
        {"tax_settings", e ? storedObject(e->value("tax_settings")) : QJsonObject{}},
        {"tax_rates", taxRates},
        {"pos_hardware_settings", e ? storedObject(e->value("pos_hardware_settings")) : QJsonObject{}},
    });
}

ApiReply saleDetail(BackendContext& ctx, const Identity& who, qint64 id, const QJsonValue& symbol) {
    const auto sale = ctx.db.row(QStringLiteral("SELECT s.id, s.number AS sale_number, s.subtotal, s.tax_amount, s.total, s.amount_paid, "
                                                "s.total - s.amount_paid AS remaining_due, s.payment_method, s.payment_status, s.status, "
                                                "s.source, s.created_at, s.shop_id, sh.name AS shop_name, s.customer_id, "
                                                "c.first_name || ' ' || c.last_name AS customer_name, s.employee_id, "
                                                "e.first_name || ' ' || e.last_name AS employee_name FROM sales s "
                                                "JOIN shops sh ON sh.id = s.shop_id "
                                                "LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
                                                "LEFT JOIN employees e ON e.id = s.employee_id AND e.enterprise_id = s.enterprise_id "
                                                "WHERE s.id = ? AND s.enterprise_id = ?"),
                                 {id, who.enterpriseId});
    if (!sale) return replies::notFound(QStringLiteral("Vente introuvable"));
    return ApiReply::ok({{"currency_symbol", symbol},
                         {"sale", *sale},
                         {"items", ctx.db.rows(QStringLiteral("SELECT id, product_id, product_name, quantity, unit_price, tax_rate, "
                                                              "line_total FROM sale_items WHERE sale_id = ? ORDER BY id"),
                                               {id})},
                         {"payments", ctx.db.rows(QStringLiteral("SELECT id, method, amount, created_at FROM sale_payments WHERE "
                                                                 "sale_id = ? ORDER BY id"),
                                                  {id})},
                         {"receipt", QJsonValue::Null}});
}

ApiReply sales(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("sales.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const qint64 eid = who->enterpriseId;
    const QJsonValue symbol = ctx.db.scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON "
                                                           "c.id = e.default_currency_id WHERE e.id = ?"),
                                            {eid})
                                  .toString();
    if (req.hasQuery(QStringLiteral("id"))) return saleDetail(ctx, *who, wire::integer(req.queryValue(QStringLiteral("id"))), symbol);

    QString where = QStringLiteral(" WHERE s.enterprise_id = ?");
    QVariantList binds{eid};
    const auto text = [&](const char* key) { return req.queryValue(QString::fromLatin1(key)).trimmed(); };
    if (const QString q = text("q"); !q.isEmpty()) {
        QString like = q;
        like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        where += QStringLiteral(" AND (s.number LIKE ? ESCAPE '\\' OR c.first_name || ' ' || c.last_name LIKE ? ESCAPE '\\')");
        binds << u'%' + like + u'%' << u'%' + like + u'%';
    }
    // Each filter names its column here; the request gives only values.
    const struct { const char* key; const char* column; } equal[] = {
        {"status", "s.status"}, {"payment_status", "s.payment_status"}, {"payment_method", "s.payment_method"}, {"source", "s.source"}};
    for (const auto& f : equal)
        if (const QString v = text(f.key); !v.isEmpty()) {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(f.column));
            binds << v;
        }
    const struct { const char* key; const char* column; } ids[] = {
        {"shop_id", "s.shop_id"}, {"customer_id", "s.customer_id"}, {"employee_id", "s.employee_id"}};
    for (const auto& f : ids)
        if (const qint64 v = wire::integer(text(f.key)); v > 0) {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(f.column));
            binds << v;
        }
    if (const QDate from = QDate::fromString(text("date_from"), Qt::ISODate); from.isValid()) {
        where += QStringLiteral(" AND date(s.created_at) >= ?");
        binds << from.toString(Qt::ISODate);
    }
    if (const QDate to = QDate::fromString(text("date_to"), Qt::ISODate); to.isValid()) {
        where += QStringLiteral(" AND date(s.created_at) <= ?");
        binds << to.toString(Qt::ISODate);
    }
    if (const QString v = text("min_total"); !v.isEmpty()) {
        where += QStringLiteral(" AND s.total >= ?");
        binds << wire::number(v);
    }
    if (const QString v = text("max_total"); !v.isEmpty()) {
        where += QStringLiteral(" AND s.total <= ?");
        binds << wire::number(v);
    }
    const QString from = QStringLiteral(" FROM sales s JOIN shops sh ON sh.id = s.shop_id "
                                        "LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
                                        "LEFT JOIN employees e ON e.id = s.employee_id AND e.enterprise_id = s.enterprise_id");
    const qint64 page = qMax<qint64>(1, wire::integer(text("page"), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(text("per_page"), 20), 100);
    const auto stats = ctx.db.row(QStringLiteral("SELECT COUNT(*) AS total_sales, COALESCE(SUM(s.total), 0) AS total_amount, "
                                                 "COALESCE(AVG(s.total), 0) AS avg_amount, "
                                                 "COALESCE(SUM(s.status = 'completed'), 0) AS completed_count, "
                                                 "COALESCE(SUM(s.status = 'pending'), 0) AS pending_count, "
                                                 "COALESCE(SUM(s.status = 'cancelled'), 0) AS cancelled_count, "
                                                 "COALESCE(SUM(s.payment_status = 'paid'), 0) AS paid_count, "
                                                 "COALESCE(SUM(s.payment_status = 'partial'), 0) AS partial_count, "
                                                 "COALESCE(SUM(s.payment_status = 'unpaid'), 0) AS unpaid_count") +
                                      from + where,
                                  binds);
    QJsonObject statsJson = stats.value_or(QJsonObject{});
    // Amounts as numbers with two decimals; counts as whole numbers.
    for (const char* key : {"total_amount", "avg_amount"})
        statsJson.insert(key, qRound64(statsJson.value(key).toDouble() * 100) / 100.0);
    const qint64 total = statsJson.value("total_sales").toInteger();
    QJsonObject answer{
        {"currency_symbol", symbol},
        {"sales", ctx.db.rows(QStringLiteral("SELECT s.id, s.number AS sale_number, s.total, s.amount_paid, s.total - s.amount_paid "
                                             "AS remaining_due, s.payment_method, s.payment_status, s.status, s.source, s.created_at, "
                                             "s.shop_id, sh.name AS shop_name, s.customer_id, c.first_name || ' ' || c.last_name "
                                             "AS customer_name, s.employee_id, e.first_name || ' ' || e.last_name AS employee_name, "
                                             "(SELECT COUNT(*) FROM sale_items i WHERE i.sale_id = s.id) AS items_count") +
                                  from + where + QStringLiteral(" ORDER BY s.created_at DESC, s.id DESC LIMIT ? OFFSET ?"),
                              binds + QVariantList{perPage, (page - 1) * perPage})},
        {"stats", statsJson},
        {"pagination", QJsonObject{{"total", total}, {"page", page}, {"per_page", perPage},
                                   {"total_pages", (total + perPage - 1) / perPage}}},
    };
    if (text("meta") == u"1")
        answer.insert("meta", QJsonObject{
            {"shops", ctx.db.rows(QStringLiteral("SELECT id, name FROM shops WHERE enterprise_id = ? ORDER BY id"), {eid})},
            {"employees", ctx.db.rows(QStringLiteral("SELECT id, first_name || ' ' || last_name AS name FROM employees WHERE "
                                                     "enterprise_id = ? ORDER BY last_name"), {eid})},
            {"customers", ctx.db.rows(QStringLiteral("SELECT id, first_name || ' ' || last_name AS name FROM customers WHERE "
                                                     "enterprise_id = ? ORDER BY last_name"), {eid})},
        });
    return ApiReply::ok(answer);
}

} // namespace

void registerSalesRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("pos-data"), posData);
    ctx.route(QStringLiteral("sales"), sales);
}
