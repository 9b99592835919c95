// The console's configuration keys (platform-config), shared referentials
// (platform-referentials) and help centre (platform-help): operator sessions only. A key that the server's
// .env sets wins over the stored value and is never edited or deleted; a
// secret is shown masked and kept when an update leaves it empty or masked.

#include "platform_route_support.h"

#include "backend_context.h"
#include "demo_data.h"
#include "demo_data_files.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Tables of the three areas, appended one by one to the area schema at registration. The UNIQUE
// constraints on config_key and slug stand behind the checks the routes make first. Tax rates
// cascade with their country, while exchange rates have no cascade on their currencies: the delete
// action removes those itself.
const QStringList& operationsSchema() {
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_config (
            id INTEGER PRIMARY KEY, config_key TEXT NOT NULL UNIQUE, config_value TEXT NOT NULL DEFAULT '',
            description TEXT, config_group TEXT NOT NULL DEFAULT 'general', is_sensitive INTEGER NOT NULL DEFAULT 0,
            updated_at TEXT NOT NULL))",
        // What the server's .env sets: it takes precedence over platform_config.
        R"(CREATE TABLE IF NOT EXISTS platform_config_env (
            config_key TEXT PRIMARY KEY, config_value TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_exchange_rates (
            id INTEGER PRIMARY KEY, from_currency_id INTEGER NOT NULL REFERENCES currencies(id),
            to_currency_id INTEGER NOT NULL REFERENCES currencies(id), rate REAL NOT NULL, effective_date TEXT NOT NULL,
            source TEXT NOT NULL DEFAULT 'manual'))",
        // The service's default taxes per country (a tenant's own rates live in tax_rates).
        R"(CREATE TABLE IF NOT EXISTS platform_tax_rates (
            id INTEGER PRIMARY KEY, country_id INTEGER NOT NULL REFERENCES countries(id) ON DELETE CASCADE, name TEXT NOT NULL,
            rate REAL NOT NULL, type TEXT NOT NULL DEFAULT 'vat', is_default INTEGER NOT NULL DEFAULT 0))",
        R"(CREATE TABLE IF NOT EXISTS platform_help_articles (
            id INTEGER PRIMARY KEY, title TEXT NOT NULL, slug TEXT NOT NULL UNIQUE, summary TEXT, content TEXT NOT NULL,
            category TEXT NOT NULL DEFAULT 'guide', sort_order INTEGER NOT NULL DEFAULT 0, is_published INTEGER NOT NULL DEFAULT 1,
            author_name TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL))",
        // The ISO catalogue the bulk import draws from.
        R"(CREATE TABLE IF NOT EXISTS platform_country_catalogue (
            code TEXT PRIMARY KEY, name TEXT NOT NULL, phone_code TEXT, currency_code TEXT, tax_rate REAL NOT NULL DEFAULT 0))",
    };
    return s;
}

// Serves in both directions: it is what the console receives in place of a secret, and what a form
// sends back when the secret was not retyped. The update actions compare with this exact text, so
// a change here affects display and saving together.
const QString kOpsMask = QStringLiteral("********");

// Pairs of stored name and label, in the order the filters offer them. The list does not restrict
// what may be stored: a setting can sit in a group that is not named here.
const QList<QPair<QString, QString>>& opsConfigGroups() {
    static const QList<QPair<QString, QString>> g{{"mail", "Email / SMTP"}, {"branding", "Branding"},
                                                  {"integrations", "Intégrations"}, {"general", "Général"}};
    return g;
}
// A group outside the list is shown under its stored name, so a setting filed in a new group still
// has a label.
QString opsGroupLabel(const QString& g) {
    for (const auto& [value, label] : opsConfigGroups())
        if (value == g) return label;
    return g;
}

// A stored row as the console shows it: secrets masked, .env values first.
QJsonObject opsPresentConfig(BackendContext& ctx, QJsonObject row) {
    // The row is received by value, so the changes below touch a copy. One query per row looks for
    // the key among the .env values.
    const QString key = row.value("config_key").toString();
    const bool sensitive = row.value("is_sensitive").toInt() == 1;
    const auto env = ctx.db.row("SELECT config_value FROM platform_config_env WHERE config_key = ?", {key});
    const QString stored = row.value("config_value").toString();
    // The raw value leaves the row before anything is added to it; what the client may see goes
    // back under config_value_display. The copy in stored is taken just before, since the database
    // branch still needs it.
    row.remove("config_value");
    row.insert("is_sensitive", sensitive);
    row.insert("env_overridden", bool(env));
    row.insert("source", env ? QStringLiteral("env") : QStringLiteral("database"));
    row.insert("config_group_label", opsGroupLabel(row.value("config_group").toString()));
    // A sensitive .env value is masked even when empty. In the other branch an empty secret stays
    // empty, which lets the console tell a secret not yet filled in (shown as '') from one that is
    // stored (shown as the mask).
    if (env) {
        const QString v = env->value("config_value").toString();
        row.insert("env_value_preview", sensitive ? kOpsMask : v);
        row.insert("config_value_display", sensitive ? kOpsMask : v);
    } else {
        row.insert("config_value_display", sensitive && !stored.isEmpty() ? kOpsMask : stored);
    }
    return row;
}

// These figures cover the whole table, whatever search or group the list is showing. The join
// counts the stored settings that .env overrides, so an .env key without a stored row is left out:
// with three .env keys of which two are stored, env_overrides is 2, while the notice in the
// filters speaks of 3.
QJsonObject opsConfigStats(BackendContext& ctx) {
    QJsonObject byGroup;
    // A group without any setting has no row in this result and so no entry in by_group; the
    // client has to read a missing group as zero.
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
    // Counts the keys .env defines, stored or not. With none, the notice is an empty text rather
    // than a sentence about zero keys.
    const qint64 env = ctx.db.scalar("SELECT COUNT(*) FROM platform_config_env").toLongLong();
    const QString notice = env > 0 ? QStringLiteral("%1 clé(s) définie(s) dans le fichier .env du serveur : elles priment "
                                                    "sur la base et ne se modifient qu'à la source.").arg(env)
                                   : QString();
    return {{"groups", groups}, {"env_notice", notice}};
}

// Names are compared as typed by anyone: case and spaces do not make a group or a key another one.
QString opsFolded(const QString& name) { return platformFoldedName(name); }
// A key named like a credential holds one.
bool opsSecretKeyName(const QString& key) { return platformSecretConfigKey(key); }

// The presence of the row is what counts: a key that .env sets to an empty value is locked too.
bool opsEnvSets(BackendContext& ctx, const QString& key) {
    return ctx.db.scalar("SELECT COUNT(*) FROM platform_config_env WHERE config_key = ?", {key}).toLongLong() > 0;
}

// Reads go by the resource parameter, and without a known one give the paged list. Writes go by
// the action in the body. The values leave through opsPresentConfig in both listings, which is
// where secrets are masked, so a new listing has to pass its rows through it as well.
ApiReply platformConfigRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        const QString resource = req.queryValue("resource");
        if (resource == u"filters") return ApiReply::ok(opsConfigFilters(ctx));
        if (resource == u"overview") return ApiReply::ok({{"stats", opsConfigStats(ctx)}});
        // Gives one group whole, without pages, in id order. The name is compared as sent with the
        // stored one, so it must be the folded form that create and update write.
        if (resource == u"group") {
            QJsonArray items;
            for (const QJsonValue& r : ctx.db.rows("SELECT id, config_key, config_value, description, config_group, is_sensitive, "
                                                   "updated_at FROM platform_config WHERE config_group = ? ORDER BY id",
                                                   {req.queryValue("group")}))
                items.append(opsPresentConfig(ctx, r.toObject()));
            return ApiReply::ok({{"items", items}});
        }
        const PlatformPage page = platformPageOf(req);
        // The condition that is always true lets the filters below be added with AND, in any
        // combination. Their values must join binds in the order in which the question marks
        // appear.
        QString where = QStringLiteral(" WHERE 1 = 1");
        QVariantList binds;
        const QString q = req.queryValue("q").trimmed();
        // Three question marks need three copies of the same pattern. The ESCAPE clause makes a
        // backslash in the pattern take the next % or _ as an ordinary character.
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
        // LIMIT and OFFSET end the statement, so their values come after those of the filters. The
        // count above uses the filters' values alone.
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

    // From here on the action in the body chooses the work, not the HTTP method. An action that
    // matches no branch reaches the not-found reply at the end.
    const QJsonObject b = req.json();
    const QString action = b.value("action").toString();
    // What support may write here is in its list (platform_support_policy.cpp).
    if (action == u"create") {
        const QString key = b.value("config_key").toString().trimmed();
        // At least one character is needed, from lowercase letters, digits and the underscore:
        // smtp_port2 passes, while Smtp-Port and an empty key are refused. The expression is built
        // once and kept between calls.
        static const QRegularExpression snake(QStringLiteral("^[a-z0-9_]+$"));
        if (!snake.match(key).hasMatch()) return replies::invalid(QStringLiteral("Clé invalide (snake_case)"));
        // Asked before the insert so that a duplicate gets its own 409 answer; the UNIQUE
        // constraint alone would end in the general 500.
        if (ctx.db.scalar("SELECT COUNT(*) FROM platform_config WHERE config_key = ?", {key}).toLongLong() > 0)
            return ApiReply::fail(409, QStringLiteral("Cette clé existe déjà"));
        // A group is stored under its own name, whatever its case and spaces.
        const QString typedGroup = opsFolded(b.value("config_group").toString());
        // The insert names the config_group column, so the table's default would not apply: the
        // fallback has to be given here.
        const QString group = typedGroup.isEmpty() ? QStringLiteral("general") : typedGroup;
        // Sensitivity follows from the key's name, not from the request. The update actions leave
        // the flag as it is, so what is decided here stays with the setting.
        const bool sensitive = opsSecretKeyName(key);
        const qint64 id = ctx.db.insert("INSERT INTO platform_config (config_key, config_value, description, config_group, "
                                        "is_sensitive, updated_at) VALUES (?, ?, ?, ?, ?, ?)",
                                        {key, b.value("config_value").toString(), b.value("description").toString(), group,
                                         sensitive ? 1 : 0, platformNow()});
        if (id < 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::ok({{"id", id}}, QStringLiteral("Paramètre créé"));
    }
    if (action == u"update" || action == u"delete") {
        // Accepts a number or a number written as text. Anything else becomes 0, which finds no
        // row among the ids the database assigns and ends in the not-found reply.
        const qint64 id = b.value("id").toVariant().toLongLong();
        const auto row = ctx.db.row("SELECT config_key, is_sensitive, config_group FROM platform_config WHERE id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Paramètre introuvable"));
        const QString key = row->value("config_key").toString();
        // The lock is tested on the key read from the stored row, not on one sent in the body, and
        // before the two actions part, so it covers deletion as well as update.
        if (opsEnvSets(ctx, key)) return ApiReply::fail(409, QStringLiteral("Ce paramètre est verrouillé par .env"));
        if (action == u"delete") {
            ctx.db.run("DELETE FROM platform_config WHERE id = ?", {id});
            return ApiReply::ok({}, QStringLiteral("Paramètre supprimé"));
        }
        const QString value = b.value("config_value").toString();
        // A secret sent back empty or as the mask counts as unchanged. For a sensitive row,
        // '********' keeps the stored value and 'abc' replaces it; for an ordinary row an empty
        // text is a real value and clears the setting.
        const bool keep = row->value("is_sensitive").toInt() == 1 && (value.isEmpty() || value == kOpsMask);
        const QString typedGroup = opsFolded(b.value("config_group").toString());
        // An update writes the group and the description along with the value, so the caller must
        // send them too: without a group the setting moves to general.
        const QString group = typedGroup.isEmpty() ? QStringLiteral("general") : typedGroup;
        // Both statements save the description, group and time; the first leaves config_value out,
        // which is how a secret survives a form that never received it.
        if (keep)
            ctx.db.run("UPDATE platform_config SET description = ?, config_group = ?, updated_at = ? WHERE id = ?",
                       {b.value("description").toString(), group, platformNow(), id});
        else
            ctx.db.run("UPDATE platform_config SET config_value = ?, description = ?, config_group = ?, updated_at = ? WHERE id = ?",
                       {value, b.value("description").toString(), group, platformNow(), id});
        return ApiReply::ok({{"id", id}}, QStringLiteral("Paramètre mis à jour"));
    }
    // Saves the values of one group's form, key by key. The entries are independent: one that
    // cannot be saved is passed over and the rest go on, so a success reply may cover fewer values
    // than were sent. The saved count and skipped_env tell the caller what happened.
    if (action == u"bulk_update") {
        const QString group = opsFolded(b.value("group").toString());
        const QJsonObject values = b.value("values").toObject();
        QJsonArray skipped;
        int saved = 0;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // The key must belong to the group that was sent, so the form of one group cannot
            // change a setting of another. Unknown keys are passed over without being reported.
            const auto row = ctx.db.row("SELECT id, is_sensitive FROM platform_config WHERE config_key = ? AND config_group = ?",
                                        {it.key(), group});
            if (!row) continue;
            // Locked keys are listed for the caller, unlike unknown ones, because the operator
            // typed a value that will not take effect.
            if (opsEnvSets(ctx, it.key())) {
                skipped.append(it.key());
                continue;
            }
            const QString value = it.value().toString();
            // An untouched secret is neither saved nor listed. Sending mail_host = 'a' and a
            // sensitive key holding the mask, both stored in the group and free of .env, therefore
            // gives saved = 1.
            if (row->value("is_sensitive").toInt() == 1 && (value.isEmpty() || value == kOpsMask)) continue;
            // Just the value and its time change here; the description and the group stay, since
            // this form does not carry them.
            ctx.db.run("UPDATE platform_config SET config_value = ?, updated_at = ? WHERE id = ?",
                       {value, platformNow(), row->value("id").toInteger()});
            ++saved;
        }
        return ApiReply::okWith({{"message", QStringLiteral("%1 paramètre(s) enregistré(s)").arg(saved)},
                                 {"skipped_env", skipped}, {"data", QJsonObject{{"saved", saved}}}});
    }
    if (action == u"test_mail") {
        // The order inside COALESCE gives .env its precedence. An .env entry with an empty value
        // still wins, because an empty text is not null, and leads to the 422 reply; the last ''
        // covers a key that is set nowhere.
        const QString host = ctx.db.scalar("SELECT COALESCE((SELECT config_value FROM platform_config_env WHERE config_key = 'mail_host'), "
                                           "(SELECT config_value FROM platform_config WHERE config_key = 'mail_host'), '')").toString();
        if (host.isEmpty()) return ApiReply::fail(422, QStringLiteral("Serveur SMTP non configuré"));
        // No message leaves the backend: the test is a line on standard output naming the
        // recipient and the host.
        QTextStream(stdout) << "[mail] test e-mail to " << who->email << " through " << host << Qt::endl;
        return ApiReply::ok({}, QStringLiteral("Email de test envoyé à ") + who->email);
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

// ---------------------------------------------------------------- referentials

QString opsRateLabel(double v) {
    // Writes six decimals, then cuts the useless end: 5.5 becomes 5.500000, then 5.5, and 20
    // becomes 20.000000, then 20. The loop stops once the point is gone, which is what keeps the
    // zeros of 100.
    QString t = QString::number(v, 'f', 6);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    return t;
}

// Counts over the whole tables, without the list's search. EXISTS counts a country once however
// many taxes it has, so countries_active minus countries_with_tax is the number of active
// countries still lacking a tax.
QJsonObject opsReferentialStats(BackendContext& ctx) {
    return {{"currencies_count", ctx.db.scalar("SELECT COUNT(*) FROM currencies").toLongLong()},
            {"countries_count", ctx.db.scalar("SELECT COUNT(*) FROM countries").toLongLong()},
            {"exchange_rates_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_exchange_rates").toLongLong()},
            {"tax_rates_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_tax_rates").toLongLong()},
            {"countries_active", ctx.db.scalar("SELECT COUNT(*) FROM countries WHERE is_active = 1").toLongLong()},
            {"countries_with_tax", ctx.db.scalar("SELECT COUNT(*) FROM countries c WHERE c.is_active = 1 AND EXISTS "
                                                 "(SELECT 1 FROM platform_tax_rates t WHERE t.country_id = c.id)").toLongLong()}};
}

// Choices for the console's forms, given whole and not by page. The tax types repeat the labels
// that opsPresentReferential writes on the rows, so a type added here needs its label there too.
QJsonObject opsReferentialFilters(BackendContext& ctx) {
    return {{"currencies", ctx.db.rows("SELECT id, code, name, symbol FROM currencies ORDER BY code")},
            {"countries", ctx.db.rows("SELECT id, code, name FROM countries ORDER BY name COLLATE NOCASE")},
            {"tax_types", QJsonArray{QJsonObject{{"value", "vat"}, {"label", "TVA"}},
                                     QJsonObject{{"value", "sales"}, {"label", "Taxe ventes"}},
                                     QJsonObject{{"value", "other"}, {"label", "Autre"}}}}};
}

// SQLite holds these flags as 0 or 1, and the client gets true or false. A flag named here but
// absent from the row is added as false, so the names must match the selected columns.
QJsonObject opsBoolRow(QJsonObject row, std::initializer_list<const char*> flags) {
    for (const char* f : flags) row.insert(QLatin1String(f), row.value(QLatin1String(f)).toInt() == 1);
    return row;
}

// One resource's reading, in pieces the route joins together. The select and the count must keep
// the same joins and aliases, because the same search text is added to both.
struct OpsReferentialRead {
    // Must end inside a WHERE clause, since the search is added directly after it as a further
    // AND.
    QString select;   // the rows, with their presentation columns
    QString count;    // the same rows counted
    QStringList search; // columns the search looks into
    // Begins with a space, because it is joined straight onto the text before it.
    QString order;
};

// The requested name picks a ready-made entry and is not itself put into the SQL. A name without
// an entry gives nothing, which the route answers as an unknown resource.
std::optional<OpsReferentialRead> opsReferentialRead(const QString& resource) {
    if (resource == u"currencies")
        return OpsReferentialRead{"SELECT id, code, name, symbol, decimal_places, thousands_separator, decimal_separator, "
                                  "exchange_rate, is_default FROM currencies c WHERE 1 = 1",
                                  "SELECT COUNT(*) FROM currencies c WHERE 1 = 1", {"c.code", "c.name", "c.symbol"}, " ORDER BY code"};
    // The LEFT JOIN keeps a country that has no currency in the list, with a null currency_code.
    // The count repeats the join because the search may look into cur.code.
    if (resource == u"countries")
        return OpsReferentialRead{"SELECT c.id, c.code, c.name, c.currency_id, cur.code AS currency_code, c.phone_code, c.tax_rate, "
                                  "c.is_active FROM countries c LEFT JOIN currencies cur ON cur.id = c.currency_id WHERE 1 = 1",
                                  "SELECT COUNT(*) FROM countries c LEFT JOIN currencies cur ON cur.id = c.currency_id WHERE 1 = 1",
                                  {"c.code", "c.name", "cur.code"}, " ORDER BY c.name COLLATE NOCASE"};
    // The currencies table is joined twice, once for each side of the rate, so the search can find
    // a rate by either code. Rates with the same effective date are ordered by id, the latest
    // stored first.
    if (resource == u"exchange_rates")
        return OpsReferentialRead{"SELECT r.id, r.from_currency_id, r.to_currency_id, f.code AS from_code, t.code AS to_code, r.rate, "
                                  "r.effective_date, r.source FROM platform_exchange_rates r JOIN currencies f ON f.id = r.from_currency_id "
                                  "JOIN currencies t ON t.id = r.to_currency_id WHERE 1 = 1",
                                  "SELECT COUNT(*) FROM platform_exchange_rates r JOIN currencies f ON f.id = r.from_currency_id "
                                  "JOIN currencies t ON t.id = r.to_currency_id WHERE 1 = 1",
                                  {"f.code", "t.code", "r.source"}, " ORDER BY r.effective_date DESC, r.id DESC"};
    // The country is joined for its name and code, which the search uses as well: a tax can be
    // found through its country.
    if (resource == u"tax_rates")
        return OpsReferentialRead{"SELECT x.id, x.country_id, c.name AS country_name, c.code AS country_code, x.name, x.rate, x.type, "
                                  "x.is_default FROM platform_tax_rates x JOIN countries c ON c.id = x.country_id WHERE 1 = 1",
                                  "SELECT COUNT(*) FROM platform_tax_rates x JOIN countries c ON c.id = x.country_id WHERE 1 = 1",
                                  {"x.name", "c.name", "c.code"}, " ORDER BY c.name COLLATE NOCASE, x.name"};
    return std::nullopt;
}

// Adds what the list displays to a row read by opsReferentialRead. After the three tests what
// remains is a tax rate, since the route has already refused other names; a fifth resource would
// need its own branch here.
QJsonObject opsPresentReferential(const QString& resource, QJsonObject row) {
    if (resource == u"currencies") return opsBoolRow(row, {"is_default"});
    if (resource == u"countries") return opsBoolRow(row, {"is_active"});
    if (resource == u"exchange_rates") {
        row.insert("rate_label", opsRateLabel(row.value("rate").toDouble()));
        return row;
    }
    row.insert("rate_label", opsRateLabel(row.value("rate").toDouble()));
    const QString type = row.value("type").toString();
    // Any type other than vat and sales is shown as Autre, including a value the filters do not
    // offer.
    row.insert("type_label", type == u"vat" ? QStringLiteral("TVA") : type == u"sales" ? QStringLiteral("Taxe ventes")
                                                                                       : QStringLiteral("Autre"));
    return opsBoolRow(row, {"is_default"});
}

// Reads a JSON number, or text with a decimal comma or point: "5,5" gives 5.5. Text with both
// separators fails, since "1.234,5" becomes "1.234.5". An empty or missing value gives nothing
// rather than 0, so the callers can refuse a missing rate and still accept a zero one.
std::optional<double> opsNumber(const QJsonValue& v) {
    if (v.isDouble()) return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Takes an id sent as a number or as text; what cannot be read as a number becomes 0.
qint64 opsId(const QJsonValue& v) { return v.toVariant().toLongLong(); }

// Imports the catalogue's missing countries and activates every country; the
// count of countries added, -1 when a write failed (the caller's transaction undoes the rest).
int opsImportCountries(BackendContext& ctx) {
    int added = 0;
    for (const QJsonValue& c : ctx.db.rows("SELECT code, name, phone_code, currency_code, tax_rate FROM platform_country_catalogue")) {
        // A country already present is passed over whole, so its name, currency and tax rate
        // survive a new import.
        if (ctx.db.scalar("SELECT COUNT(*) FROM countries WHERE code = ?", {c["code"].toString()}).toLongLong() > 0) continue;
        // The catalogue names a currency by its code, while a country stores the currency's id.
        const QVariant currency = ctx.db.scalar("SELECT id FROM currencies WHERE code = ?", {c["currency_code"].toString()});
        if (ctx.db.insert("INSERT INTO countries (name, code, currency_id, phone_code, tax_rate, is_active) VALUES (?, ?, ?, ?, ?, 1)",
                          {c["name"].toString(), c["code"].toString(), currency, c["phone_code"].toString(), c["tax_rate"].toDouble()}) < 0)
            return -1;
        ++added;
    }
    // This reaches the whole table, including countries an operator had switched off. A result of
    // 0 is a success with nothing to add, so callers must test for a negative value and not for
    // zero.
    return ctx.db.run("UPDATE countries SET is_active = 1") ? added : -1;
}

// Four tables share this route. Reads build their SQL from opsReferentialRead. Writes first deal
// with the two mass actions, then check the resource and the row, then delete or switch flags, and
// finally create or update, where each resource validates its own fields. The later branches rely
// on the earlier checks: an update can take its row as found.
ApiReply platformReferentialsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        const QString resource = req.queryValue("resource");
        if (resource == u"overview") return ApiReply::ok({{"stats", opsReferentialStats(ctx)}});
        if (resource == u"filters") return ApiReply::ok(opsReferentialFilters(ctx));
        const auto read = opsReferentialRead(resource);
        if (!read) return replies::invalid(QStringLiteral("Ressource inconnue"));
        PlatformPage page = platformPageOf(req);
        // These lists show 30 rows unless the request asks for another size. It is set before
        // offset() is called for the query.
        if (!req.hasQuery("per_page")) page.perPage = 30;
        QString where;
        QVariantList binds;
        const QString q = req.queryValue("q").trimmed();
        if (!q.isEmpty()) {
            QStringList parts;
            // The columns come from the fixed entry, and each takes its own copy of the pattern. A
            // search on currencies gives AND (c.code LIKE ? OR c.name LIKE ? OR c.symbol LIKE ?),
            // each with its ESCAPE, and three values. The brackets keep the OR terms together
            // within the rest of the WHERE.
            for (const QString& column : read->search) {
                parts << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
                binds << platformLike(q);
            }
            where = QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + u')';
        }
        const qint64 total = ctx.db.scalar(read->count + where, binds).toLongLong();
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        // The order of the pieces matters: search, then sort, then limits, with the two page
        // values bound last.
        for (const QJsonValue& r : ctx.db.rows(read->select + where + read->order + " LIMIT ? OFFSET ?", pageBinds))
            items.append(opsPresentReferential(resource, r.toObject()));
        return ApiReply::ok({{"items", items}, {"pagination", platformPagination(page, total)},
                             {"stats", opsReferentialStats(ctx)}, {"filters", opsReferentialFilters(ctx)}});
    }

    const QJsonObject b = req.json();
    const QString action = b.value("action").toString();
    const QString resource = b.value("resource").toString();
    // A create normally sends no id and gets 0 here; its real id comes from the insert.
    const qint64 id = opsId(b.value("id"));
    if (resource == u"countries" && action == u"import_activate_all") {
        int added = 0;
        // The lambda both keeps the count and tells the transaction whether to commit: -1 undoes
        // the countries added so far, while 0 or more keeps them.
        if (!ctx.db.transaction([&] { return (added = opsImportCountries(ctx)) >= 0; }))
            return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::ok({{"added", added}}, QStringLiteral("%1 pays ajouté(s), tous les pays sont actifs").arg(added));
    }
    // Gives a standard tax to the active countries that have none, using the rate held on the
    // country itself.
    if (resource == u"tax_rates" && action == u"activate_all") {
        int created = 0;
        const bool stored = ctx.db.transaction([&] {
            // The import runs first and in the same transaction, so countries it adds get their
            // tax too. With 5 countries of which 3 have a tax, and 2 more added from the
            // catalogue, 4 taxes are created; a second run finds none to create.
            if (opsImportCountries(ctx) < 0) return false;
            for (const QJsonValue& c : ctx.db.rows("SELECT c.id, c.tax_rate FROM countries c WHERE c.is_active = 1 AND NOT EXISTS "
                                                   "(SELECT 1 FROM platform_tax_rates t WHERE t.country_id = c.id)")) {
                if (ctx.db.insert("INSERT INTO platform_tax_rates (country_id, name, rate, type, is_default) VALUES (?, 'TVA standard', ?, 'vat', 1)",
                                  {c["id"].toInteger(), c["tax_rate"].toDouble()}) < 0)
                    return false;
                ++created;
            }
            return true;
        });
        if (!stored) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::ok({{"created", created}}, QStringLiteral("%1 taux de taxe créé(s)").arg(created));
    }
    // Two of the public names differ from their table's name, so the map translates as well as
    // restricts.
    const QHash<QString, QString> tables{{"currencies", "currencies"}, {"countries", "countries"},
                                         {"exchange_rates", "platform_exchange_rates"}, {"tax_rates", "platform_tax_rates"}};
    if (!tables.contains(resource)) return replies::invalid(QStringLiteral("Ressource inconnue"));
    // The table name comes from the fixed list above, never from the request text itself.
    const QString table = tables.value(resource);
    // Placed before the single actions so that delete, the switches and update can count on an
    // existing row. An unknown action with an unknown id is therefore answered as a missing
    // element.
    if (action != u"create" &&
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(table), {id}).toLongLong() == 0)
        return replies::notFound(QStringLiteral("Élément introuvable"));
    if (action == u"delete") {
        // The referentials are shared by every tenant: removing one is a super administrator's decision (not in support's list).
        if (resource == u"currencies" &&
            ctx.db.scalar("SELECT COUNT(*) FROM enterprises WHERE default_currency_id = ?", {id}).toLongLong() > 0)
            return ApiReply::fail(409, QStringLiteral("Devise utilisée par des entreprises"));
        // The children go with their parent or not at all: a parent still used
        // elsewhere keeps its taxes and rates.
        const bool deleted = ctx.db.transaction([&] {
            // The children are removed before their parent. If the parent's own deletion then
            // fails, returning false brings them back.
            if (resource == u"countries" && !ctx.db.run("DELETE FROM platform_tax_rates WHERE country_id = ?", {id})) return false;
            // A currency may stand on either side of a rate, which is why the id is bound twice.
            if (resource == u"currencies" &&
                !ctx.db.run("DELETE FROM platform_exchange_rates WHERE from_currency_id = ? OR to_currency_id = ?", {id, id}))
                return false;
            return ctx.db.run(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
        });
        // A failure of any step is answered as an element still in use, whichever statement
        // refused.
        if (!deleted) return ApiReply::fail(409, QStringLiteral("Élément encore utilisé"));
        return ApiReply::ok({}, QStringLiteral("Supprimé"));
    }
    if (action == u"set_default" && resource == u"currencies") {
        // One statement sets the chosen currency and clears the others, so there is no moment with
        // two defaults or none. The id was found above, so one row does receive the 1.
        ctx.db.run("UPDATE currencies SET is_default = CASE WHEN id = ? THEN 1 ELSE 0 END", {id});
        return ApiReply::ok({}, QStringLiteral("Devise par défaut mise à jour"));
    }
    if (action == u"toggle_active" && resource == u"countries") {
        // Subtracting from 1 turns 0 into 1 and 1 into 0, which holds as long as the column
        // contains nothing else.
        ctx.db.run("UPDATE countries SET is_active = 1 - is_active WHERE id = ?", {id});
        return ApiReply::ok({}, QStringLiteral("Statut mis à jour"));
    }
    // A known action sent for the wrong resource, such as set_default on countries, ends here too.
    if (action != u"create" && action != u"update") return replies::notFound(QStringLiteral("Action non prise en charge"));
    const bool creating = action == u"create";
    const QString name = b.value("name").toString().trimmed();
    if (resource == u"currencies" || resource == u"countries") {
        // The code is put in capitals before it is tested and stored, so " eur " becomes EUR and
        // meets an existing EUR as a duplicate.
        const QString code = b.value("code").toString().trimmed().toUpper();
        static const QRegularExpression letters(QStringLiteral("^[A-Z]{2,3}$"));
        // The code is checked on creation alone, because the updates below do not write it: it is
        // fixed once the row exists. The same pattern serves both tables and takes two or three
        // letters for either.
        if (creating && !letters.match(code).hasMatch()) return replies::invalid(QStringLiteral("Code invalide"));
        if (name.isEmpty()) return replies::invalid(QStringLiteral("Nom requis"));
        if (creating && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE code = ?").arg(table), {code}).toLongLong() > 0)
            return ApiReply::fail(409, QStringLiteral("Ce code existe déjà"));
        if (resource == u"currencies") {
            // The reference rate must be present and above zero; a missing one is refused, not
            // replaced by a default.
            const auto rate = opsNumber(b.value("exchange_rate"));
            if (!rate || *rate <= 0) return replies::invalid(QStringLiteral("Taux de référence invalide"));
            // The insert and the update name these six columns in this same order, then each adds
            // its last value: the code for a new row, the id for an existing one. A column added
            // to one statement must be added to the other and to this list.
            const QVariantList v{name, b.value("symbol").toString().trimmed().isEmpty() ? code : b.value("symbol").toString().trimmed(),
                                 b.value("decimal_places").toInt(2), b.value("thousands_separator").toString(","),
                                 b.value("decimal_separator").toString("."), *rate};
            qint64 rowId = id;
            const bool stored = ctx.db.transaction([&] {
                if (creating) rowId = ctx.db.insert("INSERT INTO currencies (name, symbol, decimal_places, thousands_separator, "
                                                    "decimal_separator, exchange_rate, code) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                                    QVariantList(v) << code);
                else if (!ctx.db.run("UPDATE currencies SET name = ?, symbol = ?, decimal_places = ?, thousands_separator = ?, "
                                     "decimal_separator = ?, exchange_rate = ? WHERE id = ?", QVariantList(v) << id))
                    return false;
                // The row and the change of default stand or fall together, and a failed insert,
                // which leaves no positive id, undoes the whole. Without is_default in the body
                // the flag is not touched, so a currency stops being the default when another one
                // is chosen.
                return rowId > 0 && (!b.value("is_default").toBool() ||
                                     ctx.db.run("UPDATE currencies SET is_default = CASE WHEN id = ? THEN 1 ELSE 0 END", {rowId}));
            });
            if (!stored) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
            return ApiReply::ok({{"id", rowId}}, creating ? QStringLiteral("Devise créée") : QStringLiteral("Devise mise à jour"));
        }
        // Zero is accepted, for a country without such a tax, but a missing rate is refused.
        const auto vat = opsNumber(b.value("tax_rate"));
        if (!vat || *vat < 0 || *vat > 100) return replies::invalid(QStringLiteral("TVA invalide (0 à 100)"));
        const QVariant currency = b.value("currency_id").isNull() ? QVariant() : QVariant(opsId(b.value("currency_id")));
        // The values follow the column order of both statements below, before the code or the id.
        // A country sent without is_active is stored as active.
        const QVariantList v{name, currency, b.value("phone_code").toString().trimmed(), *vat, b.value("is_active").toBool(true) ? 1 : 0};
        qint64 rowId = id;
        if (creating) rowId = ctx.db.insert("INSERT INTO countries (name, currency_id, phone_code, tax_rate, is_active, code) "
                                            "VALUES (?, ?, ?, ?, ?, ?)", QVariantList(v) << code);
        else ctx.db.run("UPDATE countries SET name = ?, currency_id = ?, phone_code = ?, tax_rate = ?, is_active = ? WHERE id = ?",
                        QVariantList(v) << id);
        return ApiReply::ok({{"id", rowId}}, creating ? QStringLiteral("Pays créé") : QStringLiteral("Pays mis à jour"));
    }
    if (resource == u"exchange_rates") {
        const qint64 from = opsId(b.value("from_currency_id")), to = opsId(b.value("to_currency_id"));
        const auto rate = opsNumber(b.value("rate"));
        // An id that is missing or unreadable has become 0, so the first two tests catch it. A
        // rate from a currency to itself is refused.
        if (from <= 0 || to <= 0 || from == to) return replies::invalid(QStringLiteral("Devises source et cible distinctes"));
        if (!rate || *rate <= 0) return replies::invalid(QStringLiteral("Taux invalide"));
        // The date is kept as the text received. The list sorts that text in descending order,
        // which follows the calendar for dates written year first.
        const QString date = b.value("effective_date").toString().trimmed();
        if (date.isEmpty()) return replies::invalid(QStringLiteral("Date d'effet requise"));
        // The insert names the source column, so the table's own default would not apply to an
        // empty one.
        const QString source = b.value("source").toString().trimmed().isEmpty() ? QStringLiteral("manual") : b.value("source").toString().trimmed();
        const QVariantList v{from, to, *rate, date, source};
        qint64 rowId = id;
        if (creating) rowId = ctx.db.insert("INSERT INTO platform_exchange_rates (from_currency_id, to_currency_id, rate, effective_date, "
                                            "source) VALUES (?, ?, ?, ?, ?)", v);
        else ctx.db.run("UPDATE platform_exchange_rates SET from_currency_id = ?, to_currency_id = ?, rate = ?, effective_date = ?, "
                        "source = ? WHERE id = ?", QVariantList(v) << id);
        return ApiReply::ok({{"id", rowId}}, creating ? QStringLiteral("Taux créé") : QStringLiteral("Taux mis à jour"));
    }
    // What is left here is a tax rate, the other three resources having returned above.
    const qint64 country = opsId(b.value("country_id"));
    if (ctx.db.scalar("SELECT COUNT(*) FROM countries WHERE id = ?", {country}).toLongLong() == 0)
        return replies::invalid(QStringLiteral("Pays requis"));
    if (name.isEmpty()) return replies::invalid(QStringLiteral("Libellé requis"));
    const auto rate = opsNumber(b.value("rate"));
    if (!rate || *rate < 0 || *rate > 100) return replies::invalid(QStringLiteral("Taux invalide (0 à 100)"));
    const QVariantList v{country, name, *rate, b.value("type").toString("vat"), b.value("is_default").toBool() ? 1 : 0};
    qint64 rowId = id;
    // Saves the tax and, when it is the default, clears the flag on the country's others. If
    // country 3 has taxes 7 (default) and 9, saving 9 as default leaves 9 with 1 and 7 with 0;
    // other countries are not touched. Unlike a currency's, this flag is also written with the row
    // itself, so saving 7 without it leaves the country with no default.
    const bool stored = ctx.db.transaction([&] {
        if (creating) rowId = ctx.db.insert("INSERT INTO platform_tax_rates (country_id, name, rate, type, is_default) VALUES (?, ?, ?, ?, ?)", v);
        else if (!ctx.db.run("UPDATE platform_tax_rates SET country_id = ?, name = ?, rate = ?, type = ?, is_default = ? WHERE id = ?",
                             QVariantList(v) << id))
            return false;
        return rowId > 0 && (!b.value("is_default").toBool() ||
                             ctx.db.run("UPDATE platform_tax_rates SET is_default = CASE WHEN id = ? THEN 1 ELSE 0 END WHERE country_id = ?",
                                        {rowId, country}));
    });
    if (!stored) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::ok({{"id", rowId}}, creating ? QStringLiteral("Taxe créée") : QStringLiteral("Taxe mise à jour"));
}


// ---------------------------------------------------------------- help centre

const QList<QPair<QString, QString>>& opsHelpCategories() {
    // The order is the one in which the filters offer the categories. An article may carry a
    // category that is not listed.
    static const QList<QPair<QString, QString>> c{{"guide", "Guides"}, {"procedure", "Procédures"}, {"faq", "FAQ"},
                                                  {"resource", "Ressources"}};
    return c;
}

QJsonObject opsPresentArticle(QJsonObject a) {
    const QString category = a.value("category").toString();
    // Starts as the stored category, so an unlisted one is shown under its own name.
    QString label = category;
    for (const auto& [value, name] : opsHelpCategories())
        if (value == category) label = name;
    a.insert("category_label", label);
    a.insert("is_published", a.value("is_published").toInt() == 1);
    return a;
}

// Looks in .env first, then among the stored settings. A stored value marked sensitive counts as
// absent, because the callers send the result to the client. The key is bound twice, once for each
// table.
QString opsConfigValue(BackendContext& ctx, const char* key) {
    return ctx.db.scalar("SELECT COALESCE((SELECT config_value FROM platform_config_env WHERE config_key = ?), "
                         "(SELECT config_value FROM platform_config WHERE config_key = ? AND is_sensitive = 0), '')",
                         {QString::fromLatin1(key), QString::fromLatin1(key)}).toString();
}

QJsonObject opsHelpContacts(BackendContext& ctx) {
    QJsonObject c;
    // Leaves out a contact that has no value, so the client sees a missing field and not an empty
    // one. The name sent and the configuration key may differ: support_email is read from
    // brand_support_email.
    const auto put = [&](const char* out, const char* key) {
        const QString v = opsConfigValue(ctx, key);
        if (!v.isEmpty()) c.insert(QLatin1String(out), v);
    };
    put("support_email", "brand_support_email");
    put("support_phone", "support_phone");
    put("support_url", "brand_support_url");
    put("support_hours", "support_hours");
    put("technical_email", "technical_email");
    put("docs_url", "docs_url");
    return c;
}

// Counts two states; tickets in any other status appear in neither figure.
QJsonObject opsTicketCounters(BackendContext& ctx) {
    // The tickets the tenants opened, which the console's support list reads too.
    return {{"open", ctx.db.scalar("SELECT COUNT(*) FROM support_tickets WHERE status = 'open'").toLongLong()},
            {"in_progress", ctx.db.scalar("SELECT COUNT(*) FROM support_tickets WHERE status = 'in_progress'").toLongLong()},
            {"available", true}};
}

// Builds an address-friendly name from a title. "Créer une facture !" is lowered, loses its
// accent, becomes creer-une-facture-- once the spaces and the mark are replaced, and ends as
// creer-une-facture after the hyphens are merged and trimmed.
QString opsSlug(const QString& title) {
    QString slug = title.trimmed().toLower();
    // The decomposed form splits an accented letter into its base letter and a separate mark, so é
    // can leave an e behind; otherwise the ASCII test below would turn the whole letter into a
    // hyphen.
    slug = slug.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : slug) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        // A character outside ASCII that has no decomposition, such as œ, becomes a hyphen, like
        // spaces and punctuation.
        out += (c.isLetterOrNumber() && c.unicode() < 128) ? c : u'-';
    }
    while (out.contains(QLatin1String("--"))) out.replace(QLatin1String("--"), QLatin1String("-"));
    while (out.startsWith(u'-')) out.remove(0, 1);
    while (out.endsWith(u'-')) out.chop(1);
    // A title with no ASCII letter or digit would leave nothing. Articles that share this fallback
    // are told apart by the caller's duplicate check.
    return out.isEmpty() ? QStringLiteral("article") : out;
}

// A read with an id gives one whole article, and without one the filtered list with its figures
// and contacts. For writes, create and update are handled first, because a create has no row to
// find; the remaining actions share one existence check.
ApiReply platformHelpRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    const QString select = QStringLiteral("SELECT id, title, slug, summary, content, category, sort_order, is_published, author_name, "
                                          "created_at, updated_at FROM platform_help_articles");
    if (req.method == "GET") {
        if (req.hasQuery("id")) {
            const auto row = ctx.db.row(select + " WHERE id = ?", {req.queryValue("id").toLongLong()});
            if (!row) return replies::notFound(QStringLiteral("Article introuvable"));
            return ApiReply::ok({{"article", opsPresentArticle(*row)}, {"contacts", opsHelpContacts(ctx)}});
        }
        PlatformPage page = platformPageOf(req);
        // The same default of 30 rows as the referentials, unless the request gives its own size.
        if (!req.hasQuery("per_page")) page.perPage = 30;
        QString where = QStringLiteral(" WHERE 1 = 1");
        QVariantList binds;
        const QString q = req.queryValue("q").trimmed();
        if (!q.isEmpty()) {
            where += " AND (title LIKE ? ESCAPE '\\' OR summary LIKE ? ESCAPE '\\' OR content LIKE ? ESCAPE '\\')";
            binds << platformLike(q) << platformLike(q) << platformLike(q);
        }
        if (!req.queryValue("category").isEmpty()) {
            where += " AND category = ?";
            binds << req.queryValue("category");
        }
        // Each flag adds a fixed condition, and an unknown one adds nothing. The recent filter
        // compares text with SQLite's own date form, year first, so updated_at has to be stored in
        // a form that sorts alongside it.
        const QString flag = req.queryValue("flag");
        if (flag == u"published") where += " AND is_published = 1";
        else if (flag == u"draft") where += " AND is_published = 0";
        else if (flag == u"recent") where += " AND updated_at >= datetime('now', '-30 days')";
        const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM platform_help_articles" + where, binds).toLongLong();
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        // The text of the articles stays out of the list although the search looks into it, so a
        // match may have no visible cause in the row. The whole article comes from the read by id.
        for (const QJsonValue& r : ctx.db.rows(select + where + " ORDER BY sort_order, title COLLATE NOCASE LIMIT ? OFFSET ?", pageBinds)) {
            QJsonObject a = opsPresentArticle(r.toObject());
            a.remove("content");
            items.append(a);
        }
        QJsonObject byCategory;
        // Covers the whole table and not the filtered list; a category without articles has no
        // entry.
        for (const QJsonValue& r : ctx.db.rows("SELECT category, COUNT(*) AS n FROM platform_help_articles GROUP BY category"))
            byCategory.insert(r["category"].toString(), r["n"].toInteger());
        QJsonArray categories, flags;
        for (const auto& [value, label] : opsHelpCategories()) categories.append(QJsonObject{{"value", value}, {"label", label}});
        flags.append(QJsonObject{{"value", "published"}, {"label", "Publiés"}});
        flags.append(QJsonObject{{"value", "draft"}, {"label", "Brouillons"}});
        flags.append(QJsonObject{{"value", "recent"}, {"label", "Mis à jour (30 j)"}});
        const QJsonObject stats{
            {"articles_total", ctx.db.scalar("SELECT COUNT(*) FROM platform_help_articles").toLongLong()},
            {"articles_published", ctx.db.scalar("SELECT COUNT(*) FROM platform_help_articles WHERE is_published = 1").toLongLong()},
            {"by_category", byCategory}, {"support_tickets", opsTicketCounters(ctx)}, {"current_role", who->roleSlug}};
        return ApiReply::ok({{"items", items}, {"pagination", platformPagination(page, total)}, {"stats", stats},
                             {"filters", QJsonObject{{"categories", categories}, {"flags", flags}}},
                             {"contacts", opsHelpContacts(ctx)}});
    }
    // Support operators read the help centre; only super administrators write it (support's list names none of its writes).
    const QJsonObject b = req.json();
    const QString action = b.value("action").toString();
    // On a create the id is normally absent and becomes 0, so the slug check below compares with
    // the existing articles. On an update it leaves out the article itself, which may thus keep
    // its slug.
    const qint64 id = b.value("id").toVariant().toLongLong();
    if (action == u"create" || action == u"update") {
        const QString title = b.value("title").toString().trimmed(), content = b.value("content").toString().trimmed();
        if (title.isEmpty() || content.isEmpty()) return replies::invalid(QStringLiteral("Titre et contenu requis"));
        QString slug = b.value("slug").toString().trimmed();
        if (slug.isEmpty()) slug = opsSlug(title);
        // A slug already taken, typed or derived, gets the last five digits of the current time in
        // seconds: at 1700012345 the suffix is -12345. The remainder drops leading zeros, so it
        // can be shorter. The result is not looked up again; the UNIQUE constraint has the last
        // word.
        if (ctx.db.scalar("SELECT COUNT(*) FROM platform_help_articles WHERE slug = ? AND id <> ?", {slug, id}).toLongLong() > 0)
            slug += u'-' + QString::number(QDateTime::currentSecsSinceEpoch() % 100000);
        // The operator's names are joined and trimmed, so one missing name leaves no stray space,
        // and with both missing the e-mail address is used. An update writes this too, so the
        // article shows who saved it last.
        const QString author = (who->firstName + u' ' + who->lastName).trimmed().isEmpty() ? who->email
                                                                                            : (who->firstName + u' ' + who->lastName).trimmed();
        // Ends with the update time, so that the insert can add the creation time and the update
        // the id. The insert therefore lists updated_at before created_at, and that order must
        // stay as it is.
        const QVariantList v{title, slug, b.value("summary").toString().trimmed(), content,
                             b.value("category").toString().isEmpty() ? QStringLiteral("guide") : b.value("category").toString(),
                             b.value("sort_order").toInt(), b.value("is_published").toBool(true) ? 1 : 0, author, platformNow()};
        if (action == u"create") {
            const qint64 made = ctx.db.insert("INSERT INTO platform_help_articles (title, slug, summary, content, category, sort_order, "
                                              "is_published, author_name, updated_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                              QVariantList(v) << platformNow());
            return ApiReply::ok({{"id", made}}, QStringLiteral("Article créé"));
        }
        // The update needs its own check because it returns before the shared one below is
        // reached.
        if (ctx.db.scalar("SELECT COUNT(*) FROM platform_help_articles WHERE id = ?", {id}).toLongLong() == 0)
            return replies::notFound(QStringLiteral("Article introuvable"));
        ctx.db.run("UPDATE platform_help_articles SET title = ?, slug = ?, summary = ?, content = ?, category = ?, sort_order = ?, "
                   "is_published = ?, author_name = ?, updated_at = ? WHERE id = ?", QVariantList(v) << id);
        return ApiReply::ok({{"id", id}}, QStringLiteral("Article mis à jour"));
    }
    // Guards the two remaining actions. An unknown action on a missing article is answered as a
    // missing article.
    if (ctx.db.scalar("SELECT COUNT(*) FROM platform_help_articles WHERE id = ?", {id}).toLongLong() == 0)
        return replies::notFound(QStringLiteral("Article introuvable"));
    if (action == u"toggle_published") {
        ctx.db.run("UPDATE platform_help_articles SET is_published = 1 - is_published, updated_at = ? WHERE id = ?", {platformNow(), id});
        // The state is read back after the switch, so the reply and its message describe what is
        // stored and not what the client believed.
        const bool now = ctx.db.scalar("SELECT is_published FROM platform_help_articles WHERE id = ?", {id}).toInt() == 1;
        return ApiReply::ok({{"is_published", now}}, now ? QStringLiteral("Article publié") : QStringLiteral("Article mis en brouillon"));
    }
    if (action == u"delete") {
        ctx.db.run("DELETE FROM platform_help_articles WHERE id = ?", {id});
        return ApiReply::ok({}, QStringLiteral("Article supprimé"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

} // namespace

// Fills the tables from the demo file, in an order that matters: the catalogue comes before the
// countries that copy from it, and the tables, countries and currencies must exist beforehand. A
// failed insert of a setting, a catalogue line, an article or an .env value stops with false, and
// what was already written is not undone here.
bool seedPlatformOperationsDemoData(Database& db) {
    // A section missing from the file reads as an empty list, so its loop does nothing.
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_operations"))).object();
    for (const QJsonValue& v : file.value("config").toArray()) {
        const QJsonObject c = v.toObject();
        if (db.insert("INSERT INTO platform_config (config_key, config_value, description, config_group, is_sensitive, updated_at) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {c["key"].toString(), c["value"].toString(), c["description"].toString(), c["group"].toString(),
                       c["sensitive"].toBool() ? 1 : 0, platformDaysAgo(c["days_ago"].toInt())}) < 0)
            return false;
    }
    // The catalogue lines are arrays read by position: code, name, phone code, currency code, tax
    // rate.
    for (const QJsonValue& v : file.value("country_catalogue").toArray()) {
        const QJsonArray c = v.toArray();
        if (!db.run("INSERT INTO platform_country_catalogue (code, name, phone_code, currency_code, tax_rate) VALUES (?, ?, ?, ?, ?)",
                    {c[0].toString(), c[1].toString(), c[2].toString(), c[3].toString(), c[4].toDouble()}))
            return false;
    }
    // The reference countries and currencies get their console attributes from the catalogue.
    db.run("UPDATE countries SET phone_code = (SELECT phone_code FROM platform_country_catalogue k WHERE k.code = countries.code), "
           "tax_rate = COALESCE((SELECT tax_rate FROM platform_country_catalogue k WHERE k.code = countries.code), 0), "
           "currency_id = (SELECT c.id FROM currencies c JOIN platform_country_catalogue k ON k.currency_code = c.code "
           "WHERE k.code = countries.code)");
    // Sets the flag on the whole table in one statement, so no default from earlier remains beside
    // the euro.
    db.run("UPDATE currencies SET is_default = CASE WHEN code = 'EUR' THEN 1 ELSE 0 END");
    // Each line holds a code, a rate and an age in days. The rate goes to two places: the
    // currency's own reference rate, and a dated rate from EUR to that currency. A line of USD,
    // 1.08 and 3 sets USD to 1.08 and files EUR to USD at 1.08, dated three days back.
    for (const QJsonValue& v : file.value("currency_rates").toArray()) {
        const QJsonArray r = v.toArray();
        db.run("UPDATE currencies SET exchange_rate = ? WHERE code = ?", {r[1].toDouble(), r[0].toString()});
        // The ids are found by code within the insert itself, so an unknown currency adds no row.
        // Keeping ten characters leaves the day without the time.
        db.insert("INSERT INTO platform_exchange_rates (from_currency_id, to_currency_id, rate, effective_date, source) "
                  "SELECT e.id, c.id, ?, ?, 'ECB' FROM currencies e, currencies c WHERE e.code = 'EUR' AND c.code = ?",
                  {r[1].toDouble(), platformDaysAgo(r[2].toInt()).left(10), r[0].toString()});
    }
    for (const QJsonValue& v : file.value("tax_rates").toArray()) {
        const QJsonArray t = v.toArray();
        // The country's code stands first in the line but is bound last, because it belongs to the
        // WHERE clause. A code that is not among the countries adds nothing.
        db.insert("INSERT INTO platform_tax_rates (country_id, name, rate, type, is_default) SELECT id, ?, ?, ?, ? FROM countries WHERE code = ?",
                  {t[1].toString(), t[2].toDouble(), t[3].toString(), t[4].toBool() ? 1 : 0, t[0].toString()});
    }
    // Leaves an inactive country in the demo, so that the switch and the mass activation have one
    // to act on.
    db.run("UPDATE countries SET is_active = 0 WHERE code = 'MA'");
    // An article is created ten days before its last update: a days_ago of 5 gives a creation 15
    // days back and an update 5 days back. One without a published field is published.
    for (const QJsonValue& v : file.value("help_articles").toArray()) {
        const QJsonObject a = v.toObject();
        if (db.insert("INSERT INTO platform_help_articles (title, slug, summary, content, category, sort_order, is_published, "
                      "author_name, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {a["title"].toString(), a["slug"].toString(), a["summary"].toString(), a["content"].toString(),
                       a["category"].toString(), a["order"].toInt(), a["published"].toBool(true) ? 1 : 0,
                       QStringLiteral("Opérateur Corvanta"), platformDaysAgo(a["days_ago"].toInt() + 10),
                       platformDaysAgo(a["days_ago"].toInt())}) < 0)
            return false;
    }
    // These rows play the part of the server's .env. The routes above read the table but do not
    // write to it, so a key seeded here stays locked in the console.
    const QJsonObject env = file.value("env").toObject();
    for (auto it = env.begin(); it != env.end(); ++it)
        if (!db.run("INSERT INTO platform_config_env (config_key, config_value) VALUES (?, ?)", {it.key(), it.value().toString()}))
            return false;
    return true;
}

// Adds the tables to the shared schema, passing over statements already there, so that registering
// twice is harmless to the list. The handlers are wrapped by platformJournalled under the same
// name as their route, so renaming a route means changing both texts.
void registerPlatformOperationsRoutes(BackendContext& ctx) {
    for (const QString& sql : operationsSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    ctx.route(QStringLiteral("platform-config"), platformJournalled(QStringLiteral("platform-config"), platformConfigRoute));
    ctx.route(QStringLiteral("platform-referentials"), platformJournalled(QStringLiteral("platform-referentials"), platformReferentialsRoute));
    ctx.route(QStringLiteral("platform-help"), platformJournalled(QStringLiteral("platform-help"), platformHelpRoute));
}
