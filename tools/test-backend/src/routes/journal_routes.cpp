// The enterprise's activity journal: one entry for every sign-in, failed
// sign-in, sign-out and write (recorded from the request path), listed with
// the day's counters, shown one by one, and exported as a PDF that needs the
// session like every other answer.
#include "backend_context.h"
#include "platform_route_support.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "report_pdf.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Turns finished requests into journal rows and serves those rows back as paged JSON or as a PDF.
// Control enters at journalAfterWrite, which waits for a deferred reply to settle and hands it to
// journalRecord; that method decides whether the request earns a row and passes it to
// journalInsert for the enterprise concerned. Reading goes the other way: the list and the export
// both build their conditions in journalQuery, so the same filters select the same rows in each.
// The demo loader bypasses the request path and inserts with back-dated stamps. Schema statements
// are queued in registerJournalRoutes along with the two routes.
const char* const kJournalSchema =
    R"(CREATE TABLE IF NOT EXISTS activity_journal (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, src TEXT NOT NULL DEFAULT 'activity', act TEXT NOT NULL,
        success INTEGER, employee_id INTEGER, first_name TEXT, last_name TEXT, email TEXT, ip_address TEXT,
        user_agent TEXT, model_type TEXT, model_id TEXT, description TEXT, new_values TEXT, old_values TEXT,
        created_at TEXT NOT NULL))";

// Registered with the area schemas, so the table exists before any request.
bool journalReady(BackendContext&) { return true; }

// Local time as ISO text with the date in its first ten characters. The day filters cut exactly
// those characters and the lists sort on the text, so another format would break both.
QString journalNow() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// Request fields that never go into the journal.
bool journalSecretKey(const QString& key) {
    // The match is on substrings of the lower-cased name, so "newPassword" and "access_token" are
    // caught without being listed. It also means "barcode" is left out, because it contains
    // "code".
    const QString k = key.toLower();
    for (const char* word : {"password", "token", "secret", "otp", "totp", "code", "cookie", "pin"})
        if (k.contains(QLatin1String(word))) return true;
    return false;
}

// Builds a copy and leaves the body untouched. A secret key drops its whole value, even when that
// value is an object; other objects are scrubbed by the same rule at each depth.
QJsonObject journalScrub(const QJsonObject& body) {
    QJsonObject out;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (journalSecretKey(it.key())) continue;
        out.insert(it.key(), it->isObject() ? QJsonValue(journalScrub(it->toObject())) : *it);
    }
    return out;
}

// The status decides first, then the body's "success" flag. A body without that flag, or one that
// is not a JSON object such as a PDF, parses to an empty object and counts as a success below
// status 400.
bool journalReplySucceeded(const ApiReply& reply) {
    if (reply.status >= 400) return false;
    const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
    return !o.contains(u"success") || o.value(u"success").toBool();
}

// Files whose writes are not user actions worth a line (the live cart is pushed every few hundred ms).
bool journalSkipped(const QString& file) {
    // Compared with the whole file name, in this exact case. Adding a name here silences its
    // journal rows for successful writes, not its sign-in rows, which journalRecord handles
    // earlier.
    static const QStringList skipped = {QStringLiteral("pos-cart-sync"), QStringLiteral("session-restore"),
                                        QStringLiteral("auth-me"), QStringLiteral("devices")};
    return skipped.contains(file);
}

// The last step for rows recorded from requests. An enterprise id of zero or less writes nothing,
// and created_at is set on the copy after the caller's values, so a caller cannot supply its own
// time.
void journalInsert(BackendContext& ctx, qint64 enterpriseId, const QVariantMap& values) {
    if (enterpriseId <= 0 || !journalReady(ctx)) return;
    QVariantMap row = values;
    row.insert("created_at", journalNow());
    TenantScope::forEnterprise(ctx.db, enterpriseId).insert(QStringLiteral("activity_journal"), row);
}

// Takes one of two paths. A login has no earlier identity to rely on, so its employee is found by
// the e-mail in the body; any other request is recorded under `before`, and only when it
// succeeded.
void journalRecord(BackendContext& ctx, const ApiRequest& req, const std::optional<Identity>& before, const ApiReply& reply) {
    const bool ok = journalReplySucceeded(reply);
    // Shared by both paths. The user agent is cut to 300 characters so that a long header cannot
    // swell the row.
    QVariantMap base{{"ip_address", req.peer}, {"user_agent", QString::fromUtf8(req.header("user-agent")).left(300)}};
    if (req.file == u"login") {
        const QString email = req.json().value("email").toString().trimmed();
        const auto emp = ctx.db.row(QStringLiteral("SELECT id, enterprise_id, first_name, last_name, email FROM employees WHERE email = ?"),
                                    {email});
        // A sign-in waiting for its code is not one yet.
        const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
        // Only a successful answer is held back here. A refused sign-in goes on and is recorded as
        // a failure even if the answer carries one of these flags.
        if (ok && (answer.value("requires_otp").toBool() || answer.value("requires_totp").toBool())) return;
        if (!emp) {
            // An operator's sign-in goes to the console's journal; an unknown address belongs to no one.
            if (const auto op = ctx.db.row(QStringLiteral("SELECT id FROM platform_users WHERE email = ?"), {email}))
                platformJournalSignIn(ctx, req, op->value("id").toInteger(), ok);
            return;
        }
        // Success is stored as 1 or 0 for sign-ins, and the failed_auth counter relies on that 0.
        // A wrong password on a known address therefore lands in the journal of that employee's
        // enterprise.
        base.insert("src", "security");
        base.insert("act", ok ? "login_success" : "login_failed");
        base.insert("success", ok ? 1 : 0);
        base.insert("employee_id", emp->value("id").toInteger());
        base.insert("first_name", emp->value("first_name").toString());
        base.insert("last_name", emp->value("last_name").toString());
        base.insert("email", emp->value("email").toString());
        journalInsert(ctx, emp->value("enterprise_id").toInteger(), base);
        return;
    }
    // A write that failed leaves no row; among the requests handled here only sign-ins are
    // recorded when they fail.
    if (!before || !before->isEmployee() || !ok || journalSkipped(req.file)) return;
    QString model = req.file;
    // The route name becomes the model name: "stock-counts" turns into "stock_counts", then loses
    // its final "s" to give "stock_count".
    model.replace(u'-', u'_');
    if (model.endsWith(u's')) model.chop(1);
    const QJsonObject body = req.json();
    // An explicit action in the body wins, so "complete" sent to "stock-counts" is stored as
    // "stock_count_complete". Without one, DELETE gives "delete", PUT, PATCH or a body holding an
    // id gives "update", and the rest gives "create".
    QString verb = body.value("action").toString();
    if (verb.isEmpty()) verb = req.method == "DELETE" ? QStringLiteral("delete")
                               : req.method == "PUT" || req.method == "PATCH" || body.contains(u"id") ? QStringLiteral("update")
                                                                                                     : QStringLiteral("create");
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    // The id is looked for in the body, then in the answer's data, where a creation returns it,
    // then in the query. Only an absent value moves the search on: a null id in the body ends it
    // and model_id stays unset.
    QJsonValue id = body.value("id");
    if (id.isUndefined()) id = answer.value("data").toObject().value("id");
    if (id.isUndefined() && req.hasQuery(QStringLiteral("id"))) id = req.queryValue(QStringLiteral("id"));
    const bool logout = req.file == u"logout";
    // Signing out is filed with the security entries under a fixed act and carries no model or
    // values. Other writes leave success empty, so they cannot be counted as failed sign-ins.
    base.insert("src", logout ? "security" : "activity");
    base.insert("act", logout ? QStringLiteral("logout") : model + u'_' + verb);
    if (logout) base.insert("success", 1);
    base.insert("employee_id", before->userId);
    base.insert("first_name", before->firstName);
    base.insert("last_name", before->lastName);
    base.insert("email", before->email);
    if (!logout) {
        base.insert("model_type", model);
        // Stored as text because the column is text: a numeric 12 and a string "12" both become
        // "12".
        if (!id.isUndefined() && !id.isNull()) base.insert("model_id", id.toVariant().toString());
        base.insert("new_values", QString::fromUtf8(QJsonDocument(journalScrub(body)).toJson(QJsonDocument::Compact)));
    }
    // A write made during a support session names the operator who made it,
    // in the shop's journal and in the console's.
    const QString impersonator = platformImpersonatorName(ctx, before->sessionDigest);
    if (!impersonator.isEmpty()) base.insert("description", QStringLiteral("Par %1 (mode support)").arg(impersonator));
    journalInsert(ctx, before->enterpriseId, base);
    if (!impersonator.isEmpty())
        platformJournalImpersonatedWrite(ctx, req, *before, base.value("act").toString(), base.value("new_values").toString());
}

// An entry as the screens read it: the stored value texts as JSON again.
QJsonObject journalEntryJson(QJsonObject row) {
    // Only text that parses to an object or an array is replaced. Null is passed over, and any
    // other text stays the string it was.
    for (const char* key : {"new_values", "old_values"}) {
        const QJsonValue v = row.value(QLatin1String(key));
        if (!v.isString()) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8());
        if (doc.isObject()) row.insert(QLatin1String(key), doc.object());
        else if (doc.isArray()) row.insert(QLatin1String(key), doc.array());
    }
    // A column without a value is left out, as the screens test for presence.
    for (const QString& key : row.keys())
        if (row.value(key).isNull()) row.remove(key);
    return row;
}

// The filters of a list or an export, bound values only.
struct JournalQuery {
    // Each piece begins with " AND ", so the text has to follow a complete condition such as "1 =
    // 1". The binds stand in the order of the question marks, and callers append their own limit
    // values after them.
    QString where;
    QVariantList binds;
};

// Filters that are missing or unreadable are dropped instead of refused: an unknown type or an
// invalid date widens the result and causes no error.
JournalQuery journalQuery(const ApiRequest& req) {
    JournalQuery q;
    const QString type = req.queryValue(QStringLiteral("type")).trimmed();
    if (type == u"security" || type == u"activity") {
        q.where += QStringLiteral(" AND src = ?");
        q.binds << type;
    }
    const QString action = req.queryValue(QStringLiteral("action")).trimmed();
    if (!action.isEmpty()) {
        QString like = action;
        // The backslash has to be escaped first; done last, it would double the ones just added
        // for % and _. Searching "user_create" gives "user\_create", whose underscore matches only
        // an underscore.
        like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        q.where += QStringLiteral(" AND (act LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\')");
        // Bound twice, once for the act and once for the description.
        q.binds << u'%' + like + u'%' << u'%' + like + u'%';
    }
    // Both day limits are inclusive. ISO dates sort as text in calendar order, so comparing the
    // first ten characters of created_at is enough.
    if (const QDate from = QDate::fromString(req.queryValue(QStringLiteral("date_from")).trimmed(), Qt::ISODate); from.isValid()) {
        q.where += QStringLiteral(" AND substr(created_at, 1, 10) >= ?");
        q.binds << from.toString(Qt::ISODate);
    }
    if (const QDate to = QDate::fromString(req.queryValue(QStringLiteral("date_to")).trimmed(), Qt::ISODate); to.isValid()) {
        q.where += QStringLiteral(" AND substr(created_at, 1, 10) <= ?");
        q.binds << to.toString(Qt::ISODate);
    }
    return q;
}

// Shared by the list and the export. The single-entry answer passes no column list.
const QString journalColumns = QStringLiteral("id, src, act, success, first_name, last_name, email, ip_address, model_type, "
                                              "model_id, description, new_values, created_at");

// The right is checked before the method, so a caller without "activity.view" gets that refusal
// whatever the method. An id in the query selects one entry; otherwise the answer is a page of
// entries.
ApiReply activityJournal(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("activity.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    if (!journalReady(ctx)) return ApiReply::fail(500, QStringLiteral("Journal indisponible"));
    TenantScope scope(ctx.db, *who);
    if (req.hasQuery(QStringLiteral("id"))) {
        const qint64 id = wire::integer(req.queryValue(QStringLiteral("id")));
        // The entry must match on src as well as on id. A request that leaves src out compares
        // with an empty text and ends in the 404 below.
        const QJsonArray found = scope.select(QStringLiteral("activity_journal"), QStringLiteral("id = ? AND src = ?"),
                                              {id, req.queryValue(QStringLiteral("src"))});
        if (found.isEmpty()) return replies::notFound(QStringLiteral("Entrée introuvable"));
        return ApiReply::ok(journalEntryJson(found.first().toObject()));
    }
    const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
    // 25 rows are the fallback and 100 the ceiling, which keeps one answer from reading the whole
    // journal.
    const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 25), 100);
    const JournalQuery q = journalQuery(req);
    const QString where = QStringLiteral("1 = 1") + q.where;
    // Counted with the filter's binds alone. The limit and offset go into a copy afterwards, since
    // this statement has no place for them.
    const qint64 total = scope.count(QStringLiteral("activity_journal"), where, q.binds);
    QVariantList binds = q.binds;
    // Page 3 of 25 rows skips (3 - 1) * 25 = 50 entries.
    binds << perPage << (page - 1) * perPage;
    QJsonArray logs;
    for (const QJsonValue& v : scope.select(QStringLiteral("activity_journal"), where, binds, journalColumns,
                                            QStringLiteral("ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?")))
        logs.append(journalEntryJson(v.toObject()));
    // has_more compares the rows covered so far with the total: page 2 of 25 against 51 entries
    // gives 50 < 51, so one more page follows.
    QJsonObject data{{"logs", logs},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total},
                                                {"has_more", page * perPage < total}}}};
    // Counters are sent unless the query says "0". They cover today for the whole enterprise and
    // ignore the list's filters.
    if (req.queryValue(QStringLiteral("stats")) != u"0") {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString day = QStringLiteral("substr(created_at, 1, 10) = ?");
        data.insert("stats", QJsonObject{
                                 {"today", scope.count(QStringLiteral("activity_journal"), day, {today})},
                                 {"activity_today", scope.count(QStringLiteral("activity_journal"), day + QStringLiteral(" AND src = 'activity'"), {today})},
                                 {"security_today", scope.count(QStringLiteral("activity_journal"), day + QStringLiteral(" AND src = 'security'"), {today})},
                                 {"failed_auth", scope.count(QStringLiteral("activity_journal"),
                                                             day + QStringLiteral(" AND src = 'security' AND success = 0"), {today})},
                             });
    }
    return ApiReply::ok(data);
}

ApiReply activityJournalPdf(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("activity.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    if (!journalReady(ctx)) return ApiReply::fail(500, QStringLiteral("Journal indisponible"));
    TenantScope scope(ctx.db, *who);
    const JournalQuery q = journalQuery(req);
    // The sheet opens with the enterprise's name, the title and an empty line; the entries follow,
    // one line each.
    QStringList lines{ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {who->enterpriseId}).toString(),
                      QStringLiteral("Journal d'activité"), QString()};
    QVariantList binds = q.binds;
    // The export stops at the 2000 newest matching entries. This bind must come after the
    // filter's, because LIMIT is the last question mark.
    binds << 2000;
    for (const QJsonValue& v : scope.select(QStringLiteral("activity_journal"), QStringLiteral("1 = 1") + q.where, binds, journalColumns,
                                            QStringLiteral("ORDER BY created_at DESC, id DESC LIMIT ?"))) {
        const QJsonObject e = v.toObject();
        // Trimming removes the joining space when one or both names are missing; if nothing is
        // left, the e-mail identifies the person.
        const QString name = (e.value("first_name").toString() + u' ' + e.value("last_name").toString()).trimmed();
        lines << QStringLiteral("%1  %2  %3  %4").arg(e.value("created_at").toString().replace(u'T', u' '), e.value("src").toString(),
                                                     e.value("act").toString(), name.isEmpty() ? e.value("email").toString() : name);
    }
    ApiReply reply;
    reply.contentType = "application/pdf";
    reply.body = reportTextPdf(lines);
    return reply;
}

} // namespace

// Returns the reply it was given, or for a deferred one a new deferred reply that records later
// and then yields the same answer.
ApiReply journalAfterWrite(BackendContext& ctx, const ApiRequest& request, const std::optional<Identity>& before, ApiReply reply) {
    if (reply.deferred) {
        // A sign-in answers once its password is checked: record it then.
        const auto first = reply.deferred;
        // The continuation runs after this call has returned, so the request is copied and the
        // first deferral is held by the closure. The context is kept only as a pointer and must
        // outlive the pending work.
        BackendContext* c = &ctx;
        ApiRequest copy = request;
        // The original work is reused unchanged. Its result goes through the original
        // continuation, and the reply comes back through this method, so a second deferral would
        // be waited for in the same way.
        return ApiReply::later(first->work, [c, copy, before, first](const QVariant& result) {
            return journalAfterWrite(*c, copy, before, first->then(result));
        });
    }
    try {
        journalRecord(ctx, request, before, reply);
    } catch (...) {
        // The journal never costs the user the answer.
    }
    return reply;
}

// Loads the sample entries of one enterprise and stops at the first insert that fails. A key
// absent from the data gives an empty list, which counts as success. The `when` callback turns an
// age in days into the stored time text.
bool loadDemoReports(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                     const std::function<QString(int daysAgo)>& when, QString* error) {
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("reports"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    for (const QJsonValue& v : area.value("journal").toArray()) {
        const QJsonObject e = v.toObject();
        QVariantMap row;
        for (auto it = e.begin(); it != e.end(); ++it) {
            // These two are instructions to the loader, not columns: one becomes created_at, the
            // other is looked up as an employee.
            if (it.key() == u"days_ago" || it.key() == u"employee") continue;
            // Nested objects are stored as compact JSON text, the form journalEntryJson turns back
            // into objects.
            row.insert(it.key(), it->isObject() ? QVariant(QString::fromUtf8(QJsonDocument(it->toObject()).toJson(QJsonDocument::Compact)))
                                                : it->toVariant());
        }
        // The entry's user is the demo employee of that e-mail.
        const QJsonArray who = scope.select(QStringLiteral("employees"), QStringLiteral("email = ?"), {e.value("employee").toString()},
                                            QStringLiteral("id, first_name, last_name, email"));
        // An unknown address is no error: the entry is then kept without the employee's id and
        // names.
        if (!who.isEmpty()) {
            const QJsonObject w = who.first().toObject();
            row.insert("employee_id", w.value("id").toInteger());
            row.insert("first_name", w.value("first_name").toString());
            row.insert("last_name", w.value("last_name").toString());
            row.insert("email", w.value("email").toString());
        }
        row.insert("created_at", when(e.value("days_ago").toInt()));
        if (scope.insert(QStringLiteral("activity_journal"), row) < 0) {
            if (error) *error = QStringLiteral("demo journal entry");
            return false;
        }
    }
    return true;
}

// Each statement is added only if the shared list lacks it, so registering twice adds nothing. The
// table comes before its index, which cannot be created without it.
void registerJournalRoutes(BackendContext& ctx) {
    for (const char* statement : {kJournalSchema, "CREATE INDEX IF NOT EXISTS idx_activity_journal ON activity_journal(enterprise_id, created_at)"}) {
        const QString sql = QString::fromUtf8(statement);
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
    ctx.route(QStringLiteral("activity-journal"), activityJournal);
    ctx.route(QStringLiteral("activity-journal-pdf"), activityJournalPdf);
}
