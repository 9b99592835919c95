#pragma once

// The entry point of the notification machinery. The program starts it once
// its first frame is on screen, so the window never waits for the backend; it
// then holds the payload of a clicked desktop notification until a home
// screen opens it: the tenant home through consumePendingOpen, the operator
// console through takePendingOpenData. A click while a tenant home is shown
// opens the page at once and raises the window.
//
// The companions LiveAlertsSyncService and LiveNotificationBridge present
// live notifications on mobile systems; on the desktop they do nothing.

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

class PushNotificationService : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void()>;

    static PushNotificationService& instance();

    // Starts the desktop poller once; `done` after its first poll and the inbox's count.
    void initialize(Done done);
    // The hooks installed and the poller started; returns at once.
    static void start();
    bool initialized() const { return initialized_; }

    // Opens the pending payload's page over `context`; `done` after that page has
    // closed and the unread count was refreshed, at once when nothing is pending.
    void consumePendingOpen(QWidget* context, Done done);
    std::optional<QJsonObject> takePendingOpenData();
    bool hasPendingOpen() const { return pending_.has_value(); }
    // Registers this device with the backend; nothing before initialize.
    void syncTokenWithBackend(QObject* receiver, Done done);
    QJsonObject getDiagnostic() const;

    // A clicked toast's payload, as the poller hands it over.
    void onTapped(const QJsonObject& payload);
    // The notification a payload stands for: {"title", "message", "type", "data"}.
    static QJsonObject mapPushDataToNotification(const QJsonObject& payload);

    // Fills AppServiceHooks with this service (the console's hooks are filled by the root).
    static void installHooks();
    // The local inbox's unread entries, recounted; `done` runs on `receiver`'s thread.
    static void unreadCount(QObject* receiver, std::function<void(int)> done);
    void resetForTesting();

private:
    PushNotificationService() = default;
    void openFromData(QWidget* context, const QJsonObject& payload, Done done);

    bool initialized_ = false;
    std::optional<QJsonObject> pending_;
};

class LiveAlertsSyncService {
public:
    static void sync() {}
    static void syncOnLeave() {}
};

class LiveNotificationBridge {
public:
    static bool presentCached() { return false; }
    static bool presentFromPushData(const QJsonObject&) { return false; }
};
