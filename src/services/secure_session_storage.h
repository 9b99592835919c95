#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Where the store's entries physically live. Operations complete through
// their callback, possibly before returning.
class SecretBackend {
public:
    enum class Status {
        ok,
        notFound,    // read of a missing entry; a delete of one counts as ok
        unavailable, // no keyring answers (none running, locked, refused)
        failed,      // the keyring answered but did not do it
    };
    virtual ~SecretBackend() = default;
    virtual void read(const QString& key, std::function<void(Status, QString)> done) = 0;
    virtual void write(const QString& key, const QString& value, std::function<void(Status)> done) = 0;
    virtual void remove(const QString& key, std::function<void(Status)> done) = 0;
    // Whether entries outlive the process.
    virtual bool persistent() const = 0;
};

// Entries kept for this process only: used by tests and when no keyring answers.
class MemorySecretBackend : public SecretBackend {
public:
    void read(const QString& key, std::function<void(Status, QString)> done) override;
    void write(const QString& key, const QString& value, std::function<void(Status)> done) override;
    void remove(const QString& key, std::function<void(Status)> done) override;
    bool persistent() const override { return false; }

private:
    QHash<QString, QString> values_;
};

// The system keyring through the keyring module (data/plugins), loaded on the
// first operation, so start-up maps none of its libraries. A missing module
// answers as a keyring that does not: the store then keeps the session in
// memory, as it does where no session bus runs (sessionBusReachable()): the
// module is then never loaded, and no bus is launched for it. The keyring
// library's plain-text fallback stays off.
class KeychainSecretBackend : public SecretBackend {
public:
    explicit KeychainSecretBackend(QString service) : service_(std::move(service)) {}
    void read(const QString& key, std::function<void(Status, QString)> done) override;
    void write(const QString& key, const QString& value, std::function<void(Status)> done) override;
    void remove(const QString& key, std::function<void(Status)> done) override;
    bool persistent() const override { return true; }

private:
    QString service_;
};

// The session secrets that let the application resume a signed-in state: the
// session cookie, user type, remember token, customer-portal cookie and the
// open point-of-sale cart. They live in the system keyring, never in the
// preferences file. Without a keyring they are kept in memory for this
// process only and sessionPersistenceUnavailable() tells the user.
//
// Every operation is asynchronous; results go to a callback bound to a
// receiver (a receiver destroyed meanwhile is not called). Operations run one
// at a time in the order they were asked, so a read sees every earlier write,
// and the one-time move of legacy plain-text entries runs before all of them.
class SecureSessionStorage : public QObject {
    Q_OBJECT
public:
    static inline const QString apiCookieKey = QStringLiteral("api_cookie");
    static inline const QString portalCookieKey = QStringLiteral("portal_cookie");
    static inline const QString apiUserTypeKey = QStringLiteral("api_user_type");
    static inline const QString apiRememberTokenKey = QStringLiteral("api_remember_token");
    static inline const QString posCartKey = QStringLiteral("corvanta_pos_cart");
    static inline const QString migratedFlagKey = QStringLiteral("secure_storage_migrated_v1");
    // The keys the keyring was last seen not to hold (a read that found none,
    // a delete that went through), kept in the preferences so that a start
    // after signing out asks the keyring nothing: loading its libraries and
    // reaching its service (starting a session bus where none runs) once cost
    // a signed-out start most of its time to the sign-in card. Only names are
    // kept there, never a value; a key leaves the list before it is written.
    static inline const QString absentKeysKey = QStringLiteral("secure_storage_absent_v1");
    static inline const QString legacyPrefix = QStringLiteral("desktop_secure_");
    // The service name of the entries in the system keyring.
    static inline const QString keyringService = QStringLiteral("Corvanta session");
    // The five keys, in their table order.
    static const QStringList& keys();

    using ReadCallback = std::function<void(std::optional<QString>)>;
    using WriteCallback = std::function<void(bool ok)>;

    static SecureSessionStorage& instance();

    // A missing entry (and an unreadable one) reads as none.
    void read(const QString& key, QObject* receiver, ReadCallback done);
    // An empty text or none removes the entry.
    void write(const QString& key, const std::optional<QString>& value, QObject* receiver = nullptr,
               WriteCallback done = {});
    void remove(const QString& key, QObject* receiver = nullptr, WriteCallback done = {});

    void apiCookie(QObject* r, ReadCallback d) { read(apiCookieKey, r, std::move(d)); }
    void saveApiCookie(const std::optional<QString>& v, QObject* r = nullptr, WriteCallback d = {}) {
        write(apiCookieKey, v, r, std::move(d));
    }
    void apiUserType(QObject* r, ReadCallback d) { read(apiUserTypeKey, r, std::move(d)); }
    void saveApiUserType(const std::optional<QString>& v, QObject* r = nullptr, WriteCallback d = {}) {
        write(apiUserTypeKey, v, r, std::move(d));
    }
    void apiRememberToken(QObject* r, ReadCallback d) { read(apiRememberTokenKey, r, std::move(d)); }
    void saveApiRememberToken(const std::optional<QString>& v, QObject* r = nullptr, WriteCallback d = {}) {
        write(apiRememberTokenKey, v, r, std::move(d));
    }
    void portalCookie(QObject* r, ReadCallback d) { read(portalCookieKey, r, std::move(d)); }
    void savePortalCookie(const std::optional<QString>& v, QObject* r = nullptr, WriteCallback d = {}) {
        write(portalCookieKey, v, r, std::move(d));
    }
    void posCartJson(QObject* r, ReadCallback d) { read(posCartKey, r, std::move(d)); }
    void savePosCartJson(const std::optional<QString>& v, QObject* r = nullptr, WriteCallback d = {}) {
        write(posCartKey, v, r, std::move(d));
    }
    void clearPosCart(QObject* r = nullptr, WriteCallback d = {}) { remove(posCartKey, r, std::move(d)); }
    // Deletes every session secret, the remember token first; every delete is
    // tried even when one fails. done(false) when any of them failed.
    void clearAllSessionSecrets(QObject* receiver = nullptr, WriteCallback done = {});

    // False when the secrets are kept for this process only.
    bool isPersistent() const;

    // Test seams. Tests use an in-memory store for the whole process;
    // resetForTesting() empties it and runs the legacy move again on next use.
    void useInMemoryStoreForTesting();
    void useKeyringForTesting(const QString& service);
    void setBackendForTesting(std::unique_ptr<SecretBackend> backend);
    void resetForTesting();

signals:
    // The keyring did not answer: from now on the session lasts for this process only.
    void sessionPersistenceUnavailable();

private:
    SecureSessionStorage();

    struct Op {
        enum class Kind { read, write, remove } kind;
        QString key;
        QString value;
        std::function<void(SecretBackend::Status, QString)> done;
    };
    void enqueue(Op op);
    void migrateLegacyPrefsOnce();
    void pump();
    void runOp(Op op);
    void fallBackToMemory();
    bool knownAbsent(const QString& key) const;
    void noteAbsent(const QString& key, bool absent);
    std::unique_ptr<SecretBackend> makeDefaultBackend() const;

    // Declared before backend_: makeDefaultBackend() reads it while backend_ is built.
    bool testMemoryMode_ = false;
    std::unique_ptr<SecretBackend> backend_;
    std::deque<Op> queue_;
    bool running_ = false;
    bool pumpScheduled_ = false;
    bool migrationStarted_ = false;
    quint64 generation_ = 0; // drops callbacks of operations started before a reset
};
