/*
 * Keeps the table of native plug-ins and registers each with the engine through a registrar
 * obtained under its name.
 */
#include "host/native_plugins.h"

const std::vector<NativePlugin>& nativePlugins() {
    // Built once on first use and shared afterwards, so the returned reference stays valid.
    static const std::vector<NativePlugin> plugins{
        {"file_selector", &registerFileSelectorPlugin},
        {"messaging_core", &registerMessagingCorePlugin},
        {"secure_storage", &registerSecureStoragePlugin},
        {"permission_handler", &registerPermissionHandlerPlugin},
        {"bluetooth_thermal_printing", &registerBluetoothThermalPrintingPlugin},
        {"printing", &registerPrintingPlugin},
        {"share", &registerSharePlugin},
        {"url_launcher", &registerUrlLauncherPlugin},
    };
    return plugins;
}

void registerNativePlugins(EmbeddedEngine& engine) {
    // Table order is registration order.
    for (const NativePlugin& plugin : nativePlugins()) plugin.registerWith(engine.registrarForPlugin(plugin.name));
}
