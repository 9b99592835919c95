/*
 * Hands toasts to the session bus's notification service and falls back to the tray's message
 * whenever that path fails. The bus signals carry only the server's id, so each payload is kept
 * under the id the server returned: a click looks it up and emits activated, a close drops it. A
 * single notifier serves the process, built on first use unless one was installed. initialize has
 * to run before show, since it stores the identity the toasts carry and subscribes to the signals
 * that bring clicks back.
 */
#include "services/notifications/desktop_notifier.h"

#include "services/notifications/system_desktop_notifier.h"

#include "core/platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace {

const QString kDesktopNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kDesktopNotifyPath = QStringLiteral("/org/freedesktop/Notifications");

std::unique_ptr<DesktopNotifier>& installedDesktopNotifier() {
    static std::unique_ptr<DesktopNotifier> notifier;
    return notifier;
}

} // namespace

DesktopNotifier& DesktopNotifier::instance() {
    auto& n = installedDesktopNotifier();
    // The slot is empty at the start and after install was given none; the notifier built here
    // still needs its initialize call.
    if (!n) n = makeSystemDesktopNotifier();
    return *n;
}

// The notifier replaced is destroyed here, so a reference taken from instance() earlier must not
// be used again.
void DesktopNotifier::install(std::unique_ptr<DesktopNotifier> notifier) { installedDesktopNotifier() = std::move(notifier); }

DesktopNotifier::TrayMessage& DesktopNotifier::trayMessage() {
    static TrayMessage message;
    return message;
}

std::unique_ptr<DesktopNotifier> makeSystemDesktopNotifier() { return std::make_unique<SystemDesktopNotifier>(); }

void SystemDesktopNotifier::initialize(const Identity& identity) {
    identity_ = identity;
    // Without a session bus no notification server listens: toasts go to the tray.
    if (!sessionBusReachable()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // A click comes back as the server's id of the toast: its payload is found by that id.
    bus.connect(kDesktopNotifyService, kDesktopNotifyPath, kDesktopNotifyService, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kDesktopNotifyService, kDesktopNotifyPath, kDesktopNotifyService, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

void SystemDesktopNotifier::show(qint64, const QString& title, const QString& body, const QString& payload, Shown shown) {
    if (!sessionBusReachable()) return showInTray(title, body, payload, shown);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Asked anew for each toast, so a server that starts or quits during the run is noticed.
    const bool served = bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kDesktopNotifyService);
    if (!served) return showInTray(title, body, payload, shown);
    // In Notify's argument order, 0 replaces no earlier toast and -1 leaves the display time to
    // the server.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kDesktopNotifyService, kDesktopNotifyPath, kDesktopNotifyService, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), identity_.appUserModelId}};
    // "default" is the action of a click on the toast itself.
    call << identity_.appName << uint(0) << QString() << title << body
         << QStringList{QStringLiteral("default"), identity_.appName} << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, title, body, payload, shown] {
        watcher->deleteLater();
        QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) return showInTray(title, body, payload, shown);
        // The id exists only once the server has replied, so the payload cannot be filed any
        // sooner.
        payloads_.insert(reply.value(), payload);
        if (shown) shown(true);
    });
}

void SystemDesktopNotifier::onActionInvoked(uint serverId, const QString&) {
    const auto it = payloads_.constFind(serverId);
    if (it == payloads_.constEnd()) return; // another program's toast
    // Copied before the erase ends the iterator; erasing before the emit makes a second action on
    // the same toast find nothing.
    const QString payload = *it;
    payloads_.erase(it);
    emit activated(payload);
}

// Without this, each toast dismissed without a click would leave its payload in the map.
void SystemDesktopNotifier::onClosed(uint serverId, uint) { payloads_.remove(serverId); }

void SystemDesktopNotifier::showInTray(const QString& title, const QString& body, const QString& payload, const Shown& shown) {
    const TrayMessage& tray = trayMessage();
    // The tray may keep the click callback longer than this object lives; the guarded pointer then
    // turns the click into nothing.
    QPointer<SystemDesktopNotifier> self(this);
    const bool ok = tray && tray(identity_.appName, title, body, [self, payload] {
        if (self) emit self->activated(payload);
    });
    if (shown) shown(ok);
}
