// The console's tenant management: the enterprises with their administrative
// actions, a tenant's shops and staff, health scores with churn alerts, and
// the platform alerts. Operator sessions only (401 without a session, 403 to a
// tenant's). Everything is written to the tables the tenant endpoints read, so
// an employee created here signs in and an inactive shop leaves the tenant's
// list.

#include "backend_config.h"
#include "backend_context.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "platform_route_support.h"
#include "platform_support_policy.h"
#include "secrets.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QUuid>
#include <cmath>

namespace {

// Serves the operator console's JSON endpoints over a SQLite database and seeds the demo rows
// behind them. Each handler first passes through tadmOperator, then branches on method and action,
// checks the input, writes, and shapes its answer with the tadmPresent helpers. The tables created
// here hold extra columns keyed by enterprise, shop or employee, so their rows are made on demand
// before an UPDATE relies on them. Registration adds this schema and wraps the handlers for the
// journal; the demo loader needs these tables and the base tenant rows to exist already.
const QStringList& tenantAdminSchema() {
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_enterprise_profiles (
            enterprise_id INTEGER PRIMARY KEY REFERENCES enterprises(id), uuid TEXT NOT NULL,
            max_shops INTEGER NOT NULL DEFAULT 1, max_employees INTEGER NOT NULL DEFAULT 5, subscription_plan_id INTEGER,
            trial_ends_at TEXT, subscription_ends_at TEXT, deleted_at TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_shop_states (
            shop_id INTEGER PRIMARY KEY REFERENCES shops(id), type TEXT NOT NULL DEFAULT 'boutique',
            is_default INTEGER NOT NULL DEFAULT 0, created_at TEXT, updated_at TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_employee_profiles (
            employee_id INTEGER PRIMARY KEY REFERENCES employees(id), salary REAL NOT NULL DEFAULT 0,
            commission_rate REAL NOT NULL DEFAULT 0, hire_date TEXT, default_shop_id INTEGER,
            can_sell INTEGER NOT NULL DEFAULT 1, can_manage_stock INTEGER NOT NULL DEFAULT 0, last_login_at TEXT))",
        R"(CREATE TABLE IF NOT EXISTS platform_health_history (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), score REAL NOT NULL,
            calculated_at TEXT NOT NULL))",
    };
    return s;
}

// Local time as fixed-width text. The fields run from year to second, so comparing two such
// strings in SQL also compares them in time, which the inactivity and 30-day filters depend on. A
// different pattern here would no longer compare correctly with rows already stored.
QString tadmNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Takes fractions and negative values: 0.5 adds 43,200 seconds and -7 goes back 604,800. The
// result has the same text form as tadmNow, so it can be bound directly as a cut-off against a
// stored time.
QString tadmDaysFromNow(double days) {
    return QDateTime::currentDateTime().addSecs(static_cast<qint64>(days * 86400)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
// Turns a search text into a "contains" pattern in which the user's own wildcards are literal:
// 50%_a becomes %50\%\_a%. It works only in a LIKE that carries ESCAPE '\', as the conditions in
// this file do.
QString tadmLike(const QString& q) {
    QString t = q;
    // The backslash has to be doubled first. Done after the other two, it would double the
    // backslashes they had just added, and % and _ would act as wildcards again.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// One table serves the codes of several fields, so a code reads the same whichever field it comes
// from. That is why "high" is worded here as a risk level, while alert severities get a table of
// their own in tadmPresentAlerts.
const QHash<QString, QString>& tadmLabels() {
    static const QHash<QString, QString> l{
        {"active", "Actif"},          {"trial", "Essai"},           {"suspended", "Suspendu"},   {"expired", "Expiré"},
        {"cancelled", "Résilié"},     {"good", "Bonne santé"},      {"medium", "À surveiller"},  {"high", "Risque élevé"},
        {"critical", "Critique"},     {"churned", "Perdu"},         {"low", "Faible"},           {"churn_risk", "Risque churn"},
        {"payment_failed", "Paiement échoué"}, {"inactive", "Inactivité"}, {"health_score_low", "Score santé faible"},
        {"quota_exceeded", "Quota dépassé"},   {"dispute_escalated", "Litige escaladé"},
        {"boutique", "Boutique"},     {"entrepot", "Entrepôt"},     {"both", "Boutique + entrepôt"},
        {"maintenance", "Maintenance"}, {"completed", "Complété"},  {"pending", "En attente"},   {"failed", "Échoué"},
        {"paid", "Payée"},            {"sent", "Envoyée"},          {"overdue", "En retard"},    {"draft", "Brouillon"},
        {"past_due", "En retard"},    {"trialing", "Essai"}};
    return l;
}
// An unknown code comes back unchanged, so a status missing from the table shows as its raw code
// rather than as an empty label.
QString tadmLabel(const QString& key) { return tadmLabels().value(key, key); }

// The subscription states an update may store and the list may filter on, in the order the choices
// are shown. "archived" is not among them because archiving is the separate is_deleted flag; a
// tenant keeps its subscription status while archived.
const QStringList kTadmStatuses{"active", "trial", "suspended", "expired", "cancelled"};
// Both the accepted alert types and the keys under which tadmAlerts returns its counts per type,
// so a code added here reaches the choices, the validation and the stats together. It also needs
// an entry in tadmLabels, or its raw code is shown.
const QStringList kTadmAlertTypes{"churn_risk", "quota_exceeded", "payment_failed", "inactive", "dispute_escalated", "health_score_low"};
const QStringList kTadmSeverities{"low", "medium", "high", "critical"};

// The gate the route handlers call before anything else. On refusal it fills *failure and returns
// nullopt, and the caller returns that reply as it is; on success *failure is left untouched and
// must not be read. The session check comes before the platform check, because without an identity
// there is nothing to test.
std::optional<Identity> tadmOperator(BackendContext& ctx, const ApiRequest& req, ApiReply* failure) {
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

// Pages count from 1, so the offset is the number of rows on the pages before: page 3 at 20 per
// page skips 40. With page held to 100000 and at most 500 rows per page, the product stays under
// 50 million and fits an int.
struct TadmPage {
    int page = 1;
    int perPage = 20;
    int offset() const { return (page - 1) * perPage; }
};
// Reads page and per_page from the query and brings them into range instead of refusing them. Text
// that is missing or not a number converts to 0, which gives page 1 and 20 rows; a per_page of 900
// is cut down to maxPer.
TadmPage tadmPageOf(const ApiRequest& req, int maxPer = 100) {
    TadmPage p;
    p.page = static_cast<int>(wire::bounded(1, req.queryValue("page").toLongLong(), 100000));
    const qint64 per = req.queryValue("per_page").toLongLong();
    p.perPage = static_cast<int>(wire::bounded(1, per > 0 ? per : 20, maxPer));
    return p;
}
// The page count is rounded up: 41 rows at 20 per page give (41 + 19) / 20 = 3. With no rows the
// division gives 0, and qMax raises it to 1 so that an empty list still has a first page. perPage
// must be at least 1, which tadmPageOf ensures.
QJsonObject tadmPagination(const TadmPage& p, qint64 total) {
    return {{"page", p.page}, {"per_page", p.perPage}, {"total", total},
            {"total_pages", qMax<qint64>(1, (total + p.perPage - 1) / p.perPage)}};
}

// The e-mails of the console go to the backend's own console.
void tadmMail(const QString& to, const QString& subject, const QString& body) {
    // Qt::endl flushes as well as ending the line, so a message shows up at once even when the
    // output is buffered.
    QTextStream(stdout) << "[mail] To " << to << " — " << subject << "\n" << body << Qt::endl;
}

// A temporary password of 12 letters and digits, without look-alike characters.
QString tadmTempPassword() {
    static const QString chars = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString out;
    // QRandomGenerator::system() draws from the operating system's random source rather than from
    // a seeded sequence, as a password requires. bounded(n) gives 0 to n - 1, so the index stays
    // inside the string.
    for (int i = 0; i < 12; ++i) out += chars.at(QRandomGenerator::system()->bounded(chars.size()));
    return out;
}

// "YYYY-MM-DD HH:MM:SS" or a date alone; anything else is refused.
std::optional<QString> tadmEndDate(const QJsonValue& v) {
    // Three outcomes the caller must tell apart: an empty text means the date is to be cleared, a
    // filled one is the normalised date, and nullopt means the input could not be read.
    const QString t = wire::text(v).trimmed();
    if (t.isEmpty()) return QString();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) return std::nullopt;
        // A day given alone counts through its last second, so a trial or subscription that ends
        // on a day still covers that whole day.
        d = QDateTime(day, QTime(23, 59, 59));
    }
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Makes the profile row if it is missing and leaves an existing one alone, so the uuid stays the
// same once given. Later UPDATEs on the profile table depend on this: without a row they would
// change nothing and report no error. A new row takes the schema's limits of 1 shop and 5
// employees.
void tadmEnsureProfile(Database& db, qint64 enterpriseId) {
    if (!db.row("SELECT enterprise_id FROM platform_enterprise_profiles WHERE enterprise_id = ?", {enterpriseId}))
        db.run("INSERT INTO platform_enterprise_profiles (enterprise_id, uuid) VALUES (?, ?)",
               {enterpriseId, QUuid::createUuid().toString(QUuid::WithoutBraces)});
}

// Returns objects with id and name from the subscription plans table when it exists, otherwise
// from the demo file. Looking for the name column doubles as the test for the table, so a database
// without billing tables still offers plans. tadmUpdate validates against this same list, so what
// is offered is what is accepted.
QJsonArray tadmPlans(Database& db) {
    if (db.columnsOf("platform_subscription_plans").contains("name"))
        return db.rows("SELECT id, name FROM platform_subscription_plans ORDER BY id");
    QJsonArray out;
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_enterprises"))).object();
    for (const QJsonValue& p : file.value("plans").toArray()) out.append(p);
    return out;
}

// ---------------------------------------------------------------- enterprises

const char* kTadmEnterpriseSelect =
    "SELECT e.id, p.uuid, e.name, e.legal_name, e.email, e.phone, e.website, e.address, e.city, e.postal_code, e.sector, "
    "e.logo_url, e.created_at, e.security_policy, a.subscription_status, a.plan_name, a.mrr, a.health_score, a.risk_level, "
    "a.last_activity_at, p.max_shops, p.max_employees, p.subscription_plan_id, p.trial_ends_at, p.subscription_ends_at, "
    "p.deleted_at, c.name AS country_name, cu.code AS currency_code, cu.symbol AS currency_symbol, "
    "(SELECT label FROM sectors s WHERE s.key = e.sector) AS sector_db_label, "
    "(SELECT COUNT(*) FROM shops s WHERE s.enterprise_id = e.id) AS shops_count, "
    "(SELECT COUNT(*) FROM employees m WHERE m.enterprise_id = e.id) AS employees_count, "
    "(SELECT COUNT(*) FROM platform_admin_alerts al WHERE al.enterprise_id = e.id AND al.is_read = 0) AS unread_alerts "
    "FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id "
    "LEFT JOIN platform_enterprise_profiles p ON p.enterprise_id = e.id "
    "LEFT JOIN countries c ON c.id = e.country_id LEFT JOIN currencies cu ON cu.id = e.default_currency_id";

// Finishes a row of kTadmEnterpriseSelect for the client: codes gain labels, the helper column is
// dropped and the current plan replaces the stored plan name. The list and the detail share it;
// with detail set it also runs the product and sales counts, which are kept out of the list
// because they would cost two more queries per row.
QJsonObject tadmPresentEnterprise(Database& db, QJsonObject row, bool detail) {
    row.insert("subscription_status_label", tadmLabel(row.value("subscription_status").toString()));
    // One plan per customer: the hero, the billing tab and the edit sheet read the same one.
    if (const auto plan = platformCurrentPlan(db, row.value("id").toInteger())) {
        // platformCurrentPlan wins over the plan_name and subscription_plan_id read by the query.
        // When it finds no plan, the stored values stay in the row.
        row.insert("plan_name", plan->value("name"));
        row.insert("subscription_plan_id", plan->value("id"));
    }
    const QString sectorLabel = row.value("sector_db_label").toString();
    // The label from the sectors table comes first; a sector without one falls back to tadmLabel,
    // which returns the code itself when it does not know it.
    row.insert("sector_label", sectorLabel.isEmpty() ? tadmLabel(row.value("sector").toString()) : sectorLabel);
    row.remove("sector_db_label");
    row.insert("risk_label", tadmLabel(row.value("risk_level").toString()));
    const QJsonObject policy = QJsonDocument::fromJson(row.value("security_policy").toString().toUtf8()).object();
    if (detail) {
        // The stored policy is JSON text. A missing, unreadable or empty one parses to an empty
        // object and is sent as null, so the client can tell "no policy set" from a policy whose
        // switches are all off.
        row.insert("security_policy", policy.isEmpty() ? QJsonValue() : QJsonValue(policy));
        const qint64 id = row.value("id").toInteger();
        row.insert("products_count", db.scalar("SELECT COUNT(*) FROM products WHERE enterprise_id = ?", {id}).toLongLong());
        row.insert("sales_count", db.scalar("SELECT COUNT(*) FROM sales WHERE enterprise_id = ?", {id}).toLongLong());
        row.insert("storage_used_bytes", 0);
    } else {
        row.remove("security_policy");
    }
    return row;
}

// Lists the tenant's shops with their counts, including inactive ones. The state table is joined
// with LEFT JOIN because its row is created only when an action or the demo loader needs it; a
// shop without one appears as a non-default "boutique".
QJsonArray tadmShops(Database& db, qint64 enterpriseId) {
    // The warehouses table may be absent or have no shop_id column. Checking once before the loop
    // lets the count fall back to 0 instead of running a query that would fail for each shop.
    const bool warehouses = db.columnsOf("warehouses").contains("shop_id");
    QJsonArray out;
    for (const QJsonValue& v : db.rows(
             "SELECT s.id, s.name, s.code, s.address, s.city, s.phone, s.is_active, st.type, st.is_default, s.maintenance_mode, "
             "s.maintenance_reason, st.created_at, st.updated_at, "
             "(SELECT COUNT(*) FROM employee_shops es WHERE es.shop_id = s.id) AS employees_count, "
             "(SELECT COUNT(*) FROM sales x WHERE x.shop_id = s.id) AS sales_count, "
             "(SELECT COUNT(*) FROM product_stock ps WHERE ps.shop_id = s.id AND ps.quantity > 0) AS stock_skus_count, "
             "(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps WHERE ps.shop_id = s.id) AS stock_quantity "
             "FROM shops s LEFT JOIN platform_shop_states st ON st.shop_id = s.id WHERE s.enterprise_id = ? ORDER BY s.id",
             {enterpriseId})) {
        QJsonObject s = v.toObject();
        const bool active = s.value("is_active").toInteger() == 1;
        const bool maintenance = s.value("maintenance_mode").toInteger() == 1;
        // One status from two flags, with inactivity first: a shop that is both inactive and in
        // maintenance counts as inactive. tadmShopStats tallies this single value, so each shop
        // falls into exactly one of its three groups and the three add up to the total.
        const QString status = !active ? QStringLiteral("inactive") : maintenance ? QStringLiteral("maintenance") : QStringLiteral("active");
        s.insert("status", status);
        s.insert("status_label", status == u"inactive" ? QStringLiteral("Inactive") : status == u"maintenance" ? QStringLiteral("Maintenance")
                                                                                                              : QStringLiteral("Active"));
        const QString type = s.value("type").toString().isEmpty() ? QStringLiteral("boutique") : s.value("type").toString();
        s.insert("type", type);
        s.insert("type_label", tadmLabel(type));
        // The column is NULL when the shop has no state row; comparing with 1 turns that into a
        // plain 0, so the client gets a number in both cases.
        s.insert("is_default", s.value("is_default").toInteger() == 1 ? 1 : 0);
        s.insert("maintenance_mode", maintenance ? 1 : 0);
        s.insert("warehouses_count", warehouses ? db.scalar("SELECT COUNT(*) FROM warehouses WHERE shop_id = ?", {s.value("id").toInteger()}).toLongLong() : 0);
        s.insert("settings", QJsonObject{{"tax_enabled", true}});
        out.append(s);
    }
    return out;
}

// Adds up the array tadmShops built rather than asking the database again, so the totals match the
// rows shown beside them. It therefore needs the status and the count keys that tadmShops inserts.
// An employee assigned to two shops counts twice in total_employees_linked, since the links are
// added up, not the people.
QJsonObject tadmShopStats(const QJsonArray& shops) {
    qint64 active = 0, maintenance = 0, inactive = 0, defaults = 0, sales = 0, linked = 0, skus = 0, wh = 0;
    for (const QJsonValue& v : shops) {
        const QJsonObject s = v.toObject();
        const QString st = s.value("status").toString();
        active += st == u"active";
        maintenance += st == u"maintenance";
        inactive += st == u"inactive";
        defaults += s.value("is_default").toInteger() == 1;
        sales += s.value("sales_count").toInteger();
        linked += s.value("employees_count").toInteger();
        skus += s.value("stock_skus_count").toInteger();
        wh += s.value("warehouses_count").toInteger();
    }
    return {{"total", shops.size()}, {"active", active}, {"maintenance", maintenance}, {"inactive", inactive},
            {"default_count", defaults}, {"total_sales", sales}, {"total_employees_linked", linked},
            {"total_stock_skus", skus}, {"total_warehouses", wh}};
}

// Adds labels to alert rows and turns the stored metadata text into an object. A row without
// metadata, or a query that did not select it, gets an empty object, so the key can be read
// without a check.
QJsonArray tadmPresentAlerts(const QJsonArray& rows) {
    QJsonArray out;
    for (const QJsonValue& v : rows) {
        QJsonObject a = v.toObject();
        a.insert("type_label", tadmLabel(a.value("type").toString()));
        // Separate from tadmLabels because the codes overlap with the risk levels: "medium" is
        // "Moyenne" as a severity but "À surveiller" as a risk.
        static const QHash<QString, QString> severityLabels{{"low", "Faible"}, {"medium", "Moyenne"}, {"high", "Élevée"}, {"critical", "Critique"}};
        a.insert("severity_label", severityLabels.value(a.value("severity").toString(), a.value("severity").toString()));
        const QJsonObject meta = QJsonDocument::fromJson(a.value("metadata").toString().toUtf8()).object();
        a.insert("metadata", meta);
        out.append(a);
    }
    return out;
}

// The enterprise's roles, each saying whether support may hand it out (within
// the managers' rights): the employee sheet offers support those only.
QJsonArray tadmRoles(Database& db, qint64 enterpriseId) {
    QJsonArray roles;
    for (const QJsonValue& r : db.rows("SELECT id, name FROM roles WHERE enterprise_id = ? ORDER BY id", {enterpriseId})) {
        QJsonObject o = r.toObject();
        o.insert("support_may_grant", supportRoleWithinManagers(db, enterpriseId, o.value("id").toInteger()));
        roles.append(o);
    }
    return roles;
}

// The choices for the edit sheet: statuses, sectors and plans are the same for all tenants, while
// roles and shops are limited to this enterprise. Inactive shops are included here, unlike in
// tadmEmployeeMeta.
QJsonObject tadmMeta(Database& db, qint64 enterpriseId) {
    QJsonArray statuses, sectors;
    for (const QString& s : kTadmStatuses) statuses.append(QJsonObject{{"value", s}, {"label", tadmLabel(s)}});
    for (const QJsonValue& s : db.rows("SELECT key, label FROM sectors ORDER BY position")) sectors.append(s);
    return {{"subscription_statuses", statuses},
            {"sectors", sectors},
            {"plans", tadmPlans(db)},
            {"roles", tadmRoles(db, enterpriseId)},
            {"shops", db.rows("SELECT id, name FROM shops WHERE enterprise_id = ? ORDER BY id", {enterpriseId})}};
}

// Collects the whole enterprise sheet in one answer. The enterprise object comes in already
// presented by the caller; the other sections are read here, each limited to this id.
QJsonObject tadmDetail(Database& db, qint64 id, const QJsonObject& enterprise) {
    QJsonArray payments, invoices, subscriptions;
    for (const QJsonValue& v : db.rows("SELECT id, amount, currency, status, payment_method, reference, paid_at AS date_label "
                                       "FROM platform_payments WHERE enterprise_id = ? ORDER BY paid_at DESC", {id})) {
        QJsonObject p = v.toObject();
        p.insert("status_label", tadmLabel(p.value("status").toString()));
        // Formatted with French rules and two decimals, so 1234.5 reads "1 234,50 €". The locale
        // is named explicitly, so the result does not depend on the machine's own settings.
        p.insert("amount_label", QLocale(QLocale::French).toString(p.value("amount").toDouble(), 'f', 2) + QStringLiteral(" €"));
        // The method by its name, as the payments page shows it, never its code.
        static const QHash<QString, QString> methods{{"singpay", "SingPay"},   {"bank_transfer", "Virement"}, {"cash", "Espèces"},
                                                     {"cheque", "Chèque"},     {"card", "Carte (TPE)"},     {"manual", "Autre"},
                                                     {"mobile_money", "Mobile Money"}};
        const QString method = p.value("payment_method").toString();
        p.insert("payment_method_label", methods.value(method, method.isEmpty() ? QStringLiteral("—") : method));
        payments.append(p);
    }
    for (const QJsonValue& v : db.rows("SELECT id, invoice_number, amount, status, issued_at, due_at AS due_date "
                                       "FROM platform_invoices WHERE enterprise_id = ? ORDER BY issued_at DESC", {id})) {
        QJsonObject i = v.toObject();
        i.insert("status_label", tadmLabel(i.value("status").toString()));
        i.insert("total_label", QLocale(QLocale::French).toString(i.value("amount").toDouble(), 'f', 2) + QStringLiteral(" €"));
        invoices.append(i);
    }
    // The billing back office keeps the subscriptions when it is installed.
    if (db.columnsOf("platform_subscriptions").contains("enterprise_id"))
        for (const QJsonValue& v : db.rows("SELECT s.*, p.name AS plan_name FROM platform_subscriptions s LEFT JOIN "
                                           "platform_subscription_plans p ON p.id = s.plan_id WHERE s.enterprise_id = ? ORDER BY s.id DESC",
                                           {id})) {
            QJsonObject s = v.toObject();
            // The SELECT takes every subscription column, so a label stored in the table may
            // already be in the row. A stored label is kept, and one is worked out only when the
            // key is absent.
            if (!s.contains("status_label")) s.insert("status_label", tadmLabel(s.value("status").toString()));
            if (!s.contains("amount_label"))
                s.insert("amount_label", platformMoney(s.value("amount").toDouble()) +
                                             (s.value("billing_cycle").toString() == u"yearly" ? QStringLiteral(" / an") : QStringLiteral(" / mois")));
            subscriptions.append(s);
        }
    // Read once and used twice, for the list and for its statistics, so both describe the same
    // moment.
    const QJsonArray shops = tadmShops(db, id);
    QJsonArray employees;
    for (const QJsonValue& v : db.rows("SELECT m.id, m.first_name, m.last_name, m.email, m.is_active, r.name AS role_name, "
                                       "pp.last_login_at FROM employees m LEFT JOIN roles r ON r.id = m.role_id "
                                       "LEFT JOIN platform_employee_profiles pp ON pp.employee_id = m.id "
                                       "WHERE m.enterprise_id = ? ORDER BY m.id", {id}))
        employees.append(v);
    return {{"enterprise", enterprise},
            {"shops", shops},
            {"shop_stats", tadmShopStats(shops)},
            {"employees", employees},
            {"subscriptions", subscriptions},
            {"payments", payments},
            {"invoices", invoices},
            {"alerts", tadmPresentAlerts(db.rows("SELECT id, type, severity, title, message, is_read, read_at, metadata, created_at "
                                                 "FROM platform_admin_alerts WHERE enterprise_id = ? ORDER BY created_at DESC, id DESC", {id}))},
            {"meta", tadmMeta(db, id)}};
}

// Every row that belongs to the enterprise, and every row that points at one
// of those, through the tables' own foreign keys.
bool tadmHardDelete(Database& db, qint64 id) {
    // Tables without a rowid (the figures kept per shop) are cleared by their
    // enterprise column: the doomed list names rows by rowid.
    QStringList tables, keyedOnly;
    // Internal sqlite_ tables are skipped. The temporary work table made below is not listed
    // either, as SQLite keeps temporary tables out of sqlite_master, so the deletion loop does not
    // treat it as tenant data.
    for (const QJsonValue& t : db.rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        const QJsonObject o = t.toObject();
        (o.value("sql").toString().contains(QStringLiteral("WITHOUT ROWID"), Qt::CaseInsensitive) ? keyedOnly : tables)
            << o.value("name").toString();
    }
    // One column of a foreign key: table.column points at parent.parentColumn. The links are read
    // from the live schema, so a table added later is covered without a change here, as long as it
    // declares its foreign keys or has an enterprise_id column.
    struct Fk { QString table, column, parent, parentColumn; };
    QList<Fk> fks;
    for (const QString& t : tables)
        for (const QJsonValue& f : db.rows(QStringLiteral("SELECT * FROM pragma_foreign_key_list('%1')").arg(t))) {
            const QJsonObject o = f.toObject();
            // A parent without a rowid cannot appear in the doomed list, which names rows by
            // rowid, so a link to it could not be followed.
            if (keyedOnly.contains(o.value("table").toString())) continue;
            fks.append({t, o.value("from").toString(), o.value("table").toString(), o.value("to").toString()});
        }
    // Quotes a name as an SQL identifier, doubling any quote inside it. Table and column names
    // cannot be bound as parameters, so they have to be put into the text this way.
    auto q = [](const QString& n) { return u'"' + QString(n).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    Database::Transaction write(db);
    // The work list: a table name and a rowid for each row to delete. The primary key over both,
    // together with INSERT OR IGNORE, keeps a row reached by two paths from being listed twice. A
    // temporary table lives as long as the connection, hence the clearing before use in case an
    // earlier run left rows.
    db.run("CREATE TEMP TABLE IF NOT EXISTS tadm_doomed (tbl TEXT NOT NULL, rid INTEGER NOT NULL, PRIMARY KEY (tbl, rid))");
    db.run("DELETE FROM tadm_doomed");
    // The starting point: the enterprise's own row. The next loop adds rows that carry its
    // enterprise_id, and the passes after that add rows which only point at one of those.
    db.run("INSERT INTO tadm_doomed VALUES ('enterprises', ?)", {id});
    for (const QString& t : tables)
        // The console's journal is the platform's record, not the tenant's data: its lines stay.
        if (t != u"enterprises" && t != u"platform_journal" && db.columnsOf(t).contains("enterprise_id"))
            db.run(QStringLiteral("INSERT OR IGNORE INTO tadm_doomed SELECT '%1', rowid FROM %2 WHERE enterprise_id = ?").arg(t, q(t)), {id});
    // Each pass adds the children of rows already listed. platform_employee_profiles, for example,
    // has no enterprise_id: its rows are found through employees, which were listed before. A
    // chain needs at most one pass per level, and the loop ends as soon as a pass adds nothing.
    // The 12 is an upper limit, so a chain that needed more passes would not be followed to its
    // end.
    for (int pass = 0; pass < 12; ++pass) {
        const qint64 before = db.scalar("SELECT COUNT(*) FROM tadm_doomed").toLongLong();
        for (const Fk& f : fks) {
            // SQLite leaves the target column empty when a key names only the parent table, which
            // means its primary key. For an INTEGER PRIMARY KEY that is the same value as the
            // rowid.
            const QString to = f.parentColumn.isEmpty() ? QStringLiteral("rowid") : q(f.parentColumn);
            db.run(QStringLiteral("INSERT OR IGNORE INTO tadm_doomed SELECT '%1', c.rowid FROM %2 c WHERE c.%3 IN "
                                  "(SELECT p.%4 FROM %5 p WHERE p.rowid IN (SELECT rid FROM tadm_doomed WHERE tbl = '%6'))")
                       .arg(f.table, q(f.table), q(f.column), to, q(f.parent), f.parent));
        }
        if (db.scalar("SELECT COUNT(*) FROM tadm_doomed").toLongLong() == before) break;
    }
    // Puts off the foreign key checks until the commit, because the tables are cleared in schema
    // order and a parent may go before its children. SQLite switches the setting off again when
    // the transaction ends, so it must be set inside this one.
    db.run("PRAGMA defer_foreign_keys = ON");
    for (const QString& t : tables)
        db.run(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rid FROM tadm_doomed WHERE tbl = '%2')").arg(q(t), t));
    db.run("DELETE FROM tadm_doomed");
    for (const QString& t : keyedOnly)
        if (db.columnsOf(t).contains("enterprise_id")) db.run(QStringLiteral("DELETE FROM %1 WHERE enterprise_id = ?").arg(q(t)), {id});
    if (!write.commit()) return false;
    // Success is judged by the result: the enterprise's row has to be gone after the commit.
    return !db.row("SELECT id FROM enterprises WHERE id = ?", {id});
}

// Checks every field first and writes afterwards in one transaction. All the refusals come before
// the transaction opens, so none of them needs a rollback. A refusal added later belongs in the
// upper half too.
ApiReply tadmUpdate(BackendContext& ctx, qint64 id, const QJsonObject& body) {
    const QString name = wire::text(body.value("name")).trimmed();
    const QString email = wire::text(body.value("email")).trimmed();
    if (name.isEmpty() || email.isEmpty()) return replies::invalid(QStringLiteral("Nom et email sont obligatoires"));
    if (!email.contains(u'@')) return replies::invalid(QStringLiteral("Email invalide"));
    const QString status = wire::text(body.value("subscription_status"));
    if (!kTadmStatuses.contains(status)) return replies::invalid(QStringLiteral("Statut d'abonnement invalide"));
    // The default of -1 makes a missing limit fail the range check, so both limits have to be
    // sent. 0 is accepted, and so is 100000.
    const qint64 maxShops = wire::integer(body.value("max_shops"), -1), maxEmp = wire::integer(body.value("max_employees"), -1);
    if (maxShops < 0 || maxEmp < 0 || maxShops > 100000 || maxEmp > 100000) return replies::invalid(QStringLiteral("Limites invalides"));
    QVariant planId;
    QString planName;
    const auto current = ctx.db.row("SELECT plan_name FROM platform_enterprise_accounts WHERE enterprise_id = ?", {id});
    // Starts from the stored plan name, since the account's UPDATE below writes the column every
    // time. When no plan is sent, the same name is written back.
    planName = current ? current->value("plan_name").toString() : QString();
    if (const QJsonValue p = body.value("subscription_plan_id"); !p.isNull() && !p.isUndefined()) {
        const qint64 pid = wire::integer(p);
        bool found = false;
        for (const QJsonValue& plan : tadmPlans(ctx.db))
            if (plan.toObject().value("id").toInteger() == pid) {
                found = true;
                planName = plan.toObject().value("name").toString();
            }
        if (!found) return replies::invalid(QStringLiteral("Plan inconnu"));
        // Only a plan found in the list sets planId. It stays an invalid QVariant otherwise, which
        // is how the code below knows to leave the subscription record alone.
        planId = pid;
    }
    // Three states for each date: nullopt when the key was not sent, an empty text when it is to
    // be cleared, a full text when it is to be set. The assignment inside each condition stores
    // the parsed value and tests it in one step.
    std::optional<QString> trial, paid;
    if (body.contains("trial_ends_at") && !(trial = tadmEndDate(body.value("trial_ends_at"))))
        return replies::invalid(QStringLiteral("Date de fin d'essai invalide"));
    if (body.contains("subscription_ends_at") && !(paid = tadmEndDate(body.value("subscription_ends_at"))))
        return replies::invalid(QStringLiteral("Date de fin d'abonnement invalide"));
    const QString sector = wire::text(body.value("sector")).trimmed();
    ctx.db.transaction();
    // An empty sector keeps the stored one: NULLIF turns '' into NULL, and COALESCE then falls
    // back to the column's own value.
    ctx.db.run("UPDATE enterprises SET name = ?, email = ?, sector = COALESCE(NULLIF(?, ''), sector) WHERE id = ?", {name, email, sector, id});
    // The optional texts change only when sent.
    for (const char* key : {"legal_name", "phone", "city", "address"})
        if (body.contains(key))
            ctx.db.run(QStringLiteral("UPDATE enterprises SET %1 = ? WHERE id = ?").arg(QLatin1String(key)),
                       {wire::text(body.value(key)).trimmed().left(300), id});
    // Status and plan name live in the accounts table, which the list and health queries read; the
    // limits and end dates go to the profile further down. The shared transaction keeps the two
    // from drifting apart.
    ctx.db.run("UPDATE platform_enterprise_accounts SET subscription_status = ?, plan_name = ? WHERE enterprise_id = ?",
               {status, planName, id});
    // The plan chosen is the current subscription's too: one record, read everywhere.
    if (planId.isValid())
        if (const auto current = platformCurrentPlan(ctx.db, id); current && current->contains("subscription_id"))
            ctx.db.run("UPDATE platform_subscriptions SET plan_id = ? WHERE id = ?", {planId, current->value("subscription_id").toInteger()});
    // The three UPDATEs on the profile that follow need its row to exist.
    tadmEnsureProfile(ctx.db, id);
    ctx.db.run("UPDATE platform_enterprise_profiles SET max_shops = ?, max_employees = ?, subscription_plan_id = ? WHERE enterprise_id = ?",
               {maxShops, maxEmp, planId, id});
    // A date is written only when it was sent: what the sheet left alone stays as stored.
    if (trial) ctx.db.run("UPDATE platform_enterprise_profiles SET trial_ends_at = NULLIF(?, '') WHERE enterprise_id = ?", {*trial, id});
    if (paid) ctx.db.run("UPDATE platform_enterprise_profiles SET subscription_ends_at = NULLIF(?, '') WHERE enterprise_id = ?", {*paid, id});
    if (!ctx.db.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::ok({}, QStringLiteral("Entreprise mise à jour"));
}

// Handles the three shop actions. The caller lets only those through, so whatever is neither
// "default" nor "active" is treated as maintenance; a fourth action needs a branch of its own here
// before the caller accepts it.
ApiReply tadmShopAction(BackendContext& ctx, qint64 id, const QString& action, const QJsonObject& body) {
    const qint64 shopId = wire::integer(body.value("shop_id"));
    // The shop is looked up together with the enterprise, so an id that belongs to another tenant
    // gives the same "not found" as one that does not exist.
    if (!ctx.db.row("SELECT id FROM shops WHERE id = ? AND enterprise_id = ?", {shopId, id}))
        return replies::notFound(QStringLiteral("Boutique introuvable"));
    // The branches below update the state row, and an UPDATE on a missing row changes nothing. OR
    // IGNORE leaves an existing row and its created_at as they are.
    ctx.db.run("INSERT OR IGNORE INTO platform_shop_states (shop_id, created_at, updated_at) VALUES (?, ?, ?)", {shopId, tadmNow(), tadmNow()});
    if (action == u"shop_set_default") {
        // Clears the flag on all of the tenant's shops and then sets it on one, so that a single
        // default remains. In the reverse order the clearing would also remove the new one.
        ctx.db.run("UPDATE platform_shop_states SET is_default = 0 WHERE shop_id IN (SELECT id FROM shops WHERE enterprise_id = ?)", {id});
        ctx.db.run("UPDATE platform_shop_states SET is_default = 1, updated_at = ? WHERE shop_id = ?", {tadmNow(), shopId});
        return ApiReply::ok({}, QStringLiteral("Boutique par défaut définie"));
    }
    if (action == u"shop_set_active") {
        const bool on = wire::integer(body.value("is_active")) == 1;
        ctx.db.run("UPDATE shops SET is_active = ? WHERE id = ?", {on ? 1 : 0, shopId});
        ctx.db.run("UPDATE platform_shop_states SET updated_at = ? WHERE shop_id = ?", {tadmNow(), shopId});
        return ApiReply::ok({}, on ? QStringLiteral("Boutique activée") : QStringLiteral("Boutique désactivée"));
    }
    const bool on = wire::integer(body.value("maintenance_mode")) == 1;
    const QString reason = wire::text(body.value("maintenance_reason")).trimmed().left(500);
    // The shop's own flag: the one its staff see and the console shows.
    ctx.db.run("UPDATE shops SET maintenance_mode = ?, maintenance_reason = ? WHERE id = ?",
               {on ? 1 : 0, on ? QVariant(reason.isEmpty() ? QStringLiteral("Maintenance plateforme") : reason) : QVariant(), shopId});
    ctx.db.run("UPDATE platform_shop_states SET updated_at = ? WHERE shop_id = ?", {tadmNow(), shopId});
    return ApiReply::ok({}, on ? QStringLiteral("Maintenance activée") : QStringLiteral("Maintenance terminée"));
}

// GET with an id returns the full sheet, GET without one the filtered list, and POST runs an
// action on a single enterprise. For a POST the enterprise is looked up before the action is
// examined, so an unknown id answers "not found" whatever the action was.
ApiReply tadmEnterprises(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = tadmOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET" && req.hasQuery("id")) {
        const qint64 id = req.queryValue("id").toLongLong();
        // A look-up writes nothing for an id that names no enterprise.
        if (!ctx.db.row("SELECT id FROM enterprises WHERE id = ?", {id})) return replies::notFound(QStringLiteral("Entreprise introuvable"));
        tadmEnsureProfile(ctx.db, id);
        // The query joins the platform account as well, so an enterprise that exists but has no
        // account ends in the second "not found" here.
        const auto e = ctx.db.row(QString::fromLatin1(kTadmEnterpriseSelect) + " WHERE e.id = ?", {id});
        if (!e) return replies::notFound(QStringLiteral("Entreprise introuvable"));
        return ApiReply::ok(tadmDetail(ctx.db, id, tadmPresentEnterprise(ctx.db, *e, true)));
    }
    if (req.method == "GET") {
        const TadmPage page = tadmPageOf(req, 500);
        const QString status = req.queryValue("status");
        // Archived tenants are listed only under their own filter, so they can be restored.
        QString where = status == u"archived" ? QStringLiteral(" WHERE a.is_deleted = 1") : QStringLiteral(" WHERE a.is_deleted = 0");
        QVariantList binds;
        if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
            where += " AND (e.name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\' OR e.city LIKE ? ESCAPE '\\' OR e.phone LIKE ? ESCAPE '\\')";
            // One bind for each placeholder in the condition above, in the same order. A column
            // added to that search needs its own bind here, or the later values would move to the
            // wrong placeholders.
            binds << tadmLike(q) << tadmLike(q) << tadmLike(q) << tadmLike(q);
        }
        if (kTadmStatuses.contains(status)) {
            where += " AND a.subscription_status = ?";
            binds << status;
        }
        if (const QString s = req.queryValue("sector"); !s.isEmpty() && s != u"all") {
            where += " AND e.sector = ?";
            binds << s;
        }
        // The count uses a shorter FROM than the page query, which also joins profiles, countries
        // and currencies. The filters have to name columns of e and a only, or the count would
        // fail where the page query works.
        const QString from = QStringLiteral(" FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id");
        const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
        // A copy, because the count takes the filter values alone while the page query also needs
        // LIMIT and OFFSET, which come last in the SQL and so last in the list.
        QVariantList pageBinds = binds;
        pageBinds << page.perPage << page.offset();
        QJsonArray items;
        for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kTadmEnterpriseSelect) + where +
                                                   " ORDER BY e.name COLLATE NOCASE LIMIT ? OFFSET ?", pageBinds))
            items.append(tadmPresentEnterprise(ctx.db, r.toObject(), false));
        // These totals leave the request's filters aside and cover all tenants that are not
        // archived, so the figures at the top stay put while the list is being narrowed.
        auto countOf = [&](const QString& s) {
            return ctx.db.scalar("SELECT COUNT(*) FROM platform_enterprise_accounts WHERE is_deleted = 0 AND subscription_status = ?", {s}).toLongLong();
        };
        QJsonArray statuses{QJsonObject{{"value", ""}, {"label", "Tous"}}}, sectors;
        for (const QString& s : kTadmStatuses) statuses.append(QJsonObject{{"value", s}, {"label", tadmLabel(s)}});
        statuses.append(QJsonObject{{"value", "archived"}, {"label", "Archivées"}});
        // Offers only sectors that some enterprise really has, so no choice in the filter stands
        // for a sector nobody uses.
        for (const QJsonValue& s : ctx.db.rows("SELECT key, label FROM sectors WHERE key IN (SELECT sector FROM enterprises) ORDER BY position"))
            sectors.append(s);
        return ApiReply::ok({{"items", items},
                             {"pagination", tadmPagination(page, total)},
                             {"stats", QJsonObject{{"total", ctx.db.scalar("SELECT COUNT(*) FROM platform_enterprise_accounts WHERE is_deleted = 0").toLongLong()},
                                                   {"active", countOf("active")}, {"trial", countOf("trial")},
                                                   {"suspended", countOf("suspended")}}},
                             {"filters", QJsonObject{{"statuses", statuses}, {"sectors", sectors}}}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    const qint64 id = wire::integer(body.value("id"));
    // The join requires a platform account too, as the actions below mostly update that table. The
    // name is kept for the confirmation of a permanent deletion.
    const auto stored = ctx.db.row("SELECT e.name FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id WHERE e.id = ?", {id});
    if (!stored) return replies::notFound(QStringLiteral("Entreprise introuvable"));
    tadmEnsureProfile(ctx.db, id);
    if (action == u"activate" || action == u"suspend") {
        ctx.db.run("UPDATE platform_enterprise_accounts SET subscription_status = ? WHERE enterprise_id = ?",
                   {action == u"activate" ? "active" : "suspended", id});
        return ApiReply::ok({}, action == u"activate" ? QStringLiteral("Entreprise activée") : QStringLiteral("Entreprise suspendue"));
    }
    if (action == u"soft_delete" || action == u"restore") {
        const bool del = action == u"soft_delete";
        // Archiving changes the flag and the deletion time and leaves the tenant's data in place,
        // which is what lets "restore" undo it by setting 0 and NULL.
        ctx.db.run("UPDATE platform_enterprise_accounts SET is_deleted = ? WHERE enterprise_id = ?", {del ? 1 : 0, id});
        ctx.db.run("UPDATE platform_enterprise_profiles SET deleted_at = ? WHERE enterprise_id = ?", {del ? QVariant(tadmNow()) : QVariant(), id});
        return ApiReply::ok({}, del ? QStringLiteral("Entreprise archivée") : QStringLiteral("Entreprise restaurée"));
    }
    if (action == u"hard_delete") {
        const QString name = stored->value("name").toString();
        // The operator has to type the enterprise's name exactly, capitals included; only spaces
        // at either end are forgiven. An empty stored name is refused outright, since an empty
        // confirmation would otherwise match it.
        if (wire::text(body.value("confirm_name")).trimmed() != name.trimmed() || name.trimmed().isEmpty())
            return replies::invalid(QStringLiteral("Le nom ne correspond pas"));
        // The addresses must be gathered before the deletion, which removes the rows they come
        // from. UNION drops repeats, so a person whose address is also the enterprise's gets one
        // message. The mails leave only after the deletion has succeeded.
        QStringList recipients;
        for (const QJsonValue& r : ctx.db.rows("SELECT email FROM employees WHERE enterprise_id = ? UNION SELECT email FROM enterprises "
                                               "WHERE id = ? AND email IS NOT NULL", {id, id}))
            recipients << r.toObject().value("email").toString();
        if (!tadmHardDelete(ctx.db, id)) return ApiReply::fail(500, QStringLiteral("Suppression impossible"));
        for (const QString& to : recipients)
            tadmMail(to, QStringLiteral("Suppression de votre compte Corvanta"),
                     QStringLiteral("Le compte « %1 » et toutes ses données ont été supprimés.").arg(name));
        return ApiReply::ok({}, QStringLiteral("Entreprise supprimée définitivement"));
    }
    if (action == u"update") return tadmUpdate(ctx, id, body);
    if (action == u"update_security") {
        const QJsonValue policy = body.value("security_policy");
        if (!policy.isObject()) return replies::invalid(QStringLiteral("Politique de sécurité invalide"));
        // Rebuilt from the six known keys, so anything else in the request is dropped and each
        // stored value is a plain boolean.
        QJsonObject clean;
        for (const char* key : {"login_otp_required", "email_change_otp_required", "password_change_otp_required",
                                "login_alert_email", "mfa_available", "mfa_required"})
            clean.insert(key, wire::flag(policy.toObject().value(key)));
        // Requiring MFA makes no sense while it is not available, so that switch is forced off.
        // The rule has to run after the loop, which would otherwise overwrite it.
        if (!clean.value("mfa_available").toBool()) clean.insert("mfa_required", false);
        ctx.db.run("UPDATE enterprises SET security_policy = ? WHERE id = ?",
                   {QString::fromUtf8(QJsonDocument(clean).toJson(QJsonDocument::Compact)), id});
        return ApiReply::ok({}, QStringLiteral("Politique enregistrée"));
    }
    if (action == u"shop_set_default" || action == u"shop_set_active" || action == u"shop_set_maintenance")
        return tadmShopAction(ctx, id, action, body);
    return replies::invalid(QStringLiteral("Action non prise en charge"));
}

// ---------------------------------------------------------------- a tenant's employees

QJsonObject tadmEmployeeMeta(Database& db, qint64 enterpriseId) {
    // The choices for the employee form. Only active shops are offered, while tadmWriteEmployee
    // checks just that a shop belongs to the enterprise, so an assignment to a shop that has since
    // been deactivated can still be saved.
    return {{"roles", tadmRoles(db, enterpriseId)},
            {"shops", db.rows("SELECT id, name FROM shops WHERE enterprise_id = ? AND is_active = 1 ORDER BY id", {enterpriseId})}};
}

// Writes the employee's profile and shops from the body; keys that are absent stay as stored.
std::optional<QString> tadmWriteEmployee(Database& db, qint64 enterpriseId, qint64 employeeId, const QJsonObject& body) {
    // The statements below are UPDATEs and need the row. Errors are returned as a message once
    // some values may already be written, so the caller must hold an open transaction and roll it
    // back when it gets a text instead of nullopt.
    db.run("INSERT OR IGNORE INTO platform_employee_profiles (employee_id) VALUES (?)", {employeeId});
    // Returns false only for a value that was sent and is unusable, meaning not a number or below
    // zero. An absent key counts as success and writes nothing. The key goes into the SQL as a
    // column name, so it must come from the literals below and not from the request.
    auto setNumber = [&](const char* key) {
        if (!body.contains(key)) return true;
        const auto v = wire::checkedNumber(body.value(key));
        if (!v || *v < 0) return false;
        db.run(QStringLiteral("UPDATE platform_employee_profiles SET %1 = ? WHERE employee_id = ?").arg(QLatin1String(key)), {*v, employeeId});
        return true;
    };
    if (!setNumber("salary")) return QStringLiteral("Salaire invalide");
    if (!setNumber("commission_rate")) return QStringLiteral("Commission invalide");
    if (body.contains("hire_date"))
        db.run("UPDATE platform_employee_profiles SET hire_date = NULLIF(?, '') WHERE employee_id = ?",
               {wire::text(body.value("hire_date")).trimmed().left(10), employeeId});
    for (const char* key : {"can_sell", "can_manage_stock"})
        if (body.contains(key))
            db.run(QStringLiteral("UPDATE platform_employee_profiles SET %1 = ? WHERE employee_id = ?").arg(QLatin1String(key)),
                   {wire::flag(body.value(key)) ? 1 : 0, employeeId});
    if (body.contains("default_shop_id")) {
        // Zero or less means "no default shop" and is stored as NULL; a positive id must be one of
        // this enterprise's shops.
        const qint64 shop = wire::integer(body.value("default_shop_id"));
        if (shop > 0 && !db.row("SELECT id FROM shops WHERE id = ? AND enterprise_id = ?", {shop, enterpriseId}))
            return QStringLiteral("Boutique inconnue");
        db.run("UPDATE platform_employee_profiles SET default_shop_id = ? WHERE employee_id = ?", {shop > 0 ? QVariant(shop) : QVariant(), employeeId});
    }
    // The shops are replaced only when the form sent its list.
    if (body.contains("assigned_shops") || (body.contains("assign_shops") && !wire::flag(body.value("assign_shops")))) {
        // Stays empty when assign_shops is sent as false, so the DELETE below then removes every
        // assignment. Otherwise it takes the ids sent: [4, 7, 4] becomes 4 and 7. All ids are
        // checked before the old links are deleted.
        QList<qint64> shops;
        if (wire::flag(body.value("assign_shops"), true))
            for (const QJsonValue& v : body.value("assigned_shops").toArray()) {
                const qint64 s = wire::integer(v);
                if (!db.row("SELECT id FROM shops WHERE id = ? AND enterprise_id = ?", {s, enterpriseId}))
                    return QStringLiteral("Boutique inconnue");
                if (!shops.contains(s)) shops << s;
            }
        db.run("DELETE FROM employee_shops WHERE employee_id = ?", {employeeId});
        for (qint64 s : shops) db.run("INSERT INTO employee_shops (employee_id, shop_id) VALUES (?, ?)", {employeeId, s});
    }
    return std::nullopt;
}

// GET returns the choices for the form, with the employee when an id is given. POST creates or
// updates in the first branch; the other actions share the employee look-up that follows it. All
// look-ups pair the employee with the enterprise, so an id from another tenant is not found.
ApiReply tadmEmployees(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = tadmOperator(ctx, req, &failure);
    if (!who) return failure;
    if (req.method == "GET") {
        const qint64 enterpriseId = req.queryValue("enterprise_id").toLongLong();
        if (!ctx.db.row("SELECT id FROM enterprises WHERE id = ?", {enterpriseId})) return replies::notFound(QStringLiteral("Entreprise introuvable"));
        const qint64 employeeId = req.queryValue("employee_id").toLongLong();
        // Without an employee id the form is for a new person, so the roles and shops to choose
        // from are all it needs.
        if (employeeId <= 0) return ApiReply::ok({{"meta", tadmEmployeeMeta(ctx.db, enterpriseId)}});
        // The PIN code is never sent back.
        auto e = ctx.db.row("SELECT m.id, m.first_name, m.last_name, m.email, m.phone, m.role_id, m.is_active, "
                            "COALESCE(p.salary, 0) AS salary, COALESCE(p.commission_rate, 0) AS commission_rate, p.hire_date, "
                            "p.default_shop_id, COALESCE(p.can_sell, 1) AS can_sell, COALESCE(p.can_manage_stock, 0) AS can_manage_stock "
                            "FROM employees m LEFT JOIN platform_employee_profiles p ON p.employee_id = m.id "
                            "WHERE m.id = ? AND m.enterprise_id = ?", {employeeId, enterpriseId});
        if (!e) return replies::notFound(QStringLiteral("Employé introuvable"));
        QJsonArray shops;
        for (const QJsonValue& s : ctx.db.rows("SELECT shop_id FROM employee_shops WHERE employee_id = ? ORDER BY shop_id", {employeeId}))
            shops.append(s.toObject().value("shop_id"));
        e->insert("assigned_shops", shops);
        return ApiReply::ok({{"employee", *e}, {"meta", tadmEmployeeMeta(ctx.db, enterpriseId)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    const qint64 enterpriseId = wire::integer(body.value("enterprise_id"));
    const auto ent = ctx.db.row("SELECT name FROM enterprises WHERE id = ?", {enterpriseId});
    if (!ent) return replies::notFound(QStringLiteral("Entreprise introuvable"));
    const QString entName = ent->value("name").toString();
    if (action == u"create" || action == u"update") {
        const bool creating = action == u"create";
        const QString first = wire::text(body.value("first_name")).trimmed(), last = wire::text(body.value("last_name")).trimmed();
        const QString email = wire::text(body.value("email")).trimmed();
        if (first.isEmpty() || last.isEmpty() || email.isEmpty()) return replies::invalid(QStringLiteral("Prénom, nom et email requis"));
        if (!email.contains(u'@') || email.startsWith(u'@') || email.endsWith(u'@')) return replies::invalid(QStringLiteral("Email invalide"));
        // Stays 0 while creating. The duplicate check further down excludes this id, and as no row
        // has id 0, a new employee's address is compared with every employee.
        qint64 employeeId = 0;
        if (!creating) {
            employeeId = wire::integer(body.value("id"));
            if (!ctx.db.row("SELECT id FROM employees WHERE id = ? AND enterprise_id = ?", {employeeId, enterpriseId}))
                return replies::notFound(QStringLiteral("Employé introuvable"));
        }
        // A new address is checked against every employee's: under the sign-up check's cap.
        const bool newAddress =
            creating || ctx.db.scalar("SELECT email FROM employees WHERE id = ?", {employeeId}).toString().compare(email, Qt::CaseInsensitive) != 0;
        if (newAddress)
            if (auto refused = addressLookupRefusal(ctx, req, &*who)) return *refused;
        if (ctx.db.row("SELECT id FROM employees WHERE email = ? AND id <> ?", {email, employeeId}))
            return replies::invalid(QStringLiteral("Cet email est déjà utilisé"));
        // Zero or less means that no role was sent. Creation refuses that, while an update keeps
        // the stored role through COALESCE(?, role_id), which receives NULL. A positive id must be
        // one of this enterprise's roles.
        qint64 roleId = wire::integer(body.value("role_id"));
        if (roleId > 0 && !ctx.db.row("SELECT id FROM roles WHERE id = ? AND enterprise_id = ?", {roleId, enterpriseId}))
            return replies::invalid(QStringLiteral("Rôle inconnu"));
        if (roleId <= 0 && creating) return replies::invalid(QStringLiteral("Choisissez un rôle"));
        const bool active = wire::flag(body.value("is_active"), true);
        // The address the account signed in with until now: told of a change too.
        const QString formerEmail = creating ? QString()
                                             : ctx.db.scalar("SELECT email FROM employees WHERE id = ?", {employeeId}).toString();
        // Stays empty unless a password is generated. The choice of mail, the email_sent flag and
        // the wording of the reply all depend on that, so it must be filled for a new password and
        // for nothing else.
        QString temp;
        // The employee row, the profile and the shop links are saved together. An error from
        // tadmWriteEmployee rolls back a freshly created employee as well, so a refused form can
        // be sent again without meeting its own address as a duplicate.
        ctx.db.transaction();
        if (creating) {
            temp = tadmTempPassword();
            employeeId = ctx.db.insert("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, phone, password_hash, "
                                       "is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                       {enterpriseId, roleId, first, last, email, wire::text(body.value("phone")).trimmed(),
                                        secrets::hashPassword(temp, ctx.config.passwordIterations), active ? 1 : 0});
        } else {
            ctx.db.run("UPDATE employees SET first_name = ?, last_name = ?, email = ?, phone = ?, is_active = ?, "
                       "role_id = COALESCE(?, role_id) WHERE id = ?",
                       {first, last, email, wire::text(body.value("phone")).trimmed(), active ? 1 : 0,
                        roleId > 0 ? QVariant(roleId) : QVariant(), employeeId});
            if (wire::integer(body.value("regenerate_password")) == 1) {
                temp = tadmTempPassword();
                ctx.db.run("UPDATE employees SET password_hash = ? WHERE id = ?", {secrets::hashPassword(temp, ctx.config.passwordIterations), employeeId});
            }
        }
        if (employeeId <= 0) {
            ctx.db.rollback();
            return ApiReply::fail(500, QStringLiteral("Création impossible"));
        }
        if (const auto bad = tadmWriteEmployee(ctx.db, enterpriseId, employeeId, body)) {
            ctx.db.rollback();
            return replies::invalid(*bad);
        }
        // The mails are sent only after this point, so nobody receives a password or a notice of
        // change for something that was not saved.
        if (!ctx.db.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        // A password made here goes to the employee alone, by e-mail: never to the operator's screen.
        if (!temp.isEmpty())
            tadmMail(email, creating ? QStringLiteral("Bienvenue chez %1").arg(entName) : QStringLiteral("Nouveau mot de passe %1").arg(entName),
                     QStringLiteral("Identifiant : %1\nMot de passe temporaire : %2").arg(email, temp));
        else if (wire::flag(body.value("notify_email")) || wire::flag(body.value("notify_changes")))
            tadmMail(email, QStringLiteral("Votre compte %1 a changé").arg(entName), QStringLiteral("Les informations de votre compte ont été mises à jour."));
        // The former address is told where the sign-in moved, which lets the owner notice a change
        // they did not ask for. A change of capitals alone sends nothing, and formerEmail is empty
        // on creation.
        if (!formerEmail.isEmpty() && formerEmail.compare(email, Qt::CaseInsensitive) != 0)
            tadmMail(formerEmail, QStringLiteral("Votre compte %1 a changé").arg(entName),
                     QStringLiteral("L'adresse de connexion de votre compte est désormais %1. Si vous n'êtes pas à l'origine de ce changement, "
                                    "contactez votre responsable.").arg(email));
        QJsonObject data{{"employee_id", employeeId}, {"email_sent", !temp.isEmpty()}};
        const QString message = !temp.isEmpty() ? (creating ? QStringLiteral("Employé créé — mot de passe envoyé par email à %1").arg(email)
                                                            : QStringLiteral("Employé mis à jour — mot de passe envoyé par email à %1").arg(email))
                                : creating ? QStringLiteral("Employé créé")
                                           : QStringLiteral("Employé mis à jour");
        data.insert("message", message);
        return ApiReply::ok(data, message);
    }
    // From here on the actions concern an existing employee, so one look-up serves them all. An
    // unknown action with an unknown id therefore answers "not found" first.
    const qint64 employeeId = wire::integer(body.value("id"));
    const auto emp = ctx.db.row("SELECT email FROM employees WHERE id = ? AND enterprise_id = ?", {employeeId, enterpriseId});
    if (!emp) return replies::notFound(QStringLiteral("Employé introuvable"));
    const QString email = emp->value("email").toString();
    if (action == u"set_password") {
        // Setting someone's password takes the account over: super administrators only (not in support's list).
        // A generated one goes to the employee by e-mail, never to the operator's screen.
        QString password = wire::text(body.value("password")).trimmed();
        // Remembered before the password is filled in, because afterwards a generated one looks
        // like any other. It decides the mail's text: a generated password is written out, while
        // one chosen by the operator is only announced. The minimum of 8 characters applies to the
        // chosen one; generated ones have 12.
        const bool generated = password.isEmpty();
        if (generated) password = tadmTempPassword();
        else if (password.size() < 8) return replies::invalid(QStringLiteral("Le mot de passe doit faire au moins 8 caractères"));
        ctx.db.run("UPDATE employees SET password_hash = ? WHERE id = ?", {secrets::hashPassword(password, ctx.config.passwordIterations), employeeId});
        tadmMail(email, QStringLiteral("Nouveau mot de passe %1").arg(entName),
                 generated ? QStringLiteral("Mot de passe temporaire : %1").arg(password)
                           : QStringLiteral("Votre mot de passe a été changé par le support."));
        const QString message = QStringLiteral("Mot de passe mis à jour — envoyé par email à %1").arg(email);
        return ApiReply::ok({{"email_sent", true}, {"message", message}}, message);
    }
    if (action == u"notify_email") {
        const QString message = wire::text(body.value("message")).trimmed();
        if (message.isEmpty()) return replies::invalid(QStringLiteral("Message requis"));
        const QString title = wire::text(body.value("title")).trimmed();
        tadmMail(email, title.isEmpty() ? QStringLiteral("Message de l'équipe Corvanta") : title, message);
        return ApiReply::ok({}, QStringLiteral("Email envoyé"));
    }
    return replies::invalid(QStringLiteral("Action non prise en charge"));
}

// ---------------------------------------------------------------- health

QString tadmActivityLabel(const QJsonValue& days) {
    if (days.isNull() || days.isUndefined()) return QStringLiteral("Aucune activité enregistrée");
    const qint64 d = days.toInteger();
    return d <= 0 ? QStringLiteral("Actif aujourd'hui") : d == 1 ? QStringLiteral("Actif hier") : QStringLiteral("Inactif depuis %1 jours").arg(d);
}

// days_inactive counts full spans of 24 hours, as the cast drops the fraction: 47 hours give 1.
// 'localtime' is needed because the stored times are local; against plain 'now', which is UTC, the
// result would be off by the time zone. With no last activity the subtraction gives NULL, and
// tadmActivityLabel expects that.
const char* kTadmHealthSelect =
    "SELECT e.id AS enterprise_id, e.name, e.email, e.logo_url, e.sector, e.created_at, a.subscription_status, a.plan_name, "
    "a.health_score, a.risk_level, a.last_activity_at, p.trial_ends_at, p.subscription_ends_at, "
    "CAST(julianday('now', 'localtime') - julianday(a.last_activity_at) AS INTEGER) AS days_inactive, "
    "(SELECT COUNT(*) FROM platform_admin_alerts x WHERE x.enterprise_id = e.id AND x.is_read = 0 AND x.type IN ('churn_risk', 'inactive')) AS churn_alerts_unread, "
    "(SELECT COUNT(*) FROM platform_admin_alerts x WHERE x.enterprise_id = e.id AND x.is_read = 0 AND x.type = 'health_score_low') AS health_alerts_unread, "
    "(SELECT MAX(calculated_at) FROM platform_health_history h WHERE h.enterprise_id = e.id) AS health_calculated_at "
    "FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id "
    "LEFT JOIN platform_enterprise_profiles p ON p.enterprise_id = e.id";

// Prepares one row of kTadmHealthSelect, for the list and the single view alike. has_health_score
// lets the client tell a tenant that was not scored from one whose score is 0.
QJsonObject tadmPresentHealth(QJsonObject r) {
    r.insert("risk_label", tadmLabel(r.value("risk_level").toString()));
    r.insert("subscription_status_label", tadmLabel(r.value("subscription_status").toString()));
    r.insert("has_health_score", !r.value("health_score").isNull());
    r.insert("activity_label", tadmActivityLabel(r.value("days_inactive")));
    return r;
}

// POST marks an alert as read or creates one for a tenant, GET with enterprise_id returns one
// tenant's health sheet, and a plain GET returns the ranked list with its statistics. The identity
// is not needed past the check, so only the refusal is looked at.
ApiReply tadmHealth(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    if (!tadmOperator(ctx, req, &failure)) return failure;
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QJsonObject body = req.json();
        const QString action = wire::text(body.value("action"));
        if (action == u"mark_alert_read") {
            const qint64 id = wire::integer(body.value("alert_id"));
            if (!ctx.db.row("SELECT id FROM platform_admin_alerts WHERE id = ?", {id})) return replies::notFound(QStringLiteral("Alerte introuvable"));
            // COALESCE keeps the time of the first reading when an alert is marked again.
            ctx.db.run("UPDATE platform_admin_alerts SET is_read = 1, read_at = COALESCE(read_at, ?) WHERE id = ?", {tadmNow(), id});
            return ApiReply::ok({}, QStringLiteral("Alerte lue"));
        }
        if (action == u"create_churn_alert") {
            const qint64 id = wire::integer(body.value("enterprise_id"));
            const auto e = ctx.db.row("SELECT name FROM enterprises WHERE id = ?", {id});
            if (!e) return replies::notFound(QStringLiteral("Entreprise introuvable"));
            const QString type = wire::text(body.value("alert_type")), severity = wire::text(body.value("severity"));
            if (!kTadmAlertTypes.contains(type) || !kTadmSeverities.contains(severity)) return replies::invalid(QStringLiteral("Type ou sévérité invalide"));
            const QString name = e->value("name").toString();
            const QString title = type == u"churn_risk" ? QStringLiteral("Risque de désabonnement — %1").arg(name)
                                : type == u"inactive"   ? QStringLiteral("Inactivité prolongée — %1").arg(name)
                                                        : QStringLiteral("Score santé faible — %1").arg(name);
            // Stored for the tenant first and then announced to the operators with the same title
            // and text, so the notice matches the alert it leads to.
            ctx.db.insert("INSERT INTO platform_admin_alerts (enterprise_id, type, severity, title, message, created_at) VALUES (?, ?, ?, ?, ?, ?)",
                          {id, type, severity, title, QStringLiteral("Signalé depuis l'écran Santé & churn."), tadmNow()});
            platformNotifyOperators(ctx.db, QStringLiteral("platform_alert"), title, QStringLiteral("Signalé depuis l'écran Santé & churn."),
                                    {{"route", "platform_admin_alerts"}});
            return ApiReply::ok({}, QStringLiteral("Alerte créée"));
        }
        return replies::invalid(QStringLiteral("Action non prise en charge"));
    }
    if (req.method != "GET") return replies::methodNotAllowed();
    if (req.hasQuery("enterprise_id")) {
        const qint64 id = req.queryValue("enterprise_id").toLongLong();
        auto row = ctx.db.row(QString::fromLatin1(kTadmHealthSelect) + " WHERE e.id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Entreprise introuvable"));
        QJsonObject e = tadmPresentHealth(*row);
        e.insert("shops_count", ctx.db.scalar("SELECT COUNT(*) FROM shops WHERE enterprise_id = ?", {id}).toLongLong());
        e.insert("employees_count", ctx.db.scalar("SELECT COUNT(*) FROM employees WHERE enterprise_id = ?", {id}).toLongLong());
        const QString sectorLabel = ctx.db.scalar("SELECT label FROM sectors WHERE key = ?", {e.value("sector").toString()}).toString();
        e.insert("sector_label", sectorLabel.isEmpty() ? tadmLabel(e.value("sector").toString()) : sectorLabel);
        e.insert("last_sale_at", Database::toJson(ctx.db.scalar("SELECT MAX(created_at) FROM sales WHERE enterprise_id = ?", {id})));
        const qint64 days = e.value("days_inactive").toInteger();
        const double score = e.value("health_score").toDouble();
        // Both lists follow from the figures through fixed limits. A score of 45 after 8 idle days
        // gives two factors, inactivity and low score, but only the medium insight, because the
        // call to the customer is suggested below 30. When no insight applies, a neutral one is
        // added so the list is not empty.
        QJsonArray factors, insights;
        if (days >= 7) factors.append(QJsonObject{{"icon", "moon"}, {"text", QStringLiteral("Aucune activité depuis %1 jours").arg(days)}});
        if (score < 50) factors.append(QJsonObject{{"icon", "heart_pulse"}, {"text", QStringLiteral("Score santé bas (%1)").arg(std::lround(score))}});
        if (e.value("subscription_status").toString() == u"suspended") factors.append(QJsonObject{{"icon", "pause_circle"}, {"text", "Compte suspendu"}});
        if (e.value("subscription_status").toString() == u"expired") factors.append(QJsonObject{{"icon", "timer_off"}, {"text", "Abonnement expiré"}});
        if (e.value("churn_alerts_unread").toInteger() > 0) factors.append(QJsonObject{{"icon", "bell"}, {"text", "Alertes churn non lues"}});
        if (score < 30) insights.append(QJsonObject{{"priority", "high"}, {"title", "Appeler le client"}, {"detail", "Un contact direct cette semaine limite le risque de départ."}});
        if (days >= 7) insights.append(QJsonObject{{"priority", "medium"}, {"title", "Relancer l'utilisation"}, {"detail", "Proposer une session de prise en main à l'équipe."}});
        if (insights.isEmpty()) insights.append(QJsonObject{{"priority", "low"}, {"title", "Tout va bien"}, {"detail", "Continuer le suivi mensuel."}});
        QJsonArray history;
        for (const QJsonValue& h : ctx.db.rows("SELECT score, calculated_at FROM platform_health_history WHERE enterprise_id = ? "
                                               "ORDER BY calculated_at DESC", {id}))
            history.append(h);
        // The 30-day figure compares stored time texts with the text from tadmDaysFromNow(-30), a
        // moving window of 30 times 24 hours rather than a calendar month.
        return ApiReply::ok({{"enterprise", e},
                             {"metrics", QJsonObject{{"sales_30d", ctx.db.scalar("SELECT COUNT(*) FROM sales WHERE enterprise_id = ? AND created_at >= ?",
                                                                                 {id, tadmDaysFromNow(-30)}).toLongLong()},
                                                     {"products_count", ctx.db.scalar("SELECT COUNT(*) FROM products WHERE enterprise_id = ?", {id}).toLongLong()}}},
                             {"risk_factors", factors},
                             {"insights", insights},
                             {"history", history},
                             {"alerts", tadmPresentAlerts(ctx.db.rows("SELECT id, type, severity, title, message, is_read, created_at FROM platform_admin_alerts "
                                                                      "WHERE enterprise_id = ? ORDER BY created_at DESC, id DESC", {id}))}});
    }
    const TadmPage page = tadmPageOf(req);
    QString where = QStringLiteral(" WHERE a.is_deleted = 0");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (e.name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\')";
        binds << tadmLike(q) << tadmLike(q);
    }
    const QString risk = req.queryValue("risk");
    // "at_risk" is no stored level but a group of three. A value that is neither the group nor a
    // known level adds no condition, so the list then shows all levels.
    if (risk == u"at_risk") where += " AND a.risk_level IN ('critical', 'high', 'medium')";
    else if (QStringList{"critical", "high", "medium", "good", "churned"}.contains(risk)) {
        where += " AND a.risk_level = ?";
        binds << risk;
    }
    // The number of days becomes a cut-off time: 7 keeps tenants whose last activity is older than
    // seven times 24 hours. A tenant without recorded activity is left out, since in SQL a
    // comparison with NULL is not true.
    if (const qint64 days = req.queryValue("inactive_days").toLongLong(); days > 0) {
        where += " AND a.last_activity_at < ?";
        binds << tadmDaysFromNow(-static_cast<double>(wire::bounded(1, days, 3650)));
    }
    // The request only picks a key from this table, so its text does not become part of the SQL;
    // an unknown or missing sort falls back to "risk". That order puts critical first and, within
    // a level, the lowest score first.
    static const QHash<QString, QString> sorts{
        {"risk", " ORDER BY CASE a.risk_level WHEN 'critical' THEN 0 WHEN 'high' THEN 1 WHEN 'medium' THEN 2 WHEN 'churned' THEN 3 ELSE 4 END, a.health_score"},
        {"score_asc", " ORDER BY a.health_score ASC"},
        {"score_desc", " ORDER BY a.health_score DESC"},
        {"inactive", " ORDER BY a.last_activity_at ASC"},
        {"name", " ORDER BY e.name COLLATE NOCASE"}};
    const QString order = sorts.value(req.queryValue("sort"), sorts.value("risk"));
    const QString from = QStringLiteral(" FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id");
    const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
    QVariantList pageBinds = binds;
    pageBinds << page.perPage << page.offset();
    QJsonArray items;
    // The id is added after every sort order to settle ties. Without it, tenants with equal scores
    // could change places between two queries and be repeated or missed from one page to the next.
    for (const QJsonValue& r : ctx.db.rows(QString::fromLatin1(kTadmHealthSelect) + where + order + ", e.id LIMIT ? OFFSET ?", pageBinds))
        items.append(tadmPresentHealth(r.toObject()));
    // Counts the tenants that are not archived, whatever filters the request carries. The SQL
    // given must be a condition, as it is placed after AND; values that vary go in the second
    // argument.
    auto count = [&](const QString& sql, const QVariantList& b = {}) {
        return ctx.db.scalar("SELECT COUNT(*) FROM platform_enterprise_accounts WHERE is_deleted = 0 AND " + sql, b).toLongLong();
    };
    const QVariant avg = ctx.db.scalar("SELECT ROUND(AVG(health_score), 1) FROM platform_enterprise_accounts WHERE is_deleted = 0");
    QJsonArray riskLevels{QJsonObject{{"value", ""}, {"label", "Tous"}}}, inactive, sortOptions;
    for (const char* r : {"critical", "high", "medium", "good", "churned"}) riskLevels.append(QJsonObject{{"value", r}, {"label", tadmLabel(r)}});
    inactive.append(QJsonObject{{"value", ""}, {"label", "Toute activité"}});
    for (const char* d : {"7", "14", "30", "60"}) inactive.append(QJsonObject{{"value", d}, {"label", QStringLiteral("%1 j+").arg(d)}});
    for (const auto& [v, l] : QList<QPair<QString, QString>>{{"risk", "Risque"}, {"score_asc", "Score croissant"}, {"score_desc", "Score décroissant"},
                                                              {"inactive", "Inactivité"}, {"name", "Nom"}})
        sortOptions.append(QJsonObject{{"value", v}, {"label", l}});
    QJsonObject stats{{"critical", count("risk_level = 'critical'")}, {"high", count("risk_level = 'high'")},
                      {"medium", count("risk_level = 'medium'")}, {"good", count("risk_level = 'good'")},
                      {"inactive_7d", count("last_activity_at < ?", {tadmDaysFromNow(-7)})},
                      {"inactive_30d", count("last_activity_at < ?", {tadmDaysFromNow(-30)})}};
    // AVG skips tenants without a score and gives NULL when nobody has one. The key is then left
    // out, so the client does not take a missing average for 0.
    if (!avg.isNull()) stats.insert("avg_score", avg.toDouble());
    return ApiReply::ok({{"items", items}, {"pagination", tadmPagination(page, total)}, {"stats", stats},
                         {"filters", QJsonObject{{"risk_levels", riskLevels}, {"inactive_days", inactive}, {"sort", sortOptions}}}});
}

// ---------------------------------------------------------------- platform alerts

ApiReply tadmAlerts(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    if (!tadmOperator(ctx, req, &failure)) return failure;
    const QString select = QStringLiteral(
        "SELECT a.id, a.enterprise_id, e.name AS enterprise_name, e.email AS enterprise_email, a.type, a.severity, a.title, a.message, "
        "a.is_read, a.read_at, a.metadata, a.created_at FROM platform_admin_alerts a JOIN enterprises e ON e.id = a.enterprise_id");
    QJsonArray types, severities, readStates;
    for (const QString& t : kTadmAlertTypes) types.append(QJsonObject{{"value", t}, {"label", tadmLabel(t)}});
    severities.append(QJsonObject{{"value", ""}, {"label", "Toutes"}});
    for (const QString& s : kTadmSeverities)
        severities.append(QJsonObject{{"value", s}, {"label", tadmPresentAlerts(QJsonArray{QJsonObject{{"severity", s}}}).at(0)["severity_label"]}});
    readStates = {QJsonObject{{"value", ""}, {"label", "Toutes"}}, QJsonObject{{"value", "unread"}, {"label", "Non lues"}},
                  QJsonObject{{"value", "read"}, {"label", "Lues"}}};
    const QJsonObject filters{{"types", types}, {"severities", severities}, {"read_states", readStates}};
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QJsonObject body = req.json();
        const QString action = wire::text(body.value("action"));
        const qint64 id = wire::integer(body.value("id"));
        if (action == u"mark_read" || action == u"mark_unread" || action == u"delete") {
            if (!ctx.db.row("SELECT id FROM platform_admin_alerts WHERE id = ?", {id})) return replies::notFound(QStringLiteral("Alerte introuvable"));
            if (action == u"delete") {
                ctx.db.run("DELETE FROM platform_admin_alerts WHERE id = ?", {id});
                return ApiReply::ok({}, QStringLiteral("Alerte supprimée"));
            }
            const bool read = action == u"mark_read";
            // Both directions in one statement: marking as unread also clears read_at, so an
            // unread alert carries no reading time. Marking as read takes the current time, even
            // if the alert had been read before.
            ctx.db.run("UPDATE platform_admin_alerts SET is_read = ?, read_at = ? WHERE id = ?", {read ? 1 : 0, read ? QVariant(tadmNow()) : QVariant(), id});
            return ApiReply::ok({}, read ? QStringLiteral("Alerte marquée lue") : QStringLiteral("Alerte marquée non lue"));
        }
        if (action == u"mark_all_read") {
            QString where = QStringLiteral(" WHERE is_read = 0");
            // The first value belongs to "read_at = ?", which stands before the WHERE in the
            // UPDATE; the filter values follow it. The count has no SET part, so it uses mid(1),
            // the same list without that first value.
            QVariantList binds{tadmNow()};
            for (const char* key : {"type", "severity"})
                if (const QString v = wire::text(body.value(key)); !v.isEmpty()) {
                    where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(key));
                    binds << v;
                }
            if (const qint64 e = wire::integer(body.value("enterprise_id")); e > 0) {
                where += " AND enterprise_id = ?";
                binds << e;
            }
            // Counted before the UPDATE, because afterwards none of these rows would still match
            // is_read = 0 and the answer would be 0.
            const qint64 n = ctx.db.scalar("SELECT COUNT(*) FROM platform_admin_alerts" + where, binds.mid(1)).toLongLong();
            ctx.db.run("UPDATE platform_admin_alerts SET is_read = 1, read_at = ?" + where, binds);
            return ApiReply::ok({{"updated", n}}, QStringLiteral("%1 alerte(s) marquée(s) comme lue(s)").arg(n));
        }
        if (action == u"create") {
            const QString mode = wire::text(body.value("target_mode"));
            const QString type = wire::text(body.value("type")), severity = wire::text(body.value("severity"));
            const QString title = wire::text(body.value("title")).trimmed(), message = wire::text(body.value("message")).trimmed();
            const bool sendEmail = wire::flag(body.value("send_email"));
            if (!kTadmAlertTypes.contains(type) || !kTadmSeverities.contains(severity)) return replies::invalid(QStringLiteral("Type ou sévérité invalide"));
            if (title.isEmpty()) return replies::invalid(QStringLiteral("Titre requis"));
            if (sendEmail && message.isEmpty()) return replies::invalid(QStringLiteral("Message requis pour l'envoi par email"));
            QList<qint64> targets;
            // "all" covers tenants that are not archived and whose subscription is active or on
            // trial. The other statuses can be reached only by naming the enterprises.
            if (mode == u"all") {
                for (const QJsonValue& r : ctx.db.rows("SELECT enterprise_id FROM platform_enterprise_accounts WHERE is_deleted = 0 "
                                                       "AND subscription_status IN ('active', 'trial') ORDER BY enterprise_id"))
                    targets << r.toObject().value("enterprise_id").toInteger();
            } else if (mode == u"selected") {
                // A single unknown id refuses the whole request before anything is written.
                // Repeats are dropped, so [4, 7, 4] creates two alerts, and no tenant receives the
                // same one twice.
                for (const QJsonValue& v : body.value("enterprise_ids").toArray()) {
                    const qint64 e = wire::integer(v);
                    if (!ctx.db.row("SELECT id FROM enterprises WHERE id = ?", {e})) return replies::invalid(QStringLiteral("Entreprise inconnue"));
                    if (!targets.contains(e)) targets << e;
                }
            } else {
                return replies::invalid(QStringLiteral("Destinataires invalides"));
            }
            if (targets.isEmpty()) return replies::invalid(QStringLiteral("Choisissez au moins une entreprise"));
            // One row per enterprise in a single transaction, so a failed commit leaves no tenant
            // with an alert that others did not get. Each row has its own read state, which is why
            // the alert is copied per tenant instead of being shared.
            ctx.db.transaction();
            for (qint64 e : targets) {
                ctx.db.insert("INSERT INTO platform_admin_alerts (enterprise_id, type, severity, title, message, metadata, created_at) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {e, type, severity, title, message, QStringLiteral("{\"source\":\"operator\"}"), tadmNow()});
                // The message goes to the enterprise's address and to its active employees. UNION
                // merges equal addresses within one enterprise; the LIKE leaves out values without
                // an @ that has something to be sent to.
                if (sendEmail)
                    for (const QJsonValue& r : ctx.db.rows("SELECT email FROM enterprises WHERE id = ? AND email IS NOT NULL AND email LIKE '%@%' "
                                                           "UNION SELECT email FROM employees WHERE enterprise_id = ? AND is_active = 1 AND email LIKE '%@%'",
                                                           {e, e}))
                        tadmMail(r.toObject().value("email").toString(), title, message);
            }
            if (!ctx.db.commit()) return ApiReply::fail(500, QStringLiteral("Création impossible"));
            // The operators are notified once for the whole batch, not once per enterprise, and
            // only after the alerts are stored.
            platformNotifyOperators(ctx.db, QStringLiteral("platform_alert"), title, message, {{"route", "platform_admin_alerts"}});
            return ApiReply::ok({{"created", targets.size()}}, QStringLiteral("%1 alerte(s) créée(s)").arg(targets.size()));
        }
        return replies::invalid(QStringLiteral("Action non prise en charge"));
    }
    if (req.method != "GET") return replies::methodNotAllowed();
    if (req.hasQuery("id")) {
        // The select is the one the list uses, so one alert has the same fields as in a page of
        // them. tadmPresentAlerts works on arrays, hence the array of one and the at(0) in the
        // answer.
        const auto row = ctx.db.row(select + " WHERE a.id = ?", {req.queryValue("id").toLongLong()});
        if (!row) return replies::notFound(QStringLiteral("Alerte introuvable"));
        return ApiReply::ok({{"alert", tadmPresentAlerts(QJsonArray{*row}).at(0)}, {"filters", filters}});
    }
    const TadmPage page = tadmPageOf(req);
    // The condition that is always true lets every filter below start with AND, whichever of them
    // is the first to apply.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (a.title LIKE ? ESCAPE '\\' OR a.message LIKE ? ESCAPE '\\' OR e.name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\')";
        binds << tadmLike(q) << tadmLike(q) << tadmLike(q) << tadmLike(q);
    }
    // The column names come from this fixed list and the values are bound. An empty value or "all"
    // means no filter; an unknown value is still applied and simply finds nothing.
    for (const char* key : {"type", "severity"})
        if (const QString v = req.queryValue(key); !v.isEmpty() && v != u"all") {
            where += QStringLiteral(" AND a.%1 = ?").arg(QLatin1String(key));
            binds << v;
        }
    if (const QString r = req.queryValue("read"); r == u"read" || r == u"unread") where += r == u"read" ? " AND a.is_read = 1" : " AND a.is_read = 0";
    const QString from = QStringLiteral(" FROM platform_admin_alerts a JOIN enterprises e ON e.id = a.enterprise_id");
    const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
    QVariantList pageBinds = binds;
    pageBinds << page.perPage << page.offset();
    // "total" follows the filters of the request, as it is also the pagination's total, while the
    // unread count and the counts per type cover the whole table.
    QJsonObject stats{{"total", total}, {"unread", ctx.db.scalar("SELECT COUNT(*) FROM platform_admin_alerts WHERE is_read = 0").toLongLong()}};
    for (const QString& t : kTadmAlertTypes)
        stats.insert(t, ctx.db.scalar("SELECT COUNT(*) FROM platform_admin_alerts WHERE type = ?", {t}).toLongLong());
    return ApiReply::ok({{"items", tadmPresentAlerts(ctx.db.rows(select + where + " ORDER BY a.created_at DESC, a.id DESC LIMIT ? OFFSET ?", pageBinds))},
                         {"pagination", tadmPagination(page, total)},
                         {"stats", stats},
                         {"filters", filters}});
}

} // namespace

// Completes the demo tenants from the data file: limits, roles, shops, staff and a score history.
// Enterprises must already exist, as they are matched by name and a name not found is skipped.
// Shops are matched by name and staff by e-mail, so those already present are not inserted again.
// It returns false as soon as a shop or an employee cannot be inserted.
bool loadDemoPlatformEnterprises(Database& db, const BackendConfig& config) {
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_enterprises"))).object();
    // Gives every enterprise with an account a profile, including those the file does not mention,
    // which then keep the schema's default limits.
    for (const QJsonValue& r : db.rows("SELECT enterprise_id FROM platform_enterprise_accounts"))
        tadmEnsureProfile(db, r.toObject().value("enterprise_id").toInteger());
    for (const QJsonValue& v : file.value("enterprises").toArray()) {
        const QJsonObject e = v.toObject();
        const qint64 id = db.scalar("SELECT id FROM enterprises WHERE name = ?", {e["name"].toString()}).toLongLong();
        if (id <= 0) continue;
        tadmEnsureProfile(db, id);
        // End dates are stored in the file as numbers of days and turned into times at loading, so
        // the demo always has trials ending soon or lately whenever it is started. A key that is
        // missing writes NULL.
        db.run("UPDATE platform_enterprise_profiles SET max_shops = ?, max_employees = ?, subscription_plan_id = ?, trial_ends_at = ?, "
               "subscription_ends_at = ? WHERE enterprise_id = ?",
               {e["max_shops"].toInt(1), e["max_employees"].toInt(5), e.contains("plan_id") ? QVariant(e["plan_id"].toInt()) : QVariant(),
                e.contains("trial_days") ? QVariant(tadmDaysFromNow(e["trial_days"].toDouble())) : QVariant(),
                e.contains("paid_days") ? QVariant(tadmDaysFromNow(e["paid_days"].toDouble())) : QVariant(), id});
        if (e.contains("risk")) db.run("UPDATE platform_enterprise_accounts SET risk_level = ? WHERE enterprise_id = ?", {e["risk"].toString(), id});
        if (e.contains("phone")) db.run("UPDATE enterprises SET phone = ?, legal_name = ?, address = ? WHERE id = ?",
                                        {e["phone"].toString(), e["legal_name"].toString(), e["address"].toString(), id});
        // Maps role slugs to ids for the staff below. A tenant without any role first gets an
        // owner and a cashier, so there is something to assign.
        QHash<QString, qint64> roles;
        for (const QJsonValue& ro : db.rows("SELECT id, slug FROM roles WHERE enterprise_id = ?", {id}))
            roles.insert(ro.toObject().value("slug").toString(), ro.toObject().value("id").toInteger());
        if (roles.isEmpty())
            for (const auto& [slug, name] : QList<QPair<QString, QString>>{{"owner", "Propriétaire"}, {"cashier", "Caissier"}})
                roles.insert(slug, db.insert("INSERT INTO roles (enterprise_id, slug, name, permissions) VALUES (?, ?, ?, '{}')", {id, slug, name}));
        for (const QJsonValue& s : e["shops"].toArray()) {
            const QJsonObject shop = s.toObject();
            qint64 shopId = db.scalar("SELECT id FROM shops WHERE enterprise_id = ? AND name = ?", {id, shop["name"].toString()}).toLongLong();
            if (shopId <= 0)
                shopId = db.insert("INSERT INTO shops (enterprise_id, name, code, address, city, phone, is_active) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                   {id, shop["name"].toString(), shop["code"].toString(), shop["address"].toString(), shop["city"].toString(),
                                    shop["phone"].toString(), shop["active"].toBool(true) ? 1 : 0});
            if (shopId <= 0) return false;
            // REPLACE rewrites the whole state row, so type, default flag and times follow the
            // file even when the shop was there before.
            db.run("INSERT OR REPLACE INTO platform_shop_states (shop_id, type, is_default, created_at, updated_at) VALUES (?, ?, ?, ?, ?)",
                   {shopId, shop["type"].toString("boutique"), shop["default"].toBool() ? 1 : 0, tadmDaysFromNow(-120), tadmDaysFromNow(-3)});
            db.run("UPDATE shops SET maintenance_mode = ?, maintenance_reason = ? WHERE id = ?",
                   {shop["maintenance"].toBool() ? 1 : 0, shop.contains("reason") ? QVariant(shop["reason"].toString()) : QVariant(), shopId});
        }
        for (const QJsonValue& s : e["staff"].toArray()) {
            const QJsonObject m = s.toObject();
            if (db.row("SELECT id FROM employees WHERE email = ?", {m["email"].toString()})) continue;
            const qint64 emp = db.insert("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, phone, password_hash, is_active) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                         {id, roles.value(m["role"].toString(), roles.value("cashier")), m["first_name"].toString(),
                                          m["last_name"].toString(), m["email"].toString(), m["phone"].toString(),
                                          secrets::hashPassword(config.demoPassword, config.passwordIterations), m["active"].toBool(true) ? 1 : 0});
            if (emp <= 0) return false;
            // login_days counts backwards from now and is 2 when absent. The sales and stock
            // rights are not given, so they take the schema's defaults: may sell, may not manage
            // stock.
            db.run("INSERT INTO platform_employee_profiles (employee_id, salary, commission_rate, hire_date, last_login_at) VALUES (?, ?, ?, ?, ?)",
                   {emp, m["salary"].toDouble(), m["commission"].toDouble(), m["hire_date"].toString(), tadmDaysFromNow(-m["login_days"].toDouble(2))});
        }
    }
    // Some alerts already read, so both states show; a score history for each tenant.
    db.run("UPDATE platform_admin_alerts SET is_read = 1, read_at = created_at WHERE id % 3 = 0");
    for (const QJsonValue& r : db.rows("SELECT enterprise_id, health_score FROM platform_enterprise_accounts WHERE health_score IS NOT NULL")) {
        const qint64 id = r.toObject().value("enterprise_id").toInteger();
        const double score = r.toObject().value("health_score").toDouble();
        // Fourteen weekly points going back in time, the newest 0.2 days old. Every third week
        // adds 1.5 per week and the others 0.8, which gives an uneven curve: from a score of 60,
        // week 3 gives 64.5 and week 4 gives 63.2. qBound keeps the values within 0 to 100, so 95
        // in week 12 is held at 100 instead of 113.
        for (int week = 0; week < 14; ++week)
            db.run("INSERT INTO platform_health_history (enterprise_id, score, calculated_at) VALUES (?, ?, ?)",
                   {id, qBound(0.0, score + (week % 3 == 0 ? week * 1.5 : week * 0.8), 100.0), tadmDaysFromNow(-7.0 * week - 0.2)});
    }
    return true;
}

// Connects the four handlers to their route names, each wrapped by platformJournalled under the
// same name as the route.
void registerPlatformEnterprisesRoutes(BackendContext& ctx) {
    for (const QString& sql : tenantAdminSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    ctx.route(QStringLiteral("platform-enterprises"), platformJournalled(QStringLiteral("platform-enterprises"), tadmEnterprises));
    ctx.route(QStringLiteral("platform-enterprise-employees"), platformJournalled(QStringLiteral("platform-enterprise-employees"), tadmEmployees));
    ctx.route(QStringLiteral("platform-enterprise-health"), platformJournalled(QStringLiteral("platform-enterprise-health"), tadmHealth));
    ctx.route(QStringLiteral("platform-admin-alerts"), platformJournalled(QStringLiteral("platform-admin-alerts"), tadmAlerts));
}
