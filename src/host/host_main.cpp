// The corvanta executable.
#include "host/host_program.h"

#include <QApplication>

#ifdef _WIN32
#include "host/host_platform_win32.h"

#include <windows.h>

// The instance, command line and show command come from the system itself
// (GetModuleHandleW, GetCommandLineW); the window always opens normal.
int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The plug-ins and the application's widgets are Qt's; their messages
    // arrive through the host's own message loop.
    static int argc = 1;
    static char name[] = "corvanta";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Win32HostPlatform platform;
    return runHost(platform);
}

#else
#include "host/host_platform_qt.h"

int main(int argc, char** argv) {
    // No Qt::AA_ShareOpenGLContexts here: it makes the application load the
    // OpenGL driver while it starts. The previews' web view sets up its shared
    // context when it is first opened (preview_web_view_controller.cpp).
    QApplication app(argc, argv);
    // The desktop's menu entry and icon (corvanta.desktop) belong to this window.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvanta"));
    QtHostPlatform platform;
    platform.closeOnTerminationSignals();
    return runHost(platform);
}
#endif
