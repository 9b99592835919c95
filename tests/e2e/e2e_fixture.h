#pragma once

// The application against the local test backend in its own process, driven
// like a user would.
#include "support/backend_harness.h"

#include "app/app_home_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "main.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

class E2eFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        CorvantaModalRoute::setAnimationsEnabled(false);
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        qputenv("CORVANTA_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(backend.port()));
    }
    void TearDown() override {
        delete app;
        app = nullptr;
        qunsetenv("CORVANTA_API_BASE_URL");
        CorvantaModalRoute::setAnimationsEnabled(true);
        resetTestEnvironment();
    }
    void startApp() {
        app = new CorvantaApp;
        app->resize(1280, 720);
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app));
    }
    template <class T>
    // Each wait ends once its screen is there; the ceiling is for a backend or
    // client that never gets there, not for a slow machine.
    T* waitFor(const QString& name, int ms = kBackendPatienceMs) {
        T* w = nullptr;
        QTest::qWaitFor([&] { return (w = app->findChild<T*>(name)) && w->isVisible(); }, ms);
        return w && w->isVisible() ? w : nullptr;
    }
    AppHomeScreen* waitForHome() {
        AppHomeScreen* home = nullptr;
        QTest::qWaitFor([&] { return (home = app->findChild<AppHomeScreen*>()) && home->ready(); }, kBackendPatienceMs);
        return home && home->ready() ? home : nullptr;
    }
    // Types the credentials and presses Enter; does not wait for the outcome.
    void submitCredentials(const QString& email, const QString& password) {
        auto* mail = waitFor<QLineEdit>("loginEmail");
        ASSERT_NE(mail, nullptr);
        QTest::keyClicks(mail, email);
        auto* pass = waitFor<QLineEdit>("loginPassword");
        ASSERT_NE(pass, nullptr);
        QTest::keyClicks(pass, password);
        QTest::keyClick(pass, Qt::Key_Return);
    }
    // Starts the program and signs the demo manager in; `home` is the tenant home.
    void signInAsManager() {
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        home = waitForHome();
        ASSERT_NE(home, nullptr);
    }
    // A widget of the topmost sheet or dialog, else of the window.
    template <class T = QWidget>
    T* inTop(const QString& name) {
        if (auto* r = CorvantaModalRoute::topmost(app))
            if (auto* w = r->findChild<T*>(name)) return w;
        return app->findChild<T*>(name);
    }
    // Opens the select field's picker and taps the option reading `label`.
    bool choose(const QString& field, const QString& label) {
        auto* f = inTop<CorvantaSelectFieldBase>(field);
        if (!f) return false;
        QWidget* before = CorvantaModalRoute::topmost(app);
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        if (!QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) != before; }, 5000)) return false;
        CorvantaModalRoute* picker = CorvantaModalRoute::topmost(app);
        // A searched picker shows its options once the backend has answered.
        CorvantaTapBox* option = nullptr;
        QTest::qWaitFor([&] {
            for (auto* t : picker->findChildren<CorvantaTapBox*>())
                for (auto* text : t->findChildren<CorvantaText*>())
                    if (text->text() == label) option = t;
            return option != nullptr;
        }, 5000);
        if (!option) return false;
        emit option->clicked();
        return QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == before; }, 5000);
    }

    // Every text the widget and its children show.
    static QStringList textsOf(QWidget* w) {
        QStringList out;
        if (!w) return out;
        for (auto* t : w->findChildren<CorvantaText*>()) out << t->text();
        for (auto* l : w->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    // Signs out from the tenant home or the console, confirming, and waits for the sign-in form.
    template <class Home>
    void signOutFrom(Home* h) {
        h->handleLogout();
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (confirm = inTop<QAbstractButton>("confirmButton")) != nullptr; }, kBackendPatienceMs));
        confirm->click();
        ASSERT_NE(waitFor<QLineEdit>("loginEmail"), nullptr);
    }

    BackendProcess backend;
    CorvantaApp* app = nullptr;
    AppHomeScreen* home = nullptr;
};
