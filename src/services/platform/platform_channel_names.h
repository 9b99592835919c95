#pragma once

// The named channels of the native services. The host registers a handler on
// each; the application calls them through PlatformChannels.
struct PlatformChannelNames {
    static constexpr const char* fileSelector = "corvanta/file_selector";
    static constexpr const char* messagingCore = "corvanta/messaging_core";
    static constexpr const char* secureStorage = "corvanta/secure_storage";
    static constexpr const char* permissionHandler = "corvanta/permission_handler";
    static constexpr const char* bluetoothThermalPrinting = "corvanta/bluetooth_thermal_printing";
    static constexpr const char* printing = "corvanta/printing";
    static constexpr const char* share = "corvanta/share";
    static constexpr const char* urlLauncher = "corvanta/url_launcher";
};
