// What the backend does by the clock: a scheduled announcement reaches the
// shops once at its time, also across a restart; recurring documents are
// issued; an overdue subscription becomes overdue. The clock is moved through
// the test switch, never waited for.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Runs a real backend process whose clock is moved by request, and checks what each run of due
// work reports and leaves behind. start() launches the process over one temporary data directory
// and signs in an operator and a manager. The tests then move the clock, read the counts in the
// answer's "done" object, and ask the lists over HTTP whether they agree. Calling start() again
// inside a test is the restart: the directory and its data stay, while the process, client and
// cookies are replaced.
class SchedulerTest : public ::testing::Test {
protected:
    // A fatal failure here, also one raised inside start(), keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        start();
    }
    void start() {
        client.reset();
        // The old process object must go before the new one is made. Assigning over it would build
        // the new process first, and two would share one data directory for a moment.
        backend.reset();
        // Sessions expire by the clock these tests move by months: a year's
        // idle lifetime keeps the signed-in users through the moves.
        backend = std::make_unique<BackendProcess>(
            QStringList{"--enable-faults", "--data-dir", data.path(), "--session-ttl", QString::number(365 * 86400)});
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
        // Both cookies are taken anew at every start, so a test that restarts goes on with op and
        // manager as before.
        op = client->login(kOperator, kOperatorPassword).sessionCookie();
        manager = client->login(kManager, kPassword).sessionCookie();
        ASSERT_FALSE(op.isEmpty());
        ASSERT_FALSE(manager.isEmpty());
    }
    // Moves the backend's clock forward and returns the answer's data, where "done" counts the
    // work by kind. Zero seconds leaves the time alone and only runs what is due. With run false
    // the time passes but the tests expect nothing to be done yet.
    QJsonObject moveClock(qint64 seconds, bool run = true) {
        const HttpReply r = client->moveClock(seconds, run);
        EXPECT_EQ(r.status, 200) << r.body.toStdString();
        return r.data();
    }
    // The backend's time, not the machine's: the two drift apart with the first move, so dates
    // sent to the backend are reckoned from this one.
    QString clockNow() { return client->sendTo("GET", QStringLiteral("/__test/clock")).data().value("now").toString(); }
    // Counts the manager's notifications with exactly this title, so a second filing shows as 2
    // instead of passing unseen. It reads one page of at most 100.
    int shopCopies(const QString& title) {
        int n = 0;
        const HttpReply r = client->get(QStringLiteral("notifications-crud"), QUrlQuery{{"per_page", "100"}}, manager);
        for (const QJsonValue& v : r.data().value("items").toArray()) n += v.toObject().value("title").toString() == title;
        return n;
    }
    // Creates an announcement as the operator that starts the given minutes after the backend's
    // present time. The start is sent without seconds, so it can fall up to 59 seconds early: at
    // 10:00:45, 120 minutes ahead becomes 12:00.
    qint64 announce(const QString& title, int inMinutes) {
        const QString at = QDateTime::fromString(clockNow(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                               .addSecs(inMinutes * 60)
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const HttpReply r = client->post(QStringLiteral("platform-announcements"),
                                         {{"action", "create"}, {"title", title}, {"message", "Coupure de 22 h à 23 h"},
                                          {"type", "maintenance"}, {"target", "all"}, {"starts_at", at}},
                                         op);
        EXPECT_TRUE(r.success()) << r.body.toStdString();
        return r.data().value("id").toInteger();
    }
    // Declared before the process, so it is destroyed after it: members go in reverse order, and
    // the directory outlives the backend that uses it.
    QTemporaryDir data;
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<BackendClient> client;
    QString op, manager;
};

TEST_F(SchedulerTest, AScheduledAnnouncementReachesTheShopsOnceAtItsTime) {
    const QString title = QStringLiteral("Maintenance planifiée");
    announce(title, 120);
    EXPECT_EQ(moveClock(0).value("done").toObject().value("announcements").toInt(), 0);
    EXPECT_EQ(shopCopies(title), 0);

    // Three hours is one past the start set two hours ahead, so exactly this run has the
    // announcement to file.
    EXPECT_EQ(moveClock(3 * 3600).value("done").toObject().value("announcements").toInt(), 1);
    EXPECT_EQ(shopCopies(title), 1);
    // Later runs, and a restart, do not file it again.
    EXPECT_EQ(moveClock(60).value("done").toObject().value("announcements").toInt(), 0);
    // The count of 1 must come from what the data directory holds, since nothing in the first
    // process's memory survives this.
    start();
    EXPECT_EQ(moveClock(0).value("done").toObject().value("announcements").toInt(), 0);
    EXPECT_EQ(shopCopies(title), 1);
}

TEST_F(SchedulerTest, WorkThatFellDueWhileStoppedIsDoneAtStart) {
    const QString title = QStringLiteral("Nouvelle version");
    announce(title, 30);
    moveClock(3600, false); // the hour passes while the backend is down
    // Still none before the restart, which shows that the copy found afterwards was filed by the
    // start itself.
    EXPECT_EQ(shopCopies(title), 0);
    start();
    EXPECT_EQ(shopCopies(title), 1);
    // The start has already done the work, so an explicit run finds nothing left.
    EXPECT_EQ(moveClock(0).value("done").toObject().value("announcements").toInt(), 0);
}

TEST_F(SchedulerTest, RecurringDocumentsAreIssuedAndOverdueSubscriptionsBecomeOverdue) {
    // The owner's sign-in asks for the e-mailed code first.
    const QString pending = client->login(kOwner, kPassword).sessionCookie();
    // The second step repeats the password and adds the code and the first step's cookie. Only the
    // cookie this step returns is a signed-in session.
    const QString owner =
        client->login(kOwner, kPassword, QStringLiteral("dev-test"), backend->lastCodeFor(kOwner), pending).sessionCookie();
    const HttpReply list = client->get(QStringLiteral("invoices"), QUrlQuery{{"type", "recurring"}, {"per_page", "50"}}, owner);
    ASSERT_TRUE(list.success()) << list.body.toStdString();
    // Reads the total from the pagination, so one row per page is enough. It counts type
    // "invoice", apart from the recurring documents asked for above.
    const auto invoicesNow = [&] {
        return client->get(QStringLiteral("invoices"), QUrlQuery{{"type", "invoice"}, {"per_page", "1"}}, owner)
            .data()
            .value("pagination")
            .toObject()
            .value("total")
            .toInt();
    };
    const int before = invoicesNow();
    // Every recurring document of the demo falls due within two months.
    const QJsonObject done = moveClock(62 * 86400).value("done").toObject();
    EXPECT_GT(done.value("recurring_documents").toInt(), 0);
    // Each recurring document reported as issued must have added exactly one invoice, no more and
    // no fewer.
    EXPECT_EQ(invoicesNow(), before + done.value("recurring_documents").toInt());
    // A second run at the same moment must not issue the same period again.
    EXPECT_EQ(moveClock(0).value("done").toObject().value("recurring_documents").toInt(), 0);

    // A subscription whose invoice has fallen due is overdue, and the dashboard
    // and the subscriptions page count it alike.
    const HttpReply subs = client->get(QStringLiteral("platform-subscriptions"), QUrlQuery{{"status", "active"}, {"per_page", "100"}}, op);
    // Asked for after the two-month move, so the subscription chosen is one that is still active
    // at the new time.
    const QJsonArray active = subs.data().value("items").toArray();
    ASSERT_FALSE(active.isEmpty());
    const QJsonObject sub = active.first().toObject();
    // The due date is ten days after the backend's today; the machine's own date would already lie
    // two months behind.
    const HttpReply invoice = client->post(QStringLiteral("platform-invoices"),
                                           {{"action", "create"}, {"enterprise_id", sub.value("enterprise_id")}, {"subscription_id", sub.value("id")},
                                            {"amount", 49}, {"tax_amount", 9.8}, {"status", "sent"},
                                            {"due_date", QDateTime::fromString(clockNow(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                             .date()
                                                             .addDays(10)
                                                             .toString(Qt::ISODate)}},
                                           op);
    ASSERT_TRUE(invoice.success()) << invoice.body.toStdString();
    EXPECT_EQ(moveClock(86400).value("done").toObject().value("overdue_subscriptions").toInt(), 0); // not yet due
    // One day and then twelve make thirteen, three past the due date. At least one is asked for,
    // because other subscriptions may fall overdue in the same run.
    EXPECT_GE(moveClock(12 * 86400).value("done").toObject().value("overdue_subscriptions").toInt(), 1);
    const HttpReply detail = client->get(QStringLiteral("platform-subscriptions"), QUrlQuery{{"id", QString::number(sub.value("id").toInteger())}}, op);
    EXPECT_TRUE(detail.body.contains("\"past_due\"")) << detail.body.toStdString();
    const qint64 pastDue = client->get(QStringLiteral("platform-subscriptions"), {}, op).data().value("stats").toObject().value("past_due").toInteger();
    const qint64 dashboard =
        client->get(QStringLiteral("platform-dashboard"), {}, op).data().value("kpis").toObject().value("subscriptions_past_due").toInteger();
    // The two figures come from different endpoints, so this fails if they count by different
    // rules.
    EXPECT_EQ(pastDue, dashboard);
    // Going through a variant takes a number or a text alike, while a missing field gives an empty
    // string. Only the presence of the figure is checked, not its amount.
    const QString mrrPage = client->get(QStringLiteral("platform-subscriptions"), {}, op).data().value("stats").toObject().value("mrr_estimate").toVariant().toString();
    EXPECT_FALSE(mrrPage.isEmpty());
}

} // namespace
