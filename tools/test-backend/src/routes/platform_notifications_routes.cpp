// The operators' own notifications (platform-notifications): what happened on
// the platform that a member of the team should hear of (a ticket opened or
// answered by a shop, an alert raised, a payment failed, a company signed up).
// Each operator has a copy of each, read on its own.

#include "platform_route_support.h"

#include "backend_context.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A null read_at is what marks a copy as unread; there is no separate flag to keep in step. IF NOT
// EXISTS leaves an existing table as it is, so a column added here does not reach a database
// already created.
const char* const kOperatorNotificationsSchema =
    R"(CREATE TABLE IF NOT EXISTS platform_notifications (
        id INTEGER PRIMARY KEY, platform_user_id INTEGER NOT NULL REFERENCES platform_users(id), type TEXT NOT NULL,
        title TEXT NOT NULL, message TEXT, data TEXT, created_at TEXT NOT NULL, read_at TEXT))";

// The short count, the list and mark_read take their figure from here, so they agree on what
// unread means.
qint64 operatorUnread(Database& db, qint64 operatorId) {
    return db.scalar("SELECT COUNT(*) FROM platform_notifications WHERE platform_user_id = ? AND read_at IS NULL", {operatorId})
        .toLongLong();
}

// Turns a stored row into what the client receives. The owner's id is dropped, and data, stored as
// JSON text, becomes an object again: null, unreadable text or a JSON array gives an empty object,
// so the client can read data without testing its type.
QJsonObject operatorNotificationJson(const QJsonObject& row) {
    QJsonObject n = row;
    n.remove("platform_user_id");
    const QJsonDocument data = QJsonDocument::fromJson(row.value("data").toString().toUtf8());
    n.insert("data", data.isObject() ? data.object() : QJsonObject{});
    n.insert("is_read", row.value("read_at").isNull() ? 0 : 1);
    return n;
}

ApiReply platformNotificationsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // This comes before any query because who->userId limits the reads and writes below to the
    // caller's own copies.
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        if (req.queryValue("unread_count") == u"1") return ApiReply::ok({{"unread", operatorUnread(ctx.db, who->userId)}});
        const PlatformPage page = platformPageOf(req);
        const QString status = req.queryValue("status");
        // The filter is one of three fixed texts, so joining it to the SQL carries nothing from
        // the request. An unknown status filters nothing.
        const QString filter = status == u"unread" ? QStringLiteral(" AND read_at IS NULL")
                               : status == u"read" ? QStringLiteral(" AND read_at IS NOT NULL")
                                                   : QString();
        // Counted with the same filter as the page, so that the page count fits the list; unread
        // in the reply ignores the filter.
        const qint64 total =
            ctx.db.scalar("SELECT COUNT(*) FROM platform_notifications WHERE platform_user_id = ?" + filter, {who->userId}).toLongLong();
        QJsonArray items;
        for (const QJsonValue& r : ctx.db.rows("SELECT * FROM platform_notifications WHERE platform_user_id = ?" + filter +
                                                   " ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?",
                                               {who->userId, page.perPage, page.offset()}))
            items.append(operatorNotificationJson(r.toObject()));
        // The page count is a division rounded up: 41 rows at 20 a page give (41 + 19) / 20 = 3.
        // An empty list gives 0, raised to 1 so that there is a first page to show.
        return ApiReply::ok({{"items", items},
                             {"unread", operatorUnread(ctx.db, who->userId)},
                             {"total", total},
                             {"page", page.page},
                             {"per_page", page.perPage},
                             {"total_pages", qMax<qint64>(1, (total + page.perPage - 1) / page.perPage)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject b = req.json();
    const QString action = wire::text(b.value("action"));
    if (action == u"mark_read") {
        const qint64 id = wire::integer(b.value("id"));
        // Both ids must match, so another operator's notification is answered like a missing one.
        // The UPDATE below goes by id alone and relies on this test.
        if (!ctx.db.row("SELECT id FROM platform_notifications WHERE id = ? AND platform_user_id = ?", {id, who->userId}))
            return replies::notFound(QStringLiteral("Notification introuvable"));
        // COALESCE keeps the first reading time when the same notification is marked again.
        ctx.db.run("UPDATE platform_notifications SET read_at = COALESCE(read_at, ?) WHERE id = ?", {platformNow(), id});
        return ApiReply::okWith({{"message", QStringLiteral("Notification lue")}, {"unread", operatorUnread(ctx.db, who->userId)}});
    }
    if (action == u"mark_all") {
        // Copies already read are left out, so they keep their own reading time.
        ctx.db.run("UPDATE platform_notifications SET read_at = ? WHERE platform_user_id = ? AND read_at IS NULL",
                   {platformNow(), who->userId});
        return ApiReply::okWith({{"message", QStringLiteral("Toutes les notifications sont lues")}, {"unread", 0}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

} // namespace

// Files one copy for each active operator and returns how many were stored. A failed insert is not
// counted and does not stop the others; with no active operator the result is 0.
int platformNotifyOperators(Database& db, const QString& type, const QString& title, const QString& message,
                            const QJsonObject& data) {
    // The payload and the time are prepared once, before the loop, so the copies of one event
    // carry the same data and date.
    const QString payload = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    const QString now = platformNow();
    int filed = 0;
    // An operator inactive at this moment gets no copy, and nothing here files one later. Titles
    // are cut at 200 characters and messages at 500.
    for (const QJsonValue& op : db.rows("SELECT id FROM platform_users WHERE is_active = 1 ORDER BY id"))
        if (db.insert("INSERT INTO platform_notifications (platform_user_id, type, title, message, data, created_at) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {op.toObject().value("id").toInteger(), type, title.left(200), message.left(500), payload, now}) > 0)
            ++filed;
    return filed;
}

void registerPlatformNotificationRoutes(BackendContext& ctx) {
    const QString schema = QString::fromLatin1(kOperatorNotificationsSchema);
    // The schema list outlives this call, so the test keeps a second registration from adding the
    // same statement twice.
    if (!Database::areaSchema().contains(schema)) Database::areaSchema().append(schema);
    ctx.route(QStringLiteral("platform-notifications"), platformNotificationsRoute);
}
