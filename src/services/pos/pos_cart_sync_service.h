#pragma once

#include "services/pos/pos_cart.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QTimer;

// The live cart shared by the devices of one register session: a debounced
// push of this device's cart after every change, and a pull every second
// that applies another device's newer cart.
class PosCartSyncService : public QObject {
    Q_OBJECT
public:
    static PosCartSyncService& instance();

    // Applies a pulled cart to the screen (one state update, stored without a push).
    using RemoteCartHandler = std::function<void(const QJsonObject& payload)>;

    // Stops any running synchronisation, then pulls `sessionId` at once and
    // every second; `firstPullDone` runs after the first pull (also when the
    // session id is below 1 and nothing starts). Resets the last known version.
    void start(RemoteCartHandler onRemoteCart, qint64 sessionId, QObject* receiver = nullptr,
               std::function<void()> firstPullDone = {});
    void stop();

    // Told when the live cart holds this device's last pushed change (no newer
    // one waiting), with its session and version; while the receiver lives.
    using PushedHandler = std::function<void(qint64 sessionId, qint64 version)>;
    void setPushedHandler(QObject* receiver, PushedHandler onPushed);

    // Pushes the payload 350 ms after the last call; a newer call replaces it.
    void schedulePush(const QJsonObject& payload, qint64 sessionId);
    // The same, the payload made when the push leaves (an empty one is not sent).
    void schedulePush(std::function<QJsonObject()> makePayload, qint64 sessionId);
    // Deletes the session's live cart and resets the last known version.
    void clearRemoteCart(qint64 sessionId, QObject* receiver = nullptr, std::function<void()> done = {});
    // While held (the payment sheet is open, a sale is being posted) no pull
    // starts and no pulled answer is applied, so what is paid is what is posted.
    void setHeld(bool held) { held_ = held; }
    bool isHeld() const { return held_; }

    static QJsonObject buildPayload(const PosCartState& state);
    static QJsonObject normalizeCartLine(const QJsonObject& line);
    // "desk_" + epoch milliseconds + "_" + a random number, kept in the preferences.
    QString deviceId();

    qint64 lastVersion() const { return lastVersion_; }
    bool isRunning() const { return running_; }
    std::optional<qint64> sessionId() const { return sessionId_; }
    bool hasPendingPush() const;
    bool isApplyingRemote() const { return applyingRemote_; }

    // Test seams.
    void resetForTesting();
    static int& pollIntervalMs();
    static int& pushDelayMs();

private:
    PosCartSyncService();
    void pull(qint64 sessionId, std::function<void()> done = {});
    void push(const QJsonObject& payload, qint64 sessionId);
    static bool hasKnownPrefix(const QString& id);

    qint64 lastVersion_ = 0;
    std::optional<QString> deviceId_;
    QTimer* pollTimer_;
    QTimer* pushTimer_;
    bool applyingRemote_ = false;
    bool running_ = false;
    bool held_ = false;
    std::optional<qint64> sessionId_;
    RemoteCartHandler onRemoteCart_;
    PushedHandler onPushed_;
    QJsonObject pendingPayload_;
    std::function<QJsonObject()> pendingMaker_;
    qint64 pendingSession_ = 0;
    // Raised by every start and stop: answers of an earlier run are dropped.
    quint64 generation_ = 0;
};
