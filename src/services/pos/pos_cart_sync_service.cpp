/*
 * Keeps one cart in step between this device and the backend with two timers: a repeating one
 * pulls, a single-shot one sends the last scheduled change. Both directions share the last known
 * version, which decides whether a pulled cart is new. While a pulled cart is being applied,
 * pushes and pulls are refused, so it is not echoed back. start() and stop() raise a generation
 * number, which answers compare with the one they left under. A push carries its own session id
 * and needs no running pull.
 */
#include "services/pos/pos_cart_sync_service.h"

#include "core/prefs/preferences.h"
#include "services/api/pos_api.h"
#include "services/products/products_parse.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

namespace {
const QString kCartSyncDeviceIdKey = QStringLiteral("corvanta_pos_device_id");
}

int& PosCartSyncService::pollIntervalMs() {
    static int ms = 1000;
    return ms;
}
int& PosCartSyncService::pushDelayMs() {
    static int ms = 350;
    return ms;
}

PosCartSyncService& PosCartSyncService::instance() {
    static PosCartSyncService* service = new PosCartSyncService; // lives for the process
    return *service;
}

PosCartSyncService::PosCartSyncService() : pollTimer_(new QTimer(this)), pushTimer_(new QTimer(this)) {
    pushTimer_->setSingleShot(true);
    connect(pushTimer_, &QTimer::timeout, this, [this] {
        const QJsonObject payload = pendingMaker_ ? pendingMaker_() : pendingPayload_;
        if (!payload.isEmpty()) push(payload, pendingSession_);
    });
    connect(pollTimer_, &QTimer::timeout, this, [this] {
        if (sessionId_) pull(*sessionId_);
    });
}

void PosCartSyncService::start(RemoteCartHandler onRemoteCart, qint64 sessionId, QObject* receiver,
                               std::function<void()> firstPullDone) {
    stop();
    QPointer<QObject> guard(receiver);
    // A QPointer is null both for a receiver never given and for one since destroyed; only the
    // second must silence the callback.
    const bool hadReceiver = receiver != nullptr;
    auto finish = [guard, hadReceiver, firstPullDone] {
        if (firstPullDone && (!hadReceiver || guard)) firstPullDone();
    };
    if (sessionId <= 0) return finish();
    running_ = true;
    lastVersion_ = 0;
    sessionId_ = sessionId;
    onRemoteCart_ = std::move(onRemoteCart);
    const quint64 gen = generation_;
    // Polling begins once the first pull has ended, failed or not, and only if no stop or restart
    // came in between; `finish` runs in either case.
    pull(sessionId, [this, gen, sessionId, finish] {
        if (running_ && gen == generation_ && sessionId_ == sessionId) {
            pollTimer_->start(pollIntervalMs());
        }
        finish();
    });
}

void PosCartSyncService::setPushedHandler(QObject* receiver, PushedHandler onPushed) {
    QPointer<QObject> guard(receiver);
    if (!onPushed) {
        onPushed_ = nullptr;
        return;
    }
    onPushed_ = [guard, onPushed = std::move(onPushed)](qint64 sessionId, qint64 version) {
        if (guard) onPushed(sessionId, version);
    };
}

// A waiting push is dropped, not sent. The pushed handler, the hold, the last version and the
// pending payload outlive a stop; of these start() resets only the version.
void PosCartSyncService::stop() {
    ++generation_;
    running_ = false;
    pollTimer_->stop();
    pushTimer_->stop();
    sessionId_.reset();
    onRemoteCart_ = nullptr;
    applyingRemote_ = false;
}

bool PosCartSyncService::hasPendingPush() const { return pushTimer_->isActive(); }

void PosCartSyncService::pull(qint64 sessionId, std::function<void()> done) {
    // `done` runs for a skipped pull too, otherwise a start() made while held would never begin
    // polling.
    if (applyingRemote_ || held_) {
        if (done) done();
        return;
    }
    const quint64 gen = generation_;
    PosApi::fetchPosLiveCart(sessionId, this, [this, gen, done](std::optional<QJsonObject> data) {
        // Runs `done` on every way out, and only after the cart was applied, so the first-pull
        // callback finds the new cart in place.
        auto finish = qScopeGuard([&] {
            if (done) done();
        });
        // An answer for a run that was stopped or restarted (another session) is not applied.
        if (!data || gen != generation_ || held_) return;
        const qint64 version = ProductsParse::integer(data->value(u"version"));
        // After a push answered with version 5, a pulled 5 is already known and skipped, while a 6
        // is applied.
        if (version <= lastVersion_) return;
        const QJsonValue cart = data->value(u"cart");
        // Leaving before the version is recorded lets a later poll try the same version again.
        if (!cart.isObject()) return;
        if (!onRemoteCart_) return;
        applyingRemote_ = true;
        lastVersion_ = version;
        // A push of the local cart still waiting was made before this newer
        // cart: sending it would overwrite the other device's change.
        pushTimer_->stop();
        // An exception must not get past here: the flag would stay set, and pulls and pushes would
        // be refused until stop() cleared it.
        try {
            onRemoteCart_(cart.toObject());
        } catch (...) {
        }
        applyingRemote_ = false;
    });
}

void PosCartSyncService::schedulePush(std::function<QJsonObject()> makePayload, qint64 sessionId) {
    if (applyingRemote_ || sessionId <= 0) return;
    // The timer prefers a maker over a payload, so each overload clears the other's slot.
    pendingMaker_ = std::move(makePayload);
    pendingPayload_ = {};
    pendingSession_ = sessionId;
    // Starting an active timer begins the delay again: changes at 0 ms and 200 ms give one push at
    // 550 ms.
    pushTimer_->start(pushDelayMs());
}

void PosCartSyncService::schedulePush(const QJsonObject& payload, qint64 sessionId) {
    if (applyingRemote_ || sessionId <= 0) return;
    pendingMaker_ = nullptr;
    pendingPayload_ = payload;
    pendingSession_ = sessionId;
    pushTimer_->start(pushDelayMs());
}

void PosCartSyncService::push(const QJsonObject& payload, qint64 sessionId) {
    if (applyingRemote_) return;
    const quint64 gen = generation_;
    PosApi::pushPosLiveCart(payload, deviceId(), sessionId, this, [this, gen, sessionId](std::optional<QJsonObject> data) {
        if (!data) return;
        const qint64 version = ProductsParse::integer(data->value(u"version"));
        // Raised, never lowered, as a pull may have recorded a newer version while this push was
        // on its way.
        if (version > lastVersion_) lastVersion_ = version;
        // The live cart holds this device's last change unless a newer one waits.
        if (gen == generation_ && onPushed_ && !pushTimer_->isActive() && version > 0) onPushed_(sessionId, version);
    });
}

void PosCartSyncService::clearRemoteCart(qint64 sessionId, QObject* receiver, std::function<void()> done) {
    lastVersion_ = 0;
    QPointer<QObject> guard(receiver);
    const bool hadReceiver = receiver != nullptr;
    PosApi::clearPosLiveCart(sessionId, this, [guard, hadReceiver, done](bool) {
        if (done && (!hadReceiver || guard)) done();
    });
}

QJsonObject PosCartSyncService::normalizeCartLine(const QJsonObject& line) {
    QJsonObject out = line;
    out.insert(QStringLiteral("product_id"), ProductsParse::id(line.value(u"product_id")));
    const QJsonValue v = line.value(u"variant_id");
    out.insert(QStringLiteral("variant_id"),
               v.isUndefined() || v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(ProductsParse::id(v)));
    for (const char* key : {"quantity", "unit_price", "cost_price", "discount_percent", "discount_amount"})
        out.insert(QLatin1String(key), ProductsParse::decimal(line.value(QLatin1String(key))));
    return out;
}

QJsonObject PosCartSyncService::buildPayload(const PosCartState& state) {
    QJsonObject payload = state.toStoredJson();
    // The sale reference belongs to this till's checkout, not to the shared cart.
    payload.remove(QStringLiteral("saleReference"));
    payload.remove(QStringLiteral("saleReferenceDigest"));
    // These three entries record how this till stands against the live cart.
    // PosCartRecovery::choose reads them from the kept state, so they are left out of the shared
    // cart only.
    payload.remove(QStringLiteral("liveSessionId"));
    payload.remove(QStringLiteral("liveVersion"));
    payload.remove(QStringLiteral("unpushedChange"));
    QJsonArray lines;
    for (const auto& l : state.cart) lines.append(normalizeCartLine(l));
    payload.insert(QStringLiteral("cart"), lines);
    return payload;
}

bool PosCartSyncService::hasKnownPrefix(const QString& id) {
    return id.startsWith(u"web_") || id.startsWith(u"mob_") || id.startsWith(u"desk_");
}

// Looks in memory, then in the preferences, and makes a new id last; a stored value without a
// known prefix is overwritten.
QString PosCartSyncService::deviceId() {
    if (deviceId_ && !deviceId_->isEmpty()) return *deviceId_;
    const auto stored = Preferences::instance().getString(kCartSyncDeviceIdKey);
    if (stored && !stored->isEmpty() && hasKnownPrefix(*stored)) {
        deviceId_ = *stored;
        return *deviceId_;
    }
    // bounded(999999) gives 0 to 999998, so an id looks like desk_1700000000000_42.
    const QString id = QStringLiteral("desk_%1_%2")
                           .arg(QDateTime::currentMSecsSinceEpoch())
                           .arg(QRandomGenerator::global()->bounded(999999));
    Preferences::instance().setString(kCartSyncDeviceIdKey, id);
    deviceId_ = id;
    return id;
}

// Clears what stop() leaves in place. The id in the preferences stays, so the next deviceId()
// reads it again; the two intervals stay as well.
void PosCartSyncService::resetForTesting() {
    stop();
    onPushed_ = nullptr;
    lastVersion_ = 0;
    deviceId_.reset();
    held_ = false;
    pendingPayload_ = {};
    pendingMaker_ = nullptr;
    pendingSession_ = 0;
}
