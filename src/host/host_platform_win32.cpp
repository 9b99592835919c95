/*
 * Carries out the host's platform requests with Win32 calls and feeds native window messages back
 * to the host. registerWindowClass has to run before createWindow, which passes its
 * HostWindowEvents pointer through Windows. HostWindowProc stores that pointer on the window at
 * WM_NCCREATE, reads it back for later messages and hands them on as HostMessage values. The
 * default procedure runs when the handler gives no result. runMessageLoop keeps dispatching until
 * postQuit is called.
 */
#ifdef _WIN32

#include "host/host_platform_win32.h"

#include "host/windows/resource.h"

#include <windows.h>
#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <cstdio>

namespace {

// Registration, creation and unregistration find the class by this name, so all three must use the
// same one.
constexpr wchar_t kWindowClassName[] = L"CORVANTA_HOST_WINDOW";
constexpr DWORD kImmersiveDarkMode = 20; // DWMWA_USE_IMMERSIVE_DARK_MODE
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

HWND hwndOf(NativeWindow window) { return static_cast<HWND>(window); }

// The first call only measures and the second fills. The length is passed explicitly, so no
// terminator is counted: the two bytes of "é" give a size of 1. Empty text returns early because
// the API treats a zero length as an error.
std::wstring fromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    // A failed measurement gives 0 and so an empty string, with no second call.
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                            nullptr);
    return out;
}

// Looked up at run time, so the program still starts on a Windows version without this function.
// It has an effect only while WM_NCCREATE is being handled.
void enableNonClientDpiScaling(HWND hwnd) {
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32) return;
    using EnableFn = BOOL(WINAPI*)(HWND);
    if (auto enable = reinterpret_cast<EnableFn>(GetProcAddress(user32, "EnableNonClientDpiScaling"))) enable(hwnd);
    FreeLibrary(user32);
}

// WM_NCDESTROY is deliberately not mapped to destroy: it follows WM_DESTROY, and the handler would
// run its destruction steps twice.
HostMessageKind kindOf(UINT message) {
    switch (message) {
    case WM_DESTROY: return HostMessageKind::destroy;
    case WM_SIZE: return HostMessageKind::size;
    case WM_ACTIVATE: return HostMessageKind::activate;
    case WM_DPICHANGED: return HostMessageKind::dpiChanged;
    case WM_DWMCOLORIZATIONCOLORCHANGED: return HostMessageKind::colorizationChanged;
    case WM_FONTCHANGE: return HostMessageKind::fontChange;
    default: return HostMessageKind::other;
    }
}

} // namespace

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* events = static_cast<HostWindowEvents*>(create->lpCreateParams);
        // This is what links the native window to its handler. The window does not own the
        // handler, which must outlive it.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(events));
        enableNonClientDpiScaling(hwnd);
        // Reported before CreateWindowExW returns, so the handler already knows its window when
        // further creation messages such as WM_SIZE arrive.
        if (events) events->nativeWindowCreated(hwnd);
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    auto* events = reinterpret_cast<HostWindowEvents*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages arrive before WM_NCCREATE, when no pointer is stored yet.
    if (!events) return DefWindowProcW(hwnd, message, wparam, lparam);
    // WM_NCDESTROY is the last message of a window. The pointer read above still serves this
    // message, while anything later finds null and gets default handling.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);

    HostMessage m;
    m.kind = kindOf(message);
    m.native = {hwnd, message, static_cast<uintptr_t>(wparam), static_cast<intptr_t>(lparam)};
    if (message == WM_DPICHANGED) {
        const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
        // Windows lends the rectangle only for the duration of the message, so it is copied by
        // value.
        m.suggested = {suggested->left, suggested->top, suggested->right, suggested->bottom};
    }
    // Any value ends the handling, 0 included; only an empty optional lets the default procedure
    // run.
    if (const std::optional<std::intptr_t> result = events->handleMessage(m)) return static_cast<LRESULT>(*result);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

bool Win32HostPlatform::attachParentConsole() { return AttachConsole(ATTACH_PARENT_PROCESS) != 0; }

bool Win32HostPlatform::debuggerPresent() { return IsDebuggerPresent() != 0; }

bool Win32HostPlatform::allocateConsole() { return AllocConsole() != 0; }

bool Win32HostPlatform::reopenStandardStream(StandardStream stream) {
    FILE* reopened = nullptr;
    FILE* target = stream == StandardStream::output ? stdout : stderr;
    // CONOUT$ names the screen of the attached console, so a console must exist before this call.
    return freopen_s(&reopened, "CONOUT$", "w", target) == 0;
}

void Win32HostPlatform::duplicateStandardOutputTo(StandardStream stream) {
    _dup2(_fileno(stdout), stream == StandardStream::output ? 1 : 2);
}

// The apartment belongs to the calling thread, so uninitializeCom has to be called on the same
// one.
void Win32HostPlatform::initializeCom() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

void Win32HostPlatform::uninitializeCom() { CoUninitialize(); }

std::vector<std::u16string> Win32HostPlatform::commandLine() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::u16string> arguments;
    if (!argv) return arguments;
    // wchar_t has 16 bits on Windows, so the text is copied unit for unit. The copies are needed
    // because argv goes away below.
    for (int i = 0; i < argc; ++i) arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    // The pointers and their strings share one block, so one call frees them all.
    LocalFree(argv);
    return arguments;
}

std::string Win32HostPlatform::executableDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A truncated path gives a length equal to the buffer size. For a path of 300 characters
        // the first call fills 260, the buffer doubles to 520, and the second call returns 300,
        // which fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The separator is left out: C:\App\host.exe has its last one at index 6, which gives C:\App.
    const std::size_t slash = path.find_last_of(L"\\/");
    return toUtf8(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

// Gives null when the library, or one it depends on, cannot be loaded.
void* Win32HostPlatform::loadLibrary(const std::string& utf8Path) {
    // An absolute path, and its own folder first for the libraries it needs.
    return LoadLibraryExW(fromUtf8(utf8Path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The exported name must match exactly, including case. A missing symbol gives null, which callers
// must check before calling.
void* Win32HostPlatform::librarySymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

unsigned Win32HostPlatform::dpiForMonitorNearest(HostPoint point) {
    HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    // GetDpiForMonitor lives in Shcore.dll from Windows 8.1 on.
    HMODULE shcore = LoadLibraryW(L"Shcore.dll");
    // 96 DPI means 100 % scaling and remains the answer when the library, the function or the
    // query fails. A monitor at 150 % gives 144.
    unsigned dpi = 96;
    if (shcore) {
        using GetDpiFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
        if (auto getDpi = reinterpret_cast<GetDpiFn>(GetProcAddress(shcore, "GetDpiForMonitor"))) {
            UINT x = 96, y = 96;
            if (SUCCEEDED(getDpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y))) dpi = x;
        }
        FreeLibrary(shcore);
    }
    return dpi;
}

std::optional<std::uint32_t> Win32HostPlatform::readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type filter refuses a value that is not a DWORD. That case and a missing value both give
    // an empty optional, so callers can tell "unknown" from 0.
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void Win32HostPlatform::setImmersiveDarkMode(NativeWindow window, bool dark) {
    // The attribute is read as a four-byte BOOL, so a one-byte bool must not be passed in its
    // place.
    const BOOL enable = dark ? TRUE : FALSE;
    DwmSetWindowAttribute(hwndOf(window), kImmersiveDarkMode, &enable, sizeof(enable));
}

void Win32HostPlatform::registerWindowClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &HostWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Without a background brush Windows does not erase the client area itself before painting.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kWindowClassName;
    RegisterClassW(&windowClass);
}

void Win32HostPlatform::unregisterWindowClass() { UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr)); }

NativeWindow Win32HostPlatform::createWindow(const std::u16string& title, HostPoint origin, HostSize size,
                                             HostWindowEvents* events) {
    const std::wstring text(title.begin(), title.end());
    // Inside the work area of the monitor it starts on (without the task bar).
    HostRect wanted{origin.x, origin.y, origin.x + size.width, origin.y + size.height};
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in. The wanted rectangle is then used as it
    // is.
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST), &monitor))
        wanted = fitInsideArea(wanted, HostRect{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right,
                                                monitor.rcWork.bottom});
    // WS_VISIBLE is absent, so the window stays hidden until showNormal. The last argument comes
    // back as lpCreateParams in HostWindowProc. Failure gives null.
    return CreateWindowExW(0, kWindowClassName, text.c_str(), WS_OVERLAPPEDWINDOW, wanted.left, wanted.top,
                           wanted.width(), wanted.height(), nullptr, nullptr, GetModuleHandleW(nullptr), events);
}

// WM_DESTROY and WM_NCDESTROY are handled before this returns, so the handler is called back from
// inside the call.
void Win32HostPlatform::destroyWindow(NativeWindow window) { DestroyWindow(hwndOf(window)); }

// Client coordinates start at 0,0, so right and bottom are also the width and height.
HostRect Win32HostPlatform::clientArea(NativeWindow window) {
    RECT rect{};
    GetClientRect(hwndOf(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32HostPlatform::setParent(NativeWindow child, NativeWindow parent) { SetParent(hwndOf(child), hwndOf(parent)); }

void Win32HostPlatform::moveWindow(NativeWindow window, HostRect rect) {
    MoveWindow(hwndOf(window), rect.left, rect.top, rect.width(), rect.height(), TRUE);
}

void Win32HostPlatform::setFocus(NativeWindow window) { SetFocus(hwndOf(window)); }

void Win32HostPlatform::setWindowRect(NativeWindow window, HostRect rect) {
    // The flags keep the window's place in the stacking order and do not activate it, so a change
    // of monitor scale takes no focus.
    SetWindowPos(hwndOf(window), nullptr, rect.left, rect.top, rect.width(), rect.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// ShowWindow reports whether the window was visible before, so the first successful showing
// returns false.
bool Win32HostPlatform::showNormal(NativeWindow window) { return ShowWindow(hwndOf(window), SW_SHOWNORMAL) != 0; }

void Win32HostPlatform::runMessageLoop() {
    MSG message;
    // GetMessageW gives -1 on failure: stop then rather than spin.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Turns key presses into character messages, which text input relies on.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Makes GetMessageW return 0, which ends runMessageLoop on the thread that called this.
void Win32HostPlatform::postQuit() { PostQuitMessage(0); }

#endif
