#pragma once

// Shows a plain toast (identifier, title, body, payload text) and reports a
// click on it with its payload. The poller talks to this interface only:
// the session's freedesktop notification service over D-Bus, the system
// tray's message when no such service answers, or a test's recording fake.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    struct Identity {
        QString appName = QStringLiteral("Corvanta");
        QString appUserModelId = QStringLiteral("com.corvanta2026.corvanta");
        QString activatorGuid = QStringLiteral("a1b2c3d4-e5f6-7890-abcd-ef1234567890");
    };
    using Shown = std::function<void(bool shown)>;

    // Once, before the first toast.
    virtual void initialize(const Identity& identity) = 0;
    // `shown` answers whether the system took the toast.
    virtual void show(qint64 id, const QString& title, const QString& body, const QString& payload, Shown shown) = 0;

    // The notifier in use: installed by a test, else the desktop's own.
    static DesktopNotifier& instance();
    // Takes ownership; none puts the desktop's own back.
    static void install(std::unique_ptr<DesktopNotifier> notifier);

    // The tray's message, for a session without a notification service. The
    // application installs it (this layer knows no widgets); it answers
    // whether the message was shown and calls `clicked` on a click.
    using TrayMessage = std::function<bool(const QString& appName, const QString& title, const QString& body,
                                           std::function<void()> clicked)>;
    static TrayMessage& trayMessage();

signals:
    // A toast was clicked: its payload text as it was given.
    void activated(const QString& payload);
};

// The freedesktop notification service (org.freedesktop.Notifications) of
// the session bus; a toast it refuses, or a bus without the service, falls
// back to the tray icon's message.
std::unique_ptr<DesktopNotifier> makeSystemDesktopNotifier();
