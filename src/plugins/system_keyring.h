#pragma once

// The contract between the application and the keyring plug-in
// (src/plugins/keyring), which alone links QtKeychain. Only Qt types and plain
// callbacks cross it.

#include <QString>
#include <QtPlugin>
#include <functional>

// Entries of the system keyring, by service and key. The plain-text fallback
// some keyring libraries offer is never used. Every callback is called once,
// from the event loop of the thread that made the call.
class SystemKeyring {
public:
    enum class Status {
        ok,
        notFound,    // no such entry
        unavailable, // no keyring answers (none running, locked, refused)
        failed,      // the keyring answered but did not do it
    };
    using Done = std::function<void(Status, QString)>;

    virtual ~SystemKeyring() = default;
    // done(ok, value) or done(status, empty).
    virtual void read(const QString& service, const QString& key, Done done) = 0;
    virtual void write(const QString& service, const QString& key, const QString& value, Done done) = 0;
    virtual void remove(const QString& service, const QString& key, Done done) = 0;
};

#define SystemKeyring_iid "org.corvanta.SystemKeyring/1"
Q_DECLARE_INTERFACE(SystemKeyring, SystemKeyring_iid)
