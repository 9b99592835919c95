#pragma once

// The benches that drive the real client: a fresh root window at 1280x720,
// the demo manager signed in through the sign-in card as a user types it,
// and the home once it is ready (null when any step did not come in time).

#include "bench_support.h"

#include "app/app_home_screen.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/secure_session_storage.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

inline AppHomeScreen* benchSignedInHome(std::unique_ptr<CorvantaApp>& app) {
    ApiService::resetForTesting();
    SecureSessionStorage::instance().resetForTesting();
    app = std::make_unique<CorvantaApp>();
    app->resize(1280, 720);
    app->show();
    (void)QTest::qWaitForWindowExposed(app.get());
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    if (!benchWaitUntil([&] {
            email = app->findChild<QLineEdit*>(QStringLiteral("loginEmail"));
            password = app->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
            return email && password && password->isVisible();
        }, 20000))
        return nullptr;
    email->setText(QStringLiteral("manager@demo.corvanta.test"));
    password->setText(QStringLiteral("demo-corvanta"));
    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    AppHomeScreen* home = nullptr;
    if (!benchWaitUntil([&] { return (home = app->findChild<AppHomeScreen*>()) && home->ready(); }, 30000)) return nullptr;
    return home;
}
