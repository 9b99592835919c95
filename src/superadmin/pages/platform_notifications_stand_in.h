#pragma once

#include <QWidget>

// The console's notification inbox until the alerts area installs its own
// (PlatformConsoleHooks::openNotifications): a title, a note and a back button.
class PlatformNotificationsStandIn : public QWidget {
    Q_OBJECT
public:
    explicit PlatformNotificationsStandIn(QWidget* parent = nullptr);
};
