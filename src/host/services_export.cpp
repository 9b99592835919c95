// The entry points of data/host_services.so: the only symbols it exports.
#include "host/loaded_services.h"

extern "C" {

// C linkage keeps the name unmangled, so that dlsym() can find it by its plain text. With a null
// argument nothing is written to *handler.
__attribute__((visibility("default"))) void corvanta_printing_handler(PluginRegistrar* registrar,
                                                                      MethodHandler* handler) {
    if (registrar && handler) *handler = createPrintingHandler(*registrar);
}

// Fills in the caller's handler, as above; the plug-in behind it is handed to the registrar.
__attribute__((visibility("default"))) void corvanta_secure_storage_handler(PluginRegistrar* registrar,
                                                                            MethodHandler* handler) {
    if (registrar && handler) *handler = createSecureStorageHandler(*registrar);
}
}
