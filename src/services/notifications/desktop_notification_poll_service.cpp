/*
 * Asks the backend at a fixed interval for unread notifications, shows a desktop toast for each
 * one not seen before and files it in the inbox. initialize() loads the seen ids, links clicks on
 * toasts to the tap callback, starts the timer and runs a first poll at once. A poll walks its
 * items one by one, waiting for each toast's answer before going on. While no baseline exists, a
 * poll only records ids, so that old notifications raise no toasts. The seen ids are stored under
 * a key that depends on who is signed in, and a change of user is noticed when the next poll
 * starts.
 */
#include "services/notifications/desktop_notification_poll_service.h"

#include "core/prefs/preferences.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/notifications_api.h"
#include "services/notifications/desktop_notifier.h"
#include "services/notifications/push_notification_inbox.h"
#include "services/values/backend_date_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <algorithm>
#include <memory>

// Created on first use and never deleted, so neither it nor its timer is torn down among the
// static objects at exit.
DesktopNotificationPollService& DesktopNotificationPollService::instance() {
    static DesktopNotificationPollService* service = new DesktopNotificationPollService;
    return *service;
}

// A call while the service is starting or running keeps the first tap callback and drops the new
// one. Its `done` runs at once, even if the first poll has not ended yet.
void DesktopNotificationPollService::initialize(TapCallback onTap, Done done) {
    if (started_ || starting_) {
        if (done) done();
        return;
    }
    starting_ = true;
    onTap_ = std::move(onTap);
    // Comes before the first poll because it also sets seenKey_. The poll then finds the key
    // unchanged and leaves the baseline state alone.
    loadSeenIds();
    initLocalNotifications();
    delete timer_;
    timer_ = new QTimer(this);
    // The variable is in milliseconds, the regular interval in seconds. Unset or not a number
    // reads as 0, which selects the regular one; 200 polls every 200 ms.
    const int testMs = qEnvironmentVariableIntValue(testIntervalVariable);
    timer_->setInterval(testMs > 0 ? testMs : pollIntervalSec * 1000);
    connect(timer_, &QTimer::timeout, this, [this] { poll({}); });
    timer_->start();
    // The timer fires only after a full interval, so one poll is run now. The service counts as
    // started once that poll has ended.
    poll([this, done] {
        started_ = true;
        starting_ = false;
        if (done) done();
    });
}

QJsonObject DesktopNotificationPollService::getDiagnostic() const {
    return {{"supported", true},
            {"mode", "desktop_poll"},
            {"poll_interval_sec", pollIntervalSec},
            {"baseline_ready", baselineReady_},
            {"seen_count", seen_.size()},
            {"platform", "desktop"}};
}

// An item with a "data" object gives that object unchanged. Otherwise one is built from the item
// itself, where a missing title or message becomes null and a missing type becomes "system".
QJsonObject DesktopNotificationPollService::itemData(const QJsonObject& item) {
    const QJsonValue data = item.value(u"data");
    if (data.isObject()) return data.toObject();
    const auto nullableText = [&](const char* key) -> QJsonValue {
        const auto t = ApiRead::text(item.value(QLatin1String(key)));
        return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null);
    };
    return {{"title", nullableText("title")},
            {"message", nullableText("message")},
            {"type", ApiRead::text(item.value(u"type")).value_or(QStringLiteral("system"))}};
}

QJsonObject DesktopNotificationPollService::inboxData(const QJsonObject& item) {
    QJsonObject data = itemData(item);
    // An operator's entry names the server's copy, so that opening it marks it read there too.
    if (const qint64 id = itemId(item); id > 0 && ApiService::instance().isPlatformUser() && !data.contains(u"notification_id"))
        data.insert(QStringLiteral("notification_id"), id);
    return data;
}

// Takes the first of the two fields that holds a readable date: an empty or unreadable created_at
// falls through to sent_at. With neither, the result is nullopt.
std::optional<QDateTime> DesktopNotificationPollService::eventTime(const QJsonObject& item) {
    for (const char16_t* key : {u"created_at", u"sent_at"})
        if (const auto text = ApiRead::text(item.value(QStringView(key))); text && !text->trimmed().isEmpty())
            if (auto at = BackendDateText::parse(*text); at && at->isValid()) return at;
    return std::nullopt;
}

// Uses 0 for "no usable id", which callers skip: " 42 " gives 42, while "abc", "-3" or a missing
// id gives 0.
qint64 DesktopNotificationPollService::itemId(const QJsonObject& item) {
    const QString text = ApiRead::text(item.value(u"id")).value_or(QString()).trimmed();
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// The operator with id 7 gets the shared key with "_platform_7" added; a shop's user gets the
// shared key itself.
QString DesktopNotificationPollService::currentSeenKey() {
    const ApiService& api = ApiService::instance();
    // An operator's notifications are numbered apart from a shop's: each operator keeps their own.
    return api.isPlatformUser() ? seenIdsKey + QStringLiteral("_platform_%1").arg(api.platformUserId) : seenIdsKey;
}

// Replaces the set in memory with the one stored for the signed-in user. A value that is not an
// array reads as an empty list.
void DesktopNotificationPollService::loadSeenIds() {
    seen_.clear();
    seenKey_ = currentSeenKey();
    const QJsonValue stored = Preferences::instance().value(seenKey_);
    for (const QJsonValue& v : stored.toArray()) {
        bool ok = false;
        // saveSeenIds writes the ids as text, so only text is read back. For anything else the
        // conversion is not run, ok stays false and the entry is skipped.
        const qint64 id = v.isString() ? v.toString().trimmed().toLongLong(&ok) : 0;
        if (ok) seen_.insert(id);
    }
}

void DesktopNotificationPollService::initLocalNotifications() {
    DesktopNotifier& notifier = DesktopNotifier::instance();
    notifier.initialize(DesktopNotifier::Identity{});
    // Drops the link of an earlier initialization, as a second one would run the tap callback
    // twice for each click.
    disconnect(activation_);
    activation_ = connect(&notifier, &DesktopNotifier::activated, this, &DesktopNotificationPollService::onActivated);
}

// The payload is the compact JSON that poll() gave to the toast; here it is turned back into an
// object for the callback. An empty payload, or one that is not a JSON object, is ignored.
void DesktopNotificationPollService::onActivated(const QString& payload) {
    if (payload.isEmpty()) return;
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8());
    if (!doc.isObject()) return;
    if (onTap_) onTap_(doc.object());
}

void DesktopNotificationPollService::saveSeenIds() {
    // The set has no order, so the ids are sorted from high to low before the cut, which then
    // drops the lowest. With a limit of 3, the ids 5, 9, 2 and 7 are stored as 9, 7, 5. The set in
    // memory keeps them all.
    QList<qint64> ids(seen_.cbegin(), seen_.cend());
    std::sort(ids.begin(), ids.end(), std::greater<qint64>());
    if (ids.size() > storedIdsLimit) ids.resize(storedIdsLimit);
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    Preferences::instance().setStringList(seenKey_, texts);
}

// Reads the first page of unread items from the source that fits the user. A failed read reaches
// `done` as an empty list, just like an answer with nothing unread.
void DesktopNotificationPollService::fetchUnread(std::function<void(QList<QJsonObject>)> done) {
    if (!ApiService::instance().isPlatformUser()) {
        NotificationsApi::fetchNotificationsWithError(1, QStringLiteral("unread"), this, [done](FetchResult<NotificationsListData> r) {
            done(r.data ? r.data->items : QList<QJsonObject>{});
        });
        return;
    }
    // Operators read the console's own notifications; the shops' endpoint refuses them.
    ApiQuery q;
    q.add(QStringLiteral("page"), 1).add(QStringLiteral("per_page"), NotificationsApi::perPage).add(QStringLiteral("status"),
                                                                                                   QStringLiteral("unread"));
    ApiService::instance().shortFetch<FetchResult<NotificationsListData>>(
        ApiCall::get(QStringLiteral("platform-notifications"), q),
        [](const QJsonObject& answer) { return NotificationsListData::fromJson(ApiRead::data(answer)); }, this,
        std::function<void(FetchResult<NotificationsListData>)>(
            [done](FetchResult<NotificationsListData> r) { done(r.data ? r.data->items : QList<QJsonObject>{}); }));
}

void DesktopNotificationPollService::poll(Done done) {
    if (currentSeenKey() != seenKey_) {
        // Another person signed in: their own seen ids, and a baseline of their own unless one was kept.
        loadSeenIds();
        // A list stored under the new key, even an empty one, means this user already has a
        // baseline, so unseen items get toasts. Without it, the coming fetch becomes the baseline.
        baselineReady_ = Preferences::instance().value(seenKey_).isArray();
    }
    fetchUnread([this, done](QList<QJsonObject> items) {
        // The state of one walk over the fetched items. It is shared and on the heap because the
        // walk goes on after this function has returned, each time a toast answers.
        struct Run {
            QList<QJsonObject> items;
            int next = 0;
            bool changed = false;
            Done done;
            std::function<void()> step;
        };
        auto run = std::make_shared<Run>();
        run->items = items;
        run->done = done;
        const auto finish = [this, run] {
            // The baseline is saved even when no id was added, because the stored list is what
            // marks it as done for this user. Later polls write only if they met a new id.
            if (!baselineReady_) {
                baselineReady_ = true;
                saveSeenIds();
            } else if (run->changed) {
                saveSeenIds();
            }
            const auto end = [run] {
                Done d = std::move(run->done);
                run->step = nullptr; // breaks the cycle
                if (d) d();
            };
            // An operator's count is the console inbox's, kept on this machine.
            if (ApiService::instance().isPlatformUser()) return end();
            // The count itself is not used here; only the end of the refresh is waited for, before
            // the poll's own `done` runs.
            ApiService::instance().refreshUnreadNotificationCount(this, [end](int) { end(); });
        };
        // An operator's bell counts the console inbox alone: what was filed
        // before this operator's first poll here is put in it, oldest first,
        // without a toast each, instead of being taken as seen.
        if (!baselineReady_ && ApiService::instance().isPlatformUser())
            for (auto it = run->items.crbegin(); it != run->items.crend(); ++it) {
                // Runs before the walk, which would otherwise have marked the ids as seen and left
                // nothing to file. The set is only read here; the walk adds the ids afterwards.
                const qint64 id = itemId(*it);
                if (id < 1 || seen_.contains(id)) continue;
                PushNotificationInbox::add(ApiRead::text(it->value(u"title")).value_or(QString()),
                                           ApiRead::text(it->value(u"message")).value_or(QString()), inboxData(*it), eventTime(*it));
            }
        // Goes on from run->next until a toast is shown, then returns; the toast's answer calls it
        // again. With 12 already seen and 13 and 14 new, the first call skips 12 and shows 13, the
        // second shows 14, and the third finds no more items and finishes.
        run->step = [this, run, finish] {
            while (run->next < run->items.size()) {
                // The index moves on before the item is handled, so a resumed walk starts at the
                // next item and does not repeat this one.
                const QJsonObject item = run->items.at(run->next++);
                const qint64 id = itemId(item);
                if (id < 1) continue;
                if (!baselineReady_) {
                    if (!seen_.contains(id)) run->changed = true;
                    seen_.insert(id);
                    continue;
                }
                // Tested and recorded before the toast is awaited: overlapping
                // polls never show one id twice.
                if (seen_.contains(id)) continue;
                seen_.insert(id);
                run->changed = true;
                const QJsonObject data = inboxData(item);
                // A missing title gets the fallback name in both toast and inbox. One that is
                // present but blank gets it in the toast only, as the inbox is given the text as
                // it came.
                const QString title = ApiRead::text(item.value(u"title")).value_or(QStringLiteral("Corvanta"));
                const QString message = ApiRead::text(item.value(u"message")).value_or(QString());
                const QString shownTitle = title.trimmed().isEmpty() ? QStringLiteral("Corvanta") : title.trimmed();
                const auto fileIt = [this, run, title, message, data, at = eventTime(item)](bool) {
                    // A toast the system refused still reaches the inbox, and the poll goes on.
                    PushNotificationInbox::add(title, message, data, at);
                    // The next step runs from the event loop, not inside the toast's callback, so
                    // toasts that answer at once do not nest one call per item. The step is empty
                    // once the walk has ended.
                    QTimer::singleShot(0, this, [run] {
                        if (run->step) run->step();
                    });
                };
                // Nothing to show or file, yet the id was recorded above, so the item is not
                // looked at again on the next poll.
                if (title.trimmed().isEmpty() && message.trimmed().isEmpty()) continue;
                DesktopNotifier::instance().show(id, shownTitle, message.trimmed(),
                                                 QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)), fileIt);
                // Leaves the walk until fileIt resumes it; finish() must not run while items
                // remain.
                return;
            }
            finish();
        };
        run->step();
    });
}

// Puts the service back to its state before initialize(), which can then run again. Deleting the
// timer ends the polling. Ids already stored in the preferences stay there.
void DesktopNotificationPollService::resetForTesting() {
    delete timer_;
    timer_ = nullptr;
    seen_.clear();
    seenKey_.clear();
    started_ = false;
    starting_ = false;
    baselineReady_ = false;
    onTap_ = nullptr;
    disconnect(activation_);
}
