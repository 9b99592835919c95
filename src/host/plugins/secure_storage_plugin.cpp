// Secure storage: secrets in the system keyring. Without a keyring the calls
// fail with "unavailable"; nothing is ever written in clear.
#include "host/loaded_services.h"
#include "host/native_plugins.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace {

// Entries are stored under this service name together with their key. Changing it would leave
// secrets already saved out of reach.
const QString kService = QStringLiteral("corvanta");

// Reduces the keyring's error codes to the three the application sees. EntryNotFound would come
// out as "failed", so callers for which a missing entry is normal must handle it first.
void replyWithError(const QKeychain::Job& job, const MethodReply& reply) {
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        reply.error(QStringLiteral("unavailable"), job.errorString());
        break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        reply.error(QStringLiteral("denied"), job.errorString());
        break;
    default:
        reply.error(QStringLiteral("failed"), job.errorString());
        break;
    }
}

// Each valid call starts one keyring job and returns; the job's finished signal sends the answer
// through a captured reply. Jobs are children of the plug-in, so those still pending go with it.
class SecureStoragePlugin : public QObject {
public:
    void handle(const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
        const QString key = stringArgument(arguments, "key");
        // Tested before the key, so an unknown method is answered with notImplemented even when it
        // brings no key.
        if (method != QLatin1String("read") && method != QLatin1String("containsKey") &&
            method != QLatin1String("write") && method != QLatin1String("delete")) {
            reply.notImplemented();
            return;
        }
        // All four methods address one entry by its key, so an empty one is refused before any job
        // is created.
        if (key.isEmpty()) {
            reply.error(QStringLiteral("invalidArguments"), QStringLiteral("A key is required"));
            return;
        }
        if (method == QLatin1String("read") || method == QLatin1String("containsKey")) {
            // Both methods run the same read job; containsKey only looks at whether it succeeded
            // and does not pass the secret on.
            const bool contains = method == QLatin1String("containsKey");
            auto* job = new QKeychain::ReadPasswordJob(kService, this);
            // Without a keyring the job must fail, not turn to unencrypted storage. The write and
            // delete jobs below need the same setting.
            job->setInsecureFallback(false);
            job->setKey(key);
            connect(job, &QKeychain::Job::finished, this, [reply, contains](QKeychain::Job* j) {
                // The cast holds because this slot is connected only to the read job created
                // above.
                auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
                // A missing entry is an answer, not an error: null for read, false for
                // containsKey. A stored empty text therefore stays distinct from no entry.
                if (read->error() == QKeychain::NoError)
                    reply.success(contains ? QJsonValue(true) : QJsonValue(read->textData()));
                else if (read->error() == QKeychain::EntryNotFound)
                    reply.success(contains ? QJsonValue(false) : QJsonValue(QJsonValue::Null));
                else
                    replyWithError(*read, reply);
            });
            // Started last, once the key is set and the slot that answers is connected.
            job->start();
        } else if (method == QLatin1String("write")) {
            auto* job = new QKeychain::WritePasswordJob(kService, this);
            job->setInsecureFallback(false);
            job->setKey(key);
            job->setTextData(stringArgument(arguments, "value"));
            connect(job, &QKeychain::Job::finished, this, [reply](QKeychain::Job* j) {
                // Success carries no value, so the application receives null.
                if (j->error() == QKeychain::NoError) reply.success();
                else replyWithError(*j, reply);
            });
            job->start();
        } else {
            auto* job = new QKeychain::DeletePasswordJob(kService, this);
            job->setInsecureFallback(false);
            job->setKey(key);
            connect(job, &QKeychain::Job::finished, this, [reply](QKeychain::Job* j) {
                // Deleting an entry that does not exist counts as success, so the call can be
                // repeated without an error.
                if (j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound) reply.success();
                else replyWithError(*j, reply);
            });
            job->start();
        }
    }
};

} // namespace

// Makes the plug-in and hands it to the registrar, since the returned handler has only a raw
// pointer. Nothing touches the keyring until a call arrives.
MethodHandler createSecureStorageHandler(PluginRegistrar& registrar) {
    auto plugin = std::make_shared<SecureStoragePlugin>();
    registrar.keep(plugin);
    SecureStoragePlugin* self = plugin.get();
    return [self](const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
        self->handle(method, arguments, reply);
    };
}

void registerSecureStoragePlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::secureStorage, createSecureStorageHandler(registrar));
}
