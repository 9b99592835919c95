// The first road end to end, against the local test backend in its own
// process: start, sign in, browse sections, sign out, as a user would.
#include "e2e/e2e_fixture.h"

#include "app/app_home_screen.h"
#include "app/navigation/app_shell.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/secure_session_storage.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class FirstRoadTest : public E2eFixture {
protected:
    void signIn(const QString& email, const QString& password) { submitCredentials(email, password); }
};
} // namespace

TEST_F(FirstRoadTest, SignInBrowseAndSignOut) {
    startApp();
    // A wrong password first: the backend's message, and still the sign-in screen.
    signIn("manager@demo.corvanta.test", "not-the-password");
    auto* error = waitFor<QLabel>("loginError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error && !error->text().isEmpty(); }, 8000));
    EXPECT_EQ(app->findChild<AppHomeScreen*>(), nullptr);

    auto* pass = waitFor<QLineEdit>("loginPassword");
    pass->clear();
    QTest::keyClicks(pass, "demo-corvanta");
    QTest::keyClick(pass, Qt::Key_Return);
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(ApiService::instance().hasSessionCookie());
    EXPECT_EQ(home->currentSection(), AppSection::dashboard);

    // The sidebar's first entry shows whole under the header card.
    QScrollArea* sidebar = nullptr;
    for (auto* a : app->findChildren<QScrollArea*>("drawerList"))
        if (a->isVisible()) sidebar = a;
    ASSERT_NE(sidebar, nullptr);
    auto* first = waitFor<QWidget>("navTile_dashboard");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sidebar->verticalScrollBar()->value(), 0);
    EXPECT_GE(first->mapTo(sidebar->viewport(), QPoint()).y(), 0) << "the first entry starts under the header card";

    // Browse: the sidebar moves between sections the role allows.
    for (const char* tile : {"navTile_sales", "navTile_products", "navTile_customers"}) {
        auto* w = waitFor<QWidget>(tile);
        ASSERT_NE(w, nullptr) << tile;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    EXPECT_EQ(home->currentSection(), AppSection::customers);
    saveScreenshot(app, "e2e_signed_in_1280x720");

    // Sign out from a page whose search field holds the focus, as after typing in it:
    // confirm, and back on the sign-in screen with nothing kept.
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app));
    auto* search = waitFor<QLineEdit>("customersSearch");
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }, 3000));
    QTest::mouseClick(waitFor<QWidget>("drawerLogout"), Qt::LeftButton);
    auto* confirm = waitFor<QPushButton>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    auto* email = waitFor<QLineEdit>("loginEmail");
    ASSERT_NE(email, nullptr);
    // Typing goes straight into the e-mail, not into the page's first button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->focusWidget() == email; }, 3000))
        << "focus: " << (app->focusWidget() ? app->focusWidget()->objectName().toStdString() : std::string("none"));
    QTest::qWaitFor([&] { return app->findChild<AppHomeScreen*>() == nullptr; }, 3000);
    EXPECT_EQ(app->findChild<AppHomeScreen*>(), nullptr);
    EXPECT_FALSE(ApiService::instance().hasSessionCookie());
}

TEST_F(FirstRoadTest, SessionSurvivesARestartOfTheClient) {
    startApp();
    signIn("cashier@demo.corvanta.test", "demo-corvanta");
    ASSERT_NE(waitForHome(), nullptr);
    delete app;
    app = nullptr;

    // A new process would read the same store: a fresh client over it.
    ApiService::resetForTesting();
    startApp();
    auto* home = waitForHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(app->findChild<QLineEdit*>("loginEmail"), nullptr);
}
