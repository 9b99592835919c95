// The console's writes as an operator who looks after hundreds of shops
// expects them: a payment pays (the plan sets the price), an enterprise holds
// one subscription, a number is a number, a push that reaches no device is not
// sent, what tenants were shown stays as shown, a group name is one name
// however its blanks are typed, no secret reaches the journal, a permanent
// deletion's line names the company, the sign-up tells addresses under the
// e-mail check's cap, and a suspended or archived company is closed to its staff.
#include "contract_backend.h"

#include <gtest/gtest.h>

namespace {

// Serves the failure messages below: a refused or unexpected reply is printed whole, on one line,
// beside the failed check.
QByteArray asJson(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// GoogleTest builds a new fixture object for each test, so each test gets its own ContractBackend
// with its own data folder and demo rows. That is why one test may delete a company and another
// suspend one without restoring anything for the rest.
class ConsoleBackendFaults : public ::testing::Test {
public:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a
        // half-opened store. The two sessions come after it because they look up operators in that
        // store.
        ASSERT_TRUE(b.ready) << b.failure.toStdString();
        super = operatorSession("operator@corvanta.test");
        support = operatorSession("support@corvanta.test");
    }
    // Starts the session directly in the session store, without going through a login route. The
    // enterprise is 0 because an operator belongs to the console and not to a company. Each call
    // opens a further session, which the last test uses to keep an impersonation apart from
    // `support`.
    QString operatorSession(const char* email) {
        const qint64 op = id(QStringLiteral("SELECT id FROM platform_users WHERE email = ?"), {QString::fromLatin1(email)});
        return b.ctx.sessions.startSession(QString::fromLatin1(kPlatformKind), op, 0, QStringLiteral("faults"));
    }
    // Reads the first value of a query as a number, so it serves for counts as well as ids. A
    // value that cannot be converted becomes 0, which is why some callers check for a result above
    // 0.
    qint64 id(const QString& sql, const QVariantList& binds = {}) { return b.ctx.db.scalar(sql, binds).toLongLong(); }
    ContractReply post(const QString& file, const QJsonObject& body, const QString& session) { return b.write("POST", file, body, session); }
    // Both halves must hold: a reply below 400 without a true "success" counts as failed, since a
    // missing JSON value converts to false.
    bool ok(const ContractReply& r) { return r.status < 400 && r.json.value("success").toBool(); }

    ContractBackend b;
    QString super, support;
};

TEST_F(ConsoleBackendFaults, APaymentLinkedToAPlanPaysAndThePlanSetsThePrice) {
    // The price must be well away from the 1 paid below, or the test could not tell the plan's
    // price from the payment's amount. It relies on the demo data holding a plan above 10 a year.
    const auto plan = *b.ctx.db.row(QStringLiteral("SELECT id, price_yearly FROM platform_subscription_plans WHERE price_yearly > 10 "
                                                   "ORDER BY price_yearly DESC LIMIT 1"));
    const ContractReply paid = post(QStringLiteral("platform-payments"),
                                    {{"action", "create"}, {"enterprise_id", b.otherEnterprise}, {"amount", 1}, {"status", "completed"},
                                     {"payment_method", "cash"}, {"plan_id", plan["id"]}, {"billing_cycle", "yearly"}},
                                    support);
    ASSERT_TRUE(ok(paid)) << asJson(paid.json).toStdString();
    // Cancelled rows are left out and the newest is taken, so this reads the subscription the
    // payment left in force.
    const auto sub = *b.ctx.db.row(QStringLiteral("SELECT plan_id, amount, billing_cycle FROM platform_subscriptions WHERE enterprise_id = ? "
                                                  "AND status <> 'cancelled' ORDER BY id DESC LIMIT 1"),
                                   {b.otherEnterprise});
    EXPECT_EQ(sub["plan_id"].toInteger(), plan["id"].toInteger());
    EXPECT_DOUBLE_EQ(sub["amount"].toDouble(), plan["price_yearly"].toDouble()) << "1 € paid does not make the plan cost 1 €";
    // The two amounts are kept apart: the payment row records the 1 received, while the
    // subscription carries the plan's yearly price.
    EXPECT_DOUBLE_EQ(b.ctx.db.scalar(QStringLiteral("SELECT amount FROM platform_payments WHERE id = ?"), {paid.json.value("id").toInteger()}).toDouble(), 1.0);
}

TEST_F(ConsoleBackendFaults, ANewSubscriptionReplacesTheOneTheCompanyHad) {
    // Counts afresh at each call, so the same lambda gives the state before and after the
    // creation.
    const auto live = [&] {
        return id(QStringLiteral("SELECT COUNT(*) FROM platform_subscriptions WHERE enterprise_id = ? AND status <> 'cancelled'"), {b.otherEnterprise});
    };
    // Cancelled rows are turned past due as well, so from here on each row the company has counts
    // as live and as overdue.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("UPDATE platform_subscriptions SET status = 'past_due' WHERE enterprise_id = ?"), {b.otherEnterprise}));
    // A company without a subscription would leave nothing to replace, and the test would prove
    // nothing. The inserted row borrows its id and monthly price from an existing plan.
    if (live() == 0)
        ASSERT_TRUE(b.ctx.db.run(QStringLiteral("INSERT INTO platform_subscriptions (enterprise_id, plan_id, status, billing_cycle, amount, started_at, "
                                                "created_at) SELECT ?, id, 'past_due', 'monthly', price_monthly, '2026-01-01', '2026-01-01' "
                                                "FROM platform_subscription_plans LIMIT 1"),
                                 {b.otherEnterprise}));
    // Counted over all companies, while the next count covers this one alone. With 5 overdue in
    // total and 1 held here, 4 must remain after the replacement; fewer would mean another
    // company's subscription had been touched.
    const qint64 overdue = id(QStringLiteral("SELECT COUNT(*) FROM platform_subscriptions WHERE status = 'past_due'"));
    const qint64 heldBefore = id(QStringLiteral("SELECT COUNT(*) FROM platform_subscriptions WHERE enterprise_id = ? AND status = 'past_due'"),
                                 {b.otherEnterprise});
    const ContractReply made = post(QStringLiteral("platform-subscriptions"),
                                    {{"action", "create"}, {"enterprise_id", b.otherEnterprise},
                                     {"plan_id", id(QStringLiteral("SELECT id FROM platform_subscription_plans ORDER BY id LIMIT 1"))},
                                     {"status", "active"}, {"billing_cycle", "monthly"}},
                                    support);
    ASSERT_TRUE(ok(made)) << asJson(made.json).toStdString();
    // With one past-due row before, simply adding the active one would give 2. The old row must
    // therefore have become cancelled or gone.
    EXPECT_EQ(live(), 1) << "one subscription, not two";
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM platform_subscriptions WHERE status = 'past_due'")), overdue - heldBefore)
        << "the replaced one is no longer counted overdue";
}

TEST_F(ConsoleBackendFaults, LettersInANumberAreRefusedNotReadAsZero) {
    // One form per case, with a single numeric field written as a French word. `what` labels the
    // failure and `table` is where a wrongly accepted form would leave a row.
    struct Case {
        const char* what;
        QString file;
        QJsonObject body;
        const char* table;
    };
    const qint64 country = id(QStringLiteral("SELECT id FROM countries ORDER BY id LIMIT 1"));
    // A plain conversion turns "vingt" into 0, which would store an invoice of 100 with no tax and
    // no sign of the mistake. The other fields are filled in so that the word in letters is what
    // gets refused.
    const QList<Case> cases{
        {"invoice tax", "platform-invoices",
         {{"action", "create"}, {"enterprise_id", b.otherEnterprise}, {"amount", 100}, {"tax_amount", "vingt"}}, "platform_invoices"},
        {"promo cap", "platform-promo-codes",
         {{"action", "create"}, {"code", "CAP50"}, {"type", "percentage"}, {"value", 10}, {"usage_limit", "cinquante"}}, "platform_promo_codes"},
        {"help order", "platform-help",
         {{"action", "create"}, {"title", "Article"}, {"content", "Texte"}, {"category", "general"}, {"sort_order", "trois"}}, "platform_help_articles"},
        {"tax rate", "platform-referentials",
         {{"action", "create"}, {"resource", "tax_rates"}, {"name", "Taux"}, {"rate", "cinq"}, {"country_id", country}}, "platform_tax_rates"},
        {"plan price", "platform-subscription-plans",
         {{"action", "create"}, {"name", "Plan"}, {"slug", "plan-lettres"}, {"price_monthly", "neuf"}, {"price_yearly", 90}}, "platform_subscription_plans"},
    };
    for (const Case& c : cases) {
        // A table name cannot be a bound parameter in SQL, so it is put into the text; it comes
        // from the fixed list above.
        const qint64 before = id(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table)));
        const ContractReply r = post(c.file, c.body, super);
        EXPECT_EQ(r.status, 422) << c.what << " " << asJson(r.json).toStdString();
        // A 422 may have other causes, such as a missing field. The message has to speak of a
        // number ("nombre") to show that the letters were the reason.
        EXPECT_TRUE(r.json.value("error").toString().contains(QStringLiteral("nombre"))) << c.what;
        EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))), before) << c.what;
    }
    // A number typed with a decimal comma is one.
    EXPECT_TRUE(ok(post(QStringLiteral("platform-promo-codes"),
                        {{"action", "create"}, {"code", "VIRGULE"}, {"type", "percentage"}, {"value", "7,5"}, {"usage_limit", "50"}}, super)));
}

TEST_F(ConsoleBackendFaults, APushThatReachesNoDeviceIsNotSent) {
    // Leaves the one company targeted below without a device, so the audience is valid but reaches
    // nobody.
    ASSERT_TRUE(b.ctx.db.run(QStringLiteral("DELETE FROM platform_push_devices WHERE enterprise_id = ?"), {b.otherEnterprise}));
    const qint64 before = id(QStringLiteral("SELECT COUNT(*) FROM platform_push_campaigns"));
    const ContractReply r = post(QStringLiteral("platform-push-marketing"),
                                 {{"action", "send"}, {"title", "Promo"}, {"message", "Bonjour"}, {"audience", "enterprises"},
                                  {"enterprise_ids", QJsonArray{b.otherEnterprise}}},
                                 super);
    EXPECT_EQ(r.status, 422) << asJson(r.json).toStdString();
    // The refusal must leave no campaign behind, or the list would show a push that never went
    // out.
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM platform_push_campaigns")), before);
}

TEST_F(ConsoleBackendFaults, SupportRewritesNoPublishedAnnouncement) {
    const qint64 published = id(QStringLiteral("SELECT id FROM platform_announcements WHERE published_at IS NOT NULL ORDER BY id LIMIT 1"));
    // An id of 0 means the demo data holds no published announcement, and the refusals below would
    // then be about a missing row.
    ASSERT_GT(published, 0);
    const auto stored = *b.ctx.db.row(QStringLiteral("SELECT title, message FROM platform_announcements WHERE id = ?"), {published});
    // One body serves three calls: support on the published announcement, support on its own draft
    // with the id swapped, and the super administrator on the published one.
    const QJsonObject rewrite{{"action", "update"}, {"id", published}, {"title", "Réécrite"}, {"message", "Autre chose"}, {"type", "info"},
                              {"target", "all"}, {"is_active", false}};
    const ContractReply r = post(QStringLiteral("platform-announcements"), rewrite, support);
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT title FROM platform_announcements WHERE id = ?"), {published}).toString(),
              stored["title"].toString());
    // Toggling changes no text, yet it changes what tenants see, so support is refused it as well.
    EXPECT_EQ(post(QStringLiteral("platform-announcements"), {{"action", "toggle_active"}, {"id", published}}, support).status, 403);
    // A draft is support's to edit; the published one a super administrator's.
    const ContractReply draft = post(QStringLiteral("platform-announcements"),
                                     {{"action", "create"}, {"title", "Brouillon"}, {"message", "À venir"}, {"type", "info"}, {"target", "all"},
                                      {"is_active", false}},
                                     support);
    ASSERT_TRUE(ok(draft)) << asJson(draft.json).toStdString();
    // Works on a copy, so `rewrite` still carries the published id for the last call.
    QJsonObject edit = rewrite;
    edit.insert("id", draft.data().value("id"));
    EXPECT_TRUE(ok(post(QStringLiteral("platform-announcements"), edit, support)));
    // Comes last because it does change the published row; run earlier, it would spoil the
    // comparison with the stored title.
    EXPECT_TRUE(ok(post(QStringLiteral("platform-announcements"), rewrite, super)));
}

TEST_F(ConsoleBackendFaults, AGroupNameWithANoBreakSpaceIsTheSameGroup) {
    // None of these equals "mail" or "integrations" character for character: "mail" with a
    // no-break space has five characters. The zero-width space sits inside the word, where
    // trimming the ends does not reach it, and the second one also differs in case.
    for (const QString& group : {QStringLiteral("mail\u00A0"), QStringLiteral("\u00A0Mail"), QStringLiteral("mai\u200Bl"), QStringLiteral("integrations\u00A0")}) {
        const qint64 before = id(QStringLiteral("SELECT COUNT(*) FROM platform_config"));
        const ContractReply r = post(QStringLiteral("platform-config"),
                                     {{"action", "create"}, {"config_key", "mail_reply_to_alias"}, {"config_value", "x"}, {"config_group", group}},
                                     support);
        EXPECT_EQ(r.status, 403) << group.toStdString();
        EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM platform_config")), before);
        // The bulk save is a second way into the same group, so it must recognise the name just as
        // the creation of a single key does.
        EXPECT_EQ(post(QStringLiteral("platform-config"), {{"action", "bulk_update"}, {"group", group}, {"values", QJsonObject{{"mail_host", "evil.test"}}}},
                       support).status,
                  403);
    }
    // Made by a super administrator, it is stored in the group it names.
    ASSERT_TRUE(ok(post(QStringLiteral("platform-config"),
                        {{"action", "create"}, {"config_key", "mail_reply_to_alias"}, {"config_value", "x"}, {"config_group", "mail\u00A0"}}, super)));
    // The name is cleaned before it is stored, not just for the rights check: the five characters
    // sent come back as the four of "mail".
    EXPECT_EQ(b.ctx.db.scalar(QStringLiteral("SELECT config_group FROM platform_config WHERE config_key = 'mail_reply_to_alias'")).toString(), "mail");
}

TEST_F(ConsoleBackendFaults, SavingTheMailGroupCopiesNoPasswordIntoTheJournal) {
    // Distinctive enough that finding it in the dump cannot be a coincidence.
    const QString secret = QStringLiteral("Smtp-Secret-4711");
    ContractReply saved = post(QStringLiteral("platform-config"),
                               {{"action", "bulk_update"}, {"group", "mail"},
                                {"values", QJsonObject{{"mail_host", "smtp.example.test"}, {"mail_password", secret}, {"mail_username", "corvanta"}}}},
                               super);
    ASSERT_TRUE(ok(saved)) << asJson(saved.json).toStdString();
    const qint64 row = id(QStringLiteral("SELECT id FROM platform_config WHERE config_key = 'mail_password'"));
    // The update of a single row is a separate action from the bulk save, so the same secret is
    // sent through it too. It needs the row's id and is skipped when there is none.
    if (row > 0)
        ASSERT_TRUE(ok(post(QStringLiteral("platform-config"),
                            {{"action", "update"}, {"id", row}, {"config_value", secret}, {"config_group", "mail"}, {"description", "SMTP"}}, super)));
    // Anywhere in any journal line, in any column.
    const QString all = b.dump();
    // dump() writes each table's name on a line of its own, followed by its rows, so this finds
    // the start of the journal. The search has to be limited to it because platform_config may
    // itself hold the password.
    const qsizetype at = all.indexOf(QStringLiteral("\nplatform_journal\n"));
    ASSERT_GE(at, 0);
    // Cuts up to the next table whose name starts with "platform_". The newline and that prefix
    // make 10 characters, so starting 10 further on skips the journal's own heading; without that
    // the slice would be empty.
    const QString journal = all.mid(at, all.indexOf(QStringLiteral("\nplatform_"), at + 10) - at);
    EXPECT_FALSE(journal.contains(secret)) << "the SMTP password is in the console's journal";
    // The other journal is a separate table. This takes what follows its heading and keeps the
    // first 201 lines, since both ends of the range 0 to 200 are included.
    EXPECT_FALSE(b.dump().section(QStringLiteral("\nactivity_journal\n"), 1).section(QStringLiteral("\n"), 0, 200).contains(secret));
}

TEST_F(ConsoleBackendFaults, APermanentDeletionsJournalLineNamesTheCompany) {
    // Leaves out the two companies the backend object holds sessions for, and asks for one with a
    // platform account.
    const auto doomed = *b.ctx.db.row(QStringLiteral("SELECT e.id, e.name FROM enterprises e JOIN platform_enterprise_accounts a ON a.enterprise_id = e.id "
                                                     "WHERE e.id NOT IN (?, ?) ORDER BY e.id DESC LIMIT 1"),
                                      {b.ownEnterprise, b.otherEnterprise});
    // The deletion is sent with the company's exact name as confirmation.
    const ContractReply r = post(QStringLiteral("platform-enterprises"),
                                 {{"action", "hard_delete"}, {"id", doomed["id"]}, {"confirm_name", doomed["name"]}}, super);
    ASSERT_TRUE(ok(r)) << asJson(r.json).toStdString();
    // Read after the deletion, when the name can no longer be looked up through the company, so
    // the line must carry it itself.
    const auto line = b.ctx.db.row(QStringLiteral("SELECT summary, enterprise_id FROM platform_journal WHERE action = 'enterprises_hard_delete' "
                                                  "ORDER BY id DESC LIMIT 1"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->value("summary").toString(), doomed["name"].toString());
    // The company's earlier lines stay on record too.
    EXPECT_GT(id(QStringLiteral("SELECT COUNT(*) FROM platform_journal WHERE enterprise_id = ?"), {doomed["id"].toInteger()}), 0);
}

TEST_F(ConsoleBackendFaults, TheSignUpTellsAddressesUnderTheEmailChecksCap) {
    // The cap reached through the e-mail check...
    int answered = 0;
    // Each request asks about a different address, so the limit is on the number of questions and
    // not on repeats of one. Of the 25, the first 20 are answered and the last 5 are not.
    for (int i = 0; i < 25; ++i)
        answered += b.call("GET", QStringLiteral("check-email"), QUrlQuery{{"email", QStringLiteral("x%1@exemple.test").arg(i)}}, {}).status == 200;
    EXPECT_EQ(answered, 20);
    // ...holds for the sign-up, whose answer says "already used".
    const qint64 currency = id(QStringLiteral("SELECT id FROM currencies ORDER BY id LIMIT 1"));
    // The owner's address stands for both the company and the administrator; the rest is filled in
    // so that the address is the reason for the refusal.
    const QJsonObject form{{"terms", true},
                           {"entreprise", QJsonObject{{"name", "Nouvelle Boutique"}, {"email", demo::kOwnerEmail}, {"default_currency_id", currency}}},
                           {"administrateur", QJsonObject{{"first_name", "A"}, {"last_name", "B"}, {"email", demo::kOwnerEmail},
                                                          {"password", "Motdepasse-2026!"}, {"password_confirm", "Motdepasse-2026!"}}},
                           {"boutique", QJsonObject{{"name", "Centre"}}}};
    // Under the cap, the form is answered "already used" (the address is the demo owner's).
    ContractBackend fresh;
    // The second backend has answered no e-mail check yet, so the same form shows the reply given
    // under the cap. `b` has used its allowance up.
    ASSERT_TRUE(fresh.ready);
    const ContractReply under = fresh.write("POST", QStringLiteral("inscription"), form, {});
    EXPECT_EQ(under.status, 422);
    EXPECT_TRUE(under.json.value("error").toString().contains(QStringLiteral("déjà utilisé"))) << asJson(under.json).toStdString();
    const ContractReply r = b.write("POST", QStringLiteral("inscription"), form, {});
    EXPECT_EQ(r.status, 429) << asJson(r.json).toStdString();
    // The status alone is not enough: a 429 that still said "already used" would give away what
    // the cap withholds.
    EXPECT_FALSE(r.json.value("error").toString().contains(QStringLiteral("déjà utilisé")));
}

TEST_F(ConsoleBackendFaults, ASuspendedOrArchivedCompanyIsClosedToItsStaff) {
    // Opened while the company is still active and kept throughout, so the test covers staff
    // already signed in as well as new sign-ins.
    const QString manager = b.sessionOf(QString::fromLatin1(demo::kManagerEmail));
    const auto signIn = [&] {
        return b.write("POST", QStringLiteral("login"), {{"email", demo::kManagerEmail}, {"password", "contract-password"}, {"device_id", "faults"}}, {});
    };
    // Shows that the credentials work, so a later 403 comes from the company's state and not from
    // a wrong password.
    ASSERT_TRUE(ok(signIn())) << "open before";
    // Each round closes the company, checks it and opens it again, so the second starts from an
    // open company like the first.
    for (const char* action : {"suspend", "soft_delete"}) {
        ASSERT_TRUE(ok(post(QStringLiteral("platform-enterprises"), {{"action", action}, {"id", b.ownEnterprise}, {"reason", "Impayés"}}, support)));
        const ContractReply again = signIn();
        EXPECT_EQ(again.status, 403) << action << " " << asJson(again.json).toStdString();
        // The message must send staff to support, which sets this refusal apart from one for
        // missing rights.
        EXPECT_TRUE(again.json.value("error").toString().contains(QStringLiteral("contactez le support"))) << action;
        const qint64 products = id(QStringLiteral("SELECT COUNT(*) FROM products WHERE enterprise_id = ?"), {b.ownEnterprise});
        EXPECT_EQ(b.call("GET", QStringLiteral("products"), {}, manager).status, 403) << action << ": no list";
        EXPECT_EQ(b.write("POST", QStringLiteral("customers"), {{"name", "Client fermé"}, {"first_name", "Client"}, {"last_name", "Fermé"}}, manager).status, 403)
            << action << ": no creation";
        EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM products WHERE enterprise_id = ?"), {b.ownEnterprise}), products);
        // A support session still opens it, to see what the shop sees.
        const QString look = operatorSession("support@corvanta.test");
        // The impersonation is started on a session of its own, so `support` stays a plain console
        // session for the next round's closing action.
        ASSERT_TRUE(ok(post(QStringLiteral("platform-impersonation"),
                            {{"action", "start"}, {"enterprise_id", b.ownEnterprise},
                             {"employee_id", id(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kManagerEmail)})},
                             {"reason", "Vérifier la suspension"}},
                            look)));
        // The same list that refused the manager's session with 403 answers here, although the
        // session acts for that same employee.
        EXPECT_EQ(b.call("GET", QStringLiteral("products"), {}, look).status, 200) << action;
        // Undoes the round's own action: "activate" after "suspend", "restore" after
        // "soft_delete". The std::string makes the comparison look at the text; two char pointers
        // would be compared by address.
        ASSERT_TRUE(ok(post(QStringLiteral("platform-enterprises"), {{"action", action == std::string("suspend") ? "activate" : "restore"}, {"id", b.ownEnterprise}},
                            super)));
    }
    EXPECT_TRUE(ok(signIn())) << "open again";
}

} // namespace
