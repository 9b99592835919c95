// The console's communication desk: system announcements (a live one files a
// notification for every employee of the targeted tenants), e-mail campaigns
// rendered from templates in three languages (each e-mail is printed on the
// console, nothing leaves the machine) and push campaigns, recorded and
// counted from the devices table. Operator sessions only.

#include "backend_context.h"
#include "database.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "platform_route_support.h"
#include "scheduler.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace {

// Each statement carries IF NOT EXISTS, so the list can be run again over a database that already
// has the tables. Columns such as plan_ids, recipients and failed_emails hold a JSON array as
// text, written by commJson and read back by commArray. In platform_announcements a null
// published_at means that the announcement has not yet been filed with the tenants.
const QStringList& commSchema() {
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_push_devices (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER REFERENCES enterprises(id), employee_id INTEGER REFERENCES employees(id),
            platform_user_id INTEGER REFERENCES platform_users(id), platform TEXT NOT NULL DEFAULT 'android'))",
        R"(CREATE TABLE IF NOT EXISTS platform_announcements (
            id INTEGER PRIMARY KEY, title TEXT NOT NULL, message TEXT NOT NULL, type TEXT NOT NULL, target TEXT NOT NULL,
            plan_ids TEXT NOT NULL DEFAULT '[]', starts_at TEXT, ends_at TEXT, is_active INTEGER NOT NULL DEFAULT 1,
            author_name TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, published_at TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_email_campaigns (
            id INTEGER PRIMARY KEY, subject TEXT NOT NULL, template_key TEXT NOT NULL, locale TEXT NOT NULL,
            custom_note TEXT NOT NULL DEFAULT '', body_text TEXT NOT NULL, body_html TEXT NOT NULL,
            recipients TEXT NOT NULL, failed_emails TEXT NOT NULL DEFAULT '[]', recipients_count INTEGER NOT NULL,
            sent_count INTEGER NOT NULL, failed_count INTEGER NOT NULL, status TEXT NOT NULL, author_name TEXT,
            created_at TEXT NOT NULL, sent_at TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_push_campaigns (
            id INTEGER PRIMARY KEY, title TEXT NOT NULL, message TEXT NOT NULL, template_key TEXT, custom_note TEXT NOT NULL DEFAULT '',
            audience TEXT NOT NULL, notification_type TEXT NOT NULL, locale TEXT NOT NULL, enterprise_ids TEXT NOT NULL DEFAULT '[]',
            plan_ids TEXT NOT NULL DEFAULT '[]', push_sent INTEGER NOT NULL, push_failed INTEGER NOT NULL DEFAULT 0,
            in_app_created INTEGER NOT NULL DEFAULT 0, enterprises_count INTEGER NOT NULL DEFAULT 0,
            recipients TEXT NOT NULL DEFAULT '[]', status TEXT NOT NULL, author_name TEXT, created_at TEXT NOT NULL, sent_at TEXT))",
    };
    return s;
}

// The data file is parsed once, at the first call, and kept for the life of the process, so the
// returned reference stays valid. A text that is not a JSON object gives an empty object: the
// template lists are then empty and the demo loader finds nothing to insert.
const QJsonObject& commData() {
    static const QJsonObject d = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_communication"))).object();
    return d;
}

// The fixed-width form, largest unit first, makes text order the same as time order.
// commAnnouncementStatus and the query in publishDueAnnouncements compare these texts directly, so
// a time stored in another form would break both.
QString commNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Takes fractions and negative values: 0.5 adds 43200 seconds, and -25 goes back 2160000 seconds.
QString commDaysFromNow(double days) {
    return QDateTime::currentDateTime().addSecs(qint64(days * 86400)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
// A text bound to a NOT NULL column: a null text goes in as "".
QString commNN(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }
// Compact text for the columns that store a list; commArray is the way back.
QString commJson(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }
// A text that is empty, unreadable or not an array comes back as an empty array, so a damaged
// column shows as an empty list instead of failing the request.
QJsonArray commArray(const QJsonValue& stored) { return QJsonDocument::fromJson(stored.toString().toUtf8()).array(); }

// The name is copied into the announcement or campaign when it is created. Renaming the operator
// later leaves the older rows as they were.
QString commAuthor(BackendContext& ctx, const Identity& who) {
    return ctx.db.scalar("SELECT name FROM platform_users WHERE id = ?", {who.userId}).toString();
}

struct CommPage {
    // Pages count from 1; commPageOf replaces both defaults with what the request asks for.
    int page = 1, perPage = 20;
};
// A missing or unreadable number parses as 0, which puts the page at 1 and the page size at 20. A
// size above maxPerPage is brought down to it, so per_page=500 gives 100 unless the caller allows
// more.
CommPage commPageOf(const ApiRequest& req, int maxPerPage = 100) {
    CommPage p;
    p.page = int(wire::bounded(1, req.queryValue("page").toLongLong(), 100000));
    const qint64 per = req.queryValue("per_page").toLongLong();
    p.perPage = int(wire::bounded(1, per > 0 ? per : 20, maxPerPage));
    return p;
}
// One page of rows held in memory, with its pagination.
QJsonObject commPaged(const QList<QJsonObject>& rows, const CommPage& p, QJsonArray* items) {
    const qint64 total = rows.size();
    // The first index is (page - 1) * perPage: with 45 rows in pages of 20, page 3 covers indexes
    // 40 to 44. A page past the end starts beyond the total, so the loop appends nothing and the
    // reply is an empty page, not an error. The products are taken in 64 bits.
    for (qint64 i = qint64(p.page - 1) * p.perPage; i < qMin<qint64>(total, qint64(p.page) * p.perPage); ++i) items->append(rows[i]);
    // The division rounds up: 45 rows in pages of 20 give (45 + 19) / 20 = 3 pages. No rows would
    // give 0, which is raised to 1 so that a pager still has a page to stand on.
    return {{"page", p.page}, {"per_page", p.perPage}, {"total", total},
            {"total_pages", qMax<qint64>(1, (total + p.perPage - 1) / p.perPage)}};
}
// An empty search keeps the row. Otherwise one matching field is enough, compared as a plain piece
// of text without regard to case. A field that is missing or not a text reads as "" and cannot
// match.
bool commContains(const QJsonObject& row, const QStringList& keys, const QString& q) {
    if (q.isEmpty()) return true;
    for (const QString& k : keys)
        if (row.value(k).toString().contains(q, Qt::CaseInsensitive)) return true;
    return false;
}
// Builds the value and label pairs that the console shows as choices. The same lists serve as the
// rule for accepted input through commOffers, so an entry added here is both offered and accepted.
QJsonArray commOptions(std::initializer_list<std::pair<const char*, const char*>> list) {
    QJsonArray out;
    for (const auto& [v, l] : list) out.append(QJsonObject{{"value", v}, {"label", QString::fromUtf8(l)}});
    return out;
}
// A value that is not in the list is returned as it is, so a stored row with an unlisted value
// still shows something.
QString commOptionLabel(const QJsonArray& options, const QString& value) {
    for (const QJsonValue& o : options)
        if (o["value"].toString() == value) return o["label"].toString();
    return value;
}
// The comparison is exact and case-sensitive, and an empty value is refused because no list here
// holds one.
bool commOffers(const QJsonArray& options, const QString& value) {
    for (const QJsonValue& o : options)
        if (o["value"].toString() == value) return true;
    return false;
}
// A list of positive whole numbers, or none when any element is not one.
std::optional<QList<qint64>> commIds(const QJsonValue& v) {
    QList<qint64> out;
    // An absent list is valid and means no ids. Callers must keep this apart from the empty
    // optional, which means that the input was malformed.
    if (v.isUndefined() || v.isNull()) return out;
    if (!v.isArray()) return std::nullopt;
    for (const QJsonValue& e : v.toArray()) {
        // JSON numbers arrive as doubles, so a whole number has to be checked for. An element that
        // is not a number gives -1 and fails; 2.5 fails because its integer part 2 differs from
        // it; the text "3" fails isDouble. One bad element refuses the whole list.
        const double d = e.toDouble(-1);
        if (!e.isDouble() || d < 1 || d != double(qint64(d))) return std::nullopt;
        // Repeated ids are dropped and the first occurrence keeps its place: 4, 2, 4 becomes 4, 2.
        if (!out.contains(qint64(d))) out << qint64(d);
    }
    return out;
}
// The query-string counterpart of commIds. "3, 5,,3" gives 3 and 5, since empty parts are skipped,
// blanks trimmed and repeats dropped; "3,x" gives no value at all. An empty text is a valid empty
// list.
std::optional<QList<qint64>> commIdsFromQuery(const QString& text) {
    QList<qint64> out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id < 1) return std::nullopt;
        if (!out.contains(id)) out << id;
    }
    return out;
}
// Makes the inside of an SQL IN (...) list, because one bound placeholder stands for one value and
// not for a list. The elements are integers, so the text holds nothing but numbers and commas. The
// callers handle an empty list before they come here.
QString commIdList(const QList<qint64>& ids) {
    QStringList parts;
    for (qint64 id : ids) parts << QString::number(id);
    return parts.join(u',');
}
QJsonArray commIdArray(const QList<qint64>& ids) {
    QJsonArray a;
    for (qint64 id : ids) a.append(id);
    return a;
}

// The plans of the billing catalogue that are still offered.
QJsonArray commPlans(BackendContext& ctx) {
    // This list feeds the choices on the console. commAnnouncementFields checks only that a plan
    // exists, not that it is active, so an announcement tied to a withdrawn plan can still be
    // edited and saved.
    return ctx.db.rows("SELECT id, name FROM platform_subscription_plans WHERE is_active = 1 ORDER BY sort_order, id");
}

// The tenants a target reaches (deleted accounts never).
QList<qint64> commTargetEnterprises(BackendContext& ctx, const QString& target, const QList<qint64>& planIds,
                                    const QList<qint64>& enterpriseIds = {}) {
    // The base condition already means every account that is not deleted, and a target narrows it.
    // Announcements and push campaigns use different words for the same groups (active_only and
    // active, specific_plans and plan), so both are understood. The value "all" matches no branch,
    // and neither would an unknown word, which is why callers check the value with commOffers
    // first.
    QString where = QStringLiteral("a.is_deleted = 0");
    if (target == u"specific_plans" || target == u"plan") {
        // With no plan chosen the answer is nobody. Going on without the condition would reach
        // every tenant. For plans 2 and 5, both places marked %1 receive "2,5" from the single arg
        // call.
        if (planIds.isEmpty()) return {};
        // A tenant is on a plan by its running subscription, or by its account's plan name.
        where += QStringLiteral(" AND (a.enterprise_id IN (SELECT enterprise_id FROM platform_subscriptions WHERE plan_id IN (%1) "
                                "AND status IN ('active', 'trial')) OR a.plan_name IN (SELECT name FROM platform_subscription_plans "
                                "WHERE id IN (%1)))")
                     .arg(commIdList(planIds));
    } else if (target == u"active_only" || target == u"active") {
        where += QStringLiteral(" AND a.subscription_status = 'active'");
    } else if (target == u"trial_only" || target == u"trial") {
        where += QStringLiteral(" AND a.subscription_status = 'trial'");
    } else if (target == u"enterprises") {
        // As with plans, an empty choice must reach nobody instead of falling back to all tenants.
        if (enterpriseIds.isEmpty()) return {};
        where += QStringLiteral(" AND a.enterprise_id IN (%1)").arg(commIdList(enterpriseIds));
    }
    QList<qint64> out;
    for (const QJsonValue& r : ctx.db.rows("SELECT a.enterprise_id FROM platform_enterprise_accounts a WHERE " + where + " ORDER BY a.enterprise_id"))
        out << r["enterprise_id"].toInteger();
    return out;
}
// Counts the devices registered to these tenants. Operators' devices are stored without an
// enterprise_id, so they never match the IN list and are counted by commOperatorDevices.
qint64 commDevicesOf(BackendContext& ctx, const QList<qint64>& enterprises) {
    // Having no tenants is a normal outcome of a target, and it needs no query.
    if (enterprises.isEmpty()) return 0;
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM platform_push_devices WHERE enterprise_id IN (%1)").arg(commIdList(enterprises)))
        .toLongLong();
}
qint64 commOperatorDevices(BackendContext& ctx) {
    return ctx.db.scalar("SELECT COUNT(*) FROM platform_push_devices WHERE platform_user_id IS NOT NULL").toLongLong();
}
// One in-app notification for every active employee of the tenants; the number filed.
qint64 commFileNotifications(BackendContext& ctx, const QList<qint64>& enterprises, const QString& type, const QString& title,
                             const QString& message, const QJsonObject& data) {
    qint64 filed = 0;
    // The time and the payload are prepared once, so all notifications of one call carry the same
    // created_at and the same data, which ties them together as one delivery.
    const QString now = commNow();
    const QString payload = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    // Employees are read tenant by tenant, so each notification carries the enterprise_id of its
    // own employee. The counter rises only for an insert that returned an id, so the result is the
    // number really filed, not the number attempted. The type is written to both type and ui_type.
    for (qint64 e : enterprises)
        for (const QJsonValue& emp : ctx.db.rows("SELECT id FROM employees WHERE enterprise_id = ? AND is_active = 1", {e}))
            if (ctx.db.insert("INSERT INTO notifications (enterprise_id, employee_id, type, ui_type, title, message, data, created_at) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {e, emp["id"].toInteger(), type, type, title, message, payload, now}) > 0)
                ++filed;
    return filed;
}

// A schedule as typed ("AAAA-MM-JJ HH:MM", seconds and an ISO "T" or offset
// allowed), stored as local "yyyy-MM-dd HH:mm:ss"; none when empty.
std::optional<std::optional<QString>> commSchedule(const QJsonValue& v) {
    // The result has two levels. The outer optional is empty when the input cannot be read, which
    // the caller reports as an error. The inner one is empty when no date was given, which is
    // allowed and stored as null.
    if (v.isUndefined() || v.isNull()) return std::optional<QString>();
    if (!v.isString()) return std::nullopt;
    const QString t = v.toString().trimmed();
    // A field that was cleared on the form arrives as blank text and counts as no date, just like
    // a missing one.
    if (t.isEmpty()) return std::optional<QString>();
    // The ISO reading is tried first, and each further format only while the result is still
    // invalid, so the first format that fits decides. A date alone gives midnight.
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"})
        if (!d.isValid()) d = QDateTime::fromString(t, QString::fromLatin1(f));
    if (!d.isValid()) return std::nullopt;
    // A text with an offset is converted to local time, since the stored times are compared with
    // commNow, which is local. On a machine two hours ahead of UTC, T08:00:00Z is stored as
    // 10:00:00. A text without an offset is already taken as local.
    return std::optional<QString>(d.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// ---------------------------------------------------------------- announcements

QJsonArray commAnnouncementTypes() {
    return commOptions({{"info", "Information"}, {"maintenance", "Maintenance"}, {"warning", "Avertissement"}, {"urgent", "Urgent"}});
}
QJsonArray commAnnouncementTargets() {
    return commOptions({{"all", "Toutes les entreprises"}, {"active_only", "Abonnements actifs"}, {"trial_only", "Essais en cours"},
                        {"specific_plans", "Plans spécifiques"}});
}
QJsonArray commAnnouncementFlags() {
    // These keys are compared with the status_key that commAnnouncementStatus produces, so the two
    // sets of words must stay the same. A key that exists in just one of them would filter to an
    // empty list or could not be chosen.
    return commOptions({{"live", "En ligne"}, {"scheduled", "Programmées"}, {"expired", "Expirées"}, {"inactive", "Inactives"}});
}

// The order of the tests settles the overlaps: switched off wins over any date, and a past end
// wins over a start. The start is included and the end is not. With a start at 08:00:00 and an end
// at 18:00:00, the row is live at exactly 08:00:00 and expired at exactly 18:00:00. An empty start
// or end sets no limit on that side.
QString commAnnouncementStatus(const QJsonObject& row, const QString& now) {
    if (row.value("is_active").toInteger() != 1) return QStringLiteral("inactive");
    const QString start = row.value("starts_at").toString(), end = row.value("ends_at").toString();
    if (!end.isEmpty() && end <= now) return QStringLiteral("expired");
    if (!start.isEmpty() && start > now) return QStringLiteral("scheduled");
    return QStringLiteral("live");
}

// Works on its own copy of the row, so the stored data is untouched. The status is worked out from
// the time given and not stored, so it changes by itself as time passes.
QJsonObject commPresentAnnouncement(BackendContext& ctx, QJsonObject row, const QString& now) {
    const QString status = commAnnouncementStatus(row, now);
    row.insert("status_key", status);
    // Singular labels for one announcement; the filter list in commAnnouncementFlags has the
    // plural ones.
    static const QHash<QString, QString> labels{
        {"live", "En ligne"}, {"scheduled", "Programmée"}, {"expired", "Expirée"}, {"inactive", "Inactive"}};
    row.insert("status_label", labels.value(status));
    row.insert("is_live", status == u"live");
    row.insert("type_label", commOptionLabel(commAnnouncementTypes(), row.value("type").toString()));
    row.insert("target_label", commOptionLabel(commAnnouncementTargets(), row.value("target").toString()));
    // The column is text in the row. It is decoded here and then put back as a real array under
    // the same key, so code after this point must not call commArray on it again.
    const QJsonArray planIds = commArray(row.value("plan_ids"));
    row.insert("plan_ids", planIds);
    QJsonArray names;
    for (const QJsonValue& id : planIds) {
        const QString n = ctx.db.scalar("SELECT name FROM platform_subscription_plans WHERE id = ?", {id.toInteger()}).toString();
        // A plan that no longer exists is left out of the names while its id stays in plan_ids, so
        // the two arrays can differ in length.
        if (!n.isEmpty()) names.append(n);
    }
    row.insert("plan_names", names);
    const QString message = row.value("message").toString();
    // 120 characters are shown whole. From 121 on, the first 117 are kept and an ellipsis is
    // added. The full message stays in the row next to the excerpt.
    row.insert("message_excerpt", message.size() > 120 ? message.left(117) + QStringLiteral("…") : message);
    return row;
}

// Shared by the list, the single reading and the publication, which add their own WHERE or ORDER
// BY, starting with a blank. The columns is_active, starts_at and ends_at must stay in it: without
// them commAnnouncementStatus would judge the row wrongly.
const char* kCommAnnouncementSelect =
    "SELECT id, title, message, type, target, plan_ids, starts_at, ends_at, is_active, author_name, created_at, updated_at, "
    "published_at FROM platform_announcements";

// Checks the fields common to creation and update. On success *out holds eight values in the order
// of the first eight placeholders of both statements, title to is_active, and the callers append
// the rest. A changed order here must be changed in both statements too. On a refusal *out is left
// alone, and the callers go by a status other than 200.
ApiReply commAnnouncementFields(BackendContext& ctx, const QJsonObject& body, QVariantList* out) {
    const QString title = wire::text(body.value("title")).trimmed(), message = wire::text(body.value("message")).trimmed();
    if (title.isEmpty() || message.isEmpty()) return replies::invalid(QStringLiteral("Titre et message requis"));
    const QString type = wire::text(body.value("type"));
    if (!commOffers(commAnnouncementTypes(), type)) return replies::invalid(QStringLiteral("Type d'annonce inconnu"));
    const QString target = wire::text(body.value("target"));
    if (!commOffers(commAnnouncementTargets(), target)) return replies::invalid(QStringLiteral("Ciblage inconnu"));
    const auto plans = commIds(body.value("plan_ids"));
    if (!plans) return replies::invalid(QStringLiteral("Plans invalides"));
    // Ids are kept for specific_plans alone; any other target stores "[]" even when the form sent
    // some. The list is still parsed before this, so a malformed one is refused whatever the
    // target.
    QList<qint64> kept;
    if (target == u"specific_plans") {
        if (plans->isEmpty()) return replies::invalid(QStringLiteral("Sélectionnez au moins un plan"));
        for (qint64 id : *plans)
            if (!ctx.db.row("SELECT id FROM platform_subscription_plans WHERE id = ?", {id})) return replies::invalid(QStringLiteral("Plan introuvable"));
        kept = *plans;
    }
    const auto start = commSchedule(body.value("starts_at"));
    if (!start) return replies::invalid(QStringLiteral("Date de début invalide (AAAA-MM-JJ HH:MM)"));
    const auto end = commSchedule(body.value("ends_at"));
    if (!end) return replies::invalid(QStringLiteral("Date de fin invalide (AAAA-MM-JJ HH:MM)"));
    // Applies only when both dates are given. An end equal to the start is refused too, because
    // such an announcement would go straight to expired without ever being live.
    if (*start && *end && **end <= **start) return replies::invalid(QStringLiteral("La fin doit suivre le début"));
    // A missing or null value means active, so a form that leaves the field out creates an
    // announcement that can go live at once.
    const QJsonValue active = body.value("is_active");
    const bool isActive = active.isUndefined() || active.isNull() ? true : wire::flag(active, true);
    // A live announcement whose end has passed would be published to nobody, silently.
    if (isActive && *end && **end <= commNow())
        return replies::invalid(QStringLiteral("La date de fin est déjà passée : l'annonce ne serait vue par personne"));
    *out = {title, message, type, target, commJson(commIdArray(kept)), start->has_value() ? QVariant(**start) : QVariant(),
            end->has_value() ? QVariant(**end) : QVariant(), isActive ? 1 : 0};
    return ApiReply{};
}

// An announcement reaches the tenants' inboxes once, when it is live: at its
// creation, or when a later edit or switch makes it live.
QJsonObject commPublishIfLive(BackendContext& ctx, qint64 id, const QString& now) {
    // These stay at zero when the announcement is not live or has been published before, and the
    // caller returns the zeros as they are.
    qint64 inserted = 0, pushed = 0, reached = 0;
    // The condition on published_at is what makes the delivery happen once: for an announcement
    // already stamped no row is found and nothing is filed again.
    const auto row = ctx.db.row(QString::fromLatin1(kCommAnnouncementSelect) + " WHERE id = ? AND published_at IS NULL", {id});
    // The caller's time is used rather than a new reading, so the status agrees with the times the
    // caller has just written or selected by.
    if (row && commAnnouncementStatus(*row, now) == u"live") {
        QList<qint64> plans;
        for (const QJsonValue& p : commArray(row->value("plan_ids"))) plans << p.toInteger();
        const QList<qint64> tenants = commTargetEnterprises(ctx, row->value("target").toString(), plans);
        reached = tenants.size();
        inserted = commFileNotifications(ctx, tenants, QStringLiteral("system"), row->value("title").toString(), row->value("message").toString(),
                                         {{"announcement_id", id}, {"announcement_type", row->value("type").toString()}});
        // The number of devices the targeted tenants have registered, reported as pushes. It is a
        // count from the table; no message is sent to a device here.
        pushed = commDevicesOf(ctx, tenants);
        // The stamp is set even when the target reached no tenant. A tenant that joins the target
        // later therefore does not receive this announcement.
        ctx.db.run("UPDATE platform_announcements SET published_at = ? WHERE id = ?", {now, id});
    }
    return {{"inserted", inserted}, {"push_sent", pushed}, {"enterprises", reached}};
}

// Requests are told apart in a fixed order: the operator check, one announcement by id, the list,
// then the POST actions. The check comes first so that nothing is read or written without an
// operator, and its own reply is passed on when it fails.
ApiReply commAnnouncements(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    // One reading of the clock serves the whole request, so the status shown, created_at,
    // updated_at and published_at cannot disagree by a second.
    const QString now = commNow();
    if (req.method == "GET" && req.hasQuery("id")) {
        const auto row = ctx.db.row(QString::fromLatin1(kCommAnnouncementSelect) + " WHERE id = ?", {req.queryValue("id").toLongLong()});
        if (!row) return replies::notFound(QStringLiteral("Annonce introuvable"));
        return ApiReply::ok({{"announcement", commPresentAnnouncement(ctx, *row, now)}});
    }
    if (req.method == "GET") {
        const QString q = req.queryValue("q").trimmed(), type = req.queryValue("type"), flag = req.queryValue("flag");
        // Both lists are needed: the page is cut from the filtered one, while the statistics count
        // over all announcements, so the figures do not move when the operator searches.
        QList<QJsonObject> all, shown;
        // Rows are completed before they are filtered because status_key, which the flag filter
        // compares, does not exist in the table. The id settles the order of rows created in the
        // same second.
        for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kCommAnnouncementSelect) + " ORDER BY created_at DESC, id DESC"))
            all << commPresentAnnouncement(ctx, r.toObject(), now);
        for (const QJsonObject& a : all)
            if (commContains(a, {"title", "message"}, q) && (type.isEmpty() || a["type"].toString() == type) &&
                (flag.isEmpty() || a["status_key"].toString() == flag))
                shown << a;
        QJsonArray items;
        const QJsonObject pagination = commPaged(shown, commPageOf(req), &items);
        auto count = [&](auto pred) { return qint64(std::count_if(all.cbegin(), all.cend(), pred)); };
        QJsonArray templates;
        for (const QJsonValue& t : commData()["announcement_templates"].toArray()) templates.append(t);
        return ApiReply::ok(
            {{"items", items},
             {"pagination", pagination},
             {"stats", QJsonObject{{"total_count", qint64(all.size())},
                                   {"live_count", count([](const QJsonObject& a) { return a["status_key"].toString() == u"live"; })},
                                   {"scheduled_count", count([](const QJsonObject& a) { return a["status_key"].toString() == u"scheduled"; })},
                                   {"urgent_count", count([](const QJsonObject& a) { return a["type"].toString() == u"urgent"; })}}},
             {"filters", QJsonObject{{"flags", commAnnouncementFlags()},
                                     {"types", commAnnouncementTypes()},
                                     {"targets", commAnnouncementTargets()},
                                     {"plans", commPlans(ctx)},
                                     {"templates", templates},
                                     {"categories", commOptions({{"maintenance", "Maintenance"}, {"nouveautes", "Nouveautés"}, {"securite", "Sécurité"}})},
                                     {"template_count", templates.size()},
                                     {"push_enabled", true},
                                     {"push_note", QStringLiteral("Publication = notification in-app + push vers tous les appareils des entreprises ciblées.")}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"create") {
        QVariantList f;
        // The reply is tested and, when it is a refusal, returned from the same statement. Once
        // past it, f holds the eight checked values.
        if (ApiReply bad = commAnnouncementFields(ctx, body, &f); bad.status != 200) return bad;
        const qint64 id = ctx.db.insert("INSERT INTO platform_announcements (title, message, type, target, plan_ids, starts_at, ends_at, "
                                        "is_active, author_name, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                        f + QVariantList{commAuthor(ctx, *who), now, now});
        // Tested before publishing, since commPublishIfLive finds the announcement by this id.
        if (id <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        // An announcement that starts later is saved with zero counts in notifications;
        // publishDueAnnouncements delivers it once its start has come.
        return ApiReply::okWith({{"success", true}, {"data", QJsonObject{{"id", id}}}, {"notifications", commPublishIfLive(ctx, id, now)}});
    }
    // The remaining actions all work on an existing announcement, so the row is looked up once for
    // them. As a result, an unknown id is answered before an unknown action is.
    const qint64 id = wire::integer(body.value("id"));
    const auto row = ctx.db.row(QString::fromLatin1(kCommAnnouncementSelect) + " WHERE id = ?", {id});
    if (!row) return replies::notFound(QStringLiteral("Annonce introuvable"));
    if (action == u"update") {
        QVariantList f;
        if (ApiReply bad = commAnnouncementFields(ctx, body, &f); bad.status != 200) return bad;
        // The author, created_at and published_at are not touched. Editing an announcement that
        // was already delivered changes what the console shows, but files no new notifications and
        // does not alter those already filed.
        ctx.db.run("UPDATE platform_announcements SET title = ?, message = ?, type = ?, target = ?, plan_ids = ?, starts_at = ?, "
                   "ends_at = ?, is_active = ?, updated_at = ? WHERE id = ?",
                   f + QVariantList{now, id});
        return ApiReply::okWith({{"success", true}, {"message", QStringLiteral("Annonce mise à jour")}, {"data", QJsonObject{{"id", id}}},
                                 {"notifications", commPublishIfLive(ctx, id, now)}});
    }
    if (action == u"toggle_active") {
        // The new state is the reverse of the stored one; the request does not name it. Switching
        // off makes the status inactive, so the publication call then does nothing. Switching on
        // delivers the announcement if it is within its dates and was never published.
        const bool active = row->value("is_active").toInteger() == 1;
        ctx.db.run("UPDATE platform_announcements SET is_active = ?, updated_at = ? WHERE id = ?", {active ? 0 : 1, now, id});
        return ApiReply::okWith({{"success", true},
                                 {"message", active ? QStringLiteral("Annonce désactivée") : QStringLiteral("Annonce activée")},
                                 {"data", QJsonObject{{"id", id}}}, {"notifications", commPublishIfLive(ctx, id, now)}});
    }
    // The column list of the copy leaves out published_at, which therefore stays null: the copy
    // counts as never delivered and is filed with the tenants when it is switched on within its
    // dates.
    if (action == u"duplicate") {
        // The copy starts switched off, so that nothing is published twice by accident.
        const qint64 copy = ctx.db.insert("INSERT INTO platform_announcements (title, message, type, target, plan_ids, starts_at, ends_at, "
                                          "is_active, author_name, created_at, updated_at) SELECT title || ' (copie)', message, type, "
                                          "target, plan_ids, starts_at, ends_at, 0, ?, ?, ? FROM platform_announcements WHERE id = ?",
                                          {commAuthor(ctx, *who), now, now, id});
        return ApiReply::ok({{"id", copy}}, QStringLiteral("Annonce dupliquée (inactive)"));
    }
    if (action == u"delete") {
        // What the tenants were shown stays on record: support's deletions are in the list (platform_support_policy.cpp).
        ctx.db.run("DELETE FROM platform_announcements WHERE id = ?", {id});
        return ApiReply::ok({}, QStringLiteral("Annonce supprimée"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

// ---------------------------------------------------------------- e-mail campaigns

QJsonArray commLocales() { return commOptions({{"fr_FR", "Français"}, {"en_US", "English"}, {"tr_TR", "Türkçe"}}); }
// An unknown or missing language becomes French instead of an error. The match is on the full
// code, so "en" also ends up as fr_FR.
QString commLocaleOf(const QString& locale) {
    return commOffers(commLocales(), locale) ? locale : QStringLiteral("fr_FR");
}
// Falls back to the French text when the language is missing, and to an empty text when French is
// missing too. A template translated in part therefore shows French for the rest.
QString commIn(const QJsonValue& texts, const QString& locale) {
    const QJsonObject o = texts.toObject();
    return o.value(locale).toString(o.value("fr_FR").toString());
}
// An unknown key gives no value, and each caller decides what that means: a refusal when sending
// or previewing, a missing label when listing, a failed load for the demo data.
std::optional<QJsonObject> commEmailTemplate(const QString& key) {
    for (const QJsonValue& t : commData()["email_templates"].toArray())
        if (t["key"].toString() == key) return t.toObject();
    return std::nullopt;
}
// Reduces each template to one language. The body is left out of this list and is read through the
// preview.
QJsonArray commEmailTemplates(const QString& locale) {
    QJsonArray out;
    for (const QJsonValue& v : commData()["email_templates"].toArray()) {
        const QJsonObject t = v.toObject();
        out.append(QJsonObject{{"key", t["key"]}, {"icon", t["icon"]}, {"category", t["category"]},
                               {"category_label", commIn(t["category_label"], locale)}, {"label", commIn(t["label"], locale)},
                               {"subject", commIn(t["subject"], locale)}});
    }
    return out;
}
// One e-mail in both forms. The text form also feeds the preview and the excerpts of the campaign
// list.
struct CommRendered {
    QString subject, text, html;
};
// A subject given by the caller wins; an empty one takes the subject of the template in the chosen
// language. The note is optional and is placed after the body in both forms.
CommRendered commRenderEmail(const QJsonObject& t, const QString& locale, const QString& note, const QString& subject = {}) {
    CommRendered r;
    r.subject = subject.isEmpty() ? commIn(t["subject"], locale) : subject;
    const QString body = commIn(t["body"], locale);
    // The blank line is added only with a note, so a mail without one does not end in empty lines.
    r.text = body + (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note);
    // Subject, body and note are escaped, so a typed "<b>" appears as characters and not as
    // markup. The three values go in with one arg call, which replaces them in a single pass: a
    // "%2" typed in a subject stays as typed, where chained calls would fill it in.
    r.html = QStringLiteral("<html><body style=\"font-family:sans-serif\"><h1 style=\"color:#7C3AED\">%1</h1><p>%2</p>%3"
                            "<p style=\"color:#64748B\">Corvanta</p></body></html>")
                 .arg(r.subject.toHtmlEscaped(), body.toHtmlEscaped(),
                      note.isEmpty() ? QString() : QStringLiteral("<p><em>%1</em></p>").arg(note.toHtmlEscaped()));
    return r;
}
// Two values repeat rules applied elsewhere: max_recipients is the limit that the send action
// checks, and default_locale is the fallback of commLocaleOf. They have to be changed together.
QJsonObject commEmailFilters(const QString& locale) {
    return {{"statuses", commOptions({{"sent", "Envoyée"}, {"partial", "Partielle"}, {"failed", "Échouée"}})},
            {"templates", commEmailTemplates(locale)},
            {"default_locale", "fr_FR"},
            {"auto_recipient_locale", true},
            {"locales", commLocales()},
            {"categories", commOptions({{"prospection", "Prospection"}, {"fidelisation", "Fidélisation"}, {"information", "Information"}})},
            {"recipients_hint", QStringLiteral("Séparez les adresses par des virgules, des points-virgules ou des retours à la ligne.")},
            {"max_recipients", 200}};
}
// Anything other than partial or failed reads as sent. Push campaigns use the same labels.
QString commEmailStatusLabel(const QString& s) {
    return s == u"partial" ? QStringLiteral("Partielle") : s == u"failed" ? QStringLiteral("Échouée") : QStringLiteral("Envoyée");
}
// The detail view asks for the full row and the list for the short one.
QJsonObject commPresentEmail(QJsonObject row, bool full) {
    const QString status = row.value("status").toString();
    row.insert("status_label", commEmailStatusLabel(status));
    // The label is in French whatever the requested language. When the template no longer exists
    // the key is simply absent, and a search treats it as empty.
    if (const auto t = commEmailTemplate(row.value("template_key").toString())) row.insert("template_label", commIn((*t)["label"], "fr_FR"));
    const QString text = row.value("body_text").toString();
    row.insert("body_excerpt", text.size() > 140 ? text.left(137) + QStringLiteral("…") : text);
    row.insert("recipients", commArray(row.value("recipients")));
    row.insert("failed_emails", commArray(row.value("failed_emails")));
    // A list of campaigns would otherwise repeat each HTML body and each list of addresses. The
    // field body_text stays, because the search in the list looks through it after this step.
    if (!full) {
        row.remove("body_html");
        row.remove("recipients");
        row.remove("failed_emails");
    }
    return row;
}
// The addresses of a recipients text: split at blanks, commas and semicolons,
// lower-cased, each once; *bad receives the first piece that is no address.
QStringList commAddresses(const QString& text, QString* bad) {
    static const QRegularExpression sep(QStringLiteral("[\\s,;]+"));
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    QStringList out;
    for (const QString& piece : text.split(sep, Qt::SkipEmptyParts)) {
        const QString a = piece.trimmed().toLower();
        if (!shape.match(a).hasMatch()) {
            // The first bad piece is remembered as it was typed, so the operator recognises it in
            // the message. The loop goes on, and the caller decides whether one bad address
            // refuses everything.
            if (bad && bad->isEmpty()) *bad = piece;
            continue;
        }
        if (!out.contains(a)) out << a;
    }
    return out;
}

// The GET branches go from the most specific to the list: a named resource, then an id, then all
// campaigns. An unknown resource name is not refused and falls through to the last two.
ApiReply commEmail(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    const QString locale = commLocaleOf(req.queryValue("locale"));
    const QString resource = req.queryValue("resource");
    if (req.method == "GET" && resource == u"templates")
        return ApiReply::ok({{"templates", commEmailTemplates(locale)}, {"filters", commEmailFilters(locale)}});
    if (req.method == "GET" && resource == u"preview") {
        const auto t = commEmailTemplate(req.queryValue("template_key"));
        if (!t) return replies::notFound(QStringLiteral("Template introuvable"));
        // No subject is passed, so the preview shows the one from the template. The same function
        // renders the real sending, which keeps the two alike.
        const CommRendered r = commRenderEmail(*t, locale, req.queryValue("custom_note").trimmed());
        return ApiReply::ok({{"template_key", (*t)["key"]}, {"locale", locale}, {"subject", r.subject},
                             {"preview", r.text.left(280)}, {"body_html", r.html}});
    }
    if (req.method == "GET" && resource == u"recipients") {
        const QString q = req.queryValue("q").trimmed();
        QList<QJsonObject> rows;
        // The shops are gathered in a subquery instead of a join, so an employee working in three
        // shops is still one row with three names in shop_label. The join on the accounts leaves
        // out the people of deleted tenants.
        for (const QJsonValue& v : ctx.db.rows(
                 "SELECT m.email, m.first_name || ' ' || m.last_name AS contact_name, e.name AS enterprise_name, "
                 "(SELECT GROUP_CONCAT(s.name, ', ') FROM employee_shops es JOIN shops s ON s.id = es.shop_id WHERE es.employee_id = m.id) AS shop_label, "
                 "m.locale FROM employees m JOIN enterprises e ON e.id = m.enterprise_id "
                 "JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id WHERE a.is_deleted = 0 AND m.is_active = 1 "
                 "ORDER BY e.name COLLATE NOCASE, m.email")) {
            QJsonObject c = v.toObject();
            c.insert("source_label", QStringLiteral("Équipe"));
            // A contact with no language of their own is returned without the key, so the console
            // can tell "not known" from a real choice.
            if (c.value("locale").toString().isEmpty()) c.remove("locale");
            if (commContains(c, {"email", "contact_name", "enterprise_name", "shop_label"}, q)) rows << c;
        }
        QJsonArray items;
        // Contacts may be fetched up to 500 at a time, where the other lists on this route stop at
        // 100.
        const QJsonObject pagination = commPaged(rows, commPageOf(req, 500), &items);
        return ApiReply::ok({{"items", items}, {"pagination", pagination}});
    }
    if (req.method == "GET" && req.hasQuery("id")) {
        const auto row = ctx.db.row("SELECT * FROM platform_email_campaigns WHERE id = ?", {req.queryValue("id").toLongLong()});
        if (!row) return replies::notFound(QStringLiteral("Campagne introuvable"));
        return ApiReply::ok({{"campaign", commPresentEmail(*row, true)}, {"filters", commEmailFilters(locale)}});
    }
    if (req.method == "GET") {
        const QString q = req.queryValue("q").trimmed(), status = req.queryValue("status");
        QList<QJsonObject> all, shown;
        // Presented before filtering because template_label, one of the searched fields, is added
        // by commPresentEmail and is not a column.
        for (const QJsonValue& r : ctx.db.rows("SELECT * FROM platform_email_campaigns ORDER BY created_at DESC, id DESC"))
            all << commPresentEmail(r.toObject(), false);
        for (const QJsonObject& c : all)
            if (commContains(c, {"subject", "template_label", "body_text"}, q) && (status.isEmpty() || c["status"].toString() == status))
                shown << c;
        QJsonArray items;
        const QJsonObject pagination = commPaged(shown, commPageOf(req), &items);
        qint64 sent = 0, partial = 0, recipients = 0;
        for (const QJsonObject& c : all) {
            // The comparison counts as 1 or 0. Failed campaigns appear in neither counter, so sent
            // and partial together can be less than the total.
            sent += c["status"].toString() == u"sent";
            partial += c["status"].toString() == u"partial";
            recipients += c["recipients_count"].toInteger();
        }
        return ApiReply::ok({{"items", items},
                             {"pagination", pagination},
                             {"stats", QJsonObject{{"total_count", qint64(all.size())}, {"sent_count", sent}, {"partial_count", partial},
                                                   {"recipients_total", recipients}}},
                             {"filters", commEmailFilters(locale)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    // All the checks come before the first line is printed, so a refused campaign leaves no trace
    // on the console or in the table.
    if (action == u"send") {
        const QString subject = wire::text(body.value("subject")).trimmed();
        if (subject.isEmpty()) return replies::invalid(QStringLiteral("Sujet requis"));
        const auto t = commEmailTemplate(wire::text(body.value("template_key")));
        if (!t) return replies::invalid(QStringLiteral("Template introuvable"));
        QString bad;
        const QStringList to = commAddresses(wire::text(body.value("recipients")), &bad);
        // One unreadable address refuses the whole campaign; the good ones are not sent in part.
        if (!bad.isEmpty()) return replies::invalid(QStringLiteral("Adresse invalide : ") + bad);
        if (to.isEmpty()) return replies::invalid(QStringLiteral("Ajoutez au moins une adresse email valide"));
        // Counted after duplicates are removed, so 205 typed addresses with 10 repeats are
        // accepted as 195.
        if (to.size() > 200) return replies::invalid(QStringLiteral("Maximum 200 destinataires"));
        const QString sendLocale = commLocaleOf(wire::text(body.value("locale")));
        const QString note = commNN(wire::text(body.value("custom_note")).trimmed());
        const bool perContact = wire::flag(body.value("auto_recipient_locale"), true);
        // An object from address to language. Its keys are compared with the lower-cased
        // addresses. A missing or malformed value gives an empty object, and everybody then gets
        // the language of the campaign.
        const QJsonObject languages = body.value("recipient_locales").toObject();
        QTextStream out(stdout);
        QJsonArray recipients;
        for (const QString& address : to) {
            // A contact's own language is used when the option is on and the address is listed. A
            // listed but unknown language becomes French, not the language of the campaign.
            const QString lang = perContact && languages.contains(address) ? commLocaleOf(languages.value(address).toString()) : sendLocale;
            // The typed subject is written in the campaign's language, so it goes only to readers
            // of that language. In a fr_FR campaign, a contact set to en_US gets the English
            // subject of the template instead.
            const CommRendered r = commRenderEmail(*t, lang, note, lang == sendLocale ? subject : QString());
            out << "[e-mail] To: " << address << " | Subject: " << r.subject << " | " << lang << Qt::endl;
            recipients.append(address);
        }
        // Several language versions may have gone out, but the record keeps one: the version in
        // the campaign's language with the typed subject.
        const CommRendered shown = commRenderEmail(*t, sendLocale, note, subject);
        const QString now = commNow();
        // The status is written as sent with no failures, since printing counts as delivery here.
        // The column failed_emails is left to its default "[]".
        const qint64 id = ctx.db.insert(
            "INSERT INTO platform_email_campaigns (subject, template_key, locale, custom_note, body_text, body_html, recipients, "
            "recipients_count, sent_count, failed_count, status, author_name, created_at, sent_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'sent', ?, ?, ?)",
            {subject, (*t)["key"].toString(), sendLocale, note, shown.text, shown.html, commJson(recipients), qint64(to.size()),
             qint64(to.size()), commAuthor(ctx, *who), now, now});
        if (id <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::ok({{"id", id}, {"sent_count", qint64(to.size())}},
                            QStringLiteral("Campagne envoyée à %1 destinataire(s)").arg(to.size()));
    }
    if (action == u"delete") {
        const qint64 id = wire::integer(body.value("id"));
        // The row is looked up first so that an unknown id is answered as not found and not as a
        // successful deletion.
        const auto campaign = ctx.db.row("SELECT id, sent_at FROM platform_email_campaigns WHERE id = ?", {id});
        if (!campaign) return replies::notFound(QStringLiteral("Campagne introuvable"));
        // A campaign sent is the record of what reached the tenants: support's deletions are in the list.
        ctx.db.run("DELETE FROM platform_email_campaigns WHERE id = ?", {id});
        return ApiReply::ok({}, QStringLiteral("Campagne supprimée"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

// ---------------------------------------------------------------- push campaigns

QJsonArray commAudiences() {
    // The words active, trial and plan differ from those of the announcement targets;
    // commTargetEnterprises accepts both sets. The last entry is not a group of tenants, and
    // commResolveAudience handles it on its own.
    return commOptions({{"all", "Toutes les entreprises"}, {"active", "Abonnements actifs"}, {"trial", "Essais en cours"},
                        {"plan", "Par plan"}, {"enterprises", "Entreprises choisies"}, {"platform_admins", "Équipe plateforme"}});
}
QJsonArray commNotificationTypes() {
    return commOptions({{"marketing", "Marketing"}, {"info", "Information"}, {"promo", "Promotion"}, {"update", "Mise à jour"}});
}
// Push templates are a separate list from the e-mail ones, so the same key may exist in both
// without a clash.
std::optional<QJsonObject> commPushTemplate(const QString& key) {
    for (const QJsonValue& t : commData()["push_templates"].toArray())
        if (t["key"].toString() == key) return t.toObject();
    return std::nullopt;
}
// The note follows on the same line after one blank, where an e-mail puts it in a paragraph of its
// own.
QString commPushMessage(const QJsonObject& t, const QString& locale, const QString& note) {
    return commIn(t["message"], locale) + (note.isEmpty() ? QString() : QStringLiteral(" ") + note);
}
QJsonArray commPushTemplates(const QString& locale) {
    QJsonArray out;
    for (const QJsonValue& v : commData()["push_templates"].toArray()) {
        const QJsonObject t = v.toObject();
        // The list shows the first 80 characters of the message without a note; the preview
        // resource gives the whole text with it.
        const QString message = commIn(t["message"], locale);
        out.append(QJsonObject{{"key", t["key"]}, {"icon", t["icon"]}, {"category", t["category"]},
                               {"category_label", commIn(t["category_label"], locale)}, {"label", commIn(t["label"], locale)},
                               {"preview", message.left(80)}});
    }
    return out;
}
QJsonObject commPushFilters(const QString& locale) {
    // Kept in a variable because both the list and its length go into the reply.
    const QJsonArray templates = commPushTemplates(locale);
    return {{"statuses", commOptions({{"sent", "Envoyée"}, {"partial", "Partielle"}, {"failed", "Échouée"}})},
            {"templates", templates},
            {"audiences", commAudiences()},
            {"notification_types", commNotificationTypes()},
            {"categories", commOptions({{"produit", "Produit"}, {"marketing", "Marketing"}})},
            {"locales", commLocales()},
            {"default_locale", "fr_FR"},
            {"template_count", templates.size()}};
}
// Replaces the id columns, stored as text, with real arrays, and adds the labels. The template
// label is in French and is left out when the campaign has no known template.
QJsonObject commPresentPush(QJsonObject row, bool full) {
    row.insert("status_label", commEmailStatusLabel(row.value("status").toString()));
    row.insert("audience_label", commOptionLabel(commAudiences(), row.value("audience").toString()));
    if (const auto t = commPushTemplate(row.value("template_key").toString())) row.insert("template_label", commIn((*t)["label"], "fr_FR"));
    const QString message = row.value("message").toString();
    row.insert("message_excerpt", message.size() > 140 ? message.left(137) + QStringLiteral("…") : message);
    row.insert("enterprise_ids", commArray(row.value("enterprise_ids")));
    row.insert("plan_ids", commArray(row.value("plan_ids")));
    // The tenants reached are listed only in the detail view. The summary drops the stored text,
    // which would otherwise go out undecoded.
    if (full) row.insert("recipients", commArray(row.value("recipients")));
    else row.remove("recipients");
    return row;
}

// The device count is kept beside the tenants because it cannot be derived from them: for
// platform_admins the list is empty while devices may be above zero.
struct CommAudience {
    QList<qint64> enterprises;
    qint64 devices = 0;
};
// Who an audience reaches; an error text when its choice is not valid.
std::optional<CommAudience> commResolveAudience(BackendContext& ctx, const QString& audience, const QList<qint64>& enterprises,
                                                const QList<qint64>& plans, QString* error) {
    // This has to come first, since commTargetEnterprises would treat an unknown word like "all"
    // and reach every tenant.
    if (!commOffers(commAudiences(), audience)) {
        *error = QStringLiteral("Audience inconnue");
        return std::nullopt;
    }
    CommAudience a;
    // Operators belong to no tenant, so their devices are found by platform_user_id and the tenant
    // list stays empty.
    if (audience == u"platform_admins") {
        a.devices = commOperatorDevices(ctx);
        return a;
    }
    // An empty result is not an error here. It gives 0 devices, and the send action is the one
    // that refuses it.
    a.enterprises = commTargetEnterprises(ctx, audience, plans, enterprises);
    a.devices = commDevicesOf(ctx, a.enterprises);
    return a;
}

ApiReply commPush(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    const QString locale = commLocaleOf(req.queryValue("locale"));
    const QString resource = req.queryValue("resource");
    if (req.method == "GET" && resource == u"templates")
        return ApiReply::ok({{"templates", commPushTemplates(locale)}, {"filters", commPushFilters(locale)}});
    if (req.method == "GET" && resource == u"preview") {
        const auto t = commPushTemplate(req.queryValue("template_key"));
        if (!t) return replies::notFound(QStringLiteral("Template introuvable"));
        const QString message = commPushMessage(*t, locale, req.queryValue("custom_note").trimmed());
        return ApiReply::ok({{"template_key", (*t)["key"]}, {"title", commIn((*t)["title"], locale)}, {"message", message},
                             {"type", (*t)["type"]}, {"preview", commIn((*t)["title"], locale) + QStringLiteral(" — ") + message}});
    }
    // Uses the same resolver as the sending, so the count follows the same rules. An audience with
    // nothing chosen yet answers 0 here, where sending would refuse it.
    if (req.method == "GET" && resource == u"audience-count") {
        const auto enterprises = commIdsFromQuery(req.queryValue("enterprise_ids"));
        const auto plans = commIdsFromQuery(req.queryValue("plan_ids"));
        if (!enterprises || !plans) return replies::invalid(QStringLiteral("Identifiants invalides"));
        QString error;
        const auto a = commResolveAudience(ctx, req.queryValue("audience"), *enterprises, *plans, &error);
        if (!a) return replies::invalid(error);
        return ApiReply::ok({{"devices", a->devices}, {"enterprises", qint64(a->enterprises.size())}});
    }
    if (req.method == "GET" && resource == u"enterprises") {
        const QString q = req.queryValue("q").trimmed();
        QList<QJsonObject> rows;
        // The devices are counted in a subquery, so a tenant without any is still listed, with 0,
        // and the operator can see that a push would not reach it.
        for (const QJsonValue& v : ctx.db.rows(
                 "SELECT e.id, e.name, a.subscription_status, (SELECT COUNT(*) FROM platform_push_devices d WHERE d.enterprise_id = e.id) "
                 "AS device_count FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id WHERE a.is_deleted = 0 "
                 "ORDER BY e.name COLLATE NOCASE"))
            if (commContains(v.toObject(), {"name"}, q)) rows << v.toObject();
        QJsonArray items;
        // At most 50 tenants a page, half the usual limit.
        const QJsonObject pagination = commPaged(rows, commPageOf(req, 50), &items);
        return ApiReply::ok({{"items", items}, {"plans", commPlans(ctx)}, {"pagination", pagination}});
    }
    if (req.method == "GET" && req.hasQuery("id")) {
        const auto row = ctx.db.row("SELECT * FROM platform_push_campaigns WHERE id = ?", {req.queryValue("id").toLongLong()});
        if (!row) return replies::notFound(QStringLiteral("Campagne introuvable"));
        return ApiReply::ok({{"campaign", commPresentPush(*row, true)}, {"filters", commPushFilters(locale)}});
    }
    if (req.method == "GET") {
        const QString q = req.queryValue("q").trimmed(), status = req.queryValue("status");
        QList<QJsonObject> all, shown;
        // The label of the template is added before the search so that it can be searched. Totals
        // are later taken from this full list and not from the filtered one.
        for (const QJsonValue& r : ctx.db.rows("SELECT * FROM platform_push_campaigns ORDER BY created_at DESC, id DESC"))
            all << commPresentPush(r.toObject(), false);
        for (const QJsonObject& c : all)
            if (commContains(c, {"title", "message", "template_label"}, q) && (status.isEmpty() || c["status"].toString() == status)) shown << c;
        QJsonArray items;
        const QJsonObject pagination = commPaged(shown, commPageOf(req), &items);
        qint64 pushes = 0, reached = 0;
        for (const QJsonObject& c : all) {
            pushes += c["push_sent"].toInteger();
            reached += c["enterprises_count"].toInteger();
        }
        return ApiReply::ok({{"items", items},
                             {"pagination", pagination},
                             {"stats", QJsonObject{{"total_count", qint64(all.size())}, {"push_total", pushes}, {"enterprises_total", reached}}},
                             {"filters", commPushFilters(locale)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    if (action == u"send") {
        const QString title = wire::text(body.value("title")).trimmed(), message = wire::text(body.value("message")).trimmed();
        if (title.isEmpty() || message.isEmpty()) return replies::invalid(QStringLiteral("Titre et message obligatoires"));
        const QString audience = wire::text(body.value("audience"));
        // Both lists are parsed whatever the audience, so a malformed one is refused even when the
        // audience would not use it.
        const auto enterprises = commIds(body.value("enterprise_ids"));
        const auto plans = commIds(body.value("plan_ids"));
        if (!enterprises || !plans) return replies::invalid(QStringLiteral("Identifiants invalides"));
        if (audience == u"enterprises" && enterprises->isEmpty()) return replies::invalid(QStringLiteral("Sélectionnez au moins une entreprise"));
        if (audience == u"plan" && plans->isEmpty()) return replies::invalid(QStringLiteral("Sélectionnez au moins un plan"));
        QString type = wire::text(body.value("notification_type"));
        // An unknown or missing type is replaced by marketing instead of being refused, unlike an
        // unknown audience.
        if (!commOffers(commNotificationTypes(), type)) type = QStringLiteral("marketing");
        QString error;
        // Ids left over from another choice on the form are dropped, and the row stored below
        // applies the same rule. For the audience "active", enterprise_ids is stored as "[]" even
        // when the request carried some.
        const auto a = commResolveAudience(ctx, audience, audience == u"enterprises" ? *enterprises : QList<qint64>{},
                                           audience == u"plan" ? *plans : QList<qint64>{}, &error);
        if (!a) return replies::invalid(error);
        // A push that reaches no device is not sent: nothing is filed, nothing is on record as sent.
        if (a->devices <= 0) return replies::invalid(QStringLiteral("Aucun appareil ne recevra cette campagne : rien n'a été envoyé"));
        QJsonArray recipients;
        qint64 inApp = 0;
        // Operators get one summary entry and no in-app notification, since notifications are
        // filed for employees of tenants. The in-app count then stays 0.
        if (audience == u"platform_admins") {
            recipients.append(QJsonObject{{"type", "Équipe plateforme"}, {"devices", a->devices}, {"push_sent", a->devices}});
        } else {
            for (qint64 e : a->enterprises) {
                // Counted per tenant for the record. A tenant with no device can still be in the
                // list, with 0, as long as the audience as a whole has at least one; its employees
                // receive the in-app notification all the same.
                const qint64 devices = commDevicesOf(ctx, {e});
                recipients.append(QJsonObject{{"name", ctx.db.scalar("SELECT name FROM enterprises WHERE id = ?", {e}).toString()},
                                              {"push_sent", devices}});
            }
            // The notification is filed as marketing whatever was chosen. The chosen type travels
            // in the data, under notification_type.
            inApp = commFileNotifications(ctx, a->enterprises, QStringLiteral("marketing"), title, message, {{"notification_type", type}});
        }
        const QString now = commNow();
        // The column push_failed is left to its default 0. The note goes through commNN because
        // its column refuses null, while template_key may be null for a message written by hand.
        const qint64 id = ctx.db.insert(
            "INSERT INTO platform_push_campaigns (title, message, template_key, custom_note, audience, notification_type, locale, "
            "enterprise_ids, plan_ids, push_sent, in_app_created, enterprises_count, recipients, status, author_name, created_at, sent_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'sent', ?, ?, ?)",
            {title, message, wire::text(body.value("template_key")), commNN(wire::text(body.value("custom_note")).trimmed()), audience, type,
             commLocaleOf(wire::text(body.value("locale"))), commJson(commIdArray(audience == u"enterprises" ? *enterprises : QList<qint64>{})),
             commJson(commIdArray(audience == u"plan" ? *plans : QList<qint64>{})), a->devices, inApp, qint64(a->enterprises.size()),
             commJson(recipients), commAuthor(ctx, *who), now, now});
        if (id <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        // Printed after the insert because the line quotes the id of the campaign.
        QTextStream(stdout) << "[push] campaign " << id << ": " << a->devices << " device(s), " << a->enterprises.size()
                            << " enterprise(s)" << Qt::endl;
        return ApiReply::ok({{"id", id}, {"push_sent", a->devices}, {"enterprises", qint64(a->enterprises.size())}},
                            QStringLiteral("Campagne envoyée : %1 push").arg(a->devices));
    }
    if (action == u"delete") {
        const qint64 id = wire::integer(body.value("id"));
        const auto campaign = ctx.db.row("SELECT id, sent_at FROM platform_push_campaigns WHERE id = ?", {id});
        if (!campaign) return replies::notFound(QStringLiteral("Campagne introuvable"));
        // A campaign sent is the record of what reached the tenants: support's deletions are in the list.
        ctx.db.run("DELETE FROM platform_push_campaigns WHERE id = ?", {id});
        return ApiReply::ok({}, QStringLiteral("Campagne supprimée"));
    }
    return replies::notFound(QStringLiteral("Action non prise en charge"));
}

} // namespace

// Operators, tenants and employees are looked up by e-mail or name, so they must be in the
// database before this runs. The first announcement or campaign that cannot be inserted ends the
// load with false, and rows already written stay unless the caller undoes them.
bool loadDemoPlatformCommunication(Database& db) {
    const QJsonObject& d = commData();
    for (const QJsonValue& v : d["devices"].toArray()) {
        const QJsonObject dev = v.toObject();
        QVariant enterprise, employee, op;
        // A device belongs either to an operator or to a tenant. The columns of the other side
        // stay null, and the two counting functions rely on that.
        if (dev.contains("operator")) {
            op = db.scalar("SELECT id FROM platform_users WHERE email = ?", {dev["operator"].toString()});
            // A device whose owner is not in the database is passed over and does not fail the
            // load.
            if (!op.isValid() || op.isNull()) continue;
        } else {
            enterprise = db.scalar("SELECT id FROM enterprises WHERE name = ?", {dev["enterprise"].toString()});
            if (!enterprise.isValid() || enterprise.isNull()) continue;
            // The employee is optional; without one the device still counts for the tenant.
            if (dev.contains("employee")) employee = db.scalar("SELECT id FROM employees WHERE email = ?", {dev["employee"].toString()});
        }
        // One row per device, with the platform alternating from android: a count of 3 gives
        // android, ios, android.
        for (int i = 0; i < dev["count"].toInt(); ++i)
            db.insert("INSERT INTO platform_push_devices (enterprise_id, employee_id, platform_user_id, platform) VALUES (?, ?, ?, ?)",
                      {enterprise, employee, op, i % 2 ? QStringLiteral("ios") : QStringLiteral("android")});
    }
    const QString author = db.scalar("SELECT name FROM platform_users ORDER BY id LIMIT 1").toString();
    for (const QJsonValue& v : d["announcements"].toArray()) {
        // Dates in the data are numbers of days from the moment of loading, negative for the past,
        // so the demo shows the same mix of live, scheduled and expired whenever it is loaded. A
        // JSON null stores no date.
        const QJsonObject a = v.toObject();
        const QString created = commDaysFromNow(-25);
        QJsonArray plans;
        for (const QJsonValue& p : a["plans"].toArray()) plans.append(p);
        // The demo's active announcements were published when they were made.
        if (db.insert("INSERT INTO platform_announcements (title, message, type, target, plan_ids, starts_at, ends_at, is_active, "
                      "author_name, created_at, updated_at, published_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {a["title"].toString(), a["message"].toString(), a["type"].toString(), a["target"].toString(), commJson(plans),
                       a["starts_days"].isNull() ? QVariant() : QVariant(commDaysFromNow(a["starts_days"].toDouble())),
                       a["ends_days"].isNull() ? QVariant() : QVariant(commDaysFromNow(a["ends_days"].toDouble())),
                       a["active"].toInt(), author, created, created, a["active"].toInt() == 1 ? QVariant(created) : QVariant()}) < 0)
            return false;
    }
    for (const QJsonValue& v : d["email_campaigns"].toArray()) {
        const QJsonObject c = v.toObject();
        const auto t = commEmailTemplate(c["template_key"].toString());
        // A campaign naming an unknown template fails the load, because its body is rendered from
        // the template and the columns refuse null.
        if (!t) return false;
        const CommRendered r = commRenderEmail(*t, "fr_FR", {}, c["subject"].toString());
        // Failed addresses are part of the recipients, so the number sent is the difference: 5
        // recipients with 1 failure give 4.
        const QJsonArray to = c["recipients"].toArray(), failed = c["failed"].toArray();
        const QString when = commDaysFromNow(-c["days_ago"].toDouble());
        if (db.insert("INSERT INTO platform_email_campaigns (subject, template_key, locale, body_text, body_html, recipients, failed_emails, "
                      "recipients_count, sent_count, failed_count, status, author_name, created_at, sent_at) "
                      "VALUES (?, ?, 'fr_FR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {c["subject"].toString(), c["template_key"].toString(), r.text, r.html, commJson(to), commJson(failed),
                       qint64(to.size()), qint64(to.size() - failed.size()), qint64(failed.size()), c["status"].toString(), author,
                       when, when}) < 0)
            return false;
    }
    for (const QJsonValue& v : d["push_campaigns"].toArray()) {
        const QJsonObject c = v.toObject();
        // The counts of a demo push campaign are taken from the data as they are; they are not
        // computed from the devices inserted above.
        const QString when = commDaysFromNow(-c["days_ago"].toDouble());
        const QJsonArray recipients{QJsonObject{{"name", "Pharmacie du Parc"}, {"push_sent", 4}},
                                    QJsonObject{{"name", "Café des Arts"}, {"push_sent", 3}}};
        if (db.insert("INSERT INTO platform_push_campaigns (title, message, template_key, audience, notification_type, locale, plan_ids, "
                      "push_sent, push_failed, in_app_created, enterprises_count, recipients, status, author_name, created_at, sent_at) "
                      "VALUES (?, ?, ?, ?, ?, 'fr_FR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {c["title"].toString(), c["message"].toString(), c["template_key"].toString(), c["audience"].toString(),
                       c["notification_type"].toString(), c["audience"].toString() == u"plan" ? QStringLiteral("[3]") : QStringLiteral("[]"),
                       c["push_sent"].toInt(), c["push_failed"].toInt(), c["in_app_created"].toInt(), c["enterprises_count"].toInt(),
                       commJson(recipients), c["status"].toString(), author, when, when}) < 0)
            return false;
    }
    return true;
}

// A scheduled announcement reaches the tenants once its start has come:
// published_at, set in the same write, keeps it from being filed twice.
int publishDueAnnouncements(BackendContext& ctx, const QDateTime& now) {
    // The same text is used for the query and for commPublishIfLive, so an announcement selected
    // as due is also judged live there.
    const QString at = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    int published = 0;
    // The limits repeat those of commAnnouncementStatus, start included and end excluded, and must
    // change with it. An announcement whose end passed before it was published is not selected and
    // stays unpublished.
    for (const QJsonValue& r : ctx.db.rows("SELECT id FROM platform_announcements WHERE published_at IS NULL AND is_active = 1 "
                                           "AND (starts_at IS NULL OR starts_at <= ?) AND (ends_at IS NULL OR ends_at > ?) ORDER BY id",
                                           {at, at})) {
        const qint64 id = r.toObject().value("id").toInteger();
        commPublishIfLive(ctx, id, at);
        // The stamp is read back so that the result counts announcements really marked as
        // published, including one whose target reached no tenant.
        if (ctx.db.scalar("SELECT published_at IS NOT NULL FROM platform_announcements WHERE id = ?", {id}).toInt() == 1) ++published;
    }
    return published;
}

void registerPlatformCommunicationRoutes(BackendContext& ctx) {
    // Statements are compared by their full text, so registering again in the same process, for a
    // second context for example, does not add the tables twice.
    for (const QString& sql : commSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    // Each handler is wrapped under the same name as its route, so the two texts on a line have to
    // be changed together.
    ctx.route(QStringLiteral("platform-announcements"), platformJournalled(QStringLiteral("platform-announcements"), commAnnouncements));
    ctx.route(QStringLiteral("platform-email-marketing"), platformJournalled(QStringLiteral("platform-email-marketing"), commEmail));
    ctx.route(QStringLiteral("platform-push-marketing"), platformJournalled(QStringLiteral("platform-push-marketing"), commPush));
}
