#pragma once

#include <QDateTime>
#include <optional>

// The local inbox of the notifications this device showed as system
// notifications (the desktop poller adds one entry per toast), newest first,
// at most 120 entries, with an observable unread counter.
//
// The inbox belongs to the person signed in: it is kept per user and
// enterprise (an operator has an inbox of their own), so whoever signs in
// next on this machine never sees the previous user's entries.
//
// API (static; every operation runs at once on the UI thread, so two
// operations never interleave and none loses another's change):
//   add(title, message, data, at)  one entry, newest first by its time (at, else now); title and message trimmed,
//                              both blank: nothing; a blank title reads "Corvanta"
//   list()                     the entries, newest first, as JSON objects:
//                              {"id", "title", "message", "data", "received_at", "is_read"}
//   markRead(id)               the entry (entries) with that "id"; writes only on a change
//   markAllRead()              every entry
//   refreshUnreadCount()       recounts; an entry is unread unless "is_read" is the number 1
//   unreadCount()              the last count; counter() emits unreadCountChanged(int)
//                              when it changes
//
//   connect(&PushNotificationInbox::counter(), &PushNotificationInboxCounter::unreadCountChanged,
//           bell, &Bell::setCount);
//   PushNotificationInbox::refreshUnreadCount();

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QDateTime;

class PushNotificationInboxCounter : public QObject {
    Q_OBJECT
public:
    int value() const { return value_; }
    void publish(int value);

signals:
    void unreadCountChanged(int count);

private:
    int value_ = 0;
};

class PushNotificationInbox {
public:
    PushNotificationInbox() = delete;

    static constexpr int maxEntries = 120;
    static inline const QString storageKey = QStringLiteral("corvanta_push_inbox_v1");

    // `at`: when the event happened (a notification that waited on the server
    // keeps its own time); none: now. The entry goes where its time puts it.
    static void add(const QString& title, const QString& message, const QJsonObject& data,
                    const std::optional<QDateTime>& at = std::nullopt);
    static QList<QJsonObject> list();
    static void markRead(const QString& id);
    static void markAllRead();
    static void refreshUnreadCount();
    static int unreadCount();
    static PushNotificationInboxCounter& counter();

    // The preference key of the signed-in identity's inbox.
    static QString currentKey();
    // The insertion time text: milliseconds always, microseconds when not zero, then "Z".
    static QString timestampText(const QDateTime& utc);
};
