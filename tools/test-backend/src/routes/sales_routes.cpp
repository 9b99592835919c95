// The point of sale's data of a shop and the sales history (filtered list with statistics, one sale).
#include "backend_context.h"
#include "catalogue_rows.h"
#include "json_bytes.h"

#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>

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
// totals of productWithStock), read in one query per table and written
// straight as JSON: 10,000 products are 7 MB, which QJsonObjects would take
// several times as long to build and serialise.
QByteArray posProductsJson(BackendContext& ctx, qint64 eid, qint64 shopId) {
    using namespace json_bytes;
    struct PosStockOfProduct {
        QByteArray json = "[";
        double total = 0;
    };
    QHash<qint64, PosStockOfProduct> stockOf;
    {
        QSqlQuery q = ctx.db.execForwardOnly(QStringLiteral("SELECT ps.product_id, ps.shop_id, s.name AS shop_name, ps.quantity "
                                                            "FROM product_stock ps JOIN shops s ON s.id = ps.shop_id AND "
                                                            "s.enterprise_id = ? JOIN products p ON p.id = ps.product_id AND "
                                                            "p.enterprise_id = ? ORDER BY ps.product_id, ps.shop_id"),
                                             {eid, eid});
        while (q.next()) {
            PosStockOfProduct& stock = stockOf[q.value(0).toLongLong()];
            if (stock.json.size() > 1) stock.json += ',';
            const QVariant shop = q.value(1), quantity = q.value(3);
            stock.json += "{\"shop_id\":";
            appendSqlValue(stock.json, shop);
            stock.json += ",\"shop_name\":";
            appendSqlValue(stock.json, q.value(2));
            stock.json += ",\"quantity\":";
            appendSqlValue(stock.json, quantity);
            stock.json += ",\"is_warehouse\":false}";
            if (shopId <= 0 || shop.toLongLong() == shopId) stock.total += quantity.toDouble();
        }
    }
    QHash<qint64, QString> nextExpiry;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT product_id, MIN(expiry_date) AS next_expiry FROM product_lots "
                                                          "WHERE enterprise_id = ? AND quantity > 0 GROUP BY product_id"),
                                           {eid})) {
        const QJsonObject o = v.toObject();
        nextExpiry.insert(o.value("product_id").toInteger(), o.value("next_expiry").toString());
    }
    const QDate today = QDate::currentDate();
    QSqlQuery q = ctx.db.execForwardOnly(productSelect() + QStringLiteral("WHERE p.enterprise_id = ? AND p.is_active = 1 "
                                                                         "ORDER BY p.name COLLATE NOCASE"),
                                         {eid});
    // The columns written as read; the others are set below (enterprise_id left out).
    const QStringList replaced{QStringLiteral("enterprise_id"), QStringLiteral("is_active"), QStringLiteral("stock_by_shop"),
                               QStringLiteral("stock_quantity"), QStringLiteral("stock"), QStringLiteral("track_stock"),
                               QStringLiteral("stock_scope"), QStringLiteral("primary_image_url"),
                               QStringLiteral("next_expiry_date"), QStringLiteral("days_until_expiry"),
                               QStringLiteral("expiry_alert")};
    const QSqlRecord record = q.record();
    QList<int> copied;
    for (int i = 0; i < record.count(); ++i)
        if (!replaced.contains(record.fieldName(i))) copied << i;
    const int idColumn = record.indexOf(QStringLiteral("id")), activeColumn = record.indexOf(QStringLiteral("is_active")),
              imageColumn = record.indexOf(QStringLiteral("image_url"));
    const QStringList names = [&] {
        QStringList n;
        for (int i = 0; i < record.count(); ++i) n << record.fieldName(i);
        return n;
    }();
    static const PosStockOfProduct noStock;
    QByteArray out = "[";
    Members products(out);
    while (q.next()) {
        const qint64 id = q.value(idColumn).toLongLong();
        const auto found = stockOf.constFind(id);
        const PosStockOfProduct& stock = found == stockOf.cend() ? noStock : *found;
        products.element() += '{';
        Members p(out);
        for (const int i : copied) appendSqlValue(p.key(names.at(i)), q.value(i));
        p.key(u"stock_by_shop") += stock.json;
        out += ']';
        appendInteger(p.key(u"stock_quantity"), static_cast<qint64>(stock.total));
        appendDouble(p.key(u"stock"), stock.total);
        p.key(u"track_stock") += "true";
        appendString(p.key(u"stock_scope"), u"multi_shop");
        p.key(u"is_active") += q.value(activeColumn).toLongLong() == 1 ? "true" : "false";
        if (imageColumn >= 0) appendSqlValue(p.key(u"primary_image_url"), q.value(imageColumn));
        else p.key(u"primary_image_url") += "null";
        const QString next = nextExpiry.value(id);
        if (!next.isEmpty()) {
            const qint64 days = today.daysTo(QDate::fromString(next, Qt::ISODate));
            appendString(p.key(u"next_expiry_date"), next);
            appendInteger(p.key(u"days_until_expiry"), days);
            p.key(u"expiry_alert") += days <= 30 ? "true" : "false";
        } else {
            p.key(u"expiry_alert") += "false";
        }
        out += '}';
    }
    out += ']';
    return out;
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

    const QByteArray products = posProductsJson(ctx, eid, shopId);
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
    const QJsonObject data{
        {"shop_id", shopId},
        {"categories", ctx.db.rows(QStringLiteral("SELECT id, name FROM categories WHERE enterprise_id = ? ORDER BY name"), {eid})},
        {"customers", ctx.db.rows(QStringLiteral("SELECT id, first_name, last_name, company, phone, email, balance, loyalty_points "
                                                 "FROM customers WHERE enterprise_id = ? ORDER BY last_name, first_name"),
                                  {eid})},
        {"shops", shopRows},
        {"currency_symbol", e ? e->value("symbol") : QJsonValue(QStringLiteral("€"))},
        {"tax_settings", e ? storedObject(e->value("tax_settings")) : QJsonObject{}},
        {"tax_rates", taxRates},
        {"pos_hardware_settings", e ? storedObject(e->value("pos_hardware_settings")) : QJsonObject{}},
    };
    // The answer of ApiReply::ok with the products written in place:
    // {"success":true,"data":{"products":[...],<the rest of data>}}.
    const QByteArray rest = QJsonDocument(data).toJson(QJsonDocument::Compact);
    ApiReply reply;
    reply.body.reserve(products.size() + rest.size() + 64);
    reply.body += R"({"success":true,"data":{"products":)";
    reply.body += products;
    reply.body += ',';
    reply.body += QByteArrayView(rest).sliced(1); // past its own "{"
    reply.body += '}';
    return reply;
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
