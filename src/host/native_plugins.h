#pragma once

// The native services the host gives the application, each behind a named
// channel, registered in a fixed order.

#include "host/embedded_engine.h"

#include <vector>

struct NativePlugin {
    const char* name;
    void (*registerWith)(PluginRegistrar& registrar);
};

// File selector, messaging core, secure storage, permission handler,
// Bluetooth thermal printing, printing, share, URL launcher.
const std::vector<NativePlugin>& nativePlugins();

void registerNativePlugins(EmbeddedEngine& engine);

// The plug-ins' registration entry points.
void registerFileSelectorPlugin(PluginRegistrar& registrar);
void registerMessagingCorePlugin(PluginRegistrar& registrar);
void registerSecureStoragePlugin(PluginRegistrar& registrar);
void registerPermissionHandlerPlugin(PluginRegistrar& registrar);
void registerBluetoothThermalPrintingPlugin(PluginRegistrar& registrar);
void registerPrintingPlugin(PluginRegistrar& registrar);
void registerSharePlugin(PluginRegistrar& registrar);
void registerUrlLauncherPlugin(PluginRegistrar& registrar);
