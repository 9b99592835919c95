// The operator console's endpoints (platform-*): cross-tenant reads for the
// platform's own staff. Every one answers 401 without a session and 403 to a
// tenant's session; the one exception is ending an impersonation, which the
// impersonated session itself sends.

#include "platform_route_support.h"

#include "backend_context.h"
#include "backend_config.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "secrets.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QUuid>

namespace {

// Keeps the operator console's tables, builds its dashboard answer, supplies the helpers its
// endpoints share and fills the demo data set. A dashboard request passes platformOperator first,
// then runs aggregate queries whose raw status keys turn into French labels and colours just
// before they are sent. An enterprise lives in the tenants' enterprises table, and its row in
// platform_enterprise_accounts makes it visible to the joins here; platformEnrolEnterprise and the
// demo seed write that row. Dates are compared as text, so both also bring creation dates to one
// format. registerPlatformRoutes adds the table definitions to the shared schema list and hooks up
// the routes.
const QStringList& platformSchema() {
    // IF NOT EXISTS makes these statements harmless to run again, but it also means that a column
    // added here does not reach a table that already exists. The primary key on enterprise_id
    // allows one account per enterprise, and the INSERT OR IGNORE in platformEnrolEnterprise
    // relies on it.
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_enterprise_accounts (
            enterprise_id INTEGER PRIMARY KEY REFERENCES enterprises(id), subscription_status TEXT NOT NULL,
            plan_name TEXT NOT NULL, mrr REAL NOT NULL DEFAULT 0, health_score REAL, risk_level TEXT NOT NULL DEFAULT 'good',
            last_activity_at TEXT, is_deleted INTEGER NOT NULL DEFAULT 0))",
        R"(CREATE TABLE IF NOT EXISTS platform_payments (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), amount REAL NOT NULL,
            currency TEXT NOT NULL DEFAULT 'EUR', status TEXT NOT NULL, payment_method TEXT, reference TEXT NOT NULL,
            paid_at TEXT, created_at TEXT, plan_id INTEGER, billing_cycle TEXT, external_id TEXT, notes TEXT, fail_reason TEXT,
            is_singpay INTEGER NOT NULL DEFAULT 0, singpay_payment_url TEXT, singpay_transaction_id TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_invoices (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), invoice_number TEXT NOT NULL UNIQUE,
            amount REAL NOT NULL, status TEXT NOT NULL, issued_at TEXT NOT NULL, due_at TEXT NOT NULL,
            subscription_id INTEGER, tax_amount REAL NOT NULL DEFAULT 0, total_amount REAL, currency_id INTEGER,
            sent_at TEXT, paid_at TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_admin_alerts (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), type TEXT NOT NULL,
            severity TEXT NOT NULL, title TEXT NOT NULL, message TEXT, is_read INTEGER NOT NULL DEFAULT 0,
            read_at TEXT, metadata TEXT, created_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_impersonation_logs (
            id INTEGER PRIMARY KEY, platform_user_id INTEGER NOT NULL REFERENCES platform_users(id),
            enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), employee_id INTEGER NOT NULL REFERENCES employees(id),
            reason TEXT NOT NULL, session_digest TEXT, started_at TEXT NOT NULL, ended_at TEXT))",
    };
    return s;
}

} // namespace

// Year first and zero-padded, so text order is time order; queries such as "created_at >= ?"
// depend on that and go wrong if another format is mixed in.
QString platformNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString platformDaysAgo(int days) {
    // Counts calendar days and keeps the time of day: 30 days before 31 March 10:00 is 1 March
    // 10:00.
    return QDateTime::currentDateTime().addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// For display only: the value is rounded to two decimals and the grouping character comes from
// Qt's locale data, so compute and compare on the raw number.
QString platformMoney(double v) { return QLocale(QLocale::French).toString(v, 'f', 2) + QStringLiteral(" €"); }

// A LIKE pattern that finds the text as typed: its wildcards are escaped.
QString platformLike(const QString& q) {
    QString t = q;
    // The backslash has to go first. "50%" becomes "50\%"; were the percent sign escaped first,
    // the added backslash would then be doubled and the wildcard would be live again. An empty
    // search ends as "%%", which matches every text that is not NULL.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

const QHash<QString, QString>& platformLabels() {
    // One table serves statuses, risk levels, alert types and sectors alike, so a key can have
    // only one wording across them. Several keys share a label ("trial" and "trialing", "overdue"
    // and "past_due"), so a label cannot be turned back into its key.
    static const QHash<QString, QString> l{
        {"active", "Actif"},         {"trial", "Essai"},          {"suspended", "Suspendu"},  {"expired", "Expiré"},
        {"cancelled", "Résilié"},    {"completed", "Complété"},   {"pending", "En attente"},  {"failed", "Échoué"},
        {"refunded", "Remboursé"},   {"paid", "Payée"},           {"sent", "Envoyée"},        {"overdue", "En retard"},
        {"draft", "Brouillon"},      {"past_due", "En retard"},   {"trialing", "Essai"},      {"good", "Bonne santé"},     {"medium", "À surveiller"}, {"high", "Risque élevé"},
        {"critical", "Critique"},    {"churned", "Perdu"},        {"open", "Ouvert"},         {"in_progress", "En cours"},
        {"waiting", "En attente"},   {"resolved", "Résolu"},      {"closed", "Fermé"},        {"churn_risk", "Risque churn"},
        {"payment_failed", "Paiement échoué"}, {"inactive", "Inactivité"}, {"health_score_low", "Score santé faible"},
        {"quota_exceeded", "Quota dépassé"},   {"low", "Faible"},          {"normal", "Normale"},
        {"retail", "Commerce"},      {"restaurant", "Restauration"}, {"pharmacy", "Pharmacie"}, {"fashion", "Mode"},
        {"hardware", "Quincaillerie"}, {"bakery", "Boulangerie"},  {"beauty", "Beauté"},      {"electronics", "Électronique"}};
    return l;
}
QString platformLabel(const QString& key) { return platformLabels().value(key, key); }

std::optional<QJsonObject> platformCurrentPlan(Database& db, qint64 enterpriseId) {
    // The query runs only where the table has the plan_id column. The highest subscription id that
    // is not cancelled wins, whatever its other status: with 4 cancelled, 3 expired and 2 active,
    // subscription 3 is taken. The join passes over a subscription whose plan row is gone.
    if (db.columnsOf("platform_subscriptions").contains("plan_id"))
        if (auto sub = db.row("SELECT s.id AS subscription_id, p.id, p.name FROM platform_subscriptions s "
                              "JOIN platform_subscription_plans p ON p.id = s.plan_id "
                              "WHERE s.enterprise_id = ? AND s.status <> 'cancelled' ORDER BY s.id DESC LIMIT 1",
                              {enterpriseId}))
            return sub;
    // Reached only when no subscription gave a plan. The result then has no "subscription_id",
    // which is how a caller can tell the two sources apart.
    if (db.columnsOf("platform_enterprise_profiles").contains("subscription_plan_id"))
        if (auto chosen = db.row("SELECT p.id, p.name FROM platform_enterprise_profiles f JOIN platform_subscription_plans p "
                                 "ON p.id = f.subscription_plan_id WHERE f.enterprise_id = ?",
                                 {enterpriseId}))
            return chosen;
    return std::nullopt;
}

QString platformStatusColorToken(const QString& key) {
    // A key without an entry, as the sectors are, gets the fallback below. That one is written as
    // rgb() while the entries are hexadecimal, so whatever reads the token must accept both forms.
    static const QHash<QString, QString> c{{"active", "#059669"},    {"trial", "#2563EB"},     {"suspended", "#D97706"},
                                           {"expired", "#DC2626"},   {"cancelled", "#64748B"}, {"completed", "#059669"},
                                           {"pending", "#D97706"},   {"failed", "#DC2626"},    {"refunded", "#64748B"},
                                           {"good", "#059669"},      {"medium", "#D97706"},    {"high", "#EA580C"},
                                           {"critical", "#DC2626"},  {"churned", "#64748B"},   {"churn_risk", "#7C3AED"},
                                           {"payment_failed", "#DC2626"}, {"inactive", "#64748B"},
                                           {"health_score_low", "#DB2777"}};
    return c.value(key, QStringLiteral("rgb(108,92,231)"));
}

// The operator behind the request; a tenant's session is refused.
std::optional<Identity> platformOperator(BackendContext& ctx, const ApiRequest& req, ApiReply* failure) {
    // `failure` is written only on refusal and is not checked for null, so callers pass a real
    // reply and return it when the result is empty. The session is tested before the role because
    // isPlatform needs an identity to read.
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

bool platformEnrolEnterprise(Database& db, qint64 enterpriseId) {
    if (enterpriseId <= 0) return false;
    // A missing, non-numeric, zero or negative setting falls back to 14 days: "30" gives 30, while
    // "abc" converts to 0 and gives 14.
    const QVariant days = db.scalar("SELECT config_value FROM platform_config WHERE config_key = 'trial_days'");
    const int trialDays = days.isValid() && days.toInt() > 0 ? days.toInt() : 14;
    const QString now = platformNow();
    // Every enterprise's creation reads in the one format of the console's dates
    // ("yyyy-MM-dd HH:mm:ss", local time), whichever road wrote it.
    const QString created = db.scalar("SELECT created_at FROM enterprises WHERE id = ?", {enterpriseId}).toString();
    // Only a valid ISO date with a "T" is rewritten, so a second call leaves the converted text
    // alone. A UTC time moves to local time: 22:30 with a "Z" becomes 00:30 of the next day on a
    // machine two hours ahead. An unknown enterprise gives an empty text and skips the update.
    if (const QDateTime at = QDateTime::fromString(created, Qt::ISODate); created.contains(u'T') && at.isValid())
        if (!db.run("UPDATE enterprises SET created_at = ? WHERE id = ?",
                    {at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), enterpriseId}))
            return false;
    // OR IGNORE keeps an existing row as it is, so enrolling again does not reset a status or
    // restart a trial, and a changed trial length touches new enrolments only. The profile is not
    // tried when the account insert fails. No transaction is opened here; a caller that needs all
    // or nothing holds one around the call.
    return db.run("INSERT OR IGNORE INTO platform_enterprise_accounts (enterprise_id, subscription_status, plan_name, mrr, "
                  "risk_level, last_activity_at) VALUES (?, 'trial', 'Essai', 0, 'good', ?)", {enterpriseId, now}) &&
           db.run("INSERT OR IGNORE INTO platform_enterprise_profiles (enterprise_id, uuid, trial_ends_at) VALUES (?, ?, ?)",
                  {enterpriseId, QUuid::createUuid().toString(QUuid::WithoutBraces),
                   QDateTime::currentDateTime().addDays(trialDays).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

double platformMonthlyRecurringRevenue(Database& db) {
    // A yearly subscription of 1200 counts 100 and a monthly one of 50 counts 50, together 150.
    // Dividing by 12.0 rather than 12 keeps the fraction when SQLite holds the amount as an
    // integer. A billing cycle other than "yearly" counts in full, and COALESCE turns the NULL sum
    // of no rows into 0.
    return db.scalar("SELECT COALESCE(SUM(CASE WHEN billing_cycle = 'yearly' THEN amount / 12.0 ELSE amount END), 0) "
                     "FROM platform_subscriptions WHERE status = 'active'").toDouble();
}

qint64 platformOverdueSubscriptions(Database& db) {
    // Counts subscriptions, not enterprises: one with two overdue subscriptions counts twice.
    return db.scalar("SELECT COUNT(*) FROM platform_subscriptions WHERE status = 'past_due'").toLongLong();
}

// Compares the role slug and nothing else, so give it the identity that platformOperator returned.
bool platformIsSuperAdmin(const Identity& who) { return who.roleSlug == u"super_admin"; }
ApiReply platformReservedToSuperAdmin() { return ApiReply::fail(403, QStringLiteral("Action réservée aux Super Admin")); }

PlatformPage platformPageOf(const ApiRequest& req) {
    PlatformPage p;
    // An absent or unreadable page converts to 0 and is raised to 1. The bound is applied to the
    // 64-bit value before the cast, and with at most 100 rows a page the cap keeps offset() near
    // ten million, well inside an int.
    p.page = static_cast<int>(wire::bounded(1, req.queryValue("page").toLongLong(), 100000));
    const qint64 per = req.queryValue("per_page").toLongLong();
    // Zero, negative and unreadable sizes become 20 before the bound is applied; otherwise an
    // absent per_page would be raised to 1 row. A size of 500 is cut to 100.
    p.perPage = static_cast<int>(wire::bounded(1, per > 0 ? per : 20, 100));
    return p;
}
QJsonObject platformPagination(const PlatformPage& p, qint64 total) {
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages, 40 rows give 2. No rows would
    // give 0, so qMax keeps at least one page. perPage must not be 0, which platformPageOf
    // ensures.
    return {{"page", p.page},
            {"per_page", p.perPage},
            {"total", total},
            {"total_pages", qMax<qint64>(1, (total + p.perPage - 1) / p.perPage)}};
}

namespace {

// ---------------------------------------------------------------- dashboard

QJsonObject platformChart(const QJsonArray& rows, const QString& key, const QString& count) {
    // Three parallel arrays: the same index in each describes one slice, in the order the query
    // returned the rows. A NULL key gives an empty label and the fallback colour.
    QJsonArray labels, values, colors;
    for (const QJsonValue& r : rows) {
        const QString k = r[key].toString();
        labels.append(platformLabel(k));
        values.append(r[count].toDouble());
        colors.append(platformStatusColorToken(k));
    }
    return {{"labels", labels}, {"values", values}, {"colors", colors}};
}

ApiReply platformDashboard(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // The session is checked before the method, so a POST without a session is answered 401, not
    // 405.
    if (!platformOperator(ctx, req, &failure)) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    auto count = [&](const QString& sql, const QVariantList& b = {}) { return ctx.db.scalar(sql, b).toLongLong(); };
    // Ends inside a WHERE clause on purpose: each use appends " AND ..." or " GROUP BY ...", and
    // the leading space is needed.
    const QString live = QStringLiteral("FROM platform_enterprise_accounts WHERE is_deleted = 0");
    const double mrr = platformMonthlyRecurringRevenue(ctx.db);
    // The "01" is no date pattern and stays literal, giving the first of the month. A bare date
    // sorts before the same date with a time, so a payment made at midnight on the first is
    // included.
    const QString monthStart = QDate::currentDate().toString(QStringLiteral("yyyy-MM-01"));
    const double month = ctx.db.scalar("SELECT COALESCE(SUM(amount), 0) FROM platform_payments WHERE status = 'completed' AND paid_at >= ?",
                                       {monthStart}).toDouble();
    // AVG over no rows is NULL, which is sent as a JSON null so that "no score yet" does not read
    // as a score of 0. Otherwise it is rounded to one decimal: 72.46 becomes 72.5.
    const QVariant health = ctx.db.scalar("SELECT AVG(health_score) " + live + " AND health_score IS NOT NULL");
    // The active and trial counts read the status on the account row, while the overdue count and
    // the recurring revenue read platform_subscriptions, so the two need not move together.
    const QJsonObject kpis{
        {"enterprises_active", count("SELECT COUNT(*) " + live + " AND subscription_status = 'active'")},
        {"enterprises_trial", count("SELECT COUNT(*) " + live + " AND subscription_status = 'trial'")},
        {"subscriptions_past_due", platformOverdueSubscriptions(ctx.db)},
        {"enterprises_new_30d", count("SELECT COUNT(*) FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id "
                                      "WHERE a.is_deleted = 0 AND e.created_at >= ?", {platformDaysAgo(30)})},
        {"alerts_critical", count("SELECT COUNT(*) FROM platform_admin_alerts WHERE severity = 'critical' AND is_read = 0")},
        {"alerts_unread", count("SELECT COUNT(*) FROM platform_admin_alerts WHERE is_read = 0")},
        {"health_avg_score", health.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(std::round(health.toDouble() * 10) / 10)},
        {"mrr_estimate", platformMoney(mrr)},
        {"mrr_label", platformMoney(mrr)},
        {"revenue_month_label", platformMoney(month)}};
    // Completed payments of the last six months, oldest first.
    QJsonArray labels, values;
    double total = 0;
    const QDate first = QDate::currentDate().addMonths(-5);
    for (int i = 0; i < 6; ++i) {
        // Starting from day 1 keeps month steps exact, even when today is the 31st; i = 5 is the
        // current month.
        const QDate m = QDate(first.year(), first.month(), 1).addMonths(i);
        // The range includes the first of the month and excludes the first of the next, so a
        // payment late on the last day counts once. One query per month keeps a month without
        // payments in the chart as 0, where a GROUP BY would drop it.
        const double v = ctx.db.scalar("SELECT COALESCE(SUM(amount), 0) FROM platform_payments WHERE status = 'completed' "
                                       "AND paid_at >= ? AND paid_at < ?",
                                       {m.toString("yyyy-MM-dd"), m.addMonths(1).toString("yyyy-MM-dd")}).toDouble();
        labels.append(QLocale(QLocale::French).toString(m, QStringLiteral("MMM")));
        values.append(v);
        total += v;
    }
    QJsonObject revenue{{"labels", labels}, {"values", values}, {"colors", QJsonArray{"#6C5CE7"}}, {"total", total}};
    // Each chart has its own scope: sectors keep the six largest and drop the rest without an
    // "other" slice, payments cover all dates, and alerts count unread ones only.
    const QJsonObject charts{
        {"revenue", revenue},
        {"enterprises_status", platformChart(ctx.db.rows("SELECT subscription_status AS k, COUNT(*) AS n " + live + " GROUP BY k ORDER BY n DESC"), "k", "n")},
        {"health_risk", platformChart(ctx.db.rows("SELECT risk_level AS k, COUNT(*) AS n " + live + " GROUP BY k ORDER BY n DESC"), "k", "n")},
        {"sectors", platformChart(ctx.db.rows("SELECT e.sector AS k, COUNT(*) AS n FROM enterprises e JOIN platform_enterprise_accounts a "
                                              "ON a.enterprise_id = e.id WHERE a.is_deleted = 0 AND e.sector IS NOT NULL "
                                              "GROUP BY k ORDER BY n DESC LIMIT 6"), "k", "n")},
        {"payments_status", platformChart(ctx.db.rows("SELECT status AS k, COUNT(*) AS n FROM platform_payments GROUP BY k ORDER BY n DESC"), "k", "n")},
        {"alerts_type", platformChart(ctx.db.rows("SELECT type AS k, COUNT(*) AS n FROM platform_admin_alerts WHERE is_read = 0 "
                                                  "GROUP BY k ORDER BY n DESC"), "k", "n")}};
    QJsonArray payments, alerts, enterprises;
    // SQLite sorts NULL last in descending order, so payments without a paid_at show up only when
    // fewer than five have one. The id settles equal dates.
    for (const QJsonValue& r : ctx.db.rows("SELECT e.name AS enterprise_name, p.amount, p.status, p.paid_at AS date FROM platform_payments p "
                                           "JOIN enterprises e ON e.id = p.enterprise_id ORDER BY p.paid_at DESC, p.id DESC LIMIT 5")) {
        QJsonObject o = r.toObject();
        o.insert("amount_label", platformMoney(o.value("amount").toDouble()));
        payments.append(o);
    }
    // The CASE ranks severities by urgency, which alphabetical order would not do; anything below
    // "high" shares rank 2 and is sorted by date, newest first.
    for (const QJsonValue& r : ctx.db.rows("SELECT a.title, a.type, a.severity, a.is_read, e.name AS enterprise_name FROM platform_admin_alerts a "
                                           "JOIN enterprises e ON e.id = a.enterprise_id WHERE a.is_read = 0 ORDER BY "
                                           "CASE a.severity WHEN 'critical' THEN 0 WHEN 'high' THEN 1 ELSE 2 END, a.created_at DESC LIMIT 5")) {
        QJsonObject o = r.toObject();
        o.insert("type_label", platformLabel(o.value("type").toString()));
        alerts.append(o);
    }
    // Relies on one date format: a space sorts before "T", so a date still written with a "T"
    // would come out as newer than all others of its day.
    for (const QJsonValue& r : ctx.db.rows("SELECT e.name, e.created_at, a.subscription_status FROM enterprises e JOIN platform_enterprise_accounts a "
                                           "ON a.enterprise_id = e.id WHERE a.is_deleted = 0 ORDER BY e.created_at DESC LIMIT 5")) {
        QJsonObject o = r.toObject();
        o.insert("subscription_status_label", platformLabel(o.value("subscription_status").toString()));
        enterprises.append(o);
    }
    return ApiReply::ok({{"kpis", kpis},
                         {"charts", charts},
                         {"recent", QJsonObject{{"payments", payments}, {"alerts", alerts}, {"enterprises", enterprises}}},
                         {"currency_symbol", "€"},
                         {"generated_at", platformNow()}});
}



} // namespace

QJsonObject platformImpersonationState(BackendContext& ctx, const QString& sessionDigest) {
    // An empty object means that no impersonation is running; there is no "is_impersonating":
    // false. Filling ended_at on the log row is enough to end the state for this session.
    if (sessionDigest.isEmpty()) return {};
    const auto row = ctx.db.row("SELECT l.id, u.name FROM platform_impersonation_logs l JOIN platform_users u ON u.id = l.platform_user_id "
                                "WHERE l.session_digest = ? AND l.ended_at IS NULL ORDER BY l.id DESC LIMIT 1",
                                {sessionDigest});
    if (!row) return {};
    return {{"is_impersonating", true}, {"impersonation_log_id", row->value("id")}, {"impersonator_name", row->value("name")}};
}

// Meant for one run on a fresh database: a second run would insert the account rows again and stop
// on their primary key. It returns false at the first failed operator, enterprise, account or
// ticket; rows written before that stay unless the caller rolls back.
bool seedPlatformDemoData(Database& db, const BackendConfig& config) {
    // The demo enterprises' creation in the console's one date format (local times written with a "T").
    if (!db.run("UPDATE enterprises SET created_at = substr(replace(created_at, 'T', ' '), 1, 19) "
                "WHERE created_at LIKE '____-__-__T__:__:__%' AND created_at NOT LIKE '%Z' AND created_at NOT LIKE '%+%'"))
        return false;
    // Text that is not valid JSON gives an empty object, so both loops do nothing and the seed
    // still returns true.
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform"))).object();
    for (const QJsonValue& o : file.value("operators").toArray()) {
        const QJsonObject op = o.toObject();
        if (db.insert("INSERT INTO platform_users (name, email, role_slug, password_hash) VALUES (?, ?, ?, ?)",
                      {op["name"].toString(), op["email"].toString(), op["role"].toString(),
                       secrets::hashPassword(config.operatorPassword, config.passwordIterations)}) < 0)
            return false;
    }
    // Declared outside the enterprise loop so that numbers run on from one enterprise to the next;
    // invoice_number is UNIQUE and would clash if the count restarted.
    int invoiceNo = 0, paymentNo = 0;
    for (const QJsonValue& v : file.value("enterprises").toArray()) {
        const QJsonObject e = v.toObject();
        qint64 id = 0;
        if (e.contains("existing")) {
            // An "existing" entry adds console data to an enterprise that is already stored. When
            // the name is not found the id is 0 and the whole entry is skipped, its payments and
            // tickets included.
            id = db.scalar("SELECT id FROM enterprises WHERE name = ?", {e["existing"].toString()}).toLongLong();
            if (id <= 0) continue;
        } else {
            id = db.insert("INSERT INTO enterprises (name, email, city, sector, created_at) VALUES (?, ?, ?, ?, ?)",
                           {e["name"].toString(), e["email"].toString(), e["city"].toString(), e["sector"].toString(),
                            platformDaysAgo(e["created_days_ago"].toInt())});
            if (id < 0) return false;
        }
        if (db.insert("INSERT INTO platform_enterprise_accounts (enterprise_id, subscription_status, plan_name, mrr, health_score, "
                      "risk_level, last_activity_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {id, e["status"].toString(), e["plan"].toString(), e["mrr"].toDouble(), e["health"].toDouble(),
                       e["risk"].toString(), platformDaysAgo(e["last_activity_days"].toInt())}) < 0)
            return false;
        for (const QJsonValue& p : e["payments"].toArray()) {
            const QJsonObject pay = p.toObject();
            // addMonths falls back to the last day of a shorter month: one month before 31 March
            // is the end of February.
            const QString date = QDateTime::currentDateTime().addMonths(-pay["months_ago"].toInt()).toString("yyyy-MM-dd HH:mm:ss");
            // The number is padded to five digits, so the seventh payment is "PAY-00007".
            db.insert("INSERT INTO platform_payments (enterprise_id, amount, status, payment_method, reference, paid_at) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {id, pay["amount"].toDouble(), pay["status"].toString(), pay["method"].toString(),
                       QStringLiteral("PAY-%1").arg(++paymentNo, 5, 10, QLatin1Char('0')), date});
        }
        for (const QJsonValue& i : e["invoices"].toArray()) {
            const QJsonObject inv = i.toObject();
            // An invoice falls due 15 days after issue. With months_ago 0 the due date is still
            // ahead, so "overdue" is stored as "sent"; with 1 it lies about two weeks back and
            // stays "overdue". An invoice due today still counts as sent.
            const QDateTime issued = QDateTime::currentDateTime().addMonths(-inv["months_ago"].toInt());
            // Overdue is a date past, not a word in the data: one still to fall due is only sent.
            const QString status = inv["status"].toString() == u"overdue" && issued.addDays(15).date() >= QDate::currentDate()
                                       ? QStringLiteral("sent")
                                       : inv["status"].toString();
            db.insert("INSERT INTO platform_invoices (enterprise_id, invoice_number, amount, status, issued_at, due_at) VALUES (?, ?, ?, ?, ?, ?)",
                      {id, QStringLiteral("FAC-SAAS-%1").arg(++invoiceNo, 5, 10, QLatin1Char('0')), inv["amount"].toDouble(),
                       status, issued.toString("yyyy-MM-dd HH:mm:ss"), issued.addDays(15).toString("yyyy-MM-dd HH:mm:ss")});
        }
        // Dates the first alert one day back, the second two days, and so on, so the data lists
        // them newest first.
        int n = 0;
        for (const QJsonValue& a : e["alerts"].toArray()) {
            const QJsonObject al = a.toObject();
            db.insert("INSERT INTO platform_admin_alerts (enterprise_id, type, severity, title, message, created_at) VALUES (?, ?, ?, ?, ?, ?)",
                      {id, al["type"].toString(), al["severity"].toString(), al["title"].toString(), al["message"].toString(),
                       platformDaysAgo(++n)});
        }
        // Console-only enterprises have no tenant data file: their tickets go
        // straight into the tenants' support tables, as if their shop had opened them.
        int ticketNo = 0;
        for (const QJsonValue& t : e["tickets"].toArray()) {
            const QJsonObject tk = t.toObject();
            const qint64 ticket = db.insert("INSERT INTO support_tickets (enterprise_id, ticket_number, subject, status, priority, "
                                            "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                            {id, QStringLiteral("TCK-%1-%2").arg(QDate::currentDate().year()).arg(++ticketNo, 4, 10, QLatin1Char('0')),
                                             tk["subject"].toString(), tk["status"].toString(), tk["priority"].toString(),
                                             platformDaysAgo(5), platformDaysAgo(1)});
            // Stops here because the messages below need a real ticket id.
            if (ticket < 0) return false;
            // Spaces the messages out: the first is 3 days old, the second 2, the third and later
            // ones 1, which matches the ticket's updated_at. Later messages can share a timestamp,
            // so only their id then tells the order.
            int step = 0;
            for (const QJsonValue& m : tk["messages"].toArray())
                db.insert("INSERT INTO support_messages (enterprise_id, ticket_id, sender_type, message, created_at) VALUES (?, ?, ?, ?, ?)",
                          {id, ticket, m["from"].toString() == u"support" ? QStringLiteral("support") : QStringLiteral("employee"),
                           m["body"].toString(), platformDaysAgo(3 - qMin(step++, 2))});
        }
    }
    return true;
}

void registerPlatformRoutes(BackendContext& ctx) {
    // The list is shared, so each statement is added only if absent; registering again does not
    // duplicate the tables' definitions.
    for (const QString& sql : platformSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    // The route itself checks nothing here; the handler refuses callers who are not operators.
    ctx.route(QStringLiteral("platform-dashboard"), platformDashboard);
    registerPlatformNotificationRoutes(ctx);
}
