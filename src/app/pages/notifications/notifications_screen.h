#pragma once

// The tenant's server notifications: pages of 20 filtered by read state, a tap
// marks one read and opens its detail sheet, "Mark all read" in the header.
// Opened by the shell's bell through Routes::notifications.

#include <QJsonObject>
#include <QString>

class ListScreenBase;
class QWidget;

struct NotificationRow {
    QJsonObject record;
    qint64 id = 0; // 0 when "id" is missing or does not read as a positive integer
    bool unread = false;
    static NotificationRow from(const QJsonObject& record);
};

// "12 min ago" / "Il y a 12 min" up to a week, then "dd MMM · HH:mm"; unparsable text as it came.
QString notificationRelativeDate(const QJsonValue& createdAt, const class QDateTime& now);

// "1 message", else "n messages" (Turkish "mesajı" / "mesajlar").
QString notificationsCountText(int n);

ListScreenBase* createNotificationsScreen();
void registerNotificationsScreens();
