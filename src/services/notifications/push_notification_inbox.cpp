/*
 * Keeps the notification history as one JSON array text per signed-in identity in the preferences.
 * A change reads the whole list, alters it, writes it back and recounts the unread entries into
 * the shared counter, which signals only a different figure. The list is not cached, so another
 * identity's entries are used from the next operation on. The counter keeps its old figure until
 * refreshUnreadCount runs, which is therefore needed after a change of identity.
 */
#include "services/notifications/push_notification_inbox.h"

#include "core/prefs/preferences.h"
#include "services/api/api_service.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QList<QJsonObject> pushInboxRead() {
    const auto text = Preferences::instance().getString(PushNotificationInbox::currentKey());
    if (!text || text->isEmpty()) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    // Text that is no JSON array reads as an empty inbox, and the next add writes over it.
    if (!doc.isArray()) return {};
    QList<QJsonObject> out;
    for (const QJsonValue& v : doc.array())
        if (v.isObject()) out << v.toObject();
    return out;
}

void pushInboxWrite(const QList<QJsonObject>& entries) {
    QJsonArray array;
    for (const QJsonObject& e : entries) array.append(e);
    Preferences::instance().setString(PushNotificationInbox::currentKey(),
                                      QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

bool pushInboxEntryRead(const QJsonObject& e) {
    // Only the number 1 counts as read; true or the text "1" leaves the entry unread.
    const QJsonValue v = e.value(u"is_read");
    return v.isDouble() && v.toDouble() == 1.0;
}

// A stable non-negative hash (FNV-1a over UTF-8), the same on every run.
quint32 pushInboxTitleHash(const QString& title) {
    quint32 h = 2166136261u;
    for (const char c : title.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash of
        // accented titles.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h & 0x7fffffffu;
}

} // namespace

void PushNotificationInboxCounter::publish(int value) {
    if (value == value_) return;
    value_ = value;
    emit unreadCountChanged(value);
}

PushNotificationInboxCounter& PushNotificationInbox::counter() {
    static PushNotificationInboxCounter c;
    return c;
}

QString PushNotificationInbox::currentKey() {
    // Operator 7 gets the suffix "platform_7", employee 12 of enterprise 3 gets "e3_u12"; a
    // missing enterprise is written as 0.
    const ApiService& api = ApiService::instance();
    // An operator has no enterprise; an employee's inbox is also the enterprise's.
    const QString who = api.isPlatformUser()
                            ? QStringLiteral("platform_%1").arg(api.platformUserId)
                            : QStringLiteral("e%1_u%2").arg(api.enterpriseId.value_or(0)).arg(api.employeeId);
    return storageKey + u'_' + who;
}

QString PushNotificationInbox::timestampText(const QDateTime& utc) {
    // Fixed-width fields in UTC make the order of the texts the order of the times, which add
    // relies on to place an entry.
    QString text = utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // QDateTime keeps milliseconds only: the microseconds are always zero here.
    return text + u'Z';
}

void PushNotificationInbox::add(const QString& title, const QString& message, const QJsonObject& data,
                                const std::optional<QDateTime>& happened) {
    const QString t = title.trimmed();
    const QString m = message.trimmed();
    if (t.isEmpty() && m.isEmpty()) return;
    QList<QJsonObject> entries = pushInboxRead();
    const QString at = timestampText(happened && happened->isValid() ? *happened : QDateTime::currentDateTimeUtc());
    // The count before insertion and the title's hash tell apart entries of the same millisecond.
    QJsonObject entry{{"id", QStringLiteral("%1_%2_%3").arg(at).arg(entries.size()).arg(pushInboxTitleHash(t))},
                      {"title", t.isEmpty() ? QStringLiteral("Corvanta") : t},
                      {"message", m},
                      {"data", data},
                      {"received_at", at},
                      {"is_read", 0}};
    // Newest first: an entry that waited on the server goes below later ones.
    qsizetype place = 0;
    while (place < entries.size() && entries.at(place).value(u"received_at").toString() > at) ++place;
    // An entry with an equal time goes above those already there. In a full inbox, one older than
    // all 120 lands last and is dropped again by the trim that follows.
    entries.insert(place, entry);
    while (entries.size() > maxEntries) entries.removeLast();
    pushInboxWrite(entries);
    refreshUnreadCount();
}

QList<QJsonObject> PushNotificationInbox::list() { return pushInboxRead(); }

void PushNotificationInbox::markRead(const QString& id) {
    if (id.isEmpty()) return;
    QList<QJsonObject> entries = pushInboxRead();
    bool changed = false;
    for (QJsonObject& e : entries) {
        // Going through a variant lets an id stored as a number match its text; entries already
        // read are passed over so that a repeated call writes nothing.
        if (e.value(u"id").toVariant().toString() != id || pushInboxEntryRead(e)) continue;
        e.insert(QStringLiteral("is_read"), 1);
        changed = true;
    }
    if (!changed) return;
    pushInboxWrite(entries);
    refreshUnreadCount();
}

void PushNotificationInbox::markAllRead() {
    QList<QJsonObject> entries = pushInboxRead();
    for (QJsonObject& e : entries) e.insert(QStringLiteral("is_read"), 1);
    pushInboxWrite(entries);
    refreshUnreadCount();
}

void PushNotificationInbox::refreshUnreadCount() {
    int unread = 0;
    for (const QJsonObject& e : pushInboxRead())
        if (!pushInboxEntryRead(e)) ++unread;
    counter().publish(unread);
}

int PushNotificationInbox::unreadCount() { return counter().value(); }
