#pragma once

// Reading a notification's target and display fields, and opening the page it
// names. A notification is the backend's record or a tapped toast's mapped
// payload: {"title", "message", "type", "ui_type", "data": {"route",
// "route_params", ...}}.

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

QJsonObject notificationParseData(const QJsonObject& notification);
// Compared exactly, case included; none when absent or empty.
std::optional<QString> notificationRouteName(const QJsonObject& notification);
bool notificationHasRoute(const QJsonObject& notification);
// Only identifiers that read as integers above 0.
QMap<QString, qint64> notificationRouteParams(const QJsonObject& notification);
std::optional<QString> notificationUiType(const QJsonObject& notification);
std::optional<QString> notificationImageUrl(const QJsonObject& notification);
std::optional<QString> notificationProductName(const QJsonObject& notification);
QStringList notificationDetailLines(const QJsonObject& notification);
// The open button's label in the interface language; none for no or an unknown route.
std::optional<QString> notificationActionLabel(const QJsonObject& notification);

// Opens the named page over `context`; done(true) once that page has closed,
// done(false) at once when nothing could be opened. Answers whether a page opened.
bool navigateFromNotification(QWidget* context, const QJsonObject& notification,
                              std::function<void(bool)> done = {});

// Lets the kit's notification detail sheet use the helpers above.
void installNotificationSheetServices();
