#pragma once

#include <QString>
#include <functional>

// The tray icon's message, the desktop notifier's fallback when the session
// has no notification service. One icon for the program; it shows one message
// at a time, so a click belongs to the last one. False without a tray (or
// without a widget application).
bool showDesktopTrayMessage(const QString& appName, const QString& title, const QString& body,
                            std::function<void()> clicked);
