// The console's writes as the backend keeps them: what a support operator may
// and may not do (one table, support × super administrator), refused
// deletions that leave every table as it was, the journal line of every
// operator write, and writes made in a shop's account during a support
// session named after the operator.
#include "support/pdf_text.h"
#include "contract_backend.h"
#include "routes/platform_route_support.h"
#include "routes/platform_support_policy.h"

#include <QDateTime>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray platformJson(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// Each test gets a new fixture object, and with it its own ContractBackend. The members are public
// because the free function runRightsTable and the body builders in its table call them from
// outside the class. Most tests take an operator's session from operatorSession, send a write with
// post, then read the tables directly to see what was really stored.
class PlatformConsoleRights : public ::testing::Test {
public:
    // If the backend is not ready, the fatal failure here keeps the test body from running and
    // shows the backend's own message.
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }
    // Starts a session of the console's kind directly in the session store, with no sign-in
    // request. The string returned is what post and b.call take as the session, and what the PDF
    // test sends as its cookie. An e-mail with no operator behind it would look up as id 0, so
    // callers pass the operators of the demo data.
    QString operatorSession(const QString& email) {
        const qint64 id = b.ctx.db.scalar(QStringLiteral("SELECT id FROM platform_users WHERE email = ?"), {email}).toLongLong();
        return b.ctx.sessions.startSession(QString::fromLatin1(kPlatformKind), id, 0, QStringLiteral("rights"));
    }
    // Reads the first value of a query as a number, so it serves for counts as well as ids. NULL
    // comes back as 0, which callers use as "not found".
    qint64 id(const QString& sql, const QVariantList& binds = {}) { return b.ctx.db.scalar(sql, binds).toLongLong(); }
    // A table name cannot be bound as a parameter, so it is pasted into the SQL. Callers pass
    // names written in the tests or read from sqlite_master.
    qint64 count(const QString& table) { return id(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }
    ContractReply post(const QString& file, const QJsonObject& body, const QString& session) {
        return b.call("POST", file, {}, session, platformJson(body));
    }
    // Every table's row count: a refused write leaves them all as they were
    // (but the console's journal, which records the refused attempt).
    QMap<QString, qint64> tableCounts() {
        // The list of tables comes from the database itself, so a table added to the schema is
        // covered with no change here. What is compared is the number of rows: an insertion or a
        // deletion shows, a value changed in place does not, so a test about a changed value has
        // to read that value. SQLite's own tables are left out.
        QMap<QString, qint64> out;
        for (const QJsonValue& t : b.ctx.db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                                                "AND name <> 'platform_journal'")))
            out.insert(t["name"].toString(), count(t["name"].toString()));
        return out;
    }
    ContractBackend b;
};

// One row of the rights table. The body is a function and not a ready object because most bodies
// need ids from the store: it is called just before the request, so it sees the rows that earlier
// cases left behind. The text in "what" appears in failure messages alone.
struct RightsCase {
    const char* what;
    bool supportMay;
    QString file;
    std::function<QJsonObject(PlatformConsoleRights&)> body;
};

// The role × action table, run for one role over a fresh store.
void runRightsTable(PlatformConsoleRights& t, const QString& operatorEmail, bool super);

// The two roles run in separate tests so that each has its own backend: the super administrator's
// run really deletes rows that the support run needs as targets.
TEST_F(PlatformConsoleRights, SupportDoesTheDaysWorkAndIsRefusedTheReservedActions) {
    runRightsTable(*this, QStringLiteral("support@corvanta.test"), false);
}

TEST_F(PlatformConsoleRights, ASuperAdministratorDoesEveryAction) {
    runRightsTable(*this, QStringLiteral("operator@corvanta.test"), true);
}

// Sends every case of the table in order through one operator's session. A case is expected to
// succeed when the role is super or its supportMay is true; otherwise it must be refused with 403,
// the fixed message and unchanged row counts. To cover a new console action, add a row with its
// route and body, and say whether support may do it.
void runRightsTable(PlatformConsoleRights& self, const QString& operatorEmail, bool super) {
    // Returns a function that runs the query when it is called, not now. The lambda keeps only the
    // pointer to the SQL, which works because each one passed in is a string literal and lives as
    // long as the program.
    auto firstOf = [](const char* sql) {
        return [sql](PlatformConsoleRights& t) { return t.id(QString::fromLatin1(sql)); };
    };
    // The condition on published_at matters: the case below is about deleting an announcement that
    // is already published, so a draft would not do as its target. The two campaign lookups ask
    // for sent_at in the same way.
    const auto published = firstOf("SELECT id FROM platform_announcements WHERE published_at IS NOT NULL ORDER BY id LIMIT 1");
    const auto email = firstOf("SELECT id FROM platform_email_campaigns WHERE sent_at IS NOT NULL ORDER BY id LIMIT 1");
    const auto push = firstOf("SELECT id FROM platform_push_campaigns WHERE sent_at IS NOT NULL ORDER BY id LIMIT 1");
    const auto file = firstOf("SELECT id FROM platform_storage_files ORDER BY id LIMIT 1");
    const auto taxRate = firstOf("SELECT id FROM platform_tax_rates ORDER BY id LIMIT 1");
    const auto plan = firstOf("SELECT id FROM platform_subscription_plans ORDER BY id LIMIT 1");
    const auto article = firstOf("SELECT id FROM platform_help_articles ORDER BY id LIMIT 1");
    const auto promo = firstOf("SELECT id FROM platform_promo_codes ORDER BY id LIMIT 1");
    // Gives the two fields that the employee cases share, the enterprise and the employee, for the
    // last employee enrolled in the tests' own enterprise. Each case adds its action and the rest
    // through "with".
    auto employee = [](PlatformConsoleRights& t) {
        return QJsonObject{{"enterprise_id", t.b.ownEnterprise},
                           {"id", t.id(QStringLiteral("SELECT id FROM employees WHERE enterprise_id = ? ORDER BY id DESC LIMIT 1"), {t.b.ownEnterprise})}};
    };
    // Merges two objects. The first is taken by value, so the caller's object stays as it was, and
    // a key present in both ends with the value from "more".
    auto with = [](QJsonObject o, const QJsonObject& more) {
        for (auto it = more.begin(); it != more.end(); ++it) o.insert(it.key(), it.value());
        return o;
    };
    // The cases share one store and run from top to bottom, so order counts. The suspension comes
    // before the reactivation of the same enterprise, which leaves it active for the rest. What an
    // allowed case writes stays in place for the cases after it.
    const QList<RightsCase> cases{
        {"suspend an enterprise", true, "platform-enterprises",
         [](auto& t) { return QJsonObject{{"action", "suspend"}, {"id", t.b.otherEnterprise}, {"reason", "Impayés"}}; }},
        {"reactivate an enterprise", true, "platform-enterprises",
         [](auto& t) { return QJsonObject{{"action", "activate"}, {"id", t.b.otherEnterprise}}; }},
        {"delete an enterprise for good", false, "platform-enterprises",
         [](auto& t) {
             // The target is neither of the two enterprises the fixture works with, because later
             // cases still need the employees of one of them. The join keeps to enterprises that
             // have an account row in the console.
             const qint64 e = t.id(QStringLiteral("SELECT e.id FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id "
                                                  "WHERE e.id NOT IN (?, ?) ORDER BY e.id DESC LIMIT 1"),
                                   {t.b.ownEnterprise, t.b.otherEnterprise});
             // The deletion is sent with the enterprise's name as confirmation, so the name is
             // read from the row being deleted and not written here, where a change in the demo
             // data would break it.
             return QJsonObject{{"action", "hard_delete"}, {"id", e},
                                {"confirm_name", t.b.ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {e}).toString()}};
         }},
        {"delete a tenant's file", false, "platform-storage", [file](auto& t) { return QJsonObject{{"action", "delete"}, {"id", file(t)}}; }},
        {"set an employee's password", false, "platform-enterprise-employees",
         [=](auto& t) { return with(employee(t), {{"action", "set_password"}, {"password", "Repris-2026!"}}); }},
        {"regenerate an employee's password", false, "platform-enterprise-employees",
         [=](auto& t) {
             // The action here is a plain "update"; what makes it a reserved one is the
             // regenerate_password field. The case therefore checks that the right is judged on
             // the body's content too, and not on the action's name alone.
             const QJsonObject e = employee(t);
             // The result is dereferenced at once, so this case needs the enterprise to have at
             // least one employee. The names and e-mail go back unchanged, which leaves the
             // password as the one thing the request asks to alter.
             const auto row = *t.b.ctx.db.row(QStringLiteral("SELECT first_name, last_name, email FROM employees WHERE id = ?"), {e["id"].toInteger()});
             return with(e, {{"action", "update"}, {"first_name", row["first_name"]}, {"last_name", row["last_name"]},
                             {"email", row["email"]}, {"regenerate_password", 1}});
         }},
        {"create a plan", false, "platform-subscription-plans",
         [](auto&) { return QJsonObject{{"action", "create"}, {"name", "Plan droits"}, {"slug", "plan-droits"}, {"price_monthly", 9}, {"price_yearly", 90}}; }},
        {"switch a plan off", false, "platform-subscription-plans",
         [plan](auto& t) { return QJsonObject{{"action", "toggle_active"}, {"id", plan(t)}}; }},
        {"create a promo code", true, "platform-promo-codes",
         [](auto&) { return QJsonObject{{"action", "create"}, {"code", "DROITS10"}, {"type", "percentage"}, {"value", 10}}; }},
        {"delete a promo code", false, "platform-promo-codes", [promo](auto& t) { return QJsonObject{{"action", "delete"}, {"id", promo(t)}}; }},
        {"delete a published announcement", false, "platform-announcements",
         [published](auto& t) { return QJsonObject{{"action", "delete"}, {"id", published(t)}}; }},
        {"delete a sent e-mail campaign", false, "platform-email-marketing",
         [email](auto& t) { return QJsonObject{{"action", "delete"}, {"id", email(t)}}; }},
        {"delete a sent push campaign", false, "platform-push-marketing",
         [push](auto& t) { return QJsonObject{{"action", "delete"}, {"id", push(t)}}; }},
        {"create a tax rate", true, "platform-referentials",
         [](auto& t) {
             // The country is looked up because the rate has to belong to a row that exists.
             // Creating a rate is open to support, while deleting one, in the next case, is not.
             return QJsonObject{{"action", "create"}, {"resource", "tax_rates"}, {"name", "Taux réduit"}, {"rate", 5.5},
                                {"country_id", t.id(QStringLiteral("SELECT id FROM countries ORDER BY id LIMIT 1"))}};
         }},
        {"delete a tax rate", false, "platform-referentials",
         [taxRate](auto& t) { return QJsonObject{{"action", "delete"}, {"resource", "tax_rates"}, {"id", taxRate(t)}}; }},
        {"create a general setting", true, "platform-config",
         [](auto&) { return QJsonObject{{"action", "create"}, {"config_key", "welcome_banner"}, {"config_value", "Bonjour"}}; }},
        {"create a key named like a secret", false, "platform-config",
         [](auto&) { return QJsonObject{{"action", "create"}, {"config_key", "smtp_pass"}, {"config_value", "x"}}; }},
        {"create a key in the mail group written in capitals", false, "platform-config",
         [](auto&) { return QJsonObject{{"action", "create"}, {"config_key", "mail_from_alias"}, {"config_value", "x"}, {"config_group", "MAIL"}}; }},
        {"create a key in the mail group with a space", false, "platform-config",
         [](auto&) { return QJsonObject{{"action", "create"}, {"config_key", "mail_reply_alias"}, {"config_value", "x"}, {"config_group", " mail"}}; }},
        {"delete a help article", false, "platform-help", [article](auto& t) { return QJsonObject{{"action", "delete"}, {"id", article(t)}}; }},
        {"add an operator", false, "platform-users",
         [](auto&) {
             // The new account asks for the super_admin role, so a support operator who got this
             // through could create an account with more rights than their own.
             return QJsonObject{{"action", "create"}, {"name", "Intrus"}, {"email", "intrus@corvanta.test"}, {"role", "super_admin"},
                                {"password", "Intrus-2026!"}};
         }},
    };

    const QString session = self.operatorSession(operatorEmail);
    // Without a session every request would be refused for that reason, and the 403 cases would no
    // longer say anything about roles.
    ASSERT_FALSE(session.isEmpty());
    for (const RightsCase& c : cases) {
        // Counted again for each case, since the allowed writes before it have changed the
        // numbers. In the support run, the promo code created earlier is already part of "before"
        // when the deletion of a code is refused.
        const QMap<QString, qint64> before = self.tableCounts();
        const ContractReply r = self.post(c.file, c.body(self), session);
        // A success must have a status under 400. The reply's "success" field counts as true when
        // it is absent, so a reply without that field is judged on its status alone.
        if (super || c.supportMay) {
            EXPECT_TRUE(r.status < 400 && r.json.value("success").toBool(true))
                << operatorEmail.toStdString() << " may " << c.what << ": " << r.status << " " << QJsonDocument(r.json).toJson().toStdString();
        } else {
            // Status and message are both checked: the message ties the 403 to the rule on
            // reserved actions, where another kind of refusal could share the same code.
            EXPECT_EQ(r.status, 403) << "support may not " << c.what;
            EXPECT_EQ(r.json.value("error").toString(), QStringLiteral("Action réservée aux Super Admin")) << c.what;
            // The journal is outside these counts because the refused attempt adds a line there.
            EXPECT_EQ(self.tableCounts(), before) << c.what << ": a refused write changes nothing";
        }
    }
}

TEST_F(PlatformConsoleRights, ARefusedReferentialDeletionLeavesEveryTableAsItWas) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    // A country an enterprise is in, with its taxes; a currency countries are priced in, with its rates.
    const qint64 country = id(QStringLiteral("SELECT c.id FROM countries c WHERE EXISTS (SELECT 1 FROM enterprises e WHERE e.country_id = c.id) "
                                             "AND EXISTS (SELECT 1 FROM platform_tax_rates t WHERE t.country_id = c.id) LIMIT 1"));
    // The demo data must hold such a country, whereas the currency may be missing: its id is then
    // 0 and the loop below passes over it.
    ASSERT_GT(country, 0);
    // The currency is one that a country uses but that no enterprise has as its default, so the
    // refusal has to come from the country's use of it.
    const qint64 currency = id(QStringLiteral("SELECT c.id FROM currencies c WHERE EXISTS (SELECT 1 FROM countries k WHERE k.currency_id = c.id) "
                                              "AND NOT EXISTS (SELECT 1 FROM enterprises e WHERE e.default_currency_id = c.id) LIMIT 1"));
    // The currency needs at least one exchange rate, or a deletion that took the rates away before
    // being refused would leave the same counts. When it has none, one is created here, before the
    // counts are taken.
    if (currency > 0 && id(QStringLiteral("SELECT COUNT(*) FROM platform_exchange_rates WHERE from_currency_id = ? OR to_currency_id = ?"),
                           {currency, currency}) == 0)
        ASSERT_TRUE(post(QStringLiteral("platform-referentials"),
                         {{"action", "create"}, {"resource", "exchange_rates"}, {"from_currency_id", currency},
                          {"to_currency_id", id(QStringLiteral("SELECT id FROM currencies WHERE id <> ? LIMIT 1"), {currency})},
                          {"rate", 1.1}, {"effective_date", "2026-01-01"}},
                         super).json.value("success").toBool());
    struct Refused {
        const char* what;
        QString resource;
        qint64 id;
    };
    const QList<Refused> refused{{"country in use", "countries", country}, {"currency in use", "currencies", currency}};
    for (const Refused& r : refused) {
        if (r.id <= 0) continue;
        // Taken inside the loop, so each refusal is compared with the state just before it.
        const QMap<QString, qint64> before = tableCounts();
        const ContractReply reply = post(QStringLiteral("platform-referentials"), {{"action", "delete"}, {"resource", r.resource}, {"id", r.id}}, super);
        EXPECT_EQ(reply.status, 409) << r.what;
        EXPECT_EQ(reply.json.value("error").toString(), QStringLiteral("Élément encore utilisé")) << r.what;
        // The refusal is journalled nowhere and nothing else moved: the taxes and rates are all still there.
        QMap<QString, qint64> after = tableCounts();
        // The maps are compared whole, so a failure prints the counts of both sides and shows
        // which table moved.
        EXPECT_EQ(after, before) << r.what;
    }
}

TEST_F(PlatformConsoleRights, EveryOperatorWriteIsJournalledWithItsOperator) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    const QString support = operatorSession(QStringLiteral("support@corvanta.test"));
    // The journal may already hold lines from the demo data, so the test works with differences:
    // two more after the two writes, three more after the refusal.
    const qint64 before = count(QStringLiteral("platform_journal"));
    ASSERT_TRUE(post(QStringLiteral("platform-enterprises"), {{"action", "suspend"}, {"id", b.otherEnterprise}, {"reason", "Impayés"}}, support)
                    .json.value("success").toBool());
    ASSERT_TRUE(post(QStringLiteral("platform-enterprises"), {{"action", "activate"}, {"id", b.otherEnterprise}}, super).json.value("success").toBool());
    // Takes the last two lines, oldest first, by asking for ids above the highest minus 2: with a
    // highest id of 12, it reads 11 and 12. This relies on the ids being consecutive.
    const QJsonArray rows = b.ctx.db.rows(QStringLiteral("SELECT action, action_label, actor_name, actor_email, enterprise_id, summary "
                                                         "FROM platform_journal WHERE id > ? ORDER BY id"),
                                          {id(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM platform_journal")) - 2});
    // Exactly two lines were added, so the two rows read above are those of the suspension and the
    // reactivation, in that order. It also has to hold before rows[0] and rows[1] mean anything.
    ASSERT_EQ(count(QStringLiteral("platform_journal")), before + 2);
    const QString name = b.ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {b.otherEnterprise}).toString();
    // The code is made of the route without its "platform-" prefix and the action:
    // "platform-enterprises" with "suspend" gives "enterprises_suspend".
    EXPECT_EQ(rows[0]["action"].toString(), "enterprises_suspend");
    EXPECT_EQ(rows[0]["action_label"].toString(), QStringLiteral("Entreprise — suspension"));
    EXPECT_EQ(rows[0]["actor_email"].toString(), "support@corvanta.test");
    EXPECT_EQ(rows[0]["enterprise_id"].toInteger(), b.otherEnterprise);
    // The summary carries the enterprise's name, so a line can be read without looking up its id.
    EXPECT_EQ(rows[0]["summary"].toString(), name);
    EXPECT_EQ(rows[1]["action"].toString(), "enterprises_activate");
    EXPECT_EQ(rows[1]["actor_email"].toString(), "operator@corvanta.test");
    // The journal page lists them, newest first, with their actor.
    const ContractReply page = b.call("GET", QStringLiteral("platform-activity-journal"), {}, super);
    const QJsonObject newest = page.data().value("items").toArray().first().toObject();
    EXPECT_EQ(newest.value("action").toString(), "enterprises_activate") << QJsonDocument(newest).toJson().toStdString();
    // A refused write is no write, but the attempt is on record: one failed security line of its operator.
    EXPECT_EQ(post(QStringLiteral("platform-subscription-plans"), {{"action", "create"}, {"name", "X"}}, support).status, 403);
    // Three and not four: the refused write adds one line, and reading the journal page in between
    // added none.
    ASSERT_EQ(count(QStringLiteral("platform_journal")), before + 3);
    const auto refused = b.ctx.db.row(QStringLiteral("SELECT action, actor_email, is_failed, is_security FROM platform_journal ORDER BY id DESC LIMIT 1"));
    // A refusal is marked by the "refused_" prefix, and the hyphens of the route become
    // underscores: "platform-subscription-plans" with "create" gives
    // "refused_subscription_plans_create".
    EXPECT_EQ(refused->value("action").toString(), QStringLiteral("refused_subscription_plans_create"));
    EXPECT_EQ(refused->value("actor_email").toString(), QStringLiteral("support@corvanta.test"));
    EXPECT_EQ(refused->value("is_failed").toInteger(), 1);
    EXPECT_EQ(refused->value("is_security").toInteger(), 1);
    // A secret's value never reaches the journal.
    ASSERT_TRUE(post(QStringLiteral("platform-config"), {{"action", "create"}, {"config_key", "partner_api_key"}, {"config_value", "sk_live_42"}}, super)
                    .json.value("success").toBool());
    // The search is for the value itself in the new_values column. The write above did succeed, so
    // the count of 0 is not due to a refused request.
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM platform_journal WHERE new_values LIKE '%sk_live_42%'")), 0);
}

// The journal names a write in words, never by its code: every action of the
// console's routes, those support may make and those reserved alike.
TEST_F(PlatformConsoleRights, TheJournalNamesEveryConsoleWriteInWords) {
    // The actions are written out by hand, because the reserved ones are not in the support list
    // that is added further down. A new action on one of these routes belongs here too, or its
    // label goes unchecked unless support may make it.
    const QList<QPair<QString, QStringList>> routes{
        {"platform-enterprises", {"create", "update", "update_security", "suspend", "activate", "soft_delete", "restore", "hard_delete",
                                  "set_password", "shop_set_active", "shop_set_maintenance", "shop_set_default", "delete"}},
        {"platform-enterprise-employees", {"create", "update", "delete", "notify_email", "set_password"}},
        {"platform-admin-alerts", {"create_churn_alert", "mark_read", "mark_unread", "mark_all_read", "mark_alert_read", "delete"}},
        {"platform-subscriptions", {"create", "update", "cancel", "reactivate"}},
        {"platform-subscription-plans", {"create", "update", "toggle_active", "duplicate", "delete"}},
        {"platform-invoices", {"create", "mark_paid", "mark_sent", "mark_cancelled", "send_email", "delete"}},
        {"platform-payments", {"create", "mark_completed", "mark_failed", "mark_refunded", "create_singpay", "initiate_singpay", "sync_status"}},
        {"platform-promo-codes", {"create", "update", "toggle_active", "duplicate", "reset_usage", "delete"}},
        {"platform-announcements", {"create", "update", "toggle_active", "duplicate", "delete"}},
        {"platform-email-marketing", {"send", "delete"}},
        {"platform-push-marketing", {"send", "delete"}},
        {"platform-config", {"create", "update", "delete", "bulk_update", "test_mail"}},
        {"platform-referentials", {"create", "update", "delete", "toggle_active", "set_default", "activate_all", "import_activate_all"}},
        {"platform-help", {"create", "update", "delete", "toggle_published"}}};
    QList<QPair<QString, QString>> writes;
    for (const auto& [route, actions] : routes)
        for (const QString& a : actions) writes << qMakePair(route, a);
    // And whatever the support list names on these routes (the team's, profile's
    // and inbox's routes write lines of their own).
    const auto journalled = [&](const QString& route) {
        // True for the routes of the table above. It keeps out the support rules whose routes are
        // not listed there.
        return std::any_of(routes.begin(), routes.end(), [&](const auto& r) { return r.first == route; });
    };
    // Adds the pairs that the support policy knows and the table lacks, so an action newly opened
    // to support is checked for a label without a change here. Rules with no action name are
    // passed over, having nothing to label, and "contains" avoids checking a pair twice.
    for (const SupportWriteRule& r : supportConsoleWrites())
        if (!r.action.isEmpty() && journalled(r.route) && !writes.contains(qMakePair(r.route, r.action))) writes << qMakePair(r.route, r.action);
    // Finds a code left inside a label: two lowercase words joined by an underscore, such as
    // "toggle_active", or the "platform-" prefix of a route. A label like "Entreprise —
    // suspension" matches neither part.
    static const QRegularExpression code(QStringLiteral("[a-z]+_[a-z_]+|platform-"));
    for (const auto& [route, action] : writes) {
        const QString label = platformWriteLabel(route, action);
        // A label has two halves, the thing and what was done to it, separated by a dash with a
        // space on each side.
        EXPECT_TRUE(label.contains(QStringLiteral(" — "))) << route.toStdString() << " " << action.toStdString() << ": " << label.toStdString();
        EXPECT_FALSE(label.contains(code)) << route.toStdString() << " " << action.toStdString() << ": " << label.toStdString();
    }
    // Through the route: the sign-in policy's change reads as such.
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    ASSERT_TRUE(post(QStringLiteral("platform-enterprises"),
                     {{"action", "update_security"}, {"id", b.otherEnterprise}, {"security_policy", QJsonObject{{"login_otp_required", true}}}}, super)
                    .json.value("success").toBool());
    // The newest line is that of the write just made, so this shows that the route stores the
    // label and not only that the function can build it.
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT action_label FROM platform_journal ORDER BY id DESC LIMIT 1")).toString(),
              QStringLiteral("Entreprise — sécurité de connexion modifiée"));
}

TEST_F(PlatformConsoleRights, WhatIsDoneInASupportSessionNamesTheOperator) {
    // One session string serves for the whole test: first as the operator, then, once the support
    // session has started, as the employee.
    const QString session = operatorSession(QStringLiteral("support@corvanta.test"));
    // The employee has to be active, and is chosen before the start so that the shop's journal can
    // be searched for the same person at the end.
    const qint64 cashier = id(QStringLiteral("SELECT id FROM employees WHERE enterprise_id = ? AND is_active = 1 ORDER BY id DESC LIMIT 1"),
                              {b.ownEnterprise});
    const ContractReply start = post(QStringLiteral("platform-impersonation"),
                                     {{"action", "start"}, {"enterprise_id", b.ownEnterprise}, {"employee_id", cashier},
                                      {"reason", "Aide à la caisse"}},
                                     session);
    ASSERT_TRUE(start.json.value("success").toBool()) << QJsonDocument(start.json).toJson().toStdString();
    // Exactly one line, so the start is neither missed nor written twice.
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM platform_journal WHERE action = 'impersonation_started' AND actor_email = 'support@corvanta.test'")), 1)
        << "the session's start is on record";

    // The same cookie now stands for the employee: a ticket opened in the shop's account.
    const ContractReply ticket = post(QStringLiteral("support-crud"), {{"action", "create"}, {"subject", "Caisse bloquée"}, {"message", "Test"}}, session);
    // The rest of the test reads the lines that this write leaves in two journals, so it stops
    // here if the ticket was not created.
    ASSERT_TRUE(ticket.json.value("success").toBool()) << QJsonDocument(ticket.json).toJson().toStdString();
    // The pattern picks out writes made during the support session. The start's own line,
    // "impersonation_started", does not match it, so it cannot be taken for the ticket's line.
    const auto console = b.ctx.db.row(QStringLiteral("SELECT action, actor_email, enterprise_id, description FROM platform_journal "
                                                     "WHERE action LIKE 'impersonated_%' ORDER BY id DESC LIMIT 1"));
    // The row is optional and the checks below dereference it, so a missing line has to end the
    // test here.
    ASSERT_TRUE(console);
    EXPECT_EQ(console->value("actor_email").toString(), "support@corvanta.test");
    EXPECT_EQ(console->value("enterprise_id").toInteger(), b.ownEnterprise);
    EXPECT_TRUE(console->value("description").toString().startsWith(QStringLiteral("Au nom de "))) << console->value("description").toString().toStdString();
    // The same write as the shop sees it, in the shop's own journal. It is filed under the
    // employee, which is why the description has to say that an operator was acting.
    const QString shopLine = b.ctx.db.scalar(QStringLiteral("SELECT description FROM activity_journal WHERE enterprise_id = ? AND employee_id = ? "
                                                            "ORDER BY id DESC LIMIT 1"),
                                             {b.ownEnterprise, cashier}).toString();
    EXPECT_TRUE(shopLine.contains(QStringLiteral("mode support"))) << shopLine.toStdString();
    // The operator's name is read from the table, so the check follows the demo data if that name
    // changes.
    EXPECT_TRUE(shopLine.contains(b.ctx.db.scalar(QStringLiteral("SELECT name FROM platform_users WHERE email = 'support@corvanta.test'")).toString()));
}

TEST_F(PlatformConsoleRights, ADeleteThatDeletesNothingSaysSo) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    for (const QString& file : {QStringLiteral("platform-subscription-plans"), QStringLiteral("platform-promo-codes")}) {
        // The id travels in the query string and there is no body, unlike the deletions sent by
        // post. The number is far above the ids expected in the demo data, so no row should answer
        // to it.
        const ContractReply r = b.call("DELETE", file, QUrlQuery{{"id", "987654"}}, super);
        EXPECT_EQ(r.status, 404) << file.toStdString();
        // Here a missing "success" field counts as true and fails the check, so the reply must say
        // false in so many words.
        EXPECT_FALSE(r.json.value("success").toBool(true)) << file.toStdString();
        EXPECT_FALSE(r.json.value("error").toString().isEmpty()) << file.toStdString();
    }
    // A DELETE that does delete says what it deleted, and the row is gone.
    const qint64 promo = id(QStringLiteral("SELECT id FROM platform_promo_codes ORDER BY id LIMIT 1"));
    EXPECT_TRUE(b.call("DELETE", QStringLiteral("platform-promo-codes"), QUrlQuery{{"id", QString::number(promo)}}, super).json.value("success").toBool());
    // The row is looked for in the table, since a reply announcing success is not proof that it is
    // gone.
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM platform_promo_codes WHERE id = ?"), {promo}), 0);
}

TEST_F(PlatformConsoleRights, AnEnterpriseIsOnOnePlanThatEveryScreenReads) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    // The enterprise is found by its name in the demo data. The test counts on its subscription
    // being overdue, which the status label below shows.
    const qint64 nina = id(QStringLiteral("SELECT id FROM enterprises WHERE name = 'Atelier Mode Nina'"));
    ASSERT_GT(nina, 0);
    // Fetches the enterprise's page anew at each call, so the same helper gives the state before
    // the save and after it.
    const auto detail = [&] { return b.call("GET", QStringLiteral("platform-enterprises"), QUrlQuery{{"id", QString::number(nina)}}, super).data(); };
    QJsonObject d = detail();
    // This copy and the subscription's date from before the save. They supply the values that the
    // update sends back, while "d" itself is fetched again afterwards.
    const QJsonObject enterprise = d.value("enterprise").toObject();
    const QJsonObject subscription = d.value("subscriptions").toArray().first().toObject();
    // The hero's "Plan actuel", the subscription row and the edit sheet's chosen plan are one plan.
    EXPECT_EQ(enterprise.value("plan_name").toString(), subscription.value("plan_name").toString());
    // The ids are compared as well as the names, as two plans could share a name.
    EXPECT_EQ(enterprise.value("subscription_plan_id").toInteger(), subscription.value("plan_id").toInteger());
    EXPECT_EQ(subscription.value("status_label").toString(), QStringLiteral("En retard")) << "a status reads in words";
    // Looks through the plans offered to the edit sheet for the one the enterprise holds. If it
    // were missing there, the sheet could not show the current choice.
    bool offered = false;
    for (const QJsonValue& p : d.value("meta").toObject().value("plans").toArray())
        offered = offered || p.toObject().value("id").toInteger() == subscription.value("plan_id").toInteger();
    EXPECT_TRUE(offered) << "the edit sheet can show the plan held";

    // Another plan chosen in the edit sheet is the subscription's plan too.
    const qint64 other = id(QStringLiteral("SELECT id FROM platform_subscription_plans WHERE id <> ? ORDER BY id LIMIT 1"),
                            {subscription.value("plan_id").toInteger()});
    // Name, e-mail and status go back as they were read, as an edit sheet sends its whole form.
    // The plan is the change under test; the limits of 2 shops and 5 employees come along as fixed
    // values.
    const ContractReply saved = post(QStringLiteral("platform-enterprises"),
                                     {{"action", "update"}, {"id", nina}, {"name", enterprise.value("name")}, {"email", enterprise.value("email")},
                                      {"subscription_status", enterprise.value("subscription_status")}, {"max_shops", 2}, {"max_employees", 5},
                                      {"subscription_plan_id", other}},
                                     super);
    ASSERT_TRUE(saved.json.value("success").toBool()) << QJsonDocument(saved.json).toJson().toStdString();
    d = detail();
    // The plan chosen must come out of both places that show it, the enterprise's own field and
    // its first subscription. An update that reached just one of them would fail one of these two
    // checks.
    EXPECT_EQ(d.value("enterprise").toObject().value("subscription_plan_id").toInteger(), other);
    EXPECT_EQ(d.value("subscriptions").toArray().first().toObject().value("plan_id").toInteger(), other);
    EXPECT_EQ(d.value("enterprise").toObject().value("plan_name").toString(),
              d.value("subscriptions").toArray().first().toObject().value("plan_name").toString());
}

TEST_F(PlatformConsoleRights, AnsweringAnOpenTicketMovesItOn) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    // The ticket is opened by the shop's owner through the shop's route, so the answer below comes
    // from the other side, an operator in the console.
    const ContractReply ticket = post(QStringLiteral("support-crud"), {{"action", "create"}, {"subject", "Écran noir"}, {"message", "Rien"}}, b.ownOwner);
    ASSERT_TRUE(ticket.json.value("success").toBool()) << QJsonDocument(ticket.json).toJson().toStdString();
    const qint64 ticketId = ticket.data().value("id").toInteger();
    const auto status = [&] { return b.ctx.db.scalar(QStringLiteral("SELECT status FROM support_tickets WHERE id = ?"), {ticketId}).toString(); };
    // The starting state is asserted because the move to "in_progress" means something only if the
    // ticket was open before the answer.
    ASSERT_EQ(status(), "open");
    ASSERT_TRUE(post(QStringLiteral("platform-support"), {{"action", "message"}, {"id", ticketId}, {"message", "Nous regardons."}}, super)
                    .json.value("success").toBool());
    EXPECT_EQ(status(), "in_progress");
    // A status the operator chose is kept by the next answer.
    ASSERT_TRUE(post(QStringLiteral("platform-support"), {{"action", "status"}, {"id", ticketId}, {"status", "waiting"}}, super).json.value("success").toBool());
    // This is the same kind of answer as the first one, sent on a ticket that is no longer open.
    // With the status staying at "waiting", the move is shown to depend on the ticket being open
    // and not on the answer alone.
    ASSERT_TRUE(post(QStringLiteral("platform-support"), {{"action", "message"}, {"id", ticketId}, {"message", "Et maintenant ?"}}, super)
                    .json.value("success").toBool());
    EXPECT_EQ(status(), "waiting");
}

TEST_F(PlatformConsoleRights, EveryEnterpriseCreationIsStoredInOneFormat) {
    // The public sign-up writes its enterprise's creation as an ISO UTC instant; enrolled in the console,
    // it reads as every other one.
    const qint64 signedUp = b.ctx.db.insert(QStringLiteral("INSERT INTO enterprises (name, email, created_at) VALUES (?, ?, ?)"),
                                            {QStringLiteral("Cave Format"), QStringLiteral("cave@format.test"),
                                             QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    ASSERT_GT(signedUp, 0);
    // The enrolment is the step under test: the row was inserted with a "T" between date and time
    // and a final "Z", and has to be in the common format once this has run.
    ASSERT_TRUE(platformEnrolEnterprise(b.ctx.db, signedUp));
    // Anchored at both ends, so nothing may follow the seconds: "2026-01-15 10:00:00" passes,
    // "2026-01-15T10:00:00Z" does not.
    const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    // Every enterprise is checked, those of the demo data as well as the new one, because the
    // format is of use only if all the rows share it.
    for (const QJsonValue& e : b.ctx.db.rows(QStringLiteral("SELECT name, created_at FROM enterprises")))
        EXPECT_TRUE(stored.match(e["created_at"].toString()).hasMatch()) << e["name"].toString().toStdString() << " "
                                                                         << e["created_at"].toString().toStdString();
}

TEST_F(PlatformConsoleRights, AnAnnouncementEntirelyInThePastIsNotPublishedSilently) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    // The end lies a full day back, more than any offset from UTC, so the announcement is over
    // whichever time zone the dates are read in.
    const QString yesterday = QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString lastWeek = QDateTime::currentDateTime().addDays(-7).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The object is not const because it is sent twice: the second request differs from the first
    // in is_active alone, so the different outcome can come from nothing else.
    QJsonObject past{{"action", "create"}, {"title", "Maintenance passée"}, {"message", "Fini"}, {"type", "info"}, {"target", "all"},
                     {"starts_at", lastWeek}, {"ends_at", yesterday}, {"is_active", true}};
    const qint64 before = count(QStringLiteral("platform_announcements"));
    const ContractReply refused = post(QStringLiteral("platform-announcements"), past, super);
    EXPECT_EQ(refused.status, 422);
    EXPECT_TRUE(refused.json.value("error").toString().contains(QStringLiteral("déjà passée"))) << QJsonDocument(refused.json).toJson().toStdString();
    // The refusal must come before anything is stored, so the number of announcements has not
    // moved.
    EXPECT_EQ(count(QStringLiteral("platform_announcements")), before);
    // Kept switched off, it is a record, not a publication.
    past.insert("is_active", false);
    EXPECT_TRUE(post(QStringLiteral("platform-announcements"), past, super).json.value("success").toBool());
}

TEST_F(PlatformConsoleRights, TheInvoicePdfKeepsTheAccentsAndTheEuro) {
    const QString super = operatorSession(QStringLiteral("operator@corvanta.test"));
    // Any invoice will do. Its enterprise id is read with it, because that is the enterprise to
    // rename before the PDF is made.
    const auto invoice = b.ctx.db.row(QStringLiteral("SELECT id, enterprise_id FROM platform_invoices ORDER BY id LIMIT 1"));
    ASSERT_TRUE(invoice);
    // The name is chosen for its difficult characters: an accented letter, the ligature "Œ", which
    // Latin-1 does not have, and brackets, which delimit text strings in a PDF and have to be
    // escaped inside one.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE enterprises SET name = ? WHERE id = ?"),
                             {QStringLiteral("Primeur du Marché (Œuvre)"), invoice->value("enterprise_id").toInteger()}));
    // The request is built by hand and given straight to the route's handler, since the answer is
    // a PDF and not the JSON that the other tests read from a ContractReply. The operator's
    // session travels in the cookie header.
    ApiRequest r;
    r.method = "GET";
    r.file = QStringLiteral("platform-invoice-pdf");
    r.query = QUrlQuery{{"id", QString::number(invoice->value("id").toInteger())}};
    r.headers.insert("cookie", QByteArray("PHPSESSID=") + super.toLatin1());
    // The handler's answer is turned into its complete bytes here, because the text can be
    // extracted only from the whole document.
    const QByteArray pdf = b.ctx.routes.value(r.file)(b.ctx, r).wholeBody(b.ctx.db);
    // The start of the body is printed on failure: if the route answered with an error and not a
    // PDF, its text shows there.
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(200).toStdString();
    // Read back as a reader does: accents, the ligature and the brackets kept.
    const QString text = pdf_text::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Primeur du Marché (Œuvre)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Marche "))) << "no letter loses its accent";
}

} // namespace
