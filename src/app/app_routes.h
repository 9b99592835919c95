#pragma once

class QWidget;

// The screens that replace the whole navigation stack: the welcome and
// sign-in screen, and the homes of the two kinds of user, each wrapped in
// the session scope that renews the session.
struct AppRoutes {
    // The welcome screen; a sign-in there replaces the stack with signedInHome().
    // Built in `parent` when given (laid out at its size there, never moved).
    static QWidget* welcomeScreen(QWidget* parent = nullptr);
    static QWidget* tenantHome();   // AppHomeScreen inside SessionPersistenceScope
    static QWidget* consoleHome();  // the operator console inside SessionPersistenceScope
    // The console's inbox count and tapped notification, from the notification service.
    static void installConsoleNotificationHooks();
    // The console for a platform user, else the tenant home.
    static QWidget* signedInHome();
    // Installs every tenant screen's sections and routes in the screen
    // registry (run again after a registry reset: entries are replaced).
    static void registerTenantScreens();
    // Replaces the navigation stack that shows `context` with `screen`.
    static void replaceStack(QWidget* context, QWidget* screen);
};
