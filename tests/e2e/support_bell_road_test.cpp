// The bells of one support ticket, through the real client against the local
// test backend: the operator is signed in to the console when a shop opens a
// ticket from its own workstation; one poll later the operator's bell shows it,
// the ticket opens from the bell, the operator answers it, and the shop's bell
// counts the answer when the manager signs in.
#include "e2e/e2e_fixture.h"

#include "app/navigation/app_shell.h"
#include "app/pages/notifications/push_notification_service.h"
#include "e2e/notification_service_standin.h"
#include "support/list_helpers.h"
#include "services/api/api_service.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "services/notifications/desktop_notifier.h"
#include "services/notifications/push_notification_inbox.h"
#include "superadmin/navigation/super_admin_home_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

using namespace demo_accounts;

namespace {

const QString kBellSubject = QStringLiteral("Tiroir-caisse bloqué");
const QString kBellReply = QStringLiteral("Vérifiez le câble du tiroir, puis relancez un test d'ouverture.");

class SupportBellRoad : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        if (HasFatalFailure()) return;
        standIn = processNotificationStandIn();
        if (!standIn) GTEST_SKIP() << "no dbus-daemon";
        DesktopNotifier::install(nullptr);
        DesktopNotificationPollService::instance().resetForTesting();
        PushNotificationService::instance().resetForTesting();
    }
    void TearDown() override {
        DesktopNotificationPollService::instance().resetForTesting();
        PushNotificationService::instance().resetForTesting();
        DesktopNotifier::install(nullptr);
        E2eFixture::TearDown();
    }
    // One poll of the notification service, as its timer would run it.
    bool pollOnce() {
        bool done = false;
        DesktopNotificationPollService::instance().pollForTesting([&] { done = true; });
        return QTest::qWaitFor([&] { return done; }, 10000);
    }
    int consoleBell() const {
        auto* badge = app->findChild<QLabel*>("platformBellBadge");
        return badge && badge->isVisible() ? badge->text().toInt() : 0;
    }
    // The shop's own workstation: the manager signs in there and opens a ticket.
    qint64 shopOpensTicket() {
        BackendClient shop(backend.port());
        const QString cookie = shop.login(kManager, kPassword, "shop-desk").sessionCookie();
        if (cookie.isEmpty()) return 0;
        const HttpReply r = shop.post("support-crud", {{"action", "create"}, {"subject", kBellSubject},
                                                       {"message", "Le tiroir ne s'ouvre plus après une vente en espèces."},
                                                       {"priority", "high"}},
                                      cookie);
        return r.success() ? r.data().value("id").toInteger() : 0;
    }
    int shopUnread() {
        BackendClient shop(backend.port());
        const QString cookie = shop.login(kManager, kPassword, "shop-desk").sessionCookie();
        return shop.get("notifications-crud", QUrlQuery{{"unread_count", "1"}}, cookie).data().value("unread").toInt();
    }

    NotificationServiceStandIn* standIn = nullptr;
};

TEST_F(SupportBellRoad, TheShopsTicketRingsTheOperatorAndTheAnswerRingsTheShop) {
    PushNotificationService::start();
    ASSERT_TRUE(QTest::qWaitFor([] { return DesktopNotificationPollService::instance().baselineReady(); }, 10000));

    // The operator is at the console; the first poll of the session takes what is already there.
    startApp();
    submitCredentials(kOperator, kOperatorPassword);
    SuperAdminHomeScreen* console = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (console = app->findChild<SuperAdminHomeScreen*>()) && console->isVisible(); }, 15000));
    ASSERT_TRUE(pollOnce());
    ASSERT_TRUE(DesktopNotificationPollService::instance().baselineReady());
    const int bellBefore = consoleBell();
    const qsizetype toastsBefore = standIn->shown.size();

    // The shop opens a ticket; the next poll rings the operator's bell.
    const qint64 ticket = shopOpensTicket();
    ASSERT_GT(ticket, 0);
    const int shopBefore = shopUnread();
    ASSERT_TRUE(pollOnce());
    ASSERT_TRUE(QTest::qWaitFor([&] { return consoleBell() == bellBefore + 1; }, 3000))
        << "bell " << consoleBell() << ", before " << bellBefore;
    ASSERT_EQ(standIn->shown.size(), toastsBefore + 1);
    EXPECT_EQ(standIn->shown.last().summary, "Nouveau ticket : Maison Corvanta Démo");
    EXPECT_EQ(standIn->shown.last().body, kBellSubject);

    // The bell opens the inbox, and the ticket opens from its entry.
    QTest::mouseClick(app->findChild<QAbstractButton*>("platformBell"), Qt::LeftButton);
    QListView* inbox = nullptr;
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        inbox = app->findChild<QListView*>("platformInboxList");
        if (!inbox || !inbox->isVisible() || !inbox->model()) return false;
        for (int r = 0; r < inbox->model()->rowCount(); ++r) {
            const RowCard card = inbox->model()->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>();
            if ((card.title + " " + card.subtitle).contains(kBellSubject)) row = r;
        }
        return row >= 0;
    }, 10000));
    clickRow(inbox, row);
    QPlainTextEdit* reply = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reply = inTop<QPlainTextEdit>("platformTicketReply")) && reply->isVisible(); }, 15000));
    EXPECT_TRUE(textsOf(CorvantaModalRoute::topmost(app)).join(" ").contains(kBellSubject));
    // The entry read, the bell goes back down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return consoleBell() == bellBefore; }, 5000)) << "bell " << consoleBell();

    // The operator answers.
    reply->setPlainText(kBellReply);
    QTest::mouseClick(inTop("platformTicketSend"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = inTop("platformTicketBubble_1"); return b && b->property("staff").toBool(); }, 15000));
    QTest::keyClick(CorvantaModalRoute::topmost(app), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 5000));
    signOutFrom(console);
    if (HasFatalFailure()) return;

    // The manager signs in: the shop's bell counts the answer.
    submitCredentials(kManager, kPassword);
    home = waitForHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell() && home->shell()->unreadCount() == shopBefore + 1; }, 15000))
        << "the shop's bell shows " << (home->shell() ? home->shell()->unreadCount() : -1) << ", expected " << shopBefore + 1;
}

} // namespace
