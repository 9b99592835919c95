// The console's configuration keys (platform-config) and shared referentials
// (platform-referentials): operator sessions only. A key that the server's
// .env sets wins over the stored value and is never edited or deleted; a
// secret is shown masked and kept when an update leaves it empty or masked.

#include "platform_route_support.h"

#include "backend_context.h"
#include "demo_data.h"
#include "demo_data_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QStringList& operationsSchema() {
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_config (
            id INTEGER PRIMARY KEY, config_key TEXT NOT NULL UNIQUE, config_value TEXT NOT NULL DEFAULT '',
            description TEXT, config_group TEXT NOT NULL DEFAULT 'general', is_sensitive INTEGER NOT NULL DEFAULT 0,
            updated_at TEXT NOT NULL))",
        // What the server's .env sets: it takes precedence over platform_config.
        R"(CREATE TABLE IF NOT EXISTS platform_config_env (
            config_key TEXT PRIMARY KEY, config_value TEXT NOT NULL))",
    };
    return s;
}

const QString kOpsMask = QStringLiteral("********");

const QList<QPair<QString, QString>>& opsConfigGroups() {
    static const QList<QPair<QString, QString>> g{{"mail", "Email / SMTP"}, {"branding", "Branding"},
                                                  {"integrations", "Intégrations"}, {"general", "Général"}};
    return g;
}
QString opsGroupLabel(const QString& g) {
    for (const auto& [value, label] : opsConfigGroups())
        if (value == g) return label;
    return g;
}

// A stored row as the console shows it: secrets masked, .env values first.
QJsonObject opsPresentConfig(BackendContext& ctx, QJsonObject row) {
    const QString key = row.value("config_key").toString();
    const bool sensitive = row.value("is_sensitive").toInt() == 1;
    const auto env = ctx.db.row("SELECT config_value FROM platform_config_env WHERE config_key = ?", {key});
    const QString stored = row.value("config_value").toString();
    row.remove("config_value");
    row.insert("is_sensitive", sensitive);
    row.insert("env_overridden", bool(env));
    row.insert("source", env ? QStringLiteral("env") : QStringLiteral("database"));
    row.insert("config_group_label", opsGroupLabel(row.value("config_group").toString()));
    if (env) {
        const QString v = env->value("config_value").toString();
        row.insert("env_value_preview", sensitive ? kOpsMask : v);
        row.insert("config_value_display", sensitive ? kOpsMask : v);
    } else {
        row.insert("config_value_display", sensitive && !stored.isEmpty() ? kOpsMask : stored);
    }
    return row;
}

QJsonObject opsConfigStats(BackendContext& ctx) {
    QJsonObject byGroup;
    for (const QJsonValue& r : ctx.db.rows("SELECT config_group, COUNT(*) AS n FROM platform_config GROUP BY config_group"))
        byGroup.insert(r["config_group"].toString(), r["n"].toInteger());
    return {{"total", ctx.db.scalar("SELECT COUNT(*) FROM platform_config").toLongLong()},
            {"env_overrides", ctx.db.scalar("SELECT COUNT(*) FROM platform_config c JOIN platform_config_env e "
                                            "ON e.config_key = c.config_key").toLongLong()},
            {"by_group", byGroup}};
}

QJsonObject opsConfigFilters(BackendContext& ctx) {
    QJsonArray groups;
    for (const auto& [value, label] : opsConfigGroups()) groups.append(QJsonObject{{"value", value}, {"label", label}});
    const qint64 env = ctx.db.scalar("SELECT COUNT(*) FROM platform_config_env").toLongLong();
    const QString notice = env > 0 ? QStringLiteral("%1 clé(s) définie(s) dans le fichier .env du serveur : elles priment "
                                                    "sur la base et ne se modifient qu'à la source.").arg(env)
                                   : QString();
    return {{"groups", groups}, {"env_notice", notice}};
}

bool opsEnvSets(BackendContext& ctx, const QString& key) {
    return ctx.db.scalar("SELECT COUNT(*) FROM platform_config_env WHERE config_key = ?", {key}).toLongLong() > 0;
}

ApiReply platformConfigRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        const QString resource = req.queryValue("resource");
        if (resource == u"filters") return ApiReply::ok(opsConfigFilters(ctx));
        if (resource == u"overview") return ApiReply::ok({{"stats", opsConfigStats(ctx)}});
        if (resource == u"group") {
            QJsonArray items;
            for (const QJsonValue& r : ctx.db.rows("SELECT id, config_key, config_value, description, config_group, is_sensitive, "
                                                   "updated_at FROM platform_config WHERE config_group = ? ORDER BY id",
                                                   {req.queryValue("group")}))
                items.append(opsPresentConfig(ctx, r.toObject()));
            return ApiReply::ok({{"items", items}});
        }
        const PlatformPage page = platformPageOf(req);
        QString where = QStringLiteral(" WHERE 1 = 1");
        QVariantList binds;
        const QString q = req.queryValue("q").trimmed();
        if (!q.isEmpty()) {
            // A secret's stored value is never searched: a match would reveal it.
            where += " AND (config_key LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\' OR "
                     "(is_sensitive = 0 AND config_value LIKE ? ESCAPE '\\'))";
            binds << platformLike(q) << platformLike(q) << platformLike(q);
        }
        if (req.hasQuery("config_group") && !req.queryValue("config_group").isEmpty()) {
            where += " AND config_group = ?";
            binds << req.queryValue("config_group");
        }
        const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM platform_config" + where, binds).toLongLong();
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        for (const QJsonValue& r : ctx.db.rows("SELECT id, config_key, config_value, description, config_group, is_sensitive, "
                                               "updated_at FROM platform_config" + where +
                                                   " ORDER BY config_group, config_key LIMIT ? OFFSET ?",
                                               pageBinds))
            items.append(opsPresentConfig(ctx, r.toObject()));
        return ApiReply::ok({{"items", items}, {"pagination", platformPagination(page, total)},
                             {"stats", opsConfigStats(ctx)}, {"filters", opsConfigFilters(ctx)}});
    }

    const QJsonObject b = req.json();
    const QString action = b.value("action").toString();
    if (action == u"create") {
        const QString key = b.value("config_key").toString().trimmed();
        static const QRegularExpression snake(QStringLiteral("^[a-z0-9_]+$"));
        if (!snake.match(key).hasMatch()) return replies::invalid(QStringLiteral("Clé invalide (snake_case)"));
        if (ctx.db.scalar("SELECT COUNT(*) FROM platform_config WHERE config_key = ?", {key}).toLongLong() > 0)
            return ApiReply::fail(409, QStringLiteral("Cette clé existe déjà"));
        const QString group = b.value("config_group").toString().isEmpty() ? QStringLiteral("general") : b.value("config_group").toString();
        const bool sensitive = key.contains(QLatin1String("password")) || key.contains(QLatin1String("secret")) ||
                               key.contains(QLatin1String("api_key")) || key.contains(QLatin1String("token"));
        const qint64 id = ctx.db.insert("INSERT INTO platform_config (config_key, config_value, description, config_group, "
                                        "is_sensitive, updated_at) VALUES (?, ?, ?, ?, ?, ?)",
                                        {key, b.value("config_value").toString(), b.value("description").toString(), group,
                                         sensitive ? 1 : 0, platformNow()});
        if (id < 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::ok({{"id", id}}, QStringLiteral("Paramètre créé"));
    }
    if (action == u"update" || action == u"delete") {
        const qint64 id = b.value("id").toVariant().toLongLong();
        const auto row = ctx.db.row("SELECT config_key, is_sensitive FROM platform_config WHERE id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Paramètre introuvable"));
        const QString key = row->value("config_key").toString();
        if (opsEnvSets(ctx, key)) return ApiReply::fail(409, QStringLiteral("Ce paramètre est verrouillé par .env"));
        if (action == u"delete") {
            ctx.db.run("DELETE FROM platform_config WHERE id = ?", {id});
            return ApiReply::ok({}, QStringLiteral("Paramètre supprimé"));
        }
        const QString value = b.value("config_value").toString();
        const bool keep = row->value("is_sensitive").toInt() == 1 && (value.isEmpty() || value == kOpsMask);
        const QString group = b.value("config_group").toString().isEmpty() ? QStringLiteral("general") : b.value("config_group").toString();
        if (keep)
            ctx.db.run("UPDATE platform_config SET description = ?, config_group = ?, updated_at = ? WHERE id = ?",
                       {b.value("description").toString(), group, platformNow(), id});
        else
            ctx.db.run("UPDATE platform_config SET config_value = ?, description = ?, config_group = ?, updated_at = ? WHERE id = ?",
                       {value, b.value("description").toString(), group, platformNow(), id});
        return ApiReply::ok({{"id", id}}, QStringLiteral("Paramètre mis à jour"));
    }
    if (action == u"bulk_update") {
        const QString group = b.value("group").toString();
        const QJsonObject values = b.value("values").toObject();
        QJsonArray skipped;
        int saved = 0;
        for (auto it = values.begin(); it != values.end(); ++it) {
            const auto row = ctx.db.row("SELECT id, is_sensitive FROM platform_config WHERE config_key = ? AND config_group = ?",
                                        {it.key(), group});
            if (!row) continue;
            if (opsEnvSets(ctx, it.key())) {
                skipped.append(it.key());
                continue;
            }
            const QString value = it.value().toString();
            if (row->value("is_sensitive").toInt() == 1 && (value.isEmpty() || value == kOpsMask)) continue;
            ctx.db.run("UPDATE platform_config SET config_value = ?, updated_at = ? WHERE id = ?",
                       {value, platformNow(), row->value("id").toInteger()});
            ++saved;
        }
        return ApiReply::okWith({{"message", QStringLiteral("%1 paramètre(s) enregistré(s)").arg(saved)},
                                 {"skipped_env", skipped}, {"data", QJsonObject{{"saved", saved}}}});
    }
    if (action == u"test_mail") {
        const QString host = ctx.db.scalar("SELECT COALESCE((SELECT config_value FROM platform_config_env WHERE config_key = 'mail_host'), "
                                           "(SELECT config_value FROM platform_config WHERE config_key = 'mail_host'), '')").toString();
        if (host.isEmpty()) return ApiReply::fail(422, QStringLiteral("Serveur SMTP non configuré"));
        QTextStream(stdout) << "[mail] test e-mail to " << who->email << " through " << host << Qt::endl;
        return ApiReply::ok({}, QStringLiteral("Email de test envoyé à ") + who->email);
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

} // namespace

bool seedPlatformOperationsDemoData(Database& db) {
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_operations"))).object();
    for (const QJsonValue& v : file.value("config").toArray()) {
        const QJsonObject c = v.toObject();
        if (db.insert("INSERT INTO platform_config (config_key, config_value, description, config_group, is_sensitive, updated_at) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {c["key"].toString(), c["value"].toString(), c["description"].toString(), c["group"].toString(),
                       c["sensitive"].toBool() ? 1 : 0, platformDaysAgo(c["days_ago"].toInt())}) < 0)
            return false;
    }
    const QJsonObject env = file.value("env").toObject();
    for (auto it = env.begin(); it != env.end(); ++it)
        if (!db.run("INSERT INTO platform_config_env (config_key, config_value) VALUES (?, ?)", {it.key(), it.value().toString()}))
            return false;
    return true;
}

void registerPlatformOperationsRoutes(BackendContext& ctx) {
    for (const QString& sql : operationsSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    ctx.route(QStringLiteral("platform-config"), platformConfigRoute);
}
