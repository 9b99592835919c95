/*
 * Shares one backend process across a test suite and builds the client session and console window
 * anew for each test. Signing in goes through the client's own login call, and the window is built
 * only once that has succeeded. What one test writes to the backend is still there for the next.
 */
#pragma once

// The operators' console signed in against the real test backend: one backend
// for the suite, an operator session (the super administrator's unless a test
// signs in itself) and the console's home in a 1280x720 window.

#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/platform_screens.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "support/backend_harness.h"
#include "support/gtest_qtry.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class ConsoleOnBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
    }
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override { signIn(demo_accounts::kOperator); }
    void signIn(const QString& email) {
        connectClientTo(backend->port());
        CorvantaModalRoute::setAnimationsEnabled(false);
        QObject rx;
        // Empty until the callback runs, which tells "no answer yet" apart from a refused sign-in.
        std::optional<ApiLoginResult> login;
        ApiService::instance().login(email, demo_accounts::kOperatorPassword, {}, &rx, [&](ApiLoginResult r) { login = r; });
        QTRY_VERIFY_WITH_TIMEOUT(login.has_value(), 15000);
        ASSERT_TRUE(login->success) << login->error.value_or(QString()).toStdString();
        ApiService::instance().applyLoginIdentity(login->userType, login->roleSlug);
        registerConsoleScreens();
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout gives this widget to the window, which deletes it; home must not be used
        // after window.reset().
        home = new SuperAdminHomeScreen;
        layout->addWidget(home);
        window->show();
    }
    void TearDown() override {
        // The window goes first, so its screens are destroyed before the registrations and the
        // client are reset.
        window.reset();
        PlatformScreens::resetForTesting();
        PlatformConsoleHooks::resetForTesting();
        CorvantaModalRoute::setAnimationsEnabled(true);
        releaseClient();
    }

    static inline std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<QWidget> window;
    SuperAdminHomeScreen* home = nullptr;
};
