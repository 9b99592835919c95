// The system keyring through QtKeychain, behind SystemKeyring.
#include "plugins/system_keyring.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace {

// Reads, writes and removes entries of the system keyring. Each call sets up its own QtKeychain
// job, starts it and hands the result to done when the job finishes, with the error reduced to a
// status here. A missing entry keeps its own status, while errors not listed, such as denied
// access, count as unavailable. The plug-in keeps no state between calls.
SystemKeyring::Status statusOf(QKeychain::Error e) {
    switch (e) {
    case QKeychain::NoError: return SystemKeyring::Status::ok;
    case QKeychain::EntryNotFound: return SystemKeyring::Status::notFound;
    case QKeychain::CouldNotDeleteEntry: return SystemKeyring::Status::failed;
    default: return SystemKeyring::Status::unavailable;
    }
}

// A job for one entry, deleting itself once it has said how it ended.
template <class Job>
Job* newKeyringJob(const QString& service, const QString& key) {
    auto* job = new Job(service);
    job->setAutoDelete(true);
    // Without a usable keyring the job ends in an error instead of keeping the value in plain-text
    // settings.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

class QtKeychainKeyringPlugin : public QObject, public SystemKeyring {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SystemKeyring_iid FILE "keyring.json")
    Q_INTERFACES(SystemKeyring)

public:
    void read(const QString& service, const QString& key, Done done) override {
        auto* job = newKeyringJob<QKeychain::ReadPasswordJob>(service, key);
        QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job* j) {
            // The signal carries the base type; the cast holds because this handler is connected
            // only to the read job made above.
            auto* rj = static_cast<QKeychain::ReadPasswordJob*>(j);
            const Status s = statusOf(rj->error());
            // An entry may itself be empty, so callers must tell a missing one by the status, not
            // by the text.
            done(s, s == Status::ok ? rj->textData() : QString());
        });
        job->start();
    }

    void write(const QString& service, const QString& key, const QString& value, Done done) override {
        auto* job = newKeyringJob<QKeychain::WritePasswordJob>(service, key);
        job->setTextData(value);
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [done](QKeychain::Job* j) { done(statusOf(j->error()), {}); });
        job->start();
    }

    void remove(const QString& service, const QString& key, Done done) override {
        auto* job = newKeyringJob<QKeychain::DeletePasswordJob>(service, key);
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [done](QKeychain::Job* j) { done(statusOf(j->error()), {}); });
        job->start();
    }
};

#include "qt_keychain_keyring_plugin.moc"
