// The point of sale's data of a shop and the sales history (filtered list with statistics, one sale).
#include "backend_context.h"
#include "catalogue_rows.h"
#include "json_bytes.h"

#include <QJsonDocument>
#include <sqlite3.h>
#include <utility>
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

// A statement run on the store's own SQLite connection, its rows read as
// SQLite holds them (UTF-8 text, 64-bit integers, doubles): no QVariant or
// QString per value, which was most of the time of a large catalogue.
class PosNativeRows {
public:
    PosNativeRows(Database& db, const QString& sql, std::initializer_list<qint64> binds) {
        const QVariant handle = db.nativeHandle();
        sqlite3* native = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(handle.constData())
                              : nullptr;
        const QByteArray text = sql.toUtf8();
        if (!native || sqlite3_prepare_v2(native, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
            qWarning().noquote() << "SQL prepare failed:" << (native ? sqlite3_errmsg(native) : "no SQLite connection")
                                 << "in" << sql.simplified();
            stmt_ = nullptr;
            return;
        }
        int index = 1;
        for (const qint64 b : binds) sqlite3_bind_int64(stmt_, index++, b);
    }
    ~PosNativeRows() { sqlite3_finalize(stmt_); }
    PosNativeRows(const PosNativeRows&) = delete;
    PosNativeRows& operator=(const PosNativeRows&) = delete;

    bool next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    int columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
    bool isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    qint64 integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    QByteArrayView text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return QByteArrayView(t, sqlite3_column_bytes(stmt_, i));
    }
    // Column i as JSON, as json_bytes::appendSqlValue writes the driver's value.
    void appendJson(QByteArray& out, int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL: out += "null"; break;
        case SQLITE_INTEGER: json_bytes::appendInteger(out, sqlite3_column_int64(stmt_, i)); break;
        case SQLITE_FLOAT: json_bytes::appendDouble(out, sqlite3_column_double(stmt_, i)); break;
        default: {
            const QByteArrayView t = text(i);
            json_bytes::appendUtf8String(out, t.data(), t.size());
        }
        }
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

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
        PosNativeRows q(ctx.db,
                        QStringLiteral("SELECT ps.product_id, ps.shop_id, s.name AS shop_name, ps.quantity "
                                       "FROM product_stock ps JOIN shops s ON s.id = ps.shop_id AND "
                                       "s.enterprise_id = ? JOIN products p ON p.id = ps.product_id AND "
                                       "p.enterprise_id = ? ORDER BY ps.product_id, ps.shop_id"),
                        {eid, eid});
        while (q.next()) {
            PosStockOfProduct& stock = stockOf[q.integer(0)];
            if (stock.json.size() > 1) stock.json += ',';
            stock.json += "{\"shop_id\":";
            q.appendJson(stock.json, 1);
            stock.json += ",\"shop_name\":";
            q.appendJson(stock.json, 2);
            stock.json += ",\"quantity\":";
            q.appendJson(stock.json, 3);
            stock.json += ",\"is_warehouse\":false}";
            if ((shopId <= 0 || q.integer(1) == shopId) && !q.isNull(3)) stock.total += q.real(3);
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
    PosNativeRows q(ctx.db, productSelect() + QStringLiteral("WHERE p.enterprise_id = ? AND p.is_active = 1 "
                                                            "ORDER BY p.name COLLATE NOCASE"),
                    {eid});
    // The columns written as read; the others are set below (enterprise_id left out).
    const QStringList replaced{QStringLiteral("enterprise_id"), QStringLiteral("is_active"), QStringLiteral("stock_by_shop"),
                               QStringLiteral("stock_quantity"), QStringLiteral("stock"), QStringLiteral("track_stock"),
                               QStringLiteral("stock_scope"), QStringLiteral("primary_image_url"),
                               QStringLiteral("next_expiry_date"), QStringLiteral("days_until_expiry"),
                               QStringLiteral("expiry_alert")};
    // Each copied column with its `"name":` written once.
    QList<QPair<int, QByteArray>> copied;
    int idColumn = -1, activeColumn = -1, imageColumn = -1;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString name = q.columnName(i);
        if (name == u"id") idColumn = i;
        if (name == u"is_active") activeColumn = i;
        if (name == u"image_url") imageColumn = i;
        if (replaced.contains(name)) continue;
        QByteArray key;
        appendString(key, name);
        key += ':';
        copied.append({i, key});
    }
    static const PosStockOfProduct noStock;
    QByteArray out;
    // About 750 bytes a product: one allocation instead of a growing copy.
    out.reserve(qsizetype(stockOf.size() + 16) * 800);
    out += '[';
    bool first = true;
    while (q.next()) {
        const qint64 id = idColumn >= 0 ? q.integer(idColumn) : 0;
        const auto found = stockOf.constFind(id);
        const PosStockOfProduct& stock = found == stockOf.cend() ? noStock : *found;
        if (!first) out += ',';
        first = false;
        out += '{';
        bool firstMember = true;
        for (const auto& [column, key] : std::as_const(copied)) {
            if (!firstMember) out += ',';
            firstMember = false;
            out += key;
            q.appendJson(out, column);
        }
        if (!firstMember) out += ',';
        out += "\"stock_by_shop\":";
        out += stock.json;
        out += ']';
        out += ",\"stock_quantity\":";
        appendInteger(out, static_cast<qint64>(stock.total));
        out += ",\"stock\":";
        appendDouble(out, stock.total);
        out += ",\"track_stock\":true,\"stock_scope\":\"multi_shop\",\"is_active\":";
        out += activeColumn >= 0 && q.integer(activeColumn) == 1 ? "true" : "false";
        out += ",\"primary_image_url\":";
        if (imageColumn >= 0) q.appendJson(out, imageColumn);
        else out += "null";
        const QString next = nextExpiry.value(id);
        if (!next.isEmpty()) {
            const qint64 days = today.daysTo(QDate::fromString(next, Qt::ISODate));
            out += ",\"next_expiry_date\":";
            appendString(out, next);
            out += ",\"days_until_expiry\":";
            appendInteger(out, days);
            out += ",\"expiry_alert\":";
            out += days <= 30 ? "true" : "false";
        } else {
            out += ",\"expiry_alert\":false";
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
