// What support may write, tried over the backend's whole route table: every
// route × action × role (super administrator, support, and support in a
// shop's account as each of its roles), then every writable field of an
// employee, a role and a company's sign-in policy, with the answer the
// README's list gives. A refused write runs no write statement (but the
// journal's line of the refused attempt) and leaves the store as it was.
#include "contract_backend.h"
#include "routes/platform_support_policy.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Compared whole with the reply's error, so it must match the backend's wording to the letter,
// accents included. If the two drift apart, every expected refusal fails, while the checks that a
// reply is not this refusal pass for nothing.
const QString kReserved = QStringLiteral("Action réservée aux Super Admin");

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A refusal is judged three ways: the reply must be the reserved one, the observer must have
// recorded no write statement, and store() must give the same text before and after. The
// statements catch a write that was undone or changed nothing, and the text catches a change
// however it was made. Sessions are opened for operators, for operators inside a shop's account
// and for the shop's own staff, and the same request is then tried through each.
class SupportWriteList : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(b.ready) << b.failure.toStdString();
        // Every write statement, to tell a refused write that wrote anything.
        b.ctx.db.observeStatements([this](const QString& sql, const QVariantList&) {
            // Anchored at the start, so a SELECT that only mentions one of these words is not
            // counted. Being static, the expression is built once, not for each statement.
            static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"), QRegularExpression::CaseInsensitiveOption);
            if (!write.match(sql).hasMatch()) return;
            // The refused attempt's journal line and a session's idle clock are not the write.
            if (sql.contains(QStringLiteral("INTO platform_journal")) || sql.contains(QStringLiteral("UPDATE sessions SET last_seen_at"))) return;
            // Whitespace is collapsed and the text cut at 120 characters because it is only
            // printed when a check fails.
            writes_ << sql.simplified().left(120);
        });
    }
    qint64 id(const QString& sql, const QVariantList& binds = {}) { return b.ctx.db.scalar(sql, binds).toLongLong(); }
    // Opens the session straight in the session store, without going through a sign-in route. Each
    // call gives a new session, so one operator can hold several at once.
    QString operatorSession(const char* email) {
        const qint64 op = id(QStringLiteral("SELECT id FROM platform_users WHERE email = ?"), {QString::fromLatin1(email)});
        return b.ctx.sessions.startSession(QString::fromLatin1(kPlatformKind), op, 0, QStringLiteral("list"));
    }
    // A support session (an operator's cookie standing for the employee).
    QString supportSessionAs(const char* operatorEmail, const char* employeeEmail) {
        // The session returned is the same one the operator started with; the start action changes
        // whom it stands for. It is opened here and never shared, because a session also used for
        // the console cases would stop being a plain operator's.
        const QString s = operatorSession(operatorEmail);
        const qint64 employee = id(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(employeeEmail)});
        const ContractReply r = b.write("POST", QStringLiteral("platform-impersonation"),
                                        {{"action", "start"}, {"enterprise_id", b.ownEnterprise}, {"employee_id", employee},
                                         {"reason", "Essai de la liste"}},
                                        s);
        // Not fatal, since GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value. The session is returned even if the start failed, so look at this message first
        // when later cases fail too.
        EXPECT_TRUE(r.json.value("success").toBool()) << compact(r.json).toStdString();
        return s;
    }
    // Every row of every table but the console's journal.
    QString store() {
        // The dump heads each table with its name on a line of its own. The journal is cut out
        // because a refused attempt adds a line to it, which would make every before and after
        // differ.
        QString all = b.dump();
        const qsizetype at = all.indexOf(QStringLiteral("\nplatform_journal\n"));
        if (at < 0) return all;
        // The heading searched for is 18 characters with its two newlines, so the search for the
        // next table starts just past it. A line made only of lower-case letters, digits and
        // underscores counts as a heading.
        const qsizetype next = all.indexOf(QRegularExpression(QStringLiteral("\\n[a-z_0-9]+\\n")), at + 18);
        // Without a following heading the journal was the last table and nothing is added.
        // Otherwise the text resumes at the newline before the next heading.
        return all.left(at) + (next < 0 ? QString() : all.mid(next));
    }
    // Status and text are both needed: a 403 for another reason, such as a right the employee
    // lacks, is not the list's refusal.
    bool reserved(const ContractReply& r) { return r.status == 403 && r.json.value("error").toString() == kReserved; }

    ContractBackend b;
    // Filled by the observer for every write through the backend's database, the tests' own
    // included. Each case must clear it just before the call it judges, or it blames the route for
    // statements that set up the case.
    QStringList writes_;
};

// The flag follows the operator, not the kind of session: a super administrator inside a shop's
// account is not bound, while support is bound whichever employee it stands for.
struct ListCaller {
    const char* who;
    QString session;
    bool support; // bound by the list
};

// ---------------------------------------------------------------- the route table

TEST_F(SupportWriteList, EveryRouteAndActionAnswersAsTheListSays) {
    const QList<ListCaller> console{{"super administrator", operatorSession("operator@corvanta.test"), false},
                                {"support", operatorSession("support@corvanta.test"), true}};
    const QList<ListCaller> inShop{{"support as the owner", supportSessionAs("support@corvanta.test", demo::kOwnerEmail), true},
                               {"support as the manager", supportSessionAs("support@corvanta.test", demo::kManagerEmail), true},
                               {"support as the cashier", supportSessionAs("support@corvanta.test", demo::kCashierEmail), true},
                               {"super administrator as the manager", supportSessionAs("operator@corvanta.test", demo::kManagerEmail), false}};
    const QList<ListCaller> tenant{{"owner", b.ownOwner, false}, {"manager", b.sessionOf(QString::fromLatin1(demo::kManagerEmail)), false}};

    // Read from the live table, so a route added later is tried without touching this test.
    // Sorting keeps the order of the cases the same from run to run, which matters because
    // accepted calls may change the store for those after them.
    QStringList routes = b.ctx.routes.keys();
    routes.sort();
    int listed = 0, refusedCount = 0;
    for (const QString& route : routes) {
        // Signing out ends the session every later case runs on; it writes nothing of a tenant's.
        if (route == u"logout") continue;
        // Decides both which callers try the route and which of the two policy functions gives the
        // expected answer.
        const bool onConsole = supportIsConsoleRoute(route);
        // The actions the list knows for the route, and some it does not.
        QStringList actions{QStringLiteral("create"), QStringLiteral("update"), QStringLiteral("delete"), QStringLiteral("matrix_unknown"), QString()};
        // Only rules of this route add an action, and one already in the list is not tried twice.
        // An action added to either list of rules is thus covered here by itself.
        for (const auto* rules : {&supportConsoleWrites(), &supportTenantAccountWrites()})
            for (const SupportWriteRule& r : *rules)
                if (r.route == route && !actions.contains(r.action)) actions << r.action;
        for (const QString& action : actions) {
            for (const QByteArray method : {QByteArray("POST"), QByteArray("DELETE")}) {
                // The DELETE method is itself the action, so it is tried once per route, while
                // POST is tried for every action.
                if (method == "DELETE" && action != u"delete") continue;
                // The id is 0 throughout, because the question is whether the call gets past the
                // list and not whether the write succeeds. That is why an accepted case below only
                // has to avoid the reserved refusal.
                QJsonObject body{{"id", 0}};
                // The empty action sends no action key at all, so a route called without one is
                // tried as well.
                if (!action.isEmpty() && method == "POST") body.insert("action", action);
                const QUrlQuery query = method == "DELETE" ? QUrlQuery{{"id", "0"}} : QUrlQuery{};
                SupportWriteRequest w{route, method == "DELETE" ? QStringLiteral("delete") : action, body};
                // The expected answer comes from the policy's own functions, where a result that
                // tests false means no refusal. This test thus shows that the routes apply the
                // policy; the field tests further down compare it with answers written out by
                // hand.
                const bool consoleListed = onConsole && !supportRefusalOnConsole(b.ctx, w);
                const bool shopListed = !onConsole && !supportRefusalInSession(b.ctx, w, b.ownEnterprise);
                // Counts console combinations only; what is listed for a shop's session does not
                // add to it.
                listed += consoleListed ? 1 : 0;
                auto tryAs = [&](const ListCaller& c, bool expectReserved) {
                    writes_.clear();
                    // Dumping the whole store is only worth it when nothing may change. An
                    // accepted call may write, so it gets no snapshot.
                    const QString before = expectReserved ? store() : QString();
                    const ContractReply r = b.call(method, route, query, c.session, method == "DELETE" ? QByteArray() : compact(body));
                    const std::string what = c.who + std::string(" ") + method.toStdString() + " " + route.toStdString() + " " + action.toStdString();
                    if (expectReserved) {
                        ++refusedCount;
                        EXPECT_TRUE(reserved(r)) << what << ": " << r.status << " " << compact(r.json).toStdString();
                        EXPECT_TRUE(writes_.isEmpty()) << what << " wrote " << writes_.join(u'\n').toStdString();
                        EXPECT_EQ(store(), before) << what;
                    } else {
                        // Any other answer will do, including a validation error or a missing
                        // right.
                        EXPECT_FALSE(reserved(r)) << what << " is not the list's to refuse";
                    }
                };
                if (onConsole) {
                    // A super administrator is never expected to be refused here, and support is
                    // refused exactly when the policy does not list the action.
                    for (const ListCaller& c : console) tryAs(c, c.support && !consoleListed);
                    // A shop's session never writes on the console, nor is it told it is support's list.
                    for (const ListCaller& c : tenant) {
                        writes_.clear();
                        const ContractReply r = b.call(method, route, query, c.session, compact(body));
                        // Getting through means success together with a status under 400; either
                        // one alone is not counted. The platform-impersonation route is left out
                        // of this check.
                        EXPECT_FALSE(r.json.value("success").toBool() && r.status < 400 && route != u"platform-impersonation")
                            << c.who << " " << route.toStdString() << " " << action.toStdString();
                    }
                } else {
                    for (const ListCaller& c : inShop) tryAs(c, c.support && !shopListed);
                    // The shop's own staff may be refused for other reasons, but never with the
                    // reserved text, whether or not the action is listed for support.
                    for (const ListCaller& c : tenant) tryAs(c, false);
                }
            }
        }
    }
    // These two floors keep the test from passing on nothing: with an empty route table or an
    // empty list the loops above would check little and still succeed.
    EXPECT_GT(listed, 40) << "the list holds support's day's work";
    EXPECT_GT(refusedCount, 100);
}

// ---------------------------------------------------------------- fields of an employee

struct ListFieldCase {
    const char* field;
    // A JSON value, so one table can hold strings, numbers, booleans and arrays.
    QJsonValue value;
    // One expectation for both of support's roads, the console and the session as the owner.
    bool supportMay;
};

TEST_F(SupportWriteList, EveryFieldOfAnEmployeeAnswersAsTheListSays) {
    const qint64 owner = id(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kOwnerEmail)});
    const qint64 cashier = id(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kCashierEmail)});
    const qint64 ownerRole = id(QStringLiteral("SELECT role_id FROM employees WHERE id = ?"), {owner});
    const qint64 managerRole = id(QStringLiteral("SELECT id FROM roles WHERE enterprise_id = ? AND slug = 'manager'"), {b.ownEnterprise});
    const qint64 cashierRole = id(QStringLiteral("SELECT id FROM roles WHERE enterprise_id = ? AND slug = 'cashier'"), {b.ownEnterprise});
    // The shop with the highest id, used below both as default shop and as the only assigned one.
    const qint64 shop = id(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? ORDER BY id DESC LIMIT 1"), {b.ownEnterprise});
    // The values each field is set to, and whether support may, on the cashier (within the managers' rights).
    const QList<ListFieldCase> onCashier{
        {"first_name", "Inès-Marie", true},       {"last_name", "Moreau-Blanc", true},   {"phone", "+33 6 00 00 00 01", true},
        {"salary", 1800, true},                   {"commission_rate", 3, true},          {"hire_date", "2025-03-01", true},
        {"default_shop_id", shop, true},          {"can_sell", false, true},             {"can_manage_stock", true, true},
        {"assigned_shops", QJsonArray{shop}, true}, {"is_active", false, true},          {"role_id", managerRole, true},
        {"role_id", ownerRole, false},            {"email", "repris@exemple.test", false}, {"regenerate_password", 1, false},
        {"pin_code", "4321", false}};
    // On the owner (more rights than the managers'): the profile only.
    const QList<ListFieldCase> onOwner{{"first_name", "Camille-Anne", true}, {"phone", "+33 6 00 00 00 02", true},
                                   {"email", "repris@exemple.test", false}, {"role_id", cashierRole, false},
                                   {"is_active", false, false},          {"regenerate_password", 1, false}};

    const QString super = operatorSession("operator@corvanta.test");
    const QString support = operatorSession("support@corvanta.test");
    const QString supportAsOwner = supportSessionAs("support@corvanta.test", demo::kOwnerEmail);
    const QString superAsOwner = supportSessionAs("operator@corvanta.test", demo::kOwnerEmail);
    // One way to reach the same employee: a route, and the session that calls it. The flag says
    // whether the list binds that caller.
    struct Road {
        const char* what;
        QString route;
        QString session;
        bool support;
    };
    const QList<Road> roads{{"console, super administrator", "platform-enterprise-employees", super, false},
                            {"console, support", "platform-enterprise-employees", support, true},
                            {"shop, support as the owner", "employees-crud", supportAsOwner, true},
                            {"shop, super administrator as the owner", "employees-crud", superAsOwner, false},
                            {"shop, the owner", "employees-crud", b.ownOwner, false}};
    // The answer can depend on the value and on the target, not just the field: on the cashier,
    // role_id may become the manager's role but not the owner's, and is_active may be switched off
    // for the cashier but not for the owner. With 16 and 6 cases over 5 roads, the body runs 110
    // times.
    for (const auto& [employee, cases] : {std::pair{cashier, onCashier}, std::pair{owner, onOwner}}) {
        for (const ListFieldCase& c : cases) {
            for (const Road& road : roads) {
                // The employee as stored, as the forms send it back, with one field changed.
                const auto row = *b.ctx.db.row(QStringLiteral("SELECT first_name, last_name, email, phone, role_id, is_active FROM employees WHERE id = ?"),
                                               {employee});
                // The e-mail and the role go along unchanged in every case. Support changing the
                // owner's phone therefore still sends both fields it may not change, and must
                // succeed: a refusal has to look at what differs from the stored row, not at which
                // keys are present.
                QJsonObject body{{"action", "update"}, {"id", employee}, {"enterprise_id", b.ownEnterprise}, {"first_name", row["first_name"]},
                                 {"last_name", row["last_name"]}, {"email", row["email"]}, {"phone", row["phone"]},
                                 {"role_id", row["role_id"]}, {"is_active", row["is_active"].toInteger() == 1}};
                // Insert replaces a key already in the body, so a stored value gives way to the
                // new one; a key such as salary is added.
                body.insert(QLatin1String(c.field), c.value);
                writes_.clear();
                // Taken anew for each road. The update at the end of the loop puts back six
                // columns only, so a field such as salary keeps the value an earlier road gave it,
                // and an older snapshot would no longer match.
                const QString before = store();
                const ContractReply r = b.write("POST", road.route, body, road.session);
                const std::string what = std::string(road.what) + ": " + c.field + " of employee " + std::to_string(employee);
                if (road.support && !c.supportMay) {
                    EXPECT_TRUE(reserved(r)) << what << ": " << r.status << " " << compact(r.json).toStdString();
                    EXPECT_TRUE(writes_.isEmpty()) << what;
                    EXPECT_EQ(store(), before) << what;
                } else {
                    EXPECT_FALSE(reserved(r)) << what;
                    // Full success is required on both console roads and for support in the shop.
                    // The owner and the super administrator standing for the owner only have to
                    // avoid the reserved refusal.
                    if (road.support || road.route == u"platform-enterprise-employees")
                        EXPECT_TRUE(r.json.value("success").toBool()) << what << ": " << compact(r.json).toStdString();
                }
                // Whoever made it, no password reaches the operator's or the shop's screen from the console.
                if (road.route == u"platform-enterprise-employees") EXPECT_FALSE(r.data().contains("temp_password")) << what;
                // Put back as it was for the next road.
                b.ctx.db.run(QStringLiteral("UPDATE employees SET first_name = ?, last_name = ?, email = ?, phone = ?, role_id = ?, is_active = ? "
                                            "WHERE id = ?"),
                             {row["first_name"].toVariant(), row["last_name"].toVariant(), row["email"].toVariant(), row["phone"].toVariant(),
                              row["role_id"].toVariant(), row["is_active"].toVariant(), employee});
            }
        }
    }
}

// ---------------------------------------------------------------- rights of a role, a company's policy

TEST_F(SupportWriteList, ARoleGetsNoRightTheManagersLackFromSupport) {
    // The managers of this shop do not manage employees nor read the accounts.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE roles SET permissions = json_remove(permissions, '$.\"employees.manage\"', '$.\"accounting.view\"') "
                                            "WHERE enterprise_id = ? AND slug = 'manager'"),
                             {b.ownEnterprise}));
    const QString supportAsOwner = supportSessionAs("support@corvanta.test", demo::kOwnerEmail);
    // Asked for after the managers' role was cut down, so the rights read below are the reduced
    // ones.
    const ContractReply roles = b.call("GET", QStringLiteral("roles"), {}, b.ownOwner);
    ASSERT_TRUE(roles.json.value("success").toBool());
    // The keys of the labels serve as the full list of rights to try, so a new right is covered as
    // soon as it has a label.
    QJsonObject managers, labels = roles.data().value("permission_labels").toObject();
    qint64 cashierRole = 0;
    for (const QJsonValue& r : roles.data().value("roles").toArray()) {
        if (r["slug"].toString() == u"manager") managers = r["permissions"].toObject();
        if (r["slug"].toString() == u"cashier") cashierRole = r["id"].toInteger();
    }
    ASSERT_GT(cashierRole, 0);
    int refused = 0;
    for (auto it = labels.begin(); it != labels.end(); ++it) {
        // A right missing from the managers' object reads as false, so it counts as not held.
        const bool managersHold = managers.value(it.key()).toBool();
        // Kept as stored text, to be put back unchanged at the end of the turn.
        const QString stored = b.ctx.db.scalar(QStringLiteral("SELECT permissions FROM roles WHERE id = ?"), {cashierRole}).toString();
        writes_.clear();
        const QString before = store();
        // One right at a time, so a refusal can only be about that right.
        const ContractReply r = b.write("POST", QStringLiteral("roles"),
                                        {{"role_id", cashierRole}, {"permissions", QJsonObject{{it.key(), true}}}}, supportAsOwner);
        if (managersHold) {
            EXPECT_TRUE(r.json.value("success").toBool()) << it.key().toStdString() << " " << compact(r.json).toStdString();
        } else {
            ++refused;
            EXPECT_TRUE(reserved(r)) << it.key().toStdString();
            EXPECT_TRUE(writes_.isEmpty()) << it.key().toStdString();
            EXPECT_EQ(store(), before) << it.key().toStdString();
            // The owner grants it.
            EXPECT_TRUE(b.write("POST", QStringLiteral("roles"), {{"role_id", cashierRole}, {"permissions", QJsonObject{{it.key(), true}}}}, b.ownOwner)
                            .json.value("success").toBool());
        }
        // Puts the cashier's role back, so every right is tried on the same starting role and none
        // builds on a grant made before it.
        b.ctx.db.run(QStringLiteral("UPDATE roles SET permissions = ? WHERE id = ?"), {stored, cashierRole});
    }
    // The two are those removed at the top. The exact count also shows that the managers hold
    // every other labelled right; a new right they lack by default would make it 3.
    EXPECT_EQ(refused, 2) << "the rights the managers lack";
}

TEST_F(SupportWriteList, NoOperatorButASuperAdministratorChangesACompanysSignInPolicy) {
    const QString super = operatorSession("operator@corvanta.test");
    const QString support = operatorSession("support@corvanta.test");
    const QString supportAsOwner = supportSessionAs("support@corvanta.test", demo::kOwnerEmail);
    for (const char* key : {"login_otp_required", "email_change_otp_required", "password_change_otp_required", "login_alert_email",
                            "mfa_available", "mfa_required"}) {
        // One key per policy, so every setting has to be refused by itself.
        const QJsonObject policy{{QLatin1String(key), false}};
        writes_.clear();
        // One snapshot covers both of support's roads: neither the console nor the shop's own
        // settings route may have written when it is compared.
        const QString before = store();
        EXPECT_TRUE(reserved(b.write("POST", QStringLiteral("platform-enterprises"),
                                     {{"action", "update_security"}, {"id", b.ownEnterprise}, {"security_policy", policy}}, support)))
            << key;
        EXPECT_TRUE(reserved(b.write("POST", QStringLiteral("parametres-entreprise"), {{"security_policy", policy}}, supportAsOwner))) << key;
        EXPECT_TRUE(writes_.isEmpty()) << key;
        EXPECT_EQ(store(), before) << key;
        // The same body from a super administrator goes through, so the refusals above come from
        // who asked and not from the request. It runs after the comparison, since it may change
        // the store.
        EXPECT_TRUE(b.write("POST", QStringLiteral("platform-enterprises"),
                            {{"action", "update_security"}, {"id", b.ownEnterprise}, {"security_policy", policy}}, super)
                        .json.value("success").toBool())
            << key;
    }
}

// ---------------------------------------------------------------- the three roads to an owner's account

TEST_F(SupportWriteList, SupportTakesNoOwnersAccountOver) {
    const QString support = operatorSession("support@corvanta.test");
    const qint64 ownerRole = id(QStringLiteral("SELECT id FROM roles WHERE enterprise_id = ? AND slug = 'owner'"), {b.ownEnterprise});
    const qint64 owner = id(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kOwnerEmail)});
    const qint64 cashier = id(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kCashierEmail)});
    // The fixture's checks leave the journal out on purpose of comparison, so its lines are
    // counted here: failed attempts by support's address whose summary is this company's name.
    const auto refusedLines = [this] {
        return id(QStringLiteral("SELECT COUNT(*) FROM platform_journal WHERE is_failed = 1 AND actor_email = 'support@corvanta.test' "
                                 "AND action LIKE 'refused_%' AND summary = (SELECT name FROM enterprises WHERE id = ?)"),
                  {b.ownEnterprise});
    };
    // A starting count, so that only lines added by this test are measured.
    const qint64 journal = refusedLines();
    // 1. A new employee with the owner's role.
    const QJsonObject newOwner{{"action", "create"}, {"enterprise_id", b.ownEnterprise}, {"first_name", "Nouveau"}, {"last_name", "Patron"},
                               {"email", "nouveau.patron@exemple.test"}, {"role_id", ownerRole}, {"notify_email", true}};
    EXPECT_TRUE(reserved(b.write("POST", QStringLiteral("platform-enterprise-employees"), newOwner, support)));
    // The table is read as well as the reply, and before the super administrator sends the same
    // body: afterwards the row would exist.
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM employees WHERE email = 'nouveau.patron@exemple.test'")), 0);
    // Made by a super administrator, its password goes to the new owner by e-mail, not to the screen.
    const ContractReply made = b.write("POST", QStringLiteral("platform-enterprise-employees"), newOwner, operatorSession("operator@corvanta.test"));
    ASSERT_TRUE(made.json.value("success").toBool()) << compact(made.json).toStdString();
    EXPECT_FALSE(made.data().contains("temp_password"));
    EXPECT_TRUE(made.data().value("email_sent").toBool());
    EXPECT_TRUE(made.json.value("message").toString().contains(QStringLiteral("envoyé par email"))) << compact(made.json).toStdString();
    // 2. The owner's sign-in e-mail, and the company's e-mailed sign-in code.
    const QJsonObject retarget{{"action", "update"}, {"enterprise_id", b.ownEnterprise}, {"id", owner}, {"first_name", "Camille"},
                               {"last_name", "Martin"}, {"email", "support.repris@exemple.test"}};
    EXPECT_TRUE(reserved(b.write("POST", QStringLiteral("platform-enterprise-employees"), retarget, support)));
    // The stored address must still be the owner's, whatever the reply said.
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT email FROM employees WHERE id = ?"), {owner}).toString(), QString::fromLatin1(demo::kOwnerEmail));
    // Switching off the e-mailed code is refused separately, so this second point adds two lines
    // to the journal count.
    EXPECT_TRUE(reserved(b.write("POST", QStringLiteral("platform-enterprises"),
                                 {{"action", "update_security"}, {"id", b.ownEnterprise}, {"security_policy", QJsonObject{{"login_otp_required", false}}}},
                                 support)));
    // 3. In a support session as the manager, another employee's password regenerated.
    const QString asManager = supportSessionAs("support@corvanta.test", demo::kManagerEmail);
    // Read before the attempt, so a password changed despite the refusal would show as a different
    // hash at the end.
    const QString hash = b.ctx.db.scalar(QStringLiteral("SELECT password_hash FROM employees WHERE id = ?"), {cashier}).toString();
    // The e-mail sent is the cashier's own, so it is not an attempt to change the address; the
    // request for a new password is what must be refused.
    const ContractReply regenerated = b.write("POST", QStringLiteral("employees-crud"),
                                              {{"action", "update"}, {"id", cashier}, {"first_name", "Inès"}, {"last_name", "Moreau"},
                                               {"email", demo::kCashierEmail}, {"regenerate_password", true}},
                                              asManager);
    EXPECT_TRUE(reserved(regenerated)) << compact(regenerated.json).toStdString();
    EXPECT_FALSE(regenerated.data().contains("temp_password"));
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT password_hash FROM employees WHERE id = ?"), {cashier}).toString(), hash);
    // Every refused attempt is on the console's record, naming its operator.
    EXPECT_EQ(refusedLines() - journal, 4);
}

} // namespace
