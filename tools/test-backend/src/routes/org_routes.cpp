// The enterprise's organisation: shops and warehouses (list with counters,
// detail with figures, writes, charts and the printable list), employees
// (list, detail, writes with shop assignment and rights per shop, temporary
// passwords, charts and the printable list) and roles with their permission
// maps. Deleting a shop or an employee marks it inactive and keeps its
// history. Every tenant table is reached through the caller's TenantScope.
#include "backend_context.h"
#include "checked_number.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "platform_route_support.h"
#include "pos_shared.h"
#include "report_pdf.h"
#include "secrets.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>

namespace {

// These keys are handed to requireEmployee at the top of each route. Shops use one right for
// reading and writing alike, while employees split it: lists, details, charts and reports ask for
// the view right, writes for the manage right. The roles route names no right here and tests
// canManageRoles instead.
const QString kOrgShopsRight = QStringLiteral("boutiques.manage");
const QString kOrgEmployeesView = QStringLiteral("employees.view");
const QString kOrgEmployeesManage = QStringLiteral("employees.manage");

// Turns a typed search into a "contains" pattern. The backslash is doubled first, because the next
// two steps add backslashes of their own that must stay single: 50%_a becomes %50\%\_a%. The
// pattern works only in a LIKE that carries ESCAPE '\', as the list queries do.
QString orgLike(const QString& text) {
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// A flag of a body: 1, true or "1" (a form may send either).
std::optional<bool> orgFlag(const QJsonObject& body, const char* key) {
    // An empty optional means "not sent or not readable", which callers keep apart from false: an
    // update leaves the column alone, other callers pick their default with value_or. Null and
    // words such as "yes" end up there too, and an empty string counts as false.
    const QJsonValue v = body.value(QLatin1String(key));
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) return v.toDouble() != 0;
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t == u"1" || t == u"true") return true;
        if (t == u"0" || t == u"false" || t.isEmpty()) return false;
    }
    return std::nullopt;
}

// An id above 0, else 0 (which names nothing).
qint64 orgId(const QJsonValue& v) { return wire::readInteger(v, 1, std::numeric_limits<qint64>::max()).value_or(0); }

// A missing key and a value that is not text both give an empty string, so callers test isEmpty()
// for either case. A number such as 75001 is not turned into text.
QString orgText(const QJsonObject& body, const char* key) { return body.value(QLatin1String(key)).toString().trimmed(); }

// Rounds the page count up: 25 rows at 12 per page give (25 + 11) / 12 = 3. No rows give 0, raised
// to 1 so that there is a first page to show. perPage must be above 0, which orgPage sees to.
QJsonObject orgPagination(qint64 page, qint64 perPage, qint64 total) {
    return {{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", qMax<qint64>(1, (total + perPage - 1) / perPage)}};
}

// Fills both outputs from the query. toLongLong gives 0 for missing or unreadable text, so such a
// page becomes 1, and the offset (page - 1) * perPage computed by the lists does not go below 0.
void orgPage(const ApiRequest& req, qint64* page, qint64* perPage) {
    *page = qMax<qint64>(1, req.queryValue(QStringLiteral("page")).toLongLong());
    // Missing, unreadable, zero or negative gives 12, and the upper bound is 100: 30 stays 30, 500
    // becomes 100.
    const qint64 pp = req.queryValue(QStringLiteral("per_page")).toLongLong();
    *perPage = pp >= 1 ? qMin<qint64>(pp, 100) : 12;
}

// Puts the title, the local print time and a blank line above the body, one entry per printed
// line, so each report builds only its own rows.
ApiReply orgPdf(const QString& title, const QStringList& body) {
    QStringList lines{title, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")), QString()};
    lines << body;
    ApiReply r;
    r.contentType = "application/pdf";
    r.body = reportTextPdf(lines);
    return r;
}

// The bars of a chart: labels, one dataset, a colour per bar.
QJsonObject orgChart(const QJsonArray& rows, const char* labelKey, const char* valueKey, const QString& legend) {
    // Labels, values and colours are filled in one pass, so entry n of each array belongs to the
    // same bar. A value that is not a number is drawn as 0.
    static const QStringList palette{"#4F46E5", "#10B981", "#F59E0B", "#EF4444", "#0EA5E9", "#7C3AED", "#EC4899", "#14B8A6"};
    QJsonArray labels, data, colours;
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        labels << o.value(QLatin1String(labelKey)).toString();
        data << o.value(QLatin1String(valueKey)).toDouble();
        // The size before the append is the index of the current bar, and the remainder starts the
        // palette again: the ninth bar has index 8, 8 % 8 = 0, and takes the first colour.
        colours << palette.at(colours.size() % palette.size());
    }
    return {{"labels", labels},
            {"datasets", QJsonArray{QJsonObject{{"label", legend}, {"data", data}, {"backgroundColor", colours}}}}};
}

// ---------------------------------------------------------------- shops

// Per-shop figures, from the enterprise's own rows only.
const QString kShopColumns = QStringLiteral(
    "s.id, s.name, s.code, s.type, s.address, s.city, s.postal_code, s.phone, s.email, s.country_id, s.timezone, "
    "s.is_default, s.is_active, s.maintenance_mode, s.maintenance_reason, s.settings, s.created_at, "
    "(SELECT c.name FROM countries c WHERE c.id = s.country_id) AS country_name, "
    "(SELECT c.code FROM countries c WHERE c.id = s.country_id) AS country_code, "
    "(SELECT COUNT(*) FROM product_stock ps JOIN products p ON p.id = ps.product_id "
    " WHERE ps.shop_id = s.id AND p.enterprise_id = {tenant}) AS products_count, "
    "(SELECT CAST(COALESCE(SUM(ps.quantity), 0) AS INTEGER) FROM product_stock ps JOIN products p ON p.id = ps.product_id "
    " WHERE ps.shop_id = s.id AND p.enterprise_id = {tenant}) AS stock_units");

// Reshapes a row read with kShopColumns for the client. The row is passed by value, so the
// caller's own copy keeps its form. take() removes the two flat country columns while reading
// them, leaving only the nested country object, or null for a shop without a country.
QJsonObject shopPresent(QJsonObject row) {
    const QString name = row.take("country_name").toString();
    const QString code = row.take("country_code").toString();
    if (!name.isEmpty() || !code.isEmpty()) row.insert("country", QJsonObject{{"name", name}, {"code", code}});
    else row.insert("country", QJsonValue::Null);
    // The settings were stored as JSON text: handed back as the JSON they hold.
    const QString settings = row.value("settings").toString();
    // Only an object or an array replaces the stored text. A lone number or word, which shopValues
    // accepts, matches no branch and is returned as the text it was stored as.
    const QJsonDocument doc = QJsonDocument::fromJson(settings.toUtf8());
    if (settings.isEmpty()) row.insert("settings", QJsonValue::Null);
    else if (doc.isObject()) row.insert("settings", doc.object());
    else if (doc.isArray()) row.insert("settings", doc.array());
    return row;
}

// The three filters do not overlap, because maintenance wins over the active flag: a shop with
// is_active = 1 and maintenance_mode = 1 is found under maintenance only. Any other status adds no
// condition. The pieces hold no placeholders, so they can be appended without touching the binds.
QString shopStatusWhere(const QString& status) {
    if (status == u"active") return QStringLiteral(" AND s.is_active = 1 AND s.maintenance_mode = 0");
    if (status == u"inactive") return QStringLiteral(" AND s.is_active = 0 AND s.maintenance_mode = 0");
    if (status == u"maintenance") return QStringLiteral(" AND s.maintenance_mode = 1");
    return {};
}

// The ids must stay in step with the types that shopsList filters on and shopValues accepts. A
// type added only here would be offered to the user and then refused on saving.
QJsonArray shopTypes() {
    return {QJsonObject{{"id", "boutique"}, {"label", "Boutique"}}, QJsonObject{{"id", "entrepot"}, {"label", "Entrepôt"}},
            QJsonObject{{"id", "both"}, {"label", "Boutique + Entrepôt"}}};
}

// Builds one WHERE text with its binds and uses it twice, for the total and for the page. Each
// condition adds its binds at the moment its placeholders are added, so the order of the list
// matches the order of the question marks.
ApiReply shopsList(BackendContext& ctx, TenantScope& scope, const ApiRequest& req) {
    qint64 page = 1, perPage = 12;
    orgPage(req, &page, &perPage);
    QString where = QStringLiteral(" WHERE s.enterprise_id = {tenant}");
    QVariantList binds;
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        where += QStringLiteral(" AND (s.name LIKE ? ESCAPE '\\' OR s.code LIKE ? ESCAPE '\\' OR s.city LIKE ? ESCAPE '\\')");
        // One bind for each of the three LIKE placeholders just added.
        binds << orgLike(q) << orgLike(q) << orgLike(q);
    }
    where += shopStatusWhere(req.queryValue(QStringLiteral("status")));
    const QString type = req.queryValue(QStringLiteral("type"));
    if (type == u"boutique" || type == u"entrepot" || type == u"both") {
        where += QStringLiteral(" AND s.type = ?");
        binds << type;
    }
    // Runs with the same filter as the page query but without its limit, so the page count follows
    // the search and not the whole shop table.
    const qint64 total = scope.scalar(QStringLiteral("SELECT COUNT(*) FROM shops s") + where, binds).toLongLong();
    QJsonArray shops;
    // The default shop comes first. The id at the end settles equal names, so that a shop does not
    // move between pages from one request to the next. Limit and offset are bound last, as they
    // stand last in the SQL: page 3 at 12 per page skips 24 rows.
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT ") + kShopColumns + QStringLiteral(" FROM shops s") + where +
                                              QStringLiteral(" ORDER BY s.is_default DESC, s.name COLLATE NOCASE, s.id LIMIT ? OFFSET ?"),
                                          binds + QVariantList{perPage, (page - 1) * perPage}))
        shops << shopPresent(v.toObject());
    // These counters ignore the search and describe the whole enterprise. Inactive shops have no
    // counter of their own, so total can be larger than active plus maintenance.
    const auto count = [&](const QString& w) { return scope.count(QStringLiteral("shops"), w); };
    QJsonObject data{{"shops", shops},
                     {"stats", QJsonObject{{"total", count({})},
                                           {"active", count(QStringLiteral("is_active = 1 AND maintenance_mode = 0"))},
                                           {"maintenance", count(QStringLiteral("maintenance_mode = 1"))},
                                           {"default_count", count(QStringLiteral("is_default = 1"))}}},
                     {"pagination", orgPagination(page, perPage, total)},
                     {"pdf_types", QJsonArray{QJsonObject{{"id", "list"}, {"label", "Liste des boutiques"}},
                                              QJsonObject{{"id", "stock"}, {"label", "Stock par boutique"}}}},
                     {"currency_symbol", pos::currencySymbol(ctx, scope.enterpriseId())}};
    // The choice lists for the form are sent only on request, which spares a query on every page
    // change. The countries query has no enterprise condition, so it goes straight to ctx.db.
    if (req.queryValue(QStringLiteral("meta")) == u"1")
        data.insert("meta", QJsonObject{{"countries", ctx.db.rows(QStringLiteral("SELECT id, name, code FROM countries ORDER BY name"))},
                                        {"shop_types", shopTypes()}});
    return ApiReply::ok(data);
}

// Collects a shop with its 30-day sales, stock value, staff and stock lines in one reply. The
// first query is the gate: it ties the id to the enterprise, so an unknown id, an unreadable one
// (read as 0) and a shop of another enterprise all get the same 404 before any figure is read.
ApiReply shopDetail(BackendContext& ctx, TenantScope& scope, qint64 id) {
    const auto row = scope.row(QStringLiteral("SELECT ") + kShopColumns + QStringLiteral(" FROM shops s WHERE s.id = ? AND s.enterprise_id = {tenant}"), {id});
    if (!row) return ApiReply::fail(404, QStringLiteral("Boutique introuvable"));
    const QJsonObject shop = shopPresent(*row);
    // ISO text sorts in the same order as the times it holds, which is what the text comparison on
    // created_at rests on.
    const QString since = QDateTime::currentDateTime().addDays(-30).toString(Qt::ISODate);
    const auto sales = scope.row(QStringLiteral("SELECT COALESCE(SUM(total), 0) AS sales, COUNT(*) AS n FROM sales WHERE enterprise_id = {tenant} "
                                                "AND shop_id = ? AND status = 'completed' AND created_at >= ?"),
                                 {id, since});
    // Stock is valued at purchase price: 10 units bought at 2.50 count for 25. product_stock is
    // held to the enterprise through its product, which is why the join is needed even for a plain
    // sum.
    const double valuation = scope.scalar(QStringLiteral("SELECT COALESCE(SUM(ps.quantity * p.purchase_price), 0) FROM product_stock ps "
                                                         "JOIN products p ON p.id = ps.product_id WHERE ps.shop_id = ? AND p.enterprise_id = {tenant}"),
                                          {id}).toDouble();
    // Only active employees are read, and the employees figure below is simply the size of this
    // list, so the number and the names shown agree.
    const QJsonArray employees = scope.rows(QStringLiteral("SELECT e.id, e.first_name, e.last_name, e.email, e.phone, e.is_active FROM employees e "
                                                           "JOIN employee_shops es ON es.employee_id = e.id WHERE es.shop_id = ? "
                                                           "AND e.enterprise_id = {tenant} AND e.is_active = 1 ORDER BY e.last_name, e.first_name"),
                                            {id});
    // The order of the CASE branches decides the status. Untracked products come first, whatever
    // their quantity; a product without a details row counts as tracked. Out comes before low
    // because a quantity of 0 meets both tests. With a minimum of 5, quantity 0 is out, 5 is low
    // and 6 is ok.
    const QString stockSql = QStringLiteral(
        "SELECT p.id, p.name, p.sku, ps.quantity AS qty, p.stock_min, "
        "CASE WHEN COALESCE((SELECT d.track_stock FROM product_details d WHERE d.product_id = p.id), 1) = 0 THEN 'not_tracked' "
        "WHEN ps.quantity <= 0 THEN 'out' WHEN ps.quantity <= p.stock_min THEN 'low' ELSE 'ok' END AS stock_status "
        "FROM product_stock ps JOIN products p ON p.id = ps.product_id WHERE ps.shop_id = ? AND p.enterprise_id = {tenant} ");
    QJsonArray low, products;
    // One read serves two lists: low is picked from the same rows as products, so both are bounded
    // by the first 200 products in name order.
    for (const QJsonValue& v : scope.rows(stockSql + QStringLiteral("ORDER BY p.name COLLATE NOCASE LIMIT 200"), {id})) {
        products << v;
        const QString st = v.toObject().value("stock_status").toString();
        if (st == u"out" || st == u"low") low << v;
    }
    // The warehouses table is queried only if isTenantTable accepts it. Otherwise the reply still
    // carries the key with an empty list, and its shape stays the same for the client.
    const bool warehousesTable = TenantScope::isTenantTable(ctx.db, QStringLiteral("warehouses"));
    QJsonObject data{
        {"currency_symbol", pos::currencySymbol(ctx, scope.enterpriseId())},
        {"shop", shop},
        {"kpis", QJsonObject{{"sales", pos::money(sales ? sales->value("sales").toDouble() : 0)},
                             {"sales_count", sales ? sales->value("n").toInteger() : 0},
                             {"stock_valuation", pos::money(valuation)},
                             {"employees", employees.size()},
                             {"products_count", shop.value("products_count").toInteger()},
                             {"stock_units", shop.value("stock_units").toInteger()}}},
        {"recent_sales", scope.rows(QStringLiteral("SELECT id, number AS sale_number, created_at AS sold_at, total, payment_method FROM sales "
                                                   "WHERE enterprise_id = {tenant} AND shop_id = ? ORDER BY created_at DESC LIMIT 20"),
                                    {id})},
        {"employees", employees},
        {"low_stock", low},
        {"stock_products", products},
        {"warehouses", warehousesTable ? scope.select(QStringLiteral("warehouses"), QStringLiteral("shop_id = ?"), {id},
                                                      QStringLiteral("id, name, code, is_active"), QStringLiteral("ORDER BY name"))
                                       : QJsonArray{}}};
    return ApiReply::ok(data);
}

// The right is checked before the method, so a caller without it gets the refusal from
// requireEmployee whatever the method. TenantScope is built from the identity returned there,
// which ties the queries below to the caller's enterprise.
ApiReply shopsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgShopsRight);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    // The mere presence of id selects the detail. An empty or unreadable id is read as 0 and ends
    // in the 404 of shopDetail, not in the list.
    if (req.hasQuery(QStringLiteral("id"))) return shopDetail(ctx, scope, req.queryValue(QStringLiteral("id")).toLongLong());
    return shopsList(ctx, scope, req);
}

// The shop columns a create or update writes, checked; an error text for a 422.
QString shopValues(BackendContext& ctx, const QJsonObject& b, bool creating, QVariantMap& values) {
    // Values are added to the map as each field passes, so after a refusal the map is half filled
    // and the caller must drop it; both callers return at once. An empty result means accepted.
    // The name is required on an update as well as on a create.
    const QString name = orgText(b, "name");
    if (name.isEmpty()) return QStringLiteral("Le nom est obligatoire");
    if (name.size() > 150) return QStringLiteral("Nom trop long");
    values.insert("name", name);
    // These columns are written on each call, sent or not: a field left out of an update is stored
    // as empty text, so the client has to send the whole form.
    for (const char* key : {"code", "address", "city", "postal_code", "phone", "email"}) {
        const QString t = orgText(b, key);
        if (t.size() > 255) return QStringLiteral("Champ trop long : ") + QLatin1String(key);
        values.insert(QLatin1String(key), t);
    }
    // A body without a type is read as boutique, on an update too. A type that is sent but empty
    // is refused as unknown.
    const QString type = b.contains("type") ? orgText(b, "type") : QStringLiteral("boutique");
    if (type != u"boutique" && type != u"entrepot" && type != u"both") return QStringLiteral("Type de boutique inconnu");
    values.insert("type", type);
    const std::optional<bool> active = orgFlag(b, "is_active");
    // A new shop is active unless the body says otherwise. On an update a missing flag adds no
    // column, and the stored state stays.
    if (active || creating) values.insert("is_active", active.value_or(true) ? 1 : 0);
    if (b.contains("country_id")) {
        const qint64 country = orgId(b.value("country_id"));
        // Only a positive id is looked up. Zero, null or unreadable input skips the check and
        // stores an empty value below, which is how a form clears the country.
        if (country > 0 && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM countries WHERE id = ?"), {country}).toLongLong() == 0)
            return QStringLiteral("Pays inconnu");
        values.insert("country_id", country > 0 ? QVariant(country) : QVariant());
    }
    // Maintenance can be set only on a shop that exists; a create leaves both columns to the
    // table. The reason is written together with the mode, so sending the mode without a reason
    // empties the old one.
    if (!creating && b.contains("maintenance_mode")) {
        values.insert("maintenance_mode", orgFlag(b, "maintenance_mode").value_or(false) ? 1 : 0);
        values.insert("maintenance_reason", orgText(b, "maintenance_reason"));
    }
    if (b.contains("settings")) {
        // Settings may arrive as JSON text or as a ready object or array, which is turned into
        // compact text so that one form is stored. Any other kind, null included, leaves the text
        // empty and clears the column.
        const QJsonValue s = b.value("settings");
        QString text;
        if (s.isString()) text = s.toString().trimmed();
        else if (s.isObject()) text = QString::fromUtf8(QJsonDocument(s.toObject()).toJson(QJsonDocument::Compact));
        else if (s.isArray()) text = QString::fromUtf8(QJsonDocument(s.toArray()).toJson(QJsonDocument::Compact));
        if (!text.isEmpty()) {
            QJsonParseError err;
            // The second parse wraps the text in brackets: 12 becomes [12] and passes, while {"a":
            // is broken either way and is refused. The parsed result is dropped, because the text
            // itself is what gets stored.
            QJsonDocument::fromJson(text.toUtf8(), &err);
            // A lone number or text is JSON too; only unreadable text is refused.
            if (err.error != QJsonParseError::NoError &&
                QJsonDocument::fromJson(("[" + text + "]").toUtf8(), &err).isNull())
                return QStringLiteral("Paramètres JSON invalides");
        }
        values.insert("settings", text.isEmpty() ? QVariant() : QVariant(text));
    }
    return {};
}

// One statement gives the flag to the named shop and takes it from all others of the enterprise,
// so there is no moment with two defaults or none in between. An id outside the enterprise would
// clear the flag everywhere, so callers pass only an id they have checked, selected or just
// inserted through the scope.
void shopMakeDefault(TenantScope& scope, qint64 id) {
    scope.run(QStringLiteral("UPDATE shops SET is_default = CASE WHEN id = ? THEN 1 ELSE 0 END WHERE enterprise_id = {tenant}"), {id});
}

// DELETE takes its id from the query or the body; every other change is a POST with an action
// name. Create is handled before the ownership check, since it has no shop yet, and the remaining
// actions share that check.
ApiReply shopsCrudRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgShopsRight);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "DELETE") {
        qint64 id = req.queryValue(QStringLiteral("id")).toLongLong();
        // The body is a fallback for clients that send the id there. The JSON test comes first,
        // because a DELETE may well have no body.
        if (id <= 0 && req.bodyIsValidJson()) id = orgId(req.json().value("id"));
        if (!scope.owns(QStringLiteral("shops"), id)) return replies::notFound(QStringLiteral("Boutique introuvable"));
        // Counts the other active shops, leaving out the one to be deleted. At least one must
        // remain, so that the enterprise still has a shop to work in and the default flag has
        // somewhere to go.
        if (scope.count(QStringLiteral("shops"), QStringLiteral("is_active = 1 AND id <> ?"), {id}) == 0)
            return ApiReply::fail(409, QStringLiteral("Impossible de désactiver la dernière boutique active"));
        // Marked inactive, never removed: its sales and stock keep their shop.
        scope.update(QStringLiteral("shops"), id, {{"is_active", 0}, {"is_default", 0}});
        // True when the deleted shop held the flag. The active shop with the lowest id then takes
        // it over; the check above made sure there is one. Deleting any other shop leaves the
        // default where it was.
        if (scope.count(QStringLiteral("shops"), QStringLiteral("is_default = 1")) == 0) {
            const QJsonArray next = scope.select(QStringLiteral("shops"), QStringLiteral("is_active = 1"), {}, QStringLiteral("id"), QStringLiteral("ORDER BY id LIMIT 1"));
            if (!next.isEmpty()) shopMakeDefault(scope, next.first().toObject().value("id").toInteger());
        }
        return ApiReply::ok({{"id", id}}, QStringLiteral("Boutique désactivée"));
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject& b = req.json();
    const QString action = b.value("action").toString();
    const qint64 id = orgId(b.value("id"));
    if (action == u"create") {
        QVariantMap values;
        if (const QString e = shopValues(ctx, b, true, values); !e.isEmpty()) return replies::invalid(e);
        // The new row starts without the default flag, so that shopMakeDefault alone moves it and
        // clears the previous holder. An enterprise with no default gets this shop as its default
        // even when the body does not ask for it.
        values.insert("created_at", pos::nowText());
        values.insert("is_default", 0);
        const qint64 newId = scope.insert(QStringLiteral("shops"), values);
        if (newId < 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        if (orgFlag(b, "is_default").value_or(false) || scope.count(QStringLiteral("shops"), QStringLiteral("is_default = 1")) == 0)
            shopMakeDefault(scope, newId);
        // The creator works in the new shop at once.
        ctx.db.run(QStringLiteral("INSERT OR IGNORE INTO employee_shops (employee_id, shop_id) VALUES (?, ?)"), {who->userId, newId});
        return ApiReply::ok({{"id", newId}}, QStringLiteral("Boutique créée"));
    }
    // Guards all the actions below. An unknown action with a wrong id is therefore answered with
    // 404, and reaches the "unknown action" reply only with a shop of the enterprise.
    if (!scope.owns(QStringLiteral("shops"), id)) return replies::notFound(QStringLiteral("Boutique introuvable"));
    if (action == u"update") {
        QVariantMap values;
        if (const QString e = shopValues(ctx, b, false, values); !e.isEmpty()) return replies::invalid(e);
        scope.update(QStringLiteral("shops"), id, values);
        // Only a true flag has an effect. A false one does not take the default away, since that
        // would leave the enterprise without one; the flag moves when another shop receives it.
        if (orgFlag(b, "is_default").value_or(false)) shopMakeDefault(scope, id);
        return ApiReply::ok({{"id", id}}, QStringLiteral("Boutique mise à jour"));
    }
    if (action == u"set_default") {
        // Ownership is already known here, so a count of 0 can only mean that the shop is
        // inactive.
        if (scope.count(QStringLiteral("shops"), QStringLiteral("id = ? AND is_active = 1"), {id}) == 0)
            return ApiReply::fail(409, QStringLiteral("Une boutique inactive ne peut pas être la boutique par défaut"));
        shopMakeDefault(scope, id);
        return ApiReply::ok({{"id", id}}, QStringLiteral("Boutique par défaut définie"));
    }
    if (action == u"maintenance") {
        // A missing or unreadable flag switches maintenance off. Switching it off also empties the
        // reason, so an old explanation does not come back the next time the mode is turned on.
        const bool on = orgFlag(b, "maintenance_mode").value_or(false);
        scope.update(QStringLiteral("shops"), id, {{"maintenance_mode", on ? 1 : 0},
                                                   {"maintenance_reason", on ? orgText(b, "maintenance_reason") : QString()}});
        return ApiReply::ok({{"id", id}, {"maintenance_mode", on ? 1 : 0}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Each chart type supplies one subquery that computes a single figure per shop; the outer query
// supplies the names, the order and the restriction to active shops. A shop with nothing to count
// still gets its bar, with the value 0.
ApiReply boutiquesChartsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgShopsRight);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed(); // read-only
    TenantScope scope(ctx.db, *who);
    // A missing, unreadable, zero or negative value becomes 30 days, and the rest is held to at
    // most 366: 7 stays 7, 1000 becomes 366. Only the two sales charts use the period.
    const qint64 days = qBound<qint64>(qint64(1), req.queryValue(QStringLiteral("days")).toLongLong() > 0 ? req.queryValue(QStringLiteral("days")).toLongLong() : 30, qint64(366));
    const QString since = QDateTime::currentDateTime().addDays(-days).toString(Qt::ISODate);
    const QString type = req.queryValue(QStringLiteral("type"));
    // %1 is replaced by the chosen subquery, while {tenant} is left in place for the scope to fill
    // in. The outer text has no question mark of its own, so the binds are just those of the
    // subquery.
    const QString base = QStringLiteral("SELECT s.name AS label, (%1) AS value FROM shops s WHERE s.enterprise_id = {tenant} AND s.is_active = 1 ORDER BY s.name");
    QString expr;
    QVariantList binds;
    // The requested type only selects between fixed texts and is not itself put into the SQL. Both
    // sales charts share the filter and differ in the aggregate: a rounded sum or a count of
    // completed sales.
    if (type == u"sales_by_shop" || type == u"sales_count_by_shop") {
        expr = QStringLiteral("SELECT %1 FROM sales x WHERE x.shop_id = s.id AND x.enterprise_id = {tenant} AND x.status = 'completed' AND x.created_at >= ?")
                   .arg(type == u"sales_by_shop" ? QStringLiteral("ROUND(COALESCE(SUM(x.total), 0), 2)") : QStringLiteral("COUNT(*)"));
        binds << since;
    } else if (type == u"stock_by_shop") {
        expr = QStringLiteral("SELECT COALESCE(SUM(ps.quantity * p.purchase_price), 0) FROM product_stock ps JOIN products p ON p.id = ps.product_id "
                              "WHERE ps.shop_id = s.id AND p.enterprise_id = {tenant}");
    } else if (type == u"employees_by_shop") {
        // Counts assignments of active employees, so someone who works in two shops is counted in
        // both and the bars can add up to more than the staff.
        expr = QStringLiteral("SELECT COUNT(*) FROM employee_shops es JOIN employees e ON e.id = es.employee_id "
                              "WHERE es.shop_id = s.id AND e.enterprise_id = {tenant} AND e.is_active = 1");
    } else {
        // The error still carries empty labels and datasets, so a client that hands the reply to
        // its chart finds the fields it expects.
        return ApiReply::json({{"error", "Type de graphique inconnu"}, {"labels", QJsonArray{}}, {"datasets", QJsonArray{}}}, 422);
    }
    return ApiReply::json(orgChart(scope.rows(base.arg(expr), binds), "label", "value", type));
}

// Prints all shops of the enterprise, inactive ones too, in name order. Both report types use the
// same rows, because kShopColumns already holds the stock counters.
ApiReply boutiquesReportRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgShopsRight);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed(); // read-only
    TenantScope scope(ctx.db, *who);
    const QString type = req.queryValue(QStringLiteral("type"));
    QStringList lines;
    const QJsonArray shops = scope.rows(QStringLiteral("SELECT ") + kShopColumns + QStringLiteral(" FROM shops s WHERE s.enterprise_id = {tenant} ORDER BY s.name"));
    if (type == u"stock") {
        for (const QJsonValue& v : shops) {
            const QJsonObject o = v.toObject();
            lines << QStringLiteral("%1  —  %2 articles, %3 unités").arg(o.value("name").toString()).arg(o.value("products_count").toInteger())
                         .arg(o.value("stock_units").toInteger());
        }
        return orgPdf(QStringLiteral("Stock par boutique"), lines);
    }
    // A missing type means the plain list; any other unknown text is refused.
    if (type != u"list" && !type.isEmpty()) return ApiReply::fail(422, QStringLiteral("Type de rapport inconnu"));
    for (const QJsonValue& v : shops) {
        const QJsonObject o = v.toObject();
        // Maintenance is tested first, the same precedence as in shopStatusWhere, so a printed
        // state agrees with the filter that finds the shop.
        const QString state = o.value("maintenance_mode").toInteger() == 1 ? QStringLiteral("maintenance")
                              : o.value("is_active").toInteger() == 1      ? QStringLiteral("active")
                                                                           : QStringLiteral("inactive");
        // All five texts go into one arg() call, which fills the markers in a single pass: a
        // percent sign inside a name or an address is not taken for another marker.
        lines << QStringLiteral("%1 (%2)  %3  %4  %5").arg(o.value("name").toString(), o.value("code").toString(), o.value("city").toString(),
                                                      o.value("phone").toString(), state);
    }
    return orgPdf(QStringLiteral("Liste des boutiques"), lines);
}

// ---------------------------------------------------------------- roles

QJsonObject orgRolePermissions(const QString& stored) { return QJsonDocument::fromJson(stored.toUtf8()).object(); }

// This list has two jobs: it gives the client the names of the rights, and it is the list of keys
// a POST to the roles route can change. A right missing here can still be stored in a role, but
// cannot be switched through that route, so a new right has to be added here as well.
const QList<QPair<QString, QString>>& orgPermissionLabels() {
    static const QList<QPair<QString, QString>> labels = {
        {"dashboard.view", "Tableau de bord"}, {"pos.access", "Caisse"}, {"sales.view", "Ventes"}, {"sales.cancel", "Annuler une vente"},
        {"products.view", "Produits"}, {"products.manage", "Gérer les produits"}, {"products.delete", "Supprimer des produits"},
        {"categories.manage", "Catégories"}, {"brands.manage", "Marques"}, {"stock.view", "Stock"}, {"stock.manage", "Gérer le stock"},
        {"alerts.view", "Alertes"}, {"customers.view", "Clients"}, {"customers.manage", "Gérer les clients"},
        {"suppliers.view", "Fournisseurs"}, {"suppliers.manage", "Gérer les fournisseurs"}, {"purchases.view", "Achats"},
        {"purchases.manage", "Gérer les achats"}, {"expenses.manage", "Dépenses"}, {"invoices.view", "Factures"},
        {"invoices.manage", "Gérer les factures"}, {"accounting.view", "Comptabilité"}, {"reports.view", "Rapports"},
        {"activity.view", "Journal d'activité"}, {"boutiques.manage", "Boutiques"}, {"employees.view", "Employés"},
        {"employees.manage", "Gérer les employés"}, {"support.view", "Support"}, {"settings.view", "Paramètres"},
        {"hardware.printer", "Imprimante"}};
    return labels;
}

// GET returns each role with its permission map and the labels; POST changes the map of one role.
// No right is passed to requireEmployee, because the decision lies in the canManageRoles test just
// below and holds for both methods.
ApiReply rolesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    // Roles decide every right of the enterprise: only a role that may manage them reads or changes them.
    if (!who->canManageRoles) return replies::forbidden();
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        QJsonArray roles;
        for (const QJsonValue& v : scope.select(QStringLiteral("roles"), {}, {}, QStringLiteral("id, slug, name, permissions, can_manage_roles"),
                                                QStringLiteral("ORDER BY id"))) {
            QJsonObject r = v.toObject();
            // The column holds JSON text and is swapped for the object it describes. Text that
            // cannot be read gives an empty object, that is, a role without listed rights.
            r.insert("permissions", orgRolePermissions(r.value("permissions").toString()));
            // Only active employees are counted, so a role can show 0 while inactive employees
            // still refer to it.
            r.insert("employees_count", scope.count(QStringLiteral("employees"), QStringLiteral("role_id = ? AND is_active = 1"), {r.value("id").toInteger()}));
            roles << r;
        }
        QJsonObject labels;
        for (const auto& [key, label] : orgPermissionLabels()) labels.insert(key, label);
        return ApiReply::ok({{"roles", roles}, {"permission_labels", labels}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject& b = req.json();
    const qint64 roleId = orgId(b.value("role_id"));
    const auto role = scope.find(QStringLiteral("roles"), roleId, QStringLiteral("id, slug, permissions, can_manage_roles"));
    if (!role) return replies::notFound(QStringLiteral("Rôle introuvable"));
    if (!b.value("permissions").isObject()) return replies::invalid(QStringLiteral("Permissions manquantes"));
    // The role that manages roles keeps every right, so the enterprise can never lock itself out.
    if (role->value("can_manage_roles").toInteger() == 1)
        return ApiReply::fail(409, QStringLiteral("Les droits du rôle propriétaire ne peuvent pas être modifiés"));
    // The change starts from the stored map and lays the sent keys over it. Rights that were not
    // sent keep their value, and so do stored rights that have no label.
    QJsonObject stored = orgRolePermissions(role->value("permissions").toString());
    const QJsonObject sent = b.value("permissions").toObject();
    // Walks the known rights and not the sent ones, so a key the list does not hold is ignored
    // instead of being stored.
    for (const auto& [key, label] : orgPermissionLabels()) {
        if (!sent.contains(key)) continue;
        const QJsonValue v = sent.value(key);
        // Stores a real boolean whatever the client sent: true, 1 and "1" grant the right.
        // Everything else withdraws it, including 2, null and the text "true".
        stored.insert(key, v.isBool() ? v.toBool() : (v.isDouble() ? v.toDouble() == 1 : v.toString() == u"1"));
    }
    scope.update(QStringLiteral("roles"), roleId, {{"permissions", QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact))}});
    return ApiReply::okWith({{"message", "Permissions enregistrées"}});
}

// ---------------------------------------------------------------- employees

const QString kEmployeeColumns = QStringLiteral(
    "e.id, e.first_name, e.last_name, e.email, e.phone, e.role_id, r.name AS role_name, r.slug AS role_slug, e.is_active, "
    "e.avatar_url, e.salary, e.commission_rate, e.hire_date, e.default_shop_id, e.can_sell, e.can_manage_stock, e.created_at, "
    "CASE WHEN e.pin_hash IS NULL OR e.pin_hash = '' THEN 0 ELSE 1 END AS has_pin, "
    "(SELECT GROUP_CONCAT(s.name, ', ') FROM employee_shops es JOIN shops s ON s.id = es.shop_id "
    " WHERE es.employee_id = e.id AND s.enterprise_id = {tenant}) AS shops_label");

// Already ends inside the WHERE clause, so callers append further conditions that begin with AND.
// The aliases e and r are those that kEmployeeColumns uses. The inner join demands a role of the
// same enterprise, and an employee without one does not appear in the results.
QString employeesFrom() {
    return QStringLiteral(" FROM employees e JOIN roles r ON r.id = e.role_id AND r.enterprise_id = {tenant} WHERE e.enterprise_id = {tenant}");
}

// Lists an employee's shops with the rights held in each. The shop id is returned under two names,
// id and shop_id. Since employee_shops has no enterprise condition here, the join with shops
// supplies it.
QJsonArray employeeShops(TenantScope& scope, qint64 employeeId) {
    return scope.rows(QStringLiteral("SELECT s.id, s.id AS shop_id, s.name, s.code, es.can_sell, es.can_manage_stock FROM employee_shops es "
                                     "JOIN shops s ON s.id = es.shop_id WHERE es.employee_id = ? AND s.enterprise_id = {tenant} ORDER BY s.name"),
                      {employeeId});
}

// Works like shopsList: the filter text and its binds grow together and serve both the count and
// the page. Here the text starts at FROM, so each query only puts its own SELECT in front. The
// bind order is search, role, shop, then limit and offset.
ApiReply employeesList(BackendContext& ctx, TenantScope& scope, const ApiRequest& req) {
    qint64 page = 1, perPage = 12;
    orgPage(req, &page, &perPage);
    QString where = employeesFrom();
    QVariantList binds;
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        where += QStringLiteral(" AND (e.first_name LIKE ? ESCAPE '\\' OR e.last_name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\' "
                                "OR e.phone LIKE ? ESCAPE '\\' OR (e.first_name || ' ' || e.last_name) LIKE ? ESCAPE '\\')");
        // Five placeholders, five binds. The last one matches first and last name joined by a
        // space, so that a full name such as "Anna Bell", which neither column holds alone, is
        // found.
        for (int i = 0; i < 5; ++i) binds << orgLike(q);
    }
    // Any other status text adds no condition and shows active and inactive employees together,
    // with the active ones first through the ORDER BY.
    const QString status = req.queryValue(QStringLiteral("status"));
    if (status == u"active") where += QStringLiteral(" AND e.is_active = 1");
    else if (status == u"inactive") where += QStringLiteral(" AND e.is_active = 0");
    if (const qint64 role = req.queryValue(QStringLiteral("role_id")).toLongLong(); role > 0) {
        where += QStringLiteral(" AND e.role_id = ?");
        binds << role;
    }
    // EXISTS and not a join: an employee with three shops would come back three times from a join,
    // and both the total and the pages would be wrong.
    if (const qint64 shop = req.queryValue(QStringLiteral("shop_id")).toLongLong(); shop > 0) {
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM employee_shops es WHERE es.employee_id = e.id AND es.shop_id = ?)");
        binds << shop;
    }
    const qint64 total = scope.scalar(QStringLiteral("SELECT COUNT(*)") + where, binds).toLongLong();
    const QJsonArray rows = scope.rows(QStringLiteral("SELECT ") + kEmployeeColumns + where +
                                           QStringLiteral(" ORDER BY e.is_active DESC, e.last_name COLLATE NOCASE, e.first_name COLLATE NOCASE, e.id LIMIT ? OFFSET ?"),
                                       binds + QVariantList{perPage, (page - 1) * perPage});
    // The counters cover the whole enterprise and do not follow the search; only the pagination
    // does.
    QJsonObject data{{"employees", rows},
                     {"stats", QJsonObject{{"total", scope.count(QStringLiteral("employees"))},
                                           {"active", scope.count(QStringLiteral("employees"), QStringLiteral("is_active = 1"))},
                                           {"inactive", scope.count(QStringLiteral("employees"), QStringLiteral("is_active = 0"))},
                                           {"roles_count", scope.count(QStringLiteral("roles"))}}},
                     {"pagination", orgPagination(page, perPage, total)},
                     {"pdf_types", QJsonArray{QJsonObject{{"id", "list"}, {"label", "Liste des employés"}},
                                              QJsonObject{{"id", "by_shop"}, {"label", "Employés par boutique"}}}},
                     {"currency_symbol", pos::currencySymbol(ctx, scope.enterpriseId())}};
    // Only active shops are offered for the form, while all roles are listed. Whether the caller
    // may hand out a given role is decided later, in employeeSave.
    if (req.queryValue(QStringLiteral("meta")) == u"1")
        data.insert("meta", QJsonObject{{"roles", scope.select(QStringLiteral("roles"), {}, {}, QStringLiteral("id, name, slug"), QStringLiteral("ORDER BY id"))},
                                        {"shops", scope.select(QStringLiteral("shops"), QStringLiteral("is_active = 1"), {}, QStringLiteral("id, name"),
                                                               QStringLiteral("ORDER BY name"))}});
    return ApiReply::ok(data);
}

// The id condition is appended to the text of employeesFrom, so the enterprise and role conditions
// still apply, and an employee of another enterprise gets the same 404 as an unknown id.
ApiReply employeeDetail(BackendContext& ctx, TenantScope& scope, qint64 id) {
    const auto row = scope.row(QStringLiteral("SELECT ") + kEmployeeColumns + employeesFrom() + QStringLiteral(" AND e.id = ?"), {id});
    if (!row) return ApiReply::fail(404, QStringLiteral("Employé introuvable"));
    const QString since = QDateTime::currentDateTime().addDays(-30).toString(Qt::ISODate);
    const auto sales = scope.row(QStringLiteral("SELECT COALESCE(SUM(total), 0) AS sales, COUNT(*) AS n FROM sales WHERE enterprise_id = {tenant} "
                                                "AND employee_id = ? AND status = 'completed' AND created_at >= ?"),
                                 {id, since});
    // Commissions and time entries are queried only if isTenantTable accepts their tables. Without
    // them the figures are 0 and the lists empty, and the reply keeps its shape.
    const bool hr = TenantScope::isTenantTable(ctx.db, QStringLiteral("commissions"));
    const bool times = TenantScope::isTenantTable(ctx.db, QStringLiteral("time_entries"));
    // The sales figures cover the last 30 days, but commissions and hours are summed over the
    // whole history. Dividing by 60.0 keeps fractions: 90 minutes are 1.5 hours, where a
    // whole-number division would give 1. Recent sales use a left join, so a sale without a
    // matching shop is still listed.
    QJsonObject data{
        {"currency_symbol", pos::currencySymbol(ctx, scope.enterpriseId())},
        {"employee", *row},
        {"kpis", QJsonObject{{"sales", pos::money(sales ? sales->value("sales").toDouble() : 0)},
                             {"sales_count", sales ? sales->value("n").toInteger() : 0},
                             {"commissions", hr ? scope.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM commissions WHERE enterprise_id = {tenant} AND employee_id = ?"), {id}).toDouble() : 0.0},
                             {"hours", times ? scope.scalar(QStringLiteral("SELECT COALESCE(SUM(worked_minutes), 0) / 60.0 FROM time_entries WHERE enterprise_id = {tenant} AND employee_id = ?"), {id}).toDouble() : 0.0}}},
        {"recent_sales", scope.rows(QStringLiteral("SELECT s.id, s.number AS sale_number, s.created_at AS sold_at, s.total, sh.name AS shop_name FROM sales s "
                                                   "LEFT JOIN shops sh ON sh.id = s.shop_id AND sh.enterprise_id = {tenant} "
                                                   "WHERE s.enterprise_id = {tenant} AND s.employee_id = ? ORDER BY s.created_at DESC LIMIT 20"),
                                    {id})},
        {"recent_commissions", hr ? scope.select(QStringLiteral("commissions"), QStringLiteral("employee_id = ?"), {id}, QStringLiteral("*"), QStringLiteral("ORDER BY id DESC LIMIT 20")) : QJsonArray{}},
        {"recent_times", times ? scope.select(QStringLiteral("time_entries"), QStringLiteral("employee_id = ?"), {id}, QStringLiteral("*"), QStringLiteral("ORDER BY id DESC LIMIT 20")) : QJsonArray{}},
        {"assigned_shops", employeeShops(scope, id)}};
    return ApiReply::ok(data);
}

ApiReply employeesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgEmployeesView);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    if (req.hasQuery(QStringLiteral("id"))) return employeeDetail(ctx, scope, req.queryValue(QStringLiteral("id")).toLongLong());
    return employeesList(ctx, scope, req);
}

// A temporary password: 12 characters without look-alikes (0/O, 1/l).
QString orgTemporaryPassword() {
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString out;
    // bounded() excludes its upper limit, so the index runs from 0 to 55. system() takes its
    // numbers from the operating system's random source and not from a seeded sequence, which
    // matters because the result is a password.
    for (int i = 0; i < 12; ++i) out += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return out;
}

// Whether the caller may hand out this role: a role that manages roles, or
// one granting a right the caller lacks, only by someone who manages roles.
bool orgMayGrantRole(TenantScope& scope, const Identity& who, qint64 roleId) {
    // The order of the tests matters. A role outside the enterprise is refused even to someone who
    // manages roles; after that, such a person may grant anything. For everyone else a role that
    // manages roles is out of reach, and the remaining roles are compared right by right.
    const auto role = scope.find(QStringLiteral("roles"), roleId, QStringLiteral("permissions, can_manage_roles"));
    if (!role) return false;
    if (who.canManageRoles) return true;
    if (role->value("can_manage_roles").toInteger() == 1) return false;
    // Only granted rights count, stored as true or as 1. If the role grants sales.view and
    // stock.view and the caller holds just sales.view, the answer is no. Without this, a manager
    // could give a colleague more than the manager has.
    const QJsonObject perms = orgRolePermissions(role->value("permissions").toString());
    for (auto it = perms.begin(); it != perms.end(); ++it)
        if ((it.value().toBool() || it.value().toInteger() == 1) && !who.can(it.key())) return false;
    return true;
}

// Whether the caller may change this employee at all (an owner only by an owner).
bool orgMayEditEmployee(TenantScope& scope, const Identity& who, qint64 employeeId) {
    // Reuses the grant rule on the employee's present role: who could not hand out that role may
    // not touch its holder. This matters because an edit can set a new password and return it,
    // which would open an account with wider rights than the caller's.
    const auto row = scope.row(QStringLiteral("SELECT e.role_id FROM employees e WHERE e.id = ? AND e.enterprise_id = {tenant}"), {employeeId});
    if (!row) return false;
    return orgMayGrantRole(scope, who, row->value("role_id").toInteger());
}

// Creates or updates an employee in three stages: every field is checked and gathered in values,
// then the employee row is written, and then the shop assignments, which need the id of that row.
// The refusals for bad input all come before the first write, so a rejected form leaves nothing
// half saved. The password is kept in clear only for the reply.
ApiReply employeeSave(BackendContext& ctx, const ApiRequest& req, TenantScope& scope, const Identity& who, const QJsonObject& b,
                      bool creating) {
    const qint64 id = orgId(b.value("id"));
    // Ownership is tested before the right to edit, so an employee of another enterprise is
    // reported as not found and not as forbidden.
    if (!creating && !scope.owns(QStringLiteral("employees"), id)) return replies::notFound(QStringLiteral("Employé introuvable"));
    if (!creating && !orgMayEditEmployee(scope, who, id)) return ApiReply::fail(403, QStringLiteral("Vous ne pouvez pas modifier cet employé"));
    QVariantMap values;
    const QString first = orgText(b, "first_name"), last = orgText(b, "last_name"), email = orgText(b, "email");
    if (first.isEmpty() || last.isEmpty()) return replies::invalid(QStringLiteral("Le prénom et le nom sont obligatoires"));
    static const QRegularExpression emailRule(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!emailRule.match(email).hasMatch()) return replies::invalid(QStringLiteral("Adresse e-mail invalide"));
    // A new address is checked against every employee's: an answer about an
    // address, under the sign-up check's cap.
    const bool newAddress =
        creating || ctx.db.scalar(QStringLiteral("SELECT email FROM employees WHERE id = ?"), {id}).toString().compare(email, Qt::CaseInsensitive) != 0;
    // The cap is tested before the lookup below, so that a refused call learns nothing about the
    // address. Saving a form with the same address, even in other capitals, does not count as a
    // new one.
    if (newAddress)
        if (auto refused = addressLookupRefusal(ctx, req, &who)) return *refused;
    // Searches the employees of all enterprises, as the query has no enterprise condition, and
    // ignores capitals. The employee's own row is left out so that an unchanged address is not a
    // duplicate; on a create the id is 0, which is below any id orgId accepts.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM employees WHERE email = ? COLLATE NOCASE AND id <> ?"), {email, creating ? 0 : id}).toLongLong() > 0)
        return replies::invalid(QStringLiteral("Cette adresse e-mail est déjà utilisée"));
    // Names and phone are cut to their maximum length without an error, while the address is
    // stored whole, since a cut address would be a different one.
    values.insert("first_name", first.left(100));
    values.insert("last_name", last.left(100));
    values.insert("email", email);
    values.insert("phone", orgText(b, "phone").left(40));
    // A create without a role falls back to the enterprise's cashier role and is refused if there
    // is none. An update without a role adds no column, so the employee keeps the present one.
    qint64 roleId = orgId(b.value("role_id"));
    if (roleId <= 0 && creating) {
        const QJsonArray cashier = scope.select(QStringLiteral("roles"), QStringLiteral("slug = 'cashier'"), {}, QStringLiteral("id"));
        roleId = cashier.isEmpty() ? 0 : cashier.first().toObject().value("id").toInteger();
    }
    if (roleId > 0) {
        // The cashier fallback passes through the same two checks as a role that was sent, so a
        // caller who lacks one of the cashier's rights cannot create a cashier by leaving the
        // field empty.
        if (!scope.owns(QStringLiteral("roles"), roleId)) return replies::invalid(QStringLiteral("Rôle inconnu"));
        if (!orgMayGrantRole(scope, who, roleId)) return ApiReply::fail(403, QStringLiteral("Vous ne pouvez pas attribuer ce rôle"));
        values.insert("role_id", roleId);
    } else if (creating) {
        return replies::invalid(QStringLiteral("Rôle obligatoire"));
    }
    for (const char* key : {"salary", "commission_rate"}) {
        if (!b.contains(QLatin1String(key))) continue;
        const QJsonValue v = b.value(QLatin1String(key));
        // Forms may send the amount as a number or as text; empty text counts as 0.
        const double d = v.isDouble() ? v.toDouble() : v.toString().toDouble();
        // The finite test is needed beside the ranges: text such as "nan" can parse as a number
        // that is neither below 0 nor above the limit and would slip through. A salary may go up
        // to 1e9, a commission rate only up to 100.
        if (!std::isfinite(d) || d < 0 || d > 1e9 || (QLatin1String(key) == QLatin1String("commission_rate") && d > 100))
            return replies::invalid(QStringLiteral("Montant invalide : ") + QLatin1String(key));
        values.insert(QLatin1String(key), d);
    }
    if (b.contains("hire_date")) {
        // An empty date clears the column. Other text must be a real calendar day in ISO form:
        // 2024-02-29 passes, 2024-02-30 does not.
        const QString d = orgText(b, "hire_date");
        if (!d.isEmpty() && !QDate::fromString(d, Qt::ISODate).isValid()) return replies::invalid(QStringLiteral("Date d'embauche invalide"));
        values.insert("hire_date", d.isEmpty() ? QVariant() : QVariant(d));
    }
    // The PIN is stored hashed and never read back; an empty one keeps the stored PIN.
    const QString pin = orgText(b, "pin_code");
    if (!pin.isEmpty()) {
        // The PIN stays text, so leading zeros count: 0042 is a valid PIN of four digits and
        // differs from 42, which is too short.
        static const QRegularExpression pinRule(QStringLiteral("^[0-9]{4,8}$"));
        if (!pinRule.match(pin).hasMatch()) return replies::invalid(QStringLiteral("Le code PIN compte 4 à 8 chiffres"));
        values.insert("pin_hash", secrets::hashPassword(pin, ctx.config.passwordIterations));
    }
    if (b.contains("avatar_url")) values.insert("avatar_url", orgText(b, "avatar_url"));
    for (const char* key : {"can_sell", "can_manage_stock", "is_active"})
        if (const auto f = orgFlag(b, key)) values.insert(QLatin1String(key), *f ? 1 : 0);
    // The default of 1 stands for "flag not sent", so only an explicit deactivation of one's own
    // account is refused. Otherwise a manager could lock themselves out with an ordinary save.
    if (!creating && id == who.userId && values.value("is_active", 1).toInt() == 0)
        return ApiReply::fail(409, QStringLiteral("Vous ne pouvez pas désactiver votre propre compte"));
    // Shops: checked before anything is written.
    const bool assign = orgFlag(b, "assign_shops").value_or(true) && b.value("assigned_shops").isArray();
    // Collects the wanted shops without repeats: [3, 3, 5] becomes 3 and 5, so that a shop is not
    // inserted twice below. Each id must belong to the enterprise, even if assign_shops is off and
    // the list is not used. An empty list with assign on removes all assignments.
    QList<qint64> shops;
    for (const QJsonValue& v : b.value("assigned_shops").toArray()) {
        const qint64 s = orgId(v);
        if (!scope.owns(QStringLiteral("shops"), s)) return replies::invalid(QStringLiteral("Boutique inconnue"));
        if (!shops.contains(s)) shops << s;
    }
    const qint64 defaultShop = orgId(b.value("default_shop_id"));
    // A missing or zero id leaves the stored default shop as it is; this field cannot clear it.
    if (defaultShop > 0) {
        if (!scope.owns(QStringLiteral("shops"), defaultShop)) return replies::invalid(QStringLiteral("Boutique inconnue"));
        values.insert("default_shop_id", defaultShop);
    }
    QString temporary;
    // A create makes a password in any case, so the flag matters only for updates.
    const bool regenerate = !creating && orgFlag(b, "regenerate_password").value_or(false);
    if (creating || regenerate) {
        // The clear text stays in this variable until the reply is built; the row receives only
        // the hash. A non-empty temporary later tells the reply that there is a password to
        // report.
        temporary = orgTemporaryPassword();
        values.insert("password_hash", secrets::hashPassword(temporary, ctx.config.passwordIterations));
    }
    qint64 employeeId = id;
    if (creating) {
        values.insert("created_at", pos::nowText());
        employeeId = scope.insert(QStringLiteral("employees"), values);
        if (employeeId < 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    } else {
        scope.update(QStringLiteral("employees"), id, values);
    }
    if (assign) {
        // Rights per shop survive a re-assignment of the same shop.
        QList<qint64> kept;
        // The present assignments are compared with the wanted ones, and only the differences are
        // written. With shops 1 and 2 stored and 2 and 3 sent, 1 is deleted, 3 is inserted and the
        // row for 2 is untouched. A new employee has no rows, so every wanted shop is inserted.
        for (const QJsonValue& v : employeeShops(scope, employeeId)) kept << v.toObject().value("id").toInteger();
        for (qint64 s : kept)
            if (!shops.contains(s)) ctx.db.run(QStringLiteral("DELETE FROM employee_shops WHERE employee_id = ? AND shop_id = ?"), {employeeId, s});
        // A newly assigned shop starts with the rights sent in this same request. Without them the
        // employee may sell but not manage stock.
        const int sell = values.value("can_sell", 1).toInt(), stock = values.value("can_manage_stock", 0).toInt();
        for (qint64 s : shops)
            if (!kept.contains(s))
                ctx.db.run(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id, can_sell, can_manage_stock) VALUES (?, ?, ?, ?)"),
                           {employeeId, s, sell, stock});
    }
    QJsonObject data{{"id", employeeId}, {"email_sent", false}};
    if (!temporary.isEmpty()) {
        // In a support session the password goes to the employee by e-mail, never to the operator's screen.
        const bool supportSession = !platformImpersonatorName(ctx, who.sessionDigest).isEmpty();
        // A support session forces the notice whatever the body asks, because the reply then
        // leaves the password out.
        const bool notify = supportSession || orgFlag(b, "notify_email").value_or(false);
        // The test backend mails nothing: it says on its console that a mail went, never the password.
        if (notify) qInfo().noquote() << "[mail] Invitation sent to" << email;
        data.insert("email_sent", notify);
        if (!supportSession) data.insert("temp_password", temporary);
    }
    data.insert("message", creating ? QStringLiteral("Employé créé") : regenerate ? QStringLiteral("Mot de passe régénéré")
                                                                            : QStringLiteral("Employé mis à jour"));
    return ApiReply::ok(data);
}

// Covers deletion and the POST actions. Create and update go to employeeSave, which does its own
// ownership and edit checks; the smaller actions share the two checks made here before any of them
// runs.
ApiReply employeesCrudRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgEmployeesManage);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "DELETE") {
        qint64 id = req.queryValue(QStringLiteral("id")).toLongLong();
        if (id <= 0 && req.bodyIsValidJson()) id = orgId(req.json().value("id"));
        if (!scope.owns(QStringLiteral("employees"), id)) return replies::notFound(QStringLiteral("Employé introuvable"));
        // Refused before the edit check, so the caller gets the real reason. It also keeps the
        // account that is making the request from ending its own access.
        if (id == who->userId) return ApiReply::fail(409, QStringLiteral("Vous ne pouvez pas supprimer votre propre compte"));
        if (!orgMayEditEmployee(scope, *who, id)) return ApiReply::fail(403, QStringLiteral("Vous ne pouvez pas modifier cet employé"));
        // Marked inactive: the employee's sales and hours keep their author.
        scope.update(QStringLiteral("employees"), id, {{"is_active", 0}});
        // Ends the employee's sessions at once, since the inactive flag alone does not remove
        // them. The user_kind condition is needed because the id by itself does not say which kind
        // of user a session belongs to. The id was tied to the enterprise above, so the direct
        // query reaches only the caller's own staff.
        ctx.db.run(QStringLiteral("DELETE FROM sessions WHERE user_kind = 'employee' AND user_id = ?"), {id});
        return ApiReply::ok({{"id", id}}, QStringLiteral("Employé désactivé"));
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject& b = req.json();
    const QString action = b.value("action").toString();
    // Sent on before the ownership check below, because a create has no id to check.
    if (action == u"create" || action == u"update") return employeeSave(ctx, req, scope, *who, b, action == u"create");
    const qint64 id = orgId(b.value("id"));
    if (!scope.owns(QStringLiteral("employees"), id)) return replies::notFound(QStringLiteral("Employé introuvable"));
    if (!orgMayEditEmployee(scope, *who, id)) return ApiReply::fail(403, QStringLiteral("Vous ne pouvez pas modifier cet employé"));
    if (action == u"toggle_active") {
        // A missing or unreadable flag counts as off, so the self-check on the next line covers
        // that case too. Switching back on does not restore sessions; the employee has to sign in
        // again.
        const bool on = orgFlag(b, "is_active").value_or(false);
        if (!on && id == who->userId) return ApiReply::fail(409, QStringLiteral("Vous ne pouvez pas désactiver votre propre compte"));
        scope.update(QStringLiteral("employees"), id, {{"is_active", on ? 1 : 0}});
        if (!on) ctx.db.run(QStringLiteral("DELETE FROM sessions WHERE user_kind = 'employee' AND user_id = ?"), {id});
        return ApiReply::ok({{"id", id}, {"is_active", on ? 1 : 0}});
    }
    if (action == u"patch_rights_global") {
        QVariantMap values;
        // Changes the rights on the employee row only; the rights held per shop stay as they are
        // and are returned for display. A flag that was not sent is left alone, and with neither
        // flag sent there is no column to write, so the update is skipped.
        for (const char* key : {"can_sell", "can_manage_stock"})
            if (const auto f = orgFlag(b, key)) values.insert(QLatin1String(key), *f ? 1 : 0);
        if (!values.isEmpty()) scope.update(QStringLiteral("employees"), id, values);
        return ApiReply::ok({{"id", id}, {"assigned_shops", employeeShops(scope, id)}});
    }
    if (action == u"patch_shop_access") {
        const qint64 shop = orgId(b.value("shop_id"));
        if (!scope.owns(QStringLiteral("shops"), shop)) return replies::invalid(QStringLiteral("Boutique inconnue"));
        // Both ids have been tied to the enterprise, which employee_shops does not do by itself in
        // these queries. The assignment must exist already: the UPDATE below would otherwise match
        // no row and report success without changing anything.
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM employee_shops WHERE employee_id = ? AND shop_id = ?"), {id, shop}).toLongLong() == 0)
            return replies::invalid(QStringLiteral("L'employé n'est pas affecté à cette boutique"));
        // A column name cannot be bound as a value, so it is put into the text; it comes from this
        // fixed pair and not from the request.
        for (const char* key : {"can_sell", "can_manage_stock"})
            if (const auto f = orgFlag(b, key))
                ctx.db.run(QStringLiteral("UPDATE employee_shops SET %1 = ? WHERE employee_id = ? AND shop_id = ?").arg(QLatin1String(key)),
                           {*f ? 1 : 0, id, shop});
        return ApiReply::ok({{"id", id}, {"assigned_shops", employeeShops(scope, id)}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Every chart runs one subquery per bar, so roles, shops and employees with nothing to show still
// appear with 0. Only active employees are counted or ranked.
ApiReply employeesChartsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgEmployeesView);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed(); // read-only
    TenantScope scope(ctx.db, *who);
    const QString type = req.queryValue(QStringLiteral("type"));
    // The same rule as for the shop charts: 30 days by default, held between 1 and 366. Only the
    // sales chart uses it; the commissions chart sums the whole history.
    const qint64 daysAsked = req.queryValue(QStringLiteral("days")).toLongLong();
    const QString since = QDateTime::currentDateTime().addDays(-qBound<qint64>(qint64(1), daysAsked > 0 ? daysAsked : 30, qint64(366))).toString(Qt::ISODate);
    if (type == u"roles")
        return ApiReply::json(orgChart(scope.rows(QStringLiteral("SELECT r.name AS label, (SELECT COUNT(*) FROM employees e WHERE e.role_id = r.id "
                                                                 "AND e.enterprise_id = {tenant} AND e.is_active = 1) AS value FROM roles r "
                                                                 "WHERE r.enterprise_id = {tenant} ORDER BY r.id")),
                                       "label", "value", type));
    // An employee assigned to two shops counts once in each, so the bars can add up to more than
    // the number of employees.
    if (type == u"shops")
        return ApiReply::json(orgChart(scope.rows(QStringLiteral("SELECT s.name AS label, (SELECT COUNT(*) FROM employee_shops es JOIN employees e ON e.id = es.employee_id "
                                                                 "WHERE es.shop_id = s.id AND e.enterprise_id = {tenant} AND e.is_active = 1) AS value "
                                                                 "FROM shops s WHERE s.enterprise_id = {tenant} AND s.is_active = 1 ORDER BY s.name")),
                                       "label", "value", type));
    // Keeps the ten highest totals. The sort is on the computed value, so the best sellers come
    // first, and in a small team colleagues without sales fill the remaining bars with 0.
    if (type == u"sales")
        return ApiReply::json(orgChart(scope.rows(QStringLiteral("SELECT e.first_name || ' ' || e.last_name AS label, (SELECT COALESCE(SUM(x.total), 0) FROM sales x "
                                                                 "WHERE x.employee_id = e.id AND x.enterprise_id = {tenant} AND x.status = 'completed' AND x.created_at >= ?) AS value "
                                                                 "FROM employees e WHERE e.enterprise_id = {tenant} AND e.is_active = 1 ORDER BY value DESC LIMIT 10"),
                                                  {since}),
                                       "label", "value", type));
    if (type == u"commissions") {
        // Without the table the answer is an empty chart and not an error, in line with the zero
        // shown in employeeDetail.
        if (!TenantScope::isTenantTable(ctx.db, QStringLiteral("commissions"))) return ApiReply::json(orgChart({}, "label", "value", type));
        return ApiReply::json(orgChart(scope.rows(QStringLiteral("SELECT e.first_name || ' ' || e.last_name AS label, (SELECT COALESCE(SUM(c.amount), 0) FROM commissions c "
                                                                 "WHERE c.employee_id = e.id AND c.enterprise_id = {tenant}) AS value "
                                                                 "FROM employees e WHERE e.enterprise_id = {tenant} AND e.is_active = 1 ORDER BY value DESC LIMIT 10")),
                                       "label", "value", type));
    }
    return ApiReply::json({{"error", "Type de graphique inconnu"}, {"labels", QJsonArray{}}, {"datasets", QJsonArray{}}}, 422);
}

// Prints either the full list or the staff shop by shop. The list also holds inactive employees,
// marked as such, while the listing by shop names active ones only.
ApiReply employeesReportRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kOrgEmployeesView);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed(); // read-only
    TenantScope scope(ctx.db, *who);
    const QString type = req.queryValue(QStringLiteral("type"));
    QStringList lines;
    const QJsonArray rows = scope.rows(QStringLiteral("SELECT ") + kEmployeeColumns + employeesFrom() + QStringLiteral(" ORDER BY e.last_name, e.first_name"));
    if (type == u"by_shop") {
        // Prints each shop's name and, indented below it, its active staff. A shop with nobody
        // keeps its heading, and an employee of several shops is printed under each of them.
        for (const QJsonValue& s : scope.select(QStringLiteral("shops"), {}, {}, QStringLiteral("id, name"), QStringLiteral("ORDER BY name"))) {
            lines << s.toObject().value("name").toString();
            for (const QJsonValue& e : scope.rows(QStringLiteral("SELECT e.first_name, e.last_name FROM employees e JOIN employee_shops es ON es.employee_id = e.id "
                                                                 "WHERE es.shop_id = ? AND e.enterprise_id = {tenant} AND e.is_active = 1 ORDER BY e.last_name"),
                                                  {s.toObject().value("id").toInteger()}))
                lines << QStringLiteral("    ") + e.toObject().value("first_name").toString() + u' ' + e.toObject().value("last_name").toString();
        }
        return orgPdf(QStringLiteral("Employés par boutique"), lines);
    }
    // As with the shop report, no type means the plain list.
    if (type != u"list" && !type.isEmpty()) return ApiReply::fail(422, QStringLiteral("Type de rapport inconnu"));
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        lines << QStringLiteral("%1 %2  %3  %4  %5").arg(o.value("first_name").toString(), o.value("last_name").toString(), o.value("email").toString(),
                                                        o.value("role_name").toString(), o.value("is_active").toInteger() == 1 ? QStringLiteral("actif") : QStringLiteral("inactif"));
    }
    return orgPdf(QStringLiteral("Liste des employés"), lines);
}

} // namespace

// Fills one enterprise with demo shops, employees and staff figures. The order is needed: shops
// come first because employees refer to them by code, and the staff figures come last because they
// look employees up by address. An unknown key gives an empty area, so the loops do nothing and
// the result is true. On false, error holds what failed, so the pointer must be valid.
bool loadDemoOrg(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode, QString* error) {
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("org"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // A working copy, extended with each shop inserted below so that employees can name old and
    // new shops alike. The caller's map is not changed.
    QHash<QString, qint64> shops = shopsByCode;
    const auto created = QDateTime::currentDateTime().addDays(-200).toString(Qt::ISODate);
    for (const QJsonValue& v : area.value("shops").toArray()) {
        const QJsonObject o = v.toObject();
        const QString code = o.value("code").toString();
        QVariantMap values;
        // Only keys present in the data are copied, so updating a shop that exists already does
        // not blank the columns the demo data leaves out.
        for (const char* key : {"name", "type", "address", "city", "postal_code", "phone", "email", "timezone", "maintenance_reason"})
            if (o.contains(QLatin1String(key))) values.insert(QLatin1String(key), o.value(QLatin1String(key)).toString());
        for (const char* key : {"is_default", "is_active", "maintenance_mode"})
            if (o.contains(QLatin1String(key))) values.insert(QLatin1String(key), o.value(QLatin1String(key)).toBool() ? 1 : 0);
        if (o.contains("country")) {
            // An unknown country code simply leaves the country unset and does not stop the load.
            const auto c = db.row(QStringLiteral("SELECT id FROM countries WHERE code = ?"), {o.value("country").toString()});
            if (c) values.insert("country_id", c->value("id").toInteger());
        }
        // A shop without its own date is given one 200 days back.
        values.insert("created_at", o.value("created_at").toString(created));
        // A code the caller already knows is updated in place; any other becomes a new shop, and
        // its id is remembered under that code.
        if (shops.contains(code)) {
            scope.update(QStringLiteral("shops"), shops.value(code), values);
        } else {
            values.insert("code", code);
            const qint64 id = scope.insert(QStringLiteral("shops"), values);
            if (id < 0) {
                *error = QStringLiteral("demo shop ") + code;
                return false;
            }
            shops.insert(code, id);
        }
    }
    for (const QJsonValue& v : area.value("employees").toArray()) {
        const QJsonObject o = v.toObject();
        // Roles are named by slug and looked up within the enterprise, so they must exist before
        // this runs. A missing role stops the load, since an employee cannot be listed without
        // one.
        const QJsonArray role = scope.select(QStringLiteral("roles"), QStringLiteral("slug = ?"), {o.value("role").toString()}, QStringLiteral("id"));
        if (role.isEmpty()) {
            *error = QStringLiteral("demo employee role ") + o.value("role").toString();
            return false;
        }
        // These demo colleagues do not sign in: their password field holds no usable hash.
        const qint64 id = scope.insert(QStringLiteral("employees"),
                                       {{"role_id", role.first().toObject().value("id").toInteger()},
                                        {"first_name", o.value("first_name").toString()}, {"last_name", o.value("last_name").toString()},
                                        {"email", o.value("email").toString()}, {"phone", o.value("phone").toString()},
                                        {"password_hash", QStringLiteral("!")}, {"is_active", o.value("is_active").toBool(true) ? 1 : 0},
                                        {"salary", o.value("salary").toDouble()}, {"commission_rate", o.value("commission_rate").toDouble()},
                                        {"hire_date", o.value("hire_date").toString()}, {"created_at", created}});
        if (id < 0) {
            *error = QStringLiteral("demo employee ") + o.value("email").toString();
            return false;
        }
        // Turns each shop code into an id through the map built above. Demo employees may sell in
        // every shop they are assigned to, and one flag sets their stock right for all of them.
        for (const QJsonValue& s : o.value("shops").toArray())
            db.run(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id, can_sell, can_manage_stock) VALUES (?, ?, 1, ?)"),
                   {id, shops.value(s.toString()), o.value("can_manage_stock").toBool() ? 1 : 0});
    }
    // Adds salary, rate and hire date to employees who exist already, found by address. COALESCE
    // fills in a creation date only where there is none. These statements go through db and not
    // the scope, so the enterprise id is bound by hand; an address that matches nobody changes
    // nothing.
    for (const QJsonValue& v : area.value("employee_hr").toArray()) {
        const QJsonObject o = v.toObject();
        db.run(QStringLiteral("UPDATE employees SET salary = ?, commission_rate = ?, hire_date = ?, created_at = COALESCE(created_at, ?) "
                              "WHERE enterprise_id = ? AND email = ?"),
               {o.value("salary").toDouble(), o.value("commission_rate").toDouble(), o.value("hire_date").toString(), created, enterpriseId,
                o.value("email").toString()});
    }
    return true;
}

// Ties the route names to their handlers. The two names ending in crud take the writes of shops
// and employees, the roles route handles both reading and writing, and the others answer GET only.
void registerOrgRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("shops"), shopsRoute);
    ctx.route(QStringLiteral("shops-crud"), shopsCrudRoute);
    ctx.route(QStringLiteral("boutiques-charts"), boutiquesChartsRoute);
    ctx.route(QStringLiteral("boutiques-report"), boutiquesReportRoute);
    ctx.route(QStringLiteral("roles"), rolesRoute);
    ctx.route(QStringLiteral("employees"), employeesRoute);
    ctx.route(QStringLiteral("employees-crud"), employeesCrudRoute);
    ctx.route(QStringLiteral("employees-charts"), employeesChartsRoute);
    ctx.route(QStringLiteral("employees-report"), employeesReportRoute);
}
