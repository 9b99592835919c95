/*
 * Shared ground for the tests of the sign-in pages: it puts a Navigator with the welcome screen in
 * a real window on top of the fake backend of ApiFixture. A test scripts the backend's answers,
 * calls openWelcome(), then reaches controls by object name through find(). The navigator is the
 * state they share, and find() and TearDown() both work on it. The free helpers change the
 * language under live widgets and let queued events run.
 */
#pragma once

#include "app/app_routes.h"

#include "api/api_fixture.h"

#include "app/auth/auth_welcome_screen.h"
#include "app/navigation/navigator.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/locale/locale_controller.h"

#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <memory>

// Tells every widget that the language changed, as the application object does.
inline void switchLanguage(const QString& apiCode) {
    // The locale is changed first, because sendEvent() delivers at once and the handlers read the
    // new language while the loop runs.
    LocaleController::instance().setFromApiCode(apiCode, false);
    for (QWidget* w : QApplication::allWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &change);
    }
    QApplication::processEvents();
}

// Runs what is due now and does not wait, so a timer that has not expired stays pending. Several
// rounds are made because handling one event may post another.
inline void settle(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) QApplication::processEvents();
}

// A window whose navigator shows the welcome screen, against the fake backend.
class AuthFixture : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // Without animations a sheet is in its final place as soon as it opens or closes, so tests
        // need not wait for it.
        CorvantaModalRoute::setAnimationsEnabled(false);
    }
    void TearDown() override {
        // The screens go first, while the backend set up by the base class still exists.
        nav.reset();
        settle();
        ApiFixture::TearDown();
    }
    AuthWelcomeScreen* openWelcome(QSize size = {1280, 720}) {
        // A second call replaces the navigator, so pointers to screens from an earlier call must
        // no longer be used.
        nav = std::make_unique<Navigator>();
        nav->resize(size);
        // The cast is unchecked and relies on the route creating an AuthWelcomeScreen.
        auto* screen = static_cast<AuthWelcomeScreen*>(AppRoutes::welcomeScreen());
        nav->push(screen);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        settle();
        // Beside the card, the hero's column comes in the turns after its first paint.
        (void)QTest::qWaitFor([&] { return screen->isComplete(); }, 5000);
        return screen;
    }
    // Looks in the topmost modal first, so a control in an open sheet wins over one of the same
    // name on the page beneath. Gives nullptr when neither has it, or when nothing there with that
    // name has type T.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        if (auto* r = CorvantaModalRoute::topmost(nav.get()))
            if (auto* w = r->findChild<T*>(name)) return w;
        return nav ? nav->findChild<T*>(name) : nullptr;
    }
    // Answers of the session check and of what the tenant home asks at start.
    void scriptSignedInBackend(const QString& userType = QStringLiteral("employee")) {
        backend.on("GET", "/api/auth-me.php",
                   FakeResponse::json(QJsonObject{{"logged_in", true},
                                                  {"user_type", userType},
                                                  {"enterprise_name", "Boutique Lumière"},
                                                  {"enterprise_id", 12},
                                                  {"employee_id", 34},
                                                  {"role_slug", "manager"},
                                                  {"permissions", QJsonObject{{"dashboard.view", true}}}}));
        backend.on("GET", "/api/notifications-crud.php",
                   FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"unread", 0}}}}));
        backend.on("GET", "/api/parametres-entreprise.php",
                   FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{}}}));
        backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    }
    std::unique_ptr<Navigator> nav;
};
