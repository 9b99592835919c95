// The road of one announcement: the operator publishes it to every tenant,
// signs out, and the demo manager finds it in the notifications with the
// bell's count one higher.
#include "e2e/e2e_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/navigation/app_shell.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QTextEdit>
#include <QUrlQuery>

using namespace demo_accounts;

namespace {

// Adds nothing to the end-to-end fixture; it only gives the test its suite name.
class CommunicationRoad : public E2eFixture {};

TEST_F(CommunicationRoad, AnAnnouncementPublishedToAllReachesTheManagersBell) {
    // This client works beside the app with its own manager session. The count must be read before
    // the announcement is published, as the end of the test expects exactly one more.
    BackendClient client(backend.port());
    const QString managerCookie = client.login(kManager, kPassword).sessionCookie();
    const qint64 before = client.get("notifications-crud", QUrlQuery{{"unread_count", "1"}}, managerCookie).data().value("unread").toInteger();

    startApp();
    submitCredentials(kOperator, kOperatorPassword);
    SuperAdminHomeScreen* console = nullptr;
    // The lambda stores the console it finds, so the pointer is ready for use once the wait
    // succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (console = app->findChild<SuperAdminHomeScreen*>()) != nullptr; }, 15000));
    console->selectSection(PlatformSection::announcements);
    auto* create = waitFor<QAbstractButton>("announcementsCreate", 15000);
    ASSERT_NE(create, nullptr);
    // The form is opened only after the list is on screen, so the section has finished its first
    // loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* v = app->findChild<QListView*>("announcementsList"); return v && v->isVisible(); }, 15000));
    create->click();
    auto* title = waitFor<QLineEdit>("announcementTitle");
    ASSERT_NE(title, nullptr);
    QTest::keyClicks(title, "Maintenance dimanche");
    // The message and the submit button are looked up in the topmost layer, where the form is.
    inTop<QTextEdit>("announcementMessage")->setPlainText("Le service sera coupé dimanche de 3 h à 4 h.");
    inTop<QAbstractButton>("announcementSubmit")->click();
    QString summary;
    // Polls until the snackbar carries the creation summary, so any other text shown before it is
    // passed over.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* s = CorvantaSnackBar::current(app);
        summary = s ? s->text() : QString();
        return summary.startsWith("Annonce créée — ");
    }, 15000));
    // Notifications and enterprises must start with a digit from 1 to 9, while the push count may
    // be 0: "Annonce créée — 12 notif., 0 push (4 entreprises)" matches, "0 notif." does not.
    EXPECT_TRUE(QRegularExpression("^Annonce créée — [1-9]\\d* notif\\., \\d+ push \\([1-9]\\d* entreprises\\)$").match(summary).hasMatch())
        << summary.toStdString();
    // The new row must appear without any manual refresh by the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(app->findChild<QListView*>("announcementsList")).contains("Maintenance dimanche"); }, 15000));

    saveScreenshot(app, "console_announcements_demo_1280x720");
    // The other two desks show their demo campaigns.
    console->selectSection(PlatformSection::emailMarketing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(app->findChild<QListView*>("emailCampaignsList")).contains("Votre essai se termine bientôt"); }, 15000));
    saveScreenshot(app, "console_email_marketing_demo_1280x720");
    console->selectSection(PlatformSection::pushMarketing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(app->findChild<QListView*>("pushCampaignsList")).contains("Nouveau dans Corvanta"); }, 15000));
    saveScreenshot(app, "console_push_marketing_demo_1280x720");

    console->handleLogout();
    // Logging out asks for confirmation first; the login field's return then shows that the
    // session screen is gone and the manager can sign in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QAbstractButton>("confirmButton"); }, 10000));
    inTop<QAbstractButton>("confirmButton")->click();
    ASSERT_NE(waitFor<QLineEdit>("loginEmail", 15000), nullptr);

    submitCredentials(kManager, kPassword);
    home = waitForHome();
    ASSERT_NE(home, nullptr);
    // The shell may not exist yet when home appears, so it is checked on each poll and again in
    // the failure text, where -1 means no shell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->shell() && home->shell()->unreadCount() == before + 1; }, 15000))
        << "bell shows " << (home->shell() ? home->shell()->unreadCount() : -1) << ", expected " << before + 1;
    home->shell()->openNotifications();
    // The count alone could come from another notification; the title proves it is this
    // announcement.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(app->findChild<QListView*>("notificationsList")).contains("Maintenance dimanche"); }, 15000));
}

} // namespace
