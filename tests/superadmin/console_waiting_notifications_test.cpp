// An operator who signs in after a company signed up finds its notification
// waiting in the console's inbox; opening it shows the new enterprise and
// marks the operator's copy read on the server. Against the real backend.
#include "app/kit/page_stack.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "services/notifications/push_notification_inbox.h"
#include "services/values/backend_date_text.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/platform_screens.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_push_navigation.h"
#include "support/backend_harness.h"
#include "support/gtest_qtry.h"

#include <QApplication>
#include <QJsonArray>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Follows one sign-up notification from the backend to the console and back. The test posts the
// request built here while nobody is signed in, then signs an operator in and polls once, which
// files the entry in the local inbox. The entry's data drives the push navigation to the
// enterprise's page, and the server is asked at the end whether the operator's copy is still
// unread. The order matters: a sign-up posted after the login would not be a waiting one. Client,
// console screens and hooks are shared by the process, so the test resets them before it ends.
QJsonObject waitingSignUp(const QString& company, const QString& admin) {
    return {{"entreprise", QJsonObject{{"name", company}, {"email", admin}, {"country_id", 1}, {"sector", "retail"},
                                      {"default_currency_id", 1}, {"timezone", "Europe/Paris"}, {"locale", "fr_FR"}}},
            {"administrateur", QJsonObject{{"first_name", "Léa"}, {"last_name", "Martin"}, {"email", admin},
                                          {"password", "Atelier-2026!"}, {"password_confirm", "Atelier-2026!"}}},
            {"boutique", QJsonObject{{"name", company + QStringLiteral(" - Siège")}}},
            {"terms", true},
            {"locale", "fr_FR"}};
}

TEST(ConsoleWaitingNotifications, FiledBeforeSignInTheyAreInTheInboxAndOpenTheEnterprise) {
    BackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // A plain HTTP client beside the application's own: it plays the company, and later checks the
    // server's records without going through the code under test.
    BackendClient client(backend.port());
    // The company signs up while no operator is at the console.
    const HttpReply created = client.post(QStringLiteral("inscription"), waitingSignUp(QStringLiteral("Fromagerie Attente"), "lea@fromagerie.test"));
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    // Kept to prove at the end that the page opened is the one of this very company.
    const qint64 enterprise = created.json.value("enterprise_id").toInteger();
    ASSERT_GT(enterprise, 0);

    // The operator signs in a while later: the entry keeps the sign-up's time.
    QTest::qWait(1200);
    connectClientTo(backend.port());
    // Process-wide, so it is switched on again at the end of the test.
    CorvantaModalRoute::setAnimationsEnabled(false);
    QObject rx;
    std::optional<ApiLoginResult> login;
    ApiService::instance().login(kOperator, kOperatorPassword, {}, &rx, [&](ApiLoginResult r) { login = r; });
    QTRY_VERIFY_WITH_TIMEOUT(login.has_value(), 15000);
    ASSERT_TRUE(login->success);
    // The identity from the login is applied before the poll, which runs for the operator signed
    // in.
    ApiService::instance().applyLoginIdentity(login->userType, login->roleSlug);

    // The operator's first poll on this machine.
    bool polled = false;
    DesktopNotificationPollService::instance().pollForTesting([&] { polled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(polled, 15000);
    QJsonObject entry;
    // The company may be named in the title or in the message, so both are searched. An entry left
    // empty means that none matched.
    for (const QJsonObject& e : PushNotificationInbox::list())
        if (e.value("title").toString().contains(QStringLiteral("Fromagerie Attente")) ||
            e.value("message").toString().contains(QStringLiteral("Fromagerie Attente")))
            entry = e;
    ASSERT_FALSE(entry.isEmpty()) << "the sign-up waits in the inbox";
    EXPECT_GE(PushNotificationInbox::unreadCount(), 1);
    const QJsonObject data = entry.value("data").toObject();
    // The route tells the navigation below which kind of page to open.
    EXPECT_EQ(data.value("route").toString(), "platform_enterprise");
    {
        // Reads the notification's creation time from the server itself, in a session of its own,
        // to compare it with the time kept in the inbox.
        const QString cookie = client.login(kOperator, kOperatorPassword).sessionCookie();
        QString filed;
        for (const QJsonValue& v : client.get(QStringLiteral("platform-notifications"), {}, cookie).data().value("items").toArray())
            if (v.toObject().value("title").toString().contains(QStringLiteral("Fromagerie Attente")) ||
                v.toObject().value("message").toString().contains(QStringLiteral("Fromagerie Attente")))
                filed = v.toObject().value("created_at").toString();
        ASSERT_FALSE(filed.isEmpty());
        const auto server = BackendDateText::parse(filed);
        const QDateTime kept = QDateTime::fromString(entry.value("received_at").toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(server.has_value());
        ASSERT_TRUE(kept.isValid()) << entry.value("received_at").toString().toStdString();
        // Seconds since the epoch do not depend on the time zone either value was written in, and
        // they leave out the milliseconds, which the two texts may not both carry.
        EXPECT_EQ(kept.toSecsSinceEpoch(), server->toSecsSinceEpoch()) << "the entry shows when the company signed up, not the sign-in";
    }

    // Done before the navigation, and undone by the resets at the end.
    registerConsoleScreens();
    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* home = new SuperAdminHomeScreen;
    // The layout makes the window the owner of home, so home goes when the window on the stack
    // does.
    layout->addWidget(home);
    window.show();
    // Empty until the navigation answers, which keeps "no answer yet" apart from a refusal.
    std::optional<bool> opened;
    navigateFromPlatformPush(home, data, [home](PlatformSection s) { home->selectSection(s); }, [&](bool ok) { opened = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 10000);
    EXPECT_TRUE(*opened);
    EnterpriseDetailScreen* detail = nullptr;
    // The page goes wherever the window's page host puts it.
    const auto findDetail = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // findChild() looks at descendants and not at the object itself, so a page that is a
            // window of its own needs this cast.
            if (auto* d = qobject_cast<EnterpriseDetailScreen*>(top)) return d;
            if (auto* d = top->findChild<EnterpriseDetailScreen*>()) return d;
        }
        // The cast gives this return the same type as the ones above; a bare nullptr would not let
        // the lambda's return type be deduced.
        return static_cast<EnterpriseDetailScreen*>(nullptr);
    };
    // The page exists before its data does, so the wait also covers the record that the next line
    // reads.
    QTRY_VERIFY_WITH_TIMEOUT((detail = findDetail()) && detail->detail().has_value(), 15000);
    EXPECT_EQ(detail->detail()->enterprise.value("id").toInteger(), enterprise);

    // The operator's copy on the server is read now.
    const QString cookie = client.login(kOperator, kOperatorPassword).sessionCookie();
    // Sends a new request at each call, so the wait below sees the change as soon as the server
    // has it.
    const auto stillUnread = [&] {
        for (const QJsonValue& v : client.get(QStringLiteral("platform-notifications"), QUrlQuery{{"status", "unread"}}, cookie)
                                       .data()
                                       .value("items")
                                       .toArray())
            if (v.toObject().value("type").toString() == u"signup" &&
                v.toObject().value("title").toString().contains(QStringLiteral("Fromagerie Attente")))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!stillUnread(), 10000);
    // The enterprise's page opened as a window of its own: it goes with the test.
    QPointer<QWidget> own(detail->window() != &window ? detail->window() : nullptr);
    PageStack::pop(detail);
    // Runs the deletions that were put off until the event loop, so that the search below does not
    // find a page about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer is null if the window has already been deleted or if the page was inside the
    // test's window, and deleting null does nothing.
    delete own.data();
    EXPECT_EQ(findDetail(), nullptr);
    PlatformScreens::resetForTesting();
    PlatformConsoleHooks::resetForTesting();
    CorvantaModalRoute::setAnimationsEnabled(true);
    releaseClient();
}

} // namespace
