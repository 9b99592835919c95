/*
 * Turns the payload of a clicked desktop notification into a notification record and has its page
 * opened. A click opens at once over a visible home; otherwise the payload waits in the single
 * pending_ slot, which consumePendingOpen and takePendingOpenData both empty. Device registration
 * is held back until initialized_ is set, which happens in the poller's completion callback. Other
 * code reaches the token sync and the pending open through the function slots that installHooks
 * fills.
 */
#include "app/pages/notifications/push_notification_service.h"

#include "app/app_service_hooks.h"
#include "app/pages/notifications/notification_routing.h"
#include "app/widgets/desktop_tray_message.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "services/notifications/desktop_notifier.h"
#include "services/notifications/push_notification_inbox.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Missing or unreadable text becomes JSON null, the one value pushServiceFirstText skips.
QJsonValue pushServiceText(const QJsonObject& o, const char* key) {
    const auto t = ApiRead::text(o.value(QLatin1String(key)));
    return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null);
}

// Order is priority. Only null is passed over, so an empty string counts as found and ends the
// search.
QJsonValue pushServiceFirstText(std::initializer_list<QJsonValue> values) {
    for (const QJsonValue& v : values)
        if (!v.isNull()) return v;
    return QJsonValue(QJsonValue::Null);
}

// A tenant home on screen, which may open a clicked notification at once.
QWidget* pushServiceShownHome() {
    // The class is matched by its meta-object name, so renaming AppHomeScreen would compile here
    // yet make this return null, and every click would then wait as pending.
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits("AppHomeScreen") && w->isVisible()) return w;
    return nullptr;
}

} // namespace

PushNotificationService& PushNotificationService::instance() {
    // Created on first use and not deleted here, so no static destructor runs for it after the
    // application object is gone.
    static PushNotificationService* service = new PushNotificationService;
    return *service;
}

void PushNotificationService::initialize(Done done) {
    if (initialized_) {
        if (done) done();
        return;
    }
    DesktopNotificationPollService::instance().initialize([](const QJsonObject& payload) { instance().onTapped(payload); },
                                                          [this, done] {
                                                              // Set before done runs, so a token sync started from
                                                              // done is not turned away by the initialized_ check.
                                                              initialized_ = true;
                                                              PushNotificationInbox::refreshUnreadCount();
                                                              LiveAlertsSyncService::sync();
                                                              if (done) done();
                                                          });
}

void PushNotificationService::start() {
    installHooks();
    // Nothing waits on the first poll: a toast clicked before a home exists
    // is kept as pending and opened by the next home that starts.
    instance().initialize({});
}

void PushNotificationService::onTapped(const QJsonObject& payload) {
    // A home already on screen opens it now; otherwise the next home start does.
    if (QWidget* home = pushServiceShownHome()) {
        QWidget* window = home->window();
        // Only a minimized window is restored: showNormal on a maximized one would also drop its
        // maximized state.
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
        // The newest click wins; an older payload still waiting would otherwise open later, at the
        // next home start.
        pending_.reset();
        openFromData(home, payload, {});
        return;
    }
    // There is one slot, so a second click before a home exists replaces the first.
    pending_ = payload;
}

void PushNotificationService::consumePendingOpen(QWidget* context, Done done) {
    // With a null or hidden context the payload stays pending for a later home, while done still
    // runs so the caller can go on.
    if (!pending_ || !context || !context->isVisible()) {
        if (done) done();
        return;
    }
    const QJsonObject payload = *pending_;
    // Cleared before opening, so a second call made while the page is open finds nothing and
    // cannot open it twice.
    pending_.reset();
    openFromData(context, payload, std::move(done));
}

void PushNotificationService::openFromData(QWidget* context, const QJsonObject& payload, Done done) {
    if (payload.isEmpty() || !context || !context->isVisible()) {
        if (done) done();
        return;
    }
    // The context can be destroyed while the opened page is up; the refresh then takes ApiService
    // itself as its receiver.
    QPointer<QWidget> guard(context);
    navigateFromNotification(context, mapPushDataToNotification(payload), [guard, done](bool) {
        ApiService::instance().refreshUnreadNotificationCount(guard ? static_cast<QObject*>(guard.data()) : &ApiService::instance(), [done](int) {
            if (done) done();
        });
    });
}

std::optional<QJsonObject> PushNotificationService::takePendingOpenData() {
    std::optional<QJsonObject> p = std::move(pending_);
    // A moved-from optional still holds a value, so without the reset hasPendingOpen would stay
    // true.
    pending_.reset();
    return p;
}

void PushNotificationService::syncTokenWithBackend(QObject* receiver, Done done) {
    if (!initialized_) {
        if (done) done();
        return;
    }
    // The registration result is dropped: done runs the same way after success and failure.
    ApiService::instance().registerMobileDevice(receiver, [done](bool) {
        if (done) done();
    });
}

QJsonObject PushNotificationService::getDiagnostic() const { return DesktopNotificationPollService::instance().getDiagnostic(); }

// Handles three payload shapes in turn: a nested "data" object, a flat payload with a route, and
// anything else, which becomes the data as a whole. For instance {"route": "r", "ui_type": "u"}
// takes the second path and gives type "u", with both keys in the data. A type found nowhere
// becomes "system".
QJsonObject PushNotificationService::mapPushDataToNotification(const QJsonObject& payload) {
    const QJsonValue data = payload.value(u"data");
    if (data.isObject()) {
        const QJsonObject d = data.toObject();
        // The outer field wins over the one nested in "data"; title and message follow the same
        // rule.
        const QJsonValue type = pushServiceFirstText({pushServiceText(payload, "type"), pushServiceText(d, "type")});
        return {{"title", pushServiceFirstText({pushServiceText(payload, "title"), pushServiceText(d, "title")})},
                {"message", pushServiceFirstText({pushServiceText(payload, "message"), pushServiceText(d, "message")})},
                {"type", type.isNull() ? QJsonValue(QStringLiteral("system")) : type},
                {"data", d}};
    }
    const QString route = ApiRead::text(payload.value(u"route")).value_or(QString());
    const QJsonValue message = pushServiceFirstText({pushServiceText(payload, "message"), pushServiceText(payload, "body")});
    if (!route.isEmpty()) {
        QJsonObject d{{"route", route}};
        // Only keys the payload has are copied, so an absent one does not turn up in the data as
        // null.
        for (const char* key : {"route_params", "ui_type", "image_url", "product_name", "customer_id", "live_kind"})
            if (payload.contains(QLatin1String(key))) d.insert(QLatin1String(key), payload.value(QLatin1String(key)));
        const QJsonValue type = pushServiceFirstText({pushServiceText(payload, "type"), pushServiceText(payload, "ui_type")});
        return {{"title", pushServiceText(payload, "title")},
                {"message", message},
                {"type", type.isNull() ? QJsonValue(QStringLiteral("system")) : type},
                {"data", d}};
    }
    const QJsonValue type = pushServiceText(payload, "type");
    return {{"title", pushServiceText(payload, "title")},
            {"message", message},
            {"type", type.isNull() ? QJsonValue(QStringLiteral("system")) : type},
            {"data", payload}};
}

void PushNotificationService::installHooks() {
    DesktopNotifier::trayMessage() = &showDesktopTrayMessage;
    AppServiceHooks::syncPushToken() = [](QObject* receiver, AppServiceHooks::Done done) {
        instance().syncTokenWithBackend(receiver, std::move(done));
    };
    AppServiceHooks::consumePendingOpen() = [](QWidget* context, AppServiceHooks::Done done) {
        instance().consumePendingOpen(context, std::move(done));
    };
}

void PushNotificationService::unreadCount(QObject* receiver, std::function<void(int)> done) {
    PushNotificationInbox::refreshUnreadCount();
    const int count = PushNotificationInbox::unreadCount();
    // The zero timer delivers the count after this call has returned, and not at all if the
    // receiver is destroyed first. The number is the one read above, even if the inbox changes in
    // between.
    QTimer::singleShot(0, receiver, [done = std::move(done), count] {
        if (done) done(count);
    });
}

void PushNotificationService::resetForTesting() {
    initialized_ = false;
    pending_.reset();
}
