// The program's side of data/host_services.so: the printing and secure storage
// channels are registered at once; their library is loaded on the first call.
#include "host/loaded_services.h"
#include "host/native_plugins.h"
#include "services/platform/platform_channel_names.h"

#include <QCoreApplication>

namespace {
QString servicesLibraryPath() {
    // Beside the executable, like the application library.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/host_services.so");
}
} // namespace

void registerPrintingPlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::printing,
                     loadedOnFirstCall(registrar, servicesLibraryPath(), CORVANTA_PRINTING_HANDLER));
}

void registerSecureStoragePlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::secureStorage,
                     loadedOnFirstCall(registrar, servicesLibraryPath(), CORVANTA_SECURE_STORAGE_HANDLER));
}
