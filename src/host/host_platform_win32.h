/*
 * Declares the Windows implementation of the host's platform interface; it holds no state of its
 * own, and window state stays with Windows and the HostWindowEvents handler.
 */
#pragma once

#ifdef _WIN32

#include "host/host_platform.h"

// The platform layer over the Windows API.
class Win32HostPlatform : public HostPlatform {
public:
    bool attachParentConsole() override;
    bool debuggerPresent() override;
    bool allocateConsole() override;
    // Needs an attached console, so allocateConsole comes first.
    bool reopenStandardStream(StandardStream stream) override;
    void duplicateStandardOutputTo(StandardStream stream) override;
    void initializeCom() override;
    void uninitializeCom() override;
    std::vector<std::u16string> commandLine() override;
    // Ends without a separator; empty when the path cannot be read.
    std::string executableDirectory() override;
    void* loadLibrary(const std::string& utf8Path) override;
    void* librarySymbol(void* library, const char* name) override;
    unsigned dpiForMonitorNearest(HostPoint point) override;
    std::optional<std::uint32_t> readAppsUseLightTheme() override;
    void setImmersiveDarkMode(NativeWindow window, bool dark) override;
    // Must come before createWindow, which refers to the class by name.
    void registerWindowClass() override;
    void unregisterWindowClass() override;
    // The window starts hidden. The events object is not owned and must outlive it.
    NativeWindow createWindow(const std::u16string& title, HostPoint origin, HostSize size,
                              HostWindowEvents* events) override;
    void destroyWindow(NativeWindow window) override;
    HostRect clientArea(NativeWindow window) override;
    void setParent(NativeWindow child, NativeWindow parent) override;
    void moveWindow(NativeWindow window, HostRect rect) override;
    void setFocus(NativeWindow window) override;
    void setWindowRect(NativeWindow window, HostRect rect) override;
    // Returns whether the window was visible before, not whether showing it worked.
    bool showNormal(NativeWindow window) override;
    void runMessageLoop() override;
    void postQuit() override;
};

#endif
