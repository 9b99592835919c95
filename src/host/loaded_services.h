#pragma once

// Printing (Qt's print support and PDF reader) and secure storage (the
// keychain) live in their own library on Linux, data/host_services.so, so that
// the program itself links only what its first frame needs. The program
// registers their channels at once but loads the library on the first call of
// either; a missing library answers every call with "unavailable".

#include "host/plugins/plugin_channel.h"

// The channels' handlers; each keeps its plug-in object with the registrar.
MethodHandler createPrintingHandler(PluginRegistrar& registrar);
MethodHandler createSecureStorageHandler(PluginRegistrar& registrar);

#define CORVANTA_PRINTING_HANDLER "corvanta_printing_handler"
#define CORVANTA_SECURE_STORAGE_HANDLER "corvanta_secure_storage_handler"

// A handler that, on its first call, loads the library at `libraryPath` and
// takes the real handler from its entry point `entryName`; while the library
// or the entry is missing, every call is answered "unavailable" with the path.
MethodHandler loadedOnFirstCall(PluginRegistrar& registrar, const QString& libraryPath, const char* entryName);

// The library's entry points: the handler written to *handler.
extern "C" {
using CorvantaCreateHandler = void (*)(PluginRegistrar* registrar, MethodHandler* handler);
}
