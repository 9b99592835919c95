#pragma once

#include <QObject>
#include <functional>

class QWidget;

// What the home and the session scope call of services that other parts of
// the application provide (notifications, review and install prompts, the
// operator's impersonation). Each slot completes at once until its service
// installs itself.
struct AppServiceHooks {
    using Done = std::function<void()>;
    using Step = std::function<void(QObject* receiver, Done done)>;

    static Step& syncPushToken();      // push registration with the backend
    static Step& liveAlertsSync();     // live alerts, when the window is shown again
    static Step& liveAlertsSyncOnLeave();
    static Step& recordAppLaunch();    // review prompt launch count
    // Opens the page of a notification tapped before the home existed.
    static std::function<void(QWidget* context, Done done)>& consumePendingOpen();
    static std::function<void(QWidget* context)>& scheduleInstallPrompt();
    static std::function<void(QWidget* context)>& scheduleReviewPrompt();

    static void run(const Step& step, QObject* receiver, Done done);
    static void resetForTesting();
};
