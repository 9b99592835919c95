#pragma once

#include <QDateTime>
#include <optional>

// Brings the backend's new notifications to the desktop: every 45 seconds it
// reads the first page of unread notifications (an operator's from the
// console's own endpoint, "platform-notifications"), shows a toast for each id it
// has not seen and files it in the local inbox, then refreshes the server's
// unread count. The first poll of every run only records the ids already
// there (an operator's first poll on this machine files them in the inbox,
// without toasts: the console's bell counts nothing else). The ids seen are kept (the 200 largest) across runs, one set for the
// shops' notifications and one per operator; whoever signs in first on a run
// without a stored set gets a baseline poll too.
//
// It runs for the life of the process, whatever the session: a poll without
// a session makes no request and finds nothing.

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QTimer;

class DesktopNotificationPollService : public QObject {
    Q_OBJECT
public:
    using TapCallback = std::function<void(const QJsonObject& payload)>;
    using Done = std::function<void()>;

    static constexpr int pollIntervalSec = 45;
    static constexpr int storedIdsLimit = 200;
    static inline const QString seenIdsKey = QStringLiteral("corvanta_desktop_notif_seen_ids_v1");
    // A test of the whole program may shorten the period (milliseconds).
    static inline const char* const testIntervalVariable = "CORVANTA_TEST_NOTIFICATION_POLL_MS";

    static DesktopNotificationPollService& instance();

    // Starts once; `done` runs after the first poll. Later calls only run `done`.
    void initialize(TapCallback onTap, Done done);
    // {"supported", "mode", "poll_interval_sec", "baseline_ready", "seen_count", "platform"}; no request.
    QJsonObject getDiagnostic() const;

    bool started() const { return started_; }
    bool baselineReady() const { return baselineReady_; }
    const QSet<qint64>& seenIds() const { return seen_; }

    // The payload a toast carries: the item's "data" map, else {title, message, type}.
    static QJsonObject itemData(const QJsonObject& item);
    // The payload filed in the inbox: itemData, with the server's id as "notification_id" for an operator.
    static QJsonObject inboxData(const QJsonObject& item);
    // The positive id of an item's "id" (a number or a decimal text), else 0.
    static qint64 itemId(const QJsonObject& item);
    // When the notification was filed (its "created_at"), or none.
    static std::optional<QDateTime> eventTime(const QJsonObject& item);

    // Tests: one poll now, and the state of a new process.
    void pollForTesting(Done done) { poll(std::move(done)); }
    void resetForTesting();

private:
    DesktopNotificationPollService() = default;
    // The preference key of the seen ids of whoever is signed in.
    static QString currentSeenKey();
    void loadSeenIds();
    void fetchUnread(std::function<void(QList<QJsonObject>)> done);
    void initLocalNotifications();
    void poll(Done done);
    void saveSeenIds();
    void onActivated(const QString& payload);

    QTimer* timer_ = nullptr;
    QSet<qint64> seen_;
    QString seenKey_;
    bool started_ = false;
    bool starting_ = false;
    bool baselineReady_ = false;
    TapCallback onTap_;
    QMetaObject::Connection activation_;
};
