#pragma once

// The host's top-level window over the platform layer, and the derived
// window that embeds the engine's view.

#include "host/embedded_engine.h"
#include "host/host_platform.h"

#include <memory>
#include <optional>
#include <string>

// Whether the host's window class is currently registered; created on first use.
struct WindowClassRegistry {
    bool registered = false;
    static WindowClassRegistry& instance();
};

// Live Win32Window objects in the process (used from the UI thread only).
int liveWin32WindowCount();

// Logical pixels (96 DPI units) to physical pixels, truncated toward zero.
std::int32_t scaleToDpi(std::int32_t logical, unsigned dpi);

// Dark title bar when the user chose dark applications, light otherwise;
// nothing when the choice cannot be read.
void applyTitleBarTheme(HostPlatform& platform, NativeWindow window);

class Win32Window : public HostWindowEvents {
public:
    explicit Win32Window(HostPlatform& platform);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden at origin and size (logical pixels) scaled to
    // the monitor nearest the origin. True when it exists and onOpened succeeded.
    bool open(const std::u16string& title, HostPoint origin, HostSize size);
    void teardown();
    // When set, the destruction of the native window ends the message loop.
    void setQuitWhenClosed(bool quit) { quitWhenClosed_ = quit; }
    // The window that fills the client area.
    void attachChild(NativeWindow child);
    HostRect clientArea() const;
    bool showNormal();

    NativeWindow handle() const { return window_; }
    NativeWindow child() const { return child_; }

    void nativeWindowCreated(NativeWindow window) override { window_ = window; }
    std::optional<std::intptr_t> handleMessage(const HostMessage& message) override;

protected:
    virtual bool onOpened() { return true; }
    virtual void onTeardown() {}
    HostPlatform& platform() const { return platform_; }

private:
    void unregisterClassWhenLast();

    HostPlatform& platform_;
    bool quitWhenClosed_ = false;
    NativeWindow window_ = nullptr;
    NativeWindow child_ = nullptr;
};

// The program's only window: runs the engine and shows its view.
class EngineWindow : public Win32Window {
public:
    EngineWindow(HostPlatform& platform, EngineProject project);
    ~EngineWindow() override;

    std::optional<std::intptr_t> handleMessage(const HostMessage& message) override;
    EmbeddedEngine* engine() const { return engine_.get(); }

protected:
    bool onOpened() override;
    void onTeardown() override;

private:
    EngineProject project_;
    std::unique_ptr<EmbeddedEngine> engine_;
};
