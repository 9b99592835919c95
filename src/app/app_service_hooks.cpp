/*
 * Holds replaceable callbacks behind accessors that return a reference to a function-local static,
 * so the same call serves to run a slot and to install a service in it. Each slot starts with a
 * default that does no work and, where it takes a completion callback, calls it at once.
 */
#include "app/app_service_hooks.h"

namespace {
AppServiceHooks::Step immediate() {
    return [](QObject*, AppServiceHooks::Done done) {
        if (done) done();
    };
}
} // namespace

AppServiceHooks::Step& AppServiceHooks::syncPushToken() {
    static Step s = immediate();
    return s;
}
AppServiceHooks::Step& AppServiceHooks::liveAlertsSync() {
    static Step s = immediate();
    return s;
}
AppServiceHooks::Step& AppServiceHooks::liveAlertsSyncOnLeave() {
    static Step s = immediate();
    return s;
}
AppServiceHooks::Step& AppServiceHooks::recordAppLaunch() {
    static Step s = immediate();
    return s;
}
std::function<void(QWidget*, AppServiceHooks::Done)>& AppServiceHooks::consumePendingOpen() {
    static std::function<void(QWidget*, Done)> f = [](QWidget*, Done done) {
        if (done) done();
    };
    return f;
}
std::function<void(QWidget*)>& AppServiceHooks::scheduleInstallPrompt() {
    static std::function<void(QWidget*)> f = [](QWidget*) {};
    return f;
}
std::function<void(QWidget*)>& AppServiceHooks::scheduleReviewPrompt() {
    static std::function<void(QWidget*)> f = [](QWidget*) {};
    return f;
}

// A slot emptied by assignment still completes, so a chain of steps goes on. An installed step
// takes over the duty of calling `done`.
void AppServiceHooks::run(const Step& step, QObject* receiver, Done done) {
    if (step) step(receiver, std::move(done));
    else if (done) done();
}

// These values must match the initial ones in the accessors above.
void AppServiceHooks::resetForTesting() {
    syncPushToken() = immediate();
    liveAlertsSync() = immediate();
    liveAlertsSyncOnLeave() = immediate();
    recordAppLaunch() = immediate();
    consumePendingOpen() = [](QWidget*, Done done) {
        if (done) done();
    };
    scheduleInstallPrompt() = [](QWidget*) {};
    scheduleReviewPrompt() = [](QWidget*) {};
}
