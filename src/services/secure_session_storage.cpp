/*
 * Keeps the session secrets behind a queue that runs one operation at a time against a replaceable
 * backend. Public calls wrap their callback, then enqueue puts any legacy entries ahead of the
 * first operation and schedules pump; pump passes the front operation to runOp, whose completion
 * calls back and pumps again. When the keyring is unavailable, the store changes to memory and
 * repeats that operation. generation_ makes timers and answers from before a reset do nothing. No
 * lock is taken, so calls belong on the thread whose event loop serves this object.
 */
#include "services/secure_session_storage.h"

#include "core/platform/optional_module.h"
#include "core/platform/session_bus.h"
#include "core/prefs/preferences.h"
#include "plugins/system_keyring.h"

#include <QSet>
#include <QTimer>

namespace {

// The switch has no default, so a compiler can warn when a new status is not handled; a value
// outside the cases reads as unavailable.
SecretBackend::Status statusOf(SystemKeyring::Status s) {
    switch (s) {
    case SystemKeyring::Status::ok: return SecretBackend::Status::ok;
    case SystemKeyring::Status::notFound: return SecretBackend::Status::notFound;
    case SystemKeyring::Status::failed: return SecretBackend::Status::failed;
    case SystemKeyring::Status::unavailable: break;
    }
    return SecretBackend::Status::unavailable;
}

// The keyring module, loaded on the first operation. Without it (or without a
// session bus to reach the keyring through) no keyring answers: the store
// keeps the session in memory, never in the clear.
SystemKeyring* keyring() {
    if (!sessionBusReachable()) return nullptr;
    return OptionalModule::as<SystemKeyring>(OptionalModule::keyring);
}
} // namespace

// ---------------------------------------------------------------- memory

void MemorySecretBackend::read(const QString& key, std::function<void(Status, QString)> done) {
    auto it = values_.constFind(key);
    if (it == values_.cend()) done(Status::notFound, {});
    else done(Status::ok, *it);
}

void MemorySecretBackend::write(const QString& key, const QString& value, std::function<void(Status)> done) {
    values_.insert(key, value);
    done(Status::ok);
}

void MemorySecretBackend::remove(const QString& key, std::function<void(Status)> done) {
    values_.remove(key);
    done(Status::ok);
}

// ---------------------------------------------------------------- keyring

void KeychainSecretBackend::read(const QString& key, std::function<void(Status, QString)> done) {
    SystemKeyring* k = keyring();
    // This status, unlike failed, makes runOp change to memory and repeat the operation. The same
    // holds for write and remove.
    if (!k) return done(Status::unavailable, {});
    // The answer handler holds done but not this backend, which the store may have replaced by the
    // time the answer comes.
    k->read(service_, key, [done](SystemKeyring::Status s, QString value) {
        const Status status = statusOf(s);
        done(status, status == Status::ok ? value : QString());
    });
}

void KeychainSecretBackend::write(const QString& key, const QString& value, std::function<void(Status)> done) {
    SystemKeyring* k = keyring();
    if (!k) return done(Status::unavailable);
    k->write(service_, key, value, [done](SystemKeyring::Status s, QString) { done(statusOf(s)); });
}

void KeychainSecretBackend::remove(const QString& key, std::function<void(Status)> done) {
    SystemKeyring* k = keyring();
    if (!k) return done(Status::unavailable);
    // Removing an entry that is not there leaves what was asked for.
    k->remove(service_, key, [done](SystemKeyring::Status s, QString) {
        const Status status = statusOf(s);
        done(status == Status::notFound ? Status::ok : status);
    });
}

// ---------------------------------------------------------------- store

const QStringList& SecureSessionStorage::keys() {
    static const QStringList k{apiCookieKey, portalCookieKey, apiUserTypeKey, apiRememberTokenKey, posCartKey};
    return k;
}

SecureSessionStorage& SecureSessionStorage::instance() {
    static SecureSessionStorage* store = new SecureSessionStorage(); // lives as long as the process
    return *store;
}

SecureSessionStorage::SecureSessionStorage() : backend_(makeDefaultBackend()) {}

std::unique_ptr<SecretBackend> SecureSessionStorage::makeDefaultBackend() const {
    if (testMemoryMode_) return std::make_unique<MemorySecretBackend>();
    return std::make_unique<KeychainSecretBackend>(keyringService);
}

// Reports on the backend now in use without probing it: with the keyring backend it stays true
// until an operation has found no keyring.
bool SecureSessionStorage::isPersistent() const { return backend_->persistent(); }

namespace {
template <class F>
auto guarded(QObject* receiver, F f) {
    // A null guard can mean that no receiver was given or that it was destroyed. had tells the two
    // apart, so a call without a receiver still gets its callback; an empty callback is skipped.
    return [guard = QPointer<QObject>(receiver), had = receiver != nullptr, f = std::move(f)](auto&&... args) {
        if (had && !guard) return;
        if (f) f(std::forward<decltype(args)>(args)...);
    };
}
} // namespace

void SecureSessionStorage::read(const QString& key, QObject* receiver, ReadCallback done) {
    auto cb = guarded(receiver, std::move(done));
    enqueue({Op::Kind::read, key, {}, [cb](SecretBackend::Status s, QString v) {
                 // An empty stored text is reported as none, so a callback that gets a value can
                 // rely on it not being empty.
                 if (s == SecretBackend::Status::ok && !v.isEmpty()) cb(std::optional<QString>(v));
                 else cb(std::optional<QString>());
             }});
}

void SecureSessionStorage::write(const QString& key, const std::optional<QString>& value, QObject* receiver,
                                 WriteCallback done) {
    if (!value || value->isEmpty()) {
        // The callback is passed on unwrapped because remove adds the receiver guard itself.
        remove(key, receiver, std::move(done));
        return;
    }
    auto cb = guarded(receiver, std::move(done));
    enqueue({Op::Kind::write, key, *value,
             [cb](SecretBackend::Status s, QString) { cb(s == SecretBackend::Status::ok); }});
}

void SecureSessionStorage::remove(const QString& key, QObject* receiver, WriteCallback done) {
    auto cb = guarded(receiver, std::move(done));
    enqueue({Op::Kind::remove, key, {},
             [cb](SecretBackend::Status s, QString) { cb(s == SecretBackend::Status::ok); }});
}

void SecureSessionStorage::clearAllSessionSecrets(QObject* receiver, WriteCallback done) {
    // The remember token first: it is the longest-lived secret.
    static const QStringList order{apiRememberTokenKey, apiCookieKey, portalCookieKey, apiUserTypeKey, posCartKey};
    // The removals share this result. They complete in queue order, so the last one sees every
    // earlier outcome: if the second of five fails, the other three still run and done(false)
    // follows the fifth. The removals are bound to the store itself, so they go on when the
    // caller's receiver is destroyed.
    auto allOk = std::make_shared<bool>(true);
    auto cb = guarded(receiver, std::move(done));
    for (int i = 0; i < order.size(); ++i) {
        const bool last = i == order.size() - 1;
        remove(order[i], this, [allOk, last, cb](bool ok) {
            if (!ok) *allOk = false;
            if (last) cb(*allOk);
        });
    }
}

void SecureSessionStorage::enqueue(Op op) {
    // Has to come before the push: if the first call reads a key that has a legacy value, the
    // queue becomes write, then read, and the read finds the moved value.
    if (!migrationStarted_) migrateLegacyPrefsOnce();
    queue_.push_back(std::move(op));
    // One timer is enough for many calls, and none is needed while an operation runs, since its
    // completion pumps. Starting from the event loop also means that no callback arrives before
    // the asking call has returned.
    if (!running_ && !pumpScheduled_) {
        pumpScheduled_ = true;
        QTimer::singleShot(0, this, [this, g = generation_] {
            // A timer from before a reset must not clear the flag that now belongs to a newer
            // timer.
            if (g != generation_) return;
            pumpScheduled_ = false;
            pump();
        });
    }
}

// Looks in two places: under the bare key names, until the stored flag says this was done, and
// under the prefixed names, once in each run. Empty values are not moved.
void SecureSessionStorage::migrateLegacyPrefsOnce() {
    migrationStarted_ = true;
    Preferences& prefs = Preferences::instance();
    QSet<QString> moved;
    auto move = [this](const QString& key, const QString& value) {
        queue_.push_back({Op::Kind::write, key, value, [](SecretBackend::Status, QString) {}});
    };
    if (!prefs.getBool(migratedFlagKey).value_or(false)) {
        for (const QString& key : keys()) {
            const auto bare = prefs.getString(key);
            if (bare && !bare->isEmpty()) {
                move(key, *bare);
                prefs.remove(key);
                moved.insert(key);
            }
        }
        prefs.setBool(migratedFlagKey, true);
    }
    for (const QString& key : keys()) {
        const QString legacyKey = legacyPrefix + key;
        const auto plain = prefs.getString(legacyKey);
        if (plain && !plain->isEmpty()) {
            // When both places hold a key, the bare value wins and the prefixed one is only
            // deleted. Queued as well, its write would come second and replace the first.
            if (!moved.contains(key)) move(key, *plain);
            prefs.remove(legacyKey);
        }
    }
}

void SecureSessionStorage::pump() {
    // A callback may enqueue and so schedule a timer, just before the completion pumps by itself.
    // That timer then finds an operation running and must not start a second one.
    if (running_ || queue_.empty()) return;
    Op op = std::move(queue_.front());
    queue_.pop_front();
    runOp(std::move(op));
}

void SecureSessionStorage::runOp(Op op) {
    running_ = true;
    const quint64 g = generation_;
    // What the keyring answered is noted against the key; a store kept in
    // memory (no keyring, or a test's) notes nothing.
    const bool keyring = backend_->persistent();
    auto finish = [this, g, op, keyring](SecretBackend::Status s, QString v) {
        // A completion can arrive inside the backend call: continue from the event loop.
        QTimer::singleShot(0, this, [this, g, op, s, v, keyring] {
            // An answer from before a reset is dropped whole: its callback is not called, and the
            // new queue's running_ stays untouched.
            if (g != generation_) return;
            // The second test limits the repeat to one, since the memory backend is not
            // persistent. running_ stays set meanwhile, so later operations keep their place
            // behind this one.
            if (s == SecretBackend::Status::unavailable && backend_->persistent()) {
                fallBackToMemory();
                runOp(op); // the same operation again, in memory
                return;
            }
            // A failed answer says nothing about whether the entry exists, so it leaves the list
            // as it is. An entry holding an empty text is noted as absent, in line with what read
            // reports.
            if (keyring) {
                if (op.kind == Op::Kind::read && s == SecretBackend::Status::notFound) noteAbsent(op.key, true);
                else if (op.kind == Op::Kind::read && s == SecretBackend::Status::ok) noteAbsent(op.key, v.isEmpty());
                else if (op.kind == Op::Kind::remove && s == SecretBackend::Status::ok) noteAbsent(op.key, true);
            }
            // Must be cleared before the pump() below, which does nothing while it is set.
            running_ = false;
            // Stops an exception from passing through the timer into Qt's event loop and from
            // skipping the pump() that keeps the queue moving.
            try {
                op.done(s, v);
            } catch (...) {
                qWarning("SecureSessionStorage: a callback threw");
            }
            pump();
        });
    };
    switch (op.kind) {
    case Op::Kind::read:
        // The keyring was seen without it, and nothing wrote it since.
        if (keyring && knownAbsent(op.key)) return finish(SecretBackend::Status::notFound, {});
        backend_->read(op.key, finish);
        break;
    case Op::Kind::write:
        // Off the list before the keyring has it: a write cut short is read again.
        if (keyring) noteAbsent(op.key, false);
        backend_->write(op.key, op.value, [finish](SecretBackend::Status s) { finish(s, {}); });
        break;
    // The absent list is not consulted for a delete: the backend is asked even for a key already
    // noted as missing.
    case Op::Kind::remove: backend_->remove(op.key, [finish](SecretBackend::Status s) { finish(s, {}); }); break;
    }
}

bool SecureSessionStorage::knownAbsent(const QString& key) const {
    // Without a stored list no key counts as absent, so the keyring is asked.
    return Preferences::instance().getStringList(absentKeysKey).value_or(QStringList()).contains(key);
}

void SecureSessionStorage::noteAbsent(const QString& key, bool absent) {
    Preferences& prefs = Preferences::instance();
    QStringList keys = prefs.getStringList(absentKeysKey).value_or(QStringList());
    // The list already says so, and the preferences are not written again.
    if (keys.contains(key) == absent) return;
    if (absent) keys << key;
    else keys.removeAll(key);
    // Sorting makes the stored list depend only on which keys it holds, not on the order in which
    // they were noted.
    keys.sort();
    if (keys.isEmpty()) prefs.remove(absentKeysKey);
    else prefs.setStringList(absentKeysKey, keys);
}

void SecureSessionStorage::fallBackToMemory() {
    qWarning("SecureSessionStorage: no keyring answers; the session is kept for this process only");
    // The new store starts empty; entries in the keyring are not copied. The swap is reached from
    // the event loop, not from inside a backend call, so the old backend is not destroyed while
    // one of its methods runs. Only the testing functions put another backend back.
    backend_ = std::make_unique<MemorySecretBackend>();
    emit sessionPersistenceUnavailable();
}

void SecureSessionStorage::useInMemoryStoreForTesting() {
    // Set before the reset, which chooses the new backend by this flag. Later resets leave it set
    // and so stay in memory.
    testMemoryMode_ = true;
    resetForTesting();
}

void SecureSessionStorage::useKeyringForTesting(const QString& service) {
    setBackendForTesting(std::make_unique<KeychainSecretBackend>(service));
}

void SecureSessionStorage::setBackendForTesting(std::unique_ptr<SecretBackend> backend) {
    // The reset installs a default backend, so it has to come first or it would replace the one
    // given here.
    resetForTesting();
    backend_ = std::move(backend);
}

void SecureSessionStorage::resetForTesting() {
    // Timers already posted carry the old number and return early. They will no longer clear
    // running_ or pumpScheduled_, so both are cleared here; left set, they would keep the next
    // operation from starting.
    ++generation_;
    queue_.clear();
    running_ = false;
    pumpScheduled_ = false;
    migrationStarted_ = false;
    backend_ = makeDefaultBackend();
}
