#include "host/host_window.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <dlfcn.h>
#include <vector>

namespace {
constexpr int kX = 10, kY = 10, kWidth = 1280, kHeight = 720;
}

QString HostWindow::dataDirectoryFor(const QString& executableDir) {
    return QDir(executableDir).absoluteFilePath(QStringLiteral("data"));
}

std::unique_ptr<HostWindow> HostWindow::create(const QString& executableDir, const QStringList& arguments,
                                               QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<HostWindow>();
    };
    const QString dataDir = dataDirectoryFor(executableDir);
    const QString libPath = QDir(dataDir).absoluteFilePath(QStringLiteral("app.so"));
    if (!QFileInfo(libPath).isAbsolute() || !QFileInfo::exists(libPath))
        return fail(QStringLiteral("application library not found: ") + libPath);

    std::unique_ptr<HostWindow> window(new HostWindow);
    window->library_ = dlopen(QFile::encodeName(libPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!window->library_) return fail(QString::fromLocal8Bit(dlerror()));
    auto entry = reinterpret_cast<CorvantaEngineEntry>(dlsym(window->library_, CORVANTA_ENGINE_ENTRY));
    if (!entry) return fail(QStringLiteral("no engine entry point in ") + libPath);
    window->api_ = entry();
    if (!window->api_ || window->api_->abiVersion != CORVANTA_ENGINE_ABI_VERSION)
        return fail(QStringLiteral("engine interface version mismatch"));

    std::vector<QByteArray> utf8;
    utf8.reserve(arguments.size());
    for (const QString& a : arguments) utf8.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& a : utf8) argv.push_back(a.constData());

    const QByteArray dataUtf8 = dataDir.toUtf8();
    window->engine_ = window->api_->create(dataUtf8.constData(), static_cast<int>(argv.size()), argv.data(),
                                           kWidth, kHeight);
    if (!window->engine_) return fail(QStringLiteral("the application could not start"));
    auto* view = static_cast<QWidget*>(window->api_->view(window->engine_));
    if (!view) return fail(QStringLiteral("the application's view could not be made"));

    window->setWindowTitle(QStringLiteral("Corvanta"));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    window->setGeometry(kX, kY, kWidth, kHeight);
    window->api_->setNextFrameCallback(window->engine_, &HostWindow::onFrame, window.get());
    return window;
}

void HostWindow::onFrame(void* self) {
    auto* w = static_cast<HostWindow*>(self);
    w->firstFrame_ = true;
    w->show();
    emit w->firstFrame();
}

HostWindow::~HostWindow() {
    if (api_ && engine_) {
        // The view belongs to the engine: take it out of our layout first.
        if (auto* view = static_cast<QWidget*>(api_->view(engine_))) view->setParent(nullptr);
        api_->destroy(engine_);
    }
    // The library stays loaded: Qt may still hold metadata from it until exit.
}
