/*
 * Stands in for the engine and the operating system, noting what the host asks of them and giving
 * the answers a test has set. The host gets the engine as it would a real one: librarySymbol hands
 * out the entry point, the entry point a table of C functions, and create a handle to the state.
 * That state is a single one for the whole program, so a test resets it before use. If reset is
 * given the platform's log, engine and platform entries land in one list and their order can be
 * compared.
 */
#include "host_fakes.h"

#include <algorithm>

namespace {

FakeEngine engineState;
// Only its address is used, as a view handle that is not null.
int viewObject = 0;
struct FakeRegistrar {
    std::string name;
};
// A map keeps its entries in place as others are added, so a registrar handle stays valid until
// reset clears them; asking again for the same name gives the same handle.
std::map<std::string, FakeRegistrar> registrarObjects;

void note(const std::string& entry) {
    if (engineState.log) engineState.log->push_back(entry);
}

void resync() {
    ++engineState.resyncs;
    note("engine.resync");
}

// A refused create is still logged but records nothing else. Paths and arguments are copied into
// strings, so they can be checked after the host's project is gone.
CorvantaEngine* create(const CorvantaProject* project, int width, int height) {
    note("engine.create");
    if (engineState.createFails) return nullptr;
    engineState.created = true;
    engineState.width = width;
    engineState.height = height;
    engineState.assetsPath = project->assetsPath;
    engineState.icuDataPath = project->icuDataPath;
    engineState.appLibraryPath = project->appLibraryPath;
    engineState.arguments.assign(project->argv, project->argv + project->argc);
    return reinterpret_cast<CorvantaEngine*>(&engineState);
}

void* view(CorvantaEngine*) { return engineState.viewMissing ? nullptr : FakeEngine::viewHandle(); }

CorvantaRegistrar* registrarForPlugin(CorvantaEngine*, const char* name) {
    engineState.registrars.push_back(name);
    note(std::string("engine.registrar ") + name);
    auto& r = registrarObjects[name];
    r.name = name;
    return reinterpret_cast<CorvantaRegistrar*>(&r);
}

// Only a set handler is recorded. Passing null later does not take the channel off the list, and
// setting one twice lists it twice.
void setChannelHandler(CorvantaRegistrar*, const char* channel, CorvantaChannelHandler handler, void*) {
    if (handler) engineState.channels.push_back(channel);
}

void sendReply(CorvantaRegistrar*, std::uint64_t, const char*) {}

// Holds one callback: a second call before the frame replaces the first.
void setNextFrameCallback(CorvantaEngine*, CorvantaFrameCallback callback, void* user) {
    engineState.frameCallback = callback;
    engineState.frameUser = user;
    note("engine.frameCallback");
}

void forceRedraw(CorvantaEngine*) {
    ++engineState.redraws;
    note("engine.redraw");
}

// The result is written only when the message is claimed. Being optional, a scripted 0 still
// claims it (returns 1 with result 0), unlike no value at all.
int handleTopLevelMessage(CorvantaEngine*, const CorvantaWindowMessage*, std::intptr_t* result) {
    if (!engineState.handlesMessages) return 0;
    *result = *engineState.handlesMessages;
    return 1;
}

void reloadSystemFonts(CorvantaEngine*) { ++engineState.fontReloads; }

// The state is only marked, not cleared, so a test can still read it after the host has let the
// engine go.
void destroy(CorvantaEngine*) {
    engineState.destroyed = true;
    note("engine.destroy");
}

// Filled by position: the order has to match the fields of CorvantaEngineApi.
CorvantaEngineApi apiTable{CORVANTA_ENGINE_ABI_VERSION,
                           &resync,
                           &create,
                           &view,
                           &registrarForPlugin,
                           &setChannelHandler,
                           &sendReply,
                           &setNextFrameCallback,
                           &forceRedraw,
                           &handleTopLevelMessage,
                           &reloadSystemFonts,
                           &destroy};

// The version is copied in on every call, so a test can set another one after reset and see how
// the host takes the mismatch.
const CorvantaEngineApi* entry() {
    apiTable.abiVersion = engineState.abiVersion;
    return &apiTable;
}

} // namespace

FakeEngine& FakeEngine::current() { return engineState; }

// The log is set after the assignment, which would otherwise wipe it. The list belongs to the
// caller and must outlive the engine's use of it.
void FakeEngine::reset(std::vector<std::string>* log) {
    engineState = FakeEngine();
    engineState.log = log;
    registrarObjects.clear();
}

const CorvantaEngineApi* FakeEngine::api() { return entry(); }

NativeWindow FakeEngine::viewHandle() { return &viewObject; }

// The callback is taken out before it is called, so it runs once for each registration, and one
// that registers again from inside is kept for the next frame.
void FakeEngine::presentFrame() {
    if (auto cb = std::exchange(frameCallback, nullptr)) cb(frameUser);
}

// ---------------------------------------------------------------- platform

int logIndex(const std::vector<std::string>& log, const std::string& entry) {
    // Finds the first match, so for an entry logged twice the later position is not seen.
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

// With no window there is no one to receive the message, and the answer is empty, the same as for
// a message the host leaves unhandled.
std::optional<std::intptr_t> FakePlatform::send(HostMessageKind kind, HostRect suggested) {
    HostMessage m;
    m.kind = kind;
    m.native = {window(), 0, 0, 0};
    m.suggested = suggested;
    return events ? events->handleMessage(m) : std::nullopt;
}

void FakePlatform::userCloses() {
    if (windowAlive) destroyWindow(window());
}

bool FakePlatform::attachParentConsole() {
    log.push_back("console.attach");
    return parentConsole;
}

bool FakePlatform::allocateConsole() {
    log.push_back("console.alloc");
    return consoleAllocates;
}

bool FakePlatform::reopenStandardStream(StandardStream stream) {
    log.push_back(stream == StandardStream::output ? "console.reopen stdout" : "console.reopen stderr");
    return streamsReopen;
}

void FakePlatform::duplicateStandardOutputTo(StandardStream stream) {
    log.push_back(stream == StandardStream::output ? "console.dup 1" : "console.dup 2");
}

// The path is kept even when loading is set to fail. The platform itself serves as the library
// handle, as it only has to be non-null.
void* FakePlatform::loadLibrary(const std::string& utf8Path) {
    loadedLibrary = utf8Path;
    log.push_back("library.load");
    return libraryLoads ? this : nullptr;
}

void* FakePlatform::librarySymbol(void*, const char* name) {
    if (!hasEntry || std::string(name) != CORVANTA_ENGINE_ENTRY) return nullptr;
    return reinterpret_cast<void*>(entryPoint ? entryPoint : &entry);
}

// Counts each call, so setting the same theme twice can be told from setting it once.
void FakePlatform::setImmersiveDarkMode(NativeWindow, bool dark) {
    darkMode = dark;
    ++darkModeSets;
    log.push_back(dark ? "theme.dark" : "theme.light");
}

void FakePlatform::registerWindowClass() {
    classRegistered = true;
    log.push_back("class.register");
}

void FakePlatform::unregisterWindowClass() {
    classRegistered = false;
    log.push_back("class.unregister");
}

// The window is marked alive and its events stored before the host is told, because window() is
// null until then and the host may send or call back from inside nativeWindowCreated.
NativeWindow FakePlatform::createWindow(const std::u16string&, HostPoint origin, HostSize size,
                                        HostWindowEvents* windowEvents) {
    log.push_back("window.create");
    if (!windowCreates) return nullptr;
    createdOrigin = origin;
    createdSize = size;
    events = windowEvents;
    windowAlive = true;
    windowEvents->nativeWindowCreated(window());
    return window();
}

// The host gets the destroy message while the window and its events still exist; they are cleared
// afterwards, so later messages reach no one and a second destroy does nothing.
void FakePlatform::destroyWindow(NativeWindow) {
    if (!windowAlive) return;
    log.push_back("window.destroy");
    send(HostMessageKind::destroy);
    windowAlive = false;
    visible = false;
    events = nullptr;
}

// Worked out from the size at creation, so 1280 x 720 gives 1264 x 681; setWindowRect does not
// change it.
HostRect FakePlatform::clientArea(NativeWindow) {
    // A client area a little smaller than the outer size, as with a frame.
    return HostRect{0, 0, createdSize.width - 16, createdSize.height - 39};
}

void FakePlatform::setParent(NativeWindow child, NativeWindow parent) {
    childParent = parent;
    log.push_back("child.attach");
    (void)child;
}

void FakePlatform::moveWindow(NativeWindow, HostRect rect) { lastMove = rect; }

void FakePlatform::setFocus(NativeWindow window) { focused = window; }

void FakePlatform::setWindowRect(NativeWindow, HostRect rect) { lastWindowRect = rect; }

// Returns whether the window was visible before the call: false the first time, true after that.
bool FakePlatform::showNormal(NativeWindow) {
    log.push_back("window.show");
    const bool was = visible;
    visible = true;
    return was;
}

// Returns as soon as the test's actions are done. postQuit only leaves a mark and does not cut
// them short.
void FakePlatform::runMessageLoop() {
    loopRan = true;
    log.push_back("loop.start");
    if (whileRunning) whileRunning(*this);
    log.push_back("loop.end");
}

void FakePlatform::postQuit() {
    quitPosted = true;
    log.push_back("quit");
}
