// The signed-in employee's notifications (pages, unread count, marking read,
// charts) and the enterprise's stock and expiry alerts.
#include "backend_context.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>

namespace {

QString nowText() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

qint64 unreadCount(BackendContext& ctx, const Identity& who) {
    return TenantScope(ctx.db, who).count(QStringLiteral("notifications"), QStringLiteral("employee_id = ? AND read_at IS NULL"),
                                          {who.userId});
}

// Products at or below their minimum get one stock notification each, until it is read.
void syncInventory(BackendContext& ctx, const Identity& who) {
    if (!who.can(QStringLiteral("stock.view")) && !who.can(QStringLiteral("alerts.view"))) return;
    TenantScope scope(ctx.db, who);
    const QJsonArray low = scope.rows(
        QStringLiteral("SELECT p.id, p.name, p.sku, p.stock_min, p.stock_max, "
                       "(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id) AS qty "
                       "FROM products p WHERE p.enterprise_id = {tenant} AND p.is_active = 1 AND "
                       "(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id) <= p.stock_min"));
    for (const QJsonValue& v : low) {
        const QJsonObject p = v.toObject();
        const bool out = p.value("qty").toDouble() <= 0;
        const QString key = QStringLiteral("stock:%1:%2").arg(p.value("id").toInteger()).arg(out ? "out" : "low");
        const bool pending = scope.count(QStringLiteral("notifications"),
                                         QStringLiteral("employee_id = ? AND dedupe_key = ? AND read_at IS NULL"),
                                         {who.userId, key}) > 0;
        if (pending) continue;
        const QString name = p.value("name").toString();
        const QJsonObject data{{"route", "product_detail"},
                               {"route_params", QJsonObject{{"product_id", p.value("id")}}},
                               {"product_name", name},
                               {"sku", p.value("sku")},
                               {"qty", p.value("qty")},
                               {"stock_min", p.value("stock_min")},
                               {"stock_max", p.value("stock_max")}};
        scope.insert(QStringLiteral("notifications"),
                     {{"employee_id", who.userId}, {"type", "stock"}, {"ui_type", "stock"},
                      {"title", out ? QStringLiteral("Rupture de stock") : QStringLiteral("Stock bas")},
                      {"message", out ? QStringLiteral("%1 est en rupture de stock.").arg(name)
                                      : QStringLiteral("%1 est sous son seuil d'alerte.").arg(name)},
                      {"data", QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))},
                      {"dedupe_key", key}, {"created_at", nowText()}});
    }
}

QJsonObject notificationJson(const QJsonObject& row) {
    QJsonObject o = row;
    o.insert("data", QJsonDocument::fromJson(row.value("data").toString().toUtf8()).object());
    o.insert("is_read", !row.value("read_at").isNull());
    o.remove("dedupe_key");
    return o;
}

ApiReply notifications(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        if (req.queryValue(QStringLiteral("unread_count")) == u"1")
            return ApiReply::ok({{"unread", unreadCount(ctx, *who)}});
        const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
        const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 100);
        const QString status = req.queryValue(QStringLiteral("status"));
        if (req.queryValue(QStringLiteral("sync_inventory")) == u"1") syncInventory(ctx, *who);
        const QString filter = status == u"unread" ? QStringLiteral(" AND read_at IS NULL")
                               : status == u"read" ? QStringLiteral(" AND read_at IS NOT NULL")
                                                   : QString();
        TenantScope scope(ctx.db, *who);
        const qint64 total = scope.count(QStringLiteral("notifications"), QStringLiteral("employee_id = ?") + filter, {who->userId});
        QJsonArray items;
        for (const QJsonValue& v :
             scope.select(QStringLiteral("notifications"), QStringLiteral("employee_id = ?") + filter, {who->userId, perPage, (page - 1) * perPage},
                          QStringLiteral("id, type, ui_type, title, message, data, dedupe_key, created_at, read_at"),
                          QStringLiteral("ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?")))
            items.append(notificationJson(v.toObject()));
        return ApiReply::ok({{"items", items},
                             {"unread", unreadCount(ctx, *who)},
                             {"total", total},
                             {"page", page},
                             {"per_page", perPage},
                             {"total_pages", (total + perPage - 1) / perPage}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QString action = wire::text(req.json().value("action"));
    if (action == u"mark_read") {
        const qint64 id = wire::integer(req.json().value("id"));
        const qint64 changed = TenantScope(ctx.db, *who).change(QStringLiteral("UPDATE notifications SET read_at = COALESCE(read_at, ?) "
                                                                               "WHERE id = ? AND enterprise_id = {tenant} AND employee_id = ?"),
                                                                {nowText(), id, who->userId});
        if (changed <= 0) return replies::notFound(QStringLiteral("Notification introuvable"));
        return ApiReply::okWith({{"message", QStringLiteral("Notification lue")}, {"unread", unreadCount(ctx, *who)}});
    }
    if (action == u"mark_all") {
        TenantScope(ctx.db, *who).run(QStringLiteral("UPDATE notifications SET read_at = ? WHERE enterprise_id = {tenant} AND "
                                                     "employee_id = ? AND read_at IS NULL"),
                                      {nowText(), who->userId});
        return ApiReply::okWith({{"message", QStringLiteral("Toutes les notifications sont lues")}, {"unread", 0}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

ApiReply notificationCharts(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    const QString type = req.queryValue(QStringLiteral("type"));
    QJsonArray labels, values;
    if (type == u"types") {
        for (const QJsonValue& v : TenantScope(ctx.db, *who).select(QStringLiteral("notifications"), QStringLiteral("employee_id = ?"),
                                                                    {who->userId}, QStringLiteral("type, COUNT(*) AS n"),
                                                                    QStringLiteral("GROUP BY type ORDER BY n DESC, type"))) {
            labels.append(v.toObject().value("type"));
            values.append(v.toObject().value("n"));
        }
    } else if (type == u"status") {
        const qint64 unread = unreadCount(ctx, *who);
        const qint64 all = TenantScope(ctx.db, *who).count(QStringLiteral("notifications"), QStringLiteral("employee_id = ?"), {who->userId});
        labels = {QStringLiteral("Non lues"), QStringLiteral("Lues")};
        values = {unread, all - unread};
    } else {
        return replies::invalid(QStringLiteral("Type de graphique inconnu"));
    }
    static const QJsonArray palette = {"rgb(79,70,229)", "rgb(16,185,129)", "rgb(245,158,11)", "rgb(239,68,68)",
                                       "rgb(14,165,233)", "rgb(168,85,247)"};
    QJsonArray colors;
    for (qsizetype i = 0; i < values.size(); ++i) colors.append(palette[i % palette.size()]);
    return ApiReply::okWith(
        {{"labels", labels}, {"datasets", QJsonArray{QJsonObject{{"data", values}, {"backgroundColor", colors}}}}});
}

// Stock and expiry alerts of the enterprise, with the filter choices when asked.
ApiReply alerts(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("alerts.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    const QString type = req.queryValue(QStringLiteral("type"));
    const qint64 categoryId = wire::integer(req.queryValue(QStringLiteral("category_id")));
    const qint64 brandId = wire::integer(req.queryValue(QStringLiteral("brand_id")));
    const qint64 shopId = wire::integer(req.queryValue(QStringLiteral("shop_id")));
    const qint64 days = req.hasQuery(QStringLiteral("days"))
                            ? wire::bounded(0, wire::integer(req.queryValue(QStringLiteral("days")), 90), 3650)
                            : 90;

    QString productFilter = QStringLiteral(" AND p.enterprise_id = {tenant} AND p.is_active = 1");
    QVariantList filterBinds;
    if (!q.isEmpty()) {
        QString like = q;
        like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        productFilter += QStringLiteral(" AND (p.name LIKE ? ESCAPE '\\' OR p.sku LIKE ? ESCAPE '\\')");
        filterBinds << u'%' + like + u'%' << u'%' + like + u'%';
    }
    if (categoryId > 0) {
        productFilter += QStringLiteral(" AND p.category_id = ?");
        filterBinds << categoryId;
    }
    if (brandId > 0) {
        productFilter += QStringLiteral(" AND p.brand_id = ?");
        filterBinds << brandId;
    }
    const QString stockExpr =
        shopId > 0 ? QStringLiteral("(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps JOIN shops s ON "
                                    "s.id = ps.shop_id WHERE ps.product_id = p.id AND s.id = %1 AND s.enterprise_id = p.enterprise_id)")
                         .arg(shopId)
                   : QStringLiteral("(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id)");
    const QString productSql =
        QStringLiteral("SELECT p.id, p.id AS product_id, p.name, p.sku, p.barcode, p.stock_min, p.image_url, "
                       "c.name AS category_name, b.name AS brand_name, %1 AS quantity FROM products p "
                       "LEFT JOIN categories c ON c.id = p.category_id AND c.enterprise_id = p.enterprise_id "
                       "LEFT JOIN brands b ON b.id = p.brand_id AND b.enterprise_id = p.enterprise_id "
                       "WHERE 1 = 1%2 AND NOT EXISTS (SELECT 1 FROM alert_acks a WHERE a.enterprise_id = p.enterprise_id "
                       "AND a.product_id = p.id AND a.type = ? AND a.lot_id IS NULL) AND %3 ORDER BY p.name")
            .arg(stockExpr, productFilter);
    QJsonArray low, out, expiry;
    if (type.isEmpty() || type == u"all" || type == u"low")
        low = scope.rows(productSql.arg(stockExpr + QStringLiteral(" > 0 AND ") + stockExpr + QStringLiteral(" <= p.stock_min")),
                          filterBinds + QVariantList{QStringLiteral("low")});
    if (type.isEmpty() || type == u"all" || type == u"out")
        out = scope.rows(productSql.arg(stockExpr + QStringLiteral(" <= 0")), filterBinds + QVariantList{QStringLiteral("out")});
    if (type.isEmpty() || type == u"all" || type == u"expiry") {
        QString lotSql = QStringLiteral(
            "SELECT l.id AS lot_id, l.id, p.id AS product_id, p.name AS product_name, p.sku, l.lot_number, "
            "l.expiry_date, l.quantity, s.name AS shop_name, CAST(julianday(l.expiry_date) - julianday(date('now')) AS INTEGER) "
            "AS days_left FROM product_lots l JOIN products p ON p.id = l.product_id AND p.enterprise_id = l.enterprise_id "
            "JOIN shops s ON s.id = l.shop_id AND s.enterprise_id = l.enterprise_id "
            "WHERE l.quantity > 0 AND l.expiry_date <= date('now', ?)");
        QVariantList binds{QStringLiteral("+%1 days").arg(days)};
        lotSql += productFilter;
        binds += filterBinds;
        if (shopId > 0) {
            lotSql += QStringLiteral(" AND l.shop_id = ?");
            binds << shopId;
        }
        lotSql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM alert_acks a WHERE a.enterprise_id = l.enterprise_id "
                                 "AND a.lot_id = l.id AND a.type = 'expiry') ORDER BY l.expiry_date");
        expiry = scope.rows(lotSql, binds);
    }
    QJsonObject answer{{"stats", QJsonObject{{"low", low.size()}, {"out", out.size()}, {"expiry", expiry.size()},
                                             {"total", low.size() + out.size() + expiry.size()}}},
                       {"low", low},
                       {"out", out},
                       {"expiry", expiry}};
    if (req.queryValue(QStringLiteral("meta")) == u"1")
        answer.insert("meta", QJsonObject{
                                  {"categories", scope.select("categories", {}, {}, "id, name", "ORDER BY name")},
                                  {"brands", scope.select("brands", {}, {}, "id, name", "ORDER BY name")},
                                  {"shops", scope.select("shops", {}, {}, "id, name", "ORDER BY id")},
                              });
    return ApiReply::okWith(answer);
}

ApiReply alertAck(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("alerts.view"));
    if (!who) return failure;
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString type = wire::text(body.value("type"));
    const qint64 productId = wire::integer(body.value("product_id"));
    const qint64 lotId = wire::integer(body.value("lot_id"));
    TenantScope scope(ctx.db, *who);
    const auto ack = [&](const QString& t, qint64 product, qint64 lot) {
        scope.insert(QStringLiteral("alert_acks"), {{"type", t}, {"product_id", product}, {"lot_id", lot > 0 ? QVariant(lot) : QVariant()},
                                                     {"employee_id", who->userId}, {"acknowledged_at", nowText()}});
    };
    if (type == u"all") {
        ctx.db.transaction();
        for (const char* t : {"low", "out"})
            for (const QJsonValue& v : scope.select(QStringLiteral("products"), {}, {}, QStringLiteral("id")))
                ack(QString::fromLatin1(t), v.toObject().value("id").toInteger(), 0);
        for (const QJsonValue& v :
             scope.select(QStringLiteral("product_lots"), {}, {}, QStringLiteral("id, product_id")))
            ack(QStringLiteral("expiry"), v.toObject().value("product_id").toInteger(), v.toObject().value("id").toInteger());
        ctx.db.commit();
        return ApiReply::okWith({{"message", QStringLiteral("Alertes enregistrées")}});
    }
    if (type != u"low" && type != u"out" && type != u"expiry") return replies::invalid(QStringLiteral("Type d'alerte inconnu"));
    if (!scope.owns(QStringLiteral("products"), productId)) return replies::notFound(QStringLiteral("Produit introuvable"));
    if (type == u"expiry") {
        const bool lotOk = scope.count(QStringLiteral("product_lots"), QStringLiteral("id = ? AND product_id = ?"), {lotId, productId}) > 0;
        if (!lotOk) return replies::notFound(QStringLiteral("Lot introuvable"));
    }
    ack(type, productId, type == u"expiry" ? lotId : 0);
    return ApiReply::okWith({{"message", QStringLiteral("Alerte enregistrée")}});
}

} // namespace

void registerNotificationRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("notifications-crud"), notifications);
    ctx.route(QStringLiteral("notifications-charts"), notificationCharts);
    ctx.route(QStringLiteral("alerts"), alerts);
    ctx.route(QStringLiteral("alert-ack"), alertAck);
}
