/*
 * Puts off loading a shared library until a service in it is first called. The returned handler
 * looks up a named entry point, lets it fill in the real handler, and forwards that call and later
 * ones to it. If loading fails, calls are answered with "unavailable".
 */
#include "host/loaded_services.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>

#include <dlfcn.h>

namespace {

Q_LOGGING_CATEGORY(lcServices, "corvanta.host.services")

void* servicesLibrary(const QString& path) {
    // Loaded once per path and kept for the life of the process: its plug-ins
    // outlive any window.
    static QHash<QString, void*> loaded;
    if (const auto it = loaded.constFind(path); it != loaded.constEnd()) return *it;
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) qCWarning(lcServices) << "cannot load the services library:" << ::dlerror();
    // A failed load is stored as null as well, so that path is not tried again.
    loaded.insert(path, handle);
    return handle;
}

} // namespace

// Copies of the returned handler share one state, so the lookup happens once for all of them. The
// registrar and the entryName text are held by plain pointer and must still exist at the first
// call.
MethodHandler loadedOnFirstCall(PluginRegistrar& registrar, const QString& libraryPath, const char* entryName) {
    auto real = std::make_shared<MethodHandler>();
    auto tried = std::make_shared<bool>(false);
    PluginRegistrar* owner = &registrar;
    return [real, tried, owner, libraryPath, entryName](const QString& method, const QJsonValue& arguments,
                                                       const MethodReply& reply) {
        if (!*tried) {
            *tried = true;
            if (void* handle = servicesLibrary(libraryPath)) {
                if (auto entry = reinterpret_cast<CorvantaCreateHandler>(::dlsym(handle, entryName))) entry(owner, real.get());
                else qCWarning(lcServices) << "no" << entryName << "in" << libraryPath;
            }
        }
        // Still empty if the library, the entry point or the handler was missing.
        if (!*real) {
            reply.error(QStringLiteral("unavailable"),
                        QStringLiteral("This service is not available: %1 could not be loaded").arg(libraryPath));
            return;
        }
        (*real)(method, arguments, reply);
    };
}
