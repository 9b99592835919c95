// The customer portal: a shop's customer signs in with the e-mail and portal
// password the shop gave them and follows their click & collect orders. The
// portal has its own session cookie, separate from the employees' one, and a
// portal session reaches one customer of one enterprise and nothing else.
#include "backend_context.h"
#include "demo_data_files.h"
#include "secrets.h"

#include <QDateTime>
#include <QJsonDocument>

namespace {

// Setting, clearing and reading the cookie all go through this one name, so a rename here keeps
// the three in step but orphans the cookies browsers already hold.
constexpr char kPortalCookie[] = "CORVPORTAL";
// This is 604800 seconds, added to the current time at sign-in and stored as expires_at. The
// cookie itself carries no lifetime, so the limit is enforced by portalIdentify, and using a
// session doesn't extend it.
constexpr qint64 kPortalSessionSeconds = 7 * 24 * 3600;

// The raw session id goes to the browser here, while portal_sessions keeps only its digest.
QByteArray portalCookieHeader(const QString& raw) {
    return QByteArray(kPortalCookie) + '=' + raw.toLatin1() + "; path=/; HttpOnly; SameSite=Strict";
}

// A browser replaces a cookie only when name and path match, so both must stay equal to those in
// portalCookieHeader. Otherwise the old cookie would survive the logout.
QByteArray portalClearedCookie() {
    return QByteArray(kPortalCookie) + "=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; Max-Age=0; path=/; HttpOnly; SameSite=Strict";
}

// Runs on every portal request through portalDemoData, which IF NOT EXISTS makes harmless. It also
// means that a column changed here doesn't reach a database where the table already exists. With
// customer_id as the primary key, a customer has at most one portal account.
void portalTables(BackendContext& ctx) {
    ctx.db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS portal_accounts (customer_id INTEGER PRIMARY KEY REFERENCES customers(id), "
                              "enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), password_hash TEXT NOT NULL)"));
    ctx.db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS portal_sessions (id_digest TEXT PRIMARY KEY, customer_id INTEGER NOT NULL, "
                              "enterprise_id INTEGER NOT NULL, expires_at INTEGER NOT NULL)"));
    ctx.db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS portal_orders (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL "
                              "REFERENCES enterprises(id), customer_id INTEGER NOT NULL REFERENCES customers(id), "
                              "order_number TEXT NOT NULL, status TEXT NOT NULL, status_label TEXT, shop_id INTEGER REFERENCES shops(id), "
                              "total REAL NOT NULL DEFAULT 0, created_at TEXT NOT NULL)"));
    // Holds markers whose mere presence counts; portalDemoData uses the key 'seeded'.
    ctx.db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS portal_meta (key TEXT PRIMARY KEY)"));
    // The address has no foreign key because failures are also counted for addresses that belong
    // to no customer.
    ctx.db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS portal_failures (email TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
                              "blocked_until INTEGER NOT NULL)"));
    ctx.db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS portal_order_items (id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL "
                              "REFERENCES portal_orders(id), product_name TEXT NOT NULL, quantity REAL NOT NULL, total REAL NOT NULL)"));
}

// The demo customers' portal accounts and orders, once per data folder. Their
// portal password is the demo password setting.
void portalDemoData(BackendContext& ctx) {
    // The tables must exist before the marker is queried. Both handlers call this function first,
    // so their own queries can rely on the tables too.
    portalTables(ctx);
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM portal_meta WHERE key = 'seeded'")).toLongLong() > 0) return;
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("portal"))).object();
    // Filled at the first customer found and reused for the others, so the slow hashing runs at
    // most once, and not at all when no demo customer matches.
    QString hash;
    // The marker, accounts, orders and items are written in one transaction, so the marker is
    // committed together with the data it vouches for.
    Database::Transaction write(ctx.db);
    ctx.db.run(QStringLiteral("INSERT INTO portal_meta (key) VALUES ('seeded')"));
    for (const QString& key : file.keys()) {
        const QJsonObject area = file.value(key).toObject();
        const auto customer = ctx.db.row(QStringLiteral("SELECT id, enterprise_id FROM customers WHERE email = ? COLLATE NOCASE"),
                                         {area.value("customer").toString()});
        // An area whose customer isn't in the database is skipped. The marker is still committed,
        // so that area isn't tried again if the customer is added later.
        if (!customer) continue;
        const qint64 cid = customer->value("id").toInteger();
        const qint64 eid = customer->value("enterprise_id").toInteger();
        if (hash.isEmpty()) hash = secrets::hashPassword(ctx.config.demoPassword, ctx.config.passwordIterations);
        ctx.db.run(QStringLiteral("INSERT INTO portal_accounts (customer_id, enterprise_id, password_hash) VALUES (?, ?, ?)"),
                   {cid, eid, hash});
        for (const QJsonValue& v : area.value("orders").toArray()) {
            const QJsonObject o = v.toObject();
            // The order total is summed from the items before the order row is written, since the
            // row stores it. Two pieces at 3.50 and one at 4.00 give 11.00. A missing quantity or
            // price counts as 0.
            double total = 0;
            for (const QJsonValue& i : o.value("items").toArray())
                total += i.toObject().value("quantity").toDouble() * i.toObject().value("unit_price").toDouble();
            // Shop codes are looked up inside the customer's enterprise, so an equal code in
            // another enterprise isn't picked.
            const QVariant shop = ctx.db.scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? AND code = ?"),
                                                {eid, o.value("shop").toString()});
            // Dates are counted back from the day of seeding. The fixed-width, year-first format
            // makes text order equal time order, which the ORDER BY created_at in portalOrders
            // depends on.
            const QString created = QDateTime::currentDateTime().addDays(-o.value("days_ago").toInt()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const qint64 oid = ctx.db.insert(QStringLiteral("INSERT INTO portal_orders (enterprise_id, customer_id, order_number, status, "
                                                            "status_label, shop_id, total, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                             {eid, cid, o.value("number").toString(), o.value("status").toString(),
                                              o.value("status_label").toString(), shop, total, created});
            for (const QJsonValue& i : o.value("items").toArray()) {
                const QJsonObject it = i.toObject();
                ctx.db.run(QStringLiteral("INSERT INTO portal_order_items (order_id, product_name, quantity, total) VALUES (?, ?, ?, ?)"),
                           {oid, it.value("product_name").toString(), it.value("quantity").toDouble(),
                            it.value("quantity").toDouble() * it.value("unit_price").toDouble()});
            }
        }
    }
    write.commit();
}

// Failed sign-ins per address: 5 free, then a wait that doubles from 1 s up to 15 min.
// blocked_until is kept in milliseconds: in whole seconds a one-second block
// lasted anything from a whole second down to nothing, by where in its second
// the failure fell.
qint64 portalBlockedFor(BackendContext& ctx, const QString& email) {
    // An address without a row reads as 0, a time long past, and so isn't blocked.
    const qint64 until = ctx.db.scalar(QStringLiteral("SELECT blocked_until FROM portal_failures WHERE email = ?"), {email}).toLongLong();
    const qint64 left = until - QDateTime::currentMSecsSinceEpoch();
    // Rounds up to whole seconds: 1 ms left gives 1 and 1500 ms gives 2. Rounding down would
    // return 0 during the last second, and the caller takes 0 as not blocked.
    return left > 0 ? (left + 999) / 1000 : 0;
}

// Adds one failure and sets the end of the next wait. The count doesn't fade when a block runs
// out; only a successful sign-in deletes the row, so a failure after a long wait leads to one at
// least as long.
void portalCountFailure(BackendContext& ctx, const QString& email) {
    const qint64 failures = ctx.db.scalar(QStringLiteral("SELECT failures FROM portal_failures WHERE email = ?"), {email}).toLongLong() + 1;
    // Failure 6 waits 1 << 0 = 1 s, failure 7 waits 2 s, failure 15 waits 512 s, and failure 16
    // would give 1024 s but is cut to 900. The inner limit of 20 keeps the shift within 64 bits
    // however high the count climbs.
    const qint64 wait = failures <= 5 ? 0 : qMin<qint64>(15 * 60, qint64(1) << qMin<qint64>(failures - 6, 20));
    ctx.db.run(QStringLiteral("INSERT INTO portal_failures (email, failures, blocked_until) VALUES (?, ?, ?) "
                              "ON CONFLICT(email) DO UPDATE SET failures = excluded.failures, blocked_until = excluded.blocked_until"),
               {email, failures, QDateTime::currentMSecsSinceEpoch() + wait * 1000});
    // The refusal that follows keeps the count.
    ctx.db.keepThroughRefusal();
}

// The identity that the portal queries filter on. The digest is carried along so that logout can
// delete the session row.
struct PortalWho {
    qint64 customerId = 0;
    qint64 enterpriseId = 0;
    QString digest;
};

// Digests the cookie value and looks that up, as the table never holds the raw id. A missing
// cookie, an unknown session and an expired one all give nullopt, so callers can't tell them
// apart.
std::optional<PortalWho> portalIdentify(BackendContext& ctx, const ApiRequest& req) {
    const QString raw = req.cookie(QLatin1String(kPortalCookie));
    if (raw.isEmpty()) return std::nullopt;
    const QString d = secrets::digest(raw);
    const auto row = ctx.db.row(QStringLiteral("SELECT customer_id, enterprise_id, expires_at FROM portal_sessions WHERE id_digest = ?"), {d});
    // expires_at is in seconds, unlike blocked_until, which is in milliseconds. An expired row is
    // ignored here but not deleted.
    if (!row || row->value("expires_at").toInteger() < QDateTime::currentSecsSinceEpoch()) return std::nullopt;
    return PortalWho{row->value("customer_id").toInteger(), row->value("enterprise_id").toInteger(), d};
}

// The LEFT JOIN keeps the enterprise's row when it has no currency; the symbol is then null,
// becomes an empty string and falls back to the euro sign.
QString portalSymbol(BackendContext& ctx, qint64 enterpriseId) {
    const QString s = ctx.db.scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON c.id = e.default_currency_id "
                                                   "WHERE e.id = ?"),
                                    {enterpriseId})
                          .toString();
    return s.isEmpty() ? QStringLiteral("€") : s;
}

// Both ids must match, so a customer who has since moved to another enterprise yields no row. The
// result then holds only the currency symbol.
QJsonObject portalProfile(BackendContext& ctx, const PortalWho& who) {
    auto row = ctx.db.row(QStringLiteral("SELECT c.id AS customer_id, c.first_name, c.last_name, c.email, c.loyalty_points, "
                                         "c.enterprise_id, e.name AS enterprise_name FROM customers c "
                                         "JOIN enterprises e ON e.id = c.enterprise_id WHERE c.id = ? AND c.enterprise_id = ?"),
                          {who.customerId, who.enterpriseId});
    QJsonObject p = row.value_or(QJsonObject{});
    p.insert("currency_symbol", portalSymbol(ctx, who.enterpriseId));
    return p;
}

// GET reports the session state and answers with success even when nobody is signed in. POST takes
// the action login or logout. Login runs the cheap checks first, then hands the slow password
// check to ApiReply::later.
ApiReply portalAuth(BackendContext& ctx, const ApiRequest& req) {
    portalDemoData(ctx);
    if (req.method == "GET") {
        const auto who = portalIdentify(ctx, req);
        if (!who) return ApiReply::json({{"success", true}, {"logged_in", false}});
        return ApiReply::json({{"success", true}, {"logged_in", true}, {"data", portalProfile(ctx, *who)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"logout") {
        // Only this session's row is deleted, so the customer's other sessions stay open. Without
        // a valid session the reply is the same, and the cookie is still cleared.
        if (const auto who = portalIdentify(ctx, req))
            ctx.db.run(QStringLiteral("DELETE FROM portal_sessions WHERE id_digest = ?"), {who->digest});
        return ApiReply::json({{"success", true}, {"logged_in", false}}).withHeader("Set-Cookie", portalClearedCookie());
    }
    if (action != u"login") return replies::invalid(QStringLiteral("Action inconnue"));
    // Spaces around the address are dropped, but the password is taken exactly as sent.
    const QString email = wire::text(body.value("email")).trimmed();
    const QString password = wire::text(body.value("password"));
    const qint64 enterpriseId = wire::integer(body.value("enterprise_id"));
    if (email.isEmpty() || password.isEmpty()) return replies::invalid(QStringLiteral("E-mail et mot de passe requis"));
    // Failures are counted under the lower-case address, matching the NOCASE account lookup.
    // Otherwise each spelling of the same address would get its own five free attempts.
    const QString key = email.toLower();
    // A throttled address is refused before its password is looked at.
    if (const qint64 wait = portalBlockedFor(ctx, key); wait > 0)
        return replies::tooManyAttempts(QStringLiteral("Trop de tentatives. Réessayez plus tard."), wait);
    // The join also requires the customer to belong still to the account's enterprise. Without a
    // positive enterprise_id, accounts of all enterprises are searched.
    const QJsonArray accounts =
        enterpriseId > 0
            ? ctx.db.rows(QStringLiteral("SELECT a.customer_id, a.enterprise_id, a.password_hash FROM portal_accounts a "
                                         "JOIN customers c ON c.id = a.customer_id AND c.enterprise_id = a.enterprise_id "
                                         "WHERE c.email = ? COLLATE NOCASE AND a.enterprise_id = ?"),
                          {email, enterpriseId})
            : ctx.db.rows(QStringLiteral("SELECT a.customer_id, a.enterprise_id, a.password_hash FROM portal_accounts a "
                                         "JOIN customers c ON c.id = a.customer_id AND c.enterprise_id = a.enterprise_id "
                                         "WHERE c.email = ? COLLATE NOCASE"),
                          {email});
    // One address can have accounts at several enterprises. The client is asked to repeat the
    // login with enterprise_id, and no failure is counted.
    if (accounts.size() > 1)
        return ApiReply::json({{"success", false}, {"requires_enterprise_id", true},
                               {"error", QStringLiteral("Précisez la boutique de votre compte")}},
                              422);
    const QJsonObject account = accounts.isEmpty() ? QJsonObject{} : accounts.first().toObject();
    const QString hash = account.value("password_hash").toString();
    const int iterations = ctx.config.passwordIterations;
    // The first function works on copied values alone and leaves the database untouched; its
    // result is passed to the second, which does the database work. Locals are captured by value
    // because they may be gone when the functions run, whereas ctx is held by reference and must
    // outlive the reply.
    return ApiReply::later(
        [password, hash, iterations] {
            // An unknown address is checked against a hash all the same, so both take as long.
            const QString against = hash.isEmpty() ? secrets::hashPassword(QStringLiteral("-"), iterations) : hash;
            return QVariant(secrets::verifyPassword(password, against) && !hash.isEmpty());
        },
                           [&ctx, account, key](const QVariant& ok) {
                               // An unknown address and a wrong password are counted and answered
                               // alike.
                               if (account.isEmpty() || !ok.toBool()) {
                                   portalCountFailure(ctx, key);
                                   return ApiReply::fail(401, QStringLiteral("E-mail ou mot de passe portail incorrect"));
                               }
                               // Success resets the count, so the next mistake starts again with
                               // the free attempts.
                               ctx.db.run(QStringLiteral("DELETE FROM portal_failures WHERE email = ?"), {key});
                               const QString raw = secrets::newSessionId();
                               const PortalWho who{account.value("customer_id").toInteger(), account.value("enterprise_id").toInteger(),
                                                   secrets::digest(raw)};
                               ctx.db.run(QStringLiteral("INSERT INTO portal_sessions (id_digest, customer_id, enterprise_id, expires_at) "
                                                         "VALUES (?, ?, ?, ?)"),
                                          {who.digest, who.customerId, who.enterpriseId,
                                           QDateTime::currentSecsSinceEpoch() + kPortalSessionSeconds});
                               return ApiReply::json({{"success", true}, {"logged_in", true}, {"data", portalProfile(ctx, who)}})
                                   .withHeader("Set-Cookie", portalCookieHeader(raw));
                           });
}

// With an id in the query it returns one order and its items, otherwise one page of the list. Both
// filter by the customer and enterprise of the session, never by values from the request.
ApiReply portalOrders(BackendContext& ctx, const ApiRequest& req) {
    portalDemoData(ctx);
    if (req.method != "GET") return replies::methodNotAllowed();
    const auto who = portalIdentify(ctx, req);
    if (!who) return ApiReply::fail(401, QStringLiteral("Session portail expirée"));
    const QString symbol = portalSymbol(ctx, who->enterpriseId);
    // Shared by both queries below; the trailing space separates it from the WHERE appended to it.
    // The LEFT JOIN keeps orders without a shop, whose shop_name is then null.
    static const QString columns = QStringLiteral("o.id, o.order_number, o.status, o.status_label, o.total, o.created_at, s.name AS shop_name "
                                                  "FROM portal_orders o LEFT JOIN shops s ON s.id = o.shop_id AND s.enterprise_id = o.enterprise_id ");
    if (req.hasQuery(QStringLiteral("id"))) {
        // Another customer's order answers as a missing one.
        auto order = ctx.db.row(QStringLiteral("SELECT ") + columns + QStringLiteral("WHERE o.id = ? AND o.customer_id = ? AND o.enterprise_id = ?"),
                                {wire::integer(QJsonValue(req.queryValue(QStringLiteral("id")))), who->customerId, who->enterpriseId});
        if (!order) return replies::notFound(QStringLiteral("Commande introuvable"));
        // This query filters by order id alone. It relies on the lookup above having tied the
        // order to this customer, so it must stay after that check.
        order->insert("items", ctx.db.rows(QStringLiteral("SELECT product_name, quantity, total FROM portal_order_items WHERE order_id = ? ORDER BY id"),
                                           {order->value("id").toInteger()}));
        return ApiReply::json({{"success", true}, {"data", *order}, {"currency_symbol", symbol}});
    }
    // Pages start at 1, and a missing or lower number becomes 1. Page 3 skips (3 - 1) * 20 = 40
    // orders.
    const qint64 page = qMax<qint64>(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("page"))), 1));
    const qint64 perPage = 20;
    // The id settles ties between orders with the same created_at; without it their order could
    // change between pages, repeating one and losing another.
    const QJsonArray items = ctx.db.rows(QStringLiteral("SELECT ") + columns +
                                             QStringLiteral("WHERE o.customer_id = ? AND o.enterprise_id = ? ORDER BY o.created_at DESC, o.id DESC "
                                                            "LIMIT ? OFFSET ?"),
                                         {who->customerId, who->enterpriseId, perPage, (page - 1) * perPage});
    // Counts all of the customer's orders, not just this page, so the client can work out the
    // number of pages.
    const qint64 total = ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM portal_orders WHERE customer_id = ? AND enterprise_id = ?"),
                                       {who->customerId, who->enterpriseId})
                             .toLongLong();
    return ApiReply::json({{"success", true}, {"data", QJsonObject{{"items", items}, {"total", total}}}, {"currency_symbol", symbol}});
}

} // namespace

// The handlers sit in an unnamed namespace, so this function is the only way to reach them from
// outside.
void registerPortalRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("portal-auth"), portalAuth);
    ctx.route(QStringLiteral("portal-orders"), portalOrders);
}
