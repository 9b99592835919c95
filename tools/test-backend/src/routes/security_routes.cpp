// The enterprise's integration tools: API keys (the whole key is returned once,
// only its SHA-256 digest and prefix are kept) with the ping that checks one,
// webhooks with their delivery log, the IP allow-list and the offline
// synchronisation log. Every read and write goes through the caller's
// TenantScope and needs "settings.view"; the ping is reached with a key alone.
#include "backend_context.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "tenant_scope.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <cmath>
#include <QUrl>

namespace {

// One statement per element, added to the database's shared schema list by registerSecurityRoutes.
// IF NOT EXISTS makes each one harmless on a database that already has the table, but a column
// added to a CREATE here does not reach a table that already exists. The UNIQUE constraints carry
// rules the routes lean on: a digest finds at most one key, an enterprise has at most one
// ai_settings row and belongs to at most one franchise network.
const char* const kSecuritySchema[] = {
    R"(CREATE TABLE IF NOT EXISTS api_keys (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, name TEXT NOT NULL, key_prefix TEXT NOT NULL,
        key_digest TEXT NOT NULL UNIQUE, scopes TEXT NOT NULL DEFAULT '[]', is_active INTEGER NOT NULL DEFAULT 1,
        last_used_at TEXT, expires_at TEXT, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS ip_whitelist (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, ip_address TEXT NOT NULL, description TEXT,
        is_active INTEGER NOT NULL DEFAULT 1, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS webhooks (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, url TEXT NOT NULL, events TEXT NOT NULL DEFAULT '[]',
        signing_secret TEXT NOT NULL, signing_algorithm TEXT NOT NULL DEFAULT 'sha256',
        is_active INTEGER NOT NULL DEFAULT 1, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS webhook_deliveries (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, webhook_id INTEGER NOT NULL, event TEXT NOT NULL,
        status TEXT NOT NULL, last_http_status INTEGER, attempts INTEGER NOT NULL DEFAULT 0, last_error TEXT,
        created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS sync_logs (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, sync_type TEXT NOT NULL, status TEXT NOT NULL,
        records_synced INTEGER NOT NULL DEFAULT 0, device_id TEXT, error TEXT, started_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS ai_settings (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL UNIQUE, enabled INTEGER NOT NULL DEFAULT 0,
        cron_enabled INTEGER NOT NULL DEFAULT 1, endpoint TEXT NOT NULL DEFAULT '', mode TEXT NOT NULL DEFAULT 'webhook',
        auth_header TEXT NOT NULL DEFAULT 'Bearer', model TEXT NOT NULL DEFAULT '', api_key TEXT))",
    R"(CREATE TABLE IF NOT EXISTS franchise_networks (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, name TEXT NOT NULL, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS franchise_members (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL UNIQUE, network_id INTEGER NOT NULL, role TEXT NOT NULL,
        created_at TEXT NOT NULL))",
    // An enterprise joins a network only when its owner accepts: until then
    // the invitation is all there is, and the network sees nothing of it.
    R"(CREATE TABLE IF NOT EXISTS franchise_invitations (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, network_id INTEGER NOT NULL, created_at TEXT NOT NULL,
        UNIQUE (enterprise_id, network_id)))",
    R"(CREATE TABLE IF NOT EXISTS ai_suggestions (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
        product_name TEXT NOT NULL, sku TEXT, suggested_quantity INTEGER NOT NULL, reason TEXT NOT NULL,
        status TEXT NOT NULL DEFAULT 'pending', created_at TEXT NOT NULL))",
    R"(CREATE INDEX IF NOT EXISTS idx_webhook_deliveries_hook ON webhook_deliveries(webhook_id))",
};

// The closed list of scopes a key may be given on creation; a request naming another one is
// refused whole. Stored keys hold the names as JSON text, so renaming an entry here leaves the old
// name in the rows already written.
const QStringList kApiKeyScopes = {"products.view", "products.manage", "customers.view", "customers.manage", "sales.view",
                                   "stock.view",    "stock.manage",    "purchases.view", "invoices.view"};
// Serves twice: a new webhook may subscribe only to these names, and the GET of webhooksRoute
// sends the list to the client as the choices to offer. "webhook.test" is also the event that the
// test action writes in the delivery log.
const QStringList kWebhookEvents = {"sale.created", "sale.updated", "product.updated", "stock.low", "customer.created", "webhook.test"};

// Local time to the second, in a fixed-width form whose text order is its time order, which is why
// the sync log can be sorted on the column. apiPingRoute parses expires_at with the same pattern,
// so the two formats must change together.
QString securityNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Returns two hex digits per byte, so 24 bytes give 48 characters.
QString securityRandomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words between the two pointers, so the byte count must be a
    // multiple of 4: 24 bytes are 6 words. With 10, only 2 words would be written and the last two
    // bytes would stay uninitialised. QRandomGenerator::system() draws on the operating system's
    // generator, which suits keys and signing secrets.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(raw.data()),
                                         reinterpret_cast<quint32*>(raw.data()) + bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

// Gives 64 lower-case hex digits, the same for the same key each time, so a key is found by
// comparing digests for equality. Changing the hash, the text encoding or the letter case would
// leave the stored keys unreachable.
QString securityDigest(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Lists live in TEXT columns as JSON. Text that is empty, malformed or not an array comes back as
// an empty array, so a damaged row is still listed rather than failing the request.
QJsonArray securityJsonList(const QJsonValue& stored) {
    return QJsonDocument::fromJson(stored.toString().toUtf8()).array();
}

// The reverse of securityJsonList: what this writes, that one reads back.
QString securityListText(const QStringList& items) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}

// "https://" with a host: the only kind of address the backend will call.
bool securityIsHookUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && url.userInfo().isEmpty();
}

// An IPv4 or IPv6 address, or a network in CIDR form.
bool securityIsAddress(const QString& text) {
    // The slash picks the parser, because QHostAddress takes no prefix length, while parseSubnet
    // would also accept a shortened form without a slash, such as "192.168".
    if (text.contains(u'/')) {
        const auto subnet = QHostAddress::parseSubnet(text);
        return !subnet.first.isNull();
    }
    return !QHostAddress(text).isNull();
}

// The one place where this area's permission is named. An empty result means the request stops
// there: each route then returns the failure reply as it stands. The identity is what the
// TenantScope of the route is built from, so this comes before any read.
std::optional<Identity> securityCaller(BackendContext& ctx, const ApiRequest& req, ApiReply* failure) {
    return ctx.requireEmployee(req, failure, QStringLiteral("settings.view"));
}

// ---------------------------------------------------------------- API keys

QJsonObject apiKeyJson(QJsonObject row) {
    // Works on its own copy of the row. The caller selects every column, so a column added to
    // api_keys reaches the client unless it is removed here too. The prefix stays, as it is what
    // lets a user tell one key from another.
    row.insert("scopes", securityJsonList(row.value("scopes")));
    row.remove("key_digest");
    row.remove("enterprise_id");
    return row;
}

// GET lists the keys with their counts. A POST revokes when its action is "revoke"; with another
// action, or none, it goes on to create a key.
ApiReply apiKeysRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        QJsonArray items;
        for (const QJsonValue& v : scope.select(QStringLiteral("api_keys"), {}, {}, QStringLiteral("*"), QStringLiteral("ORDER BY id DESC")))
            items.append(apiKeyJson(v.toObject()));
        return ApiReply::ok({{"items", items},
                             {"stats", QJsonObject{{"total", scope.count(QStringLiteral("api_keys"))},
                                                   {"active", scope.count(QStringLiteral("api_keys"), QStringLiteral("is_active = 1"))}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    if (wire::text(body.value("action")) == u"revoke") {
        const qint64 id = wire::integer(body.value("id"));
        // Revoking only clears is_active. The row stays, so the key is still listed and counted in
        // the total, and apiPingRoute refuses it from then on.
        if (!scope.update(QStringLiteral("api_keys"), id, {{"is_active", 0}})) return replies::notFound(QStringLiteral("Clé introuvable"));
        return ApiReply::okWith({{"message", QStringLiteral("Clé révoquée")}});
    }
    const QString name = wire::text(body.value("name")).trimmed();
    if (name.isEmpty()) return replies::invalid(QStringLiteral("Nom requis"));
    if (name.size() > 100) return replies::invalid(QStringLiteral("Nom trop long"));
    QStringList scopes;
    // The first unknown scope refuses the whole request, so no key is created with part of what
    // was asked. Duplicates are dropped and the order of the request is kept. A field that is
    // missing or not an array reads as an empty list.
    for (const QJsonValue& v : body.value("permissions").toArray()) {
        const QString s = wire::text(v);
        if (!kApiKeyScopes.contains(s)) return replies::invalid(QStringLiteral("Scope inconnu : ") + s);
        if (!scopes.contains(s)) scopes << s;
    }
    // A request without scopes gets the narrowest sensible key, reading products, instead of a key
    // that carries no scope at all.
    if (scopes.isEmpty()) scopes = {"products.view"};
    // The whole key goes back once, in this answer; only its digest is kept.
    const QString raw = QStringLiteral("cv_live_") + securityRandomHex(24);
    // "cv_live_" takes 8 of the 12 characters, so the visible prefix reveals 4 of the 48 random
    // hex digits, enough to recognise a key in the list but not to use it.
    const QString prefix = raw.left(12);
    // expires_at is left out, so it stays NULL and a key made here has no end date. enterprise_id
    // is not listed although the column is NOT NULL: it has to come from the scope, here as in the
    // other inserts of this file.
    const qint64 id = scope.insert(QStringLiteral("api_keys"), {{"name", name},
                                                                 {"key_prefix", prefix},
                                                                 {"key_digest", securityDigest(raw)},
                                                                 {"scopes", securityListText(scopes)},
                                                                 {"is_active", 1},
                                                                 {"created_at", securityNow()}});
    // When the row is not stored the raw key is dropped with it, so the client is never handed a
    // key that the ping would refuse.
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Erreur serveur"));
    return ApiReply::ok({{"id", id}, {"key", raw}, {"key_prefix", prefix}, {"permissions", QJsonArray::fromStringList(scopes)}},
                        QStringLiteral("Clé créée"));
}

// Checked with the key alone (X-Api-Key, or a bearer token); no session.
ApiReply apiPingRoute(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "GET") return replies::methodNotAllowed();
    // X-Api-Key comes first: when it holds anything but blanks, the Authorization header is not
    // looked at.
    QString key = QString::fromUtf8(req.header("x-api-key")).trimmed();
    const QString auth = QString::fromUtf8(req.header("authorization"));
    // "Bearer " is 7 characters long, hence mid(7). The word is matched in upper or lower case,
    // and the spaces around the token are trimmed before it is hashed, as a stray one would change
    // the digest.
    if (key.isEmpty() && auth.startsWith(u"Bearer ", Qt::CaseInsensitive)) key = auth.mid(7).trimmed();
    if (key.isEmpty()) return ApiReply::fail(401, QStringLiteral("Clé API manquante"));
    // Read from the database directly and not through a scope, because the enterprise is not known
    // until the key has been found. The digest is UNIQUE, so one row at most can match.
    const auto row = ctx.db.row(QStringLiteral("SELECT id, enterprise_id, name, scopes, is_active, expires_at FROM api_keys WHERE key_digest = ?"),
                                {securityDigest(key)});
    // An unknown key and a revoked one get the same answer.
    if (!row || row->value("is_active").toInteger() != 1) return ApiReply::fail(401, QStringLiteral("Clé API invalide ou révoquée"));
    const QString expires = row->value("expires_at").toString();
    // An empty expires_at means the key does not expire. Both sides are local time. The stored
    // value has no fraction of a second while the current time has one, so the key stops working
    // within its expiry second.
    if (!expires.isEmpty() && QDateTime::fromString(expires, QStringLiteral("yyyy-MM-dd HH:mm:ss")) < QDateTime::currentDateTime())
        return ApiReply::fail(401, QStringLiteral("Clé API expirée"));
    // There is no identity on this path, so the scope is built from the enterprise that the key
    // belongs to.
    TenantScope scope = TenantScope::forEnterprise(ctx.db, row->value("enterprise_id").toInteger());
    // Done only after the active and expiry checks, so a refused attempt does not move the date of
    // last use. The result is not looked at: the ping answers even when the date could not be
    // written.
    scope.update(QStringLiteral("api_keys"), row->value("id").toInteger(), {{"last_used_at", securityNow()}});
    return ApiReply::ok({{"enterprise_id", row->value("enterprise_id")}, {"key_name", row->value("name")},
                         {"scopes", securityJsonList(row->value("scopes"))}},
                        QStringLiteral("Auth OK"));
}

// ---------------------------------------------------------------- IP allow-list

ApiReply ipWhitelistRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        QJsonArray items;
        // The columns are named, which keeps enterprise_id out of the answer and lets the rows go
        // to the client as they are, with no helper like apiKeyJson.
        for (const QJsonValue& v : scope.select(QStringLiteral("ip_whitelist"), {}, {}, QStringLiteral("id, ip_address, description, is_active, created_at"),
                                                QStringLiteral("ORDER BY id")))
            items.append(v);
        return ApiReply::ok({{"items", items},
                             {"stats", QJsonObject{{"total", scope.count(QStringLiteral("ip_whitelist"))},
                                                   {"active", scope.count(QStringLiteral("ip_whitelist"), QStringLiteral("is_active = 1"))}}}});
    }
    // The body is checked ahead of the method because DELETE also carries its id there. One effect
    // is that an unsupported method with a malformed body is told about the body, not the method.
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    if (req.method == "DELETE") {
        if (!scope.remove(QStringLiteral("ip_whitelist"), wire::integer(body.value("id")))) return replies::notFound(QStringLiteral("Adresse introuvable"));
        return ApiReply::okWith({{"message", QStringLiteral("Adresse supprimée")}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    // "toggle" writes the state the request gives and does not flip the stored one, so sending the
    // same request twice leaves the same result.
    if (wire::text(body.value("action")) == u"toggle") {
        const bool on = wire::flag(body.value("is_active"));
        if (!scope.update(QStringLiteral("ip_whitelist"), wire::integer(body.value("id")), {{"is_active", on ? 1 : 0}}))
            return replies::notFound(QStringLiteral("Adresse introuvable"));
        return ApiReply::okWith({{"message", on ? QStringLiteral("Adresse activée") : QStringLiteral("Adresse désactivée")}});
    }
    const QString address = wire::text(body.value("ip_address")).trimmed();
    if (address.isEmpty()) return replies::invalid(QStringLiteral("Adresse IP requise"));
    if (!securityIsAddress(address)) return replies::invalid(QStringLiteral("Adresse IP invalide"));
    if (scope.count(QStringLiteral("ip_whitelist"), QStringLiteral("ip_address = ?"), {address}) > 0)
        return replies::invalid(QStringLiteral("Cette adresse est déjà autorisée"));
    // A longer description is cut to 200 characters without an error, and an empty one is stored
    // as NULL.
    const QString description = wire::text(body.value("description")).trimmed().left(200);
    const qint64 id = scope.insert(QStringLiteral("ip_whitelist"), {{"ip_address", address},
                                                                     {"description", description.isEmpty() ? QVariant() : QVariant(description)},
                                                                     {"is_active", 1},
                                                                     {"created_at", securityNow()}});
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Erreur serveur"));
    return ApiReply::ok({{"id", id}}, QStringLiteral("Adresse ajoutée"));
}

// ---------------------------------------------------------------- webhooks

QJsonObject webhookJson(QJsonObject row) {
    // Same part as apiKeyJson for a webhook. The list is read with every column, so the removal
    // below is what keeps the signing secret from going out a second time after creation.
    row.insert("events", securityJsonList(row.value("events")));
    row.remove("signing_secret");
    row.remove("enterprise_id");
    return row;
}

// GET answers with the webhooks or, on request, with their delivery log. DELETE removes a webhook
// and its log. POST toggles, tests or creates, and creation is what happens when the action is
// neither of the first two.
ApiReply webhooksRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        // "deliveries=1" turns the GET into a read of the log: the 100 newest rows, of one webhook
        // when webhook_id is positive and of the whole enterprise otherwise. An id from another
        // enterprise finds nothing, as the scope still applies.
        if (req.queryValue(QStringLiteral("deliveries")) == u"1") {
            const qint64 hook = wire::integer(req.queryValue(QStringLiteral("webhook_id")));
            const QJsonArray items = hook > 0 ? scope.select(QStringLiteral("webhook_deliveries"), QStringLiteral("webhook_id = ?"), {hook}, QStringLiteral("*"),
                                                             QStringLiteral("ORDER BY id DESC LIMIT 100"))
                                              : scope.select(QStringLiteral("webhook_deliveries"), {}, {}, QStringLiteral("*"),
                                                             QStringLiteral("ORDER BY id DESC LIMIT 100"));
            return ApiReply::ok({{"items", items}});
        }
        QJsonArray items;
        for (const QJsonValue& v : scope.select(QStringLiteral("webhooks"), {}, {}, QStringLiteral("*"), QStringLiteral("ORDER BY id DESC")))
            items.append(webhookJson(v.toObject()));
        // Counts over the enterprise's whole log, not just the 100 rows that the log view returns.
        // A delivery with some other status is in none of the three figures.
        const auto deliveries = [&](const char* status) {
            return scope.count(QStringLiteral("webhook_deliveries"), QStringLiteral("status = ?"), {QString::fromLatin1(status)});
        };
        return ApiReply::ok({{"items", items},
                             {"delivery_stats", QJsonObject{{"success", deliveries("success")}, {"pending", deliveries("pending")},
                                                            {"failed", deliveries("failed")}}},
                             {"events", QJsonArray::fromStringList(kWebhookEvents)}});
    }
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    // Read once for DELETE, toggle and test; creation does not use it.
    const qint64 id = wire::integer(body.value("id"));
    if (req.method == "DELETE") {
        // Ownership is settled before anything is deleted, so a foreign or unknown id gets the
        // not-found answer and touches no row.
        if (!scope.owns(QStringLiteral("webhooks"), id)) return replies::notFound(QStringLiteral("Webhook introuvable"));
        // No foreign key ties the log to its webhook, so the rows are deleted by hand. If this
        // step were dropped, they would stay in the enterprise's log and in its delivery counts
        // with no webhook behind them.
        scope.run(QStringLiteral("DELETE FROM webhook_deliveries WHERE enterprise_id = {tenant} AND webhook_id = ?"), {id});
        scope.remove(QStringLiteral("webhooks"), id);
        return ApiReply::okWith({{"message", QStringLiteral("Webhook supprimé")}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QString action = wire::text(body.value("action"));
    if (action == u"toggle") {
        const bool on = wire::flag(body.value("is_active"));
        if (!scope.update(QStringLiteral("webhooks"), id, {{"is_active", on ? 1 : 0}})) return replies::notFound(QStringLiteral("Webhook introuvable"));
        return ApiReply::okWith({{"message", on ? QStringLiteral("Webhook activé") : QStringLiteral("Webhook désactivé")}});
    }
    if (action == u"test") {
        // The local backend calls out to nobody: the test is recorded as a delivery waiting to be sent.
        if (!scope.owns(QStringLiteral("webhooks"), id)) return replies::notFound(QStringLiteral("Webhook introuvable"));
        // With status "pending" and no attempt yet, the test shows up at the top of the log and in
        // the pending count. last_http_status and last_error stay NULL, as no answer was received.
        scope.insert(QStringLiteral("webhook_deliveries"), {{"webhook_id", id}, {"event", "webhook.test"}, {"status", "pending"},
                                                            {"attempts", 0}, {"created_at", securityNow()}});
        return ApiReply::okWith({{"message", QStringLiteral("Test enregistré")}});
    }
    const QString url = wire::text(body.value("url")).trimmed();
    // Reached by each POST that is neither a toggle nor a test, so a misspelt action ends up in
    // these creation checks, not in an "unknown action" reply.
    if (!securityIsHookUrl(url)) return replies::invalid(QStringLiteral("URL HTTPS requise"));
    QStringList events;
    for (const QJsonValue& v : body.value("events").toArray()) {
        const QString e = wire::text(v);
        if (!kWebhookEvents.contains(e)) return replies::invalid(QStringLiteral("Événement inconnu : ") + e);
        if (!events.contains(e)) events << e;
    }
    // Unlike the scopes of a key, the events have no default: a webhook without one would have
    // nothing to be called for.
    if (events.isEmpty()) return replies::invalid(QStringLiteral("Choisissez au moins un événement"));
    // The backend needs the secret to sign its calls; it is sent to the client this once.
    const QString secret = QStringLiteral("whsec_") + securityRandomHex(24);
    // The algorithm is not given, so the column's default, sha256, applies. The secret is stored
    // in full where an API key is stored as a digest, since a signature cannot be computed from a
    // digest.
    const qint64 newId = scope.insert(QStringLiteral("webhooks"), {{"url", url},
                                                                  {"events", securityListText(events)},
                                                                  {"signing_secret", secret},
                                                                  {"is_active", 1},
                                                                  {"created_at", securityNow()}});
    if (newId <= 0) return ApiReply::fail(500, QStringLiteral("Erreur serveur"));
    return ApiReply::ok({{"id", newId}, {"secret", secret}}, QStringLiteral("Webhook créé"));
}

// ---------------------------------------------------------------- sync log

ApiReply syncLogsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        // Times have a resolution of one second, so the id settles the order of runs started in
        // the same second. The "pending" figure covers failed runs as well: it is what still waits
        // to be done, not the count of one status.
        return ApiReply::ok({{"items", scope.select(QStringLiteral("sync_logs"), {}, {}, QStringLiteral("*"), QStringLiteral("ORDER BY started_at DESC, id DESC LIMIT 100"))},
                             {"stats", QJsonObject{{"pending", scope.count(QStringLiteral("sync_logs"), QStringLiteral("status IN ('pending', 'failed')"))},
                                                   {"total", scope.count(QStringLiteral("sync_logs"))}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"retry") {
        const qint64 id = wire::integer(body.value("id"));
        const auto row = scope.find(QStringLiteral("sync_logs"), id);
        if (!row) return replies::notFound(QStringLiteral("Synchronisation introuvable"));
        // Since a retry leaves the row completed, repeating it on the same row is refused here.
        if (row->value("status").toString() != u"failed") return replies::invalid(QStringLiteral("Seule une synchronisation en échec se relance"));
        // The row itself is rewritten, with no new row for the second run. The error is cleared
        // and started_at moves to now, which brings the run to the top of the list; records_synced
        // keeps its old figure.
        scope.update(QStringLiteral("sync_logs"), id, {{"status", "completed"}, {"error", QVariant()}, {"started_at", securityNow()}});
        return ApiReply::okWith({{"message", QStringLiteral("Synchronisation relancée")}});
    }
    if (action == u"sync") {
        const QString type = wire::text(body.value("sync_type"));
        // The number of sales the enterprise has stands in for the number of records sent, so the
        // log shows a plausible size.
        const qint64 records = scope.count(QStringLiteral("sales"));
        // A missing type is logged as "full" and a longer one is cut to 40 characters. The type is
        // not checked against a list.
        scope.insert(QStringLiteral("sync_logs"), {{"sync_type", type.isEmpty() ? QStringLiteral("full") : type.left(40)},
                                                   {"status", "completed"},
                                                   {"records_synced", records},
                                                   {"device_id", "Poste back-office"},
                                                   {"started_at", securityNow()}});
        return ApiReply::okWith({{"message", QStringLiteral("Synchronisation complète effectuée")}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ---------------------------------------------------------------- AI settings

// The service's key is kept for the nightly job that calls it; it never goes back to a client.
ApiReply aiSettingsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    // The table allows one row per enterprise, so the first row is the settings. Before the first
    // save there is none, and the empty object makes the reads below fall back to defaults. These
    // must stay in step with the column defaults: disabled, nightly job on, mode "webhook", header
    // "Bearer".
    const QJsonArray rows = scope.select(QStringLiteral("ai_settings"));
    const QJsonObject row = rows.isEmpty() ? QJsonObject{} : rows.first().toObject();
    if (req.method == "GET") {
        // The key is used here only to derive has_api_key and the mask. A key ending in "9f3c" is
        // shown as four dots and "9f3c", so the user can tell which one is stored.
        const QString key = row.value("api_key").toString();
        const QJsonObject config{{"enabled", row.value("enabled").toInt() == 1},
                                 {"cron_enabled", row.isEmpty() || row.value("cron_enabled").toInt() == 1},
                                 {"endpoint", row.value("endpoint").toString()},
                                 {"mode", row.value("mode").toString("webhook")},
                                 {"auth_header", row.value("auth_header").toString("Bearer")},
                                 {"model", row.value("model").toString()},
                                 {"has_api_key", !key.isEmpty()},
                                 {"api_key_masked", key.isEmpty() ? QString() : QStringLiteral("••••") + key.right(4)}};
        return ApiReply::ok({{"config", config},
                             {"contract", QJsonObject{{"request", "POST products[]"}, {"response", "forecasts[], suggestions[]"}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    // The checks from here to the enabled test are shared by "test" and "save", and come before
    // the action is looked at. A bad mode is thus reported even when the action is unknown too.
    const QString action = wire::text(req.json().value("action"));
    const QJsonObject c = req.json().value("config").toObject();
    const QString endpoint = wire::text(c.value("endpoint")).trimmed();
    const QString mode = wire::text(c.value("mode"));
    const QString auth = wire::text(c.value("auth_header"));
    // An empty endpoint is allowed as long as the service is disabled, so settings can be saved
    // half filled; the enabled test below closes the other case.
    if (!endpoint.isEmpty() && !securityIsHookUrl(endpoint)) return replies::invalid(QStringLiteral("URL HTTPS requise"));
    if (mode != u"webhook" && mode != u"openai_compatible") return replies::invalid(QStringLiteral("Mode inconnu"));
    if (auth != u"Bearer" && auth != u"X-Api-Key" && auth != u"none") return replies::invalid(QStringLiteral("Authentification inconnue"));
    const bool enabled = wire::flag(c.value("enabled"));
    if (enabled && endpoint.isEmpty()) return replies::invalid(QStringLiteral("URL requise pour activer l'API"));
    // Works on the values in the request, not on the stored ones, so a configuration can be tried
    // before it is saved. Nothing is written.
    if (action == u"test") {
        // The local backend calls out to nobody: a well-formed configuration answers as a reachable service would.
        if (endpoint.isEmpty()) return replies::invalid(QStringLiteral("URL requise"));
        return ApiReply::ok({{"http_code", 200}}, QStringLiteral("API joignable"));
    }
    if (action != u"save") return replies::invalid(QStringLiteral("Action inconnue"));
    // One set of values for the first save and the later ones. The isNull() test and the arg()
    // call give empty but non-null strings: a null QString can reach the database as NULL, which
    // the NOT NULL columns endpoint and model would refuse.
    QVariantMap values{{"enabled", enabled ? 1 : 0},
                       {"cron_enabled", wire::flag(c.value("cron_enabled"), true) ? 1 : 0},
                       {"endpoint", endpoint.isNull() ? QStringLiteral("") : endpoint},
                       {"mode", mode},
                       {"auth_header", auth},
                       {"model", QStringLiteral("%1").arg(wire::text(c.value("model")).trimmed().left(100))}};
    // Three cases. Without the field the stored key is left alone, which a client needs because it
    // only ever receives the mask. An empty value or "__CLEAR__" erases the key. Another value
    // replaces it, cut to 500 characters.
    if (c.contains("api_key")) {
        const QString key = wire::text(c.value("api_key")).trimmed();
        values.insert("api_key", key == u"__CLEAR__" || key.isEmpty() ? QVariant() : QVariant(key.left(500)));
    }
    // Inserts on the first save and updates the row read at the top afterwards. Should two first
    // saves meet, the UNIQUE enterprise_id refuses the second row.
    const bool stored = row.isEmpty() ? scope.insert(QStringLiteral("ai_settings"), values) > 0
                                      : scope.update(QStringLiteral("ai_settings"), row.value("id").toInteger(), values);
    if (!stored) return ApiReply::fail(500, QStringLiteral("Erreur serveur"));
    return ApiReply::ok({}, QStringLiteral("Configuration enregistrée"));
}

// ---------------------------------------------------------------- AI insights

// The backend's own heuristic over the last 30 days of one shop: the local
// backend has no forecasting service to call.
QJsonArray aiInsightFigures(TenantScope& scope, qint64 shop) {
    // Only the date part is kept, as the query compares it with the first ten characters of a
    // sale's created_at. The first day of the window therefore counts in full, whatever the hour
    // of the request.
    const QString since = QDateTime::currentDateTime().addDays(-30).toString(Qt::ISODate).left(10);
    // One row per active product: its stock in the shop, what sold since the cut-off, and its last
    // sale. Separate subqueries keep stock rows and sale lines from multiplying each other, as one
    // big join would. last_sale has neither a date limit nor a status filter, so it can be older
    // than the window, and is NULL for a product never sold there. The 40 best sellers are
    // returned, and suggestions are drawn from the same 40. The bound values must follow the order
    // of the question marks.
    return scope.rows(QStringLiteral(
                          "SELECT p.id, p.name, p.sku, p.stock_min, "
                          "(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id AND ps.shop_id = ?) AS stock, "
                          "(SELECT COALESCE(SUM(si.quantity), 0) FROM sale_items si JOIN sales s ON s.id = si.sale_id "
                          " WHERE si.product_id = p.id AND s.shop_id = ? AND s.status = 'completed' AND substr(s.created_at, 1, 10) >= ?) AS sold, "
                          "(SELECT MAX(s.created_at) FROM sale_items si JOIN sales s ON s.id = si.sale_id WHERE si.product_id = p.id AND s.shop_id = ?) AS last_sale "
                          "FROM products p WHERE p.enterprise_id = {tenant} AND p.is_active = 1 ORDER BY sold DESC, p.name LIMIT 40"),
                      {shop, shop, since, shop});
}

// Rebuilds the shop's open suggestions from the current figures.
void aiInsightSuggest(TenantScope& scope, qint64 shop) {
    // Only pending rows go, so what the user accepted or rejected stays on record. Without this
    // step each refresh would add a second copy of the open suggestions.
    scope.run(QStringLiteral("DELETE FROM ai_suggestions WHERE enterprise_id = {tenant} AND shop_id = ? AND status = 'pending'"), {shop});
    for (const QJsonValue& v : aiInsightFigures(scope, shop)) {
        const QJsonObject p = v.toObject();
        const double stock = p.value("stock").toDouble(), min = p.value("stock_min").toDouble(), sold = p.value("sold").toDouble();
        // A product is left out when it is above its minimum and holds more than half of the 30
        // days' sales, about 15 days of stock. With minimum 5 and 20 sold, a stock of 12 is
        // skipped (12 > 5 and 12 > 10), while 8 goes on because 8 is not above 10.
        if (stock > min && stock > sold / 2) continue;
        // Orders up to twice the minimum or 30 days of sales, whichever is larger. For stock 8,
        // minimum 5 and 20 sold that is 20 - 8 = 12. Fractions are rounded up. The floor of 1
        // covers a product with no stock, no minimum and no sales, where the difference is 0.
        const qint64 quantity = qMax<qint64>(1, qint64(std::ceil(qMax(min * 2, sold) - stock)));
        // The status is left to the column default, "pending". Name and SKU are copied into the
        // row, so a suggestion keeps the wording it was made with if the product changes later.
        scope.insert(QStringLiteral("ai_suggestions"), {{"shop_id", shop},
                                                        {"product_id", p.value("id").toInteger()},
                                                        {"product_name", p.value("name").toString()},
                                                        {"sku", p.value("sku").toString()},
                                                        {"suggested_quantity", quantity},
                                                        {"reason", stock <= min ? QStringLiteral("stock bas") : QStringLiteral("ventes soutenues")},
                                                        {"created_at", securityNow()}});
    }
}

// GET returns forecasts, rotation and suggestions for one shop; POST recalculates the suggestions
// or answers one of them. Both first settle which shop is meant.
ApiReply aiInsightsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    const bool post = req.method == "POST";
    if (post && !req.bodyIsValidJson()) return replies::badJson();
    // The shop comes from the body on a POST and from the query string otherwise.
    qint64 shop = post ? wire::integer(req.json().value("shop_id")) : wire::integer(req.queryValue(QStringLiteral("shop_id")));
    // A shop the caller may not see is refused outright. Falling back to another one would show or
    // change figures the caller did not ask about.
    if (shop > 0 && !scope.allowsShop(shop)) return replies::forbidden();
    // Without a shop in the request the first allowed one is used. value(0, 0) gives 0 when the
    // list is empty, and the next line turns that into an error.
    if (shop <= 0) shop = scope.allowedShops().value(0, 0);
    if (shop <= 0) return replies::invalid(QStringLiteral("Aucune boutique accessible"));
    if (post) {
        const QString action = wire::text(req.json().value("action"));
        if (action == u"refresh") {
            aiInsightSuggest(scope, shop);
            return ApiReply::okWith({{"message", QStringLiteral("Insights recalculés")}});
        }
        if (action != u"accept" && action != u"reject") return replies::invalid(QStringLiteral("Action inconnue"));
        // The conditions do the checking: the suggestion must be of this enterprise and this shop,
        // and still pending. A second answer to the same suggestion therefore changes no row and
        // gets the not-found reply. Accepting only records the decision; no order is placed and no
        // stock moves.
        const qint64 changed = scope.change(QStringLiteral("UPDATE ai_suggestions SET status = ? WHERE enterprise_id = {tenant} AND id = ? "
                                                           "AND shop_id = ? AND status = 'pending'"),
                                            {action == u"accept" ? QStringLiteral("accepted") : QStringLiteral("rejected"),
                                             wire::integer(req.json().value("id")), shop});
        if (changed <= 0) return replies::notFound(QStringLiteral("Suggestion introuvable ou déjà traitée"));
        return ApiReply::okWith({{"message", action == u"accept" ? QStringLiteral("Suggestion acceptée") : QStringLiteral("Suggestion rejetée")}});
    }
    if (req.method != "GET") return replies::methodNotAllowed();
    // The first GET for a shop creates its suggestions, so this read can write. Rows of any status
    // count: once there is one, the list changes only through "refresh" or an answer, even when
    // nothing is pending any more.
    if (scope.count(QStringLiteral("ai_suggestions"), QStringLiteral("shop_id = ?"), {shop}) == 0) aiInsightSuggest(scope, shop);
    QJsonArray forecasts, rotation;
    const QString in7 = QDate::currentDate().addDays(7).toString(Qt::ISODate);
    for (const QJsonValue& v : aiInsightFigures(scope, shop)) {
        const QJsonObject p = v.toObject();
        // The forecasts and rotation below are computed anew on each GET, while the suggestions
        // come from the table, so the two can differ until the next refresh.
        const double sold = p.value("sold").toDouble(), stock = p.value("stock").toDouble();
        // The daily average of the 30 days is projected over 7: 30 sold give 30 / 30 * 7 = 7. The
        // score is 50 plus the quantity sold, capped at 95, so 30 sold give 80, and 45 or more
        // give 95.
        forecasts.append(QJsonObject{{"product_id", p.value("id")}, {"product_name", p.value("name")}, {"sku", p.value("sku")},
                                     {"forecast_date", in7}, {"predicted_quantity", qint64(std::llround(sold / 30.0 * 7.0))},
                                     {"confidence_score", qMin<qint64>(95, 50 + qint64(sold))}, {"model_version", "heuristic-v1"}});
        // Turnover is sold over stock to two decimals, with the stock taken as at least 1 so that
        // an empty shelf does not divide by zero. With 15 sold and 40 in stock it is 0.38, and the
        // stock lasts 40 / 0.5 = 80 days. Without sales the number of days has no meaning and is
        // sent as null.
        rotation.append(QJsonObject{{"product_id", p.value("id")}, {"product_name", p.value("name")}, {"sku", p.value("sku")},
                                    {"turnover_rate", std::round(sold / qMax(1.0, stock) * 100.0) / 100.0},
                                    {"days_in_stock", sold > 0 ? QJsonValue(qint64(std::llround(stock / (sold / 30.0)))) : QJsonValue(QJsonValue::Null)},
                                    {"last_sale_date", p.value("last_sale")}});
    }
    // "status = 'pending'" is 1 or 0 in the ORDER BY, so DESC puts the open suggestions ahead of
    // the answered ones.
    return ApiReply::ok({{"forecasts", forecasts},
                         {"rotation", rotation},
                         {"suggestions", scope.select(QStringLiteral("ai_suggestions"), QStringLiteral("shop_id = ?"), {shop}, QStringLiteral("*"),
                                                      QStringLiteral("ORDER BY status = 'pending' DESC, id"))},
                         {"shop_id", shop}});
}

// ---------------------------------------------------------------- franchise

// A network is shared on purpose between its members: each sees the others'
// names, e-mail addresses and sales figures, nothing else of them.
struct FranchiseMembership {
    qint64 networkId = 0;
    // The id of the enterprise that heads the network, not of a person. The routes compare it with
    // the caller's enterprise to decide who may manage the members.
    qint64 ownerId = 0;
    QString name;
    // "franchisor" for the enterprise that created the network, "franchisee" for one that joined.
    QString role;
};

// Empty when the enterprise has no membership, and also when the network it points to no longer
// exists, so the callers treat both as being in no network.
std::optional<FranchiseMembership> franchiseMembership(BackendContext& ctx, TenantScope& scope) {
    const QJsonArray mine = scope.select(QStringLiteral("franchise_members"), {}, {}, QStringLiteral("network_id, role"));
    if (mine.isEmpty()) return std::nullopt;
    const qint64 network = mine.first().toObject().value("network_id").toInteger();
    // Read outside the scope on purpose: the network row carries the franchisor's enterprise id,
    // so a franchisee's own scope would not find it.
    const auto row = ctx.db.row(QStringLiteral("SELECT id, enterprise_id, name FROM franchise_networks WHERE id = ?"), {network});
    if (!row) return std::nullopt;
    return FranchiseMembership{network, row->value("enterprise_id").toInteger(), row->value("name").toString(),
                               mine.first().toObject().value("role").toString()};
}

// Reads across enterprises, with nothing here to check the caller. The network id must come from
// franchiseMembership, as it does in both routes that call this; an id taken from a request would
// open another network's members.
QJsonArray franchiseMembers(BackendContext& ctx, qint64 network) {
    // The selected columns are what one member gets to see of another, so adding one here shares
    // it with the whole network. The franchisor is listed first, then the others in the order they
    // joined.
    return ctx.db.rows(QStringLiteral("SELECT m.id, m.role, m.enterprise_id, e.name AS enterprise_name, e.email AS enterprise_email "
                                      "FROM franchise_members m JOIN enterprises e ON e.id = m.enterprise_id "
                                      "WHERE m.network_id = ? ORDER BY m.role = 'franchisor' DESC, m.id"),
                       {network});
}

// The networks that invited the caller's enterprise, for its owner to accept or decline.
QJsonArray franchiseInvitations(BackendContext& ctx, const Identity& who) {
    // Someone who is not the owner gets an empty list, the same as when there is no invitation, as
    // only the owner can answer one.
    if (who.roleSlug != u"owner") return {};
    return ctx.db.rows(QStringLiteral("SELECT i.id, n.name AS network_name, e.name AS franchisor_name, i.created_at "
                                      "FROM franchise_invitations i JOIN franchise_networks n ON n.id = i.network_id "
                                      "JOIN enterprises e ON e.id = n.enterprise_id WHERE i.enterprise_id = ? ORDER BY i.id"),
                       {who.enterpriseId});
}

// The invitation "e-mail": printed on the console, like the codes.
void franchiseInvitationMail(BackendContext& ctx, qint64 enterprise, const FranchiseMembership& network) {
    // The recipient is looked up again by enterprise id, so the line shows the address on file and
    // not the one the inviter typed. If either row is missing, an empty text is printed in its
    // place.
    const auto to = ctx.db.row(QStringLiteral("SELECT email FROM enterprises WHERE id = ?"), {enterprise});
    const auto from = ctx.db.row(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {network.ownerId});
    QTextStream(stdout) << "[mail] To " << (to ? to->value("email").toString() : QString()) << ": "
                        << (from ? from->value("name").toString() : QString()) << " invites your enterprise to the franchise network \""
                        << network.name << "\". Your enterprise's owner accepts or declines it under Security > Franchise." << Qt::endl;
}

// Called by franchiseRoute for both answers; alreadyMember is the membership it read at the start
// of the request.
ApiReply franchiseInvitationAnswer(BackendContext& ctx, const Identity& who, TenantScope& scope, bool accept, qint64 invitation,
                                   bool alreadyMember) {
    // Only the owner speaks for the enterprise; anyone else's answer is refused.
    if (who.roleSlug != u"owner") return replies::forbidden();
    // The tenant condition makes an invitation meant for another enterprise look like one that
    // does not exist.
    const auto row = scope.row(QStringLiteral("SELECT id, network_id FROM franchise_invitations WHERE enterprise_id = {tenant} AND id = ?"),
                               {invitation});
    if (!row) return replies::notFound(QStringLiteral("Invitation introuvable"));
    // Only accepting is barred to a member; declining is still possible.
    if (accept && alreadyMember) return replies::invalid(QStringLiteral("Votre entreprise fait déjà partie d'un réseau"));
    // Joining and deleting the invitations belong together: were only one of them kept, an
    // enterprise could be a member with invitations still open, or lose its invitation without
    // having joined.
    WriteTransaction write(ctx.db);
    if (accept) {
        // The network comes from the invitation row, not from the request, so a caller cannot name
        // a network that did not invite it. The role is fixed for the same reason.
        scope.insert(QStringLiteral("franchise_members"),
                     {{"network_id", row->value("network_id").toInteger()}, {"role", "franchisee"}, {"created_at", securityNow()}});
        // One network at a time: the other invitations lapse.
        ctx.db.run(QStringLiteral("DELETE FROM franchise_invitations WHERE enterprise_id = ?"), {who.enterpriseId});
    } else {
        // Only this invitation is removed and no trace of the refusal is kept, so the same network
        // can invite the enterprise again.
        ctx.db.run(QStringLiteral("DELETE FROM franchise_invitations WHERE id = ? AND enterprise_id = ?"), {invitation, who.enterpriseId});
    }
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::okWith({{"message", accept ? QStringLiteral("Invitation acceptée") : QStringLiteral("Invitation refusée")}});
}

ApiReply franchiseRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    // Read before any action, since it decides what the request may do: create a network, answer
    // an invitation, or manage the members.
    const auto membership = franchiseMembership(ctx, scope);
    if (req.method == "GET") {
        // Outside a network the answer keeps the same fields with null or empty values, and this
        // is where open invitations are shown. A member gets an empty list instead, as it could
        // not accept one.
        if (!membership)
            return ApiReply::ok({{"network", QJsonValue::Null}, {"members", QJsonArray{}}, {"role", QJsonValue::Null}, {"is_owner", false},
                                 {"invitations", franchiseInvitations(ctx, *who)}});
        return ApiReply::ok({{"network", QJsonObject{{"id", membership->networkId}, {"name", membership->name}}},
                             {"members", franchiseMembers(ctx, membership->networkId)},
                             {"role", membership->role},
                             {"is_owner", membership->ownerId == who->enterpriseId},
                             {"invitations", QJsonArray{}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    const QString now = securityNow();
    if (action == u"create_network") {
        if (membership) return replies::invalid(QStringLiteral("Votre entreprise fait déjà partie d'un réseau"));
        const QString name = wire::text(body.value("name")).trimmed();
        if (name.isEmpty()) return replies::invalid(QStringLiteral("Nom du réseau requis"));
        // The scope gives the new row the caller's enterprise id, which is what makes it the
        // network's owner. The membership below is needed as well: franchiseMembership starts from
        // franchise_members, so without it the creator would not find its own network.
        const qint64 network = scope.insert(QStringLiteral("franchise_networks"), {{"name", name.left(120)}, {"created_at", now}});
        scope.insert(QStringLiteral("franchise_members"), {{"network_id", network}, {"role", "franchisor"}, {"created_at", now}});
        return ApiReply::ok({{"id", network}}, QStringLiteral("Réseau créé"));
    }
    // Must stay above the ownership check: an invited enterprise is in no network yet and would be
    // refused there.
    if (action == u"accept_invitation" || action == u"decline_invitation")
        return franchiseInvitationAnswer(ctx, *who, scope, action == u"accept_invitation", wire::integer(body.value("invitation_id")),
                                         membership.has_value());
    // From here on only the enterprise that heads the network gets through. An unknown action from
    // anyone else is therefore answered with a refusal, not with "Action inconnue".
    if (!membership || membership->ownerId != who->enterpriseId) return replies::forbidden();
    if (action == u"add_member") {
        const QString email = wire::text(body.value("enterprise_email")).trimmed();
        static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        if (!shape.match(email).hasMatch())
            return ApiReply::fail(422, QStringLiteral("Adresse e-mail invalide"), {{"field", "enterprise_email"}});
        // One answer whatever the address: that an enterprise uses it, or is
        // in a network already, is its own business, not the inviter's.
        const ApiReply sent = ApiReply::okWith(
            {{"message", QStringLiteral("Si une entreprise utilise cette adresse et n'appartient à aucun réseau, elle reçoit l'invitation")},
             {"pending", true}});
        const auto target = ctx.db.row(QStringLiteral("SELECT id FROM enterprises WHERE lower(email) = lower(?)"), {email});
        // The caller's own address gets the common answer too, and no invitation is written.
        if (!target || target->value("id").toInteger() == who->enterpriseId) return sent;
        const qint64 enterprise = target->value("id").toInteger();
        // The rows to read and write are the invited enterprise's, so they need its scope; with
        // the caller's, the invitation would be filed under the inviter and never reach the other
        // side.
        TenantScope theirs = TenantScope::forEnterprise(ctx.db, enterprise);
        if (theirs.count(QStringLiteral("franchise_members")) > 0) return sent;
        // The enterprise is invited, not enrolled: it joins when its owner accepts.
        if (theirs.count(QStringLiteral("franchise_invitations"), QStringLiteral("network_id = ?"), {membership->networkId}) == 0) {
            // Skipped when this network's invitation is already open, so repeating the request
            // neither prints the message again nor runs into the UNIQUE pair of enterprise and
            // network.
            theirs.insert(QStringLiteral("franchise_invitations"), {{"network_id", membership->networkId}, {"created_at", now}});
            franchiseInvitationMail(ctx, enterprise, *membership);
        }
        return sent;
    }
    if (action == u"remove_member") {
        const qint64 member = wire::integer(body.value("member_id"));
        // Matches only a member of the caller's own network, and not the franchisor: the head
        // cannot remove itself and leave a network without one. The DELETE below does not repeat
        // the role test, so it must not run without this count.
        const qint64 removed = ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM franchise_members WHERE id = ? AND network_id = ? AND role <> 'franchisor'"),
                                             {member, membership->networkId})
                                   .toLongLong();
        if (removed == 0) return replies::notFound(QStringLiteral("Membre introuvable"));
        ctx.db.run(QStringLiteral("DELETE FROM franchise_members WHERE id = ? AND network_id = ?"), {member, membership->networkId});
        return ApiReply::okWith({{"message", QStringLiteral("Membre retiré")}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Sales figures of each member of the caller's network over a period, with the totals. The members
// are read first and their shares worked out in a second pass.
ApiReply franchiseStatsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = securityCaller(ctx, req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const auto membership = franchiseMembership(ctx, scope);
    const QString period = req.queryValue(QStringLiteral("period"));
    const QDate today = QDate::currentDate();
    // Weeks start on Monday: dayOfWeek() runs from 1 to 7, so a Wednesday gives addDays(-2). An
    // unknown or missing period means the current month.
    const QDate from = period == u"today" ? today : period == u"week" ? today.addDays(1 - today.dayOfWeek())
                     : period == u"year" ? QDate(today.year(), 1, 1) : QDate(today.year(), today.month(), 1);
    const QJsonObject range{{"from", from.toString(Qt::ISODate)}, {"to", today.toString(Qt::ISODate)}};
    if (!membership) return ApiReply::ok({{"network", QJsonValue::Null}, {"members", QJsonArray{}}, {"totals", QJsonObject{}}, {"period", range}});
    QJsonArray members;
    double revenue = 0;
    qint64 count = 0;
    // The distinct currency symbols met; more than one means that the amounts cannot be added up.
    QSet<QString> symbols;
    QList<QJsonObject> rows;
    for (const QJsonValue& v : franchiseMembers(ctx, membership->networkId)) {
        const QJsonObject m = v.toObject();
        const qint64 e = m.value("enterprise_id").toInteger();
        // Only completed sales count. The start of the period is never after today, so today's
        // figure is always part of the period's. The date for the CASE is bound first because its
        // question mark comes first in the text, ahead of the enterprise and the start date.
        const auto figures = ctx.db.row(QStringLiteral("SELECT COALESCE(SUM(total), 0) AS revenue, COUNT(*) AS n, "
                                                       "COALESCE(SUM(CASE WHEN substr(created_at, 1, 10) = ? THEN total ELSE 0 END), 0) AS today "
                                                       "FROM sales WHERE enterprise_id = ? AND status = 'completed' AND substr(created_at, 1, 10) >= ?"),
                                        {today.toString(Qt::ISODate), e, from.toString(Qt::ISODate)});
        // The LEFT JOIN keeps an enterprise that has no currency set. Its symbol is then an empty
        // text, which counts as a symbol of its own in the set.
        const auto currency = ctx.db.row(QStringLiteral("SELECT c.symbol FROM enterprises en LEFT JOIN currencies c ON c.id = en.default_currency_id WHERE en.id = ?"), {e});
        const QString symbol = currency ? currency->value("symbol").toString() : QString();
        symbols.insert(symbol);
        QJsonObject row{{"enterprise_name", m.value("enterprise_name")}, {"role", m.value("role")},
                        {"revenue", figures ? figures->value("revenue").toDouble() : 0.0},
                        {"revenue_today", figures ? figures->value("today").toDouble() : 0.0},
                        {"sales_count", figures ? figures->value("n").toInteger() : 0}, {"currency_symbol", symbol}};
        revenue += row.value("revenue").toDouble();
        count += row.value("sales_count").toInteger();
        rows << row;
    }
    // A share needs the total, which is known only once each member has been read, hence the
    // second loop.
    for (QJsonObject& r : rows) {
        // Rounded to one decimal: 1 out of 3 gives 1000 / 3 = 333.3, rounded to 333, then 33.3.
        // With no revenue at all the share is 0 and the division is avoided.
        r.insert("share_percent", revenue > 0 ? std::round(r.value("revenue").toDouble() * 1000.0 / revenue) / 10.0 : 0.0);
        members.append(r);
    }
    const bool same = symbols.size() <= 1;
    // The average is rounded to cents, so 100 over 3 sales gives 33.33; without sales it is 0.
    QJsonObject totals{{"sales_count", count}, {"members_count", rows.size()},
                       {"avg_ticket", count > 0 ? std::round(revenue * 100.0 / double(count)) / 100.0 : 0.0}};
    // Nothing is converted here, so members with different symbols leave the total as null rather
    // than a sum of unlike amounts.
    totals.insert("revenue", same ? QJsonValue(std::round(revenue * 100.0) / 100.0) : QJsonValue(QJsonValue::Null));
    // With mixed currencies, or no member, the symbol falls back to the euro sign, so a client has
    // to read same_currency before it shows the symbol beside a total.
    return ApiReply::ok({{"network", QJsonObject{{"id", membership->networkId}, {"name", membership->name}}},
                         {"members", members}, {"totals", totals}, {"period", range}, {"same_currency", same},
                         {"currency_symbol", same && !symbols.isEmpty() ? *symbols.begin() : QStringLiteral("€")}});
}

} // namespace

// Adds this area's tables to the shared schema list and binds its paths to the handlers above.
void registerSecurityRoutes(BackendContext& ctx) {
    for (const char* statement : kSecuritySchema) {
        const QString sql = QString::fromUtf8(statement);
        // The list is shared by the whole process, so the test keeps a second registration from
        // adding the same statements again. It compares the full text of the statement.
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
    ctx.route(QStringLiteral("api-keys"), apiKeysRoute);
    ctx.route(QStringLiteral("api-ping"), apiPingRoute);
    ctx.route(QStringLiteral("ip-whitelist"), ipWhitelistRoute);
    ctx.route(QStringLiteral("webhooks-crud"), webhooksRoute);
    ctx.route(QStringLiteral("sync-logs"), syncLogsRoute);
    ctx.route(QStringLiteral("ai-settings"), aiSettingsRoute);
    ctx.route(QStringLiteral("ai-insights"), aiInsightsRoute);
    ctx.route(QStringLiteral("franchise"), franchiseRoute);
    ctx.route(QStringLiteral("franchise-stats"), franchiseStatsRoute);
}

// ------------------------------------------------------------------- demo data

bool loadDemoSecurity(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                      const std::function<QString(int daysAgo)>& when, QString* error) {
    // An enterprise without an entry in the file gives an empty object. Each loop below then runs
    // zero times, and the load succeeds without adding anything.
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("security"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // Turns an age in days into a stored time, or NULL when the file gives none. The text from
    // when() is read as ISO and rewritten in the format of securityNow, so demo rows sort and
    // compare like those the routes write.
    const auto at = [&](const QJsonValue& daysAgo) -> QVariant {
        if (daysAgo.isUndefined() || daysAgo.isNull()) return QVariant();
        return QDateTime::fromString(when(daysAgo.toInt()), Qt::ISODate).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    // Returns false in each case so that a failing step can report and leave in one statement. The
    // error pointer may be null.
    const auto failed = [error](const QString& what) {
        if (error) *error = QStringLiteral("demo security: ") + what;
        return false;
    };
    for (const QJsonValue& v : area.value("api_keys").toArray()) {
        const QJsonObject k = v.toObject();
        // Demo keys are never shown: a random key stands behind each digest.
        const QString raw = QStringLiteral("cv_live_") + securityRandomHex(24);
        QStringList scopes;
        for (const QJsonValue& s : k.value("scopes").toArray()) scopes << s.toString();
        // Expiry is counted forward from the present, unlike the other dates, which go back
        // through at(). A negative number of days gives a key that has already expired. A key
        // without the field does not expire, and one without "active" is active.
        if (scope.insert(QStringLiteral("api_keys"), {{"name", k.value("name").toString()},
                                                     {"key_prefix", raw.left(12)},
                                                     {"key_digest", securityDigest(raw)},
                                                     {"scopes", securityListText(scopes)},
                                                     {"is_active", k.value("active").toBool(true) ? 1 : 0},
                                                     {"last_used_at", at(k.value("used_days_ago"))},
                                                     {"expires_at", k.contains("expires_in_days")
                                                                        ? QVariant(QDateTime::currentDateTime()
                                                                                       .addDays(k.value("expires_in_days").toInt())
                                                                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                                                        : QVariant()},
                                                     {"created_at", at(k.value("days_ago")).toString()}}) <= 0)
            return failed(k.value("name").toString());
    }
    for (const QJsonValue& v : area.value("ip_whitelist").toArray()) {
        const QJsonObject e = v.toObject();
        // The address is stored as the file has it: securityIsAddress is applied by the route, not
        // here.
        if (scope.insert(QStringLiteral("ip_whitelist"), {{"ip_address", e.value("ip").toString()},
                                                         {"description", e.value("description").toString()},
                                                         {"is_active", e.value("active").toBool(true) ? 1 : 0},
                                                         {"created_at", at(e.value("days_ago")).toString()}}) <= 0)
            return failed(e.value("ip").toString());
    }
    for (const QJsonValue& v : area.value("webhooks").toArray()) {
        const QJsonObject w = v.toObject();
        QStringList events;
        for (const QJsonValue& e : w.value("events").toArray()) events << e.toString();
        // The id of the new webhook is needed for its deliveries below, so a webhook that cannot
        // be stored ends the load.
        const qint64 id = scope.insert(QStringLiteral("webhooks"), {{"url", w.value("url").toString()},
                                                                   {"events", securityListText(events)},
                                                                   {"signing_secret", QStringLiteral("whsec_") + securityRandomHex(24)},
                                                                   {"is_active", w.value("active").toBool(true) ? 1 : 0},
                                                                   {"created_at", at(w.value("days_ago")).toString()}});
        if (id <= 0) return failed(w.value("url").toString());
        for (const QJsonValue& dv : w.value("deliveries").toArray()) {
            const QJsonObject d = dv.toObject();
            // Without "http" in the file the status code stays NULL, meaning that no answer was
            // received. The number of attempts is 1 unless the file says otherwise.
            scope.insert(QStringLiteral("webhook_deliveries"), {{"webhook_id", id},
                                                                {"event", d.value("event").toString()},
                                                                {"status", d.value("status").toString()},
                                                                {"last_http_status", d.contains("http") ? QVariant(d.value("http").toInt()) : QVariant()},
                                                                {"attempts", d.value("attempts").toInt(1)},
                                                                {"last_error", d.value("error").toString().isEmpty() ? QVariant() : QVariant(d.value("error").toString())},
                                                                {"created_at", at(d.value("days_ago")).toString()}});
        }
    }
    for (const QJsonValue& v : area.value("sync_logs").toArray()) {
        const QJsonObject s = v.toObject();
        // An empty error is stored as NULL, which is also what a successful retry leaves in the
        // column.
        if (scope.insert(QStringLiteral("sync_logs"), {{"sync_type", s.value("type").toString()},
                                                      {"status", s.value("status").toString()},
                                                      {"records_synced", s.value("records").toInt()},
                                                      {"device_id", s.value("device").toString()},
                                                      {"error", s.value("error").toString().isEmpty() ? QVariant() : QVariant(s.value("error").toString())},
                                                      {"started_at", at(s.value("days_ago")).toString()}}) <= 0)
            return failed(s.value("type").toString());
    }
    // The franchise network: the enterprise heads one, or joins the one of the enterprise with that e-mail.
    const QJsonObject franchise = area.value("franchise").toObject();
    const QString now = securityNow();
    // Same two rows as the create_network action writes: the network, then its creator's
    // membership as franchisor.
    if (franchise.contains("network")) {
        const qint64 network = scope.insert(QStringLiteral("franchise_networks"), {{"name", franchise.value("network").toString()}, {"created_at", now}});
        if (network <= 0 || scope.insert(QStringLiteral("franchise_members"), {{"network_id", network}, {"role", "franchisor"}, {"created_at", now}}) <= 0)
            return failed(QStringLiteral("franchise network"));
    }
    if (franchise.contains("join")) {
        // The head's network must already be stored, so the enterprise that heads it has to be
        // loaded before those that join; in the other order the lookup finds nothing and the load
        // fails. The e-mail must match exactly, letter case included.
        const auto network = db.row(QStringLiteral("SELECT n.id FROM franchise_networks n JOIN enterprises e ON e.id = n.enterprise_id WHERE e.email = ?"),
                                    {franchise.value("join").toString()});
        // The demo enterprise is enrolled at once, with no invitation to accept, so the sample
        // network has its members from the start.
        if (!network || scope.insert(QStringLiteral("franchise_members"), {{"network_id", network->value("id").toInteger()}, {"role", "franchisee"},
                                                                           {"created_at", now}}) <= 0)
            return failed(QStringLiteral("franchise membership"));
    }
    return true;
}
