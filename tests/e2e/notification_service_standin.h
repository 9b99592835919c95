#pragma once

// A desktop notification service for the road tests: answers Notify on a
// private session bus, records what it was asked to show, and clicks a
// notification by sending ActionInvoked as the desktop would.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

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
