// Who may call what, as one table: every route of the backend × method ×
// caller (no session, operator, support operator, an employee without
// rights), then
// the hand-written routes that check ownership or a role, × owner, manager,
// cashier and another enterprise's owner, with the enterprise's own ids and
// another's. Removing any of those checks changes a cell of the table.
// (The declared resources' rights and ownership are walked per column by the
// resource contract as well.)
#include "contract_backend.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Routes any visitor may call: signing in and up, the reset of a forgotten
// password, the session's own state, the customer portal's sign-in, the API
// key's ping (checked by key), the sign-up's referentials.
const QSet<QString> kPublicRoutes{
    "login", "logout", "session-restore", "auth-me", "check-email", "check-unique", "inscription", "forgot-password",
    "reset-password", "otp-verify", "portal-auth", "api-ping", "countries", "currencies",
};
// Routes of a customer's portal session: no employee or operator session opens them.
const QSet<QString> kPortalRoutes{"portal-orders"};

// Tenant routes open to every signed-in employee whatever the role: their own
// profile, codes, account, notifications, time and leave, the search (which
// filters by right itself), the settings the till reads, receipts and media
// (which check the row's enterprise).
const QSet<QString> kAnyEmployeeRoutes{
    "account-delete POST", "global-search GET", "leave-requests GET", "leave-requests POST", "media GET",
    "notifications-charts GET", "notifications-crud GET", "notifications-crud POST", "otp-send POST", "parametres-entreprise GET",
    "idempotency GET", "pos-receipt GET", "profil GET", "profil POST", "receipt-preview POST", "time-entries GET", "time-entries POST",
};

bool isPlatformRoute(const QString& file) { return file.startsWith(u"platform-"); }

QString methodCell(const QByteArray& method) { return QString::fromLatin1(method); }

class AccessMatrix : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }

    QString operatorSession(const char* email) {
        const qint64 id =
            b.ctx.db.scalar(QStringLiteral("SELECT id FROM platform_users WHERE email = ?"), {QString::fromLatin1(email)}).toLongLong();
        return b.ctx.sessions.startSession(QString::fromLatin1(kPlatformKind), id, 0, QStringLiteral("matrix"));
    }
    // An employee of the demo enterprise whose role grants nothing, signed in afresh for each call
    // (a call may sign it out).
    QString bareEmployee() {
        if (bare_ == 0) {
            const qint64 role = b.ctx.db.insert(
                QStringLiteral("INSERT INTO roles (enterprise_id, slug, name, permissions) VALUES (?, 'bare', 'Sans droits', '{}')"),
                {b.ownEnterprise});
            bare_ = b.ctx.db.insert(QStringLiteral("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, password_hash) "
                                                   "VALUES (?, ?, 'Sans', 'Droits', 'bare@matrix.test', 'x')"),
                                    {b.ownEnterprise, role});
            b.ctx.db.run(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id) SELECT ?, id FROM shops WHERE enterprise_id = ?"),
                         {bare_, b.ownEnterprise});
        }
        return b.ctx.sessions.startSession(QString::fromLatin1(kEmployeeKind), bare_, b.ownEnterprise, QStringLiteral("matrix"));
    }

    ContractBackend b;

private:
    qint64 bare_ = 0;
};

TEST_F(AccessMatrix, EveryRouteChecksWhoCalls) {
    QStringList files = b.ctx.routes.keys();
    files.sort();
    const QString op = operatorSession(demo::kOperatorEmail);
    const QString support = operatorSession("support@corvanta.test");
    ASSERT_FALSE(support.isEmpty());
    const bool dump = qEnvironmentVariableIsSet("CORVANTA_ACCESS_DUMP");
    for (const QString& file : files) {
        for (const QByteArray method : {QByteArray("GET"), QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")}) {
            const int anonymous = b.call(method, file, {}, QString(), "{}").status;
            const int asOperator = b.call(method, file, {}, op, "{}").status;
            const int asEmployee = b.call(method, file, {}, bareEmployee(), "{}").status;
            const int asSupport = b.call(method, file, {}, support, "{}").status;
            if (dump) {
                printf("%s %s anon=%d op=%d bare=%d\n", qPrintable(file), method.constData(), anonymous, asOperator, asEmployee);
                continue;
            }
            SCOPED_TRACE((file + u' ' + methodCell(method)).toStdString());
            const QSet<int> refused{401, 403, 405};
            if (kPublicRoutes.contains(file)) continue;
            EXPECT_TRUE(anonymous == 401 || anonymous == 405) << anonymous;
            if (kPortalRoutes.contains(file)) {
                EXPECT_TRUE(refused.contains(asOperator)) << asOperator;
                EXPECT_TRUE(refused.contains(asEmployee)) << asEmployee;
            } else if (isPlatformRoute(file)) {
                EXPECT_TRUE(refused.contains(asEmployee)) << asEmployee;
            } else {
                EXPECT_TRUE(refused.contains(asOperator)) << asOperator;
                EXPECT_TRUE(refused.contains(asSupport)) << asSupport;
                if (kAnyEmployeeRoutes.contains(file + u' ' + methodCell(method)))
                    EXPECT_FALSE(asEmployee == 401 || asEmployee == 403) << asEmployee;
                else
                    EXPECT_TRUE(asEmployee == 403 || asEmployee == 405) << asEmployee;
            }
        }
    }
}

// A route that only reads answers 405 to a write; one used to answer PUT and
// DELETE as if they were GET.
TEST_F(AccessMatrix, WritesToReadOnlyRoutesAreRefused) {
    QStringList files = b.ctx.routes.keys();
    files.sort();
    const bool dump = qEnvironmentVariableIsSet("CORVANTA_ACCESS_DUMP");
    for (const QString& file : files) {
        const ContractReply read = b.call("GET", file, {}, b.ownOwner, "{}");
        if (read.status != 200) continue;
        for (const QByteArray method : {QByteArray("PUT"), QByteArray("DELETE")}) {
            const ContractReply written = b.call(method, file, {}, b.ownOwner, "{}");
            if (dump) printf("RO %s %s get=%d write=%d same=%d\n", qPrintable(file), method.constData(), read.status, written.status,
                             int(written.json == read.json));
            else EXPECT_FALSE(written.status == 200 && written.json.keys() == read.json.keys()) << qPrintable(file) << ' ' << method.constData();
        }
    }
}

// ---------------------------------------------------------------- ownership and roles

enum Caller { Owner, Manager, Cashier, Clerk, Stranger, CallerCount };
const char* const kCallerNames[] = {"owner", "manager", "cashier", "clerk", "stranger"};

// One request of the table. {name} in the query or body is the id of a row of
// the demo enterprise (see AccessRows::ids; {xcustomer} is the other
// enterprise's); the stranger (the other enterprise's owner) sends the same
// ids, which are foreign to them. The clerk holds every right of the owner's
// role (but not the managing of roles) and works in the second shop only.
struct AccessRow {
    const char* name;
    const char* method;
    const char* file;
    const char* query;
    const char* body;
    int expected[CallerCount]; // owner, manager, cashier, clerk, stranger
    const char* ownerError = nullptr; // the owner's refusal, where the status alone could come from elsewhere
};

// Callers run in the order stranger, clerk, cashier, manager, owner, on one
// store for the whole table: an allowed write comes after the refused ones,
// and a row's writes leave the other rows' answers as they are.
const AccessRow kAccessRows[] = {
    {"customer detail", "GET", "customers", "id={customer}", "", {200, 200, 200, 200, 404}},
    {"customer update", "POST", "customers", "", R"({"action":"update","id":{customer},"first_name":"Ana"})", {200, 200, 403, 200, 404}},
    {"customer portal password", "POST", "customer-portal", "", R"({"action":"set_password","customer_id":{customer},"password":"secret-123"})",
     {200, 200, 403, 200, 404}},
    {"foreign customer portal password", "POST", "customer-portal", "", R"({"action":"set_password","customer_id":{xcustomer},"password":"secret-123"})",
     {404, 404, 403, 404, 200}},
    {"roles read", "GET", "roles", "", "", {200, 403, 403, 403, 200}},
    {"role rewrite", "POST", "roles", "", R"({"role_id":{role},"permissions":{"pos.access":true}})", {200, 403, 403, 403, 404}},
    {"sale detail", "GET", "sales", "id={sale}", "", {200, 200, 200, 404, 404}},
    {"sale of the second shop", "GET", "sales", "id={sale2}", "", {200, 200, 404, 200, 404}},
    {"sale naming a foreign customer", "POST", "pos-sales", "",
     R"({"items":[{"product_id":{product},"quantity":1,"unit_price":1}],"shop_id":{shop},"payment_method":"cash","amount_paid":100,"customer_id":{xcustomer}})",
     {422, 422, 422, 403, 403}, "Client introuvable"},
    {"invoice from a sale", "POST", "invoices-from-sales", "", R"({"sale_ids":[{freesale}]})", {409, 200, 403, 404, 404}, "Vente déjà facturée"},
    {"invoice detail", "GET", "invoices", "id={invoice}", "", {200, 200, 403, 404, 404}},
    {"shop update", "POST", "shops-crud", "", R"({"action":"update","id":{shop},"name":"Centre"})", {200, 200, 403, 200, 404}},
    {"employee update", "POST", "employees-crud", "", R"({"action":"update","id":{manager},"first_name":"Marc","last_name":"Durand","email":"manager@demo.corvanta.test"})",
     {200, 200, 403, 200, 404}},
    {"purchase detail", "GET", "purchases", "id={purchase}", "", {200, 200, 403, 404, 404}},
    {"stock of the second shop", "GET", "stock", "shop_id={shop2}", "", {200, 200, 403, 200, 403}},
    {"product detail", "GET", "products", "id={product}", "", {200, 200, 200, 200, 404}},
    {"sale return of a sale", "POST", "sale-returns", "", R"({"sale_id":{sale},"items":[]})", {422, 422, 403, 404, 404}, "Motif de retour inconnu"},
};

class AccessRows : public ::testing::TestWithParam<AccessRow> {
protected:
    // One store for the table: making one takes a good second.
    static void SetUpTestSuite() { shared_ = new ContractBackend; }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
        clerk_.clear();
    }
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }

    QString session(Caller c) {
        switch (c) {
        case Owner: return b.ownOwner;
        case Manager: return b.sessionOf(QString::fromLatin1(demo::kManagerEmail));
        case Cashier: return b.sessionOf(QString::fromLatin1(demo::kCashierEmail));
        case Stranger: return b.otherOwner;
        case Clerk:
            if (clerk_.isEmpty()) clerk_ = b.deputyOf(b.ownEnterprise, QStringLiteral("clerk"), {secondShop()});
            return clerk_;
        case CallerCount: break;
        }
        return {};
    }
    qint64 firstShop() { return scalar("SELECT MIN(id) FROM shops WHERE enterprise_id = ?"); }
    qint64 secondShop() { return scalar("SELECT MAX(id) FROM shops WHERE enterprise_id = ?"); }
    qint64 scalar(const char* sql) { return b.ctx.db.scalar(QString::fromLatin1(sql), {b.ownEnterprise}).toLongLong(); }

    // The demo enterprise's rows the table names.
    QHash<QString, qint64> ids() {
        return {
            {"customer", scalar("SELECT MIN(id) FROM customers WHERE enterprise_id = ?")},
            {"xcustomer", b.ctx.db.scalar(QStringLiteral("SELECT MIN(id) FROM customers WHERE enterprise_id = ?"), {b.otherEnterprise}).toLongLong()},
            {"sale", scalar("SELECT MIN(s.id) FROM sales s WHERE s.enterprise_id = ? AND s.status = 'completed' AND "
                            "s.shop_id = (SELECT MIN(id) FROM shops WHERE enterprise_id = s.enterprise_id)")},
            {"freesale", scalar("SELECT MIN(s.id) FROM sales s WHERE s.enterprise_id = ? AND s.status = 'completed' AND "
                                "s.shop_id = (SELECT MIN(id) FROM shops WHERE enterprise_id = s.enterprise_id) AND "
                                "NOT EXISTS (SELECT 1 FROM invoices i WHERE i.sale_id = s.id)")},
            {"sale2", scalar("SELECT MIN(s.id) FROM sales s WHERE s.enterprise_id = ? AND s.status = 'completed' AND "
                             "s.shop_id = (SELECT MAX(id) FROM shops WHERE enterprise_id = s.enterprise_id)")},
            {"shop", firstShop()},
            {"shop2", secondShop()},
            {"manager", b.ctx.db.scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kManagerEmail)}).toLongLong()},
            {"product", scalar("SELECT MIN(id) FROM products WHERE enterprise_id = ?")},
            {"invoice", scalar("SELECT MIN(id) FROM invoices WHERE enterprise_id = ?")},
            {"role", scalar("SELECT id FROM roles WHERE enterprise_id = ? AND slug = 'cashier'")},
            {"purchase", scalar("SELECT MIN(id) FROM purchase_orders WHERE enterprise_id = ?")},
            {"transfer", scalar("SELECT MIN(id) FROM stock_transfers WHERE enterprise_id = ?")},
        };
    }
    QString filled(QString text, const QHash<QString, qint64>& values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) text.replace(u'{' + it.key() + u'}', QString::number(it.value()));
        return text;
    }

    static inline ContractBackend* shared_ = nullptr;
    static inline QString clerk_;
    ContractBackend& b = *shared_;
};

TEST_P(AccessRows, AnswerAsTheTableSays) {
    const AccessRow& row = GetParam();
    const QHash<QString, qint64> values = ids();
    const QUrlQuery query(filled(QString::fromLatin1(row.query), values));
    const QByteArray body = filled(QString::fromLatin1(row.body), values).toUtf8();
    const bool dump = qEnvironmentVariableIsSet("CORVANTA_ACCESS_DUMP");
    QStringList seen;
    for (const Caller c : {Stranger, Clerk, Cashier, Manager, Owner}) {
        const ContractReply r = b.call(row.method, QString::fromLatin1(row.file), query, session(c), body.isEmpty() ? QByteArray("{}") : body);
        seen << QStringLiteral("%1=%2 %3").arg(QLatin1String(kCallerNames[c])).arg(r.status).arg(r.json.value("error").toString());
        if (dump) continue;
        EXPECT_EQ(r.status, row.expected[c]) << kCallerNames[c] << ": " << r.json.value("error").toString().toStdString();
        if (c == Owner && row.ownerError) EXPECT_TRUE(r.json.value("error").toString().startsWith(QString::fromUtf8(row.ownerError)));
    }
    if (dump) printf("ROW %s | %s\n", row.name, qPrintable(seen.join(QStringLiteral(" | "))));
}

INSTANTIATE_TEST_SUITE_P(HandWritten, AccessRows, ::testing::ValuesIn(kAccessRows), [](const ::testing::TestParamInfo<AccessRow>& info) {
    return QString::fromLatin1(info.param.name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")).toStdString();
});

} // namespace
