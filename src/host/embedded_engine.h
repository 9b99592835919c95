#pragma once

// The host's side of the engine: loads the application library, creates the
// engine with its view, and hands out plug-in registrars.

#include "host/engine_api.h"
#include "host/host_platform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the engine is started from. Paths are absolute, UTF-8.
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::vector<std::string> arguments;
    // The host opened a console of its own: the engine re-attaches its streams.
    bool consoleOpened = false;

    // The three paths inside the "data" folder of the executable's own folder.
    static EngineProject fromExecutableDirectory(const std::string& executableDirectory);
};

// A plug-in's access to the engine: named channels and their replies.
class PluginRegistrar {
public:
    using Handler =
        std::function<void(const std::string& method, const std::string& argumentsJson, std::uint64_t replyId)>;

    // Shared by the registrar and every pending reply, so a plug-in that
    // answers after the engine has shut down sends nothing.
    struct Link {
        const CorvantaEngineApi* api = nullptr;
        CorvantaRegistrar* registrar = nullptr;
        bool alive = false;
        void sendReply(std::uint64_t replyId, const std::string& replyJson) const;
    };

    PluginRegistrar(std::string pluginName, const CorvantaEngineApi* api, CorvantaRegistrar* registrar);
    ~PluginRegistrar();
    PluginRegistrar(const PluginRegistrar&) = delete;
    PluginRegistrar& operator=(const PluginRegistrar&) = delete;

    const std::string& pluginName() const { return pluginName_; }
    void setChannelHandler(const std::string& channel, Handler handler);
    std::shared_ptr<const Link> link() const { return link_; }
    // The plug-in's own objects live as long as its registrar.
    void keep(std::shared_ptr<void> object) { kept_.push_back(std::move(object)); }
    std::vector<std::string> channels() const;

    void detach() { link_->alive = false; }

private:
    static void trampoline(void* user, const char* method, const char* argumentsJson, std::uint64_t replyId);

    std::string pluginName_;
    std::shared_ptr<Link> link_;
    std::map<std::string, std::unique_ptr<Handler>> handlers_;
    std::vector<std::string> channelOrder_;
    std::vector<std::shared_ptr<void>> kept_;
};

// The engine with its view (the view controller). Destroying it shuts the
// engine down, then releases the plug-ins.
class EmbeddedEngine {
public:
    // Null when the library cannot be loaded, has no entry point or another
    // interface version, or the engine cannot be made.
    static std::unique_ptr<EmbeddedEngine> create(HostPlatform& platform, const EngineProject& project, int width,
                                                  int height);
    ~EmbeddedEngine();
    EmbeddedEngine(const EmbeddedEngine&) = delete;
    EmbeddedEngine& operator=(const EmbeddedEngine&) = delete;

    // May be null when the engine could not make its view.
    NativeWindow view() const;
    PluginRegistrar& registrarForPlugin(const std::string& pluginName);
    std::vector<std::string> pluginNames() const { return pluginOrder_; }
    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    std::optional<std::intptr_t> handleTopLevelMessage(const CorvantaWindowMessage& message);
    void reloadSystemFonts();

private:
    EmbeddedEngine(const CorvantaEngineApi* api, CorvantaEngine* engine) : api_(api), engine_(engine) {}
    static void onFrame(void* self);

    const CorvantaEngineApi* api_;
    CorvantaEngine* engine_;
    std::function<void()> frameCallback_;
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
    std::vector<std::string> pluginOrder_;
};
