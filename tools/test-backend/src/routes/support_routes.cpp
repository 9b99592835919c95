// The enterprise's support tickets with the service's staff: the list with
// its counters (12 a page by default), one ticket with its conversation, the
// ticket writes (create, update, status, message) and the PDF exports.
// Everything goes through the caller's TenantScope: another enterprise's
// ticket answers 404. Reads and writes need "support.view".
#include "backend_context.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "platform_route_support.h"
#include "report_pdf.h"
#include "tenant_scope.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The platform's team hears of a shop's new ticket and of each of its replies.
void supportTellOperators(BackendContext& ctx, const Identity& who, qint64 ticketId, bool created, const QString& text) {
    // Runs on the caller's own enterprise id. The company name goes into the notification's title,
    // while the ticket id travels as text in route_params, so that the notification can lead to
    // the ticket.
    const QString company = ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {who.enterpriseId}).toString();
    platformNotifyOperators(ctx.db, created ? QStringLiteral("support_ticket_new") : QStringLiteral("support_ticket_reply"),
                            created ? QStringLiteral("Nouveau ticket : %1").arg(company) : QStringLiteral("Réponse au ticket : %1").arg(company),
                            text,
                            {{"route", "platform_support_ticket"},
                             {"route_params", QJsonObject{{"ticket_id", QString::number(ticketId)}}}});
}

// Run in this order: the tables must exist before their indexes, and IF NOT EXISTS lets the same
// statements run again on a database that has them. The unique index is per enterprise, so two
// enterprises can both hold the same ticket number, but one enterprise cannot hold it twice.
const char* const kSupportSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS support_tickets (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, employee_id INTEGER, ticket_number TEXT NOT NULL,
        subject TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'open', priority TEXT NOT NULL DEFAULT 'medium',
        created_at TEXT NOT NULL, updated_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS support_messages (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, ticket_id INTEGER NOT NULL, sender_type TEXT NOT NULL,
        employee_id INTEGER, message TEXT NOT NULL, created_at TEXT NOT NULL))",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS idx_support_tickets_number ON support_tickets(enterprise_id, ticket_number))",
    R"(CREATE INDEX IF NOT EXISTS idx_support_messages_ticket ON support_messages(ticket_id))",
};

// These words are stored as they stand. The same list decides which status filter the list accepts
// and which status a write may set; the counters in supportList repeat some of them inside SQL, so
// a renamed status must be changed there too.
const QStringList kSupportStatuses = {"open", "in_progress", "waiting", "resolved", "closed"};
// Used in three ways: an unknown priority is ignored as a list filter, replaced by "medium" on
// create, and refused on update.
const QStringList kSupportPriorities = {"low", "medium", "high", "urgent"};

// Fixed-width text with the largest unit first, so ORDER BY on the stored column sorts by time. It
// is exact to the second only, which is why the queries add the id to settle ties.
QString supportNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Makes a "contains" pattern in which the typed wildcards count as plain characters: "50%_a"
// becomes "%50\%\_a%". The backslash must be doubled first, or the ones added for % and _ would be
// doubled as well. It only works in a LIKE that says ESCAPE '\'.
QString supportLikePattern(const QString& text) {
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// "TCK-<year>-<0001>": one above the enterprise's highest number.
QString supportNextNumber(TenantScope& scope) {
    // The year is part of the searched prefix, so numbering starts again at 0001 with the first
    // ticket of a new year.
    const QString head = QStringLiteral("TCK-%1-").arg(QDate::currentDate().year());
    qint64 last = 0;
    // The highest number is sought as an integer, since in text order "10000" would come before
    // "9999". A tail that is not a number reads as 0 and so never raises the result.
    for (const QJsonValue& v : scope.select(QStringLiteral("support_tickets"), QStringLiteral("ticket_number LIKE ?"), {head + u'%'},
                                            QStringLiteral("ticket_number")))
        last = qMax(last, v.toObject().value("ticket_number").toString().mid(head.size()).toLongLong());
    // Four digits is a minimum width: 41 gives "0042", 9999 gives "10000". With no ticket this
    // year, last stays 0 and the result ends in "0001".
    return head + QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
}

// Shared by the list and the single ticket. It ends inside its WHERE clause, so callers can append
// " AND ..." conditions, and these must use the alias t. The LEFT JOIN keeps a ticket that has no
// employee; its employee_name is then an empty text, not NULL.
const char* const kSupportTicketSelect =
    "SELECT t.id, t.ticket_number, t.subject, t.status, t.priority, t.created_at, t.updated_at, "
    "TRIM(COALESCE(e.first_name, '') || ' ' || COALESCE(e.last_name, '')) AS employee_name, "
    "(SELECT COUNT(*) FROM support_messages m WHERE m.ticket_id = t.id AND m.enterprise_id = t.enterprise_id) AS messages_count "
    "FROM support_tickets t LEFT JOIN employees e ON e.id = t.employee_id AND e.enterprise_id = t.enterprise_id "
    "WHERE t.enterprise_id = {tenant}";

// Builds one condition text and its values side by side, then uses them twice: to count all
// matches and to read the asked page. The condition only ever receives fixed SQL; what the user
// typed goes through the binds, which must be added in the order of their question marks.
ApiReply supportList(TenantScope& scope, const ApiRequest& req) {
    // The lower limit also matters for total_pages below, which divides by this number.
    const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 12), 100);
    const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
    QString where;
    QVariantList binds;
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        where += QStringLiteral(" AND (t.subject LIKE ? ESCAPE '\\' OR t.ticket_number LIKE ? ESCAPE '\\')");
        // Bound twice, once for the subject and once for the ticket number.
        binds << supportLikePattern(q) << supportLikePattern(q);
    }
    const QString status = req.queryValue(QStringLiteral("status"));
    // A status outside the list, or none, leaves the filter out instead of answering with an
    // error, so the caller then gets tickets of every status.
    if (kSupportStatuses.contains(status)) {
        where += QStringLiteral(" AND t.status = ?");
        binds << status;
    }
    const QString priority = req.queryValue(QStringLiteral("priority"));
    if (kSupportPriorities.contains(priority)) {
        where += QStringLiteral(" AND t.priority = ?");
        binds << priority;
    }
    // Counted before paging, with the same filters as the page. The table needs the alias t here
    // because the filters name their columns through it.
    const qint64 total =
        scope.scalar(QStringLiteral("SELECT COUNT(*) FROM support_tickets t WHERE t.enterprise_id = {tenant}") + where, binds).toLongLong();
    QVariantList pageBinds = binds;
    // LIMIT and OFFSET are the last two question marks of the page query, in this order. Page 3
    // with 12 a page skips 24 tickets.
    pageBinds << perPage << (page - 1) * perPage;
    const QJsonArray tickets = scope.rows(QString::fromLatin1(kSupportTicketSelect) + where +
                                              QStringLiteral(" ORDER BY t.created_at DESC, t.id DESC LIMIT ? OFFSET ?"),
                                          pageBinds);
    // The counters ignore the search and the filters: they describe all tickets of the enterprise,
    // whereas the pagination total follows the filters.
    const auto countWhere = [&](const QString& condition) { return scope.count(QStringLiteral("support_tickets"), condition); };
    // The figures need not add up to the total: "waiting" and "closed" have no counter of their
    // own, and an urgent ticket is also counted under its status.
    const QJsonObject stats{{"total", scope.count(QStringLiteral("support_tickets"))},
                            {"open", countWhere(QStringLiteral("status = 'open'"))},
                            {"in_progress", countWhere(QStringLiteral("status = 'in_progress'"))},
                            {"resolved", countWhere(QStringLiteral("status = 'resolved'"))},
                            {"urgent", countWhere(QStringLiteral("priority = 'urgent' AND status NOT IN ('resolved', 'closed')"))}};
    // The page count rounds up: 25 tickets at 12 a page give (25 + 11) / 12 = 3. No ticket at all
    // gives 0, raised to 1 so that there is a first page to show.
    return ApiReply::okWith({{"stats", stats},
                             {"tickets", tickets},
                             {"pagination", QJsonObject{{"page", page},
                                                        {"per_page", perPage},
                                                        {"total", total},
                                                        {"total_pages", qMax<qint64>(1, (total + perPage - 1) / perPage)}}}});
}

// The conversation from oldest to newest; the id keeps messages of the same second in the order
// they were written. employee_name is NULL when no employee or no name is found, and sender_label
// is filled only for messages of the support side.
QJsonArray supportMessages(TenantScope& scope, qint64 ticketId) {
    return scope.rows(QStringLiteral(
                          "SELECT m.id, m.sender_type, m.message, m.created_at, "
                          "NULLIF(TRIM(COALESCE(e.first_name, '') || ' ' || COALESCE(e.last_name, '')), '') AS employee_name, "
                          "CASE WHEN m.sender_type = 'support' THEN 'Support Corvanta' ELSE NULL END AS sender_label "
                          "FROM support_messages m LEFT JOIN employees e ON e.id = m.employee_id AND e.enterprise_id = m.enterprise_id "
                          "WHERE m.enterprise_id = {tenant} AND m.ticket_id = ? ORDER BY m.created_at, m.id"),
                      {ticketId});
}

// One route for two answers: with an id in the query it gives that ticket and its messages,
// without one the filtered list.
ApiReply supportRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("support.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    if (req.hasQuery(QStringLiteral("id"))) {
        const qint64 id = wire::integer(req.queryValue(QStringLiteral("id")));
        // The tenant condition of the shared select stays in force beside the id, so a ticket of
        // another enterprise gives no row, just as a missing one does.
        const auto ticket = scope.row(QString::fromLatin1(kSupportTicketSelect) + QStringLiteral(" AND t.id = ?"), {id});
        if (!ticket) return replies::notFound(QStringLiteral("Ticket introuvable"));
        return ApiReply::okWith({{"ticket", *ticket}, {"messages", supportMessages(scope, id)}});
    }
    return supportList(scope, req);
}

// Every write arrives as a POST whose "action" chooses the branch. "create" comes first because it
// has no ticket yet; all the other actions pass the ownership check after it, so an unknown action
// on a ticket the enterprise lacks answers 404 rather than "unknown action".
ApiReply supportCrudRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("support.view"));
    if (!who) return failure;
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    TenantScope scope(ctx.db, *who);
    // Read once, so that a ticket and the message written with it carry the same time.
    const QString now = supportNow();
    if (action == u"create") {
        const QString subject = wire::text(body.value("subject")).trimmed();
        const QString message = wire::text(body.value("message")).trimmed();
        const QString priority = wire::text(body.value("priority"));
        if (subject.isEmpty()) return replies::invalid(QStringLiteral("Sujet requis"));
        if (message.isEmpty()) return replies::invalid(QStringLiteral("Message requis"));
        // The lengths are measured after trimming and in QString's UTF-16 units, so a character
        // outside the basic plane, such as many emoji, counts as two.
        if (subject.size() > 200 || message.size() > 5000) return replies::invalid(QStringLiteral("Texte trop long"));
        const qint64 id = scope.insert(QStringLiteral("support_tickets"),
                                       {{"employee_id", who->userId},
                                        {"ticket_number", supportNextNumber(scope)},
                                        {"subject", subject},
                                        {"status", "open"},
                                        {"priority", kSupportPriorities.contains(priority) ? priority : QStringLiteral("medium")},
                                        {"created_at", now},
                                        {"updated_at", now}});
        // The first message needs the new ticket's id, so a failed insert ends here, before any
        // message is stored or the operators are told.
        if (id <= 0) return ApiReply::fail(500, QStringLiteral("Erreur serveur"));
        scope.insert(QStringLiteral("support_messages"),
                     {{"ticket_id", id}, {"sender_type", "employee"}, {"employee_id", who->userId}, {"message", message}, {"created_at", now}});
        supportTellOperators(ctx, *who, id, true, subject);
        return ApiReply::ok({{"id", id}}, QStringLiteral("Ticket créé"));
    }
    const qint64 id = wire::integer(body.value("id"));
    // The updates and the message insert below rely on this check: support_messages has no foreign
    // key that would refuse a ticket_id of another enterprise.
    if (!scope.owns(QStringLiteral("support_tickets"), id)) return replies::notFound(QStringLiteral("Ticket introuvable"));
    if (action == u"update") {
        const QString subject = wire::text(body.value("subject")).trimmed();
        const QString priority = wire::text(body.value("priority"));
        if (subject.isEmpty()) return replies::invalid(QStringLiteral("Sujet requis"));
        if (subject.size() > 200) return replies::invalid(QStringLiteral("Texte trop long"));
        if (!kSupportPriorities.contains(priority)) return replies::invalid(QStringLiteral("Priorité invalide"));
        // Both fields are written together, so the caller must send the subject and the priority
        // even when only one of them changes.
        scope.update(QStringLiteral("support_tickets"), id, {{"subject", subject}, {"priority", priority}, {"updated_at", now}});
        return ApiReply::ok({{"id", id}}, QStringLiteral("Ticket mis à jour"));
    }
    if (action == u"status") {
        const QString status = wire::text(body.value("status"));
        if (!kSupportStatuses.contains(status)) return replies::invalid(QStringLiteral("Statut invalide"));
        // Any listed status may follow any other, so a closed ticket can be opened again. The
        // change adds no message to the conversation and does not notify the operators.
        scope.update(QStringLiteral("support_tickets"), id, {{"status", status}, {"updated_at", now}});
        return ApiReply::ok({{"id", id}, {"status", status}}, QStringLiteral("Statut mis à jour"));
    }
    if (action == u"message") {
        const QString message = wire::text(body.value("message")).trimmed();
        if (message.isEmpty()) return replies::invalid(QStringLiteral("Message requis"));
        if (message.size() > 5000) return replies::invalid(QStringLiteral("Texte trop long"));
        scope.insert(QStringLiteral("support_messages"),
                     {{"ticket_id", id}, {"sender_type", "employee"}, {"employee_id", who->userId}, {"message", message}, {"created_at", now}});
        // A reply leaves the status as it is and only moves updated_at. The list sorts by
        // created_at, so the ticket keeps its place there.
        scope.update(QStringLiteral("support_tickets"), id, {{"updated_at", now}});
        // The notification carries at most the first 200 characters; the whole message is in the
        // conversation.
        supportTellOperators(ctx, *who, id, false, message.left(200));
        return ApiReply::ok({{"id", id}}, QStringLiteral("Message envoyé"));
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Collects plain lines of text for the asked type, then has reportTextPdf turn them into the
// document. An unknown type is refused before any PDF is made.
ApiReply supportReportRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("support.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const QString type = req.queryValue(QStringLiteral("type"));
    QStringList lines;
    if (type == u"messages") {
        lines << QStringLiteral("Messages du support") << QString();
        // Sorted by ticket first and by time within it, so each conversation stays together.
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT t.ticket_number, m.sender_type, m.message, m.created_at "
                                                             "FROM support_messages m JOIN support_tickets t ON t.id = m.ticket_id "
                                                             "AND t.enterprise_id = m.enterprise_id WHERE m.enterprise_id = {tenant} "
                                                             "ORDER BY t.id, m.created_at, m.id"))) {
            const QJsonObject m = v.toObject();
            // Passing all the values to one arg() call fills the places in a single pass, so a
            // "%2" inside a value is not taken for a place to fill.
            lines << QStringLiteral("%1  %2  %3").arg(m.value("ticket_number").toString(), m.value("created_at").toString(),
                                                      m.value("sender_type").toString());
            lines << QStringLiteral("    ") + m.value("message").toString().left(110);
        }
    } else if (type == u"tickets") {
        lines << QStringLiteral("Tickets du support") << QString();
        for (const QJsonValue& v : scope.select(QStringLiteral("support_tickets"), {}, {},
                                                QStringLiteral("ticket_number, subject, status, priority, created_at"),
                                                QStringLiteral("ORDER BY created_at DESC, id DESC"))) {
            const QJsonObject t = v.toObject();
            lines << QStringLiteral("%1  %2  %3/%4  %5")
                         .arg(t.value("ticket_number").toString(), t.value("created_at").toString(), t.value("status").toString(),
                              t.value("priority").toString(), t.value("subject").toString().left(70));
        }
    } else {
        return replies::invalid(QStringLiteral("Type de rapport inconnu"));
    }
    // Filled by hand because the body is the PDF itself, not a JSON answer.
    ApiReply reply;
    reply.contentType = "application/pdf";
    reply.body = reportTextPdf(lines);
    return reply;
}

} // namespace

void registerSupportRoutes(BackendContext& ctx) {
    for (const char* statement : kSupportSchema) {
        const QString sql = QString::fromUtf8(statement);
        // The schema list is shared by the whole process, so registering the routes for a second
        // context must not add the same statements again.
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
    ctx.route(QStringLiteral("support"), supportRoute);
    ctx.route(QStringLiteral("support-crud"), supportCrudRoute);
    ctx.route(QStringLiteral("support-report"), supportReportRoute);
}

// ------------------------------------------------------------------- demo data

bool loadDemoSupport(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                     const std::function<QString(int daysAgo)>& when, QString* error) {
    // An enterprise without a section in the demo data gives an empty object: the loop below then
    // has nothing to do and the load succeeds.
    const QJsonObject area =
        QJsonDocument::fromJson(QByteArray(demoDataFile("security"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // Finds the author by email within the enterprise. An empty or unknown email gives an empty
    // QVariant, so the ticket is stored without an employee.
    const auto employeeId = [&](const QJsonValue& email) -> QVariant {
        if (email.toString().isEmpty()) return QVariant();
        const QJsonArray found = scope.select(QStringLiteral("employees"), QStringLiteral("email = ?"), {email.toString()}, QStringLiteral("id"));
        return found.isEmpty() ? QVariant() : QVariant(found.first().toObject().value("id").toInteger());
    };
    const auto at = [&](int ago, int hours) {
        return QDateTime::fromString(when(ago), Qt::ISODate).addSecs(3600 * hours).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    // Numbers follow the order of the demo data, from 0001 up, so the enterprise should have no
    // ticket of this year yet: the unique index refuses a repeated number. supportNextNumber later
    // continues after the highest.
    int n = 0;
    for (const QJsonValue& v : area.value("tickets").toArray()) {
        const QJsonObject t = v.toObject();
        const int ago = t.value("days_ago").toInt();
        const QVariant author = employeeId(t.value("employee"));
        const qint64 id = scope.insert(QStringLiteral("support_tickets"),
                                       {{"employee_id", author},
                                        {"ticket_number", QStringLiteral("TCK-%1-%2").arg(QDate::currentDate().year()).arg(++n, 4, 10, QLatin1Char('0'))},
                                        {"subject", t.value("subject").toString()},
                                        {"status", t.value("status").toString("open")},
                                        {"priority", t.value("priority").toString("medium")},
                                        {"created_at", at(ago, 0)},
                                        {"updated_at", at(ago, 0)}});
        if (id <= 0) {
            if (error) *error = QStringLiteral("demo support: ") + t.value("subject").toString();
            return false;
        }
        // Messages are set one hour apart, the first at the ticket's own time, so that sorting by
        // created_at gives back the order of the demo data.
        int step = 0;
        for (const QJsonValue& mv : t.value("messages").toArray()) {
            const QJsonObject m = mv.toObject();
            // A message without a sender counts as the employee's and gets the ticket's author;
            // one from any other sender is stored without an employee.
            const QString sender = m.value("sender").toString("employee");
            scope.insert(QStringLiteral("support_messages"),
                         {{"ticket_id", id},
                          {"sender_type", sender},
                          {"employee_id", sender == u"employee" ? author : QVariant()},
                          {"message", m.value("text").toString()},
                          {"created_at", at(ago, step++)}});
        }
    }
    return true;
}
