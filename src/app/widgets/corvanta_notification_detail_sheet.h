#pragma once

#include "app/widgets/corvanta_box.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>

class CorvantaModalRoute;

// What the sheet reads of a notification record through the notification
// subsystem (type, image, product, detail lines, target screen and its
// caption, and the opening of that screen). It installs these; until it does,
// the sheet shows the record's own title, message and date only.
struct NotificationSheetServices {
    std::function<std::optional<QString>(const QJsonObject&)> uiType;
    std::function<std::optional<QString>(const QJsonObject&)> imageUrl;
    std::function<std::optional<QString>(const QJsonObject&)> productName;
    std::function<QStringList(const QJsonObject&)> detailLines;
    std::function<std::optional<QString>(const QWidget*, const QJsonObject&)> actionLabel;
    std::function<bool(const QJsonObject&)> hasRoute;
    std::function<void(QWidget* context, const QJsonObject&)> navigate;
    // Loads image bytes; none on failure. Unset: the backend client's session loader.
    std::function<void(const QString& url, QObject* receiver, std::function<void(std::optional<QByteArray>)>)> loadImage;
    static NotificationSheetServices& instance();
};

// The values the sheet shows, derived once before it is built.
struct NotificationSheetModel {
    QString title;
    QString message;
    QString type;
    bool unread = false;
    QString dateText;
    std::optional<QString> imageUrl;
    std::optional<QString> productName;
    QStringList detailLines;
    std::optional<QString> actionLabel;
    bool hasAction = false;
    static NotificationSheetModel from(const QJsonObject& record, const QWidget* context);
    // "05/01/2026 · 09:07" from the figures as written; empty when unreadable.
    static QString dateTextOf(const QJsonValue& createdAt);
    static QString typeLabel(const QString& type);
};

// Shows one notification in full; onClosed runs when the sheet has closed.
CorvantaModalRoute* showCorvantaNotificationDetailSheet(QWidget* context, char32_t icon, const CorvantaGradient& gradient,
                                                        const QJsonObject& notification, std::function<void()> onClosed = {});
