// The signed-in employee's notifications (pages, unread count, marking read,
// charts) and the enterprise's stock and expiry alerts.
#include "backend_context.h"
#include "database.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "tenant_scope.h"
#include "alert_figures.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>

namespace {

// Every writer of a notification stores this one form, so that dates sort as texts.
QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A row written before the form was one still sorts by its time.
const char* const kNewestFirst = "ORDER BY datetime(created_at) DESC, id DESC LIMIT ? OFFSET ?";

// The breakdown by type names each kind as the interface does.
QString notificationTypeLabel(const QString& type) {
    // Built once, on the first call, and shared by later ones. A type missing from the table comes
    // back as it is stored, so a new kind still gets a legible chart label before it is added
    // here.
    static const QHash<QString, QString> labels{{"stock", "Stock"},          {"sale", "Ventes"},
                                                {"system", "Système"},       {"support", "Support"},
                                                {"announcement", "Annonces"}, {"info", "Information"},
                                                {"maintenance", "Maintenance"}, {"warning", "Avertissement"},
                                                {"urgent", "Urgent"},        {"push", "Notifications push"}};
    return labels.value(type, type);
}

// A notification is unread while its read_at is NULL; no separate flag is stored. The list, the
// mark_read answer and the status chart take their figure from here, so they agree on what counts
// as unread.
qint64 unreadCount(BackendContext& ctx, const Identity& who) {
    return TenantScope(ctx.db, who).count(QStringLiteral("notifications"), QStringLiteral("employee_id = ? AND read_at IS NULL"),
                                          {who.userId});
}

// registerNotificationRoutes adds these statements to the shared area schema. IF NOT EXISTS lets
// them run against a database that already has the tables. The UNIQUE constraint on push_devices
// is also the conflict target of the upsert in pushNotifications: the three columns must stay the
// same in both places, or SQLite rejects that statement.
const char* const kNotificationAreaSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS expiry_alert_logs (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, product_id INTEGER, lot_id INTEGER,
        product_name TEXT, sku TEXT, lot_number TEXT, event_type TEXT NOT NULL DEFAULT 'alert_created',
        days_until_expiry INTEGER, channel TEXT, notes TEXT, created_at TEXT NOT NULL, notified_at TEXT))",
    R"(CREATE INDEX IF NOT EXISTS idx_expiry_alert_logs ON expiry_alert_logs(enterprise_id, created_at))",
    R"(CREATE TABLE IF NOT EXISTS push_devices (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, employee_id INTEGER NOT NULL, device_id TEXT NOT NULL,
        platform TEXT, push_token TEXT, last_used_at TEXT, UNIQUE (enterprise_id, employee_id, device_id)))",
};

// The window in which a batch nearing its expiry date is logged by the watcher.
constexpr int kExpiryWatchDays = 30;

// Files one unread notification: read_at is not set, so it stays NULL. The data object is stored
// as compact JSON text, which notificationJson parses again on the way out. This method does not
// look for an earlier row with the same key; a caller that wants a single announcement asks
// notificationKeyFiled first. A null QVariant as the key means the notification may be repeated
// freely.
void fileEmployeeNotification(TenantScope& scope, qint64 employeeId, const QString& type, const QString& title, const QString& message,
                      const QJsonObject& data, const QVariant& dedupeKey) {
    scope.insert(QStringLiteral("notifications"),
                 {{"employee_id", employeeId}, {"type", type}, {"ui_type", type}, {"title", title}, {"message", message},
                  {"data", QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))},
                  {"dedupe_key", dedupeKey}, {"created_at", nowText()}});
}

// The key is looked up per employee, so a shortage announced to one of them is still announced to
// the next. Rows already read count as well: reading a notification does not make the same event
// come up again.
bool notificationKeyFiled(TenantScope& scope, qint64 employeeId, const QString& key) {
    return scope.count(QStringLiteral("notifications"), QStringLiteral("employee_id = ? AND dedupe_key = ?"), {employeeId, key}) > 0;
}

// A product at or below its minimum, or out of stock, is announced once to each
// employee who watches stock; once it is restocked above the minimum its key is
// released, so the next shortage is announced again.
void syncStockNotifications(TenantScope& scope, const Identity& who) {
    // Stock is summed over all the shops' rows. A product with no stock row counts as 0 through
    // COALESCE, so it is picked up as out of stock when its minimum is 0 or more. A product whose
    // stock_min is NULL is left out, since the comparison then yields NULL.
    const QJsonArray low = scope.rows(
        QStringLiteral("SELECT p.id, p.name, p.sku, p.stock_min, p.stock_max, "
                       "(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id) AS qty "
                       "FROM products p WHERE p.enterprise_id = {tenant} AND p.is_active = 1 AND "
                       "(SELECT COALESCE(SUM(quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id) <= p.stock_min"));
    // The keys that hold true at this moment, whether newly announced or filed earlier. The loop
    // at the end releases whatever stock key is not in this list.
    QStringList current;
    for (const QJsonValue& v : low) {
        const QJsonObject p = v.toObject();
        const bool out = p.value("qty").toDouble() <= 0;
        // The key carries the state as well as the product. Product 12 with 3 left and a minimum
        // of 5 gives "stock:12:low"; when it falls to 0 the key becomes "stock:12:out", which is
        // announced as a new event while the low key is released below.
        const QString key = QStringLiteral("stock:%1:%2").arg(p.value("id").toInteger()).arg(out ? "out" : "low");
        // This must come before the check that skips filed keys. Were a filed key not listed, the
        // release loop would clear it, and the same shortage would be announced again at the next
        // sync.
        current << key;
        if (notificationKeyFiled(scope, who.userId, key)) continue;
        const QString name = p.value("name").toString();
        // route and route_params tell the interface which screen to open and for which record. The
        // demo loader builds the same shape, so a change here has to be made there too.
        const QJsonObject data{{"route", "product_detail"},
                               {"route_params", QJsonObject{{"product_id", p.value("id")}}},
                               {"product_name", name},
                               {"sku", p.value("sku")},
                               {"qty", p.value("qty")},
                               {"stock_min", p.value("stock_min")},
                               {"stock_max", p.value("stock_max")}};
        // The row's type is "stock" for both cases; only the title, the message and the key tell a
        // shortage from an empty stock.
        fileEmployeeNotification(scope, who.userId, QStringLiteral("stock"),
                         out ? QStringLiteral("Rupture de stock") : QStringLiteral("Stock bas"),
                         out ? QStringLiteral("%1 est en rupture de stock.").arg(name)
                             : QStringLiteral("%1 est sous son seuil d'alerte.").arg(name),
                         data, key);
    }
    // The LIKE pattern keeps this to stock keys, so the invoice keys of the same employee are not
    // touched. Setting the key to NULL, rather than deleting the row, leaves the old notification
    // in the employee's list and only frees the key. A product that has been deactivated drops out
    // of the query above, so its key is released here too.
    for (const QJsonValue& v : scope.select(QStringLiteral("notifications"), QStringLiteral("employee_id = ? AND dedupe_key LIKE 'stock:%'"),
                                            {who.userId}, QStringLiteral("id, dedupe_key"))) {
        const QJsonObject n = v.toObject();
        if (!current.contains(n.value("dedupe_key").toString()))
            scope.run(QStringLiteral("UPDATE notifications SET dedupe_key = NULL WHERE id = ? AND enterprise_id = {tenant}"),
                      {n.value("id").toInteger()});
    }
}

// An invoice past its due date with money still owed is announced once.
void syncOverdueInvoiceNotifications(TenantScope& scope, const Identity& who) {
    // An ISO date (year, month, day) compares correctly as text, which is what the query does with
    // the first ten characters of due_date; a time part after the date is thereby ignored.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The comparison is strict, so an invoice due today is not yet late. A status of "overdue" is
    // enough by itself, even without a due date; otherwise an empty or NULL due date keeps the
    // invoice out. Cancelled, paid and draft invoices are excluded first, whatever their dates
    // say.
    const QJsonArray overdue = scope.rows(
        QStringLiteral("SELECT i.id, i.invoice_number, i.total, i.amount_paid, i.due_date FROM invoices i "
                       "WHERE i.enterprise_id = {tenant} AND i.status NOT IN ('cancelled', 'paid', 'draft') "
                       "AND i.type IN ('invoice', 'recurring') AND i.total > i.amount_paid "
                       "AND (i.status = 'overdue' OR (i.due_date IS NOT NULL AND i.due_date <> '' AND substr(i.due_date, 1, 10) < ?))"),
        {today});
    for (const QJsonValue& v : overdue) {
        const QJsonObject i = v.toObject();
        // Unlike the stock keys, this one is not released afterwards. An invoice that is settled
        // and later falls due again under the same id is not announced a second time to the same
        // employee.
        const QString key = QStringLiteral("invoice_overdue:%1").arg(i.value("id").toInteger());
        if (notificationKeyFiled(scope, who.userId, key)) continue;
        const QString number = i.value("invoice_number").toString();
        // What is left after part payments, not the invoice total: 120.50 with 20 already paid is
        // shown as 100.50. The query has already made sure that the total exceeds the amount paid.
        const double owed = i.value("total").toDouble() - i.value("amount_paid").toDouble();
        fileEmployeeNotification(scope, who.userId, QStringLiteral("sale"), QStringLiteral("Facture en retard"),
                         QStringLiteral("La facture %1 est échue : %2 restent à encaisser.").arg(number, QString::number(owed, 'f', 2)),
                         QJsonObject{{"route", "invoices"},
                                     {"route_params", QJsonObject{{"invoice_id", i.value("id")}}},
                                     {"invoice_number", number}},
                         key);
    }
}

// The expiry watcher: one "alert_created" event per batch entering the window.
void syncExpiryWatch(TenantScope& scope) {
    // NOT EXISTS on the lot's own "alert_created" event is what makes this safe to repeat on each
    // request. There is no lower limit on the date, so batches already past their expiry date are
    // logged as well, with a negative days_left: two days past gives -2. Emptied batches are
    // skipped.
    const QJsonArray lots = scope.rows(
        QStringLiteral("SELECT l.id, l.product_id, l.lot_number, l.expiry_date, p.name, p.sku, "
                       "CAST(julianday(l.expiry_date) - julianday(date('now')) AS INTEGER) AS days_left "
                       "FROM product_lots l JOIN products p ON p.id = l.product_id AND p.enterprise_id = l.enterprise_id "
                       "WHERE l.enterprise_id = {tenant} AND l.quantity > 0 AND l.expiry_date <= date('now', ?) "
                       "AND NOT EXISTS (SELECT 1 FROM expiry_alert_logs x WHERE x.enterprise_id = l.enterprise_id "
                       "AND x.lot_id = l.id AND x.event_type = 'alert_created')"),
        {QStringLiteral("+%1 days").arg(kExpiryWatchDays)});
    for (const QJsonValue& v : lots) {
        const QJsonObject l = v.toObject();
        // The product's name, the SKU, the lot number and the days left are copied into the event,
        // so the journal shows them as they were when the batch was logged, even if the product is
        // renamed later. enterprise_id is not passed although the column is NOT NULL: the scope
        // supplies it.
        scope.insert(QStringLiteral("expiry_alert_logs"),
                     {{"product_id", l.value("product_id").toInteger()}, {"lot_id", l.value("id").toInteger()},
                      {"product_name", l.value("name").toString()}, {"sku", l.value("sku").toString()},
                      {"lot_number", l.value("lot_number").toString()}, {"event_type", "alert_created"},
                      {"days_until_expiry", l.value("days_left").toInteger()}, {"channel", "app"},
                      {"created_at", nowText()}});
    }
}

// Brings the derived notifications up to date within the request; notifications calls it when
// sync_inventory=1. Stock and invoice announcements are filed for the calling employee alone,
// while the expiry journal is shared by the enterprise, so syncExpiryWatch takes no identity.
void syncInventory(BackendContext& ctx, const Identity& who) {
    TenantScope scope(ctx.db, who);
    // The rights are checked before anything is filed, so an employee gets no notification about
    // stock or invoices they may not view. Either of the two stock rights is enough here.
    if (who.can(QStringLiteral("stock.view")) || who.can(QStringLiteral("alerts.view"))) {
        syncStockNotifications(scope, who);
        syncExpiryWatch(scope);
    }
    if (who.can(QStringLiteral("invoices.view"))) syncOverdueInvoiceNotifications(scope, who);
}

// Turns a stored row into what the interface receives. The row must have been selected with
// read_at: a missing column gives an undefined value, which is not null, and the notification
// would pass for read. Data that is empty or does not parse becomes an empty object. The dedupe
// key is internal bookkeeping and is taken out.
QJsonObject notificationJson(const QJsonObject& row) {
    QJsonObject o = row;
    o.insert("data", QJsonDocument::fromJson(row.value("data").toString().toUtf8()).object());
    o.insert("is_read", !row.value("read_at").isNull());
    o.remove("dedupe_key");
    return o;
}

// GET answers with the unread figure or with one page of the list; POST marks one or all as read.
// No particular right is asked for, because the statements here are tied to the caller's own
// employee id.
ApiReply notifications(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        // This short answer returns before any sync, so asking for the figure alone files nothing
        // new, even if sync_inventory is also given.
        if (req.queryValue(QStringLiteral("unread_count")) == u"1")
            return ApiReply::ok({{"unread", unreadCount(ctx, *who)}});
        // Pages count from 1, and a page of 0 or less is read as the first. This keeps the offset
        // computed below from going negative.
        const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
        const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 100);
        const QString status = req.queryValue(QStringLiteral("status"));
        // The sync has to run before the count and the select, so that what it files already
        // appears in the total, the unread figure and the first page of this same answer.
        if (req.queryValue(QStringLiteral("sync_inventory")) == u"1") syncInventory(ctx, *who);
        // These conditions are fixed texts without placeholders, so the binds are the same for the
        // three cases. Any other status value, including none, lists read and unread together.
        const QString filter = status == u"unread" ? QStringLiteral(" AND read_at IS NULL")
                               : status == u"read" ? QStringLiteral(" AND read_at IS NOT NULL")
                                                   : QString();
        TenantScope scope(ctx.db, *who);
        const qint64 total = scope.count(QStringLiteral("notifications"), QStringLiteral("employee_id = ?") + filter, {who->userId});
        QJsonArray items;
        // The LIMIT and OFFSET placeholders sit at the end of kNewestFirst, so their values follow
        // the employee id in the binds. Page 3 at 20 per page skips (3 - 1) * 20 = 40 rows.
        for (const QJsonValue& v :
             scope.select(QStringLiteral("notifications"), QStringLiteral("employee_id = ?") + filter, {who->userId, perPage, (page - 1) * perPage},
                          QStringLiteral("id, type, ui_type, title, message, data, dedupe_key, created_at, read_at"),
                          QString::fromLatin1(kNewestFirst)))
            items.append(notificationJson(v.toObject()));
        // total follows the status filter, whereas unread counts the whole list. total_pages
        // rounds up without fractions: 41 rows at 20 per page give 60 / 20 = 3 pages, and an empty
        // list gives 19 / 20 = 0.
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
        // COALESCE keeps the time of the first reading. The row is still matched and counted as
        // changed when it was read before, so marking it twice succeeds. With the employee id in
        // the condition, a colleague's notification gives the same "not found" as an id that does
        // not exist.
        const qint64 changed = TenantScope(ctx.db, *who).change(QStringLiteral("UPDATE notifications SET read_at = COALESCE(read_at, ?) "
                                                                               "WHERE id = ? AND enterprise_id = {tenant} AND employee_id = ?"),
                                                                {nowText(), id, who->userId});
        if (changed <= 0) return replies::notFound(QStringLiteral("Notification introuvable"));
        return ApiReply::okWith({{"message", QStringLiteral("Notification lue")}, {"unread", unreadCount(ctx, *who)}});
    }
    if (action == u"mark_all") {
        // Only unread rows are updated, so the earlier reading times of the others are kept.
        // Having nothing left to mark is not an error.
        TenantScope(ctx.db, *who).run(QStringLiteral("UPDATE notifications SET read_at = ? WHERE enterprise_id = {tenant} AND "
                                                     "employee_id = ? AND read_at IS NULL"),
                                      {nowText(), who->userId});
        return ApiReply::okWith({{"message", QStringLiteral("Toutes les notifications sont lues")}, {"unread", 0}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Builds one chart in the shape of labels plus a dataset. Both kinds fill labels and values in
// step, so the entry at one index of each belongs together, and the colours are then made to match
// the number of values.
ApiReply notificationCharts(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed(); // read-only
    const QString type = req.queryValue(QStringLiteral("type"));
    QJsonArray labels, values;
    if (type == u"types") {
        // The largest group comes first; groups of equal size are ordered by type so that the
        // slices, and with them their colours, do not change places between two calls.
        for (const QJsonValue& v : TenantScope(ctx.db, *who).select(QStringLiteral("notifications"), QStringLiteral("employee_id = ?"),
                                                                    {who->userId}, QStringLiteral("type, COUNT(*) AS n"),
                                                                    QStringLiteral("GROUP BY type ORDER BY n DESC, type"))) {
            labels.append(notificationTypeLabel(v.toObject().value("type").toString()));
            values.append(v.toObject().value("n"));
        }
    } else if (type == u"status") {
        const qint64 unread = unreadCount(ctx, *who);
        // The read share is the total less the unread figure, so the two slices add up to the
        // total: 12 notifications with 5 unread give 5 and 7.
        const qint64 all = TenantScope(ctx.db, *who).count(QStringLiteral("notifications"), QStringLiteral("employee_id = ?"), {who->userId});
        labels = {QStringLiteral("Non lues"), QStringLiteral("Lues")};
        values = {unread, all - unread};
    } else {
        return replies::invalid(QStringLiteral("Type de graphique inconnu"));
    }
    static const QJsonArray palette = {"rgb(79,70,229)", "rgb(16,185,129)", "rgb(245,158,11)", "rgb(239,68,68)",
                                       "rgb(14,165,233)", "rgb(168,85,247)"};
    QJsonArray colors;
    // The colours start over when the values outnumber them. With six in the palette, the seventh
    // value (index 6) takes 6 % 6 = 0, the first colour again.
    for (qsizetype i = 0; i < values.size(); ++i) colors.append(palette[i % palette.size()]);
    return ApiReply::okWith(
        {{"labels", labels}, {"datasets", QJsonArray{QJsonObject{{"data", values}, {"backgroundColor", colors}}}}});
}

} // namespace

// Tells whether the given list covers all the shops in the scope, by counting those outside it.
// With shops 1, 2 and 3, the list {1, 2} leaves one and gives false, while {1, 2, 3} leaves none
// and gives true. An empty list covers nothing and gives false without a query.
bool countsEveryShop(TenantScope& scope, const QList<qint64>& shops) {
    if (shops.isEmpty()) return false;
    QStringList marks;
    QVariantList binds;
    // One placeholder per shop, with the ids bound in the same order, so the ids themselves do not
    // enter the SQL text.
    for (qint64 s : shops) {
        marks << QStringLiteral("?");
        binds << s;
    }
    return scope.count(QStringLiteral("shops"), QStringLiteral("id NOT IN (%1)").arg(marks.join(u',')), binds) == 0;
}

// Builds up to three lists: products low in stock, products out of stock, and batches near or past
// expiry, each without the alerts already acknowledged. The three share one product filter, whose
// text and binds must grow together and in the same order. The caller has to settle the range of
// days and check the rights; nothing here does.
QJsonObject enterpriseAlerts(TenantScope& scope, const EnterpriseAlertsQuery& query) {
    const QString& q = query.q;
    const QString& type = query.type;
    const qint64 categoryId = query.categoryId, brandId = query.brandId, shopId = query.shopId, days = query.days;
    QString productFilter = QStringLiteral(" AND p.enterprise_id = {tenant} AND p.is_active = 1");
    QVariantList filterBinds;
    if (!q.isEmpty()) {
        QString like = q;
        // The backslash must be escaped first: done last, it would double the backslashes just
        // added before % and _. A search for "5%_a" becomes "5\%\_a", so it matches those
        // characters literally instead of using them as wildcards.
        like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        productFilter += QStringLiteral(" AND (p.name LIKE ? ESCAPE '\\' OR p.sku LIKE ? ESCAPE '\\')");
        filterBinds << u'%' + like + u'%' << u'%' + like + u'%';
    }
    // An id of 0 or less means that no filter was chosen, which holds for the brand and the shop
    // too.
    if (categoryId > 0) {
        productFilter += QStringLiteral(" AND p.category_id = ?");
        filterBinds << categoryId;
    }
    if (brandId > 0) {
        productFilter += QStringLiteral(" AND p.brand_id = ?");
        filterBinds << brandId;
    }
    // This expression appears several times in the finished SQL, some of them ahead of the
    // filter's placeholders. The shop id is therefore written in as a number: a bound value would
    // have to be repeated and placed for each use. Without a shop, a product that has no row in
    // product_quantities counts as 0.
    const QString stockExpr =
        shopId > 0 ? QStringLiteral("(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps JOIN shops s ON "
                                    "s.id = ps.shop_id WHERE ps.product_id = p.id AND s.id = %1 AND s.enterprise_id = p.enterprise_id)")
                         .arg(shopId)
                   : QStringLiteral("COALESCE(pq.quantity, 0)"); // every shop's stock, as kept
    // The first arg call fills %1 and %2 in a single pass and leaves %3, which each kind fills
    // below with its own stock condition. The binds are those of the filter, followed by the type
    // of the acknowledgement. lot_id IS NULL matches the way alertAck stores product
    // acknowledgements, so one made for a batch does not hide a stock alert.
    const QString productSql =
        QStringLiteral("SELECT p.id, p.id AS product_id, p.name, p.sku, p.barcode, p.stock_min, p.image_url, "
                       "c.name AS category_name, b.name AS brand_name, %1 AS quantity FROM products p "
                       "LEFT JOIN categories c ON c.id = p.category_id AND c.enterprise_id = p.enterprise_id "
                       "LEFT JOIN brands b ON b.id = p.brand_id AND b.enterprise_id = p.enterprise_id "
                       "LEFT JOIN product_quantities pq ON pq.product_id = p.id "
                       "WHERE 1 = 1%2 AND NOT EXISTS (SELECT 1 FROM alert_acks a WHERE a.enterprise_id = p.enterprise_id "
                       "AND a.product_id = p.id AND a.type = ? AND a.lot_id IS NULL) AND %3 ORDER BY p.name")
            .arg(stockExpr, productFilter);
    QJsonArray low, out, expiry;
    qint64 lowCount = 0, outCount = 0, expiryCount = 0;
    // Each kind's rows, or only how many there are.
    const auto read = [&](const QString& sql, const QVariantList& binds, QJsonArray& rows, qint64& count) {
        // Wrapping the same SQL in a COUNT applies the very same conditions as the full list, so
        // the figure cannot drift from it. The rows stay empty in this mode, and the lists in the
        // answer with them.
        if (query.countOnly) {
            count = scope.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QLatin1Char(')'), binds).toLongLong();
            return;
        }
        rows = scope.rows(sql, binds);
        count = rows.size();
    };
    // Low means something is left, but no more than the minimum: with a minimum of 5, stocks of 3
    // and 5 are low and 6 is not. The "> 0" keeps this apart from the next kind, so a product is
    // not counted in both. A type that matches none of the three conditions gives empty lists and
    // zero counts, not an error.
    if (type.isEmpty() || type == u"all" || type == u"low")
        read(productSql.arg(stockExpr + QStringLiteral(" > 0 AND ") + stockExpr + QStringLiteral(" <= p.stock_min")),
             filterBinds + QVariantList{QStringLiteral("low")}, low, lowCount);
    if (type.isEmpty() || type == u"all" || type == u"out")
        read(productSql.arg(stockExpr + QStringLiteral(" <= 0")), filterBinds + QVariantList{QStringLiteral("out")}, out, outCount);
    if (type.isEmpty() || type == u"all" || type == u"expiry") {
        // There is no lower limit on the expiry date, so batches already expired are included,
        // with a negative days_left. The WHERE clause is left open at its end, and the filters
        // appended below each begin with AND.
        QString lotSql = QStringLiteral(
            "SELECT l.id AS lot_id, l.id, p.id AS product_id, p.name AS product_name, p.sku, l.lot_number, "
            "l.expiry_date, l.quantity, s.name AS shop_name, CAST(julianday(l.expiry_date) - julianday(date('now')) AS INTEGER) "
            "AS days_left FROM product_lots l JOIN products p ON p.id = l.product_id AND p.enterprise_id = l.enterprise_id "
            "JOIN shops s ON s.id = l.shop_id AND s.enterprise_id = l.enterprise_id "
            "WHERE l.quantity > 0 AND l.expiry_date <= date('now', ?)");
        // The binds must follow the order of the placeholders as the text grows: the window of
        // days, then the product filter, then the shop.
        QVariantList binds{QStringLiteral("+%1 days").arg(days)};
        lotSql += productFilter;
        binds += filterBinds;
        if (shopId > 0) {
            lotSql += QStringLiteral(" AND l.shop_id = ?");
            binds << shopId;
        }
        // Acknowledgements are matched by batch here, so acknowledging one batch leaves the
        // product's other batches in the list. This is appended last because it carries the ORDER
        // BY: the soonest expiry, or the longest past, comes first.
        lotSql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM alert_acks a WHERE a.enterprise_id = l.enterprise_id "
                                 "AND a.lot_id = l.id AND a.type = 'expiry') ORDER BY l.expiry_date");
        read(lotSql, binds, expiry, expiryCount);
    }
    // The stats are always present, in counting mode too. expiry counts batches where the other
    // two count products, so a product low in stock with two expiring batches adds 3 to the total.
    return QJsonObject{{"stats", QJsonObject{{"low", lowCount}, {"out", outCount}, {"expiry", expiryCount},
                                             {"total", lowCount + outCount + expiryCount}}},
                       {"low", low},
                       {"out", out},
                       {"expiry", expiry}};
}

namespace {

// Stock and expiry alerts of the enterprise, with the filter choices when asked.
ApiReply alerts(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("alerts.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    EnterpriseAlertsQuery query;
    query.q = req.queryValue(QStringLiteral("q")).trimmed();
    query.type = req.queryValue(QStringLiteral("type"));
    query.categoryId = wire::integer(req.queryValue(QStringLiteral("category_id")));
    query.brandId = wire::integer(req.queryValue(QStringLiteral("brand_id")));
    query.shopId = wire::integer(req.queryValue(QStringLiteral("shop_id")));
    // The window is set only when the request gives one, within 0 to 3650 days; otherwise the
    // default of EnterpriseAlertsQuery stands. With 0, only batches expiring today or already
    // expired are listed.
    if (req.hasQuery(QStringLiteral("days")))
        query.days = wire::bounded(0, wire::integer(req.queryValue(QStringLiteral("days")), 90), 3650);
    QJsonObject answer = enterpriseAlerts(scope, query);
    // The choices for the filter lists are read on request only. They are not narrowed by the
    // current filters, so the interface can offer the complete lists.
    if (req.queryValue(QStringLiteral("meta")) == u"1")
        answer.insert("meta", QJsonObject{
                                  {"categories", scope.select("categories", {}, {}, "id, name", "ORDER BY name")},
                                  {"brands", scope.select("brands", {}, {}, "id, name", "ORDER BY name")},
                                  {"shops", scope.select("shops", {}, {}, "id, name", "ORDER BY id")},
                              });
    return ApiReply::okWith(answer);
}

// Records that alerts have been seen. Nothing is changed on the products or batches:
// enterpriseAlerts leaves out what has a matching row in alert_acks. Those rows carry the employee
// for reference, but the match does not look at it, so an alert acknowledged by one employee
// disappears for the whole enterprise.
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
    // A lot of 0 is stored as NULL, which the product queries in enterpriseAlerts rely on: they
    // look for lot_id IS NULL. Storing a 0 instead would leave the low and out alerts showing
    // after they were acknowledged.
    const auto ack = [&](const QString& t, qint64 product, qint64 lot) {
        scope.insert(QStringLiteral("alert_acks"), {{"type", t}, {"product_id", product}, {"lot_id", lot > 0 ? QVariant(lot) : QVariant()},
                                                     {"employee_id", who->userId}, {"acknowledged_at", nowText()}});
    };
    if (type == u"all") {
        // This writes many rows, two per product and one per batch: 40 products and 15 batches
        // make 95. In one transaction they are saved together, and success is reported only after
        // the commit has gone through.
        WriteTransaction write(ctx.db);
        for (const char* t : {"low", "out"})
            for (const QJsonValue& v : scope.select(QStringLiteral("products"), {}, {}, QStringLiteral("id")))
                ack(QString::fromLatin1(t), v.toObject().value("id").toInteger(), 0);
        for (const QJsonValue& v :
             scope.select(QStringLiteral("product_lots"), {}, {}, QStringLiteral("id, product_id")))
            ack(QStringLiteral("expiry"), v.toObject().value("product_id").toInteger(), v.toObject().value("id").toInteger());
        if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::okWith({{"message", QStringLiteral("Alertes enregistrées")}});
    }
    if (type != u"low" && type != u"out" && type != u"expiry") return replies::invalid(QStringLiteral("Type d'alerte inconnu"));
    // The product is checked for the three kinds alike, before the batch, so a product id from
    // outside the enterprise ends here.
    if (!scope.owns(QStringLiteral("products"), productId)) return replies::notFound(QStringLiteral("Produit introuvable"));
    if (type == u"expiry") {
        // The batch must belong to the product named in the request, since both ids are stored in
        // the same row. A request without a batch id fails here as well, so an expiry
        // acknowledgement cannot end up without its batch.
        const bool lotOk = scope.count(QStringLiteral("product_lots"), QStringLiteral("id = ? AND product_id = ?"), {lotId, productId}) > 0;
        if (!lotOk) return replies::notFound(QStringLiteral("Lot introuvable"));
    }
    // A lot_id sent along with "low" or "out" is dropped, so that the row is stored with the NULL
    // those kinds are matched by.
    ack(type, productId, type == u"expiry" ? lotId : 0);
    return ApiReply::okWith({{"message", QStringLiteral("Alerte enregistrée")}});
}

// The expiry watcher's journal: the first page of events of one kind, newest first.
ApiReply expiryAlertLogs(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("alerts.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    // The journal is brought up to date before it is read, so batches that have just entered the
    // window appear in this very answer. This GET can therefore write rows.
    syncExpiryWatch(scope);
    const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 40), 100);
    const QString eventType = req.queryValue(QStringLiteral("event_type")).trimmed();
    // Without an event type, both the condition and its bind are left out together, and the whole
    // journal is listed. The two must keep the same test, or the binds would no longer fit the
    // placeholders.
    const QString where = eventType.isEmpty() ? QString() : QStringLiteral("event_type = ?");
    const QVariantList binds = eventType.isEmpty() ? QVariantList{} : QVariantList{eventType};
    const qint64 total = scope.count(QStringLiteral("expiry_alert_logs"), where, binds);
    const QJsonArray items = scope.select(QStringLiteral("expiry_alert_logs"), where, binds + QVariantList{perPage, (page - 1) * perPage},
                                          QStringLiteral("*"), QStringLiteral("ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?"));
    // These figures cover the whole journal, whatever the event type asked for, while total
    // follows the filter. They are sent as texts, not as numbers, so a client has to expect "12"
    // here.
    QJsonObject stats;
    for (const char* kind : {"alert_created", "email_sent", "stock_adjusted"})
        stats.insert(QString::fromLatin1(kind),
                     QString::number(scope.count(QStringLiteral("expiry_alert_logs"), QStringLiteral("event_type = ?"), {QString::fromLatin1(kind)})));
    return ApiReply::ok({{"items", items}, {"stats", stats}, {"total", total}, {"page", page}, {"per_page", perPage}});
}

// The enterprise's devices for push messages. The desktops its employees
// registered through their profile join the list (without a push token).
ApiReply pushNotifications(BackendContext& ctx, const ApiRequest& req) {
    // The same right covers listing the devices and sending a test, since it is checked before the
    // method is looked at.
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("settings.view"));
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        // The devices table is queried by user id without an enterprise condition, so the
        // employees are taken from the scope first. Together with user_kind, this keeps out
        // devices of other enterprises and of other kinds of user that happen to have the same id.
        const QJsonArray employees = scope.select(QStringLiteral("employees"), {}, {}, QStringLiteral("id"));
        for (const QJsonValue& e : employees) {
            const qint64 employeeId = e.toObject().value("id").toInteger();
            for (const QJsonValue& d : ctx.db.rows(QStringLiteral("SELECT device_id, platform, last_seen_at FROM devices "
                                                                  "WHERE user_kind = 'employee' AND user_id = ?"),
                                                   {employeeId})) {
                const QJsonObject dev = d.toObject();
                // devices keeps the time as seconds since the epoch, push_devices as text, so it
                // is converted before it is copied.
                const QString seen = QDateTime::fromSecsSinceEpoch(dev.value("last_seen_at").toInteger()).toString(Qt::ISODate);
                // A device already listed gets its time and platform refreshed; its push_token is
                // not in the update, so a token stored earlier survives. The WHERE 1 = 1 is there
                // for the parser: in an INSERT fed by a SELECT, SQLite can take the ON of ON
                // CONFLICT for a join condition, and a WHERE clause rules that out.
                scope.run(QStringLiteral("INSERT INTO push_devices (enterprise_id, employee_id, device_id, platform, last_used_at) "
                                         "SELECT {tenant}, ?, ?, ?, ? WHERE 1 = 1 ON CONFLICT (enterprise_id, employee_id, device_id) "
                                         "DO UPDATE SET last_used_at = excluded.last_used_at, platform = excluded.platform"),
                          {employeeId, dev.value("device_id").toString(), dev.value("platform").toString(), seen});
            }
        }
        // The LEFT JOIN keeps a device whose employee no longer exists; its employee_name is then
        // NULL. A missing token is returned as an empty text, which the count of devices with push
        // below tests for.
        const QJsonArray devices = scope.rows(
            QStringLiteral("SELECT d.id, d.employee_id, d.device_id, d.platform, d.last_used_at, "
                           "COALESCE(d.push_token, '') AS push_token, TRIM(e.first_name || ' ' || e.last_name) AS employee_name "
                           "FROM push_devices d LEFT JOIN employees e ON e.id = d.employee_id AND e.enterprise_id = d.enterprise_id "
                           "WHERE d.enterprise_id = {tenant} ORDER BY d.last_used_at DESC, d.id DESC"));
        qint64 withPush = 0;
        for (const QJsonValue& d : devices)
            if (!d.toObject().value("push_token").toString().isEmpty()) ++withPush;
        return ApiReply::ok({{"devices", devices}, {"stats", QJsonObject{{"total", devices.size()}, {"with_push", withPush}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    if (wire::text(body.value("action")) != u"test") return replies::invalid(QStringLiteral("Action inconnue"));
    // Despite its name, device_id in the request is the id of the row in push_devices, as the list
    // returns it in id, not the device's own text identifier.
    const auto device = scope.find(QStringLiteral("push_devices"), wire::integer(body.value("device_id")));
    if (!device) return replies::notFound(QStringLiteral("Appareil introuvable"));
    // Desktops copied in from the devices table arrive without a token, so they are listed but
    // refused here.
    if (device->value("push_token").toString().isEmpty())
        return replies::invalid(QStringLiteral("Cet appareil n'a pas de token push"));
    // Both texts are trimmed and then cut, to 120 and 500 characters. An empty title is replaced
    // below by a default, whereas an empty message is filed as it is. The null key passed there
    // allows the same test to be sent repeatedly.
    const QString title = wire::text(body.value("title")).trimmed().left(120);
    const QString message = wire::text(body.value("message")).trimmed().left(500);
    // The message is filed for the device's owner, as the push service would deliver it.
    fileEmployeeNotification(scope, device->value("employee_id").toInteger(), QStringLiteral("system"),
                     title.isEmpty() ? QStringLiteral("Test Corvanta") : title, message, QJsonObject{}, QVariant());
    scope.run(QStringLiteral("UPDATE push_devices SET last_used_at = ? WHERE id = ? AND enterprise_id = {tenant}"),
              {nowText(), device->value("id").toInteger()});
    return ApiReply::okWith({{"message", QStringLiteral("Notification de test envoyée")}});
}

} // namespace

// Ties each route name to its handler and contributes this area's tables. The schema list outlives
// a single call, so a statement already in it is skipped: registering a second context does not
// add the tables twice.
void registerNotificationRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("notifications-crud"), notifications);
    ctx.route(QStringLiteral("notifications-charts"), notificationCharts);
    ctx.route(QStringLiteral("alerts"), alerts);
    ctx.route(QStringLiteral("alert-ack"), alertAck);
    ctx.route(QStringLiteral("expiry-alert-logs"), expiryAlertLogs);
    ctx.route(QStringLiteral("push-notifications"), pushNotifications);
    for (const char* statement : kNotificationAreaSchema) {
        const QString sql = QString::fromUtf8(statement);
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
}

namespace {

// Gives a time in the form nowText uses, so demo rows sort together with live ones. The extra hour
// back keeps a row from 0 days ago in the past, older than anything filed after loading.
QString notificationsDemoTime(int daysAgo) {
    return QDateTime::currentDateTime().addDays(-daysAgo).addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Finds a record's id by a natural key such as a SKU or an e-mail, and gives 0 when there is none.
// The column name goes into the SQL as text, so it must be a fixed name from the code; only the
// value is bound.
qint64 notificationsDemoIdOf(TenantScope& scope, const QString& table, const QString& column, const QString& value) {
    const QJsonArray found = scope.select(table, column + QStringLiteral(" = ?"), {value}, QStringLiteral("id"));
    return found.isEmpty() ? 0 : found.first().toObject().value("id").toInteger();
}

} // namespace

// Loads the notifications, expiry events and push devices of one demo enterprise. Employees,
// products, customers, invoices and batches must be loaded before, since the records are looked up
// by their natural keys. The first failure stops the load with a text in error, if the caller
// passed one; rows already inserted are not undone here. A key with no entry in the data loads
// nothing and still returns true.
bool loadDemoNotifications(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error) {
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("notifications"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    const auto fail = [error](const QString& what) {
        if (error) *error = what;
        return false;
    };
    for (const QJsonValue& v : area.value("notifications").toArray()) {
        const QJsonObject n = v.toObject();
        QJsonObject data = n.value("data").toObject();
        // The file names records by their keys; the routes carry their ids.
        QJsonObject params = data.value("route_params").toObject();
        // take removes the SKU from the data while its id goes into the route parameters, so the
        // stored row does not keep the file's own key. A SKU that is not found gives a product_id
        // of 0 and does not stop the load, unlike an unknown employee below.
        if (data.contains("product_sku"))
            params.insert("product_id", notificationsDemoIdOf(scope, "products", "sku", data.take("product_sku").toString()));
        if (data.contains("customer_email"))
            params.insert("customer_id", notificationsDemoIdOf(scope, "customers", "email", data.take("customer_email").toString()));
        // The invoice number is read with value, not take, so it stays in the data next to the id,
        // as in the notifications that syncOverdueInvoiceNotifications files.
        if (data.value("route").toString() == u"invoices")
            params.insert("invoice_id", notificationsDemoIdOf(scope, "invoices", "invoice_number", data.value("invoice_number").toString()));
        if (!params.isEmpty()) data.insert("route_params", params);
        const int ago = n.value("days_ago").toInt();
        // One row is filed per recipient, because reading is recorded per employee.
        for (const QJsonValue& to : n.value("to").toArray()) {
            const qint64 employee = notificationsDemoIdOf(scope, "employees", "email", to.toString());
            if (employee <= 0) return fail(QStringLiteral("demo notification for %1").arg(to.toString()));
            const QString type = n.value("type").toString();
            // A notification marked as read in the file gets a reading time one day after its
            // creation: created 3 days ago, read 2 days ago. For one from today, qMax holds the
            // difference at 0, so the reading time does not fall in the future. No dedupe key is
            // set, so these rows do not hold back the live announcements.
            if (scope.insert(QStringLiteral("notifications"),
                             {{"employee_id", employee}, {"type", type}, {"ui_type", type}, {"title", n.value("title").toString()},
                              {"message", n.value("message").toString()},
                              {"data", QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))},
                              {"created_at", notificationsDemoTime(ago)},
                              {"read_at", n.value("read").toBool() ? QVariant(notificationsDemoTime(qMax(0, ago - 1))) : QVariant()}}) < 0)
                return fail(QStringLiteral("demo notification"));
        }
    }
    for (const QJsonValue& v : area.value("expiry_events").toArray()) {
        const QJsonObject e = v.toObject();
        // The row is first filled from the file alone, which is enough for an event whose batch is
        // not in the database.
        QVariantMap row{{"event_type", e.value("event_type").toString()},
                        {"days_until_expiry", e.value("days_until_expiry").toInteger()},
                        {"channel", e.value("channel").toString()},
                        {"notes", e.value("notes").toString()},
                        {"lot_number", e.value("lot_number").toString()},
                        {"product_name", e.value("product_name").toString()},
                        {"created_at", notificationsDemoTime(e.value("days_ago").toInt())}};
        const QJsonArray lot = scope.rows(QStringLiteral("SELECT l.id, l.product_id, p.name, p.sku FROM product_lots l JOIN products p "
                                                         "ON p.id = l.product_id WHERE l.enterprise_id = {tenant} AND l.lot_number = ?"),
                                          {e.value("lot_number").toString()});
        // When the batch exists, the event is linked to it, and the product's name in the database
        // replaces the one from the file. Otherwise the event is kept without lot, product and
        // SKU.
        if (!lot.isEmpty()) {
            const QJsonObject l = lot.first().toObject();
            row.insert("lot_id", l.value("id").toInteger());
            row.insert("product_id", l.value("product_id").toInteger());
            row.insert("product_name", l.value("name").toString());
            row.insert("sku", l.value("sku").toString());
        }
        if (scope.insert(QStringLiteral("expiry_alert_logs"), row) < 0) return fail(QStringLiteral("demo expiry event"));
    }
    for (const QJsonValue& v : area.value("push_devices").toArray()) {
        const QJsonObject d = v.toObject();
        const qint64 employee = notificationsDemoIdOf(scope, "employees", "email", d.value("employee").toString());
        if (employee <= 0) return fail(QStringLiteral("demo push device"));
        // A device without a token in the file gets an empty text here, so pushNotifications lists
        // it but leaves it out of the with_push figure.
        if (scope.insert(QStringLiteral("push_devices"),
                         {{"employee_id", employee}, {"device_id", d.value("device_id").toString()},
                          {"platform", d.value("platform").toString()},
                          {"push_token", d.value("push_token").toString()},
                          {"last_used_at", notificationsDemoTime(d.value("days_ago").toInt())}}) < 0)
            return fail(QStringLiteral("demo push device"));
    }
    return true;
}
