#pragma once

#ifndef _WIN32

#include "host/host_platform.h"

#include <QLoggingCategory>
#include <QString>

// Lifecycle notes of the host ("window shown", why start-up failed). Off
// unless asked for: QT_LOGGING_RULES="corvanta.host.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcHost)

// The platform layer over Qt, for Linux. Needs a QApplication. Qt scales
// windows to the screen itself, so the "physical" pixels of the host are
// Qt's device pixels and a change of screen needs no message of its own.
class QtHostPlatform : public HostPlatform {
public:
    QtHostPlatform();
    ~QtHostPlatform() override;

    // SIGTERM and SIGINT close the window as the user would (the application
    // shuts down and the program ends with 0): how the session manager,
    // `kill` and Ctrl+C in a terminal end it.
    void closeOnTerminationSignals();
    // What those signals do: every window closes, no prompt waiting on an answer.
    static void endSession();

    // Where the window's place is kept (tests keep none unless they name a file).
    static QString windowPlaceFile();
    static void setWindowPlaceFileForTesting(const QString& path);

    bool attachParentConsole() override;
    bool debuggerPresent() override;
    bool allocateConsole() override { return false; }
    bool reopenStandardStream(StandardStream) override { return false; }
    void duplicateStandardOutputTo(StandardStream) override {}
    void initializeCom() override {}
    void uninitializeCom() override {}
    std::vector<std::u16string> commandLine() override;
    std::string executableDirectory() override;
    void* loadLibrary(const std::string& utf8Path) override;
    void* librarySymbol(void* library, const char* name) override;
    unsigned dpiForMonitorNearest(HostPoint point) override;
    std::optional<std::uint32_t> readAppsUseLightTheme() override;
    void setImmersiveDarkMode(NativeWindow window, bool dark) override;
    void registerWindowClass() override {}
    void unregisterWindowClass() override {}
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
};

#endif
