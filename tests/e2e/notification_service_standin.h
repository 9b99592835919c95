#pragma once

// A desktop notification service for the road tests: answers Notify on a
// private session bus, records what it was asked to show, and clicks a
// notification by sending ActionInvoked as the desktop would.
#include <QDBusConnection>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QProcess>
#include "support/child_process.h"
#include <QStringList>
#include <QVariantMap>
#include <memory>

class NotificationServiceStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id;
        QString summary;
        QString body;
    };
    explicit NotificationServiceStandIn(QDBusConnection connection) : connection_(connection) {}
    bool publish() {
        return connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportScriptableSlots) &&
               connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    void click(uint id) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        connection_.send(signal);
    }
    QList<Shown> shown;

public slots:
    Q_SCRIPTABLE uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body, const QStringList&,
                             const QVariantMap&, int) {
        shown.append({++next_, summary, body});
        return next_;
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

private:
    QDBusConnection connection_;
    uint next_ = 0;
};

// A private session bus with the stand-in on it, so that the desktop's own
// notification service stays out of a test; DBUS_SESSION_BUS_ADDRESS points at it.
class PrivateNotificationBus {
public:
    explicit PrivateNotificationBus(QString connectionName) : name_(std::move(connectionName)) {}
    ~PrivateNotificationBus() { stop(); }
    // False when no dbus-daemon could be started or the stand-in not published.
    bool start() {
        child_process::endsWithTheTest(bus_);
        bus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!bus_.waitForStarted(5000) || !bus_.waitForReadyRead(5000)) return false;
        const QString address = QString::fromUtf8(bus_.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        standIn = std::make_unique<NotificationServiceStandIn>(QDBusConnection::connectToBus(address, name_));
        return standIn->publish();
    }
    void stop() {
        if (standIn) {
            standIn.reset();
            QDBusConnection::disconnectFromBus(name_);
        }
        bus_.kill();
        bus_.waitForFinished(3000);
    }
    std::unique_ptr<NotificationServiceStandIn> standIn;

private:
    QString name_;
    QProcess bus_;
};

// The one stand-in of the test process, started on first use and stopped when
// the application object goes: Qt ties its session bus to the first address it
// reads, so a bus started for a later test would never be heard.
inline PrivateNotificationBus*& processNotificationBusSlot() {
    static PrivateNotificationBus* bus = nullptr;
    return bus;
}
inline NotificationServiceStandIn* processNotificationStandIn() {
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto* bus = new PrivateNotificationBus(QStringLiteral("standIn"));
        if (bus->start()) {
            processNotificationBusSlot() = bus;
            qAddPostRoutine([] {
                delete processNotificationBusSlot();
                processNotificationBusSlot() = nullptr;
            });
        } else {
            delete bus;
        }
    }
    PrivateNotificationBus* bus = processNotificationBusSlot();
    if (bus) bus->standIn->shown.clear();
    return bus ? bus->standIn.get() : nullptr;
}
