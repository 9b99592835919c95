#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The optional modules (the web view of the previews, the camera of the
// scanner) are plug-ins in data/plugins beside the application library, loaded
// on their first use: start-up never pays for them, and a machine without one
// (or without the Qt module it links) gets the fallback.
//
//   auto* engine = qobject_cast<PreviewWebEngine*>(OptionalModule::instance(OptionalModule::webView));
class OptionalModule {
public:
    static constexpr const char* webView = "corvanta_webengine";
    static constexpr const char* camera = "corvanta_camera";

    // The plug-in's root object, loaded on the first call; null when it is
    // absent, fails to load, or modules are switched off. A failure is not
    // retried within the process.
    static QObject* instance(const char* name);
    // Whether the plug-in has been loaded (for the start-up checks).
    static bool isLoaded(const char* name);
    // The folder searched: data/plugins beside the executable.
    static QString directory();

    // Test switch: tests run without the optional modules unless they turn
    // them on. nullopt restores the default (on).
    static void setEnabledForTesting(std::optional<bool> enabled);
    static bool isEnabled();
};
