#pragma once

// The desktop's own notifier (see desktop_notifier.h): freedesktop
// notifications over the session bus, else the tray icon's message.

#include "services/notifications/desktop_notifier.h"

#include <QHash>

class SystemDesktopNotifier : public DesktopNotifier {
    Q_OBJECT
public:
    void initialize(const Identity& identity) override;
    void show(qint64 id, const QString& title, const QString& body, const QString& payload, Shown shown) override;

private slots:
    void onActionInvoked(uint serverId, const QString& action);
    void onClosed(uint serverId, uint reason);

private:
    void showInTray(const QString& title, const QString& body, const QString& payload, const Shown& shown);

    Identity identity_;
    // The server's id of each toast still on screen, and its payload.
    QHash<uint, QString> payloads_;
};
