/*
 * Loads the application library at run time and drives it through a table of C functions. create
 * resolves the entry symbol, checks the table's version and makes the engine, answering null when
 * a step fails. Plug-ins set channel handlers on a registrar kept by name, and the engine calls
 * them back through trampoline, with the handler's address as its user pointer. Replies travel
 * separately, by id, through a shared Link. Because the engine holds raw pointers to handlers and
 * to this object, teardown follows a fixed order.
 */
#include "host/embedded_engine.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// u8string yields char8_t text, which std::string does not accept, so the bytes are copied over
// unchanged.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Goes through u8string because a path built from a plain std::string is read in the system's
// narrow encoding, which on Windows need not be UTF-8.
std::filesystem::path fromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace

EngineProject EngineProject::fromExecutableDirectory(const std::string& executableDirectory) {
    // Always beside the executable: a folder relative to the working directory
    // would load whatever library the program happens to be started next to.
    const std::filesystem::path data = fromUtf8(executableDirectory) / "data";
    EngineProject project;
    project.assetsPath = utf8(data / "assets");
    project.icuDataPath = utf8(data / "icudtl.dat");
    project.appLibraryPath = utf8(data / "app.so");
    return project;
}

// ---------------------------------------------------------------- registrar

void PluginRegistrar::Link::sendReply(std::uint64_t replyId, const std::string& replyJson) const {
    // The link is held by shared_ptr, so it can outlast the registrar; a reply that comes when it
    // is no longer alive is dropped silently.
    if (alive && api && registrar) api->sendReply(registrar, replyId, replyJson.c_str());
}

PluginRegistrar::PluginRegistrar(std::string pluginName, const CorvantaEngineApi* api, CorvantaRegistrar* registrar)
    : pluginName_(std::move(pluginName)), link_(std::make_shared<Link>()) {
    link_->api = api;
    link_->registrar = registrar;
    // Without an engine registrar the object still exists, but setting handlers and sending
    // replies do nothing.
    link_->alive = registrar != nullptr;
}

PluginRegistrar::~PluginRegistrar() {
    detach();
    // Plug-in objects go first: they may still hold replies.
    kept_.clear();
}

void PluginRegistrar::setChannelHandler(const std::string& channel, Handler handler) {
    if (!link_->alive) return;
    if (!handler) {
        // The engine lets go of the handler before erase frees it; the other order would leave it
        // a dangling pointer for a moment.
        link_->api->setChannelHandler(link_->registrar, channel.c_str(), nullptr, nullptr);
        handlers_.erase(channel);
        return;
    }
    auto& slot = handlers_[channel];
    // Each handler has its own allocation, so the address handed to the engine stays valid when
    // other channels are added to the map.
    slot = std::make_unique<Handler>(std::move(handler));
    // A channel whose handler is replaced keeps its first place in the order and is not listed
    // twice.
    if (std::find(channelOrder_.begin(), channelOrder_.end(), channel) == channelOrder_.end())
        channelOrder_.push_back(channel);
    link_->api->setChannelHandler(link_->registrar, channel.c_str(), &PluginRegistrar::trampoline, slot.get());
}

std::vector<std::string> PluginRegistrar::channels() const { return channelOrder_; }

// A static function, since the C table cannot call a std::function; null texts become empty ones
// before the handler sees them.
void PluginRegistrar::trampoline(void* user, const char* method, const char* argumentsJson, std::uint64_t replyId) {
    auto* handler = static_cast<Handler*>(user);
    try {
        (*handler)(method ? method : "", argumentsJson ? argumentsJson : "", replyId);
    } catch (...) {
        // Nothing may unwind into the engine; the reply object answers on its own.
    }
}

// ---------------------------------------------------------------- engine

std::unique_ptr<EmbeddedEngine> EmbeddedEngine::create(HostPlatform& platform, const EngineProject& project,
                                                       int width, int height) {
    void* library = platform.loadLibrary(project.appLibraryPath);
    if (!library) return nullptr;
    // The library stays loaded for the life of the process: the toolkit may
    // keep type information from it until exit.
    auto entry = reinterpret_cast<CorvantaEngineEntry>(platform.librarySymbol(library, CORVANTA_ENGINE_ENTRY));
    if (!entry) return nullptr;
    const CorvantaEngineApi* api = entry();
    // The version is compared before another entry of the table is used, as a different version
    // may lay them out differently.
    if (!api || api->abiVersion != CORVANTA_ENGINE_ABI_VERSION) return nullptr;

    if (project.consoleOpened && api->resyncOutputStreams) api->resyncOutputStreams();

    std::vector<const char*> argv;
    argv.reserve(project.arguments.size());
    for (const std::string& a : project.arguments) argv.push_back(a.c_str());
    // These pointers borrow from project and from the local argv, so the struct is good only while
    // this call runs.
    CorvantaProject native{project.assetsPath.c_str(), project.icuDataPath.c_str(), project.appLibraryPath.c_str(),
                           static_cast<int>(argv.size()), argv.data()};
    CorvantaEngine* engine = api->create(&native, width, height);
    if (!engine) return nullptr;
    return std::unique_ptr<EmbeddedEngine>(new EmbeddedEngine(api, engine));
}

// Registrars are detached while the engine still exists, then the engine is destroyed, and only
// then are the handlers freed. Clearing the map first would free handlers the engine may still
// point to. Each registrar's destructor calls detach again, so a second call must do no harm.
EmbeddedEngine::~EmbeddedEngine() {
    for (auto& entry : registrars_) entry.second->detach();
    api_->destroy(engine_);
    registrars_.clear();
}

NativeWindow EmbeddedEngine::view() const { return api_->view(engine_); }

PluginRegistrar& EmbeddedEngine::registrarForPlugin(const std::string& pluginName) {
    auto& slot = registrars_[pluginName];
    if (!slot) {
        // The engine is asked once per name. A null answer is kept too, so that name goes on
        // getting the same inactive registrar.
        slot = std::make_unique<PluginRegistrar>(pluginName, api_,
                                                 api_->registrarForPlugin(engine_, pluginName.c_str()));
        pluginOrder_.push_back(pluginName);
    }
    return *slot;
}

// There is one slot: a second call before the frame replaces the first callback. The engine
// receives this object's address, so the object must stay where it is.
void EmbeddedEngine::setNextFrameCallback(std::function<void()> callback) {
    frameCallback_ = std::move(callback);
    api_->setNextFrameCallback(engine_, &EmbeddedEngine::onFrame, this);
}

void EmbeddedEngine::onFrame(void* self) {
    auto* engine = static_cast<EmbeddedEngine*>(self);
    // The slot is emptied before the call, so each callback runs once and may set the next one
    // itself without having it wiped afterwards.
    if (auto callback = std::exchange(engine->frameCallback_, nullptr)) callback();
}

void EmbeddedEngine::forceRedraw() { api_->forceRedraw(engine_); }

// Handled with result 0 differs from not handled: the first returns 0, the second nullopt, so test
// has_value rather than the number.
std::optional<std::intptr_t> EmbeddedEngine::handleTopLevelMessage(const CorvantaWindowMessage& message) {
    std::intptr_t result = 0;
    if (api_->handleTopLevelMessage(engine_, &message, &result)) return result;
    return std::nullopt;
}

void EmbeddedEngine::reloadSystemFonts() { api_->reloadSystemFonts(engine_); }
