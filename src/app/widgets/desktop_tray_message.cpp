/*
 * Shows a message through a system tray icon that is made on first use and kept for later calls.
 */
#include "app/widgets/desktop_tray_message.h"

#include <QApplication>
#include <QPointer>
#include <QSystemTrayIcon>

bool showDesktopTrayMessage(const QString& appName, const QString& title, const QString& body,
                            std::function<void()> clicked) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    static QPointer<QSystemTrayIcon> tray;
    static std::function<void()> lastClicked;
    if (!tray) {
        // Owned by the application: it goes with it.
        tray = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        tray->setToolTip(appName);
        // Connected once per icon, so the handler reads the shared callback at click time; each
        // call replaces that callback before showing its message.
        QObject::connect(tray, &QSystemTrayIcon::messageClicked, tray, [] {
            if (lastClicked) lastClicked();
        });
        tray->show();
    }
    lastClicked = std::move(clicked);
    tray->showMessage(title, body, QSystemTrayIcon::Information);
    return true;
}
