// What the catalogue needs of a product beyond its resource: its history
// (sales, lots received, edits), its deletion (the product leaves the
// catalogue, its sales keep their lines), and the demo pictures of the
// catalogue, drawn on first request.
#include "backend_context.h"
#include "tenant_scope.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace {

// The insert in productRecordEdit uses this constant, while the statements that create, read and
// clear the table spell the name out. A rename must change them all together.
const char* const kProductLogTable = "product_activity_log";

// Creates the log table on demand, so every user of it calls this first; IF NOT EXISTS makes
// repeated calls harmless to existing rows. False means the statement failed, and callers then go
// on without the log. product_id carries no foreign key, unlike enterprise_id, so the database
// will not clear a product's log rows by itself: productDelete does.
bool productLogReady(Database& db) {
    return db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS product_activity_log (id INTEGER PRIMARY KEY, "
                                 "enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), product_id INTEGER NOT NULL, "
                                 "type TEXT NOT NULL, title TEXT NOT NULL, subtitle TEXT, actor_name TEXT, details TEXT, "
                                 "occurred_at TEXT NOT NULL)"));
}

// Local time without an offset. The fixed-width, year-first form makes text order the same as time
// order, which the history's sorting relies on.
QString productNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Looks the name up among the employees of the caller's enterprise. With no matching row, or with
// either name part NULL (SQLite's || then yields NULL), the result is an empty string.
QString productActorName(TenantScope& scope, const Identity& who) {
    const auto e = scope.row(QStringLiteral("SELECT first_name || ' ' || last_name AS name FROM employees WHERE id = ? AND enterprise_id = {tenant}"),
                             {who.userId});
    return e ? e->value("name").toString() : QString();
}

// QString::number ignores the locale and writes a point, hence the replacement: 3.5 becomes
// "3,50".
QString productMoney(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// The product's events, newest first: sales lines, lots received, recorded edits and its creation.
ApiReply productActivities(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("products.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    bool ok = false;
    const qint64 id = req.queryValue(QStringLiteral("product_id")).toLongLong(&ok);
    // A missing, unreadable, zero or negative id skips the lookup and ends in the same 404 as a
    // product that is not found.
    const auto product = ok && id > 0 ? scope.find(QStringLiteral("products"), id, QStringLiteral("id, name, sku, created_at")) : std::nullopt;
    if (!product) return replies::notFound(QStringLiteral("Produit introuvable"));
    // A missing or unreadable limit parses as 0 and is raised to 1; 1000 is lowered to 300.
    const int limit = std::clamp(req.queryValue(QStringLiteral("limit")).toInt(), 1, 300);

    QList<QJsonObject> events;
    // The inner join on sales carries the tenant condition, since the sale lines themselves are
    // selected by product alone. The left joins keep a sale in the history when its shop or
    // employee no longer exists. No LIMIT here, because the stats count every line found.
    const QJsonArray sales = scope.rows(
        QStringLiteral("SELECT si.id, si.quantity, si.unit_price, si.line_total, s.id AS sale_id, s.number, s.created_at, "
                       "sh.name AS shop_name, e.first_name || ' ' || e.last_name AS actor FROM sale_items si "
                       "JOIN sales s ON s.id = si.sale_id AND s.enterprise_id = {tenant} "
                       "LEFT JOIN shops sh ON sh.id = s.shop_id AND sh.enterprise_id = {tenant} "
                       "LEFT JOIN employees e ON e.id = s.employee_id AND e.enterprise_id = {tenant} "
                       "WHERE si.product_id = ? ORDER BY s.created_at DESC"),
        {id});
    for (const QJsonValue& v : sales) {
        const QJsonObject s = v.toObject();
        const double qty = s.value("quantity").toDouble();
        // Each source prefixes its row id ("sale-12", "lot-12", "log-12"), so equal ids from
        // different tables stay distinct in the merged list. The subtitle's three values go
        // through one arg call, so a shop name containing "%1" is not substituted again; two units
        // at 3.5 read "2 × 3,50 €" before the shop.
        events << QJsonObject{
            {"id", QStringLiteral("sale-%1").arg(s.value("id").toInteger())},
            {"type", "sale"},
            {"source", "sale"},
            {"title", QStringLiteral("Vente ") + s.value("number").toString()},
            {"subtitle", QStringLiteral("%1 × %2 € · %3").arg(QString::number(qty), productMoney(s.value("unit_price").toDouble()),
                                                             s.value("shop_name").toString())},
            {"occurred_at", s.value("created_at")},
            {"actor_name", s.value("actor")},
            {"details", QJsonObject{{"sale_id", s.value("sale_id")}, {"number", s.value("number")}, {"quantity", qty},
                                    {"unit_price", s.value("unit_price")}, {"line_total", s.value("line_total")}}}};
    }
    const QJsonArray lots = scope.rows(QStringLiteral("SELECT l.id, l.lot_number, l.expiry_date, l.quantity, sh.name AS shop_name FROM product_lots l "
                                                      "LEFT JOIN shops sh ON sh.id = l.shop_id AND sh.enterprise_id = {tenant} "
                                                      "WHERE l.product_id = ? AND l.enterprise_id = {tenant} ORDER BY l.id DESC"),
                                       {id});
    for (const QJsonValue& v : lots) {
        const QJsonObject l = v.toObject();
        // The lot query reads no date of receipt, so a lot takes the product's creation date and
        // sorts beside the creation event.
        events << QJsonObject{{"id", QStringLiteral("lot-%1").arg(l.value("id").toInteger())},
                              {"type", "lot_received"},
                              {"source", "stock_movement"},
                              {"title", QStringLiteral("Entrée du lot ") + l.value("lot_number").toString()},
                              {"subtitle", QStringLiteral("+%1 · %2").arg(QString::number(l.value("quantity").toDouble()), l.value("shop_name").toString())},
                              {"occurred_at", product->value("created_at")},
                              {"actor_name", QJsonValue::Null},
                              {"details", QJsonObject{{"lot_number", l.value("lot_number")}, {"expiry_date", l.value("expiry_date")},
                                                      {"quantity", l.value("quantity")}}}};
    }
    // Counts the recorded edits plus the creation event added further down, so it is at least 1 in
    // the answer.
    qint64 logs = 0;
    // If the table cannot be made, the history still answers with sales, lots and creation.
    if (productLogReady(ctx.db)) {
        const QJsonArray entries = scope.rows(QStringLiteral("SELECT * FROM product_activity_log WHERE product_id = ? AND enterprise_id = {tenant} "
                                                             "ORDER BY occurred_at DESC, id DESC"),
                                              {id});
        for (const QJsonValue& v : entries) {
            const QJsonObject l = v.toObject();
            // The details were stored as JSON text by productRecordEdit and are parsed back here;
            // empty or malformed text gives an empty object rather than an error.
            events << QJsonObject{{"id", QStringLiteral("log-%1").arg(l.value("id").toInteger())},
                                  {"type", l.value("type")},
                                  {"source", "activity_log"},
                                  {"title", l.value("title")},
                                  {"subtitle", l.value("subtitle")},
                                  {"occurred_at", l.value("occurred_at")},
                                  {"actor_name", l.value("actor_name")},
                                  {"details", QJsonDocument::fromJson(l.value("details").toString().toUtf8()).object()}};
            ++logs;
        }
    }
    // Built from the product row itself, not from the log, so even a product with no sales, lots
    // or edits has one event.
    events << QJsonObject{{"id", QStringLiteral("created-%1").arg(id)},
                          {"type", "product_created"},
                          {"source", "activity_log"},
                          {"title", QStringLiteral("Produit créé")},
                          {"subtitle", product->value("name")},
                          {"occurred_at", product->value("created_at")},
                          {"actor_name", QJsonValue::Null},
                          {"details", QJsonObject{{"sku", product->value("sku")}}}};
    ++logs;
    // Stable, so events with equal times keep the order they were appended in: sales, lots, edits,
    // then creation. That leaves the creation below the lots, which share its date.
    std::stable_sort(events.begin(), events.end(), [](const QJsonObject& a, const QJsonObject& b) {
        // Times may be written with a T or a space between day and hour. A space sorts before T,
        // so without this 08:00 written with T would rank above 17:00 of the same day written with
        // a space.
        const auto at = [](const QJsonObject& o) { return o.value("occurred_at").toString().replace(u'T', u' '); };
        return at(a) > at(b);
    });
    QJsonArray out;
    for (int i = 0; i < events.size() && i < limit; ++i) out.append(events[i]);
    // Counted before the limit is applied: 5 sales, 2 lots and 3 edits give logs 4 and total 11,
    // even when the limit returns a single event.
    const QJsonObject stats{{"total", qint64(events.size())}, {"sales", qint64(sales.size())}, {"movements", qint64(lots.size())}, {"logs", logs}};
    return ApiReply::ok({{"product", *product}, {"stats", stats}, {"events", out}});
}

// DELETE products.php {"id": N}: the sales keep their lines (by name), the stock and lots go with the product.
ApiReply productDelete(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("products.delete"));
    if (!who) return failure;
    if (!req.bodyIsValidJson()) return replies::badJson();
    // The id comes in the body or, as every resource accepts it, in the address.
    const QJsonValue idValue = req.json().value("id");
    // Accepts the id as a number or as a numeric string; anything else becomes 0, which sends the
    // next line to the address.
    qint64 id = idValue.isString() ? idValue.toString().toLongLong() : idValue.toInteger();
    if (id <= 0) id = req.queryValue(QStringLiteral("id")).toLongLong();
    TenantScope scope(ctx.db, *who);
    if (id <= 0 || !scope.owns(QStringLiteral("products"), id)) return replies::notFound(QStringLiteral("Produit introuvable"));
    // The tables below hang off the product, which the scope has just shown to be the caller's.
    Database& db = ctx.db;
    // References are cleared before the product row, and the chain stops at the first failure. The
    // statements on sale_items and product_stock filter by product id alone, so the ownership
    // check above must stay ahead of them. Where the log table is not available, its cleanup is
    // skipped without failing the deletion.
    if (!db.run(QStringLiteral("UPDATE sale_items SET product_id = NULL WHERE product_id = ?"), {id}) ||
        !db.run(QStringLiteral("DELETE FROM product_stock WHERE product_id = ?"), {id}) ||
        !scope.run(QStringLiteral("DELETE FROM product_lots WHERE product_id = ? AND enterprise_id = {tenant}"), {id}) ||
        (productLogReady(db) && !scope.run(QStringLiteral("DELETE FROM product_activity_log WHERE product_id = ? AND enterprise_id = {tenant}"), {id})))
        return ApiReply::fail(500, QStringLiteral("Suppression impossible"));
    // The product editor's side tables (products_routes.cpp) and its warehouse and global stock, where they exist.
    for (const char* table : {"product_details", "product_variants", "product_bundle_items", "product_quantity_prices",
                              "warehouse_stock", "enterprise_stock", "product_images"}) {
        const QString name = QString::fromLatin1(table);
        // A DELETE on a table that was never created would fail and block the whole deletion, so
        // absent tables are passed over.
        if (db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}).isEmpty()) continue;
        // SQL cannot bind a table name as a parameter, so it is put into the text; it comes only
        // from the fixed list above, never from the request.
        if (!scope.run(QStringLiteral("DELETE FROM %1 WHERE product_id = ? AND enterprise_id = {tenant}").arg(name), {id}))
            return ApiReply::fail(500, QStringLiteral("Suppression impossible"));
    }
    // Still named by a transfer, an order or a count: refused whole, nothing above is kept.
    if (!scope.remove(QStringLiteral("products"), id))
        return ApiReply::fail(409, QStringLiteral("Ce produit figure dans des transferts, commandes ou inventaires : désactivez-le plutôt"));
    return ApiReply::ok({}, QStringLiteral("Produit supprimé"));
}

// An edit of a product, recorded for its history once the resource accepted it.
void productRecordEdit(BackendContext& ctx, const ApiRequest& req, const ApiReply& reply) {
    // Refused edits leave no trace. Every early return here is silent, because the reply to the
    // caller is already decided.
    if (reply.status >= 300 || !req.bodyIsValidJson()) return;
    ApiReply failure;
    // No permission is named, unlike in the other handlers: the resource has already accepted the
    // edit, and only the employee and enterprise are needed.
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return;
    const QJsonValue idValue = req.json().value("id");
    qint64 id = idValue.isString() ? idValue.toString().toLongLong() : idValue.toInteger();
    if (id <= 0) id = req.queryValue(QStringLiteral("id")).toLongLong();
    TenantScope scope(ctx.db, *who);
    if (id <= 0 || !scope.owns(QStringLiteral("products"), id) || !productLogReady(ctx.db)) return;
    // Holds the fields as sent, not a comparison with the old values, so a field resent unchanged
    // is listed too. QJsonObject keeps its keys sorted: a body with id, price and name gives the
    // subtitle "name, price".
    QJsonObject changed = req.json();
    changed.remove("id");
    QStringList keys = changed.keys();
    // The result is not checked, so a failed insert does not alter the reply to the edit. The list
    // leaves out enterprise_id, a NOT NULL column, and so depends on the scope to supply it.
    scope.insert(QString::fromLatin1(kProductLogTable),
                 {{"product_id", id},
                  {"type", "product_updated"},
                  {"title", QStringLiteral("Produit modifié")},
                  {"subtitle", keys.join(QStringLiteral(", "))},
                  {"actor_name", productActorName(scope, *who)},
                  {"details", QString::fromUtf8(QJsonDocument(changed).toJson(QJsonDocument::Compact))},
                  {"occurred_at", productNow()}});
}

// ---------------------------------------------------------------- demo pictures

quint32 productPngCrc(const QByteArray& bytes) {
    // The CRC-32 that PNG requires at the end of each chunk. The table, filled on the first call,
    // holds the effect of eight bit steps for each byte value, so the loop below handles a byte
    // per lookup.
    static quint32 table[256];
    static bool made = false;
    if (!made) {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    // The register starts at all ones and is inverted at the end, as the standard demands; empty
    // input therefore gives 0.
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes) c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data: the 13-byte header is announced as 13 and takes 25 bytes in all.
void productPngChunk(QByteArray& out, const char* type, const QByteArray& data) {
    auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        // PNG integers are big-endian whatever the machine: 160 is written 00 00 00 A0.
        for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    const QByteArray typed = QByteArray(type) + data;
    out += be32(quint32(data.size())) + typed + be32(productPngCrc(typed));
}

// A 160 x 160 picture: a diagonal wash of the colour with a lighter disc, so each demo product reads apart.
QByteArray productDemoPng(quint32 rgb) {
    const int size = 160;
    // The colour is packed as 0xRRGGBB: 0x38BDF8 splits into 56, 189 and 248.
    const int r0 = (rgb >> 16) & 0xFF, g0 = (rgb >> 8) & 0xFF, b0 = rgb & 0xFF;
    QByteArray raw;
    // Three bytes per pixel plus one leading byte per row: 481 × 160 = 76960 bytes.
    raw.reserve((size * 3 + 1) * size);
    for (int y = 0; y < size; ++y) {
        // Every PNG row opens with its filter type; 0 means the pixels follow unfiltered. Without
        // it the decoder would take the first colour byte as a filter.
        raw += char(0);
        for (int x = 0; x < size; ++x) {
            // Runs along the diagonal from 0 at the top left to 318 / 320 at the bottom right.
            const double t = (x + y) / double(2 * size);
            const double dx = x - size * 0.5, dy = y - size * 0.46;
            // Compares squared distances, so no root is needed: the centre is at (80, 73.6) and
            // the radius is 44.8 pixels.
            const bool disc = dx * dx + dy * dy < (size * 0.28) * (size * 0.28);
            // The share of the way to white, at most 0.55, so the channels below stay within 0 to
            // 255. In the disc a red of 56 becomes 56 + 199 × 0.55 = 165.45, cut to 165.
            const double light = disc ? 0.55 : 0.15 * t;
            raw += char(int(r0 + (255 - r0) * light));
            raw += char(int(g0 + (255 - g0) * light));
            raw += char(int(b0 + (255 - b0) * light));
        }
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    for (quint32 v : {quint32(size), quint32(size)})
        for (int i = 0; i < 4; ++i) header += char((v >> (24 - 8 * i)) & 0xFF);
    // Bit depth 8, colour type 2 (RGB), then default compression, default filtering and no
    // interlacing. The explicit length matters, since the zero bytes would otherwise end the
    // string after the second byte.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    productPngChunk(png, "IHDR", header);
    productPngChunk(png, "IDAT", qCompress(raw, 9).mid(4)); // qCompress prefixes the length to a zlib stream
    productPngChunk(png, "IEND", {});
    return png;
}

// Also decides which pictures may be drawn: the media route ignores a name without an entry here.
// A new name must be lowercase a to z to match that route's pattern.
const QHash<QString, quint32>& productDemoColours() {
    static const QHash<QString, quint32> colours{
        {"water", 0x38BDF8}, {"juice", 0xF59E0B}, {"coffee", 0x7C4A2D}, {"tea", 0x22C55E}, {"oil", 0xA3A635},
        {"pasta", 0xFACC15}, {"rice", 0xE5E7EB}, {"honey", 0xF59E0B}, {"soap", 0x86EFAC}, {"shampoo", 0x818CF8},
        {"candle", 0xF472B6}, {"linen", 0xD6D3D1}, {"cookie", 0xB45309}, {"chocolate", 0x5B3A29}, {"wine", 0x9F1239},
        {"cheese", 0xFDE68A}, {"bread", 0xD97706}, {"fruit", 0xEF4444}, {"cleaning", 0x0EA5E9}, {"paper", 0xCBD5E1}};
    return colours;
}

} // namespace

// Wraps handlers that are already registered, so it must run after the products resource and the
// media route are set up; one that is missing at this point is left unwrapped. Each lambda keeps a
// copy of the earlier handler, because a lookup at request time would find the wrapper itself.
void registerProductHistoryRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("product-activities"), productActivities);
    // The products resource answers everything but a deletion, which keeps
    // the sales' lines; its accepted edits are recorded for the history.
    // The handler as registered (not yet in its write transaction): the
    // edit, its history line or the deletion are then one write.
    const RouteHandler resource = ctx.handlers.value(QStringLiteral("products"));
    if (resource) {
        ctx.route(QStringLiteral("products"), [resource](BackendContext& c, const ApiRequest& req) {
            if (req.method == "DELETE") return productDelete(c, req);
            ApiReply reply = resource(c, req);
            // Runs after the resource, since only its reply tells whether the edit was accepted.
            if (req.method == "PUT" || req.method == "PATCH") productRecordEdit(c, req, reply);
            return reply;
        });
    }
    // Demo pictures ("storage/uploads/e<N>/demo-product-<name>.png") are drawn when first asked.
    const RouteHandler media = ctx.routes.value(QStringLiteral("media"));
    if (media) {
        ctx.routes.insert(QStringLiteral("media"), [media](BackendContext& c, const ApiRequest& req) {
            // The captures admit only digits and lowercase letters, so a matching path has no ".."
            // that could lead out of the uploads folder.
            static const QRegularExpression demo(QStringLiteral("^storage/uploads/e(\\d+)/demo-product-([a-z]+)\\.png$"));
            const QString path = req.queryValue(QStringLiteral("path"));
            // Other methods get an empty match, which skips the drawing and goes straight to the
            // wrapped handler.
            const auto m = req.method == "GET" ? demo.match(path) : QRegularExpressionMatch();
            const QString full = QDir(c.config.dataDir).filePath(path);
            // Only for a signed-in employee, in the folder of their own
            // enterprise, and only the demo's own pictures: a request never
            // makes a folder or a file anywhere else.
            const auto who = m.hasMatch() ? c.sessions.identify(req) : std::nullopt;
            const bool own = who && who->isEmployee() && m.captured(1).toLongLong() == who->enterpriseId;
            // A file already there is kept as it is, so each picture is drawn once and a replaced
            // one is not overwritten.
            if (own && productDemoColours().contains(m.captured(2)) && !QFileInfo::exists(full)) {
                QDir().mkpath(QFileInfo(full).absolutePath());
                // QSaveFile writes to a temporary file and puts it in place on commit, so another
                // request does not read a half-written picture.
                QSaveFile file(full);
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(productDemoPng(productDemoColours().value(m.captured(2))));
                    file.commit();
                }
            }
            // The wrapped handler gives the answer in every case; if drawing failed, it meets the
            // path as if nothing had been tried.
            return media(c, req);
        });
    }
}
