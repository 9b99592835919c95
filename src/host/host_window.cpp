/*
 * Manages the life of the host's top-level window and of the engine shown inside it. open creates
 * the hidden native window and calls onOpened, where EngineWindow builds the engine and attaches
 * its view; the first frame then makes the window visible. Native messages reach the engine first
 * and the general window handling after it. Teardown starts either from the program or from the
 * window's own destroy message, so its steps must bear being run twice. All windows share one
 * class registration.
 */
#include "host/host_window.h"

#include "host/native_plugins.h"

namespace {
// Counts C++ objects, not native windows: an object whose window is closed still counts.
int liveWindows = 0;
} // namespace

WindowClassRegistry& WindowClassRegistry::instance() {
    static WindowClassRegistry registry;
    return registry;
}

int liveWin32WindowCount() { return liveWindows; }

// 1280 at 144 DPI gives 1920; 10 at 120 DPI gives 12, from 12.5.
std::int32_t scaleToDpi(std::int32_t logical, unsigned dpi) {
    const double scale = dpi / 96.0;
    return static_cast<std::int32_t>(logical * scale);
}

void applyTitleBarTheme(HostPlatform& platform, NativeWindow window) {
    const std::optional<std::uint32_t> lightTheme = platform.readAppsUseLightTheme();
    if (!lightTheme) return;
    // Set both ways, so that switching back to light turns the dark bar off.
    platform.setImmersiveDarkMode(window, *lightTheme == 0);
}

// ---------------------------------------------------------------- Win32Window

Win32Window::Win32Window(HostPlatform& platform) : platform_(platform) { ++liveWindows; }

// The count drops first, so that teardown sees 0 for the last object and can unregister the class.
Win32Window::~Win32Window() {
    --liveWindows;
    teardown();
}

bool Win32Window::open(const std::u16string& title, HostPoint origin, HostSize size) {
    // Lets open be called again: an earlier window and its content go before the new one is made.
    teardown();

    WindowClassRegistry& registry = WindowClassRegistry::instance();
    if (!registry.registered) {
        // A failure here shows as the creation failure below.
        platform_.registerWindowClass();
        registry.registered = true;
    }

    const unsigned dpi = platform_.dpiForMonitorNearest(origin);
    const HostPoint scaledOrigin{scaleToDpi(origin.x, dpi), scaleToDpi(origin.y, dpi)};
    const HostSize scaledSize{scaleToDpi(size.width, dpi), scaleToDpi(size.height, dpi)};

    // The platform calls nativeWindowCreated and handleMessage on this object before createWindow
    // returns.
    NativeWindow window = platform_.createWindow(title, scaledOrigin, scaledSize, this);
    if (!window) return false;
    window_ = window;

    applyTitleBarTheme(platform_, window_);
    return onOpened();
}

void Win32Window::teardown() {
    // The content goes first, while the native window that holds it still exists.
    onTeardown();
    if (window_) {
        NativeWindow window = window_;
        // On Windows the destroy message is handled inside this call, so window_ is already
        // cleared and onTeardown has run again when it returns.
        platform_.destroyWindow(window);
        window_ = nullptr;
    }
    unregisterClassWhenLast();
}

void Win32Window::unregisterClassWhenLast() {
    WindowClassRegistry& registry = WindowClassRegistry::instance();
    if (liveWindows == 0 && registry.registered) {
        platform_.unregisterWindowClass();
        registry.registered = false;
    }
}

void Win32Window::attachChild(NativeWindow child) {
    child_ = child;
    // The parent is set first, because the client area used for the move is in the parent's
    // coordinates.
    platform_.setParent(child, window_);
    platform_.moveWindow(child, clientArea());
    platform_.setFocus(child);
}

HostRect Win32Window::clientArea() const { return window_ ? platform_.clientArea(window_) : HostRect{}; }

bool Win32Window::showNormal() { return window_ && platform_.showNormal(window_); }

std::optional<std::intptr_t> Win32Window::handleMessage(const HostMessage& message) {
    switch (message.kind) {
    case HostMessageKind::destroy:
        // Cleared first, so the steps below cannot use or destroy a window that is already going
        // away.
        window_ = nullptr;
        onTeardown();
        unregisterClassWhenLast();
        if (quitWhenClosed_) platform_.postQuit();
        return 0;
    case HostMessageKind::size:
        if (child_) platform_.moveWindow(child_, clientArea());
        return 0;
    case HostMessageKind::activate:
        if (child_) platform_.setFocus(child_);
        return 0;
    case HostMessageKind::dpiChanged:
        // The platform's suggested rectangle is already in physical pixels and must not be scaled
        // again.
        if (window_) platform_.setWindowRect(window_, message.suggested);
        return 0;
    case HostMessageKind::colorizationChanged:
        if (window_) applyTitleBarTheme(platform_, window_);
        return 0;
    case HostMessageKind::fontChange:
    case HostMessageKind::other:
        break;
    }
    // An empty result leaves the message to the platform's default handling.
    return std::nullopt;
}

// ---------------------------------------------------------------- EngineWindow

EngineWindow::EngineWindow(HostPlatform& platform, EngineProject project)
    : Win32Window(platform), project_(std::move(project)) {}

// The engine must go here: once the base destructor runs, its onTeardown call no longer reaches
// EngineWindow's override.
EngineWindow::~EngineWindow() { engine_.reset(); }

std::optional<std::intptr_t> EngineWindow::handleMessage(const HostMessage& message) {
    if (engine_) {
        // A result from the engine ends the handling, so the window's own steps are skipped for
        // that message.
        if (auto result = engine_->handleTopLevelMessage(message.native)) return result;
        if (message.kind == HostMessageKind::fontChange) engine_->reloadSystemFonts();
    }
    return Win32Window::handleMessage(message);
}

bool EngineWindow::onOpened() {
    if (!Win32Window::onOpened()) return false;

    const HostRect frame = clientArea();
    // The old engine is released before the new one is created, so the two never exist side by
    // side.
    engine_.reset();
    engine_ = EmbeddedEngine::create(platform(), project_, frame.width(), frame.height());
    if (!engine_ || !engine_->view()) return false;

    registerNativePlugins(*engine_);
    attachChild(engine_->view());
    // Visible only once the application has its first frame ready.
    engine_->setNextFrameCallback([this] { showNormal(); });
    // The callback is set before this request, so the frame it brings about can show the window.
    engine_->forceRedraw();
    return true;
}

void EngineWindow::onTeardown() {
    if (engine_) {
        // Moving it out leaves engine_ null while the engine is destroyed, so a message arriving
        // meanwhile bypasses it. A second teardown finds nothing to do.
        std::unique_ptr<EmbeddedEngine> engine = std::move(engine_);
        engine.reset();
    }
    Win32Window::onTeardown();
}
