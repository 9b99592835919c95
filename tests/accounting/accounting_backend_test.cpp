// The test backend's books: the period's figures and journal pages, entries
// stored only when they balance, the trial balance from posted lines, the
// chart of accounts, printable reports with the session only, and expenses,
// each enterprise's own.
#include "support/backend_harness.h"

#include <QDate>
#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Each test starts its own BackendProcess and holds three session cookies: the manager's, one of a
// second enterprise to prove that books are kept apart, and a cashier's to prove that a signed-in
// user can still be refused.
class AccountingBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        // A fatal check, because the client below needs the port of a running backend.
        ASSERT_TRUE(backend->started());
        client = std::make_unique<BackendClient>(backend->port());
        manager = client->login(kManager, kPassword).sessionCookie();
        second = client->login(kSecondOwner, kPassword).sessionCookie();
        cashier = client->login(kCashier, kPassword).sessionCookie();
        ASSERT_FALSE(manager.isEmpty());
    }
    // Fetches page 1 with the trial balance. The items of extra are added to the query and do not
    // replace the base keys, so a test that wants page 2 calls the client directly. An empty who
    // means the manager. A status other than 200 is recorded as a failure, but the caller goes on
    // with whatever data came back.
    QJsonObject dashboard(const QUrlQuery& extra = {}, const QString& who = {}) {
        QUrlQuery q{{"page", "1"}, {"per_page", "20"}, {"trial_balance", "1"}};
        for (const auto& item : extra.queryItems()) q.addQueryItem(item.first, item.second);
        const HttpReply r = client->get("accounting", q, who.isEmpty() ? manager : who);
        EXPECT_EQ(r.status, 200) << r.body.toStdString();
        return r.data();
    }
    // Looks the code up in the caller's own chart of accounts, through a new request each time. 0
    // means the code is not there, which is why tests assert ids above 0 before using them.
    qint64 accountId(const QString& code, const QString& who = {}) {
        for (const QJsonValue& v : dashboard({}, who).value("accounts").toArray())
            if (v.toObject().value("code").toString() == code) return v.toObject().value("id").toInteger();
        return 0;
    }
    // Asks the backend again on every call, so values read before and after a posting can be
    // compared. An account missing from the trial balance counts as 0.
    double balanceOf(const QString& code) {
        for (const QJsonValue& v : dashboard().value("trial_balance").toArray())
            if (v.toObject().value("code").toString() == code) return v.toObject().value("balance").toDouble();
        return 0;
    }
    // Builds the body of a journal post dated today. The lines go in unchecked, so the same helper
    // serves both valid and refused entries.
    static QJsonObject entry(const QJsonArray& lines, const QString& status = QStringLiteral("posted")) {
        return {{"action", "journal"},     {"entry_date", QDate::currentDate().toString(Qt::ISODate)},
                {"journal_type", "general"}, {"status", status},
                {"description", "Test"},     {"lines", lines}};
    }
    // Both sides are always sent; an ordinary line leaves one of them at 0.
    static QJsonObject line(qint64 account, double debit, double credit) {
        return {{"account_id", account}, {"debit", debit}, {"credit", credit}, {"description", ""}};
    }
    // Sends a DELETE and blocks in a local event loop until the reply finishes or 15 seconds pass.
    // On a timeout the reply carries no HTTP status, so the result is 0 and matches none of the
    // expected codes.
    int deleteRequest(const QString& file, qint64 id, const QString& cookie) {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2.php?id=%3").arg(backend->port()).arg(file).arg(id)));
        request.setRawHeader("Cookie", cookie.toLatin1());
        QNetworkReply* reply = nam.deleteResource(request);
        QEventLoop loop;
        // The reply finishes through the event loop, which is not yet running, so connecting after
        // the request was sent misses nothing.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is also the timer's context object: once the function returns and the loop is
        // destroyed, a timer still pending no longer fires into it.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
    QString manager, second, cashier;
};

} // namespace

TEST_F(AccountingBackendTest, TheDashboardServesTheDemoBooksOfTheCallersEnterpriseOnly) {
    const QJsonObject d = dashboard({{"meta", "1"}});
    EXPECT_GE(d.value("accounts").toArray().size(), 8);
    EXPECT_FALSE(d.value("journal_entries").toArray().isEmpty());
    EXPECT_FALSE(d.value("trial_balance").toArray().isEmpty());
    EXPECT_GT(d.value("stats").toObject().value("expenses").toDouble(), 0);
    EXPECT_FALSE(d.value("meta").toObject().value("currencies").toArray().isEmpty());
    EXPECT_EQ(d.value("pagination").toObject().value("page").toInt(), 1);
    // A later journal page carries the entries and the paging, not the figures again.
    const HttpReply page2 = client->get("accounting", {{"page", "2"}, {"per_page", "2"}}, manager);
    // A full second page of two needs at least four entries in the demo books, so trimming them
    // below that breaks this line.
    EXPECT_EQ(page2.data().value("journal_entries").toArray().size(), 2);
    EXPECT_FALSE(page2.data().contains("trial_balance"));
    // The second enterprise sees its own three accounts, never the demo's.
    EXPECT_EQ(dashboard({}, second).value("accounts").toArray().size(), 3);
    // Here the 0 of accountId is the expected answer: code 411 is not in the second enterprise's
    // chart.
    EXPECT_EQ(accountId(QStringLiteral("411"), second), 0);
    // These two use the client directly because dashboard() expects a 200. No session at all gives
    // 401, while a valid session without the right to the books gives 403.
    EXPECT_EQ(client->get("accounting", {}, {}).status, 401);
    EXPECT_EQ(client->get("accounting", {}, cashier).status, 403);
}

TEST_F(AccountingBackendTest, OnlyABalancedEntryOfTheEnterprisesOwnActiveAccountsIsStored) {
    const qint64 bank = accountId(QStringLiteral("512")), rent = accountId(QStringLiteral("613"));
    // A real account id taken from the other enterprise's chart, so the refusal below is about who
    // owns the account and not about an unknown id.
    const qint64 foreign = accountId(QStringLiteral("601"), second);
    ASSERT_GT(bank, 0);
    ASSERT_GT(rent, 0);
    ASSERT_GT(foreign, 0);
    // The paging total is compared, not the length of the page, because a page stops at 20 entries
    // and could hide an added one.
    const qint64 entriesBefore = dashboard().value("pagination").toObject().value("total").toInteger();
    struct Case {
        const char* what;
        QJsonArray lines;
    };
    // Several cases balance in total and must be refused for another reason: 50 against 50 on a
    // single line, -10 against -10, and 10 against 10 with a foreign account. The last case, 10.01
    // against 10, shows that a difference of one cent is already too much.
    const QList<Case> refused{
        {"100 against 90", {line(rent, 100, 0), line(bank, 0, 90)}},
        {"a line with both sides", {line(rent, 50, 50), line(bank, 0, 0)}},
        {"a negative side", {line(rent, -10, 0), line(bank, 0, -10)}},
        {"one line", {line(rent, 10, 0)}},
        {"another enterprise's account", {line(foreign, 10, 0), line(bank, 0, 10)}},
        {"one cent apart", {line(rent, 10.01, 0), line(bank, 0, 10)}},
    };
    for (const Case& c : refused) {
        const HttpReply r = client->post("accounting", entry(c.lines), manager);
        // A non-fatal check, so one accepted case does not hide the results of those after it; the
        // label tells which case failed.
        EXPECT_EQ(r.status, 422) << c.what << ": " << r.body.toStdString();
        EXPECT_FALSE(r.success()) << c.what;
    }
    EXPECT_EQ(dashboard().value("pagination").toObject().value("total").toInteger(), entriesBefore) << "nothing refused was stored";

    // Both balances are read before the posting, since the checks below are relative to whatever
    // the demo books already hold.
    const double bankBefore = balanceOf(QStringLiteral("512")), rentBefore = balanceOf(QStringLiteral("613"));
    const HttpReply ok = client->post("accounting", entry({line(rent, 250, 0), line(bank, 0, 250)}), manager);
    ASSERT_EQ(ok.status, 200) << ok.body.toStdString();
    EXPECT_EQ(ok.json.value("message").toString(), "Écriture enregistrée");
    // The balance counts debit minus credit: 250 debited to 613 raises it by 250, and the same
    // amount credited to 512 lowers that one by 250.
    EXPECT_DOUBLE_EQ(balanceOf(QStringLiteral("613")), rentBefore + 250);
    EXPECT_DOUBLE_EQ(balanceOf(QStringLiteral("512")), bankBefore - 250);
    const qint64 id = ok.data().value("id").toInteger();
    const HttpReply detail = client->get("accounting", {{"id", QString::number(id)}}, manager);
    ASSERT_EQ(detail.status, 200);
    EXPECT_EQ(detail.data().value("entry").toObject().value("total_debit").toDouble(), 250);
    ASSERT_EQ(detail.data().value("lines").toArray().size(), 2);
    // The lines come back in the order they were sent, the debited 613 first.
    EXPECT_EQ(detail.data().value("lines").toArray().first().toObject().value("account_code").toString(), "613");
    // The other enterprise gets the answer for an entry that does not exist, not a 403.
    EXPECT_EQ(client->get("accounting", {{"id", QString::number(id)}}, second).status, 404);

    // A draft balances too but stays out of the trial balance.
    ASSERT_EQ(client->post("accounting", entry({line(rent, 40, 0), line(bank, 0, 40)}, QStringLiteral("draft")), manager).status, 200);
    // Still 250 above the start: had the draft of 40 been counted, the difference would be 290.
    EXPECT_DOUBLE_EQ(balanceOf(QStringLiteral("613")), rentBefore + 250);
}

TEST_F(AccountingBackendTest, AccountsAreCreatedAndEditedWithinTheirEnterprise) {
    // Shared by the create and the update bodies, which differ in their action and, for the
    // update, in the id and the new name.
    const QJsonObject fields{{"code", "627"}, {"name", "Frais bancaires"}, {"type", "expense"}, {"subtype", ""}, {"is_active", 1}};
    QJsonObject create = fields;
    create.insert("action", "account_create");
    const HttpReply made = client->post("accounting", create, manager);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    // The identical body is sent again, so the code already in use is what gets it refused. The
    // second enterprise then succeeds with the same body.
    EXPECT_EQ(client->post("accounting", create, manager).status, 422) << "a code is used once";
    EXPECT_EQ(client->post("accounting", create, second).status, 200) << "another enterprise has its own codes";
    QJsonObject badType = create;
    // The code changes along with the type: 627 is taken by now and would be refused for that
    // reason, which would prove nothing about the type.
    badType.insert("code", "628");
    badType.insert("type", "income");
    EXPECT_EQ(client->post("accounting", badType, manager).status, 422);

    QJsonObject update = fields;
    update.insert("action", "account_update");
    update.insert("id", made.data().value("id"));
    update.insert("name", "Services bancaires");
    EXPECT_EQ(client->post("accounting", update, manager).status, 200);
    // The id is valid but belongs to the manager's enterprise, so it is not found for this caller.
    EXPECT_EQ(client->post("accounting", update, second).status, 404);
    QJsonObject system = update;
    // Id and code both belong to account 101, so the refusal cannot come from a clash with another
    // account's code.
    system.insert("id", accountId(QStringLiteral("101")));
    system.insert("code", "101");
    EXPECT_EQ(client->post("accounting", system, manager).status, 422) << "a system account is not edited";
}

TEST_F(AccountingBackendTest, ReportsNeedTheSessionAndArePdf) {
    for (const char* type : {"journal", "trial_balance", "expenses"}) {
        const HttpReply r = client->get("accounting-report", {{"type", type}}, manager);
        EXPECT_EQ(r.status, 200) << type;
        // PDF files begin with this marker; the status alone would also accept an error page sent
        // with 200.
        EXPECT_TRUE(r.body.startsWith("%PDF")) << type;
        EXPECT_EQ(client->get("accounting-report", {{"type", type}}, {}).status, 401) << type;
    }
    // The session is valid here, so the 422 is about the type, which is none of the three above.
    EXPECT_EQ(client->get("accounting-report", {{"type", "../etc"}}, manager).status, 422);
}

TEST_F(AccountingBackendTest, ExpensesAreListedCreatedAndDeletedByTheirEnterpriseOnly) {
    // Works like dashboard(): the filters are added to the base query and an empty who means the
    // manager. It does not check the status, so a failed request shows up as missing values in the
    // checks that follow.
    const auto list = [&](const QUrlQuery& q = {}, const QString& who = {}) {
        QUrlQuery query{{"page", "1"}, {"per_page", "20"}};
        for (const auto& item : q.queryItems()) query.addQueryItem(item.first, item.second);
        return client->get("expenses", query, who.isEmpty() ? manager : who).data();
    };
    const QJsonObject before = list({{"meta", "1"}});
    const double monthBefore = before.value("stats").toObject().value("month_total").toDouble();
    EXPECT_GT(monthBefore, 0) << "the demo holds this month's expenses";
    EXPECT_FALSE(before.value("categories").toArray().isEmpty());
    EXPECT_FALSE(before.value("meta").toObject().value("shops").toArray().isEmpty());
    EXPECT_EQ(list({{"category", "Assurance"}}).value("items").toArray().size(), 1);
    // As an SQL LIKE pattern, the percent sign would match any text after 100. Taken literally, it
    // finds no expense in the demo data.
    EXPECT_EQ(list({{"q", "100%"}}).value("items").toArray().size(), 0) << "wildcards are searched as text";

    const QJsonObject body{{"category", "Parking"}, {"amount", 12.5}, {"expense_date", QDate::currentDate().toString(Qt::ISODate)},
                           {"description", "Centre"}, {"receipt_url", ""}, {"currency_id", 1}};
    const HttpReply made = client->post("expenses", body, manager);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    // The expense is dated today, so the current month's total must grow by exactly its 12.5.
    EXPECT_DOUBLE_EQ(list().value("stats").toObject().value("month_total").toDouble(), monthBefore + 12.5);
    // Zero, a negative number and a text that is not a number; the rest of the body is the one
    // accepted above.
    for (const QJsonValue& amount : {QJsonValue(0), QJsonValue(-5), QJsonValue("abc")}) {
        QJsonObject bad = body;
        bad.insert("amount", amount);
        EXPECT_EQ(client->post("expenses", bad, manager).status, 422);
    }
    EXPECT_EQ(client->post("expenses", body, cashier).status, 403);

    const qint64 id = made.data().value("id").toInteger();
    // The order matters: the foreign attempt comes while the expense still exists, so its 404 is
    // about ownership. The 404 after the manager's own delete means that the row is gone.
    EXPECT_EQ(deleteRequest(QStringLiteral("expenses"), id, second), 404) << "another enterprise cannot delete it";
    EXPECT_EQ(deleteRequest(QStringLiteral("expenses"), id, manager), 200);
    EXPECT_EQ(deleteRequest(QStringLiteral("expenses"), id, manager), 404);
    // Back to the first figure, which also shows that none of the three refused amounts was
    // stored.
    EXPECT_DOUBLE_EQ(list().value("stats").toObject().value("month_total").toDouble(), monthBefore);
}

TEST_F(AccountingBackendTest, ASupplierPaymentLowersItsInvoicesBalanceAndNeverPaysMoreThanIsOwed) {
    // Reads the invoice again on each call, so due_amount and status are the backend's current
    // ones. It searches the first 100 invoices and gives an empty object when the number is not
    // among them.
    const auto invoice = [&](const QString& number) {
        for (const QJsonValue& v : client->get("supplier-invoices", {{"per_page", "100"}}, manager).json.value("data").toArray())
            if (v.toObject().value("invoice_number").toString() == number) return v.toObject();
        return QJsonObject{};
    };
    const QJsonObject before = invoice(QStringLiteral("FTOD-2026-118"));
    ASSERT_FALSE(before.isEmpty());
    const qint64 invoiceId = before.value("id").toInteger(), supplier = before.value("supplier_id").toInteger();
    const double due = before.value("due_amount").toDouble();
    const QJsonObject pay{{"action", "create"}, {"supplier_id", supplier}, {"supplier_invoice_id", invoiceId}, {"amount", 100},
                          {"payment_method", "bank_transfer"}, {"payment_date", QDate::currentDate().toString(Qt::ISODate)},
                          {"reference", "VIR-T"}, {"notes", ""}};
    const HttpReply made = client->post("supplier-payments", pay, manager);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    EXPECT_DOUBLE_EQ(invoice(QStringLiteral("FTOD-2026-118")).value("due_amount").toDouble(), due - 100);
    // 100 is less than what was due, so the invoice is neither unpaid nor settled.
    EXPECT_EQ(invoice(QStringLiteral("FTOD-2026-118")).value("status").toString(), "partial");

    QJsonObject tooMuch = pay;
    // What remains after the first payment, plus one cent: an invoice of 500 would have 400 left
    // and be offered 400.01.
    tooMuch.insert("amount", due - 100 + 0.01);
    EXPECT_EQ(client->post("supplier-payments", tooMuch, manager).status, 422) << "a payment beyond what is owed";
    QJsonObject otherSupplier = pay;
    // The invoice id stays the same and the supplier becomes that of CLV-88412, so the two no
    // longer belong together.
    otherSupplier.insert("supplier_id", invoice(QStringLiteral("CLV-88412")).value("supplier_id").toInteger());
    EXPECT_EQ(client->post("supplier-payments", otherSupplier, manager).status, 422) << "another supplier's invoice";
    // The foreign delete has to come first: after the manager's own, a 404 would no longer say
    // anything about ownership.
    EXPECT_EQ(deleteRequest(QStringLiteral("supplier-payments"), made.data().value("id").toInteger(), second), 404);
    EXPECT_EQ(deleteRequest(QStringLiteral("supplier-payments"), made.data().value("id").toInteger(), manager), 200);
    EXPECT_DOUBLE_EQ(invoice(QStringLiteral("FTOD-2026-118")).value("due_amount").toDouble(), due) << "a deleted payment is owed again";
    // The accounting overview counts the payments.
    EXPECT_GT(dashboard().value("stats").toObject().value("supplier_payments").toDouble(), 0);
}

TEST_F(AccountingBackendTest, FinanceSetUpActionsRunWithoutCallingOutAndKeepSecrets) {
    // Numbering: an upsert updates the type's sequence instead of adding one.
    const auto sequences = [&] { return client->get("invoice-sequences", {}, manager).json.value("data").toArray(); };
    // Only the number of sequences is kept, to show below that the upsert did not add one.
    const qsizetype count = sequences().size();
    const HttpReply up = client->post("invoice-sequences", {{"action", "upsert"}, {"type", "invoice"}, {"prefix", "FAC-"}, {"current_number", 50}}, manager);
    ASSERT_EQ(up.status, 200) << up.body.toStdString();
    EXPECT_EQ(sequences().size(), count);
    // The preview is the number after the current one, padded to five digits behind the prefix: 50
    // gives FAC-00051.
    EXPECT_EQ(up.data().value("next_preview").toString(), "FAC-00051");
    EXPECT_EQ(client->post("invoice-sequences", {{"action", "upsert"}, {"type", "invoice"}, {"prefix", "FAC-"}, {"current_number", -1}}, manager).status, 422);

    // Conversion from the stored rate.
    const HttpReply converted = client->get("exchange-rates", {{"convert", "1"}, {"from_currency_id", "1"}, {"to_currency_id", "3"}, {"amount", "100.0"}}, manager);
    ASSERT_EQ(converted.status, 200) << converted.body.toStdString();
    // The demo data must hold a rate of 1.0842 from currency 1 to currency 3: 100 x 1.0842 =
    // 108.42. The tolerance allows for floating-point rounding.
    EXPECT_NEAR(converted.data().value("converted").toDouble(), 108.42, 0.001);

    // A match without a document needs force.
    const HttpReply line = client->post("payment-reconciliations", {{"action", "create"}, {"type", "bank"}, {"amount", 9999.99}, {"status", "pending"}}, manager);
    ASSERT_EQ(line.status, 200) << line.body.toStdString();
    const qint64 lineId = line.data().value("id").toInteger();
    // Neither a document nor force is given, so the match is refused and the line stays open for
    // the forced attempt below.
    const HttpReply refused = client->post("payment-reconciliations", {{"action", "match"}, {"id", lineId}}, manager);
    EXPECT_EQ(refused.status, 422);
    EXPECT_TRUE(refused.error().contains("Aucune pièce"));
    EXPECT_EQ(client->post("payment-reconciliations", {{"action", "match"}, {"id", lineId}, {"force", true}}, manager).status, 200);
    // By now the line is matched, but the second enterprise is still told that it does not exist.
    EXPECT_EQ(client->post("payment-reconciliations", {{"action", "match"}, {"id", lineId}}, second).status, 404);

    // A connector's key is kept but never sent back; its test calls nobody.
    const HttpReply made = client->post("integrations", {{"provider", "stripe"}, {"name", "Carte"}, {"api_key", "sk_test_secret_9876"}}, manager);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    // The raw body is searched rather than a single field, so the key would be noticed under any
    // name. The client learns from has_api_key that one is stored.
    EXPECT_FALSE(made.body.contains("sk_test_secret_9876"));
    EXPECT_EQ(made.data().value("has_api_key"), QJsonValue(true));
    const qint64 id = made.data().value("id").toInteger();
    EXPECT_FALSE(client->get("integrations", {}, manager).body.contains("sk_test_secret_9876"));
    EXPECT_EQ(client->post("integrations", {{"action", "test"}, {"id", id}}, manager).status, 200);
    // The toggle flips the state, so false here means that the connector was active when created.
    EXPECT_EQ(client->post("integrations", {{"action", "toggle"}, {"id", id}}, manager).data().value("is_active"), QJsonValue(false));
    // Depends on the toggle just before: it is the inactive state that makes the sync fail.
    EXPECT_EQ(client->post("integrations", {{"action", "sync"}, {"id", id}}, manager).status, 422) << "an inactive connector does not sync";
}
