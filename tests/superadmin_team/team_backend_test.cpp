// The test backend's operator-team, support-session and journal endpoints.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// One backend process and one client serve every test here, so what a test writes is still there
// for the next. That is why the tests search by their own email, reason or subject, and why only
// one of them changes a seeded account's password.
class TeamBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = std::make_unique<BackendProcess>();
        // A fatal assertion returns at once, so no client is built on the port of a process that
        // did not start.
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
    }
    static void TearDownTestSuite() {
        // Reverse order of the setup: the client goes while the process it talks to still exists.
        client.reset();
        backend.reset();
    }
    // The cookie is handed to each request explicitly, which lets a test switch between several
    // accounts over the single shared client.
    static QString signIn(const QString& email, const QString& password) {
        return client->login(email, password).sessionCookie();
    }
    // Asks for one page of a list and returns the id of the first row whose field equals the value
    // exactly, or 0 when none does. A caller's own query replaces the default, page size included.
    // Fields are compared as strings, so a numeric field reads as empty and cannot match.
    static qint64 idOf(const QString& file, const QString& key, const QString& value, const QString& cookie,
                       const QUrlQuery& query = {{"per_page", "100"}}) {
        for (const QJsonValue v : client->get(file, query, cookie).data()["items"].toArray())
            if (v.toObject()[key].toString() == value) return v.toObject()["id"].toInteger();
        return 0;
    }
    // The enterprise ids are read from the filter choices that the impersonation list sends along,
    // since they are not fixed in the tests. 0 means the name is not among them, which callers
    // assert against.
    static qint64 demoEnterprise(const QString& cookie) {
        for (const QJsonValue v : client->get("platform-impersonation", {}, cookie).data()["filters"].toObject()["enterprises"].toArray())
            if (v.toObject()["name"].toString() == u"Maison Corvanta Démo") return v.toObject()["id"].toInteger();
        return 0;
    }
    // Looks the email up among one enterprise's employees. The optional row receives the whole
    // record for further checks and stays untouched when the result is 0.
    static qint64 employeeOf(qint64 enterprise, const QString& email, const QString& cookie, QJsonObject* row = nullptr) {
        const auto r = client->get("platform-impersonation", QUrlQuery{{"enterprise_id", QString::number(enterprise)}, {"employees_only", "1"}}, cookie);
        for (const QJsonValue v : r.data()["employees"].toArray())
            if (v.toObject()["email"].toString() == email) {
                if (row) *row = v.toObject();
                return v.toObject()["id"].toInteger();
            }
        return 0;
    }
    // Static because googletest builds a new fixture object for each test, while the process and
    // the client must last for the whole suite.
    static inline std::unique_ptr<BackendProcess> backend;
    static inline std::unique_ptr<BackendClient> client;
};

TEST_F(TeamBackend, EveryTeamEndpointRefusesStrangersAndTenants) {
    const QString tenant = signIn(kManager, kPassword);
    for (const char* file : {"platform-users", "platform-impersonation", "platform-support", "platform-profile",
                             "platform-activity-journal", "platform-storage"}) {
        // 401 says nobody is signed in, 403 says the account is known but of the wrong kind. The
        // two must not be mixed up.
        EXPECT_EQ(client->get(file).status, 401) << file;
        EXPECT_EQ(client->get(file, {}, tenant).status, 403) << file;
        // The same body goes to all six endpoints, whatever actions each of them knows. Expecting
        // 403 throughout means the tenant is turned away on the account, not on the content of the
        // request.
        EXPECT_EQ(client->post(file, {{"action", "delete"}, {"id", 1}}, tenant).status, 403) << file;
    }
}

TEST_F(TeamBackend, TeamWritesNeedASuperAdminAndNeverTouchTheOwnRecord) {
    const QString op = signIn(kOperator, kOperatorPassword);
    const QString support = signIn(QStringLiteral("support@corvanta.test"), kOperatorPassword);
    const QString tenant = signIn(kManager, kPassword);
    ASSERT_FALSE(op.isEmpty());
    ASSERT_FALSE(support.isEmpty());
    EXPECT_EQ(client->get("platform-users").status, 401);
    EXPECT_EQ(client->get("platform-users", {}, tenant).status, 403);
    // A support operator may read the team list; the 403 answers further down concern writes only.
    const auto list = client->get("platform-users", {}, support);
    ASSERT_TRUE(list.success());
    EXPECT_EQ(list.data()["current_role"].toString(), "support");
    // A lower bound, not an exact count: the journal test adds another support member to the same
    // backend and may have run before.
    EXPECT_GE(list.data()["stats"].toObject()["support_count"].toInt(), 3);
    // The blanks around the email and its capitals are deliberate, see the lookup after the
    // creation.
    const QJsonObject create{{"action", "create"}, {"name", "Nora Test"}, {"email", " Nora.Test@Corvanta.test "},
                             {"role", "support"}, {"is_active", true}, {"password", "motdepasse"}};
    EXPECT_EQ(client->post("platform-users", create, support).status, 403);
    const auto created = client->post("platform-users", create, op);
    ASSERT_TRUE(created.success()) << created.error().toStdString();
    // The lookup compares exactly, so finding the address in lower case and without blanks shows
    // that it was normalised before being stored. The login that follows uses the same form.
    const qint64 nora = idOf("platform-users", "email", "nora.test@corvanta.test", op);
    ASSERT_GT(nora, 0);
    EXPECT_TRUE(client->login(QStringLiteral("nora.test@corvanta.test"), QStringLiteral("motdepasse")).success());
    // Done while the new member exists, so a refusal can only come from the role and not from an
    // unknown id.
    for (const char* action : {"toggle_active", "delete"})
        EXPECT_EQ(client->post("platform-users", {{"action", action}, {"id", nora}}, support).status, 403) << action;
    // The own record: no toggle, reset or delete, and the role stays super_admin.
    const qint64 self = idOf("platform-users", "email", QString(kOperator), op);
    // One body serves all three actions. It carries a ten-character password so that the reset is
    // not refused for lacking one.
    for (const char* action : {"toggle_active", "reset_password", "delete"})
        EXPECT_EQ(client->post("platform-users", {{"action", action}, {"id", self}, {"password", "longenough"}}, op).status, 403) << action;
    // The only real change asked for is the role, from super_admin to support. Were it accepted,
    // the writes below would fail for lack of rights.
    EXPECT_EQ(client->post("platform-users", {{"action", "update"}, {"id", self}, {"name", "Op"}, {"email", kOperator},
                                              {"role", "support"}, {"is_active", true}}, op).status, 403);
    // The member was created active, so a single toggle has to read back as false.
    EXPECT_TRUE(client->post("platform-users", {{"action", "toggle_active"}, {"id", nora}}, op).success());
    EXPECT_FALSE(client->get("platform-users", QUrlQuery{{"id", QString::number(nora)}}, op).data()["user"].toObject()["is_active"].toBool());
    EXPECT_TRUE(client->post("platform-users", {{"action", "delete"}, {"id", nora}}, op).success());
    // The deletion also takes the test's own row out of the shared list.
    EXPECT_EQ(client->get("platform-users", QUrlQuery{{"id", QString::number(nora)}}, op).status, 404);
}

// The same operator cookie is used before, during and after the session. What changes is whom the
// backend takes it for: platform user, then employee, then platform user again.
TEST_F(TeamBackend, StartIsCheckedThenTheSessionActsAsTheEmployeeUntilItEnds) {
    const QString tenant = signIn(kManager, kPassword);
    const QString op = signIn(QStringLiteral("support@corvanta.test"), kOperatorPassword);
    const qint64 enterprise = demoEnterprise(op);
    ASSERT_GT(enterprise, 0);
    QJsonObject cashierRow;
    const qint64 cashier = employeeOf(enterprise, kCashier, op, &cashierRow);
    ASSERT_GT(cashier, 0);
    // The employee rows carry this flag as a number. toInt() on a JSON boolean would give 0, hence
    // no toBool() here.
    EXPECT_EQ(cashierRow["is_active"].toInt(), 1);
    const QJsonObject start{{"action", "start"}, {"enterprise_id", enterprise}, {"employee_id", cashier},
                            {"reason", "Ticket 42 vérification caisse"}};
    EXPECT_EQ(client->post("platform-impersonation", start, tenant).status, 403);
    QJsonObject shortReason = start;
    // Seven characters as sent, but four without the blanks: padding must not make up for a reason
    // that is too short.
    shortReason["reason"] = "  abcd ";
    EXPECT_FALSE(client->post("platform-impersonation", shortReason, op).success());
    // Another tenant's employee is not this enterprise's.
    QJsonObject foreign = start;
    // Only the employee is swapped. The enterprise stays the demo one, so the two ids no longer
    // belong together.
    foreign["employee_id"] = employeeOf(idOf("platform-enterprises", "name", "Atelier Second", op), kSecondOwner, op);
    EXPECT_FALSE(client->post("platform-impersonation", foreign, op).success());

    const auto started = client->post("platform-impersonation", start, op);
    ASSERT_TRUE(started.success()) << started.error().toStdString();
    // The start and auth-me answers are read from the top level of the JSON, while the lists are
    // read through data().
    EXPECT_EQ(started.json["enterprise_name"].toString(), "Maison Corvanta Démo");
    const auto me = client->get("auth-me", {}, op);
    EXPECT_EQ(me.json["user_type"].toString(), "employee") << me.body.toStdString();
    EXPECT_TRUE(me.json["is_impersonating"].toBool());
    EXPECT_EQ(me.json["impersonator_name"].toString(), "Support Corvanta");
    // During the session the cookie has the employee's rights only: the team list is closed to it,
    // and so is starting a second session from within the first.
    EXPECT_EQ(client->get("platform-users", {}, op).status, 403);
    EXPECT_EQ(client->post("platform-impersonation", start, op).status, 403);

    // No id is sent: the session to end is the one the cookie is in. Ending somebody else's takes
    // force_end with an id.
    EXPECT_TRUE(client->post("platform-impersonation", {{"action", "end"}}, op).success());
    const auto back = client->get("auth-me", {}, op);
    EXPECT_EQ(back.json["user_type"].toString(), "platform_user") << back.body.toStdString();
    EXPECT_FALSE(back.json["is_impersonating"].toBool());
    // Three refused starts above used this same reason: the tenant's, the one with the foreign
    // employee and the nested one. Exactly one row therefore also shows that refusals leave no
    // session behind.
    const auto sessions = client->get("platform-impersonation", QUrlQuery{{"q", "Ticket 42"}}, op).data()["items"].toArray();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0]["status_key"].toString(), "ended");
    EXPECT_FALSE(sessions[0]["duration_label"].toString().isEmpty());
    EXPECT_FALSE(sessions[0]["ip_address"].toString().isEmpty());
    const auto journal = client->get("platform-activity-journal", QUrlQuery{{"q", "Maison Corvanta"}, {"per_page", "50"}}, op);
    // Other entries about this enterprise may stand in the journal, so the actions are gathered
    // and searched rather than compared by position.
    QStringList actions;
    for (const QJsonValue v : journal.data()["items"].toArray()) actions << v.toObject()["action"].toString();
    EXPECT_TRUE(actions.contains("impersonation_started")) << actions.join(",").toStdString();
    EXPECT_TRUE(actions.contains("impersonation_ended")) << actions.join(",").toStdString();
}

TEST_F(TeamBackend, InactiveEmployeesCannotBeImpersonatedAndAnotherOperatorForceEnds) {
    const QString op = signIn(kOperator, kOperatorPassword);
    const QString support = signIn(QStringLiteral("support@corvanta.test"), kOperatorPassword);
    const qint64 enterprise = demoEnterprise(op);
    const qint64 manager = employeeOf(enterprise, kManager, op);
    ASSERT_GT(manager, 0);
    QJsonObject former;
    // Former employees are still listed, flagged 0, so the refusal has to come from the start
    // itself and not from a missing row.
    const qint64 inactive = employeeOf(enterprise, QStringLiteral("hugo.ancien@demo.corvanta.test"), op, &former);
    ASSERT_GT(inactive, 0);
    EXPECT_EQ(former["is_active"].toInt(), 0);
    // Enterprise and reason are those of the accepted start below; only the employee differs.
    EXPECT_FALSE(client->post("platform-impersonation", {{"action", "start"}, {"enterprise_id", enterprise}, {"employee_id", inactive},
                                                         {"reason", "Contrôle des droits"}}, support).success());
    const QJsonObject start{{"action", "start"}, {"enterprise_id", enterprise}, {"employee_id", manager}, {"reason", "Contrôle des droits"}};
    ASSERT_TRUE(client->post("platform-impersonation", start, support).success());
    // The active flag keeps ended sessions out, so the id found is that of the session still
    // running.
    const qint64 id = idOf("platform-impersonation", "reason", "Contrôle des droits", op, QUrlQuery{{"flag", "active"}});
    ASSERT_GT(id, 0);
    // Sent with the other operator's cookie, not the one that started the session.
    const auto ended = client->post("platform-impersonation", {{"action", "force_end"}, {"id", id}}, op);
    EXPECT_TRUE(ended.success()) << ended.error().toStdString();
    // The support cookie is a platform user again without having made any call of its own.
    EXPECT_EQ(client->get("auth-me", {}, support).json["user_type"].toString(), "platform_user");
    // Ending is not repeatable: a session already closed is answered with a failure.
    EXPECT_FALSE(client->post("platform-impersonation", {{"action", "force_end"}, {"id", id}}, op).success());
}

// Uses an account no other test signs in with, because its password stays changed for the rest of
// the suite.
TEST_F(TeamBackend, PasswordChangeChecksTheCurrentOneAndTheJournalKeepsNoSecret) {
    const QString op = signIn(QStringLiteral("damien.lefort@corvanta.test"), kOperatorPassword);
    ASSERT_FALSE(op.isEmpty());
    const auto me = client->get("platform-profile", {}, op);
    ASSERT_TRUE(me.success());
    EXPECT_EQ(me.data()["user"].toObject()["email"].toString(), "damien.lefort@corvanta.test");
    const QString secret = QStringLiteral("Nouveau-Secret-42");
    // New and confirmed password always agree, so the current password is the only thing that can
    // decide the outcome.
    auto change = [&](const QString& current) {
        return client->post("platform-profile", {{"action", "change_password"}, {"current_password", current},
                                                 {"new_password", secret}, {"confirm_password", secret}}, op);
    };
    // The wrong password goes first: once the change succeeds, kOperatorPassword is no longer the
    // current one.
    EXPECT_FALSE(change(QStringLiteral("pas le bon")).success());
    EXPECT_TRUE(change(kOperatorPassword).success());
    EXPECT_TRUE(client->login(QStringLiteral("damien.lefort@corvanta.test"), secret).success());
    // A team member's reset and creation leave no password in the journal either.
    const QString admin = signIn(kOperator, kOperatorPassword);
    // The new member gets the same secret, so one search covers both the password change and the
    // creation.
    ASSERT_TRUE(client->post("platform-users", {{"action", "create"}, {"name", "Léa Secret"}, {"email", "lea.secret@corvanta.test"},
                                                {"role", "support"}, {"is_active", true}, {"password", secret}}, admin).success());
    const auto journal = client->get("platform-activity-journal", QUrlQuery{{"per_page", "100"}}, admin);
    ASSERT_TRUE(journal.success());
    for (const QJsonValue v : journal.data()["items"].toArray()) {
        // Each entry is opened on its own because the detail may hold more than its list row. It
        // is asked for by id and src together, both taken from that row.
        const auto detail = client->get("platform-activity-journal", QUrlQuery{{"id", QString::number(v.toObject()["id"].toInteger())},
                                                                               {"src", v.toObject()["src"].toString()}}, admin);
        // Searches the raw body, so a leak in any field counts. The secret is plain ASCII without
        // characters JSON has to escape and would appear there as it is.
        EXPECT_FALSE(detail.body.contains(secret.toUtf8())) << detail.body.toStdString();
    }
}

} // namespace

// A ticket a shop opens is the one the operators answer: one set of rows for
// both sides, the reply shown to the shop as the staff's, the status shared.
TEST_F(TeamBackend, OperatorsAnswerTheTicketsTheShopsOpen) {
    const QString shop = signIn(kManager, kPassword);
    const QString op = signIn(kOperator, kOperatorPassword);
    const auto created = client->post("support-crud", {{"action", "create"}, {"subject", "Tiroir-caisse bloqué"},
                                                       {"message", "Il ne s'ouvre plus."}, {"priority", "urgent"}}, shop);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    const qint64 id = created.data()["id"].toInteger();

    const auto list = client->get("platform-support", QUrlQuery{{"q", "Tiroir-caisse"}}, op);
    // The subject is used nowhere else in the suite, so the search must give this one ticket.
    ASSERT_EQ(list.data()["items"].toArray().size(), 1) << list.body.toStdString();
    const QJsonObject row = list.data()["items"][0].toObject();
    EXPECT_EQ(row["id"].toInteger(), id);
    EXPECT_EQ(row["enterprise_name"].toString(), "Maison Corvanta Démo");
    EXPECT_EQ(row["employee_email"].toString(), kManager);
    EXPECT_FALSE(row["employee_name"].toString().isEmpty());
    EXPECT_TRUE(row["ticket_number"].toString().startsWith("TCK-"));
    EXPECT_EQ(row["status_label"].toString(), "Ouvert");
    EXPECT_EQ(row["priority_label"].toString(), "Urgente");
    // The tiles and the status filter count the same rows.
    const QJsonObject stats = list.data()["stats"].toObject();
    // Reads the total from the pagination and not the number of rows received, so the count holds
    // beyond one page of 100.
    const auto shown = [&](const char* status) {
        return client->get("platform-support", QUrlQuery{{"status", status}, {"per_page", "100"}}, op).data()["pagination"].toObject()["total"].toInt();
    };
    EXPECT_EQ(stats["open"].toInt(), shown("open"));
    EXPECT_EQ(stats["resolved"].toInt(), shown("resolved"));
    // An inequality, so tickets in a status other than these three do not break it.
    EXPECT_GE(stats["total"].toInt(), stats["open"].toInt() + stats["in_progress"].toInt() + stats["resolved"].toInt());
    EXPECT_GE(stats["open"].toInt(), 1);

    const auto detail = client->get("platform-support", QUrlQuery{{"id", QString::number(id)}}, op);
    // The text given at creation becomes the first message of the conversation; it has no separate
    // field to look in.
    ASSERT_EQ(detail.data()["messages"].toArray().size(), 1);
    EXPECT_FALSE(detail.data()["messages"][0]["is_platform"].toBool());
    EXPECT_EQ(detail.data()["messages"][0]["message"].toString(), "Il ne s'ouvre plus.");

    // A blank text and an unknown status give 422, an unknown ticket 404. The message count
    // checked from the shop's side below shows that the blank one was not stored.
    EXPECT_EQ(client->post("platform-support", {{"action", "message"}, {"id", id}, {"message", " "}}, op).status, 422);
    EXPECT_EQ(client->post("platform-support", {{"action", "status"}, {"id", id}, {"status", "gone"}}, op).status, 422);
    EXPECT_EQ(client->post("platform-support", {{"action", "message"}, {"id", 999999}, {"message", "x"}}, op).status, 404);
    ASSERT_TRUE(client->post("platform-support", {{"action", "message"}, {"id", id}, {"message", "Nous envoyons un technicien."}}, op).success());
    ASSERT_TRUE(client->post("platform-support", {{"action", "status"}, {"id", id}, {"status", "resolved"}}, op).success());
    // A tenant cannot answer as the staff.
    EXPECT_EQ(client->post("platform-support", {{"action", "message"}, {"id", id}, {"message", "x"}}, shop).status, 403);

    // The shop reads through its own endpoint with the id the operators used, which is what proves
    // the rows are shared.
    const auto mine = client->get("support", QUrlQuery{{"id", QString::number(id)}}, shop);
    ASSERT_TRUE(mine.success()) << mine.body.toStdString();
    EXPECT_EQ(mine.json["ticket"]["status"].toString(), "resolved");
    const QJsonArray messages = mine.json["messages"].toArray();
    // The opening message and one reply: neither the blank text nor the shop's refused attempt has
    // left a row.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].toObject()["sender_type"].toString(), "support");
    EXPECT_EQ(messages[1].toObject()["message"].toString(), "Nous envoyons un technicien.");
    EXPECT_EQ(messages[1].toObject()["sender_label"].toString(), "Support Corvanta");
    // The operator's view carries the same conversation.
    const auto after = client->get("platform-support", QUrlQuery{{"id", QString::number(id)}}, op);
    EXPECT_EQ(after.data()["ticket"].toObject()["status"].toString(), "resolved");
    EXPECT_TRUE(after.data()["messages"][1]["is_platform"].toBool());
}
