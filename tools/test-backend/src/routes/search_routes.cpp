// Global search across the signed-in enterprise's products, customers and
// sales, limited to what the role may see.
#include "backend_context.h"
#include "tenant_scope.h"

namespace {

// A LIKE pattern that matches the text literally: "%" and "_" typed by the
// user are not wildcards.
QString containsPattern(const QString& text) {
    // The backslash is doubled first: done last, it would also double the ones just put before "%"
    // and "_", and those would become wildcards again. For example "10%" becomes "%10\%%". The
    // result only reads correctly in a LIKE that declares ESCAPE '\', as each LIKE in this file
    // does.
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// Writes two decimals with a comma and no thousands grouping, so 1234.5 with "€" gives "1234,50
// €". The space stays even when the symbol is empty.
QString money(double amount, const QString& symbol) {
    return QString::number(amount, 'f', 2).replace(u'.', u',') + u' ' + symbol;
}

// Runs up to three queries, products, then customers, then sales, which share one budget of hits:
// each block may only use what the earlier ones left. Rights are checked block by block, so an
// employee holding none of them gets an empty list, not a refusal.
ApiReply globalSearch(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();

    const QString q = req.queryValue(QStringLiteral("q")).trimmed().left(200);
    // Only echoed in the answer; the queries run the same way with or without it.
    const bool scan = req.queryValue(QStringLiteral("scan")) == u"1";
    // Bounded between 1 and 50, with 15 as the fallback. The subtractions below count on it being
    // positive.
    const int limit = static_cast<int>(wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("limit")), 15), 50));
    // The LEFT JOIN keeps the enterprise's row when it has no default currency; code and symbol
    // are then NULL and reach the answer as empty strings.
    const auto currency = ctx.db.row(QStringLiteral("SELECT c.code, c.symbol FROM enterprises e "
                                                    "LEFT JOIN currencies c ON c.id = e.default_currency_id "
                                                    "WHERE e.id = ?"),
                                     {who->enterpriseId});
    const QString symbol = currency ? currency->value("symbol").toString() : QString();
    QJsonObject answer{{"scan", scan},
                       {"query", q},
                       {"currency_symbol", symbol},
                       {"currency_code", currency ? currency->value("code").toString() : QString()}};
    QJsonArray results;
    // Must return before the pattern is built: an empty text would give "%%", which matches every
    // value that is not NULL.
    if (q.isEmpty()) {
        answer.insert("results", results);
        return ApiReply::okWith(answer);
    }
    const QString like = containsPattern(q);
    TenantScope scope(ctx.db, *who);

    // Either right opens the products. The values are bound by position: two exact matches, three
    // patterns, two more exact matches for the sort, then the limit, so a new condition needs its
    // value at the same place in the list. Searching "123" ranks a product with barcode 123 at 0
    // and one with barcode 1234 at 1, then sorts by name within each rank. Stock is the sum over
    // all the product's stock rows, 0 when it has none.
    if (who->can(QStringLiteral("products.view")) || who->can(QStringLiteral("pos.access"))) {
        // A scanned or typed code that matches exactly comes first.
        const QJsonArray rows = scope.rows(
            QStringLiteral("SELECT p.id, p.name, p.sku, p.barcode, p.sale_price, p.image_url, c.name AS category, "
                           "(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id) AS stock "
                           "FROM products p LEFT JOIN categories c ON c.id = p.category_id AND c.enterprise_id = p.enterprise_id "
                           "WHERE p.enterprise_id = {tenant} AND p.is_active = 1 AND (p.barcode = ? OR p.sku = ? OR "
                           "p.name LIKE ? ESCAPE '\\' OR p.sku LIKE ? ESCAPE '\\' OR p.barcode LIKE ? ESCAPE '\\') "
                           "ORDER BY CASE WHEN p.barcode = ? OR p.sku = ? THEN 0 ELSE 1 END, p.name LIMIT ?"),
            {q, q, like, like, like, q, q, limit});
        for (const QJsonValue& v : rows) {
            const QJsonObject p = v.toObject();
            // Empty parts are left out before the join, so the separator never stands alone at
            // either end.
            QStringList sub;
            if (!p.value("sku").toString().isEmpty()) sub << p.value("sku").toString();
            if (!p.value("category").toString().isEmpty()) sub << p.value("category").toString();
            QJsonObject hit{{"type", QStringLiteral("Produit")},
                            {"entity", QStringLiteral("product")},
                            {"id", p.value("id")},
                            {"title", p.value("name")},
                            {"subtitle", sub.join(QStringLiteral(" · "))},
                            {"meta", QStringLiteral("Stock : %1").arg(p.value("stock").toDouble())},
                            {"sale_price", p.value("sale_price")},
                            {"barcode", p.value("barcode")}};
            // The key is absent, not null, for a product without an image.
            if (!p.value("image_url").isNull()) hit.insert("image_url", p.value("image_url"));
            results.append(hit);
        }
    }
    // With a limit of 15 and 12 products found, at most 3 customers follow; a full list skips the
    // query, so LIMIT is never 0 or negative here. The name is tried in both orders, so "first
    // last" and "last first" both match. If either name were NULL the joined text would be NULL
    // too, and the customer could only match by company, phone or email.
    if (who->can(QStringLiteral("customers.view")) && results.size() < limit) {
        const QJsonArray rows = scope.rows(
            QStringLiteral("SELECT id, first_name, last_name, company, phone, email, balance FROM customers "
                           "WHERE enterprise_id = {tenant} AND (first_name || ' ' || last_name LIKE ? ESCAPE '\\' OR "
                           "last_name || ' ' || first_name LIKE ? ESCAPE '\\' OR company LIKE ? ESCAPE '\\' OR "
                           "phone LIKE ? ESCAPE '\\' OR email LIKE ? ESCAPE '\\') ORDER BY last_name, first_name LIMIT ?"),
            {like, like, like, like, like, limit - results.size()});
        for (const QJsonValue& v : rows) {
            const QJsonObject c = v.toObject();
            QStringList sub;
            for (const char* key : {"company", "phone", "email"})
                if (!c.value(key).toString().isEmpty()) sub << c.value(key).toString();
            QJsonObject hit{{"type", QStringLiteral("Client")},
                            {"entity", QStringLiteral("customer")},
                            {"id", c.value("id")},
                            {"title", c.value("first_name").toString() + u' ' + c.value("last_name").toString()},
                            {"subtitle", sub.join(QStringLiteral(" · "))}};
            // Only a positive balance is shown as a debt; zero or a credit leaves "meta" out.
            if (c.value("balance").toDouble() > 0)
                hit.insert("meta", QStringLiteral("Dette : %1").arg(money(c.value("balance").toDouble(), symbol)));
            results.append(hit);
        }
    }
    // Sales take what is left after products and customers. The inner join drops a sale whose shop
    // is not found in the same enterprise, while the LEFT JOIN keeps a sale without a customer,
    // whose name then comes back NULL. An exact number sorts first, then the newest sales.
    if (who->can(QStringLiteral("sales.view")) && results.size() < limit) {
        const QJsonArray rows = scope.rows(
            QStringLiteral("SELECT s.id, s.number, s.total, s.created_at, sh.name AS shop, "
                           "c.first_name || ' ' || c.last_name AS customer FROM sales s "
                           "JOIN shops sh ON sh.id = s.shop_id AND sh.enterprise_id = s.enterprise_id "
                           "LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
                           "WHERE s.enterprise_id = {tenant} AND (s.number = ? OR s.number LIKE ? ESCAPE '\\') "
                           "ORDER BY CASE WHEN s.number = ? THEN 0 ELSE 1 END, s.created_at DESC LIMIT ?"),
            {q, like, q, limit - results.size()});
        for (const QJsonValue& v : rows) {
            const QJsonObject s = v.toObject();
            // The first ten characters of an ISO timestamp are its date.
            QStringList sub{s.value("created_at").toString().left(10), s.value("shop").toString()};
            if (!s.value("customer").toString().isEmpty()) sub << s.value("customer").toString();
            results.append(QJsonObject{{"type", QStringLiteral("Vente")},
                                       {"entity", QStringLiteral("sale")},
                                       {"id", s.value("id")},
                                       {"title", s.value("number")},
                                       {"subtitle", sub.join(QStringLiteral(" · "))},
                                       {"meta", money(s.value("total").toDouble(), symbol)}});
        }
    }
    // Inserted only now because the answer takes a copy of the array: hits appended afterwards
    // would not appear in it.
    answer.insert("results", results);
    return ApiReply::okWith(answer);
}

} // namespace

void registerSearchRoutes(BackendContext& ctx) { ctx.route(QStringLiteral("global-search"), globalSearch); }
