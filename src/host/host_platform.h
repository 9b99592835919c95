#pragma once

// The few things the host needs of the operating system. The host's logic
// (host_program, host_window) is written once against this interface; the
// Qt implementation runs on Linux and the Win32 one is built on Windows.

#include "host/engine_api.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using NativeWindow = void*;

struct HostPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct HostSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Edges as a Windows RECT holds them: right and bottom are exclusive.
struct HostRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
};

// The rectangle moved, and shrunk where it is larger, so that it lies inside
// `area` (the work area of a screen: without its task bars and docks).
inline HostRect fitInsideArea(HostRect wanted, HostRect area) {
    const std::int32_t width = wanted.width() < area.width() ? wanted.width() : area.width();
    const std::int32_t height = wanted.height() < area.height() ? wanted.height() : area.height();
    auto clamp = [](std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); };
    const std::int32_t left = clamp(wanted.left, area.left, area.right - width);
    const std::int32_t top = clamp(wanted.top, area.top, area.bottom - height);
    return HostRect{left, top, left + width, top + height};
}

// The messages of the top-level window that the host itself reacts to; all
// others are "other" and left to the system's default handling.
enum class HostMessageKind { destroy, size, activate, dpiChanged, colorizationChanged, fontChange, other };

struct HostMessage {
    HostMessageKind kind = HostMessageKind::other;
    // The message as the system sent it, for the engine's top-level handler.
    CorvantaWindowMessage native{};
    // dpiChanged: the rectangle the system suggests for the new scale.
    HostRect suggested;
};

// Receives the messages of one top-level window (the window procedure's side).
class HostWindowEvents {
public:
    virtual ~HostWindowEvents() = default;
    // The system made the window; comes before createWindow returns.
    virtual void nativeWindowCreated(NativeWindow window) = 0;
    // A value: handled, with that result. Empty: the system's default handling.
    virtual std::optional<std::intptr_t> handleMessage(const HostMessage& message) = 0;
};

enum class StandardStream { output, error };

class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    // Console.
    virtual bool attachParentConsole() = 0;
    virtual bool debuggerPresent() = 0;
    virtual bool allocateConsole() = 0;
    // Reopens the stream on the new console; false when that failed.
    virtual bool reopenStandardStream(StandardStream stream) = 0;
    // Makes descriptor 1 or 2 a duplicate of standard output's descriptor.
    virtual void duplicateStandardOutputTo(StandardStream stream) = 0;

    // COM for the UI thread (single-threaded apartment); a no-op elsewhere.
    virtual void initializeCom() = 0;
    virtual void uninitializeCom() = 0;

    // The command line split into arguments, program path first, as UTF-16.
    // Empty when it cannot be split.
    virtual std::vector<std::u16string> commandLine() = 0;
    // The folder of the running executable (UTF-8, absolute).
    virtual std::string executableDirectory() = 0;

    // The application library. Null when it cannot be loaded.
    virtual void* loadLibrary(const std::string& utf8Path) = 0;
    virtual void* librarySymbol(void* library, const char* name) = 0;

    // Display and theme.
    virtual unsigned dpiForMonitorNearest(HostPoint point) = 0;
    // The user's "AppsUseLightTheme" choice; empty when absent or not a DWORD.
    virtual std::optional<std::uint32_t> readAppsUseLightTheme() = 0;
    virtual void setImmersiveDarkMode(NativeWindow window, bool dark) = 0;

    // Windows.
    virtual void registerWindowClass() = 0;
    virtual void unregisterWindowClass() = 0;
    // Creates a hidden top-level window; origin and size in physical pixels.
    virtual NativeWindow createWindow(const std::u16string& title, HostPoint origin, HostSize size,
                                      HostWindowEvents* events) = 0;
    // Destroys the window; its destroy message reaches the events first.
    virtual void destroyWindow(NativeWindow window) = 0;
    virtual HostRect clientArea(NativeWindow window) = 0;
    virtual void setParent(NativeWindow child, NativeWindow parent) = 0;
    virtual void moveWindow(NativeWindow window, HostRect rect) = 0;
    virtual void setFocus(NativeWindow window) = 0;
    // Moves and sizes without activating or changing the Z order.
    virtual void setWindowRect(NativeWindow window, HostRect rect) = 0;
    // Shows in the normal state; returns whether it was visible before.
    virtual bool showNormal(NativeWindow window) = 0;

    // The message loop, until postQuit.
    virtual void runMessageLoop() = 0;
    virtual void postQuit() = 0;
};
