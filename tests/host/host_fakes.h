#pragma once

// A recording platform layer and a scripted engine behind the C interface,
// so the host's logic runs here exactly as it would on the real system.

#include "host/engine_api.h"
#include "host/host_platform.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FakeEngine {
    // What the next create does.
    bool createFails = false;
    bool viewMissing = false;
    int abiVersion = CORVANTA_ENGINE_ABI_VERSION;
    std::optional<std::intptr_t> handlesMessages; // claims every message with this result

    // What the host did with it.
    bool created = false;
    bool destroyed = false;
    int width = 0, height = 0;
    std::string assetsPath, icuDataPath, appLibraryPath;
    std::vector<std::string> arguments;
    std::vector<std::string> registrars;
    std::vector<std::string> channels;
    CorvantaFrameCallback frameCallback = nullptr;
    void* frameUser = nullptr;
    int redraws = 0;
    int fontReloads = 0;
    int resyncs = 0;
    std::vector<std::string>* log = nullptr;

    static FakeEngine& current();
    static void reset(std::vector<std::string>* log);
    static const CorvantaEngineApi* api();
    // The view handle the fake hands out.
    static NativeWindow viewHandle();

    // The first frame is ready.
    void presentFrame();
};

class FakePlatform : public HostPlatform {
public:
    std::vector<std::string> log;

    // Scripted answers.
    bool parentConsole = true;
    bool debugger = false;
    bool consoleAllocates = true;
    bool streamsReopen = true;
    std::vector<std::u16string> commandLineText{u"C:\\Corvanta\\corvanta.exe"};
    std::string exeDir = "/opt/corvanta";
    bool libraryLoads = true;
    bool hasEntry = true;
    // The library's entry point; the scripted engine unless set.
    CorvantaEngineEntry entryPoint = nullptr;
    unsigned dpi = 96;
    std::optional<std::uint32_t> appsUseLightTheme;
    bool windowCreates = true;
    // Runs inside the message loop (the user's actions).
    std::function<void(FakePlatform&)> whileRunning;

    // Recorded state.
    std::string loadedLibrary;
    HostPoint createdOrigin;
    HostSize createdSize;
    std::optional<bool> darkMode;
    int darkModeSets = 0;
    bool visible = false;
    bool windowAlive = false;
    bool quitPosted = false;
    bool loopRan = false;
    bool classRegistered = false;
    HostRect lastMove;
    HostRect lastWindowRect;
    NativeWindow focused = nullptr;
    NativeWindow childParent = nullptr;
    HostWindowEvents* events = nullptr;

    // Sends a message to the window as the system would.
    std::optional<std::intptr_t> send(HostMessageKind kind, HostRect suggested = {});
    // The user closes the window: the system destroys it.
    void userCloses();

    NativeWindow window() { return windowAlive ? &windowObject_ : nullptr; }

    bool attachParentConsole() override;
    bool debuggerPresent() override { return debugger; }
    bool allocateConsole() override;
    bool reopenStandardStream(StandardStream stream) override;
    void duplicateStandardOutputTo(StandardStream stream) override;
    void initializeCom() override { log.push_back("com.init"); }
    void uninitializeCom() override { log.push_back("com.uninit"); }
    std::vector<std::u16string> commandLine() override { return commandLineText; }
    std::string executableDirectory() override { return exeDir; }
    void* loadLibrary(const std::string& utf8Path) override;
    void* librarySymbol(void* library, const char* name) override;
    unsigned dpiForMonitorNearest(HostPoint) override { return dpi; }
    std::optional<std::uint32_t> readAppsUseLightTheme() override { return appsUseLightTheme; }
    void setImmersiveDarkMode(NativeWindow window, bool dark) override;
    void registerWindowClass() override;
    void unregisterWindowClass() override;
    NativeWindow createWindow(const std::u16string& title, HostPoint origin, HostSize size,
                              HostWindowEvents* events) override;
    void destroyWindow(NativeWindow window) override;
    HostRect clientArea(NativeWindow window) override;
    void setParent(NativeWindow child, NativeWindow parent) override;
    void moveWindow(NativeWindow window, HostRect rect) override;
    void setFocus(NativeWindow window) override;
    void setWindowRect(NativeWindow window, HostRect rect) override;
    bool showNormal(NativeWindow window) override;
    void runMessageLoop() override;
    void postQuit() override;

private:
    int windowObject_ = 0;
};

// Position of an entry in the log, or -1.
int logIndex(const std::vector<std::string>& log, const std::string& entry);
