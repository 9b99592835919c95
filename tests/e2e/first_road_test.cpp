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

    // Browse: the sidebar moves between sections the role allows.
    for (const char* tile : {"navTile_sales", "navTile_products", "navTile_customers"}) {
        auto* w = waitFor<QWidget>(tile);
        ASSERT_NE(w, nullptr) << tile;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    EXPECT_EQ(home->currentSection(), AppSection::customers);
    saveScreenshot(app, "e2e_signed_in_1280x720");

    // Sign out: confirm, and back on the sign-in screen with nothing kept.
    QTest::mouseClick(waitFor<QWidget>("drawerLogout"), Qt::LeftButton);
    auto* confirm = waitFor<QPushButton>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_NE(waitFor<QLineEdit>("loginEmail"), nullptr);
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
