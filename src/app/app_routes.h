#pragma once

class QWidget;

// The screens that replace the whole navigation stack: the welcome and
// sign-in screen, and the homes of the two kinds of user, each wrapped in
// the session scope that renews the session.
struct AppRoutes {
    static QWidget* welcomeScreen();
    static QWidget* tenantHome();   // AppHomeScreen inside SessionPersistenceScope
    static QWidget* consoleHome();  // the operator console inside SessionPersistenceScope
    // The console for a platform user, else the tenant home.
    static QWidget* signedInHome();
    // Replaces the navigation stack that shows `context` with `screen`.
    static void replaceStack(QWidget* context, QWidget* screen);
};
