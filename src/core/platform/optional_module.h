#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The optional modules (the web view of the previews, the camera of the
// scanner) and the modules behind the device and document features (PDF pages
// and printing, Bluetooth printers, barcodes) and the system keyring of the
// session store are plug-ins in data/plugins
// beside the application library, loaded on their first use: start-up never
// maps their libraries, and a machine without one (or without the library it
// links) gets the fallback.
//
//   auto* engine = qobject_cast<PreviewWebEngine*>(OptionalModule::instance(OptionalModule::webView));
//
// A program that links a module in (the tests do) finds it among Qt's static
// plug-ins, by the "module" name of its metadata, before looking on disk.
class OptionalModule {
public:
    static constexpr const char* webView = "corvanta_webengine";
    static constexpr const char* camera = "corvanta_camera";
    // PDF pages and the system's print dialog.
    static constexpr const char* documents = "corvanta_documents";
    static constexpr const char* bluetoothPrinters = "corvanta_bluetooth";
    static constexpr const char* barcodes = "corvanta_barcodes";
    // The system keyring that keeps the session secrets.
    static constexpr const char* keyring = "corvanta_keyring";

    // The plug-in's root object, loaded on the first call; null when it is
    // absent, fails to load, or optional modules are switched off (modules
    // linked in are always found). A failure is not retried within the process
    // and is said once on the warning log.
    static QObject* instance(const char* name);
    // The module's interface, or null as above.
    template <class Interface>
    static Interface* as(const char* name) {
        return qobject_cast<Interface*>(instance(name));
    }
    // Whether the plug-in has been loaded from its file (for the start-up checks).
    static bool isLoaded(const char* name);
    // The folder searched: data/plugins beside the executable.
    static QString directory();
    // The file a module is loaded from.
    static QString filePath(const char* name);

    // Test switch: tests run without the optional modules unless they turn
    // them on. nullopt restores the default (on).
    static void setEnabledForTesting(std::optional<bool> enabled);
    static bool isEnabled();
    // Test switch: load every module from this folder, as the program does,
    // ignoring the modules linked in; nullopt restores the default.
    static void setDirectoryForTesting(std::optional<QString> directory);
};
