// The console's roles and records as the real backend keeps them: what a
// support operator may not do, a company that signed up found in the console,
// and the operators' own notifications.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Starts a backend process for each test and signs in two operators, a super administrator and a
// support operator. The tests send requests under one session and read the effect back, often
// under another, so a cookie passed to the client decides whose rights a request has.
class ConsoleRolesBackend : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        // A failed ASSERT in SetUp keeps the test body from running, so a backend that did not
        // start is reported once, with its output, and not as a row of failed requests.
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
        super = client->login(kOperator, kOperatorPassword).sessionCookie();
        support = client->login(kSupport, kOperatorPassword).sessionCookie();
        // With an empty cookie the refusals checked below would say nothing about roles, so both
        // sessions must exist before a test begins.
        ASSERT_FALSE(super.isEmpty());
        ASSERT_FALSE(support.isEmpty());
    }
    // Returns the id of the first item the super administrator is shown, or 0 when the list is
    // empty, which callers must check before using it.
    qint64 firstId(const QString& file, const QUrlQuery& q = {}) {
        const HttpReply r = client->get(file, q, super);
        const QJsonArray items = r.data().value("items").toArray();
        return items.isEmpty() ? 0 : items.first().toObject().value("id").toInteger();
    }
    // The search may also return keys that merely resemble the one asked for, so the exact
    // config_key is picked out of up to 100 results. A key that is not found gives 0.
    qint64 configId(const QString& key) {
        const HttpReply r = client->get(QStringLiteral("platform-config"), QUrlQuery{{"q", key}, {"per_page", "100"}}, super);
        for (const QJsonValue& v : r.data().value("items").toArray())
            if (v.toObject().value("config_key").toString() == key) return v.toObject().value("id").toInteger();
        return 0;
    }
    // The sign-up form as nested JSON. The administrator's password is typed again in the sign-up
    // test's login, and the shop's name, the company's plus " - Siège", is what that test looks
    // for in the detail, so change them together.
    QJsonObject registration(const QString& company, const QString& admin) {
        return {{"entreprise", QJsonObject{{"name", company}, {"email", admin}, {"country_id", 1}, {"sector", "retail"},
                                          {"default_currency_id", 1}, {"timezone", "Europe/Paris"}, {"locale", "fr_FR"}}},
                {"administrateur", QJsonObject{{"first_name", "Inès"}, {"last_name", "Durand"}, {"email", admin},
                                              {"password", "Atelier-2026!"}, {"password_confirm", "Atelier-2026!"}}},
                {"boutique", QJsonObject{{"name", company + QStringLiteral(" - Siège")}}},
                {"terms", true},
                {"locale", "fr_FR"}};
    }
    // Keeps the order in which the backend lists the notifications, which the newest-first check
    // relies on. A reply with no items gives an empty array.
    QJsonArray unreadOf(const QString& cookie) {
        return client->get(QStringLiteral("platform-notifications"), QUrlQuery{{"status", "unread"}}, cookie)
            .data()
            .value("items")
            .toArray();
    }
    // Members are destroyed in reverse order, so the client goes before the process it talks to.
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
    QString super, support;
};

// The same requests are sent twice, first by support and then by the super administrator. The
// first round must be refused and the second accepted, which shows that the role made the
// difference and not a badly formed body. The rounds cannot be swapped, as the second one really
// deletes the records.
TEST_F(ConsoleRolesBackend, IrreversibleWorkSecretsAndTheTeamAreTheSuperAdministratorsAlone) {
    // A plan and a promo code nobody uses, and an enterprise of the console's own data.
    const HttpReply plan = client->post(QStringLiteral("platform-subscription-plans"),
                                        {{"action", "create"}, {"name", "Plan jetable"}, {"slug", "plan-jetable"}, {"price_monthly", 9.9}, {"price_yearly", 99}},
                                        super);
    ASSERT_TRUE(plan.success()) << plan.body.toStdString();
    // The id is read from the top level of this reply, while the support ticket's id further down
    // is read from data().
    const qint64 planId = plan.json.value("id").toInteger();
    const HttpReply promo = client->post(QStringLiteral("platform-promo-codes"),
                                         {{"action", "create"}, {"code", "JETABLE"}, {"type", "percentage"}, {"value", 10}}, super);
    ASSERT_TRUE(promo.success()) << promo.body.toStdString();
    const qint64 promoId = promo.json.value("id").toInteger();
    const HttpReply ents = client->get(QStringLiteral("platform-enterprises"), QUrlQuery{{"q", "Boulangerie"}}, super);
    ASSERT_FALSE(ents.data().value("items").toArray().isEmpty());
    // The whole record is kept because hard_delete sends the enterprise's name as confirm_name
    // beside its id.
    const QJsonObject ent = ents.data().value("items").toArray().first().toObject();
    const qint64 articleId = firstId(QStringLiteral("platform-help"));
    ASSERT_GT(articleId, 0);
    const qint64 mailHost = configId(QStringLiteral("mail_host"));
    const qint64 trialDays = configId(QStringLiteral("trial_days"));
    const qint64 stripeSecret = configId(QStringLiteral("stripe_secret_key"));
    // One check for three ids: a key that was not found gives 0 and makes the whole product 0, for
    // example 12 * 0 * 7.
    ASSERT_GT(mailHost * trialDays * stripeSecret, 0);

    struct Case {
        // Names the case in failure messages and also picks the entries the last loop skips, so a
        // label changed here must be changed there too.
        const char* what;
        QString file;
        QJsonObject body;
    };
    const QList<Case> reserved = {
        {"enterprise", "platform-enterprises", {{"action", "hard_delete"}, {"id", ent.value("id")}, {"confirm_name", ent.value("name")}}},
        {"plan", "platform-subscription-plans", {{"action", "delete"}, {"id", planId}}},
        {"promo code", "platform-promo-codes", {{"action", "delete"}, {"id", promoId}}},
        {"help article", "platform-help", {{"action", "delete"}, {"id", articleId}}},
        {"config key", "platform-config", {{"action", "delete"}, {"id", trialDays}}},
        {"mail server", "platform-config", {{"action", "update"}, {"id", mailHost}, {"config_value", "smtp.ailleurs.test"}, {"config_group", "mail"}}},
        {"secret key", "platform-config", {{"action", "update"}, {"id", stripeSecret}, {"config_value", "sk_vole"}, {"config_group", "integrations"}}},
        {"mail group", "platform-config", {{"action", "bulk_update"}, {"group", "mail"}, {"values", QJsonObject{{"mail_host", "smtp.ailleurs.test"}}}}},
        {"new secret", "platform-config", {{"action", "create"}, {"config_key", "other_api_key"}, {"config_value", "x"}}},
        {"team", "platform-users", {{"action", "create"}, {"name", "Intrus"}, {"email", "intrus@corvanta.test"}, {"role", "super_admin"},
                                   {"password", "Intrus-2026!"}}},
    };
    for (const Case& c : reserved) {
        const HttpReply r = client->post(c.file, c.body, support);
        // The status is checked as well as the success flag, since 403 tells a refusal for lack of
        // rights from a request turned down for its content.
        EXPECT_EQ(r.status, 403) << c.what << ": " << r.body.toStdString();
        EXPECT_FALSE(r.success()) << c.what;
    }
    // Nothing changed: the mail server is the same, the plan and the enterprise still there.
    const HttpReply mail = client->get(QStringLiteral("platform-config"), QUrlQuery{{"q", "mail_host"}}, super);
    // Both attempts on the mail server, the single update and the group update, send
    // "smtp.ailleurs.test", so this one search notices either of them having gone through.
    EXPECT_FALSE(mail.body.contains("ailleurs")) << mail.body.toStdString();
    // A support operator still does the day's work on settings that hold no secret.
    EXPECT_TRUE(client->post(QStringLiteral("platform-config"),
                             {{"action", "update"}, {"id", trialDays}, {"config_value", "21"}, {"config_group", "general"}}, support)
                    .success());

    // This round deletes trial_days, so support's update of that key has to come before it.
    for (const Case& c : reserved) {
        // The mail server and the payment secret are locked by the environment: only their refusal to support counts.
        const QString what = QString::fromLatin1(c.what);
        if (what == u"mail group" || what == u"mail server" || what == u"secret key") continue;
        const HttpReply r = client->post(c.file, c.body, super);
        EXPECT_TRUE(r.success()) << c.what << ": " << r.body.toStdString();
    }
}

// Follows one new company from sign-up to the list, its detail, an invoice, an impersonation and
// the operators' notifications. The enterprise id from the sign-up reply ties the steps together.
TEST_F(ConsoleRolesBackend, ACompanyThatSignsUpIsListedBillableAndCanBeImpersonated) {
    const QString admin = QStringLiteral("ines@epicerie-nouvelle.test");
    // No cookie is passed, as the company has no account yet.
    const HttpReply created = client->post(QStringLiteral("inscription"), registration(QStringLiteral("Épicerie Nouvelle"), admin));
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    const qint64 id = created.json.value("enterprise_id").toInteger();
    ASSERT_GT(id, 0);

    const HttpReply listed = client->get(QStringLiteral("platform-enterprises"), QUrlQuery{{"q", "Nouvelle"}}, super);
    const QJsonArray items = listed.data().value("items").toArray();
    // Exactly one match is required, so the demo data must hold no other enterprise that a search
    // for "Nouvelle" finds. Stopping here also keeps first() from being called on an empty array.
    ASSERT_EQ(items.size(), 1) << listed.body.toStdString();
    EXPECT_EQ(items.first().toObject().value("id").toInteger(), id);
    EXPECT_EQ(items.first().toObject().value("subscription_status").toString(), "trial");
    const HttpReply detail = client->get(QStringLiteral("platform-enterprises"), QUrlQuery{{"id", QString::number(id)}}, super);
    ASSERT_TRUE(detail.success()) << detail.body.toStdString();
    EXPECT_TRUE(detail.body.contains("Épicerie Nouvelle - Siège")) << detail.body.toStdString();

    // The due date is counted from today, 14 days ahead, so the invoice is not overdue whatever
    // day the test runs.
    const HttpReply invoice = client->post(QStringLiteral("platform-invoices"),
                                           {{"action", "create"}, {"enterprise_id", id}, {"amount", 29.9}, {"tax_amount", 0}, {"status", "draft"},
                                            {"due_date", QDate::currentDate().addDays(14).toString(Qt::ISODate)}},
                                           super);
    EXPECT_TRUE(invoice.success()) << invoice.body.toStdString();

    // Impersonation needs an employee of the company. The new administrator signs in and auth-me
    // gives their id, which also shows that the account made at sign-up can be used.
    const HttpReply adminMe = client->get(QStringLiteral("auth-me"), {}, client->login(admin, QStringLiteral("Atelier-2026!")).sessionCookie());
    const qint64 adminId = adminMe.json.value("employee_id").toInteger();
    ASSERT_GT(adminId, 0) << adminMe.body.toStdString();
    const HttpReply start = client->post(QStringLiteral("platform-impersonation"),
                                         {{"action", "start"}, {"enterprise_id", id},
                                          {"employee_id", adminId},
                                          {"reason", "Aide à la mise en route du compte"}},
                                         super);
    EXPECT_TRUE(start.success()) << start.body.toStdString();

    // Every operator heard of the new customer.
    bool told = false;
    // Reads support's list, although the super administrator did the console work above. Other
    // unread notifications may be there, so one with both the right type and the company's name is
    // enough.
    for (const QJsonValue& v : unreadOf(support))
        told = told || (v.toObject().value("type").toString() == u"signup" &&
                        v.toObject().value("title").toString().contains(QStringLiteral("Épicerie Nouvelle")));
    EXPECT_TRUE(told);
}

// Sets the flag from the console and reads it as the shop, then clears it as the shop and reads it
// in the console.
TEST_F(ConsoleRolesBackend, ShopMaintenanceIsOneFlagSeenByTheShopAndTheConsole) {
    const QString manager = client->login(kManager, kPassword).sessionCookie();
    const HttpReply me = client->get(QStringLiteral("auth-me"), {}, manager);
    // Both ids come from the manager's own session, so the shop put into maintenance is one this
    // manager can see and change.
    const qint64 enterprise = me.json.value("enterprise_id").toInteger();
    const qint64 shop = me.json.value("shops").toArray().first().toObject().value("id").toInteger();
    ASSERT_GT(shop, 0);
    ASSERT_TRUE(client->post(QStringLiteral("platform-enterprises"),
                             {{"action", "shop_set_maintenance"}, {"id", enterprise}, {"shop_id", shop}, {"maintenance_mode", 1},
                              {"maintenance_reason", "Inventaire"}},
                             super)
                    .success());
    const HttpReply shops = client->get(QStringLiteral("shops"), QUrlQuery{{"status", "maintenance"}}, manager);
    // The list is filtered on maintenance, so finding the reason there shows both that the flag
    // was set and that the console's text reached the shop.
    EXPECT_TRUE(shops.body.contains("Inventaire")) << shops.body.toStdString();
    // Switched off by the shop, it is off in the console too.
    ASSERT_TRUE(client->post(QStringLiteral("shops-crud"), {{"action", "maintenance"}, {"id", shop}, {"maintenance_mode", false}}, manager)
                    .success());
    const HttpReply detail = client->get(QStringLiteral("platform-enterprises"), QUrlQuery{{"id", QString::number(enterprise)}}, super);
    // Without this flag, a detail that left the shop out would pass, since the loop would then
    // check nothing.
    bool found = false;
    for (const QJsonValue& v : detail.data().value("shops").toArray())
        if (v.toObject().value("id").toInteger() == shop) {
            found = true;
            EXPECT_EQ(v.toObject().value("maintenance_mode").toInt(), 0);
        }
    EXPECT_TRUE(found) << detail.body.toStdString();
}

// A shop's manager opens a ticket and then adds a message, which must give every operator two
// notifications of their own.
TEST_F(ConsoleRolesBackend, EachOperatorReadsTheirOwnNotificationsNewestFirst) {
    const QString manager = client->login(kManager, kPassword).sessionCookie();
    const HttpReply ticket = client->post(QStringLiteral("support-crud"),
                                          {{"action", "create"}, {"subject", "Imprimante muette"}, {"message", "Rien ne sort"}}, manager);
    ASSERT_TRUE(ticket.success()) << ticket.body.toStdString();
    const qint64 ticketId = ticket.data().value("id").toInteger();
    ASSERT_TRUE(client->post(QStringLiteral("support-crud"), {{"action", "message"}, {"id", ticketId}, {"message", "Toujours rien"}}, manager)
                    .success());

    for (const QString& cookie : {super, support}) {
        const QJsonArray items = unreadOf(cookie);
        // Other unread notifications are allowed, but at least two are needed before items 0 and 1
        // are read. The message was sent after the ticket was opened, so newest first puts the
        // reply at 0.
        ASSERT_GE(items.size(), 2);
        EXPECT_EQ(items[0].toObject().value("type").toString(), "support_ticket_reply");
        EXPECT_EQ(items[1].toObject().value("type").toString(), "support_ticket_new");
        const QJsonObject data = items[1].toObject().value("data").toObject();
        // toString() gives an empty string for a JSON number, so this also requires the ticket id
        // to be sent as text.
        EXPECT_EQ(data.value("route_params").toObject().value("ticket_id").toString(), QString::number(ticketId));
        // Compares the dates as text, which follows time as long as they are written year first at
        // a fixed width. Equal values pass because both may fall within the same second.
        EXPECT_GE(items[0].toObject().value("created_at").toString(), items[1].toObject().value("created_at").toString());
    }
    // Read by one operator, still unread for the other.
    const qint64 first = unreadOf(super).first().toObject().value("id").toInteger();
    // The id in `first` had to be taken before this call, which empties the super administrator's
    // unread list.
    EXPECT_TRUE(client->post(QStringLiteral("platform-notifications"), {{"action", "mark_all"}}, super).success());
    EXPECT_TRUE(unreadOf(super).isEmpty());
    EXPECT_GE(unreadOf(support).size(), 2);
    // The id belongs to the super administrator's notification, so for support it must be answered
    // as not found.
    EXPECT_EQ(client->post(QStringLiteral("platform-notifications"), {{"action", "mark_read"}, {"id", first}}, support).status, 404);
    // A shop's session has no access to them.
    EXPECT_EQ(client->get(QStringLiteral("platform-notifications"), {}, manager).status, 403);
}

TEST_F(ConsoleRolesBackend, TheConsoleSettingsTakeTheInterfaceLanguageCodes) {
    // The order matters: the short "en" comes last, right after "fr_FR", so the profile read
    // afterwards shows what "en" was stored as.
    for (const QString& code : {QStringLiteral("en_US"), QStringLiteral("tr_TR"), QStringLiteral("fr_FR"), QStringLiteral("en")}) {
        const HttpReply r = client->post(QStringLiteral("platform-profile"), {{"action", "update_profile"}, {"locale", code}}, support);
        EXPECT_TRUE(r.success()) << code.toStdString() << ": " << r.body.toStdString();
    }
    const HttpReply profile = client->get(QStringLiteral("platform-profile"), {}, support);
    // The last code sent was "en", so finding "en_US" means the short code was turned into the
    // full one. The quotes make it match a whole JSON string.
    EXPECT_TRUE(profile.body.contains("\"en_US\"")) << profile.body.toStdString();
    EXPECT_FALSE(client->post(QStringLiteral("platform-profile"), {{"action", "update_profile"}, {"locale", "de_DE"}}, support).success());
}

} // namespace
