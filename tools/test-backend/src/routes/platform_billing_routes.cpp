// The operator console's billing back office: subscriptions, plans, SaaS
// invoices and their PDF, licence payments (with a stand-in for the outside
// payment service's links) and promo codes. Operator sessions only: 401
// without a session, 403 to a tenant's. Figures are computed from the tables.

#include "checked_number.h"
#include "platform_route_support.h"
#include "scheduler.h"

#include "backend_context.h"
#include "routes/report_pdf.h"
#include "demo_data.h"
#include "demo_data_files.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <variant>

namespace {

// Serves the operator's billing screens over one shared database. The list handlers check the
// session through platformOperator, then either branch on the body's `action` to write, or build
// filters, read a page and shape rows with a billingPresent function. The areas meet in the
// tables: a completed payment for a plan renews a subscription, and an overdue invoice moves the
// active subscription it bills to past_due. registerPlatformBillingRoutes adds the table
// definitions to the shared schema and binds the handlers. Demo loading needs the enterprises in
// place first, since records naming an unknown one are mostly skipped.
const QStringList& billingSchema() {
    static const QStringList s{
        R"(CREATE TABLE IF NOT EXISTS platform_subscription_plans (
            id INTEGER PRIMARY KEY, name TEXT NOT NULL, slug TEXT NOT NULL UNIQUE COLLATE NOCASE, description TEXT,
            price_monthly REAL NOT NULL DEFAULT 0, price_yearly REAL NOT NULL DEFAULT 0, max_shops INTEGER NOT NULL DEFAULT 1,
            max_employees INTEGER NOT NULL DEFAULT 5, max_products INTEGER NOT NULL DEFAULT 500,
            sort_order INTEGER NOT NULL DEFAULT 0, is_active INTEGER NOT NULL DEFAULT 1, features TEXT NOT NULL DEFAULT '[]',
            created_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_subscriptions (
            id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id),
            plan_id INTEGER NOT NULL REFERENCES platform_subscription_plans(id), status TEXT NOT NULL,
            billing_cycle TEXT NOT NULL, amount REAL NOT NULL, started_at TEXT NOT NULL, ends_at TEXT,
            cancelled_at TEXT, created_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_subscription_history (
            id INTEGER PRIMARY KEY, subscription_id INTEGER NOT NULL REFERENCES platform_subscriptions(id),
            plan_name TEXT, status TEXT NOT NULL, started_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_payment_history (
            id INTEGER PRIMARY KEY, payment_id INTEGER NOT NULL REFERENCES platform_payments(id),
            action TEXT NOT NULL, created_at TEXT NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS platform_promo_codes (
            id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE COLLATE NOCASE, description TEXT NOT NULL DEFAULT '',
            type TEXT NOT NULL, value REAL NOT NULL, min_purchase REAL NOT NULL DEFAULT 0, max_discount REAL,
            valid_from TEXT, valid_until TEXT, usage_limit INTEGER, usage_count INTEGER NOT NULL DEFAULT 0,
            enterprise_id INTEGER REFERENCES enterprises(id), is_active INTEGER NOT NULL DEFAULT 1,
            created_at TEXT NOT NULL))",
    };
    return s;
}

// ---------------------------------------------------------------- shared

QString billingDayText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Rounds to whole cents by way of an integer, halves going away from zero: 19.999 becomes 1999.9,
// then 2000, then 20.00. Amounts pass through here before they are stored or summed, so that what
// is shown adds up to what is kept.
double billingCents(double v) { return static_cast<double>(std::llround(v * 100.0)) / 100.0; }
// French formatting with two decimals and a comma, so 12.5 gives "12,50 €". The euro sign is fixed
// here, whatever currency a row carries.
QString billingMoney(double v) { return QLocale(QLocale::French).toString(billingCents(v), 'f', 2) + QStringLiteral(" €"); }




// A page of `select` + `where`, ordered, as a JSON list passed through `present`.
QJsonArray billingRows(BackendContext& ctx, const QString& select, const QString& where, const QVariantList& binds,
                       const QString& order, const PlatformPage& page, const std::function<QJsonObject(QJsonObject)>& present) {
    // The page size and offset are bound after the caller's values because the two placeholders of
    // LIMIT and OFFSET close the statement. The `where` and `order` pieces are glued on as they
    // are, so both must begin with a space, and `order` should end on a unique column or rows
    // could shift between pages.
    QVariantList b = binds;
    b << page.perPage << page.offset();
    QJsonArray out;
    for (const QJsonValue& r : ctx.db.rows(select + where + order + " LIMIT ? OFFSET ?", b)) out.append(present(r.toObject()));
    return out;
}

// Turns a value and label table into the option list of a screen's filter. The order of the pairs
// is the order of the options, so the static tables below are written in display order.
QJsonArray billingChoices(const QList<QPair<QString, QString>>& pairs) {
    QJsonArray a;
    for (const auto& [v, l] : pairs) a.append(QJsonObject{{"value", v}, {"label", l}});
    return a;
}

// Falls back to the raw key when the table has no label for it, so a row holding an unlisted
// status still shows something readable instead of an empty cell.
QString billingLabelOf(const QList<QPair<QString, QString>>& pairs, const QString& key) {
    for (const auto& [v, l] : pairs)
        if (v == key) return l;
    return key;
}

// A date "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", else none.
std::optional<QDateTime> billingDate(const QString& text) {
    // The text must match a format in full, so the three forms can't be mistaken for one another.
    // A form without a time gives midnight, local time: "2027-01-31" becomes 2027-01-31 00:00:00.
    // Promo codes rely on that midnight to recognise an end date sent without a time.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(text.trimmed(), QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

// Zero and negative ids are refused before the query, which covers a body whose enterprise id
// reads as 0.
bool billingEnterpriseExists(BackendContext& ctx, qint64 id) {
    return id > 0 && ctx.db.row("SELECT id FROM enterprises WHERE id = ?", {id}).has_value();
}

// Reached when no branch knows the action. The handlers look the row up before they get this far,
// so an unknown action on an unknown id is answered with the row's own "introuvable" instead.
ApiReply billingUnknownAction() { return replies::notFound(QStringLiteral("Action non prise en charge")); }

// ---------------------------------------------------------------- plans

const QList<QPair<QString, QString>>& billingCycles() {
    // Supplies labels and filter options. The accepted values are also spelled out in the
    // handlers, and billingPeriodEnd counts whatever isn't "yearly" as one month, so a new cycle
    // needs changes there and a price column as well as an entry here.
    static const QList<QPair<QString, QString>> c{{"monthly", "Mensuel"}, {"yearly", "Annuel"}};
    return c;
}

// Adds to a stored plan the figures the screen shows beside it: the yearly price per month, the
// saving, and two counts read from the subscriptions.
QJsonObject billingPresentPlan(BackendContext& ctx, QJsonObject p) {
    // Features are stored as JSON text and sent as a real array. Text that doesn't parse gives an
    // empty array, because a null document's array() is empty.
    p.insert("features", QJsonDocument::fromJson(p.value("features").toString().toUtf8()).array());
    const double m = p.value("price_monthly").toDouble(), y = p.value("price_yearly").toDouble();
    // Left out when the plan has no yearly price, so the client sees no key rather than a zero.
    if (y > 0) p.insert("price_yearly_per_month", billingCents(y / 12));
    // The saving of a year paid at once against twelve single months, as a whole percentage. With
    // 10 a month and 100 a year it is (120 - 100) / 120, so 17. It is 0 when either price is
    // missing or the year costs as much as twelve months or more, which also keeps the division
    // away from zero and the result from going negative.
    p.insert("yearly_savings_percent", m > 0 && y > 0 && y < 12 * m ? static_cast<qint64>(std::llround((12 * m - y) / (12 * m) * 100)) : 0);
    const qint64 id = p.value("id").toInteger();
    // Counts enterprises that have ever had a subscription on this plan, cancelled ones included,
    // each enterprise once. The next count is of subscriptions still running, so the two figures
    // can differ widely.
    p.insert("enterprises_count", ctx.db.scalar("SELECT COUNT(DISTINCT enterprise_id) FROM platform_subscriptions WHERE plan_id = ?", {id}).toLongLong());
    p.insert("active_subscriptions_count",
             ctx.db.scalar("SELECT COUNT(*) FROM platform_subscriptions WHERE plan_id = ? AND status IN ('active','trialing')", {id}).toLongLong());
    return p;
}

// The plan fields of a body, checked; the error text when one is wrong.
std::variant<QVariantList, QString> billingPlanFields(BackendContext& ctx, const QJsonObject& b, qint64 id) {
    // Checks run one after another and the first failure is returned as the text for the operator.
    // On success the values come back in the column order of the INSERT and UPDATE in
    // billingPlans, from name to features, so a field added here has to be added at the same place
    // in both statements.
    const QString name = wire::text(b.value("name")).trimmed();
    if (name.isEmpty()) return QStringLiteral("Le nom du plan est requis");
    if (name.size() > 100) return QStringLiteral("Nom du plan trop long (100 caractères au plus)");
    // Lower case comes before the rule, so "Pro-Plus" is accepted and stored as "pro-plus". The
    // rule then wants letters or digits in groups joined by single hyphens: "pro--plus", "-pro"
    // and "pro plus" are refused.
    QString slug = wire::text(b.value("slug")).trimmed().toLower();
    static const QRegularExpression slugRule(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    if (!slugRule.match(slug).hasMatch()) return QStringLiteral("Slug invalide");
    // The plan being edited is left out of the search so that it can keep its own slug. A creation
    // passes id 0, which leaves out no stored plan.
    if (ctx.db.row("SELECT id FROM platform_subscription_plans WHERE slug = ? AND id <> ?", {slug, id}))
        return QStringLiteral("Ce slug est déjà utilisé");
    // Both prices must be readable numbers of zero or more. Zero is allowed and means no price for
    // that cycle: a SingPay link can't be made for it.
    const auto monthly = wire::checkedNumber(b.value("price_monthly")), yearly = wire::checkedNumber(b.value("price_yearly"));
    if (!monthly || !yearly || *monthly < 0 || *yearly < 0) return QStringLiteral("Prix invalide");
    QVariantList out{name, slug, wire::text(b.value("description")).trimmed(), billingCents(*monthly), billingCents(*yearly)};
    // The order of the keys is the order of the columns, and the fallbacks repeat the column
    // defaults of the table. Accepted values are whole numbers from 0 to 1000000000.
    for (const auto& [key, fallback] : QList<QPair<const char*, int>>{{"max_shops", 1}, {"max_employees", 5}, {"max_products", 500}, {"sort_order", 0}}) {
        // Absent is the default; anything else must be a whole number, never a text read as one.
        const QJsonValue sent = b.value(QLatin1String(key));
        const std::optional<qint64> v = sent.isUndefined() || sent.isNull() ? std::optional<qint64>(fallback)
                                                                             : wire::readInteger(sent, 0, 1000000000);
        if (!v) return QStringLiteral("Quota invalide");
        out << *v;
    }
    // A plan sent without the flag is active, on update as on creation, so a client editing an
    // inactive plan has to send the flag back.
    out << (wire::flag(b.value("is_active"), true) ? 1 : 0);
    // Blank entries are dropped rather than refused. The rest is stored as compact JSON text, the
    // form billingPresentPlan parses back.
    QJsonArray features;
    for (const QJsonValue& f : b.value("features").toArray())
        if (const QString t = wire::text(f).trimmed(); !t.isEmpty()) features.append(t);
    out << QString::fromUtf8(QJsonDocument(features).toJson(QJsonDocument::Compact));
    return out;
}

ApiReply billingPlans(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // On refusal platformOperator leaves the answer to send in `failure`, so it is returned before
    // the method or the body is looked at.
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    const QString select = QStringLiteral("SELECT * FROM platform_subscription_plans");
    if (req.method != "GET" && req.method != "HEAD" && req.method != "POST" && req.method != "DELETE") return replies::methodNotAllowed();
    if (req.method == "POST" || req.method == "DELETE") {
        if (req.method == "POST" && !req.bodyIsValidJson()) return replies::badJson();
        // DELETE ?id= is the delete action, with its rights and its refusals.
        const QJsonObject b = req.method == "DELETE" ? QJsonObject{{"action", "delete"}, {"id", req.queryValue("id")}} : req.json();
        const QString action = wire::text(b.value("action"));
        const qint64 id = wire::integer(b.value("id"));
        // The price catalogue is what every tenant pays: it is set by super administrators (not in support's list).
        if (action == u"create" || action == u"update") {
            // The existence check comes before the field checks, so an unknown plan is answered
            // 404 even when its fields are also wrong.
            if (action == u"update" && !ctx.db.row(select + " WHERE id = ?", {id})) return replies::notFound(QStringLiteral("Plan introuvable"));
            const auto fields = billingPlanFields(ctx, b, action == u"update" ? id : 0);
            if (const QString* e = std::get_if<QString>(&fields)) return replies::invalid(*e);
            QVariantList v = std::get<QVariantList>(fields);
            if (action == u"create") {
                // The creation time completes the eleven checked fields as the twelfth value,
                // matching created_at at the end of the INSERT.
                v << platformNow();
                const qint64 nid = ctx.db.insert("INSERT INTO platform_subscription_plans (name, slug, description, price_monthly, price_yearly, "
                                                 "max_shops, max_employees, max_products, sort_order, is_active, features, created_at) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
                return ApiReply::okWith({{"id", nid}, {"message", QStringLiteral("Plan créé")}});
            }
            // The id goes last because its placeholder sits in the WHERE clause, after the eleven
            // SET values. The creation time is left out of an update.
            v << id;
            ctx.db.run("UPDATE platform_subscription_plans SET name = ?, slug = ?, description = ?, price_monthly = ?, price_yearly = ?, "
                       "max_shops = ?, max_employees = ?, max_products = ?, sort_order = ?, is_active = ?, features = ? WHERE id = ?", v);
            return ApiReply::okWith({{"id", id}, {"message", QStringLiteral("Plan mis à jour")}});
        }
        // From here on the actions need a plan that exists; `plan` holds the row as it was before
        // the change.
        const auto plan = ctx.db.row(select + " WHERE id = ?", {id});
        if (!plan) return replies::notFound(QStringLiteral("Plan introuvable"));
        if (action == u"toggle_active") {
            // The new state is worked out from the stored one, so the client sends no wanted state
            // and two calls in a row bring the plan back to where it was.
            const bool on = plan->value("is_active").toInteger() != 1;
            ctx.db.run("UPDATE platform_subscription_plans SET is_active = ? WHERE id = ?", {on ? 1 : 0, id});
            return ApiReply::okWith({{"message", on ? QStringLiteral("Plan activé") : QStringLiteral("Plan désactivé")}});
        }
        if (action == u"duplicate") {
            // The first free slug wins: "pro-copie", then "pro-copie-2", "pro-copie-3" and so on.
            // The slug column is unique without regard to case, so the copy can't reuse the
            // original's.
            QString slug = plan->value("slug").toString() + QStringLiteral("-copie");
            for (int n = 2; ctx.db.row("SELECT id FROM platform_subscription_plans WHERE slug = ?", {slug}); ++n)
                slug = plan->value("slug").toString() + QStringLiteral("-copie-%1").arg(n);
            // The copy is made in SQL from the stored row, so its prices, quotas and features
            // match exactly. It starts inactive, to be edited before it is offered, and one place
            // further down the order than its source.
            const qint64 nid = ctx.db.insert(
                "INSERT INTO platform_subscription_plans (name, slug, description, price_monthly, price_yearly, max_shops, max_employees, "
                "max_products, sort_order, is_active, features, created_at) SELECT name || ' (copie)', ?, description, price_monthly, "
                "price_yearly, max_shops, max_employees, max_products, sort_order + 1, 0, features, ? FROM platform_subscription_plans WHERE id = ?",
                {slug, platformNow(), id});
            return ApiReply::okWith({{"id", nid}, {"message", QStringLiteral("Plan dupliqué")}});
        }
        if (action == u"delete") {
            // Cancelled subscriptions count too, because their rows still reference the plan and
            // the subscription queries join on it: without the plan, those subscriptions would
            // drop out of the lists.
            if (ctx.db.scalar("SELECT COUNT(*) FROM platform_subscriptions WHERE plan_id = ?", {id}).toLongLong() > 0)
                return ApiReply::fail(409, QStringLiteral("Ce plan est utilisé par des abonnements"));
            ctx.db.run("DELETE FROM platform_subscription_plans WHERE id = ?", {id});
            return ApiReply::okWith({{"message", QStringLiteral("Plan supprimé")}});
        }
        return billingUnknownAction();
    }
    // A condition that holds for each row, so that the filters below can be added with AND in
    // whatever combination is sent.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    // Inactive plans are listed unless the client sends exactly "0"; a missing or different value
    // keeps them.
    if (req.queryValue("include_inactive") == u"0") where += " AND is_active = 1";
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (name LIKE ? ESCAPE '\\' OR slug LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\')";
        // One bound value for each LIKE above, in the same order. The ESCAPE clause goes with
        // platformLike, which prepares the searched text.
        binds << platformLike(q) << platformLike(q) << platformLike(q);
    }
    QJsonArray items;
    // The catalogue is sent whole, without paging, and billingPresentPlan runs two more counts for
    // each plan in it.
    for (const QJsonValue& r : ctx.db.rows(select + where + " ORDER BY sort_order, id", binds)) items.append(billingPresentPlan(ctx, r.toObject()));
    // The statistics cover the whole tables and ignore the search above, so they stay the same
    // while the operator filters. An enterprise is counted once, and not at all if its
    // subscriptions are all cancelled.
    return ApiReply::ok({{"items", items},
                         {"stats", QJsonObject{{"active", ctx.db.scalar("SELECT COUNT(*) FROM platform_subscription_plans WHERE is_active = 1").toLongLong()},
                                               {"total", ctx.db.scalar("SELECT COUNT(*) FROM platform_subscription_plans").toLongLong()},
                                               {"enterprises_total", ctx.db.scalar("SELECT COUNT(DISTINCT enterprise_id) FROM platform_subscriptions "
                                                                                   "WHERE status <> 'cancelled'").toLongLong()}}}});
}

// ---------------------------------------------------------------- subscriptions

const QList<QPair<QString, QString>>& billingSubscriptionStatuses() {
    // An update accepts whichever status is listed here, while a creation accepts active or
    // trialing alone. The list also gives the labels of the history entries.
    static const QList<QPair<QString, QString>> s{{"active", "Actif"}, {"trialing", "Essai"}, {"past_due", "En retard"}, {"cancelled", "Annulé"}};
    return s;
}

// Both joins are inner ones, so a subscription needs its enterprise and its plan to appear.
// days_until_end is rounded down before the cast because a cast alone cuts towards zero: a
// subscription that ended half a day ago gives -0.5, which floor turns into -1 and the cast would
// turn into 0. The stored times are local, hence 'localtime'. No end date gives NULL.
const char* kBillingSubscriptionSelect =
    "SELECT s.id, s.enterprise_id, e.name AS enterprise_name, e.email AS enterprise_email, e.logo_url AS enterprise_logo_url, "
    "s.plan_id, p.name AS plan_name, s.status, s.billing_cycle, s.amount, s.started_at, s.ends_at, s.cancelled_at, s.created_at, "
    "CAST(floor(julianday(s.ends_at) - julianday('now', 'localtime')) AS INTEGER) AS days_until_end "
    "FROM platform_subscriptions s JOIN enterprises e ON e.id = s.enterprise_id JOIN platform_subscription_plans p ON p.id = s.plan_id";

QJsonObject billingPresentSubscription(QJsonObject s) {
    const QString status = s.value("status").toString();
    s.insert("status_label", billingLabelOf(billingSubscriptionStatuses(), status));
    s.insert("billing_cycle_label", billingLabelOf(billingCycles(), s.value("billing_cycle").toString()));
    s.insert("currency_symbol", QStringLiteral("€"));
    // Expiry matters for running subscriptions alone: a cancelled or past_due one is flagged
    // neither expired nor expiring, whatever its end date.
    const bool running = status == u"active" || status == u"trialing";
    const QJsonValue days = s.value("days_until_end");
    // A negative day count means the end has passed, and 0 means it falls within the next 24
    // hours, which counts as expiring soon. The two flags can't both be true, and without an end
    // date both are false.
    s.insert("is_expired", running && !days.isNull() && days.toInteger() < 0);
    s.insert("is_expiring_soon", running && !days.isNull() && days.toInteger() >= 0 && days.toInteger() <= 30);
    if (s.value("enterprise_email").toString().isEmpty()) s.remove("enterprise_email");
    return s;
}

// Copies the status and plan name from the row as it stands, so it must be called after the row is
// changed; called before, it would log the old state. The plan's name is stored as text, so
// renaming a plan later leaves past entries as they were.
void billingSubscriptionHistory(BackendContext& ctx, qint64 id) {
    ctx.db.run("INSERT INTO platform_subscription_history (subscription_id, plan_name, status, started_at) "
               "SELECT s.id, p.name, s.status, ? FROM platform_subscriptions s JOIN platform_subscription_plans p ON p.id = s.plan_id "
               "WHERE s.id = ?", {platformNow(), id});
}

// The period runs from the present moment, not from an earlier end date. A trial lasts 14 days
// whatever its cycle. A month is a calendar month, cut to the last day when the target is shorter:
// from 31 January it ends on 28 or 29 February.
QString billingPeriodEnd(const QString& status, const QString& cycle) {
    const QDateTime now = QDateTime::currentDateTime();
    return billingDayText(status == u"trialing" ? now.addDays(14) : cycle == u"yearly" ? now.addYears(1) : now.addMonths(1));
}

ApiReply billingSubscriptions(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    if (!platformOperator(ctx, req, &failure)) return failure;
    const QString select = QString::fromLatin1(kBillingSubscriptionSelect);
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QJsonObject b = req.json();
        const QString action = wire::text(b.value("action"));
        const qint64 id = wire::integer(b.value("id"));
        if (action == u"create") {
            const qint64 enterprise = wire::integer(b.value("enterprise_id")), planId = wire::integer(b.value("plan_id"));
            // A creation that names an unknown enterprise or plan is an invalid form, not a
            // missing page, so it isn't answered as a 404.
            if (!billingEnterpriseExists(ctx, enterprise)) return replies::invalid(QStringLiteral("Entreprise introuvable"));
            const auto plan = ctx.db.row("SELECT * FROM platform_subscription_plans WHERE id = ?", {planId});
            if (!plan) return replies::invalid(QStringLiteral("Plan introuvable"));
            const QString status = wire::text(b.value("status")), cycle = wire::text(b.value("billing_cycle"));
            // A subscription can't be born cancelled or past due; those states are reached through
            // later actions or an overdue invoice.
            if (status != u"active" && status != u"trialing") return replies::invalid(QStringLiteral("Statut invalide"));
            if (cycle != u"monthly" && cycle != u"yearly") return replies::invalid(QStringLiteral("Cycle invalide"));
            // The plan's price for the chosen cycle is the default. An amount in the body replaces
            // it, zero included, which allows a free or negotiated subscription; a null amount
            // counts as not sent.
            double amount = plan->value(cycle == u"yearly" ? "price_yearly" : "price_monthly").toDouble();
            if (b.contains("amount") && !b.value("amount").isNull()) {
                const auto a = wire::checkedNumber(b.value("amount"));
                if (!a || *a < 0) return replies::invalid(QStringLiteral("Montant invalide"));
                amount = *a;
            }
            // An enterprise holds one subscription: the new one replaces the one it had, which ends here
            // (and is no longer counted overdue).
            for (const QJsonValue& old : ctx.db.rows("SELECT id FROM platform_subscriptions WHERE enterprise_id = ? AND status <> 'cancelled'",
                                                     {enterprise})) {
                // The status is written first and the history entry second, since the entry is
                // copied from the row. This loop runs after the checks above, so a refused
                // creation leaves the old subscription running.
                ctx.db.run("UPDATE platform_subscriptions SET status = 'cancelled', cancelled_at = ? WHERE id = ?", {platformNow(), old["id"].toInteger()});
                billingSubscriptionHistory(ctx, old["id"].toInteger());
            }
            // The period end follows the status as well as the cycle: a yearly subscription
            // created as a trial ends in 14 days, not in a year.
            const qint64 nid = ctx.db.insert("INSERT INTO platform_subscriptions (enterprise_id, plan_id, status, billing_cycle, amount, "
                                             "started_at, ends_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                             {enterprise, planId, status, cycle, billingCents(amount), platformNow(),
                                              billingPeriodEnd(status, cycle), platformNow()});
            billingSubscriptionHistory(ctx, nid);
            const QString email = ctx.db.scalar("SELECT email FROM enterprises WHERE id = ?", {enterprise}).toString();
            QJsonObject answer{{"id", nid}, {"message", QStringLiteral("Abonnement créé")}};
            const bool sent = wire::flag(b.value("notify_owner")) && !email.isEmpty();
            answer.insert("email_sent", sent);
            if (sent) answer.insert("email_to", email);
            return ApiReply::okWith(answer);
        }
        // The remaining actions work on one stored subscription. `sub` keeps its values from
        // before the change, which the comparisons below need.
        const auto sub = ctx.db.row("SELECT * FROM platform_subscriptions WHERE id = ?", {id});
        if (!sub) return replies::notFound(QStringLiteral("Abonnement introuvable"));
        if (action == u"update") {
            const QString status = wire::text(b.value("status")), cycle = wire::text(b.value("billing_cycle"));
            bool knownStatus = false;
            // Checked against the shared table, so a status added there is accepted here without
            // another edit.
            for (const auto& [v, l] : billingSubscriptionStatuses()) knownStatus = knownStatus || v == status;
            if (!knownStatus) return replies::invalid(QStringLiteral("Statut invalide"));
            if (cycle != u"monthly" && cycle != u"yearly") return replies::invalid(QStringLiteral("Cycle invalide"));
            double amount = 0;
            // Leaving the amount out doesn't keep the stored one: it takes the plan's list price
            // for the cycle just sent. An operator who wants to keep a negotiated price has to
            // send it back. The column name put into the query is one of two literals, not text
            // from the body.
            if (b.value("amount").isNull() || b.value("amount").isUndefined()) {
                amount = ctx.db.scalar(QStringLiteral("SELECT %1 FROM platform_subscription_plans WHERE id = ?")
                                           .arg(cycle == u"yearly" ? "price_yearly" : "price_monthly"),
                                       {sub->value("plan_id").toInteger()}).toDouble();
            } else {
                const auto a = wire::checkedNumber(b.value("amount"));
                if (!a || *a < 0) return replies::invalid(QStringLiteral("Montant invalide"));
                amount = *a;
            }
            // The stored end is kept when the key is absent. When it is present it must be a
            // readable date, and it is rewritten in the full stored form, so "2027-01-31" is kept
            // as "2027-01-31 00:00:00".
            QString endsAt = sub->value("ends_at").toString();
            if (b.contains("ends_at")) {
                const auto d = billingDate(wire::text(b.value("ends_at")));
                if (!d) return replies::invalid(QStringLiteral("Date de fin invalide"));
                endsAt = billingDayText(*d);
            }
            // The CASE keeps cancelled_at in step with the status: cancelling sets the time,
            // saving an already cancelled subscription again keeps its first time, and another
            // status clears it. The status is therefore bound twice, once for the column and once
            // for the CASE.
            ctx.db.run("UPDATE platform_subscriptions SET status = ?, billing_cycle = ?, amount = ?, ends_at = ?, "
                       "cancelled_at = CASE WHEN ? = 'cancelled' THEN COALESCE(cancelled_at, ?) ELSE NULL END WHERE id = ?",
                       {status, cycle, billingCents(amount), endsAt, status, platformNow(), id});
            // Changes of cycle, amount or end date leave no history entry; the history follows the
            // status.
            if (status != sub->value("status").toString()) billingSubscriptionHistory(ctx, id);
            return ApiReply::okWith({{"message", QStringLiteral("Abonnement mis à jour")}});
        }
        if (action == u"cancel") {
            if (sub->value("status").toString() == u"cancelled") return replies::invalid(QStringLiteral("Abonnement déjà annulé"));
            // The end date is left alone, because reactivate looks at it to decide whether paid
            // time remains.
            ctx.db.run("UPDATE platform_subscriptions SET status = 'cancelled', cancelled_at = ? WHERE id = ?", {platformNow(), id});
            billingSubscriptionHistory(ctx, id);
            return ApiReply::okWith({{"message", QStringLiteral("Abonnement annulé")}});
        }
        if (action == u"reactivate") {
            if (sub->value("status").toString() != u"cancelled") return replies::invalid(QStringLiteral("Abonnement non annulé"));
            // Time still to run is given back as it was; otherwise a new period starts now.
            // Cancelled with an end ten days ahead, the subscription comes back with those ten
            // days. With an end already past or unreadable, a monthly one gets a month from today.
            const auto end = billingDate(sub->value("ends_at").toString());
            const QString newEnd = end && *end > QDateTime::currentDateTime() ? sub->value("ends_at").toString()
                                                                              : billingPeriodEnd("active", sub->value("billing_cycle").toString());
            // It comes back as active even if it was a trial or past due when it was cancelled,
            // since that earlier status isn't looked up.
            ctx.db.run("UPDATE platform_subscriptions SET status = 'active', cancelled_at = NULL, ends_at = ? WHERE id = ?", {newEnd, id});
            billingSubscriptionHistory(ctx, id);
            return ApiReply::okWith({{"message", QStringLiteral("Abonnement réactivé")}});
        }
        return billingUnknownAction();
    }
    if (req.hasQuery("id")) {
        // Text that isn't a number reads as 0, which matches no stored row and so ends in the 404
        // below.
        const qint64 id = req.queryValue("id").toLongLong();
        const auto row = ctx.db.row(select + " WHERE s.id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Abonnement introuvable"));
        QJsonArray history;
        // Newest first by id rather than by date, so two entries written within the same second
        // still come out in the right order.
        for (const QJsonValue& h : ctx.db.rows("SELECT plan_name, status, started_at FROM platform_subscription_history "
                                               "WHERE subscription_id = ? ORDER BY id DESC", {id})) {
            QJsonObject o = h.toObject();
            o.insert("status_label", billingLabelOf(billingSubscriptionStatuses(), o.value("status").toString()));
            history.append(o);
        }
        return ApiReply::ok({{"subscription", billingPresentSubscription(*row)}, {"history", history}});
    }
    const PlatformPage page = platformPageOf(req);
    // The aliases s, e and p used by the filters must exist in both the list query and the count
    // query below.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (e.name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\' OR p.name LIKE ? ESCAPE '\\')";
        binds << platformLike(q) << platformLike(q) << platformLike(q);
    }
    // The status is compared as sent, so an unknown one gives an empty list rather than an error.
    if (const QString s = req.queryValue("status"); !s.isEmpty()) {
        where += " AND s.status = ?";
        binds << s;
    }
    if (const QString c = req.queryValue("billing_cycle"); !c.isEmpty()) {
        where += " AND s.billing_cycle = ?";
        binds << c;
    }
    // Zero, a negative number or unreadable text is the same as no plan filter.
    if (const qint64 plan = req.queryValue("plan_id").toLongLong(); plan > 0) {
        where += " AND s.plan_id = ?";
        binds << plan;
    }
    // Shared by the list filter and the expiring_soon figure, so that the two agree on what
    // expiring means. It names the alias s, which the stand-alone count therefore declares too.
    // Subscriptions already ended give a negative difference and fall outside the range.
    const QString expiring = QStringLiteral(" s.status IN ('active','trialing') AND s.ends_at IS NOT NULL AND "
                                            "julianday(s.ends_at) - julianday('now', 'localtime') BETWEEN 0 AND 30");
    if (req.queryValue("flag") == u"expiring") where += QStringLiteral(" AND") + expiring;
    const QString from = QStringLiteral(" FROM platform_subscriptions s JOIN enterprises e ON e.id = s.enterprise_id "
                                        "JOIN platform_subscription_plans p ON p.id = s.plan_id");
    // The total uses the same filters and values as the page but neither LIMIT nor OFFSET, so the
    // page count fits what is listed.
    const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
    // The subscriptions needing attention come first: running ones by nearest end date, then those
    // without an end, then the cancelled ones. The comparison gives 0 or 1, which is why rows with
    // a date sort ahead of rows without. The id settles ties.
    const QJsonArray items = billingRows(ctx, select, where, binds, " ORDER BY CASE WHEN s.status = 'cancelled' THEN 1 ELSE 0 END, s.ends_at IS NULL, s.ends_at, s.id", page, billingPresentSubscription);
    auto count = [&](const char* status) {
        return ctx.db.scalar("SELECT COUNT(*) FROM platform_subscriptions WHERE status = ?", {QString::fromLatin1(status)}).toLongLong();
    };
    // Both this figure and the overdue count come from helpers outside these handlers, so a change
    // to either definition belongs there and not in this query list.
    const double mrr = platformMonthlyRecurringRevenue(ctx.db);
    QJsonArray plans;
    for (const QJsonValue& p : ctx.db.rows("SELECT id, name, price_monthly, price_yearly, is_active FROM platform_subscription_plans ORDER BY sort_order, id")) plans.append(p);
    // The empty value stands for no filter, which is how the status test above reads it. It is
    // added to a copy, since the shared table also serves to check statuses and must not accept an
    // empty one.
    QList<QPair<QString, QString>> statuses{{"", "Tous"}};
    statuses += billingSubscriptionStatuses();
    QList<QPair<QString, QString>> cycles{{"", "Tous cycles"}};
    cycles += billingCycles();
    return ApiReply::ok({{"items", items},
                         {"pagination", platformPagination(page, total)},
                         {"stats", QJsonObject{{"active", count("active")}, {"trialing", count("trialing")}, {"past_due", platformOverdueSubscriptions(ctx.db)},
                                               {"cancelled", count("cancelled")},
                                               {"expiring_soon", ctx.db.scalar("SELECT COUNT(*) FROM platform_subscriptions s WHERE" + expiring).toLongLong()},
                                               {"mrr_estimate", billingCents(mrr)}}},
                         {"filters", QJsonObject{{"statuses", billingChoices(statuses)}, {"cycles", billingChoices(cycles)}, {"plans", plans},
                                                 {"flags", billingChoices({{"expiring", "Expire sous 30 jours"}})}}}});
}

// The invoice as a PDF: its number as the title, the enterprise, its lines.
QByteArray billingInvoicePdf(const QString& number, const QString& enterprise, const QStringList& lines) {
    // The empty string leaves a blank line between the enterprise and the amounts.
    return textPdf(QStringLiteral("Facture ") + number, QStringList{enterprise, QString()} + lines);
}


const QList<QPair<QString, QString>>& billingInvoiceStatuses() {
    static const QList<QPair<QString, QString>> s{{"draft", "Brouillon"}, {"sent", "Envoyée"}, {"paid", "Payée"},
                                                  {"overdue", "En retard"}, {"cancelled", "Annulée"}};
    return s;
}

// A sent invoice past its due date is overdue: kept in the table, not guessed per screen.
// A sent invoice is overdue once its due date is behind the enterprise's own
// today (its time zone, else the server's): dates compared as dates.
void billingMarkOverdueAt(Database& db, const QDateTime& now) {
    // Sent invoices alone are looked at, so drafts, paid and cancelled ones keep their status and
    // a second run changes nothing more. For a due date of 2027-01-16 with `now` at 23:30 UTC that
    // day, an enterprise in Paris is already on the 17th and its invoice becomes overdue, while
    // one in London still has half an hour.
    for (const QJsonValue& v : db.rows("SELECT i.id, substr(i.due_at, 1, 10) AS due, COALESCE(e.timezone, '') AS tz FROM platform_invoices i "
                                       "JOIN enterprises e ON e.id = i.enterprise_id WHERE i.status = 'sent'")) {
        const QJsonObject r = v.toObject();
        const QDate due = QDate::fromString(r.value("due").toString(), Qt::ISODate);
        const QTimeZone zone(r.value("tz").toString().toUtf8());
        const QDate today = zone.isValid() ? now.toTimeZone(zone).date() : now.date();
        // The due day itself is still on time: it takes a strictly later day. An unreadable due
        // date leaves the invoice as sent.
        if (due.isValid() && due < today) db.run("UPDATE platform_invoices SET status = 'overdue' WHERE id = ?", {r.value("id").toInteger()});
    }
}

// The present moment is passed in rather than read inside, so that markOverdueSubscriptions can
// run the same rule for a moment of its choosing.
void billingMarkOverdue(BackendContext& ctx) { billingMarkOverdueAt(ctx.db, QDateTime::currentDateTime()); }

// The subscription and its plan are joined with LEFT because an invoice may bill neither, and an
// inner join would hide it. A row without a stored total gets the sum of its two parts.
// days_overdue compares dates without their times, so due on the 10th and read on the 12th gives
// 2, although due_at is kept at the end of its day.
const char* kBillingInvoiceSelect =
    "SELECT i.id, i.enterprise_id, e.name AS enterprise_name, e.email AS enterprise_email, e.logo_url AS enterprise_logo_url, "
    "i.invoice_number, i.amount, i.tax_amount, COALESCE(i.total_amount, i.amount + i.tax_amount) AS total_amount, i.status, "
    "substr(i.due_at, 1, 10) AS due_date, i.issued_at AS created_at, i.paid_at, i.sent_at, i.subscription_id, i.currency_id, "
    "p.name AS plan_name, s.billing_cycle, "
    "CASE WHEN i.status = 'overdue' THEN CAST(julianday(date('now', 'localtime')) - julianday(date(i.due_at)) AS INTEGER) ELSE 0 END "
    "AS days_overdue FROM platform_invoices i JOIN enterprises e ON e.id = i.enterprise_id "
    "LEFT JOIN platform_subscriptions s ON s.id = i.subscription_id LEFT JOIN platform_subscription_plans p ON p.id = s.plan_id";

// Labels are added beside the raw figures, so the client can show the one and compute with the
// other. Optional fields that are NULL are removed, so the client tests for a missing key rather
// than a null.
QJsonObject billingPresentInvoice(QJsonObject i) {
    i.insert("status_label", billingLabelOf(billingInvoiceStatuses(), i.value("status").toString()));
    i.insert("amount_label", billingMoney(i.value("amount").toDouble()));
    i.insert("total_label", billingMoney(i.value("total_amount").toDouble()));
    for (const char* k : {"plan_name", "billing_cycle", "paid_at", "sent_at", "subscription_id", "currency_id"})
        if (i.value(QLatin1String(k)).isNull()) i.remove(QLatin1String(k));
    return i;
}

QString billingNextInvoiceNumber(BackendContext& ctx) {
    // The prefix is nine characters long, so the number begins at the tenth. The highest one is
    // taken rather than the row count, so a gap in the series can't lead to a number already
    // given: after FAC-SAAS-00012 comes FAC-SAAS-00013. With no invoice yet it starts at 00001,
    // and beyond 99999 the number simply grows wider.
    const qint64 n = ctx.db.scalar("SELECT COALESCE(MAX(CAST(substr(invoice_number, 10) AS INTEGER)), 0) FROM platform_invoices "
                                   "WHERE invoice_number LIKE 'FAC-SAAS-%'").toLongLong();
    return QStringLiteral("FAC-SAAS-%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

ApiReply billingInvoices(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    if (!platformOperator(ctx, req, &failure)) return failure;
    // Runs before reading or writing, so the statuses, the filters and the statistics of this
    // request already reflect invoices that fell due since the last one.
    billingMarkOverdue(ctx);
    const QString select = QString::fromLatin1(kBillingInvoiceSelect);
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QJsonObject b = req.json();
        const QString action = wire::text(b.value("action"));
        if (action == u"create") {
            const qint64 enterprise = wire::integer(b.value("enterprise_id"));
            if (!billingEnterpriseExists(ctx, enterprise)) return replies::invalid(QStringLiteral("Entreprise introuvable"));
            const auto amount = wire::checkedNumber(b.value("amount"), -1), tax = wire::checkedNumber(b.value("tax_amount"));
            // The net amount must be above zero, while the tax may be zero, as for an invoice that
            // bears none.
            if (!amount || *amount <= 0) return replies::invalid(QStringLiteral("Montant HT requis"));
            if (!tax || *tax < 0) return replies::invalid(QStringLiteral("TVA invalide"));
            const QString status = wire::text(b.value("status"));
            // An invoice begins as a draft or as sent; paid, overdue and cancelled are reached by
            // the actions below or by the passing of its due date.
            if (status != u"draft" && status != u"sent") return replies::invalid(QStringLiteral("Statut invalide"));
            const QDate due = QDate::fromString(wire::text(b.value("due_date")).trimmed(), QStringLiteral("yyyy-MM-dd"));
            if (!due.isValid()) return replies::invalid(QStringLiteral("Date d'échéance invalide (AAAA-MM-JJ)"));
            QVariant subscription;
            if (const qint64 sub = wire::integer(b.value("subscription_id")); sub > 0) {
                // The subscription must belong to the invoiced enterprise. The link matters beyond
                // display: an overdue invoice moves the subscription it names to past_due, so a
                // wrong link would hit another customer.
                if (!ctx.db.row("SELECT id FROM platform_subscriptions WHERE id = ? AND enterprise_id = ?", {sub, enterprise}))
                    return replies::invalid(QStringLiteral("Abonnement introuvable pour cette entreprise"));
                subscription = sub;
            }
            // The total is the backend's own sum in cents, whatever the client computed.
            const double total = billingCents(billingCents(*amount) + billingCents(*tax));
            const QString number = billingNextInvoiceNumber(ctx);
            // The due date is stored at the last second of its day. Without a subscription or a
            // currency the column gets NULL, and sent_at is filled at once for an invoice created
            // as sent.
            const qint64 id = ctx.db.insert("INSERT INTO platform_invoices (enterprise_id, invoice_number, amount, tax_amount, total_amount, "
                                            "status, issued_at, due_at, subscription_id, currency_id, sent_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                            {enterprise, number, billingCents(*amount), billingCents(*tax), total, status, platformNow(),
                                             due.toString("yyyy-MM-dd") + " 23:59:59", subscription,
                                             wire::integer(b.value("currency_id")) > 0 ? QVariant(wire::integer(b.value("currency_id"))) : QVariant(),
                                             status == u"sent" ? QVariant(platformNow()) : QVariant()});
            if (id < 0) return ApiReply::fail(500, QStringLiteral("Création impossible"));
            return ApiReply::okWith({{"id", id}, {"invoice_number", number}, {"message", QStringLiteral("Facture %1 créée").arg(number)}});
        }
        const qint64 id = wire::integer(b.value("id"));
        // `status` below is the value after the overdue pass at the top, so an invoice that has
        // just fallen due is treated as overdue here.
        const auto inv = ctx.db.row("SELECT i.status, e.email FROM platform_invoices i JOIN enterprises e ON e.id = i.enterprise_id WHERE i.id = ?", {id});
        if (!inv) return replies::notFound(QStringLiteral("Facture introuvable"));
        const QString status = inv->value("status").toString();
        // Both actions make the same change to the row. send_email differs in needing an address
        // for the enterprise and in the message it answers with.
        if (action == u"mark_sent" || action == u"send_email") {
            if (status == u"paid" || status == u"cancelled") return replies::invalid(QStringLiteral("Facture déjà clôturée"));
            if (action == u"send_email" && inv->value("email").toString().isEmpty())
                return replies::invalid(QStringLiteral("Aucune adresse email pour cette entreprise"));
            // A draft becomes sent, while a sent or overdue invoice keeps its status, so sending a
            // reminder doesn't wipe out the overdue state. sent_at keeps the first sending.
            ctx.db.run("UPDATE platform_invoices SET status = CASE WHEN status = 'draft' THEN 'sent' ELSE status END, "
                       "sent_at = COALESCE(sent_at, ?) WHERE id = ?", {platformNow(), id});
            // A draft whose due date is already behind it would otherwise stay "sent" until the
            // next request; this second pass makes it overdue at once.
            billingMarkOverdue(ctx);
            return ApiReply::okWith({{"message", action == u"send_email" ? QStringLiteral("Facture envoyée à %1").arg(inv->value("email").toString())
                                                                         : QStringLiteral("Facture marquée envoyée")}});
        }
        if (action == u"mark_paid") {
            // A draft must be sent before it can be paid, and a paid or cancelled invoice is
            // closed. Overdue is accepted, since it is a sent invoice paid late.
            if (status != u"sent" && status != u"overdue") return replies::invalid(QStringLiteral("Seule une facture envoyée peut être payée"));
            ctx.db.run("UPDATE platform_invoices SET status = 'paid', paid_at = ? WHERE id = ?", {platformNow(), id});
            return ApiReply::okWith({{"message", QStringLiteral("Facture payée")}});
        }
        if (action == u"mark_cancelled") {
            // Drafts, sent and overdue invoices can be cancelled. A paid one can't, so its amount
            // stays in the revenue figure.
            if (status == u"paid" || status == u"cancelled") return replies::invalid(QStringLiteral("Facture déjà clôturée"));
            ctx.db.run("UPDATE platform_invoices SET status = 'cancelled' WHERE id = ?", {id});
            return ApiReply::okWith({{"message", QStringLiteral("Facture annulée")}});
        }
        return billingUnknownAction();
    }
    if (req.hasQuery("id")) {
        const auto row = ctx.db.row(select + " WHERE i.id = ?", {req.queryValue("id").toLongLong()});
        if (!row) return replies::notFound(QStringLiteral("Facture introuvable"));
        return ApiReply::ok({{"invoice", billingPresentInvoice(*row)}});
    }
    const PlatformPage page = platformPageOf(req);
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (i.invoice_number LIKE ? ESCAPE '\\' OR e.name LIKE ? ESCAPE '\\' OR e.email LIKE ? ESCAPE '\\')";
        binds << platformLike(q) << platformLike(q) << platformLike(q);
    }
    if (const QString st = req.queryValue("status"); !st.isEmpty()) {
        where += " AND i.status = ?";
        binds << st;
    }
    // The count joins the enterprises alone, which is enough for the aliases i and e used in the
    // filters. A filter on the plan or the subscription would need those joins added here as well.
    const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM platform_invoices i JOIN enterprises e ON e.id = i.enterprise_id" + where, binds).toLongLong();
    const QJsonArray items = billingRows(ctx, select, where, binds, " ORDER BY i.issued_at DESC, i.id DESC", page, billingPresentInvoice);
    // Each total is rounded to whole cents before the sum, and the division comes last, so many
    // small binary errors can't build up into a wrong cent. The status list is put into the SQL
    // text with its own quotes, so it must remain a literal of this code and not come from a
    // request.
    auto sum = [&](const char* statuses) {
        return billingCents(ctx.db.scalar(QStringLiteral("SELECT COALESCE(SUM(ROUND(COALESCE(total_amount, amount + tax_amount) * 100)), 0) / 100.0 "
                                                         "FROM platform_invoices WHERE status IN (%1)").arg(QLatin1String(statuses))).toDouble());
    };
    // The choices for linking a new invoice. They carry enterprise_id so the form can offer those
    // of the chosen enterprise; the creation checks the match again.
    QJsonArray subscriptions;
    for (const QJsonValue& r : ctx.db.rows("SELECT s.id, s.enterprise_id, p.name AS plan_name, s.amount FROM platform_subscriptions s "
                                           "JOIN platform_subscription_plans p ON p.id = s.plan_id WHERE s.status <> 'cancelled' ORDER BY s.id"))
        subscriptions.append(r);
    // The amounts and counts cover the whole table, whatever the filters. Outstanding takes in
    // both sent and overdue, because an overdue invoice is still owed.
    return ApiReply::ok({{"items", items},
                         {"pagination", platformPagination(page, total)},
                         {"stats", QJsonObject{{"revenue_paid", sum("'paid'")}, {"amount_outstanding", sum("'sent','overdue'")},
                                               {"overdue_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_invoices WHERE status = 'overdue'").toLongLong()},
                                               {"draft_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_invoices WHERE status = 'draft'").toLongLong()}}},
                         {"filters", QJsonObject{{"statuses", billingChoices(billingInvoiceStatuses())},
                                                 {"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}, {"symbol", "€"}}}},
                                                 {"subscriptions", subscriptions}}}});
}

namespace {
// A due date on the document as every screen writes one: "16/01/2027".
QString billingPdfDay(const QString& stored) {
    // The first ten characters are the date even when a time follows. Text that isn't a date is
    // printed as stored, so the line isn't left blank.
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : stored;
}
} // namespace

ApiReply billingInvoicePdfRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    if (!platformOperator(ctx, req, &failure)) return failure;
    // Read without the overdue pass that billingInvoices makes, which changes nothing here: the
    // document prints the amounts and the due date, not the status.
    const auto row = ctx.db.row(QString::fromLatin1(kBillingInvoiceSelect) + " WHERE i.id = ?", {req.queryValue("id").toLongLong()});
    if (!row) return replies::notFound(QStringLiteral("Facture introuvable"));
    ApiReply reply;
    reply.contentType = "application/pdf";
    // The amounts come from the stored row, with the total taken from the same query as the
    // screens, so the document and the list show the same figures.
    reply.body = billingInvoicePdf(row->value("invoice_number").toString(), row->value("enterprise_name").toString(),
                                   {QStringLiteral("Montant HT : ") + billingMoney(row->value("amount").toDouble()),
                                    QStringLiteral("TVA : ") + billingMoney(row->value("tax_amount").toDouble()),
                                    QStringLiteral("Total TTC : ") + billingMoney(row->value("total_amount").toDouble()),
                                    QStringLiteral("Échéance : ") + billingPdfDay(row->value("due_date").toString())});
    return reply;
}


// ---------------------------------------------------------------- payments

const QList<QPair<QString, QString>>& billingPaymentStatuses() {
    // The labels and filter options of a payment's states. A payment leaves pending for completed
    // or failed, and completed for refunded; the actions in billingPayments refuse other moves.
    static const QList<QPair<QString, QString>> s{{"completed", "Complété"}, {"pending", "En attente"}, {"failed", "Échoué"}, {"refunded", "Remboursé"}};
    return s;
}
const QList<QPair<QString, QString>>& billingManualMethods() {
    // The methods an operator may enter by hand. SingPay is absent on purpose of the check in
    // billingPayments: such a payment comes about through create_singpay, which also sets its
    // link. The list filter adds it separately.
    static const QList<QPair<QString, QString>> m{{"bank_transfer", "Virement"}, {"cash", "Espèces"}, {"cheque", "Chèque"},
                                                  {"card", "Carte (TPE)"}, {"manual", "Autre"}};
    return m;
}

// The plan is joined with LEFT because a payment may be for no plan. created_at falls back to
// paid_at, so a row without a creation time still has a date to show; the list is sorted on the
// same expression.
const char* kBillingPaymentSelect =
    "SELECT pm.id, pm.enterprise_id, e.name AS enterprise_name, e.email AS enterprise_email, e.logo_url AS enterprise_logo_url, "
    "pm.amount, pm.currency, pm.status, pm.payment_method, pm.reference, pm.paid_at, COALESCE(pm.created_at, pm.paid_at) AS created_at, "
    "pm.plan_id, pl.name AS plan_name, pm.billing_cycle, pm.external_id, pm.notes, pm.fail_reason, pm.is_singpay, "
    "pm.singpay_payment_url, pm.singpay_transaction_id FROM platform_payments pm JOIN enterprises e ON e.id = pm.enterprise_id "
    "LEFT JOIN platform_subscription_plans pl ON pl.id = pm.plan_id";

QJsonObject billingPresentPayment(QJsonObject p) {
    p.insert("status_label", billingLabelOf(billingPaymentStatuses(), p.value("status").toString()));
    p.insert("amount_label", billingMoney(p.value("amount").toDouble()));
    // SingPay isn't in the manual table, so its label is given here; the table lookup alone would
    // show the raw key.
    const QString method = p.value("payment_method").toString();
    p.insert("payment_method_label", method == u"singpay" ? QStringLiteral("SingPay") : billingLabelOf(billingManualMethods(), method));
    // SQLite keeps the flag as a number, and the client gets a real boolean under the same name.
    p.insert("is_singpay", p.value("is_singpay").toInteger() == 1);
    if (!p.value("billing_cycle").isNull()) p.insert("billing_cycle_label", billingLabelOf(billingCycles(), p.value("billing_cycle").toString()));
    for (const char* k : {"plan_id", "plan_name", "billing_cycle", "external_id", "notes", "fail_reason", "singpay_payment_url",
                          "singpay_transaction_id", "paid_at", "enterprise_email"})
        if (p.value(QLatin1String(k)).isNull() || p.value(QLatin1String(k)).toString().isEmpty()) p.remove(QLatin1String(k));
    return p;
}

// Called after the payment is written, because the entry references its id. The text is shown to
// the operator as it is, so it is written in French.
void billingPaymentHistory(BackendContext& ctx, qint64 id, const QString& what) {
    ctx.db.run("INSERT INTO platform_payment_history (payment_id, action, created_at) VALUES (?, ?, ?)", {id, what, platformNow()});
}

// The outside payment service's stand-in: a reference and an address on a reserved test domain.
QString billingSingPayReference() {
    // The random number is reduced to ten digits and padded with zeros, so the length is constant:
    // 42 gives SP-0000000042.
    return QStringLiteral("SP-%1").arg(QRandomGenerator::system()->generate64() % 10000000000ULL, 10, 10, QLatin1Char('0'));
}
QString billingSingPayUrl(const QString& reference) { return QStringLiteral("https://pay.singpay.test/checkout/") + reference; }

// A completed payment for a plan renews that enterprise's subscription on
// that plan. A payment pays: the subscription's price is the plan's for the
// cycle, whatever the amount paid.
void billingActivateFromPayment(BackendContext& ctx, qint64 paymentId) {
    // A payment without a plan is plain income and changes no subscription.
    const auto p = ctx.db.row("SELECT enterprise_id, plan_id, billing_cycle FROM platform_payments WHERE id = ?", {paymentId});
    if (!p || p->value("plan_id").isNull()) return;
    // A cycle other than "yearly", a missing one included, is taken as monthly, so the price and
    // the period below are worked out from the same value.
    const QString cycle = p->value("billing_cycle").toString() == u"yearly" ? QStringLiteral("yearly") : QStringLiteral("monthly");
    const double price = billingCents(ctx.db.scalar(QStringLiteral("SELECT %1 FROM platform_subscription_plans WHERE id = ?")
                                                        .arg(cycle == u"yearly" ? "price_yearly" : "price_monthly"),
                                                    {p->value("plan_id").toInteger()}).toDouble());
    // The newest subscription is reused whatever its state, a cancelled one included, so paying
    // revives it rather than adding a second. Its started_at is kept.
    const auto sub = ctx.db.row("SELECT id FROM platform_subscriptions WHERE enterprise_id = ? ORDER BY id DESC LIMIT 1", {p->value("enterprise_id").toInteger()});
    if (sub) {
        // The plan, cycle and price are all replaced, so a payment for another plan also switches
        // the subscription to it. If 50 is paid for a plan at 80 a month, the subscription's
        // amount is 80. The new period runs from now, and time left in the old one isn't added.
        ctx.db.run("UPDATE platform_subscriptions SET plan_id = ?, billing_cycle = ?, amount = ?, status = 'active', cancelled_at = NULL, "
                   "ends_at = ? WHERE id = ?", {p->value("plan_id").toInteger(), cycle, price,
                                                billingPeriodEnd("active", cycle), sub->value("id").toInteger()});
        billingSubscriptionHistory(ctx, sub->value("id").toInteger());
    } else {
        const qint64 id = ctx.db.insert("INSERT INTO platform_subscriptions (enterprise_id, plan_id, status, billing_cycle, amount, started_at, "
                                        "ends_at, created_at) VALUES (?, ?, 'active', ?, ?, ?, ?, ?)",
                                        {p->value("enterprise_id").toInteger(), p->value("plan_id").toInteger(), cycle, price,
                                         platformNow(), billingPeriodEnd("active", cycle), platformNow()});
        billingSubscriptionHistory(ctx, id);
    }
}

ApiReply billingPayments(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    if (!platformOperator(ctx, req, &failure)) return failure;
    const QString select = QString::fromLatin1(kBillingPaymentSelect);
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        const QJsonObject b = req.json();
        const QString action = wire::text(b.value("action"));
        if (action == u"create" || action == u"create_singpay") {
            const qint64 enterprise = wire::integer(b.value("enterprise_id"));
            if (!billingEnterpriseExists(ctx, enterprise)) return replies::invalid(QStringLiteral("Entreprise introuvable"));
            QVariant plan, cycle;
            // The plan is optional, and the cycle is looked at when there is a plan and ignored
            // otherwise. Both stay NULL together, which is what tells billingActivateFromPayment
            // to do nothing.
            if (const qint64 planId = wire::integer(b.value("plan_id")); planId > 0) {
                if (!ctx.db.row("SELECT id FROM platform_subscription_plans WHERE id = ?", {planId})) return replies::invalid(QStringLiteral("Plan introuvable"));
                plan = planId;
                const QString c = wire::text(b.value("billing_cycle"));
                if (c != u"monthly" && c != u"yearly") return replies::invalid(QStringLiteral("Cycle invalide"));
                cycle = c;
            }
            if (action == u"create_singpay") {
                if (plan.isNull()) return replies::invalid(QStringLiteral("Sélectionnez un plan"));
                // The price comes from the plan and an amount in the body is ignored, so the link
                // can't ask for another sum. A plan without a price for the cycle is refused.
                const double amount = ctx.db.scalar(QStringLiteral("SELECT %1 FROM platform_subscription_plans WHERE id = ?")
                                                        .arg(cycle.toString() == u"yearly" ? "price_yearly" : "price_monthly"), {plan}).toDouble();
                if (amount <= 0) return replies::invalid(QStringLiteral("Ce plan n'a pas de prix pour ce cycle"));
                const QString ref = billingSingPayReference();
                // The payment starts as pending and has no paid_at; the subscription isn't touched
                // until mark_completed or sync_status. The reference is stored with the link built
                // from it, so the two belong together.
                const qint64 id = ctx.db.insert("INSERT INTO platform_payments (enterprise_id, amount, status, payment_method, reference, created_at, "
                                                "plan_id, billing_cycle, is_singpay, singpay_payment_url) VALUES (?, ?, 'pending', 'singpay', ?, ?, ?, ?, 1, ?)",
                                                {enterprise, amount, ref, platformNow(), plan, cycle, billingSingPayUrl(ref)});
                billingPaymentHistory(ctx, id, QStringLiteral("Lien SingPay créé"));
                return ApiReply::okWith({{"id", id}, {"reference", ref}, {"singpay_payment_url", billingSingPayUrl(ref)},
                                         {"message", QStringLiteral("Lien SingPay créé")}});
            }
            const auto amount = wire::checkedNumber(b.value("amount"), -1);
            if (!amount || *amount <= 0) return replies::invalid(QStringLiteral("Montant invalide"));
            const QString status = wire::text(b.value("status"));
            // Failed and refunded can't be entered directly: they are reached from a recorded
            // payment, so that its history shows how it got there.
            if (status != u"completed" && status != u"pending") return replies::invalid(QStringLiteral("Statut invalide"));
            const QString method = wire::text(b.value("payment_method"));
            bool known = false;
            for (const auto& [v, l] : billingManualMethods()) known = known || v == method;
            if (!known) return replies::invalid(QStringLiteral("Méthode invalide"));
            // The number counts the payments of each kind, SingPay ones included, so the PAY
            // series can skip: with 41 rows stored, the next is PAY-00042 even if several of those
            // have SP references.
            const qint64 n = ctx.db.scalar("SELECT COUNT(*) FROM platform_payments").toLongLong() + 1;
            const QString ref = QStringLiteral("PAY-%1").arg(n, 5, 10, QLatin1Char('0'));
            const QString external = wire::text(b.value("external_id")).trimmed(), notes = wire::text(b.value("notes")).trimmed();
            // paid_at is filled for a completed payment alone, which keeps pending ones out of the
            // month's revenue. Empty texts are stored as NULL rather than as blanks.
            const qint64 id = ctx.db.insert("INSERT INTO platform_payments (enterprise_id, amount, status, payment_method, reference, paid_at, "
                                            "created_at, plan_id, billing_cycle, external_id, notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                            {enterprise, billingCents(*amount), status, method, ref,
                                             status == u"completed" ? QVariant(platformNow()) : QVariant(), platformNow(), plan, cycle,
                                             external.isEmpty() ? QVariant() : QVariant(external), notes.isEmpty() ? QVariant() : QVariant(notes)});
            billingPaymentHistory(ctx, id, QStringLiteral("Paiement enregistré"));
            // Comes after the insert because the renewal reads the plan and cycle back from the
            // stored payment. A pending payment renews nothing until it is marked completed.
            if (status == u"completed") billingActivateFromPayment(ctx, id);
            return ApiReply::okWith({{"id", id}, {"reference", ref}, {"message", QStringLiteral("Paiement enregistré")}});
        }
        const qint64 id = wire::integer(b.value("id"));
        const auto pay = ctx.db.row("SELECT status, is_singpay, singpay_payment_url FROM platform_payments WHERE id = ?", {id});
        if (!pay) return replies::notFound(QStringLiteral("Paiement introuvable"));
        const QString status = pay->value("status").toString();
        const bool singpay = pay->value("is_singpay").toInteger() == 1;
        // True when the payment is no longer pending, which is when the calling action must
        // refuse. The name reads the other way round, so mind the sense when adding a branch.
        auto needsPending = [&]() { return status != u"pending"; };
        if (action == u"mark_completed" || action == u"sync_status") {
            if (needsPending()) return replies::invalid(QStringLiteral("Paiement déjà traité"));
            // A manual payment has no outside service to be compared with, so the operator has to
            // mark it completed instead.
            if (action == u"sync_status" && !singpay) return replies::invalid(QStringLiteral("Paiement manuel"));
            // The CASE gives a transaction id to SingPay payments alone and keeps one already
            // stored. The value is bound even for a manual payment, because the placeholder is
            // there in either case.
            ctx.db.run("UPDATE platform_payments SET status = 'completed', paid_at = ?, singpay_transaction_id = CASE WHEN is_singpay = 1 "
                       "THEN COALESCE(singpay_transaction_id, ?) ELSE singpay_transaction_id END WHERE id = ?",
                       {platformNow(), QStringLiteral("TX-%1").arg(QRandomGenerator::system()->generate() % 100000000u), id});
            billingPaymentHistory(ctx, id, action == u"sync_status" ? QStringLiteral("Synchronisé : payé") : QStringLiteral("Marqué payé"));
            // The pending check above also keeps this from running twice for one payment, which
            // would restart the subscription's period a second time.
            billingActivateFromPayment(ctx, id);
            return ApiReply::okWith({{"message", action == u"sync_status" ? QStringLiteral("Statut SingPay : payé") : QStringLiteral("Paiement encaissé")}});
        }
        if (action == u"initiate_singpay") {
            if (needsPending() || !singpay) return replies::invalid(QStringLiteral("Lien impossible pour ce paiement"));
            // One link for each payment: a second call is refused instead of replacing an address
            // that may already have been passed on.
            if (!pay->value("singpay_payment_url").toString().isEmpty()) return replies::invalid(QStringLiteral("Lien déjà créé"));
            // The link is built on the reference the payment already has, so the payment keeps one
            // identity before and after the link is made.
            const QString ref = ctx.db.scalar("SELECT reference FROM platform_payments WHERE id = ?", {id}).toString();
            ctx.db.run("UPDATE platform_payments SET singpay_payment_url = ? WHERE id = ?", {billingSingPayUrl(ref), id});
            billingPaymentHistory(ctx, id, QStringLiteral("Lien SingPay créé"));
            return ApiReply::okWith({{"singpay_payment_url", billingSingPayUrl(ref)}, {"message", QStringLiteral("Lien SingPay créé")}});
        }
        if (action == u"mark_failed") {
            if (needsPending()) return replies::invalid(QStringLiteral("Paiement déjà traité"));
            // A failed payment is final here: the other actions want a pending or a completed one,
            // so a new attempt is a new payment. The subscription isn't changed.
            ctx.db.run("UPDATE platform_payments SET status = 'failed', fail_reason = 'Marqué échoué par un opérateur' WHERE id = ?", {id});
            billingPaymentHistory(ctx, id, QStringLiteral("Marqué échoué"));
            const QString company = ctx.db.scalar("SELECT e.name FROM platform_payments p JOIN enterprises e ON e.id = p.enterprise_id "
                                                  "WHERE p.id = ?", {id}).toString();
            // The notice carries the enterprise's name in its title, the payment's reference as
            // its text and the route of the payments screen.
            platformNotifyOperators(ctx.db, QStringLiteral("payment_failed"), QStringLiteral("Paiement échoué : %1").arg(company),
                                    ctx.db.scalar("SELECT reference FROM platform_payments WHERE id = ?", {id}).toString(),
                                    {{"route", "platform_payments"}});
            return ApiReply::okWith({{"message", QStringLiteral("Paiement marqué échoué")}});
        }
        if (action == u"mark_refunded") {
            // Money must have come in before it can go back, so pending and failed payments are
            // refused, as is a second refund. The subscription that the payment renewed is left as
            // it is.
            if (status != u"completed") return replies::invalid(QStringLiteral("Seul un paiement encaissé peut être remboursé"));
            ctx.db.run("UPDATE platform_payments SET status = 'refunded', notes = TRIM(COALESCE(notes, '') || ' ' || ?) WHERE id = ?",
                       {wire::text(b.value("note")).trimmed(), id});
            billingPaymentHistory(ctx, id, QStringLiteral("Remboursé"));
            return ApiReply::okWith({{"message", QStringLiteral("Paiement remboursé")}});
        }
        return billingUnknownAction();
    }
    if (req.hasQuery("id")) {
        const qint64 id = req.queryValue("id").toLongLong();
        const auto row = ctx.db.row(select + " WHERE pm.id = ?", {id});
        if (!row) return replies::notFound(QStringLiteral("Paiement introuvable"));
        return ApiReply::ok({{"payment", billingPresentPayment(*row)},
                             {"history", ctx.db.rows("SELECT action, created_at FROM platform_payment_history WHERE payment_id = ? "
                                                     "ORDER BY id DESC", {id})}});
    }
    const PlatformPage page = platformPageOf(req);
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (e.name LIKE ? ESCAPE '\\' OR pm.reference LIKE ? ESCAPE '\\' OR pm.payment_method LIKE ? ESCAPE '\\')";
        binds << platformLike(q) << platformLike(q) << platformLike(q);
    }
    if (const QString st = req.queryValue("status"); !st.isEmpty()) {
        where += " AND pm.status = ?";
        binds << st;
    }
    if (const QString m = req.queryValue("payment_method"); !m.isEmpty()) {
        where += " AND pm.payment_method = ?";
        binds << m;
    }
    // As with invoices, the count joins what the filters use, here pm and e. A filter on the
    // plan's name would have to add its join.
    const qint64 total = ctx.db.scalar("SELECT COUNT(*) FROM platform_payments pm JOIN enterprises e ON e.id = pm.enterprise_id" + where, binds).toLongLong();
    const QJsonArray items = billingRows(ctx, select, where, binds, " ORDER BY COALESCE(pm.created_at, pm.paid_at) DESC, pm.id DESC", page,
                                         billingPresentPayment);
    // The first day of the current month as text. Stored times are longer but begin with their
    // date, so "2027-01-01 00:00:00" sorts after "2027-01-01" and the first second of the month is
    // counted.
    const QString month = QDate::currentDate().toString("yyyy-MM-01");
    // The sums are taken in SQL and rounded to cents once at the end.
    auto money = [&](const QString& sql, const QVariantList& b = {}) { return billingCents(ctx.db.scalar(sql, b).toDouble()); };
    QJsonArray plans;
    for (const QJsonValue& p : ctx.db.rows("SELECT id, name, price_monthly, price_yearly FROM platform_subscription_plans WHERE is_active = 1 "
                                           "ORDER BY sort_order, id")) plans.append(p);
    // A copy of the manual methods with SingPay put first for the filter. The unchanged list is
    // sent as manual_methods for the entry form.
    QList<QPair<QString, QString>> methods = billingManualMethods();
    methods.prepend({"singpay", "SingPay"});
    // Revenue counts completed payments, so a refund takes the amount out of both figures,
    // including when the payment was made in an earlier month.
    return ApiReply::ok({{"items", items},
                         {"pagination", platformPagination(page, total)},
                         {"stats", QJsonObject{{"revenue_total", money("SELECT COALESCE(SUM(amount), 0) FROM platform_payments WHERE status = 'completed'")},
                                               {"revenue_month", money("SELECT COALESCE(SUM(amount), 0) FROM platform_payments WHERE status = 'completed' "
                                                                       "AND paid_at >= ?", {month})},
                                               {"pending_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_payments WHERE status = 'pending'").toLongLong()},
                                               {"completed_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_payments WHERE status = 'completed'").toLongLong()}}},
                         {"filters", QJsonObject{{"statuses", billingChoices(billingPaymentStatuses())}, {"payment_methods", billingChoices(methods)},
                                                 {"manual_methods", billingChoices(billingManualMethods())}, {"plans", plans},
                                                 {"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}}}}}}});
}


// ---------------------------------------------------------------- promo codes

const QList<QPair<QString, QString>>& billingPromoTypes() {
    // These two keys decide how `value` is read: as a percentage of at most 100, or as an amount
    // in euros.
    static const QList<QPair<QString, QString>> t{{"percentage", "Pourcentage"}, {"fixed", "Montant fixe"}};
    return t;
}
const QList<QPair<QString, QString>>& billingPromoStatuses() {
    // These states aren't stored: kBillingPromoStatusSql works them out when a code is read, and
    // its keys must match the ones listed here to get a label.
    static const QList<QPair<QString, QString>> s{{"active", "Actif"}, {"scheduled", "Programmé"}, {"expired", "Expiré"},
                                                  {"exhausted", "Épuisé"}, {"inactive", "Inactif"}};
    return s;
}

// The state of a coupon now, from its own columns.
const char* kBillingPromoStatusSql =
    "CASE WHEN c.is_active <> 1 THEN 'inactive' "
    "WHEN c.valid_until IS NOT NULL AND datetime(c.valid_until) < datetime('now', 'localtime') THEN 'expired' "
    "WHEN c.usage_limit IS NOT NULL AND c.usage_count >= c.usage_limit THEN 'exhausted' "
    "WHEN c.valid_from IS NOT NULL AND datetime(c.valid_from) > datetime('now', 'localtime') THEN 'scheduled' ELSE 'active' END";

QString billingPromoSelect() {
    // c.* sends the stored columns, and status_key adds the computed state. The enterprise is
    // joined with LEFT because a global code has none and must still be listed.
    return QStringLiteral("SELECT c.*, e.name AS enterprise_name, (%1) AS status_key FROM platform_promo_codes c "
                          "LEFT JOIN enterprises e ON e.id = c.enterprise_id").arg(QLatin1String(kBillingPromoStatusSql));
}

QJsonObject billingPresentPromo(QJsonObject c) {
    const QString type = c.value("type").toString();
    const double value = c.value("value").toDouble();
    // Up to six significant digits without trailing zeros for a percentage, so 10 gives "-10 %"
    // and 12.5 gives "-12,5 %". A fixed discount goes through billingMoney, so 5 gives "-5,00 €".
    c.insert("discount_label", type == u"percentage" ? QStringLiteral("-%1 %").arg(QLocale(QLocale::French).toString(value, 'g', 6))
                                                     : QStringLiteral("-") + billingMoney(value));
    c.insert("type_label", billingLabelOf(billingPromoTypes(), type));
    const QString status = c.value("status_key").toString();
    c.insert("status_label", billingLabelOf(billingPromoStatuses(), status));
    // Follows from the computed state, so a code that is scheduled, expired, used up or switched
    // off is not valid even though its is_active column may be 1.
    c.insert("is_valid", status == u"active");
    c.insert("is_global", c.value("enterprise_id").isNull());
    // Sent when there is a limit, and held at 0: lowering the limit to 5 on a code used 8 times
    // shows 0 remaining rather than -3. Without a limit the key is missing, meaning unlimited.
    if (!c.value("usage_limit").isNull())
        c.insert("usages_remaining", qMax<qint64>(0, c.value("usage_limit").toInteger() - c.value("usage_count").toInteger()));
    for (const char* k : {"usage_limit", "max_discount", "valid_from", "valid_until", "enterprise_id", "enterprise_name"})
        if (c.value(QLatin1String(k)).isNull()) c.remove(QLatin1String(k));
    return c;
}

std::variant<QVariantList, QString> billingPromoFields(BackendContext& ctx, const QJsonObject& b, qint64 id) {
    // Upper case comes first, so "noel-2027" is accepted and stored as "NOEL-2027". As for plans,
    // the values returned follow the column order of both statements in billingPromoCodes.
    const QString code = wire::text(b.value("code")).trimmed().toUpper();
    static const QRegularExpression codeRule(QStringLiteral("^[A-Z0-9_-]{3,40}$"));
    if (!codeRule.match(code).hasMatch()) return QStringLiteral("Code invalide (3 à 40 lettres, chiffres, - ou _)");
    // A code may keep its own text when edited, so its row is left out; a creation passes 0. The
    // unique column ignores case and stands behind this check.
    if (ctx.db.row("SELECT id FROM platform_promo_codes WHERE code = ? AND id <> ?", {code, id})) return QStringLiteral("Ce code existe déjà");
    const QString type = wire::text(b.value("type"));
    if (type != u"percentage" && type != u"fixed") return QStringLiteral("Type de remise invalide");
    // A discount of zero or less is refused, and so is a percentage above 100, which would pay the
    // customer. A fixed amount has no upper bound here.
    const auto value = wire::checkedNumber(b.value("value"), -1);
    if (!value || *value <= 0) return QStringLiteral("Valeur de remise requise");
    if (type == u"percentage" && *value > 100) return QStringLiteral("Pourcentage max 100 %");
    const auto min = wire::checkedNumber(b.value("min_purchase"));
    if (!min || *min < 0) return QStringLiteral("Achat minimum invalide");
    // A ceiling makes sense for a percentage, whose discount grows with the purchase. For a fixed
    // amount it is still checked but then dropped, so NULL is stored. Left out or null means no
    // ceiling.
    QVariant cap;
    if (!b.value("max_discount").isNull() && !b.value("max_discount").isUndefined()) {
        const auto c = wire::checkedNumber(b.value("max_discount"));
        if (!c || *c < 0) return QStringLiteral("Plafond invalide");
        if (type == u"percentage") cap = billingCents(*c);
    }
    QVariant from, until;
    // Both dates go through the same steps by way of a pointer to where the result belongs. A
    // missing, null or blank date leaves it NULL, which puts no bound on that side.
    for (const auto& [key, out] : QList<QPair<const char*, QVariant*>>{{"valid_from", &from}, {"valid_until", &until}}) {
        const QJsonValue v = b.value(QLatin1String(key));
        if (v.isNull() || v.isUndefined() || wire::text(v).trimmed().isEmpty()) continue;
        const auto d = billingDate(wire::text(v));
        if (!d) return QStringLiteral("Date invalide (AAAA-MM-JJ)");
        *out = billingDayText(QString::fromLatin1(key) == u"valid_until" && d->time() == QTime(0, 0) ? d->addSecs(86399) : *d);
    }
    // Both texts are in the stored form by now, so comparing them as text compares the times. The
    // same day for both passes: "2027-01-31" as start and end gives 00:00:00 to 23:59:59.
    if (!from.isNull() && !until.isNull() && from.toString() > until.toString()) return QStringLiteral("La fin précède le début");
    QVariant limit;
    if (!b.value("usage_limit").isNull() && !b.value("usage_limit").isUndefined()) {
        // At least one use is required when a limit is sent. Unlimited is expressed by leaving the
        // key out or sending null, not by 0.
        const qint64 n = wire::integer(b.value("usage_limit"), -1);
        if (n < 1) return QStringLiteral("Nombre d'utilisations invalide");
        limit = n;
    }
    // Without an enterprise the code is global; with one it is targeted, and that enterprise must
    // exist.
    QVariant enterprise;
    if (!b.value("enterprise_id").isNull() && !b.value("enterprise_id").isUndefined()) {
        const qint64 e = wire::integer(b.value("enterprise_id"));
        if (!billingEnterpriseExists(ctx, e)) return QStringLiteral("Entreprise introuvable");
        enterprise = e;
    }
    QString description = wire::text(b.value("description")).trimmed();
    if (description.isNull()) description = QLatin1String(""); // a null text would bind as SQL NULL
    // Eleven values from code to is_active; the caller adds created_at or the id. usage_count
    // isn't among them, so editing a code keeps its counter.
    return QVariantList{code, description, type, *value, billingCents(*min), cap, from, until, limit,
                        enterprise, wire::flag(b.value("is_active"), true) ? 1 : 0};
}

ApiReply billingPromoCodes(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = platformOperator(ctx, req, &failure);
    if (!who) return failure;
    const QString select = billingPromoSelect();
    if (req.method != "GET" && req.method != "HEAD" && req.method != "POST" && req.method != "DELETE") return replies::methodNotAllowed();
    if (req.method == "POST" || req.method == "DELETE") {
        if (req.method == "POST" && !req.bodyIsValidJson()) return replies::badJson();
        // DELETE ?id= is the delete action, with its rights and its refusals.
        const QJsonObject b = req.method == "DELETE" ? QJsonObject{{"action", "delete"}, {"id", req.queryValue("id")}} : req.json();
        const QString action = wire::text(b.value("action"));
        const qint64 id = wire::integer(b.value("id"));
        if (action == u"create" || action == u"update") {
            // An unknown id is answered 404 before the fields are checked, as for plans.
            if (action == u"update" && !ctx.db.row("SELECT id FROM platform_promo_codes WHERE id = ?", {id}))
                return replies::notFound(QStringLiteral("Code introuvable"));
            const auto fields = billingPromoFields(ctx, b, action == u"update" ? id : 0);
            if (const QString* e = std::get_if<QString>(&fields)) return replies::invalid(*e);
            QVariantList v = std::get<QVariantList>(fields);
            if (action == u"create") {
                v << platformNow();
                const qint64 nid = ctx.db.insert("INSERT INTO platform_promo_codes (code, description, type, value, min_purchase, max_discount, "
                                                 "valid_from, valid_until, usage_limit, enterprise_id, is_active, created_at) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
                // The uniqueness check has already passed, but the column's own constraint can
                // still refuse the row, and that failure is reported to the operator in the same
                // words.
                if (nid < 0) return replies::invalid(QStringLiteral("Ce code existe déjà"));
                return ApiReply::okWith({{"id", nid}, {"message", QStringLiteral("Code %1 créé").arg(v.first().toString())}});
            }
            v << id;
            // The id is bound last, for the WHERE clause. A failed update is reported like a
            // failed creation.
            if (!ctx.db.run("UPDATE platform_promo_codes SET code = ?, description = ?, type = ?, value = ?, min_purchase = ?, max_discount = ?, "
                            "valid_from = ?, valid_until = ?, usage_limit = ?, enterprise_id = ?, is_active = ? WHERE id = ?", v))
                return replies::invalid(QStringLiteral("Ce code existe déjà"));
            return ApiReply::okWith({{"message", QStringLiteral("Code mis à jour")}});
        }
        const auto promo = ctx.db.row("SELECT * FROM platform_promo_codes WHERE id = ?", {id});
        if (!promo) return replies::notFound(QStringLiteral("Code introuvable"));
        if (action == u"toggle_active") {
            // Switching on restores the flag alone: a code past its end date or used up goes back
            // to "expired" or "exhausted", not to "active".
            const bool on = promo->value("is_active").toInteger() != 1;
            ctx.db.run("UPDATE platform_promo_codes SET is_active = ? WHERE id = ?", {on ? 1 : 0, id});
            return ApiReply::okWith({{"message", on ? QStringLiteral("Code activé") : QStringLiteral("Code désactivé")}});
        }
        if (action == u"duplicate") {
            QString code;
            do {
                // At most 28 characters of the old code, a hyphen and six digits, so 35 at the
                // longest, within the 40 that billingPromoFields allows when the copy is edited.
                // The upper bound of bounded is exclusive, and both ends have six digits. It draws
                // again while the code is taken.
                code = promo->value("code").toString().left(28) + QStringLiteral("-") +
                       QString::number(QRandomGenerator::system()->bounded(100000, 999999));
            } while (ctx.db.row("SELECT id FROM platform_promo_codes WHERE code = ?", {code}));
            // The discount, the dates, the limit and the target are copied in SQL. The counter is
            // not named, so it starts at the column's default of 0, and the copy is inactive until
            // switched on.
            const qint64 nid = ctx.db.insert("INSERT INTO platform_promo_codes (code, description, type, value, min_purchase, max_discount, valid_from, "
                                             "valid_until, usage_limit, enterprise_id, is_active, created_at) SELECT ?, description, type, value, "
                                             "min_purchase, max_discount, valid_from, valid_until, usage_limit, enterprise_id, 0, ? "
                                             "FROM platform_promo_codes WHERE id = ?", {code, platformNow(), id});
            return ApiReply::okWith({{"id", nid}, {"message", QStringLiteral("Code dupliqué : %1 (inactif)").arg(code)}});
        }
        if (action == u"reset_usage") {
            // With the counter at 0, a code that was "exhausted" becomes usable again if its dates
            // and its flag allow it.
            ctx.db.run("UPDATE platform_promo_codes SET usage_count = 0 WHERE id = ?", {id});
            return ApiReply::okWith({{"message", QStringLiteral("Compteur remis à zéro")}});
        }
        if (action == u"delete") {
            ctx.db.run("DELETE FROM platform_promo_codes WHERE id = ?", {id});
            return ApiReply::okWith({{"message", QStringLiteral("Code supprimé")}});
        }
        return billingUnknownAction();
    }
    if (req.hasQuery("id")) {
        const auto row = ctx.db.row(select + " WHERE c.id = ?", {req.queryValue("id").toLongLong()});
        if (!row) return replies::notFound(QStringLiteral("Code introuvable"));
        return ApiReply::ok({{"promo", billingPresentPromo(*row)}});
    }
    const PlatformPage page = platformPageOf(req);
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    if (const QString q = req.queryValue("q").trimmed(); !q.isEmpty()) {
        where += " AND (c.code LIKE ? ESCAPE '\\' OR c.description LIKE ? ESCAPE '\\' OR e.name LIKE ? ESCAPE '\\')";
        binds << platformLike(q) << platformLike(q) << platformLike(q);
    }
    if (const QString t = req.queryValue("type"); !t.isEmpty()) {
        where += " AND c.type = ?";
        binds << t;
    }
    // One parameter carries two kinds of filter: the target, global or targeted, and otherwise one
    // of the computed states. An unknown word is compared with the state and matches nothing. The
    // state expression is repeated in the WHERE clause, and its value is bound last because its
    // placeholder comes last.
    const QString flag = req.queryValue("flag");
    if (flag == u"global") where += " AND c.enterprise_id IS NULL";
    else if (flag == u"targeted") where += " AND c.enterprise_id IS NOT NULL";
    else if (!flag.isEmpty()) {
        where += QStringLiteral(" AND (%1) = ?").arg(QLatin1String(kBillingPromoStatusSql));
        binds << flag;
    }
    // The enterprise join must remain LEFT here too, or the total would leave out global codes
    // while the list shows them.
    const QString from = QStringLiteral(" FROM platform_promo_codes c LEFT JOIN enterprises e ON e.id = c.enterprise_id");
    const qint64 total = ctx.db.scalar("SELECT COUNT(*)" + from + where, binds).toLongLong();
    const QJsonArray items = billingRows(ctx, select, where, binds, " ORDER BY c.created_at DESC, c.id DESC", page, billingPresentPromo);
    QJsonArray enterprises;
    // The choices of target for the form, sorted by name without regard to case.
    for (const QJsonValue& e : ctx.db.rows("SELECT id, name FROM enterprises ORDER BY name COLLATE NOCASE")) enterprises.append(e);
    // The statistics cover all codes and ignore the filters. active_count uses the same state
    // expression as the list, so a code that is switched on but expired isn't counted.
    return ApiReply::ok({{"items", items},
                         {"pagination", platformPagination(page, total)},
                         {"stats", QJsonObject{{"total_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_promo_codes").toLongLong()},
                                               {"active_count", ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM platform_promo_codes c WHERE (%1) = 'active'")
                                                                                  .arg(QLatin1String(kBillingPromoStatusSql))).toLongLong()},
                                               {"global_count", ctx.db.scalar("SELECT COUNT(*) FROM platform_promo_codes WHERE enterprise_id IS NULL").toLongLong()},
                                               {"total_usages", ctx.db.scalar("SELECT COALESCE(SUM(usage_count), 0) FROM platform_promo_codes").toLongLong()}}},
                         {"filters", QJsonObject{{"flags", billingChoices({{"active", "Actifs"}, {"expired", "Expirés"}, {"exhausted", "Épuisés"},
                                                                           {"inactive", "Inactifs"}, {"global", "Globaux"}, {"targeted", "Ciblés"}})},
                                                 {"types", billingChoices(billingPromoTypes())},
                                                 {"enterprises", enterprises}}}});
}

} // namespace

// Fills the billing tables from the demo file and answers false at the first failed insert of a
// main record. Order matters: plans come first because subscriptions, payments and their slugs
// refer to them, and subscriptions come before the invoices that may bill them.
bool loadDemoPlatformBilling(Database& db) {
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(demoDataFile("platform_billing"))).object();
    // One moment serves the whole load, and the file gives its dates as numbers of days from it,
    // so the demo data looks recent whenever it is loaded.
    const QDateTime now = QDateTime::currentDateTime();
    QHash<QString, qint64> plans;
    for (const QJsonValue& v : file.value("plans").toArray()) {
        const QJsonObject p = v.toObject();
        const qint64 id = db.insert("INSERT INTO platform_subscription_plans (name, slug, description, price_monthly, price_yearly, max_shops, "
                                    "max_employees, max_products, sort_order, is_active, features, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {p["name"].toString(), p["slug"].toString(), p["description"].toString(), p["price_monthly"].toDouble(),
                                     p["price_yearly"].toDouble(), p["max_shops"].toInt(), p["max_employees"].toInt(), p["max_products"].toInt(),
                                     p["sort_order"].toInt(), p["is_active"].toBool(true) ? 1 : 0,
                                     QString::fromUtf8(QJsonDocument(p["features"].toArray()).toJson(QJsonDocument::Compact)), billingDayText(now)});
        if (id < 0) return false;
        // The file refers to plans by slug, and this map gives the id each one received in the
        // database.
        plans.insert(p["slug"].toString(), id);
    }
    // Found by exact name; 0 when there is none, which the callers test to skip the record.
    auto enterpriseOf = [&](const QJsonObject& o) {
        return db.scalar("SELECT id FROM enterprises WHERE name = ?", {o["enterprise"].toString()}).toLongLong();
    };
    for (const QJsonValue& v : file.value("subscriptions").toArray()) {
        const QJsonObject s = v.toObject();
        const qint64 enterprise = enterpriseOf(s);
        if (enterprise <= 0) continue;
        // Days ago are turned negative here, while ends_in_days is added as it is, so a negative
        // value in the file gives a subscription already ended.
        const QString started = billingDayText(now.addDays(-s["started_days_ago"].toInt()));
        const QString ends = billingDayText(now.addDays(s["ends_in_days"].toInt()));
        const qint64 id = db.insert("INSERT INTO platform_subscriptions (enterprise_id, plan_id, status, billing_cycle, amount, started_at, ends_at, "
                                    "cancelled_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {enterprise, plans.value(s["plan"].toString()), s["status"].toString(), s["cycle"].toString(),
                                     s["amount"].toDouble(), started, ends,
                                     s["status"].toString() == u"cancelled" ? QVariant(billingDayText(now.addDays(-3))) : QVariant(),
                                     started});
        if (id < 0) return false;
        // The file's past entries go in before the current state, because the detail view lists
        // the history by descending id and so shows the last one inserted at the top.
        for (const QJsonValue& h : s["history"].toArray())
            db.insert("INSERT INTO platform_subscription_history (subscription_id, plan_name, status, started_at) VALUES (?, ?, ?, ?)",
                      {id, h["plan"].toString(), h["status"].toString(), billingDayText(now.addDays(-h["days_ago"].toInt()))});
        db.insert("INSERT INTO platform_subscription_history (subscription_id, plan_name, status, started_at) "
                  "SELECT ?, name, ?, ? FROM platform_subscription_plans WHERE id = ?",
                  {id, s["status"].toString(), started, plans.value(s["plan"].toString())});
    }
    for (const QJsonValue& v : file.value("invoices").toArray()) {
        const QJsonObject i = v.toObject();
        const qint64 enterprise = enterpriseOf(i);
        if (enterprise <= 0) continue;
        // Takes the enterprise's first subscription when the file asks for a link, and stores NULL
        // otherwise.
        const QVariant sub = i["subscription"].toBool()
                                 ? db.scalar("SELECT id FROM platform_subscriptions WHERE enterprise_id = ? ORDER BY id LIMIT 1", {enterprise})
                                 : QVariant();
        // The row count is enough for numbering here, as the invoices are added one after another;
        // the result has the same form that billingNextInvoiceNumber reads back to continue the
        // series.
        const qint64 n = db.scalar("SELECT COUNT(*) FROM platform_invoices").toLongLong() + 1;
        const double amount = i["amount"].toDouble(), tax = i["tax"].toDouble();
        const QString status = i["status"].toString();
        const QString issued = billingDayText(now.addDays(-i["days_ago"].toInt()));
        // Other than drafts, invoices count as sent on the day they were issued, and a paid one
        // also as paid that day. The total is computed from the two parts, as in the create
        // action.
        if (db.insert("INSERT INTO platform_invoices (enterprise_id, invoice_number, amount, tax_amount, total_amount, status, issued_at, "
                      "due_at, subscription_id, currency_id, sent_at, paid_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
                      {enterprise, QStringLiteral("FAC-SAAS-%1").arg(n, 5, 10, QLatin1Char('0')), amount, tax, billingCents(amount + tax), status,
                       issued, billingDayText(now.addDays(i["due_in_days"].toInt())), sub,
                       status == u"draft" ? QVariant() : QVariant(issued), status == u"paid" ? QVariant(issued) : QVariant()}) < 0)
            return false;
    }
    for (const QJsonValue& v : file.value("payments").toArray()) {
        const QJsonObject p = v.toObject();
        const qint64 enterprise = enterpriseOf(p);
        if (enterprise <= 0) continue;
        const QString status = p["status"].toString();
        const bool singpay = p["method"].toString() == u"singpay";
        const qint64 n = db.scalar("SELECT COUNT(*) FROM platform_payments").toLongLong() + 1;
        // A SingPay reference is built on a fixed base plus the row number instead of a random
        // draw, so the same file loaded into empty tables gives the same references.
        const QString ref = singpay ? QStringLiteral("SP-%1").arg(4200000000LL + n) : QStringLiteral("PAY-%1").arg(n, 5, 10, QLatin1Char('0'));
        const QString created = billingDayText(now.addDays(-p["days_ago"].toInt()));
        // paid_at is set for refunded payments as well as completed ones, since the money did come
        // in first. A SingPay payment whose record has no link is stored without an address, which
        // is the case initiate_singpay exists for. The cycle is monthly when the file names a plan
        // but no cycle.
        const qint64 id = db.insert("INSERT INTO platform_payments (enterprise_id, amount, status, payment_method, reference, paid_at, created_at, "
                                    "plan_id, billing_cycle, notes, fail_reason, is_singpay, singpay_payment_url) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {enterprise, p["amount"].toDouble(), status, p["method"].toString(), ref,
                                     status == u"completed" || status == u"refunded" ? QVariant(created) : QVariant(), created,
                                     p.contains("plan") ? QVariant(plans.value(p["plan"].toString())) : QVariant(),
                                     p.contains("plan") ? QVariant(p["cycle"].toString("monthly")) : QVariant(),
                                     p.contains("notes") ? QVariant(p["notes"].toString()) : QVariant(),
                                     status == u"failed" ? QVariant(QStringLiteral("Carte refusée")) : QVariant(), singpay ? 1 : 0,
                                     singpay && p["link"].toBool() ? QVariant(QStringLiteral("https://pay.singpay.test/checkout/") + ref) : QVariant()});
        if (id < 0) return false;
        db.insert("INSERT INTO platform_payment_history (payment_id, action, created_at) VALUES (?, ?, ?)", {id, QStringLiteral("Paiement enregistré"), created});
    }
    for (const QJsonValue& v : file.value("promo_codes").toArray()) {
        const QJsonObject c = v.toObject();
        const qint64 enterprise = c.contains("enterprise") ? enterpriseOf(c) : 0;
        // Days from now as a stored date, or NULL when the key is missing, meaning no bound. A
        // value of -10 gives a date ten days ago, so the file can describe expired and scheduled
        // codes that stay so.
        auto day = [&](const char* key) {
            return c.contains(QLatin1String(key)) ? QVariant(billingDayText(now.addDays(c[QLatin1String(key)].toInt()))) : QVariant();
        };
        // usage_count is written here, unlike in the create action, so the demo can hold codes
        // that are partly or fully used.
        if (db.insert("INSERT INTO platform_promo_codes (code, description, type, value, min_purchase, max_discount, valid_from, valid_until, "
                      "usage_limit, usage_count, enterprise_id, is_active, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {c["code"].toString(), c["description"].toString(), c["type"].toString(), c["value"].toDouble(), c["min_purchase"].toDouble(),
                       c.contains("max_discount") ? QVariant(c["max_discount"].toDouble()) : QVariant(), day("from_days"), day("until_days"),
                       c.contains("usage_limit") ? QVariant(c["usage_limit"].toInt()) : QVariant(), c["usage_count"].toInt(),
                       enterprise > 0 ? QVariant(enterprise) : QVariant(), c["is_active"].toBool(true) ? 1 : 0,
                       billingDayText(now.addDays(-c["created_days_ago"].toInt()))}) < 0)
            return false;
    }
    return true;
}

// An invoice sent and unpaid past its due date is overdue, and so is the
// running subscription it bills: its status moves once, in the table that every
// figure reads.
int markOverdueSubscriptions(BackendContext& ctx, const QDateTime& now) {
    // The invoices must be brought up to date first: the query below looks for those marked
    // overdue, and one that fell due today would otherwise be missed until the next run.
    billingMarkOverdueAt(ctx.db, now);
    int moved = 0;
    // Active subscriptions alone are moved, so trials and cancelled ones stay as they are even
    // with an overdue invoice. EXISTS returns a subscription once, however many of its invoices
    // are overdue, so it is counted and logged once.
    for (const QJsonValue& r : ctx.db.rows("SELECT s.id, p.name FROM platform_subscriptions s JOIN platform_subscription_plans p ON p.id = s.plan_id "
                                           "WHERE s.status = 'active' AND EXISTS (SELECT 1 FROM platform_invoices i WHERE i.status = 'overdue' "
                                           "AND i.subscription_id = s.id) "
                                           "ORDER BY s.id")) {
        const QJsonObject sub = r.toObject();
        ctx.db.run("UPDATE platform_subscriptions SET status = 'past_due' WHERE id = ? AND status = 'active'", {sub.value("id").toInteger()});
        // Written here rather than through billingSubscriptionHistory, which would stamp the entry
        // with the current time instead of the `now` this run was given.
        ctx.db.run("INSERT INTO platform_subscription_history (subscription_id, plan_name, status, started_at) VALUES (?, ?, 'past_due', ?)",
                   {sub.value("id").toInteger(), sub.value("name").toString(), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        ++moved;
    }
    // The number moved by this run. Running again at once gives 0, since the moved ones are no
    // longer active. One set back to active while its invoice is still overdue is moved again.
    return moved;
}

void registerPlatformBillingRoutes(BackendContext& ctx) {
    // A definition already in the shared list isn't added again, so registering a second backend
    // in the same process leaves it without duplicates.
    for (const QString& sql : billingSchema())
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    // The name is given twice, once as the route and once to the wrapper around the handler, and
    // the two should stay the same.
    ctx.route(QStringLiteral("platform-subscriptions"), platformJournalled(QStringLiteral("platform-subscriptions"), billingSubscriptions));
    ctx.route(QStringLiteral("platform-subscription-plans"), platformJournalled(QStringLiteral("platform-subscription-plans"), billingPlans));
    ctx.route(QStringLiteral("platform-invoices"), platformJournalled(QStringLiteral("platform-invoices"), billingInvoices));
    ctx.route(QStringLiteral("platform-invoice-pdf"), platformJournalled(QStringLiteral("platform-invoice-pdf"), billingInvoicePdfRoute));
    ctx.route(QStringLiteral("platform-payments"), platformJournalled(QStringLiteral("platform-payments"), billingPayments));
    ctx.route(QStringLiteral("platform-promo-codes"), platformJournalled(QStringLiteral("platform-promo-codes"), billingPromoCodes));
}
