#pragma once

// The application against the local test backend in its own process, driven
// like a user would.
#include "support/backend_harness.h"

#include "app/app_home_screen.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "main.h"
#include "support/test_environment.h"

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
    T* waitFor(const QString& name, int ms = 10000) {
        T* w = nullptr;
        QTest::qWaitFor([&] { return (w = app->findChild<T*>(name)) && w->isVisible(); }, ms);
        return w && w->isVisible() ? w : nullptr;
    }
    AppHomeScreen* waitForHome() {
        AppHomeScreen* home = nullptr;
        QTest::qWaitFor([&] { return (home = app->findChild<AppHomeScreen*>()) && home->ready(); }, 10000);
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

    BackendProcess backend;
    CorvantaApp* app = nullptr;
};
