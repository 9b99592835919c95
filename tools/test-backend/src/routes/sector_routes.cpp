// The sector modules: pharmacy (prescriptions, controlled medications,
// product recalls, the expiry alert settings), production (bills of
// materials, manufacturing orders with their status moves) and logistics
// (picking lists, shipments). Plain resources on the engine; the order status
// and the one settings record per enterprise are hand-written.
#include "backend_context.h"
#include "checked_number.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "resource_engine.h"
#include "routes/stock_store.h"
#include "tenant_scope.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

using Col = ResourceColumn;

// The sector modules have no rights of their own: reading takes either of these two, writing takes
// the second.
const QString kSectorView = QStringLiteral("stock.view");
const QString kSectorManage = QStringLiteral("stock.manage");

// The default is SQL text, not a plain value. SQLite wants an expression used as a default in
// parentheses, and 'localtime' is needed because 'now' alone gives UTC.
Col sectorCreatedAt() {
    return Col::text("created_at").isReadOnly().defaultsTo("(strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime'))");
}

// Gives every sector resource the same rights, sort and page sizes, so that only columns, search
// fields and texts differ. The table name comes from the route name, "bill-of-materials" giving
// "bill_of_materials"; the hand-written queries below name those tables directly, so renaming a
// route here also means changing them.
ResourceSpec sectorResource(const QString& file, QList<Col> columns, QStringList search, const ResourceTexts& texts) {
    ResourceSpec s;
    s.file = file;
    s.table = QString(file).replace(u'-', u'_');
    s.viewRight = kSectorView;
    s.alsoViewRights = {kSectorManage};
    s.manageRight = kSectorManage;
    // The list was taken by value, so this adds to a private copy; callers must not declare
    // created_at themselves.
    columns << sectorCreatedAt();
    s.columns = columns;
    s.search = search;
    s.sorts = {{"recent", "t.id DESC"}};
    s.maxPerPage = 500;
    s.defaultPerPage = 200;
    s.texts = texts;
    return s;
}

// The noun opens each message, so it is passed with its capital: "Rappel" gives "Rappel
// introuvable".
ResourceTexts sectorTexts(const QString& what) {
    ResourceTexts t;
    t.notFound = what + QStringLiteral(" introuvable");
    t.created = what + QStringLiteral(" créé");
    t.updated = what + QStringLiteral(" mis à jour");
    t.deleted = what + QStringLiteral(" supprimé");
    return t;
}

// The order's moves: planned → in_progress → completed; cancelled from the first two.
const QHash<QString, QStringList>& sectorOrderMoves() {
    // The keys double as the list of known statuses: sectorOrderStatus refuses a status that is
    // not one. That is why the final ones stand here with an empty list instead of being left out.
    // A new status needs a key here, a place in the list of each status that leads to it, and a
    // label in sectorStatusLabel.
    static const QHash<QString, QStringList> moves{{"draft", {"planned", "cancelled"}},
                                                   {"planned", {"in_progress", "cancelled"}},
                                                   {"in_progress", {"completed", "cancelled"}},
                                                   {"completed", {}},
                                                   {"cancelled", {}}};
    return moves;
}

QString sectorStatusLabel(const QString& status) {
    static const QHash<QString, QString> labels{{"draft", "Brouillon"}, {"planned", "Planifié"}, {"in_progress", "En cours"},
                                                {"completed", "Terminé"}, {"cancelled", "Annulé"}};
    // A status without a label is shown as its raw code.
    return labels.value(status, status);
}

// Changes an order's status in three steps: read the current one, check the move against
// sectorOrderMoves, then write on condition that the row still holds what was read. Asking for
// "completed" on a "draft" order answers 409 with "Passage de « Brouillon » à « Terminé »
// impossible".
ApiReply sectorOrderStatus(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, kSectorManage);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    const QJsonObject& b = req.json();
    // A missing or non-numeric id becomes 0 and goes through the same lookup as any other.
    const qint64 id = b.value("id").toInteger();
    const QString next = b.value("status").toString();
    const auto order = scope.find(QStringLiteral("manufacturing_orders"), id, QStringLiteral("id, status"));
    if (!order) return replies::notFound(QStringLiteral("Ordre de fabrication introuvable"));
    const QString current = order->value("status").toString();
    // Checked before the move itself, so a misspelt status is reported as unknown and not as an
    // impossible move.
    if (!sectorOrderMoves().contains(next)) return replies::invalid(QStringLiteral("Statut inconnu"));
    // No list contains its own key, so asking for the status the order already has is refused too.
    // A stored status that is not in the table yields an empty list, and nothing can follow it.
    if (!sectorOrderMoves().value(current).contains(next))
        return ApiReply::fail(409, QStringLiteral("Passage de « %1 » à « %2 » impossible").arg(sectorStatusLabel(current), sectorStatusLabel(next)));
    // Conditional on the status read: two moves at once cannot both pass.
    if (scope.change(QStringLiteral("UPDATE manufacturing_orders SET status = ?, status_label = ?, updated_at = ? WHERE id = ? "
                                    "AND enterprise_id = {tenant} AND status = ?"),
                     {next, sectorStatusLabel(next), pos::nowText(), id, current}) != 1)
        return ApiReply::fail(409, QStringLiteral("L'ordre a changé entre-temps"));
    return ApiReply::ok({{"id", id}, {"status", next}, {"status_label", sectorStatusLabel(next)}}, QStringLiteral("Statut mis à jour"));
}

// A bill of materials' components as the list writes them: "3 × Thé vert, 1 × Boîte cadeau"
// (one unit of the finished product each); a part without a count counts once.
QList<QPair<double, QString>> sectorBomParts(const QString& text) {
    // Reads a count, one of the signs × x X *, then a name: "2 x Boîte cadeau" gives 2 and "Boîte
    // cadeau", "1.5 × Thé vert" gives 1.5 and "Thé vert". The lazy name group leaves trailing
    // spaces to the end of the pattern, which matters because the name is later compared for
    // equality.
    static const QRegularExpression part(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]+)?)\\s*[×xX*]\\s*(.+?)\\s*$"));
    QList<QPair<double, QString>> out;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const auto m = part.match(piece);
        // A piece without a leading count and sign, such as "Boîte cadeau", fails the pattern and
        // is taken whole as the name. Pieces made only of spaces are dropped.
        if (m.hasMatch()) out.append({m.captured(1).replace(u',', u'.').toDouble(), m.captured(2)});
        else if (!piece.trimmed().isEmpty()) out.append({1.0, piece.trimmed()});
    }
    return out;
}

// One product line of an order: the enterprise's product of that name, the
// quantity the order moves, and what the stock holds of it now.
QJsonObject sectorProductLine(TenantScope& scope, const QString& name, double qty) {
    // The name is the only link to the product, and it must be equal to the stored one. A name
    // that finds nothing still gives a line, with a null product_id and a stock of 0, so
    // sectorOrderDetail reports it as short for any positive quantity.
    QJsonObject line{{"product_name", name}, {"qty", qty}};
    const auto product = scope.row(QStringLiteral("SELECT id FROM products WHERE enterprise_id = {tenant} AND name = ? LIMIT 1"), {name});
    if (product) {
        const qint64 id = product->value("id").toInteger();
        line.insert("product_id", id);
        line.insert("stock", StockStore(scope).globalQuantity(id));
    } else {
        line.insert("product_id", QJsonValue(QJsonValue::Null));
        line.insert("stock", 0);
    }
    return line;
}

// Twelve significant digits without trailing zeros: 2.0 is written "2", and 0.1 + 0.2 is written
// "0.3", not its long binary remainder.
QString sectorQuantityText(double v) { return QString::number(v, 'g', 12); }

// The order's detail with what completing it moves: the finished product it
// adds, the components of its bill of materials times the planned quantity it
// consumes, and whether the stock holds enough of each.
ApiReply sectorOrderDetail(BackendContext& ctx, const ApiRequest& req, const ResourceSpec& orders) {
    // The engine answers first and its reply is then enriched, so its own checks and error replies
    // stay in force for this route.
    ApiReply reply = handleResource(orders, ctx, req);
    // Errors and deferred replies are passed on untouched; only a finished 200 has a body to
    // extend.
    if (reply.status != 200 || reply.deferred) return reply;
    ApiReply failure;
    // The employee is asked for again because the tenant scope needs one. If that fails, the
    // engine's reply goes out without the preview.
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return reply;
    QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    QJsonObject order = answer.value("data").toObject();
    if (order.isEmpty()) return reply;
    TenantScope scope(ctx.db, *who);
    const double planned = order.value("quantity_planned").toDouble();
    // An order refers to its bill of materials by name, not by id. When no bill has that name, the
    // component list stays empty, nothing counts as missing and the preview says "ok".
    const auto bom = scope.row(QStringLiteral("SELECT components, product_name FROM bill_of_materials WHERE enterprise_id = {tenant} AND name = ? LIMIT 1"),
                               {order.value("bom_name").toString()});
    // The order's own product name wins; the bill's is used only when the order leaves it empty.
    QString finishedName = order.value("product_name").toString();
    if (finishedName.isEmpty() && bom) finishedName = bom->value("product_name").toString();
    QJsonArray components;
    QStringList missing;
    // Each count is per finished unit, so it is multiplied by the planned quantity. With 10
    // planned, "3 × Thé vert" needs 30; a stock of 12 adds "Thé vert (12 / 30)" to the missing
    // ones, while a stock of exactly 30 is enough.
    for (const auto& [perUnit, name] : sectorBomParts(bom ? bom->value("components").toString() : QString())) {
        const QJsonObject line = sectorProductLine(scope, name, perUnit * planned);
        components.append(line);
        const double stock = line.value("stock").toDouble();
        if (stock < line.value("qty").toDouble())
            missing << QStringLiteral("%1 (%2 / %3)").arg(name, sectorQuantityText(stock), sectorQuantityText(line.value("qty").toDouble()));
    }
    // The finished product is what the order adds, so its stock is shown but never compared: only
    // components can make the preview fail.
    const QJsonObject finished = finishedName.isEmpty() ? QJsonObject{} : sectorProductLine(scope, finishedName, planned);
    if (!finished.isEmpty()) order.insert("finished_product", finished);
    // The same array is sent twice, here and inside stock_preview. Without a finished product, the
    // order has no "finished_product" key, whereas the preview carries an explicit null.
    order.insert("bom_components", components);
    order.insert("stock_preview", QJsonObject{{"finished", finished.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(finished)},
                                              {"components", components},
                                              {"ok", missing.isEmpty()},
                                              {"error", missing.isEmpty() ? QString() : QStringLiteral("Stock insuffisant : ") + missing.join(QStringLiteral(", "))}});
    // The object read from the answer is a copy, so it has to be put back for the additions to be
    // sent.
    answer.insert("data", order);
    return ApiReply::json(answer, reply.status);
}

// The enterprise id is the primary key, which is what limits each enterprise to one record and
// what the ON CONFLICT clause of the save relies on.
const char* const kSectorSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS expiry_alert_settings (
        enterprise_id INTEGER PRIMARY KEY REFERENCES enterprises(id), days_before INTEGER NOT NULL DEFAULT 30,
        notify_emails TEXT NOT NULL DEFAULT '', is_active INTEGER NOT NULL DEFAULT 1, updated_at TEXT))",
};

// Reads or saves the enterprise's single settings record. Every method but GET counts as a write,
// so it meets the manage right first and only then the check of the method.
ApiReply expiryAlertSettingsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const bool write = req.method != "GET";
    const auto who = ctx.requireEmployee(req, &failure, write ? kSectorManage : QString());
    if (!who) return failure;
    // The call above names no right for a read, because either of the two will do; that choice is
    // made here.
    if (!write && !who->can(kSectorView) && !who->can(kSectorManage)) return replies::forbidden();
    const qint64 e = who->enterpriseId;
    // One record per enterprise, sent as the resource's one-row list.
    const auto read = [&] {
        // Queried at each call, so the same lambda serves a GET and the answer after a save.
        // Without a row it gives 90 days, no addresses, active and a null update time, and it
        // creates nothing.
        const auto row = ctx.db.row(QStringLiteral("SELECT days_before, notify_emails, is_active, updated_at FROM expiry_alert_settings WHERE enterprise_id = ?"), {e});
        QJsonArray emails;
        // Undoes the comma join of the save. Skipping empty parts turns an empty text into an
        // empty list, not a list with one empty address.
        for (const QString& m : (row ? row->value("notify_emails").toString() : QString()).split(u',', Qt::SkipEmptyParts)) emails << m.trimmed();
        return QJsonObject{{"alert_days_before", row ? row->value("days_before").toInteger() : 90}, {"notify_emails", emails},
                           {"is_active", row ? row->value("is_active").toInteger() == 1 : true},
                           {"updated_at", row ? row->value("updated_at") : QJsonValue(QJsonValue::Null)}};
    };
    if (!write) return ApiReply::json({{"success", true}, {"data", QJsonArray{read()}}});
    if (req.method != "POST" && req.method != "PUT") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject& b = req.json();
    const std::optional<qint64> checkedDays = wire::readInteger(b.value("alert_days_before"), 1, 3650);
    // Both bounds are accepted. The refusal comes before any write, so the stored record stays as
    // it was.
    if (!checkedDays) return replies::invalid(QStringLiteral("Le délai doit être compris entre 1 et 3650 jours"));
    const qint64 days = *checkedDays;
    QStringList emails;
    // Asks for one "@" with text before it and a dot inside the part after it. Commas must stay
    // excluded: the addresses are stored in one comma-separated text, and one holding a comma
    // would come back as two.
    static const QRegularExpression emailRule(QStringLiteral("^[^@\\s,;]+@[^@\\s,;]+\\.[^@\\s,;]+$"));
    // A missing or non-array value reads as an empty list, so a save always replaces the stored
    // addresses and never adds to them. Blank entries are skipped, but a single malformed one
    // refuses the whole request.
    for (const QJsonValue& v : b.value("notify_emails").toArray()) {
        const QString part = v.toString().trimmed();
        if (part.isEmpty()) continue;
        if (!emailRule.match(part).hasMatch()) return replies::invalid(QStringLiteral("Adresse e-mail invalide : ") + part);
        emails << part;
    }
    const QJsonValue active = b.value("is_active");
    // A boolean is taken as it is, a number is on unless it is 0, and a missing value means on.
    const int on = active.isBool() ? active.toBool() : (active.isDouble() ? active.toDouble() != 0 : true);
    // No address is an empty list, not NULL (which the column refuses): the
    // answer says "saved" only when the row was written.
    const QString emailList = emails.isEmpty() ? QStringLiteral("") : emails.join(u',');
    // The first save inserts and later ones overwrite the four fields, "excluded" being the row
    // that was offered. As a single statement it leaves no gap between looking for the row and
    // writing it, so two first saves cannot collide on the key.
    if (!ctx.db.run(QStringLiteral("INSERT INTO expiry_alert_settings (enterprise_id, days_before, notify_emails, is_active, updated_at) VALUES (?, ?, ?, ?, ?) "
                                   "ON CONFLICT(enterprise_id) DO UPDATE SET days_before = excluded.days_before, notify_emails = excluded.notify_emails, "
                                   "is_active = excluded.is_active, updated_at = excluded.updated_at"),
                    {e, days, emailList, on, pos::nowText()}))
        return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    // Read back from the table, so the caller sees what was stored.
    return ApiReply::ok(read(), QStringLiteral("Paramètres enregistrés"));
}

} // namespace

// Loads the enterprise's "sector" part of the demo data, an object of table names each holding a
// list of rows. An unknown key or a missing part reads as an empty object, so nothing is loaded
// and the result is still true. It stops at the first failure without undoing earlier inserts, and
// it writes to the error pointer unchecked, so the pointer must not be null.
bool loadDemoSector(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error) {
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("org"))).object().value(enterpriseKey).toObject().value("sector").toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    for (auto it = area.begin(); it != area.end(); ++it) {
        // The data uses the same dashed names as the routes, turned into table names the same way
        // as in sectorResource.
        const QString table = QString(it.key()).replace(u'-', u'_');
        // The table name comes from the data, so it is checked before the insert uses it.
        if (!TenantScope::isTenantTable(db, table)) {
            *error = QStringLiteral("demo sector table ") + table;
            return false;
        }
        for (const QJsonValue& v : it.value().toArray()) {
            QVariantMap values;
            const QJsonObject o = v.toObject();
            // Field names are passed on as column names, so the data has to spell them as the
            // table does.
            for (auto f = o.begin(); f != o.end(); ++f) values.insert(f.key(), f.value().toVariant());
            if (scope.insert(table, values) < 0) {
                *error = QStringLiteral("demo sector row of ") + table;
                return false;
            }
        }
    }
    return true;
}

void registerSectorRoutes(BackendContext& ctx) {
    // The schema list is shared by the whole program, so a statement already in it is not added
    // again when the routes are registered more than once.
    for (const char* sql : kSectorSchema)
        if (!Database::areaSchema().contains(QString::fromUtf8(sql))) Database::areaSchema().append(QString::fromUtf8(sql));
    // Defaults are SQL fragments, here and below: a text carries its own single quotes, as in
    // "'pending'", and a number has none.
    registerResource(ctx, sectorResource(QStringLiteral("prescriptions"),
                                         {Col::text("prescription_number", 40).isRequired().labelled("numéro"), Col::text("customer_name", 150),
                                          Col::text("prescriber_name", 150), Col::text("status", 30).defaultsTo("'pending'"),
                                          Col::text("status_label", 60), Col::text("notes", 2000)},
                                         {"prescription_number", "customer_name", "prescriber_name"}, sectorTexts(QStringLiteral("Ordonnance"))));
    registerResource(ctx, sectorResource(QStringLiteral("controlled-medications"),
                                         {Col::text("product_name", 200).isRequired().labelled("produit"), Col::text("schedule", 40),
                                          Col::number("quantity").wholeNumber().defaultsTo("0").labelled("quantité"), Col::flag("prescription_required", true), Col::text("notes", 2000)},
                                         {"product_name", "schedule"}, sectorTexts(QStringLiteral("Médicament"))));
    registerResource(ctx, sectorResource(QStringLiteral("product-recalls"),
                                         {Col::text("product_name", 200).isRequired().labelled("produit"), Col::text("lot_number", 60),
                                          Col::text("reason", 500), Col::text("status", 30).defaultsTo("'active'"), Col::text("status_label", 60),
                                          Col::flag("block_sales", true)},
                                         {"product_name", "lot_number", "reason"}, sectorTexts(QStringLiteral("Rappel"))));
    // An order finds its bill by this name, so a renamed bill is no longer found by orders that
    // keep the old one. The components are free text in the form sectorBomParts reads.
    registerResource(ctx, sectorResource(QStringLiteral("bill-of-materials"),
                                         {Col::text("name", 200).isRequired().labelled("nom"), Col::text("product_name", 200),
                                          Col::number("quantity").wholeNumber().defaultsTo("1").labelled("quantité"), Col::text("components", 4000), Col::text("notes", 2000)},
                                         {"name", "product_name"}, sectorTexts(QStringLiteral("Nomenclature"))));
    // Kept in a variable because the route below needs the same spec. Status and label are
    // read-only for the resource: an order starts as 'draft' with 'Brouillon', a pair that must
    // agree with sectorStatusLabel, and sectorOrderStatus then changes both together.
    ResourceSpec orders = sectorResource(QStringLiteral("manufacturing-orders"),
                                         {Col::text("order_number", 40).isRequired().labelled("numéro"), Col::text("bom_name", 200),
                                          Col::text("product_name", 200), Col::number("quantity_planned").wholeNumber().defaultsTo("1").labelled("quantité prévue"),
                                          Col::number("quantity_produced").wholeNumber().defaultsTo("0").labelled("quantité produite"), Col::text("status", 30).isReadOnly().defaultsTo("'draft'"),
                                          Col::text("status_label", 60).isReadOnly().defaultsTo("'Brouillon'"), Col::date("planned_date"),
                                          Col::text("notes", 2000), Col::text("updated_at").isReadOnly()},
                                         {"order_number", "bom_name", "product_name"}, sectorTexts(QStringLiteral("Ordre de fabrication")));
    registerResource(ctx, orders);
    registerResource(ctx, sectorResource(QStringLiteral("picking-lists"),
                                         {Col::text("list_number", 40).isRequired().labelled("numéro"), Col::text("customer_name", 150),
                                          Col::text("status", 30).defaultsTo("'pending'"), Col::text("status_label", 60),
                                          Col::integer("items_count").defaultsTo("0").labelled("articles"), Col::text("notes", 2000)},
                                         {"list_number", "customer_name"}, sectorTexts(QStringLiteral("Liste de prélèvement"))));
    registerResource(ctx, sectorResource(QStringLiteral("shipments"),
                                         {Col::text("shipment_number", 40).isRequired().labelled("numéro"), Col::text("customer_name", 150),
                                          Col::text("carrier", 100), Col::text("tracking_number", 100), Col::text("status", 30).defaultsTo("'pending'"),
                                          Col::text("status_label", 60), Col::number("total").defaultsTo("0").labelled("total")},
                                         {"shipment_number", "customer_name", "tracking_number"}, sectorTexts(QStringLiteral("Expédition"))));
    // The order's status moves through its own checked road; everything else is the resource's.
    ctx.route(QStringLiteral("manufacturing-orders"), [orders](BackendContext& c, const ApiRequest& req) {
        // The body is tested before it is read. Invalid JSON, or a POST with another action, falls
        // through to the resource like any ordinary request. The spec is captured by copy because
        // the handler outlives this function's local variable.
        if (req.method == "POST" && req.bodyIsValidJson() && req.json().value("action").toString() == u"update_status")
            return sectorOrderStatus(c, req);
        // Only a GET with an id gets the stock preview; without one it is the plain list.
        if (req.method == "GET" && !req.queryValue(QStringLiteral("id")).isEmpty()) return sectorOrderDetail(c, req, orders);
        return handleResource(orders, c, req);
    });
    ctx.route(QStringLiteral("expiry-alert-settings"), expiryAlertSettingsRoute);
}
