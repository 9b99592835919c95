// Staff tools: time entries (clock in and out, one open entry per
// employee), leave requests (asked by any employee, reviewed by those who
// manage employees, each once), sales commissions (paid once) and marketing
// campaigns to the customers (a draft is sent once). Reached through the
// caller's TenantScope.
#include "backend_context.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Statement order counts here: the index comes after the table it covers. The status defaults
// carry rules too. The leave, commission and campaign updates below act on 'pending' or 'draft'
// rows, and the create actions leave status out, so changing a default would block those later
// steps.
const char* const kHrSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS time_entries (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        employee_id INTEGER NOT NULL REFERENCES employees(id), shop_id INTEGER REFERENCES shops(id),
        clock_in TEXT NOT NULL, clock_out TEXT, break_minutes INTEGER NOT NULL DEFAULT 0,
        worked_minutes INTEGER NOT NULL DEFAULT 0, status TEXT NOT NULL DEFAULT 'open'))",
    R"(CREATE TABLE IF NOT EXISTS leave_requests (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        employee_id INTEGER NOT NULL REFERENCES employees(id), type TEXT NOT NULL DEFAULT 'vacation',
        start_date TEXT NOT NULL, end_date TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'pending',
        reviewed_by INTEGER, reviewed_at TEXT, created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS commissions (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
        employee_id INTEGER NOT NULL REFERENCES employees(id), sale_id INTEGER REFERENCES sales(id),
        amount REAL NOT NULL DEFAULT 0, status TEXT NOT NULL DEFAULT 'pending', created_at TEXT NOT NULL, paid_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS marketing_campaigns (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), name TEXT NOT NULL,
        type TEXT NOT NULL DEFAULT 'email', subject TEXT, content TEXT NOT NULL DEFAULT '',
        status TEXT NOT NULL DEFAULT 'draft', recipients_count INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL,
        sent_at TEXT))",
    R"(CREATE INDEX IF NOT EXISTS idx_time_entries_employee ON time_entries(enterprise_id, employee_id))",
};

// Whole minutes from one ISO timestamp to the next, with leftover seconds dropped: 09:00:00 to
// 17:30:59 gives 510. Text that does not parse gives 0, and so does an end before the start, so
// the result is never negative.
int hrMinutesBetween(const QString& from, const QString& to) {
    const QDateTime a = QDateTime::fromString(from, Qt::ISODate), b = QDateTime::fromString(to, Qt::ISODate);
    return a.isValid() && b.isValid() ? int(qMax<qint64>(0, a.secsTo(b) / 60)) : 0;
}

// Works on the caller's own entries: the employee id comes from the session and is not read from
// the request. An entry counts as open while clock_out is NULL; the queries test that column, not
// status.
ApiReply timeEntriesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        // The shop's tenant test sits in the ON clause, so an entry with no shop, or with one that
        // does not match, stays in the list with a null shop_name. In the WHERE clause it would
        // drop the row.
        const QJsonArray items = scope.rows(QStringLiteral("SELECT t.id, t.clock_in, t.clock_out, t.break_minutes, t.worked_minutes AS total_minutes, "
                                                           "t.status, s.name AS shop_name FROM time_entries t LEFT JOIN shops s ON s.id = t.shop_id "
                                                           "AND s.enterprise_id = {tenant} WHERE t.enterprise_id = {tenant} AND t.employee_id = ? "
                                                           "ORDER BY t.clock_in DESC LIMIT 50"),
                                            {who->userId});
        // Looked up apart from the list, which stops at 50 rows and also holds closed entries.
        const auto open = scope.row(QStringLiteral("SELECT id, clock_in, shop_id FROM time_entries WHERE enterprise_id = {tenant} AND employee_id = ? "
                                                   "AND clock_out IS NULL ORDER BY id DESC LIMIT 1"),
                                    {who->userId});
        // With nothing open, open_entry is sent as an explicit null. The total counts all of the
        // caller's entries, so it can exceed the number of items.
        return ApiReply::ok({{"items", items}, {"open_entry", open ? QJsonValue(*open) : QJsonValue(QJsonValue::Null)},
                             {"total", scope.count(QStringLiteral("time_entries"), QStringLiteral("employee_id = ?"), {who->userId})}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QString action = req.json().value("action").toString();
    // Read once per request, so the clock_out that is stored and the minutes worked out from it
    // rest on the same instant.
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    if (action == u"clock_in") {
        // An open entry refuses another clock-in with 409. This keeps to one open entry per
        // employee, which clock_out and open_entry count on when they take a single row.
        if (scope.count(QStringLiteral("time_entries"), QStringLiteral("employee_id = ? AND clock_out IS NULL"), {who->userId}) > 0)
            return ApiReply::fail(409, QStringLiteral("Un pointage est déjà en cours"));
        // A result of 0 or below means no shop to record; it is stored as NULL, which the column
        // and the LEFT JOIN of the listing both accept.
        const qint64 shop = pos::firstAssignedShop(ctx, *who);
        const qint64 id = scope.insert(QStringLiteral("time_entries"), {{"employee_id", who->userId}, {"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                                                        {"clock_in", now}, {"status", "open"}});
        return ApiReply::okWith({{"message", "Entrée enregistrée"}, {"data", QJsonObject{{"id", id}}}});
    }
    if (action == u"clock_out") {
        // The start time is needed to work out the minutes, so the entry is read first and closed
        // by its id afterwards.
        const auto open = scope.row(QStringLiteral("SELECT id, clock_in FROM time_entries WHERE enterprise_id = {tenant} AND employee_id = ? "
                                                   "AND clock_out IS NULL ORDER BY id DESC LIMIT 1"),
                                    {who->userId});
        if (!open) return ApiReply::fail(409, QStringLiteral("Aucun pointage en cours"));
        // A missing or non-numeric break counts as 0. A negative one is raised to 0 as well, since
        // subtracting it would add working time.
        const qint64 breaks = qMax<qint64>(0, req.json().value("break_minutes").toInteger());
        // From 09:00 to 17:30 with a 30 minute break: 510 - 30 = 480. A break longer than the
        // span, such as 30 minutes in a span of 20, gives 0 instead of -10.
        const int worked = qMax<int>(0, hrMinutesBetween(open->value("clock_in").toString(), now) - int(breaks));
        // Conditional on the entry still being open: a second clock-out changes nothing.
        if (scope.change(QStringLiteral("UPDATE time_entries SET clock_out = ?, break_minutes = ?, worked_minutes = ?, status = 'closed' "
                                        "WHERE id = ? AND enterprise_id = {tenant} AND clock_out IS NULL"),
                         {now, breaks, worked, open->value("id").toInteger()}) != 1)
            return ApiReply::fail(409, QStringLiteral("Aucun pointage en cours"));
        return ApiReply::okWith({{"message", QStringLiteral("Sortie enregistrée (%1 min)").arg(worked)}});
    }
    // A body without an action also ends here, because the missing field reads as an empty string.
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Listing and creating are open to any employee; approving and rejecting need employees.manage. A
// request starts as 'pending' and leaves that state once, for 'approved' or 'rejected', with no
// way back through this route.
ApiReply leaveRequestsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    // Used three times: to widen the list, to tell the client whether to offer the review, and to
    // guard the review itself.
    const bool manage = who->can(QStringLiteral("employees.manage"));
    if (req.method == "GET") {
        // The text stops inside the WHERE clause so that a further condition can be appended
        // before the ORDER BY. The join on employees is an inner one: a request whose employee is
        // not in this enterprise is left out.
        QString sql = QStringLiteral("SELECT l.id, l.type, l.start_date, l.end_date, l.status, l.created_at, l.employee_id, "
                                     "(e.first_name || ' ' || e.last_name) AS employee_name FROM leave_requests l "
                                     "JOIN employees e ON e.id = l.employee_id AND e.enterprise_id = {tenant} WHERE l.enterprise_id = {tenant}");
        // Must match the placeholders in the SQL: empty for a manager, one value once the employee
        // filter is added.
        QVariantList binds;
        // Those who do not review see only their own requests.
        if (!manage) {
            sql += QStringLiteral(" AND l.employee_id = ?");
            binds << who->userId;
        }
        return ApiReply::ok({{"items", scope.rows(sql + QStringLiteral(" ORDER BY l.start_date DESC, l.id DESC LIMIT 200"), binds)}, {"can_manage", manage}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject& b = req.json();
    const QString action = b.value("action").toString();
    if (action == u"create") {
        // Parsed into real dates, then written back from them below, so the table gets one uniform
        // form that sorts as text. A day that does not exist, such as 2023-02-30, is invalid and
        // refused.
        const QDate start = QDate::fromString(b.value("start_date").toString().trimmed(), Qt::ISODate);
        const QDate end = QDate::fromString(b.value("end_date").toString().trimmed(), Qt::ISODate);
        if (!start.isValid() || !end.isValid()) return replies::invalid(QStringLiteral("Dates invalides (AAAA-MM-JJ)"));
        // Equal dates pass, which is how a single day is requested.
        if (end < start) return replies::invalid(QStringLiteral("La date de fin précède la date de début"));
        // The default covers a type that is absent or not a string. A string outside the four
        // known types is refused, not replaced.
        const QString type = b.value("type").toString(QStringLiteral("vacation"));
        if (type != u"vacation" && type != u"sick" && type != u"unpaid" && type != u"other") return replies::invalid(QStringLiteral("Type de congé inconnu"));
        // The request is filed under the caller, whatever the body says. Status is left to the
        // column default 'pending', the one state the review below accepts.
        const qint64 id = scope.insert(QStringLiteral("leave_requests"), {{"employee_id", who->userId}, {"type", type},
                                                                          {"start_date", start.toString(Qt::ISODate)},
                                                                          {"end_date", end.toString(Qt::ISODate)}, {"created_at", pos::nowText()}});
        return ApiReply::okWith({{"message", "Demande envoyée"}, {"data", QJsonObject{{"id", id}}}});
    }
    if (action == u"approve" || action == u"reject") {
        // Checked before the id is looked up, so a caller without the permission gets the same
        // answer whether or not the request exists.
        if (!manage) return replies::forbidden();
        const qint64 id = b.value("id").toInteger();
        // Separates the two failures: an unknown id gives 404 here, while the update below
        // changing no row then means 409. Its row count alone could not tell them apart.
        if (!scope.owns(QStringLiteral("leave_requests"), id)) return replies::notFound(QStringLiteral("Demande introuvable"));
        // The status test and the write are one statement, so of two reviews of the same request
        // the first wins and the second changes no row. The reviewer and time on record are
        // therefore not overwritten.
        if (scope.change(QStringLiteral("UPDATE leave_requests SET status = ?, reviewed_by = ?, reviewed_at = ? WHERE id = ? "
                                        "AND enterprise_id = {tenant} AND status = 'pending'"),
                         {action == u"approve" ? QStringLiteral("approved") : QStringLiteral("rejected"), who->userId, pos::nowText(), id}) != 1)
            return ApiReply::fail(409, QStringLiteral("Cette demande a déjà été traitée"));
        return ApiReply::okWith({{"message", action == u"approve" ? "Demande approuvée" : "Demande refusée"}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Reading needs employees.view, and paying needs employees.manage on top. POST takes no action
// field: its one operation is to pay the commission whose id is given.
ApiReply commissionsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("employees.view"));
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET") {
        // The sale is optional, hence its LEFT JOIN: a commission without one is still listed,
        // with a null sale_number. The employee must match within the enterprise.
        const QJsonArray items = scope.rows(QStringLiteral("SELECT c.id, c.amount, c.status, c.created_at, c.paid_at, c.employee_id, "
                                                           "(e.first_name || ' ' || e.last_name) AS employee_name, s.number AS sale_number FROM commissions c "
                                                           "JOIN employees e ON e.id = c.employee_id AND e.enterprise_id = {tenant} "
                                                           "LEFT JOIN sales s ON s.id = c.sale_id AND s.enterprise_id = {tenant} "
                                                           "WHERE c.enterprise_id = {tenant} ORDER BY c.created_at DESC, c.id DESC LIMIT 200"));
        // The fragment is glued straight after the tenant condition, so it must start with " AND"
        // and must stay fixed text from this function, never request input. COALESCE turns the
        // NULL that SUM gives for no rows into 0.
        const auto sum = [&](const QString& where) {
            return pos::money(scope.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM commissions WHERE enterprise_id = {tenant}") + where).toDouble());
        };
        // The sums are taken over the table, not over the items, so they still cover commissions
        // beyond the 200 listed.
        return ApiReply::ok({{"items", items},
                             {"stats", QJsonObject{{"total", sum({})}, {"pending", sum(QStringLiteral(" AND status = 'pending'"))},
                                                   {"paid", sum(QStringLiteral(" AND status = 'paid'"))}}},
                             {"currency_symbol", pos::currencySymbol(ctx, scope.enterpriseId())}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!who->can(QStringLiteral("employees.manage"))) return replies::forbidden();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const qint64 id = req.json().value("id").toInteger();
    if (!scope.owns(QStringLiteral("commissions"), id)) return replies::notFound(QStringLiteral("Commission introuvable"));
    // Paid once: a second press finds it paid already.
    if (scope.change(QStringLiteral("UPDATE commissions SET status = 'paid', paid_at = ? WHERE id = ? AND enterprise_id = {tenant} AND status = 'pending'"),
                     {pos::nowText(), id}) != 1)
        return ApiReply::fail(409, QStringLiteral("Commission déjà payée"));
    return ApiReply::okWith({{"message", "Commission payée"}});
}

// Reading needs customers.view, writing customers.manage. A campaign is created as a draft, and
// sending moves it to 'sent' and fixes its recipient count.
ApiReply campaignsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("customers.view"));
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    if (req.method == "GET")
        return ApiReply::ok({{"items", scope.select(QStringLiteral("marketing_campaigns"), {}, {},
                                                    QStringLiteral("id, name, type, subject, content, status, recipients_count, created_at, sent_at"),
                                                    QStringLiteral("ORDER BY id DESC LIMIT 200"))}});
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!who->can(QStringLiteral("customers.manage"))) return replies::forbidden();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject& b = req.json();
    const QString action = b.value("action").toString();
    if (action == u"create") {
        // Trimmed before the test, so a name or message made of spaces alone is refused as empty.
        const QString name = b.value("name").toString().trimmed(), content = b.value("content").toString().trimmed();
        // No default here, unlike the leave type: a missing type fails the check below.
        const QString type = b.value("type").toString();
        if (name.isEmpty() || content.isEmpty()) return replies::invalid(QStringLiteral("Le nom et le message sont obligatoires"));
        if (type != u"email" && type != u"sms") return replies::invalid(QStringLiteral("Type de campagne inconnu"));
        // The size is that of the trimmed text in UTF-16 units, so many emoji count as two. 480
        // passes and 481 is refused, whereas the other limits below cut the text without an error.
        if (type == u"sms" && content.size() > 480) return replies::invalid(QStringLiteral("Message SMS trop long"));
        // Status is not set, so the column default 'draft' applies; the send action depends on it.
        const qint64 id = scope.insert(QStringLiteral("marketing_campaigns"), {{"name", name.left(150)}, {"type", type},
                                                                               {"subject", b.value("subject").toString().trimmed().left(200)},
                                                                               {"content", content.left(5000)}, {"created_at", pos::nowText()}});
        return ApiReply::okWith({{"message", "Campagne créée"}, {"data", QJsonObject{{"id", id}}}});
    }
    if (action == u"send") {
        const qint64 id = b.value("id").toInteger();
        // Gives both the 404 for an unknown id and the type that decides which contact field is
        // counted.
        const auto campaign = scope.find(QStringLiteral("marketing_campaigns"), id, QStringLiteral("id, type"));
        if (!campaign) return replies::notFound(QStringLiteral("Campagne introuvable"));
        // Counts the customers who have the contact the type needs: a phone for sms, an email
        // otherwise. NULL and '' both mean none. With 10 customers of whom 4 have an email, an
        // email campaign records 4.
        const qint64 recipients = scope.count(QStringLiteral("customers"), campaign->value("type").toString() == u"sms"
                                                                                 ? QStringLiteral("phone IS NOT NULL AND phone <> ''")
                                                                                 : QStringLiteral("email IS NOT NULL AND email <> ''"));
        // The draft test inside the update makes a second send change no row and keeps the first
        // sent_at and count. A count of 0 does not prevent sending.
        if (scope.change(QStringLiteral("UPDATE marketing_campaigns SET status = 'sent', sent_at = ?, recipients_count = ? WHERE id = ? "
                                        "AND enterprise_id = {tenant} AND status = 'draft'"),
                         {pos::nowText(), recipients, id}) != 1)
            return ApiReply::fail(409, QStringLiteral("Seul un brouillon peut être envoyé"));
        // The test backend delivers nothing; it says so on its console.
        qInfo().noquote() << "[mail] Campaign" << id << "sent to" << recipients << "customers";
        return ApiReply::okWith({{"message", QStringLiteral("Campagne envoyée à %1 clients").arg(recipients)}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

} // namespace

// Fills the four tables for one enterprise. Its employees and sales must be loaded beforehand, as
// they are looked up here. Rows are inserted without checking for earlier ones, so a second call
// would add them again. The error pointer is written to without a null test, so the caller must
// supply one.
bool loadDemoHr(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error) {
    // A missing key at any level yields an empty object, so an enterprise without HR data simply
    // gives the loops nothing to insert.
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("org"))).object().value(enterpriseKey).toObject().value("hr").toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // The demo data names people by email, since ids are not known when it is written. Gives 0
    // when no employee of this enterprise has that address.
    const auto employee = [&](const QJsonValue& email) -> qint64 {
        const QJsonArray found = scope.select(QStringLiteral("employees"), QStringLiteral("email = ?"), {email.toString()}, QStringLiteral("id"));
        return found.isEmpty() ? 0 : found.first().toObject().value("id").toInteger();
    };
    // Counts back from today, so the demo entries stay recent whenever they are loaded. The format
    // is the one clock_in uses, which lets both kinds of entry sort and subtract alike.
    const auto at = [](int daysAgo, int hour, int minute) {
        QDateTime t = QDateTime::currentDateTime().addDays(-daysAgo);
        t.setTime(QTime(hour, minute));
        return t.toString(Qt::ISODate);
    };
    for (const QJsonValue& v : area.value("time_entries").toArray()) {
        const QJsonObject o = v.toObject();
        // Entries start on the hour and end at half past. With the defaults that is 09:00 to
        // 17:30, or 510 minutes, stored as 480 once the fixed break of 30 is taken off.
        const QString in = at(o.value("days_ago").toInt(), o.value("in").toInt(9), 0), out = at(o.value("days_ago").toInt(), o.value("out").toInt(17), 30);
        if (scope.insert(QStringLiteral("time_entries"), {{"employee_id", employee(o.value("employee"))}, {"clock_in", in}, {"clock_out", out},
                                                          {"break_minutes", 30}, {"worked_minutes", hrMinutesBetween(in, out) - 30}, {"status", "closed"}}) < 0) {
            *error = QStringLiteral("demo time entry");
            return false;
        }
    }
    for (const QJsonValue& v : area.value("leave_requests").toArray()) {
        const QJsonObject o = v.toObject();
        // Relative to today: a positive in_days lies ahead, a negative one in the past.
        const QDate start = QDate::currentDate().addDays(o.value("in_days").toInt());
        scope.insert(QStringLiteral("leave_requests"), {{"employee_id", employee(o.value("employee"))}, {"type", o.value("type").toString("vacation")},
                                                        {"start_date", start.toString(Qt::ISODate)},
                                                        {"end_date", start.addDays(o.value("days").toInt(1)).toString(Qt::ISODate)},
                                                        {"status", o.value("status").toString("pending")}, {"created_at", pos::nowText()}});
    }
    // A commission on some of the demo sales of each seller.
    const QJsonArray sales = scope.select(QStringLiteral("sales"), QStringLiteral("employee_id IS NOT NULL AND status = 'completed'"), {},
                                          QStringLiteral("id, employee_id, total, created_at"), QStringLiteral("ORDER BY id LIMIT 12"));
    // Position in the list, used to mix the states: 0, 3, 6 and 9 become paid and the others
    // pending, so 12 sales give 4 paid and 8 pending.
    int n = 0;
    for (const QJsonValue& v : sales) {
        const QJsonObject s = v.toObject();
        // Two percent of the sale: a total of 150 gives 3. The date is copied from the sale, so
        // the commissions spread over time as the sales do.
        scope.insert(QStringLiteral("commissions"), {{"employee_id", s.value("employee_id").toInteger()}, {"sale_id", s.value("id").toInteger()},
                                                     {"amount", pos::money(s.value("total").toDouble() * 0.02)},
                                                     {"status", n++ % 3 == 0 ? "paid" : "pending"}, {"created_at", s.value("created_at").toString()}});
    }
    for (const QJsonValue& v : area.value("campaigns").toArray()) {
        const QJsonObject o = v.toObject();
        // The recipient count comes from the demo data and is not worked out from the customers,
        // unlike in the send action. Without a status the campaign is a draft and can still be
        // sent.
        scope.insert(QStringLiteral("marketing_campaigns"), {{"name", o.value("name").toString()}, {"type", o.value("type").toString()},
                                                             {"subject", o.value("subject").toString()}, {"content", o.value("content").toString()},
                                                             {"status", o.value("status").toString("draft")},
                                                             {"recipients_count", o.value("recipients").toInt()}, {"created_at", pos::nowText()}});
    }
    return true;
}

// Adds the tables to the shared schema list and binds the four paths to their handlers.
void registerHrRoutes(BackendContext& ctx) {
    // The list is static and outlives one context, so the test keeps a repeated registration from
    // adding the same statements twice. It compares the whole text, and appending in array order
    // keeps the index behind its table.
    for (const char* sql : kHrSchema)
        if (!Database::areaSchema().contains(QString::fromUtf8(sql))) Database::areaSchema().append(QString::fromUtf8(sql));
    ctx.route(QStringLiteral("time-entries"), timeEntriesRoute);
    ctx.route(QStringLiteral("leave-requests"), leaveRequestsRoute);
    ctx.route(QStringLiteral("commissions"), commissionsRoute);
    ctx.route(QStringLiteral("marketing-campaigns"), campaignsRoute);
}
