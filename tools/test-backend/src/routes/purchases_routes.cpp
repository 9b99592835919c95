// Purchasing of the signed-in enterprise: suppliers, purchase orders and
// supplier invoices. Reads need "purchases.view" / "suppliers.view", writes
// "purchases.manage" / "suppliers.manage". An order's totals are always
// worked out from its lines, never taken from a request. Goods are received
// through the logistics receipts ("grn"), which move the shared stock once;
// a status change here moves no stock. Deleting a supplier deactivates it,
// so its orders and invoices keep their history.
#include "backend_context.h"
#include "money_rules.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "resource_engine.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

using Col = ResourceColumn;

// Columns the purchase order tables gain here (their tables belong to the logistics schema).
struct PurchasingAddedColumn {
    const char* table;
    const char* column;
    const char* declaration;
};
// The declarations go into ALTER TABLE ... ADD COLUMN on tables that may already hold rows. SQLite
// accepts a NOT NULL column there only with a non-null default, which is why amount_paid and
// tax_rate carry DEFAULT 0 while the others stay nullable. A new entry needs the same care.
const PurchasingAddedColumn kPurchasingColumns[] = {
    {"purchase_orders", "supplier_id", "INTEGER"},
    {"purchase_orders", "employee_id", "INTEGER"},
    {"purchase_orders", "expected_date", "TEXT"},
    {"purchase_orders", "received_date", "TEXT"},
    {"purchase_orders", "amount_paid", "REAL NOT NULL DEFAULT 0"},
    {"purchase_orders", "payment_status", "TEXT"},
    {"purchase_order_items", "tax_rate", "REAL NOT NULL DEFAULT 0"},
};

// Brings existing tables up to the column list by comparing it with what the database reports, so
// a repeated call finds everything present and alters nothing. It runs ahead of each purchasing
// request that goes through purchasingCaller, and before the demo data is loaded. False means that
// a table is missing or an ALTER failed; columns added before the failure are found on the next
// call.
bool purchasingColumnsReady(Database& db) {
    for (const PurchasingAddedColumn& c : kPurchasingColumns) {
        const QString table = QString::fromLatin1(c.table);
        const QStringList present = db.columnsOf(table);
        // A table without columns is one that does not exist yet. Altering it could not work, so
        // the caller is told the schema is not ready.
        if (present.isEmpty()) return false;
        if (present.contains(QString::fromLatin1(c.column))) continue;
        // Names come from the list above, never from a request.
        if (!db.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(table, QLatin1String(c.column), QLatin1String(c.declaration))))
            return false;
    }
    return true;
}

// Both texts use the server's local clock, not UTC. The year-first ISO form also makes plain text
// comparison follow date order, which the date filters of the order list depend on.
QString purchasingToday() { return QDate::currentDate().toString(Qt::ISODate); }
QString purchasingNow() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// Sends whole quantities as JSON integers and leaves fractions alone: 3.0 goes out as 3, 2.5 stays
// 2.5. The 1e-9 tolerance absorbs floating-point residue, so 2.9999999999 also becomes 3. The 1e15
// limit keeps the conversion well inside what qint64 and a double can both hold exactly.
QJsonValue purchasingQuantity(double v) {
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15) return qint64(std::llround(v));
    return v;
}

// An order tied to no shop (null, absent, zero or negative id) is visible to anyone in the
// enterprise with the right. One tied to a shop is visible when the caller's scope allows that
// shop.
bool purchasingShopVisible(TenantScope& scope, const QJsonValue& shopId) {
    return shopId.isNull() || shopId.isUndefined() || shopId.toInteger() <= 0 || scope.allowsShop(shopId.toInteger());
}

// A date of the form yyyy-MM-dd, or an empty text when none was sent; nullopt when unreadable.
std::optional<QString> purchasingDate(const QJsonValue& v) {
    // Keeping the first ten characters lets a full timestamp through: "2024-03-05T10:00" becomes
    // "2024-03-05". A well-formed but impossible date such as "2024-02-30" yields nullopt, which
    // callers can tell apart from the empty text of a date that was not sent.
    const QString t = wire::text(v).trimmed();
    if (t.isEmpty()) return QString();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) return std::nullopt;
    return d.toString(Qt::ISODate);
}

// ------------------------------------------------------------- purchase orders

const char* const kPurchaseSelect =
    "SELECT po.id, po.shop_id, po.order_number, po.supplier_id, po.supplier_name, po.status, po.order_date, "
    "po.expected_date, po.received_date, po.notes, po.created_at, po.employee_id, po.amount_paid, po.payment_status, "
    "s.name AS shop_name, sup.phone AS supplier_phone, "
    "TRIM(COALESCE(e.first_name, '') || ' ' || COALESCE(e.last_name, '')) AS employee_name, "
    "(SELECT COALESCE(SUM(i.quantity * i.unit_price), 0) FROM purchase_order_items i "
    " WHERE i.purchase_order_id = po.id AND i.enterprise_id = po.enterprise_id) AS subtotal, "
    "(SELECT COALESCE(SUM(i.quantity * i.unit_price * COALESCE(i.tax_rate, 0) / 100.0), 0) FROM purchase_order_items i "
    " WHERE i.purchase_order_id = po.id AND i.enterprise_id = po.enterprise_id) AS tax_total "
    "FROM purchase_orders po LEFT JOIN shops s ON s.id = po.shop_id AND s.enterprise_id = po.enterprise_id "
    "LEFT JOIN suppliers sup ON sup.id = po.supplier_id AND sup.enterprise_id = po.enterprise_id "
    "LEFT JOIN employees e ON e.id = po.employee_id AND e.enterprise_id = po.enterprise_id "
    "WHERE po.enterprise_id = {tenant}";

// Turns a row of kPurchaseSelect into the answer's form. The total is the sum of the already
// rounded subtotal and tax, so the three figures shown agree with each other: two units at 10 with
// 20 % tax give 20, 4 and 24. order_number is repeated as number, and both keys stay in the
// object.
QJsonObject purchaseShaped(const QJsonObject& row) {
    QJsonObject po = row;
    const double subtotal = pos::money(row.value("subtotal").toDouble());
    const double tax = pos::money(row.value("tax_total").toDouble());
    po.insert("number", row.value("order_number"));
    po.insert("subtotal", subtotal);
    po.insert("tax_total", tax);
    po.insert("discount_total", 0);
    po.insert("total", pos::money(subtotal + tax));
    po.insert("amount_paid", pos::money(row.value("amount_paid").toDouble()));
    // An order without a payment status leaves the key out instead of sending null.
    if (row.value("payment_status").isNull()) po.remove("payment_status");
    return po;
}

// The where text is appended straight after the select's own WHERE clause, so it must be empty or
// begin with " AND ", and binds must follow the order of its question marks. The shop check
// happens here, row by row after the query. A LIMIT in the SQL would therefore produce short
// pages; callers page over the returned list instead. Newest orders come first.
QList<QJsonObject> purchaseRows(TenantScope& scope, const QString& where, const QVariantList& binds) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : scope.rows(QString::fromLatin1(kPurchaseSelect) + where + QStringLiteral(" ORDER BY po.id DESC"), binds))
        if (purchasingShopVisible(scope, v.toObject().value("shop_id"))) out << purchaseShaped(v.toObject());
    return out;
}

// Going through purchaseRows applies the tenant and shop rules to a single order too. An order
// that does not exist and one in a shop the caller may not see both come back as nullopt, so both
// are answered as not found.
std::optional<QJsonObject> visiblePurchase(TenantScope& scope, qint64 id) {
    const QList<QJsonObject> found = purchaseRows(scope, QStringLiteral(" AND po.id = ?"), {id});
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

// Reads the lines by order id within the enterprise but does not look at the order's shop. Call
// visiblePurchase first, as purchasesReadRoute does. The LEFT JOIN keeps a line whose product row
// is gone; its name and sku are then null.
QJsonArray purchaseItems(TenantScope& scope, qint64 id) {
    QJsonArray out;
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT i.id, i.product_id, p.name AS product_name, p.sku, i.quantity, "
                                                         "i.received_quantity, i.unit_price, i.tax_rate FROM purchase_order_items i "
                                                         "LEFT JOIN products p ON p.id = i.product_id AND p.enterprise_id = i.enterprise_id "
                                                         "WHERE i.enterprise_id = {tenant} AND i.purchase_order_id = ? ORDER BY i.id"),
                                          {id})) {
        QJsonObject l = v.toObject();
        const double q = l.value("quantity").toDouble(), cost = l.value("unit_price").toDouble();
        const double rate = l.value("tax_rate").toDouble();
        l.insert("quantity", purchasingQuantity(q));
        // The received quantity is sent under two keys with the same value, and unit_price is
        // likewise repeated as unit_cost. Change both of a pair together.
        l.insert("quantity_received", purchasingQuantity(l.value("received_quantity").toDouble()));
        l.insert("received_quantity", purchasingQuantity(l.value("received_quantity").toDouble()));
        l.insert("unit_cost", cost);
        // A line's total includes its tax: 3 units at 10 with 20 % come to 36. Each line is
        // rounded by itself, whereas the order's total is built from sums rounded once over all
        // lines, so the two can differ slightly.
        l.insert("total", pos::money(q * cost * (1 + rate / 100.0)));
        out.append(l);
    }
    return out;
}

// Offers the active shops of the enterprise that the caller is also allowed to use. createPurchase
// checks ownership and access again, since a request can name a shop that was not on this list.
QJsonArray purchasingShops(TenantScope& scope) {
    QJsonArray out;
    const QList<qint64> allowed = scope.allowedShops();
    for (const QJsonValue& v : scope.select(QStringLiteral("shops"), QStringLiteral("is_active = 1"), {}, QStringLiteral("id, name, code"),
                                            QStringLiteral("ORDER BY id")))
        if (allowed.contains(v.toObject().value("id").toInteger())) out.append(v);
    return out;
}

// Feeds the choices of the order form and its filters. Deactivated suppliers are left out, in line
// with createPurchase, which refuses them; employees are listed without a condition.
QJsonObject purchasesMeta(TenantScope& scope) {
    return {{"suppliers", scope.select(QStringLiteral("suppliers"), QStringLiteral("is_active = 1"), {},
                                       QStringLiteral("id, name, email, phone"), QStringLiteral("ORDER BY name COLLATE NOCASE"))},
            {"shops", purchasingShops(scope)},
            {"employees", scope.select(QStringLiteral("employees"), {}, {}, QStringLiteral("id, first_name, last_name, email"),
                                       QStringLiteral("ORDER BY first_name, last_name"))}};
}

// Pairs the identified caller with a tenant scope built from that same identity, so a handler can
// stamp the author on a row and query the enterprise's data without working out either again.
struct PurchasingCall {
    Identity who;
    TenantScope scope;
};

// Common entrance of the handlers here. It checks the right first, then the JSON body, then the
// columns, and builds the scope last. On nullopt the answer to send is in *failure, and the caller
// returns it at once. The body check covers each method except GET, DELETE included, so the
// handlers can read req.json() afterwards.
std::optional<PurchasingCall> purchasingCaller(BackendContext& ctx, const ApiRequest& req, ApiReply* failure, const QString& right) {
    auto who = ctx.requireEmployee(req, failure, right);
    if (!who) return std::nullopt;
    if (req.method != "GET" && !req.bodyIsValidJson()) {
        *failure = replies::badJson();
        return std::nullopt;
    }
    // This has to precede the first query: kPurchaseSelect names supplier_id, employee_id and
    // other added columns, and would fail on a table that lacks them.
    if (!purchasingColumnsReady(ctx.db)) {
        *failure = ApiReply::fail(500, QStringLiteral("Base indisponible"));
        return std::nullopt;
    }
    return PurchasingCall{*who, TenantScope(ctx.db, *who)};
}

// Answers one order with its lines when "id" is given, otherwise a filtered, paged list with
// statistics. Text and date filters become SQL conditions; the amount limits and the paging are
// applied to the shaped rows afterwards.
ApiReply purchasesReadRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = purchasingCaller(ctx, req, &failure, QStringLiteral("purchases.view"));
    if (!call) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope& scope = call->scope;
    const QString currency = pos::currencySymbol(ctx, scope.enterpriseId());
    if (req.hasQuery(QStringLiteral("id"))) {
        const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
        // The visibility check guards the purchaseItems call two lines below, which does not
        // repeat it.
        const auto po = visiblePurchase(scope, id);
        if (!po) return replies::notFound(QStringLiteral("Commande introuvable"));
        return ApiReply::ok({{"purchase", *po}, {"items", purchaseItems(scope, id)}, {"currency_symbol", currency}});
    }
    QString where;
    QVariantList binds;
    // Adds a condition and its value in one step, so that question marks and binds stay in the
    // same order. The search below needs two values for one condition and keeps that order by
    // hand.
    const auto add = [&](const QString& condition, const QVariant& bind) {
        where += condition;
        binds << bind;
    };
    // "all" and an empty text both mean no filter. Any other text must match the stored status
    // exactly, so an unknown one gives an empty list and not an error.
    if (const QString status = req.queryValue(QStringLiteral("status")).trimmed(); !status.isEmpty() && status != u"all")
        add(QStringLiteral(" AND po.status = ?"), status);
    if (const QString q = req.queryValue(QStringLiteral("q")).trimmed(); !q.isEmpty()) {
        where += QStringLiteral(" AND (po.order_number LIKE ? ESCAPE '\\' OR po.supplier_name LIKE ? ESCAPE '\\')");
        binds << resourceLikePattern(q) << resourceLikePattern(q);
    }
    for (const auto& [param, column] : {std::pair{"supplier_id", "po.supplier_id"}, std::pair{"shop_id", "po.shop_id"},
                                        std::pair{"employee_id", "po.employee_id"}})
        if (const qint64 v = wire::integer(QJsonValue(req.queryValue(QString::fromLatin1(param)))); v > 0)
            add(QStringLiteral(" AND %1 = ?").arg(QLatin1String(column)), v);
    // Here a date that cannot be read drops the filter instead of refusing the request. The substr
    // cuts off any time part, which makes both ends inclusive: an order dated "2024-03-05T18:00"
    // is still found with date_to 2024-03-05.
    if (const auto from = purchasingDate(req.queryValue(QStringLiteral("date_from"))); from && !from->isEmpty())
        add(QStringLiteral(" AND substr(po.order_date, 1, 10) >= ?"), *from);
    if (const auto to = purchasingDate(req.queryValue(QStringLiteral("date_to"))); to && !to->isEmpty())
        add(QStringLiteral(" AND substr(po.order_date, 1, 10) <= ?"), *to);
    // A decimal comma is accepted: "12,5" is read as 12.5. An empty or unreadable text leaves its
    // ok flag false, and the matching limit is then skipped.
    const QString minText = req.queryValue(QStringLiteral("min_total")).trimmed().replace(u',', u'.');
    const QString maxText = req.queryValue(QStringLiteral("max_total")).trimmed().replace(u',', u'.');
    bool minOk = false, maxOk = false;
    const double minTotal = minText.toDouble(&minOk), maxTotal = maxText.toDouble(&maxOk);
    QList<QJsonObject> all;
    // The limits compare with the rounded total including tax, which exists only once
    // purchaseShaped has run. That is why they are tested here and not added to the SQL.
    for (const QJsonObject& po : purchaseRows(scope, where, binds)) {
        const double total = po.value("total").toDouble();
        if (minOk && total < minTotal) continue;
        if (maxOk && total > maxTotal) continue;
        all << po;
    }
    const qint64 page = qMax<qint64>(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("page"))), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("per_page"))), 20), 100);
    QJsonArray rows;
    // With 45 orders and 20 per page, page 3 runs from index 40 up to 45 and returns five rows. A
    // page past the end starts beyond the upper limit, so the loop adds nothing and the list is
    // empty.
    for (qint64 i = (page - 1) * perPage; i < qMin<qint64>(all.size(), page * perPage); ++i) rows.append(all.at(i));
    // The counters and sums cover the whole filtered list, not just the page shown. The known
    // statuses are seeded with 0 so the answer carries them even when no order has them; a
    // different stored status adds a key of its own.
    QJsonObject stats{{"total_count", qint64(all.size())}, {"draft", 0}, {"sent", 0}, {"partial", 0}, {"received", 0}, {"cancelled", 0}};
    double sum = 0;
    for (const QJsonObject& po : all) {
        const QString status = po.value("status").toString();
        stats.insert(status, stats.value(status).toInteger() + 1);
        // Orders of every status count towards the sum and the average, cancelled ones included,
        // unless the status filter has removed them.
        sum += po.value("total").toDouble();
    }
    stats.insert("total_amount", pos::money(sum));
    stats.insert("avg_amount", all.isEmpty() ? 0.0 : pos::money(sum / double(all.size())));
    // total_pages rounds up: 45 orders at 20 per page give (45 + 19) / 20 = 3. An empty list would
    // give 0 and is raised to 1, so the reader has a first page.
    QJsonObject data{{"purchases", rows},
                     {"currency_symbol", currency},
                     {"stats", stats},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", qint64(all.size())},
                                                {"total_pages", qMax<qint64>(1, (qint64(all.size()) + perPage - 1) / perPage)}}}};
    if (req.queryValue(QStringLiteral("meta")) == u"1") data.insert("meta", purchasesMeta(scope));
    return ApiReply::ok(data);
}

// The next free "CF-<year>-<0001>" of the enterprise.
QString purchaseNumber(TenantScope& scope) {
    // The count is just a starting guess. With seven orders the first try ends in 0008, and the
    // loop moves on while a number is taken. Orders of all years are counted, so the sequence does
    // not restart in January. From 10000 on the number simply grows past four digits. Call it
    // inside the transaction that inserts the order.
    qint64 n = scope.count(QStringLiteral("purchase_orders")) + 1;
    for (;; ++n) {
        const QString number = QStringLiteral("CF-%1-%2").arg(QDate::currentDate().year()).arg(n, 4, 10, QLatin1Char('0'));
        if (scope.count(QStringLiteral("purchase_orders"), QStringLiteral("order_number = ?"), {number}) == 0) return number;
    }
}

// Checks the whole request before the write transaction opens, and stops at the first refusal. The
// order starts as a draft, with the supplier's name, the lines and the number stored together or
// not at all.
ApiReply createPurchase(PurchasingCall& call, const QJsonObject& body) {
    TenantScope& scope = call.scope;
    const qint64 supplierId = wire::integer(body.value("supplier_id"));
    // The lookup is limited to the caller's enterprise, so another enterprise's supplier id gets
    // the same refusal as a missing one.
    const auto supplier = supplierId > 0 ? scope.find(QStringLiteral("suppliers"), supplierId, QStringLiteral("id, name, is_active"))
                                         : std::nullopt;
    if (!supplier) return replies::invalid(QStringLiteral("Choisissez un fournisseur"));
    if (supplier->value("is_active").toInteger() != 1) return replies::invalid(QStringLiteral("Ce fournisseur est désactivé"));
    // Stays an invalid QVariant when no shop is chosen (absent, null, zero or negative), which
    // leaves the order tied to no shop. A positive id must belong to the enterprise and be open to
    // the caller.
    QVariant shop;
    if (body.contains("shop_id") && !body.value("shop_id").isNull()) {
        const qint64 shopId = wire::integer(body.value("shop_id"));
        if (shopId > 0) {
            if (!scope.owns(QStringLiteral("shops"), shopId) || !scope.allowsShop(shopId))
                return replies::invalid(QStringLiteral("Boutique inconnue"));
            shop = shopId;
        }
    }
    money::Check check;
    const auto orderDay = check.date(body.value("order_date"), QStringLiteral("order_date"), false);
    const auto expectedDay = check.date(body.value("expected_date"), QStringLiteral("expected_date"), false);
    if (!check.ok()) return check.refusal();
    // Without an order date the comparison uses today, because today is also what gets stored
    // below. An expected date of yesterday is therefore refused even when the order date was left
    // out.
    if (!check.notBefore(*expectedDay, orderDay->isValid() ? *orderDay : QDate::currentDate(), QStringLiteral("expected_date"),
                         QStringLiteral("La réception prévue ne peut pas précéder la commande")))
        return check.refusal();
    const auto orderDate = std::optional<QString>(orderDay->isValid() ? orderDay->toString(Qt::ISODate) : QString());
    const auto expected = std::optional<QString>(expectedDay->isValid() ? expectedDay->toString(Qt::ISODate) : QString());
    // A missing value or one that is not an array becomes an empty array, so it is refused by the
    // same test as an empty order.
    const QJsonArray items = body.value("items").toArray();
    if (items.isEmpty()) return replies::invalid(QStringLiteral("Ajoutez au moins un produit"));
    QList<QVariantMap> lines;
    // A product may appear on one line only; a repeat is refused rather than merged, because two
    // lines could carry different costs or tax rates.
    QSet<qint64> seen;
    for (const QJsonValue& v : items) {
        const QJsonObject l = v.toObject();
        const qint64 product = wire::integer(l.value("product_id"));
        if (product <= 0 || !scope.owns(QStringLiteral("products"), product)) return replies::invalid(QStringLiteral("Produit inconnu"));
        if (seen.contains(product)) return replies::invalid(QStringLiteral("Produit en double dans la commande"));
        seen.insert(product);
        const auto quantity = check.quantity(l.value("quantity"), QStringLiteral("items.quantity"), 0.0);
        const auto cost = check.price(l.value("unit_cost"), QStringLiteral("items.unit_cost"), 0.0);
        // Must come before *quantity and *cost are read: after a failed check they may hold no
        // value.
        if (!check.ok()) return check.refusal();
        // A missing rate counts as 0. The rate is a percentage from 0 to 100, so 20 means 20 %,
        // matching the division by 100 in the totals.
        const auto rate = wire::checkedNumber(l.value("tax_rate"), 0);
        if (*quantity <= 0) return money::refuse(QStringLiteral("items.quantity"), QStringLiteral("Quantité invalide"));
        if (!rate || *rate < 0 || *rate > 100) return replies::invalid(QStringLiteral("Taux de TVA invalide"));
        lines << QVariantMap{{"product_id", product}, {"quantity", *quantity}, {"unit_price", *cost}, {"tax_rate", *rate},
                             {"received_quantity", 0}};
    }
    const QString notes = wire::text(body.value("notes")).trimmed().left(2000);
    // From here on, each early return leaves the transaction uncommitted and its inserts undone,
    // so a failed line does not leave an order without its lines. The number is picked inside as
    // well, so that the check for a free number and its use belong to one unit of work.
    WriteTransaction write(scope.database());
    const QString number = purchaseNumber(scope);
    // The supplier's name is copied beside the id, so a later renaming does not alter past orders;
    // the list's search also reads this copy. The author is the signed-in caller and is not taken
    // from the request.
    const qint64 id = scope.insert(QStringLiteral("purchase_orders"),
                                   {{"shop_id", shop},
                                    {"order_number", number},
                                    {"supplier_id", supplierId},
                                    {"supplier_name", supplier->value("name").toString()},
                                    {"status", "draft"},
                                    {"order_date", orderDate->isEmpty() ? purchasingToday() : *orderDate},
                                    {"expected_date", expected->isEmpty() ? QVariant() : QVariant(*expected)},
                                    {"notes", notes.isEmpty() ? QVariant() : QVariant(notes)},
                                    {"employee_id", call.who.userId},
                                    {"created_at", purchasingNow()}});
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
    // Each line is copied here because the order id, unknown while the lines were being checked,
    // has to be added to it.
    for (QVariantMap l : lines) {
        l.insert("purchase_order_id", id);
        if (scope.insert(QStringLiteral("purchase_order_items"), l) <= 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
    }
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Création impossible"));
    return ApiReply::ok({{"id", id}, {"number", number}, {"order_number", number}}, QStringLiteral("Commande créée"));
}

// Moves an order forward: draft to sent, then sent or partial to partial or received. Cancelling
// is not among the moves and has its own method. The visibility check comes first, since the
// UPDATE itself looks at the enterprise but not at the shop.
ApiReply changePurchaseStatus(PurchasingCall& call, const QJsonObject& body) {
    TenantScope& scope = call.scope;
    const qint64 id = wire::integer(body.value("id"));
    const auto po = visiblePurchase(scope, id);
    if (!po) return replies::notFound(QStringLiteral("Commande introuvable"));
    const QString to = wire::text(body.value("status"));
    // Which statuses each move may start from; a status change moves no stock.
    QStringList from;
    // "partial" may follow "partial", so a further partial delivery can be recorded. A draft
    // cannot jump straight to received; it has to be sent first.
    if (to == u"sent") from = {QStringLiteral("draft")};
    else if (to == u"partial" || to == u"received") from = {QStringLiteral("sent"), QStringLiteral("partial")};
    else return replies::invalid(QStringLiteral("Statut invalide"));
    const QString received = to == u"received" ? purchasingToday() : QString();
    // The allowed starting statuses are part of the UPDATE, so a status changed by another request
    // since the read above makes it touch no row. The statement has two status slots: for "sent"
    // both receive "draft", for the others "sent" and "partial". COALESCE keeps the stored
    // reception date unless the new status is "received", which sets today.
    const qint64 changed = scope.change(QStringLiteral("UPDATE purchase_orders SET status = ?, received_date = COALESCE(?, received_date) "
                                                       "WHERE enterprise_id = {tenant} AND id = ? AND status IN (?, ?)"),
                                        {to, received.isEmpty() ? QVariant() : QVariant(received), id, from.value(0), from.value(from.size() - 1)});
    // No row changed means the starting status did not fit. The message quotes the status read at
    // the beginning of the call.
    if (changed != 1) return ApiReply::fail(409, QStringLiteral("Ce changement de statut n'est pas possible depuis « %1 »").arg(po->value("status").toString()));
    return ApiReply::ok({{"id", id}, {"status", to}}, QStringLiteral("Statut mis à jour"));
}

// Serves both the DELETE method and the "cancel" action. The order and its lines stay in the
// tables; only the status changes.
ApiReply cancelPurchase(PurchasingCall& call, qint64 id) {
    TenantScope& scope = call.scope;
    if (!visiblePurchase(scope, id)) return replies::notFound(QStringLiteral("Commande introuvable"));
    // Draft, sent and partial orders can be cancelled. A received one cannot, and cancelling twice
    // gives a 409 the second time because the row no longer meets the condition.
    const qint64 changed = scope.change(QStringLiteral("UPDATE purchase_orders SET status = 'cancelled' WHERE enterprise_id = {tenant} "
                                                       "AND id = ? AND status NOT IN ('received', 'cancelled')"),
                                        {id});
    if (changed != 1) return ApiReply::fail(409, QStringLiteral("Cette commande ne peut plus être annulée"));
    return ApiReply::ok({{"id", id}, {"status", "cancelled"}}, QStringLiteral("Commande annulée"));
}

// Writes need the manage right. A GET is held to the view right and then still refused, as this
// route answers DELETE and POST; the reading is done by purchasesReadRoute.
ApiReply purchasesCrudRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = purchasingCaller(ctx, req, &failure, req.method == "GET" ? QStringLiteral("purchases.view") : QStringLiteral("purchases.manage"));
    if (!call) return failure;
    if (req.method == "DELETE") {
        // An id in the query string wins over one in the body.
        const qint64 id = req.hasQuery(QStringLiteral("id")) ? wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))))
                                                             : wire::integer(req.json().value("id"));
        return cancelPurchase(*call, id);
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"create") return createPurchase(*call, body);
    if (action == u"status") return changePurchaseStatus(*call, body);
    if (action == u"cancel") return cancelPurchase(*call, wire::integer(body.value("id")));
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ------------------------------------------------------------------ suppliers

// What a supplier has bought from it: orders that were not cancelled.
const char* const kSupplierTotals =
    "(SELECT COALESCE(SUM(i.quantity * i.unit_price * (1 + COALESCE(i.tax_rate, 0) / 100.0)), 0) FROM purchase_order_items i "
    " JOIN purchase_orders po ON po.id = i.purchase_order_id AND po.enterprise_id = i.enterprise_id "
    " WHERE po.supplier_id = t.id AND po.enterprise_id = t.enterprise_id AND po.status <> 'cancelled') AS purchases_total, "
    "(SELECT COUNT(*) FROM purchase_orders po WHERE po.supplier_id = t.id AND po.enterprise_id = t.enterprise_id "
    " AND po.status <> 'cancelled') AS purchases_count";

// Works on its own copy of the row. contact_person repeats contact_name under a second key, and
// the purchases sum is rounded here, once, after the SQL has added it up.
QJsonObject supplierShaped(QJsonObject s) {
    s.insert("purchases_total", pos::money(s.value("purchases_total").toDouble()));
    s.insert("contact_person", s.value("contact_name"));
    return s;
}

// Describes suppliers to the resource engine: columns, limits, search, rights and messages.
// suppliersCrudRoute wraps the engine for deletion and for updates of inactive suppliers;
// suppliersReadRoute does its own reading and does not use this description.
ResourceSpec suppliersResource() {
    ResourceSpec s;
    s.file = QStringLiteral("suppliers-crud");
    s.table = QStringLiteral("suppliers");
    s.viewRight = QStringLiteral("suppliers.view");
    s.manageRight = QStringLiteral("suppliers.manage");
    s.columns = {Col::text("name", 200).isRequired().labelled("nom"),
                 Col::text("code", 50),
                 Col::text("contact_name", 100),
                 Col::text("phone", 40),
                 Col::text("email", 120),
                 Col::text("address", 255),
                 Col::text("city", 100),
                 Col::text("postal_code", 20),
                 Col::text("tax_number", 50),
                 Col::integer("payment_terms").within(0, 3650).defaultsTo("30"),
                 Col::text("notes", 2000),
                 Col::integer("country_id"),
                 Col::integer("currency_id"),
                 Col::flag("is_active", true)};
    s.search = {QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("email"), QStringLiteral("phone")};
    s.sorts = {{"name", "t.name COLLATE NOCASE, t.id"}};
    // Deactivated suppliers keep their rows (and their orders); suppliers.php still lists them.
    s.softDelete = QStringLiteral("is_active");
    s.validate = [](ResourceContext& rc, const QJsonObject&, std::optional<qint64>, QVariantMap& values) -> QString {
        // Reference tables shared by every enterprise: the id must exist.
        for (const auto& [column, table] : {std::pair{"country_id", "countries"}, std::pair{"currency_id", "currencies"}}) {
            // A value that is absent or null is left as it is, so an update that does not mention
            // the column does not touch it.
            const QVariant v = values.value(QString::fromLatin1(column));
            if (!v.isValid() || v.isNull()) continue;
            // Zero or a negative id stands for no choice and is stored as NULL, so it does not
            // reach the existence test below, which would refuse it.
            if (v.toLongLong() <= 0) {
                values.insert(QString::fromLatin1(column), QVariant());
                continue;
            }
            // The table name comes from the fixed pairs above; just the id is bound. The query
            // goes to the database directly and not through the tenant scope, because these tables
            // are common to all enterprises.
            if (rc.ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(table)), {v}).toLongLong() == 0)
                return QStringLiteral("Valeur invalide pour « %1 »").arg(QLatin1String(column));
        }
        if (values.contains("payment_terms") && values.value("payment_terms").toLongLong() < 0)
            return QStringLiteral("Délai de paiement invalide");
        return {};
    };
    s.texts = {"Fournisseur introuvable", "Fournisseur créé", "Fournisseur mis à jour", "Fournisseur désactivé",
               "Suppression impossible", "Un fournisseur porte déjà ce nom"};
    return s;
}

// Gives one of three answers, tested in this order: the form's countries and currencies, one
// supplier with its recent orders, or the filtered list with statistics.
ApiReply suppliersReadRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    auto call = purchasingCaller(ctx, req, &failure, QStringLiteral("suppliers.view"));
    if (!call) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope& scope = call->scope;
    const QString currency = pos::currencySymbol(ctx, scope.enterpriseId());
    // The form's options; a list request (it names its page) is answered as a list.
    if (req.queryValue(QStringLiteral("meta")) == u"1" && !req.hasQuery(QStringLiteral("page")))
        return ApiReply::okWith({{"meta", QJsonObject{{"countries", ctx.db.rows(QStringLiteral("SELECT id, name, code FROM countries ORDER BY name"))},
                                                      {"currencies", ctx.db.rows(QStringLiteral("SELECT id, code, symbol, name FROM currencies ORDER BY code"))}}}});
    // The alias t is required: the subqueries in kSupplierTotals refer to t.id and
    // t.enterprise_id, and the conditions appended below use it too.
    const QString select = QStringLiteral("SELECT t.*, ") + QString::fromLatin1(kSupplierTotals) +
                           QStringLiteral(" FROM suppliers t WHERE t.enterprise_id = {tenant}");
    if (req.hasQuery(QStringLiteral("id"))) {
        const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
        const auto row = scope.row(select + QStringLiteral(" AND t.id = ?"), {id});
        if (!row) return replies::notFound(QStringLiteral("Fournisseur introuvable"));
        QJsonArray purchases;
        double total = 0;
        qint64 count = 0;
        // The loop runs to the end even once ten orders are listed, since count and total need the
        // rest. purchaseRows leaves out orders of shops the caller may not see, so purchase_stats
        // can be lower than the supplier's purchases_total, which SQL adds up for the whole
        // enterprise.
        for (const QJsonObject& po : purchaseRows(scope, QStringLiteral(" AND po.supplier_id = ?"), {id})) {
            if (po.value("status").toString() != u"cancelled") {
                total += po.value("total").toDouble();
                ++count;
            }
            // The rows arrive newest first, so these are the ten latest orders. Cancelled ones are
            // listed too, although they are not counted above.
            if (purchases.size() < 10)
                purchases.append(QJsonObject{{"id", po.value("id")}, {"number", po.value("number")}, {"status", po.value("status")},
                                             {"purchased_at", po.value("order_date")}, {"total", po.value("total")}});
        }
        return ApiReply::ok({{"supplier", supplierShaped(*row)},
                             {"purchases", purchases},
                             {"purchase_stats", QJsonObject{{"count", count}, {"total", pos::money(total)}}},
                             {"currency_symbol", currency}});
    }
    QString where;
    QVariantList binds;
    if (const QString q = req.queryValue(QStringLiteral("q")).trimmed(); !q.isEmpty()) {
        where += QStringLiteral(" AND (t.name LIKE ? ESCAPE '\\' OR t.code LIKE ? ESCAPE '\\' OR t.email LIKE ? ESCAPE '\\' "
                                "OR t.phone LIKE ? ESCAPE '\\')");
        // One value for each of the four LIKE conditions.
        for (int i = 0; i < 4; ++i) binds << resourceLikePattern(q);
    }
    const QString status = req.queryValue(QStringLiteral("status"));
    // Any other value, "all" or empty for instance, shows active and inactive suppliers alike.
    if (status == u"active") where += QStringLiteral(" AND t.is_active = 1");
    else if (status == u"inactive") where += QStringLiteral(" AND t.is_active = 0");
    // A text made of blanks counts as missing, the same as NULL. "1" asks for suppliers that have
    // the value, "0" for those without, and anything else leaves the filter off.
    for (const auto& [param, column] : {std::pair{"has_email", "t.email"}, std::pair{"has_phone", "t.phone"}}) {
        const QString v = req.queryValue(QString::fromLatin1(param));
        if (v == u"1") where += QStringLiteral(" AND TRIM(COALESCE(%1, '')) <> ''").arg(QLatin1String(column));
        else if (v == u"0") where += QStringLiteral(" AND TRIM(COALESCE(%1, '')) = ''").arg(QLatin1String(column));
    }
    const QJsonArray all = scope.rows(select + where + QStringLiteral(" ORDER BY t.name COLLATE NOCASE, t.id"), binds);
    const qint64 page = qMax<qint64>(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("page"))), 1));
    const qint64 perPage = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("per_page"))), 20), 200);
    QJsonArray rows;
    // Just the suppliers of the requested page are shaped. The statistics below read the raw rows
    // of the whole filtered list, so they do not change from page to page.
    for (qint64 i = (page - 1) * perPage; i < qMin<qint64>(all.size(), page * perPage); ++i) rows.append(supplierShaped(all.at(i).toObject()));
    qint64 active = 0, withContact = 0;
    double purchases = 0;
    for (const QJsonValue& v : all) {
        const QJsonObject s = v.toObject();
        if (s.value("is_active").toInteger() == 1) ++active;
        if (!s.value("contact_name").toString().trimmed().isEmpty()) ++withContact;
        purchases += s.value("purchases_total").toDouble();
    }
    return ApiReply::ok({{"suppliers", rows},
                         {"currency_symbol", currency},
                         {"stats", QJsonObject{{"total", qint64(all.size())}, {"active", active}, {"with_contact", withContact},
                                               {"total_purchases", pos::money(purchases)}}},
                         {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", qint64(all.size())},
                                                    {"total_pages", qMax<qint64>(1, (qint64(all.size()) + perPage - 1) / perPage)}}}});
}

// The form posts {"action": "create"|"update", ...}; a DELETE deactivates. For
// the resource engine an inactive supplier is a removed one, so an update of
// one (its reactivation, say) runs with the row shown for that one write.
ApiReply suppliersCrudRoute(const ResourceSpec& declared, BackendContext& ctx, const ApiRequest& req) {
    // Deletion is handled here and not passed to the engine. The UPDATE requires is_active = 1, so
    // deleting an inactive supplier again is answered as not found, the same as an unknown id.
    if (req.method == "DELETE") {
        ApiReply failure;
        auto call = purchasingCaller(ctx, req, &failure, QStringLiteral("suppliers.manage"));
        if (!call) return failure;
        const qint64 id = req.hasQuery(QStringLiteral("id")) ? wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))))
                                                             : wire::integer(req.json().value("id"));
        if (call->scope.change(QStringLiteral("UPDATE suppliers SET is_active = 0 WHERE enterprise_id = {tenant} AND id = ? AND is_active = 1"),
                               {id}) != 1)
            return replies::notFound(QStringLiteral("Fournisseur introuvable"));
        return ApiReply::ok({{"id", id}, {"is_active", 0}}, QStringLiteral("Fournisseur désactivé"));
    }
    // The body is tested for valid JSON before it is read. A create, or anything else that is not
    // an update, goes to the engine unchanged.
    const bool postedUpdate = req.method == "POST" && req.bodyIsValidJson() && wire::text(req.json().value("action")) == u"update";
    if (!postedUpdate && req.method != "PUT") return handleResource(declared, ctx, req);
    // The request is constant, so the switch to PUT is made on a copy. A posted update and a real
    // PUT then take the same path.
    ApiRequest update = req;
    update.method = "PUT";
    const qint64 id = req.hasQuery(QStringLiteral("id")) ? wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))))
                                                         : wire::integer(req.json().value("id"));
    const auto who = ctx.sessions.identify(req);
    // When the caller is unknown, lacks the right or gives no usable id, nothing has been written
    // yet, and the engine produces the refusal. The special treatment below is therefore reached
    // only by a caller who may manage suppliers.
    if (!who || !who->isEmployee() || !who->can(declared.manageRight) || id <= 0) return handleResource(declared, ctx, update);
    TenantScope scope(ctx.db, *who);
    const auto row = scope.find(QStringLiteral("suppliers"), id, QStringLiteral("id, is_active"));
    // An active or missing supplier needs no special treatment; the engine updates the one and
    // answers for the other.
    if (!row || row->value("is_active").toInteger() == 1) return handleResource(declared, ctx, update);
    // Showing the row, updating it and hiding it again must succeed or fail together. Without the
    // transaction, a refused update would leave a deactivated supplier active.
    WriteTransaction write(ctx.db);
    scope.update(QStringLiteral("suppliers"), id, {{"is_active", 1}});
    ApiReply reply = handleResource(declared, ctx, update);
    if (reply.status != 200) return reply; // rolled back
    // A request that says nothing about is_active gets the row back as it was: correcting the
    // phone of an inactive supplier goes 0, 1, phone stored, 0. If the request does contain
    // is_active, the value the engine stored is kept, which is how a supplier is reactivated.
    if (!req.json().contains("is_active")) scope.update(QStringLiteral("suppliers"), id, {{"is_active", 0}});
    write.commit();
    return reply;
}

// ---------------------------------------------------------- supplier invoices

// The stored "draft" stays; otherwise what was paid and the due date decide.
const char* const kSupplierInvoiceStatusSql =
    "(CASE WHEN t.status = 'draft' THEN 'draft' WHEN t.amount_paid >= t.total - 0.005 AND t.total > 0 THEN 'paid' "
    "WHEN t.amount_paid > 0 THEN 'partial' WHEN t.due_date IS NOT NULL AND t.due_date < date('now', 'localtime') THEN 'overdue' "
    "ELSE 'pending' END)";

// Turns the status worked out by kSupplierInvoiceStatusSql into its displayed text. "pending" has
// no test of its own and falls to the last line, as would an unknown value.
QString supplierInvoiceStatusLabel(const QString& status) {
    if (status == u"paid") return QStringLiteral("Payée");
    if (status == u"partial") return QStringLiteral("Partiel");
    if (status == u"overdue") return QStringLiteral("En retard");
    if (status == u"draft") return QStringLiteral("Brouillon");
    return QStringLiteral("En attente");
}

// Describes supplier invoices to the resource engine. The read-only total is written by the
// validate step, and the status shown is worked out when the row is read, so it follows payments
// and the passing of the due date without an update.
ResourceSpec supplierInvoicesResource() {
    ResourceSpec s;
    s.file = QStringLiteral("supplier-invoices");
    s.table = QStringLiteral("supplier_invoices");
    s.viewRight = QStringLiteral("suppliers.view");
    s.alsoViewRights = {QStringLiteral("accounting.view")};
    // Recording a supplier's debt is a supplier manager's write, refused to anyone else.
    s.manageRight = QStringLiteral("suppliers.manage");
    s.columns = {Col::reference("supplier_id", "suppliers").isRequired().labelled("fournisseur"),
                 Col::text("invoice_number", 60).isRequired().labelled("n° facture"),
                 Col::date("invoice_date").isRequired().labelled("date facture"),
                 Col::date("due_date").labelled("échéance"),
                 Col::number("amount").isRequired().labelled("montant HT"),
                 Col::number("tax_amount").defaultsTo("0").labelled("taxe"),
                 Col::number("total").defaultsTo("0").isReadOnly(),
                 // Lowered by the supplier payments; the balance is total less this.
                 Col::number("amount_paid").defaultsTo("0").isReadOnly(),
                 Col::text("status", 20).defaultsTo("'pending'").isReadOnly(),
                 Col::text("notes", 2000)};
    // The order of the tests decides the status. With a total of 120, a payment of 119.996 is
    // "paid", as the limit is 119.995. A payment of 50 is "partial" even past the due date,
    // because that test comes before "overdue". The status filter below uses the same expression,
    // so it selects what the list displays.
    s.computed = {{"supplier_name", "(SELECT sup.name FROM suppliers sup WHERE sup.id = t.supplier_id AND sup.enterprise_id = t.enterprise_id)"},
                  {"computed_status", kSupplierInvoiceStatusSql}};
    // "q" matches the invoice number or the supplier's name.
    s.filters = {ResourceFilter{QStringLiteral("q"), false,
                                [](const QString& value, const ResourceListQuery&, QVariantList& binds) -> QString {
                                    // Returning before anything is bound matters: an empty
                                    // condition has no question marks, and values bound for it
                                    // would shift those of the other filters.
                                    if (value.trimmed().isEmpty()) return {};
                                    // Bound twice, once for the invoice number and once for the
                                    // supplier's name.
                                    binds << resourceLikePattern(value.trimmed()) << resourceLikePattern(value.trimmed());
                                    return QStringLiteral("(t.invoice_number LIKE ? ESCAPE '\\' OR t.supplier_id IN (SELECT sup.id FROM "
                                                          "suppliers sup WHERE sup.enterprise_id = t.enterprise_id AND sup.name LIKE ? "
                                                          "ESCAPE '\\'))");
                                }},
                 ResourceFilter::choice("status", {{"draft", QStringLiteral("%1 = 'draft'").arg(QLatin1String(kSupplierInvoiceStatusSql))},
                                                   {"pending", QStringLiteral("%1 = 'pending'").arg(QLatin1String(kSupplierInvoiceStatusSql))},
                                                   {"partial", QStringLiteral("%1 = 'partial'").arg(QLatin1String(kSupplierInvoiceStatusSql))},
                                                   {"paid", QStringLiteral("%1 = 'paid'").arg(QLatin1String(kSupplierInvoiceStatusSql))},
                                                   {"overdue", QStringLiteral("%1 = 'overdue'").arg(QLatin1String(kSupplierInvoiceStatusSql))}}),
                 ResourceFilter::equalsId(QStringLiteral("supplier_id"), QStringLiteral("t.supplier_id"))};
    s.sorts = {{"date_desc", "t.invoice_date DESC, t.id DESC"}, {"due", "t.due_date, t.id"}};
    s.present = [](ResourceContext&, QJsonObject row) {
        const double total = pos::money(row.value("total").toDouble());
        const double paid = pos::money(row.value("amount_paid").toDouble());
        const QString status = row.value("computed_status").toString();
        // The stored status, which may be out of date, is replaced by the computed one, and the
        // helper column does not reach the answer.
        row.remove("computed_status");
        row.insert("status", status);
        row.insert("status_label", supplierInvoiceStatusLabel(status));
        row.insert("total", total);
        row.insert("paid_amount", paid);
        // With 120 invoiced and 50 paid, 70 is due. The result is held at 0 when more was paid
        // than invoiced. due_amount and balance carry the same figure under two keys.
        row.insert("due_amount", pos::money(qMax(0.0, total - paid)));
        row.insert("balance", pos::money(qMax(0.0, total - paid)));
        return row;
    };
    // Reuses the list's own FROM, WHERE and bound values, so the sums describe the filtered
    // invoices. If the query gives no row, all figures fall back to 0.
    s.stats = [](ResourceContext& rc, const ResourceListQuery& q) {
        const auto r = rc.scope.row(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(t.total), 0) AS total, COALESCE(SUM(t.amount_paid), 0) AS paid") +
                                        q.from + q.where,
                                    q.binds);
        const double total = r ? r->value("total").toDouble() : 0, paid = r ? r->value("paid").toDouble() : 0;
        return QJsonObject{{"count", r ? r->value("n").toInteger() : 0},
                           {"total", pos::money(total)},
                           {"paid", pos::money(paid)},
                           {"due", pos::money(qMax(0.0, total - paid))}};
    };
    s.extras = [](ResourceContext& rc, QJsonObject& answer) {
        answer.insert("currency_symbol", pos::currencySymbol(rc.ctx, rc.scope.enterpriseId()));
    };
    // Checks the amounts and derives the total, for a creation (no id) as well as for an update.
    s.validate = [](ResourceContext& rc, const QJsonObject& body, std::optional<qint64> id, QVariantMap& values) -> QString {
        double amount = values.value("amount").toDouble(), tax = values.value("tax_amount").toDouble();
        // An update may send just one of the two amounts, so the other is taken from the stored
        // invoice. With 100 and 20 stored, sending a tax of 10 makes the total 110; without this
        // step the amount would count as 0 and be refused.
        if (id) {
            const auto old = rc.scope.find(QStringLiteral("supplier_invoices"), *id, QStringLiteral("amount, tax_amount, amount_paid"));
            if (!old) return QStringLiteral("Facture introuvable");
            if (!values.contains("amount")) amount = old->value("amount").toDouble();
            if (!values.contains("tax_amount")) tax = old->value("tax_amount").toDouble();
            // The half-cent margin absorbs rounding: with 120 already paid, a new total of 119.996
            // passes and 119.99 is refused.
            if (amount + tax < old->value("amount_paid").toDouble() - 0.005)
                return QStringLiteral("Le total ne peut pas être inférieur au montant déjà payé");
        }
        if (amount <= 0) return QStringLiteral("Le montant HT doit être positif");
        if (tax < 0) return QStringLiteral("La taxe ne peut pas être négative");
        // The dates are compared as text, which gives the right order as long as both are written
        // year first with padded months and days.
        if (body.contains("due_date") && values.value("due_date").isValid() && values.contains("invoice_date") &&
            values.value("due_date").toString() < values.value("invoice_date").toString())
            return QStringLiteral("L'échéance précède la date de facture");
        // The column is closed to requests, so this is where the total gets its value. Setting it
        // after each accepted create or update keeps it equal to amount plus tax.
        values.insert("total", pos::money(amount + tax));
        return {};
    };
    s.texts = {"Facture introuvable", "Facture fournisseur enregistrée", "Facture fournisseur mise à jour", "Facture supprimée",
               "Suppression impossible : des paiements existent", "Cette facture existe déjà"};
    return s;
}

} // namespace

void registerPurchasesRoutes(BackendContext& ctx) {
    const ResourceSpec suppliers = suppliersResource();
    registerResource(ctx, suppliers);
    // The handler keeps its own copy of the description, because the local variable is gone by the
    // time a request arrives.
    ctx.route(suppliers.file, [suppliers](BackendContext& c, const ApiRequest& r) { return suppliersCrudRoute(suppliers, c, r); });
    registerResource(ctx, supplierInvoicesResource());
    ctx.route(QStringLiteral("suppliers"), suppliersReadRoute);
    ctx.route(QStringLiteral("purchases"), purchasesReadRoute);
    ctx.route(QStringLiteral("purchases-crud"), purchasesCrudRoute);
}

// ------------------------------------------------------------------- demo data

bool loadDemoPurchasing(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                        QString* error) {
    // Stores the reason, if the caller gave somewhere to put it, and returns false, so that each
    // failing step can end with a single return.
    const auto failed = [error](const QString& what) {
        if (error) *error = QStringLiteral("demo purchasing: ") + what;
        return false;
    };
    // Needed before the inserts below, which write supplier_id, amount_paid, tax_rate and other
    // added columns.
    if (!purchasingColumnsReady(db)) return failed(QStringLiteral("purchase order columns"));
    // An unreadable file or an enterprise without an entry yields an empty object. The loops below
    // then have nothing to add and the function still succeeds.
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("purchasing"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // Maps each supplier's name to its new id. The orders and invoices below name their supplier
    // by this text, so the suppliers have to be inserted first.
    QHash<QString, qint64> suppliers;
    for (const QJsonValue& v : area.value("suppliers").toArray()) {
        const QJsonObject s = v.toObject();
        QVariantMap row;
        // Keys missing from the data are left out of the row, so the columns keep the table's own
        // defaults instead of an empty text.
        for (const char* key : {"name", "code", "contact_name", "phone", "email", "address", "city", "postal_code", "tax_number", "notes"})
            if (s.contains(QLatin1String(key))) row.insert(QString::fromLatin1(key), s.value(QLatin1String(key)).toString());
        row.insert("payment_terms", s.value("payment_terms").toInt(30));
        row.insert("is_active", s.value("is_active").toBool(true) ? 1 : 0);
        row.insert("country_id", db.scalar(QStringLiteral("SELECT id FROM countries WHERE code = ?"), {s.value("country").toString()}));
        const qint64 id = scope.insert(QStringLiteral("suppliers"), row);
        // Loading stops at the first failure. No transaction is opened here, so undoing the rows
        // already inserted is up to the caller.
        if (id <= 0) return failed(s.value("name").toString());
        suppliers.insert(s.value("name").toString(), id);
    }
    // The logistics demo orders name their supplier: link them.
    for (auto it = suppliers.cbegin(); it != suppliers.cend(); ++it)
        scope.run(QStringLiteral("UPDATE purchase_orders SET supplier_id = ? WHERE enterprise_id = {tenant} AND supplier_name = ?"),
                  {it.value(), it.key()});
    // The employee with the lowest id is used as the author. Existing orders receive it only where
    // employee_id is still NULL, and the orders created below get the same one.
    const qint64 employee = scope.scalar(QStringLiteral("SELECT MIN(id) FROM employees WHERE enterprise_id = {tenant}")).toLongLong();
    scope.run(QStringLiteral("UPDATE purchase_orders SET employee_id = ? WHERE enterprise_id = {tenant} AND employee_id IS NULL"), {employee});
    const auto product = [&](const QJsonValue& sku) {
        return scope.scalar(QStringLiteral("SELECT id FROM products WHERE enterprise_id = {tenant} AND sku = ?"), {sku.toString()}).toLongLong();
    };
    for (const QJsonValue& v : area.value("purchase_orders").toArray()) {
        const QJsonObject po = v.toObject();
        const QString name = po.value("supplier").toString();
        // A shop code that is missing from the map gives 0, and the order is then stored without a
        // shop.
        const qint64 shop = shopsByCode.value(po.value("shop").toString());
        // Dates are counted back from the day of loading, so the demo data does not age. An order
        // placed 5 days ago is expected 7 days after its date, that is in two days.
        const QDate date = QDate::currentDate().addDays(-po.value("days_ago").toInt());
        const qint64 id = scope.insert(QStringLiteral("purchase_orders"),
                                       {{"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                        {"order_number", po.value("number").toString()},
                                        {"supplier_id", suppliers.value(name)},
                                        {"supplier_name", name},
                                        {"status", po.value("status").toString()},
                                        {"order_date", date.toString(Qt::ISODate)},
                                        {"expected_date", date.addDays(7).toString(Qt::ISODate)},
                                        {"notes", po.value("notes").toString()},
                                        {"employee_id", employee},
                                        {"amount_paid", po.value("amount_paid").toDouble()},
                                        {"created_at", purchasingNow()}});
        if (id <= 0) return failed(po.value("number").toString());
        for (const QJsonValue& i : po.value("items").toArray()) {
            const QJsonObject item = i.toObject();
            if (scope.insert(QStringLiteral("purchase_order_items"), {{"purchase_order_id", id},
                                                                      {"product_id", product(item.value("sku"))},
                                                                      {"quantity", item.value("quantity").toDouble()},
                                                                      {"received_quantity", item.value("received").toDouble()},
                                                                      {"unit_price", item.value("unit_cost").toDouble()},
                                                                      {"tax_rate", item.value("tax_rate").toDouble()}}) <= 0)
                return failed(QStringLiteral("order line"));
        }
    }
    for (const QJsonValue& v : area.value("supplier_invoices").toArray()) {
        const QJsonObject inv = v.toObject();
        // The due date is the invoice date plus the terms, 30 days unless given. An invoice from
        // 45 days ago thus fell due 15 days ago and shows as overdue if it is unpaid and not a
        // draft.
        const QDate date = QDate::currentDate().addDays(-inv.value("days_ago").toInt());
        const double amount = inv.value("amount").toDouble(), tax = inv.value("tax_amount").toDouble();
        // These rows go straight to the table without the validate step of
        // supplierInvoicesResource, so the total has to be worked out here in the same way.
        if (scope.insert(QStringLiteral("supplier_invoices"),
                         {{"supplier_id", suppliers.value(inv.value("supplier").toString())},
                          {"invoice_number", inv.value("number").toString()},
                          {"invoice_date", date.toString(Qt::ISODate)},
                          {"due_date", date.addDays(inv.value("terms").toInt(30)).toString(Qt::ISODate)},
                          {"amount", amount},
                          {"tax_amount", tax},
                          {"total", pos::money(amount + tax)},
                          {"amount_paid", inv.value("paid").toDouble()},
                          {"status", inv.value("status").toString(QStringLiteral("pending"))},
                          {"notes", inv.value("notes").toString()}}) <= 0)
            return failed(inv.value("number").toString());
    }
    return true;
}
