// The console's own administration: the operator team, support sessions in a
// tenant's account, the signed-in operator's profile and the platform's audit
// journal. Operators only (401 without a session, 403 to a tenant's); writes
// on the team need the role super_admin, checked here whatever the client shows.

#include "backend_context.h"
#include "backend_config.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "platform_route_support.h"
#include "secrets.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Returns the tables this area adds, each with IF NOT EXISTS so that running the statements again
// changes nothing. The two meta tables hang extra columns on a member or a support session by its
// id. platform_journal declares no foreign key, so its lines outlive the enterprise or member they
// name. The default quota, 104857600, is 100 * 1024 * 1024 bytes and is repeated in
// kTeamStorageSelect for enterprises without a usage row: change both together.
const QStringList& platformTeamSchema() {
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_team_meta (
            platform_user_id INTEGER PRIMARY KEY, created_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_impersonation_meta (
            log_id INTEGER PRIMARY KEY REFERENCES platform_impersonation_logs(id), ip_address TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_storage_files (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), file_name TEXT NOT NULL,
            file_path TEXT NOT NULL UNIQUE, mime_type TEXT, entity_type TEXT NOT NULL DEFAULT 'other',
            size_bytes INTEGER NOT NULL DEFAULT 0, uploaded_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_storage_usage (
            enterprise_id INTEGER PRIMARY KEY REFERENCES enterprises(id), storage_used_bytes INTEGER NOT NULL DEFAULT 0,
            storage_quota_bytes INTEGER NOT NULL DEFAULT 104857600))",
        R"(CREATE TABLE IF NOT EXISTS platform_journal (
            id INTEGER PRIMARY KEY, src TEXT NOT NULL, action TEXT NOT NULL, action_label TEXT NOT NULL,
            summary TEXT, description TEXT, actor_type TEXT, actor_id INTEGER, actor_name TEXT, actor_email TEXT,
            enterprise_id INTEGER, model_type TEXT, model_id INTEGER, ip_address TEXT, user_agent TEXT,
            is_failed INTEGER NOT NULL DEFAULT 0, is_security INTEGER NOT NULL DEFAULT 0,
            old_values TEXT, new_values TEXT, metadata TEXT, created_at TEXT NOT NULL))",
    };
    return s;
}

// Local time in a fixed width, year first, so that text order is time order. The date filters rely
// on this: they compare the first ten characters or the whole string, and a value stored in
// another format would sort and filter wrongly.
QString teamNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Takes fractions of a day: 0.5 becomes -43200 seconds, twelve hours back. The result has the
// format of teamNow, so seeded dates and live ones compare as text.
QString teamAgo(double days) {
    return QDateTime::currentDateTime().addSecs(qint64(-days * 86400)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Keeps the date part of a stored timestamp: "2024-03-05 10:00:00" gives "2024-03-05". A null or
// missing value reads as an empty string and shows as a dash.
QString teamShortDate(const QJsonValue& v) {
    const QString t = v.toString();
    return t.isEmpty() ? QStringLiteral("—") : t.left(10);
}

// Builds a "contains" pattern in which the user's own wildcards are plain characters: 50%_a
// becomes %50\%\_a%. The backslash is doubled first; done last, it would also double the ones just
// added before % and _. The pattern works only in a LIKE that carries ESCAPE '\', as the searches
// here do.
QString teamLike(const QString& q) {
    QString t = q;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// One page of a list. Pages count from 1, so page 3 of 20 rows starts at offset 40. With the
// limits set in teamPageOf, the largest offset is 99999 * 100 = 9999900, which fits an int.
struct TeamPage {
    int page = 1;
    int perPage = 20;
    int offset() const { return (page - 1) * perPage; }
};
// Reads the page from the query, with limits of 100000 pages and 100 rows per page. Absent or
// unreadable text converts to 0; for per_page, zero or a negative number selects the default of 20
// instead of the lower limit of 1.
TeamPage teamPageOf(const ApiRequest& req) {
    TeamPage p;
    p.page = static_cast<int>(wire::bounded(1, req.queryValue("page").toLongLong(), 100000));
    const qint64 per = req.queryValue("per_page").toLongLong();
    p.perPage = static_cast<int>(wire::bounded(1, per > 0 ? per : 20, 100));
    return p;
}
// The page count is a division rounded up: 41 rows at 20 per page give (41 + 19) / 20 = 3. An
// empty list gives 19 / 20 = 0, which qMax lifts to 1, so the client shows "page 1 of 1" and not
// "of 0".
QJsonObject teamPagination(const TeamPage& p, qint64 total) {
    return {{"page", p.page}, {"per_page", p.perPage}, {"total", total},
            {"total_pages", qMax<qint64>(1, (total + p.perPage - 1) / p.perPage)}};
}

// The gate at the head of the handlers for operators. It returns the caller's identity, or nothing
// after filling *failure with the reply to send; failure is left untouched on success, so a caller
// may return it only when the result is empty.
std::optional<Identity> teamOperator(BackendContext& ctx, const ApiRequest& req, ApiReply* failure) {
    auto who = ctx.sessions.identify(req);
    if (!who) {
        *failure = replies::notAuthenticated();
        return std::nullopt;
    }
    if (!who->isPlatform()) {
        *failure = replies::forbidden();
        return std::nullopt;
    }
    return who;
}

// An id without an account gives an empty object, not an error. teamJournal then writes empty
// strings as the actor's name and email and still records the line.
QJsonObject teamOperatorRow(BackendContext& ctx, qint64 id) {
    return ctx.db.row("SELECT id, name, email FROM platform_users WHERE id = ?", {id}).value_or(QJsonObject{});
}

// ---------------------------------------------------------------- journal

// Keys whose values the journal never keeps.
bool teamSecretKey(const QString& key) {
    // Matches anywhere in the key and in any case, so "new_password" and "apiToken" are both
    // caught. "pin" alone must stand as a whole word between separators or at an end: "user-pin"
    // matches, "shipping" does not. "pin_code" and "pincode" are covered by the last alternative.
    static const QRegularExpression re(QStringLiteral("password|passwd|passcode|token|secret|(^|[_\\-.])pin($|[_\\-.])|pin_?code"), QRegularExpression::CaseInsensitiveOption);
    return re.match(key).hasMatch();
}

// A JSON object text in the order given, secrets left out.
using TeamPairs = QList<QPair<QString, QJsonValue>>;
// QJsonObject sorts its keys, so the text is put together by hand from a list of pairs to keep the
// order given. Each key and value is serialised inside a one-element array and the brackets are
// cut off: ["name"] becomes "name", with quotes and escapes done by Qt. Pairs whose key
// teamSecretKey matches are skipped, name and value alike. An empty list gives {}.
QString teamOrderedJson(const TeamPairs& pairs) {
    QStringList parts;
    for (const auto& [k, v] : pairs) {
        if (teamSecretKey(k)) continue;
        const QByteArray value = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        parts << QString::fromUtf8(QJsonDocument(QJsonArray{k}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) + u':' +
                     QString::fromUtf8(value).mid(1).chopped(1);
    }
    return u'{' + parts.join(u',') + u'}';
}

// What one journal line says about the event; teamJournal adds the actor, the peer address, the
// user agent and the time. src is the value the journal's type filter compares, while security is
// a separate flag returned as is_security, so an event meant for both must set both. Zero ids and
// empty optionals are stored as NULL. The three optional texts are expected to hold JSON, as
// teamOrderedJson produces.
struct TeamJournalEntry {
    QString src = QStringLiteral("activity");
    QString action, label, summary, description;
    qint64 enterpriseId = 0;
    QString modelType;
    qint64 modelId = 0;
    bool failed = false, security = false;
    std::optional<QString> oldValues, newValues, metadata;
};

// Writes one line to the journal. The actor's name and email are copied into it, not joined at
// reading time, so the line still says who acted after that account is renamed or deleted. The
// actor type is fixed to platform_user, which makes operatorId an id of platform_users in each
// caller. The bound values follow the column list in order; a new column needs its value at the
// same position.
void teamJournal(BackendContext& ctx, const ApiRequest& req, qint64 operatorId, const TeamJournalEntry& e) {
    const QJsonObject op = teamOperatorRow(ctx, operatorId);
    // Keeps "not recorded" apart from "recorded as empty": an unset optional binds SQL NULL, and
    // the detail reply of the journal then leaves the key out.
    auto opt = [](const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); };
    ctx.db.insert("INSERT INTO platform_journal (src, action, action_label, summary, description, actor_type, actor_id, "
                  "actor_name, actor_email, enterprise_id, model_type, model_id, ip_address, user_agent, is_failed, "
                  "is_security, old_values, new_values, metadata, created_at) "
                  "VALUES (?, ?, ?, ?, ?, 'platform_user', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {e.src, e.action, e.label, e.summary, e.description.isEmpty() ? QVariant() : QVariant(e.description),
                   operatorId, op.value("name").toString(), op.value("email").toString(),
                   e.enterpriseId > 0 ? QVariant(e.enterpriseId) : QVariant(), e.modelType.isEmpty() ? QVariant() : QVariant(e.modelType),
                   e.modelId > 0 ? QVariant(e.modelId) : QVariant(), req.peer,
                   QString::fromUtf8(req.header("user-agent")), e.failed ? 1 : 0, e.security ? 1 : 0,
                   opt(e.oldValues), opt(e.newValues), opt(e.metadata), teamNow()});
}

// ---------------------------------------------------------------- team

const char* kTeamUserSelect =
    "SELECT u.id, u.name, u.email, u.role_slug AS role, u.is_active, m.created_at, "
    "(SELECT MAX(s.created_at) FROM sessions s WHERE s.user_kind = 'platform_user' AND s.user_id = u.id) AS last_login_ts, "
    "(SELECT COUNT(*) FROM platform_impersonation_logs l WHERE l.platform_user_id = u.id) AS impersonation_count "
    "FROM platform_users u LEFT JOIN platform_team_meta m ON m.platform_user_id = u.id";

// Two roles exist for the writes here, so whatever is not super_admin is labelled as support.
QString teamRoleLabel(const QString& role) {
    return role == u"super_admin" ? QStringLiteral("Super Admin") : QStringLiteral("Support");
}

// Turns a kTeamUserSelect row into what the client shows. The last sign-in is the newest session
// row still stored under this operator. Sessions deleted on a deactivation or a password reset,
// and one currently lent to an employee by a support session, do not count; with none left the
// label is "Jamais". self is the id of the caller, which lets the client mark its own entry.
QJsonObject teamPresentUser(QJsonObject u, qint64 self) {
    // Read before the insert below replaces the stored 0 or 1 with a JSON boolean under the same
    // key.
    const bool active = u.value("is_active").toInteger() == 1;
    u.insert("is_active", active);
    u.insert("status_key", active ? "active" : "inactive");
    u.insert("status_label", active ? "Actif" : "Inactif");
    u.insert("role_label", teamRoleLabel(u.value("role").toString()));
    u.insert("is_self", u.value("id").toInteger() == self);
    const qint64 ts = u.value("last_login_ts").toInteger();
    u.remove("last_login_ts");
    u.insert("last_login_label", ts > 0 ? QDateTime::fromSecsSinceEpoch(ts).toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                        : QStringLiteral("Jamais"));
    u.insert("announcements_count", 0);
    return u;
}

// Members of the operator team. GET answers one member when id is given, otherwise a filtered page
// with statistics; POST takes an action. Create and update share one branch with their checks,
// while toggle_active, reset_password and delete first load an existing member other than the
// caller. Each successful write ends in teamJournal, with j filled along the way.
ApiReply platformTeamUsers(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = teamOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        if (req.hasQuery("id")) {
            const auto row = ctx.db.row(QString::fromLatin1(kTeamUserSelect) + " WHERE u.id = ?", {req.queryValue("id").toLongLong()});
            if (!row) return replies::notFound(QStringLiteral("Membre introuvable"));
            return ApiReply::ok({{"user", teamPresentUser(*row, who->userId)}});
        }
        const TeamPage page = teamPageOf(req);
        // A condition that is true for each row lets every later filter start with AND, whether or
        // not another precedes it. Each added placeholder must push its value to binds at the same
        // moment, since the values are matched by position.
        QString where = QStringLiteral(" WHERE 1 = 1");
        QVariantList binds;
        if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
            where += " AND (u.name LIKE ? ESCAPE '\\' OR u.email LIKE ? ESCAPE '\\')";
            binds << teamLike(q) << teamLike(q);
        }
        // A role outside the two known ones is ignored, so the list then comes back unfiltered by
        // role.
        if (const QString r = req.queryValue("role"); r == u"super_admin" || r == u"support") {
            where += " AND u.role_slug = ?";
            binds << r;
        }
        const QString flag = req.queryValue("flag");
        if (flag == u"active") where += " AND u.is_active = 1";
        else if (flag == u"inactive") where += " AND u.is_active = 0";
        // The count runs on platform_users alone, under the alias u. The filters may therefore
        // name columns of u but not those of the joined meta table, which exists only in the page
        // query.
        const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM platform_users u" + where, binds).toLongLong();
        // The count and the page share the same conditions, but LIMIT and OFFSET belong to the
        // page alone. They go on a copy so that binds keeps matching the count's placeholders.
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kTeamUserSelect) + where +
                                                   " ORDER BY u.name COLLATE NOCASE, u.id LIMIT ? OFFSET ?", pageBinds))
            items.append(teamPresentUser(r.toObject(), who->userId));
        // These totals are counted over the whole team, whatever search, role or flag narrows the
        // list.
        auto count = [&](const char* sql) { return ctx.db.scalar(QString::fromLatin1(sql)).toLongLong(); };
        return ApiReply::ok(
            {{"items", items},
             {"pagination", teamPagination(page, total)},
             {"stats", QJsonObject{{"total_count", count("SELECT COUNT(*) FROM platform_users")},
                                   {"active_count", count("SELECT COUNT(*) FROM platform_users WHERE is_active = 1")},
                                   {"super_admin_count", count("SELECT COUNT(*) FROM platform_users WHERE role_slug = 'super_admin'")},
                                   {"support_count", count("SELECT COUNT(*) FROM platform_users WHERE role_slug = 'support'")}}},
             {"filters", QJsonObject{{"roles", QJsonArray{QJsonObject{{"value", "super_admin"}, {"label", "Super Admin"}},
                                                          QJsonObject{{"value", "support"}, {"label", "Support"}}}},
                                     {"flags", QJsonArray{QJsonObject{{"value", "active"}, {"label", "Actifs"}},
                                                          QJsonObject{{"value", "inactive"}, {"label", "Inactifs"}}}}}},
             {"current_role", who->roleSlug}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    // The team's writes are super administrators' (the list of support's writes names none).
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    TeamJournalEntry j;
    j.modelType = QStringLiteral("platform_user");
    if (action == u"create" || action == u"update") {
        const bool create = action == u"create";
        const QString name = wire::text(body.value("name")).trimmed();
        const QString email = wire::text(body.value("email")).trimmed().toLower();
        const QString role = wire::text(body.value("role"));
        const QString password = wire::text(body.value("password"));
        if (name.isEmpty()) return replies::invalid(QStringLiteral("Nom requis"));
        // A light check of form: an @ must be present and be neither the first nor the last
        // character. "a@b" passes, "@b" and "a@" do not.
        if (!email.contains(u'@') || email.startsWith(u'@') || email.endsWith(u'@'))
            return replies::invalid(QStringLiteral("Email invalide"));
        if (role != u"super_admin" && role != u"support") return replies::invalid(QStringLiteral("Rôle invalide"));
        // A new member needs a password. On an update an empty one means "keep the present one"
        // and skips the length check, whereas a given one must have 8 characters: seven are
        // refused in both cases.
        if ((create || !password.isEmpty()) && password.size() < 8)
            return replies::invalid(QStringLiteral("Mot de passe : 8 caractères minimum"));
        const bool active = wire::flag(body.value("is_active"), true);
        // A new member has id 0 until it is inserted. The duplicate check below excludes this id,
        // so on creation no existing account is excluded, and on an update the member may keep its
        // own address.
        const qint64 id = create ? 0 : wire::integer(body.value("id"));
        // Loaded before anything is written: it proves that the member exists, tells whether the
        // address changes, and supplies the old values for the journal.
        const auto before = create ? std::nullopt : ctx.db.row(QString::fromLatin1(kTeamUserSelect) + " WHERE u.id = ?", {id});
        if (!create && !before) return replies::notFound(QStringLiteral("Membre introuvable"));
        // Whether a new address is taken is an answer about an address: under the sign-up check's cap.
        if (create || before->value("email").toString().compare(email, Qt::CaseInsensitive) != 0)
            if (auto refused = addressLookupRefusal(ctx, req, &*who)) return *refused;
        // The member's own row is left out, so saving a form without touching the address is not a
        // conflict. Another member's row with this address gives 409.
        if (ctx.db.row("SELECT id FROM platform_users WHERE email = ? AND id <> ?", {email, id}))
            return ApiReply::fail(409, QStringLiteral("Cet email est déjà utilisé"));
        const bool own = !create && id == who->userId;
        // The own record keeps its role of super administrator and its active flag.
        if (own && role != u"super_admin") return ApiReply::fail(403, QStringLiteral("Vous ne pouvez pas quitter le rôle Super Admin"));
        // On the caller's own record the active flag sent is overridden with true instead of
        // refused. Without this an operator could switch off the account in use and have its
        // sessions deleted a few steps below.
        const bool keptActive = own ? true : active;
        qint64 target = id;
        if (create) {
            target = ctx.db.insert("INSERT INTO platform_users (name, email, role_slug, password_hash, is_active) VALUES (?, ?, ?, ?, ?)",
                                   {name, email, role, secrets::hashPassword(password, ctx.config.passwordIterations), active ? 1 : 0});
            // A negative id is how the insert reports failure. Returning here keeps the meta row
            // and the journal line from pointing to a member that does not exist.
            if (target < 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
            ctx.db.insert("INSERT INTO platform_team_meta (platform_user_id, created_at) VALUES (?, ?)", {target, teamNow()});
        } else {
            // The password is updated apart, and only when one was given, so an edit of the name
            // or role leaves the stored hash as it is.
            ctx.db.run("UPDATE platform_users SET name = ?, email = ?, role_slug = ?, is_active = ? WHERE id = ?",
                       {name, email, role, keptActive ? 1 : 0, id});
            if (!password.isEmpty())
                ctx.db.run("UPDATE platform_users SET password_hash = ? WHERE id = ?",
                           {secrets::hashPassword(password, ctx.config.passwordIterations), id});
            // A deactivated member loses its open sessions at once, instead of working on with a
            // cookie issued earlier.
            if (!keptActive) ctx.db.run("DELETE FROM sessions WHERE user_kind = 'platform_user' AND user_id = ?", {id});
            j.oldValues = teamOrderedJson({{"name", before->value("name")}, {"email", before->value("email")},
                                           {"role", before->value("role")}, {"is_active", before->value("is_active").toInteger() == 1}});
        }
        j.action = create ? QStringLiteral("platform_user_created") : QStringLiteral("platform_user_updated");
        j.label = create ? QStringLiteral("Membre créé") : QStringLiteral("Membre modifié");
        j.summary = name + QStringLiteral(" (") + email + u')';
        j.modelId = target;
        // The password pair is handed over but does not reach the table: teamOrderedJson drops it
        // by its key, leaving name, email, role and is_active. keptActive is recorded, not the
        // flag sent, so the journal shows what was stored.
        j.newValues = teamOrderedJson({{"name", name}, {"email", email}, {"role", role}, {"is_active", keptActive},
                                       {"password", password}});
        teamJournal(ctx, req, who->userId, j);
        return ApiReply::ok({{"id", target}}, create ? QStringLiteral("Membre ajouté à l'équipe") : QStringLiteral("Membre mis à jour"));
    }
    // The actions below work on an existing member. The member is looked up before the action is
    // compared, so an unknown id answers "Membre introuvable" even with an unknown action.
    const qint64 id = wire::integer(body.value("id"));
    const auto row = ctx.db.row("SELECT id, name, email, is_active FROM platform_users WHERE id = ?", {id});
    if (!row) return replies::notFound(QStringLiteral("Membre introuvable"));
    // Covers toggle_active, reset_password and delete together: operators can neither lock
    // themselves out nor remove themselves. Their own password is changed through the profile
    // route, which asks for the current one.
    if (id == who->userId) return ApiReply::fail(403, QStringLiteral("Action impossible sur votre propre compte"));
    j.modelId = id;
    j.summary = row->value("name").toString() + QStringLiteral(" (") + row->value("email").toString() + u')';
    if (action == u"toggle_active") {
        // The new state is the opposite of the stored one, not a value sent by the client: a
        // stored 1 gives false, anything else gives true. Sending the same request twice therefore
        // brings the member back to where it was.
        const bool active = row->value("is_active").toInteger() != 1;
        ctx.db.run("UPDATE platform_users SET is_active = ? WHERE id = ?", {active ? 1 : 0, id});
        if (!active) ctx.db.run("DELETE FROM sessions WHERE user_kind = 'platform_user' AND user_id = ?", {id});
        j.action = QStringLiteral("platform_user_toggled");
        j.label = active ? QStringLiteral("Membre activé") : QStringLiteral("Membre désactivé");
        j.oldValues = teamOrderedJson({{"is_active", !active}});
        j.newValues = teamOrderedJson({{"is_active", active}});
        teamJournal(ctx, req, who->userId, j);
        return ApiReply::ok({}, active ? QStringLiteral("Compte activé") : QStringLiteral("Compte désactivé"));
    }
    if (action == u"reset_password") {
        const QString password = wire::text(body.value("password"));
        if (password.size() < 8) return replies::invalid(QStringLiteral("8 caractères minimum"));
        ctx.db.run("UPDATE platform_users SET password_hash = ? WHERE id = ?",
                   {secrets::hashPassword(password, ctx.config.passwordIterations), id});
        // The old password may have been used to open sessions, so they end with it; the member
        // has to sign in with the new one.
        ctx.db.run("DELETE FROM sessions WHERE user_kind = 'platform_user' AND user_id = ?", {id});
        j.action = QStringLiteral("platform_user_password_reset");
        j.label = QStringLiteral("Mot de passe réinitialisé");
        j.security = true;
        teamJournal(ctx, req, who->userId, j);
        return ApiReply::ok({}, QStringLiteral("Mot de passe réinitialisé"));
    }
    if (action == u"delete") {
        // kTeamSessionSelect reaches the operator through an inner join, so deleting a member with
        // support sessions would make those sessions vanish from the list. Such a member can be
        // deactivated instead, which keeps the history whole.
        if (ctx.db.scalar("SELECT COUNT(*) FROM platform_impersonation_logs WHERE platform_user_id = ?", {id}).toLongLong() > 0)
            return ApiReply::fail(409, QStringLiteral("Ce membre a des sessions support au journal : désactivez-le plutôt"));
        // Rows that point to the member go first and the member last, so that no step leaves a
        // session or token behind for an account already gone.
        ctx.db.run("DELETE FROM sessions WHERE user_kind = 'platform_user' AND user_id = ?", {id});
        ctx.db.run("DELETE FROM remember_tokens WHERE user_kind = 'platform_user' AND user_id = ?", {id});
        ctx.db.run("DELETE FROM platform_team_meta WHERE platform_user_id = ?", {id});
        ctx.db.run("DELETE FROM platform_users WHERE id = ?", {id});
        j.action = QStringLiteral("platform_user_deleted");
        j.label = QStringLiteral("Membre supprimé");
        // Name and email come from the row read before the deletion; the table no longer has them
        // at this point.
        j.oldValues = teamOrderedJson({{"name", row->value("name")}, {"email", row->value("email")}});
        teamJournal(ctx, req, who->userId, j);
        return ApiReply::ok({}, QStringLiteral("Membre supprimé"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}


// ---------------------------------------------------------------- support sessions

QString teamDuration(const QString& from, const QString& to) {
    // An empty end means the session is still running, so the time is measured up to now. Whole
    // minutes are counted: 59 seconds give "< 1 min", 35 minutes "35 min", and 125 minutes "2 h
    // 05", the minutes padded to two digits. An end before the start is treated as zero, and a
    // timestamp that cannot be read gives a dash.
    const QDateTime a = QDateTime::fromString(from, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime b = to.isEmpty() ? QDateTime::currentDateTime() : QDateTime::fromString(to, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!a.isValid() || !b.isValid()) return QStringLiteral("—");
    const qint64 minutes = qMax<qint64>(0, a.secsTo(b) / 60);
    if (minutes < 1) return QStringLiteral("< 1 min");
    if (minutes < 60) return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

const char* kTeamSessionSelect =
    "SELECT l.id, l.enterprise_id, e.name AS enterprise_name, l.employee_id, m.first_name || ' ' || m.last_name AS employee_name, "
    "m.email AS employee_email, r.name AS employee_role, u.name AS platform_user_name, l.reason, l.started_at, l.ended_at, "
    "x.ip_address FROM platform_impersonation_logs l JOIN enterprises e ON e.id = l.enterprise_id "
    "JOIN employees m ON m.id = l.employee_id LEFT JOIN roles r ON r.id = m.role_id "
    "JOIN platform_users u ON u.id = l.platform_user_id LEFT JOIN platform_impersonation_meta x ON x.log_id = l.id";

// Whether a session runs is read from its end alone: no end means running. The duration label then
// grows with each request until an end is stored.
QJsonObject teamPresentSession(QJsonObject r) {
    const bool active = r.value("ended_at").isNull() || r.value("ended_at").isUndefined();
    r.insert("is_active", active);
    r.insert("status_key", active ? "active" : "ended");
    r.insert("status_label", active ? "En cours" : "Terminée");
    r.insert("duration_label", teamDuration(r.value("started_at").toString(), active ? QString() : r.value("ended_at").toString()));
    return r;
}

// Closes a running session: its end, the session cookie given back to the
// operator, and the journal's line.
void teamCloseSession(BackendContext& ctx, const ApiRequest& req, const QJsonObject& log, qint64 byOperator, bool forced) {
    // log must come from the extended select in platformTeamImpersonation, since platform_user_id
    // and session_digest are needed here. byOperator is the one named in the journal as having
    // closed the session, which on a forced end may be someone other than the operator who opened
    // it.
    const qint64 id = log.value("id").toInteger();
    const QString now = teamNow();
    // The test on ended_at keeps the first end if the row was closed in the meantime, so a second
    // close cannot move it.
    ctx.db.run("UPDATE platform_impersonation_logs SET ended_at = ? WHERE id = ? AND ended_at IS NULL", {now, id});
    // The cookie goes back to the operator stored in the log, not to byOperator: when A ends B's
    // support session, it is B's cookie that must stand for B again. Clearing enterprise_id
    // removes the tenant that "start" had put on the session.
    ctx.db.run("UPDATE sessions SET user_kind = 'platform_user', user_id = ?, enterprise_id = NULL WHERE id_digest = ?",
               {log.value("platform_user_id").toInteger(), log.value("session_digest").toString()});
    TeamJournalEntry j;
    j.src = QStringLiteral("security");
    j.security = true;
    j.action = forced ? QStringLiteral("impersonation_force_ended") : QStringLiteral("impersonation_ended");
    j.label = forced ? QStringLiteral("Session support clôturée") : QStringLiteral("Session support terminée");
    j.enterpriseId = log.value("enterprise_id").toInteger();
    j.modelType = QStringLiteral("impersonation_log");
    j.modelId = id;
    j.summary = log.value("enterprise_name").toString() + QStringLiteral(" — ") + log.value("employee_name").toString() +
                QStringLiteral(" (") + teamDuration(log.value("started_at").toString(), now) + u')';
    j.metadata = teamOrderedJson({{"employee_id", log.value("employee_id")}, {"started_at", log.value("started_at")},
                                  {"ended_at", now}, {"duration", teamDuration(log.value("started_at").toString(), now)}});
    teamJournal(ctx, req, byOperator, j);
}

// Support sessions: an operator's cookie is made to stand for a tenant's employee, then given
// back. "start" writes the log and switches the session row; "end" and "force_end" go through
// teamCloseSession, which switches it back. The identity is read directly and not through
// teamOperator, because "end" arrives from a session that counts as an employee at that moment and
// would be refused there.
ApiReply platformTeamImpersonation(BackendContext& ctx, const ApiRequest& req) {
    auto who = ctx.sessions.identify(req);
    if (!who) return replies::notAuthenticated();
    // Adds the operator's id and the session digest for teamCloseSession, while the shared select
    // stays without them, so lists and details do not send the digest out. The replacement looks
    // for the exact text "SELECT l.id,": if the shared select starts differently, nothing is
    // replaced and both values are missing.
    const QString logSelect = QString::fromLatin1(kTeamSessionSelect).replace(
        QStringLiteral("SELECT l.id,"), QStringLiteral("SELECT l.platform_user_id, l.session_digest, l.id,"));
    if (req.method == "POST" && wire::text(req.json().value("action")) == u"end") {
        // Sent by the impersonated session itself: it must carry a session still running.
        const auto log = ctx.db.row(logSelect + " WHERE l.session_digest = ? AND l.ended_at IS NULL ORDER BY l.id DESC LIMIT 1",
                                    {who->sessionDigest});
        // An operator without a support session running gets 404, for there is nothing to end. Any
        // other account reaching this point is an ordinary employee session and gets 403.
        if (!log) return who->isPlatform() ? replies::notFound(QStringLiteral("Aucune session support en cours")) : replies::forbidden();
        teamCloseSession(ctx, req, *log, log->value("platform_user_id").toInteger(), false);
        return ApiReply::okWith({{"message", QStringLiteral("Retour Super Admin")}});
    }
    // From here on the caller must be an operator; only "end" is open to a session standing for an
    // employee.
    if (!who->isPlatform()) return replies::forbidden();
    if (req.method == "GET") {
        // The choice of employees for the start form. Inactive ones are listed too, after the
        // active ones, and carry is_active so that the client can tell them apart; "start" accepts
        // active employees alone.
        if (req.hasQuery("employees_only")) {
            QJsonArray employees;
            for (const QJsonValue& v : ctx.db.rows("SELECT m.id, m.first_name || ' ' || m.last_name AS name, m.email, r.name AS role_name, "
                                                   "m.is_active FROM employees m LEFT JOIN roles r ON r.id = m.role_id "
                                                   "WHERE m.enterprise_id = ? ORDER BY m.is_active DESC, m.last_name, m.first_name",
                                                   {req.queryValue("enterprise_id").toLongLong()}))
                employees.append(v);
            return ApiReply::ok({{"employees", employees}});
        }
        if (req.hasQuery("id")) {
            const auto row = ctx.db.row(QString::fromLatin1(kTeamSessionSelect) + " WHERE l.id = ?", {req.queryValue("id").toLongLong()});
            if (!row) return replies::notFound(QStringLiteral("Session introuvable"));
            return ApiReply::ok({{"log", teamPresentSession(*row)}});
        }
        const TeamPage page = teamPageOf(req);
        QString where = QStringLiteral(" WHERE 1 = 1");
        QVariantList binds;
        if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
            where += " AND (e.name LIKE ? ESCAPE '\\' OR m.first_name || ' ' || m.last_name LIKE ? ESCAPE '\\' "
                     "OR u.name LIKE ? ESCAPE '\\' OR l.reason LIKE ? ESCAPE '\\')";
            // The search compares four expressions, so the same pattern is bound four times. SQL
            // joins strings with || before it applies LIKE, so the second one tests the full name:
            // "ann le" finds Ann Lee.
            for (int i = 0; i < 4; ++i) binds << teamLike(q);
        }
        const QString flag = req.queryValue("flag");
        // The first ten characters of a stored time are its local date, so "today" is a comparison
        // of text with this value.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (flag == u"active") where += " AND l.ended_at IS NULL";
        else if (flag == u"ended") where += " AND l.ended_at IS NOT NULL";
        else if (flag == u"today") {
            where += " AND substr(l.started_at, 1, 10) = ?";
            binds << today;
        }
        // The count needs the aliases e, m and u because the search may name them, and it keeps
        // the same inner joins as the page query so that both leave out the same rows. Roles and
        // the meta table are joined with LEFT JOIN there, which drops no row, so they are not
        // needed here.
        const QString from = QStringLiteral(" FROM platform_impersonation_logs l JOIN enterprises e ON e.id = l.enterprise_id "
                                            "JOIN employees m ON m.id = l.employee_id JOIN platform_users u ON u.id = l.platform_user_id");
        const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kTeamSessionSelect) + where + " ORDER BY l.id DESC LIMIT ? OFFSET ?", pageBinds))
            items.append(teamPresentSession(r.toObject()));
        QJsonArray enterprises;
        for (const QJsonValue& v : ctx.db.rows("SELECT e.id, e.name, COALESCE(s.label, '') AS sector, COALESCE(e.sector, '') AS sector_key "
                                               "FROM enterprises e LEFT JOIN sectors s ON s.key = e.sector LEFT JOIN platform_enterprise_accounts a "
                                               "ON a.enterprise_id = e.id WHERE COALESCE(a.is_deleted, 0) = 0 ORDER BY e.name COLLATE NOCASE")) {
            // A sector the reference table lacks is named by its label, never by its code.
            QJsonObject e = v.toObject();
            // The sectors table gave no label, so one is derived from the code. The code is then
            // removed, as it was selected for this purpose only.
            if (e.value("sector").toString().isEmpty()) e.insert("sector", platformLabel(e.value("sector_key").toString()));
            e.remove("sector_key");
            enterprises.append(e);
        }
        // The figures ignore the filters of the list. The last one covers seven times 24 hours
        // back from this moment, not calendar days; comparing the timestamps as text works because
        // they have a fixed width with the year first.
        auto count = [&](const QString& sql, const QVariantList& b = {}) { return ctx.db.scalar(sql, b).toLongLong(); };
        return ApiReply::ok(
            {{"items", items},
             {"pagination", teamPagination(page, total)},
             {"stats", QJsonObject{{"total_count", count("SELECT COUNT(*) FROM platform_impersonation_logs")},
                                   {"active_count", count("SELECT COUNT(*) FROM platform_impersonation_logs WHERE ended_at IS NULL")},
                                   {"ended_today_count", count("SELECT COUNT(*) FROM platform_impersonation_logs WHERE substr(ended_at, 1, 10) = ?", {today})},
                                   {"last_7_days_count", count("SELECT COUNT(*) FROM platform_impersonation_logs WHERE started_at >= ?", {teamAgo(7)})}}},
             {"filters", QJsonObject{{"flags", QJsonArray{QJsonObject{{"value", "active"}, {"label", "En cours"}},
                                                          QJsonObject{{"value", "ended"}, {"label", "Terminées"}},
                                                          QJsonObject{{"value", "today"}, {"label", "Aujourd'hui"}}}},
                                     {"enterprises", enterprises}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QString action = wire::text(req.json().value("action"));
    if (action == u"start") {
        // The account is read again from the table: a session alone is not enough to enter a
        // tenant's account, its operator must be active at this moment.
        const auto op = ctx.db.row("SELECT id FROM platform_users WHERE id = ? AND is_active = 1", {who->userId});
        if (!op) return ApiReply::fail(403, QStringLiteral("Compte opérateur inactif"));
        const qint64 enterprise = wire::integer(req.json().value("enterprise_id"));
        const qint64 employee = wire::integer(req.json().value("employee_id"));
        const QString reason = wire::text(req.json().value("reason")).trimmed();
        // Counted after trimming, so spaces do not make up the length: "  ab  " is two characters
        // and is refused.
        if (reason.size() < 5) return replies::invalid(QStringLiteral("Motif requis (5 caractères minimum)"));
        // Employee and enterprise are checked as a pair, so the id of an employee of another
        // tenant finds nothing. The same query fetches the names for the summary and the reply.
        const auto target = ctx.db.row("SELECT m.id, m.first_name || ' ' || m.last_name AS employee_name, e.name FROM employees m "
                                       "JOIN enterprises e ON e.id = m.enterprise_id WHERE m.id = ? AND m.enterprise_id = ? AND m.is_active = 1",
                                       {employee, enterprise});
        if (!target) return replies::notFound(QStringLiteral("Employé actif introuvable dans cette entreprise"));
        const QString now = teamNow();
        // The log is written before the session is switched because it holds the way back: "end"
        // finds it by the session digest, and teamCloseSession reads from it which operator to
        // restore. If the insert fails, the request stops with the cookie still standing for the
        // operator.
        const qint64 log = ctx.db.insert("INSERT INTO platform_impersonation_logs (platform_user_id, enterprise_id, employee_id, reason, "
                                         "session_digest, started_at) VALUES (?, ?, ?, ?, ?, ?)",
                                         {who->userId, enterprise, employee, reason, who->sessionDigest, now});
        if (log < 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        ctx.db.insert("INSERT INTO platform_impersonation_meta (log_id, ip_address) VALUES (?, ?)", {log, req.peer});
        TeamJournalEntry j;
        j.src = QStringLiteral("security");
        j.security = true;
        j.action = QStringLiteral("impersonation_started");
        j.label = QStringLiteral("Session support démarrée");
        j.enterpriseId = enterprise;
        j.modelType = QStringLiteral("impersonation_log");
        j.modelId = log;
        j.summary = target->value("name").toString() + QStringLiteral(" — ") + target->value("employee_name").toString();
        j.description = QStringLiteral("Motif : ") + reason;
        j.metadata = teamOrderedJson({{"employee_id", employee}, {"reason", reason}, {"started_at", now}});
        // Journalled while the facts are at hand; the actor is the operator, although the session
        // row is about to name the employee. The identity in who was read at the start and keeps
        // the operator's id.
        teamJournal(ctx, req, who->userId, j);
        // The same cookie now stands for the employee.
        ctx.db.run("UPDATE sessions SET user_kind = 'employee', user_id = ?, enterprise_id = ? WHERE id_digest = ?",
                   {employee, enterprise, who->sessionDigest});
        return ApiReply::okWith({{"message", QStringLiteral("Session support démarrée")},
                                 {"enterprise_name", target->value("name")},
                                 {"data", QJsonObject{{"log_id", log}}}});
    }
    if (action == u"force_end") {
        const qint64 id = wire::integer(req.json().value("id"));
        // Finds running sessions only, so ending the same one twice gives 404 the second time and
        // does not write a second journal line. The operator closing it is recorded as the actor,
        // even if another one opened it.
        const auto log = ctx.db.row(logSelect + " WHERE l.id = ? AND l.ended_at IS NULL", {id});
        if (!log) return replies::notFound(QStringLiteral("Session introuvable ou déjà terminée"));
        teamCloseSession(ctx, req, *log, who->userId, true);
        return ApiReply::ok({}, QStringLiteral("Session clôturée"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}


// ---------------------------------------------------------------- audit journal

const char* kTeamJournalSelect =
    "SELECT j.id, j.src, j.action, j.action_label, j.summary, j.description, j.actor_type, j.actor_name, j.actor_email, "
    "j.enterprise_id, e.name AS enterprise_name, j.model_type, j.model_id, j.ip_address, j.user_agent, j.is_failed, "
    "j.is_security, j.created_at FROM platform_journal j LEFT JOIN enterprises e ON e.id = j.enterprise_id";

// The table stores these two flags as 0 or 1; the client receives booleans.
QJsonObject teamPresentJournal(QJsonObject r) {
    r.insert("is_failed", r.value("is_failed").toInteger() == 1);
    r.insert("is_security", r.value("is_security").toInteger() == 1);
    return r;
}

// Reads the journal: one entry with its stored values, or a filtered page with statistics and the
// choices for the filters. Other methods are refused, so lines are added through teamJournal and
// are neither changed nor removed here.
ApiReply platformTeamJournal(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = teamOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    if (req.hasQuery("id")) {
        const qint64 id = req.queryValue("id").toLongLong();
        const auto row = ctx.db.row(QString::fromLatin1(kTeamJournalSelect) + " WHERE j.id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Entrée introuvable"));
        // The stored values go out as they were written, in their own key order.
        const auto raw = ctx.db.row("SELECT old_values, new_values, metadata FROM platform_journal WHERE id = ?", {id});
        // The entry is finished as text because putting the stored JSON through QJsonObject would
        // sort its keys. The closing brace is cut off here, the remaining keys are appended, and
        // the brace is put back after the loop. The row always has its selected columns, so a
        // comma before each added key is correct.
        QByteArray entry = QJsonDocument(teamPresentJournal(*row)).toJson(QJsonDocument::Compact);
        entry.chop(1);
        for (const char* key : {"old_values", "new_values", "metadata"}) {
            const QJsonValue v = raw->value(QLatin1String(key));
            // A value that was not recorded leaves its key out of the reply altogether, instead of
            // sending null.
            if (v.isNull() || v.isUndefined()) continue;
            const QByteArray text = v.toString().toUtf8();
            QJsonParseError err{};
            // Parsed only to learn whether the text is valid JSON. If so it is inserted unchanged:
            // {"status":"open"} gives ,"old_values":{"status":"open"}. Text that does not parse is
            // sent as a quoted JSON string, because inserting it raw would break the whole reply.
            QJsonDocument::fromJson(text, &err);
            entry += ",\"" + QByteArray(key) + "\":" +
                     (err.error == QJsonParseError::NoError ? text : QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
        }
        entry += '}';
        // Status and body are set by hand here, since the entry is already text and must not pass
        // through a JSON object again.
        ApiReply reply;
        reply.status = 200;
        reply.body = "{\"success\":true,\"data\":{\"entry\":" + entry + "}}";
        return reply;
    }
    const TeamPage page = teamPageOf(req);
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (j.action_label LIKE ? ESCAPE '\\' OR j.action LIKE ? ESCAPE '\\' OR j.summary LIKE ? ESCAPE '\\' "
                 "OR j.description LIKE ? ESCAPE '\\' OR j.actor_email LIKE ? ESCAPE '\\' OR e.name LIKE ? ESCAPE '\\')";
        // Six expressions in the condition above take the same pattern; adding a column to the
        // search means raising this number too.
        for (int i = 0; i < 6; ++i) binds << teamLike(q);
    }
    // The type compares src, not the is_security flag. An unknown or empty type leaves the list
    // unfiltered.
    if (const QString t = req.queryValue("type"); t == u"security" || t == u"activity") {
        where += " AND j.src = ?";
        binds << t;
    }
    const QString flag = req.queryValue("flag");
    if (flag == u"failed") where += " AND j.is_failed = 1";
    else if (flag == u"platform") where += " AND j.actor_type = 'platform_user'";
    else if (flag == u"today") {
        where += " AND substr(j.created_at, 1, 10) = ?";
        binds << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    // An absent or unreadable id converts to 0 and means "no filter on the enterprise".
    if (const qint64 e = req.queryValue("enterprise_id").toLongLong(); e > 0) {
        where += " AND j.enterprise_id = ?";
        binds << e;
    }
    // Four digits, two and two: the bounds are compared as text with the first ten characters of
    // created_at, so a date written another way, such as 5/3/2024, would be compared wrongly and
    // is refused instead. Both bounds are inclusive, and equal bounds select a single day.
    const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (const QString from = req.queryValue("date_from").trimmed(); !from.isEmpty()) {
        if (!day.match(from).hasMatch()) return replies::invalid(QStringLiteral("Date début invalide (AAAA-MM-JJ)"));
        where += " AND substr(j.created_at, 1, 10) >= ?";
        binds << from;
    }
    if (const QString to = req.queryValue("date_to").trimmed(); !to.isEmpty()) {
        if (!day.match(to).hasMatch()) return replies::invalid(QStringLiteral("Date fin invalide (AAAA-MM-JJ)"));
        where += " AND substr(j.created_at, 1, 10) <= ?";
        binds << to;
    }
    // A left join keeps the lines that concern no enterprise in the count. The join is needed
    // because the search may name e.name.
    const QString from = QStringLiteral(" FROM platform_journal j LEFT JOIN enterprises e ON e.id = j.enterprise_id");
    const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
    QVariantList pageBinds = binds;
    pageBinds << page.perPage << page.offset();
    QJsonArray items;
    // Sorted by time and not by id, because the seeded lines carry past dates in no promised
    // order. Several lines written within the same second share a timestamp; the id then puts the
    // latest first and keeps the paging stable.
    for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kTeamJournalSelect) + where + " ORDER BY j.created_at DESC, j.id DESC LIMIT ? OFFSET ?", pageBinds))
        items.append(teamPresentJournal(r.toObject()));
    auto count = [&](const QString& sql, const QVariantList& b = {}) { return ctx.db.scalar(sql, b).toLongLong(); };
    QJsonArray enterprises;
    // Offers the enterprises that have at least one line in the journal, so that each choice leads
    // to a result.
    for (const QJsonValue& v : ctx.db.rows("SELECT DISTINCT e.id, e.name FROM platform_journal j JOIN enterprises e ON e.id = j.enterprise_id ORDER BY e.name"))
        enterprises.append(v);
    return ApiReply::ok(
        {{"items", items},
         {"pagination", teamPagination(page, total)},
         {"stats", QJsonObject{{"total_count", count("SELECT COUNT(*) FROM platform_journal")},
                               {"today_count", count("SELECT COUNT(*) FROM platform_journal WHERE substr(created_at, 1, 10) = ?",
                                                     {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))})},
                               {"failed_count", count("SELECT COUNT(*) FROM platform_journal WHERE is_failed = 1")},
                               {"platform_events_count", count("SELECT COUNT(*) FROM platform_journal WHERE actor_type = 'platform_user'")}}},
         {"filters", QJsonObject{{"types", QJsonArray{QJsonObject{{"value", ""}, {"label", "Tous"}},
                                                      QJsonObject{{"value", "activity"}, {"label", "Activité"}},
                                                      QJsonObject{{"value", "security"}, {"label", "Sécurité"}}}},
                                 {"flags", QJsonArray{QJsonObject{{"value", "failed"}, {"label", "Échecs"}},
                                                      QJsonObject{{"value", "today"}, {"label", "Aujourd'hui"}},
                                                      QJsonObject{{"value", "platform"}, {"label", "Plateforme"}}}},
                                 {"enterprises", enterprises}}}});
}


// ---------------------------------------------------------------- support tickets

const QHash<QString, QString>& teamTicketLabels() {
    // Statuses and priorities share one table, which works because no code is used for both. The
    // same code with two meanings would need two tables.
    static const QHash<QString, QString> l{{"open", "Ouvert"},         {"in_progress", "En cours"}, {"waiting", "En attente"},
                                           {"resolved", "Résolu"},     {"closed", "Fermé"},         {"low", "Faible"},
                                           {"normal", "Normale"},      {"medium", "Moyenne"},       {"high", "Haute"},
                                           {"urgent", "Urgente"},      {"critical", "Critique"}};
    return l;
}

// The tenants' own tickets (support-crud): what a shop opens is what the
// operators answer, and their replies land in the shop's conversation.
const char* kTeamTicketSelect =
    "SELECT t.id, t.enterprise_id, e.name AS enterprise_name, t.ticket_number, t.subject, t.status, t.priority, t.created_at, "
    "t.updated_at, t.employee_id, NULLIF(TRIM(COALESCE(m.first_name, '') || ' ' || COALESCE(m.last_name, '')), '') AS employee_name, "
    "m.email AS employee_email "
    "FROM support_tickets t JOIN enterprises e ON e.id = t.enterprise_id "
    "LEFT JOIN employees m ON m.id = t.employee_id AND m.enterprise_id = t.enterprise_id";

// A code without a label is shown as it is, so an unexpected status or priority stays visible
// instead of appearing blank.
QJsonObject teamPresentTicket(QJsonObject r) {
    r.insert("status_label", teamTicketLabels().value(r.value("status").toString(), r.value("status").toString()));
    r.insert("priority_label", teamTicketLabels().value(r.value("priority").toString(), r.value("priority").toString()));
    return r;
}

// The operators' side of the tenants' tickets. A POST loads the ticket first and then either adds
// a reply or sets the status; any other method reads one ticket with its conversation, or a
// filtered page. Enterprise and contact come from the ticket row, not from the request, so a reply
// cannot be filed under another tenant.
ApiReply platformTeamSupport(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = teamOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QString action = wire::text(req.json().value("action"));
        const qint64 id = wire::integer(req.json().value("id"));
        const auto ticket = ctx.db.row(QString::fromLatin1(kTeamTicketSelect) + " WHERE t.id = ?", {id});
        if (!ticket) return replies::notFound(QStringLiteral("Ticket introuvable"));
        TeamJournalEntry j;
        j.enterpriseId = ticket->value("enterprise_id").toInteger();
        j.modelType = QStringLiteral("support_ticket");
        j.modelId = id;
        if (action == u"message") {
            const QString body = wire::text(req.json().value("message")).trimmed();
            if (body.isEmpty()) return replies::invalid(QStringLiteral("Message requis"));
            // The limit is counted after trimming, and exactly 5000 characters still pass.
            if (body.size() > 5000) return replies::invalid(QStringLiteral("Texte trop long"));
            // One time for the message, the ticket and the notification, so the three agree.
            // Reading the clock for each could put them a second apart. The notification goes to
            // the ticket's employee if it names one, with the first 200 characters of the reply.
            const QString now = teamNow();
            // sender_type 'support' is how the shop's conversation tells staff replies apart.
            ctx.db.insert("INSERT INTO support_messages (enterprise_id, ticket_id, sender_type, employee_id, message, created_at) "
                          "VALUES (?, ?, 'support', NULL, ?, ?)",
                          {j.enterpriseId, id, body, now});
            // A ticket answered is being handled: an open one moves on to "in progress".
            ctx.db.run("UPDATE support_tickets SET updated_at = ?, status = CASE WHEN status = 'open' THEN 'in_progress' ELSE status END "
                       "WHERE id = ?",
                       {now, id});
            // The client hears of it in the application.
            if (const qint64 contact = ticket->value("employee_id").toInteger(); contact > 0)
                ctx.db.insert("INSERT INTO notifications (enterprise_id, employee_id, type, ui_type, title, message, data, created_at) "
                              "VALUES (?, ?, 'support', 'support', ?, ?, ?, ?)",
                              {j.enterpriseId, contact, QStringLiteral("Réponse du support"), body.left(200),
                               QString::fromUtf8(QJsonDocument(QJsonObject{{"route", "support_ticket"},
                                                                           {"route_params", QJsonObject{{"ticket_id", QString::number(id)}}}})
                                                     .toJson(QJsonDocument::Compact)),
                               now});
            j.action = QStringLiteral("support_reply");
            j.label = QStringLiteral("Réponse à un ticket");
            // The journal keeps the ticket's subject, not the text of the reply, which stays in
            // the conversation.
            j.summary = ticket->value("subject").toString();
            teamJournal(ctx, req, who->userId, j);
            return ApiReply::ok({}, QStringLiteral("Réponse envoyée"));
        }
        if (action == u"status") {
            // Any of the five statuses may follow any other, so a closed ticket can be opened
            // again. Setting the status adds no message to the conversation and sends no
            // notification.
            const QString status = wire::text(req.json().value("status"));
            if (!QStringList{"open", "in_progress", "waiting", "resolved", "closed"}.contains(status))
                return replies::invalid(QStringLiteral("Statut invalide"));
            ctx.db.run("UPDATE support_tickets SET status = ?, updated_at = ? WHERE id = ?", {status, teamNow(), id});
            j.action = QStringLiteral("support_status");
            j.label = QStringLiteral("Statut de ticket modifié");
            j.summary = ticket->value("subject").toString();
            // ticket was read before the update, so it still holds the previous status.
            j.oldValues = teamOrderedJson({{"status", ticket->value("status")}});
            j.newValues = teamOrderedJson({{"status", status}});
            teamJournal(ctx, req, who->userId, j);
            return ApiReply::ok({}, QStringLiteral("Statut mis à jour"));
        }
        return replies::notFound(QStringLiteral("Action non prise en charge"));
    }
    if (req.hasQuery("id")) {
        const qint64 id = req.queryValue("id").toLongLong();
        const auto row = ctx.db.row(QString::fromLatin1(kTeamTicketSelect) + " WHERE t.id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Ticket introuvable"));
        // The name of the employee who opened the ticket stands in for a client message that has
        // no author of its own. It is empty when no such employee is found in the ticket's
        // enterprise.
        const QString contact = row->value("employee_name").toString();
        QJsonArray messages;
        // Messages are matched on the ticket and on its enterprise, and the author is looked up
        // within that same enterprise, so a name from another tenant cannot appear. Messages of
        // the same second follow their ids.
        for (const QJsonValue& v : ctx.db.rows("SELECT m.id, m.sender_type, m.message, m.created_at, "
                                               "NULLIF(TRIM(COALESCE(e.first_name, '') || ' ' || COALESCE(e.last_name, '')), '') AS author "
                                               "FROM support_messages m LEFT JOIN employees e ON e.id = m.employee_id "
                                               "AND e.enterprise_id = m.enterprise_id WHERE m.ticket_id = ? AND m.enterprise_id = ? "
                                               "ORDER BY m.created_at, m.id",
                                               {id, row->value("enterprise_id").toInteger()})) {
            const QJsonObject m = v.toObject();
            // Any sender type other than "support" is shown as the client. Replies are stored
            // without an employee, so their label is fixed; a client message takes its author,
            // then the ticket's contact, then the word "Client".
            const bool staff = m.value("sender_type").toString() == u"support";
            const QString author = m.value("author").toString().isEmpty() ? contact : m.value("author").toString();
            messages.append(QJsonObject{{"id", m.value("id")}, {"is_platform", staff}, {"sender_type", staff ? "support" : "client"},
                                        {"sender_label", staff ? QStringLiteral("Support Corvanta") : (author.isEmpty() ? QStringLiteral("Client") : author)},
                                        {"message", m.value("message")}, {"created_at", m.value("created_at")}});
        }
        return ApiReply::ok({{"ticket", teamPresentTicket(*row)}, {"messages", messages}});
    }
    const TeamPage page = teamPageOf(req);
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (t.subject LIKE ? ESCAPE '\\' OR t.ticket_number LIKE ? ESCAPE '\\' OR e.name LIKE ? ESCAPE '\\')";
        binds << teamLike(q) << teamLike(q) << teamLike(q);
    }
    // Empty and "all" both mean no filter. The value is bound, not checked against a list, so an
    // unknown status gives an empty page and no error.
    if (const QString st = req.queryValue("status"); !st.isEmpty() && st != u"all") {
        where += " AND t.status = ?";
        binds << st;
    }
    const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM support_tickets t JOIN enterprises e ON e.id = t.enterprise_id" + where,
                                       binds).toLongLong();
    QVariantList pageBinds = binds;
    pageBinds << page.perPage << page.offset();
    QJsonArray items;
    for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kTeamTicketSelect) + where + " ORDER BY t.updated_at DESC, t.id DESC LIMIT ? OFFSET ?", pageBinds))
        items.append(teamPresentTicket(r.toObject()));
    // The tiles count every tenant's tickets whatever the filter shows.
    const auto countStatus = [&ctx](const char* status) {
        // Uses the same inner join as the list, so a ticket whose enterprise is gone is counted in
        // neither. Waiting and closed tickets have no figure of their own, which is why the total
        // can be higher than the three figures together.
        return ctx.db.scalar("SELECT COUNT(*) FROM support_tickets t JOIN enterprises e ON e.id = t.enterprise_id WHERE t.status = ?",
                             {QString::fromLatin1(status)}).toLongLong();
    };
    return ApiReply::ok({{"items", items},
                         {"pagination", teamPagination(page, total)},
                         {"stats", QJsonObject{{"total", ctx.db.scalar("SELECT COUNT(*) FROM support_tickets t JOIN enterprises e "
                                                                       "ON e.id = t.enterprise_id").toLongLong()},
                                               {"open", countStatus("open")},
                                               {"in_progress", countStatus("in_progress")},
                                               {"resolved", countStatus("resolved")}}}});
}


// ---------------------------------------------------------------- own profile

ApiReply platformTeamProfile(BackendContext& ctx, const ApiRequest& req) {
    // The signed-in operator's own account. GET gathers the profile, figures and the last ten
    // events and support sessions; POST registers a device, updates the profile or changes the
    // password. The account is taken from the session in each case, so an id in the body or query
    // has no effect.
    ApiReply failure;
    const auto who = teamOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        const auto row = ctx.db.row(QString::fromLatin1(kTeamUserSelect) + " WHERE u.id = ?", {who->userId});
        if (!row) return replies::notFound(QStringLiteral("Compte introuvable"));
        QJsonObject user = teamPresentUser(*row, who->userId);
        // No chosen language stays null: the client then keeps its own.
        const QString locale = ctx.db.scalar("SELECT COALESCE(locale, '') FROM platform_users WHERE id = ?", {who->userId}).toString();
        user.insert("locale", locale.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(locale));
        // The role is sent under both names, role from the shared select and role_slug added here.
        user.insert("role_slug", user.value("role"));
        user.insert("created_label", teamShortDate(user.value("created_at")));
        QJsonArray activity;
        for (const QJsonValue& v : ctx.db.rows("SELECT action, action_label, summary, is_failed, created_at FROM platform_journal "
                                               "WHERE actor_type = 'platform_user' AND actor_id = ? ORDER BY created_at DESC, id DESC LIMIT 10",
                                               {who->userId})) {
            QJsonObject a = v.toObject();
            // take removes is_failed and returns its value, so the client receives a boolean under
            // the name failed and not the raw column next to it.
            a.insert("failed", a.take("is_failed").toInteger() == 1);
            activity.append(a);
        }
        QJsonArray sessions;
        for (const QJsonValue& v : ctx.db.rows("SELECT e.name AS enterprise_name, m.first_name || ' ' || m.last_name AS employee_name, "
                                               "l.started_at, l.ended_at FROM platform_impersonation_logs l JOIN enterprises e ON e.id = l.enterprise_id "
                                               "JOIN employees m ON m.id = l.employee_id WHERE l.platform_user_id = ? ORDER BY l.id DESC LIMIT 10",
                                               {who->userId})) {
            QJsonObject s = v.toObject();
            // The end itself is not sent: it is taken out and reduced to whether the session still
            // runs, which it does when the end is null.
            s.insert("active", s.take("ended_at").isNull());
            sessions.append(s);
        }
        // Binds the operator's id to each statement, so a statement passed here must have exactly
        // one placeholder.
        auto count = [&](const char* sql) { return ctx.db.scalar(QString::fromLatin1(sql), {who->userId}).toLongLong(); };
        return ApiReply::ok(
            {{"user", user},
             {"stats", QJsonObject{{"impersonation_count", count("SELECT COUNT(*) FROM platform_impersonation_logs WHERE platform_user_id = ?")},
                                   {"active_impersonation_count",
                                    count("SELECT COUNT(*) FROM platform_impersonation_logs WHERE platform_user_id = ? AND ended_at IS NULL")},
                                   {"announcements_count", 0},
                                   {"help_articles_count", 0}}},
             {"recent_activity", activity},
             {"recent_impersonations", sessions}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    // Handed over before the journal entry is prepared; this branch adds no journal line of its
    // own here.
    if (action == u"register_device") return registerDevice(ctx, req, *who);
    TeamJournalEntry j;
    j.modelType = QStringLiteral("platform_user");
    j.modelId = who->userId;
    if (action == u"update_profile") {
        const auto before = ctx.db.row("SELECT name, email, COALESCE(locale, '') AS locale FROM platform_users WHERE id = ?", {who->userId});
        // Starts from the stored values and overwrites those the body contains, so a request may
        // send just one field and leave the others unchanged. The checks below then apply to the
        // resulting record, not to the request.
        QString name = before->value("name").toString(), email = before->value("email").toString(), locale = before->value("locale").toString();
        if (body.contains("name")) name = wire::text(body.value("name")).trimmed();
        if (body.contains("email")) email = wire::text(body.value("email")).trimmed().toLower();
        if (body.contains("locale")) locale = wire::text(body.value("locale"));
        if (name.isEmpty()) return replies::invalid(QStringLiteral("Nom requis"));
        static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        if (!mail.match(email).hasMatch()) return replies::invalid(QStringLiteral("Email invalide"));
        // Only a language that was sent is looked up. An account that has chosen none holds an
        // empty value, which the table does not contain, so checking it anyway would refuse a
        // plain change of name.
        if (body.contains("locale")) {
            // The console sends the interface codes ("fr_FR"); a bare language is read as its code.
            static const QHash<QString, QString> codes{{"fr", "fr_FR"}, {"en", "en_US"}, {"tr", "tr_TR"},
                                                       {"fr_FR", "fr_FR"}, {"en_US", "en_US"}, {"tr_TR", "tr_TR"}};
            if (!codes.contains(locale)) return replies::invalid(QStringLiteral("Langue non prise en charge"));
            // Stores the full code whichever form came in: "en" and "en_US" both end up as
            // "en_US".
            locale = codes.value(locale);
        }
        if (email.compare(before->value("email").toString(), Qt::CaseInsensitive) != 0)
            if (auto refused = addressLookupRefusal(ctx, req, &*who)) return *refused;
        if (ctx.db.row("SELECT id FROM platform_users WHERE email = ? AND id <> ?", {email, who->userId}))
            return ApiReply::fail(409, QStringLiteral("Cet email est déjà utilisé"));
        // An empty language goes in as NULL and not as an empty text, and the GET above reports it
        // as null again.
        ctx.db.run("UPDATE platform_users SET name = ?, email = ?, locale = ? WHERE id = ?",
                   {name, email, locale.isEmpty() ? QVariant() : QVariant(locale), who->userId});
        j.action = QStringLiteral("profile_updated");
        j.label = QStringLiteral("Profil modifié");
        j.summary = name;
        j.oldValues = teamOrderedJson({{"name", before->value("name")}, {"email", before->value("email")}, {"locale", before->value("locale")}});
        j.newValues = teamOrderedJson({{"name", name}, {"email", email}, {"locale", locale}});
        teamJournal(ctx, req, who->userId, j);
        return ApiReply::ok({}, QStringLiteral("Profil mis à jour"));
    }
    if (action == u"change_password") {
        const QString current = wire::text(body.value("current_password"));
        const QString next = wire::text(body.value("new_password"));
        const QString confirm = wire::text(body.value("confirm_password"));
        const QString stored = ctx.db.scalar("SELECT password_hash FROM platform_users WHERE id = ?", {who->userId}).toString();
        // The entry is prepared before the password is verified because both outcomes are
        // journalled: the refusal changes the label and sets failed, while the action code stays
        // password_changed.
        j.action = QStringLiteral("password_changed");
        j.label = QStringLiteral("Mot de passe modifié");
        j.src = QStringLiteral("security");
        j.security = true;
        if (!secrets::verifyPassword(current, stored)) {
            // A wrong current password leaves a failed line in the journal, so repeated attempts
            // can be seen there. The checks of the new password further down come after this and
            // answer without a journal line.
            j.failed = true;
            j.label = QStringLiteral("Changement de mot de passe refusé");
            teamJournal(ctx, req, who->userId, j);
            return replies::invalid(QStringLiteral("Mot de passe actuel incorrect"));
        }
        if (next.size() < 8) return replies::invalid(QStringLiteral("Nouveau mot de passe : 8 caractères minimum"));
        // Compared as typed, without trimming, so a space at the end of one of them is a
        // difference.
        if (next != confirm) return replies::invalid(QStringLiteral("Les mots de passe ne correspondent pas"));
        ctx.db.run("UPDATE platform_users SET password_hash = ? WHERE id = ?",
                   {secrets::hashPassword(next, ctx.config.passwordIterations), who->userId});
        // Every other session of the operator ends; this one stays.
        ctx.db.run("DELETE FROM sessions WHERE user_kind = 'platform_user' AND user_id = ? AND id_digest <> ?", {who->userId, who->sessionDigest});
        teamJournal(ctx, req, who->userId, j);
        return ApiReply::ok({}, QStringLiteral("Mot de passe modifié"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}


// ---------------------------------------------------------------- storage

QString teamBytes(qint64 b) {
    // Units of 1024 with French notation, a comma for decimals: 1023 gives "1023 o", 1536 gives
    // "1,5 Ko" and 5242880 gives "5,00 Mo". Larger sizes stay in Mo.
    if (b < 1024) return QStringLiteral("%1 o").arg(b);
    if (b < 1048576) return QStringLiteral("%1 Ko").arg(QLocale(QLocale::French).toString(b / 1024.0, 'f', 1));
    return QStringLiteral("%1 Mo").arg(QLocale(QLocale::French).toString(b / 1048576.0, 'f', 2));
}

const QHash<QString, QString>& teamEntityLabels() {
    // A hash has no order of its own, so the filter list in platformTeamStorage names its keys one
    // by one instead of walking this table.
    static const QHash<QString, QString> l{{"logo", "Logo"},          {"product_image", "Image produit"},
                                           {"invoice_pdf", "Facture PDF"}, {"receipt", "Reçu"},
                                           {"prescription", "Ordonnance"}, {"other", "Autre"}};
    return l;
}

// Registers the pictures of the media store not yet known, and forgets the
// known files of the store that are gone. Rows without a file of their own
// in the store (imported elsewhere) stay.
void teamScanMedia(BackendContext& ctx, qint64 enterprise) {
    const QDir root(ctx.config.dataDir);
    // Each enterprise has a folder named after its id: enterprise 12 uses storage/uploads/e12
    // under the data directory.
    const QString folder = root.filePath(QStringLiteral("storage/uploads/e%1").arg(enterprise));
    // Without the flag for subdirectories it visits only the files directly in the folder. A
    // folder that does not exist gives no files, so an enterprise without uploads needs no special
    // case.
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        // Paths are stored relative to the data directory, so moving that directory does not
        // invalidate them. The column is unique, which makes the path the test for "already known"
        // in the next step.
        const QString rel = root.relativeFilePath(f.absoluteFilePath());
        if (ctx.db.row("SELECT id FROM platform_storage_files WHERE file_path = ?", {rel})) continue;
        const QString name = f.fileName();
        // The kind is guessed from the file name, and the prefix is tried first:
        // "logo_product.png" is a logo, "my_product.png" a product image. The comparison is
        // case-sensitive.
        const QString entity = name.startsWith(u"logo") ? QStringLiteral("logo")
                               : name.contains(u"product") ? QStringLiteral("product_image") : QStringLiteral("other");
        // The type comes from the extension in lower case, not from the content; other extensions
        // get the general binary type.
        const QString suffix = f.suffix().toLower();
        const QString mime = suffix == u"png" ? QStringLiteral("image/png")
                             : suffix == u"jpg" || suffix == u"jpeg" ? QStringLiteral("image/jpeg")
                             : suffix == u"webp" ? QStringLiteral("image/webp") : QStringLiteral("application/octet-stream");
        ctx.db.insert("INSERT INTO platform_storage_files (enterprise_id, file_name, file_path, mime_type, entity_type, size_bytes, uploaded_at) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {enterprise, name, rel, mime, entity, f.size(), f.lastModified().toString("yyyy-MM-dd HH:mm:ss")});
    }
    // Two rules decide what may be forgotten. The slash after the id keeps enterprise 1 from
    // matching the files of 12, and paths containing "/demo-" are spared because the seeded rows
    // have no file on disk: without this the first recalculation would delete them and bring their
    // enterprises' usage down.
    for (const QJsonValue& v : ctx.db.rows("SELECT id, file_path FROM platform_storage_files WHERE enterprise_id = ? AND file_path LIKE ?",
                                           {enterprise, QStringLiteral("storage/uploads/e%1/%").arg(enterprise)}))
        if (!QFileInfo::exists(root.filePath(v.toObject().value("file_path").toString())) &&
            !v.toObject().value("file_path").toString().contains(u"/demo-"))
            ctx.db.run("DELETE FROM platform_storage_files WHERE id = ?", {v.toObject().value("id").toInteger()});
}

// Sets the counter to what the file rows add up to. The scan comes first so that the sum includes
// new files and leaves out vanished ones. The insert that may be ignored makes sure a usage row
// exists for the update and leaves an existing quota alone. Rows of 1000 and 2000 bytes give a
// counter of 3000.
void teamRecalc(BackendContext& ctx, qint64 enterprise) {
    teamScanMedia(ctx, enterprise);
    const qint64 sum = ctx.db.scalar("SELECT COALESCE(SUM(size_bytes), 0) FROM platform_storage_files WHERE enterprise_id = ?", {enterprise}).toLongLong();
    ctx.db.run("INSERT OR IGNORE INTO platform_storage_usage (enterprise_id) VALUES (?)", {enterprise});
    ctx.db.run("UPDATE platform_storage_usage SET storage_used_bytes = ? WHERE enterprise_id = ?", {sum, enterprise});
}

const char* kTeamStorageSelect =
    "SELECT e.id, e.name, e.email, e.logo_url, COALESCE(u.storage_used_bytes, 0) AS used, "
    "COALESCE(u.storage_quota_bytes, 104857600) AS quota, "
    "(SELECT COUNT(*) FROM platform_storage_files f WHERE f.enterprise_id = e.id) AS files_count, "
    "(SELECT COALESCE(SUM(f.size_bytes), 0) FROM platform_storage_files f WHERE f.enterprise_id = e.id) AS files_bytes "
    "FROM enterprises e LEFT JOIN platform_storage_usage u ON u.enterprise_id = e.id "
    "LEFT JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id WHERE COALESCE(a.is_deleted, 0) = 0";

// Replaces the raw columns of kTeamStorageSelect with named values and labels. used is the stored
// counter and sum the total of the file rows; a difference between them is reported as a mismatch,
// which teamRecalc removes.
QJsonObject teamPresentStorage(QJsonObject r) {
    const qint64 used = r.take("used").toInteger();
    // At least 1, because the percentage below divides by it.
    const qint64 quota = qMax<qint64>(1, r.take("quota").toInteger());
    const qint64 sum = r.take("files_bytes").toInteger();
    r.insert("storage_used_bytes", used);
    r.insert("storage_quota_bytes", quota);
    r.insert("storage_used_label", teamBytes(used));
    r.insert("storage_quota_label", teamBytes(quota));
    // Scaled by 1000, rounded and divided by 10 to leave one decimal: 35000000 of 104857600 bytes
    // is 333.8 per thousand, rounded to 334, hence 33.4. More than 100 is possible when the quota
    // is exceeded.
    r.insert("storage_percent", qRound(used * 1000.0 / quota) / 10.0);
    r.insert("storage_over_quota", used > quota);
    r.insert("storage_mismatch", used != sum);
    return r;
}

// Storage of the tenants. POST recalculates counters or deletes one file; otherwise it answers the
// files of one enterprise when resource is "files", or else the list of enterprises with their
// usage. Counter and file rows are kept apart on purpose of the mismatch flag: deleting adjusts
// the counter by the file's size, while the recalculations set it anew from the rows.
ApiReply platformTeamStorage(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = teamOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QJsonObject body = req.json();
        const QString action = wire::text(body.value("action"));
        TeamJournalEntry j;
        j.modelType = QStringLiteral("storage");
        if (action == u"recalc_all") {
            int n = 0;
            // Walks every enterprise, including those marked as deleted, which the list below
            // leaves out. Each one costs a scan of its folder, and a single journal line with the
            // count covers them all.
            for (const QJsonValue& v : ctx.db.rows("SELECT id FROM enterprises")) {
                teamRecalc(ctx, v.toObject().value("id").toInteger());
                ++n;
            }
            j.action = QStringLiteral("storage_recalc_all");
            j.label = QStringLiteral("Compteurs de stockage recalculés");
            j.summary = QStringLiteral("%1 entreprise(s)").arg(n);
            teamJournal(ctx, req, who->userId, j);
            return ApiReply::ok({}, QStringLiteral("%1 compteur(s) recalculé(s)").arg(n));
        }
        if (action == u"recalc_enterprise") {
            const qint64 e = wire::integer(body.value("enterprise_id"));
            if (!ctx.db.row("SELECT id FROM enterprises WHERE id = ?", {e})) return replies::notFound(QStringLiteral("Entreprise introuvable"));
            teamRecalc(ctx, e);
            j.action = QStringLiteral("storage_recalc");
            j.label = QStringLiteral("Compteur de stockage recalculé");
            j.enterpriseId = e;
            teamJournal(ctx, req, who->userId, j);
            return ApiReply::ok({}, QStringLiteral("Compteur recalculé"));
        }
        if (action == u"delete") {
            // A tenant's stored file is its data: removing it is a super administrator's decision (not in support's list).
            const qint64 id = wire::integer(body.value("id"));
            const auto f = ctx.db.row("SELECT id, enterprise_id, file_name, file_path, size_bytes FROM platform_storage_files WHERE id = ?", {id});
            if (!f) return replies::notFound(QStringLiteral("Fichier introuvable"));
            const qint64 e = f->value("enterprise_id").toInteger();
            // Only a file of the tenant's own media folder is removed from disk.
            const QString rel = f->value("file_path").toString();
            // The path must be the enterprise's folder followed by one plain file name: neither a
            // further slash nor "..", so it cannot lead out of the folder. The captured number
            // must also be the owner's id: "storage/uploads/e7/logo.png" is removed from disk for
            // enterprise 7 but not when the row belongs to 8. A path that fails the test loses its
            // row and no file is touched.
            static const QRegularExpression safe(QStringLiteral("^storage/uploads/e(\\d+)/[A-Za-z0-9_-]+\\.[A-Za-z0-9]+$"));
            if (const auto m = safe.match(rel); m.hasMatch() && m.captured(1).toLongLong() == e)
                QFile::remove(QDir(ctx.config.dataDir).filePath(rel));
            ctx.db.run("DELETE FROM platform_storage_files WHERE id = ?", {id});
            // Subtracts the size instead of recalculating, so a mismatch that existed before stays
            // visible. The counter may have been too low, hence the floor: 500 minus 800 is stored
            // as 0.
            ctx.db.run("UPDATE platform_storage_usage SET storage_used_bytes = MAX(0, storage_used_bytes - ?) WHERE enterprise_id = ?",
                       {f->value("size_bytes").toInteger(), e});
            j.action = QStringLiteral("storage_file_deleted");
            j.label = QStringLiteral("Fichier supprimé");
            j.enterpriseId = e;
            j.modelType = QStringLiteral("storage_file");
            j.modelId = id;
            j.summary = f->value("file_name").toString();
            teamJournal(ctx, req, who->userId, j);
            return ApiReply::ok({}, QStringLiteral("Fichier supprimé"));
        }
        return replies::notFound(QStringLiteral("Action non prise en charge"));
    }
    // The entry with an empty value stands for "no filter", which is how the file list below
    // treats an empty entity_type.
    QJsonArray entityTypes{QJsonObject{{"value", ""}, {"label", "Tous"}}};
    for (const char* k : {"logo", "product_image", "invoice_pdf", "receipt", "prescription", "other"})
        entityTypes.append(QJsonObject{{"value", k}, {"label", teamEntityLabels().value(QLatin1String(k))}});
    const TeamPage page = teamPageOf(req);
    if (req.queryValue("resource") == u"files") {
        const qint64 e = req.queryValue("enterprise_id").toLongLong();
        // kTeamStorageSelect already ends in a WHERE clause, so conditions are added with AND. Its
        // test on is_deleted applies here too: the files of a deleted enterprise answer 404.
        const auto ent = ctx.db.row(QString::fromLatin1(kTeamStorageSelect) + " AND e.id = ?", {e});
        if (!ent) return replies::notFound(QStringLiteral("Entreprise introuvable"));
        QString where = QStringLiteral(" WHERE enterprise_id = ?");
        QVariantList binds{e};
        if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
            where += " AND (file_name LIKE ? ESCAPE '\\' OR entity_type LIKE ? ESCAPE '\\' OR mime_type LIKE ? ESCAPE '\\')";
            binds << teamLike(q) << teamLike(q) << teamLike(q);
        }
        if (const QString t = req.queryValue("entity_type"); !t.isEmpty()) {
            where += " AND entity_type = ?";
            binds << t;
        }
        const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM platform_storage_files" + where, binds).toLongLong();
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        // The largest files come first, since they are what fills a quota; the id settles equal
        // sizes so that pages do not overlap.
        for (const QJsonValue& v : ctx.db.rows("SELECT id, file_name, file_path, mime_type, entity_type, size_bytes, uploaded_at "
                                               "FROM platform_storage_files" + where + " ORDER BY size_bytes DESC, id LIMIT ? OFFSET ?", pageBinds)) {
            QJsonObject f = v.toObject();
            f.insert("entity_type_label", teamEntityLabels().value(f.value("entity_type").toString(), f.value("entity_type").toString()));
            f.insert("size_label", teamBytes(f.value("size_bytes").toInteger()));
            items.append(f);
        }
        return ApiReply::ok({{"items", items}, {"pagination", teamPagination(page, total)}, {"enterprise", teamPresentStorage(*ent)},
                             {"filters", QJsonObject{{"entity_types", entityTypes}}}});
    }
    // Starts empty, because the select brings its own WHERE and the search is appended to it.
    QString where;
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (e.name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\')";
        binds << teamLike(q) << teamLike(q);
    }
    // The whole list is loaded and paged in memory: over_quota and mismatch are computed by
    // teamPresentStorage and are not columns the query could filter or count. rows holds what the
    // search found, kept what the flag leaves of it.
    QList<QJsonObject> rows;
    for (const QJsonValue& v : ctx.db.rows(QString::fromLatin1(kTeamStorageSelect) + where, binds)) rows << teamPresentStorage(v.toObject());
    const QString flag = req.queryValue("flag");
    QList<QJsonObject> kept;
    for (const QJsonObject& r : rows) {
        // Each flag drops the rows that do not fit it; an empty or unknown flag drops none.
        if (flag == u"over_quota" && !r.value("storage_over_quota").toBool()) continue;
        if (flag == u"mismatch" && !r.value("storage_mismatch").toBool()) continue;
        if (flag == u"empty" && r.value("files_count").toInteger() > 0) continue;
        kept << r;
    }
    // Highest usage first. The sort is stable, so enterprises with equal usage keep the order the
    // query returned.
    std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("storage_used_bytes").toInteger() > b.value("storage_used_bytes").toInteger();
    });
    QJsonArray items;
    // A page past the end starts beyond kept.size(), so the loop does not run and the page is
    // empty. With 45 rows, page 3 of 20 covers the indexes 40 to 44.
    for (int i = page.offset(); i < kept.size() && i < page.offset() + page.perPage; ++i) items.append(kept[i]);
    qint64 totalBytes = 0, over = 0;
    // Summed over rows and not over kept, so the figures follow the search but not the flag. The
    // file total in the reply counts the whole table, independent of both.
    for (const QJsonObject& r : rows) {
        totalBytes += r.value("storage_used_bytes").toInteger();
        if (r.value("storage_over_quota").toBool()) ++over;
    }
    return ApiReply::ok(
        {{"items", items},
         {"pagination", teamPagination(page, kept.size())},
         {"stats", QJsonObject{{"total_bytes_label", teamBytes(totalBytes)},
                               {"total_files", ctx.db.scalar("SELECT COUNT(*) FROM platform_storage_files").toLongLong()},
                               {"over_quota_count", over},
                               {"enterprises_count", rows.size()}}},
         {"filters", QJsonObject{{"flags", QJsonArray{QJsonObject{{"value", ""}, {"label", "Toutes"}},
                                                      QJsonObject{{"value", "over_quota"}, {"label", "Quota dépassé"}},
                                                      QJsonObject{{"value", "mismatch"}, {"label", "Écart compteur"}},
                                                      QJsonObject{{"value", "empty"}, {"label", "Sans fichier"}}}},
                                 {"entity_types", entityTypes}}}});
}

} // namespace

// Fills the area's tables from the embedded demo data. The order matters: operators are inserted
// first because sessions and journal lines find them by email, and enterprises must already be in
// the database because they are found by name. Support sessions also look up employees by email.
// It returns false at the first failed insert among those it tests; what was inserted before stays
// for the caller to deal with.
bool loadDemoPlatformTeam(Database& db, const BackendConfig& config) {
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_team"))).object();
    for (const QJsonValue& o : file.value("operators").toArray()) {
        const QJsonObject op = o.toObject();
        if (db.insert("INSERT INTO platform_users (name, email, role_slug, password_hash, is_active) VALUES (?, ?, ?, ?, ?)",
                      {op["name"].toString(), op["email"].toString(), op["role"].toString(),
                       secrets::hashPassword(config.operatorPassword, config.passwordIterations),
                       op["active"].toBool(true) ? 1 : 0}) < 0)
            return false;
    }
    // Every operator gets its creation date, the seeded ones a past one.
    int n = 0;
    // Walks all operators, not just those inserted above, and counts back in steps of 30 days:
    // 400, 370, 340 and so on. An operator that already has a creation date keeps it, although it
    // still uses up a step.
    for (const QJsonValue& v : db.rows("SELECT id FROM platform_users ORDER BY id"))
        db.insert("INSERT OR IGNORE INTO platform_team_meta (platform_user_id, created_at) VALUES (?, ?)",
                  {v.toObject().value("id").toInteger(), teamAgo(400 - 30 * n++)});
    // Like the next helper, gives 0 for a name or address that is not found, and the tests below
    // skip such entries.
    auto operatorId = [&db](const QString& email) {
        return db.scalar("SELECT id FROM platform_users WHERE email = ?", {email}).toLongLong();
    };
    auto enterpriseId = [&db](const QString& name) { return db.scalar("SELECT id FROM enterprises WHERE name = ?", {name}).toLongLong(); };
    for (const QJsonValue& v : file.value("inactive_employees").toArray()) {
        const QJsonObject m = v.toObject();
        const qint64 ent = enterpriseId(m["enterprise"].toString());
        // The demo data names no role, so the employee takes that of the latest one in the same
        // enterprise. Without such an employee there is no role to give and the entry is skipped.
        const qint64 role = db.scalar("SELECT role_id FROM employees WHERE enterprise_id = ? ORDER BY id DESC LIMIT 1", {ent}).toLongLong();
        if (ent <= 0 || role <= 0) continue;
        if (db.insert("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, password_hash, is_active) "
                      "VALUES (?, ?, ?, ?, ?, ?, 0)",
                      {ent, role, m["first_name"].toString(), m["last_name"].toString(), m["email"].toString(),
                       secrets::hashPassword(config.demoPassword, config.passwordIterations)}) < 0)
            return false;
    }
    for (const QJsonValue& v : file.value("sessions").toArray()) {
        const QJsonObject s = v.toObject();
        const qint64 op = operatorId(s["operator"].toString());
        const qint64 ent = enterpriseId(s["enterprise"].toString());
        const qint64 emp = db.scalar("SELECT id FROM employees WHERE email = ?", {s["employee"].toString()}).toLongLong();
        if (op <= 0 || ent <= 0 || emp <= 0) continue;
        // days_ago may be a fraction, so 0.25 puts the start six hours back.
        const QDateTime start = QDateTime::currentDateTime().addSecs(qint64(-s["days_ago"].toDouble() * 86400));
        const int minutes = s["minutes"].toInt();
        // Zero or missing minutes leave the end NULL, which is what makes a session count as
        // running. With 90 minutes the end is 5400 seconds after the start.
        const QVariant end = minutes > 0 ? QVariant(start.addSecs(minutes * 60).toString("yyyy-MM-dd HH:mm:ss")) : QVariant();
        const qint64 log = db.insert("INSERT INTO platform_impersonation_logs (platform_user_id, enterprise_id, employee_id, reason, "
                                     "started_at, ended_at) VALUES (?, ?, ?, ?, ?, ?)",
                                     {op, ent, emp, s["reason"].toString(), start.toString("yyyy-MM-dd HH:mm:ss"), end});
        if (log < 0) return false;
        db.insert("INSERT INTO platform_impersonation_meta (log_id, ip_address) VALUES (?, ?)", {log, QStringLiteral("192.168.1.20")});
    }
    for (const QJsonValue& v : file.value("storage").toArray()) {
        const QJsonObject st = v.toObject();
        const qint64 ent = enterpriseId(st["enterprise"].toString());
        if (ent <= 0) continue;
        qint64 sum = 0;
        int n = 0;
        for (const QJsonValue& fv : st["files"].toArray()) {
            const QJsonObject f = fv.toObject();
            // At least one copy, even if the data says 0. Several copies are numbered from 1:
            // "photo" with 3 copies gives photo-1, photo-2 and photo-3, each followed by the
            // extension, while a single one keeps its plain name.
            const int copies = qMax(1, f["copies"].toInt(1));
            for (int c = 0; c < copies; ++c) {
                const QString name = copies > 1 ? QStringLiteral("%1-%2.%3").arg(f["name"].toString()).arg(c + 1).arg(f["ext"].toString())
                                                : f["name"].toString() + u'.' + f["ext"].toString();
                // Each copy is 137 bytes larger than the one before, so that the sizes differ: 2
                // KB give 2048, 2185 and 2322. The path below gets the "demo-" prefix that
                // teamScanMedia relies on to spare rows without a file, and the upload dates
                // spread over 3 to 42 days back.
                const qint64 size = qint64(f["kb"].toDouble() * 1024) + c * 137;
                if (db.insert("INSERT INTO platform_storage_files (enterprise_id, file_name, file_path, mime_type, entity_type, size_bytes, "
                              "uploaded_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {ent, name, QStringLiteral("storage/uploads/e%1/demo-%2").arg(ent).arg(name), f["mime"].toString(),
                               f["type"].toString(), size, teamAgo(3 + (n++ % 40))}) < 0)
                    return false;
                sum += size;
            }
        }
        // A counter off by the file sizes' drift stands for the mismatch the operators recompute.
        const qint64 used = st.contains("counter_mb") ? qint64(st["counter_mb"].toDouble() * 1048576) : sum;
        // Without counter_mb the counter equals the sum and no mismatch shows; with it, 1.5 is
        // stored as 1572864 bytes. The quota falls back to 100 MB, the same 104857600 as the
        // table's default.
        db.insert("INSERT INTO platform_storage_usage (enterprise_id, storage_used_bytes, storage_quota_bytes) VALUES (?, ?, ?)",
                  {ent, used, qint64(st["quota_mb"].toDouble(100) * 1048576)});
    }
    for (const QJsonValue& v : file.value("journal").toArray()) {
        const QJsonObject e = v.toObject();
        const qint64 op = operatorId(e["actor"].toString());
        // The actor's name and email are copied as teamJournal does it, but the insert is written
        // out here because these lines need past dates, and there is no request to take a peer
        // address or user agent from.
        const QJsonObject who = db.row("SELECT name, email FROM platform_users WHERE id = ?", {op}).value_or(QJsonObject{});
        // A key missing from the data gives NULL and not an empty text, so the detail reply leaves
        // it out. The stored values are expected as strings that already contain JSON.
        auto opt = [&e](const char* key) { return e.contains(key) ? QVariant(e[key].toString()) : QVariant(); };
        const qint64 ent = e.contains("enterprise") ? enterpriseId(e["enterprise"].toString()) : 0;
        if (db.insert("INSERT INTO platform_journal (src, action, action_label, summary, actor_type, actor_id, actor_name, actor_email, "
                      "enterprise_id, model_type, model_id, ip_address, user_agent, is_failed, is_security, old_values, new_values, "
                      "metadata, created_at) VALUES (?, ?, ?, ?, 'platform_user', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {e["src"].toString(), e["action"].toString(), e["label"].toString(), e["summary"].toString(), op,
                       who.value("name").toString(), who.value("email").toString(), ent > 0 ? QVariant(ent) : QVariant(),
                       opt("model_type"), ent > 0 ? QVariant(ent) : QVariant(), e["ip"].toString(QStringLiteral("192.168.1.20")),
                       QStringLiteral("Corvanta/1.0 (Linux)"), e["failed"].toBool() ? 1 : 0, e["security"].toBool() ? 1 : 0,
                       opt("old_values"), opt("new_values"), opt("metadata"), teamAgo(e["days_ago"].toDouble())}) < 0)
            return false;
    }
    return true;
}

// Records a sign-in to the console, successful or not. The account concerned is both the actor and
// the model, so a failed attempt appears under the account that was tried, also in the recent
// activity of its profile. Both outcomes are security events; failed tells them apart.
void platformJournalSignIn(BackendContext& ctx, const ApiRequest& req, qint64 operatorId, bool succeeded) {
    TeamJournalEntry j;
    j.src = QStringLiteral("security");
    j.security = true;
    j.failed = !succeeded;
    j.action = succeeded ? QStringLiteral("platform_login") : QStringLiteral("platform_login_failed");
    j.label = succeeded ? QStringLiteral("Connexion opérateur") : QStringLiteral("Échec de connexion");
    j.summary = succeeded ? QStringLiteral("Connexion réussie à la console") : QStringLiteral("Mot de passe incorrect");
    j.modelType = QStringLiteral("platform_user");
    j.modelId = operatorId;
    teamJournal(ctx, req, operatorId, j);
}

// What a console write did, in the journal's words: "<area> — <verb>".
const QHash<QString, QString>& platformWriteVerbs() {
    // Every action a console route takes, as the journal says it.
    static const QHash<QString, QString> verbs{
        {"create", "création"}, {"update", "modification"}, {"delete", "suppression"}, {"activate", "activation"},
        {"suspend", "suspension"}, {"archive", "archivage"}, {"soft_delete", "archivage"}, {"restore", "restauration"},
        {"hard_delete", "suppression définitive"}, {"set_password", "mot de passe défini"}, {"send", "envoi"},
        {"publish", "publication"}, {"cancel", "annulation"}, {"duplicate", "duplication"}, {"toggle", "activation basculée"},
        {"toggle_active", "activation basculée"}, {"bulk_update", "enregistrement groupé"}, {"set_default", "défaut changé"},
        {"update_security", "sécurité de connexion modifiée"}, {"shop_set_active", "boutique activée ou désactivée"},
        {"shop_set_maintenance", "maintenance de boutique"}, {"shop_set_default", "boutique principale changée"},
        {"notify_email", "e-mail envoyé"}, {"create_churn_alert", "alerte de churn créée"}, {"mark_read", "marquée lue"},
        {"mark_unread", "marquée non lue"}, {"mark_all_read", "tout marqué lu"}, {"mark_alert_read", "alerte marquée lue"},
        {"reactivate", "réactivation"}, {"reset_usage", "compteur d'utilisations remis à zéro"},
        {"mark_paid", "marquée payée"}, {"mark_sent", "marquée envoyée"}, {"mark_cancelled", "marquée annulée"},
        {"mark_completed", "marqué complété"}, {"mark_failed", "marqué échoué"}, {"mark_refunded", "marqué remboursé"},
        {"send_email", "envoi par e-mail"}, {"create_singpay", "paiement mobile créé"}, {"initiate_singpay", "paiement mobile lancé"},
        {"sync_status", "statut synchronisé"}, {"activate_all", "tout activé"}, {"import_activate_all", "import et activation"},
        {"test_mail", "e-mail de test"}, {"toggle_published", "publication basculée"}};
    return verbs;
}

// Builds the readable label of a write: "platform-promo-codes" with "toggle" gives "Code promo —
// activation basculée". A resource without an entry is called "Console".
QString platformWriteLabel(const QString& resource, const QString& action) {
    static const QHash<QString, QString> areas{
        {"platform-enterprises", "Entreprise"}, {"platform-enterprise-employees", "Employé client"},
        {"platform-enterprise-health", "Santé client"}, {"platform-admin-alerts", "Alerte plateforme"},
        {"platform-subscriptions", "Abonnement"}, {"platform-subscription-plans", "Plan"}, {"platform-invoices", "Facture SaaS"},
        {"platform-invoice-pdf", "Facture SaaS"},
        {"platform-payments", "Paiement"}, {"platform-promo-codes", "Code promo"}, {"platform-announcements", "Annonce"},
        {"platform-email-marketing", "Campagne e-mail"}, {"platform-push-marketing", "Campagne push"},
        {"platform-config", "Paramètre"}, {"platform-referentials", "Référentiel"}, {"platform-help", "Article d'aide"}};
    const QString area = areas.value(resource, QStringLiteral("Console"));
    // An action the list does not know names its area alone, never its code.
    const auto verb = platformWriteVerbs().constFind(action);
    // Both calls return the same static table, so the iterator found above can be compared with
    // its end.
    return verb == platformWriteVerbs().constEnd() ? area : area + QStringLiteral(" — ") + *verb;
}

namespace {

// The enterprise a console write concerns, when it names one.
qint64 teamWriteEnterprise(const QString& resource, const QJsonObject& body) {
    // An explicit enterprise_id takes precedence; for the enterprises resource itself, id is the
    // enterprise. Going through QVariant accepts a number and its text alike, 12 and "12". Zero
    // means that none is named, as on the creation of an enterprise.
    if (body.contains("enterprise_id")) return body.value("enterprise_id").toVariant().toLongLong();
    if (resource == u"platform-enterprises") return body.value("id").toVariant().toLongLong();
    return 0;
}

} // namespace

// Wraps a console route so that its successful writes are journalled without the handler knowing.
// Reads pass straight through. For a write, whatever the handler could change is read first, then
// the handler runs, and its reply is returned unchanged whether or not a line is written. Handlers
// that call teamJournal themselves must not be wrapped as well, or each write would appear twice.
RouteHandler platformJournalled(const QString& resource, RouteHandler handler) {
    return [resource, handler = std::move(handler)](BackendContext& ctx, const ApiRequest& req) {
        if (req.method == "GET" || req.method == "HEAD") return handler(ctx, req);
        // Read before the handler runs, as a write may change or end the very session it came
        // with.
        const auto who = ctx.sessions.identify(req);
        const QJsonObject body = req.json();
        // The enterprise is named before the write: a deletion for good leaves no row to read it from.
        const qint64 enterprise = teamWriteEnterprise(resource, body);
        const QString enterpriseName =
            enterprise > 0 ? ctx.db.scalar("SELECT name FROM enterprises WHERE id = ?", {enterprise}).toString() : QString();
        ApiReply reply = handler(ctx, req);
        // A line is written only for an operator and only when the write went through. A reply
        // marked deferred is left out, and so is any status from 400 up.
        if (!who || !who->isPlatform() || reply.deferred || reply.status >= 400) return reply;
        const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
        // Some replies may report a failure in the body under a good status, so success: false
        // counts as a refusal too. A body without that key, or one that is not JSON, is taken at
        // its status.
        if (answer.contains(u"success") && !answer.value(u"success").toBool()) return reply;
        QString action = body.value("action").toString();
        // A body without an action is named after the method: DELETE gives "delete", any other
        // write "update".
        if (action.isEmpty()) action = req.method == "DELETE" ? QStringLiteral("delete") : QStringLiteral("update");
        TeamJournalEntry j;
        // Cuts off the length of "platform-" without testing for it, so resources wrapped here
        // must begin with it. "platform-promo-codes" becomes promo_codes, and with the action
        // toggle the journal's code is promo_codes_toggle.
        QString model = resource.mid(QStringLiteral("platform-").size());
        model.replace(u'-', u'_');
        j.action = model + u'_' + action;
        j.label = platformWriteLabel(resource, action);
        j.enterpriseId = enterprise;
        j.modelType = model;
        // The id is sought in the body, then in the query, and last in the data of the answer,
        // where a creation reports the new one. If none is found the conversion gives 0, stored as
        // NULL.
        QJsonValue id = body.value("id");
        if (id.isUndefined() && req.hasQuery("id")) id = req.queryValue("id");
        if (id.isUndefined()) id = answer.value("data").toObject().value("id");
        j.modelId = id.toVariant().toLongLong();
        QString summary;
        if (j.enterpriseId > 0) summary = enterpriseName;
        // The enterprise's name wins; otherwise the first of these fields that holds a non-empty
        // string describes the write. Values that are not strings read as empty and are passed
        // over.
        for (const char* key : {"name", "title", "code", "subject", "config_key", "group"})
            if (summary.isEmpty()) summary = body.value(QLatin1String(key)).toString();
        j.summary = summary.left(200);
        // Configuration values are never copied into the journal: a secret would be readable there.
        TeamPairs values;
        // The body's other fields are recorded as sent, and teamOrderedJson then drops those with
        // a secret key. The exception here is needed because a configuration value sits under a
        // neutral key which that filter would let through.
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (resource == u"platform-config" && (it.key() == u"config_value" || it.key() == u"values")) continue;
            values << qMakePair(it.key(), it.value());
        }
        j.newValues = teamOrderedJson(values);
        // Deletion for good and setting a password are marked as security events; src stays
        // "activity", so they appear under that type in the journal's filter.
        j.security = action == u"hard_delete" || action == u"set_password";
        teamJournal(ctx, req, who->userId, j);
        return reply;
    };
}

// Records a write that was turned down, as a failed security event. The caller has already refused
// it; nothing is decided here, and why is stored behind "Refusé : " in the description.
void platformJournalRefusedWrite(BackendContext& ctx, const ApiRequest& req, qint64 operatorId, qint64 enterpriseId,
                                 const QString& route, const QString& action, const QString& why) {
    TeamJournalEntry j;
    j.src = QStringLiteral("security");
    j.security = true;
    j.failed = true;
    // Unlike platformJournalled this accepts routes without the prefix. "platform-invoices" with
    // "delete" gives refused_invoices_delete, and with an empty action just refused_invoices,
    // without a trailing underscore.
    QString model = route.startsWith(u"platform-") ? route.mid(QStringLiteral("platform-").size()) : route;
    model.replace(u'-', u'_');
    j.action = QStringLiteral("refused_") + model + (action.isEmpty() ? QString() : u'_' + action);
    j.label = QStringLiteral("Action refusée (réservée aux Super Admin)");
    j.enterpriseId = enterpriseId;
    j.modelType = model;
    if (enterpriseId > 0) j.summary = ctx.db.scalar("SELECT name FROM enterprises WHERE id = ?", {enterpriseId}).toString();
    // Also covers an enterprise id that no longer has a row: its name comes back empty and the
    // route is shown instead.
    if (j.summary.isEmpty()) j.summary = route;
    j.description = QStringLiteral("Refusé : ") + why;
    teamJournal(ctx, req, operatorId, j);
}

// Records what an operator does while standing for an employee. The running support session is
// found by the digest of the employee's session, and the line is written in the name of the
// operator who opened it, with the employee mentioned in the description. newValues is stored as
// given, so the caller must pass JSON without secrets: the filter of teamOrderedJson is not
// applied here.
void platformJournalImpersonatedWrite(BackendContext& ctx, const ApiRequest& req, const Identity& employee, const QString& what,
                                      const QString& newValues) {
    const auto log = ctx.db.row("SELECT l.id, l.platform_user_id, e.name AS enterprise_name, m.first_name || ' ' || m.last_name AS employee_name "
                                "FROM platform_impersonation_logs l JOIN enterprises e ON e.id = l.enterprise_id "
                                "JOIN employees m ON m.id = l.employee_id WHERE l.session_digest = ? AND l.ended_at IS NULL "
                                "ORDER BY l.id DESC LIMIT 1",
                                {employee.sessionDigest});
    // No running support session on this cookie means a genuine employee at work, whose writes do
    // not belong in this journal. Callers can therefore pass any employee's write without testing
    // first.
    if (!log) return;
    TeamJournalEntry j;
    j.action = QStringLiteral("impersonated_") + what;
    j.label = QStringLiteral("Action en mode support");
    j.enterpriseId = employee.enterpriseId;
    j.modelType = QStringLiteral("impersonation_log");
    j.modelId = log->value("id").toInteger();
    j.summary = log->value("enterprise_name").toString() + QStringLiteral(" — ") + what;
    j.description = QStringLiteral("Au nom de ") + log->value("employee_name").toString();
    j.newValues = newValues;
    teamJournal(ctx, req, log->value("platform_user_id").toInteger(), j);
}

// Gives an empty string when the state holds no name under that key.
QString platformImpersonatorName(BackendContext& ctx, const QString& sessionDigest) {
    return platformImpersonationState(ctx, sessionDigest).value("impersonator_name").toString();
}

// Adds the tables and the routes of this area. A statement is appended only if the shared list
// lacks the same text, so calling this for a second context in one process does not repeat it.
void registerPlatformTeamRoutes(BackendContext& ctx) {
    for (const QString& sql : platformTeamSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    // These handlers are registered as they are, without platformJournalled, because they write
    // their own journal lines with old and new values.
    ctx.route(QStringLiteral("platform-users"), platformTeamUsers);
    ctx.route(QStringLiteral("platform-impersonation"), platformTeamImpersonation);
    ctx.route(QStringLiteral("platform-activity-journal"), platformTeamJournal);
    ctx.route(QStringLiteral("platform-support"), platformTeamSupport);
    ctx.route(QStringLiteral("platform-profile"), platformTeamProfile);
    ctx.route(QStringLiteral("platform-storage"), platformTeamStorage);
}
